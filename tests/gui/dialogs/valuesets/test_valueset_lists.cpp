// The "Lists overview" on a small stochastic net: schedule lists, whose sets hold three values
// each, and delay lists, one value per set. The grid shows a column per value of each set,
// the buttons add, rename and delete whole sets, and only OK writes every node's list.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <memory>
#include <string>
#include <vector>

#include "test_widgets_table_support.h"
#include "GuiFixtures.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

namespace {

using Strings = std::vector<std::string>;
using Dlg = KR_DLG_ColListOverview;

// The cast is unchecked, so the named attribute has to exist on the node as a column list. A wrong
// list name does not fail here but in the caller that uses the pointer.
KR_DS_ColListAttribute* ListOf(KR_DS_Node* p_pcNode, const wxString& p_sList) {
  return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sList));
}

// A node's list, one "name|value|value..." per row, then its column labels.
// The cells of a grid row, in column order.
Strings Cells(wxGrid* p_pcGrid, int p_nRow) {
  Strings l_v;
  for (int l_n = 0; l_n < p_pcGrid->GetNumberCols(); ++l_n)
    l_v.push_back(p_pcGrid->GetCellValue(p_nRow, l_n).utf8_string());
  return l_v;
}

// Reads the net itself, not the grid, so a test can tell what OK has written. The column labels
// come as the last entry, which makes the result one longer than the list: two sets give three
// strings, and a list without rows still gives one.
Strings Rows(KR_DS_Node* p_pcNode, const wxString& p_sList) {
  Strings l_v;
  KR_DS_ColListAttribute* l_pcList = ListOf(p_pcNode, p_sList);
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
    wxString l_s;
    for (unsigned l_nCol = 0; l_nCol < l_pcList->GetColCount(); ++l_nCol)
      l_s << (l_nCol ? wxT("|") : wxT("")) << l_pcList->GetCell(l_nRow, l_nCol);
    l_v.push_back(l_s.utf8_string());
  }
  wxString l_sLabels;
  for (unsigned l_nCol = 0; l_nCol < l_pcList->GetColCount(); ++l_nCol)
    l_sLabels << (l_nCol ? wxT("|") : wxT("")) << l_pcList->GetColLabel(l_nCol);
  l_v.push_back(l_sLabels.utf8_string());
  return l_v;
}

// Three scheduled transitions s0..s2 and two deterministic ones d0, d1, each with the sets Main
// and Fast; the values tell node, set and value apart.
class ListsOverview : public ::testing::Test {
 protected:
  // Messages() hands over the collected message texts and forgets them. Calling it first, with the
  // result dropped, keeps texts left by an earlier test out of this test's expectations.
  void SetUp() override {
    widgets_test::Messages();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    for (int l_n = 0; l_n < 3; ++l_n)
      m_vScheduled.push_back(Node(wxT("Scheduled Transition"), wxT("PeriodicList"), wxString::Format(wxT("s%d"), l_n)));
    for (int l_n = 0; l_n < 2; ++l_n)
      m_vDelayed.push_back(Node(wxT("Deterministic Transition"), wxT("DelayList"), wxString::Format(wxT("d%d"), l_n)));
  }
  // Runs before the members are destroyed, so the dialog is told to go while the graph it was
  // given still exists. The pointer stays null in tests that work without a dialog.
  void TearDown() override {
    if (m_pcDialog) m_pcDialog->Destroy();
  }

  // Builds one node whose cells spell out where they came from: "s1.0.2" is node s1, list row 0
  // (the set Main), list column 2. A value that lands in the wrong node, set or column is
  // therefore visible in any comparison.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sList, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    // A new node's list may already hold rows, so rows are appended only until there are two; the
    // loop below then overwrites both.
    KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, p_sList);
    while (l_pcList->GetRowCount() < 2) l_pcList->AppendEmptyRow();
    for (unsigned l_nRow = 0; l_nRow < 2; ++l_nRow) {
      // List column 0 holds the set's name and the values start at column 1. The grid leaves the
      // name out of its cells and shows it in the column labels instead.
      l_pcList->SetCell(l_nRow, 0, l_nRow == 0 ? wxT("Main") : wxT("Fast"));
      for (unsigned l_nCol = 1; l_nCol < l_pcList->GetColCount(); ++l_nCol)
        l_pcList->SetCell(l_nRow, l_nCol, wxString::Format(wxT("%s.%u.%u"), p_sName, l_nRow, l_nCol));
    }
    return l_pcNode;
  }
  // Overwrites m_pcDialog without ending the dialog it pointed to, and TearDown ends only the last
  // one. A test that opens several has to call Destroy() on the previous one first.
  Dlg* Open(const wxString& p_sList) {
    m_pcDialog = new Dlg(p_sList, nullptr, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph.get());
    return m_pcDialog;
  }
  Strings Labels() const { return widgets_test::ColLabels(Grid()); }
  Strings GridRow(int p_nRow) const { return Cells(Grid(), p_nRow); }
  wxGrid* Grid() const { return m_pcDialog->GetGrid(); }
  void SelectCols(const std::vector<int>& p_vCols) { widgets_test::SelectCols(Grid(), p_vCols); }

  // Declared before the graph, which is built on its address: members are destroyed in reverse
  // order, so the net class outlives the graph.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vScheduled;
  std::vector<KR_DS_Node*> m_vDelayed;
  Dlg* m_pcDialog = nullptr;
};

