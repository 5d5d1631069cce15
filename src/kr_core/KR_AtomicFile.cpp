#include "kr_core/KR_AtomicFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kr_core/kr_utilities.h"
#include "zelk/auxi/PlainFile.h"
#include "zelk/auxi/SafeReplace.h"

namespace {

std::function<int(KR_AtomicFile::Step)>& FaultHook() {
  static std::function<int(KR_AtomicFile::Step)> s_fnHook;
  return s_fnHook;
}

bool Fail(wxString* p_psError, const wxString& p_sReason) {
  if (p_psError) *p_psError = p_sReason;
  return false;
}

wxString FromBytes(const std::string& p_sPath) { return wxString(p_sPath.c_str(), *wxConvFileName); }

// 0 when the step worked, else the error number (one a test injects, or the system's).
int RunStep(KR_AtomicFile::Step p_eStep, const std::function<int()>& p_fnStep) {
  if (FaultHook())
    if (int l_nError = FaultHook()(p_eStep)) return l_nError;
  return p_fnStep();
}

// Writes straight into the session's file, which it does not own; a short write is an error.
class FileOutput : public wxOutputStream {
 public:
  explicit FileOutput(FILE* p_pFile) : m_pFile(p_pFile) {}

 protected:
  size_t OnSysWrite(const void* p_pBuffer, size_t p_nSize) override {
    const size_t l_nWritten = fwrite(p_pBuffer, 1, p_nSize, m_pFile);
    if (l_nWritten != p_nSize) m_lasterror = wxSTREAM_WRITE_ERROR;
    return l_nWritten;
  }

 private:
  FILE* m_pFile;
};

}  // namespace

wxOutputStream* KR_AtomicFile::Session::GetOutputStream() {
  if (!m_pFile) return nullptr;
  if (!m_pcOut) m_pcOut.reset(new FileOutput(m_pFile));
  return m_pcOut.get();
}

void KR_AtomicFile::SetFault(const std::function<int(Step)>& p_fnHook) { FaultHook() = p_fnHook; }

bool KR_AtomicFile::Session::Open(const wxString& p_sPath, wxString* p_psError) {
  Discard();
  wxFileName l_cGiven(p_sPath);
  if (!l_cGiven.IsOk() || l_cGiven.GetFullName().IsEmpty()) return Fail(p_psError, wxT("No file name was given."));
  std::string l_sRefusal;
  const std::string l_sTarget = zelkmc::aux::followLinks(std::string(p_sPath.fn_str()), &l_sRefusal);
  if (!l_sRefusal.empty()) return Fail(p_psError, FromBytes(l_sRefusal));
  if (l_sTarget.empty()) return Fail(p_psError, wxString::Format(wxT("The link \"%s\" leads to no file."), p_sPath));
  const std::string l_sFolder = zelkmc::aux::folderOf(l_sTarget);
  struct stat l_cStat;
  if (stat(l_sFolder.c_str(), &l_cStat) != 0 || !S_ISDIR(l_cStat.st_mode))
    return Fail(p_psError, wxString::Format(wxT("The folder \"%s\" does not exist."), FromBytes(l_sFolder)));

  const std::string l_sPrefix = zelkmc::aux::temporaryPrefix(l_sTarget.substr(l_sTarget.rfind('/') + 1));
  std::string l_sTemp;
  const int l_nTemp = zelkmc::aux::makeTemporary(l_sFolder, l_sPrefix, &l_sTemp);
  // A second descriptor keeps the lock until the rename is done; the stream closes the first.
  const int l_nHold = l_nTemp >= 0 ? fcntl(l_nTemp, F_DUPFD_CLOEXEC, 0) : -1;
  FILE* l_pTemp = l_nHold >= 0 ? fdopen(l_nTemp, "wb") : nullptr;
  if (!l_pTemp) {
    const int l_nError = errno;
    if (l_nTemp >= 0) {
      unlink(l_sTemp.c_str());
      close(l_nTemp);
    }
    if (l_nHold >= 0) close(l_nHold);
    return Fail(p_psError, wxString::Format(wxT("No temporary file could be made in \"%s\": %s."),
                                            FromBytes(l_sFolder), KR_AtomicFile::ErrorText(l_nError)));
  }
  m_sPath = p_sPath;
  m_sTarget = l_sTarget;
  m_sFolder = l_sFolder;
  m_sPrefix = l_sPrefix;
  m_sTemp = l_sTemp;
  m_pFile = l_pTemp;
  m_nHold = l_nHold;
  return true;
}

wxString KR_AtomicFile::Session::GetTemporaryPath() const { return m_pFile ? FromBytes(m_sTemp) : wxString(); }

void KR_AtomicFile::Session::Discard() {
  m_pcOut.reset();
  if (m_pFile) {
    fclose(m_pFile);
    m_pFile = nullptr;
    unlink(m_sTemp.c_str());
  }
  if (m_bPrepared) unlink(m_sTemp.c_str());
  m_bPrepared = false;
  if (m_nHold >= 0) close(m_nHold);
  m_nHold = -1;
}

bool KR_AtomicFile::Session::Commit(wxString* p_psError) { return Prepare(p_psError) && PutInPlace(p_psError); }

bool KR_AtomicFile::Session::Prepare(wxString* p_psError) {
  if (!m_pFile) return Fail(p_psError, wxT("No file is being written."));
  FILE* l_pFile = m_pFile;
  m_pFile = nullptr;
  const bool l_bStreamOk = !m_pcOut || m_pcOut->IsOk();
  m_pcOut.reset();
  wxString l_sReason;
  bool l_bOk = l_bStreamOk && ferror(l_pFile) == 0 && fflush(l_pFile) == 0;
  if (!l_bOk) l_sReason = wxT("Writing the file failed.");
  if (l_bOk) {
    const int l_nFile = fileno(l_pFile);
    zelkmc::aux::takeOverPermissions(l_nFile, m_sTarget);
    // The text reaches the disk before the name can point to it.
    if (int l_nError = RunStep(SAVE_SYNC_FILE, [&] { return fsync(l_nFile) == 0 ? 0 : errno; })) {
      l_bOk = false;
      l_sReason = wxT("The file could not be written to the disk: ") + ErrorText(l_nError) + wxT(".");
    }
  }
  if (fclose(l_pFile) != 0 && l_bOk) {
    l_bOk = false;
    l_sReason = wxT("The file could not be closed.");
  }
  // The temporary file's name reaches the disk before it can replace the target.
  if (l_bOk) {
    if (int l_nError = RunStep(SAVE_SYNC_FOLDER, [&] { return zelkmc::aux::syncFolder(m_sFolder); })) {
      l_bOk = false;
      l_sReason = wxString::Format(wxT("The folder \"%s\" could not be written to the disk: %s."),
                                   FromBytes(m_sFolder), ErrorText(l_nError));
    }
  }
  if (!l_bOk) {
    unlink(m_sTemp.c_str());
    close(m_nHold);
    m_nHold = -1;
    return Fail(p_psError, l_sReason);
  }
  m_bPrepared = true;
  return true;
}

bool KR_AtomicFile::Session::PutInPlace(wxString* p_psError) {
  if (!m_bPrepared) return Fail(p_psError, wxT("No file is being written."));
  m_bPrepared = false;
  wxString l_sReason;
  // A failed rename is a failed write: the previous file stays as it was, and the text is never
  // copied over it instead. The new name reaches the disk after.
  const int l_nRenamed = RunStep(SAVE_RENAME, [&] { return rename(m_sTemp.c_str(), m_sTarget.c_str()) == 0 ? 0 : errno; });
  if (l_nRenamed) {
    l_sReason = wxString::Format(wxT("The file \"%s\" could not be replaced: %s."), m_sPath, ErrorText(l_nRenamed));
    unlink(m_sTemp.c_str());
  }
  close(m_nHold);
  m_nHold = -1;
  if (l_nRenamed) return Fail(p_psError, l_sReason);
  if (int l_nError = zelkmc::aux::syncFolder(m_sFolder))
    KR_LOGWARNING_(wxString::Format(wxT("The folder \"%s\" could not be written to the disk: %s."),
                                    FromBytes(m_sFolder), ErrorText(l_nError)));
  zelkmc::aux::removeLeftTemporaries(m_sFolder, m_sPrefix, [](const std::string& p_sRemoved) {
    KR_LOGDEBUG_(wxT("removed the temporary file of an interrupted save: ") + FromBytes(p_sRemoved));
  });
  return true;
}

namespace {

// A copy of a file that a pair's commit replaces, kept beside it in a temporary file of its own
// (locked, so that no clean-up takes it) until the pair is in place; the copy goes when the
// keeper does, unless it was put back.
class KeptFile {
 public:
  KeptFile() = default;
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  ~KeptFile() {
    if (m_nFile < 0) return;
    if (!m_sCopy.empty()) unlink(m_sCopy.c_str());
    close(m_nFile);
  }

