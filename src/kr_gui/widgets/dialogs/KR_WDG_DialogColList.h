// The property dialog's table editor of a column-list attribute. Most nets show one row per
// named value set with the set names read-only; nets whose rows are predicate lines (coloured
// stochastic nets) show every line editable, with rows to add and delete, a formula check and
// a predicate check.
// The prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

class KR_DS_ColListAttribute;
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
  bool LoadData();
  bool SaveData();

  void OnAdd(wxCommandEvent& p_cEvent);
  void OnDelete(wxCommandEvent& p_cEvent);
  void OnCheck(wxCommandEvent& p_cEvent);
  // Checks the predicate of the cursor row against the net's declarations; a tip says the result.
  void OnCheckPredicate(wxCommandEvent& p_cEvent);
  // Opens the lists overview of this list and reloads the grid after its OK.
  void OnOverview(wxCommandEvent& p_cEvent);

  // The formula the check of that widget name makes of a grid row: "Periodic" takes the group
  // of three columns the cursor is in, "Delay" the cell under the cursor.
  static wxString ComposeFormula(const wxString& p_sWidget, wxGrid* p_pcGrid, int p_nRow, int p_nCol);

  // The group's first column-list attribute; null when it has none.
  static KR_DS_ColListAttribute* FirstColList(const KR_AttributeList& p_rAttributes);

  bool IsPredicateLayout() const;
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

 private:
  void ConnectEvents();
  void DisconnectEvents();
  bool LoadSets();
  bool LoadPredicates();

  KR_DS_ColListAttribute* m_pcColList = nullptr;
  wxGrid* m_pcGrid = nullptr;
  wxString m_sNetClassName;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  wxString m_sLastTip;
  bool m_bConnected = false;
};
