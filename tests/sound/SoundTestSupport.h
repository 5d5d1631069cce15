// Helpers of the sound tests: generated sound files, a tap on the mixed output, a receiver
// that hands the end of a sound to the GUI thread, and bounded waits.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "irrklang/irrklang.h"

namespace sound_test {

constexpr int kRate = 44100;
constexpr int16_t kAmplitude = 8000;
// Below this a sample counts as silence (a 440 Hz sine at kAmplitude stays below it for well
// under one percent of its frames).
constexpr int kQuiet = 64;

// Interleaved 16-bit stereo WAV of a sine in both channels.
void WriteSineWav(const std::string& path, double seconds, double freq = 440.0, int16_t amplitude = kAmplitude);
// The same sine as Ogg Vorbis.
void WriteSineOgg(const std::string& path, double seconds, double freq = 440.0, int16_t amplitude = kAmplitude);
// A four-channel tracker module that plays one looped square-wave note for about a second.
void WriteModule(const std::string& path);
// The same in the extended module format.
void WriteExtendedModule(const std::string& path);

// Collects every mixed buffer while it lives.
class OutputTap {
 public:
  OutputTap();
  ~OutputTap();
  size_t Buffers();
  // The frames (of OutputChannels samples) of every buffer so far.
  size_t Frames();
  // The tap that lives now, or null.
  static OutputTap* Current();
  // The samples of the buffers from `first` on.
  std::vector<int16_t> SamplesFrom(size_t first = 0);
  // Whether any buffer from `first` on holds a sample above kQuiet.
  bool AudibleFrom(size_t first = 0) { return MaxFrom(first) > kQuiet; }
  int MaxFrom(size_t first = 0);

 private:
  static void Receive(void* user, const int16_t* samples, int count);
  std::mutex m_lock;
  std::vector<std::vector<int16_t>> m_buffers;
  size_t m_samples = 0;
};

// Frames (of OutputChannels samples) whose left sample is above kQuiet.
size_t AudibleFrames(const std::vector<int16_t>& samples);
// RMS of the left channel between the first and the last frame above kQuiet; 0 when none.
double AudibleRms(const std::vector<int16_t>& samples);

// A receiver as a window would have one: the engine calls it on its own thread, and it hands
// the news to the GUI thread through its own event handler.
class GuiStopReceiver : public wxEvtHandler, public irrklang::ISoundStopEventReceiver {
 public:
  struct Call {
    irrklang::E_STOP_EVENT_CAUSE cause;
    std::thread::id thread;
    void* userData;
    bool finished;  // the sound's IsFinished() inside the call
  };
  void OnSoundStopped(irrklang::Sound* sound, irrklang::E_STOP_EVENT_CAUSE cause, void* userData) override;
  std::vector<Call> Calls();
  // What reached the GUI thread, in order.
  const std::vector<irrklang::E_STOP_EVENT_CAUSE>& GuiCauses() const { return m_guiCauses; }
  bool AllOnGuiThread() const { return m_allOnGui; }

 private:
  std::mutex m_lock;
  std::vector<Call> m_calls;
  std::vector<irrklang::E_STOP_EVENT_CAUSE> m_guiCauses;
  bool m_allOnGui = true;
};

// Polls `done` while letting the GUI thread run its queued calls, with a failure after a generous
// bound.
bool WaitFor(const std::function<bool()>& done);
// Lets the GUI thread run its queued calls while the engine mixes `ms` of output: the engine's own
// time, which a loaded machine slows down along with the engine, so that what a test then finds in
// the output (or among the calls the engine made meanwhile) does not depend on the load. With no
// device open, nothing mixes and it waits `ms` of wall time.
void Pump(int ms);

struct Dropper {
  void operator()(irrklang::RefCounted* object) const {
    if (object) object->Drop();
  }
};
using EnginePtr = std::unique_ptr<irrklang::SoundEngine, Dropper>;
using SoundPtr = std::unique_ptr<irrklang::Sound, Dropper>;
inline EnginePtr MakeEngine() { return EnginePtr(irrklang::createIrrKlangDevice(0, 61, nullptr, "1.5.0")); }

// Every test starts on the silent driver with a short sine in a temporary folder, and ends
// with every engine gone and so the device closed.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  korvel_test::TempDir m_dir;
  std::string m_sine;  // 0.2 s
  std::string m_long;  // 1 s
};

}  // namespace sound_test
