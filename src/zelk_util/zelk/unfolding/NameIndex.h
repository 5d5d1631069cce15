// Numbers found by their names, the names kept by the owner: an open hash of the numbers with
// a part of each name's hash, so that a lookup seldom reads a name that does not match.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace zelkmc {
namespace unfolding {

class name_index {
 public:
  static constexpr uint32_t kNone = ~uint32_t(0);
  using name_of = std::function<std::string_view(uint32_t)>;

  explicit name_index(name_of p_nameOf) : m_nameOf(std::move(p_nameOf)) {}

  // The number of that name, or kNone.
  uint32_t find(std::string_view p_name) const {
    if (m_slots.empty()) return kNone;
    return m_slots[slotOf(p_name, std::hash<std::string_view>()(p_name))].number;
  }

  // Forgets every number.
  void clear() {
    m_slots = std::vector<Slot>();
    m_nCount = 0;
  }

  // Indexes the number under its name, which no other number has.
  void add(uint32_t p_number) {
    if (2 * (m_nCount + 1) > m_slots.size()) grow();
    const std::string_view l_name = m_nameOf(p_number);
    const size_t l_hash = std::hash<std::string_view>()(l_name);
    m_slots[slotOf(l_name, l_hash)] = Slot{p_number, uint32_t(l_hash >> 32)};
    ++m_nCount;
  }

 private:
  struct Slot {
    uint32_t number = kNone;
    uint32_t hash = 0;  // the high half of the name's hash
  };
  // The slot of that name, or the empty slot where it would go.
  size_t slotOf(std::string_view p_name, size_t p_hash) const {
    const size_t l_mask = m_slots.size() - 1;
    const uint32_t l_high = uint32_t(p_hash >> 32);
    for (size_t l_slot = p_hash & l_mask;; l_slot = (l_slot + 1) & l_mask) {
      const Slot& l_at = m_slots[l_slot];
      if (l_at.number == kNone || (l_at.hash == l_high && m_nameOf(l_at.number) == p_name)) return l_slot;
    }
  }
  void grow() {
    std::vector<Slot> l_old;
    l_old.swap(m_slots);
    m_slots.assign(l_old.empty() ? 1024 : 2 * l_old.size(), Slot());
    for (const Slot& l_slot : l_old) {
      if (l_slot.number == kNone) continue;
      const std::string_view l_name = m_nameOf(l_slot.number);
      m_slots[slotOf(l_name, std::hash<std::string_view>()(l_name))] = l_slot;
    }
  }

  name_of m_nameOf;
  std::vector<Slot> m_slots;  // a power of two of them
  size_t m_nCount = 0;
};

}  // namespace unfolding
}  // namespace zelkmc
