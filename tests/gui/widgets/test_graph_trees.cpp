// The upper levels of a net's element and declarations trees, the trees the net creates in the
// main frame's side pane, and the coarse tree's entries.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

#include "GuiFixtures.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_toolkit/KR_TreeItemdata.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using gui_test::DumpTree;
using gui_test::NamedGraph;

namespace {

// A net with classes listed and unlisted in each group, and declaration classes.
void AddClasses(NamedGraph& p_cGraph) {
  p_cGraph.AddNodes(wxT("Place"));
  p_cGraph.AddNodes(wxT("Inner Place"), false);
  p_cGraph.AddNodes(wxT("Transition"));
  p_cGraph.AddEdges(wxT("Edge"));
  // The false that keeps Inner Place out of the element tree does not keep Read Edge out: the
  // expected tree lists it under Edges.
  p_cGraph.AddEdges(wxT("Read Edge"), false);
  p_cGraph.AddMetadata(wxT("Comment"));
  p_cGraph.AddMetadata(wxT("Simple Color Sets"), false)->SetShowInColorsetTree(true);
  // Added between the two color set classes, so the colored net's expected tree shows the
  // grouping: both color set classes come first under Color Sets, then Constants and Functions in
  // the order they were added.
  p_cGraph.AddMetadata(wxT("Constants"), false)->SetShowInDeclarationTree(true);
  p_cGraph.AddMetadata(wxT("Alias Color Sets"), false)->SetShowInColorsetTree(true);
  p_cGraph.AddMetadata(wxT("Functions"), false)->SetShowInDeclarationTree(true);
}

// The side pane lives in the main frame.
class SidePane : public testing::Test {
 protected:
  // GoogleTest builds a new fixture per test, so every test has its own frame. The frame is
  // destroyed after the test body's locals, so a graph declared in a test goes while the side pane
  // still exists.
  KR_GUI_Mainframe m_cMain{nullptr, wxT("Korvel 2")};
};

TEST_F(SidePane, ElementTreeOfAPetriNet) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  AddClasses(l_cGraph);
  auto* l_pcTree = new KR_WDG_GraphTreectrl(m_cMain.GetHierarchyContainer(), wxID_ANY);
  // Inner Place is missing here, and so are the four classes marked for the color set or
  // declarations tree; of the metadata only Comment remains.
  const std::string l_sExpected =
      "Petri Net+ [2,2,4] Root item -\n"
      "  Elements+ [2,3,4] Elements -\n"
      "    Place [2,3,-1] Place Place\n"
      "    Transition [2,3,-1] Transition Transition\n"
      "  Edges+ [2,3,4] Edges -\n"
      "    Edge [2,3,-1] Edge Edge\n"
      "    Read Edge [2,3,-1] Read Edge Read Edge\n"
      "  Metadata+ [2,3,4] Metadata -\n"
      "    Comment [2,3,-1] Comment Comment\n";
  ASSERT_TRUE(l_cGraph->AddToTreectrl(l_pcTree));
  EXPECT_EQ(DumpTree(l_pcTree, l_cGraph.ClassNames()), l_sExpected);
  // Filling the tree again starts afresh.
  ASSERT_TRUE(l_cGraph->AddToTreectrl(l_pcTree));
  // An identical dump means the second fill replaced the groups; had it appended to them,
  // Elements, Edges and Metadata would each stand there twice.
  EXPECT_EQ(DumpTree(l_pcTree, l_cGraph.ClassNames()), l_sExpected);
  EXPECT_FALSE(l_cGraph->AddToTreectrl(nullptr));
  // This tree was made with new and not through the graph, so the test takes it out itself, while
  // the graph that filled it is still alive.
  l_pcTree->Remove();
}

// Both nets get the same classes, so the difference comes from the net class alone: the colored
// net gains a Color Sets group, while the plain one leaves Simple and Alias Color Sets out
// altogether.
TEST_F(SidePane, DeclarationTreePerNetclass) {
  struct Case {
    const char* m_pchNet;
    const char* m_pchTree;
  } l_aCases[] = {
      {"Petri Net",
       "Declarations+ [2,2,4] Root item -\n"
       "  Constants [2,3,4] Constants -\n"
       "  Functions [2,3,4] Functions -\n"},
      {"Colored Petri Net",
       "Declarations+ [2,2,4] Root item -\n"
       "  Color Sets+ [2,3,4] Color Sets -\n"
       "    Simple Color Sets [2,3,4] Simple Color Sets -\n"
       "    Alias Color Sets [2,3,4] Alias Color Sets -\n"
       "  Constants [2,3,4] Constants -\n"
       "  Functions [2,3,4] Functions -\n"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchNet);
    // The graph lives for one turn of the loop and takes its declarations tree with it, so the
    // next net starts with none.
    NamedGraph l_cGraph(wxString::FromUTF8(l_cCase.m_pchNet));
    AddClasses(l_cGraph);
    KR_WDG_DeclarationTreectrl* l_pcTree = l_cGraph->CreateDeclarationTree();
    ASSERT_NE(l_pcTree, nullptr);
    ASSERT_TRUE(l_cGraph->AddToDeclarationTreectrl(l_pcTree));
    EXPECT_EQ(DumpTree(l_pcTree), l_cCase.m_pchTree);
  }
  NamedGraph l_cGraph(wxT("Petri Net"));
  EXPECT_FALSE(l_cGraph->AddToDeclarationTreectrl(nullptr));
}

