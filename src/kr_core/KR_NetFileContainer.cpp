#include "kr_core/KR_NetFileContainer.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"

const wxChar* const KR_NetFileContainer::ENTRY_NAME = wxT("model.xml");
const size_t KR_NetFileContainer::MAX_TEXT_SIZE = size_t(1) << 30;
const size_t KR_NetFileContainer::MAX_DENSE_SIZE = size_t(16) << 20;
const unsigned KR_NetFileContainer::MAX_RATIO = 200;

namespace {

bool Fail(wxString* p_psError, const wxString& p_sReason) {
  if (p_psError) *p_psError = p_sReason;
  return false;
}

}  // namespace

bool KR_NetFileContainer::Save(const wxString& p_sPath, bool p_bZip,
                               const std::function<bool(wxOutputStream&)>& p_fnWriteBody,
                               wxString* p_psError) {
  return KR_AtomicFile::Write(
      p_sPath,
      [&](wxOutputStream& p_cFile, wxString* p_psReason) {
        if (!p_bZip) {
          if (p_fnWriteBody(p_cFile)) return true;
          *p_psReason = wxT("The net could not be written.");
          return false;
        }
        wxZipOutputStream l_cZip(p_cFile, -1, wxConvLocal);
        bool l_bOk = true;
        if (!l_cZip.IsOk() || !l_cZip.PutNextEntry(ENTRY_NAME, wxDateTime::Now())) {
          l_bOk = false;
          *p_psReason = wxT("The zip archive could not be started.");
        } else if (!p_fnWriteBody(l_cZip)) {
          l_bOk = false;
          *p_psReason = wxT("The net could not be written.");
        }
        if (!l_cZip.Close() && l_bOk) {
          l_bOk = false;
          *p_psReason = wxT("The zip archive could not be completed.");
        }
        return l_bOk;
      },
      p_psError);
}

bool KR_NetFileContainer::ReadAll(wxInputStream& p_cIn, std::string* p_psText, wxString* p_psError,
                                  const wxString& p_sWhat, size_t p_nExpected, size_t p_nLimit) {
  p_psText->clear();
  p_nLimit = std::min(p_nLimit, MAX_TEXT_SIZE);
  // A size known beforehand is refused before anything is read.
  if (p_nExpected > MAX_TEXT_SIZE) return Fail(p_psError, p_sWhat + wxT(" is too large to be read as a net."));
  // Grown by appending alone, the text would hold up to twice its size.
  if (p_nExpected > 0) p_psText->reserve(p_nExpected);
  char l_aBuffer[65536];
  while (true) {
    p_cIn.Read(l_aBuffer, sizeof(l_aBuffer));
    size_t l_nRead = p_cIn.LastRead();
    if (l_nRead > 0) {
      if (p_psText->size() + l_nRead > p_nLimit) {
        p_psText->clear();
        p_psText->shrink_to_fit();
        return Fail(p_psError, p_nLimit < MAX_TEXT_SIZE
                                   ? p_sWhat + wxT(" holds more than its zip directory says.")
                                   : p_sWhat + wxT(" is too large to be read as a net."));
      }
      p_psText->append(l_aBuffer, l_nRead);
    }
    if (p_cIn.Eof()) return true;
    if (!p_cIn.IsOk()) return Fail(p_psError, p_sWhat + wxT(" could not be read."));
    if (l_nRead == 0) return true;
  }
}

