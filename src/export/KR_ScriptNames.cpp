/*
 * Rewrites the names in formula texts for generated scripts and builds names that Matlab accepts.
 * Formula texts are read in three ways: KR_ReplaceScriptNames merely cuts at fixed characters,
 * KR_ScriptValue checks a small arithmetic grammar and refuses the rest, and ForEachRateToken
 * splits a rate into tokens that the renaming, the list of calls and the search for undefined
 * names share. For Matlab, KR_MatlabName gives a name its shape and KR_MatlabRenames adds the
 * uniqueness within a set.
 */
#include "export/KR_ScriptNames.h"

#include <wx/filename.h>

#include "kr_core/kr_utilities.h"

wxString KR_ReplaceScriptNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup) {
  // The cut is purely textual: "1e-3" falls into "1e" and "3", and both pieces are offered to the
  // lookup. A character missing here, such as "[" or ";", becomes part of the piece.
  static const wxString s_sCuts = wxT("()+*/^=<>!~%&|,-");
  wxString l_sOut;
  wxString l_sPiece;
  // Ends the current piece. Two cutting characters in a row leave an empty piece, for which the
  // lookup is not asked.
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
  // The last piece has no cutting character after it and would be lost without this call.
  l_fFlush();
  return l_sOut;
}

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsNameStart(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(wxUniChar c) { return IsNameStart(c) || IsDigit(c); }

}  // namespace

