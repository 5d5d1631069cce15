// The coloured marking and rate-function pages of the property dialog as the user reaches them
// through "Edit selected elements": token totals, the listing of a marking, deleting rows,
// several places at once, place colours; the rate page's composed checks, its cursor messages,
// its rows and the assistant.
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "ColouredMarkingsFixture.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"
#include "test_widgets_table_support.h"

namespace {

using Strings = std::vector<std::string>;
using MarkingPage = KR_WDG_ColStMarkingList;
using RatePage = KR_WDG_ColStFunctionList;

using coloured_test::Column;

}  // namespace

// OK writes the main set's token total into "Marking" (real for the continuous place), and
// "Show marking" lists the stored main marking: colours without tokens, numbers below 1e-14 and
// further marking sets left out.
TEST_F(ColouredMarkings, TotalsAndListingOfTheMainMarking) {
  const struct {
    const char* m_pchWhat;
    bool m_bContinuous;
    Rows m_vRows;
    const char* m_pchTotal;
    const char* m_pchListed;
  } l_aCases[] = {
      {"new place", false, {{"all()", "0"}}, "0", ""},
      {"two colours", false, {{"a", "2"}, {"b", "3"}}, "5", "a : 2\nb : 3\n"},
      {"one colour without tokens", false, {{"a", "3"}, {"b", "0"}}, "3", "a : 3\n"},
      {"a second marking set", false, {{"a", "2", "b", "7"}}, "2", "a : 2\n"},
      {"continuous", true, {{"a", "0.5"}, {"b", "1e-15"}}, "0.5", "a : 0.5\n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    KR_DS_Node* l_pcPlace = l_rCase.m_bContinuous ? m_pcTank : m_pcP0;
    SetTable(l_pcPlace, KR_DS_CPN_MARKINGLIST, l_rCase.m_vRows);
    const Strings l_vStored = Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST);
    korvel_test::LogCapture l_cLog;
    EditProperties({Shape(l_pcPlace)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
      ASSERT_NE(nullptr, l_pcPage);
      EXPECT_EQ(l_rCase.m_vRows.front().size(), static_cast<size_t>(l_pcPage->GetColorGrid()->GetNumberCols()));
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->ShowMarkingId()));
      widgets_test::Press(p_pcDialog, wxID_OK);
    });
    EXPECT_TRUE(l_cLog.Contains(std::string("There are ") + l_rCase.m_pchTotal +
                                " tokens, which are as follows:\nColor  :  Number\n" + l_rCase.m_pchListed))
        << (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().back().text);
    EXPECT_EQ(l_rCase.m_pchTotal, Value(l_pcPlace, wxT("Marking")));
    EXPECT_EQ(l_vStored, Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST)) << "every set is stored as shown";
  }
}

// "Show marking" lists the colours in their set's order: a range by value (1, 2, ..., 12, not
// 1, 10, 11, 12, 2), an enumeration as declared, whatever order the rows name them in.
TEST_F(ColouredMarkings, ShowMarkingListsTheColoursInTheirSetsOrder) {
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: N | int | 1-12\n"
                                                           "colorset: Z | enum | pear,apple,Fig\n")));
  std::string l_sNumbers;
  for (int l_n = 1; l_n <= 12; ++l_n) l_sNumbers += std::to_string(l_n) + " : " + (l_n == 10 ? "3" : "1") + "\n";
  const struct {
    const char* m_pchSet;
    Rows m_vRows;
    std::string m_sTotal;
    std::string m_sListed;
  } l_aCases[] = {
      {"N", {{"10", "2"}, {"all()", "1"}}, "14", l_sNumbers},
      {"Z", {{"Fig", "1"}, {"apple", "2"}, {"pear", "3"}}, "6", "pear : 3\napple : 2\nFig : 1\n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchSet);
    m_pcP0->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxString::FromUTF8(l_rCase.m_pchSet), false);
    SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, l_rCase.m_vRows);
    korvel_test::LogCapture l_cLog;
    EditProperties({Shape(m_pcP0)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
      ASSERT_NE(nullptr, l_pcPage);
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->ShowMarkingId()));
      widgets_test::Press(p_pcDialog, wxID_CANCEL);
    });
    EXPECT_TRUE(l_cLog.Contains("There are " + l_rCase.m_sTotal +
                                " tokens, which are as follows:\nColor  :  Number\n" + l_rCase.m_sListed))
        << (l_cLog.Lines().empty() ? std::string() : l_cLog.Lines().back().text);
  }
}

