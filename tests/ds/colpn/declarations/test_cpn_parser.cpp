// The coloured inscription grammar: which tree a text gives, or the exact message and
// position of its first syntax error.
#include <gtest/gtest.h>

#include <string>

#include "ParseTreeDump.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

// One row of the table: a text and the one outcome it must have. The driver's return value, the
// dump and the message are all compared with it.
struct ParseCase {
  // A std::string carries its length, which the row with a zero byte in the middle needs: as a
  // plain char pointer "x\0y" would end after x and be accepted.
  std::string m_sText;
  bool m_bAccepted;
  // The dump of the trees when accepted, the driver's message otherwise.
  const char* m_pchExpected;
};

TEST(CpnParser, GoldenTable) {
  // The rows pin how operators group. In "2*3^2" the product is taken first, giving (2*3)^2, and
  // "2^3^2" groups from the left. A guard covers the next term only: "[x>1] 2`x ++ y" leaves y
  // unguarded unless parentheses enclose the union. Parentheses leave a Bracket node only around a
  // comma list, and doubling them adds no second one. In an index a tuple needs the doubled form,
  // as "p[((1,a))]" shows. 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits.
  const std::vector<ParseCase> l_vCases = {
      {"", true, ""},
      {" \n ;; ", true, ""},
      {"x;y", true, "Var x; Var y"},
      {"x;;y;", true, "Var x; Var y"},
      {"2*3^2", true, "Power(Mul(Int 2,Int 3),Int 2)"},
      {"2^3^2", true, "Power(Power(Int 2,Int 3),Int 2)"},
      {"1+2*3-4", true, "Sub(Add(Int 1,Mul(Int 2,Int 3)),Int 4)"},
      {"-1", true, "Pred(Int 1)"},
      {"x - -1", true, "Sub(Var x,Pred(Int 1))"},
      {"a=b=c", true, "Eq(Eq(Var a,Var b),Var c)"},
      {"x|y&z", true, "Or(Var x,And(Var y,Var z))"},
      {"!a&b", true, "And(Not(Var a),Var b)"},
      {"a<>b & c<=d | e>=f", true, "Or(And(Ne(Var a,Var b),Le(Var c,Var d)),Ge(Var e,Var f))"},
      {"2`x ++ 3`y", true, "Union(Count(Int 2,Var x),Count(Int 3,Var y))"},
      {"[x>1] 2`x ++ y", true, "Union(Guard(Gt(Var x,Int 1),Count(Int 2,Var x)),Var y)"},
      {"[x<1] (a ++ b)", true, "Guard(Lt(Var x,Int 1),Union(Var a,Var b))"},
      {"x:1:2", true, "Dot 2(Dot 1(Var x))"},
      {"x[1][2]", true, "Index(Index(Var x,Int 1),Int 2)"},
      {"@x[1]", true, "IndexOf(Index(Var x,Int 1))"},
      {"+x", true, "Succ(Var x)"},
      {"(x)", true, "Var x"},
      {"((x))", true, "Var x"},
      {"(x,y)", true, "Bracket(Comma(Var x,Var y))"},
      {"((x,y))", true, "Bracket(Comma(Var x,Var y))"},
      {"(a,b,c)", true, "Bracket(Comma(Comma(Var a,Var b),Var c))"},
      {"(1`x)", true, "Count(Int 1,Var x)"},
      {"f(5)", true, "Call(Var f,Int 5)"},
      {"f(1,2,3)", true, "Call(Var f,Args(Args(Int 1,Int 2),Int 3))"},
      {"all() ++ abs(x-1) ++ val(y)", true, "Union(Union(All,Abs(Sub(Var x,Int 1))),Val(Var y))"},
      {"Neighbor1D()+Neighbor2D()", true, "Add(Neighbor Neighbor1D,Neighbor Neighbor2D)"},
      {"allx+All+abs2+Neighbor3D", true, "Add(Add(Add(Var allx,Var All),Var abs2),Var Neighbor3D)"},
      {"\"ab_1\"", true, "Color \"ab_1\""},
      {"1.", true, "Real 1.000000"},
      {"1.5", true, "Real 1.500000"},
      {"- - x", false, "Line 1 Column 3: syntax error, unexpected '-'"},
      {"x , y", false, "Line 1 Column 3: syntax error, unexpected ',', expecting end of file or end of line or ';'"},
      {"x y", false, "Line 1 Column 3: syntax error, unexpected identifier, expecting end of file or end of line or ';'"},
      {"(x)(y)", false, "Line 1 Column 4: syntax error, unexpected '(', expecting end of file or end of line or ';'"},
      {"x != y", false, "Line 1 Column 3: syntax error, unexpected '!', expecting end of file or end of line or ';'"},
      {"x.1", false, "Line 1 Column 2: syntax error, unexpected $undefined, expecting end of file or end of line or ';'"},
      {"f()", false, "Line 1 Column 3: syntax error, unexpected ')'"},
      {"f(x,(y,z))", false, "Line 1 Column 7: syntax error, unexpected ',', expecting ')'"},
      {"all", false, "Line 1 Column 4: syntax error, unexpected end of file, expecting '('"},
      {"abs(1,2)", false, "Line 1 Column 6: syntax error, unexpected ',', expecting '+' or '-' or ')'"},
      {"Neighbor1D(1)", false, "Line 1 Column 12: syntax error, unexpected integer, expecting ')'"},
      {"x : y", false, "Line 1 Column 5: syntax error, unexpected identifier, expecting integer"},
      {"p[((1,a))]", true, "Index(Var p,Bracket(Comma(Int 1,Var a)))"},
      {"p[(1,a)]", false, "Line 1 Column 5: syntax error, unexpected ',', expecting ')'"},
      {"x[]", false, "Line 1 Column 3: syntax error, unexpected ']'"},
      {"\" a\"", false, "Line 1 Column 1: syntax error, unexpected $undefined"},
      {"x:", false, "Line 1 Column 3: syntax error, unexpected end of file, expecting integer"},
      {"[x>1", false, "Line 1 Column 5: syntax error, unexpected end of file, expecting '|' or ']'"},
      {"x;;", true, "Var x"},
      {"x +", false, "Line 1 Column 4: syntax error, unexpected end of file"},
      {"[x] (y", false, "Line 1 Column 7: syntax error, unexpected end of file, expecting CNN or -- or ')'"},
      {"2``x", false, "Line 1 Column 3: syntax error, unexpected '`'"},
      {"abc def", false, "Line 1 Column 5- Column 7: syntax error, unexpected identifier, expecting end of file or end of line or ';'"},
      {"x\n\ny", false, "Line 1 Column 4: syntax error, unexpected identifier, expecting end of file or end of line or ';'"},
      // A character outside the language is an error at its column, never an empty text.
      {"p\xC3\xA4", false, "Line 1 Column 2: syntax error, unexpected $undefined, expecting end of file or end of line or ';'"},
      {std::string("x\0y", 3), false, "Line 1 Column 2: syntax error, unexpected $undefined, expecting end of file or end of line or ';'"},
      // Numbers that do not fit are refused, never wrapped.
      {"4294967297", false, "Line 1 Column 1- Column 10: integer out of range"},
      {"2147483647", true, "Int 2147483647"},
  };
  for (const ParseCase& l_rCase : l_vCases) {
    // The rows share the same expectation lines, so the trace is what tells which text failed.
    SCOPED_TRACE("text: " + l_rCase.m_sText);
    // Each row needs a new context and driver, because both the trees and the message of one parse
    // outlast it and would show up in the next row's comparison.
    KR_CPN_Parse_Context l_Context;
    auto l_pcDriver = make_CPN_Driver(l_Context);
    const bool l_bAccepted = l_pcDriver->parse_string(l_rCase.m_sText, "input");
    EXPECT_EQ(l_rCase.m_bAccepted, l_bAccepted);
    // The branch follows the expected outcome, not the actual one, so a text that is wrongly
    // accepted or refused also prints the tree or message that differs.
    if (l_rCase.m_bAccepted) {
      // Several trees are joined by "; " in the dump. A text without expressions is accepted and
      // dumps as an empty string.
      EXPECT_EQ(wxString(l_rCase.m_pchExpected), korvel_test::DumpParseContext(l_Context));
      EXPECT_TRUE(l_pcDriver->m_sErrorMessage.empty());
    } else {
      // The whole message is compared, including the list of expected tokens, so a grammar change
      // that alters what may follow a token shows up here even when the same texts are refused.
      EXPECT_EQ(wxString(l_rCase.m_pchExpected), l_pcDriver->m_sErrorMessage);
    }
  }
}

