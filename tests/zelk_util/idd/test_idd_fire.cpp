/*
 * Firing of action lists on state sets and the lists themselves are checked. For random cases a
 * small model works state by state: successors() applies a list to one state, and image(),
 * preimage() and closure() build one step, one step back and the repeated step from it on bit
 * vectors. expectSet() then compares such a vector with the diagram that the library returned.
 * Fixed cases cover open intervals, refused input, interrupt and timeout, and a last group looks
 * at reversing, extending, hashing and swapping lists. The firing tests need a Universe with
 * enough variables before a set is made.
 */
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "ExcMessage.h"
#include "IddTestSupport.h"
#include "zelk/auxi/Interrupt.h"
#include "zelk/idd/ALEl.h"
#include "zelk/idd/Fire.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::idd;
using namespace idd_test;
using zelk_test::messageOf;

namespace {
const unsigned kInf = ALEl::kInfinity;

// Follows the element's fields without id and tag, so lists can be written as braces in the order
// variable, low, up, operation, shift, assigned low, assigned up. The intervals are half open: low
// belongs to them, up does not.
struct Fields {
  unsigned var, low, up, op;
  int shift;
  unsigned assignLow, assignUp;
};

std::unique_ptr<AL> listOf(const std::vector<Fields>& p_fields) {
  std::unique_ptr<AL> l_al(new AL(unsigned(p_fields.size())));
  for (unsigned i = 0; i < p_fields.size(); ++i) {
    const Fields& s = p_fields[i];
    ALEl& e = (*l_al)[i];
    e.var = s.var;
    e.low = s.low;
    e.up = s.up;
    e.op = s.op;
    e.shift = s.shift;
    e.assignLow = s.assignLow;
    e.assignUp = s.assignUp;
  }
  return l_al;
}

// A random list over the variables of the box (values 0..7 in, at most 10 out). With
// finiteUps every SHIFT and ASSIGN is enabled on a finite interval, so that repeated firing
// and backward firing stay bounded.
std::unique_ptr<AL> randomList(std::mt19937& p_rng, unsigned p_nVars, bool p_bFiniteUps) {
  auto l_pick = [&p_rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(p_rng); };
  std::vector<Fields> l_fields;
  // Going up through the variables keeps the list in strictly rising order, which the library
  // demands. A variable is left out in 4 of 10 draws, so an empty list can occur.
  for (unsigned v = 0; v < p_nVars; ++v) {
    if (l_pick(0, 9) < 4) continue;
    Fields s{v, 0, kInf, unsigned(l_pick(0, 2)), 0, 0, 0};
    s.low = unsigned(l_pick(0, 7));
    // A shift of 0 is drawn again, as the integrity check refuses SHIFT without a shift.
    if (s.op == ALEl::SHIFT) {
      do s.shift = l_pick(-3, 3);
      while (s.shift == 0);
      // A downward shift needs low >= -shift, or a value would fall below zero: for shift -3 a low
      // of 1 becomes 3, and 3 - 3 = 0.
      if (s.shift < 0) s.low = std::max(s.low, unsigned(-s.shift));
    }
    const bool l_bOpen = l_pick(0, 9) < 3 && !(p_bFiniteUps && s.op != ALEl::NOP);
    s.up = l_bOpen ? kInf : unsigned(l_pick(int(s.low) + 1, 8));
    if (s.op == ALEl::ASSIGN) {
      s.assignLow = unsigned(l_pick(0, 7));
      s.assignUp = unsigned(l_pick(int(s.assignLow) + 1, 8));
    }
    l_fields.push_back(s);
  }
  return listOf(l_fields);
}

// The successors of one state, or none when the list does not enable it.
std::vector<std::vector<unsigned>> successors(const std::vector<unsigned>& p_state, const AL& p_al) {
  std::vector<std::vector<unsigned>> l_out{p_state};
  for (unsigned i = 0; i < p_al.size(); ++i) {
    const ALEl& e = p_al[i];
    // The condition is read from the original state, so what earlier elements wrote has no
    // influence. One failed condition drops the whole state, as the elements must hold together.
    const unsigned x = p_state[e.var];
    if (x < e.low || (e.up != kInf && x >= e.up)) return {};
    std::vector<std::vector<unsigned>> l_next;
    for (const auto& l_s : l_out) {
      if (e.op == ALEl::ASSIGN) {
        // Each state so far fans out into one copy per assigned value: [4, 6) on one state gives
        // two. assignUp has to be finite here, since the loop counts up to it.
        for (unsigned y = e.assignLow; y < e.assignUp; ++y) {
          l_next.push_back(l_s);
          l_next.back()[e.var] = y;
        }
      } else {
        l_next.push_back(l_s);
        l_next.back()[e.var] = unsigned(int(x) + (e.op == ALEl::SHIFT ? e.shift : 0));
      }
    }
    l_out.swap(l_next);
  }
  return l_out;
}

Bits image(const Bits& p_in, const AL& p_al, const Box& p_box) {
  Bits l_out(p_in.size());
  for (size_t i = 0; i < p_in.size(); ++i) {
    if (!p_in[i]) continue;
    // at() throws when an index runs past the end of the bits; the box must therefore have room
    // for shifted values.
    for (const auto& l_s : successors(p_box.state(i), p_al)) l_out.at(p_box.index(l_s)) = true;
  }
  return l_out;
}

Bits preimage(const Bits& p_target, const AL& p_al, const Box& p_box) {
  Bits l_out(p_target.size());
  for (size_t i = 0; i < p_target.size(); ++i) {
    // Runs over the whole box and not just the target, because a predecessor may lie outside it.
    // This relies on finite intervals: an open one would shift 15 by 3 to 18, past a box of 16
    // values.
    for (const auto& l_s : successors(p_box.state(i), p_al)) l_out[i] = l_out[i] || p_target[p_box.index(l_s)];
  }
  return l_out;
}

Bits closure(const Bits& p_in, const AL& p_al, const Box& p_box) {
  Bits l_out = p_in;
  std::deque<size_t> l_todo;
  for (size_t i = 0; i < p_in.size(); ++i)
    if (p_in[i]) l_todo.push_back(i);
  while (!l_todo.empty()) {
    const size_t i = l_todo.front();
    l_todo.pop_front();
    for (const auto& l_s : successors(p_box.state(i), p_al)) {
      const size_t j = p_box.index(l_s);
      // A state is queued only when its bit is first set. This ends the loop on cycles, such as an
      // ASSIGN that leads back to its own start.
      if (!l_out[j]) {
        l_out[j] = true;
        l_todo.push_back(j);
      }
    }
  }
  return l_out;
}

Bits orBits(Bits a, const Bits& b) {
  for (size_t i = 0; i < a.size(); ++i) a[i] = a[i] || b[i];
  return a;
}

Bits andBits(Bits a, const Bits& b) {
  for (size_t i = 0; i < a.size(); ++i) a[i] = a[i] && b[i];
  return a;
}

std::string text(const AL& p_al) {
  std::ostringstream l_os;
  p_al.output(l_os);
  return l_os.str();
}

// Checks a firing result against its brute-force set; the count rules out states beyond the box.
void expectSet(const Idd& p_got, const Bits& p_want, const Box& p_box) {
  EXPECT_EQ(bitsOf(p_got, p_box), p_want);
  // getStateNr() throws on unbounded variables, so results with an open end are compared by
  // bitsOf() alone in the tests below.
  EXPECT_EQ(getStateNr(p_got), zelkmc::aux::LongInt(unsigned(count(p_want))));
  EXPECT_TRUE(canonical(p_got.getRoot()));
}
}  // namespace

