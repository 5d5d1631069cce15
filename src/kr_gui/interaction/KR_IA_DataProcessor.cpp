/*
 * Carries the machinery the processors share: binding to a command, building input lists, walking
 * them and stripping elements of their markers. The two convenience overloads wrap an element or a
 * graph in a new list and pass it to the virtual DoProcessing, which changes that list in place.
 * Walk uses Skips to sort out entries and Replace to write the result back into the same list
 * object. The graphs are reached through the bound command, so they are null until InitializedCopy
 * or SetCommand has supplied one.
 */
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

#include <algorithm>
#include <vector>

#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_gui/interaction/KR_IA_Command.h"

KR_IA_DataProcessor* KR_IA_DataProcessor::InitializedCopy(KR_IA_Command* p_pcCommand) {
  KR_IA_DataProcessor* l_pcCopy = Copy();
  if (l_pcCopy) l_pcCopy->m_pcCommand = p_pcCommand;
  return l_pcCopy;
}

KR_IA_DataList* KR_IA_DataProcessor::DoProcessing(KR_Data* p_pcElement) {
  if (!p_pcElement) return nullptr;
  auto* l_plList = new KR_IA_DataList{p_pcElement};
  // The return value is not used: a processor may return null, while the list it changed in place
  // still has to reach the caller.
  DoProcessing(l_plList);
  return l_plList;
}

KR_IA_DataList* KR_IA_DataProcessor::DoProcessing(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return nullptr;
  auto* l_plAll = new KR_IA_DataList;
  KR_IA_DataList l_lSelected;
  auto l_fAdd = [&](KR_Data* p_pcElement) {
    if (m_bMarkedOnly && p_pcElement->GetIAState() == KR_IA_STATE_SELECTED)
      l_lSelected.push_back(p_pcElement);
    else
      l_plAll->push_back(p_pcElement);
  };
  ForEachElement(p_pcGraph, l_fAdd);
  // Any selected element displaces the rest: with a, b, c and only b in state 1, the list is b
  // alone. With none selected it stays a, b, c, as nothing was set aside.
  if (!l_lSelected.empty()) l_plAll->swap(l_lSelected);
  DoProcessing(l_plAll);
  return l_plAll;
}

void KR_IA_DataProcessor::ReleaseData(KR_Data* p_pcElement, bool p_bRelease, bool p_bReset) {
  if (!p_pcElement) return;
  if (p_bRelease) {
    bool l_bTemporary;
    if (p_pcElement->GetElementType() == KR_ELEMENT_ATTRIBUTE) {
      l_bTemporary = !static_cast<KR_DS_Attribute*>(p_pcElement)->GetParent();
    } else {
      KR_ElementClass* l_pcClass = p_pcElement->GetClassObject();
      // An element without a class object counts as not temporary and is left alone.
      l_bTemporary = l_pcClass && !l_pcClass->GetParentGraph();
    }
    if (l_bTemporary) delete p_pcElement;
    return;
  }
  RemoveAttachedAttributes(p_pcElement);
  // State 2 survives here unless p_bReset is set.
  if (p_bReset || p_pcElement->GetIAState() == KR_IA_STATE_SELECTED)
    p_pcElement->SetIAState(KR_IA_STATE_NONE);
}

bool KR_IA_DataProcessor::Attach(KR_Data* p_pcElement, KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return false;
  if (p_pcElement && p_pcElement->AddAttribute(p_pcAttr) == p_pcAttr) return true;
  // Any other return from AddAttribute means refusal. The attribute is deleted here, so the caller
  // must not touch it after false.
  delete p_pcAttr;
  return false;
}

bool KR_IA_DataProcessor::MoveTo(KR_Data* p_pcElement, KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return false;
  // Detached first, so that the old owner no longer lists the attribute when Attach adds or
  // deletes it. A refused move does not give it back.
  if (KR_Data* l_pcOwner = p_pcAttr->GetParent()) l_pcOwner->RemoveAttribute(p_pcAttr);
  return Attach(p_pcElement, p_pcAttr);
}

void KR_IA_DataProcessor::ForEachElement(KR_DS_Graph* p_pcGraph,
                                         const std::function<void(KR_Data*)>& p_fVisit,
                                         bool p_bMetadata) {
  if (!p_pcGraph) return;
  // The graph's own lists are iterated, so the visitor must not add or remove elements.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) p_fVisit(l_pcNode);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) p_fVisit(l_pcEdge);
  if (!p_bMetadata) return;
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    for (KR_DS_Metadata* l_pcMeta : *l_pcClass->GetElements()) p_fVisit(l_pcMeta);
}

bool KR_IA_DataProcessor::IsMarker(const wxString& p_sName) {
  return p_sName.StartsWith(KR_IA_MARKER);
}

