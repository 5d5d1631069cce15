/*
 * Builds a regular expression from a lookup's literal pieces and key variables, finds the table
 * names it matches in full, and packs the key ids, the first and last matched name and a factor
 * into a MOVE2DGRID node. varIdSetter tells success from the returned copy by the LOOKUP_RESULT
 * symbol.
 */
#include "zelk/functions/repr/LookupToGrid.h"

#include <iostream>
#include <string>

#include <boost/regex.hpp>

#include "zelk/functions/repr/RfdagsUtil.h"

namespace zelkmc {
namespace functions {

lookUpToMove2Grid::lookUpToMove2Grid(const RFDAGS& p_node, varIdSetter& p_setter)
    : m_node(p_node), m_setter(p_setter) {}

RFDAGS lookUpToMove2Grid::operator()() {
  const auto& l_ids = m_setter.ids;
  std::string l_pattern;
  int32_t l_keyIds[2] = {-1, -1};
  unsigned l_nKeys = 0;
  for (size_t i = 0; i < m_node.children.size(); ++i) {
    const RFDAGS& l_child = m_node.children[i];
    // Even children are literal text, odd ones key variables: P, x, _, y gives P\d+_\d+.
    if (i % 2 == 0) {
      l_pattern += l_child.name;
      continue;
    }
    if (l_nKeys == 2) return m_node;
    auto l_it = l_ids.find(l_child.name);
    if (l_it == l_ids.end()) return m_node;
    l_pattern += "\\d+";
    l_keyIds[l_nKeys++] = static_cast<int32_t>(l_it->second);
  }
  boost::regex l_regex(l_pattern);
  bool l_bMatched = false;
  std::string l_firstName, l_lastName;
  uint32_t l_firstId = 0, l_lastId = 0;
  for (const auto& l_entry : l_ids) {
    if (!boost::regex_match(l_entry.first, l_regex)) continue;
    if (!l_bMatched) {
      l_bMatched = true;
      l_firstName = l_lastName = l_entry.first;
      l_firstId = l_lastId = l_entry.second;
    } else {
      // The table is sorted by name, so ids must rise by one in alphabetical order: P1_1, P1_10,
      // P1_2 qualify with ids 4, 5, 6.
      if (l_entry.second != l_lastId + 1) return m_node;
      l_lastName = l_entry.first;
      l_lastId = l_entry.second;
    }
  }
  m_firstId = l_bMatched ? static_cast<int32_t>(l_firstId) : -1;

  RFDAGS l_grid(Symbol::MOVE2DGRID);
  l_grid.children.emplace_back(Symbol::IDENT, 0.0, std::string(), l_keyIds[0]);
  l_grid.children.emplace_back(Symbol::IDENT, 0.0, std::string(), l_keyIds[1]);
  l_grid.children.emplace_back(Symbol::IDENT, 0.0, l_firstName);
  l_grid.children.emplace_back(Symbol::IDENT, 0.0, l_lastName);
  // The evaluator multiplies the value it reads by this factor.
  l_grid.children.emplace_back(Symbol::VALUE, 1.0);
  std::cout << "transform " << m_node.toString() << " to " << l_grid.toString() << "\n";
  RFDAGS l_result(Symbol::LOOKUP_RESULT);
  l_result.children.push_back(std::move(l_grid));
  return l_result;
}

}  // namespace functions
}  // namespace zelkmc
