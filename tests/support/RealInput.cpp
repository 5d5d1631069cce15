#include "RealInput.h"

#include "WindowsSettled.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvel_test {

namespace {

bool g_bAsked = false;
bool g_bWindowManager = false;
bool g_bManagerRuns = false;
pid_t g_nServer = -1;
pid_t g_nManager = -1;
Display* g_pcDisplay = nullptr;

void StopChildren() {
  for (pid_t* l_pnPid : {&g_nManager, &g_nServer})
    if (*l_pnPid > 0) {
      kill(*l_pnPid, SIGTERM);
      waitpid(*l_pnPid, nullptr, 0);
      *l_pnPid = -1;
    }
}

// Starts the program with the arguments; it ends with the test program.
pid_t Spawn(const std::vector<std::string>& p_vArgs, int p_nKeep = -1) {
  const pid_t l_nPid = fork();
  if (l_nPid != 0) return l_nPid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int l_nNull = open("/dev/null", O_RDWR);
  dup2(l_nNull, 1);
  dup2(l_nNull, 2);
  for (int l_nFd = 3; l_nFd < 256; ++l_nFd)
    if (l_nFd != p_nKeep) close(l_nFd);
  std::vector<char*> l_vArgv;
  for (const std::string& l_rArg : p_vArgs) l_vArgv.push_back(const_cast<char*>(l_rArg.c_str()));
  l_vArgv.push_back(nullptr);
  execvp(l_vArgv[0], l_vArgv.data());
  _exit(127);
}

// Whether a window manager announced itself on the root window.
bool ManagerAnnounced(Display* p_pcDisplay) {
  const Atom l_nCheck = XInternAtom(p_pcDisplay, "_NET_SUPPORTING_WM_CHECK", False);
  Atom l_nType = None;
  int l_nFormat = 0;
  unsigned long l_nItems = 0, l_nAfter = 0;
  unsigned char* l_pchData = nullptr;
  const bool l_bFound =
      XGetWindowProperty(p_pcDisplay, DefaultRootWindow(p_pcDisplay), l_nCheck, 0, 1, False,
                         XA_WINDOW, &l_nType, &l_nFormat, &l_nItems, &l_nAfter, &l_pchData) == Success &&
      l_nItems == 1;
  if (l_pchData) XFree(l_pchData);
  return l_bFound;
}

Display* OwnConnection() {
  if (!g_pcDisplay) g_pcDisplay = XOpenDisplay(nullptr);
  return g_pcDisplay;
}

KeySym KeysymOf(int p_nKeyCode) {
  if (p_nKeyCode >= 'A' && p_nKeyCode <= 'Z') return KeySym(p_nKeyCode - 'A' + 'a');
  if (p_nKeyCode >= WXK_F1 && p_nKeyCode <= WXK_F12) return XK_F1 + KeySym(p_nKeyCode - WXK_F1);
  switch (p_nKeyCode) {
    case WXK_RETURN: return XK_Return;
    case WXK_ESCAPE: return XK_Escape;
    case WXK_TAB: return XK_Tab;
    case WXK_BACK: return XK_BackSpace;
    case WXK_DELETE: return XK_Delete;
    case WXK_HOME: return XK_Home;
    case WXK_END: return XK_End;
    case WXK_LEFT: return XK_Left;
    case WXK_RIGHT: return XK_Right;
    case WXK_UP: return XK_Up;
    case WXK_DOWN: return XK_Down;
    case WXK_SPACE: return XK_space;
    default: break;
  }
  // The printable signs of Latin-1 are their own key symbols.
  return KeySym(p_nKeyCode);
}

void Press(Display* p_pcDisplay, KeySym p_nSym, bool p_bDown) {
  const KeyCode l_nCode = XKeysymToKeycode(p_pcDisplay, p_nSym);
  if (l_nCode) XTestFakeKeyEvent(p_pcDisplay, l_nCode, p_bDown, CurrentTime);
}

// The releases of keys and buttons that have reached the program, counted as the toolkit reads
// them from the X server (as core events or as those of the input extension). A window manager
// that focuses on a click holds each press until it has looked at it, and on a loaded machine it
// may look late: a key or click counts as given once its releases are counted.
unsigned long g_nKeysReleased = 0, g_nButtonsReleased = 0;
int g_nInputOpcode = -1;

GdkFilterReturn CountReleases(GdkXEvent* p_pXEvent, GdkEvent*, gpointer) {
  const XEvent* l_pcEvent = static_cast<const XEvent*>(p_pXEvent);
  if (l_pcEvent->type == KeyRelease) ++g_nKeysReleased;
  if (l_pcEvent->type == ButtonRelease) ++g_nButtonsReleased;
  if (l_pcEvent->type == GenericEvent && l_pcEvent->xcookie.extension == g_nInputOpcode) {
    if (l_pcEvent->xcookie.evtype == XI_KeyRelease) ++g_nKeysReleased;
    if (l_pcEvent->xcookie.evtype == XI_ButtonRelease) ++g_nButtonsReleased;
  }
  return GDK_FILTER_CONTINUE;
}

// Starts the counting once the toolkit has its display; false without one.
bool Counting() {
  static bool s_bCounting = false;
  if (s_bCounting) return true;
  GdkDisplay* l_pcDisplay = gdk_display_get_default();
  if (!l_pcDisplay) return false;
  int l_nEvent = 0, l_nError = 0;
  if (!XQueryExtension(gdk_x11_display_get_xdisplay(l_pcDisplay), "XInputExtension", &g_nInputOpcode, &l_nEvent,
                       &l_nError))
    g_nInputOpcode = -1;
  gdk_window_add_filter(nullptr, CountReleases, nullptr);
  return s_bCounting = true;
}

// Until the program has read that many more releases than the count it had before.
void WaitUntilReleased(const unsigned long& p_rnCount, unsigned long p_nBefore, unsigned long p_nMore,
                       const char* p_pchWhat) {
  WaitUntil([&p_rnCount, p_nBefore, p_nMore] { return p_rnCount - p_nBefore >= p_nMore; }, WAIT_BOUND,
            std::string("the ") + p_pchWhat + " to reach the program");
}

void TypeSym(KeySym p_nSym, int p_nModifiers) {
  Display* l_pcDisplay = OwnConnection();
  if (!l_pcDisplay) return;
  const bool l_bCounting = Counting();
  const unsigned long l_nBefore = g_nKeysReleased;
  const KeyCode l_nCode = XKeysymToKeycode(l_pcDisplay, p_nSym);
  if (!l_nCode) {
    fprintf(stderr, "RealInput: no key types the symbol 0x%lx\n", p_nSym);
    return;
  }
  // A sign on the shifted level of its key (a capital, '+', '`' on some layouts) needs Shift.
  const bool l_bShifted = XkbKeycodeToKeysym(l_pcDisplay, l_nCode, 0, 0) != p_nSym;
  const bool l_bShift = l_bShifted || (p_nModifiers & wxMOD_SHIFT);
  if (p_nModifiers & wxMOD_CONTROL) Press(l_pcDisplay, XK_Control_L, true);
  if (p_nModifiers & wxMOD_ALT) Press(l_pcDisplay, XK_Alt_L, true);
  if (l_bShift) Press(l_pcDisplay, XK_Shift_L, true);
  XTestFakeKeyEvent(l_pcDisplay, l_nCode, True, CurrentTime);
  XTestFakeKeyEvent(l_pcDisplay, l_nCode, False, CurrentTime);
  if (l_bShift) Press(l_pcDisplay, XK_Shift_L, false);
  if (p_nModifiers & wxMOD_ALT) Press(l_pcDisplay, XK_Alt_L, false);
  if (p_nModifiers & wxMOD_CONTROL) Press(l_pcDisplay, XK_Control_L, false);
  XSync(l_pcDisplay, False);
  // The key and each modifier held for it.
  const unsigned long l_nKeys = 1 + (l_bShift ? 1 : 0) + ((p_nModifiers & wxMOD_ALT) ? 1 : 0) +
                                ((p_nModifiers & wxMOD_CONTROL) ? 1 : 0);
  if (l_bCounting) WaitUntilReleased(g_nKeysReleased, l_nBefore, l_nKeys, "key typed");
  SettleInput();
}

}  // namespace

