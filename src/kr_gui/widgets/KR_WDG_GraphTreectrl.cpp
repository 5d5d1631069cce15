#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"

#include "kr_gui/widgets/KR_TreeItemdata.h"

wxTreeItemId KR_WDG_GraphTreectrl::AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel,
                                                  KR_Type* p_pcClass) {
  if (!p_cParent.IsOk()) return wxTreeItemId();
  return AppendItem(p_cParent, p_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                    new KR_GraphTreeItemdata(p_sLabel, p_pcClass));
}
