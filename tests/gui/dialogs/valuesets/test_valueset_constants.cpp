// The "Constant Definition" dialog on an opened stochastic net (places susceptible, infected,
// recovered, doses) with the constants A = 1, B = 2 and a = 1 added: the checks of edited cells,
// the value-set columns, and what OK, Apply and Cancel leave in the net.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "test_valueset_editing.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "test_valueset_constants_support.h"

namespace {

using Strings = std::vector<std::string>;
using Dlg = KR_DLG_NewConstantDefinition;

class ConstantDefinition : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The test works on a copy, so saving or changing the net never touches the example itself.
    ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
    m_pcDoc = Docs().at(0);
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    m_pcGraph = m_pcDoc->GetGraph();
    // The order of these calls fixes the grid rows the tests use: beta from the file is row 0,
    // then A is 1, B is 2 and a is 3. A and a differ only in case, so a lookup that ignored case
    // would hit the wrong row.
    valueset_test::AddConstant(m_pcGraph, wxT("A"), wxT("all"), wxT("int"), {{wxT("Main"), wxT("1")}});
    valueset_test::AddConstant(m_pcGraph, wxT("B"), wxT("all"), wxT("int"), {{wxT("Main"), wxT("2")}});
    valueset_test::AddConstant(m_pcGraph, wxT("a"), wxT("all"), wxT("int"), {{wxT("Main"), wxT("1")}});
    // Adding the constants must not count as a change, because the tests read IsModified() to see
    // whether the dialog itself wrote to the net.
    m_pcDoc->Modify(false);
    widgets_test::Messages();
    // Comes last, since the dialog has to find the three added constants in the net when it is
    // built.
    Open();
  }
  void TearDown() override {
    // The dialog goes first, while its document is still open. Then the core lets go of the
    // document, and only after that does the base class clean up.
    if (m_pcDialog) m_pcDialog->Destroy();
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  // Gives a dialog built anew from the net. Edits that were neither applied nor confirmed with OK
  // are lost with the old dialog, which the table test below uses to start each case from the same
  // state.
  void Open() {
    if (m_pcDialog) m_pcDialog->Destroy();
    m_pcDialog = new Dlg(nullptr);
    // Shown, as the user sees it: a check's tip window takes the mouse over a shown dialog.
    m_pcDialog->Show();
  }
  wxGrid* Grid() const { return m_pcDialog->GetGrid(); }
  // Finds a column by its label, so the test survives value-set columns moving. An unknown label
  // is recorded as a failure, and 0 is returned merely to let the test run on.
  int Col(const wxString& p_sLabel) const {
    for (int l_n = 0; l_n < Grid()->GetNumberCols(); ++l_n)
      if (Grid()->GetColLabelValue(l_n) == p_sLabel) return l_n;
    ADD_FAILURE() << "no column " << p_sLabel.utf8_string();
    return 0;
  }
  // The comparison respects case, so "A" and "a" give different rows. Look the row up again after
  // adding, deleting or renaming, because an index kept from before may then mean another
  // constant.
  int Row(const wxString& p_sName) const {
    for (int l_n = 0; l_n < Grid()->GetNumberRows(); ++l_n)
      if (Grid()->GetCellValue(l_n, Dlg::COL_NAME) == p_sName) return l_n;
    ADD_FAILURE() << "no constant " << p_sName.utf8_string();
    return 0;
  }
  Strings Labels() const {
    Strings l_v;
    for (int l_n = 0; l_n < Grid()->GetNumberCols(); ++l_n) l_v.push_back(Grid()->GetColLabelValue(l_n).utf8_string());
    return l_v;
  }
  // Clears first and then adds each column to the selection, so afterwards exactly the given
  // columns are selected. An empty list leaves nothing selected, which the refusal test needs.
  void SelectCols(std::vector<int> p_vCols) {
    Grid()->ClearSelection();
    for (int l_nCol : p_vCols) Grid()->SelectCol(l_nCol, true);
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  Dlg* m_pcDialog = nullptr;
};

}  // namespace