// Sets inside values 0..7 of three variables, fired and compared over values 0..15.
TEST(IddFire, FiringAgreesWithBruteForceSuccessors) {
  Universe l_universe(3);
  // Two boxes, because firing may leave the input range: 7 shifted by 3 is 10, which still fits in
  // 0..15.
  const Box l_in{3, 8}, l_out{3, 16};
  std::mt19937 l_rng(1234);
  for (int i = 0; i < 150; ++i) {
    const RandomSet a = randomSet(l_rng, l_in, 3), b = randomSet(l_rng, l_in, 2), lim = randomSet(l_rng, l_in, 2);
    const std::unique_ptr<AL> al = randomList(l_rng, 3, false);
    SCOPED_TRACE("case " + std::to_string(i) + "\n" + text(*al));
    // Taken anew over the larger box, since these vectors are combined with others that have the
    // length of l_out.
    const Bits l_a = bitsOf(a.set, l_out), l_b = bitsOf(b.set, l_out);
    const Bits l_next = image(l_a, *al, l_out);
    expectSet(fireAL(a.set, al.get()), l_next, l_out);
    expectSet(fireUnioAL(a.set, b.set, al.get()), orBits(l_next, l_b), l_out);
    expectSet(fireStatesLim(a.set, lim.set, al.get()), andBits(l_next, bitsOf(lim.set, l_out)), l_out);
    // On bounded sets with open enabling intervals the unbounded firing is the same.
    bool l_bOpen = true;
    // Stays true for an empty list. With a finite up the two firings may differ, as the
    // UnboundedFiring test shows.
    for (unsigned e = 0; e < al->size(); ++e) l_bOpen = l_bOpen && (*al)[e].up == kInf;
    if (l_bOpen) expectSet(unbFireAL(a.set, al.get()), l_next, l_out);
  }
}

