// Expansion of registered constants, aliases and functions into a simulator function.
#include <algorithm>

#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/repr/RfdagsUtil.h"
#include "zelk/functions/repr/SimulatorFunction.h"

namespace zelkmc {
namespace functions {

namespace {

struct parameterReplacer {
  const std::vector<std::string>& parameters;
  const std::vector<RFDAGS>& arguments;

  void operator()(RFDAGS& p_node) const {
    if (p_node.symbol == Symbol::IDENT || p_node.symbol == Symbol::VARIABLE) {
      for (size_t i = 0; i < parameters.size(); ++i) {
        if (p_node.name == parameters[i]) {
          p_node = arguments[i];
          return;
        }
      }
      return;
    }
    // The arguments put in place are complete: only the body's own nodes are walked.
    for (RFDAGS& l_child : p_node.children) (*this)(l_child);
    reduce(p_node);
  }
};

}  // namespace

void replaceParameters(RFDAGS& p_body, const std::vector<std::string>& p_parameters,
                       const std::vector<RFDAGS>& p_arguments) {
  parameterReplacer l_replacer{p_parameters, p_arguments};
  l_replacer(p_body);
}

void SimulatorFunction::substituteFunctions(const FunctionRegistry& p_registry) {
  std::vector<std::string> l_chain;
  substituter l_substituter(p_registry, &l_chain);
  visitor<substituter> l_walk(l_substituter);
  l_walk(m_tree);
}

void SimulatorFunction::substituter::operator()(RFDAGS& p_node) {
  if (p_node.symbol != Symbol::FUNCTION && p_node.symbol != Symbol::IDENT && p_node.symbol != Symbol::VARIABLE) return;
  const FunctionRegistryEntry* l_entry = m_registry.lookUpFunction(p_node.name);
  if (!l_entry || !l_entry->getFunction()) return;
  const auto* l_body = dynamic_cast<const SimulatorFunction*>(l_entry->getFunction());
  if (!l_body) return;
  if (l_body->isValue()) {
    p_node.symbol = l_body->getType();
    p_node.value = l_body->getValue();
    return;
  }
  if (l_body->isVariable()) {
    p_node.name = l_body->getVarName();
    p_node.symbol = Symbol::FUNCTION;
  }
  if (std::find(m_chain->begin(), m_chain->end(), p_node.name) != m_chain->end()) {
    m_chain->push_back(p_node.name);
    throw CyclicTemplateException(ZELK_FILELINE, *m_chain);
  }
  const auto& l_parameters = l_entry->getParameters();
  if (p_node.children.size() != l_parameters.size())
    throw InvalidArgumentNumberException(ZELK_FILELINE, p_node.symbol, int(p_node.children.size()),
                                         int(l_parameters.size()));
  // Parameters are replaced all at once, so an argument that happens to carry a parameter's
  // name (f(y, x), or f(x) called with the variable x) is taken as it is.
  RFDAGS l_working(l_body->tree());
  replaceParameters(l_working, l_parameters, p_node.children);
  m_chain->push_back(p_node.name);
  visitor<substituter> l_walk(*this);
  l_walk(l_working);
  m_chain->pop_back();
  if (treeDepth(l_working, kMaxTreeDepth) > kMaxTreeDepth || treeSize(l_working) > kMaxTreeSize)
    throw exc::Exc(ZELK_FILELINE, "expanding '" + p_node.name + "' gives a rate function too large to handle\n");
  p_node.symbol = l_working.symbol;
  p_node.value = l_working.value;
  p_node.children = std::move(l_working.children);
}

}  // namespace functions
}  // namespace zelkmc
