/*
 * Brings a net window onto the screen, works it with pointer and keyboard, and checks the outcome
 * against what the X server shows. A test starts with OpenOnScreen or DrawRing; the canvas helpers
 * EmptySpot and DrawnAt read m_pcCanvas, so they need an open net. The other helpers mostly find a
 * widget, work out a point in it and hand that to the click and key functions of korvel_test.
 * TitleShownWhole instead compares two pictures of the title bar, taken at two window widths.
 */
#include "InputFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "DialogAnswers.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "WindowsSettled.h"
#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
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
  // Without a main frame or a log window this is null, and the call only settles the input.
  wxFrame* l_pcLog = l_pcFrame && l_pcFrame->GetExportLogWindow() ? l_pcFrame->GetExportLogWindow()->GetFrame() : nullptr;
  if (l_pcLog && l_pcLog->IsShown()) l_pcLog->Hide();
  korvel_test::SettleInput();
}

void InputTest::OpenOnScreen(const std::string& p_sExample) {
  Open(p_sExample);
  // A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  CloseLogWindow();
}

wxPoint InputTest::EmptySpot(double p_nAcross, double p_nDown) {
  const wxSize l_cSize = m_pcCanvas->GetClientSize();
  // Tries a grid of 8 by 5 points, 15 pixels apart, to the right of and below the wanted place. On
  // a canvas 800 wide with 0.5 across, step 11 tries x = 400 + 3 * 15 = 445, one row down.
  for (int l_nStep = 0; l_nStep < 40; ++l_nStep) {
    const wxPoint l_cPoint(int(l_cSize.x * p_nAcross) + (l_nStep % 8) * 15,
                           int(l_cSize.y * p_nDown) + (l_nStep / 8) * 15);
    // Nothing within a node's size around it either, so that a new node fits there.
    bool l_bFree = true;
    for (const wxPoint& l_cOffset : {wxPoint(0, 0), wxPoint(-30, 0), wxPoint(30, 0), wxPoint(0, -30), wxPoint(0, 30)}) {
      // The offsets are in device pixels but FindShape is asked in logical units, so each probe is
      // converted after its offset is added.
      const wxRealPoint l_cLogical = m_pcCanvas->DeviceToLogical(l_cPoint + l_cOffset);
      int l_nAttachment = 0;
      l_bFree = l_bFree && !m_pcCanvas->FindShape(l_cLogical.x, l_cLogical.y, &l_nAttachment);
    }
    if (l_bFree) return l_cPoint;
  }
  // This marks the test as failed without stopping it; the middle of the canvas only gives the
  // caller a point to go on with.
  ADD_FAILURE() << "no empty spot on the canvas";
  return wxPoint(l_cSize.x / 2, l_cSize.y / 2);
}

void InputTest::ClickOn(wxWindow* p_pcWindow) {
  ASSERT_NE(nullptr, p_pcWindow);
  const wxSize l_cSize = p_pcWindow->GetClientSize();
  korvel_test::ClickAt(p_pcWindow, wxPoint(l_cSize.x / 2, l_cSize.y / 2));
}

void InputTest::ClickButton(wxWindow* p_pcDialog, int p_nId) {
  // The cast gives null both for an unknown id and for a widget that is no wxButton, so one check
  // covers the two.
  auto* l_pcButton = dynamic_cast<wxButton*>(p_pcDialog->FindWindow(p_nId));
  ASSERT_NE(nullptr, l_pcButton) << p_nId;
  ClickOn(l_pcButton);
}

wxPoint InputTest::EntryAt(wxListBox* p_pcList, const wxString& p_sEntry, bool p_bBox) {
  // The search minds upper and lower case; a null list is treated like a missing entry.
  const int l_nEntry = p_pcList ? p_pcList->FindString(p_sEntry, true) : wxNOT_FOUND;
  if (l_nEntry == wxNOT_FOUND) return wxDefaultPosition;
  const wxSize l_cSize = p_pcList->GetClientSize();
  int l_nTop = -1, l_nBottom = -1;
  // The row's extent is found by asking HitTest at each pixel down the middle of the list. A row
  // hit from y = 40 to y = 59 gives the point y = 49.
  for (int l_nY = 0; l_nY < l_cSize.y; ++l_nY)
    if (p_pcList->HitTest(wxPoint(l_cSize.x / 2, l_nY)) == l_nEntry) {
      if (l_nTop < 0) l_nTop = l_nY;
      l_nBottom = l_nY;
    }
  // A row cut by the list's edge is not in sight either; the first row of a list that is not
  // scrolled begins at its top.
  if (l_nTop < 0 || (l_nTop == 0 && p_pcList->GetTopItem() != l_nEntry) || l_nBottom >= l_cSize.y - 1)
    return wxDefaultPosition;
  // The boxes stand in a column of their own at the left, some 20 pixels wide.
  return wxPoint(p_bBox ? 10 : l_cSize.x / 2, (l_nTop + l_nBottom) / 2);
}

