#include <algorithm>
#include <cmath>

#include "krsim/engine/OdeIntegrator.h"

namespace krsim::engine {

namespace {

// An explicit Runge-Kutta tableau of at most four stages.
struct Tableau {
  int m_nStages;
  double m_adC[4];
  double m_aadA[4][3];
  double m_adB[4];
};

const Tableau& TableauOf(ExplicitMethod p_eMethod) {
  static const Tableau s_cEuler{1, {0}, {{0}}, {1}};
  static const Tableau s_cHeun{2, {0, 1}, {{0}, {1}}, {0.5, 0.5}};
  static const Tableau s_cRK4{4, {0, 0.5, 0.5, 1}, {{0}, {0.5}, {0, 0.5}, {0, 0, 1}}, {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6}};
  // Kuntzmann's fourth-order method with nodes 0, 2/5, 3/5, 1.
  static const Tableau s_cKuntzmann{4,
                                    {0, 0.4, 0.6, 1},
                                    {{0}, {0.4}, {-0.15, 0.75}, {19.0 / 44, -15.0 / 44, 10.0 / 11}},
                                    {11.0 / 72, 25.0 / 72, 25.0 / 72, 11.0 / 72}};
  switch (p_eMethod) {
    case ExplicitMethod::Euler: return s_cEuler;
    case ExplicitMethod::Heun: return s_cHeun;
    case ExplicitMethod::ClassicRK4: return s_cRK4;
    default: return s_cKuntzmann;
  }
}

class ExplicitRK : public OdeIntegrator {
 public:
  ExplicitRK(const OdeSystem& p_cSystem, ExplicitMethod p_eMethod, double p_dStep)
      : m_cSystem(p_cSystem), m_cTableau(TableauOf(p_eMethod)), m_bChained(IsChained(m_cTableau)),
        m_dStep(p_dStep) {
    const std::size_t l_n = p_cSystem.Size();
    m_adY.assign(l_n, 0);
    m_adStage.assign(l_n, 0);
    for (auto& l_ad : m_aadK) l_ad.assign(l_n, 0);
  }

  bool Start(double p_dT, const std::vector<double>& p_adY, std::string&) override {
    m_dT = p_dT;
    m_adY = p_adY;
    return true;
  }

  bool AdvanceTo(double p_dT, std::string& p_sError) override {
    // Steps run on the caller's thread between output points; a step size that would keep it
    // there for hours is refused.
    if ((p_dT - m_dT) / m_dStep > 1e8) {
      p_sError = "the step size " + std::to_string(m_dStep) + " needs more than 100000000 steps to the next output point; "
                 "a larger step size or a shorter output step is needed";
      return false;
    }
    // Step times counted from the start of the interval, not summed: a sum drifts by rounding,
    // and a drift past the tolerance of the last step costs an extra step of a sliver's width.
    if (m_dT < p_dT) {
      const double l_dStart = m_dT;
      const double l_dCount = std::ceil((p_dT - l_dStart) / m_dStep - 1e-6);
      const std::uint64_t l_nCount = l_dCount < 1 ? 1 : static_cast<std::uint64_t>(l_dCount);
      for (std::uint64_t l_n = 1; l_n <= l_nCount; ++l_n) {
        if ((l_n & 1023) == 0 && Stopped()) return true;
        // The last step lands on the output point, a little shorter or longer than the others.
        const bool l_bLast = l_n == l_nCount;
        Step(l_bLast ? p_dT - m_dT : m_dStep);
        m_dT = l_bLast ? p_dT : l_dStart + static_cast<double>(l_n) * m_dStep;
        ++m_nSteps;
      }
    }
    // Checked once per output point: a value that overflowed stays infinite or undefined.
    for (double l_d : m_adY)
      if (!std::isfinite(l_d)) {
        p_sError = "the solution is no longer finite at time " + std::to_string(m_dT) + "; a smaller step size may help";
        return false;
      }
    return true;
  }

