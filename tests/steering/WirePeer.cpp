/*
 * Plays the server's side of a steering connection from a prepared script and notes where the
 * client departs from it. The Script methods only append steps; WirePeer listens on a loopback
 * port, and its thread accepts one client and walks the steps in order. Framed values are
 * acknowledged by one byte and compressed above a size limit, while unframed ones are bare bytes.
 * Problems gather under a mutex, and Finish stops the thread, closes the sockets and returns them.
 */
#include "WirePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>

namespace steering_test {

namespace {

// The largest size that travels as it is: 100 bytes go raw, 101 compressed. Nothing on the wire
// says which form follows, so both ends must use the same limit.
const size_t kRawLimit = 100;

std::string Where(size_t p_nIndex, const std::string& p_sLabel) {
  return "step " + std::to_string(p_nIndex) + " (" + p_sLabel + ")";
}

// Waits until p_nFd has something to read; gives up when the owner asks to stop or after 20 s.
bool WaitReadable(int p_nFd, const std::atomic<bool>& p_bStop) {
  auto l_cEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < l_cEnd) {
    pollfd l_c{p_nFd, POLLIN, 0};
    // Waits in slices of 20 ms so that a stop request is noticed soon. The flag is looked at only
    // after a poll finds nothing, so data that has already arrived is still reported once the
    // owner has asked to stop.
    int l_n = ::poll(&l_c, 1, 20);
    if (l_n > 0) return true;
    if (l_n < 0) return false;
    if (p_bStop) return false;
  }
  return false;
}

// Appends to both strings, so the caller passes them empty. Lengths are signed 16-bit numbers in
// the machine's byte order, so a text may have at most 32767 bytes.
void TextListParts(const std::vector<std::string>& p_a, std::string& p_sLengths, std::string& p_sTexts) {
  for (const std::string& l_s : p_a) {
    const int16_t l_nLength = int16_t(l_s.size());
    p_sLengths.append(reinterpret_cast<const char*>(&l_nLength), 2);
    p_sTexts += l_s;
  }
}

}  // namespace

// Directions are seen from the peer: In is what the client must send, Out is what it gets.
Script& Script::In(const std::string& p_s, const std::string& p_sLabel) {
  m_aSteps.push_back({Step::FROM_CLIENT, p_s, p_sLabel});
  return *this;
}

Script& Script::Out(const std::string& p_s, const std::string& p_sLabel) {
  m_aSteps.push_back({Step::TO_CLIENT, p_s, p_sLabel});
  return *this;
}

// Unframed bytes are neither compressed nor acknowledged, whatever their size.
Script& Script::InUnframed(const std::string& p_s, const std::string& p_sLabel) {
  m_aSteps.push_back({Step::FROM_CLIENT_UNFRAMED, p_s, p_sLabel});
  return *this;
}

Script& Script::OutUnframed(const std::string& p_s, const std::string& p_sLabel) {
  m_aSteps.push_back({Step::TO_CLIENT_UNFRAMED, p_s, p_sLabel});
  return *this;
}

// Run returns at this step, so later steps are not reached and the check for extra bytes is
// skipped.
Script& Script::Close() {
  m_aSteps.push_back({Step::CLOSE, {}, "close"});
  return *this;
}

Script& Script::InString(const std::string& p_s) {
  // The length is a framed value of its own, with its own acknowledgement. An empty text still
  // adds the second step, which then consists of the acknowledgement alone.
  In(U64(p_s.size()), "length of \"" + p_s + "\"");
  return In(p_s, "text \"" + p_s + "\"");
}

Script& Script::OutString(const std::string& p_s) {
  Out(U64(p_s.size()), "length of \"" + p_s + "\"");
  return Out(p_s, "text \"" + p_s + "\"");
}

Script& Script::InTextList(const std::vector<std::string>& p_a) {
  std::string l_sLengths, l_sTexts;
  TextListParts(p_a, l_sLengths, l_sTexts);
  In(U32(uint32_t(l_sTexts.size())), "text list total");
  In(U64(p_a.size()), "text list count");
  // An empty list has no lengths step, but the empty texts step below stays.
  if (!p_a.empty()) In(l_sLengths, "text list lengths");
  return In(l_sTexts, "text list texts");
}

Script& Script::OutTextList(const std::vector<std::string>& p_a) {
  std::string l_sLengths, l_sTexts;
  TextListParts(p_a, l_sLengths, l_sTexts);
  Out(U32(uint32_t(l_sTexts.size())), "text list total");
  Out(U64(p_a.size()), "text list count");
  if (!p_a.empty()) Out(l_sLengths, "text list lengths");
  return Out(l_sTexts, "text list texts");
}

