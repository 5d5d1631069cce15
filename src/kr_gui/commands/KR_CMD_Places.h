// Where the elements that the edit commands took out of a net stood in their classes' lists,
// so that they come back there, and so that a save writes hidden elements where they stood: an
// element is kept with the element that stood before it (none when it stood first); several
// kept after the same element stand in the order they left, the earliest first. The elements
// are not owned; an element's place is forgotten when it comes back or is freed.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KR_Data;
class KR_DS_Graph;

class KR_CMD_Places {
 public:
  // For every element of the class's list that is in p_sLeaving, keeps the element before it.
  static void Keep(KR_DS_Graph* p_pcNet, const std::vector<KR_Data*>& p_vList,
                   const std::unordered_set<KR_Data*>& p_sLeaving);
  static void Forget(KR_Data* p_pcElement);

  // The class's list with each of its elements in p_sBack moved to its kept place: the other
  // elements keep their order; one whose place leads to no element of the list or of the net's
  // other kept elements of the class goes to the end. Empty when none of p_sBack is listed.
  static std::vector<KR_Data*> Arranged(KR_DS_Graph* p_pcNet, const wxString& p_sClass,
                                        const std::vector<KR_Data*>& p_vList,
                                        const std::unordered_set<KR_Data*>& p_sBack);

  template <class ELEMENT>
  static std::vector<KR_Data*> Listed(const std::list<ELEMENT*>& p_lElements) {
    return std::vector<KR_Data*>(p_lElements.begin(), p_lElements.end());
  }
  template <class CLASS>
  static void Arrange(KR_DS_Graph* p_pcNet, CLASS* p_pcClass, const std::unordered_set<KR_Data*>& p_sBack) {
    auto* l_plElements = p_pcClass->GetElements();
    const std::vector<KR_Data*> l_vArranged =
        Arranged(p_pcNet, p_pcClass->GetName(), Listed(*l_plElements), p_sBack);
    if (l_vArranged.empty()) return;
    typename std::remove_pointer_t<decltype(l_plElements)> l_lArranged;
    for (KR_Data* l_pcElement : l_vArranged)
      l_lArranged.push_back(static_cast<typename decltype(l_lArranged)::value_type>(l_pcElement));
    l_plElements->swap(l_lArranged);
  }

 private:
  struct Place {
    KR_DS_Graph* m_pcNet;
    KR_Data* m_pcBefore;
    uint64_t m_nOrder;
  };
  static std::unordered_map<KR_Data*, Place>& Places();
};
