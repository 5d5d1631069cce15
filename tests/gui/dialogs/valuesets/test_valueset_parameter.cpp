// The "Parameter overview" over three parameters with the sets Main and P-Set 2: values must
// be real numbers, sets are added, renamed and deleted in the grid, and only OK writes the grid
// to every parameter.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "test_valueset_editing.h"
#include "test_widgets_table_support.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StParameterList.h"

namespace {

using Strings = std::vector<std::string>;
using Dlg = KR_DLG_StParameterOverview;

// Each test starts with three parameters, k0 to k2, each holding a two-row list, and a dialog
// already built over them. Edits go to the dialog's grid; Labels() reads that grid while Rows()
// reads a parameter's own list, so comparing the two shows whether anything has been written back.
class ParameterOverview : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is dropped on purpose: reading the messages also empties them, so a test sees
    // only its own.
    widgets_test::Messages();
    KR_DS_Nodeclass* l_pcClass = m_cGraph.AddNodes(wxT("Parameter"));
    l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
    l_pcClass->AddAttribute(new KR_DS_ColListAttribute(wxT("ParameterList"), 0, 2));
    for (int l_n = 0; l_n < 3; ++l_n) {
      KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("k%d"), l_n), false);
      KR_DS_ColListAttribute* l_pcList = List(l_pcNode);
      // Rows must count from 0, because the row number goes into the value below.
      l_pcList->Clear();
      for (const wxChar* l_pchSet : {wxT("Main"), wxT("P-Set 2")}) {
        const unsigned l_nRow = l_pcList->AppendEmptyRow();
        l_pcList->SetCell(l_nRow, 0, l_pchSet);
        // The value tells parameter and set apart: k2 gets 2 + 10 * 0, "2.5", for Main and 2 + 10
        // * 1, "12.5", for P-Set 2.
        l_pcList->SetCell(l_nRow, 1, wxString::Format(wxT("%d.5"), l_n + 10 * static_cast<int>(l_nRow)));
      }
      m_vNodes.push_back(l_pcNode);
    }
    // Built last, when the lists it shows are filled.
    m_pcDialog = new Dlg(nullptr, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, m_cGraph.Get());
  }
  // A wxWidgets top-level window is given up with Destroy(), which can put the deletion off until
  // pending events are done.
  void TearDown() override { m_pcDialog->Destroy(); }

  // The cast is unchecked: it holds for nodes whose "ParameterList" was added in SetUp().
  static KR_DS_ColListAttribute* List(KR_DS_Node* p_pcNode) {
    return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("ParameterList")));
  }
  // One "set=value" string for each row, such as "Main=0.5" for k0.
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
  // Replaces the selection; the true adds each column to those already selected. An empty vector
  // leaves nothing selected.
  void SelectCols(std::vector<int> p_vCols) {
    Grid()->ClearSelection();
    for (int l_nCol : p_vCols) Grid()->SelectCol(l_nCol, true);
  }

  gui_test::NamedGraph m_cGraph{wxT("Stochastic Petri Net")};
  // In order of creation, so the index is also the parameter's row in the grid.
  std::vector<KR_DS_Node*> m_vNodes;
  Dlg* m_pcDialog = nullptr;
};

}  // namespace

TEST_F(ParameterOverview, ValuesMustBeRealNumbers) {
  EXPECT_EQ((Strings{"Main", "P-Set 2"}), Labels());
  EXPECT_EQ(wxT("k1"), Grid()->GetRowLabelValue(1));
  struct Case {
    const char* m_pchText;
    bool m_bAccepted;
  } const l_aCases[] = {{"abc", false}, {"2.5e-3", true}, {"", false}, {"7", true}, {"1,5", false}, {"-4", true}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    // Changes from case to case: "abc" must leave 11.5, but the empty text must leave the 2.5e-3
    // accepted just before it.
    const wxString l_sBefore = Grid()->GetCellValue(1, 1);
    valueset_test::Edit(Grid(), 1, 1, wxString::FromUTF8(l_rCase.m_pchText));
    if (l_rCase.m_bAccepted) {
      EXPECT_EQ(Strings{}, widgets_test::Messages());
      // The text stays as typed; 2.5e-3 is not rewritten as 0.0025.
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchText), Grid()->GetCellValue(1, 1));
    } else {
      EXPECT_EQ((Strings{"Error: The parameter value must be a real value. The inputed value is invalid."}),
                widgets_test::Messages());
      EXPECT_EQ(l_sBefore, Grid()->GetCellValue(1, 1));
    }
  }
}

TEST_F(ParameterOverview, AddRenameDeleteThenOkWritesTheColumnsToEveryParameter) {
  widgets_test::PromptAnswers l_cAnswers;
  // Used up in order: two for the additions, the third for the renaming. The @ is accepted when
  // adding and refused when renaming.
  l_cAnswers.m_dAnswers = {"fast@1", "slow", "fast@2"};
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_ADD));
  // The proposed number is one more than the sets present, whatever their names: 2 sets give P-Set
  // 3, and with fast@1 added, 3 sets give P-Set 4.
  EXPECT_EQ((Strings{"Add parameter set / Name of the new parameter set: / P-Set 3",
                     "Add parameter set / Name of the new parameter set: / P-Set 4"}),
            l_cAnswers.m_vAsked);
  // The new set starts with the values of the last one.
  EXPECT_EQ(wxT("12.5"), Grid()->GetCellValue(2, 3));
  SelectCols({3});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_RENAME));
  EXPECT_EQ((Strings{"Invalid parameter set name: Do not use the symbol @ in the parameter set name."}),
            widgets_test::Messages());
  // Edited after both additions, so for k0 only fast@1 becomes 99 and slow keeps the copied 10.5.
  valueset_test::Edit(Grid(), 0, 2, wxT("99"));
  // Columns 0 and 1: the main set stays, the other goes.
  SelectCols({0, 1});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  EXPECT_EQ((Strings{"Error: Main parameter set cannot be removed."}), widgets_test::Messages());
  // Still "slow", as the renaming was refused; the columns behind the deleted one have moved left.
  EXPECT_EQ((Strings{"Main", "fast@1", "slow"}), Labels());
  // The grid has changed by now, but the parameter's list must not before OK.
  EXPECT_EQ((Strings{"Main=0.5", "P-Set 2=10.5"}), Rows(m_vNodes[0]));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_EQ((Strings{"Main=0.5", "fast@1=99", "slow=10.5"}), Rows(m_vNodes[0]));
  // No cell of k2 was edited, yet its list gets the same sets as k0's.
  EXPECT_EQ((Strings{"Main=2.5", "fast@1=12.5", "slow=12.5"}), Rows(m_vNodes[2]));
}

