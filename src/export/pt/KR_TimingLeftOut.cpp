/*
 * Collects the active firing interval and duration of a graph's timed nodes, turns what an
 * exported text leaves out into short texts and logs them as one warning. KR_TransitionTimings
 * reads the graph and compares each node with its class's prototype, KR_TimingsLeftOut filters and
 * formats that list, and KR_WarnTimingLeftOut logs the result. The warning that takes a graph
 * chains these three steps.
 */
#include "export/pt/KR_TimingLeftOut.h"

#include "kr_core/kr_utilities.h"
#include "leftout/KR_ArcsLeftOut.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxChar* p_pchName) {
  // A missing node, a missing attribute and an attribute of another type give null alike, so
  // callers need one test.
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchName)) : nullptr;
}

// The active row's cells 1 .. count of the table; empty texts without it.
std::vector<wxString> ActiveCells(KR_DS_Node* p_pcNode, const wxChar* p_pchTable, unsigned p_nCount) {
  std::vector<wxString> l_vCells(p_nCount);
  if (KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcNode, p_pchTable))
    for (unsigned l_n = 0; l_n < p_nCount; ++l_n) l_vCells[l_n] = l_pcTable->GetActiveCellValue(l_n + 1);
  return l_vCells;
}

}  // namespace

std::vector<KR_TransitionTiming> KR_TransitionTimings(KR_DS_Graph* p_pcGraph) {
  std::vector<KR_TransitionTiming> l_vTimings;
  if (!p_pcGraph) return l_vTimings;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    KR_DS_Node* l_pcNew = l_pcClass->GetPrototype();
    // The prototype decides for the whole class: without either table its elements are not looked
    // at.
    if (!TableOf(l_pcNew, wxT("Interval")) && !TableOf(l_pcNew, wxT("Duration"))) continue;
    const std::vector<wxString> l_vNewInterval = ActiveCells(l_pcNew, wxT("Interval"), 2);
    const std::vector<wxString> l_vNewDuration = ActiveCells(l_pcNew, wxT("Duration"), 1);
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_TransitionTiming l_cTiming;
      l_cTiming.m_pcNode = l_pcNode;
      if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) l_cTiming.m_sName = l_pcName->GetValueString();
      const std::vector<wxString> l_vInterval = ActiveCells(l_pcNode, wxT("Interval"), 2);
      const std::vector<wxString> l_vDuration = ActiveCells(l_pcNode, wxT("Duration"), 1);
      l_cTiming.m_sEft = l_vInterval[0];
      l_cTiming.m_sLft = l_vInterval[1];
      l_cTiming.m_sDuration = l_vDuration[0];
      // The cells are compared as text, so "1" and "1.0" count as different. A table missing on
      // both sides gives equal empty texts and so no timing of its own.
      l_cTiming.m_bOwnInterval = l_vInterval != l_vNewInterval;
      l_cTiming.m_bOwnDuration = l_vDuration != l_vNewDuration;
      l_vTimings.push_back(l_cTiming);
    }
  }
  return l_vTimings;
}

std::vector<wxString> KR_TimingsLeftOut(const std::vector<KR_TransitionTiming>& p_rTimings, bool p_bIntervalsKept,
                                        bool p_bReadBackTimed) {
  return KR_TimingsLeftOut(
      p_rTimings, [p_bIntervalsKept](const KR_TransitionTiming&) { return p_bIntervalsKept; }, p_bReadBackTimed);
}

std::vector<wxString> KR_TimingsLeftOut(const std::vector<KR_TransitionTiming>& p_rTimings,
                                        const std::function<bool(const KR_TransitionTiming&)>& p_fIntervalKept,
                                        bool p_bReadBackTimed) {
  std::vector<wxString> l_vLeftOut;
  for (const KR_TransitionTiming& l_rTiming : p_rTimings) {
    std::vector<wxString> l_vParts;
    // A transition t1 with its own interval 2 to 5 and a new transition's duration 0, its interval
    // not kept, gives "t1 (interval [2,5])" when read back timed, and "t1 (interval [2,5],
    // duration 0)" otherwise.
    if (!p_fIntervalKept(l_rTiming) && (l_rTiming.m_bOwnInterval || !p_bReadBackTimed))
      l_vParts.push_back(wxT("interval [") + l_rTiming.m_sEft + wxT(",") + l_rTiming.m_sLft + wxT("]"));
    if (l_rTiming.m_bOwnDuration || !p_bReadBackTimed) l_vParts.push_back(wxT("duration ") + l_rTiming.m_sDuration);
    if (l_vParts.empty()) continue;
    wxString l_sText = l_rTiming.m_sName + wxT(" (");
    for (size_t l_n = 0; l_n < l_vParts.size(); ++l_n) l_sText << (l_n ? wxT(", ") : wxT("")) << l_vParts[l_n];
    l_vLeftOut.push_back(l_sText + wxT(")"));
  }
  return l_vLeftOut;
}

void KR_WarnTimingLeftOut(const wxString& p_sWhy, const std::vector<wxString>& p_vLeftOut) {
  if (p_vLeftOut.empty()) return;
  KR_LOGWARNING_(p_sWhy + wxT(": the timing of these transitions is left out: ") +
                 KR_ArcsLeftOut::FirstShown(p_vLeftOut, wxT(", ")) + wxT("."));
}

void KR_WarnTimingLeftOut(const wxString& p_sWhy, KR_DS_Graph* p_pcGraph) {
  // No interval is kept, and missing timing reads as a new transition's, so only parts that differ
  // are named. A null graph gives an empty list and so no warning.
  KR_WarnTimingLeftOut(p_sWhy, KR_TimingsLeftOut(KR_TransitionTimings(p_pcGraph), false, true));
}
