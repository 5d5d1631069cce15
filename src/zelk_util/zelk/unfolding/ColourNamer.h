// The name suffix of a colour under the values of a binding (what linearising its evaluated
// tree gives), remembered per component of a tuple by the values of the variables that
// component reads: instance names repeat their components far more often than whole colours.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/unfolding/BindingMemo.h"

namespace zelkmc {
namespace unfolding {

class colour_namer {
 public:
  colour_namer() = default;
  // The colour (kept by reference) over the bindings' variables, given by name and range in
  // the order of the values that append gets. p_dense as for binding_memo.
  colour_namer(const colexpr::colexpr_node& p_colour, const colexpr::environment& p_env,
               const std::vector<std::string>& p_variables, const std::vector<ValueRange>& p_ranges,
               uint64_t p_dense = binding_memo<std::string>::kDenseCombinations);

  // Appends the colour's name suffix; p_bind makes the environment hold the values before a
  // component is evaluated. p_ends, if given, gets the length of the name after each component.
  void append(std::string& p_name, const std::vector<int>& p_values, const std::function<void()>& p_bind,
              std::vector<uint16_t>* p_ends = nullptr);

 private:
  struct Component {
    const colexpr::colexpr_node* node;
    binding_memo<std::string> suffixes;
  };
  const colexpr::environment* m_env = nullptr;
  std::vector<Component> m_components;
};

}  // namespace unfolding
}  // namespace zelkmc