TEST_F(ConstantDefinition, RowsAreTheConstantsColumnsTheFixedOnesThenTheSets) {
  // Five fixed columns take the indices 0 to 4, so the value sets start at 5 with Main. The bare 5
  // and 6 in the tests below mean Main and the first added set.
  EXPECT_EQ((Strings{"Show", "Constant", "Group", "Type", "Comment", "Main"}), Labels());
  ASSERT_EQ(4, Grid()->GetNumberRows());
  EXPECT_EQ(wxT("beta"), Grid()->GetCellValue(0, Dlg::COL_NAME));
  EXPECT_EQ(wxT("double"), Grid()->GetCellValue(0, Dlg::COL_TYPE));
  EXPECT_EQ(wxT("A"), Grid()->GetCellValue(1, Dlg::COL_NAME));
  EXPECT_EQ(wxT("1"), Grid()->GetCellValue(1, 5));
  EXPECT_EQ(*wxLIGHT_GREY, Grid()->GetCellBackgroundColour(0, 5));
  EXPECT_EQ(*wxWHITE, Grid()->GetCellBackgroundColour(1, 5));
  // The example's constant is in the group "all".
  EXPECT_EQ((Strings{"all", "marking", "parameter"}), widgets_test::Strings(m_pcDialog->GetGroupChoices()));
}

// Each case starts from a fresh dialog and makes its edits in order; the last edit's outcome
// is checked.
TEST_F(ConstantDefinition, EditedCellsAreCheckedAtOnce) {
  // Has the same name as the helper valueset_test::Edit, so the helper has to be called with its
  // namespace.
  struct Edit {
    const wchar_t* m_pchConstant;
    const wchar_t* m_pchColumn;
    const wchar_t* m_pchText;
  };
  // The messages tell whether the text stays. After an "Error" or "is not correct" the cell
  // returns to its old text, while "possibly not correct" is a warning and the new text is kept.
  // So "1+" goes back to 1, but -5 and AA stay.
  struct Case {
    const char* m_pchWhat;
    std::vector<Edit> m_vEdits;
    Strings m_vMessages;  // of the last edit
    const wchar_t* m_pchCellAfter;
    const char* m_pchTip;  // the tip of the last edit, or null for none
  } const l_aCases[] = {
      {"a definition cycle is refused",
       {{L"A", L"Main", L"B+1"}, {L"B", L"Main", L"A*2"}},
       {"Error: cycle in definition detected"}, L"2", nullptr},
      {"a value naming its own constant",
       {{L"A", L"Main", L"A+1"}},
       {"Error: the constant 'A' is not allowed in the expression: A+1"}, L"1", nullptr},
      {"names are whole words: max holds a but does not name it",
       {{L"a", L"Main", L"max(2,3)"}}, {}, L"max(2,3)", "the constant a with value 3 is correct"},
      {"names are whole words: AA is no edge to A",
       {{L"A", L"Main", L"B+1"}, {L"B", L"Main", L"AA"}},
       {"Check Constant: the constant B with value AA is possibly not correct"}, L"AA", nullptr},
      {"a stored constant's value is known", {{L"A", L"Main", L"B*3"}}, {}, L"B*3",
       "the constant A with value 6 is correct"},
      {"an int expression shows its value", {{L"A", L"Main", L"3*2"}}, {}, L"3*2",
       "the constant A with value 6 is correct"},
      {"a negative value is accepted after the warning", {{L"A", L"Main", L"-5"}},
       {"Check Constant: the constant A with value -5 is possibly not correct"}, L"-5", nullptr},
      {"a double", {{L"beta", L"Main", L"0.5"}}, {}, L"0.5", "the constant beta with value 0.5 is correct"},
      {"a text that does not parse", {{L"A", L"Main", L"1+"}},
       {"Check Constant: the constant A with value 1+ is not correct"}, L"1", nullptr},
      {"an empty main value", {{L"A", L"Main", L""}}, {"Error: Value set 'Main' for 'A' must not be empty!"}, L"1",
       nullptr},
      {"a name in use", {{L"A", L"Constant", L"B"}}, {"Error: the constant 'B' already exists !"}, L"A", nullptr},
      {"a place's name", {{L"A", L"Constant", L"infected"}},
       {"Error: the constant 'infected' already exists as place!"}, L"A", nullptr},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    // Without a fresh dialog the edits of one case would carry over. In the first case A becomes
    // B+1, and B = A*2 then closes the circle A, B, A, so B returns to 2; later cases need A = 1
    // and B = 2 again.
    Open();
    int l_nRow = 0, l_nCol = 0;
    for (const Edit& l_rEdit : l_rCase.m_vEdits) {
      // Emptied before each edit, so that after the loop only the messages of the last edit are
      // left to compare.
      widgets_test::Messages();
      l_nRow = Row(l_rEdit.m_pchConstant);
      l_nCol = Col(l_rEdit.m_pchColumn);
      valueset_test::Edit(Grid(), l_nRow, l_nCol, l_rEdit.m_pchText);
    }
    EXPECT_EQ(l_rCase.m_vMessages, widgets_test::Messages());
    EXPECT_EQ(wxString(l_rCase.m_pchCellAfter), Grid()->GetCellValue(l_nRow, l_nCol));
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchTip ? l_rCase.m_pchTip : ""),
              l_rCase.m_pchTip ? m_pcDialog->GetLastTip() : wxString());
  }
}

