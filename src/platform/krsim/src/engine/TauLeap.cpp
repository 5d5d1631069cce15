/*
 * Simulates a net by tau-leaping: many firings are drawn at once over a step in which the hazards
 * are taken as constant. Each round splits the active transitions into critical ones, which fire
 * at most once per leap, and the others, which get Poisson numbers. When a leap would not pay off,
 * exact steps are taken instead. A leap never crosses the next output row, the next timed event or
 * the end of the run, and SettleAfterLeap follows each one before the hazards are read again.
 */
#include "krsim/engine/TauLeap.h"

#include <algorithm>
#include <cmath>

namespace krsim::engine {

TauLeapRun::TauLeapRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, const TauLeapSettings& p_cSettings)
    : m_cLeap(p_cModel), m_cGrid(p_cGrid), m_cSettings(p_cSettings), m_cState(p_cModel) {}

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
      // With m_nCritical = 10, a transition with 9 firings left is critical and one with 10 is
      // not.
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
    double l_dTau = m_anNonCritical.empty() ? 0.0 : m_cLeap.LeapTime(m_anNonCritical, m_cState, m_cSettings.m_dEpsilon);
    // A leap must be worth m_dFallback mean waiting times: with a setting of 10 and a total hazard
    // of 50, anything below 0.2 goes to exact steps. If only critical transitions are active, a
    // single exact step is taken and the split is made again.
    if (m_anNonCritical.empty() || l_dTau < m_cSettings.m_dFallback / l_dTotal) {
      if (!l_fExact(m_anNonCritical.empty() ? 1 : m_cSettings.m_nExactSteps)) break;
      continue;
    }
    // Drawn once per leap, outside the retry loop, so halving the leap does not give the critical
    // transitions a new chance.
    const double l_dCriticalTau = p_cRng.Exponential(l_dCritical);
    const double l_dBoundary = std::min({p_cWriter.NextTime(), m_cState.NextEventTime(), l_dEnd});
    bool l_bLeapt = false;
    while (!l_bLeapt) {
      const double l_dStep = std::min({l_dTau, l_dCriticalTau, l_dBoundary - l_dTime});
      // With a leap of 0.4, a critical time of 0.3 and the boundary 0.5 away, the step is 0.3 and
      // one critical transition fires. Had the leap been halved to 0.2, none would fire.
      const bool l_bFireCritical = l_dCriticalTau <= l_dTau && l_dCriticalTau < l_dBoundary - l_dTime;
      m_acCounts.clear();
      for (auto l_nT : m_anNonCritical)
        m_acCounts.emplace_back(l_nT, p_cRng.Poisson(m_cState.HazardOf(static_cast<std::size_t>(l_nT)) * l_dStep));
      std::int32_t l_nCritical = -1;
      if (l_bFireCritical) {
        double l_dTarget = p_cRng.Uniform() * l_dCritical;
        // Picks one in proportion to its hazard: hazards 1 and 3 with a target of 2 leave 1, then
        // -2, so the second is chosen. If rounding keeps the target from going negative, the last
        // one stands.
        for (auto l_nT : m_anCritical) {
          l_nCritical = l_nT;
          l_dTarget -= m_cState.HazardOf(static_cast<std::size_t>(l_nT));
          if (l_dTarget < 0) break;
        }
      }
      m_cState.SetTime(l_dTime + l_dStep);
      if (!m_cState.FireMany(m_acCounts)) {
        // The clock goes back before the retry, which draws all numbers afresh from the hazards at
        // the start of the leap.
        m_cState.SetTime(l_dTime);
        l_dTau /= 2;  // the leap would have emptied a place
        continue;
      }
      l_bLeapt = true;
      // The firings of this leap may have taken the tokens the critical transition needs, so it is
      // checked again and skipped if disabled.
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
