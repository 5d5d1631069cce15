// The declarations of a coloured net as the user edits them: the declarations tree of the
// net's window, and the colour-set, constant and variable dialogs that a double click on its
// groups opens.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/colordlg.h>
#include <wx/notebook.h>

#include "ColouredDeclarationsFixture.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "test_valueset_constants_support.h"
#include "test_widgets_table_support.h"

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
  const wxTreeItemId l_cCompound = Item(wxT("Compound Color Sets"));
  ASSERT_TRUE(l_cCompound.IsOk());
  m_pcTree->Delete(l_cCompound);
  m_pcTree->UpdateColorSetTree();
  EXPECT_EQ((Strings{"A"}), Entries(wxT("Alias Color Sets")));
  EXPECT_EQ((Strings{"x"}), Entries(wxT("Variables")));
}

// A double click on the root expands the whole tree and opens no dialog; one on an entry that
// names no group opens nothing either.
TEST_F(ColouredDeclarations, DoubleClickOnTheRootExpandsEverything) {
  m_pcTree->CollapseAll();
  for (const wxChar* l_pchLabel : {wxT("Declarations"), wxT("C")}) {
    wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, m_pcTree, Item(l_pchLabel));
    m_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  for (const wxChar* l_pchGroup :
       {wxT("Color Sets"), wxT("Simple Color Sets"), wxT("Alias Color Sets"), wxT("Variables")})
    EXPECT_TRUE(m_pcTree->IsExpanded(Item(l_pchGroup))) << l_pchGroup;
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

// A page change stores the pages for each other (the new alias is in the table and the tree
// while the dialog is open); Cancel then puts the tables, the tree and the document's state back
// as they were when the dialog opened.
TEST_F(ColouredDeclarations, PageChangeThenCancelPutsTheTablesBack) {
  OpenFromTree(wxT("Alias Color Sets"), [this](Frame* p_pcDialog) {
    EXPECT_EQ(2, p_pcDialog->GetNotebook()->GetSelection());
    widgets_test::Press(p_pcDialog, Frame::ButtonId(KR_DLG_ColorSetSetting::PAGE_ALIAS, Frame::ID_ADD));
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_ALIAS);
    widgets_test::Type(l_pcGrid, 1, 0, wxT("B"));
    widgets_test::Type(l_pcGrid, 1, 1, wxT("Dot"));
    p_pcDialog->GetNotebook()->SetSelection(0);
    EXPECT_EQ((Strings{"B", "Dot", ""}), Row(wxT("AliasColorsetList"), 1));
    EXPECT_EQ((Strings{"A", "B"}), Entries(wxT("Alias Color Sets")));
    EXPECT_TRUE(m_pcDoc->IsModified());
    widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_EQ(1u, Table(wxT("AliasColorsetList"))->GetRowCount());
  EXPECT_EQ((Strings{"A"}), Entries(wxT("Alias Color Sets")));
  EXPECT_FALSE(m_pcDoc->IsModified());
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
      {1,
       2,
       "",
       {"Syntax checking of Colorset Definition: product colors should not be empty when defining the colorset: P"},
       nullptr},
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

// A click on the component cell of a product opens the selection, which lists every declared
// set, an int set among them. One cell through a row of selections: ">>" twice on int gives
// "int,int"; Cancel keeps the cell; two sets are appended in list order whatever the order
// they were selected in; "<<" removes the selected component; OK with nothing chosen empties
// the cell.
TEST_F(ColouredDeclarations, ComponentSelectionFillsTheCell) {
  KR_DS_ColListAttribute* l_pcSimple = Table(wxT("ColorsetList"));
  const unsigned l_nInt = l_pcSimple->AppendEmptyRow();
  for (unsigned l_nCol = 0; l_nCol < 3; ++l_nCol)
    l_pcSimple->SetCell(l_nInt, l_nCol, l_nCol == 2 ? wxT("0-100000") : wxT("int"));
  const struct {
    std::vector<int> m_vSelected;  // positions on the left, in the order the user picks them
    int m_nCopies;                 // presses of ">>"
    int m_nRemoved;                // position on the right removed by "<<", -1 for none
    int m_nAnswer;
    const char* m_pchCell;
  } l_aCases[] = {{{2}, 2, -1, wxID_OK, "int,int"},
                  {{0}, 1, -1, wxID_CANCEL, "int,int"},
                  {{3, 1}, 1, -1, wxID_OK, "C,P"},
                  {{1, 4}, 1, 0, wxID_OK, "A"},
                  {{}, 1, -1, wxID_OK, ""}};
  OpenFromTree(wxT("Compound Color Sets"), [&](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_COMPOUND);
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(l_rCase.m_pchCell);
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = true;
        auto* l_pcSelection = dynamic_cast<KR_DLG_ColorSetSelection*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcSelection);
        EXPECT_EQ((Strings{"Dot", "C", "int", "P", "A"}),
                  widgets_test::Strings(l_pcSelection->GetDefinedList()->GetStrings()));
        EXPECT_EQ(0u, l_pcSelection->GetComponentList()->GetCount());
        l_pcSelection->GetDefinedList()->DeselectAll();
        for (int l_nPosition : l_rCase.m_vSelected) l_pcSelection->GetDefinedList()->SetSelection(l_nPosition);
        for (int l_n = 0; l_n < l_rCase.m_nCopies; ++l_n)
          widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_RIGHT);
        // "<<" without a selection on the right removes nothing.
        widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_LEFT);
        if (l_rCase.m_nRemoved >= 0) {
          l_pcSelection->GetComponentList()->SetSelection(l_rCase.m_nRemoved);
          widgets_test::Press(p_pcShown, KR_DLG_ColorSetSelection::ID_TO_LEFT);
        }
        widgets_test::Press(p_pcShown, l_rCase.m_nAnswer);
      });
      wxGridEvent l_cClick(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 0, 2);
      l_pcGrid->ProcessWindowEvent(l_cClick);
      EXPECT_TRUE(l_bShown);
      EXPECT_EQ(l_rCase.m_pchCell, l_pcGrid->GetCellValue(0, 2).utf8_string());
      EXPECT_EQ((Strings{"Colorsets Selection: "}), widgets_test::Messages());
    }
    // The generated colours are not edited.
    wxGridEvent l_cColours(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 0, 3);
    l_pcGrid->ProcessWindowEvent(l_cColours);
    EXPECT_EQ((Strings{"Notification: The colors will be generated automatically."}), widgets_test::Messages());
    // A product of no components does not load: OK says so, stores nothing and stays open.
    widgets_test::Press(p_pcDialog, wxID_OK);
    EXPECT_TRUE(p_pcDialog->IsModal());
    EXPECT_FALSE(widgets_test::Messages().empty());
    EXPECT_EQ(wxT(""), l_pcGrid->GetCellValue(0, 2));
  });
  const Strings l_vStored = Row(wxT("StructuredColorsetList"), 0);
  EXPECT_EQ((Strings{"P", "product", "C,Dot"}), Strings(l_vStored.begin(), l_vStored.begin() + 3));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// A click on a "Place color" cell opens the colour dialog: the colour chosen there with OK
