// Framing of single values and texts on top of the byte transfers.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

#include "SteeringAPI/SteeringCommunicator.h"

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

// True when p_nCount entries of p_nWidth bytes each stay within MAX_VALUE_SIZE.
bool FitsValueLimit(unsigned long long p_nCount, unsigned long long p_nWidth);
// Logs that the peer or the caller asked for more than MAX_VALUE_SIZE bytes.
void LogOverLimit(const wxString& p_sWhat, unsigned long long p_nCount, unsigned long long p_nWidth);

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
  // Receives a block sent by SendBlock into p_acBlock. A length above MAX_VALUE_SIZE, or one
  // that cannot be allocated, is logged and answered with p_nRefusal.
  int ReceiveBlock(std::vector<char>& p_acBlock, int p_nRefusal);
  // The text of zero-terminated received bytes (see DecodeText).
  wxString StrTowxString(const char* p_pchBytes);

 private:
  int ReceiveAcknowledgement();
};

}  // namespace krsa
