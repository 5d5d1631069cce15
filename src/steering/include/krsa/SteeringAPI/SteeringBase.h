// Framing of single values and texts on top of the byte transfers.
#pragma once
#include <wx/string.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include <krsa/SteeringAPI/SteeringCommunicator.h>

namespace krsa {

// Values of up to this many bytes travel raw; longer ones as a zlib stream.
constexpr unsigned int RAW_VALUE_LIMIT = 100;
// The largest value, text, list or block that either end sends or accepts (256 MiB unless a build
// sets KRSA_MAX_VALUE_SIZE, as the fuzzing build does). Every size and count announced by the peer
// is checked against it before anything is allocated.
#ifndef KRSA_MAX_VALUE_SIZE
#define KRSA_MAX_VALUE_SIZE (256ull * 1024 * 1024)
#endif
constexpr unsigned long long MAX_VALUE_SIZE = KRSA_MAX_VALUE_SIZE;
// The byte every receiver answers to a complete value.
constexpr unsigned char ACKNOWLEDGEMENT = 'a';

// The longest text ReceiveString accepts. A decoded text takes four bytes per character, so its
// length is checked before a byte of it is received.
constexpr unsigned long long MAX_TEXT_SIZE = 4ull * 1024 * 1024;

// True when p_nCount entries of p_nWidth bytes each stay within MAX_VALUE_SIZE (what may be sent).
bool FitsValueLimit(unsigned long long p_nCount, unsigned long long p_nWidth);
// True when p_nCount entries of p_nWidth bytes each stay within the receive limit.
bool FitsReceiveLimit(unsigned long long p_nCount, unsigned long long p_nWidth);
// The largest value, text, list or block this process accepts from a peer: MAX_VALUE_SIZE unless
// lowered (a server's setting). Values above MAX_VALUE_SIZE and 0 are taken as MAX_VALUE_SIZE.
void SetReceiveLimit(unsigned long long p_nBytes);
unsigned long long GetReceiveLimit();
// Logs that the peer or the caller asked for more bytes than the limit allows.
void LogOverLimit(const wxString& p_sWhat, unsigned long long p_nCount, unsigned long long p_nWidth);

// Bounds the memory one thread takes for what it receives while the quota lives: every received
// value, the growth of its buffer, every decoded text and every list element counts against it and
// against every quota around it. Once one is spent, receives fail with a log line. Without a quota
// nothing is counted. A server opens one per request, so that no request of a peer can make it
// hold more.
class ReceiveQuota {
 public:
  explicit ReceiveQuota(unsigned long long p_nBytes);
  ~ReceiveQuota();
  ReceiveQuota(const ReceiveQuota&) = delete;
  ReceiveQuota& operator=(const ReceiveQuota&) = delete;

  // Takes p_nBytes from each of the current thread's quotas: false (logged once) when one of
  // them no longer holds them, true without a quota.
  static bool Charge(unsigned long long p_nBytes);
  // What has been taken from this quota, and whether a charge has failed on it.
  unsigned long long Used() const { return m_nLimit - m_nLeft; }
  bool IsSpent() const { return m_bSpent; }

  // Lets the current thread receive uncounted while it lives (memory counted once already).
  class Pause {
   public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    ReceiveQuota* m_pcSaved;
  };

 private:
  unsigned long long m_nLimit;
  unsigned long long m_nLeft;
  bool m_bSpent = false;
  ReceiveQuota* m_pcOuter;
};

// The UTF-8 encoding of a text.
std::string EncodeText(const wxString& p_sText);
// The text in p_nLength received bytes, cut at the first zero byte: UTF-8 when the bytes are
// valid UTF-8, otherwise one character of the same code per byte.
wxString DecodeText(const char* p_pchBytes, size_t p_nLength);

// Sends and receives framed values: up to 100 bytes raw, longer ones as an 8-byte compressed
// length and the zlib stream; each value is acknowledged by the receiver with one byte "a".
class SteeringBase : public SteeringCommunicator {
 public:
  explicit SteeringBase(wxSocketBase* p_pcSocket);
  ~SteeringBase() override;

  // Sends one framed value of p_nSize bytes; SUCCESS or the first failure.
  int SendValue(const void* p_pData, const unsigned int& p_nSize);
  // Receives one framed value of exactly p_nSize bytes into p_pData. A compressed value must
  // inflate to exactly p_nSize bytes; a broken one gives FAILURE and is not acknowledged.
  int ReceiveValue(void* p_pData, const unsigned int& p_nSize);
  // A text as its UTF-8 byte length (framed 8 bytes) and its bytes (one framed value).
  int SendString(const wxString& p_sText);
  // Leaves p_sText unchanged on failure; NO_RECEIVE_BUFFER when the announced length is too large.
  int ReceiveString(wxString& p_sText);
  // A block of bytes as its framed 8-byte length and one framed value.
  int SendBlock(const void* p_pData, unsigned long long p_nSize);
  // Receives a block sent by SendBlock into p_acBlock, which grows as the data arrives. A length
  // above the receive limit or p_nLimit is logged and answered with p_nRefusal before anything
  // of it is received; so is memory that runs out.
  int ReceiveBlock(std::vector<char>& p_acBlock, int p_nRefusal,
                   unsigned long long p_nLimit = MAX_VALUE_SIZE);
  // Receives one framed value of p_nCount entries of type T into p_aValues, which grows as the
  // data arrives (never to the announced size before it does) and is empty after a failure.
  template <typename T>
  int ReceiveGrowing(std::vector<T>& p_aValues, unsigned long long p_nCount);
  // The text of zero-terminated received bytes (see DecodeText).
  wxString StrTowxString(const char* p_pchBytes);

 private:
  // Makes room for at least the given number of bytes and returns where they start (which may
  // move between calls), or null without memory.
  typedef std::function<unsigned char*(unsigned long long)> Grower;

  int ReceiveAcknowledgement();
  // Receives one framed value of p_nSize bytes into memory that p_Grow provides as the bytes
  // arrive: a compressed value is read in pieces and inflated as it comes, into at most p_nSize
  // bytes.
  int ReceiveInto(unsigned long long p_nSize, const Grower& p_Grow);
};

template <typename T>
int SteeringBase::ReceiveGrowing(std::vector<T>& p_aValues, unsigned long long p_nCount) {
  p_aValues.clear();
  if (!FitsReceiveLimit(p_nCount, sizeof(T))) {
    LogOverLimit(wxT("a value"), p_nCount, sizeof(T));
    return FAILURE;
  }
  const int l_nResult =
      ReceiveInto(p_nCount * sizeof(T), [&p_aValues](unsigned long long p_nBytes) -> unsigned char* {
        try {
          p_aValues.resize((p_nBytes + sizeof(T) - 1) / sizeof(T));
        } catch (const std::bad_alloc&) {
          return nullptr;
        }
        return reinterpret_cast<unsigned char*>(p_aValues.data());
      });
  if (l_nResult != SUCCESS) p_aValues.clear();
  return l_nResult;
}

}  // namespace krsa
