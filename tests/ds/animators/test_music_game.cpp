// The music token game with a recording sound engine: which transitions fire, the sound each
// firing plays (once, at its first step, from the active row, inside the sound folder), the
// cells refused, and reset, pause and volume reaching the engine.
#include <gtest/gtest.h>
#include <irrklang/irrklang.h>
#include <irrklang/testing.h>
#include <wx/utils.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "../test_music_engine.h"
#include "TestPaths.h"
#include "WaitUntil.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_MusTransAnimator.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"

namespace {

// The fixture builds P -> T -> Q with one token in P and two sound rows on T, and points the sound
// folder of the net class at a temporary directory. A test starts a game, has its engine write
// into m_pcLog, fires T with StepOnce (0 forward, 1 backward) and compares the log. The folder is
// a preference shared by the whole process, so TearDown puts the old one back.
class MusicGame : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sOldFolder = KR_GPR_Animation::Instance()->GetSoundPath(KR_DS_MUSICPN_CLASS);
    // The bytes C3 A4 are an a with umlaut in UTF-8, so a path that loses its encoding on the way
    // through wxString no longer matches the log. The hex escape ends at the n, which is no hex
    // digit.
    m_sFolder = m_cDir.path() + "/kl\xC3\xA4nge";
    // The preferences learn the net classes from a configuration; an empty one leaves the
    // defaults.
    if (!KR_Core::Instance()->GetNetclass(KR_DS_MUSICPN_CLASS))
      KR_Core::Instance()->AddNetclass(new KR_DS_MusicPed);
    wxStringInputStream l_cEmpty(wxEmptyString);
    wxFileConfig l_cConfig(l_cEmpty);
    KR_GPR_Animation::Instance()->UpdateFromConfig(l_cConfig);
    // Set after the configuration is read, so that the defaults cannot replace it.
    KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, wxString::FromUTF8(m_sFolder));
    m_cNet.Arc(m_cNet.Place("P", 1), m_cNet.Transition("T"), "1");
    m_cNet.Arc(m_cNet.Node("T"), m_cNet.Place("Q", 0), "1");
    Sounds("T")->SetCell(0, wxT("Sound"), wxT("drums/a.wav"));
    // The appended row gets index 1, on which the next cell and SetActiveList(1) rely; row 0 stays
    // the active one until a test switches.
    Sounds("T")->SetCell(Sounds("T")->AppendEmptyRow(), 0u, wxT("Alt"));
    Sounds("T")->SetCell(1, wxT("Sound"), wxT("b.ogg"));
  }
  void TearDown() override {
    KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, m_sOldFolder);
  }
  KR_DS_ColListAttribute* Sounds(const std::string& p_sNode) {
    return dynamic_cast<KR_DS_ColListAttribute*>(m_cNet.Node(p_sNode)->GetAttribute(wxT("Sound")));
  }
  // A game with the recording engine.
  KR_DS_MusicPedAnimation* Start() {
    // The cast gives null for a refused start as well as for a game of another kind, so tests
    // assert on the result before using it.
    auto* l_pcGame = dynamic_cast<KR_DS_MusicPedAnimation*>(m_cNet.Start());
    if (l_pcGame) l_pcGame->SetSoundEngine(new RecordingEngine(m_pcLog));
    return l_pcGame;
  }

  korvel_test::TempDir m_cDir;
  std::string m_sFolder;
  wxString m_sOldFolder;
  // Members are destroyed in reverse order, so the net goes before the temporary directory.
  korvel_test::AnimNet m_cNet{new KR_DS_MusicPed};
  std::shared_ptr<EngineLog> m_pcLog = std::make_shared<EngineLog>();
};

TEST_F(MusicGame, OnlyTheMusicTransitionsFire) {
  KR_DS_MusicPedAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // Fatal on purpose: front() below needs a list that is not empty.
  ASSERT_EQ(1u, l_pcGame->GetTransitions().size());
  EXPECT_EQ(KR_DS_ANIMATOR_MUSIC_TRANSITION, l_pcGame->GetTransitions().front()->GetAnimatorType());
  EXPECT_EQ(2u, l_pcGame->GetPlaces().size());
  ASSERT_TRUE(m_cNet.StepOnce(0));
  EXPECT_EQ(0, m_cNet.Marking("P"));
  EXPECT_EQ(1, m_cNet.Marking("Q"));
}

TEST_F(MusicGame, EachFiringPlaysOnceFromTheActiveRowInsideTheFolder) {
  KR_DS_MusicPedAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // The firing lasts many timer ticks; the sound still plays once.
  ASSERT_GT(l_pcGame->GetDuration() / l_pcGame->GetRefresh(), 2u);
  ASSERT_TRUE(m_cNet.StepOnce(0));
  // The whole list is compared, so a second play at a later tick of the same firing would fail
  // here.
  ASSERT_EQ(std::vector<std::string>{m_sFolder + "/drums/a.wav"}, m_pcLog->m_vPlayed);
  EXPECT_FALSE(m_pcLog->m_vStartPaused.at(0));
  // Another row, and a backward firing, which plays as well.
  Sounds("T")->SetActiveList(1);
  // The first step left P at 0 and Q at 1; going backward takes the token from Q, returns it to P
  // and adds row 1's b.ogg to the log.
  ASSERT_TRUE(m_cNet.StepOnce(1));
  EXPECT_EQ(1, m_cNet.Marking("P"));
  EXPECT_EQ((std::vector<std::string>{m_sFolder + "/drums/a.wav", m_sFolder + "/b.ogg"}),
            m_pcLog->m_vPlayed);
}

