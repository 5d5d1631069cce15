// Elements or graphics by their id in the file, as the native reader finds them: a large net
// looks up every id its edges name. One array with open addressing, at most half full: a
// standard map spends a division and a list node on every entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

template <class VALUE>
class KR_XmlReaderIds {
 public:
  // The value under the id, or null.
  VALUE* Find(int64_t p_nId) const {
    if (m_nSize == 0) return nullptr;
    for (size_t l_nAt = HomeOf(p_nId);; l_nAt = (l_nAt + 1) & (m_vSlots.size() - 1)) {
      const Slot& l_rSlot = m_vSlots[l_nAt];
      if (!l_rSlot.m_pValue) return nullptr;
      if (l_rSlot.m_nId == p_nId) return l_rSlot.m_pValue;
    }
  }
  // False, the present value kept, when the id is there already; a null value is not kept.
  bool Insert(int64_t p_nId, VALUE* p_pValue) { return Put(p_nId, p_pValue, false); }
  // The value under the id, in place of any present one.
  void Set(int64_t p_nId, VALUE* p_pValue) { Put(p_nId, p_pValue, true); }
  size_t Size() const { return m_nSize; }
  // Emptied; a small table keeps its room, as one is emptied for every element read.
  void Clear() {
    if (m_vSlots.size() > g_nKept) {
      std::vector<Slot>().swap(m_vSlots);
    } else if (m_nSize > 0) {
      for (Slot& l_rSlot : m_vSlots) l_rSlot = Slot();
    }
    m_nSize = 0;
  }

 private:
  struct Slot {
    int64_t m_nId = 0;
    VALUE* m_pValue = nullptr;  // null: free
  };
  static const size_t g_nKept = 64;

  size_t HomeOf(int64_t p_nId) const {
    return static_cast<size_t>((static_cast<uint64_t>(p_nId) * 0x9E3779B97F4A7C15ull) >> m_nShift);
  }

  bool Put(int64_t p_nId, VALUE* p_pValue, bool p_bReplace) {
    if (!p_pValue) return false;
    if (2 * (m_nSize + 1) > m_vSlots.size()) Grow();
    size_t l_nAt = HomeOf(p_nId);
    while (m_vSlots[l_nAt].m_pValue && m_vSlots[l_nAt].m_nId != p_nId) l_nAt = (l_nAt + 1) & (m_vSlots.size() - 1);
    Slot& l_rSlot = m_vSlots[l_nAt];
    if (l_rSlot.m_pValue) {
      if (p_bReplace) l_rSlot.m_pValue = p_pValue;
      return false;
    }
    l_rSlot.m_nId = p_nId;
    l_rSlot.m_pValue = p_pValue;
    ++m_nSize;
    return true;
  }

  void Grow() {
    std::vector<Slot> l_vOld(m_vSlots.empty() ? 16 : 2 * m_vSlots.size());
    l_vOld.swap(m_vSlots);
    m_nShift = 64;
    for (size_t l_nCount = m_vSlots.size(); l_nCount > 1; l_nCount >>= 1) --m_nShift;
    m_nSize = 0;
    for (const Slot& l_rSlot : l_vOld)
      if (l_rSlot.m_pValue) Put(l_rSlot.m_nId, l_rSlot.m_pValue, false);
  }

  std::vector<Slot> m_vSlots;
  size_t m_nSize = 0;
  unsigned m_nShift = 64;
};
