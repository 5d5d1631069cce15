// The net unfolder: turns a coloured net of the library's net model into the equivalent plain
// net. Every coloured place becomes one place per relevant colour, every coloured transition one
// transition per binding of its variables under which its guard holds, with arcs weighted by the
// evaluated arc expressions and its rate function rewritten per binding. The bindings come from
// a guard representation (diagrams or constraint search), the template parameter.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"
#include "zelk/colexpr/Collectors.h"
#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/BindingMemo.h"
#include "zelk/unfolding/BoundValues.h"
#include "zelk/unfolding/ColourNamer.h"
#include "zelk/unfolding/JoinRows.h"
#include "zelk/unfolding/NameIndex.h"
#include "zelk/unfolding/UnmadePlaces.h"
#include "zelk/unfolding/ValueTable.h"

namespace zelkmc {
namespace unfolding {

using Guards = std::vector<misc::expression<colexpr::colexpr_node>>;
using Term = colexpr::col_expr_expression_collector::expression_repr;

// The solutions of one guard list, one at a time.
class guard_solutions {
 public:
  virtual ~guard_solutions() = default;
  virtual bool next() = 0;
  virtual int value(const std::string& p_name) const = 0;
  // Whether the set may hold a solution (the diagram: it is not empty; the search: a guard was
  // posted or nothing is negated).
  virtual bool hasSolutions() const = 0;
  // The variables in the order that instance names list them.
  virtual std::vector<std::string> nameOrder() const = 0;
  // The variables in the representation's own order.
  virtual std::vector<std::string> order() const = 0;
};

struct UnfoldedPlace;

// A place instance as found by one of its names.
struct PlaceEntry {
  const std::string* name;
  UnfoldedPlace* place;
};

// A place instance while unfolding; the net's place is made only for the instances kept.
struct UnfoldedPlace {
  PlaceEntry entry;  // of this instance
  int uses = 0;  // arcs of the kept transition instances, counted once the run is over
  // Leaving out dead instances: whether some reachable marking may hold a token here (and the
  // instances that wait for it to be, below).
  bool markable = false;
  // Found among the colours of its place's set while the place's instances are made; an
  // instance that a marking made and its set does not hold is refused.
  bool ofSet = false;
  // Where each component's part of the name ends (the coloured name comes first): endCount
  // ends from endsAt on in the unfolder's list of component ends.
  uint16_t endCount = 0;
  uint32_t endsAt = 0;
  // Named with its tuple in brackets in the result: its coloured place's name, "_" and the
  // components between "_" and "_" (see net_unfolder_base::bracketedPlaces_). name keeps the
  // linearised colour, by which the run finds the instance and splits it into components.
  bool bracketed = false;
  std::string name;
  // The colour written as a tuple, "(a_b,c)", where the run is asked for it (see
  // UnfoldOptions::tupleColours); empty otherwise.
  std::string tuple;
  std::string marking;
  const andl::Place* coloured = nullptr;
  size_t colouredLength() const { return coloured->name_.size(); }
  // The name of the place in the result.
  std::string resultName() const {
    return bracketed ? coloured->name_ + "_" + name.substr(colouredLength()) + "_" : name;
  }
  std::vector<uint32_t> waiting;
};

// An arc record kept for sharing with the place instance and kind it is of.
template <class Arc>
struct RecordSlot {
  const UnfoldedPlace* place = nullptr;
  int type = 0;
  std::shared_ptr<Arc> record;
};

// An arc of a coloured transition: its place, kind and terms; where it holds a difference,
// how the terms combine and the inscription as written (for the log).
struct conditionInfo {
  std::string place;
  andl::CondType type;
  std::vector<Term> terms;
  colexpr::multiset_shape shape;
  std::string inscription;
};
struct updateInfo {
  std::string place;
  andl::UpdateType type;
  std::vector<Term> terms;
  colexpr::multiset_shape shape;
  std::string inscription;
};

// What one arc term gives under a binding: the place instance (null when there is none) with
// the name that found it, whether the term's guard holds there and the evaluated weight.
struct TermOutcome {
  const PlaceEntry* place = nullptr;
  bool holds = false;
  std::string weight;
  // The tokens the term names: its count, 1 without one (where an assignment without a count
  // writes the weight 0, and countOne is set).
  bool countOne = false;
  const std::string& count() const {
    static const std::string kOne("1");
    return countOne ? kOne : weight;
  }
  // No instance of the place can hold the colour: it is outside the place's colour set (the
  // colour is then written in value).
  bool outside = false;
  std::string value;
  // Whether an input term names a token with it: -1 not yet judged, else 0 or 1.
  mutable signed char namesToken = -1;
};

// An arc term of a coloured transition with its outcomes per binding, remembered by the values
// of the variables it reads.
struct ArcTerm {
  const Term* term = nullptr;
  bool all = false;  // the colour names "all"
  colour_namer colour;
  binding_memo<TermOutcome> outcomes;
  // The outcome of the binding being made (the unfolder's count of bindings when it was found),
  // so that the binding's tests and its arcs find or evaluate it once.
  const TermOutcome* current = nullptr;
  uint64_t currentBinding = 0;
  // A term over "all" is met once per value of the auxiliary variables of every "all" of the
  // transition; it counts once per transition instance and place instance it names.
  std::set<std::pair<const andl::Transition*, const PlaceEntry*>> counted;
};

// What the terms of an arc with a difference give the arcs of the transition instances made in
// one run, per instance: each place instance (in the order met) with the count every term
// gives it (empty for none). The weights are made once every binding has given its part.
struct ShapedWeights {
  UnfoldedPlace* place;
  std::vector<std::string> counts;
};
struct ShapedArcs {
  std::vector<ShapedWeights> places;
  std::unordered_map<const UnfoldedPlace*, size_t> at;
  // The colours outside the place's colour set, by value, with what every term gives them.
  std::map<std::string, std::vector<std::string>> outside;
};

// Transition instances of one run, as a set: marked once per binding, asked once per instance
// at the run's end. The bindings of an instance come one after the other, so a mark mostly
// repeats the last one; the marks are sorted at the first question (made one after the other,
// the instances mostly lie in the order of their addresses already).
class instance_marks {
 public:
  void insert(const andl::Transition* p_instance) {
    if (!m_marks.empty() && m_marks.back() == p_instance) return;
    m_marks.push_back(p_instance);
    m_sorted = false;
  }
  size_t count(const andl::Transition* p_instance) {
    if (!m_sorted) {
      if (!std::is_sorted(m_marks.begin(), m_marks.end())) std::sort(m_marks.begin(), m_marks.end());
      m_marks.erase(std::unique(m_marks.begin(), m_marks.end()), m_marks.end());
      m_sorted = true;
    }
    return std::binary_search(m_marks.begin(), m_marks.end(), p_instance) ? 1 : 0;
  }

