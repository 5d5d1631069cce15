// Atomic-proposition formulas: the parser over a net's names and the evaluator over markings
// and result rows, on plain nets and, with a hand-filled unfolding, on coloured ones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_ApFormula.h"
#include "kr_ds/formulas/KR_DS_ApParser.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "../test_attr_support.h"
#include "../test_formula_nets.h"

using namespace rfdag;
using formula_test::Logged;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Puts ";" between the trees, so one comparison checks their number and order along with their
// content.
std::string Joined(const std::vector<RFDAG>& p_aTrees) {
  std::string l_sText;
  for (const RFDAG& l_cTree : p_aTrees) l_sText += (l_sText.empty() ? "" : ";") + l_cTree.toString();
  return l_sText;
}

// Places P1, P2, P3, sinus, P, k, P2 again (a second place of that name) and S; constants k1
// = 7, P2 (named like a place) and k2 = 0.5.
class ApFormulaTest : public attr_test::ValueNetTest {
 protected:
  void SetUp() override {
    ValueNetTest::SetUp();
    // Positions follow this order and the tests rely on them: P1 is 0, P2 1, P3 2, sinus 3, P 4, k
    // 5, the second P2 6 and S 7. A place inserted before the end would shift the expected indexes
    // and the entries of the rows.
    for (const wxChar* l_pchName : {wxT("P1"), wxT("P2"), wxT("P3"), wxT("sinus"), wxT("P"),
                                    wxT("k"), wxT("P2"), wxT("S")})
      Node(wxT("Place"), l_pchName);
    // Constants are counted apart from the places: k1 is 0, P2 is 1 and k2 is 2.
    Constant(wxT("k1"), {{wxT("Main"), wxT("7")}});
    Constant(wxT("P2"), {{wxT("Main"), wxT("1")}});
    Constant(wxT("k2"), {{wxT("Main"), wxT("0.5")}});
  }
  // Parses with a fresh parser; the trees, or none after a failure.
  bool Parse(const wxString& p_sText, std::vector<RFDAG>* p_paTrees) {
    // Initialise loads the net's names into the tables that Parse looks them up in, so it has to
    // come first.
    KR_DS_ApParser l_cParser(m_pcGraph);
    EXPECT_TRUE(l_cParser.Initialise());
    const bool l_bOk = l_cParser.Parse(p_sText);
    // The parser keeps the text as given, after a failed parse too.
    EXPECT_EQ(p_sText, l_cParser.GetFormulaString());
    *p_paTrees = l_cParser.GetExpressions();
    return l_bOk;
  }
  // After a failure the test is marked as failed and an empty tree comes back, so front() is not
  // called on an empty list.
  RFDAG ParseOne(const wxString& p_sText) {
    std::vector<RFDAG> l_aTrees;
    EXPECT_TRUE(Parse(p_sText, &l_aTrees)) << p_sText;
    return l_aTrees.empty() ? RFDAG() : l_aTrees.front();
  }
  // The row is indexed by place position and may be shorter than the net's list of places: three
  // entries are enough for a formula over P1, P2 and P3.
  double Value(const RFDAG& p_cTree, const std::vector<double>& p_adRow) {
    KR_DS_ApFormula l_cFormula(m_pcGraph, p_cTree);
    return l_cFormula.PostEvaluate(&p_adRow);
  }
};

