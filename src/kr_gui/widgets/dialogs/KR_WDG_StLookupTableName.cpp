#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTableName.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

bool KR_WDG_StLookupTableName::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                           KR_DLG_ShapeProperties* p_pcDlg, bool) {
  m_pcNameCtrl = nullptr;
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  KR_WDG_GridModel::AddEmptyLabel(l_pcPage);
  wxBoxSizer* l_pcNameRow = NewLabelRow(l_pcPage, wxT("Name:"));
  m_pcNameCtrl = new wxTextCtrl(l_pcPage, wxID_ANY, wxEmptyString);
  l_pcNameRow->Add(m_pcNameCtrl, 1, wxALL, 5);
  l_pcPage->AddControl(l_pcNameRow, 0, wxEXPAND, 0);
  LoadData();
  p_pcDlg->PushEventHandler(this);
  return true;
}

bool KR_WDG_StLookupTableName::LoadData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty() && m_pcNameCtrl, return false);
  m_pcNameCtrl->ChangeValue(m_tlAttributes.front()->GetValueString());
  return true;
}

bool KR_WDG_StLookupTableName::SaveData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  return m_tlAttributes.front()->SetValueString(m_pcNameCtrl->GetValue(), true);
}

bool KR_WDG_StLookupTableName::IsNameValid(const wxString& p_sName) {
  if (p_sName.empty() || m_tlAttributes.empty()) return true;
  KR_DS_Attribute* l_pcEdited = m_tlAttributes.front();
  // The edited table's own net, not whichever net was activated last.
  KR_DS_Graph* l_pcGraph = KR_WDG_GridModel::OwnerGraph(l_pcEdited);
  KR_DS_Nodeclass* l_pcClass = l_pcGraph ? l_pcGraph->GetNodeclass(wxT("LookupTable")) : nullptr;
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    if (l_pcNode == l_pcEdited->GetParent()) continue;
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    if (l_pcName && l_pcName->GetValueString() == p_sName) return false;
  }
  return true;
}

bool KR_WDG_StLookupTableName::OnDlgOk() {
  if (!m_pcNameCtrl) return KR_WDG_DialogBase::OnDlgOk();
  if (!IsNameValid(m_pcNameCtrl->GetValue())) {
    KR_MESSAGEBOX(wxT("The inputed name is already existing."), wxT("Invalid name"), wxOK | wxICON_ERROR);
    return false;
  }
  if (!SaveData()) return false;
  return KR_WDG_DialogBase::OnDlgOk();
}
