// A stochastic transition's property dialog as the user sees it: the function-set page with
// its grid, checked by the real rate-function parser against the example net.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "ViewFixture.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"

namespace {

// Whether the picture holds a dark pixel (text, lines) inside the rectangle.
bool HasDark(const wxImage& p_cImage, const wxRect& p_cRect) {
  // The rectangle is clamped to the picture, so a cell partly outside never leads to a read beyond
  // the image; one wholly outside gives false. Dark means a channel sum below 250 out of 765: grey
  // 80/80/80 (240) counts, 90/90/90 (270) does not.
  for (int l_nY = std::max(0, p_cRect.y); l_nY < std::min(p_cImage.GetHeight(), p_cRect.GetBottom()); ++l_nY)
    for (int l_nX = std::max(0, p_cRect.x); l_nX < std::min(p_cImage.GetWidth(), p_cRect.GetRight()); ++l_nX)
      if (p_cImage.GetRed(l_nX, l_nY) + p_cImage.GetGreen(l_nX, l_nY) + p_cImage.GetBlue(l_nX, l_nY) < 250)
        return true;
  return false;
}

}  // namespace

TEST_F(ViewTest, ScreenshotOfAStochasticTransitionsFunctionSetPage) {
  Open("epidemic_vaccination.spn");
  // The result is dropped on purpose: the same call after the button press turns what it returns
  // into failures, so nothing shown while opening the net may be left for it.
  korvel_test::TakeShownDialogs();
  KR_DS_Node* l_pcInfect = nullptr;
  // Without a break the last match would win; a net with no such transition leaves the pointer
  // null, which the assertion stops before it is used.
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("infect")) l_pcInfect = l_pcNode;
  ASSERT_NE(l_pcInfect, nullptr);
  KR_Graphic* l_pcGraphic = l_pcInfect->GetGraphics()->front();
  auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  KR_DialogAttributeMap l_mAttributes;
  l_pcGraphic->CollectDialogAttributes(&l_mAttributes);
  l_pcDialog->AddDialogGraphic(l_pcGraphic);
  ASSERT_TRUE(l_pcDialog->ShowDialogAttributes(&l_mAttributes));
  KR_WDG_StFunctionList* l_pcWidget = nullptr;
  for (KR_WDG_DialogBase* l_pcEach : l_pcDialog->GetWidgets())
    if (auto* l_pcTyped = dynamic_cast<KR_WDG_StFunctionList*>(l_pcEach)) l_pcWidget = l_pcTyped;
  ASSERT_NE(l_pcWidget, nullptr);
  wxGrid* l_pcGrid = l_pcWidget->GetGrid();
  ASSERT_EQ(l_pcGrid->GetNumberRows(), 1);
  EXPECT_EQ(l_pcGrid->GetColLabelValue(0), wxT("Function set"));
  EXPECT_EQ(l_pcGrid->GetColLabelValue(1), wxT("Function"));
  EXPECT_EQ(l_pcGrid->GetCellValue(0, 0), wxT("Main"));
  const wxString l_sFormula = wxT("beta*susceptible*infected/(1+recovered/50)");
  EXPECT_EQ(l_pcGrid->GetCellValue(0, 1), l_sFormula);

  // Size and page are settled before the first grab, because the cell rectangles are taken from
  // the live layout.
  l_pcDialog->SetSize(wxSize(520, 480));
  l_pcDialog->Show();
  // The page of the function sets is the one shown.
  for (size_t l_n = 0; l_n < l_pcDialog->GetBook()->GetPageCount(); ++l_n)
    if (l_pcDialog->GetBook()->GetPageText(l_n) == wxT("Function")) l_pcDialog->GetBook()->SetSelection(l_n);

  // The example's rate function reads against its places and constants.
  wxWindow* l_pcButton = l_pcDialog->FindWindow(l_pcWidget->CheckId());
  ASSERT_NE(l_pcButton, nullptr);
  EXPECT_EQ(l_pcButton->GetLabel(), wxT("Check Function"));
  widgets_test::Press(l_pcDialog, l_pcWidget->CheckId());
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) ADD_FAILURE() << l_rShown.title << ": " << l_rShown.message;
  EXPECT_EQ(l_pcWidget->GetLastTip(), wxT("The formula \"") + l_sFormula + wxT("\" is correct."));

  const std::string l_sPng = m_cDir.file("function-set-page.png");
  wxImage l_cImage;
  std::vector<std::string> l_vWrong;
  // Other test programs may share the display for a moment: a few attempts.
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    // The grab copies what is on the screen, so the dialog has to be on top first. Refresh()
    // merely marks the window as stale; Update() paints it at once.
    l_pcDialog->Raise();
    l_pcDialog->Refresh();
    l_pcDialog->Update();
    Settle();
    const wxPoint l_cOrigin = l_pcDialog->ClientToScreen(wxPoint(0, 0));
    // CellToRect() answers in the grid window's coordinates, while the picture starts at the
    // dialog's client origin. Going through screen coordinates joins the two: a cell at (0, 0) of
    // a grid window at screen (130, 260), with the dialog origin at (100, 200), lies at (30, 60)
    // in the picture.
    auto l_fCell = [&](int p_nCol) {
      wxRect l_cRect = l_pcGrid->CellToRect(0, p_nCol);
      l_cRect.SetPosition(l_pcGrid->GetGridWindow()->ClientToScreen(l_cRect.GetPosition()) - l_cOrigin);
      return l_cRect;
    };
    const wxRect l_cName = l_fCell(0);
    const wxRect l_cFormula = l_fCell(1);
    struct Probe {
      const char* m_pchWhat;
      wxRect m_cRect;
      bool m_bDark;
    };
    // The insets keep the grid lines, which are dark too, out of the text probes. A name cell at
    // (30, 60) sized 100 x 24 is probed at (32, 63), 50 x 18. The last probe starts 6 pixels under
    // the row and spans both columns; a second row or stray text there would fail it.
    const Probe l_aProbes[] = {
        {"set name", wxRect(l_cName.x + 2, l_cName.y + 3, l_cName.width / 2, l_cName.height - 6), true},
        {"formula", wxRect(l_cFormula.x + 2, l_cFormula.y + 3, l_cFormula.width / 2, l_cFormula.height - 6), true},
        {"below the one row", wxRect(l_cName.x + 2, l_cName.GetBottom() + 6, l_cName.width + l_cFormula.width - 4, 20), false},
    };
    const wxSize l_cSize = l_pcDialog->GetClientSize();
    wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, l_cSize));
    // Probing the picture read back from the file means that the stored image is the one checked.
    ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    // Misses of an earlier attempt are forgotten, so the final comparison names those of the last
    // attempt alone.
    l_vWrong.clear();
    for (const Probe& l_rProbe : l_aProbes)
      if (HasDark(l_cImage, l_rProbe.m_cRect) != l_rProbe.m_bDark) l_vWrong.push_back(l_rProbe.m_pchWhat);
    if (l_vWrong.empty()) break;
  }
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
  // Destroy() on a top-level window puts the deletion off until the event loop is idle, so events
  // must run once more while the attribute map is still alive.
  l_pcDialog->Destroy();
  Settle();
}
