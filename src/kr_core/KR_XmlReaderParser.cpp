// The parser behind the native reader: libxml2's events turned into the toolkit's XML tree, or
// handed on as they come, the text's form and encoding told from its start, its tags scanned
// against the limits before or while the parser reads it, and long CDATA sections handed to the
// parser in pieces. One file: the tree builder, the input that feeds the parser and cuts the
// sections, and the run that sets both up on one parser context share that context, the record
// of the cuts made and the form the scan read the text in, through types nothing else uses;
// split, they would become a header read only by the pieces of this one parser.
#include "kr_core/KR_XmlReaderParser.h"

#include "kr_core/KR_XmlTagScan.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

const unsigned KR_XmlReaderParser::MAX_DEPTH = 2048;
const unsigned KR_XmlReaderParser::MAX_ATTRIBUTES = 256;

namespace {

// Appends the UTF-8 text to the string, a piece at a time; false (the string as it was) when the
// text is not valid UTF-8, which the parser never hands on.
bool AppendUtf8(wxString* p_psOut, const char* p_pchText, size_t p_nSize) {
  const size_t l_nBefore = p_psOut->length();
  const auto* l_pnBytes = reinterpret_cast<const unsigned char*>(p_pchText);
  wchar_t l_aPiece[4096];
  size_t l_nPiece = 0;
  for (size_t i = 0; i < p_nSize;) {
    const unsigned l_nLead = l_pnBytes[i];
    const size_t l_nMore = l_nLead < 0x80 ? 0 : l_nLead >= 0xF0 ? 3 : l_nLead >= 0xE0 ? 2 : l_nLead >= 0xC0 ? 1 : 4;
    if (l_nMore > 3 || p_nSize - i <= l_nMore) {
      p_psOut->erase(l_nBefore);
      return false;
    }
    unsigned l_nCode = l_nMore == 0 ? l_nLead : l_nLead & (0x3F >> l_nMore);
    for (size_t k = 1; k <= l_nMore; ++k) l_nCode = l_nCode << 6 | (l_pnBytes[i + k] & 0x3F);
    i += l_nMore + 1;
    l_aPiece[l_nPiece++] = static_cast<wchar_t>(l_nCode);
    if (l_nPiece == sizeof(l_aPiece) / sizeof(l_aPiece[0])) {
      p_psOut->append(l_aPiece, l_nPiece);
      l_nPiece = 0;
    }
  }
  p_psOut->append(l_aPiece, l_nPiece);
  return true;
}

// The parser hands on valid UTF-8, and most texts of a net are short and ASCII: those are
// widened here directly, without the toolkit's conversion, which measures and then converts
// (a sixth of the time of reading a large net). Assigning into a string that is used again
// keeps its room, so a recycled attribute takes its texts without allocating.
void AssignUtf8(wxString* p_psOut, const char* p_pchText, size_t p_nSize) {
  const size_t l_nShort = 128;
  wchar_t l_aWide[l_nShort];
  if (p_nSize <= l_nShort) {
    size_t i = 0;
    for (; i < p_nSize; ++i) {
      const auto l_nByte = static_cast<unsigned char>(p_pchText[i]);
      if (l_nByte >= 0x80) break;
      l_aWide[i] = l_nByte;
    }
    if (i == p_nSize) {
      p_psOut->assign(l_aWide, p_nSize);
      return;
    }
    *p_psOut = wxString::FromUTF8(p_pchText, p_nSize);
    return;
  }
  // A long text goes into a string of exactly its length, a piece at a time: the toolkit's
  // conversion holds the whole text twice more (its buffer, then the string copied from it).
  size_t l_nLength = 0;
  for (size_t i = 0; i < p_nSize; ++i) l_nLength += (static_cast<unsigned char>(p_pchText[i]) & 0xC0) != 0x80;
  wxString l_sOut;
  l_sOut.reserve(l_nLength);
  if (!AppendUtf8(&l_sOut, p_pchText, p_nSize)) l_sOut = wxString::FromUTF8(p_pchText, p_nSize);
  p_psOut->swap(l_sOut);
}

wxString Utf8Text(const char* p_pchText, size_t p_nSize) {
  wxString l_sText;
  AssignUtf8(&l_sText, p_pchText, p_nSize);
  return l_sText;
}

wxString FromUtf8(const xmlChar* p_pchText) {
  if (!p_pchText) return wxString();
  const char* l_pchText = reinterpret_cast<const char*>(p_pchText);
  return Utf8Text(l_pchText, strlen(l_pchText));
}

// Attribute values come as the parser keeps them when it does not replace entities: an
// ampersand as "&#38;" and a reference to a declared entity as itself. The parser knows no
// declared entity here (see GetEntity), so such a reference carries nothing and is left out.
void AssignAttributeValue(wxString* p_psOut, const xmlChar* p_pchValue) {
  const char* l_pchText = p_pchValue ? reinterpret_cast<const char*>(p_pchValue) : "";
  const size_t l_nSize = strlen(l_pchText);
  if (!memchr(l_pchText, '&', l_nSize)) return AssignUtf8(p_psOut, l_pchText, l_nSize);
  std::string l_sValue;
  l_sValue.reserve(l_nSize);
  for (size_t i = 0; i < l_nSize; ++i) {
    if (l_pchText[i] != '&') {
      l_sValue += l_pchText[i];
    } else if (l_nSize - i >= 5 && memcmp(l_pchText + i, "&#38;", 5) == 0) {
      l_sValue += '&';
      i += 4;
    } else {
      const void* l_pEnd = memchr(l_pchText + i, ';', l_nSize - i);
      if (!l_pEnd) break;
      i = static_cast<const char*>(l_pEnd) - l_pchText;
    }
  }
  AssignUtf8(p_psOut, l_sValue.data(), l_sValue.size());
}

bool IsWhite(char p_chChar) {
  return p_chChar == ' ' || p_chChar == '\t' || p_chChar == '\r' || p_chChar == '\n';
}

// How the tag scan reads the text: as its bytes, in encodings where every byte below 0x80 is
// that ASCII character and never part of another one, or converted from UTF-16. The parser
// knows more encodings, but the others (seven-bit ones that can hide markup, UCS-4, EBCDIC)
// were never read and are not read now.
enum class ScanForm { BYTES, UTF16LE, UTF16BE, NONE };

bool IsByteSafe(const wxString& p_sEncoding) {
  static const wxChar* const s_aPrefixes[] = {
      wxT("UTF-8"), wxT("UTF8"), wxT("US-ASCII"), wxT("ASCII"), wxT("ISO-8859-"), wxT("ISO8859-"),
      wxT("ISO_8859-"), wxT("ISO-LATIN-"), wxT("LATIN"), wxT("WINDOWS-"), wxT("CP125"), wxT("KOI8-"),
      wxT("TIS-620"), wxT("MACINTOSH"), wxT("EUC"), wxT("SHIFT_JIS"), wxT("SHIFT-JIS"), wxT("SJIS"),
      wxT("GB2312"), wxT("GBK"), wxT("GB18030"), wxT("BIG5")};
  const wxString l_sName = p_sEncoding.Upper();
  for (const wxChar* l_pchPrefix : s_aPrefixes)
    if (l_sName.StartsWith(l_pchPrefix)) return true;
  return false;
}

// The form from the text's first bytes and the encodings its XML declaration names (every one
// it names, as a broken declaration may name several), before the parser runs; *p_pbUtf8 tells
// whether the text is UTF-8 (it names no other encoding).
ScanForm FormOfText(const char* p_pchText, size_t p_nSize, wxString* p_psEncoding, bool* p_pbUtf8) {
  *p_pbUtf8 = false;
  auto l_fnStarts = [&](const char* p_pchBytes, size_t p_nLength) {
    return p_nSize >= p_nLength && memcmp(p_pchText, p_pchBytes, p_nLength) == 0;
  };
  if (l_fnStarts("\0\0\0<", 4) || l_fnStarts("<\0\0\0", 4) || l_fnStarts("\0\0\xfe\xff", 4) ||
      l_fnStarts("\xff\xfe\0\0", 4)) {
    *p_psEncoding = wxT("UCS-4");
    return ScanForm::NONE;
  }
  if (l_fnStarts("\x4c\x6f\xa7\x94", 4)) {
    *p_psEncoding = wxT("EBCDIC");
    return ScanForm::NONE;
  }
  if (l_fnStarts("\xff\xfe", 2) || l_fnStarts("<\0?\0", 4)) return ScanForm::UTF16LE;
  if (l_fnStarts("\xfe\xff", 2) || l_fnStarts("\0<\0?", 4)) return ScanForm::UTF16BE;
  const size_t l_nStart = l_fnStarts("\xef\xbb\xbf", 3) ? 3 : 0;
  *p_pbUtf8 = true;
  if (p_nSize < l_nStart + 6 || memcmp(p_pchText + l_nStart, "<?xml", 5) != 0 || !IsWhite(p_pchText[l_nStart + 5]))
    return ScanForm::BYTES;
  const char* l_pchHead = p_pchText + l_nStart;
  const void* l_pClose = memmem(l_pchHead, p_nSize - l_nStart, "?>", 2);
  const std::string l_sDeclaration(
      l_pchHead, l_pClose ? static_cast<const char*>(l_pClose) - l_pchHead : p_nSize - l_nStart);
  for (size_t l_nAt = 0; (l_nAt = l_sDeclaration.find("encoding", l_nAt)) != std::string::npos;) {
    l_nAt += 8;
    size_t l_nQuote = l_sDeclaration.find_first_not_of(" \t\r\n=", l_nAt);
    if (l_nQuote == std::string::npos || (l_sDeclaration[l_nQuote] != '"' && l_sDeclaration[l_nQuote] != '\''))
      continue;
    size_t l_nEnd = l_sDeclaration.find(l_sDeclaration[l_nQuote], l_nQuote + 1);
    const wxString l_sName = wxString::FromUTF8(l_sDeclaration.substr(l_nQuote + 1, l_nEnd - l_nQuote - 1));
    if (l_sName.Upper() != wxT("UTF-8") && l_sName.Upper() != wxT("UTF8")) *p_pbUtf8 = false;
    if (!IsByteSafe(l_sName)) {
      *p_psEncoding = l_sName;
      return ScanForm::NONE;
    }
  }
  return ScanForm::BYTES;
}

// The form of the encoding the parser chose, once it read the XML declaration.
ScanForm FormOfParser(xmlParserCtxtPtr p_pCtxt, const char* p_pchText, size_t p_nSize, wxString* p_psEncoding) {
  xmlCharEncodingHandlerPtr l_pEncoder =
      p_pCtxt->input && p_pCtxt->input->buf ? p_pCtxt->input->buf->encoder : nullptr;
  if (!l_pEncoder || !l_pEncoder->name) return ScanForm::BYTES;
  *p_psEncoding = wxString::FromUTF8(l_pEncoder->name);
  const wxString l_sName = p_psEncoding->Upper();
  if (l_sName == wxT("UTF-16LE")) return ScanForm::UTF16LE;
  if (l_sName == wxT("UTF-16BE")) return ScanForm::UTF16BE;
  if (l_sName == wxT("UTF-16") || l_sName == wxT("UTF16"))
    return p_nSize >= 2 && p_pchText[0] == '\xfe' && p_pchText[1] == '\xff' ? ScanForm::UTF16BE : ScanForm::UTF16LE;
  return IsByteSafe(l_sName) ? ScanForm::BYTES : ScanForm::NONE;
}

// Up to p_nMost bytes of the source from where it stands; false when reading failed.
bool ReadUpTo(KR_XmlReaderParser::Source& p_rSource, size_t p_nMost, std::string* p_psOut) {
  p_psOut->clear();
  char l_aPiece[65536];
  while (p_psOut->size() < p_nMost) {
    const long l_nRead = p_rSource.Read(l_aPiece, std::min(sizeof(l_aPiece), p_nMost - p_psOut->size()));
    if (l_nRead < 0) return false;
    if (l_nRead == 0) break;
    p_psOut->append(l_aPiece, size_t(l_nRead));
  }
  return true;
}

bool ReadWhole(KR_XmlReaderParser::Source& p_rSource, std::string* p_psOut) {
  return ReadUpTo(p_rSource, size_t(-1), p_psOut);
}

// The UTF-16 text (a trailing odd byte left out) as UTF-8; false at an unpaired surrogate,
// which no conversion can carry (the toolkit's asserts on it).
bool Utf16ToUtf8(const char* p_pchText, size_t p_nSize, bool p_bBigEndian, std::string* p_psOut) {
  const auto* l_pnBytes = reinterpret_cast<const unsigned char*>(p_pchText);
  const size_t l_nUnits = p_nSize / 2;
  auto l_fnUnit = [&](size_t p_nAt) -> unsigned {
    const unsigned l_nFirst = l_pnBytes[2 * p_nAt];
    const unsigned l_nSecond = l_pnBytes[2 * p_nAt + 1];
    return p_bBigEndian ? (l_nFirst << 8 | l_nSecond) : (l_nSecond << 8 | l_nFirst);
  };
  p_psOut->clear();
  p_psOut->reserve(l_nUnits + l_nUnits / 2);
  for (size_t i = 0; i < l_nUnits; ++i) {
    unsigned l_nCode = l_fnUnit(i);
    if (l_nCode >= 0xDC00 && l_nCode <= 0xDFFF) return false;
    if (l_nCode >= 0xD800 && l_nCode <= 0xDBFF) {
      const unsigned l_nLow = i + 1 < l_nUnits ? l_fnUnit(i + 1) : 0;
      if (l_nLow < 0xDC00 || l_nLow > 0xDFFF) return false;
      l_nCode = 0x10000 + ((l_nCode - 0xD800) << 10) + (l_nLow - 0xDC00);
      ++i;
    }
    if (l_nCode < 0x80) {
      *p_psOut += char(l_nCode);
    } else if (l_nCode < 0x800) {
      *p_psOut += char(0xC0 | l_nCode >> 6);
      *p_psOut += char(0x80 | (l_nCode & 0x3F));
    } else if (l_nCode < 0x10000) {
      *p_psOut += char(0xE0 | l_nCode >> 12);
      *p_psOut += char(0x80 | (l_nCode >> 6 & 0x3F));
      *p_psOut += char(0x80 | (l_nCode & 0x3F));
    } else {
      *p_psOut += char(0xF0 | l_nCode >> 18);
      *p_psOut += char(0x80 | (l_nCode >> 12 & 0x3F));
      *p_psOut += char(0x80 | (l_nCode >> 6 & 0x3F));
      *p_psOut += char(0x80 | (l_nCode & 0x3F));
    }
  }
  return true;
}

// Empty when the scan found the tags fitting, else the reason.
wxString ScanReason(KR_XmlTagScan::Result p_eResult, const KR_XmlReaderParser::Source& p_rSource) {
  switch (p_eResult) {
    case KR_XmlTagScan::TOO_MANY:
      return wxString::Format(wxT("an element has more than %u attributes"), KR_XmlReaderParser::MAX_ATTRIBUTES);
    case KR_XmlTagScan::MALFORMED:
      return wxT("the document type declaration is not well-formed");
    case KR_XmlTagScan::UNREADABLE:
      return p_rSource.Failure().IsEmpty() ? wxString(wxT("the text could not be read")) : p_rSource.Failure();
    case KR_XmlTagScan::TOO_DEEP:
      return wxString::Format(wxT("elements are nested more than %u deep"), KR_XmlReaderParser::MAX_DEPTH);
    case KR_XmlTagScan::FITS:
      break;
  }
  return wxString();
}

// Empty when every start tag of the text, read from the source's start, fits the limit, else
// the reason. A UTF-16 text is converted whole first.
wxString CheckTags(KR_XmlReaderParser::Source& p_rSource, ScanForm p_eForm) {
  std::string l_sConverted;
  std::unique_ptr<KR_XmlReaderParser::TextSource> l_pcConverted;
  KR_XmlReaderParser::Source* l_pSource = &p_rSource;
  if (!p_rSource.Rewind()) return wxT("the text could not be read");
  if (p_eForm == ScanForm::UTF16LE || p_eForm == ScanForm::UTF16BE) {
    std::string l_sText;
    if (!ReadWhole(p_rSource, &l_sText)) return wxT("the text could not be read");
    // The parser refuses unpaired surrogates too, but only where it meets them.
    if (!Utf16ToUtf8(l_sText.data(), l_sText.size(), p_eForm == ScanForm::UTF16BE, &l_sConverted))
      return wxT("the text is not valid UTF-16");
    l_pcConverted = std::make_unique<KR_XmlReaderParser::TextSource>(l_sConverted.data(), l_sConverted.size());
    l_pSource = l_pcConverted.get();
  }
  return ScanReason(KR_XmlTagScan(*l_pSource).Check(KR_XmlReaderParser::MAX_ATTRIBUTES), *l_pSource);
}

// Attributes kept for reuse while streaming, of all names: more than any element of a net has.
const size_t g_nKeptAttributes = 4096;

struct Name;

// An attribute that knows the name it was made for, so that it goes back to the attributes
// kept under that name when its element is let go.
class NamedAttribute : public wxXmlAttribute {
 public:
  explicit NamedAttribute(Name* p_pName) : m_pName(p_pName) {}
  Name* const m_pName;  // null when made without the cache
};

// A name as the parser hands it on, converted once, with the attributes of that name that
// were let go and are kept for later elements.
struct Name {
  const xmlChar* m_pchKey = nullptr;
  wxString m_sName;
  std::vector<NamedAttribute*> m_vFree;
  ~Name() {
    for (NamedAttribute* l_pcAttr : m_vFree) delete l_pcAttr;
  }
};

// The names of elements and attributes by the address the parser gives them: it keeps each
// name once in its dictionary, which lives as long as the parse, so that a net's few dozen names
// are converted once each. A name the dictionary does not hold goes the plain way.
class NameCache {
 public:
  explicit NameCache(xmlDictPtr p_pDict) : m_pDict(p_pDict), m_vSlots(64) {}

