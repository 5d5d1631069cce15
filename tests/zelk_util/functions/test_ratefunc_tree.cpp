// Rate-function trees: node copy and move, the printer, the symbol names and the exception
// texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionExceptions.h"

using namespace zelkmc::functions;
using namespace ratefunc_test;

namespace {

// The name stays empty, so the printer falls back to p_ and the id. The id goes out as an unsigned
// number, so -1 reads p_4294967295 (2^32 - 1).
RFDAGS unnamed(int p_id) { return RFDAGS(Symbol::IDENT, 0.0, "", p_id); }

TEST(RateFunctionTree, CopyIsDeepAndMoveTakesTheChildren) {
  RFDAGS l_source = node(Symbol::ADD, {node(Symbol::MUL, {var("a"), node(Symbol::UMINUS, {var("b")})}), num(2)});
  RFDAGS l_copy(l_source);
  // The renamed node sits three levels down (ADD, MUL, UMINUS, then b), so a copy that shared
  // children at any depth would change the source text too.
  l_copy.children[0].children[1].children[0].name = "changed";
  EXPECT_EQ("ADD(MUL(a,UMINUS(b)),2)", structure(l_source));
  EXPECT_EQ("ADD(MUL(a,UMINUS(changed)),2)", structure(l_copy));

  RFDAGS l_target = node(Symbol::SUM, {var("x")});
  l_source.name = "n";
  l_source.id = 7;
  l_target = std::move(l_source);
  EXPECT_TRUE(l_source.children.empty());
  EXPECT_EQ("ADD[n](MUL(a,UMINUS(b)),2)", structure(l_target));
  EXPECT_EQ(7, l_target.id);

  // A node may take over one of its own descendants.
  l_target = std::move(l_target.children[0].children[1]);
  // The moved UMINUS lives inside the children that the assignment throws away. Its content has to
  // be taken out before the old children are destroyed, otherwise the target would read freed
  // memory.
  EXPECT_EQ("UMINUS(b)", structure(l_target));
  RFDAGS l_self = node(Symbol::ADD, {node(Symbol::SUM, {var("p"), var("q")}), var("r")});
  // The same overlap for copy assignment: the source is a child of the target and must be read
  // before that child goes.
  l_self = l_self.children[0];
  EXPECT_EQ("SUM(p,q)", structure(l_self));
}

TEST(RateFunctionTree, TwoOperandConstructor) {
  RFDAGS l_node(Symbol::DIV, var("a"), num(3));
  EXPECT_EQ("DIV(a,3)", structure(l_node));
  EXPECT_EQ(-1, l_node.id);
  EXPECT_EQ(0.0, l_node.value);
  EXPECT_TRUE(l_node.name.empty());
}

TEST(RateFunctionTree, SymbolNames) {
  // Each pair holds a numeric symbol code and its exact text, blanks and spelling included. Codes
  // without a name of their own, such as 5, 12 and 75, and the negative -3 give the fallback text
  // instead of failing.
  const std::pair<int, const char*> kCases[] = {{0, "FUNCTION"}, {1, " VALUE "}, {2, "IDENT "}, {5, "unkown op"},
                                                {11, "MassAction"}, {12, "unkown op"}, {16, "unkown op"},
                                                {33, "TAN"}, {34, "ATAN"}, {58, "#"}, {59, " ENUM "},
                                                {62, "PARAM"}, {67, "DETERMISTIC"}, {75, "unkown op"},
                                                {-3, "unkown op"}};
  for (const auto& l_case : kCases) {
    std::ostringstream l_os;
    printSymbol(static_cast<Symbol::TType>(l_case.first), l_os);
    EXPECT_EQ(l_case.second, l_os.str()) << l_case.first;
  }
}

TEST(RateFunctionTree, BinomialCoefficientAgainstPascalsTriangle) {
  EXPECT_EQ(0u, binominal_coefficient(5, 7));
  std::vector<std::vector<uint64_t>> l_rows{{1}};
  // Row n has n + 1 entries with 1 at both ends; an inner one is the sum of the two above it. For
  // n = 4, k = 2 that is 3 + 3 = 6. The largest value up to row 62 is about 4.7e17, so the sums
  // fit in 64 bits.
  for (unsigned n = 1; n <= 62; ++n) {
    std::vector<uint64_t> l_row(n + 1, 1);
    for (unsigned k = 1; k < n; ++k) l_row[k] = l_rows[n - 1][k - 1] + l_rows[n - 1][k];
    l_rows.push_back(l_row);
  }
  for (unsigned n = 0; n <= 62; ++n)
    for (unsigned k = 0; k <= n; ++k) ASSERT_EQ(l_rows[n][k], binominal_coefficient(n, k)) << n << " over " << k;
}

// Printer

struct PrintCase {
  RFDAGS tree;
  const char* text;
};

TEST(RateFunctionPrinter, PrintsEveryForm) {
  const RFDAGS a = var("a"), b = var("b"), c = var("c");
  const double kInf = std::numeric_limits<double>::infinity();
  // Positive infinity is oo but the negative one is -inf. 1e6 fits in six significant digits and
  // turns to 1e+06, while 1234567 needs seven and stays plain. DIV(a,b,c) shows that a two-operand
  // operator drops a third child. Symbols without a printed form give error followed directly by
  // their children.
  const PrintCase kCases[] = {
      {num(kInf), "oo"},
      {num(-kInf), "-inf"},
      {num(std::nan("")), "nan"},
      {num(1e6), "1e+06"},
      {num(123456), "123456"},
      {num(1234567), "1234567"},
      {num(0.1 + 0.2), "0.30000000000000004"},
      {num(0.123456789), "0.123456789"},
      {num(1e-5), "1e-05"},
      {num(-0.0), "-0"},
      {num(2.5), "2.5"},
      {unnamed(-1), "p_4294967295"},
      {unnamed(3), "p_3"},
      {var("k", 3), "k"},
      {RFDAGS(Symbol::TABLE, 0.0, "T"), "T"},
      {RFDAGS(Symbol::VARIABLE, 0.0, "", 4), "p_4"},
      {node(Symbol::ADD, {var("A"), node(Symbol::MUL, {num(2), unnamed(3)})}), "(A + (2 * p_3))"},
      {node(Symbol::ADD, {a}), "(a)"},
      {node(Symbol::ADD, {a, b, c}), "(a + b + c)"},
      {node(Symbol::SUM, {a}), "sum(a)"},
      {node(Symbol::PROD, {a, b}), "prod(a, b)"},
      {node(Symbol::UMINUS, {num(2)}), "(-2)"},
      {node(Symbol::NOT, {node(Symbol::EQ, {a, b})}), "!(a=b)"},
      {node(Symbol::DIV, {a, b, c}), "(a/b)"},
      {node(Symbol::MOD, {a, b}), "(a%b)"},
      {node(Symbol::MINUS, {a, b}), "(a-b)"},
      {node(Symbol::NEQ, {a, b}), "(a!=b)"},
      {node(Symbol::LEQ, {a, b}), "(a<=b)"},
      {node(Symbol::GEQ, {a, b}), "(a>=b)"},
      {node(Symbol::LESS, {a, b}), "(a<b)"},
      {node(Symbol::GREAT, {a, b}), "(a>b)"},
      {node(Symbol::AND, {a, b}), "(a&b)"},
      {node(Symbol::OR, {a, b}), "(a|b)"},
      {node(Symbol::XOR, {a, b}), ""},
      {node(Symbol::IF, {a, b}), "(a->b)"},
      {node(Symbol::IFB, {a, b}), "(a<-b)"},
      {node(Symbol::IFF, {a, b}), "(a<->b)"},
      {node(Symbol::BIOMASS, {a, b}), "MassAction(a)"},
      {node(Symbol::MA, {a}), "MassAction(a)"},
      {node(Symbol::BIOLEVEL, {a, b}), "LevelInterpretation(a,b)"},
      {node(Symbol::LINLOG, {a}), "linlog(a)"},
      {node(Symbol::NLINLOG, {a}), "nlinlog(a)"},
      {node(Symbol::BINOMIAL, {a, b}), "binomial(a,b)"},
      {node(Symbol::POW, {a, b}), "pow(a,b)"},
      {node(Symbol::LOG10, {node(Symbol::SQRT, {node(Symbol::SQR, {a})})}), "log10(sqrt(sqr(a)))"},
      {node(Symbol::MIN, {a, b}), "min(a, b)"},
      {node(Symbol::MAX, {a}), "max(a)"},
      {node(Symbol::HASH, {a, b}), "#(a, b)"},
      {node(Symbol::FUNCTION, {a, num(1)}, "f"), "f(a, 1)"},
      {node(Symbol::MOVE2DGRID, {a, b, var("P_1_1"), var("P_3_4"), num(1), c}), "Move2DGrid(a,b,P_1_1,P_3_4,1)"},
      {node(Symbol::COUNTXY, {unnamed(0), unnamed(1), unnamed(2), unnamed(4), unnamed(5), unnamed(7)}),
       "CountXY(p_0,p_1,p_2,p_4,p_5,p_7)"},
      {node(Symbol::TIME, {a}), "time"},
      {node(Symbol::DERIVATIVE, {a}), "d(a)"},
      {node(Symbol::DERIVATIVE2, {a}), "d2(a)"},
      {node(Symbol::IMMEDIATE, {a}), "ImmediateFiring(a)"},
      {node(Symbol::DETERMINISTIC, {a}), "DeterministicFiring(a)"},
      {node(Symbol::SCHEDULED, {a, b, c}), "ScheduledFiring(a,b,c)"},
      {RFDAGS(Symbol::REGEX, 0.0, "P.*"), "@{P.*}@"},
      {node(Symbol::VARDEF, {var("A")}, "x"), "x = { A}"},
      {node(Symbol::EQS, {node(Symbol::SUFFIX, {var("x"), num(1)}), node(Symbol::SUFFIX, {var("y"), num(2)})}),
       "EQS(x:1,y:2)"},
      {RFDAGS(Symbol::ENUM, 2), "error"},
      {node(Symbol::ENUM, {a, b}), "errorab"},
      {node(Symbol::PRED, {a}), "errora"},
      {node(Symbol::SUCC, {a}), "errora"},
      {RFDAGS(Symbol::STRING, 0.0, "s"), "error"},
      {RFDAGS(Symbol::PARAM), "error"},
      {node(static_cast<Symbol::TType>(12), {a}), "errora"},
      {node(static_cast<Symbol::TType>(99), {a, b}), "errorab"},
  };
  for (const PrintCase& l_case : kCases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(l_case.text, l_case.tree.toString());
  }
}

TEST(RateFunctionPrinter, LookupAndCountWithTheirRewritingResults) {
  RFDAGS l_grid = node(Symbol::MOVE2DGRID, {unnamed(3), unnamed(4), var("P1_1"), var("P9_9"), num(1)});
  RFDAGS l_lookup = node(Symbol::LOOKUP, {RFDAGS(Symbol::TABLE, 0.0, "P"), var("x"), RFDAGS(Symbol::TABLE, 0.0, "_"),
                                          var("y"), node(Symbol::LOOKUP_RESULT, {l_grid})});
  // LOOKUP prints its children in turn: TABLE parts as bare text, IDENT parts in braces.
  // LOOKUP_RESULT has no form of its own, so it shows up as error followed by its child.
  EXPECT_EQ("P{x}_{y}errorMove2DGrid(p_3,p_4,P1_1,P9_9,1)", l_lookup.toString());

  RFDAGS l_count = node(
      Symbol::COUNT,
      {node(Symbol::VARDEF, {var("P1"), var("P2")}, "x"), node(Symbol::VARDEF, {var("Q1"), var("Q2")}, "y"),
       node(Symbol::EQS, {node(Symbol::SUFFIX, {var("x"), num(1)}), node(Symbol::SUFFIX, {var("y"), num(1)})}),
       node(Symbol::AND, {node(Symbol::EQ, {var("x"), num(1)}), node(Symbol::EQ, {var("y"), num(0)})})});
  const char* kText = "count(x = { P1, P2}, y = { Q1, Q2}: EQS(x:1,y:1): ((x=1)&(y=0)))";
  EXPECT_EQ(kText, l_count.toString());
  // A COUNT_RESULT child is left out of the text, in contrast to LOOKUP_RESULT above, so the text
  // is the same before and after it is added.
  l_count.children.push_back(node(Symbol::COUNT_RESULT, {node(Symbol::SUM, {num(1)})}));
  EXPECT_EQ(kText, l_count.toString());
}

TEST(RateFunctionPrinter, TooFewOperandsThrowOutOfRange) {
  // The counts lie just below what the printer reads: MOVE2DGRID has four of five, COUNTXY five of
  // six, SCHEDULED two of three. In the last row the empty MIN sits below a sound ADD, so the
  // exception has to pass through the outer node.
  const RFDAGS kCases[] = {node(Symbol::SUM, {}),     node(Symbol::FUNCTION, {}, "f"),
                           node(Symbol::MINUS, {var("a")}), node(Symbol::SQRT, {}),
                           node(Symbol::MOVE2DGRID, {num(1), num(2), num(3), num(4)}),
                           node(Symbol::COUNTXY, {num(1), num(2), num(3), num(4), num(5)}),
                           node(Symbol::SCHEDULED, {num(1), num(2)}), node(Symbol::VARDEF, {}, "x"),
                           node(Symbol::COUNT, {}), node(Symbol::ADD, {var("a"), node(Symbol::MIN, {})})};
  for (const RFDAGS& l_tree : kCases) {
    SCOPED_TRACE(structure(l_tree));
    EXPECT_THROW(l_tree.toString(), std::out_of_range);
  }
}

TEST(RateFunctionPrinter, NumbersReadBackExactly) {
  std::mt19937_64 l_random(42);
  std::uniform_int_distribution<uint64_t> l_bits;
  for (int i = 0; i < 20000; ++i) {
    // Random 64-bit patterns reach the whole range of doubles, tiny subnormals included, which
    // evenly drawn decimal values would hardly hit. memcpy reinterprets the bits without breaking
    // the aliasing rules.
    uint64_t l_b = l_bits(l_random);
    double l_value;
    std::memcpy(&l_value, &l_b, sizeof l_value);
    // A pattern with all exponent bits set is infinity or NaN, about 1 in 2048. NaN equals
    // nothing, and infinity is printed as oo, which strtod does not read.
    if (!std::isfinite(l_value)) continue;
    std::string l_text = formatNumber(l_value);
    ASSERT_EQ(l_value, std::strtod(l_text.c_str(), nullptr)) << l_text;
  }
}

// Random trees of the kinds that the parser reads back in the printer's form.
class TreeMaker {
 public:
  explicit TreeMaker(unsigned p_seed) : m_random(p_seed) {}
  RFDAGS make(int p_depth) {
    // Some names lie close to words the printer writes itself: Time differs from time by case and
    // sumx starts like sum. The parser has to keep them as plain identifiers.
    static const char* const kNames[] = {"P1", "k_on", "x", "Time", "sumx", "_a"};
    // At depth 0 the choice is limited to the leaf cases 0 to 2, which ends the recursion. Above
    // that 0 to 15 are possible, so a branch may end early and default stands for 15 alone.
    int l_choice = p_depth <= 0 ? pick(3) : pick(16);
    switch (l_choice) {
      case 0: return num(pick(1000));
      // ldexp scales a whole number from 1 to 2^20 by a power of two from -100 to 99, which is
      // exact. Neither number case is negative, so a sign in the tree comes from UMINUS.
      case 1: return num(std::ldexp(double(pick(1 << 20)) + 1.0, pick(200) - 100));
      case 2: return var(kNames[pick(6)]);
      // Elements of a braced list are evaluated from left to right, so the left subtree draws its
      // numbers first. As plain function arguments the order would be open and the same seed could
      // give other trees.
      case 3: return node(Symbol::ADD, {make(p_depth - 1), make(p_depth - 1)});
      case 4: return node(Symbol::MUL, {make(p_depth - 1), make(p_depth - 1)});
      case 5: return node(Symbol::DIV, {make(p_depth - 1), make(p_depth - 1)});
      case 6: return node(Symbol::MINUS, {make(p_depth - 1), make(p_depth - 1)});
      case 7: return node(Symbol::MOD, {make(p_depth - 1), make(p_depth - 1)});
      case 8: return node(Symbol::UMINUS, {make(p_depth - 1)});
      case 9: return node(Symbol::POW, {make(p_depth - 1), make(p_depth - 1)});
      case 10: return node(Symbol::SQRT, {make(p_depth - 1)});
      case 11: return node(Symbol::BINOMIAL, {make(p_depth - 1), make(p_depth - 1)});
      case 12: return list(Symbol::SUM, p_depth);
      case 13: return list(Symbol::MIN, p_depth);
      case 14: return list(Symbol::HASH, p_depth);
      default: return node(Symbol::FUNCTION, {make(p_depth - 1)}, "userf");
    }
  }

