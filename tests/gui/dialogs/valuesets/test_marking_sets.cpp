// The marking-set overviews on the opened hybrid example (discrete places open and shut, the
// continuous place level), whose places the tests give "MarkingList" tables: loading, the check
// of each edited cell, adding, renaming and deleting sets, what OK and Cancel write, the place
// names of the hybrid overview, places without sets, and a screenshot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "WindowsSettled.h"
#include "test_valueset_editing.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_HybridMarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StMarkingOverview.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using Strings = std::vector<std::string>;
using Sets = std::vector<std::pair<const char*, const char*>>;

// The refusal for discrete places, written as title and text the way widgets_test::Messages()
// returns it.
const char* const INTEGER_REFUSAL =
    "Error: The marking value must be a non-negative integer value. The inputed value is invalid.";
// The refusal for continuous places; it differs from the one above in the single word "real", so
// the tests can tell which check was applied.
const char* const REAL_REFUSAL = "Error: The marking value must be a non-negative real value. The inputed value is invalid.";

// Gives the place a new "MarkingList" with one row per set: the name in column 0 and the marking
// in column 1. Call it once per place, because it adds an attribute and doesn't look for an
// existing one.
void GiveSets(KR_DS_Node* p_pcPlace, const Sets& p_vSets) {
  auto* l_pcList = new KR_DS_ColListAttribute(wxT("MarkingList"), 5, 2);
  for (const auto& l_rSet : p_vSets) {
    // The index of the appended row is used for both cells, so name and marking of a set end up in
    // the same row, in the order given.
    const unsigned l_nRow = l_pcList->AppendEmptyRow();
    l_pcList->SetCell(l_nRow, 0u, wxString::FromUTF8(l_rSet.first));
    l_pcList->SetCell(l_nRow, 1u, wxString::FromUTF8(l_rSet.second));
  }
  p_pcPlace->AddAttribute(l_pcList);
}

// "name=marking" of each set of the place; "-" when it has no "MarkingList".
Strings SetsOf(KR_DS_Node* p_pcPlace) {
  // Tells a place without the attribute ("-") from one whose list is empty (no strings). The test
  // for places without sets depends on this difference.
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList")));
  if (!l_pcList) return {"-"};
  Strings l_v;
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
    l_v.push_back((l_pcList->GetCell(l_nRow, 0u) + wxT("=") + l_pcList->GetCell(l_nRow, 1u)).utf8_string());
  return l_v;
}

// Reads the single "Marking" of the place, which is stored apart from "MarkingList". OK has to
// keep it equal to the set named "Main".
std::string MarkingOf(KR_DS_Node* p_pcPlace) {
  return p_pcPlace->GetAttribute(wxT("Marking"))->GetValueString().utf8_string();
}

// The grid's rows, one string each: "label: cell|cell|...".
Strings Rows(wxGrid* p_pcGrid) {
  // An empty cell leaves its separators standing: a row with 0, nothing and 5 reads "shut: 0||5".
  // A missing value can thus be told from a missing column.
  Strings l_v;
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow) {
    std::string l_s = p_pcGrid->GetRowLabelValue(l_nRow).utf8_string() + ":";
    for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol)
      l_s += (l_nCol ? "|" : " ") + p_pcGrid->GetCellValue(l_nRow, l_nCol).utf8_string();
    l_v.push_back(l_s);
  }
  return l_v;
}

