#include "leftout/KR_ArcsLeftOut.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

wxString KR_ArcsLeftOut::KindOf(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return wxT("arc");
  if (p_sEdgeClass == KR_DS_READ_EDGE) return wxT("read arc");
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return wxT("inhibitor arc");
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return wxT("equal arc");
  if (p_sEdgeClass == KR_DS_RESET_EDGE) return wxT("reset arc");
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return wxT("modifier arc");
  if (p_sEdgeClass == wxT("Undirected Edge")) return wxT("undirected arc");
  return p_sEdgeClass;
}

bool KR_ArcsLeftOut::IsArcKind(const wxString& p_sEdgeClass) { return KindOf(p_sEdgeClass) != p_sEdgeClass; }

wxString KR_ArcsLeftOut::Arc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  return wxT("the ") + KindOf(p_sEdgeClass) + wxT(" from ") + p_sFrom + wxT(" to ") + p_sTo;
}

wxString KR_ArcsLeftOut::EndName(KR_Data* p_pcEnd) {
  if (!p_pcEnd) return wxT("nothing");
  KR_DS_Attribute* l_pcName = p_pcEnd->GetAttribute(wxT("Name"));
  if (l_pcName && !l_pcName->GetValueString().IsEmpty()) return l_pcName->GetValueString();
  KR_DS_Attribute* l_pcId = p_pcEnd->GetAttribute(wxT("ID"));
  if (l_pcId) return p_pcEnd->GetClassName() + wxT(" ") + l_pcId->GetValueString();
  return p_pcEnd->GetClassName();
}

wxString KR_ArcsLeftOut::NodeKindOf(KR_Data* p_pcNode) {
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
  KR_DS_Nodeclass* l_pcClass = l_pcNode ? l_pcNode->GetNodeclass() : nullptr;
  if (!l_pcClass) return wxT("node");
  const KR_DS_NodeKind l_eKind = l_pcClass->GetKind();
  if (l_eKind == KR_DS_NodeKind::Other) return l_pcClass->GetName().Lower() + wxT(" node");
  const wxString l_sKind = l_eKind == KR_DS_NodeKind::Place ? wxT("place") : wxT("transition");
  if (l_pcClass->IsCoarse()) return wxT("coarse ") + l_sKind;
  if (l_pcClass->IsContinuous()) return wxT("continuous ") + l_sKind;
  const wxString l_sClass = l_pcClass->GetName();
  if (l_sClass == KR_DS_IMMEDIATE_TRANS) return wxT("immediate transition");
  if (l_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("deterministic transition");
  if (l_sClass == KR_DS_SCHEDULED_TRANS) return wxT("scheduled transition");
  // The plain transitions of the classes that give them rates fire at their rate.
  if (l_eKind == KR_DS_NodeKind::Transition && p_pcNode->GetAttribute(wxT("FunctionList")))
    return wxT("stochastic transition");
  return l_sKind;
}

wxString KR_ArcsLeftOut::Element(KR_Data* p_pcElement) {
  if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcElement))
    return Arc(l_pcEdge->GetClassName(), EndName(l_pcEdge->GetSource()), EndName(l_pcEdge->GetTarget()));
  // A node known by neither name nor number by its first value: "the modulo node with modulo 3".
  KR_AttributeList* l_plAttributes = p_pcElement ? p_pcElement->GetAttributes() : nullptr;
  if (p_pcElement && !p_pcElement->GetAttribute(wxT("Name")) && !p_pcElement->GetAttribute(wxT("ID")) &&
      l_plAttributes && !l_plAttributes->empty())
    return wxT("the ") + NodeKindOf(p_pcElement) + wxT(" with ") + l_plAttributes->front()->GetName().Lower() +
           wxT(" ") + l_plAttributes->front()->GetValueString();
  return wxT("the ") + NodeKindOf(p_pcElement) + wxT(" ") + EndName(p_pcElement);
}

void KR_ArcsLeftOut::AddElement(KR_Data* p_pcElement, const wxString& p_sWhy) {
  Add(Element(p_pcElement) + wxT(" is left out") + p_sWhy);
}

wxString KR_ArcsLeftOut::Joined(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator, size_t p_nFirst) {
  wxString l_sText;
  for (size_t l_n = 0; l_n < p_vTexts.size() && l_n < p_nFirst; ++l_n)
    l_sText << (l_n ? p_sSeparator : wxString()) << p_vTexts[l_n];
  return l_sText;
}

void KR_ArcsLeftOut::AddArc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  Add(Arc(p_sEdgeClass, p_sFrom, p_sTo) + wxT(" is left out"));
}

wxString KR_ArcsLeftOut::Text(const wxString& p_sIntro) const {
  if (m_vEntries.empty()) return wxString();
  return p_sIntro + wxT(": ") + Joined(m_vEntries, wxT("; ")) + wxT(".");
}
