/*
 * Streams text through a 64 KiB buffer into a temporary file and renames that file over the target
 * on commit. The constructor settles the target, its folder and the temporary file; full buffers
 * go to writeAll, which remembers a failure. A negative m_file means nothing is open, which makes
 * discard harmless after a commit.
 */
#include "zelk/auxi/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "zelk/auxi/SafeReplace.h"

namespace zelkmc {
namespace aux {

namespace {
const size_t kBufferSize = 1 << 16;
}

ReplacingFile::Buffer::Buffer(ReplacingFile& p_owner) : m_owner(p_owner), m_bytes(kBufferSize) {
  setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
}

std::streambuf::int_type ReplacingFile::Buffer::overflow(int_type p_char) {
  // Called when the buffer is full: sync empties it, which makes room for the character that did
  // not fit.
  if (sync() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(p_char, traits_type::eof())) return traits_type::not_eof(p_char);
  *pptr() = traits_type::to_char_type(p_char);
  pbump(1);
  return p_char;
}

int ReplacingFile::Buffer::sync() {
  const size_t l_count = size_t(pptr() - pbase());
  setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
  return m_owner.writeAll(m_bytes.data(), l_count) ? 0 : -1;
}

ReplacingFile::ReplacingFile(const std::string& p_target) : m_buffer(*this), m_stream(&m_buffer) {
  m_target = followLinks(p_target, &m_refusal);
  // With no usable file name m_file stays -1, so is_open() is false and each later write or commit
  // fails.
  if (m_target.empty() || m_target.back() == '/') return;
  m_folder = folderOf(m_target);
  m_prefix = temporaryPrefix(m_target.substr(m_target.rfind('/') + 1));
  std::string l_temp;
  m_file = makeTemporary(m_folder, m_prefix, &l_temp);
  if (m_file >= 0) m_temp = l_temp;
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::writeAll(const char* p_bytes, size_t p_count) {
  // A failure is final: writing on after lost bytes would leave a gap in the text.
  if (m_file < 0 || m_failed) return false;
  while (p_count > 0) {
    const ssize_t l_written = ::write(m_file, p_bytes, p_count);
    if (l_written < 0 && errno == EINTR) continue;
    if (l_written <= 0) {
      m_failed = true;
      return false;
    }
    p_bytes += l_written;
    p_count -= size_t(l_written);
  }
  return true;
}

void ReplacingFile::discard() {
  if (m_file < 0) return;
  ::close(m_file);
  m_file = -1;
  ::unlink(m_temp.c_str());
  m_temp.clear();
}

bool ReplacingFile::commit() {
  if (m_file < 0) return false;
  // Text still in the buffer reaches writeAll only through this flush, so the failure checks must
  // come after it.
  m_stream.flush();
  bool l_ok = !m_stream.fail() && !m_failed;
  if (l_ok) {
    takeOverPermissions(m_file, m_target);
    // The text reaches the disk before the name can point to it, the temporary name before it
    // replaces the target, and the new name after.
    l_ok = ::fsync(m_file) == 0 && syncFolder(m_folder) == 0 &&
           std::rename(m_temp.c_str(), m_target.c_str()) == 0;
  }
  if (!l_ok) {
    discard();
    return false;
  }
  // The lock holds until the temporary file has its new name.
  ::close(m_file);
  m_file = -1;
  m_temp.clear();
  syncFolder(m_folder);
  // Runs after the rename, when this write's own file no longer bears a temporary name.
  removeLeftTemporaries(m_folder, m_prefix, nullptr);
  return true;
}

}  // namespace aux
}  // namespace zelkmc
