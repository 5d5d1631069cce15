// "Function overview": the function sets of all nodes of one class side by side, one row per
// node and one column per set. Sets are added, renamed and deleted in the grid; nothing
// reaches the net before OK, which rewrites every node's list from the grid's columns.
#pragma once
#include <wx/dialog.h>

#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

class KR_DS_Graph;
class KR_DS_Nodeclass;
class wxGrid;

class KR_DLG_StFunctionOverview : public wxDialog {
 public:
  enum { ID_CHECK = 1, ID_ASSISTANT, ID_ADD, ID_DELETE, ID_RENAME };

  // The class of that name in p_pcGraph, or in the current document's net when null.
  KR_DLG_StFunctionOverview(const wxString& p_sNodeclass, wxWindow* p_pcParent,
                            const wxString& p_sTitle = wxT("Function overview"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  wxGrid* GetGrid() const { return m_pcGrid; }
  // Fills the grid from the nodes' lists.
  void LoadData();
  // Writes the grid to every node's list; false with the reason shown when it was refused.
  bool SaveData();
  bool ExistSetName(const wxString& p_sName) const { return m_cModel.ExistSetName(p_sName); }

 private:
  void Close(int p_nResult);
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnCheckFunction(wxCommandEvent& p_cEvent);
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);

  // The grid's cells into the model, and the model back into the grid.
  void GridToModel();
  void ModelToGrid();
  std::vector<KR_DS_Node*> Nodes() const;

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Nodeclass* m_pcNodeclass = nullptr;
  wxGrid* m_pcGrid = nullptr;
  KR_WDG_GridModelSets m_cModel;

  wxDECLARE_EVENT_TABLE();
};
