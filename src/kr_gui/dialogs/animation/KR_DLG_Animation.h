// The floating "Animation" window through which the user drives the animation of the current
// net: play and step in both directions, reset and options, above whatever the animation adds
// below (AddToControl). It only starts, stops and resets the animation and reads its state;
// the core registry makes and destroys it and owns the animation.
#pragma once
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

#include "kr_core/KR_Error.h"

class KR_DS_Animation;
class KR_GUI_Mainframe;
class wxBitmapButton;
class wxBoxSizer;

enum {
  KR_ID_ANIM_PLAY_BWD = 12175,
  KR_ID_ANIM_STEP_BWD = 12176,
  KR_ID_ANIM_RESET = 12177,
  KR_ID_ANIM_STEP_FWD = 12178,
  KR_ID_ANIM_PLAY_FWD = 12179,
  KR_ID_ANIM_OPTIONS = 12045
};

class KR_DLG_Animation : public wxDialog, public KR_Error {
 public:
  // Builds the window and lets the animation add its rows; placed at the lower left corner of
  // the application's main frame.
  KR_DLG_Animation(KR_DS_Animation* p_pcAnimation, KR_GUI_Mainframe* p_pcMainframe);
  ~KR_DLG_Animation() override = default;

  // Pops every handler pushed onto the window (without deleting it); true.
  bool CleanUp();
  // Both play buttons show their play images again.
  void ResetPlayButtons();
  void EnableBackStepping(bool p_bEnable) { m_bBackStepping = p_bEnable; }
  bool GetBackStepping() const { return m_bBackStepping; }
  KR_GUI_Mainframe* getWindow() const { return m_pcMainframe; }
  KR_DS_Animation* GetAnimation() const { return m_pcAnimation; }
  // Whether the control may be used now (the enabling rules), for the window's ids.
  bool IsControlEnabled(int p_nId) const;
  // The image the play button of that direction shows: true for the pause image.
  bool ShowsPause(bool p_bForward) const { return p_bForward ? m_bFwdPause : m_bBwdPause; }


  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnMyClose(wxCloseEvent& p_cEvent);
  void OnAnimPlayBwd(wxCommandEvent& p_cEvent);
  void OnAnimStepBwd(wxCommandEvent& p_cEvent);
  void OnReset(wxCommandEvent& p_cEvent);
  void OnAnimStepFwd(wxCommandEvent& p_cEvent);
  void OnAnimPlayFwd(wxCommandEvent& p_cEvent);
  void OnOptions(wxCommandEvent& p_cEvent);
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);
  // A control disabled while the game steps takes the keyboard with it, and the window system
  // then gives the keys to no one: the window's own and the main window's keys it passes on
  // would reach nobody. Until a control can take it again the window itself has the keyboard;
  // then it goes back to the control that had it (or to the first that takes it).
  void OnIdle(wxIdleEvent& p_cEvent);
  // Lets the window's own area take the keyboard, or no longer.
  void HoldKeyboard(bool p_bHold);

 private:
  void Play(bool p_bForward);
  void StepOnce(bool p_bForward);
  void SetPlayImage(bool p_bForward, bool p_bPause);

  wxBoxSizer* m_pcSizer = nullptr;
  KR_DS_Animation* m_pcAnimation;
  KR_GUI_Mainframe* m_pcMainframe;
  wxBitmap m_cPlayBwd, m_cStepBwd, m_cReset, m_cStepFwd, m_cPlayFwd, m_cPause;
  wxBitmapButton* m_pcPlayBwd = nullptr;
  wxBitmapButton* m_pcStepBwd = nullptr;
  wxBitmapButton* m_pcReset = nullptr;
  wxBitmapButton* m_pcStepFwd = nullptr;
  wxBitmapButton* m_pcPlayFwd = nullptr;

  // The control of the window that last had the keyboard.
  wxWeakRef<wxWindow> m_pcKeyboard;
  // Whether the window itself was made to take the keyboard while no control could, and
  // whether its area took it before.
  bool m_bHoldsKeyboard = false;
  bool m_bCouldFocus = false;

  bool m_bBackStepping = false;
  bool m_bFwdPause = false;
  bool m_bBwdPause = false;

  wxDECLARE_EVENT_TABLE();
  wxDECLARE_CLASS(KR_DLG_Animation);
};
