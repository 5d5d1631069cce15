#include "zelk/colexpr/Collectors.h"

#include <iostream>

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

bool col_expr_expression_collector::check(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::EXPRESSION: {
      expression_repr l_term;
      l_term.subtracted = subtracted;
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
      break;
    }
    case Symbol::MULTISET_MINUS:
      for (const colexpr_node& l_child : p_node.children) {
        check(l_child);
        subtracted = true;
      }
      subtracted = false;
      break;
    case Symbol::MULTISET_PLUS:
      for (const colexpr_node& l_child : p_node.children) check(l_child);
      break;
    default: {
      expression_repr l_term;
      l_term.subtracted = subtracted;
      l_term.colour = p_node;
      terms.push_back(std::move(l_term));
    }
  }
  return true;
}

std::shared_ptr<colexpr_node> findExpression(const misc::expression<colexpr_node>& p_expression, Symbol::TType p_symbol) {
  const environment l_env;
  col_expr_expression_finder l_finder(l_env, p_symbol);
  misc::visitor_complete_tree<col_expr_expression_finder>(&l_finder).visit_(p_expression);
  return l_finder.found;
}

std::set<std::string> collectVarNames(const misc::expression<colexpr_node>& p_expression, const environment& p_env,
                                      const std::set<std::string>& p_seed) {
  col_expr_variable_collector l_collector(p_env, p_seed);
  misc::visitor_incomplete_tree<col_expr_variable_collector>(&l_collector).visit_(p_expression);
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
