#include "kr_core/KR_TextFile.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_utilities.h"

const size_t KR_TextLines::HEAD_SIZE = 4096;
const size_t KR_TextLines::MARK_STEP = 64;

namespace {

bool OpenQuietly(wxTextFile& p_cFile, const wxString& p_sPath) {
  wxLogNull l_cQuiet;
  return p_cFile.Open(p_sPath);
}

bool Fail(wxString* p_psReason, const wxString& p_sReason) {
  if (p_psReason) *p_psReason = p_sReason;
  return false;
}

wxString CannotOpen(const wxString& p_sPath) { return wxT("The file ") + p_sPath + wxT(" cannot be opened."); }

wxString OutOfMemory(const wxString& p_sPath) {
  return wxT("The file ") + p_sPath + wxT(" is too large to be read here: the memory ran out while it was read.");
}

// The bytes the program can still take: what is left of its address space limit and of its data
// limit, and what the system has free (memory and swap), whichever is smallest; -1 when none is
// known. Memory that the allocator holds free for new blocks counts as left: after memory ran
// out once, the blocks freed stay mapped in the allocator's arenas, and counting them as used
// would refuse every later file until the program ends.
unsigned long long MemoryLeft() {
  unsigned long long l_nLeft = ~0ULL;
  unsigned long long l_nPages = 0, l_nResident = 0, l_nShared = 0, l_nText = 0, l_nLibrary = 0, l_nData = 0;
  {
    std::ifstream l_cStatm("/proc/self/statm");
    l_cStatm >> l_nPages >> l_nResident >> l_nShared >> l_nText >> l_nLibrary >> l_nData;
  }
  const unsigned long long l_nPage = (unsigned long long)sysconf(_SC_PAGESIZE);
  const unsigned long long l_nReusable = mallinfo2().fordblks;
  const auto l_fLeftOf = [&](int p_nResource, unsigned long long p_nUsedPages) {
    struct rlimit l_cLimit;
    if (getrlimit(p_nResource, &l_cLimit) != 0 || l_cLimit.rlim_cur == RLIM_INFINITY) return;
    const unsigned long long l_nMapped = p_nUsedPages * l_nPage;
    const unsigned long long l_nUsed = l_nMapped > l_nReusable ? l_nMapped - l_nReusable : 0;
    l_nLeft = std::min<unsigned long long>(l_nLeft, l_cLimit.rlim_cur > l_nUsed ? l_cLimit.rlim_cur - l_nUsed : 0);
  };
  l_fLeftOf(RLIMIT_AS, l_nPages);
  l_fLeftOf(RLIMIT_DATA, l_nData);
  std::ifstream l_cInfo("/proc/meminfo");
  std::string l_sKey;
  unsigned long long l_nKiB = 0, l_nFree = 0;
  bool l_bKnown = false;
  while (l_cInfo >> l_sKey >> l_nKiB) {
    if (l_sKey == "MemAvailable:" || l_sKey == "SwapFree:") {
      l_nFree += l_nKiB << 10;
      l_bKnown = true;
    }
    l_cInfo.ignore(64, '\n');
  }
  // What the allocator holds free is the program's, whatever the system has left besides.
  if (l_bKnown) l_nLeft = std::min(l_nLeft, l_nFree + l_nReusable);
  return l_nLeft;
}

bool IsWide(wxBOM p_eBom) {
  return p_eBom == wxBOM_UTF16BE || p_eBom == wxBOM_UTF16LE || p_eBom == wxBOM_UTF32BE || p_eBom == wxBOM_UTF32LE;
}

// Opens the file and reads its head as KR_ReadTextHead describes (the byte order mark kept);
// the file's size and the mark found.
bool OpenHead(wxFFile& p_cFile, const wxString& p_sPath, unsigned p_nFactor, std::string* p_psHead,
              unsigned long long* p_pnSize, wxBOM* p_peBom, wxString* p_psReason) {
  {
    wxLogNull l_cQuiet;
    // A named pipe, a device or a socket is refused before anything opens it.
    wxString l_sReason;
    if (!KR_CheckPlainFile(p_sPath, &l_sReason)) return Fail(p_psReason, l_sReason);
    FILE* l_pFile = KR_OpenPlainFile(p_sPath, nullptr);
    if (!l_pFile) return Fail(p_psReason, CannotOpen(p_sPath));
    p_cFile.Attach(l_pFile, p_sPath);
  }
  const wxFileOffset l_nLength = p_cFile.Length();
  if (l_nLength < 0) return Fail(p_psReason, CannotOpen(p_sPath));
  *p_pnSize = (unsigned long long)l_nLength;
  if (!KR_TextFits(p_sPath, *p_pnSize, p_nFactor, p_psReason)) return false;
  p_psHead->resize(KR_TextLines::HEAD_SIZE);
  const size_t l_nRead = p_cFile.Read(&(*p_psHead)[0], KR_TextLines::HEAD_SIZE);
  if (p_cFile.Error()) return Fail(p_psReason, wxT("The file ") + p_sPath + wxT(" could not be read."));
  p_psHead->resize(l_nRead);
  *p_peBom = wxConvAuto::DetectBOM(p_psHead->data(), p_psHead->size());
  return true;
}

// False, with the reason, when the head shows that the file is no text: a NUL byte where units
// are single bytes.
bool HoldsText(const wxString& p_sPath, const std::string& p_sHead, wxBOM p_eBom, wxString* p_psReason) {
  if (!IsWide(p_eBom) && p_sHead.find('\0') != std::string::npos)
    return Fail(p_psReason, wxT("The file ") + p_sPath + wxT(" is not read: it holds no text."));
  return true;
}

}  // namespace

