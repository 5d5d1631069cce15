#include "kr_gui/formats/KR_RoutineChoice.h"

#include <wx/choicdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/windows/KR_GUI_ListRows.h"

namespace {

// A click on an entry's text highlights it without ticking it, and the toolkit's list closes on
// OK with nothing ticked as if the user had cancelled: it says so instead and stays open.
class KR_RoutineChoiceDialog : public wxMultiChoiceDialog {
 public:
  KR_RoutineChoiceDialog(const wxString& p_sKind, const wxArrayString& p_asNames)
      : wxMultiChoiceDialog(nullptr, wxT("Select ") + p_sKind + wxT(" routine\n(multi-choice is also accepted)"),
                            Capitalised(p_sKind), p_asNames),
        m_sKind(p_sKind) {
    KR_GUI_ShowListWhole(this);
  }

  bool TransferDataFromWindow() override {
    if (!wxMultiChoiceDialog::TransferDataFromWindow()) return false;
    if (!GetSelections().empty()) return true;
    KR_MESSAGEBOX(wxString::Format(wxT("No %s routine is chosen. Tick the box in front of each %s to run (a click on "
                                       "its name only highlights it), then press OK; Cancel %ss nothing."),
                                   m_sKind, m_sKind, m_sKind),
                  Capitalised(m_sKind), wxOK | wxICON_INFORMATION, this);
    return false;
  }

 private:
  static wxString Capitalised(const wxString& p_sWord) { return p_sWord.Left(1).Upper() + p_sWord.Mid(1); }

  wxString m_sKind;
};

}  // namespace

wxArrayInt KR_ChooseRoutines(const wxString& p_sKind, const wxArrayString& p_asNames) {
  KR_RoutineChoiceDialog l_cChoice(p_sKind, p_asNames);
  if (l_cChoice.ShowModal() != wxID_OK) return wxArrayInt();
  wxArrayInt l_anTicked = l_cChoice.GetSelections();
  l_anTicked.Sort([](int* p_pnA, int* p_pnB) { return *p_pnA - *p_pnB; });
  return l_anTicked;
}
