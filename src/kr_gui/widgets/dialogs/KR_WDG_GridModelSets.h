// The value sets of all nodes of one class as one table: a row per node, a column per set,
// each cell the value a node has in a set. The overview dialogs edit this table and write it
// back on OK only, so the table holds copies and nothing of the net changes before Save.
// A set may hold several values (a schedule's begin, repetition and end): it then takes that
// many neighbouring columns, each labelled with the set's name; the operations on sets act on
// all columns of a set together.
#pragma once
#include <wx/string.h>

#include <functional>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Element;
class KR_DS_Node;

class KR_WDG_GridModelSets : public KR_Error {
 public:
  // Reads the set names from the first node's list (its column 0), then for every node in
  // order its name and the value column of each of its rows. Rows a later node has beyond the
  // first node's sets are not shown; rows it lacks read as empty.
  void Load(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList,
            unsigned p_nValueColumn = 1);
  // As Load, with every value column of the first node's list: a set takes one column per
  // value, in the list's column order.
  // The same for any elements (declarations, too). With p_bWidest the table takes as many
  // sets as the longest list has rows, each named after the last element that has that row.
  void Load(const std::vector<KR_DS_Element*>& p_vElements, const wxString& p_sList,
            unsigned p_nValueColumn, bool p_bWidest);
  void LoadAllValues(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList);
  // Lists whose rows are lines of one set-less lead column (a predicate) and whose further
  // columns are the sets' values, labelled "Set: Value": one table row per line, a node's
  // first line labelled with its name, the others unlabelled; a node without lines shows one
  // empty line. The columns follow the first node's list; a set is as wide as its first set.
  // Without p_bLead the lines have no lead column: every column belongs to a set (a coloured
  // marking's "Set: Color(s)" and "Set: Marking").
  void LoadLines(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList, bool p_bLead = true);
  bool HasLeadColumn() const { return m_bLines && m_bLead; }
  // Whether the rows are lines of the nodes' lists (LoadLines), and the node of such a row.
  bool HasLines() const { return m_bLines; }
  KR_DS_Element* GetLineElement(size_t p_nRow) const {
    return m_bLines && p_nRow < m_vRowNodes.size() ? m_vNodes[m_vRowNodes[p_nRow]] : nullptr;
  }
  const wxString& GetLeadLabel() const { return m_sLeadLabel; }
  const wxString& GetLeadCell(size_t p_nRow) const { return m_vLeadCells.at(p_nRow); }
  void SetLeadCell(size_t p_nRow, const wxString& p_sValue) { m_vLeadCells.at(p_nRow) = p_sValue; }
  // Rewrites every loaded node's list from the columns in order (name in column 0, the cell in
  // the value column) and updates the node; after LoadLines, each node's list takes exactly
  // the table's columns and its own lines. False with KR_Error text when the nodes no longer
  // carry the list.
  bool Save();
  // As Save, then asks p_fCheck about every node in turn with the list as written; when one
  // answers a reason, every node gets its list back as it was before and the result is false
  // with the reason (and that nothing was saved) as KR_Error text. An empty answer passes.
  bool Save(const std::function<wxString(KR_DS_Element*)>& p_fCheck);
  // Rewrites one row's element list from the columns; false when the row has no element, the
  // element no longer carries the list, or the table holds lines.
  bool SaveRow(size_t p_nRow);

  size_t GetRowCount() const { return m_vRowLabels.size(); }
  size_t GetColCount() const { return m_vColLabels.size(); }
  const wxString& GetRowLabel(size_t p_nRow) const { return m_vRowLabels.at(p_nRow); }
  const wxString& GetColLabel(size_t p_nCol) const { return m_vColLabels.at(p_nCol); }
  const wxString& GetCell(size_t p_nRow, size_t p_nCol) const { return m_vCells.at(p_nRow).at(p_nCol); }
  void SetCell(size_t p_nRow, size_t p_nCol, const wxString& p_sValue) {
    m_vCells.at(p_nRow).at(p_nCol) = p_sValue;
  }

