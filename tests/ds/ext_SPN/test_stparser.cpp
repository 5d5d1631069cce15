// The rate-function parser: how texts split into trees, which terms land in the error list,
// and how names resolve against parameters, places, pre-places and look-up tables.
#include <gtest/gtest.h>

#include <cmath>

#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

namespace {

// Writes a tree fully bracketed so that its shape can be compared as text: operators by their
// character or name, numbers with %g, places as @position, other kinds as kind number.
wxString Shape(const KR_DS_StParser& p, const _KR_DS_StParserNode* n) {
  // A refused text gives no tree, and a kind without operands has a null first child, so "null"
  // turns up both alone and inside a shape, as in K17[null] for _SimStart.
  if (!n) return wxT("null");
  switch (n->p_nType) {
    case KR_ST_PARSER_NUMBER:
      return wxString::Format(wxT("%g"), n->p_dNumber);
    case KR_ST_PARSER_PLACE:
      return wxString::Format(wxT("@%ld"), n->p_nPlace);
    case KR_ST_PARSER_UNKNOWN:
      return wxT("?");
    case KR_ST_PARSER_OPERATOR:
      // The node stores the calculating function and not the character, so the text is found again
      // by comparing pointers. The operator table is searched before the binary functions; an
      // entry that shares its pointer with an operator would print in infix form.
      for (const auto& op : p.m_aOperators)
        if (op.p_pfFunc == n->p_pfFunc2)
          return wxT("(") + Shape(p, n->p_pcFirst) + wxString(op.p_cChar) + Shape(p, n->p_pcSecond) + wxT(")");
      for (const auto& f : p.m_aBinaryFunctions)
        if (f.p_pfFunc2 == n->p_pfFunc2)
          return f.p_sName + wxT("(") + Shape(p, n->p_pcFirst) + wxT(",") + Shape(p, n->p_pcSecond) + wxT(")");
      return wxT("op?");
    case KR_ST_PARSER_PREFIX:
      // A minus over the number 6 prints "-6", the same text as the number -6, so a shape does not
      // tell the two apart.
      if (n->p_pfFunc1 == &KR_DS_StParser::CalcPrefixMinus) return wxT("-") + Shape(p, n->p_pcFirst);
      // Summation, Product, linlog and nlinlog share the identity
      if (n->p_pfFunc1 == &KR_DS_StParser::DummyFunction1Param) return wxT("id(") + Shape(p, n->p_pcFirst) + wxT(")");
      // The identity has to be handled before this search: several entries share that pointer, and
      // the loop would return the name of whichever comes first.
      for (const auto& f : p.m_aPrefixFunctions)
        if (f.p_pfFunc1 == n->p_pfFunc1) return f.p_sName + wxT("(") + Shape(p, n->p_pcFirst) + wxT(")");
      return wxT("prefix?");
    case KR_ST_PARSER_LOOKUPTABLE:
      // The key already ends in its opening bracket, "tab(", so one closing bracket completes it:
      // tab(@0).
      return n->p_sKey + Shape(p, n->p_pcFirst) + wxT(")");
    default: {
      // The third child is printed before the second because a middle argument is kept there and
      // the last argument in the second. FixedTimedFiring_Periodic(1,2,3) therefore reads
      // K10[1,2,3], in the order of its text. Move2DGrid(1,2,3,4,5) shows 1, 2 and 5.
      wxString s = wxString::Format(wxT("K%d["), static_cast<int>(n->p_nType)) + Shape(p, n->p_pcFirst);
      if (n->p_pcThird) s += wxT(",") + Shape(p, n->p_pcThird);
      if (n->p_pcSecond) s += wxT(",") + Shape(p, n->p_pcSecond);
      return s + wxT("]");
    }
  }
}

// A small stochastic transition: places P (0), Q (1), R (2) and "table" (3); parameters k = 3
// and a shadowing parameter S that is also a place (4); transition 0 has pre-places P and Q;
// a look-up table "tab".
struct StParserTest : ::testing::Test {
  // The test framework builds a new fixture for each test, so switches set on the parser do not
  // reach the next test. Within one test they stay set from one text to the next.
  KR_DS_StParser p;
  StParserTest() {
    p.m_mPlaces = {{wxT("P"), 0}, {wxT("Q"), 1}, {wxT("R"), 2}, {wxT("table"), 3}, {wxT("S"), 4}};
    p.m_mParameters = {{wxT("k"), 3}, {wxT("a"), 5}, {wxT("b"), 6}, {wxT("c"), 7}, {wxT("S"), 9}};
    // The outer key is the transition's position, the inner value the place's position. R is left
    // out on purpose of the checks below, which need a known place that is no pre-place.
    p.m_mPrePlaces[0] = {{wxT("P"), 0}, {wxT("Q"), 1}};
    // Rows are keyed by the argument written as text with six decimals, so the key has to be
    // "1.000000" and not "1".
    p.m_mLookupTables[wxT("tab(")] = {{wxT("1.000000"), 2.0}};
  }
  // Each entry gets its own brackets so that one empty term, "[]", differs from an empty list, "".
  wxString ErrorText() const {
    wxString s;
    for (const wxString& e : p.m_asErrors) s += wxT("[") + e + wxT("]");
    return s;
  }
};

// The shape is compared for refused texts as well: "1x" still yields a tree holding "?", while
// "xyz+P" yields none. The error text alone does not settle acceptance either, since "(P" is
// refused with an empty list.
struct ParseCase {
  const char* text;
  bool accepted;
  const char* errors;
  const char* shape;
};

TEST_F(StParserTest, TextsReadIntoTreesAndErrorLists) {
  // Binding differs from C++ in places. A comparison binds tighter than "*", so k*P>2 is 3*(P>2),
  // and "|" binds tighter than "&". Equal operators group from the left, 8-4-2 being (8-4)-2, but
  // "^" groups from the right. A sign directly after an operator is read before a number, a*-2,
  // and refused before a name, a*-b.
  const ParseCase cases[] = {
      // binding and grouping
      {"k*P>2", true, "", "(3*(@0>2))"},
      {"2^3^2", true, "", "(2^(3^2))"},
      {"8-4-2", true, "", "((8-4)-2)"},
      {"8/4/2", true, "", "((8/4)/2)"},
      {"P&Q|R", true, "", "(@0&(@1|@2))"},
      {" k *\n\tP ", true, "", "(3*@0)"},
      // unary signs
      {"-P", true, "", "-@0"},
      {"+P", true, "", "@0"},
      {"a*(-b)", true, "", "(5*-6)"},
      {"a*-b", false, "[]", "null"},
      // the sign of a number after an operator, as the function registry prints it
      {"a*-2", true, "", "(5*-2)"},
      {"P--0.5", true, "", "(@0--0.5)"},
      {"P^-1e-05+-2", true, "", "((@0^-1e-05)+-2)"},
      {"P=-2", true, "", "(@0=-2)"},
      {"Q>-0.5", true, "", "(@1>-0.5)"},
      {"P-", false, "[]", "null"},
      // numbers, exponents included
      {"1e-05", true, "", "1e-05"},
      {"1.23457e+06", true, "", "1.23457e+06"},
      {"2e3", true, "", "2000"},
      {"k*1e-3", true, "", "(3*0.001)"},
      {"1e-3-1E+2", true, "", "(0.001-100)"},
      {"1e", false, "[1e]", "?"},
      {"1x", false, "[1x]", "?"},
      {"0x10", false, "[0x10]", "?"},
      {"1.5.2", false, "[1.5.2]", "?"},
      {"2.", true, "", "2"},
      {"1e400", true, "", "inf"},
      // names: a parameter shadows a place of the same name; unknowns are listed
      {"S", true, "", "9"},
      {"xyz+P", false, "[xyz]", "null"},
      {"a1e-3", false, "[a1e]", "null"},
      {"_SimStart", true, "", "K17[null]"},
      // a variable the registry prints without its name: "p_" and the place position
      {"p_2*p_1", true, "", "(@2*@1)"},
      {"p_7", false, "[p_7]", "null"},
      {"p_", false, "[p_]", "null"},
      {"p_4294967295", false, "[p_4294967295]", "null"},
      // brackets
      {"(P+Q)*R", true, "", "((@0+@1)*@2)"},
      {"(P", false, "", "null"},
      {"sin(P)Q", false, "", "null"},
      // first-only functions
      {"sin(P)*MassAction(k)", false, "[MassAction(k)]", "(sin(@0)*K6[3])"},
      {"MassAction(k)*sin(P)", true, "", "(K5[3]*sin(@0))"},
      {"MassAction(P)", true, "", "K6[@0]"},
      {"ImmediateFiring(2)", true, "", "K11[2]"},
      {"TimedFiring(2)", true, "", "K12[2]"},
      // binary functions split at the first top-level comma
      {"max(min(a,b),c)", true, "", "max(min(5,6),7)"},
      {"pow(a)", false, "[a]", "null"},
      {"pow(a,2", false, "[pow(a,2]", "null"},
      // comma builders split at every comma
      {"BinomialCoefficient(a,b)", true, "", "K3[5,6]"},
      {"MichaelisMenten(a)", false, "[a][Missing Parameter]", "null"},
      {"MichaelisMenten(a,b)", true, "", "K8[5,6]"},
      {"MichaelisMenten(max(a,b),c)", false, "[max(a]", "null"},
      {"LevelInterpretation(a,b)", true, "", "K7[5,6]"},
      {"FixedTimedFiring_Periodic(a,b)", false, "[FixedTimedFiring_Periodic: Missing Parameter]", "null"},
      {"FixedTimedFiring_Periodic(1,2,3)", true, "", "K10[1,2,3]"},
      {"Move2DGrid(1,2,3,4,5)", true, "", "K4[1,2,5]"},
      {"CountXY(1,2,3,4,5,6)", true, "", "K4[1,2,6]"},
      {"CountXY(1,2,3,4,5)", false, "[CountXY: Missing Parameter]", "null"},
      // Multiplicity reads only places
      {"Multiplicity(P)", true, "", "0"},
      {"Multiplicity(2)", false, "[2]", "null"},
      {"Multiplicity(k)", false, "[k]", "null"},
      // look-up tables: the key includes its bracket
      {"tab(P)", true, "", "tab(@0)"},
      {"table", true, "", "@3"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    KR_DS_StParser& q = p;
    // One parser serves all rows, so the list and the flags are reset here; whatever a refused row
    // left behind would otherwise count in the verdict on the next one.
    q.m_asErrors.Clear();
    q.m_bSyntaxError = false;
    // MassAction is refused after another function, as in sin(P)*MassAction(k), but read before
    // it. The flag must be down when a row starts, or the functions of the previous text could
    // decide this one.
    q.m_bFunctionSeen = false;
    q.m_snUsedPlaces.clear();
    _KR_DS_StParserNode* l_pcTree = q.CreateTree(wxString::FromUTF8(c.text));
    // None of the three conditions is enough alone. "1x" gives a tree and an error entry, while
    // "(P" gives no tree and no entry, just the flag.
    const bool l_bAccepted = l_pcTree && !q.m_bSyntaxError && q.m_asErrors.IsEmpty();
    EXPECT_EQ(c.accepted, l_bAccepted);
    EXPECT_EQ(wxString::FromUTF8(c.errors), ErrorText());
    EXPECT_EQ(wxString::FromUTF8(c.shape), Shape(q, l_pcTree));
    // The caller owns the tree and frees it after the last look at it. Refused rows pass null
    // here, so FreeTree has to accept that.
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

TEST_F(StParserTest, SyntaxFlagMarksUnbalancedBrackets) {
  // The result is released at once because the flag is what counts: an open bracket leaves no
  // entry in the error list, so a caller that reads the list alone would miss it.
  KR_DS_StParser::FreeTree(p.CreateTree(wxT("(P")));
  EXPECT_TRUE(p.m_bSyntaxError);
}

TEST_F(StParserTest, SummationAndProductExpandOverPrePlaces) {
  p.m_bCheckMode = true;
  // The argument is repeated once for each pre-place of transition 0, with _PrePlaces replaced by
  // the place, and the copies are joined by "+": 2*P + 2*Q. Product joins them by "*". The outer
  // node is the identity.
  _KR_DS_StParserNode* l_pcSum = p.CreateTree(wxT("Summation(2*_PrePlaces)"));
  EXPECT_EQ(wxT("id(((2*@0)+(2*@1)))"), Shape(p, l_pcSum));
  _KR_DS_StParserNode* l_pcProduct = p.CreateTree(wxT("Product(_PrePlaces)"));
  EXPECT_EQ(wxT("id((@0*@1))"), Shape(p, l_pcProduct));
  // Names are appended at each use and not merged, and a second CreateTree adds to the list of the
  // first; two expansions over P and Q give four entries.
  std::vector<wxString> l_vsExpected = {wxT("P"), wxT("Q"), wxT("P"), wxT("Q")};
  EXPECT_EQ(l_vsExpected, p.m_vsUsedPrePlaceNames);
  // The position selects the entry of m_mPrePlaces, which the fixture fills for 0 alone.
  p.m_nTransition = 7;  // a transition without pre-places
  _KR_DS_StParserNode* l_pcNone = p.CreateTree(wxT("Summation(_PrePlaces)"));
  // An expansion over no places leaves the number 1, for Summation too, where 0 might be expected.
  EXPECT_EQ(wxT("id(1)"), Shape(p, l_pcNone));
  EXPECT_TRUE(p.m_asErrors.IsEmpty());
  for (auto* t : {l_pcSum, l_pcProduct, l_pcNone}) KR_DS_StParser::FreeTree(t);
}

TEST_F(StParserTest, CheckModeReadsOnlyPrePlacesUnlessColoredNetAllowsAll) {
  struct Case {
    bool colored;
    bool coloredPrePlaces;
    bool accepted;
  };
  // R is a known place but no pre-place of transition 0. A colored net lifts the restriction while
  // m_bColoredPrePlaces is clear; with that flag set, the check is as strict as for an uncolored
  // net.
  for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.colored << c.coloredPrePlaces);
    // A new parser per case keeps the error count of one case out of the next.
    KR_DS_StParser q;
    q.m_mPlaces = p.m_mPlaces;
    q.m_mPrePlaces = p.m_mPrePlaces;
    q.m_bCheckMode = true;
    q.m_bColoredNet = c.colored;
    q.m_bColoredPrePlaces = c.coloredPrePlaces;
    _KR_DS_StParserNode* l_pcTree = q.CreateTree(wxT("P*R"));
    EXPECT_EQ(c.accepted, l_pcTree != nullptr);
    // P is a pre-place and passes, so a refusal lists exactly one term, R.
    EXPECT_EQ(c.accepted ? 0u : 1u, q.m_asErrors.GetCount());
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

TEST_F(StParserTest, PrintedPlaceIdsInCheckModeReadOnlyPrePlaces) {
  p.m_bCheckMode = true;
  // The printed ids are place positions: p_1 is Q, a pre-place, and p_2 is R, which is not.
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("p_1*p_2"));
  EXPECT_EQ(nullptr, l_pcTree);
  EXPECT_EQ(wxT("[p_2]"), ErrorText());  // R is no pre-place
  // Q is recorded under its net name although the text says p_1, and it stays recorded although
  // the text as a whole is refused.
  EXPECT_EQ((std::vector<wxString>{wxT("Q")}), p.m_vsUsedPrePlaceNames);
}

// A simulator hands in its own place positions and real marking.
TEST_F(StParserTest, SimulatorSettersReplacePlacesAndMarking) {
  // The maps and the vector are handed over by address, so they are declared before the setters
  // run and live until the last Eval. X takes position 1, which is Q in the fixture's own map.
  const std::map<wxString, long> l_mSimPlaces = {{wxT("X"), 1}, {wxT("P"), 0}};
  const std::map<wxString, long> l_mSimTransitions = {{wxT("T"), 0}};
  const std::vector<double> l_vdConcentration = {0.25, 4.5};
  p.SetPlaceArrayPos(&l_mSimPlaces);
  p.SetTransitionArrayPos(&l_mSimTransitions);
  p.SetCurrentConcentration(&l_vdConcentration);
  EXPECT_EQ(&l_mSimTransitions, p.m_pmTransitions);
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("X*P+p_1"));
  ASSERT_NE(nullptr, l_pcTree);
  // X reads 4.5 and P 0.25. p_1 follows the simulator's positions too and is X again, so the sum
  // is 1.125 + 4.5 = 5.625.
  EXPECT_DOUBLE_EQ(4.5 * 0.25 + 4.5, p.Eval(l_pcTree));
  KR_DS_StParser::FreeTree(l_pcTree);
  EXPECT_EQ(nullptr, p.CreateTree(wxT("R")));  // the parser's own places are not read now
  EXPECT_EQ(wxT("[R]"), ErrorText());
  EXPECT_EQ(5u, p.m_mPlaces.size());  // and were left alone
}

TEST_F(StParserTest, MassActionIsDynamicOnlyWhenItsArgumentReadsAPlace) {
  p.m_bCheckMode = true;
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("MassAction(k)"));
  ASSERT_NE(nullptr, l_pcTree);
  // The parameter k is replaced by its number, so the argument reads no place. Shape shows this
  // kind as K5 and the dynamic one as K6.
  EXPECT_EQ(KR_ST_PARSER_MASSACTION_CONSTANT, l_pcTree->p_nType);
  // The text names no place, yet both pre-places count as used, because mass action reads the
  // tokens of the transition's pre-places by itself.
  EXPECT_EQ((std::set<long>{0, 1}), p.m_snUsedPlaces);  // the transition's pre-places
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST_F(StParserTest, NoValuesLeavesPlacePositionsOut) {
  p.m_bNoValues = true;
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("R"));
  ASSERT_NE(nullptr, l_pcTree);
  EXPECT_EQ(KR_ST_PARSER_PLACE, l_pcTree->p_nType);
  // R has position 2, but the node holds 0, so the tree does not tell which place was meant. The
  // set of used places below still does.
  EXPECT_EQ(0, l_pcTree->p_nPlace);
  EXPECT_EQ((std::set<long>{2}), p.m_snUsedPlaces);
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST(StParserTables, HoldTheirEntriesInOrder) {
  KR_DS_StParser p;
  wxString l_sOps;
  for (const auto& op : p.m_aOperators) l_sOps += op.p_cChar;
  // The sequence is compared as well as the content. In the shapes expected above, ">" stands
  // after "*" and binds tighter, and "|" stands after "&" and binds tighter, so a new operator's
  // position in the table deserves care.
  EXPECT_EQ(wxT("+-*/^><=&|"), l_sOps);
  // The sizes are fixed numbers: a function added to a table or taken from it needs its count
  // changed here.
  ASSERT_EQ(26u, p.m_aPrefixFunctions.size());
  EXPECT_EQ(wxT("MassAction"), p.m_aPrefixFunctions.front().p_sName);
  EXPECT_EQ(wxT("not"), p.m_aPrefixFunctions.back().p_sName);
  EXPECT_EQ(5u, p.m_aFunctions2.size());
  EXPECT_EQ(3u, p.m_aFunctions3.size());
  EXPECT_EQ(11u, p.m_aBinaryFunctions.size());
  // p_sCall carries the opening bracket, while p_sName, compared above, does not.
  EXPECT_EQ(wxT("MichaelisMenten("), p.m_aFunctions2.back().p_sCall);
}

TEST(StParserValues, BinomialCoefficientAndLigandBindingPotential) {
  KR_DS_StParser p;
  struct B {
    double n, k, value;
  };
  // The first three rows lie outside the range: k above n, a negative n and a negative k give 0.
  // The edges k = 0 and k = n give 1, and 10 over 7 gives 120, the same as 10 over 3.
  for (const B& b : {B{5, 7, 0}, B{-1, 0, 0}, B{3, -1, 0}, B{4, 0, 1}, B{4, 4, 1}, B{9, 1, 9},
                     B{6, 3, 20}, B{10, 7, 120}, B{10, 2, 45}}) {
    SCOPED_TRACE(testing::Message() << b.n << "," << b.k);
    EXPECT_DOUBLE_EQ(b.value, p.CalcBinomialCoefficient(b.n, b.k));
  }
  for (double x : {0.0, 0.5, 2.0, -3.0}) {
    SCOPED_TRACE(x);
    // The closed form is (1 + x)^3. For x = -3 it is (-2)^3 = -8, so a negative base has to keep
    // its sign.
    EXPECT_DOUBLE_EQ(std::pow(1 + x, 3), p.CalcLigandBindingPotential(3, x));
  }
  // A negative count gives 0 and not the power, which would be 1/3 here.
  EXPECT_EQ(0, p.CalcLigandBindingPotential(-1, 2));
}

struct EvalCase {
  const char* text;
  double value;
};

TEST_F(StParserTest, TreesEvaluateOverTheMarking) {
  // By position, P = 2, Q = 3, R = 0, table = 1 and S = 4. The parser gets the address of this
  // vector and of the time, so both must outlive the evaluations.
  std::vector<long> l_vnMarking = {2, 3, 0, 1, 4};
  double l_dTime = 1.5;
  p.m_pcMarking = &l_vnMarking;
  p.m_pdSimTime = &l_dTime;
  p.m_dSimEnd = 10;
  // The assignment replaces the fixture's rows. An argument of 1/3 becomes "0.333333" as text and
  // finds the value 7, while 1.00001 becomes "1.000010", has no row and takes the default set
  // below.
  p.m_mLookupTables[wxT("tab(")] = {{wxT("1.000000"), 2.0}, {wxT("0.333333"), 7.0}};
  p.m_mLookupDefaults[wxT("tab(")] = -1;
  // Comparisons give 1 or 0 and can be added: geq, neq, eq and gt hold for P = 2 and Q = 3,
  // leq(P,1) and lt(Q,P) do not, which makes 4. ImmediateFiring and FixedTimedFiring_Single return
  // their argument, while TimedFiring and the periodic form evaluate to 0.
  const EvalCase cases[] = {
      {"k*P>2", 0},  // 3*(2>2)
      {"k*Q>2", 3},
      {"2^3^2", 512},
      {"8-4-2", 2},
      {"-P+Q*R", -2},
      {"P/Q", 2.0 / 3},
      {"P=2&Q<4|R", 1},
      {"not(R)+abs(-Q)+sqr(P)", 1 + 3 + 4},
      {"max(P,Q)*min(P,Q)+pow(2,10)", 6 + 1024},
      {"geq(P,2)+leq(P,1)+neq(P,Q)+eq(P,2)+gt(Q,P)+lt(Q,P)", 4},
      {"and(P,R)+or(P,R)", 1},
      {"BinomialCoefficient(6,3)", 20},
      {"LigandBindingPotential(3,P)", 27},
      {"ImmediateFiring(Q)", 3},
      {"FixedTimedFiring_Single(Q)", 3},
      {"TimedFiring(Q)", 0},
      {"FixedTimedFiring_Periodic(1,2,3)", 0},
      {"Move2DGrid(1,2,3,4,5)", 0},
      {"_SimTime*2+_SimEnd", 13},
      {"tab(1)", 2},
      {"tab(1.0000004)", 2},  // agrees to six decimals
      {"tab(1/3)", 7},
      {"tab(1.00001)", -1},   // no row: the default
      {"1e-05*1e5", 1},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.text);
    p.m_asErrors.Clear();
    p.m_bFunctionSeen = false;
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(c.text));
    ASSERT_NE(nullptr, l_pcTree);
    EXPECT_TRUE(p.m_asErrors.IsEmpty()) << ErrorText();
    // The tolerance is for results that doubles may not hold exactly, such as 2/3 or 1e-05*1e5.
    EXPECT_NEAR(c.value, p.Eval(l_pcTree), 1e-12);
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

TEST_F(StParserTest, WhatTheCallerHasNotSetReadsZero) {
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("_SimTime+P+1"));
  ASSERT_NE(nullptr, l_pcTree);
  EXPECT_EQ(1, p.Eval(l_pcTree));  // neither time nor marking set
  // R has position 2 and this marking has one entry, so a position past the end must read 0 and
  // not memory beyond the vector.
  std::vector<long> l_vnShort = {5};
  p.m_pcMarking = &l_vnShort;
  _KR_DS_StParserNode* l_pcBeyond = p.CreateTree(wxT("R"));
  EXPECT_EQ(0, p.Eval(l_pcBeyond));  // position 2 of a one-place marking
  double l_dTime = 4;
  p.m_pdSimTime = &l_dTime;  // set after parsing: the tree reads it
  // The tree was built before time and marking were set, and it was not built again: 4 + 5 + 1.
  // Both are looked up at evaluation.
  EXPECT_EQ(10, p.Eval(l_pcTree));
  std::vector<double> l_vdReal = {0.25};
  p.m_pcConcentration = &l_vdReal;
  // The marking is still set; with this flag P is read from the real values instead, giving 4 +
  // 0.25 + 1.
  p.m_bConcentration = true;
  EXPECT_EQ(5.25, p.Eval(l_pcTree));
  KR_DS_StParser::FreeTree(l_pcTree);
  KR_DS_StParser::FreeTree(l_pcBeyond);
}

TEST_F(StParserTest, PreProcessFoldsConstantMassActionArguments) {
  struct Case {
    const char* text;
    bool allBranchesDynamic;
    const char* shapeAfter;
  };
  // k*2 is folded to the single number 6, while P*_SimTime stays as it is because its value
  // changes during a run. The result is false for P+1, whose second branch is a plain number, and
  // true for P+_SimTime, where both branches vary.
  const Case cases[] = {
      {"MassAction(k*2)", true, "K5[6]"},
      {"MassAction(P*_SimTime)", true, "K6[(@0*K16[null])]"},
      {"P+_SimTime", true, "(@0+K16[null])"},
      {"P+1", false, "(@0+1)"},
      {"sin(P)", true, "sin(@0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    p.m_bFunctionSeen = false;
    p.m_snUsedPlaces.clear();
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(c.text));
    ASSERT_NE(nullptr, l_pcTree);
    EXPECT_EQ(c.allBranchesDynamic, p.PreProcess(l_pcTree));
    // PreProcess changes the tree it is given, so the shape is taken after the call.
    EXPECT_EQ(wxString::FromUTF8(c.shapeAfter), Shape(p, l_pcTree));
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

TEST_F(StParserTest, FormulaStringIsABracketedPrefixForm) {
  std::vector<long> l_vnMarking = {2, 3, 0};
  p.m_pcMarking = &l_vnMarking;
  struct Case {
    const char* text;
    const char* printed;
  };
  // Places are printed as their current tokens and not by name, so with P = 2 the comparison P>2
  // reads (> 2 2). Summation comes out as linlog, since the two share one function pointer. A
  // binary form ends in a line feed and a prefix form in a space, which the expected texts
  // include.
  const Case cases[] = {
      {"k*P>2", "(* 3 (> 2 2)\n)\n"},
      {"-Q", "(- 3) "},
      {"Summation(P)", "(linlog 2) "},
      {"max(P,1.5)", "(max 2 1.5)\n"},
      {"_SimEnd", "Unknown l_pcNode p_nType: 18\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(c.text));
    wxString l_sPrinted = p.GetFormulaString(l_pcTree);
    EXPECT_EQ(wxString::FromUTF8(c.printed), l_sPrinted);
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

TEST_F(StParserTest, ParsingForASimulatorGivesTheHazardKind) {
  struct Case {
    const char* text;
    KR_DS_StSimHazardFunctionType kind;
  };
  const Case cases[] = {
      {"P+1", KR_SIM_HAZARD_PLACES},
      {"2*k", KR_SIM_HAZARD_CONSTANT},
      {"MassAction(2)", KR_SIM_HAZARD_MASSACTION_CONSTANT},
      {"MassAction(P)", KR_SIM_HAZARD_MASSACTION_DYNAMIC},
      {"LevelInterpretation(1,2)", KR_SIM_HAZARD_LEVELINTERPRETATION},
      {"MichaelisMenten(1,2)", KR_SIM_HAZARD_MICHAELISMENTEN},
      {"TimedFiring(1)", KR_SIM_HAZARD_TIMED},
      {"FixedTimedFiring_Single(1)", KR_SIM_HAZARD_DTF_SINGLE},
      {"FixedTimedFiring_Periodic(1,2,3)", KR_SIM_HAZARD_DTF_PERIODIC},
      {"ImmediateFiring(1)", KR_SIM_HAZARD_IMMEDIATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    _KR_DS_StParserNode* l_pcTree = nullptr;
    KR_DS_StSimHazardFunctionType l_eKind = KR_SIM_HAZARD_IMMEDIATE;
    // The tree and the kind come back through the last two arguments, and the return value tells
    // whether the text was accepted. The 0 is the transition's position.
    ASSERT_TRUE(p.ParseFormulaFunction(wxString::FromUTF8(c.text), 0, l_pcTree, &l_eKind));
    EXPECT_EQ(c.kind, l_eKind);
    KR_DS_StParser::FreeTree(l_pcTree);
  }
  // Check mode: R is no pre-place of transition 0.
  _KR_DS_StParserNode* l_pcOld = KR_DS_StParser::CreateParserNode(KR_ST_PARSER_NUMBER);
  // The out pointer starts on an existing node to show what a refusal does with it: it is set to
  // null and the old node is not freed. A caller has to keep its own pointer to the old tree, as
  // l_pcOld does here.
  _KR_DS_StParserNode* l_pcTree = l_pcOld;
  KR_DS_StSimHazardFunctionType l_eKind = KR_SIM_HAZARD_TIMED;
  EXPECT_FALSE(p.ParseFormulaFunction(wxT("R"), 0, l_pcTree, &l_eKind));
  EXPECT_EQ(nullptr, l_pcTree);
  KR_DS_StParser::FreeTree(l_pcOld);
  // A refused text leaves the caller's kind as it was.
  EXPECT_EQ(KR_SIM_HAZARD_TIMED, l_eKind);
  ASSERT_TRUE(p.ParseFormulaFunction(wxT("2"), 0, l_pcTree, &l_eKind));
  // The formula "2" reads no place, yet the based places are both pre-places of transition 0.
  EXPECT_EQ((std::vector<long>{0, 1}), p.GetBasedPlaces());
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST_F(StParserTest, KineticsReadTheTransitionsPreArcs) {
  std::vector<long> l_vnMarking = {1, 3, 4};
  p.m_pcMarking = &l_vnMarking;
  struct Case {
    const char* text;
    std::vector<int64_t> basedPlaces;
    std::vector<double> lowerBounds;  // a pre-arc's weight; 0 for a place only read
    double value;
  };
  // Mass action multiplies its argument by the tokens over the weight for each pre-arc: R with 4
  // tokens and weight 2 gives 6, Q with 3 and weight 1 gives 3, so 3 * 6 * 3 = 54. A weight of 0
  // gives the factor 1. MichaelisMenten(2,3) with 3 tokens in Q is 2*3/(3+3) = 1, and without
  // pre-arcs 2*1/(3+1) = 0.5.
  const Case cases[] = {
      {"MassAction(k)", {}, {}, 3},
      {"MassAction(k)", {0}, {2}, 0},  // one token, two needed
      {"MassAction(k)", {1}, {1}, 9},
      {"MassAction(k)", {2, 1}, {2, 1}, 3 * 6 * 3},
      {"MichaelisMenten(2,3)", {1}, {1}, 1},
      {"MichaelisMenten(2,3)", {}, {}, 0.5},
      {"MichaelisMenten(2,3)", {0, 1}, {2, 2}, 2.0 * 9 / 12},
      {"LevelInterpretation(2,4)", {2}, {1}, 8},
      {"LevelInterpretation(2,4)", {0, 2}, {0, 1}, 8},
      {"MassAction(k*P)", {0, 1}, {0, 1}, 3 * 1 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KR_DS_StSimTransition t;
    // Positions and weights are parallel lists: entry i of one belongs to entry i of the other, so
    // they need the same length.
    t.m_anBasedPlacePos = c.basedPlaces;
    t.m_anLowerBound = c.lowerBounds;
    p.m_bFunctionSeen = false;
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(c.text));
    ASSERT_NE(nullptr, l_pcTree);
    EXPECT_DOUBLE_EQ(c.value, p.Evaluate(l_pcTree, &t));
    KR_DS_StParser::FreeTree(l_pcTree);
  }
  // Without a transition record the kinetics read 0.
  p.m_pcSimTransition = nullptr;
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("MassAction(k)"));
  EXPECT_EQ(0, p.Eval(l_pcTree));
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST_F(StParserTest, MultiplicityReadsThePreArcWeight) {
  // Rows are transitions and columns are places, so cell (0, 1) is the arc from Q to transition 0.
  // Cells not set read the default, 1.
  KR_Matrix<double> l_cWeights(2, 3, 1.0);
  l_cWeights.SetValue(0, 1, 2.5);
  EXPECT_FALSE(l_cWeights.SetValue(2, 0, 4));  // outside: nothing stored
  _KR_DS_StParserNode* l_pcUnset = p.CreateTree(wxT("Multiplicity(Q)"));
  p.m_pcPreWeights = &l_cWeights;
  _KR_DS_StParserNode* l_pcQ = p.CreateTree(wxT("Multiplicity(Q)"));
  _KR_DS_StParserNode* l_pcP = p.CreateTree(wxT("Multiplicity(P)"));
  // This tree was built before the matrix was set and still gives 0 afterwards: the weight is
  // taken while parsing, unlike marking and time, so a change of weights needs a new tree.
  EXPECT_EQ(0, p.Eval(l_pcUnset));
  EXPECT_EQ(2.5, p.Eval(l_pcQ));
  EXPECT_EQ(1.0, p.Eval(l_pcP));  // the matrix's default
  EXPECT_EQ((std::set<long>{0, 1}), p.m_snUsedPlaces);
  l_cWeights.SetValue(0, 1, 1.0);  // back to the default: the cell is dropped
  EXPECT_TRUE(l_cWeights.m_mValues.empty());
  for (auto* t : {l_pcUnset, l_pcQ, l_pcP}) KR_DS_StParser::FreeTree(t);
}

}  // namespace
