/*
 * Breaks a bracketed token expression into numbered groups and gives derived creators the tools to
 * turn them into sums of signed terms. CreateForm has to run before ConvertGroups, which goes
 * through the groups in ascending number. The size checks share one error text that nothing here
 * clears: once RefuseSize has set it, ConvertGroups stops after the current group.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"

#include "kr_core/kr_utilities.h"

const size_t KR_DS_FTreeAlgebraicEquationCreater::ms_nTermLimit = size_t{1} << 20;

KR_DS_FTreeAlgebraicEquationCreater::ExpressionTable
KR_DS_FTreeAlgebraicEquationCreater::EliminateBracketPair(ExpressionTable p_mTable) {
  // Each removal restarts the scan because it can expose another pair: "( ( X11 ) )" becomes "(
  // X11 )" and then "X11".
  bool l_bFound = true;
  while (l_bFound) {
    l_bFound = false;
    // Tokens are counted by position because erasing leaves gaps in the keys. The start value -10
    // keeps a ")" before any "(" from matching.
    long l_nPos = 0, l_nOpenPos = -10;
    ExpressionTable::iterator l_itOpen = p_mTable.end();
    for (auto l_it = p_mTable.begin(); l_it != p_mTable.end(); ++l_it) {
      ++l_nPos;
      if (l_it->second == wxT("(")) {
        l_nOpenPos = l_nPos;
        l_itOpen = l_it;
      } else if (l_it->second == wxT(")") && l_nPos == l_nOpenPos + 2) {
        p_mTable.erase(l_itOpen);
        p_mTable.erase(l_it);
        l_bFound = true;
        break;
      }
    }
  }
  return p_mTable;
}

// For "( ( X11 OR X12 ) AND X13 )", Y1 takes "( X11 OR X12 )" with its brackets, the table becomes
// "( Y1 AND X13 )", and Y2 takes that. Numbering restarts at 1 and tokens are appended to the
// groups, so a creator serves one expression.
void KR_DS_FTreeAlgebraicEquationCreater::CreateForm(ExpressionTable p_mTable) {
  long l_nCounter = 0;
  p_mTable = EliminateBracketPair(p_mTable);
  while (p_mTable.size() > 1) {
    // The innermost group: the nearest "(" before the first ")". Without either the grouping
    // ends.
    auto l_itClose = p_mTable.begin();
    auto l_itOpen = p_mTable.end();
    for (; l_itClose != p_mTable.end() && l_itClose->second != wxT(")"); ++l_itClose)
      if (l_itClose->second == wxT("(")) l_itOpen = l_itClose;
    if (l_itClose == p_mTable.end() || l_itOpen == p_mTable.end()) break;
    const wxString l_sName = wxString::Format(wxT("Y%ld"), ++l_nCounter);
    TokenSequence& l_rGroup = m_mGroups[l_nCounter];
    ExpressionTable l_mNext;
    long l_nKey = 0;
    for (auto l_it = p_mTable.begin(); l_it != l_itOpen; ++l_it) l_mNext[++l_nKey] = l_it->second;
    for (auto l_it = l_itOpen; l_it != std::next(l_itClose); ++l_it)
      l_rGroup.push_back(l_it->second);
    l_mNext[++l_nKey] = l_sName;
    for (auto l_it = std::next(l_itClose); l_it != p_mTable.end(); ++l_it)
      l_mNext[++l_nKey] = l_it->second;
    p_mTable = EliminateBracketPair(l_mNext);
  }
}

const KR_DS_FTreeAlgebraicEquationCreater::TokenSequence*
KR_DS_FTreeAlgebraicEquationCreater::GetGroup(const wxString& p_sName) const {
  long l_nNumber = 0;
  if (!p_sName.StartsWith(wxT("Y")) || !p_sName.Mid(1).ToLong(&l_nNumber)) return nullptr;
  auto l_it = m_mGroups.find(l_nNumber);
  return l_it == m_mGroups.end() ? nullptr : &l_it->second;
}

wxString KR_DS_FTreeAlgebraicEquationCreater::CheckArithmeticSign(const wxString& p_sA,
                                                                  const wxString& p_sB) {
  return p_sA.Contains(wxT("-")) != p_sB.Contains(wxT("-")) ? wxT("-") : wxT("+");
}

bool KR_DS_FTreeAlgebraicEquationCreater::LiteralIsNegated(const wxString& p_sLiteral) {
  return p_sLiteral.Length() > 1 && p_sLiteral[1] == '0';
}

bool KR_DS_FTreeAlgebraicEquationCreater::RefuseSize(const wxString& p_sWhat) {
  m_sError = wxString::Format(
      wxT("The %s of the fault tree would hold more than %zu terms; the analysis is refused."),
      p_sWhat, ms_nTermLimit);
  KR_LOGERROR_(m_sError);
  return false;
}

bool KR_DS_FTreeAlgebraicEquationCreater::ConvertGroups(const GroupConverter& p_fDisjunction,
                                                        const GroupConverter& p_fConjunction) {
  for (auto& l_rGroup : m_mGroups) {
    // The copy lets a converter overwrite its group in m_mGroups while it still reads the tokens.
    const TokenSequence l_lTokens = l_rGroup.second;
    for (const wxString& l_sToken : l_lTokens) {
      if (l_sToken == wxT("OR")) {
        p_fDisjunction(l_rGroup.first, l_lTokens);
        break;
      }
      if (l_sToken == wxT("AND")) {
        p_fConjunction(l_rGroup.first, l_lTokens);
        break;
      }
    }
    if (!m_sError.IsEmpty()) return false;
  }
  return true;
}

wxString KR_DS_FTreeAlgebraicEquationCreater::SingleLiteral(const ExpressionTable& p_mTable) {
  const ExpressionTable l_mRest = EliminateBracketPair(p_mTable);
  if (l_mRest.size() == 1 && l_mRest.begin()->second.Contains(wxT("X")))
    return l_mRest.begin()->second;
  return wxString();
}

bool KR_DS_FTreeAlgebraicEquationCreater::ProductFits(const std::vector<size_t>& p_vSizes) {
  size_t l_nTerms = 1;
  for (size_t l_nSize : p_vSizes) {
    if (l_nSize == 0) return true;
    // Dividing the limit avoids an overflow in the product. With the limit of 1048576, sizes 1024
    // and 1024 just fit, and a further 2 is refused because 1048576 exceeds 524288.
    if (l_nTerms > ms_nTermLimit / l_nSize) return RefuseSize(wxT("form"));
    l_nTerms *= l_nSize;
  }
  return true;
}

namespace {

// Splits a signed term into its coefficient and its literals.
void SplitTerm(const wxString& p_sTerm, long& p_nCoefficient, wxString& p_sLiterals) {
  // The first character is taken as the sign and dropped: "+1X11X05" gives 1 and "X11X05", "-2"
  // gives 2 and no literals, and "+X11" keeps the coefficient 1.
  const int l_nX = p_sTerm.Find('X');
  const wxString l_sNumber = l_nX == wxNOT_FOUND ? p_sTerm.Mid(1) : p_sTerm.Mid(1, l_nX - 1);
  p_sLiterals = l_nX == wxNOT_FOUND ? wxString() : p_sTerm.Mid(l_nX);
  p_nCoefficient = 1;
  if (!l_sNumber.IsEmpty()) l_sNumber.ToLong(&p_nCoefficient);
}

}  // namespace

// Multiplying "+1X11" and "-2" by "-1X05" gives "-1X11X05" and "+2X05". An empty factor also gives
// an empty result, so only the error text tells a refusal from an empty product.
KR_DS_FTreeAlgebraicEquationCreater::TokenSequence
KR_DS_FTreeAlgebraicEquationCreater::DoMultiplicate(const TokenSequence& p_lA,
                                                    const TokenSequence& p_lB) {
  TokenSequence l_lResult;
  if (!p_lB.empty() && p_lA.size() > ms_nTermLimit / p_lB.size()) {
    RefuseSize(wxT("form"));
    return l_lResult;
  }
  l_lResult.reserve(p_lA.size() * p_lB.size());
  for (const wxString& l_sS : p_lA) {
    long l_nS = 1;
    wxString l_sLiteralsS;
    SplitTerm(l_sS, l_nS, l_sLiteralsS);
    for (const wxString& l_sT : p_lB) {
      long l_nT = 1;
      wxString l_sLiteralsT;
      SplitTerm(l_sT, l_nT, l_sLiteralsT);
      l_lResult.push_back(CheckArithmeticSign(l_sS.Left(1), l_sT.Left(1)) +
                          wxString::Format(wxT("%ld"), l_nS * l_nT) + l_sLiteralsS +
                          l_sLiteralsT);
    }
  }
  return l_lResult;
}
