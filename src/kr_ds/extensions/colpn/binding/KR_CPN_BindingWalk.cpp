// The walk over the bindings of a coloured transition one at a time, in the order the enabling
// test lists them: each variable's colours from the tokens of the arc that names it or from its
// colour set, the rows turned like a counter, and each row bound, evaluated and sieved as the
// listed search does.
#include <algorithm>
#include <utility>

#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

bool KR_CPN_Binding::WalkColumn::Next() {
  if (m_bSorted) {
    if (m_nAt >= m_vSorted.size()) return false;
    m_sColor = m_vSorted[m_nAt++];
    return true;
  }
  if (!m_pcSet) {
    // A variable nothing binds takes the empty colour once, as the listed rows leave it.
    if (m_nAt > 0) return false;
    m_sColor.clear();
    ++m_nAt;
    return true;
  }
  const KR_CPN_ColorList& l_rcColors = m_pcSet->m_vColors;
  while (m_nAt < l_rcColors.size()) {
    m_sColor = l_rcColors.At(m_nAt++);
    if (!m_pmTokens || m_pmTokens->count(m_sColor)) return true;
  }
  return false;
}

bool KR_CPN_Binding::StartWalk(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, KR_DS_Animator* p_pcAnimator,
                               bool& p_rbWalks) {
  p_rbWalks = true;
  m_vWalk.clear();
  m_mWalkIndex.clear();
  m_mWalkKeys.clear();
  m_mTransInstances.clear();
  m_bWalkStarted = false;
  if (!p_pvInfos || !Prepare(*p_pvInfos, p_pcAnimator)) return false;
  if (Stochastic()) {
    p_rbWalks = false;
    return false;
  }
  // The variables as the listed search binds them: in the order of the inscriptions, the first
  // that names a variable gives its colours, until every variable has them.
  unsigned l_nColumn = 0;
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs)
    for (const auto& l_rEntry : l_rInput.m_mVariable2ColorSet) m_mWalkIndex.emplace(l_rEntry.first, 0);
  for (auto& l_rEntry : m_mWalkIndex) l_rEntry.second = l_nColumn++;
  if (m_mWalkIndex.empty()) {
    // Without variables there is the one binding the listed search makes.
    p_rbWalks = false;
    return false;
  }
  m_vWalk.assign(m_mWalkIndex.size(), WalkColumn());
  std::vector<bool> l_vBound(m_mWalkIndex.size(), false);
  size_t l_nBound = 0;
  const auto l_fSet = [&](const wxString& p_rsVariable) -> KR_CPN_ColorSet* {
    if (!m_cColorSetClass.m_pmVariables) return nullptr;
    auto l_it = m_cColorSetClass.m_pmVariables->find(p_rsVariable);
    return l_it == m_cColorSetClass.m_pmVariables->end() ? nullptr : m_cColorSetClass.LookupColorSet(l_it->second.m_sColorSet);
  };
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    if (l_nBound == m_vWalk.size()) break;
    KR_CPN_PlaceMultiSet* l_pcTokens = BindsFromTokens(l_rInput) ? Tokens(l_rInput) : nullptr;
    const int32_t l_nKind = l_rInput.m_nPatternType;
    if (l_pcTokens && l_nKind <= CPN_PATTERN_CONSTANT) {
      if (l_pcTokens->IsEmpty()) return false;
      if (l_nKind == CPN_PATTERN_CONSTANT) continue;
      if (l_nKind != CPN_PATTERN_VARIABLE) {
        p_rbWalks = false;
        return false;
      }
      const wxString& l_rsVariable = l_rInput.m_mVariable2ColorSet.begin()->first;
      const unsigned l_nAt = m_mWalkIndex[l_rsVariable];
      if (l_vBound[l_nAt]) continue;
      KR_CPN_ColorSet* l_pcPlaceSet = m_cColorSetClass.LookupColorSet(l_rInput.m_sColorSetName);
      KR_CPN_ColorSet* l_pcOwnSet = l_fSet(l_rsVariable);
      if (!l_pcPlaceSet || !l_pcOwnSet) return false;
      // The tokens are the variable's colours when they are of its set: a place of that set, or
      // of a union that holds it.
      if (l_pcPlaceSet->m_DataType != CPN_UNION && l_pcPlaceSet->m_sName != l_pcOwnSet->m_sName) {
        p_rbWalks = false;
        return false;
      }
      WalkColumn& l_rColumn = m_vWalk[l_nAt];
      l_rColumn.m_pcSet = l_pcOwnSet;
      const KR_CPN_MultiSetMap& l_rmTokens = l_pcTokens->GetMultiSetMap();
      if (l_rmTokens.size() * 4 <= l_pcOwnSet->m_vColors.size()) {
        // Few tokens of a large set: the tokens put in the set's order, those outside it last.
        const KR_CPN_ColorOrder* l_pcOrder = m_pcChecker ? m_pcChecker->ColorOrder(l_pcOwnSet->m_sName) : nullptr;
        std::vector<std::pair<size_t, wxString>> l_vKeyed;
        for (const auto& l_rToken : l_rmTokens) {
          if (l_pcPlaceSet->m_DataType == CPN_UNION && !l_pcOwnSet->IsColor(l_rToken.first)) continue;
          l_vKeyed.emplace_back(l_pcOrder ? l_pcOrder->IndexOf(l_rToken.first) : l_pcOwnSet->m_vColors.IndexOf(l_rToken.first),
                                l_rToken.first);
        }
        std::stable_sort(l_vKeyed.begin(), l_vKeyed.end(),
                         [](const auto& p_rA, const auto& p_rB) { return p_rA.first < p_rB.first; });
        l_rColumn.m_bSorted = true;
        for (auto& l_rKeyed : l_vKeyed) l_rColumn.m_vSorted.push_back(std::move(l_rKeyed.second));
      } else {
        l_rColumn.m_pmTokens = &l_rmTokens;
      }
      l_vBound[l_nAt] = true;
      ++l_nBound;
    } else {
      if (l_pcTokens && l_pcTokens->IsEmpty() && l_rInput.m_eExprType == CPN_INPUT_EXPR) return false;
      for (const auto& l_rEntry : l_rInput.m_mVariable2ColorSet) {
        const unsigned l_nAt = m_mWalkIndex[l_rEntry.first];
        if (l_vBound[l_nAt]) continue;
        KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rEntry.second);
        if (!l_pcSet) return false;
        m_vWalk[l_nAt].m_pcSet = l_pcSet;
        l_vBound[l_nAt] = true;
        ++l_nBound;
      }
    }
  }
  return true;
}

