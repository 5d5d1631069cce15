// The rate-function language: grammar, name resolution, evaluation, errors and the compiled
// form checked against a direct tree walk.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "krsim/engine/ExprCompiler.h"
#include "krsim/engine/Kinetics.h"
#include "krsim/engine/Random.h"

using namespace krsim::engine;

namespace {

// Places A, B, C, Q_a:1 with markings 5, 3, 0, 7; parameters k = 2, Km = 0.5; the transition has
// pre-places A (weight 1), B (weight 2) and the modifier C.
struct Scope {
  // The value of tiny would print as 0.000000 with six decimals, so the case that reads it back as
  // exactly 3e-7 fails if a parameter ever passes through such text.
  std::unordered_map<std::string, double> m_mParams{{"k", 2}, {"Km", 0.5}, {"tiny", 3e-7}};
  // Each value is an index into m_adMarking: B maps to 1 and so reads 3. A place added here needs
  // its marking at the same index there.
  std::unordered_map<std::string, std::int32_t> m_mPlaces{{"A", 0}, {"B", 1}, {"C", 2}, {"Q_a:1", 3}};
  std::vector<ScopePrePlace> m_acPre;
  std::map<std::string, LookupTable> m_mLookups;
  std::vector<double> m_adMarking{5, 3, 0, 7};
  // Holds pointers to the members above. A test can therefore edit the maps or clear m_acPre and
  // the next compile sees it, but a copied Scope would still point into the one it was copied
  // from.
  CompileScope m_cScope;

  Scope() {
    m_acPre.push_back(ScopePrePlace{0, "A", true, ExprNode::Number(1)});
    m_acPre.push_back(ScopePrePlace{1, "B", true, ExprNode::Number(2)});
    // C is empty and only a modifier, which tells the forms apart: MassAction(k) skips it and
    // gives 2 * 5 * 3 = 30, while Product(2*_PrePlaces) includes it and gives 0.
    m_acPre.push_back(ScopePrePlace{2, "C", false, ExprNode::Number(1)});
    LookupTable l_cT;
    // Rows are keyed by text with six decimals, so T(A/2) has to turn 2.5 into "2.500000" to find
    // 25. T(7) has no row and falls back to the default of -1.
    l_cT.m_mRows["1.000000"] = 10;
    l_cT.m_mRows["2.500000"] = 25;
    l_cT.m_dDefault = -1;
    m_mLookups["T"] = l_cT;
    m_cScope.m_pmParameters = &m_mParams;
    m_cScope.m_pmPlaces = &m_mPlaces;
    m_cScope.m_pacPrePlaces = &m_acPre;
    m_cScope.m_pmLookups = &m_mLookups;
  }

  // The context points at this object's marking and must not outlive it. Simulation start and end
  // are 0.25 and 10, different from the time of 1.5, so that mixing them up changes a result.
  EvalContext Ctx(double p_dTime = 1.5) const { return EvalContext{m_adMarking.data(), p_dTime, 0.25, 10}; }

  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns a double.
  double Eval(const std::string& p_sText) {
    Program l_c;
    std::string l_sError;
    EXPECT_TRUE(CompileExpression(p_sText, m_cScope, l_c, l_sError)) << p_sText << ": " << l_sError;
    return l_c.Eval(Ctx());
  }
  // The counterpart of Eval: a text that compiles is itself a test failure, and the caller matches
  // the returned message.
  std::string Error(const std::string& p_sText) {
    Program l_c;
    std::string l_sError;
    EXPECT_FALSE(CompileExpression(p_sText, m_cScope, l_c, l_sError)) << p_sText;
    return l_sError;
  }
};

}  // namespace

