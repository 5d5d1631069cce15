/*
 * Describes one grid of constants to KR_DLG_DeclarationFrame and supplies what is special to it:
 * the type choices, the default type of a new row and the check of the type cell.
 */
#include "kr_gui/dialogs/KR_DLG_ConstantDefinition.h"

#include <wx/grid.h>

#include "kr_core/kr_defines.h"

KR_DLG_ConstantDefinition::KR_DLG_ConstantDefinition(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_DeclarationFrame(p_pcParent, p_sTitle, p_nStyle,
                              {{wxString(), KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList"),
                                {{wxT("Name"), 100, CELL_TEXT},
                                 {wxT("Type"), 100, CELL_CHOICE},
                                 {wxT("Value"), 100, CELL_TEXT},
                                 {wxT("Comment"), 300, CELL_TEXT}},
                                wxT("Add constant"), wxT("Delete constant"), wxT("Check constants")}},
                              wxT("The constant definition")) {
  // Runs in this body, when the object is already of this class, so virtual calls reach the
  // overrides below.
  Build(0);
}

// The dashed entries are headings within the list, yet can be picked like the others; CheckCell
// looks for them.
wxArrayString KR_DLG_ConstantDefinition::Choices(int) const {
  wxArrayString l_asChoices;
  for (const wxChar* l_pchEntry : {wxT("----Basic types----"), wxT("string"), wxT("int"), wxT("bool"), wxT("enum"),
                                   wxT("index"), wxT("----Structured types----"), wxT("product")})
    l_asChoices.Add(l_pchEntry);
  return l_asChoices;
}

// Column 1 is Type, counted from 0.
void KR_DLG_ConstantDefinition::NewRow(int p_nTable, int p_nRow) { SetChoiceCell(p_nTable, p_nRow, 1, wxT("int")); }

// Whichever column is asked about, the Type cell is examined, and the result is true in every
// case.
bool KR_DLG_ConstantDefinition::CheckCell(int p_nTable, int p_nRow, int) {
  RefuseSeparator(GetGrid(p_nTable)->GetCellValue(p_nRow, 1), wxT("Constant definition checking"));
  return true;
}
