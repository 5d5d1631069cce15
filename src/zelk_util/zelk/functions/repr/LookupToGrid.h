// Rewriting of a lookup such as P{x}_{y} into a grid move when the place names it can denote
// form one block of consecutive variable ids.
#pragma once
#include <cstdint>

#include "zelk/functions/RFDAGS.h"

namespace zelkmc {
namespace functions {

struct varIdSetter;

class lookUpToMove2Grid {
 public:
  lookUpToMove2Grid(const RFDAGS& p_node, varIdSetter& p_setter);
  // A LOOKUP_RESULT node holding the grid move (and one "transform" line on standard output),
  // or an unchanged copy of the lookup when it does not qualify.
  RFDAGS operator()();
  // Id of the first place of the block; -1 when no name matched.
  int32_t firstId() const { return m_firstId; }

 private:
  const RFDAGS& m_node;
  varIdSetter& m_setter;
  int32_t m_firstId = -1;
};

}  // namespace functions
}  // namespace zelkmc
