// The timing of a time net's transitions that an exported text cannot hold: each transition's
// active interval and duration, whether they differ from a new transition's (a file that leaves
// them out reads back with a new transition's), and the one warning that names what a file
// leaves out.
#pragma once
#include <wx/string.h>

#include <functional>
#include <vector>

class KR_DS_Graph;
class KR_DS_Node;

struct KR_TransitionTiming {
  KR_DS_Node* m_pcNode = nullptr;
  wxString m_sName;
  // The active row of the "Interval" table (earliest and latest firing time) and of the
  // "Duration" table.
  wxString m_sEft, m_sLft, m_sDuration;
  // Whether the interval and the duration differ from those of a new transition of the class.
  bool m_bOwnInterval = false;
  bool m_bOwnDuration = false;
};

// Every node of the classes whose transitions carry an "Interval" or a "Duration" table, in the
// graph's order; empty for a net without timing.
std::vector<KR_TransitionTiming> KR_TransitionTimings(KR_DS_Graph* p_pcGraph);

// "name (interval [eft,lft], duration d)" of each transition whose timing a file leaves out,
// naming only the parts it leaves out: the durations always, the intervals unless the file keeps
// them; and where a transition left without timing means a new transition's timing (a file read
// back as a time net, or read as an untimed net, which behaves as the time net whose
// transitions all have a new transition's unbounded interval from 0 and duration 0), only the
// parts that differ from a new transition's.
std::vector<wxString> KR_TimingsLeftOut(const std::vector<KR_TransitionTiming>& p_rTimings, bool p_bIntervalsKept,
                                        bool p_bReadBackTimed);
// The same where the file keeps the interval of some transitions only: those the test answers
// true for.
std::vector<wxString> KR_TimingsLeftOut(const std::vector<KR_TransitionTiming>& p_rTimings,
                                        const std::function<bool(const KR_TransitionTiming&)>& p_fIntervalKept,
                                        bool p_bReadBackTimed);

// One warning, "<why>: the timing of these transitions is left out: <a>, <b>.", when the list is
// not empty.
void KR_WarnTimingLeftOut(const wxString& p_sWhy, const std::vector<wxString>& p_vLeftOut);

// The one warning of a text that carries no timing and is read as an untimed net: each
// transition whose interval or duration differs from a new transition's.
void KR_WarnTimingLeftOut(const wxString& p_sWhy, KR_DS_Graph* p_pcGraph);
