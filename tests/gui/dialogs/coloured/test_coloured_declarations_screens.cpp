// What the user sees of the declarations of a coloured net, read back from the screen: the
// declarations tree beside the net with the place of the red colour set, the colour-set
// dialog on each page, the component selection, and the constant and variable dialogs. The
// pictures stay in the test's working folder.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <filesystem>

#include "ColouredDeclarationsFixture.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "test_widgets_table_support.h"

namespace {

std::string Picture(const std::string& p_sName) {
  return (std::filesystem::current_path() / ("coloured-declarations-" + p_sName + ".png")).string();
}

// Whether some pixel of the rectangle is dark (text or lines).
bool AnyDark(const wxImage& p_rImage, const wxRect& p_rRect) {
  for (int l_nY = std::max(0, p_rRect.y); l_nY < std::min(p_rImage.GetHeight(), p_rRect.GetBottom()); ++l_nY)
    for (int l_nX = std::max(0, p_rRect.x); l_nX < std::min(p_rImage.GetWidth(), p_rRect.GetRight()); ++l_nX)
      if (p_rImage.GetRed(l_nX, l_nY) + p_rImage.GetGreen(l_nX, l_nY) + p_rImage.GetBlue(l_nX, l_nY) < 250) return true;
  return false;
}

}  // namespace

// The main window with the expanded declarations tree beside the net: every entry's text is
// drawn, the place of C is filled red and those of A and Dot white.
TEST_F(ColouredDeclarations, ScreenshotShowsTheTreeAndTheRedPlace) {
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  ASSERT_NE(nullptr, l_pcFrame);
  l_pcFrame->SetSize(10, 10, 1100, 950);
  m_pcTree->ExpandAll();
  Settle();
  const std::string l_sPng = Picture("tree");
  std::vector<std::string> l_vWrong;
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    l_pcFrame->Raise();
    l_pcFrame->Refresh();
    l_pcFrame->Update();
    Settle();
    const wxPoint l_cOrigin = l_pcFrame->ClientToScreen(wxPoint(0, 0));
    wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, l_pcFrame->GetClientSize()));
    ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    l_vWrong.clear();
    for (const char* l_pchEntry : {"Dot", "C", "P", "A", "N:5", "f", "x"}) {
      wxRect l_cText;
      const wxTreeItemId l_cItem = Item(wxString::FromUTF8(l_pchEntry));
      if (!l_cItem.IsOk() || !m_pcTree->GetBoundingRect(l_cItem, l_cText, true)) {
        l_vWrong.push_back(std::string("no entry ") + l_pchEntry);
        continue;
      }
      l_cText.SetPosition(m_pcTree->ClientToScreen(l_cText.GetPosition()) - l_cOrigin);
      if (!AnyDark(l_cShot, l_cText)) l_vWrong.push_back(std::string("text of ") + l_pchEntry);
    }
    // The inside of each place, below left of the middle, clear of its marking and arcs.
    const std::pair<size_t, wxColour> l_aFills[] = {{0, *wxRED}, {1, *wxWHITE}, {2, *wxWHITE}};
    for (const auto& l_rFill : l_aFills) {
      KR_Graphic* l_pcGraphic = m_vPlaces[l_rFill.first]->GetGraphics()->front();
      const wxPoint l_cCentre = m_pcCanvas->CalcScrolledPosition(
          wxPoint(static_cast<int>(l_pcGraphic->GetPosX()), static_cast<int>(l_pcGraphic->GetPosY())));
      const wxPoint l_cQuarter(static_cast<int>(l_pcGraphic->GetWidth() / 4),
                               static_cast<int>(l_pcGraphic->GetHeight() / 4));
      const wxPoint l_cCorner = l_cCentre + wxPoint(-l_cQuarter.x - 2, l_cQuarter.y - 2);
      const wxRect l_cInside(m_pcCanvas->ClientToScreen(l_cCorner) - l_cOrigin, wxSize(4, 4));
      if (!coloured_test::MostlyOf(l_cShot, l_cInside, l_rFill.second))
        l_vWrong.push_back("fill of place " + std::to_string(l_rFill.first));
    }
    if (l_vWrong.empty()) break;
  }
  EXPECT_EQ(Strings{}, l_vWrong);
}

// The component selection after ">>" twice on C: five declared sets on the left, two
// components on the right, and the rest of the right list empty.
TEST_F(ColouredDeclarations, ScreenshotShowsTheComponentSelection) {
  OpenFromTree(wxT("Compound Color Sets"), [this](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_COMPOUND);
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      l_bShown = true;
      auto* l_pcSelection = dynamic_cast<KR_DLG_ColorSetSelection*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcSelection);
      l_pcSelection->GetDefinedList()->SetSelection(1);
      widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_RIGHT);
      widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_RIGHT);
      const std::vector<std::string> l_vWrong =
          gui_test::GrabAndProbe(p_pcShown, Picture("component_selection"), [&]() {
            const wxRect l_cLeft = gui_test::RectIn(p_pcShown, l_pcSelection->GetDefinedList());
            const wxRect l_cRight = gui_test::RectIn(p_pcShown, l_pcSelection->GetComponentList());
            const int l_nLine = l_cRight.height / 8;
            return std::vector<gui_test::ScreenProbe>{
                {"defined sets", wxRect(l_cLeft.x + 4, l_cLeft.y + 4, l_cLeft.width - 8, 2 * l_nLine), true},
                {"components", wxRect(l_cRight.x + 4, l_cRight.y + 4, l_cRight.width - 8, l_nLine), true},
                {"empty below the components",
                 wxRect(l_cRight.x + 4, l_cRight.y + l_cRight.height / 2, l_cRight.width - 8, l_cRight.height / 2 - 6),
                 false}};
          });
      EXPECT_EQ(Strings{}, l_vWrong);
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    wxGridEvent l_cClick(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 0, 2);
    l_pcGrid->ProcessWindowEvent(l_cClick);
    EXPECT_TRUE(l_bShown);
    EXPECT_EQ(wxT("C,C"), l_pcGrid->GetCellValue(0, 2));
  });
}

// The dialogs as the user sees them: the first row shaded grey, the second white, and on the
// simple page C's place colour red.
struct DialogScreen {
  const wxChar* m_pchGroup;
  int m_nTable;
  const char* m_pchPicture;
};

class ColouredDeclarationScreens : public ColouredDeclarations, public ::testing::WithParamInterface<DialogScreen> {};

INSTANTIATE_TEST_SUITE_P(Dialogs, ColouredDeclarationScreens,
                         ::testing::Values(DialogScreen{wxT("Simple Color Sets"), 0, "simple_page"},
                                           DialogScreen{wxT("Compound Color Sets"), 1, "compound_page"},
                                           DialogScreen{wxT("Alias Color Sets"), 2, "alias_page"},
                                           DialogScreen{wxT("Constants"), 0, "constants"},
                                           DialogScreen{wxT("Variables"), 0, "variables"}),
                         [](const ::testing::TestParamInfo<DialogScreen>& p_rInfo) {
                           return std::string(p_rInfo.param.m_pchPicture);
                         });

TEST_P(ColouredDeclarationScreens, ScreenshotShowsShadedRows) {
  const DialogScreen& l_rDialog = GetParam();
  {
    const std::string l_sPng = Picture(l_rDialog.m_pchPicture);
    OpenFromTree(l_rDialog.m_pchGroup, [&](Frame* p_pcDialog) {
      wxGrid* l_pcGrid = p_pcDialog->GetGrid(l_rDialog.m_nTable);
      // Two rows at least, so both shades show.
      if (l_pcGrid->GetNumberRows() < 2) {
        p_pcDialog->SaveAll();
        widgets_test::Press(p_pcDialog, Frame::ButtonId(l_rDialog.m_nTable, Frame::ID_ADD));
        widgets_test::Type(l_pcGrid, 1, 0, wxT("second"));
        widgets_test::Press(p_pcDialog, wxID_APPLY);
      }
      std::vector<std::string> l_vWrong;
      for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
        p_pcDialog->Raise();
        p_pcDialog->Refresh();
        p_pcDialog->Update();
        Settle();
        const wxPoint l_cOrigin = p_pcDialog->ClientToScreen(wxPoint(0, 0));
        auto l_fCell = [&](int p_nRow, int p_nCol) {
          wxRect l_cRect = l_pcGrid->CellToRect(p_nRow, p_nCol);
          l_cRect.SetPosition(l_pcGrid->GetGridWindow()->ClientToScreen(l_cRect.GetPosition()) - l_cOrigin);
          return l_cRect.Deflate(3);
        };
        wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, p_pcDialog->GetClientSize()));
        ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
        l_vWrong.clear();
        // The name cells are probed at their right end, clear of the text.
        const wxRect l_cFirst = l_fCell(0, 0);
        const wxRect l_cSecond = l_fCell(1, 0);
        if (!coloured_test::MostlyOf(l_cShot, wxRect(l_cFirst.GetRight() - 30, l_cFirst.y, 30, l_cFirst.height),
                                     *wxLIGHT_GREY))
          l_vWrong.push_back("grey first row");
        if (!coloured_test::MostlyOf(l_cShot, wxRect(l_cSecond.GetRight() - 30, l_cSecond.y, 30, l_cSecond.height),
                                     *wxWHITE))
          l_vWrong.push_back("white second row");
        if (l_rDialog.m_nTable == 0 && l_rDialog.m_pchPicture == std::string("simple_page") &&
            !coloured_test::MostlyOf(l_cShot, l_fCell(1, 3), *wxRED))
          l_vWrong.push_back("red place colour");
        if (l_vWrong.empty()) break;
      }
      EXPECT_EQ(Strings{}, l_vWrong);
    });
    Settle();
  }
}