const Strings g_vScheduleLabels = {"Main:Begin", "Main:Repetition", "Main:End",
                                   "Fast:Begin", "Fast:Repetition", "Fast:End"};

}  // namespace

// Takes one schedule list through add, type, rename and OK, checking the grid after the steps and
// the net before and after OK. With three values per set, grid column c belongs to set c / 3 and
// shows value c % 3.
TEST_F(ListsOverview, ScheduleSetsTakeAColumnPerValueAndOkWritesThemBack) {
  Open(wxT("PeriodicList"));
  EXPECT_EQ(g_vScheduleLabels, Labels());
  ASSERT_EQ(3, Grid()->GetNumberRows()) << "only nodes carrying the list are listed";
  EXPECT_EQ(wxT("s2"), Grid()->GetRowLabelValue(2));
  // Grid row 1 is node s1: first the three values of Main (list row 0), then the three of Fast
  // (list row 1). Grid column 5 is thus list row 1, column 3, or "s1.1.3".
  EXPECT_EQ((Strings{"s1.0.1", "s1.0.2", "s1.0.3", "s1.1.1", "s1.1.2", "s1.1.3"}), GridRow(1));
  // Both cells lie in a column of the set Fast; the shading changes from one row to the next.
  EXPECT_EQ(*wxWHITE, Grid()->GetCellBackgroundColour(0, 4));
  EXPECT_EQ(*wxLIGHT_GREY, Grid()->GetCellBackgroundColour(1, 4));

  widgets_test::PromptAnswers l_cAnswers;
  // The answers are used up in order, one per prompt: "List 3" goes to Add and "Slow" to the later
  // Rename.
  l_cAnswers.m_dAnswers = {"List 3", "Slow"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  // Each recorded prompt reads title, question and proposed text. The proposal counts on from the
  // sets present, so two sets give "List 3".
  EXPECT_EQ((Strings{"Add list / Name of the new list: / List 3"}), l_cAnswers.m_vAsked);
  // The new set starts as a copy of the last one, value by value.
  EXPECT_EQ((Strings{"s1.0.1", "s1.0.2", "s1.0.3", "s1.1.1", "s1.1.2", "s1.1.3", "s1.1.1", "s1.1.2", "s1.1.3"}),
            GridRow(1));
  // Column 7 is 2 * 3 + 1, the Repetition value of the third set, on node s2. After OK it is the
  // "42" in that node's "List 3" row.
  widgets_test::Type(Grid(), 2, 7, wxT("42"));
  // Column 4 is the middle column of Fast. Renaming through it has to change the labels of all
  // three columns of the set.
  SelectCols({4});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_RENAME));
  EXPECT_EQ((Strings{"Main:Begin", "Main:Repetition", "Main:End", "Slow:Begin", "Slow:Repetition", "Slow:End",
                     "List 3:Begin", "List 3:Repetition", "List 3:End"}),
            Labels());
  EXPECT_TRUE(widgets_test::Messages().empty());
  // Nothing reached the net yet.
  const Strings l_vBefore = {"Main|s2.0.1|s2.0.2|s2.0.3", "Fast|s2.1.1|s2.1.2|s2.1.3",
                             "Periodic List|Begin|Repetition|End"};
  EXPECT_EQ(l_vBefore, Rows(m_vScheduled[2], wxT("PeriodicList")));

  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_EQ((Strings{"Main|s2.0.1|s2.0.2|s2.0.3", "Slow|s2.1.1|s2.1.2|s2.1.3", "List 3|s2.1.1|42|s2.1.3",
                     "Periodic List|Begin|Repetition|End"}),
            Rows(m_vScheduled[2], wxT("PeriodicList")));
  // Compares every node with the grid, which can still be read after OK because the dialog is
  // destroyed only in TearDown. Set 2, value 1 is read from grid column 7 and must be the second
  // value in list row 2.
  for (size_t l_n = 0; l_n < m_vScheduled.size(); ++l_n) {
    SCOPED_TRACE(l_n);
    Strings l_vRows = Rows(m_vScheduled[l_n], wxT("PeriodicList"));
    // Three sets and the line of column labels.
    ASSERT_EQ(4u, l_vRows.size());
    for (int l_nSet = 0; l_nSet < 3; ++l_nSet) {
      // The set's name is the part of the label before the first colon. This cut works because a
      // name containing a colon is refused.
      wxString l_s = Grid()->GetColLabelValue(l_nSet * 3).BeforeFirst(wxT(':'));
      for (int l_nValue = 0; l_nValue < 3; ++l_nValue)
        l_s << wxT("|") << Grid()->GetCellValue(l_n, l_nSet * 3 + l_nValue);
      EXPECT_EQ(l_s.utf8_string(), l_vRows[l_nSet]);
    }
  }
  // The other lists were not touched.
  EXPECT_EQ((Strings{"Main|d0.0.1", "Fast|d0.1.1", "Delay set|Delay"}), Rows(m_vDelayed[0], wxT("DelayList")));
}

