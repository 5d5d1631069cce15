#include "krsim/engine/RLeap.h"

#include <algorithm>
#include <cmath>

namespace krsim::engine {

RLeapRun::RLeapRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid)
    : m_cLeap(p_cModel), m_cGrid(p_cGrid), m_cState(p_cModel) {}

std::int64_t RLeapRun::LeapSize() {
  m_anFiring.clear();
  for (auto l_nT : m_cLeap.Stochastic()) {
    if (m_cState.HazardOf(static_cast<std::size_t>(l_nT)) <= 0) continue;
    if (!m_cLeap.Transitions()[l_nT].m_bLeapable) return 0;
    m_anFiring.push_back(l_nT);
  }
  if (m_anFiring.empty()) return 0;
  // L firings take about L / a0 time, so the leap condition on time bounds L the same way.
  const double l_dL = m_cState.TotalHazard() * m_cLeap.LeapTime(m_anFiring, m_cState, kShare);
  if (!(l_dL >= static_cast<double>(kMinLeap))) return 0;
  return l_dL < 1e9 ? static_cast<std::int64_t>(l_dL) : 1000000000;
}

RunOutcome RLeapRun::Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl) {
  m_nLeaps = 0;
  RunOutcome l_cOut;
  if (!BeginRun(m_cState, p_cRng, p_cWriter, m_cGrid, p_cControl, l_cOut)) return l_cOut;
  const double l_dEnd = m_cGrid.m_dEnd;
  auto l_fExact = [&]() { return ExactStep(m_cState, p_cRng, p_cWriter, l_dEnd, p_cControl, l_cOut); };
  for (;;) {
    if (!p_cControl.Running()) {
      l_cOut.m_eEnd = RunOutcome::Aborted;
      break;
    }
    std::int64_t l_nL = LeapSize();
    if (l_nL == 0) {
      if (!l_fExact()) break;
      continue;
    }
    const double l_dTime = m_cState.Time();
    const double l_dTotal = m_cState.TotalHazard();
    const double l_dBoundary = std::min({p_cWriter.NextTime(), m_cState.NextEventTime(), l_dEnd});
    bool l_bLeapt = false;
    while (!l_bLeapt && l_nL >= kMinLeap) {
      const double l_dLeap = p_cRng.Gamma(static_cast<double>(l_nL), l_dTotal);
      m_acCounts.clear();
      double l_dStep = l_dLeap;
      if (l_dTime + l_dLeap >= l_dBoundary) {
        // Up to the boundary fewer than L firings are expected: Poisson numbers over that time.
        l_dStep = l_dBoundary - l_dTime;
        for (auto l_nT : m_cLeap.Stochastic()) {
          const double l_dA = m_cState.HazardOf(static_cast<std::size_t>(l_nT));
          if (l_dA > 0) m_acCounts.emplace_back(l_nT, p_cRng.Poisson(l_dA * l_dStep));
        }
      } else {
        // L firings shared by the hazards: a multinomial draw as a chain of binomials.
        std::uint64_t l_nLeft = static_cast<std::uint64_t>(l_nL);
        double l_dRest = l_dTotal;
        for (auto l_nT : m_cLeap.Stochastic()) {
          const double l_dA = m_cState.HazardOf(static_cast<std::size_t>(l_nT));
          if (l_dA <= 0 || l_nLeft == 0) continue;
          const std::uint64_t l_nK = l_dRest > l_dA ? p_cRng.Binomial(l_nLeft, l_dA / l_dRest) : l_nLeft;
          m_acCounts.emplace_back(l_nT, l_nK);
          l_nLeft -= l_nK;
          l_dRest -= l_dA;
        }
      }
      m_cState.SetTime(l_dTime + l_dStep);
      if (m_cState.FireMany(m_acCounts)) {
        l_bLeapt = true;
      } else {
        m_cState.SetTime(l_dTime);
        l_nL /= 2;  // the leap would have emptied a place
      }
    }
    if (!l_bLeapt) {
      if (!l_fExact()) break;  // halved below the smallest leap: an exact step instead
      continue;
    }
    ++m_nLeaps;
    if (!SettleAfterLeap(m_cState, p_cRng, p_cWriter, l_dEnd, p_cControl, l_cOut)) break;
  }
  EndRun(m_cState, p_cWriter, m_cGrid, l_cOut);
  return l_cOut;
}

}  // namespace krsim::engine
