// Lowest layer of every steering object: exact byte transfers over a socket, and zlib.
#pragma once
#include <wx/thread.h>

class wxSocketBase;

namespace krsa {

// Result of every transfer of the library. Callers test for SUCCESS.
enum TRANSFER_RESULT {
  FAILURE = -1,               // no socket, short read, a broken value from the peer, no buffer to send
  NO_RECEIVE_BUFFER = 0,      // no buffer for a received compressed value or text
  SUCCESS = 1,
  SOCKET_NOT_CONNECTED = 2,
  SOCKET_ERROR = 3,           // the socket failed before anything was transferred
  SOCKET_SHORT_WRITE = 4,     // fewer bytes were written than asked
};

// Moves bytes over a socket that it does not own, one read or write at a time under its own lock.
class SteeringCommunicator {
 public:
  // p_pcSocket may be null; the socket stays its creator's.
  explicit SteeringCommunicator(wxSocketBase* p_pcSocket);
  virtual ~SteeringCommunicator();
  SteeringCommunicator(const SteeringCommunicator&) = delete;
  SteeringCommunicator& operator=(const SteeringCommunicator&) = delete;

  // The socket's connected state; false without a socket.
  virtual bool IsConnected() const;

  wxSocketBase* GetClientSocket() const { return m_pcClientSocket; }

  // Writes exactly p_nCount bytes: SUCCESS, FAILURE (no socket), SOCKET_NOT_CONNECTED,
  // SOCKET_ERROR (nothing written) or SOCKET_SHORT_WRITE (part written).
  int SendBytes(const void* p_pData, unsigned long long p_nCount);
  // Reads exactly p_nCount bytes: SUCCESS, FAILURE (no socket or fewer bytes),
  // SOCKET_NOT_CONNECTED or SOCKET_ERROR (nothing read).
  int ReceiveBytes(void* p_pData, const unsigned long long& p_nCount);

  // A new buffer (the caller frees it with delete[]) holding the zlib stream of p_nSize bytes,
  // whose length is put into p_nSize; null when it cannot be made.
  unsigned char* Compress(const void* p_pData, unsigned long long& p_nSize);
  // Inflates the p_nSourceLength bytes of a zlib stream into at most p_nDestLength bytes. zlib's
  // result code; Z_DATA_ERROR also when the stream does not fill the destination exactly or has
  // bytes after its end.
  int Uncompress(const void* p_pSource, void* p_pDest, const unsigned long long& p_nSourceLength,
                 const unsigned long long& p_nDestLength);

 protected:
  wxMutex m_cMutex;
  wxSocketBase* m_pcClientSocket;

 private:
  // One read or write under the lock; p_pData is only read from when p_bWrite is set.
  int Transfer(bool p_bWrite, void* p_pData, unsigned long long p_nCount);
};

}  // namespace krsa
