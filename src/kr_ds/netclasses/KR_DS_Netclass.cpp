/*
 * Supplies the defaults and shared checks on which the concrete net classes build. The requirement
 * methods here only reject null pointers, so a derived class calls them first and then adds its
 * own rules. The remaining helpers are building blocks for such rules.
 */
#include "kr_ds/netclasses/KR_DS_Netclass.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

// The flags follow from the name passed in, and "net" is the extension until a derived constructor
// assigns another.
KR_DS_Netclass::KR_DS_Netclass(const wxString& p_sName)
    : KR_Type(KR_ELEMENT_NETCLASS), KR_Name(p_sName, wxEmptyString),
      m_sExtension(wxT("net")),
      m_cFlags(KR_DS_NetclassFlags::ForName(p_sName)) {}

KR_DS_Graph* KR_DS_Netclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcGraph, return nullptr);
  // The graph carries the name of its net class; the same pointer comes back, or null on failure.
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
  // Must be asked before the object joins its class's list, or it would count itself. An object
  // without a class passes.
  KR_DS_Metadataclass* l_pcClass = p_pcMetadata->GetMetadataclass();
  return !(l_pcClass && !l_pcClass->GetElements()->empty());
}

// No value means that neither end is coarse and the caller must decide. A coarse node standing for
// "Place" may be joined to a "Transition" but not to a "Place"; two coarse nodes are never joined.
std::optional<bool> KR_DS_Netclass::CoarseEndsRule(KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
  KR_DS_Coarse* l_pcSrcCoarse = p_pcSrc->GetCoarse();
  KR_DS_Coarse* l_pcTrgCoarse = p_pcTrg->GetCoarse();
  if (l_pcSrcCoarse && l_pcTrgCoarse) return false;
  if (l_pcSrcCoarse) return l_pcSrcCoarse->GetNodeclassName() != p_pcTrg->GetClassName();
  if (l_pcTrgCoarse) return l_pcTrgCoarse->GetNodeclassName() != p_pcSrc->GetClassName();
  return std::nullopt;
}

bool KR_DS_Netclass::IsSecondEdge(KR_DS_Edgeclass* p_pcClass, KR_DS_Node* p_pcSrc,
                                  KR_DS_Node* p_pcTrg) {
  // Only edges leaving the source are searched, so one running the opposite way does not count.
  for (KR_DS_Edge* l_pcEdge : *p_pcSrc->GetSourceEdges()) {
    KR_LOGDEBUG_(wxString::Format(wxT("%p->%p (%p), %s"), static_cast<void*>(l_pcEdge->GetSource()),
                                  static_cast<void*>(l_pcEdge->GetTarget()),
                                  static_cast<void*>(p_pcTrg), l_pcEdge->GetClassName()));
    if (l_pcEdge->GetTarget() == p_pcTrg && l_pcEdge->GetClassName() == p_pcClass->GetName()) {
      KR_MESSAGEBOX(wxString::Format(wxT("Only one edge of the type \"%s\" is allowed between "
                                         "these nodes"),
                                     p_pcClass->GetName()),
                    wxT("Error"), wxOK | wxICON_ERROR);
      return true;
    }
  }
  return false;
}
