/*
 * Writes a place/transition or time net as Prod text, the places first and then a block per
 * transition. DoWrite makes the printed place names before anything else, because the place lines
 * and the arc lines must agree on them, and empties the map afterwards. Success is judged by
 * IsError, not by the results of the two writers.
 */
#include "export/pt/KR_ExportProd.h"

#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"

KR_ExportProd::KR_ExportProd()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportProd::DoWrite() {
  m_mPlacePrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  WritePlaces();
  WriteTransitions();
  m_mPlacePrinted.clear();
  if (IsError()) return false;
  KR_WarnTimingLeftOut(wxT("Prod has no time intervals or durations"), m_graph);
  return true;
}

bool KR_ExportProd::WritePlaces() {
  for (const auto& l_rPlace : m_mPlaceIds) {
    const wxString& l_sName = m_mPlacePrinted[l_rPlace.first];
    const unsigned l_nMarking = l_rPlace.second->m_nMarking;
    // A marking of 3 adds "mk(3<.1.>)"; an empty place has no mk part.
    if (l_nMarking != 0)
      m_file.Write(wxString::Format(wxT("#place %s    lo(<.1.>) hi(<.1.>) mk(%u<.1.>)\n"), l_sName, l_nMarking));
    else
      m_file.Write(wxString::Format(wxT("#place %s    lo(<.1.>) hi(<.1.>)\n"), l_sName));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportProd::WriteTransitions() {
  // Writes one side of a transition. Without an arc list for that side there is no block at all,
  // and an arc whose node is not among the printed places is skipped with a warning while the
  // others are kept.
  auto l_fnBlock = [this](const std::map<long, KR_DiscrArcList*>& p_rArcs, long p_nTransition, const wxChar* p_pchHead) {
    auto l_itArcs = p_rArcs.find(p_nTransition);
    if (l_itArcs == p_rArcs.end()) return;
    wxString l_sText = p_pchHead;
    for (const KR_DiscrArc* l_pcArc : *l_itArcs->second) {
      auto l_itPlace = m_mPlacePrinted.find(l_pcArc->m_nId);
      if (l_itPlace == m_mPlacePrinted.end()) {
        KR_LOGWARNING_(wxString::Format(wxT("an arc to node %ld, which is no place, is left out"), l_pcArc->m_nId));
        continue;
      }
      l_sText += wxString::Format(wxT("    %s: %u <.d.>;\n"), l_itPlace->second, unsigned(l_pcArc->m_nMultiplicity));
    }
    m_file.Write(l_sText + wxT("}\n"));
  };
  for (const auto& l_rName : PrintedNames(m_mTransitionIds, wxT("tr"))) {
    m_file.Write(wxString::Format(wxT("#trans %s\n"), l_rName.second));
    l_fnBlock(m_mTransitionInArcs, l_rName.first, wxT("in {\n"));
    l_fnBlock(m_mTransitionOutArcs, l_rName.first, wxT("out {\n"));
    m_file.Write(wxT("#endtr\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}