// A failure does not roll back the context: x is complete at its semicolon and stays, while the
// unfinished y + leaves no tree.
TEST(CpnParser, KeepsTheTreesBeforeAFailure) {
  KR_CPN_Parse_Context l_Context;
  auto l_pcDriver = make_CPN_Driver(l_Context);
  EXPECT_FALSE(l_pcDriver->parse_string(std::string("x; y +"), "input"));
  EXPECT_EQ("Var x", korvel_test::DumpParseContext(l_Context));
  // The text has six characters, so its end is reported at column 7.
  EXPECT_EQ("Line 1 Column 7: syntax error, unexpected end of file",
            l_pcDriver->m_sErrorMessage);
  // A later successful parse appends and keeps the old message.
  EXPECT_TRUE(l_pcDriver->parse_string(std::string("z"), "input"));
  EXPECT_EQ("Var x; Var z", korvel_test::DumpParseContext(l_Context));
  // With a reused driver only the return value tells whether the latest text was accepted, since a
  // message may belong to an earlier one.
  EXPECT_FALSE(l_pcDriver->m_sErrorMessage.empty());
}

TEST(CpnParser, ProgramTextsAreReadAsUtf8) {
  KR_CPN_Parse_Context l_Context;
  auto l_pcDriver = make_CPN_Driver(l_Context);
  // The letter after the plus takes two bytes in UTF-8. The error is placed at the first of them,
  // column 3, as for the same bytes in the table above.
  EXPECT_FALSE(l_pcDriver->parse_string(wxString::FromUTF8("x+\xC3\xA4")));
  EXPECT_EQ("Line 1 Column 3: syntax error, unexpected $undefined", l_pcDriver->m_sErrorMessage);
  // The failing expression is the first one here, so there is no earlier tree to keep.
  EXPECT_TRUE(l_Context.Expressions().empty());
}

