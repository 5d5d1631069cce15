/*
 * Moves blocks of raw bytes over one socket and packs or unpacks them with zlib. Sending and
 * receiving both end in Transfer, which turns the socket's state and its byte count into a result
 * code under one mutex. Compression stands apart: it touches neither the socket nor the mutex.
 */
#include <krsa/SteeringAPI/SteeringCommunicator.h>

#include <wx/socket.h>
#include <zlib.h>

#include <cstdint>
#include <new>

#include <krsa/utilities>

namespace krsa {

SteeringCommunicator::SteeringCommunicator(wxSocketBase* p_pcSocket)
    : m_pcClientSocket(p_pcSocket) {}

SteeringCommunicator::~SteeringCommunicator() = default;

bool SteeringCommunicator::IsConnected() const {
  return m_pcClientSocket != nullptr && m_pcClientSocket->IsConnected();
}

// The toolkit reports an error for every read or write that stops early (a closed peer, a
// time-out), so the count decides: nothing moved is a socket error, part moved is a short transfer.
int SteeringCommunicator::Transfer(bool p_bWrite, void* p_pData, unsigned long long p_nCount) {
  // The lock also covers reading the count, because LastWriteCount and LastReadCount describe the
  // latest call on the socket. It spans a single transfer, so a message made of several transfers
  // is not kept together by it.
  wxMutexLocker l_cLock(m_cMutex);
  if (m_pcClientSocket == nullptr) return FAILURE;
  if (!m_pcClientSocket->IsConnected()) return SOCKET_NOT_CONNECTED;
  if (p_nCount == 0) return SUCCESS;
  // The socket takes 32-bit counts. Without this test a request for 4294967297 bytes would be cut
  // to 1 and then reported as a success.
  if (p_nCount > UINT32_MAX) return FAILURE;
  const wxUint32 l_nCount = static_cast<wxUint32>(p_nCount);
  wxUint32 l_nMoved;
  if (p_bWrite) {
    m_pcClientSocket->Write(p_pData, l_nCount);
    l_nMoved = m_pcClientSocket->LastWriteCount();
  } else {
    m_pcClientSocket->Read(p_pData, l_nCount);
    l_nMoved = m_pcClientSocket->LastReadCount();
  }
  if (l_nMoved == l_nCount) return SUCCESS;
  if (m_pcClientSocket->Error() && l_nMoved == 0) return SOCKET_ERROR;
  return p_bWrite ? SOCKET_SHORT_WRITE : FAILURE;
}

int SteeringCommunicator::SendBytes(const void* p_pData, unsigned long long p_nCount) {
  return Transfer(true, const_cast<void*>(p_pData), p_nCount);
}

int SteeringCommunicator::ReceiveBytes(void* p_pData, const unsigned long long& p_nCount) {
  return Transfer(false, p_pData, p_nCount);
}

// On entry p_nSize is the input length and on success the compressed length; on failure it keeps
// its value. The caller owns the returned buffer and frees it with delete[].
unsigned char* SteeringCommunicator::Compress(const void* p_pData, unsigned long long& p_nSize) {
  uLongf l_nLength = compressBound(static_cast<uLong>(p_nSize));
  unsigned char* l_pBuffer = new (std::nothrow) unsigned char[l_nLength];
  if (l_pBuffer == nullptr) {
    LOG(1, wxT("cannot allocate memory"));
    return nullptr;
  }
  if (compress(l_pBuffer, &l_nLength, static_cast<const Bytef*>(p_pData),
               static_cast<uLong>(p_nSize)) != Z_OK) {
    delete[] l_pBuffer;
    return nullptr;
  }
  p_nSize = l_nLength;
  return l_pBuffer;
}

int SteeringCommunicator::Uncompress(const void* p_pSource, void* p_pDest,
                                     const unsigned long long& p_nSourceLength,
                                     const unsigned long long& p_nDestLength) {
  // uncompress2 overwrites both lengths with what it really produced and read, so it gets copies,
  // which are then compared with the lengths the caller expected.
  uLongf l_nProduced = static_cast<uLongf>(p_nDestLength);
  uLong l_nConsumed = static_cast<uLong>(p_nSourceLength);
  int l_nResult = uncompress2(static_cast<Bytef*>(p_pDest), &l_nProduced,
                              static_cast<const Bytef*>(p_pSource), &l_nConsumed);
  if (l_nResult != Z_OK) return l_nResult;
  // A stream that yields less than the value, or carries bytes after its end, is not that value.
  if (l_nProduced != p_nDestLength || l_nConsumed != p_nSourceLength) return Z_DATA_ERROR;
  return Z_OK;
}

}  // namespace krsa
