// The coloured pages of the property dialog as the user reaches them through "Edit selected
// elements": the arc inscription and guard pages with their checks, the expression assistant
// and the overviews; and the binding choice of the coloured token game.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <functional>

#include "ColouredPagesFixture.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/tools/KR_DS_ConvertEdges.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"
#include "kr_gui/dialogs/coloured/KR_DLG_GuardOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_InscriptionOverview.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"

namespace {

using Strings = std::vector<std::string>;

// Activates the list row as a double click does.
void Activate(wxListCtrl* p_pcList, long p_nRow) {
  wxListEvent l_cEvent(wxEVT_LIST_ITEM_ACTIVATED, p_pcList->GetId());
  l_cEvent.SetEventObject(p_pcList);
  l_cEvent.m_itemIndex = p_nRow;
  p_pcList->ProcessWindowEvent(l_cEvent);
}

long RowOf(KR_DLG_ExpressionAssistent_ListCtrl* p_pcList, const wxString& p_sText) {
  const wxArrayString l_asTexts = p_pcList->Column(0);
  const int l_nIndex = l_asTexts.Index(p_sText);
  return l_nIndex;
}

}  // namespace

// What the assistant's Check says of a text, for an arc of C (a colour set given) and for a
// guard (none given): a boolean test only for guards, the parser's place of a syntax error, and
// a character outside the language as a syntax error, never as an empty text.
TEST_F(ColouredPages, ExpressionAssistantChecksTheTextItShows) {
  const struct {
    bool m_bGuard;
    const char* m_pchText;
    const char* m_pchTip;
    const char* m_pchMessage;  // the start of the one message box, or null for none
  } l_aCases[] = {
      {false, "x+1", "The expresson is correct.", nullptr},
      {true, "x+1", "The expresson is not correct.", "Gurard checking: Guard should be a boolean expression"},
      {true, "x>1", "The expresson is correct.", nullptr},
      {true, "", "The expresson is correct.", nullptr},
      {false, "x+", "The expresson is not correct.", "Expression checking: Line 1 Column "},
      {false, "x+\xC3\xA4", "The expresson is not correct.", "Expression checking: Line 1 Column "},
      {true, "x\xE2\x89\xA4" "1", "The expresson is not correct.", "Expression checking: Line 1 Column "},
  };
  korvel_test::LogCapture l_cLog;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    EditProperties({l_rCase.m_bGuard ? m_pcTransition : m_pcArc}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      const PageIds l_cPage = ColouredPage(p_pcDialog, l_rCase.m_bGuard);
      ASSERT_NE(nullptr, l_cPage.m_pcPage);
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = true;
        auto* l_pcAssistent = dynamic_cast<KR_DLG_ExpressionAssistent*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcAssistent);
        korvel_test::TakeShownDialogs();
        l_pcAssistent->GetFormulaField()->SetValue(wxString::FromUTF8(l_rCase.m_pchText));
        widgets_test::Press(p_pcShown, KR_DLG_ExpressionAssistent::ID_CHECK);
        EXPECT_EQ(l_rCase.m_pchTip, l_pcAssistent->GetLastTip().utf8_string());
        const Strings l_vShown = widgets_test::Messages();
        if (!l_rCase.m_pchMessage) {
          EXPECT_EQ(Strings{}, l_vShown);
        } else {
          ASSERT_EQ(1u, l_vShown.size());
          EXPECT_EQ(0u, l_vShown[0].find(l_rCase.m_pchMessage)) << l_vShown[0];
        }
        widgets_test::Press(p_pcShown, wxID_CANCEL);
      });
      widgets_test::Press(p_pcDialog, l_cPage.m_nAssistent);
      EXPECT_TRUE(l_bShown);
    });
  }
}

