/*
 * Builds colour-expression trees on a stack of nodes: the grammar calls the builder, which pushes
 * leaves and combines the topmost nodes into operations. A parser runs one text against a builder
 * and adds that text to the message of a failure. The two ready-made parsers own both, take the
 * finished tree off the stack and empty it for the next call.
 */
#include "zelk/colexpr/ColexprParser.h"

#include <exception>
#include <iterator>
#include <utility>
#include <vector>

namespace zelkmc {
namespace colexpr {

builder::~builder() { clear(); }

void builder::createOperation(Symbol::TType p_kind, int p_n) {
  // Tested before the range check below, so that leaf kinds beyond ELEM, such as ALL or
  // TRUE_VALUE, can still be pushed.
  if (p_n == 0) {
    addNode(colexpr_node(p_kind));
    return;
  }
  if (p_kind < Symbol::MULTISET_PLUS || p_kind > Symbol::ELEM) return;
  switch (p_kind) {
    case Symbol::MULTISET_PLUS:
    case Symbol::MULTISET_MINUS:
    case Symbol::EXPRESSION:
      // A single operand needs no wrapper and stays on the stack as it is.
      if (p_n >= 2) createNaryOperation(p_kind, p_n);
      return;
    case Symbol::SEPARATOR:
    case Symbol::PROD:
    case Symbol::SUM:
    case Symbol::UMINUS:
    case Symbol::XOR:
      return;
    case Symbol::GUARD_EXPRESSION:
    case Symbol::VALUE_EXPRESSION:
      createNaryOperation(p_kind, 1);
      return;
    case Symbol::FUNCTION_CALL:
      // The count includes the name node: f(a,b) arrives as 3 and becomes a call of 2 arguments.
      createFunction(p_n - 1);
      return;
    default:
      createNaryOperation(p_kind, p_n);
  }
}

void builder::createFunction(int p_n) {
  std::string l_name;
  // The name lies p_n places below the top. For f(a,b) the pops take b, a and then f; pushing in
  // reverse order puts a and b back in text order. With too few nodes the stack is left alone and
  // the name stays empty.
  if (p_n >= 0 && static_cast<size_t>(p_n) < m_nodes.size()) {
    auto l_it = m_nodes.begin();
    std::advance(l_it, p_n);
    l_name = l_it->text;
    // The name node leaves the stack; the argument nodes above it keep their depths.
    std::vector<std::pair<colexpr_node, int>> l_args(p_n);
    for (int l_i = 0; l_i < p_n; ++l_i) l_args[l_i].first = pop(&l_args[l_i].second);
    pop();
    for (auto l_arg = l_args.rbegin(); l_arg != l_args.rend(); ++l_arg) addNode(std::move(l_arg->first), l_arg->second);
  }
  Symbol::TType l_kind = Symbol::FUNCTION_CALL;
  if (l_name == "PROD")
    l_kind = Symbol::PROD;
  else if (l_name == "SUM")
    l_kind = Symbol::SUM;
  else if (l_name == "CONCAT")
    l_kind = Symbol::CONCAT;
  else if (l_name == "SUBSTR")
    l_kind = Symbol::SUBSTR;
  else if (l_name == "LENGTH")
    l_kind = Symbol::LENGTH;
  createNaryOperation(l_kind, p_n);
  // Only a general call keeps its name; for the five built-in functions the kind already says it.
  if (l_kind == Symbol::FUNCTION_CALL) node().text = l_name;
}

// The string goes into value, and text stays empty.
void builder::processString(const std::string& p_s) {
  colexpr_node l_node(Symbol::STRING);
  l_node.value = p_s;
  addNode(l_node);
}

void parser::parse(const std::string& p_text) {
  detail::ColexprParseContext l_context;
  l_context.target = m_builder;
  // Only exceptions derived from std::exception are reworded; the original type is lost, so
  // callers see exc::ParseExc whatever went wrong inside.
  try {
    detail::runColexprParse(p_text, l_context);
  } catch (const std::exception& l_e) {
    throw exc::ParseExc(ZELK_FILELINE, std::string(l_e.what()) + " when parsing color expression <" + p_text + ">\n");
  }
}

misc::expression<colexpr_node> col_expr_parser::operator()(const std::string& p_text) {
  m_parser.parse(p_text);
  // Moved, not copied: a copy takes one call a level of the tree, thousands for a long marking.
  misc::expression<colexpr_node> l_result(std::move(m_builder.node()));
  m_builder.clear();
  m_builder.resetParam();
  return l_result;
}

// The tree is moved out before clear() empties the stack that holds it.
colexpr_node colexpr_node_parser::operator()(const std::string& p_text) {
  m_parser.parse(p_text);
  colexpr_node l_result(std::move(m_builder.node()));
  m_builder.clear();
  m_builder.resetParam();
  return l_result;
}

}  // namespace colexpr
}  // namespace zelkmc
