// The ordinary differential equations of a continuous net: one equation per place, dP/dt = sum of
// the weighted flows of the producing transitions minus those of the consuming ones. Flows are the
// rate functions times the read, equal and inhibitor gates. The equation texts and the
// integration follow one rule: the rate of a transition that is not reversible and whose form
// may fall below 0 (NeverNegative, with the places and the parameters of at least 0 taken as
// never negative) is held at 0 from below, and written "max(0,(rate))"; every other rate flows
// as it is, backwards while it is negative. An undefined rate does not flow. Gives the
// right-hand side, a sparse Jacobian built from the net's structure, and the equation texts.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/ExprCompiler.h"
#include "krsim/engine/Model.h"
#include "krsim/engine/ModelBuilder.h"

namespace krsim::engine {

// One arc weight of the equations: a constant, or a program over the marking.
struct OdeWeight {
  double m_dConst = 1;
  std::shared_ptr<const Program> m_pcProgram;
};

class MassActionKernel;

// The right-hand side and the text live in OdeSystem.cpp, the Jacobian in OdeJacobian.cpp.
class OdeSystem {
 public:
  OdeSystem();
  ~OdeSystem();
  // The flows point into the compiled model this object owns.
  OdeSystem(const OdeSystem&) = delete;
  OdeSystem& operator=(const OdeSystem&) = delete;

  // Builds the equations from what was loaded. Only continuous transitions are flows (stochastic
  // ones are read as continuous, with a warning); timed and immediate ones are errors. False when
  // the net cannot run; p_acLog names the causes.
  bool Build(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed, Diagnostics& p_acLog);

  std::size_t Size() const { return m_adInitial.size(); }
  std::size_t FlowCount() const { return m_acFlows.size(); }
  const std::vector<double>& Initial() const { return m_adInitial; }
  const std::vector<std::string>& PlaceNames() const { return m_asPlaceNames; }
  bool ReadsTime() const { return m_bReadsTime; }

  // Adaptive ("server") semantics: a place at or below p_dEmpty never falls below 0; when what
  // flows out of it exceeds what flows in, every consuming flow is scaled down to the supply.
  void SetAdaptive(bool p_bOn, double p_dEmpty) {
    m_bAdaptive = p_bOn;
    m_dEmpty = p_dEmpty;
  }
  bool IsAdaptive() const { return m_bAdaptive; }
  double EmptyThreshold() const { return m_dEmpty; }
  // Places some flow takes from, ascending: where adaptive semantics switches.
  std::vector<std::int32_t> ConsumedPlaces() const;
  void SetInterval(double p_dStart, double p_dEnd) {
    m_dStart = p_dStart;
    m_dEnd = p_dEnd;
  }

  // dx/dt at (t, x). Not for concurrent use: it keeps scratch space.
  void Rhs(double p_dT, const double* p_pdX, double* p_pdDx) const;
  // One stage of an explicit Runge-Kutta method with k = f(t, x): s = y + a k (skipped when p_pdS
  // is null) and acc_out = acc_in + b k. x may be s and acc_in may be acc_out.
  void Stage(double p_dT, const double* p_pdX, const double* p_pdY, double p_dA, double* p_pdS, const double* p_pdAccIn,
             double p_dB, double* p_pdAccOut) const;
  // A whole step of an explicit Runge-Kutta method whose stage i + 1 reads only stage i (Euler,
  // Heun, the classic method), with the stages' combinations fused into their evaluations: p_pdC[i]
  // is the node c(i), p_pdA[i] the step size times a(i+1, i), p_pdB[i] the step size times b(i).
  // y is advanced in place; s and acc are scratch vectors of Size().
  void ChainedStep(double p_dT, double p_dH, int p_nStages, const double* p_pdC, const double* p_pdA, const double* p_pdB,
                   double* p_pdY, double* p_pdS, double* p_pdAcc) const;
  // The flows at (t, x), one per transition.
  void Flows(double p_dT, const double* p_pdX, double* p_pdFlows) const;