TEST(IddFire, FixpointAndBackwardFiringAgreeWithBruteForce) {
  Universe l_universe(3);
  const Box l_in{3, 8}, l_out{3, 16};
  std::mt19937 l_rng(4321);
  for (int i = 0; i < 120; ++i) {
    const RandomSet a = randomSet(l_rng, l_in, 3);
    // With up at most 8, repeated shifts stop at 7 + 3 = 10 at the latest, and a reversed ASSIGN
    // puts back a finite interval instead of an open one.
    const std::unique_ptr<AL> al = randomList(l_rng, 3, true);
    SCOPED_TRACE("case " + std::to_string(i) + "\n" + text(*al));
    ASSERT_TRUE(al->checkIntegrity());
    const Bits l_a = bitsOf(a.set, l_out);
    expectSet(fireFixpAL(a.set, al.get()), closure(l_a, *al, l_out), l_out);
    // Firing the reverse list gives the states whose successors meet the set.
    const std::unique_ptr<AL> rev = zelkmc::dd::genRevAL(*al);
    expectSet(fireAL(a.set, rev.get()), preimage(l_a, *al, l_out), l_out);
  }
}

TEST(IddFire, SingleElementCases) {
  Universe l_universe(1, 1000, {"v"});
  const Box l_box{1, 16};
  auto l_values = [&l_box](std::initializer_list<unsigned> p_values) {
    Bits l_bits(l_box.size());
    for (unsigned x : p_values) l_bits[x] = true;
    return l_bits;
  };
  const auto l_shiftDown = listOf({{0, 2, kInf, ALEl::SHIFT, -2, 0, 0}});
  expectSet(fireAL(Idd(Idd::EQ, 0, 5), l_shiftDown.get()), l_values({3}), l_box);
  EXPECT_TRUE(empty(fireAL(Idd(Idd::EQ, 0, 1), l_shiftDown.get())));
  const auto l_shiftUp = listOf({{0, 0, kInf, ALEl::SHIFT, 3, 0, 0}});
  expectSet(fireAL(Idd(Idd::EQ, 0, 0), l_shiftUp.get()), l_values({3}), l_box);
  const auto l_assign = listOf({{0, 0, kInf, ALEl::ASSIGN, 0, 4, 6}});
  expectSet(fireAL(Idd(Idd::LT, 0, 3), l_assign.get()), l_values({4, 5}), l_box);
  // An open assigned interval takes every value from its lower end on.
  const auto l_assignOpen = listOf({{0, 0, kInf, ALEl::ASSIGN, 0, 3, kInf}});
  Bits l_fromThree(l_box.size());
  for (unsigned x = 3; x < 16; ++x) l_fromThree[x] = true;
  EXPECT_EQ(bitsOf(fireAL(Idd(Idd::EQ, 0, 1), l_assignOpen.get()), l_box), l_fromThree);
  const auto l_count = listOf({{0, 0, 5, ALEl::SHIFT, 1, 0, 0}});
  // The last enabled value is 4, which leads to 5. There the list is no longer enabled, but 5
  // belongs to the result, and so does the start 0.
  expectSet(fireFixpAL(Idd(Idd::EQ, 0, 0), l_count.get()), l_values({0, 1, 2, 3, 4, 5}), l_box);

  const Idd a(Idd::LT, 0, 4), b(Idd::EQ, 0, 9);
  EXPECT_TRUE(equal(fireUnioAL(a, Idd(Idd::ZERO), l_shiftUp.get()), fireAL(a, l_shiftUp.get())));
  EXPECT_TRUE(equal(fireUnioAL(Idd(Idd::ZERO), b, l_shiftUp.get()), b));
  const auto l_none = listOf({});
  EXPECT_TRUE(equal(fireAL(a, l_none.get()), a));
  EXPECT_EQ(fireAL(Idd(Idd::ONE), l_none.get()).getRoot(), 1u);
}

