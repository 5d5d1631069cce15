#include "krsim/engine/TauLeap.h"

#include <algorithm>
#include <cmath>

namespace krsim::engine {

TauLeapRun::TauLeapRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, const TauLeapSettings& p_cSettings)
    : m_cLeap(p_cModel), m_cGrid(p_cGrid), m_cSettings(p_cSettings), m_cState(p_cModel) {
  m_adMean.assign(p_cModel.PlaceCount(), 0.0);
  m_adSquare.assign(p_cModel.PlaceCount(), 0.0);
  m_adOut.assign(p_cModel.PlaceCount(), 0.0);
  m_abReactant.assign(p_cModel.PlaceCount(), 0);
}

double TauLeapRun::SelectTau() {
  m_anTouched.clear();
  for (auto l_nT : m_anNonCritical) {
    const double l_dA = m_cState.HazardOf(static_cast<std::size_t>(l_nT));
    const LeapTransition& l_cLeap = m_cLeap.Transitions()[l_nT];
    for (const auto& [l_nP, l_nDelta] : l_cLeap.m_acChanges) {
      const double l_dDelta = static_cast<double>(l_nDelta);
      if (m_adMean[l_nP] == 0 && m_adSquare[l_nP] == 0 && m_adOut[l_nP] == 0 && !m_abReactant[l_nP])
        m_anTouched.push_back(l_nP);
      m_adMean[l_nP] += l_dDelta * l_dA;
      m_adSquare[l_nP] += l_dDelta * l_dDelta * l_dA;
    }
    for (const auto& [l_nP, l_nTokens] : l_cLeap.m_acReactants) {
      m_abReactant[l_nP] = 1;
      m_adOut[l_nP] += static_cast<double>(l_nTokens) * l_dA;
    }
  }
  double l_dTau = kInfinity;
  const std::vector<std::int64_t>& l_anTokens = m_cState.State().m_anTokens;
  for (auto l_nP : m_anTouched) {
    if (m_abReactant[l_nP]) {
      const double l_dX = static_cast<double>(l_anTokens[l_nP]);
      const double l_dBound = std::max(m_cSettings.m_dEpsilon * l_dX / m_cLeap.OrderFactor(l_nP, l_dX), 1.0);
      // The expected drift and spread of the place stay within the bound; so does the expected gross
      // outflow, which keeps leaps stable near equilibrium, where the drift is close to 0.
      if (m_adMean[l_nP] != 0) l_dTau = std::min(l_dTau, l_dBound / std::fabs(m_adMean[l_nP]));
      if (m_adSquare[l_nP] > 0) l_dTau = std::min(l_dTau, l_dBound * l_dBound / m_adSquare[l_nP]);
      if (m_adOut[l_nP] > 0) l_dTau = std::min(l_dTau, l_dBound / m_adOut[l_nP]);
    }
    m_adMean[l_nP] = 0;
    m_adSquare[l_nP] = 0;
    m_adOut[l_nP] = 0;
    m_abReactant[l_nP] = 0;
  }
  return l_dTau;
}

RunOutcome TauLeapRun::Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl) {
  m_nLeaps = 0;
  RunOutcome l_cOut;
  if (!BeginRun(m_cState, p_cRng, p_cWriter, m_cGrid, p_cControl, l_cOut)) return l_cOut;
  const double l_dEnd = m_cGrid.m_dEnd;
  // Exact steps; false when the run is over.
  auto l_fExact = [&](int p_nSteps) {
    for (int l_n = 0; l_n < p_nSteps; ++l_n)
      if (!ExactStep(m_cState, p_cRng, p_cWriter, l_dEnd, p_cControl, l_cOut)) return false;
    return true;
  };
  for (;;) {
    if (!p_cControl.Running()) {
      l_cOut.m_eEnd = RunOutcome::Aborted;
      break;
    }
    const double l_dTime = m_cState.Time();
    const double l_dTotal = m_cState.TotalHazard();
    m_anNonCritical.clear();
    m_anCritical.clear();
    double l_dCritical = 0;
    for (auto l_nT : m_cLeap.Stochastic()) {
      const double l_dA = m_cState.HazardOf(static_cast<std::size_t>(l_nT));
      if (l_dA <= 0) continue;
      const bool l_bCritical = !m_cLeap.Transitions()[l_nT].m_bLeapable ||
                               m_cLeap.FiringsLeft(static_cast<std::size_t>(l_nT), m_cState.State().m_anTokens) <
                                   m_cSettings.m_nCritical;
      if (l_bCritical) {
        m_anCritical.push_back(l_nT);
        l_dCritical += l_dA;
      } else {
        m_anNonCritical.push_back(l_nT);
      }
    }
    double l_dTau = m_anNonCritical.empty() ? 0.0 : SelectTau();
    if (m_anNonCritical.empty() || l_dTau < m_cSettings.m_dFallback / l_dTotal) {
      if (!l_fExact(m_anNonCritical.empty() ? 1 : m_cSettings.m_nExactSteps)) break;
      continue;
    }
    const double l_dCriticalTau = p_cRng.Exponential(l_dCritical);
    const double l_dBoundary = std::min({p_cWriter.NextTime(), m_cState.NextEventTime(), l_dEnd});
    bool l_bLeapt = false;
    while (!l_bLeapt) {
      const double l_dStep = std::min({l_dTau, l_dCriticalTau, l_dBoundary - l_dTime});
      const bool l_bFireCritical = l_dCriticalTau <= l_dTau && l_dCriticalTau < l_dBoundary - l_dTime;
      m_acCounts.clear();
      for (auto l_nT : m_anNonCritical)
        m_acCounts.emplace_back(l_nT, p_cRng.Poisson(m_cState.HazardOf(static_cast<std::size_t>(l_nT)) * l_dStep));
      std::int32_t l_nCritical = -1;
      if (l_bFireCritical) {
        double l_dTarget = p_cRng.Uniform() * l_dCritical;
        for (auto l_nT : m_anCritical) {
          l_nCritical = l_nT;
          l_dTarget -= m_cState.HazardOf(static_cast<std::size_t>(l_nT));
          if (l_dTarget < 0) break;
        }
      }
      m_cState.SetTime(l_dTime + l_dStep);
      if (!m_cState.FireMany(m_acCounts)) {
        m_cState.SetTime(l_dTime);
        l_dTau /= 2;  // the leap would have emptied a place
        continue;
      }
      l_bLeapt = true;
      if (l_nCritical >= 0 && m_cState.Model().m_acTransitions[l_nCritical].IsEnabled(m_cState.Context()))
        m_cState.Fire(static_cast<std::size_t>(l_nCritical));
    }
    ++m_nLeaps;
    if (!SettleAfterLeap(m_cState, p_cRng, p_cWriter, l_dEnd, p_cControl, l_cOut)) break;
  }
  EndRun(m_cState, p_cWriter, m_cGrid, l_cOut);
  return l_cOut;
}

}  // namespace krsim::engine
