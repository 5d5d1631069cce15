/*
 * Holds when a connection's wait began and when it must end, beside a duplicate of its socket
 * descriptor, and shuts the socket down through End for the first ending that arrives.
 */
#include "KR_SS_Watch.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

KR_SS_Watch::KR_SS_Watch(int p_nFd, long p_nSeconds) : m_nFd(p_nFd < 0 ? -1 : ::fcntl(p_nFd, F_DUPFD_CLOEXEC, 0)) {
  Begin(p_nSeconds);
}

KR_SS_Watch::~KR_SS_Watch() {
  if (m_nFd >= 0) ::close(m_nFd);
}

void KR_SS_Watch::Begin(long p_nSeconds) {
  const Clock::time_point l_cNow = Clock::now();
  m_nSince = l_cNow.time_since_epoch().count();
  m_nDeadline = (l_cNow + std::chrono::seconds(p_nSeconds)).time_since_epoch().count();
}

bool KR_SS_Watch::CloseIfOverdue(Clock::time_point p_cNow) {
  return p_cNow.time_since_epoch().count() >= m_nDeadline && End(OVERDUE);
}

bool KR_SS_Watch::Evict() { return End(EVICTED); }

void KR_SS_Watch::Finish() { End(FINISHED); }

bool KR_SS_Watch::End(Ending p_eEnding) {
  int l_nOpen = OPEN;
  // The swap succeeds for the first caller alone: when Evict and CloseIfOverdue race, one returns
  // true and the other leaves the ending as it is.
  if (!m_nEnding.compare_exchange_strong(l_nOpen, p_eEnding)) return false;
  if (m_nFd >= 0) ::shutdown(m_nFd, SHUT_RDWR);
  return true;
}