// ToText brackets each operation, which makes the grouping visible. It differs from C: comparisons
// bind tighter than arithmetic, | tighter than &, and unary minus tighter than ^. Thus k*P>2 is k
// times the truth value of P>2, and -2^2 evaluates to 4.
TEST(Expression, BindingFollowsTheCheckersTable) {
  struct Case {
    const char* m_sText;
    const char* m_sTree;
  } l_acCases[] = {
      {"k*P>2", "(k*(P>2))"},       {"2^3^2", "(2^(3^2))"},         {"8-4-2", "((8-4)-2)"},
      {"-x^2", "((-x)^2)"},         {"a&b|c", "(a&(b|c))"},         {"a<b=c", "(a<(b=c))"},
      {"a+b*c", "(a+(b*c))"},       {"a/b*c", "((a/b)*c)"},         {"a*(-b)", "(a*(-b))"},
      {"a*-b", "(a*(-b))"},         {"!(a=b)", "(!(a=b))"},         {"a >= b", "(a>=b)"},
      {"(a%b)", "(a%b)"},           {"a != b", "(a!=b)"},           {"f(a, g(b,c))", "f(a,g(b,c))"},
      {"  a\n+\tb // note", "(a+b)"}, {"P_a_1_ + Q.b:2", "(P_a_1_+Q.b:2)"}, {"+a", "a"},
  };
  for (const auto& l_c : l_acCases) {
    SCOPED_TRACE(l_c.m_sText);
    ExprNode l_cRoot;
    std::string l_sError;
    ASSERT_TRUE(ParseExpression(l_c.m_sText, l_cRoot, l_sError)) << l_sError;
    EXPECT_EQ(ToText(l_cRoot), l_c.m_sTree);
  }
}

// Results are compared exactly, so a change in the order of the floating-point operations can fail
// a case. With weights 1 and 2, MichaelisMenten raises the markings to the weights (5 * 9 = 45),
// whereas MassAction counts combinations (5 * 3 = 15).
TEST(Expression, EvaluatesEveryForm) {
  Scope l_c;
  const double l_dInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* m_sText;
    double m_dValue;
  } l_acCases[] = {
      {"k*A*B/(Km+A)", 2.0 * 5 * 3 / 5.5},
      {"A*B*k - k*A*B*C + A", 30 - 0 + 5},  // the products pushed in one step, first and inside
      {"A*B*k", 30},
      {"MassAction(k)", 2.0 * 5 * 3},  // B(5,1) * B(3,2)
      {"BioMassAction(k)", 2.0 * 5 * 3},
      {"2*MassAction(1)", 2.0 * 15},
      {"MichaelisMenten(4, 1)", 4.0 * 45 / 46},  // P = 5^1 * 3^2
      {"LevelInterpretation(2, 4)", 2.0 * 4 * (5.0 / 4) * (3.0 / 4)},
      {"BinomialCoefficient(6, 3)", 20},
      {"binomial(A, 2)", 10},
      {"LigandBindingPotential(3, 0.5)", std::pow(1.5, 3)},
      {"Summation(_PrePlaces)", 8},
      {"Product(2*_PrePlaces)", 10.0 * 6 * 0},
      {"Summation(k)", 2},
      {"Multiplicity(B)", 2},
      {"Multiplicity(Q_a:1)", 0},
      {"min(A, B, 4)", 3},
      {"max(A, 9)", 9},
      {"sum(A, B, 1)", 9},
      {"prod(A, B)", 15},
      {"pow(B, 2)", 9},
      {"sqr(B) + sqrt(4) + abs(-2) + floor(2.5) + ceil(2.5)", 9 + 2 + 2 + 2 + 3},
      {"EXP(0) + log(1) + log10(100) + cos(0) + Sin(0)", 1 + 0 + 2 + 1 + 0},
      {"gt(A,B) + lt(A,B) + geq(A,5) + leq(A,4) + eq(A,5) + neq(A,5)", 1 + 0 + 1 + 0 + 1 + 0},
      {"and(A, C) + or(A, C) + not(C)", 0 + 1 + 1},
      {"A>4 & B<4 | C", 1},
      {"(A>B) + (A<B) + (A=5) + (A==5) + (A!=5) + (A>=5) + (A<=4)", 1 + 0 + 1 + 1 + 0 + 1 + 0},
      {"!C + !A", 1},
      {"7 % 3", 1},
      {"linlog(A) + nlinlog(-A)", 5},
      {"time + _SimTime + _SimStart + _SimEnd", 1.5 + 1.5 + 0.25 + 10},
      {"T(1) + T(A/2) + T(7)", 10 + 25 + -1},
      {"Q_a:1 * 2", 14},
      {"true + FALSE + TRUE", 2},
      {"oo", l_dInf},
      {"-inf", -l_dInf},
      {"1.23457e+06", 1.23457e+06},
      {"(A * -2)", -10},
      {"2^3^2", 512},
      {"-2^2", 4},
      {"tiny", 3e-7},
      {"1.2345678901234567e-07", 1.2345678901234567e-07},
      {".5e1", 5},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sText);
    EXPECT_EQ(l_c.Eval(l_cCase.m_sText), l_cCase.m_dValue);
  }
  // NaN is unequal to itself, so it cannot be a row in the table above.
  EXPECT_TRUE(std::isnan(l_c.Eval("nan")));
}

