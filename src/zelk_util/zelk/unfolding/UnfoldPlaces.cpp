// The net unfolder's places: the instances a place's marking makes, with their counts, and
// the instances made, or found, as arcs name them.
#include "zelk/unfolding/NetUnfolder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/auxi/Text.h"
#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/DefaultExpression.h"
#include "zelk/colexpr/DescriptorGenerator.h"
#include "zelk/colexpr/FunctionInstantiator.h"
#include "zelk/colexpr/NodeGenerator.h"
#include "zelk/colexpr/Printers.h"
#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/colexpr/Walkers.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/idd/IddPoolKeeper.h"
#include "zelk/misc/Alphanum.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/UnfoldingBound.h"

namespace zelkmc {
namespace unfolding {

using colexpr::colexpr_node;
using colexpr::element_descriptor;
using colexpr::Symbol;

namespace {

const std::string kOne = "1";

}  // namespace

unsigned net_unfolder_base::unfoldPlace(const andl::Place& p_place, bool p_markingFlag) {
  const std::string& l_colorset = p_place.colorset_;
  placeColorsets_.emplace(p_place.name_, l_colorset);
  colouredPlaces_.emplace(p_place.name_, &p_place);
  log("place " + p_place.name_ + " with colorset " + l_colorset + " marking " + p_place.marking_);
  if (madeWhenNamed(p_place)) {
    namedOnly_.emplace_back(&p_place, env_.getIntColorset(l_colorset));
    log(p_place.name_ + ": its instances are made as arcs name them");
    return 0;
  }
  std::vector<Term> l_terms;
  colexpr::multiset_shape l_shape;
  if (!p_place.marking_.empty()) {
    misc::expression<colexpr_node> l_marking = parse(p_place.marking_);
    substituteColorFunctions(l_marking);
    flatExpression(l_marking, l_colorset);
    if (logging()) log("marking Expr: " + l_marking.toString());
    l_terms = collectTerms(l_marking, &l_shape);
    for (const Term& l_term : l_terms) refuseForeignMarking(p_place, l_term.colour);
  }
  // With a difference, every instance's count comes from what each term gives it.
  const bool l_bShaped = colexpr::hasDifference(l_shape);
  std::map<UnfoldedPlace*, std::vector<std::string>> l_termCounts;

  Guards l_allGuards;
  std::set<std::string> l_allVars;
  const element_descriptor l_set = env_.lookUpName(l_colorset);
  const bool l_bImplicit = l_set.type == element_descriptor::SUBSET && !l_set.condition.empty();
  misc::expression<colexpr_node> l_implicit;
  std::set<std::string> l_implicitVars;
  if (l_bImplicit) {
    l_implicit = parse(l_set.condition);
    log("adding implicit guard " + l_set.condition);
    l_allGuards.push_back(parse("!(" + l_set.condition + ")"));
    l_implicitVars = colexpr::collectVarNames(l_implicit, env_);
    l_allVars.insert(l_implicitVars.begin(), l_implicitVars.end());
  }

  unsigned l_nCount = 0;
  const size_t l_nFirstMarked = places_.size();  // the instances the marking makes, from here on
  std::vector<UnfoldedPlace*> l_negative;  // the instances that subtracted terms name
  for (size_t l_nTerm = 0; l_nTerm < l_terms.size(); ++l_nTerm) {
    const Term& l_term = l_terms[l_nTerm];
    std::set<std::string> l_vars = colexpr::collectVarNames(l_term, env_);
    l_vars.insert(l_implicitVars.begin(), l_implicitVars.end());
    Guards l_guards;
    if (l_bImplicit) l_guards.push_back(l_implicit);
    if (l_term.guard.symbol != Symbol::NONE) {
      l_guards.push_back(l_term.guard);
      l_allGuards.push_back(l_term.guard);
    }
    l_allVars.insert(l_vars.begin(), l_vars.end());
    std::vector<std::string> l_names(l_vars.begin(), l_vars.end());
    std::unique_ptr<guard_solutions> l_rep = makeRepresentation(l_guards, l_names, false);
    l_nCount += createPlaces(*l_rep, p_place, l_term.colour,
                             l_term.multiplicity.symbol == Symbol::NONE ? nullptr : &l_term.multiplicity,
                             p_markingFlag, true, l_term.subtracted && !l_bShaped ? &l_negative : nullptr,
                             l_bShaped ? &l_termCounts : nullptr, l_nTerm, l_terms.size());
  }
  const size_t l_nMarked = places_.size();
  bool l_bShort = false;
  for (const auto& l_counts : l_termCounts) {
    bool l_bGiven = false;
    l_counts.first->marking = shapedCount(l_shape, l_terms, l_counts.second, l_bShort, l_bGiven);
  }
  if (l_bShort)
    note("the marking " + p_place.marking_ + " of place " + p_place.name_ +
         " takes more tokens of a colour than it has: that difference leaves none of the colour");
  // A subtraction takes at most the tokens there are: a colour it takes more from has none.
  for (UnfoldedPlace* l_instance : l_negative) {
    long l_nCount = 0;
    if (isInteger(l_instance->marking, l_nCount) && l_nCount < 0) l_instance->marking = "0";
  }

  if (l_nCount == 0) log("the marking expression does not define any valid places !");
  // Overlapping term guards only show in the log, so the check runs only for it.
  if (logging()) {
    log("check whether all guards define disjoint solutions sets!");
    std::vector<std::string> l_names(l_allVars.begin(), l_allVars.end());
    if (makeRepresentation(l_allGuards, l_names, false)->hasSolutions() && l_allGuards.size() > 1)
      log("throw exception, non disjoint guards");
  }
  log("create  the remaining places with 0 tokens");

  // The colours no term covers get instances with no tokens. Outside a subset with a predicate
  // these are all colours of the set that have no instance yet: a term may bind variables in
  // some components and fix the others ((all,1) covers one column of a product), which the
  // negated term guards cannot express.
  const colexpr_node l_zero = parse("0");
  const bool l_bEveryColour = l_allVars.empty() || !l_bImplicit;
  std::vector<std::string> l_given;
  if (!l_bEveryColour) l_given.assign(l_allVars.begin(), l_allVars.end());
  colexpr::DefaultExpressionCreator l_creator(env_, l_given, "");
  const std::string l_default = l_creator(l_colorset);
  if (!l_default.empty()) {
    const misc::expression<colexpr_node> l_colour = parse(l_default);
    const std::set<std::string> l_colourVars = colexpr::collectVarNames(l_colour, env_);
    if (l_bEveryColour) {
      Guards l_none;
      std::vector<std::string> l_names(l_colourVars.begin(), l_colourVars.end());
      std::unique_ptr<guard_solutions> l_rep = makeRepresentation(l_none, l_names, false);
      l_nCount += createPlaces(*l_rep, p_place, l_colour, &l_zero, false, false);
    } else {
      std::set<std::string> l_vars = l_allVars;
      l_vars.insert(l_colourVars.begin(), l_colourVars.end());
      std::vector<std::string> l_names(l_vars.begin(), l_vars.end());
      std::unique_ptr<guard_solutions> l_rep = makeRepresentation(l_allGuards, l_names, true);
      if (l_rep->hasSolutions()) l_nCount += createPlaces(*l_rep, p_place, l_colour, &l_zero, false, false);
    }
  }
  // Where every colour of the set was named, an instance of the marking's that none named lies
  // outside the set: its tokens would be on a place no arc and no colour of the place reaches.
  if (l_bEveryColour && !l_default.empty())
    for (size_t l_nAt = l_nFirstMarked; l_nAt < l_nMarked; ++l_nAt) {
      const UnfoldedPlace& l_instance = places_[l_nAt];
      long l_nTokens = 0;
      if (l_instance.ofSet || (isInteger(l_instance.marking, l_nTokens) && l_nTokens <= 0)) continue;
      const std::string l_colour = l_instance.endCount >= 2 ? tupleText(l_instance)
                                                            : l_instance.name.substr(std::min(
                                                                  l_instance.name.size(), p_place.name_.size() + 1));
      throw exc::Exc(ZELK_FILELINE,
                     markingOutsideText("The net cannot be unfolded: the", p_place.name_, l_colour, l_colorset));
    }
  if (l_allVars.empty()) env_.removeAuxilaryVariables();
  log(p_place.name_ + " unfolded to " + aux::toString(l_nCount) + " places\n");
  return l_nCount;
}

unsigned net_unfolder_base::createPlaces(guard_solutions& p_rep, const andl::Place& p_place, const colexpr_node& p_colour,
                                         const colexpr_node* p_count, bool p_markingFlag, bool p_accumulate,
                                         std::vector<UnfoldedPlace*>* p_subtracted,
                                         std::map<UnfoldedPlace*, std::vector<std::string>>* p_termCounts, size_t p_term,
                                         size_t p_terms) {
  const std::set<std::string> l_varSet = colexpr::collectVarNames(p_colour, env_);
  bound_values l_values(env_, std::vector<std::string>(l_varSet.begin(), l_varSet.end()));
  if (logging()) log("place " + p_place.name_ + " --> " + p_colour.toString());
  colour_namer l_colour(p_colour, env_, l_values.names(), l_values.ranges());
  // The count reads the colour's variables (others keep their values through the solutions).
  binding_memo<std::string> l_counts;
  if (p_count) {
    const std::set<std::string> l_read = colexpr::collectVarNames(*p_count, env_);
    std::vector<size_t> l_slots;
    for (size_t i = 0; i < l_values.names().size(); ++i)
      if (l_read.count(l_values.names()[i])) l_slots.push_back(i);
    l_counts = binding_memo<std::string>(l_slots, l_values.ranges());
  }
  unsigned l_nNew = 0;
  bool l_bAny = false;
  std::string l_name;
  std::vector<uint16_t> l_ends;
  while (p_rep.next()) {
    worked();
    l_bAny = true;
    l_values.read(p_rep);
    l_name = p_place.name_;
    l_ends.clear();
    l_colour.append(l_name, l_values.values(), l_values.binder(), &l_ends);
    const std::string* l_marking = &kOne;
    if (p_count) {
      uint64_t l_key = 0;
      l_marking = l_counts.find(l_values.values(), l_key);
      if (!l_marking) {
        l_values.bind();
        l_marking = &l_counts.put(l_key, countText(*p_count, p_markingFlag, std::string()));
      }
    }
    UnfoldedPlace* l_existing = findPlace(&p_place, l_name, &l_ends);
    if (l_existing && !p_accumulate) l_existing->ofSet = true;
    UnfoldedPlace* l_instance = l_existing;
    if (!l_existing) checkPlaceBound(p_place);
    if (!l_existing && !p_accumulate && options_.pruneDead) {
      // Without dead instances, an instance that starts empty is made once a transition
      // instance names it.
      if (unmade_.add(p_place.name_, l_name, l_ends)) {
        ++l_nNew;
      } else {
        // Named already: the same colour again, or another one of that name.
        std::vector<uint16_t> l_others;
        if (unmade_.find(p_place.name_, l_name, l_others)) noteSharedName(p_place, l_name, l_ends, l_others);
      }
    } else if (!l_existing) {
      l_instance = addPlace(p_place, l_name,
                            p_termCounts ? std::string("0") : p_subtracted ? combineCounts("0", *l_marking, true)
                                                                           : *l_marking,
                            l_ends)
                       ->place;
      if (logging()) log(l_name + " = " + *l_marking);
      ++l_nNew;
    } else if (p_accumulate && !p_termCounts) {
      l_existing->marking = combineCounts(l_existing->marking, *l_marking, p_subtracted != nullptr);
    }
    if (p_subtracted && l_instance) p_subtracted->push_back(l_instance);
    if (p_termCounts && l_instance) {
      std::vector<std::string>& l_counts = (*p_termCounts)[l_instance];
      l_counts.resize(p_terms);
      l_counts[p_term] = l_counts[p_term].empty() ? *l_marking : combineCounts(l_counts[p_term], *l_marking, false);
    }
  }
  // The environment ends with the last solution's values, as if every solution had been bound.
  if (l_bAny) l_values.bind();
  return l_nNew;
}

const PlaceEntry* net_unfolder_base::addPlace(const andl::Place& p_coloured, const std::string& p_name,
                                             const std::string& p_marking, const std::vector<uint16_t>& p_ends) {
  // Another colour of the place named alike (the callers have looked for this colour).
  if (const PlaceEntry* l_named = findPlaceEntry(&p_coloured, p_name)) {
    const UnfoldedPlace& l_other = *l_named->place;
    noteSharedName(p_coloured, p_name, p_ends,
                   std::vector<uint16_t>(componentEnds_.begin() + long(l_other.endsAt),
                                         componentEnds_.begin() + long(l_other.endsAt + l_other.endCount)));
  }
  places_.emplace_back();
  UnfoldedPlace& l_new = places_.back();
  l_new.name = p_name;
  l_new.marking = p_marking;
  l_new.coloured = &p_coloured;
  l_new.bracketed = p_ends.size() >= 2 && !bracketedPlaces_.empty() && bracketedPlaces_.count(p_coloured.name_);
  l_new.endsAt = uint32_t(componentEnds_.size());
  l_new.endCount = uint16_t(p_ends.size());
  componentEnds_.insert(componentEnds_.end(), p_ends.begin(), p_ends.end());
  ++instances_;
  l_new.entry = PlaceEntry{&l_new.name, &l_new};
  placeIndex_.add(uint32_t(places_.size() - 1));
  return &l_new.entry;
}

const PlaceEntry* net_unfolder_base::findOrMakePlace(const andl::Place* p_coloured, const std::string& p_name,
                                                     const std::vector<uint16_t>* p_ends) {
  if (!p_coloured) return nullptr;
  if (const PlaceEntry* l_found = findPlaceEntry(p_coloured, p_name, p_ends)) return l_found;
  // A made instance is found in the index first: its entry here is never read again.
  std::vector<uint16_t> l_ends;
  if (unmade_.find(p_coloured->name_, p_name, l_ends)) return addPlace(*p_coloured, p_name, "0", l_ends);
  // An instance of a place whose instances are made as arcs name them: its name is the
  // place's, "_" and a colour of its set in decimal.
  for (const auto& l_named : namedOnly_) {
    if (l_named.first != p_coloured) continue;
    const std::string& l_place = p_coloured->name_;
    const size_t l_nAt = l_place.size() + 1;
    if (p_name.size() <= l_nAt || p_name.size() > l_nAt + 10 || p_name.compare(0, l_place.size(), l_place) != 0 ||
        p_name[l_place.size()] != '_')
      return nullptr;
    if (p_name[l_nAt] == '0' && p_name.size() > l_nAt + 1) return nullptr;
    if (p_name.find_first_not_of("0123456789", l_nAt) != std::string::npos) return nullptr;
    const long long l_nValue = std::stoll(p_name.substr(l_nAt));
    if (l_nValue > ds::IntSet::kMaxElement || !l_named.second.member(int(l_nValue))) return nullptr;
    checkPlaceBound(*p_coloured);
    return addPlace(*p_coloured, p_name, "0", {uint16_t(std::min<size_t>(p_name.size(), UINT16_MAX))});
  }
  return nullptr;
}

}  // namespace unfolding
}  // namespace zelkmc
