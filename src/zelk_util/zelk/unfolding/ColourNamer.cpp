/*
 * Builds a colour's name suffix from separately remembered pieces. The constructor splits a tuple
 * into its components and gives each a memo keyed by the variables that component reads; append
 * then looks each piece up and evaluates only those not found, binding the environment first.
 */
#include "zelk/unfolding/ColourNamer.h"

#include <algorithm>
#include <set>

#include "zelk/colexpr/Collectors.h"
#include "zelk/colexpr/NodeGenerator.h"

namespace zelkmc {
namespace unfolding {

colour_namer::colour_namer(const colexpr::colexpr_node& p_colour, const colexpr::environment& p_env,
                           const std::vector<std::string>& p_variables, const std::vector<ValueRange>& p_ranges,
                           uint64_t p_dense)
    : m_env(&p_env) {
  // A tuple evaluates component by component and its suffix is theirs one after the other.
  // The colours of every instance, all((a,b)), name their components as the tuple does.
  const colexpr::colexpr_node* l_colour = &p_colour;
  if (l_colour->symbol == colexpr::Symbol::ALL && l_colour->children.size() == 1 &&
      l_colour->children.front().symbol == colexpr::Symbol::TUPLE)
    l_colour = &l_colour->children.front();
  std::vector<const colexpr::colexpr_node*> l_nodes;
  if (l_colour->symbol == colexpr::Symbol::TUPLE && !l_colour->children.empty()) {
    for (const colexpr::colexpr_node& l_child : l_colour->children) l_nodes.push_back(&l_child);
  } else {
    // Anything but a filled tuple stays one component, with its all() still around it.
    l_nodes.push_back(&p_colour);
  }
  for (const colexpr::colexpr_node* l_node : l_nodes) {
    const std::set<std::string> l_read = colexpr::collectVarNames(*l_node, p_env);
    std::vector<size_t> l_slots;
    // Slots are positions in p_variables, so p_ranges and the values given to append must follow
    // the same order.
    for (size_t i = 0; i < p_variables.size(); ++i)
      if (l_read.count(p_variables[i])) l_slots.push_back(i);
    m_components.push_back(Component{l_node, binding_memo<std::string>(l_slots, p_ranges, p_dense)});
  }
}

void colour_namer::append(std::string& p_name, const std::vector<int>& p_values,
                          const std::function<void()>& p_bind, std::vector<uint16_t>* p_ends) {
  for (Component& l_component : m_components) {
    uint64_t l_key = 0;
    const std::string* l_suffix = l_component.suffixes.find(p_values, l_key);
    if (!l_suffix) {
      p_bind();
      // Under kNoKey the text lives in the memo's scratch place until the next put, so it is
      // appended right away.
      l_suffix = &l_component.suffixes.put(l_key, colexpr::evaluateNode(*l_component.node, *m_env).linearise());
    }
    p_name += *l_suffix;
    // A name of length 1 with suffixes of lengths 2 and 3 gives the ends 3 and 6; lengths above
    // UINT16_MAX are stored as UINT16_MAX.
    if (p_ends) p_ends->push_back(uint16_t(std::min<size_t>(p_name.size(), UINT16_MAX)));
  }
}

}  // namespace unfolding
}  // namespace zelkmc