// Both names also have another meaning in this scope, the marking 5 and the time 1.5. The
// parameter must hide it.
TEST(Expression, ParametersComeBeforePlacesAndTime) {
  Scope l_c;
  l_c.m_mParams["A"] = 100;
  l_c.m_mParams["time"] = 42;
  EXPECT_EQ(l_c.Eval("A"), 100);
  EXPECT_EQ(l_c.Eval("time"), 42);
}

// Messages are matched as substrings, so the wording around them is free. The grammar is checked
// before names: "a*" reports the end of the text although a is unknown too.
TEST(Expression, RefusesWithAMessage) {
  Scope l_c;
  struct Case {
    const char* m_sText;
    const char* m_sMessage;
  } l_acCases[] = {
      {"", "the text ends"},
      {"a*", "the text ends"},
      {"A*", "the text ends"},
      {"(A", "')'"},
      {"sin(A)B", "after a complete expression"},
      {"1e", "malformed number '1e'"},
      {"2k", "malformed number '2k'"},
      {"X + 1", "unknown name 'X'"},
      {"f(A)", "unknown function 'f'"},
      {"sin(A, B)", "takes 1 argument"},
      {"MassAction(k) + ImmediateFiring(1)", "only allowed as the whole text"},
      {"count(A)", "not supported"},
      {"Move2DGrid(1,2,3,4,5)", "not supported"},
      {"#(A)", "not supported"},
      {"@{A.*}@", "not supported"},
      {"A -> B", "not supported"},
      {"_PrePlaces", "only allowed inside Summation"},
      {"Multiplicity(2)", "needs a place"},
      {"A $ B", "unexpected character"},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sText);
    // The streamed text is evaluated only on failure, so the second compile costs nothing when the
    // case passes.
    EXPECT_NE(l_c.Error(l_cCase.m_sText).find(l_cCase.m_sMessage), std::string::npos) << l_c.Error(l_cCase.m_sText);
  }
}

// Brackets and prefix signs both have to count towards the nesting limit, or one of these texts
// could exhaust the stack. Operators in a chain must not count: 200000 additions in a row are
// legal, even though + groups to the left and each one wraps the sum before it.
TEST(Expression, HostileNestingIsRefusedAndLongChainsWork) {
  Scope l_c;
  const std::string l_sDeep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_NE(l_c.Error(l_sDeep).find("nested too deeply"), std::string::npos);
  EXPECT_NE(l_c.Error(std::string(100000, '-') + "1").find("nested too deeply"), std::string::npos);
  std::string l_sChain = "A";
  for (int l_n = 0; l_n < 200000; ++l_n) l_sChain += "+A";
  EXPECT_EQ(l_c.Eval(l_sChain), 5.0 * 200001);
}

