/*
 * Keeps a tree of nested nets in step with the coarse nodes and moves the user between their
 * windows. Each item's data holds a net number, by which parents are found, so SetGraph must have
 * made the root before EnterCoarse can place anything. All navigation ends in ShowCoarseDoc, which
 * changes the current item, may show a window and sets the selection. The current item is shared
 * state that has to be cleared when its item is deleted, which OnDeleteItem does.
 */
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_toolkit/KR_TreeItemdata.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"

void KR_WDG_CoarseTreectrl::SetGraph(KR_DS_Graph* p_pcGraph) {
  KR_WDG_Treectrl::SetGraph(p_pcGraph);
  // An existing root is kept with everything below it, so calling this again adds no second root.
  if (!p_pcGraph || GetRootItem().IsOk()) return;
  // The root carries net number 1 and a null coarse node; the null is how ShowCoarseDoc knows to
  // show the graph's own document instead.
  wxTreeItemId l_cRoot = AddRoot(wxT("Top Level"), KR_IMAGE_FOLDER, KR_IMAGE_FOLDER_OPEN,
                                 new KR_CoarseTreeItemdata(wxT("Top Level"), nullptr, 1));
  SetItemImage(l_cRoot, KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  m_cCurrent = l_cRoot;
  SelectItem(l_cRoot);
}

wxTreeItemId KR_WDG_CoarseTreectrl::AppendFileItem(unsigned p_nNet, KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse) return wxTreeItemId();
  // The parent is the item of the holding net, while the new item stores the node's own net
  // number. A node with net 4 held by net 1 goes under the root, and nodes held by net 4 then go
  // under it.
  wxTreeItemId l_cParent = FindNetItem(p_nNet);
  if (!l_cParent.IsOk()) return wxTreeItemId();
  wxString l_sLabel = p_pcCoarse->GetLabelAttributeLabel();
  wxTreeItemId l_cItem =
      AppendItem(l_cParent, l_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                 new KR_CoarseTreeItemdata(l_sLabel, p_pcCoarse, p_pcCoarse->GetNetnumber()));
  SetItemImage(l_cItem, KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  // Sorting moves items but leaves their ids valid, so the new id can still be returned.
  SortChildren(l_cParent);
  Expand(l_cParent);
  return l_cItem;
}

void KR_WDG_CoarseTreectrl::UpdateEntry(wxTreeItemId& p_cItem, KR_DS_Coarse* p_pcCoarse) {
  if (!p_cItem.IsOk() || !p_pcCoarse) return;
  wxString l_sLabel = p_pcCoarse->GetLabelAttributeLabel();
  SetItemText(p_cItem, l_sLabel);
  // The item data has its own copy of the text, which has to change together with the visible
  // label.
  if (auto* l_pcData = dynamic_cast<KR_TreeItemdata*>(GetItemData(p_cItem)))
    l_pcData->SetText(l_sLabel);
  wxTreeItemId l_cParent = GetItemParent(p_cItem);
  if (l_cParent.IsOk()) SortChildren(l_cParent);
}

wxTreeItemId KR_WDG_CoarseTreectrl::FindNetItem(unsigned p_nNet) {
  wxTreeItemId l_cRoot = GetRootItem();
  // The recursive search reads the item's data at once, so it must not start from an unset root.
  if (!l_cRoot.IsOk()) return wxTreeItemId();
  return FindNetItem(l_cRoot, p_nNet);
}

wxTreeItemId KR_WDG_CoarseTreectrl::FindNetItem(const wxTreeItemId& p_cFrom, unsigned p_nNet) {
  auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(p_cFrom));
  // The item itself is tested before its children, depth first. An item without matching data is
  // passed over, but its children are still searched.
  if (l_pcData && l_pcData->GetNetnumber() == p_nNet) return p_cFrom;
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = GetFirstChild(p_cFrom, l_cCookie); l_cChild.IsOk();
       l_cChild = GetNextChild(p_cFrom, l_cCookie)) {
    wxTreeItemId l_cFound = FindNetItem(l_cChild, p_nNet);
    if (l_cFound.IsOk()) return l_cFound;
  }
  return wxTreeItemId();
}

wxTreeItemId KR_WDG_CoarseTreectrl::EnterCoarse(KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse || !p_pcCoarse->GetParent()) return wxTreeItemId();
  const unsigned l_nHolder = p_pcCoarse->GetParent()->GetNetnumber();
  wxTreeItemId l_cItem = FindNetItem(p_pcCoarse->GetNetnumber());
  // The root is left out so that a node whose net number matches it can neither rename nor delete
  // the top level.
  if (l_cItem.IsOk() && l_cItem != GetRootItem()) {
    auto* l_pcHolder = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(GetItemParent(l_cItem)));
    // The entry stays only if its parent item still stands for the holding net. If net 5 moves
    // from net 1 to net 3, its item under net 1 is deleted and a new one is added under net 3.
    if (l_pcHolder && l_pcHolder->GetNetnumber() == l_nHolder) {
      UpdateEntry(l_cItem, p_pcCoarse);
      return l_cItem;
    }
    // The coarse node moved into another net (folded into a new coarse node): its entry,
    // with the entries below it, goes there; they come back as their nodes are entered.
    Delete(l_cItem);
  }
  return AppendFileItem(l_nHolder, p_pcCoarse);
}