TEST_F(ListsOverview, CancelLeavesEveryListAsItWas) {
  Open(wxT("DelayList"));
  EXPECT_EQ((Strings{"Main:Delay", "Fast:Delay"}), Labels());
  widgets_test::PromptAnswers l_cAnswers;
  // Only Add and Rename prompt for a name; Delete asks nothing, so two answers are enough.
  l_cAnswers.m_dAnswers = {"Extra", "Renamed"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  widgets_test::Type(Grid(), 0, 0, wxT("7"));
  // A delay list has one value per set, so the column number is the set number: 1 is Fast, and 2
  // is the set just added.
  SelectCols({1});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_RENAME));
  SelectCols({2});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  EXPECT_EQ((Strings{"Main:Delay", "Renamed:Delay"}), Labels());
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  // The expected rows are rebuilt from each node's own name in the pattern that Node() wrote, so
  // an added set, a typed value or a new name that slipped through would show on either node.
  for (KR_DS_Node* l_pcNode : m_vDelayed) {
    wxString l_sName = l_pcNode->GetAttribute(wxT("Name"))->GetValueString();
    EXPECT_EQ((Strings{("Main|" + l_sName + ".0.1").utf8_string(), ("Fast|" + l_sName + ".1.1").utf8_string(),
                       "Delay set|Delay"}),
              Rows(l_pcNode, wxT("DelayList")));
  }
}

