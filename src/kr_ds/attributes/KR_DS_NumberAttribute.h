// A 64-bit integer, printed in decimal.
#pragma once
#include <cstdint>

#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_NumberAttribute : public KR_DS_Attribute {
 public:
  KR_DS_NumberAttribute(const wxString& p_sName, int64_t p_nValue)
      : KR_DS_NumberAttribute(p_sName, p_nValue, KR_ATTRIBUTE_NUMBER) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  wxString GetValueString() override;
  // The whole text must be a decimal integer; otherwise false and unchanged.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  virtual bool SetValue(int64_t p_nValue) {
    m_nValue = p_nValue;
    return true;
  }
  virtual int64_t GetValue() { return m_nValue; }

 protected:
  KR_DS_NumberAttribute(const wxString& p_sName, int64_t p_nValue, KR_ATTRIBUTE_TYPE p_eType)
      : KR_DS_Attribute(p_sName, p_eType), m_nValue(p_nValue) {}
  int64_t m_nValue;
};

// The number of an element within its element class: -2 until assigned; the first read of an
// owned id draws the class counter's next value.
class KR_DS_IdAttribute : public KR_DS_NumberAttribute {
 public:
  explicit KR_DS_IdAttribute(const wxString& p_sName)
      : KR_DS_NumberAttribute(p_sName, -2, KR_ATTRIBUTE_ID) {}

  // A clone starts unassigned.
  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // Raises the class counter above the value.
  bool SetValue(int64_t p_nValue) override;
  int64_t GetValue() override;
  // Draws a fresh value from the class counter; false without owner or class.
  bool Squeeze();
};