// becomes the cell's colour, is stored by OK as its name and paints the places of the set;
// Cancel in the colour dialog keeps the cell's colour.
TEST_F(ColouredDeclarations, PlaceColourComesFromTheColourDialog) {
  const struct {
    wxColour m_cChosen;
    int m_nAnswer;
    wxColour m_cCell;
  } l_aCases[] = {{*wxBLUE, wxID_OK, *wxBLUE}, {*wxGREEN, wxID_CANCEL, *wxBLUE}};
  OpenFromTree(wxT("Simple Color Sets"), [&](Frame* p_pcDialog) {
    wxGrid* l_pcGrid = p_pcDialog->GetGrid(KR_DLG_ColorSetSetting::PAGE_SIMPLE);
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(l_rCase.m_nAnswer);
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = dynamic_cast<wxColourDialog*>(p_pcShown) != nullptr;
        ASSERT_TRUE(l_bShown);
        korvel_test::AnswerColourDialog(p_pcShown, l_rCase.m_cChosen, l_rCase.m_nAnswer);
      });
      l_pcGrid->SetGridCursor(1, 0);
      wxGridEvent l_cClick(l_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, l_pcGrid, 1, 3);
      l_pcGrid->ProcessWindowEvent(l_cClick);
      EXPECT_TRUE(l_bShown);
      EXPECT_EQ(l_rCase.m_cCell, l_pcGrid->GetCellBackgroundColour(1, 3));
      korvel_test::TakeShownDialogs();
    }
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"C", "int", "1-3", "blue", "1"}), Row(wxT("ColorsetList"), 1));
  EXPECT_EQ(wxColour(*wxBLUE), PlaceColour(0));
  EXPECT_EQ(wxColour(*wxWHITE), PlaceColour(1));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// The tree of an uncoloured net: each constant as name, " : " and its values each followed by
