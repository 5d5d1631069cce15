/*
 * Puts the elements of one class into a new order by rewriting the class's own list, or renumbers
 * their IDs to follow rows given by the caller. Classes are addressed by display name, node
 * classes before metadata classes, and templates let both kinds share the same code.
 * ApplyHandOrder changes IDs but not the list, so a hand order shows in the list only after a
 * following Sort by "Manual" or "ID". Sort reads each key once into a vector, sorts that and
 * writes the pointers back.
 */
#include "kr_ds/tools/KR_DS_SortNodes.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

const wxChar* const NAME_KEY = wxT("Name");
const wxChar* const ID_KEY = wxT("ID");

// An element without the attribute counts as having an empty name, which comes first in ascending
// order.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(NAME_KEY);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// A missing or non-numeric "ID" counts as 0, so such an element sorts together with those whose ID
// is 0.
int64_t IdOf(KR_Data* p_pcElement) {
  auto* l_pcAttr = dynamic_cast<KR_DS_NumberAttribute*>(p_pcElement->GetAttribute(ID_KEY));
  return l_pcAttr ? l_pcAttr->GetValue() : 0;
}

// The prototype is asked for the name attribute, so the answer does not depend on the class having
// any elements.
template <class CLASS>
bool Sortable(CLASS* p_pcClass) {
  return p_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) && p_pcClass->GetPrototype() &&
         p_pcClass->GetPrototype()->GetAttribute(NAME_KEY);
}

template <class CLASS>
void AppendElements(CLASS* p_pcClass, std::vector<KR_Data*>* p_pvElements) {
  for (auto* l_pcElement : *p_pcClass->GetElements()) p_pvElements->push_back(l_pcElement);
}

}  // namespace

namespace {

// Reads each element's key once, sorts the keys stably and puts the list in that order: a
// comparison that looked the attribute up by name each time was most of the cost on large
// classes.
template <class ELEMENT, class KEY, class READ>
void SortByKey(std::list<ELEMENT*>* p_plElements, READ p_fRead, bool p_bDescending) {
  std::vector<std::pair<KEY, ELEMENT*>> l_vKeyed;
  l_vKeyed.reserve(p_plElements->size());
  for (ELEMENT* l_pcElement : *p_plElements) l_vKeyed.emplace_back(p_fRead(l_pcElement), l_pcElement);
  auto l_fLess = [p_bDescending](const std::pair<KEY, ELEMENT*>& p_rA,
                                 const std::pair<KEY, ELEMENT*>& p_rB) {
    // Descending swaps the operands instead of negating the result. Negation would call equal keys
    // less than each other, which std::stable_sort does not allow. Keys 1 (a), 1 (b), 2 become 2,
    // 1 (a), 1 (b), with a still before b.
    return p_bDescending ? p_rB.first < p_rA.first : p_rA.first < p_rB.first;
  };
  std::stable_sort(l_vKeyed.begin(), l_vKeyed.end(), l_fLess);
  // The list keeps its nodes and only the pointers in them are replaced. l_vKeyed has exactly one
  // entry for each node, so the iterator cannot run past the end.
  auto l_it = p_plElements->begin();
  for (const auto& l_rKeyed : l_vKeyed) *l_it++ = l_rKeyed.second;
}

// IDs are sorted as numbers, so 9 comes before 10, which a text comparison would turn round. A key
// other than these two leaves the list untouched.
template <class ELEMENT>
void SortElements(std::list<ELEMENT*>* p_plElements, const wxString& p_sKey, bool p_bDescending) {
  // wxString's < is the toolkit's case-sensitive comparison that CompareNodes uses.
  if (p_sKey == NAME_KEY)
    SortByKey<ELEMENT, wxString>(p_plElements, [](ELEMENT* p_pcE) { return NameOf(p_pcE); },
                                 p_bDescending);
  else if (p_sKey == ID_KEY)
    SortByKey<ELEMENT, int64_t>(p_plElements, [](ELEMENT* p_pcE) { return IdOf(p_pcE); },
                                p_bDescending);
}

}  // namespace

// Sort goes through SortByKey and not through this class, so a change to the ordering has to be
// made in both. Equal keys give false in either direction, as a strict ordering requires.
template <class ELEMENT>
bool CompareNodes<ELEMENT>::operator()(ELEMENT* p_pcA, ELEMENT* p_pcB) const {
  if (m_sKey == NAME_KEY) {
    int l_nCmp = NameOf(p_pcA).Cmp(NameOf(p_pcB));
    return m_bDescending ? l_nCmp > 0 : l_nCmp < 0;
  }
  if (m_sKey == ID_KEY) {
    int64_t l_nA = IdOf(p_pcA), l_nB = IdOf(p_pcB);
    return m_bDescending ? l_nA > l_nB : l_nA < l_nB;
  }
  return false;
}