TEST_F(ApFormulaTest, ParsesFormulasIntoTrees) {
  // The expected text is the tree's own bracketed form, not the input: "==" comes back as "=",
  // "&&" as "&" and ".5e1" as 5. The brackets show the grouping: subtraction runs from the left,
  // ((P1-P3)-2), and "!" covers a whole comparison, so "!P1 > 2" is !(P1>2). "<-" before a number
  // is "less than minus", but between two comparisons it is an operator of its own.
  struct Case {
    const char* text;
    const char* trees;  // nullptr: the parse fails
  } l_aCases[] = {
      {"P1 > 3", "(P1>3)"},
      {"P1 > 3; P3 <= 0.5", "(P1>3);(P3<=0.5)"},
      {"P1", nullptr},
      {"(P1 + P3) > 3", nullptr},
      {"3 < (P1 + P3)", "(3<(P1+P3))"},
      {"P1 + P3 > 3", "((P1+P3)>3)"},
      {"P1 - P3 - 2 >= P1 * 2 / k", "(((P1-P3)-2)>=((P1*2)/k))"},
      {"!P1 > 2", "!(P1>2)"},
      {"!(P1 > 2 & P3 > 1)", "!((P1>2)&(P3>1))"},
      {"P1 > 0 & P3 > 0 | S > 0", "(((P1>0)&(P3>0))|(S>0))"},
      {"P1 > 0 && P3 > 0 || S > 0", "(((P1>0)&(P3>0))|(S>0))"},
      {"P1 > 0 -> P3 > 0 <-> S == 1", "(((P1>0)->(P3>0))<->(S=1))"},
      {"P1 != 1 & (S < 1 | S > 2)", "((P1!=1)&((S<1)|(S>2)))"},
      {"P1 <-3", "(P1<-3)"},
      {"P1 > 0 <- P3 > 0", "((P1>0)<-(P3>0))"},
      {"-3 < P1", "(-3<P1)"},
      {"-P1 < 3", nullptr},
      {"P1 > 3 xyz", nullptr},
      {"P1 > 3 &", nullptr},
      {"sin(P1) >= 0.5", "(sin(P1)>=0.5)"},
      {"pow(P1, 2) = k", "(pow(P1,2)=k)"},
      {"sqrt (P1) > 1", "(sqrt(P1)>1)"},
      {"log10(P1) > .5e1", "(log10(P1)>5)"},
      {"sinus > 1", nullptr},
      {"P1 > 1 P3 > 2", nullptr},
      {"P1 > 1; P3 > 2;", "(P1>1);(P3>2)"},
      {" P1 > 1 ;\n", "(P1>1)"},
      {"k1 * P > k2", "((k1*P)>k2)"},
      {"", nullptr},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    // New for each text, so a line logged for an earlier one cannot satisfy the check for this
    // one.
    korvel_test::LogCapture l_cLog;
    // A failing parse may print to standard output. gtest allows one capture at a time, so it is
    // ended by GetCapturedStdout before the next round starts another.
    testing::internal::CaptureStdout();
    std::vector<RFDAG> l_aTrees;
    const bool l_bOk = Parse(wxString::FromUTF8(c.text), &l_aTrees);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.trees != nullptr, l_bOk);
    if (c.trees) {
      EXPECT_EQ(c.trees, Joined(l_aTrees));
    }
    // Checks both directions: a refused text must be logged, and a text that reads must not be.
    EXPECT_EQ(!l_bOk, Logged(l_cLog, std::string("Parsing formula: ") + c.text));
  }
}

TEST_F(ApFormulaTest, ASyntaxErrorWritesOneLineToStandardOutput) {
  // The quoted rest begins where the reading stopped. In "sinus > 1" the function name sin is
  // taken first, which leaves "us > 1" where a bracket is due, although the net has a place sinus.
  // P1 alone is refused as well but prints nothing.
  struct Case {
    const char* text;
    const char* line;
  } l_aCases[] = {
      {"P1 > 3 &", "Error! Expecting <unnamed-rule> here: \"\"\n"},
      {"(P1 + P3) > 3", "Error! Expecting <formula> here: \"P1 + P3) > 3\"\n"},
      {"sinus > 1", "Error! Expecting \"(\" here: \"us > 1\"\n"},
      {"P1 > 1 +", "Error! Expecting <term> here: \"\"\n"},
      {"P1 > 1 - > 2", "Error! Expecting <term> here: \" > 2\"\n"},
      {"P1", ""},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    std::vector<RFDAG> l_aTrees;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Parse(c.text, &l_aTrees));
    EXPECT_EQ(c.line, testing::internal::GetCapturedStdout());
  }
}