// Reads the text from left to right as an alternation of operands and operators, building the
// result in a local string that reaches the caller only on success. With "k" replaced by "p(1)",
// "-.5*k" becomes "-0.5*p(1)".
bool KR_ScriptValue(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup, wxString* p_psOut) {
  const size_t n = p_sText.length();
  wxString l_sOut;
  int l_nDepth = 0;
  // Whether an operand is due next: at the start, after an operator and after "(".
  bool l_bOperand = true;
  size_t i = 0;
  while (i < n) {
    const wxUniChar c = p_sText[i];
    // Blanks are copied without changing what is due next, so "2 3" still fails at the 3. A line
    // break is not accepted here or below, as it would start a new statement in the script.
    if (c == ' ' || c == '\t') {
      l_sOut += c;
      ++i;
      continue;
    }
    if (l_bOperand) {
      // A sign leaves the operand due, so "2^-1" and "--3" pass while a lone "-" fails at the end.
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
        // A point with no digit on either side is no number; "5." and ".5" both have one and pass.
        if (l_nDigits == 0) return false;
        if (j < n && (p_sText[j] == 'e' || p_sText[j] == 'E')) {
          ++j;
          if (j < n && (p_sText[j] == '+' || p_sText[j] == '-')) ++j;
          // An exponent mark needs at least one digit after it: "2e" and "2e+" are refused.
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
    // An operand stands before this bracket, so "()" has already failed above, and an operand
    // stays complete after it. "(" is not accepted at this point, which refuses calls and products
    // such as "k(1)" or "2(3)".
    if (c == ')') {
      // Testing at each bracket refuses "1)+(2", whose brackets match in number but not in order.
      if (--l_nDepth < 0) return false;
    } else if (c != '+' && c != '-' && c != '*' && c != '/' && c != '^') {
      return false;
    } else {
      l_bOperand = true;
    }
    l_sOut += c;
    ++i;
  }
  // Refuses the empty text, a trailing operator as in "2+" and a bracket left open.
  if (l_bOperand || l_nDepth != 0) return false;
  *p_psOut = l_sOut;
  return true;
}

namespace {

const size_t kMatlabNameLength = 63;

bool IsLetter(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool KR_IsMatlabName(const wxString& p_sText) {
  if (p_sText.IsEmpty() || p_sText.length() > kMatlabNameLength || !IsLetter(p_sText[0])) return false;
  for (wxUniChar c : p_sText)
    if (!IsNamePart(c)) return false;
  return true;
}

wxString KR_MatlabName(const wxString& p_sText) {
  wxString l_sName;
  for (wxUniChar c : p_sText) l_sName += IsNamePart(c) ? c : wxUniChar('_');
  // The prefix goes on before the cut, so the result stays within 63 characters. "2a" becomes
  // "x2a", "_a" becomes "x_a" and the empty text "x".
  if (l_sName.IsEmpty() || !IsLetter(l_sName[0])) l_sName.Prepend(wxT("x"));
  return l_sName.Left(kMatlabNameLength);
}

std::map<wxString, wxString> KR_MatlabRenames(const std::set<wxString>& p_setNames, std::set<wxString> p_setReserved) {
  std::map<wxString, wxString> l_mRenames;
  // The set is a copy, so the caller's stays as it was. All given names go in before the loop, so
  // that no new name can equal one that comes later in the set.
  p_setReserved.insert(p_setNames.begin(), p_setNames.end());
  for (const wxString& l_sName : p_setNames) {
    if (KR_IsMatlabName(l_sName)) continue;
    const wxString l_sBase = KR_MatlabName(l_sName);
    wxString l_sNew = l_sBase;
    for (unsigned l_n = 2; p_setReserved.count(l_sNew); ++l_n) {
      const wxString l_sSuffix = wxString::Format(wxT("_%u"), l_n);
      // The base is shortened to make room for the suffix: a base of 63 characters keeps 61 in
      // front of "_2". For the names "_a" and "x_a", the first finds "x_a" taken and becomes
      // "x_a_2".
      l_sNew = l_sBase.Left(kMatlabNameLength - l_sSuffix.length()) + l_sSuffix;
    }
    // Reserving the new name keeps two names apart that lead to the same base, as "a b" and "a-b"
    // both lead to "a_b".
    p_setReserved.insert(l_sNew);
    l_mRenames[l_sName] = l_sNew;
  }
  return l_mRenames;
}

void KR_WarnMatlabRenames(const std::map<wxString, wxString>& p_mRenames) {
  for (const auto& l_rRename : p_mRenames)
    KR_LOGWARNING_(wxT("name ") + l_rRename.first + wxT(" is no name of Matlab, which wants a letter first; it is printed as ") +
                   l_rRename.second);
}

wxString KR_ScriptFileNameWarning(const wxString& p_sPath) {
  const wxFileName l_cFile(p_sPath);
  // GetName leaves out the folder and the extension, as the script is run by the bare name.
  // "my.net.m" has the name "my.net", and "my_net.m" is proposed.
  if (KR_IsMatlabName(l_cFile.GetName())) return wxString();
  wxFileName l_cProposed(l_cFile);
  l_cProposed.SetName(KR_MatlabName(l_cFile.GetName()));
  return wxT("The script ") + l_cFile.GetFullName() +
         wxT(" cannot be run by its name: Octave and Matlab run a file whose name begins with a letter and holds "
             "only letters, digits and \"_\" (63 at most). Save it as ") +
         l_cProposed.GetFullName() + wxT(" to run it.");
}

const std::set<wxString>& KR_MatlabKeywords() {
  static const std::set<wxString> s_setWords = {
      wxT("break"), wxT("case"),     wxT("catch"),  wxT("classdef"),   wxT("continue"), wxT("else"),   wxT("elseif"),
      wxT("end"),   wxT("for"),      wxT("function"), wxT("global"),   wxT("if"),       wxT("otherwise"), wxT("parfor"),
      wxT("persistent"), wxT("return"), wxT("spmd"), wxT("switch"),    wxT("try"),      wxT("while"),
  };
  return s_setWords;
}

const std::set<wxString>& KR_OctaveKeywords() {
  static const std::set<wxString> s_setWords = [] {
    std::set<wxString> l_setWords = KR_MatlabKeywords();
    for (const wxChar* l_pchWord :
         {wxT("do"), wxT("until"), wxT("end_try_catch"), wxT("end_unwind_protect"), wxT("endarguments"),
          wxT("endclassdef"), wxT("endenumeration"), wxT("endevents"), wxT("endfor"), wxT("endfunction"), wxT("endif"),
          wxT("endmethods"), wxT("endparfor"), wxT("endproperties"), wxT("endspmd"), wxT("endswitch"), wxT("endwhile"),
          wxT("enumeration"), wxT("events"), wxT("methods"), wxT("properties"), wxT("unwind_protect"),
          wxT("unwind_protect_cleanup")})
      l_setWords.insert(l_pchWord);
    return l_setWords;
  }();
  return s_setWords;
}

namespace {

enum class RateToken { Number, StuckNumber, Name, Call, Other };

// Walks the text as the simulation's parser cuts it: numbers with their exponents (a "stuck"
// one has name characters right after it, as "2x"), names (a letter or "_", then letters,
// digits, "_", "." and ":"; a call when "(" follows, blanks between) and single other
// characters. The callback gets each token's kind and text, in order.
template <class CALLBACK>
void ForEachRateToken(const wxString& p_sText, CALLBACK p_fToken) {
  // Wider than IsNamePart, which serves the Matlab names and KR_ScriptValue: here "B.x" and "B:x"
  // are one name each.
  auto l_fNamePart = [](wxUniChar c) { return IsNamePart(c) || c == '.' || c == ':'; };
  const size_t n = p_sText.length();
  size_t i = 0;
  while (i < n) {
    const wxUniChar c = p_sText[i];
    // Each round takes at least one character, and each character lands in exactly one token.
    // KR_RenameRateNames relies on this to rebuild the text by joining the tokens.
    size_t j = i + 1;
    if (IsDigit(c) || (c == '.' && j < n && IsDigit(p_sText[j]))) {
      while (j < n && (IsDigit(p_sText[j]) || p_sText[j] == '.')) ++j;
      // The "e" belongs to the number only when digits follow. In "2e" it does not, and the loop
      // below makes the whole a stuck number.
      if (j + 1 < n && (p_sText[j] == 'e' || p_sText[j] == 'E') &&
          (IsDigit(p_sText[j + 1]) ||
           ((p_sText[j + 1] == '+' || p_sText[j + 1] == '-') && j + 2 < n && IsDigit(p_sText[j + 2])))) {
        j += 2;
        while (j < n && IsDigit(p_sText[j])) ++j;
      }
      const size_t l_nNumber = j;
      while (j < n && l_fNamePart(p_sText[j])) ++j;
      p_fToken(j > l_nNumber ? RateToken::StuckNumber : RateToken::Number, p_sText.Mid(i, j - i));
    } else if (IsNameStart(c)) {
      while (j < n && l_fNamePart(p_sText[j])) ++j;
      // Looks past blanks without taking them: "kf (A)" gives the call "kf", then the blank and
      // the bracket as tokens of their own.
      size_t k = j;
      while (k < n && wxIsspace(p_sText[k])) ++k;
      p_fToken(k < n && p_sText[k] == '(' ? RateToken::Call : RateToken::Name, p_sText.Mid(i, j - i));
    } else {
      p_fToken(RateToken::Other, wxString(c));
    }
    i = j;
  }
}

}  // namespace

wxString KR_RenameRateNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup) {
  wxString l_sOut;
  ForEachRateToken(p_sText, [&](RateToken p_eKind, const wxString& p_sToken) {
    wxString l_sReplacement;
    if (p_eKind == RateToken::Name && p_fLookup && p_fLookup(p_sToken, &l_sReplacement))
      l_sOut += l_sReplacement;
    else
      l_sOut += p_sToken;
  });
  return l_sOut;
}

std::set<wxString> KR_CalledNames(const wxString& p_sText) {
  std::set<wxString> l_setCalled;
  ForEachRateToken(p_sText, [&](RateToken p_eKind, const wxString& p_sToken) {
    if (p_eKind == RateToken::Call) l_setCalled.insert(p_sToken);
  });
  return l_setCalled;
}

wxString KR_UndefinedScriptName(const wxString& p_sText, const std::set<wxString>& p_setValues,
                                const std::set<wxString>& p_setCalls) {
  wxString l_sFirst;
  ForEachRateToken(p_sText, [&](RateToken p_eKind, const wxString& p_sToken) {
    // Values and functions are looked up apart, so a value name used as a call counts as
    // undefined. Plain numbers and other characters count as defined.
    const bool l_bDefined = p_eKind == RateToken::Name   ? p_setValues.count(p_sToken) > 0
                            : p_eKind == RateToken::Call ? p_setCalls.count(p_sToken) > 0
                                                         : p_eKind != RateToken::StuckNumber;
    if (!l_bDefined && l_sFirst.IsEmpty()) l_sFirst = p_sToken;
  });
  return l_sFirst;
}

