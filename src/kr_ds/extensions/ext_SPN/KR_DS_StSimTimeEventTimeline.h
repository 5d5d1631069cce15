// The pending time events of a run, ordered by time; events at equal times keep the order of
// their insertion. The timeline does not own its events: they belong to their transitions.
#pragma once
#include <map>

#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTransition.h"

typedef std::multimap<double, KR_DS_StSimTimeEvent*> KR_DS_StSimTimeEventMap;

class KR_DS_StSimTimeEventTimeline {
 public:
  virtual ~KR_DS_StSimTimeEventTimeline() { m_mTimeEvents.clear(); }

  // Nothing changes when the event has an entry already, at whatever time.
  void InsertTimeEvent(KR_DS_StSimTimeEvent* p_pcEvent, double p_nTime);
  void RemoveElem(KR_DS_StSimTimeEvent* p_pcEvent);
  // Every entry at the earliest time t0, provided 0 <= t0 <= the time; else nothing.
  KR_DS_StSimTimeEventMap GetTimeEvent(double p_nTime) const;
  // The time of the event's first entry, or -1.
  double GetTimeEventTime(KR_DS_StSimTimeEvent* p_pcEvent) const;
  void Clear() { m_mTimeEvents.clear(); }
  bool IsEmpty() const { return m_mTimeEvents.empty(); }

  KR_DS_StSimTimeEventMap m_mTimeEvents;
};