// A text is read whole or refused: what is left over after the formulas read, where a ";" and
// the next formula would have to follow, is no longer passed over as if it were not there.
// The reason says where reading stopped, by character and by the text from there on, and what
// was expected.
TEST_F(ApFormulaTest, ARefusedTextSaysWhereReadingStoppedAndWhatWasExpected) {
  // Characters count from 1, and blanks before the stop are passed over: "P1 > 1 " is seven
  // characters long, so P3 stands at 8. Where no text is left, "at the end of the text" takes the
  // place of position and rest.
  struct Case {
    const char* text;
    const char* why;
  } l_aCases[] = {
      {"P1 > 1 P3 > 2",
       "Reading stopped at character 8, before \"P3 > 2\": \";\" between two formulas is expected there."},
      {"P1 > 3 xyz", "Reading stopped at character 8, before \"xyz\": \";\" between two formulas is expected there."},
      {"P1 > 1; P3", "Reading stopped at character 9, before \"P3\": a formula, such as P > 0 is expected there."},
      {"P1 > 1;; P3 > 2",
       "Reading stopped at character 8, before \"; P3 > 2\": a formula, such as P > 0 is expected there."},
      {"P1", "Reading stopped at character 1, before \"P1\": a formula, such as P > 0 is expected there."},
      {"P1 > 3 &", "Reading stopped at the end of the text: a comparison, such as P > 0 is expected there."},
      {"P1 > 1 +", "Reading stopped at the end of the text: a number, a place, a constant or a function of them is "
                   "expected there."},
      {"sinus > 1", "Reading stopped at character 4, before \"us > 1\": \"(\" is expected there."},
      {"P1 > 1; (P3 > 2", "Reading stopped at the end of the text: \")\" is expected there."},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    KR_DS_ApParser l_cParser(m_pcGraph);
    l_cParser.Initialise();
    korvel_test::LogCapture l_cLog;
    // The printed line is not checked here; the capture just keeps it out of the test's output.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(l_cParser.Parse(wxString::FromUTF8(c.text)));
    testing::internal::GetCapturedStdout();
    // The same sentence has to be in GetError and in the log.
    EXPECT_EQ(c.why, l_cParser.GetError().utf8_string());
    EXPECT_TRUE(Logged(l_cLog, c.why));
  }
  // A text that reads leaves no reason behind.
  KR_DS_ApParser l_cParser(m_pcGraph);
  l_cParser.Initialise();
  testing::internal::CaptureStdout();
  // The failure comes first and on the same parser, so the empty reason at the end shows that a
  // successful Parse clears the old one.
  EXPECT_FALSE(l_cParser.Parse(wxT("P1 >")));
  EXPECT_TRUE(l_cParser.Parse(wxT("P1 > 1; P3 > 2")));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(l_cParser.GetError().IsEmpty());
}

TEST_F(ApFormulaTest, LeavesCarryTheNetsPositions) {
  struct Case {
    const char* text;
    TType kind;
    // Counted within the kind: index 0 is P1 for PLACE and k1 for PARAMETER.
    uint32_t index;
  } l_aCases[] = {
      {"P1 > 0", PLACE, 0},  {"P > 0", PLACE, 4},       {"k > 0", PLACE, 5},
      {"S > 0", PLACE, 7},   {"k1 > 0", PARAMETER, 0},  {"k2 > 0", PARAMETER, 2},
      // A name of a place and a constant is the place; of two places, the first.
      {"P2 > 0", PLACE, 1},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    const RFDAG l_cTree = ParseOne(c.text);
    // An ASSERT, since the next lines read children[0], the left side of the comparison.
    ASSERT_EQ(2u, l_cTree.children.size());
    EXPECT_EQ(c.kind, l_cTree.children[0].type);
    EXPECT_EQ(c.index, l_cTree.children[0].index);
  }
}

