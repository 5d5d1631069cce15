// Type evaluation of colour expressions: a visitor of the complete walk whose result carries the
// element descriptor under construction. Ill-typed input gives INVALID, never an exception.
#pragma once
#include <string>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class descriptor_generator {
 public:
  descriptor_generator(Symbol::TType p_kind, const environment& p_env);

  // Applies the type rule of this node's operator to one child's result. Throws exc::Exc
  // "illegal operator in descriptor_result::put <kind>\n" for kinds without a rule.
  void put(const descriptor_generator& p_child);
  void finish(const descriptor_generator& p_post);

  void setInvalid();
  static bool isCompatible(const element_descriptor& p_a, const element_descriptor& p_b);
  bool isInvalid() const { return descriptor.type == element_descriptor::INVALID; }
  bool isUnspecified() const { return descriptor.type == element_descriptor::UNSPECIFIED; }
  bool isGuard() const { return descriptor.type == element_descriptor::GUARD; }
  std::string toString() const { return descriptor.toString(); }

  Symbol::TType symbol;
  element_descriptor descriptor;
  colexpr_node node;
  const environment& env;

 private:
  void take(const element_descriptor& p_child);
};

class col_expr_descriptor_generator : public misc::const_parameterized_operation<descriptor_generator, environment> {
 public:
  explicit col_expr_descriptor_generator(const environment& p_env)
      : misc::const_parameterized_operation<descriptor_generator, environment>(p_env) {}
  descriptor_generator pre_order(const colexpr_node& p_node) override;
  descriptor_generator post_order(const colexpr_node& p_node) override;
  descriptor_generator in_order(const colexpr_node& p_node) override;
};

// The descriptor of a whole tree in the environment.
element_descriptor describe(const colexpr_node& p_node, const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
