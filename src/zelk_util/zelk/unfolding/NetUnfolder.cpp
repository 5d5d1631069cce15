// The net unfolder's run: the declarations registered, the places and then the transitions
// unfolded, and the net made from the instances kept; the counts that markings give.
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

// The solutions of a representation constructible as Rep(guards, environment, names, negate).
template <class Rep>
class rep_solutions : public guard_solutions {
 public:
  // The solutions come from Rep; this wrapper adds only the two orders of the variables. p_tables
  // limits the values Rep may try, where the caller gives tables. p_ascendingNames decides whether
  // nameOrder sorts the names or leaves them in Rep's order.
  rep_solutions(Guards& p_guards, colexpr::environment& p_env, std::vector<std::string>& p_names, bool p_negate,
                const value_tables* p_tables, bool p_ascendingNames)
      : m_rep(p_guards, p_env, p_names, p_negate, p_tables), m_order(p_names), m_bAscending(p_ascendingNames) {}
  // Steps Rep to its next solution, whose null result means the end; value then reads the
  // variables of the solution stepped to.
  bool next() override { return m_rep.next() != nullptr; }
  int value(const std::string& p_name) const override { return m_rep.value(p_name); }
  bool hasSolutions() const override { return m_rep.hasSolutions(); }
  std::vector<std::string> order() const override { return m_order; }
  // Instance names follow this order, so it settles how the result's transitions are called: with
  // names y, x the sorted order gives x, y, the other keeps y, x. order() stays as Rep has it in
  // both cases.
  std::vector<std::string> nameOrder() const override {
    std::vector<std::string> l_names = m_order;
    if (m_bAscending) std::sort(l_names.begin(), l_names.end());
    return l_names;
  }

 private:
  // Must stay declared before m_order: members are initialised in the order of their declaration,
  // and the names come in by a reference that is not const, so m_order copies them as Rep's
  // constructor leaves them.
  Rep m_rep;
  std::vector<std::string> m_order;
  bool m_bAscending;
};

}  // namespace

// The whole text has to be used up: "-3" and " 7" are numbers, "7 " and "N" are not. p_value may
// be overwritten even where the answer is false, so read it only after true.
bool isInteger(const std::string& p_text, long& p_value) {
  if (p_text.empty()) return false;
  char* l_end = nullptr;
  p_value = std::strtol(p_text.c_str(), &l_end, 10);
  return *l_end == '\0';
}

// Numbers are not clamped here: "2" less "5" gives "-3". The brackets keep each part whole when
// results are combined again, as in "((N)-(2))+(M)" from "(N)-(2)" and "M".
std::string combineCounts(const std::string& p_a, const std::string& p_b, bool p_subtract) {
  long l_a = 0, l_b = 0;
  if (isInteger(p_a, l_a) && isInteger(p_b, l_b)) return aux::toString(p_subtract ? l_a - l_b : l_a + l_b);
  return "(" + p_a + ")" + (p_subtract ? "-" : "+") + "(" + p_b + ")";
}

// p_short and p_given are only ever switched on for the caller, who has to start them as false.
// p_short can be set only when every count is a number, as only then is the shape evaluated.
std::string shapedCount(const colexpr::multiset_shape& p_shape, const std::vector<Term>& p_terms,
                        const std::vector<std::string>& p_counts, bool& p_short, bool& p_given) {
  // A term that gives nothing stays 0 here, so that the positions of l_counts still match the
  // terms that the shape refers to.
  std::vector<long long> l_counts(p_counts.size(), 0);
  bool l_bNumbers = true;
  for (size_t i = 0; i < p_counts.size(); ++i) {
    if (p_counts[i].empty()) continue;
    long l_count = 0;
    if (isInteger(p_counts[i], l_count))
      l_counts[i] = l_count;
    else
      l_bNumbers = false;
    // A count by name is taken as given, since its value is not known here: "N" sets the flag, "0"
    // does not.
    if (!isInteger(p_counts[i], l_count) || l_count != 0) p_given = true;
  }
  // The clamping of the differences happens in the shape's evaluation, which needs a number for
  // each term; a single named count sends the whole colour down the textual way below.
  if (l_bNumbers) return std::to_string(colexpr::evaluateShape(p_shape, l_counts, &p_short));
  // Counts by name: added and subtracted as the terms stand.
  std::string l_count;
  // The text is built from left to right. Terms N and a subtracted 2 give "(N)-(2)"; where the
  // first count met is itself subtracted, it is taken from "0", giving "(0)-(N)", so that its sign
  // is not lost.
  for (size_t i = 0; i < p_counts.size(); ++i) {
    if (p_counts[i].empty()) continue;
    const bool l_bSubtracted = i < p_terms.size() && p_terms[i].subtracted;
    l_count = l_count.empty() ? (l_bSubtracted ? combineCounts("0", p_counts[i], true) : p_counts[i])
                              : combineCounts(l_count, p_counts[i], l_bSubtracted);
  }
  return l_count.empty() ? "0" : l_count;
}

