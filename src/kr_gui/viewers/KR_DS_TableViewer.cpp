/*
 * Shows the x values and shown curves of a result viewer as text in a grid it never lets the user
 * edit. Create has to run first, because Update fills the grid made there and returns early
 * without it. Each Update empties the grid and builds it anew, so no cell or heading outlives a
 * change of curves.
 */
#include "kr_gui/viewers/KR_DS_TableViewer.h"

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "zelk/auxi/Convert.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DS_TableViewer::KR_DS_TableViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer)
    : KR_DS_ResultViewer(p_pcParent, p_pcSizer) {
  m_sViewerName = wxT("Tabular");
}

void KR_DS_TableViewer::Create() {
  m_pcCaption = new wxStaticText(m_pcParent, wxID_ANY, m_sTitle);
  m_pcSizer->Add(m_pcCaption, 0, wxALL, 5);
  m_pcTableViewGrid = new wxGrid(m_pcParent, wxID_ANY, wxDefaultPosition, wxSize(600, 600),
                                 wxBORDER_SUNKEN);
  m_pcTableViewGrid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
  m_pcTableViewGrid->EnableEditing(false);
  m_pcTableViewGrid->Show(true);
  m_pcSizer->Add(m_pcTableViewGrid, 1, wxEXPAND | wxALL, 5);
  m_pcSizer->Layout();
}

void KR_DS_TableViewer::Destroy() {
  // The base call comes first; the pointers are then cleared so that a later Update stops at its
  // grid check.
  KR_DS_ResultViewer::Destroy();
  m_pcCaption = nullptr;
  m_pcTableViewGrid = nullptr;
}

void KR_DS_TableViewer::Update() {
  KR_CHECK_POINTER(m_pcXAxisValues, return);
  KR_CHECK_POINTER(m_pcTableViewGrid, return);
  if (m_pcCaption) m_pcCaption->SetLabel(m_sTitle);

  wxGrid* l_pcGrid = m_pcTableViewGrid;
  // Both early returns lie above this, so each BeginBatch meets its EndBatch and the grid repaints
  // once.
  l_pcGrid->BeginBatch();
  if (l_pcGrid->GetNumberRows() > 0) l_pcGrid->DeleteRows(0, l_pcGrid->GetNumberRows(), true);
  if (l_pcGrid->GetNumberCols() > 0) l_pcGrid->DeleteCols(0, l_pcGrid->GetNumberCols(), true);
  const int l_nCols = int(m_lnShownCurves.size());
  const int l_nRows = int(m_pcXAxisValues->size());
  if (l_nCols > 0) l_pcGrid->AppendCols(l_nCols);
  if (l_nRows > 0) l_pcGrid->AppendRows(l_nRows);

  int l_nCol = 0;
  // Columns follow list order, not curve index: with shown curves 4 and 1, column 0 holds curve 4.
  for (unsigned int l_nCurve : m_lnShownCurves) {
    const KR_DS_ViewerCurve* l_pcCurve = m_apcCurves[l_nCurve];
    l_pcGrid->SetColLabelValue(l_nCol, l_pcCurve->GetName());
    for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
      l_pcGrid->SetCellValue(l_nRow, l_nCol,
                             wxString(zelkmc::aux::toString(l_pcCurve->GetValue(size_t(l_nRow))).c_str(),
                                      wxConvLibc));
    ++l_nCol;
  }
  KR_WDG_GridModel::WidenToHeadings(l_pcGrid);
  // Row labels count from 0, replacing the grid's default numbering from 1.
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    l_pcGrid->SetRowLabelValue(l_nRow, wxString::Format(wxT("%d"), l_nRow));
  l_pcGrid->EndBatch();
}