  Name* Find(const xmlChar* p_pchName) {
    if (!p_pchName || !m_pDict) return nullptr;
    size_t l_nSlot = SlotOf(p_pchName);
    for (; m_vSlots[l_nSlot]; l_nSlot = (l_nSlot + 1) & (m_vSlots.size() - 1))
      if (m_vSlots[l_nSlot]->m_pchKey == p_pchName) return m_vSlots[l_nSlot].get();
    if (m_nCount >= g_nMostNames || xmlDictOwns(m_pDict, p_pchName) != 1) return nullptr;
    auto l_pName = std::make_unique<Name>();
    l_pName->m_pchKey = p_pchName;
    const char* l_pchBytes = reinterpret_cast<const char*>(p_pchName);
    AssignUtf8(&l_pName->m_sName, l_pchBytes, strlen(l_pchBytes));
    m_vSlots[l_nSlot] = std::move(l_pName);
    Name* l_pNew = m_vSlots[l_nSlot].get();
    if (++m_nCount * 2 > m_vSlots.size()) Grow();
    return l_pNew;
  }

 private:
  // A text of more names than this (which no net has) converts the others every time.
  static const size_t g_nMostNames = 4096;

  size_t SlotOf(const xmlChar* p_pchName) const {
    const auto l_nKey = reinterpret_cast<uintptr_t>(p_pchName);
    return static_cast<size_t>((l_nKey >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (m_vSlots.size() - 1);
  }

  void Grow() {
    std::vector<std::unique_ptr<Name>> l_vOld(m_vSlots.size() * 2);
    l_vOld.swap(m_vSlots);
    for (std::unique_ptr<Name>& l_pName : l_vOld) {
      if (!l_pName) continue;
      size_t l_nSlot = SlotOf(l_pName->m_pchKey);
      while (m_vSlots[l_nSlot]) l_nSlot = (l_nSlot + 1) & (m_vSlots.size() - 1);
      m_vSlots[l_nSlot] = std::move(l_pName);
    }
  }

  xmlDictPtr m_pDict;
  std::vector<std::unique_ptr<Name>> m_vSlots;
  size_t m_nCount = 0;
};

// The parser gives a CDATA section only once it has gathered all of it, in a buffer that
// doubles as it grows: a long section is handed to it in pieces instead, each closed and the
// next one opened ("]]><![CDATA[" put in between, see ParserInput), and the pieces are joined
// again into one section as they come. The cuts made, in the order of the text.
class CDataCuts {
 public:
  // Where the parser stands once it has read the closing put in, counted in the bytes it was
  // handed; the bound: the section has at most so many characters.
  void Add(size_t p_nAt, size_t p_nBound) { m_vCuts.push_back({p_nAt, p_nBound}); }
  // Whether the parser, standing at p_nAt just after a section's closing, stands at a cut (the
  // section goes on): the bound then.
  bool TakeAt(size_t p_nAt, size_t* p_pnBound) {
    while (!m_vCuts.empty() && m_vCuts.front().m_nAt < p_nAt) m_vCuts.pop_front();
    if (m_vCuts.empty() || m_vCuts.front().m_nAt != p_nAt) return false;
    *p_pnBound = m_vCuts.front().m_nBound;
    m_vCuts.pop_front();
    return true;
  }

 private:
  struct Cut {
    size_t m_nAt;
    size_t m_nBound;
  };
  std::deque<Cut> m_vCuts;
};

// Builds the tree from the parser's events. Children are linked through the last child of
// every open element, so that appending stays constant in time. Streaming, the tree is handed
// to the handlers and pruned as it grows; checking, nothing is kept at all.
class TreeBuilder {
 public:
  enum class Mode { TREE, STREAM, CHECK };

  // The head is the start of the text.
  TreeBuilder(xmlParserCtxtPtr p_pCtxt, const std::string& p_sHead, ScanForm p_eForm, Mode p_eMode,
              const KR_XmlReaderParser::Handlers* p_pHandlers, CDataCuts* p_pCuts)
      : m_pCtxt(p_pCtxt),
        m_pCuts(p_pCuts),
        m_sHead(p_sHead),
        m_eForm(p_eForm),
        m_eMode(p_eMode),
        m_pHandlers(p_pHandlers),
        m_cNames(p_pCtxt->dict) {}
  ~TreeBuilder() { delete m_pcRoot; }

  wxXmlNode* TakeRoot() {
    wxXmlNode* l_pcRoot = m_pcRoot;
    m_pcRoot = nullptr;
    return l_pcRoot;
  }
  // The reason when the text went beyond what is read, else empty.
  const wxString& Limit() const { return m_sLimit; }
  // Whether a handler stopped the reading.
  bool Cancelled() const { return m_bCancelled; }

  static TreeBuilder* Of(void* p_pCtx) { return static_cast<TreeBuilder*>(p_pCtx); }

  // The parser has read the XML declaration and no tag yet: the tags were checked in the
  // form of the encoding it chose.
  void StartDocument() {
    wxString l_sEncoding;
    if (FormOfParser(m_pCtxt, m_sHead.data(), m_sHead.size(), &l_sEncoding) != m_eForm)
      Stop(wxString::Format(wxT("the encoding \"%s\" is not read"), l_sEncoding));
  }

  void StartElement(const xmlChar* p_pchName, const xmlChar** p_ppchAttributes) {
    FlushText();
    if (m_vOpen.size() >= KR_XmlReaderParser::MAX_DEPTH)
      return Stop(wxString::Format(wxT("elements are nested more than %u deep"), KR_XmlReaderParser::MAX_DEPTH));
    if (m_eMode == Mode::CHECK) {
      m_vOpen.push_back({nullptr, nullptr});
      return;
    }
    const Name* l_pElementName = m_cNames.Find(p_pchName);
    auto* l_pcNode = new wxXmlNode(wxXML_ELEMENT_NODE, l_pElementName ? l_pElementName->m_sName : FromUtf8(p_pchName),
                                   wxEmptyString, Line());
    wxXmlAttribute* l_pcLast = nullptr;
    for (const xmlChar** l_ppchAttr = p_ppchAttributes; l_ppchAttr && *l_ppchAttr; l_ppchAttr += 2) {
      wxXmlAttribute* l_pcAttr = TakeAttribute(l_ppchAttr[0]);
      // The value goes straight into the attribute's own text, whose room is used again.
      AssignAttributeValue(&const_cast<wxString&>(l_pcAttr->GetValue()), l_ppchAttr[1]);
      if (l_pcLast)
        l_pcLast->SetNext(l_pcAttr);
      else
        l_pcNode->SetAttributes(l_pcAttr);
      l_pcLast = l_pcAttr;
    }
    if (m_vOpen.empty()) {
      delete m_pcRoot;
      m_pcRoot = l_pcNode;
    } else {
      Append(l_pcNode);
    }
    m_vOpen.push_back({l_pcNode, nullptr});
    if (m_eMode != Mode::STREAM) return;
    if (m_vOpen.size() == 1) {
      if (m_pHandlers->m_fnRoot && !m_pHandlers->m_fnRoot(l_pcNode)) Cancel();
    } else if (m_vOpen.size() == 2) {
      if (m_pHandlers->m_fnGroup) m_pHandlers->m_fnGroup(l_pcNode);
    }
  }

  void EndElement() {
    FlushText();
    if (m_vOpen.empty()) return;
    wxXmlNode* l_pcEnded = m_vOpen.back().m_pcNode;
    m_vOpen.pop_back();
    if (m_eMode != Mode::STREAM || m_bCancelled) return;
    // An element of a class, a class, a group: handed on, then let go.
    switch (m_vOpen.size()) {
      case 3:
        if (m_pHandlers->m_fnClass) m_pHandlers->m_fnClass(m_vOpen[1].m_pcNode, m_vOpen[2].m_pcNode, false);
        FreeChildren(&m_vOpen[2]);
        break;
      case 2:
        if (m_pHandlers->m_fnClass) m_pHandlers->m_fnClass(m_vOpen[1].m_pcNode, l_pcEnded, true);
        FreeChildren(&m_vOpen[1]);
        break;
      case 1:
        FreeChildren(&m_vOpen[0]);
        break;
      default:
        break;
    }
  }

  void Characters(const xmlChar* p_pchText, int p_nLength) {
    if (m_vOpen.empty() || m_eMode == Mode::CHECK) return;
    EndCData();
    m_sText.append(reinterpret_cast<const char*>(p_pchText), p_nLength);
  }

  // A section, or a piece of one that was cut (the pieces are joined into one node, made when
  // the last piece comes: the node and its line are the ones of the section handed whole).
  void CData(const xmlChar* p_pchText, int p_nLength) {
    if (m_eMode == Mode::CHECK) return;
    const char* l_pchText = reinterpret_cast<const char*>(p_pchText);
    size_t l_nBound = 0;
    const bool l_bGoesOn = m_pCuts && m_pCuts->TakeAt(size_t(xmlByteConsumed(m_pCtxt)), &l_nBound);
    if (!m_bCDataOpen) {
      FlushText();
      if (!l_bGoesOn) {
        Append(TextNode(wxXML_CDATA_SECTION_NODE, wxT("cdata"), l_pchText, p_nLength));
        return;
      }
      m_bCDataOpen = true;
      wxString().swap(m_sCData);
      // Room for the whole section at once, so that it is not copied as it grows; the bound is
      // the rest of the text, which the section is mostly when it is long. Room that cannot be
      // had is not needed: the section then grows as it comes.
      try {
        m_sCData.reserve(l_nBound);
      } catch (const std::bad_alloc&) {
      }
    }
    if (!AppendUtf8(&m_sCData, l_pchText, p_nLength)) m_sCData += wxString::FromUTF8(l_pchText, p_nLength);
    if (!l_bGoesOn) EndCData();
  }

  void Comment(const xmlChar* p_pchText) {
    if (m_eMode == Mode::CHECK) return;
    FlushText();
    Append(new wxXmlNode(wxXML_COMMENT_NODE, wxT("comment"), FromUtf8(p_pchText), Line()));
  }

  void Instruction(const xmlChar* p_pchTarget, const xmlChar* p_pchData) {
    if (m_eMode == Mode::CHECK) return;
    FlushText();
    Append(new wxXmlNode(wxXML_PI_NODE, FromUtf8(p_pchTarget), FromUtf8(p_pchData), Line()));
  }

 private:
  struct Open {
    wxXmlNode* m_pcNode;
    wxXmlNode* m_pcLast;  // its last child so far
  };

  int Line() const { return xmlSAX2GetLineNumber(m_pCtxt); }

  // An attribute of the name the parser gave, its value still to be set: one let go by an
  // earlier element under the same name (which it keeps), else a new one.
  wxXmlAttribute* TakeAttribute(const xmlChar* p_pchName) {
    Name* l_pName = m_cNames.Find(p_pchName);
    if (l_pName && !l_pName->m_vFree.empty()) {
      NamedAttribute* l_pcAttr = l_pName->m_vFree.back();
      l_pName->m_vFree.pop_back();
      --m_nKeptAttributes;
      return l_pcAttr;
    }
    auto* l_pcAttr = new NamedAttribute(l_pName);
    if (l_pName)
      l_pcAttr->SetName(l_pName->m_sName);
    else
      l_pcAttr->SetName(FromUtf8(p_pchName));
    return l_pcAttr;
  }

  // A text or CDATA node holding the text. The node takes the converted text over instead of
  // copying it (it has no setter that does): a long text is not held twice here.
  wxXmlNode* TextNode(wxXmlNodeType p_eType, const wxString& p_sName, const char* p_pchText, size_t p_nSize) {
    auto* l_pcNode = new wxXmlNode(p_eType, p_sName, wxEmptyString, Line());
    wxString l_sText;
    AssignUtf8(&l_sText, p_pchText, p_nSize);
    const_cast<wxString&>(l_pcNode->GetContent()).swap(l_sText);
    return l_pcNode;
  }

  void Stop(const wxString& p_sReason) {
    if (m_sLimit.IsEmpty()) m_sLimit = p_sReason;
    xmlStopParser(m_pCtxt);
  }

  void Cancel() {
    m_bCancelled = true;
    xmlStopParser(m_pCtxt);
  }

  void FreeChildren(Open* p_pOpen) {
    wxXmlNode* l_pcChild = p_pOpen->m_pcNode->GetChildren();
    while (l_pcChild) {
      wxXmlNode* l_pcNext = l_pcChild->GetNext();
      Free(l_pcChild);
      l_pcChild = l_pcNext;
    }
    p_pOpen->m_pcNode->SetChildren(nullptr);
    p_pOpen->m_pcLast = nullptr;
  }

  // Frees the node with its content; its attributes are kept for the next elements, which
  // are mostly alike (the texts keep their room).
  void Free(wxXmlNode* p_pcNode) {
    for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild;) {
      wxXmlNode* l_pcNext = l_pcChild->GetNext();
      Free(l_pcChild);
      l_pcChild = l_pcNext;
    }
    p_pcNode->SetChildren(nullptr);
    for (wxXmlAttribute* l_pcAttr = p_pcNode->GetAttributes(); l_pcAttr;) {
      wxXmlAttribute* l_pcNext = l_pcAttr->GetNext();
      l_pcAttr->SetNext(nullptr);
      // Every attribute of the tree was made by TakeAttribute.
      auto* l_pcKept = static_cast<NamedAttribute*>(l_pcAttr);
      if (l_pcKept->m_pName && m_nKeptAttributes < g_nKeptAttributes) {
        l_pcKept->m_pName->m_vFree.push_back(l_pcKept);
        ++m_nKeptAttributes;
      } else {
        delete l_pcKept;
      }
      l_pcAttr = l_pcNext;
    }
    p_pcNode->SetAttributes(nullptr);
    delete p_pcNode;
  }

  // Outside the root element nothing is kept.
  void Append(wxXmlNode* p_pcNode) {
    if (m_vOpen.empty()) {
      delete p_pcNode;
      return;
    }
    Open& l_rOpen = m_vOpen.back();
    p_pcNode->SetParent(l_rOpen.m_pcNode);
    if (l_rOpen.m_pcLast)
      l_rOpen.m_pcLast->SetNext(p_pcNode);
    else
      l_rOpen.m_pcNode->SetChildren(p_pcNode);
    l_rOpen.m_pcLast = p_pcNode;
  }

  // The text gathered since the last markup becomes one text node. The toolkit's loader, whose
  // trees files were always read into, drops text that is white space only, and also the
  // white lines a text starts with; so does this, so that such files read as before.
  void FlushText() {
    EndCData();
    if (m_sText.empty()) return;
    size_t l_nStart = 0;
    size_t l_nAt = 0;
    while (l_nAt < m_sText.size() && IsWhite(m_sText[l_nAt]))
      if (m_sText[l_nAt++] == '\n') l_nStart = l_nAt;
    if (l_nAt < m_sText.size())
      Append(TextNode(wxXML_TEXT_NODE, wxT("text"), m_sText.data() + l_nStart, m_sText.size() - l_nStart));
    m_sText.clear();
  }

  // The cut section gathered so far becomes its node. A section that ended well short of the
  // room its bound gave it (the text went on after it) lets the rest go.
  void EndCData() {
    if (!m_bCDataOpen) return;
    m_bCDataOpen = false;
    if (m_sCData.capacity() - m_sCData.length() > m_sCData.length() / 8 + 4096) {
      try {
        m_sCData.Shrink();
      } catch (const std::bad_alloc&) {
      }
    }
    auto* l_pcNode = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxT("cdata"), wxEmptyString, Line());
    const_cast<wxString&>(l_pcNode->GetContent()).swap(m_sCData);
    Append(l_pcNode);
  }

