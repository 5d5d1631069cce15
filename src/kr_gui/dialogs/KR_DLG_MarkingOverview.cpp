/*
 * Puts the marking texts of a net's places into a one-column grid and writes the edited texts
 * back. LoadData and Places walk the same two node classes in the same order, so the row number is
 * all that ties a text to its place. An edit first passes OnGridCellSelected, which keeps the old
 * text, then OnCellValueChanged, which lets CheckValue judge the new text and puts the old one
 * back on a refusal. The "Marking" attributes stay as they were until OnDlgOk calls SaveData.
 */
#include "kr_gui/dialogs/KR_DLG_MarkingOverview.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <climits>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBEGIN_EVENT_TABLE(KR_DLG_MarkingOverview, KR_DLG_ValueSetEditor)
  EVT_BUTTON(wxID_OK, KR_DLG_MarkingOverview::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_MarkingOverview::OnDlgCancel)
  EVT_GRID_CELL_CHANGED(KR_DLG_MarkingOverview::OnCellValueChanged)
  EVT_GRID_EDITOR_SHOWN(KR_DLG_MarkingOverview::OnGridCellSelected)
wxEND_EVENT_TABLE()

KR_DLG_MarkingOverview::KR_DLG_MarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                               long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetEditor(p_pcParent, p_sTitle, wxSize(500, 300), p_nStyle),
      m_pcGraph(p_pcGraph ? p_pcGraph : CurrentGraph()),
      m_pcParent(p_pcParent) {
  // CheckValue parses and evaluates with this graph's function registry, so the refresh comes
  // before any cell can be edited.
  RefreshRegistry(m_pcGraph);
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(780, 550), wxSUNKEN_BORDER);
  // The grid starts without rows and columns; LoadData adds both.
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(80);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
  LoadData();
  // Sizes the label column to the place names, so it has to follow LoadData, which sets them.
  KR_AutoSizeRowLabelSize(m_pcGrid);
  auto* l_pcGridBox = new wxBoxSizer(wxVERTICAL);
  l_pcGridBox->Add(m_pcGrid, 1, wxALL | wxEXPAND, 2);
  m_pcSizer->Add(l_pcGridBox, 1, wxALL | wxEXPAND, 5);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(m_pcSizer);
}

// Must visit the classes in the same order as LoadData, or SaveData would write texts to the wrong
// places. A class the net lacks is skipped, and a null graph gives an empty list.
std::vector<KR_DS_Node*> KR_DLG_MarkingOverview::Places() const {
  std::vector<KR_DS_Node*> l_vPlaces;
  if (!m_pcGraph) return l_vPlaces;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE})
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass))
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) l_vPlaces.push_back(l_pcPlace);
  return l_vPlaces;
}

void KR_DLG_MarkingOverview::LoadData() {
  // Emptying the grid first lets LoadData run again without doubling the rows or the column.
  if (m_pcGrid->GetNumberRows() > 0) m_pcGrid->DeleteRows(0, m_pcGrid->GetNumberRows());
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  // The counters restart with the rows, because CheckValue takes m_nDiscretePlaces as the border
  // between the two kinds of place.
  m_nDiscretePlaces = 0;
  m_nContinuousPlaces = 0;
  m_pcGrid->AppendCols(1);
  m_pcGrid->SetColLabelValue(0, wxT("Marking"));
  if (!m_pcGraph) return;
  int l_nRow = 0;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
      m_pcGrid->AppendRows(1);
      KR_DS_Attribute* l_pcName = l_pcPlace->GetAttribute(wxT("Name"));
      KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
      m_pcGrid->SetRowLabelValue(l_nRow, l_pcName ? l_pcName->GetValueString() : wxString());
      m_pcGrid->SetCellValue(l_nRow, 0, l_pcMarking ? l_pcMarking->GetValueString() : wxString());
      m_pcGrid->SetCellAlignment(l_nRow, 0, wxALIGN_RIGHT, wxALIGN_CENTRE);
      m_pcGrid->SetCellBackgroundColour(l_nRow, 0, l_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE);
      l_pcPlace->Update(true);
      // The conditional selects the counter itself, not a copy, so the increment lands in the
      // member. Three discrete and two continuous places give rows 0 to 2 and rows 3 to 4.
      ++(l_sClass == KR_DS_DISCRETE_PLACE ? m_nDiscretePlaces : m_nContinuousPlaces);
      ++l_nRow;
    }
  }
}

// Refuses a text when there is no registry, when it does not parse, or when its value is not 0 or
// more. A NaN is refused too, since its comparison with 0 is false.
wxString KR_DLG_MarkingOverview::CheckValue(int p_nRow, const wxString& p_sText) {
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph ? m_pcGraph->GetFunctionRegistry() : nullptr;
  KR_FunctionPtr l_pcFunction = l_pcRegistry ? l_pcRegistry->parseFunctionString(p_sText) : nullptr;
  bool l_bAllowed = false;
  if (l_pcFunction) {
    // With three discrete places, rows 0 to 2 are evaluated as long and row 3 onwards as double.
    if (p_nRow >= 0 && static_cast<unsigned>(p_nRow) < m_nDiscretePlaces)
      l_bAllowed = KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, -1)() >= 0;
    else
      l_bAllowed = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, -1.0)() >= 0;
  }
  return l_bAllowed ? wxString() : wxT("the value ") + p_sText + wxT(" is not allowed");
}

void KR_DLG_MarkingOverview::OnGridCellSelected(wxGridEvent& p_cEvent) {
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0)
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_DLG_MarkingOverview::OnCellValueChanged(wxGridEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  const wxString l_sText = m_pcGrid->GetCellValue(l_nRow, l_nCol);
  const wxString l_sRefusal = CheckValue(l_nRow, l_sText);
  if (!l_sRefusal.IsEmpty()) {
    // Setting a cell from code raises no cell-changed event, so restoring the old text does not
    // start this check again.
    m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
    m_pcGrid->ForceRefresh();
    ShowMessage(l_sRefusal, wxT("Error"));
  }
  p_cEvent.Skip();
}

void KR_DLG_MarkingOverview::SaveData() {
  // The grid returns the stored cell text, not what still stands in an open editor, so the editor
  // is committed before any cell is read.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  const std::vector<KR_DS_Node*> l_vPlaces = Places();
  // The rows are bound to the places by position; a net changed under the dialog would put
  // markings on the wrong places, so only the rows that still match are written.
  const size_t l_nRows = std::min<size_t>(l_vPlaces.size(), m_pcGrid->GetNumberRows());
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // A place without a "Marking" attribute is passed over but still uses up its row, which keeps
    // the later rows aligned.
    if (KR_DS_Attribute* l_pcMarking = l_vPlaces[l_nRow]->GetAttribute(wxT("Marking")))
      l_pcMarking->SetValueString(m_pcGrid->GetCellValue(static_cast<int>(l_nRow), 0), true);
    l_vPlaces[l_nRow]->Update(false);
  }
  // The document is marked as modified only if it is the current one and shows the edited net; the
  // dialog may have been opened for another graph.
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Modify(true);
}

void KR_DLG_MarkingOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // The save comes before the refresh and the notification, so that both find the new markings in
  // the net.
  SaveData();
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Refresh();
  NotifyValueSetsChanged(m_pcGraph);
  Close(wxID_OK);
}

void KR_DLG_MarkingOverview::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }
