/*
 * Rounds values up to whole numbers and gathers what was changed, element by element, for one
 * warning. RoundedUp and ChangesValue work on texts alone and keep no state; the caller passes
 * their results to NoteRounded. The notes go through Note, which gives an element its entry, and
 * the Text methods join the entries. Elements are told apart by address alone, so a key must not
 * be reused for another element before Clear.
 */
#include "leftout/KR_MadeDiscrete.h"

#include <cmath>
#include <cstdlib>

#include "kr_core/KR_DecimalNumber.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "leftout/KR_ArcsLeftOut.h"

wxString KR_MadeDiscrete::NodeName(KR_DS_NodeKind p_eKind, bool p_bContinuous, const wxString& p_sName) {
  const wxChar* l_pchKind = p_eKind == KR_DS_NodeKind::Place        ? wxT("place ")
                            : p_eKind == KR_DS_NodeKind::Transition ? wxT("transition ")
                                                                    : wxT("");
  return wxString(wxT("the ")) + (p_bContinuous ? wxT("continuous ") : wxT("")) + l_pchKind + p_sName;
}

wxString KR_MadeDiscrete::RoundedUp(const wxString& p_sText, bool* p_pbKept) {
  if (p_pbKept) *p_pbKept = false;
  if (!KR_IsDecimalNumber(p_sText)) return p_sText;
  const double l_dValue = std::strtod(p_sText.utf8_str().data(), nullptr);
  const double l_dUp = std::ceil(l_dValue);
  // The upper limit is tested on the rounded value: 4294967295.5 is below 2^32 but rounds up to
  // it, so it is kept as it stands. The sign is tested before rounding, so -0.5 is refused too,
  // although it would round to zero.
  if (!std::isfinite(l_dValue) || l_dValue < 0 || l_dUp >= 4294967296.0) {
    if (p_pbKept) *p_pbKept = true;
    return p_sText;
  }
  return wxString::Format(wxT("%.0f"), l_dUp);
}

bool KR_MadeDiscrete::ChangesValue(const wxString& p_sText, const wxString& p_sRounded) {
  if (p_sText == p_sRounded) return false;
  double l_dBefore = 0, l_dAfter = 0;
  // Texts that differ are compared as numbers: "4.0" and "4" are equal, "2.5" and "3" are not. If
  // either cannot be read as a number, the difference in text counts as a change.
  return !(p_sText.ToCDouble(&l_dBefore) && p_sRounded.ToCDouble(&l_dAfter) && l_dBefore == l_dAfter);
}

wxString KR_MadeDiscrete::Refusal(const wxString& p_sWhat, const wxString& p_sValue, const wxString& p_sWhere,
                                  const wxString& p_sElement, const wxString& p_sTarget) {
  return wxT("The ") + p_sWhat + wxT(" ") + p_sValue + p_sWhere + wxT(" of ") + p_sElement +
         wxT(" has no whole-number form in ") + p_sTarget +
         wxT(" (it is negative, not finite or 2^32 or more), so the net cannot be written there; nothing is exported.");
}

void KR_MadeDiscrete::Note(const void* p_pKey, const wxString& p_sName) {
  // A known element keeps its first name and its place in the list.
  if (m_mIndex.count(p_pKey)) return;
  if (m_vEntries.size() >= m_nKept) {
    m_setPassed.insert(p_pKey);
    return;
  }
  // The index is the size before the entry is appended, so these two steps must stay in this
  // order.
  m_mIndex.emplace(p_pKey, m_vEntries.size());
  m_vEntries.emplace_back(p_sName, std::vector<wxString>());
}

void KR_MadeDiscrete::NoteRounded(const void* p_pKey, const wxString& p_sName, const wxString& p_sWhat,
                                  const wxString& p_sValue, const wxString& p_sWhere, const wxString& p_sRounded) {
  NoteChange(p_pKey, p_sName, wxT("its ") + p_sWhat + wxT(" ") + p_sValue + p_sWhere + wxT(" rounded up to ") + p_sRounded);
}

void KR_MadeDiscrete::NoteChange(const void* p_pKey, const wxString& p_sName, const wxString& p_sChange) {
  Note(p_pKey, p_sName);
  auto l_it = m_mIndex.find(p_pKey);
  // An element beyond the limit has no index, so its change is dropped; it still counts once in
  // m_setPassed.
  if (l_it != m_mIndex.end()) m_vEntries[l_it->second].second.push_back(p_sChange);
}

// The limit set by KeepFirst stays in force.
void KR_MadeDiscrete::Clear() {
  m_vEntries.clear();
  m_mIndex.clear();
  m_setPassed.clear();
}

wxString KR_MadeDiscrete::Text(const wxString& p_sTarget) const {
  return TextAfter(p_sTarget +
                   wxT(" has no continuous places or transitions; these are written as discrete ones, and values that "
                       "are no whole numbers are rounded up"));
}

wxString KR_MadeDiscrete::TextAfter(const wxString& p_sIntro) const {
  if (IsEmpty()) return wxString();
  std::vector<wxString> l_vEntries;
  // An element with changes reads "the place p1, its marking 2.5 rounded up to 3"; one without
  // gives its name alone.
  for (const auto& l_rEntry : m_vEntries) {
    wxString l_sEntry = l_rEntry.first;
    if (!l_rEntry.second.empty()) l_sEntry << wxT(", ") << KR_ArcsLeftOut::Joined(l_rEntry.second, wxT(", "));
    l_vEntries.push_back(l_sEntry);
  }
  return p_sIntro + wxT(": ") + KR_ArcsLeftOut::Joined(l_vEntries, wxT("; ")) + KR_ArcsLeftOut::More(m_setPassed.size()) +
         wxT(".");
}
