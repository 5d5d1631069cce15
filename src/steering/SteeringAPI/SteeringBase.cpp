/*
 * Sends and receives values, blocks and texts in lock step: the receiver confirms each value
 * before the sender goes on, so both ends must make matching calls in the same order. A text is a
 * block of UTF-8 bytes, and a block is a framed length followed by a framed value. ReceiveValue
 * works through ReceiveInto, which inflates long values while they arrive. What a peer may cost is
 * bounded by a process-wide receive limit for announced sizes and by a per-thread chain of
 * ReceiveQuota objects, charged as values come in.
 */
#include <krsa/SteeringAPI/SteeringBase.h>

#include <wx/socket.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <krsa/utilities>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the steering wire carries numbers as little-endian memory images");

namespace krsa {

namespace {

std::atomic<unsigned long long> g_nReceiveLimit{MAX_VALUE_SIZE};
thread_local ReceiveQuota* t_pcQuota = nullptr;

// A compressed value is read in pieces of this size, and its buffer grows by at least this much.
constexpr unsigned long long RECEIVE_PIECE = 64 * 1024;
// What every received value costs the quota besides its bytes: the bookkeeping around it.
constexpr unsigned long long VALUE_OVERHEAD = 64;

}  // namespace

bool FitsValueLimit(unsigned long long p_nCount, unsigned long long p_nWidth) {
  if (p_nWidth == 0) return true;
  // Dividing avoids an overflow that multiplying would bring: 2^61 entries of 8 bytes would wrap
  // to 0 and seem to fit. With the default limit of 256 MiB, 33554432 entries of 8 bytes are the
  // most.
  return p_nCount <= MAX_VALUE_SIZE / p_nWidth;
}

bool FitsReceiveLimit(unsigned long long p_nCount, unsigned long long p_nWidth) {
  if (p_nWidth == 0) return true;
  return p_nCount <= GetReceiveLimit() / p_nWidth;
}

void SetReceiveLimit(unsigned long long p_nBytes) {
  // Zero and anything above MAX_VALUE_SIZE select MAX_VALUE_SIZE, so a caller can lower the limit
  // but not raise it beyond the build's.
  g_nReceiveLimit = p_nBytes == 0 || p_nBytes > MAX_VALUE_SIZE ? MAX_VALUE_SIZE : p_nBytes;
}

unsigned long long GetReceiveLimit() { return g_nReceiveLimit; }

void LogOverLimit(const wxString& p_sWhat, unsigned long long p_nCount,
                  unsigned long long p_nWidth) {
  const wxString l_sSize =
      p_nWidth == 1 ? wxString::Format(wxT("%llu bytes"), p_nCount)
                    : wxString::Format(wxT("%llu entries of %llu bytes"), p_nCount, p_nWidth);
  LOG(1, wxString::Format(wxT("%s of %s exceeds the limit of %llu bytes"), p_sWhat, l_sSize,
                          GetReceiveLimit()));
}

ReceiveQuota::ReceiveQuota(unsigned long long p_nBytes)
    : m_nLimit(p_nBytes), m_nLeft(p_nBytes), m_pcOuter(t_pcQuota) {
  // Quotas nest: the destructor puts the outer one back, so they must end in reverse order on the
  // thread that made them, as local objects do.
  t_pcQuota = this;
}

ReceiveQuota::~ReceiveQuota() { t_pcQuota = m_pcOuter; }

bool ReceiveQuota::Charge(unsigned long long p_nBytes) {
  // The first pass checks the whole chain and the second subtracts, so a refused charge takes
  // nothing from any quota. With 500 bytes left in the inner quota and 100 in the outer, a charge
  // of 200 fails at the outer one and the inner keeps its 500.
  for (ReceiveQuota* l_pcQuota = t_pcQuota; l_pcQuota != nullptr; l_pcQuota = l_pcQuota->m_pcOuter) {
    if (l_pcQuota->m_bSpent || p_nBytes > l_pcQuota->m_nLeft) {
      if (!l_pcQuota->m_bSpent)
        LOG(1, wxString::Format(wxT("what the peer sent exceeds the %llu bytes of memory allowed for it"),
                                l_pcQuota->m_nLimit));
      // A spent quota stays spent: later charges fail even if they would fit, and its message is
      // logged once.
      l_pcQuota->m_bSpent = true;
      return false;
    }
  }
  for (ReceiveQuota* l_pcQuota = t_pcQuota; l_pcQuota != nullptr; l_pcQuota = l_pcQuota->m_pcOuter)
    l_pcQuota->m_nLeft -= p_nBytes;
  return true;
}

// Charge finds no quota while a Pause lives, so it succeeds without counting.
ReceiveQuota::Pause::Pause() : m_pcSaved(t_pcQuota) { t_pcQuota = nullptr; }

ReceiveQuota::Pause::~Pause() { t_pcQuota = m_pcSaved; }

std::string EncodeText(const wxString& p_sText) { return p_sText.utf8_string(); }

wxString DecodeText(const char* p_pchBytes, size_t p_nLength) {
  if (p_nLength == 0) return wxString();
  const void* l_pZero = std::memchr(p_pchBytes, 0, p_nLength);
  if (l_pZero != nullptr) p_nLength = static_cast<const char*>(l_pZero) - p_pchBytes;
  wxString l_sText = wxString::FromUTF8(p_pchBytes, p_nLength);
  // FromUTF8 gives an empty text for invalid bytes; read as ISO 8859-1 instead, a lone byte 0xE9
  // still becomes one character.
  if (l_sText.empty()) l_sText = wxString(p_pchBytes, wxConvISO8859_1, p_nLength);
  return l_sText;
}

SteeringBase::SteeringBase(wxSocketBase* p_pcSocket) : SteeringCommunicator(p_pcSocket) {}

SteeringBase::~SteeringBase() = default;

int SteeringBase::ReceiveAcknowledgement() {
  unsigned char l_nAnswer = 0;
  int l_nResult = ReceiveBytes(&l_nAnswer, 1);
  if (l_nResult != SUCCESS) return l_nResult;
  if (l_nAnswer != ACKNOWLEDGEMENT) {
    LOG(1, wxString::Format(wxT("the peer answered the byte %u instead of an acknowledgement"),
                            unsigned(l_nAnswer)));
    return FAILURE;
  }
  return SUCCESS;
}

int SteeringBase::SendValue(const void* p_pData, const unsigned int& p_nSize) {
  if (m_pcClientSocket == nullptr) return FAILURE;
  if (p_nSize > MAX_VALUE_SIZE) {
    LogOverLimit(wxT("a value"), p_nSize, 1);
    return FAILURE;
  }
  int l_nResult;
  if (p_nSize <= RAW_VALUE_LIMIT) {
    l_nResult = SendBytes(p_pData, p_nSize);
  } else {
    unsigned long long l_nLength = p_nSize;
    std::unique_ptr<unsigned char[]> l_pStream(Compress(p_pData, l_nLength));
    if (!l_pStream) return FAILURE;
    // The length is itself a framed value of 8 bytes, short enough to go raw, so the recursion
    // ends there. A value of 5000 bytes thus takes two acknowledgements, one after the length and
    // one after the stream.
    l_nResult = SendValue(&l_nLength, sizeof l_nLength);
    if (l_nResult != SUCCESS) return l_nResult;
    l_nResult = SendBytes(l_pStream.get(), l_nLength);
  }
  if (l_nResult != SUCCESS) return l_nResult;
  return ReceiveAcknowledgement();
}

int SteeringBase::ReceiveValue(void* p_pData, const unsigned int& p_nSize) {
  // The caller's buffer is handed back for whatever size is asked, so it must hold p_nSize bytes
  // from the start.
  return ReceiveInto(p_nSize, [p_pData](unsigned long long) { return static_cast<unsigned char*>(p_pData); });
}

// p_Grow gets the total size wanted, not the increase, and returns the start of the memory. It may
// move the buffer but must keep the bytes already written, since l_pOut is replaced after each
// call.
int SteeringBase::ReceiveInto(unsigned long long p_nSize, const Grower& p_Grow) {
  if (m_pcClientSocket == nullptr) return FAILURE;
  // zlib counts its output room in an unsigned int, which the first bound respects. The overhead
  // is charged for empty values too, so a long run of them also uses up the quota.
  if (p_nSize > UINT32_MAX || !ReceiveQuota::Charge(VALUE_OVERHEAD)) return FAILURE;
  if (p_nSize <= RAW_VALUE_LIMIT) {
    // An empty value needs no memory but is still acknowledged below, because SendValue waits for
    // that byte.
    unsigned char* l_pAt = p_nSize == 0 ? nullptr : p_Grow(p_nSize);
    if (p_nSize != 0 && l_pAt == nullptr) {
      LOG(1, wxT("cannot allocate memory"));
      return NO_RECEIVE_BUFFER;
    }
    int l_nResult = ReceiveBytes(l_pAt, p_nSize);
    if (l_nResult != SUCCESS) return l_nResult;
    return SendBytes(&ACKNOWLEDGEMENT, 1);
  }
  unsigned long long l_nLength = 0;
  int l_nResult = ReceiveValue(&l_nLength, sizeof l_nLength);
  if (l_nResult != SUCCESS) return l_nResult;
  // The stream of a well-behaved peer is never longer than zlib's bound for the expected size.
  if (l_nLength == 0 || l_nLength > compressBound(static_cast<uLong>(p_nSize))) {
    LOG(1, wxString::Format(wxT("the peer announced %llu compressed bytes for a value of %llu bytes"),
                            l_nLength, p_nSize));
    return FAILURE;
  }
  // Neither the stream nor the value is given its announced size up front: the stream is read
  // piece by piece and the value's memory grows as inflating fills it, so that a peer that
  // announces much and sends little costs little.
  std::unique_ptr<unsigned char[]> l_pPiece(new (std::nothrow) unsigned char[std::min(l_nLength, RECEIVE_PIECE)]);
  if (!l_pPiece) {
    LOG(1, wxT("cannot allocate memory"));
    return NO_RECEIVE_BUFFER;
  }
  if (!ReceiveQuota::Charge(std::min(l_nLength, RECEIVE_PIECE))) return FAILURE;
  z_stream l_cStream{};
  if (inflateInit(&l_cStream) != Z_OK) return FAILURE;
  std::unique_ptr<z_stream, int (*)(z_stream*)> l_cEnd(&l_cStream, inflateEnd);
  unsigned char* l_pOut = nullptr;
  unsigned char l_chBeyond = 0;
  unsigned long long l_nRoom = 0, l_nProduced = 0, l_nLeft = l_nLength;
  int l_nInflated = Z_OK;
  bool l_bBroken = false;
  while (l_nLeft > 0 && !l_bBroken) {
    const unsigned long long l_nPiece = std::min(l_nLeft, RECEIVE_PIECE);
    l_nResult = ReceiveBytes(l_pPiece.get(), l_nPiece);
    if (l_nResult != SUCCESS) return l_nResult;
    l_nLeft -= l_nPiece;
    l_cStream.next_in = l_pPiece.get();
    l_cStream.avail_in = static_cast<uInt>(l_nPiece);
    // Inflate while there is input, or while the output was filled (more may be pending).
    while (l_nInflated != Z_STREAM_END) {
      const bool l_bFull = l_nProduced == p_nSize;
      if (!l_bFull && l_nProduced == l_nRoom) {
        // Room starts at one piece and doubles up to the announced size: a value of 1000000 bytes
        // gets 65536, 131072, 262144, 524288 and then 1000000. The quota is charged for the
        // increase alone.
        const unsigned long long l_nGrown = std::min(p_nSize, std::max(2 * l_nRoom, RECEIVE_PIECE));
        if (!ReceiveQuota::Charge(l_nGrown - l_nRoom)) return FAILURE;
        l_pOut = p_Grow(l_nGrown);
        if (l_pOut == nullptr) {
          LOG(1, wxT("cannot allocate memory"));
          return NO_RECEIVE_BUFFER;
        }
        l_nRoom = l_nGrown;
      }
      // Once the value is whole, one spare byte shows a stream that would inflate to more.
      l_cStream.next_out = l_bFull ? &l_chBeyond : l_pOut + l_nProduced;
      l_cStream.avail_out = l_bFull ? 1u : static_cast<uInt>(l_nRoom - l_nProduced);
      l_nInflated = inflate(&l_cStream, Z_NO_FLUSH);
      if (l_bFull && l_cStream.avail_out == 0) l_nInflated = Z_DATA_ERROR;
      if (!l_bFull) l_nProduced = static_cast<unsigned long long>(l_cStream.next_out - l_pOut);
      if (l_nInflated == Z_BUF_ERROR) break;  // this piece is used up
      if (l_nInflated != Z_OK && l_nInflated != Z_STREAM_END) {
        l_bBroken = true;
        break;
      }
      // With the input used up and output room to spare, inflate has nothing pending, so the next
      // piece is needed.
      if (l_cStream.avail_in == 0 && l_cStream.avail_out != 0) break;
    }
    // Bytes after the end of the stream, in this piece or still to come, make the value broken.
    if (l_nInflated == Z_STREAM_END && (l_cStream.avail_in != 0 || l_nLeft != 0)) l_bBroken = true;
  }
  // This also catches a stream that stops early or inflates to too little, such as 400 bytes for
  // an announced 500.
  if (l_bBroken || l_nInflated != Z_STREAM_END || l_nProduced != p_nSize) {
    LOG(1, wxString::Format(wxT("a compressed value of %llu bytes from the peer is broken"), p_nSize));
    return FAILURE;
  }
  return SendBytes(&ACKNOWLEDGEMENT, 1);
}

int SteeringBase::SendBlock(const void* p_pData, unsigned long long p_nSize) {
  if (m_pcClientSocket == nullptr) return FAILURE;
  if (p_nSize > MAX_VALUE_SIZE) {
    LogOverLimit(wxT("a block"), p_nSize, 1);
    return FAILURE;
  }
  int l_nResult = SendValue(&p_nSize, sizeof p_nSize);
  if (l_nResult != SUCCESS) return l_nResult;
  // An empty block still sends this second, zero-byte value and waits for its acknowledgement.
  return SendValue(p_pData, static_cast<unsigned int>(p_nSize));
}

int SteeringBase::ReceiveBlock(std::vector<char>& p_acBlock, int p_nRefusal,
                               unsigned long long p_nLimit) {
  p_acBlock.clear();
  unsigned long long l_nSize = 0;
  int l_nResult = ReceiveValue(&l_nSize, sizeof l_nSize);
  if (l_nResult != SUCCESS) return l_nResult;
  if (l_nSize > p_nLimit || !FitsReceiveLimit(l_nSize, 1)) {
    LogOverLimit(wxT("a block"), l_nSize, 1);
    // The length has been acknowledged but the value itself is left unread, so after a refusal the
    // caller can not go on with the next transfer as if the block were done.
    return p_nRefusal;
  }
  l_nResult = ReceiveGrowing(p_acBlock, l_nSize);
  return l_nResult == NO_RECEIVE_BUFFER ? p_nRefusal : l_nResult;
}

int SteeringBase::SendString(const wxString& p_sText) {
  const std::string l_sBytes = EncodeText(p_sText);
  return SendBlock(l_sBytes.data(), l_sBytes.size());
}

int SteeringBase::ReceiveString(wxString& p_sText) {
  std::vector<char> l_acBytes;
  int l_nResult = ReceiveBlock(l_acBytes, NO_RECEIVE_BUFFER, MAX_TEXT_SIZE);
  if (l_nResult != SUCCESS) return l_nResult;
  // A UTF-8 byte yields at most one wide character, so this covers the decoded text: 1000 bytes
  // cost 4000 more where wchar_t has 4 bytes.
  if (!ReceiveQuota::Charge(sizeof(wchar_t) * l_acBytes.size())) return FAILURE;
  p_sText = DecodeText(l_acBytes.data(), l_acBytes.size());
  return SUCCESS;
}

wxString SteeringBase::StrTowxString(const char* p_pchBytes) {
  return DecodeText(p_pchBytes, std::strlen(p_pchBytes));
}

}  // namespace krsa