 private:
  std::vector<const andl::Transition*> m_marks;
  bool m_sorted = true;
};

// What the bindings of one run of a transition tell of the instances they make: those that can
// never fire (a token they take or need is of a colour no instance of its place holds), those
// whose input arcs name a token under some binding (where the transition has variables, one
// whose input arcs name none is no binding the coloured game fires), and the first output an
// instance would give outside its place's colour set, refused once the instance is kept.
struct RunFates {
  instance_marks unheld;
  // By the instance's place in the run's list of instances made: whether its input arcs name a
  // token (every instance of most runs is marked, so a flag beside the list, not a set).
  std::vector<char> named;
  std::map<const andl::Transition*, std::string> refusals;
  // The weights each coloured arc gives a place instance in a test (read, inhibitor, equal
  // conditions: the tests of several arcs must all hold) or an assignment (a reset), by
  // instance, place instance, whether a condition, and kind.
  std::map<std::tuple<const andl::Transition*, const UnfoldedPlace*, bool, int>, std::map<const void*, std::string>>
      shares;
};

// One arc of a coloured transition as its instances get it.
struct ArcPlan {
  std::string place;
  const andl::Place* coloured = nullptr;  // the place of that name; null for none
  int type = 0;
  bool condition = true;
  std::vector<ArcTerm> terms;
  // Where the inscription holds a difference: how its terms combine, the inscription, and
  // the weights gathered.
  const colexpr::multiset_shape* shape = nullptr;
  const std::string* inscription = nullptr;
  std::unordered_map<const andl::Transition*, ShapedArcs> shaped;
};

// An input term whose tokens a binding needs, over components that are variables of the
// binding (an empty name where the component is something else).
struct JoinComponent {
  std::string variable;
  colexpr::colexpr_node node;
};
struct JoinTerm {
  std::string place;
  std::vector<JoinComponent> components;
  // The values of the variables that the place's markable instances give, grown as instances
  // become markable; rows before fresh were there at the transition's last run.
  std::vector<std::string> variables;
  distinct_rows table;  // in the order of variables
  bool prepared = false;
  bool binds = true;  // false where the term restricts no variable
  std::vector<int> columns;  // per component, its column of the table or -1
  std::vector<const suffix_values*> values;  // per component, by suffix
  size_t read = 0;  // markable instances of the place read so far
  size_t fresh = 0;
};

// A coloured transition read once for all the runs over its bindings.
struct TransitionPlan {
  const andl::Transition* transition = nullptr;
  size_t index = 0;  // in the net's order
  Guards guards;
  std::vector<conditionInfo> conditions;
  std::vector<updateInfo> updates;
  std::vector<std::string> names;  // the variables, as representations take them
  std::vector<JoinTerm> joins;
  bool ran = false;
  size_t runs = 0;  // of makeInstances over its bindings
};

// Whether the text is a whole number, which p_value then gets.
bool isInteger(const std::string& p_text, long& p_value);
// Two counts of one colour summed (or the second taken from the first): numbers to their
// result, other texts to "(a)+(b)" or "(a)-(b)".
std::string combineCounts(const std::string& p_a, const std::string& p_b, bool p_subtract);
// The count of one colour of a multiset with a difference, from what each term gives it (one
// text per term, empty for none): each difference clamped at zero where it stands. Counts that
// are no numbers (constants kept by name) are added and subtracted as the terms stand. p_short
// is set where a difference took more than there was; p_given where any term gives the colour
// a count other than 0.
std::string shapedCount(const colexpr::multiset_shape& p_shape, const std::vector<Term>& p_terms,
                        const std::vector<std::string>& p_counts, bool& p_short, bool& p_given);

struct UnfoldOptions {
  // Leaves out the place instances that no reachable marking can hold tokens in, with the
  // transition instances that need tokens from them. Starting from the initially marked
  // instances, transition instances are made only for bindings whose input tokens are among
  // the instances known to be markable, and the instances they fill become markable in turn,
  // until nothing changes. Only for nets whose markings stay as unfolded.
  bool pruneDead = false;
  // The most instances a run makes, place instances (made, or kept to be made once an arc
  // names them) and transition instances (made for a binding, with arcs or not); 0 for no
  // bound. A run that the colour sets prove would make more is refused before its places are
  // unfolded: every place makes an instance per colour of its set, every transition without a
  // guard one per binding of its variables (without dead instances, transitions count for
  // none). Else the run is refused as it passes the bound. An empty place over a set of
  // integers with more colours than the bound makes only the instances that arcs name.
  size_t maxInstances = 2000000;
  // The arcs the bound allows for each instance; the run is refused as it passes that many.
  size_t arcsPerInstance = 4;
  // Asked after every stopEvery units of work (colours, bindings, instances and arcs visited),
  // with the units done so far in the run; true ends the run with exc::Exc whose text starts
  // "the unfolding was stopped". Empty for a run that is never stopped.
  std::function<bool(uint64_t)> stop;
  uint64_t stopEvery = 4096;
  // The isolated place instances are listed too, those without tokens as well
  // (net_unfolder_base::listedIsolatedPlaces): a reader that keeps a record of every colour of a
  // place finds the ones the result leaves out there.
  bool listIsolated = false;
  // Every place instance of a tuple colour gets its colour written as a tuple, "(a,1)", for the
  // places of the result and of the isolated list (resultColours, isolatedColours): the
  // linearised name does not tell the components apart where string colours hold "_".
  bool tupleColours = false;
  // Transition instances name a value of an enumeration by its name, as place instances do,
  // rather than by its number ("T_red" for "T_0").
  bool enumBindingNames = false;
};

// Two place instances of one coloured place, of two colours whose linearised names are one
// (string colours holding "_"), both reached by arcs: no instance may stand for another.
// The colours are written as tuples; the first is the one before the other in natural order.
class place_name_clash : public exc::Exc {
 public:
  place_name_clash(const FileLine& p_where, const std::string& p_place, const std::string& p_first,
                   const std::string& p_second, const std::string& p_name);
  std::string place, first, second, name;
};

class net_unfolder_base {
 public:
  net_unfolder_base(std::shared_ptr<andl::Net> p_net, functions::FunctionRegistry& p_registry,
                    UnfoldOptions p_options = UnfoldOptions());
  virtual ~net_unfolder_base();
  // Its indexes refer to the unfolder itself.
  net_unfolder_base(const net_unfolder_base&) = delete;
  net_unfolder_base& operator=(const net_unfolder_base&) = delete;

