#include "KR_SS_Watch.h"

#include <sys/socket.h>

KR_SS_Watch::KR_SS_Watch(int p_nFd, long p_nSeconds) : m_nFd(p_nFd) { Begin(p_nSeconds); }

void KR_SS_Watch::Begin(long p_nSeconds) {
  const Clock::time_point l_cNow = Clock::now();
  m_nSince = l_cNow.time_since_epoch().count();
  m_nDeadline = (l_cNow + std::chrono::seconds(p_nSeconds)).time_since_epoch().count();
}

bool KR_SS_Watch::CloseIfOverdue(Clock::time_point p_cNow) {
  return p_cNow.time_since_epoch().count() >= m_nDeadline && End(OVERDUE);
}

bool KR_SS_Watch::Evict() { return End(EVICTED); }

bool KR_SS_Watch::End(Ending p_eEnding) {
  int l_nOpen = OPEN;
  if (!m_nEnding.compare_exchange_strong(l_nOpen, p_eEnding)) return false;
  ::shutdown(m_nFd, SHUT_RDWR);
  return true;
}
