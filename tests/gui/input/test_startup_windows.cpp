// The windows of a start as the window manager shows them: a message box opens above every
// other window of the program and has the keys; the log window, which comes up with the text of
// the start, leaves the main window's title, menu bar, tool bars and tabs free. Where windows
// are and how they are stacked is asked of the X server.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/toplevel.h>

#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// The X server's view of the program's top-level windows.
class Server {
 public:
  Server() : m_pcDisplay(XOpenDisplay(nullptr)) {}
  ~Server() {
    if (m_pcDisplay) XCloseDisplay(m_pcDisplay);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The window that the window manager put around the widget's top-level window (a child of
  // the root), or 0.
  Window FrameOf(GtkWidget* p_pcWidget) const {
    GdkWindow* l_pcWindow = p_pcWidget ? gtk_widget_get_window(gtk_widget_get_toplevel(p_pcWidget)) : nullptr;
    return l_pcWindow ? RootChild(gdk_x11_window_get_xid(l_pcWindow)) : 0;
  }
  // The root's child that holds the window, or 0.
  Window RootChild(Window p_nWindow) const {
    Window l_nRoot = 0, l_nParent = 0, *l_pnChildren = nullptr;
    unsigned l_nCount = 0;
    while (p_nWindow && XQueryTree(m_pcDisplay, p_nWindow, &l_nRoot, &l_nParent, &l_pnChildren, &l_nCount)) {
      if (l_pnChildren) XFree(l_pnChildren);
      if (l_nParent == l_nRoot) return p_nWindow;
      p_nWindow = l_nParent;
    }
    return 0;
  }
  // The place of a child of the root, or of any window, on the screen.
  wxRect RectOf(Window p_nWindow) const {
    XWindowAttributes l_cAttributes;
    if (!p_nWindow || !XGetWindowAttributes(m_pcDisplay, p_nWindow, &l_cAttributes)) return wxRect();
    int l_nX = 0, l_nY = 0;
    Window l_nChild = 0;
    XTranslateCoordinates(m_pcDisplay, p_nWindow, DefaultRootWindow(m_pcDisplay), 0, 0, &l_nX, &l_nY, &l_nChild);
    return wxRect(l_nX, l_nY, l_cAttributes.width, l_cAttributes.height);
  }
  bool Viewable(Window p_nWindow) const {
    XWindowAttributes l_cAttributes;
    return p_nWindow && XGetWindowAttributes(m_pcDisplay, p_nWindow, &l_cAttributes) &&
           l_cAttributes.map_state == IsViewable;
  }
  // The place of the window among the root's children, from the bottom; -1 when not there.
  int StackPlace(Window p_nFrame) const {
    Window l_nRoot = 0, l_nParent = 0, *l_pnChildren = nullptr;
    unsigned l_nCount = 0;
    int l_nPlace = -1;
    if (XQueryTree(m_pcDisplay, DefaultRootWindow(m_pcDisplay), &l_nRoot, &l_nParent, &l_pnChildren, &l_nCount)) {
      for (unsigned l_n = 0; l_n < l_nCount; ++l_n)
        if (l_pnChildren[l_n] == p_nFrame) l_nPlace = int(l_n);
      if (l_pnChildren) XFree(l_pnChildren);
    }
    return l_nPlace;
  }
  // The top-most child of the root that the window manager stacks and the X server shows (of
  // any program, the window manager's own included), or 0. Windows that pass by the window
  // manager (the toolkit's hidden helper window, menus while they are open) do not count.
  Window TopViewable() const {
    Window l_nRoot = 0, l_nParent = 0, *l_pnChildren = nullptr;
    unsigned l_nCount = 0;
    Window l_nTop = 0;
    if (XQueryTree(m_pcDisplay, DefaultRootWindow(m_pcDisplay), &l_nRoot, &l_nParent, &l_pnChildren, &l_nCount)) {
      for (unsigned l_n = l_nCount; l_n-- > 0 && !l_nTop;) {
        XWindowAttributes l_cAttributes;
        if (XGetWindowAttributes(m_pcDisplay, l_pnChildren[l_n], &l_cAttributes) &&
            l_cAttributes.map_state == IsViewable && l_cAttributes.c_class == InputOutput &&
            !l_cAttributes.override_redirect)
          l_nTop = l_pnChildren[l_n];
      }
      if (l_pnChildren) XFree(l_pnChildren);
    }
    return l_nTop;
  }
  // The root's child that has the keyboard focus, or 0.
  Window FocusFrame() const {
    Window l_nFocus = 0;
    int l_nRevert = 0;
    XGetInputFocus(m_pcDisplay, &l_nFocus, &l_nRevert);
    return l_nFocus > PointerRoot ? RootChild(l_nFocus) : 0;
  }
  GtkWidget* GdkToplevelOf(wxWindow* p_pcWindow) const {
    return p_pcWindow && p_pcWindow->m_widget ? gtk_widget_get_toplevel(p_pcWindow->m_widget) : nullptr;
  }

 private:
  Display* m_pcDisplay;
};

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

std::string Text(const wxRect& p_cRect) {
  return std::to_string(p_cRect.x) + "," + std::to_string(p_cRect.y) + " " + std::to_string(p_cRect.width) + "x" +
         std::to_string(p_cRect.height);
}

wxFrame* LogFrame() {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  return l_pcMain && l_pcMain->GetExportLogWindow() ? l_pcMain->GetExportLogWindow()->GetFrame() : nullptr;
}

KR_GUI_Canvas* CanvasIn(wxWindow* p_pcWindow) {
  if (auto* l_pcCanvas = dynamic_cast<KR_GUI_Canvas*>(p_pcWindow)) return l_pcCanvas;
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
    if (KR_GUI_Canvas* l_pcCanvas = CanvasIn(l_pcChild)) return l_pcCanvas;
  return nullptr;
}

class StartupWindowsTest : public InputTest {
 protected:
  // Lets the window manager map and place what the program showed, and the program's idle
  // time pass (until its windows have settled).
  static void LetWindowsComeUp() {
    korvel_test::SettleInput();
  }

