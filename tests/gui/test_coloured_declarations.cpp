// The declarations of a coloured net as the user edits them: the declarations tree of the
// net's window, and the colour-set, constant and variable dialogs that a double click on its
// groups opens.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <filesystem>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ColorSetSelection.h"
#include "kr_gui/dialogs/KR_DLG_ColorSetSetting.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "test_widgets_table_support.h"

namespace {

using Strings = std::vector<std::string>;
using Frame = KR_DLG_DeclarationFrame;

class ColouredDeclarations : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Open("shared_printers.colpn");
    for (const wxChar* l_pchTable : {wxT("ColorsetList"), wxT("StructuredColorsetList"), wxT("AliasColorsetList"),
                                     wxT("ConstantList"), wxT("VariableList"), wxT("FunctionList")})
      Table(l_pchTable)->Clear();
    // Dot, C shown red, compound P, alias A, constant N, function f, variable x.
    ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph,
                                              wxT("colorset: Dot | dot | dot\n"
                                                  "colorset: C | int | 1-3\n"
                                                  "compound: P | product | C,Dot\n"
                                                  "constant: N | int | 5\n"
                                                  "function: int | f | int x | x+1\n"
                                                  "variable: x | C\n")));
    Table(wxT("ColorsetList"))->SetCell(1, 3, wxT("red"));
    Table(wxT("ColorsetList"))->SetCell(1, 4, wxT("1"));
    KR_DS_ColListAttribute* l_pcAlias = Table(wxT("AliasColorsetList"));
    const unsigned l_nRow = l_pcAlias->AppendEmptyRow();
    l_pcAlias->SetCell(l_nRow, 0, wxT("A"));
    l_pcAlias->SetCell(l_nRow, 1, wxT("C"));
    // The places: the first of C holding all() twice, the second of A, the third of Dot.
    const wxChar* l_apchSets[] = {wxT("C"), wxT("A"), wxT("Dot")};
    size_t l_n = 0;
    for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      m_vPlaces.push_back(l_pcPlace);
      l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(l_apchSets[l_n++ % 3], false);
    }
    ASSERT_EQ(3u, m_vPlaces.size());
    auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(m_vPlaces[0]->GetAttribute(KR_DS_CPN_MARKINGLIST));
    ASSERT_NE(nullptr, l_pcMarking);
    l_pcMarking->Clear();
    l_pcMarking->SetCell(l_pcMarking->AppendEmptyRow(), 0, wxT("all()"));
    l_pcMarking->SetCell(0, 1, wxT("2"));
    m_pcTree = m_pcGraph->CreateDeclarationTree();
    ASSERT_NE(nullptr, m_pcTree);
    m_pcTree->UpdateColorSetTree();
    m_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
  }

  KR_DS_ColListAttribute* Table(const wxString& p_sTable) {
    if (p_sTable != wxT("AliasColorsetList")) return korvel_test::DeclarationTable(m_pcGraph, p_sTable);
    KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_CPN_ALIASCOLORSETCLASS);
    return dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(p_sTable));
  }
  wxTreeItemId Item(const wxString& p_sLabel) {
    for (wxTreeItemId l_cItem = m_pcTree->GetRootItem(); l_cItem.IsOk(); l_cItem = m_pcTree->GetNext(l_cItem))
      if (m_pcTree->GetItemText(l_cItem) == p_sLabel) return l_cItem;
    return wxTreeItemId();
  }
  Strings Entries(const wxString& p_sGroup) {
    Strings l_v;
    const wxTreeItemId l_cGroup = Item(p_sGroup);
    if (!l_cGroup.IsOk()) return {"no group"};
    wxTreeItemIdValue l_cCookie;
    for (wxTreeItemId l_cItem = m_pcTree->GetFirstChild(l_cGroup, l_cCookie); l_cItem.IsOk();
         l_cItem = m_pcTree->GetNextChild(l_cGroup, l_cCookie))
      l_v.push_back(m_pcTree->GetItemText(l_cItem).utf8_string());
    return l_v;
  }
  // Double-clicks the group; the dialog it opens gets the action while its modal loop runs.
  void OpenFromTree(const wxString& p_sGroup, const std::function<void(Frame*)>& p_fAction) {
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bShown = true;
      korvel_test::TakeShownDialogs();  // the dialog itself
      auto* l_pcFrame = dynamic_cast<Frame*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcFrame);
      p_fAction(l_pcFrame);
      if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_CANCEL);
    });
    const wxTreeItemId l_cItem = Item(p_sGroup);
    ASSERT_TRUE(l_cItem.IsOk()) << p_sGroup;
    wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, m_pcTree, l_cItem);
    m_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
    EXPECT_TRUE(l_bShown) << p_sGroup;
  }
  wxColour PlaceColour(size_t p_nPlace) {
    KR_Graphic* l_pcGraphic = m_vPlaces[p_nPlace]->GetGraphics()->front();
    return l_pcGraphic->GetOwnBrush() ? l_pcGraphic->GetOwnBrush()->GetColour() : wxColour();
  }
  Strings Row(const wxString& p_sTable, unsigned p_nRow) {
    Strings l_v;
    KR_DS_ColListAttribute* l_pcTable = Table(p_sTable);
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_v.push_back(l_pcTable->GetCell(p_nRow, l_nCol).utf8_string());
    return l_v;
  }

  KR_WDG_DeclarationTreectrl* m_pcTree = nullptr;
  std::vector<KR_DS_Node*> m_vPlaces;
};

}  // namespace