  const double* State() const override { return m_adY.data(); }
  double Time() const override { return m_dT; }
  std::uint64_t Steps() const override { return m_nSteps; }

 private:
  void Step(double p_dH) {
    if (m_bChained) return ChainedStep(p_dH);
    const std::size_t l_nSize = m_adY.size();
    const Tableau& l_cTab = m_cTableau;
    for (int l_nS = 0; l_nS < l_cTab.m_nStages; ++l_nS) {
      const double* l_pdX = m_adY.data();
      if (l_nS > 0) {
        std::copy(m_adY.begin(), m_adY.end(), m_adStage.begin());
        for (int l_nJ = 0; l_nJ < l_nS; ++l_nJ) Axpy(p_dH * l_cTab.m_aadA[l_nS][l_nJ], m_aadK[l_nJ].data(), m_adStage.data(), l_nSize);
        l_pdX = m_adStage.data();
      }
      m_cSystem.Rhs(m_dT + l_cTab.m_adC[l_nS] * p_dH, l_pdX, m_aadK[l_nS].data());
    }
    for (int l_nS = 0; l_nS < l_cTab.m_nStages; ++l_nS) Axpy(p_dH * l_cTab.m_adB[l_nS], m_aadK[l_nS].data(), m_adY.data(), l_nSize);
  }

  // Methods whose every stage reads only the one before it (Euler, Heun, the classic method): each
  // stage's evaluation also forms the next stage's input and adds its share to the new state, so a
  // step passes over the state once per stage.
  void ChainedStep(double p_dH) {
    const Tableau& l_cTab = m_cTableau;
    // The weights times the step size, formed again only for a shortened step.
    if (p_dH != m_dScaledFor) {
      for (int l_nS = 0; l_nS < l_cTab.m_nStages; ++l_nS) {
        m_adScaledA[l_nS] = l_nS + 1 < l_cTab.m_nStages ? p_dH * l_cTab.m_aadA[l_nS + 1][l_nS] : 0.0;
        m_adScaledB[l_nS] = p_dH * l_cTab.m_adB[l_nS];
      }
      m_dScaledFor = p_dH;
    }
    m_cSystem.ChainedStep(m_dT, p_dH, l_cTab.m_nStages, l_cTab.m_adC, m_adScaledA, m_adScaledB, m_adY.data(), m_adStage.data(),
                          m_aadK[0].data());
  }

  static bool IsChained(const Tableau& p_cTab) {
    for (int l_nS = 0; l_nS < p_cTab.m_nStages; ++l_nS)
      for (int l_nJ = 0; l_nJ + 1 < l_nS; ++l_nJ)
        if (p_cTab.m_aadA[l_nS][l_nJ] != 0) return false;
    return true;
  }

  // y += a x, skipped for the zeros of the tableau.
  static void Axpy(double p_dA, const double* p_pdX, double* p_pdY, std::size_t p_nSize) {
    if (p_dA == 0) return;
    for (std::size_t l_n = 0; l_n < p_nSize; ++l_n) p_pdY[l_n] += p_dA * p_pdX[l_n];
  }

  const OdeSystem& m_cSystem;
  const Tableau& m_cTableau;
  bool m_bChained;
  double m_dStep;
  double m_dT = 0;
  std::uint64_t m_nSteps = 0;
  std::vector<double> m_adY, m_adStage;
  std::vector<double> m_aadK[4];
  double m_dScaledFor = 0;
  double m_adScaledA[4] = {0, 0, 0, 0}, m_adScaledB[4] = {0, 0, 0, 0};
};

}  // namespace

std::unique_ptr<OdeIntegrator> MakeExplicitRK(const OdeSystem& p_cSystem, ExplicitMethod p_eMethod, double p_dStep) {
  return std::make_unique<ExplicitRK>(p_cSystem, p_eMethod, p_dStep);
}

}  // namespace krsim::engine
