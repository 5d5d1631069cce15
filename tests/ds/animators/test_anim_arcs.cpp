// The rules by which the arcs between a place and a transition grant concession and change the
// place's marking, one row per situation, with the backward firing undoing the forward one.
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/animators/KR_DS_ArcSemantics.h"

namespace {

using Kind = KR_DS_ArcKind;
using C = KR_DS_Concession;

// One row describes all arcs between one place and one transition, weighed together against that
// place's marking.
struct ArcCase {
  const char* name;
  std::vector<KR_DS_ArcTerm> arcs;
  int64_t marking;
  // A fixed place keeps its marking through forward and backward firing. The flag goes to the
  // firing calls alone, as KR_DS_TestArcs has no such parameter, so a fixed place with 1 token
  // still denies an edge of weight 2.
  bool fixed;
  // Denied means the marking does not satisfy the arcs. Refused means the arcs themselves cannot
  // be judged: a negative weight, a sum beyond int64_t, or an inhibitor beside an equal arc.
  C concession;
  int64_t after;  // marking after one forward firing, when granted
};

// Ordinary weights add up, so edges 1 and 2 need 3 tokens. A read arc is a threshold beside that
// sum, not part of it: read 2 with edge 1 is granted at 2 and leaves 1. An inhibitor needs
// strictly fewer tokens than its weight, which is why weight 0 cannot grant even at 0. A reset
// empties whatever the edges leave, so edge 2 with reset at 5 ends at 0, not 3.
std::vector<ArcCase> ArcCases() {
  return {
      {"edge 2 at 2", {{Kind::Edge, 2}}, 2, false, C::Granted, 0},
      {"edge 2 at 1", {{Kind::Edge, 2}}, 1, false, C::Denied, 1},
      {"edges 1 and 2 need 3", {{Kind::Edge, 1}, {Kind::Edge, 2}}, 2, false, C::Denied, 2},
      {"edges 1 and 2 at 3", {{Kind::Edge, 1}, {Kind::Edge, 2}}, 3, false, C::Granted, 0},
      {"edge 0 at 0", {{Kind::Edge, 0}}, 0, false, C::Granted, 0},
      {"read 2 at 2", {{Kind::Read, 2}}, 2, false, C::Granted, 2},
      {"read 2 at 1", {{Kind::Read, 2}}, 1, false, C::Denied, 1},
      {"read 2 with edge 1 at 2", {{Kind::Read, 2}, {Kind::Edge, 1}}, 2, false, C::Granted, 1},
      {"the larger of two reads holds", {{Kind::Read, 3}, {Kind::Read, 1}}, 2, false, C::Denied,
       2},
      {"inhibitor 3 at 2", {{Kind::Inhibitor, 3}}, 2, false, C::Granted, 2},
      {"inhibitor 3 at 0", {{Kind::Inhibitor, 3}}, 0, false, C::Granted, 0},
      {"inhibitor 3 at 3", {{Kind::Inhibitor, 3}}, 3, false, C::Denied, 3},
      {"the smaller of two inhibitors holds",
       {{Kind::Inhibitor, 1}, {Kind::Inhibitor, 5}},
       2,
       false,
       C::Denied,
       2},
      {"inhibitor 0 never grants", {{Kind::Inhibitor, 0}}, 0, false, C::Denied, 0},
      {"equal 2 at 2", {{Kind::Equal, 2}}, 2, false, C::Granted, 2},
      {"equal 2 at 3", {{Kind::Equal, 2}}, 3, false, C::Denied, 3},
      {"equal 2 at 1", {{Kind::Equal, 2}}, 1, false, C::Denied, 1},
      {"two different equals never hold", {{Kind::Equal, 2}, {Kind::Equal, 3}}, 2, false,
       C::Denied, 2},
      {"reset at 7", {{Kind::Reset, 1}}, 7, false, C::Granted, 0},
      {"reset at 0", {{Kind::Reset, 1}}, 0, false, C::Granted, 0},
      {"reset with edge 2 at 5", {{Kind::Edge, 2}, {Kind::Reset, 1}}, 5, false, C::Granted, 0},
      {"inhibitor with equal is refused", {{Kind::Inhibitor, 3}, {Kind::Equal, 1}}, 1, false,
       C::Refused, 1},
      {"fixed edge keeps its tokens", {{Kind::Edge, 2}}, 4, true, C::Granted, 4},
      {"fixed still blocks", {{Kind::Edge, 2}}, 1, true, C::Denied, 1},
      {"fixed reset keeps its tokens", {{Kind::Reset, 1}}, 7, true, C::Granted, 7},
      {"fixed inhibitor still blocks", {{Kind::Inhibitor, 2}}, 2, true, C::Denied, 2},
      {"negative weight is refused", {{Kind::Edge, -1}}, 5, false, C::Refused, 5},
      {"negative read is refused", {{Kind::Read, -3}}, 5, false, C::Refused, 5},
      {"sum past the range is refused",
       {{Kind::Edge, std::numeric_limits<int64_t>::max()}, {Kind::Edge, 2}},
       std::numeric_limits<int64_t>::max(), false, C::Refused,
       std::numeric_limits<int64_t>::max()},
  };
}

// A reset loses the old marking: 7 tokens become 0, and nothing in the 0 leads back to 7. The
// firing test uses this to leave out the backward half.
bool HasReset(const std::vector<KR_DS_ArcTerm>& p_rcArcs) {
  for (const auto& l_rcArc : p_rcArcs)
    if (l_rcArc.m_eKind == Kind::Reset) return true;
  return false;
}

TEST(AnimArcs, ConcessionAndFiringPerArcClass) {
  for (const ArcCase& l_rcCase : ArcCases()) {
    SCOPED_TRACE(l_rcCase.name);
    EXPECT_EQ(KR_DS_TestArcs(l_rcCase.arcs, l_rcCase.marking), l_rcCase.concession);
    // For denied and refused rows the after column merely repeats the marking and is not read.
    if (l_rcCase.concession != C::Granted) continue;

    // No row expects -99, so a call that reports success without writing its result fails the
    // comparison.
    int64_t l_nAfter = -99;
    ASSERT_TRUE(KR_DS_ConsumeArcs(l_rcCase.arcs, l_rcCase.marking, 1, l_rcCase.fixed, l_nAfter));
    EXPECT_EQ(l_nAfter, l_rcCase.after);
    // A fixed reset goes on to the backward check, because its 7 tokens were never removed and
    // must still be 7 afterwards.
    if (HasReset(l_rcCase.arcs) && !l_rcCase.fixed) continue;

    // Backward, the same arcs hand the tokens back.
    int64_t l_nBack = -99;
    // The backward firing starts from the forward result, so edge 2 at 2 goes 2, 0, 2. Read,
    // inhibitor and equal arcs must change nothing in either direction.
    ASSERT_TRUE(KR_DS_ProduceArcs(l_rcCase.arcs, l_nAfter, 1, l_rcCase.fixed, l_nBack));
    EXPECT_EQ(l_nBack, l_rcCase.marking);
  }
}

TEST(AnimArcs, MultiplicityScalesOrdinaryArcsOnly) {
  const std::vector<KR_DS_ArcTerm> l_cArcs{{Kind::Edge, 2}, {Kind::Read, 5}};
  int64_t l_nAfter = 0;
  ASSERT_TRUE(KR_DS_ConsumeArcs(l_cArcs, 9, 3, false, l_nAfter));
  // 9 - 3 * 2 = 3. The read weight 5 is neither taken nor multiplied.
  EXPECT_EQ(l_nAfter, 3);
  // The marking passed in is 0 while l_nAfter still holds 3, so the expected 6 also shows that the
  // result is overwritten and not added to.
  ASSERT_TRUE(KR_DS_ProduceArcs(l_cArcs, 0, 3, false, l_nAfter));
  EXPECT_EQ(l_nAfter, 6);
}

TEST(AnimArcs, FiringThatWouldWrapOrGoNegativeIsRefused) {
  const int64_t l_nMax = std::numeric_limits<int64_t>::max();
  // Set once and shared by every row: a refused firing must leave the caller's variable untouched.
  int64_t l_nResult = 42;
  struct Refusal {
    const char* name;
    std::vector<KR_DS_ArcTerm> arcs;
    int64_t marking;
    int64_t multiplicity;
    bool consume;
  };
  // The first weight is 2^62, and twice that is 2^63, one more than int64_t can hold. The marking
  // there is the maximum, so the refusal comes from the product and not from a small marking.
  const Refusal l_cCases[] = {
      {"weight times multiplicity overflows", {{Kind::Edge, l_nMax / 2 + 1}}, l_nMax, 2, true},
      {"marking would go negative", {{Kind::Edge, 3}}, 2, 1, true},
      {"negative multiplicity", {{Kind::Edge, 1}}, 2, -1, true},
      {"negative weight on the output side", {{Kind::Edge, -2}}, 5, 1, false},
      {"output past the range", {{Kind::Edge, 1}}, l_nMax, 1, false},
  };
  for (const Refusal& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    const bool l_bDone =
        l_rcCase.consume
            ? KR_DS_ConsumeArcs(l_rcCase.arcs, l_rcCase.marking, l_rcCase.multiplicity, false,
                                l_nResult)
            : KR_DS_ProduceArcs(l_rcCase.arcs, l_rcCase.marking, l_rcCase.multiplicity, false,
                                l_nResult);
    EXPECT_FALSE(l_bDone);
    EXPECT_EQ(l_nResult, 42);
  }
}

// Names match exactly, including case. A name outside the five listed kinds becomes Other instead
// of passing for an ordinary edge.
TEST(AnimArcs, ClassNamesMapToKinds) {
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Edge")), Kind::Edge);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Read Edge")), Kind::Read);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Inhibitor Edge")), Kind::Inhibitor);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Equal Edge")), Kind::Equal);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Reset Edge")), Kind::Reset);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("Undirected Edge")), Kind::Other);
  EXPECT_EQ(KR_DS_ArcKindOf(wxT("edge")), Kind::Other);
}

}  // namespace

