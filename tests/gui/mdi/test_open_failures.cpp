// A file that cannot be opened, beside nets that are open: from the command line and through
// File/Open. The open nets keep their trees, menus and titles; the failure is shown once, with
// its reason.
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_Treectrl.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using korvel_test::TakeShownDialogs;

namespace {

struct BadFile {
  const char* m_pchName;
  std::string m_sPath;
  // What the one message shown must say.
  std::string m_sReason;
};

class OpenFailureTest : public DocumentTest {
 protected:
  // Files that fail to open, each with the reason its message gives.
  std::vector<BadFile> BadFiles() {
    std::vector<BadFile> l_v;
    l_v.push_back({"missing", m_cDir.file("missing.pn"), "does not exist"});

    std::string l_sFolder = m_cDir.file("folder.pn");
    wxFileName::Mkdir(wxString::FromUTF8(l_sFolder));
    l_v.push_back({"folder", l_sFolder, "is a folder"});

    std::string l_sMalformed = m_cDir.file("malformed.pn");
    korvel_test::WriteFile(l_sMalformed,
                           "<?xml version=\"1.0\"?>\n<Korvel version=\"2\">\n"
                           "<netclass name=\"Petri Net\"/>\n<nodeclasses>\n</Korvel>\n");
    // The parser's line and reason.
    l_v.push_back({"malformed", l_sMalformed, "not a well-formed net file: line 6: "});

    // Elements nested past the reader's bound, far past it.
    for (size_t l_nDepth : {size_t(10000), size_t(100000)}) {
      std::string l_sDeep = m_cDir.file("deep" + std::to_string(l_nDepth) + ".pn");
      std::string l_sText = "<?xml version=\"1.0\"?>\n<Korvel version=\"2\">\n<netclass name=\"Petri Net\"/>\n";
      for (size_t l_n = 0; l_n < l_nDepth; ++l_n) l_sText += "<a>";
      for (size_t l_n = 0; l_n < l_nDepth; ++l_n) l_sText += "</a>";
      korvel_test::WriteFile(l_sDeep, l_sText + "\n</Korvel>\n");
      l_v.push_back({"nested too deeply", l_sDeep, "elements are nested more than 2048 deep"});
    }

    std::string l_sLoop = m_cDir.file("loop.pn");
    EXPECT_EQ(symlink(l_sLoop.c_str(), l_sLoop.c_str()), 0);
    l_v.push_back({"link to itself", l_sLoop, "Too many levels of symbolic links"});

    std::string l_sLong = m_cDir.file(std::string(300, 'n') + ".pn");
    l_v.push_back({"name too long", l_sLong, "File name too long"});

    // What is no file is refused before it is opened: opening a named pipe waits for a writer
    // for ever, and reading a device never ends.
    const std::string l_sPipe = m_cDir.file("pipe.pn");
    if (access(l_sPipe.c_str(), F_OK) != 0) EXPECT_TRUE(korvel_test::MakeFifo(l_sPipe));
    l_v.push_back({"named pipe", l_sPipe, "\"" + l_sPipe + "\" is a named pipe (FIFO), not a file; it is not read."});
    const std::string l_sSocket = m_cDir.file("socket.pn");
    if (access(l_sSocket.c_str(), F_OK) != 0) EXPECT_TRUE(korvel_test::MakeSocket(l_sSocket));
    l_v.push_back({"socket", l_sSocket, "is a socket, not a file"});
    const std::string l_sDevice = m_cDir.file("device.pn");
    if (access(l_sDevice.c_str(), F_OK) != 0) EXPECT_TRUE(korvel_test::MakeDeviceLink(l_sDevice));
    l_v.push_back({"device", l_sDevice, "is a character device, not a file"});

    // The superuser reads every file; the others are refused by its permissions.
    if (geteuid() != 0) {
      std::string l_sLocked = CopyExample("mutual_exclusion.pn", "locked.pn");
      chmod(l_sLocked.c_str(), 0);
      l_v.push_back({"unreadable", l_sLocked, "Permission denied"});
    }
    return l_v;
  }

