// The "Export Details" frame of the token game: the user picks a file, a step range and whether
// markings or step sequences are recorded, and OK hands these to the animation's
// ExportDetails. Modeless and without parent; several may be open at once. It holds the
// animation weakly, so a frame left open after the game has ended does nothing on OK.
#pragma once
#include <wx/frame.h>
#include <wx/weakref.h>

#include "kr_ds/animators/KR_DS_PedAnimation.h"

class wxFilePickerCtrl;
class wxRadioBox;
class wxTextCtrl;

class Export : public wxFrame {
 public:
  Export(const wxString& p_sTitle, KR_DS_PedAnimation* p_pcAnimation);
  ~Export() override = default;

  // Hands the choices to the animation (which tells the user of its own problems), then closes.
  void OnOK(wxCommandEvent& p_cEvent);
  void OnExit(wxCommandEvent& p_cEvent);
  // Every change of the option resets the step fields; with step sequences Start and Every
  // are fixed at 1.
  void OnRadioChoice(wxCommandEvent& p_cEvent);

  // The choices as the animation reads them.
  KR_DS_ExportRequest GetRequest() const;

  wxFilePickerCtrl* GetFilePicker() const { return m_pcFile; }
  wxTextCtrl* GetStart() const { return m_pcStart; }
  wxTextCtrl* GetEvery() const { return m_pcEvery; }
  wxTextCtrl* GetStop() const { return m_pcStop; }
  wxRadioBox* GetOptions() const { return m_pcOptions; }

 private:
  wxWeakRef<KR_DS_PedAnimation> m_pcAnimation;
  wxFilePickerCtrl* m_pcFile = nullptr;
  wxTextCtrl* m_pcStart = nullptr;
  wxTextCtrl* m_pcEvery = nullptr;
  wxTextCtrl* m_pcStop = nullptr;
  wxRadioBox* m_pcOptions = nullptr;

  wxDECLARE_EVENT_TABLE();
};
