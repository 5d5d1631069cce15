/*
 * Checks the core helpers for random numbers, text, plane geometry, grid labels and expression
 * trees. Many checks hold a table of inputs against the results wanted, and name the failing input
 * in the message. The generator is compared with std::mt19937 and with fixed outputs, so a change
 * to its seeding or its sequence shows here.
 */
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/frame.h>

#include <random>
#include <stdexcept>

#include "kr_core/ExpressionTree.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"

// The seeds include both ends of the 32-bit range. ASSERT ends the test at the first difference,
// since two sequences that have parted tell nothing more.
TEST(Random, SingleValueSeedingMatchesStdMt19937) {
  for (uint32_t l_nSeed : {0u, 1u, 5489u, 123456789u, 0xffffffffu}) {
    SCOPED_TRACE(l_nSeed);
    MTRand l_mine(l_nSeed);
    std::mt19937 l_ref(l_nSeed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(l_mine.randInt(), l_ref()) << "output " << i;
  }
}

TEST(Random, KeyArraySeedingMatchesPublishedReference) {
  const uint32_t l_key[] = {0x123, 0x234, 0x345, 0x456};
  // The key's length is passed beside it, so the 4 has to change with the array.
  MTRand l_rand(l_key, 4);
  const uint32_t l_want[] = {1067595299u, 955945823u,  477289528u,  4107218783u, 4228976476u,
                             3344332714u, 3355579695u, 227628506u,  810200273u,  2591290167u};
  for (uint32_t l_n : l_want) EXPECT_EQ(l_rand.randInt(), l_n);
}

TEST(Random, ConversionsStayInTheirRanges) {
  MTRand l_rand(42u);
  for (int i = 0; i < 100000; ++i) {
    // rand() may return both 0 and 1, randExc() leaves out 1, and randDblExc() leaves out both
    // ends.
    double l_a = l_rand.rand(), l_b = l_rand.randExc(), l_c = l_rand.randDblExc();
    ASSERT_TRUE(l_a >= 0.0 && l_a <= 1.0);
    ASSERT_TRUE(l_b >= 0.0 && l_b < 1.0);
    ASSERT_TRUE(l_c > 0.0 && l_c < 1.0);
  }
  // The extreme outputs map onto the ends of the closed range only.
  EXPECT_EQ(double(0xffffffffu) * (1.0 / 4294967295.0), 1.0);
  // Scaling by 2^32 instead of 2^32 - 1 keeps the largest output just below 1.
  EXPECT_LT(double(0xffffffffu) * (1.0 / 4294967296.0), 1.0);
  // An output of 0, shifted by one half before the scaling, becomes about 1.2e-10 and so stays
  // above 0.
  EXPECT_GT(0.5 * (1.0 / 4294967296.0), 0.0);
}

TEST(Random, RandomLongEdgeValues) {
  // No number lies below a bound of 0, so the call answers with all bits set.
  EXPECT_EQ(KR_RandomLong(0), ~0UL);
  // n = 1 gives 0 and still consumes one output per call.
  MTRand l_a(7u), l_b(7u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(l_a.randInt(0), 0u);
  for (int i = 0; i < 10; ++i) l_b.randInt();
  EXPECT_EQ(l_a.randInt(), l_b.randInt());
  // The last two bounds, 2^32 and 2^40, go past what one 32-bit output can cover and count on a
  // 64-bit unsigned long.
  for (unsigned long l_n : {2ul, 3ul, 10ul, 1000ul, 4294967296ul, 1ul << 40}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(KR_RandomLong(l_n), l_n);
  }
  // Every value of a small range turns up.
  std::vector<int> l_seen(6, 0);
  for (int i = 0; i < 6000; ++i) l_seen[KR_RandomLong(6)]++;
  // About 1000 hits are expected per value, with a standard deviation near 29, so chance alone
  // hardly takes a count down to 800.
  for (int l_nCount : l_seen) EXPECT_GT(l_nCount, 800);
}

// Only the digits before a point or exponent are grouped, and a sign does not count as a digit:
// "-123" stays as it is while "-1234" becomes "-1,234". Text that is no number comes back
// unchanged.
TEST(TextHelpers, FormatWithComma) {
  const std::pair<const char*, const char*> l_cases[] = {
      {"1234567", "1,234,567"}, {"1234.5678", "1,234.5678"}, {"123456", "123,456"},
      {"999", "999"},           {"1000", "1,000"},           {"abcd", "abcd"},
      {"12a4", "12a4"},         {"0.000001", "0.000001"},    {"", ""},
      {"-123", "-123"},         {"-1234", "-1,234"},         {"+1234567", "+1,234,567"},
      {"1234e5", "1,234e5"},    {"-1234.5e-7", "-1,234.5e-7"}, {"1e10", "1e10"},
  };
  for (const auto& l_c : l_cases)
    EXPECT_EQ(KR_FormatWithComma(wxString::FromUTF8(l_c.first)), wxString::FromUTF8(l_c.second))
        << l_c.first;
}

TEST(TextHelpers, NormalizeString) {
  struct Case {
    const char* in;
    bool prefix;
    const char* out;
  };
  // Replacement goes by character, not by byte: the two UTF-8 bytes of the umlaut give one
  // underscore. The prefix flag matters only before a leading digit, and an empty text stays
  // empty.
  const Case l_cases[] = {
      {"my place-1", false, "my_place_1"}, {"2nd", true, "_2nd"}, {"2nd", false, "2nd"},
      {"", true, ""},                      {"", false, ""},       {"a_b", false, "a_b"},
      {"\xC3\xA4x", false, "_x"},           {"x.y z", true, "x_y_z"},
  };
  for (const auto& l_c : l_cases)
    EXPECT_EQ(KR_NormalizeString(wxString::FromUTF8(l_c.in), l_c.prefix), wxString::FromUTF8(l_c.out))
        << l_c.in;
}

TEST(TextHelpers, ExtractNodeAndAttribute) {
  EXPECT_EQ(KR_ExtractNode(wxT("a"), wxT("x<a>1</a><a>2</a>")), wxT("<a>1</a>"));
  // An end tag before the start tag closes nothing, so the result is empty.
  EXPECT_EQ(KR_ExtractNode(wxT("a"), wxT("</a><a>1")), wxT(""));
  EXPECT_EQ(KR_ExtractNode(wxT("a"), wxT("nothing")), wxT(""));
  EXPECT_EQ(KR_ExtractAttribute(wxT("id"), wxT("<s id   =  \"s1\" name=\"n\"/>")), wxT("s1"));
  EXPECT_EQ(KR_ExtractAttribute(wxT("id"), wxT("<s id=\"\"/>")), wxT(""));
  EXPECT_EQ(KR_ExtractAttribute(wxT("name"), wxT("<s id=\"a\" name=\"n\"/>")), wxT("n"));
}

TEST(Geometry, RectAroundOriginAndDistance) {
  // With a border of 2 the rectangle from 1 to 5 reaches from -1 to 7 and takes in the origin.
  EXPECT_FALSE(KR_RectAroundOrigin(1, 1, 5, 5, 0));
  EXPECT_TRUE(KR_RectAroundOrigin(1, 1, 5, 5, 2));
  EXPECT_FALSE(KR_RectAroundOrigin(1, 1, 5, 5, 1));  // origin exactly on the enlarged border
  // The corners may come in any order: here the second y is below the first.
  EXPECT_TRUE(KR_RectAroundOrigin(-3, 2, 4, -1, 0));
  wxRealPoint l_a(0, 0), l_b(3, 4);
  EXPECT_DOUBLE_EQ(KR_CalculateDistance(&l_a, &l_b), 5.0);
  EXPECT_EQ(KR_CalculateDistance(nullptr, &l_b), 0.0);
}

TEST(Geometry, AutoSizeRowLabels) {
  auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("grid"));
  auto* l_pcGrid = new wxGrid(l_pcFrame, wxID_ANY);
  l_pcGrid->CreateGrid(0, 1);
  KR_AutoSizeRowLabelSize(l_pcGrid);
  EXPECT_EQ(l_pcGrid->GetRowLabelSize(), 0);
  l_pcGrid->AppendRows(2);
  l_pcGrid->SetRowLabelValue(0, wxT("a"));
  l_pcGrid->SetRowLabelValue(1, wxT("a much longer label"));
  KR_AutoSizeRowLabelSize(l_pcGrid);
  int l_nLong = l_pcGrid->GetRowLabelSize();
  l_pcGrid->SetRowLabelValue(1, wxT("b"));
  KR_AutoSizeRowLabelSize(l_pcGrid);
  EXPECT_GT(l_nLong, l_pcGrid->GetRowLabelSize());
  EXPECT_GT(l_pcGrid->GetRowLabelSize(), 0);
  // The grid is a child of the frame and goes with it.
  l_pcFrame->Destroy();
}

TEST(ExpressionTreeText, Forms) {
  using exprTr::ExpressionTree;
  // l_two and l_big never set a kind and rely on the default one printing as a number.
  ExpressionTree l_one, l_two, l_x, l_mul, l_add;
  l_one.kind = 0;
  l_one.number = 1;
  l_two.number = 2;
  l_x.kind = 1;
  l_x.name = "x";
  l_mul.kind = 5;
  l_mul.children = {l_two, l_x};
  l_add.kind = 4;
  l_add.children = {l_one, l_mul};
  EXPECT_EQ(l_add.toString(), "(1+(2*x))");
  ExpressionTree l_big;
  l_big.number = 1e6;
  EXPECT_EQ(l_big.toString(), "1e+06");
  ExpressionTree l_err;
  // An unknown kind prints "error" and then its children's texts without a separator.
  l_err.kind = 42;
  l_err.children = {l_x, l_one};
  EXPECT_EQ(l_err.toString(), "errorx1");
  ExpressionTree l_bad;
  // Kind 9 with a single child has to throw instead of reading past the children.
  l_bad.kind = 9;
  l_bad.children = {l_x};
  EXPECT_THROW(l_bad.toString(), std::out_of_range);
}
