// The net class "Stochastic Petri Net": extended nets whose transitions carry rate-function
// sets, with immediate, deterministic and scheduled transitions, look-up tables, modifier
// arcs, real-valued constants and functions, the simulation settings kept in the net, and the
// stochastic token game.
#pragma once
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

class KR_DS_EventSPN : public KR_DS_ExtPT {
 public:
  KR_DS_EventSPN();
  // The same class under a derived class's name.
  explicit KR_DS_EventSPN(const wxString& p_sName);
  ~KR_DS_EventSPN() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The "General" object and one "Simulation Properties" and "Simulation Results" each; true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The extended rules, then: no "Parameter" ends, no arc between two transitions of any
  // kind, modifier arcs from places to transitions only and alone between their two nodes
  // (refusals of the last two with a message).
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // At most one "Simulation Properties" and one "Simulation Results" object.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;

 protected:
  // The rules above but the one against a second arc beside a modifier arc.
  bool StochasticConnection(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg);
};