  // Sparsity pattern of the Jacobian, compressed by columns; the diagonal is always present.
  const std::vector<std::int64_t>& JacobianColumnStarts() const { return m_anColStart; }
  const std::vector<std::int64_t>& JacobianRows() const { return m_anRows; }
  std::size_t JacobianNonZeros() const { return m_anRows.size(); }
  // Values for the pattern at (t, x). Mass-action flows are differentiated exactly, other rate
  // functions by a difference quotient per place they read.
  void Jacobian(double p_dT, const double* p_pdX, double* p_pdValues) const;
  // The same, as a dense column-major n x n matrix.
  void DenseJacobian(double p_dT, const double* p_pdX, double* p_pdValues) const;
  // Jacobian times a vector without forming the matrix: prepare at (t, x), then multiply as often
  // as needed at that point.
  void PrepareJacobianProduct(double p_dT, const double* p_pdX) const;
  void JacobianProduct(const double* p_pdV, double* p_pdOut) const;
  // Only the diagonal of the Jacobian, one value per place (for preconditioners).
  void JacobianDiagonal(double p_dT, const double* p_pdX, double* p_pdDiagonal) const;

  // The right-hand side of place p_nPlace as text: "+w*(rate)" terms for producing arcs first,
  // then "-w*(rate)"; the weight is left out when it is 1; mass action is written out as a product;
  // a rate held at 0 is written "max(0,(rate))";
  // gates follow the rate as "*Read(w,P)", "*Equal(w,P)", "*Inhibit(w,P)". "0" without terms.
  std::string PlaceEquation(std::size_t p_nPlace) const;

  // Right-hand-side evaluations so far.
  std::uint64_t RhsCount() const { return m_nRhs; }
  std::uint64_t JacobianCount() const { return m_nJac; }

 private:
  struct Gate {
    std::int32_t m_nPlace = 0;
    int m_nType = kArcRead;
    OdeWeight m_cWeight;
  };
  struct Flow {
    std::string m_sName;
    std::string m_sFunction;
    std::vector<std::int32_t> m_anKinetic;  // standard and read pre-places, for writing out mass action
    std::vector<std::string> m_asExponents;
    std::string m_sGateText;
    mutable std::string m_sRateText;  // expanded, with its gates, for the equations
    const Program* m_pcRate = nullptr;
    bool m_bMassAction = false;  // k * product of m^w with constant k and weights
    bool m_bReversible = false;  // flows backwards while its rate is negative
    bool m_bHeld = false;        // held at 0 from below: not reversible, and its rate may fall below 0
    double m_dK = 0;
    std::uint32_t m_nFactors = 0, m_nFactorsEnd = 0;  // into m_acFactors
    std::vector<Gate> m_acGates;
    std::vector<std::int32_t> m_anReads;  // places the rate reads, ascending
    std::uint32_t m_nDeriv = 0;           // first slot in m_adDeriv, one per read place
  };
  struct Term {
    std::int32_t m_nPlace = 0;
    std::int32_t m_nFlow = 0;
    double m_dSign = 1;
    OdeWeight m_cWeight;
  };
  struct JacUpdate {
    std::uint32_t m_nValue = 0;
    std::uint32_t m_nTerm = 0;
    std::uint32_t m_nDeriv = 0;
  };
  // A connection as the equation text lists it, in load order per place.
  struct TextArc {
    std::int32_t m_nFlow = 0;
    bool m_bProduces = true;
    std::string m_sWeight;
  };

