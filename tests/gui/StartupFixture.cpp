#include "StartupFixture.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "kr_core/KR_GPR_Base.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

void StartupTest::SetUp() {
  m_pcTestApp = wxApp::GetInstance();
  KR_GPR_Base::SetConfigFile(wxString::FromUTF8(OptionsPath()));
}

void StartupTest::TearDown() {
  if (m_pcApp && m_pcApp->GetDocmanager()) Stop();
  Drop();
  KR_GPR_Base::SetConfigFile(wxEmptyString);
}

bool StartupTest::Start(const std::vector<std::string>& p_vArgs) {
  Drop();
  // An application object makes itself the toolkit's current one while it lives.
  m_pcApp = std::make_unique<Korvel>();
  m_vArgs = {"Korvel"};
  m_vArgs.insert(m_vArgs.end(), p_vArgs.begin(), p_vArgs.end());
  m_vArgv.clear();
  for (std::string& l_rArg : m_vArgs) m_vArgv.push_back(&l_rArg[0]);
  m_vArgv.push_back(nullptr);
  m_pcApp->argc = int(m_vArgs.size());
  m_pcApp->argv.Init(m_pcApp->argc, m_vArgv.data());
  const bool l_bStarted = m_pcApp->OnInit();
  // One target for every start of the test program, kept to the end: a log window may still
  // name it as the target it replaced (the toolkit deletes the active target at exit).
  static wxLogStderr* s_pcQuiet = new wxLogStderr;
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  if (l_pcFrame && wxLog::GetActiveTarget() == l_pcFrame->GetExportLogWindow())
    wxLog::SetActiveTarget(s_pcQuiet);
  return l_bStarted;
}

void StartupTest::LogToWindow() {
  if (KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe())
    wxLog::SetActiveTarget(l_pcFrame->GetExportLogWindow());
}

void StartupTest::Stop() {
  if (KR_GM_Docmanager* l_pcManager = m_pcApp->GetDocmanager()) l_pcManager->CloseDocuments(true);
  // The frame may be gone already (a test closed it).
  if (KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe()) l_pcFrame->Destroy();
  m_pcApp->ProcessIdle();
  EXPECT_EQ(nullptr, KR_GUI_Mainframe::GetMainframe());
  EXPECT_EQ(0, m_pcApp->OnExit());
}

void StartupTest::Drop() {
  m_pcApp.reset();
  wxApp::SetInstance(m_pcTestApp);
}

std::string StartupTest::OptionsText() const {
  return wxFileName::FileExists(OptionsPath()) ? korvel_test::ReadFile(OptionsPath()) : "";
}

korvel_test::ErrorsToFile::ErrorsToFile(const std::string& p_sFile) : m_nSaved(dup(2)) {
  std::fflush(stderr);
  const int l_nFile = open(p_sFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(l_nFile, 2);
  close(l_nFile);
}

korvel_test::ErrorsToFile::~ErrorsToFile() {
  std::fflush(stderr);
  dup2(m_nSaved, 2);
  close(m_nSaved);
}
