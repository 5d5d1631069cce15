// One long table of the typeset report: the node, edge, metadata and declaration tables all
// take this frame (column layout, caption, head, foot, rows) and its cell helpers, and
// differ only in the columns and cells they give it. Every row written holds exactly the head's
// number of cells: missing cells are written empty, so no value ever lands under another title.
// A table whose columns cannot stand side by side on the page is written in parts, each with
// the key columns first.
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
  // The first columns, which tell what a row is about (the name of a node, the two ends of an
  // edge): every part of a table split across parts begins with them. One unless set.
  void SetKeyColumns(size_t p_nColumns) { m_nKeyColumns = p_nColumns; }
  // The cells of a head line over the key columns, written above the titles (the edge tables'
  // SOURCE and TARGET groups); the other columns get empty cells in it and a rule closes it
  // under the key columns.
  void SetUpperHead(const wxString& p_sKeyCells) { m_sUpperHead = p_sKeyCells; }
  // The width in points of the page's lines (LineWidth). A table whose longest words do not fit
  // beside each other in it at the second smallest size is written in as many parts as it
  // takes, its columns shared out evenly: each part fits, and the words of no heading or cell run
  // into their neighbours. Unset (0) the table stays whole.
  void SetLineWidth(double p_dPoints) { m_dLineWidth = p_dPoints; }
  // The width in points of a line of the report's body on the paper named (as the layout
  // package names it), upright or turned: the package's default body, seven tenths of the
  // paper's width. An unknown paper counts as A4.
  static double LineWidth(const wxString& p_sPaper, bool p_bLandscape);
  // One row; fewer cells than columns are filled up with empty ones, more are joined into the
  // last column.
  void AddRow(std::vector<wxString> p_vCells);

  size_t GetColumnCount() const { return m_vWidths.size(); }
  size_t GetRowCount() const { return m_vRows.size(); }
  // The whole longtable environment (or one per part) in a group of its own, its columns
  // sharing the text width and set in the largest size in which the longest word of every
  // column fits; the "No elements" text for a table without columns.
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
  size_t m_nKeyColumns = 1;
  double m_dLineWidth = 0;
  std::vector<Width> m_vWidths;
  std::vector<wxString> m_vTitles;
  std::vector<std::vector<wxString>> m_vRows;

  // The text of one part: the columns given (key columns first), the caption's own words after
  // it; p_bRepeat for a part after the first, whose key cells set no link targets again.
  wxString PartText(const std::vector<size_t>& p_vColumns, const std::vector<unsigned>& p_vLongest,
                    const wxString& p_sCaption, bool p_bRepeat) const;
  // The parts of the columns: one, or as many as it takes for each to fit the line.
  std::vector<std::vector<size_t>> Parts(const std::vector<unsigned>& p_vLongest) const;
};
