// The modal dialog that edits a caller's CSV export settings in place: the file name, the
// separator index and, for the direct export, the compress flag. The caller owns the three
// variables; they change only when OK succeeds.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxFilePickerCtrl;
class wxStaticBoxSizer;

enum KR_DS_StExportCSVEditDlgType {
  // The settings of the export a simulation writes while it runs.
  KR_DS_EXPORT_CSV_DIRECT_EXPORT = 0,
  // A one-off export written right after OK.
  KR_DS_EXPORT_CSV_EXPORT = 1
};

class KR_DLG_StDirectExportProperties : public wxDialog {
 public:
  // The pointers must outlive the dialog; p_pbCompress is neither read nor written for the
  // one-off export and may then be null.
  KR_DLG_StDirectExportProperties(KR_DS_StExportCSVEditDlgType p_nType, wxDialog* p_pcParent,
                                  wxString* p_psFileName, int* p_pnSpacer, bool* p_pbCompress,
                                  const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // Shows the caller's values.
  virtual void LoadData();
  // Writes the controls back; false (nothing written) when the user refuses to overwrite an
  // existing file.
  virtual bool SaveData();

  wxFilePickerCtrl* GetFilePicker() { return m_pcFilePicker; }
  wxChoice* GetSpacerChoice() { return m_pcSpacerChoice; }
  wxCheckBox* GetCompressCheckBox() { return m_pcCompressCheckBox; }

 protected:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  KR_DS_StExportCSVEditDlgType m_nEditType;
  wxChoice* m_pcSpacerChoice = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  wxStaticBoxSizer* m_pcPropertiesSizer = nullptr;
  wxFilePickerCtrl* m_pcFilePicker = nullptr;
  wxCheckBox* m_pcCompressCheckBox = nullptr;
  wxString* m_psFileName;
  int* m_pnSpacer;
  bool* m_pbCompress;
};
