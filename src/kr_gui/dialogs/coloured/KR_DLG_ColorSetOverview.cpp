/*
 * Gathers the rows of three declaration tables of the current document's graph into one
 * four-column grid while the dialog is built, then lets the user pick a row. The constructor sets
 * up the columns before LoadData appends rows, because cells are written by column number. OK goes
 * through ImportData, which copies a name into m_sReturnText; Cancel closes without touching it.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetOverview.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DLG_ColorSetOverview::KR_DLG_ColorSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcGrid = new wxGrid(this, 2, wxDefaultPosition, wxSize(700, 300), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(220);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(30);
  m_pcGrid->SetRowLabelSize(0);
  m_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  m_pcGrid->AppendCols(4);
  const struct {
    const wxChar* m_pchLabel;
    int m_nWidth;
  } l_aColumns[] = {{wxT("Group"), 100}, {wxT("Name"), 100}, {wxT("Type"), 100}, {wxT("Colors"), 300}};
  for (int l_nCol = 0; l_nCol < 4; ++l_nCol) {
    m_pcGrid->SetColLabelValue(l_nCol, l_aColumns[l_nCol].m_pchLabel);
    m_pcGrid->SetColSize(l_nCol, l_aColumns[l_nCol].m_nWidth);
  }
  // Comes after the SetColSize calls, which would otherwise overwrite the widened columns.
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  l_pcRow->Add(m_pcGrid, 1, wxEXPAND | wxALL, 2);
  l_pcTop->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
  LoadData();
  // The row numbers label the rows.
  KR_AutoSizeRowLabelSize(m_pcGrid);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_ColorSetOverview::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_ColorSetOverview::OnDlgCancel, this, wxID_CANCEL);
  SetSizer(l_pcTop);
  // Fit replaces the 1500 by 400 passed to wxDialog with the size the sizer needs, and
  // SetSizeHints makes that the smallest size.
  l_pcTop->Fit(this);
  l_pcTop->SetSizeHints(this);
}

// Appends to the rows already there, so it expects an empty grid. Without a document or a graph it
// returns early and the grid has no rows.
void KR_DLG_ColorSetOverview::LoadData() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  KR_DS_Graph* l_pcGraph = l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
  if (!l_pcGraph) return;
  const struct {
    const wxString* m_psClass;
    const wxChar* m_pchTable;
    const wxChar* m_pchGroup;
  } l_aGroups[] = {{&KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), wxT("Basic")},
                   {&KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), wxT("Structural")},
                   {&KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"), wxT("Alias")}};
  for (const auto& l_rGroup : l_aGroups) {
    KR_DS_ColListAttribute* l_pcTable = l_pcGraph->GetFirstTable(*l_rGroup.m_psClass, l_rGroup.m_pchTable);
    // A group that is missing ends the listing.
    if (!l_pcTable) break;
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      m_pcGrid->AppendRows(1);
      // The new row is the last one: if the first table gives 2 rows, they become grid rows 0 and
      // 1, and the next table starts at row 2.
      const int l_nGridRow = m_pcGrid->GetNumberRows() - 1;
      m_pcGrid->SetCellValue(l_nGridRow, 0, l_rGroup.m_pchGroup);
      // Table columns 0 to 2 go to grid columns 1 to 3, as column 0 holds the group. A table with
      // two columns leaves grid column 3 empty instead of being read past its end.
      for (unsigned l_nCol = 0; l_nCol < 3; ++l_nCol)
        m_pcGrid->SetCellValue(l_nGridRow, static_cast<int>(l_nCol) + 1,
                               l_nCol < l_pcTable->GetColCount() ? l_pcTable->GetCell(l_nRow, l_nCol) : wxString());
    }
  }
  // A second pass over the finished grid lets the shading of rows 1, 3, 5 run on across the group
  // borders.
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    for (int l_nCol = 0; l_nCol < 4; ++l_nCol) m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    KR_WDG_GridModel::ShadeRow(m_pcGrid, l_nRow, l_nRow % 2 == 1);
  }
}

bool KR_DLG_ColorSetOverview::ImportData() {
  // Text still in an open cell editor has to reach the grid before the name is read from it.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  const wxArrayInt l_anRows = m_pcGrid->GetSelectedRows();
  // GetSelectedRows reports fully selected rows, so single selected cells count as no selection
  // and row 0 is used. In an empty grid 0 < 0 fails and m_sReturnText stays as it was.
  const int l_nRow = l_anRows.empty() ? 0 : l_anRows.front();
  if (l_nRow < m_pcGrid->GetNumberRows()) m_sReturnText = m_pcGrid->GetCellValue(l_nRow, 1);
  return true;
}

void KR_DLG_ColorSetOverview::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // Shown modeless, the dialog closes without setting m_sReturnText.
  if (IsModal()) ImportData();
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_ColorSetOverview::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }
