// Moving through a net's hierarchy from its windows: Go Up, First Child, Next and Previous
// Sibling over a three-level net made here, the hierarchy tree following the active window,
// the tree's searches, and a closed window's geometry kept.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include "DialogAnswers.h"
#include "ViewFixture.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_TreeItemdata.h"

namespace {

// Top Level holds "outer" (whose subnet holds "inner") and "side": three levels, and two
// siblings at the first.
class ShellHierarchyTest : public ViewTest {
 protected:
  // Folds from the inside out, as a subnet has to exist before it can be put into another. A
  // becomes "inner", inner's node and B become "outer", and C becomes "side". The tree is made
  // after the folds, when all three subnets exist.
  void Build() {
    Open();
    KR_Graphic* l_pcA = ClickNode(wxT("Place"), 1000, 1000);
    KR_Graphic* l_pcB = ClickNode(wxT("Place"), 1200, 1000);
    KR_Graphic* l_pcC = ClickNode(wxT("Place"), 1600, 1000);
    ASSERT_TRUE(l_pcA && l_pcB && l_pcC);
    m_pcInner = Fold({l_pcA});
    ASSERT_NE(nullptr, m_pcInner);
    // The first graphic of the inner node stands for it on the net, so folding it together with B
    // moves the whole inner subnet one level down.
    m_pcOuter = Fold({m_pcInner->GetGraphics()->front(), l_pcB});
    ASSERT_NE(nullptr, m_pcOuter);
    m_pcSide = Fold({l_pcC});
    ASSERT_NE(nullptr, m_pcSide);
    m_pcTree = m_pcGraph->CreateCoarseTree();
    ASSERT_NE(nullptr, m_pcTree);
    // Drops dialogs recorded while building, so that they do not count against a test.
    korvel_test::TakeShownDialogs();
  }


  // The same text labels the subnet's tree entry, so it serves both for finding entries and for
  // comparing with Current.
  std::string Label(KR_DS_Node* p_pcNode) {
    return p_pcNode->GetCoarse()->GetLabelAttributeLabel().utf8_string();
  }
  // Gives an empty string when the tree has no current item, so a comparison fails with a readable
  // text.
  std::string Current() {
    wxTreeItemId l_cItem = m_pcTree->GetCurrentItem();
    return l_cItem.IsOk() ? m_pcTree->GetItemText(l_cItem).utf8_string() : "";
  }
  // The frame of the active net window.
  KR_GUI_Childframe* Active() { return KR_GUI_Mainframe::GetMainframe()->GetActiveChildframe(); }
  // The event goes to whichever net window is active at that moment, so consecutive calls go on
  // from where the last one ended.
  void Navigate(int p_nId) {
    KR_GUI_Childframe* l_pcFrame = Active();
    ASSERT_NE(nullptr, l_pcFrame);
    wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
    l_cEvent.SetEventObject(l_pcFrame);
    l_pcFrame->ProcessWindowEvent(l_cEvent);
    Settle();
  }
  // Gives null when the subnet has no document or the document has no view yet, so a non-null
  // result shows that the window was opened.
  wxWindow* FrameOf(KR_DS_Node* p_pcNode) {
    KR_MDI_CoarseDoc* l_pcSub = KR_MDI_CoarseDoc::FindSubnet(p_pcNode->GetCoarse());
    return l_pcSub && l_pcSub->GetFirstView() ? l_pcSub->GetFirstView()->GetFrame() : nullptr;
  }

  // Null until Build has run. The nodes belong to the net and are not deleted here.
  KR_DS_Node* m_pcInner = nullptr;
  KR_DS_Node* m_pcOuter = nullptr;
  KR_DS_Node* m_pcSide = nullptr;
  KR_WDG_CoarseTreectrl* m_pcTree = nullptr;
};

}  // namespace

