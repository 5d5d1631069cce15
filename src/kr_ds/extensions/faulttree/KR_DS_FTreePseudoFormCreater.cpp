/*
 * Expands a logical expression into a flat sum of signed products, one group at a time. The
 * conjunction and disjunction handlers store each finished form under its group number, where
 * Operand looks it up when another group refers to it, so an inner group has to be converted
 * before the group that uses it. Both handlers also leave their result in m_lCurrent, which makes
 * the last group converted the returned form.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreePseudoFormCreater.h"

#include <utility>

namespace {
const KR_DS_FTreeAlgebraicEquationCreater::TokenSequence s_lMinusOne{wxT("-1")};
}

KR_DS_FTreePseudoFormCreater::TokenSequence KR_DS_FTreePseudoFormCreater::createPseudoPolynomalForm(
    ExpressionTable p_mTable) {
  m_lCurrent.clear();
  CreateForm(p_mTable);
  // Without groups there is at most one literal, which becomes a single positive term; with no
  // literal either, the result stays empty.
  if (m_mGroups.empty()) {
    const wxString l_sLiteral = SingleLiteral(p_mTable);
    if (!l_sLiteral.IsEmpty()) m_lCurrent.push_back(wxT("+") + l_sLiteral);
  } else if (!ConvertGroups(this)) {
    m_lCurrent.clear();
  }
  return m_lCurrent;
}

KR_DS_FTreePseudoFormCreater::TokenSequence KR_DS_FTreePseudoFormCreater::Operand(
    const wxString& p_sToken) const {
  if (p_sToken.Contains(wxT("X"))) return TokenSequence{wxT("+") + p_sToken};
  const TokenSequence* l_plGroup = GetGroup(p_sToken);
  return l_plGroup ? *l_plGroup : TokenSequence();
}

void KR_DS_FTreePseudoFormCreater::DoDisjunction(long p_nGroup, const TokenSequence& p_lTokens) {
  std::vector<TokenSequence> l_vFactors;
  std::vector<size_t> l_vSizes;
  for (const wxString& l_sToken : p_lTokens) {
    TokenSequence l_lFactor;
    if (l_sToken.Contains(wxT("X"))) {
      l_lFactor = {wxT("+1"), wxT("-") + l_sToken};
    } else if (l_sToken.Contains(wxT("Y"))) {
      l_lFactor = {wxT("+1")};
      for (const wxString& l_sTerm : DoMultiplicate(s_lMinusOne, Operand(l_sToken)))
        l_lFactor.push_back(l_sTerm);
    } else {
      continue;
    }
    l_vSizes.push_back(l_lFactor.size());
    l_vFactors.push_back(std::move(l_lFactor));
  }
  // The whole product is refused before any of it is built.
  if (!ProductFits(l_vSizes)) return;
  TokenSequence l_lProduct;
  for (size_t l_n = 0; l_n < l_vFactors.size(); ++l_n)
    l_lProduct = l_n == 0 ? l_vFactors[0] : DoMultiplicate(l_lProduct, l_vFactors[l_n]);
  if (!m_sError.IsEmpty()) return;
  // For X1 and X2 the product is 1 - X1 - X2 + X1X2. Negated it starts with -1, and dropping that
  // term adds the outer 1, leaving X1 + X2 - X1X2. This relies on the constant staying first,
  // which is why every factor begins with +1.
  TokenSequence l_lResult = DoMultiplicate(s_lMinusOne, l_lProduct);
  if (!l_lResult.empty()) l_lResult.erase(l_lResult.begin());
  m_mGroups[p_nGroup] = l_lResult;
  m_lCurrent = l_lResult;
}

void KR_DS_FTreePseudoFormCreater::DoConjunction(long p_nGroup, const TokenSequence& p_lTokens) {
  std::vector<TokenSequence> l_vOperands;
  std::vector<size_t> l_vSizes;
  for (const wxString& l_sToken : p_lTokens) {
    if (!l_sToken.Contains(wxT("X")) && !l_sToken.Contains(wxT("Y"))) continue;
    l_vOperands.push_back(Operand(l_sToken));
    l_vSizes.push_back(l_vOperands.back().size());
  }
  // Terms are not merged, so the sizes multiply: operands of 3 and 4 terms give 12.
  if (!ProductFits(l_vSizes)) return;
  TokenSequence l_lProduct;
  for (size_t l_n = 0; l_n < l_vOperands.size(); ++l_n)
    l_lProduct = l_n == 0 ? l_vOperands[0] : DoMultiplicate(l_lProduct, l_vOperands[l_n]);
  if (!m_sError.IsEmpty()) return;
  m_mGroups[p_nGroup] = l_lProduct;
  m_lCurrent = l_lProduct;
}
