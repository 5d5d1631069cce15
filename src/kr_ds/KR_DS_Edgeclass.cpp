#include "kr_ds/KR_DS_Edgeclass.h"

#include "kr_gr/KR_Graphic.h"

KR_DS_Edgeclass::KR_DS_Edgeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                 KR_IdCountPtr p_pnIdCount)
    : KR_DS_ElementClassBase(KR_ELEMENT_EDGECLASS, p_pcGraph, p_sName, p_pnIdCount) {
  MakePrototype(this);
}

KR_DS_Edge* KR_DS_Edgeclass::NewElement(unsigned p_nNet, KR_Graphic* p_pcSource,
                                        KR_Graphic* p_pcTarget) {
  if (!m_pcPrototype) return nullptr;
  KR_DS_Edge* l_pcEdge = m_pcPrototype->Clone(true);
  if (!l_pcEdge) return nullptr;
  l_pcEdge->SetNetnumber(p_nNet, 0);
  AddElement(l_pcEdge);
  if (!p_pcSource || !p_pcTarget) return l_pcEdge;
  KR_Graphic* l_pcGraphic = l_pcEdge->SetNodes(p_pcSource, p_pcTarget, nullptr);
  KR_Data* l_pcResult = l_pcGraphic ? l_pcGraphic->GetParent() : nullptr;
  if (l_pcResult != l_pcEdge) {
    // Either an equal logical edge absorbed the new one, or an end refused it: a half-connected
    // edge must not stay in the net.
    if (!l_pcEdge->GetAbsorbed()) l_pcEdge->Remove();
    delete l_pcEdge;
  }
  if (!l_pcResult || l_pcResult->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  return static_cast<KR_DS_Edge*>(l_pcResult);
}
