// The two guard representations of the net unfolder against brute force and against each
// other, their edge cases, and the diagram abstraction by comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ColexprTestSupport.h"
#include "IddTestSupport.h"
#include "zelk/colexpr/GuardEvaluator.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/eval/ColExprEvaluator.h"
#include "zelk/functions/eval/ColourComparisons.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/idd/IddAbstract.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

using namespace zelkmc;
using colexpr::colexpr_node;
using colexpr::environment;
using colexpr::Symbol;
using colexpr_test::messageOf;
using colexpr_test::parse;
using idd::Idd;
using Guards = std::vector<misc::expression<colexpr_node>>;
// One solution: the value of each variable by name.
using Assignment = std::map<std::string, int>;

namespace {

// Keeps the order of the texts; an empty list gives no guards, a case the tests ask for on
// purpose.
Guards guardsOf(const std::vector<std::string>& p_texts) {
  Guards l_guards;
  for (const std::string& l_text : p_texts) l_guards.push_back(parse(l_text));
  return l_guards;
}

// The solutions in the order a representation hands them out.
template <class Rep>
std::vector<Assignment> drain(Rep& p_rep, const std::vector<std::string>& p_names) {
  // next() returns null when no solution is left, and value() speaks of the solution next() has
  // just reached, so the values are copied out before the following call. Without names each
  // solution is an empty map, and the length of the list still tells one solution from none.
  std::vector<Assignment> l_solutions;
  while (p_rep.next()) {
    Assignment l_values;
    for (const std::string& l_name : p_names) l_values[l_name] = p_rep.value(l_name);
    l_solutions.push_back(l_values);
  }
  EXPECT_EQ(p_rep.next(), nullptr);  // exhausted stays exhausted
  return l_solutions;
}

// The guards, environment and names come in as copies because the representation gets them as
// objects it may change. It does rearrange the names: after the constructor p_names holds the
// diagram's own order, which p_order hands to a caller that wants to check the sequence of the
// solutions.
std::vector<Assignment> iddSolutions(Guards p_guards, environment p_env, std::vector<std::string> p_names, bool p_negate,
                                     std::vector<std::string>* p_order = nullptr) {
  unfolding::idd_guard_representation l_rep(p_guards, p_env, p_names, p_negate);
  if (p_order) *p_order = p_names;
  return drain(l_rep, p_names);
}

// Solutions come in whatever order the search finds them, so the tests compare them as sets.
std::vector<Assignment> gecodeSolutions(const Guards& p_guards, const environment& p_env, std::vector<std::string> p_names,
                                        bool p_negate) {
  unfolding::gecode_guard_representation l_rep(p_guards, p_env, p_names, p_negate);
  // With negation and no guard the contract's answer is "none"; the caller tests the count.
  if (p_negate && l_rep.guardCount() == 0) return {};
  return drain(l_rep, p_names);
}

// Order and repeats are lost here, so a test that must notice a solution given twice has to
// compare the sizes as well.
std::set<Assignment> asSet(const std::vector<Assignment>& p_list) { return std::set<Assignment>(p_list.begin(), p_list.end()); }

// Every assignment of the named integer variables under which every guard holds (none holds,
// negated), found by the colour-expression evaluator.
std::set<Assignment> bruteForce(const Guards& p_guards, environment p_env, const std::vector<std::string>& p_names,
                                bool p_negate) {
  // Walks the cross product of the colour sets with one index per name, like the wheels of a
  // counter, and asks the evaluator about each combination. It shares no solving step with the two
  // representations, which makes it usable as their oracle.
  std::set<Assignment> l_result;
  std::vector<std::vector<int>> l_domains;
  for (const std::string& l_name : p_names) {
    std::vector<int> l_values;
    // Both ends of an interval belong to it, hence the <=; a set with a gap such as {1..2,5} lists
    // 1, 2 and 5.
    for (const auto& l_range : p_env.getIntVarColorset(l_name).intervals())
      for (int v = l_range.first; v <= l_range.second; ++v) l_values.push_back(v);
    l_domains.push_back(l_values);
  }
  // Without names the loop body still runs once, on the empty assignment, and then returns.
  std::vector<size_t> l_index(p_names.size(), 0);
  for (;;) {
    Assignment l_values;
    for (size_t i = 0; i < p_names.size(); ++i) {
      // An empty colour set leaves no assignment at all. The return comes in the first pass,
      // before anything is inserted and before an index reads from the empty list.
      if (l_domains[i].empty()) return l_result;
      l_values[p_names[i]] = l_domains[i][l_index[i]];
      // p_env is this function's own copy, so the values set here do not reach the caller's
      // environment.
      p_env.setIntVarValue(p_names[i], l_domains[i][l_index[i]]);
    }
    // These starting values decide the case of no guards: l_all stays true, so every assignment
    // counts when not negated.
    bool l_all = true, l_any = false;
    for (const auto& l_guard : p_guards) {
      const bool l_holds = colexpr::holds(l_guard, p_env);
      l_all = l_all && l_holds;
      l_any = l_any || l_holds;
    }
    // Negated means that no guard holds, not that some guard fails: for b == 1 and b == 2 over
    // 1..3 only b = 3 is left, though each of the three values fails at least one guard. Negating
    // an empty list gives nothing, the same answer the representations are held to.
    if (p_negate ? (!l_any && !p_guards.empty()) : l_all) l_result.insert(l_values);
    // Steps the counter, the first name turning fastest. With two names of five values the indices
    // (4,0) become (0,1): the first wraps and carries into the second. When every index wraps, i
    // reaches the number of names and the walk is over.
    size_t i = 0;
    while (i < p_names.size() && ++l_index[i] == l_domains[i].size()) l_index[i++] = 0;
    if (i == p_names.size()) return l_result;
  }
}

// Draws random guard texts that both representations accept: comparisons of integer terms, joined
// by !, && and ||. The depth passed down falls by one at each level, which bounds the size of a
// text, and the brackets make its structure independent of operator precedence.
class GuardTexts {
 public:
  GuardTexts(std::mt19937& p_rng, std::vector<std::string> p_vars) : m_rng(p_rng), m_vars(std::move(p_vars)) {}
  std::string term(int p_depth) {
    // Depth 0 forces a leaf, and deeper down one draw in three ends early. A third of the leaves
    // are constants from 0 to 5, so for variables over 1..5 the 0 is a value no variable takes.
    if (p_depth == 0 || pick(3) == 0) return pick(3) == 0 ? std::to_string(pick(6)) : m_vars[pick(m_vars.size())];
    // Division is left out because the constraint search refuses it.
    static const char* const kOps[] = {"+", "-", "*"};
    return "(" + term(p_depth - 1) + " " + kOps[pick(3)] + " " + term(p_depth - 1) + ")";
  }
  std::string guard(int p_depth) {
    // At depth 0 the choice is fixed to a comparison; above that, each of the four forms is
    // equally likely.
    const unsigned l_choice = p_depth == 0 ? 0 : pick(4);
    if (l_choice == 1) return "!(" + guard(p_depth - 1) + ")";
    if (l_choice == 2) return "(" + guard(p_depth - 1) + " && " + guard(p_depth - 1) + ")";
    if (l_choice == 3) return "(" + guard(p_depth - 1) + " || " + guard(p_depth - 1) + ")";
    static const char* const kCmp[] = {"==", "!=", "<", "<=", ">", ">="};
    // The terms have depth 2 whatever the depth of the guard, so even the smallest guard can hold
    // up to four leaves on each side.
    return term(2) + " " + kCmp[pick(6)] + " " + term(2);
  }

