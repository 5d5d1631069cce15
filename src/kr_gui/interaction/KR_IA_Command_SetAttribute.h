// The interaction command that sets attribute values of the processed elements: from their
// value markers ("#IA#VALUE#" + attribute name), or, without one, to the template's value.
// It remembers the old values for undo; the template is owned (each copy has its own clone).
#pragma once
#include <map>

#include "kr_gui/interaction/KR_IA_Command.h"

class KR_MDI_Doc;
class wxCheckBox;

class KR_IA_Command_SetAttribute : public KR_IA_Command {
 public:
  KR_IA_Command_SetAttribute();
  // Takes the template over (may be null).
  KR_IA_Command_SetAttribute(const wxString& p_sName, KR_DS_Attribute* p_pcTemplate,
                             bool p_bConfigurable, bool p_bCanUndo);
  ~KR_IA_Command_SetAttribute() override;

  KR_IA_Command* Copy(bool p_bBind) override;
  using KR_IA_Command::Do;
  bool Do(KR_IA_DataList* p_plElements) override;
  // Sets every changed attribute back and refreshes the document once.
  bool Undo() override;
  void AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) override;
  void OnConfigDialogOk() override;

  KR_DS_Attribute* GetTemplate() const { return m_pcTemplate; }

 private:
  // Stores the old value and sets the new one.
  void Set(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue);
  void RefreshDocument();

  wxCheckBox* m_pcPreserve = nullptr;
  std::map<KR_DS_Attribute*, wxString> m_mOldValues;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_Attribute* m_pcTemplate = nullptr;
};
