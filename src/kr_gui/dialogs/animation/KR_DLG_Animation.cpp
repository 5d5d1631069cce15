#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/time.h>

#include <algorithm>
#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationImages.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

wxIMPLEMENT_CLASS(KR_DLG_Animation, wxDialog);

namespace {
// Puts the window's frame 10 pixels right of the main window's left edge and 11 above the bottom
// of its inside (below its status bar), on the screen. The window's size is that of its frame
// once the window manager has told it; the main window's inside is taken where the X server
// shows it, since the place the toolkit keeps for a window filling the screen can lie a title
// bar too low.
void PlaceAtCorner(wxTopLevelWindow* p_pcWindow) {
  if (!wxTheApp || !wxGetApp().GetMainframe()) return;
  KR_GUI_Mainframe* l_pcMain = wxGetApp().GetMainframe();
  const int l_nLeft = l_pcMain->GetRect().x;
  int l_nBottom = l_pcMain->ClientToScreen(wxPoint(0, l_pcMain->GetClientSize().y)).y;
  if (wxStatusBar* l_pcBar = l_pcMain->GetStatusBar())
    if (l_pcBar->IsShown()) l_nBottom = std::max(l_nBottom, l_pcBar->GetScreenRect().GetBottom() + 1);
  const wxSize l_cSize = p_pcWindow->GetSize();
  const int l_nScreen = wxDisplay::GetFromWindow(l_pcMain);
  const wxRect l_cArea = wxDisplay(unsigned(l_nScreen == wxNOT_FOUND ? 0 : l_nScreen)).GetClientArea();
  const int l_nX = std::max(l_cArea.x, std::min(l_nLeft + 10, l_cArea.GetRight() + 1 - l_cSize.x));
  const int l_nY = std::max(l_cArea.y, std::min(l_nBottom - l_cSize.y - 11, l_cArea.GetBottom() + 1 - l_cSize.y));
  if (wxPoint(l_nX, l_nY) != p_pcWindow->GetPosition()) p_pcWindow->Move(l_nX, l_nY);
}
}  // namespace

wxBEGIN_EVENT_TABLE(KR_DLG_Animation, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_Animation::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_Animation::OnDlgCancel)
  EVT_CLOSE(KR_DLG_Animation::OnMyClose)
  EVT_BUTTON(KR_ID_ANIM_PLAY_BWD, KR_DLG_Animation::OnAnimPlayBwd)
  EVT_BUTTON(KR_ID_ANIM_STEP_BWD, KR_DLG_Animation::OnAnimStepBwd)
  EVT_BUTTON(KR_ID_ANIM_RESET, KR_DLG_Animation::OnReset)
  EVT_BUTTON(KR_ID_ANIM_STEP_FWD, KR_DLG_Animation::OnAnimStepFwd)
  EVT_BUTTON(KR_ID_ANIM_PLAY_FWD, KR_DLG_Animation::OnAnimPlayFwd)
  EVT_BUTTON(KR_ID_ANIM_OPTIONS, KR_DLG_Animation::OnOptions)
  EVT_UPDATE_UI(KR_ID_ANIM_STEP_BWD, KR_DLG_Animation::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_STEP_FWD, KR_DLG_Animation::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_RESET, KR_DLG_Animation::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_PLAY_BWD, KR_DLG_Animation::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_PLAY_FWD, KR_DLG_Animation::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_OPTIONS, KR_DLG_Animation::OnUpdateUI)
  EVT_IDLE(KR_DLG_Animation::OnIdle)
wxEND_EVENT_TABLE()

