/*
 * Runs a grid of places for a derived dialog, which fills the rows through Places, AppendPlaceRow
 * and StyleCell and supplies CheckValue and SaveData. Opening a cell's editor stores the cell's
 * text; the change event then hands the new text to CheckValue and, if a message comes back, puts
 * the stored text back. Rows and places are tied by position alone, so whatever reads the grid
 * back has to walk the places in the order in which the rows were appended. OK saves first, then
 * refreshes the views and sends the notice, and closes last.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_PlaceGridEditor.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

// The net is chosen once, here: a later change of the current document does not change what the
// dialog edits. With no graph and no document m_pcGraph stays null, and Places then returns an
// empty list.
KR_DLG_PlaceGridEditor::KR_DLG_PlaceGridEditor(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                                               KR_DS_Graph* p_pcGraph, const std::vector<wxString>& p_vClasses,
                                               int p_nGridId)
    : KR_DLG_ValueSetEditor(p_pcParent, p_sTitle, wxSize(500, 300), p_nStyle),
      m_pcGraph(p_pcGraph ? p_pcGraph : CurrentGraph()),
      m_vClasses(p_vClasses),
      m_pcParent(p_pcParent) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = new wxGrid(this, p_nGridId, wxDefaultPosition, wxSize(780, 550), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(80);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
  Bind(wxEVT_BUTTON, &KR_DLG_PlaceGridEditor::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_PlaceGridEditor::OnDlgCancel, this, wxID_CANCEL);
  Bind(wxEVT_GRID_CELL_CHANGED, &KR_DLG_PlaceGridEditor::OnCellValueChanged, this);
  // The text a cell held is taken when its editor opens: a refused edit goes back to it.
  Bind(wxEVT_GRID_EDITOR_SHOWN, &KR_DLG_PlaceGridEditor::OnGridCellSelected, this);
}

void KR_DLG_PlaceGridEditor::AddGridArea(int p_nProportion) {
  auto* l_pcGridBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcGridRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcGridRow->Add(m_pcGrid, 1, wxALL | wxEXPAND, 2);
  l_pcGridBox->Add(l_pcGridRow, 1, wxALL | wxEXPAND, 5);
  m_pcSizer->Add(l_pcGridBox, p_nProportion, wxEXPAND);
}

// IsDiscreteRow compares a row with m_nDiscretePlaces, so it needs this call first and the
// discrete class at the front of m_vClasses. With 3 discrete and 2 continuous places, rows 0 to 2
// are discrete and rows 3 and 4 are not. The counters restart at 0 so that a second call does not
// add to the first.
std::vector<KR_DS_Node*> KR_DLG_PlaceGridEditor::Places() {
  std::vector<KR_DS_Node*> l_vPlaces;
  m_nDiscretePlaces = 0;
  m_nContinuousPlaces = 0;
  if (!m_pcGraph) return l_vPlaces;
  for (const wxString& l_sClass : m_vClasses) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
      l_vPlaces.push_back(l_pcPlace);
      ++(l_sClass == KR_DS_DISCRETE_PLACE ? m_nDiscretePlaces : m_nContinuousPlaces);
    }
  }
  return l_vPlaces;
}

void KR_DLG_PlaceGridEditor::ClearGrid() {
  if (m_pcGrid->GetNumberRows() > 0) m_pcGrid->DeleteRows(0, m_pcGrid->GetNumberRows());
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  m_asPlaceNames.clear();
}

// The row count before the append is the index of the new row: with 4 rows present the new one is
// row 4. A place without a name attribute still gets an entry, an empty one, so that
// m_asPlaceNames keeps matching the rows.
int KR_DLG_PlaceGridEditor::AppendPlaceRow(KR_DS_Node* p_pcPlace) {
  const int l_nRow = m_pcGrid->GetNumberRows();
  m_pcGrid->AppendRows(1);
  KR_DS_Attribute* l_pcName = p_pcPlace->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
  m_pcGrid->SetRowLabelValue(l_nRow, l_sName);
  m_asPlaceNames.push_back(l_sName);
  p_pcPlace->Update(true);
  return l_nRow;
}

void KR_DLG_PlaceGridEditor::StyleCell(int p_nRow, int p_nCol) {
  m_pcGrid->SetCellAlignment(p_nRow, p_nCol, wxALIGN_RIGHT, wxALIGN_CENTRE);
  m_pcGrid->SetCellBackgroundColour(p_nRow, p_nCol, p_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE);
}

void KR_DLG_PlaceGridEditor::OnGridCellSelected(wxGridEvent& p_cEvent) {
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0)
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_DLG_PlaceGridEditor::OnCellValueChanged(wxGridEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  const wxString l_sRefusal = CheckValue(l_nRow, l_nCol, m_pcGrid->GetCellValue(l_nRow, l_nCol));
  // SetCellValue sends no change event, so putting the old text back does not start this check
  // again.
  if (!l_sRefusal.IsEmpty()) {
    m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
    m_pcGrid->ForceRefresh();
    ShowMessage(l_sRefusal, wxT("Error"));
  }
  p_cEvent.Skip();
}

void KR_DLG_PlaceGridEditor::MarkModified() {
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Modify(true);
}

// The current document can be another one by now, when the dialog runs without a modal loop; its
// views are then left alone.
void KR_DLG_PlaceGridEditor::RefreshFrame() {
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Refresh();
}

void KR_DLG_PlaceGridEditor::OnDlgOk(wxCommandEvent&) {
  // A failed validation leaves the dialog open and the net unwritten.
  if (!Validate() || !TransferDataFromWindow()) return;
  SaveData();
  RefreshFrame();
  NotifyValueSetsChanged(m_pcGraph);
  Close(wxID_OK);
}

void KR_DLG_PlaceGridEditor::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }
