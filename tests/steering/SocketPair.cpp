/*
 * Connects two sockets within one process and plays a scripted exchange on the server end from a
 * second thread, while the test uses the client end. Framed, Join and Mirror put scripts together
 * from Steps, and Start runs one, noting what really arrived. The peer thread fills m_asReceived,
 * so Transcript joins it before handing the list out. After PlayThenListen the client should be
 * closed first, or that join lasts until a read times out.
 */
#include "SocketPair.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <cstring>
#include <stdexcept>

namespace steering_test {

const std::string ACK = "a";

namespace {
// Copies the value as the machine holds it in memory: on a little-endian one, U32(7) gives 07 00
// 00 00.
template <typename T>
std::string Image(T p_Value) {
  std::string l_s(sizeof p_Value, '\0');
  std::memcpy(&l_s[0], &p_Value, sizeof p_Value);
  return l_s;
}
constexpr int TIMEOUT_SECONDS = 10;
}  // namespace

std::string U32(uint32_t p_nValue) { return Image(p_nValue); }
std::string U64(uint64_t p_nValue) { return Image(p_nValue); }
std::string I32(int32_t p_nValue) { return Image(p_nValue); }
std::string F64(double p_nValue) { return Image(p_nValue); }

// Takes ints so that bytes above 127, such as 0xFF, can stand in the braces without a narrowing
// error.
std::string Bytes(std::initializer_list<int> p_anBytes) {
  std::string l_s;
  for (int l_n : p_anBytes) l_s += static_cast<char>(l_n);
  return l_s;
}

std::string Hex(const std::string& p_sBytes) {
  std::string l_s;
  // Two digits, a space and the terminating null.
  char l_ach[4];
  for (unsigned char l_c : p_sBytes) {
    snprintf(l_ach, sizeof l_ach, "%02X ", l_c);
    l_s += l_ach;
  }
  return l_s;
}

std::string Deflate(const std::string& p_sBytes, int p_nLevel) {
  uLongf l_nLength = compressBound(p_sBytes.size());
  std::string l_s(l_nLength, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&l_s[0]), &l_nLength,
                reinterpret_cast<const Bytef*>(p_sBytes.data()), p_sBytes.size(), p_nLevel) != Z_OK)
    throw std::runtime_error("compress");
  // compressBound gave the worst case; compress2 has set the real length, which Framed announces
  // to the other end.
  l_s.resize(l_nLength);
  return l_s;
}

// p_nSize must be at least the inflated size: a smaller one gives the same text as a broken
// stream, a larger one is cut to fit.
std::string Inflate(const std::string& p_sStream, size_t p_nSize) {
  std::string l_s(p_nSize, '\0');
  uLongf l_nLength = p_nSize;
  if (uncompress(reinterpret_cast<Bytef*>(&l_s[0]), &l_nLength,
                 reinterpret_cast<const Bytef*>(p_sStream.data()), p_sStream.size()) != Z_OK)
    return "<not a zlib stream>";
  l_s.resize(l_nLength);
  return l_s;
}

std::vector<Step> Framed(bool p_bFromLibrary, const std::string& p_sValue) {
  const bool l_bPeer = !p_bFromLibrary;
  if (p_sValue.size() <= 100) {
    std::vector<Step> l_a;
    // An empty value puts no bytes on the wire but is still acknowledged, so it makes one step.
    // 100 bytes make two steps, 101 make four.
    if (!p_sValue.empty()) l_a.push_back({p_bFromLibrary, p_sValue});
    l_a.push_back({l_bPeer, ACK});
    return l_a;
  }
  const std::string l_sStream = Deflate(p_sValue);
  return {{p_bFromLibrary, U64(l_sStream.size())},
          {l_bPeer, ACK},
          {p_bFromLibrary, l_sStream},
          {l_bPeer, ACK}};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> p_aParts) {
  std::vector<Step> l_a;
  for (const auto& l_aPart : p_aParts) l_a.insert(l_a.end(), l_aPart.begin(), l_aPart.end());
  return l_a;
}

std::vector<Step> Mirror(const std::vector<Step>& p_aScript) {
  std::vector<Step> l_a = p_aScript;
  for (Step& l_cStep : l_a) l_cStep.m_bFromLibrary = !l_cStep.m_bFromLibrary;
  return l_a;
}

