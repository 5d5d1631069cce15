// The simulator function: evaluation, inspection, compound assignment, ordering, substitution
// of registered functions, grid moves and linlog; function arguments and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"

using namespace zelkmc::functions;
using namespace ratefunc_test;

namespace {

// NaN is unequal to itself, so EXPECT_EQ cannot check for it; tests that expect NaN use std::isnan
// instead.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Parses the text, numbers its variables a, b, c, ... and evaluates it with the given values.
double evaluate(const std::string& p_text, std::vector<unsigned> p_values = {}) {
  Parsed l_parsed = parse(p_text);
  std::map<std::string, unsigned> l_ids;
  // The names a to f get the ids 0 to 5, and the value at position i belongs to id i.
  for (unsigned i = 0; i < 6; ++i) l_ids[std::string(1, char('a' + i))] = i;
  l_parsed.function->setVariableIds(l_ids, convertOptions());
  VectorBasedFunctionArgument l_arg;
  for (unsigned i = 0; i < p_values.size(); ++i) l_arg.add(p_values[i], i);
  return l_parsed.function->compute(&l_arg, 0);
}

// Nothing is numbered here and the argument is null, so the tree must not need the value of an
// identifier.
double evaluateTree(const RFDAGS& p_tree) { return SimulatorFunction(p_tree).compute(nullptr, 0); }

TEST(RateFunctionCompute, ArithmeticAndLogic) {
  struct Case {
    const char* text;
    std::vector<unsigned> values;
    double expected;
  };
  // The remainder works on truncated operands: 7.9 % 2.1 is 7 % 2 = 1, and the sign follows the
  // left side, so -7 % 2 is -1. Sums are formed in doubles, which is why 4294967295 + 1 does not
  // wrap to 0. The third case is (1 + 2 + 0.5) * (2 * 2) = 14. The # form counts its operands and
  // gets along without any values.
  const Case kCases[] = {
      {"a + 1", {3}, 4.0},
      {"a + 1", {4294967295u}, 4294967296.0},
      {"sum(a, b, 0.5) * prod(2, b)", {1, 2}, 14.0},
      {"7.9 % 2.1", {}, 1.0},
      {"-7 % 2", {}, -1.0},
      {"7 % -2", {}, 1.0},
      {"7 / 2", {}, 3.5},
      {"1 / 0", {}, kInf},
      {"2 ^ 10 + pow(2, 3)", {}, 1032.0},
      {"binomial(5, 2) + binomial(5, 6)", {}, 10.0},
      {"sqr(3) + sqrt(16) + abs(-2) + ceil(1.2) + floor(1.8)", {}, 9 + 4 + 2 + 2 + 1},
      {"log(exp(2)) + log10(1000)", {}, 5.0},
      {"min(a, b, 3)", {5, 4}, 3.0},
      {"max(a, b, 3)", {5, 4}, 5.0},
      {"#(a, b, c)", {}, 3.0},
      {"count(x = {a, b, c}: x = 1)", {1, 0, 1}, 2.0},
  };
  for (const Case& l_case : kCases) {
    SCOPED_TRACE(l_case.text);
    Parsed l_parsed = parse(l_case.text);
    std::map<std::string, unsigned> l_ids{{"a", 0}, {"b", 1}, {"c", 2}, {"x", 3}};
    l_parsed.function->setVariableIds(l_ids, convertOptions());
    VectorBasedFunctionArgument l_arg;
    for (unsigned i = 0; i < l_case.values.size(); ++i) l_arg.add(l_case.values[i], i);
    // EXPECT_EQ compares doubles exactly, without a tolerance, so results such as log(exp(2)) +
    // log10(1000) have to hit 5 to the last bit.
    EXPECT_EQ(l_case.expected, l_parsed.function->compute(&l_arg, 0));
  }
}

TEST(RateFunctionCompute, ComparisonsTruthAndNaN) {
  const RFDAGS t = RFDAGS(Symbol::TIME);  // forbidden if it were evaluated
  struct Case {
    RFDAGS tree;
    double expected;
  };
  // In the first four cases the left operand decides and the right one must not be touched. IFB is
  // true when its left side is true or its right side is false. NaN counts as true, so NOT gives 0
  // for it. XOR compares truth and not numbers, so 1 and 2 give 0. MIN passes over a NaN that
  // comes after the first operand.
  const Case kCases[] = {
      {node(Symbol::AND, {num(0), t}), 0.0},
      {node(Symbol::OR, {num(2), t}), 1.0},
      {node(Symbol::IF, {num(0), t}), 1.0},
      {node(Symbol::IFB, {num(1), t}), 1.0},
      {node(Symbol::IFB, {num(0), num(3)}), 0.0},
      {node(Symbol::IFB, {num(0), num(0)}), 1.0},
      {node(Symbol::AND, {num(kNaN), num(2)}), 1.0},
      {node(Symbol::XOR, {num(1), num(0)}), 1.0},
      {node(Symbol::XOR, {num(1), num(2)}), 0.0},
      {node(Symbol::IFF, {num(0), num(0)}), 1.0},
      {node(Symbol::NOT, {num(0)}), 1.0},
      {node(Symbol::NOT, {num(kNaN)}), 0.0},
      {node(Symbol::MIN, {num(3), num(kNaN), num(1)}), 1.0},
      {node(Symbol::EQ, {num(kNaN), num(kNaN)}), 0.0},
      {node(Symbol::NEQ, {num(kNaN), num(kNaN)}), 1.0},
      {node(Symbol::LEQ, {num(kNaN), num(1)}), 0.0},
      {node(Symbol::LESS, {num(1), num(2)}), 1.0},
      {node(Symbol::GREAT, {num(1), num(2)}), 0.0},
      {node(Symbol::GEQ, {num(2), num(2)}), 1.0},
      {node(Symbol::SUM, {}), 0.0},
  };
  for (const Case& l_case : kCases) {
    SCOPED_TRACE(structure(l_case.tree));
    EXPECT_EQ(l_case.expected, evaluateTree(l_case.tree));
  }
  // A NaN in first place stays the result of MAX, since no comparison with it succeeds; contrast
  // this with the NaN in the middle of the MIN case above.
  EXPECT_TRUE(std::isnan(evaluateTree(node(Symbol::MAX, {num(kNaN), num(5)}))));
  EXPECT_TRUE(std::isnan(evaluateTree(node(Symbol::SQRT, {num(-1)}))));
}

TEST(RateFunctionCompute, RefusedKindsAndBadOperands) {
  // These texts parse without trouble; it is the evaluation that refuses them.
  for (const char* l_text : {"f(1)", "time", "MassAction(2)", "PRED(1)", "T{1}U", "d(1)", "ScheduledFiring(1,2,3)"}) {
    SCOPED_TRACE(l_text);
    EXPECT_THROW(evaluate(l_text), ForbiddenOperationException);
  }
  try {
    evaluate("1 + time");
    FAIL();
  } catch (const ForbiddenOperationException& e) {
    // The exception names the refused operand and not the sum that contains it.
    EXPECT_EQ(Symbol::TIME, e.symbol());
    EXPECT_EQ("time", e.function());
  }
  // The divisor 0.5 is truncated to 0, and an integer remainder has no infinity to return, unlike
  // 1 / 0 above.
  EXPECT_THROW(evaluate("5 % 0.5"), DivisionByZeroException);
  // The operand 1e12 does not fit a 32-bit integer, so it is refused before any conversion.
  EXPECT_THROW(evaluate("1e12 % 7"), DomainErrorException);
  // The smallest 32-bit integer divided by -1 overflows, which makes the plain C++ remainder
  // undefined. The mathematical result 0 is expected.
  EXPECT_EQ(0.0, evaluate("-2147483648 % -1"));
  // A variable that was never numbered, or no argument at all.
  EXPECT_THROW(SimulatorFunction(var("x")).compute(nullptr, 0), UnresolvedVariableException);
  VectorBasedFunctionArgument l_arg;
  EXPECT_THROW(SimulatorFunction(var("x")).compute(&l_arg, 0), UnresolvedVariableException);
  // A difference needs both operands, whereas the empty SUM above evaluates to 0.
  EXPECT_THROW(evaluateTree(node(Symbol::MINUS, {num(1)})), InvalidArgumentNumberException);
}

TEST(RateFunctionFunction, InspectionOfTheRoot) {
  SimulatorFunction l_number(2.5);
  EXPECT_EQ(Symbol::VALUE, l_number.getType());
  EXPECT_TRUE(l_number.isValue());
  EXPECT_FALSE(l_number.isVariable());
  EXPECT_EQ(2.5, l_number.getValue());
  EXPECT_EQ(1u, l_number.size());
  EXPECT_THROW(l_number.getVarName(), NoVariableException);

  SimulatorFunction l_var(var("P"));
  EXPECT_EQ("P", l_var.getVarName());
  try {
    l_var.getValue();
    FAIL();
  } catch (const NoValueException& e) {
    // The trailing blank and the newline belong to the message.
    EXPECT_EQ("'P' is not a Value \n", e.getMsg());
  }
  // An ENUM counts as a value in the same way as a VALUE node.
  SimulatorFunction l_enum(RFDAGS(Symbol::ENUM, 3));
  EXPECT_TRUE(l_enum.isValue());
  EXPECT_TRUE(SimulatorFunction(RFDAGS(Symbol::VARIABLE, 0.0, "v")).isVariable());
}

TEST(RateFunctionFunction, CompoundAssignmentOrderAndEquality) {
  Parsed l_f = parse("x + 1");
  unsigned l_size = l_f.function->size();
  *l_f.function *= 2.0;
  EXPECT_EQ("((x + 1) * 2)", l_f.function->toString());
  // The assignment adds two nodes, the product and the constant 2, and makes the old tree the left
  // operand.
  EXPECT_EQ(l_size + 2, l_f.function->size());
  *l_f.function += 1.5;
  *l_f.function -= 0.5;
  *l_f.function /= 4.0;
  // Compound assignment does not simplify: + 1.5 and - 0.5 stay separate steps.
  EXPECT_EQ("(((((x + 1) * 2) + 1.5)-0.5)/4)", l_f.function->toString());
  SimulatorFunction l_g(var("y"));
  // Through the base reference the operators take another function as operand. Here too the tree
  // built so far becomes the left side at each step.
  Function& l_h = *l_f.function;
  l_h += l_g;
  l_h -= l_g;
  l_h *= l_g;
  l_h /= l_g;
  EXPECT_EQ("(((((((((x + 1) * 2) + 1.5)-0.5)/4) + y)-y) * y)/y)", l_h.toString());

  std::unique_ptr<Function> l_three(parse("a + b").function.release());
  std::unique_ptr<Function> l_five(parse("a + b * c").function.release());
  std::unique_ptr<Function> l_other(parse("a * c").function.release());
  // Trees are ordered by their number of nodes: a + b has three and a + b * c has five. Since a *
  // c also has three, neither it nor a + b is less than the other, although they are not equal.
  EXPECT_TRUE(l_three->less(l_five.get()));
  EXPECT_FALSE(l_five->less(l_three.get()));
  EXPECT_FALSE(l_three->less(l_other.get()));
  EXPECT_FALSE(l_other->less(l_three.get()));
  SimulatorFunction l_two(2.0), l_threeValue(3.0);
  // Two plain numbers have the same size and are ordered by value.
  EXPECT_TRUE(l_two.less(&l_threeValue));
  EXPECT_FALSE(l_threeValue.less(&l_two));

  std::unique_ptr<Function> l_copy(l_three->copy());
  EXPECT_TRUE(l_three->equals(l_copy.get()));
  EXPECT_TRUE(*l_three == l_copy.get());
  EXPECT_FALSE(l_three->equals(l_other.get()));
  EXPECT_FALSE(*l_three == l_other.get());
  SimulatorFunction l_nan(kNaN);
  // Values are compared as doubles, so a NaN function is not equal even to itself. Code that
  // searches with equals() will not find one.
  EXPECT_FALSE(l_nan.equals(&l_nan));
  // Numbering just the copy leaves the names alike but the ids different, and equals() takes ids
  // into account.
  l_copy->setVariableIds({{"a", 0}, {"b", 1}}, convertOptions());
  EXPECT_FALSE(l_three->equals(l_copy.get()));  // ids differ now
}

TEST(RateFunctionFunction, ArgumentForTheFunction) {
  SimulatorFunction l_constant(4.0);
  // A function without variables reports 0, the same answer as one whose highest id is 0.
  EXPECT_EQ(0u, l_constant.maximalVarId());
  std::unique_ptr<FunctionArgument> l_arg(l_constant.createFunctionArgument());
  auto& l_vector = dynamic_cast<VectorBasedFunctionArgument&>(*l_arg);
  EXPECT_TRUE(l_vector.values.empty());
  EXPECT_EQ(0u, l_vector.maxIndex());

  Parsed l_parsed = parse("a + c");
  l_parsed.function->setVariableIds({{"a", 2}, {"c", 5}}, convertOptions());
  std::unique_ptr<FunctionArgument> l_sized(l_parsed.function->createFunctionArgument());
  // The argument is prepared for ids up to 5, the larger of the two in use. The cast to a
  // reference throws std::bad_cast if the argument has another type.
  EXPECT_EQ(5u, dynamic_cast<VectorBasedFunctionArgument&>(*l_sized).maxIndex());
}

TEST(RateFunctionArgument, ValuesNamesAndClones) {
  VectorBasedFunctionArgument l_arg;
  // Writing to id 3 of an empty argument fills the ids 0 to 2 with zeros.
  l_arg.add(7, 3);
  std::ostringstream l_os;
  l_os << l_arg;
  EXPECT_EQ("0,0,0,7", l_os.str());
  EXPECT_EQ(7u, l_arg.get(3));
  EXPECT_EQ(3u, l_arg.maxIndex());
  l_arg.set(5, 1);
  EXPECT_EQ((std::vector<uint32_t>{0, 5, 0, 7}), l_arg.values);
  // set() also grows the vector, but maxIndex() stays at the 3 reached through add(), so the two
  // can differ.
  l_arg.set(9, 6);
  EXPECT_EQ((std::vector<uint32_t>{0, 5, 0, 7, 0, 0, 9}), l_arg.values);
  EXPECT_EQ(3u, l_arg.maxIndex());
  // The vector has seven entries, yet id 1000 counts as contained: a true answer does not mean
  // that a value was stored.
  EXPECT_TRUE(l_arg.contains(1000));
  l_arg.nameToId["P"] = 2;
  EXPECT_EQ(2u, l_arg.translate("P"));
  // An unknown name yields the largest 32-bit unsigned number instead of an exception, so callers
  // have to test for it.
  EXPECT_EQ(4294967295u, l_arg.translate("Q"));

  std::unique_ptr<FunctionArgument> l_clone(l_arg.clone());
  // The clone has its own values: writing to it leaves the 0 in the original. The table of names
  // is carried over.
  l_clone->set(1, 0);
  EXPECT_EQ(0u, l_arg.get(0));
  EXPECT_EQ(1u, l_clone->get(0));
  EXPECT_EQ(2u, l_clone->translate("P"));

  testing::internal::CaptureStdout();
  // Reading past the end gives 0 and prints a message instead of throwing.
  EXPECT_EQ(0u, l_arg.get(9));
  EXPECT_EQ("VectorBasedFunctionArgument::get(9) >= 7\n", testing::internal::GetCapturedStdout());
  l_arg.clear();
  EXPECT_TRUE(l_arg.values.empty());
  // clear() empties the values but leaves maxIndex() as it was.
  EXPECT_EQ(3u, l_arg.maxIndex());
}

// Counts destructions in a variable of the test, held by reference, so that variable must outlive
// the objects. The test declares it before the registry for this reason.
class Tracked : public SimulatorFunction {
 public:
  Tracked(double p_v, int& p_deleted) : SimulatorFunction(p_v), m_deleted(p_deleted) {}
  ~Tracked() override { ++m_deleted; }

