// The metadata classes that keep a simulation's views and settings inside a net, so that they
// are saved with it: "Plot" (one object per result view), "Simulation Properties" and
// "Simulation Results". Unlisted, undrawn, without widgets: the simulation dialog reads and
// writes them by name.
#pragma once

class KR_DS_Graph;
class KR_DS_Metadata;
struct KR_DS_ClassTable;

#define KR_DS_META_PLOT wxT("Plot")
#define KR_DS_META_SIMPROPERTIES wxT("Simulation Properties")
#define KR_DS_META_SIMRESULTS wxT("Simulation Results")

// The three classes, in this order, of stochastic, continuous and hybrid nets: one "Plot"
// list, one "Simulation Results"; the settings differ in what follows the simulator's number.
const KR_DS_ClassTable& KR_DS_StochasticMetadataClasses();
const KR_DS_ClassTable& KR_DS_ContinuousMetadataClasses();
const KR_DS_ClassTable& KR_DS_HybridMetadataClasses();

// The one "Simulation Properties" and "Simulation Results" object of a new graph, in net 1;
// none where the graph holds them already.
void KR_DS_AddSimulationObjects(KR_DS_Graph* p_pcGraph);
// Refuses a second "Simulation Properties" or "Simulation Results" object; others pass.
bool KR_DS_SimulationObjectAllowed(KR_DS_Metadata* p_pcMetadata);
