// The bool definition and the decomposition of integer and string definitions into bracket
// groups, comma lists, dash ranges and integer subsets with a predicate.
#include <algorithm>
#include <string>

#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

using namespace KR_CPN_Text;

// Reports a fault of a definition text, naming the line that found it.
#define CPN_FAIL(p_sText) KR_CPN_ERROR(p_sText, CAPTION)

namespace {

// CPN_FAIL takes its caption from this name, so the constant must stay visible wherever the macro
// is used in this file.
const wxString CAPTION = wxT("Colorset syntax checking");
// Besides ending messages this text acts as a marker: ScanDecompositionWords compares its
// p_sInvalid with it to recognise an integer definition, and relies on the trailing blank when it
// cuts off the last character.
const wxString INTEGER_DEFINITION = wxT(" in integer colorset definition: ");

size_t Count(const wxString& p_sText, wxUniChar p_c) {
  return std::count(p_sText.begin(), p_sText.end(), p_c);
}

}  // namespace

// Cuts the stripped text at its first comma only, so a third word stays attached to the second and
// fails the test: "true,false,true" leaves "false,true". Nothing is appended unless both words
// pass.
bool KR_CPN_ColorProcessing::ProcessingBool(const wxString& p_sDefinition,
                                            std::vector<wxString>& p_vColors) {
  const wxString l_sText = Stripped(p_sDefinition);
  const wxString l_sFirst = l_sText.BeforeFirst(wxT(','));
  const wxString l_sSecond = l_sText.Contains(wxT(",")) ? l_sText.AfterFirst(wxT(',')) : wxString();
  const auto l_fIsBool = [](const wxString& p_sWord) {
    return p_sWord == wxT("true") || p_sWord == wxT("false");
  };
  if (!l_fIsBool(l_sFirst) || !l_fIsBool(l_sSecond) || l_sFirst == l_sSecond) {
    KR_CPN_LOGERROR(wxT("Format error: ") + wxString(wxT(" in Boolean colorset definition:")) +
                    p_sDefinition);
    return false;
  }
  p_vColors.push_back(l_sFirst);
  p_vColors.push_back(l_sSecond);
  return true;
}

// Cuts the groups off the front one at a time: "[1-3][5,7]" gives "1-3" and then "5,7", whose
// content the callers check. Groups found before a fault stay in the list.
bool KR_CPN_ColorProcessing::Decompose(const wxString& p_sDefinition, const wxString& p_sKind,
                                       std::vector<wxString>& p_vGroups) {
  const size_t l_nOpen = Count(p_sDefinition, wxT('['));
  const size_t l_nClose = Count(p_sDefinition, wxT(']'));
  // A text without brackets is a single group even when it is blank; ProcessingInteger uses this
  // to recognise an empty definition.
  if (l_nOpen == 0 && l_nClose == 0) {
    p_vGroups.push_back(p_sDefinition);
    return true;
  }
  // The loop below builds on equal totals: each pass takes away one '[' and one ']', so the rest
  // stays balanced and a ']' is sure to follow the '[' being handled.
  if (l_nOpen != l_nClose) {
    CPN_FAIL((l_nClose < l_nOpen ? wxT("Lack of ']' ") : wxT("Lack of '[' ")) + p_sKind +
             p_sDefinition);
    return false;
  }
  wxString l_sRest = p_sDefinition;
  while (l_sRest.Contains(wxT("["))) {
    // Only blanks may stand before a '['. This refuses text between groups, as in "[1]a[2]", and a
    // ']' that comes too early, as in "][", which the totals alone would let through.
    if (!Stripped(l_sRest.BeforeFirst(wxT('['))).IsEmpty()) {
      CPN_FAIL(wxT("Format error before the first '[' ") + p_sKind + p_sDefinition);
      return false;
    }
    l_sRest = l_sRest.AfterFirst(wxT('['));
    const wxString l_sGroup = l_sRest.BeforeFirst(wxT(']'));
    // A second '[' before the first ']' means nesting: "[[1]]" yields the group "[1" and is
    // refused.
    if (l_sGroup.Contains(wxT("["))) {
      CPN_FAIL(wxT("Format error before the ']' ") + p_sKind + p_sDefinition);
      return false;
    }
    if (Stripped(l_sGroup).IsEmpty()) {
      CPN_FAIL(wxT("It should not be empty between '[' and ']' ") + p_sKind + p_sDefinition);
      return false;
    }
    p_vGroups.push_back(l_sGroup);
    l_sRest = l_sRest.AfterFirst(wxT(']'));
  }
  return true;
}

