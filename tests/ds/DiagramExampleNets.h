// The example nets of the decision diagrams, the reachability graph, the free-style graph and the
// fault trees, drawn as a user would: inner nodes naming their variables, terminal nodes their
// values, edges with their intervals; states with their places and the steps between them;
// shapes of the free-style palette; events and gates from the causes up to the top event.
#pragma once
#include <vector>

#include "ExampleNets.h"

namespace ds_test {

// The examples of the net class (none for another class), not yet shown.
std::vector<ExampleNet> BuildDiagramExampleNets(KR_DS_Netclass* p_pcNetclass);

}  // namespace ds_test
