// How the tests answer the export dialog of File/Export as a user does: a button pressed, or the
// path typed in and OK pressed.
#pragma once
#include <functional>
#include <string>

class wxDialog;
class wxTextCtrl;

namespace export_test {

// Presses the dialog's button of that id.
void Press(wxDialog* p_pcDialog, int p_nId);
// The export dialog's answer: the path typed in (none: the proposed one kept, which is kept in
// *p_psProposed when given), then OK; a dialog the export keeps open (it failed or was
// cancelled) is then cancelled.
std::function<void(wxDialog*)> Answer(const std::string& p_sPath, std::string* p_psProposed = nullptr);
// The page of that title shown, as a click on its tab shows it; false when the dialog has none.
bool ShowPage(wxDialog* p_pcDialog, const std::string& p_sTitle);
// The text typed into the field as the user types it: the field takes the keyboard, all its
// text is selected (Ctrl+A) and rubbed out, and each character typed. Whether the field then
// holds the text.
bool TypeInto(wxTextCtrl* p_pcField, const std::string& p_sText);

}  // namespace export_test