template <>
std::unique_ptr<guard_solutions> net_unfolder<idd_guard_representation>::makeRepresentation(
    Guards& p_guards, std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables) {
  // The last argument leaves the names in the diagram's own order; the constraint search below
  // sorts them instead, so the two representations may name the same binding differently.
  return std::unique_ptr<guard_solutions>(
      new rep_solutions<idd_guard_representation>(p_guards, environment(), p_names, p_negate, p_tables, false));
}

template <>
std::unique_ptr<guard_solutions> net_unfolder<gecode_guard_representation>::makeRepresentation(
    Guards& p_guards, std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables) {
  return std::unique_ptr<guard_solutions>(
      new rep_solutions<gecode_guard_representation>(p_guards, environment(), p_names, p_negate, p_tables, true));
}

// Each guard list gets a diagram universe of its own; the pool they all use is kept for the run.
template <>
std::shared_ptr<void> net_unfolder<idd_guard_representation>::runResources() {
  // The shared pointer to void remembers how to destroy the keeper, so the base class can hold it
  // without knowing its type.
  return std::make_shared<idd::IddPoolKeeper>();
}

template <>
std::shared_ptr<void> net_unfolder<gecode_guard_representation>::runResources() {
  return nullptr;
}

net_unfolder_base::net_unfolder_base(std::shared_ptr<andl::Net> p_net, functions::FunctionRegistry& p_registry,
                                     UnfoldOptions p_options)
    : net_(std::move(p_net)), registry_(p_registry), options_(p_options) {
  // Expressions are evaluated with constants resolved to numbers unless a step asks otherwise.
  env_.resolveConstants = true;
}

net_unfolder_base::~net_unfolder_base() = default;

bool net_unfolder_base::logging() { return aux::loglevel() >= aux::logInfo; }

void net_unfolder_base::log(const std::string& p_text) {
  // Tested here as well as by callers: their own test only saves the building of the text.
  if (!logging()) return;
  aux::logIt l_line(aux::logInfo, true);
  l_line << p_text;
}

void net_unfolder_base::logStep(const std::string& p_text) {
  log("--------------------------");
  log(p_text);
}

misc::expression<colexpr_node> net_unfolder_base::parse(const std::string& p_text) {
  colexpr::col_expr_parser l_parser;
  return l_parser(p_text);
}

void net_unfolder_base::substituteColorFunctions(colexpr_node& p_expr) {
  if (logging()) log("expression before function substitution: " + p_expr.toString());
  colexpr::instantiateFunctions(p_expr, env_);
  if (logging()) log("expression after function substitution: " + p_expr.toString());
}

// Rewrites p_expr in place for the given colour set; callers that still need the expression as
// written have to keep a copy.
void net_unfolder_base::flatExpression(colexpr_node& p_expr, const std::string& p_colorset) {
  std::vector<std::string> l_names;
  colexpr::DefaultExpressionCreator l_creator(env_, l_names, p_colorset);
  colexpr::col_expr_variable_substituter l_substituter(l_creator);
  if (logging()) log("expression before flattening: " + p_expr.toString());
  misc::modifier_complete_tree<colexpr::col_expr_variable_substituter>(&l_substituter).visit_(p_expr, colexpr_node());
  if (logging()) log("expression after flattening: " + p_expr.toString());
}

// The collector appends to l_terms through a reference while it walks the tree. A null p_shape
// means that the caller does not ask how the terms combine.
std::vector<Term> net_unfolder_base::collectTerms(const colexpr_node& p_expr, colexpr::multiset_shape* p_shape) {
  std::vector<Term> l_terms;
  colexpr::col_expr_expression_collector l_collector(env_, l_terms);
  l_collector.shape = p_shape;
  misc::visitor_incomplete_tree<colexpr::col_expr_expression_collector>(&l_collector).visit_(p_expr);
  return l_terms;
}

