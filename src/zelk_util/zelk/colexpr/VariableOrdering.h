// The order in which the variables of a transition are bound: variables that share comparisons
// in the guards stand next to each other, the others follow in ascending name order.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class dependency_structure {
 public:
  // Adds one to dependencies[a][b] and raises maxima[a] to it.
  void inc(std::string p_a, std::string p_b);
  // The linear order; consumes maxima and the inner maps of the names it takes from maxima, so
  // a structure is linearised once.
  std::vector<std::string> lin();
  // "\n a {b: 1 }" per outer entry.
  std::string toString() const;

  std::map<std::string, std::map<std::string, uint32_t, std::greater<std::string>>> dependencies;
  std::map<std::string, uint32_t, std::greater<std::string>> maxima;
};

// Records, for a comparison, every ordered pair of the variables of its two operands. The
// operands are read as rate functions after the registered constants are substituted, so
// constants and enumeration elements are no variables; a tuple operand counts its components.
class guard_dependencies {
 public:
  guard_dependencies(Symbol::TType p_kind, const environment& p_env, dependency_structure& p_structure)
      : symbol(p_kind), env(p_env), structure(p_structure) {}
  void put(const guard_dependencies&) {}
  void finish(const guard_dependencies& p_post);
  std::string toString() const { return std::string(); }

  Symbol::TType symbol;
  const environment& env;
  dependency_structure& structure;
  colexpr_node node;
};

class guard_dependencies_generator : public misc::const_parameterized_operation<guard_dependencies, environment> {
 public:
  guard_dependencies_generator(const environment& p_env, dependency_structure& p_structure)
      : misc::const_parameterized_operation<guard_dependencies, environment>(p_env), m_structure(p_structure) {}
  guard_dependencies pre_order(const colexpr_node& p_node) override;
  guard_dependencies post_order(const colexpr_node& p_node) override { return guard_dependencies(p_node.symbol, env, m_structure); }
  guard_dependencies in_order(const colexpr_node& p_node) override { return guard_dependencies(p_node.symbol, env, m_structure); }

 private:
  dependency_structure& m_structure;
};

// Reorders the variables in place: the names of the guards' comparisons in the linear order
// (also names that were not given), then the other given names ascending. A comparison operand
// the rate-function parser rejects throws its parse exception.
class variable_ordering {
 public:
  variable_ordering(const std::vector<misc::expression<colexpr_node>>& p_guards, const environment& p_env,
                    std::vector<std::string>& p_variables);
};

}  // namespace colexpr
}  // namespace zelkmc
