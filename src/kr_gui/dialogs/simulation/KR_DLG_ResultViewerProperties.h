// The modal dialog that edits a result viewer's settings: one notebook page per attribute
// category, each attribute building its own control. OK hands the values to the viewer; the
// caller stores them in the view.
#pragma once
#include <wx/dialog.h>

class wxNotebook;
class KR_DS_ResultViewer;

class KR_DLG_ResultViewerProperties : public wxDialog {
 public:
  KR_DLG_ResultViewerProperties(KR_DS_ResultViewer* p_pcViewer, wxWindow* p_pcParent);

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  wxNotebook* GetNotebook() const { return m_pcNotebook; }

 private:
  KR_DS_ResultViewer* m_pcViewer;
  wxNotebook* m_pcNotebook = nullptr;
};
