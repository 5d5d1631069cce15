// The net model's records, the net builders and replaceAll.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NetDump.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Replace.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;

// Counts arcs over a net whose lists hold gaps: a null transition, a null condition, a null update
// and a transition without lists. Every public list pointer of a fresh Net must be usable at once,
// since the test pushes into transitions_ without creating it.
TEST(NetModel, ANewNetIsEmptyAndArcsCountPresentEntriesOnly) {
  Net l_net;
  EXPECT_TRUE(l_net.functions_->empty() && l_net.constants_->empty() && l_net.colorsets_->empty() &&
              l_net.variables_->empty() && l_net.colorfunctions_->empty() && l_net.places_->empty() &&
              l_net.observers_->empty() && l_net.transitions_->empty() && l_net.coarse_->empty() &&
              l_net.valuesets_->empty() && l_net.name_.empty());
  EXPECT_EQ(l_net.nrArcs(), 0u);

  auto l_t1 = std::make_shared<Transition>(TR_NONE, "t1");
  l_t1->addCondition("p", "1", COND_GREATER_EQUAL);
  l_t1->addUpdate("p", "1", UPD_DECREASE);
  l_t1->addUpdate("q", "1", UPD_INCREASE);
  // A null entry in each list must be skipped, not counted or dereferenced. The expected total is
  // one condition plus two updates from t1, so 1 + 2 = 3, with nothing from the null transition or
  // from t2.
  l_t1->conditions_->push_back(nullptr);
  l_t1->updates_->push_back(nullptr);
  // Both lists absent: no arcs.
  auto l_t2 = std::make_shared<Transition>(TR_NONE, "t2", "", nullptr, nullptr, "");
  l_net.transitions_->push_back(l_t1);
  l_net.transitions_->push_back(nullptr);
  l_net.transitions_->push_back(l_t2);
  EXPECT_EQ(l_net.nrArcs(), 3u);
}

TEST(NetModel, RecordsDeriveTheirKindsAndOperators) {
  // The two constructors derive in opposite directions. Given an operator character, Update works
  // out the type, and a character without a type of its own, such as '*', becomes UPD_OTHER while
  // op_ keeps it. Given a type, it works out the character.
  EXPECT_EQ(Update("p", '*', "2").type_, UPD_OTHER);
  EXPECT_EQ(Update("p", '*', "2").op_, '*');
  EXPECT_EQ(Update("p", '-', "2").type_, UPD_DECREASE);
  EXPECT_EQ(Update("p", "2", UPD_INCREASE).op_, '+');
  EXPECT_EQ(Update("p", "2", UPD_ASSIGN).op_, '=');
  // Indexed by the numeric value of TrType, so reordering the enumerators breaks the match. Both
  // ends, 0 and 6, have no keyword and give empty text.
  const char* const l_words[] = {"", "stochastic", "immediate", "scheduled", "deterministic", "continuous", ""};
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(Transition(static_cast<TrType>(i), "t").type_str(), l_words[i]) << i;
  EXPECT_EQ(netTypeKeyword(COLGSPN), "colgspn");
  EXPECT_EQ(netTypeKeyword(16), "");
  // The short constructor leaves the texts empty but creates both lists. That is what lets
  // addCondition and addUpdate be called on a new transition, whereas the long constructor takes
  // the list pointers it is given, even null ones.
  Transition l_short(TR_STOCHASTIC, "t");
  EXPECT_TRUE(l_short.guard_.empty() && l_short.function_.empty() && !l_short.reversible_);
  EXPECT_TRUE(l_short.conditions_ && l_short.updates_);
}

TEST(NetModel, AConstantCopyIsIndependent) {
  Constant l_c(CT_DOUBLE, "k", "g", {"1", "", "3"});
  // copy() hands back a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<Constant> l_copy(l_c.copy());
  EXPECT_EQ(l_copy->values_, l_c.values_);
  // Changes both a list element and a plain member: if the copy shared its value list with the
  // source, l_c.values_[0] would turn into "9" here.
  l_copy->values_[0] = "9";
  l_copy->name_ = "other";
  EXPECT_EQ(l_c.values_[0], "1");
  EXPECT_EQ(l_c.name_, "k");
  // The source is a temporary that is gone after this statement, so the copy must not refer back
  // to it.
  std::unique_ptr<Constant> l_empty(Constant(CT_INT, "n", "all", {}).copy());
  EXPECT_TRUE(l_empty->values_.empty());
}

