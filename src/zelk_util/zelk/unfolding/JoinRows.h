// What the joins of input terms keep while dead instances are left out: the distinct value rows
// that a place's markable instances give a term, and the values that name suffixes stand for.
// Both are open hashes in flat arrays: they are read once per markable instance and term.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "zelk/unfolding/ValueTable.h"

namespace zelkmc {
namespace unfolding {

// Every bit of the hash moves every bit of the result, the low ones that pick a slot too.
inline uint64_t mixed(uint64_t p_hash) {
  p_hash ^= p_hash >> 33;
  p_hash *= 0xFF51AFD7ED558CCDull;
  p_hash ^= p_hash >> 33;
  p_hash *= 0xC4CEB9FE1A85EC53ull;
  return p_hash ^ (p_hash >> 33);
}

// Rows of a fixed width, each kept once, side by side in the order first added.
class distinct_rows {
 public:
  // p_allNew: the caller never adds a row equal to one kept, so none is looked for.
  explicit distinct_rows(size_t p_width = 0, bool p_allNew = false) : m_nWidth(p_width), m_bAllNew(p_allNew) {}

  size_t width() const { return m_nWidth; }
  size_t size() const { return m_nCount; }
  // Adds a copy of the row (width values) unless an equal row is kept; whether it was new.
  bool add(const int* p_row) {
    if (m_bAllNew) {
      for (size_t i = 0; i < m_nWidth; ++i) m_values.push_back(p_row[i]);
      ++m_nCount;
      return true;
    }
    if (2 * (m_nCount + 1) > m_slots.size()) grow();
    const size_t l_slot = slotOf(p_row, hashOf(p_row));
    if (m_slots[l_slot] != kNone) return false;
    m_slots[l_slot] = uint32_t(m_nCount++);
    for (size_t i = 0; i < m_nWidth; ++i) m_values.push_back(p_row[i]);
    return true;
  }
  // Makes room for that many more rows (at least doubling the room, as adding does).
  void reserve(size_t p_more) {
    const size_t l_nNeeded = m_values.size() + p_more * m_nWidth;
    if (l_nNeeded > m_values.capacity()) m_values.reserve(std::max(l_nNeeded, 2 * m_values.capacity()));
  }
  // The rows [p_begin, p_end), valid until the next add.
  row_span span(size_t p_begin, size_t p_end) const {
    return row_span{m_values.data() + p_begin * m_nWidth, p_end - p_begin, m_nWidth};
  }
  // Forgets every row and frees their memory.
  void clear() {
    m_values = std::vector<int>();
    m_slots = std::vector<uint32_t>();
    m_nCount = 0;
  }

 private:
  static constexpr uint32_t kNone = ~uint32_t(0);
  size_t hashOf(const int* p_row) const {
    uint64_t l_hash = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < m_nWidth; ++i) l_hash = (l_hash ^ uint32_t(p_row[i])) * 0xFF51AFD7ED558CCDull;
    return size_t(mixed(l_hash));
  }
  // The slot of the row equal to that one, or the empty slot where it would go.
  size_t slotOf(const int* p_row, size_t p_hash) const {
    const size_t l_mask = m_slots.size() - 1;
    for (size_t l_slot = p_hash & l_mask;; l_slot = (l_slot + 1) & l_mask) {
      const uint32_t l_row = m_slots[l_slot];
      if (l_row == kNone) return l_slot;
      const int* l_kept = m_values.data() + size_t(l_row) * m_nWidth;
      size_t i = 0;
      while (i < m_nWidth && l_kept[i] == p_row[i]) ++i;
      if (i == m_nWidth) return l_slot;
    }
  }
  void grow() {
    m_slots.assign(m_slots.empty() ? 64 : 2 * m_slots.size(), kNone);
    const size_t l_mask = m_slots.size() - 1;
    for (size_t l_row = 0; l_row < m_nCount; ++l_row) {
      size_t l_slot = hashOf(m_values.data() + l_row * m_nWidth) & l_mask;
      while (m_slots[l_slot] != kNone) l_slot = (l_slot + 1) & l_mask;
      m_slots[l_slot] = uint32_t(l_row);
    }
  }

  size_t m_nWidth;
  bool m_bAllNew;
  size_t m_nCount = 0;
  std::vector<int> m_values;
  std::vector<uint32_t> m_slots;  // row numbers, a power of two of slots
};

// The value of a variable that each name suffix stands for; the suffixes are kept by the owner
// and stay where they are.
class suffix_values {
 public:
  bool empty() const { return m_nCount == 0; }
  // Keeps the suffix's value unless the suffix has one.
  void add(std::string_view p_suffix, int p_value) {
    if (2 * (m_nCount + 1) > m_slots.size()) grow();
    Slot& l_slot = m_slots[slotOf(p_suffix, hashOf(p_suffix))];
    if (l_slot.used) return;
    l_slot = Slot{p_suffix.data(), uint32_t(p_suffix.size()), true, p_value};
    ++m_nCount;
  }
  // The value of that suffix, or null.
  const int* find(std::string_view p_suffix) const {
    if (m_slots.empty()) return nullptr;
    const Slot& l_slot = m_slots[slotOf(p_suffix, hashOf(p_suffix))];
    return l_slot.used ? &l_slot.value : nullptr;
  }

 private:
  struct Slot {
    const char* text = nullptr;
    uint32_t size = 0;
    bool used = false;
    int value = 0;
  };
  // Eight bytes at a time, the last word padded with zeros; suffixes of one colour set differ
  // mostly in their last bytes, which the end mix spreads over the low bits the slots use.
  static size_t hashOf(std::string_view p_text) {
    uint64_t l_hash = 0x9E3779B97F4A7C15ull ^ p_text.size();
    size_t i = 0;
    for (; i + 8 <= p_text.size(); i += 8) {
      uint64_t l_word;
      std::memcpy(&l_word, p_text.data() + i, 8);
      l_hash = (l_hash ^ l_word) * 0xFF51AFD7ED558CCDull;
    }
    if (i < p_text.size()) {
      uint64_t l_word = 0;
      std::memcpy(&l_word, p_text.data() + i, p_text.size() - i);
      l_hash = (l_hash ^ l_word) * 0xFF51AFD7ED558CCDull;
    }
    return size_t(mixed(l_hash));
  }
  size_t slotOf(std::string_view p_text, size_t p_hash) const {
    const size_t l_mask = m_slots.size() - 1;
    for (size_t l_slot = p_hash & l_mask;; l_slot = (l_slot + 1) & l_mask) {
      const Slot& l_at = m_slots[l_slot];
      if (!l_at.used || (l_at.size == p_text.size() && std::memcmp(l_at.text, p_text.data(), p_text.size()) == 0))
        return l_slot;
    }
  }
  void grow() {
    std::vector<Slot> l_old;
    l_old.swap(m_slots);
    m_slots.assign(l_old.empty() ? 64 : 2 * l_old.size(), Slot());
    for (const Slot& l_slot : l_old)
      if (l_slot.used) m_slots[slotOf(std::string_view(l_slot.text, l_slot.size), hashOf({l_slot.text, l_slot.size}))] = l_slot;
  }

  size_t m_nCount = 0;
  std::vector<Slot> m_slots;  // a power of two of them
};

}  // namespace unfolding
}  // namespace zelkmc
