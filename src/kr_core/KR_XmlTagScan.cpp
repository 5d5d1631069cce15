#include "kr_core/KR_XmlTagScan.h"

#include <cstring>

namespace {

const size_t g_nPiece = 65536;

bool IsWhite(char p_chChar) {
  return p_chChar == ' ' || p_chChar == '\t' || p_chChar == '\r' || p_chChar == '\n';
}

}  // namespace

bool KR_XmlTagScan::Have(size_t p_nCount) {
  while (m_sPiece.size() - m_nAt < p_nCount && !m_bEnd) {
    // What was passed goes; what is left is shorter than the longest look ahead.
    m_sPiece.erase(0, m_nAt);
    m_nAt = 0;
    const size_t l_nOld = m_sPiece.size();
    m_sPiece.resize(l_nOld + g_nPiece);
    const long l_nRead = m_rSource.Read(&m_sPiece[l_nOld], g_nPiece);
    if (l_nRead <= 0) {
      m_bEnd = true;
      m_bFailed = l_nRead < 0;
    }
    m_sPiece.resize(l_nOld + (l_nRead > 0 ? size_t(l_nRead) : 0));
  }
  return m_sPiece.size() - m_nAt >= p_nCount;
}

bool KR_XmlTagScan::Starts(const char* p_pchWhat) {
  const size_t l_nLength = strlen(p_pchWhat);
  return Have(l_nLength) && memcmp(m_sPiece.data() + m_nAt, p_pchWhat, l_nLength) == 0;
}

bool KR_XmlTagScan::SkipTo(char p_chWhat) {
  while (Have(1)) {
    const void* l_pFound = memchr(m_sPiece.data() + m_nAt, p_chWhat, m_sPiece.size() - m_nAt);
    if (l_pFound) {
      m_nAt = static_cast<const char*>(l_pFound) - m_sPiece.data();
      return true;
    }
    m_nAt = m_sPiece.size();
  }
  return false;
}

KR_XmlTagScan::Result KR_XmlTagScan::Check(unsigned p_nMax) {
  Result l_eResult = FITS;
  while (l_eResult == FITS && SkipTo('<')) {
    // Most markup is tags: the other constructs all begin with "<!" or "<?".
    const bool l_bTag = !Have(2) || (m_sPiece[m_nAt + 1] != '!' && m_sPiece[m_nAt + 1] != '?');
    if (!l_bTag && (Skip("<!--", "-->") || Skip("<![CDATA[", "]]>") || Skip("<?", "?>"))) continue;
    if (!l_bTag && Starts("<!")) {
      if (!SkipDeclaration(true)) l_eResult = MALFORMED;
      continue;
    }
    // A start or end tag; a value ends at its quote or, unescaped '<' being refused there, at
    // a '<', where the parser goes on as well.
    // The bytes of the piece at hand are walked directly; a value may go on in the next piece.
    unsigned l_nCount = 0;
    char l_chQuote = 0;
    bool l_bEnded = false;
    Advance(1);
    while (!l_bEnded && l_eResult == FITS && Have(1)) {
      const char* l_pchAt = m_sPiece.data() + m_nAt;
      const char* const l_pchEnd = m_sPiece.data() + m_sPiece.size();
      for (; l_pchAt < l_pchEnd; ++l_pchAt) {
        const char l_chChar = *l_pchAt;
        if (l_chChar == '<') {
          l_bEnded = true;
          break;
        }
        if (l_chQuote) {
          if (l_chChar == l_chQuote) l_chQuote = 0;
        } else if (l_chChar == '>') {
          l_bEnded = true;
          break;
        } else if (l_chChar == '"' || l_chChar == '\'') {
          l_chQuote = l_chChar;
        } else if (l_chChar == '=' && ++l_nCount > p_nMax) {
          l_eResult = TOO_MANY;
          break;
        }
      }
      m_nAt = l_pchAt - m_sPiece.data();
    }
  }
  return m_bFailed ? UNREADABLE : l_eResult;
}

bool KR_XmlTagScan::Skip(const char* p_pchOpen, const char* p_pchClose) {
  if (!Starts(p_pchOpen)) return false;
  Advance(strlen(p_pchOpen));
  while (Have(1) && !Starts(p_pchClose)) {
    Advance(1);
    SkipTo(p_pchClose[0]);
  }
  if (Have(1)) Advance(strlen(p_pchClose));
  return true;
}

void KR_XmlTagScan::SkipQuoted() {
  const char l_chQuote = Peek();
  Advance(1);
  if (SkipTo(l_chQuote)) Advance(1);
}

bool KR_XmlTagScan::SkipDeclaration(bool p_bSubset) {
  Advance(2);
  while (Have(1) && Peek() != '>') {
    const char l_chChar = Peek();
    if (l_chChar == '"' || l_chChar == '\'') {
      SkipQuoted();
    } else if (l_chChar == '[' && p_bSubset) {
      Advance(1);
      if (!SkipSubset()) return false;
      p_bSubset = false;
    } else if (l_chChar == '<' || l_chChar == '[') {
      return false;
    } else {
      Advance(1);
    }
  }
  if (Have(1)) Advance(1);
  return true;
}

bool KR_XmlTagScan::SkipSubset() {
  while (Have(1) && Peek() != ']') {
    if (IsWhite(Peek())) {
      Advance(1);
    } else if (Peek() == '%') {
      if (!SkipTo(';')) return false;
      Advance(1);
    } else if (Skip("<!--", "-->") || Skip("<?", "?>")) {
    } else if (Starts("<!")) {
      if (!SkipDeclaration(false)) return false;
    } else {
      return false;
    }
  }
  if (Have(1)) Advance(1);
  return true;
}
