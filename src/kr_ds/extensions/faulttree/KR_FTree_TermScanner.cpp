/*
 * Reads a file byte by byte and groups the bytes into tokens, using one character of look-ahead to
 * find where a word ends. GetNextToken drives everything: Read counts the column of each byte, and
 * IsWhitespace sets it back at a line feed. Each line feed must therefore pass through
 * IsWhitespace before the next byte is read, or the columns of the following line are wrong.
 */
#include "kr_ds/extensions/faulttree/KR_FTree_TermScanner.h"

#include <wx/wxcrt.h>

#include "kr_core/KR_PlainFile.h"
KR_FTree_TermScanner::~KR_FTree_TermScanner() { Close(); }

bool KR_FTree_TermScanner::Open(const wxString& p_sPath) {
  Close();
  // A named pipe, a device or a socket is refused before anything opens it.
  wxString l_sReason;
  if (!KR_CheckPlainFile(p_sPath, &l_sReason)) {
    SetLastError(l_sReason);
    return false;
  }
  m_pcFile = KR_OpenPlainFile(p_sPath, nullptr);
  if (!m_pcFile) SetLastError(wxT("can not open ") + p_sPath);
  return m_pcFile != nullptr;
}

bool KR_FTree_TermScanner::Close() {
  if (!m_pcFile) return false;
  fclose(m_pcFile);
  m_pcFile = nullptr;
  return true;
}

int KR_FTree_TermScanner::Read() {
  if (!m_pcFile) return ms_nNone;
  const int l_nChar = fgetc(m_pcFile);
  if (l_nChar == EOF) return ms_nNone;
  ++m_nColumn;
  return l_nChar;
}

bool KR_FTree_TermScanner::IsWhitespace(int p_nChar) {
  if (p_nChar == '\n') {
    // Read has already counted the line feed itself; from 0, the first byte of the next line gets
    // column 1.
    m_nColumn = 0;
    return true;
  }
  return p_nChar == '\t' || p_nChar == '\r' || p_nChar == ' ';
}

bool KR_FTree_TermScanner::IsOperationOrIdentifier(int p_nChar) {
  return IsLetter(p_nChar) || IsDigit(p_nChar) || p_nChar == '*' || p_nChar == '+' ||
         p_nChar == '-' || p_nChar == '_';
}

int KR_FTree_TermScanner::GetNextToken() {
  // The slot of a new scanner holds -1, so its first call returns that without reading; a caller
  // has to skip it as neither begin nor end.
  if (m_nPushBack != ms_nEmptySlot) {
    const int l_nCode = m_nPushBack;
    m_nPushBack = ms_nEmptySlot;
    return l_nCode;
  }
  int l_nChar = ms_nNone;
  long l_nCharColumn = 0;
  // A line feed that ended the last word resets the column only here, before anything behind it is
  // read.
  if (m_nLookAhead != ms_nNone && !IsWhitespace(m_nLookAhead)) {
    l_nChar = m_nLookAhead;
    l_nCharColumn = m_nLookAheadColumn;
  }
  m_nLookAhead = ms_nNone;
  while (l_nChar == ms_nNone) {
    const int l_nRead = Read();
    if (l_nRead == ms_nNone) return TOKEN_END;
    if (!IsWhitespace(l_nRead)) {
      l_nChar = l_nRead;
      l_nCharColumn = m_nColumn;
    }
  }
  if (l_nChar == ':') return TOKEN_BEGIN;

  // A character that is no word character is consumed, and word characters directly behind
  // it form the word: "(X3" is the word "X3".
  m_sText.Clear();
  m_nWordColumn = 0;
  // For a stray character the text stays empty, which later tells TOKEN_OTHER from TOKEN_WORD.
  if (IsOperationOrIdentifier(l_nChar)) {
    m_sText << wxUniChar(l_nChar);
    m_nWordColumn = l_nCharColumn;
  }
  for (;;) {
    const int l_nNext = Read();
    if (l_nNext == ms_nNone) break;
    if (!IsOperationOrIdentifier(l_nNext)) {
      m_nLookAhead = l_nNext;
      m_nLookAheadColumn = m_nColumn;
      break;
    }
    // The word starts behind a stray character, so its column is taken here: "(X3" at the start of
    // a line gives column 2.
    if (m_sText.IsEmpty()) m_nWordColumn = m_nColumn;
    m_sText << wxUniChar(l_nNext);
  }
  return m_sText.IsEmpty() ? TOKEN_OTHER : TOKEN_WORD;
}
