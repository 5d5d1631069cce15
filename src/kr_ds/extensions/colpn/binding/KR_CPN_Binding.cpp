// The first stages of the binding search: the expansion of all(), the order of the parsed
// inscriptions, and the pairing and joining of partial bindings.
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"

#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace {

const wxString CAPTION_ARC = wxT("Arc Expression checking");

// A position past the end counts as no word character, so callers need not test the upper bound.
bool IsWordChar(const wxString& p_sText, size_t p_nPosition) {
  return p_nPosition < p_sText.length() && KR_CPN_Text::IsWordChar(p_sText[p_nPosition]);
}

// The position of the first call of all: the word all right before "(", or npos.
size_t FindAllCall(const wxString& p_sText) {
  // A hit inside a longer word is passed over and the search goes on one character later: in
  // "small()" the letter before the hit is a word character. A blank before "(" also means no
  // call.
  for (size_t l_nAt = p_sText.find(wxT("all")); l_nAt != wxString::npos;
       l_nAt = p_sText.find(wxT("all"), l_nAt + 1)) {
    const bool l_bWordStart = l_nAt == 0 || !IsWordChar(p_sText, l_nAt - 1);
    if (l_bWordStart && l_nAt + 3 < p_sText.length() && p_sText[l_nAt + 3] == wxT('('))
      return l_nAt;
  }
  return wxString::npos;
}

// The pieces of a text cut at its commas outside parentheses; none for an empty text.
std::vector<wxString> Pieces(const wxString& p_sText) {
  if (p_sText.IsEmpty()) return {};
  return KR_CPN_ColorSet::SplitTopLevel(p_sText);
}

// The text between the first "(" and the last ")"; empty without "(".
wxString Inside(const wxString& p_sText) {
  const size_t l_nOpen = p_sText.find(wxT('('));
  if (l_nOpen == wxString::npos) return wxString();
  const size_t l_nClose = p_sText.rfind(wxT(')'));
  // Without a ")" after the "(" the rest of the text is taken: "f(x" gives "x", while "(a,(b,c))"
  // gives "a,(b,c)".
  const size_t l_nEnd = l_nClose == wxString::npos || l_nClose < l_nOpen ? p_sText.length() : l_nClose;
  return p_sText.Mid(l_nOpen + 1, l_nEnd - l_nOpen - 1);
}

// A range test, so it rests on the numeric order of the pattern kinds: a kind placed between these
// two would count as well.
bool IsTupleOrConstant(int32_t p_nKind) { return p_nKind >= CPN_PATTERN_VARIABLE_TUPLE && p_nKind <= CPN_PATTERN_CONSTANT; }

}  // namespace