// The assistant of an arc opens on the stored main expression, fully selected; it lists the
// net's variables and constants and the 24 operators of expressions; an activated entry
// replaces exactly the selection, or goes in at the cursor; OK puts the text into the page,
// whose OK stores it.
TEST_F(ColouredPages, ExpressionAssistantInsertsOverTheSelection) {
  SetRows(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION, {{"Main", "x+1"}, {"Second", "x"}});
  EditProperties({m_pcArc}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ArcInscription>(p_pcDialog, KR_DS_CPN_INSCRIPTION);
    ASSERT_NE(nullptr, l_pcPage);
    // The second set is selected on the page; the assistant still takes the main set.
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcAssistent = dynamic_cast<KR_DLG_ExpressionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      EXPECT_EQ("Expression assistent", p_pcShown->GetTitle().utf8_string());
      wxTextCtrl* l_pcField = l_pcAssistent->GetFormulaField();
      EXPECT_EQ(wxT("x+1"), l_pcField->GetValue());
      long l_nFrom = 0, l_nTo = 0;
      l_pcField->GetSelection(&l_nFrom, &l_nTo);
      EXPECT_EQ(0, l_nFrom);
      EXPECT_EQ(3, l_nTo);
      EXPECT_EQ((Strings{"x"}), widgets_test::Strings(l_pcAssistent->GetVariableList()->Column(0)));
      EXPECT_EQ((Strings{"C"}), widgets_test::Strings(l_pcAssistent->GetVariableList()->Column(1)));
      EXPECT_EQ((Strings{"N"}), widgets_test::Strings(l_pcAssistent->GetConstantList()->Column(0)));
      const Strings l_vOperators = widgets_test::Strings(l_pcAssistent->GetFunctionList()->Column(0));
      ASSERT_EQ(24u, l_vOperators.size());
      EXPECT_EQ((Strings{"all()", "++", "abs(.)"}), Strings(l_vOperators.begin(), l_vOperators.begin() + 3));
      // "1" selected: replaced by the six characters.
      l_pcField->SetSelection(2, 3);
      Activate(l_pcAssistent->GetFunctionList(), RowOf(l_pcAssistent->GetFunctionList(), wxT("abs(.)")));
      EXPECT_EQ(wxT("x+abs(.)"), l_pcField->GetValue());
      // No selection: in at the cursor.
      l_pcField->SetInsertionPoint(0);
      Activate(l_pcAssistent->GetConstantList(), 0);
      EXPECT_EQ(wxT("Nx+abs(.)"), l_pcField->GetValue());
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    l_pcPage->GetGrid()->SetGridCursor(0, 0);
    widgets_test::Press(p_pcDialog, l_pcPage->AssistentId());
    EXPECT_EQ(wxT("Nx+abs(.)"), l_pcPage->GetGrid()->GetCellValue(0, 1));
    // Cancel in the assistant keeps the cell.
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      dynamic_cast<KR_DLG_ExpressionAssistent*>(p_pcShown)->GetFormulaField()->SetValue(wxT("dropped"));
      widgets_test::Press(p_pcShown, wxID_CANCEL);
    });
    widgets_test::Press(p_pcDialog, l_pcPage->AssistentId());
    EXPECT_EQ(wxT("Nx+abs(.)"), l_pcPage->GetGrid()->GetCellValue(0, 1));
    // The inserted text does not pass the check: OK says so and stores nothing.
    widgets_test::Press(p_pcDialog, wxID_OK);
    EXPECT_TRUE(p_pcDialog->IsModal());
  });
  EXPECT_EQ((Strings{"Main=x+1", "Second=x"}), Cells(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// Several elements at once, on the arc page and on the guard page: the value cells show the
// marker; untouched they leave every element's own value, typed over they reach all; further
// sets are kept, a table without rows is not grown.
TEST_F(ColouredPages, MultipleSelectionWritesOnlyTypedCells) {
  KR_Graphic* l_pcPlace2 = ClickNode(wxT("Place"), 1000, 1300);
  KR_Graphic* l_pcTransition2 = ClickNode(wxT("Transition"), 1200, 1300);
  ASSERT_NE(nullptr, l_pcPlace2);
  ASSERT_NE(nullptr, l_pcTransition2);
  KR_Graphic* l_pcArc2 = DragEdge(l_pcPlace2, l_pcTransition2);
  ASSERT_NE(nullptr, l_pcArc2);
  using Rows = std::vector<std::pair<const char*, const char*>>;
  const struct {
    const char* m_pchName;
    bool m_bGuard;
    bool m_bBoth;
    Rows m_vFirst, m_vSecond;
    int m_nTypedRow;  // -1: nothing typed
    const char* m_pchTyped;
    Strings m_vShown;  // the grid's cells, "set=value" per row
    Strings m_vFirstAfter, m_vSecondAfter;
  } l_aCases[] = {
      {"arcs untouched", false, true, {{"Main", "x"}}, {{"Main", "y"}}, -1, "", {"Main=<*>"}, {"Main=x"}, {"Main=y"}},
      // What is typed passes the check: x is the net's variable of C.
      {"arcs typed", false, true, {{"Main", "x"}}, {{"Main", "y"}}, 0, "2`x", {"Main=<*>"}, {"Main=2`x"}, {"Main=2`x"}},
      {"arc with a second set", false, false, {{"Main", "x"}, {"Second", "s"}}, {}, 0, "3`x", {"Main=x"},
       {"Main=3`x", "Second=s"}, {}},
      {"arc without rows", false, false, {}, {}, 0, "v", {"="}, {}, {}},
      // The set names are written with the first transition's.
      {"guards untouched", true, true, {{"Main", "x>1"}}, {{"Other", "y<2"}}, -1, "", {"Main=<*>"}, {"Main=x>1"},
       {"Main=y<2"}},
      {"guards typed", true, true, {{"Main", "x>1"}}, {{"Other", "y<2"}}, 0, "x<3", {"Main=<*>"}, {"Main=x<3"},
       {"Main=x<3"}},
      {"guard with a second set", true, false, {{"Main", "x>0"}, {"Second", "h"}}, {}, 1, "k", {"Main=x>0", "Second=h"},
       {"Main=x>0", "Second=k"}, {}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const wxString l_sTable = l_rCase.m_bGuard ? KR_DS_CPN_GUARDLIST : KR_DS_CPN_INSCRIPTION;
    KR_Graphic* l_pcFirst = l_rCase.m_bGuard ? m_pcTransition : m_pcArc;
    KR_Graphic* l_pcSecond = l_rCase.m_bGuard ? l_pcTransition2 : l_pcArc2;
    SetRows(l_pcFirst->GetParent(), l_sTable, l_rCase.m_vFirst);
    SetRows(l_pcSecond->GetParent(), l_sTable, l_rCase.m_vSecond);
    std::list<KR_Graphic*> l_lSelected{l_pcFirst};
    if (l_rCase.m_bBoth) l_lSelected.push_back(l_pcSecond);
    EditProperties(l_lSelected, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      KR_WDG_ColPage* l_pcPage = ColouredPage(p_pcDialog, l_rCase.m_bGuard).m_pcPage;
      ASSERT_NE(nullptr, l_pcPage);
      wxGrid* l_pcGrid = l_pcPage->GetGrid();
      Strings l_vShown;
      for (int l_nRow = 0; l_nRow < l_pcGrid->GetNumberRows(); ++l_nRow)
        l_vShown.push_back((l_pcGrid->GetCellValue(l_nRow, 0) + wxT("=") + l_pcGrid->GetCellValue(l_nRow, 1)).utf8_string());
      EXPECT_EQ(l_rCase.m_vShown, l_vShown);
      EXPECT_TRUE(l_pcGrid->IsReadOnly(0, 0) || l_rCase.m_vFirst.empty());
      if (l_rCase.m_nTypedRow >= 0) widgets_test::Type(l_pcGrid, l_rCase.m_nTypedRow, 1, wxString::FromUTF8(l_rCase.m_pchTyped));
      widgets_test::Press(p_pcDialog, wxID_OK);
    });
    EXPECT_EQ(l_rCase.m_vFirstAfter, Cells(l_pcFirst->GetParent(), l_sTable));
    EXPECT_EQ(l_rCase.m_vSecondAfter, Cells(l_pcSecond->GetParent(), l_sTable));
  }
}

// The guard page shows every set, the first white and the second grey; its assistant edits the
// first set whatever row is selected.
TEST_F(ColouredPages, GuardPageShadesItsSetsAndTheAssistantTakesTheFirst) {
  SetRows(Node(m_pcTransition), KR_DS_CPN_GUARDLIST, {{"Main", "x>1"}, {"Second", "x>2"}});
  EditProperties({m_pcTransition}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_Guard>(p_pcDialog, KR_DS_CPN_GUARDLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    ASSERT_EQ(2, l_pcGrid->GetNumberRows());
    EXPECT_EQ(wxColour(*wxWHITE), l_pcGrid->GetCellBackgroundColour(0, 0));
    EXPECT_EQ(wxColour(*wxLIGHT_GREY), l_pcGrid->GetCellBackgroundColour(1, 1));
    l_pcGrid->SetGridCursor(1, 1);
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcAssistent = dynamic_cast<KR_DLG_ExpressionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      EXPECT_EQ(wxT("x>1"), l_pcAssistent->GetFormulaField()->GetValue());
      l_pcAssistent->GetFormulaField()->SetValue(wxT("x>0"));
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    widgets_test::Press(p_pcDialog, l_pcPage->AssistentId());
    EXPECT_EQ(wxT("x>0"), l_pcGrid->GetCellValue(0, 1));
    EXPECT_EQ(wxT("x>2"), l_pcGrid->GetCellValue(1, 1));
    widgets_test::Press(p_pcDialog, l_pcPage->EditId());
    EXPECT_EQ(1, l_pcGrid->GetGridCursorCol());
    EXPECT_FALSE(l_pcPage->GetShowControls().empty());
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"Main=x>0", "Second=x>2"}), Cells(Node(m_pcTransition), KR_DS_CPN_GUARDLIST));
}

// The Check buttons judge the text in the grid, not the stored one; the stored text stays
// until OK.
TEST_F(ColouredPages, ChecksReadWhatIsTyped) {
  const struct {
    bool m_bGuard;
    const char* m_pchStored;
    const char* m_pchTyped;
    const char* m_pchTip;
  } l_aCases[] = {
      {false, "x", "x+", ""},
      {false, "x+", "x", "The arc expression definition is correct."},
      {true, "", "x+", ""},
      {true, "x>1", "x", ""},
      {true, "x+1", "x>1", "The guard  is correct."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchStored);
    KR_Graphic* l_pcElement = l_rCase.m_bGuard ? m_pcTransition : m_pcArc;
    const wxString l_sTable = l_rCase.m_bGuard ? KR_DS_CPN_GUARDLIST : KR_DS_CPN_INSCRIPTION;
    SetRows(l_pcElement->GetParent(), l_sTable, {{"Main", l_rCase.m_pchStored}});
    korvel_test::LogCapture l_cLog;
    EditProperties({l_pcElement}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      const PageIds l_cPage = ColouredPage(p_pcDialog, l_rCase.m_bGuard);
      ASSERT_NE(nullptr, l_cPage.m_pcPage);
      widgets_test::Type(l_cPage.m_pcPage->GetGrid(), 0, 1, wxString::FromUTF8(l_rCase.m_pchTyped));
      widgets_test::Press(p_pcDialog, l_cPage.m_nCheck);
      EXPECT_EQ(l_rCase.m_pchTip, l_cPage.m_pcPage->GetLastTip().utf8_string());
      // Checking stores nothing.
      EXPECT_EQ((Strings{std::string("Main=") + l_rCase.m_pchStored}), Cells(l_pcElement->GetParent(), l_sTable));
    });
    // A refusal is in the error log, with the text that was checked.
    EXPECT_EQ(*l_rCase.m_pchTip == 0, l_cLog.Contains(std::string("Error Position: ") + l_rCase.m_pchTyped));
    // Cancelled: the stored text stays.
    EXPECT_EQ((Strings{std::string("Main=") + l_rCase.m_pchStored}), Cells(l_pcElement->GetParent(), l_sTable));
  }
}

