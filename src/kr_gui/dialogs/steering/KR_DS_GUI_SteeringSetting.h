// The "Setting" dialog of the steering window: refresh of the run statistics and of the
// results, the time-out of every request, the automatic adjustment of the result refresh and
// the step of the value editors. The opener fills the public members, calls Update() and reads
// them back after OK.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxSlider;
class wxTextCtrl;

class KR_DS_GUI_SteeringSetting : public wxDialog {
 public:
  explicit KR_DS_GUI_SteeringSetting(wxWindow* p_pcParent);

  // Shows the members in the controls.
  void UpdateControls();
  // Takes the controls into the members and ends the dialog with OK. A step text that is no
  // number keeps the step it had.
  void OnOK(wxCommandEvent& p_cEvent);

  bool m_bRuntimePeriodic = true;
  double m_dRuntimeSeconds = 1;
  bool m_bResultPeriodic = true;
  double m_dResultSeconds = 1;
  int m_nTimeoutSeconds = 30;
  bool m_bAutoAdjust = true;
  double m_dSpinIncrement = 0.1;

  wxCheckBox* m_pcRuntimeCheck;
  wxSlider* m_pcRuntimeSlider;
  wxCheckBox* m_pcResultCheck;
  wxSlider* m_pcResultSlider;
  wxSlider* m_pcTimeoutSlider;
  wxCheckBox* m_pcAutoAdjustCheck;
  wxTextCtrl* m_pcSpinText;
};
