// An equation text, stored as given.
#pragma once
#include "kr_ds/attributes/KR_DS_Attribute.h"

// Holds one string that is both value and value string: the string methods forward to the virtual
// GetValue and SetValue, so overriding those changes both routes.
class KR_DS_EquationAttribute : public KR_DS_Attribute {
 public:
  KR_DS_EquationAttribute(const wxString& p_sName, const wxString& p_sValue)
      : KR_DS_Attribute(p_sName, KR_ATTRIBUTE_EQUATION), m_sValue(p_sValue) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override {
    // Copies the member directly, so an overridden GetValue does not affect the clone.
    return CloneBase(new KR_DS_EquationAttribute(GetName(), m_sValue), p_bWithGraphics);
  }
  wxString GetValueString() override { return GetValue(); }
  // p_bCheck has no effect: even an empty text is stored unparsed.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override { return SetValue(p_sValue); }
  virtual bool SetValue(const wxString& p_sValue) {
    m_sValue = p_sValue;
    return true;
  }
  virtual wxString GetValue() { return m_sValue; }

 private:
  wxString m_sValue;
};
