/*
 * Words the arcs an export leaves out as readable phrases: AddArc builds one entry through Arc and
 * KindOf, and Text joins the entries into a single sentence.
 */
#include "export/KR_ArcsLeftOut.h"

#include "kr_core/kr_defines.h"

wxString KR_ArcsLeftOut::KindOf(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return wxT("arc");
  if (p_sEdgeClass == KR_DS_READ_EDGE) return wxT("read arc");
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return wxT("inhibitor arc");
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return wxT("equal arc");
  if (p_sEdgeClass == KR_DS_RESET_EDGE) return wxT("reset arc");
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return wxT("modifier arc");
  // An unknown class comes back unchanged; IsArcKind relies on that, so no phrase above may equal
  // its class name.
  return p_sEdgeClass;
}

bool KR_ArcsLeftOut::IsArcKind(const wxString& p_sEdgeClass) { return KindOf(p_sEdgeClass) != p_sEdgeClass; }

wxString KR_ArcsLeftOut::Arc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  return wxT("the ") + KindOf(p_sEdgeClass) + wxT(" from ") + p_sFrom + wxT(" to ") + p_sTo;
}

wxString KR_ArcsLeftOut::Joined(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator) {
  wxString l_sText;
  // The separator goes before each text except the first.
  for (size_t l_n = 0; l_n < p_vTexts.size(); ++l_n) l_sText << (l_n ? p_sSeparator : wxString()) << p_vTexts[l_n];
  return l_sText;
}

void KR_ArcsLeftOut::AddArc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  Add(Arc(p_sEdgeClass, p_sFrom, p_sTo) + wxT(" is left out"));
}

wxString KR_ArcsLeftOut::Text(const wxString& p_sIntro) const {
  // Without entries the intro is dropped too.
  if (m_vEntries.empty()) return wxString();
  // Intro "Note" with entries "a" and "b" gives "Note: a; b."
  return p_sIntro + wxT(": ") + Joined(m_vEntries, wxT("; ")) + wxT(".");
}
