// The update check against a real HTTP server on 127.0.0.1: the comparison of the release list
// with the build date, the weekly rule and the user's switch, and the failures (server down,
// silent, garbage or oversized answers) that must end within the time limit.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/fileconf.h>

#include <chrono>
#include <memory>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "StartupFixture.h"
#include "TestPaths.h"
#include "kr_core/KR_GPR_Base.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using korvel_test::LoopbackHttpServer;

namespace {

const char* const kBuild = "Apr 18 2017";
const char* const kMac = "macosx-intel";

TEST(UpdateRelease, AnswersAreComparedWithTheBuildDate) {
  struct Case {
    const char* answer;
    const char* platform;
    const char* build;
    const char* expected;
  };
  const Case l_aCases[] = {
      // Stable of the build's own day is not newer; the newer beta is offered.
      {"korvel-stable-macosx-intel-2017-04-18.dmg\nkorvel-beta-macosx-intel-2017-05-02.dmg",
       kMac, kBuild, "korvel-beta-macosx-intel-2017-05-02.dmg"},
      // Without a beta name a not-newer stable ends as a failure.
      {"korvel-stable-macosx-intel-2017-04-18.dmg", kMac, kBuild, "error"},
      // A newer stable wins; only the first one in the text counts.
      {"x korvel-stable-linux64-2018-01-02.deb y korvel-stable-linux64-2019-01-02.deb", "linux64",
       kBuild, "korvel-stable-linux64-2018-01-02.deb"},
      // Up to date: the beta is not newer.
      {"korvel-stable-windows-2016-01-01.msi korvel-beta-windows-2017-04-01.msi", "windows",
       kBuild, ""},
      // Files of other platforms do not count.
      {"korvel-stable-linux-ubuntu64-2020-01-01.deb", "linux64", kBuild, "error"},
      {"korvel-stable-linux-ubuntu64-2020-01-01.deb", "linux-ubuntu64", kBuild,
       "korvel-stable-linux-ubuntu64-2020-01-01.deb"},
      // An unreadable build date makes every release newer.
      {"korvel-beta-windows-2001-01-01.msi", "windows", "not a date",
       "korvel-beta-windows-2001-01-01.msi"},
      {"<html>garbage \x01\x02 korvel-stable-</html>", kMac, kBuild, "error"},
      {"", kMac, kBuild, "error"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.answer);
    EXPECT_EQ(KR_DLG_CheckForUpdate::FindRelease(wxString::FromUTF8(l_rCase.answer),
                                                 l_rCase.platform, l_rCase.build)
                  .utf8_string(),
              l_rCase.expected);
  }
}

TEST(UpdateRelease, PlatformNames) {
  struct Case {
    wxOperatingSystemId system;
    const char* procVersion;
    const char* expected;
  };
  const Case l_aCases[] = {
      {wxOS_UNIX_LINUX, "Linux version 5.15 (buildd@lcy02) (gcc (Ubuntu 11.3.0))", "linux-ubuntu64"},
      {wxOS_UNIX_LINUX, "Linux version 6.1.0-18-amd64 (debian-kernel@lists.debian.org) Debian",
       "linux-debian64"},
      {wxOS_UNIX_LINUX, "Linux version 5.14 SUSE", "linux-suse64"},
      {wxOS_UNIX_LINUX, "Linux version 5.14 (Red Hat 11)", "linux-fedora64"},
      {wxOS_UNIX_LINUX, "Linux version 6.0 (gcc)", "linux64"},
      {wxOS_UNIX_LINUX, "", "linux64"},
      {wxOS_MAC_OSX_DARWIN, "", "macosx-intel"},
      {wxOS_WINDOWS_NT, "", "windows"},
      {wxOS_UNIX_FREEBSD, "", "unknown"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.procVersion);
    EXPECT_EQ(KR_DLG_CheckForUpdate::PlatformName(l_rCase.system, l_rCase.procVersion)
                  .utf8_string(),
              l_rCase.expected);
  }
}

wxString DaysAgo(int p_nDays) {
  return (wxDateTime::Today() - wxDateSpan::Days(p_nDays)).FormatISODate();
}

TEST(UpdateRelease, AutomaticCheckIsWeeklyAndOnlyWhenAllowed) {
  struct Case {
    wxString last;
    bool allowed;
    bool due;
  };
  const Case l_aCases[] = {
      {wxString(), true, true},          {DaysAgo(6), true, false},   {DaysAgo(7), true, true},
      {DaysAgo(365), false, false},      {wxString(), false, false},  {wxT("garbage"), false, false},
      {wxT("garbage"), true, true},      {DaysAgo(0), true, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.last.utf8_string() + (l_rCase.allowed ? " allowed" : " off"));
    EXPECT_EQ(KR_DLG_CheckForUpdate::IsAutomaticCheckDue(l_rCase.last, l_rCase.allowed,
                                                         wxDateTime::Now()),
              l_rCase.due);
  }
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KR_GPR_Base::SetConfigFile(wxString::FromUTF8(m_cDir.file("Korvel.conf")));
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    KR_DLG_CheckForUpdate::SetUpdateAddress(wxEmptyString);
    KR_GPR_Base::SetConfigFile(wxEmptyString);
  }