TEST_F(ShellHierarchyTest, TheTreeHoldsTheThreeLevels) {
  Build();
  wxTreeItemId l_cRoot = m_pcTree->GetRootItem();
  wxTreeItemId l_cOuter = m_pcTree->FindItemRec(l_cRoot, wxString::FromUTF8(Label(m_pcOuter)));
  wxTreeItemId l_cInner = m_pcTree->FindItemRec(l_cRoot, wxString::FromUTF8(Label(m_pcInner)));
  wxTreeItemId l_cSide = m_pcTree->FindItemRec(l_cRoot, wxString::FromUTF8(Label(m_pcSide)));
  ASSERT_TRUE(l_cOuter.IsOk() && l_cInner.IsOk() && l_cSide.IsOk());
  // Comparing parents proves the nesting, which finding the labels alone would not: inner must
  // hang below outer, not beside it.
  EXPECT_EQ(l_cRoot, m_pcTree->GetItemParent(l_cOuter));
  EXPECT_EQ(l_cOuter, m_pcTree->GetItemParent(l_cInner));
  EXPECT_EQ(l_cRoot, m_pcTree->GetItemParent(l_cSide));
  EXPECT_FALSE(m_pcTree->FindItemRec(l_cRoot, wxT("Top Level")).IsOk()) << "the item itself is not searched";
  EXPECT_FALSE(m_pcTree->FindItemRec(l_cRoot, wxT("no such net")).IsOk());
}

TEST_F(ShellHierarchyTest, NavigationMovesBetweenTheSubnetWindows) {
  Build();
  ASSERT_EQ("Top Level", Current());
  // The Hierarchy menu offers the four entries.
  KR_GUI_Childframe* l_pcTop = Active();
  ASSERT_NE(nullptr, l_pcTop);
  // The loop relies on the four ids being consecutive, from Up to Previous Sibling.
  for (int l_nId = KR_ID_HIERARCHY_UP; l_nId <= KR_ID_HIERARCHY_PREV_SIBLING; ++l_nId) {
    wxMenuItem* l_pcItem = l_pcTop->GetMenuBar()->FindItem(l_nId);
    ASSERT_NE(nullptr, l_pcItem) << l_nId;
    // Enabling happens in the update handlers, so they are run before the state is read.
    l_pcItem->GetMenu()->UpdateUI(l_pcTop);
    EXPECT_TRUE(l_pcItem->IsEnabled()) << l_nId;
  }
  const std::string l_sOuter = Label(m_pcOuter), l_sInner = Label(m_pcInner),
                    l_sSide = Label(m_pcSide);
  // Siblings sort by text: the outer net's entry comes first when its number is smaller.
  const bool l_bOuterFirst = l_sOuter < l_sSide;
  const std::string l_sFirst = l_bOuterFirst ? l_sOuter : l_sSide;
  const std::string l_sSecond = l_bOuterFirst ? l_sSide : l_sOuter;
  struct Step {
    int id;
    std::string current;
  };
  // One continuous walk: each step starts where the previous one stopped, so the order of the rows
  // matters. Moves with no target must leave the current entry as it was.
  const Step l_aSteps[] = {
      {KR_ID_HIERARCHY_UP, "Top Level"},             // at the top: stays
      {KR_ID_HIERARCHY_PREV_SIBLING, "Top Level"},   // no sibling: nothing
      {KR_ID_HIERARCHY_FIRST_CHILD, l_sFirst},
      {KR_ID_HIERARCHY_PREV_SIBLING, l_sFirst},      // no earlier sibling
      {KR_ID_HIERARCHY_NEXT_SIBLING, l_sSecond},
      {KR_ID_HIERARCHY_NEXT_SIBLING, l_sSecond},     // no later sibling
      {KR_ID_HIERARCHY_PREV_SIBLING, l_sFirst},
      {KR_ID_HIERARCHY_UP, "Top Level"},
  };
  for (const Step& l_rStep : l_aSteps) {
    SCOPED_TRACE(std::to_string(l_rStep.id) + " to " + l_rStep.current);
    Navigate(l_rStep.id);
    EXPECT_EQ(l_rStep.current, Current());
    // The tree's current item and its selection are separate values, and navigation has to keep
    // them equal.
    EXPECT_EQ(m_pcTree->GetCurrentItem(), m_pcTree->GetSelection());
  }
  // Down two levels to the inner net; its window opens and is the active one.
  if (!l_bOuterFirst) Navigate(KR_ID_HIERARCHY_FIRST_CHILD), Navigate(KR_ID_HIERARCHY_NEXT_SIBLING);
  else Navigate(KR_ID_HIERARCHY_FIRST_CHILD);
  // Outer is reached by First Child alone if it sorts first, otherwise by one more step to the
  // next sibling. Either way the descent below starts from it.
  ASSERT_EQ(l_sOuter, Current());
  ASSERT_NE(nullptr, FrameOf(m_pcOuter));
  EXPECT_TRUE(FrameOf(m_pcOuter)->IsShown());
  EXPECT_EQ(FrameOf(m_pcOuter), Active());
  Navigate(KR_ID_HIERARCHY_FIRST_CHILD);
  EXPECT_EQ(l_sInner, Current());
  ASSERT_NE(nullptr, FrameOf(m_pcInner));
  EXPECT_TRUE(FrameOf(m_pcInner)->IsShown());
  EXPECT_EQ(FrameOf(m_pcInner), Active());
  Navigate(KR_ID_HIERARCHY_FIRST_CHILD);
  EXPECT_EQ(l_sInner, Current()) << "the inner net has no subnet";
  Navigate(KR_ID_HIERARCHY_UP);
  EXPECT_EQ(l_sOuter, Current());
  EXPECT_EQ(FrameOf(m_pcOuter), Active());
  Navigate(KR_ID_HIERARCHY_UP);
  EXPECT_EQ("Top Level", Current());
  // The top level has no coarse node, so its window comes from the main view instead of FrameOf.
  EXPECT_EQ(m_pcView->GetFrame(), Active());
}

