/*
 * Edits the value lists of a net's parameters in a grid, with m_cModel holding the working copy
 * between the net and the screen. LoadData fills the model from the nodes and ModelToGrid draws
 * it; adding or deleting a set first pulls the cells back through GridToModel, then changes the
 * model and redraws. Grid and model share row and column indexes, so their shapes must change
 * together. A rejected cell edit falls back to the text remembered when a cell was selected. OK
 * saves the model to the nodes before it refreshes the document and sends the change notice.
 */
#include "kr_gui/dialogs/KR_DLG_StParameterOverview.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBEGIN_EVENT_TABLE(KR_DLG_StParameterOverview, KR_DLG_ValueSetEditor)
  EVT_BUTTON(wxID_OK, KR_DLG_StParameterOverview::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_StParameterOverview::OnDlgCancel)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_ADD, KR_DLG_StParameterOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_DELETE, KR_DLG_StParameterOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_StParameterOverview::ID_RENAME, KR_DLG_StParameterOverview::OnRenameSet)
  EVT_GRID_CELL_CHANGED(KR_DLG_StParameterOverview::OnCellValueChanged)
  EVT_GRID_SELECT_CELL(KR_DLG_StParameterOverview::OnGridCellSelected)
wxEND_EVENT_TABLE()

KR_DLG_StParameterOverview::KR_DLG_StParameterOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                       long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetEditor(p_pcParent, p_sTitle, wxSize(500, 300), p_nStyle),
      m_pcGraph(p_pcGraph ? p_pcGraph : CurrentGraph()) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(780, 550), wxSUNKEN_BORDER);
  // The grid has to be created, even at 0 by 0, before LoadData below, because rows and columns
  // can only be appended to a created grid.
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(120);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
  l_pcTop->Add(m_pcGrid, 1, wxALL | wxEXPAND, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(this, ID_ADD, wxT("Add parameter set")), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, ID_DELETE, wxT("Delete parameter set")), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, ID_RENAME, wxT("Rename parameter set")), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, wxID_OK), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, 5);
  l_pcTop->Add(l_pcButtons, 0, wxALL, 5);
  LoadData();
  // Measures the row labels, so it has to follow LoadData, which sets them; the fit after it then
  // works with the final label width.
  KR_AutoSizeRowLabelSize(m_pcGrid);
  SetSizerAndFit(l_pcTop);
}

// The order of the class's elements becomes the row order of the grid. Without a graph, or without
// a class "Parameter" in it, the result is empty and the grid gets no rows.
std::vector<KR_DS_Node*> KR_DLG_StParameterOverview::Parameters() const {
  std::vector<KR_DS_Node*> l_v;
  // Looked up on every load and save: the net keeps the class, the dialog keeps nothing.
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("Parameter")) : nullptr)
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_v.push_back(l_pcNode);
  return l_v;
}

void KR_DLG_StParameterOverview::LoadSetNames() { m_cModel.Load(Parameters(), wxT("ParameterList")); }

// Replaces the model's content with what the nodes hold, so edits not yet saved are dropped. The
// model must be loaded first, since ModelToGrid takes its shape and texts from it.
void KR_DLG_StParameterOverview::LoadData() {
  LoadSetNames();
  ModelToGrid();
}

// Rebuilds the grid from nothing: old rows and columns go, then as many are appended as the model
// has. Cell text that was not taken over by GridToModel beforehand is lost here.
void KR_DLG_StParameterOverview::ModelToGrid() {
  if (m_pcGrid->GetNumberRows() > 0) m_pcGrid->DeleteRows(0, m_pcGrid->GetNumberRows());
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  m_pcGrid->AppendCols(static_cast<int>(m_cModel.GetColCount()));
  m_pcGrid->AppendRows(static_cast<int>(m_cModel.GetRowCount()));
  for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
    m_pcGrid->SetColLabelValue(static_cast<int>(l_nCol), m_cModel.GetColLabel(l_nCol));
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow) {
    const int l_nGridRow = static_cast<int>(l_nRow);
    m_pcGrid->SetRowLabelValue(l_nGridRow, m_cModel.GetRowLabel(l_nRow));
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol) {
      m_pcGrid->SetCellValue(l_nGridRow, static_cast<int>(l_nCol), m_cModel.GetCell(l_nRow, l_nCol));
      m_pcGrid->SetCellAlignment(l_nGridRow, static_cast<int>(l_nCol), wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    KR_WDG_GridModel::ShadeRow(m_pcGrid, l_nGridRow, l_nRow % 2 == 0);
  }
  // Gives the fallback value a start from the top left cell, for an edit made before any selection
  // event has arrived. An empty grid has no such cell to read.
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0) m_sOldCellValue = m_pcGrid->GetCellValue(0, 0);
}

