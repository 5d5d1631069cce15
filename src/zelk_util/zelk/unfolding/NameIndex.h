// Numbers found by their names, the names kept by the owner: an open hash of the numbers with
// a part of each name's hash, so that a lookup seldom reads a name that does not match. Several
// numbers may share a name (instances of two coloured nodes that are named alike): a lookup
// then takes the one its test accepts.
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
    return find(p_name, [](uint32_t) { return true; });
  }

  // The first number of that name that p_accept(number) takes, or kNone.
  template <class Accept>
  uint32_t find(std::string_view p_name, Accept p_accept) const {
    if (m_slots.empty()) return kNone;
    const size_t l_hash = std::hash<std::string_view>()(p_name);
    const size_t l_mask = m_slots.size() - 1;
    const uint32_t l_high = uint32_t(l_hash >> 32);
    for (size_t l_slot = l_hash & l_mask;; l_slot = (l_slot + 1) & l_mask) {
      const Slot& l_at = m_slots[l_slot];
      if (l_at.number == kNone) return kNone;
      if (l_at.hash == l_high && m_nameOf(l_at.number) == p_name && p_accept(l_at.number)) return l_at.number;
    }
  }

  // Forgets every number.
  void clear() {
    m_slots = std::vector<Slot>();
    m_nCount = 0;
  }

  // Indexes the number under its name; a lookup of the name meets the numbers indexed before
  // it first.
  void add(uint32_t p_number) {
    if (2 * (m_nCount + 1) > m_slots.size()) grow();
    const size_t l_hash = std::hash<std::string_view>()(m_nameOf(p_number));
    m_slots[freeSlot(l_hash)] = Slot{p_number, uint32_t(l_hash >> 32)};
    ++m_nCount;
  }

 private:
  struct Slot {
    uint32_t number = kNone;
    uint32_t hash = 0;  // the high half of the name's hash
  };
  // The first empty slot on the way of that hash.
  size_t freeSlot(size_t p_hash) const {
    const size_t l_mask = m_slots.size() - 1;
    size_t l_slot = p_hash & l_mask;
    while (m_slots[l_slot].number != kNone) l_slot = (l_slot + 1) & l_mask;
    return l_slot;
  }
  // Keeps the order in which numbers of one name were indexed: the old slots are walked from
  // the start of a run of used slots, where no number's way begins before it.
  void grow() {
    std::vector<Slot> l_old;
    l_old.swap(m_slots);
    m_slots.assign(l_old.empty() ? 1024 : 2 * l_old.size(), Slot());
    if (l_old.empty()) return;
    size_t l_start = 0;
    while (l_start < l_old.size() && l_old[l_start].number != kNone) ++l_start;
    for (size_t l_n = 0; l_n < l_old.size(); ++l_n) {
      const Slot& l_slot = l_old[(l_start + l_n) % l_old.size()];
      if (l_slot.number == kNone) continue;
      m_slots[freeSlot(std::hash<std::string_view>()(m_nameOf(l_slot.number)))] = l_slot;
    }
  }

  name_of m_nameOf;
  std::vector<Slot> m_slots;  // a power of two of them
  size_t m_nCount = 0;
};

}  // namespace unfolding
}  // namespace zelkmc
