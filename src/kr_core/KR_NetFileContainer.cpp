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
#include <memory>
#include <string>
#include <vector>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"

const wxChar* const KR_NetFileContainer::ENTRY_NAME = wxT("model.xml");
const size_t KR_NetFileContainer::MAX_TEXT_SIZE = size_t(1) << 30;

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
                                  const wxString& p_sWhat, size_t p_nExpected) {
  p_psText->clear();
  // Grown by appending alone, the text would hold up to twice its size.
  if (p_nExpected > 0 && p_nExpected <= MAX_TEXT_SIZE) p_psText->reserve(p_nExpected);
  char l_aBuffer[65536];
  while (true) {
    p_cIn.Read(l_aBuffer, sizeof(l_aBuffer));
    size_t l_nRead = p_cIn.LastRead();
    if (l_nRead > 0) {
      if (p_psText->size() + l_nRead > MAX_TEXT_SIZE)
        return Fail(p_psError, p_sWhat + wxT(" is too large to be read as a net."));
      p_psText->append(l_aBuffer, l_nRead);
    }
    if (p_cIn.Eof()) return true;
    if (!p_cIn.IsOk()) return Fail(p_psError, p_sWhat + wxT(" could not be read."));
    if (l_nRead == 0) return true;
  }
}

bool KR_NetFileContainer::Load(const wxString& p_sPath, std::string* p_psText, bool* p_pbZipped,
                               wxString* p_psError) {
  if (!p_psText) return Fail(p_psError, wxT("Nothing to read into."));
  if (p_pbZipped) *p_pbZipped = false;
  if (!wxFileExists(p_sPath))
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" does not exist."), p_sPath));
  {
    wxLogNull l_cQuiet;
    wxFFileInputStream l_cFile(p_sPath, wxT("rb"));
    if (l_cFile.IsOk()) {
      wxZipInputStream l_cZip(l_cFile, wxConvLocal);
      std::unique_ptr<wxZipEntry> l_pcEntry;
      while (l_cZip.IsOk() && (l_pcEntry.reset(l_cZip.GetNextEntry()), l_pcEntry)) {
        if (l_pcEntry->GetInternalName() != ENTRY_NAME) continue;
        if (!l_cZip.OpenEntry(*l_pcEntry)) break;
        // The size an entry claims is believed only as far as deflating could give it.
        const wxFileOffset l_nClaimed = l_pcEntry->GetSize();
        const wxFileOffset l_nPacked = l_pcEntry->GetCompressedSize();
        const size_t l_nExpected =
            l_nClaimed > 0 && l_nPacked > 0 && l_nClaimed / 1100 <= l_nPacked ? size_t(l_nClaimed) : 0;
        if (!ReadAll(l_cZip, p_psText, p_psError, wxT("The entry \"model.xml\""), l_nExpected)) return false;
        if (p_pbZipped) *p_pbZipped = true;
        return true;
      }
    }
  }
  wxFFileInputStream l_cPlain(p_sPath, wxT("rb"));
  if (!l_cPlain.IsOk())
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened."), p_sPath));
  const wxFileOffset l_nLength = l_cPlain.GetLength();
  return ReadAll(l_cPlain, p_psText, p_psError, wxString::Format(wxT("The file \"%s\""), p_sPath),
                 l_nLength > 0 ? size_t(l_nLength) : 0);
}