  // Unfolds the net once. markingFlag: marking counts are evaluated to numbers (else constants
  // stay by name); weightFlag: the same for arc weights. Throws exc::Exc on every failure; the
  // result then stays empty.
  void operator()(bool p_markingFlag, bool p_weightFlag);
  // The arcs of the instances share their records (a condition or update of one place instance,
  // kind and weight is one record): change a record only in a copy put in its place.
  std::shared_ptr<andl::Net> result() const { return unfoldedNet_; }
  // The number of isolated place instances left out of the last run.
  unsigned isolatedPlaces() const { return isolated_; }
  // What the last run has to tell the user: a marking or an arc whose difference took more
  // of a colour than there was, once each.
  const std::vector<std::string>& notes() const { return notes_; }
  // The isolated place instances of the last run that hold tokens, as places of the result
  // would be (in the result's order): no arc changes their marking, so it stays as it starts.
  const andl::List<andl::Place>& markedIsolatedPlaces() const { return markedIsolated_; }
  // With UnfoldOptions::listIsolated: every isolated place instance of the last run, marked or
  // not, named and ordered as the result's places; empty otherwise.
  const andl::List<andl::Place>& listedIsolatedPlaces() const { return isolated_list_; }
  // With UnfoldOptions::tupleColours: by place of the result and of the isolated list, its
  // colour as a tuple where it has two components or more, else empty; empty otherwise.
  const std::vector<std::string>& resultColours() const { return resultColours_; }
  const std::vector<std::string>& isolatedColours() const { return isolatedColours_; }