bool UseOwnDisplay(bool p_bWindowManager) {
  g_bAsked = true;
  g_bWindowManager = p_bWindowManager;
  return true;
}

bool HasWindowManager() { return g_bManagerRuns; }

namespace {
// The screen's size, "1280x1024" unless KORVEL_TEST_SCREEN gives another as width x height.
std::string ScreenSize() {
  const char* l_pchAsked = getenv("KORVEL_TEST_SCREEN");
  unsigned l_nWidth = 0, l_nHeight = 0;
  char l_chRest = 0;
  if (l_pchAsked && sscanf(l_pchAsked, "%ux%u%c", &l_nWidth, &l_nHeight, &l_chRest) == 2 && l_nWidth >= 640 &&
      l_nHeight >= 480 && l_nWidth <= 8192 && l_nHeight <= 8192)
    return std::to_string(l_nWidth) + "x" + std::to_string(l_nHeight);
  if (l_pchAsked) fprintf(stderr, "RealInput: KORVEL_TEST_SCREEN=%s is no screen size; 1280x1024 is used\n", l_pchAsked);
  return "1280x1024";
}
}  // namespace

bool StartOwnDisplayIfAsked() {
  if (!g_bAsked) return true;
  int l_anPipe[2];
  if (pipe(l_anPipe) != 0) return false;
  // The server picks a free display number itself and writes it to the descriptor.
  g_nServer = Spawn({"Xvfb", "-displayfd", std::to_string(l_anPipe[1]), "-screen", "0", ScreenSize() + "x24",
                     "-nolisten", "tcp"},
                    l_anPipe[1]);
  close(l_anPipe[1]);
  atexit(StopChildren);
  std::string l_sNumber;
  char l_ch = 0;
  while (read(l_anPipe[0], &l_ch, 1) == 1 && l_ch != '\n') l_sNumber += l_ch;
  close(l_anPipe[0]);
  if (l_sNumber.empty()) {
    fprintf(stderr, "RealInput: the X server did not start\n");
    return false;
  }
  setenv("DISPLAY", (":" + l_sNumber).c_str(), 1);
  // A server started on a loaded machine is given a generous while to take connections, and its
  // window manager to announce itself.
  const auto l_cUntil = std::chrono::steady_clock::now() + WAIT_BOUND;
  Display* l_pcDisplay = nullptr;
  while (!(l_pcDisplay = XOpenDisplay(nullptr)) && std::chrono::steady_clock::now() < l_cUntil) usleep(50000);
  if (!l_pcDisplay) return false;
  int l_nEvent = 0, l_nError = 0, l_nMajor = 0, l_nMinor = 0;
  if (!XTestQueryExtension(l_pcDisplay, &l_nEvent, &l_nError, &l_nMajor, &l_nMinor)) {
    fprintf(stderr, "RealInput: the X server has no XTest\n");
    return false;
  }
  g_pcDisplay = l_pcDisplay;
  if (!g_bWindowManager) return true;
  g_nManager = Spawn({"openbox", "--sm-disable"});
  while (!(g_bManagerRuns = ManagerAnnounced(l_pcDisplay)) && std::chrono::steady_clock::now() < l_cUntil)
    usleep(50000);
  if (!g_bManagerRuns) fprintf(stderr, "RealInput: the window manager did not start\n");
  return g_bManagerRuns;
}

