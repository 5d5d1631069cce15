// Coloured nodes whose instances the linearised names would give one name: a place P over
// pairs beside a place P_1, a transition t(a,b) beside t_1(a). No instance may stand for
// another's on any path that makes instances (with a marking, once an arc names one, a set named
// only by arcs, transitions): the places are kept apart, the transitions refused. Hand counts of
// the nets are the oracle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ExcMessage.h"
#include "zelk/andl/Net.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc;
namespace unfolding_names_test {

using zelk_test::messageOf;

struct ArcSpec {
  std::string place;
  char op;  // '-' taken, '+' put
  std::string inscription;
};
struct NodeSpec {
  std::string name;
  std::string guard;
  std::vector<ArcSpec> arcs;
  std::string rate;
};

// I = {1..2} (a, b), II = PROD(I,I), the dot set; places as name, colour set, marking. The
// places of a huge empty set B = {0..1000} have their instances made as arcs name them when the
// bound is 100.
std::shared_ptr<andl::Net> makeNet(const std::vector<std::vector<std::string>>& p_places,
                                   const std::vector<NodeSpec>& p_transitions) {
  auto l_net = std::make_shared<andl::Net>();
  l_net->type_ = andl::COLSPN;
  l_net->name_ = "names";
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("I", "{1..2}", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("II", "PROD(I,I)", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("Dot", "{dot}", andl::CS_DOT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("B", "{0..1000}", andl::CS_INT));
  for (const char* l_name : {"a", "b"}) l_net->variables_->push_back(std::make_shared<andl::Variable>(l_name, "I"));
  l_net->variables_->push_back(std::make_shared<andl::Variable>("x", "B"));
  for (const auto& l_place : p_places)
    l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, l_place[0], l_place[2], l_place[1]));
  for (const NodeSpec& l_spec : p_transitions) {
    auto l_t = std::make_shared<andl::Transition>(andl::TR_STOCHASTIC, l_spec.name);
    l_t->guard_ = l_spec.guard;
    l_t->function_ = l_spec.rate;
    for (const ArcSpec& l_arc : l_spec.arcs)
      l_t->addUpdate(l_arc.place, l_arc.inscription, l_arc.op == '+' ? andl::UPD_INCREASE : andl::UPD_DECREASE);
    l_net->transitions_->push_back(l_t);
  }
  return l_net;
}

// The unfolded net as counts, place markings by name and transition arcs and rates by name.
struct Result {
  size_t places = 0, transitions = 0, arcs = 0;
  long tokens = 0;
  std::map<std::string, std::string> markings;
  std::map<std::string, std::string> transitionTexts;  // "P__1_1_-1,D_dot+1 : rate"
  std::string refusal;
};

template <class Rep>
Result unfold(const std::shared_ptr<andl::Net>& p_net, bool p_prune, size_t p_bound) {
  Result l_result;
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  l_options.maxInstances = p_bound;
  unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry, l_options);
  l_result.refusal = messageOf([&] { l_unfolder(true, true); });
  if (!l_result.refusal.empty()) return l_result;
  const andl::Net& l_net = *l_unfolder.result();
  std::set<std::string> l_names;
  for (const auto& l_place : *l_net.places_) {
    ++l_result.places;
    l_result.tokens += std::stol(l_place->marking_);
    l_result.markings[l_place->name_] = l_place->marking_;
    EXPECT_TRUE(l_names.insert(l_place->name_).second) << l_place->name_;
  }
  for (const auto& l_t : *l_net.transitions_) {
    ++l_result.transitions;
    std::string l_text;
    for (const auto& l_u : *l_t->updates_) {
      ++l_result.arcs;
      // Every arc names a place of the result.
      EXPECT_TRUE(l_names.count(l_u->place_)) << l_u->place_;
      l_text += (l_text.empty() ? "" : ",") + l_u->place_ + (l_u->type_ == andl::UPD_INCREASE ? "+" : "-") + l_u->value_;
    }
    if (!l_t->function_.empty()) l_text += " : " + l_t->function_;
    EXPECT_TRUE(l_result.transitionTexts.emplace(l_t->name_, l_text).second) << l_t->name_;
  }
  return l_result;
}