TEST_F(ApFormulaTest, EvaluatesOverResultRowsAndMarkings) {
  // Division follows the floating-point rules: with P2 = 0, 1/0 is infinity and passes "> 1",
  // while 0/0 is NaN, which fails ">" and even "=" against itself but passes "!=". With 1, 2, 3
  // the sum 1 + 2 * 3 - 1 is 6 because "*" binds before "+"; from left to right it would be 8.
  // "<-" is false just when its right side holds and its left side does not.
  struct Case {
    const char* text;
    std::vector<double> row;  // P1, P2, P3
    double value;
  } l_aCases[] = {
      {"P1 > 3", {5, 0, 0}, 1},
      {"P1 > 3", {3, 0, 0}, 0},
      {"P1 > 3", {3.5, 0, 0}, 1},
      {"P1 / P2 > 1", {1, 0, 0}, 1},   // infinity
      {"P1 / P2 > 1", {0, 0, 0}, 0},   // NaN
      {"P1 / P2 != 1", {0, 0, 0}, 1},  // NaN
      {"P1 / P2 = P1 / P2", {0, 0, 0}, 0},
      {"P1 + P2 * P3 - 1 = 6", {1, 2, 3}, 1},
      {"pow(P1, 2) = 9 & sqr(P1) = 9 & abs(P2) = 2", {3, -2, 0}, 1},
      {"floor(P1) + ceil(P1) = 3", {1.5, 0, 0}, 1},
      {"k1 * 2 = 14 & k2 < 1", {0, 0, 0}, 1},
      {"P1 > 0 | P2 > 0", {0, 1, 0}, 1},
      {"P1 > 0 -> P2 > 0", {1, 0, 0}, 0},
      {"P1 > 0 <- P2 > 0", {0, 1, 0}, 0},
      {"P1 > 0 <- P2 > 0", {0, 0, 0}, 1},
      {"P1 > 0 <-> P2 > 0", {0, 0, 0}, 1},
      {"P1 > 0 <-> P2 > 0", {1, 0, 0}, 0},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, Value(ParseOne(c.text), c.row));
  }
  // A discrete marking gives the same as its row.
  KR_DS_ApFormula l_cFormula(m_pcGraph, ParseOne(wxT("P1 > 3 & P2 < 1")));
  // One entry for each of the eight places, by position, so P1 holds 5 and P2 holds 0.
  std::vector<long> l_anMarking{5, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(1.0, l_cFormula.Evaluate(&l_anMarking));
  // The same formula object runs again on the changed marking: 3 > 3 is false, so the result has
  // to come from the present values and not from the call before.
  l_anMarking[0] = 3;
  EXPECT_EQ(0.0, l_cFormula.Evaluate(&l_anMarking));
}

TEST_F(ApFormulaTest, NaNCountsAsTrueButFailsComparisons) {
  // As a logical operand NaN counts as true because it is not zero: NaN xor 1 is true xor true and
  // gives 0, NaN xor 0 gives 1. In a comparison it is unequal to everything, so of =, != and <=
  // only != holds.
  const RFDAG l_cNaN(NaN);
  const RFDAG l_cOne(1.0);
  struct Case {
    const char* what;
    RFDAG tree;
    double value;
  } l_aCases[] = {
      {"not NaN", RFDAG(NOT, l_cNaN), 0},
      {"NaN = 1", RFDAG(EQ, l_cNaN, l_cOne), 0},
      {"NaN != 1", RFDAG(NEQ, l_cNaN, l_cOne), 1},
      {"NaN <= 1", RFDAG(LEQ, l_cNaN, l_cOne), 0},
      {"NaN & 1", RFDAG(AND, l_cNaN, l_cOne), 1},
      {"0 | NaN", RFDAG(OR, RFDAG(0.0), l_cNaN), 1},
      {"NaN xor 1", RFDAG(XOR, l_cNaN, l_cOne), 0},
      {"NaN xor 0", RFDAG(XOR, l_cNaN, RFDAG(0.0)), 1},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value, Value(c.tree, {0, 0, 0}));
  }
}