bool KR_CPN_Binding::NextRow() {
  if (m_vWalk.empty()) return false;
  if (!m_bWalkStarted) {
    m_bWalkStarted = true;
    for (WalkColumn& l_rColumn : m_vWalk)
      if (!l_rColumn.Next()) {
        m_vWalk.clear();
        return false;
      }
    return true;
  }
  // The last variable turns fastest, as the rows sort by the first variable first.
  for (size_t l_n = m_vWalk.size(); l_n-- > 0;) {
    if (m_vWalk[l_n].Next()) return true;
    if (l_n == 0) break;
    m_vWalk[l_n].m_nAt = 0;
    m_vWalk[l_n].Next();
  }
  m_vWalk.clear();
  return false;
}

bool KR_CPN_Binding::NextBinding(wxString& p_rsText, KR_CPN_EdgeColors& p_rmEdges) {
  while (NextRow()) {
    KR_CPN_BindingRow l_vRow(m_vWalk.size());
    for (size_t l_n = 0; l_n < m_vWalk.size(); ++l_n) l_vRow[l_n] = m_vWalk[l_n].m_sColor;
    wxString l_sText, l_sValues;
    if (!BindRow(m_mWalkIndex, l_vRow, &l_sText, &l_sValues)) {
      m_vWalk.clear();
      return false;
    }
    if (!Parsing()) continue;
    // The same sieve as the listed search: a firing already seen, or one taking no token.
    int64_t l_nInputTotal = 0;
    size_t l_nInputs = 0;
    const wxString l_sColorKey = ColorKey(&l_nInputTotal, &l_nInputs);
    if (!m_mWalkKeys.emplace(l_sColorKey, true).second) continue;
    if (l_nInputs > 0 && l_nInputTotal == 0) continue;
    if (!m_mTransInstances.emplace(RemoveRedundantTransInstances(), true).second) continue;
    p_rsText = l_sText;
    p_rmEdges.clear();
    GetBinding(p_rmEdges);
    return true;
  }
  return false;
}
