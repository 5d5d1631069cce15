/*
 * Turns a growing tree of elements into indented UTF-8 text, holding only the open path and the
 * text not yet handed on. Adding to an element first completes whatever was opened below it; a
 * completed element's text moves into its parent's body, or into the shared output buffer if the
 * parent's start tag is already there. The buffer goes to the stream in chunks. Errors don't stop
 * the caller: they set one failure flag on the document, which ends further output and is reported
 * by the final Finish().
 */
#include "kr_core/KR_XmlWriterElement.h"

#include <cstring>

namespace {

// What is gathered before it goes to the stream.
const size_t g_nChunk = 1 << 20;

// Encodes one code point in one to four bytes and checks nothing, so callers must have ruled out
// surrogates and codes above U+10FFFF, as AppendText() does. Example: 0x20AC falls in the third
// case and gives E2 82 AC.
void AppendUtf8(std::string* p_psOut, wchar_t p_chChar) {
  const auto l_nCode = static_cast<unsigned long>(p_chChar);
  if (l_nCode < 0x80) {
    *p_psOut += static_cast<char>(l_nCode);
  } else if (l_nCode < 0x800) {
    *p_psOut += static_cast<char>(0xC0 | (l_nCode >> 6));
    *p_psOut += static_cast<char>(0x80 | (l_nCode & 0x3F));
  } else if (l_nCode < 0x10000) {
    *p_psOut += static_cast<char>(0xE0 | (l_nCode >> 12));
    *p_psOut += static_cast<char>(0x80 | ((l_nCode >> 6) & 0x3F));
    *p_psOut += static_cast<char>(0x80 | (l_nCode & 0x3F));
  } else {
    *p_psOut += static_cast<char>(0xF0 | (l_nCode >> 18));
    *p_psOut += static_cast<char>(0x80 | ((l_nCode >> 12) & 0x3F));
    *p_psOut += static_cast<char>(0x80 | ((l_nCode >> 6) & 0x3F));
    *p_psOut += static_cast<char>(0x80 | (l_nCode & 0x3F));
  }
}

// The character's escape in an attribute value, or null: the toolkit's escapes, which keep
// line ends and tabs of a value through a reader's normalisation.
const char* AttributeEscape(unsigned long p_nCode) {
  switch (p_nCode) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '\r': return "&#xD;";
    case '"': return "&quot;";
    case '\t': return "&#x9;";
    case '\n': return "&#xA;";
    default: return nullptr;
  }
}

// The text in UTF-8, escaped for an attribute value when asked. False for a character that
// UTF-8 cannot hold (a lone surrogate, a code beyond U+10FFFF): such a text is not written.
bool AppendText(std::string* p_psOut, const wxString& p_sText, bool p_bAttribute) {
  const wchar_t* l_pchText = p_sText.wc_str();
  const size_t l_nLength = p_sText.length();
  p_psOut->reserve(p_psOut->size() + l_nLength);
  for (size_t i = 0; i < l_nLength; ++i) {
    const auto l_nCode = static_cast<unsigned long>(l_pchText[i]);
    if ((l_nCode >= 0xD800 && l_nCode <= 0xDFFF) || l_nCode > 0x10FFFF) return false;
    const char* l_pchEscape = p_bAttribute ? AttributeEscape(l_nCode) : nullptr;
    if (l_pchEscape)
      *p_psOut += l_pchEscape;
    else
      AppendUtf8(p_psOut, l_pchText[i]);
  }
  return true;
}

// The line end comes before the spaces, so text that follows starts on its own line: depth 2 gives
// a line end and four spaces, depth 0 the line end alone.
void AppendIndent(std::string* p_psOut, unsigned p_nDepth) {
  *p_psOut += '\n';
  p_psOut->append(2 * size_t(p_nDepth), ' ');
}

}  // namespace