TEST_F(ApFormulaTest, RightSideIsNotEvaluatedWhenTheLeftDecides) {
  // The right side logs when it is evaluated, so the log shows whether it was.
  const RFDAG l_cRecorder(UMINUS, RFDAG(1.0));
  const RFDAG l_cTrue(GT, RFDAG(1.0), RFDAG(0.0));
  const RFDAG l_cFalse(GT, RFDAG(0.0), RFDAG(0.0));
  struct Case {
    const char* what;
    RFDAG tree;
    double value;
    // True where the left side leaves the result open. The recorder itself then counts as 0, so
    // "true & x" gives 0, while "false <- x" gives 1, its right side being false.
    bool evaluatesRight;
  } l_aCases[] = {
      {"false & x", RFDAG(AND, l_cFalse, l_cRecorder), 0, false},
      {"true | x", RFDAG(OR, l_cTrue, l_cRecorder), 1, false},
      {"false -> x", RFDAG(IMPLIES, l_cFalse, l_cRecorder), 1, false},
      {"true <- x", RFDAG(IMPLIEDBY, l_cTrue, l_cRecorder), 1, false},
      {"true & x", RFDAG(AND, l_cTrue, l_cRecorder), 0, true},
      {"false | x", RFDAG(OR, l_cFalse, l_cRecorder), 0, true},
      {"true -> x", RFDAG(IMPLIES, l_cTrue, l_cRecorder), 0, true},
      {"false <- x", RFDAG(IMPLIEDBY, l_cFalse, l_cRecorder), 1, true},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.what);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(c.value, Value(c.tree, {0, 0, 0}));
    EXPECT_EQ(c.evaluatesRight, Logged(l_cLog, "Error while evaluating error1"));
  }
}

TEST_F(ApFormulaTest, BadLeavesAndKindsGiveZeroWithALogLine) {
  korvel_test::LogCapture l_cLog;
  // A place beyond the row the caller handed in.
  EXPECT_EQ(0.0, Value(RFDAG(PLUS, RFDAG(PLACE, 9u), RFDAG(1.0)), {1, 2, 3}) - 1.0);
  // The place that cannot be read counts as 0 and the sum goes on: 0 + 1 is 1, and the check above
  // takes that 1 off again.
  EXPECT_TRUE(Logged(l_cLog, "Place position 9 lies beyond the marking"));
  // The net has three constants, at positions 0 to 2.
  EXPECT_EQ(0.0, Value(RFDAG(PARAMETER, 9u), {0}));
  EXPECT_TRUE(Logged(l_cLog, "Constant position 9"));
  // A kind the evaluator does not compute gives 0, and the log shows the whole subtree as text.
  EXPECT_EQ(0.0, Value(RFDAG(MASSACTION, RFDAG(2.0)), {0}));
  EXPECT_TRUE(Logged(l_cLog, "Error while evaluating MassAction(2)"));
  KR_DS_ApFormula l_cFormula(m_pcGraph, ParseOne(wxT("P1 > 0")));
  // P1 > 0 would also be 0 on a marking without tokens, so it is the log line that tells the
  // refusal from a result.
  EXPECT_EQ(0.0, l_cFormula.Evaluate(nullptr));
  EXPECT_TRUE(Logged(l_cLog, "without a marking"));
}

TEST_F(ApFormulaTest, CopiesEvaluateOnTheirOwn) {
  std::vector<KR_DS_ApFormula> l_aFormulas;
  l_aFormulas.emplace_back(m_pcGraph, ParseOne(wxT("P1 > 2")));
  // Growing the vector may copy or move the first formula as well, so both elements are checked
  // after it.
  l_aFormulas.push_back(l_aFormulas.front());
  const std::vector<double> l_adHigh{3, 0, 0}, l_adLow{1, 0, 0};
  EXPECT_EQ(1.0, l_aFormulas[0].PostEvaluate(&l_adHigh));
  EXPECT_EQ(0.0, l_aFormulas[1].PostEvaluate(&l_adLow));
  // Repeats the first call after the copy has run on the low row; a marking shared between the two
  // could show up here as 0.
  EXPECT_EQ(1.0, l_aFormulas[0].PostEvaluate(&l_adHigh));
}

