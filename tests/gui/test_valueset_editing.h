// Editing a grid cell of a value-set editor as the user does: the cell is selected, its
// editor opens (the dialog remembers the text it held), the new text is typed and the cell is
// left, which runs the dialog's check.
#pragma once
#include <wx/grid.h>

namespace valueset_test {

inline void Edit(wxGrid* p_pcGrid, int p_nRow, int p_nCol, const wxString& p_sText) {
  p_pcGrid->SetGridCursor(p_nRow, p_nCol);
  wxGridEvent l_cShown(p_pcGrid->GetId(), wxEVT_GRID_EDITOR_SHOWN, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cShown);
  p_pcGrid->SetCellValue(p_nRow, p_nCol, p_sText);
  wxGridEvent l_cChanged(p_pcGrid->GetId(), wxEVT_GRID_CELL_CHANGED, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cChanged);
}

}  // namespace valueset_test