namespace {

// The columns of the strip that hold more than its background: in each row the row's most
// frequent colour (a bar may be shaded from top to bottom), with some give for smoothed edges.
int InkColumns(const wxImage& p_cStrip) {
  const unsigned char* l_pchData = p_cStrip.GetData();
  const int l_nWidth = p_cStrip.GetWidth(), l_nHeight = p_cStrip.GetHeight();
  // Packs a pixel's three bytes into one number that can key the map: 255, 128, 0 becomes
  // 0xFF8000.
  const auto l_fColour = [l_pchData](int p_nPixel) {
    return (unsigned long)l_pchData[3 * p_nPixel] << 16 | (unsigned long)l_pchData[3 * p_nPixel + 1] << 8 |
           l_pchData[3 * p_nPixel + 2];
  };
  std::vector<bool> l_vInk(size_t(l_nWidth), false);
  for (int l_nY = 0; l_nY < l_nHeight; ++l_nY) {
    std::map<unsigned long, int> l_mCount;
    for (int l_nX = 0; l_nX < l_nWidth; ++l_nX) ++l_mCount[l_fColour(l_nY * l_nWidth + l_nX)];
    unsigned long l_nBack = 0;
    int l_nMost = -1;
    // The map runs in ascending order and the comparison is strict, so of two equally frequent
    // colours the smaller number is the background.
    for (const auto& l_rColour : l_mCount)
      if (l_rColour.second > l_nMost) {
        l_nMost = l_rColour.second;
        l_nBack = l_rColour.first;
      }
    for (int l_nX = 0; l_nX < l_nWidth; ++l_nX) {
      const unsigned long l_nColour = l_fColour(l_nY * l_nWidth + l_nX);
      int l_nOff = 0;
      for (int l_nShift : {16, 8, 0}) l_nOff += std::abs(int(l_nColour >> l_nShift & 255) - int(l_nBack >> l_nShift & 255));
      // The differences of the three channels are summed. On white, a grey of 225 is off by
      // exactly 90 and still background, while 224 is off by 93 and marks the column. A marked
      // column stays marked and counts once, however many rows have ink in it.
      if (l_nOff > 90) l_vInk[size_t(l_nX)] = true;
    }
  }
  return int(std::count(l_vInk.begin(), l_vInk.end(), true));
}

// The screen's pixels in the rectangle, read from the X server on a connection of its own: the
// toolkit's screen reads show what they read first ever after.
wxImage ServerPixels(const wxRect& p_cRect) {
  Display* l_pcDisplay = XOpenDisplay(nullptr);
  // An image that is not Ok is the sign of failure here and below; TitleShownWhole tests for it.
  if (!l_pcDisplay) return wxImage();
  wxImage l_cImage;
  // The rectangle has to lie wholly within the root window, or the X server refuses the read.
  if (XImage* l_pcShot = XGetImage(l_pcDisplay, DefaultRootWindow(l_pcDisplay), p_cRect.x, p_cRect.y,
                                   unsigned(p_cRect.width), unsigned(p_cRect.height), AllPlanes, ZPixmap)) {
    l_cImage.Create(p_cRect.width, p_cRect.height);
    for (int l_nY = 0; l_nY < p_cRect.height; ++l_nY)
      for (int l_nX = 0; l_nX < p_cRect.width; ++l_nX) {
        // The shifts take a pixel to hold red, green and blue in its low 24 bits, 8 bits each:
        // 0x3366CC gives 0x33, 0x66 and 0xCC.
        const unsigned long l_nPixel = XGetPixel(l_pcShot, l_nX, l_nY);
        l_cImage.SetRGB(l_nX, l_nY, (l_nPixel >> 16) & 255, (l_nPixel >> 8) & 255, l_nPixel & 255);
      }
    XDestroyImage(l_pcShot);
  }
  XCloseDisplay(l_pcDisplay);
  return l_cImage;
}

// The title bar of the window as the screen shows it: the frame above its client area.
wxImage TitleBar(wxTopLevelWindow* p_pcWindow) {
  const wxPoint l_cFrame = p_pcWindow->GetScreenPosition(), l_cClient = p_pcWindow->ClientToScreen(wxPoint(0, 0));
  const int l_nHeight = l_cClient.y - l_cFrame.y;
  // A window without decoration has its client area at or near the frame's top; less than 8 pixels
  // counts as no title bar.
  if (l_nHeight < 8) return wxImage();
  return ServerPixels(wxRect(l_cFrame.x, l_cFrame.y, p_pcWindow->GetSize().x, l_nHeight));
}

}  // namespace