// The tree of the fixture net: every declaration under its group with its definition as
// tooltip; places of a shown set take its colour, the others stay white.
TEST_F(ColouredDeclarations, TreeListsEveryDeclarationAndColoursThePlaces) {
  const struct {
    const char* m_pchGroup;
    Strings m_vEntries;
  } l_aGroups[] = {{"Simple Color Sets", {"Dot", "C"}},
                   {"Compound Color Sets", {"P"}},
                   {"Alias Color Sets", {"A"}},
                   {"Constants", {"N:5"}},
                   {"Functions", {"f"}},
                   {"Variables", {"x"}}};
  for (const auto& l_rGroup : l_aGroups) {
    SCOPED_TRACE(l_rGroup.m_pchGroup);
    EXPECT_EQ(l_rGroup.m_vEntries, Entries(l_rGroup.m_pchGroup));
  }
  const std::pair<const char*, const char*> l_aTips[] = {
      {"C", "1-3"}, {"P", "C,Dot"}, {"A", "C"}, {"N:5", "int:5"}, {"f", "int f( int x) : x+1"}, {"x", "C"}};
  for (const auto& l_rTip : l_aTips) EXPECT_EQ(l_rTip.second, m_pcTree->GetToolTipOf(l_rTip.first).utf8_string());
  EXPECT_EQ(wxColour(*wxRED), PlaceColour(0));
  EXPECT_EQ(wxColour(*wxWHITE), PlaceColour(1));
  EXPECT_EQ(wxColour(*wxWHITE), PlaceColour(2));
}

// Rebuilding through the uncoloured update keeps the coloured layout, and a following update
// finds every group again.
TEST_F(ColouredDeclarations, UpdateOtherTreeOnAColouredNetKeepsTheGroups) {
  m_pcTree->UpdateOtherTree();
  EXPECT_EQ((Strings{"Dot", "C"}), Entries(wxT("Simple Color Sets")));
  EXPECT_EQ((Strings{"N:5"}), Entries(wxT("Constants")));
  // A tree that lost a group still updates the others.
  m_pcTree->Delete(Item(wxT("Compound Color Sets")));
  m_pcTree->UpdateColorSetTree();
  EXPECT_EQ((Strings{"A"}), Entries(wxT("Alias Color Sets")));
  EXPECT_EQ((Strings{"x"}), Entries(wxT("Variables")));
}

// A net without an alias element still lists its other declarations but paints no place.
TEST_F(ColouredDeclarations, WithoutAnAliasElementNoPlaceIsPainted) {
  Table(wxT("ColorsetList"))->SetCell(1, 3, wxT("blue"));
  ASSERT_TRUE(m_pcGraph->GetMetadataclass(KR_DS_CPN_ALIASCOLORSETCLASS)->RemoveAll());
  m_pcTree->UpdateColorSetTree();
  EXPECT_EQ((Strings{"Dot", "C"}), Entries(wxT("Simple Color Sets")));
  EXPECT_EQ((Strings{"P"}), Entries(wxT("Compound Color Sets")));
  EXPECT_EQ(Strings{}, Entries(wxT("Alias Color Sets")));
  EXPECT_EQ(wxColour(*wxRED), PlaceColour(0));
}