// Deleting takes exactly the sets of the selected columns, whichever of a set's columns is
// selected; the main set stays without a word.
TEST_F(ListsOverview, DeletingTakesExactlyTheSetsOfTheSelectedColumns) {
  // The columns refer to four sets of three: Main 0-2, Fast 3-5, C 6-8, D 9-11. Selecting 4 and 11
  // hits sets 4 / 3 = 1 and 11 / 3 = 3, so Fast and D go. Selecting 1 and 10 hits Main and D: Main
  // stays, D goes, and no message appears.
  struct Case {
    std::vector<int> m_vSelected;
    Strings m_vSets;
    const char* m_pchMessage;
  } const l_aCases[] = {
      {{4, 11}, {"Main", "C"}, nullptr},  // the second and fourth set, not the third between
      {{6, 7, 8}, {"Main", "Fast", "D"}, nullptr},
      {{0, 2}, {"Main", "Fast", "C", "D"}, nullptr},
      {{1, 10}, {"Main", "Fast", "C"}, nullptr},
      {{}, {"Main", "Fast", "C", "D"}, "Invalid list choice: Select column(s) to delete."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(::testing::PrintToString(l_rCase.m_vSelected));
    // Each case starts with a new dialog. OK is never pressed here, so the net still holds just
    // Main and Fast, and C and D have to be added again.
    if (m_pcDialog) m_pcDialog->Destroy();
    Open(wxT("PeriodicList"));
    widgets_test::PromptAnswers l_cAnswers;
    l_cAnswers.m_dAnswers = {"C", "D"};
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
    // Every cell of row 1 names its column, so that moved values show.
    for (int l_nCol = 0; l_nCol < 12; ++l_nCol) Grid()->SetCellValue(1, l_nCol, Grid()->GetColLabelValue(l_nCol));
    SelectCols(l_rCase.m_vSelected);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
    EXPECT_EQ(l_rCase.m_pchMessage ? Strings{l_rCase.m_pchMessage} : Strings{}, widgets_test::Messages());
    // Row 1 was filled with the column labels before the deletion, so labels and cells must still
    // agree afterwards. Had the labels moved by a different distance than the values, the two
    // would differ.
    EXPECT_EQ(Labels(), GridRow(1));
    Strings l_vSets;
    for (int l_nCol = 0; l_nCol < Grid()->GetNumberCols(); l_nCol += 3)
      l_vSets.push_back(Grid()->GetColLabelValue(l_nCol).BeforeFirst(wxT(':')).utf8_string());
    EXPECT_EQ(l_rCase.m_vSets, l_vSets);
    // The number of columns must stay a multiple of three; a set is never left with only some of
    // its values.
    EXPECT_EQ(3 * static_cast<int>(l_vSets.size()), Grid()->GetNumberCols());
  }
}

// All refusals run on one dialog, so each case relies on the earlier ones having left exactly Main
// and Fast. The last step then adds a name that is accepted, which shows that the dialog still
// works after the refusals.
TEST_F(ListsOverview, RefusedNamesLeaveTheGridAlone) {
  Open(wxT("DelayList"));
  struct Case {
    int m_nButton;
    std::vector<int> m_vSelected;
    const char* m_pchAnswer;  // text typed into the prompt, or null
    const char* m_pchMessage;
  } const l_aCases[] = {
      {Dlg::ID_ADD, {}, "Fast", "Invalid parameter set name: The inputed name is already existing."},
      {Dlg::ID_ADD, {}, "Main", "Invalid parameter set name: The inputed name is already existing."},
      {Dlg::ID_ADD, {}, "a:b", "Invalid parameter set name: The name of a set must not contain \":\"."},
      {Dlg::ID_ADD, {}, "", "Invalid parameter set name: The name of a set must not be empty."},
      {Dlg::ID_RENAME, {}, nullptr, "Invalid list choice: Select a single column to rename."},
      {Dlg::ID_RENAME, {0, 1}, nullptr, "Invalid list choice: Select a single column to rename."},
      {Dlg::ID_RENAME, {0}, nullptr, "Invalid list choice: Main list cannot be renamed."},
      {Dlg::ID_RENAME, {1}, "a@b", "Invalid list name: Do not use the symbol @ in the list name."},
      {Dlg::ID_RENAME, {1}, "Main", "Invalid list name: Do not use an already existing list name."},
      {Dlg::ID_RENAME, {1}, "x:y", "Invalid list name: The name of a set must not contain \":\"."},
      {Dlg::ID_RENAME, {1}, "", "Invalid list name: The name of a set must not be empty."},
      {Dlg::ID_RENAME, {1}, nullptr, nullptr},  // the prompt cancelled
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage ? l_rCase.m_pchMessage : "cancelled");
    widgets_test::PromptAnswers l_cAnswers;
    // With no answer queued the prompt counts as cancelled. The cases refused because of their
    // selection also carry null, as they never get as far as the prompt.
    if (l_rCase.m_pchAnswer) l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    // The selection replaces the one of the case before: {0} follows {0, 1} and has to count as a
    // single column, or the wrong message would appear.
    SelectCols(l_rCase.m_vSelected);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, l_rCase.m_nButton));
    EXPECT_EQ(l_rCase.m_pchMessage ? Strings{l_rCase.m_pchMessage} : Strings{}, widgets_test::Messages());
    EXPECT_EQ((Strings{"Main:Delay", "Fast:Delay"}), Labels());
  }
  // Names are case-sensitive.
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"main"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  EXPECT_EQ((Strings{"Main:Delay", "Fast:Delay", "main:Delay"}), Labels());
}

// None of the fixture's nodes carries a "Sound" list, so there is no set to copy. Add then returns
// without even asking for a name, the queued answer stays unused, and OK still closes the dialog
// normally.
TEST_F(ListsOverview, AListNoNodeCarriesGivesAnEmptyGridThatAddLeavesEmpty) {
  Open(wxT("Sound"));
  EXPECT_EQ(0, Grid()->GetNumberRows());
  EXPECT_EQ(0, Grid()->GetNumberCols());
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"List 1"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  EXPECT_TRUE(l_cAnswers.m_vAsked.empty());
  EXPECT_EQ(0, Grid()->GetNumberCols());
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
}

