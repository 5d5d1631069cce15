#include "zelk/colexpr/Collectors.h"

#include <iostream>
#include <vector>

#include "zelk/colexpr/DescriptorGenerator.h"

namespace zelkmc {
namespace colexpr {

bool col_expr_variable_collector::check(const colexpr_node& p_node) {
  if (p_node.symbol != Symbol::IDENT) return false;
  if (env.isVariable(p_node.text)) names.insert(p_node.text);
  return true;
}

col_expr_expression_finder::result col_expr_expression_finder::pre_order(const colexpr_node& p_node) {
  if (!found && p_node.symbol == sought) found = std::make_shared<colexpr_node>(p_node);
  return result(p_node.symbol, true);
}

void col_expr_expression_collector::addTerm(const colexpr_node& p_node) {
  expression_repr l_term;
  l_term.subtracted = subtracted;
  if (p_node.symbol != Symbol::EXPRESSION) {
    l_term.colour = p_node;
    terms.push_back(std::move(l_term));
    return;
  }
  const std::vector<colexpr_node>& l_children = p_node.children;
  if (l_children.size() == 3) {
    if (!l_children[0].children.empty()) l_term.guard = l_children[0].children[0];
    if (!l_children[1].children.empty()) l_term.multiplicity = l_children[1].children[0];
    l_term.colour = l_children[2];
  } else if (l_children.size() == 2) {
    if (!l_children[0].children.empty()) {
      const colexpr_node& l_first = l_children[0].children[0];
      if (describe(l_first, env).type == element_descriptor::GUARD)
        l_term.guard = l_first;
      else
        l_term.multiplicity = l_first;
    }
    l_term.colour = l_children[1];
  } else if (l_children.size() == 1) {
    l_term.colour = l_children[0];
  } else {
    std::cout << "error in collector\n";
    l_term = expression_repr();
    l_term.subtracted = subtracted;
  }
  terms.push_back(std::move(l_term));
}

bool col_expr_expression_collector::check(const colexpr_node& p_node) {
  // The sums and differences are walked with a stack of their own: a long chain of terms
  // nests as deep as it is long.
  struct Frame {
    const colexpr_node* node;
    size_t next;
  };
  std::vector<Frame> l_stack{{&p_node, 0}};
  while (!l_stack.empty()) {
    Frame& l_frame = l_stack.back();
    const colexpr_node& l_node = *l_frame.node;
    const bool l_minus = l_node.symbol == Symbol::MULTISET_MINUS;
    if (!l_minus && l_node.symbol != Symbol::MULTISET_PLUS) {
      addTerm(l_node);
      l_stack.pop_back();
      continue;
    }
    // Everything after the first operand of a difference is subtracted; the difference ends
    // the subtraction.
    if (l_minus && l_frame.next > 0) subtracted = true;
    if (l_frame.next == l_node.children.size()) {
      if (l_minus) subtracted = false;
      l_stack.pop_back();
      continue;
    }
    const colexpr_node* l_child = &l_node.children[l_frame.next++];
    l_stack.push_back({l_child, 0});
  }
  return true;
}

std::shared_ptr<colexpr_node> findExpression(const misc::expression<colexpr_node>& p_expression, Symbol::TType p_symbol) {
  // Pre-order with a stack of its own, the first child on top: trees nest as deep as the
  // readers allow, deeper than a thread's stack takes a recursion.
  std::vector<const colexpr_node*> l_stack{&p_expression};
  while (!l_stack.empty()) {
    const colexpr_node* l_node = l_stack.back();
    l_stack.pop_back();
    if (l_node->symbol == p_symbol) return std::make_shared<colexpr_node>(*l_node);
    for (auto l_it = l_node->children.rbegin(); l_it != l_node->children.rend(); ++l_it) l_stack.push_back(&*l_it);
  }
  return nullptr;
}

std::set<std::string> collectVarNames(const misc::expression<colexpr_node>& p_expression, const environment& p_env,
                                      const std::set<std::string>& p_seed) {
  col_expr_variable_collector l_collector(p_env, p_seed);
  std::vector<const colexpr_node*> l_stack{&p_expression};
  while (!l_stack.empty()) {
    const colexpr_node* l_node = l_stack.back();
    l_stack.pop_back();
    if (l_collector.check(*l_node)) continue;
    for (const colexpr_node& l_child : l_node->children) l_stack.push_back(&l_child);
  }
  return l_collector.names;
}

std::set<std::string> collectVarNames(const misc::expression<colexpr_node>& p_expression, const environment& p_env) {
  return collectVarNames(p_expression, p_env, std::set<std::string>());
}

std::set<std::string> collectVarNames(const std::vector<misc::expression<colexpr_node>>& p_list,
                                      const environment& p_env) {
  std::set<std::string> l_names;
  for (const misc::expression<colexpr_node>& l_expression : p_list) l_names = collectVarNames(l_expression, p_env, l_names);
  return l_names;
}

std::set<std::string> collectVarNames(const col_expr_expression_collector::expression_repr& p_term,
                                      const environment& p_env) {
  std::set<std::string> l_names = collectVarNames(p_term.guard, p_env);
  l_names = collectVarNames(p_term.multiplicity, p_env, l_names);
  return collectVarNames(p_term.colour, p_env, l_names);
}

}  // namespace colexpr
}  // namespace zelkmc
