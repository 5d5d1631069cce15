// Typing of colour expressions and their integer, string and set values in an environment.
#include <gtest/gtest.h>

#include "ColexprTestSupport.h"
#include "zelk/colexpr/DescriptorGenerator.h"
#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using colexpr::element_descriptor;
using colexpr::environment;
using colexpr_test::messageOf;
using colexpr_test::parse;

namespace {
std::string typeOf(const std::string& p_text, const environment& p_env) {
  return colexpr::describe(parse(p_text), p_env).toString();
}
}  // namespace

TEST(ColexprTyping, ExpressionsToDescriptors) {
  environment l_env = colexpr_test::makeEnvironment();
  element_descriptor l_subset = colexpr::describe(parse("I[x > 2]"), l_env);
  l_env.registerColorset("Big", l_subset, "I[x > 2]");
  element_descriptor l_mixed = colexpr::describe(parse("PROD(I, Big)"), l_env);

  struct Case {
    const char* text;
    const char* printed;
  };
  const Case l_cases[] = {
      {"1", "e<n>"},
      {"x", "e<n>"},
      {"x + 1", "e<n>"},
      {"x + \"a\"", "invalid"},
      {"unknown + 1", "e<n>"},
      {"\"a\"", "e<s>"},
      {"I", "s<I>"},
      {"S", "s<S>"},
      {"{1, 2, 3}", "s<n>"},
      {"{1..3, 5}", "s<n>"},
      {"{1, \"a\"}", "invalid"},
      {"PROD(I, C)", "s<I,C>"},
      {"(x, y)", "e<n,n>"},
      {"((x, s), y)", "e<<n,s>,n>"},
      {"(x, I)", "invalid"},
      {"x == 1", "guard"},
      {"x == 1 && c < 2", "guard"},
      {"x == \"a\"", "invalid"},
      {"unknown == 1", "guard"},
      {"!x", "guard"},
      {"x \\in I", "guard"},
      {"x \\in 3", "invalid"},
      {"[x > 1]", "guard"},
      {"[x]", "invalid"},
      {"2`x", "e<n>"},
      {"(x,y)`x", "e<n>"},  // the term has the type of its colour
      {"[x > 1] 2`x", "e<n>"},
      {"1`x ++ 2`y", "e<n>++e<n>"},
      {"1`(x, c) ++ (y, d) -- (1, 2)", "e<n,n>++e<n,n>++e<n,n>"},
      {"dot", "e<d>"},
      {"DOT", "s<d>"},
      {"true", "e<n>"},
      {"k", "e<n>"},
      {"green", "e<n>"},
      {"p", "e<I,C>"},
      {"-x", "e<n>"},
      {"CONCAT(s, \"x\")", "e<s>"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(typeOf(l_case.text, l_env), l_case.printed);
  }

  EXPECT_EQ(l_subset.type, element_descriptor::SUBSET);
  EXPECT_EQ(l_subset.toString(), "s<n>");
  EXPECT_EQ(l_subset.condition, "(x>2)");
  EXPECT_EQ(l_mixed.type, element_descriptor::SUBSET);
  EXPECT_EQ(l_mixed.toString(), "s<I,n>");
  EXPECT_EQ(l_mixed.condition, "(x>2)");

  // The registry is consulted first: a constant that is also a colour-set name is an element.
  environment l_clash = colexpr_test::makeEnvironment();
  l_clash.functionRegistry.registerFunction("I", new functions::SimulatorFunction(1.0));
  EXPECT_EQ(typeOf("I", l_clash), "e<n>");

  // The wrappers themselves check what they hold.
  EXPECT_EQ(colexpr::describe(parse("(x,y)`x").children[0], l_env).toString(), "invalid");
  EXPECT_EQ(colexpr::describe(parse("[x] 1`x").children[0], l_env).toString(), "invalid");
  const element_descriptor l_sum = colexpr::describe(parse("1`x ++ 2`y"), l_env);
  EXPECT_EQ(l_sum.type, element_descriptor::MULTISET);
  EXPECT_TRUE(colexpr::elementOf(colexpr::describe(parse("(x, c)"), l_env), l_env.lookUpColorset("P"), l_env));
}

TEST(ColexprTyping, MultisetsKeepOneFlatListOfTerms) {
  const environment l_env = colexpr_test::makeEnvironment();
  const element_descriptor l_three = colexpr::describe(parse("1`x ++ (2`y -- x) ++ [x > 1] z"), l_env);
  ASSERT_EQ(l_three.components.size(), 4u);
  EXPECT_EQ(l_three.expression, "(((1`x)++((2`y)--x))++([(x>1)]z))");
  for (const element_descriptor& l_term : l_three.components) EXPECT_EQ(l_term.toString(), "e<n>");

  // A marking of thousands of terms is typed term by term, not copied once per level.
  std::string l_text;
  for (int l_i = 0; l_i < 5000; ++l_i) l_text += "1`x ++ ";
  l_text += "y";
  const element_descriptor l_long = colexpr::describe(parse(l_text), l_env);
  EXPECT_EQ(l_long.components.size(), 5001u);
  EXPECT_EQ(l_long.expression.size(), parse(l_text).toString().size());
}

TEST(ColexprTyping, OperatorsWithoutARuleAreRefused) {
  const environment l_env = colexpr_test::makeEnvironment();
  EXPECT_EQ(messageOf([&] { colexpr::describe(parse("f(x)"), l_env); }),
            "illegal operator in descriptor_result::put <Symbol::FUNCTION_CALL>\n");
  colexpr::colexpr_node l_minus(colexpr::Symbol::UMINUS);
  l_minus.children.push_back(parse("x"));
  EXPECT_EQ(messageOf([&] { colexpr::describe(l_minus, l_env); }), "illegal operator in descriptor_result::put <UMINUS>\n");
}

TEST(ColexprEvaluation, IntegerSets) {
  environment l_env = colexpr_test::makeEnvironment();
  l_env.setIntVarValue("x", 2);
  struct Case {
    const char* text;
    const char* set;
  };
  const Case l_cases[] = {
      {"{5..1}", "{1..5}"},       {"{1..5}", "{1..5}"},     {"{1, 3..4, 7}", "{1,3..4,7}"}, {"I - {2, 3}", "{1,4..5}"},
      {"I * {4..9}", "{4..5}"},   {"I + {9}", "{1..5,9}"},  {"{red..blue}", "{0..2}"},      {"{k}", "{2}"},
      {"x", "{2}"},               {"C", "{0..2}"},          {"{true, 7}", "{1,7}"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_intset_generator>(parse(l_case.text), l_env).toString(), l_case.set);
  }
  const colexpr::intset_result l_true = colexpr::evaluate<colexpr::col_expr_intset_generator>(parse("true"), l_env);
  EXPECT_EQ(l_true.set[1], "true");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_intset_generator>(parse("Q"), l_env); }),
            "accessing undefined colorset: Q\n");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_intset_generator>(parse("x == 1"), l_env); }),
            "illegal operator in intset_result::put");
}

