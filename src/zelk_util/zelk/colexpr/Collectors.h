// Analyses run before bindings are enumerated: the variables an expression uses, the last node
// of a kind, and the terms of a multiset expression.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/colexpr/Environment.h"
#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

// Gathers the identifiers that are variables of the environment (call names are never
// identifiers, constants are not variables).
class col_expr_variable_collector : public misc::const_parameterized_check<misc::expression<colexpr_node>, environment> {
 public:
  explicit col_expr_variable_collector(const environment& p_env)
      : misc::const_parameterized_check<misc::expression<colexpr_node>, environment>(p_env) {}
  col_expr_variable_collector(const environment& p_env, const std::set<std::string>& p_seed)
      : misc::const_parameterized_check<misc::expression<colexpr_node>, environment>(p_env), names(p_seed) {}
  bool check(const colexpr_node& p_node) override;

  std::set<std::string> names;
};

// Keeps a copy of the first node of the sought kind in pre-order (findExpression walks without it,
// with a stack of its own).
class col_expr_expression_finder
    : public misc::const_parameterized_operation<misc::result_dummy<misc::expression<colexpr_node>>, environment> {
 public:
  using result = misc::result_dummy<misc::expression<colexpr_node>>;
  col_expr_expression_finder(const environment& p_env, Symbol::TType p_sought)
      : misc::const_parameterized_operation<result, environment>(p_env), sought(p_sought) {}
  result pre_order(const colexpr_node& p_node) override;
  result post_order(const colexpr_node& p_node) override { return result(p_node.symbol, true); }
  result in_order(const colexpr_node& p_node) override { return result(p_node.symbol, true); }

  std::shared_ptr<colexpr_node> found;
  Symbol::TType sought;
};

// How the terms of a multiset expression combine, in postfix order: a term's count, the sum
// of the last `operands` values, or their difference (the first less the others).
struct multiset_step {
  enum kind_t { TERM, SUM, DIFFERENCE };
  kind_t kind;
  size_t value;  // the term's index, or the number of operands
};
using multiset_shape = std::vector<multiset_step>;

// Whether the shape holds a difference (without one, the counts of the terms just add up).
bool hasDifference(const multiset_shape& p_shape);
// The count of one colour from the counts its terms give it (one per term, by index): each
// difference is clamped at zero where it stands, as a multiset has no negative count, so that
// ((a -- b) -- b) ++ b gives b once however little of it a holds. p_short, when given, is set
// when a difference took more of the colour than there was.
long long evaluateShape(const multiset_shape& p_shape, const std::vector<long long>& p_counts, bool* p_short = nullptr);

// Splits a multiset expression into its terms, in text order. The operands after the first of a
// "--" have the other sign than the difference itself (so a - (b - c) gives c a plus); a count
// or a guard before a bracketed multiset is a factor or a condition of each of its terms.
class col_expr_expression_collector
    : public misc::const_parameterized_check<misc::expression<colexpr_node>, environment> {
 public:
  // A part a term does not have is a NONE node.
  struct expression_repr {
    bool subtracted = false;
    colexpr_node guard;
    colexpr_node multiplicity;
    colexpr_node colour;
  };

  col_expr_expression_collector(const environment& p_env, std::vector<expression_repr>& p_terms)
      : misc::const_parameterized_check<misc::expression<colexpr_node>, environment>(p_env), terms(p_terms) {}
  // Always true: the collector drives its own descent. A term node with no child or more than
  // three writes "error in collector\n" to standard output and gives an empty term.
  bool check(const colexpr_node& p_node) override;

  std::vector<expression_repr>& terms;
  bool subtracted = false;
  // When given, how the terms combine is appended here.
  multiset_shape* shape = nullptr;

 private:
  // Files the node as one term: an EXPRESSION node with its guard and multiplicity, any other
  // node as the colour of a term without them.
  void addTerm(const colexpr_node& p_node);
  // The guard and the multiplicity of an EXPRESSION node (its colour is the last child); false
  // for a node with no child or more than three.
  bool termParts(const colexpr_node& p_node, expression_repr& p_term) const;
};

// The first node of the kind in pre-order, or empty. These walks keep their own stacks, so the
// depth of a tree is bounded by memory alone.
std::shared_ptr<colexpr_node> findExpression(const misc::expression<colexpr_node>& p_expression, Symbol::TType p_symbol);
std::set<std::string> collectVarNames(const misc::expression<colexpr_node>& p_expression, const environment& p_env);
std::set<std::string> collectVarNames(const misc::expression<colexpr_node>& p_expression, const environment& p_env,
                                      const std::set<std::string>& p_seed);
std::set<std::string> collectVarNames(const std::vector<misc::expression<colexpr_node>>& p_list,
                                      const environment& p_env);
std::set<std::string> collectVarNames(const col_expr_expression_collector::expression_repr& p_term,
                                      const environment& p_env);

}  // namespace colexpr
}  // namespace zelkmc
