// The preparation of a list of binding patterns: counts, merging, order.
#include <algorithm>
#include <set>

#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"

namespace {

// These three kinds take their candidate colours from m_mTokens, so TestMultiplicity prunes them
// and MergePatterns joins them. A kind added here also needs a case in SortVariables, whose
// default branch drops the pattern.
bool IsSimple(const KR_CPN_ExpressionPatternInfo& p_rPattern) {
  return p_rPattern.m_nPatternType == CPN_PATTERN_VARIABLE || p_rPattern.m_nPatternType == CPN_PATTERN_VARIABLE_TUPLE ||
         p_rPattern.m_nPatternType == CPN_PATTERN_MIXED_TUPLE;
}

}  // namespace

// Guard-order patterns move to m_vComplexPatterns first, since SortVariables would drop them.
// False means that a pattern has no usable token left or that patterns with the same expression
// share none; m_vPatterns is then only partly processed.
bool KR_CPN_Binding::PreProcession() {
  std::vector<KR_CPN_ExpressionPatternInfo> l_vKept;
  for (const KR_CPN_ExpressionPatternInfo& l_rPattern : m_vPatterns)
    (l_rPattern.m_nPatternType == CPN_PATTERN_GUARD_ORDER ? m_vComplexPatterns : l_vKept).push_back(l_rPattern);
  m_vPatterns.swap(l_vKept);
  // Counts are tested before the merge because a merged pattern holds 1 for each colour: a
  // multiplicity of 2 tested afterwards would fail for all of them.
  if (!TestMultiplicity() || !MergePatterns()) return false;
  // This order decides which pattern supplies a variable, as SortVariables keeps the first one
  // that names it.
  SortByTokenNumber();
  SortVariables();
  std::set<wxString> l_sBound;
  for (const KR_CPN_ExpressionPatternInfo& l_rPattern : m_vPatterns)
    for (const auto& l_rEntry : l_rPattern.m_mVariables) l_sBound.insert(l_rEntry.first);
  for (const auto& l_rEntry : m_mVariable2ColorSet)
    if (!l_sBound.count(l_rEntry.first)) m_mUnboundVariables[l_rEntry.first] = l_rEntry.second;
  return true;
}

bool KR_CPN_Binding::TestMultiplicity() {
  for (KR_CPN_ExpressionPatternInfo& l_rPattern : m_vPatterns) {
    if (l_rPattern.m_nPatternType == CPN_PATTERN_CONSTANT) {
      // A constant's expression text is itself the colour looked up among the tokens.
      auto l_it = l_rPattern.m_mTokens.find(l_rPattern.m_sExpression);
      if (l_it == l_rPattern.m_mTokens.end() || l_it->second < l_rPattern.m_nMultiplicity) return false;
    } else if (IsSimple(l_rPattern)) {
      // With multiplicity 2, the tokens {a:1, b:3} shrink to {b:3}; a pattern left with no token
      // makes the binding impossible.
      for (auto l_it = l_rPattern.m_mTokens.begin(); l_it != l_rPattern.m_mTokens.end();)
        l_it = l_it->second < l_rPattern.m_nMultiplicity ? l_rPattern.m_mTokens.erase(l_it) : std::next(l_it);
      if (l_rPattern.m_mTokens.empty()) return false;
    }
  }
  m_vPatterns.erase(std::remove_if(m_vPatterns.begin(), m_vPatterns.end(),
                                   [](const KR_CPN_ExpressionPatternInfo& p_rPattern) {
                                     return p_rPattern.m_nPatternType == CPN_PATTERN_CONSTANT;
                                   }),
                    m_vPatterns.end());
  return true;
}

