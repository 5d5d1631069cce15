// The net class "Continuous Petri Net": bipartite graphs of places with a real-valued marking
// that can be fixed and transitions with rate-function sets that can be reversible, coarse
// places and transitions, ordinary, inhibitor, test and modifier arcs, the simulation's views
// and settings kept in the net, and real-valued constants and functions. No token game.
#pragma once
#include "kr_ds/netclasses/KR_DS_BipartGraph.h"

class KR_Data;
class KR_Graphic;

class KR_DS_ContinuousPed : public KR_DS_BipartGraph {
 public:
  KR_DS_ContinuousPed();
  // The same class under a derived class's name.
  explicit KR_DS_ContinuousPed(const wxString& p_sName);
  ~KR_DS_ContinuousPed() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The "General" object and one "Simulation Properties" and "Simulation Results" each; true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The bipartite rule; nodes only; inhibitor and test arcs from places to transitions; no
  // "Parameter" ends; never two coarse ends, and a coarse end never meets the class its
  // subnet's border nodes have; else one arc of a class per pair of nodes (refused with a
  // message) and modifier arcs from places only.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // At most one "General", "Simulation Properties" and "Simulation Results" object.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};

// The grey outlined shapes of continuous places and transitions, sized by the preferences
// kept for "Place, Continuous" and "Transition, Continuous"; DOUBLE draws the coarse ones.
template <bool DOUBLE>
KR_Graphic* KR_DS_ContinuousPlaceShape(KR_Data* p_pcProto, const wxString& p_sNetclass);
template <bool DOUBLE>
KR_Graphic* KR_DS_ContinuousTransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass);
extern template KR_Graphic* KR_DS_ContinuousPlaceShape<false>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ContinuousPlaceShape<true>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ContinuousTransitionShape<false>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ContinuousTransitionShape<true>(KR_Data*, const wxString&);