bool KR_OpenTextFile(wxTextFile& p_cFile, const wxString& p_sPath, wxString* p_psReason) {
  wxString l_sReason;
  // The text is held whole, several times its size: a file beyond the bound of a net's text is
  // refused before a byte of it is read.
  wxULongLong l_nSize = wxInvalidSize;
  if (wxFileName::FileExists(p_sPath)) {
    wxLogNull l_cQuiet;
    l_nSize = wxFileName::GetSize(p_sPath);
  }
  // A named pipe, a device or a socket is refused before the toolkit opens it.
  const wxString l_sNotPlain = KR_NotPlainFile(p_sPath);
  if (!l_sNotPlain.empty())
    l_sReason = l_sNotPlain;
  else if (l_nSize != wxInvalidSize && l_nSize.GetValue() > KR_NetFileContainer::MAX_TEXT_SIZE)
    l_sReason = wxString::Format(wxT("The file %s is larger than %zu bytes and is not read."), p_sPath,
                                 KR_NetFileContainer::MAX_TEXT_SIZE);
  else if (l_nSize != wxInvalidSize) {
    try {
      if (OpenQuietly(p_cFile, p_sPath)) return true;
      l_sReason = CannotOpen(p_sPath);
    } catch (const std::bad_alloc&) {
      p_cFile.Close();
      l_sReason = OutOfMemory(p_sPath);
    }
  } else
    l_sReason = CannotOpen(p_sPath);
  KR_LOGERROR_(KR_AT(l_sReason));
  if (p_psReason) *p_psReason = l_sReason;
  return false;
}

bool KR_TextFits(const wxString& p_sPath, unsigned long long p_nSize, unsigned p_nFactor, wxString* p_psReason) {
  if (p_nSize > KR_NetFileContainer::MAX_TEXT_SIZE)
    return Fail(p_psReason, wxString::Format(wxT("The file %s is larger than %zu bytes and is not read."), p_sPath,
                                             KR_NetFileContainer::MAX_TEXT_SIZE));
  return KR_MemoryFits(p_sPath, p_nSize * std::max(p_nFactor, 1u), p_psReason);
}

bool KR_MemoryFits(const wxString& p_sPath, unsigned long long p_nNeeded, wxString* p_psReason) {
  const unsigned long long l_nNeeded = p_nNeeded;
  const unsigned long long l_nLeft = MemoryLeft();
  if (l_nNeeded > l_nLeft)
    return Fail(p_psReason, wxString::Format(wxT("The file %s is not read: it needs about %llu MiB, and only %llu MiB "
                                                 "of memory are left."),
                                             p_sPath, (l_nNeeded >> 20) + 1, l_nLeft >> 20));
  return true;
}

bool KR_ReadTextHead(const wxString& p_sPath, unsigned p_nFactor, std::string* p_psHead, bool* p_pbWhole,
                     wxString* p_psReason) {
  wxFFile l_cFile;
  unsigned long long l_nSize = 0;
  wxBOM l_eBom = wxBOM_None;
  if (!OpenHead(l_cFile, p_sPath, p_nFactor, p_psHead, &l_nSize, &l_eBom, p_psReason) ||
      !HoldsText(p_sPath, *p_psHead, l_eBom, p_psReason))
    return false;
  *p_pbWhole = p_psHead->size() >= l_nSize;
  if (l_eBom == wxBOM_UTF8) p_psHead->erase(0, 3);
  return true;
}

bool KR_TextLines::Open(const wxString& p_sPath, wxString* p_psReason, const HeadCheck& p_fnHead, unsigned p_nFactor) {
  Close();
  wxString l_sReason;
  bool l_bRead = false;
  try {
    l_bRead = Load(p_sPath, &l_sReason, p_fnHead, p_nFactor);
  } catch (const std::bad_alloc&) {
    l_sReason = OutOfMemory(p_sPath);
  }
  if (l_bRead) {
    m_sName = p_sPath;
    return true;
  }
  Close();
  // A head check that refuses without a reason reports the refusal itself.
  if (!l_sReason.empty()) KR_LOGERROR_(KR_AT(l_sReason));
  if (p_psReason) *p_psReason = l_sReason;
  return false;
}

