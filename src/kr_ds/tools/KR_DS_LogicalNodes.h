// What the duplicate and merge pickers offer: the node classes that can be logical, and per
// class the node graphics of one net with their arc or graphic counts. Opens no window.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "kr_ds/tools/KR_CompareFunction.h"

class KR_DS_Graph;

typedef std::vector<std::unique_ptr<KR_LogicalNodeRow>> KR_LogicalNodeRows;

class KR_DS_LogicalNodes {
 public:
  // The net whose graphics are counted and offered.
  KR_DS_LogicalNodes(KR_DS_Graph* p_pcGraph, unsigned p_nNet)
      : m_pcGraph(p_pcGraph), m_nNet(p_nNet) {}

  // Display names of the node classes shown in the graph tree that have an ID and a logic
  // attribute, in the graph's order.
  std::vector<wxString> GetClasses() const;
  // The number of edges of the whole graph (the threshold's upper bound).
  size_t CountEdges() const;
  // One row per node graphic on the net with at least p_nMinimum arc ends there (an edge from
  // the node to itself counts at both ends), most arcs first.
  KR_LogicalNodeRows DuplicateRows(const wxString& p_sClass, int p_nMinimum) const;
  // One row per node with at least p_nMinimum graphics on the net (its first one offered),
  // most graphics first.
  KR_LogicalNodeRows MergeRows(const wxString& p_sClass, int p_nMinimum) const;
  // Orders the rows by KR_CompareFunction on the column.
  static void SortRows(KR_LogicalNodeRows* p_pvRows, int p_nColumn);
  // The debug text listing the rows: a heading, "<class>,arcs" and "name,count" per row.
  static wxString DescribeRows(const wxString& p_sClass, const KR_LogicalNodeRows& p_vRows);

 private:
  KR_DS_Graph* m_pcGraph;
  unsigned m_nNet;
};