void net_unfolder_base::note(const std::string& p_text) {
  notes_.push_back(p_text);
  log(p_text);
}

// The stages depend on each other: constants come before the colour sets, colour sets before the
// variables declared over them, and all of these before the places. Transitions come after the
// places because their arcs look up place instances by name. Only then can uses be counted and
// isolated places left out.
void net_unfolder_base::operator()(bool p_markingFlag, bool p_weightFlag) {
  // Emptied first and set again only by the last statement, so an exception from any stage leaves
  // no half-made net to be read through result().
  unfoldedNet_.reset();
  notes_.clear();
  notedArcs_.clear();
  instances_ = arcs_ = 0;
  sharedName_ = SharedName();
  namedOnly_.clear();
  work_ = lastAsked_ = 0;
  // Held by a local, so that it outlives every representation made in the run and is released on
  // return as well as on an exception.
  const std::shared_ptr<void> l_resources = runResources();
  if (net_->valuesets_)
    for (const std::string& l_set : *net_->valuesets_) builder_.registerValueSet(l_set);
  logStep("checking the constant defintions\n");
  registerConstants();
  // Has to follow registerConstants: from here on names are looked up through the environment, and
  // the enumeration values registered next are checked against the constants.
  env_.functionRegistry = registry_;
  logStep("checking the colorset defintions\n");
  if (net_->colorsets_) {
    // A product may name colour sets declared after it: each is registered once its
    // components are known (as given, where the names never become known).
    // A name declared twice is the first declaration's, as the program's declarations take it.
    std::vector<std::shared_ptr<andl::Colorset>> l_pending;
    std::set<std::string> l_declared;
    for (const auto& l_set : *net_->colorsets_) {
      if (!l_set) continue;
      if (l_declared.insert(l_set->name_).second)
        l_pending.push_back(l_set);
      else
        note("the colour set " + l_set->name_ + " is declared more than once: its first declaration holds");
    }
    // Each round registers the first set that is ready and starts again from the front. With P =
    // PROD(A,B), A and B declared in that order, P waits while A and then B are registered, and
    // goes last.
    while (!l_pending.empty()) {
      auto l_ready = std::find_if(l_pending.begin(), l_pending.end(), [this](const auto& p_set) {
        const std::string& l_definition = p_set->definition_;
        // Only a definition that begins with exactly "PROD(" is made to wait; any other counts as
        // ready at once.
        if (l_definition.compare(0, 5, "PROD(") != 0) return true;
        std::vector<std::string> l_names;
        // Drops the five characters of "PROD(" and splits the rest, so "PROD(A,B)" leaves the
        // names A and B.
        aux::tokenize(l_definition.substr(5), l_names, ",() ");
        return std::all_of(l_names.begin(), l_names.end(), [this](const std::string& p_name) {
          return env_.lookUpColorset(p_name).type != element_descriptor::UNSPECIFIED || env_.isIntColorset(p_name) ||
                 env_.isStringColorset(p_name);
        });
      });
      // Without this a product over an undeclared name, or two products naming each other, would
      // keep the loop running for ever.
      if (l_ready == l_pending.end()) l_ready = l_pending.begin();
      registerColorset(**l_ready);
      l_pending.erase(l_ready);
    }
  }
  logStep("checking the variables \n");
  if (net_->variables_)
    for (const auto& l_variable : *net_->variables_) {
      log(l_variable->name_ + " --> " + l_variable->colorset_);
      // A variable named as a value or constant is registered once the places are unfolded
      // (readNamesAsVariables): a marking reads the name as the value.
      if (env_.functionRegistry.lookUpFunction(l_variable->name_)) continue;
      // Variables follow the colour sets since each is registered with the name of its set; a
      // refusal ends the run.
      if (!env_.registerVariable(l_variable->name_, l_variable->colorset_))
        throw exc::Exc(ZELK_FILELINE, "unable to register variable " + l_variable->name_ + "\n");
    }
  if (net_->colorfunctions_)
    for (const auto& l_function : *net_->colorfunctions_)
      env_.registerColorFunction(std::make_shared<andl::ColorFunction>(*l_function));
  // Needs the colour sets and variables registered above, and comes before the first instance so
  // that a hopeless run costs little time and memory.
  refuseCertainExcess();
  findMeetingNames();
  logStep("unfolding the places  \n");
  if (net_->places_)
    for (const auto& l_place : *net_->places_) {
      worked();
      unfoldPlace(*l_place, p_markingFlag);
    }
  // Two colours of a place named alike are refused before the transitions name them too.
  refuseSharedNames();
  readNamesAsVariables();
  logStep("unfolding the transitions  \n");
  if (options_.pruneDead) {
    unfoldLiveTransitions(p_weightFlag);
  } else if (net_->transitions_) {
    // Counts the transitions in the net's order, whether or not they end up with instances.
    size_t l_nIndex = 0;
    for (const auto& l_transition : *net_->transitions_) {
      worked();
      unfoldTransition(*l_transition, l_nIndex++, p_weightFlag);
    }
  }
  refuseTransitionClashes();
  // The instances' arcs are made: what found instances and shared their records goes.
  transitionIndex_.clear();
  // A fresh container is assigned rather than clear() called, so that the old one's memory is
  // given back; the same is done wherever the run drops a large list below.
  transitions_ = std::deque<MadeTransition>();
  conditionRecords_ = std::vector<RecordSlot<andl::Condition>>();
  updateRecords_ = std::vector<RecordSlot<andl::Update>>();
  builder_.setName(net_->name_);
  // Maps a coloured net type to the plain one at the same distance from the start: COLPN becomes
  // the type numbered 0. This relies on both groups being declared in the same order.
  if (net_->type_ >= andl::COLPN && net_->type_ <= andl::COLTPN)
    builder_.setType(andl::NetType(int(net_->type_) - int(andl::COLPN)));
  countUses();
  // Instance names are unique, as instances are found by name: they go into the net without
  // the builder's check and index.
  const std::shared_ptr<andl::Net> l_net = builder_.get();
  isolated_ = 0;
  markedIsolated_.clear();
  isolated_list_.clear();
  resultColours_.clear();
  isolatedColours_.clear();
  std::vector<UnfoldedPlace*> l_kept, l_marked, l_isolated;
  // An instance with arcs is kept; the others are isolated. With listIsolated a marked one lands
  // in both l_isolated and l_marked, so later only one of those lists may be turned into places.
  for (UnfoldedPlace& l_instance : places_) {
    worked();
    if (l_instance.uses > 0) {
      l_kept.push_back(&l_instance);
    } else {
      log("ilosated place " + l_instance.name);
      ++isolated_;
      if (options_.listIsolated) l_isolated.push_back(&l_instance);
      long l_count = 0;
      // A marking that is no number, such as a constant kept by name, counts as tokens; an empty
      // one or "0" does not.
      if (!l_instance.marking.empty() && !(isInteger(l_instance.marking, l_count) && l_count == 0))
        l_marked.push_back(&l_instance);
    }
  }
  // Asked a second time because arcs can make further place instances while the transitions
  // unfold.
  refuseSharedNames();
  if (options_.tupleColours)
    for (std::vector<UnfoldedPlace*>* l_list : {&l_kept, options_.listIsolated ? &l_isolated : &l_marked})
      for (UnfoldedPlace* l_instance : *l_list)
        if (l_instance->endCount >= 2) l_instance->tuple = tupleText(*l_instance);
  // The places take over the instances' names and markings: nothing finds an instance by its
  // name any more.
  auto l_fPlaces = [this](std::vector<UnfoldedPlace*>& p_instances, andl::List<andl::Place>& p_places,
                          std::vector<std::string>* p_colours) {
    // Sorted by natural-order keys of their names, made once per name and lying side by side,
    // so that a comparison is a memcmp in the cache rather than a walk through digit runs of
    // names across the heap (where instances made as arcs name them lie in any order). Keys are
    // equal only for names that differ in leading zeros alone: those go by their characters.
    struct Key {
      size_t at;
      size_t size;
      UnfoldedPlace* instance;
    };
    // Keys hold offsets into one common text: names with keys of 5 and 7 bytes start at 0 and 5 in
    // a text of 12.
    std::vector<Key> l_keys;
    l_keys.reserve(p_instances.size());
    size_t l_nTotal = 0;
    for (UnfoldedPlace* l_instance : p_instances) {
      const size_t l_nSize = misc::alphanum_key_size(l_instance->name.c_str());
      l_keys.push_back(Key{l_nTotal, l_nSize, l_instance});
      l_nTotal += l_nSize;
    }
    std::string l_text(l_nTotal, '\0');
    for (const Key& l_key : l_keys) misc::alphanum_write_key(l_key.instance->name.c_str(), &l_text[l_key.at]);
    // The text has its full size by now and is not resized while the sort reads it, so this
    // pointer stays valid.
    const char* l_base = l_text.data();
    std::sort(l_keys.begin(), l_keys.end(), [l_base](const Key& p_a, const Key& p_b) {
      const int l_nComp = std::memcmp(l_base + p_a.at, l_base + p_b.at, std::min(p_a.size, p_b.size));
      if (l_nComp != 0) return l_nComp < 0;
      // Where one key begins the other, the shorter goes first; without this the two would look
      // equal.
      if (p_a.size != p_b.size) return p_a.size < p_b.size;
      return p_a.instance != p_b.instance && std::strcmp(p_a.instance->name.c_str(), p_b.instance->name.c_str()) < 0;
    });
    for (size_t i = 0; i < l_keys.size(); ++i) p_instances[i] = l_keys[i].instance;
    l_keys = std::vector<Key>();
    l_text = std::string();
    for (UnfoldedPlace* l_instance : p_instances) {
      worked();
      auto l_place = std::make_shared<andl::Place>(l_instance->coloured->type_, std::string(), std::string());
      // The name moves out and leaves the instance without one, so an instance may pass through
      // this function only once. The coloured name's length is still right afterwards, as it is
      // read from the coloured place.
      l_place->name_ = std::move(l_instance->name);
      l_place->marking_ = std::move(l_instance->marking);
      l_place->fixed_ = l_instance->coloured->fixed_;
      l_place->coloredNameLength_ = l_instance->colouredLength();
      p_places.push_back(std::move(l_place));
      // Pushed together with its place, so that a colour and its place have the same position in
      // their lists.
      if (p_colours) p_colours->push_back(std::move(l_instance->tuple));
    }
  };
  // What found the instances goes before the places are made, which is when the run holds the
  // most memory.
  markable_ = decltype(markable_)();
  markableOf_ = decltype(markableOf_)();
  // These two remember an entry of the maps just emptied and would otherwise point at freed lists.
  lastColoured_ = nullptr;
  lastMarkable_ = nullptr;
  // The index reads names out of places_, so it has to go before the names are changed and moved
  // below.
  placeIndex_.clear();
  componentEnds_ = std::vector<uint16_t>();
  for (std::vector<UnfoldedPlace*>* l_list : {&l_kept, &l_marked, &l_isolated})
    for (UnfoldedPlace* l_instance : *l_list)
      if (l_instance->bracketed) {
        // The flag is cleared along with the renaming because a marked isolated instance can be
        // met in two lists. The name P_1_2 becomes P__1_2_; a second pass would make it P___1_2__.
        l_instance->name = l_instance->resultName();
        l_instance->bracketed = false;
      }
  // The one moment when this can be checked: the names are already those of the result, and not
  // yet moved into the net's places.
  refusePlaceClashes(l_kept, l_marked);
  std::vector<std::string>* const l_pColours = options_.tupleColours ? &resultColours_ : nullptr;
  l_fPlaces(l_kept, *l_net->places_, l_pColours);
  if (options_.listIsolated) {
    // The marked ones among them are the same places.
    l_fPlaces(l_isolated, isolated_list_, options_.tupleColours ? &isolatedColours_ : nullptr);
    // Picked from the list just made rather than built from l_marked, whose instances have given
    // their names away. Both lists then share the place objects, and the sorted order carries
    // over.
    for (const auto& l_place : isolated_list_) {
      long l_count = 0;
      if (!l_place->marking_.empty() && !(isInteger(l_place->marking_, l_count) && l_count == 0))
        markedIsolated_.push_back(l_place);
    }
  } else {
    l_fPlaces(l_marked, markedIsolated_, options_.tupleColours ? &isolatedColours_ : nullptr);
  }
  // The last use of the instances is over once their names, markings and tuples have moved.
  places_ = std::deque<UnfoldedPlace>();
  log(aux::toString(isolated_) + " ilosated places removed");
  l_net->transitions_->insert(l_net->transitions_->end(), std::make_move_iterator(added_.begin()),
                             std::make_move_iterator(added_.end()));
  added_ = std::vector<std::shared_ptr<andl::Transition>>();
  unfoldedNet_ = l_net;
}

