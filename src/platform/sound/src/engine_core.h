// What an engine and its sounds share: the engine's state outlives the engine handle for as
// long as one of its sounds is still referenced.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "irrklang/irrklang.h"

struct Mix_Chunk;

namespace irrklang {
namespace detail {

class SoundImpl;

struct EngineCore {
  // Held while a receiver is called and while receivers are changed; taking it therefore waits
  // for a call in flight. Recursive, so that a receiver may change receivers.
  std::recursive_mutex callbackLock;
  bool callbacksOn = true;  // under callbackLock

  std::mutex lock;  // everything below
  bool alive = true;
  float volume = 1.0f;
  std::vector<SoundImpl*> active;  // sounds not yet ended; each holds one reference
  std::map<std::string, std::shared_ptr<Mix_Chunk>> sources;
  std::set<std::string> reported;  // paths whose failure was logged already
  std::string lastError;

  int MixVolume() const { return static_cast<int>(std::lround(volume * 128.0f)); }
};

class SoundImpl : public Sound {
 public:
  SoundImpl(std::shared_ptr<EngineCore> core, std::shared_ptr<Mix_Chunk> chunk, bool looped);

  void SetSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData) override;
  void SetIsPaused(bool paused) override;
  bool GetIsPaused() override;
  void Stop() override;
  bool IsFinished() override;

  // The following with core->lock held.
  bool StartLocked(std::string& error);
  void StopLocked(E_STOP_EVENT_CAUSE cause);
  void PauseLocked(bool paused);
  void ApplyVolumeLocked();

  // On the notifier thread, no lock held: the play is over. Calls the receiver, then gives back
  // the engine's reference.
  void Ended();

 private:
  enum class State { Pending, Playing, Ending, Done };

  const std::shared_ptr<EngineCore> m_core;
  std::shared_ptr<Mix_Chunk> m_chunk;
  const bool m_looped;
  State m_state = State::Pending;
  bool m_paused = true;
  int m_channel = -1;
  uint64_t m_id = 0;
  E_STOP_EVENT_CAUSE m_cause = ESEC_FINISHED;
  ISoundStopEventReceiver* m_receiver = nullptr;  // under callbackLock
  void* m_userData = nullptr;
};

}  // namespace detail
}  // namespace irrklang