// Loops over the model's size, not the grid's, so it relies on the grid still having the shape
// ModelToGrid gave it. The open cell editor is committed first; otherwise text still being typed
// would be missing from the model.
void KR_DLG_StParameterOverview::GridToModel() {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow)
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
      m_cModel.SetCell(l_nRow, l_nCol, m_pcGrid->GetCellValue(static_cast<int>(l_nRow), static_cast<int>(l_nCol)));
}

// When the model refuses to save, its error is shown and the caller gets false, which keeps the
// dialog open with the user's input.
bool KR_DLG_StParameterOverview::SaveData() {
  GridToModel();
  if (!m_cModel.Save()) {
    ShowMessage(m_cModel.GetLastError(), wxT("Error"));
    return false;
  }
  // The dialog may have been opened on a graph other than the current document's, and that
  // document must not be marked as modified for it.
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Modify(true);
  return true;
}

// Remembers the cell's text before editing starts, as OnCellValueChanged needs it to undo a bad
// entry. Skip lets the grid carry on with the selection.
void KR_DLG_StParameterOverview::OnGridCellSelected(wxGridEvent& p_cEvent) {
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0)
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

// Runs after the grid has taken over the new text, so a refusal means writing the remembered value
// back. SetCellValue sends no change event, so the handler does not call itself.
void KR_DLG_StParameterOverview::OnCellValueChanged(wxGridEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  if (!KR_WDG_GridModel::IsRealNumber(m_pcGrid->GetCellValue(l_nRow, l_nCol))) {
    ShowMessage(wxT("The parameter value must be a real value. The inputed value is invalid."), wxT("Error"));
    m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
  }
  p_cEvent.Skip();
}

// Each step can stop the closing: failed validation or a refused save returns with the dialog
// still open. Refresh and notification follow the save so that they find the new lists in the net.
void KR_DLG_StParameterOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!SaveData()) return;
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Refresh();
  NotifyValueSetsChanged(m_pcGraph);
  Close(wxID_OK);
}

void KR_DLG_StParameterOverview::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

// Cancelling the prompt or entering a name already in use returns before model or grid is touched.
void KR_DLG_StParameterOverview::OnAddSet(wxCommandEvent&) {
  wxString l_sName = m_cModel.ProposeName(wxT("P-Set "));
  if (!KR_UserServices::Get()->PromptText(wxT("Add parameter set"), wxT("Name of the new parameter set:"), &l_sName))
    return;
  if (ExistSetName(l_sName)) {
    ShowMessage(wxT("The inputed name is already existing."), wxT("Invalid parameter set name"));
    return;
  }
  // Takes over the cells before the set is added, because ModelToGrid below redraws all of them
  // from the model.
  GridToModel();
  wxString l_sError;
  if (!m_cModel.AddSet(l_sName, &l_sError)) {
    ShowMessage(l_sError, wxT("Invalid parameter set name"));
    return;
  }
  ModelToGrid();
}

// Works on whole selected columns; a selection of single cells does not count as a choice.
void KR_DLG_StParameterOverview::OnDeleteSet(wxCommandEvent&) {
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.empty()) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid parameter parameter choice"));
    return;
  }
  GridToModel();
  const bool l_bDone = m_cModel.DeleteSets(std::vector<size_t>(l_anCols.begin(), l_anCols.end()));
  // Redraws whether or not the deletion succeeded, so the grid matches the model again before the
  // message appears.
  ModelToGrid();
  if (!l_bDone) ShowMessage(wxT("Main parameter set cannot be removed."), wxT("Error"));
}

// Needs exactly one column, and not column 0, which holds the main set. The prompt starts with the
// present name, and the checks on the new one come before any change to the model.
void KR_DLG_StParameterOverview::OnRenameSet(wxCommandEvent&) {
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid parameter parameter choice"));
    return;
  }
  const size_t l_nCol = static_cast<size_t>(l_anCols[0]);
  if (l_nCol == 0) {
    ShowMessage(wxT("Main parameter set cannot be renamed."), wxT("Invalid parameter set choice"));
    return;
  }
  wxString l_sName = m_cModel.GetColLabel(l_nCol);
  if (!KR_UserServices::Get()->PromptText(wxT("Rename parameter set"),
                                          wxT("New name of the parameter set: ") + l_sName, &l_sName))
    return;
  if (l_sName.Find(wxT('@')) != wxNOT_FOUND) {
    ShowMessage(wxT("Do not use the symbol @ in the parameter set name."), wxT("Invalid parameter set name"));
    return;
  }
  if (ExistSetName(l_sName)) {
    ShowMessage(wxT("Do not use an already existing parameter set name."), wxT("Invalid parameter set name"));
    return;
  }
  GridToModel();
  wxString l_sError;
  if (!m_cModel.RenameSet(l_nCol, l_sName, &l_sError)) {
    ShowMessage(l_sError, wxT("Invalid parameter set name"));
    return;
  }
  // A rename moves no cells, so setting this one heading is enough and the grid need not be
  // rebuilt.
  m_pcGrid->SetColLabelValue(static_cast<int>(l_nCol), l_sName);
}
