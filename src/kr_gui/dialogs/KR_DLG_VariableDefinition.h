// "Variable Definition" of a coloured net: one grid row per variable (name, colour set,
// comment) in the net's "VariableList". OK stores the table and refreshes the declarations
// tree; the variables take effect at the next syntax check.
#pragma once
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

class KR_DLG_VariableDefinition : public KR_DLG_DeclarationFrame {
 public:
  KR_DLG_VariableDefinition(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Variable Definition"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxArrayString Choices(int) const override { return DeclaredColorSets(); }
  void NewRow(int p_nTable, int p_nRow) override { SetChoiceCell(p_nTable, p_nRow, 1, wxString()); }
  bool CheckCell(int p_nTable, int p_nRow, int p_nCol) override;
};
