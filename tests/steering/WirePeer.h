// A scripted steering server for tests, on plain POSIX sockets and without the steering library:
// it listens for the client that the library opens itself, walks a script of framed values that
// the client must send and that it answers, compares every byte, and closes the connection at the
// first difference.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <krsa/SteeringAPI/SteeringClient.h>

#include "SocketPair.h"

namespace steering_test {

// What passes over the connection after the version, in order.
class Script {
 public:
  struct Step {
    enum Kind { FROM_CLIENT, TO_CLIENT, FROM_CLIENT_UNFRAMED, TO_CLIENT_UNFRAMED, CLOSE } kind;
    std::string bytes;
    std::string label;
  };

  // The client sends this framed value (raw up to 100 bytes, compressed above); the peer acknowledges.
  Script& In(const std::string& p_a, const std::string& p_sLabel = "");
  // The peer sends this framed value and expects the acknowledgement "a".
  Script& Out(const std::string& p_a, const std::string& p_sLabel = "");
  // Bytes the client must write as they are (an acknowledgement, a length); the peer answers nothing.
  Script& InUnframed(const std::string& p_s, const std::string& p_sLabel = "");
  // Bytes the peer writes as they are, without framing and without waiting for anything.
  Script& OutUnframed(const std::string& p_a, const std::string& p_sLabel = "");
  // The peer closes the connection.
  Script& Close();

  Script& InCode(uint32_t p_nCode) { return In(U32(p_nCode), "request " + std::to_string(p_nCode)); }
  Script& InString(const std::string& p_sUtf8);
  Script& OutString(const std::string& p_sUtf8);
  // A text list: total, count, lengths (when not empty) and the texts.
  Script& InTextList(const std::vector<std::string>& p_a);
  Script& OutTextList(const std::vector<std::string>& p_a);
  // An attribute list: its total and its block.
  Script& InBlock(const std::string& p_a, const std::string& p_sLabel = "block");
  Script& OutBlock(const std::string& p_a, const std::string& p_sLabel = "block");
  Script& Append(const Script& p_c);

  const std::vector<Step>& Steps() const { return m_aSteps; }

 private:
  std::vector<Step> m_aSteps;
};

// Listens on 127.0.0.1 on a free port, accepts one connection, sends the protocol version and walks
// the script on its own thread.
class WirePeer {
 public:
  explicit WirePeer(const Script& p_cScript, uint32_t p_nVersion = krsa::STEERING_PROTOCOL_VERSION,
                    bool p_bSendVersion = true);
  ~WirePeer();

  unsigned short Port() const { return m_nPort; }
  // Waits for the walk to end (the peer then stops listening for more) and returns what went
  // wrong: empty when the client sent exactly the script and took every answer.
  std::string Finish();

 private:
  void Run();
  bool ReadExact(void* p_p, size_t p_n);
  bool WriteExact(const void* p_p, size_t p_n);
  bool ExpectValue(const Script::Step& p_cStep, size_t p_nIndex);
  bool SendValue(const std::string& p_a, const std::string& p_sWhat);
  void Fail(const std::string& p_s);

  Script m_cScript;
  uint32_t m_nVersion;
  bool m_bSendVersion;
  int m_nListen = -1;
  int m_nConn = -1;
  unsigned short m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::mutex m_cMutex;
  std::string m_sProblems;
  std::thread m_cThread;
};

}  // namespace steering_test