  void StoreEntries(const wxString& p_sLast, bool p_bAllowed) {
    std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
    l_pcConfig->Write(wxT("LastUpdateCheck"), p_sLast);
    l_pcConfig->Write(wxT("UpdateAllowed"), p_bAllowed);
  }
  wxString StoredLastCheck() {
    return KR_GPR_Base::OpenConfig()->Read(wxT("LastUpdateCheck"), wxT("<absent>"));
  }
  bool StoredAllowed() { return KR_GPR_Base::OpenConfig()->ReadBool(wxT("UpdateAllowed"), false); }

  struct Outcome {
    bool result = false;
    std::string message;
    size_t shown = 0;  // windows shown, the question included
  };
  Outcome Run(const std::string& p_sAddress, bool p_bInteractive) {
    KR_DLG_CheckForUpdate::SetUpdateAddress(wxString::FromUTF8(p_sAddress));
    if (p_bInteractive) korvel_test::PushDialogAnswer(wxID_OK);
    Outcome l_cOutcome;
    {
      KR_DLG_CheckForUpdate l_cCheck(nullptr);
      l_cCheck.SetBuildDate(kBuild);
      l_cCheck.SetPlatform(kMac);
      l_cOutcome.result = l_cCheck.CheckForUpdate(p_bInteractive);
      l_cOutcome.message = l_cCheck.GetResultMessage().utf8_string();
    }
    l_cOutcome.shown = korvel_test::TakeShownDialogs().size();
    return l_cOutcome;
  }

  korvel_test::TempDir m_cDir;
};

const char* const kNoConnection = "Can't connect to server. Please try again later.";
const char* const kLatest = "You already have the latest version.";

