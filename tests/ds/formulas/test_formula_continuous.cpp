// Continuous rate formulas: the grammar's trees and error lines, evaluation, and the printed
// form with the kinetic patterns expanded by a transition's pre-places.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/formulas/KR_DS_ContinuousGrammar.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "TestNets.h"
#include "../test_formula_nets.h"

using namespace rfdag;
using formula_test::Logged;

namespace {

// Continuous places a, b, c, x, P, P1, sin1, A, B, S (indexes 0 to 9), then the discrete place
// D (10); constants k = 2, k1 = 3, k2 = 0.25, v = 5, km = 4.
class ContinuousFormulaTest : public formula_test::HybridNetTest {
 protected:
  void SetUp() override {
    HybridNetTest::SetUp();
    // The order of creation gives the indexes that later tests write as plain numbers, such as 5
    // for P1. One more continuous place here would move D from 10 to 11 and leave the markings of
    // 11 values too short.
    for (const wxChar* l_pchName : {wxT("a"), wxT("b"), wxT("c"), wxT("x"), wxT("P"), wxT("P1"),
                                    wxT("sin1"), wxT("A"), wxT("B"), wxT("S")})
      m_mNodes[l_pchName] = New(KR_DS_CONTINUOUS_PLACE, l_pchName);
    m_mNodes[wxT("D")] = New(KR_DS_DISCRETE_PLACE, wxT("D"));
    Constant(wxT("k"), wxT("2"));
    Constant(wxT("k1"), wxT("3"));
    Constant(wxT("k2"), wxT("0.25"));
    Constant(wxT("v"), wxT("5"));
    Constant(wxT("km"), wxT("4"));
  }
  // Each call gives a new, unparsed formula that the caller owns; most tests call Parse themselves
  // before they evaluate.
  std::unique_ptr<KR_DS_ContinuousPlaceFormula> Formula(const wxString& p_sText) {
    return std::make_unique<KR_DS_ContinuousPlaceFormula>(m_pcGraph.get(), p_sText,
                                                          KR_DS_CONTINUOUS_PLACE);
  }
  // The expansion of the formula for a transition with the given input arcs.
  wxString Expand(const wxString& p_sText, KR_DS_Node* p_pcTransition, bool p_bSuffix = false) {
    // No Parse call is needed first: the expansion parses the text itself and gives "0" when that
    // fails.
    return Formula(p_sText)->ReplacePatternInTransitionFormula(p_pcTransition, p_bSuffix);
  }
  // Looking up a name that SetUp did not add would insert a null node, so tests may only use the
  // names created there.
  std::map<wxString, KR_DS_Node*> m_mNodes;
};

TEST_F(ContinuousFormulaTest, GrammarBuildsTreesAndWritesErrorLines) {
  // The expected trees are toString output, in which brackets, negation and the patterns with two
  // arguments show as "error" followed by their children. So "((a))" gives "errorerrora", one
  // "error" for each bracket, while "-(a)" gives a single one, as the minus and its bracket make
  // one node. Powers group from the left: "2^3^2" is pow(pow(2,3),2). A function name wins over a
  // longer place name, so "sin1" fails at the "1" although such a place exists.
  struct Case {
    const char* text;
    const char* tree;  // nullptr: fails
    // May be empty for a text that fails: left-over input such as "2 3" is refused without a line,
    // so the result has to be checked apart from the errors.
    const char* errors;
  } l_aCases[] = {
      {"MassAction(k)", "MassAction(k)", ""},
      {"MassAction k", nullptr, "Error! Expecting \"(\" here: \"k\"\n"},
      {"a+b*c^2", "(a+(b*pow(c,2)))", ""},
      {"a-b-c", "((a-b)-c)", ""},
      {"a/b/c", "((a/b)/c)", ""},
      {"2^3^2", "pow(pow(2,3),2)", ""},
      {"(a+b)", "error(a+b)", ""},
      {"((a))", "errorerrora", ""},
      {"-(a)", "errora", ""},
      {"-a", nullptr, "Error! Expecting \"(\" here: \"a\"\n"},
      {"-2.5e-1", "-0.25", ""},
      {"sqrt(x)+sqr(x)", "(sqrt(x)+sqr(x))", ""},
      {"log10(x)", "log10(x)", ""},
      {"sin1", nullptr, "Error! Expecting \"(\" here: \"1\"\n"},
      {"P1*2", "(P1*2)", ""},
      {"P1x", nullptr, ""},
      {"pow(a, b)", "pow(a,b)", ""},
      {"a^b", "pow(a,b)", ""},
      {"MichaelisMenten(v, km)", "errorvkm", ""},
      {"Inhibit(2, P)+Read(1,a)*Equal(k,b)", "(error2P+(error1a*errorkb))", ""},
      {"2 3", nullptr, ""},
      {"", nullptr, ""},
      {"a > b", nullptr, ""},
      {"a+b)", nullptr, ""},
      {"sqrt(a+)", nullptr,
       "Error! Expecting <term> here: \")\"\n"
       "Error! Expecting <expr> here: \"a+)\"\n"},
      {"pow(a, b", nullptr, "Error! Expecting \")\" here: \"\"\n"},
      {"a ^ ", nullptr, "Error! Expecting <factor> here: \"\"\n"},
  };
  auto l_pcFormula = Formula(wxT("0"));  // loads the name tables
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    l_pcFormula->SetODEString(wxString::FromUTF8(c.text));
    std::ostringstream l_cErrors;
    RFDAG l_cTree;
    // The grammar is called directly for its result and its error lines; the same text then goes
    // through the formula object, whose tree is compared.
    const bool l_bOk = clientContinuous::ParseExpression(c.text, l_cTree, l_cErrors);
    EXPECT_EQ(c.tree != nullptr, l_bOk);
    EXPECT_EQ(c.errors, l_cErrors.str());
    // A refused text has no tree to compare.
    if (!c.tree) continue;
    korvel_test::LogCapture l_cLog;
    ASSERT_TRUE(l_pcFormula->Parse());
    EXPECT_EQ(c.tree, l_pcFormula->GetTree().toString());
  }
}

