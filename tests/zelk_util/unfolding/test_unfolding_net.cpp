// The net unfolder on small hand-made coloured nets: place instances and their markings,
// transition instances and their arcs, rate functions, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ExcMessage.h"
#include "NetDump.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Log.h"
#include "zelk/idd/Idd.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc;
using zelk_test::messageOf;

namespace {

// A coloured stochastic net over I = {0..3} (x, y), S = {a,b,c} (s), E = {red,green} (e),
// II = PROD(I,I) and the constant N = 3. Arcs are given as "P-expr" (taken) or "P+expr" (put).
struct Arc {
  std::string place;
  char op;
  std::string expression;
};
struct TransitionSpec {
  std::string name;
  std::string guard;
  std::vector<Arc> arcs;
  std::string rate;
};

// With odd names, also Z = {a1,a01,b} (z), U = {a_b,a,b_c,c} (u, v) and UU = PROD(U,U).
std::shared_ptr<andl::Net> makeNet(const std::vector<std::vector<std::string>>& p_places,
                                   const std::vector<TransitionSpec>& p_transitions, bool p_enumClash = false,
                                   bool p_oddNames = false) {
  auto l_net = std::make_shared<andl::Net>();
  l_net->type_ = andl::COLSPN;
  l_net->name_ = "hand";
  l_net->constants_->push_back(
      std::make_shared<andl::Constant>(andl::CT_INT, p_enumClash ? "red" : "N", "all", std::vector<std::string>{"3"}));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("I", "{0..3}", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("S", "{a,b,c}", andl::CS_STRING));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("E", "{red,green}", andl::CS_ENUM));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("II", "PROD(I,I)", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("IE", "PROD(I,E)", andl::CS_INT));
  if (p_oddNames) {
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("Z", "{a1,a01,b}", andl::CS_STRING));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("U", "{a_b,a,b_c,c}", andl::CS_STRING));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("UU", "PROD(U,U)", andl::CS_INT));
    l_net->variables_->push_back(std::make_shared<andl::Variable>("z", "Z"));
    for (const char* l_name : {"u", "v"}) l_net->variables_->push_back(std::make_shared<andl::Variable>(l_name, "U"));
  }
  for (const char* l_name : {"x", "y"}) l_net->variables_->push_back(std::make_shared<andl::Variable>(l_name, "I"));
  l_net->variables_->push_back(std::make_shared<andl::Variable>("s", "S"));
  l_net->variables_->push_back(std::make_shared<andl::Variable>("e", "E"));
  for (const auto& l_place : p_places)
    l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, l_place[0], l_place[2], l_place[1]));
  for (const TransitionSpec& l_spec : p_transitions) {
    auto l_t = std::make_shared<andl::Transition>(andl::TR_STOCHASTIC, l_spec.name);
    l_t->guard_ = l_spec.guard;
    l_t->function_ = l_spec.rate;
    for (const Arc& l_arc : l_spec.arcs)
      l_t->addUpdate(l_arc.place, l_arc.expression, l_arc.op == '+' ? andl::UPD_INCREASE : andl::UPD_DECREASE);
    l_net->transitions_->push_back(l_t);
  }
  return l_net;
}

// "P_a=2 P_b=0 | T_0[P_0-1,Q_0+1]:rate" over the unfolded net, places and transitions in net order.
std::string shown(const andl::Net& p_net) {
  std::string l_text;
  for (const auto& l_place : *p_net.places_) l_text += l_place->name_ + "=" + l_place->marking_ + " ";
  l_text += "|";
  for (const auto& l_t : *p_net.transitions_) {
    l_text += " " + l_t->name_ + "[";
    bool l_bFirst = true;
    for (const auto& l_u : *l_t->updates_) {
      l_text += (l_bFirst ? "" : ",") + l_u->place_ + (l_u->type_ == andl::UPD_INCREASE ? "+" : "-") + l_u->value_;
      l_bFirst = false;
    }
    l_text += "]";
    if (!l_t->function_.empty()) l_text += ":" + l_t->function_;
  }
  return l_text;
}

template <class Rep>
std::string unfold(const std::shared_ptr<andl::Net>& p_net, bool p_markingFlag = true, unsigned* p_isolated = nullptr,
                   bool p_prune = false) {
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry, l_options);
  l_unfolder(p_markingFlag, true);
  if (p_isolated) *p_isolated = l_unfolder.isolatedPlaces();
  EXPECT_EQ(l_unfolder.result()->type_, andl::SPN);
  // The diagram pool lives for the run only.
  EXPECT_FALSE(idd::Idd::isPoolKept());
  EXPECT_EQ(idd::Idd::getNodesNr(), 0u);
  return shown(*l_unfolder.result());
}

struct Case {
  const char* label;
  std::vector<std::vector<std::string>> places;
  std::vector<TransitionSpec> transitions;
  std::string expected;
  bool gecodeToo;  // integer colour sets only
};

void runCases(const std::vector<Case>& p_cases) {
  for (const Case& l_case : p_cases) {
    SCOPED_TRACE(l_case.label);
    const auto l_net = makeNet(l_case.places, l_case.transitions);
    try {
      EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net), l_case.expected);
      if (l_case.gecodeToo) { EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net), l_case.expected); }
    } catch (const exc::Exc& l_e) {
      ADD_FAILURE() << l_e.getMsg();
    }
  }
}

}  // namespace