  // Copies the target, where it is a file; where there is none, nothing is kept and putting
  // back removes what took its place. False with the reason when the copy could not be made.
  bool Take(const std::string& p_sTarget, const std::string& p_sFolder, const std::string& p_sPrefix,
            wxString* p_psError) {
    struct stat l_cStat;
    if (lstat(p_sTarget.c_str(), &l_cStat) != 0) {
      if (errno == ENOENT) return true;
      return Fail(p_psError, KR_AtomicFile::ErrorText(errno));
    }
    m_bExisted = true;
    // A folder is not replaced by a rename, so nothing of it needs to come back.
    if (!S_ISREG(l_cStat.st_mode)) return true;
    const int l_nFrom = open(p_sTarget.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (l_nFrom < 0) return Fail(p_psError, KR_AtomicFile::ErrorText(errno));
    m_nFile = zelkmc::aux::makeTemporary(p_sFolder, p_sPrefix, &m_sCopy);
    int l_nError = m_nFile < 0 ? errno : 0;
    if (m_nFile < 0) m_sCopy.clear();
    char l_achBuffer[65536];
    while (!l_nError) {
      const ssize_t l_nRead = read(l_nFrom, l_achBuffer, sizeof l_achBuffer);
      if (l_nRead < 0 && errno == EINTR) continue;
      if (l_nRead <= 0) {
        l_nError = l_nRead < 0 ? errno : 0;
        break;
      }
      for (ssize_t l_nDone = 0; l_nDone < l_nRead && !l_nError;) {
        const ssize_t l_nWritten = write(m_nFile, l_achBuffer + l_nDone, size_t(l_nRead - l_nDone));
        if (l_nWritten < 0 && errno != EINTR) l_nError = errno;
        if (l_nWritten > 0) l_nDone += l_nWritten;
      }
    }
    close(l_nFrom);
    if (!l_nError) {
      zelkmc::aux::takeOverPermissions(m_nFile, p_sTarget);
      // Put back, the copy must be on the disk before its name replaces the file.
      if (fsync(m_nFile) != 0) l_nError = errno;
    }
    if (l_nError) return Fail(p_psError, KR_AtomicFile::ErrorText(l_nError));
    return true;
  }

  // Gives the target its previous content again. False with the reason when it could not.
  bool PutBack(const std::string& p_sTarget, const std::string& p_sFolder, wxString* p_psError) {
    if (!m_sCopy.empty()) {
      if (rename(m_sCopy.c_str(), p_sTarget.c_str()) != 0) return Fail(p_psError, KR_AtomicFile::ErrorText(errno));
      m_sCopy.clear();
    } else if (!m_bExisted) {
      if (unlink(p_sTarget.c_str()) != 0) return Fail(p_psError, KR_AtomicFile::ErrorText(errno));
    } else {
      return Fail(p_psError, wxT("it is no file that could be kept"));
    }
    zelkmc::aux::syncFolder(p_sFolder);
    return true;
  }

 private:
  int m_nFile = -1;
  std::string m_sCopy;
  bool m_bExisted = false;
};

}  // namespace

bool KR_AtomicFile::CommitPair(Session& p_rFirst, Session& p_rSecond, wxString* p_psError, int* p_pnFailed) {
  auto l_fFailed = [&](int p_nWhich) {
    p_rFirst.Discard();
    p_rSecond.Discard();
    if (p_pnFailed) *p_pnFailed = p_nWhich;
    return false;
  };
  if (p_pnFailed) *p_pnFailed = 0;
  if (!p_rFirst.Prepare(p_psError)) return l_fFailed(1);
  if (!p_rSecond.Prepare(p_psError)) return l_fFailed(2);
  KeptFile l_cKept;
  wxString l_sReason;
  if (!l_cKept.Take(p_rFirst.m_sTarget, p_rFirst.m_sFolder, p_rFirst.m_sPrefix, &l_sReason)) {
    Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be copied aside, to be put back should its pair fail: %s."),
                                     p_rFirst.m_sPath, l_sReason));
    return l_fFailed(1);
  }
  if (!p_rFirst.PutInPlace(p_psError)) return l_fFailed(1);
  if (p_rSecond.PutInPlace(p_psError)) return true;
  if (p_pnFailed) *p_pnFailed = 2;
  if (l_cKept.PutBack(p_rFirst.m_sTarget, p_rFirst.m_sFolder, &l_sReason)) return false;
  if (p_pnFailed) *p_pnFailed = 3;
  if (p_psError)
    *p_psError += wxString::Format(wxT(" The file \"%s\" it belongs with could not be put back as it was: %s."),
                                   p_rFirst.m_sPath, l_sReason);
  return false;
}

