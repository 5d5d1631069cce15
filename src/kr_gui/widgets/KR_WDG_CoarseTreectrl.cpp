#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/widgets/KR_TreeItemdata.h"

void KR_WDG_CoarseTreectrl::SetGraph(KR_DS_Graph* p_pcGraph) {
  KR_WDG_Treectrl::SetGraph(p_pcGraph);
  if (!p_pcGraph || GetRootItem().IsOk()) return;
  wxTreeItemId l_cRoot = AddRoot(wxT("Top Level"), KR_IMAGE_FOLDER, KR_IMAGE_FOLDER_OPEN,
                                 new KR_CoarseTreeItemdata(wxT("Top Level"), nullptr, 1));
  SetItemImage(l_cRoot, KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  SelectItem(l_cRoot);
}

wxTreeItemId KR_WDG_CoarseTreectrl::AppendFileItem(unsigned p_nNet, KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse) return wxTreeItemId();
  wxTreeItemId l_cParent = FindNetItem(p_nNet);
  if (!l_cParent.IsOk()) return wxTreeItemId();
  wxString l_sLabel = p_pcCoarse->GetLabelAttributeLabel();
  wxTreeItemId l_cItem =
      AppendItem(l_cParent, l_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                 new KR_CoarseTreeItemdata(l_sLabel, p_pcCoarse, p_pcCoarse->GetNetnumber()));
  SetItemImage(l_cItem, KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  SortChildren(l_cParent);
  Expand(l_cParent);
  return l_cItem;
}

void KR_WDG_CoarseTreectrl::UpdateEntry(wxTreeItemId& p_cItem, KR_DS_Coarse* p_pcCoarse) {
  if (!p_cItem.IsOk() || !p_pcCoarse) return;
  wxString l_sLabel = p_pcCoarse->GetLabelAttributeLabel();
  SetItemText(p_cItem, l_sLabel);
  if (auto* l_pcData = dynamic_cast<KR_TreeItemdata*>(GetItemData(p_cItem)))
    l_pcData->SetText(l_sLabel);
  wxTreeItemId l_cParent = GetItemParent(p_cItem);
  if (l_cParent.IsOk()) SortChildren(l_cParent);
}

wxTreeItemId KR_WDG_CoarseTreectrl::FindNetItem(unsigned p_nNet) {
  wxTreeItemId l_cRoot = GetRootItem();
  if (!l_cRoot.IsOk()) return wxTreeItemId();
  return FindNetItem(l_cRoot, p_nNet);
}

wxTreeItemId KR_WDG_CoarseTreectrl::FindNetItem(const wxTreeItemId& p_cFrom, unsigned p_nNet) {
  auto* l_pcData = dynamic_cast<KR_CoarseTreeItemdata*>(GetItemData(p_cFrom));
  if (l_pcData && l_pcData->GetNetnumber() == p_nNet) return p_cFrom;
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = GetFirstChild(p_cFrom, l_cCookie); l_cChild.IsOk();
       l_cChild = GetNextChild(p_cFrom, l_cCookie)) {
    wxTreeItemId l_cFound = FindNetItem(l_cChild, p_nNet);
    if (l_cFound.IsOk()) return l_cFound;
  }
  return wxTreeItemId();
}
