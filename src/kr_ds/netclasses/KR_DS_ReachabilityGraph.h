// The net class "Reachability Graph": the states of a Petri net as nodes, the firing steps
// between them as edges. A state carries its name, a running state number, the places it lists
// and a comment; a step its comment and the transition that fires. The interaction between nets
// builds and colours such graphs and finds their parts by these names.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

class KR_DS_ReachabilityGraph : public KR_DS_SimpleGraph {
 public:
  KR_DS_ReachabilityGraph();
  explicit KR_DS_ReachabilityGraph(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // Any edge between two nodes, loops and parallel edges included; anything else is refused
  // silently.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};
