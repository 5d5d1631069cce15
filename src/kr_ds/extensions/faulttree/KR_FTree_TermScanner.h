// Cuts a term file of a disjunctive normal form into tokens, one byte per character: words (runs
// of letters, digits, "*", "+", "-" and "_"), the begin mark ":", other single characters and
// the end of the input. It counts the column of every byte since the last line feed, and keeps
// the column at which the last word started, so that overbars on the line above can be matched
// to the literals below them.
#pragma once
#include <wx/string.h>

#include <cstdio>

#include "kr_core/KR_Error.h"

class KR_FTree_TermScanner : public KR_Error {
 public:
  // Token codes.
  enum { TOKEN_END = 110, TOKEN_WORD = 150, TOKEN_OTHER = 160, TOKEN_BEGIN = 170 };

  KR_FTree_TermScanner() = default;
  // Closes a file still open.
  virtual ~KR_FTree_TermScanner();
  KR_FTree_TermScanner(const KR_FTree_TermScanner&) = delete;
  KR_FTree_TermScanner& operator=(const KR_FTree_TermScanner&) = delete;

  // Opens the file for reading; whether it is open (an error text otherwise).
  bool Open(const wxString& p_sPath);
  // Closes the file; false when none was open.
  bool Close();
  // The next byte (0 to 255), or -1 without file or at the end; counts one column.
  int Read();
  // The next token's code.
  int GetNextToken();
  // The text of the last word.
  const wxString& GetText() const { return m_sText; }
  long GetPos() const { return m_nColumn; }
  void SetPos(long p_nColumn) { m_nColumn = p_nColumn; }
  // The column of the last word's first character.
  long GetWordColumn() const { return m_nWordColumn; }

  // A line feed also sets the column back to 0.
  bool IsWhitespace(int p_nChar);
  static bool IsOperationOrIdentifier(int p_nChar);
  static bool IsDigit(int p_nChar) { return p_nChar >= '0' && p_nChar <= '9'; }
  static bool IsLetter(int p_nChar) {
    return (p_nChar >= 'A' && p_nChar <= 'Z') || (p_nChar >= 'a' && p_nChar <= 'z');
  }

 private:
  static const int ms_nNone = -1;
  static const int ms_nEmptySlot = 1;

  wxString m_sText;
  // A token code pushed back; ms_nEmptySlot when empty. A new scanner first answers -1.
  int m_nPushBack = -1;
  // The character that ended the last word, or ms_nNone; its column is counted already.
  int m_nLookAhead = ms_nNone;
  long m_nLookAheadColumn = 0;
  FILE* m_pcFile = nullptr;
  long m_nColumn = 0;
  long m_nWordColumn = 0;
};