TEST(IddFire, UnboundedSetsAndBadListsAreRefused) {
  Universe l_universe(2);
  const auto al = listOf({{0, 0, kInf, ALEl::NOP, 0, 0, 0}});
  const Idd l_onlyW(Idd::EQ, 1, 2);
  EXPECT_EQ(messageOf([&] { fireAL(Idd(Idd::ONE), al.get()); }), "unbounded place met in fireAL\n");
  EXPECT_EQ(messageOf([&] { fireAL(l_onlyW, al.get()); }), "unbounded place met in fireAL\n");
  EXPECT_EQ(messageOf([&] { fireUnioAL(Idd(Idd::ONE), l_onlyW, al.get()); }),
            "unbounded place met in fireUnioAL:0 root1:1 root2:" + std::to_string(l_onlyW.getRoot()) + "\n");
  EXPECT_EQ(messageOf([&] { fireUnioAL(l_onlyW, Idd(Idd::ZERO), al.get()); }), "unbounded place met in fireUnio");
  EXPECT_EQ(messageOf([&] { fireFixpAL(l_onlyW, al.get()); }), "unbounded place met in fireFixpAL: 0 \n");

  struct Case {
    const char* name;
    std::vector<Fields> fields;
  };
  const Case l_cases[] = {
      {"variable beyond the dictionary", {{2, 0, kInf, ALEl::NOP, 0, 0, 0}}},
      {"variables out of order", {{1, 0, kInf, ALEl::NOP, 0, 0, 0}, {0, 0, kInf, ALEl::NOP, 0, 0, 0}}},
      {"shift below zero", {{0, 1, kInf, ALEl::SHIFT, -2, 0, 0}}},
      {"unknown operation", {{0, 0, kInf, 7, 0, 0, 0}}},
  };
  // Both variables are bounded, so the refusal can come only from the list.
  const Idd a = intsec(Idd(Idd::LT, 0, 4), Idd(Idd::LT, 1, 4));
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    const auto l_bad = listOf(l_case.fields);
    // rfind with position 0 tests for a prefix: the part after the colon is not pinned down.
    EXPECT_EQ(messageOf([&] { fireAL(a, l_bad.get()); }).rfind("action list does not fit the diagrams: ", 0), 0u);
  }
  EXPECT_NE(messageOf([&] { fireAL(a, nullptr); }), "");
}

TEST(IddFire, FixpointStopsWhenInterruptedOrOutOfTime) {
  Universe l_universe(1);
  const auto al = listOf({{0, 0, 50, ALEl::SHIFT, 1, 0, 0}});
  {
    PROG_WAS_INTERRUPTED.store(true);
    std::string l_sMsg;
    try {
      fireFixpAL(Idd(Idd::EQ, 0, 0), al.get());
    } catch (const zelkmc::exc::InterruptExc& e) {
      l_sMsg = e.getMsg();
    }
    // Lowered before anything else is fired, because the flag is global and would stop the firings
    // below.
    PROG_WAS_INTERRUPTED.store(false);
    EXPECT_EQ(l_sMsg, "caught CTRL-C");
  }
  {
    setTimeout(-1);  // a limit that has always passed
    bool l_bTimeout = false;
    try {
      fireFixpAL(Idd(Idd::EQ, 0, 1), al.get());
    } catch (const zelkmc::exc::TimeoutExc&) {
      l_bTimeout = true;
    }
    // 0 switches the limit off again; the firing at the end depends on it.
    setTimeout(0);
    EXPECT_TRUE(l_bTimeout);
  }
  // The library is still sound afterwards.
  expectSet(fireFixpAL(Idd(Idd::EQ, 0, 45), al.get()), [] {
    Bits l_bits(64);
    for (unsigned x = 45; x <= 50; ++x) l_bits[x] = true;
    return l_bits;
  }(), Box{1, 64});
}