TEST_F(MusicGame, SilentTransitionsStillFire) {
  struct Case {
    const char* m_sWhat;
    bool m_bFlag;
    const char* m_sCell;
  };
  // The first case has a playable cell, so the flag alone keeps it silent; the others have the
  // flag on, so the cell decides.
  for (const Case& l_rcCase : {Case{"flag off", false, "a.wav"}, Case{"empty cell", true, ""},
                               Case{"out of the folder", true, "../a.wav"},
                               Case{"absolute", true, "/etc/a.wav"}}) {
    SCOPED_TRACE(l_rcCase.m_sWhat);
    dynamic_cast<KR_DS_BoolAttribute*>(
        m_cNet.Node("T")->GetAttribute(wxT("Play Sound when Transition fires")))
        ->SetValueString(l_rcCase.m_bFlag ? wxT("1") : wxT("0"), false);
    Sounds("T")->SetCell(0, wxT("Sound"), wxString::FromUTF8(l_rcCase.m_sCell));
    // The log is renewed before Start, which hands the present m_pcLog to the new engine.
    m_pcLog = std::make_shared<EngineLog>();
    ASSERT_NE(nullptr, Start());
    ASSERT_TRUE(m_cNet.StepOnce(0));
    EXPECT_EQ(1, m_cNet.Marking("Q"));
    EXPECT_TRUE(m_pcLog->m_vPlayed.empty());
    // Firing backward returns the token to P; without it the next case could not fire forward.
    ASSERT_TRUE(m_cNet.StepOnce(1));
  }
}

TEST_F(MusicGame, WithoutAnEngineTheGameStillFires) {
  KR_DS_MusicPedAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // Taking the engine away drops the old one, and the calls below must then cope with having none.
  l_pcGame->SetSoundEngine(nullptr);
  EXPECT_TRUE(m_pcLog->m_bDropped);
  ASSERT_TRUE(m_cNet.StepOnce(0));
  EXPECT_EQ(1, m_cNet.Marking("Q"));
  EXPECT_TRUE(l_pcGame->OnReset());
  l_pcGame->FollowRunning();
  l_pcGame->ApplyVolume();
}

TEST_F(MusicGame, ResetPauseVolumeAndTheEndReachTheEngine) {
  KR_DS_MusicPedAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  ASSERT_TRUE(l_pcGame->OnReset());
  EXPECT_EQ(1, m_pcLog->m_nStops);
  // No step is in progress, so following the game's state pauses the engine.
  l_pcGame->FollowRunning();
  EXPECT_EQ(std::vector<bool>{true}, m_pcLog->m_vPauses);
  // Without controls: neither muted nor turned down.
  l_pcGame->ApplyVolume();
  EXPECT_EQ(std::vector<float>{1.0f}, m_pcLog->m_vVolumes);
  // A second start ends the first game: its engine is stopped once more, 1 from the reset plus 1,
  // and then dropped.
  m_cNet.Start();
  EXPECT_TRUE(m_pcLog->m_bDropped);
  EXPECT_EQ(2, m_pcLog->m_nStops);
  EXPECT_EQ(1, m_pcLog->m_nRemovals);
}

// Atomic because the tap writes it while the test polls it. The separate load and store in Listen
// suffice as long as one thread calls it.
std::atomic<int> g_nLoudest{0};
// Keeps the largest absolute sample. The samples widen to int first, so -32768 becomes 32768
// without overflow.
void Listen(void*, const int16_t* p_pnSamples, int p_nCount) {
  for (int l_n = 0; l_n < p_nCount; ++l_n)
    if (std::abs(p_pnSamples[l_n]) > g_nLoudest.load()) g_nLoudest = std::abs(p_pnSamples[l_n]);
}

// Through the real engine on the silent output driver: the fired transition's sound reaches
// the mixed output.
TEST_F(MusicGame, AFiringIsHeardThroughTheRealEngine) {
  // The driver name has to be in the environment before SDL opens its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::create_directories(m_sFolder + "/drums");
  WriteSine(m_sFolder + "/drums/a.wav");
  g_nLoudest = 0;
  irrklang::testing::SetOutputTap(&Listen, nullptr);
  // Calls the net's own Start, not the fixture's, so the real engine stays in place.
  ASSERT_NE(nullptr, m_cNet.Start());
  ASSERT_TRUE(m_cNet.StepOnce(0));
  // The mixer runs on its own time, so the test waits. A level of 64 is about 0.2 percent of the
  // 16-bit full scale.
  korvel_test::WaitUntil([] { return g_nLoudest.load() > 64; }, korvel_test::WAIT_BOUND, "the firing's sound in the output");
  irrklang::testing::SetOutputTap(nullptr, nullptr);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_GT(g_nLoudest.load(), 64);
}

}  // namespace
