#include "kr_core/KR_XmlTagScan.h"

#include <cstring>
#include <vector>

namespace {

const size_t g_nPiece = 65536;

bool IsWhite(char p_chChar) {
  return p_chChar == ' ' || p_chChar == '\t' || p_chChar == '\r' || p_chChar == '\n';
}

// Whether the text starts with the word.
bool Opens(const std::string& p_sText, const char* p_pchWord) {
  const size_t l_nLength = strlen(p_pchWord);
  return p_sText.size() >= l_nLength && p_sText.compare(0, l_nLength, p_pchWord) == 0;
}

// Whether the text is a beginning of the word, shorter than the word.
bool Begins(const std::string& p_sText, const char* p_pchWord) {
  return p_sText.size() < strlen(p_pchWord) && strncmp(p_sText.c_str(), p_pchWord, p_sText.size()) == 0;
}

}  // namespace

KR_XmlTagScan::Result KR_XmlTagScan::Check(unsigned p_nMax) {
  m_nMax = p_nMax;
  if (!m_pSource) return UNREADABLE;
  std::vector<char> l_vPiece(g_nPiece);
  for (;;) {
    const long l_nRead = m_pSource->Read(l_vPiece.data(), l_vPiece.size());
    if (l_nRead < 0) return UNREADABLE;
    if (l_nRead == 0) return Finish();
    if (!Feed(l_vPiece.data(), size_t(l_nRead))) return m_eResult;
  }
}

bool KR_XmlTagScan::Feed(const char* p_pchPiece, size_t p_nSize) {
  m_pchPiece = p_pchPiece;
  if (m_eResult == FITS) Run(p_pchPiece, p_pchPiece + p_nSize);
  m_nFed += p_nSize;
  return m_eResult == FITS;
}

KR_XmlTagScan::Result KR_XmlTagScan::Finish() {
  while (m_eResult == FITS && (m_eState == State::OPENED || m_eState == State::SUBSET_OPENED)) Decide(true);
  // A parameter entity reference without its end is one the parser refuses; whatever else is
  // open at the end is the parser's to report.
  if (m_eResult == FITS && m_eState == State::SUBSET_PERCENT) m_eResult = MALFORMED;
  return m_eResult;
}

void KR_XmlTagScan::Close(const char* p_pchClose, State p_eAfter) {
  m_pchClose = p_pchClose;
  m_nMatched = 0;
  m_eAfterClose = p_eAfter;
  m_eState = State::CLOSING;
  m_bCData = false;
}

void KR_XmlTagScan::StartTag(char p_chFirst) {
  m_eState = State::TAG;
  m_nCount = 0;
  m_chQuote = 0;
  m_bEndTag = p_chFirst == '/';
  m_chTagLast = 0;
}

void KR_XmlTagScan::Decide(bool p_bEnded) {
  const std::string l_sAhead = m_sAhead;
  const bool l_bTop = m_eState == State::OPENED;
  size_t l_nOpening = 0;  // the bytes after the '<' that belong to the opening
  if (l_sAhead.empty()) {
    if (!p_bEnded) return;
    if (l_bTop)
      m_eState = State::TEXT;
    else
      m_eResult = MALFORMED;
    return;
  }
  if (l_sAhead[0] == '?') {
    Close("?>", l_bTop ? State::TEXT : State::SUBSET);
    l_nOpening = 1;
  } else if (l_sAhead[0] != '!') {
    if (!l_bTop) {
      m_eResult = MALFORMED;
      return;
    }
    StartTag(l_sAhead[0]);
  } else if (Opens(l_sAhead, "!--")) {
    Close("-->", l_bTop ? State::TEXT : State::SUBSET);
    l_nOpening = 3;
  } else if (l_bTop && Opens(l_sAhead, "![CDATA[")) {
    Close("]]>", State::TEXT);
    m_bCData = true;
    l_nOpening = 8;
  } else if (!p_bEnded && (Begins(l_sAhead, "!--") || (l_bTop && Begins(l_sAhead, "![CDATA[")))) {
    return;
  } else {
    m_eState = State::DECLARATION;
    m_bInner = !l_bTop;
    m_bSubsetAllowed = l_bTop;
    l_nOpening = 1;
  }
  m_sAhead.clear();
  Run(l_sAhead.data() + l_nOpening, l_sAhead.data() + l_sAhead.size());
}

