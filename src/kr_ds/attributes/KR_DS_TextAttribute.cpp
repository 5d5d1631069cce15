/*
 * Stores free text, expanding the placeholder to the present text, and text limited to a set of
 * allowed values. SetValue and TakeValue differ only in copying or swapping the text.
 */
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"

KR_DS_Attribute* KR_DS_TextAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_TextAttribute(GetName(), m_sValue), p_bWithGraphics);
}

bool KR_DS_TextAttribute::SetValue(const wxString& p_sValue) {
  // Without the wildcard the text is taken as it is, copied once (a long text read from a file
  // is not held three times).
  if (p_sValue.find(KR_WILDCARD) == wxString::npos) {
    m_sValue = p_sValue;
    return true;
  }
  // Worked on a copy, as the argument is const and m_sValue supplies the replacement: "ab" with
  // the input "<*>c" becomes "abc".
  wxString l_sValue = p_sValue;
  l_sValue.Replace(KR_WILDCARD, m_sValue);
  m_sValue = l_sValue;
  return true;
}

bool KR_DS_TextAttribute::TakeValue(wxString& p_sValue) {
  // A swap would store the placeholder itself, so such a text takes the copying way and the
  // argument stays as it was.
  if (p_sValue.find(KR_WILDCARD) != wxString::npos) return SetValue(p_sValue);
  m_sValue.swap(p_sValue);
  return true;
}

KR_DS_TypeAttribute::KR_DS_TypeAttribute(const wxString& p_sName, const wxString& p_sValue)
    : KR_DS_TextAttribute(p_sName, p_sValue, KR_ATTRIBUTE_TEXT),
      m_psPossible(std::make_shared<std::set<wxString>>(std::set<wxString>{p_sValue})) {}

KR_DS_Attribute* KR_DS_TypeAttribute::Clone(bool p_bWithGraphics) {
  auto* l_pcClone = new KR_DS_TypeAttribute(GetName(), GetValue());
  // Replaces the one-value set the constructor made.
  l_pcClone->m_psPossible = m_psPossible;
  return CloneBase(l_pcClone, p_bWithGraphics);
}

bool KR_DS_TypeAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  if (m_psPossible->count(p_sValue) == 0) {
    KR_LOGERROR_(KR_AT(wxT("datatype ") + p_sValue + wxT(" not allowed")));
    return false;
  }
  return KR_DS_TextAttribute::SetValue(p_sValue);
}

bool KR_DS_TypeAttribute::AddPossibleValue(const wxString& p_sValue) {
  if (m_psPossible->count(p_sValue)) return true;
  // Detaches from the clones first; otherwise the new value would become allowed for them too.
  if (m_psPossible.use_count() > 1) m_psPossible = std::make_shared<std::set<wxString>>(*m_psPossible);
  m_psPossible->insert(p_sValue);
  return true;
}
