// The coarse-hierarchy tree of a net document: the top-level net ("Top Level") as root and,
// below the item of each net, one item per coarse node of that net, labelled by its coarse
// link and kept in name order (the toolkit's default comparison of item texts).
#pragma once
#include "kr_gui/widgets/KR_WDG_Treectrl.h"

class KR_DS_Coarse;

class KR_WDG_CoarseTreectrl : public KR_WDG_Treectrl {
 public:
  KR_WDG_CoarseTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                        const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
      : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {}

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

 private:
  wxTreeItemId FindNetItem(const wxTreeItemId& p_cFrom, unsigned p_nNet);
};
