/*
 * Checks that strings sort with their digit runs compared as numbers, so that p2 comes before p10.
 * A table runs each pair through the comparison in both directions, and a second test covers mixed
 * argument types and the use of alphanum_less as the order of a sort and a map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "zelk/misc/Alphanum.h"

using zelkmc::misc::alphanum_comp;

TEST(Alphanum, ComparisonTable) {
  struct Case {
    const char* l;
    const char* r;
    int sign;
  };
  // Leading zeros do not count, so a01 equals a1. The byte \x80 is expected below a, as a signed
  // char of -128 would be.
  const Case l_cases[] = {
      {"p2", "p10", -1},
      {"p10", "p10a", -1},
      {"p10a", "p10b", -1},
      {"a01", "a1", 0},
      {"1x", "ax", -1},
      {"5", "a", -1},
      {"", "a", -1},
      {"", "", 0},
      {"Ab", "ab", -1},
      {"\x80", "a", -1},
      {"x3000000000", "x0", 1},
      {"x18446744073709551616", "x18446744073709551615", 1},  // runs beyond 64 bits compare by value
      {"x00000000000000000000000007", "x7", 0},
      {"a1b2", "a1b10", -1},
      {"abc", "abd", -1},
      {"file", "file1", -1},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(std::string(l_case.l) + " vs " + l_case.r);
    int l_n = alphanum_comp(l_case.l, l_case.r);
    // Reduces the result to -1, 0 or 1, because the table fixes the sign and not the size.
    EXPECT_EQ((l_n > 0) - (l_n < 0), l_case.sign);
    int l_back = alphanum_comp(std::string(l_case.r), std::string(l_case.l));
    EXPECT_EQ((l_back > 0) - (l_back < 0), -l_case.sign);
  }
}

TEST(Alphanum, OverloadsAndOrdering) {
  std::string l_s = "p2";
  // A writable array, so that calls with char* arguments are covered beside const char*.
  char l_buf[] = "p10";
  const char* l_c = "p10";
  EXPECT_LT(alphanum_comp(l_s, l_buf), 0);
  EXPECT_GT(alphanum_comp(l_buf, l_s), 0);
  EXPECT_EQ(alphanum_comp(l_buf, l_c), 0);
  EXPECT_EQ(alphanum_comp(l_c, l_buf), 0);
  EXPECT_EQ(alphanum_comp(l_buf, l_buf), 0);
  EXPECT_LT(alphanum_comp(l_s, l_c), 0);
  EXPECT_GT(alphanum_comp(l_c, l_s), 0);
  std::vector<std::string> l_names = {"x_10", "x_2", "x_1", "y", "x_20a", "x_20"};
  std::sort(l_names.begin(), l_names.end(), zelkmc::misc::alphanum_less());
  EXPECT_EQ(l_names, (std::vector<std::string>{"x_1", "x_2", "x_10", "x_20", "x_20a", "y"}));
  std::map<std::string, int, zelkmc::misc::alphanum_less> l_map{{"t10", 1}, {"t9", 2}};
  EXPECT_EQ(l_map.begin()->first, "t9");
}