TEST_F(ContinuousFormulaTest, LeavesCarryContinuousThenDiscretePlaceIndexes) {
  auto l_pcFormula = Formula(wxT("P1 + D * k1 + P"));
  ASSERT_TRUE(l_pcFormula->Parse());
  const RFDAG& l_cTree = l_pcFormula->GetTree();
  // The text reads as ((P1 + (D * k1)) + P), so the first child of the root is the inner sum and
  // its second child the product.
  EXPECT_EQ(5u, l_cTree.children[0].children[0].index);              // P1
  EXPECT_EQ(10u, l_cTree.children[0].children[1].children[0].index);  // D
  EXPECT_EQ(PARAMETER, l_cTree.children[0].children[1].children[1].type);
  // Constants count on their own, apart from the places: k is 0 and k1 is 1.
  EXPECT_EQ(1u, l_cTree.children[0].children[1].children[1].index);  // k1
  EXPECT_EQ(4u, l_cTree.children[1].index);                           // P
}

TEST_F(ContinuousFormulaTest, ANetWithoutConstantsReadsNoConstantsOfAnother) {
  // This parse must come first: it shows that k is known in the full net, so the name would still
  // be found below if the constants were kept from one net to the next.
  ASSERT_TRUE(Formula(wxT("k"))->Parse());
  korvel_test::TableNetclass l_cBare(wxT("Bare Net"));
  KR_DS_Graph l_cBareGraph(&l_cBare);
  KR_DS_ContinuousPlaceFormula l_cFormula(&l_cBareGraph, wxT("k"), KR_DS_CONTINUOUS_PLACE);
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(l_cFormula.Parse());
  EXPECT_TRUE(Logged(l_cLog, "Parsing formula: k"));
}

