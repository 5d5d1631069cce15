// The value sets of all nodes of one class as one table: a row per node, a column per set,
// each cell the value a node has in a set. The overview dialogs edit this table and write it
// back on OK only, so the table holds copies and nothing of the net changes before Save.
#pragma once
#include <wx/string.h>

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
  // The same for any elements (declarations, too). With p_bWidest the table takes as many
  // columns as the longest list has rows, each named after the last element that has that row.
  void Load(const std::vector<KR_DS_Element*>& p_vElements, const wxString& p_sList,
            unsigned p_nValueColumn, bool p_bWidest);
  // Rewrites every loaded node's list from the columns in order (name in column 0, the cell in
  // the value column) and updates the node. False with KR_Error text when the nodes no longer
  // carry the list.
  bool Save();
  // Rewrites one row's element list from the columns; false when the row has no element or
  // the element no longer carries the list.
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
  // p_sPrefix followed by the column count plus one, counted further up while that name is taken.
  wxString ProposeName(const wxString& p_sPrefix) const;
  // Empty when the name may label a set (not empty, no ":", which splits "Set:Value", and no
  // other column's name except p_nOwnColumn's); otherwise the reason.
  wxString CheckName(const wxString& p_sName, long p_nOwnColumn = -1) const;

  // Appends a column; each row starts with its value in the last column. False with the
  // reason in p_psError when the name is refused.
  bool AddSet(const wxString& p_sName, wxString* p_psError = nullptr);
  // Gives the column a new name; column 0, the main set, keeps its name.
  bool RenameSet(size_t p_nCol, const wxString& p_sName, wxString* p_psError = nullptr);
  // Deletes exactly the given columns, whatever their order; column 0, the main set, stays and
  // makes the result false with the reason, the other columns are deleted all the same.
  bool DeleteSets(std::vector<size_t> p_vCols, wxString* p_psError = nullptr);

 private:
  std::vector<KR_DS_Element*> m_vNodes;
  wxString m_sList;
  unsigned m_nValueColumn = 1;
  std::vector<wxString> m_vRowLabels;
  std::vector<wxString> m_vColLabels;
  std::vector<std::vector<wxString>> m_vCells;  // [row][column]
};