bool KR_CPN_ColorProcessing::DecomposeIntegerDef(const wxString& p_sDefinition,
                                                 std::vector<wxString>& p_vGroups) {
  return Decompose(p_sDefinition, INTEGER_DEFINITION, p_vGroups);
}

bool KR_CPN_ColorProcessing::DecomposeStringDef(const wxString& p_sDefinition,
                                                std::vector<wxString>& p_vGroups) {
  return Decompose(p_sDefinition, wxT(" in string colorset definition: "), p_vGroups);
}

// In comma mode the separators leave no trace, so "1,,2" and "1 2" both give 1 and 2. In dash mode
// each "-" becomes a token, and the caller checks that it stands in the right place. The scan
// position is kept in members, so one scan must end before the next begins.
bool KR_CPN_ColorProcessing::ScanDecompositionWords(const wxString& p_sText, bool p_bDash,
                                                    bool p_bDigits, const wxString& p_sInvalid,
                                                    std::vector<wxString>& p_vTokens) {
  // p_sInvalid is the tail after the offending character; an integer dash list reports a
  // character outside any word without the blank before the text.
  StartScan(p_sText);
  p_vTokens.clear();
  const wxUniChar l_cSeparator = p_bDash ? wxT('-') : wxT(',');
  while (!PassedEnd()) {
    if (IsSpace(m_cCurrent)) {
      m_cCurrent = NextChar();
      continue;
    }
    if (m_cCurrent == 0) return true;
    if (p_bDigits ? IsDigit(m_cCurrent) : IsWordChar(m_cCurrent)) {
      wxString l_sItem;
      while (p_bDigits ? IsDigit(m_cCurrent) : IsWordChar(m_cCurrent)) {
        l_sItem += m_cCurrent;
        m_cCurrent = NextChar();
      }
      p_vTokens.push_back(l_sItem);
      // What follows a word is judged at once: "12a" read as digits is reported at "a", and
      // "1-3,5" in dash mode at ",", which keeps ranges and comma lists from mixing in one group.
      // The NUL read past the end is neither blank nor separator, hence the PassedEnd test.
      if (m_cCurrent != l_cSeparator && !IsSpace(m_cCurrent) && !PassedEnd()) {
        CPN_FAIL(wxT("Invalid symbol: ") + Symbol(m_cCurrent) + p_sInvalid + p_sText);
        return false;
      }
    } else if (m_cCurrent == l_cSeparator) {
      if (p_bDash) p_vTokens.push_back(wxT("-"));
      m_cCurrent = NextChar();
    } else {
      wxString l_sTail = p_sInvalid;
      if (p_bDash && p_sInvalid == INTEGER_DEFINITION) l_sTail.RemoveLast();
      CPN_FAIL(wxT("Invalid symbol: ") + Symbol(m_cCurrent) + l_sTail + p_sText);
      return false;
    }
  }
  return true;
}

// Each digit run is turned back into plain decimal text, so leading zeros vanish: "007,12" gives
// "7" and "12". The scan admits no sign, which leaves only the upper limit to test.
bool KR_CPN_ColorProcessing::GetIntegerToken_Comma(const wxString& p_sText,
                                                   std::vector<wxString>& p_vNumbers) {
  std::vector<wxString> l_vDigits;
  p_vNumbers.clear();
  if (!ScanDecompositionWords(p_sText, false, true, INTEGER_DEFINITION, l_vDigits)) return false;
  for (const wxString& l_rsDigits : l_vDigits) {
    int64_t l_nValue = 0;
    // This must come before the cast to int: 2147483647 passes, 2147483648 does not, and a run too
    // long for 64 bits is caught by its kind.
    if (ParseDecimal(l_rsDigits, &l_nValue) != A_NUMBER || l_nValue > INT32_MAX) {
      CPN_FAIL(wxT("Invalid number: ") + l_rsDigits + INTEGER_DEFINITION + p_sText);
      return false;
    }
    p_vNumbers.push_back(wxString::Format(wxT("%d"), static_cast<int>(l_nValue)));
  }
  return true;
}

