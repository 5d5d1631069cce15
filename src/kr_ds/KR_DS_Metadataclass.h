// The element class of metadata ("Comment", "Constant Class", ...): a prototype, from which new
// elements are cloned, and the ordered list of its elements; readers empty and refill it.
#pragma once
#include "kr_ds/KR_DS_ElementClassBase.h"
#include "kr_ds/KR_DS_Metadata.h"

class KR_DS_Metadataclass : public KR_DS_PlacedClassBase<KR_DS_Metadataclass, KR_DS_Metadata> {
 public:
  KR_DS_Metadataclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                      KR_IdCountPtr p_pnIdCount = KR_IdCountPtr());

  KR_DS_Metadata* GetRelative(KR_DS_Metadata* p_pcMetadata, const wxString& p_pchRefAttribute,
                              bool p_bLogical);
  // Deletes every element; the prototype and the counter stay. True.
  bool RemoveAll();

  static KR_DS_Metadataclass* ClassOf(KR_DS_Metadata* p_pcElement) {
    return p_pcElement->GetMetadataclass();
  }
  static void SetClassOf(KR_DS_Metadata* p_pcElement, KR_DS_Metadataclass* p_pcClass) {
    p_pcElement->SetMetadataclass(p_pcClass);
  }
  static bool Admit(KR_DS_Netclass* p_pcNetclass, KR_DS_Metadata* p_pcElement) {
    return p_pcNetclass->MetadataRequirement(p_pcElement);
  }
  static bool UpdateAfterShowFlags() { return true; }
  static const wxChar* DebugHeader() { return wxT("\tMetadataclass: %s (%p) of Graph %s (%p)"); }
};
