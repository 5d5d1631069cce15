// Small coloured nets that every unfolding engine must unfold alike: places the library alone
// would name alike, two function sets, reset arcs. For the model's tests and the windows'.
#pragma once
#include <wx/string.h>

#include "../../ColCheckNets.h"

namespace engine_nets {

// I = 1..2 (a, b), E = {x_5}, II = I x I; the net class's own dot set.
extern const char* const DECLARATIONS;

// P over II marked all (4 tokens) beside P_1 over I marked 3`all (6 tokens); the transition
// p_sFirst(a,b) takes from P into D, t_1(a) from P_1 into E (both over the dot set). With
// p_sFirst "t", t(1,1) and t_1(1) are both t_1_1.
void Colliding(ds_test::ColNet& p_rNet, const wxString& p_sFirst);
// A continuous place S over I, 10 of each colour, decaying at k = 0.01 a in the function set
// "Main" and ten times that in "Fast".
void Decay(ds_test::ColNet& p_rNet);
// P over I with two tokens of each colour; t(a) takes one, empties Q's instance of a (Q holds
// four of colour 1) and reads three of it.
void Resets(ds_test::ColNet& p_rNet);
// P over E (2 tokens of x_5) beside P_x over I (a token each): P's instance P_x_5 begins with
// the name P_x. t takes x_5 from P and 1 from P_x.
void Prefixed(ds_test::ColNet& p_rNet);

}  // namespace engine_nets
