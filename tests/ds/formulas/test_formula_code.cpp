// The postfix code of formula trees against a direct walk of the same tree by the shared
// operator rules, on random trees over random rows (NaN and infinities among the values).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "kr_ds/formulas/KR_DS_FormulaCode.h"
#include "kr_ds/formulas/KR_DS_FormulaEval.h"

namespace {

// Tree draws from this array by position with Below(7), so an operator added or removed here needs
// that number changed too.
const rfdag::TType g_aeUnary[] = {rfdag::SQR, rfdag::SQRT, rfdag::ABS, rfdag::FLOOR, rfdag::LOG, rfdag::NOT, rfdag::COS};
// The order matters as well as the length. Tree draws from all 17 with Below(17), and takes 5 +
// Below(6) when it wants a comparison, so positions 5 to 10, EQ to GT, must stay the six
// comparisons.
const rfdag::TType g_aeBinary[] = {rfdag::PLUS, rfdag::MINUS,  rfdag::TIMES, rfdag::DIVIDE,  rfdag::POW,
                                   rfdag::EQ,   rfdag::NEQ,    rfdag::LEQ,   rfdag::GEQ,     rfdag::LT,
                                   rfdag::GT,   rfdag::AND,    rfdag::OR,    rfdag::XOR,     rfdag::IMPLIES,
                                   rfdag::IMPLIEDBY, rfdag::EQUIV};

struct Maker {
  // The fixed seed repeats the same numbers on each run, so a failing case comes back.
  std::mt19937 m_cRandom{11};
  // Gives 0 to p_n - 1; p_n must be above zero.
  int Below(int p_n) { return static_cast<int>(m_cRandom() % static_cast<unsigned>(p_n)); }
  rfdag::RFDAG Leaf() {
    switch (Below(4)) {
      // Whole numbers from -2 to 4, so negative bases and zero divisors turn up too.
      case 0: return rfdag::RFDAG(static_cast<double>(Below(7)) - 2);
      // Indexes stay below 3 for parameters and below 6 for places, the sizes of the vectors the
      // test fills.
      case 1: return rfdag::RFDAG(rfdag::PARAMETER, static_cast<uint32_t>(Below(3)));
      case 2: return rfdag::RFDAG(rfdag::IDENT, static_cast<uint32_t>(Below(6)));
      default: return rfdag::RFDAG(rfdag::PLACE, static_cast<uint32_t>(Below(6)));
    }
  }
  rfdag::RFDAG Tree(int p_nDepth) {
    // Depth zero ends the recursion, and one draw in five ends a branch earlier, so the trees come
    // in mixed sizes.
    if (p_nDepth == 0 || Below(5) == 0) return Leaf();
    // Comparisons of two leaves often, the shape the code fuses.
    if (Below(3) == 0) return rfdag::RFDAG(g_aeBinary[5 + Below(6)], Leaf(), Leaf());
    if (Below(6) == 0) return rfdag::RFDAG(g_aeUnary[Below(7)], Tree(p_nDepth - 1));
    return rfdag::RFDAG(g_aeBinary[Below(17)], Tree(p_nDepth - 1), Tree(p_nDepth - 1));
  }
};

template <class T>
double Walk(const rfdag::RFDAG& p_cNode, const std::vector<T>& p_rRow, const std::vector<double>& p_rParameters) {
  // Leaves are read here and operators go to EvalOperator, which comes back through the lambda for
  // the children it needs. IDENT and PLACE read the same row.
  switch (p_cNode.type) {
    case rfdag::NUMBER: return p_cNode.value;
    case rfdag::IDENT:
    case rfdag::PLACE: return static_cast<double>(p_rRow.at(p_cNode.index));
    case rfdag::PARAMETER: return p_rParameters.at(p_cNode.index);
    default: break;
  }
  double l_d = 0;
  EXPECT_TRUE(kr_formula::EvalOperator(
      p_cNode, [&](const rfdag::RFDAG& p_c) { return Walk(p_c, p_rRow, p_rParameters); }, &l_d));
  return l_d;
}

void ExpectSame(double p_dWant, double p_dGot) {
  // NaN is unequal to itself, so EXPECT_EQ would fail on two NaN results. Other values, infinities
  // included, must match exactly.
  if (std::isnan(p_dWant)) EXPECT_TRUE(std::isnan(p_dGot));
  else EXPECT_EQ(p_dWant, p_dGot);
}

}  // namespace