TEST(CyclicGraph, FindsCyclesAndLoops) {
  // Vertices are numbered from 0. The case with four edges is a diamond: 3 is reached from 0
  // through both 1 and 2, which is no cycle, so a search may not report a vertex merely for being
  // met twice. In the last case the circle 2, 1, 2 does not contain vertex 3, which leads into it,
  // and vertex 0 has no edge.
  struct Case {
    int m_nVertices;
    std::vector<std::pair<int, int>> m_vEdges;
    bool m_bCyclic;
  } const l_aCases[] = {
      {0, {}, false},         {3, {{0, 1}, {1, 2}}, false},        {3, {{0, 1}, {1, 2}, {2, 0}}, true},
      {1, {{0, 0}}, true},    {4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, false},
      {4, {{3, 2}, {2, 1}, {1, 2}}, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_vEdges.size());
    CyclicGraph l_cGraph(l_rCase.m_nVertices);
    for (const auto& l_rEdge : l_rCase.m_vEdges) l_cGraph.addEdge(l_rEdge.first, l_rEdge.second);
    EXPECT_EQ(l_rCase.m_bCyclic, l_cGraph.isCyclic());
  }
}

TEST_F(ConstantDefinition, AnEmptyMainValueBlocksOkAndApply) {
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_CONSTANT));
  // A new constant is appended, so it is in the last row. It starts hidden, in group "all", as an
  // int and without a main value.
  const int l_nRow = Grid()->GetNumberRows() - 1;
  EXPECT_EQ(wxT("0"), Grid()->GetCellValue(l_nRow, Dlg::COL_SHOW));
  EXPECT_EQ(wxT("all"), Grid()->GetCellValue(l_nRow, Dlg::COL_GROUP));
  EXPECT_EQ(wxT("int"), Grid()->GetCellValue(l_nRow, Dlg::COL_TYPE));
  // The name is filled in so that the missing main value is the one thing left to refuse, and so
  // that the message can name the constant.
  valueset_test::Edit(Grid(), l_nRow, Dlg::COL_NAME, wxT("C"));
  for (int l_nButton : {int(wxID_OK), int(wxID_APPLY)}) {
    SCOPED_TRACE(l_nButton);
    // Set back before each press: if the refused button ended the dialog, its id would show up
    // here instead of 0.
    m_pcDialog->SetReturnCode(0);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, l_nButton));
    EXPECT_EQ((Strings{"Error: Value set 'Main' for 'C' must not be empty!"}), widgets_test::Messages());
    EXPECT_EQ(0, m_pcDialog->GetReturnCode());
    // Still beta, A, B and a. The refused row has not reached the net even in part, and the
    // document stays unmodified.
    EXPECT_EQ(4u, m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->size());
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
}

TEST_F(ConstantDefinition, ApplyThenCancelKeepsWhatApplySaved) {
  // A is set to 5 and applied, then set to 7 and B is deleted without applying. Cancel drops just
  // the second part, so the net ends with A = 5 and B = 2.
  valueset_test::Edit(Grid(), Row(wxT("A")), 5, wxT("5"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_APPLY));
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  valueset_test::Edit(Grid(), Row(wxT("A")), 5, wxT("7"));
  Grid()->SelectRow(Row(wxT("B")));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE_CONSTANT));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  EXPECT_EQ((Strings{"beta:Main=0.002", "A:Main=5", "B:Main=2", "a:Main=1"}), valueset_test::Constants(m_pcGraph));
  // Applied edits are in the net, so closing it asks to save them.
  EXPECT_TRUE(m_pcDoc->IsModified());
}

