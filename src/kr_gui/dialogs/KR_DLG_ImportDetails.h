// The "Import Details" frame of the token game: the user picks a step-sequence file, and OK
// hands its path to the animation's ImportDetails. Modeless and without parent; it closes after
// OK or Cancel, and the animation closes it when it goes first.
#pragma once
#include <wx/frame.h>

class KR_DS_PedAnimation;
class wxFilePickerCtrl;

class Import : public wxFrame {
 public:
  Import(KR_DS_PedAnimation* p_pcAnimation, const wxString& p_sTitle);
  ~Import() override = default;

  void OnOK(wxCommandEvent& p_cEvent);
  void OnExit(wxCommandEvent& p_cEvent);

  wxFilePickerCtrl* GetFilePicker() const { return m_pcFile; }

 private:
  KR_DS_PedAnimation* m_pcAnimation;
  wxFilePickerCtrl* m_pcFile = nullptr;

  wxDECLARE_EVENT_TABLE();
};
