// "Function Overview" (or "Weight Overview", ...) of a coloured net: the value table of every
// transition of one class side by side, each transition with all its predicate lines, the
// predicates in the first column and one column per value of each set ("Main: Function"; the
// three columns "Set: Begin", "Set: Repetition", "Set: End" of a schedule). Sets are added,
// deleted and renamed as wholes; the cursor's function is checked as the transition's page
// checks it, and edited in the rate-function assistant. Nothing reaches the net before OK,
// which rewrites every transition's table from the grid.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

class KR_DS_Nodeclass;

class KR_DLG_ColStFunctionOverview : public KR_DLG_ValueSetOverview {
 public:
  enum { ID_CHECK = 1, ID_ASSISTANT, ID_ADD, ID_DELETE, ID_RENAME };

  // The class of that name in p_pcGraph, or in the current document's net when null. The
  // title is the kind word of the class followed by " Overview".
  KR_DLG_ColStFunctionOverview(const wxString& p_sNodeclass, wxWindow* p_pcParent,
                               const wxString& p_sTitle = wxT("Function overview"),
                               long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  // "Function", "Weight", "Delay" or "Periodic" by the node class; empty for other classes.
  static wxString KindOf(const wxString& p_sNodeclass);
  // The table the class keeps its values in: "DelayList", "PeriodicList" or "FunctionList".
  static wxString ListOf(const wxString& p_sNodeclass);

  const wxString& GetKind() const { return m_sKind; }
  const wxString& GetListName() const { return m_sList; }
  // Fills the grid from the transitions' tables.
  void LoadData() override;

 private:
  wxString ColumnLabel(size_t p_nCol) const override;
  void OnCheckFunction(wxCommandEvent& p_cEvent);
  void OnFunctionAssistent(wxCommandEvent& p_cEvent);
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);

  std::vector<KR_DS_Node*> Nodes() const;
  // The transition of the cursor's row, with the cursor's cell (an open editor committed
  // first); null when the grid is empty. A cursor in the predicate column says so and gives
  // null.
  KR_DS_Node* CursorFunction(int* p_pnRow, int* p_pnCol, const wxString& p_sRefusal);
  // A set's name, the predicates' label or a column's label.
  bool IsNameTaken(const wxString& p_sName) const override;

  KR_DS_Nodeclass* m_pcNodeclass = nullptr;
  wxString m_sKind;
  wxString m_sList;

  wxDECLARE_EVENT_TABLE();
};