TEST(UnfoldingNet, PlaceInstancesAndTheirMarkings) {
  runCases({
      {"remaining colours get 0", {{"P", "S", "2`a"}}, {{"T", "", {{"P", '-', "1`all"}}, ""}},
       "P_a=2 P_b=0 P_c=0 | T_constant[P_a-1,P_b-1,P_c-1]", false},
      {"terms of one colour add up", {{"P", "S", "1`a++3`a"}}, {{"T", "", {{"P", '-', "1`s"}}, ""}},
       "P_a=4 P_b=0 P_c=0 | T_a[P_a-1] T_b[P_b-1] T_c[P_c-1]", false},
      {"enumeration colours by name", {{"P", "E", "1`red"}}, {{"T", "", {{"P", '-', "1`e"}}, ""}},
       "P_green=0 P_red=1 | T_0[P_red-1] T_1[P_green-1]", true},
      {"a constant count", {{"P", "I", "N`1"}}, {{"T", "[x == 1]", {{"P", '-', "1`x"}}, ""}},
       "P_1=3 | T_1[P_1-1]", true},
      // The colours no term covers take the term's variables by colour set: e (of E) stands
      // before x (of I) by name, yet x names the first component.
      {"remaining colours of a product", {{"P", "IE", "[x < 2] 1`(x,e)"}}, {{"T", "", {{"P", '-', "1`all"}}, ""}},
       "P_0_green=1 P_0_red=1 P_1_green=1 P_1_red=1 P_2_green=0 P_2_red=0 P_3_green=0 P_3_red=0 | "
       "T_constant[P_0_red-1,P_0_green-1,P_1_red-1,P_1_green-1,P_2_red-1,P_2_green-1,P_3_red-1,P_3_green-1]",
       false},  // the search binds the all variables in another order
      // A term over all in one component and a constant in the other covers one column; the
      // rest of the set still gets instances.
      {"remaining colours beside a column", {{"P", "II", "1`(all,1)"}},
       {{"T", "", {{"P", '-', "1`(0,2)"}, {"P", '+', "1`(3,1)"}}, ""}}, "P_0_2=0 P_3_1=1 | T_constant[P_0_2-1,P_3_1+1]",
       true},
      {"product colours", {{"P", "II", "1`(1,2)"}}, {{"T", "[x < 2 && y == 2]", {{"P", '-', "1`(x,y)"}}, ""}},
       "P_0_2=0 P_1_2=1 | T_0_2[P_0_2-1] T_1_2[P_1_2-1]", true},
  });
  // A count that names a constant stays a name unless markings are evaluated.
  const auto l_net = makeNet({{"P", "I", "N`1"}}, {{"T", "", {{"P", '-', "1`1"}}, ""}});
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, false), "P_1=N | T_constant[P_1-1]");
  // A place no arc names is left out and counted.
  unsigned l_nIsolated = 0;
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(makeNet({{"P", "I", "1`all"}, {"Q", "S", "1`a"}},
                                                                 {{"T", "", {{"P", '-', "1`0"}}, ""}}),
                                                         true, &l_nIsolated),
            "P_0=1 | T_constant[P_0-1]");
  EXPECT_EQ(l_nIsolated, 6u);
}

TEST(UnfoldingNet, TransitionInstancesAndArcs) {
  runCases({
      {"a guard chooses the bindings", {{"P", "I", "1`all"}}, {{"T", "[x<2]", {{"P", '-', "1`x"}}, ""}},
       "P_0=1 P_1=1 | T_0[P_0-1] T_1[P_1-1]", true},
      {"a minus term takes its arc back", {{"P", "I", "1`all"}, {"Q", "I", "0`all"}},
       {{"T", "", {{"P", '-', "(1`0 ++ 1`1) -- 1`0"}, {"Q", '+', "1`2"}}, ""}},
       "P_1=1 Q_2=0 | T_constant[P_1-1,Q_2+1]", true},
      {"a weight naming a place gets the colour", {{"P", "II", "1`(1,2)"}, {"Q", "II", "0`all"}},
       {{"T", "[x == 1 && y == 2]", {{"P", '-', "Q`(x,y)"}}, ""}}, "P_1_2=1 | T_1_2[P_1_2-Q_1_2]", true},
      {"a guard that never holds makes nothing", {{"P", "I", "1`all"}}, {{"T", "[x > 5]", {{"P", '-', "1`x"}}, ""}},
       "|", true},
  });
  const auto l_wrong = makeNet({{"P", "S", "1`a"}}, {{"T", "", {{"P", '-', "1`5"}}, ""}});
  EXPECT_EQ(messageOf([&] { unfold<unfolding::idd_guard_representation>(l_wrong); }),
            "miss matching type in arc expression: P --> 1`5");
  EXPECT_FALSE(idd::Idd::isPoolKept());  // also after a run that failed
  EXPECT_EQ(idd::Idd::getNodesNr(), 0u);
  const auto l_clash = makeNet({{"P", "E", "1`red"}}, {}, true);
  EXPECT_EQ(messageOf([&] { unfold<unfolding::idd_guard_representation>(l_clash); }),
            "The net cannot be unfolded: the value 'red' of the enumeration 'E' is also the name of a constant or of a "
            "value declared before it: rename the one or the other.");
}

