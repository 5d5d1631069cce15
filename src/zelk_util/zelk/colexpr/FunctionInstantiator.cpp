/*
 * Expands colour-function calls in an expression tree in place. The walk started by
 * instantiateFunctions reaches a node before its children; for a declared function, the
 * instantiator parses the body, puts the arguments in for the parameters and leaves the result in
 * a member that the walk takes over. Before that, a depth-first search through the bodies' calls
 * refuses recursion, on which the expansion would not end.
 */
#include "zelk/colexpr/FunctionInstantiator.h"

#include <algorithm>

#include "zelk/andl/Net.h"
#include "zelk/auxi/Log.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

void collectCallNames(const colexpr_node& p_node, std::vector<std::string>& p_names) {
  if (p_node.symbol == Symbol::FUNCTION_CALL) p_names.push_back(p_node.text);
  for (const colexpr_node& l_child : p_node.children) collectCallNames(l_child, p_names);
}

}  // namespace

// p_chain is the current call path. With f calling g and g calling f, reaching f again throws with
// "f -> g -> f"; functions that merely lead into the cycle are left out.
void function_instantiator::visitCalls(const std::string& p_name, std::vector<std::string>& p_chain) {
  if (m_checked.count(p_name)) return;
  auto l_function = m_env.lookUpColorFunction(p_name);
  if (!l_function) return;
  if (std::find(p_chain.begin(), p_chain.end(), p_name) != p_chain.end()) {
    std::string l_text;
    for (auto l_it = std::find(p_chain.begin(), p_chain.end(), p_name); l_it != p_chain.end(); ++l_it)
      l_text += *l_it + " -> ";
    throw exc::Exc(ZELK_FILELINE, "colour function " + p_name + " calls itself: " + l_text + p_name + "\n");
  }
  p_chain.push_back(p_name);
  std::vector<std::string> l_calls;
  collectCallNames(m_parser(l_function->body_), l_calls);
  for (const std::string& l_call : l_calls) visitCalls(l_call, p_chain);
  p_chain.pop_back();
  // Recorded only after the calls below it are done; if recorded earlier, a cycle would return at
  // the first test unnoticed.
  m_checked.insert(p_name);
}

void function_instantiator::checkNotRecursive(const std::string& p_name) {
  std::vector<std::string> l_chain;
  visitCalls(p_name, l_chain);
}

bool function_instantiator::operator()(const colexpr_node& p_call) {
  auto l_function = m_env.lookUpColorFunction(p_call.text);
  if (aux::loglevel() > 2) {
    aux::logIt l_log(aux::logInfo, true);
    l_log << "function_instantiator::look for function " << p_call.text;
  }
  if (!l_function) return false;
  if (l_function->params_.size() != p_call.children.size())
    throw exc::Exc(ZELK_FILELINE, "colour function " + p_call.text + " takes " +
                                      std::to_string(l_function->params_.size()) + " arguments, the call " +
                                      p_call.toString() + " gives " + std::to_string(p_call.children.size()) + "\n");
  checkNotRecursive(p_call.text);

  instantiated = m_parser(l_function->body_);
  std::map<std::string, colexpr_node> l_arguments;
  size_t l_i = 0;
  for (const auto& l_parameter : l_function->params_) l_arguments.emplace(l_parameter.second, p_call.children[l_i++]);
  col_expr_name_substituter l_substituter(m_env, l_arguments);
  misc::modifier_complete_tree<col_expr_name_substituter>(&l_substituter).visit_(instantiated, colexpr_node());
  return true;
}

// Replacing after the children keeps the walk out of the argument just put in: when x becomes y +
// 1, that y is not taken for a parameter y.
void col_expr_name_substituter::post_order(colexpr_node& p_node, const colexpr_node&) {
  if (p_node.symbol != Symbol::IDENT) return;
  auto l_it = m_arguments.find(p_node.text);
  if (l_it != m_arguments.end()) takeOver(p_node, l_it->second);
}

// Loops because a body can itself be a call: with f(x) = g(x), the node turns from f(1) into g(1)
// and is expanded again.
void col_expr_function_instantiator::pre_order(colexpr_node& p_node, const colexpr_node&) {
  while (p_node.symbol == Symbol::FUNCTION_CALL && m_instantiator(p_node)) takeOver(p_node, m_instantiator.instantiated);
}

void instantiateFunctions(colexpr_node& p_root, const environment& p_env) {
  col_expr_function_instantiator l_instantiator(p_env);
  misc::modifier_complete_tree<col_expr_function_instantiator>(&l_instantiator).visit_(p_root, colexpr_node());
}

}  // namespace colexpr
}  // namespace zelkmc
