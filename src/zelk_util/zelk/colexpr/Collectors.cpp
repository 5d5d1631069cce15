/*
 * Gathers information from colour-expression trees: variable names, the first node of a kind, and
 * the signed terms of a multiset expression. The term collector flattens nested sums and
 * differences into a list of terms and can also record a shape, a postfix program over the term
 * indices. evaluateShape later runs that program on one count per term, so counts must be in the
 * order of the terms. The tree walks in check, findExpression and collectVarNames keep explicit
 * stacks, so deep trees do not use up the call stack.
 */
#include "zelk/colexpr/Collectors.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "zelk/colexpr/DescriptorGenerator.h"

namespace zelkmc {
namespace colexpr {

// True means the node is an identifier, variable or not, and the caller need not look below it.
bool col_expr_variable_collector::check(const colexpr_node& p_node) {
  if (p_node.symbol != Symbol::IDENT) return false;
  if (env.isVariable(p_node.text)) names.insert(p_node.text);
  return true;
}

// Only the first match is copied; later ones leave it unchanged, and the returned result is the
// same either way.
col_expr_expression_finder::result col_expr_expression_finder::pre_order(const colexpr_node& p_node) {
  if (!found && p_node.symbol == sought) found = std::make_shared<colexpr_node>(p_node);
  return result(p_node.symbol, true);
}

// Fills in the guard and the multiplicity but leaves the colour, which is the last child, to the
// caller. Each part is the first child of its wrapper node, and an empty wrapper leaves the part
// unset. False for no children or more than three.
bool col_expr_expression_collector::termParts(const colexpr_node& p_node, expression_repr& p_term) const {
  const std::vector<colexpr_node>& l_children = p_node.children;
  if (l_children.size() == 3) {
    if (!l_children[0].children.empty()) p_term.guard = l_children[0].children[0];
    if (!l_children[1].children.empty()) p_term.multiplicity = l_children[1].children[0];
  } else if (l_children.size() == 2) {
    if (!l_children[0].children.empty()) {
      const colexpr_node& l_first = l_children[0].children[0];
      // With two children the wrapper may hold either part, so the type of its content decides.
      if (describe(l_first, env).type == element_descriptor::GUARD)
        p_term.guard = l_first;
      else
        p_term.multiplicity = l_first;
    }
  } else if (l_children.size() != 1) {
    return false;
  }
  return true;
}

// Appends exactly one term on every path, even for a malformed node, because check() takes the
// index of the last term for the shape.
void col_expr_expression_collector::addTerm(const colexpr_node& p_node) {
  expression_repr l_term;
  l_term.subtracted = subtracted;
  if (p_node.symbol != Symbol::EXPRESSION) {
    l_term.colour = p_node;
  } else if (termParts(p_node, l_term)) {
    l_term.colour = p_node.children.back();
  } else {
    std::cout << "error in collector\n";
    l_term = expression_repr();
    l_term.subtracted = subtracted;
  }
  terms.push_back(std::move(l_term));
}

namespace {

bool isMultiset(const colexpr_node& p_node) {
  return p_node.symbol == Symbol::MULTISET_PLUS || p_node.symbol == Symbol::MULTISET_MINUS ||
         p_node.symbol == Symbol::EXPRESSION;
}

// Both parts, the one that is there, or NONE.
colexpr_node joined(Symbol::TType p_symbol, const colexpr_node& p_outer, const colexpr_node& p_inner) {
  if (p_outer.symbol == Symbol::NONE) return p_inner;
  if (p_inner.symbol == Symbol::NONE) return p_outer;
  colexpr_node l_node(p_symbol);
  l_node.children = {p_outer, p_inner};
  return l_node;
}

}  // namespace

// For a -- (b ++ c) the terms are a, b and c, with b and c subtracted, and the shape reads TERM 0,
// TERM 1, TERM 2, SUM 2, DIFFERENCE 2. In a -- (b -- c) the sign of c flips twice, so c is not
// subtracted. The node pointers refer into the argument tree, which must stay unchanged during the
// walk.
bool col_expr_expression_collector::check(const colexpr_node& p_node) {
  // The sums and differences are walked with a stack of their own: a long chain of terms
  // nests as deep as it is long. Each entry carries its sign and the guard and count that the
  // brackets around it give all its terms.
  // A sum or difference comes back once its operands are done (closing) to note how they
  // combine.
  struct Frame {
    const colexpr_node* node;
    bool subtracted;
    colexpr_node guard, multiplicity;
    bool closing = false;
  };
  std::vector<Frame> l_stack;
  l_stack.push_back({&p_node, subtracted, colexpr_node(), colexpr_node()});
  const bool l_bWasSubtracted = subtracted;
  while (!l_stack.empty()) {
    // Moved out before the pop, since the pushes below may reallocate the stack.
    Frame l_frame = std::move(l_stack.back());
    l_stack.pop_back();
    const colexpr_node& l_node = *l_frame.node;
    if (l_frame.closing) {
      if (shape)
        shape->push_back({l_node.symbol == Symbol::MULTISET_MINUS ? multiset_step::DIFFERENCE : multiset_step::SUM,
                          l_node.children.size()});
      continue;
    }
    if (l_node.symbol == Symbol::MULTISET_PLUS || l_node.symbol == Symbol::MULTISET_MINUS) {
      // Every operand after the first of a difference has the other sign; the children go on
      // the stack last first, so that the terms come in text order.
      const bool l_minus = l_node.symbol == Symbol::MULTISET_MINUS;
      // Pushed below its operands, so it comes up again only after all of them are done; that
      // gives the shape its postfix order.
      l_stack.push_back({&l_node, l_frame.subtracted, colexpr_node(), colexpr_node(), true});
      for (size_t l_n = l_node.children.size(); l_n-- > 0;)
        l_stack.push_back({&l_node.children[l_n], l_minus && l_n > 0 ? !l_frame.subtracted : l_frame.subtracted,
                           l_frame.guard, l_frame.multiplicity});
      continue;
    }
    // addTerm reads the sign from this member; the caller's value is restored after the loop.
    subtracted = l_frame.subtracted;
    const size_t l_nBefore = terms.size();
    const bool l_bGroup = l_node.symbol == Symbol::EXPRESSION && !l_node.children.empty() &&
                          l_node.children.size() <= 3 && isMultiset(l_node.children.back());
    if (l_bGroup) {
      // A count or a guard before a bracketed multiset: its own parts join those around it.
      expression_repr l_parts;
      termParts(l_node, l_parts);
      // The group itself adds no shape step, as it has one operand. A count of 2 before (a ++ b)
      // travels down with the frame, and both a and b get it.
      l_stack.push_back({&l_node.children.back(), l_frame.subtracted,
                         joined(Symbol::AND, l_frame.guard, l_parts.guard),
                         joined(Symbol::TIMES, l_frame.multiplicity, l_parts.multiplicity)});
      continue;
    }
    addTerm(l_node);
    if (shape) shape->push_back({multiset_step::TERM, terms.size() - 1});
    // The parts inherited from enclosing brackets are joined in front of the term's own.
    for (size_t l_n = l_nBefore; l_n < terms.size(); ++l_n) {
      terms[l_n].guard = joined(Symbol::AND, l_frame.guard, terms[l_n].guard);
      terms[l_n].multiplicity = joined(Symbol::TIMES, l_frame.multiplicity, terms[l_n].multiplicity);
    }
  }
  subtracted = l_bWasSubtracted;
  return true;
}

bool hasDifference(const multiset_shape& p_shape) {
  for (const multiset_step& l_step : p_shape)
    if (l_step.kind == multiset_step::DIFFERENCE) return true;
  return false;
}

// Runs the shape as a stack machine. Counts 5, 2, 1 with TERM 0, TERM 1, TERM 2, SUM 2, DIFFERENCE
// 2 go from 5, 2, 1 to 5, 3 and end as 2. A term without a count is 0. p_short may be null and is
// only ever set to true, so the caller must clear it first.
long long evaluateShape(const multiset_shape& p_shape, const std::vector<long long>& p_counts, bool* p_short) {
  std::vector<long long> l_values;
  for (const multiset_step& l_step : p_shape) {
    if (l_step.kind == multiset_step::TERM) {
      l_values.push_back(l_step.value < p_counts.size() ? p_counts[l_step.value] : 0);
      continue;
    }
    // An operator never takes more values than there are, and one without operands leaves no
    // value.
    const size_t l_nOperands = std::min(l_step.value, l_values.size());
    if (l_nOperands == 0) continue;
    const size_t l_nFirst = l_values.size() - l_nOperands;
    long long l_value = l_values[l_nFirst];
    for (size_t l_n = l_nFirst + 1; l_n < l_values.size(); ++l_n) {
      if (l_step.kind == multiset_step::SUM) {
        l_value += l_values[l_n];
      } else if (l_values[l_n] > l_value) {
        if (p_short) *p_short = true;
        l_value = 0;
      } else {
        l_value -= l_values[l_n];
      }
    }
    l_values.resize(l_nFirst);
    l_values.push_back(l_value);
  }
  long long l_total = 0;
  // A complete shape leaves a single value; separate ones are added up, and an empty shape gives
  // 0.
  for (long long l_value : l_values) l_total += l_value;
  return l_total;
}

// The root counts too, and a match is found before anything below it. The result is a copy that
// does not depend on the expression's lifetime; null when no node has the kind.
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
  // The visiting order does not matter here, since the names end up in a set.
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
  // Each result is handed on as the seed of the next call, which is how the names add up over the
  // list; an empty list gives an empty set.
  for (const misc::expression<colexpr_node>& l_expression : p_list) l_names = collectVarNames(l_expression, p_env, l_names);
  return l_names;
}

std::set<std::string> collectVarNames(const col_expr_expression_collector::expression_repr& p_term,
                                      const environment& p_env) {
  // A missing guard or multiplicity is a NONE node without children and adds no names.
  std::set<std::string> l_names = collectVarNames(p_term.guard, p_env);
  l_names = collectVarNames(p_term.multiplicity, p_env, l_names);
  return collectVarNames(p_term.colour, p_env, l_names);
}

}  // namespace colexpr
}  // namespace zelkmc
