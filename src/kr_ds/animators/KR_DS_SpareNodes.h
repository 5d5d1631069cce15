// The token game refills its lists and maps of candidates, inputs and step members every step,
// thousands of entries on a large net: their nodes go to spare storage and come back from it,
// rather than being freed and allocated again.
#pragma once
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
