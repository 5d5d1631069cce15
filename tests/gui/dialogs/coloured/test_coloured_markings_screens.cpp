// What the user sees of the coloured marking pages, the rate page and the random-marking
// dialog, read back from the screen. The pictures stay in the test's working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>

#include <filesystem>

#include "ColouredMarkingsFixture.h"
#include "ColouredPagesFixture.h"
#include "GuiFixtures.h"
#include "TestNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomMarking.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"

namespace {

using Strings = std::vector<std::string>;

std::string Picture(const std::string& p_sName) {
  return (std::filesystem::current_path() / ("coloured-markings-" + p_sName + ".png")).string();
}

// The cell's inside in the client coordinates of the top window.
wxRect CellOn(wxWindow* p_pcTop, wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  wxRect l_cCell = p_pcGrid->CellToRect(p_nRow, p_nCol);
  l_cCell.SetPosition(p_pcGrid->GetGridWindow()->ClientToScreen(l_cCell.GetPosition()) -
                      p_pcTop->ClientToScreen(wxPoint(0, 0)));
  return l_cCell.Deflate(2);
}

// Shows the notebook page that holds the grid and fits the dialog on the test display.
void ShowGridPage(wxWindow* p_pcDialog, wxGrid* p_pcGrid) {
  wxWindow* l_pcPage = p_pcGrid->GetParent();
  if (auto* l_pcBook = dynamic_cast<wxBookCtrlBase*>(l_pcPage->GetParent()))
    l_pcBook->SetSelection(static_cast<size_t>(l_pcBook->FindPage(l_pcPage)));
  p_pcDialog->SetSize(wxRect(0, 0, 460, 470));
  p_pcDialog->Layout();
}

}  // namespace

// Each picture in a suite of its own, so that each runs in a program of its own.
class ColouredMarkingPageScreens : public ColouredMarkings {};
class ColouredRatePageScreens : public ColouredMarkings {};
class ColouredRandomMarkingScreens : public ColouredMarkings {};
class ColouredExtMarkingPageScreens : public ColouredPages {};

// The marking page of a discrete place with two marking sets.
TEST_F(ColouredMarkingPageScreens, ScreenshotOfTheMarkingPage) {
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "2", "all()", "1"}, {"b", "3", "", ""}});
  EditProperties({Shape(m_pcP0)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColStMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
    ShowGridPage(p_pcDialog, l_pcGrid);
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcDialog, Picture("marking_page"), [&]() {
      return std::vector<gui_test::ScreenProbe>{{"colour", CellOn(p_pcDialog, l_pcGrid, 0, 0), true},
                                                {"number", CellOn(p_pcDialog, l_pcGrid, 1, 1), true},
                                                {"second set", CellOn(p_pcDialog, l_pcGrid, 0, 2), true},
                                                {"empty cell", CellOn(p_pcDialog, l_pcGrid, 1, 3), false}};
    }));
  });
}

// The weight page of an immediate transition with a second predicate row.
TEST_F(ColouredRatePageScreens, ScreenshotOfTheRatePage) {
  SetTable(m_pcPick, wxT("FunctionList"), {{"true", "1"}, {"x=a", "2"}});
  EditProperties({Shape(m_pcPick)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColStFunctionList>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    ShowGridPage(p_pcDialog, l_pcGrid);
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcDialog, Picture("rate_page"), [&]() {
      return std::vector<gui_test::ScreenProbe>{{"predicate", CellOn(p_pcDialog, l_pcGrid, 1, 0), true},
                                                {"weight", CellOn(p_pcDialog, l_pcGrid, 1, 1), true}};
    }));
  });
}

// The random-marking dialog over the places p0 and p1 of AB, shown without a modal loop.
TEST_F(ColouredRandomMarkingScreens, ScreenshotOfTheRandomMarkingDialog) {
  korvel_test::TableNetclass l_cStochastic(KR_DS_COLSPN_CLASS);
  KR_DS_Netclass* l_pcHybrid = m_pcGraph->GetNetclass();
  m_pcGraph->SetNetclass(&l_cStochastic);
  auto* l_pcDialog = new KR_DLG_RandomMarking(0, nullptr);
  m_pcGraph->SetNetclass(l_pcHybrid);
  wxGrid* l_pcPercents = l_pcDialog->GetPercentGrid();
  ASSERT_EQ(2, l_pcPercents->GetNumberRows());
  l_pcPercents->SetCellValue(0, 0, wxT("50"));
  l_pcDialog->SetSize(wxRect(0, 0, 630, 330));
  l_pcDialog->Show();
  EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(l_pcDialog, Picture("random_marking"), [&]() {
    wxGrid* l_pcTokens = l_pcDialog->GetTokenGrid();
    return std::vector<gui_test::ScreenProbe>{{"all()", CellOn(l_pcDialog, l_pcTokens, 0, 0), true},
                                              {"percent", CellOn(l_pcDialog, l_pcPercents, 0, 0), true},
                                              {"empty percent", CellOn(l_pcDialog, l_pcPercents, 1, 0), false}};
  }));
  l_pcDialog->Destroy();
  Settle();
}

// The marking page of a place of a coloured net.
TEST_F(ColouredExtMarkingPageScreens, ScreenshotOfTheColouredMarkingPage) {
  SetRows(Node(m_pcPlace), KR_DS_CPN_MARKINGLIST, {{"1", "2"}, {"3", "3"}});
  EditProperties({m_pcPlace}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColExtMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
    ShowGridPage(p_pcDialog, l_pcGrid);
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcDialog, Picture("coloured_marking_page"), [&]() {
      return std::vector<gui_test::ScreenProbe>{{"colour", CellOn(p_pcDialog, l_pcGrid, 1, 0), true},
                                                {"number", CellOn(p_pcDialog, l_pcGrid, 1, 1), true}};
    }));
  });
}