TEST(ColexprEvaluation, Integers) {
  environment l_env = colexpr_test::makeEnvironment();
  l_env.setIntVarValue("x", 1);
  l_env.setIntVarValue("y", 5);
  l_env.setIntVarValue("c", 0);
  struct Case {
    const char* text;
    int value;
  };
  const Case l_cases[] = {
      {"7 / 2", 3},  {"7 % 3", 1},   {"2 ^ 10", 1024}, {"x + y * 2", 11}, {"k", 2},      {"neg", -2},
      {"neg / 2 - 3", -4}, {"neg % 2", 0}, {"-x", 5},  {"+y", 1},         {"-(x + 1)", 1}, {"-c", 2},
      {"+c", 1},     {"true + true", 2}, {"green", 1}, {"0 - 7 / 2", -3}, {"(0 - 7) / 2", -3}, {"(0 - 7) % 2", -1},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_int_generator>(parse(l_case.text), l_env).value, l_case.value);
  }
  EXPECT_THROW(colexpr::evaluate<colexpr::col_expr_int_generator>(parse("x / 0"), l_env), exc::ZeroDivisionExc);
  EXPECT_THROW(colexpr::evaluate<colexpr::col_expr_int_generator>(parse("x % (y - 5)"), l_env), exc::ZeroDivisionExc);
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_int_generator>(parse("I"), l_env); }),
            "accessing unspecified value for variable: I\n");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_int_generator>(parse("z"), l_env); }),
            "accessing unspecified value for variable: z\n");
  EXPECT_THROW(colexpr::evaluate<colexpr::col_expr_int_generator>(parse("10 ^ 20"), l_env), exc::Exc);
  EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_int_generator>(parse("-x"), l_env).toString(), "5");
}

TEST(ColexprEvaluation, StringsAndStringSets) {
  environment l_env = colexpr_test::makeEnvironment();
  l_env.setStringVarValue("s", std::string("green"));
  l_env.setStringVarValue("t", std::string("red"));
  struct Case {
    const char* text;
    const char* value;
  };
  const Case l_cases[] = {
      {"CONCAT(\"ab\", s)", "\"abgreen\""}, {"-s", "\"blue\""}, {"+s", "\"red\""}, {"+t", "\"blue\""}, {"\"abc\"", "\"abc\""},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_string_generator>(parse(l_case.text), l_env).toString(), l_case.value);
  }
  EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_stringset_generator>(parse("S - {\"red\"}"), l_env).toString(), "{blue,green}");
  EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_stringset_generator>(parse("{s, \"x\"}"), l_env).toString(), "{green,x}");
  EXPECT_EQ(colexpr::evaluate<colexpr::col_expr_stringset_generator>(parse("S * {t}"), l_env).toString(), "{red}");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_stringset_generator>(parse("{\"a\"..\"b\"}"), l_env); }),
            "illegal operator in stringset_result::put");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_string_generator>(parse("k"), l_env); }),
            "string function not supported in col_expr_string_generator::pre_order");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_stringset_generator>(parse("k"), l_env); }),
            "string function not supported in col_expr_stringset_generator::pre_order");
  EXPECT_EQ(messageOf([&] { colexpr::evaluate<colexpr::col_expr_string_generator>(parse("s + t"), l_env); }),
            "illegal operator in string_result::put <+>\n");
}
