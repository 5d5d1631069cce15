// Type evaluation of colour expressions: a visitor of the complete walk whose result carries the
// element descriptor under construction. Ill-typed input gives INVALID, never an exception.
#pragma once
#include <string>
#include <vector>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class descriptor_generator {
 public:
  descriptor_generator(Symbol::TType p_kind, const environment& p_env);

  // Applies the type rule of this node's operator to one child's result. Throws exc::Exc
  // "illegal operator in descriptor_result::put <kind>\n" for kinds without a rule. The terms
  // of a multiset operand join this multiset's terms, so a long sum keeps one flat list.
  void put(descriptor_generator&& p_child);
  void put(const descriptor_generator& p_child) { put(descriptor_generator(p_child)); }
  void finish(const descriptor_generator& p_post);

  void setInvalid();
  static bool isCompatible(const element_descriptor& p_a, const element_descriptor& p_b);
  bool isInvalid() const { return descriptor.type == element_descriptor::INVALID; }
  bool isUnspecified() const { return descriptor.type == element_descriptor::UNSPECIFIED; }
  bool isGuard() const { return descriptor.type == element_descriptor::GUARD; }
  std::string toString() const { return descriptor.toString(); }

  // The kind of the visited node (NONE in results of post_order and in_order).
  Symbol::TType nodeSymbol() const { return node ? node->symbol : Symbol::NONE; }

  Symbol::TType symbol;
  element_descriptor descriptor;
  // The visited node (null in results of post_order and in_order); the walked tree outlives
  // every result, and a pointer keeps deep trees from being copied once per level.
  const colexpr_node* node = nullptr;
  const environment& env;
  // The expression text of sets, tuples and multisets is printed once their children are in,
  // unless a rule has set it (or cleared it) by then.
  bool expressionPending = false;
};

class col_expr_descriptor_generator : public misc::const_parameterized_operation<descriptor_generator, environment> {
 public:
  explicit col_expr_descriptor_generator(const environment& p_env)
      : misc::const_parameterized_operation<descriptor_generator, environment>(p_env) {}
  descriptor_generator pre_order(const colexpr_node& p_node) override;
  descriptor_generator post_order(const colexpr_node& p_node) override;
  descriptor_generator in_order(const colexpr_node& p_node) override;

 private:
  std::vector<Symbol::TType> m_open;  // the kinds of the nodes whose children are being visited
};

// The descriptor of a whole tree in the environment.
element_descriptor describe(const colexpr_node& p_node, const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
