// The count of attributes in every start tag of an XML text, checked before the parser meets the
// tag: the parser compares each attribute of a tag with all before it, so that one tag of a few
// megabytes would keep it busy for hours. The scan finds the start tags as the parser does: it
// passes over comments, CDATA sections, processing instructions and the document type
// declaration, and over quoted values. A declaration whose internal subset it cannot follow is
// one the parser refuses as well. The scan takes the text in pieces of any size, in an encoding
// where every byte below 0x80 is that ASCII character and never part of another one, so that the
// pieces can be the ones the parser is handed next, or a source read from its start. It can also
// bound how deep the elements nest, for a parser that calls itself for each level.
#pragma once
#include <cstddef>
#include <string>

#include "kr_core/KR_XmlReaderParser.h"

class KR_XmlTagScan {
 public:
  enum Result { FITS, TOO_MANY, MALFORMED, UNREADABLE, TOO_DEEP };

  // Reads the source from where it stands, for Check.
  explicit KR_XmlTagScan(KR_XmlReaderParser::Source& p_rSource) : m_pSource(&p_rSource) {}
  // Takes the text through Feed, every tag allowed at most p_nMax attributes.
  explicit KR_XmlTagScan(unsigned p_nMax) : m_nMax(p_nMax) {}

  // Whether every start tag of the source's text has at most p_nMax attributes; UNREADABLE when
  // the source failed.
  Result Check(unsigned p_nMax);

  // Elements nested more than p_nDepth deep (an element at the top is 1 deep) make the text
  // TOO_DEEP; without a call, any depth fits.
  void LimitDepth(unsigned p_nDepth) { m_nMaxDepth = p_nDepth; }

  // The next piece of the text: false once the text is known not to fit (the rest need not come).
  bool Feed(const char* p_pchPiece, size_t p_nSize);
  // The text has ended: the result.
  Result Finish();

  // Where the text fed so far ends: inside a CDATA section, whose content starts at byte
  // CDataStart() of the text (counted over everything fed); inside its content when the last
  // byte fed is not a ']' either (no part of its closing has come yet).
  bool InCData() const { return m_eResult == FITS && m_eState == State::CLOSING && m_bCData; }
  bool InCDataContent() const { return InCData() && m_nMatched == 0; }
  size_t CDataStart() const { return m_nCDataStart; }

 private:
  enum class State {
    TEXT,            // between markup
    OPENED,          // after '<', the next bytes tell what follows
    TAG,             // in a start or end tag (m_chQuote: in a quoted value)
    CLOSING,         // in a comment, CDATA section or instruction, until its closing
    DECLARATION,     // in "<!...>"
    DECL_QUOTED,     // in a quoted literal of a declaration
    SUBSET,          // in the internal subset of the document type declaration
    SUBSET_PERCENT,  // in a parameter entity reference of the subset
    SUBSET_OPENED,   // after '<' in the subset
  };

  void Run(const char* p_pchAt, const char* p_pchEnd);
  // Through the tag from the place on, to the end of the tag or of the piece: past the end.
  const char* PassTag(const char* p_pchAt, const char* p_pchEnd);
  // What follows the '<' (at the top, or in the subset) once enough bytes of it are known; with
  // p_bEnded the text has no more.
  void Decide(bool p_bEnded);
  void Close(const char* p_pchClose, State p_eAfter);
  // A tag begins; p_chFirst is the byte after its '<'.
  void StartTag(char p_chFirst);

  KR_XmlReaderParser::Source* m_pSource = nullptr;
  unsigned m_nMax = 0;
  Result m_eResult = FITS;
  State m_eState = State::TEXT;
  std::string m_sAhead;         // the bytes after a '<' not yet decided on
  const char* m_pchClose = "";  // the closing looked for
  size_t m_nMatched = 0;        // of it, the bytes seen so far
  State m_eAfterClose = State::TEXT;
  char m_chQuote = 0;           // the quote of the value or literal being passed
  unsigned m_nCount = 0;        // attributes of the tag so far
  unsigned m_nMaxDepth = 0;     // 0: not bounded
  unsigned m_nDepth = 0;        // elements open
  bool m_bEndTag = false;       // the tag is an end tag
  char m_chTagLast = 0;         // the tag's last byte in the pieces before
  bool m_bInner = false;        // the declaration is one in the subset
  bool m_bSubsetAllowed = false;
  bool m_bCData = false;        // the closing looked for is a CDATA section's
  size_t m_nFed = 0;            // bytes fed before the piece being run
  const char* m_pchPiece = nullptr;  // the piece being run
  size_t m_nCDataStart = 0;
};
