// The coloured value-set overviews: the marking overview of every coloured place (pairs of
// colour and number columns per set, all colour lines of a place) and the function overview of
// a transition class (a predicate column, then one column per value of each set), reached from
// the pages of the property dialog, on the coloured layouts of real nets. Only OK writes, and
// the marking overview's OK only when every place's marking evaluates.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include <memory>
#include <string>
#include <vector>

#include "ColouredMarkingsFixture.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomMarking.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"
#include "test_widgets_table_support.h"

namespace {

using Strings = std::vector<std::string>;
using MarkingDlg = KR_DLG_ColStMarkingOverview;
using FunctionDlg = KR_DLG_ColStFunctionOverview;

// The row's label, then its cells.
Strings GridLine(wxGrid* p_pcGrid, int p_nRow) {
  // The label takes index 0, so the cell of grid column c is found at index c + 1. The first line
  // of p0 with two sets reads {"p0", "a", "2", "all()", "1"}, five strings for four columns.
  Strings l_v{p_pcGrid->GetRowLabelValue(p_nRow).utf8_string()};
  for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol)
    l_v.push_back(p_pcGrid->GetCellValue(p_nRow, l_nCol).utf8_string());
  return l_v;
}

// The table's column labels joined by "|".
std::string Labels(KR_DS_ColListAttribute* p_pcTable) {
  wxString l_s;
  // The separator goes before each label except the first, so one column gives its bare label and
  // a table without columns gives an empty string.
  for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
    l_s << (l_nCol ? wxT("|") : wxT("")) << p_pcTable->GetColLabel(l_nCol);
  return l_s.utf8_string();
}

// The grid row that a node's first line takes.
int RowOf(wxGrid* p_pcGrid, const wxString& p_sName) {
  // The first match wins. A node's further lines carry an empty label, so a search by name cannot
  // land on them. Without a match the result is -1, so callers assert that it is at least 0 before
  // they use it as a row.
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow)
    if (p_pcGrid->GetRowLabelValue(l_nRow) == p_sName) return l_nRow;
  return -1;
}

// A missing button counts as disabled, so a wrong id fails the expectation instead of
// dereferencing null.
bool ButtonEnabled(wxWindow* p_pcDialog, int p_nId) {
  wxWindow* l_pcButton = p_pcDialog->FindWindow(p_nId);
  return l_pcButton && l_pcButton->IsEnabled();
}

}  // namespace