namespace {

TEST(AnimArcs, ConcurrentFiringsAreBoundedByTheScarcestPlace) {
  struct Case {
    const char* name;
    // Each pair is a place's marking and the total weight taken from it. Several arcs from one
    // place arrive already summed.
    std::vector<KR_DS_InputDemand> inputs;
    int64_t firings;
  };
  // The bound is the smallest whole quotient of marking by weight: 5/2 and 7/3 both give 2. Weight
  // 0 is left out of the division, and when no place sets a bound the answer is 1, not unlimited.
  // A negative marking counts as 0 firings.
  const Case l_cCases[] = {
      {"5/2 and 7/3", {{5, 2}, {7, 3}}, 2},
      {"no input place", {}, 1},
      {"too few tokens", {{1, 2}}, 0},
      {"weight 0 sets no bound", {{0, 0}, {9, 3}}, 3},
      {"only weight 0", {{4, 0}}, 1},
      {"arcs 1 and 2 from one place summed", {{6, 3}}, 2},
      {"negative marking allows none", {{-4, 2}}, 0},
      {"large markings",
       {{std::numeric_limits<int64_t>::max(), 1}},
       std::numeric_limits<int64_t>::max()},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    EXPECT_EQ(KR_DS_ConcurrentFirings(l_rcCase.inputs), l_rcCase.firings);
  }
}

}  // namespace