// The expression is written once, at the end, so it is unchanged on every failure. Without a call
// the result is true and the colour set is not looked up.
bool KR_CPN_Binding::Diffusion(const wxString& p_sColorSetName, wxString& p_sExpression,
                               KR_CPN_ColorSetClass& p_rRegistry) {
  const size_t l_nAll = FindAllCall(p_sExpression);
  if (l_nAll == wxString::npos) return true;
  const size_t l_nOpen = l_nAll + 3;
  const size_t l_nClose = p_sExpression.find(wxT(')'), l_nOpen);
  if (l_nClose == wxString::npos) {
    const wxString l_sText = wxT("The arc expression: all() function error, lacking ()");
    KR_CPN_ERROR(l_sText, CAPTION_ARC);
    return false;
  }
  if (!KR_CPN_Text::Stripped(p_sExpression.Mid(l_nOpen + 1, l_nClose - l_nOpen - 1)).IsEmpty()) {
    KR_CPN_ERROR(wxT("The arc expression: all() function error."), CAPTION_ARC);
    return false;
  }
  wxString l_sPrefix = p_sExpression.Left(l_nAll);
  const wxString l_sSuffix = p_sExpression.Mid(l_nClose + 1);
  // The count before the call: what follows the last "++" or "--", then the last "]" and the
  // last "(" still open.
  const size_t l_nUnion = l_sPrefix.rfind(wxT("++"));
  const size_t l_nDifference = l_sPrefix.rfind(wxT("--"));
  // The operator nearest to the call decides. In "a++b--all()" the "--" comes later, so the
  // colours are subtracted.
  const bool l_bSubtracted = l_nDifference != wxString::npos && (l_nUnion == wxString::npos || l_nDifference > l_nUnion);
  size_t l_nCount = l_bSubtracted ? l_nDifference + 2 : l_nUnion == wxString::npos ? 0 : l_nUnion + 2;
  const size_t l_nPredicate = l_sPrefix.rfind(wxT(']'));
  // A "]" counts only after the operator, where it closes the predicate of this very term: in
  // "[x=1]2`all()" the count is "2`".
  if (l_nPredicate != wxString::npos && l_nPredicate >= l_nCount) l_nCount = l_nPredicate + 1;
  // Holds the positions of parentheses still open before the call; a closed pair drops out. In
  // "(3`all())" the one at 0 remains, the count is "3`", and over {a,b} the result is
  // "(3`a++3`b)".
  std::vector<size_t> l_vOpen;
  for (size_t l_n = l_nCount; l_n < l_sPrefix.size(); ++l_n) {
    if (l_sPrefix[l_n] == wxT('(')) l_vOpen.push_back(l_n);
    else if (l_sPrefix[l_n] == wxT(')') && !l_vOpen.empty()) l_vOpen.pop_back();
  }
  if (!l_vOpen.empty()) l_nCount = l_vOpen.back() + 1;
  const wxString l_sCoefficient = KR_CPN_Text::Stripped(l_sPrefix.Mid(l_nCount));
  KR_CPN_ColorSet* l_pcSet = p_rRegistry.LookupColorSet(p_sColorSetName);
  if (!l_pcSet) return false;
  wxString l_sColors;
  // The first colour gets no count here, because the count still stands at the end of the prefix.
  for (size_t l_n = 0; l_n < l_pcSet->m_vColors.size(); ++l_n)
    l_sColors << (l_n ? wxT("++") + l_sCoefficient : wxString()) << l_pcSet->m_vColors[l_n];
  if (l_bSubtracted) {
    // Every colour is subtracted: the sum stands in brackets, each colour with the count.
    l_sPrefix = l_sPrefix.Left(l_nCount);
    // Without the brackets the "--" would reach the first colour alone. Over {b,c}, "a--2`all()"
    // becomes "a--(2`b++2`c)"; the count was cut from the prefix above and is put back inside.
    l_sColors = wxT("(") + l_sCoefficient + l_sColors + wxT(")");
  }
  p_sExpression = l_sPrefix + l_sColors + l_sSuffix;
  return true;
}

// The two-character "++" is turned into one mark so that the scan can cut at a single character.
// "1`(a,b) ++ 2`(c,d)" gives "1`(a,b)" and "2`(c,d)".
void KR_CPN_Binding::ParseMultiSetTuple(const wxString& p_sExpression) {
  m_vsMultiSetTuples.clear();
  wxString l_sText = KR_CPN_Text::Stripped(p_sExpression);
  l_sText.Replace(wxT("++"), wxT("#"));
  int l_nDepth = 0;
  wxString l_sPiece;
  for (wxUniChar l_c : l_sText) {
    if (l_c == wxT('(')) ++l_nDepth;
    if (l_c == wxT(')')) --l_nDepth;
    if (l_c == wxT('#') && l_nDepth == 0) {
      m_vsMultiSetTuples.push_back(l_sPiece);
      l_sPiece.clear();
    } else {
      l_sPiece += l_c;
    }
  }
  // The last term has no "++" behind it and is added here, so an empty text gives one empty term.
  m_vsMultiSetTuples.push_back(l_sPiece);
}

// Changes positions in m_ParseInputs and keeps every record. The second pass swaps, so other
// records can change their order among themselves: variable V1, variable V2, tuple T becomes T,
// V2, V1.
bool KR_CPN_Binding::Ordering() {
  std::vector<KR_CPN_ParseInput>& l_rvInputs = m_ParseInputs;
  const size_t l_nCount = l_rvInputs.size();
  // Input arcs of complex patterns to the end (position 0 is looked at twice).
  for (size_t l_nStep = 0; l_nStep <= l_nCount && l_nCount > 0; ++l_nStep) {
    const size_t l_nAt = l_nStep == 0 ? 0 : l_nStep - 1;
    const KR_CPN_ParseInput& l_rInput = l_rvInputs[l_nAt];
    if (l_rInput.m_eExprType == CPN_INPUT_EXPR && l_rInput.m_nPatternType >= CPN_PATTERN_GUARD_EQUAL) {
      // The copy must come before the erase, since l_rInput refers to the slot that is about to be
      // erased.
      KR_CPN_ParseInput l_cMoved = l_rInput;
      l_rvInputs.erase(l_rvInputs.begin() + l_nAt);
      l_rvInputs.push_back(l_cMoved);
    }
  }
  // Tuple and constant patterns before single variables and complex ones; "++" sums stay.
  for (size_t l_nI = 0; l_nI < l_nCount; ++l_nI)
    for (size_t l_nJ = l_nI; l_nJ < l_nCount; ++l_nJ)
      if (IsTupleOrConstant(l_rvInputs[l_nJ].m_nPatternType) &&
          !IsTupleOrConstant(l_rvInputs[l_nI].m_nPatternType) &&
          l_rvInputs[l_nI].m_nPatternType != CPN_PATTERN_TUPLE_UNION)
        std::swap(l_rvInputs[l_nI], l_rvInputs[l_nJ]);
  return true;
}

