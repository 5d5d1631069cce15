// "Function Definition": the functions of a net, one grid row each. In a coloured net a row is
// a function of the colour-expression language (return type, name, parameters, body, comment)
// stored in the net's "FunctionList"; a click on its parameters opens the parameter dialog, and
// "Function assistent" the body's assistant. In other nets a row is a rate function (show
// flag, name, parameters, body, comment), one element of "Function Class" each.
// Check stores the grid and runs the declaration loader; when it refuses, the table returns to
// what the dialog last loaded and the dialog stays open. OK needs a passing check. Whatever
// stores a changed table marks the document modified.
#pragma once
#include <vector>

#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

class KR_DLG_FunctionDefinition : public KR_DLG_DeclarationFrame {
 public:
  enum { ID_ASSISTENT = 4 };
  enum { COL_SHOW, COL_RETURN, COL_NAME, COL_PARAMETERS, COL_BODY, COL_COMMENT };

  KR_DLG_FunctionDefinition(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Function Definition"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  bool LoadData(int p_nTable) override;
  bool SaveData(int p_nTable) override;
  // Checks the functions; a coloured net's grid is stored first and taken back on a refusal.
  bool DoCheckFunction();
  bool IsColoured() const { return m_bColoured; }

 protected:
  wxArrayString Choices(int p_nTable) const override;
  void NewRow(int p_nTable, int p_nRow) override;
  bool CheckCell(int p_nTable, int p_nRow, int p_nCol) override;
  void OnCellClick(int p_nTable, int p_nRow, int p_nCol) override;
  bool CanClose() override;
  bool CheckTables() override { return DoCheckFunction(); }
  void ApplyTables() override;
  void AddButtons(wxWindow* p_pcParent, wxBoxSizer* p_pcRow, int p_nTable) override;

 private:
  static bool ColouredNet();
  static std::vector<Table> Tables(bool p_bColoured);
  bool LoadColoured();
  bool LoadElements();
  bool SaveColoured();
  bool SaveElements();
  bool CheckElements();
  void RestoreBackup();
  void OnAssistent(wxCommandEvent& p_cEvent);

  bool m_bColoured;
  std::vector<std::vector<wxString>> m_vBackup;
};
