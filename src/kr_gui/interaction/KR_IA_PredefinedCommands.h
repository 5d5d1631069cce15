// The program's own interaction commands between a place/transition net and its reachability
// graph (and two samples): colouring states, edges, places and transitions that correspond to
// what was selected or fired, building the reachability graph step by step from the token game
// and copying a state's marking back into the net. The manager registers them when it is made.
#pragma once

class KR_IA_Manager;

class KR_IA_PredefinedCommands {
 public:
  // Builds the sixteen prototypes and registers them in their fixed order.
  static void Register(KR_IA_Manager* p_pcManager);
};
