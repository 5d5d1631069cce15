// The place of each colour in its colour set's list, kept so that colours are listed in the
// set's own order (1, 2, ..., 10 rather than 1, 10, 2; an enumeration as declared) without
// searching the list once per colour. Built once per set; a repeated colour counts at its
// first place. A list of successive whole numbers ("1", "2", ... as an int set writes them)
// is kept as its first number and length, without an index.
#pragma once
#include <wx/hashmap.h>
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

class KR_CPN_ColorList;
class KR_CPN_ColorSet;

class KR_CPN_ColorOrder {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // Colour text to its place in a list.
  typedef std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> Places;

  // The places in the list of the colours the map holds (npos for those it lacks): one walk
  // that ends once every colour is found, without an index of the whole list, for a few
  // colours of a large set.
  static void Locate(const std::vector<wxString>& p_rvColors, Places& p_rmPlaces);
  // The same in a set's list; a run's places by arithmetic.
  static void Locate(const KR_CPN_ColorList& p_rcColors, Places& p_rmPlaces);

  KR_CPN_ColorOrder() = default;
  explicit KR_CPN_ColorOrder(const std::vector<wxString>& p_rvColors);
  // The order of a set's colours; a run of whole numbers is taken as one without writing or
  // looking at each text.
  explicit KR_CPN_ColorOrder(const KR_CPN_ColorList& p_rcColors);
  explicit KR_CPN_ColorOrder(const KR_CPN_ColorSet& p_rcSet);

  // The colour's place in the list, npos for a text outside it.
  size_t IndexOf(const wxString& p_sColor) const;
  // As the static Locate, from this order's index.
  void Locate(Places& p_rmPlaces) const;
  bool IsEmpty() const { return m_mIndex.empty() && m_nRunLength == 0; }

  // The entries of a map keyed by colour text, in the set's order; texts outside the set
  // follow in the map's own order.
  template <class T>
  std::vector<const typename std::map<wxString, T>::value_type*> Ordered(const std::map<wxString, T>& p_rmMap) const {
    typedef const typename std::map<wxString, T>::value_type* Entry;
    std::vector<std::pair<size_t, Entry>> l_vKeyed;
    l_vKeyed.reserve(p_rmMap.size());
    for (const auto& l_rEntry : p_rmMap) l_vKeyed.emplace_back(IndexOf(l_rEntry.first), &l_rEntry);
    std::stable_sort(l_vKeyed.begin(), l_vKeyed.end(),
                     [](const std::pair<size_t, Entry>& p_rA, const std::pair<size_t, Entry>& p_rB) {
                       return p_rA.first < p_rB.first;
                     });
    std::vector<Entry> l_vOut;
    l_vOut.reserve(l_vKeyed.size());
    for (const auto& l_rKeyed : l_vKeyed) l_vOut.push_back(l_rKeyed.second);
    return l_vOut;
  }

 private:
  std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> m_mIndex;
  // For a run of whole numbers: the first and the number of colours (0 for other lists).
  unsigned long long m_nRunFirst = 0;
  size_t m_nRunLength = 0;
};