// The inscription overview from the arc page: every arc labelled "source --> target"; OK
// writes ("Main", cell) into row 0 only, keeps further sets, marks the document and the page
// shows the new expression; Cancel changes nothing.
TEST_F(ColouredPages, InscriptionOverviewWritesTheMainSets) {
  SetRows(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION, {{"First", "x"}, {"Second", "x+1"}});
  for (int l_nAnswer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(l_nAnswer);
    m_pcDoc->Modify(false);
    EditProperties({m_pcArc}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<KR_WDG_ArcInscription>(p_pcDialog, KR_DS_CPN_INSCRIPTION);
      ASSERT_NE(nullptr, l_pcPage);
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = true;
        auto* l_pcOverview = dynamic_cast<KR_DLG_InscriptionOverview*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcOverview);
        EXPECT_EQ("Expression overview", p_pcShown->GetTitle().utf8_string());
        wxGrid* l_pcGrid = l_pcOverview->GetGrid();
        const std::vector<KR_Data*>& l_vEdges = l_pcOverview->GetElements();
        ASSERT_EQ(m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size(), l_vEdges.size());
        const int l_nRow = static_cast<int>(l_vEdges.size()) - 1;
        EXPECT_EQ(Edge(m_pcArc), l_vEdges.back());
        EXPECT_EQ(wxT("pc --> tc"), l_pcGrid->GetRowLabelValue(l_nRow));
        EXPECT_EQ(wxT("x"), l_pcGrid->GetCellValue(l_nRow, 0));
        EXPECT_EQ("Main", l_pcGrid->GetColLabelValue(0).utf8_string());
        EXPECT_EQ(wxColour(*wxLIGHT_GREY), l_pcGrid->GetCellBackgroundColour(0, 0));
        EXPECT_EQ(wxColour(*wxWHITE), l_pcGrid->GetCellBackgroundColour(1, 0));
        widgets_test::Type(l_pcGrid, l_nRow, 0, wxT("2`x"));
        widgets_test::Press(p_pcShown, l_nAnswer);
      });
      widgets_test::Press(p_pcDialog, l_pcPage->OverviewId());
      EXPECT_TRUE(l_bShown);
      EXPECT_EQ(l_nAnswer == wxID_OK ? wxT("Main") : wxT("First"), l_pcPage->GetGrid()->GetCellValue(0, 0));
      EXPECT_EQ(l_nAnswer == wxID_OK ? wxT("2`x") : wxT("x"), l_pcPage->GetGrid()->GetCellValue(0, 1));
    });
    EXPECT_EQ((l_nAnswer == wxID_OK ? Strings{"Main=2`x", "Second=x+1"} : Strings{"First=x", "Second=x+1"}),
              Cells(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION));
    EXPECT_EQ(l_nAnswer == wxID_OK, m_pcDoc->IsModified());
  }
}

