// The token game refills its lists and maps of candidates, inputs and step members every step,
// thousands of entries on a large net: their nodes go to spare storage and come back from it,
// rather than being freed and allocated again.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <list>
#include <utility>
#include <vector>

// Moves every node of the list to the spare ones.
template <class T>
void KR_DS_ReleaseNodes(std::list<T>& p_rlList, std::list<T>& p_rlSpare) {
  p_rlSpare.splice(p_rlSpare.end(), p_rlList);
}

// Appends the value, on a spare node when there is one.
template <class T>
void KR_DS_AppendOnSpare(std::list<T>& p_rlList, std::list<T>& p_rlSpare, const T& p_rcValue) {
  if (p_rlSpare.empty()) {
    p_rlList.push_back(p_rcValue);
    return;
  }
  p_rlList.splice(p_rlList.end(), p_rlSpare, p_rlSpare.begin());
  p_rlList.back() = p_rcValue;
}

// The map's entry for the key; a missing one is made on a spare node when there is one, its
// value as the node left it (p_rbMade tells the caller to set it afresh).
template <class MAP>
typename MAP::iterator KR_DS_EntryOnSpare(MAP& p_rmMap,
                                          std::vector<typename MAP::node_type>& p_rvSpare,
                                          const typename MAP::key_type& p_rcKey, bool& p_rbMade) {
  auto l_it = p_rmMap.find(p_rcKey);
  p_rbMade = l_it == p_rmMap.end();
  if (!p_rbMade) return l_it;
  if (p_rvSpare.empty()) return p_rmMap.emplace(p_rcKey, typename MAP::mapped_type()).first;
  typename MAP::node_type l_cNode = std::move(p_rvSpare.back());
  p_rvSpare.pop_back();
  l_cNode.key() = p_rcKey;
  return p_rmMap.insert(std::move(l_cNode)).position;
}

// Takes the entry out of the map onto the spare nodes.
template <class MAP>
void KR_DS_ReleaseEntry(MAP& p_rmMap, std::vector<typename MAP::node_type>& p_rvSpare,
                        typename MAP::iterator p_itEntry) {
  p_rvSpare.push_back(p_rmMap.extract(p_itEntry));
}

// A map of few entries kept as one array sorted by key, iterated in the order of a std::map of
// the same keys. A withdrawn entry stays in the array behind the live ones, its value as it
// left it, for a later entry: once the array has grown, registering and withdrawing entries
// moves a few of them and allocates nothing.
template <class KEY, class VALUE>
class KR_DS_FlatMap {
 public:
  typedef std::pair<KEY, VALUE> value_type;
  typedef typename std::vector<value_type>::iterator iterator;
  typedef typename std::vector<value_type>::const_iterator const_iterator;

  iterator begin() { return m_vEntries.begin(); }
  iterator end() { return m_vEntries.begin() + static_cast<std::ptrdiff_t>(m_nSize); }
  const_iterator begin() const { return m_vEntries.begin(); }
  const_iterator end() const { return m_vEntries.begin() + static_cast<std::ptrdiff_t>(m_nSize); }
  size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }

  iterator find(const KEY& p_rcKey) {
    const iterator l_it = Bound(p_rcKey);
    return l_it != end() && l_it->first == p_rcKey ? l_it : end();
  }
  // The key's entry; a missing one is made in a spare slot when there is one, its value as the
  // slot left it (p_rbMade tells the caller to set it afresh).
  iterator Entry(const KEY& p_rcKey, bool& p_rbMade) {
    // Keys often come in their order: a new last entry needs no search and moves nothing.
    if (m_nSize < m_vEntries.size() && (m_nSize == 0 || std::less<KEY>()(m_vEntries[m_nSize - 1].first, p_rcKey))) {
      p_rbMade = true;
      m_vEntries[m_nSize].first = p_rcKey;
      return m_vEntries.begin() + static_cast<std::ptrdiff_t>(m_nSize++);
    }
    const iterator l_it = Bound(p_rcKey);
    p_rbMade = l_it == end() || l_it->first != p_rcKey;
    if (!p_rbMade) return l_it;
    const std::ptrdiff_t l_nAt = l_it - begin();
    if (m_nSize == m_vEntries.size()) m_vEntries.emplace_back();
    // The first spare slot moves to its place; the entries behind it move up by one.
    const iterator l_itAt = m_vEntries.begin() + l_nAt;
    std::rotate(l_itAt, end(), end() + 1);
    ++m_nSize;
    l_itAt->first = p_rcKey;
    return l_itAt;
  }
  // The entry becomes the first spare slot.
  void erase(iterator p_itEntry) {
    std::rotate(p_itEntry, p_itEntry + 1, end());
    --m_nSize;
  }
  void clear() { m_nSize = 0; }

 private:
  iterator Bound(const KEY& p_rcKey) {
    return std::lower_bound(begin(), end(), p_rcKey, [](const value_type& p_rcEntry, const KEY& p_rcOther) {
      return std::less<KEY>()(p_rcEntry.first, p_rcOther);
    });
  }

  std::vector<value_type> m_vEntries;
  size_t m_nSize = 0;
};
