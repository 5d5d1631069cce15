// The windows of a start as the window manager shows them: a message box opens above every
// other window of the program and has the keys; the log window, which comes up with the text of
// the start, leaves the main window's title, menu bar, tool bars, tabs and net free. Where windows
// are and how they are stacked is asked of the X server.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/treectrl.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "ServerView.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

using korvel_test::LogFrame;
using korvel_test::AnswerTheNextBoxByKey;
using korvel_test::BoxSeen;
using korvel_test::Server;

// The part of the main window that the log window must leave free, as the X server shows it:
// the window manager's frame around the main window, from its top down to the top of the net
// window's drawing (below the menu bar, the tool bars and the tabs).
wxRect HeadOnServer(const Server& p_rServer, KR_GUI_Canvas* p_pcCanvas) {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  const wxRect l_cFrame = p_rServer.RectOf(p_rServer.FrameOf(l_pcMain->m_widget));
  GdkWindow* l_pcDrawing = p_pcCanvas ? gtk_widget_get_window(p_pcCanvas->m_wxwindow) : nullptr;
  const int l_nCanvasTop = l_pcDrawing ? p_rServer.RectOf(gdk_x11_window_get_xid(l_pcDrawing)).y : l_cFrame.y;
  return wxRect(l_cFrame.x, l_cFrame.y, l_cFrame.width, l_nCanvasTop - l_cFrame.y);
}

// The part at the main window's bottom that the log window must leave free, as the X server shows
// it: from the top of the status bar down to the bottom of the window manager's frame.
wxRect FootOnServer(const Server& p_rServer) {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  const wxRect l_cFrame = p_rServer.RectOf(p_rServer.FrameOf(l_pcMain->m_widget));
  wxStatusBar* l_pcBar = l_pcMain->GetStatusBar();
  GdkWindow* l_pcWindow = l_pcBar ? gtk_widget_get_window(l_pcBar->m_widget) : nullptr;
  if (!l_pcWindow) return wxRect();
  const int l_nTop = p_rServer.RectOf(gdk_x11_window_get_xid(l_pcWindow)).y;
  return wxRect(l_cFrame.x, l_nTop, l_cFrame.width, l_cFrame.GetBottom() + 1 - l_nTop);
}

std::string Text(const wxRect& p_cRect) {
  return std::to_string(p_cRect.x) + "," + std::to_string(p_cRect.y) + " " + std::to_string(p_cRect.width) + "x" +
         std::to_string(p_cRect.height);
}

// The centres of the net's top-level nodes as the file places them, on the screen as the X server
// shows the net window's drawing (at its scroll position and zoom): those the drawing shows.
std::vector<wxPoint> NodesOnServer(const Server& p_rServer, KR_GUI_Canvas* p_pcCanvas, const std::string& p_sFile) {
  std::vector<wxPoint> l_vNodes;
  GdkWindow* l_pcDrawing = p_pcCanvas ? gtk_widget_get_window(p_pcCanvas->m_wxwindow) : nullptr;
  if (!l_pcDrawing) return l_vNodes;
  const wxRect l_cShown = p_rServer.RectOf(gdk_x11_window_get_xid(l_pcDrawing));
  int l_nUnitX = 1, l_nUnitY = 1, l_nStartX = 0, l_nStartY = 0;
  p_pcCanvas->GetScrollPixelsPerUnit(&l_nUnitX, &l_nUnitY);
  p_pcCanvas->GetViewStart(&l_nStartX, &l_nStartY);
  const std::string l_sText = korvel_test::ReadFile(p_sFile);
  auto l_fNumber = [](const std::string& p_sTag, const std::string& p_sName) -> double {
    const size_t l_nAt = p_sTag.find(" " + p_sName + "=\"");
    return l_nAt == std::string::npos ? NAN : std::atof(p_sTag.c_str() + l_nAt + p_sName.size() + 3);
  };
  for (size_t l_nAt = l_sText.find("<graphic "); l_nAt != std::string::npos; l_nAt = l_sText.find("<graphic ", l_nAt + 1)) {
    const std::string l_sTag = l_sText.substr(l_nAt, l_sText.find('>', l_nAt) - l_nAt);
    // A node's own graphic: in the top net, shown, and no attribute's (which has a parent).
    if (l_sTag.find(" grparent=") != std::string::npos || l_sTag.find(" net=\"1\"") == std::string::npos ||
        l_sTag.find(" show=\"1\"") == std::string::npos)
      continue;
    const double l_nX = l_fNumber(l_sTag, "x"), l_nY = l_fNumber(l_sTag, "y");
    if (std::isnan(l_nX) || std::isnan(l_nY)) continue;
    const wxPoint l_cNode(l_cShown.x + int(l_nX * p_pcCanvas->GetZoom()) - l_nStartX * l_nUnitX,
                          l_cShown.y + int(l_nY * p_pcCanvas->GetZoom()) - l_nStartY * l_nUnitY);
    if (l_cShown.Contains(l_cNode)) l_vNodes.push_back(l_cNode);
  }
  return l_vNodes;
}