// Scans words instead of digit runs so that the upper bound may be a name: "1-N" gives 1 and the
// text "N", which the caller has to resolve. The outputs are written only after all checks.
bool KR_CPN_ColorProcessing::GetIntegerToken_Dash(const wxString& p_sText, int32_t& p_nLow,
                                                  wxString& p_sHigh) {
  std::vector<wxString> l_vTokens;
  if (!ScanDecompositionWords(p_sText, true, false, INTEGER_DEFINITION, l_vTokens)) return false;
  int32_t l_nLow = 0;
  // The size is tested first because the other tests index the list. "1-", "-3" and "1--3" give
  // two, two and four tokens and fail here.
  if (l_vTokens.size() != 3 || !KR_CPN_ToInt32(l_vTokens[0], &l_nLow) || l_vTokens[1] != wxT("-") ||
      l_vTokens[2] == wxT("-")) {
    CPN_FAIL(wxT("Format error: ") + wxString(wxT(" in integer colorset definition:")) + p_sText);
    return false;
  }
  p_nLow = l_nLow;
  p_sHigh = l_vTokens[2];
  return true;
}

bool KR_CPN_ColorProcessing::GetTokenforString_Comma(const wxString& p_sText,
                                                     std::vector<wxString>& p_vWords) {
  return ScanDecompositionWords(p_sText, false, false, wxT(" in "), p_vWords);
}

// The bounds are not compared with each other: "a5-a1" passes just as "a1-a5" does.
bool KR_CPN_ColorProcessing::GetTokenforString_Dash(const wxString& p_sText, wxString& p_sLow,
                                                    wxString& p_sHigh) {
  std::vector<wxString> l_vTokens;
  if (!ScanDecompositionWords(p_sText, true, false, wxT(" in "), l_vTokens)) return false;
  if (l_vTokens.size() != 3 || l_vTokens[1] != wxT("-") || l_vTokens[0] == wxT("-") ||
      l_vTokens[2] == wxT("-")) {
    CPN_FAIL(wxT("Format error: ") + wxString(wxT(" in string colorset definition:")) + p_sText);
    return false;
  }
  p_sLow = l_vTokens[0];
  p_sHigh = l_vTokens[2];
  return true;
}

// A "-" anywhere in a group makes it a range, otherwise it is a comma list. "[1,2][5-N]" gives the
// values "1" and "2" and maps 5 to "N". p_vValues starts afresh, while p_mRanges keeps the entries
// the caller passed in.
bool KR_CPN_ColorProcessing::ProcessingInteger(const wxString& p_sDefinition,
                                               std::vector<wxString>& p_vValues,
                                               std::map<int32_t, wxString>& p_mRanges,
                                               bool& p_bSuccessive) {
  p_vValues.clear();
  std::vector<wxString> l_vGroups;
  if (!DecomposeIntegerDef(p_sDefinition, l_vGroups)) return false;
  if (l_vGroups.size() == 1 && Stripped(l_vGroups[0]).IsEmpty()) {
    p_bSuccessive = false;
    return true;
  }
  for (const wxString& l_rsGroup : l_vGroups) {
    if (!l_rsGroup.Contains(wxT("-"))) {
      std::vector<wxString> l_vNumbers;
      if (!GetIntegerToken_Comma(l_rsGroup, l_vNumbers)) return false;
      p_vValues.insert(p_vValues.end(), l_vNumbers.begin(), l_vNumbers.end());
    } else {
      int32_t l_nLow = 0;
      wxString l_sHigh;
      if (!GetIntegerToken_Dash(l_rsGroup, l_nLow, l_sHigh)) return false;
      // The lower bound is the key, so of two ranges with the same start, as in "[1-3][1-9]", the
      // later one stays.
      p_mRanges[l_nLow] = l_sHigh;
    }
  }
  return true;
}

