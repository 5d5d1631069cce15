#include "kr_gui/commands/KR_CMD_Places.h"

#include <algorithm>
#include <functional>

#include "kr_ds/KR_Data.h"

std::unordered_map<KR_Data*, KR_CMD_Places::Place>& KR_CMD_Places::Places() {
  static std::unordered_map<KR_Data*, Place> s_mPlaces;
  return s_mPlaces;
}

void KR_CMD_Places::Keep(KR_DS_Graph* p_pcNet, const std::vector<KR_Data*>& p_vList,
                         const std::unordered_set<KR_Data*>& p_sLeaving) {
  static uint64_t s_nOrder = 0;
  KR_Data* l_pcBefore = nullptr;
  for (KR_Data* l_pcElement : p_vList) {
    if (p_sLeaving.count(l_pcElement)) Places()[l_pcElement] = Place{p_pcNet, l_pcBefore, ++s_nOrder};
    l_pcBefore = l_pcElement;
  }
}

void KR_CMD_Places::Forget(KR_Data* p_pcElement) { Places().erase(p_pcElement); }

std::vector<KR_Data*> KR_CMD_Places::Arranged(KR_DS_Graph* p_pcNet, const wxString& p_sClass,
                                              const std::vector<KR_Data*>& p_vList,
                                              const std::unordered_set<KR_Data*>& p_sAnyBack) {
  std::unordered_set<KR_Data*> l_sBack;
  for (KR_Data* l_pcElement : p_vList)
    if (p_sAnyBack.count(l_pcElement)) l_sBack.insert(l_pcElement);
  if (l_sBack.empty()) return {};
  const std::unordered_set<KR_Data*> l_sListed(p_vList.begin(), p_vList.end());
  // The elements kept after each element: those coming back, and those still out of the net
  // whose own places lead through them (each counts where it would stand, but is not listed).
  std::unordered_map<KR_Data*, std::vector<std::pair<uint64_t, KR_Data*>>> l_mAfter;
  for (const auto& l_rPlace : Places()) {
    KR_Data* l_pcElement = l_rPlace.first;
    if (l_rPlace.second.m_pcNet != p_pcNet) continue;
    const bool l_bBack = l_sBack.count(l_pcElement) != 0;
    if (!l_bBack && (l_sListed.count(l_pcElement) || l_pcElement->GetClassName() != p_sClass)) continue;
    l_mAfter[l_rPlace.second.m_pcBefore].emplace_back(l_rPlace.second.m_nOrder, l_pcElement);
  }
  for (auto& l_rAfter : l_mAfter) std::sort(l_rAfter.second.begin(), l_rAfter.second.end());

  std::vector<KR_Data*> l_vArranged;
  l_vArranged.reserve(p_vList.size());
  std::unordered_set<KR_Data*> l_sPlaced;
  // Walked with a stack of its own: a long run of elements kept one after another is deep.
  const auto l_fFollowers = [&](KR_Data* p_pcBefore) {
    std::vector<KR_Data*> l_vStack{p_pcBefore};
    while (!l_vStack.empty()) {
      KR_Data* l_pcAt = l_vStack.back();
      l_vStack.pop_back();
      if (l_pcAt != p_pcBefore) {
        if (!l_sPlaced.insert(l_pcAt).second) continue;
        if (l_sBack.count(l_pcAt)) l_vArranged.push_back(l_pcAt);
      }
      auto l_it = l_mAfter.find(l_pcAt);
      if (l_it == l_mAfter.end()) continue;
      for (auto l_rit = l_it->second.rbegin(); l_rit != l_it->second.rend(); ++l_rit)
        l_vStack.push_back(l_rit->second);
    }
  };
  l_fFollowers(nullptr);
  for (KR_Data* l_pcElement : p_vList) {
    if (l_sBack.count(l_pcElement)) continue;
    l_vArranged.push_back(l_pcElement);
    l_fFollowers(l_pcElement);
  }
  // Places that lead nowhere any more: at the end, in the list's order.
  for (KR_Data* l_pcElement : p_vList)
    if (l_sBack.count(l_pcElement) && l_sPlaced.insert(l_pcElement).second) {
      l_vArranged.push_back(l_pcElement);
      l_fFollowers(l_pcElement);
    }
  return l_vArranged;
}
