/*
 * Steps from elements to their neighbours, along the edge direction or against it. Walk hands over
 * the entries that the marked-only flag does not pass over; the callback keeps or releases each
 * one and then appends its neighbours, so the result follows the list's order. Neighbours are not
 * checked for duplicates: two edges with the same target add that node twice.
 */
#include "kr_gui/interaction/KR_IA_DP_SetterByPosition.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"

KR_IA_DP_SetterByPosition::KR_IA_DP_SetterByPosition(KR_IA_POSITION_T p_ePosition, bool p_bReplace)
    : KR_IA_DP_Setter(p_bReplace), m_ePosition(p_ePosition) {}

KR_IA_DataProcessor* KR_IA_DP_SetterByPosition::Copy() {
  return Shared(new KR_IA_DP_SetterByPosition(m_ePosition, m_bReplace));
}

KR_IA_DataList* KR_IA_DP_SetterByPosition::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  if (m_ePosition == KR_IA_POS_SAME && !m_bMarkedOnly) return p_plElements;
  return Walk(p_plElements, [this](KR_Data* l_pcElement, KR_IA_DataList* p_plResult) {
    auto l_fAdd = [&](KR_Data* p_pcNeighbour) {
      if (!p_pcNeighbour) return;
      if (m_bMarkedOnly) p_pcNeighbour->SetIAState(KR_IA_STATE_SELECTED);
      p_plResult->push_back(p_pcNeighbour);
    };
    if (m_bReplace && m_ePosition != KR_IA_POS_SAME)
      ReleaseData(l_pcElement, false, false);
    else
      p_plResult->push_back(l_pcElement);
    if (m_ePosition == KR_IA_POS_SAME) return;
    if (l_pcElement->GetElementType() == KR_ELEMENT_NODE) {
      auto* l_pcNode = static_cast<KR_DS_Node*>(l_pcElement);
      // Source edges are those that have this node as their source. For a node with outgoing edges
      // e1 and e2, post gives the node, e1, e2, or just e1, e2 with replace.
      KR_EdgeList* l_plEdges =
          m_ePosition == KR_IA_POS_POST ? l_pcNode->GetSourceEdges() : l_pcNode->GetTargetEdges();
      for (KR_DS_Edge* l_pcEdge : *l_plEdges) l_fAdd(l_pcEdge);
    } else if (l_pcElement->GetElementType() == KR_ELEMENT_EDGE) {
      auto* l_pcEdge = static_cast<KR_DS_Edge*>(l_pcElement);
      l_fAdd(m_ePosition == KR_IA_POS_POST ? l_pcEdge->GetTarget() : l_pcEdge->GetSource());
    }
  });
}