// Holds the one overview that a test opens by itself. Overviews opened from a property page run
// modally and are handled in a pushed dialog action, so they are never stored here.
class ColouredOverviews : public ColouredMarkings {
 protected:
  // The dialog works on m_pcGraph, so it is told to go before the base fixture does its own
  // clean-up.
  void TearDown() override {
    if (m_pcDialog) m_pcDialog->Destroy();
    ColouredMarkings::TearDown();
  }
  // The dialog is built but not run modally, so a test can press its buttons and read its return
  // code directly. A further call destroys the dialog opened before, so a grid pointer taken from
  // that one must be fetched again.
  MarkingDlg* OpenMarkings() {
    if (m_pcDialog) m_pcDialog->Destroy();
    auto* l_pcDialog = new MarkingDlg(nullptr, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
    m_pcDialog = l_pcDialog;
    return l_pcDialog;
  }
  // Every place with the sets Main, Set1, Set2, Set3: one line, colour "all()", counts 0..3.
  void FourSets() {
    // Set k takes columns 2k (colours) and 2k + 1 (count), and its count is k. Columns 3 and 7 are
    // therefore the markings of Set1 and Set3, and a number that ends up under the wrong set shows
    // at once.
    for (KR_DS_Node* l_pcPlace : {m_pcP0, m_pcP1, m_pcTank})
      SetTable(l_pcPlace, KR_DS_CPN_MARKINGLIST, {{"all()", "0", "all()", "1", "all()", "2", "all()", "3"}});
  }

  // Null until a test opens an overview. It is released through Destroy(), as wxWidgets wants for
  // top-level windows, and not with delete.
  wxDialog* m_pcDialog = nullptr;
};

// Every place with all its colour lines (a place's further lines unlabelled), the pairs of a
// set shaded alike; a new set copies the set chosen, a rename renames both columns of the set,
// nothing reaches the net before OK, which writes each place's table as its block of the grid
// and its plain marking as the total of the main set.
TEST_F(ColouredOverviews, MarkingOverviewRoundTripAndTotals) {
  // The three tables differ in shape on purpose: p0 has two lines but its Set1 fills only the
  // first, p1 has one line, and tank has fractions and an empty Set1. Blank cells have to survive
  // the whole way from net to grid and back.
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "2", "all()", "1"}, {"b", "2", "", ""}});
  SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"all()", "1", "a", "3"}});
  SetTable(m_pcTank, KR_DS_CPN_MARKINGLIST, {{"a", "0.5", "", ""}, {"b", "1.25", "", ""}});
  // Taken before the dialog exists, to be compared again once the grid has been edited but OK has
  // not been pressed.
  const Strings l_vStored = Cells(m_pcP0, KR_DS_CPN_MARKINGLIST);
  widgets_test::Messages();
  MarkingDlg* l_pcDialog = OpenMarkings();
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  EXPECT_EQ("Marking overview", l_pcDialog->GetTitle().utf8_string());
  EXPECT_EQ((Strings{"Main: Color(s)", "Main: Marking", "Set1: Color(s)", "Set1: Marking"}),
            widgets_test::ColLabels(l_pcGrid));
  // Two lines of p0, one of p1 and two of tank make five rows.
  ASSERT_EQ(5, l_pcGrid->GetNumberRows());
  EXPECT_EQ((Strings{"p0", "a", "2", "all()", "1"}), GridLine(l_pcGrid, 0));
  EXPECT_EQ((Strings{"", "b", "2", "", ""}), GridLine(l_pcGrid, 1));
  EXPECT_EQ((Strings{"p1", "all()", "1", "a", "3"}), GridLine(l_pcGrid, 2));
  EXPECT_EQ((Strings{"tank", "a", "0.5", "", ""}), GridLine(l_pcGrid, 3));
  EXPECT_EQ((Strings{"", "b", "1.25", "", ""}), GridLine(l_pcGrid, 4));
  // Shading goes by set and not by column: columns 0 and 1 are Main and grey, column 2 begins Set1
  // and is white. The third check takes a continuation line, which must be shaded like a first
  // line.
  EXPECT_EQ(wxColour(*wxLIGHT_GREY), l_pcGrid->GetCellBackgroundColour(0, 1));
  EXPECT_EQ(wxColour(*wxWHITE), l_pcGrid->GetCellBackgroundColour(0, 2));
  EXPECT_EQ(wxColour(*wxLIGHT_GREY), l_pcGrid->GetCellBackgroundColour(1, 0));

  // Typed before the set is copied, so the copy has to come from the grid and not from the net: p1
  // still stores 1 here, yet its copied set must end with 3.
  widgets_test::Type(l_pcGrid, 2, 1, wxT("3"));
  widgets_test::PromptAnswers l_cAnswers;
  // The answers are used in the order of the prompts: "Copy" for the new set, then "Spare:
  // Marking" for the rename. The rename prompt offers the column's whole label, so the answer may
  // keep the ": Marking" part, and only "Spare" becomes the name of the set.
  l_cAnswers.m_dAnswers = {"Copy", "Spare: Marking"};
  // Column 1 belongs to Main, which makes Main the base of the copy. The new pair is appended as
  // columns 4 and 5, so column 3 is still the marking of Set1 when it is renamed next.
  widgets_test::SelectCols(l_pcGrid, {1});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_ADD));
  widgets_test::SelectCols(l_pcGrid, {3});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_RENAME));
  EXPECT_EQ((Strings{"Add marking set / Name of the new marking set: / M-Set 3",
                     "Rename marking set / New name of the marking set: Set1: Marking / Set1: Marking"}),
            l_cAnswers.m_vAsked);
  EXPECT_EQ((Strings{"Main: Color(s)", "Main: Marking", "Spare: Color(s)", "Spare: Marking", "Copy: Color(s)",
                     "Copy: Marking"}),
            widgets_test::ColLabels(l_pcGrid));
  EXPECT_EQ((Strings{"", "b", "2", "", "", "b", "2"}), GridLine(l_pcGrid, 1)) << "the copy is of the chosen set";
  EXPECT_EQ(l_vStored, Cells(m_pcP0, KR_DS_CPN_MARKINGLIST)) << "nothing reached the net before OK";
  EXPECT_FALSE(m_pcDoc->IsModified());

  ASSERT_TRUE(widgets_test::Press(l_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, l_pcDialog->GetReturnCode());
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  // Each line is one string with its cells joined by "|", so empty cells show as adjacent bars:
  // "b|2|||b|2" is b, 2, two blanks for Spare, then b and 2 for Copy.
  EXPECT_EQ((Strings{"a|2|all()|1|a|2", "b|2|||b|2"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ((Strings{"all()|3|a|3|all()|3"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ((Strings{"a|0.5|||a|0.5", "b|1.25|||b|1.25"}), Cells(m_pcTank, KR_DS_CPN_MARKINGLIST));
  for (KR_DS_Node* l_pcPlace : {m_pcP0, m_pcP1, m_pcTank})
    EXPECT_EQ("Main: Color(s)|Main: Marking|Spare: Color(s)|Spare: Marking|Copy: Color(s)|Copy: Marking",
              Labels(TableOf(l_pcPlace, KR_DS_CPN_MARKINGLIST)));
  EXPECT_EQ("4", Value(m_pcP0, wxT("Marking"))) << "a and b with 2 tokens each";
  // all() gives 3 tokens to each of the two colours, which makes 6. The 3 tokens of colour a in
  // the second set and those of the copy are not counted.
  EXPECT_EQ("6", Value(m_pcP1, wxT("Marking")));
  EXPECT_EQ("1.75", Value(m_pcTank, wxT("Marking"))) << "0.5 + 1.25";
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// Deleting takes exactly the sets of the selected columns, both columns of each, never the main
// set; renaming takes a marking column and renames its whole set; adding copies a chosen set.
TEST_F(ColouredOverviews, MarkingSetsDeletedRenamedAndAddedAsWholes) {
  // Each case runs on the eight columns of FourSets(). Deleting {3, 7} takes Set1 and Set3 and
  // must leave Set2 between them. Deleting {0, 5} refuses Main but still removes Set2, so a
  // refused set does not stop the others. A refused rename or add must leave all four sets as they
  // were.
  const struct {
    const char* m_pchWhat;
    int m_nButton;
    std::vector<int> m_vCols;
    // Queued as the answer to a name prompt. It is empty in the delete cases, which need no name.
    const char* m_pchAnswer;
    Strings m_vSets;  // the set of each pair of columns afterwards
    Strings m_vMessages;
  } l_aCases[] = {
      {"two sets apart", MarkingDlg::ID_DELETE, {3, 7}, "", {"Main", "Set2"}, {}},
      {"a colour column", MarkingDlg::ID_DELETE, {4}, "", {"Main", "Set1", "Set3"}, {}},
      {"with the main set",
       MarkingDlg::ID_DELETE,
       {0, 5},
       "",
       {"Main", "Set1", "Set3"},
       {"Error: Main marking set cannot be removed.", "Error: Main marking set cannot be removed."}},
      {"nothing selected", MarkingDlg::ID_DELETE, {}, "", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking choice: Select column(s) to delete."}},
      {"rename", MarkingDlg::ID_RENAME, {3}, "Fast", {"Main", "Fast", "Set2", "Set3"}, {}},
      {"rename a colour column", MarkingDlg::ID_RENAME, {2}, "Fast", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set choice: The colum of color/predicate/function cannot be renamed."}},
      {"rename the main set", MarkingDlg::ID_RENAME, {1}, "Fast", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set choice: Main marking set cannot be renamed."}},
      {"rename two columns", MarkingDlg::ID_RENAME, {3, 5}, "Fast", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking marking choice: Select a single column to rename."}},
      {"rename with @", MarkingDlg::ID_RENAME, {3}, "F@st", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set name: Do not use the symbol @ in the marking set name."}},
      {"rename to a set's name", MarkingDlg::ID_RENAME, {3}, "Set2", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set name: Do not use an already existing marking set name."}},
      {"add without a base", MarkingDlg::ID_ADD, {}, "New", {"Main", "Set1", "Set2", "Set3"},
       {"Warning: Please select a base marking."}},
      {"add Main", MarkingDlg::ID_ADD, {1}, "Main", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set name: The inputed name is already existing."}},
      {"add a column's label", MarkingDlg::ID_ADD, {1}, "Set1: Marking", {"Main", "Set1", "Set2", "Set3"},
       {"Invalid marking set name: The inputed name is already existing."}},
      {"add", MarkingDlg::ID_ADD, {5}, "New", {"Main", "Set1", "Set2", "Set3", "New"}, {}},
  };
  // Once is enough for all cases: none of them presses OK, so the net keeps these tables, and each
  // newly opened overview reads the same four sets again.
  FourSets();
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    // The result is dropped on purpose: it clears what gathered before, so that the comparison
    // below sees only the messages of this case.
    widgets_test::Messages();
    MarkingDlg* l_pcDialog = OpenMarkings();
    wxGrid* l_pcGrid = l_pcDialog->GetGrid();
    // Lives for one case only, so an answer that no prompt asked for cannot slip into the next
    // case.
    widgets_test::PromptAnswers l_cAnswers;
    l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    widgets_test::SelectCols(l_pcGrid, l_rCase.m_vCols);
    ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_rCase.m_nButton));
    EXPECT_EQ(l_rCase.m_vMessages, widgets_test::Messages());
    Strings l_vSets;
    Strings l_vCounts;
    // Steps over whole pairs. The set name is cut from the colour label, "Set1: Color(s)" giving
    // "Set1", and both labels are then rebuilt from it, so a pair torn apart by a delete or half
    // renamed fails here.
    for (int l_nCol = 0; l_nCol < l_pcGrid->GetNumberCols(); l_nCol += 2) {
      const wxString l_sSet = l_pcGrid->GetColLabelValue(l_nCol).BeforeFirst(wxT(':'));
      EXPECT_EQ(l_sSet + wxT(": Color(s)"), l_pcGrid->GetColLabelValue(l_nCol));
      EXPECT_EQ(l_sSet + wxT(": Marking"), l_pcGrid->GetColLabelValue(l_nCol + 1)) << "a set's pair stays together";
      l_vSets.push_back(l_sSet.utf8_string());
      l_vCounts.push_back(l_pcGrid->GetCellValue(0, l_nCol + 1).utf8_string());
    }
    EXPECT_EQ(l_rCase.m_vSets, l_vSets);
    // Each set keeps its own numbers; the added one copies set 2's.
    for (size_t l_nSet = 0; l_nSet < l_vSets.size(); ++l_nSet) {
      // The expected count follows from the name: Fast is the renamed Set1 and keeps 1, New was
      // copied from column 5, the marking of Set2, and has 2, and "Set3" gives "3" through
      // substr(3). A new case with another set name needs its own branch here, because substr
      // throws for names shorter than three characters.
      const std::string l_sExpected =
          l_vSets[l_nSet] == "Main" ? "0" : l_vSets[l_nSet] == "New" ? "2" : l_vSets[l_nSet] == "Fast" ? "1"
                                                                              : l_vSets[l_nSet].substr(3);
      EXPECT_EQ(l_sExpected, l_vCounts[l_nSet]) << l_vSets[l_nSet];
    }
  }
  // No case pressed OK, so all the adding, deleting and renaming must have stayed in the grids.
  EXPECT_EQ((Strings{"all()|0|all()|1|all()|2|all()|3"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
}

// OK evaluates every place first: one whose marking does not evaluate keeps the overview open
// and leaves every place as it was, even the places before it. Reached from the marking page,
// whose grid shows the stored table again after the overview's OK.
TEST_F(ColouredOverviews, MarkingOverviewFromThePageKeepsOpenWhileAPlaceFails) {
  const Strings l_vStored = Cells(m_pcP0, KR_DS_CPN_MARKINGLIST);
  // Declared before the dialogs open so that it spans the failing OK, whose message refers the
  // user to the log.
  korvel_test::LogCapture l_cLog;
  EditProperties({Shape(m_pcP0)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColStMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    EXPECT_TRUE(ButtonEnabled(p_pcDialog, l_pcPage->OverviewId()));
    EXPECT_EQ(wxT("Marking overview"), dynamic_cast<wxButton*>(p_pcDialog->FindWindow(l_pcPage->OverviewId()))->GetLabel());
    // The expectations inside the action run only if the overview really opens. This flag, checked
    // after the press, keeps the test from passing when no dialog was shown.
    bool l_bShown = false;
    // Must be pushed before the overview button is pressed, because the overview runs modally
    // inside that press. The press returns only after the action has ended the dialog, so
    // capturing locals by reference holds.
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      l_bShown = true;
      auto* l_pcOverview = dynamic_cast<MarkingDlg*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcOverview);
      EXPECT_EQ("Marking overview", p_pcShown->GetTitle().utf8_string());
      wxGrid* l_pcGrid = l_pcOverview->GetGrid();
      // The row of p1 depends on how many lines the places before it have, so it is looked up and
      // not assumed.
      const int l_nP1 = RowOf(l_pcGrid, wxT("p1"));
      ASSERT_LE(0, l_nP1);
      // A valid change to p0 together with an invalid one to p1: if OK wrote each place as soon as
      // it was evaluated, p0 would already hold 5 when p1 fails.
      widgets_test::Type(l_pcGrid, 0, 1, wxT("5"));
      widgets_test::Type(l_pcGrid, l_nP1, 0, wxT("zz"));
      widgets_test::Messages();
      ASSERT_TRUE(widgets_test::Press(p_pcShown, wxID_OK));
      EXPECT_TRUE(p_pcShown->IsModal()) << "the overview stays open";
      EXPECT_EQ((Strings{"Error: The marking of the place p1 cannot be evaluated (see the log). Nothing was saved."}),
                widgets_test::Messages());
      EXPECT_EQ(l_vStored, Cells(m_pcP0, KR_DS_CPN_MARKINGLIST)) << "no place is half saved";
      EXPECT_EQ("0", Value(m_pcP0, wxT("Marking")));
      EXPECT_FALSE(m_pcDoc->IsModified());
      // The same dialog is corrected and confirmed again, which shows that a failed OK leaves it
      // usable and keeps the 5 typed for p0.
      widgets_test::Type(l_pcGrid, l_nP1, 0, wxT("b"));
      ASSERT_TRUE(widgets_test::Press(p_pcShown, wxID_OK));
      EXPECT_EQ(Strings{}, widgets_test::Messages());
    });
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->OverviewId()));
    EXPECT_TRUE(l_bShown);
    EXPECT_EQ(wxT("5"), l_pcPage->GetColorGrid()->GetCellValue(0, 1)) << "the page shows the stored table";
  });
  EXPECT_EQ((Strings{"all()|5"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  // all() with 5 tokens for each of the two colours makes 10.
  EXPECT_EQ("10", Value(m_pcP0, wxT("Marking")));
  EXPECT_EQ((Strings{"b|0"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// Random markings are drawn in coloured stochastic nets only; elsewhere nothing is stored.
TEST_F(ColouredOverviews, RandomMarkingOutsideStochasticNetsStoresNothing) {
  MarkingDlg* l_pcDialog = OpenMarkings();
  // An edit that is not yet stored. In a coloured stochastic net the random button stores the grid
  // first; here the 7 must not reach p0, so the refusal has to come before any storing.
  widgets_test::Type(l_pcDialog->GetGrid(), 0, 1, wxT("7"));
  // A column is chosen so that the message below can only be about the net class and not about a
  // missing selection.
  widgets_test::SelectCols(l_pcDialog->GetGrid(), {1});
  widgets_test::Messages();
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_RANDOM));
  EXPECT_EQ((Strings{"Notification: Not support for this net class yet."}), widgets_test::Messages());
  EXPECT_EQ((Strings{"all()|0"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// The weight overview from the weight page: every immediate transition with its predicate
// lines, the weight page's checks, a set added, and OK writing each table as its block.
TEST_F(ColouredOverviews, WeightOverviewFromThePage) {
  // Two predicate lines make the overview show a continuation row for pick, and the check and the
  // copy below can work on a line other than the first.
  SetTable(m_pcPick, wxT("FunctionList"), {{"true", "1"}, {"x=a", "2"}});
  EditProperties({Shape(m_pcPick)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColStFunctionList>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    EXPECT_TRUE(ButtonEnabled(p_pcDialog, l_pcPage->OverviewId()));
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      l_bShown = true;
      auto* l_pcOverview = dynamic_cast<FunctionDlg*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcOverview);
      EXPECT_EQ("Weight Overview", p_pcShown->GetTitle().utf8_string());
      const Strings l_vButtons = {"Check Weight", "Weight assistent", "Add Weight set", "Delete Weight set",
                                  "Rename Weight set"};
      // The index l_nId - 1 relies on ID_CHECK being 1 and on the ids up to ID_RENAME following
      // each other in the order of the labels. A button added between them needs its label at the
      // same place in the list.
      for (int l_nId = FunctionDlg::ID_CHECK; l_nId <= FunctionDlg::ID_RENAME; ++l_nId)
        EXPECT_EQ(l_vButtons[l_nId - 1], dynamic_cast<wxButton*>(p_pcShown->FindWindow(l_nId))->GetLabel().utf8_string());
      wxGrid* l_pcGrid = l_pcOverview->GetGrid();
      EXPECT_EQ((Strings{"Predicate", "Main: Weight"}), widgets_test::ColLabels(l_pcGrid));
      ASSERT_EQ(2, l_pcGrid->GetNumberRows());
      EXPECT_EQ((Strings{"pick", "true", "1"}), GridLine(l_pcGrid, 0));
      EXPECT_EQ((Strings{"", "x=a", "2"}), GridLine(l_pcGrid, 1));
      widgets_test::Messages();
      // The check of the second line's weight, as the page checks it; a predicate is no weight.
      widgets_test::Type(l_pcGrid, 1, 1, wxT("2+"));
      ASSERT_TRUE(widgets_test::Press(p_pcShown, FunctionDlg::ID_CHECK));
      // The check goes by the grid cursor. On column 0 it stands on the predicate, so the second
      // press asks for a function instead of checking a formula.
      l_pcGrid->SetGridCursor(1, 0);
      ASSERT_TRUE(widgets_test::Press(p_pcShown, FunctionDlg::ID_CHECK));
      const Strings l_vMessages = widgets_test::Messages();
      ASSERT_EQ(2u, l_vMessages.size());
      // Only the beginning is compared, so further text after the sentence does not matter. The
      // weight appears wrapped as ImmediateFiring(2+), the form in which it was checked.
      EXPECT_EQ(0u, l_vMessages[0].find("Error: The formula \"ImmediateFiring(2+)\" is incorrect.")) << l_vMessages[0];
      EXPECT_EQ("Notication: Please select function to be checked", l_vMessages[1]);
      // Repairs the cell for the check and also sets the value that the new set is expected to
      // copy below, 3 in place of the stored 2.
      widgets_test::Type(l_pcGrid, 1, 1, wxT("3"));
      ASSERT_TRUE(widgets_test::Press(p_pcShown, FunctionDlg::ID_CHECK));
      EXPECT_EQ(Strings{}, widgets_test::Messages()) << "a correct weight shows a tip";

      widgets_test::PromptAnswers l_cAnswers;
      // "Main" is refused because the name exists, and nothing is added. The second prompt
      // therefore still proposes "F-Set 2", and "Fast" is then accepted.
      l_cAnswers.m_dAnswers = {"Main", "Fast"};
      ASSERT_TRUE(widgets_test::Press(p_pcShown, FunctionDlg::ID_ADD));
      ASSERT_TRUE(widgets_test::Press(p_pcShown, FunctionDlg::ID_ADD));
      EXPECT_EQ((Strings{"Invalid function set name: The inputed name is already existing."}), widgets_test::Messages());
      EXPECT_EQ((Strings{"Add function set / Name of the new function set: / F-Set 2",
                         "Add function set / Name of the new function set: / F-Set 2"}),
                l_cAnswers.m_vAsked);
      EXPECT_EQ((Strings{"Predicate", "Main: Weight", "Fast: Weight"}), widgets_test::ColLabels(l_pcGrid));
      EXPECT_EQ((Strings{"", "x=a", "3", "3"}), GridLine(l_pcGrid, 1));
      EXPECT_EQ(wxColour(*wxWHITE), l_pcGrid->GetCellBackgroundColour(1, 2));
      // Changes the new set on the first line only. After OK that line reads true|1|4, while the
      // second keeps the copied value and reads x=a|3|3.
      widgets_test::Type(l_pcGrid, 0, 2, wxT("4"));
      ASSERT_TRUE(widgets_test::Press(p_pcShown, wxID_OK));
    });
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->OverviewId()));
    EXPECT_TRUE(l_bShown);
    EXPECT_EQ((Strings{"Predicate", "Main: Weight", "Fast: Weight"}), widgets_test::ColLabels(l_pcPage->GetGrid()))
        << "the page shows the stored table";
  });
  EXPECT_EQ((Strings{"true|1|4", "x=a|3|3"}), Cells(m_pcPick, wxT("FunctionList")));
  EXPECT_EQ("Predicate|Main: Weight|Fast: Weight", Labels(TableOf(m_pcPick, wxT("FunctionList"))));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// The rate page of a continuous transition opens the function overview of its class.
TEST_F(ColouredOverviews, FunctionOverviewFromTheRatePage) {
  EditProperties({Shape(m_pcFlow)}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColStFunctionList>(p_pcDialog, wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcPage);
    EXPECT_TRUE(ButtonEnabled(p_pcDialog, l_pcPage->OverviewId()));
    // The same page opens the overview twice, first left with Cancel, then with OK. Each round
    // pushes its own action, as each opens its own dialog.
    for (int l_nAnswer : {wxID_CANCEL, wxID_OK}) {
      SCOPED_TRACE(l_nAnswer);
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        auto* l_pcOverview = dynamic_cast<FunctionDlg*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcOverview);
        EXPECT_EQ("Function Overview", p_pcShown->GetTitle().utf8_string());
        EXPECT_EQ(wxT("flow"), l_pcOverview->GetGrid()->GetRowLabelValue(0));
        // Column 0 holds the predicate, so column 1 is the function of the main set.
        widgets_test::Type(l_pcOverview->GetGrid(), 0, 1, wxT("MassAction(3)"));
        widgets_test::Press(p_pcShown, l_nAnswer);
      });
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->OverviewId()));
    }
    // The page's own grid must follow what the overview stored while the property dialog is still
    // open.
    EXPECT_EQ(wxT("MassAction(3)"), l_pcPage->GetGrid()->GetCellValue(0, 1));
  });
  EXPECT_EQ(wxT("MassAction(3)"), TableOf(m_pcFlow, wxT("FunctionList"))->GetCell(0, 1));
}

namespace {

// A coloured stochastic net without a document: scheduled transitions s0 (two lines) and s1
// (one line) with the schedule sets Main, A, B and C; cell "n.l.c" of line l, column c.
class ColouredScheduleOverview : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears messages left from before, so that a test can later compare everything its dialogs
    // reported, from their opening on.
    widgets_test::Messages();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    for (unsigned l_nNode = 0; l_nNode < 2; ++l_nNode) {
      KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(KR_DS_SCHEDULED_TRANS)->NewElement(1);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("s%u"), l_nNode), false);
      KR_DS_ColListAttribute* l_pcList = List(l_pcNode);
      // The table is emptied of rows and columns first, so that the columns appended below get the
      // fixed indices 0 to 12 on which the tests rely.
      l_pcList->Clear();
      l_pcList->RemoveAllColumns();
      l_pcList->SetColLabel(l_pcList->AppendEmptyColum(), wxT("Predicate"));
      // After the predicate in column 0, set k takes columns 3k + 1 to 3k + 3: Main 1-3, A 4-6, B
      // 7-9 and C 10-12.
      for (const wxChar* l_pchSet : {wxT("Main"), wxT("A"), wxT("B"), wxT("C")})
        for (const wxChar* l_pchValue : {wxT("Begin"), wxT("Repetition"), wxT("End")})
          l_pcList->SetColLabel(l_pcList->AppendEmptyColum(), wxString(l_pchSet) + wxT(": ") + l_pchValue);
      // 2 - l_nNode gives two lines for s0 and one for s1, three grid rows together. A third node
      // would get no lines at all.
      for (unsigned l_nLine = 0; l_nLine < 2 - l_nNode; ++l_nLine) {
        l_pcList->AppendEmptyRow();
        for (unsigned l_nCol = 0; l_nCol < l_pcList->GetColCount(); ++l_nCol)
          l_pcList->SetCell(l_nLine, l_nCol, wxString::Format(wxT("%u.%u.%u"), l_nNode, l_nLine, l_nCol));
      }
      m_vNodes.push_back(l_pcNode);
    }
  }
  void TearDown() override {
    if (m_pcDialog) m_pcDialog->Destroy();
  }
  // Gives null if the node has no such attribute or if it is of another type.
  static KR_DS_ColListAttribute* List(KR_DS_Node* p_pcNode) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("PeriodicList")));
  }
  // The net class name given first decides which transitions and which of their lists the dialog
  // shows. As with the markings, a second call destroys the dialog opened before.
  FunctionDlg* Open() {
    if (m_pcDialog) m_pcDialog->Destroy();
    m_pcDialog = new FunctionDlg(KR_DS_SCHEDULED_TRANS, nullptr, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                                 m_pcGraph.get());
    return m_pcDialog;
  }

  // Declared before the graph, which is given its address: members are destroyed in reverse order,
  // so the net class outlives the graph.
  KR_DS_ColSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  // Index 0 is s0 and index 1 is s1, the same numbers that begin their cell values.
  std::vector<KR_DS_Node*> m_vNodes;
  FunctionDlg* m_pcDialog = nullptr;
};

}  // namespace

// Schedules take three columns a set: deleting removes exactly the selected sets, three columns
// each, never the predicates or the main set; renaming renames all three columns; OK writes
// each transition's lines back under the grid's labels.
TEST_F(ColouredScheduleOverview, ThreeColumnSetsRoundTrip) {
  FunctionDlg* l_pcDialog = Open();
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  // Open() passes another title, but the dialog sets its own for the class of transitions it
  // shows.
  EXPECT_EQ("Periodic Overview", l_pcDialog->GetTitle().utf8_string());
  EXPECT_EQ(wxT("PeriodicList"), l_pcDialog->GetListName());
  ASSERT_EQ(13, l_pcGrid->GetNumberCols());
  EXPECT_EQ("C: Repetition", l_pcGrid->GetColLabelValue(11).utf8_string());
  ASSERT_EQ(3, l_pcGrid->GetNumberRows());
  const Strings l_vSecondLine = GridLine(l_pcGrid, 1);
  // begin() + 4 covers the row label and the first three cells. The label is empty because this is
  // the second line of s0.
  EXPECT_EQ((Strings{"", "0.1.0", "0.1.1", "0.1.2"}), Strings(l_vSecondLine.begin(), l_vSecondLine.begin() + 4));
  EXPECT_EQ(wxT("s1"), l_pcGrid->GetRowLabelValue(2));

  // One column is enough to name a set: 4 is the Begin of A and 12 the End of C. B then moves from
  // columns 7-9 to 4-6.
  widgets_test::SelectCols(l_pcGrid, {4, 12});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_DELETE));
  EXPECT_EQ((Strings{"Predicate", "Main: Begin", "Main: Repetition", "Main: End", "B: Begin", "B: Repetition", "B: End"}),
            widgets_test::ColLabels(l_pcGrid))
      << "the set between the selected ones stays";
  widgets_test::PromptAnswers l_cAnswers;
  // The middle column of the moved set is renamed, with its value name left in the answer. "Slow"
  // must replace "B" in all three labels.
  l_cAnswers.m_dAnswers = {"Slow: Repetition"};
  widgets_test::SelectCols(l_pcGrid, {5});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_RENAME));
  EXPECT_EQ((Strings{"Rename function set / New name of the function set: B: Repetition / B: Repetition"}),
            l_cAnswers.m_vAsked);
  // The predicate column and the columns of Main are refused with the same message, one for each
  // press.
  for (const std::vector<int>& l_vCols : std::vector<std::vector<int>>{{0}, {1}, {3}}) {
    widgets_test::SelectCols(l_pcGrid, l_vCols);
    ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_RENAME));
  }
  // A predicate column and a main column together give a single message here, and nothing is
  // removed.
  widgets_test::SelectCols(l_pcGrid, {0, 2});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_DELETE));
  // Both columns belong to the same set, but renaming still insists on exactly one selected
  // column.
  widgets_test::SelectCols(l_pcGrid, {4, 5});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_RENAME));
  widgets_test::SelectCols(l_pcGrid, {});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, FunctionDlg::ID_DELETE));
  // These are all messages since SetUp(), in the order of the presses. The accepted delete and
  // rename above must therefore have reported nothing.
  EXPECT_EQ((Strings{"Invalid function set choice: Main function set cannot be renamed.",
                     "Invalid function set choice: Main function set cannot be renamed.",
                     "Invalid function set choice: Main function set cannot be renamed.",
                     "Error: Predicate or Main function set cannot be removed.",
                     "Invalid function choice: Select a single column to rename.",
                     "Invalid function choice: Select column(s) to delete."}),
            widgets_test::Messages());
  widgets_test::Type(l_pcGrid, 2, 0, wxT("x=a"));

  ASSERT_TRUE(widgets_test::Press(l_pcDialog, wxID_OK));
  const std::string l_sLabels =
      "Predicate|Main: Begin|Main: Repetition|Main: End|Slow: Begin|Slow: Repetition|Slow: End";
  for (KR_DS_Node* l_pcNode : m_vNodes) EXPECT_EQ(l_sLabels, Labels(List(l_pcNode)));
  KR_DS_ColListAttribute* l_pcFirst = List(m_vNodes[0]);
  ASSERT_EQ(2u, l_pcFirst->GetRowCount());
  EXPECT_EQ(wxT("0.1.8"), l_pcFirst->GetCell(1, 5)) << "B's values moved with their set";
  EXPECT_EQ(wxT("0.1.3"), l_pcFirst->GetCell(1, 3));
  KR_DS_ColListAttribute* l_pcSecond = List(m_vNodes[1]);
  ASSERT_EQ(1u, l_pcSecond->GetRowCount());
  EXPECT_EQ(wxT("x=a"), l_pcSecond->GetCell(0, 0));
  // The End of B moves from column 9 to column 6 for s1 too, although this node has only one line.
  EXPECT_EQ(wxT("1.0.9"), l_pcSecond->GetCell(0, 6));
}