// Sets that leave variables open: the unbounded firing takes every value there.
TEST(IddFire, UnboundedFiring) {
  Universe l_universe(2);
  const Box l_box{2, 16};
  auto l_where = [&l_box](bool (*p_test)(unsigned, unsigned)) {
    Bits l_bits(l_box.size());
    for (size_t i = 0; i < l_bits.size(); ++i) l_bits[i] = p_test(l_box.state(i)[0], l_box.state(i)[1]);
    return l_bits;
  };
  const Idd l_wSmall(Idd::LT, 1, 2);
  const auto l_up3 = listOf({{0, 0, kInf, ALEl::SHIFT, 3, 0, 0}});
  // v is open and stands for 0, 1, 2 and so on, so the shift leaves v >= 3; the limit on w is
  // untouched.
  EXPECT_EQ(bitsOf(unbFireAL(l_wSmall, l_up3.get()), l_box), l_where([](unsigned v, unsigned w) { return v >= 3 && w < 2; }));
  const auto l_assign = listOf({{0, 0, kInf, ALEl::ASSIGN, 0, 4, 6}});
  EXPECT_EQ(bitsOf(unbFireAL(l_wSmall, l_assign.get()), l_box),
            l_where([](unsigned v, unsigned w) { return v >= 4 && v < 6 && w < 2; }));
  EXPECT_EQ(bitsOf(unbFireAL(Idd(Idd::ONE), l_assign.get()), l_box), l_where([](unsigned v, unsigned) { return v >= 4 && v < 6; }));
  const auto l_keep = listOf({{0, 3, kInf, ALEl::NOP, 0, 0, 0}});
  // v is skipped in this set, and the result is the same set: low = 3 does not cut an open
  // variable. Once v has an interval, as [2, oo) in the next check, it is split and v >= 3
  // remains.
  EXPECT_TRUE(equal(unbFireAL(l_wSmall, l_keep.get()), l_wSmall));
  EXPECT_EQ(bitsOf(unbFireAL(intsec(Idd(Idd::GE, 0, 2), l_wSmall), l_keep.get()), l_box),
            l_where([](unsigned v, unsigned w) { return v >= 3 && w < 2; }));

  // With a finite up the unbounded firing keeps the whole interval holding up; the bounded
  // firing of the same list on the same set still cuts at up.
  const Idd l_vSmall = intsec(Idd(Idd::LT, 0, 8), Idd(Idd::LT, 1, 8));
  const auto l_window = listOf({{1, 2, 4, ALEl::NOP, 0, 0, 0}});
  EXPECT_EQ(bitsOf(unbFireAL(l_vSmall, l_window.get()), l_box),
            l_where([](unsigned v, unsigned w) { return v < 8 && w >= 2 && w < 8; }));
  EXPECT_EQ(bitsOf(fireAL(l_vSmall, l_window.get()), l_box), l_where([](unsigned v, unsigned w) { return v < 8 && w >= 2 && w < 4; }));
}

TEST(IddActionList, ReverseListsAndTexts) {
  const auto al = listOf({{3, 2, kInf, ALEl::SHIFT, -2, 0, 0}, {5, 1, 3, ALEl::ASSIGN, 0, 4, kInf}, {6, 0, kInf, ALEl::NOP, 0, 0, 0}});
  EXPECT_EQ(text(*al), "3: [2, oo) SHIFT -2\n5: [1, 3) ASSIGN [4, oo)\n6: [0, oo) NOP\n");
  const auto rev = zelkmc::dd::genRevAL(*al);
  // Reversing SHIFT moves the interval along and flips the sign: [2, oo) with -2 becomes [0, oo)
  // with 2. ASSIGN swaps the enabling and the assigned interval, NOP stays as it is.
  EXPECT_EQ(text(*rev), "3: [0, oo) SHIFT 2\n5: [4, oo) ASSIGN [1, 3)\n6: [0, oo) NOP\n");
  for (unsigned i = 0; i < rev->size(); ++i) {
    EXPECT_NE((*rev)[i].id, (*al)[i].id);
    EXPECT_NE((*rev)[i].id, ALEl::kNoId);
  }
  // With a dictionary the name comes first.
  Universe l_universe(7, 100, {"a", "b", "c", "p3", "d", "q5", "r6"});
  EXPECT_EQ(text(*al), "p3 (3): [2, oo) SHIFT -2\nq5 (5): [1, 3) ASSIGN [4, oo)\nr6 (6): [0, oo) NOP\n");
}