// Holds the one dialog a test is working with and finds places by class and position in the opened
// net. Tests set up the places first and open the dialog afterwards, because it reads the sets
// when it is created.
class MarkingSets : public valueset_test::OpenedTank {
 protected:
  void TearDown() override {
    // The dialog goes before the fixture closes the document whose places it shows. A test that
    // destroys its dialog itself must set the pointer to null, or it would be destroyed a second
    // time here.
    if (m_pcDialog) m_pcDialog->Destroy();
    OpenedTank::TearDown();
  }
  KR_DS_Graph* Graph() { return m_pcDoc->GetGraph(); }
  // Counts through the class's element list, so the index must be smaller than the number of
  // elements. It depends on the order in which the places were made.
  KR_DS_Node* Place(const wxString& p_sClass, size_t p_nIndex) {
    auto* l_pcList = Graph()->GetNodeclass(p_sClass)->GetElements();
    auto l_it = l_pcList->begin();
    std::advance(l_it, p_nIndex);
    return *l_it;
  }
  KR_DS_Node* Open() { return Place(wxT("Place"), 0); }
  KR_DS_Node* Shut() { return Place(wxT("Place"), 1); }
  KR_DS_Node* Level() { return Place(wxT("Place, Continuous"), 0); }
  // The new place comes after the existing ones of its class: "spare" becomes index 2 of the
  // discrete places and "reserve" index 1 of the continuous ones.
  KR_DS_Node* AddPlace(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcPlace = Graph()->GetNodeclass(p_sClass)->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
    return l_pcPlace;
  }
  // Replaces m_pcDialog without destroying the dialog it pointed to, so a test that opens several
  // has to destroy each one before the next.
  KR_DLG_StMarkingOverview* OpenDiscrete() {
    auto* l_pcDialog = new KR_DLG_StMarkingOverview(nullptr, wxT("Place"), wxT("Marking sets"));
    m_pcDialog = l_pcDialog;
    return l_pcDialog;
  }
  // Without a graph the dialog shows the places of the opened document; with one it shows that
  // graph's places.
  KR_DLG_HybridMarkingOverview* OpenHybrid(KR_DS_Graph* p_pcGraph = nullptr) {
    auto* l_pcDialog =
        new KR_DLG_HybridMarkingOverview(nullptr, wxT("Marking sets"), wxDEFAULT_DIALOG_STYLE, p_pcGraph);
    m_pcDialog = l_pcDialog;
    return l_pcDialog;
  }
  wxGrid* Grid() { return m_pcDialog->GetGrid(); }
  // Presses the set button (add, delete or rename) of the dialog.
  void PressSet(int p_nOffset) {
    // The ids of the set buttons are counted from the grid's id, so the same offset works for both
    // overviews even though their grids have different ids.
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, Grid()->GetId() + p_nOffset));
  }

  // Null means that there is nothing to destroy in TearDown(). Grid() and PressSet() need it set.
  KR_DLG_MarkingSetOverview* m_pcDialog = nullptr;
};

}  // namespace

TEST_F(MarkingSets, LoadingShowsThePlacesSetsSideBySide) {
  GiveSets(Open(), {{"Main", "1"}, {"low", "0"}});
  GiveSets(Shut(), {{"Main", "0"}, {"low", "2"}});
  OpenDiscrete();
  // Each set becomes a column and each place a row, so the second set of "shut" is found at row 1,
  // column 1.
  EXPECT_EQ((Strings{"Main", "low"}), widgets_test::ColLabels(Grid()));
  EXPECT_EQ((Strings{"open: 1|0", "shut: 0|2"}), Rows(Grid()));
  // The background changes from row to row: the first place is grey and the second white in the
  // same column.
  EXPECT_EQ(*wxLIGHT_GREY, Grid()->GetCellBackgroundColour(0, 1));
  EXPECT_EQ(*wxWHITE, Grid()->GetCellBackgroundColour(1, 1));
  // With a grid id of 0 the button ids equal the bare offsets. The screenshot test uses this when
  // it looks up the rename button by RENAME_OFFSET alone.
  EXPECT_EQ(0, Grid()->GetId());
}

// A set that only some places carry is a column of its own; the places without it show an
// empty cell there and OK gives them no such set.
TEST_F(MarkingSets, SetsOfSomePlacesOnlyAreKept) {
  GiveSets(Open(), {{"Main", "1"}, {"low", "0"}});
  // The sets of this place stand in another order and one is missing, so they have to be matched
  // by name and not by position.
  GiveSets(Shut(), {{"high", "5"}, {"Main", "0"}});
  OpenDiscrete();
  // Columns appear in the order the names are first met: Main and low from the first place, then
  // high from the second.
  EXPECT_EQ((Strings{"Main", "low", "high"}), widgets_test::ColLabels(Grid()));
  EXPECT_EQ((Strings{"open: 1|0|", "shut: 0||5"}), Rows(Grid()));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  // The empty cells produce no set. "shut" started with high before Main and now has Main first,
  // because OK writes the sets in column order.
  EXPECT_EQ((Strings{"Main=1", "low=0"}), SetsOf(Open()));
  EXPECT_EQ((Strings{"Main=0", "high=5"}), SetsOf(Shut()));
}

