#include <gtest/gtest.h>

#include <random>
#include <set>

#include "zelk/ds/IntSet.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using ds::IntSet;

namespace {
using Model = std::set<int>;

// The bounds list is canonical: pairs lo <= hi, ascending, with gaps between them.
::testing::AssertionResult canonical(const IntSet& p_set) {
  std::vector<unsigned> l_b;
  for (ulist::ULItor l_it = p_set.bounds().begin(); l_it.valid(); ++l_it) l_b.push_back(*l_it);
  if (l_b.size() % 2) return ::testing::AssertionFailure() << "odd bounds in " << p_set;
  for (size_t i = 0; i < l_b.size(); i += 2) {
    if (l_b[i] > l_b[i + 1]) return ::testing::AssertionFailure() << "reversed interval in " << p_set;
    if (i > 0 && l_b[i] <= l_b[i - 1] + 1) return ::testing::AssertionFailure() << "touching intervals in " << p_set;
  }
  return ::testing::AssertionSuccess();
}

Model modelOf(const IntSet& p_set) {
  Model l_m;
  for (const auto& l_iv : p_set.intervals()) {
    for (int v = l_iv.first; v <= l_iv.second; ++v) l_m.insert(v);
  }
  return l_m;
}

// The obvious printed form of a model.
std::string printed(const Model& p_m) {
  std::string l_s = "{";
  for (auto l_it = p_m.begin(); l_it != p_m.end();) {
    int l_lo = *l_it, l_hi = l_lo;
    for (++l_it; l_it != p_m.end() && *l_it == l_hi + 1; ++l_it) l_hi = *l_it;
    if (l_s.size() > 1) l_s += ",";
    l_s += std::to_string(l_lo);
    if (l_hi != l_lo) l_s += ".." + std::to_string(l_hi);
  }
  return l_s + "}";
}

IntSet setOf(const Model& p_m, std::mt19937& p_rng) {
  IntSet l_set;
  // Half the sets are read from text, half built by inserting values in random order.
  if (p_rng() % 2) {
    std::vector<int> l_values(p_m.begin(), p_m.end());
    std::shuffle(l_values.begin(), l_values.end(), p_rng);
    for (int v : l_values) l_set << v;
  } else {
    l_set = IntSet(printed(p_m));
  }
  return l_set;
}
}  // namespace

