#include "kr_gui/widgets/dialogs/KR_WDG_StParameterList.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

using namespace KR_WDG_GridModel;

KR_WDG_StParameterList::~KR_WDG_StParameterList() { DisconnectEvents(); }

bool KR_WDG_StParameterList::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                         KR_DLG_ShapeProperties* p_pcDlg, bool) {
  m_pcGrid = nullptr;
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  AddEmptyLabel(l_pcPage);
  m_pcGrid = AddGrid(l_pcPage, GetWindowId(0), {{wxT("Parameter set"), 100}, {wxT("Parameter"), 100}});
  LoadData();
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(l_pcPage, EditId(), wxT("Edit parameter")), 1, wxALL, 5);
  l_pcButtons->Add(new wxButton(l_pcPage, OverviewId(), wxT("Parameter overview")), 1, wxALL, 5);
  l_pcPage->AddControl(l_pcButtons, 0, wxEXPAND, 0);
  ConnectEvents();
  p_pcDlg->PushEventHandler(this);
  return true;
}

void KR_WDG_StParameterList::ConnectEvents() {
  if (m_bConnected) return;
  Bind(wxEVT_BUTTON, &KR_WDG_StParameterList::OnEdit, this, EditId());
  Bind(wxEVT_BUTTON, &KR_WDG_StParameterList::OnOverview, this, OverviewId());
  Bind(wxEVT_GRID_SELECT_CELL, &KR_WDG_StParameterList::OnGridCellSelected, this, GetWindowId(0));
  Bind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StParameterList::OnGridCellValueChanged, this,
       GetWindowId(0));
  m_bConnected = true;
}

void KR_WDG_StParameterList::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_BUTTON, &KR_WDG_StParameterList::OnEdit, this, EditId());
  Unbind(wxEVT_BUTTON, &KR_WDG_StParameterList::OnOverview, this, OverviewId());
  Unbind(wxEVT_GRID_SELECT_CELL, &KR_WDG_StParameterList::OnGridCellSelected, this, GetWindowId(0));
  Unbind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StParameterList::OnGridCellValueChanged, this,
         GetWindowId(0));
  m_bConnected = false;
}

bool KR_WDG_StParameterList::LoadData() {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front());
  KR_CHECK_BOOL(l_pcTable && l_pcTable->GetAttributeType() == KR_ATTRIBUTE_COLLIST, return false);
  LoadSets(m_pcGrid, l_pcTable, m_bMultiple, true);
  return true;
}

bool KR_WDG_StParameterList::SaveData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  CommitEditor(m_pcGrid);
  WriteCells(m_pcGrid, m_tlAttributes, m_bMultiple);
  return true;
}

bool KR_WDG_StParameterList::OnDlgOk() {
  if (m_pcGrid) SaveData();
  return KR_WDG_DialogBase::OnDlgOk();
}

void KR_WDG_StParameterList::OnOverview(wxCommandEvent&) {
  if (m_tlAttributes.empty()) return;
  KR_DS_Node* l_pcNode = OwnerNode(m_tlAttributes.front());
  KR_DS_Graph* l_pcGraph = OwnerGraph(m_tlAttributes.front());
  if (!l_pcNode || !l_pcGraph) return;
  auto* l_pcOverview = new KR_DLG_StParameterOverview(m_pcDlg, l_pcNode->GetClassName(), wxDEFAULT_DIALOG_STYLE,
                                                      l_pcGraph);
  if (ShowStoring(l_pcOverview, m_pcDlg) && m_pcGrid) LoadData();
}

void KR_WDG_StParameterList::OnEdit(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  m_sOldCellValue = m_pcGrid->GetCellValue(l_nRow, 1);
  m_pcGrid->SelectBlock(l_nRow, 1, l_nRow, 1);
  m_pcGrid->SetGridCursor(l_nRow, 1);
  m_pcGrid->SetFocus();
}

void KR_WDG_StParameterList::OnGridCellSelected(wxGridEvent& p_cEvent) {
  if (m_pcGrid && p_cEvent.GetRow() < m_pcGrid->GetNumberRows())
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_WDG_StParameterList::OnGridCellValueChanged(wxGridEvent& p_cEvent) {
  p_cEvent.Skip();
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  if (!m_pcGrid || l_nRow < 0 || l_nRow >= m_pcGrid->GetNumberRows()) return;
  if (IsRealNumber(m_pcGrid->GetCellValue(l_nRow, l_nCol))) return;
  m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
  KR_MESSAGEBOX(wxT("The parameter must be a real value. The inputed value is invalid."), wxT("Error"),
                wxOK | wxICON_ERROR);
}
