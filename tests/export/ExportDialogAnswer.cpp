#include "ExportDialogAnswer.h"

#include <gtest/gtest.h>
#include <wx/filepicker.h>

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
      p_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    if (p_psProposed) *p_psProposed = l_pcDialog->GetFilePicker()->GetPath().utf8_string();
    if (!p_sPath.empty()) l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sPath));
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  };
}

}  // namespace export_test
