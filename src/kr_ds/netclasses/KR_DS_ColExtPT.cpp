/*
 * Puts the extended form of the shared coloured token-game table over the extended net's graph,
 * and adds the declaration elements and their cap.
 */
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"

KR_DS_ColExtPT::KR_DS_ColExtPT() : KR_DS_ColExtPT(KR_DS_COLEPN_CLASS) {}

KR_DS_ColExtPT::KR_DS_ColExtPT(const wxString& p_sName) : KR_DS_ExtPT(p_sName) {
  m_sExtension = wxT("colxpn");
  m_sFilter = wxT("*.colxpn;*.colextpn");
}

KR_DS_Graph* KR_DS_ColExtPT::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_ExtPT::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, KR_DS_ColTokenGameClasses(true))) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ColExtPT::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  // Names an ancestor above KR_DS_ExtPT, so initial elements made by the classes in between are
  // not created.
  KR_DS_SimpleGraph::CreateInitialElements(p_pcGraph);
  KR_DS_AddColDeclarationElements(p_pcGraph, false);
  return true;
}

bool KR_DS_ColExtPT::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  // Also goes past KR_DS_ExtPT, straight to the place/transition rule.
  return KR_DS_SimplePed::MetadataRequirement(p_pcMetadata) &&
         KR_DS_ColDeclarationAllowed(p_pcMetadata);
}
