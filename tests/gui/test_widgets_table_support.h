// What the tests of the table and value-set widgets do as the user would: press a button of
// the dialog, type into a grid cell, and read what was shown.
#pragma once
#include <wx/grid.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"

namespace widgets_test {

// Presses the dialog's button of that id; false when there is none.
inline bool Press(wxWindow* p_pcDialog, int p_nId) {
  wxWindow* l_pcButton = p_pcDialog ? p_pcDialog->FindWindow(p_nId) : nullptr;
  if (!l_pcButton) return false;
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
  l_cEvent.SetEventObject(l_pcButton);
  l_pcButton->ProcessWindowEvent(l_cEvent);
  return true;
}

// Selects the cell, types the text and leaves the cell.
inline void Type(wxGrid* p_pcGrid, int p_nRow, int p_nCol, const wxString& p_sText) {
  p_pcGrid->SetGridCursor(p_nRow, p_nCol);
  p_pcGrid->SetCellValue(p_nRow, p_nCol, p_sText);
  wxGridEvent l_cEvent(p_pcGrid->GetId(), wxEVT_GRID_CELL_CHANGED, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cEvent);
}

// "caption: text" of every message box shown since the last call.
inline std::vector<std::string> Messages() {
  std::vector<std::string> l_v;
  for (const korvel_test::ShownDialog& l_r : korvel_test::TakeShownDialogs())
    l_v.push_back(l_r.title + ": " + l_r.message);
  return l_v;
}

inline std::vector<std::string> Strings(const wxArrayString& p_as) {
  std::vector<std::string> l_v;
  for (const wxString& l_s : p_as) l_v.push_back(l_s.utf8_string());
  return l_v;
}

}  // namespace widgets_test