namespace {

// True when the path names a file that can be opened for reading; otherwise false with the
// system's reason (a folder is no file, though it can be opened).
bool CheckExists(const wxString& p_sPath, wxString* p_psError) {
  if (p_sPath.IsEmpty()) return Fail(p_psError, wxT("No file name was given."));
  const wxScopedCharBuffer l_sBytes = p_sPath.fn_str();
  struct stat l_cStat;
  if (stat(l_sBytes.data(), &l_cStat) != 0) {
    const int l_nError = errno;
    if (l_nError == ENOENT)
      return Fail(p_psError, wxString::Format(wxT("The file \"%s\" does not exist."), p_sPath));
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened: %s."), p_sPath,
                                            KR_AtomicFile::ErrorText(l_nError)));
  }
  if (S_ISDIR(l_cStat.st_mode))
    return Fail(p_psError, wxString::Format(wxT("\"%s\" is a folder, not a net file."), p_sPath));
  const int l_nProbe = open(l_sBytes.data(), O_RDONLY | O_CLOEXEC);
  if (l_nProbe < 0)
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened: %s."), p_sPath,
                                            KR_AtomicFile::ErrorText(errno)));
  close(l_nProbe);
  return true;
}

// Reads the entry "model.xml" when the file is a zip archive holding it (*p_pbFound is then
// set). False, with the reason, when the entry is refused or cannot be read.
bool LoadEntry(const wxString& p_sPath, std::string* p_psText, bool* p_pbFound, wxString* p_psError) {
  *p_pbFound = false;
  wxLogNull l_cQuiet;
  wxFFileInputStream l_cFile(p_sPath, wxT("rb"));
  if (!l_cFile.IsOk()) return true;
  wxZipInputStream l_cZip(l_cFile, wxConvLocal);
  std::unique_ptr<wxZipEntry> l_pcEntry;
  while (l_cZip.IsOk() && (l_pcEntry.reset(l_cZip.GetNextEntry()), l_pcEntry)) {
    if (l_pcEntry->GetInternalName() != KR_NetFileContainer::ENTRY_NAME) continue;
    if (!l_cZip.OpenEntry(*l_pcEntry)) return true;
    // The zip directory tells what the entry unpacks to: too much, or much more than its
    // packed size, is refused before anything is unpacked; and the entry may not unpack to
    // more than the directory said.
    const wxString l_sWhat = wxT("The entry \"model.xml\"");
    const wxFileOffset l_nClaimed = l_pcEntry->GetSize();
    const wxFileOffset l_nPacked = l_pcEntry->GetCompressedSize();
    const size_t l_nMax = KR_NetFileContainer::MAX_TEXT_SIZE;
    const unsigned l_nRatio = KR_NetFileContainer::MAX_RATIO;
    if (l_nClaimed > wxFileOffset(l_nMax))
      return Fail(p_psError, wxString::Format(wxT("%s would unpack to %s, more than a net file may hold (%s)."),
                                              l_sWhat, wxFileName::GetHumanReadableSize(wxULongLong(l_nClaimed)),
                                              wxFileName::GetHumanReadableSize(wxULongLong(l_nMax))));
    if (l_nClaimed > wxFileOffset(KR_NetFileContainer::MAX_DENSE_SIZE) && l_nPacked >= 0 &&
        l_nClaimed / l_nRatio > l_nPacked)
      return Fail(p_psError, wxString::Format(wxT("%s would unpack to %s from %s, more than %u times its packed "
                                                  "size; no net file is packed so densely."),
                                              l_sWhat, wxFileName::GetHumanReadableSize(wxULongLong(l_nClaimed)),
                                              wxFileName::GetHumanReadableSize(wxULongLong(l_nPacked)), l_nRatio));
    const bool l_bKnown = l_nClaimed >= 0;
    if (!KR_NetFileContainer::ReadAll(l_cZip, p_psText, p_psError, l_sWhat, l_bKnown ? size_t(l_nClaimed) : 0,
                                      l_bKnown ? size_t(l_nClaimed) : l_nMax))
      return false;
    *p_pbFound = true;
    return true;
  }
  return true;
}

// An unpacked entry's text, held whole.
class HeldText : public KR_XmlReaderParser::Source {
 public:
  std::string m_sText;

