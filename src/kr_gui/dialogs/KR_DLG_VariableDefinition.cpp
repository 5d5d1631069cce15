#include "kr_gui/dialogs/KR_DLG_VariableDefinition.h"

#include <wx/grid.h>

#include "kr_core/kr_defines.h"

KR_DLG_VariableDefinition::KR_DLG_VariableDefinition(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_DeclarationFrame(p_pcParent, p_sTitle, p_nStyle,
                              {{wxString(), KR_DS_CPN_VARIABLECLASS, wxT("VariableList"),
                                {{wxT("Name"), 100, CELL_TEXT},
                                 {wxT("Color Set"), 100, CELL_CHOICE},
                                 {wxT("Comment"), 300, CELL_TEXT}},
                                wxT("Add variable"), wxT("Delete variable"), wxT("Check variables")}},
                              wxT("The variable definition")) {
  Build(0);
}

bool KR_DLG_VariableDefinition::CheckCell(int p_nTable, int p_nRow, int) {
  RefuseSeparator(GetGrid(p_nTable)->GetCellValue(p_nRow, 1), wxT("Variable checking"));
  return true;
}