TEST_F(SidePane, TreesAreMadeOnceInTheirContainers) {
  // Both containers belong to the frame, so these pointers stay good after the graph in the inner
  // block is gone and can show what it left behind.
  KR_GUI_DevbarContainer* l_pcHierarchy = m_cMain.GetHierarchyContainer();
  KR_GUI_DevbarContainer* l_pcDeclarations = m_cMain.GetDeclarationContainer();
  {
    NamedGraph l_cGraph(wxT("Petri Net"));
    KR_WDG_CoarseTreectrl* l_pcCoarse = l_cGraph->CreateCoarseTree();
    ASSERT_NE(l_pcCoarse, nullptr);
    // A repeated call hands back the existing tree; the counts of 1 further down confirm that no
    // second one was added beside it.
    EXPECT_EQ(l_cGraph->CreateCoarseTree(), l_pcCoarse);
    EXPECT_EQ(l_pcCoarse->GetId(), KR_ID_COARSE_TREE);
    EXPECT_EQ(l_pcCoarse->GetParent(), l_pcHierarchy);
    // Masking before comparing demands that each bit of 0x2005 is set and lets the control carry
    // further style bits.
    EXPECT_EQ(l_pcCoarse->GetWindowStyleFlag() & 0x2005, 0x2005);
    EXPECT_EQ(l_pcCoarse->GetGraph(), l_cGraph.Get());
    KR_WDG_DeclarationTreectrl* l_pcDecl = l_cGraph->CreateDeclarationTree();
    ASSERT_NE(l_pcDecl, nullptr);
    EXPECT_EQ(l_cGraph->CreateDeclarationTree(), l_pcDecl);
    EXPECT_EQ(l_pcDecl->GetId(), KR_ID_DECLARATION_TREE);
    EXPECT_EQ(l_pcDecl->GetParent(), l_pcDeclarations);
    EXPECT_EQ(l_pcHierarchy->GetTreeCount(), 1u);
    EXPECT_EQ(l_pcDeclarations->GetTreeCount(), 1u);

    // A tree that goes by itself is made anew on the next call.
    l_pcCoarse->Remove();
    EXPECT_EQ(l_pcHierarchy->GetTreeCount(), 0u);
    // The graph must have forgotten the removed tree, or it would return the old pointer here. The
    // count going from 0 to 1 is the evidence, since a new tree could happen to get the old
    // address.
    ASSERT_NE(l_cGraph->CreateCoarseTree(), nullptr);
    EXPECT_EQ(l_pcHierarchy->GetTreeCount(), 1u);
  }
  // The graph takes its trees with it.
  EXPECT_EQ(l_pcHierarchy->GetTreeCount(), 0u);
  EXPECT_EQ(l_pcDeclarations->GetTreeCount(), 0u);

  // A copy graph leaves them in place, without a graph.
  KR_WDG_CoarseTreectrl* l_pcLeft = nullptr;
  {
    NamedGraph l_cCopy(wxT("Petri Net"));
    // Set before the tree is made and long before the graph ends, because the flag decides what
    // happens to the tree at that end.
    l_cCopy->SetCopy(true);
    l_pcLeft = l_cCopy->CreateCoarseTree();
  }
  // An assertion that stops the test, since the next lines use l_pcLeft and may do so only if the
  // tree outlived its graph.
  ASSERT_EQ(l_pcHierarchy->GetTreeCount(), 1u);
  // The tree outlives the graph it pointed to, so that pointer has to be cleared; otherwise it
  // would dangle.
  EXPECT_EQ(l_pcLeft->GetGraph(), nullptr);
  l_pcLeft->Remove();
}

// Uses no fixture, so no frame is built. The first assertion checks this precondition, as a frame
// left over from elsewhere would let the trees be created.
TEST(SidePaneMissing, TreesNeedTheMainFrame) {
  ASSERT_EQ(KR_GUI_Mainframe::GetMainframe(), nullptr);
  NamedGraph l_cGraph(wxT("Petri Net"));
  EXPECT_EQ(l_cGraph->CreateCoarseTree(), nullptr);
  // Read before CreateDeclarationTree is called, so the text can only stem from the coarse tree's
  // failure or something earlier.
  EXPECT_TRUE(l_cGraph->GetLastError().Contains(wxT("l_pcMainframe is NULL, we return NULL")));
  EXPECT_EQ(l_cGraph->CreateDeclarationTree(), nullptr);
}

// Records double clicks that reach it.
class CountingItemdata : public KR_TreeItemdata {
 public:
  // The counter stays the caller's and must outlive the tree item that carries this data.
  CountingItemdata(int* p_pnCount) : KR_TreeItemdata(wxT("counting")), m_pnCount(p_pnCount) {}
  void OnDoubleClick(KR_WDG_Treectrl*) override { ++*m_pnCount; }