  // What the user sees of a message box while it is open.
  struct BoxSeen {
    bool shown = false;        // the X server shows it
    bool above = false;        // above every other shown window of the program
    bool topmost = false;      // the top-most window on the screen
    bool hasKeys = false;      // the keyboard focus is in it
    bool closedByKey = false;  // Return typed into the focused window answered it
    std::string stack;         // the program's windows from the bottom, for the failure text
  };

  // Answers the next message box as a user: looks at it once the windows came up, then types
  // Return. The box is answered by its button should the key not reach it.
  static void AnswerTheNextBoxByKey(BoxSeen& p_rSeen) {
    korvel_test::PushDialogAction([&p_rSeen](wxDialog* p_pcBox) {
      LetWindowsComeUp();
      Server l_cServer;
      const Window l_nBox = l_cServer.FrameOf(p_pcBox->m_widget);
      p_rSeen.shown = l_cServer.Viewable(l_nBox);
      const int l_nBoxPlace = l_cServer.StackPlace(l_nBox);
      p_rSeen.above = p_rSeen.shown;
      for (wxWindow* l_pcWindow : wxTopLevelWindows) {
        if (!l_pcWindow->IsShown() || l_pcWindow == p_pcBox) continue;
        const Window l_nFrame = l_cServer.FrameOf(l_pcWindow->m_widget);
        if (!l_cServer.Viewable(l_nFrame)) continue;
        const int l_nPlace = l_cServer.StackPlace(l_nFrame);
        p_rSeen.stack += l_pcWindow->GetLabel().utf8_string() + " at " + std::to_string(l_nPlace) + "; ";
        p_rSeen.above = p_rSeen.above && l_nPlace < l_nBoxPlace;
      }
      p_rSeen.stack += "the box at " + std::to_string(l_nBoxPlace);
      p_rSeen.topmost = l_nBox && l_cServer.TopViewable() == l_nBox;
      p_rSeen.hasKeys = l_nBox && l_cServer.FocusFrame() == l_nBox;
      bool l_bAnswered = false;
      const gulong l_nHandler = g_signal_connect(
          p_pcBox->m_widget, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer p_pAnswered) {
            *static_cast<bool*>(p_pAnswered) = true;
          }),
          &l_bAnswered);
      korvel_test::TypeKey(WXK_RETURN);
      korvel_test::SettleInput();
      g_signal_handler_disconnect(p_pcBox->m_widget, l_nHandler);
      p_rSeen.closedByKey = l_bAnswered;
      if (!l_bAnswered) korvel_test::AnswerMessageDialog(p_pcBox, wxID_OK);
    });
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
    std::string l_sToolkit;
    std::istringstream l_cLines(korvel_test::ReadFile(l_sErrors));
    for (std::string l_sLine; std::getline(l_cLines, l_sLine);)
      if (l_sLine.find("Gtk-CRITICAL") != std::string::npos || l_sLine.find("Gtk-WARNING") != std::string::npos)
        l_sToolkit += l_sLine + "\n";
    EXPECT_EQ("", l_sToolkit);
    Stop();
    Drop();
  }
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
    Stop();
  }
}

