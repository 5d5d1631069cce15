// The metadata classes that keep a simulation's views and settings inside a net, so that they
// are saved with it: "Plot" (one object per result view), "Simulation Properties" and
// "Simulation Results". Unlisted, undrawn, without widgets: the simulation dialog reads and
// writes them by name.
#pragma once

struct KR_DS_ClassTable;

#define KR_DS_META_PLOT wxT("Plot")
#define KR_DS_META_SIMPROPERTIES wxT("Simulation Properties")
#define KR_DS_META_SIMRESULTS wxT("Simulation Results")

// The three classes of stochastic nets, in this order.
const KR_DS_ClassTable& KR_DS_StochasticMetadataClasses();