const char* KR_XmlTagScan::PassTag(const char* p_pchAt, const char* p_pchEnd) {
  // A value ends at its quote or, unescaped '<' being refused there, at a '<', where the parser
  // goes on as well. Outside values, the bytes that matter are told by a table.
  static const struct Marks {
    bool m_aMark[256] = {};
    Marks() {
      for (unsigned char l_chChar : {'<', '>', '"', '\'', '='}) m_aMark[l_chChar] = true;
    }
  } s_cMarks;
  const char* l_pchAt = p_pchAt;
  while (l_pchAt < p_pchEnd) {
    if (m_chQuote) {
      while (l_pchAt < p_pchEnd && *l_pchAt != m_chQuote && *l_pchAt != '<') ++l_pchAt;
      if (l_pchAt == p_pchEnd) break;
      if (*l_pchAt == m_chQuote) {
        m_chQuote = 0;
        ++l_pchAt;
        continue;
      }
    } else {
      while (l_pchAt < p_pchEnd && !s_cMarks.m_aMark[static_cast<unsigned char>(*l_pchAt)]) ++l_pchAt;
      if (l_pchAt == p_pchEnd) break;
    }
    const char l_chChar = *l_pchAt++;
    if (l_chChar == '<') {
      m_eState = State::OPENED;
      m_sAhead.clear();
      break;
    }
    if (l_chChar == '>') {
      m_eState = State::TEXT;
      // An end tag closes an element; a start tag opens one, which "/>" closes at once.
      const char l_chBefore = l_pchAt - 1 > p_pchAt ? l_pchAt[-2] : m_chTagLast;
      if (m_bEndTag) {
        if (m_nDepth > 0) --m_nDepth;
      } else if (++m_nDepth > m_nMaxDepth && m_nMaxDepth > 0) {
        m_eResult = TOO_DEEP;
      } else if (l_chBefore == '/') {
        --m_nDepth;
      }
      break;
    }
    if (l_chChar == '"' || l_chChar == '\'') {
      m_chQuote = l_chChar;
    } else if (++m_nCount > m_nMax) {
      m_eResult = TOO_MANY;
      break;
    }
  }
  if (l_pchAt > p_pchAt && m_eState == State::TAG) m_chTagLast = l_pchAt[-1];
  return l_pchAt;
}

void KR_XmlTagScan::Run(const char* p_pchAt, const char* p_pchEnd) {
  const char* l_pchAt = p_pchAt;
  while (l_pchAt < p_pchEnd && m_eResult == FITS) {
    switch (m_eState) {
      case State::TEXT: {
        const void* l_pFound = memchr(l_pchAt, '<', p_pchEnd - l_pchAt);
        if (!l_pFound) return;
        l_pchAt = static_cast<const char*>(l_pFound) + 1;
        m_eState = State::OPENED;
        m_sAhead.clear();
        break;
      }
      case State::OPENED:
      case State::SUBSET_OPENED:
        // Most markup is tags, told by the first byte after the '<'; the other constructs all
        // begin with "<!" or "<?".
        if (m_eState == State::OPENED && m_sAhead.empty() && *l_pchAt != '!' && *l_pchAt != '?') {
          StartTag(*l_pchAt);
          break;
        }
        m_sAhead += *l_pchAt++;
        Decide(false);
        // A section's opening ends with the byte just taken (what was held back is all of it).
        if (m_eState == State::CLOSING && m_bCData && m_nMatched == 0 && m_sAhead.empty())
          m_nCDataStart = m_nFed + size_t(l_pchAt - m_pchPiece);
        break;
      case State::TAG:
        l_pchAt = PassTag(l_pchAt, p_pchEnd);
        break;
      case State::CLOSING: {
        const size_t l_nLength = strlen(m_pchClose);
        while (l_pchAt < p_pchEnd && m_eState == State::CLOSING) {
          if (m_nMatched == 0) {
            const void* l_pFound = memchr(l_pchAt, m_pchClose[0], p_pchEnd - l_pchAt);
            if (!l_pFound) return;
            l_pchAt = static_cast<const char*>(l_pFound) + 1;
            m_nMatched = 1;
          } else {
            const char l_chChar = *l_pchAt++;
            if (l_chChar == m_pchClose[m_nMatched]) {
              ++m_nMatched;
            } else if (l_chChar == m_pchClose[0]) {
              // "--" and "]]" stay matched however many more dashes or brackets come.
              m_nMatched = m_nMatched == 2 && m_pchClose[1] == m_pchClose[0] ? 2 : 1;
            } else {
              m_nMatched = 0;
            }
          }
          if (m_nMatched == l_nLength) {
            m_nMatched = 0;
            m_eState = m_eAfterClose;
          }
        }
        break;
      }
      case State::DECLARATION: {
        const char l_chChar = *l_pchAt++;
        if (l_chChar == '>') {
          m_eState = m_bInner ? State::SUBSET : State::TEXT;
        } else if (l_chChar == '"' || l_chChar == '\'') {
          m_chQuote = l_chChar;
          m_eState = State::DECL_QUOTED;
        } else if (l_chChar == '[' && m_bSubsetAllowed) {
          m_bSubsetAllowed = false;
          m_eState = State::SUBSET;
        } else if (l_chChar == '<' || l_chChar == '[') {
          m_eResult = MALFORMED;
        }
        break;
      }
      case State::DECL_QUOTED: {
        const void* l_pFound = memchr(l_pchAt, m_chQuote, p_pchEnd - l_pchAt);
        if (!l_pFound) return;
        l_pchAt = static_cast<const char*>(l_pFound) + 1;
        m_eState = State::DECLARATION;
        break;
      }
      case State::SUBSET: {
        const char l_chChar = *l_pchAt++;
        if (IsWhite(l_chChar)) {
        } else if (l_chChar == '%') {
          m_eState = State::SUBSET_PERCENT;
        } else if (l_chChar == '<') {
          m_eState = State::SUBSET_OPENED;
          m_sAhead.clear();
        } else if (l_chChar == ']') {
          // Back in the document type declaration, which may have no second subset.
          m_bInner = false;
          m_eState = State::DECLARATION;
        } else {
          m_eResult = MALFORMED;
        }
        break;
      }
      case State::SUBSET_PERCENT: {
        const void* l_pFound = memchr(l_pchAt, ';', p_pchEnd - l_pchAt);
        if (!l_pFound) return;
        l_pchAt = static_cast<const char*>(l_pFound) + 1;
        m_eState = State::SUBSET;
        break;
      }
    }
  }
}
