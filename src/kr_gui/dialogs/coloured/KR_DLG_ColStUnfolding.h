// The modal dialog through which every unfolding of a coloured net starts: unfold now with a
// chosen engine and thread count (and optionally write the result to an unfolding file), or
// load an unfolding file instead. "Start" writes the choices into the unfolding holder and runs
// it; while it runs the button reads "Abort", "Pause" pauses and resumes, and the gauge and the
// run time follow the holder. The dialog ends with OK when the run succeeded, with Abort when it
// failed (after a message box that says why), and with Cancel when the user closed it or
// aborted the run.
#pragma once
#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFilePickerCtrl;
class wxGauge;
class wxRadioBox;
class wxRadioButton;
class wxStaticText;
class KR_DS_ColPN_Unfolding;
struct KR_CPN_Report;

class KR_DLG_ColStUnfolding : public wxDialog {
 public:
  KR_DLG_ColStUnfolding(KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent, const wxString& p_sTitle,
                        long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  ~KR_DLG_ColStUnfolding() override;

  // Shows the run time as the simulation dialogs do ("1.250 s", "1 m 1.500 s").
  void SetUnfoldingStopWatch(long p_nMilliseconds);

  // The controls, for the holder's refresh and the tests.
  wxRadioButton* GetUnfoldRadio() const { return m_pcUnfoldRadio; }
  wxRadioButton* GetLoadRadio() const { return m_pcLoadRadio; }
  wxFilePickerCtrl* GetLoadPicker() const { return m_pcLoadPicker; }
  wxCheckBox* GetWriteBox() const { return m_pcWriteBox; }
  wxFilePickerCtrl* GetWritePicker() const { return m_pcWritePicker; }
  wxRadioBox* GetEngineBox() const { return m_pcEngineBox; }
  wxChoice* GetThreadChoice() const { return m_pcThreadChoice; }
  wxButton* GetStartButton() const { return m_pcStartButton; }
  wxButton* GetPauseButton() const { return m_pcPauseButton; }
  wxGauge* GetGauge() const { return m_pcGauge; }
  wxStaticText* GetRunTime() const { return m_pcRunTime; }

  // The local ids of the radio buttons, the load picker and the Pause button.
  enum { ID_UNFOLD = 0, ID_LOAD = 1, ID_LOAD_PICKER = 2, ID_PAUSE = 6 };

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnPause(wxCommandEvent& p_cEvent);
  void OnUnfoldRadioButton(wxCommandEvent& p_cEvent);
  void OnUnLoadRadioButton(wxCommandEvent& p_cEvent);

  // Writes the choices into the holder; false (nothing started) without a positive thread count.
  bool TransferChoices();
  // Shows the holder's progress and run time and lets the toolkit handle the user's clicks.
  void ShowProgress();
  void EnableUnfoldChoices(bool p_bUnfold);
  void SetButton(wxButton* p_pcButton, const wxString& p_sLabel, bool p_bGreen);
  void End(int p_nCode);
  // The box of a failed run: the reasons the run reported and logged, unless it showed an error
  // box of its own.
  void ShowFailure(const std::vector<KR_CPN_Report>& p_vReports, const std::vector<wxString>& p_vLogged);

  KR_DS_ColPN_Unfolding* m_pcUnfolding;
  wxRadioButton* m_pcUnfoldRadio = nullptr;
  wxRadioButton* m_pcLoadRadio = nullptr;
  wxFilePickerCtrl* m_pcLoadPicker = nullptr;
  wxCheckBox* m_pcWriteBox = nullptr;
  wxFilePickerCtrl* m_pcWritePicker = nullptr;
  wxRadioBox* m_pcEngineBox = nullptr;
  wxChoice* m_pcThreadChoice = nullptr;
  wxButton* m_pcStartButton = nullptr;
  wxButton* m_pcPauseButton = nullptr;
  wxGauge* m_pcGauge = nullptr;
  wxStaticText* m_pcRunTime = nullptr;
  bool m_bRunning = false;      // Start() is on the stack
  bool m_bCloseAsked = false;   // "Close" was pressed during the run

  wxDECLARE_CLASS(KR_DLG_ColStUnfolding);
  wxDECLARE_EVENT_TABLE();
};