  xmlParserCtxtPtr m_pCtxt;
  CDataCuts* m_pCuts;
  bool m_bCDataOpen = false;  // pieces of a cut section came, its last one not yet
  wxString m_sCData;
  const std::string& m_sHead;
  ScanForm m_eForm;
  Mode m_eMode;
  const KR_XmlReaderParser::Handlers* m_pHandlers;
  bool m_bCancelled = false;
  wxXmlNode* m_pcRoot = nullptr;
  std::vector<Open> m_vOpen;
  NameCache m_cNames;
  size_t m_nKeptAttributes = 0;  // of all names
  std::string m_sText;
  wxString m_sLimit;
};

void OnStartDocument(void* p_pCtx) { TreeBuilder::Of(p_pCtx)->StartDocument(); }

void OnStartElement(void* p_pCtx, const xmlChar* p_pchName, const xmlChar** p_ppchAttributes) {
  TreeBuilder::Of(p_pCtx)->StartElement(p_pchName, p_ppchAttributes);
}

void OnEndElement(void* p_pCtx, const xmlChar*) { TreeBuilder::Of(p_pCtx)->EndElement(); }

void OnCharacters(void* p_pCtx, const xmlChar* p_pchText, int p_nLength) {
  TreeBuilder::Of(p_pCtx)->Characters(p_pchText, p_nLength);
}

void OnCData(void* p_pCtx, const xmlChar* p_pchText, int p_nLength) {
  TreeBuilder::Of(p_pCtx)->CData(p_pchText, p_nLength);
}

void OnComment(void* p_pCtx, const xmlChar* p_pchText) { TreeBuilder::Of(p_pCtx)->Comment(p_pchText); }

void OnInstruction(void* p_pCtx, const xmlChar* p_pchTarget, const xmlChar* p_pchData) {
  TreeBuilder::Of(p_pCtx)->Instruction(p_pchTarget, p_pchData);
}

// Follows UTF-8 a byte at a time: whether every character so far is whole, well formed and one
// that XML allows (as strictly as the parser judges them).
class CharCheck {
 public:
  void Reset() { *this = CharCheck(); }
  // What follows is not to be trusted.
  void Spoil() { m_bValid = false; }
  // Whether everything so far is such characters, the last one complete.
  bool Clean() const { return m_bValid && m_nMore == 0; }
  void Feed(const char* p_pchText, size_t p_nSize) {
    const auto* l_pnBytes = reinterpret_cast<const unsigned char*>(p_pchText);
    for (size_t i = 0; i < p_nSize && m_bValid; ++i) {
      const unsigned l_nByte = l_pnBytes[i];
      if (m_nMore > 0) {
        if ((l_nByte & 0xC0) != 0x80) {
          m_bValid = false;
        } else {
          m_nCode = m_nCode << 6 | (l_nByte & 0x3F);
          if (--m_nMore == 0)
            m_bValid = m_nCode >= m_nLeast && (m_nCode < 0xD800 || m_nCode > 0xDFFF) && m_nCode != 0xFFFE &&
                       m_nCode != 0xFFFF && m_nCode <= 0x10FFFF;
        }
      } else if (l_nByte < 0x80) {
        m_bValid = l_nByte >= 0x20 || l_nByte == '\t' || l_nByte == '\n' || l_nByte == '\r';
      } else if (l_nByte >= 0xC2 && l_nByte <= 0xDF) {
        Start(1, l_nByte & 0x1F, 0x80);
      } else if (l_nByte >= 0xE0 && l_nByte <= 0xEF) {
        Start(2, l_nByte & 0x0F, 0x800);
      } else if (l_nByte >= 0xF0 && l_nByte <= 0xF4) {
        Start(3, l_nByte & 0x07, 0x10000);
      } else {
        m_bValid = false;
      }
    }
  }

