// Reads the formula of a term file through its scanner: after the begin mark ":", literals
// (words beginning with "X", taken as written), the disjunction "v" and the overbar "_". The
// reading hands out the names "X..." , "OR" and "NEG" in order; afterwards every literal
// occurrence is told whether an overbar stands above it. An overbar negates the literal whose
// first character lies in the same column as the bar's, one literal per bar.
#pragma once
#include <wx/string.h>

#include <map>

class KR_FTree_TermScanner;

// A literal occurrence and whether it is negated.
struct Term {
  Term(const wxString& p_sText, bool p_bNegated) : m_sText(p_sText), m_bNegated(p_bNegated) {}
  wxString m_sText;
  bool m_bNegated;
};

// A recorded word and the column of its first character.
struct ScannerText {
  ScannerText(const wxString& p_sText, long p_nColumn) : m_sText(p_sText), m_nColumn(p_nColumn) {}
  wxString m_sText;
  long m_nColumn;
};

class KR_FTree_TermParser {
 public:
  // The scanner is not owned.
  explicit KR_FTree_TermParser(KR_FTree_TermScanner* p_pcScanner) : m_pcScanner(p_pcScanner) {}

  // Empties the tables and skips everything up to the first ":"; the code that ended it.
  int ReadUntilBeginExpression();
  // Reads one token. False at the end of the input (IsEOF then true) and for a word that is no
  // term (IsEOF false). True otherwise, with the name set for a term and emptied for a stray
  // character, which carries no term.
  bool ReadNodeData(wxString& p_sName);
  // Interprets the scanner's current word; false for a word that is no term.
  bool ReadNodeName(wxString& p_sName);
  bool IsEOF() const { return m_nLastToken == 110; }
  // Decides for every literal occurrence whether it is negated; false when the file holds no
  // overbar at all.
  bool CheckVariableOfIsNegated();
  // The flag of the first occurrence of the literal not asked for yet, which is then used up;
  // false when none is left.
  bool IsNegated(const wxString& p_sText);

 private:
  KR_FTree_TermScanner* m_pcScanner;
  std::map<long, ScannerText> m_mVariables;
  std::map<long, ScannerText> m_mNegations;
  std::map<long, Term> m_mTerms;
  long m_nVariableCount = 0;
  long m_nNegationCount = 0;
  int m_nLastToken = 0;
};