void net_unfolder_base::registerConstants() {
  if (!net_->constants_) return;
  for (const auto& l_constant : *net_->constants_) {
    // A name the caller's registry knows already keeps its value there, and the constant is not
    // added to the result's declarations.
    if (registry_.lookUpFunction(l_constant->name_)) continue;
    // Only the first value is used; a constant without values is taken as 0.
    const std::string l_value = l_constant->values_.empty() ? std::string("0") : l_constant->values_.front();
    log(l_constant->name_ + " = " + l_value);
    functions::SIMFunctionBuilder l_builder(registry_);
    functions::BisonFunctionParser l_parser(l_builder);
    registry_.registerFunction(l_constant->name_, functions::parseFunctionString(l_parser, l_value));
    builder_.addConstant(std::shared_ptr<andl::Constant>(l_constant->copy()));
  }
}

// Enumerations and string sets are read straight from their definition's text. Any other
// definition is parsed, and its descriptor decides whether it is kept as integers, as strings or
// as a structured set.
void net_unfolder_base::registerColorset(const andl::Colorset& p_colorset) {
  log("checking colorset <" + p_colorset.name_ + ">");
  if (p_colorset.type_ == andl::CS_ENUM) {
    std::vector<std::string> l_elements;
    aux::tokenize(p_colorset.definition_, l_elements, "{,}");
    ds::IntSet l_set;
    // Values are numbered from 0 as they are written: "{red,green}" gives red 0 and green 1.
    for (size_t k = 0; k < l_elements.size(); ++k) {
      const std::string& l_element = l_elements[k];
      // Refused in a box: the value's name is taken by a constant or an earlier enumeration's value.
      if (env_.functionRegistry.lookUpFunction(l_element))
        throw exc::Exc(ZELK_FILELINE, "The net cannot be unfolded: the value '" + l_element + "' of the enumeration '" +
                                          p_colorset.name_ +
                                          "' is also the name of a constant or of a value declared before it: "
                                          "rename the one or the other.");
      // The symbol carries both number and name, so an expression can calculate with the value and
      // still show what it is called.
      env_.functionRegistry.registerFunction(
          l_element, new functions::SimulatorFunction(functions::RFDAGS(functions::Symbol::ENUM, double(k), l_element)));
      log("enum:" + l_element + " = " + std::to_string(k));
      // An enumeration is an integer set whose numbers have names; those names are what
      // madeWhenNamed looks for to keep such a set out.
      l_set.insert(int(k));
      l_set.addEnum(int(k), l_element);
    }
    if (!env_.registerIntColorset(p_colorset.name_, l_set))
      throw exc::Exc(ZELK_FILELINE, "unable to register Int colorset " + p_colorset.name_ + "\n");
    return;
  }
  if (p_colorset.type_ == andl::CS_STRING) {
    if (!env_.registerStringColorset(p_colorset.name_, ds::StringSet(p_colorset.definition_)))
      throw exc::Exc(ZELK_FILELINE, "unable to register String colorset " + p_colorset.name_ + "\n");
    return;
  }
  misc::expression<colexpr_node> l_definition = parse(p_colorset.definition_);
  element_descriptor l_descriptor = colexpr::describe(l_definition, env_);
  log(p_colorset.definition_ + " --> " + l_descriptor.toString());
  bool l_bOk = true;
  // A plain set with the single component type "n" is evaluated to integers, one with "s" to
  // strings; products and subsets fall through to the last branch, which keeps the descriptor and
  // the definition's text.
  if (l_descriptor.type == element_descriptor::SET && l_descriptor.types.size() == 1 &&
      l_descriptor.types.front() == "n") {
    log("IntSet");
    const ds::IntSet l_set = colexpr::evaluate<colexpr::col_expr_intset_generator>(l_definition, env_).set;
    log(l_set.toString());
    l_bOk = env_.registerIntColorset(p_colorset.name_, l_set);
  } else if (l_descriptor.type == element_descriptor::SET && l_descriptor.types.size() == 1 &&
             l_descriptor.types.front() == "s") {
    log("StringSet");
    const ds::StringSet l_set = colexpr::evaluate<colexpr::col_expr_stringset_generator>(l_definition, env_).set;
    log(l_set.toString());
    l_bOk = env_.registerStringColorset(p_colorset.name_, l_set);
  } else {
    if (l_descriptor.type == element_descriptor::SUBSET)
      log("subset " + p_colorset.name_ + " " + l_descriptor.toString());
    l_bOk = env_.registerColorset(p_colorset.name_, l_descriptor, p_colorset.definition_);
  }
  if (!l_bOk) throw exc::Exc(ZELK_FILELINE, "unable to register colorset " + p_colorset.name_ + "\n");
}