// The table model with several values per set, without a window.
TEST_F(ListsOverview, ModelKeepsASetsValuesTogether) {
  // Works on the model directly. CheckName, RenameSet and DeleteSets take grid columns, not set
  // numbers: with a set width of 3, column 5 means set 1 and column 2 means set 0.
  KR_WDG_GridModelSets l_cModel;
  l_cModel.LoadAllValues(m_vScheduled, wxT("PeriodicList"));
  ASSERT_EQ(3u, l_cModel.GetSetWidth());
  ASSERT_EQ(2u, l_cModel.GetSetCount());
  EXPECT_EQ(wxT("List 3"), l_cModel.ProposeName(wxT("List ")));
  // Column 4 is value 4 % 3 = 1 of its set, the second one.
  EXPECT_EQ(wxT("Repetition"), l_cModel.GetValueLabel(4));
  EXPECT_TRUE(l_cModel.CheckName(wxT("Fast"), 5).IsEmpty()) << "a set's own name is no clash";
  EXPECT_FALSE(l_cModel.CheckName(wxT("Main"), 5).IsEmpty());
  EXPECT_FALSE(l_cModel.RenameSet(2, wxT("Other"))) << "any column of the main set";
  ASSERT_TRUE(l_cModel.RenameSet(5, wxT("Slow")));
  ASSERT_TRUE(l_cModel.AddSet(wxT("Third")));
  // Column 4 stands for set 1, now called Slow. Third was added as a copy of it and moves up into
  // columns 3 to 5, so column 5 in the next line is Third's last value.
  ASSERT_TRUE(l_cModel.DeleteSets({4}));
  l_cModel.SetCell(0, 5, wxT("end"));
  ASSERT_TRUE(l_cModel.Save()) << l_cModel.GetLastError();
  EXPECT_EQ((Strings{"Main|s0.0.1|s0.0.2|s0.0.3", "Third|s0.1.1|s0.1.2|end", "Periodic List|Begin|Repetition|End"}),
            Rows(m_vScheduled[0], wxT("PeriodicList")));
  // A node whose list lacks the value columns refuses the save for all.
  std::vector<KR_DS_Node*> l_vMixed = {m_vScheduled[0], m_vDelayed[0]};
  l_cModel.LoadAllValues(l_vMixed, wxT("PeriodicList"));
  EXPECT_FALSE(l_cModel.Save());
  // Two sets and the label line, as after the successful save: the first node was not changed
  // although only the second one is unsuitable.
  EXPECT_EQ(3u, Rows(m_vScheduled[0], wxT("PeriodicList")).size());
}

// The property dialog's list widget opens the overview of its own list and shows the lists
// afresh only when the overview was left with OK.
TEST_F(ListsOverview, ListWidgetOpensTheOverviewAndReloadsAfterOk) {
  // The key ties the registered widget to the attribute map below, so that the property dialog
  // shows this widget for d0's delay list.
  const wxString l_sKey = wxT("test|lists");
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, new KR_WDG_DialogColList(wxT("Delay")));
  KR_DialogAttributeMap l_mAttributes{{l_sKey, {m_vDelayed[0]->GetAttribute(wxT("DelayList"))}}};
  auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_pcDialog->ShowDialogAttributes(&l_mAttributes));
  KR_WDG_DialogColList* l_pcWidget = nullptr;
  // The widget in use is looked up by type among the dialog's widgets; its OverviewId() then leads
  // to the button.
  for (KR_WDG_DialogBase* l_pcBase : l_pcDialog->GetWidgets())
    if (auto* l_pcTyped = dynamic_cast<KR_WDG_DialogColList*>(l_pcBase)) l_pcWidget = l_pcTyped;
  ASSERT_NE(nullptr, l_pcWidget);
  wxWindow* l_pcButton = l_pcDialog->FindWindow(l_pcWidget->OverviewId());
  ASSERT_NE(nullptr, l_pcButton);
  EXPECT_TRUE(l_pcButton->IsEnabled());
  // Empties the record of shown dialogs, so that the count of one further down covers only the
  // overview opened by the press.
  korvel_test::TakeShownDialogs();
  // Cancel has to come first. The list is changed in both rounds, but after Cancel the widget
  // still shows the old "d0.1.1", and only after OK does it show the new text. In the other order
  // the cell would already hold "ok" when Cancel is tried.
  for (int l_nAnswer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(l_nAnswer);
    // What an overview's OK would have written.
    ListOf(m_vDelayed[0], wxT("DelayList"))->SetCell(1, 1, l_nAnswer == wxID_OK ? wxT("ok") : wxT("cancel"));
    // The queued answer ends the overview at once and nobody works in it, which is why the test
    // changes the list itself beforehand.
    korvel_test::PushDialogAnswer(l_nAnswer);
    ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_pcWidget->OverviewId()));
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Lists overview", l_vShown[0].title);
    EXPECT_EQ(l_nAnswer == wxID_OK ? wxT("ok") : wxT("d0.1.1"), l_pcWidget->GetGrid()->GetCellValue(1, 1));
  }
  while (l_pcDialog->GetEventHandler() != l_pcDialog) l_pcDialog->PopEventHandler(false);
  // wxWidgets requires that pushed event handlers are taken off a window before it is destroyed,
  // which the loop above does without deleting them. The plain delete ends the dialog immediately,
  // before its registration is withdrawn.
  delete l_pcDialog;
  // KR_Core is shared by the whole process, so the test's entry is replaced by null to keep it
  // from later tests.
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, nullptr);
}