 private:
  // A number from 0 to p_n - 1, as the distribution includes both ends. p_n must be at least 1:
  // for 0 the subtraction would wrap round to the largest unsigned value.
  unsigned pick(size_t p_n) { return std::uniform_int_distribution<unsigned>(0, unsigned(p_n) - 1)(m_rng); }
  // The caller's generator, not a copy: successive objects carry on its sequence instead of
  // drawing the same texts again. It must outlive this object.
  std::mt19937& m_rng;
  std::vector<std::string> m_vars;
};

// Adds small sets with one peculiarity each to the common environment: G has a gap, E is empty,
// and R holds strings. The others are short enough to list their solutions by hand.
environment smallEnvironment() {
  environment l_env = colexpr_test::makeEnvironment();
  l_env.registerIntColorset("A", ds::IntSet("{1..2}"));
  l_env.registerIntColorset("B", ds::IntSet("{1..3}"));
  l_env.registerIntColorset("G", ds::IntSet("{1..2,5}"));
  l_env.registerIntColorset("Q", ds::IntSet("{1..4}"));
  l_env.registerIntColorset("E", ds::IntSet());
  l_env.registerStringColorset("R", ds::StringSet("{b,a}"));
  l_env.registerVariable("a", "A");
  l_env.registerVariable("b", "B");
  l_env.registerVariable("b2", "B");
  l_env.registerVariable("g", "G");
  l_env.registerVariable("q", "Q");
  l_env.registerVariable("q2", "Q");
  l_env.registerVariable("e", "E");
  l_env.registerVariable("r", "R");
  l_env.functionRegistry.registerFunction("c27", new functions::SimulatorFunction(2.7));
  return l_env;
}

}  // namespace