KR_XmlWriterElement* KR_XmlWriterElement::AddElement(const char* p_pchName, bool p_bStreaming) {
  return m_pcDocument->NewElement(this, p_pchName, p_bStreaming);
}

// The name goes out unescaped and is not compared with earlier ones, so callers give a valid name,
// and each name once.
bool KR_XmlWriterElement::BeginAttribute(const char* p_pchName) {
  if (!m_bOpen || m_bStarted) {
    m_pcDocument->m_bFailed = true;
    return false;
  }
  m_sAttributes += ' ';
  m_sAttributes += p_pchName;
  m_sAttributes += "=\"";
  return true;
}

void KR_XmlWriterElement::AddAttribute(const char* p_pchName, const wxString& p_sValue) {
  if (!BeginAttribute(p_pchName)) return;
  if (!AppendText(&m_sAttributes, p_sValue, true)) m_pcDocument->m_bFailed = true;
  m_sAttributes += '"';
}

void KR_XmlWriterElement::AddAttribute(const char* p_pchName, const char* p_pchValue) {
  if (!BeginAttribute(p_pchName)) return;
  for (const char* l_pchAt = p_pchValue; *l_pchAt; ++l_pchAt) {
    // The cast keeps bytes from 0x80 up positive; they match no escape, so UTF-8 sequences pass
    // through unchanged.
    const char* l_pchEscape = AttributeEscape(static_cast<unsigned char>(*l_pchAt));
    if (l_pchEscape)
      m_sAttributes += l_pchEscape;
    else
      m_sAttributes += *l_pchAt;
  }
  m_sAttributes += '"';
}

void KR_XmlWriterElement::AddCData(const wxString& p_sText) {
  if (!m_pcDocument->MakeLast(this)) return;
  // Must run before Sink() is asked: for a streaming element it writes the start tag and thereby
  // switches the sink from the body to the stream's buffer.
  BeforeChild();
  // Converted straight into the text of the element it goes to; a "]]>" inside, found in the
  // converted bytes, splits it into sections.
  std::string& l_rsSink = Sink();
  // These offsets hold until SinkWritten(), since only that call can empty the buffer; it
  // therefore comes last.
  const size_t l_nStart = l_rsSink.size();
  AppendIndent(&l_rsSink, m_nDepth + 1);
  l_rsSink += "<![CDATA[";
  const size_t l_nText = l_rsSink.size();
  if (!AppendText(&l_rsSink, p_sText, false)) {
    l_rsSink.resize(l_nStart);
    m_pcDocument->m_bFailed = true;
    return;
  }
  size_t l_nAt = l_rsSink.find("]]>", l_nText);
  if (l_nAt != std::string::npos) {
    // Rare: the sections are made apart.
    const std::string l_sText = l_rsSink.substr(l_nText);
    l_rsSink.resize(l_nStart);
    size_t l_nFrom = 0;
    for (;;) {
      l_nAt = l_sText.find("]]>", l_nFrom);
      // The cut falls after the two brackets, so neither section holds the whole mark. For "a]]>b"
      // the mark is at 1 and the end at 3: the first section holds "a]]", the second ">b".
      const size_t l_nEnd = l_nAt == std::string::npos ? l_sText.size() : l_nAt + 2;
      AppendIndent(&l_rsSink, m_nDepth + 1);
      l_rsSink += "<![CDATA[";
      l_rsSink.append(l_sText, l_nFrom, l_nEnd - l_nFrom);
      l_rsSink += "]]>";
      if (l_nAt == std::string::npos) break;
      l_nFrom = l_nEnd;
    }
  } else {
    l_rsSink += "]]>";
  }
  SinkWritten();
}

// The pointer is good for one child only: CloseText() may flush the buffer, and other calls on the
// document may append to the same string.
std::string* KR_XmlWriterElement::OpenText() {
  if (!m_pcDocument->MakeLast(this)) return nullptr;
  BeforeChild();
  return &Sink();
}

