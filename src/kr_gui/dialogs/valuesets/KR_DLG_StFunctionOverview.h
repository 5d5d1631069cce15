// "Function overview": the function sets of all nodes of one class side by side, one row per
// node and one column per set. Sets are added, renamed and deleted in the grid; nothing
// reaches the net before OK, which rewrites every node's list from the grid's columns.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

class KR_DS_Nodeclass;

class KR_DLG_StFunctionOverview : public KR_DLG_ValueSetOverview {
 public:
  enum { ID_CHECK = 1, ID_ASSISTANT, ID_ADD, ID_DELETE, ID_RENAME };

  // The class of that name in p_pcGraph, or in the current document's net when null.
  KR_DLG_StFunctionOverview(const wxString& p_sNodeclass, wxWindow* p_pcParent,
                            const wxString& p_sTitle = wxT("Function overview"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  // Fills the grid from the nodes' lists.
  void LoadData() override;

 private:
  void OnCheckFunction(wxCommandEvent& p_cEvent);
  // The rate-function assistant on the current cell; its OK puts the formula into the cell.
  void OnFunctionAssistent(wxCommandEvent& p_cEvent);
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);

  std::vector<KR_DS_Node*> Nodes() const;
  // The node of the grid cursor's row with the cursor's cell and its text (an open editor
  // committed first); null when the cursor is on no node.
  KR_DS_Node* CurrentCell(int* p_pnRow, int* p_pnCol, wxString* p_psFormula);

  KR_DS_Nodeclass* m_pcNodeclass = nullptr;

  wxDECLARE_EVENT_TABLE();
};