TEST_F(MarkingSets, EachEditIsCheckedByThePlacesKind) {
  // One table serves both kinds of place. "2.5" and "1e2" separate them: both are refused as a
  // count and accepted as an amount. Negative values, words, empty text, "nan" and "inf" are
  // refused in both.
  struct Case {
    const char* m_pchText;
    bool m_bCount;   // accepted in a discrete place
    bool m_bAmount;  // accepted in a continuous place
  } const l_aCases[] = {
      {"3", true, true},      {"0", true, true},      {"2.5", false, true},  {"-1", false, false},
      {"abc", false, false},  {"", false, false},     {"nan", false, false}, {"inf", false, false},
      {"-0.5", false, false}, {"1e2", false, true},
  };
  GiveSets(Open(), {{"Main", "1"}});
  GiveSets(Shut(), {{"Main", "0"}});
  GiveSets(Level(), {{"Main", "4.5"}});
  for (const wxString& l_sClass : {wxString(wxT("Place")), wxString(wxT("Place, Continuous"))}) {
    const bool l_bDiscrete = l_sClass == wxT("Place");
    // Created here and not through OpenDiscrete(), because the class changes with the loop.
    m_pcDialog = new KR_DLG_StMarkingOverview(nullptr, l_sClass, wxT("Marking sets"));
    for (const Case& l_rCase : l_aCases) {
      SCOPED_TRACE(l_sClass.utf8_string() + " " + l_rCase.m_pchText);
      // Kept for two uses: a refused edit has to bring this value back, and an accepted one is
      // undone with it so that the next case starts alike.
      const wxString l_sBefore = Grid()->GetCellValue(0, 0);
      valueset_test::Edit(Grid(), 0, 0, wxString::FromUTF8(l_rCase.m_pchText));
      if (l_bDiscrete ? l_rCase.m_bCount : l_rCase.m_bAmount) {
        // The text is kept as typed: "1e2" stays "1e2" in the cell and isn't rewritten as 100.
        EXPECT_EQ(Strings{}, widgets_test::Messages());
        EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchText), Grid()->GetCellValue(0, 0));
        valueset_test::Edit(Grid(), 0, 0, l_sBefore);
      } else {
        // For "2.5" in a discrete place the integer message appears and the cell shows "1" again.
        // Messages() hands out what has gathered since the last call, so exactly one message per
        // edit is expected.
        EXPECT_EQ(Strings{l_bDiscrete ? INTEGER_REFUSAL : REAL_REFUSAL}, widgets_test::Messages());
        EXPECT_EQ(l_sBefore, Grid()->GetCellValue(0, 0));
      }
    }
    m_pcDialog->Destroy();
    m_pcDialog = nullptr;
  }
  // Edits stay in the grid until OK is pressed, so after all these cases the document is still
  // unmodified.
  EXPECT_FALSE(m_pcDoc->IsModified());
}

TEST_F(MarkingSets, AddProposesTheNextNameAndCopiesTheLeftSet) {
  GiveSets(Open(), {{"Main", "1"}});
  GiveSets(Shut(), {{"Main", "3"}});
  OpenDiscrete();
  widgets_test::PromptAnswers l_cAnswers;
  // The answers are used up in order, one per prompt. The fourth press finds none left and counts
  // as a cancelled prompt.
  l_cAnswers.m_dAnswers = {"M-Set 2", "Main", "main"};
  PressSet(KR_DLG_MarkingSetOverview::ADD_OFFSET);
  // Each prompt is recorded as title, question and proposed name. The proposal is the number of
  // columns plus one: one column gives "M-Set 2".
  EXPECT_EQ((Strings{"Add marking set / Name of the new marking set: / M-Set 2"}), l_cAnswers.m_vAsked);
  EXPECT_EQ((Strings{"Main", "M-Set 2"}), widgets_test::ColLabels(Grid()));
  // The new column takes its values from the one to its left, so no cell starts empty, which would
  // be an invalid marking.
  EXPECT_EQ((Strings{"open: 1|1", "shut: 3|3"}), Rows(Grid()));
  // The same name is refused, the same name in other letters is not.
  PressSet(KR_DLG_MarkingSetOverview::ADD_OFFSET);
  EXPECT_EQ((Strings{"Invalid marking set name: The inputed name is already existing."}), widgets_test::Messages());
  PressSet(KR_DLG_MarkingSetOverview::ADD_OFFSET);
  EXPECT_EQ((Strings{"Main", "M-Set 2", "main"}), widgets_test::ColLabels(Grid()));
  // After the refused "Main" there are still two columns, so the proposal is "M-Set 3"; a refused
  // name doesn't use up a number.
  EXPECT_EQ("Add marking set / Name of the new marking set: / M-Set 3", l_cAnswers.m_vAsked.back());
  // A cancelled prompt adds nothing.
  PressSet(KR_DLG_MarkingSetOverview::ADD_OFFSET);
  EXPECT_EQ(3, Grid()->GetNumberCols());
  EXPECT_EQ(Strings{}, widgets_test::Messages());
}

