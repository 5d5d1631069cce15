// Colour expressions under a binding: evaluation into constant trees and guard evaluation.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ColexprTestSupport.h"
#include "zelk/colexpr/GuardEvaluator.h"
#include "zelk/colexpr/NodeGenerator.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using colexpr::colexpr_node;
using colexpr::environment;
using colexpr::Symbol;
using colexpr_test::messageOf;
using colexpr_test::parse;

namespace {

// Gives each test its own environment with the same binding, so a test may change m_env, as the
// first one does with resolveConstants, without affecting the others.
class ColexprBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env = colexpr_test::makeEnvironment();
    m_env.setIntVarValue("x", 2);
    m_env.setIntVarValue("y", 3);
    // Enumeration colours are bound by their index: 1 is green in the set of c. The string
    // variable s is bound by its text instead.
    m_env.setIntVarValue("c", 1);
    m_env.setIntVarValue("d", 1);
    m_env.setStringVarValue("s", std::string("green"));
  }
  colexpr_node evaluated(const std::string& p_text) { return colexpr::evaluateNode(parse(p_text), m_env); }
  bool holds(const std::string& p_text) { return colexpr::holds(parse(p_text), m_env); }

  environment m_env;
};

}  // namespace

TEST_F(ColexprBinding, ExpressionsBecomeConstantTrees) {
  struct Case {
    const char* text;
    const char* printed;
    Symbol::TType root;
  };
  // Unary plus and minus on a colour mean successor and predecessor in its set, not a sign: x is
  // 2, so -x is 1. The two kinds of set are ordered differently: -c goes from green to red, -s
  // from "green" to "blue". An unregistered name such as w stays in the tree, so x + w becomes
  // (2+w). SUBSTR counts from 0, and a length that is negative or too long takes the rest of the
  // text. An enumeration colour prints its name but its node is an INTEGER.
  const Case l_cases[] = {
      {"x + 1", "3", Symbol::INTEGER},
      {"x + w", "(2+w)", Symbol::PLUS},
      {"c", "green", Symbol::INTEGER},
      {"blue", "blue", Symbol::INTEGER},
      {"(x, 1)", "(2,1)", Symbol::TUPLE},
      {"(c, s)", "(green,\"green\")", Symbol::TUPLE},
      {"-x", "1", Symbol::INTEGER},
      {"+c", "blue", Symbol::INTEGER},
      {"-(-x)", "5", Symbol::INTEGER},  // I is cyclic: the predecessor of 1 is 5
      {"(+(-x), -c, x)", "(2,red,2)", Symbol::TUPLE},
      {"-s", "\"blue\"", Symbol::STRING},
      {"SUBSTR(\"abcde\", 1, 3)", "\"bcd\"", Symbol::STRING},
      {"SUBSTR(\"abc\", 1, 10)", "\"bc\"", Symbol::STRING},
      {"SUBSTR(\"abc\", 1, 0 - 1)", "\"bc\"", Symbol::STRING},
      {"CONCAT(\"a\", \"b\")", "\"ab\"", Symbol::STRING},
      {"LENGTH(\"abc\")", "3", Symbol::INTEGER},
      {"k", "2", Symbol::INTEGER},
      {"{x, 3}", "{2,3}", Symbol::COLORSET_DEFINITION},
      {"unknown", "unknown", Symbol::IDENT},
      {"max(x, 7)", "7", Symbol::INTEGER},
      {"dot", "dot", Symbol::DOT_VALUE},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    const colexpr_node l_node = evaluated(l_case.text);
    EXPECT_EQ(l_node.symbol, l_case.root);
    EXPECT_EQ(l_node.toString(), l_case.printed);
  }
  // The linear form puts an underscore before each component, the first one included, and uses the
  // colour's name instead of its index.
  EXPECT_EQ(evaluated("(c, x)").linearise(), "_green_2");

  // Only enumeration elements resolve when constants are switched off.
  m_env.resolveConstants = false;
  EXPECT_EQ(evaluated("k").symbol, Symbol::IDENT);
  EXPECT_EQ(evaluated("green").toString(), "green");

  // A minus over a bare literal is left as it is, with the INTEGER below it. The same operator
  // over x gives a value, as x has a colour set in which to step back.
  colexpr_node l_minus(Symbol::UMINUS);
  l_minus.children.push_back(parse("3"));
  const colexpr_node l_kept = colexpr::evaluateNode(l_minus, m_env);
  EXPECT_EQ(l_kept.symbol, Symbol::UMINUS);
  EXPECT_EQ(l_kept.children.at(0).symbol, Symbol::INTEGER);
}

