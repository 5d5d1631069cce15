/*
 * Expands the bracket groups of an expression into one flat list of conjunctions and then
 * simplifies it in three passes. During the expansion an entry is a whole conjunction with its
 * literals run together, such as "X12X13"; after CutLiterals each entry is a single literal or
 * "OR". The two later passes compare single literals, so CreateDNF must cut first. Group
 * conversions and passes hand their result on in m_lCurrent, and m_sError marks a refusal.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeDNFCreater.h"

#include <algorithm>

namespace {

bool IsSeparator(const wxString& p_sText) { return !p_sText.Contains(wxT("X")); }

// Counts terms only while a conjunction is one entry: "X11 OR X12X13" gives 2, but the same form
// cut into literals would give 3.
size_t CountTerms(const KR_DS_FTreeDNFCreater::TokenSequence& p_lList) {
  return std::count_if(p_lList.begin(), p_lList.end(),
                       [](const wxString& p_sText) { return p_sText != wxT("OR"); });
}

}  // namespace

const KR_DS_FTreeDNFCreater::TokenSequence& KR_DS_FTreeDNFCreater::CreateDNF(
    ExpressionTable p_mTable) {
  m_lCurrent.clear();
  CreateForm(p_mTable);
  // Without groups there is at most one literal to keep, and an empty one leaves the form empty.
  if (m_mGroups.empty()) {
    const wxString l_sLiteral = SingleLiteral(p_mTable);
    if (!l_sLiteral.IsEmpty()) m_lCurrent.push_back(l_sLiteral);
  } else if (!ConvertGroups(this)) {
    m_lCurrent.clear();
    return m_lCurrent;
  }
  CutLiterals();
  UseIdemPotenzRule();
  UseAbsorptionLaw();
  return m_lCurrent;
}

// Replaces each Y token by the stored terms of the group it names, so that group must have been
// converted before. The result overwrites the group's own tokens for the groups that refer to it,
// and the group converted last leaves the whole form in m_lCurrent.
void KR_DS_FTreeDNFCreater::DoDisjunction(long p_nGroup, const TokenSequence& p_lTokens) {
  TokenSequence l_lResult;
  for (const wxString& l_sToken : p_lTokens) {
    if (l_sToken.Contains(wxT("X")) || l_sToken == wxT("OR")) {
      l_lResult.push_back(l_sToken);
    } else if (l_sToken.Contains(wxT("Y"))) {
      if (const TokenSequence* l_plGroup = GetGroup(l_sToken))
        l_lResult.insert(l_lResult.end(), l_plGroup->begin(), l_plGroup->end());
    }
    if (CountTerms(l_lResult) > ms_nTermLimit) {
      RefuseSize(wxT("normal form"));
      l_lResult.clear();
      break;
    }
  }
  m_mGroups[p_nGroup] = l_lResult;
  m_lCurrent = l_lResult;
}

void KR_DS_FTreeDNFCreater::DoConjunction(long p_nGroup, const TokenSequence& p_lTokens) {
  TokenSequence l_lProduct;
  for (const wxString& l_sToken : p_lTokens) {
    TokenSequence l_lOperand;
    if (l_sToken.Contains(wxT("X"))) {
      l_lOperand.push_back(l_sToken);
    } else if (l_sToken.Contains(wxT("Y"))) {
      if (const TokenSequence* l_plGroup = GetGroup(l_sToken)) l_lOperand = *l_plGroup;
    }
    // Operators and empty groups give no operand and leave the product as it is.
    if (l_lOperand.empty()) continue;
    l_lProduct = l_lProduct.empty() ? l_lOperand : CombineTerms(l_lProduct, l_lOperand);
    // An empty product also stands for "no operand yet", so going on after a refusal would start
    // the product afresh with the next operand.
    if (!m_sError.IsEmpty()) break;
  }
  m_mGroups[p_nGroup] = l_lProduct;
  m_lCurrent = l_lProduct;
}

KR_DS_FTreeDNFCreater::TokenSequence KR_DS_FTreeDNFCreater::CombineTerms(
    const TokenSequence& p_lA, const TokenSequence& p_lB) {
  TokenSequence l_lResult;
  const size_t l_nA = CountTerms(p_lA), l_nB = CountTerms(p_lB);
  // Dividing avoids an overflow of the product of the counts. With a limit of 10 and 3 terms in B,
  // 10 / 3 is 3, so 4 terms in A are refused, as 12 exceeds 10.
  if (l_nB > 0 && l_nA > ms_nTermLimit / l_nB) {
    RefuseSize(wxT("normal form"));
    return l_lResult;
  }
  for (const wxString& l_sX : p_lA) {
    if (l_sX == wxT("OR")) continue;
    for (const wxString& l_sY : p_lB) {
      if (l_sY == wxT("OR")) continue;
      if (!l_lResult.empty()) l_lResult.push_back(wxT("OR"));
      // (x1 or x2) and x3 becomes "X11X13 OR X12X13".
      l_lResult.push_back(l_sX + l_sY);
    }
  }
  return l_lResult;
}

// Each X starts a literal, so "X11X02" becomes "X11" and "X02"; an identifier must therefore hold
// no X of its own.
void KR_DS_FTreeDNFCreater::CutLiterals() {
  TokenSequence l_lResult;
  for (const wxString& l_sEntry : m_lCurrent) {
    if (IsSeparator(l_sEntry)) {
      l_lResult.push_back(l_sEntry);
      continue;
    }
    size_t l_nStart = l_sEntry.find('X');
    while (l_nStart != wxString::npos) {
      const size_t l_nNext = l_sEntry.find('X', l_nStart + 1);
      l_lResult.push_back(l_sEntry.substr(l_nStart, l_nNext == wxString::npos
                                                        ? wxString::npos
                                                        : l_nNext - l_nStart));
      l_nStart = l_nNext;
    }
  }
  m_lCurrent.swap(l_lResult);
}

void KR_DS_FTreeDNFCreater::UseIdemPotenzRule() {
  TokenSequence l_lResult, l_lTerm;
  bool l_bLive = true;
  for (const wxString& l_sEntry : m_lCurrent) {
    if (l_sEntry == wxT("OR")) {
      l_bLive = true;
      if (!l_lTerm.empty()) {
        l_lResult.insert(l_lResult.end(), l_lTerm.begin(), l_lTerm.end());
        // This "OR" stays at the end of the list when no later term survives; UseAbsorptionLaw
        // rebuilds the list without it.
        l_lResult.push_back(wxT("OR"));
        l_lTerm.clear();
      }
      continue;
    }
    if (IsSeparator(l_sEntry)) continue;
    if (l_lTerm.empty()) {
      if (l_bLive) l_lTerm.push_back(l_sEntry);
      continue;
    }
    const wxString l_sId = l_sEntry.Mid(2);
    auto l_it = std::find_if(l_lTerm.begin(), l_lTerm.end(),
                             [&](const wxString& p_sHeld) { return p_sHeld.Mid(2) == l_sId; });
    if (l_it == l_lTerm.end()) {
      l_lTerm.push_back(l_sEntry);
    } else if (LiteralIsNegated(*l_it) != LiteralIsNegated(l_sEntry)) {
      // A literal and its negation: the term can never hold.
      l_lTerm.clear();
      // Bars the rest of the term up to the next "OR": in "X11 X01 X12" the X12 would otherwise
      // start a term of its own.
      l_bLive = false;
    }
  }
  l_lResult.insert(l_lResult.end(), l_lTerm.begin(), l_lTerm.end());
  m_lCurrent.swap(l_lResult);
}

void KR_DS_FTreeDNFCreater::UseAbsorptionLaw() {
  std::vector<TokenSequence> l_vTerms;
  TokenSequence l_lTerm;
  for (const wxString& l_sEntry : m_lCurrent) {
    if (IsSeparator(l_sEntry)) {
      if (!l_lTerm.empty()) l_vTerms.push_back(l_lTerm);
      l_lTerm.clear();
    } else {
      l_lTerm.push_back(l_sEntry);
    }
  }
  if (!l_lTerm.empty()) l_vTerms.push_back(l_lTerm);
  std::vector<bool> l_vRemoved(l_vTerms.size(), false);
  for (size_t l_nA = 0; l_nA < l_vTerms.size(); ++l_nA) {
    // Of several equal one-literal terms the first removes the others; skipping removed terms
    // keeps them from removing the first in turn.
    if (l_vRemoved[l_nA] || l_vTerms[l_nA].size() != 1) continue;
    const wxString l_sA = l_vTerms[l_nA].front();
    if (LiteralIsNegated(l_sA)) continue;
    const wxString l_sNegation = wxT("X0") + l_sA.Mid(2);
    for (size_t l_nB = 0; l_nB < l_vTerms.size(); ++l_nB) {
      if (l_nB == l_nA || l_vRemoved[l_nB]) continue;
      TokenSequence& l_rB = l_vTerms[l_nB];
      if (std::find(l_rB.begin(), l_rB.end(), l_sA) != l_rB.end()) {
        l_vRemoved[l_nB] = true;
      } else if (l_rB.size() >= 2 &&
                 std::find(l_rB.begin(), l_rB.end(), l_sNegation) != l_rB.end()) {
        // x1 or (not x1 and x2) equals x1 or x2, so the negation is cut. A term that is only the
        // negation keeps it, as cutting would leave an empty term.
        l_rB.erase(std::remove(l_rB.begin(), l_rB.end(), l_sNegation), l_rB.end());
      }
    }
  }
  TokenSequence l_lResult;
  for (size_t l_n = 0; l_n < l_vTerms.size(); ++l_n) {
    if (l_vRemoved[l_n]) continue;
    if (!l_lResult.empty()) l_lResult.push_back(wxT("OR"));
    l_lResult.insert(l_lResult.end(), l_vTerms[l_n].begin(), l_vTerms[l_n].end());
  }
  m_lCurrent.swap(l_lResult);
}
