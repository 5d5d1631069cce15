/*
 * Writes discrete nets as plain text tables, one row per node, from the id and arc maps that
 * KR_ExportPT fills before DoWrite runs. KR_ExportINA writes three sections, each closed by a line
 * with "@": the net structure, the place names and the transition names. KR_ExportTIM and
 * KR_ExportTMD write one timing row per transition under the same ids, so their rows can be
 * matched with those of the net table. The section writers return true throughout; failure is seen
 * through IsError at the end of DoWrite.
 */
#include "export/KR_ExportINA.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// The pre- or post-transitions of a place: " id" for a single arc, " id:weight" otherwise.
wxString ArcList(const KR_ExportPT::KR_DiscrArcList& p_rArcs) {
  wxString l_sText;
  for (const KR_DiscrArc* l_pcArc : p_rArcs) {
    if (l_pcArc->m_nMultiplicity < 2)
      l_sText += wxString::Format(wxT(" %ld"), l_pcArc->m_nId);
    else
      l_sText += wxString::Format(wxT(" %ld:%u"), l_pcArc->m_nId, unsigned(l_pcArc->m_nMultiplicity));
  }
  return l_sText;
}

}  // namespace

bool KR_ExportINA::AcceptsDoc(KR_MDI_Doc* p_doc) {
  KR_CHECK_POINTER(p_doc, return false);
  KR_CHECK_POINTER(p_doc->GetGraph(), return false);
  return p_doc->GetNetclassName() == KR_DS_PN_CLASS || p_doc->GetNetclassName() == KR_DS_TIMEPN_CLASS;
}

bool KR_ExportINA::DoWrite() {
  WritePlPrePost();
  WritePlaces();
  WriteTransitions();
  m_file.Write(wxT("\n"));
  return !IsError();
}

bool KR_ExportINA::WritePlPrePost() {
  m_file.Write(wxT("P   M   PRE,POST  NETZ 0:t\n"));
  // Place 4 with marking 2, a single arc from transition 1 and an arc of weight 2 to transition 3
  // gives "4 2 1 , 3:2". The comma starts the post list, so a place without outgoing arcs gets
  // none.
  for (const auto& l_rPlace : m_mPlaceIds) {
    wxString l_sLine = wxString::Format(wxT("%ld %u"), l_rPlace.first, unsigned(l_rPlace.second->m_nMarking));
    auto l_itPre = m_mPlaceInArcs.find(l_rPlace.first);
    if (l_itPre != m_mPlaceInArcs.end()) l_sLine += ArcList(*l_itPre->second);
    auto l_itPost = m_mPlaceOutArcs.find(l_rPlace.first);
    if (l_itPost != m_mPlaceOutArcs.end()) l_sLine += wxT(" ,") + ArcList(*l_itPost->second);
    m_file.Write(l_sLine + wxT("\n"));
  }
  m_file.Write(wxT("@\n"));
  return true;
}

bool KR_ExportINA::WritePlaces() {
  // Capacity and time are fixed text here, not values read from the net.
  m_file.Write(wxT("place nr.             name capacity time\n"));
  for (const auto& l_rName : PrintedNames(m_mPlaceIds, wxT("place")))
    m_file.Write(wxString::Format(wxT("     %ld: %s                  65535    0\n"), l_rName.first, l_rName.second));
  m_file.Write(wxT("@\n"));
  return true;
}

bool KR_ExportINA::WriteTransitions() {
  // Priority and time are likewise fixed text; real times come from the other two exporters.
  m_file.Write(wxT("trans nr.             name priority time\n"));
  for (const auto& l_rName : PrintedNames(m_mTransitionIds, wxT("tr")))
    m_file.Write(wxString::Format(wxT("    %ld: %s                      0    0\n"), l_rName.first, l_rName.second));
  m_file.Write(wxT("@\n"));
  return true;
}

bool KR_ExportTIM::AcceptsDoc(KR_MDI_Doc* p_doc) {
  KR_CHECK_POINTER(p_doc, return false);
  KR_CHECK_POINTER(p_doc->GetGraph(), return false);
  return p_doc->GetNetclassName() == KR_DS_TIMEPN_CLASS;
}

bool KR_ExportTIM::DoWrite() {
  WriteTransitions();
  return !IsError();
}

bool KR_ExportTIM::WriteTransitions() {
  // ActiveRowCells returns as many cells as the default has, so two defaults make both indexes
  // below valid. Transition 7 with 2 and 5 gives "7:2,5", and "7:?,?" without an interval table.
  for (const auto& l_rTransition : m_mTransitionIds) {
    const std::vector<wxString> l_vCells =
        ActiveRowCells(l_rTransition.second->m_pcNode, wxT("Interval"), {wxT("?"), wxT("?")}, l_rTransition.first);
    m_file.Write(wxString::Format(wxT("  %ld:%s,%s\n"), l_rTransition.first, l_vCells[0], l_vCells[1]));
  }
  return true;
}

bool KR_ExportTMD::AcceptsDoc(KR_MDI_Doc* p_doc) {
  KR_CHECK_POINTER(p_doc, return false);
  KR_CHECK_POINTER(p_doc->GetGraph(), return false);
  return p_doc->GetNetclassName() == KR_DS_TIMEPN_CLASS;
}

bool KR_ExportTMD::DoWrite() {
  WriteTransitions();
  return !IsError();
}

bool KR_ExportTMD::WriteTransitions() {
  // Transition 7 with duration 3 gives "7:  3;", and a transition without the table gets duration
  // 0.
  for (const auto& l_rTransition : m_mTransitionIds) {
    const std::vector<wxString> l_vCells =
        ActiveRowCells(l_rTransition.second->m_pcNode, wxT("Duration"), {wxT("0")}, l_rTransition.first);
    m_file.Write(wxString::Format(wxT("   %ld:  %s;\n"), l_rTransition.first, l_vCells[0]));
  }
  m_file.Write(wxT("@\n"));
  return true;
}
