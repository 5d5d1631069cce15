// A real TCP connection on 127.0.0.1 for steering tests: the library's end, and a peer end that a
// test drives from its own thread with plain reads and writes.
#pragma once
#include <wx/socket.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace steering_test {

// Little-endian images and byte strings for hand-written frames.
std::string U32(uint32_t p_nValue);
std::string U64(uint64_t p_nValue);
std::string I32(int32_t p_nValue);
std::string F64(double p_nValue);
std::string Hex(const std::string& p_sBytes);  // "61 62" for messages
std::string Bytes(std::initializer_list<int> p_anBytes);
// zlib's default-level stream of p_sBytes, as the protocol sends values above 100 bytes.
std::string Deflate(const std::string& p_sBytes, int p_nLevel = -1);
std::string Inflate(const std::string& p_sStream, size_t p_nSize);

// One step of an exchange: bytes the library must send, or bytes the peer sends to it.
struct Step {
  bool m_bFromLibrary;
  std::string m_sBytes;
};
inline Step Lib(const std::string& p_sBytes) { return {true, p_sBytes}; }
inline Step Peer(const std::string& p_sBytes) { return {false, p_sBytes}; }
extern const std::string ACK;
// A framed value as it travels: raw with its acknowledgement, or above 100 bytes the 8-byte
// compressed length and the zlib stream, each acknowledged. p_bFromLibrary tells who sends it.
std::vector<Step> Framed(bool p_bFromLibrary, const std::string& p_sValue);
std::vector<Step> Join(std::initializer_list<std::vector<Step>> p_aParts);
// The same exchange seen from the other end.
std::vector<Step> Mirror(const std::vector<Step>& p_aScript);

// Listens on a free port of 127.0.0.1, connects a client socket to it and accepts the other end.
class SocketPair {
 public:
  SocketPair();
  ~SocketPair();
  SocketPair(const SocketPair&) = delete;
  SocketPair& operator=(const SocketPair&) = delete;

  wxSocketBase* Client() { return m_pcClient; }
  wxSocketBase* Server() { return m_pcServer; }

  // Runs p_fPeer on its own thread; Join() waits for it (the destructor joins too).
  void RunPeer(std::function<void()> p_fPeer);
  void Join();

  // Peer side, for use inside RunPeer: exact reads and writes on the server end.
  std::string Read(size_t p_nCount);
  void Write(const std::string& p_sBytes);
  // Everything until the other end closes.
  std::string ReadRest();
  void CloseServer() { m_pcServer->Close(); }
  void CloseClient() { m_pcClient->Close(); }

  // Plays p_aScript on the peer thread; Transcript() then holds what the library really sent in
  // each of its steps, for comparison with the script.
  void Play(const std::vector<Step>& p_aScript);
  // As Play, then records everything the library sends until the client is closed
  // (CloseClient): a last transcript entry that must be empty when nothing more was sent.
  void PlayThenListen(const std::vector<Step>& p_aScript);
  std::vector<std::string> Expected() const;
  std::vector<std::string> Transcript();

 private:
  void Start(const std::vector<Step>& p_aScript, bool p_bListen);

  wxSocketClient* m_pcClient = nullptr;
  wxSocketBase* m_pcServer = nullptr;
  std::thread m_cPeer;
  std::vector<Step> m_aScript;
  std::vector<std::string> m_asReceived;
  bool m_bListen = false;
};

}  // namespace steering_test