// What an instance gets depends on its binding's values only: weights and term guards that read
// the variables, a weight naming a place, rate guards, and names that coincide (two names that
// differ only in leading zeros; two colours of one name are refused).
TEST(UnfoldingNet, EachInstanceGetsWhatItsBindingGives) {
  struct BindingCase {
    const char* label;
    std::vector<std::vector<std::string>> places;
    std::vector<TransitionSpec> transitions;
    std::string expected;
    bool gecodeToo;
  };
  const std::vector<BindingCase> l_cases{
      // Under x = 0 the only input arc takes nothing: those bindings make no instance, as the
      // coloured game never fires them, and P's instances of x = 0 are left isolated.
      {"weights and term guards read the variables", {{"P", "II", "1`all"}, {"Q", "I", "0`all"}},
       {{"T", "", {{"P", '-', "x`(x,y)"}, {"Q", '+', "[x<y] 1`x ++ [x>=y] 2`y"}}, ""}},
       "P_1_0=1 P_1_1=1 P_1_2=1 P_1_3=1 P_2_0=1 P_2_1=1 P_2_2=1 "
       "P_2_3=1 P_3_0=1 P_3_1=1 P_3_2=1 P_3_3=1 Q_0=0 Q_1=0 Q_2=0 Q_3=0 | T_1_0[P_1_0-1,Q_0+2] "
       "T_1_1[P_1_1-1,Q_1+2] T_1_2[P_1_2-1,Q_1+1] T_1_3[P_1_3-1,Q_1+1] T_2_0[P_2_0-2,Q_0+2] "
       "T_2_1[P_2_1-2,Q_1+2] T_2_2[P_2_2-2,Q_2+2] T_2_3[P_2_3-2,Q_2+1] T_3_0[P_3_0-3,Q_0+2] "
       "T_3_1[P_3_1-3,Q_1+2] T_3_2[P_3_2-3,Q_2+2] T_3_3[P_3_3-3,Q_3+2]",
       true},
      {"a place named in a weight, rate guards", {{"P", "I", "N`all"}, {"Q", "II", "0`all"}},
       {{"T", "[x+y<4]", {{"P", '-', "(x+1)`x ++ N`y"}, {"Q", '+', "[x==y] N`(x,y) ++ [x!=y] P`(y,x)"}},
         "[x<1] P*[x+y] ++ [x>=1] MassAction(Q)"}},
       "P_0=3 P_1=3 P_2=3 P_3=3 Q_0_0=0 Q_0_1=0 Q_0_2=0 Q_0_3=0 Q_1_0=0 Q_1_1=0 Q_1_2=0 Q_2_0=0 "
       "Q_2_1=0 Q_3_0=0 | T_0_0[P_0-4,Q_0_0+3]:P_0*0 "
       "T_0_1[P_1-2,P_0-3,Q_0_1+P_0_1]:MassAction(Q) T_0_2[P_2-3,P_0-3,Q_0_2+P_0_2]:MassAction(Q) "
       "T_0_3[P_3-4,P_0-3,Q_0_3+P_0_3]:MassAction(Q) T_1_0[P_0-1,P_1-3,Q_1_0+P_1_0]:(P_0+P_1)*1 "
       "T_1_1[P_1-5,Q_1_1+3]:MassAction(Q) T_1_2[P_2-3,P_1-3,Q_1_2+P_1_2]:MassAction(Q) "
       "T_2_0[P_0-1,P_2-3,Q_2_0+P_2_0]:(P_0+P_2)*2 T_2_1[P_1-2,P_2-3,Q_2_1+P_2_1]:MassAction(Q) "
       "T_3_0[P_0-1,P_3-3,Q_3_0+P_3_0]:(P_0+P_3)*3",
       false},  // the search lists the variables in another order
      {"names that differ in leading zeros", {{"P", "Z", "1`all"}}, {{"T", "", {{"P", '-', "1`z"}}, ""}},
       "P_a01=1 P_a1=1 P_b=1 | T_a01[P_a01-1] T_a1[P_a1-1] T_b[P_b-1]",
       false},
  };
  for (const BindingCase& l_case : l_cases) {
    SCOPED_TRACE(l_case.label);
    const auto l_net = makeNet(l_case.places, l_case.transitions, false, true);
    EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net), l_case.expected);
    if (l_case.gecodeToo) { EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net), l_case.expected); }
  }
  // (a,b_c) and (a_b,c) linearise alike: the net is refused rather than given one instance for
  // both, whether the marking makes the instances or arcs do.
  for (const bool l_bPrune : {false, true}) {
    SCOPED_TRACE(l_bPrune ? "made as arcs name them" : "made by the marking");
    const auto l_net = makeNet({{"P", "UU", l_bPrune ? "0`all" : "1`all"}}, {{"T", "", {{"P", '-', "1`(u,v)"}}, ""}},
                               false, true);
    EXPECT_EQ(messageOf([&] { unfold<unfolding::idd_guard_representation>(l_net, true, nullptr, l_bPrune); }),
              "The place instances 'P' of colour '(a,b_c)' and 'P' of colour '(a_b,c)' would both be named "
              "'P_a_b_c' in the unfolded net.");
  }
  // The same for two bindings of one transition; bindings that differ in what "all" binds alone
  // share their instance.
  const auto l_bindings = makeNet({{"P", "U", "1`all"}}, {{"T", "", {{"P", '-', "1`u++1`v"}}, ""}}, false, true);
  EXPECT_EQ(messageOf([&] { unfold<unfolding::idd_guard_representation>(l_bindings); }),
            "Two transition instances would both be named 'T_a_b_c' in the unfolded net; both are bindings of 'T'.");
  const auto l_all = makeNet({{"P", "U", "1`all"}}, {{"T", "", {{"P", '-', "1`u++1`all"}}, ""}}, false, true);
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_all),
            "P_a=1 P_a_b=1 P_b_c=1 P_c=1 | T_a[P_a-2,P_a_b-1,P_b_c-1,P_c-1] T_a_b[P_a_b-2,P_a-1,P_b_c-1,P_c-1] "
            "T_b_c[P_b_c-2,P_a-1,P_a_b-1,P_c-1] T_c[P_c-2,P_a-1,P_a_b-1,P_b_c-1]");
}

// Whatever a transition instance does to one place instance in one direction is one arc with
// the summed weight: terms of one arc, several arcs, and "all" beside a subtraction.
TEST(UnfoldingNet, OneArcPerPlaceInstanceAndDirection) {
  runCases({
      {"terms of one arc", {{"P", "I", "1`all"}}, {{"T", "[x == 1 && y == 1]", {{"P", '-', "1`x ++ 2`y ++ 1`1"}}, ""}},
       "P_1=1 | T_1_1[P_1-4]", true},
      {"several arcs to one place", {{"P", "I", "1`all"}, {"Q", "I", "0`all"}},
       {{"T", "[x == 2]", {{"P", '-', "1`x"}, {"Q", '+', "1`x"}, {"Q", '+', "2`x"}, {"Q", '+', "1`(x+1)"}}, ""}},
       "P_2=1 Q_2=0 Q_3=0 | T_2[P_2-1,Q_2+3,Q_3+1]", true},
      {"a subtraction leaves what is more", {{"P", "I", "1`all"}},
       {{"T", "[x == 0]", {{"P", '-', "3`x -- 1`x"}, {"P", '+', "1`x -- 1`x"}}, ""}}, "P_0=1 | T_0[P_0-2]", true},
      {"a place both taken from and given to keeps both arcs", {{"P", "I", "1`all"}},
       {{"T", "[x == 0]", {{"P", '-', "1`x"}, {"P", '+', "1`x"}}, ""}}, "P_0=1 | T_0[P_0-1,P_0+1]", true},
      // Arcs of equal place, kind and weight share one record: the sum one instance makes of
      // its arc changes no other instance's.
      {"a sum in one instance leaves the others' arcs alone", {{"P", "I", "1`all"}},
       {{"T", "[x <= 1]", {{"P", '-', "1`all"}, {"P", '-', "1`x"}}, ""}},
       "P_0=1 P_1=1 P_2=1 P_3=1 | T_0[P_0-2,P_1-1,P_2-1,P_3-1] T_1[P_0-1,P_1-2,P_2-1,P_3-1]", true},
  });
}

