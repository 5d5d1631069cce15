// What the user sees of the functions and the coloured pages, read back from the screen: the
// function dialog, its parameter dialog, the expression assistant, and the property dialogs of
// an arc and of a transition on their coloured pages. The pictures stay in the test's working
// folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "ColouredPagesFixture.h"
#include "GuiFixtures.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FuncParaDecl.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionDefinition.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

namespace {

using Strings = std::vector<std::string>;

std::string Picture(const std::string& p_sName) {
  return (std::filesystem::current_path() / ("coloured-pages-" + p_sName + ".png")).string();
}

// The cell's inside in the client coordinates of the top window.
wxRect CellIn(wxWindow* p_pcTop, wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  wxRect l_cCell = p_pcGrid->CellToRect(p_nRow, p_nCol);
  l_cCell.SetPosition(p_pcGrid->GetGridWindow()->ClientToScreen(l_cCell.GetPosition()) -
                      p_pcTop->ClientToScreen(wxPoint(0, 0)));
  return l_cCell.Deflate(2);
}

// Puts the window where the whole of it fits on the test display (640 x 480).
void FitOnDisplay(wxWindow* p_pcWindow, const wxRect& p_cRect) {
  p_pcWindow->SetSize(p_cRect);
  p_pcWindow->Layout();
}

// Shows the notebook page that holds the grid.
void ShowPageOf(wxGrid* p_pcGrid) {
  wxWindow* l_pcPage = p_pcGrid->GetParent();
  auto* l_pcBook = dynamic_cast<wxBookCtrlBase*>(l_pcPage->GetParent());
  ASSERT_NE(nullptr, l_pcBook);
  l_pcBook->SetSelection(static_cast<size_t>(l_pcBook->FindPage(l_pcPage)));
}

}  // namespace

// Each picture in a suite of its own, so that each runs in a program of its own: without a
// window manager a closed dialog may stay on the display for the rest of the program.
class ColouredFunctionScreens : public ColouredPages {};
class ColouredParameterScreens : public ColouredPages {};
class ColouredArcScreens : public ColouredPages {};
class ColouredAssistantScreens : public ColouredPages {};
class ColouredGuardScreens : public ColouredPages {};

// The function dialog with f: its cells drawn.
TEST_F(ColouredFunctionScreens, ScreenshotOfTheFunctionDialog) {
  Table(wxT("FunctionList"))->SetCell(0, 2, wxT("int x,bool b"));
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    FitOnDisplay(p_pcFrame, wxRect(0, 0, 630, 250));
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcFrame, Picture("functions"), [&]() {
      return std::vector<gui_test::ScreenProbe>{
          {"return type", CellIn(p_pcFrame, l_pcGrid, 0, KR_DLG_FunctionDefinition::COL_RETURN), true},
          {"name", CellIn(p_pcFrame, l_pcGrid, 0, KR_DLG_FunctionDefinition::COL_NAME), true},
          {"parameters", CellIn(p_pcFrame, l_pcGrid, 0, KR_DLG_FunctionDefinition::COL_PARAMETERS), true},
          {"body", CellIn(p_pcFrame, l_pcGrid, 0, KR_DLG_FunctionDefinition::COL_BODY), true}};
    }));
  });
}

// The parameter dialog on f's text "int x,bool b", shown without a modal loop (without a window
// manager a nested modal dialog may stay below the dialog that opened it): one row a parameter.
TEST_F(ColouredParameterScreens, ScreenshotOfTheParameterDialog) {
  auto* l_pcParameters = new KR_DLG_FuncParaDecl(wxT("f"), wxT("int x,bool b"), nullptr);
  wxGrid* l_pcRows = l_pcParameters->GetGrid();
  FitOnDisplay(l_pcParameters, wxRect(0, 300, 420, 200));
  l_pcParameters->Show();
  EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(l_pcParameters, Picture("parameters"), [&]() {
    const wxRect l_cBelow = CellIn(l_pcParameters, l_pcRows, 1, 0);
    return std::vector<gui_test::ScreenProbe>{
        {"x", CellIn(l_pcParameters, l_pcRows, 0, 0), true},
        {"int", CellIn(l_pcParameters, l_pcRows, 0, 1), true},
        {"b", CellIn(l_pcParameters, l_pcRows, 1, 0), true},
        {"bool", CellIn(l_pcParameters, l_pcRows, 1, 1), true},
        {"blank below the rows", wxRect(l_cBelow.x, l_cBelow.GetBottom() + 8, l_cBelow.width, 30), false}};
  }));
  l_pcParameters->Destroy();
  Settle();
}