KR_DLG_Animation::KR_DLG_Animation(KR_DS_Animation* p_pcAnimation,
                                   KR_GUI_Mainframe* p_pcMainframe)
    : wxDialog(p_pcMainframe, wxID_ANY, wxT("Animation"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      m_pcAnimation(p_pcAnimation),
      m_pcMainframe(p_pcMainframe),
      m_cPlayBwd(anim_play_bwd_xpm),
      m_cStepBwd(anim_step_bwd_xpm),
      m_cReset(anim_reset_xpm),
      m_cStepFwd(anim_step_fwd_xpm),
      m_cPlayFwd(anim_play_fwd_xpm),
      m_cPause(anim_pause_xpm) {
  ResetError();
  // The step counter changes with every step the game makes; its background is the theme's,
  // drawn without the drawing context that an erasing of the window would first make.
  SetBackgroundStyle(wxBG_STYLE_SYSTEM);
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  auto l_fButton = [this, l_pcRow](int p_nId, const wxBitmap& p_rcImage, const wxString& p_sTip) {
    auto* l_pcButton = new wxBitmapButton(this, p_nId, p_rcImage, wxDefaultPosition,
                                          wxDefaultSize, wxBU_AUTODRAW);
    l_pcButton->SetToolTip(p_sTip);
    l_pcRow->Add(l_pcButton, 0, wxALL, 3);
    return l_pcButton;
  };
  m_pcPlayBwd = l_fButton(KR_ID_ANIM_PLAY_BWD, m_cPlayBwd, wxT("Play backward / Pause"));

  m_pcStepBwd = l_fButton(KR_ID_ANIM_STEP_BWD, m_cStepBwd, wxT("Step backward"));
  m_pcReset = l_fButton(KR_ID_ANIM_RESET, m_cReset, wxT("Reset Marking"));
  m_pcStepFwd = l_fButton(KR_ID_ANIM_STEP_FWD, m_cStepFwd, wxT("Step forward"));
  m_pcPlayFwd = l_fButton(KR_ID_ANIM_PLAY_FWD, m_cPlayFwd, wxT("Play forward / Pause"));

  auto* l_pcOptions = new wxButton(this, KR_ID_ANIM_OPTIONS, wxT("Options"), wxDefaultPosition,
                                   wxSize(-1, m_pcPlayFwd->GetSize().GetHeight()));
  l_pcRow->Add(l_pcOptions, 1, wxALL, 3);
  m_pcSizer->Add(l_pcRow, 1, wxEXPAND | wxALL, 2);
  if (m_pcAnimation) m_pcAnimation->AddToControl(this, m_pcSizer);
  SetSizerAndFit(m_pcSizer);
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& p_cEvent) {
    m_pcKeyboard = p_cEvent.GetWindow();
    p_cEvent.Skip();
  });
  // The lower left corner of the application's frame, whatever the animation added.
  PlaceAtCorner(this);
  // A window manager frames the window only once it is shown, taller by its title bar than it
  // was placed: while the window is new on the screen, its new size is placed again. Shown again
  // later, it stays where the user left it.
  auto l_pnShownAt = std::make_shared<wxLongLong>(0);
  Bind(wxEVT_SHOW, [l_pnShownAt](wxShowEvent& p_cEvent) {
    p_cEvent.Skip();
    if (p_cEvent.IsShown() && *l_pnShownAt == 0) *l_pnShownAt = wxGetLocalTimeMillis();
  });
  Bind(wxEVT_SIZE, [this, l_pnShownAt](wxSizeEvent& p_cEvent) {
    p_cEvent.Skip();
    if (wxGetLocalTimeMillis() - *l_pnShownAt > 2000) return;
    CallAfter([this] { PlaceAtCorner(this); });
  });
}

bool KR_DLG_Animation::CleanUp() {
  while (GetEventHandler() != this) PopEventHandler(false);
  return true;
}

void KR_DLG_Animation::SetPlayImage(bool p_bForward, bool p_bPause) {
  (p_bForward ? m_bFwdPause : m_bBwdPause) = p_bPause;
  wxBitmapButton* l_pcButton = p_bForward ? m_pcPlayFwd : m_pcPlayBwd;
  l_pcButton->SetBitmapLabel(p_bPause ? m_cPause : (p_bForward ? m_cPlayFwd : m_cPlayBwd));
  l_pcButton->Refresh();
  l_pcButton->Update();
}

void KR_DLG_Animation::ResetPlayButtons() {
  SetPlayImage(false, false);
  SetPlayImage(true, false);
}

void KR_DLG_Animation::Play(bool p_bForward) {
  if (!m_pcAnimation) return;
  if (m_pcAnimation->GetRunning()) {
    m_pcAnimation->StopTimer();
    SetPlayImage(p_bForward, false);
    return;
  }
  m_pcAnimation->SetDirection(p_bForward ? 0 : 1);
  if (m_pcAnimation->StartTimer()) SetPlayImage(p_bForward, true);
}

void KR_DLG_Animation::StepOnce(bool p_bForward) {
  if (!m_pcAnimation) return;
  m_pcAnimation->SetDirection(p_bForward ? 0 : 1);
  m_pcAnimation->SetSingleStep(true);
  m_pcAnimation->StartTimer();
}

