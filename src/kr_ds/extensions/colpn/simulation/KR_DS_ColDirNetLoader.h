// Hands the direct simulation of a coloured continuous net to the coloured continuous solver:
// the instances of the net (one place per colour of every coloured place, one continuous
// transition per binding of every coloured transition with the rate function its predicate
// chooses, the arcs of the bindings), as the loader of the unfolded net hands them, and as
// parameters the net's constants of every type and its "Parameter" nodes under the sets chosen
// now. Load order fixes the result columns.
#pragma once
#include "kr_ds/simulation/KR_DS_ColContinuousNetLoader.h"

class KR_DS_ColDirNetLoader : public KR_DS_ColContinuousNetLoader {
 public:
  // The instances are borrowed like the graph and the simulator.
  KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet* p_pcInstances, krsim::Simulator* p_pcSimulator)
      : KR_DS_ColContinuousNetLoader(p_pcGraph, p_pcSimulator, p_pcInstances) {}
  KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet* p_pcInstances, KR_DS_SimulatorLoad& p_rcTarget)
      : KR_DS_ColContinuousNetLoader(p_pcGraph, p_rcTarget, p_pcInstances) {}

  // The constants (every type, evaluated as the sets give them), then every "Parameter" node
  // with the value of its active set.
  void LoadParameters() override;
};
