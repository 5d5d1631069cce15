// A music net without windows whose transitions' sound tables a property dialog shows through
// the sound-list page, a sound folder of its own in the preferences, and a sound engine that
// records what the page asks of it and whose sounds report their end on a thread of their own.
#pragma once
#include <gtest/gtest.h>
#include <irrklang/irrklang.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

class KR_DLG_ShapeProperties;
class KR_DS_Node;
class KR_WDG_DialogSoundList;

namespace music_test {

// What the page asked of its engine and its sounds; outlives both.
struct SoundLog {
  std::mutex m_cLock;
  std::vector<std::string> m_vPlayed;
  std::vector<std::string> m_vCalls;  // in order: "play", "receiver", "unpause", "drop", "stopall"
  std::vector<std::thread::id> m_vStopThreads;
  bool m_bFail = false;  // the engine cannot open any file
  bool m_bEngineGone = false;
  void Add(const std::string& p_sCall) {
    std::lock_guard<std::mutex> l_cGuard(m_cLock);
    m_vCalls.push_back(p_sCall);
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> l_cGuard(m_cLock);
    return m_vCalls;
  }
};

class RecordedSound;

// Plays nothing. Stopping reports every live sound's end from a thread of its own, which the
// engine joins before it goes, as the real engine waits for a call in flight.
class RecordingSoundEngine : public irrklang::SoundEngine {
 public:
  explicit RecordingSoundEngine(std::shared_ptr<SoundLog> p_pcLog) : m_pcLog(std::move(p_pcLog)) {}
  ~RecordingSoundEngine() override;
  irrklang::Sound* Play2D(const char* p_sPath, bool, bool p_bStartPaused, bool, irrklang::StreamMode,
                          bool) override;
  void StopAllSounds() override;
  void SetAllSoundsPaused(bool) override {}
  void RemoveAllSoundSources() override {}
  void SetSoundVolume(float) override {}
  float GetSoundVolume() override { return 1.0f; }
  std::string GetLastError() override { return m_pcLog->m_bFail ? "cannot open" : ""; }
  // Ends every live sound on another thread and waits for the reports.
  void EndAll(irrklang::E_STOP_EVENT_CAUSE p_eCause);

 private:
  std::shared_ptr<SoundLog> m_pcLog;
  std::vector<RecordedSound*> m_vLive;  // one engine reference each
};

// A music graph of its own, the sound folder pointed at a temporary folder with a few files,
// and the property dialog built over chosen transitions' "Sound" tables.
class SoundListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  KR_DS_Node* NewTransition(const std::string& p_sName);
  KR_DS_Node* NewPlace(const std::string& p_sName);
  // A plain arc of that weight.
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, long p_nWeight);
  // An empty file in the sound folder (the path relative to it).
  void SoundFile(const std::string& p_sRelative);
  static KR_DS_ColListAttribute* Sounds(KR_DS_Node* p_pcNode);
  // The dialog's sound-list page over the transitions, with the recording engine unless the
  // page is to keep its real one.
  KR_WDG_DialogSoundList* Show(const std::vector<KR_DS_Node*>& p_vNodes, bool p_bRecording = true);
  bool Press(int p_nId);
  void Choose(const wxString& p_sEntry);
  bool Enabled(int p_nId);
  // Lets queued events run (bounded).
  static void Flush();

  korvel_test::TempDir m_cDir;
  std::string m_sFolder;
  wxString m_sOldFolder;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DLG_ShapeProperties* m_pcDialog = nullptr;
  KR_WDG_DialogSoundList* m_pcWidget = nullptr;
  RecordingSoundEngine* m_pcEngine = nullptr;
  std::shared_ptr<SoundLog> m_pcLog = std::make_shared<SoundLog>();
};

}  // namespace music_test