TEST_F(StartupWindowsTest, TheLogWindowOfAStartWithANetLeavesTheMenuBarAndTheTabsFree) {
  const wxRect l_cArea = wxDisplay(0u).GetClientArea();
  struct Case {
    const char* name;
    wxRect stored;  // where the log window was when an earlier run ended; empty: never placed
    bool kept;      // it opens there
  } l_aCases[] = {
      {"never placed", wxRect(), false},
      // Where an earlier start put it by itself: over the main window's head.
      {"left over the head", wxRect(int(0.3 * l_cArea.width), int(0.3 * l_cArea.height), 600, 400), false},
      {"left clear of the main window", wxRect(l_cArea.x + 20, l_cArea.y + 20, 200, 150), true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    if (!l_rCase.stored.IsEmpty()) EndWithLogWindowAt(l_rCase.stored);
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
    wxFrame* l_pcLog = LogFrame();
    ASSERT_NE(nullptr, l_pcLog);
    ASSERT_TRUE(WaitUntilViewable(l_pcLog)) << "the start's text did not bring the log window up";
    LetWindowsComeUp();
    Server l_cServer;
    const wxRect l_cLog = l_cServer.RectOf(l_cServer.FrameOf(l_pcLog->m_widget));
    const wxRect l_cHead = HeadOnServer(l_cServer, CanvasIn(KR_GUI_Mainframe::GetMainframe()));
    ASSERT_GT(l_cHead.height, 0);
    EXPECT_FALSE(l_cLog.Intersects(l_cHead)) << "log " << Text(l_cLog) << ", head " << Text(l_cHead);
    EXPECT_TRUE(l_cArea.Contains(l_cLog)) << Text(l_cLog);
    if (l_rCase.kept) {
      EXPECT_EQ(l_rCase.stored.GetPosition(), l_pcLog->GetPosition());
    }
    Stop();
    Drop();
  }
}

// The rule by which the log window opens, against screen areas other than the test's.
TEST(LogWindowPlace, MovesOffTheHeadOfTheMainWindowOnly) {
  const wxRect l_cScreen(0, 0, 1280, 1024);
  struct Case {
    const char* name;
    wxRect window, head, area, wanted;
  } l_aCases[] = {
      {"clear of the head: kept", {100, 500, 600, 400}, {240, 212, 800, 120}, l_cScreen, {100, 500, 600, 400}},
      {"beside the main window: kept", {1050, 100, 200, 300}, {240, 212, 800, 120}, l_cScreen, {1050, 100, 200, 300}},
      {"over the head: to the bottom", {384, 307, 600, 400}, {240, 212, 800, 120}, l_cScreen, {384, 624, 600, 400}},
      {"taller than the room below: cut", {384, 100, 600, 1000}, {240, 212, 800, 120}, l_cScreen, {384, 332, 600, 692}},
      {"sticking out on the right: moved in", {900, 250, 600, 300}, {240, 212, 800, 120}, l_cScreen, {680, 724, 600, 300}},
      {"maximised main window", {384, 100, 600, 400}, {0, 0, 1280, 150}, l_cScreen, {384, 624, 600, 400}},
      {"head near the bottom: above it", {300, 850, 500, 300}, {200, 800, 800, 150}, l_cScreen, {300, 500, 500, 300}},
      {"no room anywhere: kept", {10, 10, 500, 300}, {0, 0, 1280, 1000}, l_cScreen, {10, 10, 500, 300}},
      {"second screen", {1400, 100, 600, 400}, {1300, 50, 900, 100}, {1280, 0, 1920, 1080}, {1400, 680, 600, 400}},
      {"panel at the top", {384, 40, 600, 400}, {240, 30, 800, 120}, {0, 28, 1280, 996}, {384, 624, 600, 400}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    const wxRect l_cPlace = KR_GUI_LogWindow::ClearOf(l_rCase.window, l_rCase.head, l_rCase.area);
    EXPECT_EQ(l_rCase.wanted, l_cPlace) << Text(l_cPlace);
  }
}

}  // namespace
