/*
 * Derives what a node is to the arcs from words in its class's name, and finds a node that shares
 * an attribute value with a given one. GetKind and KindOf both end in KindOfName, so renaming a
 * class can change the kind of its nodes.
 */
#include "kr_ds/KR_DS_Nodeclass.h"

#include "kr_gr/KR_GR_Canvas.h"

unsigned CanvasNetnumber(KR_GUI_Canvas* p_pcCanvas) {
  return KR_GR_Canvas::FromWindow(p_pcCanvas)->GetNetnumber();
}

KR_DS_Nodeclass::KR_DS_Nodeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                 KR_IdCountPtr p_pnIdCount)
    : KR_DS_PlacedClassBase(KR_ELEMENT_NODECLASS, p_pcGraph, p_sName, p_pnIdCount) {
  MakePrototype(this);
}

KR_DS_NodeKind KR_DS_Nodeclass::GetKind() const { return KindOfName(GetName()); }

// The word may stand anywhere and its case counts: "Coarse Place" gives Place, "Coarse Parameter"
// gives Other. A name with both words is a Transition, since that is tested first.
KR_DS_NodeKind KR_DS_Nodeclass::KindOfName(const wxString& p_sClass) {
  if (p_sClass.Contains(wxT("Transition"))) return KR_DS_NodeKind::Transition;
  if (p_sClass.Contains(wxT("Place"))) return KR_DS_NodeKind::Place;
  return KR_DS_NodeKind::Other;
}

bool KR_DS_Nodeclass::IsCoarse() const { return GetName().Contains(wxT("Coarse")); }

bool KR_DS_Nodeclass::IsContinuous() const { return GetName().Contains(wxT("Continuous")); }

KR_DS_NodeKind KR_DS_Nodeclass::KindOf(KR_Data* p_pcElement) {
  // The type must be tested before the unchecked cast below.
  if (!p_pcElement || p_pcElement->GetElementType() != KR_ELEMENT_NODE) return KR_DS_NodeKind::Other;
  KR_DS_Nodeclass* l_pcClass = static_cast<KR_DS_Node*>(p_pcElement)->GetNodeclass();
  return l_pcClass ? l_pcClass->GetKind() : KR_DS_NodeKind::Other;
}

KR_DS_Node* KR_DS_Nodeclass::GetRelative(KR_DS_Node* p_pcNode, const wxString& p_pchRefAttribute,
                                         bool p_bLogical) {
  KR_CHECK_POINTER(p_pcNode, return nullptr);
  if (p_pchRefAttribute.IsEmpty()) return nullptr;
  KR_CHECK_POINTER(p_pcNode->GetAttribute(p_pchRefAttribute), return nullptr);
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_pchRefAttribute);
  for (KR_DS_Node* l_pcNode : m_lElements) {
    // The node would match itself, so it is passed over; otherwise the first match in list order
    // wins.
    if (l_pcNode == p_pcNode || !l_pcNode->HasEqualAttribute(l_pcAttr)) continue;
    if (p_bLogical && !l_pcNode->GetLogical()) continue;
    return l_pcNode;
  }
  return nullptr;
}
