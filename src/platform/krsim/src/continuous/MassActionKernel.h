// The right-hand side of a net whose flows are all mass action with constant rates and weights,
// laid out so that the compiler can keep it in registers and vectors: flows grouped by their
// number of factors (structure of arrays, consecutive places read as runs), and the net's
// stoichiometry as a sparse matrix stored by diagonals where the net is banded (chains, cascades,
// grids) and by rows of a fixed length elsewhere. Evaluations can be fused with the combination
// of an explicit Runge-Kutta stage, so a step reads the state once per stage.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace krsim::engine {

class MassActionKernel {
 public:
  struct Reaction {
    double m_dK = 0;
    std::vector<std::pair<std::int32_t, double>> m_acFactors;  // place and exponent
    std::vector<std::pair<std::int32_t, double>> m_acTerms;    // place and net change per unit flow
  };
  MassActionKernel(std::size_t p_nPlaces, const std::vector<Reaction>& p_acReactions);

  // dx = f(x).
  void Rhs(const double* p_pdX, double* p_pdDx) const;
  // With k = f(x): s = y + a k (skipped when p_pdS is null) and acc_out = acc_in + b k. x may be s
  // and acc_in may be acc_out: every flow is taken from x before anything is written.
  void Stage(const double* p_pdX, const double* p_pdY, double p_dA, double* p_pdS, const double* p_pdAccIn, double p_dB,
             double* p_pdAccOut) const;

  // A whole step of an explicit Runge-Kutta method whose stage i + 1 reads only stage i: p_pdA[i]
  // is the step size times a(i+1, i), p_pdB[i] the step size times b(i). s and acc are scratch.
  void ChainedStep(int p_nStages, const double* p_pdA, const double* p_pdB, double* p_pdY, double* p_pdS, double* p_pdAcc) const;

 private:
  // How the stoichiometry is stored: by diagonals, by rows of a fixed length, by rows, as a dense matrix.
  enum class Layout { Diagonals, FixedRows, Rows, Dense };
  // Flows with N unit factors; the places are read either through m_anPlace (N per flow) or, when
  // most flows continue a run of consecutive places, through m_acRuns.
  struct Group {
    int m_nFactors = 0;
    std::uint32_t m_nFirst = 0;  // the group's first slot in the rate array
    std::uint32_t m_nCount = 0;
    std::vector<double> m_adK;
    std::vector<std::int32_t> m_anPlace;  // factor places, N consecutive entries per flow
    struct Run {
      std::uint32_t m_nFlow, m_nLength;
      std::int32_t m_anPlace[3];
    };
    std::vector<Run> m_acRuns;  // used when not empty
  };

  template <class Emit>
  void Evaluate(const double* p_pdX, Emit p_cEmit) const;
  template <int K, class Emit>
  void DensePass(const double* p_pdX, Emit p_cEmit) const;
  double GeneralRate(std::size_t p_nFlow, const double* p_pdX) const;
  void EvalRates(const double* p_pdX) const;
  template <int N>
  void EvalGroup(const Group& p_cGroup, const double* p_pdX, double* p_pdRate) const;
  template <class Emit>
  void Places(Emit p_cEmit) const;
  template <int D, class Emit>
  void DiagonalPass(Emit p_cEmit) const;
  template <int P, class Emit>
  void FixedRowPass(Emit p_cEmit) const;
  template <class Emit>
  void RowPass(Emit p_cEmit) const;

  std::size_t m_nPlaces = 0;
  std::vector<Group> m_acGroups;  // one, two and three unit factors, in this order
  // The other flows: general exponents or more factors, by rows of (place, exponent).
  std::uint32_t m_nGeneralFirst = 0;
  std::vector<double> m_adGeneralK;
  std::vector<std::uint32_t> m_anGeneralStart;
  std::vector<std::int32_t> m_anGeneralPlace;
  std::vector<double> m_adGeneralExponent;
  // The rates in group order, with zero margins on both sides so that every diagonal reads within
  // the buffer; constant flows are written once when the kernel is built.
  mutable std::vector<double> m_adRateBuffer;
  std::size_t m_nMargin = 0;
  std::size_t m_nZeroSlot = 0;  // a rate that stays 0, for padded rows

  Layout m_eLayout = Layout::Rows;
  // Diagonals: dx[p] = sum over d of m_adDiagCoef[d * n + p] * rate[p + m_anOffset[d]].
  std::vector<std::int64_t> m_anOffset;
  std::vector<double> m_adDiagCoef;
  // Dense: per rate slot a column of 2K coefficients, K pairs of places; the constant flows'
  // share summed once.
  std::size_t m_nDensePairs = 0;
  std::vector<double> m_adDenseColumn, m_adDenseConstant;
  // Rows: per place its flows (rate slots) and coefficients, P per place for fixed rows.
  int m_nRowLength = 0;
  std::vector<std::uint32_t> m_anRowStart;
  std::vector<std::uint32_t> m_anRowSlot;
  std::vector<double> m_adRowCoef;
};

}  // namespace krsim::engine
