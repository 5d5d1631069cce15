// "Command Configuration": hosts the settings of one active interaction command. The command
// puts its own controls into the dialog and takes their values back on OK.
#pragma once
#include <wx/dialog.h>

class KR_IA_Command;
class wxBoxSizer;
class wxColourPickerEvent;

class KR_DLG_IACommandConfigure : public wxDialog {
 public:
  KR_DLG_IACommandConfigure(wxWindow* p_pcParent, KR_IA_Command* p_pcCommand);

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  // The colouring command's colour picker and the insert command's edge-source button.
  void OnChooseColor(wxColourPickerEvent& p_cEvent);
  void OnSetCurrentNode(wxCommandEvent& p_cEvent);
  // Pops what a command pushed (the command owns it) and ends with the code.
  void Finish(int p_nCode);

  KR_IA_Command* m_pcCommand;
  wxBoxSizer* m_pcSizer = nullptr;

  wxDECLARE_CLASS(KR_DLG_IACommandConfigure);
};
