// An arc's values against its place's colour set, and the arcs several coloured arcs give one
// place instance, in the net unfolder: a binding that needs tokens of a colour no instance of
// the place holds makes no instance, as does one whose input arcs name no token; an output of
// such a colour is refused; the tests of several arcs all hold (the largest read weight, the
// smallest inhibitor weight, one equal weight) and the resets of several arcs all reset; an
// inhibitor or reset arc adds no instance of a binding that takes nothing; a marking of a colour
// outside its place's set is refused. Hand counts are the oracle, for both representations,
// with and without dead instances.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExcMessage.h"
#include "zelk/andl/Net.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc;

namespace {

using zelk_test::messageOf;

// An arc: its place, kind ('-' taken, '+' given, '=' reset, or a condition: 'r' read, 'i'
// inhibitor, 'e' equal) and inscription.
struct Arc {
  std::string place;
  char kind;
  std::string expression;
};

// I = {1..3} (x, y), V = {2..5} (v), the dot set; P over I marked with every colour once, Q over
// I empty, R over V empty, D over the dot set with one token; the transition T.
std::shared_ptr<andl::Net> makeNet(const std::vector<Arc>& p_arcs, const std::string& p_guard = std::string()) {
  auto l_net = std::make_shared<andl::Net>();
  l_net->type_ = andl::COLXPN;
  l_net->name_ = "bounds";
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("I", "{1..3}", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("V", "{2..5}", andl::CS_INT));
  l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("Dot", "{dot}", andl::CS_DOT));
  for (const char* l_name : {"x", "y"}) l_net->variables_->push_back(std::make_shared<andl::Variable>(l_name, "I"));
  l_net->variables_->push_back(std::make_shared<andl::Variable>("v", "V"));
  l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "P", "1`all", "I"));
  l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "Q", "", "I"));
  l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "R", "", "V"));
  l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "D", "1`dot", "Dot"));
  auto l_t = std::make_shared<andl::Transition>(andl::TR_STOCHASTIC, "T");
  l_t->guard_ = p_guard;
  for (const Arc& l_arc : p_arcs) {
    switch (l_arc.kind) {
      case '-': l_t->addUpdate(l_arc.place, l_arc.expression, andl::UPD_DECREASE); break;
      case '+': l_t->addUpdate(l_arc.place, l_arc.expression, andl::UPD_INCREASE); break;
      case '=': l_t->addUpdate(l_arc.place, l_arc.expression, andl::UPD_ASSIGN); break;
      case 'r': l_t->addCondition(l_arc.place, l_arc.expression, andl::COND_GREATER_EQUAL); break;
      case 'i': l_t->addCondition(l_arc.place, l_arc.expression, andl::COND_LESS); break;
      default: l_t->addCondition(l_arc.place, l_arc.expression, andl::COND_EQUAL); break;
    }
  }
  l_net->transitions_->push_back(l_t);
  return l_net;
}

// "T_1[P_1-1,Q_2+1,P_3>=2]" for every instance, or the refusal.
template <class Rep>
std::string unfold(const std::shared_ptr<andl::Net>& p_net, bool p_prune) {
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry, l_options);
  const std::string l_refusal = messageOf([&] { l_unfolder(true, true); });
  if (!l_refusal.empty()) return l_refusal;
  std::string l_text;
  for (const auto& l_t : *l_unfolder.result()->transitions_) {
    l_text += (l_text.empty() ? "" : " ") + l_t->name_ + "[";
    std::string l_arcs;
    for (const auto& l_u : *l_t->updates_)
      l_arcs += (l_arcs.empty() ? "" : ",") + l_u->place_ +
                (l_u->type_ == andl::UPD_INCREASE ? "+" : l_u->type_ == andl::UPD_ASSIGN ? "=" : "-") + l_u->value_;
    for (const auto& l_c : *l_t->conditions_)
      l_arcs += (l_arcs.empty() ? "" : ",") + l_c->place_ +
                (l_c->type_ == andl::COND_GREATER_EQUAL ? ">=" : l_c->type_ == andl::COND_LESS ? "<" : "==") +
                l_c->value_;
    l_text += l_arcs + "]";
  }
  return l_text;
}

