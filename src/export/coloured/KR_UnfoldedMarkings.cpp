/*
 * Reads the markings of unfolded place instances in the marking set that the net has in use. The
 * active column of a place class's marking table is found first, then an instance's value is taken
 * from that set. One path visits all the instances with a single set; the other gathers the
 * isolated instances that hold tokens, with a set for each class, in the form the warning function
 * takes.
 */
#include "export/coloured/KR_UnfoldedMarkings.h"

#include <map>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "leftout/KR_ArcsLeftOut.h"

unsigned KR_ActiveSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass, const wxString& p_sTable) {
  KR_DS_ColListAttribute* l_pcTable = p_pcGraph ? p_pcGraph->GetFirstTable(p_sNodeClass, p_sTable) : nullptr;
  if (l_pcTable) return l_pcTable->GetActiveColumn();
  // Nodes of a class that gives them no such table leave nothing to choose and nothing missing.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  // A null graph, an unknown class and a class without nodes all skip this block and end in the
  // warning with set 0.
  if (l_pcClass && !l_pcClass->GetElements()->empty()) {
    // The prototype shows whether the class defines such a table at all. If it does and no node
    // was found with one, the warning below applies.
    KR_DS_Node* l_pcPrototype = l_pcClass->GetPrototype();
    if (!l_pcPrototype || !l_pcPrototype->GetAttribute(p_sTable)) return 0;
  }
  KR_LOGWARNING_(wxT("The node class '") + p_sNodeClass + wxT("' has no node with a table '") + p_sTable +
                 wxT("'; the first value set is written."));
  return 0;
}

void KR_ForEachPlaceInstance(KR_DS_Graph* p_pcGraph, const KR_CPN_UnfoldedPlaces& p_mPlaces,
                             const std::function<void(const KR_PlaceInstanceMarking&)>& p_fVisit) {
  // The set is looked up once and then used for instances of other classes too. The lookup waits
  // for a first instance, so an empty map gives no warning.
  bool l_bSetKnown = false;
  unsigned l_nSet = 0;
  for (const auto& l_rPlace : p_mPlaces)
    for (const auto& l_rInstance : l_rPlace.second) {
      const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rInstance.second;
      if (!l_bSetKnown) {
        l_nSet = KR_ActiveSet(p_pcGraph, l_rcInfo.m_sNodeType, KR_DS_CPN_MARKINGLIST);
        l_bSetKnown = true;
      }
      // The record passed on holds references to the names and the info inside p_mPlaces, so a
      // visitor must not keep it longer than that map.
      p_fVisit({l_rPlace.first, l_rInstance.first, l_rcInfo, KR_AtSet<int64_t>(l_rcInfo.m_anNetMarkings, l_nSet, 0),
                KR_AtSet<double>(l_rcInfo.m_adNetMarkings, l_nSet, 0.0)});
    }
}

std::vector<KR_InstanceTokens> KR_IsolatedMarkedInstances(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet& p_rcNet) {
  std::vector<KR_InstanceTokens> l_vInstances;
  // The set in use of each place class, looked up at its first instance.
  std::map<wxString, unsigned> l_mSets;
  auto l_fSet = [&](const wxString& p_sClass) {
    auto l_it = l_mSets.find(p_sClass);
    // Remembering the set also means that KR_ActiveSet warns at most once for a class during this
    // call.
    if (l_it == l_mSets.end())
      l_it = l_mSets.emplace(p_sClass, KR_ActiveSet(p_pcGraph, p_sClass, KR_DS_CPN_MARKINGLIST)).first;
    return l_it->second;
  };
  p_rcNet.ForEachIsolated([&](const wxString& p_sPlace, const wxString& p_sColour,
                              const KR_CPN_UnfoldedPlaceInfo& p_rInfo) {
    wxString l_sTokens;
    const unsigned l_nSet = l_fSet(p_rInfo.m_sNodeType);
    // Discrete places take the whole-number markings, every other class the real ones. A zero
    // leaves l_sTokens empty, and the empty text is what keeps the instance out of the result.
    if (p_rInfo.m_sNodeType == KR_DS_DISCRETE_PLACE) {
      const int64_t l_nTokens = KR_AtSet<int64_t>(p_rInfo.m_anNetMarkings, l_nSet, 0);
      if (l_nTokens != 0) l_sTokens = KR_DS_ColUnfoldFile::IntText(l_nTokens);
    } else {
      const double l_dTokens = KR_AtSet<double>(p_rInfo.m_adNetMarkings, l_nSet, 0.0);
      if (l_dTokens != 0.0) l_sTokens = KR_DS_ColUnfoldFile::RealText(l_dTokens);
    }
    if (!l_sTokens.IsEmpty())
      l_vInstances.push_back({KR_DS_UnfoldedNet::UnfoldedPlaceName(p_sPlace, p_sColour), l_sTokens});
  });
  return l_vInstances;
}

void KR_WarnInstancesLeftOut(const std::vector<KR_InstanceTokens>& p_vInstances) {
  KR_ArcsLeftOut l_cLeftOut;
  l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  for (const KR_InstanceTokens& l_rInstance : p_vInstances)
    l_cLeftOut.Add(l_rInstance.m_sName + wxT(" (") + l_rInstance.m_sTokens +
                   (l_rInstance.m_sTokens == wxT("1") ? wxT(" token)") : wxT(" tokens)")));
  if (l_cLeftOut.IsEmpty()) return;
  KR_LOGWARNING_(l_cLeftOut.Text(wxT("The file leaves out the place instances of the unfolded net that no transition "
                                     "instance touches, with their tokens")));
}
