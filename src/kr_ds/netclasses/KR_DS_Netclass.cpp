#include "kr_ds/netclasses/KR_DS_Netclass.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"

KR_DS_Netclass::KR_DS_Netclass(const wxString& p_sName)
    : KR_Type(KR_ELEMENT_NETCLASS), KR_Name(p_sName, wxEmptyString),
      m_sExtension(wxT("net")),
      m_cFlags(KR_DS_NetclassFlags::ForName(p_sName)) {}

KR_DS_Graph* KR_DS_Netclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcGraph, return nullptr);
  p_pcGraph->SetName(GetName());
  return p_pcGraph;
}

bool KR_DS_Netclass::NodeRequirement(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return false);
  return true;
}

bool KR_DS_Netclass::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                     KR_Data* p_pcTrg) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcSrc, return false);
  KR_CHECK_POINTER(p_pcTrg, return false);
  return true;
}

bool KR_DS_Netclass::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  return true;
}

bool KR_DS_Netclass::IsFirstOfItsClass(KR_DS_Metadata* p_pcMetadata) {
  if (!p_pcMetadata) return false;
  KR_DS_Metadataclass* l_pcClass = p_pcMetadata->GetMetadataclass();
  return !(l_pcClass && !l_pcClass->GetElements()->empty());
}
