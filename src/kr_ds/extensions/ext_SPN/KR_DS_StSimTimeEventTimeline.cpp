/*
 * Keeps pending events in a multimap whose first key is the next time due, so GetTimeEvent looks
 * only at the front while lookups by pointer walk the entries. GetTimeEvent returns a copy and
 * removes nothing; an event has to go through RemoveElem before InsertTimeEvent accepts it at a
 * new time.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTimeEventTimeline.h"

void KR_DS_StSimTimeEventTimeline::InsertTimeEvent(KR_DS_StSimTimeEvent* p_pcEvent, double p_nTime) {
  if (GetTimeEventTime(p_pcEvent) != -1 || !p_pcEvent) return;
  // A multimap inserts after the entries with an equal key.
  m_mTimeEvents.insert(std::make_pair(p_nTime, p_pcEvent));
}

void KR_DS_StSimTimeEventTimeline::RemoveElem(KR_DS_StSimTimeEvent* p_pcEvent) {
  for (auto l_it = m_mTimeEvents.begin(); l_it != m_mTimeEvents.end();) {
    if (l_it->second == p_pcEvent)
      l_it = m_mTimeEvents.erase(l_it);
    else
      ++l_it;
  }
}

KR_DS_StSimTimeEventMap KR_DS_StSimTimeEventTimeline::GetTimeEvent(double p_nTime) const {
  KR_DS_StSimTimeEventMap l_mResult;
  if (m_mTimeEvents.empty()) return l_mResult;
  const double l_nFirst = m_mTimeEvents.begin()->first;
  if (l_nFirst > p_nTime || l_nFirst < 0) return l_mResult;
  // With entries at 2, 2 and 4, asking at 5 returns the two at 2; the 4 needs another call after
  // their removal.
  auto l_cRange = m_mTimeEvents.equal_range(l_nFirst);
  l_mResult.insert(l_cRange.first, l_cRange.second);
  return l_mResult;
}

double KR_DS_StSimTimeEventTimeline::GetTimeEventTime(KR_DS_StSimTimeEvent* p_pcEvent) const {
  for (const auto& l_rEntry : m_mTimeEvents)
    if (l_rEntry.second == p_pcEvent) return l_rEntry.first;
  return -1;
}
