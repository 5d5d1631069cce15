/*
 * Speaks to a steering server over a bare socket, so that tests control each byte and its timing.
 * The constructor connects over loopback, Write and Read move raw bytes, and Value adds
 * compression and the wait for the acknowledgement. ReadByServer, HungUp and Trickle find out what
 * the server did with the connection. All share one descriptor, which the destructor closes.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringClient.h>

namespace steering_test {

RawConnection::RawConnection(unsigned short p_nPort, const char* p_pchSource, bool p_bReadVersion) {
  m_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (p_pchSource != nullptr) {
    sockaddr_in l_cSource{};
    l_cSource.sin_family = AF_INET;
    ::inet_pton(AF_INET, p_pchSource, &l_cSource.sin_addr);
    // The port is left at zero, so the system picks a free one and only the source address is
    // fixed.
    EXPECT_EQ(::bind(m_nFd, reinterpret_cast<sockaddr*>(&l_cSource), sizeof l_cSource), 0);
  }
  sockaddr_in l_cAddr{};
  l_cAddr.sin_family = AF_INET;
  l_cAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  l_cAddr.sin_port = htons(p_nPort);
  EXPECT_EQ(::connect(m_nFd, reinterpret_cast<sockaddr*>(&l_cAddr), sizeof l_cAddr), 0);
  // After ten seconds without data recv fails, so a silent server makes a test fail instead of
  // hang.
  timeval l_cTimeout{10, 0};
  ::setsockopt(m_nFd, SOL_SOCKET, SO_RCVTIMEO, &l_cTimeout, sizeof l_cTimeout);
  // When the version is not read here, its four bytes are still the first thing the next Read
  // returns.
  if (p_bReadVersion) {
    EXPECT_EQ(Read(4), U32(krsa::STEERING_PROTOCOL_VERSION));
  }
}

RawConnection::~RawConnection() { ::close(m_nFd); }

void RawConnection::Write(const std::string& p_s) {
  size_t l_nDone = 0;
  while (l_nDone < p_s.size()) {
    // The flag turns a connection closed by the server into an error return, where SIGPIPE would
    // end the test program. send may also take only part of the data, hence the loop.
    ssize_t l_n = ::send(m_nFd, p_s.data() + l_nDone, p_s.size() - l_nDone, MSG_NOSIGNAL);
    if (l_n <= 0) return;
    l_nDone += size_t(l_n);
  }
}

std::string RawConnection::Read(size_t p_n) {
  std::string l_s(p_n, '\0');
  size_t l_nGot = 0;
  while (l_nGot < p_n) {
    ssize_t l_n = ::recv(m_nFd, &l_s[l_nGot], p_n - l_nGot, 0);
    if (l_n <= 0) break;
    l_nGot += size_t(l_n);
  }
  // After a close or a time-out the result is shorter than asked for, so comparing it with the
  // expected bytes fails.
  l_s.resize(l_nGot);
  return l_s;
}

bool RawConnection::Value(const std::string& p_s) {
  if (p_s.size() <= 100) {
    Write(p_s);
    return Read(1) == ACK;
  }
  // Above 100 bytes the value is compressed and its new length goes ahead as a value of its own.
  // That length has 8 bytes, so the call recurses only once, and 101 bytes need two
  // acknowledgements.
  const std::string l_sStream = Deflate(p_s);
  if (!Value(U64(l_sStream.size()))) return false;
  Write(l_sStream);
  return Read(1) == ACK;
}

namespace {

// An address as the system's table of TCP sockets writes it.
std::string TableAddress(const sockaddr_in& p_cAddress) {
  char l_ach[32];
  std::snprintf(l_ach, sizeof l_ach, "%08X:%04X", unsigned(p_cAddress.sin_addr.s_addr), unsigned(ntohs(p_cAddress.sin_port)));
  return l_ach;
}

}  // namespace

bool RawConnection::ReadByServer() const {
  sockaddr_in l_cOwn{}, l_cServer{};
  socklen_t l_nOwn = sizeof l_cOwn, l_nServer = sizeof l_cServer;
  if (::getsockname(m_nFd, reinterpret_cast<sockaddr*>(&l_cOwn), &l_nOwn) != 0 ||
      ::getpeername(m_nFd, reinterpret_cast<sockaddr*>(&l_cServer), &l_nServer) != 0)
    return false;
  const std::string l_sOwn = TableAddress(l_cOwn), l_sServer = TableAddress(l_cServer);
  // Lines of "slot: local remote state sent-unacknowledged:received-unread ...", in hexadecimal.
  std::ifstream l_cTable("/proc/net/tcp");
  std::string l_sLine;
  bool l_bSent = false, l_bRead = false;
  // Both ends are on this machine, so the connection has two rows. Unread bytes can wait in the
  // sender's queue or the receiver's, and both must be empty. The heading has no colon in its
  // fifth word and is skipped.
  while (std::getline(l_cTable, l_sLine)) {
    std::istringstream l_cLine(l_sLine);
    std::string l_sSlot, l_sLocal, l_sRemote, l_sState, l_sQueues;
    if (!(l_cLine >> l_sSlot >> l_sLocal >> l_sRemote >> l_sState >> l_sQueues)) continue;
    const size_t l_nColon = l_sQueues.find(':');
    if (l_nColon == std::string::npos) continue;
    if (l_sLocal == l_sOwn && l_sRemote == l_sServer)
      l_bSent = std::stoul(l_sQueues.substr(0, l_nColon), nullptr, 16) == 0;
    if (l_sLocal == l_sServer && l_sRemote == l_sOwn)
      l_bRead = std::stoul(l_sQueues.substr(l_nColon + 1), nullptr, 16) == 0;
  }
  return l_bSent && l_bRead;
}

bool RawConnection::HungUp() {
  char l_ach[4096];
  ssize_t l_n;
  // Data still waiting is thrown away to reach the end. Zero means an orderly close; a time-out or
  // a reset gives -1 and counts as not hung up.
  while ((l_n = ::recv(m_nFd, l_ach, sizeof l_ach, 0)) > 0) {
  }
  return l_n == 0;
}

}  // namespace steering_test

namespace steering_test {

size_t RawConnection::Trickle(const std::string& p_s, int p_nGapMs) {
  for (size_t l_nSent = 0; l_nSent < p_s.size(); ++l_nSent) {
    if (::send(m_nFd, &p_s[l_nSent], 1, MSG_NOSIGNAL) != 1) return l_nSent;
    const auto l_cNext = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_nGapMs);
    for (auto l_cNow = std::chrono::steady_clock::now(); l_cNow < l_cNext; l_cNow = std::chrono::steady_clock::now()) {
      pollfd l_c{m_nFd, POLLIN, 0};
      // The cast rounds down, so with 0.4 ms left the wait would be 0 and the loop would spin; the
      // extra millisecond prevents that.
      const int l_nWait = int(std::chrono::duration_cast<std::chrono::milliseconds>(l_cNext - l_cNow).count()) + 1;
      if (::poll(&l_c, 1, l_nWait) <= 0) continue;
      char l_ach[256];
      const ssize_t l_n = ::recv(m_nFd, l_ach, sizeof l_ach, MSG_DONTWAIT);
      // Bytes from the server are dropped and do not shorten the gap. On a close the current byte
      // has already gone out, so the count is its index plus one.
      if (l_n == 0 || (l_n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return l_nSent + 1;
    }
  }
  return p_s.size();
}

}  // namespace steering_test
