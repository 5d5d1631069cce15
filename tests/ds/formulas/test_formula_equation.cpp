// The equation parser and printer: trees and their parse errors (shown as "Parse error"
// boxes), evaluation, plain and LaTeX printing, subscripts, escapes and Greek letters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_EquationParser.h"
#include "kr_ds/formulas/KR_DS_EquationParserOperator.h"
#include "kr_ds/formulas/KR_DS_EquationParserVariable.h"
#include "../test_formula_nets.h"

namespace {

// Collects the messages of the boxes shown since the last call. The callers count on
// TakeShownDialogs also emptying the record: without that, the boxes of one table row would turn
// up again in the next. The title check does not stop the loop, so a box with another title fails
// the test and still has its message listed.
std::vector<std::string> ShownErrors() {
  std::vector<std::string> l_vMessages;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) {
    EXPECT_EQ("Parse error", l_rShown.title);
    l_vMessages.push_back(l_rShown.message);
  }
  return l_vMessages;
}

// Continuous place "A" with a marking set of 2.5, and transition "T1".
class EquationTest : public formula_test::HybridNetTest {
 protected:
  void SetUp() override {
    HybridNetTest::SetUp();
    A = New(KR_DS_CONTINUOUS_PLACE, wxT("A"));
    // Marking sets as the coloured and steering nets keep them: column 1 of the active row.
    auto* l_pcMarking = new KR_DS_ColListAttribute(wxT("MarkingList"), 0, 2);
    A->AddAttribute(l_pcMarking);
    l_pcMarking->AppendEmptyRow();
    // Cell (row 0, column 1) is the 2.5 that a variable bound to A reads later.
    l_pcMarking->SetCell(0, 1, wxT("2.5"));
    T1 = New(KR_DS_CONTINUOUS_TRANS, wxT("T1"));
    // Drops any boxes raised while the net is built, so that the first ShownErrors of a test
    // reports only its own parsers.
    korvel_test::TakeShownDialogs();
  }
  KR_DS_Node* A = nullptr;
  // Gets no marking set, which makes it the node for the binding that has to fail.
  KR_DS_Node* T1 = nullptr;
};

// An error and a tree do not exclude each other: "x y" sets the error flag and still leaves the
// tree "y". Each row therefore checks boxes, flag and tree separately.
TEST_F(EquationTest, ParseErrorsShowTheirBoxes) {
  struct Case {
    const char* text;
    const char* tree;  // plain text of the tree; nullptr: none
    std::vector<std::string> boxes;
  } l_aCases[] = {
      {"a+b*c", "a+(b*c)", {}},
      {"x y", "y", {"Parse error in A; Equation to long."}},
      {"--x", "-x", {"Parse error in A; Equation to long."}},
      {"(a+b", "a+b", {"Parse error in A; Equation to long."}},
      {"a*-b", "-b", {"Parse error in A; Equation to long."}},
      {"a+b)", nullptr, {"Parse error in A; Unexpected sign a at position 1 in equation\na+b)\nfound."}},
      {"", nullptr, {"Parse error in A; Unexpected sign   at position 1 in equation\n\nfound."}},
      {"  ", nullptr, {"Parse error in A; Unexpected sign   at position 1 in equation\n  \nfound."}},
      {"()", nullptr, {"Parse error in A; Unexpected sign ( at position 1 in equation\n()\nfound."}},
      {"a%b", "b",
       {"Parse error in A; Faulty Sign % at position 2 in equation\na%b\ndetected.",
        "Parse error in A; Equation to long."}},
      {"f(1,C)", nullptr,
       {"Parse error in A; Faulty Sign , at position 4 in equation\nf(1,C)\ndetected.",
        "Parse error in A; Unexpected sign C at position 5 in equation\nf(1,C)\nfound."}},
      // Read the rest wrongly and the sign would pass as a leading one, dropping "a".
      {"*a+b", nullptr, {"Parse error in A; Unexpected sign * at position 1 in equation\n*a+b\nfound."}},
      {"x^(-2)", "x^(-2)", {}},
      {"a\t+\nb ", "a+b", {}},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    // The constructor parses at once and shows the boxes, so ShownErrors has to follow it before
    // the next row builds its parser.
    KR_DS_EquationParser l_cParser(A, wxString::FromUTF8(c.text));
    EXPECT_EQ(c.boxes, ShownErrors());
    EXPECT_EQ(!c.boxes.empty(), l_cParser.GetParseError());
    // A row without a tree expects empty text. The nullptr must be replaced first, because
    // comparing a string with a null char pointer is undefined.
    EXPECT_EQ(c.tree ? c.tree : "", l_cParser.ToString().ToStdString());
  }
}