 private:
  void Start(unsigned p_nMore, unsigned p_nCode, unsigned p_nLeast) {
    m_nMore = p_nMore;
    m_nCode = p_nCode;
    m_nLeast = p_nLeast;
  }

  bool m_bValid = true;
  unsigned m_nMore = 0;  // bytes of the character still to come
  unsigned m_nCode = 0;
  unsigned m_nLeast = 0;
};

// The text the parser reads through its input callback, and whether reading it failed. With a
// scan, every piece is scanned before the parser is handed it, so that the parser never meets a
// tag the scan refuses: reading stops there.
struct ParserInput {
  KR_XmlReaderParser::Source& m_rSource;
  KR_XmlTagScan* m_pScan;
  bool m_bFailed = false;
  bool m_bEnded = false;  // the source gave all of its text
  KR_XmlTagScan::Result m_eScan = KR_XmlTagScan::FITS;

  // Long CDATA sections are cut (see CDataCuts) when these are set: only with the scan, which
  // tells where the sections are, and in UTF-8, which the parser takes as it is handed it.
  xmlParserCtxtPtr m_pCtxt = nullptr;
  CDataCuts* m_pCuts = nullptr;
  size_t m_nRead = 0;        // of the source
  size_t m_nPutIn = 0;       // bytes put in by cuts
  size_t m_nLastCut = 0;     // where in the source
  size_t m_nSection = SIZE_MAX;  // where the content of the section last seen starts in the source
  size_t m_nSectionAt = 0;   // and in the bytes handed to the parser
  char m_chLast = 0;         // the byte of the source read last
  CharCheck m_cSection;      // the section's content read so far

