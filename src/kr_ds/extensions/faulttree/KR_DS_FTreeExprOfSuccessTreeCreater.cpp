/*
 * Builds a signed sum of products for the survival of an event. createExpression takes the normal
 * form of the swapped expression from a separate creator, DoConjunction turns each conjunction
 * into signed terms, and DoDisjunction joins those lists into one sum. For x1 or x2 the swap gives
 * the single conjunction "X11 X12", whose value is s1 s2, both events surviving. m_sError is
 * checked between the stages, so a refusal ends in an empty list.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeExprOfSuccessTreeCreater.h"

#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"

namespace {
const KR_DS_FTreeAlgebraicEquationCreater::TokenSequence s_lMinusOne{wxT("-1")};
}

KR_DS_FTreeExprOfSuccessTreeCreater::ExpressionTable
KR_DS_FTreeExprOfSuccessTreeCreater::InterchangeAndOr(ExpressionTable p_mTable) {
  for (auto& l_rEntry : p_mTable) {
    if (l_rEntry.second == wxT("OR"))
      l_rEntry.second = wxT("AND");
    else if (l_rEntry.second == wxT("AND"))
      l_rEntry.second = wxT("OR");
  }
  return p_mTable;
}

KR_DS_FTreeExprOfSuccessTreeCreater::TokenSequence
KR_DS_FTreeExprOfSuccessTreeCreater::createExpression(ExpressionTable p_mTable) {
  KR_DS_FTreeCutSetsCreater l_cNormal(m_pcGraph);
  const TokenSequence l_lForm = l_cNormal.CreateDNF(InterchangeAndOr(p_mTable));
  if (!l_cNormal.GetError().IsEmpty()) {
    // The creator is local to this call, so its error text is copied before it goes.
    m_sError = l_cNormal.GetError();
    return TokenSequence();
  }
  std::vector<TokenSequence> l_vTerms;
  TokenSequence l_lLiterals;
  for (const wxString& l_sToken : l_lForm) {
    if (l_sToken.Contains(wxT("X"))) {
      l_lLiterals.push_back(l_sToken);
    } else if (l_sToken == wxT("OR")) {
      l_vTerms.push_back(DoConjunction(l_lLiterals));
      l_lLiterals.clear();
    }
  }
  if (!l_lLiterals.empty()) l_vTerms.push_back(DoConjunction(l_lLiterals));
  if (!m_sError.IsEmpty()) return TokenSequence();
  TokenSequence l_lResult = DoDisjunction(l_vTerms);
  if (!m_sError.IsEmpty()) l_lResult.clear();
  return l_lResult;
}

KR_DS_FTreeExprOfSuccessTreeCreater::TokenSequence KR_DS_FTreeExprOfSuccessTreeCreater::DoConjunction(
    TokenSequence& p_lLiterals) {
  TokenSequence l_lProduct;
  bool l_bFirst = true;
  for (wxString& l_sLiteral : p_lLiterals) {
    TokenSequence l_lFactor;
    if (LiteralIsNegated(l_sLiteral)) {
      // A failure is 1 minus the survival: "X02" becomes the factor "+1", "-X12", so "X11 X02"
      // expands to s1 - s1 s2.
      l_sLiteral.Replace(wxT("X0"), wxT("X1"));
      l_lFactor = {wxT("+1"), wxT("-") + l_sLiteral};
    } else if (l_sLiteral.StartsWith(wxT("+")) || l_sLiteral.StartsWith(wxT("-"))) {
      l_lFactor = {l_sLiteral};
    } else {
      l_lFactor = {wxT("+") + l_sLiteral};
    }
    l_lProduct = l_bFirst ? l_lFactor : DoMultiplicate(l_lProduct, l_lFactor);
    l_bFirst = false;
  }
  return l_lProduct;
}

KR_DS_FTreeExprOfSuccessTreeCreater::TokenSequence KR_DS_FTreeExprOfSuccessTreeCreater::DoDisjunction(
    const std::vector<TokenSequence>& p_vTerms) {
  // The whole product is refused before any of it is built.
  std::vector<size_t> l_vSizes;
  // Each factor 1 - T has the terms of T and the leading 1, so two lists of one term count as 2
  // and 2, a product of 4 terms.
  for (const TokenSequence& l_lTerm : p_vTerms) l_vSizes.push_back(l_lTerm.size() + 1);
  if (!ProductFits(l_vSizes)) return TokenSequence();
  TokenSequence l_lProduct;
  bool l_bFirst = true;
  for (const TokenSequence& l_lTerm : p_vTerms) {
    TokenSequence l_lFactor{wxT("+1")};
    for (const wxString& l_sTerm : DoMultiplicate(s_lMinusOne, l_lTerm)) l_lFactor.push_back(l_sTerm);
    l_lProduct = l_bFirst ? l_lFactor : DoMultiplicate(l_lProduct, l_lFactor);
    l_bFirst = false;
    if (!m_sError.IsEmpty()) return TokenSequence();
  }
  // For two lists a and b the product is 1 - a - b + ab, and the result 1 - 1 + a + b - ab; the
  // two constants stay as separate entries.
  TokenSequence l_lResult{wxT("+1")};
  for (const wxString& l_sTerm : DoMultiplicate(s_lMinusOne, l_lProduct)) l_lResult.push_back(l_sTerm);
  return l_lResult;
}