KR_GUI_Canvas* CanvasIn(wxWindow* p_pcWindow) {
  if (auto* l_pcCanvas = dynamic_cast<KR_GUI_Canvas*>(p_pcWindow)) return l_pcCanvas;
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
    if (KR_GUI_Canvas* l_pcCanvas = CanvasIn(l_pcChild)) return l_pcCanvas;
  return nullptr;
}

// The toolkit's warnings among the lines of the terminal's file, one a line.
std::string ToolkitLines(const std::string& p_sTerminal) {
  std::string l_sToolkit;
  std::istringstream l_cLines(korvel_test::ReadFile(p_sTerminal));
  for (std::string l_sLine; std::getline(l_cLines, l_sLine);)
    if (l_sLine.find("Gtk-CRITICAL") != std::string::npos || l_sLine.find("Gtk-WARNING") != std::string::npos)
      l_sToolkit += l_sLine + "\n";
  return l_sToolkit;
}

// The items of the tree below the item, in the order the tree shows them.
void TreeItems(wxTreeCtrl* p_pcTree, const wxTreeItemId& p_cItem, std::vector<wxTreeItemId>& p_rvItems) {
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = p_pcTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = p_pcTree->GetNextChild(p_cItem, l_cCookie)) {
    p_rvItems.push_back(l_cChild);
    TreeItems(p_pcTree, l_cChild, p_rvItems);
  }
}

class StartupWindowsTest : public InputTest {
 protected:
  // Lets the window manager map and place what the program showed, and the program's idle
  // time pass (until its windows have settled).
  static void LetWindowsComeUp() {
    korvel_test::SettleInput();
  }

  // A start that leaves the main window maximised when it ends, as the user left it; the next
  // start opens it so.
  void EndWithMainWindowMaximised() {
    ASSERT_TRUE(Start({}));
    KR_GUI_Mainframe::GetMainframe()->Maximize(true);
    // The window manager maximises it in its own time.
    ASSERT_TRUE(korvel_test::WaitUntil([] { return KR_GUI_Mainframe::GetMainframe()->IsMaximized(); },
                                       korvel_test::WAIT_BOUND, "the main window to be maximised"));
    korvel_test::SettleInput();
    // Closed as the user closes it, which keeps its state for the next start.
    KR_GUI_Mainframe::GetMainframe()->Close();
    korvel_test::SettleInput();
    Stop();
    Drop();
  }

  // A start that leaves the log window at that place when it ends, as the user left it.
  void EndWithLogWindowAt(const wxRect& p_cPlace) {
    ASSERT_TRUE(Start({}));
    LogFrame()->SetSize(p_cPlace);
    Stop();
    Drop();
  }
};

// Every line the toolkit writes on the terminal is a fault of the program (first here: what a
// window's first showing does is seen in a process's first start only): a part laid out in
// less room than it takes, a widget used before it exists. The start is watched through the
// showing of the main window, the net windows and the log window.
TEST_F(StartupWindowsTest, AStartWritesNoToolkitWarningOnTheTerminal) {
  const std::vector<std::vector<std::string>> l_vStarts = {
      {},
      {CopyExample("producer_consumer.pn")},
      {CopyExample("print_shop.colspn"), CopyExample("two_tanks.colhpn")},
  };
  const std::string l_sErrors = m_cDir.file("terminal.txt");
  for (const std::vector<std::string>& l_vArgs : l_vStarts) {
    SCOPED_TRACE(std::to_string(l_vArgs.size()) + " nets");
    {
      korvel_test::ErrorsToFile l_cTerminal(l_sErrors);
      ASSERT_TRUE(Start(l_vArgs));
      ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
      // A net's loading is logged, and its text brings the log window up.
      if (!l_vArgs.empty()) {
        EXPECT_TRUE(WaitUntilViewable(LogFrame())) << "the log window did not come up";
      }
      LetWindowsComeUp();
    }
    EXPECT_EQ("", ToolkitLines(l_sErrors));
    Stop();
    Drop();
  }
}

