#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "zelk/misc/Alphanum.h"

using zelkmc::misc::alphanum_comp;
using zelkmc::misc::alphanum_key;

namespace {
int sign(int p_n) { return (p_n > 0) - (p_n < 0); }
// Keys compared as bytes, a key that begins the other first.
int compareKeys(const std::string& p_l, const std::string& p_r) {
  const int l_n = std::memcmp(p_l.data(), p_r.data(), std::min(p_l.size(), p_r.size()));
  if (l_n != 0) return sign(l_n);
  return p_l.size() == p_r.size() ? 0 : (p_l.size() < p_r.size() ? -1 : 1);
}
}  // namespace

TEST(Alphanum, ComparisonTable) {
  struct Case {
    const char* l;
    const char* r;
    int sign;
  };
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
    EXPECT_EQ((l_n > 0) - (l_n < 0), l_case.sign);
    int l_back = alphanum_comp(std::string(l_case.r), std::string(l_case.l));
    EXPECT_EQ((l_back > 0) - (l_back < 0), -l_case.sign);
  }
}

TEST(Alphanum, OverloadsAndOrdering) {
  std::string l_s = "p2";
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

// The sort keys order texts as the comparison does, cases where a byte encoding could go wrong:
// digit runs against the characters around '0' to '9' and against bytes above 127, runs of
// zeros alone, runs of 254, 255 and 300 digits (the length's encoding changes at 255), a text
// ending where the other goes on with a digit, a zero byte ending the text.
TEST(Alphanum, SortKeysOrderAsTheComparison) {
  const std::string l_long254(254, '9'), l_long255 = "1" + std::string(254, '0'), l_long300(300, '7');
  const std::vector<std::string> l_texts = {
      "", "a", "p2", "p10", "p10a", "a01", "a1", "a001b", "a1b", "1x", "ax", "5", "/", ":", "a/", "a:", "a0",
      "a00", "a", "a_", "a\x7f", "a\x80", "a\xff", "\x80", "\x01", "x" + l_long254, "x" + l_long255,
      "x" + l_long300, "x0" + l_long300, "x" + l_long254 + "a", "file", "file1", "Ab", "ab", "m1_x", "m10_x",
      "m_x", "pl1_L98_P2", "pl1_L100_P0", std::string("ab\0c", 4)};
  for (const std::string& l_left : l_texts)
    for (const std::string& l_right : l_texts) {
      SCOPED_TRACE("\"" + l_left + "\" vs \"" + l_right + "\"");
      ASSERT_EQ(compareKeys(alphanum_key(l_left.c_str()), alphanum_key(l_right.c_str())),
                sign(alphanum_comp(l_left.c_str(), l_right.c_str())));
    }
  EXPECT_EQ(alphanum_key("ab"), alphanum_key(std::string("ab\0c", 4).c_str()));  // the key ends at a zero byte
}

// The same over many texts made at random from digits, zeros, separators and high bytes; the
// in-place form gives the same key and its length.
TEST(Alphanum, SortKeysAgreeOnRandomTexts) {
  const char l_alphabet[] = {'0', '0', '1', '9', '5', 'a', 'B', '_', '/', ':', '\x80', '\xfe', '\x7f', '\x01'};
  std::mt19937 l_random(152);
  std::uniform_int_distribution<size_t> l_length(0, 12), l_char(0, sizeof l_alphabet - 1);
  std::vector<std::string> l_texts;
  for (int i = 0; i < 400; ++i) {
    std::string l_text;
    for (size_t n = l_length(l_random); n > 0; --n) l_text += l_alphabet[l_char(l_random)];
    l_texts.push_back(l_text);
  }
  for (const std::string& l_text : l_texts) {
    const std::string l_key = alphanum_key(l_text.c_str());
    ASSERT_EQ(zelkmc::misc::alphanum_key_size(l_text.c_str()), l_key.size());
    std::string l_written(l_key.size() + 1, '#');
    ASSERT_EQ(zelkmc::misc::alphanum_write_key(l_text.c_str(), &l_written[0]), &l_written[l_key.size()]);
    ASSERT_EQ(l_written, l_key + "#");
  }
  for (size_t i = 0; i + 1 < l_texts.size(); ++i)
    for (size_t j = i + 1; j < l_texts.size(); ++j) {
      SCOPED_TRACE("\"" + l_texts[i] + "\" vs \"" + l_texts[j] + "\"");
      ASSERT_EQ(compareKeys(alphanum_key(l_texts[i].c_str()), alphanum_key(l_texts[j].c_str())),
                sign(alphanum_comp(l_texts[i], l_texts[j])));
    }
}
