// Rewriting passes over rate-function trees: reduction, variable collection and numbering,
// count expansion, pair counts, lookups into grid moves, pattern operands, constant binding.
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <functional>
#include <limits>
#include <random>

#include "RateFunctionTestSupport.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/CountRewriting.h"
#include "zelk/functions/repr/RfdagsUtil.h"

using namespace zelkmc::functions;
using namespace ratefunc_test;

namespace {

// The negated value is the neutral element of a maximum, as 0 is for a sum: MAX(y, -kMaxD) reduces
// to y.
const double kMaxD = std::numeric_limits<double>::max();

// The tree is built by hand, without the parser, so a case can hold shapes such as a MINUS with no
// operands. The expected text is the form that structure() prints.
struct ReduceCase {
  RFDAGS tree;
  const char* reduced;
};

// A neutral constant disappears where it trails, as in ADD(x,0), but stays in front, as in
// ADD(0,x). Constants merge at the place of the first one: SUM(0,5,x,2) gives SUM(7,x). An operand
// is spliced into its parent for some pairs of kinds: SUM takes in ADD and PROD takes in MUL,
// while ADD keeps a nested SUM and PROD keeps a nested PROD. The SIN case shows that reduce()
// works at the node it is given and leaves the operands below as they are.
TEST(RateFunctionReduce, FoldsDropsAndSplices) {
  const RFDAGS x = var("x"), y = var("y"), a = var("a"), b = var("b"), c = var("c");
  const ReduceCase kCases[] = {
      {node(Symbol::ADD, {x, num(0)}), "x"},
      {node(Symbol::ADD, {num(0), x}), "ADD(0,x)"},
      {node(Symbol::MUL, {x, num(1)}), "x"},
      {node(Symbol::MUL, {num(1), x}), "MUL(1,x)"},
      {node(Symbol::ADD, {node(Symbol::ADD, {x, num(1)}), num(2)}), "ADD(x,3)"},
      {node(Symbol::MUL, {num(2), num(3)}), "6"},
      {node(Symbol::SUM, {num(0), num(5), x, num(2)}), "SUM(7,x)"},
      {node(Symbol::MINUS, {x, num(0)}), "x"},
      {node(Symbol::MINUS, {num(0), x}), "MINUS(0,x)"},
      {node(Symbol::MINUS, {num(5), num(3)}), "2"},
      {node(Symbol::DIV, {x, num(1)}), "x"},
      {node(Symbol::DIV, {num(1), x}), "DIV(1,x)"},
      {node(Symbol::DIV, {num(6), num(4)}), "1.5"},
      {node(Symbol::MINUS, {node(Symbol::MINUS, {a, b}), c}), "MINUS(MINUS(a,b),c)"},
      {node(Symbol::MAX, {x, num(3), num(5)}), "MAX(x,5)"},
      {node(Symbol::MIN, {x, num(3), num(5)}), "MIN(x,3)"},
      {node(Symbol::MIN, {x}), "x"},
      {node(Symbol::MAX, {y, num(-kMaxD)}), "y"},
      {node(Symbol::MAX, {num(-kMaxD), y}), "MAX(-1.7976931348623157e+308,y)"},
      {node(Symbol::MIN, {a, node(Symbol::MIN, {b, num(1)}), num(3)}), "MIN(a,b,1)"},
      {node(Symbol::MAX, {a, node(Symbol::MIN, {b, c})}), "MAX(a,MIN(b,c))"},
      {node(Symbol::SUM, {a, node(Symbol::ADD, {b, c})}), "SUM(a,b,c)"},
      {node(Symbol::ADD, {a, node(Symbol::SUM, {b, c})}), "ADD(a,SUM(b,c))"},
      {node(Symbol::PROD, {a, node(Symbol::PROD, {b, c})}), "PROD(a,PROD(b,c))"},
      {node(Symbol::PROD, {a, node(Symbol::MUL, {b, num(2)}), num(3)}), "PROD(a,b,6)"},
      {node(Symbol::MUL, {RFDAGS(Symbol::ENUM, 2), num(3)}), "6"},
      {node(Symbol::SUM, {RFDAGS(Symbol::ENUM, 2), x}), "SUM(2,x)"},
      {node(Symbol::ADD, {num(std::nan("")), x}), "ADD(nan,x)"},
      // A quotient by zero keeps its divisor, so the evaluators still see the division.
      {node(Symbol::DIV, {num(1), num(0)}), "DIV(1,0)"},
      {node(Symbol::DIV, {x, num(0)}), "DIV(x,0)"},
      {node(Symbol::MINUS, {}), "MINUS()"},
      {node(Symbol::SIN, {node(Symbol::ADD, {x, num(0)})}), "SIN(ADD(x,0))"},
  };
  for (const ReduceCase& l_case : kCases) {
    SCOPED_TRACE(structure(l_case.tree));
    // reduce() rewrites its argument in place and the table is const, so a copy is reduced.
    RFDAGS l_tree = l_case.tree;
    reduce(l_tree);
    EXPECT_EQ(l_case.reduced, structure(l_tree));
  }
}

// Random trees of sums, products, minima, maxima and differences over small integers: reduction
// must keep the value (exact in doubles here), also when run a second time.
void numberWithoutReducing(RFDAGS& p_node, const std::map<std::string, unsigned>& p_ids) {
  // setVariableIds() also reduces the tree, so it cannot produce the unreduced reference that the
  // random test compares with. This walk sets the ids and changes nothing else. A name missing
  // from the map makes at() throw.
  for (RFDAGS& l_child : p_node.children) numberWithoutReducing(l_child, p_ids);
  if (p_node.symbol == Symbol::IDENT) p_node.id = int(p_ids.at(p_node.name));
}

TEST(RateFunctionReduce, KeepsTheValueOfRandomTrees) {
  // The fixed seed repeats the same engine sequence on each run, so a failing tree can be produced
  // again.
  std::mt19937 l_random(3);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(l_random); };
  // The seven entries must match pick(7) below; a kind added here without raising that number
  // would not be drawn.
  const Symbol::TType kKinds[] = {Symbol::ADD, Symbol::SUM, Symbol::MUL, Symbol::PROD,
                                  Symbol::MIN, Symbol::MAX, Symbol::MINUS};
  // The lambda calls itself by name, which needs a std::function captured by reference rather than
  // auto.
  std::function<RFDAGS(int)> make = [&](int p_depth) -> RFDAGS {
    // Depth 0 forces a leaf and so ends the recursion. Above that, one node in four on average is
    // a leaf, which gives trees of uneven depth.
    if (p_depth == 0 || pick(4) == 0) {
      switch (pick(3)) {
        // Constants range from -1 to 2, so the neutral values 0 and 1 turn up often and the
        // dropping rules are exercised.
        case 0: return num(pick(4) - 1);
        case 1: return RFDAGS(Symbol::ENUM, pick(3));
        default: return var("v" + std::to_string(pick(3)));
      }
    }
    Symbol::TType l_kind = kKinds[pick(7)];
    RFDAGS l_node(l_kind);
    // MINUS, ADD and MUL get exactly two operands; the other kinds get one to four, which includes
    // the single-operand MIN and MAX.
    int l_n = l_kind == Symbol::MINUS || l_kind == Symbol::ADD || l_kind == Symbol::MUL ? 2 : 1 + pick(4);
    for (int i = 0; i < l_n; ++i) l_node.children.push_back(make(p_depth - 1));
    return l_node;
  };
  std::map<std::string, unsigned> l_ids{{"v0", 0}, {"v1", 1}, {"v2", 2}};
  VectorBasedFunctionArgument l_arg;
  // The current size serves as the next id, so v0 is 2, v1 is 3 and v2 is 5, in line with l_ids.
  for (unsigned l_v : {2u, 3u, 5u}) l_arg.add(l_v, unsigned(l_arg.values.size()));
  for (int i = 0; i < 3000; ++i) {
    SimulatorFunction l_original(make(5));
    SCOPED_TRACE(l_original.toString());
    // The copy has to be taken before numberWithoutReducing() writes ids into the original; from
    // then on one tree is reduced and the other keeps its shape.
    std::unique_ptr<Function> l_numbered(l_original.copy());
    l_numbered->setVariableIds(l_ids, convertOptions());
    numberWithoutReducing(l_original.tree(), l_ids);
    SimulatorFunction l_unreduced(l_original.tree());
    ASSERT_EQ(l_unreduced.compute(&l_arg, 0), l_numbered->compute(&l_arg, 0));
    // The second numbering meets an already reduced tree and must not change its value.
    l_numbered->setVariableIds(l_ids, convertOptions());
    ASSERT_EQ(l_unreduced.compute(&l_arg, 0), l_numbered->compute(&l_arg, 0));
  }
}

