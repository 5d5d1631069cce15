#include "export/coloured/KR_UnfoldedMarkings.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "export/KR_ArcsLeftOut.h"

unsigned KR_ActiveSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass, const wxString& p_sTable) {
  KR_DS_ColListAttribute* l_pcTable = p_pcGraph ? p_pcGraph->GetFirstTable(p_sNodeClass, p_sTable) : nullptr;
  if (l_pcTable) return l_pcTable->GetActiveColumn();
  // Nodes of a class that gives them no such table leave nothing to choose and nothing missing.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  if (l_pcClass && !l_pcClass->GetElements()->empty()) {
    KR_DS_Node* l_pcPrototype = l_pcClass->GetPrototype();
    if (!l_pcPrototype || !l_pcPrototype->GetAttribute(p_sTable)) return 0;
  }
  KR_LOGWARNING_(wxT("The node class '") + p_sNodeClass + wxT("' has no node with a table '") + p_sTable +
                 wxT("'; the first value set is written."));
  return 0;
}

void KR_ForEachPlaceInstance(KR_DS_Graph* p_pcGraph, const KR_CPN_UnfoldedPlaces& p_mPlaces,
                             const std::function<void(const KR_PlaceInstanceMarking&)>& p_fVisit) {
  bool l_bSetKnown = false;
  unsigned l_nSet = 0;
  for (const auto& l_rPlace : p_mPlaces)
    for (const auto& l_rInstance : l_rPlace.second) {
      const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rInstance.second;
      if (!l_bSetKnown) {
        l_nSet = KR_ActiveSet(p_pcGraph, l_rcInfo.m_sNodeType, KR_DS_CPN_MARKINGLIST);
        l_bSetKnown = true;
      }
      p_fVisit({l_rPlace.first, l_rInstance.first, l_rcInfo, KR_AtSet<int64_t>(l_rcInfo.m_anNetMarkings, l_nSet, 0),
                KR_AtSet<double>(l_rcInfo.m_adNetMarkings, l_nSet, 0.0)});
    }
}

std::vector<KR_InstanceTokens> KR_IsolatedMarkedInstances(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet& p_rcNet) {
  std::vector<KR_InstanceTokens> l_vInstances;
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces : {&p_rcNet.UnfoldedDiscPlaces(), &p_rcNet.UnfoldedContPlaces()})
    KR_ForEachPlaceInstance(p_pcGraph, *l_pmPlaces, [&l_vInstances](const KR_PlaceInstanceMarking& p_rPlace) {
      if (!p_rPlace.m_rInfo.m_bIsolated) return;
      const bool l_bDiscrete = p_rPlace.m_rInfo.m_sNodeType == KR_DS_DISCRETE_PLACE;
      if (l_bDiscrete ? p_rPlace.m_nMarking == 0 : p_rPlace.m_dMarking == 0.0) return;
      l_vInstances.push_back({KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rPlace.m_rsPlace, p_rPlace.m_rsColour),
                              l_bDiscrete ? KR_DS_ColUnfoldFile::IntText(p_rPlace.m_nMarking)
                                          : KR_DS_ColUnfoldFile::RealText(p_rPlace.m_dMarking)});
    });
  return l_vInstances;
}

void KR_WarnInstancesLeftOut(const std::vector<KR_InstanceTokens>& p_vInstances) {
  KR_ArcsLeftOut l_cLeftOut;
  for (const KR_InstanceTokens& l_rInstance : p_vInstances)
    l_cLeftOut.Add(l_rInstance.m_sName + wxT(" (") + l_rInstance.m_sTokens +
                   (l_rInstance.m_sTokens == wxT("1") ? wxT(" token)") : wxT(" tokens)")));
  if (l_cLeftOut.IsEmpty()) return;
  KR_LOGWARNING_(l_cLeftOut.Text(wxT("The file leaves out the place instances of the unfolded net that no transition "
                                     "instance touches, with their tokens")));
}