// Input P: all; output P: all - x - y beside another output, guard x != y. Every binding takes
// a token from each instance of P and gives one back to each instance but x and y, whatever the
// order in which the bindings meet the auxiliary variables of "all". The expected arcs of the
// instances are enumerated here from the bindings.
TEST(UnfoldingNet, AllTakenBesideAllButTheBoundColours) {
  const auto l_net =
      makeNet({{"P", "I", "1`all"}, {"Q", "I", "0`all"}},
              {{"T", "[x != y]", {{"P", '-', "1`all"}, {"P", '+', "1`all -- 1`x -- 1`y"}, {"Q", '+', "1`x"}}, ""}});
  std::multiset<std::set<std::string>> l_expected;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      if (x == y) continue;
      std::set<std::string> l_arcs{"Q_" + std::to_string(x) + "+1"};
      for (int k = 0; k < 4; ++k) {
        l_arcs.insert("P_" + std::to_string(k) + "-1");
        if (k != x && k != y) l_arcs.insert("P_" + std::to_string(k) + "+1");
      }
      l_expected.insert(l_arcs);
    }
  auto arcsOf = [](const andl::Net& p_net) {
    std::multiset<std::set<std::string>> l_instances;
    for (const auto& l_t : *p_net.transitions_) {
      std::set<std::string> l_set;
      for (const auto& l_u : *l_t->updates_) {
        const std::string l_arc = l_u->place_ + (l_u->type_ == andl::UPD_INCREASE ? "+" : "-") + l_u->value_;
        EXPECT_TRUE(l_set.insert(l_arc).second) << l_t->name_ << " repeats " << l_arc;
      }
      l_instances.insert(l_set);
    }
    return l_instances;
  };
  for (bool l_bGecode : {false, true}) {
    SCOPED_TRACE(l_bGecode ? "search" : "diagrams");
    functions::FunctionRegistry l_registry;
    std::unique_ptr<unfolding::net_unfolder_base> l_unfolder;
    if (l_bGecode)
      l_unfolder.reset(new unfolding::net_unfolder<unfolding::gecode_guard_representation>(l_net, l_registry));
    else
      l_unfolder.reset(new unfolding::net_unfolder<unfolding::idd_guard_representation>(l_net, l_registry));
    (*l_unfolder)(true, true);
    EXPECT_EQ(arcsOf(*l_unfolder->result()), l_expected);
  }
}

TEST(UnfoldingNet, RateFunctionsPerInstance) {
  const std::vector<Arc> l_take{{"P", '-', "1`x"}, {"Q", '+', "1`x"}};
  runCases({
      {"a pre-place becomes its instance", {{"P", "I", "1`all"}, {"Q", "I", "0`all"}},
       {{"T", "[x == 3]", l_take, "MassAction(P) * Q"}}, "P_3=1 Q_3=0 | T_3[P_3-1,Q_3+1]:MassAction(P_3)*Q", true},
      {"two pre-place instances are summed", {{"P", "I", "1`all"}},
       {{"T", "[x == 1 && y == 2]", {{"P", '-', "1`x ++ 1`y"}}, "MassAction(P)"}},
       "P_1=1 P_2=1 | T_1_2[P_1-1,P_2-1]:MassAction((P_1+P_2))", true},
      {"guards choose the piece, none holding gives 0", {{"P", "I", "1`all"}},
       {{"T", "[x < 3]", {{"P", '-', "1`x"}}, "[x == 0] 2 ++ [x == 1] 5"}},
       "P_0=1 P_1=1 P_2=1 | T_0[P_0-1]:2 T_1[P_1-1]:5 T_2[P_2-1]:0", true},
      {"the unguarded piece when no guard holds", {{"P", "I", "1`all"}},
       {{"T", "[x < 2]", {{"P", '-', "1`x"}}, "[x == 0] 2 ++ 5"}}, "P_0=1 P_1=1 | T_0[P_0-1]:2 T_1[P_1-1]:5", true},
      {"a bracket after a name names an instance, else its value", {{"P", "I", "1`all"}},
       {{"T", "[x == 2]", {{"P", '-', "1`x"}}, "P[x+1] * [x+1]"}}, "P_2=1 | T_2[P_2-1]:P_3*3", true},
  });
  struct Refusal {
    const char* rate;
    const char* message;
  };
  const Refusal l_refusals[] = {
      {"[x < 2] 2 ++ [x < 3] 5", "T_0 rate function expression does not define a unique rate function\n"},
      {"2 ++ 5", "T_0 rate function expression does not define a unique rate function\n"},
      {"MassAction([x", "syntax error in rate function"},
      {"[x < [2]] 1", "syntax error in rate function"},
      {"[x + 1] 2", "expecting guard in rate function definition\n"},
  };
  for (const Refusal& l_refusal : l_refusals) {
    SCOPED_TRACE(l_refusal.rate);
    const auto l_net = makeNet({{"P", "I", "1`all"}}, {{"T", "[x == 0]", {{"P", '-', "1`x"}}, l_refusal.rate}});
    EXPECT_EQ(messageOf([&] { unfold<unfolding::idd_guard_representation>(l_net); }), l_refusal.message);
  }
}

