/*
 * Carries the choice of an element class between the tree and the net window in both directions.
 * OnSelChanged passes a user's choice to the active window, while ShowClass selects an item on the
 * window's behalf and raises m_bShowing so that this choice is not sent back.
 */
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"

#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_TreeItemdata.h"

wxTreeItemId KR_WDG_GraphTreectrl::AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel,
                                                  KR_Type* p_pcClass) {
  if (!p_cParent.IsOk()) return wxTreeItemId();
  return AppendItem(p_cParent, p_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                    new KR_GraphTreeItemdata(p_sLabel, p_pcClass));
}

void KR_WDG_GraphTreectrl::ShowClass(const wxString& p_sLabel) {
  wxTreeItemId l_cItem = p_sLabel.IsEmpty() ? wxTreeItemId() : FindItemRec(GetRootItem(), p_sLabel);
  if (!l_cItem.IsOk()) l_cItem = GetRootItem();
  if (!l_cItem.IsOk() || GetSelection() == l_cItem) return;
  m_bShowing = true;
  // Raises the selection event before it returns, so the flag must enclose exactly this call.
  SelectItem(l_cItem);
  m_bShowing = false;
}

void KR_WDG_GraphTreectrl::OnSelChanged(wxTreeEvent& p_cEvent) {
  p_cEvent.Skip();
  if (m_bShowing || !p_cEvent.GetItem().IsOk()) return;
  auto* l_pcData = dynamic_cast<KR_GraphTreeItemdata*>(GetItemData(p_cEvent.GetItem()));
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  KR_GUI_Childframe* l_pcFrame = l_pcMainframe ? l_pcMainframe->GetActiveChildframe() : nullptr;
  // The active window may show another net, whose edit element must stay untouched.
  if (l_pcData && l_pcFrame && l_pcFrame->GetGraph() == GetGraph())
    l_pcFrame->SetElement(l_pcData->GetClass());
}
