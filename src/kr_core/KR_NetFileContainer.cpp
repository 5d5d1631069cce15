#include "kr_core/KR_NetFileContainer.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <memory>

const wxChar* const KR_NetFileContainer::ENTRY_NAME = wxT("model.xml");
const size_t KR_NetFileContainer::MAX_TEXT_SIZE = size_t(1) << 30;

namespace {

bool Fail(wxString* p_psError, const wxString& p_sReason) {
  if (p_psError) *p_psError = p_sReason;
  return false;
}

// A temporary file is private; the saved net gets the previous file's permissions, or those
// of a newly created file.
void TakeOverPermissions(const wxString& p_sTemp, const wxString& p_sTarget) {
  struct stat l_cStat;
  mode_t l_nMode;
  if (stat(p_sTarget.fn_str(), &l_cStat) == 0) {
    l_nMode = l_cStat.st_mode & 07777;
  } else {
    mode_t l_nMask = umask(0);
    umask(l_nMask);
    l_nMode = 0666 & ~l_nMask;
  }
  chmod(p_sTemp.fn_str(), l_nMode);
}

}  // namespace

bool KR_NetFileContainer::Save(const wxString& p_sPath, bool p_bZip,
                               const std::function<bool(wxOutputStream&)>& p_fnWriteBody,
                               wxString* p_psError) {
  wxFileName l_cTarget(p_sPath);
  if (!l_cTarget.IsOk() || l_cTarget.GetFullName().IsEmpty())
    return Fail(p_psError, wxT("No file name was given."));
  wxString l_sFolder = l_cTarget.GetPath();
  if (l_sFolder.IsEmpty()) l_sFolder = wxT(".");
  if (!wxDirExists(l_sFolder))
    return Fail(p_psError, wxString::Format(wxT("The folder \"%s\" does not exist."), l_sFolder));

  wxString l_sTemp;
  {
    wxLogNull l_cQuiet;
    l_sTemp = wxFileName::CreateTempFileName(l_sFolder + wxFileName::GetPathSeparator() +
                                             wxT(".") + l_cTarget.GetName());
  }
  if (l_sTemp.IsEmpty())
    return Fail(p_psError,
                wxString::Format(wxT("No temporary file could be made in \"%s\"."), l_sFolder));

  bool l_bOk = true;
  wxString l_sReason;
  {
    wxFFileOutputStream l_cFile(l_sTemp, wxT("wb"));
    if (!l_cFile.IsOk()) {
      l_bOk = false;
      l_sReason = wxString::Format(wxT("The file \"%s\" could not be opened for writing."), l_sTemp);
    } else if (p_bZip) {
      wxZipOutputStream l_cZip(l_cFile, -1, wxConvLocal);
      if (!l_cZip.IsOk() || !l_cZip.PutNextEntry(ENTRY_NAME, wxDateTime::Now())) {
        l_bOk = false;
        l_sReason = wxT("The zip archive could not be started.");
      } else if (!p_fnWriteBody(l_cZip)) {
        l_bOk = false;
        l_sReason = wxT("The net could not be written.");
      }
      if (!l_cZip.Close() && l_bOk) {
        l_bOk = false;
        l_sReason = wxT("The zip archive could not be completed.");
      }
    } else if (!p_fnWriteBody(l_cFile)) {
      l_bOk = false;
      l_sReason = wxT("The net could not be written.");
    }
    if (l_bOk && !l_cFile.IsOk()) {
      l_bOk = false;
      l_sReason = wxT("Writing the file failed.");
    }
    if (!l_cFile.Close() && l_bOk) {
      l_bOk = false;
      l_sReason = wxT("The file could not be closed.");
    }
  }
  if (l_bOk) TakeOverPermissions(l_sTemp, p_sPath);
  if (l_bOk && !wxRenameFile(l_sTemp, p_sPath, true)) {
    l_bOk = false;
    l_sReason = wxString::Format(wxT("The file \"%s\" could not be replaced."), p_sPath);
  }
  if (!l_bOk) {
    wxLogNull l_cQuiet;
    wxRemoveFile(l_sTemp);
    return Fail(p_psError, l_sReason);
  }
  return true;
}

bool KR_NetFileContainer::ReadAll(wxInputStream& p_cIn, std::string* p_psText, wxString* p_psError,
                                  const wxString& p_sWhat) {
  p_psText->clear();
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
        if (!ReadAll(l_cZip, p_psText, p_psError, wxT("The entry \"model.xml\""))) return false;
        if (p_pbZipped) *p_pbZipped = true;
        return true;
      }
    }
  }
  wxFFileInputStream l_cPlain(p_sPath, wxT("rb"));
  if (!l_cPlain.IsOk())
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be opened."), p_sPath));
  return ReadAll(l_cPlain, p_psText, p_psError, wxString::Format(wxT("The file \"%s\""), p_sPath));
}