TEST_F(ContinuousFormulaTest, EvaluatesOverPlaceValues) {
  // Values by place index: a to x are 1 to 4, D at index 10 is 6, the rest zero. So "pow(b, 3) -
  // D" is 8 - 6 = 2, and "k1*k2 + v/km" is 0.75 + 1.25 = 2.
  std::vector<double> l_adMarking{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 6};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  } l_aCases[] = {
      {"a+b*c^2", 19},
      {"2^3^2", 64},
      {"-(a+b)*k", -6},
      {"(a+b)/c", 1},
      {"sqrt(x)+sqr(b)+abs(-(c))", 9},
      {"pow(b, 3) - D", 2},
      {"k1*k2 + v/km", 2},
      {"1/0", inf},
      {"log(0)", -inf},
      {"Inhibit(2, a)", 1},  // 1 below the weight 2
      {"Inhibit(2, b)", 0},
      {"Read(2, b)", 1},     // at least the weight
      {"Read(2, a)", 0},
      {"Equal(3, c)", 1},
      {"Equal(3, x)", 0},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    auto l_pcFormula = Formula(c.text);
    ASSERT_TRUE(l_pcFormula->Parse());
    // Exact comparison holds because the expected results are whole numbers or infinities.
    // Division by zero and log(0) give infinities, not a failed evaluation.
    EXPECT_EQ(c.value, l_pcFormula->Evaluate(&l_adMarking));
  }
}

TEST_F(ContinuousFormulaTest, EvaluatingPatternsAndMissingValuesGivesZeroWithALogLine) {
  auto l_pcFormula = Formula(wxT("MassAction(k)"));
  ASSERT_TRUE(l_pcFormula->Parse());
  korvel_test::LogCapture l_cLog;
  // All 11 places have a value, so the zero below comes from the unexpanded pattern and not from a
  // missing place.
  std::vector<double> l_adMarking(11, 1.0);
  EXPECT_EQ(0.0, l_pcFormula->Evaluate(&l_adMarking));
  EXPECT_TRUE(Logged(l_cLog, "Error while evaluating MassAction(k)"));

  // Without the raw place values EvaluateA reads nothing.
  auto l_pcSum = Formula(wxT("a + b"));
  ASSERT_TRUE(l_pcSum->Parse());
  // EvaluateA takes only the tree; the place values have to be set beforehand with SetPlaceValues.
  EXPECT_EQ(0.0, l_pcSum->EvaluateA(&l_pcSum->GetTree()));
  EXPECT_TRUE(Logged(l_cLog, "without place values"));
  // Two values are enough, as the tree reads only index 0 for a and index 1 for b: 1.5 + 2.5 = 4.
  // The pointer carries no length, so the array must cover each index the tree reads.
  const double l_adValues[] = {1.5, 2.5};
  l_pcSum->SetPlaceValues(l_adValues);
  EXPECT_EQ(4.0, l_pcSum->EvaluateA(&l_pcSum->GetTree()));

  // A place beyond a short marking.
  std::vector<double> l_adShort{1.0};
  // Only the missing b counts as zero; a is still read as 1. The sum is therefore 1, not 0, and
  // taking 1 away leaves zero.
  EXPECT_EQ(0.0, l_pcSum->Evaluate(&l_adShort) - 1.0);
  EXPECT_TRUE(Logged(l_cLog, "Place index 1 lies beyond the marking"));

  // Another tree with another marking leaves the own tree as it was.
  auto l_pcOther = Formula(wxT("c * 2"));
  ASSERT_TRUE(l_pcOther->Parse());
  std::vector<double> l_adFull(11, 3.0);
  // The tree comes from the other formula and the marking from the call: c is 3, so c * 2 is 6.
  EXPECT_EQ(6.0, l_pcSum->Evaluate(&l_pcOther->GetTree(), &l_adFull));
  EXPECT_EQ("(a+b)", l_pcSum->GetTree().toString());
  // No marking is passed here, so a + b = 3 + 3 shows that the values of the evaluation before are
  // still in use.
  EXPECT_EQ(6.0, l_pcSum->Evaluate(&l_pcSum->GetTree()));
}

