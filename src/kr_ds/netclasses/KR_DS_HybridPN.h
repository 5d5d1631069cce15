// The net class "Hybrid Petri Net": extended nets that mix discrete places and stochastic,
// immediate, deterministic and scheduled transitions with continuous places and transitions,
// with real-valued arc weights, modifier arcs, the simulation's views and settings kept in the
// net, and real-valued constants and functions. No token game.
#pragma once
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

class KR_DS_HybridPN : public KR_DS_ExtPT {
 public:
  KR_DS_HybridPN();
  // The same class under a derived class's name.
  explicit KR_DS_HybridPN(const wxString& p_sName);
  ~KR_DS_HybridPN() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The "General" object and one "Simulation Properties" and "Simulation Results" each; true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The extended rules, then silently: no "Parameter" ends, no arc between two transitions or
  // two places of any kind, no plain arc between a discrete place and a continuous
  // transition, no equal arc from a continuous node, no reset arc to one, and modifier arcs
  // from no transition.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // At most one "General", "Simulation Properties" and "Simulation Results" object.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