TEST_F(ConstantDefinition, OkWritesRowsAndSetsAndTheRegistryEvaluatesThem) {
  // Takes the place of the user at text prompts. The one answer, "fast", is for the rename below;
  // adding a value set uses up no answer.
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"fast"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_VALUE_SET));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_VALUE_SET));
  EXPECT_EQ((Strings{"Show", "Constant", "Group", "Type", "Comment", "Main", "V-Set 0", "V-Set 1"}), Labels());
  // Column 6 is "V-Set 0". Once it is deleted, "V-Set 1" moves from 7 to 6, and the next added set
  // becomes "V-Set 2" in column 7, so selecting 6 again renames what was "V-Set 1".
  SelectCols({6});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE_VALUE_SET));
  // The next proposal passes over the name still in use.
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_VALUE_SET));
  SelectCols({6});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_RENAME_VALUE_SET));
  EXPECT_EQ((Strings{"Show", "Constant", "Group", "Type", "Comment", "Main", "fast", "V-Set 2"}), Labels());
  // A gets different values in two sets, 10 in "fast" and B+2 in Main, so that the evaluation
  // further down shows which set the registry reads.
  valueset_test::Edit(Grid(), Row(wxT("A")), 6, wxT("10"));
  valueset_test::Edit(Grid(), Row(wxT("A")), 5, wxT("B+2"));
  // Deleting a and adding N keeps the number of constants at four, so the comparison has to go by
  // names and order and not by a count.
  Grid()->SelectRow(Row(wxT("a")));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE_CONSTANT));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_CONSTANT));
  const int l_nNew = Grid()->GetNumberRows() - 1;
  valueset_test::Edit(Grid(), l_nNew, Dlg::COL_NAME, wxT("N"));
  valueset_test::Edit(Grid(), l_nNew, 5, wxT("4"));
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_TRUE(m_pcDoc->IsModified());
  // Each constant carries all three sets, with an empty value where none was typed. Expressions
  // are stored as text, B+2 and not 4, and the new constant comes last.
  EXPECT_EQ((Strings{"beta:Main=0.002,fast=,V-Set 2=", "A:Main=B+2,fast=10,V-Set 2=", "B:Main=2,fast=,V-Set 2=",
                     "N:Main=4,fast=,V-Set 2="}),
            valueset_test::Constants(m_pcGraph));
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  // A is B+2 with B = 2, so 4; had the set "fast" been read it would be 10. N has the plain value
  // 4.
  for (const auto& l_rExpected : {std::make_pair(wxT("A"), 4L), std::make_pair(wxT("N"), 4L)}) {
    SCOPED_TRACE(wxString(l_rExpected.first).utf8_string());
    KR_FunctionPtr l_pcFunction = l_pcRegistry->parseFunctionString(l_rExpected.first);
    ASSERT_TRUE(l_pcFunction);
    // The -1 is what the evaluator gives when it cannot work out a value, so a result of 4 shows
    // that the names were really resolved.
    EXPECT_EQ(l_rExpected.second, KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, -1)());
  }
  // The deleted constant is gone from the registry too.
  KR_FunctionPtr l_pcGone = l_pcRegistry->parseFunctionString(wxT("a"));
  // An unknown name still parses, so a function object alone proves nothing. It is the fallback
  // value -1 that shows the constant is gone.
  ASSERT_TRUE(l_pcGone);
  EXPECT_EQ(-1, KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcGone, -1)());
  // The declarations tree lists the constants with their values.
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  // The tool tip is the group followed by the values, each closed by a semicolon. The three sets
  // Main, fast and V-Set 2 give "B+2;", "10;" and, for the empty one, ";".
  EXPECT_EQ(wxT("all : B+2;10;;"), l_pcTree->GetToolTipOf(wxT("A : B+2;10;;")));
}

