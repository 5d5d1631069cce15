// "Parameter overview": the value lists of all nodes of the class "Parameter" side by side, a
// row per parameter and a column per parameter set. Values must be real numbers; sets are
// added, renamed and deleted in the grid, and nothing reaches the net before OK, which
// rewrites every parameter's list from the grid's columns.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

class KR_DS_Node;
class wxGridEvent;

class KR_DLG_StParameterOverview : public KR_DLG_ValueSetOverview {
 public:
  enum { ID_ADD = 1, ID_DELETE, ID_RENAME };

  // Edits p_pcGraph, or the current document's net when null.
  KR_DLG_StParameterOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Parameter overview"),
                             long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  void LoadSetNames();
  void LoadData() override;

 private:
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);
  void OnCellValueChanged(wxGridEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);

  // Also remembers the first cell's value, restored when an edit there is refused.
  void ModelToGrid() override;
  std::vector<KR_DS_Node*> Parameters() const;

  wxString m_sOldCellValue;

  wxDECLARE_EVENT_TABLE();
};
