/*
 * Maps the two roles of the interaction commands to net class name constants.
 */
#include "kr_ds/netclasses/KR_DS_InteractionClasses.h"

#include "kr_core/kr_defines.h"

const wxString& KR_DS_InteractionClasses::PlaceTransitionNet() { return KR_DS_PN_CLASS; }

const wxString& KR_DS_InteractionClasses::ReachabilityGraph() { return KR_DS_REACHABILITY_CLASS; }