// Operators of one rank group to the left, "^" included: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512, and
// 64/4/2 is 8, not 32. A leading minus covers the whole first term but no more: -2^2 is -(2^2) =
// -4, while -2+7 is 5. "2e5" is read as a name, not a number, and an unbound name counts as 0.
TEST_F(EquationTest, CalculatesWithLeftGrouping) {
  struct Case {
    const char* text;
    long double value;
  } l_aCases[] = {
      {"2^3^2", 64},         {"-2+7", 5},     {"10-4-3", 3},      {"64/4/2", 8},
      {"+5", 5},             {"-2*3", -6},    {"-2^2", -4},       {"2*(3+4)", 14},
      {"1.5", 1.5},          {"1.2.3", 0},    {"2e5", 0},         {"2^(-1)", 0.5},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    KR_DS_EquationParser l_cParser(A, c.text);
    // The result is dropped on purpose: it empties the record, so that the check after "1/0" sees
    // only the boxes of that parser.
    ShownErrors();
    // Exact comparison works here because all the expected values, 0.5 and 1.5 included, have an
    // exact binary form.
    EXPECT_EQ(c.value, l_cParser.Calculate());
  }
  // A parser may be built without a node. Division by zero is no parse error: it gives infinity
  // and shows no box.
  KR_DS_EquationParser l_cDivision(nullptr, wxT("1/0"));
  EXPECT_TRUE(std::isinf(l_cDivision.Calculate()));
  EXPECT_TRUE(ShownErrors().empty());
}

TEST_F(EquationTest, VariablesFollowTheTextAndBindToNodes) {
  KR_DS_EquationParser l_cParser(A, wxT("k_1*X+x*x"));
  std::vector<wxString> l_asNames;
  // The list has one entry per occurrence, not per name, and keeps upper and lower case apart, so
  // "x" comes twice beside "X".
  for (KR_DS_EquationParserVariable* l_pcVariable : l_cParser.GetVariables()) {
    l_asNames.push_back(l_pcVariable->GetName());
    EXPECT_EQ(-1, l_pcVariable->GetID());
  }
  EXPECT_EQ((std::vector<wxString>{wxT("k_1"), wxT("X"), wxT("x"), wxT("x")}), l_asNames);

  // "x" bound to the place reads its marking; the others stay 0 unless mapped.
  KR_DS_EquationParserVariable* l_pcX = l_cParser.GetVariables().back();
  // Each occurrence is a variable of its own, so both "x" must be bound. With only the last one
  // bound, x*x would be 0*2.5 = 0.
  for (KR_DS_EquationParserVariable* l_pcVariable : l_cParser.GetVariables())
    if (l_pcVariable->GetName() == wxT("x")) l_pcVariable->SetNode(A);
  EXPECT_EQ(2.5L, l_pcX->GetValue());
  EXPECT_NE(-1, l_pcX->GetID());
  // k_1 and X are still 0, which leaves 0*0 + 2.5*2.5 = 6.25.
  EXPECT_EQ(6.25L, l_cParser.Calculate());
  KR_DS_EquationParserVariable l_cOther(wxT("other"), 3);
  l_cOther.SetValue(4);
  // The map is searched by the name in the equation, not by the name of the object it points to:
  // "other" stands in for both k_1 and X, giving 4*4 = 16. "x" is not in the map and keeps the
  // marking of its node. The map holds plain pointers to a local object, which must outlive the
  // call.
  std::map<wxString, KR_DS_EquationParserObject*> l_mMap{{wxT("k_1"), &l_cOther}, {wxT("X"), &l_cOther}};
  EXPECT_EQ(16.0L + 6.25L, l_cParser.Calculate(l_mMap));

  // A node without a marking stays bound, with a check failure.
  l_pcX->SetNode(T1);
  EXPECT_EQ(T1, l_pcX->GetNode());
  EXPECT_TRUE(l_pcX->IsError());
  // A null node is refused and the earlier binding stays.
  l_pcX->SetNode(nullptr);
  EXPECT_EQ(T1, l_pcX->GetNode());
}