SocketPair::SocketPair() {
  wxIPV4address l_cAny;
  l_cAny.Hostname(wxT("127.0.0.1"));
  // Port 0 lets the system choose a free one, which GetLocal then tells.
  l_cAny.Service(0);
  wxSocketServer l_cListener(l_cAny, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR);
  if (!l_cListener.IsOk()) throw std::runtime_error("cannot listen on 127.0.0.1");
  wxIPV4address l_cLocal;
  l_cListener.GetLocal(l_cLocal);

  m_pcClient = new wxSocketClient(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  m_pcClient->SetTimeout(TIMEOUT_SECONDS);
  wxIPV4address l_cTarget;
  l_cTarget.Hostname(wxT("127.0.0.1"));
  l_cTarget.Service(l_cLocal.Service());
  // Does not wait, since this same thread must go on to accept; WaitOnConnect completes the
  // client's side.
  m_pcClient->Connect(l_cTarget, false);
  m_pcServer = l_cListener.Accept(true);
  if (m_pcServer == nullptr || !m_pcClient->WaitOnConnect(TIMEOUT_SECONDS, 0) ||
      !m_pcClient->IsConnected())
    throw std::runtime_error("cannot connect on 127.0.0.1");
  // With WAITALL a read waits for its full count, which Start relies on: a part of a step would
  // look like a mismatch.
  m_pcServer->SetFlags(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  m_pcServer->SetTimeout(TIMEOUT_SECONDS);
  // Each value waits for its one-byte answer; without this, small writes wait for delayed
  // acknowledgements of the operating system and the tests crawl.
  int l_nOn = 1;
  m_pcClient->SetOption(IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
  m_pcServer->SetOption(IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
}

SocketPair::~SocketPair() {
  // The peer thread uses m_pcServer, so it must have ended before the sockets are deleted.
  Join();
  delete m_pcServer;
  delete m_pcClient;
}

void SocketPair::RunPeer(std::function<void()> p_fPeer) {
  // Assigning to a thread that is still joinable would terminate the program.
  Join();
  m_cPeer = std::thread(std::move(p_fPeer));
}

void SocketPair::Join() {
  if (m_cPeer.joinable()) m_cPeer.join();
}

std::string SocketPair::Read(size_t p_nCount) {
  std::string l_s(p_nCount, '\0');
  if (p_nCount == 0) return l_s;
  m_pcServer->Read(&l_s[0], p_nCount);
  // Fewer bytes than asked for mean a close, an error or the timeout.
  l_s.resize(m_pcServer->LastReadCount());
  return l_s;
}

void SocketPair::Write(const std::string& p_sBytes) {
  if (!p_sBytes.empty()) m_pcServer->Write(p_sBytes.data(), p_sBytes.size());
}

std::string SocketPair::ReadRest() {
  std::string l_s;
  for (;;) {
    // Byte by byte, because a larger read would wait for its full count. Silence until the timeout
    // ends the loop just as a close does.
    std::string l_sByte = Read(1);
    if (l_sByte.empty()) return l_s;
    l_s += l_sByte;
  }
}

void SocketPair::Play(const std::vector<Step>& p_aScript) { Start(p_aScript, false); }

void SocketPair::PlayThenListen(const std::vector<Step>& p_aScript) { Start(p_aScript, true); }

void SocketPair::Start(const std::vector<Step>& p_aScript, bool p_bListen) {
  // An earlier peer may still be using the members set below.
  Join();
  m_aScript = p_aScript;
  m_asReceived.clear();
  m_bListen = p_bListen;
  RunPeer([this] {
    for (const Step& l_cStep : m_aScript) {
      if (l_cStep.m_bFromLibrary) {
        m_asReceived.push_back(Read(l_cStep.m_sBytes.size()));
        // The differing bytes stay as the last entry, so the transcript shows where the exchange
        // went wrong.
        if (m_asReceived.back() != l_cStep.m_sBytes) return;  // out of step: stop answering
      } else {
        Write(l_cStep.m_sBytes);
      }
    }
    if (m_bListen) m_asReceived.push_back(ReadRest());
  });
}

std::vector<std::string> SocketPair::Expected() const {
  std::vector<std::string> l_as;
  for (const Step& l_cStep : m_aScript)
    if (l_cStep.m_bFromLibrary) l_as.push_back(l_cStep.m_sBytes);
  // Stands for the ReadRest entry, empty when the library sent nothing more.
  if (m_bListen) l_as.push_back("");
  return l_as;
}

std::vector<std::string> SocketPair::Transcript() {
  Join();
  return m_asReceived;
}

}  // namespace steering_test