const std::vector<std::string> kPair = {"P", "II", "all"};
const std::vector<std::string> kTriple = {"P_1", "I", "3`all"};
const std::vector<std::string> kD = {"D", "Dot", ""};
const std::vector<std::string> kE = {"E", "Dot", ""};

struct Case {
  const char* label;
  std::vector<std::vector<std::string>> places;
  std::vector<NodeSpec> transitions;
  bool prune;
  size_t bound;
  // Expected: counts, or the refusal.
  size_t places_, transitions_, arcs_;
  long tokens_;
  std::map<std::string, std::string> markings_;
  std::map<std::string, std::string> some_transitions_;
  const char* refusal_;
};

const NodeSpec kU = {"u", "", {{"P", '-', "(a,b)"}, {"D", '+', "dot"}}, "MassAction(P)"};
const NodeSpec kT1 = {"t_1", "", {{"P_1", '-', "a"}, {"E", '+', "dot"}}, "MassAction(P_1)"};
const std::map<std::string, std::string> kApart = {
    {"D_dot", "0"}, {"E_dot", "0"}, {"P__1_1_", "1"}, {"P__1_2_", "1"}, {"P__2_1_", "1"},
    {"P__2_2_", "1"}, {"P_1_1", "3"}, {"P_1_2", "3"}};

