/*
 * Builds a music graph and a property dialog over its sound tables, and stands in for the sound
 * engine behind the dialog's page. SetUp prepares folder, net class and preferences before it
 * makes the graph; the node and arc helpers fill that graph, and Show turns chosen transitions
 * into a page. Press and Choose then send the page the events a user would cause. Sounds handed
 * out by Play2D stay in the engine's live list until EndAll reports their end from a second thread
 * and drops them, while engine and sounds write to one shared log.
 */
#include <wx/app.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/sstream.h>

#include <filesystem>
#include <fstream>

#include "test_music_soundlist.h"
#include "DialogAnswers.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSoundList.h"

namespace music_test {

// Reference counted like the library's own sounds: "gone" enters the log only when the last holder
// has dropped its reference, so a test can see a reference that was kept.
class RecordedSound : public irrklang::Sound {
 public:
  explicit RecordedSound(std::shared_ptr<SoundLog> p_pcLog) : m_pcLog(std::move(p_pcLog)) {}
  ~RecordedSound() override { m_pcLog->Add("gone"); }
  void SetSoundStopEventReceiver(irrklang::ISoundStopEventReceiver* p_pcReceiver, void*) override {
    m_pcLog->Add(p_pcReceiver ? "receiver" : "no receiver");
    m_pcReceiver = p_pcReceiver;
  }
  void SetIsPaused(bool p_bPaused) override {
    m_pcLog->Add(p_bPaused ? "pause" : "unpause");
    m_bPaused = p_bPaused;
  }
  bool GetIsPaused() override { return m_bPaused; }
  void Stop() override {}
  bool IsFinished() override { return m_bFinished; }

  void End(irrklang::E_STOP_EVENT_CAUSE p_eCause) {
    // Set before the receiver is called, so that a receiver asking IsFinished already gets true.
    m_bFinished = true;
    if (!m_pcReceiver) return;
    {
      // The lock is released before the receiver runs: a receiver that calls back into the sound
      // or engine reaches Add, which takes the same mutex and would deadlock.
      std::lock_guard<std::mutex> l_cGuard(m_pcLog->m_cLock);
      m_pcLog->m_vStopThreads.push_back(std::this_thread::get_id());
    }
    m_pcReceiver->OnSoundStopped(this, p_eCause, nullptr);
  }
  bool m_bPaused = true;

 private:
  std::shared_ptr<SoundLog> m_pcLog;
  irrklang::ISoundStopEventReceiver* m_pcReceiver = nullptr;
  bool m_bFinished = false;
};

RecordingSoundEngine::~RecordingSoundEngine() {
  // As the real engine: no receiver hears of anything once the engine goes.
  for (RecordedSound* l_pcSound : m_vLive) {
    // A caller's reference can keep the sound alive after the engine, so the receiver is cleared
    // before the engine's own reference goes.
    l_pcSound->SetSoundStopEventReceiver(nullptr, nullptr);
    l_pcSound->Drop();
  }
  m_pcLog->m_bEngineGone = true;
}

irrklang::Sound* RecordingSoundEngine::Play2D(const char* p_sPath, bool, bool p_bStartPaused, bool,
                                              irrklang::StreamMode, bool) {
  // Add locks the log itself, so it has to stay outside the guarded block below.
  m_pcLog->Add(p_bStartPaused ? "play paused" : "play");
  {
    std::lock_guard<std::mutex> l_cGuard(m_pcLog->m_cLock);
    m_pcLog->m_vPlayed.emplace_back(p_sPath);
  }
  // A failing play is still logged with its path, but leaves no sound in the live list.
  if (m_pcLog->m_bFail) return nullptr;
  auto* l_pcSound = new RecordedSound(m_pcLog);
  l_pcSound->m_bPaused = p_bStartPaused;
  // A new sound counts 1, which belongs to the caller, and Grab makes it 2. The caller's Drop
  // leaves 1, and the one in EndAll brings it to 0.
  l_pcSound->Grab();  // the engine's own reference until the sound ends
  m_vLive.push_back(l_pcSound);
  return l_pcSound;
}

void RecordingSoundEngine::StopAllSounds() {
  m_pcLog->Add("stop all");
  EndAll(irrklang::ESEC_STOPPED_BY_USER);
}

void RecordingSoundEngine::EndAll(irrklang::E_STOP_EVENT_CAUSE p_eCause) {
  std::vector<RecordedSound*> l_vEnding;
  // The live list is emptied first, so a sound that a receiver starts during the reports joins the
  // new list and is not ended in this round.
  l_vEnding.swap(m_vLive);
  std::thread l_cNotifier([&l_vEnding, p_eCause]() {
    for (RecordedSound* l_pcSound : l_vEnding) l_pcSound->End(p_eCause);
  });
  // The thread uses l_vEnding by reference, so it must finish before the sounds are dropped and
  // the vector goes.
  l_cNotifier.join();
  for (RecordedSound* l_pcSound : l_vEnding) l_pcSound->Drop();
}

void SoundListTest::SetUp() {
  korvel_test::TakeShownDialogs();
  // Read before the folder is replaced below; TearDown puts it back, as the preferences are shared
  // by the whole process.
  m_sOldFolder = KR_GPR_Animation::Instance()->GetSoundPath(KR_DS_MUSICPN_CLASS);
  m_sFolder = m_cDir.path() + "/kl\xC3\xA4nge";
  // Upper and lower case endings, a text file, a subfolder and names beyond ASCII.
  for (const char* l_sFile : {"a.wav", "B.OGG", "notes.txt", "drums/k\xC3\xBC.xm"}) SoundFile(l_sFile);
  if (!KR_Core::Instance()->GetNetclass(KR_DS_MUSICPN_CLASS))
    KR_Core::Instance()->AddNetclass(new KR_DS_MusicPed);
  // The preferences learn the net classes from a configuration; an empty one leaves the
  // defaults.
  wxStringInputStream l_cEmpty(wxEmptyString);
  wxFileConfig l_cConfig(l_cEmpty);
  KR_GPR_Animation::Instance()->UpdateFromConfig(l_cConfig);
  // Set after the update, which loads the defaults.
  KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, wxString::FromUTF8(m_sFolder));
  m_pcGraph = std::make_unique<KR_DS_Graph>(KR_Core::Instance()->GetNetclass(KR_DS_MUSICPN_CLASS));
}

