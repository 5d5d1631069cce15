// One long table of the typeset report: the node, edge, metadata and declaration tables all
// take this frame (column layout, caption, head, foot, rows) and its cell helpers, and
// differ only in the columns and cells they give it. Every row written holds exactly the head's
// number of cells: missing cells are written empty, so no value ever lands under another title.
#pragma once
#include <wx/string.h>

#include <cstdio>
#include <vector>

class KR_DS_ColListAttribute;

class KR_ReportTable {
 public:
  enum Width { Narrow, Wide };

  // The caption reads the text followed by " Table"; p_sSpecStart opens the column
  // column layout ("{ | " for most tables).
  explicit KR_ReportTable(const wxString& p_sCaption, const wxString& p_sSpecStart = wxT("{ | "));

  // A column with its head text as written (see Title).
  void AddColumn(Width p_eWidth, const wxString& p_sTitle);
  // A head line written above the titles (the edge tables' SOURCE and TARGET groups), with its
  // own line end.
  void SetUpperHead(const wxString& p_sLine) { m_sUpperHead = p_sLine; }
  // One row; fewer cells than columns are filled up with empty ones, more are joined into the
  // last column.
  void AddRow(std::vector<wxString> p_vCells);

  size_t GetColumnCount() const { return m_vWidths.size(); }
  size_t GetRowCount() const { return m_vRows.size(); }
  // The whole longtable environment in a group of its own, its columns sharing the text width
  // and set in the largest size in which the longest word of every column fits; the "No
  // elements" text for a table without columns.
  wxString GetText() const;
  // Writes GetText() into the file.
  void Write(FILE* p_pcFile) const;

  // The text written where a table has nothing to show.
  static const wxChar* const kNoElements;
  // The standard head text of an item: "\hspace{0pt}" and the item in capitals, escaped for
  // LaTeX (a "%" in an attribute's name would end the head row).
  static wxString Title(const wxString& p_sItem);
  // A value inside "$...$", or nothing for an empty value.
  static wxString MathCell(const wxString& p_sValue);

  // A table attribute in a node or edge table gives one column for each of its columns. The
  // head texts of those columns:
  static std::vector<wxString> TableTitles(KR_DS_ColListAttribute* p_pcTable);
  // and the cells of an element's table in them (p_nColumns cells: the titles' count): each
  // column's values row by row, separated by "\linebreak".
  static std::vector<wxString> TableCells(KR_DS_ColListAttribute* p_pcTable, size_t p_nColumns);
  // A table attribute in a metadata table gives one column for each of its columns from the
  // second on; their head texts:
  static std::vector<wxString> ActiveRowTitles(KR_DS_ColListAttribute* p_pcTable);
  // and the cells: the active row's values of those columns (p_nColumns cells).
  static std::vector<wxString> ActiveRowCells(KR_DS_ColListAttribute* p_pcTable, size_t p_nColumns);

 private:
  wxString m_sCaption;
  wxString m_sSpecStart;
  wxString m_sUpperHead;
  std::vector<Width> m_vWidths;
  std::vector<wxString> m_vTitles;
  std::vector<std::vector<wxString>> m_vRows;
};