// A coloured stochastic net whose coloured place P unfolds to P_1 and P_2, and Q to Q_a.
class ColoredApFormulaTest : public attr_test::ValueNetTest {
 protected:
  void SetUp() override {
    // Takes the place of the base class's SetUp, which is not called, and selects the coloured net
    // class.
    MakeGraph(KR_DS_COLSPN_CLASS);
    KR_DS_UnfoldedNet& l_rcNet = m_cUnfolding.EditUnfolded();
    // The list order gives the positions: P_1 is 0, P_2 is 1 and Q_a is 2.
    l_rcNet.m_msPlaceNames = {wxT("P_1"), wxT("P_2"), wxT("Q_a")};
    l_rcNet.m_msColoredPlaceNames = {wxT("P"), wxT("Q")};
    // The key is the position of the coloured place, the value its first and last unfolded
    // position, both included: P covers 0 and 1, Q just 2.
    l_rcNet.m_mnColPlaceIntervals[0] = {0, 1};
    l_rcNet.m_mnColPlaceIntervals[1] = {2, 2};
    // Has to agree with the number of names in m_msPlaceNames.
    l_rcNet.m_nUnfoldedPlaceCount = 3;
  }
  RFDAG ParseOne(const wxString& p_sText) {
    KR_DS_ApParser l_cParser(m_pcGraph);
    // Set before Initialise, so that the names of the unfolded net are loaded too and both P and
    // P_1 can be used in a formula.
    l_cParser.m_pcUnfolded = &m_cUnfolding.GetUnfolded();
    l_cParser.Initialise();
    EXPECT_TRUE(l_cParser.Parse(p_sText)) << p_sText;
    std::vector<RFDAG> l_aTrees = l_cParser.GetExpressions();
    return l_aTrees.empty() ? RFDAG() : l_aTrees.front();
  }
  // Parsers and formulas get a pointer to the net inside this member, so it has to outlive them.
  KR_DS_ColPN_Unfolding m_cUnfolding;
};

TEST_F(ColoredApFormulaTest, ColouredPlacesReadTheSumOfTheirUnfoldedPlaces) {
  const RFDAG l_cWhole = ParseOne(wxT("P > 4"));
  ASSERT_EQ(PLACE, l_cWhole.children.at(0).type);
  // The unfolded places take 0 to 2 and the coloured ones are numbered after them, so P, the first
  // of these, is 3 + 0 = 3.
  EXPECT_EQ(3u, l_cWhole.children[0].index);
  EXPECT_EQ("(P>4)", l_cWhole.toString());
  // Has entries for the unfolded places alone. The coloured values are sums over the intervals, P
  // = 2 + 3 = 5 and Q = 7, so "P > 4" holds although neither P_1 nor P_2 is above 4.
  std::vector<long> l_anMarking{2, 3, 7};
  std::vector<double> l_adRow{2, 3, 7};
  struct Case {
    const char* text;
    double value;
  } l_aCases[] = {{"P > 4", 1}, {"P_1 > 4", 0}, {"P_2 = 3 & Q = 7 & Q_a = Q", 1}, {"P = 5", 1}};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    KR_DS_ApFormula l_cFormula(&m_cUnfolding.GetUnfolded(), m_pcGraph, ParseOne(c.text));
    // The marking of whole numbers and the result row hold the same values and must give the same
    // answer.
    EXPECT_EQ(c.value, l_cFormula.Evaluate(&l_anMarking));
    EXPECT_EQ(c.value, l_cFormula.PostEvaluate(&l_adRow));
    // The caller's marking is left as it was.
    EXPECT_EQ(3u, l_anMarking.size());
  }
}

