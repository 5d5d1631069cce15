// Pieces both guard representations share: the names they enumerate and the printed operator.
#pragma once
#include <string>
#include <vector>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/Environment.h"

namespace zelkmc {
namespace unfolding {

// The variable ordering also lists names of the guards that the caller did not give; those that
// are no variables of the environment are dropped, so that the guard translation reports them.
void dropUnknownNames(std::vector<std::string>& p_names, const std::vector<std::string>& p_given,
                      const colexpr::environment& p_env);

// The kind as the colour-expression printer writes it ("+", "->", "Symbol::IDENT").
std::string kindText(colexpr::Symbol::TType p_kind);

}  // namespace unfolding
}  // namespace zelkmc
