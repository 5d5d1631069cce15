// The end of a sound reaches its receiver once, off the caller's thread, and from there the
// GUI thread; an engine that is gone calls nobody.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "irrklang/testing.h"

using namespace sound_test;
using irrklang::E_STOP_EVENT_CAUSE;

namespace {

TEST_F(SoundTest, ASoundThatEndsIsReportedOnceAndHandedToTheGuiThread) {
  GuiStopReceiver receiver;
  EnginePtr engine = MakeEngine();
  // Started paused so that the receiver is in place before the sound can end; set on a playing
  // sound, it might come too late.
  SoundPtr sound(engine->Play2D(m_sine.c_str(), false, true, false));
  ASSERT_TRUE(sound);
  int tag = 0;
  sound->SetSoundStopEventReceiver(&receiver, &tag);
  sound->SetIsPaused(false);
  // The widget gives its reference back as soon as the sound plays.
  sound.reset();
  ASSERT_TRUE(WaitFor([&] { return receiver.GuiCauses().size() == 1; }));
  // The first report has already arrived. Mixing on for as long as the whole sound lasts gives a
  // second one time to show up.
  Pump(200);
  const auto calls = receiver.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].cause, irrklang::ESEC_FINISHED);
  EXPECT_NE(calls[0].thread, std::this_thread::get_id());
  EXPECT_EQ(calls[0].userData, &tag);
  EXPECT_TRUE(calls[0].finished);
  ASSERT_EQ(receiver.GuiCauses().size(), 1u);
  EXPECT_EQ(receiver.GuiCauses()[0], irrklang::ESEC_FINISHED);
  EXPECT_TRUE(receiver.AllOnGuiThread());
}

// The cause follows from the call that ended the sound, not from its state: playing, paused later
// or never started. Each case gets its own engine and receiver, so no report can spill into the
// next.
TEST_F(SoundTest, EveryWayOfStoppingReportsItsCause) {
  struct StopCase {
    const char* name;
    bool startPaused;
    std::function<void(irrklang::SoundEngine&, irrklang::Sound&)> stop;
    E_STOP_EVENT_CAUSE cause;
  };
  const std::vector<StopCase> cases = {
      {"stop the sound", false, [](irrklang::SoundEngine&, irrklang::Sound& s) { s.Stop(); },
       irrklang::ESEC_STOPPED_BY_USER},
      {"stop all", false, [](irrklang::SoundEngine& e, irrklang::Sound&) { e.StopAllSounds(); },
       irrklang::ESEC_STOPPED_BY_USER},
      {"stop all while paused", false,
       [](irrklang::SoundEngine& e, irrklang::Sound& s) {
         s.SetIsPaused(true);
         e.StopAllSounds();
       },
       irrklang::ESEC_STOPPED_BY_USER},
      {"stop all before it ever played", true, [](irrklang::SoundEngine& e, irrklang::Sound&) { e.StopAllSounds(); },
       irrklang::ESEC_STOPPED_BY_USER},
      {"remove the sources", false, [](irrklang::SoundEngine& e, irrklang::Sound&) { e.RemoveAllSoundSources(); },
       irrklang::ESEC_SOURCE_REMOVED},
      {"remove the sources of a paused sound", true,
       [](irrklang::SoundEngine& e, irrklang::Sound&) { e.RemoveAllSoundSources(); }, irrklang::ESEC_SOURCE_REMOVED},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    GuiStopReceiver receiver;
    EnginePtr engine = MakeEngine();
    // The one-second file leaves time to stop the sound before it ends by itself, which would
    // report another cause.
    SoundPtr sound(engine->Play2D(m_long.c_str(), false, c.startPaused, true));
    ASSERT_TRUE(sound);
    sound->SetSoundStopEventReceiver(&receiver);
    c.stop(*engine, *sound);
    ASSERT_TRUE(WaitFor([&] { return receiver.GuiCauses().size() == 1; }));
    EXPECT_EQ(receiver.GuiCauses()[0], c.cause);
    EXPECT_TRUE(sound->IsFinished());
    // Holds for the paused cases too: stopping a sound also ends its pause.
    EXPECT_FALSE(sound->GetIsPaused());
    // Stopping again reports nothing more.
    sound->Stop();
    engine->StopAllSounds();
    Pump(50);
    EXPECT_EQ(receiver.Calls().size(), 1u);
  }
}

