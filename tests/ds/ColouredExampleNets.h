// The example nets of the coloured net classes, drawn as a user would: declarations of every
// kind, places with colour sets and two marking sets, guards, arc inscriptions and, where the
// class has them, parameters. Later coloured work uses them as fixtures.
#pragma once
#include <vector>

#include "ExampleNets.h"

namespace ds_test {

// The coloured examples of the net class (none for an uncoloured class), not yet shown.
std::vector<ExampleNet> BuildColouredExampleNets(KR_DS_Netclass* p_pcNetclass);

}  // namespace ds_test
