// The table attribute: rows and columns of texts under column labels, with one chosen row (the
// active list) and one chosen column. Value sets, declarations and inscriptions are tables;
// column 0 of a value set holds the set's name. The choice is held through shared pointers, so
// that clones of one prototype table, and twins that agree on a reference attribute, switch
// together. Changing the active list invalidates the function registry of the owner's graph.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/attributes/KR_DS_Attribute.h"

// A tag stored with the table and handed to clones; the editing widget reads it.
typedef int KR_COLLIST_TYPE;
// A chosen row or column, shared by the tables that switch together.
typedef std::shared_ptr<unsigned> KR_ActiveIndexPtr;

class KR_DS_ColListAttribute : public KR_DS_Attribute {
 public:
  // A table with that many columns and no rows; a null pointer is replaced by a new one
  // holding 0.
  KR_DS_ColListAttribute(const wxString& p_sName, KR_COLLIST_TYPE p_eListType, unsigned p_nColumns,
                         const wxString& p_sReferenceName = wxEmptyString,
                         KR_ActiveIndexPtr p_pnActiveList = KR_ActiveIndexPtr(),
                         KR_ActiveIndexPtr p_pnActiveColumn = KR_ActiveIndexPtr());

  // A clone shares this table's choice; see the source for the alignment with the class.
  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // A table has no single text: always empty.
  wxString GetValueString() override { return wxEmptyString; }
  // Ignores the text; true.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override { return true; }
  // Rows, cells and the choice of a table of the same name and type; labels and the column
  // count stay. False for another attribute.
  bool CopyValueFrom(KR_DS_Attribute* p_pcOther) override;

  unsigned GetRowCount() const { return m_nRowCount; }
  unsigned GetColCount() const { return m_nColCount; }
  KR_COLLIST_TYPE GetColListType() const { return m_eListType; }
  const wxString& GetReferenceName() const { return m_sReferenceName.Get(); }

  // The index of the new row or column.
  unsigned AppendEmptyRow();
  unsigned AppendEmptyColum();
  // False out of range. A "<*>" in the text stands for the cell's present text.
  bool SetCell(unsigned p_nRow, unsigned p_nColumn, const wxString& p_sText);
  // Empty out of range or when never written.
  wxString GetCell(unsigned p_nRow, unsigned p_nColumn);
  // A label that names no column acts as a column out of range.
  bool SetCell(unsigned p_nRow, const wxString& p_sLabel, const wxString& p_sText);
  wxString GetCell(unsigned p_nRow, const wxString& p_sLabel);
  // Each column has at most one label and each label one column.
  bool SetColLabel(unsigned p_nColumn, const wxString& p_sLabel);
  wxString GetColLabel(unsigned p_nColumn);
  // The column count when no column has that label.
  unsigned GetColNumberOfColLabel(const wxString& p_sLabel);
  // Later rows move up by one.
  bool RemoveRow(unsigned p_nRow);
  // Keeps exactly p_nRow rows; false when that is not below the row count.
  bool RemoveRemainingRows(unsigned p_nRow);
  bool RemoveCell(unsigned p_nRow, unsigned p_nColumn);
  bool RemoveCell(unsigned p_nRow, const wxString& p_sLabel);
  // Removes every row; columns, labels and the choice stay.
  void Clear();
  // Column count 0; labels stay.
  void RemoveAllColumns();

  // The shared index when it is below the row (column) count, else 0.
  unsigned GetActiveList();
  unsigned GetActiveColumn();
  // Ignored out of range or unchanged; a change invalidates the function registry. True when
  // the choice changed.
  bool SetActiveList(unsigned p_nRow);
  bool SetActiveColumn(unsigned p_nColumn);
  // The cell of the stored active row; row 0's cell when that one is empty.
  wxString GetActiveCellValue(unsigned p_nColumn);
  // The same text read as a number (0 when it does not begin with one).
  long double GetActiveCellValueDouble(unsigned p_nColumn);
  // Stores "%.16G" of the value in the stored active row.
  void SetActiveCellValueDouble(unsigned p_nColumn, long double p_nValue);
  // Shares the choice with the twin table of an element of the class whose reference
  // attribute has the same value; without one the table gets a choice of its own.
  void UpdateActiveListColumnPtr();

  KR_ActiveIndexPtr GetActiveListPtr() const { return m_pnActiveList; }
  KR_ActiveIndexPtr GetActiveColumnPtr() const { return m_pnActiveColumn; }

  // What the table holds (its rows with their cells, its columns and their labels; not the
  // choice), kept aside so that an edit that fails half-way can be put back.
  class Contents;
  // A copy of what the table holds now; throws std::bad_alloc when there is no room for it.
  Contents KeepContents() const;
  // Exchanges what the table holds with the contents given: allocates nothing, so that a change
  // can be put back while memory is short.
  void SwapContents(Contents& p_rContents) noexcept;

 private:
  // A row holds its cells up to the last one written; a cell not held reads as empty.
  typedef std::vector<wxString> Row;
  typedef std::map<wxString, unsigned> Labels;

 public:
  class Contents {
   private:
    friend class KR_DS_ColListAttribute;
    unsigned m_nRowCount = 0;
    unsigned m_nColCount = 0;
    std::vector<Row> m_vRows;
    std::shared_ptr<Labels> m_pmColLabels;
  };

 private:

  // Removes the labels that name the column.
  void UnlabelColumn(unsigned p_nColumn);
  // The labels to change: the table's own copy once it shares them no more.
  Labels& OwnLabels();
  // Invalidates the function registry of the owner's graph.
  void InvalidateFunctionRegistry();
  // Visits the elements of the owner's class in list order until the visitor answers false
  // (nothing for another kind of owner).
  void VisitOwnerClass(const std::function<bool(KR_Data*)>& p_fVisit);
  // Takes over the row names of the reference table of the owner's class (see Clone).
  void AlignWith(KR_DS_ColListAttribute* p_pcReference);

  unsigned m_nRowCount = 0;
  unsigned m_nColCount;
  KR_COLLIST_TYPE m_eListType;
  KR_ActiveIndexPtr m_pnActiveList;
  KR_ActiveIndexPtr m_pnActiveColumn;
  KR_SharedText m_sReferenceName;  // from the class tables
  // The rows written so far, at most the row count of them; later rows are empty.
  std::vector<Row> m_vRows;
  // Clones of one table share its labels until one of them changes its own; null for none.
  std::shared_ptr<Labels> m_pmColLabels;
};
