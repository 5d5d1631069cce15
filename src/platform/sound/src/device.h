// The one audio device of the process, shared by all engines: opened at the first play, closed
// when the last engine is gone. Owns the mixer's channel table and the notifier thread that
// delivers the ends of sounds.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "irrklang/testing.h"

struct Mix_Chunk;

namespace irrklang {
namespace detail {

class SoundImpl;

// Locks, always taken in this order when nested: an engine's callback lock, an engine's state
// lock, then m_lock. The mixer's finished callback (audio thread, or inside a halt on the
// caller's thread) takes only m_queueLock, which is never held across a mixer call, so the
// other locks may be held while a mixer call waits for the audio thread.
class Device {
 public:
  static Device& Get();

  void AddEngine();
  // The last engine closes the device, unless it goes on the notifier thread (from inside a
  // receiver); the device then stays open until the next engine comes and goes.
  void RemoveEngine();
  bool EnsureOpen(std::string& error);

  // Plays `chunk` on a free channel owned by `sound`; `channel` and `id` name the play for the
  // calls below, which do nothing once that play has ended.
  bool Start(SoundImpl* sound, Mix_Chunk* chunk, bool looped, int volume, int& channel, uint64_t& id,
             std::string& error);
  void Halt(int channel, uint64_t id);
  void Pause(int channel, uint64_t id, bool paused);
  void SetVolume(int channel, uint64_t id, int volume);
  // Ends a sound that never reached a channel, on the notifier thread like every other end.
  void PostEnd(SoundImpl* sound);

  void SetTap(testing::OutputTap tap, void* user);
  bool IsOpen();
  std::string Driver();

 private:
  Device();
  struct Ended {
    int channel;
    uint64_t id;
    SoundImpl* direct;
  };
  static void OnChannelFinished(int channel);
  static void OnPostMix(void* user, uint8_t* stream, int length);
  bool OpenLocked(std::string& error);
  void Close();
  void RunNotifier();

  static constexpr int kMaxChannels = 256;

  std::mutex m_lifeLock;  // open and close, around m_lock
  std::mutex m_lock;
  int m_engines = 0;
  bool m_open = false;
  std::string m_driver;
  int m_allocated = 0;                 // channels the mixer has
  std::vector<SoundImpl*> m_owner;     // per channel, while it plays
  std::unique_ptr<std::atomic<uint64_t>[]> m_ids;  // per channel; read by the mixer's callback
  uint64_t m_nextId = 1;

  std::mutex m_queueLock;
  std::condition_variable m_queueCond;
  std::deque<Ended> m_queue;
  bool m_quit = false;
  std::thread m_notifier;
  std::atomic<std::thread::id> m_notifierId;

  std::mutex m_tapLock;
  testing::OutputTap m_tap = nullptr;
  void* m_tapUser = nullptr;
};

}  // namespace detail
}  // namespace irrklang