TEST(UnfoldingGuards, BothEnginesAgreeWithBruteForceOnRandomGuards) {
  const environment l_env = colexpr_test::makeEnvironment();  // x, y, z range over 1..5
  // A fixed seed, so a failing round comes back when the test is run again.
  std::mt19937 l_rng(20261217);
  for (int l_round = 0; l_round < 60; ++l_round) {
    // The three settings of a round have periods 2, 3 and 4, chosen so that any twelve rounds in a
    // row meet every combination of two or three variables, one or two guards, and plain or
    // negated.
    const std::vector<std::string> l_names = l_round % 2 ? std::vector<std::string>{"x", "y", "z"}
                                                         : std::vector<std::string>{"x", "y"};
    GuardTexts l_texts(l_rng, l_names);
    std::vector<std::string> l_guardTexts{l_texts.guard(2)};
    if (l_round % 3 == 0) l_guardTexts.push_back(l_texts.guard(1));
    const bool l_negate = l_round % 4 >= 2;
    SCOPED_TRACE(l_guardTexts.front() + (l_guardTexts.size() > 1 ? " ; " + l_guardTexts.back() : "") +
                 (l_negate ? " (negated)" : ""));
    const Guards l_guards = guardsOf(l_guardTexts);
    const std::set<Assignment> l_expected = bruteForce(l_guards, l_env, l_names, l_negate);

    std::vector<std::string> l_order;
    const std::vector<Assignment> l_idd = iddSolutions(l_guards, l_env, l_names, l_negate, &l_order);
    EXPECT_EQ(asSet(l_idd), l_expected);
    // The set comparison above hides repeats; equal sizes rule them out.
    EXPECT_EQ(l_idd.size(), l_expected.size()) << "a solution came twice";
    // The diagram hands out its solutions in lexicographic order of the rearranged names.
    auto l_key = [&l_order](const Assignment& p_a) {
      // An Assignment is sorted by variable name, which need not be the diagram's order, so the
      // values are lined up by l_order before they are compared.
      std::vector<int> l_values;
      for (const std::string& l_name : l_order) l_values.push_back(p_a.at(l_name));
      return l_values;
    };
    EXPECT_TRUE(std::is_sorted(l_idd.begin(), l_idd.end(),
                               [&](const Assignment& p_a, const Assignment& p_b) { return l_key(p_a) < l_key(p_b); }));

    const std::vector<Assignment> l_gecode = gecodeSolutions(l_guards, l_env, l_names, l_negate);
    EXPECT_EQ(asSet(l_gecode), l_expected);
    EXPECT_EQ(l_gecode.size(), l_expected.size()) << "a solution came twice";
  }
}