TEST_F(MarkingSets, RenameRefusesColumnZeroAtSignsAndExistingNames) {
  GiveSets(Open(), {{"Main", "1"}, {"low", "0"}, {"high", "4"}});
  GiveSets(Shut(), {{"Main", "0"}, {"low", "0"}, {"high", "2"}});
  OpenDiscrete();
  // Each case gives the selected columns, the answer typed, the message expected and the labels
  // afterwards. All cases share one dialog, so the one successful rename must come last.
  struct Case {
    std::vector<int> m_vSelected;
    const char* m_pchAnswer;  // null: no prompt expected
    const char* m_pchMessage;
    Strings m_vLabels;
  } const l_aCases[] = {
      {{0}, nullptr, "Invalid marking set choice: Main marking set cannot be renamed.", {"Main", "low", "high"}},
      {{}, nullptr, "Invalid marking marking choice: Select a single column to rename.", {"Main", "low", "high"}},
      {{1, 2}, nullptr, "Invalid marking marking choice: Select a single column to rename.", {"Main", "low", "high"}},
      {{1}, "lo@w", "Invalid marking set name: Do not use the symbol @ in the marking set name.", {"Main", "low", "high"}},
      {{1}, "low", "Invalid marking set name: Do not use an already existing marking set name.", {"Main", "low", "high"}},
      {{1}, "high", "Invalid marking set name: Do not use an already existing marking set name.", {"Main", "low", "high"}},
      {{1}, "High", nullptr, {"Main", "High", "high"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchAnswer ? l_rCase.m_pchAnswer : "no prompt");
    widgets_test::PromptAnswers l_cAnswers;
    if (l_rCase.m_pchAnswer) l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    // The selection is replaced for each case. Column 0, no column and two columns are refused
    // before a name is asked for, which the number of prompts below proves.
    widgets_test::SelectCols(Grid(), l_rCase.m_vSelected);
    PressSet(KR_DLG_MarkingSetOverview::RENAME_OFFSET);
    EXPECT_EQ(l_rCase.m_pchAnswer ? 1u : 0u, l_cAnswers.m_vAsked.size());
    // Keeping the old name "low" counts as an existing name and is refused, while "High" beside
    // "high" is accepted: names are compared with regard to case.
    EXPECT_EQ(l_rCase.m_pchMessage ? Strings{l_rCase.m_pchMessage} : Strings{}, widgets_test::Messages());
    EXPECT_EQ(l_rCase.m_vLabels, widgets_test::ColLabels(Grid()));
  }
}

TEST_F(MarkingSets, DeleteRemovesExactlyTheSelectedSetsButNeverTheFirst) {
  // The selections are chosen for the shift of the columns. Once column 1 is gone, the old column
  // 3 is number 2, so deleting by the original numbers in rising order would remove s4 in place of
  // s3.
  struct Case {
    const char* m_pchWhat;
    std::vector<int> m_vSelected;
    Strings m_vMessages;
    Strings m_vLabels;
  } const l_aCases[] = {
      {"1 and 3", {1, 3}, {}, {"Main", "s2", "s4"}},
      {"0 and 3", {0, 3}, {"Error: Main marking set cannot be removed."}, {"Main", "s1", "s2", "s4"}},
      {"3 then 1", {3, 1}, {}, {"Main", "s2", "s4"}},
      {"only 0", {0}, {"Error: Main marking set cannot be removed."}, {"Main", "s1", "s2", "s3", "s4"}},
      {"the last", {4}, {}, {"Main", "s1", "s2", "s3"}},
      {"none", {}, {"Invalid marking marking choice: Select column(s) to delete."}, {"Main", "s1", "s2", "s3", "s4"}},
  };
  // The values encode their set: s3 holds 3 in the first place and 13 in the second. After a
  // deletion each column can be checked against its label.
  GiveSets(Open(), {{"Main", "0"}, {"s1", "1"}, {"s2", "2"}, {"s3", "3"}, {"s4", "4"}});
  GiveSets(Shut(), {{"Main", "10"}, {"s1", "11"}, {"s2", "12"}, {"s3", "13"}, {"s4", "14"}});
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    // A new dialog per case starts from the full five sets again, because no earlier case pressed
    // OK.
    OpenDiscrete();
    widgets_test::SelectCols(Grid(), l_rCase.m_vSelected);
    PressSet(KR_DLG_MarkingSetOverview::DELETE_OFFSET);
    // When column 0 is part of the selection, nothing is deleted: with 0 and 3 selected, s3 stays
    // as well.
    EXPECT_EQ(l_rCase.m_vMessages, widgets_test::Messages());
    EXPECT_EQ(l_rCase.m_vLabels, widgets_test::ColLabels(Grid()));
    // The values went with their sets.
    for (int l_nCol = 0; l_nCol < Grid()->GetNumberCols(); ++l_nCol) {
      const wxString l_sLabel = Grid()->GetColLabelValue(l_nCol);
      // The expected value is taken from the label: "s4" gives 4 in the first row and 14 in the
      // second, and "Main" gives 0 and 10. A label that moved without its values would fail here.
      const wxString l_sIndex = l_sLabel == wxT("Main") ? wxString(wxT("0")) : l_sLabel.Mid(1);
      EXPECT_EQ(l_sIndex, Grid()->GetCellValue(0, l_nCol));
      EXPECT_EQ(wxT("1") + l_sIndex, Grid()->GetCellValue(1, l_nCol));
    }
    m_pcDialog->Destroy();
    m_pcDialog = nullptr;
  }
}

