/*
 * Writes a time net as one XML text: places first, then transitions, then arcs. The three parts
 * read the id maps and arc lists inherited from the base class and are tied together by the ids
 * alone. Each part adds one to the net's id, so the numbers in an arc match the elements written
 * before it. Names and firing times pass through XmlEscaped before they reach an attribute.
 */
#include "export/code/KR_ExportRomeo.h"

#include <vector>

#include "kr_core/kr_defines.h"

KR_ExportRomeo::KR_ExportRomeo()
    : KR_ExportPT({KR_DS_TIMEPN_CLASS}) {}

// Reads the source text once and appends to a second string, so the ampersand of an entity just
// added is not escaped again.
wxString KR_ExportRomeo::XmlEscaped(const wxString& p_sText) {
  wxString l_sText;
  for (wxUniChar l_cChar : p_sText) {
    switch (l_cChar.GetValue()) {
      case '&': l_sText += wxT("&amp;"); break;
      case '<': l_sText += wxT("&lt;"); break;
      case '>': l_sText += wxT("&gt;"); break;
      case '"': l_sText += wxT("&quot;"); break;
      case '\'': l_sText += wxT("&apos;"); break;
      default: l_sText += l_cChar;
    }
  }
  return l_sText;
}

bool KR_ExportRomeo::DoWrite() {
  m_file.Write(wxT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
  m_file.Write(wxT("<TPN name=\"test.xml\">\n"));
  WritePlaces();
  WriteTransitions();
  WriteArcs();
  m_file.Write(wxT("</TPN>"));
  // The result rests on the error state alone, since the part writers return true in every case.
  return !IsError();
}

bool KR_ExportRomeo::WritePlaces() {
  // The lookup by at() throws for a missing id, so PrintedNames has to cover the same map that the
  // loop runs over.
  const std::map<long, wxString> l_mPrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  for (const auto& l_rPlace : m_mPlaceIds)
    m_file.Write(wxString::Format(wxT("\n<place id=\"%ld\" label=\"%s\" initialMarking=\"%u\">\n</place>\n"),
                                  l_rPlace.first + 1, XmlEscaped(l_mPrinted.at(l_rPlace.first)),
                                  unsigned(l_rPlace.second->m_nMarking)));
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportRomeo::WriteTransitions() {
  const std::map<long, wxString> l_mPrinted = PrintedNames(m_mTransitionIds, wxT("tr"));
  for (const auto& l_rTransition : m_mTransitionIds) {
    // The firing interval is the active row of the transition's interval table; a transition
    // without one gets the class's untouched cells, with a warning.
    const std::vector<wxString> l_vInterval =
        ActiveRowCells(l_rTransition.second->m_pcNode, wxT("Interval"), {wxT("?"), wxT("?")}, l_rTransition.first);
    // An untouched "?" leaves its side of the interval open: the cells "2" and "?" give 2 to
    // "infini", two untouched cells 0 to "infini".
    const wxString l_sEft = l_vInterval[0] == wxT("?") ? wxString(wxT("0")) : l_vInterval[0];
    const wxString l_sLft = l_vInterval[1] == wxT("?") ? wxString(wxT("infini")) : l_vInterval[1];
    m_file.Write(wxString::Format(wxT("\n<transition id=\"%ld\" label=\"%s\""), l_rTransition.first + 1,
                                  XmlEscaped(l_mPrinted.at(l_rTransition.first))) +
                 wxT(" eft=\"") + XmlEscaped(l_sEft) + wxT("\" lft=\"") + XmlEscaped(l_sLft) + wxT("\">\n</transition>\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportRomeo::WriteArcs() {
  for (const auto& l_rTransition : m_mTransitionIds) {
    // The place attribute holds the place in both directions; only the type tells them apart. An
    // arc of weight 3 from place 0 to transition 2 becomes place 1, transition 3,
    // "PlaceTransition".
    const std::pair<const std::map<long, KR_DiscrArcList*>*, const wxChar*> l_aSides[] = {
        {&m_mTransitionInArcs, wxT("PlaceTransition")}, {&m_mTransitionOutArcs, wxT("TransitionPlace")}};
    for (const auto& l_rSide : l_aSides) {
      auto l_itArcs = l_rSide.first->find(l_rTransition.first);
      if (l_itArcs == l_rSide.first->end()) continue;
      for (const KR_DiscrArc* l_pcArc : *l_itArcs->second)
        m_file.Write(wxString::Format(wxT("\n<arc place=\"%ld\" transition=\"%ld\" type=\"%s\" weight=\"%u\">\n</arc>\n"),
                                      l_pcArc->m_nId + 1, l_rTransition.first + 1, l_rSide.second,
                                      unsigned(l_pcArc->m_nMultiplicity)));
    }
  }
  m_file.Write(wxT("\n"));
  return true;
}
