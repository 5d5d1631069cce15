// Colour-expression texts to trees and back to text: the grammar's groupings, the builder's
// nodes, the failing texts with the wrapped message, and the four printers.
#include <gtest/gtest.h>

#include <string>

#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Printers.h"
#include "zelk/colexpr/Walkers.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using colexpr::colexpr_node;
using colexpr::Symbol;

namespace {

colexpr_node parse(const std::string& p_text) {
  colexpr::colexpr_node_parser l_parser;
  return l_parser(p_text);
}

std::string streamed(Symbol::TType p_symbol) {
  std::ostringstream l_os;
  l_os << p_symbol;
  return l_os.str();
}

colexpr_node leaf(Symbol::TType p_symbol, const std::string& p_text = std::string()) {
  colexpr_node l_node(p_symbol);
  l_node.text = p_text;
  return l_node;
}

colexpr_node op(Symbol::TType p_symbol, std::vector<colexpr_node> p_children) {
  colexpr_node l_node(p_symbol);
  l_node.children = std::move(p_children);
  return l_node;
}

colexpr_node integer(int p_value) {
  colexpr_node l_node(Symbol::INTEGER);
  l_node.value = p_value;
  return l_node;
}

}  // namespace

TEST(ColexprNode, KindsPrintAndLeavesStartWithTheirValues) {
  EXPECT_EQ(streamed(Symbol::POWER), "^");
  EXPECT_EQ(streamed(Symbol::XOR), "^");
  EXPECT_EQ(streamed(Symbol::OR), "||");
  EXPECT_EQ(streamed(Symbol::IDENT), "Symbol::IDENT");
  EXPECT_EQ(streamed(Symbol::FALSE_VALUE), "false");
  EXPECT_EQ(streamed(static_cast<Symbol::TType>(51)), "");
  EXPECT_EQ(streamed(static_cast<Symbol::TType>(-3)), "");
  EXPECT_EQ(boost::get<int>(colexpr_node(Symbol::TRUE_VALUE).value), 1);
  EXPECT_EQ(boost::get<int>(colexpr_node(Symbol::FALSE_VALUE).value), 0);
  EXPECT_EQ(boost::get<int>(colexpr_node(Symbol::PLUS).value), -1);
  const colexpr_node l_default;
  EXPECT_EQ(l_default.symbol, Symbol::NONE);
  EXPECT_EQ(boost::get<int>(l_default.value), 0);
}

namespace {

// Records the callbacks of the walkers.
struct trace_result {
  void put(const trace_result&) { ++*puts; }
  void finish(const trace_result&) {}
  int* puts;
};

class tracer : public misc::const_operation<trace_result> {
 public:
  trace_result pre_order(const colexpr_node& p_node) override { log += "pre " + p_node.text + ";"; return {&puts}; }
  trace_result post_order(const colexpr_node& p_node) override { log += "post " + p_node.text + ";"; return {&puts}; }
  trace_result in_order(const colexpr_node& p_node) override { log += "in " + p_node.text + ";"; return {&puts}; }
  std::string log;
  int puts = 0;
};

class modifier_tracer : public misc::modifier<misc::expression<colexpr_node>> {
 public:
  void pre_order(colexpr_node& p_node, const colexpr_node&) override { log += "pre " + p_node.text + ";"; }
  void post_order(colexpr_node& p_node, const colexpr_node&) override { log += "post " + p_node.text + ";"; }
  void in_order(colexpr_node& p_node, const colexpr_node&) override { log += "in " + p_node.text + ";"; }
  std::string log;
};

class root_check : public misc::const_check<misc::expression<colexpr_node>> {
 public:
  bool check(const colexpr_node& p_node) override {
    ++visited;
    return p_node.text == "r";
  }
  int visited = 0;
};

}  // namespace

TEST(ColexprWalkers, CallbackOrder) {
  colexpr_node l_root = op(Symbol::TUPLE, {leaf(Symbol::IDENT, "a"), leaf(Symbol::IDENT, "b"), leaf(Symbol::IDENT, "c")});
  l_root.text = "r";

  tracer l_tracer;
  misc::visitor_complete_tree<tracer>(&l_tracer).visit_(l_root);
  EXPECT_EQ(l_tracer.log, "pre r;pre a;post a;in r;pre b;post b;in r;pre c;post c;post r;");
  EXPECT_EQ(l_tracer.puts, 3);

  modifier_tracer l_modifier;
  misc::modifier_complete_tree<modifier_tracer>(&l_modifier).visit_(l_root, colexpr_node());
  EXPECT_EQ(l_modifier.log, "pre r;in r;pre a;post a;in r;pre b;post b;in r;pre c;post c;post r;");

  root_check l_check;
  misc::visitor_incomplete_tree<root_check>(&l_check).visit_(l_root);
  EXPECT_EQ(l_check.visited, 1);
}