namespace {

std::chrono::steady_clock::time_point g_cLastRelease;

// A press that is to start a click or a drag of its own, not the second half of a double click,
// comes once the toolkit's double-click time has passed since the last release, as a user's does.
void AfterDoubleClickTime() {
  gint l_nMs = 400;
  if (GtkSettings* l_pcSettings = gtk_settings_get_default())
    g_object_get(l_pcSettings, "gtk-double-click-time", &l_nMs, nullptr);
  const auto l_cFrom = g_cLastRelease + std::chrono::milliseconds(l_nMs + 50);
  WaitUntil([l_cFrom] { return std::chrono::steady_clock::now() > l_cFrom; }, WAIT_BOUND,
            "the double-click time to pass");
}

void Released() { g_cLastRelease = std::chrono::steady_clock::now(); }

// The pointer moved to the point of the window's client area, then the button pressed and
// released there as many times, in quick succession.
void ClicksAt(wxWindow* p_pcWindow, const wxPoint& p_cClient, int p_nButton, int p_nClicks) {
  Display* l_pcDisplay = OwnConnection();
  if (!l_pcDisplay || !p_pcWindow) return;
  const wxPoint l_cScreen = p_pcWindow->ClientToScreen(p_cClient);
  XTestFakeMotionEvent(l_pcDisplay, -1, l_cScreen.x, l_cScreen.y, CurrentTime);
  XSync(l_pcDisplay, False);
  SettleInput();
  AfterDoubleClickTime();
  const bool l_bCounting = Counting();
  const unsigned long l_nBefore = g_nButtonsReleased;
  for (int l_nClick = 0; l_nClick < p_nClicks; ++l_nClick) {
    XTestFakeButtonEvent(l_pcDisplay, unsigned(p_nButton), True, CurrentTime);
    XTestFakeButtonEvent(l_pcDisplay, unsigned(p_nButton), False, CurrentTime);
  }
  XSync(l_pcDisplay, False);
  Released();
  if (l_bCounting) WaitUntilReleased(g_nButtonsReleased, l_nBefore, unsigned(p_nClicks), "click");
  SettleInput();
}

}  // namespace