 private:
  int& m_deleted;
};

TEST(RateFunctionRegistry, EntriesOwnTheirFunctions) {
  int l_deleted = 0;
  FunctionRegistry l_registry;
  l_registry.registerFunction("f", new Tracked(1, l_deleted));
  // The shared pointer keeps the first entry alive when its name is registered again. The replaced
  // function is destroyed only when this last holder lets go, so the counter moves from 0 to 1 at
  // the reset.
  std::shared_ptr<FunctionRegistryEntry> l_held = l_registry.entries().at("f");
  l_registry.registerFunction("f", new Tracked(2, l_deleted), {"x"});
  EXPECT_EQ(0, l_deleted);  // still held by a caller
  l_held.reset();
  EXPECT_EQ(1, l_deleted);
  EXPECT_EQ(2.0, l_registry.lookUpFunction("f")->getFunction()->getValue());
  EXPECT_EQ(1u, l_registry.size());
  // Removing an unknown name does nothing, and looking one up gives a null pointer.
  l_registry.removeFunction("unknown");
  EXPECT_EQ(nullptr, l_registry.lookUpFunction("unknown"));
  l_registry.removeFunction("f");
  EXPECT_EQ(2, l_deleted);

  // The registry takes over the released pointer. The raw copy is kept to compare addresses and is
  // valid until the registry is cleared.
  Function* l_body = parse("a + b").function.release();
  l_registry.registerFunction("g", l_body, {"a", "b"});
  l_registry.registerFunction("k", new SimulatorFunction(5.0));
  std::ostringstream l_os;
  l_os << *l_registry.lookUpFunction("g") << "|" << *l_registry.lookUpFunction("k");
  EXPECT_EQ("(a, b) = (a + b)|() = 5", l_os.str());
  FunctionRegistryEntry l_copy(*l_registry.lookUpFunction("g"));
  // A copied entry has a function of its own: another address, but an equal tree.
  EXPECT_NE(l_body, l_copy.getFunction());
  EXPECT_TRUE(l_body->equals(l_copy.getFunction()));
  l_registry.clear();
  EXPECT_EQ(0u, l_registry.size());
  EXPECT_EQ(&fReg(), &fReg());
  EXPECT_TRUE(getFunctionList().empty());
}

// Substitution of registered functions

class RateFunctionSubstitution : public ::testing::Test {
 protected:
  void define(const std::string& p_signature, const std::string& p_body) {
    SIMFunctionBuilder l_builder(m_registry);
    // With instantiation off, a call inside a body is stored as written. A template may thus name
    // one that is defined later, which the cycle tests rely on.
    l_builder.setInstantiateTemplates(false);
    BisonFunctionParser l_parser(l_builder);
    Function* l_signature = parseFunctionString(l_parser, p_signature);
    Function* l_body = parseFunctionString(l_parser, p_body);
    l_builder.registerFunctionTemplate(l_signature, l_body, true);
  }
  std::string substitute(const std::string& p_text) {
    Parsed l_parsed = parse(p_text, nullptr, false);
    l_parsed.function->substituteFunctions(m_registry);
    return l_parsed.function->toString();
  }
  unsigned parseAndSubstituteSize(const std::string& p_text) {
    Parsed l_parsed = parse(p_text, nullptr, false);
    l_parsed.function->substituteFunctions(m_registry);
    return l_parsed.function->size();
  }
  // GoogleTest builds a new fixture for each test, so the k defined as 5 in one test does not meet
  // the k + 1 of another.
  FunctionRegistry m_registry;
};

TEST_F(RateFunctionSubstitution, ExpandsConstantsAliasesAndCalls) {
  define("k", "5");
  define("g(x)", "x + 1");
  define("h(y)", "g(y) * 2");
  define("m", "P1");
  // Parameters have to be replaced all at once. Done one after the other, swap(b, a) would turn a
  // - b into b - b and then into a - a instead of b - a.
  define("swap(a, b)", "a - b");
  define("twice(x)", "x * 2");
  EXPECT_EQ("(5 * P)", substitute("k * P"));
  EXPECT_EQ("((P + 1) * 2)", substitute("h(P)"));
  // The expanded body is simplified, so 3 + 1 becomes 4. In the next line the argument Q + 0
  // shrinks to Q.
  EXPECT_EQ("4", substitute("g(3)"));
  EXPECT_EQ("(Q + 1)", substitute("g(Q + 0)"));
  EXPECT_EQ("(place * 3)", substitute("place * 3"));
  EXPECT_EQ("P1", substitute("m"));
  // Arguments named like parameters are taken as they are.
  EXPECT_EQ("(b-a)", substitute("swap(b, a)"));
  EXPECT_EQ("(x * 2)", substitute("twice(x)"));
  // The inner call becomes k2 + 1 and is then doubled. The constant k must not affect k2, as whole
  // names are compared.
  EXPECT_EQ("((k2 + 1) * 2)", substitute("twice(g(k2))"));
}

TEST_F(RateFunctionSubstitution, RefusesWrongArityAndCycles) {
  define("g(x)", "x + 1");
  try {
    substitute("g(1, 2)");
    FAIL();
  } catch (const InvalidArgumentNumberException& e) {
    EXPECT_EQ(2, e.number());
    EXPECT_EQ(1, e.required());
  }
  define("k", "k + 1");
  try {
    substitute("k * 2");
    FAIL();
  } catch (const CyclicTemplateException& e) {
    // The list of names is the path of expansion, ending with the name that came up a second time.
    EXPECT_EQ((std::vector<std::string>{"k", "k"}), e.names());
  }
  define("a(x)", "b(x)");
  define("b(x)", "a(x)");
  try {
    substitute("a(1)");
    FAIL();
  } catch (const CyclicTemplateException& e) {
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a"}), e.names());
  }
  // Templates without parameters can form a cycle too, with no call syntax involved.
  define("p", "q");
  define("q", "p");
  EXPECT_THROW(substitute("p + 1"), CyclicTemplateException);
}

TEST_F(RateFunctionSubstitution, RefusesExpansionsTooLargeToHandle) {
  // Each level squares the size of the one below: f3 would have 8^8 nodes.
  define("f0(x)", "x * (x + x + x + x + x + x + x)");
  for (int i = 1; i <= 3; ++i)
    define("f" + std::to_string(i) + "(x)", "f" + std::to_string(i - 1) + "(f" + std::to_string(i - 1) + "(x))");
  // The body of f0 uses x eight times, so f1 holds y 64 times. Add 17 inner nodes: eight products,
  // since the one in front merges into the outer product, and nine sums. At f3 there would be 8^8
  // = 16777216 uses of y, which is refused with an exception.
  EXPECT_EQ(81u, parseAndSubstituteSize("f1(y)"));
  EXPECT_THROW(substitute("f3(y)"), zelkmc::exc::Exc);
}

// Grid moves, linlog and the other kinetic members

TEST(RateFunctionGrid, CellsOfARectangle) {
  SimulatorFunction l_f(1.0);
  // The corners span 3 by 4 cells, the twelve ids from 10 to 21, with the second coordinate
  // running fastest. Cell (2,3) is 10 + (2 - 1) * 4 + (3 - 1) = 16.
  RFDAGS l_first = var("P_1_1", 10), l_last = var("P_3_4", 21);
  EXPECT_EQ(10u, l_f.Move2DGrid(1, 1, l_first, l_last));
  EXPECT_EQ(16u, l_f.Move2DGrid(2, 3, l_first, l_last));
  EXPECT_EQ(21u, l_f.Move2DGrid(3, 4, l_first, l_last));
  // Each coordinate is checked by itself. Cell (1,5) would come out as id 14, which lies inside
  // the grid but belongs to cell (2,1).
  for (auto l_cell : {std::make_pair(0u, 1u), std::make_pair(1u, 5u), std::make_pair(4u, 1u)}) {
    try {
      l_f.Move2DGrid(l_cell.first, l_cell.second, l_first, l_last);
      FAIL();
    } catch (const zelkmc::exc::Exc& e) {
      EXPECT_EQ("Move2DGrid: index out of bounds\n", e.getMsg());
    }
  }
}

TEST(RateFunctionGrid, CornerNames) {
  struct Case {
    const char* name;
    bool accepted;
    unsigned x, y;
  };
  // The coordinates are the first two numbers that stand next to each other behind underscores.
  // Repeated underscores and trailing text do no harm. In A_1x_2_3 the 1 is followed by x, so 2
  // and 3 are read; in A_1_2_3 the first pair wins. A number with no underscore before it, as in
  // 12_7 or P12, does not count.
  const Case kCases[] = {{"A_12_7", true, 12, 7},   {"A__12__7", true, 12, 7}, {"A_12_7x", true, 12, 7},
                         {"A_1x_2_3", true, 2, 3}, {"A_1_2_3", true, 1, 2},   {"A_12", false, 0, 0},
                         {"12_7", false, 0, 0},    {"A_12_", false, 0, 0},    {"", false, 0, 0},
                         {"P12", false, 0, 0}};
  for (const Case& l_case : kCases) {
    SCOPED_TRACE(l_case.name);
    SimulatorFunction l_f(1.0);
    RFDAGS l_first = var(l_case.name, 4), l_last = var("Z_99_99", 50);
    if (l_case.accepted) {
      // Asking for the corner itself must return its own id 4, which shows that both numbers were
      // read as expected. One step lower in y already lies outside the grid.
      EXPECT_EQ(4u, l_f.Move2DGrid(l_case.x, l_case.y, l_first, l_last));
      EXPECT_THROW(l_f.Move2DGrid(l_case.x, l_case.y - 1, l_first, l_last), zelkmc::exc::Exc);
    } else {
      try {
        l_f.Move2DGrid(1, 1, l_first, l_last);
        FAIL();
      } catch (const zelkmc::exc::Exc& e) {
        EXPECT_EQ("wrong formula Move2DGrid\n", e.getMsg());
      }
    }
  }
}

TEST(RateFunctionGrid, FailedReadingIsRetriedAndEachGridKeepsItsCorners) {
  SimulatorFunction l_f(1.0);
  // The second corner cannot be read. The same function object must then read good corners in the
  // next call and not hold on to the failed attempt.
  EXPECT_THROW(l_f.Move2DGrid(1, 1, var("P_1_1", 0), var("bad", 8)), zelkmc::exc::Exc);
  EXPECT_EQ(4u, l_f.Move2DGrid(2, 2, var("P_1_1", 0), var("P_3_3", 8)));
  EXPECT_EQ(105u, l_f.Move2DGrid(1, 2, var("Q_0_0", 100), var("Q_1_2", 105)));
  EXPECT_EQ(101u, l_f.Move2DGrid(0, 1, var("Q_0_0", 100), var("Q_1_2", 105)));
  // After the Q grid, which starts at (0,0), the P grid must again use its own corners: 0 + (2 -
  // 1) * 3 + (2 - 1) = 4. With the Q coordinates, x = 2 would be out of bounds.
  EXPECT_EQ(4u, l_f.Move2DGrid(2, 2, var("P_1_1", 0), var("P_3_3", 8)));
}

TEST(RateFunctionGrid, GridMoveInsideAFormula) {
  Parsed l_parsed = parse("Move2DGrid(x, y, P_1_1, P_2_2, 3)");
  l_parsed.function->setVariableIds({{"x", 0}, {"y", 1}, {"P_1_1", 2}, {"P_2_2", 5}}, convertOptions());
  VectorBasedFunctionArgument l_arg;
  // The keys are x = 2 and y = 1, and the cells at ids 2 to 5 hold 10 to 13. Cell (2,1) has id 2 +
  // 2 = 4 and value 12, and the last operand multiplies it: 12 * 3 = 36.
  for (unsigned l_v : {2u, 1u, 10u, 11u, 12u, 13u}) l_arg.add(l_v, unsigned(l_arg.values.size()));
  EXPECT_EQ(36.0, l_parsed.function->compute(&l_arg, 0));
}

TEST(RateFunctionKinetics, LinLogAndTheOthers) {
  SimulatorFunction l_f(1.0);
  VectorBasedFunctionArgument l_arg;
  l_arg.add(2, 0);
  try {
    l_f.LinLog(3.0, &l_arg);
    FAIL();
  } catch (const zelkmc::exc::Exc& e) {
    EXPECT_EQ("linlog not initialized correctly!", e.getMsg());
  }
  l_f.SetValues({0, 2, 1, 5});
  // SetValues() accepts the four numbers without complaint; the wrong length shows when LinLog()
  // is called. Three numbers work.
  EXPECT_THROW(l_f.LinLog(3.0, &l_arg), zelkmc::exc::Exc);
  l_f.SetValues({0, 2, 1});
  EXPECT_EQ(3.0, l_f.LinLog(3.0, &l_arg));
  std::unique_ptr<Function> l_copy(l_f.copy());
  // The copy has to carry the values along, or it would throw as an uninitialised function does.
  EXPECT_EQ(3.0, static_cast<SimulatorFunction&>(*l_copy).LinLog(3.0, &l_arg));
  l_arg.set(0, 0);
  // At value 0 the logarithm drives LinLog() to minus infinity, whereas NLinLog() gives 0.
  EXPECT_EQ(-kInf, l_f.LinLog(3.0, &l_arg));
  EXPECT_EQ(0.0, l_f.NLinLog(3.0, &l_arg));

  EXPECT_THROW(l_f.MassAction(1.0, &l_arg), ForbiddenOperationException);
  try {
    l_f.LevelInterpretation(1.0, 2.0, &l_arg);
    FAIL();
  } catch (const ForbiddenOperationException& e) {
    EXPECT_EQ(Symbol::BIOLEVEL, e.symbol());
  }
  // The constant of a MassAction is its operand, while a linlog reports 0. Neither needs an
  // argument.
  EXPECT_EQ(0.5, parse("MassAction(0.5)").function->GetConstantValue(nullptr));
  EXPECT_EQ(0.0, parse("linlog(0.5)").function->GetConstantValue(nullptr));
  EXPECT_EQ(10.0, l_f.BinomialCoefficient(5, 2));
  EXPECT_EQ(kInf, l_f.BinomialCoefficient(1e18, 5e17));  // answers at once

  VectorBasedFunctionArgument l_cells;
  for (unsigned l_v : {9u, 9u, 1u, 1u, 2u, 0u, 0u, 3u}) l_cells.add(l_v, unsigned(l_cells.values.size()));
  // The blocks 2 to 4 and 5 to 7 are walked in step, counting the pairs with x = 1 and y = 0. The
  // pairs are (1,0), (1,0) and (2,3), so two match. The nines at ids 0 and 1 lie outside both
  // blocks.
  EXPECT_EQ(2u, l_f.CountXY(1, 0, var("", 2), var("", 4), var("", 5), var("", 7), &l_cells));
  // An id of -1 marks a corner that was never numbered, and it is refused before it can serve as
  // an index.
  EXPECT_THROW(l_f.CountXY(1, 0, var("", -1), var("", 4), var("", 5), var("", 7), &l_cells),
               UnresolvedVariableException);
}

}  // namespace