TEST(IntSet, ReadAndPrint) {
  const std::pair<const char*, const char*> l_cases[] = {
      {"{1..3,5,7..9}", "{1..3,5,7..9}"}, {"{5,1..3}", "{1..3,5}"}, {"{1..5,3..9}", "{1..9}"},
      {"{1..3,4..6}", "{1..6}"},          {"{1.5}", "{1..5}"},       {"{1..2..3}", "{}"},
      {"{}", "{}"},                       {"{,,4,}", "{4}"},         {"{0,2147483646}", "{0,2147483646}"},
      {"{ 3}", "{3}"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    IntSet l_set(l_case.first);
    EXPECT_EQ(l_set.toString(), l_case.second);
    EXPECT_TRUE(canonical(l_set));
    EXPECT_TRUE(l_set.isCyclic());
    EXPECT_EQ(l_set.names(), nullptr);
  }
}

TEST(IntSet, BadTextIsRefused) {
  struct Case {
    const char* text;
    bool parseError;
    const char* msg;
  };
  const Case l_cases[] = {
      {"1..3", true, " while reading IntSet from '1..3'"},
      {"{1..3", true, " while reading IntSet from '{1..3'"},
      {"{", true, " while reading IntSet from '{'"},
      {"{a}", false, "can not convert to integer: a"},
      {"{1 }", false, "can not convert to integer: 1 "},
      // Intervals that would break the stored form are refused instead of stored.
      {"{5..1}", true, "invalid interval '5..1' while reading IntSet from '{5..1}'"},
      {"{-1}", true, "invalid interval '-1' while reading IntSet from '{-1}'"},
      {"{2147483647}", true, "invalid interval '2147483647' while reading IntSet from '{2147483647}'"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    try {
      IntSet l_set(l_case.text);
      ADD_FAILURE() << "accepted as " << l_set;
    } catch (const exc::ParseExc& e) {
      EXPECT_TRUE(l_case.parseError);
      EXPECT_EQ(e.getMsg(), l_case.msg);
    } catch (const exc::Exc& e) {
      EXPECT_FALSE(l_case.parseError);
      EXPECT_EQ(e.getMsg(), l_case.msg);
    }
  }
  IntSet l_set;
  EXPECT_THROW(l_set.insert(3, 1), exc::Exc);
  EXPECT_THROW(l_set.insert(-2), exc::Exc);
  EXPECT_THROW(l_set.min(), exc::Exc);
  EXPECT_TRUE(l_set.empty());
}

TEST(IntSet, ReadingOperations) {
  IntSet l_set("{1..3,7..9}");
  EXPECT_EQ(l_set.size(), 6u);
  EXPECT_FALSE(l_set.member(5));
  EXPECT_TRUE(l_set.member(8));
  EXPECT_FALSE(l_set.member(-1));
  EXPECT_EQ(l_set.min(), 1);
  EXPECT_EQ(l_set.max(), 9);
  struct Case {
    int v;
    int predCyclic, succCyclic, predPlain, succPlain;
  };
  const Case l_cases[] = {
      {7, 3, 8, 3, 8}, {3, 2, 7, 2, 7}, {9, 8, 1, 8, -1}, {1, 9, 2, -1, 2}, {5, 9, 1, 9, -1}, {-4, 9, 1, 9, -1},
  };
  IntSet l_plain(l_set);
  l_plain.setCyclic(false);
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.v);
    EXPECT_EQ(l_set.pred(l_case.v), l_case.predCyclic);
    EXPECT_EQ(l_set.succ(l_case.v), l_case.succCyclic);
    EXPECT_EQ(l_plain.pred(l_case.v), l_case.predPlain);
    EXPECT_EQ(l_plain.succ(l_case.v), l_case.succPlain);
  }
  IntSet l_empty;
  l_empty.setCyclic(false);
  EXPECT_EQ(l_empty.pred(1), -1);
  EXPECT_EQ(l_empty.succ(1), -1);
  EXPECT_EQ(l_empty.size(), 0u);
}

TEST(IntSet, AlgebraTable) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* want;
  };
  const Case l_cases[] = {
      {"{5..13}", '+', "{11..13}", "{5..13}"},    {"{0,3}", '+', "{0,2}", "{0,2..3}"},
      {"{1..3}", '+', "{4..6}", "{1..6}"},        {"{8..9}", '+', "{1..2}", "{1..2,8..9}"},
      {"{1..2,5..8}", '*', "{3..5}", "{5}"},      {"{1..10}", '-', "{3,5}", "{1..2,4,6..10}"},
      {"{3..5}", '-', "{1..3}", "{4..5}"},        {"{1..4}", '*', "{6..9}", "{}"},
      {"{}", '+', "{2}", "{2}"},                  {"{2}", '-', "{}", "{2}"},
      {"{0..100}", '-', "{0..100}", "{}"},        {"{0..2147483646}", '-', "{5}", "{0..4,6..2147483646}"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(std::string(l_case.a) + l_case.op + l_case.b);
    IntSet l_a(l_case.a), l_b(l_case.b);
    IntSet l_r = l_case.op == '+' ? l_a + l_b : (l_case.op == '*' ? l_a * l_b : l_a - l_b);
    EXPECT_EQ(l_r.toString(), l_case.want);
    EXPECT_TRUE(canonical(l_r));
    EXPECT_EQ(l_a.toString(), IntSet(l_case.a).toString());  // the operands stay as they were
  }
  IntSet l_text = IntSet("{1}") + "{2..3}";
  EXPECT_EQ(l_text.toString(), "{1..3}");
}

