#include "kr_ds/formulas/KR_DS_FormulaDepth.h"

#include <cstring>
#include <vector>

namespace kr_formula {

std::string DepthRefusal(const std::string& p_sText, const char* p_pchOperators) {
  // Each bracket group with the group around it and the operations at its own level; a node of
  // the tree lies below the operations of its group and of the groups around it, never others.
  struct Group {
    size_t m_nParent;
    size_t m_nOperations;
  };
  std::vector<Group> l_vGroups{{0, 0}};
  size_t l_nCurrent = 0, l_nOpen = 0;
  for (size_t l_nAt = 0; l_nAt < p_sText.size(); ++l_nAt) {
    const char l_ch = p_sText[l_nAt];
    if (l_ch == '(') {
      if (++l_nOpen > MAX_BRACKETS)
        return "The formula nests more than " + std::to_string(MAX_BRACKETS) +
               " brackets inside one another, from character " + std::to_string(l_nAt + 1) + " on.";
      // The bracket, a function's or a group's, is a node of the group around it.
      ++l_vGroups[l_nCurrent].m_nOperations;
      l_vGroups.push_back({l_nCurrent, 0});
      l_nCurrent = l_vGroups.size() - 1;
    } else if (l_ch == ')') {
      if (l_nOpen > 0) {
        --l_nOpen;
        l_nCurrent = l_vGroups[l_nCurrent].m_nParent;
      }
    } else if (l_ch == ',' || (l_ch != '\0' && std::strchr(p_pchOperators, l_ch))) {
      ++l_vGroups[l_nCurrent].m_nOperations;
    }
  }
  // A group's parent comes before it: the operations above each group in one pass.
  std::vector<size_t> l_vAbove(l_vGroups.size(), 0);
  for (size_t l_nGroup = 0; l_nGroup < l_vGroups.size(); ++l_nGroup) {
    l_vAbove[l_nGroup] = l_vGroups[l_nGroup].m_nOperations + (l_nGroup ? l_vAbove[l_vGroups[l_nGroup].m_nParent] : 0);
    if (l_vAbove[l_nGroup] > MAX_OPERATIONS)
      return "The formula is nested too deeply: more than " + std::to_string(MAX_OPERATIONS) +
             " operations inside one another.";
  }
  return std::string();
}

}  // namespace kr_formula