bool InputTest::TitleShownWhole(wxTopLevelWindow* p_pcWindow) {
  if (!korvel_test::HasWindowManager()) return true;
  // The picture is taken from the screen, so a window lying over the title bar would be in it.
  p_pcWindow->Raise();
  korvel_test::SettleInput();
  const wxImage l_cShown = TitleBar(p_pcWindow);
  if (!l_cShown.IsOk()) {
    ADD_FAILURE() << "no title bar above " << p_pcWindow->GetTitle();
    return false;
  }
  const wxSize l_cSize = p_pcWindow->GetSize();
  p_pcWindow->SetSize(l_cSize.x + 400, l_cSize.y);
  // The window manager draws the wider bar in its own time.
  wxImage l_cWide;
  korvel_test::WaitUntil(
      [&] {
        korvel_test::SettleInput();
        l_cWide = TitleBar(p_pcWindow);
        return l_cWide.IsOk() && l_cWide.GetWidth() >= l_cShown.GetWidth() + 400;
      },
      korvel_test::WAIT_BOUND, "the window manager to draw the wider title bar");
  // The old size is restored before the outcome of the wait is checked, so that a failure leaves
  // the window as it was too.
  p_pcWindow->SetSize(l_cSize);
  korvel_test::SettleInput();
  if (!l_cWide.IsOk() || l_cWide.GetWidth() < l_cShown.GetWidth() + 400) {
    ADD_FAILURE() << "the window did not grow: " << p_pcWindow->GetTitle();
    return false;
  }
  // A shortened title has fewer inked columns than the same title with 400 pixels more room: 84
  // against 131 would fail. What else the bar draws, such as buttons, is counted in both pictures.
  const int l_nShown = InkColumns(l_cShown), l_nWide = InkColumns(l_cWide);
  if (l_nShown < l_nWide) ADD_FAILURE() << p_pcWindow->GetTitle() << ": " << l_nShown << " columns of " << l_nWide;
  return l_nShown >= l_nWide;
}

void InputTest::UseNewest(size_t p_nBefore) {
  // Exactly one net must have been added; it is taken to be the last in the list.
  ASSERT_EQ(p_nBefore + 1, Docs().size());
  m_pcDoc = Docs().back();
  m_pcView = ViewOf(m_pcDoc);
  ASSERT_NE(nullptr, m_pcView);
  m_pcCanvas = m_pcView->GetCanvas();
  m_pcGraph = m_pcDoc->GetGraph();
  ASSERT_TRUE(WaitUntilViewable(m_pcCanvas));
}

