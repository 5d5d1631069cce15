// The three tree walkers through which every printer, evaluator, collector and rewriter of
// colour expressions runs, and the callback bases they drive.
#pragma once
#include "zelk/colexpr/ColexprNode.h"

namespace zelkmc {
namespace colexpr {
class environment;
}  // namespace colexpr

namespace misc {

// A visitor of the complete walk: each callback answers a result R, which offers put (one call
// per child's complete result) and finish (the post-order result).
template <class R>
class const_operation {
 public:
  using result_type = R;
  virtual ~const_operation() = default;
  virtual R pre_order(const colexpr::colexpr_node& p_node) = 0;
  virtual R post_order(const colexpr::colexpr_node& p_node) = 0;
  virtual R in_order(const colexpr::colexpr_node& p_node) = 0;
};

template <class R, class Env>
class const_parameterized_operation : public const_operation<R> {
 public:
  explicit const_parameterized_operation(const Env& p_env) : env(p_env) {}
  const Env& env;
};

// The result of visitors that work by side effect only.
template <class E>
struct result_dummy {
  result_dummy() = default;
  result_dummy(colexpr::Symbol::TType p_symbol, bool p_flag) : symbol(p_symbol), flag(p_flag) {}
  void put(const result_dummy&) {}
  void finish(const result_dummy&) {}
  colexpr::Symbol::TType symbol = colexpr::Symbol::NONE;
  bool flag = true;
};

// A checker of the incomplete walk: true skips the node's children.
template <class E>
class const_check {
 public:
  virtual ~const_check() = default;
  virtual bool check(const colexpr::colexpr_node& p_node) = 0;
};

template <class E, class Env>
class const_parameterized_check : public const_check<E> {
 public:
  explicit const_parameterized_check(const Env& p_env) : env(p_env) {}
  const Env& env;
};

// A rewriter of the modifier walk; callbacks get the node and its parent.
template <class E>
class modifier {
 public:
  virtual ~modifier() = default;
  virtual void pre_order(colexpr::colexpr_node& p_node, const colexpr::colexpr_node& p_parent) = 0;
  virtual void post_order(colexpr::colexpr_node& p_node, const colexpr::colexpr_node& p_parent) = 0;
  virtual void in_order(colexpr::colexpr_node& p_node, const colexpr::colexpr_node& p_parent) = 0;
};

template <class E, class Env>
class parameterized_modifier : public modifier<E> {
 public:
  explicit parameterized_modifier(const Env& p_env) : env(p_env) {}
  const Env& env;
};

// pre_order; each child's visit put into the result, in_order between two children; finish with
// post_order.
template <class V>
class visitor_complete_tree {
 public:
  using result_type = typename V::result_type;
  explicit visitor_complete_tree(V* p_visitor) : m_visitor(p_visitor) {}

  result_type visit_(const colexpr::colexpr_node& p_node) {
    result_type l_result = m_visitor->pre_order(p_node);
    for (size_t l_i = 0; l_i < p_node.children.size(); ++l_i) {
      if (l_i > 0) m_visitor->in_order(p_node);
      l_result.put(visit_(p_node.children[l_i]));
    }
    l_result.finish(m_visitor->post_order(p_node));
    return l_result;
  }

 private:
  V* m_visitor;
};

// Descends into a node's children only when the check answers false.
template <class C>
class visitor_incomplete_tree {
 public:
  explicit visitor_incomplete_tree(C* p_check) : m_check(p_check) {}

  void visit_(const colexpr::colexpr_node& p_node) {
    if (m_check->check(p_node)) return;
    for (const colexpr::colexpr_node& l_child : p_node.children) visit_(l_child);
  }

 private:
  C* m_check;
};

// pre_order may rewrite the node; then in_order and the walk of each child; then post_order.
// Callbacks must not add or remove children of the node being walked.
template <class M>
class modifier_complete_tree {
 public:
  explicit modifier_complete_tree(M* p_modifier) : m_modifier(p_modifier) {}

  void visit_(colexpr::colexpr_node& p_node, const colexpr::colexpr_node& p_parent) {
    m_modifier->pre_order(p_node, p_parent);
    const size_t l_count = p_node.children.size();
    for (size_t l_i = 0; l_i < l_count && l_i < p_node.children.size(); ++l_i) {
      m_modifier->in_order(p_node, p_parent);
      visit_(p_node.children[l_i], p_node);
    }
    m_modifier->post_order(p_node, p_parent);
  }

 private:
  M* m_modifier;
};

}  // namespace misc
}  // namespace zelkmc