// OK stores the grids, recomputes the place's marking from the new declarations and marks the
// document modified.
TEST_F(ColouredDeclarations, ColourSetOkRecomputesTheMarking) {
  OpenFromTree(wxT("Simple Color Sets"), [](Frame* p_pcDialog) {
    EXPECT_EQ(0, p_pcDialog->GetNotebook()->GetSelection());
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_SIMPLE);
    ASSERT_EQ(2, l_pcGrid->GetNumberRows());
    EXPECT_EQ(wxColour(*wxLIGHT_GREY), l_pcGrid->GetCellBackgroundColour(0, 0));
    EXPECT_EQ(wxColour(*wxWHITE), l_pcGrid->GetCellBackgroundColour(1, 0));
    EXPECT_EQ(wxColour(*wxRED), l_pcGrid->GetCellBackgroundColour(1, 3));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ(wxT("6"), m_vPlaces[0]->GetAttribute(wxT("Marking"))->GetValueString());
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_EQ((Strings{"C", "int", "1-3", "red", "1"}), Row(wxT("ColorsetList"), 1));
  EXPECT_EQ(Strings{}, widgets_test::Messages());
}

// Stored edits (a page change) followed by Cancel keep the tables, refresh the tree and mark
// the document modified, so closing the document asks to save them.
TEST_F(ColouredDeclarations, PageChangeThenCancelKeepsTheEdits) {
  OpenFromTree(wxT("Alias Color Sets"), [](Frame* p_pcDialog) {
    EXPECT_EQ(2, p_pcDialog->GetNotebook()->GetSelection());
    widgets_test::Press(p_pcDialog, Frame::ButtonId(KR_DLG_ColorSetSetting::PAGE_ALIAS, Frame::ID_ADD));
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_ALIAS);
    widgets_test::Type(l_pcGrid, 1, 0, wxT("B"));
    widgets_test::Type(l_pcGrid, 1, 1, wxT("Dot"));
    p_pcDialog->GetNotebook()->SetSelection(0);
    widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_EQ((Strings{"B", "Dot", ""}), Row(wxT("AliasColorsetList"), 1));
  EXPECT_EQ((Strings{"A", "B"}), Entries(wxT("Alias Color Sets")));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// What an edited cell shows or fills in, on the simple and compound pages.
TEST_F(ColouredDeclarations, EditedCellsAreChecked) {
  const struct {
    int m_nPage, m_nCol;
    const char* m_pchValue;
    Strings m_vMessages;
    const char* m_pchColours;  // cell 2 afterwards, when not null
  } l_aCases[] = {
      {0, 1, "int", {}, "0-100000"},
      {0, 1, "bool", {}, "true,false"},
      {0, 1, "dot", {"Colorset check: The colorset should be \"Dot\" "}, nullptr},
      {0, 1, "----Basic types----", {}, nullptr},
      {0, 2, "1-4", {"Color set definition checking: Please select data type"}, nullptr},
      {0, 0, "a b#", {}, nullptr},
      {1, 1, "----Structured types----", {"Color set definition checking: Please select data type"}, nullptr},
  };
  OpenFromTree(wxT("Color Sets"), [&](Frame* p_pcDialog) {
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(l_rCase.m_pchValue);
      wxGrid* l_pcGrid = p_pcDialog->GetGrid(l_rCase.m_nPage);
      const int l_nRow = l_pcGrid->GetNumberRows() - 1;
      widgets_test::Type(l_pcGrid, l_nRow, l_rCase.m_nCol, wxString::FromUTF8(l_rCase.m_pchValue));
      const Strings l_vShown = widgets_test::Messages();
      if (std::string(l_rCase.m_pchValue) == "a b#") {
        ASSERT_EQ(1u, l_vShown.size());
        EXPECT_NE(std::string::npos, l_vShown[0].find("in the colorset definition")) << l_vShown[0];
      } else {
        EXPECT_EQ(l_rCase.m_vMessages, l_vShown);
      }
      if (l_rCase.m_pchColours) {
        EXPECT_EQ(l_rCase.m_pchColours, l_pcGrid->GetCellValue(l_nRow, 2).utf8_string());
      }
      // A refused value stays in its cell.
      EXPECT_EQ(l_rCase.m_pchValue, l_pcGrid->GetCellValue(l_nRow, l_rCase.m_nCol).utf8_string());
    }
  });
}

// Check reads the stored tables: text typed since the last save is not seen.
TEST_F(ColouredDeclarations, CheckRunsOnTheStoredTables) {
  OpenFromTree(wxT("Compound Color Sets"), [](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_COMPOUND);
    widgets_test::Type(l_pcGrid, 0, 2, wxT("C,Nowhere"));
    widgets_test::Press(p_pcDialog, Frame::ButtonId(KR_DLG_ColorSetSetting::PAGE_COMPOUND, Frame::ID_CHECK));
    EXPECT_EQ(Strings{}, widgets_test::Messages());
    EXPECT_EQ(wxT("The colorset definition is correct."), p_pcDialog->GetLastTip());
  });
}

// A variable of an undeclared set is stored by OK, listed in the tree and reported by Check;
// a new row offers every declared set, the alias last.
TEST_F(ColouredDeclarations, VariableOfAnUndeclaredSetIsStoredAndReported) {
  OpenFromTree(wxT("Variables"), [](Frame* p_pcDialog) {
    widgets_test::Press(p_pcDialog, Frame::ButtonId(0, Frame::ID_ADD));
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(0);
    ASSERT_EQ(2, l_pcGrid->GetNumberRows());
    EXPECT_EQ(wxString(), l_pcGrid->GetCellValue(1, 1));
    EXPECT_EQ((Strings{"Dot", "C", "P", "A"}), widgets_test::Strings(p_pcDialog->DeclaredColorSets()));
    widgets_test::Type(l_pcGrid, 1, 0, wxT("y"));
    widgets_test::Type(l_pcGrid, 1, 1, wxT("Nowhere"));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"y", "Nowhere", ""}), Row(wxT("VariableList"), 1));
  EXPECT_EQ((Strings{"x", "y"}), Entries(wxT("Variables")));
  EXPECT_EQ(wxT("Nowhere"), m_pcTree->GetToolTipOf(wxT("y")));
  EXPECT_TRUE(m_pcDoc->IsModified());
  korvel_test::LogCapture l_cLog;
  OpenFromTree(wxT("Variables"), [](Frame* p_pcDialog) {
    widgets_test::Press(p_pcDialog, Frame::ButtonId(0, Frame::ID_CHECK));
    EXPECT_EQ(wxString(), p_pcDialog->GetLastTip());
  });
  EXPECT_TRUE(l_cLog.Contains("Colorset: Nowhere is not defined in the variable definition.")) << l_cLog.Lines().size();
}

