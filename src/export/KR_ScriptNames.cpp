#include "export/KR_ScriptNames.h"

wxString KR_ReplaceScriptNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup) {
  static const wxString s_sCuts = wxT("()+*/^=<>!%&|,-");
  wxString l_sOut;
  wxString l_sPiece;
  auto l_fFlush = [&]() {
    wxString l_sReplacement;
    if (!l_sPiece.empty() && p_fLookup && p_fLookup(l_sPiece, &l_sReplacement))
      l_sOut += l_sReplacement;
    else
      l_sOut += l_sPiece;
    l_sPiece.clear();
  };
  for (wxUniChar l_cChar : p_sText) {
    if (s_sCuts.Find(l_cChar) != wxNOT_FOUND) {
      l_fFlush();
      l_sOut += l_cChar;
    } else {
      l_sPiece += l_cChar;
    }
  }
  l_fFlush();
  return l_sOut;
}

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsNameStart(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(wxUniChar c) { return IsNameStart(c) || IsDigit(c); }

}  // namespace

bool KR_ScriptValue(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup, wxString* p_psOut) {
  const size_t n = p_sText.length();
  wxString l_sOut;
  int l_nDepth = 0;
  // Whether an operand is due next: at the start, after an operator and after "(".
  bool l_bOperand = true;
  size_t i = 0;
  while (i < n) {
    const wxUniChar c = p_sText[i];
    if (c == ' ' || c == '\t') {
      l_sOut += c;
      ++i;
      continue;
    }
    if (l_bOperand) {
      if (c == '+' || c == '-') {
        l_sOut += c;
        ++i;
      } else if (c == '(') {
        ++l_nDepth;
        l_sOut += c;
        ++i;
      } else if (IsDigit(c) || c == '.') {
        size_t j = i;
        size_t l_nDigits = 0;
        while (j < n && IsDigit(p_sText[j])) ++j, ++l_nDigits;
        if (j < n && p_sText[j] == '.') {
          ++j;
          while (j < n && IsDigit(p_sText[j])) ++j, ++l_nDigits;
        }
        if (l_nDigits == 0) return false;
        if (j < n && (p_sText[j] == 'e' || p_sText[j] == 'E')) {
          ++j;
          if (j < n && (p_sText[j] == '+' || p_sText[j] == '-')) ++j;
          if (j >= n || !IsDigit(p_sText[j])) return false;
          while (j < n && IsDigit(p_sText[j])) ++j;
        }
        // "2x", "1.5.3": no number the scripts read as one.
        if (j < n && (IsNamePart(p_sText[j]) || p_sText[j] == '.')) return false;
        if (c == '.') l_sOut += wxT("0");
        l_sOut += p_sText.Mid(i, j - i);
        i = j;
        l_bOperand = false;
      } else if (IsNameStart(c)) {
        size_t j = i;
        while (j < n && IsNamePart(p_sText[j])) ++j;
        wxString l_sReplacement;
        if (!p_fLookup || !p_fLookup(p_sText.Mid(i, j - i), &l_sReplacement)) return false;
        l_sOut += l_sReplacement;
        i = j;
        l_bOperand = false;
      } else {
        return false;
      }
      continue;
    }
    if (c == ')') {
      if (--l_nDepth < 0) return false;
    } else if (c != '+' && c != '-' && c != '*' && c != '/' && c != '^') {
      return false;
    } else {
      l_bOperand = true;
    }
    l_sOut += c;
    ++i;
  }
  if (l_bOperand || l_nDepth != 0) return false;
  *p_psOut = l_sOut;
  return true;
}
