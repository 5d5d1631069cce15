// Preparation of colour expressions for unfolding: term collection, variable collection and
// ordering, colour-function expansion, and default expressions with auxiliary variables.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include "ColexprTestSupport.h"
#include "zelk/andl/Net.h"
#include "zelk/colexpr/Collectors.h"
#include "zelk/colexpr/DefaultExpression.h"
#include "zelk/colexpr/DescriptorGenerator.h"
#include "zelk/colexpr/ExpressionBuilder.h"
#include "zelk/colexpr/FunctionInstantiator.h"
#include "zelk/colexpr/VariableOrdering.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using colexpr::colexpr_node;
using colexpr::environment;
using colexpr::Symbol;
using colexpr_test::messageOf;
using colexpr_test::parse;
using Term = colexpr::col_expr_expression_collector::expression_repr;

namespace {

std::vector<Term> terms(const std::string& p_text, const environment& p_env) {
  std::vector<Term> l_terms;
  colexpr::col_expr_expression_collector l_collector(p_env, l_terms);
  misc::visitor_incomplete_tree<colexpr::col_expr_expression_collector>(&l_collector).visit_(parse(p_text));
  return l_terms;
}

// "-" before subtracted terms, the parts as "[guard]count`colour", absent parts left out.
std::string shown(const std::vector<Term>& p_terms) {
  std::string l_text;
  for (const Term& l_term : p_terms) {
    if (!l_text.empty()) l_text += " ";
    if (l_term.subtracted) l_text += "-";
    if (l_term.guard.symbol != Symbol::NONE) l_text += "[" + l_term.guard.toString() + "]";
    if (l_term.multiplicity.symbol != Symbol::NONE) l_text += l_term.multiplicity.toString() + "`";
    l_text += l_term.colour.toString();
  }
  return l_text;
}

std::string set(const std::set<std::string>& p_names) {
  std::string l_text;
  for (const std::string& l_name : p_names) l_text += (l_text.empty() ? "" : ",") + l_name;
  return l_text;
}

}  // namespace