void KR_IA_DataProcessor::RemoveAttachedAttributes(KR_Data* p_pcElement) {
  if (!p_pcElement) return;
  KR_AttributeList* l_plAttributes = p_pcElement->GetAttributes();
  if (!l_plAttributes) return;
  // Markers are gathered first and removed in a second loop, so that the attribute list is not
  // changed while it is being iterated.
  KR_AttributeList l_lMarkers;
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
    RemoveAttachedAttributes(l_pcAttr);
    if (IsMarker(l_pcAttr->GetName())) l_lMarkers.push_back(l_pcAttr);
  }
  for (KR_DS_Attribute* l_pcAttr : l_lMarkers) {
    p_pcElement->RemoveAttribute(l_pcAttr);
    delete l_pcAttr;
  }
}

void KR_IA_DataProcessor::RemoveAttachedAttributes(const KR_AttributeList* p_plAttributes) {
  if (!p_plAttributes) return;
  // Strips the markers held by the listed attributes; a listed attribute that is itself a marker
  // stays.
  for (KR_DS_Attribute* l_pcAttr : *p_plAttributes) RemoveAttachedAttributes(l_pcAttr);
}

bool KR_IA_DataProcessor::Skips(KR_Data* p_pcElement) const {
  return m_bMarkedOnly && p_pcElement && p_pcElement->GetIAState() != KR_IA_STATE_SELECTED;
}

KR_IA_DataProcessor* KR_IA_DataProcessor::Shared(KR_IA_DataProcessor* p_pcCopy) const {
  p_pcCopy->m_bMarkedOnly = m_bMarkedOnly;
  p_pcCopy->m_bShared = true;
  return p_pcCopy;
}

KR_IA_DataList* KR_IA_DataProcessor::Walk(
    KR_IA_DataList* p_plElements,
    const std::function<void(KR_Data*, KR_IA_DataList*)>& p_fEach) const {
  if (!p_plElements) return nullptr;
  // Collected apart, so that what p_fEach appends is not walked in turn.
  KR_IA_DataList l_lResult;
  for (KR_Data* l_pcElement : *p_plElements) {
    if (Skips(l_pcElement))
      l_lResult.push_back(l_pcElement);
    else
      p_fEach(l_pcElement, &l_lResult);
  }
  return Replace(p_plElements, l_lResult);
}

KR_IA_DataList* KR_IA_DataProcessor::Replace(KR_IA_DataList* p_plElements,
                                             const KR_IA_DataList& p_lResult) {
  *p_plElements = p_lResult;
  return p_plElements;
}

KR_DS_Graph* KR_IA_DataProcessor::SourceGraph() const {
  return m_pcCommand ? m_pcCommand->GetSourceGraph() : nullptr;
}

KR_DS_Graph* KR_IA_DataProcessor::TargetGraph() const {
  return m_pcCommand ? m_pcCommand->GetTargetGraph() : nullptr;
}

bool KR_IA_DataProcessor::EqualValues(KR_DS_Attribute* p_pcA, KR_DS_Attribute* p_pcB, bool p_bName) {
  if (!p_pcA || !p_pcB) return false;
  auto* l_pcListA = dynamic_cast<KR_DS_ListAttribute*>(p_pcA);
  auto* l_pcListB = dynamic_cast<KR_DS_ListAttribute*>(p_pcB);
  // Unless both are lists, the attribute's own Equals decides.
  if (!l_pcListA || !l_pcListB) return p_pcA->Equals(p_pcB, true, p_bName, true);
  if (p_bName && p_pcA->GetName() != p_pcB->GetName()) return false;
  if (p_pcA->GetAttributeType() != p_pcB->GetAttributeType() ||
      l_pcListA->GetListKind() != l_pcListB->GetListKind() ||
      l_pcListA->GetCount() != l_pcListB->GetCount())
    return false;
  // Lists hold their entries expanded ("(2) p" is "p" twice): equal multisets are equal sorted.
  auto l_fSorted = [](KR_DS_ListAttribute* p_pcList) {
    std::vector<wxString> l_vEntries;
    l_vEntries.reserve(size_t(p_pcList->GetCount()));
    for (long l_n = 0; l_n < p_pcList->GetCount(); ++l_n) l_vEntries.push_back(p_pcList->GetValue(l_n));
    std::sort(l_vEntries.begin(), l_vEntries.end());
    return l_vEntries;
  };
  // Entries q, p, p and p, q, p both sort to p, p, q and are equal; p, q against p, p, q has
  // already failed on the counts 2 and 3.
  return l_fSorted(l_pcListA) == l_fSorted(l_pcListB);
}
