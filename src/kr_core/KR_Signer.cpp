/*
 * Computes the two digests of a net's document, writes them to the signature file and compares
 * stored values with fresh ones. Setting a path loads the net into a document tree; the digest
 * getters serialise that tree on demand and cache the result, an empty string meaning not yet
 * computed. The structure digest strips the tree for good, so the whole-document digest has to be
 * taken first, and the getters keep that order. Verification fetches the stored value before the
 * fresh one and falls back on the folded digest.
 */
#include "kr_core/KR_Signer.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/textfile.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <memory>
#include <string>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_XmlReaderParser.h"

namespace {

const wxChar* const ERR_CREATE = wxT("Error while creating signature.");
const wxChar* const ERR_WRITE = wxT("Error while opening file for writing the signature.");
const wxChar* const ERR_OPEN = wxT("Error while opening signature file.");
const wxChar* const ERR_CORRUPT = wxT("The signature file seems to be corrupted.");

// A signature file is four short lines; anything much larger is not one.
const wxFileOffset MAX_SGN_SIZE = 64 * 1024;

// The shift counts used here lie between 4 and 23, so neither shift reaches the full width of 32
// bits, which C++ leaves undefined.
inline uint32_t Rotl(uint32_t p_nX, int p_nBits) {
  return (p_nX << p_nBits) | (p_nX >> (32 - p_nBits));
}

// One additive constant for each of the 64 steps of Transform. A single altered entry changes the
// digests and makes existing signature files report changed nets.
const uint32_t g_aSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

// The rotation of each step: four counts for every round of 16 steps, repeated four times within
// the round.
const int g_aShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                          5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                          4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                          6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

std::string Md5Of(const std::string& p_sBytes) {
  KR_Signer::MD5Hasher l_cHasher(p_sBytes);
  return l_cHasher.hash();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MD5Hasher

KR_Signer::MD5Hasher::MD5Hasher(const std::string& p_sData) : m_sData(p_sData) {
  std::memset(m_aState, 0, sizeof(m_aState));
  std::memset(m_aBlock, 0, sizeof(m_aBlock));
}

void KR_Signer::MD5Hasher::setData(const std::string& p_sData) {
  m_sData = p_sData;
  // An empty digest makes the next getDigest compute again; without this it would return the
  // digest of the previous data.
  m_sDigest.clear();
}

const std::string& KR_Signer::MD5Hasher::getDigest() {
  // A computed digest has 32 characters, even for empty data, so empty can only mean not computed.
  if (m_sDigest.empty()) hash();
  return m_sDigest;
}

// Mixes one block of exactly 64 bytes into the running state. The caller must have set the state,
// as hash does, and must pass the blocks in order.
void KR_Signer::MD5Hasher::Transform(const uint8_t* p_pBlock) {
  uint32_t l_aWord[16];
  for (int i = 0; i < 16; ++i) {
    // Words are assembled low byte first, whatever the byte order of the machine: the bytes 01 02
    // 03 04 become 0x04030201.
    l_aWord[i] = uint32_t(p_pBlock[4 * i]) | (uint32_t(p_pBlock[4 * i + 1]) << 8) |
                 (uint32_t(p_pBlock[4 * i + 2]) << 16) | (uint32_t(p_pBlock[4 * i + 3]) << 24);
  }
  uint32_t a = m_aState[0], b = m_aState[1], c = m_aState[2], d = m_aState[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // Each later round visits the 16 words in another order: this one begins 1, 6, 11 for i =
      // 16, 17, 18, the third begins 5, 8, 11, and the fourth 0, 7, 14.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // The old d becomes the next a, and must be kept before the rotation of the four variables
    // overwrites it. The new b is computed while a still holds its old value.
    const uint32_t l_nNext = d;
    d = c;
    c = b;
    b = b + Rotl(a + f + g_aSine[i] + l_aWord[g], g_aShift[i]);
    a = l_nNext;
  }
  // Adding to the earlier state, instead of replacing it, chains this block to all blocks before
  // it.
  m_aState[0] += a;
  m_aState[1] += b;
  m_aState[2] += c;
  m_aState[3] += d;
}

const std::string& KR_Signer::MD5Hasher::hash() {
  // The state starts afresh on every call, so hashing the same data again gives the same digest.
  m_aState[0] = 0x67452301;
  m_aState[1] = 0xefcdab89;
  m_aState[2] = 0x98badcfe;
  m_aState[3] = 0x10325476;
  const size_t l_nSize = m_sData.size();
  const uint8_t* l_pData = reinterpret_cast<const uint8_t*>(m_sData.data());
  size_t l_nDone = 0;
  for (; l_nDone + 64 <= l_nSize; l_nDone += 64) Transform(l_pData + l_nDone);

  // The tail, the 0x80 marker, zeros, and the length in bits in the last 8 bytes.
  const size_t l_nRest = l_nSize - l_nDone;
  std::memset(m_aBlock, 0, sizeof(m_aBlock));
  if (l_nRest > 0) std::memcpy(m_aBlock, l_pData + l_nDone, l_nRest);
  m_aBlock[l_nRest] = 0x80;
  // The length needs bytes 56 to 63. A tail of 55 bytes puts the marker at 55 and still fits one
  // block; with 56 the marker takes byte 56, so this block goes out without a length and a second
  // one, zeros up to the length, follows.
  if (l_nRest >= 56) {
    Transform(m_aBlock);
    std::memset(m_aBlock, 0, sizeof(m_aBlock));
  }
  const uint64_t l_nBits = uint64_t(l_nSize) * 8;
  // The length is stored low byte first: 3 bytes of data are 24 bits, so byte 56 becomes 0x18 and
  // the other seven stay zero.
  for (int i = 0; i < 8; ++i) m_aBlock[56 + i] = uint8_t(l_nBits >> (8 * i));
  Transform(m_aBlock);

  static const char l_achHex[] = "0123456789ABCDEF";
  m_sDigest.clear();
  for (uint32_t l_nWord : m_aState) {
    for (int i = 0; i < 4; ++i) {
      // Each word is written low byte first, so 0x67452301 would come out as "01234567".
      const uint8_t l_nByte = uint8_t(l_nWord >> (8 * i));
      m_sDigest += l_achHex[l_nByte >> 4];
      m_sDigest += l_achHex[l_nByte & 0xf];
    }
  }
  return m_sDigest;
}

// ---------------------------------------------------------------------------------------------
// KR_Signer

KR_Signer::KR_Signer(const wxString& p_sPath) : m_sPath(p_sPath) { readXMLFile(); }

KR_Signer::~KR_Signer() = default;

// Loads the new net at once and drops the digests and stored values of the previous one. A failed
// load shows only when a digest is asked for.
void KR_Signer::setKRFileName(const wxString& p_sPath) {
  m_sPath = p_sPath;
  readXMLFile();
}

// Forgets everything derived from the net and its signature file. The getters take a filled string
// as valid, so a value left here would be reported for the next net. The document itself is
// replaced in readXMLFile.
void KR_Signer::Clear() {
  m_sFileDigest.clear();
  m_sStructureDigest.clear();
  m_sFileFolded.clear();
  m_sStructureFolded.clear();
  m_sSgnTimeStamp.Clear();
  m_sSgnFileDigest.Clear();
  m_sSgnStructureDigest.Clear();
  m_bUsedFolded = false;
}

wxString KR_Signer::getFileNameFromPath(const wxString& p_sPath) {
  return wxFileName(p_sPath).GetFullName();
}

namespace {

// The position may equal the text's length but not exceed it, since compare throws beyond the end.
// A remainder shorter than the pattern compares unequal.
bool StartsWith(const std::string& p_sText, size_t p_nAt, const char* p_pchWhat) {
  return p_sText.compare(p_nAt, std::strlen(p_pchWhat), p_pchWhat) == 0;
}

bool IsSpace(char p_ch) { return p_ch == ' ' || p_ch == '\t' || p_ch == '\r' || p_ch == '\n'; }

// Where the root element starts: after the byte-order mark, the declaration, processing
// instructions, comments and a document type. npos when the text is not laid out so (another
// encoding than an ASCII-based one, say).
size_t RootStart(const std::string& p_sText) {
  size_t l_nAt = StartsWith(p_sText, 0, "\xEF\xBB\xBF") ? 3 : 0;
  while (l_nAt < p_sText.size()) {
    if (IsSpace(p_sText[l_nAt])) {
      ++l_nAt;
    } else if (StartsWith(p_sText, l_nAt, "<?")) {
      // The search begins behind the two opening characters, so that their question mark cannot
      // also serve as the closing one.
      l_nAt = p_sText.find("?>", l_nAt + 2);
      if (l_nAt == std::string::npos) return l_nAt;
      l_nAt += 2;
    } else if (StartsWith(p_sText, l_nAt, "<!--")) {
      l_nAt = p_sText.find("-->", l_nAt + 4);
      if (l_nAt == std::string::npos) return l_nAt;
      l_nAt += 3;
    } else if (StartsWith(p_sText, l_nAt, "<!DOCTYPE")) {
      int l_nDepth = 0;
      // A document type may carry declarations in square brackets, each with its own closing angle
      // bracket. Only one found at depth 0 ends the document type.
      for (l_nAt += 9; l_nAt < p_sText.size() && (p_sText[l_nAt] != '>' || l_nDepth > 0); ++l_nAt) {
        if (p_sText[l_nAt] == '[') ++l_nDepth;
        if (p_sText[l_nAt] == ']') --l_nDepth;
      }
      if (l_nAt >= p_sText.size()) return std::string::npos;
      ++l_nAt;
    } else {
      return p_sText[l_nAt] == '<' ? l_nAt : std::string::npos;
    }
  }
  return std::string::npos;
}

// Just past the root element's end: before trailing white space, comments and processing
// instructions. npos when the text does not end so.
size_t RootEnd(const std::string& p_sText) {
  // Works backwards from the end, removing one trailing piece per turn, until the last character
  // left closes an element.
  size_t l_nEnd = p_sText.size();
  while (l_nEnd > 0) {
    if (IsSpace(p_sText[l_nEnd - 1])) {
      --l_nEnd;
    } else if (l_nEnd >= 3 && p_sText.compare(l_nEnd - 3, 3, "-->") == 0) {
      l_nEnd = p_sText.rfind("<!--", l_nEnd - 3);
      if (l_nEnd == std::string::npos) return l_nEnd;
    } else if (l_nEnd >= 2 && p_sText.compare(l_nEnd - 2, 2, "?>") == 0) {
      l_nEnd = p_sText.rfind("<?", l_nEnd - 2);
      if (l_nEnd == std::string::npos) return l_nEnd;
    } else {
      return p_sText[l_nEnd - 1] == '>' ? l_nEnd : std::string::npos;
    }
  }
  return std::string::npos;
}

// The text as the toolkit's XML document, built in time linear in the text: the toolkit's
// loader grows a text node by concatenation for every line, so a long multi-line text took
// minutes. The reader's parser builds the same element tree; the toolkit loads only what lies
// around it (declaration, instructions, comments), which keeps the document's written form,
// and so the digests, as they were. Null when the text is not readable.
std::unique_ptr<wxXmlDocument> LoadDocument(const std::string& p_sText) {
  const size_t l_nStart = RootStart(p_sText);
  const size_t l_nEnd = RootEnd(p_sText);
  wxString l_sReason;
  bool l_bBeyondLimits = false;
  std::unique_ptr<wxXmlNode> l_pcRoot;
  // Both bounds must be found and in order before parsing, because the substr calls below cut the
  // text at them. The parser itself gets the whole text.
  if (l_nStart != std::string::npos && l_nEnd != std::string::npos && l_nStart < l_nEnd)
    l_pcRoot = KR_XmlReaderParser::Parse(p_sText.data(), p_sText.size(), &l_sReason, &l_bBeyondLimits);
  if (!l_pcRoot) return nullptr;
  // Everything before and after the root element is kept, with a tiny placeholder element between,
  // so the toolkit has a complete document to load at little cost.
  const std::string l_sFrame = p_sText.substr(0, l_nStart) + "<r/>" + p_sText.substr(l_nEnd);
  auto l_pcDocument = std::make_unique<wxXmlDocument>();
  wxMemoryInputStream l_cIn(l_sFrame.data(), l_sFrame.size());
  bool l_bLoaded;
  {
    // The toolkit's own messages are held back; the caller learns of a failure through the null
    // result.
    wxLogNull l_cQuiet;
    l_bLoaded = l_pcDocument->Load(l_cIn, wxT("UTF-8"));
  }
  if (!l_bLoaded || !l_pcDocument->GetRoot()) return nullptr;
  // The document takes ownership of the parsed root, which replaces the placeholder.
  l_pcDocument->SetRoot(l_pcRoot.release());
  return l_pcDocument;
}

}  // namespace

// A zipped net is read from its "model.xml" entry, so its digests cover the net itself.
void KR_Signer::readXMLFile() {
  // The old state goes first, so that a failure at any step below leaves no document, and
  // serialize then returns an empty text instead of the previous net's.
  Clear();
  m_pcDocument.reset();
  m_sReadError.Clear();
  std::string l_sText;
  bool l_bZipped = false;
  wxString l_sError;
  if (!KR_NetFileContainer::Load(m_sPath, &l_sText, &l_bZipped, &l_sError)) {
    m_sReadError = l_sError;
    return;
  }
  if (l_sText.empty()) {
    m_sReadError = wxT("The net file is empty.");
    return;
  }
  m_pcDocument = LoadDocument(l_sText);
  if (!m_pcDocument) m_sReadError = wxT("The net file is not a readable XML document.");
}

// Removes every element named exactly "graphics" below the node, at any depth, along with its
// contents. The node passed in is itself not tested.
void KR_Signer::filterGraphicNodes(wxXmlNode* p_pcNode) {
  wxXmlNode* l_pcChild = p_pcNode->GetChildren();
  while (l_pcChild) {
    // The successor is fetched before the child may be deleted, as it could not be read from the
    // child afterwards.
    wxXmlNode* l_pcNext = l_pcChild->GetNext();
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE && l_pcChild->GetName() == wxT("graphics")) {
      // RemoveChild only unlinks the node; freeing it remains to be done here.
      p_pcNode->RemoveChild(l_pcChild);
      delete l_pcChild;
    } else {
      filterGraphicNodes(l_pcChild);
    }
    l_pcChild = l_pcNext;
  }
}

wxString KR_Signer::serialize(bool p_bWithoutGraphics) {
  if (!m_pcDocument) return wxString();
  if (p_bWithoutGraphics) filterGraphicNodes(m_pcDocument->GetRoot());
  wxMemoryOutputStream l_cOut;
  // The indentation step of 2 is part of the digested text. Another value would change the digests
  // of unchanged nets and no longer match their signature files.
  if (!m_pcDocument->Save(l_cOut, 2)) return wxString();
  const size_t l_nSize = l_cOut.GetSize();
  std::string l_sBytes(l_nSize, '\0');
  if (l_nSize > 0) l_cOut.CopyTo(&l_sBytes[0], l_nSize);
  return wxString::FromUTF8(l_sBytes.data(), l_sBytes.size());
}

std::string KR_Signer::FoldedBytes(const wxString& p_sText) {
  std::string l_sBytes;
  l_sBytes.reserve(p_sText.length());
  // Goes by character, not by UTF-8 byte: an "é" yields one underscore although it takes two bytes
  // in UTF-8.
  for (wxUniChar l_ch : p_sText) {
    const wxUint32 l_nCode = l_ch.GetValue();
    l_sBytes += l_nCode < 128 ? char(l_nCode) : '_';
  }
  return l_sBytes;
}

// Takes both digests from a single serialisation, so they describe the same text. For a text of
// ASCII characters only the two are equal. On failure the outputs are left as they were.
bool KR_Signer::Digest(bool p_bWithoutGraphics, std::string* p_psDigest,
                       std::string* p_psFolded) {
  const wxString l_sText = serialize(p_bWithoutGraphics);
  if (l_sText.empty()) return false;
  const wxScopedCharBuffer l_cUtf8 = l_sText.utf8_str();
  *p_psDigest = Md5Of(std::string(l_cUtf8.data(), l_cUtf8.length()));
  *p_psFolded = Md5Of(FoldedBytes(l_sText));
  return true;
}

bool KR_Signer::createSignatureOfFile() {
  return Digest(false, &m_sFileDigest, &m_sFileFolded);
}

bool KR_Signer::createSignatureOfStructure() {
  return Digest(true, &m_sStructureDigest, &m_sStructureFolded);
}

wxString KR_Signer::getSignatureOfFile() {
  // A digest once taken is reused, so changes to the net file on disk go unnoticed until the path
  // is set again.
  if (m_sFileDigest.empty() && !createSignatureOfFile()) {
    SetLastError(ERR_CREATE);
    wxLogDebug(wxT("%s %s"), ERR_CREATE, m_sReadError);
  }
  return wxString::FromAscii(m_sFileDigest.c_str());
}

// Once this has run, the layout is gone from the tree, and the whole document's digest exists only
// as the cached value.
wxString KR_Signer::getSignatureOfStructure() {
  // The layout is removed from the signer's own document, so the whole document comes first.
  if (m_sFileDigest.empty()) getSignatureOfFile();
  if (m_sStructureDigest.empty() && !createSignatureOfStructure()) {
    SetLastError(ERR_CREATE);
    wxLogDebug(wxT("%s %s"), ERR_CREATE, m_sReadError);
  }
  return wxString::FromAscii(m_sStructureDigest.c_str());
}

wxString KR_Signer::FormatTimeStamp(const struct tm& p_tTime) {
  static const char* const l_aDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const l_aMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A weekday or month outside its table falls back to the first entry, which keeps the lookup
  // within the array.
  const int l_nDay = p_tTime.tm_wday >= 0 && p_tTime.tm_wday < 7 ? p_tTime.tm_wday : 0;
  const int l_nMonth = p_tTime.tm_mon >= 0 && p_tTime.tm_mon < 12 ? p_tTime.tm_mon : 0;
  // The day takes three columns, so the 5th follows the month after two blanks and the 12th after
  // one. The year counts from 1900: a tm_year of 100 prints 2000.
  return wxString::Format(wxT("%s %s%3d %.2d:%.2d:%.2d %d"), l_aDays[l_nDay], l_aMonths[l_nMonth],
                          p_tTime.tm_mday, p_tTime.tm_hour, p_tTime.tm_min, p_tTime.tm_sec,
                          1900 + p_tTime.tm_year);
}

bool KR_Signer::updateSignatureFile() {
  const wxString l_sFile = getSignatureOfFile();
  const wxString l_sStructure = getSignatureOfStructure();
  if (l_sFile.empty() || l_sStructure.empty()) {
    SetLastError(ERR_CREATE);
    return false;
  }
  const time_t l_tNow = time(nullptr);
  struct tm l_tLocal;
  localtime_r(&l_tNow, &l_tLocal);
  // Four lines in the order readSignatureFile expects: bare file name, time, file digest,
  // structure digest. No line end follows the last.
  const wxString l_sText = getFileNameFromPath(m_sPath) + wxT("\n") + FormatTimeStamp(l_tLocal) +
                           wxT("\n") + l_sFile + wxT("\n") + l_sStructure;
  const wxScopedCharBuffer l_cUtf8 = l_sText.utf8_str();
  const std::string l_sBytes(l_cUtf8.data(), l_cUtf8.length());
  wxString l_sError;
  const bool l_bSaved = KR_NetFileContainer::Save(
      GetSignaturePath(), false,
      [&l_sBytes](wxOutputStream& p_cOut) {
        p_cOut.Write(l_sBytes.data(), l_sBytes.size());
        // The stream's state alone does not settle it: the count shows whether all bytes were
        // taken, and a short write makes the save fail.
        return p_cOut.IsOk() && p_cOut.LastWrite() == l_sBytes.size();
      },
      &l_sError);
  if (!l_bSaved) {
    SetLastError(ERR_WRITE);
    wxLogDebug(wxT("%s %s"), ERR_WRITE, l_sError);
    return false;
  }
  return true;
}

bool KR_Signer::readSignatureFile() {
  const wxString l_sSgn = GetSignaturePath();
  if (!wxFileName::FileExists(l_sSgn)) {
    SetLastError(ERR_OPEN);
    return false;
  }
  // The size is checked before opening, since wxTextFile loads the whole file into memory.
  if (wxFileName::GetSize(l_sSgn) > MAX_SGN_SIZE) {
    SetLastError(ERR_CORRUPT);
    return false;
  }
  wxTextFile l_cFile;
  bool l_bOpened;
  {
    wxLogNull l_cQuiet;
    l_bOpened = l_cFile.Open(l_sSgn);
  }
  if (!l_bOpened) {
    SetLastError(ERR_OPEN);
    return false;
  }
  // The line count is tested first, as the lines indexed after it must exist. The name is compared
  // without its directory, so a net moved together with its signature file is still accepted,
  // while one renamed is reported as corrupted.
  if (l_cFile.GetLineCount() < 4 || l_cFile[0] != getFileNameFromPath(m_sPath) ||
      l_cFile[3].length() != 32) {
    m_sSgnTimeStamp.Clear();
    m_sSgnFileDigest.Clear();
    m_sSgnStructureDigest.Clear();
    SetLastError(ERR_CORRUPT);
    return false;
  }
  m_sSgnTimeStamp = l_cFile[1];
  m_sSgnFileDigest = l_cFile[2];
  m_sSgnStructureDigest = l_cFile[3];
  return true;
}

// Reads the signature file only while no value is held; one successful read also fills the values
// for the other two getters. On failure the output is not touched.
bool KR_Signer::getSignatureOfFileInSgnFile(wxString* p_psValue) {
  if (m_sSgnFileDigest.empty() && !readSignatureFile()) return false;
  *p_psValue = m_sSgnFileDigest;
  return true;
}

bool KR_Signer::getSignatureOfStructureInSgnFile(wxString* p_psValue) {
  if (m_sSgnStructureDigest.empty() && !readSignatureFile()) return false;
  *p_psValue = m_sSgnStructureDigest;
  return true;
}

bool KR_Signer::getTimeStampInSgnFile(wxString* p_psValue) {
  if (m_sSgnTimeStamp.empty() && !readSignatureFile()) return false;
  *p_psValue = m_sSgnTimeStamp;
  return true;
}

// The return value says whether an answer was found, the output what it is. If only the layout was
// edited, the file check gives true with "changed", and the structure check true with "unchanged".
bool KR_Signer::Verify(bool p_bStructure, bool* p_pbUnchanged) {
  wxString l_sStored;
  // The stored value comes first, so a missing signature file ends the check before the net is
  // serialised and hashed.
  if (!(p_bStructure ? getSignatureOfStructureInSgnFile(&l_sStored)
                     : getSignatureOfFileInSgnFile(&l_sStored))) {
    return false;
  }
  const wxString l_sFresh = p_bStructure ? getSignatureOfStructure() : getSignatureOfFile();
  if (l_sFresh.empty()) {
    SetLastError(ERR_CREATE);
    return false;
  }
  if (l_sStored == l_sFresh) {
    *p_pbUnchanged = true;
    return true;
  }
  // Already filled here, because Digest sets it together with the fresh digest obtained above.
  const std::string& l_sFolded = p_bStructure ? m_sStructureFolded : m_sFileFolded;
  if (l_sStored == wxString::FromAscii(l_sFolded.c_str())) {
    // Stays set for later verifications too, until another path is set.
    m_bUsedFolded = true;
    *p_pbUnchanged = true;
    return true;
  }
  *p_pbUnchanged = false;
  return true;
}

bool KR_Signer::verifyFile(bool* p_pbUnchanged) { return Verify(false, p_pbUnchanged); }

bool KR_Signer::verifyStructure(bool* p_pbUnchanged) { return Verify(true, p_pbUnchanged); }
