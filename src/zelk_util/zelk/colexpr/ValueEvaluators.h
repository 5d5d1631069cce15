// Integer, string and set evaluation of colour expressions in an environment: four visitors of
// the complete walk whose results accumulate the value while the children are put into them.
// Failures of the environment and of the set operations propagate; no evaluator catches.
#pragma once
#include <cstdint>
#include <string>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

// The first child's value is taken over; later children are combined by the operator.
class intset_result {
 public:
  explicit intset_result(Symbol::TType p_kind) : symbol(p_kind) {}
  // Union (sets, subranges, "+"), intersection ("*"), difference ("-"); anything else throws.
  void put(const intset_result& p_child);
  // A subrange becomes every integer between its smallest and largest element.
  void finish(const intset_result& p_post);
  std::string toString() const { return set.toString(); }

  Symbol::TType symbol;
  bool hasValue = false;
  ds::IntSet set;
};

class int_result {
 public:
  explicit int_result(Symbol::TType p_kind) : symbol(p_kind) {}
  // 32-bit arithmetic; division and remainder by zero throw exc::ZeroDivisionExc; PRED and SUCC
  // step inside the child's domain.
  void put(const int_result& p_child);
  void finish(const int_result&) {}
  std::string toString() const;

  Symbol::TType symbol;
  bool hasValue = false;
  int32_t value = 0;
  ds::IntSet domain;
};

class stringset_result {
 public:
  explicit stringset_result(Symbol::TType p_kind) : symbol(p_kind) {}
  void put(const stringset_result& p_child);
  void finish(const stringset_result&) {}
  std::string toString() const { return set.toString(); }

  Symbol::TType symbol;
  bool hasValue = false;
  ds::StringSet set;
};

class string_result {
 public:
  explicit string_result(Symbol::TType p_kind) : symbol(p_kind) {}
  // CONCAT appends; PRED and SUCC step inside the child's domain.
  void put(const string_result& p_child);
  void finish(const string_result&) {}
  std::string toString() const { return "\"" + value + "\""; }

  Symbol::TType symbol;
  bool hasValue = false;
  std::string value;
  ds::StringSet domain;
};

class col_expr_intset_generator : public misc::const_parameterized_operation<intset_result, environment> {
 public:
  explicit col_expr_intset_generator(const environment& p_env)
      : misc::const_parameterized_operation<intset_result, environment>(p_env) {}
  intset_result pre_order(const colexpr_node& p_node) override;
  intset_result post_order(const colexpr_node& p_node) override { return intset_result(p_node.symbol); }
  intset_result in_order(const colexpr_node& p_node) override { return intset_result(p_node.symbol); }
};

class col_expr_int_generator : public misc::const_parameterized_operation<int_result, environment> {
 public:
  explicit col_expr_int_generator(const environment& p_env)
      : misc::const_parameterized_operation<int_result, environment>(p_env) {}
  int_result pre_order(const colexpr_node& p_node) override;
  int_result post_order(const colexpr_node& p_node) override { return int_result(p_node.symbol); }
  int_result in_order(const colexpr_node& p_node) override { return int_result(p_node.symbol); }
};

class col_expr_stringset_generator : public misc::const_parameterized_operation<stringset_result, environment> {
 public:
  explicit col_expr_stringset_generator(const environment& p_env)
      : misc::const_parameterized_operation<stringset_result, environment>(p_env) {}
  stringset_result pre_order(const colexpr_node& p_node) override;
  stringset_result post_order(const colexpr_node& p_node) override { return stringset_result(p_node.symbol); }
  stringset_result in_order(const colexpr_node& p_node) override { return stringset_result(p_node.symbol); }
};

class col_expr_string_generator : public misc::const_parameterized_operation<string_result, environment> {
 public:
  explicit col_expr_string_generator(const environment& p_env)
      : misc::const_parameterized_operation<string_result, environment>(p_env) {}
  string_result pre_order(const colexpr_node& p_node) override;
  string_result post_order(const colexpr_node& p_node) override { return string_result(p_node.symbol); }
  string_result in_order(const colexpr_node& p_node) override { return string_result(p_node.symbol); }
};

// Walks the tree with a fresh visitor of the kind over the environment and returns the root's
// result.
template <class Generator>
typename Generator::result_type evaluate(const colexpr_node& p_node, const environment& p_env) {
  Generator l_generator(p_env);
  return misc::visitor_complete_tree<Generator>(&l_generator).visit_(p_node);
}

// The value of a registered constant, computed once and truncated toward zero; null when the
// registry holds no function of that name.
bool computeConstant(const environment& p_env, const std::string& p_name, int32_t& p_value);

}  // namespace colexpr
}  // namespace zelkmc
