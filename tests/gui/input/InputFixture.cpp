#include "InputFixture.h"

#include <wx/toplevel.h>

#include "RealInput.h"
#include "WindowsSettled.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

bool InputTest::Viewable(wxWindow* p_pcWindow) { return korvel_test::Viewable(p_pcWindow); }

bool InputTest::WaitUntilViewable(wxWindow* p_pcWindow) {
  // The window manager places and decorates it; the toolkit learns where it went.
  return korvel_test::WaitUntil([p_pcWindow] { return Viewable(p_pcWindow); }, korvel_test::WAIT_BOUND,
                                "the window to be shown by the X server") &&
         korvel_test::WaitUntilSettled(p_pcWindow);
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