  static constexpr const char* g_pchCut = "]]><![CDATA[";
  static const size_t g_nCut = 12;
  // A piece of a section, at least: the parser's buffer holds about that much.
  static const size_t g_nCDataPiece = size_t(256) << 10;
  // Sections are cut in texts of at most so many bytes: the parser refuses a section of more
  // (with XML_PARSE_HUGE), which a piece never is.
  static const size_t g_nMostText = 1000000000;

  // Whether a cut goes before the next piece: inside the content of a long section, after a whole
  // character that XML allows and is neither ']' nor a carriage return (whose line feed, read as
  // one line end with it, may follow), all of the section before being such characters, and with
  // the parser in that section, having found no fault so far.
  bool CutsBefore(size_t p_nRoom) const {
    if (!m_pCuts || !m_pCtxt || p_nRoom < 2 * g_nCut || !m_pScan->InCDataContent()) return false;
    if (m_pScan->CDataStart() != m_nSection || !m_cSection.Clean() || m_chLast == '\r') return false;
    if (m_nRead - std::max(m_nSection, m_nLastCut) < g_nCDataPiece) return false;
    const xmlParserInputPtr l_pIn = m_pCtxt->input;
    return m_pCtxt->wellFormed && !m_pCtxt->disableSAX && m_pCtxt->instate == XML_PARSER_CDATA_SECTION && l_pIn &&
           l_pIn->buf && !l_pIn->buf->encoder && l_pIn->consumed >= m_nSectionAt;
  }

