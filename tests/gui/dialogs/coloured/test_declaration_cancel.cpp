// The declaration dialogs' OK and Cancel as a user meets them: an OK whose declarations the net's
// loader refuses says why, stores nothing and keeps the dialog open, as often as it is pressed;
// Cancel then leaves the declarations, the tree and the tab as they were when the dialog opened,
// and the net simulates and saves as before.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>

#include <string>
#include <vector>

#include "ColouredDeclarationsFixture.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "KeyPress.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "test_widgets_table_support.h"

namespace {

// The row of the table whose first cell is the name.
int RowNamed(wxGrid* p_pcGrid, const wxString& p_sName, int p_nNameColumn = 0) {
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow)
    if (p_pcGrid->GetCellValue(l_nRow, p_nNameColumn) == p_sName) return l_nRow;
  return -1;
}

std::vector<std::vector<std::string>> Cells(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<std::vector<std::string>> l_vCells;
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    l_vCells.emplace_back();
    for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
      l_vCells.back().push_back(p_pcTable->GetCell(l_nRow, l_nCol).utf8_string());
  }
  return l_vCells;
}

// OK pressed twice on a refused text, each time with one box and the dialog left open.
void ExpectTwoRefusedOks(wxDialog* p_pcDialog) {
  for (int l_n = 0; l_n < 2; ++l_n) {
    SCOPED_TRACE(l_n);
    widgets_test::Press(p_pcDialog, wxID_OK);
    EXPECT_TRUE(p_pcDialog->IsModal());
    // One refusal, one box.
    const std::vector<std::string> l_vShown = widgets_test::Messages();
    std::string l_sShown;
    for (const std::string& l_sLine : l_vShown) l_sShown += l_sLine + "\n";
    EXPECT_EQ(1u, l_vShown.size()) << l_sShown;
  }
}

}  // namespace

// The colour set of the printers of print_shop typed as "1-x", an x no constant declares.
TEST_F(ViewTest, ARefusedColourSetLeavesTheNetAsItWasAfterCancel) {
  Open("print_shop.colspn");
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  wxTreeItemId l_cColourSets;
  for (wxTreeItemId l_cItem = l_pcTree->GetRootItem(); l_cItem.IsOk(); l_cItem = l_pcTree->GetNext(l_cItem))
    if (l_pcTree->GetItemText(l_cItem) == wxT("Color Sets")) l_cColourSets = l_cItem;
  ASSERT_TRUE(l_cColourSets.IsOk());
  KR_DS_ColListAttribute* l_pcSets = korvel_test::DeclarationTable(m_pcGraph, wxT("ColorsetList"));
  const auto l_vBefore = Cells(l_pcSets);
  const wxString l_sTab = m_pcView->GetChildframe()->GetTitle();
  ASSERT_FALSE(m_pcDoc->IsModified());
  korvel_test::TakeShownDialogs();
  // The dialog as a double click on "Color Sets" opens it; the action works it as the user does.
  auto l_fnOpen = [&](const std::function<void(KR_DLG_DeclarationFrame*)>& p_fAction) {
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bShown = true;
      korvel_test::TakeShownDialogs();
      auto* l_pcFrame = dynamic_cast<KR_DLG_DeclarationFrame*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcFrame);
      p_fAction(l_pcFrame);
      if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_CANCEL);
    });
    wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, l_pcTree, l_cColourSets);
    l_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
    EXPECT_TRUE(l_bShown);
  };
  l_fnOpen([&](KR_DLG_DeclarationFrame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_SIMPLE);
    const int l_nPrinter = RowNamed(l_pcGrid, wxT("Printer"));
    ASSERT_GE(l_nPrinter, 0);
    widgets_test::Type(l_pcGrid, l_nPrinter, 2, wxT("1-x"));
    widgets_test::Messages();
    ExpectTwoRefusedOks(p_pcDialog);
    // The grid keeps the text to mend; the net does not have it.
    EXPECT_EQ(wxT("1-x"), l_pcGrid->GetCellValue(l_nPrinter, 2));
    EXPECT_EQ(l_vBefore, Cells(l_pcSets));
    widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_EQ(l_vBefore, Cells(l_pcSets));
  EXPECT_EQ(l_sTab, m_pcView->GetChildframe()->GetTitle());
  // Opened again, the dialog shows the set as it was.
  l_fnOpen([&](KR_DLG_DeclarationFrame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_SIMPLE);
    EXPECT_EQ(wxT("1-2"), l_pcGrid->GetCellValue(RowNamed(l_pcGrid, wxT("Printer")), 2));
  });
  // F6 unfolds the net and opens its simulation, without a box.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog))
      gui_test::PressButton(l_pcUnfolding->GetStartButton());
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  korvel_test::TakeShownDialogs();
  KR_DLG_Simulation* l_pcSimulation = SimulationOpenedBy([&] { korvel_test::PressKey(m_pcCanvas, WXK_F6); });
  ASSERT_NE(nullptr, l_pcSimulation);
  std::vector<std::string> l_vBoxes;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown.message);
  EXPECT_EQ(std::vector<std::string>{}, l_vBoxes);
  gui_test::PressButton(l_pcSimulation->FindWindow(wxID_CANCEL));
  Settle();
  // A save under another name writes the set as it was.
  const std::string l_sSaved = m_cDir.file("saved.colspn");
  korvel_test::PushFileAnswer(l_sSaved);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_SAVEAS));
  Settle();
  const std::string l_sText = korvel_test::ReadFile(l_sSaved);
  EXPECT_NE(std::string::npos, l_sText.find("1-2"));
  EXPECT_EQ(std::string::npos, l_sText.find("1-x"));
}

