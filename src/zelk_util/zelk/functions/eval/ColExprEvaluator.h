// Evaluation of rate functions over colour values: the two sides of a guard comparison written
// as rate functions over colour variables, computed to truth values, integers or strings.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <boost/variant.hpp>

#include "zelk/functions/RFDAGS.h"

namespace zelkmc {
namespace ds {
class IntSet;
class StringSet;
}  // namespace ds
namespace colexpr {
class environment;
}  // namespace colexpr

namespace functions {

class FunctionArgument;
class SimulatorFunction;

// Values order by alternative first (bool before int before string), then by content.
using colour_value = boost::variant<bool, int, std::string>;

class ColExprEvaluator {
 public:
  using IntSets = std::map<unsigned, const ds::IntSet*>;
  using StringSets = std::map<unsigned, const ds::StringSet*>;

  // The function is not owned and must outlive the evaluator.
  explicit ColExprEvaluator(const SimulatorFunction& p_function) : m_function(p_function) {}

  // Learns which variable ids range over integer and which over string colour sets; the sets
  // stay the environment's, which must outlive the evaluator. Throws exc::Exc "unknown set type
  // for variable 'name'\n" for a variable of another colour set.
  void init(const colexpr::environment& p_env);

  // The value of the node. Operands of the wrong alternative throw boost::bad_get, division by
  // zero DivisionByZeroException, unknown kinds ForbiddenOperationException, variable ids
  // outside the environment's exc::Exc.
  colour_value compute_(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  // compute_ of the function's root.
  colour_value compute(const FunctionArgument* p_arg) const;
  const SimulatorFunction& function() const { return m_function; }

  colour_value op_IDENT(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_ADD(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_MUL(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_PROD(const RFDAGS& p_node, const FunctionArgument* p_arg) const { return op_MUL(p_node, p_arg); }
  colour_value op_SUM(const RFDAGS& p_node, const FunctionArgument* p_arg) const { return op_ADD(p_node, p_arg); }
  colour_value op_DIV(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_MOD(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_MINUS(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_UMinus(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_POW(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_SQRT(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_ABS(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_EQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_NEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_LEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_GEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_LESS(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_GREAT(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_NOT(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_AND(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_OR(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_XOR(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_IF(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_IFB(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_IFF(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_MIN(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_MAX(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_PRED(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_SUCC(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_SUBSTR(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_CONCAT(const RFDAGS& p_node, const FunctionArgument* p_arg) const;
  colour_value op_LENGTH(const RFDAGS& p_node, const FunctionArgument* p_arg) const;

 private:
  const RFDAGS& child(const RFDAGS& p_node, size_t p_index) const;
  int intOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const;
  bool boolOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const;
  std::string stringOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const;
  unsigned variableId(const RFDAGS& p_node) const;
  // Both operands are evaluated (no short circuit) before the connective combines them.
  template <class Connective>
  colour_value logical(const RFDAGS& p_node, const FunctionArgument* p_arg, Connective p_connective) const {
    const bool l_a = boolOf(p_node, 0, p_arg);
    const bool l_b = boolOf(p_node, 1, p_arg);
    return p_connective(l_a, l_b);
  }

  const SimulatorFunction& m_function;
  std::vector<bool> m_integer;
  IntSets m_intSets;
  StringSets m_stringSets;
};

// Steps to the predecessor (Forward false) or successor of a value in the colour set of one
// variable id; a truth value steps as the integer 0 or 1.
template <bool Forward>
class colour_step_visitor : public boost::static_visitor<colour_value> {
 public:
  colour_step_visitor(const ColExprEvaluator::IntSets& p_intSets, const ColExprEvaluator::StringSets& p_stringSets,
                      unsigned p_id)
      : intSets(p_intSets), stringSets(p_stringSets), id(p_id) {}
  colour_value operator()(bool p_value) const { return (*this)(static_cast<int>(p_value)); }
  colour_value operator()(int p_value) const;
  colour_value operator()(const std::string& p_value) const;

  const ColExprEvaluator::IntSets& intSets;
  const ColExprEvaluator::StringSets& stringSets;
  unsigned id;
};

using op_PRED_visitor = colour_step_visitor<false>;
using op_SUCC_visitor = colour_step_visitor<true>;

}  // namespace functions
}  // namespace zelkmc