bool KR_AtomicFile::Write(const wxString& p_sPath, const BodyWriter& p_fnWriteBody, wxString* p_psError) {
  Session l_cSession;
  if (!l_cSession.Open(p_sPath, p_psError)) return false;
  wxString l_sReason;
  bool l_bOk;
  {
    // The session keeps the file; the stream only writes into it.
    wxFFile l_cFile(l_cSession.GetStream());
    {
      wxFFileOutputStream l_cOut(l_cFile);
      if (!l_cOut.IsOk()) {
        l_bOk = false;
        l_sReason = wxT("The temporary file could not be opened for writing.");
      } else if (!p_fnWriteBody(l_cOut, &l_sReason)) {
        l_bOk = false;
        if (l_sReason.IsEmpty()) l_sReason = wxT("Writing the file failed.");
      } else {
        l_cOut.Sync();
        l_bOk = l_cOut.IsOk();
        if (!l_bOk) l_sReason = wxT("Writing the file failed.");
      }
    }
    l_cFile.Detach();
  }
  if (!l_bOk) return Fail(p_psError, l_sReason);  // the session removes the temporary file
  return l_cSession.Commit(p_psError);
}

bool KR_AtomicFile::WriteText(const wxString& p_sPath, const wxString& p_sText, wxString* p_psError) {
  const wxScopedCharBuffer l_cBytes = p_sText.utf8_str();
  return Write(
      p_sPath,
      [&l_cBytes](wxOutputStream& p_rOut, wxString* p_psReason) {
        if (p_rOut.WriteAll(l_cBytes.data(), l_cBytes.length())) return true;
        *p_psReason = wxT("The text could not be written.");
        return false;
      },
      p_psError);
}

bool KR_AtomicFile::Append(const wxString& p_sPath, const wxString& p_sText, wxString* p_psError) {
  std::string l_sRefusal;
  const std::string l_sTarget = zelkmc::aux::followLinks(std::string(p_sPath.fn_str()), &l_sRefusal);
  if (!l_sRefusal.empty()) return Fail(p_psError, FromBytes(l_sRefusal));
  if (l_sTarget.empty()) return Fail(p_psError, wxString::Format(wxT("The link \"%s\" leads to no file."), p_sPath));
  // The file the links lead to, never through a link put there since, and never waiting on a
  // pipe: only a plain file is written to.
  const std::string l_sKind = zelkmc::aux::notPlainKind(l_sTarget);
  if (!l_sKind.empty())
    return Fail(p_psError, wxString::Format(wxT("\"%s\" is %s, not a file; nothing was written to it."), p_sPath,
                                            wxString::FromUTF8(l_sKind)));
  const int l_nFile = open(l_sTarget.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (l_nFile < 0)
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" cannot be opened for writing: %s."), p_sPath,
                                            ErrorText(errno)));
  struct stat l_cStat;
  if (fstat(l_nFile, &l_cStat) != 0 || !S_ISREG(l_cStat.st_mode)) {
    close(l_nFile);
    return Fail(p_psError, wxString::Format(wxT("\"%s\" is no file; nothing was written to it."), p_sPath));
  }
  const wxScopedCharBuffer l_cBytes = p_sText.utf8_str();
  const char* l_pchAt = l_cBytes.data();
  size_t l_nLeft = l_cBytes.length();
  int l_nError = 0;
  while (l_nLeft > 0) {
    const ssize_t l_nWritten = write(l_nFile, l_pchAt, l_nLeft);
    if (l_nWritten < 0 && errno == EINTR) continue;
    if (l_nWritten <= 0) {
      l_nError = l_nWritten < 0 ? errno : EIO;
      break;
    }
    l_pchAt += l_nWritten;
    l_nLeft -= size_t(l_nWritten);
  }
  if (close(l_nFile) != 0 && l_nError == 0) l_nError = errno;
  if (l_nError != 0)
    return Fail(p_psError, wxString::Format(wxT("The file \"%s\" could not be written: %s."), p_sPath, ErrorText(l_nError)));
  return true;
}

wxString KR_AtomicFile::ErrorText(int p_nError) { return wxString::FromUTF8(strerror(p_nError)); }