TEST(UnfoldingNet, DeadInstancesGoWhenAsked) {
  // P_0 has a token; P_1 starts empty and T_1 only gives back what it takes, so T_1 never fires,
  // nor does U_1, which needs Q_1 that only T_1 fills.
  const auto l_net = makeNet({{"P", "I", "1`0"}, {"Q", "I", "0`all"}},
                             {{"T", "[x < 2]", {{"P", '-', "1`x"}, {"P", '+', "1`x"}, {"Q", '+', "1`x"}}, ""},
                              {"U", "[x < 2]", {{"Q", '-', "1`x"}}, ""}});
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net),
            "P_0=1 P_1=0 Q_0=0 Q_1=0 | T_0[P_0-1,P_0+1,Q_0+1] T_1[P_1-1,P_1+1,Q_1+1] U_0[Q_0-1] U_1[Q_1-1]");
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, true, nullptr, true),
            "P_0=1 Q_0=0 | T_0[P_0-1,P_0+1,Q_0+1] U_0[Q_0-1]");
}

// Without dead instances, only bindings whose input tokens some reachable marking holds make
// instances: the markable instances grow from the initial marking through the instances that
// transitions fill, over as many rounds as that takes. The counts are those of the token game
// by hand.
TEST(UnfoldingNet, DeadInstancesAreNeverMade) {
  const Case l_cases[] = {
      // P_1 would only be filled by T_1, which needs a token of P_1 first.
      {"a place only its own taker fills",
       {{"P", "I", "1`0"}},
       {{"T", "[x < 2]", {{"P", '-', "1`x"}, {"P", '+', "2`x"}}, ""}},
       "P_0=1 | T_0[P_0-1,P_0+2]",
       true},
      // T0 comes first but needs what T2 fills, which needs what T1 fills.
      {"tokens spread in later rounds",
       {{"A", "I", "1`0"}, {"B", "I", "0`all"}, {"C", "I", "0`all"}, {"D", "I", "0`all"}},
       {{"T0", "", {{"C", '-', "1`x"}, {"D", '+', "1`x"}}, ""},
        {"T1", "", {{"A", '-', "1`x"}, {"B", '+', "1`x"}}, ""},
        {"T2", "", {{"B", '-', "1`x"}, {"C", '+', "1`x"}}, ""}},
       "A_0=1 B_0=0 C_0=0 D_0=0 | T0_0[C_0-1,D_0+1] T1_0[A_0-1,B_0+1] T2_0[B_0-1,C_0+1]",
       true},
      // Q's tokens fix y for each x: two bindings of sixteen.
      {"a table read and given back binds the variables",
       {{"P", "I", "1`all"}, {"Q", "II", "1`(0,2)++1`(1,3)"}},
       {{"T", "", {{"P", '-', "1`x"}, {"Q", '-', "1`(x,y)"}, {"Q", '+', "1`(x,y)"}}, ""}},
       "P_0=1 P_1=1 Q_0_2=1 Q_1_3=1 | T_0_2[P_0-1,Q_0_2-1,Q_0_2+1] T_1_3[P_1-1,Q_1_3-1,Q_1_3+1]",
       true},
      // T joins A and B, which F and G fill in turns (G steps through the successor table N):
      // each round gives both places fresh tokens, and T gets every pair of them once, the
      // pairs of fresh tokens with old ones too, in the rounds that make them (A_1 and B_0 are
      // fresh in the second, A_2 and B_1 in the third, B_2 in the fourth). A_3 and B_3 are
      // never marked.
      {"two joined places filled in turns",
       {{"A", "I", "1`0"}, {"B", "I", "0`all"}, {"C", "II", "0`all"}, {"N", "II", "1`(0,1)++1`(1,2)"}},
       {{"T", "", {{"A", '-', "1`x"}, {"B", '-', "1`y"}, {"A", '+', "1`x"}, {"B", '+', "1`y"}, {"C", '+', "1`(x,y)"}},
         ""},
        {"F", "", {{"A", '-', "1`x"}, {"A", '+', "1`x"}, {"B", '+', "1`x"}}, ""},
        {"G", "", {{"B", '-', "1`y"}, {"N", '-', "1`(y,x)"}, {"N", '+', "1`(y,x)"}, {"B", '+', "1`y"}, {"A", '+', "1`x"}},
         ""}},
       "A_0=1 A_1=0 A_2=0 B_0=0 B_1=0 B_2=0 C_0_0=0 C_0_1=0 C_0_2=0 C_1_0=0 C_1_1=0 C_1_2=0 C_2_0=0 C_2_1=0 "
       "C_2_2=0 N_0_1=1 N_1_2=1 | T_1_0[A_1-1,B_0-1,A_1+1,B_0+1,C_1_0+1] T_0_0[A_0-1,B_0-1,A_0+1,B_0+1,C_0_0+1] "
       "T_2_0[A_2-1,B_0-1,A_2+1,B_0+1,C_2_0+1] T_2_1[A_2-1,B_1-1,A_2+1,B_1+1,C_2_1+1] "
       "T_0_1[A_0-1,B_1-1,A_0+1,B_1+1,C_0_1+1] T_1_1[A_1-1,B_1-1,A_1+1,B_1+1,C_1_1+1] "
       "T_0_2[A_0-1,B_2-1,A_0+1,B_2+1,C_0_2+1] T_1_2[A_1-1,B_2-1,A_1+1,B_2+1,C_1_2+1] "
       "T_2_2[A_2-1,B_2-1,A_2+1,B_2+1,C_2_2+1] F_0[A_0-1,A_0+1,B_0+1] F_1[A_1-1,A_1+1,B_1+1] "
       "F_2[A_2-1,A_2+1,B_2+1] G_1_0[B_0-1,N_0_1-1,N_0_1+1,B_0+1,A_1+1] G_2_1[B_1-1,N_1_2-1,N_1_2+1,B_1+1,A_2+1]",
       true},
      // A component that is no variable is checked on the instance the binding names.
      {"a successor component",
       {{"P", "I", "1`1"}, {"Q", "II", "1`(2,0)++1`(3,1)"}},
       {{"T", "", {{"P", '-', "1`x"}, {"Q", '-', "1`(x+1,y)"}, {"Q", '+', "1`(x+1,y)"}}, ""}},
       "P_1=1 Q_2_0=1 | T_1_0[P_1-1,Q_2_0-1,Q_2_0+1]",
       true},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.label);
    const auto l_net = makeNet(l_case.places, l_case.transitions);
    try {
      EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, true, nullptr, true), l_case.expected);
      EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net, true, nullptr, true), l_case.expected);
    } catch (const exc::Exc& l_e) {
      ADD_FAILURE() << l_e.getMsg();
    }
  }
}