void ClickAt(wxWindow* p_pcWindow, const wxPoint& p_cClient, int p_nButton) {
  ClicksAt(p_pcWindow, p_cClient, p_nButton, 1);
}

void DoubleClickAt(wxWindow* p_pcWindow, const wxPoint& p_cClient) { ClicksAt(p_pcWindow, p_cClient, 1, 2); }

void DragAt(wxWindow* p_pcWindow, const wxPoint& p_cFrom, const wxPoint& p_cTo) {
  Display* l_pcDisplay = OwnConnection();
  if (!l_pcDisplay || !p_pcWindow) return;
  const wxPoint l_cFrom = p_pcWindow->ClientToScreen(p_cFrom), l_cTo = p_pcWindow->ClientToScreen(p_cTo);
  XTestFakeMotionEvent(l_pcDisplay, -1, l_cFrom.x, l_cFrom.y, CurrentTime);
  XSync(l_pcDisplay, False);
  SettleInput();
  AfterDoubleClickTime();
  XTestFakeButtonEvent(l_pcDisplay, 1, True, CurrentTime);
  XSync(l_pcDisplay, False);
  SettleInput();
  const int l_nSteps = 10;
  for (int l_nStep = 1; l_nStep <= l_nSteps; ++l_nStep) {
    XTestFakeMotionEvent(l_pcDisplay, -1, l_cFrom.x + (l_cTo.x - l_cFrom.x) * l_nStep / l_nSteps,
                         l_cFrom.y + (l_cTo.y - l_cFrom.y) * l_nStep / l_nSteps, CurrentTime);
    XSync(l_pcDisplay, False);
    SettleInput();
  }
  const bool l_bCounting = Counting();
  const unsigned long l_nBefore = g_nButtonsReleased;
  XTestFakeButtonEvent(l_pcDisplay, 1, False, CurrentTime);
  XSync(l_pcDisplay, False);
  Released();
  if (l_bCounting) WaitUntilReleased(g_nButtonsReleased, l_nBefore, 1, "end of the drag");
  SettleInput();
}

void TypeKey(int p_nKeyCode, int p_nModifiers) { TypeSym(KeysymOf(p_nKeyCode), p_nModifiers); }

void TypeText(const wxString& p_sText) {
  for (wxUniChar l_ch : p_sText) TypeSym(KeysymOf(int(l_ch.GetValue())), 0);
}

namespace {

// Whether the X window is the window or lies inside it.
bool Within(Display* p_pcDisplay, Window p_nWindow, Window p_nTop) {
  for (int l_nDepth = 0; p_nWindow && l_nDepth < 64; ++l_nDepth) {
    if (p_nWindow == p_nTop) return true;
    Window l_nRoot = 0, l_nParent = 0, *l_pnChildren = nullptr;
    unsigned l_nChildren = 0;
    if (!XQueryTree(p_pcDisplay, p_nWindow, &l_nRoot, &l_nParent, &l_pnChildren, &l_nChildren)) return false;
    if (l_pnChildren) XFree(l_pnChildren);
    if (l_nParent == l_nRoot) return false;
    p_nWindow = l_nParent;
  }
  return false;
}

}  // namespace

namespace {
// Whether the X server sends keys into the top-level widget's window.
bool HasServerFocus(GtkWidget* p_pcTop) {
  GdkWindow* l_pcWindow = p_pcTop ? gtk_widget_get_window(p_pcTop) : nullptr;
  if (!l_pcWindow) return false;
  Display* l_pcDisplay = gdk_x11_display_get_xdisplay(gdk_window_get_display(l_pcWindow));
  Window l_nFocus = 0;
  int l_nRevert = 0;
  XGetInputFocus(l_pcDisplay, &l_nFocus, &l_nRevert);
  // With the focus following the pointer, keys go where the click went.
  return l_nFocus == PointerRoot || Within(l_pcDisplay, l_nFocus, gdk_x11_window_get_xid(l_pcWindow));
}
}  // namespace