const std::vector<Case> kCases = {
    {"places made with their markings, named apart",
     {kPair, kTriple, kD, kE},
     {kU, kT1},
     false,
     2000000,
     8, 6, 12, 10,
     kApart,
     {{"u_1_1", "P__1_1_-1,D_dot+1 : MassAction(P__1_1_)"}, {"t_1_1", "P_1_1-1,E_dot+1 : MassAction(P_1_1)"}},
     ""},
    {"the same without dead instances",
     {kPair, kTriple, kD, kE},
     {kU, kT1},
     true,
     2000000,
     8, 6, 12, 10,
     kApart,
     {{"u_2_1", "P__2_1_-1,D_dot+1 : MassAction(P__2_1_)"}, {"t_1_2", "P_1_2-1,E_dot+1 : MassAction(P_1_2)"}},
     ""},
    // P_1 starts empty: its instances are made once u's arcs name them (without dead instances)
    // or as the colours no marking gives.
    {"instances made once an arc names them",
     {kPair, {"P_1", "I", ""}, kE},
     {{"u", "", {{"P", '-', "(a,b)"}, {"P_1", '+', "a"}}, ""}, kT1},
     true,
     2000000,
     7, 6, 12, 4,
     {{"E_dot", "0"}, {"P__1_1_", "1"}, {"P__1_2_", "1"}, {"P__2_1_", "1"}, {"P__2_2_", "1"}, {"P_1_1", "0"},
      {"P_1_2", "0"}},
     {{"u_1_2", "P__1_2_-1,P_1_1+1"}, {"t_1_1", "P_1_1-1,E_dot+1 : MassAction(P_1_1)"}},
     ""},
    {"the same with every instance made",
     {kPair, {"P_1", "I", ""}, kE},
     {{"u", "", {{"P", '-', "(a,b)"}, {"P_1", '+', "a"}}, ""}, kT1},
     false,
     2000000,
     7, 6, 12, 4,
     {{"E_dot", "0"}, {"P__1_1_", "1"}, {"P__1_2_", "1"}, {"P__2_1_", "1"}, {"P__2_2_", "1"}, {"P_1_1", "0"},
      {"P_1_2", "0"}},
     {{"u_1_2", "P__1_2_-1,P_1_1+1"}},
     ""},
    // P_1 over a set larger than the bound, empty: its instances are made as arcs name them.
    {"a set named only by arcs",
     {kPair, {"P_1", "B", ""}, kE},
     {{"u", "", {{"P", '-', "(a,b)"}, {"P_1", '+', "a"}}, ""}, {"t_1", "[x<3]", {{"P_1", '-', "x"}, {"E", '+', "dot"}}, ""}},
     false,
     100,
     8, 7, 14, 4,
     {{"E_dot", "0"}, {"P__1_1_", "1"}, {"P__1_2_", "1"}, {"P__2_1_", "1"}, {"P__2_2_", "1"}, {"P_1_0", "0"},
      {"P_1_1", "0"}, {"P_1_2", "0"}},
     {{"t_1_1", "P_1_1-1,E_dot+1"}},
     ""},
    // A place read in a rate by its colour, and a weight naming a place of the arc's colour.
    {"rates and weights name the instances as the result does",
     {kPair, kTriple, kD},
     {{"u", "", {{"P", '-', "P`(a,b)"}, {"D", '+', "dot"}}, "P[(a,b)]*P_1[a]"}},
     false,
     2000000,
     5, 4, 8, 4,
     {{"D_dot", "0"}, {"P__1_1_", "1"}, {"P__1_2_", "1"}, {"P__2_1_", "1"}, {"P__2_2_", "1"}},
     {{"u_2_1", "P__2_1_-P__2_1_,D_dot+1 : P__2_1_*P_1_2"}},
     ""},
    {"transitions named alike are refused",
     {kPair, kTriple, kD, kE},
     {{"t", "", {{"P", '-', "(a,b)"}, {"D", '+', "dot"}}, ""}, kT1},
     false,
     2000000,
     0, 0, 0, 0,
     {},
     {},
     "Two transition instances would both be named 't_1_1' in the unfolded net; the second is the binding '1' of "
     "'t_1'."},
    {"without dead instances too",
     {kPair, kTriple, kD, kE},
     {{"t", "", {{"P", '-', "(a,b)"}, {"D", '+', "dot"}}, ""}, kT1},
     true,
     2000000,
     0, 0, 0, 0,
     {},
     {},
     "Two transition instances would both be named 't_1_1' in the unfolded net; the second is the binding '1' of "
     "'t_1'."},
    {"one transition name twice",
     {kTriple, kE},
     {kT1, kT1},
     false,
     2000000,
     0, 0, 0, 0,
     {},
     {},
     "Two transition instances would both be named 't_1_1' in the unfolded net; the second is the binding '1' of "
     "'t_1'."},
    // Instances named alike that get no arc are not in the net: nothing to refuse.
    {"a transition named alike without arcs",
     {kPair, kTriple, kD, kE},
     {{"t", "", {{"P", '-', "[a=2](a,b)"}, {"D", '+', "[a=2]dot"}}, ""}, kT1},
     false,
     2000000,
     6, 4, 8, 8,
     {{"D_dot", "0"}, {"E_dot", "0"}, {"P__2_1_", "1"}, {"P__2_2_", "1"}, {"P_1_1", "3"}, {"P_1_2", "3"}},
     {{"t_2_1", "P__2_1_-1,D_dot+1"}, {"t_1_1", "P_1_1-1,E_dot+1 : MassAction(P_1_1)"}},
     ""},
};

template <class Rep>
void check(const Case& p_case) {
  const Result l_result = unfold<Rep>(makeNet(p_case.places, p_case.transitions), p_case.prune, p_case.bound);
  EXPECT_EQ(l_result.refusal, p_case.refusal_);
  if (*p_case.refusal_) return;
  EXPECT_EQ(l_result.places, p_case.places_);
  EXPECT_EQ(l_result.transitions, p_case.transitions_);
  EXPECT_EQ(l_result.arcs, p_case.arcs_);
  EXPECT_EQ(l_result.tokens, p_case.tokens_);
  EXPECT_EQ(l_result.markings, p_case.markings_);
  for (const auto& l_expected : p_case.some_transitions_) {
    const auto l_found = l_result.transitionTexts.find(l_expected.first);
    ASSERT_NE(l_found, l_result.transitionTexts.end()) << l_expected.first;
    EXPECT_EQ(l_found->second, l_expected.second) << l_expected.first;
  }
}