Script& Script::InBlock(const std::string& p_s, const std::string& p_sLabel) {
  In(U64(p_s.size()), p_sLabel + " total");
  return In(p_s, p_sLabel);
}

Script& Script::OutBlock(const std::string& p_s, const std::string& p_sLabel) {
  Out(U64(p_s.size()), p_sLabel + " total");
  return Out(p_s, p_sLabel);
}

Script& Script::Append(const Script& p_c) {
  m_aSteps.insert(m_aSteps.end(), p_c.m_aSteps.begin(), p_c.m_aSteps.end());
  return *this;
}

WirePeer::WirePeer(const Script& p_cScript, uint32_t p_nVersion, bool p_bSendVersion)
    : m_cScript(p_cScript), m_nVersion(p_nVersion), m_bSendVersion(p_bSendVersion) {
  m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in l_cAddr{};
  l_cAddr.sin_family = AF_INET;
  l_cAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which is read back below into m_nPort.
  l_cAddr.sin_port = 0;
  if (m_nListen < 0 || ::bind(m_nListen, reinterpret_cast<sockaddr*>(&l_cAddr), sizeof l_cAddr) != 0 ||
      ::listen(m_nListen, 1) != 0) {
    Fail("cannot listen");
    return;
  }
  socklen_t l_nLen = sizeof l_cAddr;
  ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&l_cAddr), &l_nLen);
  m_nPort = ntohs(l_cAddr.sin_port);
  // Started last, because Run uses the listening socket. A client may connect as soon as the
  // constructor returns, since the socket is already listening.
  m_cThread = std::thread(&WirePeer::Run, this);
}

WirePeer::~WirePeer() { Finish(); }

std::string WirePeer::Finish() {
  m_bStop = true;
  // The thread must end before the sockets are closed, as it uses both. A second call, such as the
  // destructor's, finds no thread and descriptors of -1 and returns the same text.
  if (m_cThread.joinable()) m_cThread.join();
  if (m_nConn >= 0) ::close(m_nConn);
  if (m_nListen >= 0) ::close(m_nListen);
  m_nConn = m_nListen = -1;
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_sProblems;
}

void WirePeer::Fail(const std::string& p_s) {
  // The mutex is not recursive, so Fail must not be called by code that already holds it.
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  if (!m_sProblems.empty()) m_sProblems += "; ";
  m_sProblems += p_s;
}

bool WirePeer::ReadExact(void* p_p, size_t p_n) {
  char* l_p = static_cast<char*>(p_p);
  while (p_n > 0) {
    if (!WaitReadable(m_nConn, m_bStop)) return false;
    // One call may return part of the data, hence the loop; 0 means that the client has closed.
    ssize_t l_n = ::recv(m_nConn, l_p, p_n, 0);
    if (l_n <= 0) return false;
    l_p += l_n;
    p_n -= size_t(l_n);
  }
  return true;
}

bool WirePeer::WriteExact(const void* p_p, size_t p_n) {
  const char* l_p = static_cast<const char*>(p_p);
  while (p_n > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the test process.
    ssize_t l_n = ::send(m_nConn, l_p, p_n, MSG_NOSIGNAL);
    if (l_n <= 0) return false;
    l_p += l_n;
    p_n -= size_t(l_n);
  }
  return true;
}

bool WirePeer::ExpectValue(const Script::Step& p_cStep, size_t p_nIndex) {
  const std::string l_sWhere = Where(p_nIndex, p_cStep.label);
  const std::string& l_sWant = p_cStep.bytes;
  // The expected size decides how much is read, so surplus bytes from the client show up in the
  // next step or after the script.
  std::string l_sGot(l_sWant.size(), '\0');
  if (l_sWant.size() <= kRawLimit) {
    if (!ReadExact(&l_sGot[0], l_sGot.size())) {
      Fail(l_sWhere + ": the client did not send " + std::to_string(l_sWant.size()) + " bytes");
      return false;
    }
  } else {
    uint64_t l_nLength = 0;
    if (!ReadExact(&l_nLength, 8)) {
      Fail(l_sWhere + ": no compressed length");
      return false;
    }
    // A compressed value is acknowledged twice, here for its length and at the end for its
    // content.
    if (!WriteExact(ACK.data(), 1)) return false;
    // Bounds the allocation below by the most that zlib needs for a value of this size.
    if (l_nLength > compressBound(uLong(l_sWant.size()))) {
      Fail(l_sWhere + ": compressed length " + std::to_string(l_nLength) + " is too large");
      return false;
    }
    std::string l_sStream(l_nLength, '\0');
    if (!ReadExact(&l_sStream[0], l_sStream.size())) {
      Fail(l_sWhere + ": short compressed stream");
      return false;
    }
    if (l_sStream.compare(0, 2, "\x78\x9c") != 0) {
      Fail(l_sWhere + ": the stream does not begin with the zlib header of the default level");
      return false;
    }
    l_sGot = Inflate(l_sStream, l_sWant.size());
  }
  if (l_sGot != l_sWant) {
    // Stops at the end of the shorter string, so the offset is valid for both substr calls.
    size_t l_nAt = 0;
    while (l_nAt < l_sGot.size() && l_nAt < l_sWant.size() && l_sGot[l_nAt] == l_sWant[l_nAt]) ++l_nAt;
    Fail(l_sWhere + ": bytes differ from offset " + std::to_string(l_nAt) + "; want " +
         Hex(l_sWant.substr(l_nAt, 24)) + "got " + Hex(l_sGot.substr(l_nAt, 24)));
    return false;
  }
  // Reached only when the bytes match; after a mismatch the client gets no acknowledgement.
  return WriteExact(ACK.data(), 1);
}

