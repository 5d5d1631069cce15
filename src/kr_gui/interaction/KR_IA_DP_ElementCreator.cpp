/*
 * Packs loose attributes into newly made nodes or edges, as value markers the elements carry. A
 * first pass over the list finds out whether the attributes are all alike, and a second pass
 * builds: one element per attribute if they are, one common element if they are not. Entries to be
 * skipped pass through untouched, and entries that are no attributes are released.
 */
#include "kr_gui/interaction/KR_IA_DP_ElementCreator.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

KR_IA_DP_ElementCreator::KR_IA_DP_ElementCreator(KR_DS_Nodeclass* p_pcNodeclass,
                                                 KR_DS_Edgeclass* p_pcEdgeclass)
    : m_pcNodeclass(p_pcNodeclass), m_pcEdgeclass(p_pcEdgeclass) {}

KR_IA_DP_ElementCreator::~KR_IA_DP_ElementCreator() { DeleteParams(); }

// Resets the shared flag too, so classes set afterwards are owned and deleted by this object.
void KR_IA_DP_ElementCreator::DeleteParams() {
  if (!m_bShared) {
    delete m_pcNodeclass;
    delete m_pcEdgeclass;
  }
  m_pcNodeclass = nullptr;
  m_pcEdgeclass = nullptr;
  m_bShared = false;
}

void KR_IA_DP_ElementCreator::SetParams(KR_DS_Nodeclass* p_pcNodeclass,
                                        KR_DS_Edgeclass* p_pcEdgeclass) {
  DeleteParams();
  m_pcNodeclass = p_pcNodeclass;
  m_pcEdgeclass = p_pcEdgeclass;
}

KR_IA_DataProcessor* KR_IA_DP_ElementCreator::Copy() {
  return Shared(new KR_IA_DP_ElementCreator(m_pcNodeclass, m_pcEdgeclass));
}

// The node class wins when both are set; the edge class then serves only for the edge placed at
// the front of the result.
KR_Data* KR_IA_DP_ElementCreator::NewElement() const {
  if (m_pcNodeclass) return new KR_DS_Node(m_pcNodeclass, 0);
  if (m_pcEdgeclass) return new KR_DS_Edge(m_pcEdgeclass, 0);
  return nullptr;
}

// The children are picked out before anything moves, as they must end up beside the attribute on
// the element, not below it. An attribute "id" with a child "#IA#PARENT#name" leaves
// "#IA#VALUE#id" and "#IA#VALUE#name"; the multiplicity keeps its name.
void KR_IA_DP_ElementCreator::Wrap(KR_DS_Attribute* p_pcAttr, KR_Data* p_pcElement) {
  KR_AttributeList l_lMoving;
  for (KR_DS_Attribute* l_pcChild : *p_pcAttr->GetAttributes())
    if (l_pcChild->GetName().StartsWith(KR_IA_MARKER_PARENT) ||
        l_pcChild->GetName() == KR_IA_MARKER_MULTI)
      l_lMoving.push_back(l_pcChild);
  p_pcAttr->SetName(KR_IA_MARKER_VALUE + p_pcAttr->GetName());
  MoveTo(p_pcElement, p_pcAttr);
  for (KR_DS_Attribute* l_pcChild : l_lMoving) {
    if (l_pcChild->GetName() != KR_IA_MARKER_MULTI)
      l_pcChild->SetName(KR_IA_MARKER_VALUE +
                         l_pcChild->GetName().Mid(wxString(KR_IA_MARKER_PARENT).length()));
    MoveTo(p_pcElement, l_pcChild);
  }
}

KR_IA_DataList* KR_IA_DP_ElementCreator::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements || p_plElements->empty()) return nullptr;
  KR_DS_Attribute* l_pcFirst = nullptr;
  // Stays true for a single attribute or none, so no common element is made in those cases.
  bool l_bUniform = true;
  for (KR_Data* l_pcEntry : *p_plElements) {
    if (Skips(l_pcEntry) || l_pcEntry->GetElementType() != KR_ELEMENT_ATTRIBUTE) continue;
    auto* l_pcAttr = static_cast<KR_DS_Attribute*>(l_pcEntry);
    if (!l_pcFirst)
      l_pcFirst = l_pcAttr;
    else if (!l_pcAttr->Equals(l_pcFirst, false, true, true))
      l_bUniform = false;
  }

  KR_IA_DataList l_lResult;
  if (m_pcNodeclass && m_pcEdgeclass) l_lResult.push_back(new KR_DS_Edge(m_pcEdgeclass, 0));
  KR_Data* l_pcShared = l_bUniform ? nullptr : NewElement();
  for (KR_Data* l_pcEntry : *p_plElements) {
    if (Skips(l_pcEntry)) {
      l_lResult.push_back(l_pcEntry);
      continue;
    }
    if (l_pcEntry->GetElementType() != KR_ELEMENT_ATTRIBUTE) {
      ReleaseData(l_pcEntry, false, false);
      continue;
    }
    auto* l_pcAttr = static_cast<KR_DS_Attribute*>(l_pcEntry);
    KR_Data* l_pcElement = l_bUniform ? NewElement() : l_pcShared;
    // Without any class there is nothing to carry the attribute, so it is released.
    if (!l_pcElement) {
      ReleaseData(l_pcAttr, true, false);
      continue;
    }
    Wrap(l_pcAttr, l_pcElement);
    if (l_bUniform) l_lResult.push_back(l_pcElement);
  }
  // The common element is appended once, after the loop has filled it.
  if (l_pcShared) l_lResult.push_back(l_pcShared);
  return Replace(p_plElements, l_lResult);
}
