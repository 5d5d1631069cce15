// What the user sees: Korvel started on an example net, its window captured from the screen to
// a PNG, and pixels probed where the places and transitions lie; the zoom's bounds; the
// About box's texts.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <limits>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_About.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

namespace {

bool IsDark(const wxImage& p_cImage, int p_nX, int p_nY) {
  if (p_nX < 0 || p_nY < 0 || p_nX >= p_cImage.GetWidth() || p_nY >= p_cImage.GetHeight()) return false;
  return p_cImage.GetRed(p_nX, p_nY) < 128 && p_cImage.GetGreen(p_nX, p_nY) < 128 &&
         p_cImage.GetBlue(p_nX, p_nY) < 128;
}

// Some dark pixel in the square of that half side around the point.
bool DarkNear(const wxImage& p_cImage, int p_nX, int p_nY, int p_nHalf) {
  for (int l_nY = p_nY - p_nHalf; l_nY <= p_nY + p_nHalf; ++l_nY)
    for (int l_nX = p_nX - p_nHalf; l_nX <= p_nX + p_nHalf; ++l_nX)
      if (IsDark(p_cImage, l_nX, l_nY)) return true;
  return false;
}

}  // namespace

TEST_F(DocumentTest, ScreenshotShowsThePlacesAndTransitionsOfTheOpenedNet) {
  ASSERT_TRUE(Start({CopyExample("mutual_exclusion.pn")}));
  KR_GUI_Mainframe::GetMainframe()->SetSize(40, 40, 1000, 800);
  Settle();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  ASSERT_NE(l_pcCanvas, nullptr);
  l_pcCanvas->Update();
  Settle();

  wxRect l_cRect(l_pcCanvas->ClientToScreen(wxPoint(0, 0)), l_pcCanvas->GetClientSize());
  ASSERT_GT(l_cRect.width, 300);
  ASSERT_GT(l_cRect.height, 250);

  // Where a node lies the outline is dark within half its size (plus the pen) of the centre.
  struct Probe {
    wxPoint m_cAt;
    int m_nHalf;
    bool m_bDark;
  };
  std::vector<Probe> l_vProbes;
  for (const wxString& l_sClass : {wxString(wxT("Place")), wxString(wxT("Transition"))})
    for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(l_sClass)->GetElements()) {
      KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
      wxPoint l_cAt = l_pcCanvas->CalcScrolledPosition(
          wxPoint(int(l_pcGraphic->GetPosX()), int(l_pcGraphic->GetPosY())));
      if (l_cAt.x < l_cRect.width - 20 && l_cAt.y < l_cRect.height - 20)
        l_vProbes.push_back(
            {l_cAt, int(std::max(l_pcGraphic->GetWidth(), l_pcGraphic->GetHeight()) / 2) + 2, true});
    }
  ASSERT_GE(l_vProbes.size(), 4u);
  // Far from every shape the canvas is blank.
  size_t l_nNodes = l_vProbes.size();
  for (int l_nY = 10; l_nY < l_cRect.height - 10; l_nY += 40)
    for (int l_nX = 10; l_nX < l_cRect.width - 10; l_nX += 40) {
      wxPoint l_cLogical = l_pcCanvas->CalcUnscrolledPosition(wxPoint(l_nX, l_nY));
      bool l_bNear = false;
      for (auto l_node = l_pcDoc->GetDiagram()->GetShapeList()->GetFirst(); l_node && !l_bNear;
           l_node = l_node->GetNext()) {
        double l_nW = 0, l_nH = 0;
        l_node->GetData()->GetBoundingBoxMax(&l_nW, &l_nH);
        l_bNear = std::abs(l_node->GetData()->GetX() - l_cLogical.x) < l_nW / 2 + 30 &&
                  std::abs(l_node->GetData()->GetY() - l_cLogical.y) < l_nH / 2 + 30;
      }
      if (!l_bNear) l_vProbes.push_back({wxPoint(l_nX, l_nY), 2, false});
    }
  ASSERT_GT(l_vProbes.size() - l_nNodes, 10u);

  // The canvas as it is on the screen, through a PNG file. Other test programs may share the
  // display and cover the window for a moment: a few attempts, each after raising it.
  std::string l_sPng = m_cDir.file("screen.png");
  wxImage l_cImage;
  std::vector<std::string> l_vWrong;
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    l_cImage = CaptureOnScreen(l_pcCanvas, l_sPng);
    ASSERT_TRUE(l_cImage.IsOk());
    l_vWrong.clear();
    for (const Probe& l_cProbe : l_vProbes)
      if (DarkNear(l_cImage, l_cProbe.m_cAt.x, l_cProbe.m_cAt.y, l_cProbe.m_nHalf) != l_cProbe.m_bDark)
        l_vWrong.push_back((l_cProbe.m_bDark ? "node at " : "blank at ") +
                           std::to_string(l_cProbe.m_cAt.x) + "," + std::to_string(l_cProbe.m_cAt.y));
    if (l_vWrong.empty()) break;
  }
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
}

