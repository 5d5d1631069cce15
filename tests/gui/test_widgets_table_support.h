// What the tests of the table and value-set widgets do as the user would: press a button of
// the dialog, type into a grid cell, and read what was shown.
#pragma once
#include <wx/grid.h>
#include <wx/window.h>

#include <deque>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "kr_core/KR_UserServices.h"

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

// Answers text prompts with queued texts (a cancel when none is left) and passes message boxes
// on to the test main's services.
class PromptAnswers : public KR_UserServices {
 public:
  PromptAnswers() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~PromptAnswers() override { KR_UserServices::Install(m_pcPrevious); }
  bool PromptText(const wxString& p_sCaption, const wxString& p_sMessage, wxString* p_psText) override {
    m_vAsked.push_back((p_sCaption + wxT(" / ") + p_sMessage + wxT(" / ") + *p_psText).utf8_string());
    if (m_dAnswers.empty()) return false;
    *p_psText = wxString::FromUTF8(m_dAnswers.front());
    m_dAnswers.pop_front();
    return true;
  }
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle,
                 wxWindow* p_pcParent, int p_nX, int p_nY) override {
    return m_pcPrevious->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }
  std::deque<std::string> m_dAnswers;
  std::vector<std::string> m_vAsked;

 private:
  KR_UserServices* m_pcPrevious;
};

// The grid's column labels, in order.
inline std::vector<std::string> ColLabels(wxGrid* p_pcGrid) {
  std::vector<std::string> l_v;
  for (int l_n = 0; l_n < p_pcGrid->GetNumberCols(); ++l_n)
    l_v.push_back(p_pcGrid->GetColLabelValue(l_n).utf8_string());
  return l_v;
}

// Selects exactly the given whole columns, as clicks on their labels would.
inline void SelectCols(wxGrid* p_pcGrid, const std::vector<int>& p_vCols) {
  p_pcGrid->ClearSelection();
  for (int l_nCol : p_vCols) p_pcGrid->SelectCol(l_nCol, true);
}

}  // namespace widgets_test
