// The value-set table behind the overview dialogs, without a window: loading the sets of a
// node class, adding, renaming and deleting sets, and writing the table back to every node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

namespace {

using Strings = std::vector<std::string>;

// The cast is unchecked, so this is only for nodes whose class has a FunctionList of this type,
// such as the transitions here.
KR_DS_ColListAttribute* FunctionsOf(KR_DS_Node* p_pcNode) {
  return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
}

// Rows of a node's list as "set=value".
Strings Rows(KR_DS_Node* p_pcNode) {
  // Column 0 of the list holds the set's name and column 1 its value.
  Strings l_v;
  KR_DS_ColListAttribute* l_pcList = FunctionsOf(p_pcNode);
  for (unsigned l_n = 0; l_n < l_pcList->GetRowCount(); ++l_n)
    l_v.push_back((l_pcList->GetCell(l_n, 0) + wxT("=") + l_pcList->GetCell(l_n, 1)).utf8_string());
  return l_v;
}

Strings Columns(const KR_WDG_GridModelSets& p_rModel) {
  Strings l_v;
  for (size_t l_n = 0; l_n < p_rModel.GetColCount(); ++l_n)
    l_v.push_back(p_rModel.GetColLabel(l_n).utf8_string());
  return l_v;
}

// Three stochastic transitions t0..t2 carrying the sets Main and F2 with their own rates.
class ValueSetModel : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    for (int l_n = 0; l_n < 3; ++l_n) {
      KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("t%d"), l_n), false);
      KR_DS_ColListAttribute* l_pcList = FunctionsOf(l_pcNode);
      // Row 0 is the main set, which already has its name, so only the value is written. The
      // numbers differ per node: t0 gets MassAction(1) and 0*2, t2 gets MassAction(3) and 2*2,
      // which makes a mixed-up row show.
      l_pcList->SetCell(0, 1, wxString::Format(wxT("MassAction(%d)"), l_n + 1));
      // A later node comes with the sets the class already has.
      if (l_pcList->GetRowCount() < 2) l_pcList->AppendEmptyRow();
      ASSERT_EQ(2u, l_pcList->GetRowCount());
      l_pcList->SetCell(1, 0, wxT("F2"));
      l_pcList->SetCell(1, 1, wxString::Format(wxT("%d*2"), l_n));
      m_vNodes.push_back(l_pcNode);
    }
    // Loaded last, because the model keeps its own copy of the cells: a list changed afterwards is
    // seen only after another Load.
    m_cModel.Load(m_vNodes, wxT("FunctionList"));
  }

  // Declared before the graph, which holds a pointer to it. Members are destroyed in reverse
  // order, so the graph goes first.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vNodes;
  KR_WDG_GridModelSets m_cModel;
};

}  // namespace

TEST_F(ValueSetModel, LoadShowsOneRowPerNodeAndOneColumnPerSet) {
  EXPECT_EQ((Strings{"Main", "F2"}), Columns(m_cModel));
  ASSERT_EQ(3u, m_cModel.GetRowCount());
  EXPECT_EQ(wxT("t1"), m_cModel.GetRowLabel(1));
  EXPECT_EQ(wxT("MassAction(3)"), m_cModel.GetCell(2, 0));
  EXPECT_EQ(wxT("1*2"), m_cModel.GetCell(1, 1));
  // Nothing of the net changes before saving.
  m_cModel.SetCell(0, 0, wxT("5"));
  // Neither the changed cell nor the added set may show in the node's own list until Save is
  // called.
  ASSERT_TRUE(m_cModel.AddSet(wxT("F3")));
  EXPECT_EQ((Strings{"Main=MassAction(1)", "F2=0*2"}), Rows(m_vNodes[0]));
}

