// The settings of the master-net generator: the T-invariant file and the names of the colour
// set and the variable to declare. It accepts whatever is entered; the generator tests it.
#pragma once
#include <wx/dialog.h>

class wxFilePickerCtrl;
class wxTextCtrl;

class KR_DLG_ChooseMasterNet : public wxDialog {
 public:
  KR_DLG_ChooseMasterNet(wxWindow* p_pcParent, const wxString& p_sTitle);

  // Empty until OK; taken as typed.
  const wxString& GetFile() const { return m_sFile; }
  const wxString& GetColorSetName() const { return m_sColorSetName; }
  const wxString& GetVariableName() const { return m_sVariableName; }

  wxFilePickerCtrl* GetFilePicker() const { return m_pcFilePicker; }
  wxTextCtrl* GetColorSetField() const { return m_pcColorSet; }
  wxTextCtrl* GetVariableField() const { return m_pcVariable; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);

  wxFilePickerCtrl* m_pcFilePicker = nullptr;
  wxTextCtrl* m_pcColorSet = nullptr;
  wxTextCtrl* m_pcVariable = nullptr;
  wxString m_sFile;
  wxString m_sColorSetName;
  wxString m_sVariableName;

  wxDECLARE_CLASS(KR_DLG_ChooseMasterNet);
  wxDECLARE_EVENT_TABLE();
};
