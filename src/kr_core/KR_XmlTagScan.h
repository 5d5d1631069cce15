// The count of attributes in every start tag of an XML text, checked before the text is parsed:
// the parser compares each attribute of a tag with all before it, so that one tag of a few
// megabytes would keep it busy for hours. The scan finds the start tags as the parser does: it
// passes over comments, CDATA sections, processing instructions and the document type
// declaration, and over quoted values. A declaration whose internal subset it cannot follow is
// one the parser refuses as well. The text is read from its source a piece at a time, so that
// it need not be held whole; the scan takes it in an encoding where every byte below 0x80 is
// that ASCII character and never part of another one.
#pragma once
#include <cstddef>
#include <string>

#include "kr_core/KR_XmlReaderParser.h"

class KR_XmlTagScan {
 public:
  enum Result { FITS, TOO_MANY, MALFORMED, UNREADABLE };

  // Reads the source from where it stands.
  explicit KR_XmlTagScan(KR_XmlReaderParser::Source& p_rSource) : m_rSource(p_rSource) {}

  // Whether every start tag has at most p_nMax attributes; UNREADABLE when the source failed.
  Result Check(unsigned p_nMax);

 private:
  // Whether at least p_nCount bytes follow the place (reading more as needed).
  bool Have(size_t p_nCount);
  char Peek() const { return m_sPiece[m_nAt]; }
  void Advance(size_t p_nCount) { m_nAt += p_nCount; }
  bool Starts(const char* p_pchWhat);
  // To the next such byte from the place on, true; else to the end of the text, false.
  bool SkipTo(char p_chWhat);
  // Past the construct that starts here with the opening, at its closing (or the end).
  bool Skip(const char* p_pchOpen, const char* p_pchClose);
  void SkipQuoted();
  // A declaration from its "<!" to its '>': quoted literals, and with p_bSubset an internal
  // subset in brackets, which holds declarations, comments, instructions, parameter entity
  // references and white space only.
  bool SkipDeclaration(bool p_bSubset);
  bool SkipSubset();

  KR_XmlReaderParser::Source& m_rSource;
  std::string m_sPiece;  // what was read and not yet passed
  size_t m_nAt = 0;
  bool m_bEnd = false;
  bool m_bFailed = false;
};