// Rows join column by column, an empty cell giving way to a filled one: {a, ""} with {"", b} gives
// {a, b}, but {a, ""} with {c, b} gives nothing. Empty accumulated rows are taken as "nothing
// joined yet", so a caller must notice a join that left no row before it joins again.
void KR_CPN_Binding::CombineBindings(std::vector<KR_CPN_BindingRow> p_vPartial,
                                     std::vector<KR_CPN_BindingRow>& p_rvAccumulated) {
  if (p_rvAccumulated.empty()) {
    p_rvAccumulated = std::move(p_vPartial);
    return;
  }
  std::vector<KR_CPN_BindingRow> l_vJoined;
  for (const KR_CPN_BindingRow& l_rOld : p_rvAccumulated) {
    for (const KR_CPN_BindingRow& l_rNew : p_vPartial) {
      KR_CPN_BindingRow l_vRow = l_rOld;
      // Rows of different length do not join, which also keeps the index below inside both rows.
      bool l_bConsistent = l_rOld.size() == l_rNew.size();
      for (size_t l_n = 0; l_bConsistent && l_n < l_vRow.size(); ++l_n) {
        if (l_vRow[l_n].IsEmpty())
          l_vRow[l_n] = l_rNew[l_n];
        else if (!l_rNew[l_n].IsEmpty() && l_rNew[l_n] != l_vRow[l_n])
          l_bConsistent = false;
      }
      if (l_bConsistent) l_vJoined.push_back(l_vRow);
    }
  }
  // Swapped in only now, because the loops read the old rows to the end.
  p_rvAccumulated.swap(l_vJoined);
}

// Names and values belong together by index. "((x,y),z)" against "((1,2),3)" first gives "(x,y)",
// z and "(1,2)", 3, and after flattening z, x, y and 3, 1, 2. The lists are appended to, not
// cleared, and may end with different lengths when the shapes differ, which the result does not
// tell.
bool KR_CPN_Binding::Match(const wxString& p_sPattern, const wxString& p_sColor,
                           std::vector<wxString>& p_rvNames, std::vector<wxString>& p_rvValues) {
  for (const wxString& l_rsName : Pieces(Inside(p_sPattern))) p_rvNames.push_back(l_rsName);
  for (const wxString& l_rsValue : Pieces(Inside(p_sColor))) p_rvValues.push_back(l_rsValue);
  // Nested tuples are matched on their own and their components appended at the end.
  for (size_t l_n = 0; l_n < p_rvNames.size();) {
    if (!p_rvNames[l_n].Contains(wxT("("))) {
      ++l_n;
      continue;
    }
    const wxString l_sName = p_rvNames[l_n];
    wxString l_sValue;
    // Name and value are taken out at the same index to keep the later pairs aligned. The index
    // does not advance, since the next name has moved into this place.
    p_rvNames.erase(p_rvNames.begin() + l_n);
    if (l_n < p_rvValues.size()) {
      l_sValue = p_rvValues[l_n];
      p_rvValues.erase(p_rvValues.begin() + l_n);
    }
    Match(l_sName, l_sValue, p_rvNames, p_rvValues);
  }
  return true;
}

// A variable that the second map does not hold passes; only an entry marked false fails the check.
bool KR_CPN_Binding::CheckVariableBinding(const std::map<wxString, wxString>& p_mVariables,
                                          const std::map<wxString, bool>& p_mBound) const {
  for (const auto& l_rEntry : p_mVariables) {
    auto l_it = p_mBound.find(l_rEntry.first);
    if (l_it != p_mBound.end() && !l_it->second) return false;
  }
  return true;
}