  static double Power(double p_dM, double p_dW) {
    if (p_dW == 1) return p_dM;
    if (p_dW == 2) return p_dM * p_dM;
    return std::pow(p_dM, p_dW);
  }
  double RateOf(const Flow& p_cFlow, const EvalContext& p_cCtx) const;
  double GateOf(const Flow& p_cFlow, const EvalContext& p_cCtx) const;
  // The flow of a rate: held at 0 from below where the flow is held, else itself; 0 when undefined.
  static double Signed(const Flow& p_cFlow, double p_dRate) {
    if (p_cFlow.m_bHeld) return p_dRate > 0 ? p_dRate : 0.0;
    return std::isnan(p_dRate) ? 0.0 : p_dRate;
  }
  void EvalFlows(double p_dT, const double* p_pdX) const;
  void EvalCoefficients(const EvalContext& p_cCtx) const;
  void Limit(const double* p_pdX) const;
  // The steps of Build, in turn. BuildTables holds what they share: the names' indices, the
  // scope the weights compile in, and what the arcs give each transition's texts and gates.
  struct BuildTables;
  // The flows of the compiled model's transitions; false (logged) for one that is not continuous.
  bool BuildFlows(const RawModel& p_cRaw, Diagnostics& p_acLog);
  // The terms and equation texts of the arcs, with their real-valued weights; false (logged)
  // when a weight does not compile.
  bool BuildTerms(const RawModel& p_cRaw, BuildTables& p_cTables, Diagnostics& p_acLog);
  // The weight of an arc and its text; false (logged) when it does not compile.
  bool ArcWeight(const RawArc& p_cArc, const CompileScope& p_cScope, OdeWeight& p_cOut, std::string& p_sText,
                 Diagnostics& p_acLog);
  // A pre-arc of transition p_nT from place p_nP: a consuming term, a gate, or a warning.
  void AddPreArc(const RawArc& p_cArc, std::int32_t p_nT, std::int32_t p_nP, const OdeWeight& p_cW,
                 const std::string& p_sW, BuildTables& p_cTables, Diagnostics& p_acLog);
  // Each flow's gates in place order, its function, whether it is held, its kinetic places and
  // its derivative slots; the number of slots.
  std::uint32_t FinishFlows(const RawModel& p_cRaw, const BuildTables& p_cTables);
  // The scratch vectors, the Jacobian's pattern and the plain form.
  void BuildWorkspace(std::uint32_t p_nDerivs);
  void BuildJacobianPattern();
  void BuildPlainForm();
  // Fills m_adDeriv for the flows at (t, x); EvalFlows must have run at the same point, except for
  // plain nets, whose derivatives need no flows.
  void EvalDerivatives(double p_dT, const double* p_pdX) const;
  void EvalPlainDerivatives(const double* p_pdX) const;
  // m_adDeriv and m_adCoef at one point to Jacobian values for the pattern.
  void AssembleJacobian(double* p_pdValues) const;
  std::string ExpandedRate(const std::string& p_sText, const std::vector<std::int32_t>& p_anKinetic,
                           const std::vector<std::string>& p_asExponents) const;

  CompiledModel m_cModel;  // owns the compiled rate programs
  std::vector<std::string> m_asPlaceNames;
  std::vector<double> m_adInitial;
  std::vector<bool> m_abFixed;
  std::vector<Flow> m_acFlows;
  std::vector<KineticFactor> m_acFactors;
  std::vector<Term> m_acTerms;
  bool m_bConstantTerms = true;
  std::vector<std::vector<TextArc>> m_aacText;
  bool m_bReadsTime = false;
  bool m_bAdaptive = false;
  double m_dEmpty = 1e-9;
  double m_dStart = 0, m_dEnd = 0;

  std::vector<std::int64_t> m_anColStart;
  std::vector<std::int64_t> m_anRows;
  std::vector<JacUpdate> m_acJac;
  std::vector<std::uint32_t> m_anFactorDeriv;  // per entry of m_acFactors: its slot in m_adDeriv
  mutable std::vector<double> m_adProductValues;  // the Jacobian at the point of the last preparation
  std::vector<JacUpdate> m_acJacDiagonal;  // the updates of diagonal values; m_nValue is the place

  // Every flow plain mass action without gates, every weight constant: the right-hand side runs
  // in the compiled kernel.
  bool m_bPlain = false;
  std::unique_ptr<MassActionKernel> m_pcKernel;

  mutable std::vector<double> m_adFlow, m_adCoef, m_adDeriv, m_adScratch, m_adSupply, m_adDemand, m_adScale,
      m_adStageK;
  mutable std::uint64_t m_nRhs = 0, m_nJac = 0;
};

}  // namespace krsim::engine
