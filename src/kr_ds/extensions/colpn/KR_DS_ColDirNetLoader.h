// Hands the colouring of a coloured continuous net to the coloured continuous solver: one place
// per coloured place with the colouring's initial value, one continuous transition per coloured
// transition with its rate function, the arcs of "Edge", "Read Edge", "Inhibitor Edge" and
// "Modifier Edge" by name with the weights the colouring gives them under the transitions'
// guards, and as parameters the net's constants and its "Parameter" nodes under the sets
// chosen now. Load order fixes the result columns.
#pragma once
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"

class KR_DS_ColPN_Coloring;

class KR_DS_ColDirNetLoader : public KR_DS_ContinuousNetLoader {
 public:
  // The colouring is borrowed like the graph and the simulator.
  KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring, krsim::Simulator* p_pcSimulator);
  KR_DS_ColDirNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring, KR_DS_SimulatorLoad& p_rcTarget);

  void LoadNetInformation() override;
  // The coloured place count, names, initial values and the places' "Fixed" flags.
  void LoadPlaces() override;
  // The coloured transitions with their rate functions, each a continuous transition.
  void LoadTransitions() override;
  // The constants (every type, evaluated as the sets give them), then every "Parameter" node
  // with the value of its active set.
  void LoadParameters() override;
  // The colouring's weight of the arc, with the guard's effect on the place's colours.
  wxString GetEdgeWeight(KR_DS_Edge* p_pcEdge) override;

 private:
  KR_DS_ColPN_Coloring* m_pcColoring;
};
