// The term-file reader: what it hands out of a file's formula (literals as written, "OR",
// "NEG"), where it stops, and which literal occurrences an overbar on the line above negates.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestPaths.h"
#include "kr_ds/extensions/faulttree/KR_FTree_TermParser.h"
#include "kr_ds/extensions/faulttree/KR_FTree_TermScanner.h"

namespace {

struct ReadCase {
  const char* m_pchWhat;
  const char* m_pchFile;
  // The bars are read before the line below them, so "NEG NEG X1 X2 X3" has its negations ahead of
  // the literals; which ones they belong to shows only in m_pchFlags.
  const char* m_pchNames;  // the names handed out, joined by blanks
  bool m_bComplete;        // read to the end (IsEOF), not stopped at a bad word
  const char* m_pchFlags;  // per literal occurrence in reading order: 1 negated, 0 not
};

// Bars and literals are matched by column: in "_     _" over "X1 X2 X3" the bars stand at columns
// 0 and 6, where X1 and X3 begin, which gives 101.
const ReadCase kCases[] = {
    {"plain formula", "top event: X1 X2 v X3\n", "X1 X2 OR X3", true, "000"},
    {"header with words and marks before the first colon", "Tree (v 2) _ X9 stuff:\nX1 v X2\n",
     "X1 OR X2", true, "00"},
    {"tabs count one column each", "T:\n\t_\n\tX1 X2\n", "NEG X1 X2", true, "10"},
    {"a stray bracket before a literal is swallowed", "T: (X1 X2) v ( X3\n", "X1 X2 OR X3", true,
     "000"},
    {"_X1 is no term and stops the reading", "T: X2 v _X1 v X3\n", "X2 OR", false, "0"},
    {"x1 in lower case is no term", "T: x1\n", "", false, ""},
    {"no colon: an empty formula", "X1 v X2\n", "", true, ""},
    {"overbars over the first and the last literal", "T:\n_     _\nX1 X2 X3\n",
     "NEG NEG X1 X2 X3", true, "101"},
    {"the last literal without a final line feed", "T:\n      _\nX1 X2 X3", "NEG X1 X2 X3", true,
     "001"},
    {"a longer literal is negated by a bar over its X", "T:\n   _\nX1 X12 v X3\n",
     "NEG X1 X12 OR X3", true, "010"},
    {"each bar negates one literal", "T:\n_\nX1 v X1\n", "NEG X1 OR X1", true, "10"},
    {"X1_a and X1*X2 are literals as written", "T: X1_a v X1*X2\n", "X1_a OR X1*X2", true, "00"},
};

class TermReader : public ::testing::TestWithParam<ReadCase> {
 protected:
  korvel_test::TempDir m_cDir;
};

TEST_P(TermReader, NamesStopAndNegations) {
  const ReadCase& l_rCase = GetParam();
  const std::string l_sPath = m_cDir.file("formula.dnf");
  // Binary mode keeps "\n" as one byte on any platform. The stream is a temporary, so the file is
  // written and closed before the scanner opens it.
  std::ofstream(l_sPath, std::ios::binary) << l_rCase.m_pchFile;

  KR_FTree_TermScanner l_cScanner;
  ASSERT_TRUE(l_cScanner.Open(wxString::FromUTF8(l_sPath)));
  // The parser works through a pointer to the scanner, which is therefore declared first and
  // outlives it.
  KR_FTree_TermParser l_cParser(&l_cScanner);
  l_cParser.ReadUntilBeginExpression();
  wxString l_sName, l_sNames;
  std::vector<wxString> l_vLiterals;
  while (l_cParser.ReadNodeData(l_sName)) {
    // A true result with an empty name hands out nothing, but the reading goes on.
    if (l_sName.IsEmpty()) continue;
    l_sNames << (l_sNames.IsEmpty() ? wxT("") : wxT(" ")) << l_sName;
    if (l_sName.StartsWith(wxT("X"))) l_vLiterals.push_back(l_sName);
  }
  EXPECT_EQ(l_rCase.m_pchNames, l_sNames.ToStdString());
  EXPECT_EQ(l_rCase.m_bComplete, l_cParser.IsEOF());

  // Has to run after the reading loop and before the first IsNegated.
  l_cParser.CheckVariableOfIsNegated();
  std::string l_sFlags;
  // The answer depends on the calls before it: for "X1 v X1" with one bar the same name gives 1
  // and then 0. So each occurrence is asked for once, in reading order.
  for (const wxString& l_sLiteral : l_vLiterals) l_sFlags += l_cParser.IsNegated(l_sLiteral) ? '1' : '0';
  EXPECT_EQ(l_rCase.m_pchFlags, l_sFlags);
}

INSTANTIATE_TEST_SUITE_P(Cases, TermReader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadCase>& p_rInfo) {
                           return "case" + std::to_string(p_rInfo.index);
                         });

TEST(TermScanner, TokensAndMissingFile) {
  korvel_test::TempDir l_cDir;
  KR_FTree_TermScanner l_cScanner;
  EXPECT_FALSE(l_cScanner.Open(wxString::FromUTF8(l_cDir.file("missing.dnf"))));
  EXPECT_TRUE(l_cScanner.IsError());
  // A new scanner first answers with its unset push-back slot, then with the end.
  EXPECT_EQ(-1, l_cScanner.GetNextToken());
  EXPECT_EQ(110, l_cScanner.GetNextToken());

  const std::string l_sPath = l_cDir.file("t.fct");
  std::ofstream(l_sPath, std::ios::binary) << "a: ( X7 ;";
  // The scanner is used again after its failed Open. Its push-back slot was used up by the first
  // call above, so no -1 comes before the first token.
  ASSERT_TRUE(l_cScanner.Open(wxString::FromUTF8(l_sPath)));
  // In order: the word a, the colon, the bracket, the word X7, the semicolon and the end. Bracket
  // and semicolon share the code 160.
  const int l_anExpected[] = {150, 170, 160, 150, 160, 110};
  for (int l_nCode : l_anExpected) EXPECT_EQ(l_nCode, l_cScanner.GetNextToken());
  // True while a file is open, false once there is none left to close.
  EXPECT_TRUE(l_cScanner.Close());
  EXPECT_FALSE(l_cScanner.Close());
}

}  // namespace