TEST(IntSet, RandomSetsAgainstStdSet) {
  std::mt19937 l_rng(2024);
  for (int l_nRound = 0; l_nRound < 3000; ++l_nRound) {
    Model l_ma, l_mb;
    int l_nRange = 1 + int(l_rng() % 40);
    int l_nCountA = int(l_rng() % 12), l_nCountB = int(l_rng() % 12);
    for (int i = 0; i < l_nCountA; ++i) l_ma.insert(int(l_rng() % l_nRange));
    for (int i = 0; i < l_nCountB; ++i) l_mb.insert(int(l_rng() % l_nRange));
    IntSet l_a = setOf(l_ma, l_rng), l_b = setOf(l_mb, l_rng);
    ASSERT_EQ(modelOf(l_a), l_ma);
    ASSERT_TRUE(canonical(l_a));
    ASSERT_EQ(l_a.toString(), printed(l_ma));

    Model l_union, l_inter, l_diff;
    std::set_union(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_union, l_union.end()));
    std::set_intersection(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_inter, l_inter.end()));
    std::set_difference(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_diff, l_diff.end()));
    const std::pair<IntSet, const Model*> l_results[] = {{l_a + l_b, &l_union}, {l_a * l_b, &l_inter}, {l_a - l_b, &l_diff}};
    for (const auto& l_result : l_results) {
      ASSERT_TRUE(canonical(l_result.first)) << l_a << " with " << l_b;
      ASSERT_EQ(modelOf(l_result.first), *l_result.second) << l_a << " with " << l_b;
      ASSERT_EQ(l_result.first.size(), l_result.second->size());
    }
    ASSERT_EQ(l_a == l_b, l_ma == l_mb);
    ASSERT_EQ(l_a != l_b, l_ma != l_mb);

    int v = int(l_rng() % (l_nRange + 2)) - 1;
    ASSERT_EQ(l_a.member(v), l_ma.count(v) == 1);
    if (!l_ma.empty()) {
      // The obvious neighbours in the model.
      auto l_it = l_ma.find(v);
      int l_pred = l_it == l_ma.end() ? *l_ma.rbegin() : (l_it == l_ma.begin() ? *l_ma.rbegin() : *std::prev(l_it));
      int l_succ = l_it == l_ma.end() || std::next(l_it) == l_ma.end() ? *l_ma.begin() : *std::next(l_it);
      ASSERT_EQ(l_a.pred(v), l_pred) << l_a << " pred " << v;
      ASSERT_EQ(l_a.succ(v), l_succ) << l_a << " succ " << v;
    }
    IntSet l_inserted(l_a);
    bool l_bNew = l_inserted.insert(v < 0 ? 0 : v);
    ASSERT_EQ(l_bNew, l_ma.count(v < 0 ? 0 : v) == 0);
    ASSERT_TRUE(canonical(l_inserted));
    ASSERT_EQ(modelOf(l_a), l_ma);  // the copy's change left the original alone
  }
}

TEST(IntSet, CyclicFlagRules) {
  IntSet l_plain("{1..3}"), l_cyclic("{1..3}");
  l_plain.setCyclic(false);
  IntSet l_target("{7}");
  l_target.setCyclic(false);
  l_target = l_cyclic;  // the flag is ANDed, not copied
  EXPECT_FALSE(l_target.isCyclic());
  EXPECT_EQ(l_target.toString(), "{1..3}");
  IntSet l_copy(l_plain);  // copy construction copies it
  EXPECT_FALSE(l_copy.isCyclic());

  IntSet l_same(l_cyclic);
  l_same += l_plain;  // same bounds: nothing changes
  EXPECT_TRUE(l_same.isCyclic());
  IntSet l_other("{5}");
  l_other += l_plain;
  EXPECT_FALSE(l_other.isCyclic());
  IntSet l_self(l_cyclic);
  l_self.setCyclic(false);
  IntSet l_selfMinus(l_self);
  l_selfMinus -= l_self;
  EXPECT_TRUE(l_selfMinus.empty());
  EXPECT_FALSE(l_selfMinus.isCyclic());
}

