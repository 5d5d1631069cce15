#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>

#include "zelk/auxi/Log.h"
#include "zelk/ds/StringSet.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using ds::StringSet;

TEST(StringSet, DefinitionTexts) {
  const std::pair<const char*, const char*> l_cases[] = {
      {"{b,a,c}", "{a,b,c}"},
      {"b,a,c", "{a,b,c}"},
      {"{a,,b}", "{a,b}"},
      {"{}", "{}"},
      {"", "{}"},
      {"{p[1-3]}", "{p1,p2,p3}"},
      {"{[a-](2)}", "{aa}"},
      {"{1a}", "{a}"},
      {"{a b}", "{ab}"},
      {"{B,a,A}", "{A,B,a}"},
      {"{p10,p9}", "{p10,p9}"},
      {"[ab](1:2)", "{a,aa,ab,b,ba,bb}"},
      {"x[0-1](2)", "{x00,x01,x10,x11}"},
      {"[a](0:1)", "{a}"},
      {"[ab]c", "{ac,bc}"},
      {"[ab](2:1)", "{a,aa,ab,b,ba,bb}"},
      {"[ab](:1)", "{a,b}"},
      {"[z-a](2)", "{}"},
      {"q[z-a]", "{}"},
      {"[z-a](0:1)x", "{x}"},
      {"[aa]", "{a}"},
      {"[-a]", "{-,a}"},
      {"[a-c_]y", "{_y,ay,by,cy}"},
      {"{a}b", "{ab}"},  // no closing brace at the end: the braces are skipped as stray characters
      {"n[0-1][xy]", "{n0x,n0y,n1x,n1y}"},
      {"[ab](0)", "{}"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    StringSet l_set(l_case.first);
    EXPECT_EQ(l_set.toString(), l_case.second);
    EXPECT_TRUE(l_set.isCyclic());
  }
}

TEST(StringSet, GenerationIsBounded) {
  const char* l_tooMuch[] = {
      "[a-z](10)",          // more than 10^14 strings
      "[a-z](1:5)",         // twelve million strings
      "[a](0:100000)",      // few strings, but billions of characters
      "[0-9](3),[0-9](6)",  // the budget counts over all pieces
      "[ab](99999999999)",  // a length beyond int
  };
  for (const char* l_text : l_tooMuch) {
    SCOPED_TRACE(l_text);
    EXPECT_THROW(StringSet l_set(l_text), exc::ParseExc);
  }
  EXPECT_EQ(StringSet("[0-9](5)").size(), 100000u);
  EXPECT_EQ(StringSet("[0-9](5)")[12345], "12345");
}

TEST(StringSet, ReadingOperations) {
  StringSet l_set("{a,b,c}");
  StringSet l_plain(l_set);
  l_plain.setCyclic(false);
  EXPECT_EQ(l_set.succ("c"), "a");
  EXPECT_EQ(l_plain.succ("c"), "");
  EXPECT_EQ(l_set.pred("a"), "c");
  EXPECT_EQ(l_plain.pred("a"), "");
  EXPECT_EQ(l_set.succ("a"), "b");
  EXPECT_EQ(l_set.pred("c"), "b");
  EXPECT_EQ(l_set.pred("x"), "");
  EXPECT_EQ(l_set.succ("x"), "");
  EXPECT_EQ(l_set.min(), "a");
  EXPECT_EQ(l_set.max(), "c");
  EXPECT_EQ(l_set[2], "c");
  try {
    (void)l_set[3];
    FAIL() << "no exception";
  } catch (const functions::DomainErrorException& e) {
    EXPECT_EQ(e.getExcName(), "DomainErrorException");
  }
  EXPECT_THROW(StringSet().min(), exc::Exc);
  EXPECT_TRUE(l_set.member("b"));
  EXPECT_FALSE(l_set.member("d"));
}

TEST(StringSet, OrderAndFlags) {
  EXPECT_TRUE(StringSet("{a,b}") < StringSet("{a,c}"));
  EXPECT_TRUE(StringSet("{a}") < StringSet("{a,b}"));
  EXPECT_TRUE(StringSet("{a,b}") <= StringSet("{a,b}"));
  EXPECT_FALSE(StringSet("{a,b}") < StringSet("{a,b}"));
  EXPECT_TRUE(StringSet("{b}") > StringSet("{a,z}"));
  EXPECT_TRUE(StringSet("{b}") >= StringSet("{b}"));
  StringSet l_a("{x}"), l_b("{y}");
  l_a.setCyclic(false);
  EXPECT_TRUE(l_a != l_b);
  l_a = l_b;  // the flag is ANDed, not copied
  EXPECT_FALSE(l_a.isCyclic());
  EXPECT_EQ(l_a, l_b);
  StringSet l_c("{q}");
  l_c += l_a;
  EXPECT_FALSE(l_c.isCyclic());
  StringSet l_same("{y}");
  l_same -= l_a;  // same elements: emptied, flag unchanged
  EXPECT_TRUE(l_same.empty());
  EXPECT_TRUE(l_same.isCyclic());
  StringSet l_inter("{y,z}");
  l_inter *= StringSet();
  EXPECT_TRUE(l_inter.empty());
}

TEST(StringSet, RandomAlgebraAgainstStdSet) {
  std::mt19937 l_rng(99);
  const char* l_pool[] = {"a", "b", "ab", "B", "p1", "p10", "p2", "z", "_x", "aa"};
  for (int l_nRound = 0; l_nRound < 500; ++l_nRound) {
    std::set<std::string> l_ma, l_mb;
    std::string l_ta = "{", l_tb = "{";
    for (int i = 0; i < int(l_rng() % 6); ++i) {
      std::string l_s = l_pool[l_rng() % 10];
      l_ma.insert(l_s);
      l_ta += l_s + ",";
    }
    for (int i = 0; i < int(l_rng() % 6); ++i) {
      std::string l_s = l_pool[l_rng() % 10];
      l_mb.insert(l_s);
      l_tb += l_s + ",";
    }
    StringSet l_a(l_ta + "}"), l_b(l_tb + "}");
    std::set<std::string> l_union, l_inter, l_diff;
    std::set_union(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_union, l_union.end()));
    std::set_intersection(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_inter, l_inter.end()));
    std::set_difference(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end(), std::inserter(l_diff, l_diff.end()));
    const std::pair<StringSet, const std::set<std::string>*> l_results[] = {
        {l_a + l_b, &l_union}, {l_a * l_b, &l_inter}, {l_a - l_b, &l_diff}};
    for (const auto& l_result : l_results) {
      ASSERT_EQ(std::set<std::string>(l_result.first.begin(), l_result.first.end()), *l_result.second)
          << l_a << " with " << l_b;
    }
    ASSERT_EQ(l_a < l_b, std::lexicographical_compare(l_ma.begin(), l_ma.end(), l_mb.begin(), l_mb.end()));
    ASSERT_EQ(l_a == l_b, l_ma == l_mb);
  }
  EXPECT_EQ((StringSet("{a}") + "b,c").toString(), "{a,b,c}");
}

TEST(StringSet, LogsTheComputedOperationsAtHighLevels) {
  aux::loglevel() = aux::logDebug;
  testing::internal::CaptureStderr();
  StringSet l_a("{a,b}");
  l_a += StringSet("{c}");
  l_a -= l_a;  // a shortcut: not logged
  std::string l_log = testing::internal::GetCapturedStderr();
  aux::loglevel() = aux::logSilent;
  EXPECT_EQ(l_log, "4 :    {a,b} += {c}\n4 :    {a,b,c}\n");
  testing::internal::CaptureStderr();
  StringSet l_b("{a}");
  l_b += StringSet("{b}");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