// A transition bound by a large table (all 10,000 instances of M are marked) waits while others
// have bindings to make; it still meets every token that reaches the place it joins. T steps A
// from k to k+1 up to 4 through M, C copies A to B.
TEST(UnfoldingNet, TransitionsOfLargeTablesMeetEveryToken) {
  auto l_net = makeNet({{"A", "I", "1`0"}, {"B", "I", "0`all"}},
                       {{"T", "[m == k + 1 && m < 5]",
                         {{"A", '-', "1`k"}, {"M", '-', "1`(k,m)"}, {"M", '+', "1`(k,m)"}, {"A", '+', "1`k"},
                          {"A", '+', "1`m"}},
                         ""},
                        {"C", "", {{"A", '-', "1`k"}, {"A", '+', "1`k"}, {"B", '+', "1`k"}}, ""}});
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("K", "{0..99}", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("KK", "PROD(K,K)", andl::CS_INT));
  for (const char* l_name : {"k", "m"}) l_net->variables_->push_back(std::make_shared<andl::Variable>(l_name, "K"));
  l_net->places_->front()->colorset_ = "K";
  (*std::next(l_net->places_->begin()))->colorset_ = "K";
  l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "M", "1`all", "KK"));
  // The diagrams name T's instances by m before k (their variable order), the search by k first.
  auto l_expected = [](bool p_mFirst) {
    std::string l_text = "A_0=1 A_1=0 A_2=0 A_3=0 A_4=0 B_0=0 B_1=0 B_2=0 B_3=0 B_4=0 M_0_1=1 M_1_2=1 M_2_3=1 M_3_4=1 |";
    for (int k = 0; k < 4; ++k) {
      const std::string l_k = std::to_string(k), l_m = std::to_string(k + 1);
      l_text += " T_" + (p_mFirst ? l_m + "_" + l_k : l_k + "_" + l_m) + "[A_" + l_k + "-1,M_" + l_k + "_" + l_m +
                "-1,M_" + l_k + "_" + l_m + "+1,A_" + l_k + "+1,A_" + l_m + "+1]";
    }
    for (int k = 0; k < 5; ++k) {
      const std::string l_k = std::to_string(k);
      l_text += " C_" + l_k + "[A_" + l_k + "-1,A_" + l_k + "+1,B_" + l_k + "+1]";
    }
    return l_text;
  };
  EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, true, nullptr, true), l_expected(true));
  EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net, true, nullptr, true), l_expected(false));
}

// The whole unfolding of a transition that a table place binds makes every binding and goes
// beyond a bound that the unfolding without dead instances keeps within.
TEST(UnfoldingNet, BindingsFromInputTokensKeepWithinTheBound) {
  const auto l_net =
      makeNet({{"P", "I", "1`all"}, {"Q", "II", "1`(0,2)++1`(1,3)"}},
              {{"T", "", {{"P", '-', "1`x"}, {"Q", '-', "1`(x,y)"}, {"Q", '+', "1`(x,y)"}}, ""}});
  // 4 + 16 place instances; whole: 16 instances of T, 36 instances in all; without dead
  // instances: the 14 empty instances of Q are kept for later and 2 instances of T are made.
  for (bool l_bPrune : {false, true}) {
    SCOPED_TRACE(l_bPrune);
    functions::FunctionRegistry l_registry;
    unfolding::UnfoldOptions l_options;
    l_options.maxInstances = 30;
    l_options.pruneDead = l_bPrune;
    unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry, l_options);
    const std::string l_message = messageOf([&] { l_unfolder(true, true); });
    if (l_bPrune) {
      EXPECT_EQ(l_message, "");
      ASSERT_TRUE(l_unfolder.result());
      EXPECT_EQ(l_unfolder.result()->transitions_->size(), 2u);
    } else {
      EXPECT_EQ(l_message,
                "the unfolding is too large: it would make at least 36 instances, more than the bound of 30, at "
                "transition T (16 bindings)");
    }
  }
}