void net_unfolder_base::askStop() {
  // Noted before asking, so that the next question comes only after another full stretch of work.
  lastAsked_ = work_;
  if (options_.stop(work_))
    throw exc::Exc(ZELK_FILELINE, "the unfolding was stopped after " + std::to_string(work_) + " units of work");
}

void net_unfolder_base::checkPlaceBound(const andl::Place& p_place) const {
  // Refuses the instance that would come next. With a bound of 100, 60 instances made and 40 kept
  // for later, the run ends here and reports 101.
  if (options_.maxInstances && instances_ + unmade_.size() >= options_.maxInstances)
    throw exc::Exc(ZELK_FILELINE, tooLargeText(double(instances_ + unmade_.size() + 1), double(options_.maxInstances),
                                               placeNode(p_place.name_, colourSetSize(p_place.colorset_),
                                                         p_place.colorset_)));
}

double net_unfolder_base::intSetSize(const ds::IntSet& p_set) {
  double l_dSize = 0;
  // Both ends of a range belong to it: 1 to 5 and 8 to 8 give 5 + 1 = 6. The conversion comes
  // before the subtraction, so that a very wide range cannot overflow an integer.
  for (const auto& l_range : p_set.intervals()) l_dSize += double(l_range.second) - l_range.first + 1;
  return l_dSize;
}