TEST(Expression, KineticsFollowTheCountingDefinitions) {
  struct Case {
    double m_dN, m_dK, m_dValue;
  } l_acCases[] = {{5, 7, 0}, {5, 0, 1}, {5, 5, 1}, {5, 1, 5}, {5, 4, 5}, {6, 3, 20}, {-1, 1, 0}, {5, -1, 0}, {60, 30, 1.1826458156486e17}};
  for (const auto& l_c : l_acCases) {
    SCOPED_TRACE(testing::Message() << l_c.m_dN << " " << l_c.m_dK);
    // The tolerance is relative above 1 and absolute below. For 60 over 30 it is about 1.2e5,
    // which covers the digits missing from the literal.
    EXPECT_NEAR(BinomialCoefficient(l_c.m_dN, l_c.m_dK), l_c.m_dValue, 1e-12 * std::max(1.0, l_c.m_dValue));
  }
  for (double l_dX : {0.0, 0.5, 2.0}) EXPECT_DOUBLE_EQ(LigandBindingPotential(3, l_dX), std::pow(1 + l_dX, 3));
  EXPECT_EQ(LigandBindingPotential(-1, 2), 0);
  // A huge non-whole count ends at once instead of summing one term per unit.
  EXPECT_DOUBLE_EQ(LigandBindingPotential(1e15 + 0.5, 0), 1);
  // Mass action over a place with 1 token and an arc of weight 2 is 0; without pre-places it is k.
  EXPECT_EQ(MassActionFactor(1, 2), 0);
  Scope l_c;
  // Clearing keeps the vector object itself, so the pointer in m_cScope stays valid and now shows
  // a transition without pre-places.
  l_c.m_acPre.clear();
  EXPECT_EQ(l_c.Eval("MassAction(k)"), 2);
  EXPECT_EQ(l_c.Eval("Summation(_PrePlaces*3)"), 3);  // no pre-places: _PrePlaces reads as 1
}

// MassAction gets its own form only if its argument is constant: k qualifies, while k*A depends on
// the marking and is compiled as a plain expression.
TEST(Expression, RootFormsAreRecognised) {
  Scope l_c;
  struct Case {
    const char* m_sText;
    RateForm m_eForm;
    // Compared with the main program's value, except that 0 skips the comparison and a MassAction
    // row checks m_dMassK instead.
    double m_dMain;
  } l_acCases[] = {
      {"MassAction(k)", RateForm::MassAction, 4},  // the fast path carries k
      {"MassAction(k*A)", RateForm::Plain, 0},
      {"ImmediateFiring(0.5)", RateForm::Immediate, 0.5},
      {"TimedFiring(2.5)", RateForm::Delay, 2.5},
      {"DeterministicFiring(3)", RateForm::Delay, 3},
      {"FixedTimedFiring_Single(7)", RateForm::Single, 7},
      {"FixedTimedFiring_Periodic(_SimStart, 10, 100)", RateForm::Periodic, 0.25},
      {"ScheduledFiring(0,5,100)", RateForm::Periodic, 0},
      {"k*A", RateForm::Plain, 10},
  };
  for (const auto& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sText);
    CompiledRate l_cRate;
    std::string l_sError;
    ASSERT_TRUE(CompileRate(l_cCase.m_sText, l_c.m_cScope, l_cRate, l_sError)) << l_sError;
    EXPECT_EQ(l_cRate.m_eForm, l_cCase.m_eForm);
    if (l_cCase.m_eForm == RateForm::MassAction) {
      EXPECT_EQ(l_cRate.m_dMassK, 2);
      // The factors are A and B; the modifier C adds none. ASSERT guards the indexing on the next
      // line.
      ASSERT_EQ(l_cRate.m_acMassFactors.size(), 2u);
      EXPECT_EQ(l_cRate.m_acMassFactors[1].m_dWeight, 2);
    } else if (l_cCase.m_dMain != 0) {
      EXPECT_EQ(l_cRate.m_cMain.Eval(l_c.Ctx()), l_cCase.m_dMain);
    }
  }
  CompiledRate l_cRate;
  std::string l_sError;
  EXPECT_FALSE(CompileRate("FixedTimedFiring_Periodic(1, 2)", l_c.m_cScope, l_cRate, l_sError));
  EXPECT_NE(l_sError.find("takes 3 arguments"), std::string::npos);
}

