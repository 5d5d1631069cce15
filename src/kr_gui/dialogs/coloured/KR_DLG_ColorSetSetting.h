// "ColorSet Definition": the simple, compound and alias colour sets of a coloured net, one
// notebook page per declaration table. Edited cells are checked as they change; OK stores the
// tables, refreshes the declarations tree and recomputes the initial marking of every place,
// unless the declarations do not load then.
#pragma once
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

class KR_DLG_ColorSetSetting : public KR_DLG_DeclarationFrame {
 public:
  enum { PAGE_SIMPLE = 0, PAGE_COMPOUND = 1, PAGE_ALIAS = 2 };
  KR_DLG_ColorSetSetting(wxWindow* p_pcParent, int p_nFirstPage,
                         const wxString& p_sTitle = wxT("ColorSet Definition"),
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxArrayString Choices(int p_nTable) const override;
  void NewRow(int p_nTable, int p_nRow) override;
  bool CheckCell(int p_nTable, int p_nRow, int p_nCol) override;
  void AfterOk() override { UpdateMarkings(); }
  bool ChecksAtOk() const override { return true; }
  void OnEmptyLoad(int p_nTable) override;
  // Place-colour cells open the colour dialog, component cells of products and unions the
  // component selection.
  void OnCellClick(int p_nTable, int p_nRow, int p_nCol) override;

 private:
  // Reports a name that is no identifier; false then.
  bool CheckName(const wxString& p_sName);
  bool CheckSimpleCell(int p_nRow, int p_nCol);

  KR_CPN_ColorProcessing m_cColorProcessing;
};