double net_unfolder_base::colourSetSize(const std::string& p_colorset, int p_depth) const {
  if (env_.isIntColorset(p_colorset)) return intSetSize(env_.getIntColorset(p_colorset));
  if (env_.isStringColorset(p_colorset)) return double(env_.getStringColorset(p_colorset).size());
  // A product has the colours of its components' sets, each component as the default
  // expression takes it; a subset is not known without its colours.
  const element_descriptor l_set = env_.lookUpColorset(p_colorset);
  // The result 0 stands for not known, and the depth limit ends the descent where product
  // definitions lead back to each other.
  if (l_set.type != element_descriptor::SET || l_set.types.size() == 0 || p_depth > 16) return 0;
  if (l_set.types.size() == 1 && l_set.types.front() == "d") return 1;
  double l_dSize = 1;
  for (const std::string& l_type : l_set.types) {
    // A component type may itself list several sets, as "<A,B>"; each one multiplies the size, so
    // A with 3 colours and B with 4 give 12.
    std::vector<std::string> l_tokens;
    aux::tokenize(l_type, l_tokens, "<,>");
    for (const std::string& l_token : l_tokens) {
      const double l_dPart = l_token == p_colorset ? 0 : colourSetSize(l_token, p_depth + 1);
      // One part of unknown size makes the whole unknown, rather than giving a number that is too
      // small or too large.
      if (l_dPart <= 0) return 0;
      l_dSize *= l_dPart;
    }
  }
  return l_dSize;
}