// The reverse direction of the navigation test: here a window is brought to the front and the tree
// has to follow.
TEST_F(ShellHierarchyTest, ActivatingASubnetWindowMakesItsEntryCurrent) {
  Build();
  ASSERT_TRUE(m_pcSide->GetCoarse()->Show(true));
  ASSERT_TRUE(m_pcInner->GetCoarse()->Show(true));
  Settle();
  // Side comes twice, so the list also covers returning to a window that was active before. Inner
  // lies two levels down, so its entry has to be found below outer.
  for (KR_DS_Node* l_pcNode : {m_pcSide, m_pcInner, m_pcSide}) {
    // The document hands out its first view as a general wxWidgets view; the cast is needed to
    // reach ShowFrame.
    auto* l_pcView = dynamic_cast<KR_MDI_View*>(KR_MDI_CoarseDoc::FindSubnet(l_pcNode->GetCoarse())->GetFirstView());
    ASSERT_NE(nullptr, l_pcView);
    l_pcView->ShowFrame();
    Settle();
    EXPECT_EQ(Label(l_pcNode), Current());
    EXPECT_EQ(m_pcTree->GetCurrentItem(), m_pcTree->GetSelection());
  }
  m_pcView->ShowFrame();
  Settle();
  EXPECT_EQ("Top Level", Current());
}

TEST_F(ShellHierarchyTest, InvalidateAllChildrenStopsTheSubtreesUpdates) {
  Build();
  wxTreeItemId l_cOuter =
      m_pcTree->FindItemRec(m_pcTree->GetRootItem(), wxString::FromUTF8(Label(m_pcOuter)));
  // An invalid item is refused with false.
  EXPECT_FALSE(m_pcTree->InvalidateAllChildren(wxTreeItemId()));
  EXPECT_TRUE(m_pcTree->InvalidateAllChildren(l_cOuter));
  // Outer itself and inner below it are both locked, while side, a sibling outside the subtree,
  // must stay unlocked.
  EXPECT_TRUE(m_pcOuter->GetCoarse()->GetUpdateLock());
  EXPECT_TRUE(m_pcInner->GetCoarse()->GetUpdateLock());
  EXPECT_FALSE(m_pcSide->GetCoarse()->GetUpdateLock());
  // The locks outlast the call, so they are released before the net is taken down.
  m_pcOuter->GetCoarse()->SetUpdateLock(false);
  m_pcInner->GetCoarse()->SetUpdateLock(false);
}

