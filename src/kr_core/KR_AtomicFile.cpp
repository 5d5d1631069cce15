#include "kr_core/KR_AtomicFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kr_core/kr_utilities.h"

namespace {

// Where the file system cannot lock a temporary file, one older than this counts as left by a
// write that never ended.
const time_t g_nStaleSeconds = 3600;
// The longest part of a file's name that goes into its temporary files' names, in bytes, so
// that those stay within the system's limit of a name.
const size_t g_nMaxNamePart = 200;
// mkstemp puts six characters after the prefix.
const size_t g_nUniquePart = 6;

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

std::string FolderOf(const std::string& p_sPath) {
  size_t l_nSlash = p_sPath.rfind('/');
  if (l_nSlash == std::string::npos) return ".";
  return l_nSlash == 0 ? std::string("/") : p_sPath.substr(0, l_nSlash);
}

// The file a write replaces: the path itself or, for a symbolic link, the file the chain of
// links ends in (which need not exist yet), so that the link stays a link. Empty for a loop of
// links.
std::string FollowLinks(std::string p_sPath) {
  for (int l_nHops = 0; l_nHops < 40; ++l_nHops) {
    struct stat l_cStat;
    if (lstat(p_sPath.c_str(), &l_cStat) != 0 || !S_ISLNK(l_cStat.st_mode)) return p_sPath;
    std::vector<char> l_vLink(PATH_MAX + 1);
    ssize_t l_nLength = readlink(p_sPath.c_str(), l_vLink.data(), l_vLink.size());
    if (l_nLength <= 0 || size_t(l_nLength) >= l_vLink.size()) return std::string();
    std::string l_sLink(l_vLink.data(), l_nLength);
    p_sPath = l_sLink[0] == '/' ? l_sLink : FolderOf(p_sPath) + "/" + l_sLink;
  }
  return std::string();
}

// The start of the names of a file's temporary files: hidden, and telling which file they were for.
std::string TemporaryPrefix(const std::string& p_sName) {
  return "." + p_sName.substr(0, g_nMaxNamePart) + ".save-";
}

bool SameFile(const struct stat& p_cA, const struct stat& p_cB) {
  return p_cA.st_dev == p_cB.st_dev && p_cA.st_ino == p_cB.st_ino;
}

// Removes the target's temporary files that no running write holds locked: what killed or
// crashed writes left. Where the file system cannot lock, only those older than an hour go, as
// a fresh one may belong to a write still running elsewhere.
void RemoveLeftTemporaries(const std::string& p_sFolder, const std::string& p_sPrefix) {
  DIR* l_pDir = opendir(p_sFolder.c_str());
  if (!l_pDir) return;
  const time_t l_nBefore = time(nullptr) - g_nStaleSeconds;
  while (dirent* l_pEntry = readdir(l_pDir)) {
    const std::string l_sName = l_pEntry->d_name;
    if (l_sName.size() != p_sPrefix.size() + g_nUniquePart || l_sName.compare(0, p_sPrefix.size(), p_sPrefix) != 0)
      continue;
    const std::string l_sPath = p_sFolder + "/" + l_sName;
    // Never through a link, never blocking on a pipe.
    const int l_nFile = open(l_sPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (l_nFile < 0) continue;
    struct stat l_cOpened, l_cNamed;
    if (fstat(l_nFile, &l_cOpened) == 0 && S_ISREG(l_cOpened.st_mode)) {
      bool l_bLeft;
      if (flock(l_nFile, LOCK_EX | LOCK_NB) == 0)
        l_bLeft = true;
      else
        l_bLeft = errno != EWOULDBLOCK && l_cOpened.st_mtime < l_nBefore;
      // The name still leads to the file looked at.
      if (l_bLeft && lstat(l_sPath.c_str(), &l_cNamed) == 0 && SameFile(l_cOpened, l_cNamed) &&
          unlink(l_sPath.c_str()) == 0)
        KR_LOGDEBUG_(wxT("removed the temporary file of an interrupted save: ") + FromBytes(l_sPath));
    }
    close(l_nFile);
  }
  closedir(l_pDir);
}

// Makes the target's temporary file exclusively (a name nobody could plan for, never through a
// link) and locks it for the write's life, so that another write's clean-up leaves it alone.
// The descriptor, or -1 with errno set; the lock lives as long as any copy of the descriptor.
int MakeTemporary(const std::string& p_sFolder, const std::string& p_sPrefix, std::string* p_psPath) {
  for (int l_nTry = 0; l_nTry < 10; ++l_nTry) {
    *p_psPath = p_sFolder + "/" + p_sPrefix + std::string(g_nUniquePart, 'X');
    const int l_nFile = mkostemp(&(*p_psPath)[0], O_CLOEXEC);
    if (l_nFile < 0) return -1;
    const int l_nLock = flock(l_nFile, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    // A file system that locks nothing: the hour's rule of the clean-up protects the file.
    if (l_nLock != 0 && l_nLock != EWOULDBLOCK) return l_nFile;
    // Another write's clean-up may have taken the new file for a leftover in the moment
    // before it was locked (then it is gone or going): start again with a new name.
    struct stat l_cOpened, l_cNamed;
    if (l_nLock == 0 && fstat(l_nFile, &l_cOpened) == 0 && lstat(p_psPath->c_str(), &l_cNamed) == 0 &&
        SameFile(l_cOpened, l_cNamed))
      return l_nFile;
    close(l_nFile);
  }
  errno = EEXIST;
  return -1;
}

// A temporary file is private; the written file gets the previous file's permissions, or those
// of a newly created file.
void TakeOverPermissions(int p_nFile, const std::string& p_sTarget) {
  struct stat l_cStat;
  mode_t l_nMode;
  if (stat(p_sTarget.c_str(), &l_cStat) == 0) {
    l_nMode = l_cStat.st_mode & 07777;
  } else {
    mode_t l_nMask = umask(0);
    umask(l_nMask);
    l_nMode = 0666 & ~l_nMask;
  }
  fchmod(p_nFile, l_nMode);
}

int SyncFolder(const std::string& p_sFolder) {
  int l_nFolder = open(p_sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (l_nFolder < 0) return errno;
  int l_nError = fsync(l_nFolder) == 0 ? 0 : errno;
  close(l_nFolder);
  // Some file systems cannot sync a folder at all; that is no failed write.
  return l_nError == EINVAL || l_nError == ENOTSUP ? 0 : l_nError;
}

}  // namespace

void KR_AtomicFile::SetFault(const std::function<int(Step)>& p_fnHook) { FaultHook() = p_fnHook; }

bool KR_AtomicFile::Session::Open(const wxString& p_sPath, wxString* p_psError) {
  Discard();
  wxFileName l_cGiven(p_sPath);
  if (!l_cGiven.IsOk() || l_cGiven.GetFullName().IsEmpty()) return Fail(p_psError, wxT("No file name was given."));
  const std::string l_sTarget = FollowLinks(std::string(p_sPath.fn_str()));
  if (l_sTarget.empty()) return Fail(p_psError, wxString::Format(wxT("The link \"%s\" leads to no file."), p_sPath));
  const std::string l_sFolder = FolderOf(l_sTarget);
  struct stat l_cStat;
  if (stat(l_sFolder.c_str(), &l_cStat) != 0 || !S_ISDIR(l_cStat.st_mode))
    return Fail(p_psError, wxString::Format(wxT("The folder \"%s\" does not exist."), FromBytes(l_sFolder)));

  const std::string l_sPrefix = TemporaryPrefix(l_sTarget.substr(l_sTarget.rfind('/') + 1));
  std::string l_sTemp;
  const int l_nTemp = MakeTemporary(l_sFolder, l_sPrefix, &l_sTemp);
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
  if (m_pFile) {
    fclose(m_pFile);
    m_pFile = nullptr;
    unlink(m_sTemp.c_str());
  }
  if (m_nHold >= 0) close(m_nHold);
  m_nHold = -1;
}

bool KR_AtomicFile::Session::Commit(wxString* p_psError) {
  if (!m_pFile) return Fail(p_psError, wxT("No file is being written."));
  FILE* l_pFile = m_pFile;
  m_pFile = nullptr;
  wxString l_sReason;
  bool l_bOk = ferror(l_pFile) == 0 && fflush(l_pFile) == 0;
  if (!l_bOk) l_sReason = wxT("Writing the file failed.");
  if (l_bOk) {
    const int l_nFile = fileno(l_pFile);
    TakeOverPermissions(l_nFile, m_sTarget);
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
  // The temporary file's name reaches the disk before it replaces the target, and the new
  // name after. A failed rename is a failed write: the previous file stays as it was, and the
  // text is never copied over it instead.
  if (l_bOk) {
    if (int l_nError = RunStep(SAVE_SYNC_FOLDER, [&] { return SyncFolder(m_sFolder); })) {
      l_bOk = false;
      l_sReason = wxString::Format(wxT("The folder \"%s\" could not be written to the disk: %s."),
                                   FromBytes(m_sFolder), ErrorText(l_nError));
    }
  }
  if (l_bOk) {
    if (int l_nError = RunStep(SAVE_RENAME, [&] { return rename(m_sTemp.c_str(), m_sTarget.c_str()) == 0 ? 0 : errno; })) {
      l_bOk = false;
      l_sReason = wxString::Format(wxT("The file \"%s\" could not be replaced: %s."), m_sPath, ErrorText(l_nError));
    }
  }
  if (!l_bOk) unlink(m_sTemp.c_str());
  close(m_nHold);
  m_nHold = -1;
  if (!l_bOk) return Fail(p_psError, l_sReason);
  if (int l_nError = SyncFolder(m_sFolder))
    KR_LOGWARNING_(wxString::Format(wxT("The folder \"%s\" could not be written to the disk: %s."),
                                    FromBytes(m_sFolder), ErrorText(l_nError)));
  RemoveLeftTemporaries(m_sFolder, m_sPrefix);
  return true;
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

wxString KR_AtomicFile::ErrorText(int p_nError) { return wxString::FromUTF8(strerror(p_nError)); }
