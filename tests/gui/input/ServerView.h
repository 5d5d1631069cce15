// The X server's view of the program's top-level windows, for tests of where windows open and
// how the window manager stacks them.
#pragma once
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include <string>

#include "DialogAnswers.h"
#include "RealInput.h"
#include "WaitUntil.h"

#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace korvel_test {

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

// Until the window manager has told the program the place of the frame it put around the
// top-level window: the window's place as the program knows it is the frame's on the X server.
// While it frames a window the manager tells places on the way (the frame at the screen's origin
// before it is placed), and the last of them may come after the window has been shown and has
// stayed the same over rounds of a busy machine.
inline bool WaitUntilPlaceTold(wxTopLevelWindow* p_pcWindow) {
  wxPoint l_cFrame;
  return WaitUntil(
      [&] {
        Server l_cServer;
        l_cFrame = l_cServer.RectOf(l_cServer.FrameOf(p_pcWindow->m_widget)).GetPosition();
        return p_pcWindow->GetPosition() == l_cFrame;
      },
      WAIT_BOUND, [&] {
        return "the window manager to tell the place of the frame at " + std::to_string(l_cFrame.x) + "," +
               std::to_string(l_cFrame.y) + " (the program still has " + std::to_string(p_pcWindow->GetPosition().x) +
               "," + std::to_string(p_pcWindow->GetPosition().y) + ")";
      });
}

// What the user sees of a message box while it is open.
struct BoxSeen {
  bool shown = false;        // the X server shows it
  bool above = false;        // above every other shown window of the program
  bool topmost = false;      // the top-most window on the screen
  bool hasKeys = false;      // the keyboard focus is in it
  bool closedByKey = false;  // Return typed into the focused window answered it
  std::string stack;         // the program's windows from the bottom, for the failure text
  std::string owner;         // the title of the window the box belongs to
};

// Answers the next message box as a user: looks at it once the windows came up, then types
// Return. The box is answered by its button should the key not reach it.
inline void AnswerTheNextBoxByKey(BoxSeen& p_rSeen) {
  PushDialogAction([&p_rSeen](wxDialog* p_pcBox) {
    SettleInput();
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
    GtkWindow* l_pcOwner = gtk_window_get_transient_for(GTK_WINDOW(p_pcBox->m_widget));
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (l_pcOwner && l_pcWindow->m_widget == GTK_WIDGET(l_pcOwner))
        p_rSeen.owner = l_pcWindow->GetLabel().utf8_string();
    p_rSeen.stack += ", over " + p_rSeen.owner;
    p_rSeen.topmost = l_nBox && l_cServer.TopViewable() == l_nBox;
    p_rSeen.hasKeys = l_nBox && l_cServer.FocusFrame() == l_nBox;
    bool l_bAnswered = false;
    const gulong l_nHandler = g_signal_connect(
        p_pcBox->m_widget, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer p_pAnswered) {
          *static_cast<bool*>(p_pAnswered) = true;
        }),
        &l_bAnswered);
    TypeKey(WXK_RETURN);
    SettleInput();
    g_signal_handler_disconnect(p_pcBox->m_widget, l_nHandler);
    p_rSeen.closedByKey = l_bAnswered;
    if (!l_bAnswered) AnswerMessageDialog(p_pcBox, wxID_OK);
  });
}

// The log window's frame, or null.
inline wxFrame* LogFrame() {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  return l_pcMain && l_pcMain->GetExportLogWindow() ? l_pcMain->GetExportLogWindow()->GetFrame() : nullptr;
}

}  // namespace korvel_test
