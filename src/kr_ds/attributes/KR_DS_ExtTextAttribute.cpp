#include "kr_ds/attributes/KR_DS_ExtTextAttribute.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"

namespace {

void CopyId(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
  KR_DS_Attribute* l_pcFrom = p_pcFrom->GetAttribute(wxT("ID"));
  KR_DS_Attribute* l_pcTo = p_pcTo->GetAttribute(wxT("ID"));
  if (l_pcFrom && l_pcTo) l_pcTo->SetValueString(l_pcFrom->GetValueString(), false);
}

// The namesake becomes a drawing of the owner: one logical event with the graphics and edges of
// both. Its "Logic" flag is set without the join by name that switching it starts (the owner's
// new name is not stored yet); the namesake's element goes.
void Join(KR_DS_Node* p_pcOwner, KR_DS_Node* p_pcNamesake) {
  if (auto* l_pcLogic = dynamic_cast<KR_DS_BoolAttribute*>(p_pcOwner->GetAttribute(wxT("Logic"))))
    l_pcLogic->KR_DS_BoolAttribute::SetValue(true);
  p_pcOwner->SetLogical(true);
  const bool l_bMerged = p_pcOwner->MergeData(p_pcNamesake);
  if (l_bMerged || p_pcNamesake->GetListed() == 0) delete p_pcNamesake;
  p_pcOwner->Update(true);
  p_pcOwner->SynchronizeAttributes();
}

}  // namespace

KR_DS_Attribute* KR_DS_ExtTextAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_ExtTextAttribute(GetName(), GetValue()), p_bWithGraphics);
}

bool KR_DS_ExtTextAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  if (p_bCheck) return SetValue(p_sValue);
  return KR_DS_TextAttribute::SetValue(p_sValue);
}

bool KR_DS_ExtTextAttribute::SetValue(const wxString& p_sValue) {
  if (!CheckDuplicateNodes(p_sValue)) return false;
  return KR_DS_TextAttribute::SetValue(p_sValue);
}

KR_DS_Node* KR_DS_ExtTextAttribute::Namesake(const wxString& p_sValue) {
  wxString l_sNew = p_sValue;
  l_sNew.Replace(KR_WILDCARD, GetValue());
  if (l_sNew.IsEmpty() || l_sNew == GetValue()) return nullptr;
  if (!GetParent() || GetParent()->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  auto* l_pcOwner = static_cast<KR_DS_Node*>(GetParent());
  const wxString l_sClass = l_pcOwner->GetClassName();
  if (l_sClass != wxT("Basic Event") && l_sClass != wxT("Undeveloped Event")) return nullptr;
  // Only the owner's own graph: another open net is never touched.
  // A logical event is renamed with its drawings and asks nothing.
  KR_DS_Nodeclass* l_pcClass = l_pcOwner->GetNodeclass();
  if (!l_pcClass || l_pcOwner->GetLogical()) return nullptr;
  for (KR_DS_Node* l_pcOther : *l_pcClass->GetElements()) {
    if (l_pcOther == l_pcOwner) continue;
    KR_DS_Attribute* l_pcName = l_pcOther->GetAttribute(GetName());
    if (l_pcName && l_pcName->GetValueString() == l_sNew) return l_pcOther;
  }
  return nullptr;
}

bool KR_DS_ExtTextAttribute::CheckDuplicateNodes(const wxString& p_sValue) {
  wxString l_sNew = p_sValue;
  l_sNew.Replace(KR_WILDCARD, GetValue());
  if (l_sNew.IsEmpty() || l_sNew == GetValue()) return true;
  if (!GetParent() || GetParent()->GetElementType() != KR_ELEMENT_NODE) return false;
  KR_DS_Node* l_pcOther = Namesake(p_sValue);
  if (!l_pcOther) return true;
  auto* l_pcOwner = static_cast<KR_DS_Node*>(GetParent());
  const wxString l_sClass = l_pcOwner->GetClassName();
  const int l_nAnswer = KR_MESSAGEBOX(
      wxT("There is an other ") + l_sClass + wxT(" with the same name. Are you sure that the ") +
          l_sClass + wxT(" get the same node?"),
      wxT("Notification"), wxYES_NO | wxICON_QUESTION);
  if (l_nAnswer == wxNO) return false;
  // A group keeps its number; a single namesake takes the owner's.
  if (l_pcOther->GetLogical()) CopyId(l_pcOther, l_pcOwner);
  Join(l_pcOwner, l_pcOther);
  return true;
}