  // The cut before the piece read (which starts with a whole character other than ']'), put in
  // front of it; false when it cannot go there.
  bool Cut(char* p_pchCut, long p_nRead) {
    const char l_chFirst = p_nRead > 0 ? p_pchCut[g_nCut] : ']';
    if (l_chFirst == ']' || (static_cast<unsigned char>(l_chFirst) & 0xC0) == 0x80) return false;
    memcpy(p_pchCut, g_pchCut, g_nCut);
    const size_t l_nSize = m_rSource.Size();
    m_pCuts->Add(m_nRead + m_nPutIn + 3, l_nSize > m_nSection ? l_nSize - m_nSection : 0);
    m_nPutIn += g_nCut;
    m_nLastCut = m_nRead;
    return true;
  }

  // Follows the sections through the piece read (after its scan).
  void Follow(const char* p_pchPiece, long p_nRead) {
    const size_t l_nAt = m_nRead;
    if (p_nRead <= 0) return;
    m_nRead += size_t(p_nRead);
    if (!m_pCuts) return;
    m_chLast = p_pchPiece[p_nRead - 1];
    if (!m_pScan->InCData()) return;
    const size_t l_nStart = m_pScan->CDataStart();
    if (l_nStart == m_nSection) {
      m_cSection.Feed(p_pchPiece, size_t(p_nRead));
      return;
    }
    // A section begun in the piece (one begun before it was followed from its start).
    m_nSection = l_nStart;
    m_nSectionAt = l_nStart + m_nPutIn;
    m_cSection.Reset();
    if (l_nStart >= l_nAt)
      m_cSection.Feed(p_pchPiece + (l_nStart - l_nAt), m_nRead - l_nStart);
    else
      m_cSection.Spoil();
  }

