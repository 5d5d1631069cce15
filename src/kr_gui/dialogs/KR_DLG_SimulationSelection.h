// What the two selection dialogs of a continuous-net animation share: one row of an empty red
// status line, an "Add Column" button and OK and Cancel. They hold no list yet: OK closes the
// dialog with wxID_OK and stores nothing; the animation is kept only when it is a continuous one.
#pragma once
#include <wx/dialog.h>

class KR_DS_Animation;
class KR_DS_ContinuousPedAnimation;
class wxBoxSizer;
class wxStaticText;

class KR_DLG_SimulationSelection : public wxDialog {
 public:
  enum { ID_ADD_COLUMN = 12261 };

  KR_DS_ContinuousPedAnimation* GetAnimation() const { return m_pcAnimation; }
  wxStaticText* GetStatusText() const { return m_pcStatusText; }

  virtual void OnDlgAddCol(wxCommandEvent& p_cEvent) = 0;
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

 protected:
  // The caller's style gets stay-on-top, a maximise box and a resizable border. With p_bFit
  // the dialog is fitted to its row, else it keeps the default size.
  KR_DLG_SimulationSelection(KR_DS_Animation* p_pcAnimation, wxWindow* p_pcParent,
                             const wxString& p_sTitle, long p_nStyle, bool p_bFit);

 private:
  // Ends the modal loop with the result; shown without one, keeps the result and hides.
  void Finish(int p_nResult);

  wxBoxSizer* m_pcMainSizer = nullptr;
  wxStaticText* m_pcStatusText = nullptr;
  KR_DS_ContinuousPedAnimation* m_pcAnimation = nullptr;

  wxDECLARE_EVENT_TABLE();
};