// The columns go from Main, F2 to Main, F2, F3, then F2 becomes Slow and F4 is added behind F3.
// Deleting column 1 removes Slow and leaves Main, F3, F4. F4 copies F3, so the 7 typed for t2 must
// turn up in both.
TEST_F(ValueSetModel, AddRenameDeleteThenSaveReachesEveryNodeInColumnOrder) {
  ASSERT_TRUE(m_cModel.AddSet(wxT("F3")));
  // A new set starts with each node's value of the last set.
  EXPECT_EQ(wxT("2*2"), m_cModel.GetCell(2, 2));
  m_cModel.SetCell(2, 2, wxT("7"));
  ASSERT_TRUE(m_cModel.RenameSet(1, wxT("Slow")));
  ASSERT_TRUE(m_cModel.AddSet(wxT("F4")));
  ASSERT_TRUE(m_cModel.DeleteSets({1}));
  ASSERT_TRUE(m_cModel.Save()) << m_cModel.GetLastError();
  EXPECT_EQ((Strings{"Main", "F3", "F4"}), Columns(m_cModel));
  for (size_t l_n = 0; l_n < m_vNodes.size(); ++l_n) {
    SCOPED_TRACE(l_n);
    Strings l_vRows = Rows(m_vNodes[l_n]);
    ASSERT_EQ(3u, l_vRows.size());
    // Compares the net with the model cell by cell; the fixed values for t2 below catch the case
    // where both are wrong in the same way.
    for (size_t l_c = 0; l_c < 3; ++l_c)
      EXPECT_EQ((m_cModel.GetColLabel(l_c) + wxT("=") + m_cModel.GetCell(l_n, l_c)).utf8_string(),
                l_vRows[l_c]);
  }
  EXPECT_EQ((Strings{"Main=MassAction(3)", "F3=7", "F4=7"}), Rows(m_vNodes[2]));
}

TEST_F(ValueSetModel, SetNamesThatWouldBreakTheListAreRefused) {
  // One name is tried twice per case, as a new set and as the new name of F2. The results differ
  // only for "F2" itself: as a new set it clashes with the existing one, as a rename it changes
  // nothing.
  struct Case {
    const char* m_pchName;
    bool m_bAccepted;
    bool m_bRenamesF2;  // renaming F2 to its own name is no clash
  } const l_aCases[] = {
      {"F3", true, true},   {"", false, false},     {"a:b", false, false}, {":", false, false},
      {"F2", false, true},  {"Main", false, false},
      {"f2", true, true},  // names are case-sensitive
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // A copy, so that a set accepted in one case is not there in the next.
    KR_WDG_GridModelSets l_cModel = m_cModel;
    wxString l_sError;
    EXPECT_EQ(l_rCase.m_bAccepted, l_cModel.AddSet(wxString::FromUTF8(l_rCase.m_pchName), &l_sError));
    EXPECT_EQ(l_rCase.m_bAccepted, l_sError.IsEmpty()) << l_sError;
    EXPECT_EQ(l_rCase.m_bAccepted ? 3u : 2u, l_cModel.GetColCount());
    // Starts over before the rename: "F3" has just been added to the copy, and renaming F2 to it
    // would clash.
    l_cModel = m_cModel;
    EXPECT_EQ(l_rCase.m_bRenamesF2, l_cModel.RenameSet(1, wxString::FromUTF8(l_rCase.m_pchName)));
  }
  // The main set keeps its name.
  wxString l_sError;
  EXPECT_FALSE(m_cModel.RenameSet(0, wxT("Other"), &l_sError));
  EXPECT_FALSE(l_sError.IsEmpty());
  // With two sets there is no column 5; the index is refused, and the error text may be left out
  // of the call.
  EXPECT_FALSE(m_cModel.RenameSet(5, wxT("Other")));
  EXPECT_EQ((Strings{"Main", "F2"}), Columns(m_cModel));
}

TEST_F(ValueSetModel, ProposedNameIsOneNoSetHas) {
  // The proposal is not the lowest free number, as "F-Set 1" is free too. It fits a count that
  // starts behind the two existing sets and moves on while the name is taken: 3 at first, then 4
  // once "F-Set 3" exists, then 5.
  EXPECT_EQ(wxT("F-Set 3"), m_cModel.ProposeName(wxT("F-Set ")));
  ASSERT_TRUE(m_cModel.RenameSet(1, wxT("F-Set 3")));
  EXPECT_EQ(wxT("F-Set 4"), m_cModel.ProposeName(wxT("F-Set ")));
  ASSERT_TRUE(m_cModel.AddSet(m_cModel.ProposeName(wxT("F-Set "))));
  EXPECT_EQ(wxT("F-Set 5"), m_cModel.ProposeName(wxT("F-Set ")));
  KR_WDG_GridModelSets l_cEmpty;
  l_cEmpty.Load({}, wxT("FunctionList"));
  EXPECT_EQ(wxT("F-Set 1"), l_cEmpty.ProposeName(wxT("F-Set ")));
  // Into a class without nodes the first set comes empty.
  ASSERT_TRUE(l_cEmpty.AddSet(wxT("F-Set 1")));
  EXPECT_EQ(0u, l_cEmpty.GetRowCount());
}