// Oracle: random trees over places, parameters and numbers, evaluated by a plain tree walk and by
// the compiled program (with folding and fused operands).
TEST(Expression, CompiledCodeMatchesATreeWalk) {
  Scope l_c;
  // The fixed seed repeats the same sequence of draws in each run.
  Random l_cRng(7);
  const char* const l_asLeaves[] = {"A", "B", "C", "k", "Km", "1.5", "3", "0.25"};
  const ExprOp l_aeOps[] = {ExprOp::Add, ExprOp::Sub, ExprOp::Mul, ExprOp::Div, ExprOp::Gt, ExprOp::Lt, ExprOp::Eq};
  // Above depth 0, one draw in four ends in a leaf and one in eight of the rest is a negation. The
  // bounds passed to Below must match the lengths of the two arrays.
  std::function<ExprNode(int)> l_fMake = [&](int p_nDepth) -> ExprNode {
    if (p_nDepth == 0 || l_cRng.Below(4) == 0) {
      const std::string l_s = l_asLeaves[l_cRng.Below(8)];
      if (std::isdigit(static_cast<unsigned char>(l_s[0]))) return ExprNode::Number(std::stod(l_s));
      return ExprNode::Name(l_s);
    }
    if (l_cRng.Below(8) == 0) {
      ExprNode l_cNeg;
      l_cNeg.m_eKind = ExprNode::Kind::Unary;
      l_cNeg.m_eOp = ExprOp::Neg;
      l_cNeg.m_acArgs.push_back(l_fMake(p_nDepth - 1));
      return l_cNeg;
    }
    // C++ leaves the order of these arguments open, so another compiler may build different trees
    // from the same seed.
    return ExprNode::Binary(l_aeOps[l_cRng.Below(7)], l_fMake(p_nDepth - 1), l_fMake(p_nDepth - 1));
  };
  // Looks names up among the parameters first, as the compiler does. The final default stands for
  // Eq, so an operator added to l_aeOps needs its own case here or it is evaluated as a
  // comparison.
  std::function<double(const ExprNode&)> l_fWalk = [&](const ExprNode& p_c) -> double {
    switch (p_c.m_eKind) {
      case ExprNode::Kind::Number: return p_c.m_dValue;
      case ExprNode::Kind::Name:
        if (l_c.m_mParams.count(p_c.m_sName)) return l_c.m_mParams[p_c.m_sName];
        return l_c.m_adMarking[l_c.m_mPlaces[p_c.m_sName]];
      case ExprNode::Kind::Unary: return -l_fWalk(p_c.m_acArgs[0]);
      default: break;
    }
    const double l_dA = l_fWalk(p_c.m_acArgs[0]);
    const double l_dB = l_fWalk(p_c.m_acArgs[1]);
    switch (p_c.m_eOp) {
      case ExprOp::Add: return l_dA + l_dB;
      case ExprOp::Sub: return l_dA - l_dB;
      case ExprOp::Mul: return l_dA * l_dB;
      case ExprOp::Div: return l_dA / l_dB;
      case ExprOp::Gt: return l_dA > l_dB;
      case ExprOp::Lt: return l_dA < l_dB;
      default: return l_dA == l_dB;
    }
  };
  for (int l_nCase = 0; l_nCase < 2000; ++l_nCase) {
    const ExprNode l_cTree = l_fMake(5);
    SCOPED_TRACE(ToText(l_cTree));
    Program l_cProgram;
    std::string l_sError;
    ASSERT_TRUE(CompileExpression(l_cTree, l_c.m_cScope, l_cProgram, l_sError)) << l_sError;
    const double l_dWant = l_fWalk(l_cTree);
    const double l_dGot = l_cProgram.Eval(l_c.Ctx());
    // C is 0, so trees divide by zero: C/C gives NaN and needs this check, while A/C gives
    // infinity and compares as usual. Exact equality elsewhere means folding and fusing may not
    // regroup operations in a way that changes the rounding.
    if (std::isnan(l_dWant)) EXPECT_TRUE(std::isnan(l_dGot));
    else EXPECT_EQ(l_dGot, l_dWant);
  }
}
