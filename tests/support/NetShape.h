// The shape of an unfolded net, by which two unfoldings that name their instances differently
// compare: sizes (parallel arcs of one place, transition and direction counted once, and the
// arcs as written), the multiset of transition signatures (the summed weights per place before
// and after, each sorted) and the initial token total.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zelk/andl/Net.h"

namespace zelk_test {

struct Shape {
  size_t places = 0, transitions = 0, arcs = 0;
  size_t arcsWritten = 0;  // every condition and update
  std::multiset<std::pair<std::vector<long>, std::vector<long>>> signatures;
  long tokens = 0;
};

Shape shapeOf(const zelkmc::andl::Net& p_net);

// The shape of the net's unfolding over the guard representation (with or without the dead
// instances), the library's own output swallowed.
template <class Rep>
Shape unfolded(const std::shared_ptr<zelkmc::andl::Net>& p_net, bool p_prune);

}  // namespace zelk_test
