// Bounded reading and plain writing of the packed forms of attributes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace krsa {

// Reads packed forms from a buffer of known size and never reads past its end: a read that does
// not fit fails and consumes nothing.
class PackedReader {
 public:
  PackedReader(const void* p_pData, size_t p_nSize)
      : m_pData(static_cast<const char*>(p_pData)), m_nSize(p_nSize) {}

  size_t Remaining() const { return m_nSize - m_nOffset; }
  size_t Consumed() const { return m_nOffset; }

  // The next p_nCount bytes, or null when fewer remain.
  const char* Take(size_t p_nCount) {
    if (p_nCount > Remaining()) return nullptr;
    const char* l_pAt = m_pData + m_nOffset;
    m_nOffset += p_nCount;
    return l_pAt;
  }
  bool Read(void* p_pDest, size_t p_nCount) {
    const char* l_pAt = Take(p_nCount);
    if (l_pAt == nullptr) return false;
    if (p_nCount != 0) std::memcpy(p_pDest, l_pAt, p_nCount);
    return true;
  }
  bool ReadCount(uint32_t& p_nCount) { return Read(&p_nCount, sizeof p_nCount); }
  // True when p_nCount entries of p_nWidth bytes each can still follow.
  bool CanHold(uint64_t p_nCount, size_t p_nWidth) const {
    return p_nWidth == 0 || p_nCount <= Remaining() / p_nWidth;
  }

 private:
  const char* m_pData;
  size_t m_nSize;
  size_t m_nOffset = 0;
};

// Writes packed forms one after another into a buffer that the caller sized with GetPackungSize.
class PackedWriter {
 public:
  explicit PackedWriter(void* p_pData) : m_pData(static_cast<char*>(p_pData)) {}

  void Write(const void* p_pSource, size_t p_nCount) {
    if (p_nCount != 0) std::memcpy(m_pData + m_nOffset, p_pSource, p_nCount);
    m_nOffset += p_nCount;
  }
  void WriteCount(uint32_t p_nCount) { Write(&p_nCount, sizeof p_nCount); }
  char* Here() const { return m_pData + m_nOffset; }
  void Skip(size_t p_nCount) { m_nOffset += p_nCount; }
  size_t Written() const { return m_nOffset; }

 private:
  char* m_pData;
  size_t m_nOffset = 0;
};

}  // namespace krsa