  // The windows as the user sees them: the main frame's title, every side-pane tree with
  // whether it is shown, and each net window's title and menus.
  std::string Windows() {
    KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
    std::string l_s = "main: " + l_pcMain->GetTitle().utf8_string() + "\n";
    for (KR_GUI_DevbarContainer* l_pcContainer :
         {l_pcMain->GetElementContainer(), l_pcMain->GetHierarchyContainer(),
          l_pcMain->GetDeclarationContainer()})
      for (wxWindow* l_pcChild : l_pcContainer->GetChildren())
        if (auto* l_pcTree = dynamic_cast<KR_WDG_Treectrl*>(l_pcChild))
          l_s += std::string(l_pcTree->IsShown() ? "shown" : "hidden") + " tree\n" +
                 gui_test::DumpTree(l_pcTree);
    for (KR_MDI_Doc* l_pcDoc : Docs()) {
      KR_GUI_Childframe* l_pcFrame = ViewOf(l_pcDoc)->GetChildframe();
      l_s += "window: " + l_pcFrame->GetTitle().utf8_string() +
             (l_pcFrame->IsShown() ? "" : " (hidden)") + "\n";
      wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
      for (size_t l_n = 0; l_pcBar && l_n < l_pcBar->GetMenuCount(); ++l_n) {
        // As each menu shows when it is opened.
        l_pcBar->GetMenu(l_n)->UpdateUI();
        l_s += l_pcBar->GetMenuLabelText(l_n).utf8_string() + ": " +
               gui_test::DumpMenu(l_pcBar->GetMenu(l_n)) + "\n";
      }
    }
    return l_s;
  }

  // The one message shown since the last look, which must name the reason; the log adds no
  // error or warning, which would show as a second message box.
  void ExpectOneMessage(const BadFile& p_rFile, korvel_test::LogCapture& p_rLog) {
    for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
      EXPECT_GT(l_rLine.level, wxLOG_Warning) << l_rLine.text;
    p_rLog.Clear();
    std::vector<korvel_test::ShownDialog> l_vShown;
    for (const korvel_test::ShownDialog& l_rShown : TakeShownDialogs())
      if (l_rShown.title != "Open File") l_vShown.push_back(l_rShown);
    std::string l_sShown;
    for (const korvel_test::ShownDialog& l_rShown : l_vShown) l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
    ASSERT_EQ(l_vShown.size(), 1u) << l_sShown;
    EXPECT_EQ(l_vShown[0].title, "Error while opening");
    EXPECT_NE(l_vShown[0].message.find(p_rFile.m_sReason), std::string::npos) << l_vShown[0].message;
  }
};

TEST_F(OpenFailureTest, OnTheCommandLineAfterAGoodNet) {
  for (const BadFile& l_rFile : BadFiles()) {
    SCOPED_TRACE(l_rFile.m_pchName);
    std::string l_sGood = CopyExample("producer_consumer.pn");
    // The reference: the good net alone.
    ASSERT_TRUE(Start({l_sGood}));
    Settle();
    const std::string l_sAlone = Windows();
    Stop();
    TakeShownDialogs();

    korvel_test::LogCapture l_cLog;
    korvel_test::FifoWatch l_cWatch(l_rFile.m_sPath);
    ASSERT_TRUE(Start({l_sGood, l_rFile.m_sPath}));
    Settle();
    ExpectOneMessage(l_rFile, l_cLog);
    ASSERT_EQ(Docs().size(), 1u);
    EXPECT_EQ(Windows(), l_sAlone);
    EXPECT_FALSE(l_cWatch.Opened());
    Stop();
  }
}

TEST_F(OpenFailureTest, ThroughFileOpenWhileNetsAreOpen) {
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("mutual_exclusion.pn")}));
  Settle();
  TakeShownDialogs();
  KR_GUI_Childframe* l_pcCurrent = ViewOf(Docs().back())->GetChildframe();
  const std::string l_sBefore = Windows();
  EXPECT_NE(l_sBefore.find("shown tree"), std::string::npos);

  for (const BadFile& l_rFile : BadFiles()) {
    // The file dialog chooses what the folder lists, folders aside.
    struct stat l_cStat;
    if (stat(l_rFile.m_sPath.c_str(), &l_cStat) != 0 || S_ISDIR(l_cStat.st_mode)) continue;
    SCOPED_TRACE(l_rFile.m_pchName);
    korvel_test::FifoWatch l_cWatch(l_rFile.m_sPath);
    korvel_test::LogCapture l_cLog;
    korvel_test::PushFileAnswer(l_rFile.m_sPath);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcCurrent, wxID_OPEN));
    Settle();
    ExpectOneMessage(l_rFile, l_cLog);
    ASSERT_EQ(Docs().size(), 2u);
    EXPECT_EQ(Windows(), l_sBefore);
    EXPECT_FALSE(l_cWatch.Opened());
  }
}

}  // namespace