TEST_F(ContinuousFormulaTest, ExpandsThePatternsWithThePrePlaces) {
  KR_DS_Node* T = New(KR_DS_CONTINUOUS_TRANS, wxT("T"));
  // The weight on the arc becomes the exponent of its place: A with weight 1 stays plain, B with
  // weight 2 becomes B^2.
  Connect(KR_DS_EDGE, m_mNodes[wxT("A")], T, wxT("1"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("B")], T, wxT("2"));
  EXPECT_EQ(wxT("k*A*B^2"), Expand(wxT("MassAction(k)"), T));
  EXPECT_EQ(wxT("k*A.t*B.t^2"), Expand(wxT("MassAction(k)"), T, true));
  // Constants never take the suffix, places always.
  EXPECT_EQ(wxT("k*A.t*B.t^2+a.t*k1"), Expand(wxT("MassAction(k)+a*k1"), T, true));

  KR_DS_Node* U = New(KR_DS_CONTINUOUS_TRANS, wxT("U"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("S")], U, wxT("1"));
  // The inhibitor and modifier arcs must leave no trace in the rate: of the three places connected
  // to U, only S appears in the expansion.
  Connect(KR_DS_INHIBITOR_EDGE, m_mNodes[wxT("a")], U, wxT("1"));
  Connect(KR_DS_MODIFIER_EDGE, m_mNodes[wxT("b")], U, wxT("1"));
  EXPECT_EQ(wxT("(v*S)/(S+km)"), Expand(wxT("MichaelisMenten(v, km)"), U));

  KR_DS_Node* R = New(KR_DS_CONTINUOUS_TRANS, wxT("R"));
  // The weight 1 given here does not show in the result. The ordinary arc from c below has weight
  // 3, and both mentions of c then print as c^3, in the order the arcs were connected.
  Connect(KR_DS_READ_EDGE, m_mNodes[wxT("c")], R, wxT("1"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("x")], R, wxT("2.5"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("c")], R, wxT("3"));
  // The read arc counts; a place met twice is listed twice with the weight met last.
  EXPECT_EQ(wxT("k*c^3*x^2.5*c^3"), Expand(wxT("MassAction(k)"), R));

  // Only the exact text 1 drops the exponent.
  KR_DS_Node* W = New(KR_DS_CONTINUOUS_TRANS, wxT("W"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("A")], W, wxT("1.0"));
  EXPECT_EQ(wxT("k*A^1.0"), Expand(wxT("MassAction(k)"), W));

  KR_DS_Node* E = New(KR_DS_CONTINUOUS_TRANS, wxT("E"));
  // Without pre-places the product is the constant alone, and the quotient below loses both
  // mentions of the substrate, which leaves v/km.
  EXPECT_EQ(wxT("k"), Expand(wxT("MassAction(k)"), E));
  EXPECT_EQ(wxT("v/km"), Expand(wxT("MichaelisMenten(v, km)"), E));
}

