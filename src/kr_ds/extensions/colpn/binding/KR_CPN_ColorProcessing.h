// The scanner and parser of the short definition texts of coloured declarations: the colours
// of int, string, bool, enum and index colour sets ("1-10,20", "a1-a5", "[a,b][1-3]",
// "Idx[1-N]"), the component list of a product or union, the parameter list of a function and
// declaration names. Every fault is reported at once through KR_CPN_ErrorSink (the name check
// returns its message instead); a failed operation answers false, and its output lists may
// then hold partial results.
//
// Limits: a definition yields at most KR_CPN_ColorSet::MAX_COLORS colours, and a range or a
// bracket product beyond it is refused before anything is generated; integer and index values
// lie in 0 .. 2147483647, and a number outside (also a negative constant) is refused. One
// parser serves one thread at a time.
#pragma once
#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"

class KR_CPN_ColorProcessing : public wxObject {
 public:
  KR_CPN_ColorProcessing() = default;

  // Integer definitions then take constants from the registry's constant table instead of
  // the net's; nothing clears this again.
  void SetColorSetClass(KR_CPN_ColorSetClass* p_pcRegistry);

  // The tokens of an integer definition: numbers (constants replaced by their values), "-"
  // and ",".
  bool GetTokenforInt(const wxString& p_sName, const wxString& p_sDefinition,
                      std::vector<wxString>& p_vTokens);
  // Appends the sorted integers without repetitions (a warning when some repeated);
  // successive: no ",", at most one value, or one unbroken run.
  bool ProcessingInt(const wxString& p_sName, const wxString& p_sDefinition,
                     std::vector<uint32_t>& p_vValues, bool& p_bSuccessive);
  // The same values as ranges (first, last), sorted, neither overlapping nor touching.
  typedef std::vector<std::pair<uint32_t, uint32_t>> IntRanges;
  bool ProcessingIntRanges(const wxString& p_sName, const wxString& p_sDefinition,
                           IntRanges& p_rvRanges, bool& p_bSuccessive);
  bool GetTokenforString(const wxString& p_sName, const wxString& p_sDefinition,
                         std::vector<wxString>& p_vTokens);
  // The colours of a string or enum definition: words, ranges, and bracket groups combined
  // in order ("[a,b][1-3]" gives a1 .. b3). Repetitions stay.
  bool ProcessingString(const wxString& p_sName, const wxString& p_sDefinition,
                        std::vector<wxString>& p_vColors);
  bool ProcessingStringSub(const wxString& p_sName, const std::vector<wxString>& p_vTokens,
                           std::vector<wxString>& p_vColors);
  // Appends the decimal texts from the smaller to the larger bound. True.
  bool GenerateDigitalRange(int32_t p_nFirst, int32_t p_nSecond, std::vector<wxString>& p_vColors);
  // Appends, in code-point order, every text over 0-9, A-Z, a-z of the bounds' common length
  // that lies between them. False with a message for bounds of different lengths or more
  // than MAX_COLORS texts.
  bool GenerateString(const wxString& p_sName, const wxString& p_sFirst, const wxString& p_sSecond,
                      std::vector<wxString>& p_vColors);
  // Every text of the first text's length over the 62 characters, in code-point order; false
  // (nothing) when there would be more than MAX_COLORS of them.
  bool GenerateAllString(const wxString& p_sFirst, const wxString& p_sSecond,
                         std::vector<wxString>& p_vColors);
  // The int constants of the current net's "ConstantList"; an absent table gives none. True.
  bool GetConstant(KR_CPN_VariableMap& p_mConstants);

  bool GetTokenforEnum(const wxString& p_sName, const wxString& p_sDefinition,
                       std::vector<wxString>& p_vTokens);
  bool ProcessingEnum(const wxString& p_sName, const wxString& p_sDefinition,
                      std::vector<wxString>& p_vColors);
  bool GetTokenforIndex(const wxString& p_sName, const wxString& p_sDefinition,
                        std::vector<wxString>& p_vTokens);
  // "Idx[1-5]": the index name and the values 1 .. 5 (none when the upper bound is lower);
  // the upper bound may name a constant.
  bool ProcessingIndex(const wxString& p_sName, const wxString& p_sDefinition,
                       wxString& p_sIndexName, std::vector<uint32_t>& p_vValues);
  // The comma-separated component names, blanks removed, empty pieces kept.
  bool ProcessingComponent(const wxString& p_sName, const wxString& p_sDefinition,
                           std::vector<wxString>& p_vComponents);
  // The parameter names (commas optional); the list is replaced only on success.
  bool ProcessingParameter(const wxString& p_sFunction, const wxString& p_sText,
                           std::vector<wxString>& p_vParameters);
  // Whether the text is one or more names separated by blanks; otherwise the reason is added
  // to p_sMessage. Reports nothing.
  bool ProcessingIdentifier(const wxString& p_sText, wxString& p_sMessage);