TEST(UnfoldingColourBounds, BindingsTakeWhatTheirPlacesCanHoldAndArcsOfOnePlaceHoldTogether) {
  const struct {
    const char* label;
    std::vector<Arc> arcs;
    std::string guard;
    std::string expected;
    // Without dead instances, where it differs: arcs of instances that never hold a token go.
    const char* pruned = nullptr;
  } l_cases[] = {
      // v = 4 and v = 5 would take from P's instances 4 and 5, which P over 1..3 has not.
      {"an input variable of an overlapping set", {{"P", '-', "v"}, {"R", '+', "v"}}, "",
       "T_2[P_2-1,R_2+1] T_3[P_3-1,R_3+1]"},
      {"a read arc of an overlapping set", {{"P", 'r', "v"}, {"D", '-', "dot"}}, "",
       "T_2[D_dot-1,P_2>=1] T_3[D_dot-1,P_3>=1]"},
      // An inhibitor arc of a colour no instance holds stops nothing.
      {"an inhibitor arc past the set's end", {{"D", '-', "dot"}, {"P", 'i', "x+1"}}, "",
       "T_1[D_dot-1,P_2<1] T_2[D_dot-1,P_3<1] T_3[D_dot-1]"},
      {"an output past the set's end", {{"P", '-', "x"}, {"Q", '+', "x+1"}}, "",
       "The net cannot be unfolded: the arc between the transition 'T' and the place 'Q' is inscribed 'x+1', which "
       "gives the value '4' under a binding the transition can fire with, and '4' is not a colour of the place's "
       "colour set 'I'."},
      // The guard keeps x + 1 within I: nothing to refuse.
      {"an output kept within its set by the guard", {{"P", '-', "x"}, {"Q", '+', "x+1"}}, "[x<3]",
       "T_1[P_1-1,Q_2+1] T_2[P_2-1,Q_3+1]"},
      // Under x = 2 and 3 the input arcs name no token: the coloured game does not fire those
      // bindings, nor do their instances fire from nothing; nor is x + 1 = 4 refused there.
      {"input arcs that name no token", {{"P", '-', "[x=1]x"}, {"Q", '+', "x+1"}}, "", "T_1[P_1-1,Q_2+1]"},
      {"a difference that takes everything", {{"P", '-', "x--x"}, {"D", '+', "dot"}}, "", ""},
      // An inhibitor or reset arc of Q, which stays empty, holds no token to bind: it makes no
      // instance of x = 2 and 3, which would give a token from nothing.
      {"an inhibitor arc beside input arcs that name no token",
       {{"P", '-', "[x=1]x"}, {"D", '+', "dot"}, {"Q", 'i', "x"}}, "", "T_1[P_1-1,D_dot+1,Q_1<1]",
       "T_1[P_1-1,D_dot+1]"},
      {"a reset arc beside input arcs that name no token", {{"P", '-', "[x=1]x"}, {"D", '+', "dot"}, {"Q", '=', "x"}},
       "", "T_1[P_1-1,D_dot+1,Q_1=0]", "T_1[P_1-1,D_dot+1]"},
      // Two coloured read arcs of one place: the larger weight; inhibitor arcs: the smaller.
      {"read arcs of one place", {{"P", 'r', "x"}, {"P", 'r', "2`x"}, {"D", '-', "dot"}}, "[x=1]",
       "T_1[D_dot-1,P_1>=2]"},
      {"inhibitor arcs of one place", {{"P", 'i', "x"}, {"P", 'i', "3`x"}, {"D", '-', "dot"}}, "[x=1]",
       "T_1[D_dot-1,P_1<1]"},
      {"equal arcs of one place alike", {{"P", 'e', "x"}, {"P", 'e', "1`x"}, {"D", '-', "dot"}}, "[x=1]",
       "T_1[D_dot-1,P_1==1]"},
      {"equal arcs of one place that differ", {{"P", 'e', "x"}, {"P", 'e', "2`x"}, {"D", '-', "dot"}}, "[x=1]", ""},
      // The resets of two arcs both reset, a difference beside them or not.
      {"resets of one place", {{"P", '=', "2`x--1`y"}, {"P", '=', "y"}, {"D", '-', "dot"}}, "[x=1 & y=2]",
       "T_1_2[P_1=2,P_2=0,D_dot-1]"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.label);
    const auto l_net = makeNet(l_case.arcs, l_case.guard);
    for (const bool l_prune : {false, true}) {
      SCOPED_TRACE(l_prune ? "without dead instances" : "every instance");
      const std::string l_expected = l_prune && l_case.pruned ? l_case.pruned : l_case.expected;
      EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, l_prune), l_expected);
      EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net, l_prune), l_expected);
    }
  }
}

// A marking that gives its place a colour outside the place's set is refused, naming the place
// and the colour, rather than kept on an instance no colour of the set names; a value of another
// enumeration is refused as well, rather than read as the value at its place in the place's.
TEST(UnfoldingColourBounds, AMarkingOfAColourOutsideItsPlacesSetIsRefused) {
  const struct {
    const char* set;
    const char* marking;
    const char* colour;  // the one refused, or null where the marking is the set's
  } l_cases[] = {
      {"V", "1`2++1`5", nullptr}, {"I", "1`2++1`5", "5"},          {"I", "2`0", "0"},
      {"E", "1`red", nullptr},    {"E", "1`red++1`cyan", "cyan"}, {"E", "1`magenta", "magenta"},
      {"II", "1`(1,2)++1`(1,5)", "(1,5)"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(std::string(l_case.set) + " " + l_case.marking);
    auto l_net = std::make_shared<andl::Net>();
    l_net->type_ = andl::COLXPN;
    l_net->name_ = "markings";
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("I", "{1..3}", andl::CS_INT));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("V", "{2..5}", andl::CS_INT));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("II", "PROD(I,I)", andl::CS_INT));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("E", "{red,green}", andl::CS_ENUM));
    l_net->colorsets_->push_back(std::make_shared<andl::Colorset>("F", "{blue,cyan,magenta}", andl::CS_ENUM));
    l_net->places_->push_back(std::make_shared<andl::Place>(andl::PL_DISCRETE, "M", l_case.marking, l_case.set));
    for (const bool l_prune : {false, true}) {
      SCOPED_TRACE(l_prune ? "without dead instances" : "every instance");
      const std::string l_expected =
          l_case.colour ? std::string("The net cannot be unfolded: the marking of the place 'M' gives the colour '") +
                              l_case.colour + "', and '" + l_case.colour +
                              "' is not a colour of the place's colour set '" + l_case.set + "'."
                        : std::string();
      EXPECT_EQ(unfold<unfolding::idd_guard_representation>(l_net, l_prune), l_expected);
      EXPECT_EQ(unfold<unfolding::gecode_guard_representation>(l_net, l_prune), l_expected);
    }
  }
}

}  // namespace