// A place over a colour set of 10^9 colours: marked with every colour it is refused before a
// colour is listed (the stop callback, asked after every unit of work, is never asked), pruned
// or not; empty, it makes only the instances that its arcs name: none, or the one that T fills.
TEST(UnfoldingNet, AnEmptyPlaceOverAHugeColourSetMakesOnlyTheInstancesItsArcsName) {
  struct Case {
    const char* name;
    std::string marking;
    bool receives;  // a transition puts tokens on it
    const char* expected;  // the refusal, or the unfolded net
  };
  const Case l_cases[] = {
      {"marked whole", "1`all", false,
       "the unfolding is too large: it would make at least 1000000004 instances, more than the bound of 1000, at place "
       "P (1000000000 colours of colour set Big)"},
      // No arc reaches an instance of Q: each is isolated.
      {"empty", "", false, "|"},
      {"empty, receiving", "", true,
       "P_1=0 Q_0=1 Q_1=1 Q_2=1 Q_3=1 | T_0[Q_0-1,P_1+1000] T_1[Q_1-1,P_1+1000] T_2[Q_2-1,P_1+1000] "
       "T_3[Q_3-1,P_1+1000]"},
      // As the program writes an empty marking.
      {"no tokens of any colour, receiving", "0`all", true,
       "P_1=0 Q_0=1 Q_1=1 Q_2=1 Q_3=1 | T_0[Q_0-1,P_1+1000] T_1[Q_1-1,P_1+1000] T_2[Q_2-1,P_1+1000] "
       "T_3[Q_3-1,P_1+1000]"}};
  for (const Case& l_case : l_cases)
    for (bool l_bPrune : {false, true}) {
      SCOPED_TRACE(std::string(l_case.name) + (l_bPrune ? ", pruned" : ""));
      std::vector<TransitionSpec> l_transitions;
      if (l_case.receives) l_transitions.push_back({"T", "", {{"Q", '-', "1`x"}, {"P", '+', "1000`1"}}, ""});
      const auto l_net = makeNet({{"P", "Big", l_case.marking}, {"Q", "I", "1`all"}}, l_transitions);
      l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("Big", "{1..1000000000}", andl::CS_INT));
      functions::FunctionRegistry l_registry;
      unfolding::UnfoldOptions l_options;
      l_options.maxInstances = 1000;
      l_options.pruneDead = l_bPrune;
      l_options.stopEvery = 1;
      uint64_t l_nWork = 0;
      l_options.stop = [&l_nWork](uint64_t p_nWork) {
        l_nWork = std::max(l_nWork, p_nWork);
        return false;
      };
      unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry, l_options);
      const std::string l_message = messageOf([&] { l_unfolder(true, true); });
      if (std::string(l_case.expected).rfind("the unfolding", 0) == 0) {
        EXPECT_EQ(l_message, l_case.expected);
        EXPECT_FALSE(l_unfolder.result());
        EXPECT_EQ(l_nWork, 0u);
        continue;
      }
      ASSERT_EQ(l_message, "");
      EXPECT_EQ(shown(*l_unfolder.result()), l_case.expected);
      // Listing the set's colours would be a unit of work each.
      EXPECT_LT(l_nWork, 1000u);
    }
}

// The stop callback is asked within a bounded amount of work in every phase of a run, both
// representations, pruned or not, with the work counted so far; the work counted covers the
// instances made. Its "stop" at any call ends the run there, with no result.
TEST(UnfoldingNet, TheStopCallbackIsAskedWithinBoundedWorkAndEndsTheRun) {
  // P over 3000 colours marked whole, T moving x from P to Q, U from Q back with a guard.
  const auto l_net = makeNet({{"P", "Big", "1`all"}, {"Q", "Big", ""}},
                             {{"T", "", {{"P", '-', "1`b"}, {"Q", '+', "1`b"}}, ""},
                              {"U", "[b > 0]", {{"Q", '-', "1`b"}, {"P", '+', "1`b"}}, ""}});
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("Big", "{1..3000}", andl::CS_INT));
  l_net->variables_->push_back(std::make_shared<andl::Variable>("b", "Big"));
  auto l_run = [&](bool p_prune, bool p_idd, std::function<bool(uint64_t)> p_stop) {
    functions::FunctionRegistry l_registry;
    unfolding::UnfoldOptions l_options;
    l_options.pruneDead = p_prune;
    l_options.stopEvery = 1000;
    l_options.stop = std::move(p_stop);
    std::shared_ptr<andl::Net> l_result;
    const std::string l_message = messageOf([&] {
      if (p_idd) {
        unfolding::net_unfolder<unfolding::idd_guard_representation> l_unfolder(l_net, l_registry, l_options);
        l_unfolder(true, true);
        l_result = l_unfolder.result();
      } else {
        unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry, l_options);
        l_unfolder(true, true);
        l_result = l_unfolder.result();
      }
    });
    return std::make_pair(l_message, l_result);
  };
  for (bool l_bPrune : {false, true})
    for (bool l_bIdd : {true, false}) {
      SCOPED_TRACE(std::string(l_bIdd ? "idd" : "gecode") + (l_bPrune ? ", pruned" : ""));
      uint64_t l_last = 0, l_largest = 0;
      size_t l_calls = 0;
      const auto l_whole = l_run(l_bPrune, l_bIdd, [&](uint64_t p_work) {
        l_largest = std::max(l_largest, p_work - l_last);
        l_last = p_work;
        ++l_calls;
        return false;
      });
      ASSERT_TRUE(l_whole.second) << l_whole.first;
      EXPECT_EQ(l_whole.second->places_->size(), 6000u);
      // An instance with its two arcs is the most one step counts.
      EXPECT_LE(l_largest, 1000u + 3u);
      EXPECT_GE(l_last, 2 * (l_whole.second->places_->size() + l_whole.second->transitions_->size()) - 1000);
      for (size_t l_at : {size_t(0), l_calls / 3, 2 * l_calls / 3, l_calls - 1}) {
        SCOPED_TRACE("stopped at call " + std::to_string(l_at) + " of " + std::to_string(l_calls));
        size_t l_call = 0, l_after = 0;
        const auto l_stopped = l_run(l_bPrune, l_bIdd, [&](uint64_t) {
          if (l_call > l_at) ++l_after;
          return l_call++ == l_at;
        });
        EXPECT_EQ(l_stopped.first.rfind("the unfolding was stopped after ", 0), 0u) << l_stopped.first;
        EXPECT_FALSE(l_stopped.second);
        EXPECT_EQ(l_after, 0u);
      }
    }
}

TEST(UnfoldingNet, InstancesKnowTheirColouredNames) {
  const auto l_net = makeNet({{"P_x", "I", "1`2"}}, {{"T_y", "[x == 2]", {{"P_x", '-', "1`x"}}, "P_x"}});
  functions::FunctionRegistry l_registry;
  unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry);
  l_unfolder(true, true);
  EXPECT_EQ(zelk_test::DumpNet(*l_unfolder.result()),
            "net 2 [hand]\nvaluesets ()\n"
            "constant 0 N group=all (3)\n"
            "place 1 P_x_2 = 1 cs= coloured=P_x\n"
            "transition 1 T_y_2 guard= : : [P_x_2 2- 1] : P_x_2 coloured=T_y\n");
}