namespace {

// Coloured stochastic transitions whose delay or schedule lists are predicate lines: a node per
// entry of p_vLines, with that many lines; line l of node n holds "n.l" in the predicate and
// "n.l.c" in column c.
std::vector<KR_DS_Node*> PredicateNodes(gui_test::NamedGraph* p_pcGraph, const wxString& p_sList,
                                        const std::vector<const wxChar*>& p_vLabels,
                                        const std::vector<unsigned>& p_vLines) {
  // Only "DelayList" selects the deterministic class; any other list name ends up at the scheduled
  // one.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->AddNodes(p_sList == wxT("DelayList") ? wxT("Deterministic Transition")
                                                                               : wxT("Scheduled Transition"));
  l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  // The list and its column labels are completed on the node class before the first NewElement, so
  // that the nodes created below come with them.
  auto* l_pcProto = new KR_DS_ColListAttribute(p_sList, 3, static_cast<unsigned>(p_vLabels.size()));
  for (unsigned l_nCol = 0; l_nCol < p_vLabels.size(); ++l_nCol) l_pcProto->SetColLabel(l_nCol, p_vLabels[l_nCol]);
  l_pcClass->AddAttribute(l_pcProto);
  std::vector<KR_DS_Node*> l_v;
  for (size_t l_nNode = 0; l_nNode < p_vLines.size(); ++l_nNode) {
    KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("c%zu"), l_nNode), false);
    KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, p_sList);
    // Drops the rows a new node's list may start with, so that an entry of 0 in p_vLines really
    // gives a node without lines.
    l_pcList->Clear();
    for (unsigned l_nLine = 0; l_nLine < p_vLines[l_nNode]; ++l_nLine) {
      l_pcList->AppendEmptyRow();
      l_pcList->SetCell(l_nLine, 0, wxString::Format(wxT("%zu.%u"), l_nNode, l_nLine));
      for (unsigned l_nCol = 1; l_nCol < l_pcList->GetColCount(); ++l_nCol)
        l_pcList->SetCell(l_nLine, l_nCol, wxString::Format(wxT("%zu.%u.%u"), l_nNode, l_nLine, l_nCol));
    }
    l_v.push_back(l_pcNode);
  }
  return l_v;
}

// The row's label, then its cells.
Strings GridLine(wxGrid* p_pcGrid, int p_nRow) {
  // The label comes first, so the result has one entry more than the grid has columns, and cell c
  // is found at index c + 1.
  Strings l_v{p_pcGrid->GetRowLabelValue(p_nRow).utf8_string()};
  Strings l_vCells = Cells(p_pcGrid, p_nRow);
  l_v.insert(l_v.end(), l_vCells.begin(), l_vCells.end());
  return l_v;
}

}  // namespace

