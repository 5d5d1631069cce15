// What the declaration dialogs of coloured nets share: one grid per declaration table of the
// net (on notebook pages when there are several), loading with shaded rows, choice lists with
// separators, add, delete, a check on the stored tables, saving, and OK, Cancel and Apply.
// Every save that changes a table marks the document modified and refreshes the declarations
// tree. Cancel puts the tables, the tree and the document's modified state back as they were
// when the dialog opened or last applied (a page change stores the pages for each other only),
// and an OK whose declarations the net's loader refuses stores nothing and keeps the dialog
// open.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class wxGrid;
class wxGridEvent;
class wxNotebook;
class wxBookCtrlEvent;
class wxBoxSizer;

class KR_DLG_DeclarationFrame : public wxDialog {
 public:
  enum CellKind { CELL_TEXT, CELL_CHOICE, CELL_CHECK, CELL_READONLY, CELL_COLOUR };
  struct Column {
    wxString m_sLabel;
    int m_nWidth;
    CellKind m_eKind;
  };
  struct Table {
    wxString m_sPage;        // notebook page title (unused with one table)
    wxString m_sClass;       // the declaration metadata class
    wxString m_sTable;       // the column-list attribute on its first element
    std::vector<Column> m_vColumns;
    wxString m_sAdd, m_sDelete, m_sCheck;  // button labels
  };
  enum { ID_ADD = 0, ID_DELETE = 1, ID_CHECK = 2 };
  // The window id of the add, delete or check button under the table's grid.
  static int ButtonId(int p_nTable, int p_nKind) { return 100 + 10 * p_nTable + p_nKind; }

  int GetTableCount() const { return static_cast<int>(m_vGrids.size()); }
  wxGrid* GetGrid(int p_nTable) const { return m_vGrids.at(static_cast<size_t>(p_nTable)); }
  wxNotebook* GetNotebook() const { return m_pcNotebook; }
  // The table in the graph, null when the net lacks its class, element or attribute.
  KR_DS_ColListAttribute* GetTable(int p_nTable) const;
  // The text of the last tip a check showed.
  const wxString& GetLastTip() const { return m_sLastTip; }

  // Fills the grid from its table; false (grid unchanged) when the table is missing.
  virtual bool LoadData(int p_nTable);
  // Stores the grid into its table; true when the table's content changed.
  virtual bool SaveData(int p_nTable);
  // Saves every table; when one changed, marks the document modified and refreshes the tree.
  void SaveAll();
  void LoadAll();
  // Names (column 0) of every row of the colour-set tables, in the order simple, compound, alias.
  wxArrayString DeclaredColorSets() const { return DeclaredColorSetsOf(Graph()); }
  static wxArrayString DeclaredColorSetsOf(KR_DS_Graph* p_pcGraph);
  // The type list of functions and their parameters: the basic and structured types and the
  // declared colour sets, each group under its separator entry.
  static wxArrayString TypeChoices(const wxArrayString& p_asColorSets);
  // Deletes, in one batch, every row whose first cell lies in the selection.
  static void DeleteSelectedRows(wxGrid* p_pcGrid);
  // Whether the text is a separator entry of a choice list; when it is, reports it.
  static bool RefuseSeparator(const wxString& p_sText, const wxString& p_sCaption);

 protected:
  KR_DLG_DeclarationFrame(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                          const std::vector<Table>& p_vTables, const wxString& p_sCheckSubject);
  // Builds the grids and buttons, loads the tables and shows page p_nFirst.
  void Build(int p_nFirst);

  // The choice list of the table's choice cells, built from the stored tables.
  virtual wxArrayString Choices(int p_nTable) const = 0;
  // Sets the cells of a row just added by the user.
  virtual void NewRow(int p_nTable, int p_nRow) = 0;
  // Checks an edited cell; false stops the event.
  virtual bool CheckCell(int p_nTable, int p_nRow, int p_nCol) = 0;
  // A left click on a cell, before the grid handles it (also on read-only cells).
  virtual void OnCellClick(int p_nTable, int p_nRow, int p_nCol) { (void)p_nTable, (void)p_nRow, (void)p_nCol; }
  // What OK does after the save and before the dialog closes.
  virtual void AfterOk() {}
  // Whether OK runs the declaration loader on what it stored and refuses what the loader
  // refuses (unless the declarations did not load before the dialog either).
  virtual bool ChecksAtOk() const { return false; }
  // The tables as they stand become what Cancel returns to (Apply, a passing check that stores).
  void KeepTables();
  // Whether OK may store and close; a refusal keeps the dialog open.
  virtual bool CanClose() { return true; }
  // "Check": the declaration loader on the stored tables, a tip when they load.
  virtual bool CheckTables();
  // Apply: stores every table and shows them again.
  virtual void ApplyTables();
  // Further buttons after the add, delete and check buttons of the table.
  virtual void AddButtons(wxWindow* p_pcParent, wxBoxSizer* p_pcRow, int p_nTable) {
    (void)p_pcParent, (void)p_pcRow, (void)p_nTable;
  }
  // After a save changed a table: marks the document modified and refreshes the tree.
  void MarkChanged();
  // Shows the tip of a passed check over the dialog and keeps its text.
  void ShowCheckTip(const wxString& p_sText);
  // Called by the first load of an empty table (the colour-set dialog's default row).
  virtual void OnEmptyLoad(int p_nTable) { (void)p_nTable; }
  void SetChoiceCell(int p_nTable, int p_nRow, int p_nCol, const wxString& p_sValue);
  void SetCheckCell(int p_nTable, int p_nRow, int p_nCol);
  KR_DS_Graph* Graph() const;
  int CurrentTable() const;
  // Recomputes the markings of every place through the coloured syntax check.
  void UpdateMarkings();

 private:
  void OnOk(wxCommandEvent& p_cEvent);
  void OnCancel(wxCommandEvent& p_cEvent);
  void OnApply(wxCommandEvent& p_cEvent);
  void OnAdd(wxCommandEvent& p_cEvent);
  void OnDelete(wxCommandEvent& p_cEvent);
  void OnCheck(wxCommandEvent& p_cEvent);
  void OnCellChanged(wxGridEvent& p_cEvent);
  void OnLeftClick(wxGridEvent& p_cEvent);
  void OnPageChanging(wxBookCtrlEvent& p_cEvent);
  void OnPageChanged(wxBookCtrlEvent& p_cEvent);
  int TableOf(wxObject* p_pcGrid) const;
  // The cells of every table; an empty entry for a table the net lacks.
  std::vector<std::vector<std::vector<wxString>>> TableCells() const;
  void WriteTableCells(const std::vector<std::vector<std::vector<wxString>>>& p_vCells);
  // The tables and the modified state kept by KeepTables put back, the tree refreshed.
  void RestoreKeptTables();
  // Whether the declaration loader takes the stored tables; p_bQuiet keeps its boxes unshown.
  bool DeclarationsLoad(bool p_bQuiet);
  // The tree's update of the net's kind: the colour sets of a coloured net, else the others.
  void RefreshTree();

  std::vector<Table> m_vTables;
  std::vector<wxGrid*> m_vGrids;
  wxNotebook* m_pcNotebook = nullptr;
  wxString m_sCheckSubject;
  wxString m_sLastTip;
  wxBoxSizer* m_pcButtonRow = nullptr;
  std::vector<std::vector<std::vector<wxString>>> m_vKeptCells;
  bool m_bKeptModified = false;
};
