// What reaches the mixed output: decoding, volume, pause and stop, on the silent driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "SoundTestSupport.h"
#include "irrklang/testing.h"

using namespace sound_test;

namespace {

// A sine's RMS is its peak divided by the square root of two. The tests scale this figure by the
// volume, so an engine at 0.5 is expected to give half of it.
const double kSineRms = kAmplitude / std::sqrt(2.0);

// One file to play. The function writes it into the test's folder and returns the path to hand to
// the engine, so a refused case may also return a path that was never written.
struct DecodeCase {
  const char* name;
  std::function<std::string(const korvel_test::TempDir&)> make;
  bool plays;
  const char* reason;  // part of the error when it does not
};

// Each case gets its own log, tap and engine, so an error or a sound left by one case cannot
// satisfy the checks of the next.
TEST_F(SoundTest, DecodesEveryFormatOfMusicNetsAndRefusesTheRest) {
  const std::vector<DecodeCase> cases = {
      {"wav", [](const korvel_test::TempDir& d) { WriteSineWav(d.file("a.wav"), 0.1); return d.file("a.wav"); },
       true, ""},
      {"ogg", [](const korvel_test::TempDir& d) { WriteSineOgg(d.file("a.ogg"), 0.1); return d.file("a.ogg"); },
       true, ""},
      {"mod", [](const korvel_test::TempDir& d) { WriteModule(d.file("a.mod")); return d.file("a.mod"); }, true, ""},
      {"xm", [](const korvel_test::TempDir& d) { WriteExtendedModule(d.file("a.xm")); return d.file("a.xm"); }, true,
       ""},
      {"non-ASCII name",
       [](const korvel_test::TempDir& d) {
         // The string holds UTF-8 bytes, and u8path reads them as such whatever the locale. The
         // folder has to exist before a file can be written into it.
         std::filesystem::create_directory(std::filesystem::u8path(d.file("Klänge")));
         WriteSineWav(d.file("Klänge/Glöckchen ß.wav"), 0.1);
         return d.file("Klänge/Glöckchen ß.wav");
       },
       true, ""},
      {"missing file", [](const korvel_test::TempDir& d) { return d.file("none.wav"); }, false, "no such file"},
      {"folder", [](const korvel_test::TempDir& d) { return d.path(); }, false, "not a file"},
      {"folder and separator", [](const korvel_test::TempDir& d) { return d.path() + "/"; }, false, "not a file"},
      {"empty name", [](const korvel_test::TempDir&) { return std::string(); }, false, "no file is named"},
      {"text file",
       [](const korvel_test::TempDir& d) {
         // The name ends in .wav but the content is plain text, so the refusal has to come from
         // reading the file and not from its extension.
         korvel_test::WriteFile(d.file("notes.wav"), "these are not the sounds you are looking for\n");
         return d.file("notes.wav");
       },
       false, "cannot be read as sound"},
      {"wav cut short",
       [](const korvel_test::TempDir& d) {
         WriteSineWav(d.file("cut.wav"), 0.1);
         // A RIFF header takes 12 bytes and a plain format chunk 8 + 16, together 36. Cut at 30,
         // the file ends inside the description of its format, before any sample.
         std::filesystem::resize_file(d.file("cut.wav"), 30);
         return d.file("cut.wav");
       },
       false, "cannot be read as sound"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    korvel_test::LogCapture log;
    // Objects are destroyed in reverse order of declaration, so the sound goes first, then the
    // engine, while the tap and the log still exist.
    OutputTap tap;
    const std::string path = c.make(m_dir);
    EnginePtr engine = MakeEngine();
    // The flags ask for no loop, a paused start and no tracking. A paused start returns the sound
    // even untracked, since the caller needs it to unpause; without the pause the same call
    // returns null.
    SoundPtr sound(engine->Play2D(path.c_str(), false, true, false));
    if (c.plays) {
      ASSERT_TRUE(sound) << engine->GetLastError();
      EXPECT_TRUE(sound->GetIsPaused());
      EXPECT_FALSE(sound->IsFinished());
      EXPECT_EQ(engine->GetLastError(), "");
      sound->SetIsPaused(false);
      EXPECT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
    } else {
      EXPECT_FALSE(sound);
      const std::string error = engine->GetLastError();
      // The error must quote the path exactly as it was passed. For the empty name that means two
      // quotation marks with nothing between them.
      EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(log.Contains(error));
    }
  }
}

TEST_F(SoundTest, AFailingFileIsLoggedOnceButReportedEveryTime) {
  korvel_test::LogCapture log;
  EnginePtr engine = MakeEngine();
  const std::string path = m_dir.file("gone.ogg");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->Play2D(path.c_str()), nullptr);
  // Play2D with its default flags returns null for a sound that starts as well, so only the error
  // text shows that these calls failed.
  EXPECT_NE(engine->GetLastError().find("gone.ogg"), std::string::npos);
  size_t lines = 0;
  // The comparison adds 0 or 1 per line, which counts the log lines naming the file: three failed
  // plays, one line.
  for (const auto& line : log.Lines()) lines += line.text.find("gone.ogg") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  // A later success clears the error.
  EXPECT_EQ(engine->Play2D(m_sine.c_str()), nullptr);
  EXPECT_EQ(engine->GetLastError(), "");
  engine.reset();
}

TEST_F(SoundTest, TheOutputCarriesTheSoundAtTheEnginesVolume) {
  for (float volume : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(volume);
    OutputTap tap;
    EnginePtr engine = MakeEngine();
    engine->SetSoundVolume(volume);
    SoundPtr sound(engine->Play2D(m_sine.c_str(), false, false, true));
    ASSERT_TRUE(sound);
    ASSERT_TRUE(WaitFor([&] { return sound->IsFinished(); }));
    // The samples are taken only after the sound has finished, so they cover its whole length and
    // the frame count below can be compared with it.
    const std::vector<int16_t> out = tap.SamplesFrom();
    if (volume == 0.0f) {
      // Silence is checked by its peak: a tolerance of ten percent of nothing would be zero, and
      // no audible frames can be expected.
      EXPECT_EQ(tap.MaxFrom(), 0);
    } else {
      // The tolerance shrinks with the volume. At 0.5 the RMS may stray by ten percent of the
      // halved figure, so a sound left at full volume fails.
      EXPECT_NEAR(AudibleRms(out), kSineRms * volume, kSineRms * volume * 0.1);
      // The sound lasts 0.2 seconds, and between 0.15 and 0.25 seconds of audible frames are
      // accepted.
      EXPECT_NEAR(double(AudibleFrames(out)), 0.2 * kRate, 0.05 * kRate);
    }
  }
}

TEST_F(SoundTest, AnUntrackedSoundPlaysOnItsOwn) {
  OutputTap tap;
  EnginePtr engine = MakeEngine();
  // Null is the right answer here, as the sound is neither tracked nor paused. The empty error and
  // the output below show that it did start.
  EXPECT_EQ(engine->Play2D(m_sine.c_str(), false, false, false), nullptr);
  EXPECT_EQ(engine->GetLastError(), "");
  EXPECT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
}

TEST_F(SoundTest, MutingSilencesAPlayingSoundAtOnceAndOnlyItsOwnEngine) {
  OutputTap tap;
  EnginePtr muted = MakeEngine(), loud = MakeEngine();
  SoundPtr a(muted->Play2D(m_long.c_str(), false, false, true));
  ASSERT_TRUE(a);
  ASSERT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
  muted->SetSoundVolume(0.0f);
  EXPECT_EQ(muted->GetSoundVolume(), 0.0f);
  // The count of buffers so far marks a place in the output. Taken after the volume change, it
  // keeps what was mixed earlier out of the check for silence.
  const size_t afterMute = tap.Buffers();
  Pump(150);
  EXPECT_EQ(tap.MaxFrom(afterMute), 0);

  const size_t beforeLoud = tap.Buffers();
  SoundPtr b(loud->Play2D(m_sine.c_str(), false, false, true));
  ASSERT_TRUE(b);
  ASSERT_TRUE(WaitFor([&] { return b->IsFinished(); }));
  // The muted engine's sound is still running at volume zero. An RMS of one full sine therefore
  // shows both that it adds nothing and that the other engine kept its own volume.
  EXPECT_NEAR(AudibleRms(tap.SamplesFrom(beforeLoud)), kSineRms, kSineRms * 0.1);

  // Back to full volume: the muted sound is heard again.
  muted->SetSoundVolume(1.0f);
  // The waits above, 150 ms and a sound of 0.2 seconds, have to stay well within the one second of
  // m_long, or there might be nothing left to hear after unmuting.
  const size_t afterUnmute = tap.Buffers();
  EXPECT_TRUE(WaitFor([&] { return tap.AudibleFrom(afterUnmute); }));
  muted->StopAllSounds();
  EXPECT_TRUE(WaitFor([&] { return a->IsFinished(); }));
}

TEST_F(SoundTest, VolumeOutsideItsRangeIsClampedAndNaNIgnored) {
  EnginePtr engine = MakeEngine();
  EXPECT_EQ(engine->GetSoundVolume(), 1.0f);
  engine->SetSoundVolume(-3.0f);
  EXPECT_EQ(engine->GetSoundVolume(), 0.0f);
  engine->SetSoundVolume(7.0f);
  EXPECT_EQ(engine->GetSoundVolume(), 1.0f);
  // A quarter is neither a limit nor the default, so a NaN that was clamped or reset the volume
  // would show as 0 or 1.
  engine->SetSoundVolume(0.25f);
  engine->SetSoundVolume(std::nanf(""));
  EXPECT_EQ(engine->GetSoundVolume(), 0.25f);
}

TEST_F(SoundTest, AStartPausedSoundIsSilentUntilUnpaused) {
  OutputTap tap;
  EnginePtr engine = MakeEngine();
  SoundPtr sound(engine->Play2D(m_sine.c_str(), false, true, false));
  ASSERT_TRUE(sound);
  Pump(150);
  // Without this check the silence below would prove nothing, because a device that delivers no
  // buffers has a peak of zero too.
  EXPECT_GT(tap.Buffers(), 0u);
  EXPECT_EQ(tap.MaxFrom(), 0);
  EXPECT_TRUE(sound->GetIsPaused());
  sound->SetIsPaused(false);
  EXPECT_FALSE(sound->GetIsPaused());
  ASSERT_TRUE(WaitFor([&] { return sound->IsFinished(); }));
  // The full 0.2 seconds are heard after unpausing, so the time spent paused used up none of the
  // sound.
  EXPECT_NEAR(double(AudibleFrames(tap.SamplesFrom())), 0.2 * kRate, 0.05 * kRate);
}

TEST_F(SoundTest, PausingAllSoundsHoldsTheirPlaceAndResumingPlaysTheRest) {
  OutputTap tap;
  EnginePtr engine = MakeEngine();
  SoundPtr sound(engine->Play2D(m_long.c_str(), false, false, true));
  ASSERT_TRUE(sound);
  ASSERT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
  // About 100 ms are played before the pause. A resume that began again from the start would give
  // about 1.1 seconds of sound, outside the 0.05 allowed at the end.
  Pump(100);
  engine->SetAllSoundsPaused(true);
  EXPECT_TRUE(sound->GetIsPaused());
  const size_t afterPause = tap.Buffers();
  Pump(200);
  EXPECT_EQ(tap.MaxFrom(afterPause), 0);
  // A paused sound is silent but not over, so silence alone must not count as finished.
  EXPECT_FALSE(sound->IsFinished());
  engine->SetAllSoundsPaused(false);
  ASSERT_TRUE(WaitFor([&] { return sound->IsFinished(); }));
  // Nothing was lost or played twice around the pause.
  EXPECT_NEAR(double(AudibleFrames(tap.SamplesFrom())), 1.0 * kRate, 0.05 * kRate);
}

TEST_F(SoundTest, ConcurrentSoundsMixAndStopAllSilencesEveryOneOfThem) {
  const std::string fifth = m_dir.file("fifth.wav");
  // The pitch has to differ from that of m_long. Two sines of one pitch add according to their
  // phases, anywhere from nothing to double, and the RMS expected below would not hold.
  WriteSineWav(fifth, 1.0, 660.0);
  OutputTap tap;
  EnginePtr engine = MakeEngine(), other = MakeEngine();
  // At volume zero the other engine's sound runs without adding to the level measured below.
  other->SetSoundVolume(0.0f);
  SoundPtr a(engine->Play2D(m_long.c_str(), false, false, true));
  SoundPtr b(engine->Play2D(fifth.c_str(), true, false, true));  // looped
  // A looped sound does not end by itself, so c can finish only by being stopped. That makes the
  // check that it is unfinished after the first StopAllSounds meaningful.
  SoundPtr c(other->Play2D(m_long.c_str(), true, false, true));
  ASSERT_TRUE(a && b && c);
  ASSERT_TRUE(WaitFor([&] { return tap.AudibleFrom(); }));
  Pump(60);
  // The window opens once both sounds are in the mix and closes after 120 ms, before the second of
  // m_long is over. Both sines fill it, and their RMS is kSineRms times root two, which equals
  // kAmplitude.
  const size_t window = tap.Buffers();
  Pump(120);
  // Two sines of different pitch: their powers add, whatever their phases.
  EXPECT_NEAR(AudibleRms(tap.SamplesFrom(window)), kSineRms * std::sqrt(2.0), kSineRms * 0.15);
  engine->StopAllSounds();
  // The mark is set straight after the stop with no pumping between, so the very next buffers
  // already have to be silent.
  const size_t afterStop = tap.Buffers();
  ASSERT_TRUE(WaitFor([&] { return a->IsFinished() && b->IsFinished(); }));
  Pump(100);
  EXPECT_EQ(tap.MaxFrom(afterStop), 0);
  // The other engine's sound played on, and is heard once its engine is turned up.
  EXPECT_FALSE(c->IsFinished());
  other->SetSoundVolume(1.0f);
  const size_t turnedUp = tap.Buffers();
  EXPECT_TRUE(WaitFor([&] { return tap.AudibleFrom(turnedUp); }));
  other->StopAllSounds();
  EXPECT_TRUE(WaitFor([&] { return c->IsFinished(); }));
}

TEST_F(SoundTest, ManySoundsPlayAtOnceUpToALimitBeyondWhichPlayingFailsCleanly) {
  EnginePtr engine = MakeEngine();
  engine->SetSoundVolume(0.0f);
  int started = 0;
  // Null comes back for success and failure alike, so the error decides. The sounds loop and keep
  // their channels: 256 calls succeed and the 257th ends the loop before it is counted. The bound
  // of 1000 ends the loop if no limit is met.
  while (started < 1000 && engine->Play2D(m_long.c_str(), true, false, false) == nullptr &&
         engine->GetLastError().empty())
    ++started;
  EXPECT_EQ(started, 256);
  EXPECT_NE(engine->GetLastError().find("too many sounds"), std::string::npos) << engine->GetLastError();
  // A start-paused sound that finds no channel when unpaused ends, and says so.
  GuiStopReceiver receiver;
  // This play is accepted although all channels are taken, because a sound that starts paused
  // needs one only when it is unpaused.
  SoundPtr waiting(engine->Play2D(m_long.c_str(), false, true, false));
  ASSERT_TRUE(waiting);
  // The receiver is set while the sound is still paused, so the end cannot come before there is
  // something to report it to.
  waiting->SetSoundStopEventReceiver(&receiver);
  waiting->SetIsPaused(false);
  ASSERT_TRUE(WaitFor([&] { return receiver.GuiCauses().size() == 1; }));
  EXPECT_EQ(receiver.GuiCauses()[0], irrklang::ESEC_FINISHED);
  // Once they are stopped the channels serve again.
  engine->StopAllSounds();
  SoundPtr again;
  // Stopping need not free the channels at once, so the play is tried again until it returns a
  // sound. The test on again keeps a sound once gained from being replaced.
  EXPECT_TRUE(WaitFor([&] {
    if (!again) again.reset(engine->Play2D(m_sine.c_str(), false, false, true));
    return bool(again);
  }));
}

TEST_F(SoundTest, RemovingSourcesStopsTheSoundsAndTheFileIsReadAgainAfter) {
  OutputTap tap;
  EnginePtr engine = MakeEngine();
  SoundPtr first(engine->Play2D(m_long.c_str(), false, false, true));
  ASSERT_TRUE(first);
  engine->RemoveAllSoundSources();
  ASSERT_TRUE(WaitFor([&] { return first->IsFinished(); }));
  // The file changed on disk: the next play decodes it anew.
  WriteSineWav(m_long, 0.1, 440.0, kAmplitude / 2);
  const size_t before = tap.Buffers();
  SoundPtr second(engine->Play2D(m_long.c_str(), false, false, true));
  ASSERT_TRUE(second);
  ASSERT_TRUE(WaitFor([&] { return second->IsFinished(); }));
  // The new file has half the amplitude. Samples kept from the first play would give the full
  // kSineRms, far outside the ten percent.
  EXPECT_NEAR(AudibleRms(tap.SamplesFrom(before)), kSineRms / 2, kSineRms / 2 * 0.1);
}

TEST_F(SoundTest, TheDiskDriverReceivesTheSound) {
  const std::string raw = m_dir.file("out.raw");
  // SDL takes its driver and the disk driver's file from the environment when audio is opened, so
  // both are set before the engine exists.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    EnginePtr engine = MakeEngine();
    SoundPtr sound(engine->Play2D(m_sine.c_str(), false, false, true));
    ASSERT_TRUE(sound) << engine->GetLastError();
    EXPECT_EQ(irrklang::testing::CurrentDriver(), "disk");
    ASSERT_TRUE(WaitFor([&] { return sound->IsFinished(); }));
  }
  // The engine is gone, so the device and its file are closed.
  unsetenv("SDL_DISKAUDIOFILE");
  const std::string bytes = korvel_test::ReadFile(raw);
  // The file holds bare 16-bit samples without a header. The division drops an odd last byte, and
  // memcpy avoids reading a char buffer through an int16_t pointer.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  EXPECT_NEAR(AudibleRms(samples), kSineRms, kSineRms * 0.1);
  EXPECT_NEAR(double(AudibleFrames(samples)), 0.2 * kRate, 0.05 * kRate);
}