TEST_F(DocumentTest, ZoomStaysWithinItsBoundsAndPaintsAtEveryLevel) {
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
  Settle();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(Docs().at(0))->GetCanvas();
  struct Case {
    double m_nAsked, m_nGot;
  } l_aCases[] = {{1.0, 1.0},
                  {2.5, 2.5},
                  {1e9, KR_GUI_Canvas::kMaxZoom},
                  {0.0, KR_GUI_Canvas::kMinZoom},
                  {-3.0, KR_GUI_Canvas::kMinZoom},
                  {std::numeric_limits<double>::infinity(), KR_GUI_Canvas::kMaxZoom},
                  {std::numeric_limits<double>::quiet_NaN(), KR_GUI_Canvas::kMaxZoom}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_nAsked);
    EXPECT_DOUBLE_EQ(l_pcCanvas->SetZoom(l_cCase.m_nAsked), l_cCase.m_nGot);
    wxSize l_cVirtual = l_pcCanvas->GetVirtualSize();
    // The scrolled area is the extent at the zoom, or the window when that is larger.
    double l_nScaled = l_pcCanvas->GetVirtualWidth() * l_cCase.m_nGot;
    EXPECT_GE(double(l_cVirtual.x), std::floor(l_nScaled));
    EXPECT_LE(double(l_cVirtual.x),
              std::max(double(l_pcCanvas->GetClientSize().x), std::ceil(l_nScaled)));
    l_pcCanvas->Refresh();
    l_pcCanvas->Update();
  }
  // Sixty zoom steps in through the wheel end at the bound.
  l_pcCanvas->SetZoom(1.0);
  for (int l_n = 0; l_n < 60; ++l_n) {
    wxMouseEvent l_cWheel(wxEVT_MOUSEWHEEL);
    l_cWheel.SetControlDown(true);
    l_cWheel.m_wheelRotation = 120;
    l_cWheel.m_wheelDelta = 120;
    l_pcCanvas->ProcessWindowEvent(l_cWheel);
  }
  EXPECT_DOUBLE_EQ(l_pcCanvas->GetZoom(), KR_GUI_Canvas::kMaxZoom);
  l_pcCanvas->Update();
  l_pcCanvas->SetZoom(1.0);
}

// A paint draws only the shapes that reach into the window: scrolled and zoomed, what it
// paints is the picture of every shape drawn.
TEST_F(DocumentTest, APaintOfPartOfTheNetIsThePictureOfTheWholeNet) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn")}));
  KR_GUI_Mainframe::GetMainframe()->SetSize(40, 40, 700, 500);
  Settle();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(Docs().at(0))->GetCanvas();
  ASSERT_NE(l_pcCanvas, nullptr);
  const wxSize l_cSize = l_pcCanvas->GetClientSize();
  ASSERT_GT(l_cSize.x, 100);
  ASSERT_GT(l_cSize.y, 100);
  for (double l_nZoom : {1.0, 2.3, 0.6}) {
    l_pcCanvas->SetZoom(l_nZoom);
    for (const wxPoint& l_cStart : {wxPoint(0, 0), wxPoint(3, 2), wxPoint(7, 9)}) {
      l_pcCanvas->Scroll(l_cStart);
      SCOPED_TRACE(l_nZoom);
      SCOPED_TRACE(l_cStart.x * 100 + l_cStart.y);
      auto l_fPicture = [&](bool p_bPaint) {
        wxBitmap l_cBitmap(l_cSize.x, l_cSize.y, 24);
        {
          wxMemoryDC l_cDC(l_cBitmap);
          if (p_bPaint) {
            l_pcCanvas->PaintOn(l_cDC);
          } else {
            l_pcCanvas->PrepareDC(l_cDC);
            l_cDC.SetBackground(wxBrush(l_pcCanvas->GetBackgroundColour()));
            l_cDC.Clear();
            l_pcCanvas->Redraw(l_cDC);
          }
        }
        return l_cBitmap.ConvertToImage();
      };
      const wxImage l_cPaint = l_fPicture(true), l_cWhole = l_fPicture(false);
      int l_nDiffer = 0, l_nDark = 0;
      for (int l_nY = 0; l_nY < l_cSize.y; ++l_nY)
        for (int l_nX = 0; l_nX < l_cSize.x; ++l_nX) {
          if (l_cPaint.GetRed(l_nX, l_nY) != l_cWhole.GetRed(l_nX, l_nY) ||
              l_cPaint.GetGreen(l_nX, l_nY) != l_cWhole.GetGreen(l_nX, l_nY) ||
              l_cPaint.GetBlue(l_nX, l_nY) != l_cWhole.GetBlue(l_nX, l_nY))
            ++l_nDiffer;
          if (IsDark(l_cWhole, l_nX, l_nY)) ++l_nDark;
        }
      EXPECT_EQ(0, l_nDiffer);
      if (l_cStart == wxPoint(0, 0)) EXPECT_GT(l_nDark, 100);
    }
  }
  l_pcCanvas->SetZoom(1.0);
  l_pcCanvas->Scroll(0, 0);
}

