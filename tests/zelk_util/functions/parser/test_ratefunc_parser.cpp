// The rate-function text language: text to tree structure, error positions, builder rules,
// templates, and parses on several threads.
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <thread>

#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/RfdagsUtil.h"

using namespace zelkmc::functions;
using namespace ratefunc_test;

namespace {

// Formula texts are parsed and the resulting trees compared as fully bracketed strings, which
// shows grouping that a computed value could hide. Error cases check the exception's type, text
// and position. The builder is also driven directly, without a parser, by pushing operands and
// then creating operations on them. The template tests put definitions into a FunctionRegistry
// first and then parse calls against it. Further tests check that a builder and parser can be used
// again after a failure, and that parsers on several threads do not disturb each other.
struct ParseCase {
  const char* text;
  const char* structure;
};

// Names are matched by spelling and context: sumx, Sum and massaction stay variables, and d is a
// derivative only when a bracket follows. A pattern runs up to the closing }@, so a single } may
// stand inside it. Table names of a lookup are printed with the prefix T:.
TEST(RateFunctionParser, BuildsTheStructureOfEachForm) {
  // Powers group from the right, so 4^2^2 is 4^(2^2), and a leading minus applies to the whole
  // power. The operators /, % and * share one level and group from the left. So do | and &: x = 1
  // | y = 2 & x = 3 is an AND whose first operand is the OR.
  const ParseCase kCases[] = {
      {"2*3+4", "ADD(MUL(2,3),4)"},
      {"2+3*4^2^2", "ADD(2,MUL(3,POW(4,POW(2,2))))"},
      {"-x^2", "UMINUS(POW(x,2))"},
      {"- -x", "UMINUS(UMINUS(x))"},
      {"a-b-c", "MINUS(MINUS(a,b),c)"},
      {"a/b%c*d", "MUL(MOD(DIV(a,b),c),d)"},
      {"(a+b)*c", "MUL(ADD(a,b),c)"},
      {"min(a, max(b, c), d)", "MIN(a,MAX(b,c),d)"},
      {"sum(a, prod(b, c), #(d))", "SUM(a,PROD(b,c),HASH(d))"},
      {"T{x}U{y}V", "LOOKUP(T:T,x,T:U,y,T:V)"},
      {"P{x}_{y}", "LOOKUP(T:P,x,T:_,y)"},
      {"count(x = {1, 2} : x = 1)", "COUNT(VARDEF[x](1,2),EQ(x,1))"},
      {"count(x = {A, B}, y = {C}: EQS{x:1, y:2}: x = 1 | y = 2 & x = 3)",
       "COUNT(VARDEF[x](A,B),VARDEF[y](C),EQS(SUFFIX(x,1),SUFFIX(y,2)),AND(OR(EQ(x,1),EQ(y,2)),EQ(x,3)))"},
      {"count(x = @{P.*}@ : (x = 1))", "COUNT(VARDEF[x](@P.*),EQ(x,1))"},
      {"MassAction(k)", "BIOMASS(k)"},
      {"BioMassAction(k*2)", "BIOMASS(MUL(k,2))"},
      {"ScheduledFiring(1, 2, 3)", "SCHEDULED(1,2,3)"},
      {"linlog(k)", "LINLOG(k)"},
      {"nlinlog(k)", "NLINLOG(k)"},
      {"pow(2, 3) + binomial(5, 2)", "ADD(POW(2,3),BINOMIAL(5,2))"},
      {"sqr(a)+SQRT(b)+floor(c)+CEIL(d)+abs(e)", "ADD(ADD(ADD(ADD(SQR(a),SQRT(b)),FLOOR(c)),CEIL(d)),ABS(e))"},
      {"sin(a)*ASIN(b)*cos(c)*ACOS(d)*tan(e)*ATAN(f)",
       "MUL(MUL(MUL(MUL(MUL(SIN(a),ASIN(b)),COS(c)),ACOS(d)),TAN(e)),ATAN(f))"},
      {"log(a)-LOG10(b)-exp(c)", "MINUS(MINUS(LOG(a),LOG10(b)),EXP(c))"},
      {"SUBSTR(\"abc\", 1, 2)", "SUBSTR(\"abc\",1,2)"},
      {"CONCAT(\"a-b\", s) + LENGTH(\"x_(1):[2]\")", "ADD(CONCAT(\"a-b\",s),LENGTH(\"x_(1):[2]\"))"},
      {"PRED(x) + SUCC(x)", "ADD(PRED(x),SUCC(x))"},
      {"Move2DGrid(x, y, P_1_1, P_3_4, 1)", "MOVE2DGRID(x,y,P_1_1,P_3_4,1)"},
      {"CountXY(1, 0, A, B, C, D)", "COUNTXY(1,0,A,B,C,D)"},
      {"d + d2 + d3 + d(x) + d2(x)", "ADD(ADD(ADD(ADD(d,d2),d3),DERIVATIVE(x)),DERIVATIVE2(x))"},
      {"sumx + Sum + massaction", "ADD(ADD(sumx,Sum),massaction)"},
      {"time * Time", "MUL(time,Time)"},
      {"f(1, 2)", "FUNCTION[f](1,2)"},
      {"sum(@{p_.*}@, q)", "SUM(@p_.*,q)"},
      {"sum(@{a}b}@)", "SUM(@a}b)"},
      {".5 + 1e3 + 1E+3 + 2.5e-1", "ADD(ADD(ADD(0.5,1000),1000),0.25)"},
      {"oo", "1.7976931348623157e+308"},
      {"TRUE + fAlSe", "ADD(1,0)"},
      {"INFINITY + \\infty", "ADD(2147483647,2147483647)"},
      {"\"a-b\"", "\"a-b\""},
      {"99999999999", "99999999999"},
      {"x // comment\n", "x"},
      {"x // first\n + // second\n 1", "ADD(x,1)"},
      {"\t a \r\n *\n b ", "MUL(a,b)"},
  };
  for (const ParseCase& l_case : kCases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(l_case.structure, parsedStructure(l_case.text));
  }
}

// A syntax error reports the whole input as its text, while an error in the scanner reports a
// message in its place.
struct ErrorCase {
  const char* text;
  const char* parsedText;  // what the exception reports as the text
  unsigned position;
};

TEST(RateFunctionParser, ReportsErrorsWithTheirPosition) {
  // A comment has to end with a line break: "x // comment" is refused, while the same text with a
  // newline is accepted in the table of structures.
  const ErrorCase kCases[] = {
      {"a + * b", "a + * b", 3},
      {"a [1]", "a [1]", 2},
      {"MassAction(k) * 2", "MassAction(k) * 2", 14},
      {"floor(x) x", "floor(x) x", 9},
      {"ceil(x))", "ceil(x))", 8},
      {"sum()", "sum()", 5},
      {"1.", "illegal character: . ", 1},
      {"\"\"", "illegal character: \" ", 0},
      {"a ! b", "illegal character: ! ", 1},
      {"p\xC3\xA4", "illegal character: \\xC3 ", 1},
      {"x // comment", "Unexpected end-of-file in comment", 1},
      // A text without any formula is not a function.
      {"", "", 0},
      {"  // todo\n", "  // todo\n", 0},
  };
  for (const ErrorCase& l_case : kCases) {
    SCOPED_TRACE(l_case.text);
    try {
      parse(l_case.text);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no exception";
    } catch (const ParseException& e) {
      EXPECT_EQ(l_case.parsedText, e.toBeParsed());
      EXPECT_EQ(l_case.position, e.position());
      EXPECT_EQ("ParseException", e.getExcName());
    }
  }
}

TEST(RateFunctionParser, ZeroByteInsideTheTextIsAnIllegalCharacter) {
  try {
    // The length is given because a string built from the bare literal would end at the zero byte
    // and parse as plain "a".
    parse(std::string("a\0b", 3));
    FAIL() << "no exception";
  } catch (const ParseException& e) {
    EXPECT_EQ("illegal character: \\x00 ", e.toBeParsed());
    EXPECT_EQ(1u, e.position());
  }
  // A zero byte is refused inside a comment as well, where other characters are skipped.
  EXPECT_THROW(parse(std::string("x // a\0\n", 8)), ParseException);
}

TEST(RateFunctionParser, MessageOfASyntaxError) {
  try {
    parse("a + * b");
    FAIL();
  } catch (const ParseException& e) {
    EXPECT_EQ("\nError when parsing function: 'a + * b' at position 3\n", e.getMsg());
  }
}

TEST(RateFunctionParser, LevelInterpretationIsRefusedByTheBuilder) {
  try {
    parse("LevelInterpretation(a)");
    FAIL();
  } catch (const ForbiddenOperationException& e) {
    // The builder refuses the operation before a complete function exists, so the exception
    // carries a placeholder for the function's text.
    EXPECT_EQ(Symbol::BIOLEVEL, e.symbol());
    EXPECT_EQ("<under build>", e.function());
  }
}

TEST(RateFunctionParser, InvalidPatternIsRefused) {
  // The bracket opens a character class that is never closed. The error of the regex library
  // reaches the caller as it is, not wrapped in a ParseException.
  EXPECT_THROW(parse("sum(@{[}@)"), boost::regex_error);
}

TEST(RateFunctionParser, NestingBeyondTheLimitIsRefused) {
  // Depth can grow in two ways, by nested signs and by a long sum. As sums group from the left,
  // each further +x puts one more level on top, so a flat-looking text can hit the limit too.
  std::string l_deep(kMaxTreeDepth + 5, '-');
  EXPECT_THROW(parse(l_deep + "x"), ParseException);
  std::string l_long = "x";
  for (unsigned i = 0; i < kMaxTreeDepth + 5; ++i) l_long += "+x";
  EXPECT_THROW(parse(l_long), ParseException);
}

TEST(RateFunctionParser, DeepestAcceptedTreesGoThroughEveryPass) {
  std::string l_chain = "x";
  // Adds kMaxTreeDepth - 2 terms to the first x. With a limit of 10 that is 8 additions over 9
  // operands, a tree of 9 levels, and with x = 1 the sum is 9.
  for (unsigned i = 0; i + 2 < kMaxTreeDepth; ++i) l_chain += "+x";
  // The expected value 1.0 needs an even number of signs, and so an even kMaxTreeDepth.
  std::string l_negations = std::string(kMaxTreeDepth - 2, '-') + "x";
  for (const std::string& l_text : {l_chain, l_negations}) {
    Parsed l_parsed = parse(l_text);
    std::unique_ptr<Function> l_copy(l_parsed.function->copy());
    EXPECT_FALSE(l_copy->toString().empty());
    std::set<std::string> l_names;
    l_copy->getVariables(l_names);
    FunctionRegistry l_registry;
    // x is replaced by y, so the substitution has to reach the deepest leaf.
    l_registry.registerFunction("x", new SimulatorFunction(var("y")));
    l_copy->substituteFunctions(l_registry);
    // Must follow the substitution, because the map gives an id to y only and the tree held x
    // until then.
    l_copy->setVariableIds({{"y", 0}}, convertOptions());
    VectorBasedFunctionArgument l_arg;
    l_arg.add(1, 0);
    EXPECT_EQ(l_text == l_chain ? double(kMaxTreeDepth - 1) : 1.0, l_copy->compute(&l_arg, 0));
    // The printed form of the untouched original is parsed again and must give an equal tree, so
    // printing may not lose any grouping.
    Parsed l_again = parse(l_parsed.function->toString());
    EXPECT_TRUE(l_again.function->equals(l_parsed.function.get()));
  }
}

TEST(RateFunctionParser, RecordsTheLastOperation) {
  // The last symbol is the operation created last: in a*b+c the product is built first and the sum
  // after it. A lone variable creates none and leaves the initial -2.
  EXPECT_EQ(Symbol::BIOMASS, parse("MassAction(k*2)").lastSymbol);
  EXPECT_EQ(Symbol::ADD, parse("a*b+c").lastSymbol);
  EXPECT_EQ(-2, int(parse("a").lastSymbol));
}

// Builder

TEST(RateFunctionBuilder, BinaryOperationTakesOperandsInPushOrder) {
  FunctionRegistry l_registry;
  // The insertion mode must not change which operand comes first: 3 pushed before 4 gives ADD(3,4)
  // either way.
  for (bool l_bFront : {false, true}) {
    SCOPED_TRACE(l_bFront);
    SIMFunctionBuilder l_builder(l_registry);
    l_builder.setInsertAtFront(l_bFront);
    l_builder.processInteger(3);
    l_builder.processInteger(4);
    l_builder.createOperation(Symbol::ADD);
    EXPECT_EQ(Symbol::ADD, l_builder.lastSymbol());
    std::unique_ptr<SimulatorFunction> l_f(static_cast<SimulatorFunction*>(l_builder.getFunction()));
    EXPECT_EQ("ADD(3,4)", structure(l_f->tree()));
    // getFunction() hands the result out and the builder no longer has it, so the caller has to
    // keep and delete it.
    EXPECT_FALSE(l_builder.hasFunction());
  }
}

TEST(RateFunctionBuilder, RefusesMissingOperandsAndUnbuildableKinds) {
  FunctionRegistry l_registry;
  SIMFunctionBuilder l_builder(l_registry);
  l_builder.processInteger(1);
  l_builder.processInteger(2);
  try {
    l_builder.createOperation(Symbol::SUBSTR);
    FAIL();
  } catch (const InvalidArgumentNumberException& e) {
    EXPECT_EQ(2, e.number());
    EXPECT_EQ(3, e.required());
    EXPECT_NE(std::string::npos, e.getMsg().find("number of available arguments 2, but 3 arguments"));
  }
  // The refused operation has left both operands on the stack.
  EXPECT_EQ(2u, l_builder.stackSize());
  // These kinds cannot be created through createOperation(), whatever lies on the stack. NOT is
  // among them although the evaluators accept a NOT node in a tree built by hand.
  for (Symbol::TType l_kind : {Symbol::NOT, Symbol::BIOLEVEL, Symbol::VALUE, Symbol::PARAM,
                               static_cast<Symbol::TType>(12)}) {
    SCOPED_TRACE(int(l_kind));
    try {
      l_builder.createOperation(l_kind);
      FAIL();
    } catch (const ForbiddenOperationException& e) {
      EXPECT_EQ("<under build>", e.function());
    }
  }
  l_builder.reset();
  EXPECT_EQ(0u, l_builder.stackSize());
  EXPECT_EQ(-2, int(l_builder.lastSymbol()));
  // An empty builder throws here, unlike the parser's getFunction(), which returns a null pointer
  // when it has nothing.
  EXPECT_THROW(l_builder.getFunction(), ParseException);
}

TEST(RateFunctionBuilder, LookupTurnsNamesAtEvenPositionsIntoTables) {
  FunctionRegistry l_registry;
  SIMFunctionBuilder l_builder(l_registry);
  for (const char* l_name : {"T", "x", "U", "y", "V"}) l_builder.processVariable(l_name);
  // The count covers names and tables together. Of the five entries, positions 0, 2 and 4 become
  // the tables T, U and V, and positions 1 and 3 stay the variables x and y.
  l_builder.createLookupOperator(5);
  std::unique_ptr<Function> l_f(l_builder.getFunction());
  EXPECT_EQ("LOOKUP(T:T,x,T:U,y,T:V)", structure(static_cast<SimulatorFunction&>(*l_f).tree()));
}

TEST(RateFunctionBuilder, StandAloneFunctions) {
  FunctionRegistry l_registry;
  SIMFunctionBuilder l_builder(l_registry);
  // The three create calls return their function directly. processEnum() below pushes its value
  // instead, which is why that one is fetched through getFunction().
  std::unique_ptr<Function> l_c(l_builder.createConstantFunction(2.5));
  std::unique_ptr<Function> l_i(l_builder.createImmediateFunction(1.5));
  std::unique_ptr<Function> l_v(l_builder.createVariable("P", true));
  EXPECT_EQ(2.5, l_c->getValue());
  EXPECT_EQ(1.5, l_i->getValue());
  EXPECT_EQ("P", l_v->getVarName());
  l_builder.processEnum(2);
  std::unique_ptr<Function> l_e(l_builder.getFunction());
  EXPECT_EQ(Symbol::ENUM, l_e->getType());
  EXPECT_EQ(2.0, l_e->getValue());
  // An empty list has no operand to combine and is refused with an exception.
  std::vector<Function*> l_none;
  try {
    l_builder.composeFunctions(l_none, Symbol::ADD);
    FAIL();
  } catch (const zelkmc::exc::Exc& e) {
    EXPECT_EQ("SIMFunctionBuilder::composeFunctions\n", e.getMsg());
  }
}

// Templates and registry names

class RateFunctionTemplates : public ::testing::Test {
 protected:
  // Registers body under the signature text, as the program does.
  void define(const std::string& p_signature, const std::string& p_body, bool p_bReplace = true) {
    SIMFunctionBuilder l_builder(m_registry);
    // Without this, a signature such as f(x) would itself be expanded as a call once f is
    // registered, and a second definition could not name it.
    l_builder.setInstantiateTemplates(false);
    BisonFunctionParser l_parser(l_builder);
    Function* l_signature = parseFunctionString(l_parser, p_signature);
    Function* l_body = parseFunctionString(l_parser, p_body);
    l_builder.registerFunctionTemplate(l_signature, l_body, p_bReplace);
  }
  // Each test gets a new fixture, so definitions do not carry over from one test to the next.
  FunctionRegistry m_registry;
};

TEST_F(RateFunctionTemplates, InstantiatesCallsWithTheirArguments) {
  define("f(a, b)", "a + b");
  define("g(x, y)", "x - y");
  define("h", "k2 * 3");
  // The parameter a becomes 1, and b becomes the argument, which is also called b.
  EXPECT_EQ("ADD(1,b)", parsedStructure("f(1, b)", &m_registry));
  EXPECT_EQ("MUL(ADD(c,d),2)", parsedStructure("f(c, d) * 2", &m_registry));
  // Arguments that carry the other parameter's name are taken as they are.
  EXPECT_EQ("MINUS(y,x)", parsedStructure("g(y, x)", &m_registry));
  EXPECT_EQ("MUL(k2,3)", parsedStructure("h", &m_registry));
  EXPECT_EQ("FUNCTION[f](1,2)", parsedStructure("f(1, 2)", &m_registry, false));
  // A call of an unregistered name is no error while parsing and stays a FUNCTION node.
  EXPECT_EQ("FUNCTION[unknown](1)", parsedStructure("unknown(1)", &m_registry));
}

TEST_F(RateFunctionTemplates, CallWithTheWrongNumberOfArguments) {
  define("f(a, b)", "a + b");
  try {
    parse("f(1)", &m_registry);
    FAIL();
  } catch (const InstantiationException& e) {
    EXPECT_EQ("ParseException", e.getExcName());
    EXPECT_EQ("f", e.name());
    EXPECT_EQ(1u, e.availableParam());
    EXPECT_EQ("\nError when instantiating function template 'f' with (a, b) = (a + b)\n"
              "avaibale paramater: 1, expecting 2\n",
              e.getMsg());
  }
}

TEST_F(RateFunctionTemplates, ConstantsAndAliases) {
  m_registry.registerFunction("k", new SimulatorFunction(5.0));
  m_registry.registerFunction("m", new SimulatorFunction(var("P1")));
  m_registry.registerFunction("n", new SimulatorFunction(var("m")));
  // A name registered as a constant is replaced by its value.
  EXPECT_EQ("MUL(5,2)", parsedStructure("k*2", &m_registry));
  // An alias chain ending at an unknown name keeps the name first given.
  EXPECT_EQ("MUL(n,2)", parsedStructure("n*2", &m_registry));
  EXPECT_EQ("MUL(k,2)", parsedStructure("k*2", &m_registry, false));
}

TEST_F(RateFunctionTemplates, CyclicAliasesAreRefused) {
  m_registry.registerFunction("a", new SimulatorFunction(var("b")));
  m_registry.registerFunction("b", new SimulatorFunction(var("c")));
  m_registry.registerFunction("c", new SimulatorFunction(var("a")));
  try {
    parse("a + 1", &m_registry);
    FAIL();
  } catch (const CyclicTemplateException& e) {
    // The list follows the chain and ends with the name that closes the circle. An alias for
    // itself, as with s below, is the shortest such circle.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "a"}), e.names());
  }
  m_registry.registerFunction("s", new SimulatorFunction(var("s")));
  EXPECT_THROW(parse("s", &m_registry), CyclicTemplateException);
}

TEST_F(RateFunctionTemplates, BadSignaturesRegisterNothing) {
  try {
    define("f(x, 2)", "x");
    FAIL();
  } catch (const InvalidParameterListException& e) {
    EXPECT_EQ((std::vector<std::string>{"x", "2"}), e.parameter());
    // Positions count from 0, so the constant 2 in f(x, 2) is parameter 1.
    EXPECT_EQ(1u, e.position());
    EXPECT_EQ("InvalidParameterList", e.getExcName());
  }
  try {
    define("3", "x");
    FAIL();
  } catch (const InvalidFunctionNameException& e) {
    EXPECT_EQ("\nInvalid function signature! \n\n invalid function name '3'\n", e.getMsg());
  }
  // Both definitions were rejected before anything was stored.
  EXPECT_EQ(0u, m_registry.size());
}

TEST_F(RateFunctionTemplates, ReplaceFlag) {
  define("f(x)", "x + 1");
  // With the flag off, a second definition is dropped without an exception and the first stays in
  // force.
  define("f(x)", "x + 2", false);
  EXPECT_EQ("ADD(a,1)", parsedStructure("f(a)", &m_registry));
  define("f(x)", "x + 2", true);
  EXPECT_EQ("ADD(a,2)", parsedStructure("f(a)", &m_registry));
}

TEST(RateFunctionParser, FailedParseLeavesTheBuilderReady) {
  FunctionRegistry l_registry;
  SIMFunctionBuilder l_builder(l_registry);
  BisonFunctionParser l_parser(l_builder);
  // The text breaks off inside a bracket when operands are already stacked. The checks below
  // require that the failed parse has cleared them and left no function behind.
  EXPECT_THROW(l_parser.parse("a + (b *"), ParseException);
  EXPECT_FALSE(l_builder.insertAtFront());
  EXPECT_EQ(0u, l_builder.stackSize());
  EXPECT_EQ(nullptr, l_parser.getFunction());
  l_parser.parse("a * b");
  std::unique_ptr<Function> l_f(l_parser.getFunction());
  EXPECT_EQ("(a * b)", l_f->toString());
  // The function is handed out once, so a second request gives a null pointer.
  EXPECT_EQ(nullptr, l_parser.getFunction());
}

TEST(RateFunctionParser, ParsesOnSeveralThreadsAtOnce) {
  std::vector<std::string> l_texts;
  // For i = 8 the text is min(k8 * P1^2, sum(A, B, 8.5)) - f(x, 8) with a comment after it. The
  // differing numbers make a mix-up between threads visible.
  for (int i = 0; i < 200; ++i)
    l_texts.push_back("min(k" + std::to_string(i) + " * P" + std::to_string(i % 7) + "^2, sum(A, B, " +
                      std::to_string(i) + ".5)) - f(x, " + std::to_string(i) + ") // note\n");
  std::vector<std::string> l_expected;
  // Expected structures come from a single thread before the others start, and are only read after
  // that.
  for (const std::string& l_text : l_texts) l_expected.push_back(parsedStructure(l_text));
  // Each thread counts in its own element, so no lock is needed, and the only assertion is made
  // after the join.
  std::vector<int> l_mismatches(4, 0);
  std::vector<std::thread> l_threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run. The other captures
    // are references and stay valid since the threads are joined before the test ends.
    l_threads.emplace_back([&, t]() {
      // Registry, builder and parser belong to one thread, so a mismatch would point to state
      // shared behind them.
      FunctionRegistry l_registry;
      SIMFunctionBuilder l_builder(l_registry);
      BisonFunctionParser l_parser(l_builder);
      for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < l_texts.size(); ++i) {
          std::unique_ptr<Function> l_f(parseFunctionString(l_parser, l_texts[i]));
          if (structure(static_cast<SimulatorFunction&>(*l_f).tree()) != l_expected[i]) ++l_mismatches[t];
          try {
            // A failing parse after each good one checks that an error leaves nothing behind,
            // neither in this parser nor for the other threads.
            l_parser.parse("a + * b");
          } catch (const ParseException&) {
          }
        }
      }
    });
  }
  for (std::thread& l_thread : l_threads) l_thread.join();
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), l_mismatches);
}

}  // namespace
