/*
 * Counts, maxima, single-state picks and printed texts of state sets are checked, partly against
 * fixed results and partly against a bit vector with one bit per state. Random sets come in both
 * forms: the diagram goes to the library call, the bits to a plain loop, and the two answers must
 * agree. A Universe opens the tests and is declared before the sets, so it outlives them. The
 * output tests also use process-wide state, the stderr capture and the interrupt flag, which they
 * put back before they end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ExcMessage.h"
#include "IddTestSupport.h"
#include "zelk/auxi/Interrupt.h"
#include "zelk/idd/Idd.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::idd;
using namespace idd_test;
using zelk_test::messageOf;
using zelkmc::aux::LongInt;

namespace {
std::string statesText(const Idd& a, unsigned max = 100) {
  std::ostringstream l_os;
  printStates(a, l_os, max);
  return l_os.str();
}

std::string formulaText(const Idd& a) {
  std::ostringstream l_os;
  l_os << a;
  return l_os.str();
}

// Limits two variables at once: (EQ, 0, 1, LT, 1, 5) is the set with variable 0 at 1 and variable
// 1 in 0..4; further variables stay open.
Idd both(Idd::EqType k1, unsigned v1, unsigned c1, Idd::EqType k2, unsigned v2, unsigned c2) {
  return intsec(Idd(k1, v1, c1), Idd(k2, v2, c2));
}
}  // namespace

TEST(IddCount, CountsMaximaAndPicksAgreeWithBruteForce) {
  Universe l_universe(3);
  const Box l_box{3, 8};
  std::mt19937 l_rng(99);
  std::bernoulli_distribution l_coin(0.5);
  for (int i = 0; i < 80; ++i) {
    SCOPED_TRACE("set " + std::to_string(i));
    const RandomSet x = randomSet(l_rng, l_box, 3);
    EXPECT_EQ(getStateNr(x.set), LongInt(unsigned(count(x.bits))));

    // Not numbers but a yes or no for each variable: with {true, false, true} the state (2, 5, 3)
    // weighs 2 + 3 = 5. An empty set leaves l_nMax at 0, which is then the expected maximum.
    std::vector<bool> l_weights{l_coin(l_rng), l_coin(l_rng), l_coin(l_rng)};
    unsigned l_nMax = 0;
    for (size_t s = 0; s < x.bits.size(); ++s) {
      if (!x.bits[s]) continue;
      const std::vector<unsigned> l_state = l_box.state(s);
      unsigned l_nSum = 0;
      for (unsigned v = 0; v < 3; ++v) l_nSum += l_weights[v] ? l_state[v] : 0;
      l_nMax = std::max(l_nMax, l_nSum);
    }
    EXPECT_EQ(getMaxState(x.set, l_weights), LongInt(l_nMax));

    const Idd l_picked = pickState(x.set);
    if (empty(x.set)) {
      EXPECT_TRUE(empty(l_picked));
      EXPECT_FALSE(isSingleState(l_picked));
      continue;
    }
    EXPECT_TRUE(isSingleState(l_picked));
    EXPECT_EQ(getStateNr(l_picked), LongInt(1));
    EXPECT_TRUE(isSubset(l_picked, x.set));
    EXPECT_EQ(isSingleState(x.set), count(x.bits) == 1);
  }
}

TEST(IddCount, HugeCountsNeedBigNumbers) {
  Universe l_universe(30);
  const Box l_box{30, 8};
  const Idd l_all = l_box.all();
  // The count is compared as text because 2^90 does not fit a 64-bit literal. No bit vector is
  // built here, since it would need one bit for each of these states.
  EXPECT_EQ(getStateNr(l_all).toString(false), "1237940039285380274899124224");  // 8^30 = 2^90
  EXPECT_EQ(getMaxState(l_all), LongInt(7 * 30));
  std::vector<bool> l_weights(30, false);
  l_weights[12] = true;
  EXPECT_EQ(getMaxState(l_all, l_weights), LongInt(7));
  // Half of the values of one variable: 2^89.
  EXPECT_EQ(getStateNr(intsec(l_all, Idd(Idd::LT, 29, 4))).toString(false), "618970019642690137449562112");
  EXPECT_TRUE(isSingleState(pickState(l_all)));
}

TEST(IddCount, SmallCasesAndUnboundedSets) {
  Universe l_universe(3);
  EXPECT_EQ(getStateNr(Idd(Idd::EQ, 1, 3)), LongInt(1));
  EXPECT_EQ(getStateNr(Idd(Idd::LT, 1, 3)), LongInt(3));  // skipped variables are not counted
  EXPECT_EQ(getStateNr(Idd(Idd::ZERO)), LongInt(0));
  EXPECT_EQ(getStateNr(Idd(Idd::ONE)), LongInt(1));
  EXPECT_EQ(messageOf([] { getStateNr(Idd(Idd::GE, 1, 3)); }), "unbounded place met in getStateNr\n");
  EXPECT_EQ(messageOf([] { getMaxState(Idd(Idd::GE, 1, 3)); }), "unbounded place met in getMaxState\n");
  EXPECT_EQ(getMaxState(Idd(Idd::LT, 0, 3), {true, false, false}), LongInt(2));
  // The weighted variables 1 and 2 are skipped in this set; they add 0 and do not raise the
  // unbounded error.
  EXPECT_EQ(getMaxState(Idd(Idd::LT, 0, 3), {false, true, true}), LongInt(0));
  EXPECT_NE(messageOf([] { getMaxState(Idd(Idd::LT, 0, 3), {true}); }), "");

  // The picked state takes the least value of the first non-empty interval, 0 where skipped.
  const Idd l_w = pickState(Idd(Idd::LT, 1, 3));
  const Box l_box{3, 8};
  Bits l_want(l_box.size());
  l_want[l_box.index({0, 0, 0})] = true;
  EXPECT_EQ(bitsOf(l_w, l_box), l_want);
  const Idd l_v = pickState(intsec(Idd(Idd::GE, 0, 2), Idd(Idd::LE, 0, 5)));
  std::fill(l_want.begin(), l_want.end(), false);
  l_want[l_box.index({2, 0, 0})] = true;
  EXPECT_EQ(bitsOf(l_v, l_box), l_want);

  EXPECT_FALSE(isSingleState(Idd(Idd::LT, 0, 3)));
  EXPECT_FALSE(isSingleState(Idd(Idd::GE, 0, 3)));
  EXPECT_FALSE(isSingleState(Idd(Idd::ONE)));
  EXPECT_FALSE(isSingleState(Idd(Idd::EQ, 0, 3)));  // variables 1 and 2 stay open
  EXPECT_FALSE(isSingleState(both(Idd::EQ, 1, 3, Idd::EQ, 2, 3)));  // variable 0 open
  EXPECT_FALSE(isSingleState(both(Idd::EQ, 0, 3, Idd::EQ, 2, 3)));  // variable 1 skipped
  EXPECT_TRUE(isSingleState(intsec(both(Idd::EQ, 0, 3, Idd::EQ, 1, 0), Idd(Idd::EQ, 2, 9))));
}

TEST(IddCount, TextsOfStatesAndFormulas) {
  Universe l_universe(2, 1000, {"x", "y"});
  struct Case {
    const char* name;
    Idd set;
    const char* states;
    const char* formula;
  };
  // States and formulas treat edge values differently. The state text leaves out a variable whose
  // interval is just 0 and skips intervals without an upper end, so x >= 3 lists nothing, while
  // the formula writes both. In the last row the state x = 4, y = 0 therefore reads x = 4.
  const Case l_cases[] = {
      {"empty", Idd(Idd::ZERO), "()\n", "false\n"},
      {"all", Idd(Idd::ONE), "\n\n", "true\n"},
      {"one value", Idd(Idd::EQ, 0, 3), "x = 3\n\n", "3<=x<4\n"},
      {"a range", Idd(Idd::LT, 0, 3), "x = [0-3)\n\n", "0<=x<3\n"},
      {"value 0 left out", Idd(Idd::EQ, 0, 0), "\n\n", "0<=x<1\n"},
      {"open end", Idd(Idd::GE, 0, 3), "\n", "3<=x<\\infty\n"},
      {"two disjuncts", Idd(Idd::NEQ, 0, 3), "x = [0-3)\n\n", "0<=x<3 ||\n4<=x<\\infty\n"},
      {"two variables", both(Idd::EQ, 0, 1, Idd::LT, 1, 5), "x = 1 & y = [0-5)\n\n", "1<=x<2 && 0<=y<5\n"},
      {"first variable at 0", both(Idd::EQ, 0, 0, Idd::EQ, 1, 2), "y = 2\n\n", "0<=x<1 && 2<=y<3\n"},
      {"two states", unio(both(Idd::EQ, 0, 1, Idd::EQ, 1, 2), both(Idd::EQ, 0, 4, Idd::EQ, 1, 0)),
       "x = 1 & y = 2\nx = 4\n\n", "1<=x<2 && 2<=y<3 ||\n4<=x<5 && 0<=y<1\n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    EXPECT_EQ(statesText(l_case.set), l_case.states);
    EXPECT_EQ(formulaText(l_case.set), l_case.formula);
  }
}

TEST(IddCount, StateListStopsAtItsLimit) {
  Universe l_universe(1, 1000, {"x"});
  const Idd l_three = unio(unio(Idd(Idd::EQ, 0, 2), Idd(Idd::EQ, 0, 4)), Idd(Idd::EQ, 0, 6));
  struct Case {
    Idd set;
    unsigned max;
    const char* out;
    const char* err;
  };
  const char* l_warning1 = "Stopping output of states as a maximal limit of 1 is reached!\n\n";
  // The notice comes as soon as the number of printed states reaches the limit, even if none is
  // left: three states with limit 3 still trigger it, limit 4 does not.
  const Case l_cases[] = {
      {l_three, 2, "x = 2\nx = 4\n\n", "Stopping output of states as a maximal limit of 2 is reached!\n\n"},
      {l_three, 3, "x = 2\nx = 4\nx = 6\n\n", "Stopping output of states as a maximal limit of 3 is reached!\n\n"},
      {l_three, 4, "x = 2\nx = 4\nx = 6\n\n", ""},
      {Idd(Idd::EQ, 0, 3), 1, "x = 3\n\n", l_warning1},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.max);
    // The notice goes to stderr and the states to the stream, so the two are compared apart.
    // GetCapturedStderr() also ends the capture, so it must be called once per round.
    testing::internal::CaptureStderr();
    EXPECT_EQ(statesText(l_case.set, l_case.max), l_case.out);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), l_case.err);
  }
}

TEST(IddCount, PrintingStopsWhenInterrupted) {
  Universe l_universe(1, 1000, {"x"});
  // Built before the flag goes up, so that only the printing can meet the interrupt.
  const Idd l_two = unio(Idd(Idd::EQ, 0, 2), Idd(Idd::EQ, 0, 4));
  PROG_WAS_INTERRUPTED.store(true);
  std::ostringstream l_states, l_formula;
  bool l_bStates = false, l_bFormula = false;
  try {
    printStates(l_two, l_states, 100);
  } catch (const zelkmc::exc::InterruptExc& e) {
    l_bStates = e.getMsg() == "caught CTRL-C";
  }
  try {
    printFormula(l_two, l_formula);
  } catch (const zelkmc::exc::InterruptExc& e) {
    l_bFormula = e.getMsg() == "caught CTRL-C";
  }
  // The flag is global. It is lowered before the checks because later tests would otherwise be
  // interrupted as well.
  PROG_WAS_INTERRUPTED.store(false);
  EXPECT_TRUE(l_bStates);
  EXPECT_TRUE(l_bFormula);
  EXPECT_EQ(l_states.str(), "");  // stopped after the first interval, which holds no state
  EXPECT_EQ(l_formula.str(), "");
}