 private:
  int* m_pnCount;
};

TEST_F(SidePane, DoubleClickGoesToTheItemDataWhichDoesNothing) {
  NamedGraph l_cGraph(wxT("Colored Petri Net"));
  AddClasses(l_cGraph);
  auto* l_pcTree = new KR_WDG_GraphTreectrl(m_cMain.GetHierarchyContainer(), wxID_ANY);
  ASSERT_TRUE(l_cGraph->AddToTreectrl(l_pcTree));
  int l_nCount = 0;
  // The tree takes ownership of the item data, as wxTreeCtrl does, so there is no delete for it.
  // The two -1 values mean no image.
  wxTreeItemId l_cCounting =
      l_pcTree->AppendItem(l_pcTree->GetRootItem(), wxT("counting"), -1, -1, new CountingItemdata(&l_nCount));
  // Taken after the counting item was added, so that item is part of both dumps and cannot cause a
  // difference.
  const std::string l_sBefore = DumpTree(l_pcTree);

  // The ids are gathered before the first event is sent, so nothing a handler does to the tree can
  // disturb the walk.
  std::vector<wxTreeItemId> l_vItems;
  for (wxTreeItemId l_cItem = l_pcTree->GetRootItem(); l_cItem.IsOk(); l_cItem = l_pcTree->GetNext(l_cItem))
    l_vItems.push_back(l_cItem);
  for (const wxTreeItemId& l_cItem : l_vItems) {
    // A hand-made activation event stands for the double click. ProcessEvent returns after the
    // handlers have run, so the count can be read straight after the loop.
    wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, l_pcTree, l_cItem);
    l_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  // Every item got one event, the root included, so 1 means that the data was called for its own
  // item and for no other.
  EXPECT_EQ(l_nCount, 1);
  EXPECT_EQ(DumpTree(l_pcTree), l_sBefore);
  EXPECT_TRUE(l_pcTree->GetItemParent(l_cCounting).IsOk());
  l_pcTree->Remove();
}

TEST_F(SidePane, CoarseTreeEntriesSitUnderTheirNetInNameOrder) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  // The entries below name their parent by net number, so the net needs its number before they are
  // appended.
  l_cGraph->SetNetnumber(1);
  KR_WDG_CoarseTreectrl* l_pcTree = l_cGraph->CreateCoarseTree();
  ASSERT_NE(l_pcTree, nullptr);
  KR_DS_Coarse l_cA(wxT("Subnet"), wxT("Place"), l_cGraph.Get(), false);
  KR_DS_Coarse l_cB(wxT("Subnet"), wxT("Place"), l_cGraph.Get(), false);
  KR_DS_Coarse l_cInner(wxT("Subnet"), wxT("Place"), l_cGraph.Get(), false);
  l_cA.SetNetnumber(9, 0, false);
  l_cB.SetNetnumber(10, 0, false);
  l_cInner.SetNetnumber(11, 0, false);

  EXPECT_TRUE(l_pcTree->AppendFileItem(1, &l_cA).IsOk());
  wxTreeItemId l_cItemB = l_pcTree->AppendFileItem(1, &l_cB);
  // The first argument picks the parent: 1 is the net itself and 10 is l_cB, so l_cInner lands one
  // level deeper. No net has 42, and the result is an invalid id.
  EXPECT_TRUE(l_pcTree->AppendFileItem(10, &l_cInner).IsOk());
  EXPECT_FALSE(l_pcTree->AppendFileItem(42, &l_cInner).IsOk());
  EXPECT_FALSE(l_pcTree->AppendFileItem(1, nullptr).IsOk());
  // Names are ordered as text, not by number: "Coarse (10)" precedes "Coarse (9)" because '1'
  // sorts before '9', even though 9 was appended first. The two refused calls left no entry.
  EXPECT_EQ(DumpTree(l_pcTree),
            "Top Level+ [0,1,4] Top Level -\n"
            "  Coarse (10)+ [2,3,4] Coarse (10) -\n"
            "    Coarse (11) [2,3,4] Coarse (11) -\n"
            "  Coarse (9) [2,3,4] Coarse (9) -\n");
  auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(l_pcTree->GetItemData(l_cItemB));
  ASSERT_NE(l_pcData, nullptr);
  // The entry refers to the very object it was given, not to a copy.
  EXPECT_EQ(l_pcData->GetCoarse(), &l_cB);
  EXPECT_EQ(l_pcData->GetNetnumber(), 10u);

  // A renamed entry moves to its place among its siblings.
  l_cB.SetNetnumber(8, 10, false);
  l_pcTree->UpdateEntry(l_cItemB, &l_cB);
  wxTreeItemIdValue l_cCookie;
  // "Coarse (8)" sorts before "Coarse (9)", so the renamed entry is the first child. The cookie is
  // needed by GetFirstChild but not used further.
  EXPECT_EQ(l_pcTree->GetItemText(l_pcTree->GetFirstChild(l_pcTree->GetRootItem(), l_cCookie)),
            wxT("Coarse (8)"));
}

}  // namespace