void KR_XmlWriterElement::CloseText() { SinkWritten(); }

// On false the string is back at its old size and no document is marked as failed, so the caller
// can still pass the text to AddCData(), which splits the mark.
bool KR_XmlWriterElement::AppendCDataText(std::string* p_psOut, const wxString& p_sText) {
  const size_t l_nStart = p_psOut->size();
  if (!AppendText(p_psOut, p_sText, false) || p_psOut->find("]]>", l_nStart) != std::string::npos) {
    p_psOut->resize(l_nStart);
    return false;
  }
  return true;
}

std::string& KR_XmlWriterElement::Sink() { return m_bStarted ? m_pcDocument->m_sOut : m_sBody; }

void KR_XmlWriterElement::SinkWritten() {
  if (m_bStarted) m_pcDocument->Written();
}

void KR_XmlWriterElement::BeforeChild() {
  if (m_bHasChildren) return;
  m_bHasChildren = true;
  // A streaming element's parent streams too and has started, since this is its last child.
  if (!m_bStreaming) return;
  std::string& l_rsSink = m_pcParent ? m_pcParent->Sink() : m_pcDocument->m_sOut;
  if (m_pcParent) AppendIndent(&l_rsSink, m_nDepth);  // the root follows the prolog's line end
  l_rsSink += '<';
  l_rsSink += m_sName;
  l_rsSink += m_sAttributes;
  l_rsSink += '>';
  if (m_pcParent)
    m_pcParent->SinkWritten();
  else
    m_pcDocument->Written();
  // Set only after the tag is in the buffer. From now on attributes are refused, children bypass
  // m_sBody, and Complete() adds just the end tag.
  m_bStarted = true;
}

KR_XmlWriterDocument::KR_XmlWriterDocument(wxOutputStream& p_cOut, const wxString& p_sRoot,
                                           const wxString& p_sInstruction, const wxString& p_sInstructionData)
    : m_cOut(p_cOut) {
  // A quarter more than a chunk, because the buffer is checked after an append and so may run past
  // the chunk size before it is emptied.
  m_sOut.reserve(g_nChunk + (g_nChunk >> 2));
  m_sOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!p_sInstruction.IsEmpty()) {
    m_sOut += "<?";
    m_bFailed = !AppendText(&m_sOut, p_sInstruction, false) || m_bFailed;
    m_sOut += ' ';
    m_bFailed = !AppendText(&m_sOut, p_sInstructionData, false) || m_bFailed;
    m_sOut += "?>\n";
  }
  const std::string l_sRoot = p_sRoot.utf8_string();
  m_pcRoot = NewElement(nullptr, l_sRoot.c_str(), true);
}

KR_XmlWriterDocument::~KR_XmlWriterDocument() = default;

KR_XmlWriterElement* KR_XmlWriterDocument::NewElement(KR_XmlWriterElement* p_pcParent, const char* p_pchName,
                                                      bool p_bStreaming) {
  // An element added to one that is complete goes nowhere (a fresh element that is never
  // written); the document fails.
  const bool l_bPlaced = !p_pcParent || MakeLast(p_pcParent);
  KR_XmlWriterElement* l_pcElement;
  if (m_vFree.empty() || !l_bPlaced) {
    m_vElements.emplace_back(new KR_XmlWriterElement(this));
    l_pcElement = m_vElements.back().get();
  } else {
    l_pcElement = m_vFree.back();
    m_vFree.pop_back();
  }
  l_pcElement->m_sName = p_pchName;
  l_pcElement->m_sAttributes.clear();
  l_pcElement->m_sBody.clear();
  // An unplaced element stays closed, so callers get a usable pointer instead of null, and
  // whatever they add to it is refused too.
  l_pcElement->m_bOpen = l_bPlaced;
  l_pcElement->m_bStarted = false;
  l_pcElement->m_bHasChildren = false;
  l_pcElement->m_pcParent = p_pcParent;
  l_pcElement->m_nDepth = p_pcParent ? p_pcParent->m_nDepth + 1 : 0;
  // Streaming needs an unbroken chain of streaming ancestors; below a buffered parent the request
  // is ignored, as the parent's start tag is not out yet.
  l_pcElement->m_bStreaming = p_bStreaming && (!p_pcParent || p_pcParent->m_bStreaming);
  if (!l_bPlaced) return l_pcElement;
  if (p_pcParent) p_pcParent->BeforeChild();
  m_vOpen.push_back(l_pcElement);
  return l_pcElement;
}

