// Random int expressions over literals and a variable, each evaluated by the inscription
// language and by a small evaluator of this test: both give the same value, or both find no
// int result (a division by zero, an overflow).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "../CpnFixtures.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

using Value = std::optional<int64_t>;

// An empty m_Value means the text has no int result, because of its own operator or of an operand
// somewhere below it.
struct Generated {
  std::string m_sText;
  Value m_Value;
};

// Both ends belong to the range. The parameter has 64 bits, so a result just outside, such as
// 2147483648, arrives intact and can be refused.
bool FitsInt(int64_t p_nValue) {
  return p_nValue >= std::numeric_limits<int32_t>::min() && p_nValue <= std::numeric_limits<int32_t>::max();
}

// Both operands must already fit an int. Then no 64-bit step can overflow, not even -2147483648 /
// -1, whose 2147483648 is refused by FitsInt at the end. Quotients truncate toward zero and
// remainders take the sign of the left operand.
Value Apply(char p_chOperator, int64_t p_nLeft, int64_t p_nRight) {
  int64_t l_nResult = 0;
  switch (p_chOperator) {
    case '+': l_nResult = p_nLeft + p_nRight; break;
    case '-': l_nResult = p_nLeft - p_nRight; break;
    case '*': l_nResult = p_nLeft * p_nRight; break;
    case '/':
      if (p_nRight == 0) return std::nullopt;
      l_nResult = p_nLeft / p_nRight;
      break;
    case '%':
      if (p_nRight == 0) return std::nullopt;
      l_nResult = p_nLeft % p_nRight;
      break;
    default: {
      // Truncation turns 2^(-1), which is 0.5, into 0, while 0^(-1) is infinite and has no result.
      // The range is tested on the double because converting one too large for int64_t is
      // undefined.
      const double l_dPower = std::trunc(std::pow(static_cast<double>(p_nLeft), static_cast<double>(p_nRight)));
      if (!std::isfinite(l_dPower) || l_dPower > 2147483647.0 || l_dPower < -2147483648.0) return std::nullopt;
      l_nResult = static_cast<int64_t>(l_dPower);
    }
  }
  if (!FitsInt(l_nResult)) return std::nullopt;
  return l_nResult;
}

// A fully bracketed expression of at most the given depth, and its value with x bound.
Generated Generate(std::mt19937& p_rRandom, int p_nDepth, int p_nX) {
  std::uniform_int_distribution<int> l_Choice(0, 9);
  if (p_nDepth == 0 || l_Choice(p_rRandom) < 3) {
    if (l_Choice(p_rRandom) < 3) return {"x", p_nX};
    // About one literal in five lies in 65536..65545. A product of two such literals exceeds the
    // int range, so overflows turn up even in shallow expressions.
    const int64_t l_nLiteral = l_Choice(p_rRandom) < 2 ? 65536 + l_Choice(p_rRandom) : l_Choice(p_rRandom);
    return {std::to_string(l_nLiteral), l_nLiteral};
  }
  static const char s_pchOperators[] = "+-*/%^";
  const char l_chOperator = s_pchOperators[std::uniform_int_distribution<int>(0, 5)(p_rRandom)];
  // Separate statements fix the order of the random draws. As operands of one expression, the two
  // calls could run in either order and change the texts a seed gives.
  const Generated l_Left = Generate(p_rRandom, p_nDepth - 1, p_nX);
  const Generated l_Right = Generate(p_rRandom, p_nDepth - 1, p_nX);
  Value l_Value;
  // A missing operand leaves the result empty whatever the operator, so 0*(1/0) has no value
  // either.
  if (l_Left.m_Value && l_Right.m_Value) l_Value = Apply(l_chOperator, *l_Left.m_Value, *l_Right.m_Value);
  return {"(" + l_Left.m_sText + l_chOperator + l_Right.m_sText + ")", l_Value};
}

TEST(CpnGenerated, AgreesWithASmallEvaluator) {
  cpn_test::Declarations l_cDecl;
  l_cDecl.Basic("C", CPN_INTEGER, {"1", "2", "3", "4", "5"});
  l_cDecl.Variable("x", "C", CPN_INTEGER);
  KR_CPN_ErrorSink::Recorder l_Quiet;
  std::mt19937 l_Random(20261217);
  int l_nFailures = 0;
  for (int l_n = 0; l_n < 3000; ++l_n) {
    const int l_nX = 1 + l_n % 5;
    const Generated l_Expression = Generate(l_Random, 5, l_nX);
    SCOPED_TRACE(l_Expression.m_sText + " with x=" + std::to_string(l_nX));
    l_cDecl.Registry().SetVariableValue("x", static_cast<unsigned>(l_nX));
    KR_CPN_Parse_Context l_Context;
    l_Context.SetColorSetClass(&l_cDecl.Registry());
    auto l_pcDriver = make_CPN_Driver(l_Context);
    ASSERT_TRUE(l_pcDriver->parse_string(l_Expression.m_sText, "input")) << l_pcDriver->m_sErrorMessage;
    // The check has to pass even for texts without a value, since division by zero and overflow
    // show only in the evaluation.
    ASSERT_TRUE(l_Context.CheckExpression());
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    const bool l_bEvaluated = l_Context.EvaluateExpression(l_vValues);
    EXPECT_EQ(l_Expression.m_Value.has_value(), l_bEvaluated);
    if (l_Expression.m_Value && l_bEvaluated) {
      ASSERT_EQ(1u, l_vValues.size());
      EXPECT_EQ(std::to_string(*l_Expression.m_Value), l_vValues[0].m_ColorValue.utf8_string());
    }
    if (!l_Expression.m_Value) ++l_nFailures;
  }
  // The texts reach both outcomes often.
  EXPECT_GT(l_nFailures, 100);
  // At most 2899 failures leave at least 101 of the 3000 expressions with a value to compare.
  EXPECT_LT(l_nFailures, 2900);
}

}  // namespace