// Each declaration dialog that checks at OK, with a text the loader refuses typed into one of
// its tables: two refused OKs, then Cancel, leave every table, the tree and the tab as before.
TEST_F(ColouredDeclarations, CancelAfterRefusedOksLeavesTheDeclarationsAsTheyWere) {
  const struct {
    const char* m_pchGroup;  // the tree's group a double click opens
    int m_nPage;             // the grid typed into
    const char* m_pchName;   // the row, by its name
    int m_nNameColumn;
    int m_nColumn;
    const char* m_pchText;
    int m_nPageAfter;  // a page shown before OK (-1 for none)
  } l_aCases[] = {
      {"Simple Color Sets", KR_DLG_ColorSetSetting::PAGE_SIMPLE, "C", 0, 2, "1-x", -1},
      // The typed set reaches the table with the page change, and still does not stay.
      {"Simple Color Sets", KR_DLG_ColorSetSetting::PAGE_SIMPLE, "C", 0, 2, "1-x", KR_DLG_ColorSetSetting::PAGE_ALIAS},
      {"Compound Color Sets", KR_DLG_ColorSetSetting::PAGE_COMPOUND, "P", 0, 2, "C,Nowhere", -1},
      {"Constants", 0, "N", 0, 2, "x+", -1},
      {"Functions", 0, "f", 2, 4, "x+", -1},
  };
  const std::vector<const wxChar*> l_vTables = {wxT("ColorsetList"), wxT("StructuredColorsetList"),
                                                wxT("AliasColorsetList"), wxT("ConstantList"),
                                                wxT("VariableList"), wxT("FunctionList")};
  std::vector<std::vector<std::vector<std::string>>> l_vBefore;
  for (const wxChar* l_pchTable : l_vTables) l_vBefore.push_back(Cells(Table(l_pchTable)));
  const Strings l_vConstants = Entries(wxT("Constants"));
  const wxString l_sTab = m_pcView->GetChildframe()->GetTitle();
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchGroup) + " " + l_rCase.m_pchText +
                 (l_rCase.m_nPageAfter >= 0 ? " and a page change" : ""));
    OpenFromTree(wxString::FromUTF8(l_rCase.m_pchGroup), [&](Frame* p_pcDialog) {
      wxGrid* l_pcGrid = p_pcDialog->GetGrid(l_rCase.m_nPage);
      const int l_nRow = RowNamed(l_pcGrid, wxString::FromUTF8(l_rCase.m_pchName), l_rCase.m_nNameColumn);
      ASSERT_GE(l_nRow, 0);
      widgets_test::Type(l_pcGrid, l_nRow, l_rCase.m_nColumn, wxString::FromUTF8(l_rCase.m_pchText));
      if (l_rCase.m_nPageAfter >= 0) p_pcDialog->GetNotebook()->SetSelection(size_t(l_rCase.m_nPageAfter));
      widgets_test::Messages();
      ExpectTwoRefusedOks(p_pcDialog);
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchText), l_pcGrid->GetCellValue(l_nRow, l_rCase.m_nColumn));
      widgets_test::Press(p_pcDialog, wxID_CANCEL);
    });
    for (size_t l_n = 0; l_n < l_vTables.size(); ++l_n)
      EXPECT_EQ(l_vBefore[l_n], Cells(Table(l_vTables[l_n]))) << wxString(l_vTables[l_n]).utf8_string();
    EXPECT_EQ(l_vConstants, Entries(wxT("Constants")));
    EXPECT_EQ(l_sTab, m_pcView->GetChildframe()->GetTitle());
  }
}

// Declarations that did not load before the dialog either (a variable of a set nobody
// declares): OK is not refused for a fault it did not make, and stores the edit.
TEST_F(ColouredDeclarations, OkStoresWhenTheNetDidNotLoadBeforeEither) {
  KR_DS_ColListAttribute* l_pcVariables = Table(wxT("VariableList"));
  const unsigned l_nRow = l_pcVariables->AppendEmptyRow();
  l_pcVariables->SetCell(l_nRow, 0, wxT("y"));
  l_pcVariables->SetCell(l_nRow, 1, wxT("Nowhere"));
  OpenFromTree(wxT("Simple Color Sets"), [](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_SIMPLE);
    widgets_test::Type(l_pcGrid, RowNamed(l_pcGrid, wxT("C")), 2, wxT("1-4"));
    widgets_test::Press(p_pcDialog, wxID_OK);
    EXPECT_FALSE(p_pcDialog->IsModal());
  });
  EXPECT_EQ((Strings{"C", "int", "1-4", "red", "1"}), Row(wxT("ColorsetList"), 1));
  EXPECT_TRUE(m_pcDoc->IsModified());
}