void SoundListTest::TearDown() {
  // The dialog shows attributes of the graph's nodes, so it goes first, then the events still
  // queued are run, and only then the graph is freed.
  delete m_pcDialog;
  m_pcDialog = nullptr;
  Flush();
  m_pcGraph.reset();
  KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, m_sOldFolder);
  // The music net class registered here has no document template; a program started later in
  // this process must find a registry of its own making, as after the program's own exit.
  delete KR_Core::Instance();
}

KR_DS_Node* SoundListTest::NewTransition(const std::string& p_sName) {
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
  return l_pcNode;
}

KR_DS_Node* SoundListTest::NewPlace(const std::string& p_sName) {
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
  return l_pcNode;
}

void SoundListTest::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, long p_nWeight) {
  KR_DS_Edge* l_pcArc = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxString::Format(wxT("%ld"), p_nWeight), true);
}

void SoundListTest::SoundFile(const std::string& p_sRelative) {
  namespace fs = std::filesystem;
  // Makes the sound folder too when it is not there yet; existing folders are left alone.
  fs::create_directories(fs::path(m_sFolder + "/" + p_sRelative).parent_path());
  std::ofstream(m_sFolder + "/" + p_sRelative) << "x";
}

KR_DS_ColListAttribute* SoundListTest::Sounds(KR_DS_Node* p_pcNode) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("Sound")));
}

// Can be called again within a test, as the previous dialog is deleted first. The list must not be
// empty, since its first table supplies the key under which all the tables are grouped.
KR_WDG_DialogSoundList* SoundListTest::Show(const std::vector<KR_DS_Node*>& p_vNodes, bool p_bRecording) {
  delete m_pcDialog;
  KR_AttributeList l_tlGroup;
  for (KR_DS_Node* l_pcNode : p_vNodes) l_tlGroup.push_back(Sounds(l_pcNode));
  const wxString l_sKey = KR_Core::Instance()->GetDialogWidgetKey(l_tlGroup.front());
  KR_DialogAttributeMap l_mAttributes{{l_sKey, l_tlGroup}};
  m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_vNodes.size() > 1);
  EXPECT_TRUE(m_pcDialog->ShowDialogAttributes(&l_mAttributes));
  m_pcWidget = nullptr;
  for (KR_WDG_DialogBase* l_pcWidget : m_pcDialog->GetWidgets())
    if (auto* l_pcTyped = dynamic_cast<KR_WDG_DialogSoundList*>(l_pcWidget)) m_pcWidget = l_pcTyped;
  if (!m_pcWidget) {
    ADD_FAILURE() << "no sound-list page";
    return nullptr;
  }
  if (!p_bRecording) return m_pcWidget;
  // Kept as a plain pointer for tests that end sounds themselves; the fixture never deletes it.
  m_pcEngine = new RecordingSoundEngine(m_pcLog);
  m_pcWidget->SetSoundEngine(m_pcEngine);
  return m_pcWidget;
}

bool SoundListTest::Press(int p_nId) {
  auto* l_pcButton = dynamic_cast<wxButton*>(m_pcDialog->FindWindow(p_nId));
  if (!l_pcButton) return false;
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
  l_cEvent.SetEventObject(l_pcButton);
  // Sent straight to the button's handlers, even if it is disabled; true only means that the
  // button was found.
  l_pcButton->ProcessWindowEvent(l_cEvent);
  return true;
}

void SoundListTest::Choose(const wxString& p_sEntry) {
  wxListBox* l_pcList = m_pcWidget->GetSoundsList();
  // The search is case-sensitive, so "b.ogg" does not find "B.OGG".
  const int l_nIndex = l_pcList->FindString(p_sEntry, true);
  ASSERT_NE(wxNOT_FOUND, l_nIndex) << p_sEntry.utf8_string();
  // Selecting from code sends no event, hence the one built below.
  l_pcList->SetSelection(l_nIndex);
  wxCommandEvent l_cEvent(wxEVT_LISTBOX, l_pcList->GetId());
  l_cEvent.SetEventObject(l_pcList);
  l_cEvent.SetInt(l_nIndex);
  l_pcList->ProcessWindowEvent(l_cEvent);
}

bool SoundListTest::Enabled(int p_nId) {
  wxWindow* l_pcWindow = m_pcDialog->FindWindow(p_nId);
  // False also for a control that does not exist.
  return l_pcWindow && l_pcWindow->IsEnabled();
}

void SoundListTest::Flush() {
  // Handlers may queue further events, so the queue is run again until it is empty, at most 20
  // times; without an application nothing runs.
  for (int l_nRound = 0; l_nRound < 20 && wxTheApp; ++l_nRound) {
    wxTheApp->ProcessPendingEvents();
    if (!wxTheApp->HasPendingEvents()) break;
  }
}

}  // namespace music_test
