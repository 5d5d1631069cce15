// The "Function overview" dialog on a small stochastic net: the grid shows the sets, the
// buttons add, rename and delete them, and only OK writes the grid to every transition.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <memory>
#include <string>
#include <vector>

#include "test_widgets_table_support.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"

namespace {

using Strings = std::vector<std::string>;
using Dlg = KR_DLG_StFunctionOverview;

// Three transitions with the sets Main and F2.
class FunctionOverview : public ::testing::Test {
 protected:
  // Builds the net first and the dialog last, since the dialog's columns come from the lists
  // filled here. Messages left by an earlier test are taken away at the start, so that later
  // checks see only their own.
  void SetUp() override {
    widgets_test::Messages();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    for (int l_n = 0; l_n < 3; ++l_n) {
      KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("t%d"), l_n), false);
      KR_DS_ColListAttribute* l_pcList = List(l_pcNode);
      // Row 0 already holds the set Main, so a row is appended only when there is no second one to
      // overwrite with F2. The value of F2 is the transition's index: t0 has 0, t1 has 1 and t2
      // has 2, which tells the nodes apart in the checks.
      if (l_pcList->GetRowCount() < 2) l_pcList->AppendEmptyRow();
      l_pcList->SetCell(1, 0, wxT("F2"));
      l_pcList->SetCell(1, 1, wxString::Format(wxT("%d"), l_n));
      m_vNodes.push_back(l_pcNode);
    }
    m_pcDialog = new Dlg(wxT("Transition"), nullptr, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                         m_pcGraph.get());
  }
  // wxWidgets top-level windows are disposed of with Destroy rather than delete.
  void TearDown() override { m_pcDialog->Destroy(); }

  static KR_DS_ColListAttribute* List(KR_DS_Node* p_pcNode) {
    // The cast is unchecked, so this may only be given nodes whose FunctionList is a column list.
    return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
  }
  // Reads the net and not the dialog, one "name=value" string per row. For t1 after SetUp that is
  // "Main=MassAction(1)" and "F2=1".
  static Strings Rows(KR_DS_Node* p_pcNode) {
    Strings l_v;
    for (unsigned l_n = 0; l_n < List(p_pcNode)->GetRowCount(); ++l_n)
      l_v.push_back((List(p_pcNode)->GetCell(l_n, 0) + wxT("=") + List(p_pcNode)->GetCell(l_n, 1)).utf8_string());
    return l_v;
  }
  Strings Labels() const {
    Strings l_v;
    for (int l_n = 0; l_n < Grid()->GetNumberCols(); ++l_n) l_v.push_back(Grid()->GetColLabelValue(l_n).utf8_string());
    return l_v;
  }
  wxGrid* Grid() const { return m_pcDialog->GetGrid(); }
  void SelectCols(std::vector<int> p_vCols) {
    // Clearing first makes the given columns the whole selection, and an empty vector selects
    // nothing. The true below adds each column to those already selected.
    Grid()->ClearSelection();
    for (int l_nCol : p_vCols) Grid()->SelectCol(l_nCol, true);
  }

  // Declared before the graph, which is given its address. Members are destroyed in reverse order,
  // so the net class outlives the graph.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vNodes;
  Dlg* m_pcDialog = nullptr;
};

}  // namespace