// ";", with its group in the tooltip; each function as name(parameter) = body. Elements that
// lack an attribute the entry is made from are left out.
TEST_F(ViewTest, DeclarationsTreeListsUncolouredConstantsAndSkipsIncompleteOnes) {
  using Strings = std::vector<std::string>;
  Open("producer_consumer.pn");
  KR_DS_Metadataclass* l_pcConstants = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  KR_DS_Metadataclass* l_pcFunctions = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  ASSERT_NE(nullptr, l_pcConstants);
  ASSERT_NE(nullptr, l_pcFunctions);
  l_pcConstants->RemoveAll();
  l_pcFunctions->RemoveAll();
  valueset_test::AddConstant(m_pcGraph, wxT("c"), wxT("all"), wxT("int"),
                             {{wxT("Main"), wxT("3")}, {wxT("S1"), wxT("5")}});
  valueset_test::AddConstant(m_pcGraph, wxT("e"), wxT("rates"), wxT("int"), {});
  for (const wxChar* l_pchMissing : {wxT("Group"), wxT("ValueList")}) {
    KR_DS_Metadata* l_pcBroken = valueset_test::AddConstant(m_pcGraph, l_pchMissing, wxT("all"), wxT("int"), {});
    delete l_pcBroken->RemoveAttribute(l_pcBroken->GetAttribute(l_pchMissing));
  }
  for (const wxChar* l_pchMissing : {wxT(""), wxT("Parameter"), wxT("Body")}) {
    KR_DS_Metadata* l_pcFunction = l_pcFunctions->NewElement(1);
    l_pcFunction->GetAttribute(wxT("Name"))->SetValueString(wxT("g"), false);
    l_pcFunction->GetAttribute(wxT("Parameter"))->SetValueString(wxT("a,b"), false);
    l_pcFunction->GetAttribute(wxT("Body"))->SetValueString(wxT("a*b"), false);
    if (*l_pchMissing) delete l_pcFunction->RemoveAttribute(l_pcFunction->GetAttribute(l_pchMissing));
  }
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  l_pcTree->UpdateOtherTree();
  const std::pair<const char*, Strings> l_aGroups[] = {{"Constants", {"c : 3;5;", "e : "}},
                                                       {"Functions", {"g(a,b) = a*b"}}};
  wxTreeItemIdValue l_cCookie;
  wxTreeItemId l_cGroup = l_pcTree->GetFirstChild(l_pcTree->GetRootItem(), l_cCookie);
  for (const auto& l_rGroup : l_aGroups) {
    SCOPED_TRACE(l_rGroup.first);
    ASSERT_TRUE(l_cGroup.IsOk());
    EXPECT_EQ(l_rGroup.first, l_pcTree->GetItemText(l_cGroup).utf8_string());
    Strings l_vEntries;
    wxTreeItemIdValue l_cInner;
    for (wxTreeItemId l_cItem = l_pcTree->GetFirstChild(l_cGroup, l_cInner); l_cItem.IsOk();
         l_cItem = l_pcTree->GetNextChild(l_cGroup, l_cInner))
      l_vEntries.push_back(l_pcTree->GetItemText(l_cItem).utf8_string());
    EXPECT_EQ(l_rGroup.second, l_vEntries);
    l_cGroup = l_pcTree->GetNextChild(l_pcTree->GetRootItem(), l_cCookie);
  }
  // The tooltips as hovering asks for them.
  const std::pair<const char*, const char*> l_aTips[] = {
      {"c : 3;5;", "all : 3;5;"}, {"e : ", "rates : "}, {"g(a,b) = a*b", "g(a,b) = a*b"}};
  for (const auto& l_rTip : l_aTips) {
    wxTreeItemId l_cItem;
    for (wxTreeItemId l_c = l_pcTree->GetRootItem(); l_c.IsOk() && !l_cItem.IsOk(); l_c = l_pcTree->GetNext(l_c))
      if (l_pcTree->GetItemText(l_c) == wxString::FromUTF8(l_rTip.first)) l_cItem = l_c;
    ASSERT_TRUE(l_cItem.IsOk()) << l_rTip.first;
    wxTreeEvent l_cHover(wxEVT_TREE_ITEM_GETTOOLTIP, l_pcTree, l_cItem);
    l_pcTree->GetEventHandler()->ProcessEvent(l_cHover);
    EXPECT_EQ(l_rTip.second, l_cHover.GetToolTip().utf8_string());
  }
  // A tree that lost its second group still lists the constants under the first.
  wxTreeItemIdValue l_cSecond;
  l_pcTree->GetFirstChild(l_pcTree->GetRootItem(), l_cSecond);
  l_pcTree->Delete(l_pcTree->GetNextChild(l_pcTree->GetRootItem(), l_cSecond));
  l_pcTree->UpdateOtherTree();
  ASSERT_EQ(1u, l_pcTree->GetChildrenCount(l_pcTree->GetRootItem(), false));
  EXPECT_EQ(2u, l_pcTree->GetChildrenCount(l_pcTree->GetFirstChild(l_pcTree->GetRootItem(), l_cSecond), false));
}