TEST(FormulaCode, MatchesTheTreeWalkOnRandomTreesAndRows) {
  // One generator feeds trees and rows, so an extra draw anywhere changes the cases after it.
  Maker l_cMaker;
  const double l_dNan = std::numeric_limits<double>::quiet_NaN();
  const double l_dInf = std::numeric_limits<double>::infinity();
  const double l_adValues[] = {0, 1, 2, 3, -1, 0.5, 10, l_dNan, l_dInf, -l_dInf};
  const long l_anValues[] = {0, 1, 2, 3, -1, 7, 10};
  for (int l_nCase = 0; l_nCase < 3000; ++l_nCase) {
    const rfdag::RFDAG l_cTree = l_cMaker.Tree(5);
    SCOPED_TRACE(l_cTree.toString());
    KR_DS_FormulaCode l_cCode;
    ASSERT_TRUE(l_cCode.Compile(l_cTree));
    EXPECT_LE(l_cCode.PlacesRead(), 6u);
    EXPECT_LE(l_cCode.ParametersRead(), 3u);
    for (int l_nRow = 0; l_nRow < 4; ++l_nRow) {
      std::vector<double> l_adRow(6), l_adParameters(3);
      std::vector<long> l_anRow(6);
      for (double& l_d : l_adRow) l_d = l_adValues[l_cMaker.Below(10)];
      for (long& l_n : l_anRow) l_n = l_anValues[l_cMaker.Below(7)];
      // Below(7) stops before the last three values, so parameters stay finite while rows of
      // doubles may hold NaN and infinities.
      for (double& l_d : l_adParameters) l_d = l_adValues[l_cMaker.Below(7)];
      ExpectSame(Walk(l_cTree, l_adRow, l_adParameters), l_cCode.Run(l_adRow.data(), l_adParameters.data()));
      ExpectSame(Walk(l_cTree, l_anRow, l_adParameters), l_cCode.Run(l_anRow.data(), l_adParameters.data()));
    }
  }
}

TEST(FormulaCode, LeavesToTheTreeWhatItCannotRun) {
  const rfdag::RFDAG l_cPlace(rfdag::PLACE, 0);
  struct Case {
    const char* m_sWhat;
    rfdag::RFDAG m_cTree;
  };
  rfdag::RFDAG l_cMissingChild(rfdag::PLUS, l_cPlace);
  rfdag::RFDAG l_cDeep(1.0);
  // Each pass puts the former tree second, so in postfix order 80 left operands wait on the stack
  // before the first sum is made.
  for (int l_n = 0; l_n < 80; ++l_n) l_cDeep = rfdag::RFDAG(rfdag::PLUS, l_cPlace, l_cDeep);
  const Case l_acCases[] = {
      {"a kind the shared rules leave to the formula", rfdag::RFDAG(rfdag::MIN, l_cPlace, l_cPlace)},
      {"an operator without its second child", l_cMissingChild},
      {"a place without an index", rfdag::RFDAG(rfdag::PLACE, rfdag::NOINDEX)},
      {"nesting deeper than the stack", l_cDeep},
  };
  for (const Case& l_rcCase : l_acCases) {
    SCOPED_TRACE(l_rcCase.m_sWhat);
    KR_DS_FormulaCode l_cCode;
    EXPECT_FALSE(l_cCode.Compile(l_rcCase.m_cTree));
    EXPECT_FALSE(l_cCode.IsCompiled());
  }
  // A long left-leaning chain needs no stack and compiles.
  rfdag::RFDAG l_cChain(l_cPlace);
  // Here the former sum comes first, so at most two values wait at a time. The chain ends with
  // 1001 places, each reading 2, hence 2002.
  for (int l_n = 0; l_n < 1000; ++l_n) l_cChain = rfdag::RFDAG(rfdag::PLUS, l_cChain, l_cPlace);
  KR_DS_FormulaCode l_cCode;
  ASSERT_TRUE(l_cCode.Compile(l_cChain));
  const double l_dTwo = 2;
  EXPECT_EQ(l_cCode.Run(&l_dTwo, nullptr), 2002.0);
}