TEST_F(ValueSetModel, DeletingRemovesExactlyTheSelectedColumns) {
  for (const char* l_pchName : {"A", "B", "C"}) ASSERT_TRUE(m_cModel.AddSet(wxString::FromUTF8(l_pchName)));
  // Each cell of row 1 gets its column's own name, so a deletion that shifts labels and cells
  // differently is noticed below.
  for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
    m_cModel.SetCell(1, l_nCol, m_cModel.GetColLabel(l_nCol));
  // The columns are Main, F2, A, B, C with the indices 0 to 4. Selecting 3, 3, 9 removes B once
  // and ignores the index that does not exist. Selecting 0, 1, 2 reports failure because of the
  // main set, yet F2 and A are gone, so a false result does not mean that nothing changed.
  struct Case {
    std::vector<size_t> m_vSelected;
    bool m_bDone;
    Strings m_vLeft;
  } const l_aCases[] = {
      {{2, 3}, true, {"Main", "F2", "C"}},
      {{1, 3}, true, {"Main", "A", "C"}},  // not one block
      {{4, 1}, true, {"Main", "A", "B"}},  // in any order
      {{2}, true, {"Main", "F2", "B", "C"}},
      {{0, 1, 2}, false, {"Main", "B", "C"}},  // the main set stays, the rest goes
      {{0}, false, {"Main", "F2", "A", "B", "C"}},
      {{}, false, {"Main", "F2", "A", "B", "C"}},
      {{3, 3, 9}, true, {"Main", "F2", "A", "C"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(::testing::PrintToString(l_rCase.m_vSelected));
    KR_WDG_GridModelSets l_cModel = m_cModel;
    wxString l_sError;
    EXPECT_EQ(l_rCase.m_bDone, l_cModel.DeleteSets(l_rCase.m_vSelected, &l_sError));
    EXPECT_EQ(l_rCase.m_bDone, l_sError.IsEmpty());
    EXPECT_EQ(l_rCase.m_vLeft, Columns(l_cModel));
    // Cells went with their columns.
    for (size_t l_nCol = 0; l_nCol < l_cModel.GetColCount(); ++l_nCol)
      EXPECT_EQ(l_cModel.GetColLabel(l_nCol), l_cModel.GetCell(1, l_nCol));
  }
}

// The first node decides which sets there are. t1 has one more, which Save drops from its list; t2
// lacks F2, which is shown empty and written back as an empty row.
TEST_F(ValueSetModel, UnevenListsAreAlignedToTheFirstNodesSets) {
  KR_DS_ColListAttribute* l_pcLonger = FunctionsOf(m_vNodes[1]);
  unsigned l_nRow = l_pcLonger->AppendEmptyRow();
  l_pcLonger->SetCell(l_nRow, 0, wxT("Extra"));
  l_pcLonger->SetCell(l_nRow, 1, wxT("9"));
  FunctionsOf(m_vNodes[2])->RemoveRow(1);
  // The lists were changed behind the model's back, so it has to read them again.
  m_cModel.Load(m_vNodes, wxT("FunctionList"));
  EXPECT_EQ((Strings{"Main", "F2"}), Columns(m_cModel));
  EXPECT_EQ(wxT(""), m_cModel.GetCell(2, 1));
  ASSERT_TRUE(m_cModel.Save());
  EXPECT_EQ((Strings{"Main=MassAction(2)", "F2=1*2"}), Rows(m_vNodes[1]));
  EXPECT_EQ((Strings{"Main=MassAction(3)", "F2="}), Rows(m_vNodes[2]));
}

TEST_F(ValueSetModel, SaveRefusesWhenANodeHasNoSuchListAndChangesNothing) {
  std::vector<KR_DS_Node*> l_vNodes = m_vNodes;
  // The place stands last, behind three nodes that could be written. A Save that checked node by
  // node while writing would already have changed t0 when it met the place.
  l_vNodes.push_back(m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1));
  m_cModel.Load(l_vNodes, wxT("FunctionList"));
  m_cModel.SetCell(0, 0, wxT("42"));
  ASSERT_TRUE(m_cModel.AddSet(wxT("F3")));
  EXPECT_FALSE(m_cModel.Save());
  EXPECT_NE(wxNOT_FOUND, m_cModel.GetLastError().Find(wxT("FunctionList")));
  EXPECT_EQ((Strings{"Main=MassAction(1)", "F2=0*2"}), Rows(m_vNodes[0]));
}
