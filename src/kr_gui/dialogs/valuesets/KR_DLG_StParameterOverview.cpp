/*
 * Shows the "ParameterList" of the net's parameters in the shared overview grid and checks each
 * edited value. LoadData fills m_cModel and draws it; the set buttons pass the word "parameter" to
 * the base class, which changes the model and redraws. Selecting a cell stores its text in
 * m_sOldCellValue, and a changed cell that holds no real number is set back to that text.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"

#include <wx/grid.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBEGIN_EVENT_TABLE(KR_DLG_StParameterOverview, KR_DLG_ValueSetOverview)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_ADD, KR_DLG_StParameterOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_DELETE, KR_DLG_StParameterOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_RENAME, KR_DLG_StParameterOverview::OnRenameSet)
  EVT_GRID_CELL_CHANGED(KR_DLG_StParameterOverview::OnCellValueChanged)
  EVT_GRID_SELECT_CELL(KR_DLG_StParameterOverview::OnGridCellSelected)
wxEND_EVENT_TABLE()

KR_DLG_StParameterOverview::KR_DLG_StParameterOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                       long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, 120, true) {
  m_pcGrid->EnableEditing(true);
  // Comes last because it loads the data through the virtual LoadData, which needs m_pcGraph and
  // the grid in place.
  LayOut({{ID_ADD, wxT("Add parameter set")},
          {ID_DELETE, wxT("Delete parameter set")},
          {ID_RENAME, wxT("Rename parameter set")}});
}

std::vector<KR_DS_Node*> KR_DLG_StParameterOverview::Parameters() const {
  std::vector<KR_DS_Node*> l_v;
  // Looked up on every load and save: the net keeps the class, the dialog keeps nothing.
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("Parameter")) : nullptr)
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_v.push_back(l_pcNode);
  return l_v;
}

// Loads the values along with the set names, replacing what the model held; the grid shows nothing
// of it until ModelToGrid runs.
void KR_DLG_StParameterOverview::LoadSetNames() { m_cModel.Load(Parameters(), wxT("ParameterList")); }

void KR_DLG_StParameterOverview::LoadData() {
  LoadSetNames();
  ModelToGrid();
}

// The base class calls this override too, after a set is added, deleted or renamed. The stored
// text then belongs to the rebuilt grid and not to a cell that may be gone.
void KR_DLG_StParameterOverview::ModelToGrid() {
  KR_DLG_ValueSetOverview::ModelToGrid();
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0)
    m_sOldCellValue = m_pcGrid->GetCellValue(0, 0);
}

void KR_DLG_StParameterOverview::OnGridCellSelected(wxGridEvent& p_cEvent) {
  // The event carries the cell being entered, while the grid cursor may still be on the one being
  // left, so the position is taken from the event.
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0)
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

// The new text is already in the cell when this event arrives, so a refusal has to write the
// stored text over it. An entry such as "abc" brings the message and is replaced.
void KR_DLG_StParameterOverview::OnCellValueChanged(wxGridEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  if (!KR_WDG_GridModel::IsRealNumber(m_pcGrid->GetCellValue(l_nRow, l_nCol))) {
    ShowMessage(wxT("The parameter value must be a real value. The inputed value is invalid."), wxT("Error"));
    m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
  }
  p_cEvent.Skip();
}

void KR_DLG_StParameterOverview::OnAddSet(wxCommandEvent&) { AddSet(wxT("parameter"), wxT("P-Set ")); }

void KR_DLG_StParameterOverview::OnDeleteSet(wxCommandEvent&) { DeleteSets(wxT("parameter")); }

// With true, a new name containing "@", such as "P-Set@2", is refused.
void KR_DLG_StParameterOverview::OnRenameSet(wxCommandEvent&) { RenameSet(wxT("parameter"), true); }
