#include "SteeringAPI/SteeringBase.h"

#include <wx/socket.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "krsa/utilities"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the steering wire carries numbers as little-endian memory images");

namespace krsa {

bool FitsValueLimit(unsigned long long p_nCount, unsigned long long p_nWidth) {
  if (p_nWidth == 0) return true;
  return p_nCount <= MAX_VALUE_SIZE / p_nWidth;
}

void LogOverLimit(const wxString& p_sWhat, unsigned long long p_nCount,
                  unsigned long long p_nWidth) {
  const wxString l_sSize =
      p_nWidth == 1 ? wxString::Format(wxT("%llu bytes"), p_nCount)
                    : wxString::Format(wxT("%llu entries of %llu bytes"), p_nCount, p_nWidth);
  LOG(1, wxString::Format(wxT("%s of %s exceeds the limit of %llu bytes"), p_sWhat, l_sSize,
                          MAX_VALUE_SIZE));
}

std::string EncodeText(const wxString& p_sText) { return p_sText.utf8_string(); }

wxString DecodeText(const char* p_pchBytes, size_t p_nLength) {
  if (p_nLength == 0) return wxString();
  const void* l_pZero = std::memchr(p_pchBytes, 0, p_nLength);
  if (l_pZero != nullptr) p_nLength = static_cast<const char*>(l_pZero) - p_pchBytes;
  wxString l_sText = wxString::FromUTF8(p_pchBytes, p_nLength);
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
    l_nResult = SendValue(&l_nLength, sizeof l_nLength);
    if (l_nResult != SUCCESS) return l_nResult;
    l_nResult = SendBytes(l_pStream.get(), l_nLength);
  }
  if (l_nResult != SUCCESS) return l_nResult;
  return ReceiveAcknowledgement();
}

int SteeringBase::ReceiveValue(void* p_pData, const unsigned int& p_nSize) {
  if (m_pcClientSocket == nullptr) return FAILURE;
  int l_nResult;
  if (p_nSize <= RAW_VALUE_LIMIT) {
    l_nResult = ReceiveBytes(p_pData, p_nSize);
  } else {
    unsigned long long l_nLength = 0;
    l_nResult = ReceiveValue(&l_nLength, sizeof l_nLength);
    if (l_nResult != SUCCESS) return l_nResult;
    // The stream of a well-behaved peer is never longer than zlib's bound for the expected size.
    if (l_nLength == 0 || l_nLength > compressBound(p_nSize)) {
      LOG(1, wxString::Format(wxT("the peer announced %llu compressed bytes for a value of %u bytes"),
                              l_nLength, p_nSize));
      return FAILURE;
    }
    std::unique_ptr<unsigned char[]> l_pStream(new (std::nothrow) unsigned char[l_nLength]);
    if (!l_pStream) {
      LOG(1, wxT("cannot allocate memory"));
      return NO_RECEIVE_BUFFER;
    }
    l_nResult = ReceiveBytes(l_pStream.get(), l_nLength);
    if (l_nResult == SUCCESS && Uncompress(l_pStream.get(), p_pData, l_nLength, p_nSize) != Z_OK) {
      LOG(1, wxString::Format(wxT("a compressed value of %u bytes from the peer is broken"),
                              p_nSize));
      return FAILURE;
    }
  }
  if (l_nResult != SUCCESS) return l_nResult;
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
  return SendValue(p_pData, static_cast<unsigned int>(p_nSize));
}

int SteeringBase::ReceiveBlock(std::vector<char>& p_acBlock, int p_nRefusal) {
  unsigned long long l_nSize = 0;
  int l_nResult = ReceiveValue(&l_nSize, sizeof l_nSize);
  if (l_nResult != SUCCESS) return l_nResult;
  if (l_nSize > MAX_VALUE_SIZE) {
    LogOverLimit(wxT("a block"), l_nSize, 1);
    return p_nRefusal;
  }
  try {
    p_acBlock.resize(l_nSize);
  } catch (const std::bad_alloc&) {
    LOG(1, wxT("cannot allocate memory"));
    return p_nRefusal;
  }
  return ReceiveValue(p_acBlock.data(), static_cast<unsigned int>(l_nSize));
}

int SteeringBase::SendString(const wxString& p_sText) {
  const std::string l_sBytes = EncodeText(p_sText);
  return SendBlock(l_sBytes.data(), l_sBytes.size());
}

int SteeringBase::ReceiveString(wxString& p_sText) {
  std::vector<char> l_acBytes;
  int l_nResult = ReceiveBlock(l_acBytes, NO_RECEIVE_BUFFER);
  if (l_nResult == SUCCESS) p_sText = DecodeText(l_acBytes.data(), l_acBytes.size());
  return l_nResult;
}

wxString SteeringBase::StrTowxString(const char* p_pchBytes) {
  return DecodeText(p_pchBytes, std::strlen(p_pchBytes));
}

}  // namespace krsa
