/*
 * Answer builds a callback that fills the export dialog's file picker and sends its buttons
 * through Press, while ShowPage and TypeInto act on a notebook and a text field and tell by their
 * result whether that worked.
 */
#include "ExportDialogAnswer.h"

#include <gtest/gtest.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "KeyPress.h"

#include "export/KR_DLG_ExportProperties.h"

namespace export_test {

void Press(wxDialog* p_pcDialog, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcDialog);
  p_pcDialog->ProcessWindowEvent(l_cPress);
}

std::function<void(wxDialog*)> Answer(const std::string& p_sPath, std::string* p_psProposed) {
  return [p_sPath, p_psProposed](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    if (!l_pcDialog) {
      ADD_FAILURE() << "not the export dialog: " << p_pcDialog->GetTitle().utf8_string();
      // Ending the modal loop lets the test go on and fail instead of waiting in a dialog that
      // nobody answers.
      p_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    if (p_psProposed) *p_psProposed = l_pcDialog->GetFilePicker()->GetPath().utf8_string();
    if (!p_sPath.empty()) l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sPath));
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  };
}

bool ShowPage(wxDialog* p_pcDialog, const std::string& p_sTitle) {
  // Only direct children are searched, so a notebook nested in a panel is not found.
  for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
    if (auto* l_pcBook = dynamic_cast<wxNotebook*>(l_pcChild))
      for (size_t l_nPage = 0; l_nPage < l_pcBook->GetPageCount(); ++l_nPage)
        if (l_pcBook->GetPageText(l_nPage).utf8_string() == p_sTitle) {
          l_pcBook->SetSelection(l_nPage);
          return true;
        }
  return false;
}

bool TypeInto(wxTextCtrl* p_pcField, const std::string& p_sText) {
  p_pcField->SetFocus();
  korvel_test::PressKey(p_pcField, 'A', wxMOD_CONTROL);
  korvel_test::PressKey(p_pcField, WXK_BACK);
  // One key press per byte, capitals with Shift held: "aB" is sent as a plain a, then B with
  // Shift.
  for (char l_c : p_sText)
    korvel_test::PressKey(p_pcField, static_cast<unsigned char>(l_c), l_c >= 'A' && l_c <= 'Z' ? wxMOD_SHIFT : 0);
  return p_pcField->GetValue().utf8_string() == p_sText;
}

}  // namespace export_test
