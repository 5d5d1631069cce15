// Writes the coloured declarations of the current net into a plain text file: its basic and
// structured colour sets, variables, constants and functions, one declaration a line, with
// the export's declaration writer. The user names the file and presses OK; a file that cannot
// be written or a missing declaration table is shown by name, nothing is left behind and the
// dialog ends with Cancel.
#pragma once
#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>

class KR_DLG_CPNDeclaration : public wxDialog {
 public:
  KR_DLG_CPNDeclaration(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The declarations of the current document into the chosen file, written beside it and put
  // in place only when complete; false, with the reason, when nothing was written.
  bool WriteDeclaration(wxString* p_psReason = nullptr);
  wxFilePickerCtrl* GetFilePicker() const { return m_pcFilePickerCtrl; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxWindow* m_pcParentWnd = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  wxFilePickerCtrl* m_pcFilePickerCtrl = nullptr;

  wxDECLARE_CLASS(KR_DLG_CPNDeclaration);
  wxDECLARE_EVENT_TABLE();
};
