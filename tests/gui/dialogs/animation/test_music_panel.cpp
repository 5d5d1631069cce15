// The music token game's rows in the control window of an opened music net: the sound sets,
// the disabled lists editor, mute and volume reaching the engine, the play buttons pausing and
// resuming the sounds, and the panel on the screen.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../../ds/test_music_engine.h"
#include "TimerTick.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class MusicPanel : public DocumentTest {
 protected:
  void TearDown() override {
    if (m_pcGame) m_pcGame->StopTimer();
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  void Open(const std::string& p_sPath = "") {
    ASSERT_TRUE(Start({p_sPath.empty() ? CopyExample("three_notes.krm") : p_sPath}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 600, 440);
    Settle();
    m_pcDoc = Docs().at(0);
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    ASSERT_TRUE(m_pcDoc->GetGraph()->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_MusicPedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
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
    Control<wxCheckBox>(KR_ID_MUSIC_MUTE)->SetValue(p_bOn);
    wxCommandEvent l_cEvent(wxEVT_CHECKBOX, KR_ID_MUSIC_MUTE);
    l_cEvent.SetInt(p_bOn);
    Send(l_cEvent, Control<wxCheckBox>(KR_ID_MUSIC_MUTE));
  }
  // One step through the control window's step button, run to its end.
  void Step() {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, KR_ID_ANIM_STEP_FWD);
    Send(l_cEvent, m_pcWindow);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000 && m_pcGame->IsTimerRunning(); ++l_n) m_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(m_pcGame->IsTimerRunning());
  }
  void Slide(int p_nValue) {
    auto* l_pcSlider = Control<wxSlider>(KR_ID_MUSIC_VOLUME);
    l_pcSlider->SetValue(p_nValue);
    wxScrollEvent l_cEvent(wxEVT_SCROLL_THUMBTRACK, KR_ID_MUSIC_VOLUME, p_nValue);
    l_cEvent.SetEventObject(l_pcSlider);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_MusicPedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
  std::shared_ptr<EngineLog> m_pcLog = std::make_shared<EngineLog>();
};

TEST_F(MusicPanel, SoundSetsListedAndTheOverviewEditsThem) {
  Open();
  auto* l_pcSets = Control<wxChoice>(KR_ID_MUSIC_SOUND_SET);
  ASSERT_NE(nullptr, l_pcSets);
  ASSERT_EQ(1u, l_pcSets->GetCount());
  EXPECT_EQ(wxT("Main"), l_pcSets->GetString(0));
  EXPECT_EQ(0, l_pcSets->GetSelection());
  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(l_pcSets->IsEnabled());
  auto* l_pcOverview = Control<wxButton>(KR_ID_MUSIC_OVERVIEW);
  ASSERT_NE(nullptr, l_pcOverview);
  EXPECT_TRUE(l_pcOverview->IsEnabled());

  // A second set, as the editor would write it: the choice lists it after OK, not after Cancel.
  KR_DS_Node* l_pcFirst = m_pcDoc->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements()->front();
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(wxT("Sound")));
  ASSERT_NE(nullptr, l_pcTable);
  l_pcTable->SetCell(l_pcTable->AppendEmptyRow(), 0u, wxT("Loud"));
  for (int l_nAnswer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(l_nAnswer);
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAnswer(l_nAnswer);
    wxCommandEvent l_cPress(wxEVT_BUTTON, KR_ID_MUSIC_OVERVIEW);
    Send(l_cPress, l_pcOverview);
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Lists overview", l_vShown[0].title);
    EXPECT_EQ(l_nAnswer == wxID_OK ? 2u : 1u, l_pcSets->GetCount());
    EXPECT_EQ(0, l_pcSets->GetSelection());
  }
  EXPECT_EQ(wxT("Loud"), l_pcSets->GetString(1));
  // The set chosen is the net's own choice: the net is to be saved.
  m_pcDoc->Modify(false);
  l_pcSets->SetSelection(1);
  wxCommandEvent l_cChosen(wxEVT_CHOICE, KR_ID_MUSIC_SOUND_SET);
  Send(l_cChosen, l_pcSets);
  EXPECT_EQ(1u, l_pcTable->GetActiveList());
  EXPECT_TRUE(m_pcDoc->IsModified());
}

TEST_F(MusicPanel, MuteAndVolumeReachTheEngine) {
  Open();
  Slide(40);
  Mute(true);
  Slide(70);
  Mute(false);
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
  wxCommandEvent l_cPause(wxEVT_BUTTON, KR_ID_ANIM_PLAY_FWD);
  Send(l_cPause, m_pcWindow);
  EXPECT_FALSE(m_pcGame->GetRunning());
  EXPECT_EQ((std::vector<bool>{false, true}), m_pcLog->m_vPauses);
}