  // "true,false" or "false,true", blanks allowed: appends the two in that order; false
  // (logged) for anything else.
  bool ProcessingBool(const wxString& p_sDefinition, std::vector<wxString>& p_vColors);
  // Append the bracket groups of a definition (the whole text when it has no brackets).
  bool DecomposeIntegerDef(const wxString& p_sDefinition, std::vector<wxString>& p_vGroups);
  bool DecomposeStringDef(const wxString& p_sDefinition, std::vector<wxString>& p_vGroups);
  // The numbers of the comma lists in p_vValues, the ranges as low to high text.
  bool ProcessingInteger(const wxString& p_sDefinition, std::vector<wxString>& p_vValues,
                         std::map<int32_t, wxString>& p_mRanges, bool& p_bSuccessive);
  // "1-3 {x>1}": the integers 1, 2, 3 and the predicate "x>1".
  bool ProcessingIntegerSubset(const wxString& p_sDefinition, std::vector<wxString>& p_vValues,
                               wxString& p_sPredicate);
  bool GetIntegerToken_Comma(const wxString& p_sText, std::vector<wxString>& p_vNumbers);
  bool GetIntegerToken_Dash(const wxString& p_sText, int32_t& p_nLow, wxString& p_sHigh);
  bool GetTokenforString_Comma(const wxString& p_sText, std::vector<wxString>& p_vWords);
  bool GetTokenforString_Dash(const wxString& p_sText, wxString& p_sLow, wxString& p_sHigh);

  // What a decimal text is: no number, a number (in *p_pnValue) or a number too long for
  // 64 bits. A "-" may lead.
  enum NumberKind { NOT_A_NUMBER, A_NUMBER, TOO_LARGE };
  static NumberKind ParseDecimal(const wxString& p_sText, int64_t* p_pnValue);

 private:
  // Starts a scan of the text at its first character.
  void StartScan(const wxString& p_sText);
  // The character at the scan position, or NUL past the end; the position always advances.
  wxUniChar NextChar();
  // The current character is the text's last one or the NUL read past its end.
  bool EndsText() const { return m_nPosition >= m_sScanText.length(); }
  bool PassedEnd() const { return m_nPosition > m_sScanText.length(); }
  // Runs a scan: white space is skipped, NUL or passing the end ends it with true; the token
  // reader handles every other character and answers false after its report.
  bool ScanTokens(const wxString& p_sText, const std::function<bool()>& p_fToken);
  // The current character is white space, one of the followers, or (when p_bEndOk) ends the
  // text.
  bool FollowedBy(const wxString& p_sFollowers, bool p_bEndOk) const;
  // Reports the current character as an invalid symbol (a blank before "when" on request);
  // false.
  bool InvalidSymbol(const wxString& p_sName, const wxString& p_sDefinition, bool p_bBlank);
  // Reads a word of letters, digits and "_" starting at the current character.
  wxString ReadWord();
  // The constant table for a lookup: the registry's, or the net's.
  KR_CPN_VariableMap Constants();
  // Looks a name up as a number of the colour set: false with the message when it is
  // unknown, not acceptable (with the message only when p_bReportType) or negative.
  bool ConstantValue(const wxString& p_sName, const wxString& p_sDefinition,
                     const wxString& p_sWord, bool p_bReportType, int64_t* p_pnValue);
  // The shared scans of the decomposition: words, or digit runs when p_bDigits, into tokens;
  // "-" is a token when p_bDash, otherwise "," is skipped.
  bool ScanDecompositionWords(const wxString& p_sText, bool p_bDash, bool p_bDigits,
                              const wxString& p_sInvalid, std::vector<wxString>& p_vTokens);
  // The same bracket grouping for integer and string definitions.
  bool Decompose(const wxString& p_sDefinition, const wxString& p_sKind,
                 std::vector<wxString>& p_vGroups);

  wxString m_sScanText;
  wxUniChar m_cCurrent = wxT(' ');
  size_t m_nPosition = 0;
  KR_CPN_ColorSetClass* m_pcRegistry = nullptr;
  bool m_bUseRegistry = false;
};

// Helpers the parsers share: ASCII classes (the program runs in the "C" locale), blank removal
// and the messages' tail.
namespace KR_CPN_Text {
inline bool IsSpace(wxUniChar p_c) {
  return p_c == wxT(' ') || p_c == wxT('\t') || p_c == wxT('\n') || p_c == wxT('\v') ||
         p_c == wxT('\f') || p_c == wxT('\r');
}
inline bool IsDigit(wxUniChar p_c) { return p_c >= wxT('0') && p_c <= wxT('9'); }
inline bool IsLetter(wxUniChar p_c) {
  return (p_c >= wxT('a') && p_c <= wxT('z')) || (p_c >= wxT('A') && p_c <= wxT('Z'));
}
inline bool IsWordChar(wxUniChar p_c) { return IsLetter(p_c) || IsDigit(p_c) || p_c == wxT('_'); }
// Removes every blank, newline and tab.
wxString Stripped(const wxString& p_sText);
// The character as message text; NUL gives nothing.
wxString Symbol(wxUniChar p_c);
// "when defining the colorset: " + name.
wxString DefiningTail(const wxString& p_sName);
}  // namespace KR_CPN_Text