// A paint of a small part of the window draws the labels that reach into it, found by the
// size each text took when the window last drew it: repainted at the far end of each label,
// after the whole window was drawn at that zoom, the window is the picture of a fresh paint.
TEST_F(DocumentTest, ScreenshotOfAPartRepaintedAtALabelsEndIsThePictureOfAFreshPaint) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn")}));
  KR_GUI_Mainframe::GetMainframe()->SetSize(40, 40, 900, 700);
  KR_GUI_Mainframe::GetMainframe()->Raise();
  Settle();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  ASSERT_NE(l_pcCanvas, nullptr);
  const wxSize l_cSize = l_pcCanvas->GetClientSize();
  int l_nEnds = 0;
  for (double l_nZoom : {1.0, 2.3, 0.6}) {
    SCOPED_TRACE(l_nZoom);
    l_pcCanvas->SetZoom(l_nZoom);
    l_pcCanvas->Refresh();
    l_pcCanvas->Update();
    Settle();
    const wxImage l_cFresh = WindowPixels(l_pcCanvas);
    for (wxObject* l_pcObject : *l_pcDoc->GetDiagram()->GetShapeList()) {
      auto* l_pcText = dynamic_cast<wxTextShape*>(l_pcObject);
      if (!l_pcText || !l_pcText->IsShown() || l_pcText->GetRegion(0)->GetLines().empty()) continue;
      double l_nWidth = 0, l_nHeight = 0;
      l_pcText->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
      // Inside the text, a pixel or two from its right end.
      const wxPoint l_cEnd = l_pcCanvas->CalcScrolledPosition(
          wxPoint(int(std::lround((l_pcText->GetX() + l_nWidth / 2) * l_nZoom)) - 3,
                  int(std::lround(l_pcText->GetY() * l_nZoom))));
      const wxRect l_cPart(l_cEnd.x - 2, l_cEnd.y - 2, 4, 4);
      if (!wxRect(l_cSize).Contains(l_cPart)) continue;
      SCOPED_TRACE(l_pcText->GetRegion(0)->GetText().utf8_string());
      ++l_nEnds;
      l_pcCanvas->RefreshRect(l_cPart, false);
      l_pcCanvas->Update();
      EXPECT_EQ(0, DifferingPixels(l_cFresh, WindowPixels(l_pcCanvas)));
    }
  }
  EXPECT_GT(l_nEnds, 20);
  l_pcCanvas->SetZoom(1.0);
}