  // Hands the piece read, or its end (p_nRead 0), to the scan; false when the scan refuses it.
  bool Scanned(const char* p_pchPiece, long p_nRead) {
    if (!m_pScan) return true;
    if (p_nRead > 0) {
      if (!m_pScan->Feed(p_pchPiece, size_t(p_nRead))) m_eScan = m_pScan->Finish();
    } else if (!m_bEnded) {
      m_bEnded = true;
      m_eScan = m_pScan->Finish();
    }
    return m_eScan == KR_XmlTagScan::FITS;
  }

  // The scan of what the parser did not read, once it stopped (the text may go beyond the
  // limits after the place where the parser found it faulty).
  void ScanTheRest() {
    if (!m_pScan || m_bFailed || m_bEnded || m_eScan != KR_XmlTagScan::FITS) return;
    std::vector<char> l_vPiece(g_nRestPiece);
    long l_nRead;
    do {
      l_nRead = m_rSource.Read(l_vPiece.data(), l_vPiece.size());
      if (l_nRead < 0) {
        m_bFailed = true;
        return;
      }
    } while (Scanned(l_vPiece.data(), l_nRead) && l_nRead > 0);
  }

  static const size_t g_nRestPiece = 65536;
};

int ReadInput(void* p_pContext, char* p_pchBuffer, int p_nLength) {
  auto* l_pInput = static_cast<ParserInput*>(p_pContext);
  if (l_pInput->m_eScan != KR_XmlTagScan::FITS) return -1;
  const size_t l_nRoom = p_nLength > 0 ? size_t(p_nLength) : 0;
  const size_t l_nCut = l_pInput->CutsBefore(l_nRoom) ? ParserInput::g_nCut : 0;
  char* l_pchPiece = p_pchBuffer + l_nCut;
  long l_nRead = l_pInput->m_rSource.Read(l_pchPiece, l_nRoom - l_nCut);
  if (l_nRead < 0) {
    l_pInput->m_bFailed = true;
    return -1;
  }
  if (!l_pInput->Scanned(l_pchPiece, l_nRead)) return -1;
  const bool l_bCut = l_nCut > 0 && l_pInput->Cut(p_pchBuffer, l_nRead);
  if (l_nCut > 0 && !l_bCut) {
    memmove(p_pchBuffer, l_pchPiece, size_t(l_nRead));
    l_pchPiece = p_pchBuffer;
  }
  l_pInput->Follow(l_pchPiece, l_nRead);
  return static_cast<int>(l_nRead + (l_bCut ? long(l_nCut) : 0));
}

// The start of a text: enough for its XML declaration.
const size_t g_nHead = 65536;

// Only the five predefined entities exist, so that no reference expands (however deeply
// nested) and no outside file or address is ever read. The parser stores declared entities
// all the same, and looks them up itself when its user data is the context; the builder is
// the user data for that reason.
xmlEntityPtr GetEntity(void*, const xmlChar* p_pchName) { return xmlGetPredefinedEntity(p_pchName); }

// The reason goes to the caller through the context's last error, not to the terminal.
void QuietV(void*, const char*, ...) {}

}  // namespace

long KR_XmlReaderParser::TextSource::Read(char* p_pchBuffer, size_t p_nSize) {
  const size_t l_nCount = std::min(m_nSize - m_nAt, p_nSize);
  memcpy(p_pchBuffer, m_pchText + m_nAt, l_nCount);
  m_nAt += l_nCount;
  return static_cast<long>(l_nCount);
}

std::unique_ptr<wxXmlNode> KR_XmlReaderParser::Parse(const char* p_pchText, size_t p_nSize,
                                                     wxString* p_psReason, bool* p_pbBeyondLimits) {
  std::unique_ptr<wxXmlNode> l_pcRoot;
  TextSource l_cSource(p_pchText, p_nSize);
  if (!Run(l_cSource, &l_pcRoot, nullptr, p_psReason, p_pbBeyondLimits, TagScan::FIRST)) return nullptr;
  return l_pcRoot;
}

bool KR_XmlReaderParser::Stream(const char* p_pchText, size_t p_nSize, const Handlers& p_rHandlers,
                                wxString* p_psReason, bool* p_pbBeyondLimits) {
  TextSource l_cSource(p_pchText, p_nSize);
  return Stream(l_cSource, p_rHandlers, p_psReason, p_pbBeyondLimits);
}

bool KR_XmlReaderParser::Stream(Source& p_rSource, const Handlers& p_rHandlers, wxString* p_psReason,
                                bool* p_pbBeyondLimits) {
  // The tags were scanned by the checking pass just before the streaming one.
  return Run(p_rSource, nullptr, nullptr, p_psReason, p_pbBeyondLimits, TagScan::FIRST) &&
         Run(p_rSource, nullptr, &p_rHandlers, p_psReason, p_pbBeyondLimits, TagScan::DONE);
}

bool KR_XmlReaderParser::StreamOnce(Source& p_rSource, const Handlers& p_rHandlers, wxString* p_psReason,
                                    bool* p_pbBeyondLimits) {
  return Run(p_rSource, nullptr, &p_rHandlers, p_psReason, p_pbBeyondLimits, TagScan::AS_READ);
}