// In this layout a grid row is one predicate line, not one node. The line counts 3, 1 and 0 give 3
// + 1 + 1 = 5 rows: 0 to 2 for the first node, 3 for the second and 4 as the placeholder of the
// third.
TEST(PredicateListsOverview, LinesKeepTheirNodeAndOkWritesEveryNodesLines) {
  widgets_test::Messages();
  gui_test::NamedGraph l_cGraph(KR_DS_COLSPN_CLASS);
  std::vector<KR_DS_Node*> l_vNodes =
      PredicateNodes(&l_cGraph, wxT("DelayList"), {wxT("Predicate"), wxT("Main: Delay")}, {3, 1, 0});
  // A node without a name keeps its lines all the same.
  l_vNodes[1]->GetAttribute(wxT("Name"))->SetValueString(wxT(""), false);
  auto* l_pcDialog = new Dlg(wxT("DelayList"), nullptr, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, l_cGraph.Get());
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  EXPECT_TRUE(l_pcDialog->IsPredicateLayout());
  EXPECT_EQ((Strings{"Predicate", "Main: Delay"}), widgets_test::ColLabels(l_pcGrid));
  ASSERT_EQ(5, l_pcGrid->GetNumberRows());
  EXPECT_EQ((Strings{"c0", "0.0", "0.0.1"}), GridLine(l_pcGrid, 0));
  EXPECT_EQ((Strings{"", "0.2", "0.2.1"}), GridLine(l_pcGrid, 2));
  // The label is empty here because the node has no name, while in row 2 it is empty because only
  // a node's first line is labelled. The grid must not tell nodes apart by label, or this line
  // would be written to c0.
  EXPECT_EQ((Strings{"", "1.0", "1.0.1"}), GridLine(l_pcGrid, 3));
  EXPECT_EQ((Strings{"c2", "", ""}), GridLine(l_pcGrid, 4)) << "a node without lines shows an empty one";

  widgets_test::PromptAnswers l_cAnswers;
  // "Predicate" collides with the label of the first column and is refused. Nothing is added, so
  // the second Add proposes "List 2" again and takes the next answer; "Fast" is left for Rename.
  l_cAnswers.m_dAnswers = {"Predicate", "List 2", "Fast"};
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_ADD));
  EXPECT_EQ((Strings{"Invalid parameter set name: The inputed name is already existing."}), widgets_test::Messages());
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_ADD));
  EXPECT_EQ((Strings{"Add list / Name of the new list: / List 2", "Add list / Name of the new list: / List 2"}),
            l_cAnswers.m_vAsked);
  EXPECT_EQ((Strings{"Predicate", "Main: Delay", "List 2: Delay"}), widgets_test::ColLabels(l_pcGrid));
  EXPECT_EQ((Strings{"", "0.1", "0.1.1", "0.1.1"}), GridLine(l_pcGrid, 1));
  // Row 1 is the second line of the first node and column 2 the new set; row 3 in the next line is
  // the only line of the second node, where the predicate itself is changed.
  widgets_test::Type(l_pcGrid, 1, 2, wxT("9"));
  widgets_test::Type(l_pcGrid, 3, 0, wxT("x > 1"));

  // The predicates and the main set stay; renaming the predicate column is refused.
  widgets_test::SelectCols(l_pcGrid, {0, 1});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_DELETE));
  widgets_test::SelectCols(l_pcGrid, {0});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_RENAME));
  // The deletion just before was silent: its message would stand in this list ahead of the one
  // from Rename.
  EXPECT_EQ((Strings{"Invalid list choice: The predicate column cannot be renamed."}), widgets_test::Messages());
  widgets_test::SelectCols(l_pcGrid, {2});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_RENAME));
  EXPECT_EQ((Strings{"Predicate", "Main: Delay", "Fast: Delay"}), widgets_test::ColLabels(l_pcGrid));
  EXPECT_EQ((Strings{"1.0|1.0.1", "Predicate|Main: Delay"}), Rows(l_vNodes[1], wxT("DelayList")))
      << "nothing reached the net before OK";

  ASSERT_TRUE(widgets_test::Press(l_pcDialog, wxID_OK));
  EXPECT_TRUE(widgets_test::Messages().empty());
  EXPECT_EQ((Strings{"0.0|0.0.1|0.0.1", "0.1|0.1.1|9", "0.2|0.2.1|0.2.1", "Predicate|Main: Delay|Fast: Delay"}),
            Rows(l_vNodes[0], wxT("DelayList")));
  EXPECT_EQ((Strings{"x > 1|1.0.1|1.0.1", "Predicate|Main: Delay|Fast: Delay"}), Rows(l_vNodes[1], wxT("DelayList")));
  EXPECT_EQ((Strings{"Predicate|Main: Delay|Fast: Delay"}), Rows(l_vNodes[2], wxT("DelayList")))
      << "the empty line shown for a node without lines is not written";
  l_pcDialog->Destroy();
}

