// Process-wide ids: every data element, graphic, animation and attribute widget takes the next
// value of g_nIdCounter when it is constructed. The counter stays above every id handed out or
// restored, so an id is never given twice within one run.
#pragma once
#include <cstdint>

extern int64_t g_nIdCounter;

class KR_IdCounter {
 public:
  KR_IdCounter() : m_nId(g_nIdCounter++) {}
  KR_IdCounter(const KR_IdCounter&) = delete;
  KR_IdCounter& operator=(const KR_IdCounter&) = delete;

  int64_t GetId() const { return m_nId; }
  // Restores a stored id (the native reader) and raises the counter above it when needed.
  void SetId(int64_t p_nId) {
    m_nId = p_nId;
    if (g_nIdCounter <= p_nId) g_nIdCounter = p_nId + 1;
  }

 private:
  int64_t m_nId;
};
