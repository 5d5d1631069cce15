#include "InputFixture.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include "RealInput.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

bool InputTest::Viewable(wxWindow* p_pcWindow) {
  if (!p_pcWindow || !p_pcWindow->m_widget) return false;
  GdkWindow* l_pcWindow = gtk_widget_get_window(gtk_widget_get_toplevel(p_pcWindow->m_widget));
  if (!l_pcWindow) return false;
  Display* l_pcDisplay = XOpenDisplay(nullptr);
  if (!l_pcDisplay) return false;
  XWindowAttributes l_cAttributes;
  const bool l_bViewable =
      XGetWindowAttributes(l_pcDisplay, gdk_x11_window_get_xid(l_pcWindow), &l_cAttributes) &&
      l_cAttributes.map_state == IsViewable;
  XCloseDisplay(l_pcDisplay);
  return l_bViewable;
}

bool InputTest::WaitUntilViewable(wxWindow* p_pcWindow) {
  for (int l_nRound = 0; l_nRound < 100; ++l_nRound) {
    korvel_test::SettleInput();
    if (Viewable(p_pcWindow)) {
      // The window manager places and decorates it; the toolkit learns where it went.
      korvel_test::SettleInput();
      return true;
    }
  }
  return false;
}

void InputTest::CloseLogWindow() {
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  wxFrame* l_pcLog = l_pcFrame && l_pcFrame->GetExportLogWindow() ? l_pcFrame->GetExportLogWindow()->GetFrame() : nullptr;
  if (l_pcLog && l_pcLog->IsShown()) l_pcLog->Hide();
  korvel_test::SettleInput();
}

void InputTest::OpenOnScreen(const std::string& p_sExample) {
  Open(p_sExample);
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  CloseLogWindow();
}

wxPoint InputTest::EmptySpot(double p_nAcross, double p_nDown) {
  const wxSize l_cSize = m_pcCanvas->GetClientSize();
  for (int l_nStep = 0; l_nStep < 40; ++l_nStep) {
    const wxPoint l_cPoint(int(l_cSize.x * p_nAcross) + (l_nStep % 8) * 15,
                           int(l_cSize.y * p_nDown) + (l_nStep / 8) * 15);
    // Nothing within a node's size around it either, so that a new node fits there.
    bool l_bFree = true;
    for (const wxPoint& l_cOffset : {wxPoint(0, 0), wxPoint(-30, 0), wxPoint(30, 0), wxPoint(0, -30), wxPoint(0, 30)}) {
      const wxRealPoint l_cLogical = m_pcCanvas->DeviceToLogical(l_cPoint + l_cOffset);
      int l_nAttachment = 0;
      l_bFree = l_bFree && !m_pcCanvas->FindShape(l_cLogical.x, l_cLogical.y, &l_nAttachment);
    }
    if (l_bFree) return l_cPoint;
  }
  ADD_FAILURE() << "no empty spot on the canvas";
  return wxPoint(l_cSize.x / 2, l_cSize.y / 2);
}