TEST_F(EquationTest, OperatorsRefuseNullOperands) {
  KR_DS_EquationParserOperator l_cOp(KR_DS_EQUATIONPARSEROPERATOR_ADD, new KR_DS_EquationParserConstant(1),
                                     new KR_DS_EquationParserConstant(2));
  // Fetched before the refused call, to show that the same operand object is still in place
  // afterwards.
  KR_DS_EquationParserObject* l_pcLeft = l_cOp.GetLeft();
  EXPECT_FALSE(l_cOp.SetLeft(nullptr));
  EXPECT_EQ(l_pcLeft, l_cOp.GetLeft());
  EXPECT_TRUE(l_cOp.IsError());
  // The error flag does not block evaluation: the kept operands still give 1+2 = 3.
  EXPECT_EQ(3.0L, l_cOp.Calculate());

  // Without a tree every answer is empty or 0.
  KR_DS_EquationParser l_cNone(A, wxT(")"));
  ShownErrors();
  EXPECT_TRUE(l_cNone.GetParseError());
  EXPECT_EQ(wxString(), l_cNone.ToTexString(true, true, true));
  EXPECT_EQ(0.0L, l_cNone.Calculate());
}

// Plain text must read back to the same tree, so it brackets by grouping: "a+b*c" becomes
// "a+(b*c)", while "a^b^c" needs none, as it groups to the left anyway. LaTeX brackets by layout:
// \frac and a raised exponent already group their contents, but a power as the base of another
// power needs brackets. LaTeX also breaks the line after each plus or minus.
TEST_F(EquationTest, PrintsPlainTextAndLatex) {
  struct Case {
    const char* text;
    const char* plain;
    const char* tex;
  } l_aCases[] = {
      {"2-a+b", "2-a+b", "2-\n\\mathrm{a}+\n\\mathrm{b}"},
      {"a+b*c", "a+(b*c)", "\\mathrm{a}+\n\\mathrm{b}*\\mathrm{c}"},
      {"2*(3+a)", "2*(3+a)", "2*\\left(3+\n\\mathrm{a}\\right)"},
      {"-a*2", "-(a*2)", "-\n\\mathrm{a}*2"},
      {"1/2", "1/2", "\\frac{1}{2}"},
      {"(1/2)^2", "(1/2)^2", "\\left(\\frac{1}{2}\\right)^{2}"},
      {"2^3", "2^3", "2^{3}"},
      {"+2", "2", "2"},
      {"0.1", "0.1000000000000000056", "0.1000000000000000056"},
      {"(a+b)/(c-d)", "(a+b)/(c-d)", "\\frac{\\mathrm{a}+\n\\mathrm{b}}{\\mathrm{c}-\n\\mathrm{d}}"},
      {"a-(b-c)", "a-(b-c)", "\\mathrm{a}-\n\\left(\\mathrm{b}-\n\\mathrm{c}\\right)"},
      {"a/(b*c)", "a/(b*c)", "\\frac{\\mathrm{a}}{\\mathrm{b}*\\mathrm{c}}"},
      {"a^(b^c)", "a^(b^c)", "\\mathrm{a}^{\\mathrm{b}^{\\mathrm{c}}}"},
      {"a^b^c", "a^b^c", "\\left(\\mathrm{a}^{\\mathrm{b}}\\right)^{\\mathrm{c}}"},
      {"-(a+b)", "-(a+b)", "-\n\\left(\\mathrm{a}+\n\\mathrm{b}\\right)"},
      {"a*(+(b+c))", "a*(b+c)", "\\mathrm{a}*\\left(\\mathrm{b}+\n\\mathrm{c}\\right)"},
      {"2e5", "2e5", "\\mathrm{2e5}"},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    KR_DS_EquationParser l_cParser(A, c.text);
    EXPECT_EQ(wxString::FromUTF8(c.plain), l_cParser.ToString());
    // The three flags are, in order, Greek letters, concentration brackets and escapes.
    EXPECT_EQ(wxString::FromUTF8(c.tex), l_cParser.ToTexString(false, false, false));
  }
  // One check after the loop covers all rows, since nothing emptied the record in between.
  EXPECT_TRUE(ShownErrors().empty());
  KR_DS_EquationParserConstant l_cLarge(1e20);
  EXPECT_EQ(wxT("1E+20"), l_cLarge.ToString());
  // Numbers print with up to 19 significant digits, more than a double holds exactly, so the
  // binary rounding of 1e-5 shows at the end.
  KR_DS_EquationParserConstant l_cSmall(1e-5);
  EXPECT_EQ(wxT("1.000000000000000082E-05"), l_cSmall.ToString());
}

