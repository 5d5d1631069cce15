// The music token game's rows in the control window of an opened music net: the sound sets,
// the disabled lists editor, mute and volume reaching the engine, the play buttons pausing and
// resuming the sounds, and the panel on the screen.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <set>
#include <string>

#include "../ds/test_music_engine.h"
#include "DocumentFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_MusicPedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/KR_DLG_Animation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Each test calls Open first, which fills the document, game and window pointers that the helpers
// then use without checking them.
class MusicPanel : public DocumentTest {
 protected:
  void TearDown() override {
    // A game still running is stopped before its mode is switched off and the document is taken
    // from the core. The pointers stay null when Open ends early, hence the checks.
    if (m_pcGame) m_pcGame->StopTimer();
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  void Open() {
    ASSERT_TRUE(Start({CopyExample("three_notes.krm")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 600, 440);
    Settle();
    m_pcDoc = Docs().at(0);
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    ASSERT_TRUE(m_pcDoc->GetGraph()->OnToggleAnim(true));
    // Read after the game is switched on; the cast gives null for no game or one of another kind,
    // which the assertion below catches.
    m_pcGame = dynamic_cast<KR_DS_MusicPedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    // The engine is replaced before a test touches a control, so that what the controls ask of it
    // lands in m_pcLog, which the tests read afterwards.
    m_pcGame->SetSoundEngine(new RecordingEngine(m_pcLog));
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
    Settle();
  }
  template <class T>
  T* Control(int p_nId) {
    return dynamic_cast<T*>(m_pcWindow->FindWindow(p_nId));
  }
  void Send(wxCommandEvent& p_rcEvent, wxWindow* p_pcControl) {
    p_rcEvent.SetEventObject(p_pcControl);
    m_pcWindow->GetEventHandler()->ProcessEvent(p_rcEvent);
  }
  void Mute(bool p_bOn) {
    // SetValue changes the box without sending an event, so the one a click would cause is built
    // by hand, with the new state as its integer.
    Control<wxCheckBox>(KR_ID_MUSIC_MUTE)->SetValue(p_bOn);
    wxCommandEvent l_cEvent(wxEVT_CHECKBOX, KR_ID_MUSIC_MUTE);
    l_cEvent.SetInt(p_bOn);
    Send(l_cEvent, Control<wxCheckBox>(KR_ID_MUSIC_MUTE));
  }
  void Slide(int p_nValue) {
    auto* l_pcSlider = Control<wxSlider>(KR_ID_MUSIC_VOLUME);
    l_pcSlider->SetValue(p_nValue);
    // Setting the slider sends nothing either; this is the event of a thumb being dragged, and it
    // carries the new position.
    wxScrollEvent l_cEvent(wxEVT_SCROLL_THUMBTRACK, KR_ID_MUSIC_VOLUME, p_nValue);
    l_cEvent.SetEventObject(l_pcSlider);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_MusicPedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
  std::shared_ptr<EngineLog> m_pcLog = std::make_shared<EngineLog>();
};

TEST_F(MusicPanel, SoundSetsListedAndTheEditorStaysDisabled) {
  Open();
  auto* l_pcSets = Control<wxChoice>(KR_ID_MUSIC_SOUND_SET);
  ASSERT_NE(nullptr, l_pcSets);
  ASSERT_EQ(1u, l_pcSets->GetCount());
  EXPECT_EQ(wxT("Main"), l_pcSets->GetString(0));
  EXPECT_EQ(0, l_pcSets->GetSelection());
  // Update events normally wait for idle time; this sends them now, and the recurse flag carries
  // them down to the child controls.
  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(l_pcSets->IsEnabled());
  EXPECT_FALSE(m_pcWindow->FindWindow(KR_ID_MUSIC_OVERVIEW)->IsEnabled());
}

TEST_F(MusicPanel, MuteAndVolumeReachTheEngine) {
  Open();
  Slide(40);
  Mute(true);
  Slide(70);
  Mute(false);
  // Slider 40 gives 0.4 and muting gives 0. Moving to 70 while muted must add no entry, yet the
  // position counts on unmuting, which sends 0.7.
  EXPECT_EQ((std::vector<float>{0.4f, 0.0f, 0.7f}), m_pcLog->m_vVolumes);
}

TEST_F(MusicPanel, PlayButtonsPauseAndResumeTheSoundsWhileTheSetChoiceFollowsTheGame) {
  Open();
  wxCommandEvent l_cPlay(wxEVT_BUTTON, KR_ID_ANIM_PLAY_FWD);
  Send(l_cPlay, m_pcWindow);
  ASSERT_TRUE(m_pcGame->GetRunning());
  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(Control<wxChoice>(KR_ID_MUSIC_SOUND_SET)->IsEnabled());
  EXPECT_TRUE(Control<wxCheckBox>(KR_ID_MUSIC_MUTE)->IsEnabled());
  EXPECT_TRUE(Control<wxSlider>(KR_ID_MUSIC_VOLUME)->IsEnabled());
  // The same button id again: the first press starts the game and resumes the sounds (false), the
  // second stops it and pauses them (true).
  wxCommandEvent l_cPause(wxEVT_BUTTON, KR_ID_ANIM_PLAY_FWD);
  Send(l_cPause, m_pcWindow);
  EXPECT_FALSE(m_pcGame->GetRunning());
  EXPECT_EQ((std::vector<bool>{false, true}), m_pcLog->m_vPauses);
}

TEST_F(MusicPanel, ScreenshotOfThePanel) {
  Open();
  wxWindow* l_pcSlider = Control<wxSlider>(KR_ID_MUSIC_VOLUME);
  ASSERT_NE(nullptr, l_pcSlider);
  const wxImage l_cImage = CaptureOnScreen(m_pcWindow, m_cDir.file("music_panel.png"));
  ASSERT_TRUE(l_cImage.IsOk());
  // The sound row is drawn: the slider's area on the screen holds more than one colour.
  const wxRect l_cRect = l_pcSlider->GetRect();
  std::set<unsigned long> l_sColours;
  // GetBottom and GetRight are the last row and column inside the rectangle, so the loops stop
  // just before them: y 10 with height 20 reads rows 10 to 28.
  for (int l_nY = l_cRect.y; l_nY < l_cRect.GetBottom() && l_nY < l_cImage.GetHeight(); ++l_nY)
    for (int l_nX = l_cRect.x; l_nX < l_cRect.GetRight() && l_nX < l_cImage.GetWidth(); ++l_nX)
      l_sColours.insert((static_cast<unsigned long>(l_cImage.GetRed(l_nX, l_nY)) << 16) |
                        (l_cImage.GetGreen(l_nX, l_nY) << 8) | l_cImage.GetBlue(l_nX, l_nY));
  EXPECT_GT(l_sColours.size(), 1u);
}

}  // namespace