// The set named "Main" goes into "Marking" wherever its column stands.
TEST_F(MarkingSets, OkWritesTheSetsMirrorsMainAndMarksTheDocumentModified) {
  GiveSets(Open(), {{"start", "7"}, {"Main", "1"}, {"gone", "9"}});
  GiveSets(Shut(), {{"start", "8"}, {"Main", "0"}, {"gone", "9"}});
  OpenDiscrete();
  // Column 1 is Main in this net, so the 5 has to reach "Marking" as well. The edit in column 0
  // changes just the set "start" of the second place.
  valueset_test::Edit(Grid(), 0, 1, wxT("5"));
  valueset_test::Edit(Grid(), 1, 0, wxT("6"));
  widgets_test::SelectCols(Grid(), {2});
  // Deletes "gone" in the grid; the places lose the set when OK is pressed.
  PressSet(KR_DLG_MarkingSetOverview::DELETE_OFFSET);
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_EQ((Strings{"start=7", "Main=5"}), SetsOf(Open()));
  EXPECT_EQ((Strings{"start=6", "Main=0"}), SetsOf(Shut()));
  // The 5 is Main's value; had the first column been mirrored, "Marking" would read 7.
  EXPECT_EQ("5", MarkingOf(Open()));
  EXPECT_EQ("0", MarkingOf(Shut()));
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_EQ(Strings{}, widgets_test::Messages());
}