// A coloured net without places shows an empty marking overview, which has no set to copy.
TEST_F(ColouredScheduleOverview, MarkingOverviewOfANetWithoutPlaces) {
  // The fixture's m_pcDialog takes function overviews only, so this test keeps the dialog itself
  // and destroys it at the end. The fixture creates no places, so there is no table from which
  // columns could come.
  auto* l_pcDialog = new MarkingDlg(nullptr, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph.get());
  EXPECT_EQ(0, l_pcDialog->GetGrid()->GetNumberRows());
  EXPECT_EQ(0, l_pcDialog->GetGrid()->GetNumberCols());
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_ADD));
  EXPECT_EQ((Strings{"Warning: Please select a base marking."}), widgets_test::Messages());
  l_pcDialog->Destroy();
}

// "Random Marking" in a coloured stochastic net: the grid is stored first (and stays stored),
// a column must be chosen, and the random-marking dialog then draws into that column's set,
// which the overview shows afterwards.
class ColouredRandomMarkingOverview : public ViewTest {};

TEST_F(ColouredRandomMarkingOverview, RandomMarkingDrawsIntoTheChosenSet) {
  Open("print_shop.colspn");
  // Clears the modified flag after loading, so that finding it set below proves that the random
  // button stored the grid.
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
  auto* l_pcDialog = new MarkingDlg(nullptr, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  ASSERT_LE(2, l_pcGrid->GetNumberCols());
  ASSERT_LE(1, l_pcGrid->GetNumberRows());
  // Pressed without a selected column: the grid is stored all the same, and only then is the
  // missing choice reported.
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_RANDOM));
  EXPECT_EQ((Strings{"Invalid marking choice: Select column to randomly assign initial marking."}),
            widgets_test::Messages());
  EXPECT_TRUE(m_pcDoc->IsModified()) << "the grid was stored first";

  // Filled inside the dialog action and read after the press has returned, to find the place that
  // got the tokens.
  wxString l_sPlace;
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    auto* l_pcRandom = dynamic_cast<KR_DLG_RandomMarking*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcRandom);
    EXPECT_EQ("Create a random marking", p_pcShown->GetTitle().utf8_string());
    // The colour set of two places, each of whose colours gets one token.
    wxChoice* l_pcSets = l_pcRandom->GetColorSetChoice();
    ASSERT_TRUE(l_pcSets->SetStringSelection(wxT("Printer")));
    // wxChoice sends no event when its selection is set from code, so the event a user's choice
    // would cause is sent by hand. The dialog then fills the percent grid for this colour set.
    wxCommandEvent l_cChoice(wxEVT_CHOICE, l_pcSets->GetId());
    l_cChoice.SetEventObject(l_pcSets);
    l_pcSets->ProcessWindowEvent(l_cChoice);
    wxGrid* l_pcPercents = l_pcRandom->GetPercentGrid();
    ASSERT_LE(1, l_pcPercents->GetNumberRows());
    // The test does not assume which place is listed first, so it notes the name. With 100
    // percent, that place is to receive all the tokens.
    l_sPlace = l_pcPercents->GetRowLabelValue(0);
    widgets_test::Type(l_pcPercents, 0, 0, wxT("100"));
    widgets_test::Press(p_pcShown, wxID_OK);
  });
  widgets_test::SelectCols(l_pcGrid, {1});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, MarkingDlg::ID_RANDOM));
  // The random-marking dialog itself is recorded as its title and an empty text. Nothing else may
  // have been reported.
  EXPECT_EQ((Strings{"Create a random marking: "}), widgets_test::Messages());
  // Looked up only after the draw, since a table with a different number of lines shifts the rows
  // of the places below it.
  const int l_nRow = RowOf(l_pcGrid, l_sPlace);
  ASSERT_LE(0, l_nRow) << l_sPlace;
  // One token of every colour of the place's set: one line of all its colours with 1.
  EXPECT_EQ(wxT("1,2"), l_pcGrid->GetCellValue(l_nRow, 0));
  EXPECT_EQ(wxT("1"), l_pcGrid->GetCellValue(l_nRow, 1));
  // The dialogs give only the place's name, so the node is searched by name to compare its stored
  // table with the grid.
  KR_DS_Node* l_pcNode = nullptr;
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)->GetElements())
    if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == l_sPlace) l_pcNode = l_pcPlace;
  ASSERT_NE(nullptr, l_pcNode);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ(l_pcGrid->GetCellValue(l_nRow, 0), l_pcTable->GetCell(0, 0)) << "the overview shows the drawn table";
  l_pcDialog->Destroy();
}
