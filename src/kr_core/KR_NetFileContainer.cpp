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
#include "kr_core/KR_PlainFile.h"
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
  // A named pipe, a device or a socket is refused before anything opens it: opening a pipe
  // waits for a writer for ever.
  wxString l_sReason;
  FILE* l_pProbe = KR_OpenPlainFile(p_sPath, &l_sReason);
  if (!l_pProbe) return Fail(p_psError, l_sReason);
  fclose(l_pProbe);
  return true;
}

// The plain file as a stream, or null when it cannot be opened as one.
std::unique_ptr<wxFFileInputStream> PlainStream(const wxString& p_sPath) {
  FILE* l_pFile = KR_OpenPlainFile(p_sPath, nullptr);
  return l_pFile ? std::make_unique<wxFFileInputStream>(l_pFile) : std::unique_ptr<wxFFileInputStream>();
}

// Finds the entry "model.xml" in the zip stream and opens it (*p_pbFound is then set), its size
// from the zip directory in *p_pnClaimed (-1 when the directory gives none). False, with the
// reason, when the directory's word on the entry is refused; true without the flag when the
// stream is no zip archive or holds no such entry.
bool OpenEntry(wxZipInputStream& p_cZip, bool* p_pbFound, wxFileOffset* p_pnClaimed, wxString* p_psError) {
  *p_pbFound = false;
  std::unique_ptr<wxZipEntry> l_pcEntry;
  while (p_cZip.IsOk() && (l_pcEntry.reset(p_cZip.GetNextEntry()), l_pcEntry)) {
    if (l_pcEntry->GetInternalName() != KR_NetFileContainer::ENTRY_NAME) continue;
    if (!p_cZip.OpenEntry(*l_pcEntry)) return true;
    // The zip directory tells what the entry unpacks to: too much, or much more than its
    // packed size, is refused before anything is unpacked.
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
    *p_pnClaimed = l_nClaimed;
    *p_pbFound = true;
    return true;
  }
  return true;
}

const wxChar* const g_pchEntryWhat = wxT("The entry \"model.xml\"");

// Reads the entry "model.xml" when the file is a zip archive holding it (*p_pbFound is then
// set). False, with the reason, when the entry is refused or cannot be read; the entry may not
// unpack to more than the directory said.
bool LoadEntry(const wxString& p_sPath, std::string* p_psText, bool* p_pbFound, wxString* p_psError) {
  *p_pbFound = false;
  wxLogNull l_cQuiet;
  std::unique_ptr<wxFFileInputStream> l_pcFile = PlainStream(p_sPath);
  if (!l_pcFile || !l_pcFile->IsOk()) return true;
  wxZipInputStream l_cZip(*l_pcFile, wxConvLocal);
  bool l_bFound = false;
  wxFileOffset l_nClaimed = -1;
  if (!OpenEntry(l_cZip, &l_bFound, &l_nClaimed, p_psError)) return false;
  if (!l_bFound) return true;
  const bool l_bKnown = l_nClaimed >= 0;
  if (!KR_NetFileContainer::ReadAll(l_cZip, p_psText, p_psError, g_pchEntryWhat, l_bKnown ? size_t(l_nClaimed) : 0,
                                    l_bKnown ? size_t(l_nClaimed) : KR_NetFileContainer::MAX_TEXT_SIZE))
    return false;
  *p_pbFound = true;
  return true;
}

// The entry "model.xml" of a zip archive whose directory gives its size, unpacked as it is
// parsed, never held whole; each pass opens the archive again. It may not unpack to more than
// the directory said.
class EntryText : public KR_XmlReaderParser::Source {
 public:
  // False when the file holds no such entry, or on a refusal (with its reason).
  bool Open(const wxString& p_sPath, bool* p_pbFound, wxString* p_psError) {
    m_sPath = p_sPath;
    return Start(p_pbFound, p_psError);
  }
  bool Rewind() override {
    if (m_nAt == 0 && m_pcZip) return true;
    bool l_bFound = false;
    wxString l_sIgnored;
    return Start(&l_bFound, &l_sIgnored) && l_bFound;
  }
  long Read(char* p_pchBuffer, size_t p_nSize) override {
    if (!m_pcZip) return -1;
    if (p_nSize == 0) return 0;
    m_pcZip->Read(p_pchBuffer, p_nSize);
    const size_t l_nRead = m_pcZip->LastRead();
    if (m_nAt + l_nRead > m_nSize) {
      m_sFailure = wxString(g_pchEntryWhat) + wxT(" holds more than its zip directory says");
      return -1;
    }
    m_nAt += l_nRead;
    if (l_nRead == 0 && !m_pcZip->Eof() && !m_pcZip->IsOk()) {
      m_sFailure = wxString(g_pchEntryWhat) + wxT(" could not be read");
      return -1;
    }
    return static_cast<long>(l_nRead);
  }
  size_t Size() const override { return m_nSize; }
  wxString Failure() const override { return m_sFailure; }
  // Whether the directory gave the entry's size (else it is read whole instead).
  bool SizeKnown() const { return m_bKnown; }

 private:
  bool Start(bool* p_pbFound, wxString* p_psError) {
    wxLogNull l_cQuiet;
    m_pcZip.reset();
    m_pcFile = PlainStream(m_sPath);
    m_nAt = 0;
    *p_pbFound = false;
    if (!m_pcFile || !m_pcFile->IsOk()) return true;
    m_pcZip = std::make_unique<wxZipInputStream>(*m_pcFile, wxConvLocal);
    wxFileOffset l_nClaimed = -1;
    if (!OpenEntry(*m_pcZip, p_pbFound, &l_nClaimed, p_psError)) return false;
    m_bKnown = l_nClaimed >= 0;
    m_nSize = m_bKnown ? size_t(l_nClaimed) : 0;
    return true;
  }

  wxString m_sPath;
  std::unique_ptr<wxFFileInputStream> m_pcFile;
  std::unique_ptr<wxZipInputStream> m_pcZip;
  size_t m_nSize = 0;
  size_t m_nAt = 0;
  bool m_bKnown = false;
  wxString m_sFailure;
};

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
    m_pFile = KR_OpenPlainFile(p_sPath, nullptr);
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
  std::unique_ptr<wxFFileInputStream> l_pcPlain = PlainStream(p_sPath);
  if (!l_pcPlain || !l_pcPlain->IsOk())
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened."), p_sPath));
  const wxFileOffset l_nLength = l_pcPlain->GetLength();
  return ReadAll(*l_pcPlain, p_psText, p_psError, wxString::Format(wxT("The file \"%s\""), p_sPath),
                 l_nLength > 0 ? size_t(l_nLength) : 0);
}

std::unique_ptr<KR_XmlReaderParser::Source> KR_NetFileContainer::Open(const wxString& p_sPath, bool* p_pbZipped,
                                                                     wxString* p_psError) {
  if (p_pbZipped) *p_pbZipped = false;
  if (!CheckExists(p_sPath, p_psError)) return nullptr;
  auto l_pcEntry = std::make_unique<EntryText>();
  bool l_bFound = false;
  if (!l_pcEntry->Open(p_sPath, &l_bFound, p_psError)) return nullptr;
  if (l_bFound) {
    if (p_pbZipped) *p_pbZipped = true;
    if (l_pcEntry->SizeKnown()) return l_pcEntry;
    // Without its size in the directory, the entry is unpacked whole within the bound.
    auto l_pcHeld = std::make_unique<HeldText>();
    if (!LoadEntry(p_sPath, &l_pcHeld->m_sText, &l_bFound, p_psError)) return nullptr;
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
