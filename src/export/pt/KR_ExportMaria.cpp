/*
 * Writes a preamble that introduces t, then the places, then the transitions with their arc
 * blocks. Places are referred to by quoted name, not by id, so WritePlaces and WriteTransitions
 * must both pass the name through QuotableName to get the same text. The timing warning is given
 * only after a write without errors.
 */
#include "export/pt/KR_ExportMaria.h"

#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"

KR_ExportMaria::KR_ExportMaria()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportMaria::DoWrite() {
  // Has to come first: the later lines use t as the type of the places and, in counts such as
  // "5#t", as the token.
  m_file.Write(wxT("typedef struct {} t;\nt t = <t;\n\n"));
  WritePlaces();
  WriteTransitions();
  m_file.Write(wxT("\n"));
  if (IsError()) return false;
  KR_WarnTimingLeftOut(wxT("Maria has no time intervals or durations"), m_graph);
  return true;
}

bool KR_ExportMaria::WritePlaces() {
  for (const auto& l_rPlace : m_mPlaceIds) {
    const wxString l_sName = QuotableName(l_rPlace.second->m_sName);
    const unsigned l_nMarking = l_rPlace.second->m_nMarking;
    // A marking of 5 is written as "t:5#t"; an unmarked place gets the type alone.
    if (l_nMarking != 0)
      m_file.Write(wxString::Format(wxT("place \"%s\" t:%u#t;\n"), l_sName, l_nMarking));
    else
      m_file.Write(wxString::Format(wxT("place \"%s\" t;\n"), l_sName));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportMaria::WriteTransitions() {
  // One block of arcs; an arc whose far end has no place record is left out with a warning.
  auto l_fnBlock = [this](const std::map<long, KR_DiscrArcList*>& p_rArcs, long p_nTransition, const wxChar* p_pchHead) {
    auto l_itArcs = p_rArcs.find(p_nTransition);
    // A transition without arcs on this side gets no block at all, not an empty one.
    if (l_itArcs == p_rArcs.end()) return;
    wxString l_sText = p_pchHead;
    for (const KR_DiscrArc* l_pcArc : *l_itArcs->second) {
      auto l_itPlace = m_mPlaceIds.find(l_pcArc->m_nId);
      if (l_itPlace == m_mPlaceIds.end()) {
        KR_LOGWARNING_(wxString::Format(wxT("an arc to node %ld, which is no place, is left out"), l_pcArc->m_nId));
        continue;
      }
      // The arc weight is a token count like a marking: weight 2 from place A gives "A" in quotes
      // followed by ":2#t".
      l_sText += wxString::Format(wxT("    place \"%s\":%u#t;\n"), QuotableName(l_itPlace->second->m_sName),
                                  unsigned(l_pcArc->m_nMultiplicity));
    }
    m_file.Write(l_sText + wxT("}\n"));
  };
  for (const auto& l_rTransition : m_mTransitionIds) {
    m_file.Write(wxString::Format(wxT("trans \"%s\"\n"), QuotableName(l_rTransition.second->m_sName)));
    l_fnBlock(m_mTransitionInArcs, l_rTransition.first, wxT("in {\n"));
    l_fnBlock(m_mTransitionOutArcs, l_rTransition.first, wxT("out {\n"));
    // Closes the transition, so it must follow both blocks.
    m_file.Write(wxT(";\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}