// Unlike a single reduce() call, numbering simplifies at all levels of this tree: x + 0 becomes x,
// times 1 leaves x, 2 * 3 becomes 6, and the trailing 0 of the difference is dropped. The
// surviving x must still carry its id.
TEST(RateFunctionReduce, WholeTreeAfterNumbering) {
  Parsed l_parsed = parse("(x + 0) * 1 + 2 * 3 - 0");
  l_parsed.function->setVariableIds({{"x", 0}}, convertOptions());
  EXPECT_EQ("ADD(x,6)", structure(l_parsed.tree()));
  EXPECT_EQ(0, l_parsed.tree().children[0].id);
}

// The z bound by the count is left out, while the place A in its value list is collected. The
// function name f counts as a name. Of the lookup T{k}U the key k is reported but not the text
// parts T and U, and time is no variable.
TEST(RateFunctionVariables, CollectsNamesAndLeavesBoundOnesOut) {
  std::set<std::string> l_names;
  parse("x + f(y) * time + count(z = {A}: z = 1) + T{k}U")
      .function->getVariables(l_names);
  EXPECT_EQ((std::set<std::string>{"A", "f", "k", "x", "y"}), l_names);
}

// The ids 4 and 9 leave a gap, so considersVarId(5) shows that membership is tested and not just
// the range up to maximalVarId().
TEST(RateFunctionVariables, NumberingGivesIdsAndNamesTheMissingVariable) {
  Parsed l_parsed = parse("x * PRED(y) + x");
  l_parsed.function->setVariableIds({{"x", 4}, {"y", 9}}, convertOptions());
  EXPECT_TRUE(l_parsed.function->considersVarId(4));
  EXPECT_TRUE(l_parsed.function->considersVarId(9));
  EXPECT_FALSE(l_parsed.function->considersVarId(5));
  EXPECT_EQ(9u, l_parsed.function->maximalVarId());
  EXPECT_EQ(9, l_parsed.tree().children[0].children[1].id);  // PRED takes its operand's id

  Parsed l_other = parse("x + z");
  try {
    l_other.function->setVariableIds({{"x", 0}}, convertOptions());
    FAIL();
  } catch (const UnresolvedVariableException& e) {
    EXPECT_EQ("z", e.name());
  }
}