bool KR_CPN_Binding::MergePatterns() {
  std::vector<KR_CPN_ExpressionPatternInfo> l_vOthers, l_vSimple;
  std::set<wxString> l_sHandled;
  for (size_t l_n = 0; l_n < m_vPatterns.size(); ++l_n) {
    const KR_CPN_ExpressionPatternInfo& l_rPattern = m_vPatterns[l_n];
    if (!IsSimple(l_rPattern)) {
      l_vOthers.push_back(l_rPattern);
      continue;
    }
    // The first pattern with an expression stands for all later ones with the same text, so those
    // are skipped here.
    if (!l_sHandled.insert(l_rPattern.m_sExpression).second) continue;
    std::map<wxString, int32_t> l_mCommon = l_rPattern.m_mTokens;
    bool l_bMet = false;
    for (size_t l_nOther = 0; l_nOther < m_vPatterns.size(); ++l_nOther) {
      const KR_CPN_ExpressionPatternInfo& l_rOther = m_vPatterns[l_nOther];
      if (l_nOther == l_n || !IsSimple(l_rOther) || l_rOther.m_sExpression != l_rPattern.m_sExpression) continue;
      l_bMet = true;
      std::map<wxString, int32_t> l_mBoth;
      // Intersects the colours; counts no longer matter. {a:2, b:1} and {b:3, c:1} give {b:1}, and
      // an empty result ends the search.
      for (const auto& l_rEntry : l_mCommon)
        if (l_rOther.m_mTokens.count(l_rEntry.first)) l_mBoth[l_rEntry.first] = 1;
      if (l_mBoth.empty()) return false;
      l_mCommon.swap(l_mBoth);
    }
    l_vSimple.push_back(l_rPattern);
    if (l_bMet) l_vSimple.back().m_mTokens = l_mCommon;
  }
  l_vOthers.insert(l_vOthers.end(), l_vSimple.begin(), l_vSimple.end());
  m_vPatterns.swap(l_vOthers);
  return true;
}

// Fewest candidate colours first; the stable sort leaves ties in the order of MergePatterns,
// non-simple patterns before simple ones.
bool KR_CPN_Binding::SortByTokenNumber() {
  std::stable_sort(m_vPatterns.begin(), m_vPatterns.end(),
                   [](const KR_CPN_ExpressionPatternInfo& p_rA, const KR_CPN_ExpressionPatternInfo& p_rB) {
                     return p_rA.m_mTokens.size() < p_rB.m_mTokens.size();
                   });
  return true;
}

bool KR_CPN_Binding::SortVariables() {
  std::vector<KR_CPN_ExpressionPatternInfo> l_vSorted;
  std::set<wxString> l_sMarked;
  for (KR_CPN_ExpressionPatternInfo l_cPattern : m_vPatterns) {
    switch (l_cPattern.m_nPatternType) {
      case CPN_PATTERN_GUARD_EQUAL:
        l_sMarked.insert(l_cPattern.m_sVariable);
        l_vSorted.push_back(l_cPattern);
        break;
      case CPN_PATTERN_VARIABLE:
      case CPN_PATTERN_VARIABLE_TUPLE:
      case CPN_PATTERN_MIXED_TUPLE: {
        bool l_bNew = false;
        // Inserts every variable of the pattern, without stopping at the first new one. A pattern
        // that adds none is left out of the list.
        for (const auto& l_rEntry : l_cPattern.m_mVariables) l_bNew |= l_sMarked.insert(l_rEntry.first).second;
        if (l_bNew) l_vSorted.push_back(l_cPattern);
        break;
      }
      case CPN_PATTERN_GUARD_VARIABLES: {
        const bool l_bLeft = l_sMarked.count(l_cPattern.m_sVariable) > 0;
        const bool l_bRight = l_sMarked.count(l_cPattern.m_sValue) > 0;
        // Puts the variable still to be bound into m_sVariable and the known one into m_sValue:
        // with x marked, the pair (x, y) becomes (y, x), while (y, x) stays as it is.
        if (l_sMarked.empty() || l_bLeft || !l_bRight) std::swap(l_cPattern.m_sVariable, l_cPattern.m_sValue);
        l_sMarked.insert(l_cPattern.m_sVariable);
        l_vSorted.push_back(l_cPattern);
        break;
      }
      default:
        break;
    }
  }
  m_vPatterns.swap(l_vSorted);
  return true;
}