bool WirePeer::SendValue(const std::string& p_s, const std::string& p_sWhat) {
  char l_chAck = 0;
  if (p_s.size() <= kRawLimit) {
    if (!WriteExact(p_s.data(), p_s.size())) return false;
  } else {
    const std::string l_sStream = Deflate(p_s);
    const std::string l_sLength = U64(l_sStream.size());
    if (!WriteExact(l_sLength.data(), 8)) return false;
    if (!ReadExact(&l_chAck, 1) || l_chAck != 'a') {
      Fail(p_sWhat + ": no acknowledgement of the compressed length");
      return false;
    }
    if (!WriteExact(l_sStream.data(), l_sStream.size())) return false;
  }
  if (!ReadExact(&l_chAck, 1) || l_chAck != 'a') {
    Fail(p_sWhat + ": the client did not acknowledge");
    return false;
  }
  return true;
}

void WirePeer::Run() {
  // Waiting before accept keeps the thread stoppable when no client ever connects.
  if (!WaitReadable(m_nListen, m_bStop)) {
    Fail("the client did not connect");
    return;
  }
  m_nConn = ::accept(m_nListen, nullptr, nullptr);
  if (m_nConn < 0) {
    Fail("accept failed");
    return;
  }
  // Sends short values and one-byte acknowledgements at once instead of holding them back to be
  // merged.
  int l_nOn = 1;
  ::setsockopt(m_nConn, IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
  if (m_bSendVersion && !SendValue(U32(m_nVersion), "version")) return;
  const std::vector<Script::Step>& l_aSteps = m_cScript.Steps();
  for (size_t i = 0; i < l_aSteps.size(); ++i) {
    const Script::Step& l_cStep = l_aSteps[i];
    bool l_bOk = true;
    switch (l_cStep.kind) {
      case Script::Step::FROM_CLIENT:
        l_bOk = ExpectValue(l_cStep, i);
        break;
      case Script::Step::TO_CLIENT:
        l_bOk = SendValue(l_cStep.bytes, Where(i, l_cStep.label));
        break;
      case Script::Step::FROM_CLIENT_UNFRAMED: {
        std::string l_sGot(l_cStep.bytes.size(), '\0');
        l_bOk = ReadExact(&l_sGot[0], l_sGot.size()) && l_sGot == l_cStep.bytes;
        if (!l_bOk) Fail(Where(i, l_cStep.label) + ": want " + Hex(l_cStep.bytes) + "got " + Hex(l_sGot));
        break;
      }
      case Script::Step::TO_CLIENT_UNFRAMED:
        l_bOk = WriteExact(l_cStep.bytes.data(), l_cStep.bytes.size());
        break;
      case Script::Step::CLOSE:
        ::close(m_nConn);
        // Keeps Finish from closing the same descriptor again.
        m_nConn = -1;
        return;
    }
    if (!l_bOk) {
      {
        std::lock_guard<std::mutex> l_cLock(m_cMutex);
        // Names the step only if nothing more exact was noted. It writes the field directly
        // because Fail would lock the same mutex again. The shutdown below then wakes a client
        // that still waits for a reply.
        if (m_sProblems.empty()) m_sProblems = "the walk stopped at " + Where(i, l_cStep.label);
      }
      ::shutdown(m_nConn, SHUT_RDWR);
      return;
    }
  }
  // The script is done: anything more from the client is a fault; its close is not.
  if (WaitReadable(m_nConn, m_bStop)) {
    char l_achExtra[64];
    ssize_t l_n = ::recv(m_nConn, l_achExtra, sizeof l_achExtra, MSG_DONTWAIT);
    if (l_n > 0) Fail("the client sent " + Hex(std::string(l_achExtra, size_t(l_n))) + "after the script");
  }
}

}  // namespace steering_test
