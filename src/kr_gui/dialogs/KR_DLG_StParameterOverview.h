// "Parameter overview": the value lists of all nodes of the class "Parameter" side by side, a
// row per parameter and a column per parameter set. Values must be real numbers; sets are
// added, renamed and deleted in the grid, and nothing reaches the net before OK, which
// rewrites every parameter's list from the grid's columns.
#pragma once
#include <vector>

#include "kr_gui/dialogs/KR_DLG_ValueSetEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

class KR_DS_Graph;
class KR_DS_Node;
class wxGrid;
class wxGridEvent;

class KR_DLG_StParameterOverview : public KR_DLG_ValueSetEditor {
 public:
  enum { ID_ADD = 1, ID_DELETE, ID_RENAME };

  // Edits p_pcGraph, or the current document's net when null.
  KR_DLG_StParameterOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Parameter overview"),
                             long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  wxGrid* GetGrid() const { return m_pcGrid; }
  void LoadSetNames();
  void LoadData();
  // Writes the grid to every parameter's list; false with the reason shown when refused.
  bool SaveData();
  bool ExistSetName(const wxString& p_sName) const { return m_cModel.ExistSetName(p_sName); }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);
  void OnCellValueChanged(wxGridEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);

  // The grid's cells into the model, and the model back into the grid.
  void GridToModel();
  void ModelToGrid();
  std::vector<KR_DS_Node*> Parameters() const;

  KR_DS_Graph* m_pcGraph = nullptr;
  wxGrid* m_pcGrid = nullptr;
  wxString m_sOldCellValue;
  KR_WDG_GridModelSets m_cModel;

  wxDECLARE_EVENT_TABLE();
};
