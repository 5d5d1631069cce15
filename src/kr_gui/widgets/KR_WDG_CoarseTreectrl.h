// The coarse-hierarchy tree of a net document: the top-level net ("Top Level") as root and,
// below the item of each net, one item per coarse node of that net, labelled by its coarse
// link and kept in name order (the toolkit's default comparison of item texts).
#pragma once
#include "kr_gui/widgets/KR_WDG_Treectrl.h"

class KR_DS_Coarse;
class KR_MDI_CoarseDoc;

class KR_WDG_CoarseTreectrl : public KR_WDG_Treectrl {
 public:
  KR_WDG_CoarseTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                        const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
      : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &KR_WDG_CoarseTreectrl::OnActivated, this);
    Bind(wxEVT_TREE_DELETE_ITEM, &KR_WDG_CoarseTreectrl::OnDeleteItem, this);
  }
  // The base's destructor deletes the items and reports each deletion: by then this part of
  // the object is gone, so it must no longer hear of them.
  ~KR_WDG_CoarseTreectrl() override {
    Unbind(wxEVT_TREE_DELETE_ITEM, &KR_WDG_CoarseTreectrl::OnDeleteItem, this);
  }

  // Makes the selected root item "Top Level" of the top-level net (net 1) when there is none
  // yet.
  void SetGraph(KR_DS_Graph* p_pcGraph) override;

  // A new item for the link under the item of net p_nNet; an unset id when that net has no
  // item or the link is null.
  wxTreeItemId AppendFileItem(unsigned p_nNet, KR_DS_Coarse* p_pcCoarse);
  // Renames the item after the link and re-sorts its siblings.
  void UpdateEntry(wxTreeItemId& p_cItem, KR_DS_Coarse* p_pcCoarse);
  // The item that stands for the net number, or an unset id.
  wxTreeItemId FindNetItem(unsigned p_nNet);
  // Gives the coarse node its entry below the item of the net that holds it, or renames the
  // entry it has; its item, unset when the holding net has none.
  wxTreeItemId EnterCoarse(KR_DS_Coarse* p_pcCoarse);
  // Keeps the coarse nodes of the item and all items below it from coming back into the tree
  // through their updates; the items stay. False for an unset item or one without data.
  bool InvalidateAllChildren(const wxTreeItemId& p_cItem);

  // The first item below p_cItem whose coarse node's subnet document is p_pcDoc.
  wxTreeItemId FindDocRec(const wxTreeItemId& p_cItem, const KR_MDI_CoarseDoc* p_pcDoc);
  // Makes the item of the subnet document current (the top level for null); with p_bShow its
  // window is shown. An unknown document keeps the current item.
  void SetCurrentDoc(const KR_MDI_CoarseDoc* p_pcDoc, bool p_bShow);
  // Makes the item current and, with p_bShow, shows its net's window; selects the current item.
  void ShowCoarseDoc(const wxTreeItemId& p_cItem, bool p_bShow);
  wxTreeItemId GetCurrentItem() const { return m_cCurrent; }

  // Moving from the current item: to its parent, its first child, its next or previous
  // sibling, showing the net reached. Nothing where there is no such item.
  void HierarchyGoUp();
  void HierarchyGoToFirstChild();
  void HierarchyGoToNextSibling();
  void HierarchyGoToPrevSibling();

 private:
  // A double click shows the item's net.
  void OnActivated(wxTreeEvent& p_cEvent);
  // A deleted current item leaves no current item (the top level counts then).
  void OnDeleteItem(wxTreeEvent& p_cEvent);
  wxTreeItemId m_cCurrent;

  wxTreeItemId FindNetItem(const wxTreeItemId& p_cFrom, unsigned p_nNet);
};