// Constants: a new row is an int; Apply then Cancel keeps it and marks the document modified;
// a separator as type is reported and kept.
TEST_F(ColouredDeclarations, ConstantsApplyThenCancelKeepTheRows) {
  OpenFromTree(wxT("Constants"), [](Frame* p_pcDialog) {
    widgets_test::Press(p_pcDialog, Frame::ButtonId(0, Frame::ID_ADD));
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(0);
    EXPECT_EQ(wxT("int"), l_pcGrid->GetCellValue(1, 1));
    widgets_test::Type(l_pcGrid, 1, 0, wxT("M"));
    widgets_test::Type(l_pcGrid, 1, 2, wxT("7"));
    EXPECT_EQ(Strings{}, widgets_test::Messages());
    widgets_test::Type(l_pcGrid, 0, 1, wxT("----Structured types----"));
    EXPECT_EQ((Strings{"Constant definition checking: Please select data type"}), widgets_test::Messages());
    widgets_test::Type(l_pcGrid, 0, 1, wxT("int"));
    widgets_test::Press(p_pcDialog, wxID_APPLY);
    widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_EQ((Strings{"M", "int", "7", ""}), Row(wxT("ConstantList"), 1));
  EXPECT_EQ((Strings{"N:5", "M:7"}), Entries(wxT("Constants")));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// A click on the component cell of a product opens the selection: ">>" twice on C and OK
// gives "C,C"; Cancel leaves the cell as it was.
TEST_F(ColouredDeclarations, ComponentSelectionFillsTheCell) {
  OpenFromTree(wxT("Compound Color Sets"), [](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_COMPOUND);
    for (int l_nAnswer : {wxID_OK, wxID_CANCEL}) {
      SCOPED_TRACE(l_nAnswer);
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = true;
        auto* l_pcSelection = dynamic_cast<KR_DLG_ColorSetSelection*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcSelection);
        EXPECT_EQ((Strings{"Dot", "C", "P", "A"}), widgets_test::Strings(l_pcSelection->GetDefinedList()->GetStrings()));
        l_pcSelection->GetDefinedList()->SetSelection(1);
        widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_RIGHT);
        widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_RIGHT);
        // "<<" without a selection on the right removes nothing.
        widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_LEFT);
        EXPECT_EQ(2u, l_pcSelection->GetComponentList()->GetCount());
        widgets_test::Press(p_pcShown, l_nAnswer);
      });
      l_pcGrid->SetGridCursor(0, 0);
      wxGridEvent l_cClick(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 0, 2);
      l_pcGrid->ProcessWindowEvent(l_cClick);
      EXPECT_TRUE(l_bShown);
      EXPECT_EQ(wxT("C,C"), l_pcGrid->GetCellValue(0, 2));
      EXPECT_EQ((Strings{"Colorsets Selection: "}), widgets_test::Messages());
    }
    // The generated colours are not edited.
    wxGridEvent l_cColours(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 0, 3);
    l_pcGrid->ProcessWindowEvent(l_cColours);
    EXPECT_EQ((Strings{"Notification: The colors will be generated automatically."}), widgets_test::Messages());
  });
}

