// Rate functions over colour values: the two sides of guard comparisons evaluated to truth
// values, integers and strings under the environment's variable ids.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ColexprTestSupport.h"
#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/eval/ColExprEvaluator.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using functions::ColExprEvaluator;
using functions::colour_value;
using functions::RFDAGS;
using functions::SimulatorFunction;
using functions::Symbol;
using ratefunc_test::node;
using ratefunc_test::num;
using ratefunc_test::var;

namespace {

// Hand-built expression trees go through a ColExprEvaluator, and the resulting colour value is
// compared in kind as well as in content. The fixture holds one environment and one argument
// vector, and value() runs each tree against both. One test is a table of results across truth
// values, integers and strings, the other collects the exceptions. A test may change the fixture's
// environment before it calls value(), because the evaluator is set up anew on each call.
RFDAGS str(const std::string& p_text) { return RFDAGS(Symbol::STRING, 0.0, p_text); }
// A truth value has to come out of a comparison: 1 = 1 gives true and 1 = 0 gives false. A plain
// num(1) would be an integer, which the table shows to be unequal to true.
RFDAGS bool_(bool p_value) { return node(Symbol::EQ, {num(1), num(p_value ? 1 : 0)}); }
// Building this tree does not throw, evaluating it does, so it shows whether an operand was
// evaluated.
RFDAGS thrower() { return node(Symbol::DIV, {num(1), num(0)}); }

class ColexprRateEvaluator : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env = colexpr_test::makeEnvironment();
    m_env.variableIds = {{"s", 0}, {"x", 1}, {"c", 2}};
    m_arg.values = {2, 4, 2};  // s = red (position 2 of {blue,green,red}), x = 4, c = blue
  }
  // init() must come before compute(), since it supplies the variable ids and types. Exceptions of
  // either step pass through to the caller.
  colour_value value(const RFDAGS& p_tree) {
    SimulatorFunction l_function(p_tree);
    ColExprEvaluator l_evaluator(l_function);
    l_evaluator.init(m_env);
    return l_evaluator.compute(&m_arg);
  }

  colexpr::environment m_env;
  functions::VectorBasedFunctionArgument m_arg;
};

}  // namespace

