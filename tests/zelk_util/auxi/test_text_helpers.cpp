/*
 * Checks the helpers that turn numbers into text and back, shape and split text, write log lines
 * and do small arithmetic, comparing them with fixed results. Larger groups of cases sit in
 * tables, where SCOPED_TRACE names the failing row. Refused conversions, a failed output stream
 * and the ERROR macro are expected to surface as exc::Exc, with the text read through getMsg. Log
 * tests redirect stderr or stdout, and each capture must be read back before the same stream is
 * captured again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <list>
#include <sstream>

#include "zelk/auxi/Arith.h"
#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;

TEST(NumberText, DoublesAndFloats) {
  // Doubles are written with up to 15 significant digits and no trailing zeros, so 2.0 / 3 ends in
  // a rounded 7. Scientific form starts at 1e15 and below 0.0001: 123456789012345 and 0.0001 stay
  // plain, while 1e15 and 1e-5 switch.
  const std::pair<double, const char*> l_doubles[] = {
      {0.1, "0.1"},     {2.0 / 3, "0.666666666666667"}, {100.0, "100"},   {1e20, "1e+20"},
      {1e15, "1e+15"},  {1e-5, "1e-05"},                {2.5e-7, "2.5e-07"}, {123456789012345.0, "123456789012345"},
      {-0.5, "-0.5"},   {0.0001, "0.0001"},
  };
  for (const auto& l_case : l_doubles) {
    SCOPED_TRACE(l_case.second);
    EXPECT_EQ(aux::toString(l_case.first), l_case.second);
  }
  // A float gets only six significant digits, so the argument's type changes the text. Widening it
  // to double first would print digits that float cannot hold.
  EXPECT_EQ(aux::toString(2.0f / 3), "0.666667");
  EXPECT_EQ(aux::toStringSci(1.0 / 3), "3.3e-01");
  EXPECT_EQ(aux::toStringSci(1e20), "1.0e+20");
  EXPECT_EQ(aux::toString(-7), "-7");
  // Above INT_MAX: routed through int, this would come out negative.
  EXPECT_EQ(aux::toString(4000000000u), "4000000000");
  EXPECT_EQ(aux::toString(-9000000000L), "-9000000000");
  EXPECT_EQ(aux::toString(true), "true");
}

TEST(NumberText, SciManipulatorRestoresTheStream) {
  std::ostringstream l_os;
  l_os.precision(4);
  // Two digits after the point turn 1234.5 into 1.23e+03. The 1.5 that follows shows whether
  // scientific format leaked. A leaked precision of 2 would still print "+1.5", which is why the
  // precision is checked separately below.
  l_os << std::showpos << aux::Sci(1234.5, 2) << " " << 1.5;
  EXPECT_EQ(l_os.str(), "+1.23e+03 +1.5");
  EXPECT_EQ(l_os.precision(), 4);
  EXPECT_TRUE(l_os.flags() & std::ios_base::showpos);
  EXPECT_FALSE(l_os.flags() & std::ios_base::scientific);
}

TEST(NumberText, StrictConversions) {
  // Empty text counts as zero instead of being refused, so a caller that needs a number must test
  // for emptiness first.
  EXPECT_EQ(aux::toInt(""), 0);
  EXPECT_EQ(aux::toDouble(""), 0.0);
  // A leading blank is accepted, while a trailing one is refused in the table below.
  EXPECT_EQ(aux::toInt(" 12"), 12);
  EXPECT_EQ(aux::toInt("-42"), -42);
  EXPECT_EQ(aux::toDouble("2.5e3"), 2500.0);
  EXPECT_EQ(aux::toLong("9000000000"), 9000000000L);
  struct Case {
    const char* text;
    bool isDouble;
    const char* msg;
  };
  // The message repeats the input unchanged, including a trailing blank. 4294967297 is 2^32 + 1
  // and would silently become 1 if cut to 32 bits.
  const Case l_bad[] = {
      {"12 ", false, "can not convert to integer: 12 "},
      {"abc", false, "can not convert to integer: abc"},
      {"1.5", false, "can not convert to integer: 1.5"},
      // Out of range: refused, not clamped or cut to 32 bits.
      {"4294967297", false, "can not convert to integer: 4294967297"},
      {"99999999999999999999", false, "can not convert to integer: 99999999999999999999"},
      {"1.5x", true, "can not convert to double: 1.5x"},
      {"2.0 ", true, "can not convert to double: 2.0 "},
  };
  for (const Case& l_case : l_bad) {
    SCOPED_TRACE(l_case.text);
    try {
      if (l_case.isDouble) {
        aux::toDouble(l_case.text);
      } else {
        aux::toInt(l_case.text);
      }
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const exc::Exc& e) {
      EXPECT_EQ(e.getMsg(), l_case.msg);
      EXPECT_EQ(e.getExcName(), "Exception");
    }
  }
  EXPECT_THROW(aux::toLong("99999999999999999999"), exc::Exc);
}

TEST(TextShaping, CharacterClasses) {
  // Empty text is no unsigned number, yet it passes both alphanumeric checks, as no character in
  // it breaks the rule.
  EXPECT_FALSE(aux::isUInt(""));
  EXPECT_TRUE(aux::isUInt("0123"));
  EXPECT_FALSE(aux::isUInt("-1"));
  EXPECT_TRUE(aux::isAlnum(""));
  EXPECT_TRUE(aux::isExtAlnum(""));
  EXPECT_TRUE(aux::isExtAlnum("a_1"));
  EXPECT_FALSE(aux::isAlnum("a_1"));
  EXPECT_FALSE(aux::isAlnum("\xc3\xa4"));  // bytes outside ASCII are no letters
  EXPECT_FALSE(aux::needsQuot(""));
  EXPECT_FALSE(aux::needsQuot("Ab9"));
  // The underscore passes isExtAlnum but still calls for quotes.
  EXPECT_TRUE(aux::needsQuot("a_b"));
  EXPECT_TRUE(aux::needsQuot("a-b"));
  EXPECT_TRUE(aux::caseILess("abc", "ABD"));
  // Texts that differ only in case are not less than each other, and a prefix sorts before the
  // longer text. A comparator for sorted containers needs this strictness.
  EXPECT_FALSE(aux::caseILess("ABC", "abc"));
  EXPECT_FALSE(aux::caseILess("abc", "ab"));
  EXPECT_TRUE(aux::caseILess("ab", "abc"));
  EXPECT_TRUE(aux::caseILess("\xe4", "a"));  // signed: bytes from 0x80 sort first
}

TEST(TextShaping, NormalizeAndQuote) {
  // Works byte by byte: whatever is not an ASCII letter, digit or underscore becomes an
  // underscore, so a two-byte UTF-8 letter yields two. A leading digit is kept and gets an
  // underscore in front, turning "3a-b" into "_3a_b".
  const std::pair<const char*, const char*> l_normalized[] = {
      {"3a-b", "_3a_b"}, {"", ""}, {"ok_1", "ok_1"}, {"p\xc3\xa4", "p__"}, {"a b.c", "a_b_c"}};
  for (const auto& l_case : l_normalized) {
    SCOPED_TRACE(l_case.first);
    std::string l_s = l_case.first;
    aux::normalizeString(l_s);
    EXPECT_EQ(l_s, l_case.second);
  }
  // Backslashes pair with the character after them, read from the left. Looking only at the
  // character before a quote would go wrong for two backslashes and a quote: they form a pair of
  // their own, and the quote still needs its escape.
  const std::pair<const char*, const char*> l_quoted[] = {
      {"", "\"\""},
      {"a\"b", "\"a\\\"b\""},          // a quote gets a backslash
      {"a\\\"b", "\"a\\\"b\""},        // an escaped quote stays
      {"a\\\\\"b", "\"a\\\\\\\"b\""},  // an escaped backslash leaves the quote to be escaped
      {"ab\\", "\"ab\\\\\""},          // a trailing backslash is doubled, the text stays closed
      {"\\n", "\"\\n\""},
  };
  for (const auto& l_case : l_quoted) {
    SCOPED_TRACE(l_case.first);
    EXPECT_EQ(aux::mkQuotedString(l_case.first), l_case.second);
  }
}

TEST(TextShaping, Tokenize) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> want;
  };
  // The delimiters are a set of single characters, not a sequence, so ".." splits "1.5" as well as
  // "1..5". Empty pieces are dropped, and without delimiters the whole text is one token.
  const Case l_cases[] = {
      {",a,,b,", ",", {"a", "b"}},  {"", ",", {}},           {"1..5", "..", {"1", "5"}},
      {"1.5", "..", {"1", "5"}},    {"1...5", "..", {"1", "5"}}, {"a b", "", {"a b"}},
      {",,,", ",", {}},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    std::vector<std::string> l_tokens;
    aux::tokenize(l_case.text, l_tokens, l_case.delimiters);
    EXPECT_EQ(l_tokens, l_case.want);
  }
  std::vector<std::string> l_tokens{"x"};
  // Tokens are appended and the "x" already there stays, so a caller reusing a vector must clear
  // it first.
  aux::tokenize("y;z", l_tokens, ";");
  EXPECT_EQ(l_tokens, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(TextShaping, FormattingAndEnvironment) {
  EXPECT_EQ(aux::mkStr("%s-%03d", "n", 7), "n-007");
  std::string l_long(1000, 'q');
  EXPECT_EQ(aux::mkStr("<%s>", l_long.c_str()), "<" + l_long + ">");  // grows past the first buffer
  char* l_c = aux::mkCStr("%d+%d", 2, 3);
  ASSERT_NE(l_c, nullptr);
  EXPECT_STREQ(l_c, "2+3");
  // The caller owns the buffer and releases it with free, not delete.
  std::free(l_c);
  ::setenv("ZELK_TEST_VAR", "value", 1);
  EXPECT_EQ(aux::getEnvVar("ZELK_TEST_VAR"), "value");
  ::unsetenv("ZELK_TEST_VAR");
  EXPECT_EQ(aux::getEnvVar("ZELK_TEST_VAR"), "");
}

TEST(TextShaping, OutputRange) {
  std::ostringstream l_os;
  // The brackets are written even for an empty range, and the separator only goes between
  // elements.
  aux::outputRange(l_os, std::vector<std::string>{}, ",", "{", "}");
  l_os << "|";
  aux::outputRange(l_os, std::vector<std::string>{"a"}, ",", "{", "}");
  l_os << "|";
  aux::outputRange(l_os, std::list<int>{1, 2, 3}, ", ", "(", ")");
  EXPECT_EQ(l_os.str(), "{}|{a}|(1, 2, 3)");
  std::ostringstream l_failed;
  // The stream has failed before the first write; the helper must report this by throwing, as
  // writes to such a stream are otherwise dropped silently.
  l_failed.setstate(std::ios_base::failbit);
  try {
    aux::outputRange(l_failed, std::vector<std::string>{"a"}, ",", "{", "}");
    FAIL() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Could not write to stream.\n");
  }
}

TEST(LogLines, HeaderIndentationAndConsoleMessages) {
  // The header is the level's number and a colon. Debug messages are indented, deeper at logDebug1
  // than at logDebug.
  const std::pair<aux::loglevel_e, const char*> l_cases[] = {
      {aux::logInfo, "3 : x\n"},
      {aux::logDebug, "4 :    x\n"},
      {aux::logDebug1, "5 :        x\n"},
      {aux::logError, "1 : x\n"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.second);
    testing::internal::CaptureStderr();
    { aux::logIt(l_case.first, true) << "x"; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), l_case.second);
  }
  testing::internal::CaptureStderr();
  { aux::logIt(aux::logInfo, false) << "bare"; }
  // Without the header, the closing newline is left out too.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bare");
  // The level is logSilent, yet the calls above wrote their text: logIt does not filter by it.
  EXPECT_EQ(aux::loglevel(), aux::logSilent);

  testing::internal::CaptureStderr();
  // WARNING writes to stderr and MESSAGE to stdout, both without header or newline.
  WARNING("w%d", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "w1");
  testing::internal::CaptureStdout();
  MESSAGE("m%s", "2");
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "m2");
}

TEST(LogLines, ErrorThrowsInsteadOfEndingTheProcess) {
  try {
    // Must not return: the formatted text travels in the exception, and reaching the next line
    // fails the test.
    ERROR("fatal %d", 9);
    FAIL() << "returned";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "fatal 9");
  }
}

TEST(Arithmetic, ModulusAbsoluteBinomial) {
  // The result takes the sign of the dividend, as with the built-in remainder: -7 = -2 * 3 - 1. It
  // can therefore be negative and is not directly usable as an index.
  EXPECT_EQ(zelk::aux::modulus(-7, 3), -1);
  EXPECT_EQ(zelk::aux::modulus(7, -3), 1);
  EXPECT_EQ(zelk::aux::modulus(7L, 3L), 1L);
  EXPECT_EQ(zelk::aux::modulus(7u, 3u), 1u);
  EXPECT_EQ(zelk::aux::modulus(INT_MIN, -1), 0);  // would trap as a plain remainder
  EXPECT_EQ(zelk::aux::modulus(LONG_MIN, -1L), 0L);
  EXPECT_DOUBLE_EQ(zelk::aux::modulus(-7.5, 2.0), -1.5);
  EXPECT_EQ(zelk::aux::absolute(-5), 5);
  // The positive counterpart of INT_MIN does not fit into an int, so the value comes back
  // unchanged and the result is still negative.
  EXPECT_EQ(zelk::aux::absolute(INT_MIN), INT_MIN);
  EXPECT_EQ(zelk::aux::absolute(LONG_MIN), LONG_MIN);
  EXPECT_EQ(zelk::aux::absolute(-2.5), 2.5);
  // Each row is n, k and the expected value. A k below 0 or above n gives 0, as does a negative n,
  // while 0 over 0 is 1.
  const std::tuple<double, double, double> l_binomials[] = {
      {5, 2, 10}, {5, 6, 0}, {5, 4, 5}, {0, 0, 1}, {10, 3, 120}, {5, -1, 0}, {-1, 0, 0}, {7, 1, 7}, {30, 15, 155117520},
  };
  for (const auto& l_case : l_binomials) {
    SCOPED_TRACE(std::to_string(std::get<0>(l_case)) + " over " + std::to_string(std::get<1>(l_case)));
    EXPECT_DOUBLE_EQ(zelk::aux::binomialCoefficient(std::get<0>(l_case), std::get<1>(l_case)), std::get<2>(l_case));
  }
  // Huge arguments end quickly at infinity instead of looping for ages.
  EXPECT_TRUE(std::isinf(zelk::aux::binomialCoefficient(1e18, 5e17)));
  // Here k is 6e16, more than half of n. Even using the symmetry with n - k, 4e16 factors would
  // remain, so the loop has to stop once the product overflows.
  EXPECT_TRUE(std::isinf(zelk::aux::binomialCoefficient(1e17, 1e17 - 4e16)));
  // The true value is far above the largest double, about 1.8e308, so overflow ends in infinity
  // even for moderate arguments.
  EXPECT_TRUE(std::isinf(zelk::aux::binomialCoefficient(3000, 1500)));
}
