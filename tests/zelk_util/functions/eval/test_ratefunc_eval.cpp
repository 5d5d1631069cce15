// The generic evaluators over double and long: the case table of both instances, and oracles
// against the simulator function's own evaluation and against plain integer arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/eval/GenericEvaluator.h"

using namespace zelkmc::functions;
using namespace ratefunc_test;

namespace {

// Expression trees are evaluated once in double and once in long arithmetic, and the two are
// expected to differ wherever truncation or tolerance matters. Fixed cases pin down single
// operations, errors, refused kinds and variable lookup. Random trees then compare the double
// evaluator with SimulatorFunction::compute and the long evaluator with a small recursive
// reference. Variables are read from a vector by their id, so the values must be laid out in id
// order.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The evaluator is run on the tree held by l_f, not on p_tree itself. Without p_values a tree may
// hold no variable that gets evaluated, otherwise UnresolvedVariableException is thrown.
double evalDouble(const RFDAGS& p_tree, const std::vector<double>* p_values = nullptr) {
  SimulatorFunction l_f(p_tree);
  return DoubleEvaluator(l_f).compute_(l_f.tree(), p_values);
}

// Constants lose their fraction at the leaves, before any operation sees them, so the result is
// not simply the double result cut off at the end.
long evalLong(const RFDAGS& p_tree, const std::vector<long>* p_values = nullptr) {
  SimulatorFunction l_f(p_tree);
  return LongEvaluator(l_f).compute_(l_f.tree(), p_values);
}

RFDAGS bin(Symbol::TType p_symbol, double p_a, double p_b) { return node(p_symbol, {num(p_a), num(p_b)}); }
RFDAGS un(Symbol::TType p_symbol, double p_a) { return node(p_symbol, {num(p_a)}); }

// One tree with the result expected from each evaluator. asLong is not looked at when the label
// contains "NaN".
struct Case {
  const char* label;
  RFDAGS tree;
  double asDouble;
  long asLong;
};

// The long column follows from truncated operands: sqr(1.5) is 1 * 1 = 1 and not 2.25 cut to 2,
// and 2 != 2.5 is false because both sides are 2. Functions with a fractional result are cut
// afterwards, so log(8) = 2.07 gives 2. The largest double becomes the largest long.
TEST(RateFunctionEvaluator, BothInstances) {
  // Equality in double has a tolerance: 0.1 + 0.2 equals 0.3 although they differ by about
  // 5.6e-17, while a difference of about 1.1e-15 from 1 counts. Near zero the order of the
  // operands matters: 1e-300 = 0 holds, 0 = 1e-300 does not. In the AND case the TIME operand
  // would throw if it were evaluated, so the 0 before it must end the evaluation.
  const Case kCases[] = {
      {"0.1+0.2 = 0.3", node(Symbol::EQ, {bin(Symbol::ADD, 0.1, 0.2), num(0.3)}), 1, 1},
      {"1 = 1+1e-15", node(Symbol::EQ, {num(1), bin(Symbol::ADD, 1, 1e-15)}), 0, 1},
      {"3 <= 3", bin(Symbol::LEQ, 3, 3), 1, 1},
      {"3 < 3", bin(Symbol::LESS, 3, 3), 0, 0},
      {"-1e-300 < 0", bin(Symbol::LESS, -1e-300, 0), 0, 0},
      {"0 < 1e-300", bin(Symbol::LESS, 0, 1e-300), 1, 0},
      {"1e-300 = 0", bin(Symbol::EQ, 1e-300, 0), 1, 1},
      {"0 = 1e-300", bin(Symbol::EQ, 0, 1e-300), 0, 1},
      {"2 != 2.5", bin(Symbol::NEQ, 2, 2.5), 1, 0},
      {"3 >= 4", bin(Symbol::GEQ, 3, 4), 0, 0},
      {"5 > 4", bin(Symbol::GREAT, 5, 4), 1, 1},
      {"7 / 2", bin(Symbol::DIV, 7, 2), 3.5, 3},
      {"-7 / 2", node(Symbol::DIV, {un(Symbol::UMINUS, 7), num(2)}), -3.5, -3},
      {"-7 % 2", node(Symbol::MOD, {un(Symbol::UMINUS, 7), num(2)}), -1, -1},
      {"7.5 % 2", bin(Symbol::MOD, 7.5, 2), 1.5, 1},
      {"pow(2, 10)", bin(Symbol::POW, 2, 10), 1024, 1024},
      {"sin(2)", un(Symbol::SIN, 2), std::sin(2.0), 0},
      {"log(8)", un(Symbol::LOG, 8), std::log(8.0), 2},
      {"log10(1000)", un(Symbol::LOG10, 1000), 3, 3},
      {"sqrt(10)", un(Symbol::SQRT, 10), std::sqrt(10.0), 3},
      {"sqr(1.5)", un(Symbol::SQR, 1.5), 2.25, 1},
      {"abs(-3)", un(Symbol::ABS, -3), 3, 3},
      {"binomial(5, 2)", bin(Symbol::BINOMIAL, 5, 2), 10, 10},
      {"value 2.9", num(2.9), 2.9, 2},
      {"value -2.9", num(-2.9), -2.9, -2},
      {"oo", num(std::numeric_limits<double>::max()), std::numeric_limits<double>::max(),
       std::numeric_limits<long>::max()},
      {"deterministic", node(Symbol::DETERMINISTIC, {num(4), num(9)}), 4, 4},
      {"immediate", un(Symbol::IMMEDIATE, 5), 5, 5},
      {"min(3, NaN, 1)", node(Symbol::MIN, {num(3), num(kNaN), num(1)}), 1, 1},
      {"and short circuit", node(Symbol::AND, {num(0), RFDAGS(Symbol::TIME)}), 0, 0},
      {"ifb", bin(Symbol::IFB, 0, 5), 0, 0},
      {"not NaN", un(Symbol::NOT, kNaN), 0, 0},
      {"hash", node(Symbol::HASH, {num(1), num(2), num(3)}), 3, 3},
      {"count result", node(Symbol::COUNT_RESULT, {num(2), num(6)}), 6, 6},
  };
  for (const Case& l_case : kCases) {
    SCOPED_TRACE(l_case.label);
    EXPECT_EQ(l_case.asDouble, evalDouble(l_case.tree));
    // The label decides which check is made, so a new case with "NaN" in its label is expected to
    // throw in long arithmetic.
    if (std::string(l_case.label).find("NaN") != std::string::npos) {
      EXPECT_THROW(evalLong(l_case.tree), DomainErrorException);  // NaN has no integer value
      continue;
    }
    EXPECT_EQ(l_case.asLong, evalLong(l_case.tree));
  }
  // A NaN in first place stays the maximum, whereas the table's min skips a NaN in the middle. It
  // needs isnan because NaN never compares equal to itself.
  EXPECT_TRUE(std::isnan(evalDouble(node(Symbol::MAX, {num(kNaN), num(5)}))));
}

TEST(RateFunctionEvaluator, DivisionAndDomainErrors) {
  // The divisor 0.5 separates the two evaluators: in double 1 / 0.5 is 2, in long the divisor is
  // truncated to 0 and the division is refused.
  const RFDAGS kDivisions[] = {bin(Symbol::DIV, 1, 0), bin(Symbol::MOD, 1, 0), bin(Symbol::DIV, 1, 0.5)};
  EXPECT_THROW(evalDouble(kDivisions[0]), DivisionByZeroException);
  EXPECT_THROW(evalDouble(kDivisions[1]), DivisionByZeroException);
  EXPECT_EQ(2.0, evalDouble(kDivisions[2]));
  for (const RFDAGS& l_tree : kDivisions) EXPECT_THROW(evalLong(l_tree), DivisionByZeroException);
  // std::log(0) alone would return minus infinity without throwing, so the evaluators have to turn
  // such arguments into exceptions themselves.
  for (const RFDAGS& l_tree : {un(Symbol::SQRT, -1), un(Symbol::LOG, 0), un(Symbol::LOG10, -2)}) {
    EXPECT_THROW(evalDouble(l_tree), DomainErrorException);
    EXPECT_THROW(evalLong(l_tree), DomainErrorException);
  }
  try {
    evalDouble(bin(Symbol::DIV, 1, 0));
    FAIL();
  } catch (const DivisionByZeroException& e) {
    EXPECT_EQ("Error: division by zero!", e.getMsg());
  }
  // Results without an integer value.
  EXPECT_THROW(evalLong(un(Symbol::ASIN, 2)), DomainErrorException);
}

TEST(RateFunctionEvaluator, RefusedKindsAndMissingValues) {
  try {
    // The refused kind sits below an ADD, so the exception has to come up from an operand and
    // still name that operand's kind.
    evalDouble(node(Symbol::ADD, {num(1), RFDAGS(Symbol::TIME)}));
    FAIL();
  } catch (const ForbiddenOperationException& e) {
    EXPECT_NE(std::string::npos, e.getMsg().find("'TIME'"));
  }
  for (Symbol::TType l_kind : {Symbol::LOOKUP, Symbol::MA, Symbol::BIOMASS, Symbol::LINLOG, Symbol::PRED,
                               Symbol::SCHEDULED, Symbol::DERIVATIVE, Symbol::STRING, Symbol::FUNCTION}) {
    SCOPED_TRACE(kindName(l_kind));
    EXPECT_THROW(evalDouble(node(l_kind, {num(1), num(2), num(3)}, "f")), ForbiddenOperationException);
    EXPECT_THROW(evalLong(node(l_kind, {num(1), num(2), num(3)}, "f")), ForbiddenOperationException);
  }
  // A call of a function that nothing defines reaches the evaluator unnumbered.
  Parsed l_call = parse("undefinedf(x) + 1", nullptr, false);
  // x gets an id and a value, which leaves the undefined call as the reason for the refusal.
  l_call.function->setVariableIds({{"x", 0}}, convertOptions());
  std::vector<double> l_values{5};
  EXPECT_THROW(DoubleEvaluator(*l_call.function).compute_(l_call.tree(), &l_values), ForbiddenOperationException);

  // Valid ids run from 0 to size - 1. With two values, id 1 reads 2.0, while id 2, id -1 and an
  // absent vector end in the same exception.
  std::vector<double> l_short{1, 2};
  EXPECT_EQ(2.0, evalDouble(var("x", 1), &l_short));
  EXPECT_THROW(evalDouble(var("x", 2), &l_short), UnresolvedVariableException);
  EXPECT_THROW(evalDouble(var("x", -1), &l_short), UnresolvedVariableException);
  EXPECT_THROW(evalDouble(var("x", 0)), UnresolvedVariableException);
}

TEST(RateFunctionEvaluator, GridMovesAndPairCounts) {
  // Ids 2 to 5 are the cells of a 2 by 2 grid, stored row by row from P_1_1 to P_2_2. With x = 2
  // and y = 1 the cell is P_2_1, id 4, which holds 12, and the factor 3 gives 36.
  RFDAGS l_move = node(Symbol::MOVE2DGRID, {var("x", 0), var("y", 1), var("P_1_1", 2), var("P_2_2", 5), num(3)});
  std::vector<double> l_values{2, 1, 10, 11, 12, 13};
  EXPECT_EQ(36.0, evalDouble(l_move, &l_values));
  std::vector<long> l_longValues{2, 1, 10, 11, 12, 13};
  EXPECT_EQ(36, evalLong(l_move, &l_longValues));
  // Coordinates count from 1 to the grid's size, so 3 lies outside and must not read a
  // neighbouring value.
  l_values[0] = 3;
  EXPECT_THROW(evalDouble(l_move, &l_values), zelkmc::exc::Exc);

  // x range 2..5 (4 cells) against y range 6..7 (2 cells): counting stops with the y range.
  RFDAGS l_count = node(Symbol::COUNTXY, {num(1), num(0), var("", 2), var("", 5), var("", 6), var("", 7)});
  // Cells are compared in pairs: 2 with 6 and 3 with 7 both hold the wanted 1 and 0, which gives
  // 2. Cells 4 and 5 also hold 1 but have no partner left.
  std::vector<double> l_cells{9, 9, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(2.0, evalDouble(l_count, &l_cells));
  std::vector<long> l_longCells{9, 9, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(2, evalLong(l_count, &l_longCells));
  // Five operands leave the y range without its end, which is reported as a wrong argument count.
  l_count.children.pop_back();
  EXPECT_THROW(evalDouble(l_count, &l_cells), InvalidArgumentNumberException);
}

// Random trees over the operations whose double arithmetic both evaluators share.
class ArithmeticTrees {
 public:
  // A fixed seed repeats the same trees on each run with the same standard library, so a failure
  // can be reproduced.
  explicit ArithmeticTrees(unsigned p_seed) : m_random(p_seed) {}
  // At depth 0 only choices 0 and 1 remain, which are leaves, and that ends the recursion.
  // Operands are drawn left to right, an order the language guarantees inside braces, so the
  // random draws keep their sequence.
  RFDAGS make(int p_depth, bool p_bIntegral) {
    int l_choice = p_depth <= 0 ? pick(2) : pick(11);
    switch (l_choice) {
      // Fractional constants are whole numbers divided by a power of two, such as 300 / 8 = 37.5,
      // and are therefore exact in a double.
      case 0: return p_bIntegral ? num(pick(21) - 10) : num(std::ldexp(pick(2001) - 1000, -pick(8)));
      // Ids run from 0 to 3, so a caller must supply four values.
      case 1: return var("v", pick(4));
      case 2: return node(Symbol::ADD, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      case 3: return node(Symbol::MINUS, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      case 4: return node(Symbol::MUL, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      case 5: return node(Symbol::UMINUS, {make(p_depth - 1, p_bIntegral)});
      case 6: return node(Symbol::MIN, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      case 7: return node(Symbol::MAX, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      case 8: return node(Symbol::ABS, {make(p_depth - 1, p_bIntegral)});
      case 9: return node(Symbol::DIV, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
      default: return node(Symbol::MOD, {make(p_depth - 1, p_bIntegral), make(p_depth - 1, p_bIntegral)});
    }
  }
  // Returns 0 to p_n - 1 and needs p_n of at least 1. Tests draw their variable values from the
  // same generator, so one more draw changes the trees that follow.
  int pick(int p_n) { return std::uniform_int_distribution<int>(0, p_n - 1)(m_random); }

 private:
  std::mt19937 m_random;
};

// The obvious integer semantics: truncating division and remainder, no tolerance.
long reference(const RFDAGS& p_node, const std::vector<long>& p_values) {
  // Evaluates one operand on demand, which lets the division cases check the divisor before they
  // compute anything else.
  auto c = [&](size_t i) { return reference(p_node.children[i], p_values); };
  switch (p_node.symbol) {
    case Symbol::VALUE: return long(p_node.value);
    case Symbol::IDENT: return p_values[p_node.id];
    case Symbol::ADD: return c(0) + c(1);
    case Symbol::MINUS: return c(0) - c(1);
    case Symbol::MUL: return c(0) * c(1);
    case Symbol::UMINUS: return -c(0);
    case Symbol::MIN: return std::min(c(0), c(1));
    case Symbol::MAX: return std::max(c(0), c(1));
    case Symbol::ABS: return std::labs(c(0));
    case Symbol::DIV: {
      long l_d = c(1);
      // Integer division by zero is undefined in C++, so it is turned into the exception expected
      // from the evaluator.
      if (l_d == 0) throw DivisionByZeroException(ZELK_FILELINE);
      return c(0) / l_d;
    }
    case Symbol::MOD: {
      long l_d = c(1);
      if (l_d == 0) throw DivisionByZeroException(ZELK_FILELINE);
      // The remainder takes the sign of the dividend: -7 % 2 is -1, in line with -7 / 2 = -3.
      return c(0) % l_d;
    }
    default: throw std::logic_error("unexpected node");
  }
}

TEST(RateFunctionEvaluator, DoubleInstanceAgreesWithTheSimulatorFunction) {
  ArithmeticTrees l_trees(11);
  for (int i = 0; i < 2000; ++i) {
    RFDAGS l_tree = l_trees.make(5, false);
    // compute_ follows IEEE for quotients; compare only trees without them.
    if (l_tree.toString().find('/') != std::string::npos || l_tree.toString().find('%') != std::string::npos)
      continue;
    std::vector<double> l_values;
    VectorBasedFunctionArgument l_arg;
    for (unsigned k = 0; k < 4; ++k) {
      unsigned l_v = unsigned(l_trees.pick(50));
      // The same four numbers are stored twice, by position for the evaluator and by id for the
      // simulator function.
      l_values.push_back(l_v);
      l_arg.add(l_v, k);
    }
    SimulatorFunction l_f(l_tree);
    SCOPED_TRACE(l_tree.toString());
    // The comparison is exact, without tolerance, so both sides must do the same double operations
    // in the same order.
    ASSERT_EQ(l_f.compute(&l_arg, 0), DoubleEvaluator(l_f).compute_(l_f.tree(), &l_values));
  }
}

TEST(RateFunctionEvaluator, LongInstanceAgreesWithIntegerArithmetic) {
  ArithmeticTrees l_trees(5);
  int l_nCompared = 0;
  for (int i = 0; i < 3000; ++i) {
    RFDAGS l_tree = l_trees.make(4, true);
    std::vector<long> l_values;
    for (unsigned k = 0; k < 4; ++k) l_values.push_back(l_trees.pick(41) - 20);
    SimulatorFunction l_f(l_tree);
    SCOPED_TRACE(l_tree.toString());
    long l_expected = 0;
    try {
      // The reference decides what is expected: if it divides by zero the evaluator must throw
      // too, otherwise the results must match.
      l_expected = reference(l_tree, l_values);
    } catch (const DivisionByZeroException&) {
      EXPECT_THROW(LongEvaluator(l_f).compute_(l_f.tree(), &l_values), DivisionByZeroException);
      continue;
    }
    ASSERT_EQ(l_expected, LongEvaluator(l_f).compute_(l_f.tree(), &l_values));
    ++l_nCompared;
  }
  // Guards against a run in which nearly all trees divide by zero and hardly a result is compared.
  EXPECT_GT(l_nCompared, 1000);
}

}  // namespace