// Two places selected: the grid has as many rows as the longest table, every cell the marker;
// a typed cell reaches both tables. A place whose marking does not evaluate keeps its
// "Marking" and is named in the log, and the other place keeps the edit and gets its total.
TEST_F(ColouredMarkings, SeveralPlacesEachKeepTheEditWhenOneFails) {
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "1"}});
  SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"a", "1"}, {"b", "1"}, {"b", "1"}});
  m_pcP0->GetAttribute(wxT("Marking"))->SetValueString(wxT("17"), false);
  m_pcP1->GetAttribute(wxT("Marking"))->SetValueString(wxT("17"), false);
  EditProperties({Shape(m_pcP0), Shape(m_pcP1)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
    EXPECT_EQ((Strings{"<*>", "<*>", "<*>"}), Column(l_pcGrid, 0));
    EXPECT_EQ((Strings{"<*>", "<*>", "<*>"}), Column(l_pcGrid, 1));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"a|1"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST)) << "an OK without edits keeps the tables";
  EXPECT_EQ((Strings{"a|1", "b|1", "b|1"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ("1", Value(m_pcP0, wxT("Marking")));
  EXPECT_EQ("3", Value(m_pcP1, wxT("Marking")));

  // The place the dialog handles second carries the fault (the check before OK judges the
  // first).
  korvel_test::LogCapture l_cLog;
  KR_DS_Node* l_pcBad = nullptr;
  EditProperties({Shape(m_pcP0), Shape(m_pcP1)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    l_pcBad = static_cast<KR_DS_Node*>(l_pcPage->GetAttributes().back()->GetParent());
    TableOf(l_pcBad, KR_DS_CPN_MARKINGLIST)->SetCell(0, 0, wxT("zz"));
    widgets_test::Type(l_pcPage->GetColorGrid(), 0, 1, wxT("4"));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  ASSERT_NE(nullptr, l_pcBad);
  KR_DS_Node* l_pcGood = l_pcBad == m_pcP0 ? m_pcP1 : m_pcP0;
  EXPECT_EQ("zz|4", Cells(l_pcBad, KR_DS_CPN_MARKINGLIST).front());
  EXPECT_EQ("a|4", Cells(l_pcGood, KR_DS_CPN_MARKINGLIST).front());
  EXPECT_EQ(l_pcBad == m_pcP0 ? "1" : "3", Value(l_pcBad, wxT("Marking"))) << "the failing place keeps its total";
  EXPECT_EQ(l_pcGood == m_pcP0 ? "4" : "6", Value(l_pcGood, wxT("Marking")));
  EXPECT_TRUE(l_cLog.Contains("The marking of the place " + Value(l_pcBad, wxT("Name")) + " cannot be evaluated"));
}

// "Delete marking" removes exactly the rows the selected blocks cover, in whichever order the
// blocks were selected; the grid cursor alone selects nothing. OK stores the remaining rows.
TEST_F(ColouredMarkings, DeleteRemovesExactlyTheSelectedRows) {
  const struct {
    const char* m_pchWhat;
    std::vector<std::pair<int, int>> m_vBlocks;  // (top row, bottom row); column 1 for single rows
    Strings m_vLeft;
  } l_aCases[] = {
      {"one block", {{2, 4}}, {"10", "11", "15"}},
      {"a lower block, then a higher one", {{4, 4}, {1, 1}}, {"10", "12", "13", "15"}},
      {"a higher block, then a lower one", {{1, 1}, {4, 4}}, {"10", "12", "13", "15"}},
      {"a block inside one row", {{3, 3}}, {"10", "11", "12", "14", "15"}},
      {"no block", {}, {"10", "11", "12", "13", "14", "15"}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST,
             {{"a", "10"}, {"a", "11"}, {"a", "12"}, {"a", "13"}, {"a", "14"}, {"a", "15"}});
    EditProperties({Shape(m_pcP0)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
      ASSERT_NE(nullptr, l_pcPage);
      wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
      l_pcGrid->ClearSelection();
      l_pcGrid->SetGridCursor(5, 0);
      for (const auto& l_rBlock : l_rCase.m_vBlocks)
        l_pcGrid->SelectBlock(l_rBlock.first, l_rBlock.first == l_rBlock.second ? 1 : 0, l_rBlock.second, 1, true);
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->DeleteId()));
      EXPECT_EQ(l_rCase.m_vLeft, Column(l_pcGrid, 1));
      widgets_test::Press(p_pcDialog, wxID_OK);
    });
    Strings l_vStored;
    for (const std::string& l_sRow : Cells(m_pcP0, KR_DS_CPN_MARKINGLIST)) l_vStored.push_back(l_sRow.substr(2));
    EXPECT_EQ(l_rCase.m_vLeft, l_vStored);
  }
}

// OK paints the place in its colour set's place colour, white while the set is not shown; a
// place of an alias set keeps its brush.
TEST_F(ColouredMarkings, OkPaintsThePlaceInItsColourSetsColour) {
  const struct {
    const char* m_pchSet;
    const char* m_pchShow;
    wxColour m_cExpected;
  } l_aCases[] = {{"AB", "1", *wxRED}, {"AB", "", *wxWHITE}, {"AA", "1", *wxGREEN}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchSet) + " shown " + l_rCase.m_pchShow);
    Declarations(wxT("ColorsetList"))->SetCell(1, 4, wxString::FromUTF8(l_rCase.m_pchShow));
    m_pcP1->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxString::FromUTF8(l_rCase.m_pchSet), false);
    Shape(m_pcP1)->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxGREEN, wxBRUSHSTYLE_SOLID));
    EditProperties({Shape(m_pcP1)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      ASSERT_NE(nullptr, Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST));
      widgets_test::Press(p_pcDialog, wxID_OK);
    });
    ASSERT_NE(nullptr, Shape(m_pcP1)->GetBrush());
    EXPECT_EQ(l_rCase.m_cExpected, Shape(m_pcP1)->GetBrush()->GetColour());
  }
}

