// The sound engine of music nets: plays wav, ogg and tracker-module files, mixed, with pause,
// master volume and a notification when a sound stops.
#pragma once

#include <atomic>
#include <string>

namespace irrklang {

enum E_STOP_EVENT_CAUSE { ESEC_FINISHED, ESEC_STOPPED_BY_USER, ESEC_SOURCE_REMOVED };

// Recorded only: every sound is decoded whole when it is first played.
enum StreamMode { AutoDetect, Streamed, Decoded };

// Base of the engine's objects: born with one reference; the last Drop deletes the object.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  void Grab() { m_refs.fetch_add(1, std::memory_order_relaxed); }
  // Gives one reference back; true when it was the last one and the object is gone.
  bool Drop() {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
    delete this;
    return true;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  std::atomic<int> m_refs{1};
};

class Sound;

// Told once when a sound stops, whatever the cause. The call comes on the engine's own
// notifier thread, never on the caller's: a receiver that touches windows must hand the news
// to the GUI thread itself (CallAfter on its own event handler). The sound stays valid for the
// length of the call. A receiver must not wait for the GUI thread inside the call, since the
// GUI thread may be destroying the engine, which waits for a call in flight to return.
class ISoundStopEventReceiver {
 public:
  virtual ~ISoundStopEventReceiver() = default;
  virtual void OnSoundStopped(Sound* sound, E_STOP_EVENT_CAUSE cause, void* userData) = 0;
};

// One playing (or start-paused) sound. The engine keeps its own reference until the sound has
// stopped, so a caller may Drop its reference while the sound still plays.
class Sound : public RefCounted {
 public:
  // nullptr removes the receiver. A receiver set after the sound stopped is never called.
  virtual void SetSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData = nullptr) = 0;
  // A start-paused sound begins playing at its first un-pause.
  virtual void SetIsPaused(bool paused = true) = 0;
  virtual bool GetIsPaused() = 0;
  virtual void Stop() = 0;
  // True once the sound has ended for good; its receiver already sees it so.
  virtual bool IsFinished() = 0;
};

// An engine is a light handle: the audio device is opened at the first play of any engine and
// closed when the last engine is gone. Stop, pause, volume and source removal act on this
// engine's sounds only. Destroying the engine (its last Drop) silences the receivers of its
// sounds first, waits for a call in flight, then stops the sounds: nothing is called back after.
class SoundEngine : public RefCounted {
 public:
  // Plays a file (UTF-8 path). Returns a sound holding one reference for the caller when
  // `track` or `startPaused` is set; otherwise nullptr, and the sound plays on its own.
  // nullptr also when the file cannot be played; GetLastError() then says why (also logged).
  virtual Sound* Play2D(const char* path, bool looped = false, bool startPaused = false, bool track = false,
                        StreamMode mode = AutoDetect, bool enableEffects = false) = 0;
  virtual void StopAllSounds() = 0;
  // Pauses or resumes every sound of this engine; resuming also starts start-paused sounds.
  virtual void SetAllSoundsPaused(bool paused = true) = 0;
  // Stops every sound and forgets every decoded file.
  virtual void RemoveAllSoundSources() = 0;
  // Master volume of this engine, 0.0 (silent) to 1.0 (as decoded, the default); values outside
  // are clamped, a NaN is ignored. Applies at once to playing sounds and to later plays.
  virtual void SetSoundVolume(float volume) = 0;
  virtual float GetSoundVolume() = 0;
  // Why the last Play2D returned nullptr for a failure; empty after a success.
  virtual std::string GetLastError() = 0;
};

// Never fails for lack of an audio device: without one the engine plays into a silent device
// in real time (and logs a warning once), so timing and notifications still hold. The driver,
// options, device id and version are recorded only.
SoundEngine* createIrrKlangDevice(int driver = 0, int options = 61, const char* deviceId = nullptr,
                                  const char* sdkVersion = "1.5.0");

}  // namespace irrklang