TEST_F(ColoredApFormulaTest, ARangeBeyondTheMarkingIsLoggedAndSkipped) {
  // The interval now reaches to position 5 while the marking ends at 2. The positions that exist
  // are still added up, which gives 12, so "P = 5" is false.
  m_cUnfolding.EditUnfolded().m_mnColPlaceIntervals[0] = {0, 5};
  KR_DS_ApFormula l_cFormula(&m_cUnfolding.GetUnfolded(), m_pcGraph, ParseOne(wxT("P = 5")));
  korvel_test::LogCapture l_cLog;
  std::vector<long> l_anMarking{2, 3, 7};
  EXPECT_EQ(0.0, l_cFormula.Evaluate(&l_anMarking));  // 2+3+7
  EXPECT_TRUE(Logged(l_cLog, "Position 3 of coloured place P lies beyond the marking"));
}

}  // namespace

namespace {

// Constants of a hybrid net, which carry a type: plain values, "int" and "double" expressions,
// and other types.
class TypedConstantTest : public formula_test::HybridNetTest {};

TEST_F(TypedConstantTest, ConstantsTakeTheValueOfTheirType) {
  // The net's one place, so it has position 0 and reads the single entry of the row.
  New(KR_DS_DISCRETE_PLACE, wxT("P1"));
  Constant(wxT("a"), wxT("2.5"));
  Constant(wxT("b"), wxT("a*3"));  // "double": 7.5
  KR_DS_Metadata* l_pcInt = Constant(wxT("c"), wxT("a*3"));
  // 2.5 * 3 = 7.5 is cut to 7 and not rounded; with 8 both "c = 7" and "P1 + c = 8", which is 1 +
  // 7, would fail.
  l_pcInt->GetAttribute(wxT("Type"))->SetValueString(wxT("int"), true);  // 7
  KR_DS_ApParser l_cParser(m_pcGraph.get());
  // Comes after the constants are made, so that their names are among those loaded.
  l_cParser.Initialise();
  struct Case {
    const char* text;
    double value;
  } l_aCases[] = {{"a = 2.5", 1}, {"b = 7.5", 1}, {"c = 7", 1}, {"P1 + c = 8", 1}};
  const std::vector<double> l_adRow{1};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.text);
    // An ASSERT, since at(0) throws when a failed parse leaves no tree.
    ASSERT_TRUE(l_cParser.Parse(c.text));
    KR_DS_ApFormula l_cFormula(m_pcGraph.get(), l_cParser.GetExpressions().at(0));
    EXPECT_EQ(c.value, l_cFormula.PostEvaluate(&l_adRow));
  }
}

}  // namespace

namespace {

TEST_F(ApFormulaTest, NamesLoadedForAnotherNetMakeTheParseFail) {
  // The name tables are shared: initialising a parser for another net replaces them.
  KR_DS_ApParser l_cFirst(m_pcGraph);
  l_cFirst.Initialise();
  KR_DS_Graph l_cOther(m_pcNetclass);
  // Twelve places against eight in the first net: Q11 gets position 11, which the first net does
  // not have. A parse that took the name from these tables would yield a leaf beyond that net's
  // marking.
  for (int i = 0; i < 12; ++i) {
    KR_DS_Node* l_pcPlace = l_cOther.GetNodeclass(wxT("Place"))->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("Q%d"), i), false);
  }
  KR_DS_ApParser l_cSecond(&l_cOther);
  // From here on the tables hold the names of l_cOther, though l_cFirst was initialised and has
  // not been touched since.
  l_cSecond.Initialise();
  korvel_test::LogCapture l_cLog;
  // The tables do know Q11, yet the parse is refused because they belong to another net, and the
  // log line adds that reason after the text.
  EXPECT_FALSE(l_cFirst.Parse(wxT("Q11 > 0")));
  EXPECT_TRUE(Logged(l_cLog, "Parsing formula: Q11 > 0 (names of another net)"));
}

}  // namespace