bool WaitUntilFocused(wxWindow* p_pcWindow) {
  return WaitUntil(
      [p_pcWindow] {
        return wxWindow::FindFocus() == p_pcWindow && HasServerFocus(gtk_widget_get_toplevel(p_pcWindow->m_widget));
      },
      WAIT_BOUND, "the window clicked into to have the keyboard");
}

namespace {
// The shown text field inside the GTK widget that has GTK's keyboard focus, or null.
GtkWidget* FocusedEntry(GtkWidget* p_pcWidget) {
  if (GTK_IS_ENTRY(p_pcWidget)) return gtk_widget_is_visible(p_pcWidget) && gtk_widget_has_focus(p_pcWidget) ? p_pcWidget : nullptr;
  if (!GTK_IS_CONTAINER(p_pcWidget)) return nullptr;
  GList* l_plChildren = gtk_container_get_children(GTK_CONTAINER(p_pcWidget));
  GtkWidget* l_pcFound = nullptr;
  for (GList* l_pl = l_plChildren; l_pl && !l_pcFound; l_pl = l_pl->next) l_pcFound = FocusedEntry(GTK_WIDGET(l_pl->data));
  g_list_free(l_plChildren);
  return l_pcFound;
}
}  // namespace

bool WaitUntilFocusedIn(wxWindow* p_pcTop) {
  return WaitUntil(
      [p_pcTop] {
        wxWindow* l_pcFocus = wxWindow::FindFocus();
        return l_pcFocus && wxGetTopLevelParent(l_pcFocus) == p_pcTop && HasServerFocus(p_pcTop->m_widget);
      },
      WAIT_BOUND, "the window clicked into to have the keyboard");
}

wxString WaitUntilFileNameFocused(wxWindow* p_pcDialog) {
  GtkWidget* l_pcEntry = nullptr;
  const bool l_bFocused = WaitUntil(
      [p_pcDialog, &l_pcEntry] {
        l_pcEntry = FocusedEntry(p_pcDialog->m_widget);
        return l_pcEntry && gtk_widget_get_mapped(p_pcDialog->m_widget) && HasServerFocus(p_pcDialog->m_widget);
      },
      WAIT_BOUND, "the file dialog's name field to have the keyboard");
  if (!l_bFocused) return wxString();
  // The chooser selects a part of the name once it is shown; what it selects is what typing replaces.
  SettleInput();
  gint l_nStart = 0, l_nEnd = 0;
  gtk_editable_get_selection_bounds(GTK_EDITABLE(l_pcEntry), &l_nStart, &l_nEnd);
  return wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(l_pcEntry))).Mid(size_t(l_nStart), size_t(l_nEnd - l_nStart));
}

void RequestClose(wxWindow* p_pcWindow) {
  GtkWidget* l_pcTop = gtk_widget_get_toplevel(p_pcWindow->m_widget);
  GdkWindow* l_pcWindow = l_pcTop ? gtk_widget_get_window(l_pcTop) : nullptr;
  if (!l_pcWindow) return;
  Display* l_pcDisplay = gdk_x11_display_get_xdisplay(gdk_window_get_display(l_pcWindow));
  XEvent l_cEvent{};
  l_cEvent.xclient.type = ClientMessage;
  l_cEvent.xclient.window = gdk_x11_window_get_xid(l_pcWindow);
  l_cEvent.xclient.message_type = XInternAtom(l_pcDisplay, "WM_PROTOCOLS", False);
  l_cEvent.xclient.format = 32;
  l_cEvent.xclient.data.l[0] = long(XInternAtom(l_pcDisplay, "WM_DELETE_WINDOW", False));
  l_cEvent.xclient.data.l[1] = CurrentTime;
  XSendEvent(l_pcDisplay, l_cEvent.xclient.window, False, NoEventMask, &l_cEvent);
  XFlush(l_pcDisplay);
}

void SettleInput() {
  // The server has handled what this connection sent before the program's round trips begin.
  if (g_pcDisplay) XSync(g_pcDisplay, False);
  WaitUntilSettled();
}

}  // namespace korvel_test
