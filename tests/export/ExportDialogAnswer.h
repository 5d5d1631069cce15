// How the tests answer the export dialog of File/Export as a user does: a button pressed, or the
// path typed in and OK pressed.
#pragma once
#include <functional>
#include <string>

class wxDialog;

namespace export_test {

// Presses the dialog's button of that id.
void Press(wxDialog* p_pcDialog, int p_nId);
// The export dialog's answer: the path typed in (none: the proposed one kept, which is kept in
// *p_psProposed when given), then OK; a dialog the export keeps open (it failed or was
// cancelled) is then cancelled.
std::function<void(wxDialog*)> Answer(const std::string& p_sPath, std::string* p_psProposed = nullptr);

}  // namespace export_test