TEST(ColexprCollection, TermsOfMultisets) {
  const environment l_env = colexpr_test::makeEnvironment();
  struct Case {
    const char* text;
    const char* terms;
  };
  const Case l_cases[] = {
      {"(A ++ B) -- C -- D", "A B -C -D"},
      {"A -- (B ++ C)", "A -B -C"},
      {"A -- B ++ C", "A -B C"},
      {"(A -- B) -- C", "A -B -C"},
      {"[x > 1] 2`(x, c) ++ y", "[(x>1)]2`(x,c) y"},
      {"2`x", "2`x"},
      {"[x > 1] x", "[(x>1)]x"},
      {"[x > 1] (2`x)", "[(x>1)]2`x"},
      {"x + 1", "(x+1)"},
      // A difference inside a subtracted operand gives its own subtrahends back.
      {"A -- (B -- C)", "A -B C"},
      {"A -- ((B -- C) ++ D)", "A -B C -D"},
      // A count or a guard before a bracketed multiset is each of its terms'.
      {"2`(A -- B)", "2`A -2`B"},
      {"(1)`(all)--((1)`(c))", "1`all -1`c"},
      {"[x > 1] (A ++ 2`B)", "[(x>1)]A [(x>1)]2`B"},
      {"3`(2`A)", "(3*2)`A"},
      {"[x > 1] 2`([y > 1] A)", "[((x>1)&&(y>1))]2`A"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(shown(terms(l_case.text, l_env)), l_case.terms);
  }
  const std::vector<Term> l_counted = terms("2`x", l_env);
  EXPECT_EQ(l_counted.at(0).guard.symbol, Symbol::NONE);

  colexpr_node l_broken(Symbol::EXPRESSION);
  std::vector<Term> l_terms;
  colexpr::col_expr_expression_collector l_collector(l_env, l_terms);
  std::ostringstream l_out;
  std::streambuf* l_old = std::cout.rdbuf(l_out.rdbuf());
  misc::visitor_incomplete_tree<colexpr::col_expr_expression_collector>(&l_collector).visit_(l_broken);
  std::cout.rdbuf(l_old);
  EXPECT_EQ(l_out.str(), "error in collector\n");
  ASSERT_EQ(l_terms.size(), 1u);
  EXPECT_EQ(l_terms[0].colour.symbol, Symbol::NONE);
}

TEST(ColexprCollection, VariablesAndFinder) {
  const environment l_env = colexpr_test::makeEnvironment();
  EXPECT_EQ(set(colexpr::collectVarNames(parse("(x, y) ++ 2`(x, green)"), l_env)), "x,y");
  EXPECT_EQ(set(colexpr::collectVarNames(parse("f(z, k) == red"), l_env)), "z");
  EXPECT_EQ(set(colexpr::collectVarNames(parse("green == k"), l_env)), "");
  EXPECT_EQ(set(colexpr::collectVarNames(parse("green == k"), l_env, {"q"})), "q");
  EXPECT_EQ(set(colexpr::collectVarNames(std::vector<misc::expression<colexpr_node>>{parse("x"), parse("s == t")}, l_env)),
            "s,t,x");
  const std::vector<Term> l_terms = terms("[c == d] y`(x, s)", l_env);
  EXPECT_EQ(set(colexpr::collectVarNames(l_terms.at(0), l_env)), "c,d,s,x,y");

  EXPECT_FALSE(colexpr::findExpression(parse("(x, y)"), Symbol::ALL));
  auto l_found = colexpr::findExpression(parse("f(all) ++ 2`g(1, all)"), Symbol::FUNCTION_CALL);
  ASSERT_TRUE(l_found);
  EXPECT_EQ(l_found->toString(), "f(all)");  // the first match in pre-order
  l_found = colexpr::findExpression(parse("g(f(1), 2)"), Symbol::FUNCTION_CALL);
  ASSERT_TRUE(l_found);
  EXPECT_EQ(l_found->toString(), "g(f(1),2)");  // an enclosing match comes before the ones inside it
  EXPECT_TRUE(colexpr::findExpression(parse("1`all"), Symbol::ALL));
}

namespace {

// A chain of the kind as deep as the expression builder lets a tree grow: every node holds a
// leaf and the rest of the chain, the innermost one the two leaves.
colexpr_node chain(Symbol::TType p_kind, const colexpr_node& p_leaf, const colexpr_node& p_last) {
  colexpr_node l_node(p_kind);
  l_node.children = {p_leaf, p_last};
  for (int l_depth = 1; l_depth < misc::expression_builder<colexpr_node>::kMaxDepth; ++l_depth) {
    colexpr_node l_outer(p_kind);
    l_outer.children.push_back(p_leaf);
    l_outer.children.push_back(std::move(l_node));
    l_node = std::move(l_outer);
  }
  return l_node;
}

colexpr_node ident(const std::string& p_name) {
  colexpr_node l_node(Symbol::IDENT);
  l_node.text = p_name;
  return l_node;
}

// Runs the work on a thread of a small stack, far smaller than one recursion per node takes.
void onSmallStack(const std::function<void()>& p_work) {
  pthread_attr_t l_attr;
  pthread_attr_init(&l_attr);
  pthread_attr_setstacksize(&l_attr, 256 * 1024);
  pthread_t l_thread;
  auto l_run = [](void* p_work) -> void* {
    (*static_cast<const std::function<void()>*>(p_work))();
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&l_thread, &l_attr, l_run, const_cast<std::function<void()>*>(&p_work)));
  pthread_join(l_thread, nullptr);
  pthread_attr_destroy(&l_attr);
}

}  // namespace

// The collectors walk trees of the deepest nesting the readers take on a small stack.
TEST(ColexprCollection, TheDeepestTreesAreWalkedOnASmallStack) {
  const environment l_env = colexpr_test::makeEnvironment();
  const misc::expression<colexpr_node> l_sum = chain(Symbol::PLUS, ident("x"), ident("y"));
  const misc::expression<colexpr_node> l_all = chain(Symbol::PLUS, ident("x"), colexpr_node(Symbol::ALL));
  const misc::expression<colexpr_node> l_difference = chain(Symbol::MULTISET_MINUS, ident("green"), ident("red"));
  std::set<std::string> l_names;
  bool l_found = false;
  std::vector<Term> l_terms;
  onSmallStack([&] {
    l_names = colexpr::collectVarNames(l_sum, l_env);
    l_found = colexpr::findExpression(l_all, Symbol::ALL) != nullptr;
    colexpr::col_expr_expression_collector l_collector(l_env, l_terms);
    l_collector.check(l_difference);
  });
  EXPECT_EQ(set(l_names), "x,y");
  EXPECT_TRUE(l_found);
  // green -- (green -- (... -- red)): each level down turns the sign, so every second term is
  // subtracted.
  ASSERT_EQ(l_terms.size(), size_t(misc::expression_builder<colexpr_node>::kMaxDepth) + 1);
  for (size_t l_n = 0; l_n < l_terms.size(); ++l_n) ASSERT_EQ(l_terms[l_n].subtracted, l_n % 2 == 1) << l_n;
  EXPECT_EQ(l_terms.back().colour.text, "red");
}