// The guard overview from the guard page: one row per transition labelled with its name; OK
// stores ("Main", cell) as the first set, gives a table without rows that set, keeps further
// sets, and the page shows the stored guards again.
TEST_F(ColouredPages, GuardOverviewWritesTheMainSets) {
  SetRows(Node(m_pcTransition), KR_DS_CPN_GUARDLIST, {{"Mine", "x>1"}, {"Second", "x>2"}});
  KR_DS_Node* l_pcFirst = m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->front();
  SetRows(l_pcFirst, KR_DS_CPN_GUARDLIST, {});
  EditProperties({m_pcTransition}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_Guard>(p_pcDialog, KR_DS_CPN_GUARDLIST);
    ASSERT_NE(nullptr, l_pcPage);
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcOverview = dynamic_cast<KR_DLG_GuardOverview*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcOverview);
      wxGrid* l_pcGrid = l_pcOverview->GetGrid();
      const std::vector<KR_Data*>& l_vTransitions = l_pcOverview->GetElements();
      ASSERT_EQ(3u, l_vTransitions.size());
      EXPECT_EQ(l_pcFirst, l_vTransitions.front());
      EXPECT_EQ(wxT("tc"), l_pcGrid->GetRowLabelValue(2));
      EXPECT_EQ(wxT("x>1"), l_pcGrid->GetCellValue(2, 0));
      EXPECT_EQ(wxT(""), l_pcGrid->GetCellValue(0, 0));
      widgets_test::Type(l_pcGrid, 2, 0, wxT("x<3"));
      widgets_test::Type(l_pcGrid, 0, 0, wxT("x=2"));
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    widgets_test::Type(l_pcPage->GetGrid(), 1, 1, wxT("unsaved"));
    widgets_test::Press(p_pcDialog, l_pcPage->OverviewId());
    EXPECT_EQ(wxT("Main"), l_pcPage->GetGrid()->GetCellValue(0, 0));
    EXPECT_EQ(wxT("x<3"), l_pcPage->GetGrid()->GetCellValue(0, 1));
    EXPECT_EQ(wxT("x>2"), l_pcPage->GetGrid()->GetCellValue(1, 1));
  });
  EXPECT_EQ((Strings{"Main=x<3", "Second=x>2"}), Cells(Node(m_pcTransition), KR_DS_CPN_GUARDLIST));
  EXPECT_EQ((Strings{"Main=x=2"}), Cells(l_pcFirst, KR_DS_CPN_GUARDLIST));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// The binding choice of the coloured token game: the numbers 0, 1, 2 beside the texts; the
