// An arc's colour against its place's colour set. The expression types of the unfolder know
// integers only, so a variable of an integer set passes on a place over an enumeration, and a
// value of one enumeration reads as the value at its place in another. The program's own
// engines refuse a variable or value whose set holds other kinds of values than the place's
// (integers against enumeration values, one enumeration against another), and a whole number
// written as an arc's colour that the place's set does not hold; the unfolder refuses them so
// too, naming the arc. Sets of integers of other bounds are left to each binding, as those
// engines leave them.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/NetUnfolder.h"
#include "zelk/unfolding/UnfoldingBound.h"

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

const std::string& net_unfolder_base::colourKind(const std::string& p_colorset) const {
  const auto l_known = kinds_.find(p_colorset);
  if (l_known != kinds_.end()) return l_known->second;
  std::string& l_kind = kinds_[p_colorset];
  if (net_->colorsets_)
    for (const auto& l_set : *net_->colorsets_) {
      if (!l_set || l_set->name_ != p_colorset) continue;
      if (l_set->type_ == andl::CS_ENUM)
        l_kind = "enum";
      else if (l_set->type_ == andl::CS_INT && integerRange(l_set->definition_))
        l_kind = "int";
      break;  // the first declaration holds
    }
  return l_kind;
}

const std::vector<std::string>& net_unfolder_base::productComponents(const std::string& p_colorset) const {
  const auto l_known = components_.find(p_colorset);
  if (l_known != components_.end()) return l_known->second;
  std::vector<std::string>& l_components = components_[p_colorset];
  if (net_->colorsets_)
    for (const auto& l_set : *net_->colorsets_)
      if (l_set && l_set->name_ == p_colorset) {
        if (l_set->definition_.compare(0, 5, "PROD(") == 0)
          aux::tokenize(l_set->definition_.substr(5), l_components, ",() ");
        break;
      }
  return l_components;
}

void net_unfolder_base::refuseForeignColour(const std::string& p_transition, const std::string& p_place,
                                            const std::string& p_inscription,
                                            const colexpr::colexpr_node& p_colour) const {
  const std::string l_why = foreignColour(p_place, p_colour);
  if (!l_why.empty())
    throw exc::Exc(ZELK_FILELINE,
                   arcText("The net cannot be unfolded: the", p_transition, p_place, p_inscription) + ", and '" + l_why);
}

void net_unfolder_base::refuseForeignMarking(const andl::Place& p_place, const colexpr::colexpr_node& p_colour) const {
  if (!foreignColour(p_place.name_, p_colour).empty())
    throw exc::Exc(ZELK_FILELINE, markingOutsideText("The net cannot be unfolded: the", p_place.name_,
                                                     p_colour.toString(), p_place.colorset_));
}

std::string net_unfolder_base::foreignColour(const std::string& p_place, const colexpr::colexpr_node& p_colour) const {
  const std::string l_placeSet = placeColorsets_.count(p_place) ? placeColorsets_.at(p_place) : std::string();
  // The variables of the colour, each with the colour set the place holds in its position.
  std::vector<std::pair<const colexpr::colexpr_node*, std::string>> l_positions;
  const colexpr::colexpr_node& l_colour = unbracketed(p_colour);
  if (l_colour.symbol == colexpr::Symbol::TUPLE) {
    const std::vector<std::string>& l_components = productComponents(l_placeSet);
    if (l_components.empty() || l_components.size() != l_colour.children.size()) return std::string();
    for (size_t l_i = 0; l_i < l_components.size(); ++l_i)
      l_positions.emplace_back(&unbracketed(l_colour.children[l_i]), l_components[l_i]);
  } else {
    l_positions.emplace_back(&l_colour, l_placeSet);
  }
  for (const auto& l_position : l_positions) {
    const colexpr::colexpr_node& l_node = *l_position.first;
    const std::string& l_placeKind = colourKind(l_position.second);
    const auto l_where = [&]() {
      return l_position.second == l_placeSet ? "the place's colour set '" + l_placeSet + "'"
                                             : "the colour set '" + l_position.second + "' the place's colour set '" +
                                                   l_placeSet + "' holds there";
    };
    // A whole number where the place holds enumeration values, or one its integers do not
    // hold as the arc's colour itself: the program's own engines refuse either.
    if (l_node.symbol == colexpr::Symbol::INTEGER && !l_placeKind.empty()) {
      const int l_value = boost::get<int>(l_node.value);
      const bool l_own = l_placeKind == "int" &&
                         (l_positions.size() > 1 || (env_.isIntColorset(l_position.second) &&
                                                     env_.getIntColorset(l_position.second).member(l_value)));
      if (!l_own) return std::to_string(l_value) + "' is not a colour of " + l_where() + ".";
      continue;
    }
    if (l_node.symbol != colexpr::Symbol::IDENT) continue;
    // Each enumeration is a kind of its own: its variables and values stand for nothing else.
    std::string l_own, l_what;
    if (env_.isVariable(l_node.text)) {
      l_own = env_.getVarColorsetName(l_node.text);
      l_what = "' is a variable of the colour set '";
    } else if (!(l_own = enumerationOf(l_node.text)).empty()) {
      l_what = "' is a value of the enumeration '";
    } else if (isConstant(l_node.text)) {
      // A constant is a number: it stands for no value of an enumeration.
      if (l_placeKind == "enum") return l_node.text + "' is a constant, a number, not a colour of " + l_where() + ".";
      continue;
    }
    if (l_own.empty()) continue;
    const std::string& l_ownKind = colourKind(l_own);
    if (l_ownKind.empty() || l_placeKind.empty()) continue;
    if (l_ownKind == l_placeKind && (l_ownKind != "enum" || l_own == l_position.second)) continue;
    return l_node.text + l_what + l_own + "', not of " + l_where() + ".";
  }
  return std::string();
}

bool net_unfolder_base::isConstant(const std::string& p_name) const {
  if (!net_->constants_) return false;
  for (const auto& l_constant : *net_->constants_)
    if (l_constant && l_constant->name_ == p_name) return true;
  return false;
}

std::string net_unfolder_base::enumerationOf(const std::string& p_value) const {
  if (!enumerationsKnown_) {
    enumerationsKnown_ = true;
    if (net_->colorsets_)
      for (const auto& l_set : *net_->colorsets_) {
        if (!l_set || l_set->type_ != andl::CS_ENUM) continue;
        std::vector<std::string> l_elements;
        aux::tokenize(l_set->definition_, l_elements, "{,}");
        for (const std::string& l_element : l_elements) enumerations_.emplace(l_element, l_set->name_);
      }
  }
  const auto l_it = enumerations_.find(p_value);
  return l_it == enumerations_.end() ? std::string() : l_it->second;
}

}  // namespace unfolding
}  // namespace zelkmc
