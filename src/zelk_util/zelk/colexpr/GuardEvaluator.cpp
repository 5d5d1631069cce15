/*
 * Decides whether a guard holds for the values bound in an environment. The walk started by holds
 * produces a guard_result per node: put folds operand results into logical nodes from left to
 * right, while comparisons and membership tests are computed from their operands in post_order and
 * carried over by finish. Operand values are compared through equalValues and before, from which
 * compare derives its operators.
 */
#include "zelk/colexpr/GuardEvaluator.h"

#include "zelk/colexpr/NodeGenerator.h"
#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

bool isConstant(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::INTEGER:
    case Symbol::DOUBLE:
    case Symbol::STRING:
    case Symbol::TRUE_VALUE:
    case Symbol::FALSE_VALUE:
    case Symbol::DOT_VALUE:
      return true;
    default:
      return false;
  }
}

// The alternatives at index 0 and 1 are int and double. This test must pass before number is
// called, since boost::get throws for another alternative.
bool isNumber(const colexpr_node::value_type& p_value) { return p_value.which() < 2; }

double number(const colexpr_node::value_type& p_value) {
  return p_value.which() == 0 ? boost::get<int>(p_value) : boost::get<double>(p_value);
}

bool sameTree(const colexpr_node& p_a, const colexpr_node& p_b) {
  if (p_a.symbol != p_b.symbol || p_a.text != p_b.text || !(p_a.value == p_b.value) ||
      p_a.children.size() != p_b.children.size())
    return false;
  for (size_t l_i = 0; l_i < p_a.children.size(); ++l_i)
    if (!sameTree(p_a.children[l_i], p_b.children[l_i])) return false;
  return true;
}

// Numbers compare by value, so 2 equals 2.0, also inside tuples. Operands that are neither two
// constants nor two tuples must be the same tree, so x + 1 and 1 + x count as different. Tuples of
// unequal length are simply unequal here, whereas before throws for them.
bool equalValues(const colexpr_node& p_a, const colexpr_node& p_b) {
  if (isConstant(p_a) && isConstant(p_b)) {
    if (isNumber(p_a.value) && isNumber(p_b.value)) return number(p_a.value) == number(p_b.value);
    return p_a.value == p_b.value;
  }
  if (p_a.symbol == Symbol::TUPLE && p_b.symbol == Symbol::TUPLE) {
    if (p_a.children.size() != p_b.children.size()) return false;
    for (size_t l_i = 0; l_i < p_a.children.size(); ++l_i)
      if (!equalValues(p_a.children[l_i], p_b.children[l_i])) return false;
    return true;
  }
  return sameTree(p_a, p_b);
}

// Whether a comes before b: numbers by value, and before strings; strings byte-wise; tuples of
// one length component by component.
bool before(const colexpr_node& p_a, const colexpr_node& p_b) {
  if (isConstant(p_a) && isConstant(p_b)) {
    const bool l_bNumberA = isNumber(p_a.value);
    const bool l_bNumberB = isNumber(p_b.value);
    if (l_bNumberA && l_bNumberB) return number(p_a.value) < number(p_b.value);
    if (l_bNumberA != l_bNumberB) return l_bNumberA;
    return boost::get<std::string>(p_a.value) < boost::get<std::string>(p_b.value);
  }
  // The first differing component decides, hence the test in both directions: (1,5) comes before
  // (2,0) at once, and (2,0) is refused against (1,5) without looking at the second components.
  // Equal tuples end in false, which keeps the order strict.
  if (p_a.symbol == Symbol::TUPLE && p_b.symbol == Symbol::TUPLE && p_a.children.size() == p_b.children.size()) {
    for (size_t l_i = 0; l_i < p_a.children.size(); ++l_i) {
      if (before(p_a.children[l_i], p_b.children[l_i])) return true;
      if (before(p_b.children[l_i], p_a.children[l_i])) return false;
    }
    return false;
  }
  throw exc::Exc(ZELK_FILELINE, "cannot order " + p_a.toString() + " and " + p_b.toString() + "\n");
}

