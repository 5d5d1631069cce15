// Names that are both a variable and a value of an enumeration colour set. The program's own
// engines read such a name as the value in a marking and as the variable in a transition's
// guard, arcs and rates; the unfolder reads them so too, and refuses a transition where the
// name stands beside the enumeration whose value it also is, where either may be meant.
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace zelkmc {
namespace unfolding {

namespace {

// The names a text of the net holds; string constants name nothing.
std::vector<std::string> identifiers(const std::string& p_text) {
  std::vector<std::string> l_names;
  const auto l_word = [](char p_c, bool p_first) {
    const unsigned char l_c = static_cast<unsigned char>(p_c);
    return std::isalpha(l_c) || l_c == '_' || (!p_first && std::isdigit(l_c));
  };
  for (size_t l_at = 0; l_at < p_text.size();) {
    if (p_text[l_at] == '"') {
      const size_t l_end = p_text.find('"', l_at + 1);
      l_at = l_end == std::string::npos ? p_text.size() : l_end + 1;
    } else if (l_word(p_text[l_at], true)) {
      size_t l_end = l_at + 1;
      while (l_end < p_text.size() && l_word(p_text[l_end], false)) ++l_end;
      l_names.emplace_back(p_text, l_at, l_end - l_at);
      l_at = l_end;
    } else if (std::isdigit(static_cast<unsigned char>(p_text[l_at]))) {
      while (l_at < p_text.size() && l_word(p_text[l_at], false)) ++l_at;  // a number, not a name
    } else {
      ++l_at;
    }
  }
  return l_names;
}

}  // namespace

void net_unfolder_base::readNamesAsVariables() {
  if (!net_->variables_ || !net_->colorsets_) return;
  std::map<std::string, std::string> l_enumerationOf;  // a value to its enumeration
  std::map<std::string, const andl::Colorset*> l_sets;
  for (const auto& l_set : *net_->colorsets_) {
    if (!l_set) continue;
    l_sets.emplace(l_set->name_, l_set.get());
    if (l_set->type_ != andl::CS_ENUM) continue;
    std::vector<std::string> l_values;
    aux::tokenize(l_set->definition_, l_values, "{,} ");
    for (const std::string& l_value : l_values) l_enumerationOf.emplace(l_value, l_set->name_);
  }
  std::map<std::string, std::string> l_variableSets;  // a variable to its colour set
  std::map<std::string, std::string> l_shared;        // a variable named as a value, to the value's set
  for (const auto& l_variable : *net_->variables_) {
    if (!l_variable) continue;
    l_variableSets.emplace(l_variable->name_, l_variable->colorset_);
    // The places are unfolded: from here on the name is the variable (a constant of that name
    // gives way to it too).
    if (!env_.functionRegistry.lookUpFunction(l_variable->name_) || env_.isVariable(l_variable->name_)) continue;
    env_.functionRegistry.removeFunction(l_variable->name_);
    if (!env_.registerVariable(l_variable->name_, l_variable->colorset_))
      throw exc::Exc(ZELK_FILELINE, "unable to register variable " + l_variable->name_ + "\n");
    const auto l_found = l_enumerationOf.find(l_variable->name_);
    if (l_found != l_enumerationOf.end()) l_shared.emplace(l_variable->name_, l_found->second);
  }
  if (l_shared.empty() || !net_->transitions_) return;
  // Whether a colour set is the enumeration or is made of it.
  std::function<bool(const std::string&, const std::string&, int)> l_holds =
      [&](const std::string& p_set, const std::string& p_enumeration, int p_depth) {
        if (p_set == p_enumeration) return true;
        const auto l_set = l_sets.find(p_set);
        if (l_set == l_sets.end() || p_depth > 16) return false;
        for (const std::string& l_name : identifiers(l_set->second->definition_))
          if (l_name != p_set && l_sets.count(l_name) && l_holds(l_name, p_enumeration, p_depth + 1)) return true;
        return false;
      };
  std::map<std::string, std::string> l_placeSets;
  if (net_->places_)
    for (const auto& l_place : *net_->places_)
      if (l_place) l_placeSets.emplace(l_place->name_, l_place->colorset_);
  for (const auto& l_transition : *net_->transitions_) {
    if (!l_transition) continue;
    std::vector<const std::string*> l_texts{&l_transition->guard_, &l_transition->function_};
    for (const std::string& l_rate : l_transition->functionSets_) l_texts.push_back(&l_rate);
    std::vector<std::string> l_arcSets;  // the colour sets of its places
    if (l_transition->conditions_)
      for (const auto& l_arc : *l_transition->conditions_)
        if (l_arc) {
          l_texts.push_back(&l_arc->value_);
          l_arcSets.push_back(l_placeSets[l_arc->place_]);
        }
    if (l_transition->updates_)
      for (const auto& l_arc : *l_transition->updates_)
        if (l_arc) {
          l_texts.push_back(&l_arc->value_);
          l_arcSets.push_back(l_placeSets[l_arc->place_]);
        }
    std::set<std::string> l_names;
    for (const std::string* l_text : l_texts)
      for (const std::string& l_name : identifiers(*l_text)) l_names.insert(l_name);
    for (const std::string& l_name : l_names) {
      const auto l_shares = l_shared.find(l_name);
      if (l_shares == l_shared.end()) continue;
      const std::string& l_enumeration = l_shares->second;
      const std::string& l_own = l_variableSets[l_name];
      if (l_holds(l_own, l_enumeration, 0)) continue;  // the variable's own values are the enumeration's
      bool l_beside = false;
      for (const std::string& l_set : l_arcSets) l_beside = l_beside || l_holds(l_set, l_enumeration, 0);
      for (const std::string& l_other : l_names) {
        const auto l_variable = l_variableSets.find(l_other);
        if (l_other != l_name && l_variable != l_variableSets.end())
          l_beside = l_beside || l_holds(l_variable->second, l_enumeration, 0);
      }
      if (l_beside)
        throw exc::Exc(ZELK_FILELINE, "The net cannot be unfolded: the transition '" + l_transition->name_ +
                                          "' reads '" + l_name + "' beside the colour set '" + l_enumeration +
                                          "', and '" + l_name + "' is both a variable of the colour set '" + l_own +
                                          "' and a value of '" + l_enumeration +
                                          "': rename the variable or the value.");
    }
  }
}

}  // namespace unfolding
}  // namespace zelkmc