// The example's notes lie beside it: its sounds are found beside the net's file first, and
// where that has none in the sound folder, by default the working directory, as before.
TEST_F(MusicPanel, SoundsAreFoundBesideTheNetFileFirstThenInTheSoundFolder) {
  // The sound folder and the working directory as they were come back whatever happens.
  struct Restore {
    wxString m_sFolder = KR_GPR_Animation::Instance()->GetSoundPath(KR_DS_MUSICPN_CLASS);
    wxString m_sCwd = wxGetCwd();
    ~Restore() {
      KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, m_sFolder);
      wxSetWorkingDirectory(m_sCwd);
    }
  } l_cRestore;
  korvel_test::TempDir l_cWorking;
  std::filesystem::create_directories(l_cWorking.file("notes"));
  WriteSine(l_cWorking.file("notes/do.wav"));
  ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(l_cWorking.path())));
  // The folder a user never chose: the working directory.
  KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, wxGetCwd());
  const std::string l_sExamples = korvel_test::SourceDir() + "/examples";
  ASSERT_TRUE(std::filesystem::is_regular_file(l_sExamples + "/notes/do.wav"));
  struct Case {
    std::string m_sNet, m_sPlayed;
  };
  const Case l_aCases[] = {
      {l_sExamples + "/three_notes.krm", l_sExamples + "/notes/do.wav"},
      {CopyExample("three_notes.krm"), wxGetCwd().utf8_string() + "/notes/do.wav"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_sNet);
    m_pcLog = std::make_shared<EngineLog>();
    Open(l_rCase.m_sNet);
    Step();
    EXPECT_EQ(std::vector<std::string>{l_rCase.m_sPlayed}, m_pcLog->m_vPlayed);
    m_pcGame->StopTimer();
    m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    m_pcDoc->Modify(false);
    m_pcGame = nullptr;
    m_pcDoc = nullptr;
    Stop();
  }
}

// How many pixels of the rectangle are close to the colour.
int PixelsOfColour(const wxImage& p_cImage, const wxRect& p_cRect, const wxColour& p_cColour) {
  int l_nCount = 0;
  const wxRect l_cInside = p_cRect.Intersect(wxRect(0, 0, p_cImage.GetWidth(), p_cImage.GetHeight()));
  for (int l_nY = l_cInside.GetTop(); l_nY <= l_cInside.GetBottom(); ++l_nY)
    for (int l_nX = l_cInside.GetLeft(); l_nX <= l_cInside.GetRight(); ++l_nX)
      l_nCount += std::abs(p_cImage.GetRed(l_nX, l_nY) - p_cColour.Red()) < 24 &&
                  std::abs(p_cImage.GetGreen(l_nX, l_nY) - p_cColour.Green()) < 24 &&
                  std::abs(p_cImage.GetBlue(l_nX, l_nY) - p_cColour.Blue()) < 24;
  return l_nCount;
}

// The control window in front of the main frame, read back from the screen: the play buttons'
// images and the sound row show where the panel put them, which no drawing of the net has.
TEST_F(MusicPanel, ScreenshotOfThePanel) {
  Open();
  wxWindow* l_pcSlider = Control<wxSlider>(KR_ID_MUSIC_VOLUME);
  wxWindow* l_pcPlay = m_pcWindow->FindWindow(KR_ID_ANIM_PLAY_FWD);
  wxWindow* l_pcReset = m_pcWindow->FindWindow(KR_ID_ANIM_RESET);
  ASSERT_NE(nullptr, l_pcSlider);
  ASSERT_NE(nullptr, l_pcPlay);
  ASSERT_NE(nullptr, l_pcReset);
  // A control's place in the image of the window's client area.
  auto l_fPlace = [this](wxWindow* p_pcControl) {
    return wxRect(p_pcControl->GetScreenPosition() - m_pcWindow->ClientToScreen(wxPoint(0, 0)),
                  p_pcControl->GetSize());
  };
  const wxColour l_cGreen(0x1E, 0x8C, 0x1E), l_cRed(0xC8, 0x1E, 0x1E);
  wxImage l_cImage;
  // The X server may show the raised window a moment later: a few bounded attempts.
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    m_pcWindow->Raise();
    m_pcWindow->Refresh();
    m_pcWindow->Update();
    Settle();
    l_cImage = korvel_test::GrabClient(m_pcWindow);
    ASSERT_TRUE(l_cImage.IsOk());
    if (PixelsOfColour(l_cImage, l_fPlace(l_pcPlay), l_cGreen) >= 30 &&
        PixelsOfColour(l_cImage, l_fPlace(l_pcReset), l_cRed) >= 30)
      break;
  }
  EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file("music_panel.png")), wxBITMAP_TYPE_PNG));
  // A 20 x 20 button image has far more than 30 pixels of its colour.
  EXPECT_GE(PixelsOfColour(l_cImage, l_fPlace(l_pcPlay), l_cGreen), 30);
  EXPECT_GE(PixelsOfColour(l_cImage, l_fPlace(l_pcReset), l_cRed), 30);
  // The volume slider of the sound row is drawn where the panel put it.
  EXPECT_GT(ColoursIn(l_cImage, l_fPlace(l_pcSlider)), 2u);
}

}  // namespace