TEST_F(EquationTest, VariablesInLatex) {
  KR_DS_EquationParser l_cSub(A, wxT("k_1"));
  EXPECT_EQ(wxT("k_1"), l_cSub.ToString());
  EXPECT_EQ(wxT("\\mathrm{k_\\mathrm{1}}"), l_cSub.ToTexString(false, false, false));
  // The escape flag reaches only a variable printed as the whole tree.
  EXPECT_EQ(wxT("\\mathrm{k\\_\\mathrm{1}}"), l_cSub.ToTexString(false, false, true));
  KR_DS_EquationParser l_cInside(A, wxT("k_1*2"));
  EXPECT_EQ(wxT("\\mathrm{k_\\mathrm{1}}*2"), l_cInside.ToTexString(false, false, true));
  // Only names of continuous places get concentration brackets.
  KR_DS_EquationParser l_cPlaces(A, wxT("A*B*T1"));
  // A is a continuous place, T1 is a transition, and SetUp adds no node called B.
  EXPECT_EQ(wxT("\\left[\\mathrm{A}\\right]*\\mathrm{B}*\\mathrm{T1}"), l_cPlaces.ToTexString(false, true, false));
  EXPECT_EQ(wxT("\\mathrm{A}*\\mathrm{B}*\\mathrm{T1}"), l_cPlaces.ToTexString(false, false, false));
  KR_DS_EquationParser l_cGreek(A, wxT("alpha"));
  EXPECT_EQ(wxT("\\mathrm{\\alpha }"), l_cGreek.ToTexString(true, false, false));
}

// Both functions are static and need no net. Names are replaced anywhere in the text, without
// regard to word ends ("mutant" gives "\mu tant"), so the rows pair names that contain others:
// "eta" lies within "beta", "zeta" and "theta", and "psi" within "epsilon" and "upsilon". A second
// underscore nests inside the first subscript.
TEST(EquationTexNames, SubscriptsEscapesAndGreekLetters) {
  struct Case {
    const char* name;
    bool greek;
    bool escape;
    const char* tex;
  } l_aCases[] = {
      {"k_1", false, false, "k_\\mathrm{1}"},
      {"k_1_2", false, false, "k_\\mathrm{1_\\mathrm{2}}"},
      {"k_1", false, true, "k\\_\\mathrm{1}"},
      {"a$b", false, true, "a\\$ b"},
      {"a&b#c", false, true, "a\\& b\\# c"},
      {"a$b", false, false, "a$b"},
      {"alpha", true, false, "\\alpha "},
      {"alphabeta", true, false, "\\alpha\\beta "},
      {"k_alpha", true, false, "k_\\mathrm{\\alpha }"},
      {"beta", true, false, "\\beta "},
      {"zeta", true, false, "\\zeta "},
      {"eta", true, false, "\\eta "},
      {"theta", true, false, "\\theta "},
      {"vartheta", true, false, "\\vartheta "},
      {"Theta", true, false, "\\Theta "},
      {"Vartheta", true, false, "\\Vartheta "},
      {"epsilon", true, false, "\\epsilon "},
      {"varepsilon", true, false, "\\varepsilon "},
      {"Varepsilon", true, false, "\\Varepsilon  "},
      {"upsilon", true, false, "\\upsilon "},
      {"Upsilon", true, false, "\\Upsilon "},
      {"Epsilon", true, false, "\\Epsilon "},
      {"psi", true, false, "\\psi "},
      {"Psi", true, false, "\\Psi "},
      {"mutant", true, false, "\\mu tant"},
      {"varphi", true, false, "\\varphi "},
      {"omega", true, false, "\\omega "},
      {"theta_2", true, false, "\\theta _\\mathrm{2}"},
      {"theta_2", true, true, "\\theta\\_\\mathrm{2}"},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.name);
    // ConvertGreek handles subscripts and escapes as well, as the "theta_2" rows show, so one call
    // is enough in either case.
    const wxString l_sTex = c.greek ? KR_DS_EquationParserVariable::ConvertGreek(c.name, c.escape)
                                    : KR_DS_EquationParserVariable::FormatTexString(c.name, c.escape);
    EXPECT_EQ(wxString::FromUTF8(c.tex), l_sTex);
  }
}

