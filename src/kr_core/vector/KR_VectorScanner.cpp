/*
 * Holds the whole text in m_sContent and hands it out as token kinds, while the words and digits
 * themselves wait in m_sText and m_sNumber until the next such token overwrites them. A token ends
 * only when a character beyond it has been read; that character is kept in m_nPending and starts
 * the next token or raw read. GetNextToken and ReadUntilBar can therefore alternate without losing
 * a character.
 */
#include "kr_core/vector/KR_VectorScanner.h"

#include <wx/convauto.h>
#include <wx/ffile.h>

#include <cerrno>
#include <cstdlib>
#include <cwctype>

#include "kr_core/KR_PlainFile.h"

bool KR_VectorScanner::Open(const wxString& p_sPath) {
  Close();
  // A byte-order mark wins; without one UTF-8 is tried and Latin-1 takes what it refuses.
  return KR_ReadPlainFile(p_sPath, wxConvAuto(wxFONTENCODING_ISO8859_1), &m_sContent, nullptr);
}

void KR_VectorScanner::SetContent(const wxString& p_sText) {
  Close();
  m_sContent = p_sText;
}

// Also returns to normal mode, so SetModus has an effect only when called after Open or
// SetContent.
void KR_VectorScanner::Close() {
  m_sContent.clear();
  m_nPos = 0;
  m_nPushedBack = KR_VECTOR_NONE;
  m_nPending = -1;
  m_eMode = KR_VECTOR_MODE_NORMAL;
}

bool KR_VectorScanner::Read(int& p_nCh) {
  if (m_nPos >= m_sContent.length()) {
    p_nCh = -1;
    return false;
  }
  // Character values are never negative, which leaves -1 free to mean the end here and "nothing
  // pending" in m_nPending.
  p_nCh = int(m_sContent[m_nPos++].GetValue());
  return true;
}

bool KR_VectorScanner::IsWhitespace(int p_nCh) { return p_nCh >= 0 && std::iswspace(wint_t(p_nCh)); }

bool KR_VectorScanner::IsLetter(int p_nCh) { return p_nCh >= 0 && std::iswalpha(wint_t(p_nCh)); }

bool KR_VectorScanner::IsOperationOrIdentifier(int p_nCh) {
  if (IsLetter(p_nCh) || IsDigit(p_nCh)) return true;
  switch (p_nCh) {
    // These count inside a word, but '*' and '+' at the start of a token are returned as tokens of
    // their own and '-' starts a number: "a+b" is one text, "+b" is a plus and a text.
    case '!': case '&': case '(': case ')': case '_': case '<': case '>': case '/': case '*':
    case '-': case '+':
      return true;
    default:
      return false;
  }
}

int KR_VectorScanner::GetNextToken() {
  // Only the kind was stored; the text and number buffers still hold what was last scanned.
  if (m_nPushedBack != KR_VECTOR_NONE) {
    int l_nToken = m_nPushedBack;
    m_nPushedBack = KR_VECTOR_NONE;
    return l_nToken;
  }
  int l_nCh = m_nPending;
  m_nPending = -1;
  if (l_nCh < 0 || IsWhitespace(l_nCh)) {
    do {
      if (!Read(l_nCh)) return KR_VECTOR_END;
    } while (IsWhitespace(l_nCh));
  }
  switch (l_nCh) {
    case '*': return KR_VECTOR_STAR;
    case '+': return KR_VECTOR_PLUS;
    case ',': return KR_VECTOR_COMMA;
    case '.': return KR_VECTOR_STOP;
    case ':': return KR_VECTOR_COLON;
    case '=': return KR_VECTOR_EQUALS;
    case '@': return KR_VECTOR_AT;
    case '|': return KR_VECTOR_BAR;
    default: break;
  }
  // In text mode everything up to the next bar is one token, spaces and colons included; the bar
  // stays pending.
  if (m_eMode == KR_VECTOR_MODE_TEXT) {
    m_sText = wxUniChar(l_nCh);
    int l_nNext;
    while (Read(l_nNext)) {
      if (l_nNext == '|') {
        m_nPending = l_nNext;
        break;
      }
      m_sText += wxUniChar(l_nNext);
    }
    return KR_VECTOR_TEXT;
  }
  // A minus counts only as the first character. "12.p1" gives the number 12, a stop and the text
  // p1, whereas "1p" splits into a number and a text.
  if (l_nCh == '-' || IsDigit(l_nCh)) {
    m_sNumber = wxUniChar(l_nCh);
    int l_nNext;
    while (Read(l_nNext)) {
      if (!IsDigit(l_nNext)) {
        m_nPending = l_nNext;
        break;
      }
      m_sNumber += wxUniChar(l_nNext);
    }
    return KR_VECTOR_NUMBER;
  }
  m_sText.clear();
  // A character that fits no token is dropped: "#ab" yields the text ab, a lone "#" yields
  // KR_VECTOR_UNKNOWN.
  if (IsOperationOrIdentifier(l_nCh)) m_sText = wxUniChar(l_nCh);
  int l_nNext;
  while (Read(l_nNext)) {
    if (!IsOperationOrIdentifier(l_nNext)) {
      m_nPending = l_nNext;
      break;
    }
    m_sText += wxUniChar(l_nNext);
  }
  return m_sText.IsEmpty() ? KR_VECTOR_UNKNOWN : KR_VECTOR_TEXT;
}

bool KR_VectorScanner::GetNumber(int64_t& p_nValue) const {
  const std::string l_sDigits = m_sNumber.ToStdString();
  if (l_sDigits.empty() || l_sDigits == "-") return false;
  // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
  errno = 0;
  char* l_pchEnd = nullptr;
  long long l_nValue = std::strtoll(l_sDigits.c_str(), &l_pchEnd, 10);
  if (errno == ERANGE || !l_pchEnd || *l_pchEnd != '\0') return false;
  p_nValue = l_nValue;
  return true;
}

bool KR_VectorScanner::ReadUntilBar(wxString& p_sText) {
  p_sText.clear();
  // The pending character belongs to the raw text and has to come first.
  int l_nCh = m_nPending;
  m_nPending = -1;
  if (l_nCh < 0 && !Read(l_nCh)) return false;
  for (;;) {
    if (l_nCh == '|') return true;
    p_sText += wxUniChar(l_nCh);
    if (!Read(l_nCh)) return false;
  }
}

wxString KR_VectorScanner::GetStringUntilFirst(int) {
  wxString l_sResult;
  const size_t l_nAt = m_sContent.find(wxT('='));
  if (l_nAt == wxString::npos)
    l_sResult = m_sContent;
  else
    l_sResult = m_sContent.substr(0, l_nAt) + wxT("=\n\n");
  // Clearing the pending character and the pushed-back token as well keeps remains of earlier
  // scanning out of the second pass.
  m_nPos = 0;
  m_nPending = -1;
  m_nPushedBack = KR_VECTOR_NONE;
  return l_sResult;
}