TEST(ColexprOrdering, VariablesSharingComparisonsStandTogether) {
  const environment l_env = colexpr_test::makeEnvironment();
  struct Case {
    std::vector<const char*> guards;
    std::vector<std::string> variables;
    std::vector<std::string> ordered;
  };
  const Case l_cases[] = {
      {{}, {"z", "x", "y"}, {"x", "y", "z"}},
      {{"true"}, {"z", "x", "y"}, {"x", "y", "z"}},
      {{"x == y"}, {"x", "y", "z"}, {"y", "x", "z"}},
      {{"x == y && y == z"}, {"x", "y", "z"}, {"z", "y", "x"}},
      {{"x == y", "y == z"}, {"x", "y", "z"}, {"z", "y", "x"}},
      {{"c == green", "x + y == z"}, {"c", "x", "y", "z"}, {"z", "y", "x", "c"}},
      {{"x + y == z", "x + y == z"}, {"a", "x", "y", "z"}, {"z", "y", "x", "a"}},
      {{"(x, y) == (1, z)"}, {"x", "y", "z"}, {"z", "y", "x"}},
      {{"x == w"}, {"x"}, {"x", "w"}},
  };
  for (const Case& l_case : l_cases) {
    std::vector<misc::expression<colexpr_node>> l_guards;
    std::string l_label;
    for (const char* l_guard : l_case.guards) {
      l_guards.push_back(parse(l_guard));
      l_label += std::string(l_guard) + "; ";
    }
    SCOPED_TRACE(l_label);
    std::vector<std::string> l_variables = l_case.variables;
    colexpr::variable_ordering(l_guards, l_env, l_variables);
    EXPECT_EQ(l_variables, l_case.ordered);
  }

  colexpr::dependency_structure l_structure;
  l_structure.inc("a", "b");
  l_structure.inc("a", "b");
  l_structure.inc("a", "c");
  l_structure.inc("b", "a");
  EXPECT_EQ(l_structure.maxima.at("a"), 2u);
  EXPECT_EQ(l_structure.toString(), "\n a {c: 1 b: 2 }\n\n b {a: 1 }\n");
  // c is only ever a partner of a, which b's partners list before it: it is not taken.
  EXPECT_EQ(l_structure.lin(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(l_structure.maxima.empty());
}

namespace {

environment functionEnvironment() {
  environment l_env = colexpr_test::makeEnvironment();
  using Params = andl::ColorFunction::Params;
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("f", "P", Params{{"I", "x"}, {"I", "y"}}, "(y,x)"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("g", "P", Params{{"I", "x"}}, "f(x,x)"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("h", "I", Params{{"I", "x"}, {"I", "x"}}, "x + 1"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("self", "I", Params{{"I", "x"}}, "self(x) + 1"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("ping", "I", Params{{"I", "x"}}, "(pong(x), 1)"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("pong", "I", Params{{"I", "x"}}, "x + ping(x)"));
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("bad", "I", Params{}, "1 +"));
  return l_env;
}

std::string expanded(const std::string& p_text, const environment& p_env) {
  colexpr_node l_tree = parse(p_text);
  colexpr::instantiateFunctions(l_tree, p_env);
  return l_tree.toString();
}

}  // namespace

TEST(ColexprInstantiation, CallsBecomeBodies) {
  const environment l_env = functionEnvironment();
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case l_cases[] = {
      {"f(1,2)", "(2,1)"},
      {"f(y,x)", "(x,y)"},
      {"g(3)", "(3,3)"},
      {"f(g(3),1)", "(1,(3,3))"},
      {"1`f(x+1, c) ++ g(2)", "((1`(c,(x+1)))++(2,2))"},
      {"h(1, 2)", "(1+1)"},
      {"max(f(1,2), g(y))", "max((2,1),(y,y))"},
      {"unknown()", "unknown()"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(expanded(l_case.text, l_env), l_case.expanded);
  }
}

TEST(ColexprInstantiation, RecursionAndArityMismatchAreRefused) {
  const environment l_env = functionEnvironment();
  EXPECT_EQ(messageOf([&] { expanded("self(1)", l_env); }), "colour function self calls itself: self -> self\n");
  EXPECT_EQ(messageOf([&] { expanded("(x, ping(2))", l_env); }),
            "colour function ping calls itself: ping -> pong -> ping\n");
  EXPECT_EQ(messageOf([&] { expanded("f(1)", l_env); }),
            "colour function f takes 2 arguments, the call f(1) gives 1\n");
  EXPECT_EQ(messageOf([&] { expanded("g(1, 2)", l_env); }),
            "colour function g takes 1 arguments, the call g(1,2) gives 2\n");
  EXPECT_THROW(expanded("bad()", l_env), exc::ParseExc);

  colexpr::function_instantiator l_instantiator(l_env);
  EXPECT_FALSE(l_instantiator(parse("nothing(1)")));
  EXPECT_EQ(l_instantiator.instantiated.symbol, Symbol::NONE);
  EXPECT_TRUE(l_instantiator(parse("f(1, 2)")));
  EXPECT_EQ(l_instantiator.instantiated.toString(), "(2,1)");
}

TEST(ColexprDefaultExpressions, CreatorNamesAndRegistersAuxiliaryVariables) {
  environment l_env = colexpr_test::makeEnvironment();
  colexpr::element_descriptor l_dot(colexpr::element_descriptor::SET, "d");
  l_env.registerColorset("Dot", l_dot, "dot");
  colexpr::element_descriptor l_nested = colexpr::describe(parse("PROD(P, I)"), l_env);
  l_env.registerColorset("Q", l_nested, "PROD(P, I)");
  colexpr::element_descriptor l_pairs;
  l_pairs.type = colexpr::element_descriptor::SET;
  l_pairs.types.add("<I,S>");
  l_pairs.types.add("C");
  l_env.registerColorset("N", l_pairs, "");

  std::vector<std::string> l_none;
  colexpr::DefaultExpressionCreator l_creator(l_env, l_none, "");
  EXPECT_EQ(l_creator("Dot"), "dot");
  EXPECT_EQ(l_env.nrAuxilaryVariables(), 0u);
  EXPECT_EQ(l_creator("P"), "(_P__AUX_VAR_0,_P__AUX_VAR_1)");
  EXPECT_EQ(l_env.getVarColorsetName("_P__AUX_VAR_0"), "I");
  EXPECT_EQ(l_env.getVarColorsetName("_P__AUX_VAR_1"), "C");
  EXPECT_EQ(l_creator("P"), "(_P__AUX_VAR_0,_P__AUX_VAR_1)");
  EXPECT_EQ(l_env.nrAuxilaryVariables(), 2u);
  EXPECT_EQ(l_creator("I"), "_I__AUX_VAR_0");
  EXPECT_EQ(l_env.getVarColorsetName("_I__AUX_VAR_0"), "I");
  EXPECT_EQ(l_creator("N"), "((_N__AUX_VAR_0,_N__AUX_VAR_1),_N__AUX_VAR_2)");
  EXPECT_EQ(l_env.getVarColorsetName("_N__AUX_VAR_1"), "S");
  EXPECT_EQ(l_creator("Unknown"), "");

  // Given names serve the components of their own colour set; a name that is no variable fits
  // any; a variable of another colour set (p is of P) is never reused for a component.
  std::vector<std::string> l_given = {"p", "q"};
  colexpr::DefaultExpressionCreator l_withNames(l_env, l_given, "");
  EXPECT_EQ(l_withNames("I"), "q");
  EXPECT_EQ(l_withNames("I"), "q");
  EXPECT_EQ(l_withNames("C"), "q");
  l_given = {"a"};
  EXPECT_EQ(l_withNames("P"), "(a,_P__AUX_VAR_1)");  // _P__AUX_VAR_0 is of I, the component of C
  l_given = {"c", "x"};  // ascending names: c of C stands before x of I
  EXPECT_EQ(l_withNames("P"), "(x,c)");
  l_given = {"c"};
  EXPECT_EQ(l_withNames("P"), "(_P__AUX_VAR_0,c)");
  // A generated name that a variable of another colour set holds is passed over.
  l_env.registerVariable("_I__AUX_VAR_1", "C");
  l_given.clear();
  EXPECT_EQ(l_withNames("P"), "(_P__AUX_VAR_0,_P__AUX_VAR_1)");
  environment l_clash = colexpr_test::makeEnvironment();
  l_clash.registerVariable("_I__AUX_VAR_0", "C");
  colexpr::DefaultExpressionCreator l_clashing(l_clash, l_given, "");
  EXPECT_EQ(l_clashing("I"), "_I__AUX_VAR_1");
  EXPECT_EQ(l_clash.getVarColorsetName("_I__AUX_VAR_1"), "I");

  l_env.removeAuxilaryVariables();
  EXPECT_FALSE(l_env.isVariable("_P__AUX_VAR_0"));
}

TEST(ColexprDefaultExpressions, FlatteningProductVariablesAllAndAuto) {
  environment l_env = colexpr_test::makeEnvironment();
  colexpr::element_descriptor l_pairs = colexpr::describe(parse("PROD(P, I)"), l_env);
  l_env.registerColorset("Q", l_pairs, "PROD(P, I)");
  l_env.registerVariable("q", "Q");

  struct Case {
    const char* colorset;
    const char* text;
    const char* flattened;
  };
  const Case l_cases[] = {
      {"P", "all", "all(_P__ALL_VAR_0,_P__ALL_VAR_1)"},
      {"P", "2`auto", "(2`auto(_P__AUTO_VAR_0,_P__AUTO_VAR_1))"},
      {"Q", "(p, y)", "((_P_p0,_P_p1),y)"},
      {"P", "(x, c)", "(x,c)"},
      // The inner tuple's components take their positions in the enclosing colour set.
      {"Q", "((x, all), z)", "((x,all_I__ALL_VAR_0),z)"},
      {"P", "(x, c, y)", "(x,c,y)"},
      {"", "p == (1, green)", "((_P_p0,_P_p1)==(1,green))"},
      {"", "q", "((_Q_q0,_Q_q1),_Q_q2)"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    std::vector<std::string> l_none;
    colexpr::DefaultExpressionCreator l_creator(l_env, l_none, l_case.colorset);
    colexpr::col_expr_variable_substituter l_substituter(l_creator);
    colexpr_node l_tree = parse(l_case.text);
    misc::modifier_complete_tree<colexpr::col_expr_variable_substituter>(&l_substituter).visit_(l_tree, colexpr_node());
    EXPECT_EQ(l_tree.toString(), l_case.flattened);
    EXPECT_EQ(l_substituter.colorsets.size(), 1u);
  }
  EXPECT_EQ(l_env.getVarColorsetName("_P_p0"), "I");
  EXPECT_EQ(l_env.getVarColorsetName("_I__ALL_VAR_0"), "I");

  // An all without a colour set has no default expression.
  std::vector<std::string> l_none;
  colexpr::DefaultExpressionCreator l_creator(l_env, l_none, "");
  colexpr::col_expr_variable_substituter l_substituter(l_creator);
  colexpr_node l_guard = parse("(1, all)");
  EXPECT_THROW(misc::modifier_complete_tree<colexpr::col_expr_variable_substituter>(&l_substituter)
                   .visit_(l_guard, colexpr_node()),
               exc::ParseExc);

  colexpr::col_expr_expression_substituter l_replace(Symbol::ALL, parse("(1, 2)"));
  colexpr_node l_tree = parse("all ++ 2`all");
  misc::modifier_complete_tree<colexpr::col_expr_expression_substituter>(&l_replace).visit_(l_tree, colexpr_node());
  EXPECT_EQ(l_tree.toString(), "((1,2)++(2`(1,2)))");
}
