/*
 * Checks the set operations on interval diagrams in three ways: against one bit per point on
 * seeded random sets, through algebraic identities, and on small hand-made sets with known
 * results. The tests begin by setting up a Universe and only then build diagrams. Besides the sets
 * themselves, they look at root numbers, node contents and the hit counter of the operation cache.
 */
#include <gtest/gtest.h>

#include "IddTestSupport.h"
#include "zelk/idd/Idd.h"

using namespace zelkmc::idd;
using namespace idd_test;

namespace {
typedef std::vector<unsigned> V;
}  // namespace

// Random diagrams over three variables with values 0..7 against a bit vector per set.
TEST(IddSetOps, AgreeWithBruteForceAndRootsDecideEquality) {
  Universe l_universe(3);
  const Box l_box{3, 8};
  std::mt19937 l_rng(20261217);
  std::vector<RandomSet> l_sets;
  for (int i = 0; i < 120; ++i) {
    l_sets.push_back(randomSet(l_rng, l_box, 4));
    SCOPED_TRACE("set " + std::to_string(i));
    // The bits are the reference for the pair loop below, so the test stops here as soon as a
    // diagram and its bits disagree.
    ASSERT_EQ(bitsOf(l_sets.back().set, l_box), l_sets.back().bits);
    ASSERT_TRUE(canonical(l_sets.back().set.getRoot()));
  }
  size_t l_nEqualPairs = 0;
  for (size_t i = 0; i < l_sets.size(); ++i) {
    for (size_t j = 0; j < l_sets.size(); ++j) {
      const bool l_bSameSet = l_sets[i].bits == l_sets[j].bits;
      ASSERT_EQ(l_bSameSet, equal(l_sets[i].set, l_sets[j].set)) << i << " and " << j;
      // A set paired with itself is left out, since it would make the count positive without
      // showing anything.
      l_nEqualPairs += l_bSameSet && i != j;
    }
  }
  EXPECT_GT(l_nEqualPairs, 0u);  // the generator does produce equal sets by different roads
}

TEST(IddSetOps, IdentitiesHoldOnRandomSets) {
  Universe l_universe(3);
  const Box l_box{3, 8};
  std::mt19937 l_rng(7);
  const Idd l_one(Idd::ONE);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    RandomSet x = randomSet(l_rng, l_box, 3), y = randomSet(l_rng, l_box, 3);
    EXPECT_TRUE(equal(neg(unio(x.set, y.set)), intsec(neg(x.set), neg(y.set))));
    EXPECT_TRUE(equal(neg(intsec(x.set, y.set)), unio(neg(x.set), neg(y.set))));
    EXPECT_TRUE(equal(diff(l_one, x.set), neg(x.set)));
    EXPECT_TRUE(equal(neg(neg(x.set)), x.set));
    EXPECT_TRUE(equal(diff(x.set, y.set), intsec(x.set, neg(y.set))));
    bool l_bShare = false, l_bInside = true;
    for (size_t s = 0; s < x.bits.size(); ++s) {
      l_bShare = l_bShare || (x.bits[s] && y.bits[s]);
      // Both vectors come from the same box, so index s means the same point in x and y.
      l_bInside = l_bInside && (!x.bits[s] || y.bits[s]);
    }
    // isSubset needs a shared point as well as inclusion, so an empty x is a subset of nothing.
    EXPECT_EQ(isSubset(x.set, y.set), l_bShare && l_bInside);
    // The union holds x in any case, so the answer turns only on whether x is empty.
    EXPECT_EQ(isSubset(x.set, unio(x.set, y.set)), !empty(x.set));
  }
}

TEST(IddSetOps, TerminalAndSmallCases) {
  Universe l_universe(2);
  const Idd l_zero(Idd::ZERO), l_one(Idd::ONE);
  const Idd x = unio(Idd(Idd::EQ, 0, 2), Idd(Idd::GT, 1, 4));
  EXPECT_TRUE(equal(unio(x, l_zero), x));
  EXPECT_TRUE(equal(unio(l_zero, x), x));
  EXPECT_EQ(unio(x, l_one).getRoot(), 1u);
  EXPECT_TRUE(equal(intsec(x, l_one), x));
  EXPECT_EQ(diff(x, x).getRoot(), 0u);
  EXPECT_EQ(diff(x, l_one).getRoot(), 0u);
  // The two ranges cover all values of variable 0, so no node remains and the root is the terminal
  // 1.
  EXPECT_EQ(unio(Idd(Idd::LT, 0, 3), Idd(Idd::GE, 0, 3)).getRoot(), 1u);
  EXPECT_EQ(intsec(Idd(Idd::LT, 0, 3), Idd(Idd::GE, 0, 3)).getRoot(), 0u);

  // Neighbouring values merge into one interval.
  const Idd l_two3 = unio(Idd(Idd::EQ, 0, 2), Idd(Idd::EQ, 0, 3));
  const Node* l_node = Idd::getNode(l_two3.getRoot());
  EXPECT_EQ(l_node->var, 0u);
  // There is one child more than bounds: below 2 leads to 0, 2 and 3 lead to 1, from 4 on leads to
  // 0. Unmerged, 3 would be a bound too.
  EXPECT_EQ(listValues(l_node->children), (V{0, 1, 0}));
  EXPECT_EQ(listValues(l_node->bounds), (V{2, 4}));

  EXPECT_FALSE(isSubset(l_zero, x));
  EXPECT_FALSE(isSubset(l_zero, l_zero));
  EXPECT_TRUE(isSubset(x, x));
  EXPECT_TRUE(isSubset(Idd(Idd::EQ, 0, 2), Idd(Idd::LE, 0, 5)));
  EXPECT_FALSE(isSubset(Idd(Idd::LE, 0, 5), Idd(Idd::EQ, 0, 2)));

  // The smaller variable stays on top, whichever operand holds it.
  const Idd l_both = intsec(Idd(Idd::LT, 1, 3), Idd(Idd::GE, 0, 2));
  EXPECT_EQ(Idd::getNode(l_both.getRoot())->var, 0u);
  EXPECT_TRUE(canonical(l_both.getRoot()));
}

TEST(IddSetOps, UnionAndIntersectionSeedTheCacheWithAbsorbingFacts) {
  Universe l_universe(2);
  const Idd a(Idd::EQ, 0, 2), b(Idd::LT, 1, 5);
  const Idd u = unio(a, b);
  // The counter is read after the first union, so only hits from the two unions below make up the
  // difference of 2.
  const unsigned l_nHits = Idd::basicOpCache_->hits;
  // a united with a superset of itself is answered from the cache.
  EXPECT_TRUE(equal(unio(a, u), u));
  EXPECT_TRUE(equal(unio(u, b), u));
  EXPECT_EQ(Idd::basicOpCache_->hits, l_nHits + 2);
  const Idd i = intsec(a, b);
  const unsigned l_nHits2 = Idd::basicOpCache_->hits;
  EXPECT_TRUE(equal(intsec(i, a), i));
  EXPECT_EQ(Idd::basicOpCache_->hits, l_nHits2 + 1);
}