// The operator is defined in this source file, so other files can link only against the element
// types instantiated here. A further type needs its own line.
template class CompareNodes<KR_DS_Node>;
template class CompareNodes<KR_DS_Metadata>;

std::vector<wxString> KR_DS_SortNodes::GetClasses() const {
  std::vector<wxString> l_vClasses;
  if (!m_pcGraph) return l_vClasses;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && Sortable(l_pcClass))
      l_vClasses.push_back(l_pcClass->GetDisplayName());
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses())
    if (l_pcClass->GetShowInDeclarationTree() && !l_pcClass->GetShowInColorsetTree() &&
        Sortable(l_pcClass))
      l_vClasses.push_back(l_pcClass->GetDisplayName());
  return l_vClasses;
}

// An unknown class and a class without elements both give an empty vector; a caller that must tell
// them apart has to look the class up, as ApplyHandOrder does.
std::vector<KR_Data*> KR_DS_SortNodes::GetElements(const wxString& p_sClass) const {
  std::vector<KR_Data*> l_vElements;
  if (!m_pcGraph) return l_vElements;
  if (KR_DS_Nodeclass* l_pcNodes = m_pcGraph->GetNodeclassByDisplayedName(p_sClass))
    AppendElements(l_pcNodes, &l_vElements);
  else if (KR_DS_Metadataclass* l_pcMeta = m_pcGraph->GetMetadataclassByDisplayedName(p_sClass))
    AppendElements(l_pcMeta, &l_vElements);
  return l_vElements;
}

bool KR_DS_SortNodes::ApplyHandOrder(const wxString& p_sClass,
                                     const std::vector<KR_Data*>& p_vRows) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  std::vector<KR_Data*> l_vElements = GetElements(p_sClass);
  // An empty class is no error: it has nothing to number and the call succeeds.
  if (l_vElements.empty() && !m_pcGraph->GetNodeclassByDisplayedName(p_sClass) &&
      !m_pcGraph->GetMetadataclassByDisplayedName(p_sClass)) {
    SetLastError(wxT("No element class ") + p_sClass);
    return false;
  }
  // Numbered by row, not by name: two elements of one name keep two numbers. An element that
  // is no longer listed in the rows takes a number after them, so no number is given twice.
  std::unordered_set<KR_Data*> l_sInClass(l_vElements.begin(), l_vElements.end());
  std::unordered_set<KR_Data*> l_sTaken;
  std::vector<KR_Data*> l_vOrder;
  l_vOrder.reserve(l_vElements.size());
  // Rows that are not in the class are dropped, and a repeated row counts only at its first place.
  // For a class A, B, C and the rows C, A, C, this loop takes C and A, the next adds B, and the
  // IDs become C 0, A 1, B 2.
  for (KR_Data* l_pcRow : p_vRows)
    if (l_sInClass.count(l_pcRow) && l_sTaken.insert(l_pcRow).second) l_vOrder.push_back(l_pcRow);
  for (KR_Data* l_pcElement : l_vElements)
    if (l_sTaken.insert(l_pcElement).second) l_vOrder.push_back(l_pcElement);
  int64_t l_nIndex = 0;
  // The index also advances past an element without a number attribute "ID", so the others keep
  // the number of their place in l_vOrder.
  for (KR_Data* l_pcElement : l_vOrder) {
    if (auto* l_pcId = dynamic_cast<KR_DS_NumberAttribute*>(l_pcElement->GetAttribute(ID_KEY)))
      l_pcId->SetValue(l_nIndex);
    l_pcElement->Update(true);
    ++l_nIndex;
  }
  return true;
}

bool KR_DS_SortNodes::Sort(const wxString& p_sClass, const wxString& p_sKey, bool p_bDescending) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  // After ApplyHandOrder the IDs are the row numbers, so sorting by ID yields the hand order. An
  // unknown class changes nothing and still returns true.
  const wxString l_sKey = p_sKey == wxT("Manual") ? wxString(ID_KEY) : p_sKey;
  // A stable sort: equal keys keep their order.
  if (KR_DS_Nodeclass* l_pcNodes = m_pcGraph->GetNodeclassByDisplayedName(p_sClass))
    SortElements(l_pcNodes->GetElements(), l_sKey, p_bDescending);
  else if (KR_DS_Metadataclass* l_pcMeta = m_pcGraph->GetMetadataclassByDisplayedName(p_sClass))
    SortElements(l_pcMeta->GetElements(), l_sKey, p_bDescending);
  return true;
}