void KR_DLG_Animation::OnDlgOk(wxCommandEvent&) {}
void KR_DLG_Animation::OnDlgCancel(wxCommandEvent&) {}
void KR_DLG_Animation::OnAnimPlayBwd(wxCommandEvent&) { Play(false); }
void KR_DLG_Animation::OnAnimPlayFwd(wxCommandEvent&) { Play(true); }
void KR_DLG_Animation::OnAnimStepBwd(wxCommandEvent&) { StepOnce(false); }
void KR_DLG_Animation::OnAnimStepFwd(wxCommandEvent&) { StepOnce(true); }

void KR_DLG_Animation::OnReset(wxCommandEvent&) {
  if (m_pcAnimation) m_pcAnimation->OnReset();
}

void KR_DLG_Animation::OnOptions(wxCommandEvent&) {
  if (!m_pcAnimation) return;
  KR_DLG_AnimationProperties l_cDialog(m_pcAnimation, this, wxT("Animation Properties"),
                                       wxDEFAULT_DIALOG_STYLE);
  l_cDialog.ShowModal();
}

bool KR_DLG_Animation::IsControlEnabled(int p_nId) const {
  if (!m_pcAnimation) return false;
  const bool l_bRunning = m_pcAnimation->GetRunning();
  const bool l_bForward = m_pcAnimation->GetDirection() == 0;
  const bool l_bSingle = m_pcAnimation->GetSingleStep();
  switch (p_nId) {
    case KR_ID_ANIM_PLAY_BWD:
      return !(l_bRunning && l_bForward) && !l_bSingle && m_bBackStepping;
    case KR_ID_ANIM_STEP_BWD:
      return !l_bRunning && m_bBackStepping;
    case KR_ID_ANIM_PLAY_FWD:
      return !(l_bRunning && !l_bForward) && !l_bSingle;
    default:
      return !l_bRunning;
  }
}

void KR_DLG_Animation::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(IsControlEnabled(p_cEvent.GetId()));
}

void KR_DLG_Animation::HoldKeyboard(bool p_bHold) {
  if (p_bHold == m_bHoldsKeyboard) return;
  m_bHoldsKeyboard = p_bHold;
#ifdef __WXGTK__
  // Only the window's own area is made to take the keyboard, and given back as it was.
  if (!m_wxwindow) return;
  if (p_bHold) {
    m_bCouldFocus = gtk_widget_get_can_focus(m_wxwindow);
    gtk_widget_set_can_focus(m_wxwindow, TRUE);
  } else {
    gtk_widget_set_can_focus(m_wxwindow, m_bCouldFocus);
  }
#endif
}

void KR_DLG_Animation::OnIdle(wxIdleEvent& p_cEvent) {
  p_cEvent.Skip();
  // Focus in another window is the user's choice; only a window left without any is mended.
  wxWindow* l_pcFocus = FindFocus();
  if ((l_pcFocus && l_pcFocus != this) || !IsActive()) return;
  wxWindow* l_pcBack = m_pcKeyboard.get();
  if (!l_pcBack || !l_pcBack->IsEnabled() || !l_pcBack->IsShownOnScreen()) {
    l_pcBack = nullptr;
    for (wxWindow* l_pcChild : GetChildren())
      if (l_pcChild->IsEnabled() && l_pcChild->IsShownOnScreen() && l_pcChild->AcceptsFocus()) {
        l_pcBack = l_pcChild;
        break;
      }
  }
  if (l_pcBack) {
    HoldKeyboard(false);
    l_pcBack->SetFocus();
  } else if (l_pcFocus != this) {
    // While a step runs every control is disabled: the window itself keeps the keyboard, so
    // that the keys typed meanwhile (F5, Ctrl+W, ...) are not lost.
    HoldKeyboard(true);
    SetFocusIgnoringChildren();
  }
}

void KR_DLG_Animation::OnMyClose(wxCloseEvent&) {
  if (m_pcAnimation) m_pcAnimation->StopTimer();
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_MDI_Doc* l_pcMyDoc = l_pcCore->GetCurrentDoc();
  KR_CHECK_POINTER(l_pcMyDoc, return);
  KR_DS_Graph* l_pcMyGraph = l_pcMyDoc->GetGraph();
  KR_CHECK_POINTER(l_pcMyGraph, return);
  // The window is the game of the net in front: closing it ends that game, as End Anim-Mode
  // does; the paused games of other nets wait in their own windows.
  l_pcMyGraph->OnToggleAnim(false);
}