// The arc's property dialog on its "Expression" page.
TEST_F(ColouredArcScreens, ScreenshotOfTheArcPage) {
  SetRows(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION, {{"Main", "2`x"}});
  EditProperties({m_pcArc}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ArcInscription>(p_pcDialog, KR_DS_CPN_INSCRIPTION);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    ShowPageOf(l_pcGrid);
    FitOnDisplay(p_pcDialog, wxRect(0, 0, 420, 470));
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcDialog, Picture("arc_page"), [&]() {
      return std::vector<gui_test::ScreenProbe>{{"set name", CellIn(p_pcDialog, l_pcGrid, 0, 0), true},
                                                {"expression", CellIn(p_pcDialog, l_pcGrid, 0, 1), true}};
    }));
  });
}

// The expression assistant of the arc over the net's declarations: the expression, the
// variable x of C, the constant N and the operators.
TEST_F(ColouredAssistantScreens, ScreenshotOfTheExpressionAssistant) {
  KR_CPN_ValueAssign l_cLoader;
  l_cLoader.SetGraph(m_pcGraph);
  KR_CPN_ColorSetClass l_cRegistry;
  ASSERT_TRUE(l_cLoader.InitializeColorset(l_cRegistry, true));
  auto* l_pcAssistent =
      new KR_DLG_ExpressionAssistent(KR_CPN_ASSIST_EXPRESSION, wxT("C"), wxT("Place"), &l_cRegistry, wxT("2`x"), nullptr);
  FitOnDisplay(l_pcAssistent, wxRect(0, 0, 700, 450));
  l_pcAssistent->Show();
  // The text as typed, not as the opening selection shows it.
  l_pcAssistent->GetFormulaField()->SetInsertionPointEnd();
  EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(l_pcAssistent, Picture("assistant"), [&]() {
    const wxRect l_cField = gui_test::RectIn(l_pcAssistent, l_pcAssistent->GetFormulaField());
    auto l_fTop = [&](wxWindow* p_pcList) {
      const wxRect l_cList = gui_test::RectIn(l_pcAssistent, p_pcList);
      return wxRect(l_cList.x + 4, l_cList.y + 2, l_cList.width - 8, 40);
    };
    auto l_fBottom = [&](wxWindow* p_pcList) {
      const wxRect l_cList = gui_test::RectIn(l_pcAssistent, p_pcList);
      return wxRect(l_cList.x + 4, l_cList.y + 60, l_cList.width - 8, l_cList.height - 70);
    };
    return std::vector<gui_test::ScreenProbe>{
        {"expression", wxRect(l_cField.x + 2, l_cField.y + 2, 40, 20), true},
        {"blank after the expression", wxRect(l_cField.x + 60, l_cField.y + 4, l_cField.width - 70, 16), false},
        {"variable", l_fTop(l_pcAssistent->GetVariableList()), true},
        {"blank below the variable", l_fBottom(l_pcAssistent->GetVariableList()), false},
        {"constant", l_fTop(l_pcAssistent->GetConstantList()), true},
        {"blank below the constant", l_fBottom(l_pcAssistent->GetConstantList()), false},
        {"operators", l_fBottom(l_pcAssistent->GetFunctionList()), true}};
  }));
  l_pcAssistent->Destroy();
  Settle();
}

// The transition's property dialog on its "Guards" page with two guard sets.
TEST_F(ColouredGuardScreens, ScreenshotOfTheGuardPage) {
  SetRows(Node(m_pcTransition), KR_DS_CPN_GUARDLIST, {{"Main", "x>1"}, {"Second", "x<3"}});
  EditProperties({m_pcTransition}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_Guard>(p_pcDialog, KR_DS_CPN_GUARDLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    ShowPageOf(l_pcGrid);
    FitOnDisplay(p_pcDialog, wxRect(0, 0, 420, 470));
    EXPECT_EQ(Strings{}, gui_test::GrabAndProbe(p_pcDialog, Picture("guard_page"), [&]() {
      return std::vector<gui_test::ScreenProbe>{{"first guard", CellIn(p_pcDialog, l_pcGrid, 0, 1), true},
                                                {"second guard", CellIn(p_pcDialog, l_pcGrid, 1, 1), true}};
    }));
  });
}
