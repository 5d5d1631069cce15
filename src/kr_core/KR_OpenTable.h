// Keys to values in one array with open addressing and linear probing, at most half full: a
// lookup reads one place in memory (and the next few) instead of a bucket and a list node of
// its own, and a standard map's division and allocation per entry are saved. Each slot keeps
// its key's hash, which is compared before the key. Keys must stay valid while the table
// holds them (a view keeps its text alive elsewhere).
#pragma once
#include <cstddef>
#include <vector>

template <class KEY, class VALUE, class HASH>
class KR_OpenTable {
 public:
  // The value under the key, or null.
  const VALUE* Find(const KEY& p_rKey) const { return Find(p_rKey, HASH()(p_rKey)); }
  // The same with the key's hash known.
  const VALUE* Find(const KEY& p_rKey, size_t p_nHash) const {
    if (m_vSlots.empty()) return nullptr;
    for (size_t l_nAt = p_nHash & (m_vSlots.size() - 1);; l_nAt = (l_nAt + 1) & (m_vSlots.size() - 1)) {
      const Slot& l_rSlot = m_vSlots[l_nAt];
      if (!l_rSlot.m_bUsed) return nullptr;
      if (l_rSlot.m_nHash == p_nHash && l_rSlot.m_cKey == p_rKey) return &l_rSlot.m_cValue;
    }
  }
  // Asks the processor for the first slot of a key with that hash, ahead of its lookup: the
  // lookups of several keys then wait for memory together.
  void Prefetch(size_t p_nHash) const {
    if (!m_vSlots.empty()) __builtin_prefetch(&m_vSlots[p_nHash & (m_vSlots.size() - 1)]);
  }
  // Enters a key that is not in the table.
  void Add(const KEY& p_rKey, const VALUE& p_rValue) { Add(p_rKey, HASH()(p_rKey), p_rValue); }
  void Add(const KEY& p_rKey, size_t p_nHash, const VALUE& p_rValue) {
    if (2 * (m_nSize + 1) > m_vSlots.size()) Resize(2 * m_vSlots.size());
    Place(Slot{p_rKey, p_rValue, p_nHash, true});
    ++m_nSize;
  }
  // Room for that many keys without growing.
  void Reserve(size_t p_nCount) {
    size_t l_nSlots = g_nLeast;
    while (l_nSlots < 2 * (p_nCount + 1)) l_nSlots *= 2;
    if (l_nSlots > m_vSlots.size()) Resize(l_nSlots);
  }
  size_t Size() const { return m_nSize; }

 private:
  struct Slot {
    KEY m_cKey{};
    VALUE m_cValue{};
    size_t m_nHash = 0;
    bool m_bUsed = false;
  };
  static const size_t g_nLeast = 64;

  void Place(const Slot& p_rSlot) {
    size_t l_nAt = p_rSlot.m_nHash & (m_vSlots.size() - 1);
    while (m_vSlots[l_nAt].m_bUsed) l_nAt = (l_nAt + 1) & (m_vSlots.size() - 1);
    m_vSlots[l_nAt] = p_rSlot;
  }
  // To a power of two of slots, at least g_nLeast.
  void Resize(size_t p_nSlots) {
    std::vector<Slot> l_vOld(p_nSlots < g_nLeast ? g_nLeast : p_nSlots);
    l_vOld.swap(m_vSlots);
    for (const Slot& l_rSlot : l_vOld)
      if (l_rSlot.m_bUsed) Place(l_rSlot);
  }

  std::vector<Slot> m_vSlots;
  size_t m_nSize = 0;
};