TEST_F(ConstantDefinition, ValueSetColumnRefusals) {
  // Column 5 is Main and 6 is "V-Set 0". Deleting the fixed column 1 is refused with the same
  // message as deleting Main. A new name is compared with all column labels, so "Show" is taken
  // too, and so is the set's own present name.
  struct Case {
    int m_nButton;
    std::vector<int> m_vSelected;
    const char* m_pchAnswer;
    const char* m_pchMessage;
  } const l_aCases[] = {
      {Dlg::ID_DELETE_VALUE_SET, {}, nullptr, "Invalid marking choice: Select column(s) to delete."},
      {Dlg::ID_DELETE_VALUE_SET, {5}, nullptr, "Error: Main marking set cannot be removed."},
      {Dlg::ID_DELETE_VALUE_SET, {1}, nullptr, "Error: Main marking set cannot be removed."},
      {Dlg::ID_RENAME_VALUE_SET, {5, 6}, nullptr, "Invalid column choice: Select a single column to rename."},
      {Dlg::ID_RENAME_VALUE_SET, {5}, nullptr, "Invalid column choice: This column cannot be renamed."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "x@1", "Invalid value set name: Do not use the symbol @ in the value set name."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "Main", "Invalid value set name: Do not use an already existing value set name."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "Show", "Invalid value set name: Do not use an already existing value set name."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "V-Set 0",
       "Invalid value set name: Do not use an already existing value set name."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "a:b", "Invalid value set name: The name of a set must not contain \":\"."},
      {Dlg::ID_RENAME_VALUE_SET, {6}, "", "Invalid value set name: The name of a set must not be empty."},
  };
  // Pressed once before the loop. Every case is refused, so the set stays in column 6 for all of
  // them.
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_VALUE_SET));
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage);
    widgets_test::PromptAnswers l_cAnswers;
    // A null answer marks the cases that are refused before any name is asked for. An empty string
    // is a real answer, namely a prompt confirmed without text.
    if (l_rCase.m_pchAnswer) l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    SelectCols(l_rCase.m_vSelected);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, l_rCase.m_nButton));
    EXPECT_EQ((Strings{l_rCase.m_pchMessage}), widgets_test::Messages());
    // Checked after each case, because a column that was renamed or removed would spoil the cases
    // that follow.
    EXPECT_EQ((Strings{"Show", "Constant", "Group", "Type", "Comment", "Main", "V-Set 0"}), Labels());
  }
  // "Check constant" needs a value cell under the cursor.
  Grid()->SetGridCursor(0, Dlg::COL_NAME);
  // The cursor is on a name and not on a value, so there is nothing to check and the user is asked
  // to select one.
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_CHECK_CONSTANT));
  EXPECT_EQ((Strings{"Check Constant: Please select a value of a constant!"}), widgets_test::Messages());
}

TEST_F(ConstantDefinition, NewGroupsReachTheChoicesOnce) {
  widgets_test::PromptAnswers l_cAnswers;
  // Three presses use up three answers: the first adds the group, the second is refused as a
  // duplicate, and the empty one neither adds a group nor shows a message.
  l_cAnswers.m_dAnswers = {"rates", "rates", ""};
  for (int l_n = 0; l_n < 3; ++l_n) ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_NEW_GROUP));
  EXPECT_EQ((Strings{"Error: group name 'rates' already exists"}), widgets_test::Messages());
  EXPECT_EQ((Strings{"all", "marking", "parameter", "rates"}), widgets_test::Strings(m_pcDialog->GetGroupChoices()));
}

TEST_F(ConstantDefinition, DeclarationsTreeListsUncolouredConstantsAndFunctions) {
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  // Opening the net listed what its file declared (the constants above came later); beta is in
  // the group "all".
  EXPECT_EQ(wxT("all : 0.002;"), l_pcTree->GetToolTipOf(wxT("beta : 0.002;")));
  // An entry that is not in the tree gives an empty tool tip. A was added after the net was
  // opened, so it is missing until the tree is rebuilt.
  EXPECT_EQ(wxString(), l_pcTree->GetToolTipOf(wxT("A : 1;")));
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(
      m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->back()->GetAttribute(wxT("ValueList")));
  // The last element is a, added last in SetUp() with just the Main row. The appended row
  // therefore has index 1, the row that the next line fills with the value 5.
  l_pcValues->SetCell(l_pcValues->AppendEmptyRow(), 0, wxT("S2"));
  l_pcValues->SetCell(1, 1, wxT("5"));
  // The change went straight into the net, past the dialog, and the tree shows it only after this
  // call.
  l_pcTree->UpdateOtherTree();
  wxTreeItemIdValue l_cCookie;
  wxTreeItemId l_cConstants = l_pcTree->GetFirstChild(l_pcTree->GetRootItem(), l_cCookie);
  ASSERT_TRUE(l_cConstants.IsOk());
  EXPECT_EQ(wxT("Constants"), l_pcTree->GetItemText(l_cConstants));
  Strings l_vEntries;
  // The inner walk needs its own cookie, since the cookie belongs to the walk over one particular
  // parent.
  wxTreeItemIdValue l_cInner;
  for (wxTreeItemId l_cItem = l_pcTree->GetFirstChild(l_cConstants, l_cInner); l_cItem.IsOk();
       l_cItem = l_pcTree->GetNextChild(l_cConstants, l_cInner))
    l_vEntries.push_back(l_pcTree->GetItemText(l_cItem).utf8_string());
  // Now all four constants are listed, in the order of the net. For a both values follow each
  // other, 1 from Main and 5 from S2.
  EXPECT_EQ((Strings{"beta : 0.002;", "A : 1;", "B : 2;", "a : 1;5;"}), l_vEntries);
  EXPECT_EQ(wxT("all : 1;5;"), l_pcTree->GetToolTipOf(wxT("a : 1;5;")));
  // Rebuilding starts afresh.
  l_pcTree->UpdateOtherTree();
  // False counts direct children only. A rebuild that appended without clearing first would give 8
  // here.
  EXPECT_EQ(4u, l_pcTree->GetChildrenCount(l_cConstants, false));
}

