/*
 * Rewrites trees one node at a time: visitor walks the children first, applies one of the actions
 * defined here and then calls reduce on the node. Actions can therefore rely on finished children,
 * and a child that an action appends is not walked unless the action does so itself. reduce picks
 * the operator's entry from a small table and gathers the operands into a new list, folding
 * constants on the way. varIdSetter is where the parts meet: it numbers variables and hands counts
 * and lookups to the rewriting classes, which borrow its id table.
 */
#include "zelk/functions/repr/RfdagsUtil.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <boost/regex.hpp>

#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/CountRewriting.h"
#include "zelk/functions/repr/LookupToGrid.h"

namespace zelkmc {
namespace functions {

namespace {

// What reduce needs to know about an operator: the neutral constant that may be dropped, how two
// constants fold, and which nested symbol may be merged into the parent.
struct OperationType {
  bool commutative;
  double neutral;
  double (*combine)(double, double);
  Symbol::TType spliced;  // VALUE when nothing is spliced
};

// ADD nodes are spliced, SUM nodes are not: a SUM inside a SUM stays a node of its own. Products
// follow the same pattern with MUL and PROD.
const OperationType kSum{true, 0.0, [](double a, double b) { return a + b; }, Symbol::ADD};
const OperationType kProd{true, 1.0, [](double a, double b) { return a * b; }, Symbol::MUL};
const OperationType kMin{true, std::numeric_limits<double>::max(), [](double a, double b) { return b < a ? b : a; },
                         Symbol::MIN};
const OperationType kMax{true, std::numeric_limits<double>::lowest(), [](double a, double b) { return a < b ? b : a; },
                         Symbol::MAX};
// Order counts for quotients and differences, so nothing is spliced and a leading neutral stays: 1
// / x keeps its 1, while x / 1 becomes x.
const OperationType kDivide{false, 1.0, [](double a, double b) { return a / b; }, Symbol::VALUE};
const OperationType kMinus{false, 0.0, [](double a, double b) { return a - b; }, Symbol::VALUE};

const OperationType* operationOf(Symbol::TType p_symbol) {
  switch (p_symbol) {
    case Symbol::ADD:
    case Symbol::SUM: return &kSum;
    case Symbol::MUL:
    case Symbol::PROD: return &kProd;
    case Symbol::MIN: return &kMin;
    case Symbol::MAX: return &kMax;
    case Symbol::DIV: return &kDivide;
    case Symbol::MINUS: return &kMinus;
    default: return nullptr;
  }
}

constexpr size_t kNoConstant = static_cast<size_t>(-1);

// p_constant is the index in p_operands of the constant that later ones fold into, and the
// recursive calls share it. In a sum, the operands a, 2, b, 3 become a, 5, b, and 0, a, 3 become
// 3, a.
void collectOperands(std::vector<RFDAGS>& p_children, const OperationType& p_op, bool p_bDivide,
                     std::vector<RFDAGS>& p_operands, size_t& p_constant) {
  for (RFDAGS& l_child : p_children) {
    if (l_child.symbol == Symbol::VALUE || l_child.symbol == Symbol::ENUM) {
      double l_x = l_child.value;
      bool l_bNeutral = l_x == p_op.neutral;  // a NaN is never neutral
      if (l_bNeutral && !p_operands.empty()) continue;
      if (p_op.commutative && l_bNeutral) {
        // a leading neutral constant stays and collects later constants
        p_constant = 0;
        p_operands.emplace_back(Symbol::VALUE, l_x);
        continue;
      }
      // 1 / 0 stays a quotient: folding it would hide the division by zero from the evaluators.
      bool l_bFold = p_constant != kNoConstant && !(p_bDivide && l_x == 0.0);
      if (l_bFold) {
        p_operands[p_constant].value = p_op.combine(p_operands[p_constant].value, l_x);
      } else {
        // For 8 / 0 the 0 is stored as second operand, but p_constant goes on pointing at the 8.
        if (p_constant == kNoConstant) p_constant = p_operands.size();
        p_operands.emplace_back(Symbol::VALUE, l_x);
      }
    } else if (p_op.commutative && l_child.symbol == p_op.spliced) {
      collectOperands(l_child.children, p_op, p_bDivide, p_operands, p_constant);
    } else {
      p_operands.push_back(std::move(l_child));
    }
  }
}

// Whether an operand list is already what collectOperands makes of it: nothing to splice, and
// at most one constant, which is not neutral unless it leads.
bool isReduced(const std::vector<RFDAGS>& p_operands, const OperationType& p_op, size_t& p_constant) {
  p_constant = kNoConstant;
  for (size_t i = 0; i < p_operands.size(); ++i) {
    const RFDAGS& l_operand = p_operands[i];
    if (l_operand.symbol == p_op.spliced) return false;
    if (l_operand.symbol != Symbol::VALUE && l_operand.symbol != Symbol::ENUM) continue;
    // An ENUM has to pass through collectOperands, which turns it into a VALUE.
    if (p_constant != kNoConstant || l_operand.symbol == Symbol::ENUM) return false;
    // Folding can itself produce a neutral constant behind other operands: a + 2 + -2 becomes a +
    // 0. Such a list must be collected again so that the 0 is dropped.
    if (l_operand.value == p_op.neutral && i != 0) return false;
    p_constant = i;
  }
  return true;
}

}  // namespace

void reduce(RFDAGS& p_node) {
  const OperationType* l_op = operationOf(p_node.symbol);
  if (!l_op) return;
  std::vector<RFDAGS> l_operands;
  size_t l_constant = kNoConstant;
  std::vector<RFDAGS>& l_children = p_node.children;
  // The parser builds a + b + c + ... as a chain leaning left; taking over the operands of an
  // already reduced first operand keeps reducing such a chain linear instead of quadratic.
  if (l_op->commutative && !l_children.empty() && l_children[0].symbol == l_op->spliced &&
      isReduced(l_children[0].children, *l_op, l_constant)) {
    // ADD(ADD(a, 2), 3) takes over a, 2 with l_constant 1, collects just the 3 and ends as ADD(a,
    // 5).
    l_operands = std::move(l_children[0].children);
    std::vector<RFDAGS> l_rest(std::make_move_iterator(l_children.begin() + 1),
                               std::make_move_iterator(l_children.end()));
    collectOperands(l_rest, *l_op, false, l_operands, l_constant);
  } else {
    l_operands.reserve(l_children.size());
    collectOperands(l_children, *l_op, p_node.symbol == Symbol::DIV, l_operands, l_constant);
  }
  // x + 0 shrinks to x here. An empty list takes the other branch, and the node stays without
  // children.
  if (l_operands.size() == 1) {
    RFDAGS l_only(std::move(l_operands[0]));
    p_node = std::move(l_only);
  } else {
    p_node.children = std::move(l_operands);
  }
}

void varNameCollector::operator()(const RFDAGS& p_node) {
  switch (p_node.symbol) {
    case Symbol::FUNCTION:
    case Symbol::IDENT:
    case Symbol::VARIABLE: names.insert(p_node.name); break;
    case Symbol::COUNT:
      // The children were visited before the count, so the names of its definitions are taken out
      // after the condition has added them. The last child is left out of the loop because it is
      // not a definition.
      for (size_t i = 0; i + 1 < p_node.children.size(); ++i) names.erase(p_node.children[i].name);
      break;
    default: break;
  }
}

void varIdSetter::operator()(RFDAGS& p_node) {
  switch (p_node.symbol) {
    case Symbol::IDENT:
    case Symbol::VARIABLE: {
      auto l_it = ids.find(p_node.name);
      if (l_it == ids.end()) throw UnresolvedVariableException(ZELK_FILELINE, p_node.name, "");
      p_node.id = static_cast<int32_t>(l_it->second);
      break;
    }
    case Symbol::PRED:
    case Symbol::SUCC:
      // The walk has already numbered the child, so its id is ready to be copied.
      if (!p_node.children.empty()) p_node.id = p_node.children[0].id;
      break;
    case Symbol::LOOKUP:
      if (options.move2DGrid && !p_node.children.empty() && p_node.children.back().symbol != Symbol::LOOKUP_RESULT) {
        RFDAGS l_result = lookUpToMove2Grid(p_node, *this)();
        if (l_result.symbol == Symbol::LOOKUP_RESULT) p_node.children.push_back(std::move(l_result));
      }
      break;
    case Symbol::COUNT: {
      // A COUNT_RESULT at the end means that the count is already expanded; a second expansion
      // would take that result for the condition.
      if (!p_node.children.empty() && p_node.children.back().symbol == Symbol::COUNT_RESULT) break;
      if (p_node.children.size() < 2)
        throw InvalidArgumentNumberException(ZELK_FILELINE, Symbol::COUNT, int(p_node.children.size()), 2);
      // The second child from the end is either the pattern or the last definition; a definition
      // gives the matcher that accepts everything. The matcher is declared before the two
      // rewriters because they hold a bare pointer to it.
      std::unique_ptr<patternMatcher> l_matcher(createMatcher(p_node.children[p_node.children.size() - 2]));
      countToCountXY l_pairCount(p_node, l_matcher.get(), *this);
      if (options.countXY && l_pairCount.isApplicable()) {
        RFDAGS l_result = l_pairCount();
        p_node.children.push_back(std::move(l_result));
      } else {
        countToSum l_sum(p_node, l_matcher.get());
        RFDAGS l_result = l_sum();
        p_node.children.push_back(std::move(l_result));
        // The copied conditions now carry names that their ids do not belong to, so the new
        // subtree needs a walk of its own. The pair count was built from ids and needs none.
        visitor<varIdSetter> l_walk(*this);
        l_walk(p_node.children.back());
      }
      break;
    }
    default: break;
  }
}

void regexProcessor::operator()(RFDAGS& p_node) {
  switch (p_node.symbol) {
    case Symbol::PROD:
    case Symbol::SUM:
    case Symbol::MIN:
    case Symbol::MAX:
    case Symbol::HASH:
    case Symbol::VARDEF: break;
    default: return;
  }
  std::vector<RFDAGS> l_children;
  for (RFDAGS& l_child : p_node.children) {
    if (l_child.symbol != Symbol::REGEX) {
      l_children.push_back(std::move(l_child));
      continue;
    }
    boost::regex l_pattern(l_child.name);
    // Matches take the place of the expression, in the order of names, and are not compared with
    // other operands: two expressions that both match P1 give P1 twice, and a HASH node then
    // counts it twice.
    for (const std::string& l_name : names) {
      if (boost::regex_match(l_name, l_pattern)) l_children.emplace_back(Symbol::IDENT, 0.0, l_name);
    }
  }
  p_node.children = std::move(l_children);
  // This also refuses a node that had no operands to begin with.
  if (p_node.children.empty()) throw InvalidParameterListException(ZELK_FILELINE, {}, 0);
}

void argumentSetter::operator()(RFDAGS& p_node, RFDAGS p_child) {
  switch (p_node.symbol) {
    case Symbol::IDENT:
    case Symbol::VARIABLE: {
      unsigned l_id = static_cast<uint32_t>(p_node.id);
      // A variable the argument does not hold stays a variable, so a tree can be bound in part.
      if (argument->contains(l_id)) {
        p_node.symbol = Symbol::VALUE;
        p_node.value = static_cast<double>(argument->get(l_id));
      }
      break;
    }
    case Symbol::VALUE:
    case Symbol::ENUM: break;
    default: p_node.children.push_back(std::move(p_child)); break;
  }
}

// A result above p_limit means that the tree is too deep: with limit 2 a chain of five nodes gives
// 3. The recursion itself goes down at most p_limit levels, so this check can run on a tree that
// is too deep for the other walks.
unsigned treeDepth(const RFDAGS& p_node, unsigned p_limit) {
  if (p_limit == 0) return 1;
  unsigned l_deepest = 0;
  for (const RFDAGS& l_child : p_node.children) {
    l_deepest = std::max(l_deepest, treeDepth(l_child, p_limit - 1));
    if (l_deepest >= p_limit) break;
  }
  return l_deepest + 1;
}

size_t treeSize(const RFDAGS& p_node) {
  size_t l_n = 1;
  for (const RFDAGS& l_child : p_node.children) l_n += treeSize(l_child);
  return l_n;
}

}  // namespace functions
}  // namespace zelkmc