TEST_F(ContinuousFormulaTest, PrintsWithBracketsWhereTheGroupingNeedsThem) {
  // E has no input arcs, so patterns shrink to their own arguments; T has S as its one pre-place.
  // The same pattern can then be tried with and without a place in it.
  KR_DS_Node* E = New(KR_DS_CONTINUOUS_TRANS, wxT("E"));
  KR_DS_Node* T = New(KR_DS_CONTINUOUS_TRANS, wxT("T"));
  Connect(KR_DS_EDGE, m_mNodes[wxT("S")], T, wxT("1"));
  // A bracket is expected only where the printed text would otherwise be read with another
  // grouping. Powers group from the left, so "a^b^c" needs none, while pow(a,b^c) must print as
  // a^(b^c). Likewise MassAction(k1+k2) on E prints bare when it stands alone, but as 2*(k1+k2)
  // when it is a factor.
  struct Case {
    const char* text;
    KR_DS_Node* transition;
    const char* printed;
  } l_aCases[] = {
      {"2*(a+b)", E, "2*(a+b)"},
      {"-(a)", E, "-(a)"},
      {"sqrt(a)+abs(b)", E, "sqrt(a)+fabs(b)"},
      {"pow(a,2)", E, "a^2"},
      {"a - b - c / x / k", E, "a-b-c/x/k"},
      {"a^b^c", E, "a^b^c"},
      {"0.1 + 0.5 + 3 + 100000", E, "0.1+0.5+3+100000"},
      {"1234567 * 0.123456789", E, "1234567*0.123456789"},
      {"1e-05 + 2.5e-7 + 1e20", E, "1e-05+2.5e-07+1e+20"},
      // Function arguments carry no bracket of their own.
      {"pow(a+b,2)", E, "(a+b)^2"},
      {"pow(a,b+c)", E, "a^(b+c)"},
      {"pow(a,b^c)", E, "a^(b^c)"},
      {"pow(a*b,c)", E, "(a*b)^c"},
      {"MassAction(k1+k2)", T, "(k1+k2)*S"},
      {"MassAction(k1+k2)", E, "k1+k2"},
      {"2*MassAction(k1+k2)", E, "2*(k1+k2)"},
      {"a-MassAction(k1-k2)", E, "a-(k1-k2)"},
      {"MichaelisMenten(v+k, km)", T, "((v+k)*S)/(S+km)"},
      {"MichaelisMenten(v, k1+k2)", E, "v/(k1+k2)"},
      {"MichaelisMenten(v, k1*k2)", E, "v/(k1*k2)"},
      {"MichaelisMenten(v, k1-k2)", T, "(v*S)/(S+(k1-k2))"},
      {"Inhibit(2, P)", E, "0"},
      {"x+Read(1,a)", E, "x+0"},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(wxString::FromUTF8(c.printed), Expand(c.text, c.transition));
    // Conditions on arcs have no printed form here: they become 0 and a log line says so. The flag
    // is found by searching the text, so rows without either word must not log that line.
    const bool l_bArcCondition = std::string(c.text).find("Inhibit") != std::string::npos ||
                                 std::string(c.text).find("Read") != std::string::npos;
    EXPECT_EQ(l_bArcCondition, Logged(l_cLog, "Transforming the formula"));
  }
}

TEST_F(ContinuousFormulaTest, AFailedParseGivesZeroAfterItsLogLines) {
  KR_DS_Node* T = New(KR_DS_CONTINUOUS_TRANS, wxT("T1"));
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(wxT("0"), Expand(wxT("MassAction k"), T));
  std::vector<std::string> l_vErrors;
  // Only lines of error level count, so messages of other levels do not disturb the number and
  // order checked below.
  for (const auto& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Error) l_vErrors.push_back(l_rLine.text);
  // Stops the test on a wrong count, since the next lines index the vector. The order is the text,
  // the grammar's complaint, then the transition's name.
  ASSERT_EQ(3u, l_vErrors.size());
  EXPECT_NE(std::string::npos, l_vErrors[0].find("Parsing formula: MassAction k"));
  EXPECT_NE(std::string::npos, l_vErrors[1].find("Error! Expecting \"(\" here: \"k\""));
  EXPECT_NE(std::string::npos, l_vErrors[2].find("Error in the transition's Formula: T1"));

  // Left-over text fails with an empty second line.
  l_cLog.Clear();
  // The grammar reads the 2 and leaves the 3, for which it writes no line of its own; the
  // expansion must still fall back to "0".
  EXPECT_EQ(wxT("0"), Expand(wxT("2 3"), T));
  EXPECT_TRUE(Logged(l_cLog, "Parsing formula: 2 3"));
}