TEST_F(MarkingSets, CancelWritesNothing) {
  GiveSets(Open(), {{"Main", "1"}, {"low", "0"}});
  GiveSets(Shut(), {{"Main", "0"}, {"low", "2"}});
  // GiveSets() doesn't touch "Marking", so the value the example net came with is remembered for
  // the comparison.
  const std::string l_sMarking = MarkingOf(Open());
  OpenDiscrete();
  // An edit and a deletion are both pending when Cancel is pressed, and neither may reach the
  // places or mark the document as modified.
  valueset_test::Edit(Grid(), 0, 0, wxT("5"));
  widgets_test::SelectCols(Grid(), {1});
  PressSet(KR_DLG_MarkingSetOverview::DELETE_OFFSET);
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  EXPECT_EQ((Strings{"Main=1", "low=0"}), SetsOf(Open()));
  EXPECT_EQ((Strings{"Main=0", "low=2"}), SetsOf(Shut()));
  EXPECT_EQ(l_sMarking, MarkingOf(Open()));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// The places of the program's own nets keep one marking and no "MarkingList".
TEST_F(MarkingSets, PlacesWithoutSetsShowTheirMarkingAsMainAndGetNoSets) {
  // A value set here by the test, so the cell below is known to come from "Marking" and not from a
  // default of the dialog.
  Open()->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), true);
  OpenDiscrete();
  EXPECT_EQ(Strings{"Main"}, widgets_test::ColLabels(Grid()));
  EXPECT_EQ("open: 2", Rows(Grid()).at(0));
  widgets_test::PromptAnswers l_cAnswers;
  // An answer is ready, yet the list of prompts must stay empty: the refusal comes before the
  // question.
  l_cAnswers.m_dAnswers = {"more"};
  PressSet(KR_DLG_MarkingSetOverview::ADD_OFFSET);
  EXPECT_EQ(Strings{}, l_cAnswers.m_vAsked);
  EXPECT_EQ((Strings{"Invalid marking set choice: The places of this net keep a single marking, so no further "
                     "marking set can be added."}),
            widgets_test::Messages());
  EXPECT_EQ(1, Grid()->GetNumberCols());
  valueset_test::Edit(Grid(), 0, 0, wxT("4"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  // The one column is written back to "Marking", and "-" shows that OK didn't create a
  // "MarkingList" on the way.
  EXPECT_EQ("4", MarkingOf(Open()));
  EXPECT_EQ(Strings{"-"}, SetsOf(Open()));
  EXPECT_EQ(Strings{"-"}, SetsOf(Shut()));
}

TEST_F(MarkingSets, ScreenshotShowsTheSetsOfThePlaces) {
  GiveSets(Open(), {{"Main", "1"}, {"low", "0"}, {"high", "4"}});
  GiveSets(Shut(), {{"Main", "0"}, {"low", "2"}, {"high", "2"}});
  OpenDiscrete();
  // The program's log window shows the lines of the start once they are flushed, and may stand
  // over the dialog: it steps aside for the picture.
  wxLog::FlushActive();
  korvel_test::WaitUntilSettled();
  // Remembers which windows were hidden here, so that the end of the test shows these again and
  // leaves others as they were.
  std::vector<wxWindow*> l_vHidden;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (l_pcWindow != m_pcDialog && l_pcWindow->IsShown() && l_pcWindow->GetLabel() == wxT("Log window")) {
      l_pcWindow->Hide();
      l_vHidden.push_back(l_pcWindow);
    }
  // Shown without a modal loop, so the test can take the picture and go on.
  m_pcDialog->Show();
  const std::string l_sPng = (std::filesystem::current_path() / "marking-sets-overview.png").string();
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(m_pcDialog, l_sPng, [this]() {
    const wxRect l_cGrid = gui_test::RectIn(m_pcDialog, Grid());
    // The cell's rectangle is counted from the grid's cell area. The widths of the row and column
    // labels are added below to get to the dialog's coordinates.
    const wxRect l_cCell = Grid()->CellToRect(0, 2);
    const int l_nLeft = l_cGrid.x + Grid()->GetRowLabelSize();
    const int l_nTop = l_cGrid.y + Grid()->GetColLabelSize();
    // The probes assume columns 80 pixels wide: three sets give 240, less a margin of 4 on each
    // side. The empty probe starts 70 pixels below the column labels, under the rows of the two
    // places.
    return std::vector<gui_test::ScreenProbe>{
        {"set labels", wxRect(l_nLeft + 4, l_cGrid.y + 2, 3 * 80 - 8, Grid()->GetColLabelSize() - 4), true},
        {"place names", wxRect(l_cGrid.x + 4, l_nTop + 2, Grid()->GetRowLabelSize() - 8, 36), true},
        {"cell of high in open", wxRect(l_nLeft + l_cCell.x + 2, l_nTop + l_cCell.y + 2, l_cCell.width - 4, l_cCell.height - 4), true},
        {"empty grid below", wxRect(l_nLeft + 4, l_nTop + 3 * 20 + 10, 3 * 80, 100), false},
        {"OK button", gui_test::RectIn(m_pcDialog, m_pcDialog->FindWindow(wxID_OK)), true},
        {"rename button", gui_test::RectIn(m_pcDialog, m_pcDialog->FindWindow(KR_DLG_MarkingSetOverview::RENAME_OFFSET)),
         true}};
  });
  EXPECT_EQ(Strings{}, l_vWrong);
  m_pcDialog->Hide();
  for (wxWindow* l_pcWindow : l_vHidden) l_pcWindow->Show();
}

TEST_F(MarkingSets, HybridOkWritesEachRowToItsPlace) {
  // Makes the two groups unequal, three discrete and two continuous places, so that a row number
  // is not the place's index in its class. Row 3 is index 0 of the continuous class.
  AddPlace(wxT("Place"), wxT("spare"));
  AddPlace(wxT("Place, Continuous"), wxT("reserve"));
  const char* const l_aNames[] = {"open", "shut", "spare", "level", "reserve"};
  const wxString l_aClasses[] = {wxT("Place"), wxT("Place"), wxT("Place"), wxT("Place, Continuous"),
                                 wxT("Place, Continuous")};
  // Together with the two arrays above this maps a grid row to its place: row 4 is "reserve",
  // index 1 of the continuous places.
  const size_t l_aIndices[] = {0, 1, 2, 0, 1};
  for (size_t l_n = 0; l_n < 5; ++l_n) GiveSets(Place(l_aClasses[l_n], l_aIndices[l_n]), {{"Main", "0"}, {"b", "0"}});
  OpenHybrid();
  EXPECT_EQ(KR_DLG_HybridMarkingOverview::ID_GRID, Grid()->GetId());
  ASSERT_EQ(5, Grid()->GetNumberRows());
  // A decimal point is refused in a discrete row and taken in a continuous one.
  valueset_test::Edit(Grid(), 2, 1, wxT("1.5"));
  // Row 2 is the last discrete row, directly before the first continuous one, so a boundary that
  // is off by one shows up here.
  EXPECT_EQ(Strings{INTEGER_REFUSAL}, widgets_test::Messages());
  for (int l_nRow = 0; l_nRow < 5; ++l_nRow) {
    EXPECT_EQ(l_aNames[l_nRow], Grid()->GetRowLabelValue(l_nRow).utf8_string());
    // Gives each row a value of its own, 1 to 5, so a value written to the wrong place can't go
    // unnoticed.
    valueset_test::Edit(Grid(), l_nRow, 0, wxString::Format(wxT("%d"), l_nRow + 1));
    valueset_test::Edit(Grid(), l_nRow, 1, l_nRow < 3 ? wxString::Format(wxT("%d"), 10 * l_nRow) : wxT("2.5"));
  }
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  // Looks the places up in the net again and compares them with what was typed. For row 2 this is
  // "spare" with Main=3 and b=20, for row 4 "reserve" with Main=5 and b=2.5.
  for (size_t l_n = 0; l_n < 5; ++l_n) {
    SCOPED_TRACE(l_aNames[l_n]);
    KR_DS_Node* l_pcPlace = Place(l_aClasses[l_n], l_aIndices[l_n]);
    EXPECT_EQ(l_aNames[l_n], l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    const std::string l_sSecond = l_n < 3 ? std::to_string(10 * l_n) : "2.5";
    EXPECT_EQ((Strings{"Main=" + std::to_string(l_n + 1), "b=" + l_sSecond}), SetsOf(l_pcPlace));
    // Main is mirrored into "Marking" for both kinds of place.
    EXPECT_EQ(std::to_string(l_n + 1), MarkingOf(l_pcPlace));
  }
  EXPECT_TRUE(m_pcDoc->IsModified());
}

TEST_F(MarkingSets, HybridCheckBoxesShowAndHideThePlaceNamesOnly) {
  // Passes through all four combinations and returns to the first, so showing the names again is
  // tested as well as hiding them.
  struct Case {
    bool m_bDiscrete;
    bool m_bContinuous;
    Strings m_vLabels;
  } const l_aCases[] = {
      {true, true, {"open", "shut", "level"}},
      {false, true, {"", "", "level"}},
      {true, false, {"open", "shut", ""}},
      {false, false, {"", "", ""}},
      {true, true, {"open", "shut", "level"}},
  };
  GiveSets(Open(), {{"Main", "1"}});
  GiveSets(Shut(), {{"Main", "0"}});
  GiveSets(Level(), {{"Main", "4.5"}});
  KR_DLG_HybridMarkingOverview* l_pcDialog = OpenHybrid();
  EXPECT_TRUE(l_pcDialog->GetDiscreteBox()->GetValue());
  EXPECT_TRUE(l_pcDialog->GetContinuousBox()->GetValue());
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::to_string(l_rCase.m_bDiscrete) + std::to_string(l_rCase.m_bContinuous));
    for (wxCheckBox* l_pcBox : {l_pcDialog->GetDiscreteBox(), l_pcDialog->GetContinuousBox()}) {
      const bool l_bWanted = l_pcBox == l_pcDialog->GetDiscreteBox() ? l_rCase.m_bDiscrete : l_rCase.m_bContinuous;
      // A click always changes the box, so a box that already has the wanted state gets no event.
      if (l_pcBox->GetValue() == l_bWanted) continue;
      // As a click does: the box changes, then tells the dialog.
      l_pcBox->SetValue(l_bWanted);
      // SetValue() sends no event of its own; without this one the dialog wouldn't learn of the
      // change.
      wxCommandEvent l_cEvent(wxEVT_CHECKBOX, l_pcBox->GetId());
      l_cEvent.SetEventObject(l_pcBox);
      l_cEvent.SetInt(l_bWanted ? 1 : 0);
      l_pcBox->ProcessWindowEvent(l_cEvent);
    }
    Strings l_vLabels;
    for (int l_nRow = 0; l_nRow < 3; ++l_nRow) l_vLabels.push_back(Grid()->GetRowLabelValue(l_nRow).utf8_string());
    EXPECT_EQ(l_rCase.m_vLabels, l_vLabels);
    // The rows stay, with their values.
    EXPECT_EQ((Strings{"1", "0", "4.5"}),
              (Strings{Grid()->GetCellValue(0, 0).utf8_string(), Grid()->GetCellValue(1, 0).utf8_string(),
                       Grid()->GetCellValue(2, 0).utf8_string()}));
    // Hiding a name must not collapse its row: the height stays above zero and the value can still
    // be edited.
    for (int l_nRow = 0; l_nRow < 3; ++l_nRow) EXPECT_GT(Grid()->GetRowSize(l_nRow), 0);
  }
  // With the names hidden, OK still saves the rows.
  l_pcDialog->GetDiscreteBox()->SetValue(false);
  // The event's integer stays at its default of 0, which fits the box that was just unticked.
  wxCommandEvent l_cEvent(wxEVT_CHECKBOX, KR_DLG_HybridMarkingOverview::ID_DISCRETE);
  l_pcDialog->GetDiscreteBox()->ProcessWindowEvent(l_cEvent);
  // Row 1 has an empty label now, but its value must still be written to "shut", so OK can't be
  // finding places by their visible label.
  valueset_test::Edit(Grid(), 1, 0, wxT("3"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(Strings{"Main=3"}, SetsOf(Shut()));
}

// A net of continuous places only takes its sets from them.
TEST_F(MarkingSets, HybridWithOnlyContinuousPlacesTakesTheirSets) {
  gui_test::NamedGraph l_cGraph(wxT("Continuous Test Net"));
  KR_DS_Nodeclass* l_pcClass = l_cGraph.AddNodes(wxT("Place, Continuous"));
  // The class needs a "Name" attribute, because the names set below become the row labels of the
  // grid.
  l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxString()));
  for (const char* l_pchName : {"x", "y"}) {
    KR_DS_Node* l_pcPlace = l_pcClass->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(l_pchName), true);
    GiveSets(l_pcPlace, {{"Main", "0.5"}, {"fast", "2"}});
  }
  // The graph is passed in, since this net isn't the opened document. With no discrete place
  // present, the columns have to come from the continuous ones.
  OpenHybrid(l_cGraph.Get());
  EXPECT_EQ((Strings{"Main", "fast"}), widgets_test::ColLabels(Grid()));
  EXPECT_EQ((Strings{"x: 0.5|2", "y: 0.5|2"}), Rows(Grid()));
  m_pcDialog->Destroy();
  // Cleared because the next dialog takes over the pointer and TearDown() destroys whatever it
  // holds.
  m_pcDialog = nullptr;
  // With no places at all the grid is empty.
  gui_test::NamedGraph l_cEmpty(wxT("Empty Test Net"));
  OpenHybrid(l_cEmpty.Get());
  // Neither rows nor columns: without places there isn't even a "Main" column.
  EXPECT_EQ(0, Grid()->GetNumberRows());
  EXPECT_EQ(0, Grid()->GetNumberCols());
}