 protected:
  virtual std::unique_ptr<guard_solutions> makeRepresentation(Guards& p_guards, std::vector<std::string>& p_names,
                                                              bool p_negate,
                                                              const value_tables* p_tables = nullptr) = 0;
  // What the representations share for one run; held from the start of the run to its end.
  virtual std::shared_ptr<void> runResources() { return nullptr; }
  colexpr::environment& environment() { return env_; }

 private:
  // Progress lines of the library log, written at level 3 and above; callers that build their
  // text per binding ask logging() first.
  static bool logging();
  static void log(const std::string& p_text);
  static void logStep(const std::string& p_text);
  misc::expression<colexpr::colexpr_node> parse(const std::string& p_text);
  void substituteColorFunctions(colexpr::colexpr_node& p_expr);
  void flatExpression(colexpr::colexpr_node& p_expr, const std::string& p_colorset);
  // The terms, and how they combine when p_shape is given.
  std::vector<Term> collectTerms(const colexpr::colexpr_node& p_expr, colexpr::multiset_shape* p_shape = nullptr);
  // A line for the program's log as well as the library's.
  void note(const std::string& p_text);
  void registerConstants();
  void registerColorset(const andl::Colorset& p_colorset);
  unsigned unfoldPlace(const andl::Place& p_place, bool p_markingFlag);
  // p_termCounts, for a marking with a difference: the instances' counts are gathered there
  // by name, as term p_term of the marking gives them, instead of being added up.
  unsigned createPlaces(guard_solutions& p_rep, const andl::Place& p_place, const colexpr::colexpr_node& p_colour,
                        const colexpr::colexpr_node* p_count, bool p_markingFlag, bool p_accumulate,
                        std::vector<UnfoldedPlace*>* p_subtracted = nullptr,
                        std::map<UnfoldedPlace*, std::vector<std::string>>* p_termCounts = nullptr, size_t p_term = 0,
                        size_t p_terms = 0);
  // Gives the instances of a run the arcs of the inscriptions with a difference, and tells the
  // fates what those arcs say of them.
  void finishShapedArcs(ArcPlan& p_arc, const andl::Transition& p_transition,
                        const std::vector<std::shared_ptr<andl::Transition>>& p_made, RunFates& p_fates);
  // What an arc term of a colour outside its place's set means for the instance: nothing, an
  // instance that can never fire (it needs tokens of the colour), or a refusal (an output
  // would give tokens of it, which would be lost; the text in p_refusal).
  enum class Outside { None, Unheld, Refused };
  Outside outsideFate(const ArcPlan& p_arc, const TermOutcome& p_outcome, const std::string& p_transition,
                      std::string* p_refusal) const;
  // Whether every token the binding takes or needs (arcs without a difference) is of a colour
  // its place can hold; p_rbNamed tells whether those input arcs name a token at all, and
  // p_rsRefusal why an instance of the binding is refused (a weight read from the marking on
  // a colour outside the set), if it is.
  bool heldInputs(std::vector<ArcPlan>& p_arcs, const std::string& p_transition, bool p_weightFlag,
                  bound_values& p_values, bool& p_rbNamed, std::string& p_rsRefusal);
  TransitionPlan planTransition(const andl::Transition& p_transition, size_t p_index);
  // Makes the instances of the bindings (within the tables, if any) that no earlier run made,
  // and gives those that have arcs, in the order made.
  std::vector<std::shared_ptr<andl::Transition>> makeInstances(TransitionPlan& p_plan, bool p_weightFlag,
                                                               const value_tables* p_tables);
  void unfoldTransition(const andl::Transition& p_transition, size_t p_index, bool p_weightFlag);
  // The transitions' instances that reachable markings can enable, and the places they fill.
  void unfoldLiveTransitions(bool p_weightFlag);
  // Adds the rows of the instances of the term's place made markable since it was last read;
  // false once an instance does not split into the term's components, where the term stops
  // binding.
  bool growJoin(JoinTerm& p_term);
  // The value tables of the runs that make the plan's bindings not made before: where only
  // some terms have fresh rows, one run per such term, over its fresh rows, the rows known at
  // the last run of the terms before it and all rows of those after it, so that every new
  // binding is made once.
  std::vector<value_tables> runTables(TransitionPlan& p_plan);
  // Per variable, the value that each name suffix of it stands for (kept per colour set); null
  // for a colour set too large to list.
  const suffix_values* suffixValues(const JoinComponent& p_component);
  // The number of colours of the variable's colour set.
  double colourCount(const std::string& p_variable) const;
  static double intSetSize(const ds::IntSet& p_set);
  // The number of colours of a colour set, 0 where it is not known without listing them (a
  // subset with a predicate).
  double colourSetSize(const std::string& p_colorset, int p_depth = 0) const;
  // Refuses the run before any instance is made when its colour sets prove it would make more
  // instances than the bound (see UnfoldOptions::maxInstances).
  void refuseCertainExcess();
  // Once the places are unfolded: a name that is both a variable and a value of an enumeration
  // is the variable from then on; a transition that reads it beside that enumeration is refused.
  void readNamesAsVariables();
  // Whether the place's instances are made only as arcs name them: empty, over a set of
  // integers (without names) with more colours than the bound.
  bool madeWhenNamed(const andl::Place& p_place) const;
  void makeMarkable(UnfoldedPlace& p_place);
  void addCandidate(const std::shared_ptr<andl::Transition>& p_instance, uint64_t p_order);
  // Lets the candidates that wait for places made markable go on.
  void spread();
  template <class Info, class Arc>
  void unfoldArcs(const andl::Transition& p_transition, const andl::List<Arc>& p_arcs, std::vector<Info>& p_infos,
                  std::set<std::string>& p_colorsets, std::set<std::string>& p_variables);
  // "enum" or "int" for a declared enumeration or integer set; empty for any other set.
  const std::string& colourKind(const std::string& p_colorset) const;
  // The component sets of a declared product, in order; none for any other set.
  const std::vector<std::string>& productComponents(const std::string& p_colorset) const;
  // The enumeration that declares the value; empty for none.
  std::string enumerationOf(const std::string& p_value) const;
  // Whether the net declares a constant of that name.
  bool isConstant(const std::string& p_name) const;
  // Throws where a variable of the colour (or of one of its components) holds another kind of
  // values than the place's colour set in that position.
  void refuseForeignColour(const std::string& p_transition, const std::string& p_place,
                           const std::string& p_inscription, const colexpr::colexpr_node& p_colour) const;
  // Throws where a term of the place's marking gives a colour of another kind than its colour
  // set (a value of another enumeration, a whole number its set does not hold).
  void refuseForeignMarking(const andl::Place& p_place, const colexpr::colexpr_node& p_colour) const;
  // Why the colour, at an arc or in a marking of the place, is of another kind than the place's
  // colour set ("f' is a variable of the colour set 'F', not of ..."); empty where it is not.
  std::string foreignColour(const std::string& p_place, const colexpr::colexpr_node& p_colour) const;
  // The instance of the coloured place with that (linearised) name, or null: an instance of
  // another coloured place named alike is another instance. Given the component ends of the
  // name, an instance whose components end elsewhere is another colour (strings holding "_"
  // give two colours one name): it is another instance too.
  UnfoldedPlace* findPlace(const andl::Place* p_coloured, std::string_view p_name,
                           const std::vector<uint16_t>* p_ends = nullptr) const {
    const PlaceEntry* l_entry = findPlaceEntry(p_coloured, p_name, p_ends);
    return l_entry ? l_entry->place : nullptr;
  }
  // The same with the index's copy of the name, or null.
  const PlaceEntry* findPlaceEntry(const andl::Place* p_coloured, std::string_view p_name,
                                   const std::vector<uint16_t>* p_ends = nullptr) const {
    const uint32_t l_nIndex = placeIndex_.find(p_name, [this, p_coloured, p_ends](uint32_t p_index) {
      const UnfoldedPlace& l_place = places_[p_index];
      return l_place.coloured == p_coloured && (!p_ends || sameEnds(l_place, *p_ends));
    });
    return l_nIndex == name_index::kNone ? nullptr : &places_[l_nIndex].entry;
  }
  // Whether the instance's components end where p_ends says.
  // Ends of as many components as the instance has are compared; a colour named by another
  // number of components (a tuple written as one value) is not told apart by them.
  bool sameEnds(const UnfoldedPlace& p_place, const std::vector<uint16_t>& p_ends) const {
    return p_place.endCount != p_ends.size() ||
           std::equal(p_ends.begin(), p_ends.end(), componentEnds_.begin() + long(p_place.endsAt));
  }
  // A new instance of p_coloured named p_name whose components end at p_ends: where another
  // colour of the place has that name already (its components end at p_others), the first such
  // pair is kept, and the run refuses the net once its places are unfolded (refuseSharedNames).
  void noteSharedName(const andl::Place& p_coloured, const std::string& p_name, const std::vector<uint16_t>& p_ends,
                      const std::vector<uint16_t>& p_others) {
    if (!sharedName_.coloured && p_ends != p_others) sharedName_ = SharedName{&p_coloured, p_name, p_others, p_ends};
  }
  // The colour of an instance of p_coloured named p_name as a tuple, from the component ends.
  std::string tupleText(const andl::Place& p_coloured, const std::string& p_name, const uint16_t* p_ends,
                        size_t p_count) const;
  std::string tupleText(const UnfoldedPlace& p_place) const {
    return tupleText(*p_place.coloured, p_place.name, componentEnds_.data() + p_place.endsAt, p_place.endCount);
  }
  // Throws place_name_clash for the pair noteSharedName kept, if any.
  void refuseSharedNames() const;
  // A new place instance of the coloured place, indexed.
  // Throws once the place instances made and kept for later, with the rest made so far, pass
  // the bound: a place over a huge colour set is refused while it is unfolded, before the
  // memory its instances would take is spent.
  void checkPlaceBound(const andl::Place& p_place) const;
  const PlaceEntry* addPlace(const andl::Place& p_coloured, const std::string& p_name, const std::string& p_marking,
                             const std::vector<uint16_t>& p_ends);
  // The coloured place's instance of that name, made now if it is one of the instances left to
  // make; or null.
  const PlaceEntry* findOrMakePlace(const andl::Place* p_coloured, const std::string& p_name,
                                    const std::vector<uint16_t>* p_ends = nullptr);
  // Which coloured places have their tuple instances named in brackets, and which coloured
  // places and transitions may give instances of one name (bracketedPlaces_, meetingPlaces_,
  // meetingTransitions_).
  void findMeetingNames();
  // The name in the result of the instance of that place and linearised colour (whose colour
  // has p_components components).
  std::string resultPlaceName(const std::string& p_place, const std::string& p_colour, size_t p_components) const;
  // Refuse the result when two of its transitions, or two of its places (those kept and the
  // marked isolated ones, named as in the result), of different coloured nodes are named alike:
  // no instance may stand for another.
  void refuseTransitionClashes() const;
  void refusePlaceClashes(const std::vector<UnfoldedPlace*>& p_kept, const std::vector<UnfoldedPlace*>& p_marked) const;
  std::string resolvePlaceName(const andl::Transition& p_instance, const std::string& p_identifier) const;
  // p_later: a later run of the transition's, which makes fewer bindings.
  ArcPlan arcPlan(const std::string& p_place, int p_type, bool p_condition, const std::vector<Term>& p_terms,
                  const bound_values& p_values, bool p_later);
  // The count as text under the current values: numbers (with constants resolved as asked) or
  // an expression, with colour names followed by the separator.
  // p_tuple: the colour that p_separator names is a tuple.
  std::string countText(const colexpr::colexpr_node& p_count, bool p_resolveConstants, const std::string& p_separator,
                        bool p_tuple = false);
  TermOutcome evaluateTerm(ArcTerm& p_term, const ArcPlan& p_arc, bool p_weightFlag, bound_values& p_values);
  // The term's outcome under the binding being made: remembered, or evaluated and remembered.
  // Within one binding a term's outcome stays where it was found: the memo's next entry, or the
  // scratch entry of a term without a key, comes with the next binding.
  const TermOutcome& boundOutcome(ArcTerm& p_term, const ArcPlan& p_arc, bool p_weightFlag, bound_values& p_values) {
    if (p_term.current && p_term.currentBinding == bindings_) return *p_term.current;
    uint64_t l_key = 0;
    const TermOutcome* l_outcome = p_term.outcomes.find(p_values.values(), l_key);
    if (!l_outcome) l_outcome = &newOutcome(p_term, p_arc, p_weightFlag, p_values, l_key);
    p_term.current = l_outcome;
    p_term.currentBinding = bindings_;
    return *l_outcome;
  }
  // Evaluates the term and remembers its outcome under p_key: the rare way of boundOutcome.
  const TermOutcome& newOutcome(ArcTerm& p_term, const ArcPlan& p_arc, bool p_weightFlag, bound_values& p_values,
                                uint64_t p_key);
  int createArcs(andl::Transition& p_instance, ArcPlan& p_arc, bool p_existed, bool p_weightFlag,
                 bound_values& p_values, RunFates& p_fates);
  // Gives the instance's test or assignment of the place instance the weight the arc gives
  // (added to what the arc gave before, or in its place with p_settle; taken away with p_drop),
  // and the arc the weight all its coloured arcs give at once (see sharedWeight).
  void addShared(andl::Transition& p_instance, UnfoldedPlace& p_place, const ArcPlan& p_arc,
                 const std::string& p_weight, RunFates& p_fates, bool p_settle, bool p_drop);
  // Counts every place instance's arcs of the transition instances kept.
  void countUses();
  // The instance's rate function, and that of every function set, from the coloured
  // transition's.
  void createTransitionRate(andl::Transition& p_instance, const andl::Transition& p_coloured);
  // The rate function of the instance under the current binding from a coloured rate text.
  std::string rateText(const andl::Transition& p_instance, const std::string& p_text);
  // A transition instance that waits for the places it needs tokens from to become markable.
  struct Candidate {
    std::shared_ptr<andl::Transition> instance;
    uint64_t order;
    std::vector<UnfoldedPlace*> needs, fills;
    size_t next = 0;  // needs before it are markable
  };
  // Goes through the candidate's needs; one that all are markable for is live.
  void advance(uint32_t p_candidate);

