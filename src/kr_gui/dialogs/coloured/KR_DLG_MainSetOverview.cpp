/*
 * Runs a one-column grid over a list of net elements, leaving the choice of elements and their
 * labels to derived classes. Build() asks Collect() for the elements and LoadData() copies the
 * first table row of each into the grid. On a modal OK, SaveData() takes the way back and calls
 * AfterSave() for each written element. Grid rows and m_vElements are matched by index alone.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_MainSetOverview.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DLG_MainSetOverview::KR_DLG_MainSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                                               const wxString& p_sTable)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(500, 300),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_sTable(p_sTable) {}

// A derived constructor has to call this, because until then m_pcGrid is null and no button
// handler is bound.
void KR_DLG_MainSetOverview::Build() {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = KR_WDG_GridModel::NewGrid(this, 0, {});
  m_pcGrid->SetWindowStyleFlag(m_pcGrid->GetWindowStyleFlag() | wxSUNKEN_BORDER);
  m_pcGrid->SetInitialSize(wxSize(780, 550));
  m_pcGrid->SetDefaultColSize(220);
  m_pcGrid->SetRowLabelSize(80);
  m_pcGrid->AppendCols(1);
  m_pcGrid->SetColLabelValue(0, wxT("Main"));
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  // Without a document or a graph the element list stays empty and the dialog opens with no rows.
  if (KR_DS_Graph* l_pcGraph = l_pcDoc ? l_pcDoc->GetGraph() : nullptr) m_vElements = Collect(l_pcGraph);
  LoadData();
  // The label width is fitted after LoadData() because the row labels are set there.
  KR_AutoSizeRowLabelSize(m_pcGrid);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(m_pcGrid, 1, wxEXPAND | wxALL, 2);
  l_pcTop->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_MainSetOverview::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_MainSetOverview::OnDlgCancel, this, wxID_CANCEL);
  SetSizerAndFit(l_pcTop);
}

wxString KR_DLG_MainSetOverview::NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

KR_DS_ColListAttribute* KR_DLG_MainSetOverview::TableOf(KR_Data* p_pcElement) const {
  // The result is null both when the attribute is absent and when it is of another type, so
  // callers test it before use.
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(m_sTable));
}

void KR_DLG_MainSetOverview::LoadData() {
  // Row n stands for m_vElements[n]. SaveData() relies on the same pairing, so rows must not be
  // inserted, removed or sorted in between.
  KR_WDG_GridModel::ResizeRows(m_pcGrid, static_cast<int>(m_vElements.size()));
  for (size_t l_n = 0; l_n < m_vElements.size(); ++l_n) {
    const int l_nRow = static_cast<int>(l_n);
    m_pcGrid->SetRowLabelValue(l_nRow, RowLabel(m_vElements[l_n]));
    KR_DS_ColListAttribute* l_pcTable = TableOf(m_vElements[l_n]);
    // An element without the table is listed, but nothing can be written into it.
    if (!l_pcTable) m_pcGrid->SetReadOnly(l_nRow, 0, true);
    // In the table, column 0 holds the set's name and column 1 its text. A table without rows
    // leaves the grid cell blank.
    if (l_pcTable && l_pcTable->GetRowCount() > 0) m_pcGrid->SetCellValue(l_nRow, 0, l_pcTable->GetCell(0, 1));
    m_pcGrid->SetCellAlignment(l_nRow, 0, wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_pcGrid->SetCellBackgroundColour(l_nRow, 0, l_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE);
  }
}

void KR_DLG_MainSetOverview::SaveData() {
  // Text in a cell editor that is still open has not reached the cell yet, and without this step
  // the last edit would be missing from the values read below.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  // The stored set name is the column heading, so changing the heading in Build() would also
  // change what is written to the tables.
  const wxString l_sSet = m_pcGrid->GetColLabelValue(0);
  for (size_t l_n = 0; l_n < m_vElements.size(); ++l_n) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(m_vElements[l_n]);
    if (!l_pcTable) continue;
    if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(0, 0, l_sSet);
    l_pcTable->SetCell(0, 1, m_pcGrid->GetCellValue(static_cast<int>(l_n), 0));
    AfterSave(m_vElements[l_n]);
  }
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(true);
}

void KR_DLG_MainSetOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!IsModal()) {
    KR_WDG_GridModel::CloseDialog(this, wxID_OK);
    return;
  }
  SaveData();
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Refresh();
  EndModal(wxID_OK);
}

void KR_DLG_MainSetOverview::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }
