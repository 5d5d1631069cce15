/*
 * Writes places, marking and transitions, in that order, each node under an identifier built from
 * kind letter, id and printed name. DoWrite fills the two name tables first and clears them at the
 * end, so both GetName overloads and PlaceName give full names only in between. The timing warning
 * follows only a write without errors.
 */
#include "export/pt/KR_ExportLoLA.h"

#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"

namespace {

// A list that breaks its line after every tenth entry; the next line begins with ", ".
class BrokenList {
 public:
  wxString Next(const wxString& p_sEntry) {
    wxString l_sText;
    // Tested before counting the new entry, so the break comes ahead of the 11th, 21st and so on,
    // never after the final one.
    if (m_nCount > 0 && m_nCount % 10 == 0) l_sText += wxT("\n");
    if (m_nCount > 0) l_sText += wxT(", ");
    ++m_nCount;
    return l_sText + p_sEntry;
  }

 private:
  unsigned m_nCount = 0;
};

}  // namespace

KR_ExportLoLA::KR_ExportLoLA()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_TIMEPN_CLASS}) {}

wxString KR_ExportLoLA::GetName(const KR_Place* p_pcPlace) {
  // The id keeps two places apart even if their printed names are equal.
  return wxString::Format(wxT("P%ld."), p_pcPlace->m_nId) + m_mPlacePrinted[p_pcPlace->m_nId];
}

wxString KR_ExportLoLA::GetName(const KR_Transition* p_pcTransition) {
  return wxString::Format(wxT("T%ld."), p_pcTransition->m_nId) + m_mTransitionPrinted[p_pcTransition->m_nId];
}

wxString KR_ExportLoLA::PlaceName(long p_nId) {
  auto l_itPlace = m_mPlaceIds.find(p_nId);
  if (l_itPlace != m_mPlaceIds.end()) return GetName(l_itPlace->second);
  KR_LOGWARNING_(wxString::Format(wxT("an arc to node %ld, which is no place, is left out"), p_nId));
  // Empty is an unambiguous signal, because the name of a real place starts with "P".
  return wxString();
}

bool KR_ExportLoLA::DoWrite() {
  m_mPlacePrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  m_mTransitionPrinted = PrintedNames(m_mTransitionIds, wxT("tr"));
  WritePlaces();
  WriteMarking();
  WriteTransitions();
  m_mPlacePrinted.clear();
  m_mTransitionPrinted.clear();
  if (IsError()) return false;
  KR_WarnTimingLeftOut(wxT("LoLA has no time intervals or durations"), m_graph);
  return true;
}

bool KR_ExportLoLA::WritePlaces() {
  wxString l_sText = wxT("PLACE ");
  BrokenList l_cList;
  for (const auto& l_rPlace : m_mPlaceIds) l_sText += l_cList.Next(GetName(l_rPlace.second));
  m_file.Write(l_sText + wxT(";\n\n"));
  return true;
}

bool KR_ExportLoLA::WriteMarking() {
  wxString l_sText = wxT("MARKING ");
  BrokenList l_cList;
  for (const auto& l_rPlace : m_mPlaceIds) {
    // Places without tokens are not listed; in a net with no tokens at all the section is just
    // "MARKING ;".
    if (l_rPlace.second->m_nMarking == 0) continue;
    l_sText += l_cList.Next(GetName(l_rPlace.second) + wxString::Format(wxT(":%u"), unsigned(l_rPlace.second->m_nMarking)));
  }
  m_file.Write(l_sText + wxT(";\n\n"));
  return true;
}

bool KR_ExportLoLA::WriteTransitions() {
  // Both arc maps are keyed by transition id and may have no entry, which gives an empty list:
  // "CONSUME ;".
  auto l_fnArcs = [this](const std::map<long, KR_DiscrArcList*>& p_rArcs, long p_nTransition) {
    wxString l_sText;
    auto l_itArcs = p_rArcs.find(p_nTransition);
    if (l_itArcs == p_rArcs.end()) return l_sText;
    for (const KR_DiscrArc* l_pcArc : *l_itArcs->second) {
      const wxString l_sPlace = PlaceName(l_pcArc->m_nId);
      if (l_sPlace.IsEmpty()) continue;
      // The comma depends on the text so far, not on the arc's position, so a skipped first arc
      // leaves no stray separator.
      if (!l_sText.IsEmpty()) l_sText += wxT(", ");
      l_sText += l_sPlace + wxString::Format(wxT(":%u"), unsigned(l_pcArc->m_nMultiplicity));
    }
    return l_sText;
  };
  for (const auto& l_rTransition : m_mTransitionNames) {
    // The loop runs over the by-name table, so the id for the arc maps has to come from the
    // record.
    const long l_nId = l_rTransition.second->m_nId;
    m_file.Write(wxT("TRANSITION ") + GetName(l_rTransition.second) + wxT("\n"));
    m_file.Write(wxT("CONSUME ") + l_fnArcs(m_mTransitionInArcs, l_nId) + wxT(";\n"));
    m_file.Write(wxT("PRODUCE ") + l_fnArcs(m_mTransitionOutArcs, l_nId) + wxT(";\n\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}