// last row selected or activated is chosen by OK, the first when none was touched; an
// activation alone does not close the dialog; Cancel chooses nothing.
TEST(ColouredBindingChoice, TheLastSelectedRowIsChosen) {
  const struct {
    const char* m_pchName;
    std::vector<std::pair<bool, long>> m_vClicks;  // (activated, row)
    int m_nAnswer;
    int m_nChosen;
  } l_aCases[] = {
      {"untouched", {}, wxID_OK, 0},
      {"select 2 then 1", {{false, 2}, {false, 1}}, wxID_OK, 1},
      {"activate 3", {{true, 3}}, wxID_OK, 3},
      {"select 2 then cancel", {{false, 2}}, wxID_CANCEL, -1},
  };
  wxArrayString l_asBindings;
  for (const wxChar* l_pch : {wxT("x=1;"), wxT("x=2;"), wxT("x=3;"), wxT("x=4;")}) l_asBindings.Add(l_pch);
  KR_GUI_UserServices l_cServices;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcDialog);
      EXPECT_EQ("Binding selection", p_pcShown->GetTitle().utf8_string());
      wxListCtrl* l_pcList = l_pcDialog->GetList();
      ASSERT_EQ(4, l_pcList->GetItemCount());
      wxListItem l_cColumn;
      l_cColumn.SetMask(wxLIST_MASK_TEXT);
      ASSERT_TRUE(l_pcList->GetColumn(0, l_cColumn));
      EXPECT_EQ(wxT("No."), l_cColumn.GetText());
      for (long l_nRow = 0; l_nRow < 3; ++l_nRow) {
        EXPECT_EQ(wxString::Format(wxT("%ld"), l_nRow), l_pcList->GetItemText(l_nRow, 0));
        EXPECT_EQ(l_asBindings[l_nRow], l_pcList->GetItemText(l_nRow, 1));
      }
      for (const auto& l_rClick : l_rCase.m_vClicks) {
        if (l_rClick.first) {
          Activate(l_pcList, l_rClick.second);
          EXPECT_TRUE(p_pcShown->IsModal());
        } else {
          l_pcList->SetItemState(l_rClick.second, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
      }
      widgets_test::Press(p_pcShown, l_rCase.m_nAnswer);
    });
    EXPECT_EQ(l_rCase.m_nChosen, l_cServices.ChooseBinding(l_asBindings));
    korvel_test::TakeShownDialogs();
  }
}

