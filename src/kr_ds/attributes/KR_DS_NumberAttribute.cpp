/*
 * Prints and parses 64-bit numbers and gives elements their ids. An id is drawn from the owner's
 * class counter on its first read, so even GetValueString, which reads through the virtual
 * GetValue, can assign one.
 */
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

#include "kr_ds/KR_ElementClass.h"

KR_DS_Attribute* KR_DS_NumberAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_NumberAttribute(GetName(), m_nValue), p_bWithGraphics);
}

wxString KR_DS_NumberAttribute::GetValueString() {
  // Every element's id is shown through here as it is made: the digits directly, without the
  // toolkit's formatting.
  const int64_t l_nValue = GetValue();
  // Negated as unsigned, because the smallest int64_t has no positive counterpart. The longest
  // result, 19 digits and a sign, fits the 24 characters.
  uint64_t l_nRest = l_nValue < 0 ? 0 - static_cast<uint64_t>(l_nValue) : static_cast<uint64_t>(l_nValue);
  wchar_t l_aDigits[24];
  wchar_t* l_pchStart = l_aDigits + sizeof(l_aDigits) / sizeof(l_aDigits[0]);
  do {
    *--l_pchStart = static_cast<wchar_t>(L'0' + l_nRest % 10);
    l_nRest /= 10;
  } while (l_nRest);
  if (l_nValue < 0) *--l_pchStart = L'-';
  return wxString(l_pchStart, l_aDigits + sizeof(l_aDigits) / sizeof(l_aDigits[0]) - l_pchStart);
}

bool KR_DS_NumberAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  wxLongLong_t l_nValue = 0;
  if (!p_sValue.ToLongLong(&l_nValue, 10)) return false;
  return SetValue(int64_t(l_nValue));
}

KR_DS_Attribute* KR_DS_IdAttribute::Clone(bool p_bWithGraphics) {
  // The number is not handed on, so the copy draws its own and does not repeat this one.
  return CloneBase(new KR_DS_IdAttribute(GetName()), p_bWithGraphics);
}

bool KR_DS_IdAttribute::SetValue(int64_t p_nValue) {
  if (GetParent() && GetParent()->GetClassObject())
    GetParent()->GetClassObject()->TestIdCount(p_nValue);
  m_nValue = p_nValue;
  return true;
}

int64_t KR_DS_IdAttribute::GetValue() {
  if (m_nValue != -2) return m_nValue;
  // Without a class -2 is returned but no number is fixed, so a later read, once there is an
  // owner, can still draw.
  if (!GetParent() || !GetParent()->GetClassObject()) return -2;
  m_nValue = GetParent()->GetClassObject()->GetNewIdCount();
  return m_nValue;
}

bool KR_DS_IdAttribute::Squeeze() {
  if (!GetParent() || !GetParent()->GetClassObject()) return false;
  m_nValue = GetParent()->GetClassObject()->GetNewIdCount();
  return true;
}
