#include "kr_gr/attributes/KR_GR_DoubleAttribute.h"

#include <cstdio>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"

wxString KR_GR_DoubleAttribute::FormatText() {
  KR_CHECK_POINTER(GetParent(), return wxT(""));
  KR_CHECK_BOOL((GetParent()->GetElementType() == KR_ELEMENT_ATTRIBUTE), return wxT(""));
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  long double l_nValue = 0.0;
  if (l_pcAttribute->GetAttributeType() == KR_ATTRIBUTE_DOUBLE) {
    if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(l_pcAttribute)) l_nValue = l_pcDouble->GetValue();
  } else if (auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcAttribute)) {
    l_nValue = l_pcList->GetValueDouble();
  }
  bool l_bPositive = l_nValue > 0;
  KR_GR_ShowShape(m_pcPrimitive, GetShow() && l_bPositive);
  // In the precision the value is kept in, as the attribute's text and the property dialog
  // give it: cut to a double first, 8.55 was drawn as 8.550000000000001.
  char l_achValue[64];
  std::snprintf(l_achValue, sizeof l_achValue, "%.16LG", l_nValue);
  wxString l_sValue = l_bPositive ? KR_FormatWithComma(wxString::FromAscii(l_achValue)) : wxString();
  return KR_GR_ApplyFormat(m_sFormat, l_sValue);
}

KR_Graphic* KR_GR_DoubleAttribute::Clone(KR_Data* p_pcParent) {
  KR_CHECK_POINTER(p_pcParent, return nullptr);
  KR_CHECK_BOOL((p_pcParent->GetElementType() == KR_ELEMENT_ATTRIBUTE), return nullptr);
  return CloneAs<KR_GR_DoubleAttribute>(p_pcParent);
}

wxString KR_GR_DoubleMultiplicityAttribute::FormatText() {
  auto* l_pcAttribute = dynamic_cast<KR_DS_DoubleAttribute*>(GetAttribute());
  if (!l_pcAttribute) return wxEmptyString;
  double l_nValue = static_cast<double>(l_pcAttribute->GetValue());
  wxString l_sText = l_pcAttribute->GetValueString();
  // A value that is not a number compares unequal to everything and is hidden explicitly.
  bool l_bShow = GetShow() && !l_sText.IsEmpty() && l_nValue == l_nValue && l_nValue != 1.0;
  KR_GR_ShowShape(m_pcPrimitive, l_bShow);
  return KR_GR_ApplyFormat(m_sFormat, KR_FormatWithComma(l_sText));
}

KR_Graphic* KR_GR_DoubleMultiplicityAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_DoubleMultiplicityAttribute>(p_pcParent);
}