TEST(UnfoldingGuards, EdgeCasesOfBothEngines) {
  const environment l_env = smallEnvironment();
  struct Case {
    std::vector<std::string> guards;
    std::vector<std::string> names;
    bool negate;
    std::vector<Assignment> iddOrder;  // the diagram's order; the search may give another
  };
  // With neither guards nor names there is exactly one solution, the empty assignment, and negated
  // there is none. In the case of q * q2 the expected list runs by q2 = 1, 2, 4, since the diagram
  // puts q2 before q.
  const Case l_cases[] = {
      {{}, {}, false, {Assignment{}}},
      {{}, {}, true, {}},
      {{"1 == 1"}, {}, false, {Assignment{}}},
      {{"1 == 2"}, {}, false, {}},
      {{}, {"a", "b"}, false,
       {{{"a", 1}, {"b", 1}}, {{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 3}},
        {{"a", 2}, {"b", 1}}, {{"a", 2}, {"b", 2}}, {{"a", 2}, {"b", 3}}}},
      {{}, {"a", "b"}, true, {}},
      {{}, {"g"}, false, {{{"g", 1}}, {{"g", 2}}, {{"g", 5}}}},
      {{"b < b2"}, {"b", "b2"}, false,
       {{{"b", 1}, {"b2", 2}}, {{"b", 1}, {"b2", 3}}, {{"b", 2}, {"b2", 3}}}},
      {{"q == 2 || q == 3"}, {"q"}, false, {{{"q", 2}}, {{"q", 3}}}},
      {{"!(q == 1)"}, {"q"}, false, {{{"q", 2}}, {{"q", 3}}, {{"q", 4}}}},
      {{"b == 1", "b == 2"}, {"b"}, true, {{{"b", 3}}}},
      {{"b + 1 == b2"}, {"b", "b2"}, false, {{{"b", 1}, {"b2", 2}}, {{"b", 2}, {"b2", 3}}}},
      {{"q * q2 == 4"}, {"q", "q2"}, false,
       {{{"q", 4}, {"q2", 1}}, {{"q", 2}, {"q2", 2}}, {{"q", 1}, {"q2", 4}}}},  // q2 comes first
      {{"q == c27"}, {"q"}, false, {{{"q", 2}}}},  // the constant 2.7 counts as 2
      {{"true"}, {"a"}, false, {{{"a", 1}}, {{"a", 2}}}},
      {{"false"}, {"a"}, false, {}},
      {{"true"}, {"a"}, true, {}},
      {{"false || a == 2"}, {"a"}, false, {{{"a", 2}}}},
      {{}, {"e", "a"}, false, {}},  // an empty colour set: no assignment, no error
      {{"e == a"}, {"e", "a"}, false, {}},
  };
  for (const Case& l_case : l_cases) {
    std::string l_label;
    for (const std::string& l_guard : l_case.guards) l_label += l_guard + "; ";
    SCOPED_TRACE(l_label + (l_case.negate ? "negated" : ""));
    const Guards l_guards = guardsOf(l_case.guards);
    // Compared as lists, so the order and any repeat count here; the search below is compared as a
    // set only.
    EXPECT_EQ(iddSolutions(l_guards, l_env, l_case.names, l_case.negate), l_case.iddOrder);
    EXPECT_EQ(asSet(gecodeSolutions(l_guards, l_env, l_case.names, l_case.negate)), asSet(l_case.iddOrder));
  }

  // A string colour set: the diagram takes the positions in byte order; the search refuses it.
  {
    environment l_strings = l_env;
    // The values handed out are positions, 0 and 1, not the strings of the colour set.
    EXPECT_EQ(iddSolutions({}, l_strings, {"r"}, false), (std::vector<Assignment>{{{"r", 0}}, {{"r", 1}}}));
    std::vector<std::string> l_names{"r"};
    EXPECT_EQ(messageOf([&] { unfolding::gecode_guard_representation(Guards{}, l_strings, l_names, false); }),
              "wrong set type 'R' for variable 'r'\n");
  }
  // Division is the diagram's alone.
  EXPECT_EQ(iddSolutions(guardsOf({"q / 2 == 1"}), l_env, {"q"}, false),
            (std::vector<Assignment>{{{"q", 2}}, {{"q", 3}}}));
}

