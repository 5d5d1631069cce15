#include <SDL2/SDL_mixer.h>
#include <wx/log.h>

#include <cmath>
#include <system_error>
#include <filesystem>

#include "device.h"
#include "engine_core.h"

namespace irrklang {
namespace detail {

namespace {

class EngineImpl : public SoundEngine {
 public:
  EngineImpl() : m_core(std::make_shared<EngineCore>()) { Device::Get().AddEngine(); }
  ~EngineImpl() override;

  Sound* Play2D(const char* path, bool looped, bool startPaused, bool track, StreamMode mode,
                bool enableEffects) override;
  void StopAllSounds() override { StopAll(ESEC_STOPPED_BY_USER); }
  void SetAllSoundsPaused(bool paused) override;
  void RemoveAllSoundSources() override;
  void SetSoundVolume(float volume) override;
  float GetSoundVolume() override;
  std::string GetLastError() override;

 private:
  void StopAll(E_STOP_EVENT_CAUSE cause);
  std::shared_ptr<Mix_Chunk> SourceLocked(const std::string& path, std::string& error);
  Sound* Fail(const std::string& path, const std::string& why);

  const std::shared_ptr<EngineCore> m_core;
};

EngineImpl::~EngineImpl() {
  // Receivers first: once this lock is ours no call is in flight, and none will follow.
  {
    std::lock_guard<std::recursive_mutex> guard(m_core->callbackLock);
    m_core->callbacksOn = false;
  }
  std::map<std::string, std::shared_ptr<Mix_Chunk>> sources;
  {
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->alive = false;
    for (SoundImpl* sound : m_core->active) sound->StopLocked(ESEC_SOURCE_REMOVED);
    sources.swap(m_core->sources);
  }
  sources.clear();
  Device::Get().RemoveEngine();
}

Sound* EngineImpl::Fail(const std::string& path, const std::string& why) {
  std::string text = "Cannot play the sound file \"" + path + "\": " + why;
  bool first;
  {
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->lastError = text;
    // A token game plays the same missing file at every firing: one log line is enough.
    first = m_core->reported.insert(path).second;
  }
  if (first) wxLogWarning("%s", wxString::FromUTF8(text));
  return nullptr;
}

std::shared_ptr<Mix_Chunk> EngineImpl::SourceLocked(const std::string& path, std::string& error) {
  auto it = m_core->sources.find(path);
  if (it != m_core->sources.end()) return it->second;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file = fs::u8path(path);
  fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    error = "there is no such file";
    return nullptr;
  }
  if (!fs::is_regular_file(status)) {
    error = "it is not a file";
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    error = std::string("it cannot be read as sound (") + Mix_GetError() + ")";
    return nullptr;
  }
  std::shared_ptr<Mix_Chunk> source(chunk, Mix_FreeChunk);
  m_core->sources.emplace(path, source);
  return source;
}

Sound* EngineImpl::Play2D(const char* path, bool looped, bool startPaused, bool track, StreamMode,
                          bool) {
  std::string name = path ? path : "";
  if (name.empty()) return Fail(name, "no file is named");
  std::string error;
  if (!Device::Get().EnsureOpen(error)) return Fail(name, error);
  SoundImpl* sound = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_core->lock);
    std::shared_ptr<Mix_Chunk> chunk = SourceLocked(name, error);
    if (chunk) {
      sound = new SoundImpl(m_core, std::move(chunk), looped);
      if (startPaused || sound->StartLocked(error)) {
        m_core->active.push_back(sound);
        m_core->lastError.clear();
        if (track || startPaused) sound->Grab();
      } else {
        sound->Drop();
        sound = nullptr;
      }
    }
  }
  if (error.empty() && sound) return (track || startPaused) ? sound : nullptr;
  return Fail(name, error);
}

void EngineImpl::StopAll(E_STOP_EVENT_CAUSE cause) {
  std::lock_guard<std::mutex> guard(m_core->lock);
  for (SoundImpl* sound : m_core->active) sound->StopLocked(cause);
}

void EngineImpl::SetAllSoundsPaused(bool paused) {
  std::lock_guard<std::mutex> guard(m_core->lock);
  for (SoundImpl* sound : m_core->active) sound->PauseLocked(paused);
}

void EngineImpl::RemoveAllSoundSources() {
  std::map<std::string, std::shared_ptr<Mix_Chunk>> sources;
  {
    std::lock_guard<std::mutex> guard(m_core->lock);
    for (SoundImpl* sound : m_core->active) sound->StopLocked(ESEC_SOURCE_REMOVED);
    sources.swap(m_core->sources);
    m_core->reported.clear();
  }
}

void EngineImpl::SetSoundVolume(float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard<std::mutex> guard(m_core->lock);
  m_core->volume = std::min(1.0f, std::max(0.0f, volume));
  for (SoundImpl* sound : m_core->active) sound->ApplyVolumeLocked();
}

float EngineImpl::GetSoundVolume() {
  std::lock_guard<std::mutex> guard(m_core->lock);
  return m_core->volume;
}

std::string EngineImpl::GetLastError() {
  std::lock_guard<std::mutex> guard(m_core->lock);
  return m_core->lastError;
}

}  // namespace
}  // namespace detail

SoundEngine* createIrrKlangDevice(int, int, const char*, const char*) { return new detail::EngineImpl; }

}  // namespace irrklang
