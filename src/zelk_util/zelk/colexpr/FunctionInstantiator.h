// Expansion of colour-function calls: every call of a declared colour function becomes the
// function's body with the parameters replaced by the call's arguments, at every depth.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class function_instantiator {
 public:
  explicit function_instantiator(const environment& p_env) : m_env(p_env) {}
  // When the environment declares a colour function of the call's name, sets `instantiated` to
  // its body with the parameters replaced by the call's operands and answers true. Throws
  // exc::Exc when the call's number of arguments differs from the function's parameters, and
  // when the function can reach a call of itself (its expansion would never end); a body the
  // parser rejects throws the parse exception.
  bool operator()(const colexpr_node& p_call);

  colexpr_node instantiated;

 private:
  // Refuses a function from which a chain of body calls leads back to a function on the chain.
  void checkNotRecursive(const std::string& p_name);
  void visitCalls(const std::string& p_name, std::vector<std::string>& p_chain);

  const environment& m_env;
  colexpr_node_parser m_parser;
  std::set<std::string> m_checked;  // functions known to expand in finitely many steps
};

// Replaces identifiers named like a parameter by their argument trees, all at once.
class col_expr_name_substituter : public misc::parameterized_modifier<misc::expression<colexpr_node>, environment> {
 public:
  col_expr_name_substituter(const environment& p_env, const std::map<std::string, colexpr_node>& p_arguments)
      : misc::parameterized_modifier<misc::expression<colexpr_node>, environment>(p_env), m_arguments(p_arguments) {}
  void pre_order(colexpr_node&, const colexpr_node&) override {}
  void post_order(colexpr_node& p_node, const colexpr_node& p_parent) override;
  void in_order(colexpr_node&, const colexpr_node&) override {}

 private:
  const std::map<std::string, colexpr_node>& m_arguments;
};

// Expands calls in place as the modifier walk reaches them; calls of names that are no colour
// functions stay calls.
class col_expr_function_instantiator
    : public misc::parameterized_modifier<misc::expression<colexpr_node>, environment> {
 public:
  explicit col_expr_function_instantiator(const environment& p_env)
      : misc::parameterized_modifier<misc::expression<colexpr_node>, environment>(p_env), m_instantiator(p_env) {}
  void pre_order(colexpr_node& p_node, const colexpr_node& p_parent) override;
  void post_order(colexpr_node&, const colexpr_node&) override {}
  void in_order(colexpr_node&, const colexpr_node&) override {}

 private:
  function_instantiator m_instantiator;
};

// Expands every colour-function call of the tree in place.
void instantiateFunctions(colexpr_node& p_root, const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
