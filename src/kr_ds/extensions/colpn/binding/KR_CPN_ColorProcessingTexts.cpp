// The enumeration, index, component, parameter and name texts of the definition parser.
#include <algorithm>

#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

using namespace KR_CPN_Text;

// Reports a fault of a definition text, naming the line that found it.
#define CPN_FAIL(p_sText) KR_CPN_ERROR(p_sText, CAPTION)

namespace {
const wxString CAPTION = wxT("Syntax checking of Colorset Definition");
}  // namespace

// Splits the text into words and commas without judging their order: "red green" passes here and
// fails in ProcessingEnum. Each accepting branch of the reader has to move the scan on, through
// ReadWord or NextChar.
bool KR_CPN_ColorProcessing::GetTokenforEnum(const wxString& p_sName, const wxString& p_sDefinition,
                                             std::vector<wxString>& p_vTokens) {
  p_vTokens.clear();
  if (Stripped(p_sDefinition).IsEmpty()) {
    CPN_FAIL(wxT("Enum colors should not be null when defining the colorset: ") + p_sName);
    return false;
  }
  return ScanTokens(p_sDefinition, [&] {
    if (IsWordChar(m_cCurrent)) {
      const wxString l_sWord = ReadWord();
      if (!FollowedBy(wxT(","), true)) return InvalidSymbol(p_sName, p_sDefinition, true);
      p_vTokens.push_back(l_sWord);
    } else if (m_cCurrent == wxT(',')) {
      p_vTokens.push_back(wxT(","));
      m_cCurrent = NextChar();
    } else {
      return InvalidSymbol(p_sName, p_sDefinition, true);
    }
    return true;
  });
}

bool KR_CPN_ColorProcessing::ProcessingEnum(const wxString& p_sName, const wxString& p_sDefinition,
                                            std::vector<wxString>& p_vColors) {
  std::vector<wxString> l_vTokens;
  if (!GetTokenforEnum(p_sName, p_sDefinition, l_vTokens)) return false;
  p_vColors.clear();
  // Words and commas must alternate, with a word at both ends, so the count is odd and the commas
  // hold the odd positions. "a,b" has 3 tokens with the comma at position 1 and passes; "a," has 2
  // and fails, as does "a b c", where position 1 holds a word. Repeated names are not refused.
  bool l_bOrdered = l_vTokens.size() % 2 == 1;
  for (size_t l_n = 0; l_n < l_vTokens.size() && l_bOrdered; ++l_n)
    l_bOrdered = (l_vTokens[l_n] == wxT(",")) == (l_n % 2 == 1);
  if (!l_bOrdered) {
    CPN_FAIL(p_sDefinition + wxT(": Input format error ") + DefiningTail(p_sName));
    return false;
  }
  for (size_t l_n = 0; l_n < l_vTokens.size(); l_n += 2) p_vColors.push_back(l_vTokens[l_n]);
  return true;
}

// "Idx[1-5]" becomes the six tokens "Idx", "[", "1", "-", "5" and "]", which ProcessingIndex then
// checks by position.
bool KR_CPN_ColorProcessing::GetTokenforIndex(const wxString& p_sName,
                                              const wxString& p_sDefinition,
                                              std::vector<wxString>& p_vTokens) {
  p_vTokens.clear();
  if (Stripped(p_sDefinition).IsEmpty()) {
    CPN_FAIL(wxT("Index colors should not be empty when defining the colorset: ") + p_sName);
    return false;
  }
  return ScanTokens(p_sDefinition, [&] {
    if (IsWordChar(m_cCurrent)) {
      const wxString l_sWord = ReadWord();
      // A word may not end the text: the definition closes with "]".
      if (!FollowedBy(wxT("-[]"), false)) return InvalidSymbol(p_sName, p_sDefinition, true);
      p_vTokens.push_back(l_sWord);
    } else if (m_cCurrent == wxT('-') || m_cCurrent == wxT('[') || m_cCurrent == wxT(']')) {
      p_vTokens.push_back(wxString(m_cCurrent));
      m_cCurrent = NextChar();
    } else {
      return InvalidSymbol(p_sName, p_sDefinition, true);
    }
    return true;
  });
}