// A random formula of the language without patterns: numbers of every size, places,
// constants, the operators, brackets, negation and the functions.
std::string RandomFormula(std::mt19937& p_rGen, int p_nDepth) {
  // The upper bound of the distribution is inclusive, hence p_nCount - 1.
  auto l_fPick = [&](int p_nCount) { return std::uniform_int_distribution<int>(0, p_nCount - 1)(p_rGen); };
  // The picks below use 12, the length of this list. It mixes signed, very large and very small
  // numbers, so that printing and reading back meets exponents and long fractions.
  static const char* const l_apchLeaves[] = {"a", "b", "c", "k", "k2", "0.1", "1234567",
                                            "0.123456789", "2.5e-7", "-3", "7", "1e20"};
  if (p_nDepth == 0) return l_apchLeaves[l_fPick(12)];
  auto R = [&]() { return RandomFormula(p_rGen, p_nDepth - 1); };
  switch (l_fPick(10)) {
    // The parts are joined without brackets, so the tree follows the grammar's precedence and not
    // this recursion: "a+b" joined to "c" by "*" reads as a+(b*c).
    case 0: return R() + "+" + R();
    case 1: return R() + "-" + R();
    case 2: return R() + "*" + R();
    case 3: return R() + "/" + R();
    case 4: return R() + "^" + R();
    case 5: return "pow(" + R() + "," + R() + ")";
    case 6: return "(" + R() + ")";
    case 7: return "-(" + R() + ")";
    case 8: {
      static const char* const l_apchFunctions[] = {"sqrt(", "abs(", "sin(", "log(", "sqr(", "floor("};
      return l_apchFunctions[l_fPick(6)] + R() + ")";
    }
    // One pick in ten ends the branch early with a leaf, so shorter formulas turn up too.
    default: return l_apchLeaves[l_fPick(12)];
  }
}

TEST_F(ContinuousFormulaTest, PrintedTextReadsBackToTheSameValue) {
  KR_DS_Node* E = New(KR_DS_CONTINUOUS_TRANS, wxT("E"));
  std::mt19937 l_cGen(45);
  std::uniform_real_distribution<double> l_cValue(-4.0, 4.0);
  for (int i = 0; i < 400; ++i) {
    const std::string l_sText = RandomFormula(l_cGen, 4);
    SCOPED_TRACE(l_sText);
    auto l_pcFormula = Formula(l_sText);
    // This call also parses l_pcFormula, which has no Parse call of its own here, so it must come
    // before the evaluations below. E has no arcs, and these formulas hold no patterns, so only
    // the printing is tested.
    const wxString l_sPrinted = l_pcFormula->ReplacePatternInTransitionFormula(E, false);
    SCOPED_TRACE(l_sPrinted.ToStdString());
    // The absolute value prints under its C library name, which formulas spell "abs".
    wxString l_sReadable = l_sPrinted;
    l_sReadable.Replace(wxT("fabs("), wxT("abs("));
    auto l_pcAgain = Formula(l_sReadable);
    ASSERT_TRUE(l_pcAgain->Parse());
    for (int m = 0; m < 3; ++m) {
      std::vector<double> l_adMarking(11);
      // Negative values are wanted: they lead to NaN through sqrt, log and broken powers, which is
      // why the comparison below treats NaN apart.
      for (double& l_rValue : l_adMarking) l_rValue = l_cValue(l_cGen);
      // Both trees are evaluated over the same marking and compared without tolerance. A lost
      // digit in a printed number or a missing bracket could change the result and would show
      // here.
      const double l_dTree = l_pcFormula->Evaluate(&l_adMarking);
      const double l_dAgain = l_pcAgain->Evaluate(&l_adMarking);
      if (std::isnan(l_dTree))
        EXPECT_TRUE(std::isnan(l_dAgain));
      else
        EXPECT_EQ(l_dTree, l_dAgain);
    }
  }
}

TEST(ContinuousNumbers, ShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  } l_aCases[] = {{0.5, "0.5"}, {0.1, "0.1"}, {3, "3"}, {100000, "100000"}, {1e6, "1e+06"},
                  {1234567, "1234567"}, {0.123456789, "0.123456789"}, {1e-5, "1e-05"},
                  {1.0 / 3, "0.3333333333333333"}, {-2.5, "-2.5"}};
  // The table fixes where the exponent form begins: 100000 stays plain and 1e6 becomes "1e+06",
  // yet 1234567 is written out because it needs all its digits. One third takes 16 digits, as
  // fewer would read back as another double.
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wxString(c.text), KR_DS_ContinuousPlaceFormula::FormatNumber(c.value));
  }
}

}  // namespace