// The rule of the start holds for Help/Help (F1): its window and every page of the book, shown
// by a click on its title in the contents; and for the windows that the book's pages tell the
// user to open through the menus of the main window and the net window: the preferences, Check
// Net, the layout, the property dialog of a place and the simulation.
TEST_F(StartupWindowsTest, TheHelpWindowAndTheWindowsItsPagesOpenWriteNoToolkitWarning) {
  const std::string l_sErrors = m_cDir.file("terminal.txt");
  // The book as the build installs it: "help" in the data folder of the program.
  const std::string l_sData = m_cDir.path() + "/share/Korvel";
  std::filesystem::create_directories(l_sData);
  std::filesystem::copy(korvel_test::SourceDir() + "/help", l_sData, std::filesystem::copy_options::recursive);
  struct Installed {
    explicit Installed(const std::string& p_sPrefix) { Paths().SetInstallPrefix(wxString::FromUTF8(p_sPrefix)); }
    ~Installed() { Paths().SetInstallPrefix(wxEmptyString); }
    static wxStandardPaths& Paths() { return static_cast<wxStandardPaths&>(wxStandardPaths::Get()); }
  } l_cInstalled(m_cDir.path());
  // The windows looked at, by their titles.
  std::vector<std::string> l_vSeen;
  // Each modal window is looked at once it is up, then cancelled.
  const auto l_fCancelOnceUp = [&l_vSeen] {
    korvel_test::PushDialogAction([&l_vSeen](wxDialog* p_pcDialog) {
      LetWindowsComeUp();
      l_vSeen.push_back(p_pcDialog->GetTitle().utf8_string());
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
  };
  {
    korvel_test::ErrorsToFile l_cTerminal(l_sErrors);
    Open("epidemic_vaccination.spn");
    KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
    ASSERT_TRUE(WaitUntilViewable(l_pcMain));
    CloseLogWindow();
    // F1 typed into the net window, which a click on its drawing gives the keys.
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    ASSERT_TRUE(korvel_test::WaitUntilFocused(m_pcCanvas));
    korvel_test::TypeKey(WXK_F1);
    wxHtmlHelpFrame* l_pcHelp = nullptr;
    ASSERT_TRUE(korvel_test::WaitUntil([&] { return (l_pcHelp = l_pcMain->GetHelpController()->GetFrame()) != nullptr; },
                                       korvel_test::WAIT_BOUND, "F1 to open the help window"));
    ASSERT_TRUE(WaitUntilViewable(l_pcHelp));
    LetWindowsComeUp();
    l_vSeen.push_back(l_pcHelp->GetTitle().utf8_string());
    wxTreeCtrl* l_pcTree = l_pcHelp->GetHelpWindow()->GetTreeCtrl();
    std::vector<wxTreeItemId> l_vItems;
    TreeItems(l_pcTree, l_pcTree->GetRootItem(), l_vItems);
    EXPECT_GT(l_vItems.size(), 10u);
    for (const wxTreeItemId& l_cItem : l_vItems) {
      l_pcTree->EnsureVisible(l_cItem);
      korvel_test::SettleInput();
      wxRect l_cRect;
      if (!l_pcTree->GetBoundingRect(l_cItem, l_cRect, true)) continue;
      korvel_test::ClickAt(l_pcTree, l_cRect.GetPosition() + wxPoint(l_cRect.width / 2, l_cRect.height / 2));
    }
    LetWindowsComeUp();
    l_pcHelp->Close();
    LetWindowsComeUp();
    // File/Preferences..., Edit/Check Net... and Edit/Layout...
    struct Step {
      int command;
      bool view;  // a command of the net window
    } l_aSteps[] = {{KR_ID_PREFERENCES, false}, {KR_ID_CHECK_NET, true}, {KR_ID_LAYOUT, true}};
    for (const Step& l_rStep : l_aSteps) {
      l_fCancelOnceUp();
      wxCommandEvent l_cEvent(wxEVT_MENU, l_rStep.command);
      if (l_rStep.view) {
        m_pcView->ProcessEvent(l_cEvent);
      } else {
        l_cEvent.SetEventObject(l_pcMain);
        l_pcMain->ProcessWindowEvent(l_cEvent);
      }
      LetWindowsComeUp();
    }
    // The property dialog of a place, as a double click opens it.
    KR_Graphic* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front()->GetGraphics()->front();
    EditProperties({l_pcPlace}, [&l_vSeen](KR_DLG_ShapeProperties* p_pcDialog) {
      LetWindowsComeUp();
      l_vSeen.push_back(p_pcDialog->GetTitle().utf8_string());
    });
    // View/Start Simulation-Mode: a window that stays open beside the net.
    if (KR_DLG_Simulation* l_pcSimulation = OpenSimulation()) {
      LetWindowsComeUp();
      l_vSeen.push_back(l_pcSimulation->GetTitle().utf8_string());
      l_pcSimulation->Close(true);
      LetWindowsComeUp();
    }
    korvel_test::TakeShownDialogs();
  }
  std::string l_sSeen;
  for (const std::string& l_sTitle : l_vSeen) l_sSeen += l_sTitle + "; ";
  EXPECT_EQ("Help: Korvel Help; Global Preferences; Check a net; Layout Properties; Edit Properties; Simulation results; ",
            l_sSeen);
  EXPECT_EQ("", ToolkitLines(l_sErrors));
  Stop();
  Drop();
}

TEST_F(StartupWindowsTest, TheBoxOfAFileThatDoesNotOpenIsAboveEveryWindowAndHasTheKeys) {
  struct Case {
    const char* name;
    bool netFirst;
  } l_aCases[] = {{"the missing file alone", false}, {"a net, then the missing file", true}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    std::vector<std::string> l_vArgs;
    if (l_rCase.netFirst) l_vArgs.push_back(CopyExample("producer_consumer.pn"));
    // Typed as the user types it, in the folder the program is started from.
    l_vArgs.push_back("nosuchfile.pn");
    korvel_test::TakeShownDialogs();
    BoxSeen l_cSeen;
    AnswerTheNextBoxByKey(l_cSeen);
    const wxString l_sBefore = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(m_cDir.path())));
    const bool l_bStarted = Start(l_vArgs);
    wxSetWorkingDirectory(l_sBefore);
    ASSERT_TRUE(l_bStarted);
    LetWindowsComeUp();
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Error while opening", l_vShown[0].title);
    EXPECT_TRUE(l_cSeen.shown);
    EXPECT_TRUE(l_cSeen.above) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.topmost) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.hasKeys) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.closedByKey);
    // The text of the start comes up once the box is closed, below the main window's head.
    wxFrame* l_pcLog = LogFrame();
    ASSERT_NE(nullptr, l_pcLog);
    EXPECT_TRUE(WaitUntilViewable(l_pcLog));
    Server l_cServer;
    const wxRect l_cLog = l_cServer.RectOf(l_cServer.FrameOf(l_pcLog->m_widget));
    const wxRect l_cHead = HeadOnServer(l_cServer, CanvasIn(KR_GUI_Mainframe::GetMainframe()));
    EXPECT_FALSE(l_cLog.Intersects(l_cHead)) << "log " << Text(l_cLog) << ", head " << Text(l_cHead);
    const wxRect l_cFoot = FootOnServer(l_cServer);
    EXPECT_FALSE(l_cLog.Intersects(l_cFoot)) << "log " << Text(l_cLog) << ", foot " << Text(l_cFoot);
    EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(l_cLog)) << Text(l_cLog);
    Stop();
  }
}

