// "Marking overview": the initial marking of every place of a net in one grid column, the
// discrete places first, then the continuous ones. Each edited text must parse with the net's
// function registry and evaluate to 0 or more (whole numbers for discrete places); OK writes
// the texts into the places' "Marking" attributes.
#pragma once
#include "kr_gui/dialogs/KR_DLG_ValueSetEditor.h"

class KR_DS_Graph;
class KR_DS_Node;
class wxBoxSizer;
class wxGrid;
class wxGridEvent;

class KR_DLG_MarkingOverview : public KR_DLG_ValueSetEditor {
 public:
  // Edits p_pcGraph, or the current document's net when null.
  KR_DLG_MarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Marking overview"),
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  wxGrid* GetGrid() const { return m_pcGrid; }
  void LoadData();
  void SaveData();
  // Empty when the text may stand in the row, else the message that refuses it.
  wxString CheckValue(int p_nRow, const wxString& p_sText);

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnCellValueChanged(wxGridEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);
  // The places in row order: the discrete ones, then the continuous ones.
  std::vector<KR_DS_Node*> Places() const;

  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sOldCellValue;
  unsigned m_nDiscretePlaces = 0;
  unsigned m_nContinuousPlaces = 0;
  wxWindow* m_pcParent = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;
  wxGrid* m_pcGrid = nullptr;

  wxDECLARE_EVENT_TABLE();
};