void InputTest::DrawRing(const std::vector<const wxChar*>& p_vNames) {
  for (KR_MDI_Doc* l_pcDoc : Docs()) {
    // Cleared first, so that closing does not treat the net as having changes to save.
    l_pcDoc->Modify(false);
    m_pcApp->GetDocmanager()->CloseDocument(l_pcDoc, true);
  }
  Settle();
  // The answers are queued before CreateDocument, because its dialogs open and wait inside that
  // call.
  korvel_test::PushChoiceAnswer("Petri Net");
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
  // Zero nets before means the new one must be the only one, which also checks that the loop above
  // closed the rest.
  ASSERT_NO_FATAL_FAILURE(UseNewest(0));
  KR_Graphic* l_pcWaiting = ClickNode(wxT("Place"), 80, 120);
  KR_Graphic* l_pcServed = ClickNode(wxT("Place"), 360, 120);
  KR_Graphic* l_pcStart = ClickNode(wxT("Transition"), 220, 60);
  KR_Graphic* l_pcDone = ClickNode(wxT("Transition"), 220, 180);
  // Places and transitions alternate in the order of the arcs, not in the order they were drawn.
  // The remainder below joins the last node to the first.
  KR_Graphic* l_apcRing[] = {l_pcWaiting, l_pcStart, l_pcServed, l_pcDone};
  for (size_t l_n = 0; l_n < 4; ++l_n) {
    ASSERT_NE(nullptr, l_apcRing[l_n]);
    ASSERT_NE(nullptr, DragEdge(l_apcRing[l_n], l_apcRing[(l_n + 1) % 4]));
  }
  // The names follow the ring's order, and p_vNames must hold at least four.
  for (size_t l_n = 0; l_n < 4; ++l_n)
    ASSERT_TRUE(l_apcRing[l_n]->GetParent()->GetAttribute(wxT("Name"))->SetValueString(p_vNames[l_n], true));
  ASSERT_TRUE(l_apcRing[0]->GetParent()->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), true));
  // Drops the record of the dialogs shown so far, so that a test's later look finds only its own.
  korvel_test::TakeShownDialogs();
}

wxPoint InputTest::DrawnAt(KR_Graphic* p_pcGraphic) const {
  // Two converted points give the canvas's offset and scale, from which the conversion is turned
  // round. With (0, 0) at logical 50 and (100, 100) at logical 250, a graphic at 150 is drawn at
  // (150 - 50) * 100 / 200 = 50.
  const wxRealPoint l_cOrigin = m_pcCanvas->DeviceToLogical(wxPoint(0, 0)),
                    l_cUnit = m_pcCanvas->DeviceToLogical(wxPoint(100, 100));
  return wxPoint(int((p_pcGraphic->GetPosX() - l_cOrigin.x) * 100 / (l_cUnit.x - l_cOrigin.x) + 0.5),
                 int((p_pcGraphic->GetPosY() - l_cOrigin.y) * 100 / (l_cUnit.y - l_cOrigin.y) + 0.5));
}

void InputTest::TypeIntoField(wxWindow* p_pcDialog, const wxString& p_sLabel, const wxString& p_sText) {
  wxWindow* l_pcLabel = nullptr;
  // A std::function, because the search calls itself for each child. It goes depth first and keeps
  // the first match; labels that are not shown, as on another page, are passed over.
  std::function<void(wxWindow*)> l_fFind = [&](wxWindow* p_pcWindow) {
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
      if (!l_pcLabel && dynamic_cast<wxStaticText*>(l_pcChild) && l_pcChild->GetLabel() == p_sLabel &&
          l_pcChild->IsShownOnScreen())
        l_pcLabel = l_pcChild;
      l_fFind(l_pcChild);
    }
  };
  l_fFind(p_pcDialog);
  ASSERT_NE(nullptr, l_pcLabel) << p_sLabel;
  const wxRect l_cLabel = l_pcLabel->GetScreenRect();
  wxTextCtrl* l_pcBox = nullptr;
  int l_nBest = 0;
  // Only siblings of the label are considered. Among the shown boxes starting further right, the
  // one whose middle is nearest in height wins: for a label centred at 110, a box at 112 beats one
  // at 140.
  for (wxWindow* l_pcChild : l_pcLabel->GetParent()->GetChildren())
    if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) {
      const wxRect l_cBox = l_pcText->GetScreenRect();
      const int l_nOff = std::abs((l_cBox.y + l_cBox.height / 2) - (l_cLabel.y + l_cLabel.height / 2));
      if (l_cBox.x > l_cLabel.x && l_pcText->IsShownOnScreen() && (!l_pcBox || l_nOff < l_nBest)) {
        l_pcBox = l_pcText;
        l_nBest = l_nOff;
      }
    }
  ASSERT_NE(nullptr, l_pcBox) << p_sLabel;
  ClickOn(l_pcBox);
  // Keys go to the window that has the focus, so typing must wait for the click to take effect.
  korvel_test::WaitUntilFocused(l_pcBox);
  korvel_test::TypeKey('A', wxMOD_CONTROL);
  korvel_test::TypeText(p_sText);
  EXPECT_EQ(p_sText, l_pcBox->GetValue()) << p_sLabel;
}