// Splits off the predicate first and then writes out the rest, ranges included. Without braces
// p_sPredicate keeps the caller's text. Repeated values stay.
bool KR_CPN_ColorProcessing::ProcessingIntegerSubset(const wxString& p_sDefinition,
                                                     std::vector<wxString>& p_vValues,
                                                     wxString& p_sPredicate) {
  const wxString l_sFormat = wxT(" Format error in integer colorset definition: ") + p_sDefinition;
  p_vValues.clear();
  const size_t l_nOpen = Count(p_sDefinition, wxT('{'));
  const size_t l_nClose = Count(p_sDefinition, wxT('}'));
  wxString l_sBody = p_sDefinition;
  // The totals say nothing about order, so the positions are compared too: "}1{" is refused, and
  // so is any text other than blanks behind the '}'.
  if (l_nOpen == 1 && l_nClose == 1) {
    if (p_sDefinition.Find(wxT('}')) < p_sDefinition.Find(wxT('{')) ||
        !Stripped(p_sDefinition.AfterFirst(wxT('}'))).IsEmpty()) {
      CPN_FAIL(l_sFormat);
      return false;
    }
    l_sBody = p_sDefinition.BeforeFirst(wxT('{'));
    p_sPredicate = p_sDefinition.AfterFirst(wxT('{')).BeforeFirst(wxT('}'));
  } else if (l_nOpen != 0 || l_nClose != 0) {
    CPN_FAIL((l_nClose < l_nOpen ? wxT("Lack of '}' ") : wxT("Lack of '{' ")) + INTEGER_DEFINITION +
             p_sDefinition);
    return false;
  }
  // A predicate may stand alone: "{x>1}" succeeds with no values.
  if (Stripped(l_sBody).IsEmpty()) return true;
  std::vector<wxString> l_vGroups;
  if (!DecomposeIntegerDef(l_sBody, l_vGroups)) return false;
  if (l_vGroups.size() == 1 && Stripped(l_vGroups[0]).IsEmpty()) return true;
  for (const wxString& l_rsGroup : l_vGroups) {
    if (!l_rsGroup.Contains(wxT("-"))) {
      std::vector<wxString> l_vNumbers;
      if (!GetIntegerToken_Comma(l_rsGroup, l_vNumbers)) return false;
      p_vValues.insert(p_vValues.end(), l_vNumbers.begin(), l_vNumbers.end());
      continue;
    }
    int32_t l_nLow = 0, l_nHigh = 0;
    wxString l_sHigh;
    if (!GetIntegerToken_Dash(l_rsGroup, l_nLow, l_sHigh)) return false;
    // Unlike in ProcessingInteger, a name as upper bound fails here, because the range is
    // generated at once. "3-1" is refused instead of giving nothing.
    if (!KR_CPN_ToInt32(l_sHigh, &l_nHigh) || l_nLow > l_nHigh) {
      CPN_FAIL(l_sFormat);
      return false;
    }
    // Counts before generating and includes the values of earlier groups: "[7,8][1-3]" gives 3 - 1
    // + 1 + 2 = 5. The sum needs 64 bits, as 0 to 2147483647 holds 2147483648 values, one more
    // than int32_t can express.
    if (static_cast<uint64_t>(static_cast<int64_t>(l_nHigh) - l_nLow) + 1 + p_vValues.size() >
        KR_CPN_ColorSet::MAX_COLORS) {
      CPN_FAIL(wxString::Format(wxT("More than %lu colors"),
                                static_cast<unsigned long>(KR_CPN_ColorSet::MAX_COLORS)) +
               INTEGER_DEFINITION + p_sDefinition);
      return false;
    }
    // With a 64-bit counter, stepping past an upper bound of 2147483647 does not overflow.
    for (int64_t l_n = l_nLow; l_n <= l_nHigh; ++l_n)
      p_vValues.push_back(wxString(std::to_wstring(l_n)));
  }
  return true;
}
