#include "zelk/auxi/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace aux {

namespace {

std::string KindOf(mode_t p_mode) {
  if (S_ISREG(p_mode)) return std::string();
  if (S_ISDIR(p_mode)) return "a folder";
  if (S_ISFIFO(p_mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(p_mode)) return "a character device";
  if (S_ISBLK(p_mode)) return "a block device";
  if (S_ISSOCK(p_mode)) return "a socket";
  return "no plain file";
}

}  // namespace

std::string notPlainKind(const std::string& p_path) {
  struct stat l_stat;
  if (stat(p_path.c_str(), &l_stat) != 0) return std::string();
  return KindOf(l_stat.st_mode);
}

int openPlainFile(const std::string& p_path, std::string* p_kind) {
  // Looked at first, so that nothing is opened that opening alone could harm (a tape, a
  // terminal); then opened without waiting and looked at again.
  std::string l_kind = notPlainKind(p_path);
  int l_file = -1;
  if (l_kind.empty()) {
    l_file = open(p_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (l_file < 0) return -1;
    struct stat l_stat;
    if (fstat(l_file, &l_stat) != 0) {
      const int l_error = errno;
      close(l_file);
      errno = l_error;
      return -1;
    }
    l_kind = KindOf(l_stat.st_mode);
  }
  if (!l_kind.empty()) {
    if (l_file >= 0) close(l_file);
    if (p_kind) *p_kind = l_kind;
    errno = EINVAL;
    return -1;
  }
  // A plain file is read as any: waiting where the file system makes its reader wait.
  const int l_flags = fcntl(l_file, F_GETFL);
  if (l_flags >= 0) fcntl(l_file, F_SETFL, l_flags & ~O_NONBLOCK);
  return l_file;
}

std::FILE* openPlainStream(const std::string& p_path, std::string* p_kind) {
  const int l_file = openPlainFile(p_path, p_kind);
  if (l_file < 0) return nullptr;
  std::FILE* l_stream = fdopen(l_file, "rb");
  if (!l_stream) {
    const int l_error = errno;
    close(l_file);
    errno = l_error;
  }
  return l_stream;
}

std::FILE* openNetText(const std::string& p_path) {
  std::string l_kind;
  std::FILE* l_stream = openPlainStream(p_path, &l_kind);
  if (!l_stream && !l_kind.empty()) throw exc::Exc(ZELK_FILELINE, p_path + " is " + l_kind + ", not a file");
  return l_stream;
}

}  // namespace aux
}  // namespace zelkmc
