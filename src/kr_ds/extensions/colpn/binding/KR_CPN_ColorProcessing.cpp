/*
 * Turns the text that defines a colour set into its colours, either integer ranges or a list of
 * strings. Both paths scan the text one character at a time into items and separators, check that
 * these alternate, and then expand "-" ranges, with constants looked up by name. The scan state
 * (text, position, current character) is shared by the scanning methods, so one scan has to end
 * before the next begins. Limits on the number of colours are tested before a range is generated,
 * so that a short text cannot demand a huge list. Most failures are reported where they are found,
 * and callers just pass the false on.
 */
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"

#include <algorithm>
#include <string>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

using namespace KR_CPN_Text;

// Reports a fault of a definition text, naming the line that found it.
#define CPN_FAIL(p_sText) KR_CPN_ERROR(p_sText, CAPTION)

namespace {

const wxString CAPTION = wxT("Syntax checking of Colorset Definition");
// Held in 64 bits so that integers read up to 4294967295 can be compared with it before they are
// narrowed.
const int64_t MAX_VALUE = INT32_MAX;
// The characters stand in ascending code order, so comparing digit vectors of equal length gives
// the same result as comparing their texts. GenerateString depends on this, and BASE has to equal
// the length.
const wxString ALPHABET = wxT("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const int BASE = 62;

wxString LimitText() {
  return wxString::Format(wxT("More than %lu colors "),
                          static_cast<unsigned long>(KR_CPN_ColorSet::MAX_COLORS));
}

// Token order of integer and string definitions: items at even, "," or "-" at odd positions,
// neither first nor last a separator.
bool SeparatedItems(const std::vector<wxString>& p_vTokens) {
  // An odd count excludes a trailing separator: "1,3-5" gives five tokens and passes, "1," gives
  // two and fails. A leading "-" fails too, so a definition cannot start with a signed number.
  if (p_vTokens.empty()) return false;
  for (size_t l_n = 0; l_n < p_vTokens.size(); ++l_n) {
    const bool l_bSeparator = p_vTokens[l_n] == wxT(",") || p_vTokens[l_n] == wxT("-");
    if (l_bSeparator != (l_n % 2 == 1)) return false;
  }
  return p_vTokens.size() % 2 == 1;
}

int AlphaIndex(wxUniChar p_c) {
  const int l_n = ALPHABET.Find(p_c);
  return l_n == wxNOT_FOUND ? -1 : l_n;
}

// The smallest text over the alphabet of the bound's length that is not below it, as digits
// in base 62; false when there is none.
bool SmallestAtLeast(const wxString& p_sBound, std::vector<int>& p_vDigits) {
  const size_t l_nLength = p_sBound.length();
  p_vDigits.assign(l_nLength, 0);
  for (size_t l_n = 0; l_n < l_nLength; ++l_n) {
    const int l_nIndex = AlphaIndex(p_sBound[l_n]);
    if (l_nIndex >= 0) {
      p_vDigits[l_n] = l_nIndex;
      continue;
    }
    // The character is outside the alphabet, so the next higher digit is taken and the rest may be
    // smallest. '_' lies between 'Z' and 'a', so "A_x" becomes "Aa0".
    for (int l_nNext = 0; l_nNext < BASE; ++l_nNext)
      if (ALPHABET[l_nNext] > p_sBound[l_n]) {
        p_vDigits[l_n] = l_nNext;
        return true;  // the rest stays at the smallest digit
      }
    // Every character is below this one: the prefix has to grow by one.
    size_t l_nCarry = l_n;
    while (l_nCarry > 0 && p_vDigits[l_nCarry - 1] == BASE - 1) --l_nCarry;
    // No prefix digit can be raised, as in "z{": every text of this length lies below the bound.
    if (l_nCarry == 0) return false;
    // Raises the last prefix digit that is not 'z' and resets what follows: "A{" becomes "B0".
    ++p_vDigits[l_nCarry - 1];
    std::fill(p_vDigits.begin() + l_nCarry, p_vDigits.end(), 0);
    return true;
  }
  return true;
}

// The largest text over the alphabet of the bound's length that is not above it.
bool LargestAtMost(const wxString& p_sBound, std::vector<int>& p_vDigits) {
  const size_t l_nLength = p_sBound.length();
  p_vDigits.assign(l_nLength, BASE - 1);
  for (size_t l_n = 0; l_n < l_nLength; ++l_n) {
    const int l_nIndex = AlphaIndex(p_sBound[l_n]);
    if (l_nIndex >= 0) {
      p_vDigits[l_n] = l_nIndex;
      continue;
    }
    // Mirror image of the search in SmallestAtLeast: "A_x" becomes "AZz", the last text before the
    // bound.
    for (int l_nPrevious = BASE - 1; l_nPrevious >= 0; --l_nPrevious)
      if (ALPHABET[l_nPrevious] < p_sBound[l_n]) {
        p_vDigits[l_n] = l_nPrevious;
        return true;  // the rest stays at the largest digit
      }
    size_t l_nBorrow = l_n;
    while (l_nBorrow > 0 && p_vDigits[l_nBorrow - 1] == 0) --l_nBorrow;
    if (l_nBorrow == 0) return false;
    // Every alphabet character is above this one, so the prefix shrinks by one: "A-" becomes "9z".
    // With a prefix of zeros only, as in "0-", there is nothing to borrow from and no text fits.
    --p_vDigits[l_nBorrow - 1];
    std::fill(p_vDigits.begin() + l_nBorrow, p_vDigits.end(), BASE - 1);
    return true;
  }
  return true;
}

// last - first + 1, or MAX_COLORS + 1 when larger; first <= last.
size_t RangeSize(const std::vector<int>& p_vFirst, const std::vector<int>& p_vLast) {
  // Subtracts digit by digit from the right with a borrow, which needs vectors of equal length.
  // From "0z" to "10" the last digit is 0 - 61 + 62 = 1 and the first 1 - 0 - 1 = 0, so the
  // difference is 1 and the size 2.
  std::vector<int> l_vDifference(p_vLast.size());
  int l_nBorrow = 0;
  for (size_t l_n = p_vLast.size(); l_n-- > 0;) {
    int l_nDigit = p_vLast[l_n] - p_vFirst[l_n] - l_nBorrow;
    l_nBorrow = l_nDigit < 0 ? 1 : 0;
    l_vDifference[l_n] = l_nDigit + l_nBorrow * BASE;
  }
  uint64_t l_nValue = 0;
  for (int l_nDigit : l_vDifference) {
    l_nValue = l_nValue * BASE + l_nDigit;
    // Leaving as soon as the limit is reached also keeps the value from overflowing on long texts,
    // since it is below MAX_COLORS before each multiplication.
    if (l_nValue >= KR_CPN_ColorSet::MAX_COLORS) return KR_CPN_ColorSet::MAX_COLORS + 1;
  }
  return static_cast<size_t>(l_nValue) + 1;
}

wxString DigitsText(const std::vector<int>& p_vDigits) {
  wxString l_sText;
  for (int l_nDigit : p_vDigits) l_sText += ALPHABET[l_nDigit];
  return l_sText;
}

}  // namespace

namespace KR_CPN_Text {

wxString Stripped(const wxString& p_sText) {
  wxString l_sOut;
  for (wxUniChar l_c : p_sText)
    if (l_c != wxT(' ') && l_c != wxT('\n') && l_c != wxT('\t')) l_sOut += l_c;
  return l_sOut;
}

// The end of the text is read as character 0; it becomes an empty string so that no null character
// gets into a message.
wxString Symbol(wxUniChar p_c) { return p_c == 0 ? wxString() : wxString(p_c); }

wxString DefiningTail(const wxString& p_sName) {
  return wxT("when defining the colorset: ") + p_sName;
}

}  // namespace KR_CPN_Text

// Writes the value only for A_NUMBER; otherwise the caller's variable keeps what it held. An empty
// text or a lone "-" is NOT_A_NUMBER.
KR_CPN_ColorProcessing::NumberKind KR_CPN_ColorProcessing::ParseDecimal(const wxString& p_sText,
                                                                        int64_t* p_pnValue) {
  size_t l_nStart = !p_sText.IsEmpty() && p_sText[0] == wxT('-') ? 1 : 0;
  if (l_nStart >= p_sText.length()) return NOT_A_NUMBER;
  int64_t l_nValue = 0;
  bool l_bTooLarge = false;
  for (size_t l_n = l_nStart; l_n < p_sText.length(); ++l_n) {
    if (!IsDigit(p_sText[l_n])) return NOT_A_NUMBER;
    // Tested before the multiplication, so that times 10 plus 9 still fits into 64 bits. The scan
    // goes on after an overflow, because a later non-digit still makes the text NOT_A_NUMBER
    // instead of TOO_LARGE.
    if (l_nValue > (INT64_MAX - 9) / 10) l_bTooLarge = true;
    if (!l_bTooLarge) l_nValue = l_nValue * 10 + (p_sText[l_n].GetValue() - '0');
  }
  if (l_bTooLarge) return TOO_LARGE;
  *p_pnValue = l_nStart ? -l_nValue : l_nValue;
  return A_NUMBER;
}

// Once this is called, Constants no longer uses GetConstant, even if the pointer is null; a null
// registry means that there are no constants.
void KR_CPN_ColorProcessing::SetColorSetClass(KR_CPN_ColorSetClass* p_pcRegistry) {
  m_pcRegistry = p_pcRegistry;
  m_bUseRegistry = true;
}

void KR_CPN_ColorProcessing::StartScan(const wxString& p_sText) {
  m_sScanText = p_sText;
  m_nPosition = 0;
  // The blank is a placeholder that ScanTokens skips, and skipping it reads the first real
  // character.
  m_cCurrent = wxT(' ');
}

// Returns 0 at the end and on every further call, while the position keeps counting.
wxUniChar KR_CPN_ColorProcessing::NextChar() {
  const wxUniChar l_c =
      m_nPosition < m_sScanText.length() ? m_sScanText[m_nPosition] : wxUniChar(0);
  ++m_nPosition;
  return l_c;
}

wxString KR_CPN_ColorProcessing::ReadWord() {
  wxString l_sWord;
  while (IsWordChar(m_cCurrent)) {
    l_sWord += m_cCurrent;
    m_cCurrent = NextChar();
  }
  return l_sWord;
}

KR_CPN_VariableMap KR_CPN_ColorProcessing::Constants() {
  KR_CPN_VariableMap l_mConstants;
  if (m_bUseRegistry) {
    if (m_pcRegistry && m_pcRegistry->m_pmConstants) l_mConstants = *m_pcRegistry->m_pmConstants;
  } else {
    GetConstant(l_mConstants);
  }
  return l_mConstants;
}

// A constant is accepted if it is an integer or belongs to the colour set being defined. With
// p_bReportType false, a wrong type fails without a message; the other refusals are reported
// either way. The result is written only on success.
bool KR_CPN_ColorProcessing::ConstantValue(const wxString& p_sName, const wxString& p_sDefinition,
                                           const wxString& p_sWord, bool p_bReportType,
                                           int64_t* p_pnValue) {
  const KR_CPN_VariableMap l_mConstants = Constants();
  auto l_it = l_mConstants.find(p_sWord);
  if (l_it == l_mConstants.end()) {
    CPN_FAIL(p_sDefinition + wxT(": Constant is not defined: ") + p_sWord + DefiningTail(p_sName));
    return false;
  }
  if (l_it->second.m_DataType != CPN_INTEGER && l_it->second.m_sColorSet != p_sName) {
    if (p_bReportType)
      CPN_FAIL(p_sDefinition + wxT(": Constant type error: ") + p_sWord + DefiningTail(p_sName));
    return false;
  }
  // Colour values are never negative: a negative constant is refused, not wrapped around.
  if (l_it->second.m_nIntValue < 0) {
    CPN_FAIL(p_sDefinition + wxT(": Negative value of the constant: ") + p_sWord + wxT(" ") +
             DefiningTail(p_sName));
    return false;
  }
  *p_pnValue = l_it->second.m_nIntValue;
  return true;
}

// Calls p_fToken on each character that is not a space. The callback has to consume at least that
// character and leave m_cCurrent on the first one it did not use, or the loop would not advance. A
// text with no tokens returns true, and SeparatedItems refuses the empty list later.
bool KR_CPN_ColorProcessing::ScanTokens(const wxString& p_sText,
                                        const std::function<bool()>& p_fToken) {
  StartScan(p_sText);
  while (true) {
    if (IsSpace(m_cCurrent)) {
      m_cCurrent = NextChar();
      continue;
    }
    if (m_cCurrent == 0) return true;
    if (!p_fToken()) return false;
    if (PassedEnd()) return true;
  }
}

bool KR_CPN_ColorProcessing::FollowedBy(const wxString& p_sFollowers, bool p_bEndOk) const {
  // The end of the text is accepted only through p_bEndOk; the test against 0 keeps it from being
  // searched for among the followers.
  return IsSpace(m_cCurrent) || (m_cCurrent != 0 && p_sFollowers.Find(m_cCurrent) != wxNOT_FOUND) ||
         (p_bEndOk && EndsText());
}

bool KR_CPN_ColorProcessing::InvalidSymbol(const wxString& p_sName, const wxString& p_sDefinition,
                                           bool p_bBlank) {
  CPN_FAIL(p_sDefinition + wxT(": Invalid symbol: ") + Symbol(m_cCurrent) +
           (p_bBlank ? wxT(" ") : wxT("")) + DefiningTail(p_sName));
  return false;
}

// Each item leaves here as a plain non-negative decimal: "007" becomes "7", and a constant's name
// is replaced by its value. ProcessingIntRanges can therefore parse the items without checking the
// result.
bool KR_CPN_ColorProcessing::GetTokenforInt(const wxString& p_sName, const wxString& p_sDefinition,
                                            std::vector<wxString>& p_vTokens) {
  p_vTokens.clear();
  return ScanTokens(p_sDefinition, [&] {
    if (IsDigit(m_cCurrent)) {
      wxString l_sDigits;
      while (IsDigit(m_cCurrent)) {
        l_sDigits += m_cCurrent;
        m_cCurrent = NextChar();
      }
      // A number has to end at a space, a separator or the end of the text, so "12a" is refused
      // and not split into two tokens.
      if (!FollowedBy(wxT(",-"), true)) return InvalidSymbol(p_sName, p_sDefinition, false);
      // Numbers beyond 32 bits are refused here; ProcessingInt refuses what lies beyond the
      // colour values after it has measured the ranges.
      int64_t l_nValue = 0;
      if (ParseDecimal(l_sDigits, &l_nValue) != A_NUMBER || l_nValue > UINT32_MAX) {
        CPN_FAIL(p_sDefinition + wxT(": Invalid number: ") + l_sDigits + wxT(" ") +
                 DefiningTail(p_sName));
        return false;
      }
      p_vTokens.push_back(wxString::Format(wxT("%lld"), static_cast<long long>(l_nValue)));
    } else if (m_cCurrent == wxT('-') || m_cCurrent == wxT(',')) {
      p_vTokens.push_back(wxString(m_cCurrent));
      m_cCurrent = NextChar();
    } else if (IsLetter(m_cCurrent) || m_cCurrent == wxT('_')) {
      const wxString l_sWord = ReadWord();
      if (!FollowedBy(wxEmptyString, true)) return InvalidSymbol(p_sName, p_sDefinition, false);
      int64_t l_nValue = 0;
      if (!ConstantValue(p_sName, p_sDefinition, l_sWord, true, &l_nValue)) return false;
      p_vTokens.push_back(wxString::Format(wxT("%lld"), static_cast<long long>(l_nValue)));
    } else {
      return InvalidSymbol(p_sName, p_sDefinition, false);
    }
    return true;
  });
}

// Expands the joined ranges into single values, ascending and without repetitions, and appends
// them to p_vValues. Nothing is appended when the definition is refused.
bool KR_CPN_ColorProcessing::ProcessingInt(const wxString& p_sName, const wxString& p_sDefinition,
                                           std::vector<uint32_t>& p_vValues, bool& p_bSuccessive) {
  IntRanges l_vRanges;
  if (!ProcessingIntRanges(p_sName, p_sDefinition, l_vRanges, p_bSuccessive)) return false;
  for (const auto& l_rRange : l_vRanges)
    for (uint64_t l_nValue = l_rRange.first; l_nValue <= l_rRange.second; ++l_nValue)
      p_vValues.push_back(static_cast<uint32_t>(l_nValue));
  return true;
}

bool KR_CPN_ColorProcessing::ProcessingIntRanges(const wxString& p_sName, const wxString& p_sDefinition,
                                                 IntRanges& p_rvRanges, bool& p_bSuccessive) {
  std::vector<wxString> l_vTokens;
  if (!GetTokenforInt(p_sName, p_sDefinition, l_vTokens)) return false;
  if (!SeparatedItems(l_vTokens)) {
    CPN_FAIL(p_sDefinition + wxT(": Input format error") + DefiningTail(p_sName));
    return false;
  }
  // The values in the order written, each range by its bounds; l_nCount counts repetitions.
  IntRanges l_vRanges;
  uint64_t l_nCount = 0;
  const auto l_fInvalidNumber = [&](int64_t p_nValue) {
    CPN_FAIL(p_sDefinition +
             wxString::Format(wxT(": Invalid number: %lld "), static_cast<long long>(p_nValue)) +
             DefiningTail(p_sName));
  };
  for (size_t l_n = 0; l_n < l_vTokens.size(); l_n += 2) {
    int64_t l_nValue = 0;
    ParseDecimal(l_vTokens[l_n], &l_nValue);
    // An item after a comma, or the first one, starts a new entry; otherwise the token before it
    // is "-" and the item closes a range.
    if (l_n == 0 || l_vTokens[l_n - 1] == wxT(",")) {
      if (l_nCount >= KR_CPN_ColorSet::MAX_COLORS) {
        CPN_FAIL(p_sDefinition + wxT(": ") + LimitText() + DefiningTail(p_sName));
        return false;
      }
      // The next token may still make this value the start of a range.
      const uint32_t l_nSingle = static_cast<uint32_t>(l_nValue);
      l_vRanges.emplace_back(l_nSingle, l_nSingle);
      ++l_nCount;
      continue;
    }
    // A range starts at the last value before its "-" (which it replaces): 5-1 is 1 to 5,
    // 1-3-6 is 1 to 6.
    const int64_t l_nPrevious = l_vRanges.back().second;
    // Takes the last value back out so that the new range can include it without counting it
    // twice. For "5-1-7" the entry 1 to 5 shrinks to 1 to 4, then 5 to 7 is added, and the count
    // goes 5, 4, 7.
    if (l_vRanges.back().first == l_vRanges.back().second)
      l_vRanges.pop_back();
    else
      --l_vRanges.back().second;
    --l_nCount;
    const int64_t l_nLow = std::min(l_nPrevious, l_nValue);
    const int64_t l_nHigh = std::max(l_nPrevious, l_nValue);
    // The size is tested before the value, so an oversized range is reported as too many colours
    // even if its upper bound is also beyond MAX_VALUE.
    if (static_cast<uint64_t>(l_nHigh - l_nLow) + 1 + l_nCount > KR_CPN_ColorSet::MAX_COLORS) {
      CPN_FAIL(p_sDefinition + wxT(": ") + LimitText() + DefiningTail(p_sName));
      return false;
    }
    if (l_nHigh > MAX_VALUE) {
      l_fInvalidNumber(l_nHigh);
      return false;
    }
    l_vRanges.emplace_back(static_cast<uint32_t>(l_nLow), static_cast<uint32_t>(l_nHigh));
    l_nCount += static_cast<uint64_t>(l_nHigh - l_nLow) + 1;
  }
  // Sorted and joined: ranges that overlap or touch become one.
  std::sort(l_vRanges.begin(), l_vRanges.end());
  if (!l_vRanges.empty()) {
    // Range bounds were tested in the loop, but single values were not, so a lone 3000000000 is
    // caught here.
    uint32_t l_nMax = 0;
    for (const auto& l_rRange : l_vRanges) l_nMax = std::max(l_nMax, l_rRange.second);
    if (l_nMax > MAX_VALUE) {
      l_fInvalidNumber(l_nMax);
      return false;
    }
  }
  IntRanges l_vJoined;
  uint64_t l_nDistinct = 0;
  for (const auto& l_rRange : l_vRanges) {
    // After the sort it is enough to compare with the last joined range: 1 to 2 and 3 to 6 touch
    // and become 1 to 6. The maximum matters when one range lies inside another: 1 to 9 followed
    // by 2 to 3 has to stay 1 to 9.
    if (!l_vJoined.empty() && uint64_t(l_rRange.first) <= uint64_t(l_vJoined.back().second) + 1)
      l_vJoined.back().second = std::max(l_vJoined.back().second, l_rRange.second);
    else
      l_vJoined.push_back(l_rRange);
  }
  for (const auto& l_rRange : l_vJoined) l_nDistinct += uint64_t(l_rRange.second) - l_rRange.first + 1;
  // Repetitions only cause a warning. "1,1-3" counts 4 values but has 3 distinct ones, and the
  // definition is still accepted.
  if (l_nDistinct != l_nCount)
    KR_CPN_WARNING(wxT("There are duplicate elements in the colorset: ") + p_sName, CAPTION);
  // True when the values have no gap. A chain without commas is contiguous by construction;
  // "3,1,2" joins to the one range 1 to 3 and counts too, while "1,3" leaves two ranges and does
  // not.
  p_bSuccessive = !p_sDefinition.Contains(wxT(",")) || l_nDistinct <= 1 || l_vJoined.size() == 1;
  p_rvRanges.insert(p_rvRanges.end(), l_vJoined.begin(), l_vJoined.end());
  return true;
}

// Words are kept as written and constants are not looked up here; ProcessingStringSub does that
// for a bound after "-".
bool KR_CPN_ColorProcessing::GetTokenforString(const wxString& p_sName,
                                               const wxString& p_sDefinition,
                                               std::vector<wxString>& p_vTokens) {
  p_vTokens.clear();
  return ScanTokens(p_sDefinition, [&] {
    if (IsWordChar(m_cCurrent)) {
      const wxString l_sWord = ReadWord();
      if (!FollowedBy(wxT(",-"), true)) return InvalidSymbol(p_sName, p_sDefinition, false);
      p_vTokens.push_back(l_sWord);
    } else if (m_cCurrent == wxT('-') || m_cCurrent == wxT(',')) {
      p_vTokens.push_back(wxString(m_cCurrent));
      m_cCurrent = NextChar();
    } else {
      return InvalidSymbol(p_sName, p_sDefinition, false);
    }
    return true;
  });
}

// Without brackets the whole text is one group. With brackets, each pair holds its own list, and
// the colours are all the concatenations of one text per group. p_vColors is replaced on success
// and left alone on failure.
bool KR_CPN_ColorProcessing::ProcessingString(const wxString& p_sName,
                                              const wxString& p_sDefinition,
                                              std::vector<wxString>& p_vColors) {
  const size_t l_nOpen = std::count(p_sDefinition.begin(), p_sDefinition.end(), wxT('['));
  const size_t l_nClose = std::count(p_sDefinition.begin(), p_sDefinition.end(), wxT(']'));
  const wxString l_sHead = p_sDefinition + wxT(": ");
  std::vector<wxString> l_vGroups;
  if (l_nOpen == 0 && l_nClose == 0) {
    l_vGroups.push_back(p_sDefinition);
  } else if (l_nOpen != l_nClose) {
    CPN_FAIL(l_sHead + (l_nClose < l_nOpen ? wxT("Lack of ']' ") : wxT("Lack of '[' ")) +
             DefiningTail(p_sName));
    return false;
  } else {
    wxString l_sRest = p_sDefinition;
    while (l_sRest.Contains(wxT("["))) {
      if (!Stripped(l_sRest.BeforeFirst(wxT('['))).IsEmpty()) {
        CPN_FAIL(l_sHead + wxT("Format error before the first '[' ") + DefiningTail(p_sName));
        return false;
      }
      l_sRest = l_sRest.AfterFirst(wxT('['));
      const wxString l_sGroup = l_sRest.BeforeFirst(wxT(']'));
      if (l_sGroup.Contains(wxT("["))) {
        CPN_FAIL(l_sHead + wxT("Format error before the first ']' ") + DefiningTail(p_sName));
        return false;
      }
      if (Stripped(l_sGroup).IsEmpty()) {
        CPN_FAIL(l_sHead + wxT("It should not be empty between '[' and ']' ") +
                 DefiningTail(p_sName));
        return false;
      }
      l_vGroups.push_back(l_sGroup);
      l_sRest = l_sRest.AfterFirst(wxT(']'));
    }
  }
  std::vector<std::vector<wxString>> l_vExpanded;
  for (const wxString& l_rsGroup : l_vGroups) {
    std::vector<wxString> l_vTokens;
    if (!GetTokenforString(p_sName, l_rsGroup, l_vTokens)) return false;
    l_vExpanded.emplace_back();
    if (!ProcessingStringSub(p_sName, l_vTokens, l_vExpanded.back())) return false;
  }
  size_t l_nCount = 1;
  for (const std::vector<wxString>& l_rvColors : l_vExpanded) {
    // Compares by division so that the product cannot overflow: the count times the group's size
    // exceeds the limit exactly when the count exceeds the limit divided by that size.
    if (l_rvColors.empty() || l_nCount > KR_CPN_ColorSet::MAX_COLORS / l_rvColors.size()) {
      l_nCount = l_rvColors.empty() ? 0 : KR_CPN_ColorSet::MAX_COLORS + 1;
      if (l_nCount == 0) break;
      continue;
    }
    l_nCount *= l_rvColors.size();
  }
  if (l_nCount > KR_CPN_ColorSet::MAX_COLORS) {
    CPN_FAIL(l_sHead + LimitText() + DefiningTail(p_sName));
    return false;
  }
  std::vector<wxString> l_vResult = std::move(l_vExpanded.front());
  // The rightmost group changes fastest: "[a-b][1-2]" gives a1, a2, b1, b2. The first group was
  // moved into the result, so the loop starts at the second.
  for (size_t l_n = 1; l_n < l_vExpanded.size(); ++l_n) {
    std::vector<wxString> l_vNext;
    for (const wxString& l_rsLeft : l_vResult)
      for (const wxString& l_rsRight : l_vExpanded[l_n]) l_vNext.push_back(l_rsLeft + l_rsRight);
    l_vResult.swap(l_vNext);
  }
  p_vColors = std::move(l_vResult);
  return true;
}

bool KR_CPN_ColorProcessing::ProcessingStringSub(const wxString& p_sName,
                                                 const std::vector<wxString>& p_vTokens,
                                                 std::vector<wxString>& p_vColors) {
  p_vColors.clear();
  if (!SeparatedItems(p_vTokens)) {
    CPN_FAIL(wxT("Input format error") + DefiningTail(p_sName));
    return false;
  }
  size_t l_nItemStart = 0;  // where the colours of the item before this token begin
  for (size_t l_n = 0; l_n < p_vTokens.size(); l_n += 2) {
    if (l_n == 0 || p_vTokens[l_n - 1] == wxT(",")) {
      if (p_vColors.size() >= KR_CPN_ColorSet::MAX_COLORS) {
        CPN_FAIL(LimitText() + DefiningTail(p_sName));
        return false;
      }
      // Marks where this item begins, so that a "-" after it can tell whether the item produced a
      // colour to continue from.
      l_nItemStart = p_vColors.size();
      p_vColors.push_back(p_vTokens[l_n]);
      continue;
    }
    // A range continues from the last colour of the item before it ("a-c-e" is a to e); when
    // that item gave no colour (bounds with no text of the alphabet between them), from the
    // bound it ended with.
    wxString l_sLower = p_vTokens[l_n - 2];
    // The last colour is removed because the range generates it again. In "_-_-b" the range from
    // "_" to "_" yields nothing, so the next one starts from the token "_" and gives a and b.
    if (p_vColors.size() > l_nItemStart) {
      l_sLower = p_vColors.back();
      p_vColors.pop_back();
    }
    l_nItemStart = p_vColors.size();
    wxString l_sUpper = p_vTokens[l_n];
    const KR_CPN_VariableMap l_mConstants = Constants();
    auto l_it = l_mConstants.find(l_sUpper);
    // An integer constant as the bound after "-" is replaced by its value: "1-N" with N = 4 gives
    // 1 to 4. The value may be negative here, which is why ParseDecimal accepts a sign.
    if (l_it != l_mConstants.end() && l_it->second.m_DataType == CPN_INTEGER)
      l_sUpper = wxString::Format(wxT("%d"), static_cast<int>(l_it->second.m_nIntValue));
    int64_t l_nLower = 0, l_nUpper = 0;
    const NumberKind l_eLower = ParseDecimal(l_sLower, &l_nLower);
    const NumberKind l_eUpper = ParseDecimal(l_sUpper, &l_nUpper);
    // Two numbers make a numeric range, so their lengths may differ: "8-10" gives 8, 9, 10. If
    // just one bound is a number, the range runs over the alphabet: "1-a" gives 1 to 9, A to Z and
    // a. TOO_LARGE counts as a number so that it is reported as one.
    if (l_eLower != NOT_A_NUMBER && l_eUpper != NOT_A_NUMBER) {
      const auto l_fOutside = [](NumberKind p_eKind, int64_t p_nValue) {
        // The kind is tested first because ParseDecimal leaves the value at 0 for TOO_LARGE, which
        // would look valid.
        return p_eKind == TOO_LARGE || p_nValue > MAX_VALUE || p_nValue < -MAX_VALUE;
      };
      if (l_fOutside(l_eLower, l_nLower) || l_fOutside(l_eUpper, l_nUpper)) {
        const wxString& l_rsBad = l_fOutside(l_eLower, l_nLower) ? l_sLower : l_sUpper;
        CPN_FAIL(wxT("Invalid number: ") + l_rsBad + wxT(" ") + DefiningTail(p_sName));
        return false;
      }
      const uint64_t l_nSize =
          static_cast<uint64_t>(std::max(l_nLower, l_nUpper) - std::min(l_nLower, l_nUpper)) + 1;
      if (l_nSize + p_vColors.size() > KR_CPN_ColorSet::MAX_COLORS) {
        CPN_FAIL(LimitText() + DefiningTail(p_sName));
        return false;
      }
      GenerateDigitalRange(static_cast<int32_t>(l_nLower), static_cast<int32_t>(l_nUpper),
                           p_vColors);
    } else if (!GenerateString(p_sName, l_sLower, l_sUpper, p_vColors)) {
      return false;
    }
  }
  return true;
}

bool KR_CPN_ColorProcessing::GenerateDigitalRange(int32_t p_nFirst, int32_t p_nSecond,
                                                  std::vector<wxString>& p_vColors) {
  // Accepts the bounds in either order and appends in ascending order. The 64-bit counter lets the
  // loop end even when the upper bound is the largest 32-bit value.
  const int64_t l_nLow = std::min(p_nFirst, p_nSecond);
  const int64_t l_nHigh = std::max(p_nFirst, p_nSecond);
  p_vColors.reserve(p_vColors.size() + static_cast<size_t>(l_nHigh - l_nLow + 1));
  for (int64_t l_n = l_nLow; l_n <= l_nHigh; ++l_n)
    p_vColors.push_back(wxString(std::to_wstring(l_n)));
  return true;
}

bool KR_CPN_ColorProcessing::GenerateString(const wxString& p_sName, const wxString& p_sFirst,
                                            const wxString& p_sSecond,
                                            std::vector<wxString>& p_vColors) {
  const wxString& l_rsLow = p_sFirst.compare(p_sSecond) <= 0 ? p_sFirst : p_sSecond;
  const wxString& l_rsHigh = &l_rsLow == &p_sFirst ? p_sSecond : p_sFirst;
  // Only texts of equal length can be counted through as digits, so "a" to "bb" is refused.
  if (l_rsLow.length() != l_rsHigh.length()) {
    CPN_FAIL(wxT("The size of ") + l_rsLow + wxT("and") + l_rsHigh + wxT("should be same.") +
             DefiningTail(p_sName));
    return false;
  }
  // The texts between the bounds are generated in order from the first to the last, instead
  // of producing all 62^L texts of that length and filtering them.
  std::vector<int> l_vFirst, l_vLast;
  // A range that contains no text over the alphabet is not an error: it succeeds and adds no
  // colour.
  if (!SmallestAtLeast(l_rsLow, l_vFirst) || !LargestAtMost(l_rsHigh, l_vLast)) return true;
  // Equal lengths make this vector comparison a text comparison, and it secures the first <= last
  // that RangeSize needs. For "_" to "_" the first text is "a" and the last "Z", so the range is
  // empty.
  if (l_vFirst > l_vLast) return true;
  if (RangeSize(l_vFirst, l_vLast) + p_vColors.size() > KR_CPN_ColorSet::MAX_COLORS) {
    CPN_FAIL(LimitText() + DefiningTail(p_sName));
    return false;
  }
  std::vector<int> l_vDigits = l_vFirst;
  while (true) {
    p_vColors.push_back(DigitsText(l_vDigits));
    if (l_vDigits == l_vLast) return true;
    // Counts up like an odometer: trailing 'z' digits return to '0' and the digit before them
    // rises, so "Az" is followed by "B0". The carry cannot run off the left end, because the loop
    // returns at l_vLast, which is not below the current text.
    size_t l_n = l_vDigits.size();
    while (l_vDigits[l_n - 1] == BASE - 1) l_vDigits[--l_n] = 0;
    ++l_vDigits[l_n - 1];
  }
}

// Only the length of the first text matters: length 1 gives the 62 texts "0" to "z". Unlike
// GenerateString, it clears p_vColors first, and it returns false without a message when there
// would be more than MAX_COLORS texts.
bool KR_CPN_ColorProcessing::GenerateAllString(const wxString& p_sFirst, const wxString&,
                                               std::vector<wxString>& p_vColors) {
  p_vColors.clear();
  const size_t l_nLength = p_sFirst.length();
  if (l_nLength == 0) return true;
  uint64_t l_nCount = 1;
  for (size_t l_n = 0; l_n < l_nLength; ++l_n) {
    l_nCount *= BASE;
    if (l_nCount > KR_CPN_ColorSet::MAX_COLORS) return false;
  }
  std::vector<int> l_vDigits(l_nLength, 0);
  for (uint64_t l_nText = 0; l_nText < l_nCount; ++l_nText) {
    p_vColors.push_back(DigitsText(l_vDigits));
    size_t l_n = l_nLength;
    while (l_n > 0 && l_vDigits[l_n - 1] == BASE - 1) l_vDigits[--l_n] = 0;
    // After the last text all digits have wrapped round to 0 and l_n is 0, so there is no digit
    // left to raise.
    if (l_n > 0) ++l_vDigits[l_n - 1];
  }
  return true;
}