TEST_F(UpdateCheckTest, InteractiveAnswersFromTheServer) {
  struct Case {
    const char* name;
    std::string raw;
    const char* message;
    bool result;
  };
  const std::string l_sBig(3 * 1024 * 1024, 'k');
  const Case l_aCases[] = {
      {"newer beta",
       LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2017-04-18.dmg\n"
                              "korvel-beta-macosx-intel-2017-05-02.dmg\n"),
       "There is a new beta version available.", true},
      {"newer stable", LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2018-01-01.dmg"),
       "There is a new stable version available.", true},
      {"up to date",
       LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2016-04-18.dmg "
                              "korvel-beta-macosx-intel-2017-04-18.dmg"),
       kLatest, true},
      {"no beta", LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2017-04-18.dmg"),
       kNoConnection, false},
      {"garbage", std::string("\x00\xff\xfe garbage \x01", 14), kNoConnection, false},
      {"not found", "HTTP/1.0 404 Not Found\r\n\r\nkorvel-stable-macosx-intel-2018-01-01.dmg",
       kNoConnection, false},
      {"huge", LoopbackHttpServer::Ok(l_sBig + " korvel-stable-macosx-intel-2018-01-01.dmg"),
       kNoConnection, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    LoopbackHttpServer l_cServer(l_rCase.raw);
    Outcome l_cOutcome = Run(l_cServer.address(), true);
    EXPECT_EQ(l_cOutcome.message, l_rCase.message);
    EXPECT_EQ(l_cOutcome.result, l_rCase.result);
    EXPECT_EQ(l_cOutcome.shown, 2u);  // the question and the result
    EXPECT_EQ(l_cServer.requests(), 1);
    EXPECT_EQ(StoredLastCheck(), wxDateTime::Today().FormatISODate());
    EXPECT_TRUE(StoredAllowed());
  }
}

TEST_F(UpdateCheckTest, CancelledQuestionContactsNobody) {
  LoopbackHttpServer l_cServer(LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2018-01-01.dmg"));
  StoreEntries(DaysAgo(30), true);
  KR_DLG_CheckForUpdate::SetUpdateAddress(wxString::FromUTF8(l_cServer.address()));
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  {
    KR_DLG_CheckForUpdate l_cCheck(nullptr);
    EXPECT_FALSE(l_cCheck.CheckForUpdate(true));
  }
  EXPECT_EQ(l_cServer.requests(), 0);
  EXPECT_EQ(StoredLastCheck(), DaysAgo(30));
}

TEST_F(UpdateCheckTest, OptionsFileNamesTheServer) {
  LoopbackHttpServer l_cServer(LoopbackHttpServer::Ok("korvel-stable-macosx-intel-2018-01-01.dmg"));
  KR_GPR_Base::OpenConfig()->Write(wxT("UpdateAddress"), wxString::FromUTF8(l_cServer.address()));
  // The built-in address leads nowhere; the options file's entry wins.
  Outcome l_cOutcome = Run("http://127.0.0.1:1/checkupdate.txt", true);
  EXPECT_EQ(l_cServer.requests(), 1);
  EXPECT_NE(l_cOutcome.message, kNoConnection);
}

TEST_F(UpdateCheckTest, ServerDownOrSilentEndsWithinTheTimeLimit) {
  LoopbackHttpServer l_cSilent("", true);
  const std::string l_aAddresses[] = {
      "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/checkupdate.txt",
      l_cSilent.address(), "not an address", "http://127.0.0.1:99999x/checkupdate.txt", ""};
  for (const std::string& l_sAddress : l_aAddresses) {
    SCOPED_TRACE(l_sAddress);
    auto l_cStart = std::chrono::steady_clock::now();
    Outcome l_cOutcome = Run(l_sAddress, true);
    auto l_nSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::steady_clock::now() - l_cStart)
                          .count();
    EXPECT_LE(l_nSeconds, 7);
    EXPECT_FALSE(l_cOutcome.result);
    EXPECT_EQ(l_cOutcome.message, kNoConnection);
  }
}