namespace {

// Whether most pixels of the rectangle are near the colour.
bool MostlyOf(const wxImage& p_rImage, const wxRect& p_rRect, const wxColour& p_rColour) {
  int l_nNear = 0, l_nAll = 0;
  for (int l_nY = p_rRect.GetTop(); l_nY <= p_rRect.GetBottom(); ++l_nY)
    for (int l_nX = p_rRect.GetLeft(); l_nX <= p_rRect.GetRight(); ++l_nX) {
      if (l_nX < 0 || l_nY < 0 || l_nX >= p_rImage.GetWidth() || l_nY >= p_rImage.GetHeight()) continue;
      ++l_nAll;
      if (std::abs(p_rImage.GetRed(l_nX, l_nY) - p_rColour.Red()) < 24 &&
          std::abs(p_rImage.GetGreen(l_nX, l_nY) - p_rColour.Green()) < 24 &&
          std::abs(p_rImage.GetBlue(l_nX, l_nY) - p_rColour.Blue()) < 24)
        ++l_nNear;
    }
  return l_nAll > 0 && l_nNear * 2 > l_nAll;
}

}  // namespace

// The dialogs as the user sees them: the first row shaded grey, the second white, and on the
// simple page C's place colour red. The pictures stay in the test's working folder.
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
    const std::string l_sPng =
        (std::filesystem::current_path() / ("coloured-declarations-" + std::string(l_rDialog.m_pchPicture) + ".png"))
            .string();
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
        if (!MostlyOf(l_cShot, wxRect(l_cFirst.GetRight() - 30, l_cFirst.y, 30, l_cFirst.height), *wxLIGHT_GREY))
          l_vWrong.push_back("grey first row");
        if (!MostlyOf(l_cShot, wxRect(l_cSecond.GetRight() - 30, l_cSecond.y, 30, l_cSecond.height), *wxWHITE))
          l_vWrong.push_back("white second row");
        if (l_rDialog.m_nTable == 0 && l_rDialog.m_pchPicture == std::string("simple_page") &&
            !MostlyOf(l_cShot, l_fCell(1, 3), *wxRED))
          l_vWrong.push_back("red place colour");
        if (l_vWrong.empty()) break;
      }
      EXPECT_EQ(Strings{}, l_vWrong);
    });
    Settle();
  }
}
