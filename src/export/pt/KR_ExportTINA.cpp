/*
 * Writes a net as TINA text: the net line, then the transitions with their intervals and arcs,
 * then the places with their markings. DoWrite first fixes the printed place names in
 * m_mPlacePrinted. WriteTransitions resolves arc ends through that map and WritePlaces prints the
 * same names, so both must run between its filling and its clearing. Transitions whose interval
 * TinaInterval refuses are collected for the closing warning.
 */
#include "export/pt/KR_ExportTINA.h"

#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

#include <set>

namespace {

// Digits alone count, so "1.5", "-1" and the empty text are refused.
bool WholeNumber(const wxString& p_sText) {
  return !p_sText.empty() && p_sText.find_first_not_of(wxT("0123456789")) == wxString::npos;
}

// The interval in the form TINA reads: whole-number bounds, an unbounded upper one ("oo")
// closing in "w[". A bound still "?" is a new transition's: the interval from 0 without an upper
// bound. False when a bound is neither; the text is then the cells as they stand.
bool TinaInterval(wxString p_sEft, wxString p_sLft, wxString* p_psText) {
  // Cells " 2" and "5" give "[2,5]", "?" and "?" give "[0,w[", while "1.5" and "3" give false and
  // leave *p_psText untouched. "oo" is accepted only as the upper bound.
  p_sEft.Trim(true).Trim(false);
  p_sLft.Trim(true).Trim(false);
  if (p_sEft == wxT("?")) p_sEft = wxT("0");
  const bool l_bUnbounded = p_sLft == wxT("?") || p_sLft == wxT("oo");
  if (WholeNumber(p_sEft) && (l_bUnbounded || WholeNumber(p_sLft))) {
    *p_psText = wxT("[") + p_sEft + wxT(",") + (l_bUnbounded ? wxString(wxT("w[")) : p_sLft + wxT("]"));
    return true;
  }
  return false;
}

}  // namespace

KR_ExportTINA::KR_ExportTINA()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportTINA::DoWrite() {
  m_mPlacePrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  m_file.Write(wxT("net ") + GetNetName(m_fileName) + wxT("\n"));
  WriteTransitions();
  WritePlaces();
  m_mPlacePrinted.clear();
  return !IsError();
}

bool KR_ExportTINA::WriteTransitions() {
  // Lists one side of a transition, a blank after each place: arcs to p1 with multiplicity 1 and
  // to p2 with 3 give "p1 p2*3 ". A transition without an entry in the arc map gives the empty
  // text.
  auto l_fnPlaces = [this](const std::map<long, KR_DiscrArcList*>& p_rArcs, long p_nTransition) {
    wxString l_sText;
    auto l_itArcs = p_rArcs.find(p_nTransition);
    if (l_itArcs == p_rArcs.end()) return l_sText;
    for (const KR_DiscrArc* l_pcArc : *l_itArcs->second) {
      auto l_itPlace = m_mPlacePrinted.find(l_pcArc->m_nId);
      if (l_itPlace == m_mPlacePrinted.end()) {
        KR_LOGWARNING_(wxString::Format(wxT("an arc to node %ld, which is no place, is left out"), l_pcArc->m_nId));
        continue;
      }
      if (l_pcArc->m_nMultiplicity < 2)
        l_sText += l_itPlace->second + wxT(" ");
      else
        l_sText += wxString::Format(wxT("%s*%u "), l_itPlace->second, unsigned(l_pcArc->m_nMultiplicity));
    }
    return l_sText;
  };
  // Transitions of a time net carry their interval; those of other nets fire at once.
  const bool l_bTimeNet = KR_DS_NetclassTraits::OfGraph(m_graph).m_bTimeConstraints;
  std::set<KR_DS_Node*> l_setUnread;
  for (const auto& l_rName : PrintedNames(m_mTransitionIds, wxT("tr"))) {
    wxString l_sInterval = wxT("[0,0]");
    KR_DS_Node* l_pcNode = m_mTransitionIds[l_rName.first]->m_pcNode;
    KR_DS_Attribute* l_pcInterval = l_pcNode ? l_pcNode->GetAttribute(wxT("Interval")) : nullptr;
    if ((l_pcInterval && l_pcInterval->GetAttributeType() == KR_ATTRIBUTE_COLLIST) || l_bTimeNet) {
      // Cells 0 and 1 are indexed below as lower and upper bound, so at least two must come back,
      // in that order.
      const std::vector<wxString> l_vCells = ActiveRowCells(l_pcNode, wxT("Interval"), {wxT("0"), wxT("0")}, l_rName.first);
      if (!TinaInterval(l_vCells[0], l_vCells[1], &l_sInterval)) {
        l_sInterval = wxT("[") + l_vCells[0] + wxT(",") + l_vCells[1] + wxT("]");
        // The closing bracket belongs to the pattern, so only an upper "oo" is rewritten: "1.5"
        // and "oo" become "[1.5,oo]" and then "[1.5,w[".
        l_sInterval.Replace(wxT("oo]"), wxT("w["));
        l_setUnread.insert(l_pcNode);
      }
    }
    m_file.Write(wxT("tr ") + l_rName.second + wxT(" ") + l_sInterval + wxT(" ") +
                 l_fnPlaces(m_mTransitionInArcs, l_rName.first) + wxT("-> ") +
                 l_fnPlaces(m_mTransitionOutArcs, l_rName.first) + wxT("\n"));
  }
  m_file.Write(wxT("\n"));
  // Runs after the loop because the wording and the filter both depend on the complete set: the
  // filter answers false just for the transitions whose interval was refused.
  KR_WarnTimingLeftOut(l_setUnread.empty() ? wxT("TINA has no durations")
                                           : wxT("TINA has no durations and reads only intervals of whole numbers"),
                       KR_TimingsLeftOut(
                           KR_TransitionTimings(m_graph),
                           [&l_setUnread](const KR_TransitionTiming& p_rTiming) { return !l_setUnread.count(p_rTiming.m_pcNode); },
                           true));
  return true;
}

// Places without arcs are listed too, and a marking of 0 is written as "(0)".
bool KR_ExportTINA::WritePlaces() {
  for (const auto& l_rPlace : m_mPlaceIds)
    m_file.Write(wxString::Format(wxT("pl %s (%u)\n"), m_mPlacePrinted[l_rPlace.first],
                                  unsigned(l_rPlace.second->m_nMarking)));
  m_file.Write(wxT("\n"));
  return true;
}
