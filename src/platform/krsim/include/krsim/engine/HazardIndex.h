// The hazards of the stochastic transitions with their sum, and the draw of the next transition in
// proportion to its hazard. Small nets use a plain vector (the sum is taken afresh, so it cannot
// drift); large ones a sum tree with logarithmic update and search.
#pragma once
#include <cstdint>
#include <vector>

namespace krsim::engine {

class HazardIndex {
 public:
  static constexpr std::size_t kTreeAbove = 64;

  // p_nMode: 0 automatic, 1 always linear, 2 always the tree.
  void Init(std::size_t p_nCount, int p_nMode = 0);
  void Clear();
  double Get(std::size_t p_n) const { return m_adHazard[p_n]; }
  void Set(std::size_t p_n, double p_dHazard) {
    m_adHazard[p_n] = p_dHazard;
    if (m_bTree) SetInTree(p_n, p_dHazard);
    else m_bTotalValid = false;
  }
  double Total() {
    if (m_bTree) return m_adTree.size() > 1 ? m_adTree[1] : 0.0;
    if (!m_bTotalValid) Resum();
    return m_dTotal;
  }
  // The transition for p_dU in [0, 1): the first with a positive hazard at which the running sum
  // reaches p_dU times the total. -1 when every hazard is 0.
  std::int32_t Choose(double p_dU) {
    if (!m_bTree) return ChooseLinear(p_dU * Total());
    const double l_dTotal = m_adTree[1];
    if (!(l_dTotal > 0)) return -1;
    double l_dRest = p_dU * l_dTotal;
    std::size_t l_n = 1;
    while (l_n < m_nLeaves) {
      const double l_dLeft = m_adTree[2 * l_n];
      if (l_dRest < l_dLeft) {
        l_n = 2 * l_n;
      } else {
        l_dRest -= l_dLeft;
        l_n = 2 * l_n + 1;
      }
    }
    const std::size_t l_nLeaf = l_n - m_nLeaves;
    if (l_nLeaf < m_adHazard.size() && m_adHazard[l_nLeaf] > 0) return static_cast<std::int32_t>(l_nLeaf);
    return ChooseLinear(p_dU * l_dTotal);  // rounding at a boundary led to an empty leaf
  }
  bool UsesTree() const { return m_bTree; }
  // Linear mode only: the hazards, for a caller that sets many at once, then calls Invalidate.
  double* LinearData() { return m_adHazard.data(); }
  void Invalidate() { m_bTotalValid = false; }
  std::size_t Size() const { return m_adHazard.size(); }

 private:
  void SetInTree(std::size_t p_n, double p_dHazard) {
    std::size_t l_n = m_nLeaves + p_n;
    m_adTree[l_n] = p_dHazard;
    // Each sum is rebuilt from its two children, so rounding never accumulates.
    for (l_n /= 2; l_n >= 1; l_n /= 2) m_adTree[l_n] = m_adTree[2 * l_n] + m_adTree[2 * l_n + 1];
  }
  void Resum();
  std::int32_t ChooseLinear(double p_dTarget) const;

  bool m_bTree = false;
  std::vector<double> m_adHazard;
  std::vector<double> m_adTree;  // 1-based heap layout; leaves at m_nLeaves + i
  std::size_t m_nLeaves = 0;
  double m_dTotal = 0;
  bool m_bTotalValid = true;
};

}  // namespace krsim::engine