// Counts

std::map<std::string, unsigned> idsOf(std::initializer_list<const char*> p_names) {
  std::map<std::string, unsigned> l_ids;
  unsigned l_id = 0;
  // Ids follow the order of the list from 0, and the expected p_ numbers in the tests below depend
  // on that order.
  for (const char* l_name : p_names) l_ids[l_name] = l_id++;
  return l_ids;
}

// The expansion of the count at the root, printed.
std::string expand(const std::string& p_text, const std::map<std::string, unsigned>& p_ids,
                   convertOptions p_options = convertOptions()) {
  Parsed l_parsed = parse(p_text);
  l_parsed.function->setVariableIds(p_ids, p_options);
  const RFDAGS& l_root = l_parsed.tree();
  // Numbering keeps the COUNT node with its original operands and appends the expansion as a last
  // child of kind COUNT_RESULT, whose single operand is the sum or the pair count.
  EXPECT_EQ(Symbol::COUNT, l_root.symbol);
  EXPECT_EQ(Symbol::COUNT_RESULT, l_root.children.back().symbol);
  return l_root.children.back().children.at(0).toString();
}

TEST(RateFunctionCount, ExpandsEveryCombinationInOrder) {
  // The first variable varies slowest: A is paired with C and D before B is. The bound names are
  // replaced by place names, so x = 1 turns into A=1.
  EXPECT_EQ("sum(((A=1)&(C=1)), ((A=1)&(D=1)), ((B=1)&(C=1)), ((B=1)&(D=1)))",
            expand("count(x = {A, B}, y = {C, D}: x = 1 & y = 1)", idsOf({"A", "B", "C", "D", "x", "y"})));
  // EQS{x:1, y:1} compares the names from character 1 on. P1 and Q1 both leave "1" and are kept;
  // P1 with Q2 compares "1" with "2" and is dropped, so two of four combinations remain.
  EXPECT_EQ("sum(((P1=1)&(Q1=1)), ((P2=1)&(Q2=1)))",
            expand("count(x = {P1, P2}, y = {Q1, Q2}: EQS{x:1, y:1}: x = 1 & y = 1)",
                   idsOf({"P1", "P2", "Q1", "Q2", "x", "y"})));
}