  bool Rewind() override {
    m_nAt = 0;
    return true;
  }
  long Read(char* p_pchBuffer, size_t p_nSize) override {
    const size_t l_nCount = std::min(p_nSize, m_sText.size() - m_nAt);
    memcpy(p_pchBuffer, m_sText.data() + m_nAt, l_nCount);
    m_nAt += l_nCount;
    return static_cast<long>(l_nCount);
  }
  size_t Size() const override { return m_sText.size(); }

 private:
  size_t m_nAt = 0;
};

// A plain file, read as far as the size it had when it was opened, through the same open file
// at each pass (a save, which replaces the file by a rename, does not change what is read).
class FileText : public KR_XmlReaderParser::Source {
 public:
  ~FileText() override {
    if (m_pFile) fclose(m_pFile);
  }
  bool Open(const wxString& p_sPath) {
    m_pFile = fopen(p_sPath.fn_str(), "rbe");
    struct stat l_cStat;
    if (!m_pFile || fstat(fileno(m_pFile), &l_cStat) != 0 || !S_ISREG(l_cStat.st_mode)) return false;
    m_nSize = size_t(l_cStat.st_size);
    return true;
  }
  bool Rewind() override {
    m_nAt = 0;
    clearerr(m_pFile);
    return fseeko(m_pFile, 0, SEEK_SET) == 0;
  }
  long Read(char* p_pchBuffer, size_t p_nSize) override {
    const size_t l_nCount = std::min(p_nSize, m_nSize - m_nAt);
    if (l_nCount == 0) return 0;
    const size_t l_nRead = fread(p_pchBuffer, 1, l_nCount, m_pFile);
    // A file that shrank while it was read is no text to parse.
    if (l_nRead == 0) return -1;
    m_nAt += l_nRead;
    return static_cast<long>(l_nRead);
  }
  size_t Size() const override { return m_nSize; }

 private:
  FILE* m_pFile = nullptr;
  size_t m_nSize = 0;
  size_t m_nAt = 0;
};

}  // namespace

bool KR_NetFileContainer::Load(const wxString& p_sPath, std::string* p_psText, bool* p_pbZipped,
                               wxString* p_psError) {
  if (!p_psText) return Fail(p_psError, wxT("Nothing to read into."));
  p_psText->clear();
  if (p_pbZipped) *p_pbZipped = false;
  if (!CheckExists(p_sPath, p_psError)) return false;
  bool l_bFound = false;
  if (!LoadEntry(p_sPath, p_psText, &l_bFound, p_psError)) return false;
  if (l_bFound) {
    if (p_pbZipped) *p_pbZipped = true;
    return true;
  }
  wxFFileInputStream l_cPlain(p_sPath, wxT("rb"));
  if (!l_cPlain.IsOk())
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened."), p_sPath));
  const wxFileOffset l_nLength = l_cPlain.GetLength();
  return ReadAll(l_cPlain, p_psText, p_psError, wxString::Format(wxT("The file \"%s\""), p_sPath),
                 l_nLength > 0 ? size_t(l_nLength) : 0);
}

std::unique_ptr<KR_XmlReaderParser::Source> KR_NetFileContainer::Open(const wxString& p_sPath, bool* p_pbZipped,
                                                                     wxString* p_psError) {
  if (p_pbZipped) *p_pbZipped = false;
  if (!CheckExists(p_sPath, p_psError)) return nullptr;
  auto l_pcHeld = std::make_unique<HeldText>();
  bool l_bFound = false;
  if (!LoadEntry(p_sPath, &l_pcHeld->m_sText, &l_bFound, p_psError)) return nullptr;
  if (l_bFound) {
    if (p_pbZipped) *p_pbZipped = true;
    return l_pcHeld;
  }
  auto l_pcFile = std::make_unique<FileText>();
  if (!l_pcFile->Open(p_sPath)) {
    Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened."), p_sPath));
    return nullptr;
  }
  if (l_pcFile->Size() > MAX_TEXT_SIZE) {
    Fail(p_psError, wxString::Format(wxT("The file \"%s\" is too large to be read as a net."), p_sPath));
    return nullptr;
  }
  return l_pcFile;
}