TEST(NetBuilder, ValueSetsKeepTheirFirstPosition) {
  simple_net_builder l_b;
  // The second "a" still takes a slot. The list becomes a, b, a, c, so "a" is found at 0 and "c"
  // at 3, not 2. Positions are indexes into valuesets_, and dropping the repeat would shift the
  // later ones.
  for (const char* l_name : {"a", "b", "a", "c"}) l_b.registerValueSet(l_name);
  EXPECT_EQ(l_b.getValueSetPosition("a"), 0u);
  EXPECT_EQ(l_b.getValueSetPosition("b"), 1u);
  EXPECT_EQ(l_b.getValueSetPosition("c"), 3u);
  // An unregistered name yields 0, the same answer as for the first set, so the position alone
  // does not tell whether a name is known.
  EXPECT_EQ(l_b.getValueSetPosition("x"), 0u);
  EXPECT_EQ(*l_b.get()->valuesets_, (std::vector<std::string>{"a", "b", "a", "c"}));
  EXPECT_EQ(l_b.lastRegisteredGroup(), "all");
  l_b.registerGroup("g");
  EXPECT_EQ(l_b.lastRegisteredGroup(), "g");
}

TEST(NetBuilder, ConstantValuesFallBackToTheFirst) {
  simple_net_builder l_b;
  for (const char* l_name : {"s0", "s1", "s2"}) l_b.registerValueSet(l_name);
  // The values line up with the value sets by position: s0 has "1", s1 has an empty entry and s2
  // has "3".
  auto l_c = std::make_shared<Constant>(CT_INT, "c", "g", std::vector<std::string>{"1", "", "3"});
  EXPECT_EQ(l_b.constantValue(l_c), "1");
  const struct {
    const char* selected;
    // Selecting s2 gives position 2 and so "3". Selecting s1 gives position 1, whose entry is
    // empty, so the first value "1" is used. An unknown set resolves to position 0.
    const char* value;
  } l_cases[] = {{"s2", "3"}, {"s1", "1"}, {"unknown", "1"}, {"s0", "1"}, {"", "1"}};
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.selected);
    // Each call replaces the previous selection for the same group; otherwise the "3" of the first
    // row would persist.
    l_b.registerEnvironmentValue("g", l_case.selected);
    EXPECT_EQ(l_b.constantValue(l_c), l_case.value);
  }
  // With no values there is no first one to fall back to, and the result is empty text instead of
  // an access past the end.
  EXPECT_EQ(l_b.constantValue(std::make_shared<Constant>(CT_INT, "n", "g", std::vector<std::string>{})), "");
  // A constant without a group is looked up under "all"; a short value list falls back too.
  zelkmc::misc::environment l_env;
  l_env["all"] = "s2";
  l_b.setEnvironment(l_env);
  // Changing the caller's map after setEnvironment must have no effect, as the builder keeps its
  // own copy. If it held a reference, groupIndex would return 0 instead of 2.
  l_env["all"] = "s0";
  EXPECT_EQ(l_b.groupIndex(""), 2u);
  EXPECT_EQ(l_b.constantValue(std::make_shared<Constant>(CT_INT, "n", "", std::vector<std::string>{"1", "2", "7"})), "7");
  // Index 2 lies past the end of a two-value list, so the first value is returned.
  EXPECT_EQ(l_b.constantValue(std::make_shared<Constant>(CT_INT, "n", "", std::vector<std::string>{"1", "2"})), "1");
}

TEST(NetBuilder, RefusesDuplicateNamesAndKeepsTheNet) {
  simple_net_builder l_b;
  l_b.addPlace(std::make_shared<Place>(PL_NONE, "p", "1"));
  l_b.addPlace(std::make_shared<Place>(PL_NONE, "q", "1"));
  try {
    // The name decides, not the content: this place has a different marking and is still refused.
    // The check must come before the insertion, because the list has to stay at p, q after the
    // exception.
    l_b.addPlace(std::make_shared<Place>(PL_NONE, "p", "2"));
    FAIL();
  } catch (const zelkmc::exc::ParseExc& l_e) {
    EXPECT_EQ(l_e.getMsg(), "non unique identifier: p");
  }
  ASSERT_EQ(l_b.get()->places_->size(), 2u);
  EXPECT_EQ(l_b.get()->places_->back()->name_, "q");
  // Places and transitions are named apart.
  l_b.addTransition(std::make_shared<Transition>(TR_NONE, "p"));
  // The first transition p was accepted beside the place p; only the second clashes, with its own
  // kind.
  EXPECT_THROW(l_b.addTransition(std::make_shared<Transition>(TR_NONE, "p")), zelkmc::exc::ParseExc);
  l_b.addCoarse(std::make_shared<Coarse>(COARSE_PLACE, "C", std::vector<std::string>{}));
  EXPECT_THROW(l_b.addCoarse(std::make_shared<Coarse>(COARSE_PLACE, "C", std::vector<std::string>{})),
               zelkmc::exc::ParseExc);
  EXPECT_EQ(l_b.get()->transitions_->size(), 1u);
  EXPECT_EQ(l_b.get()->coarse_->size(), 1u);
}