// Where the net's drawing lies in the frame, as the frame's paints ask it, follows every change
// of the layout between them (the frame resized or moved, side panes and tool bars hidden and
// shown, the canvas scrolled): after each, it is the place the X server gives the two windows.
TEST_F(DocumentTest, TheDrawingsPlaceInTheFrameFollowsTheLayout) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn")}));
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  l_pcFrame->SetSize(40, 40, 900, 700);
  Settle();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(Docs().at(0))->GetCanvas();
  ASSERT_NE(l_pcCanvas, nullptr);
  auto l_fMenu = [&](int p_nId) {
    wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
    l_cEvent.SetEventObject(l_pcFrame);
    l_pcFrame->ProcessWindowEvent(l_cEvent);
  };
  const std::pair<const char*, std::function<void()>> l_aChanges[] = {
      {"nothing", [] {}},
      {"frame moved", [&] { l_pcFrame->Move(90, 70); }},
      {"frame narrower", [&] { l_pcFrame->SetSize(90, 70, 760, 640); }},
      {"hierarchy hidden", [&] { l_fMenu(KR_ID_TOGGLE_HIERARCHY); }},
      {"element tree hidden", [&] { l_fMenu(KR_ID_TOGGLE_ELEMENTS); }},
      {"tool bars hidden", [&] { l_fMenu(KR_ID_TOGGLE_FILEBAR); }},
      {"frame moved back", [&] { l_pcFrame->Move(40, 40); }},
      {"canvas scrolled", [&] { l_pcCanvas->Scroll(3, 2); }},
      {"everything shown again",
       [&] {
         for (int l_nId : {KR_ID_TOGGLE_HIERARCHY, KR_ID_TOGGLE_ELEMENTS, KR_ID_TOGGLE_FILEBAR}) l_fMenu(l_nId);
       }},
      {"frame wider", [&] { l_pcFrame->SetSize(40, 40, 1000, 760); }},
  };
  std::set<std::pair<int, int>> l_sPlaces;
  for (const auto& [l_pchChange, l_fChange] : l_aChanges) {
    SCOPED_TRACE(l_pchChange);
    l_fChange();
    Settle();
    const wxRect l_cServer(l_pcCanvas->ClientToScreen(wxPoint(0, 0)) - l_pcFrame->ClientToScreen(wxPoint(0, 0)),
                           l_pcCanvas->GetClientSize());
    EXPECT_EQ(l_cServer, l_pcCanvas->GetDrawingIn(l_pcFrame));
    // Asked again without a change: the same.
    EXPECT_EQ(l_cServer, l_pcCanvas->GetDrawingIn(l_pcFrame));
    l_sPlaces.insert({l_cServer.x, l_cServer.y});
  }
  // The changes moved the drawing within the frame.
  EXPECT_GT(l_sPlaces.size(), 2u);
  l_pcCanvas->Scroll(0, 0);
}

TEST(AboutBox, ShowsTheProductsNamesAndLinks) {
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  KR_DLG_About l_cAbout(nullptr, 10000);
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "About...");
  EXPECT_EQ(l_cAbout.GetId() < 0, true);
  EXPECT_TRUE(l_cAbout.HasFlag(wxSTAY_ON_TOP));

  std::vector<std::string> l_vTexts;
  std::vector<std::pair<std::string, std::string>> l_vLinks;
  for (wxWindow* l_pcChild : l_cAbout.GetChildren()) {
    if (auto* l_pcLink = dynamic_cast<wxHyperlinkCtrl*>(l_pcChild))
      l_vLinks.emplace_back(l_pcLink->GetLabel().utf8_string(), l_pcLink->GetURL().utf8_string());
    else if (auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild))
      l_vTexts.push_back(l_pcText->GetLabel().utf8_string());
  }
  std::vector<std::string> l_vExpected = {KR_APP_LONG_NAME.utf8_string(),
                                          KR_APP_DESCRIPTION.utf8_string(),
                                          "Vendor: ", KR_APP_VENDOR.utf8_string(),
                                          "Version: ", "1.21",
                                          "Release: ", "stable",
                                          "Build: ", KR_APP_BUILD.utf8_string(),
                                          "Contributors: \n(in alphabetic order)  ",
                                          KR_APP_CONTRIBUTORS.utf8_string(),
                                          "Any comments to:"};
  std::sort(l_vTexts.begin(), l_vTexts.end());
  std::sort(l_vExpected.begin(), l_vExpected.end());
  EXPECT_EQ(l_vTexts, l_vExpected);
  EXPECT_EQ(KR_APP_LONG_NAME, wxT("Korvel 2"));
  ASSERT_EQ(l_vLinks.size(), 2u);
  EXPECT_EQ(l_vLinks[0].first, KR_APP_WEBPAGE.utf8_string());
  EXPECT_EQ(l_vLinks[0].second, KR_APP_WEBPAGE.utf8_string());
  ASSERT_TRUE(KR_APP_EMAIL.StartsWith(wxT("mailto:")));
  EXPECT_EQ(l_vLinks[1].first, KR_APP_EMAIL.Mid(7).utf8_string());
  EXPECT_EQ(l_vLinks[1].second, KR_APP_EMAIL.utf8_string());

  // The product picture, 128 x 128, as the dialog's icon and beside the table.
  ASSERT_EQ(l_cAbout.GetIcons().GetIconCount(), 1u);
  EXPECT_EQ(l_cAbout.GetIcons().GetIconByIndex(0).GetWidth(), 128);
  EXPECT_EQ(l_cAbout.GetIcons().GetIconByIndex(0).GetHeight(), 128);
  std::vector<wxSize> l_vPictures;
  for (wxWindow* l_pcChild : l_cAbout.GetChildren())
    if (auto* l_pcPicture = dynamic_cast<wxStaticBitmap*>(l_pcChild))
      l_vPictures.push_back(l_pcPicture->GetBitmap().GetSize());
  EXPECT_EQ(l_vPictures, std::vector<wxSize>{wxSize(128, 128)});
}