// A2 is tried with B1, which fails, then with B2, which matches; A1 then has to start afresh and
// match B1. The terms come in the order of the x list, hence A2 first.
TEST(RateFunctionCount, CombinationsDoNotDependOnTheOrderOfValues) {
  // y = B2 from the first round must not veto x = A1 in the second.
  EXPECT_EQ("sum(((A2=1)&(B2=1)), ((A1=1)&(B1=1)))",
            expand("count(x = {A2, A1}, y = {B1, B2}: EQS{x:1, y:1}: x = 1 & y = 1)",
                   idsOf({"A1", "A2", "B1", "B2", "x", "y"})));
}

TEST(RateFunctionCount, ExpandedSumIsNumberedAndEvaluated) {
  Parsed l_parsed = parse("count(x = {A, B, C}: x = 1)");
  l_parsed.function->setVariableIds(idsOf({"A", "B", "C", "x"}), convertOptions());
  VectorBasedFunctionArgument l_arg;
  // A, B and C hold 1, 0 and 1, so the count is 2. The bound x has id 3 with value 7, which would
  // spoil the result if x itself were read instead of the places.
  for (unsigned l_value : {1u, 0u, 1u, 7u}) l_arg.add(l_value, unsigned(l_arg.values.size()));
  EXPECT_EQ(2.0, l_parsed.function->compute(&l_arg, 0));
  // Numbering again changes nothing.
  std::string l_before = structure(l_parsed.tree());
  l_parsed.function->setVariableIds(idsOf({"A", "B", "C", "x"}), convertOptions());
  EXPECT_EQ(l_before, structure(l_parsed.tree()));
}

// The matcher compares two names from the start positions given for their variables. A variable
// without a start position, like z, puts no condition on the pair.
TEST(RateFunctionCount, SuffixMatcher) {
  equalSuffix l_matcher;
  l_matcher.suffixStart = {{"x", 1}, {"y", 1}};
  EXPECT_TRUE(l_matcher.match("x", "P1", "y", "Q1"));
  EXPECT_FALSE(l_matcher.match("x", "P1", "y", "Q2"));
  EXPECT_TRUE(l_matcher.match("x", "P1", "z", "anything"));
  // Position 5 lies beyond the two characters of "P1", which raises std::out_of_range instead of
  // comparing empty suffixes. The same exception passes out of numbering when the EQS clause of a
  // count is at fault.
  l_matcher.suffixStart["x"] = 5;
  EXPECT_THROW(l_matcher.match("x", "P1", "y", "Q1"), std::out_of_range);
  EXPECT_THROW(expand("count(x = {P1}, y = {Q1}: EQS{x:5, y:1}: x = 1 & y = 1)", idsOf({"P1", "Q1", "x", "y"})),
               std::out_of_range);
}

