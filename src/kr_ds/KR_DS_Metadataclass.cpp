/*
 * Sets up the class that lists metadata elements, with its prototype, and works on that list: one
 * method searches it for another element that shares an attribute with a given one, the other
 * empties it.
 */
#include "kr_ds/KR_DS_Metadataclass.h"

KR_DS_Metadataclass::KR_DS_Metadataclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                         KR_IdCountPtr p_pnIdCount)
    : KR_DS_PlacedClassBase(KR_ELEMENT_METADATACLASS, p_pcGraph, p_sName, p_pnIdCount) {
  MakePrototype(this);
}

KR_DS_Metadata* KR_DS_Metadataclass::GetRelative(KR_DS_Metadata* p_pcMetadata,
                                                 const wxString& p_pchRefAttribute,
                                                 bool p_bLogical) {
  KR_CHECK_POINTER(p_pcMetadata, return nullptr);
  if (p_pchRefAttribute.IsEmpty()) return nullptr;
  KR_CHECK_POINTER(p_pcMetadata->GetAttribute(p_pchRefAttribute), return nullptr);
  KR_DS_Attribute* l_pcAttr = p_pcMetadata->GetAttribute(p_pchRefAttribute);
  for (KR_DS_Metadata* l_pcElement : m_lElements) {
    // The given element is passed over, as it would match its own attribute; among the others the
    // first in list order wins.
    if (l_pcElement == p_pcMetadata || !l_pcElement->HasEqualAttribute(l_pcAttr)) continue;
    if (p_bLogical && !l_pcElement->GetLogical()) continue;
    return l_pcElement;
  }
  return nullptr;
}

bool KR_DS_Metadataclass::RemoveAll() {
  ElementList l_lElements;
  // The class list is emptied before the first delete, so the loop walks a list that cannot be
  // reached through the class.
  l_lElements.swap(m_lElements);
  for (KR_DS_Metadata* l_pcElement : l_lElements) delete l_pcElement;
  return true;
}