// A coloured example net of the test's choice; its arcs are edited through the view's command.
class ColouredArcTest : public ViewTest {
 protected:
  // Opens the property dialog over the arc; the action gets its inscription page.
  void EditArc(KR_DS_Edge* p_pcArc, const std::function<void(wxDialog*, KR_WDG_ArcInscription*)>& p_fAction) {
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bShown = true;
      auto* l_pcDialog = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      KR_WDG_ArcInscription* l_pcPage = nullptr;
      for (KR_WDG_DialogBase* l_pcWidget : l_pcDialog->GetWidgets())
        if (auto* l_pcArcPage = dynamic_cast<KR_WDG_ArcInscription*>(l_pcWidget)) l_pcPage = l_pcArcPage;
      ASSERT_NE(nullptr, l_pcPage);
      p_fAction(p_pcDialog, l_pcPage);
      if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_CANCEL);
    });
    SelectOnly({p_pcArc->GetGraphics()->front()});
    Command(KR_ID_EDIT_PROPERTIES);
    EXPECT_TRUE(l_bShown);
  }
};

// In a coloured hybrid net an arc into a continuous place is checked against the place's
// colour set, and its assistant works with that set and the place's own class.
TEST_F(ColouredArcTest, HybridArcIntoAContinuousPlaceUsesThePlacesColourSet) {
  korvel_test::LogCapture l_cLog;
  Open("two_tanks.colhpn");
  for (const wxChar* l_pchTable : {wxT("ColorsetList"), wxT("StructuredColorsetList"), wxT("ConstantList"),
                                   wxT("VariableList"), wxT("FunctionList")})
    korvel_test::DeclarationTable(m_pcGraph, l_pchTable)->Clear();
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: Dot | dot | dot\n"
                                                           "colorset: C | int | 1-3\n"
                                                           "variable: x | C\n")));
  KR_DS_Edge* l_pcArc = nullptr;
  for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()) {
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    if (l_pcTarget && l_pcTarget->GetNodeclass()->GetName() == wxT("Place, Continuous")) l_pcArc = l_pcEdge;
  }
  ASSERT_NE(nullptr, l_pcArc);
  auto* l_pcPlace = static_cast<KR_DS_Node*>(l_pcArc->GetTarget());
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
  ASSERT_NE(nullptr, l_pcTable);
  l_pcTable->SetCell(0, 1, wxT("x"));
  EXPECT_EQ(l_pcPlace, KR_WDG_ArcInscription::PlaceEnd(l_pcArc));
  EditArc(l_pcArc, [&](wxDialog* p_pcDialog, KR_WDG_ArcInscription* p_pcPage) {
    EXPECT_EQ(wxT("Place"), p_pcPage->GetPlaceClass());
    widgets_test::Press(p_pcDialog, p_pcPage->CheckId());
    EXPECT_EQ(wxT("The arc expression definition is correct."), p_pcPage->GetLastTip());
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcAssistent = dynamic_cast<KR_DLG_ExpressionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      korvel_test::TakeShownDialogs();  // the dialogs themselves
      widgets_test::Press(p_pcShown, KR_DLG_ExpressionAssistent::ID_CHECK);
      EXPECT_EQ(wxT("The expresson is correct."), l_pcAssistent->GetLastTip());
      EXPECT_EQ(Strings{}, widgets_test::Messages());
      widgets_test::Press(p_pcShown, wxID_CANCEL);
    });
    widgets_test::Press(p_pcDialog, p_pcPage->AssistentId());
  });
}