TEST_F(ConstantDefinition, ScreenshotShowsTheConstantsOnShadedRows) {
  m_pcDialog->SetSize(wxSize(760, 300));
  m_pcDialog->Layout();
  // Setting the value directly sends no cell-changed event, so the box in row 1 is ticked without
  // an edit being checked.
  Grid()->SetCellValue(1, Dlg::COL_SHOW, wxT("1"));
  // A cell's rectangle, shrunk away from its borders, in the dialog's client coordinates.
  auto l_fCell = [this](int p_nRow, int p_nCol) {
    // CellToRect() counts from the grid's inner cell window. The position therefore goes by way of
    // screen coordinates to the dialog's client area, which is what the probes and the saved image
    // are measured in.
    wxRect l_cRect = Grid()->CellToRect(p_nRow, p_nCol);
    l_cRect.SetPosition(Grid()->GetGridWindow()->ClientToScreen(l_cRect.GetPosition()) -
                        m_pcDialog->ClientToScreen(wxPoint(0, 0)));
    // The margin of three pixels keeps grid lines and the cursor frame out of the probed area;
    // they would otherwise count as content in an empty cell.
    return l_cRect.Deflate(3, 3);
  };
  const std::string l_sPng = m_cDir.file("constants-dialog.png");
  // The probes come from a function, so the cell positions are worked out when it is called and
  // not beforehand. The flag says whether something should be drawn there: a name and a value are
  // expected, an empty comment is not.
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(m_pcDialog, l_sPng, [&]() {
    return std::vector<gui_test::ScreenProbe>{
        {"name of A", l_fCell(1, Dlg::COL_NAME), true},
        {"main value of B", l_fCell(2, 5), true},
        {"empty comment of A", l_fCell(1, Dlg::COL_COMMENT), false},
    };
  });
  EXPECT_EQ(std::vector<std::string>{}, l_vWrong);
  // The rows are shaded light grey and white by turns, light grey first.
  wxImage l_cImage;
  ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
  for (int l_nRow = 0; l_nRow < 4; ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    // The comment cells are empty, so a point near the corner shows the bare background. Even rows
    // 0 and 2 should be light grey, odd rows 1 and 3 white.
    const wxPoint l_cInside = l_fCell(l_nRow, Dlg::COL_COMMENT).GetPosition() + wxPoint(2, 2);
    const wxColour l_cExpected = l_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE;
    // Both colours are greys with equal red, green and blue, so one channel is enough to tell them
    // apart.
    EXPECT_EQ(l_cExpected.Red(), l_cImage.GetRed(l_cInside.x, l_cInside.y));
  }
  // A ticked box is filled, an empty one only outlined.
  auto l_fFilled = [&](const wxRect& p_cRect) {
    // Counts the dark pixels, those whose three channels add up to less than 510, an average below
    // 170. Row 2 lies on light grey, so the limit has to stay under the sum for that shade, or the
    // empty box would count as filled.
    int l_nCount = 0;
    for (int l_nY = p_cRect.y; l_nY < p_cRect.GetBottom(); ++l_nY)
      for (int l_nX = p_cRect.x; l_nX < p_cRect.GetRight(); ++l_nX)
        l_nCount += l_cImage.GetRed(l_nX, l_nY) + l_cImage.GetGreen(l_nX, l_nY) + l_cImage.GetBlue(l_nX, l_nY) < 510;
    return l_nCount;
  };
  // Row 1 was ticked above and row 2 was not. The wide gap between 40 and 10 leaves room for
  // differences in how the box is drawn.
  EXPECT_GT(l_fFilled(l_fCell(1, Dlg::COL_SHOW)), 40);
  EXPECT_LT(l_fFilled(l_fCell(2, Dlg::COL_SHOW)), 10);
}

