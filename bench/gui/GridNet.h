// A generated place/transition net written to a temporary native file, for the benchmarks
// that open nets and the tests of the token game on a net larger than the window.
#pragma once
#include <string>

// A grid of places and transitions in a checkerboard of p_nColumns columns; each node has two
// outgoing edges, to its right neighbour and to the node below it (wrapping), so that edges
// always join a place and a transition. With p_bMarked places hold 0 to 4 tokens. The file's
// name, empty when it could not be written.
std::string KR_BenchWriteGridNet(long p_nNodes, long p_nColumns, bool p_bMarked, const char* p_pchPrefix);