TEST_F(ColexprBinding, FailuresOfEvaluation) {
  EXPECT_EQ(messageOf([&] { evaluated("a ++ b"); }), "illegal operator in colexpr_node_result::put <++>\n");
  // z is registered but has no value, which is an error, whereas the unregistered w above is kept
  // as a name.
  EXPECT_EQ(messageOf([&] { evaluated("z"); }), "accessing unspecified value for variable: z\n");
  // The start 5 lies beyond the three characters; only a length that is too long is tolerated.
  EXPECT_THROW(evaluated("SUBSTR(\"abc\", 5, 1)"), std::out_of_range);
  // A division by zero does not turn into a colour that names a place.
  EXPECT_THROW(evaluated("x / (y - 3)"), exc::ZeroDivisionExc);
}

TEST_F(ColexprBinding, GuardsUnderABinding) {
  struct Case {
    const char* text;
    bool holds;
  };
  // An arrow is false only if the side it starts from holds and the other does not: (x == 1) <- (x
  // > 1) fails as 2 > 1 but x is not 1. Tuples of different length are unequal without an error.
  // (2,3) < (2,4) is decided by the second component, (2,3) < (1,9) already by the first. A bare
  // integer such as x or 7 counts as holding, and unregistered names are compared by name.
  const Case l_cases[] = {
      {"true", true},
      {"false", false},
      {"!true", false},
      {"!(1 == 2)", true},
      {"x == 2", true},
      {"x < 3 && x > 1", true},
      {"x <= 1 || x >= 3", false},
      {"(x == 2) -> (x > 5)", false},
      {"(x == 2) <-> (x > 5)", false},
      {"(x > 5) -> (x == 9)", true},
      {"(x == 1) <- (x > 5)", true},
      {"(x == 1) <- (x > 1)", false},
      {"x != y", true},
      {"c == d", true},
      {"c == green", true},
      {"c == blue", false},
      {"x \\in {1..5}", true},
      {"x \\in I - {2}", false},
      {"s \\in S", true},
      {"s \\in {\"red\", \"blue\"}", false},
      {"s == \"green\"", true},
      {"x < s", true},
      {"1 < 1.5", true},
      {"2.5 < 1", false},
      {"5 < 1.5", false},
      {"2 == 2.0", true},
      {"1.5 < 2.5", true},
      {"x", true},
      {"7", true},
      {"(x, y) == (2, 3)", true},
      {"(x, y) == (3, 2)", false},
      {"(x, y) != (2, 4)", true},
      {"(x, y) < (2, 4)", true},
      {"(x, y) < (1, 9)", false},
      {"(x, 1) == (2, 1, 0)", false},
      {"w == w", true},
      {"w == v", false},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(holds(l_case.text), l_case.holds);
  }
  // Every operand is evaluated, so an operand that cannot be makes the guard fail.
  EXPECT_EQ(messageOf([&] { holds("false && z == 1"); }), "accessing unspecified value for variable: z\n");
  // Comparing a number with a string gives a result, as x < s shows, but looking a number up in a
  // string set throws.
  EXPECT_THROW(holds("3 \\in S"), boost::bad_get);
  // Unregistered names can be tested for equality but have no order.
  EXPECT_THROW(holds("w < v"), exc::Exc);
  // Implications and comparisons share one level: without brackets a comparison gets an
  // implication as its operand, which has no value.
  EXPECT_EQ(messageOf([&] { holds("x == 2 -> x > 5"); }), "illegal operator in colexpr_node_result::put <==>\n");
}
