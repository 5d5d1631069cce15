// The name of an element. Names are identifiers (or empty: the element is then known by a
// generated name). Setting a name with the check asks the user again until it is an
// identifier, and a changed name is carried into the rate functions that refer to it and into
// the names of the nodes inside a renamed coarse node.
#pragma once
#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_NameAttribute : public KR_DS_Attribute {
 public:
  // Asks for another name: the stored one comes in, the entered one goes out. False when the
  // user cancels.
  typedef bool (*NamePrompt)(const wxString& p_sCaption, const wxString& p_sMessage,
                             wxString& p_sName);

  KR_DS_NameAttribute(const wxString& p_sName, const wxString& p_sValue)
      : KR_DS_Attribute(p_sName, KR_ATTRIBUTE_NAME), m_sValue(p_sValue) {}

  // The stored name, not the generated one.
  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // The stored name, possibly empty.
  wxString GetValueString() override { return m_sValue; }
  // The same, not copied.
  const wxString& GetStoredValue() const { return m_sValue; }
  // With the check as SetValue; without, stored as it is, untested and not propagated.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  // As SetValueString without the check, taking the text over (the argument keeps the former
  // name): a long text read from a file is held once, not copied.
  void TakeValue(wxString& p_sValue) { m_sValue.swap(p_sValue); }
  // Stores the name ("<*>" standing for the present one), asks again while it is no
  // identifier (Cancel keeps the previous name) and propagates a change. True.
  virtual bool SetValue(const wxString& p_sValue);
  // The stored name, or the owner's generated name when it is empty.
  virtual wxString GetValue();

  // Whether the stored name is an identifier or empty.
  bool IsOk();
  // Carries a rename from the old name to the present one into the net.
  bool SetValueInAttribute(const wxString& p_sOldName);
  // Renames in the rate functions of every transition class of the owner's graph.
  bool ReplaceNameInNode(const wxString& p_sOldName, const wxString& p_sNewName);
  // The attributes a change of this name rewrites: the names of the nodes inside a coarse
  // owner and the rate tables that may name it (of the transitions a place feeds; of every
  // transition for a parameter, constant or function).
  KR_AttributeList RenameTargets();
  // Renames the whole identifier in every cell after the first column of a table.
  bool ReplaceValueInColListAttribute(KR_DS_Attribute* p_pcAttribute, const wxString& p_sOldName,
                                      const wxString& p_sNewName);

  // Replaces the prompt (null restores the dialog); returns the one that was set.
  static NamePrompt SetNamePrompt(NamePrompt p_pfPrompt);
  // Every whole-identifier occurrence of the old name in the text replaced by the new one.
  static wxString ReplaceIdentifier(const wxString& p_sText, const wxString& p_sOldName,
                                    const wxString& p_sNewName);

 private:
  // Inner nodes of a renamed coarse node carry the coarse node's name after "::".
  void RenameInnerNodes(const wxString& p_sOldName, const wxString& p_sNewName);
  // The name attributes of the nodes inside a coarse owner; empty for another owner.
  KR_AttributeList InnerNames();
  // The rate tables a rename rewrites; empty for an owner whose name no rate names.
  KR_AttributeList RateTables();
  // The rate tables of every transition of the owner's graph.
  KR_AttributeList AllRateTables();

  wxString m_sValue;
};
