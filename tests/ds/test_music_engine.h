// A sound engine that records what a music token game asks of it and plays nothing.
#pragma once
#include <irrklang/irrklang.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the game asked of its engine; outlives the engine, which the game drops.
struct EngineLog {
  std::vector<std::string> m_vPlayed;
  std::vector<bool> m_vStartPaused;
  int m_nStops = 0;
  int m_nRemovals = 0;
  std::vector<bool> m_vPauses;
  std::vector<float> m_vVolumes;
  bool m_bDropped = false;
};

class RecordingEngine : public irrklang::SoundEngine {
 public:
  explicit RecordingEngine(std::shared_ptr<EngineLog> p_pcLog) : m_pcLog(std::move(p_pcLog)) {}
  ~RecordingEngine() override { m_pcLog->m_bDropped = true; }
  irrklang::Sound* Play2D(const char* p_sPath, bool, bool p_bStartPaused, bool,
                          irrklang::StreamMode, bool) override {
    m_pcLog->m_vPlayed.emplace_back(p_sPath);
    m_pcLog->m_vStartPaused.push_back(p_bStartPaused);
    return nullptr;
  }
  void StopAllSounds() override { ++m_pcLog->m_nStops; }
  void SetAllSoundsPaused(bool p_bPaused) override { m_pcLog->m_vPauses.push_back(p_bPaused); }
  void RemoveAllSoundSources() override { ++m_pcLog->m_nRemovals; }
  void SetSoundVolume(float p_nVolume) override { m_pcLog->m_vVolumes.push_back(p_nVolume); }
  float GetSoundVolume() override { return m_pcLog->m_vVolumes.empty() ? 1.0f : m_pcLog->m_vVolumes.back(); }
  std::string GetLastError() override { return ""; }

 private:
  std::shared_ptr<EngineLog> m_pcLog;
};

}  // namespace
