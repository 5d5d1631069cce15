/*
 * Holds the elements that triggered an interaction together with the kind of trigger, and decides
 * whether two triggers are alike. With the copy flag the event clones what it is given, deletes
 * the originals and owns the clones; without it the event just refers to elements owned elsewhere.
 * The source graph is read from the first element's class unless InitializedCopy has fixed one.
 */
#include "kr_gui/interaction/KR_IA_Event.h"

#include <set>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

// Indexed by the event type's value, so the order must follow the enumerators.
const wxChar* const kTypeStrings[] = {wxT("General"),
                                      wxT("Single"),
                                      wxT("Makro"),
                                      wxT("PedAnimation Step Fwd"),
                                      wxT("PedAnimation Step Bwd"),
                                      wxT("PedAnimation PreStep Fwd")};

// Duplicates collapse: two nodes of class Place give one key. The element type keeps a node class
// and an edge class of the same name apart.
std::set<wxString> ElementKeys(const std::list<KR_Data*>& p_lElements) {
  std::set<wxString> l_setKeys;
  for (KR_Data* l_pcElement : p_lElements)
    if (l_pcElement)
      l_setKeys.insert(wxString::Format(wxT("%d|%s"), int(l_pcElement->GetElementType()),
                                        l_pcElement->GetClassName()));
  return l_setKeys;
}

}  // namespace

KR_IA_Event::KR_IA_Event(KR_Data* p_pcElement, KR_IA_EVENT_T p_eType, bool p_bCopy)
    : m_bCopy(p_bCopy), m_eType(p_eType) {
  Take(p_pcElement);
}

KR_IA_Event::KR_IA_Event(const std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType,
                         bool p_bCopy)
    : m_bCopy(p_bCopy), m_eType(p_eType) {
  if (!p_plElements) return;
  for (KR_Data* l_pcElement : *p_plElements) Take(l_pcElement);
}

void KR_IA_Event::Take(KR_Data* p_pcElement) {
  if (!p_pcElement) return;
  if (!m_bCopy) {
    m_lElements.push_back(p_pcElement);
    return;
  }
  KR_Data* l_pcClone = nullptr;
  switch (p_pcElement->GetElementType()) {
    case KR_ELEMENT_NODE: l_pcClone = static_cast<KR_DS_Node*>(p_pcElement)->Clone(true); break;
    case KR_ELEMENT_EDGE: l_pcClone = static_cast<KR_DS_Edge*>(p_pcElement)->Clone(true); break;
    case KR_ELEMENT_ATTRIBUTE:
      l_pcClone = static_cast<KR_DS_Attribute*>(p_pcElement)->Clone(true);
      break;
    // Other kinds are neither stored nor deleted and stay with the caller.
    default: return;
  }
  if (!l_pcClone) return;
  m_lElements.push_back(l_pcClone);
  // Deleted only once the clone exists. Pointers the caller still holds, also those in the list
  // passed to the constructor, must not be used afterwards.
  delete p_pcElement;
}

KR_IA_Event::~KR_IA_Event() {
  if (!m_bCopy) return;
  // Clones can share a class object, so the classes are gathered in a set and deleted once each,
  // after the elements.
  std::set<KR_ElementClass*> l_setClasses;
  for (KR_Data* l_pcElement : m_lElements) {
    if (KR_ElementClass* l_pcClass = l_pcElement->GetClassObject()) l_setClasses.insert(l_pcClass);
    delete l_pcElement;
  }
  for (KR_ElementClass* l_pcClass : l_setClasses) delete l_pcClass;
}

KR_DS_Graph* KR_IA_Event::GetSourceGraph() const {
  // A graph fixed by InitializedCopy wins, even when it is null.
  if (m_bOwnGraph) return m_pcSourceGraph;
  if (m_lElements.empty() || !m_lElements.front()) return nullptr;
  KR_ElementClass* l_pcClass = m_lElements.front()->GetClassObject();
  return l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
}

KR_IA_Event* KR_IA_Event::InitializedCopy(KR_DS_Graph* p_pcSourceGraph) const {
  // The copy refers to the same elements without owning them, so it must not use them once this
  // event has deleted its clones.
  auto* l_pcCopy = new KR_IA_Event(&m_lElements, m_eType, false);
  l_pcCopy->m_bOwnGraph = true;
  l_pcCopy->m_pcSourceGraph = p_pcSourceGraph;
  return l_pcCopy;
}

bool KR_IA_Event::Equals(const KR_IA_Event* p_pcOther, bool p_bWithSourceGraph) const {
  if (!p_pcOther) return false;
  if (p_pcOther == this) return true;
  if (m_eType != p_pcOther->m_eType) return false;
  if (p_bWithSourceGraph && GetSourceGraph() != p_pcOther->GetSourceGraph()) return false;
  if (m_eType == KR_IA_EVENT_GENERAL) return true;
  return ElementKeys(m_lElements) == ElementKeys(p_pcOther->m_lElements);
}

wxString KR_IA_Event::GetTriggerTypeString() const { return GetTriggerTypeString(m_eType); }

wxString KR_IA_Event::GetTriggerTypeString(KR_IA_EVENT_T p_eType) {
  unsigned l_nType = unsigned(p_eType);
  // The six names cover the values 0 to 5; a negative value becomes large through the cast and
  // gives an empty string too.
  return l_nType < sizeof(kTypeStrings) / sizeof(kTypeStrings[0]) ? wxString(kTypeStrings[l_nType])
                                                                   : wxString();
}