TEST_F(SoundTest, StopAllReportsEachConcurrentSound) {
  GuiStopReceiver receiver;
  EnginePtr engine = MakeEngine();
  for (int i = 0; i < 2; ++i) {
    // Both sounds play the same file at once. The pointer gives up its reference at the end of
    // each round, so from then on the engine alone keeps the sound going.
    SoundPtr sound(engine->Play2D(m_long.c_str(), false, true, false));
    ASSERT_TRUE(sound);
    sound->SetSoundStopEventReceiver(&receiver);
    sound->SetIsPaused(false);
  }
  Pump(50);
  engine->StopAllSounds();
  ASSERT_TRUE(WaitFor([&] { return receiver.GuiCauses().size() == 2; }));
  Pump(100);
  EXPECT_EQ(receiver.Calls().size(), 2u);
  for (E_STOP_EVENT_CAUSE cause : receiver.GuiCauses()) EXPECT_EQ(cause, irrklang::ESEC_STOPPED_BY_USER);
}

TEST_F(SoundTest, AnEngineDestroyedBeforeItsSoundsEndCallsNobody) {
  OutputTap tap;
  auto receiver = std::make_unique<GuiStopReceiver>();
  EnginePtr engine = MakeEngine();
  SoundPtr kept(engine->Play2D(m_long.c_str(), false, false, true));
  ASSERT_TRUE(kept);
  kept->SetSoundStopEventReceiver(receiver.get());
  SoundPtr pending(engine->Play2D(m_long.c_str(), false, true, false));
  ASSERT_TRUE(pending);
  pending->SetSoundStopEventReceiver(receiver.get());
  // Waits until output is heard, so that the engine is destroyed in the middle of a playing sound,
  // with the second one still paused.
  ASSERT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
  engine.reset();
  EXPECT_FALSE(irrklang::testing::IsDeviceOpen());
  // The receiver may go right away, as a dialog's widget does.
  const auto calls = receiver->Calls().size();
  receiver.reset();
  EXPECT_EQ(calls, 0u);
  // No device is open any more, so this waits 300 ms of wall time. A late call would reach a
  // receiver that is already destroyed.
  Pump(300);
  // The sounds the test still holds are over and harmless.
  EXPECT_TRUE(kept->IsFinished());
  EXPECT_TRUE(pending->IsFinished());
  // A sound held longer than its engine must still accept calls, so both are tried on it.
  kept->SetIsPaused(false);
  kept->Stop();
}

TEST_F(SoundTest, AReceiverMayDropTheLastEngineFromInsideItsCall) {
  // Not what the program does (it drops engines on the GUI thread), but it must not hang.
  struct Dropping : irrklang::ISoundStopEventReceiver {
    irrklang::SoundEngine* engine = nullptr;
    // Written on the thread that reports the stop and read by the waiting test, so it must be
    // atomic. It is set after Drop returns: if Drop hung, the wait would run into its bound and
    // fail.
    std::atomic<bool> done{false};
    void OnSoundStopped(irrklang::Sound*, E_STOP_EVENT_CAUSE, void*) override {
      engine->Drop();
      done = true;
    }
  } receiver;
  // Held as a plain pointer because the receiver gives this reference back itself; an EnginePtr
  // would drop it a second time.
  receiver.engine = irrklang::createIrrKlangDevice();
  SoundPtr sound(receiver.engine->Play2D(m_sine.c_str(), false, true, false));
  ASSERT_TRUE(sound);
  sound->SetSoundStopEventReceiver(&receiver);
  sound->SetIsPaused(false);
  ASSERT_TRUE(WaitFor([&] { return receiver.done.load(); }));
  EXPECT_TRUE(sound->IsFinished());
  // The device stayed open for the notifier's sake; the next engine to go closes it.
  MakeEngine().reset();
}

}  // namespace