TEST_F(StartupWindowsTest, TheLogWindowOfAStartWithANetLeavesTheMenuBarTheTabsAndTheNetFree) {
  const wxRect l_cArea = wxDisplay(0u).GetClientArea();
  struct Case {
    const char* name;
    wxRect stored;    // where the log window was when an earlier run ended; empty: never placed
    bool kept;        // it opens there
    bool maximised;   // the main window was left maximised
  } l_aCases[] = {
      {"never placed", wxRect(), false, false},
      // Where an earlier start put it by itself: over the main window's head.
      {"left over the head", wxRect(int(0.3 * l_cArea.width), int(0.3 * l_cArea.height), 600, 400), false, false},
      {"left clear of the main window", wxRect(l_cArea.x + 20, l_cArea.y + 20, 200, 150), true, false},
      // Over the status bar, reaching below the screen.
      {"left over the status bar", wxRect(int(0.3 * l_cArea.width), l_cArea.GetBottom() - 300, 600, 400), false,
       false},
      // The status bar at the screen's bottom.
      {"never placed, the main window maximised", wxRect(), false, true},
      {"left at the screen's bottom, the main window maximised",
       wxRect(int(0.3 * l_cArea.width), l_cArea.GetBottom() - 400, 600, 400), false, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    if (!l_rCase.stored.IsEmpty()) EndWithLogWindowAt(l_rCase.stored);
    if (l_rCase.maximised) EndWithMainWindowMaximised();
    const std::string l_sNet = CopyExample("producer_consumer.pn");
    ASSERT_TRUE(Start({l_sNet}));
    wxFrame* l_pcLog = LogFrame();
    ASSERT_NE(nullptr, l_pcLog);
    ASSERT_TRUE(WaitUntilViewable(l_pcLog)) << "the start's text did not bring the log window up";
    LetWindowsComeUp();
    Server l_cServer;
    const wxRect l_cLog = l_cServer.RectOf(l_cServer.FrameOf(l_pcLog->m_widget));
    const wxRect l_cHead = HeadOnServer(l_cServer, CanvasIn(KR_GUI_Mainframe::GetMainframe()));
    ASSERT_GT(l_cHead.height, 0);
    EXPECT_FALSE(l_cLog.Intersects(l_cHead)) << "log " << Text(l_cLog) << ", head " << Text(l_cHead);
    const wxRect l_cFoot = FootOnServer(l_cServer);
    ASSERT_GT(l_cFoot.height, 0);
    EXPECT_EQ(l_rCase.maximised, KR_GUI_Mainframe::GetMainframe()->IsMaximized());
    EXPECT_FALSE(l_cLog.Intersects(l_cFoot)) << "log " << Text(l_cLog) << ", foot " << Text(l_cFoot);
    EXPECT_TRUE(l_cArea.Contains(l_cLog)) << Text(l_cLog);
    // The net opened is what the user sees: the log window covers none of its nodes.
    const std::vector<wxPoint> l_vNodes = NodesOnServer(l_cServer, CanvasIn(KR_GUI_Mainframe::GetMainframe()), l_sNet);
    EXPECT_FALSE(l_vNodes.empty());
    for (const wxPoint& l_cNode : l_vNodes)
      EXPECT_FALSE(l_cLog.Contains(l_cNode)) << "log " << Text(l_cLog) << " over the node at " << l_cNode.x << ","
                                             << l_cNode.y;
    if (l_rCase.kept) {
      // Where it opened, as the program keeps it for the next start.
      ASSERT_TRUE(korvel_test::WaitUntilPlaceTold(l_pcLog));
      EXPECT_EQ(l_rCase.stored.GetPosition(), l_pcLog->GetPosition());
      EXPECT_EQ(l_rCase.stored.GetPosition(), l_cLog.GetPosition());
    }
    Stop();
    Drop();
  }
}

// The rule by which the log window opens, against screen areas other than the test's. A main
// window of 800 x 600 at (240, 212) has its head down to 332 and its foot from 790; the wanted
// places are worked out by hand.
TEST(LogWindowPlace, MovesOntoTheScreenAndOffTheHeadTheFootAndTheNetOfTheMainWindowOnly) {
  const wxRect l_cScreen(0, 0, 1280, 1024);
  const wxRect l_cHead(240, 212, 800, 120), l_cNoFoot;
  const wxRect l_cFoot(240, 790, 800, 22);
  struct Case {
    const char* name;
    wxRect window, head, foot, area, wanted;
    wxRect net;  // the part of the screen on which the net window shows the net; empty: none
  } l_aCases[] = {
      {"clear of the head: kept", {100, 500, 600, 400}, l_cHead, l_cNoFoot, l_cScreen, {100, 500, 600, 400}},
      {"beside the main window: kept", {1050, 100, 200, 300}, l_cHead, l_cNoFoot, l_cScreen, {1050, 100, 200, 300}},
      {"over the head: to the bottom", {384, 307, 600, 400}, l_cHead, l_cNoFoot, l_cScreen, {384, 624, 600, 400}},
      {"taller than the room below: cut", {384, 100, 600, 1000}, l_cHead, l_cNoFoot, l_cScreen, {384, 332, 600, 692}},
      {"sticking out on the right: moved in", {900, 250, 600, 300}, l_cHead, l_cNoFoot, l_cScreen,
       {680, 724, 600, 300}},
      {"maximised main window", {384, 100, 600, 400}, {0, 0, 1280, 150}, l_cNoFoot, l_cScreen, {384, 624, 600, 400}},
      {"head near the bottom: above it", {300, 850, 500, 300}, {200, 800, 800, 150}, l_cNoFoot, l_cScreen,
       {300, 500, 500, 300}},
      {"no room anywhere: kept", {10, 10, 500, 300}, {0, 0, 1280, 1000}, l_cNoFoot, l_cScreen, {10, 10, 500, 300}},
      {"second screen", {1400, 100, 600, 400}, {1300, 50, 900, 100}, l_cNoFoot, {1280, 0, 1920, 1080},
       {1400, 680, 600, 400}},
      {"panel at the top", {384, 40, 600, 400}, {240, 30, 800, 120}, l_cNoFoot, {0, 28, 1280, 996},
       {384, 624, 600, 400}},
      // The main window's status bar stays free too.
      {"over the head, too tall for below the main window: between head and foot", {384, 307, 600, 400}, l_cHead,
       l_cFoot, l_cScreen, {384, 390, 600, 400}},
      {"over the status bar: below the main window", {384, 700, 600, 200}, l_cHead, l_cFoot, l_cScreen,
       {384, 824, 600, 200}},
      {"taller than every room: cut to the one between", {384, 100, 600, 1000}, l_cHead, l_cFoot, l_cScreen,
       {384, 332, 600, 458}},
      // A maximised main window on a screen of 1000 pixels, its status bar at the screen's bottom.
      {"maximised, over its status bar and below the screen", {384, 600, 600, 415}, {0, 0, 1280, 150},
       {0, 975, 1280, 25}, {0, 0, 1280, 1000}, {384, 560, 600, 415}},
      // Off the screen, it is moved onto it first; clear of the main window there, it stays.
      {"below the screen's bottom: moved up", {50, 900, 150, 200}, l_cHead, l_cFoot, l_cScreen,
       {50, 824, 150, 200}},
      {"moved up onto the status bar: between head and foot", {384, 1000, 600, 250}, l_cHead, l_cFoot, l_cScreen,
       {384, 540, 600, 250}},
      {"left of the screen: moved in", {-300, 850, 400, 100}, l_cHead, l_cFoot, l_cScreen, {0, 850, 400, 100}},
      {"larger than the screen: cut to it", {0, 0, 1400, 1100}, {0, 0, 0, 0}, l_cNoFoot, l_cScreen,
       {0, 0, 1280, 1024}},
      // The net the net window shows stays in sight: between head and foot the window goes below
      // the drawing or beside it, never over it.
      {"between head and foot, clear of the net: kept", {250, 400, 300, 300}, l_cHead, l_cFoot, l_cScreen,
       {250, 400, 300, 300}, {700, 340, 300, 200}},
      {"over the net, room below the drawing", {600, 400, 400, 240}, l_cHead, l_cFoot, l_cScreen,
       {600, 550, 400, 240}, {700, 340, 300, 200}},
      {"over the net, too tall for below it: left of it", {600, 400, 400, 300}, l_cHead, l_cFoot, l_cScreen,
       {300, 490, 400, 300}, {700, 340, 300, 200}},
      {"over the net, no room left of it: right of it", {500, 400, 400, 300}, l_cHead, l_cFoot, l_cScreen,
       {740, 490, 400, 300}, {240, 340, 500, 440}},
      {"the net fills the main window: below it, cut", {300, 400, 600, 400}, l_cHead, l_cFoot, l_cScreen,
       {300, 812, 600, 212}, {0, 332, 1280, 458}},
      {"maximised main window, a tall net: right of it", {384, 100, 600, 400}, {0, 0, 1280, 150}, l_cNoFoot,
       l_cScreen, {600, 624, 600, 400}, {100, 200, 500, 600}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    const wxRect l_cPlace =
        KR_GUI_LogWindow::ClearOf(l_rCase.window, l_rCase.head, l_rCase.foot, l_rCase.area, l_rCase.net);
    EXPECT_EQ(l_rCase.wanted, l_cPlace) << Text(l_cPlace);
  }
}

}  // namespace
