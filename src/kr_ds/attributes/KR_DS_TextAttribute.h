// Free text. A text that holds the multiple-selection placeholder keeps the present text at
// the placeholder's place.
#pragma once
#include <memory>
#include <set>

#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_TextAttribute : public KR_DS_Attribute {
 public:
  KR_DS_TextAttribute(const wxString& p_sName, const wxString& p_sValue)
      : KR_DS_TextAttribute(p_sName, p_sValue, KR_ATTRIBUTE_TEXT) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  wxString GetValueString() override { return GetValue(); }
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override { return SetValue(p_sValue); }
  // As SetValue, but a text without a placeholder is taken over (the argument keeps the old
  // text): a long text read from a file is not held twice. Kinds that test their texts are set
  // through SetValueString instead.
  bool TakeValue(wxString& p_sValue);
  // Replaces every placeholder by the present text, then stores.
  virtual bool SetValue(const wxString& p_sValue);
  virtual wxString GetValue() { return m_sValue; }

 protected:
  KR_DS_TextAttribute(const wxString& p_sName, const wxString& p_sValue, KR_ATTRIBUTE_TYPE p_eType)
      : KR_DS_Attribute(p_sName, p_eType), m_sValue(p_sValue) {}

 private:
  wxString m_sValue;
};

// Text restricted to a set of allowed values; the constructor's text is the first of them.
class KR_DS_TypeAttribute : public KR_DS_TextAttribute {
 public:
  KR_DS_TypeAttribute(const wxString& p_sName, const wxString& p_sValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // Accepts only an allowed value (exact comparison); logs a refusal as an error.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  bool AddPossibleValue(const wxString& p_sValue);
  const std::set<wxString>& GetPossibleValues() const { return *m_psPossible; }

 private:
  // Clones share the allowed values until one of them is allowed another.
  std::shared_ptr<std::set<wxString>> m_psPossible;
};