namespace {

// What the program writes to its standard error stream while the object lives.
class StderrCapture {
 public:
  explicit StderrCapture(const std::string& p_sPath) : m_sPath(p_sPath) {
    fflush(stderr);
    m_nSaved = dup(2);
    const int l_nFile = open(p_sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(l_nFile, 2);
    close(l_nFile);
  }
  ~StderrCapture() { Restore(); }
  std::string Take() {
    Restore();
    return korvel_test::ReadFile(m_sPath);
  }

 private:
  void Restore() {
    if (m_nSaved < 0) return;
    fflush(stderr);
    dup2(m_nSaved, 2);
    close(m_nSaved);
    m_nSaved = -1;
  }
  std::string m_sPath;
  int m_nSaved = -1;
};

TEST_F(OpenFailureTest, AFileOfTheCommandLineThatDoesNotOpenIsNamedOnTheTerminalAndNotTimed) {
  const std::string l_sGood = CopyExample("producer_consumer.pn");
  for (const BadFile& l_rFile : BadFiles()) {
    SCOPED_TRACE(l_rFile.m_pchName);
    StderrCapture l_cTerminal(m_cDir.file("stderr.txt"));
    korvel_test::FifoWatch l_cWatch(l_rFile.m_sPath);
    ASSERT_TRUE(Start({l_rFile.m_sPath, l_sGood}));
    Settle();
    const std::string l_sTerminal = l_cTerminal.Take();
    // The log as the log window shows it.
    std::string l_sLog;
    if (wxFrame* l_pcLog = KR_GUI_Mainframe::GetMainframe()->GetExportLogWindow()->GetFrame())
      for (wxWindow* l_pcChild : l_pcLog->GetChildren())
        if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) l_sLog += l_pcText->GetValue().utf8_string();
    EXPECT_NE(l_sTerminal.find("Korvel: "), std::string::npos) << l_sTerminal;
    EXPECT_NE(l_sTerminal.find(l_rFile.m_sPath), std::string::npos) << l_sTerminal;
    EXPECT_NE(l_sTerminal.find(l_rFile.m_sReason), std::string::npos) << l_sTerminal;
    // The good net alone was loaded and timed.
    EXPECT_NE(l_sLog.find("Start loading file " + l_rFile.m_sPath), std::string::npos) << l_sLog;
    size_t l_nFinished = 0;
    for (size_t l_nAt = l_sLog.find("Finished loading in"); l_nAt != std::string::npos;
         l_nAt = l_sLog.find("Finished loading in", l_nAt + 1))
      ++l_nFinished;
    EXPECT_EQ(l_nFinished, 1u) << l_sLog;
    EXPECT_EQ(Docs().size(), 1u);
    EXPECT_FALSE(l_cWatch.Opened());
    TakeShownDialogs();
    Stop();
  }
}

}  // namespace