TEST(UnfoldingNames, InstancesOfNodesNamedAlikeAreKeptApartOrRefused) {
  for (const Case& l_case : kCases) {
    SCOPED_TRACE(l_case.label);
    {
      SCOPED_TRACE("IDD");
      check<unfolding::idd_guard_representation>(l_case);
    }
    {
      SCOPED_TRACE("Gecode");
      check<unfolding::gecode_guard_representation>(l_case);
    }
  }
}

// Every function set's rate is rewritten per instance as the one in force is.
TEST(UnfoldingNames, EveryFunctionSetIsRewrittenPerInstance) {
  auto l_net = makeNet({{"P", "I", "all"}, kE}, {{"t", "", {{"P", '-', "a"}, {"E", '+', "dot"}}, "MassAction(P)"}});
  l_net->transitions_->front()->functionSets_ = {"MassAction(P)", "[a=1] 10*P ++ [a=2] 20*P", ""};
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
    functions::FunctionRegistry l_registry;
    std::shared_ptr<andl::Net> l_result;
    if (l_bIdd) {
      unfolding::net_unfolder<unfolding::idd_guard_representation> l_unfolder(l_net, l_registry);
      l_unfolder(true, true);
      l_result = l_unfolder.result();
    } else {
      unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry);
      l_unfolder(true, true);
      l_result = l_unfolder.result();
    }
    std::map<std::string, std::vector<std::string>> l_sets;
    for (const auto& l_t : *l_result->transitions_) {
      l_sets[l_t->name_] = l_t->functionSets_;
      EXPECT_EQ(l_t->function_, "MassAction(P" + l_t->name_.substr(1) + ")");
    }
    EXPECT_EQ(l_sets, (std::map<std::string, std::vector<std::string>>{{"t_1", {"MassAction(P_1)", "10*P_1", ""}},
                                                                       {"t_2", {"MassAction(P_2)", "20*P_2", ""}}}));
  }
}

// A name that is both a variable and a value of an enumeration is the value in a marking and the
// variable in a transition (arcs, guards, rates), as the program's own engines read it; the
// enumeration's value still names the colours its own variable binds. A transition that reads
// it beside the enumeration may mean either and is refused. Counted by hand.
TEST(UnfoldingNames, AVariableNamedAsAnEnumerationValueIsTheVariable) {
  const auto l_fNet = [](const std::string& p_sArc) {
    auto l_net = makeNet({{"P", "I", "1`all"}, {"Q", "I", ""}, {"C", "G", "1`a++1`z"}},
                         {{"t", "[a>1]", {{"P", '-', "a"}, {"Q", '+', "a"}}, "P[a]"}, {"e", "", {{"C", '-', p_sArc}}, ""}});
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("G", "{a,z}", andl::CS_ENUM));
    l_net->variables_->push_back(std::make_shared<andl::Variable>("g", "G"));
    return l_net;
  };
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
    const auto l_fUnfold = [l_bIdd](const std::shared_ptr<andl::Net>& p_net) {
      return l_bIdd ? unfold<unfolding::idd_guard_representation>(p_net, false, 2000000)
                    : unfold<unfolding::gecode_guard_representation>(p_net, false, 2000000);
    };
    const Result l_result = l_fUnfold(l_fNet("g"));
    ASSERT_EQ(l_result.refusal, "");
    EXPECT_EQ(l_result.markings,
              (std::map<std::string, std::string>{{"C_a", "1"}, {"C_z", "1"}, {"P_2", "1"}, {"Q_2", "0"}}));
    EXPECT_EQ(l_result.transitionTexts, (std::map<std::string, std::string>{
                                            {"e_0", "C_a-1"}, {"e_1", "C_z-1"}, {"t_2", "P_2-1,Q_2+1 : P_2"}}));
    EXPECT_EQ(l_fUnfold(l_fNet("a")).refusal,
              "The net cannot be unfolded: the transition 'e' reads 'a' beside the colour set 'G', and 'a' is both a "
              "variable of the colour set 'I' and a value of 'G': rename the variable or the value.");
  }
}

}  // namespace unfolding_names_test
