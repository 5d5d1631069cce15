// An arc's colour against its place's colour set. The expression types of the unfolder know
// integers only, so a variable of an integer set passes on a place over an enumeration and
// gives an arc to no instance. The program's own engines refuse a variable whose set holds
// other kinds of values than the place's (integers against enumeration values); the unfolder
// refuses it so too, naming the arc. Sets of one kind (an integer set against a larger or
// smaller one) are left to the unfolding, as those engines leave them.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace zelkmc {
namespace unfolding {

namespace {

// Integers as a declared integer set is written ("{1..3}", "{1,4..5}").
bool integerRange(const std::string& p_definition) {
  if (p_definition.empty()) return false;
  for (const char l_c : p_definition)
    if (!std::isdigit(static_cast<unsigned char>(l_c)) && std::string("{}., -").find(l_c) == std::string::npos)
      return false;
  return true;
}

// The node itself, or what a bracket around it holds.
const colexpr::colexpr_node& unbracketed(const colexpr::colexpr_node& p_node) {
  const colexpr::colexpr_node* l_node = &p_node;
  while ((l_node->symbol == colexpr::Symbol::EXPRESSION || l_node->symbol == colexpr::Symbol::VALUE_EXPRESSION) &&
         l_node->children.size() == 1)
    l_node = &l_node->children.front();
  return *l_node;
}

}  // namespace

std::string net_unfolder_base::colourKind(const std::string& p_colorset) const {
  if (!net_->colorsets_) return std::string();
  for (const auto& l_set : *net_->colorsets_) {
    if (!l_set || l_set->name_ != p_colorset) continue;
    if (l_set->type_ == andl::CS_ENUM) return "enum";
    if (l_set->type_ == andl::CS_INT && integerRange(l_set->definition_)) return "int";
    return std::string();  // the first declaration holds
  }
  return std::string();
}

void net_unfolder_base::refuseForeignColour(const std::string& p_transition, const std::string& p_place,
                                            const std::string& p_inscription,
                                            const colexpr::colexpr_node& p_colour) const {
  const std::string l_placeSet = placeColorsets_.count(p_place) ? placeColorsets_.at(p_place) : std::string();
  // The variables of the colour, each with the colour set the place holds in its position.
  std::vector<std::pair<const colexpr::colexpr_node*, std::string>> l_positions;
  const colexpr::colexpr_node& l_colour = unbracketed(p_colour);
  if (l_colour.symbol == colexpr::Symbol::TUPLE) {
    std::string l_definition;
    if (net_->colorsets_)
      for (const auto& l_set : *net_->colorsets_)
        if (l_set && l_set->name_ == l_placeSet) {
          l_definition = l_set->definition_;
          break;
        }
    if (l_definition.compare(0, 5, "PROD(") != 0) return;
    std::vector<std::string> l_components;
    aux::tokenize(l_definition.substr(5), l_components, ",() ");
    if (l_components.size() != l_colour.children.size()) return;
    for (size_t l_i = 0; l_i < l_components.size(); ++l_i)
      l_positions.emplace_back(&unbracketed(l_colour.children[l_i]), l_components[l_i]);
  } else {
    l_positions.emplace_back(&l_colour, l_placeSet);
  }
  for (const auto& l_position : l_positions) {
    const colexpr::colexpr_node& l_node = *l_position.first;
    if (l_node.symbol != colexpr::Symbol::IDENT || !env_.isVariable(l_node.text)) continue;
    const std::string l_own = env_.getVarColorsetName(l_node.text);
    const std::string l_ownKind = colourKind(l_own), l_placeKind = colourKind(l_position.second);
    if (l_ownKind.empty() || l_placeKind.empty() || l_ownKind == l_placeKind) continue;
    const std::string l_where = l_position.second == l_placeSet
                                    ? "the place's colour set '" + l_placeSet + "'"
                                    : "the colour set '" + l_position.second + "' the place's colour set '" +
                                          l_placeSet + "' holds there";
    throw exc::Exc(ZELK_FILELINE, "The net cannot be unfolded: the arc between the transition '" + p_transition +
                                      "' and the place '" + p_place + "' is inscribed '" + p_inscription + "', and '" +
                                      l_node.text + "' is a variable of the colour set '" + l_own + "', not of " +
                                      l_where + ".");
  }
}

}  // namespace unfolding
}  // namespace zelkmc