  std::shared_ptr<andl::Net> net_;
  functions::FunctionRegistry& registry_;
  UnfoldOptions options_;
  std::shared_ptr<andl::Net> unfoldedNet_;
  colexpr::environment env_;
  andl::simple_net_builder builder_;
  // Instances in the order made; the result lists them in natural name order (names that
  // differ only in leading zeros, P_a1 and P_a01, are two instances all the same, ordered by
  // their characters).
  std::deque<UnfoldedPlace> places_;
  // The component ends of all instances, each instance's in a row.
  std::vector<uint16_t> componentEnds_;
  // Arc records made while the transitions unfold, by a hash of their place instance, kind and
  // weight, one per slot: arcs of the same place instance, kind and weight share one record,
  // which no one changes once it is made, as long as it keeps its slot.
  std::vector<RecordSlot<andl::Condition>> conditionRecords_;
  std::vector<RecordSlot<andl::Update>> updateRecords_;
  // The positions in places_ by name.
  name_index placeIndex_{[this](uint32_t p_index) { return std::string_view(places_[p_index].name); }};
  std::map<std::string, std::string> placeColorsets_;
  // Every value of the net's enumerations to the first enumeration that declares it, made when
  // enumerationOf is first asked (markings and arcs name values by the hundred).
  mutable std::unordered_map<std::string, std::string> enumerations_;
  mutable bool enumerationsKnown_ = false;
  // What colourKind and productComponents found, per colour set (asked per marking term).
  mutable std::unordered_map<std::string, std::string> kinds_;
  mutable std::unordered_map<std::string, std::vector<std::string>> components_;
  // Without dead instances: the instances that start empty, made only once an arc names them.
  unmade_places unmade_;
  // The places whose instances are made when an arc names one (madeWhenNamed), with their sets.
  std::vector<std::pair<const andl::Place*, ds::IntSet>> namedOnly_;
  std::unordered_map<std::string, const andl::Place*> colouredPlaces_;
  // The coloured places whose name and "_" begin another coloured place's name: their
  // instances of tuple colours are named in brackets ("P__1_2_" for the colour (1,2) of P
  // beside a place P_1), which no instance of the longer-named place can be named.
  std::set<std::string> bracketedPlaces_;
  // The coloured places and transitions whose instances may be named as another's are: a name
  // that with "_" begins another's, or that another node of the kind has too.
  std::set<const andl::Place*> meetingPlaces_;
  std::set<const andl::Transition*> meetingTransitions_;
  // The instances made, each with the run of makeInstances that made it, found by their own
  // names.
  struct MadeTransition {
    std::shared_ptr<andl::Transition> instance;
    size_t run;
    const andl::Transition* coloured;
  };
  std::deque<MadeTransition> transitions_;
  name_index transitionIndex_{
      [this](uint32_t p_index) { return std::string_view(transitions_[p_index].instance->name_); }};
  size_t runs_ = 0;
  // Leaving out dead instances: the markable instances per coloured place, the candidates,
  // the live ones with their order, places whose tokens are still to be spread.
  std::unordered_map<std::string, std::vector<const UnfoldedPlace*>> markable_;
  // The same lists by coloured place, found without hashing its name.
  std::unordered_map<const andl::Place*, std::vector<const UnfoldedPlace*>*> markableOf_;
  const andl::Place* lastColoured_ = nullptr;  // and its list, the last one made markable
  std::vector<const UnfoldedPlace*>* lastMarkable_ = nullptr;
  std::deque<Candidate> candidates_;  // a deque, so that growing it never holds two copies
  std::vector<std::pair<uint64_t, std::shared_ptr<andl::Transition>>> live_;
  // What addCandidate works in: an instance's needs, fills and net changes per place.
  std::vector<UnfoldedPlace*> needs_, fills_;
  std::vector<std::pair<UnfoldedPlace*, long>> netChanges_;
  std::vector<UnfoldedPlace*> newlyMarkable_;
  struct SuffixTable {
    std::deque<std::string> texts;  // the suffixes that values views
    suffix_values values;
  };
  std::map<std::string, SuffixTable> suffixValues_;
  std::vector<std::shared_ptr<andl::Transition>> added_;
  unsigned isolated_ = 0;
  andl::List<andl::Place> markedIsolated_;
  andl::List<andl::Place> isolated_list_;
  std::vector<std::string> resultColours_, isolatedColours_;
  // The first two colours of one coloured place found to have one name, for the refusal.
  struct SharedName {
    const andl::Place* coloured = nullptr;
    std::string name;
    std::vector<uint16_t> first, second;
  } sharedName_;
  std::vector<uint16_t> termEnds_;  // the component ends of an arc term's colour, while it is evaluated
  size_t instances_ = 0;  // made so far in this run (transition instances with arcs or not)
  uint64_t bindings_ = 0;  // the bindings met so far, the one being made included
  size_t arcs_ = 0;
  std::vector<std::string> notes_;
  std::set<std::string> notedArcs_;  // "transition place" of the arcs noted
  // Counts units of work and asks options_.stop when due; throws once it says stop.
  void worked(uint64_t p_units = 1) {
    work_ += p_units;
    if (options_.stop && work_ - lastAsked_ >= options_.stopEvery) askStop();
  }
  void askStop();
  uint64_t work_ = 0;       // units of work done so far in this run
  uint64_t lastAsked_ = 0;  // work_ when options_.stop was last asked
};

class idd_guard_representation;
class gecode_guard_representation;

template <class Rep>
class net_unfolder : public net_unfolder_base {
 public:
  using net_unfolder_base::net_unfolder_base;

 protected:
  std::unique_ptr<guard_solutions> makeRepresentation(Guards& p_guards, std::vector<std::string>& p_names,
                                                      bool p_negate, const value_tables* p_tables) override;
  std::shared_ptr<void> runResources() override;
};

template <>
std::unique_ptr<guard_solutions> net_unfolder<idd_guard_representation>::makeRepresentation(
    Guards& p_guards, std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables);
template <>
std::unique_ptr<guard_solutions> net_unfolder<gecode_guard_representation>::makeRepresentation(
    Guards& p_guards, std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables);
template <>
std::shared_ptr<void> net_unfolder<idd_guard_representation>::runResources();
template <>
std::shared_ptr<void> net_unfolder<gecode_guard_representation>::runResources();

}  // namespace unfolding
}  // namespace zelkmc