TEST_F(SoundTest, WithoutADeviceTheEnginePlaysIntoTheSilentDriver) {
  setenv("SDL_AUDIODRIVER", "korvel-no-such-driver", 1);
  korvel_test::LogCapture log;
  EnginePtr engine = MakeEngine();
  ASSERT_TRUE(engine);
  // Making the engine leaves no device open. By the time the play below has returned, the silent
  // driver is in use.
  EXPECT_FALSE(irrklang::testing::IsDeviceOpen());
  GuiStopReceiver receiver;
  SoundPtr sound(engine->Play2D(m_sine.c_str(), false, true, false));
  ASSERT_TRUE(sound) << engine->GetLastError();
  EXPECT_EQ(irrklang::testing::CurrentDriver(), "dummy");
  sound->SetSoundStopEventReceiver(&receiver);
  sound->SetIsPaused(false);
  // The sound ends in the ordinary way, which shows that the silent driver consumes samples and
  // does not merely accept them.
  ASSERT_TRUE(WaitFor([&] { return receiver.GuiCauses().size() == 1; }));
  EXPECT_EQ(receiver.GuiCauses()[0], irrklang::ESEC_FINISHED);
  EXPECT_TRUE(log.Contains("No audio device could be opened"));
  // The receiver was declared after the engine and would be destroyed before it. Releasing the
  // sound and the engine here ends both while it still exists.
  sound.reset();
  engine.reset();
}

}  // namespace
