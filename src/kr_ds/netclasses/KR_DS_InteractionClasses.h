// The net classes between which the program's own interaction commands run: a place/transition
// net and the reachability graph computed from it. The interaction registry files commands by
// these names, and a configuration file stores them.
#pragma once
#include <wx/string.h>

class KR_DS_InteractionClasses {
 public:
  // The net whose places, transitions and token game drive the commands.
  static const wxString& PlaceTransitionNet();
  // The graph of its states and steps.
  static const wxString& ReachabilityGraph();
};
