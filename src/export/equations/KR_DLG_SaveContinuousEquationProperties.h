// The options dialog of the LaTeX equation export: the export puts its own controls in it,
// followed by a red message line and OK and Cancel. OK writes the bound options back and asks
// the export to take them; a refusal keeps the dialog open with the export's reason in the
// red line.
#pragma once
#include <wx/dialog.h>

class KR_ExportContPed2LaTeX;
class wxBoxSizer;
class wxStaticText;

class KR_DLG_SaveContinuousEquationProperties : public wxDialog {
 public:
  KR_DLG_SaveContinuousEquationProperties(KR_ExportContPed2LaTeX* p_pcExport, wxWindow* p_pcParent,
                                          const wxString& p_sTitle, long p_nStyle);

  wxStaticText* GetErrorLine() const { return m_pcStaticTextError; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxBoxSizer* m_pcSizer = nullptr;
  wxStaticText* m_pcStaticTextError = nullptr;
  KR_ExportContPed2LaTeX* m_pcExport;

  wxDECLARE_CLASS(KR_DLG_SaveContinuousEquationProperties);
  wxDECLARE_EVENT_TABLE();
};