// An open element is always on the stack, so the loop ends at it, closing deeper elements
// innermost first.
bool KR_XmlWriterDocument::MakeLast(KR_XmlWriterElement* p_pcElement) {
  if (!p_pcElement->m_bOpen || m_bFinished) {
    m_bFailed = true;
    return false;
  }
  while (!m_vOpen.empty() && m_vOpen.back() != p_pcElement) Complete(m_vOpen.back());
  return !m_vOpen.empty();
}

// Takes the innermost open element only, as it pops the stack's end without looking. A streaming
// element that got no child was never started and is written here whole, as an empty tag.
void KR_XmlWriterDocument::Complete(KR_XmlWriterElement* p_pcElement) {
  m_vOpen.pop_back();
  p_pcElement->m_bOpen = false;
  KR_XmlWriterElement* l_pcParent = p_pcElement->m_pcParent;
  // Straight into the text of the parent (or the stream's buffer).
  std::string& l_rsText = l_pcParent ? l_pcParent->Sink() : m_sOut;
  if (!p_pcElement->m_bStarted) {
    if (l_pcParent) AppendIndent(&l_rsText, p_pcElement->m_nDepth);
    l_rsText += '<';
    l_rsText += p_pcElement->m_sName;
    l_rsText += p_pcElement->m_sAttributes;
    if (!p_pcElement->m_bHasChildren) {
      l_rsText += "/>";
    } else {
      l_rsText += '>';
      l_rsText += p_pcElement->m_sBody;
    }
  }
  if (p_pcElement->m_bHasChildren) {
    AppendIndent(&l_rsText, p_pcElement->m_nDepth);
    l_rsText += "</";
    l_rsText += p_pcElement->m_sName;
    l_rsText += '>';
  }
  if (l_pcParent)
    l_pcParent->SinkWritten();
  else
    Written();
  // A long body is not kept for the next element that reuses this one.
  if (p_pcElement->m_sBody.capacity() > (1 << 16)) std::string().swap(p_pcElement->m_sBody);
  // Last step, after the text was copied out: NewElement() may now hand the same object out as a
  // different element.
  m_vFree.push_back(p_pcElement);
}

void KR_XmlWriterDocument::Written() {
  if (m_sOut.size() >= g_nChunk) Flush();
}

void KR_XmlWriterDocument::Write(const char* p_pchText, size_t p_nLength) {
  m_sOut.append(p_pchText, p_nLength);
  Written();
}

// After a failure the text is dropped but the buffer still emptied, so it doesn't grow while the
// caller carries on. Chunks written earlier stay in the stream, so the caller must discard the
// output when Finish() returns false.
void KR_XmlWriterDocument::Flush() {
  if (m_sOut.empty()) return;
  if (!m_bFailed) {
    m_cOut.Write(m_sOut.data(), m_sOut.size());
    if (m_cOut.LastWrite() != m_sOut.size() || !m_cOut.IsOk()) m_bFailed = true;
  }
  m_sOut.clear();
}

// A second call writes nothing and returns the same result; MakeLast() refuses additions from then
// on.
bool KR_XmlWriterDocument::Finish() {
  if (!m_bFinished) {
    while (!m_vOpen.empty()) Complete(m_vOpen.back());
    Write("\n", 1);
    Flush();
    m_bFinished = true;
  }
  return !m_bFailed;
}
