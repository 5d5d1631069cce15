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
  std::int32_t Choose(double p_dU);
  bool UsesTree() const { return m_bTree; }
  std::size_t Size() const { return m_adHazard.size(); }

 private:
  void SetInTree(std::size_t p_n, double p_dHazard);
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