namespace {

TEST(AnimArcs, ModuloMarkingTable) {
  using N = KR_DS_ModuloNotice;
  struct Case {
    const char* name;
    // Each demand belongs to one transition: first the weights of its undirected arcs, then the
    // sum its ordinary arcs take.
    std::vector<KR_DS_ModuloDemand> demands;
    int64_t marking;
    // Kept apart from the modulus because unset and 0 differ. Unset drops the undirected arcs but
    // lets ordinary ones take, so 3 becomes 2; a set modulus of 0 or less leaves the marking at 3
    // altogether.
    bool set;
    int64_t modulus;
    bool done;
    int64_t after;
    N notice;
  };
  // An undirected arc turns the marking into (marking + weight) mod M: (3 + 4) mod 5 = 2. Two such
  // transitions both start from the old marking and their results add up, 2 + 4 = 6, which may
  // exceed M. Ordinary takings of other transitions come off afterwards, 2 - 1 = 1, and a result
  // below zero is refused.
  const Case l_cCases[] = {
      {"M 5, m 3, w 4", {{{4}, 0}}, 3, true, 5, true, 2, N::None},
      {"M 2, m 1, w 1", {{{1}, 0}}, 1, true, 2, true, 0, N::None},
      {"two transitions from the old marking", {{{4}, 0}, {{1}, 0}}, 3, true, 5, true, 6, N::None},
      {"undirected beats ordinary of the same transition", {{{4}, 2}}, 3, true, 5, true, 2,
       N::None},
      {"ordinary of another transition still takes", {{{4}, 0}, {{}, 1}}, 3, true, 5, true, 1,
       N::None},
      {"ordinary only", {{{}, 2}}, 3, true, 5, true, 1, N::None},
      {"M 0 keeps the marking", {{{4}, 1}}, 3, true, 0, true, 3, N::NotPositive},
      {"M negative keeps the marking", {{{4}, 1}}, 3, true, -5, true, 3, N::NotPositive},
      {"M unset ignores undirected", {{{4}, 1}}, 3, false, 0, true, 2, N::Unset},
      {"M unset without undirected says nothing", {{{}, 1}}, 3, false, 0, true, 2, N::None},
      {"negative weight", {{{-4}, 0}}, 3, true, 5, false, 0, N::None},
      {"would go negative", {{{4}, 0}, {{}, 5}}, 3, true, 5, false, 0, N::None},
      {"sum past the range", {{{std::numeric_limits<int64_t>::max()}, 0}}, 3, true, 5, false, 0,
       N::None},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    int64_t l_nAfter = -99;
    KR_DS_ModuloNotice l_eNotice = N::None;
    const bool l_bDone = KR_DS_ModuloMarking(l_rcCase.demands, l_rcCase.marking, l_rcCase.set,
                                             l_rcCase.modulus, l_nAfter, l_eNotice);
    EXPECT_EQ(l_rcCase.done, l_bDone);
    // For a refused row the after column is ignored and the output must still hold its starting
    // -99.
    EXPECT_EQ(l_rcCase.done ? l_rcCase.after : -99, l_nAfter);
    if (l_bDone) { EXPECT_EQ(l_rcCase.notice, l_eNotice); }

    // The transitions' order does not matter.
    std::vector<KR_DS_ModuloDemand> l_vReversed(l_rcCase.demands.rbegin(),
                                                l_rcCase.demands.rend());
    int64_t l_nReversed = -99;
    EXPECT_EQ(l_bDone, KR_DS_ModuloMarking(l_vReversed, l_rcCase.marking, l_rcCase.set,
                                           l_rcCase.modulus, l_nReversed, l_eNotice));
    EXPECT_EQ(l_nAfter, l_nReversed);
  }
}

}  // namespace