TEST_F(UpdateCheckTest, AutomaticCheckFollowsTheDateAndTheSwitch) {
  struct Case {
    const char* name;
    bool stored;  // entries present
    wxString last;
    bool allowed;
    const char* body;
    int requests;
    size_t shown;
    bool result;
  };
  const char* const kNewer = "korvel-stable-macosx-intel-2018-01-01.dmg";
  const char* const kSame = "korvel-beta-macosx-intel-2017-04-18.dmg";
  const Case l_aCases[] = {
      {"first start, newer", false, wxString(), true, kNewer, 1, 1, true},
      {"first start, up to date", false, wxString(), true, kSame, 1, 0, true},
      {"six days", true, DaysAgo(6), true, kNewer, 0, 0, false},
      {"seven days", true, DaysAgo(7), true, kNewer, 1, 1, true},
      {"switched off, old date", true, DaysAgo(365), false, kNewer, 0, 0, false},
      {"switched off, no date", true, wxString(), false, kNewer, 0, 0, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    if (wxFileExists(wxString::FromUTF8(m_cDir.file("Korvel.conf"))))
      wxRemoveFile(wxString::FromUTF8(m_cDir.file("Korvel.conf")));
    if (l_rCase.stored) StoreEntries(l_rCase.last, l_rCase.allowed);
    LoopbackHttpServer l_cServer(LoopbackHttpServer::Ok(l_rCase.body));
    Outcome l_cOutcome = Run(l_cServer.address(), false);
    EXPECT_EQ(l_cServer.requests(), l_rCase.requests);
    EXPECT_EQ(l_cOutcome.shown, l_rCase.shown);
    EXPECT_EQ(l_cOutcome.result, l_rCase.result);
    EXPECT_EQ(StoredAllowed(), l_rCase.allowed);
    EXPECT_EQ(StoredLastCheck(),
              l_rCase.requests ? wxDateTime::Today().FormatISODate() : l_rCase.last);
  }
}

}  // namespace

namespace {

// The check as the program runs it, against a server that cannot be reached: at start-up, when
// the weekly check is due, and from the Help menu.
class UpdateCheckInProgramTest : public StartupTest {
 protected:
  void TearDown() override {
    StartupTest::TearDown();
    KR_DLG_CheckForUpdate::SetUpdateAddress(wxEmptyString);
  }
  // The log's lines about the update server, each with its level.
  static std::vector<korvel_test::LoggedLine> ServerLines(korvel_test::LogCapture& p_rLog) {
    std::vector<korvel_test::LoggedLine> l_vLines;
    for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
      if (l_rLine.text.find("update server") != std::string::npos) l_vLines.push_back(l_rLine);
    p_rLog.Clear();
    return l_vLines;
  }
  // What the main frame's log window shows.
  static std::string LogWindowText() {
    wxFrame* l_pcLogFrame = KR_GUI_Mainframe::GetMainframe()->GetExportLogWindow()->GetFrame();
    for (wxWindow* l_pcChild : l_pcLogFrame->GetChildren())
      if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) return l_pcText->GetValue().utf8_string();
    return "";
  }
};

TEST_F(UpdateCheckInProgramTest, AFailedCheckIsOnlyLoggedAtStartUpAndReportedOnceWhenAsked) {
  KR_DLG_CheckForUpdate::SetUpdateAddress(wxString::Format(
      wxT("http://127.0.0.1:%d/checkupdate.txt"), LoopbackHttpServer::ClosedPort()));
  korvel_test::TakeShownDialogs();
  // A first start: the automatic check is due. A line in the log window, no message box
  // (which a line at message level or above would have become before the window existed).
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(korvel_test::TakeShownDialogs().size(), 0u);
  wxLog::FlushActive();
  const std::string l_sWindow = LogWindowText();
  const size_t l_nAt = l_sWindow.find("update server");
  EXPECT_NE(l_nAt, std::string::npos) << l_sWindow;
  EXPECT_EQ(l_sWindow.find("update server", l_nAt + 1), std::string::npos) << l_sWindow;

  korvel_test::LogCapture l_cLog;
  std::vector<korvel_test::LoggedLine> l_vLines;
  // Help/Check Update: the question, then the result window saying so, and nothing else.
  korvel_test::PushDialogAnswer(wxID_OK);
  EXPECT_TRUE(gui_test::ChooseMenuEntry(KR_GUI_Mainframe::GetMainframe(), KR_ID_CHECK_UPDATE));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[1].title, "Check for Update");
  l_vLines = ServerLines(l_cLog);
  ASSERT_EQ(l_vLines.size(), 1u);
  EXPECT_EQ(l_vLines[0].level, wxLOG_Info);
}

}  // namespace
