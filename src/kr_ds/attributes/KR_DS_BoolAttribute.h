// A truth value, printed "1" or "0".
#pragma once
#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_BoolAttribute : public KR_DS_Attribute {
 public:
  KR_DS_BoolAttribute(const wxString& p_sName, bool p_bValue)
      : KR_DS_BoolAttribute(p_sName, p_bValue, KR_ATTRIBUTE_BOOL) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  wxString GetValueString() override { return m_bValue ? wxT("1") : wxT("0"); }
  // Only "1" is true; every other text is false.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override {
    return SetValue(p_sValue == wxT("1"));
  }
  virtual bool SetValue(bool p_bValue) {
    m_bValue = p_bValue;
    return true;
  }
  virtual bool GetValue() { return m_bValue; }

 protected:
  KR_DS_BoolAttribute(const wxString& p_sName, bool p_bValue, KR_ATTRIBUTE_TYPE p_eType)
      : KR_DS_Attribute(p_sName, p_eType), m_bValue(p_bValue) {}
  // Stores without side effects (the logic attribute's join and split).
  void StoreValue(bool p_bValue) { m_bValue = p_bValue; }

 private:
  bool m_bValue;
};