// A net whose stored constants already define each other in a circle (a broken file): the
// dialog opens, a check only warns, and edits stay refused until the circle is broken.
TEST_F(ConstantDefinition, ACycleReadFromTheNetIsReportedNotFollowed) {
  // P needs Q and Q needs P. They are written straight into the net, because the dialog would
  // refuse the second of the two edits.
  valueset_test::AddConstant(m_pcGraph, wxT("P"), wxT("all"), wxT("int"), {{wxT("Main"), wxT("Q+1")}});
  valueset_test::AddConstant(m_pcGraph, wxT("Q"), wxT("all"), wxT("int"), {{wxT("Main"), wxT("P*2")}});
  // The dialog opened in SetUp() was built before P and Q existed, so a new one is needed to show
  // them.
  Open();
  Grid()->SetGridCursor(Row(wxT("P")), 5);
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_CHECK_CONSTANT));
  EXPECT_EQ((Strings{"Check Constant: the constant P with value Q+1 is possibly not correct"}), widgets_test::Messages());
  // The constant a is not itself part of the circle, but the check covers the definitions as a
  // whole, so an edit elsewhere is refused as long as P and Q go round.
  valueset_test::Edit(Grid(), Row(wxT("a")), 5, wxT("P+1"));
  EXPECT_EQ((Strings{"Error: cycle in definition detected"}), widgets_test::Messages());
  valueset_test::Edit(Grid(), Row(wxT("Q")), 5, wxT("2"));
  // Accepted; the stored values still go round in a circle until saved, hence the warning.
  valueset_test::Edit(Grid(), Row(wxT("a")), 5, wxT("P+1"));
  // This covers both edits since the last fetch. Setting Q to 2 therefore showed no message of its
  // own; the one warning comes from a.
  EXPECT_EQ((Strings{"Check Constant: the constant a with value P+1 is possibly not correct"}), widgets_test::Messages());
  EXPECT_EQ(wxT("P+1"), Grid()->GetCellValue(Row(wxT("a")), 5));
}

TEST_F(ConstantDefinition, ConstantsMadeInTheDialogAreSavedAndReadBack) {
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_VALUE_SET));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD_CONSTANT));
  const int l_nNew = Grid()->GetNumberRows() - 1;
  valueset_test::Edit(Grid(), l_nNew, Dlg::COL_NAME, wxT("N"));
  valueset_test::Edit(Grid(), l_nNew, 5, wxT("A+3"));
  valueset_test::Edit(Grid(), l_nNew, 6, wxT("9"));
  // B can go, since nothing refers to it: A has its plain value 1 and N uses A.
  Grid()->SelectRow(Row(wxT("B")));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE_CONSTANT));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  m_pcDialog->Destroy();
  // Cleared so that TearDown() does not destroy the dialog a second time. The dialog has to go
  // before its document is closed below.
  m_pcDialog = nullptr;
  const std::string l_sPath = m_cDir.file("saved.spn");
  ASSERT_TRUE(m_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sPath)));
  KR_Core::Instance()->ManageDocChange(nullptr);
  // The whole session is ended and a new one started on the saved file, so the values below can
  // only come from that file. From here on m_pcDoc and m_pcGraph belong to the closed session,
  // which is why the result is read through Docs().
  Stop();
  ASSERT_TRUE(Start({l_sPath}));
  ASSERT_EQ(1u, Docs().size());
  // N comes back as the expression A+3 and not as 4, empty values of the added set survive the
  // round trip, and B stays deleted. The order is that of the net before saving.
  EXPECT_EQ((Strings{"beta:Main=0.002,V-Set 0=", "A:Main=1,V-Set 0=", "a:Main=1,V-Set 0=", "N:Main=A+3,V-Set 0=9"}),
            valueset_test::Constants(Docs().front()->GetGraph()));
}
