/*
 * Keeps a grid and m_cModel in step for the overviews derived from it. Loading goes from the nodes
 * into the model and by ModelToGrid into the grid; saving goes back by GridToModel and the model's
 * Save. Adding, deleting or renaming a set follows one pattern: take the typed cells into the
 * model, change the model, rebuild the grid from it. GridToModel must therefore run while both
 * still have the same columns. The net is written only through StoreGrid, which SaveData calls on
 * OK.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

// Derived event tables name this one as their parent, so OK and Cancel arrive here unless a
// derived table handles them first.
wxBEGIN_EVENT_TABLE(KR_DLG_ValueSetOverview, KR_DLG_ValueSetEditor)
  EVT_BUTTON(wxID_OK, KR_DLG_ValueSetOverview::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ValueSetOverview::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_ValueSetOverview::KR_DLG_ValueSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                 long p_nStyle, KR_DS_Graph* p_pcGraph, int p_nColWidth,
                                                 bool p_bGreyFirst)
    : KR_DLG_ValueSetEditor(p_pcParent, p_sTitle, wxSize(500, 300), p_nStyle),
      m_pcGraph(p_pcGraph ? p_pcGraph : CurrentGraph()),
      m_bGreyFirst(p_bGreyFirst) {
  // The grid is left without rows and columns because the derived part does not exist yet; its
  // constructor calls LayOut, which loads the data.
  m_pcGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(780, 550), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  m_pcGrid->SetDefaultColSize(p_nColWidth);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
}

void KR_DLG_ValueSetOverview::LayOut(const std::vector<std::pair<int, wxString>>& p_vButtons) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  l_pcTop->Add(m_pcGrid, 1, wxALL | wxEXPAND, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& l_rButton : p_vButtons)
    l_pcButtons->Add(new wxButton(this, l_rButton.first, l_rButton.second), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, wxID_OK), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, 5);
  l_pcTop->Add(l_pcButtons, 0, wxALL, 5);
  // The data is loaded before the sizes are taken, because the row label width and the fitted
  // dialog depend on what the grid holds.
  LoadData();
  KR_AutoSizeRowLabelSize(m_pcGrid);
  SetSizerAndFit(l_pcTop);
}

// Rebuilds the whole grid, so cell text not yet taken over by GridToModel is lost. LeadColumns is
// the shift between model and grid columns: with 1 lead column and 3 sets the grid gets 4 columns,
// and model column 0 stands in grid column 1.
void KR_DLG_ValueSetOverview::ModelToGrid() {
  const int l_nLead = LeadColumns();
  // Holds back repainting until EndBatch, so that the half-built grid is not drawn.
  m_pcGrid->BeginBatch();
  if (m_pcGrid->GetNumberRows() > 0) m_pcGrid->DeleteRows(0, m_pcGrid->GetNumberRows());
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  m_pcGrid->AppendCols(static_cast<int>(m_cModel.GetColCount()) + l_nLead);
  m_pcGrid->AppendRows(static_cast<int>(m_cModel.GetRowCount()));
  if (l_nLead) m_pcGrid->SetColLabelValue(0, m_cModel.GetLeadLabel());
  for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
    m_pcGrid->SetColLabelValue(static_cast<int>(l_nCol) + l_nLead, ColumnLabel(l_nCol));
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow) {
    int l_nGridRow = static_cast<int>(l_nRow);
    m_pcGrid->SetRowLabelValue(l_nGridRow, m_cModel.GetRowLabel(l_nRow));
    if (l_nLead) m_pcGrid->SetCellValue(l_nGridRow, 0, m_cModel.GetLeadCell(l_nRow));
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol) {
      int l_nGridCol = static_cast<int>(l_nCol) + l_nLead;
      m_pcGrid->SetCellValue(l_nGridRow, l_nGridCol, m_cModel.GetCell(l_nRow, l_nCol));
      m_pcGrid->SetCellAlignment(l_nGridRow, l_nGridCol, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    // With m_bGreyFirst true, rows 0, 2, 4 pass true and rows 1, 3, 5 false; with it false the two
    // swap.
    KR_WDG_GridModel::ShadeRow(m_pcGrid, l_nGridRow, (l_nRow % 2 == 0) == m_bGreyFirst);
  }
  m_pcGrid->EndBatch();
}

void KR_DLG_ValueSetOverview::GridToModel() {
  const int l_nLead = LeadColumns();
  // Text in an open editor is not in its cell yet and would be missing from the model.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  // The loops run over the model's size, so the grid must still have the shape ModelToGrid gave
  // it. If a set were added to the model first, its column would be read from a grid that lacks
  // it.
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow) {
    const int l_nGridRow = static_cast<int>(l_nRow);
    if (l_nLead) m_cModel.SetLeadCell(l_nRow, m_pcGrid->GetCellValue(l_nGridRow, 0));
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
      m_cModel.SetCell(l_nRow, l_nCol, m_pcGrid->GetCellValue(l_nGridRow, static_cast<int>(l_nCol) + l_nLead));
  }
}

// The error text is written only on failure; on success the caller's string stays as it was.
bool KR_DLG_ValueSetOverview::StoreGrid(wxString* p_psError) {
  GridToModel();
  if (m_cModel.Save()) return true;
  *p_psError = m_cModel.GetLastError();
  return false;
}

// After a failed save the document is not marked modified and no notice is sent.
bool KR_DLG_ValueSetOverview::SaveData() {
  wxString l_sError;
  if (!StoreGrid(&l_sError)) {
    ShowMessage(l_sError, wxT("Error"));
    return false;
  }
  // Another document may be current by now; it must not be marked modified for a change in this
  // net.
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) {
      l_pcDoc->Modify(true);
      l_pcDoc->Refresh();
    }
  // Every open game and simulation dialog of the net looks its value lists up again.
  NotifyValueSetsChanged(m_pcGraph);
  return true;
}

void KR_DLG_ValueSetOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // A failed save keeps the dialog open with the entries still in the grid, so they can be
  // corrected.
  if (!SaveData()) return;
  Close(wxID_OK);
}

void KR_DLG_ValueSetOverview::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

// The proposed name only fills the prompt. A cancelled prompt or a taken name returns before the
// model is touched, and p_nBaseCol is passed on to the model unchanged.
void KR_DLG_ValueSetOverview::AddSet(const wxString& p_sKind, const wxString& p_sPrefix, long p_nBaseCol) {
  const wxString l_sCaption = wxT("Invalid ") + p_sKind + wxT(" set name");
  wxString l_sName = m_cModel.ProposeName(p_sPrefix);
  if (!KR_UserServices::Get()->PromptText(wxT("Add ") + p_sKind + wxT(" set"),
                                          wxT("Name of the new ") + p_sKind + wxT(" set:"), &l_sName))
    return;
  if (IsNameTaken(l_sName)) {
    ShowMessage(wxT("The inputed name is already existing."), l_sCaption);
    return;
  }
  // Takes the typed values over first, because the ModelToGrid at the end would otherwise replace
  // them with the older ones in the model. If the model refuses the set, the grid is not rebuilt
  // and keeps showing the same values.
  GridToModel();
  wxString l_sError;
  if (!m_cModel.AddSet(l_sName, &l_sError, p_nBaseCol)) {
    ShowMessage(l_sError, l_sCaption);
    return;
  }
  ModelToGrid();
}

void KR_DLG_ValueSetOverview::DeleteSets(const wxString& p_sKind) {
  // Needs whole columns selected, as by a click on their labels. Their grid numbers go to the
  // model without subtracting LeadColumns, so the two match only in a grid without a lead column.
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.empty()) {
    ShowMessage(wxT("Select column(s) to delete."),
                wxT("Invalid ") + p_sKind + wxT(" ") + p_sKind + wxT(" choice"));
    return;
  }
  GridToModel();
  const bool l_bDone = m_cModel.DeleteSets(std::vector<size_t>(l_anCols.begin(), l_anCols.end()));
  // The grid is rebuilt whether or not the model reports success, so it shows the model's state
  // before the message appears.
  ModelToGrid();
  if (!l_bDone) ShowMessage(wxT("Main ") + p_sKind + wxT(" set cannot be removed."), wxT("Error"));
}

void KR_DLG_ValueSetOverview::RenameSet(const wxString& p_sKind, bool p_bRefuseAt) {
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."),
                wxT("Invalid ") + p_sKind + wxT(" ") + p_sKind + wxT(" choice"));
    return;
  }
  const size_t l_nCol = static_cast<size_t>(l_anCols[0]);
  // Column 0 holds the main set, which keeps its name. The selected number is used as a model
  // column, as in DeleteSets.
  if (l_nCol == 0) {
    ShowMessage(wxT("Main ") + p_sKind + wxT(" set cannot be renamed."),
                wxT("Invalid ") + p_sKind + wxT(" set choice"));
    return;
  }
  RenameWholeSet(p_sKind, l_nCol, p_bRefuseAt, false);
}

// Takes a model column, so the lead columns are added to find its label in the grid. With
// p_bBeforeColon only the part of the entry before the first colon is the set's name: " Slow : a"
// gives "Slow", and an entry without a colon is used whole, trimmed of blanks at both ends.
void KR_DLG_ValueSetOverview::RenameWholeSet(const wxString& p_sKind, size_t p_nCol, bool p_bRefuseAt,
                                             bool p_bBeforeColon) {
  const wxString l_sCaption = wxT("Invalid ") + p_sKind + wxT(" set name");
  const wxString l_sLabel = m_pcGrid->GetColLabelValue(static_cast<int>(p_nCol) + LeadColumns());
  wxString l_sText = l_sLabel;
  if (!KR_UserServices::Get()->PromptText(wxT("Rename ") + p_sKind + wxT(" set"),
                                          wxT("New name of the ") + p_sKind + wxT(" set: ") + l_sLabel, &l_sText))
    return;
  // Tests the whole entry before it is cut at the colon, so "Slow: a@b" is refused as well.
  if (p_bRefuseAt && l_sText.Find(wxT('@')) != wxNOT_FOUND) {
    ShowMessage(wxT("Do not use the symbol @ in the ") + p_sKind + wxT(" set name."), l_sCaption);
    return;
  }
  // Renaming a single column would leave the set's other columns under the old name.
  const wxString l_sName = p_bBeforeColon ? l_sText.BeforeFirst(wxT(':')).Trim(true).Trim(false) : l_sText;
  // An unchanged name ends the renaming without a message, before the test for taken names could
  // meet the set's own name.
  if (p_bBeforeColon && l_sName == m_cModel.GetColLabel(p_nCol)) return;
  if (IsNameTaken(l_sName)) {
    ShowMessage(wxT("Do not use an already existing ") + p_sKind + wxT(" set name."), l_sCaption);
    return;
  }
  // The typed values must be in the model before the rebuild below, as in AddSet.
  GridToModel();
  wxString l_sError;
  if (!m_cModel.RenameSet(p_nCol, l_sName, &l_sError)) {
    ShowMessage(l_sError, l_sCaption);
    return;
  }
  ModelToGrid();
}
