// Evaluation of colour expressions into trees under the current variable values: every part that
// can be computed becomes an integer or string constant, everything else stays as it was.
#pragma once
#include <string>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class colexpr_node_result {
 public:
  colexpr_node_result(Symbol::TType p_kind, const environment& p_env) : symbol(p_kind), env(p_env) {}
  // The first child becomes the only child of a fresh node of this kind; later children are
  // appended for the operators that take several operands, and refused with exc::Exc
  // "illegal operator in colexpr_node_result::put <kind>\n" for the others.
  void put(colexpr_node_result&& p_child);
  void put(const colexpr_node_result& p_child) { put(colexpr_node_result(p_child)); }
  // Computes calls, arithmetic and string operations over the evaluated operands.
  void finish(const colexpr_node_result& p_post);
  std::string toString() const { return node.toString(); }

  Symbol::TType symbol;
  bool hasValue = false;
  colexpr_node node;
  const environment& env;
  // Set for the nodes below a predecessor or successor, which is computed whole at once.
  bool ignored = false;
};

class colexpr_node_generator : public misc::const_parameterized_operation<colexpr_node_result, environment> {
 public:
  explicit colexpr_node_generator(const environment& p_env)
      : misc::const_parameterized_operation<colexpr_node_result, environment>(p_env) {}
  colexpr_node_result pre_order(const colexpr_node& p_node) override;
  colexpr_node_result post_order(const colexpr_node& p_node) override;
  colexpr_node_result in_order(const colexpr_node& p_node) override { return colexpr_node_result(p_node.symbol, env); }

 private:
  // Depth of the walk, and the depth of the predecessor or successor being skipped below (0
  // for none): evaluating each level of a long chain again would take quadratic time.
  int m_depth = 0;
  int m_wholeFrom = 0;
};

// The evaluated tree of an expression.
colexpr_node evaluateNode(const colexpr_node& p_node, const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