bool KR_XmlReaderParser::Run(Source& p_rSource, std::unique_ptr<wxXmlNode>* p_ppcRoot, const Handlers* p_pHandlers,
                             wxString* p_psReason, bool* p_pbBeyondLimits, TagScan p_eScan) {
  wxString l_sIgnored;
  wxString& l_rReason = p_psReason ? *p_psReason : l_sIgnored;
  l_rReason.Clear();
  if (p_pbBeyondLimits) *p_pbBeyondLimits = false;
  auto l_fnBeyond = [&](const wxString& p_sReason) {
    l_rReason = p_sReason;
    if (p_pbBeyondLimits) *p_pbBeyondLimits = true;
    return false;
  };
  if (p_rSource.Size() > static_cast<size_t>(INT_MAX)) return l_fnBeyond(wxT("the text is too large"));
  std::string l_sHead;
  if (!p_rSource.Rewind() || !ReadUpTo(p_rSource, g_nHead, &l_sHead))
    return l_fnBeyond(wxT("the text could not be read"));
  wxString l_sEncoding;
  bool l_bUtf8 = false;
  const ScanForm l_eForm = FormOfText(l_sHead.data(), l_sHead.size(), &l_sEncoding, &l_bUtf8);
  // A text converted for the scan is scanned whole first.
  const bool l_bScanAsRead = p_eScan == TagScan::AS_READ && l_eForm == ScanForm::BYTES;
  const wxString l_sRefused = l_eForm == ScanForm::NONE
                                  ? wxString::Format(wxT("the encoding \"%s\" is not read"), l_sEncoding)
                              : p_eScan == TagScan::DONE || l_bScanAsRead ? wxString()
                                                                          : CheckTags(p_rSource, l_eForm);
  if (!l_sRefused.IsEmpty()) return l_fnBeyond(l_sRefused);
  if (!p_rSource.Rewind()) return l_fnBeyond(wxT("the text could not be read"));
  xmlInitParser();
  // The parser reads the text in pieces as it goes, keeping only what it has not consumed; its
  // memory context would first copy all of it. (Its context over memory it does not copy loses
  // its place in long texts.)
  KR_XmlTagScan l_cScan(MAX_ATTRIBUTES);
  ParserInput l_cInput{p_rSource, l_bScanAsRead ? &l_cScan : nullptr};
  CDataCuts l_cCuts;
  const bool l_bCuts = l_bScanAsRead && l_bUtf8 && p_ppcRoot == nullptr && p_pHandlers &&
                       p_rSource.Size() <= ParserInput::g_nMostText;
  xmlParserCtxtPtr l_pCtxt =
      xmlCreateIOParserCtxt(nullptr, nullptr, ReadInput, nullptr, &l_cInput, XML_CHAR_ENCODING_NONE);
  if (!l_pCtxt) {
    l_rReason = wxT("the parser could not be started");
    return false;
  }
  if (l_bCuts) {
    l_cInput.m_pCtxt = l_pCtxt;
    l_cInput.m_pCuts = &l_cCuts;
  }
  xmlSAXHandler l_cSax;
  memset(&l_cSax, 0, sizeof(l_cSax));
  // The first version of the events, without namespaces: names stay as written and namespace
  // declarations are attributes like any other, as in the toolkit's tree.
  l_cSax.initialized = 1;
  l_cSax.startDocument = OnStartDocument;
  l_cSax.startElement = OnStartElement;
  l_cSax.endElement = OnEndElement;
  l_cSax.characters = OnCharacters;
  l_cSax.ignorableWhitespace = OnCharacters;
  l_cSax.cdataBlock = OnCData;
  l_cSax.comment = OnComment;
  l_cSax.processingInstruction = OnInstruction;
  l_cSax.getEntity = GetEntity;
  l_cSax.error = QuietV;
  l_cSax.warning = QuietV;
  l_cSax.fatalError = QuietV;
  *l_pCtxt->sax = l_cSax;
  l_pCtxt->vctxt.error = QuietV;
  l_pCtxt->vctxt.warning = QuietV;
  // Texts of a net may be longer than the parser takes by default; the container bounds the
  // whole file, and the builder the depth and the attributes of a tag.
  xmlCtxtUseOptions(l_pCtxt, XML_PARSE_NONET | XML_PARSE_HUGE);
  l_pCtxt->replaceEntities = 0;
  l_pCtxt->loadsubset = 0;
  l_pCtxt->validate = 0;

  const TreeBuilder::Mode l_eMode =
      p_ppcRoot ? TreeBuilder::Mode::TREE : p_pHandlers ? TreeBuilder::Mode::STREAM : TreeBuilder::Mode::CHECK;
  TreeBuilder l_cBuilder(l_pCtxt, l_sHead, l_eForm, l_eMode, p_pHandlers, l_bCuts ? &l_cCuts : nullptr);
  l_pCtxt->userData = &l_cBuilder;
  xmlParseDocument(l_pCtxt);
  // A handler that stopped the reading is not the text's fault. Otherwise the scan goes to the
  // end, so that a text beyond the limits is refused as such wherever the parser stopped, as
  // when the scan runs first.
  if (!l_cBuilder.Cancelled()) l_cInput.ScanTheRest();
  const bool l_bScanRefused = l_cInput.m_eScan != KR_XmlTagScan::FITS;
  const bool l_bBeyond = !l_cBuilder.Limit().IsEmpty() || l_cInput.m_bFailed || l_bScanRefused;
  const bool l_bOk = (l_pCtxt->wellFormed || l_cBuilder.Cancelled()) && !l_bBeyond;
  if (l_bScanRefused) {
    l_rReason = ScanReason(l_cInput.m_eScan, p_rSource);
  } else if (l_cInput.m_bFailed) {
    l_rReason = p_rSource.Failure().IsEmpty() ? wxString(wxT("the text could not be read")) : p_rSource.Failure();
  } else if (l_bBeyond) {
    l_rReason = l_cBuilder.Limit();
  } else if (!l_bOk) {
    xmlErrorPtr l_pError = xmlCtxtGetLastError(l_pCtxt);
    l_rReason = l_pError && l_pError->message
                    ? wxString::Format(wxT("line %d: %s"), l_pError->line,
                                       wxString::FromUTF8(l_pError->message).Strip(wxString::trailing))
                    : wxString(wxT("not well-formed"));
  }
  if (p_pbBeyondLimits) *p_pbBeyondLimits = l_bBeyond;
  if (l_pCtxt->myDoc) xmlFreeDoc(l_pCtxt->myDoc);
  xmlFreeParserCtxt(l_pCtxt);
  if (l_bOk && p_ppcRoot) p_ppcRoot->reset(l_cBuilder.TakeRoot());
  return l_bOk;
}
