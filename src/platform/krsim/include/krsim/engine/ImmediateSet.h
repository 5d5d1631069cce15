// The enabled immediate transitions with positive weights, and the choice among them in proportion
// to their weights.
#pragma once
#include <cstdint>
#include <vector>

#include "krsim/engine/Random.h"

namespace krsim::engine {

class ImmediateSet {
 public:
  void Init(std::size_t p_nTransitions) {
    m_anMembers.clear();
    m_anPos.assign(p_nTransitions, -1);
    m_adWeight.assign(p_nTransitions, 0.0);
  }
  void Clear() { Init(m_anPos.size()); }
  bool Empty() const { return m_anMembers.empty(); }
  std::size_t Size() const { return m_anMembers.size(); }
  // A weight of 0 or less (or not a number) takes the transition out.
  void Set(std::size_t p_nT, double p_dWeight) {
    if (!(p_dWeight > 0)) {
      Remove(p_nT);
      return;
    }
    m_adWeight[p_nT] = p_dWeight;
    if (m_anPos[p_nT] < 0) {
      m_anPos[p_nT] = static_cast<std::int32_t>(m_anMembers.size());
      m_anMembers.push_back(static_cast<std::int32_t>(p_nT));
    }
  }
  void Remove(std::size_t p_nT) {
    const std::int32_t l_nPos = m_anPos[p_nT];
    if (l_nPos < 0) return;
    // Members keep the order of their listing: the choice below walks them in that order.
    m_anMembers.erase(m_anMembers.begin() + l_nPos);
    for (std::size_t l_n = static_cast<std::size_t>(l_nPos); l_n < m_anMembers.size(); ++l_n)
      m_anPos[m_anMembers[l_n]] = static_cast<std::int32_t>(l_n);
    m_anPos[p_nT] = -1;
  }
  // A member drawn in proportion to its weight; -1 when empty.
  std::int32_t Choose(Random& p_cRng) const {
    if (m_anMembers.empty()) return -1;
    double l_dTotal = 0;
    for (auto l_nT : m_anMembers) l_dTotal += m_adWeight[l_nT];
    const double l_dTarget = p_cRng.Uniform() * l_dTotal;
    double l_dSum = 0;
    for (auto l_nT : m_anMembers) {
      l_dSum += m_adWeight[l_nT];
      if (l_dSum > l_dTarget) return l_nT;
    }
    return m_anMembers.back();
  }

 private:
  std::vector<std::int32_t> m_anMembers;
  std::vector<std::int32_t> m_anPos;
  std::vector<double> m_adWeight;
};

}  // namespace krsim::engine
