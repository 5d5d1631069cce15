// Default expressions: an expression that stands for any colour of a colour set, made of
// auxiliary variables that the creator registers; and the rewriters that flatten product
// variables and the operand-less all and auto into tuples of such variables.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class DefaultExpressionCreator {
 public:
  // The environment and the list of names to use first must outlive the creator.
  DefaultExpressionCreator(environment& p_env, std::vector<std::string>& p_givenNames, const std::string& p_colorset)
      : env(p_env), given_names(p_givenNames), colorset(p_colorset) {}

  // "dot" for the dot colour set; otherwise one variable per type token of the colour set,
  // tuples where it has several ("(_P__AUX_VAR_0,_P__AUX_VAR_1)"), the given names first. New
  // generated names are registered as auxiliary variables. Empty for an unknown colour set.
  std::string operator()(const std::string& p_colorset);

  environment& env;
  std::vector<std::string>& given_names;
  std::string colorset;
  std::string prefix;
};

// Rewrites product variables into tuples of auxiliary variables and gives all and auto without
// operand the variable tuple of their colour set; the colour set of a tuple component is its
// position's type in the enclosing colour set.
class col_expr_variable_substituter : public misc::modifier<misc::expression<colexpr_node>> {
 public:
  explicit col_expr_variable_substituter(DefaultExpressionCreator& p_creator);
  void pre_order(colexpr_node& p_node, const colexpr_node& p_parent) override;
  void post_order(colexpr_node& p_node, const colexpr_node& p_parent) override;
  void in_order(colexpr_node&, const colexpr_node&) override {}

  DefaultExpressionCreator& creator;
  std::deque<std::string> colorsets;

 private:
  std::vector<const colexpr_node*> m_pushedFor;  // the nodes whose colour set is on top of colorsets
};

// Replaces every node of one kind by a copy of the replacement.
class col_expr_expression_substituter : public misc::modifier<misc::expression<colexpr_node>> {
 public:
  col_expr_expression_substituter(Symbol::TType p_sought, const colexpr_node& p_replacement)
      : sought(p_sought), replacement(p_replacement) {}
  void pre_order(colexpr_node&, const colexpr_node&) override {}
  void post_order(colexpr_node& p_node, const colexpr_node& p_parent) override;
  void in_order(colexpr_node&, const colexpr_node&) override {}

  Symbol::TType sought;
  colexpr_node replacement;
};

}  // namespace colexpr
}  // namespace zelkmc