bool compare(Symbol::TType p_symbol, const colexpr_node& p_left, const colexpr_node& p_right) {
  switch (p_symbol) {
    case Symbol::EQUAL:
      return equalValues(p_left, p_right);
    case Symbol::NOT_EQUAL:
      return !equalValues(p_left, p_right);
    case Symbol::LESS:
      return before(p_left, p_right);
    case Symbol::GREATER:
      return before(p_right, p_left);
    case Symbol::LESS_EQUAL:
      // Of two equal values neither comes before the other, so negating the swapped test gives
      // true for 2 <= 2.
      return !before(p_right, p_left);
    default:  // GREATER_EQUAL
      return !before(p_left, p_right);
  }
}

bool contains(const colexpr_node& p_set, const colexpr_node::value_type& p_value, const environment& p_env) {
  if (p_value.which() == 0) {
    try {
      return evaluate<col_expr_intset_generator>(p_set, p_env).set.member(boost::get<int>(p_value));
    } catch (...) {
      // Not an integer set: try it as a string set below.
    }
  }
  return evaluate<col_expr_stringset_generator>(p_set, p_env).set.member(boost::get<std::string>(p_value));
}

}  // namespace

// The first operand seeds the value, and NOT is applied there. Later ones fold from the left, so
// an IMPLIES node with operands false, true, false gives (false -> true) -> false, which is false.
void guard_result::put(const guard_result& p_child) {
  if (!hasValue) {
    value = symbol == Symbol::NOT ? !p_child.value : p_child.value;
    hasValue = true;
    return;
  }
  const bool l_c = p_child.value;
  switch (symbol) {
    case Symbol::AND:
      value = value && l_c;
      break;
    case Symbol::OR:
      value = value || l_c;
      break;
    case Symbol::XOR:
      value = value != l_c;
      break;
    case Symbol::IMPLIES:
      value = !value || l_c;
      break;
    case Symbol::IMPLIED_BY:
      value = value || !l_c;
      break;
    case Symbol::EQUIVALENT:
      value = value == l_c;
      break;
    default:
      break;
  }
}

void guard_result::finish(const guard_result& p_post) {
  // Relies on the comparison symbols lying between EQUAL and GREATER in the enumeration. For them
  // and for ELEM the computed result replaces whatever put gathered from the operands; logical
  // nodes keep their folded value.
  if ((symbol >= Symbol::EQUAL && symbol <= Symbol::GREATER) || symbol == Symbol::ELEM) {
    value = p_post.value;
    hasValue = true;
  }
}

guard_result col_expr_guard_result_generator::pre_order(const colexpr_node& p_node) {
  guard_result l_result(p_node.symbol);
  if (p_node.symbol == Symbol::TRUE_VALUE || p_node.symbol == Symbol::FALSE_VALUE) {
    l_result.hasValue = true;
    l_result.value = p_node.symbol == Symbol::TRUE_VALUE;
  }
  return l_result;
}

guard_result col_expr_guard_result_generator::post_order(const colexpr_node& p_node) {
  guard_result l_result(p_node.symbol);
  const bool l_bComparison = p_node.symbol >= Symbol::EQUAL && p_node.symbol <= Symbol::GREATER;
  if (!l_bComparison && p_node.symbol != Symbol::ELEM) return l_result;
  if (p_node.children.size() != 2) throw exc::Exc(ZELK_FILELINE, "a comparison needs two operands\n");
  // Both kinds of test need the left operand as a value. The right side of ELEM is a set, so it
  // goes to contains as an unevaluated tree.
  const colexpr_node l_left = evaluateNode(p_node.children[0], env);
  if (l_bComparison)
    l_result.value = compare(p_node.symbol, l_left, evaluateNode(p_node.children[1], env));
  else
    l_result.value = contains(p_node.children[1], l_left.value, env);
  l_result.hasValue = true;
  return l_result;
}

bool holds(const colexpr_node& p_guard, const environment& p_env) {
  col_expr_guard_result_generator l_generator(p_env);
  return misc::visitor_complete_tree<col_expr_guard_result_generator>(&l_generator).visit_(p_guard).value;
}

}  // namespace colexpr
}  // namespace zelkmc