TEST_F(FunctionOverview, AddRenameDeleteThenOkWritesTheGridsColumnsToEveryNode) {
  EXPECT_EQ((Strings{"Main", "F2"}), Labels());
  EXPECT_EQ(wxT("t2"), Grid()->GetRowLabelValue(2));
  widgets_test::PromptAnswers l_cAnswers;
  // The answers are used in order: "F3" for the add prompt, "Fast" for the rename prompt.
  l_cAnswers.m_dAnswers = {"F3", "Fast"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  EXPECT_EQ((Strings{"Add function set / Name of the new function set: / F-Set 3"}), l_cAnswers.m_vAsked);
  // Row 1 is t1 and column 2 is the new F3. The value must stay with its column through the rename
  // to Fast and the move to column 1 once F2 is deleted.
  widgets_test::Type(Grid(), 1, 2, wxT("MassAction(9)"));
  SelectCols({2});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_RENAME));
  SelectCols({1});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  EXPECT_EQ((Strings{"Main", "Fast"}), Labels());
  EXPECT_TRUE(widgets_test::Messages().empty());
  // Nothing reached the net yet.
  EXPECT_EQ((Strings{"Main=MassAction(1)", "F2=1"}), Rows(m_vNodes[1]));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  // Grid row n belongs to node n, and list row c must match grid column c in both name and value.
  for (size_t l_n = 0; l_n < m_vNodes.size(); ++l_n) {
    SCOPED_TRACE(l_n);
    Strings l_vRows = Rows(m_vNodes[l_n]);
    ASSERT_EQ(2u, l_vRows.size());
    for (int l_c = 0; l_c < 2; ++l_c)
      EXPECT_EQ((Grid()->GetColLabelValue(l_c) + wxT("=") + Grid()->GetCellValue(l_n, l_c)).utf8_string(),
                l_vRows[l_c]);
  }
  // The loop only shows that net and grid agree. This fixed expectation also catches a value that
  // was lost or changed in both.
  EXPECT_EQ((Strings{"Main=MassAction(1)", "Fast=MassAction(9)"}), Rows(m_vNodes[1]));
}

TEST_F(FunctionOverview, CancelLeavesEveryListAsItWas) {
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"F3"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  widgets_test::Type(Grid(), 0, 0, wxT("7"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  // Neither the added set nor the 7 typed over Main's value in row 0 has reached t0.
  EXPECT_EQ((Strings{"Main=MassAction(1)", "F2=0"}), Rows(m_vNodes[0]));
}

TEST_F(FunctionOverview, RefusalsLeaveTheGridAlone) {
  // One refused action: the button, the columns selected before it and the single message
  // expected. A null answer means that none is prepared, as the refusal depends on the selection
  // alone.
  struct Case {
    int m_nButton;
    std::vector<int> m_vSelected;
    const char* m_pchAnswer;  // text typed into the prompt, or null
    const char* m_pchMessage;
  } const l_aCases[] = {
      {Dlg::ID_ADD, {}, "F2", "Invalid function set name: The inputed name is already existing."},
      {Dlg::ID_ADD, {}, "a:b", "Invalid function set name: The name of a set must not contain \":\"."},
      {Dlg::ID_ADD, {}, "", "Invalid function set name: The name of a set must not be empty."},
      {Dlg::ID_DELETE, {}, nullptr, "Invalid function function choice: Select column(s) to delete."},
      {Dlg::ID_DELETE, {0}, nullptr, "Error: Main function set cannot be removed."},
      {Dlg::ID_RENAME, {0, 1}, nullptr, "Invalid function function choice: Select a single column to rename."},
      {Dlg::ID_RENAME, {0}, nullptr, "Invalid function set choice: Main function set cannot be renamed."},
      {Dlg::ID_RENAME, {1}, "Main", "Invalid function set name: Do not use an already existing function set name."},
      {Dlg::ID_RENAME, {1}, "F2", "Invalid function set name: Do not use an already existing function set name."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage);
    // Created anew for each case, so an answer cannot carry over into the next one.
    widgets_test::PromptAnswers l_cAnswers;
    if (l_rCase.m_pchAnswer) l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    SelectCols(l_rCase.m_vSelected);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, l_rCase.m_nButton));
    // Taking the messages also empties the record for the next case. All cases share one dialog,
    // so each relies on the labels being unchanged after the one before.
    EXPECT_EQ((Strings{l_rCase.m_pchMessage}), widgets_test::Messages());
    EXPECT_EQ((Strings{"Main", "F2"}), Labels());
  }
}

TEST_F(FunctionOverview, DeletingTakesExactlyTheSelectedColumns) {
  widgets_test::PromptAnswers l_cAnswers;
  l_cAnswers.m_dAnswers = {"A", "B"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  // The columns are now Main, F2, A, B. Once column 1 is gone, B moves from 3 to 2, so a deletion
  // that ignored the shift would miss it.
  SelectCols({1, 3});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  EXPECT_EQ((Strings{"Main", "A"}), Labels());
  // With Main among the selected columns, only Main is refused: the message appears, yet A is
  // still deleted.
  SelectCols({0, 1});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  EXPECT_EQ((Strings{"Error: Main function set cannot be removed."}), widgets_test::Messages());
  EXPECT_EQ((Strings{"Main"}), Labels());
}
