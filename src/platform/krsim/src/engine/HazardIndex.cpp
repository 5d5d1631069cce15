/*
 * Keeps one hazard per transition slot with their total, and picks a slot in proportion to its
 * hazard. Init must size the arrays before use; Clear zeroes them at the same size.
 */
#include "krsim/engine/HazardIndex.h"

namespace krsim::engine {

void HazardIndex::Init(std::size_t p_nCount, int p_nMode) {
  // Mode 2 forces the tree, mode 0 uses it above kTreeAbove, other modes do without.
  m_bTree = p_nMode == 2 || (p_nMode == 0 && p_nCount > kTreeAbove);
  m_adHazard.assign(p_nCount, 0.0);
  // Rounds up to a power of two: 5 slots give 8 leaves and 16 tree entries.
  m_nLeaves = 1;
  while (m_nLeaves < p_nCount) m_nLeaves *= 2;
  if (m_bTree) m_adTree.assign(2 * m_nLeaves, 0.0);
  else m_adTree.clear();
  m_dTotal = 0;
  m_bTotalValid = true;
}

void HazardIndex::Clear() {
  std::fill(m_adHazard.begin(), m_adHazard.end(), 0.0);
  std::fill(m_adTree.begin(), m_adTree.end(), 0.0);
  m_dTotal = 0;
  m_bTotalValid = true;
}

void HazardIndex::Resum() {
  double l_d = 0;
  for (double l_dH : m_adHazard) l_d += l_dH;
  m_dTotal = l_d;
  m_bTotalValid = true;
}

// Hazards {0, 2, 3} and target 2.5 give slot 2. Returns -1 when no hazard is positive.
std::int32_t HazardIndex::ChooseLinear(double p_dTarget) const {
  double l_dSum = 0;
  std::int32_t l_nLast = -1;
  for (std::size_t l_n = 0; l_n < m_adHazard.size(); ++l_n) {
    const double l_dH = m_adHazard[l_n];
    if (l_dH <= 0) continue;
    l_dSum += l_dH;
    l_nLast = static_cast<std::int32_t>(l_n);
    if (l_dSum >= p_dTarget) return l_nLast;
  }
  return l_nLast;  // rounding left the target just above the sum
}


}  // namespace krsim::engine
