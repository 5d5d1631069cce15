// The property dialog's table editor of a column-list attribute. Most nets show one row per
// named value set with the set names read-only; nets whose rows are predicate lines (coloured
// stochastic nets) show every line editable, with rows to add and delete, a formula check and
// a predicate check.
// The coloured pages of markings and rate functions build on the predicate layout: they show
// the whole table, and add buttons of their own.
// The prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include <functional>
#include <map>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

class KR_DS_ColListAttribute;
class wxBoxSizer;
class wxButton;
class wxGrid;

class KR_WDG_DialogColList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogColList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  ~KR_WDG_DialogColList() override;
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogColList(GetName(), GetOrdering()); }

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the grid back, then the "Show" box.
  bool OnDlgOk() override;
  virtual bool LoadData();
  virtual bool SaveData();

  virtual void OnAdd(wxCommandEvent& p_cEvent);
  virtual void OnDelete(wxCommandEvent& p_cEvent);
  virtual void OnCheck(wxCommandEvent& p_cEvent);
  // Checks the predicate of the cursor row against the net's declarations; a tip says the result.
  void OnCheckPredicate(wxCommandEvent& p_cEvent);
  // Opens the lists overview of this list and reloads the grid after its OK.
  virtual void OnOverview(wxCommandEvent& p_cEvent);

  // The formula the check of that widget name makes of a grid row: "Periodic" takes the group
  // of three columns the cursor is in, "Delay" and "Weight" wrap the cell under the cursor in
  // the firing function of their transitions, any other name takes the cell as it is.
  static wxString ComposeFormula(const wxString& p_sWidget, wxGrid* p_pcGrid, int p_nRow, int p_nCol);

  // The group's first column-list attribute; null when it has none.
  static KR_DS_ColListAttribute* FirstColList(const KR_AttributeList& p_rAttributes);

  virtual bool IsPredicateLayout() const;
  wxGrid* GetGrid() const { return m_pcGrid; }
  const wxString& GetLastTip() const { return m_sLastTip; }
  int AddId() const { return GetWindowId(1); }
  int DeleteId() const { return GetWindowId(2); }
  int CheckPredicateId() const { return GetWindowId(3); }
  int CheckId() const { return GetWindowId(4); }
  int OverviewId() const { return GetWindowId(5); }

 protected:
  // The check of one formula; a test replaces it to see what is checked.
  virtual KR_WDG_FormulaResult CheckFormula(const wxString& p_sFormula, KR_DS_Node* p_pcNode);
  // The button rows below the grid.
  virtual void AddButtonRows(KR_WDG_NotebookPage* p_pcPage);
  // "Add <name>" and "Delete <name>", then "Check predicate" and "Check <name>".
  void AddPredicateRows(KR_WDG_NotebookPage* p_pcPage);
  // A button with proportion 1 and a border of 5 on all sides; with an action, the button runs
  // it (the five buttons of this class run their handlers without one).
  wxButton* AddButton(KR_WDG_NotebookPage* p_pcPage, wxBoxSizer* p_pcRow, int p_nId, const wxString& p_sLabel,
                      std::function<void()> p_fAction = nullptr);
  // Every table row and column with the table's labels; with several elements selected as many
  // rows as the longest table of the elements of the owner's class, every cell the marker.
  // Rows are white and light grey in turn, grey first when p_bGreyFirst.
  bool LoadWholeTable(KR_DS_ColListAttribute* p_pcTable, bool p_bGreyFirst);
  // The first attribute's table becomes exactly the grid: its labels, rows and cells.
  bool SaveWholeTable();

  KR_DS_ColListAttribute* m_pcColList = nullptr;
  wxGrid* m_pcGrid = nullptr;
  wxString m_sNetClassName;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  wxString m_sLastTip;

 private:
  void ConnectEvents();
  void DisconnectEvents();
  void OnAction(wxCommandEvent& p_cEvent);
  bool LoadSets();
  bool LoadPredicates();

  std::map<int, std::function<void()>> m_mActions;
  bool m_bConnected = false;
};
