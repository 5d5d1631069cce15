#include "kr_ds/attributes/KR_DS_ExtIdAttribute.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"

namespace {

bool IsLeafClass(const wxString& p_sClass) {
  return p_sClass == wxT("Basic Event") || p_sClass == wxT("Undeveloped Event");
}

}  // namespace

KR_DS_Attribute* KR_DS_ExtIdAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_ExtIdAttribute(GetName()), p_bWithGraphics);
}

bool KR_DS_ExtIdAttribute::SetValue(int64_t p_nValue) {
  if (GetParent() && GetParent()->GetClassObject())
    GetParent()->GetClassObject()->TestIdCount(p_nValue);
  m_nValue = p_nValue;
  return true;
}

int64_t KR_DS_ExtIdAttribute::GetValue() {
  if (m_nValue != 0) return m_nValue;
  if (!GetParent() || !GetParent()->GetClassObject()) return 0;
  // The class's prototype shows no number and takes none from its nodes.
  if (GetParent()->GetElementType() == KR_ELEMENT_NODE) {
    auto* l_pcNode = static_cast<KR_DS_Node*>(GetParent());
    if (l_pcNode->GetNodeclass() && l_pcNode->GetNodeclass()->GetPrototype() == l_pcNode) return 0;
  }
  KR_ElementClass* l_pcClass = GetParent()->GetClassObject();
  // The counter may stand below 1 (a fresh class) or at a number read from a file: draw until
  // the number is free. Every draw raises the counter, so this ends.
  int64_t l_nId = l_pcClass->GetNewIdCount();
  while (l_nId < 1 || ExistID(l_nId)) l_nId = l_pcClass->GetNewIdCount();
  m_nValue = l_nId;
  return m_nValue;
}

bool KR_DS_ExtIdAttribute::ExistID(int64_t p_nId) {
  if (!GetParent() || GetParent()->GetElementType() != KR_ELEMENT_NODE) return false;
  auto* l_pcOwner = static_cast<KR_DS_Node*>(GetParent());
  KR_DS_Nodeclass* l_pcOwnClass = l_pcOwner->GetNodeclass();
  if (!l_pcOwnClass || !l_pcOwnClass->GetParentGraph()) return false;
  const bool l_bLeaf = IsLeafClass(l_pcOwnClass->GetName());
  for (KR_DS_Nodeclass* l_pcClass : *l_pcOwnClass->GetParentGraph()->GetNodeclasses()) {
    if (l_bLeaf ? !IsLeafClass(l_pcClass->GetName()) : l_pcClass != l_pcOwnClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_pcNode == l_pcOwner) continue;
      auto* l_pcId = dynamic_cast<KR_DS_ExtIdAttribute*>(l_pcNode->GetAttribute(GetName()));
      // Read the stored number: an undrawn identifier takes none yet.
      if (l_pcId && l_pcId->m_nValue == p_nId) return true;
    }
  }
  return false;
}
