/*
 * Evaluates a rate function by recursion over its RFDAGS tree and offers arithmetic, comparison,
 * copying and rewriting on whole functions. The arithmetic operators wrap the current tree in a
 * new root without simplifying it. Before compute can read variables, processRegularExpressions
 * has to replace the patterns and setVariableIds has to number the variables and expand counts, in
 * that order, because names produced by the first step need ids from the second. compute then
 * fetches variable values from the FunctionArgument by id, whereas setConstants returns a new
 * function with the known values built in.
 */
#include "zelk/functions/repr/SimulatorFunction.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "zelk/auxi/Arith.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/RfdagsUtil.h"

namespace zelkmc {
namespace functions {

Function::~Function() = default;

std::ostream& operator<<(std::ostream& p_os, const Function& p_function) {
  p_function.print(p_os);
  return p_os;
}

SimulatorFunction::SimulatorFunction(const RFDAGS& p_tree) : m_tree(p_tree) {}
SimulatorFunction::SimulatorFunction(RFDAGS&& p_tree) : m_tree(std::move(p_tree)) {}
SimulatorFunction::SimulatorFunction(double p_x) : m_tree(Symbol::VALUE, p_x) {}
SimulatorFunction::~SimulatorFunction() = default;

SimulatorFunction* createSimulatorFunction(const RFDAGS& p_tree) { return new SimulatorFunction(p_tree); }

int32_t truncateToInt32(double p_x) {
  // The negated range test refuses NaN as well. The open bounds suit truncation toward zero:
  // -2147483648.9 is accepted and gives -2147483648.
  if (!(p_x > -2147483649.0 && p_x < 2147483648.0)) throw DomainErrorException(ZELK_FILELINE);
  return static_cast<int32_t>(p_x);
}

int64_t truncateToInt64(double p_x) {
  // The lower bound is included because it is exactly the smallest int64_t, and doubles of that
  // size are so far apart that none lies between it and the next whole number below.
  if (!(p_x >= -9223372036854775808.0 && p_x < 9223372036854775808.0)) throw DomainErrorException(ZELK_FILELINE);
  return static_cast<int64_t>(p_x);
}

double boundedBinomial(double p_n, double p_k) { return zelk::aux::binomialCoefficient(p_n, p_k); }

double SimulatorFunction::compute(FunctionArgument* p_arg, unsigned) const { return compute_(m_tree, p_arg); }

namespace {

// Anything but zero is true, NaN included.
bool isTrue(double p_x) { return p_x != 0.0; }
double truth(bool p_b) { return p_b ? 1.0 : 0.0; }

const RFDAGS& operand(const RFDAGS& p_node, size_t p_index, int p_required) {
  if (p_node.children.size() <= p_index)
    throw InvalidArgumentNumberException(ZELK_FILELINE, p_node.symbol, int(p_node.children.size()), p_required);
  return p_node.children[p_index];
}

uint32_t variableId(const RFDAGS& p_node, const RFDAGS& p_root) {
  // A negative id marks a variable that has not been numbered.
  if (p_node.id < 0) throw UnresolvedVariableException(ZELK_FILELINE, p_node.toString(), p_root.toString());
  return static_cast<uint32_t>(p_node.id);
}

}  // namespace

double SimulatorFunction::compute_(const RFDAGS& p_node, FunctionArgument* p_arg) const {
  // c(i) evaluates operand i and throws when the node has fewer than i + 1 children, so the cases
  // using it need no check of their own. Operands are evaluated on demand, which some logical
  // cases use to skip the second one.
  auto c = [&](size_t i) { return compute_(operand(p_node, i, int(i) + 1), p_arg); };
  const auto& l_children = p_node.children;
  switch (p_node.symbol) {
    case Symbol::VALUE:
    case Symbol::ENUM: return p_node.value;
    case Symbol::IDENT:
    case Symbol::VARIABLE:
      // A null argument is accepted as long as the evaluation reaches no variable.
      if (!p_arg) throw UnresolvedVariableException(ZELK_FILELINE, p_node.toString(), m_tree.toString());
      return static_cast<double>(p_arg->get(variableId(p_node, m_tree)));
    case Symbol::ADD:
    case Symbol::SUM: {
      double l_sum = 0.0;
      // The first operand starts the sum instead of being added to 0.0, which keeps a negative
      // zero. An empty sum is 0, the result of a count without accepted combinations.
      for (size_t i = 0; i < l_children.size(); ++i) l_sum = i == 0 ? c(0) : l_sum + c(i);
      return l_sum;
    }
    case Symbol::MUL:
    case Symbol::PROD: {
      double l_product = 1.0;
      for (size_t i = 0; i < l_children.size(); ++i) l_product = i == 0 ? c(0) : l_product * c(i);
      return l_product;
    }
    // Plain floating-point division: with IEEE doubles 1 / 0 gives infinity, whereas MOD throws on
    // a zero divisor.
    case Symbol::DIV: return c(0) / c(1);
    case Symbol::MOD: {
      // Operands are cut to integers first: 7.9 mod 3.2 is 7 % 3 = 1. The result takes the sign of
      // the first operand, so -7 mod 3 is -1. A divisor of 0.5 becomes 0 and throws.
      int32_t l_a = truncateToInt32(c(0));
      int32_t l_b = truncateToInt32(c(1));
      if (l_b == 0) throw DivisionByZeroException(ZELK_FILELINE);
      if (l_b == -1) return 0.0;  // also keeps the most negative int from trapping
      return static_cast<double>(l_a % l_b);
    }
    case Symbol::MINUS: return c(0) - c(1);
    case Symbol::UMINUS: return -c(0);
    case Symbol::LINLOG: return LinLog(c(0), p_arg);
    case Symbol::NLINLOG: {
      double l_v = LinLog(c(0), p_arg);
      // A NaN compares false here and passes through unchanged.
      return l_v < 0.0 ? 0.0 : l_v;
    }
    case Symbol::BINOMIAL: return boundedBinomial(c(0), c(1));
    case Symbol::POW: return std::pow(c(0), c(1));
    case Symbol::SQR: {
      double l_v = c(0);
      return l_v * l_v;
    }
    case Symbol::SQRT: return std::sqrt(c(0));
    case Symbol::SIN: return std::sin(c(0));
    case Symbol::ASIN: return std::asin(c(0));
    case Symbol::ABS: return std::fabs(c(0));
    case Symbol::CEIL: return std::ceil(c(0));
    case Symbol::FLOOR: return std::floor(c(0));
    case Symbol::EXP: return std::exp(c(0));
    case Symbol::COS: return std::cos(c(0));
    case Symbol::ACOS: return std::acos(c(0));
    case Symbol::TAN: return std::tan(c(0));
    case Symbol::ATAN: return std::atan(c(0));
    case Symbol::LOG: return std::log(c(0));
    case Symbol::LOG10: return std::log10(c(0));
    case Symbol::EQ: return truth(c(0) == c(1));
    case Symbol::NEQ: return truth(!(c(0) == c(1)));
    case Symbol::LEQ: return truth(c(0) <= c(1));
    case Symbol::GEQ: return truth(c(0) >= c(1));
    case Symbol::LESS: return truth(c(0) < c(1));
    case Symbol::GREAT: return truth(c(0) > c(1));
    case Symbol::NOT: return truth(c(0) == 0.0);
    // When the first operand decides, the second is not evaluated, so an unresolved variable
    // inside it raises no exception.
    case Symbol::AND: return isTrue(c(0)) ? truth(isTrue(c(1))) : 0.0;
    case Symbol::OR: return isTrue(c(0)) ? 1.0 : truth(isTrue(c(1)));
    case Symbol::XOR: return truth(isTrue(c(0)) != isTrue(c(1)));
    // Implication: a false premise gives 1 without looking at the second operand. IFB is the
    // converse, so operands 0 and 1 give 1 here and 0 there.
    case Symbol::IF: return isTrue(c(0)) ? truth(isTrue(c(1))) : 1.0;
    case Symbol::IFB: return isTrue(c(0)) ? 1.0 : truth(!isTrue(c(1)));
    case Symbol::IFF: return truth(isTrue(c(0)) == isTrue(c(1)));
    case Symbol::MIN: {
      // Comparisons with NaN are false, so position matters: min(NaN, 1) stays NaN, min(1, NaN) is
      // 1. MAX and the constant folding in reduce behave the same way.
      double l_v = c(0);
      for (size_t i = 1; i < l_children.size(); ++i) {
        double l_w = c(i);
        if (l_v > l_w) l_v = l_w;
      }
      return l_v;
    }
    case Symbol::MAX: {
      double l_v = c(0);
      for (size_t i = 1; i < l_children.size(); ++i) {
        double l_w = c(i);
        if (l_w > l_v) l_v = l_w;
      }
      return l_v;
    }
    // The number of operands, none of which is evaluated. A regular expression that was not
    // expanded beforehand would count as one.
    case Symbol::HASH: return static_cast<double>(l_children.size());
    case Symbol::MOVE2DGRID: {
      operand(p_node, 4, 5);
      if (!p_arg) throw UnresolvedVariableException(ZELK_FILELINE, p_node.toString(), m_tree.toString());
      // The key values pass through int64_t and wrap in the cast to uint32_t: -1 becomes
      // 4294967295. Values outside the int64_t range throw.
      uint32_t l_x = static_cast<uint32_t>(truncateToInt64(c(0)));
      uint32_t l_y = static_cast<uint32_t>(truncateToInt64(c(1)));
      // Children 2 and 3 mark the ends of the block and are handed over as nodes, not as computed
      // values. The fifth child scales the value read at the resulting id.
      unsigned l_id = Move2DGrid(l_x, l_y, l_children[2], l_children[3]);
      return static_cast<double>(p_arg->get(l_id)) * c(4);
    }
    case Symbol::COUNTXY: {
      operand(p_node, 4, 5);
      if (!p_arg) throw UnresolvedVariableException(ZELK_FILELINE, p_node.toString(), m_tree.toString());
      return static_cast<double>(CountXY(static_cast<uint32_t>(truncateToInt64(c(0))),
                                         static_cast<uint32_t>(truncateToInt64(c(1))), l_children[2], l_children[3],
                                         l_children[4], l_children[4], p_arg));
    }
    case Symbol::COUNT:
    case Symbol::COUNT_RESULT:
      operand(p_node, 0, 1);
      // An expanded count ends in its COUNT_RESULT, whose single child is the sum or the pair
      // count, so passing through this case twice reaches the number.
      return compute_(l_children.back(), p_arg);
    default: throw ForbiddenOperationException(ZELK_FILELINE, p_node.symbol, p_node.toString());
  }
}

namespace {

unsigned countNodes(const RFDAGS& p_node) {
  unsigned l_n = 1;
  for (const RFDAGS& l_child : p_node.children) l_n += countNodes(l_child);
  return l_n;
}

bool equalTrees(const RFDAGS& p_a, const RFDAGS& p_b) {
  // Structure is compared, not meaning: a + b differs from b + a, a numbered variable from an
  // unnumbered one, and a tree holding a NaN even from itself.
  if (p_a.symbol != p_b.symbol || !(p_a.value == p_b.value) || p_a.id != p_b.id || p_a.name != p_b.name ||
      p_a.children.size() != p_b.children.size())
    return false;
  for (size_t i = 0; i < p_a.children.size(); ++i)
    if (!equalTrees(p_a.children[i], p_b.children[i])) return false;
  return true;
}

bool hasVariableId(const RFDAGS& p_node, int32_t p_id) {
  if ((p_node.symbol == Symbol::IDENT || p_node.symbol == Symbol::VARIABLE) && p_node.id == p_id) return true;
  for (const RFDAGS& l_child : p_node.children)
    if (hasVariableId(l_child, p_id)) return true;
  return false;
}

int32_t largestVariableId(const RFDAGS& p_node) {
  if (p_node.symbol == Symbol::IDENT || p_node.symbol == Symbol::VARIABLE) return p_node.id;
  // Starting at 0 means that an operator node without variables below it gives the same answer as
  // one whose largest id is 0.
  int32_t l_max = 0;
  for (const RFDAGS& l_child : p_node.children) l_max = std::max(l_max, largestVariableId(l_child));
  return l_max;
}

RFDAGS bindConstants(const RFDAGS& p_node, argumentSetter& p_setter) {
  switch (p_node.symbol) {
    case Symbol::VALUE:
    case Symbol::IDENT:
    case Symbol::VARIABLE:
    case Symbol::ENUM: {
      RFDAGS l_leaf(p_node);
      // The setter ignores the child that comes with a leaf, so an empty node serves as filler.
      p_setter(l_leaf, RFDAGS());
      return l_leaf;
    }
    default: {
      // An inner node is rebuilt from its symbol and its bound children, then reduced at once, so
      // constants fold from the bottom up. 3 * (2 + x) with x = 4 becomes 3 * 6 and then the
      // single value 18.
      RFDAGS l_node(p_node.symbol);
      for (const RFDAGS& l_child : p_node.children) p_setter(l_node, bindConstants(l_child, p_setter));
      reduce(l_node);
      return l_node;
    }
  }
}

}  // namespace

unsigned SimulatorFunction::size() const { return countNodes(m_tree); }

SimulatorFunction& SimulatorFunction::operator+=(double p_x) {
  // The old tree becomes the first operand, so repeated calls grow a chain leaning left, one level
  // per call, until a reducing walk flattens it.
  m_tree = RFDAGS(Symbol::ADD, m_tree, RFDAGS(Symbol::VALUE, p_x));
  return *this;
}

Function& SimulatorFunction::operator-=(double p_x) {
  m_tree = RFDAGS(Symbol::MINUS, m_tree, RFDAGS(Symbol::VALUE, p_x));
  return *this;
}

Function& SimulatorFunction::operator*=(double p_x) {
  m_tree = RFDAGS(Symbol::MUL, m_tree, RFDAGS(Symbol::VALUE, p_x));
  return *this;
}

Function& SimulatorFunction::operator/=(double p_x) {
  m_tree = RFDAGS(Symbol::DIV, m_tree, RFDAGS(Symbol::VALUE, p_x));
  return *this;
}

namespace {
const RFDAGS& treeOf(const Function& p_function) {
  // The reference cast throws std::bad_cast for another kind of Function. In the operators below
  // that happens before m_tree is assigned, so the function keeps its old tree.
  return dynamic_cast<const SimulatorFunction&>(p_function).tree();
}
}  // namespace

Function& SimulatorFunction::operator+=(const Function& p_other) {
  // The new tree is complete before the assignment starts, so a function can be added to itself: f
  // += f gives f + f.
  m_tree = RFDAGS(Symbol::ADD, m_tree, treeOf(p_other));
  return *this;
}

Function& SimulatorFunction::operator-=(const Function& p_other) {
  m_tree = RFDAGS(Symbol::MINUS, m_tree, treeOf(p_other));
  return *this;
}

Function& SimulatorFunction::operator*=(const Function& p_other) {
  m_tree = RFDAGS(Symbol::MUL, m_tree, treeOf(p_other));
  return *this;
}

Function& SimulatorFunction::operator/=(const Function& p_other) {
  m_tree = RFDAGS(Symbol::DIV, m_tree, treeOf(p_other));
  return *this;
}

bool SimulatorFunction::equals(const Function* p_other) const {
  // Casting a null pointer gives null, so null and other kinds of Function compare unequal instead
  // of failing.
  auto* l_other = dynamic_cast<const SimulatorFunction*>(p_other);
  return l_other && equalTrees(m_tree, l_other->m_tree);
}

bool SimulatorFunction::less(const Function* p_other) const {
  unsigned l_mine = size();
  unsigned l_theirs = p_other->size();
  // Smaller trees come first, and two values go by number: x is less than x + 1, and 3 is less
  // than 5. For two functions of equal size that are not both values the answer is false in either
  // direction. Unlike in equals, p_other must not be null.
  if (l_mine < l_theirs) return true;
  if (isValue() && p_other->isValue()) return getValue() < p_other->getValue();
  return false;
}

void SimulatorFunction::print() const { print(std::cout); }

void SimulatorFunction::print(std::ostream& p_os) const { p_os << toString(); }

std::string SimulatorFunction::toString() const { return m_tree.toString(); }

Function* SimulatorFunction::copy() const {
  // The constructor takes just the tree, so the parameters and the grid have to be carried over
  // separately. The caller owns the copy.
  auto* l_copy = new SimulatorFunction(m_tree);
  l_copy->m_parameters = m_parameters;
  l_copy->m_grid = m_grid;
  return l_copy;
}

Function* SimulatorFunction::setConstants(FunctionArgument* p_arg) const {
  argumentSetter l_setter(p_arg);
  // m_tree is left alone, and the caller owns the new function. p_arg must not be null when the
  // tree contains variables.
  return new SimulatorFunction(bindConstants(m_tree, l_setter));
}

FunctionArgument* SimulatorFunction::createFunctionArgument() const {
  // The largest id is passed on, not the number of variables: a function using ids 2 and 9 passes
  // 9.
  return new VectorBasedFunctionArgument(maximalVarId());
}

void SimulatorFunction::getVariables(std::set<std::string>& p_names) const {
  varNameCollector l_collector(p_names);
  const_visitor<varNameCollector> l_walk(l_collector);
  // Found names are added to the caller's set, which is not cleared first.
  l_walk(m_tree);
}

void SimulatorFunction::setVariableIds(const std::map<std::string, unsigned>& p_ids, convertOptions p_options) {
  // The walk works in place and throws at the first unknown name, which leaves the nodes visited
  // before it already numbered.
  setVariableIds(m_tree, p_ids, p_options);
  // Folding during the walk can leave a neutral constant at the root: a + 2 + -2 ends as a + 0,
  // and this further pass turns it into a.
  reduce(m_tree);
}

void SimulatorFunction::setVariableIds(RFDAGS& p_tree, const std::map<std::string, unsigned>& p_ids,
                                       convertOptions p_options) {
  varIdSetter l_setter(p_ids, p_options);
  visitor<varIdSetter> l_walk(l_setter);
  l_walk(p_tree);
}

void SimulatorFunction::processRegularExpressions(const std::vector<std::string>& p_names) {
  // Counts need this before setVariableIds: the expansion there takes the names of a definition's
  // children as values and would otherwise insert the raw pattern as a variable name.
  processRegularExpressions(m_tree, p_names);
}

void SimulatorFunction::processRegularExpressions(RFDAGS& p_tree, const std::vector<std::string>& p_names) {
  regexProcessor l_processor(p_names);
  visitor<regexProcessor> l_walk(l_processor);
  l_walk(p_tree);
}

bool SimulatorFunction::isValue() const {
  return m_tree.symbol == Symbol::VALUE || m_tree.symbol == Symbol::ENUM;
}

bool SimulatorFunction::isVariable() const {
  return m_tree.symbol == Symbol::IDENT || m_tree.symbol == Symbol::VARIABLE;
}

std::string SimulatorFunction::getVarName() const {
  if (!isVariable()) throw NoVariableException(ZELK_FILELINE, toString());
  return m_tree.name;
}

double SimulatorFunction::getValue() const {
  if (!isValue()) throw NoValueException(ZELK_FILELINE, toString());
  return m_tree.value;
}

bool SimulatorFunction::considersVarId(unsigned p_id) { return hasVariableId(m_tree, static_cast<int32_t>(p_id)); }

// Meant for a numbered tree: the negative id of a lone unnumbered variable would become a huge
// number in the cast.
unsigned SimulatorFunction::maximalVarId() const { return static_cast<uint32_t>(largestVariableId(m_tree)); }

}  // namespace functions
}  // namespace zelkmc