// "Check marking" judges the table as the grid shows it, not the stored one, and answers over
// the dialog either way (a refusal with its reason); the stored table stays until OK.
TEST_F(ColouredMarkings, CheckMarkingReadsWhatIsTyped) {
  const struct {
    const char* m_pchStored;
    const char* m_pchTyped;
    const char* m_pchTip;
  } l_aCases[] = {
      {"a", "zz", ""},
      {"zz", "b", "The marking definition is correct."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchStored);
    SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{l_rCase.m_pchStored, "2"}});
    EditProperties({Shape(m_pcP0)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<MarkingPage>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
      ASSERT_NE(nullptr, l_pcPage);
      widgets_test::Type(l_pcPage->GetColorGrid(), 0, 0, wxString::FromUTF8(l_rCase.m_pchTyped));
      widgets_test::Messages();
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckId()));
      EXPECT_EQ(l_rCase.m_pchTip, l_pcPage->GetLastTip().utf8_string());
      const Strings l_vAnswers = widgets_test::Messages();
      ASSERT_EQ(1u, l_vAnswers.size());
      const std::string l_sAnswer = l_vAnswers[0];
      if (*l_rCase.m_pchTip)
        EXPECT_EQ(std::string("Check marking: ") + l_rCase.m_pchTip, l_sAnswer);
      else
        EXPECT_TRUE(l_sAnswer.rfind("Check marking: ", 0) == 0 && l_sAnswer.find("zz") != std::string::npos &&
                    l_sAnswer.find(".cpp") == std::string::npos)
            << l_sAnswer;
      EXPECT_EQ((Strings{std::string(l_rCase.m_pchStored) + "|2"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST))
          << "checking stores nothing";
      EXPECT_TRUE(p_pcDialog->FindWindow(l_pcPage->OverviewId())->IsEnabled())
          << "the marking overview opens from the page";
    });
    EXPECT_EQ((Strings{std::string(l_rCase.m_pchStored) + "|2"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  }
}

// The text each page name checks for the cursor's cell: weights and delays wrapped in their
// firing functions, a schedule from any of its three columns, rate functions as they are.
TEST_F(ColouredMarkings, ComposedChecksOfEachPageName) {
  const struct {
    const char* m_pchName;
    std::vector<const char*> m_vRow;
    int m_nCol;
    const char* m_pchText;
  } l_aCases[] = {
      {"Weight", {"true", "2"}, 1, "ImmediateFiring(2)"},
      {"Delay", {"true", "3"}, 1, "TimedFiring(3)"},
      {"Periodic", {"true", "b", "r", "e"}, 1, "FixedTimedFiring_Periodic(b,r,e)"},
      {"Periodic", {"true", "b", "r", "e"}, 2, "FixedTimedFiring_Periodic(b,r,e)"},
      {"Periodic", {"true", "b", "r", "e"}, 3, "FixedTimedFiring_Periodic(b,r,e)"},
      {"Functions", {"true", "MassAction(1)"}, 1, "MassAction(1)"},
  };
  auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("grid"));
  auto* l_pcGrid = new wxGrid(l_pcFrame, wxID_ANY);
  l_pcGrid->CreateGrid(1, 4);
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchName) + " column " + std::to_string(l_rCase.m_nCol));
    for (int l_nCol = 0; l_nCol < 4; ++l_nCol)
      l_pcGrid->SetCellValue(0, l_nCol, l_nCol < static_cast<int>(l_rCase.m_vRow.size()) ? l_rCase.m_vRow[l_nCol] : "");
    EXPECT_EQ(l_rCase.m_pchText,
              RatePage::ComposeFormula(l_rCase.m_pchName, l_pcGrid, 0, l_rCase.m_nCol).utf8_string());
  }
  l_pcFrame->Destroy();
}