// A coloured extended net's overview lists the arcs class by class (normal, inhibitor, read,
// equal, reset), and an arc converted into another class keeps its inscription and is edited
// on that class's inscription page.
TEST_F(ColouredArcTest, ExtendedNetArcsInClassOrderAndConvertedArcsKeepTheirPage) {
  Open("printers_with_priority.colxpn");
  KR_DS_Edge* l_pcConverted = nullptr;
  for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    if (!l_pcConverted && l_pcSource && l_pcSource->GetNodeclass()->GetName() == wxT("Place")) l_pcConverted = l_pcEdge;
  }
  ASSERT_NE(nullptr, l_pcConverted);
  const wxString l_sExpression =
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcConverted->GetAttribute(KR_DS_CPN_INSCRIPTION))->GetCell(0, 1);
  KR_DS_ConvertEdges l_cConvert(m_pcGraph);
  std::vector<wxString> l_vConverted;
  ASSERT_TRUE(l_cConvert.ConvertEdges({l_pcConverted}, m_pcGraph->GetEdgeclass(KR_DS_READ_EDGE)->GetDisplayName(),
                                      &l_vConverted));
  ASSERT_EQ(1u, l_vConverted.size());
  KR_DLG_InscriptionOverview l_cOverview(nullptr);
  Strings l_vClasses;
  for (KR_Data* l_pcEdge : l_cOverview.GetElements()) {
    const std::string l_sClass = l_pcEdge->GetClassName().utf8_string();
    if (l_vClasses.empty() || l_vClasses.back() != l_sClass) l_vClasses.push_back(l_sClass);
  }
  EXPECT_EQ((Strings{"Edge", "Inhibitor Edge", "Read Edge", "Reset Edge"}), l_vClasses);
  EditArc(l_pcConverted, [&](wxDialog*, KR_WDG_ArcInscription* p_pcPage) {
    EXPECT_EQ(l_sExpression, p_pcPage->GetGrid()->GetCellValue(0, 1));
  });
}