// Trees deeper than the limit are refused, so that no walk over a tree runs out of stack;
// bracket nesting alone makes no node and stays accepted.
TEST(CpnParser, BoundsTheTreeDepth) {
  // A row pairs a generated text with its outcome. The reason stays empty for accepted texts,
  // where it is not looked at.
  struct DepthCase {
    std::string m_sText;
    bool m_bAccepted;
    const char* m_pchWhy;  // the end of the refusal
  };
  // Joins p_n copies of p_s, which gives texts far too long to write out.
  auto l_Repeat = [](const std::string& p_s, int p_n) {
    std::string l_s;
    for (int i = 0; i < p_n; ++i) l_s += p_s;
    return l_s;
  };
  // Operators group from the left, so every further term puts the tree one level deeper: 100 times
  // "+1" stays below the limit of 400 and 100000 times goes far beyond it. Long rows and nested
  // calls have separate messages. The 20000 parentheses around x reduce to the single node Var x.
  const std::vector<DepthCase> l_vCases = {
      {"1" + l_Repeat("+1", 100), true, ""},
      {"1" + l_Repeat("+1", 100000), false, ": expression too long: more than 400 terms joined in a row by one operator"},
      {"x=1" + l_Repeat(" | x=1", 100000), false,
       ": expression too long: more than 400 terms joined in a row by one operator"},
      {l_Repeat("f(", 5000) + "1" + l_Repeat(")", 5000), false,
       ": expression nested too deeply: more than 400 operations or calls inside one another"},
      {l_Repeat("(", 20000) + "x" + l_Repeat(")", 20000), true, ""},
  };
  for (const DepthCase& l_rCase : l_vCases) {
    // Only the start is traced, as the texts run to hundreds of thousands of characters. The first
    // two rows look alike there and differ by their expected outcome.
    SCOPED_TRACE(l_rCase.m_sText.substr(0, 20));
    KR_CPN_Parse_Context l_Context;
    auto l_pcDriver = make_CPN_Driver(l_Context);
    EXPECT_EQ(l_rCase.m_bAccepted, l_pcDriver->parse_string(l_rCase.m_sText, "input"));
    if (!l_rCase.m_bAccepted) {
      // Only the reason is searched for, so the position in front of it is not pinned. The full
      // message is printed when the search fails.
      EXPECT_NE(wxNOT_FOUND, l_pcDriver->m_sErrorMessage.Find(l_rCase.m_pchWhy)) << l_pcDriver->m_sErrorMessage;
    }
  }
}

}  // namespace
