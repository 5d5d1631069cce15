#include "zelk/auxi/ReplacingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace zelkmc {
namespace aux {

namespace {
std::atomic<unsigned> s_nCounter{0};
}

ReplacingFile::ReplacingFile(const std::string& p_target) : m_target(p_target) {
  // Created exclusively with the usual permissions, in the target's folder so that the final
  // rename cannot cross file systems.
  for (int l_nTry = 0; l_nTry < 100; ++l_nTry) {
    std::string l_name = p_target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(s_nCounter++);
    int l_fd = ::open(l_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (l_fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    ::close(l_fd);
    m_temp = l_name;
    m_stream.open(m_temp, std::ios::out | std::ios::trunc | std::ios::binary);
    return;
  }
}

ReplacingFile::~ReplacingFile() {
  if (m_stream.is_open()) m_stream.close();
  if (!m_bCommitted && !m_temp.empty()) std::remove(m_temp.c_str());
}

bool ReplacingFile::commit() {
  if (!m_stream.is_open()) return false;
  m_stream.flush();
  bool l_bOk = !m_stream.fail();
  m_stream.close();
  l_bOk = l_bOk && !m_stream.fail();
  if (l_bOk && std::rename(m_temp.c_str(), m_target.c_str()) == 0) m_bCommitted = true;
  return m_bCommitted;
}

}  // namespace aux
}  // namespace zelkmc
