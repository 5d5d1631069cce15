// The net unfolder's transitions: bindings, arcs, rate functions, and the pruning of dead
// instances. One file: the arcs' records carry the place instance they name (ArcRecord, placeOf)
// and the weight tests that making arcs and pruning dead instances both read, kept private here.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/auxi/Text.h"
#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/DescriptorGenerator.h"
#include "zelk/colexpr/GuardEvaluator.h"
#include "zelk/colexpr/NodeGenerator.h"
#include "zelk/colexpr/Printers.h"
#include "zelk/colexpr/Walkers.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/NetUnfolder.h"
#include "zelk/unfolding/UnfoldingBound.h"

namespace zelkmc {
namespace unfolding {

using colexpr::colexpr_node;
using colexpr::element_descriptor;
using colexpr::Symbol;

namespace {

// A guard written in brackets is the guard inside them.
misc::expression<colexpr_node> unwrapped(misc::expression<colexpr_node> p_guard) {
  while (p_guard.symbol == Symbol::GUARD_EXPRESSION && p_guard.children.size() == 1) {
    colexpr_node l_inner = p_guard.children.front();
    p_guard = misc::expression<colexpr_node>(l_inner);
  }
  return p_guard;
}

bool startsEmpty(const std::string& p_marking) {
  if (p_marking.size() == 1) return p_marking[0] == '0';
  char* l_end = nullptr;
  const long l_value = std::strtol(p_marking.c_str(), &l_end, 10);
  return !p_marking.empty() && *l_end == '\0' && l_value == 0;
}

bool isZero(const std::string& p_weight) { return p_weight.size() == 1 && p_weight[0] == '0'; }

// isInteger, quicker on the plain numbers that weights mostly are.
bool quickInteger(const std::string& p_text, long& p_value) {
  const size_t l_nSize = p_text.size();
  size_t i = l_nSize > 1 && p_text[0] == '-' ? 1 : 0;
  if (l_nSize == 0 || l_nSize - i > 18) return isInteger(p_text, p_value);
  long l_value = 0;
  for (size_t j = i; j < l_nSize; ++j) {
    const char c = p_text[j];
    if (c < '0' || c > '9') return isInteger(p_text, p_value);
    l_value = 10 * l_value + (c - '0');
  }
  p_value = i ? -l_value : l_value;
  return true;
}

// Whether a weight is less than nothing: what a subtraction left of a colour no term gave.
bool isNegative(const std::string& p_weight) { return !p_weight.empty() && p_weight.front() == '-'; }

// An arc from a place to the transition (of any kind), and one whose tokens a binding takes or
// needs there.
bool isInput(const ArcPlan& p_arc) {
  return p_arc.condition || p_arc.type == andl::UPD_DECREASE || p_arc.type == andl::UPD_ASSIGN;
}
bool needsTokens(const ArcPlan& p_arc) {
  return p_arc.condition ? p_arc.type == andl::COND_GREATER_EQUAL || p_arc.type == andl::COND_EQUAL
                         : p_arc.type == andl::UPD_DECREASE;
}

// An arc that several coloured arcs give a place instance together otherwise than by adding
// their counts: the tests (read, inhibitor, equal conditions) and the assignment (a reset).
bool isShared(const ArcPlan& p_arc) {
  return p_arc.condition ? p_arc.type == andl::COND_GREATER_EQUAL || p_arc.type == andl::COND_LESS ||
                               p_arc.type == andl::COND_EQUAL
                         : p_arc.type == andl::UPD_ASSIGN;
}


// Whether an input term names a token under the binding: it holds with a count that is not 0.
bool namesToken(const TermOutcome& p_outcome) {
  long l_value = 0;
  return p_outcome.holds && (!quickInteger(p_outcome.count(), l_value) || l_value != 0);
}

// An arc record with the place instance it names; the unfolder makes every record of the
// instances' arcs so, and finds the instance of a record from the record alone.
template <class Arc>
struct ArcRecord {
  ArcRecord(UnfoldedPlace& p_place, const std::string& p_weight, int p_type)
      : arc(p_place.resultName(), p_weight, decltype(std::declval<Arc>().type_)(p_type)), place(&p_place) {}
  Arc arc;  // first, so that the record's address is the arc's
  UnfoldedPlace* place;  // nothing more: the two fill the allocator's block
};
static_assert(std::is_standard_layout<ArcRecord<andl::Condition>>::value &&
                  std::is_standard_layout<ArcRecord<andl::Update>>::value,
              "an arc's address must be its record's");

template <class Arc>
const ArcRecord<Arc>& recordOf(const Arc& p_arc) {
  return *reinterpret_cast<const ArcRecord<Arc>*>(&p_arc);
}

template <class Arc>
UnfoldedPlace* placeOf(const Arc& p_arc) {
  return recordOf(p_arc).place;
}

// The slots of the arc records shared: as many as fit in a small cache.
const size_t kRecordSlots = size_t(1) << 14;

// The record of an arc of that place instance, kind and weight: the one in its slot when that
// is it, else a new one that takes the slot.
template <class Arc>
std::shared_ptr<Arc> sharedRecord(std::vector<RecordSlot<Arc>>& p_records, UnfoldedPlace& p_place, int p_type,
                                  const std::string& p_weight) {
  if (p_records.empty()) p_records.resize(kRecordSlots);
  size_t l_hash = std::hash<std::string_view>()(p_weight) ^
                  (reinterpret_cast<uintptr_t>(&p_place) * size_t(0x9E3779B97F4A7C15ull)) ^
                  (size_t(unsigned(p_type)) << 7);
  l_hash ^= l_hash >> 29;
  RecordSlot<Arc>& l_slot = p_records[l_hash & (kRecordSlots - 1)];
  if (l_slot.place == &p_place && l_slot.type == p_type && l_slot.record->value_ == p_weight) return l_slot.record;
  const auto l_holder = std::make_shared<ArcRecord<Arc>>(p_place, p_weight, p_type);
  l_slot.record = std::shared_ptr<Arc>(l_holder, &l_holder->arc);
  l_slot.place = &p_place;
  l_slot.type = p_type;
  return l_slot.record;
}

// Adds the weight to (or takes it from) the instance's arc of that place and type, made when
// there is none. An arc that a subtraction brings to nothing goes; one of weight 0 that only
// additions made stays.
template <class Arc>
void addWeight(andl::List<Arc>& p_list, UnfoldedPlace& p_place, int p_type, const std::string& p_weight,
               bool p_subtract, std::vector<RecordSlot<Arc>>& p_records) {
  const auto l_it = std::find_if(p_list.begin(), p_list.end(), [&](const std::shared_ptr<Arc>& p_arc) {
    return int(p_arc->type_) == p_type && placeOf(*p_arc) == &p_place;
  });
  long l_a = 0, l_b = 0;
  const bool l_bNumber = quickInteger(p_weight, l_b);
  if (l_it == p_list.end()) {
    if (p_subtract && l_bNumber && l_b == 0) return;
    const std::string l_weight = !p_subtract ? p_weight : l_bNumber ? aux::toString(-l_b) : "-(" + p_weight + ")";
    p_list.push_back(sharedRecord(p_records, p_place, p_type, l_weight));
    return;
  }
  const std::string& l_value = (*l_it)->value_;
  const bool l_bWasNegative = quickInteger(l_value, l_a) && l_a < 0;
  const std::string l_sum = combineCounts(l_value, p_weight, p_subtract);
  if (l_sum == "0" && (p_subtract || l_bWasNegative))
    p_list.erase(l_it);
  else
    *l_it = sharedRecord(p_records, p_place, p_type, l_sum);
}

// The weight of an arc with a difference, once its instance has all its bindings: added to
// the arc of that place and type that holds its place in the list (made when it was first
// met, with what other arcs of the place gave it); the arc goes when p_drop and nothing else
// gave it anything.
template <class Arc>
void settleWeight(andl::List<Arc>& p_list, UnfoldedPlace& p_place, int p_type, const std::string& p_weight, bool p_drop,
                  std::vector<RecordSlot<Arc>>& p_records) {
  const auto l_it = std::find_if(p_list.begin(), p_list.end(), [&](const std::shared_ptr<Arc>& p_arc) {
    return int(p_arc->type_) == p_type && placeOf(*p_arc) == &p_place;
  });
  if (l_it == p_list.end()) {
    if (!p_drop) p_list.push_back(sharedRecord(p_records, p_place, p_type, p_weight));
    return;
  }
  if (p_drop) {
    if (isZero((*l_it)->value_)) p_list.erase(l_it);
    return;
  }
  *l_it = sharedRecord(p_records, p_place, p_type, combineCounts((*l_it)->value_, p_weight, false));
}

// The one arc that the weights the coloured arcs give stand for: the largest read weight, the
// smallest inhibitor weight, the equal weight (judged for clashes once the instance is made),
// the first assignment. Weights that are no numbers (constants kept by name) add up. Empty
// weights (an arc with a difference not yet settled) are passed over.
std::string sharedWeight(int p_type, bool p_condition, const std::map<const void*, std::string>& p_byArc) {
  std::string l_weight;
  long l_nWeight = 0;
  bool l_bNumbers = true, l_bFirst = true;
  for (const auto& l_rArc : p_byArc) {
    if (l_rArc.second.empty()) continue;
    if (!p_condition) return l_rArc.second;
    long l_nValue = 0;
    l_bNumbers = l_bNumbers && quickInteger(l_rArc.second, l_nValue);
    l_weight = l_weight.empty() ? l_rArc.second : combineCounts(l_weight, l_rArc.second, false);
    if (!l_bNumbers) continue;
    if (l_bFirst || (p_type == andl::COND_LESS ? l_nValue < l_nWeight : l_nValue > l_nWeight)) l_nWeight = l_nValue;
    l_bFirst = false;
  }
  if (l_weight.empty()) return "0";
  return l_bNumbers ? aux::toString(l_nWeight) : l_weight;
}

template <class Arc>
void writeShared(andl::List<Arc>& p_list, std::vector<RecordSlot<Arc>>& p_records, UnfoldedPlace& p_place, int p_type,
                 const std::string* p_weight) {
  const auto l_it = std::find_if(p_list.begin(), p_list.end(), [&](const std::shared_ptr<Arc>& p_a) {
    return int(p_a->type_) == p_type && placeOf(*p_a) == &p_place;
  });
  if (!p_weight) {
    if (l_it != p_list.end()) p_list.erase(l_it);
    return;
  }
  const std::shared_ptr<Arc> l_record = sharedRecord(p_records, p_place, p_type, *p_weight);
  if (l_it == p_list.end())
    p_list.push_back(l_record);
  else
    *l_it = l_record;
}

}  // namespace

TransitionPlan net_unfolder_base::planTransition(const andl::Transition& p_transition, size_t p_index) {
  TransitionPlan l_plan;
  l_plan.transition = &p_transition;
  l_plan.index = p_index;
  log("trans: " + p_transition.name_);
  log("guard <" + p_transition.guard_ + ">");
  Guards& l_guards = l_plan.guards;
  if (!p_transition.guard_.empty() && p_transition.guard_ != "[]") {
    misc::expression<colexpr_node> l_guard = parse(p_transition.guard_);
    substituteColorFunctions(l_guard);
    flatExpression(l_guard, "");
    if (logging()) log("after flat guard <" + l_guard.toString() + ">");
    l_guards.push_back(unwrapped(l_guard));
  }
  std::set<std::string> l_colorsets, l_vars;
  if (p_transition.conditions_) unfoldArcs(p_transition, *p_transition.conditions_, l_plan.conditions, l_colorsets, l_vars);
  if (p_transition.updates_) unfoldArcs(p_transition, *p_transition.updates_, l_plan.updates, l_colorsets, l_vars);
  for (const auto& l_guard : l_guards) {
    const std::set<std::string> l_guardVars = colexpr::collectVarNames(l_guard, env_);
    l_vars.insert(l_guardVars.begin(), l_guardVars.end());
  }
  std::string l_implicit;
  for (const std::string& l_colorset : l_colorsets) {
    log("colorset :" + l_colorset);
    const element_descriptor l_set = env_.lookUpName(l_colorset);
    if (l_set.type == element_descriptor::SUBSET && !l_set.condition.empty())
      l_implicit += (l_implicit.empty() ? "" : "|") + l_set.condition;
  }
  if (!l_implicit.empty()) {
    log("implicitGaurd: " + l_implicit);
    l_guards.push_back(unwrapped(parse(l_implicit)));
    const std::set<std::string> l_implicitVars = colexpr::collectVarNames(l_guards.back(), env_);
    l_vars.insert(l_implicitVars.begin(), l_implicitVars.end());
  }
  l_plan.names.assign(l_vars.begin(), l_vars.end());

  // The terms whose tokens every binding needs: a positive count of a colour of plain
  // variables, without a guard of its own, on an arc that subtracts nothing. Components that
  // are no variable of the binding (constants, successors) are checked once the binding is made.
  auto l_join = [&](const std::string& p_place, const std::vector<Term>& p_terms, bool p_needs) {
    if (!p_needs) return;
    if (std::any_of(p_terms.begin(), p_terms.end(), [](const Term& p_term) { return p_term.subtracted; })) return;
    for (const Term& l_term : p_terms) {
      if (l_term.guard.symbol != Symbol::NONE) continue;
      if (l_term.multiplicity.symbol != Symbol::NONE &&
          !(l_term.multiplicity.symbol == Symbol::INTEGER && boost::get<int>(l_term.multiplicity.value) > 0))
        continue;
      if (colexpr::findExpression(l_term.colour, Symbol::ALL)) continue;
      JoinTerm l_joined;
      l_joined.place = p_place;
      std::vector<const colexpr_node*> l_nodes;
      if (l_term.colour.symbol == Symbol::TUPLE && !l_term.colour.children.empty()) {
        for (const colexpr_node& l_child : l_term.colour.children) l_nodes.push_back(&l_child);
      } else {
        l_nodes.push_back(&l_term.colour);
      }
      bool l_bAny = false;
      for (const colexpr_node* l_node : l_nodes) {
        std::string l_variable;
        if (l_node->symbol == Symbol::IDENT) {
          l_variable = l_node->toString();
          if (!l_vars.count(l_variable) || !env_.isVariable(l_variable) ||
              l_variable.find("_ALL_VAR_") != std::string::npos)
            l_variable.clear();
        }
        l_bAny = l_bAny || !l_variable.empty();
        l_joined.components.push_back(JoinComponent{l_variable, *l_node});
      }
      if (l_bAny) l_plan.joins.push_back(std::move(l_joined));
    }
  };
  for (const conditionInfo& l_info : l_plan.conditions)
    l_join(l_info.place, l_info.terms, l_info.type == andl::COND_GREATER_EQUAL);
  for (const updateInfo& l_info : l_plan.updates)
    l_join(l_info.place, l_info.terms, l_info.type == andl::UPD_DECREASE);
  return l_plan;
}

std::vector<std::shared_ptr<andl::Transition>> net_unfolder_base::makeInstances(TransitionPlan& p_plan,
                                                                               bool p_weightFlag,
                                                                               const value_tables* p_tables) {
  const andl::Transition& p_transition = *p_plan.transition;
  const size_t l_nRun = ++runs_;
  std::vector<std::string> l_names = p_plan.names;
  std::unique_ptr<guard_solutions> l_rep = makeRepresentation(p_plan.guards, l_names, false, p_tables);
  bound_values l_values(env_, l_rep->nameOrder(), options_.enumBindingNames);
  std::vector<ArcPlan> l_arcs;
  for (const conditionInfo& l_info : p_plan.conditions) {
    l_arcs.push_back(arcPlan(l_info.place, l_info.type, true, l_info.terms, l_values, p_plan.runs > 0));
    if (!l_info.shape.empty()) l_arcs.back().shape = &l_info.shape;
    l_arcs.back().inscription = &l_info.inscription;
  }
  for (const updateInfo& l_info : p_plan.updates) {
    l_arcs.push_back(arcPlan(l_info.place, l_info.type, false, l_info.terms, l_values, p_plan.runs > 0));
    if (!l_info.shape.empty()) l_arcs.back().shape = &l_info.shape;
    l_arcs.back().inscription = &l_info.inscription;
  }
  ++p_plan.runs;
  auto l_fBlank = [](const std::string& p_text) {
    return std::all_of(p_text.begin(), p_text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  };
  const bool l_bNoRate = l_fBlank(p_transition.function_) &&
                         std::all_of(p_transition.functionSets_.begin(), p_transition.functionSets_.end(), l_fBlank);
  bool l_bAny = false;
  std::string l_name;
  // The instances this run made, in the order made.
  std::vector<std::shared_ptr<andl::Transition>> l_made;
  // At most this many bindings: the product of the variables' colour counts.
  double l_dBindings = 1;
  for (const ValueRange& l_range : l_values.ranges()) l_dBindings *= std::max(l_range.size, 1);
  size_t l_nArcsMade = 0;
  uint32_t l_nLast = name_index::kNone;  // the instance of the last binding
  // Where two bindings may give one name: the values in the name of the binding that made each
  // instance of this run. Bindings that differ in the auxiliary variables of "all" alone share
  // an instance; any others sharing one are refused.
  std::unordered_map<std::string, std::vector<int>> l_madeBy;
  std::vector<int> l_inName;
  RunFates l_fates;
  const size_t l_nFirst = transitions_.size();  // the index of the run's first instance
  // Only arcs that hold tokens to bind judge whether a binding names any: an inhibitor or reset
  // arc never makes a binding that takes nothing an instance.
  const bool l_bInputs =
      std::any_of(l_arcs.begin(), l_arcs.end(), [](const ArcPlan& p_arc) { return needsTokens(p_arc); });
  const bool l_bVariables = std::any_of(p_plan.names.begin(), p_plan.names.end(), [](const std::string& p_name) {
    return p_name.find("_ALL_VAR_") == std::string::npos && p_name.find("_AUTO_VAR_") == std::string::npos;
  });
  while (l_rep->next()) {
    worked();
    l_bAny = true;
    l_values.read(*l_rep);
    ++bindings_;
    l_name = p_transition.name_;
    bool l_bAppended = false;
    for (size_t i = 0; i < l_values.names().size(); ++i) {
      if (!l_values.inName(i)) continue;
      l_values.appendSuffix(l_name, i);
      l_bAppended = true;
    }
    if (!l_bAppended) l_name += "_constant";
    // The bindings of an instance that differ in the auxiliary variables of "all" alone come
    // one after the other: the last instance is looked at first. An instance of another
    // coloured transition named alike is another instance.
    const uint32_t l_nEarlier =
        l_nLast != name_index::kNone && l_name == transitions_[l_nLast].instance->name_
            ? l_nLast
            : transitionIndex_.find(l_name, [this, &p_transition](uint32_t p_index) {
                return transitions_[p_index].coloured == &p_transition;
              });
    const bool l_bExisted = l_nEarlier != name_index::kNone;
    // An earlier run made the instance with every binding of it.
    if (l_bExisted && transitions_[l_nEarlier].run != l_nRun) continue;
    // A binding that needs tokens of a colour no instance of their place can hold never fires.
    bool l_bNamed = false;
    std::string l_sRefusal;
    if (!heldInputs(l_arcs, p_transition.name_, p_weightFlag, l_values, l_bNamed, l_sRefusal)) {
      if (l_bExisted) l_fates.unheld.insert(transitions_[l_nEarlier].instance.get());
      continue;
    }
    if (l_values.namesMayMeet()) {
      l_inName.clear();
      for (size_t i = 0; i < l_values.names().size(); ++i)
        if (l_values.inName(i)) l_inName.push_back(l_values.values()[i]);
      const auto l_at = l_madeBy.emplace(l_name, l_inName);
      if (!l_at.second && l_at.first->second != l_inName)
        throw exc::Exc(ZELK_FILELINE, "Two transition instances would both be named '" + l_name +
                                          "' in the unfolded net; both are bindings of '" + p_transition.name_ +
                                          "'.");
    }
    if (!l_bExisted) {
      auto l_created = std::make_shared<andl::Transition>(p_transition.type_, l_name);
      l_created->reversible_ = p_transition.reversible_;
      l_created->coloredNameLength_ = p_transition.name_.size();
      transitions_.push_back(MadeTransition{l_created, l_nRun, &p_transition});
      transitionIndex_.add(uint32_t(transitions_.size() - 1));
      l_made.push_back(std::move(l_created));
      l_fates.named.push_back(0);
    }
    l_nLast = l_bExisted ? l_nEarlier : uint32_t(transitions_.size() - 1);
    andl::Transition& l_instance = *transitions_[l_nLast].instance;
    if (l_bNamed) l_fates.named[l_nLast - l_nFirst] = 1;
    if (!l_sRefusal.empty()) l_fates.refusals.emplace(&l_instance, l_sRefusal);
    for (ArcPlan& l_arc : l_arcs)
      l_nArcsMade += createArcs(l_instance, l_arc, l_bExisted, p_weightFlag, l_values, l_fates);
    if (options_.maxInstances) {
      const double l_dBound = double(options_.maxInstances);
      if (instances_ + l_made.size() > options_.maxInstances)
        throw exc::Exc(ZELK_FILELINE, tooLargeText(double(instances_ + l_made.size()), l_dBound,
                                                   transitionNode(p_transition.name_, l_dBindings, true)));
      if (options_.arcsPerInstance && arcs_ + l_nArcsMade > options_.arcsPerInstance * options_.maxInstances)
        throw exc::Exc(ZELK_FILELINE, tooLargeText("make", double(arcs_ + l_nArcsMade), "arcs",
                                                   double(options_.arcsPerInstance), l_dBound,
                                                   transitionNode(p_transition.name_, l_dBindings, true)));
    }
    if (l_bNoRate) {
      l_instance.function_.clear();
    } else {
      l_values.bind();
      createTransitionRate(l_instance, p_transition);
    }
  }
  // The environment ends with the last binding's values, as if every binding had been bound.
  if (l_bAny) l_values.bind();
  for (ArcPlan& l_arc : l_arcs)
    if (l_arc.shape) finishShapedArcs(l_arc, p_transition, l_made, l_fates);
  // Equal arcs that ask one colour for two counts can never all hold.
  for (const auto& l_rShare : l_fates.shares) {
    if (!std::get<2>(l_rShare.first) || std::get<3>(l_rShare.first) != andl::COND_EQUAL) continue;
    std::set<std::string> l_setWeights;
    for (const auto& l_rArc : l_rShare.second)
      if (!l_rArc.second.empty()) l_setWeights.insert(l_rArc.second);
    if (l_setWeights.size() > 1) l_fates.unheld.insert(std::get<0>(l_rShare.first));
  }
  // Once every binding has given its part, what subtractions left below nothing goes, and the
  // instances with arcs are kept.
  std::vector<std::shared_ptr<andl::Transition>> l_kept;
  size_t l_nArcs = 0;
  for (size_t l_nMade = 0; l_nMade < l_made.size(); ++l_nMade) {
    const auto& l_instance = l_made[l_nMade];
    worked(1 + l_instance->conditions_->size() + l_instance->updates_->size());
    if (l_fates.unheld.count(l_instance.get()) || (l_bInputs && l_bVariables && !l_fates.named[l_nMade]))
      continue;
    const auto l_refusal = l_fates.refusals.find(l_instance.get());
    if (l_refusal != l_fates.refusals.end()) throw exc::Exc(ZELK_FILELINE, l_refusal->second);
    l_instance->conditions_->remove_if([](const auto& p_c) { return isNegative(p_c->value_); });
    l_instance->updates_->remove_if([](const auto& p_u) { return isNegative(p_u->value_); });
    const size_t l_nInstanceArcs = l_instance->conditions_->size() + l_instance->updates_->size();
    if (l_nInstanceArcs == 0) continue;
    l_nArcs += l_nInstanceArcs;
    l_kept.push_back(l_instance);
  }
  instances_ += l_made.size();
  arcs_ += l_nArcs;
  log(p_transition.name_ + " unfolded to " + aux::toString(unsigned(l_kept.size())) + " transitions and " +
      aux::toString(unsigned(l_nArcs)) + " arcs\n");
  return l_kept;
}

void net_unfolder_base::unfoldTransition(const andl::Transition& p_transition, size_t p_index, bool p_weightFlag) {
  TransitionPlan l_plan = planTransition(p_transition, p_index);
  const std::vector<std::shared_ptr<andl::Transition>> l_made = makeInstances(l_plan, p_weightFlag, nullptr);
  added_.insert(added_.end(), l_made.begin(), l_made.end());
}

template <class Info, class Arc>
void net_unfolder_base::unfoldArcs(const andl::Transition& p_transition, const andl::List<Arc>& p_arcs, std::vector<Info>& p_infos,
                                   std::set<std::string>& p_colorsets, std::set<std::string>& p_variables) {
  for (const auto& l_arc : p_arcs) {
    if (!l_arc) continue;
    log("arc: " + l_arc->place_ + " --> " + l_arc->value_);
    const std::string l_colorset = placeColorsets_[l_arc->place_];
    const element_descriptor l_set = env_.lookUpName(l_colorset);
    if (logging()) log(l_colorset + " --> " + l_set.toString());
    const std::string l_predicate = l_set.type == element_descriptor::SUBSET ? l_set.condition : std::string();
    misc::expression<colexpr_node> l_expr = parse(l_arc->value_);
    substituteColorFunctions(l_expr);
    flatExpression(l_expr, l_colorset);
    const std::set<std::string> l_exprVars = colexpr::collectVarNames(l_expr, env_);
    p_variables.insert(l_exprVars.begin(), l_exprVars.end());
    colexpr::multiset_shape l_shape;
    std::vector<Term> l_terms = collectTerms(l_expr, &l_shape);
    if (!colexpr::hasDifference(l_shape)) l_shape.clear();
    for (Term& l_term : l_terms) {
      if (!l_predicate.empty())
        l_term.guard = unwrapped(parse(l_term.guard.symbol == Symbol::NONE
                                           ? l_predicate
                                           : "(" + l_predicate + ") && (" + l_term.guard.toString() + ")"));
      else if (l_term.guard.symbol == Symbol::GUARD_EXPRESSION)
        l_term.guard = unwrapped(l_term.guard);
      refuseForeignColour(p_transition.name_, l_arc->place_, l_arc->value_, l_term.colour);
      const element_descriptor l_colour = colexpr::describe(l_term.colour, env_);
      if (logging()) log(l_term.colour.toString() + " --> " + l_colour.toString());
      if (!colexpr::elementOf(l_colour, l_set, env_))
        throw exc::Exc(ZELK_FILELINE, "miss matching type in arc expression: " + l_arc->place_ + " --> " + l_arc->value_);
    }
    p_infos.push_back(Info{l_arc->place_, l_arc->type_, l_terms, l_shape, l_arc->value_});
    p_colorsets.insert(l_colorset);
  }
}

template void net_unfolder_base::unfoldArcs<conditionInfo, andl::Condition>(const andl::Transition&,
                                                                           const andl::List<andl::Condition>&,
                                                                           std::vector<conditionInfo>&,
                                                                           std::set<std::string>&, std::set<std::string>&);
template void net_unfolder_base::unfoldArcs<updateInfo, andl::Update>(const andl::Transition&,
                                                                     const andl::List<andl::Update>&,
                                                                     std::vector<updateInfo>&, std::set<std::string>&,
                                                                     std::set<std::string>&);

ArcPlan net_unfolder_base::arcPlan(const std::string& p_place, int p_type, bool p_condition,
                                   const std::vector<Term>& p_terms, const bound_values& p_values, bool p_later) {
  ArcPlan l_plan;
  l_plan.place = p_place;
  const auto l_coloured = colouredPlaces_.find(p_place);
  if (l_coloured != colouredPlaces_.end()) l_plan.coloured = l_coloured->second;
  l_plan.type = p_type;
  l_plan.condition = p_condition;
  for (const Term& l_term : p_terms) {
    // Names the bindings leave alone keep their values through all of them.
    const std::set<std::string> l_read = colexpr::collectVarNames(l_term, env_);
    std::vector<size_t> l_slots;
    for (size_t i = 0; i < p_values.names().size(); ++i)
      if (l_read.count(p_values.names()[i])) l_slots.push_back(i);
    ArcTerm l_arcTerm;
    l_arcTerm.term = &l_term;
    l_arcTerm.all = colexpr::findExpression(l_term.colour, Symbol::ALL) != nullptr;
    // Without dead instances a transition's bindings after its first run are made in several
    // runs of few bindings each: small tables.
    const uint64_t l_nDense = p_later ? 1024 : binding_memo<TermOutcome>::kDenseCombinations;
    l_arcTerm.outcomes = binding_memo<TermOutcome>(l_slots, p_values.ranges(), l_nDense);
    l_arcTerm.colour = colour_namer(l_term.colour, env_, p_values.names(), p_values.ranges(), l_nDense);
    l_plan.terms.push_back(std::move(l_arcTerm));
  }
  return l_plan;
}

std::string net_unfolder_base::countText(const colexpr_node& p_count, bool p_resolveConstants,
                                         const std::string& p_separator, bool p_tuple) {
  const bool l_saved = env_.resolveConstants;
  env_.resolveConstants = p_resolveConstants;
  const colexpr_node l_count = colexpr::evaluateNode(p_count, env_);
  colexpr::stringBuilderWithColorResolution l_printer(env_, p_separator);
  // A place named in the weight is read in its instance of the same colour, named as the
  // result names it.
  if (p_tuple && !bracketedPlaces_.empty()) l_printer.bracketNames(&bracketedPlaces_);
  misc::visitor_complete_tree<colexpr::stringBuilder>(&l_printer).visit_(l_count);
  env_.resolveConstants = l_saved;
  return l_printer.str();
}

TermOutcome net_unfolder_base::evaluateTerm(ArcTerm& p_term, const ArcPlan& p_arc, bool p_weightFlag,
                                            bound_values& p_values) {
  TermOutcome l_outcome;
  std::string l_name = p_arc.place;
  // The component ends tell apart two colours of one name (strings holding "_").
  termEnds_.clear();
  p_term.colour.append(l_name, p_values.values(), p_values.binder(), &termEnds_);
  l_outcome.place = findOrMakePlace(p_arc.coloured, l_name, &termEnds_);
  if (!l_outcome.place && !p_arc.coloured) return l_outcome;
  const Term& l_term = *p_term.term;
  p_values.bind();
  if (!l_outcome.place) {
    // What the colour is and how many tokens the term gives it: judged by the caller.
    l_outcome.outside = true;
    l_outcome.value = colexpr::evaluateNode(l_term.colour, env_).toString();
  }
  l_outcome.holds = l_term.guard.symbol == Symbol::NONE || colexpr::holds(l_term.guard, env_);
  if (!l_outcome.holds) return l_outcome;
  if (l_term.multiplicity.symbol == Symbol::NONE) {
    l_outcome.weight = p_arc.type == 0 ? "0" : "1";
    l_outcome.countOne = p_arc.type == 0;
  } else {
    l_outcome.weight = countText(l_term.multiplicity, p_weightFlag, l_name.substr(p_arc.place.size()),
                                 l_outcome.place && l_outcome.place->place->endCount >= 2);
  }
  return l_outcome;
}

const TermOutcome& net_unfolder_base::newOutcome(ArcTerm& p_term, const ArcPlan& p_arc, bool p_weightFlag,
                                                bound_values& p_values, uint64_t p_key) {
  return p_term.outcomes.put(p_key, evaluateTerm(p_term, p_arc, p_weightFlag, p_values));
}

bool net_unfolder_base::heldInputs(std::vector<ArcPlan>& p_arcs, const std::string& p_transition, bool p_weightFlag,
                                   bound_values& p_values, bool& p_rbNamed, std::string& p_rsRefusal) {
  p_rbNamed = false;
  p_rsRefusal.clear();
  for (ArcPlan& l_arc : p_arcs) {
    // An arc with a difference is judged once its instance has all its bindings.
    if (!isInput(l_arc) || l_arc.shape) continue;
    for (ArcTerm& l_arcTerm : l_arc.terms) {
      const TermOutcome* l_outcome = &boundOutcome(l_arcTerm, l_arc, p_weightFlag, p_values);
      if (!p_rbNamed && needsTokens(l_arc)) {
        // Judged once per remembered outcome, not once per binding that meets it.
        if (l_outcome->namesToken < 0) l_outcome->namesToken = namesToken(*l_outcome) ? 1 : 0;
        p_rbNamed = l_outcome->namesToken == 1;
      }
      // A colour its place holds has no fate of its own.
      if (!l_outcome->outside) continue;
      std::string l_refusal;
      const Outside l_fate = outsideFate(l_arc, *l_outcome, p_transition, &l_refusal);
      if (l_fate == Outside::Unheld) return false;
      if (l_fate == Outside::Refused && p_rsRefusal.empty()) p_rsRefusal = l_refusal;
    }
  }
  return true;
}

int net_unfolder_base::createArcs(andl::Transition& p_instance, ArcPlan& p_arc, bool p_existed, bool p_weightFlag,
                                  bound_values& p_values, RunFates& p_fates) {
  int l_nTerms = 0;
  for (size_t l_nTerm = 0; l_nTerm < p_arc.terms.size(); ++l_nTerm) {
    ArcTerm& l_arcTerm = p_arc.terms[l_nTerm];
    const Term& l_term = *l_arcTerm.term;
    // A later binding of an instance only differs in the auxiliary variables of "all".
    if (p_existed && !l_arcTerm.all) continue;
    const TermOutcome* l_outcome = &boundOutcome(l_arcTerm, p_arc, p_weightFlag, p_values);
    if (logging()) {
      std::string l_name = p_arc.place;
      l_arcTerm.colour.append(l_name, p_values.values(), p_values.binder());
      log(std::string(p_arc.condition ? "condition: " : "update: ") + l_name + " op " +
          (l_term.multiplicity.symbol == Symbol::NONE ? std::string() : l_term.multiplicity.toString()) + "`" +
          l_term.colour.toString());
    }
    if (l_outcome->outside && l_outcome->holds && p_arc.shape) {
      // A difference may take away what a term gives: judged once the instance is made.
      std::vector<std::string>& l_counts = p_arc.shaped[&p_instance].outside[l_outcome->value];
      l_counts.resize(p_arc.terms.size());
      std::string& l_count = l_counts[l_nTerm];
      l_count = l_count.empty() ? l_outcome->count() : combineCounts(l_count, l_outcome->count(), false);
      continue;
    }
    std::string l_refusal;
    if (l_outcome->outside && !p_arc.condition && p_arc.type == andl::UPD_INCREASE &&
        outsideFate(p_arc, *l_outcome, p_instance.name_.substr(0, p_instance.coloredNameLength_), &l_refusal) ==
            Outside::Refused)
      p_fates.refusals.emplace(&p_instance, l_refusal);
    if (!l_outcome->place || !l_outcome->holds) continue;
    if (l_arcTerm.all && !l_arcTerm.counted.emplace(&p_instance, l_outcome->place).second) continue;
    UnfoldedPlace& l_place = *l_outcome->place->place;
    if (p_arc.shape) {
      // Gathered per term; the weight is made once the instance has all its bindings.
      ShapedArcs& l_shaped = p_arc.shaped[&p_instance];
      const auto l_at = l_shaped.at.emplace(&l_place, l_shaped.places.size());
      if (l_at.second) {
        l_shaped.places.push_back({&l_place, std::vector<std::string>(p_arc.terms.size())});
        // The arc takes its place in the list now, as an arc without a difference would.
        if (isShared(p_arc))
          addShared(p_instance, l_place, p_arc, std::string(), p_fates, true, false);
        else if (p_arc.condition)
          addWeight(*p_instance.conditions_, l_place, p_arc.type, "0", false, conditionRecords_);
        else
          addWeight(*p_instance.updates_, l_place, p_arc.type, "0", false, updateRecords_);
      }
      std::string& l_count = l_shaped.places[l_at.first->second].counts[l_nTerm];
      l_count = l_count.empty() ? l_outcome->count() : combineCounts(l_count, l_outcome->count(), false);
      ++l_nTerms;
      continue;
    }
    if (isShared(p_arc))
      addShared(p_instance, l_place, p_arc, l_outcome->weight, p_fates, false, false);
    else if (p_arc.condition)
      addWeight(*p_instance.conditions_, l_place, p_arc.type, l_outcome->weight, l_term.subtracted,
                conditionRecords_);
    else
      addWeight(*p_instance.updates_, l_place, p_arc.type, l_outcome->weight, l_term.subtracted, updateRecords_);
    ++l_nTerms;
  }
  return l_nTerms;
}

void net_unfolder_base::addShared(andl::Transition& p_instance, UnfoldedPlace& p_place, const ArcPlan& p_arc,
                                  const std::string& p_weight, RunFates& p_fates, bool p_settle, bool p_drop) {
  std::map<const void*, std::string>& l_byArc =
      p_fates.shares[std::make_tuple(&p_instance, &p_place, p_arc.condition, p_arc.type)];
  if (p_drop) {
    l_byArc.erase(&p_arc);
  } else {
    std::string& l_mine = l_byArc[&p_arc];
    l_mine = l_mine.empty() || p_settle ? p_weight : combineCounts(l_mine, p_weight, false);
  }
  // The arc takes its place in the list once an arc names it, and goes once none does.
  const std::string l_weight = sharedWeight(p_arc.type, p_arc.condition, l_byArc);
  const std::string* l_pWeight = l_byArc.empty() ? nullptr : &l_weight;
  if (p_arc.condition)
    writeShared(*p_instance.conditions_, conditionRecords_, p_place, p_arc.type, l_pWeight);
  else
    writeShared(*p_instance.updates_, updateRecords_, p_place, p_arc.type, l_pWeight);
}

void net_unfolder_base::finishShapedArcs(ArcPlan& p_arc, const andl::Transition& p_transition,
                                         const std::vector<std::shared_ptr<andl::Transition>>& p_made,
                                         RunFates& p_fates) {
  std::vector<Term> l_terms;
  for (const ArcTerm& l_arcTerm : p_arc.terms) l_terms.push_back(*l_arcTerm.term);
  bool l_bShort = false;
  for (size_t l_nMade = 0; l_nMade < p_made.size(); ++l_nMade) {
    const auto& l_instance = p_made[l_nMade];
    const auto l_it = p_arc.shaped.find(l_instance.get());
    if (l_it == p_arc.shaped.end()) continue;
    for (const auto& l_outside : l_it->second.outside) {
      bool l_bGiven = false, l_bTaken = false;
      TermOutcome l_outcome;
      l_outcome.outside = l_outcome.holds = true;
      l_outcome.value = l_outside.first;
      l_outcome.weight = shapedCount(*p_arc.shape, l_terms, l_outside.second, l_bTaken, l_bGiven);
      if (needsTokens(p_arc) && !isZero(l_outcome.weight)) p_fates.named[l_nMade] = 1;
      std::string l_refusal;
      const Outside l_fate = outsideFate(p_arc, l_outcome, p_transition.name_, &l_refusal);
      if (l_fate == Outside::Unheld && needsTokens(p_arc)) p_fates.unheld.insert(l_instance.get());
      if (l_fate == Outside::Refused) p_fates.refusals.emplace(l_instance.get(), l_refusal);
    }
    for (const ShapedWeights& l_weights : l_it->second.places) {
      bool l_bGiven = false;
      std::string l_weight = shapedCount(*p_arc.shape, l_terms, l_weights.counts, l_bShort, l_bGiven);
      if (needsTokens(p_arc) && !isZero(l_weight)) p_fates.named[l_nMade] = 1;
      // An arc that a difference brings to nothing goes; one of weight 0 that only counts of 0
      // made stays. An assignment without counts names its colours by them, and writes 0.
      bool l_bDrop = l_bGiven && isZero(l_weight);
      if (p_arc.type == 0 && std::all_of(l_terms.begin(), l_terms.end(),
                                         [](const Term& p_term) { return p_term.multiplicity.symbol == Symbol::NONE; })) {
        l_bDrop = isZero(l_weight);
        l_weight = "0";
      }
      if (isShared(p_arc))
        addShared(*l_instance, *l_weights.place, p_arc, l_weight, p_fates, true, l_bDrop);
      else if (p_arc.condition)
        settleWeight(*l_instance->conditions_, *l_weights.place, p_arc.type, l_weight, l_bDrop, conditionRecords_);
      else
        settleWeight(*l_instance->updates_, *l_weights.place, p_arc.type, l_weight, l_bDrop, updateRecords_);
    }
  }
  p_arc.shaped.clear();
  const std::string l_key = p_transition.name_ + " " + p_arc.place + (p_arc.condition ? " c" : " u");
  if (l_bShort && notedArcs_.insert(l_key).second)
    note("the inscription " + (p_arc.inscription ? *p_arc.inscription : std::string()) + " of the arc between place " +
         p_arc.place + " and transition " + p_transition.name_ +
         " takes more tokens of a colour than it has: that difference leaves none of the colour");
}

net_unfolder_base::Outside net_unfolder_base::outsideFate(const ArcPlan& p_arc, const TermOutcome& p_outcome,
                                                          const std::string& p_transition,
                                                          std::string* p_refusal) const {
  long l_nWeight = 0;
  const bool l_bNumber = quickInteger(p_outcome.count(), l_nWeight);
  if (!p_outcome.outside || !p_outcome.holds || (l_bNumber && l_nWeight <= 0)) return Outside::None;
  const bool l_bOutput = !p_arc.condition && p_arc.type == andl::UPD_INCREASE;
  if (!l_bOutput && !needsTokens(p_arc)) return Outside::None;
  // A weight read from the marking asks for tokens only where it is not 0, which no arc of the
  // unfolded net can say.
  if (!l_bOutput && l_bNumber) return Outside::Unheld;
  if (p_refusal) {
    const std::string l_colorset = placeColorsets_.count(p_arc.place) ? placeColorsets_.at(p_arc.place) : std::string();
    *p_refusal = outsideText("The net cannot be unfolded: the", p_transition, p_arc.place,
                             p_arc.inscription ? *p_arc.inscription : std::string(), p_outcome.value, l_colorset);
  }
  return Outside::Refused;
}

void net_unfolder_base::countUses() {
  for (UnfoldedPlace& l_place : places_) l_place.uses = 0;
  for (const auto& l_t : added_) {
    worked(1 + l_t->conditions_->size() + l_t->updates_->size());
    for (const auto& l_c : *l_t->conditions_) ++placeOf(*l_c)->uses;
    for (const auto& l_u : *l_t->updates_) ++placeOf(*l_u)->uses;
  }
}

std::string net_unfolder_base::resolvePlaceName(const andl::Transition& p_instance,
                                                const std::string& p_identifier) const {
  std::vector<std::string> l_found;
  auto consider = [&](const UnfoldedPlace* p_instance) {
    const size_t l_nLength = p_instance->colouredLength();
    if (l_nLength != p_identifier.size() || p_instance->name.compare(0, l_nLength, p_identifier) != 0) return;
    std::string l_bracketed;
    const std::string& l_name = p_instance->bracketed ? (l_bracketed = p_instance->resultName()) : p_instance->name;
    if (std::find(l_found.begin(), l_found.end(), l_name) == l_found.end()) l_found.push_back(l_name);
  };
  for (const auto& l_condition : *p_instance.conditions_) consider(placeOf(*l_condition));
  for (const auto& l_update : *p_instance.updates_)
    if (l_update->type_ != andl::UPD_INCREASE) consider(placeOf(*l_update));
  if (l_found.empty()) return p_identifier;
  if (l_found.size() == 1) return l_found.front();
  std::string l_text = "(";
  for (size_t i = 0; i < l_found.size(); ++i) l_text += (i ? "+" : "") + l_found[i];
  return l_text + ")";
}

void net_unfolder_base::createTransitionRate(andl::Transition& p_instance, const andl::Transition& p_coloured) {
  p_instance.function_ = rateText(p_instance, p_coloured.function_);
  p_instance.functionSets_.resize(p_coloured.functionSets_.size());
  for (size_t i = 0; i < p_coloured.functionSets_.size(); ++i)
    p_instance.functionSets_[i] = rateText(p_instance, p_coloured.functionSets_[i]);
}

std::string net_unfolder_base::rateText(const andl::Transition& p_instance, const std::string& p_text) {
  std::string l_text;
  for (char l_c : p_text)
    if (!std::isspace(static_cast<unsigned char>(l_c))) l_text += l_c;
  std::vector<std::string> l_pieces;
  for (size_t l_start = 0;;) {
    const size_t l_at = l_text.find("++", l_start);
    l_pieces.push_back(l_text.substr(l_start, l_at == std::string::npos ? std::string::npos : l_at - l_start));
    if (l_at == std::string::npos) break;
    l_start = l_at + 2;
  }
  int l_nGuards = 0, l_nHeld = 0;
  std::string l_heldOutput, l_unguardedOutput;
  bool l_bUnguarded = false;
  for (const std::string& l_piece : l_pieces) {
    std::string l_out, l_ident, l_content;
    bool l_bOn = true, l_bOpen = false, l_bGuarded = false;
    size_t l_openAt = 0;
    for (size_t i = 0; i < l_piece.size(); ++i) {
      const char c = l_piece[i];
      if (c == '[') {
        if (l_bOpen) throw exc::Exc(ZELK_FILELINE, "syntax error in rate function");
        l_bOpen = true;
        l_openAt = i;
        l_content.clear();
        continue;
      }
      if (c == ']') {
        if (!l_bOpen) continue;
        if (l_openAt == 0) {
          const misc::expression<colexpr_node> l_guard = parse("[" + l_content + "]");
          if (colexpr::describe(l_guard, env_).type != element_descriptor::GUARD)
            throw exc::Exc(ZELK_FILELINE, "expecting guard in rate function definition\n");
          if (logging()) log("guard found:" + l_guard.toString());
          l_bGuarded = true;
          ++l_nGuards;
          if (colexpr::holds(unwrapped(l_guard), env_))
            ++l_nHeld;
          else
            l_bOn = false;
        } else if (l_bOn) {
          const colexpr_node l_value = colexpr::evaluateNode(parse(l_content), env_);
          if (!l_ident.empty()) {
            l_out += resultPlaceName(l_ident, l_value.linearise(),
                                     l_value.symbol == Symbol::TUPLE ? l_value.children.size() : 1);
            l_ident.clear();
          } else {
            l_out += l_value.toString();
          }
        }
        l_bOpen = false;
        l_content.clear();
        continue;
      }
      if (l_bOpen) {
        l_content += c;
        continue;
      }
      if (!l_bOn) continue;
      if (aux::isextalnum(c) && !(l_ident.empty() && std::isdigit(static_cast<unsigned char>(c)))) {
        l_ident += c;
        if (i + 1 < l_piece.size() && (aux::isextalnum(l_piece[i + 1]) || l_piece[i + 1] == '[')) continue;
        l_out += resolvePlaceName(p_instance, l_ident);
        l_ident.clear();
        continue;
      }
      l_out += c;
    }
    if (l_bOpen) throw exc::Exc(ZELK_FILELINE, "syntax error in rate function");
    if (!l_bGuarded) {
      l_bUnguarded = true;
      l_unguardedOutput = l_out;
    } else if (l_bOn) {
      l_heldOutput = l_out;
    }
  }
  if (l_nHeld > 1 || l_nGuards < int(l_pieces.size()) - 1)
    throw exc::Exc(ZELK_FILELINE,
                   p_instance.name_ + " rate function expression does not define a unique rate function\n");
  // A guard that holds chooses its piece; otherwise the unguarded piece; otherwise no rate.
  if (l_nHeld == 1) return l_heldOutput;
  if (l_bUnguarded) return l_unguardedOutput;
  return "0";
}

namespace {

// Value tables of more rows than this in all make a transition's runs large.
const size_t kLargeTableRows = 4096;

// Colour sets larger than this are not looked up by name suffix: their variables stay free.
const size_t kMaxSuffixValues = size_t(1) << 20;

}  // namespace

const suffix_values* net_unfolder_base::suffixValues(const JoinComponent& p_component) {
  const std::string& l_variable = p_component.variable;
  // The component is the variable alone, so its suffixes are those of its colour set's colours,
  // the same for every variable of that set.
  const std::string l_setName = env_.getVarColorsetName(l_variable);
  auto l_found = suffixValues_.find(l_setName);
  if (l_found != suffixValues_.end()) return l_found->second.values.empty() ? nullptr : &l_found->second.values;
  SuffixTable& l_table = suffixValues_[l_setName];
  suffix_values& l_map = l_table.values;
  auto l_add = [&](int p_value) {
    l_table.texts.push_back(colexpr::evaluateNode(p_component.node, env_).linearise());
    l_map.add(std::string_view(l_table.texts.back()), p_value);
  };
  if (env_.isIntVariable(l_variable)) {
    const ds::IntSet& l_set = env_.getIntVarColorset(l_variable);
    double l_dSize = 0;
    for (const auto& l_range : l_set.intervals()) l_dSize += double(l_range.second) - l_range.first + 1;
    if (l_dSize <= double(kMaxSuffixValues))
      for (const auto& l_range : l_set.intervals())
        for (int64_t l_value = l_range.first; l_value <= l_range.second; ++l_value) {
          env_.setIntVarValue(l_variable, int(l_value));
          l_add(int(l_value));
        }
  } else if (env_.isStringVariable(l_variable)) {
    const size_t l_nSize = env_.getStringVarColorset(l_variable).size();
    if (l_nSize <= kMaxSuffixValues)
      for (size_t i = 0; i < l_nSize; ++i) {
        env_.setStringVarValue(l_variable, int(i));
        l_add(int(i));
      }
  }
  return l_map.empty() ? nullptr : &l_map;
}

double net_unfolder_base::colourCount(const std::string& p_variable) const {
  if (env_.isIntVariable(p_variable)) return intSetSize(env_.getIntVarColorset(p_variable));
  if (env_.isStringVariable(p_variable)) return double(env_.getStringVarColorset(p_variable).size());
  return 0;
}

bool net_unfolder_base::growJoin(JoinTerm& p_term) {
  if (!p_term.prepared) {
    p_term.prepared = true;
    for (const JoinComponent& l_component : p_term.components) {
      const suffix_values* l_map = l_component.variable.empty() ? nullptr : suffixValues(l_component);
      p_term.values.push_back(l_map);
      if (!l_map) {
        p_term.columns.push_back(-1);
        continue;
      }
      std::vector<std::string>& l_variables = p_term.variables;
      auto l_at = std::find(l_variables.begin(), l_variables.end(), l_component.variable);
      p_term.columns.push_back(int(l_at - l_variables.begin()));
      if (l_at == l_variables.end()) l_variables.push_back(l_component.variable);
    }
    p_term.binds = !p_term.variables.empty();
    // Where every component is a variable of its own, the instances' rows differ as their names
    // do (a suffix stands for one value): none is looked for among those kept.
    p_term.table = distinct_rows(p_term.variables.size(), p_term.variables.size() == p_term.components.size());
  }
  if (!p_term.binds) return true;
  const auto l_markable = markable_.find(p_term.place);
  if (l_markable == markable_.end()) return true;
  const size_t l_nColumns = p_term.variables.size();
  // The row of each instance is made here and copied into the table only when it is new.
  std::vector<int> l_row(l_nColumns);
  std::vector<char> l_bSet(l_nColumns);
  p_term.table.reserve(l_markable->second.size() - p_term.read);
  for (; p_term.read < l_markable->second.size(); ++p_term.read) {
    worked();
    const UnfoldedPlace* l_place = l_markable->second[p_term.read];
    const uint16_t* l_ends = componentEnds_.data() + l_place->endsAt;
    const size_t l_nEnds = l_place->endCount;
    if (l_nEnds != p_term.components.size()) {
      // The instances do not split into the term's components: the term binds nothing.
      p_term.binds = false;
      p_term.table.clear();
      return false;
    }
    const std::string& l_name = l_place->name;
    size_t l_start = l_place->colouredLength();
    std::fill(l_bSet.begin(), l_bSet.end(), 0);
    bool l_bFits = true;
    for (size_t j = 0; j < l_nEnds && l_bFits; ++j) {
      const size_t l_end = l_ends[j];
      if (p_term.columns[j] >= 0) {
        const int* l_value = p_term.values[j]->find(std::string_view(l_name).substr(l_start, l_end - l_start));
        const size_t l_column = size_t(p_term.columns[j]);
        if (!l_value || (l_bSet[l_column] && l_row[l_column] != *l_value)) {
          l_bFits = false;
        } else {
          l_row[l_column] = *l_value;
          l_bSet[l_column] = true;
        }
      }
      l_start = l_end;
    }
    if (l_bFits) p_term.table.add(l_row.data());
  }
  return true;
}

std::vector<value_tables> net_unfolder_base::runTables(TransitionPlan& p_plan) {
  bool l_bDropped = false;
  for (JoinTerm& l_term : p_plan.joins) l_bDropped = !growJoin(l_term) || l_bDropped;
  std::vector<JoinTerm*> l_binding;
  bool l_bFresh = false;
  for (JoinTerm& l_term : p_plan.joins) {
    if (!l_term.binds) continue;
    l_binding.push_back(&l_term);
    l_bFresh = l_bFresh || l_term.table.size() > l_term.fresh;
  }
  std::vector<value_tables> l_runs;
  auto l_part = [](const JoinTerm& p_term, size_t p_begin, size_t p_end) {
    value_table l_table;
    l_table.variables = p_term.variables;
    l_table.rows = p_term.table.span(p_begin, p_end);
    return l_table;
  };
  // Whether the term's rows hold every combination of its variables' colours: they restrict
  // nothing.
  auto l_full = [this](const JoinTerm& p_term) {
    double l_nCombinations = 1;
    for (const std::string& l_variable : p_term.variables) l_nCombinations *= colourCount(l_variable);
    return l_nCombinations > 0 && double(p_term.table.size()) >= l_nCombinations;
  };
  const bool l_bFirst = !p_plan.ran;
  if (l_bFirst || l_bDropped) {
    // Every binding within all rows (a term that stopped binding no longer restricts them).
    value_tables l_tables;
    for (const JoinTerm* l_term : l_binding)
      if (!l_full(*l_term)) l_tables.push_back(l_part(*l_term, 0, l_term->table.size()));
    if (std::none_of(l_tables.begin(), l_tables.end(), [](const value_table& p_t) { return p_t.rows.empty(); }))
      l_runs.push_back(std::move(l_tables));
  } else if (l_bFresh) {
    for (size_t i = 0; i < l_binding.size(); ++i) {
      if (l_binding[i]->table.size() == l_binding[i]->fresh) continue;
      value_tables l_tables;
      for (size_t j = 0; j < l_binding.size(); ++j) {
        const JoinTerm& l_term = *l_binding[j];
        const size_t l_nAll = l_term.table.size();
        l_tables.push_back(j < i ? l_part(l_term, 0, l_term.fresh)
                                 : j == i ? l_part(l_term, l_term.fresh, l_nAll) : l_part(l_term, 0, l_nAll));
      }
      if (std::none_of(l_tables.begin(), l_tables.end(), [](const value_table& p_t) { return p_t.rows.empty(); }))
        l_runs.push_back(std::move(l_tables));
    }
  }
  p_plan.ran = true;
  for (JoinTerm* l_term : l_binding) l_term->fresh = l_term->table.size();
  return l_runs;
}

void net_unfolder_base::makeMarkable(UnfoldedPlace& p_place) {
  if (p_place.markable) return;
  p_place.markable = true;
  // Instances become markable mostly in runs of one coloured place.
  if (p_place.coloured != lastColoured_) {
    std::vector<const UnfoldedPlace*>*& l_list = markableOf_[p_place.coloured];
    if (!l_list) l_list = &markable_[p_place.coloured->name_];
    lastColoured_ = p_place.coloured;
    lastMarkable_ = l_list;
  }
  lastMarkable_->push_back(&p_place);
  newlyMarkable_.push_back(&p_place);
}

void net_unfolder_base::advance(uint32_t p_candidate) {
  Candidate& l_candidate = candidates_[p_candidate];
  while (l_candidate.next < l_candidate.needs.size() && l_candidate.needs[l_candidate.next]->markable)
    ++l_candidate.next;
  if (l_candidate.next < l_candidate.needs.size()) {
    l_candidate.needs[l_candidate.next]->waiting.push_back(p_candidate);
    return;
  }
  for (UnfoldedPlace* l_filled : l_candidate.fills) makeMarkable(*l_filled);
  live_.emplace_back(l_candidate.order, std::move(l_candidate.instance));
  l_candidate.needs = std::vector<UnfoldedPlace*>();
  l_candidate.fills = std::vector<UnfoldedPlace*>();
}

void net_unfolder_base::addCandidate(const std::shared_ptr<andl::Transition>& p_instance, uint64_t p_order) {
  // The places it needs tokens from, and those it fills: where its updates add more than they
  // take, or add or assign an amount that is no number. Only places not yet markable count:
  // a markable place stays so, it neither holds the instance back nor is made markable again.
  // An instance has few arcs: lists.
  std::vector<UnfoldedPlace*>& l_needs = needs_;
  std::vector<UnfoldedPlace*>& l_fills = fills_;
  l_needs.clear();
  l_fills.clear();
  auto l_insert = [](std::vector<UnfoldedPlace*>& p_list, UnfoldedPlace* p_place) {
    if (std::find(p_list.begin(), p_list.end(), p_place) == p_list.end()) p_list.push_back(p_place);
  };
  std::vector<std::pair<UnfoldedPlace*, long>>& l_net = netChanges_;
  l_net.clear();
  auto l_change = [&l_net](UnfoldedPlace* p_place, long p_by) {
    auto l_at = std::find_if(l_net.begin(), l_net.end(), [p_place](const auto& p_e) { return p_e.first == p_place; });
    if (l_at == l_net.end())
      l_net.emplace_back(p_place, p_by);
    else
      l_at->second += p_by;
  };
  for (const auto& l_u : *p_instance->updates_) {
    UnfoldedPlace* l_place = placeOf(*l_u);
    if (l_place->markable) continue;
    long l_nWeight = 0;
    const bool l_bNumber = quickInteger(l_u->value_, l_nWeight);
    if (l_u->type_ == andl::UPD_DECREASE) {
      if (!isZero(l_u->value_)) l_insert(l_needs, l_place);
      if (l_bNumber) l_change(l_place, -l_nWeight);
    } else if (!l_bNumber) {
      l_insert(l_fills, l_place);
    } else if (l_u->type_ == andl::UPD_ASSIGN) {
      if (l_nWeight > 0) l_insert(l_fills, l_place);
    } else {
      l_change(l_place, l_nWeight);
    }
  }
  for (const auto& l_c : *p_instance->conditions_) {
    UnfoldedPlace* l_place = placeOf(*l_c);
    if (!l_place->markable &&
        (l_c->type_ == andl::COND_GREATER_EQUAL || l_c->type_ == andl::COND_BARE || l_c->type_ == andl::COND_EQUAL) &&
        !isZero(l_c->value_))
      l_insert(l_needs, l_place);
  }
  for (const auto& l_e : l_net)
    if (l_e.second > 0) l_insert(l_fills, l_e.first);
  if (l_needs.empty()) {
    // Live at once: it waits for nothing, so it is kept nowhere else.
    live_.emplace_back(p_order, p_instance);
    if (l_fills.empty()) return;
    for (UnfoldedPlace* l_filled : l_fills) makeMarkable(*l_filled);
    spread();
    return;
  }
  Candidate l_candidate;
  l_candidate.instance = p_instance;
  l_candidate.order = p_order;
  l_candidate.needs = l_needs;
  l_candidate.fills = l_fills;
  candidates_.push_back(std::move(l_candidate));
  l_needs.front()->waiting.push_back(uint32_t(candidates_.size() - 1));
}

void net_unfolder_base::spread() {
  while (!newlyMarkable_.empty()) {
    UnfoldedPlace* l_place = newlyMarkable_.back();
    newlyMarkable_.pop_back();
    std::vector<uint32_t> l_waiting;
    l_waiting.swap(l_place->waiting);
    for (uint32_t l_candidate : l_waiting) {
      worked();
      advance(l_candidate);
    }
  }
}

void net_unfolder_base::unfoldLiveTransitions(bool p_weightFlag) {
  std::vector<TransitionPlan> l_plans;
  if (net_->transitions_) {
    size_t l_nIndex = 0;
    for (const auto& l_transition : *net_->transitions_) l_plans.push_back(planTransition(*l_transition, l_nIndex++));
  }
  for (UnfoldedPlace& l_place : places_) {
    worked();
    if (!startsEmpty(l_place.marking)) makeMarkable(l_place);
  }
  spread();
  // A transition runs again only for the bindings that take tokens from instances made
  // markable since its last run; its instances made before stay as they are.
  // A run over large tables costs more than the fresh rows it binds: transitions whose tables
  // are large wait until the others have nothing left to make, so that they meet the fresh
  // rows of many rounds at once. Nothing is left once a round of all of them makes nothing.
  uint64_t l_nOrder = 0;
  auto l_large = [](const TransitionPlan& p_plan) {
    size_t l_nRows = 0;
    for (const JoinTerm& l_term : p_plan.joins)
      if (l_term.binds) l_nRows += l_term.table.size();
    return l_nRows > kLargeTableRows;
  };
  for (bool l_bAll = false;;) {
    bool l_bRan = false;
    for (TransitionPlan& l_plan : l_plans) {
      if (!l_bAll && l_plan.ran && l_large(l_plan)) continue;
      for (const value_tables& l_tables : runTables(l_plan)) {
        l_bRan = true;
        for (const auto& l_instance :
             makeInstances(l_plan, p_weightFlag, l_tables.empty() ? nullptr : &l_tables)) {
          worked();
          addCandidate(l_instance, (uint64_t(l_plan.index) << 40) | l_nOrder++);
        }
      }
    }
    if (!l_bRan && l_bAll) break;
    l_bAll = !l_bRan;
  }
  // The live instances in the order of their transitions and bindings; those never enabled go.
  // Sorted as orders with positions, which move cheaper than the instances.
  std::vector<std::pair<uint64_t, uint32_t>> l_order(live_.size());
  for (size_t i = 0; i < live_.size(); ++i) l_order[i] = {live_[i].first, uint32_t(i)};
  // Instances mostly become live in order: a few runs in order are merged, more are sorted.
  size_t l_nRuns = 1;
  for (size_t i = 1; i < l_order.size() && l_nRuns <= 16; ++i) l_nRuns += l_order[i] < l_order[i - 1];
  if (l_nRuns > 16) {
    std::sort(l_order.begin(), l_order.end());
  } else {
    for (auto l_run = std::is_sorted_until(l_order.begin(), l_order.end()); l_run != l_order.end();) {
      const auto l_next = std::is_sorted_until(l_run, l_order.end());
      std::inplace_merge(l_order.begin(), l_run, l_next);
      l_run = l_next;
    }
  }
  added_.reserve(added_.size() + live_.size());
  for (const auto& l_live : l_order) added_.push_back(std::move(live_[l_live.second].second));
  live_ = decltype(live_)();
  unmade_.clear();
  candidates_ = std::deque<Candidate>();
  // Arcs of the live instances to places never marked (tests of an always empty place) go too.
  if (std::all_of(places_.begin(), places_.end(), [](const UnfoldedPlace& p_place) { return p_place.markable; }))
    return;
  for (const auto& l_t : added_) {
    worked(1 + l_t->conditions_->size() + l_t->updates_->size());
    l_t->conditions_->remove_if([](const auto& p_c) { return !placeOf(*p_c)->markable; });
    l_t->updates_->remove_if([](const auto& p_u) { return !placeOf(*p_u)->markable; });
  }
}

}  // namespace unfolding
}  // namespace zelkmc