TEST(IntSet, NamesFollowTheSetOperations) {
  IntSet l_colours("{0..2}");
  l_colours.addEnum(0, "red");
  l_colours.addEnum(1, "green");
  l_colours.addEnum(2, "blue");
  l_colours.addEnum(2, "other");  // a named value keeps its name
  EXPECT_EQ(l_colours[2], "blue");
  EXPECT_EQ(l_colours[5], "");
  EXPECT_EQ(IntSet("{2}")[2], "");

  // Copies share the map until one of them changes it.
  IntSet l_copy(l_colours);
  EXPECT_EQ(l_copy.names(), l_colours.names());
  l_copy.addEnum(3, "black");
  EXPECT_NE(l_copy.names(), l_colours.names());
  EXPECT_EQ(l_colours[3], "");

  // Union adds the other set's names where this set has none.
  IntSet l_more("{3..4}");
  l_more.addEnum(3, "white");
  l_more.addEnum(0, "ignored");
  IntSet l_union = l_colours + l_more;
  EXPECT_EQ(l_union[3], "white");
  EXPECT_EQ(l_union[0], "red");
  EXPECT_EQ(l_colours[3], "");

  // Minus itself: empty, names kept. Intersection without overlap: empty, names kept.
  IntSet l_self = l_colours - l_colours;
  EXPECT_TRUE(l_self.empty());
  EXPECT_EQ(l_self[1], "green");
  IntSet l_apart = l_colours * IntSet("{10..12}");
  EXPECT_TRUE(l_apart.empty());
  EXPECT_EQ(l_apart[1], "green");

  // Intersection keeps the names the other set gives the same text.
  IntSet l_partner("{1..2}");
  l_partner.addEnum(1, "green");
  l_partner.addEnum(2, "azure");
  IntSet l_inter = l_colours * l_partner;
  EXPECT_EQ(l_inter.toString(), "{1..2}");
  EXPECT_EQ(l_inter[1], "green");
  EXPECT_EQ(l_inter[2], "");
  EXPECT_EQ(l_inter[0], "");
  EXPECT_EQ((l_colours * IntSet("{1..5}"))[1], "");  // the other set has no names

  // Difference drops the names the other set names.
  IntSet l_diff = l_colours - l_partner;
  EXPECT_EQ(l_diff.toString(), "{0}");
  EXPECT_EQ(l_diff[0], "red");
  EXPECT_EQ(l_diff[1], "");
  EXPECT_EQ(l_colours[1], "green");
}

TEST(IntSet, InsertAndReduce) {
  IntSet l_set("{1..3,5..7}");
  EXPECT_TRUE(l_set.insert(4));
  EXPECT_EQ(l_set.toString(), "{1..7}");
  EXPECT_FALSE(l_set.insert(4));
  EXPECT_TRUE(l_set.insert(10, 12));
  EXPECT_TRUE(l_set.insert(0, 20));
  EXPECT_EQ(l_set.toString(), "{0..20}");
  IntSet l_chain;
  l_chain << 3 << 1 << 2 << 3;
  EXPECT_EQ(l_chain.toString(), "{1..3}");

  ulist::UList l_bounds;
  for (unsigned v : {1u, 3u, 4u, 6u, 9u, 9u, 10u, 12u}) l_bounds.append(v);
  ulist::UList l_reduced = IntSet::reduce(l_bounds);
  std::vector<unsigned> l_values;
  for (ulist::ULItor l_it = l_reduced.begin(); l_it.valid(); ++l_it) l_values.push_back(*l_it);
  EXPECT_EQ(l_values, (std::vector<unsigned>{1, 6, 9, 12}));
}
