// A sound engine that records what a music token game asks of it and plays nothing.
#pragma once
#include <irrklang/irrklang.h>

#include <cmath>
#include <cstdint>
#include <fstream>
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

// A 16-bit mono WAV of a 440 Hz sine, a quarter second long unless told otherwise.
inline void WriteSine(const std::string& p_sPath, uint32_t p_nMilliseconds = 250) {
  const uint32_t l_nRate = 44100, l_nFrames = l_nRate * p_nMilliseconds / 1000, l_nBytes = l_nFrames * 2;
  std::ofstream l_cOut(p_sPath, std::ios::binary);
  auto l_fPut = [&l_cOut](uint32_t p_nValue, int p_nSize) {
    for (int l_n = 0; l_n < p_nSize; ++l_n) l_cOut.put(static_cast<char>((p_nValue >> (8 * l_n)) & 0xFF));
  };
  l_cOut << "RIFF";
  l_fPut(36 + l_nBytes, 4);
  l_cOut << "WAVEfmt ";
  l_fPut(16, 4);
  l_fPut(1, 2);
  l_fPut(1, 2);
  l_fPut(l_nRate, 4);
  l_fPut(l_nRate * 2, 4);
  l_fPut(2, 2);
  l_fPut(16, 2);
  l_cOut << "data";
  l_fPut(l_nBytes, 4);
  for (uint32_t l_n = 0; l_n < l_nFrames; ++l_n)
    l_fPut(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * l_n / l_nRate))), 2);
}

}  // namespace