TEST(ColexprBuilder, NaryOperationsAndCalls) {
  colexpr::builder l_builder;
  l_builder.processInteger(1);
  l_builder.processInteger(2);
  l_builder.createNaryOperation(Symbol::PLUS, 2);
  ASSERT_EQ(l_builder.stack().size(), 1u);
  EXPECT_EQ(l_builder.node().toString(), "(1+2)");

  // Operations the builder leaves alone.
  l_builder.createOperation(Symbol::EXPRESSION, 1);
  l_builder.createOperation(Symbol::MULTISET_PLUS, 1);
  l_builder.createOperation(Symbol::SUM, 1);
  EXPECT_EQ(l_builder.stack().size(), 1u);
  l_builder.processInteger(3);
  l_builder.processInteger(4);
  l_builder.createOperation(Symbol::VALUE_EXPRESSION, 5);
  EXPECT_EQ(l_builder.stack().size(), 3u);
  EXPECT_EQ(l_builder.node().children.size(), 1u);

  struct Case {
    const char* text;
    Symbol::TType root;
    const char* name;
    size_t children;
  };
  const Case l_cases[] = {
      {"PROD(a, b)", Symbol::PROD, "", 2},
      {"prod(a, b)", Symbol::FUNCTION_CALL, "prod", 2},
      {"SUM()", Symbol::SUM, "", 0},
      {"CONCAT(a,b)", Symbol::CONCAT, "", 2},
      {"f()", Symbol::FUNCTION_CALL, "f", 0},
      {"f(x, g(y))", Symbol::FUNCTION_CALL, "f", 2},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    colexpr::builder l_own;
    colexpr::parser l_parser(&l_own);
    l_parser.parse(l_case.text);
    ASSERT_EQ(l_own.stack().size(), 1u);  // the name nodes left the stack
    EXPECT_EQ(l_own.node().symbol, l_case.root);
    EXPECT_EQ(l_own.node().text, l_case.name);
    EXPECT_EQ(l_own.node().children.size(), l_case.children);
  }
  EXPECT_EQ(parse("f(x, g(y))").toString(), "f(x,g(y))");
}