TEST(RateFunctionCount, PairCountForTwoBlocksOfIds) {
  const char* kText = "count(x = {P_1, P_2, P_3}, y = {Q_1, Q_2, Q_3}: EQS{x:2, y:2}: x = 1 & y = 0)";
  convertOptions l_pairs;
  l_pairs.countXY = true;
  // The list order gives x and y the ids 0 and 1, the P places 2 to 4 and the Q places 5 to 7. A
  // pair count stores just the first and last id of a block, so the blocks have to be contiguous.
  auto l_ids = idsOf({"x", "y", "P_1", "P_2", "P_3", "Q_1", "Q_2", "Q_3"});
  EXPECT_EQ("CountXY(p_0,p_1,p_2,p_4,p_5,p_7)", expand(kText, l_ids, l_pairs));
  l_ids["x"] = 8;
  l_ids["y"] = 9;
  EXPECT_EQ("CountXY(p_8,p_9,p_5,p_7,p_2,p_4)", expand(kText, l_ids, l_pairs));
  // Without the countXY option the same text expands into the plain sum.
  EXPECT_EQ("sum(((P_1=1)&(Q_1=0)), ((P_2=1)&(Q_2=0)), ((P_3=1)&(Q_3=0)))", expand(kText, l_ids));

  // A second numbering reaches the unnamed identifiers of the pair count.
  Parsed l_parsed = parse(kText);
  l_parsed.function->setVariableIds(l_ids, l_pairs);
  EXPECT_THROW(l_parsed.function->setVariableIds(l_ids, l_pairs), UnresolvedVariableException);
}

// Even with the option on, a single bound variable, a disjunction, or a comparison with another
// variable ends up as a plain sum.
TEST(RateFunctionCount, PairCountOnlyForItsShape) {
  convertOptions l_pairs;
  l_pairs.countXY = true;
  auto l_ids = idsOf({"x", "y", "z", "A", "B", "C", "D"});
  EXPECT_EQ("sum((A=1), (B=1))", expand("count(x = {A, B}: x = 1)", l_ids, l_pairs));
  EXPECT_EQ("sum(((A=1)|(C=0)), ((B=1)|(C=0)))", expand("count(x = {A, B}, y = {C}: x = 1 | y = 0)", l_ids, l_pairs));
  // The condition names three numbered variables.
  EXPECT_EQ("sum(((A=z)&(C=0)), ((B=z)&(C=0)))", expand("count(x = {A, B}, y = {C}: x = z & y = 0)", l_ids, l_pairs));
}

TEST(RateFunctionCount, PairCountAllowsOneGapAtTheBoundVariable) {
  convertOptions l_pairs;
  l_pairs.countXY = true;
  const char* kText = "count(x = {A1, B2, C3}, y = {D1, E2, F3}: EQS{x:1, y:1}: x = 1 & y = 0)";
  // The places of x have the ids 2, 3 and 5. The missing 4 is the id of x itself, and this one gap
  // is tolerated, so the block still runs from 2 to 5.
  std::map<std::string, unsigned> l_ids{{"A1", 2}, {"B2", 3}, {"C3", 5}, {"D1", 6}, {"E2", 7}, {"F3", 8},
                                        {"x", 4},  {"y", 10}};
  EXPECT_EQ("CountXY(p_4,p_10,p_2,p_5,p_6,p_8)", expand(kText, l_ids, l_pairs));
  // With x moved to 9, the hole at 4 no longer belongs to the bound variable, and the blocks are
  // not taken as a pair count.
  l_ids["x"] = 9;
  // Position 0 means that the text begins with "sum("; a text without it would give npos and fail.
  EXPECT_EQ(0u, expand(kText, l_ids, l_pairs).find("sum("));
}

