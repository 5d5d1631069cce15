// A floating-point value kept in extended precision and printed with 16 significant digits.
#pragma once
#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_DoubleAttribute : public KR_DS_Attribute {
 public:
  KR_DS_DoubleAttribute(const wxString& p_sName, long double p_nValue)
      : KR_DS_DoubleAttribute(p_sName, p_nValue, KR_ATTRIBUTE_DOUBLE) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // "%.16LG".
  wxString GetValueString() override;
  // The whole text must be a number with "." as decimal separator; otherwise false.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  virtual bool SetValue(long double p_nValue) {
    m_nValue = p_nValue;
    return true;
  }
  virtual long double GetValue() { return m_nValue; }

 protected:
  KR_DS_DoubleAttribute(const wxString& p_sName, long double p_nValue, KR_ATTRIBUTE_TYPE p_eType)
      : KR_DS_Attribute(p_sName, p_eType), m_nValue(p_nValue) {}
  long double m_nValue;
};

// A positive weight, 1.0 at start. Zero, negative and not-a-number values are refused.
class KR_DS_DoubleMultiplicityAttribute : public KR_DS_DoubleAttribute {
 public:
  explicit KR_DS_DoubleMultiplicityAttribute(const wxString& p_sName)
      : KR_DS_DoubleAttribute(p_sName, 1.0L, KR_ATTRIBUTE_DOUBLEMULTIPLICITY) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // False, and the value unchanged, unless the value is above 0.
  bool SetValue(long double p_nValue) override;
};