TEST(NetBuilder, AnElementBelongsToOneCoarseNode) {
  simple_net_builder l_b;
  for (const char* l_name : {"p1", "p2", "x"}) l_b.addPlace(std::make_shared<Place>(PL_NONE, l_name, "1"));
  l_b.addTransition(std::make_shared<Transition>(TR_NONE, "x"));
  // Turns the outcome into text, either "added" or the exception's message. The calls below build
  // on each other, since each accepted node claims its members for good, so their order matters.
  auto l_coarse = [&](int p_kind, const char* p_name, std::vector<std::string> p_members) {
    try {
      l_b.addCoarse(std::make_shared<Coarse>(p_kind, p_name, p_members));
    } catch (const zelkmc::exc::ParseExc& l_e) {
      return l_e.getMsg();
    }
    return std::string("added");
  };
  EXPECT_EQ(l_coarse(COARSE_PLACE, "C1", {"p1", "p2"}), "added");
  EXPECT_EQ(l_coarse(COARSE_PLACE, "C2", {"p1"}), "coarse 'C2': place 'p1' is already assigned to coarse 'C1'");
  // A refused node keeps none of its members.
  EXPECT_EQ(l_coarse(COARSE_TRANSITION, "C3", {"x", "x"}),
            "coarse 'C3': transition 'x' is already assigned to coarse 'C3'");
  // Succeeds only if the refusal above released both the name C3 and the claim on x.
  EXPECT_EQ(l_coarse(COARSE_TRANSITION, "C3", {"x"}), "added");
  // The place x may be grouped as well as the transition x.
  EXPECT_EQ(l_coarse(COARSE_PLACE, "C4", {"x"}), "added");
  // A name of no element of the node's kind is a nested coarse node.
  EXPECT_EQ(l_coarse(COARSE_TRANSITION, "C5", {"p2", "C1"}), "added");
  // C5 is a transition node, so its "p2" matched no transition and was claimed as a coarse name.
  // That claim is separate from the place p2 held by C1, and it is the one C6 runs into.
  EXPECT_EQ(l_coarse(COARSE_TRANSITION, "C6", {"p2"}), "coarse 'C6': coarse 'p2' is already assigned to coarse 'C5'");
  // C1, C3, C4 and C5 remain; the refused attempts left nothing behind.
  EXPECT_EQ(l_b.get()->coarse_->size(), 4u);
}

TEST(NetBuilder, TheNetOutlivesItsBuilder) {
  std::shared_ptr<Net> l_net;
  {
    simple_net_builder l_b;
    l_b.setType(SPN);
    l_b.setName("n");
    l_b.addPlace(std::make_shared<Place>(PL_DISCRETE, "p", "1"));
    // Ownership is shared, so the net stays alive when the builder is destroyed at the end of this
    // block.
    l_net = l_b.get();
  }
  EXPECT_EQ(zelk_test::DumpNet(*l_net), "net 2 [n]\nvaluesets ()\nplace 1 p = 1 cs=\n");
}

TEST(ReplaceAll, ReplacesEveryOccurrence) {
  const struct {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* result;
  } l_cases[] = {
      {"1-5", "-", "..", "1..5"},
      {"x=all()+all()", "all()", "all", "x=all+all"},
      {"all()+auto()+all()", "all()", "all", "all+auto()+all"},
      {"all()all()all()", "all()", "all", "allallall"},
      {"a<>b<>c", "<>", "!=", "a!=b!=c"},
      {"1,2,3", ",", "+", "1+2+3"},
      {"aaaa", "aa", "a", "aa"},
      {"ab", "", "X", "XaXbX"},
      {"", "", "X", "X"},
      {"abc", "x", "y", "abc"},
      {"abab", "ab", "", ""},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(std::string(l_c.text) + " / " + l_c.pattern);
    // replaceAll edits its argument in place, so each row works on a fresh string.
    std::string l_s = l_c.text;
    zelkmc::aux::replaceAll(l_s, l_c.pattern, l_c.replacement);
    EXPECT_EQ(l_s, l_c.result);
  }
}
