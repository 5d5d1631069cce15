// Pending time events of the timed transitions (delays, single and periodic schedules), at most
// one per transition, ordered by time.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace krsim::engine {

class Timeline {
 public:
  void Init(std::size_t p_nTransitions) {
    m_mEvents.clear();
    m_aHandles.assign(p_nTransitions, m_mEvents.end());
  }
  void Clear() { Init(m_aHandles.size()); }
  bool IsScheduled(std::size_t p_nT) const { return m_aHandles[p_nT] != m_mEvents.end(); }
  // Schedules p_nT at p_dTime, replacing an earlier entry of it.
  void Schedule(std::size_t p_nT, double p_dTime) {
    Cancel(p_nT);
    m_aHandles[p_nT] = m_mEvents.emplace(p_dTime, static_cast<std::int32_t>(p_nT));
  }
  void Cancel(std::size_t p_nT) {
    if (m_aHandles[p_nT] == m_mEvents.end()) return;
    m_mEvents.erase(m_aHandles[p_nT]);
    m_aHandles[p_nT] = m_mEvents.end();
  }
  bool Empty() const { return m_mEvents.empty(); }
  double NextTime() const {
    return m_mEvents.empty() ? std::numeric_limits<double>::infinity() : m_mEvents.begin()->first;
  }
  double TimeOf(std::size_t p_nT) const { return m_aHandles[p_nT]->first; }
  // Removes every event at exactly the earliest time and appends its transitions in schedule order.
  void PopEarliest(std::vector<std::int32_t>& p_anOut) {
    if (m_mEvents.empty()) return;
    const double l_dTime = m_mEvents.begin()->first;
    while (!m_mEvents.empty() && m_mEvents.begin()->first == l_dTime) {
      const std::int32_t l_nT = m_mEvents.begin()->second;
      m_mEvents.erase(m_mEvents.begin());
      m_aHandles[l_nT] = m_mEvents.end();
      p_anOut.push_back(l_nT);
    }
  }

 private:
  std::multimap<double, std::int32_t> m_mEvents;
  std::vector<std::multimap<double, std::int32_t>::iterator> m_aHandles;
};

}  // namespace krsim::engine