// The index name is set only after every check has passed, whereas p_vValues is emptied as soon as
// the tokens are read, so a later fault leaves it empty.
bool KR_CPN_ColorProcessing::ProcessingIndex(const wxString& p_sName, const wxString& p_sDefinition,
                                             wxString& p_sIndexName,
                                             std::vector<uint32_t>& p_vValues) {
  std::vector<wxString> l_vTokens;
  if (!GetTokenforIndex(p_sName, p_sDefinition, l_vTokens)) return false;
  p_vValues.clear();
  const wxString l_sFormat = p_sDefinition + wxT(": Input format error ") + DefiningTail(p_sName);
  const wxString l_sNotDigital =
      p_sDefinition + wxT(": Index should be digital number ") + DefiningTail(p_sName);
  const auto l_fIsMark = [](const wxString& p_sToken) {
    return p_sToken == wxT("[") || p_sToken == wxT("]") || p_sToken == wxT("-");
  };
  // The exact count makes the indexing below valid. It also refuses a negative lower bound:
  // "Idx[-1-5]" has seven tokens.
  if (l_vTokens.size() != 6 || l_fIsMark(l_vTokens[0]) || l_vTokens[1] != wxT("[")) {
    CPN_FAIL(l_sFormat);
    return false;
  }
  const auto l_fInvalidNumber = [&](const wxString& p_sToken) {
    CPN_FAIL(p_sDefinition + wxT(": Invalid number: ") + p_sToken + wxT(" ") +
             DefiningTail(p_sName));
  };
  int64_t l_nLow = 0, l_nHigh = 0;
  // The lower bound must be a number, never a constant. One that is too large is only remembered
  // here and reported after the checks of the form.
  const NumberKind l_eLow = ParseDecimal(l_vTokens[2], &l_nLow);
  if (l_eLow == NOT_A_NUMBER) {
    CPN_FAIL(l_sNotDigital);
    return false;
  }
  if (l_vTokens[3] != wxT("-")) {
    CPN_FAIL(l_sFormat);
    return false;
  }
  const NumberKind l_eHigh = ParseDecimal(l_vTokens[4], &l_nHigh);
  if (l_eHigh == NOT_A_NUMBER) {
    // The table is consulted first to tell an unknown name, reported as not digital, from a known
    // constant that ConstantValue refuses.
    const KR_CPN_VariableMap l_mConstants = Constants();
    if (!l_mConstants.count(l_vTokens[4])) {
      CPN_FAIL(l_sNotDigital);
      return false;
    }
    // An unacceptable constant fails without a message of its own.
    if (!ConstantValue(p_sName, p_sDefinition, l_vTokens[4], false, &l_nHigh)) return false;
  }
  if (l_vTokens[5] != wxT("]")) {
    CPN_FAIL(l_sFormat);
    return false;
  }
  // The size test further down compares a difference, which is one less than the number of values,
  // so exactly MAX_COLORS values still pass.
  const int64_t l_nLimit = INT32_MAX;
  if (l_eLow == TOO_LARGE || l_nLow > l_nLimit) {
    l_fInvalidNumber(l_vTokens[2]);
    return false;
  }
  // A huge upper bound is refused as the huge range it makes, before anything is generated.
  if (l_eHigh == TOO_LARGE || l_nHigh > l_nLimit ||
      (l_nHigh >= l_nLow &&
       static_cast<uint64_t>(l_nHigh - l_nLow) >= KR_CPN_ColorSet::MAX_COLORS)) {
    CPN_FAIL(p_sDefinition +
             wxString::Format(wxT(": More than %lu colors "),
                              static_cast<unsigned long>(KR_CPN_ColorSet::MAX_COLORS)) +
             DefiningTail(p_sName));
    return false;
  }
  p_sIndexName = l_vTokens[0];
  // An upper bound below the lower one, as in "Idx[5-1]", gets this far and gives no values, which
  // counts as success.
  for (int64_t l_n = l_nLow; l_n <= l_nHigh; ++l_n) p_vValues.push_back(static_cast<uint32_t>(l_n));
  return true;
}

