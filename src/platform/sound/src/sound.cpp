#include <algorithm>

#include "device.h"
#include "engine_core.h"

namespace irrklang {
namespace detail {

SoundImpl::SoundImpl(std::shared_ptr<EngineCore> core, std::shared_ptr<Mix_Chunk> chunk, bool looped)
    : m_core(std::move(core)), m_chunk(std::move(chunk)), m_looped(looped) {}

void SoundImpl::SetSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData) {
  std::lock_guard<std::recursive_mutex> guard(m_core->callbackLock);
  m_receiver = receiver;
  m_userData = userData;
}

void SoundImpl::SetIsPaused(bool paused) {
  std::lock_guard<std::mutex> guard(m_core->lock);
  PauseLocked(paused);
}

bool SoundImpl::GetIsPaused() {
  std::lock_guard<std::mutex> guard(m_core->lock);
  return m_paused && (m_state == State::Pending || m_state == State::Playing);
}

void SoundImpl::Stop() {
  std::lock_guard<std::mutex> guard(m_core->lock);
  StopLocked(ESEC_STOPPED_BY_USER);
}

bool SoundImpl::IsFinished() {
  std::lock_guard<std::mutex> guard(m_core->lock);
  return m_state == State::Done;
}

bool SoundImpl::StartLocked(std::string& error) {
  if (m_state != State::Pending) return false;
  if (!Device::Get().Start(this, m_chunk.get(), m_looped, m_core->MixVolume(), m_channel, m_id, error))
    return false;
  m_state = State::Playing;
  m_paused = false;
  return true;
}

void SoundImpl::StopLocked(E_STOP_EVENT_CAUSE cause) {
  if (m_state == State::Pending) {
    m_state = State::Ending;
    m_cause = cause;
    Device::Get().PostEnd(this);
  } else if (m_state == State::Playing) {
    m_state = State::Ending;
    m_cause = cause;
    Device::Get().Halt(m_channel, m_id);
  }
}

void SoundImpl::PauseLocked(bool paused) {
  if (m_state == State::Pending) {
    if (paused) return;
    std::string error;
    // No free channel: the sound ends at once, so that its receiver hears of it.
    if (!StartLocked(error)) StopLocked(ESEC_FINISHED);
  } else if (m_state == State::Playing && m_paused != paused) {
    Device::Get().Pause(m_channel, m_id, paused);
    m_paused = paused;
  }
}

void SoundImpl::ApplyVolumeLocked() {
  if (m_state == State::Playing) Device::Get().SetVolume(m_channel, m_id, m_core->MixVolume());
}

void SoundImpl::Ended() {
  std::shared_ptr<Mix_Chunk> chunk;
  E_STOP_EVENT_CAUSE cause;
  {
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_state = State::Done;
    m_channel = -1;
    cause = m_cause;
    chunk.swap(m_chunk);
    auto& active = m_core->active;
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
  }
  {
    std::lock_guard<std::recursive_mutex> guard(m_core->callbackLock);
    if (m_core->callbacksOn && m_receiver) m_receiver->OnSoundStopped(this, cause, m_userData);
  }
  // Freeing a decoded file takes the mixer's lock: done here, outside every lock of ours.
  chunk.reset();
  Drop();
}

}  // namespace detail
}  // namespace irrklang
