#include "zelk/auxi/SafeReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace zelkmc {
namespace aux {

namespace {

// Where the file system cannot lock a temporary file, one older than this counts as left by a
// write that never ended.
const time_t g_nStaleSeconds = 3600;
// The longest part of a file's name that goes into its temporary files' names, in bytes, so
// that those stay within the system's limit of a name.
const size_t g_nMaxNamePart = 200;
// mkstemp puts six characters after the prefix.
const size_t g_nUniquePart = 6;

bool SameFile(const struct stat& p_cA, const struct stat& p_cB) {
  return p_cA.st_dev == p_cB.st_dev && p_cA.st_ino == p_cB.st_ino;
}

}  // namespace

std::string folderOf(const std::string& p_sPath) {
  size_t l_nSlash = p_sPath.rfind('/');
  if (l_nSlash == std::string::npos) return ".";
  return l_nSlash == 0 ? std::string("/") : p_sPath.substr(0, l_nSlash);
}

std::string followLinks(std::string p_sPath, std::string* p_psRefusal) {
  for (int l_nHops = 0; l_nHops < 40; ++l_nHops) {
    struct stat l_cStat;
    if (lstat(p_sPath.c_str(), &l_cStat) != 0 || !S_ISLNK(l_cStat.st_mode)) return p_sPath;
    // The rule the kernel applies where it follows links itself (fs.protected_symlinks), so that
    // a save that reads the link here refuses what opening the path would.
    const std::string l_sFolder = folderOf(p_sPath);
    struct stat l_cFolder;
    if (stat(l_sFolder.c_str(), &l_cFolder) != 0) {
      if (p_psRefusal) *p_psRefusal = "The folder of the link \"" + p_sPath + "\" cannot be looked at. Nothing was written.";
      return std::string();
    }
    const bool l_bShared = (l_cFolder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (l_bShared && l_cStat.st_uid != geteuid() && l_cStat.st_uid != l_cFolder.st_uid) {
      if (p_psRefusal)
        *p_psRefusal = "The link \"" + p_sPath + "\" is not followed: it lies in the folder \"" + l_sFolder +
                       "\", where everyone may put files (sticky and writable by all), and it belongs neither to "
                       "you nor to the folder's owner. Nothing was written.";
      return std::string();
    }
    std::vector<char> l_vLink(PATH_MAX + 1);
    ssize_t l_nLength = readlink(p_sPath.c_str(), l_vLink.data(), l_vLink.size());
    if (l_nLength <= 0 || size_t(l_nLength) >= l_vLink.size()) return std::string();
    std::string l_sLink(l_vLink.data(), l_nLength);
    p_sPath = l_sLink[0] == '/' ? l_sLink : folderOf(p_sPath) + "/" + l_sLink;
  }
  return std::string();
}

// The start of the names of a file's temporary files: hidden, and telling which file they were for.
std::string temporaryPrefix(const std::string& p_sName) {
  return "." + p_sName.substr(0, g_nMaxNamePart) + ".save-";
}

// Removes the target's temporary files that no running write holds locked: what killed or
// crashed writes left. Where the file system cannot lock, only those older than an hour go, as
// a fresh one may belong to a write still running elsewhere.
void removeLeftTemporaries(const std::string& p_sFolder, const std::string& p_sPrefix,
                           const std::function<void(const std::string&)>& p_removed) {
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
        if (p_removed) p_removed(l_sPath);
    }
    close(l_nFile);
  }
  closedir(l_pDir);
}

// Makes the target's temporary file exclusively (a name nobody could plan for, never through a
// link) and locks it for the write's life, so that another write's clean-up leaves it alone.
// The descriptor, or -1 with errno set; the lock lives as long as any copy of the descriptor.
int makeTemporary(const std::string& p_sFolder, const std::string& p_sPrefix, std::string* p_psPath) {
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
void takeOverPermissions(int p_nFile, const std::string& p_sTarget) {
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

int syncFolder(const std::string& p_sFolder) {
  int l_nFolder = open(p_sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (l_nFolder < 0) return errno;
  int l_nError = fsync(l_nFolder) == 0 ? 0 : errno;
  close(l_nFolder);
  // Some file systems cannot sync a folder at all; that is no failed write.
  return l_nError == EINVAL || l_nError == ENOTSUP ? 0 : l_nError;
}

}  // namespace aux
}  // namespace zelkmc
