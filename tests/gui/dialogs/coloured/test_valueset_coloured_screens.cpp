// What the user sees of the coloured marking and function overviews, read back from the
// screen. The pictures stay in the test's working folder.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ColouredMarkingsFixture.h"
#include "GuiFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

namespace {

std::string OverviewPicture(const std::string& p_sName) {
  return (std::filesystem::current_path() / ("coloured-overview-" + p_sName + ".png")).string();
}

// The inside of a cell in the client coordinates of the dialog.
wxRect OverviewCell(wxWindow* p_pcDialog, wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  wxRect l_cCell = p_pcGrid->CellToRect(p_nRow, p_nCol);
  l_cCell.SetPosition(p_pcGrid->GetGridWindow()->ClientToScreen(l_cCell.GetPosition()) -
                      p_pcDialog->ClientToScreen(wxPoint(0, 0)));
  return l_cCell.Deflate(2);
}

// Shows the overview where the test display holds it, grabs it and checks the probes.
std::vector<std::string> Grab(KR_DLG_ValueSetOverview* p_pcDialog, const std::string& p_sName,
                              const std::vector<std::pair<const char*, std::pair<wxPoint, bool>>>& p_vCells) {
  p_pcDialog->Move(0, 0);
  p_pcDialog->Show();
  p_pcDialog->Layout();
  wxGrid* l_pcGrid = p_pcDialog->GetGrid();
  std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(p_pcDialog, OverviewPicture(p_sName), [&]() {
    std::vector<gui_test::ScreenProbe> l_vProbes;
    for (const auto& l_rCell : p_vCells)
      l_vProbes.push_back({l_rCell.first,
                           OverviewCell(p_pcDialog, l_pcGrid, l_rCell.second.first.y, l_rCell.second.first.x),
                           l_rCell.second.second});
    return l_vProbes;
  });
  p_pcDialog->Hide();
  return l_vWrong;
}

}  // namespace

// Each picture in a suite of its own, so that each runs in a program of its own.
class ColouredMarkingOverviewScreens : public ColouredMarkings {};
class ColouredFunctionOverviewScreens : public ColouredMarkings {};

// Two marking sets; the first place with two colour lines, the second line unlabelled.
TEST_F(ColouredMarkingOverviewScreens, ScreenshotOfTheMarkingOverview) {
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "2", "all()", "1"}, {"b", "3", "", ""}});
  SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"all()", "1", "a", "4"}});
  SetTable(m_pcTank, KR_DS_CPN_MARKINGLIST, {{"a", "0.5", "", ""}});
  auto* l_pcDialog =
      new KR_DLG_ColStMarkingOverview(nullptr, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  ASSERT_EQ(4, l_pcDialog->GetGrid()->GetNumberRows());
  EXPECT_EQ(std::vector<std::string>{},
            Grab(l_pcDialog, "markings",
                 {{"colour", {wxPoint(0, 0), true}},
                  {"number of a second line", {wxPoint(1, 1), true}},
                  {"second set", {wxPoint(2, 0), true}},
                  {"empty cell of a second line", {wxPoint(3, 1), false}},
                  {"continuous place", {wxPoint(1, 3), true}}}));
  l_pcDialog->Destroy();
}

// The weight overview with a second predicate line.
TEST_F(ColouredFunctionOverviewScreens, ScreenshotOfTheFunctionOverview) {
  SetTable(m_pcPick, wxT("FunctionList"), {{"true", "1"}, {"x=a", "2"}});
  auto* l_pcDialog = new KR_DLG_ColStFunctionOverview(wxT("Immediate Transition"), nullptr, wxT("Function overview"),
                                                      wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  ASSERT_EQ(2, l_pcDialog->GetGrid()->GetNumberRows());
  EXPECT_EQ(std::vector<std::string>{},
            Grab(l_pcDialog, "weights",
                 {{"predicate", {wxPoint(0, 1), true}},
                  {"weight", {wxPoint(1, 1), true}},
                  {"first weight", {wxPoint(1, 0), true}}}));
  l_pcDialog->Destroy();
}