// The weight page of an immediate transition: the check of the cursor's weight, the messages
// for a cursor in the wrong column, the main row that stays, rows added and deleted.
TEST_F(ColouredMarkings, WeightPageChecksAndEditsItsRows) {
  EditProperties({Shape(m_pcPick)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<RatePage>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    EXPECT_EQ((Strings{"Predicate", "Main: Weight"}), widgets_test::ColLabels(l_pcGrid));
    EXPECT_EQ((Strings{"true"}), Column(l_pcGrid, 0));
    widgets_test::Messages();
    widgets_test::Type(l_pcGrid, 0, 1, wxT("2"));
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckId()));
    EXPECT_EQ(wxT("The formula \"ImmediateFiring(2)\" is correct."), l_pcPage->GetLastTip());
    l_pcGrid->SetGridCursor(0, 0);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckPredicateId()));
    EXPECT_EQ(wxT("The predicate definition \"true\" is correct."), l_pcPage->GetLastTip());
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckId()));
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->DeleteId()));
    l_pcGrid->SetGridCursor(0, 1);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckPredicateId()));
    EXPECT_EQ((Strings{"Notication: Please select function to be checked",
                       "Notication: Main function can not be deleted",
                       "Notication: Please select a predicate to be checked"}),
              widgets_test::Messages());
    EXPECT_EQ((Strings{"true"}), Column(l_pcGrid, 0));
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->AddId()));
    widgets_test::Type(l_pcGrid, 1, 0, wxT("x=a"));
    widgets_test::Type(l_pcGrid, 1, 1, wxT("3"));
    EXPECT_TRUE(p_pcDialog->FindWindow(l_pcPage->OverviewId())->IsEnabled()) << "the overview opens from the page";
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"true|2", "x=a|3"}), Cells(m_pcPick, wxT("FunctionList")));
  EditProperties({Shape(m_pcPick)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<RatePage>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    l_pcPage->GetGrid()->SetGridCursor(1, 1);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->DeleteId()));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"true|2"}), Cells(m_pcPick, wxT("FunctionList")));
}

// The rate page of a continuous transition checks a rate function as a coloured one, and its
// assistant edits the cursor's function.
TEST_F(ColouredMarkings, RatePageChecksAndAssistsTheCursorsFunction) {
  EditProperties({Shape(m_pcFlow)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<RatePage>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetGrid();
    widgets_test::Messages();
    widgets_test::Type(l_pcGrid, 0, 1, wxT("MassAction(1)"));
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->CheckId()));
    EXPECT_EQ(wxT("The formula \"MassAction(1)\" is correct."), l_pcPage->GetLastTip());

    l_pcGrid->SetGridCursor(0, 0);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->AssistentId()));
    EXPECT_EQ((Strings{"Notication: Please select proper function position"}), widgets_test::Messages());
    l_pcGrid->SetGridCursor(0, 1);
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      l_bShown = true;
      auto* l_pcAssistent = dynamic_cast<KR_DLG_StFunctionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      EXPECT_EQ(wxT("MassAction(1)"), l_pcAssistent->GetFormulaField()->GetValue());
      l_pcAssistent->GetFormulaField()->SetValue(wxT("MassAction(2)"));
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->AssistentId()));
    EXPECT_TRUE(l_bShown);
    EXPECT_EQ(wxT("MassAction(2)"), l_pcGrid->GetCellValue(0, 1));
  });
}
