#include "kr_gui/dialogs/KR_DLG_ValueSetOverview.h"

#include <wx/grid.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBEGIN_EVENT_TABLE(KR_DLG_ValueSetOverview, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ValueSetOverview::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ValueSetOverview::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_ValueSetOverview::KR_DLG_ValueSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                 long p_nStyle, KR_DS_Graph* p_pcGraph, int p_nColWidth,
                                                 bool p_bGreyFirst)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(500, 300),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcGraph(p_pcGraph),
      m_bGreyFirst(p_bGreyFirst) {
  if (!m_pcGraph)
    if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) m_pcGraph = l_pcDoc->GetGraph();
  m_pcGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(780, 550), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  m_pcGrid->SetDefaultColSize(p_nColWidth);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
}

void KR_DLG_ValueSetOverview::ModelToGrid() {
  const int l_nLead = LeadColumns();
  m_pcGrid->BeginBatch();
  if (m_pcGrid->GetNumberRows() > 0) m_pcGrid->DeleteRows(0, m_pcGrid->GetNumberRows());
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  m_pcGrid->AppendCols(static_cast<int>(m_cModel.GetColCount()) + l_nLead);
  m_pcGrid->AppendRows(static_cast<int>(m_cModel.GetRowCount()));
  if (l_nLead) m_pcGrid->SetColLabelValue(0, m_cModel.GetLeadLabel());
  for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
    m_pcGrid->SetColLabelValue(static_cast<int>(l_nCol) + l_nLead, ColumnLabel(l_nCol));
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow) {
    int l_nGridRow = static_cast<int>(l_nRow);
    m_pcGrid->SetRowLabelValue(l_nGridRow, m_cModel.GetRowLabel(l_nRow));
    if (l_nLead) m_pcGrid->SetCellValue(l_nGridRow, 0, m_cModel.GetLeadCell(l_nRow));
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol) {
      int l_nGridCol = static_cast<int>(l_nCol) + l_nLead;
      m_pcGrid->SetCellValue(l_nGridRow, l_nGridCol, m_cModel.GetCell(l_nRow, l_nCol));
      m_pcGrid->SetCellAlignment(l_nGridRow, l_nGridCol, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    KR_WDG_GridModel::ShadeRow(m_pcGrid, l_nGridRow, (l_nRow % 2 == 0) == m_bGreyFirst);
  }
  m_pcGrid->EndBatch();
}

void KR_DLG_ValueSetOverview::GridToModel() {
  const int l_nLead = LeadColumns();
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  for (size_t l_nRow = 0; l_nRow < m_cModel.GetRowCount(); ++l_nRow) {
    const int l_nGridRow = static_cast<int>(l_nRow);
    if (l_nLead) m_cModel.SetLeadCell(l_nRow, m_pcGrid->GetCellValue(l_nGridRow, 0));
    for (size_t l_nCol = 0; l_nCol < m_cModel.GetColCount(); ++l_nCol)
      m_cModel.SetCell(l_nRow, l_nCol, m_pcGrid->GetCellValue(l_nGridRow, static_cast<int>(l_nCol) + l_nLead));
  }
}

bool KR_DLG_ValueSetOverview::StoreGrid(wxString* p_psError) {
  GridToModel();
  if (m_cModel.Save()) return true;
  *p_psError = m_cModel.GetLastError();
  return false;
}

bool KR_DLG_ValueSetOverview::SaveData() {
  wxString l_sError;
  if (!StoreGrid(&l_sError)) {
    KR_UserServices::Get()->MessageBox(l_sError, wxT("Error"), wxOK | wxICON_ERROR, nullptr, -1, -1);
    return false;
  }
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) {
      l_pcDoc->Modify(true);
      l_pcDoc->Refresh();
    }
  return true;
}

void KR_DLG_ValueSetOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!SaveData()) return;
  Close(wxID_OK);
}

void KR_DLG_ValueSetOverview::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

void KR_DLG_ValueSetOverview::Close(int p_nResult) {
  if (IsModal()) {
    EndModal(p_nResult);
    return;
  }
  SetReturnCode(p_nResult);
  Hide();
}