 private:
  int pick(int p_n) { return std::uniform_int_distribution<int>(0, p_n - 1)(m_random); }
  RFDAGS list(Symbol::TType p_symbol, int p_depth) {
    RFDAGS l_node(p_symbol);
    // One to three children. Zero is kept out because the printer throws out_of_range for an empty
    // SUM or MIN.
    int l_n = 1 + pick(3);
    for (int i = 0; i < l_n; ++i) l_node.children.push_back(make(p_depth - 1));
    return l_node;
  }
  // Shared by all calls of one maker: a tree depends on the draws made for the trees before it, so
  // the calls must keep their order to be repeatable.
  std::mt19937 m_random;
};

TEST(RateFunctionPrinter, PrintedFormParsesBackToTheSameTree) {
  TreeMaker l_maker(7);
  for (int i = 0; i < 300; ++i) {
    RFDAGS l_tree = l_maker.make(4);
    std::string l_text = l_tree.toString();
    SCOPED_TRACE(l_text);
    Parsed l_parsed = parse(l_text, nullptr, false);
    ASSERT_EQ(structure(l_tree), structure(l_parsed.tree()));
    SimulatorFunction l_original(l_tree);
    EXPECT_TRUE(l_original.equals(l_parsed.function.get()));
  }
}

// Exceptions

TEST(RateFunctionExceptions, NamesAndMessages) {
  FunctionRegistryEntry l_entry(new SimulatorFunction(var("a")), {"a"});
  struct Case {
    std::unique_ptr<zelkmc::exc::Exc> exception;
    const char* name;
    const char* message;
  };
  std::vector<Case> l_cases;
  auto add = [&](zelkmc::exc::Exc* p_exc, const char* p_name, const char* p_message) {
    l_cases.push_back(Case{std::unique_ptr<zelkmc::exc::Exc>(p_exc), p_name, p_message});
  };
  // The second argument is what getExcName() returns, which is not in every row the class name:
  // InstantiationException below reports ParseException. Both texts are compared to the letter,
  // line breaks included.
  add(new ParseException(ZELK_FILELINE, "a +", 3), "ParseException",
      "\nError when parsing function: 'a +' at position 3\n");
  add(new InvalidSignatureException(ZELK_FILELINE), "InvaliedSignaturException", "\nInvalid function signature! \n");
  add(new InvalidParameterListException(ZELK_FILELINE, {"x", "2"}, 1), "InvalidParameterList",
      "\nInvalid function signature! \n\n invalid parameter list (x 2 ) at position 1\n");
  add(new InvalidFunctionNameException(ZELK_FILELINE, "3"), "InvalidFunctionNameException",
      "\nInvalid function signature! \n\n invalid function name '3'\n");
  add(new InstantiationException(ZELK_FILELINE, "g", 2, l_entry), "ParseException",
      "\nError when instantiating function template 'g' with (a) = a\navaibale paramater: 2, expecting 1\n");
  add(new UnresolvedVariableException(ZELK_FILELINE, "x", "(x + 1)"), "UnresolvedVariableException",
      "\nError when computing function  '(x + 1)'!\nvariable: x cannot be resolved\n");
  add(new ForbiddenOperationException(ZELK_FILELINE, Symbol::PARAM, "<under build>"), "UnsupportedOperationException",
      "\nForbidden operation in  function '<under build>'! symbol code: 'PARAM' wrong use in the current context!\n");
  add(new InvalidArgumentNumberException(ZELK_FILELINE, Symbol::FUNCTION, 2, 1), "InvalidArgumentNumberException",
      "\n Wrong number of arguments to create operation with symbol code 'FUNCTION', number of available "
      "arguments 2, but 1 arguments are required!\n");
  add(new InvalidPointerException(ZELK_FILELINE), "InvalidPointerException", "Error: use of invalid pointer!");
  // The path is joined by arrows with none after the last name; an empty path, as in the next
  // case, leaves the heading alone.
  add(new CyclicTemplateException(ZELK_FILELINE, {"f", "g", "f"}), "CyclicTemplateException",
      "Cycle in template instantiation process:\nf-->g-->f");
  add(new CyclicTemplateException(ZELK_FILELINE, {}), "CyclicTemplateException",
      "Cycle in template instantiation process:\n");
  add(new NoValueException(ZELK_FILELINE, "x"), "NoValueException", "'x' is not a Value \n");
  add(new NoVariableException(ZELK_FILELINE, "2"), "NoVariableException", "'2' is not an identifier \n");
  add(new DivisionByZeroException(ZELK_FILELINE), "DivisionByZeroException", "Error: division by zero!");
  add(new DomainErrorException(ZELK_FILELINE), "DomainErrorException", "Error: argument out of function's domain");
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    EXPECT_EQ(l_case.name, l_case.exception->getExcName());
    EXPECT_EQ(l_case.message, l_case.exception->getMsg());
    std::string l_what = l_case.exception->what();
    EXPECT_EQ(0u, l_what.find("test_ratefunc_tree.cpp:"));
    // The tail of what() is cut off by length: name, message and 4 characters for the two
    // separators of a colon and a blank. For DivisionByZeroException that is 23 + 24 + 4 = 51.
    // What stands between the file name and this tail is left unchecked.
    EXPECT_EQ(std::string(": ") + l_case.name + ": " + l_case.message,
              l_what.substr(l_what.size() - std::strlen(l_case.message) - std::strlen(l_case.name) - 4));
  }
}

TEST(RateFunctionExceptions, InstantiationExceptionOwnsItsEntry) {
  std::unique_ptr<InstantiationException> l_first;
  {
    FunctionRegistryEntry l_entry(new SimulatorFunction(var("a")), {"a", "b"});
    l_first.reset(new InstantiationException(ZELK_FILELINE, "f", 1, l_entry));
  }
  InstantiationException l_copy(*l_first);
  // The entry ended with its block and now the first exception goes too, so l_copy can no longer
  // lean on data of either.
  l_first.reset();
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), l_copy.registryEntry().getParameters());
  EXPECT_EQ("a", l_copy.registryEntry().getFunction()->toString());
}

}  // namespace
