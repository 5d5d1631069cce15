// What the writers of unfolded coloured nets share: the value set a table has active on the net,
// an instance's value of that set, the place instances with their markings of the marking set
// in use, and the one warning naming the place instances a writer leaves out with their tokens.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

class KR_DS_Graph;
struct KR_DS_UnfoldedNet;

// The value set of the table that the first node of the class has active; the first set, with a
// warning, where the class has no node with that table, silently where its nodes have none
// because their class gives them none.
unsigned KR_ActiveSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass, const wxString& p_sTable);

// The value of that set among an instance's values: a record built from the active set alone
// holds that set's value; the fallback where the set is beyond the values.
template <class VALUE>
VALUE KR_AtSet(const std::vector<VALUE>& p_vValues, unsigned p_nSet, const VALUE& p_rFallback) {
  return p_vValues.size() == 1 ? p_vValues.front() : p_nSet < p_vValues.size() ? p_vValues[p_nSet] : p_rFallback;
}

// One place instance as the writers meet it: the coloured place's name, the instance's colour,
// its record, and its discrete and continuous markings of the set in use (0 where it has none).
struct KR_PlaceInstanceMarking {
  const wxString& m_rsPlace;
  const wxString& m_rsColour;
  const KR_CPN_UnfoldedPlaceInfo& m_rInfo;
  int64_t m_nMarking;
  double m_dMarking;
};

// Visits the instances of the places in order. The marking set in use is the one that the class
// of the first instance has active in its marking table.
void KR_ForEachPlaceInstance(KR_DS_Graph* p_pcGraph, const KR_CPN_UnfoldedPlaces& p_mPlaces,
                             const std::function<void(const KR_PlaceInstanceMarking&)>& p_fVisit);

// A place instance of the unfolded net left out of a file, by its unfolded name, with its tokens
// of the marking set in use as the file would have written them.
struct KR_InstanceTokens {
  wxString m_sName;
  wxString m_sTokens;
};

// The place instances that no transition instance touches (their records are isolated) and that
// hold tokens in the marking set in use, in the writers' order: what a file of only the
// instances that arcs reach leaves out.
std::vector<KR_InstanceTokens> KR_IsolatedMarkedInstances(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet& p_rcNet);

// One warning naming each place instance left out with its tokens ("P_2 (1 token)"); nothing
// when there is none.
void KR_WarnInstancesLeftOut(const std::vector<KR_InstanceTokens>& p_vInstances);