// At log level 3 the run reports its steps, the overlap of marking guards and the isolated
// instances it leaves out; below that level it writes nothing.
TEST(UnfoldingNet, ProgressLinesAtLevelThree) {
  const auto l_net = makeNet({{"P", "I", "[x < 2] 1`x ++ [x < 3] 2`x"}, {"Q", "I", "[x < 1] 1`x ++ [x > 2] 1`x"},
                              {"R", "S", "1`a"}},
                             {{"T", "[x < 2]", {{"P", '-', "1`x"}, {"Q", '+', "1`x"}}, ""}});
  struct Level {
    aux::loglevel_e level;
    bool lines;
  };
  for (const Level& l_case : {Level{aux::logInfo, true}, Level{aux::logWarning, false}}) {
    SCOPED_TRACE(int(l_case.level));
    aux::loglevel() = l_case.level;
    testing::internal::CaptureStderr();
    unfold<unfolding::idd_guard_representation>(l_net);
    const std::string l_log = testing::internal::GetCapturedStderr();
    aux::loglevel() = aux::logSilent;
    if (!l_case.lines) {
      EXPECT_EQ(l_log, "");
      continue;
    }
    // Each step line follows a line of 26 dashes.
    for (const char* l_step : {"checking the constant defintions\n", "checking the colorset defintions\n",
                               "checking the variables \n", "unfolding the places  \n", "unfolding the transitions  \n"}) {
      const size_t l_at = l_log.find(l_step);
      ASSERT_NE(l_at, std::string::npos) << l_step;
      const size_t l_lineStart = l_log.rfind('\n', l_at);
      ASSERT_NE(l_lineStart, std::string::npos) << l_step;
      const size_t l_prevEnd = l_log.rfind('\n', l_lineStart - 1);
      const size_t l_prevStart = l_prevEnd == std::string::npos ? 0 : l_prevEnd + 1;
      const std::string l_prev = l_log.substr(l_prevStart, l_lineStart - l_prevStart);
      EXPECT_EQ(l_prev.substr(l_prev.size() - 27), " --------------------------") << l_step;
    }
    for (const char* l_line : {"N = 3", "x --> I", "checking colorset <E>", "enum:green = 1",
                               "check whether all guards define disjoint solutions sets!",
                               "create  the remaining places with 0 tokens", "P unfolded to 4 places\n", "trans: T",
                               "guard <[x < 2]>", "T unfolded to 2 transitions and 4 arcs\n", "ilosated place P_2",
                               "ilosated place R_a", "7 ilosated places removed"})
      EXPECT_NE(l_log.find(l_line), std::string::npos) << l_line;
    // P's guards overlap (x = 0 and 1 meet both); Q's do not.
    const size_t l_atQ = l_log.find("place Q with colorset I");
    ASSERT_NE(l_atQ, std::string::npos);
    const size_t l_overlap = l_log.find("throw exception, non disjoint guards");
    EXPECT_LT(l_overlap, l_atQ);
    EXPECT_EQ(l_log.find("throw exception, non disjoint guards", l_atQ), std::string::npos);
  }
}

// A run beyond its bound is refused with the node it passes it at: up front, where every
// binding of an unguarded transition makes an instance; as it passes the bound, where a guard
// might leave fewer; and past the arcs the bound allows for each instance. Within the bound it
// unfolds.
TEST(UnfoldingNet, UnfoldingsBeyondTheBoundAreRefusedWithTheirSize) {
  struct Case {
    std::string guard;
    size_t bound, arcsPerInstance;
    std::string expected;  // empty where the net unfolds
  };
  // 4 + 16 place instances, then 16 instances of T with three arcs each: 36 instances, 48 arcs
  // (past 36 at the 13th binding).
  const Case l_cases[] = {
      {"", 35, 4,
       "the unfolding is too large: it would make at least 36 instances, more than the bound of 35, at transition T "
       "(16 bindings)"},
      {"[x >= 0]", 35, 4,
       "the unfolding is too large: it would make at least 36 instances, more than the bound of 35, at transition T "
       "(up to 16 bindings)"},
      {"[x >= 0]", 36, 1,
       "the unfolding is too large: it would make at least 39 arcs, more than 1 for each of the 36 instances the "
       "bound allows, at transition T (up to 16 bindings)"},
      {"", 36, 4, ""},
      {"[x >= 0]", 36, 4, ""},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.guard + " " + std::to_string(l_case.bound) + " " + std::to_string(l_case.arcsPerInstance));
    const auto l_net = makeNet(
        {{"P", "I", "1`all"}, {"Q", "II", "0`all"}},
        {{"T", l_case.guard, {{"P", '-', "1`x"}, {"Q", '+', "1`(x,y)"}, {"Q", '+', "1`(y,x)"}}, ""}});
    for (int l_nRep = 0; l_nRep < 2; ++l_nRep) {
      SCOPED_TRACE(l_nRep == 0 ? "diagrams" : "search");
      functions::FunctionRegistry l_registry;
      unfolding::UnfoldOptions l_options;
      l_options.maxInstances = l_case.bound;
      l_options.arcsPerInstance = l_case.arcsPerInstance;
      std::shared_ptr<andl::Net> l_result;
      std::string l_message;
      if (l_nRep == 0) {
        unfolding::net_unfolder<unfolding::idd_guard_representation> l_unfolder(l_net, l_registry, l_options);
        l_message = messageOf([&] { l_unfolder(true, true); });
        l_result = l_unfolder.result();
      } else {
        unfolding::net_unfolder<unfolding::gecode_guard_representation> l_unfolder(l_net, l_registry, l_options);
        l_message = messageOf([&] { l_unfolder(true, true); });
        l_result = l_unfolder.result();
      }
      EXPECT_EQ(l_message, l_case.expected);
      EXPECT_EQ(l_result != nullptr, l_case.expected.empty());
      if (l_result) EXPECT_EQ(l_result->transitions_->size(), 16u);
    }
  }
}