TEST(ColexprParser, TextsToTrees) {
  struct Case {
    const char* text;
    const char* printed;
    Symbol::TType root;
  };
  const Case l_cases[] = {
      {"a + b*c", "(a+(b*c))", Symbol::PLUS},
      {"x==1 && y<2 || !z", "(((x==1)&&(y<2))||!z)", Symbol::OR},
      {"a || b && c", "((a||b)&&c)", Symbol::AND},
      {"a -> b == c", "((a->b)==c)", Symbol::EQUAL},
      {"!a == b", "!(a==b)", Symbol::NOT},
      {"!a && b", "(!a&&b)", Symbol::AND},
      {"-a * b", "((-a)*b)", Symbol::TIMES},
      {"-a ^ b", "(-(a^b))", Symbol::PRED},
      {"a ^ b ^ c", "(a^(b^c))", Symbol::POWER},
      {"a - b - c", "((a-b)-c)", Symbol::MINUS},
      {"x<-1", "(x<-1)", Symbol::IMPLIED_BY},
      {"x <-> y", "(x<->y)", Symbol::EQUIVALENT},
      {"a--b", "(a--b)", Symbol::MULTISET_MINUS},
      {"a---b", "(a--(-b))", Symbol::MULTISET_MINUS},
      {"-1", "(-1)", Symbol::PRED},
      {"+1", "(+1)", Symbol::SUCC},
      {"[x>1] 2`a ++ b", "(([(x>1)]2`a)++b)", Symbol::MULTISET_PLUS},
      {"[x>1] (2`a)", "([(x>1)](2`a))", Symbol::EXPRESSION},
      {"[x>1] a", "([(x>1)]a)", Symbol::EXPRESSION},
      {"[x>1]", "[(x>1)]", Symbol::GUARD_EXPRESSION},
      {"a + b`c", "((a+b)`c)", Symbol::EXPRESSION},
      {"1`(a,b) ++ 2`(b,a)", "((1`(a,b))++(2`(b,a)))", Symbol::MULTISET_PLUS},
      {"(a ++ b) -- c -- d", "(((a++b)--c)--d)", Symbol::MULTISET_MINUS},
      {"TRUE", "true", Symbol::TRUE_VALUE},
      {"FaLsE", "false", Symbol::FALSE_VALUE},
      {"Dot", "DOT", Symbol::DOT},
      {"DOT", "DOT", Symbol::DOT},
      {"dot", "dot", Symbol::DOT_VALUE},
      {"dOT", "dOT", Symbol::IDENT},
      {"alls", "alls", Symbol::IDENT},
      {"true1", "true1", Symbol::IDENT},
      {"all", "all", Symbol::ALL},
      {"x \\in S", "(x \\in S)", Symbol::ELEM},
      {"x\\inS", "(x \\in S)", Symbol::ELEM},
      {"{1 .. 2, 5}", "{1..2,5}", Symbol::COLORSET_DEFINITION},
      {"{a, 1..5}", "{a,1..5}", Symbol::COLORSET_DEFINITION},
      {"S[x>2]", "{S,(x>2)}", Symbol::COLORSET_DEFINITION},
      {"f(1..3)", "f(1..3)", Symbol::FUNCTION_CALL},
      {"(a)", "a", Symbol::IDENT},
      {"(a,b)", "(a,b)", Symbol::TUPLE},
      {"((a,b))", "(a,b)", Symbol::TUPLE},
      {".5", "0.5", Symbol::DOUBLE},
      {"2e3", "2000", Symbol::DOUBLE},
      {"007", "7", Symbol::INTEGER},
      {"\"abc\"", "\"abc\"", Symbol::STRING},
      {"a /* note */ + 1 // tail", "(a+1)", Symbol::PLUS},
      {"a <> b", "(a!=b)", Symbol::NOT_EQUAL},
      {"a = b | c & d", "(((a==b)||c)&&d)", Symbol::AND},
      {"~a", "!a", Symbol::NOT},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    colexpr_node l_node;
    ASSERT_NO_THROW(l_node = parse(l_case.text));
    EXPECT_EQ(l_node.symbol, l_case.root);
    EXPECT_EQ(l_node.toString(), l_case.printed);
  }

  // A guarded element with a multiplicity is one EXPRESSION of three children.
  const colexpr_node l_term = parse("[x>1] 2`a ++ b").children[0];
  ASSERT_EQ(l_term.children.size(), 3u);
  EXPECT_EQ(l_term.children[0].symbol, Symbol::GUARD_EXPRESSION);
  EXPECT_EQ(l_term.children[1].symbol, Symbol::VALUE_EXPRESSION);
  EXPECT_EQ(l_term.children[2].text, "a");

  const colexpr_node l_string = parse("\"abc\"");
  EXPECT_EQ(boost::get<std::string>(l_string.value), "abc");
  EXPECT_TRUE(l_string.text.empty());
}

TEST(ColexprParser, FailingTextsAreWrappedWithTheExpression) {
  const char* const l_texts[] = {
      "{-1..2}", "1..2",  "x == y ++ z", "1.",      "",       "a +",      "[a] [b] c", "a`b`c",
      "\"a b\"", "number", "x;",         "(1..2)",  "{}",     "pä",       "a ++ [g]",  "(x==1) + 2",
      "[g] x == 1", "2`(x == 1)", "/* open", "99999999999 + 1",
  };
  for (const char* l_text : l_texts) {
    SCOPED_TRACE(l_text);
    try {
      parse(l_text);
      ADD_FAILURE() << "accepted";
    } catch (const exc::ParseExc& l_e) {
      const std::string l_what = l_e.what();
      EXPECT_NE(l_what.find("Parse exception: "), std::string::npos) << l_what;
      const std::string l_tail = std::string(" when parsing color expression <") + l_text + ">\n";
      ASSERT_GE(l_what.size(), l_tail.size());
      EXPECT_EQ(l_what.substr(l_what.size() - l_tail.size()), l_tail);
    }
  }
  try {
    parse("a +");
    FAIL();
  } catch (const exc::ParseExc& l_e) {
    const std::string l_what = l_e.what();
    EXPECT_NE(l_what.find("Parse exception: colexpr: Parse error  near \"\"\n when parsing color expression <a +>\n"),
              std::string::npos)
        << l_what;
  }
  // A failed parse leaves nothing behind for the next one.
  colexpr::col_expr_parser l_parser;
  EXPECT_THROW(l_parser("(a + "), exc::ParseExc);
  EXPECT_EQ(l_parser("a + 1").toString(), "(a+1)");
}