  // Rows that are bound to no element yet (made in a dialog) and rows taken out. DeleteRow
  // answers the row's element (null for an unbound row); the element itself is left alone.
  size_t AppendRow(const wxString& p_sLabel);
  KR_DS_Element* DeleteRow(size_t p_nRow);
  KR_DS_Element* GetElement(size_t p_nRow) const { return m_vNodes.at(p_nRow); }
  void SetElement(size_t p_nRow, KR_DS_Element* p_pcElement) { m_vNodes.at(p_nRow) = p_pcElement; }
  void SetRowLabel(size_t p_nRow, const wxString& p_sLabel) { m_vRowLabels.at(p_nRow) = p_sLabel; }
  // Names a column without any check (a dialog that fixes a column's name).
  void SetColLabel(size_t p_nCol, const wxString& p_sLabel) { m_vColLabels.at(p_nCol) = p_sLabel; }

  // True when some column bears exactly this name.
  bool ExistSetName(const wxString& p_sName) const;
  // The number of values per set (columns per set) and the number of sets.
  size_t GetSetWidth() const { return m_vValueColumns.size(); }
  size_t GetSetCount() const { return m_vColLabels.size() / GetSetWidth(); }
  // The label of the list column whose values the column shows ("Delay", "Begin", ...).
  const wxString& GetValueLabel(size_t p_nCol) const { return m_vValueLabels.at(p_nCol % GetSetWidth()); }
  // p_sPrefix followed by the set count plus one, counted further up while that name is taken.
  wxString ProposeName(const wxString& p_sPrefix) const;
  // Empty when the name may label a set (not empty, no ":", which splits "Set:Value", and no
  // other set's name except that of p_nOwnColumn's set); otherwise the reason.
  wxString CheckName(const wxString& p_sName, long p_nOwnColumn = -1) const;

  // Appends a set; each row starts with its values of the last set, or of the set that holds
  // the column p_nBaseCol. False with the reason in p_psError when the name is refused.
  bool AddSet(const wxString& p_sName, wxString* p_psError = nullptr, long p_nBaseCol = -1);
  // Gives the column's set a new name; the first set, the main set, keeps its name.
  bool RenameSet(size_t p_nCol, const wxString& p_sName, wxString* p_psError = nullptr);
  // Deletes exactly the sets of the given columns, whatever their order; the main set stays and
  // makes the result false with the reason, the other sets are deleted all the same.
  bool DeleteSets(std::vector<size_t> p_vCols, wxString* p_psError = nullptr);

 private:
  std::vector<KR_DS_Element*> m_vNodes;
  wxString m_sList;
  // The list columns a set's values come from, and their labels.
  std::vector<unsigned> m_vValueColumns{1};
  std::vector<wxString> m_vValueLabels{wxString()};
  std::vector<wxString> m_vRowLabels;
  std::vector<wxString> m_vColLabels;
  std::vector<std::vector<wxString>> m_vCells;  // [row][column]

  void LoadColumns(const std::vector<KR_DS_Element*>& p_vElements, const wxString& p_sList,
                   std::vector<unsigned> p_vValueColumns, bool p_bWidest = false);
  bool SaveLines();
  // The element carries the list with every value column the table shows.
  bool HasValueColumns(KR_DS_Element* p_pcElement) const;

  // Lines: whether they have a lead column, its label and cells, and for each row the index of
  // its node.
  bool m_bLines = false;
  bool m_bLead = true;
  wxString m_sLeadLabel;
  std::vector<wxString> m_vLeadCells;
  std::vector<size_t> m_vRowNodes;
  // Nodes whose list had no line: their shown empty line is not written back.
  std::vector<bool> m_vNoLines;
  // The list column of a table column: after the lead column, when there is one.
  unsigned ListColumn(size_t p_nCol) const { return static_cast<unsigned>(p_nCol + (HasLeadColumn() ? 1 : 0)); }
  // The first column of the column's set.
  size_t SetStart(size_t p_nCol) const { return p_nCol - p_nCol % GetSetWidth(); }
};