void KR_TextLines::Close() {
  m_sName.clear();
  std::string().swap(m_sBytes);
  std::vector<size_t>().swap(m_vMarks);
  m_nLines = m_nCursorLine = m_nCursorAt = 0;
  m_bUtf8 = true;
}

bool KR_TextLines::Load(const wxString& p_sPath, wxString* p_psReason, const HeadCheck& p_fnHead, unsigned p_nFactor) {
  wxFFile l_cFile;
  unsigned long long l_nSize = 0;
  wxBOM l_eBom = wxBOM_None;
  // The bytes are held once; the lines given out and the net built from them take the rest.
  if (!OpenHead(l_cFile, p_sPath, p_nFactor, &m_sBytes, &l_nSize, &l_eBom, p_psReason)) return false;
  const bool l_bWide = IsWide(l_eBom);
  if (!l_bWide && p_fnHead) {
    const size_t l_nMark = l_eBom == wxBOM_UTF8 ? 3 : 0;
    if (!p_fnHead(m_sBytes.substr(l_nMark), m_sBytes.size() >= l_nSize, p_psReason)) return false;
  }
  if (!HoldsText(p_sPath, m_sBytes, l_eBom, p_psReason)) return false;
  // The rest, never beyond the bound of a net's text even where the file grows meanwhile.
  m_sBytes.reserve(size_t(std::min<unsigned long long>(l_nSize, KR_NetFileContainer::MAX_TEXT_SIZE)));
  char l_achBuffer[65536];
  while (true) {
    const size_t l_nRead = l_cFile.Read(l_achBuffer, sizeof l_achBuffer);
    if (l_cFile.Error()) return Fail(p_psReason, wxT("The file ") + p_sPath + wxT(" could not be read."));
    if (l_nRead == 0) break;
    if (m_sBytes.size() + l_nRead > KR_NetFileContainer::MAX_TEXT_SIZE)
      return KR_TextFits(p_sPath, m_sBytes.size() + l_nRead, 1, p_psReason);
    m_sBytes.append(l_achBuffer, l_nRead);
  }
  if (l_bWide) {
    // Units of 16 or 32 bits are turned into UTF-8 once, so that lines are found by their bytes.
    wxString l_sText(m_sBytes.data(), wxConvAuto(), m_sBytes.size());
    std::string().swap(m_sBytes);
    m_sBytes = l_sText.utf8_string();
    m_bUtf8 = true;
  } else {
    if (l_eBom == wxBOM_UTF8) m_sBytes.erase(0, 3);
    m_bUtf8 = m_sBytes.empty() || wxConvUTF8.ToWChar(nullptr, 0, m_sBytes.data(), m_sBytes.size()) != wxCONV_FAILED;
  }
  Index();
  return true;
}

size_t KR_TextLines::NextLine(size_t p_nAt, size_t* p_pnEnd) const {
  const char* l_pchBegin = m_sBytes.data();
  const size_t l_nSize = m_sBytes.size();
  size_t l_nAt = p_nAt;
  while (l_nAt < l_nSize && l_pchBegin[l_nAt] != '\n' && l_pchBegin[l_nAt] != '\r') ++l_nAt;
  *p_pnEnd = l_nAt;
  if (l_nAt == l_nSize) return l_nSize;
  if (l_pchBegin[l_nAt] == '\r' && l_nAt + 1 < l_nSize && l_pchBegin[l_nAt + 1] == '\n') return l_nAt + 2;
  return l_nAt + 1;
}

void KR_TextLines::Index() {
  m_nLines = 0;
  m_vMarks.clear();
  size_t l_nEnd = 0;
  for (size_t l_nAt = 0; l_nAt < m_sBytes.size(); l_nAt = NextLine(l_nAt, &l_nEnd)) {
    if (m_nLines % MARK_STEP == 0) m_vMarks.push_back(l_nAt);
    ++m_nLines;
  }
  m_nCursorLine = 0;
  m_nCursorAt = 0;
}

wxString KR_TextLines::GetLine(size_t p_nLine) const {
  if (p_nLine >= m_nLines) return wxString();
  if (p_nLine < m_nCursorLine || p_nLine - m_nCursorLine >= MARK_STEP) {
    m_nCursorLine = p_nLine - p_nLine % MARK_STEP;
    m_nCursorAt = m_vMarks[p_nLine / MARK_STEP];
  }
  size_t l_nEnd = 0;
  while (m_nCursorLine < p_nLine) {
    m_nCursorAt = NextLine(m_nCursorAt, &l_nEnd);
    ++m_nCursorLine;
  }
  NextLine(m_nCursorAt, &l_nEnd);
  const char* l_pchLine = m_sBytes.data() + m_nCursorAt;
  const size_t l_nLength = l_nEnd - m_nCursorAt;
  return m_bUtf8 ? wxString::FromUTF8(l_pchLine, l_nLength) : wxString(l_pchLine, wxConvISO8859_1, l_nLength);
}