// A random equation over names and small integers with the four operators, "^", brackets and
// leading signs where the parser takes them.
std::string RandomEquation(std::mt19937& p_rGen, int p_nDepth) {
  // The upper bound is inclusive, hence the minus one: a count of 6 draws 0 to 5.
  auto l_fPick = [&](int p_nCount) { return std::uniform_int_distribution<int>(0, p_nCount - 1)(p_rGen); };
  static const char* const l_apchLeaves[] = {"a", "b", "c", "2", "3", "0.5"};
  // Depth 0 yields a leaf, which ends the recursion.
  if (p_nDepth == 0) return l_apchLeaves[l_fPick(6)];
  auto R = [&]() { return RandomEquation(p_rGen, p_nDepth - 1); };
  // Right operands are often bracketed, so that right-grouped trees occur.
  auto B = [&]() { return l_fPick(2) ? "(" + R() + ")" : R(); };
  switch (l_fPick(8)) {
    // Both operands draw from the same generator and C++ leaves their order open, so the equations
    // for one seed may differ between compilers.
    case 0: return R() + "+" + B();
    case 1: return R() + "-" + B();
    case 2: return R() + "*" + B();
    case 3: return R() + "/" + B();
    // Index 3 to 5 picks only the numbers 2, 3 and 0.5 as exponent. A negative base with 0.5 gives
    // NaN, which the reading test allows for.
    case 4: return "(" + R() + ")^" + l_apchLeaves[3 + l_fPick(3)];
    case 5: return "(" + R() + ")";
    // A leading minus directly on the right of a sum prints as "+-", which reads back only by
    // eye; here it always stands under a product.
    case 6: return "(-" + R() + ")*" + l_apchLeaves[l_fPick(6)];
    // Draw 7 ends a branch early, so that trees of uneven depth occur.
    default: return l_apchLeaves[l_fPick(6)];
  }
}

TEST_F(EquationTest, PrintedTextReadsBackToTheSameValue) {
  // The fixed seed repeats the same equations in every run of one build.
  std::mt19937 l_cGen(45);
  for (int i = 0; i < 300; ++i) {
    const std::string l_sText = RandomEquation(l_cGen, 4);
    SCOPED_TRACE(l_sText);
    KR_DS_EquationParser l_cParser(nullptr, l_sText);
    ASSERT_FALSE(l_cParser.GetParseError());
    const wxString l_sPrinted = l_cParser.ToString();
    SCOPED_TRACE(l_sPrinted.ToStdString());
    KR_DS_EquationParser l_cAgain(nullptr, l_sPrinted);
    ASSERT_FALSE(l_cAgain.GetParseError());
    // Printing must settle after one round: the text of the reread tree equals the text it was
    // read from.
    EXPECT_EQ(l_sPrinted, l_cAgain.ToString());
    std::map<wxString, KR_DS_EquationParserObject*> l_mValues;
    KR_DS_EquationParserVariable a(wxT("a"), -1), b(wxT("b"), -1), c(wxT("c"), -1);
    a.SetValue(1.25);
    // The negative value lets roots of negative numbers occur, as in (b)^0.5.
    b.SetValue(-2.5);
    c.SetValue(3.75);
    l_mValues = {{wxT("a"), &a}, {wxT("b"), &b}, {wxT("c"), &c}};
    // Both trees are evaluated with the same values. NaN and infinity are sorted out before the
    // tolerance check, because NaN never equals itself and the difference of two infinities is
    // NaN. The tolerance is relative above 1 and absolute below.
    const long double l_nTree = l_cParser.Calculate(l_mValues);
    const long double l_nAgain = l_cAgain.Calculate(l_mValues);
    // A sum on the right of a sum prints without brackets and reads back grouped to the left,
    // which may round differently.
    if (std::isnan(l_nTree))
      EXPECT_TRUE(std::isnan(l_nAgain));
    else if (std::isinf(l_nTree))
      EXPECT_EQ(l_nTree, l_nAgain);
    else
      EXPECT_NEAR(static_cast<double>(l_nTree), static_cast<double>(l_nAgain),
                  1e-12 * std::max(1.0, std::fabs(static_cast<double>(l_nTree))));
  }
  EXPECT_TRUE(ShownErrors().empty());
}

}  // namespace