namespace {

// Gives the tokens left once the kept demands are served; a negative result means more was kept
// than the place holds. Both vectors must have the same length, as one index serves both.
int64_t Remaining(int64_t p_nMarking, const std::vector<int64_t>& p_rcDemands,
                  const std::vector<bool>& p_rcKept) {
  for (size_t l_nIndex = 0; l_nIndex < p_rcDemands.size(); ++l_nIndex)
    if (p_rcKept[l_nIndex]) p_nMarking -= p_rcDemands[l_nIndex];
  return p_nMarking;
}

TEST(AnimArcs, TwoConsumersOfTwoTokensExactlyOneFiresOverManySeeds) {
  const std::vector<int64_t> l_vDemands{2, 2};
  int l_nFirstKept = 0;
  for (uint32_t l_nSeed = 1; l_nSeed <= 200; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    // KR_RandomLong draws from this generator, so seeding just before the call makes each outcome
    // repeatable.
    KR_MTRand().seed(l_nSeed);
    const std::vector<bool> l_vKept = KR_DS_ResolveConflict(2, l_vDemands, KR_RandomLong);
    // Unequal flags rule out both extremes: keeping both would need 4 tokens, and dropping both
    // would waste the 2 there are.
    EXPECT_NE(l_vKept[0], l_vKept[1]);
    EXPECT_EQ(0, Remaining(2, l_vDemands, l_vKept));
    if (l_vKept[0]) ++l_nFirstKept;
  }
  // Either side wins now and then.
  EXPECT_GT(l_nFirstKept, 0);
  // With the check above, this only rules out a fixed winner; it does not measure how evenly the
  // two sides win.
  EXPECT_LT(l_nFirstKept, 200);
}

TEST(AnimArcs, ConflictResolutionKeepsWhatFits) {
  struct Case {
    const char* name;
    int64_t marking;
    std::vector<int64_t> demands;
  };
  // The rows carry no expected result, since which demands survive depends on the draw. The checks
  // below state what must hold for every outcome.
  const Case l_cCases[] = {
      {"enough for both", 4, {2, 2}},
      {"readers take nothing", 1, {0, 0, 1}},
      {"three of one token", 1, {1, 1, 1}},
      {"nothing at all", 0, {1, 2, 3}},
      {"sum past the range", 5, {std::numeric_limits<int64_t>::max(), 5}},
  };
  for (const Case& l_rcCase : l_cCases) {
    for (uint32_t l_nSeed = 1; l_nSeed <= 20; ++l_nSeed) {
      SCOPED_TRACE(std::string(l_rcCase.name) + " seed " + std::to_string(l_nSeed));
      KR_MTRand().seed(l_nSeed);
      const std::vector<bool> l_vKept =
          KR_DS_ResolveConflict(l_rcCase.marking, l_rcCase.demands, KR_RandomLong);
      EXPECT_GE(Remaining(l_rcCase.marking, l_rcCase.demands, l_vKept), 0);
      // A demand of 0 costs nothing, so it must survive however scarce the tokens are.
      for (size_t l_nIndex = 0; l_nIndex < l_vKept.size(); ++l_nIndex)
        if (l_rcCase.demands[l_nIndex] == 0) { EXPECT_TRUE(l_vKept[l_nIndex]); }
      // Nothing is dropped that would still have fitted: every dropped one exceeds the rest.
      const int64_t l_nLeft = Remaining(l_rcCase.marking, l_rcCase.demands, l_vKept);
      // With 1 token and three demands of 1, one is kept and 0 remain, and each dropped demand of
      // 1 exceeds 0. Had all three been dropped, 1 token would remain and the check would fail.
      for (size_t l_nIndex = 0; l_nIndex < l_vKept.size(); ++l_nIndex)
        if (!l_vKept[l_nIndex]) { EXPECT_GT(l_rcCase.demands[l_nIndex], l_nLeft); }
    }
  }
}

}  // namespace