TEST(IddActionList, IntegrityWarnings) {
  struct Case {
    const char* name;
    std::vector<Fields> fields;
    bool unsetId;
    bool sound;
    const char* warning;
  };
  // A specific warning comes first where there is one, and the general line closes the output;
  // wrong order or a shift below zero give the general line alone.
  const Case l_cases[] = {
      {"sound", {{0, 2, 5, ALEl::SHIFT, -2, 0, 0}, {4, 0, kInf, ALEl::NOP, 0, 0, 0}}, false, true, ""},
      {"empty", {}, false, true, ""},
      {"variables 4, 2", {{4, 0, kInf, ALEl::NOP, 0, 0, 0}, {2, 0, kInf, ALEl::NOP, 0, 0, 0}}, false, false, "bad action list\n"},
      {"repeated variable", {{2, 0, kInf, ALEl::NOP, 0, 0, 0}, {2, 0, kInf, ALEl::NOP, 0, 0, 0}}, false, false, "bad action list\n"},
      {"NOP with shift", {{0, 0, kInf, ALEl::NOP, 1, 0, 0}}, false, false, "NOP && shift != 0\nbad action list\n"},
      {"SHIFT without shift", {{0, 0, kInf, ALEl::SHIFT, 0, 0, 0}}, false, false, "SHIFT && shift == 0\nbad action list\n"},
      {"shift below zero", {{0, 1, 5, ALEl::SHIFT, -2, 0, 0}}, false, false, "bad action list\n"},
      {"id unset", {{0, 0, kInf, ALEl::NOP, 0, 0, 0}}, true, false, "id was not set?\nbad action list\n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    const auto al = listOf(l_case.fields);
    if (l_case.unsetId) (*al)[0].setId(ALEl::kNoId);
    testing::internal::CaptureStderr();
    EXPECT_EQ(al->checkIntegrity(), l_case.sound);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), l_case.warning);
  }
}

TEST(IddActionList, ExtensionVariablesHashAndSwap) {
  const auto al = listOf({{1, 2, 6, ALEl::SHIFT, 1, 0, 0}, {3, 0, 4, ALEl::ASSIGN, 0, 1, 2}});
  zelkmc::ulist::UList l_vars;
  for (unsigned v : {0u, 3u, 4u}) l_vars.append(v);
  const auto ext = zelkmc::dd::genExtAL(*al, l_vars);
  // Variables 0 and 4 are missing in the list and come in as NOP without a condition, sorted into
  // place; 3 is there already and keeps its ASSIGN.
  EXPECT_EQ(text(*ext), "0: [0, oo) NOP\n1: [2, 6) SHIFT 1\n3: [0, 4) ASSIGN [1, 2)\n4: [0, oo) NOP\n");
  EXPECT_TRUE(ext->checkIntegrity());
  const zelkmc::ulist::UList l_own = zelkmc::dd::genVarList(*ext);
  std::vector<unsigned> l_ownVars;
  for (auto it = l_own.begin(); it != l_own.end(); ++it) l_ownVars.push_back(*it);
  EXPECT_EQ(l_ownVars, (std::vector<unsigned>{0, 1, 3, 4}));

  // The hash covers every field but the id.
  const auto l_same = listOf({{1, 2, 6, ALEl::SHIFT, 1, 0, 0}, {3, 0, 4, ALEl::ASSIGN, 0, 1, 2}});
  EXPECT_EQ(al->hash(), l_same->hash());
  EXPECT_EQ(listOf({})->hash(), 0u);
  // Each change sets one field to a value it does not have yet; an equal value would leave the
  // hash as it was.
  const std::vector<std::function<void(ALEl&)>> l_changes = {
      [](ALEl& e) { e.var = 2; },       [](ALEl& e) { e.low = 3; },      [](ALEl& e) { e.up = 7; },
      [](ALEl& e) { e.op = ALEl::NOP; }, [](ALEl& e) { e.shift = -1; },  [](ALEl& e) { e.assignLow = 1; },
      [](ALEl& e) { e.assignUp = 9; },  [](ALEl& e) { e.tag = true; },
  };
  for (size_t i = 0; i < l_changes.size(); ++i) {
    SCOPED_TRACE("field " + std::to_string(i));
    const auto l_changed = listOf({{1, 2, 6, ALEl::SHIFT, 1, 0, 0}, {3, 0, 4, ALEl::ASSIGN, 0, 1, 2}});
    l_changes[i]((*l_changed)[0]);
    EXPECT_NE(l_changed->hash(), al->hash());
  }

  ALEl x = (*al)[0], y = (*al)[1];
  y.tag = true;
  // Read after copying, so the checks hold for the ids that x and y really carry. swap() must
  // exchange them along with the other fields.
  const unsigned l_nIdX = x.id, l_nIdY = y.id;
  x.swap(y);
  EXPECT_EQ(x.var, 3u);
  EXPECT_EQ(x.op, unsigned(ALEl::ASSIGN));
  EXPECT_TRUE(x.tag);
  EXPECT_EQ(x.id, l_nIdY);
  EXPECT_EQ(y.var, 1u);
  EXPECT_EQ(y.shift, 1);
  EXPECT_FALSE(y.tag);
  EXPECT_EQ(y.id, l_nIdX);
}
