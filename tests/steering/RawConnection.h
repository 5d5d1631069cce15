// A plain TCP connection to the steering server program on 127.0.0.1, for peers that misbehave:
// it writes bytes and framed values as it likes and sees whether the server hangs up.
#pragma once
#include <string>

namespace steering_test {

class RawConnection {
 public:
  // Connects to 127.0.0.1:p_nPort from p_pchSource (a loopback address; null for any) and, when
  // p_bReadVersion is set, expects the protocol version (not yet acknowledged).
  explicit RawConnection(unsigned short p_nPort, const char* p_pchSource = nullptr, bool p_bReadVersion = true);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Write(const std::string& p_s);
  // Up to p_n bytes: fewer when the server closed the connection or said nothing for 10 s.
  std::string Read(size_t p_n);
  // Sends one framed value as the library does (raw up to 100 bytes, else its compressed length
  // and the zlib stream) and reads the acknowledgements; false when one of them did not come.
  bool Value(const std::string& p_s);
  // The server's answer to the last value it received, which the protocol leaves to the sender.
  bool Acknowledge() { Write("a"); return true; }
  // True when the server closed the connection (after any bytes still on their way), waiting at
  // most 10 s.
  bool HungUp();
  // Sends p_s one byte at a time, p_nGapMs apart, and drops what the server answers meanwhile.
  // Returns how many bytes went out before the server closed the connection: p_s.size() when it
  // stayed open throughout.
  size_t Trickle(const std::string& p_s, int p_nGapMs);
  // Whether the server has read every byte sent on the connection so far, by the system's own
  // account of its sockets: none is still on its way, none waits in the server's socket.
  bool ReadByServer() const;

 private:
  int m_nFd = -1;
};

}  // namespace steering_test