bool net_unfolder_base::madeWhenNamed(const andl::Place& p_place) const {
  if (!options_.maxInstances || !env_.isIntColorset(p_place.colorset_)) return false;
  // Empty: no marking, or every term of it no tokens ("0`all"); a term it cannot tell is
  // taken as tokens.
  std::string l_marking;
  for (char l_c : p_place.marking_)
    if (!std::isspace(static_cast<unsigned char>(l_c))) l_marking += l_c;
  // Goes from term to term at each "++". In "0`all++0`3" the terms start at 0 and 7 and both begin
  // with "0`", so the marking is empty; "10`3" fails at its first character.
  for (size_t l_nAt = 0; l_nAt < l_marking.size();) {
    if (l_marking.compare(l_nAt, 2, "0`") != 0) return false;
    const size_t l_nNext = l_marking.find("++", l_nAt);
    l_nAt = l_nNext == std::string::npos ? l_marking.size() : l_nNext + 2;
  }
  const ds::IntSet& l_set = env_.getIntColorset(p_place.colorset_);
  if (l_set.names() && !l_set.names()->empty()) return false;
  // Exactly as many colours as the bound still means that the instances are made at once.
  return colourSetSize(p_place.colorset_) > double(options_.maxInstances);
}

void net_unfolder_base::refuseCertainExcess() {
  if (!options_.maxInstances) return;
  const double l_dBound = double(options_.maxInstances);
  double l_dCount = 0;
  std::string l_passed;
  auto l_fAdd = [&](double p_dInstances, const std::function<std::string()>& p_at) {
    // Names the node that carries the sum over the bound, while the sum itself goes on for the
    // message. With a bound of 100 and nodes of 60, 50 and 30, the second is named and 140
    // reported. The text is built only for that node.
    if (l_passed.empty() && l_dCount <= l_dBound && l_dCount + p_dInstances > l_dBound) l_passed = p_at();
    l_dCount += p_dInstances;
  };
  std::map<std::string, std::string> l_placeSets;
  if (net_->places_)
    for (const auto& l_place : *net_->places_) {
      // Entered before the place may be skipped, since the arcs below need the set of every place.
      l_placeSets.emplace(l_place->name_, l_place->colorset_);
      if (madeWhenNamed(*l_place)) continue;
      const double l_dColours = colourSetSize(l_place->colorset_);
      // A size of 0 means not known and adds nothing, so the total stays a lower limit and a net
      // is not refused on a guess.
      if (l_dColours > 0)
        l_fAdd(l_dColours, [&] { return placeNode(l_place->name_, l_dColours, l_place->colorset_); });
    }
  // Every binding of a transition without a guard makes an instance, unless only bindings
  // that find their tokens are made.
  if (net_->transitions_ && !options_.pruneDead)
    for (const auto& l_transition : *net_->transitions_) {
      if (!l_transition->guard_.empty() && l_transition->guard_ != "[]") continue;
      std::set<std::string> l_vars;
      bool l_bKnown = true;
      auto l_fArc = [&](const std::string& p_place, const std::string& p_inscription) {
        // A place over a subset with a predicate guards the arc's variables.
        const auto l_set = l_placeSets.find(p_place);
        // An arc to a place that is not declared adds no variables here.
        if (l_set == l_placeSets.end()) return;
        const element_descriptor l_descriptor = env_.lookUpName(l_set->second);
        if (l_descriptor.type == element_descriptor::SUBSET && !l_descriptor.condition.empty()) l_bKnown = false;
        // An inscription that does not read is reported where the transition unfolds.
        try {
          const misc::expression<colexpr_node> l_expr = parse(p_inscription);
          // Gathered in a set over all arcs, so a variable read by several arcs multiplies the
          // bindings once.
          const std::set<std::string> l_names = colexpr::collectVarNames(l_expr, env_);
          l_vars.insert(l_names.begin(), l_names.end());
        } catch (const std::exception&) {
          l_bKnown = false;
        }
      };
      if (l_transition->conditions_)
        for (const auto& l_arc : *l_transition->conditions_)
          if (l_arc) l_fArc(l_arc->place_, l_arc->value_);
      if (l_transition->updates_)
        for (const auto& l_arc : *l_transition->updates_)
          if (l_arc) l_fArc(l_arc->place_, l_arc->value_);
      if (!l_bKnown || l_vars.empty()) continue;
      double l_dBindings = 1;
      // Variables of 3 and 4 colours give 12 bindings. A variable whose set has no known size
      // turns the product to 0, and the transition then adds nothing.
      for (const std::string& l_var : l_vars) l_dBindings *= colourSetSize(env_.getVarColorsetName(l_var));
      if (l_dBindings > 0)
        l_fAdd(l_dBindings, [&] { return transitionNode(l_transition->name_, l_dBindings, false); });
    }
  if (l_dCount > l_dBound) throw exc::Exc(ZELK_FILELINE, tooLargeText(l_dCount, l_dBound, l_passed));
}

}  // namespace unfolding
}  // namespace zelkmc
