// Guard evaluation: whether a boolean colour expression holds under the current variable values.
#pragma once
#include <string>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class guard_result {
 public:
  explicit guard_result(Symbol::TType p_kind) : symbol(p_kind) {}
  // The first operand's truth (negated under NOT), later ones folded in by the logical
  // operator; nothing is short-circuited.
  void put(const guard_result& p_child);
  // Comparisons and membership take the value their post-order computed.
  void finish(const guard_result& p_post);
  std::string toString() const { return value ? "true" : "false"; }

  Symbol::TType symbol;
  bool hasValue = false;
  bool value = true;
};

// Comparisons evaluate both operands into trees and compare them: numbers by value (an integer
// and a real too), strings byte-wise, tuples component by component; other trees that stayed
// symbolic are equal only when they are the same tree, and cannot be ordered (exc::Exc).
// Membership tests an integer against the integer-set value of the right operand, else a
// string against its string-set value.
class col_expr_guard_result_generator : public misc::const_parameterized_operation<guard_result, environment> {
 public:
  explicit col_expr_guard_result_generator(const environment& p_env)
      : misc::const_parameterized_operation<guard_result, environment>(p_env) {}
  guard_result pre_order(const colexpr_node& p_node) override;
  guard_result post_order(const colexpr_node& p_node) override;
  guard_result in_order(const colexpr_node& p_node) override { return guard_result(p_node.symbol); }
};

// Whether the guard holds; a tree that yields no truth value holds.
bool holds(const colexpr_node& p_guard, const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