// "Show bindings" lists the legal bindings of the stored net in the log: the heading, the count,
// and the bindings in blocks of a hundred (1-100, 101-200, 201-250).
TEST_F(ColouredPages, ShowBindingsLogsTheBindingsInBlocksOfAHundred) {
  Table(wxT("ColorsetList"))->SetCell(1, 2, wxT("1-250"));
  SetRows(Node(m_pcPlace), KR_DS_CPN_MARKINGLIST, {{"all()", "1"}});
  SetRows(Edge(m_pcArc), KR_DS_CPN_INSCRIPTION, {{"Main", "x"}});
  korvel_test::LogCapture l_cLog;
  EditProperties({m_pcTransition}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_Guard>(p_pcDialog, KR_DS_CPN_GUARDLIST);
    ASSERT_NE(nullptr, l_pcPage);
    l_cLog.Clear();
    widgets_test::Press(p_pcDialog, l_pcPage->ShowBindingsId());
  });
  std::vector<std::string> l_vMessages;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Message) l_vMessages.push_back(l_rLine.text);
  ASSERT_EQ(5u, l_vMessages.size());
  EXPECT_EQ("The binding information for transition tc is as follows: \n", l_vMessages[0]);
  EXPECT_EQ("There are 250 legal bindings, which are as follows:\n", l_vMessages[1]);
  const struct {
    int m_nFirst, m_nLast;
  } l_aBlocks[] = {{1, 100}, {101, 200}, {201, 250}};
  for (size_t l_n = 0; l_n < 3; ++l_n) {
    SCOPED_TRACE(l_n);
    const std::string& l_sBlock = l_vMessages[l_n + 2];
    ASSERT_GT(l_sBlock.size(), 2u);
    EXPECT_EQ('\n', l_sBlock.front());
    EXPECT_EQ("\n\n", l_sBlock.substr(l_sBlock.size() - 2));
    size_t l_nLines = 0;
    for (size_t l_nAt = l_sBlock.find("Binding "); l_nAt != std::string::npos; l_nAt = l_sBlock.find("Binding ", l_nAt + 1))
      ++l_nLines;
    EXPECT_EQ(static_cast<size_t>(l_aBlocks[l_n].m_nLast - l_aBlocks[l_n].m_nFirst + 1), l_nLines);
    EXPECT_EQ(0u, l_sBlock.find("\nBinding " + std::to_string(l_aBlocks[l_n].m_nFirst) + ": x=")) << l_sBlock.substr(0, 40);
    EXPECT_NE(std::string::npos, l_sBlock.find("Binding " + std::to_string(l_aBlocks[l_n].m_nLast) + ": x="));
  }
}