TEST(UnfoldingGuards, RefusalsNameTheirCause) {
  const environment l_env = smallEnvironment();
  struct Case {
    std::string guard;
    std::string iddMessage;     // empty: the diagram accepts it
    std::string gecodeMessage;
  };
  const Case l_cases[] = {
      {"(a == 1) -> (b == 1)", "illegal operator in guard_result::put <->>\n", "illegal operator in guard_result::put <->>\n"},
      {"a / 2 == 1", "", "illegal operator in guard_result::put </>\n"},
      {"a == w", "unknown name 'w' in the guard comparison a == w\n", "unknown name 'w' in a guard of the constraint search\n"},
      {"a + 1", "the guard operand (a+1) is no truth value\n", "the guard operand <+> is no truth value\n"},
      {"a", "the guard operand a is no truth value\n", "the guard operand <Symbol::IDENT> is no truth value\n"},
      {"!(a + 1)", "the guard operand (a+1) is no truth value\n", "the guard operand <+> is no truth value\n"},
      {"f(a) == 1", "", "cannot substitude function in gecode_constraint_generator::pre_order <f>\n"},
      {"a == 2.5", "", "the constraint search takes no value 2.5 in a guard\n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.guard);
    const Guards l_guards = guardsOf({l_case.guard});
    std::vector<std::string> l_names{"a", "b"};
    // With an empty message this check is passed over, and the case speaks for the search alone.
    if (!l_case.iddMessage.empty()) {
      environment l_copy = l_env;
      // Nothing calls next() here: the refusal has to come from the constructor.
      EXPECT_EQ(messageOf([&] { unfolding::idd_guard_representation(const_cast<Guards&>(l_guards), l_copy, l_names, false); }),
                l_case.iddMessage);
    }
    // Set afresh, because the diagram's constructor may have rearranged the names.
    l_names = {"a", "b"};
    EXPECT_EQ(messageOf([&] { unfolding::gecode_guard_representation(l_guards, l_env, l_names, false); }),
              l_case.gecodeMessage);
  }
}

TEST(UnfoldingGuards, UnaryMinusNegates) {
  const environment l_env = smallEnvironment();
  // -(q) + 5 == b: a minus node with one operand, as other readers build it.
  colexpr_node l_guard = parse("q + 5 == b");
  colexpr_node l_minus(Symbol::MINUS);
  // q is copied under the minus first, since the next step overwrites the node it is taken from:
  // the first operand of the sum, itself the first operand of the comparison.
  l_minus.children.push_back(l_guard.children[0].children[0]);
  l_guard.children[0].children[0] = l_minus;
  const Guards l_guards{l_guard};
  // b = 5 - q: q = 4, 3 and 2 give 1, 2 and 3, while q = 1 would give 4, which is outside B.
  const std::set<Assignment> l_expected{{{"b", 1}, {"q", 4}}, {{"b", 2}, {"q", 3}}, {{"b", 3}, {"q", 2}}};
  EXPECT_EQ(asSet(iddSolutions(l_guards, l_env, {"b", "q"}, false)), l_expected);
  EXPECT_EQ(asSet(gecodeSolutions(l_guards, l_env, {"b", "q"}, false)), l_expected);
}

namespace {

// A rate function over the box variables x0, x1, x2 (ids 0, 1, 2) with its evaluator.
struct Side {
  explicit Side(const std::string& p_text) {
    functions::FunctionRegistry l_registry;
    functions::SIMFunctionBuilder l_builder(l_registry);
    functions::BisonFunctionParser l_parser(l_builder);
    // The text must yield a SimulatorFunction; for another type the cast gives null, and the next
    // step already uses the pointer.
    function.reset(dynamic_cast<functions::SimulatorFunction*>(functions::parseFunctionString(l_parser, p_text)));
    function->setVariableIds({{"x0", 0}, {"x1", 1}, {"x2", 2}}, functions::convertOptions());
    evaluator.reset(new functions::ColExprEvaluator(*function));
    environment l_env;
    l_env.registerIntColorset("D", ds::IntSet("{0..3}"));
    for (const char* l_name : {"x0", "x1", "x2"}) l_env.registerVariable(l_name, "D");
    // The same ids as given to the function above. They are also the variable numbers of the
    // diagram, so a value stored in the argument under id v is the one both the function and the
    // evaluator read for x0, x1 or x2.
    l_env.variableIds = {{"x0", 0}, {"x1", 1}, {"x2", 2}};
    evaluator->init(l_env);
    argument.reset(function->createFunctionArgument());
  }
  // Declared first and so destroyed last, after the evaluator and the argument that were made from
  // it.
  std::unique_ptr<functions::SimulatorFunction> function;
  std::unique_ptr<functions::ColExprEvaluator> evaluator;
  std::unique_ptr<functions::FunctionArgument> argument;
};

// Builds the diagram of the states in the box where left CMP right holds, checks that it is
// canonical, and returns it as one bit per state. The bits are plain data that can be kept after
// Idd::done(), while the diagram handles end with this call.
template <class CMP>
idd_test::Bits abstracted(const std::string& p_left, const std::string& p_right, const idd_test::Box& p_box) {
  Side l_left(p_left), l_right(p_right);
  const Idd l_result = Idd::abstract<CMP>(p_box.all(), *l_left.evaluator, *l_left.argument, *l_right.evaluator,
                                          *l_right.argument);
  EXPECT_TRUE(idd_test::canonical(l_result.getRoot()));
  return idd_test::bitsOf(l_result, p_box);
}

}  // namespace

TEST(UnfoldingAbstraction, MatchesBruteForceWithTheCacheAtOneAndAt128Entries) {
  const idd_test::Box l_box{3, 4};
  struct Case {
    const char* left;
    const char* right;
    int code;  // 0 GE, 1 G, 2 LE, 3 L, 4 EQ, 5 NE
  };
  // The last two cases compare constants, so the result is the whole box or nothing, whatever the
  // state.
  const Case l_cases[] = {{"x0", "x1", 3},          {"x0 + x2", "x1", 4}, {"x0 * x1", "x2 + 1", 0},
                          {"x2 - x0", "1", 1},      {"x1", "2", 2},       {"x0 * x2", "x1 * x1", 5},
                          {"1", "2", 3},            {"2", "1", 3}};
  std::map<unsigned, std::vector<idd_test::Bits>> l_byCacheSize;
  // The size is given in bits: 0 means 2^0 = 1 entry, where nearly every new entry pushes out the
  // last, and 7 means 2^7 = 128.
  for (unsigned l_nBits : {0u, 7u}) {
    // Idd::init gets the address of this dictionary, so it has to live until Idd::done() at the
    // end of the round.
    dd::BasicDictionary l_dict(3);
    for (unsigned v = 0; v < 3; ++v) l_dict.setName(v, "x" + std::to_string(v));
    idd::IDDInit l_cfg = idd_test::config(20000);
    l_cfg.unaryCacheBitNr = l_nBits;
    Idd::init(&l_dict, l_cfg);
    for (const Case& l_case : l_cases) {
      SCOPED_TRACE(std::string(l_case.left) + " op" + std::to_string(l_case.code) + " " + l_case.right);
      idd_test::Bits l_bits;
      switch (l_case.code) {
        case 0: l_bits = abstracted<functions::GE>(l_case.left, l_case.right, l_box); break;
        case 1: l_bits = abstracted<functions::G>(l_case.left, l_case.right, l_box); break;
        case 2: l_bits = abstracted<functions::LE>(l_case.left, l_case.right, l_box); break;
        case 3: l_bits = abstracted<functions::L>(l_case.left, l_case.right, l_box); break;
        case 4: l_bits = abstracted<functions::EQ>(l_case.left, l_case.right, l_box); break;
        default: l_bits = abstracted<functions::NE>(l_case.left, l_case.right, l_box); break;
      }
      // Brute force over the box.
      Side l_left(l_case.left), l_right(l_case.right);
      for (size_t i = 0; i < l_box.size(); ++i) {
        const std::vector<unsigned> l_state = l_box.state(i);
        for (unsigned v = 0; v < 3; ++v) {
          l_left.argument->set(l_state[v], v);
          l_right.argument->set(l_state[v], v);
        }
        const functions::colour_value l = l_left.evaluator->compute(l_left.argument.get());
        const functions::colour_value r = l_right.evaluator->compute(l_right.argument.get());
        // All six answers come from < and == alone, in the order of the codes: code 0 (GE) reads
        // !(l < r), code 3 (L) reads l < r.
        const bool l_holds[] = {!(l < r), r < l, !(r < l), l < r, l == r, !(l == r)};
        EXPECT_EQ(l_bits[i], l_holds[l_case.code]) << "state " << i;
      }
      l_byCacheSize[l_nBits].push_back(l_bits);
    }
    Idd::done();
  }
  // The cache may change the work done but not the result; both lists hold the cases in the same
  // order.
  EXPECT_EQ(l_byCacheSize[0], l_byCacheSize[7]);
}

TEST(UnfoldingAbstraction, MergesIntervalsAndRefusesAnUnboundedInput) {
  idd_test::Universe l_universe(2);
  Side l_left("x0"), l_right("x1");
  const Idd l_box = idd_test::Box{2, 4}.all();
  // Cutting off 0 makes the first interval of each variable a stretch outside the domain, which
  // the node checks below rely on.
  const Idd l_domain = idd::intsec(l_box, idd::intsec(Idd(Idd::GE, 0, 1), Idd(Idd::GE, 1, 1)));  // both in 1..3
  const Idd l_less = Idd::abstract<functions::L>(l_domain, *l_left.evaluator, *l_left.argument, *l_right.evaluator,
                                                 *l_right.argument);
  // For x0 = 1 the node of x1 has [0,2) -> 0, [2,4) -> 1 and the rest 0.
  const idd::Node* l_top = Idd::getNode(l_less.getRoot());
  ASSERT_NE(l_top, nullptr);
  // Child 0 belongs to x0 = 0, outside the domain, and child 1 to x0 = 1.
  const std::vector<unsigned> l_topChildren = idd_test::listValues(l_top->children);
  ASSERT_GE(l_topChildren.size(), 2u);
  const idd::Node* l_forOne = Idd::getNode(l_topChildren[1]);
  // Two bounds part the values into three intervals. x1 = 2 and x1 = 3 both satisfy 1 < x1 and
  // must share one interval, not get a bound at 3.
  EXPECT_EQ(idd_test::listValues(l_forOne->bounds), (std::vector<unsigned>{2, 4}));
  EXPECT_EQ(idd_test::listValues(l_forOne->children), (std::vector<unsigned>{0, 1, 0}));
  // The pairs (1,2), (1,3) and (2,3).
  EXPECT_EQ(idd::getStateNr(l_less), aux::LongInt(3));

  // An empty input evaluates nothing; a variable without an upper end is refused.
  EXPECT_TRUE(idd::empty(Idd::abstract<functions::L>(Idd(Idd::ZERO), *l_left.evaluator, *l_left.argument,
                                                     *l_right.evaluator, *l_right.argument)));
  // x0 >= 1 alone has no upper end, so there is no finite list of values to evaluate.
  const std::string l_message = messageOf([&] {
    Idd::abstract<functions::L>(Idd(Idd::GE, 0, 1), *l_left.evaluator, *l_left.argument, *l_right.evaluator,
                                *l_right.argument);
  });
  EXPECT_NE(l_message.find("cannot abstract over the unbounded variable x0"), std::string::npos) << l_message;
}

TEST(UnfoldingAbstraction, AnExhaustedPoolIsCollectedOnceThenReported) {
  // A pool too small for the result: x0 + x1 == x2 over 0..3 needs nine nodes, one for x0, four
  // for x1 and four for x2, besides those of the box.
  idd_test::Universe l_universe(3, 8);
  Side l_left("x0 + x1"), l_right("x2");
  const Idd l_box = idd_test::Box{3, 4}.all();
  // Read after the box is built, so that only collections during the abstraction are counted.
  const unsigned l_nCollections = Idd::getGcNr();
  // Keeps what is printed on the way out of the test's output; the text itself is not checked.
  testing::internal::CaptureStdout();
  EXPECT_THROW(Idd::abstract<functions::EQ>(l_box, *l_left.evaluator, *l_left.argument, *l_right.evaluator,
                                            *l_right.argument),
               exc::NoFreeDDNodesExc);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Idd::getGcNr(), l_nCollections + 1);
  EXPECT_TRUE(idd_test::canonical(l_box.getRoot()));  // what a handle holds survives the collection
}