TEST_F(ParameterOverview, CancelLeavesEveryListAsItWas) {
  SelectCols({1});
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, Dlg::ID_DELETE));
  valueset_test::Edit(Grid(), 0, 0, wxT("3"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  // k1 keeps the set whose column was deleted in the grid.
  EXPECT_EQ((Strings{"Main=1.5", "P-Set 2=11.5"}), Rows(m_vNodes[1]));
}

TEST_F(ParameterOverview, RefusalsLeaveTheSetsAlone) {
  struct Case {
    int m_nButton;
    std::vector<int> m_vSelected;
    // With nullptr no answer is queued, for refusals that concern the selection; "" is an answer
    // of its own, refused as an empty name.
    const char* m_pchAnswer;
    const char* m_pchMessage;
  } const l_aCases[] = {
      {Dlg::ID_ADD, {}, "P-Set 2", "Invalid parameter set name: The inputed name is already existing."},
      {Dlg::ID_ADD, {}, "a:b", "Invalid parameter set name: The name of a set must not contain \":\"."},
      {Dlg::ID_DELETE, {}, nullptr, "Invalid parameter parameter choice: Select column(s) to delete."},
      {Dlg::ID_RENAME, {0, 1}, nullptr, "Invalid parameter parameter choice: Select a single column to rename."},
      {Dlg::ID_RENAME, {0}, nullptr, "Invalid parameter set choice: Main parameter set cannot be renamed."},
      {Dlg::ID_RENAME, {1}, "P-Set 2", "Invalid parameter set name: Do not use an already existing parameter set name."},
      {Dlg::ID_RENAME, {1}, "", "Invalid parameter set name: The name of a set must not be empty."},
  };
  // One dialog serves all cases, since a refusal changes no column. Renaming column 1 to its own
  // name, "P-Set 2", also counts as a duplicate.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage);
    // New for each case, so that no answer is carried over to the next.
    widgets_test::PromptAnswers l_cAnswers;
    if (l_rCase.m_pchAnswer) l_cAnswers.m_dAnswers = {l_rCase.m_pchAnswer};
    SelectCols(l_rCase.m_vSelected);
    ASSERT_TRUE(widgets_test::Press(m_pcDialog, l_rCase.m_nButton));
    EXPECT_EQ((Strings{l_rCase.m_pchMessage}), widgets_test::Messages());
    EXPECT_EQ((Strings{"Main", "P-Set 2"}), Labels());
  }
}

// The property dialog's parameter page opens the overview (titled with the element's class)
// and shows the lists afresh when the overview ends with OK.
TEST_F(ParameterOverview, ThePropertyPagesOverviewButtonOpensIt) {
  const wxString l_sKey = wxT("test|parameters");
  auto* l_pcPrototype = new KR_WDG_StParameterList(wxT("Parameters"));
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, l_pcPrototype);
  KR_DialogAttributeMap l_mAttributes{{l_sKey, KR_AttributeList{List(m_vNodes[0])}}};
  auto* l_pcProperties = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_pcProperties->ShowDialogAttributes(&l_mAttributes));
  KR_WDG_StParameterList* l_pcWidget = nullptr;
  for (KR_WDG_DialogBase* l_pcEach : l_pcProperties->GetWidgets())
    if (auto* l_pcTyped = dynamic_cast<KR_WDG_StParameterList*>(l_pcEach)) l_pcWidget = l_pcTyped;
  ASSERT_NE(nullptr, l_pcWidget);
  wxWindow* l_pcButton = l_pcProperties->FindWindow(l_pcWidget->OverviewId());
  ASSERT_NE(nullptr, l_pcButton);
  EXPECT_TRUE(l_pcButton->IsEnabled());
  // Forgets dialogs recorded so far, so that each press below can be expected to show exactly one.
  korvel_test::TakeShownDialogs();
  // Changed behind the widget's back: its grid goes on showing 10.5 until it reads the list again.
  List(m_vNodes[0])->SetCell(1, 1, wxT("42"));
  // Cancel has to come first: after OK the grid shows 42, and a missing refresh could no longer be
  // told from a wrong one.
  for (int l_nAnswer : {int(wxID_CANCEL), int(wxID_OK)}) {
    SCOPED_TRACE(l_nAnswer);
    korvel_test::PushDialogAnswer(l_nAnswer);
    ASSERT_TRUE(widgets_test::Press(l_pcProperties, l_pcWidget->OverviewId()));
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Parameter", l_vShown[0].title);
    EXPECT_EQ(l_nAnswer == wxID_OK ? wxT("42") : wxT("10.5"), l_pcWidget->GetGrid()->GetCellValue(1, 1));
  }
  delete l_pcProperties;
  // The core is one instance for the whole program, so the test's key must not keep its widget for
  // later tests.
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, nullptr);
}