TEST(ColexprParser, DeepNestingIsRefused) {
  std::string l_text;
  for (int l_i = 0; l_i < 12000; ++l_i) l_text += "-";
  EXPECT_THROW(parse(l_text + "a"), exc::ParseExc);
  // Parentheses alone add no level to the tree.
  EXPECT_EQ(parse(std::string(12000, '(') + "a" + std::string(12000, ')')).text, "a");
  std::string l_calls;
  for (int l_i = 0; l_i < 12000; ++l_i) l_calls += "f(";
  l_calls += "a" + std::string(12000, ')');
  EXPECT_THROW(parse(l_calls), exc::ParseExc);
  std::string l_moderate;
  for (int l_i = 0; l_i < 200; ++l_i) l_moderate += "1`a" + std::to_string(l_i) + " ++ ";
  l_moderate += "b";
  EXPECT_EQ(parse(l_moderate).symbol, Symbol::MULTISET_PLUS);
}

TEST(ColexprPrinters, PlainLinearisedAndSymbolic) {
  colexpr_node l_double(Symbol::DOUBLE);
  l_double.value = 1.5e6;
  EXPECT_EQ(l_double.toString(), "1.5e+06");
  EXPECT_EQ(l_double.linearise(), "");
  EXPECT_EQ(op(Symbol::PRED, {integer(1)}).toString(), "(-1)");

  struct Case {
    const char* text;
    const char* linearised;
  };
  const Case l_cases[] = {{"(a, 1)", "_a_1"}, {"dot", "_dot"}, {"a + 1", "_a_1"}, {"(true, \"s\")", "_true_s"}};
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(parse(l_case.text).linearise(), l_case.linearised);
  }
  colexpr_node l_named = integer(1);
  l_named.text = "green";
  EXPECT_EQ(l_named.linearise(), "_green");
  EXPECT_EQ(l_named.toString(), "green");

  try {
    colexpr_node(Symbol::DOT).linearise();
    FAIL();
  } catch (const exc::Exc& l_e) {
    EXPECT_EQ(l_e.getMsg(), "illegal operator in linearisingStringBuilder::pre_order <DOT>\n");
  }
  try {
    op(Symbol::SUM, {integer(1)}).toString();
    FAIL();
  } catch (const exc::Exc& l_e) {
    EXPECT_EQ(l_e.getMsg(), "illegal operator in stringBuilder::pre_order <SUM>\n");
  }
  EXPECT_THROW(op(Symbol::NOT, {integer(1), integer(2)}).toString(), exc::Exc);

  EXPECT_EQ(parse("a").symbolize(), "{Symbol::IDENT(Symbol::IDENT)");
  EXPECT_EQ(parse("a + b").symbolize(), "{+{Symbol::IDENT(Symbol::IDENT)+}{Symbol::IDENT(Symbol::IDENT)(+)");

  std::ostringstream l_os;
  l_os << misc::expression<colexpr_node>(parse("(a,b)"));
  EXPECT_EQ(l_os.str(), "(a,b)");
}

TEST(ColexprPrinters, ColourResolution) {
  colexpr::environment l_env;
  l_env.registerIntColorset("I", ds::IntSet("{0..5}"));
  l_env.registerStringColorset("S", ds::StringSet("{red,green}"));
  l_env.registerVariable("x", "I");
  l_env.registerVariable("y", "I");
  l_env.registerVariable("s", "S");
  l_env.setIntVarValue("x", 1);
  l_env.setIntVarValue("y", 2);
  l_env.setStringVarValue("s", std::string("red"));
  l_env.functionRegistry.registerFunction("k", new functions::SimulatorFunction(3.0));

  const std::string l_separator = "#";
  struct Case {
    const char* text;
    const char* printed;
  };
  const Case l_cases[] = {
      {"x", "1"}, {"{x, y}", "1_2"}, {"(c, x)", "(c#,1)"}, {"{c}", "c"}, {"k + s", "(k+red)"}, {"all", ""},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    colexpr::stringBuilderWithColorResolution l_printer(l_env, l_separator);
    misc::visitor_complete_tree<colexpr::stringBuilder>(&l_printer).visit_(parse(l_case.text));
    EXPECT_EQ(l_printer.str(), l_case.printed);
  }
  const std::string l_none;
  colexpr::stringBuilderWithColorResolution l_plain(l_env, l_none);
  misc::visitor_complete_tree<colexpr::stringBuilder>(&l_plain).visit_(parse("(c, x)"));
  EXPECT_EQ(l_plain.str(), "(c,1)");
}
