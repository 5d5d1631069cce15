#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_TreeItemdata.h"

namespace {

KR_DS_Graph* ActiveGraph() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

wxString TextOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sAttribute);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// Every value of the constant's sets, each followed by ";".
wxString ValuesOf(KR_DS_Metadata* p_pcConstant) {
  wxString l_sValues;
  if (auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcConstant->GetAttribute(wxT("ValueList"))))
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
      l_sValues += l_pcList->GetCell(l_nRow, 1) + wxT(";");
  return l_sValues;
}

}  // namespace

KR_WDG_DeclarationTreectrl::KR_WDG_DeclarationTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                                                       const wxPoint& p_cPos, const wxSize& p_cSize,
                                                       long p_nStyle)
    : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {
  Bind(wxEVT_TREE_ITEM_ACTIVATED, &KR_WDG_DeclarationTreectrl::OnDoubleClick, this);
  Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &KR_WDG_DeclarationTreectrl::OnToolTip, this);
}

wxTreeItemId KR_WDG_DeclarationTreectrl::AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel,
                                                        KR_Type* p_pcElement) {
  if (!p_cParent.IsOk()) return wxTreeItemId();
  return AppendItem(p_cParent, p_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                    new KR_DeclarationTreeItemdata(p_sLabel, p_pcElement));
}

wxTreeItemId KR_WDG_DeclarationTreectrl::GroupAt(size_t p_nPosition) const {
  wxTreeItemId l_cRoot = GetRootItem();
  if (!l_cRoot.IsOk()) return wxTreeItemId();
  wxTreeItemIdValue l_cCookie;
  wxTreeItemId l_cItem = GetFirstChild(l_cRoot, l_cCookie);
  for (size_t l_n = 0; l_n < p_nPosition && l_cItem.IsOk(); ++l_n) l_cItem = GetNextChild(l_cRoot, l_cCookie);
  return l_cItem;
}

void KR_WDG_DeclarationTreectrl::UpdateOtherTree() {
  m_mToolTips.clear();
  wxTreeItemId l_cConstants = GroupAt(0);
  if (l_cConstants.IsOk()) DeleteChildren(l_cConstants);
  // The tree's own net first: a net opened or imported while another one is active must not
  // show that one's declarations.
  KR_DS_Graph* l_pcGraph = GetGraph() ? GetGraph() : ActiveGraph();
  if (!l_pcGraph) return;
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (l_cConstants.IsOk() && l_pcConstants)
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      const wxString l_sValues = ValuesOf(l_pcConstant);
      const wxString l_sLabel = (l_pcName ? l_pcName->GetValueString() : wxString()) + wxT(" : ") + l_sValues;
      AppendFileItem(l_cConstants, l_sLabel, nullptr);
      m_mToolTips[l_sLabel] = TextOf(l_pcConstant, wxT("Group")) + wxT(" : ") + l_sValues;
    }
  wxTreeItemId l_cFunctions = GroupAt(1);
  if (!l_cFunctions.IsOk()) return;
  DeleteChildren(l_cFunctions);
  KR_DS_Metadataclass* l_pcFunctions = l_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  if (!l_pcFunctions) return;
  for (KR_DS_Metadata* l_pcFunction : *l_pcFunctions->GetElements()) {
    const wxString l_sLabel = TextOf(l_pcFunction, wxT("Name")) + wxT("(") + TextOf(l_pcFunction, wxT("Parameter")) +
                              wxT(") = ") + TextOf(l_pcFunction, wxT("Body"));
    AppendFileItem(l_cFunctions, l_sLabel, nullptr);
    m_mToolTips[l_sLabel] = l_sLabel;
  }
}

wxString KR_WDG_DeclarationTreectrl::GetToolTipOf(const wxString& p_sLabel) const {
  auto l_it = m_mToolTips.find(p_sLabel);
  return l_it == m_mToolTips.end() ? wxString() : l_it->second;
}

void KR_WDG_DeclarationTreectrl::OnToolTip(wxTreeEvent& p_cEvent) {
  auto l_it = m_mToolTips.find(GetItemText(p_cEvent.GetItem()));
  if (l_it != m_mToolTips.end()) p_cEvent.SetToolTip(l_it->second);
}

void KR_WDG_DeclarationTreectrl::OnDoubleClick(wxTreeEvent& p_cEvent) {
  const wxTreeItemId l_cItem = p_cEvent.GetItem();
  if (!l_cItem.IsOk()) return;
  if (l_cItem == GetRootItem()) {
    ExpandAllChildren(l_cItem);
    return;
  }
  if (GetItemText(l_cItem) != wxT("Constants")) return;
  KR_DS_Graph* l_pcGraph = ActiveGraph();
  // The declaration dialogs of coloured nets are not part of the program yet.
  if (!l_pcGraph || !l_pcGraph->GetNetclass() ||
      KR_DS_NetclassFlags::ForName(l_pcGraph->GetNetclass()->GetName()).m_bColored)
    return;
  auto* l_pcDialog = new KR_DLG_NewConstantDefinition(nullptr, wxT("Constant Definition"), wxDEFAULT_DIALOG_STYLE);
  l_pcDialog->ShowModal();
  l_pcDialog->Destroy();
}