bool KR_CPN_ColorProcessing::ProcessingComponent(const wxString& p_sName,
                                                 const wxString& p_sDefinition,
                                                 std::vector<wxString>& p_vComponents) {
  m_sScanText = p_sDefinition;
  p_vComponents.clear();
  if (Stripped(p_sDefinition).IsEmpty()) {
    CPN_FAIL(wxT("product colors should not be empty when defining the colorset: ") + p_sName);
    return false;
  }
  wxString l_sText = p_sDefinition;
  l_sText.Replace(wxT(" "), wxEmptyString);
  // The first piece exists before any comma is seen, so back() is valid and there is one piece
  // more than there are commas: "A,,B" gives "A", "" and "B", and "A," gives "A" and "".
  p_vComponents.emplace_back();
  for (wxUniChar l_c : l_sText) {
    if (l_c == wxT(','))
      p_vComponents.emplace_back();
    else
      p_vComponents.back() += l_c;
  }
  return true;
}

// Blanks and commas are skipped alike, so "x,,y z" gives x, y and z, and an empty text gives an
// empty list. The names gather in a local list, which leaves the caller's list alone on failure. A
// name may begin with a digit here, unlike in ProcessingIdentifier.
bool KR_CPN_ColorProcessing::ProcessingParameter(const wxString& p_sFunction,
                                                 const wxString& p_sText,
                                                 std::vector<wxString>& p_vParameters) {
  StartScan(p_sText);
  std::vector<wxString> l_vWords;
  while (!PassedEnd()) {
    if (IsSpace(m_cCurrent) || m_cCurrent == wxT(',') || m_cCurrent == 0) {
      m_cCurrent = NextChar();
      continue;
    }
    if (!IsWordChar(m_cCurrent)) {
      CPN_FAIL(p_sText + wxT(": Invalid symbol: ") + Symbol(m_cCurrent) +
               wxT("when defining the function: ") + p_sFunction);
      return false;
    }
    l_vWords.push_back(ReadWord());
    // EndsText is also true when the current character is the last one of the text, so that one is
    // left to the next pass: "x;y" is reported here, "x;" by the test above.
    if (!IsSpace(m_cCurrent) && m_cCurrent != wxT(',') && !EndsText()) {
      CPN_FAIL(p_sText + wxT(": Invalid symbol: ") + Symbol(m_cCurrent) +
               wxT("when defining the function: ") + p_sFunction);
      return false;
    }
  }
  p_vParameters = l_vWords;
  return true;
}

// A blank text replaces the message, while an invalid symbol is appended to what the caller
// already had in it.
bool KR_CPN_ColorProcessing::ProcessingIdentifier(const wxString& p_sText, wxString& p_sMessage) {
  if (Stripped(p_sText).IsEmpty()) {
    p_sMessage = wxT("Identifier should not be Null");
    return false;
  }
  StartScan(p_sText);
  while (true) {
    if (IsSpace(m_cCurrent)) {
      m_cCurrent = NextChar();
      continue;
    }
    // Both conditions are needed: a NUL inside the text is not the end and is treated as an
    // invalid symbol.
    if (m_cCurrent == 0 && PassedEnd()) return true;
    // Only a letter or "_" opens a name, so "2a" falls through to the message with "2" as the
    // symbol. A word with anything but a blank or the end behind it falls through as well: "ab-c"
    // is reported at "-".
    if (IsLetter(m_cCurrent) || m_cCurrent == wxT('_')) {
      ReadWord();
      if (IsSpace(m_cCurrent) || (m_cCurrent == 0 && PassedEnd())) continue;
    }
    p_sMessage += wxT("Invalid symbol: ") + Symbol(m_cCurrent) + wxT(" in the ") + p_sText;
    return false;
  }
}
