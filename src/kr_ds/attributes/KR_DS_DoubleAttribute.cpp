#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"

#include <cstdio>

#include "kr_ds/attributes/kr_attribute_numbers.h"

KR_DS_Attribute* KR_DS_DoubleAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_DoubleAttribute(GetName(), m_nValue), p_bWithGraphics);
}

wxString KR_DS_DoubleAttribute::GetValueString() {
  char l_achBuffer[64];
  std::snprintf(l_achBuffer, sizeof l_achBuffer, "%.16LG", GetValue());
  return wxString::FromAscii(l_achBuffer);
}

bool KR_DS_DoubleAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  // The "C" conversion: the program runs in the C locale, and a comma is never a separator.
  double l_nValue = 0;
  if (!p_sValue.ToCDouble(&l_nValue)) return false;
  // The text read in the precision the value is kept in: read as a double, "8.55" was printed
  // back as 8.550000000000001.
  long double l_nKept = l_nValue;
  KR_WholeLongDouble(p_sValue, &l_nKept);
  return SetValue(l_nKept);
}

KR_DS_Attribute* KR_DS_DoubleMultiplicityAttribute::Clone(bool p_bWithGraphics) {
  auto* l_pcClone = new KR_DS_DoubleMultiplicityAttribute(GetName());
  l_pcClone->SetValue(m_nValue);
  return CloneBase(l_pcClone, p_bWithGraphics);
}

bool KR_DS_DoubleMultiplicityAttribute::SetValue(long double p_nValue) {
  // A refused weight is reported as a failure (NaN compares false and is refused too).
  if (!(p_nValue > 0)) return false;
  m_nValue = p_nValue;
  return true;
}
