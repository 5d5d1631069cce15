/*
 * Derives a variable order by counting which variables meet in the same comparison. The walk of a
 * guard makes a result per node, and the result of a comparison node feeds its name pairs into one
 * dependency structure shared by all the guards. After the last guard the structure is linearised
 * once, and the given names it did not yield are appended.
 */
#include "zelk/colexpr/VariableOrdering.h"

#include <algorithm>
#include <memory>
#include <set>

#include "zelk/auxi/Log.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"

namespace zelkmc {
namespace colexpr {

namespace {

// The variables of one comparison operand, read as a rate function.
void operandVariables(const colexpr_node& p_operand, const environment& p_env, std::set<std::string>& p_names) {
  if (p_operand.symbol == Symbol::TUPLE) {
    for (const colexpr_node& l_component : p_operand.children) operandVariables(l_component, p_env, p_names);
    return;
  }
  functions::FunctionRegistry l_registry;
  functions::SIMFunctionBuilder l_builder(l_registry);
  functions::BisonFunctionParser l_parser(l_builder);
  std::unique_ptr<functions::Function> l_function(functions::parseFunctionString(l_parser, p_operand.toString()));
  if (!l_function) return;
  // Must come before the names are collected, or registered constants would be counted as
  // variables.
  l_function->substituteFunctions(p_env.functionRegistry);
  l_function->getVariables(p_names);
}

}  // namespace

void dependency_structure::inc(std::string p_a, std::string p_b) {
  // operator[] creates a missing counter at 0, so the first call for a pair leaves its count at 1.
  uint32_t& l_count = dependencies[p_a][p_b];
  ++l_count;
  uint32_t& l_maximum = maxima[p_a];
  l_maximum = std::max(l_maximum, l_count);
}

// Maxima and the inner maps sort descending, so begin() is the greatest name; the counts play no
// part here. The comparisons a = b and b = c give c, then its partner b, then a. A name leaves
// maxima as soon as it is listed, which prevents a second listing and ends the loop.
std::vector<std::string> dependency_structure::lin() {
  std::vector<std::string> l_order;
  auto l_listed = [&l_order](const std::string& p_name) {
    return std::find(l_order.begin(), l_order.end(), p_name) != l_order.end();
  };
  while (!maxima.empty()) {
    // A copy, because the erase below destroys the key.
    const std::string l_first = maxima.begin()->first;
    l_order.push_back(l_first);
    maxima.erase(maxima.begin());
    auto l_entry = dependencies.find(l_first);
    if (l_entry == dependencies.end()) continue;
    auto& l_partners = l_entry->second;
    for (auto l_it = l_partners.begin(); l_it != l_partners.end();) {
      if (l_listed(l_it->first)) {
        ++l_it;
        continue;
      }
      l_order.push_back(l_it->first);
      maxima.erase(l_it->first);
      l_it = l_partners.erase(l_it);
    }
  }
  return l_order;
}

std::string dependency_structure::toString() const {
  std::string l_text;
  for (const auto& l_outer : dependencies) {
    l_text += "\n " + l_outer.first + " {";
    for (const auto& l_inner : l_outer.second) l_text += l_inner.first + ": " + std::to_string(l_inner.second) + " ";
    l_text += "}\n";
  }
  return l_text;
}

void guard_dependencies::finish(const guard_dependencies&) {
  // Takes the enumerators from EQUAL to GREATER as one block, so their order in the enum matters.
  if (symbol < Symbol::EQUAL || symbol > Symbol::GREATER) return;
  if (aux::loglevel() > 3) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "guard_dependencies::finish: " << node;
  }
  // Both operands fill one set, so a repeated name counts once: x + y < z + x adds one to each of
  // the six ordered pairs of x, y and z.
  std::set<std::string> l_names;
  for (size_t l_i = 0; l_i < 2 && l_i < node.children.size(); ++l_i) operandVariables(node.children[l_i], env, l_names);
  for (const std::string& l_a : l_names)
    for (const std::string& l_b : l_names)
      if (l_a != l_b) structure.inc(l_a, l_b);
}

guard_dependencies guard_dependencies_generator::pre_order(const colexpr_node& p_node) {
  guard_dependencies l_result(p_node.symbol, env, m_structure);
  l_result.node = p_node;
  return l_result;
}

variable_ordering::variable_ordering(const std::vector<misc::expression<colexpr_node>>& p_guards,
                                     const environment& p_env, std::vector<std::string>& p_variables) {
  dependency_structure l_structure;
  for (const misc::expression<colexpr_node>& l_guard : p_guards) {
    if (aux::loglevel() > 3) {
      aux::logIt l_log(aux::logDebug, true);
      l_log << "variable_ordering::guard: " << l_guard;
    }
    guard_dependencies_generator l_generator(p_env, l_structure);
    misc::visitor_complete_tree<guard_dependencies_generator>(&l_generator).visit_(l_guard);
  }
  // Filled before the clear below; the set also drops duplicates. A variable compared only with
  // constants forms no pair and is placed from here.
  std::set<std::string> l_rest(p_variables.begin(), p_variables.end());
  p_variables.clear();
  for (const std::string& l_name : l_structure.lin()) {
    l_rest.erase(l_name);
    p_variables.push_back(l_name);
  }
  p_variables.insert(p_variables.end(), l_rest.begin(), l_rest.end());
}

}  // namespace colexpr
}  // namespace zelkmc
