// Results that depend only on the values of a few variables of a binding, remembered per value
// combination. Within the bindings of one transition nothing else that an evaluation reads
// changes, so a result computed once serves every later binding with the same values.
#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

namespace zelkmc {
namespace unfolding {

// The values a variable of the bindings may take: [low, low + size); size 0 for a range too
// large to keep tables for.
struct ValueRange {
  int low = 0;
  int size = 0;
};

template <class T>
class binding_memo {
 public:
  // The key of combinations that are not remembered.
  static constexpr uint64_t kNoKey = std::numeric_limits<uint64_t>::max();
  static constexpr uint64_t kDenseCombinations = uint64_t(1) << 16;

  binding_memo() = default;
  // A copy finds its own results; a move keeps the results where they are.
  binding_memo(const binding_memo& p_other)
      : m_bKeyed(p_other.m_bKeyed),
        m_parts(p_other.m_parts),
        m_dense(p_other.m_dense),
        m_sparse(p_other.m_sparse),
        m_results(p_other.m_results),
        m_scratch(p_other.m_scratch) {
    m_at.reserve(m_results.size());
    for (T& l_result : m_results) m_at.push_back(&l_result);
  }
  binding_memo& operator=(const binding_memo& p_other) {
    if (this != &p_other) *this = binding_memo(p_other);
    return *this;
  }
  binding_memo(binding_memo&&) = default;
  binding_memo& operator=(binding_memo&&) = default;
  // Remembers per combination of the values at these slots of a binding, each in its range; a
  // table of an entry per combination is kept up to p_dense combinations, a hash beyond.
  binding_memo(const std::vector<size_t>& p_slots, const std::vector<ValueRange>& p_ranges,
               uint64_t p_dense = kDenseCombinations) {
    uint64_t l_combinations = 1;
    for (size_t l_slot : p_slots) {
      const ValueRange& l_range = p_ranges[l_slot];
      if (l_range.size <= 0 || l_combinations > kMaxCombinations / uint64_t(l_range.size)) return;
      m_parts.push_back(Part{l_slot, l_range.low, l_range.size, l_combinations});
      l_combinations *= uint64_t(l_range.size);
    }
    m_bKeyed = true;
    if (l_combinations <= p_dense) m_dense.assign(size_t(l_combinations), kEmpty);
  }

  // The result remembered for the binding's values, or null; p_key is what put takes.
  T* find(const std::vector<int>& p_values, uint64_t& p_key) {
    p_key = kNoKey;
    if (!m_bKeyed) return nullptr;
    uint64_t l_key = 0;
    for (const Part& l_part : m_parts) {
      const int64_t l_offset = int64_t(p_values[l_part.slot]) - l_part.low;
      if (l_offset < 0 || l_offset >= l_part.size) return nullptr;
      l_key += uint64_t(l_offset) * l_part.stride;
    }
    p_key = l_key;
    uint32_t l_index = kEmpty;
    if (!m_dense.empty()) {
      l_index = m_dense[size_t(l_key)];
    } else {
      auto l_it = m_sparse.find(l_key);
      if (l_it != m_sparse.end()) l_index = l_it->second;
    }
    return l_index == kEmpty ? nullptr : m_at[l_index];
  }

  // Keeps the result under the key find gave (kNoKey: only until the next put).
  T& put(uint64_t p_key, T&& p_result) {
    if (p_key == kNoKey) {
      m_scratch = std::move(p_result);
      return m_scratch;
    }
    const uint32_t l_index = uint32_t(m_results.size());
    m_results.push_back(std::move(p_result));
    m_at.push_back(&m_results.back());
    if (!m_dense.empty())
      m_dense[size_t(p_key)] = l_index;
    else
      m_sparse[p_key] = l_index;
    return m_results.back();
  }

 private:
  struct Part {
    size_t slot;
    int low;
    int size;
    uint64_t stride;
  };
  static constexpr uint64_t kMaxCombinations = uint64_t(1) << 62;
  static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();

  bool m_bKeyed = false;
  std::vector<Part> m_parts;
  std::vector<uint32_t> m_dense;
  std::unordered_map<uint64_t, uint32_t> m_sparse;
  std::deque<T> m_results;
  std::vector<T*> m_at;  // each result's address, by its index (a deque's own index is slower)
  T m_scratch;
};

}  // namespace unfolding
}  // namespace zelkmc