// The six operands of a pair count are the x key, the y key, and the first and last id of the two
// blocks. The evaluator is called node by node and gathers its figures per key.
TEST(RateFunctionCount, PairCountBookkeeping) {
  auto l_pairCount = [](std::vector<int> p_ids) {
    RFDAGS l_node(Symbol::COUNTXY);
    for (int l_id : p_ids) l_node.children.push_back(RFDAGS(Symbol::IDENT, 0.0, "", l_id));
    return l_node;
  };
  COUNTXYBookKeepingEvaluator l_books;
  l_books.bounds = {{0, 5}, {1, 6}};
  l_books(l_pairCount({0, 1, 2, 4, 5, 7}));
  l_books(l_pairCount({0, 1, 1, 3, 4, 8}));
  // A node of another kind must leave the books untouched: the counts below stay at 2.
  l_books(num(3));
  EXPECT_TRUE(l_books.consistent);
  EXPECT_EQ(5u, l_books.maxX);
  EXPECT_EQ(6u, l_books.maxY);
  EXPECT_EQ(2u, l_books.countX[0]);
  EXPECT_EQ(2u, l_books.countY[1]);
  // The distance is the y key minus the x key, here 1 - 0, and both nodes agree on it.
  EXPECT_EQ(1u, l_books.distances[0]);
  EXPECT_EQ(1u, l_books.xFirst[0]);
  EXPECT_EQ(3u, l_books.xLast[0]);
  EXPECT_EQ(4u, l_books.yFirst[1]);
  EXPECT_EQ(8u, l_books.yLast[1]);
  l_books(l_pairCount({0, 4, 0, 3, 4, 8}));  // another distance for 0
  // The last node has y key 4, so its distance of 4 contradicts the 1 noted for key 0.
  EXPECT_FALSE(l_books.consistent);
  EXPECT_EQ(0u, l_books.xFirst[0]);  // a key equal to the first id: the smaller one stays
}

// Lookups into grid moves

std::string numberLookup(const std::string& p_text, const std::map<std::string, unsigned>& p_ids,
                         std::string& p_output) {
  Parsed l_parsed = parse(p_text);
  convertOptions l_grid;
  l_grid.move2DGrid = true;
  // A successful rewrite reports itself on standard output. The text is captured so that the
  // caller can check it, also for being empty when nothing was rewritten.
  testing::internal::CaptureStdout();
  l_parsed.function->setVariableIds(p_ids, l_grid);
  p_output = testing::internal::GetCapturedStdout();
  return l_parsed.tree().toString();
}

TEST(RateFunctionLookup, ConsecutivePlacesBecomeAGridMove) {
  // The four matching places have consecutive ids in the order of their names. The first and the
  // last, P1_1 and P2_2, become the corners of the grid.
  std::map<std::string, unsigned> l_ids{{"P1_1", 10}, {"P1_2", 11}, {"P2_1", 12}, {"P2_2", 13}, {"x", 0}, {"y", 1}};
  std::string l_output;
  EXPECT_EQ("P{x}_{y}errorMove2DGrid(p_0,p_1,P1_1,P2_2,1)", numberLookup("P{x}_{y}", l_ids, l_output));
  EXPECT_EQ("transform P{x}_{y} to Move2DGrid(p_0,p_1,P1_1,P2_2,1)\n", l_output);

  l_ids["P1_10"] = 14;  // sorts between P1_1 and P1_2
  EXPECT_EQ("P{x}_{y}", numberLookup("P{x}_{y}", l_ids, l_output));
  EXPECT_EQ("", l_output);
}

TEST(RateFunctionLookup, KeysAndPatterns) {
  std::map<std::string, unsigned> l_ids{{"P1", 3}, {"P2", 4}, {"Q1", 5}, {"x", 0}, {"y", 1}, {"z", 2}};
  std::string l_output;
  // With a single key there is no second coordinate; its slot prints as 4294967295, which is -1
  // read as a 32-bit unsigned number.
  EXPECT_EQ("P{x}errorMove2DGrid(p_0,p_4294967295,P1,P2,1)", numberLookup("P{x}", l_ids, l_output));
  // No place matches: the corners have no names.
  EXPECT_EQ("R{x}errorMove2DGrid(p_0,p_4294967295,p_4294967295,p_4294967295,1)",
            numberLookup("R{x}", l_ids, l_output));
  // Three keys are more than a grid move has coordinates for, so the lookup stays.
  EXPECT_EQ("P{x}_{y}_{z}", numberLookup("P{x}_{y}_{z}", l_ids, l_output));
  // P1 and P2 have the ids 3 and 5, and the gap prevents the rewrite.
  EXPECT_EQ("P{w}", numberLookup("P{w}", {{"w", 9}, {"P1", 3}, {"P2", 5}}, l_output));
  // The name part is a pattern: a full stop matches any character.
  SimulatorFunction l_dotted(node(Symbol::LOOKUP, {RFDAGS(Symbol::TABLE, 0.0, "P."), var("x")}));
  convertOptions l_grid;
  l_grid.move2DGrid = true;
  testing::internal::CaptureStdout();
  l_dotted.setVariableIds({{"PA1", 3}, {"PB2", 4}, {"x", 0}}, l_grid);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ("P.{x}errorMove2DGrid(p_0,p_4294967295,PA1,PB2,1)", l_dotted.toString());
}

