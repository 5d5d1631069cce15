// Reorders the element list of one node or metadata class of a net: by name or by ID, either
// direction, or in an order set by hand, which first renumbers the IDs by row. The sort
// dialog drives it; it opens no window.
#pragma once
#include <wx/string.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Graph;

// The ordering of the sort: whether a goes before b by the key ("Name": the toolkit's
// case-sensitive comparison of the "Name" values; "ID": the "ID" values). Any other key never
// puts one before the other, so the order stays.
template <class ELEMENT>
class CompareNodes {
 public:
  CompareNodes(const wxString& p_sKey, bool p_bDescending)
      : m_sKey(p_sKey), m_bDescending(p_bDescending) {}
  bool operator()(ELEMENT* p_pcA, ELEMENT* p_pcB) const;

 private:
  wxString m_sKey;
  bool m_bDescending;
};

class KR_DS_SortNodes : public KR_Error {
 public:
  explicit KR_DS_SortNodes(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // The display names of the classes that can be sorted: node classes shown in the graph tree,
  // then metadata classes shown among the declarations (not the colour sets), each with an ID
  // attribute and a prototype attribute "Name".
  std::vector<wxString> GetClasses() const;
  // The elements of the class with that display name (node class first), in list order.
  std::vector<KR_Data*> GetElements(const wxString& p_sClass) const;
  // Numbers the listed elements 0, 1, 2 ... by their place in the list (each element its own
  // number, whatever its name); elements of the class missing from the list follow. False
  // without graph or class.
  bool ApplyHandOrder(const wxString& p_sClass, const std::vector<KR_Data*>& p_vRows);
  // Stable sort of the class's element list by "Name", "ID" or "Manual" (= "ID"). False only
  // without graph.
  bool Sort(const wxString& p_sClass, const wxString& p_sKey, bool p_bDescending);

 private:
  KR_DS_Graph* m_pcGraph;
};
