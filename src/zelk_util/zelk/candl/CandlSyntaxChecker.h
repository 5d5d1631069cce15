// The builder that colour-expression checks run the colour-expression parser with.
#pragma once
#include "zelk/colexpr/ColexprParser.h"

namespace zelkmc {
namespace colexpr {

// Builds the tree like every builder, since the grammar combines nodes it has made before (a
// guard joins the element it counts), and drops it when destroyed: only the verdict counts.
class syntax_checker : public builder {
 public:
  ~syntax_checker() override { clear(); }
};

}  // namespace colexpr
}  // namespace zelkmc