// The predicate takes column 0, so the sets start at column 1 and column c belongs to set (c - 1)
// / 3. Selecting column 5 gives (5 - 1) / 3 = 1, which is List 2.
TEST(PredicateListsOverview, ScheduleSetsAreAddedAndDeletedThreeColumnsAtATime) {
  widgets_test::Messages();
  gui_test::NamedGraph l_cGraph(KR_DS_COLSPN_CLASS);
  std::vector<KR_DS_Node*> l_vNodes = PredicateNodes(
      &l_cGraph, wxT("PeriodicList"),
      {wxT("Predicate"), wxT("Main: Begin"), wxT("Main: Repetition"), wxT("Main: End"), wxT("List 2: Begin"),
       wxT("List 2: Repetition"), wxT("List 2: End")},
      {2});
  auto* l_pcDialog =
      new Dlg(wxT("PeriodicList"), nullptr, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, l_cGraph.Get());
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"List 3"};
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_ADD));
  EXPECT_EQ((Strings{"Add list / Name of the new list: / List 3"}), l_cAnswers.m_vAsked);
  EXPECT_EQ((Strings{"Predicate", "Main: Begin", "Main: Repetition", "Main: End", "List 2: Begin", "List 2: Repetition",
                     "List 2: End", "List 3: Begin", "List 3: Repetition", "List 3: End"}),
            widgets_test::ColLabels(l_pcGrid));
  // The new set repeats the values of List 2, "0.1.4" to "0.1.6", and not those of Main.
  EXPECT_EQ((Strings{"", "0.1", "0.1.1", "0.1.2", "0.1.3", "0.1.4", "0.1.5", "0.1.6", "0.1.4", "0.1.5", "0.1.6"}),
            GridLine(l_pcGrid, 1));
  widgets_test::SelectCols(l_pcGrid, {5});
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_DELETE));
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, wxID_OK));
  // List 3 was a copy of List 2, so the cells look the same whichever of the two was deleted. Only
  // the column labels prove that List 2 went.
  EXPECT_EQ((Strings{"0.0|0.0.1|0.0.2|0.0.3|0.0.4|0.0.5|0.0.6", "0.1|0.1.1|0.1.2|0.1.3|0.1.4|0.1.5|0.1.6",
                     "Predicate|Main: Begin|Main: Repetition|Main: End|List 3: Begin|List 3: Repetition|List 3: End"}),
            Rows(l_vNodes[0], wxT("PeriodicList")));
  EXPECT_TRUE(widgets_test::Messages().empty());
  l_pcDialog->Destroy();
}

// Music nets: the opener names the "Sound" list; each transition's sound sets side by side.
TEST(SoundListsOverview, SoundSetsAreShownAndWrittenBackByName) {
  widgets_test::Messages();
  KR_DS_MusicPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  std::vector<KR_DS_Node*> l_vNodes;
  for (int l_n = 0; l_n < 2; ++l_n) {
    KR_DS_Node* l_pcNode = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("n%d"), l_n), false);
    KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, wxT("Sound"));
    // No row is appended first: a new transition's "Sound" list already has its Main row, and only
    // the value in column 1 is filled in.
    l_pcList->SetCell(0, 1, wxString::Format(wxT("bell%d.wav"), l_n));
    l_vNodes.push_back(l_pcNode);
  }
  auto* l_pcDialog = new Dlg(wxT("Sound"), nullptr, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, &l_cGraph);
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  EXPECT_EQ((Strings{"Main:Sound"}), widgets_test::ColLabels(l_pcGrid));
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"Drum"};
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, Dlg::ID_ADD));
  // Grid row 1 is the second transition and column 1 the new set Drum. The first transition keeps
  // the copied "bell0.wav" there, which shows that a typed value stays with its own node.
  widgets_test::Type(l_pcGrid, 1, 1, wxT("drum.wav"));
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, wxID_OK));
  EXPECT_TRUE(widgets_test::Messages().empty());
  EXPECT_EQ((Strings{"Main|bell0.wav", "Drum|bell0.wav", "Sound List|Sound"}), Rows(l_vNodes[0], wxT("Sound")));
  EXPECT_EQ((Strings{"Main|bell1.wav", "Drum|drum.wav", "Sound List|Sound"}), Rows(l_vNodes[1], wxT("Sound")));
  l_pcDialog->Destroy();
}