bool KR_WDG_CoarseTreectrl::InvalidateAllChildren(const wxTreeItemId& p_cItem) {
  if (!p_cItem.IsOk()) return false;
  auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(p_cItem));
  if (!l_pcData) return false;
  bool l_bOk = true;
  wxTreeItemIdValue l_cCookie;
  // Children are handled before the item itself. The root has no coarse node, so for it only the
  // items below are locked.
  for (wxTreeItemId l_cChild = GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = GetNextChild(p_cItem, l_cCookie))
    l_bOk = InvalidateAllChildren(l_cChild);
  if (KR_DS_Coarse* l_pcCoarse = l_pcData->GetCoarse()) l_pcCoarse->SetUpdateLock(true);
  return l_bOk;
}

wxTreeItemId KR_WDG_CoarseTreectrl::FindDocRec(const wxTreeItemId& p_cItem,
                                               const KR_MDI_CoarseDoc* p_pcDoc) {
  if (!p_cItem.IsOk()) return wxTreeItemId();
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = GetNextChild(p_cItem, l_cCookie)) {
    auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(l_cChild));
    // The subnet document is compared by pointer only. The starting item is not tested, and each
    // child is tested before the items below it.
    if (l_pcData && l_pcData->GetCoarse() &&
        KR_MDI_CoarseDoc::FindSubnet(l_pcData->GetCoarse()) == p_pcDoc)
      return l_cChild;
    wxTreeItemId l_cFound = FindDocRec(l_cChild, p_pcDoc);
    if (l_cFound.IsOk()) return l_cFound;
  }
  return wxTreeItemId();
}

void KR_WDG_CoarseTreectrl::SetCurrentDoc(const KR_MDI_CoarseDoc* p_pcDoc, bool p_bShow) {
  KR_LOGDEBUG_(wxString::Format(wxT("SetCurrentDoc (%p)"), static_cast<const void*>(p_pcDoc)));
  wxTreeItemId l_cTarget = GetRootItem();
  if (p_pcDoc) {
    // A failed search leaves the target unset; ShowCoarseDoc then changes nothing and selects the
    // current item again.
    l_cTarget = FindDocRec(GetRootItem(), p_pcDoc);
    if (!l_cTarget.IsOk())
      KR_LOGDEBUG_(wxString::Format(wxT("Could not find CoarseDoc (%p)"),
                                    static_cast<const void*>(p_pcDoc)));
  }
  ShowCoarseDoc(l_cTarget, p_bShow);
}

void KR_WDG_CoarseTreectrl::ShowCoarseDoc(const wxTreeItemId& p_cItem, bool p_bShow) {
  // An item that is already current is only selected again, without showing a window. The current
  // item is set before the window is shown, so a call coming back here for the same item would
  // stop at this test.
  if (p_cItem.IsOk() && p_cItem != m_cCurrent) {
    m_cCurrent = p_cItem;
    if (p_bShow) {
      auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(p_cItem));
      if (l_pcData && l_pcData->GetCoarse()) {
        l_pcData->GetCoarse()->Show(true);
      } else if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(GetGraph())) {
        if (auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView()))
          l_pcView->ShowFrame();
      }
    }
  }
  // This runs in every case, so the highlight returns to the current item even when the request
  // was for an unset one.
  if (m_cCurrent.IsOk()) SelectItem(m_cCurrent);
}

void KR_WDG_CoarseTreectrl::HierarchyGoUp() {
  // The tests run left to right, so the parent is asked for only on a valid item. At the top, or
  // with no current item, the root is selected without showing its window.
  if (!m_cCurrent.IsOk() || m_cCurrent == GetRootItem() || !GetItemParent(m_cCurrent).IsOk()) {
    ShowCoarseDoc(GetRootItem(), false);
    return;
  }
  ShowCoarseDoc(GetItemParent(m_cCurrent), true);
}

void KR_WDG_CoarseTreectrl::HierarchyGoToFirstChild() {
  // An unset current item counts as the top level here, whereas the two sibling moves do nothing
  // without one.
  if (!m_cCurrent.IsOk()) m_cCurrent = GetRootItem();
  if (!m_cCurrent.IsOk()) return;
  wxTreeItemIdValue l_cCookie;
  wxTreeItemId l_cChild = GetFirstChild(m_cCurrent, l_cCookie);
  if (l_cChild.IsOk()) ShowCoarseDoc(l_cChild, true);
}

void KR_WDG_CoarseTreectrl::HierarchyGoToNextSibling() {
  if (!m_cCurrent.IsOk()) return;
  // The root has no siblings, so from the top level this has no effect.
  wxTreeItemId l_cNext = GetNextSibling(m_cCurrent);
  if (l_cNext.IsOk()) ShowCoarseDoc(l_cNext, true);
}

void KR_WDG_CoarseTreectrl::HierarchyGoToPrevSibling() {
  if (!m_cCurrent.IsOk()) return;
  wxTreeItemId l_cPrev = GetPrevSibling(m_cCurrent);
  if (l_cPrev.IsOk()) ShowCoarseDoc(l_cPrev, true);
}

void KR_WDG_CoarseTreectrl::OnDeleteItem(wxTreeEvent& p_cEvent) {
  // The id would otherwise refer to a deleted item, and the navigation methods would pass it to
  // the tree.
  if (p_cEvent.GetItem() == m_cCurrent) m_cCurrent = wxTreeItemId();
  // Skip lets other handlers of the deletion run as well.
  p_cEvent.Skip();
}

void KR_WDG_CoarseTreectrl::OnActivated(wxTreeEvent& p_cEvent) {
  ShowCoarseDoc(p_cEvent.GetItem(), true);
}