TEST_F(ShellHierarchyTest, ClosingANetWindowKeepsItsGeometry) {
  Open();
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  // Title and rectangle are copied now, because the frame is gone once the views are deleted.
  const wxString l_sTitle = l_pcFrame->GetTitle();
  const wxRect l_cRect = l_pcFrame->GetRect();
  // An unmodified document closes without asking whether to save.
  m_pcDoc->Modify(false);
  ASSERT_TRUE(m_pcDoc->Close());
  // Close alone leaves the views in place; deleting them is what takes the window down. The
  // document must not be used after this.
  m_pcDoc->DeleteAllViews();
  Settle();
  // The geometry is kept by window title, so the title copied earlier is the key to it.
  KR_WindowOptions& l_rKept = KR_GPR_Canvas::Instance()->GetWindowOptions(l_sTitle);
  EXPECT_EQ(l_cRect, wxRect(l_rKept.x, l_rKept.y, l_rKept.width, l_rKept.height));
}

// Needs no document: a bare frame, container and tree are enough to check the search.
TEST(TreeSearch, FindItemRecFindsTheFirstItemInADeepTree) {
  auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("trees"));
  auto* l_pcContainer = new KR_GUI_DevbarContainer(l_pcFrame);
  auto* l_pcTree = new KR_WDG_GraphTreectrl(l_pcContainer, wxID_ANY);
  wxTreeItemId l_cRoot = l_pcTree->AddRoot(wxT("root"));
  wxTreeItemId l_cParent = l_cRoot;
  std::vector<wxTreeItemId> l_vDeep;
  // Builds a chain in which each level holds one leaf and the next level. "level 0" lies below the
  // root, and "level 29" ends up 30 steps down, so the search has to go through the full depth.
  for (int l_n = 0; l_n < 30; ++l_n) {
    l_pcTree->AppendItem(l_cParent, wxString::Format(wxT("leaf %d"), l_n));
    l_cParent = l_pcTree->AppendItem(l_cParent, wxString::Format(wxT("level %d"), l_n));
    l_vDeep.push_back(l_cParent);
  }
  // A second item with the same text directly below the root. It comes after the whole chain in
  // pre-order, but a search level by level would meet it first.
  wxTreeItemId l_cTwin = l_pcTree->AppendItem(l_cRoot, wxT("level 29"));
  EXPECT_EQ(l_vDeep.back(), l_pcTree->FindItemRec(l_cRoot, wxT("level 29"))) << "pre-order: the deep one first";
  // Index and level number agree, so this starts at "level 1" and finds "level 3" two steps below.
  // Starting at "level 5" must fail, since "level 3" is its ancestor.
  EXPECT_EQ(l_vDeep[3], l_pcTree->FindItemRec(l_vDeep[1], wxT("level 3")));
  EXPECT_FALSE(l_pcTree->FindItemRec(l_vDeep[5], wxT("level 3")).IsOk()) << "only below the item";
  EXPECT_FALSE(l_pcTree->FindItemRec(l_cRoot, wxT("Level 3")).IsOk()) << "case counts";
  EXPECT_FALSE(l_pcTree->FindItemRec(l_cRoot, wxT("leaf")).IsOk()) << "the whole text";
  EXPECT_FALSE(l_pcTree->FindItemRec(wxTreeItemId(), wxT("leaf 1")).IsOk());
  EXPECT_TRUE(l_cTwin.IsOk());
  // Destroying the frame also destroys the container and the tree inside it.
  l_pcFrame->Destroy();
}