TEST_F(ColexprRateEvaluator, ValuesOfEachKind) {
  struct Case {
    const char* label;
    RFDAGS tree;
    colour_value expected;
  };
  // Kinds are ordered truth value, integer, string, which gives true < 0 and 5 < "a" and makes "a"
  // the maximum of 3, a and 1. Strings are written as std::string because a bare literal is a
  // pointer, which converts to bool by a standard conversion.
  const Case l_cases[] = {
      {"x + 1", node(Symbol::ADD, {var("x", 1), num(1)}), 5},
      {"s = red", node(Symbol::EQ, {var("s", 0), str("red")}), true},
      {"s", var("s", 0), std::string("red")},
      {"1 = true", node(Symbol::EQ, {num(1), bool_(true)}), false},
      {"true < 0", node(Symbol::LESS, {bool_(true), num(0)}), true},
      {"5 < a", node(Symbol::LESS, {num(5), str("a")}), true},
      {"5 >= a", node(Symbol::GEQ, {num(5), str("a")}), false},
      {"a > 5", node(Symbol::GREAT, {str("a"), num(5)}), true},
      {"min(3, a, 1)", node(Symbol::MIN, {num(3), str("a"), num(1)}), 1},
      {"max(3, a, 1)", node(Symbol::MAX, {num(3), str("a"), num(1)}), std::string("a")},
      {"-7 / 2", node(Symbol::DIV, {num(-7), num(2)}), -3},
      {"-7 % 2", node(Symbol::MOD, {num(-7), num(2)}), -1},
      {"pow(2, -1)", node(Symbol::POW, {num(2), num(-1)}), 0},
      {"pow(2, 10)", node(Symbol::POW, {num(2), num(10)}), 1024},
      {"sqrt(17)", node(Symbol::SQRT, {num(17)}), 4},
      {"abs(-3)", node(Symbol::ABS, {num(-3)}), 3},
      {"-x", node(Symbol::UMINUS, {var("x", 1)}), -4},
      {"x * 3 - 2", node(Symbol::MINUS, {node(Symbol::MUL, {var("x", 1), num(3)}), num(2)}), 10},
      {"SUBSTR(abcdef, 2, 3)", node(Symbol::SUBSTR, {str("abcdef"), num(2), num(3)}), std::string("cde")},
      {"SUBSTR(abc, 1, -1)", node(Symbol::SUBSTR, {str("abc"), num(1), num(-1)}), std::string("bc")},
      {"CONCAT(ab, cd)", node(Symbol::CONCAT, {str("ab"), str("cd")}), std::string("abcd")},
      {"LENGTH(abc)", node(Symbol::LENGTH, {str("abc")}), 3},
      {"#(1, 2, 3)", node(Symbol::HASH, {num(1), num(2), num(3)}), 3},
      {"!(1 = 2)", node(Symbol::NOT, {node(Symbol::EQ, {num(1), num(2)})}), true},
      {"true -> false", node(Symbol::IF, {bool_(true), bool_(false)}), false},
      {"true <- false", node(Symbol::IFB, {bool_(true), bool_(false)}), true},
      {"false <-> false", node(Symbol::IFF, {bool_(false), bool_(false)}), true},
      {"true ^ true", node(Symbol::XOR, {bool_(true), bool_(true)}), false},
      {"PRED(x)", RFDAGS(Symbol::PRED, 0.0, std::string(), 1), 3},
      {"SUCC(c)", RFDAGS(Symbol::SUCC, 0.0, std::string(), 2), 0},
      {"PRED(s)", RFDAGS(Symbol::PRED, 0.0, std::string(), 0), std::string("green")},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.label);
    RFDAGS l_tree = l_case.tree;
    // The numbering copies the operand's id onto PRED and SUCC.
    if ((l_tree.symbol == Symbol::PRED || l_tree.symbol == Symbol::SUCC) && l_tree.children.empty())
      l_tree.children.push_back(var(l_tree.id == 0 ? "s" : (l_tree.id == 1 ? "x" : "c"), l_tree.id));
    EXPECT_EQ(value(l_tree), l_case.expected);
  }
}

TEST_F(ColexprRateEvaluator, Failures) {
  // The integer addition cannot read its operand from a value that holds a bool.
  EXPECT_THROW(value(node(Symbol::ADD, {var("x", 1), bool_(true)})), boost::bad_get);
  EXPECT_THROW(value(thrower()), functions::DivisionByZeroException);
  EXPECT_THROW(value(node(Symbol::MOD, {num(1), num(0)})), functions::DivisionByZeroException);
  // The false left side does not spare the right side, so AND evaluates both operands here.
  EXPECT_THROW(value(node(Symbol::AND, {bool_(false), node(Symbol::EQ, {thrower(), num(1)})})),
               functions::DivisionByZeroException);
  EXPECT_THROW(value(node(Symbol::SUBSTR, {str("abc"), num(5), num(1)})), std::out_of_range);
  EXPECT_THROW(value(RFDAGS(Symbol::TIME)), functions::ForbiddenOperationException);
  EXPECT_THROW(value(var("x", 7)), exc::Exc);  // an id the environment did not number
  // 10 to the power 20 exceeds even a 64-bit integer, whose maximum is about 9.2e18, and must be
  // reported, not wrapped.
  EXPECT_THROW(value(node(Symbol::POW, {num(10), num(20)})), exc::Exc);

  // The new variable has an id but no known set type. The tree num(1) uses no variable, so the
  // complaint concerns the environment alone.
  m_env.variableIds["p"] = 3;
  EXPECT_EQ(colexpr_test::messageOf([&] { value(num(1)); }), "unknown set type for variable 'p'\n");
}
