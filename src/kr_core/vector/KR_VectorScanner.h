// Cuts the text of a node-set file into tokens. The whole file is read into memory first, its
// encoding found from a byte-order mark, else UTF-8, else Latin-1.
#pragma once
#include <wx/string.h>

#include <cstdint>

#include "kr_core/KR_Error.h"

// Scanner modes, tokens and the parser's answers about the kind of node, in one numbering.
enum KR_VECTOR_SCANNER {
  KR_VECTOR_NONE = 0,
  KR_VECTOR_END = 110,
  KR_VECTOR_AT = 120,
  KR_VECTOR_NUMBER = 130,
  KR_VECTOR_STAR = 140,
  KR_VECTOR_TEXT = 150,
  KR_VECTOR_UNKNOWN = 160,
  KR_VECTOR_COLON = 170,
  KR_VECTOR_COMMA = 180,
  KR_VECTOR_BAR = 190,
  KR_VECTOR_STOP = 200,
  KR_VECTOR_TRANSITIONS = 201,
  KR_VECTOR_MODE_TEXT = 210,
  KR_VECTOR_PLACES = 211,
  KR_VECTOR_NEITHER = 212,
  KR_VECTOR_MODE_NORMAL = 220,
  KR_VECTOR_EQUALS = 230,
  KR_VECTOR_PLUS = 240
};

class KR_VectorScanner : public KR_Error {
 public:
  KR_VectorScanner() = default;

  // Reads the whole file; false when it cannot be read.
  bool Open(const wxString& p_sPath);
  // Takes the text as if it were the file's content.
  void SetContent(const wxString& p_sText);
  void Close();
  // The next raw character, or -1 and false at the end.
  bool Read(int& p_nCh);
  int GetNextToken();
  void PushBackToken(int p_nToken) { m_nPushedBack = p_nToken; }
  void SetModus(KR_VECTOR_SCANNER p_eMode) { m_eMode = p_eMode; }
  // The number buffer as a signed 64-bit integer; false for a lone "-" or an overflow.
  bool GetNumber(int64_t& p_nValue) const;
  const wxString& GetNumberText() const { return m_sNumber; }
  wxString GetText() const { return m_sText; }
  // The raw text from the present position up to the next bar, which is consumed; false
  // when the input ends first.
  bool ReadUntilBar(wxString& p_sText);
  // The raw text up to and including the first "=", followed by two line feeds (the whole
  // content without "="); the read position goes back to the start. The delimiter is always "=".
  wxString GetStringUntilFirst(int p_nDelimiter);

  static bool IsWhitespace(int p_nCh);
  static bool IsDigit(int p_nCh) { return p_nCh >= '0' && p_nCh <= '9'; }
  static bool IsLetter(int p_nCh);
  static bool IsOperationOrIdentifier(int p_nCh);

 private:
  wxString m_sText;
  wxString m_sNumber;
  KR_VECTOR_SCANNER m_eMode = KR_VECTOR_MODE_NORMAL;
  int m_nPushedBack = KR_VECTOR_NONE;
  int m_nPending = -1;
  wxString m_sContent;
  size_t m_nPos = 0;
};
