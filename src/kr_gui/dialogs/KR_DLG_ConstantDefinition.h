// "Constant Definition" of a coloured net: one grid row per constant (name, type, value,
// comment) in the net's "ConstantList". OK stores the table, refreshes the declarations tree
// and recomputes the initial markings, which may be written in terms of the constants, unless
// the declarations do not load then.
#pragma once
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

class KR_DLG_ConstantDefinition : public KR_DLG_DeclarationFrame {
 public:
  KR_DLG_ConstantDefinition(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Constant Definition"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxArrayString Choices(int p_nTable) const override;
  void NewRow(int p_nTable, int p_nRow) override;
  bool CheckCell(int p_nTable, int p_nRow, int p_nCol) override;
  void AfterOk() override { UpdateMarkings(); }
  bool ChecksAtOk() const override { return true; }
};
