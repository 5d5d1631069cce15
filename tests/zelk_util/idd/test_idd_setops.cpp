#include <gtest/gtest.h>

#include <algorithm>

#include "IddTestSupport.h"
#include "zelk/idd/Idd.h"
#include "zelk/misc/Exception.h"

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
    ASSERT_EQ(bitsOf(l_sets.back().set, l_box), l_sets.back().bits);
    ASSERT_TRUE(canonical(l_sets.back().set.getRoot()));
  }
  size_t l_nEqualPairs = 0;
  for (size_t i = 0; i < l_sets.size(); ++i) {
    for (size_t j = 0; j < l_sets.size(); ++j) {
      const bool l_bSameSet = l_sets[i].bits == l_sets[j].bits;
      ASSERT_EQ(l_bSameSet, equal(l_sets[i].set, l_sets[j].set)) << i << " and " << j;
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
      l_bInside = l_bInside && (!x.bits[s] || y.bits[s]);
    }
    EXPECT_EQ(isSubset(x.set, y.set), l_bShare && l_bInside);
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
  EXPECT_EQ(unio(Idd(Idd::LT, 0, 3), Idd(Idd::GE, 0, 3)).getRoot(), 1u);
  EXPECT_EQ(intsec(Idd(Idd::LT, 0, 3), Idd(Idd::GE, 0, 3)).getRoot(), 0u);

  // Neighbouring values merge into one interval.
  const Idd l_two3 = unio(Idd(Idd::EQ, 0, 2), Idd(Idd::EQ, 0, 3));
  const Node* l_node = Idd::getNode(l_two3.getRoot());
  EXPECT_EQ(l_node->var, 0u);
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

// A table of rows as a set, built node by node, against the states of the box that project onto
// a row (rows with a negative value stand for none) and against the same set made by the set
// operations, the union of the rows' intersections of equalities: the same canonical root.
TEST(IddSetOps, RowSetIsTheUnionOfItsRows) {
  Universe l_universe(4);
  const Box l_box{4, 6};
  std::mt19937 l_rng(152);
  const std::vector<V> l_varChoices = {{0, 1, 2, 3}, {0, 2, 3}, {1, 3}, {2}, {3}};
  for (int i = 0; i < 80; ++i) {
    const V& l_vars = l_varChoices[size_t(i) % l_varChoices.size()];
    SCOPED_TRACE("table " + std::to_string(i));
    std::uniform_int_distribution<int> l_count(0, 14), l_value(-1, 5);
    std::vector<std::vector<int>> l_table(size_t(l_count(l_rng)));
    for (std::vector<int>& l_row : l_table)
      for (size_t c = 0; c < l_vars.size(); ++c) l_row.push_back(l_value(l_rng));
    if (i % 7 == 0 && !l_table.empty()) l_table.push_back(l_table.front());  // a row twice
    std::sort(l_table.begin(), l_table.end());
    std::vector<const int*> l_rows;
    for (const std::vector<int>& l_row : l_table) l_rows.push_back(l_row.data());
    const Idd l_set = rowSet(l_rows, l_vars);
    ASSERT_TRUE(canonical(l_set.getRoot()));
    Bits l_expected(l_box.size(), false);
    Idd l_byOperations(Idd::ZERO);
    for (const std::vector<int>& l_row : l_table) {
      if (std::any_of(l_row.begin(), l_row.end(), [](int v) { return v < 0; })) continue;
      Idd l_rowSet(Idd::ONE);
      for (size_t c = 0; c < l_vars.size(); ++c) l_rowSet = intsec(l_rowSet, Idd(Idd::EQ, l_vars[c], unsigned(l_row[c])));
      l_byOperations = unio(l_byOperations, l_rowSet);
      for (size_t s = 0; s < l_box.size(); ++s) {
        const std::vector<unsigned> l_state = l_box.state(s);
        bool l_bMatch = true;
        for (size_t c = 0; c < l_vars.size(); ++c) l_bMatch = l_bMatch && l_state[l_vars[c]] == unsigned(l_row[c]);
        if (l_bMatch) l_expected[s] = true;
      }
    }
    EXPECT_EQ(bitsOf(l_set, l_box), l_expected);
    EXPECT_TRUE(equal(l_set, l_byOperations));
  }
  const int l_row[] = {2};
  EXPECT_TRUE(empty(rowSet({}, V{1})));  // no rows
  EXPECT_TRUE(equal(rowSet({l_row}, V{}), Idd(Idd::ONE)));  // a row over no variables
  EXPECT_THROW(rowSet({l_row, l_row}, V{2, 1}), zelkmc::exc::Exc);  // the variables must ascend
  EXPECT_THROW(rowSet({l_row}, V{4}), zelkmc::exc::Exc);  // no such variable
}