TEST(RateFunctionLookup, NotRewrittenWithoutTheOption) {
  Parsed l_parsed = parse("P{x}");
  l_parsed.function->setVariableIds({{"x", 0}, {"P1", 1}}, convertOptions());
  EXPECT_EQ("P{x}", l_parsed.function->toString());
}

// Pattern operands

TEST(RateFunctionPatterns, ExpandIntoMatchingNames) {
  Parsed l_parsed = parse("sum(@{P.*}@) + f(@{P.*}@) + max(@{Q.}@, 2)");
  // A pattern has to match the whole name: Q. accepts Q1 but not Qxy. Inside sum and max it is
  // replaced by the matching names, while the operand of the plain call f stays a pattern.
  l_parsed.function->processRegularExpressions({"P1", "Q1", "P2", "Qxy"});
  EXPECT_EQ("ADD(SUM(P1,P2),FUNCTION[f](@P.*),MAX(Q1,2))", structure(l_parsed.tree()));

  // No name matches, which would leave the sum without operands, so processing throws instead of
  // building an empty sum.
  Parsed l_none = parse("sum(@{R.*}@)");
  try {
    l_none.function->processRegularExpressions({"P1"});
    FAIL();
  } catch (const InvalidParameterListException& e) {
    EXPECT_TRUE(e.parameter().empty());
    EXPECT_EQ(0u, e.position());
  }
  Parsed l_count = parse("count(x = @{P.}@ : x = 1)");
  l_count.function->processRegularExpressions({"P1", "P2", "PP3"});
  EXPECT_EQ("COUNT(VARDEF[x](P1,P2),EQ(x,1))", structure(l_count.tree()));
}

// Constant binding

TEST(RateFunctionConstants, ArgumentSetterAndSetConstants) {
  // The value comes first and the id second, so id 3 holds 7.
  VectorBasedFunctionArgument l_arg;
  l_arg.add(7, 3);
  argumentSetter l_setter(&l_arg);
  RFDAGS l_var = var("v", 3);
  // The setter is called with a node and one of its operands. An identifier turns into the value
  // found under its id, an ENUM ignores the operand, and an inner node such as SUM takes it as a
  // child.
  l_setter(l_var, RFDAGS());
  EXPECT_EQ("7", structure(l_var));
  RFDAGS l_enum(Symbol::ENUM, 2);
  l_setter(l_enum, num(1));
  EXPECT_EQ("E2", structure(l_enum));
  RFDAGS l_sum(Symbol::SUM);
  l_setter(l_sum, num(1));
  EXPECT_EQ("SUM(1)", structure(l_sum));

  Parsed l_parsed = parse("(x + 1) * 2 + sin(y)");
  l_parsed.function->setVariableIds({{"x", 0}, {"y", 1}}, convertOptions());
  VectorBasedFunctionArgument l_values;
  l_values.add(3, 0);
  l_values.add(0, 1);
  // setConstants() returns a new function that the caller owns.
  std::unique_ptr<Function> l_bound(l_parsed.function->setConstants(&l_values));
  // With x = 3 the product folds to (3 + 1) * 2 = 8, whereas sin(0) stays a call although its
  // operand is constant.
  EXPECT_EQ("(8 + sin(0))", l_bound->toString());
  // No identifier is left after binding, so a null argument is enough for the evaluation.
  EXPECT_EQ(8.0, l_bound->compute(nullptr, 0));
}

}  // namespace
