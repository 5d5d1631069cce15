// The place instances that start empty and are made only once an arc names them, kept packed:
// every instance's coloured place (by number), the rest of its name and its component ends lie
// in one buffer, found through an open hash of offsets, so that many instances never made cost
// little. An instance is known by its coloured place and its name: two coloured places may
// have instances named alike.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkmc {
namespace unfolding {

class unmade_places {
 public:
  // Keeps the instance, whose name starts with the coloured place's name, unless one of that
  // name is kept already; whether it was new.
  // The instances kept.
  size_t size() const { return m_nCount; }
  bool add(const std::string& p_coloured, std::string_view p_name, const std::vector<uint16_t>& p_ends) {
    if (m_coloured.empty() || m_coloured.back() != p_coloured) m_coloured.push_back(p_coloured);
    if (2 * (m_nCount + 1) > m_slots.size()) grow();
    const size_t l_slot = slotOf(p_coloured, p_name);
    if (m_slots[l_slot] != kEmpty) return false;
    m_slots[l_slot] = m_data.size();
    put(uint32_t(m_coloured.size() - 1));
    const std::string_view l_rest = p_name.substr(p_coloured.size());
    put(uint32_t(l_rest.size()));
    m_data.insert(m_data.end(), l_rest.begin(), l_rest.end());
    put(uint32_t(p_ends.size()));
    for (uint16_t l_end : p_ends) put(l_end);
    ++m_nCount;
    return true;
  }

  // Whether the coloured place's instance of that name is kept, with its component ends.
  bool find(const std::string& p_coloured, std::string_view p_name, std::vector<uint16_t>& p_ends) const {
    if (m_slots.empty()) return false;
    const uint64_t l_at = m_slots[slotOf(p_coloured, p_name)];
    if (l_at == kEmpty) return false;
    size_t l_pos = size_t(l_at);
    const std::string& l_coloured = m_coloured[get<uint32_t>(l_pos)];
    l_pos += sizeof(uint32_t) + p_name.size() - l_coloured.size();
    const uint32_t l_nEnds = get<uint32_t>(l_pos);
    p_ends.resize(l_nEnds);
    for (uint32_t i = 0; i < l_nEnds; ++i) p_ends[i] = get<uint16_t>(l_pos);
    return true;
  }

  void clear() {
    m_data = std::vector<char>();
    m_slots = std::vector<uint64_t>();
    m_coloured = std::vector<std::string>();
    m_nCount = 0;
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t(0);

  template <class T>
  void put(T p_value) {
    const size_t l_at = m_data.size();
    m_data.resize(l_at + sizeof(T));
    std::memcpy(&m_data[l_at], &p_value, sizeof(T));
  }
  template <class T>
  T get(size_t& p_pos) const {
    T l_value;
    std::memcpy(&l_value, &m_data[p_pos], sizeof(T));
    p_pos += sizeof(T);
    return l_value;
  }
  // Whether the instance at that offset is the coloured place's of that name.
  bool named(uint64_t p_at, const std::string& p_coloured, std::string_view p_name) const {
    size_t l_pos = size_t(p_at);
    const std::string& l_coloured = m_coloured[get<uint32_t>(l_pos)];
    const uint32_t l_nRest = get<uint32_t>(l_pos);
    return l_coloured == p_coloured && p_name.size() == l_coloured.size() + l_nRest &&
           p_name.compare(0, l_coloured.size(), l_coloured) == 0 &&
           p_name.compare(l_coloured.size(), l_nRest, &m_data[l_pos], l_nRest) == 0;
  }
  void nameAt(uint64_t p_at, std::string& p_name) const {
    size_t l_pos = size_t(p_at);
    p_name = m_coloured[get<uint32_t>(l_pos)];
    const uint32_t l_nRest = get<uint32_t>(l_pos);
    p_name.append(&m_data[l_pos], l_nRest);
  }
  // The slot of the coloured place's instance of that name, or the empty slot where it would go.
  size_t slotOf(const std::string& p_coloured, std::string_view p_name) const {
    const size_t l_mask = m_slots.size() - 1;
    for (size_t l_slot = std::hash<std::string_view>()(p_name) & l_mask;; l_slot = (l_slot + 1) & l_mask)
      if (m_slots[l_slot] == kEmpty || named(m_slots[l_slot], p_coloured, p_name)) return l_slot;
  }
  void grow() {
    std::vector<uint64_t> l_old;
    l_old.swap(m_slots);
    m_slots.assign(l_old.empty() ? 1024 : 2 * l_old.size(), kEmpty);
    std::string l_name;
    const size_t l_mask = m_slots.size() - 1;
    for (uint64_t l_at : l_old) {
      if (l_at == kEmpty) continue;
      nameAt(l_at, l_name);
      size_t l_slot = std::hash<std::string_view>()(l_name) & l_mask;
      while (m_slots[l_slot] != kEmpty) l_slot = (l_slot + 1) & l_mask;
      m_slots[l_slot] = l_at;
    }
  }

  std::vector<char> m_data;
  std::vector<uint64_t> m_slots;  // offsets into m_data, a power of two of them
  std::vector<std::string> m_coloured;
  size_t m_nCount = 0;
};

}  // namespace unfolding
}  // namespace zelkmc
