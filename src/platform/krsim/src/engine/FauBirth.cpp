/*
 * Tracks how many extra jumps of the uniformised process the steps so far have used, and turns
 * that into each step's Poisson weight; Reset comes before a series of Step calls with p_nStep
 * rising from 0.
 */
#include "krsim/engine/FauBirth.h"

#include <algorithm>

namespace krsim::engine {

void FauBirth::Reset(std::int64_t p_nRight) {
  m_ad.assign(static_cast<std::size_t>(std::max<std::int64_t>(p_nRight, 1)) + 1, 0.0);
  m_ad[0] = 1;
  m_nLow = 0;
  m_nHigh = 0;
}

double FauBirth::Step(double p_dStay, double p_dMove, std::int64_t p_nStep, const PoissonWeights& p_cWeights,
                      double p_dDeltaB, double p_dDelta) {
  // Keeps p_nStep + l_k within m_nRight, so the reach shrinks by one each step.
  const std::int64_t l_nMax = std::min<std::int64_t>(p_cWeights.m_nRight - p_nStep, std::int64_t(m_ad.size()) - 1);
  double l_dPrevious = 0;
  for (std::int64_t l_k = m_nLow; l_k <= l_nMax; ++l_k) {
    const double l_dOld = l_k <= m_nHigh ? m_ad[static_cast<std::size_t>(l_k)] : 0.0;
    const double l_dNew = l_dOld * p_dMove + l_dPrevious * p_dStay;
    // Beyond the old window, growth stops at the first entry not above p_dDeltaB.
    if (l_k > m_nHigh && !(l_dNew > p_dDeltaB)) break;
    m_ad[static_cast<std::size_t>(l_k)] = l_dNew;
    l_dPrevious = l_dNew;
    if (l_k > m_nHigh) m_nHigh = l_k;
  }
  m_nHigh = std::min(m_nHigh, l_nMax);
  double l_dSum = 0;
  for (std::int64_t l_k = m_nLow; l_k <= m_nHigh; ++l_k)
    l_dSum += m_ad[static_cast<std::size_t>(l_k)] * p_cWeights.Weight(p_nStep + l_k);
  while (m_nLow < m_nHigh && m_ad[static_cast<std::size_t>(m_nLow)] < p_dDeltaB) {
    m_ad[static_cast<std::size_t>(m_nLow)] = 0;
    ++m_nLow;
  }
  return l_dSum < p_dDelta ? 0.0 : l_dSum;
}

}  // namespace krsim::engine
