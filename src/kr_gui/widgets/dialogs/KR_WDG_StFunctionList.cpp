/*
 * Shows the function sets of the first attribute in a grid and writes them back on OK. AddToDialog
 * builds the controls, loads the grid, binds the handlers and pushes this object onto the dialog's
 * event handlers; from then on the buttons work on the grid's text, not on the stored list.
 * SaveData carries that text into the attributes, and the overview's success makes LoadData read
 * them again.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

using namespace KR_WDG_GridModel;

KR_WDG_StFunctionList::~KR_WDG_StFunctionList() { DisconnectEvents(); }

bool KR_WDG_StFunctionList::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                        KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Reset before anything can fail: when BeginGroup gives no page, OnDlgOk finds a null grid and
  // skips SaveData.
  m_pcGrid = nullptr;
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  const wxString l_sName = GetName();
  auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
  auto* l_pcShowRow = new wxBoxSizer(wxHORIZONTAL);
  AddShowFlag(l_pcPage, l_pcShowRow, m_tlAttributes.front());
  l_pcColumn->Add(l_pcShowRow, 0, wxEXPAND);
  m_pcGrid = NewGrid(l_pcPage, GetWindowId(0), {{l_sName + wxT(" set"), 100}, {l_sName, 200}});
  l_pcColumn->Add(m_pcGrid, 1, wxEXPAND | wxALL, 5);
  l_pcPage->AddControl(l_pcColumn, 1, wxEXPAND, 0);
  LoadData();

  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(l_pcPage, CheckId(), wxT("Check ") + l_sName), 1, wxALL, 5);
  auto* l_pcAssistant = new wxButton(l_pcPage, AssistantId(), l_sName + wxT(" assistant"));
  l_pcButtons->Add(l_pcAssistant, 1, wxALL, 5);
  l_pcPage->AddControl(l_pcButtons, 0, wxEXPAND, 0);
  auto* l_pcOverviewRow = new wxBoxSizer(wxHORIZONTAL);
  // This id is the one OverviewId() returns, under which ConnectEvents binds OnOverview.
  auto* l_pcOverview = new wxButton(l_pcPage, GetWindowId(3), l_sName + wxT(" overview"));
  l_pcOverviewRow->Add(l_pcOverview, 1, wxALL, 5);
  l_pcPage->AddControl(l_pcOverviewRow, 0, wxEXPAND, 0);

  ConnectEvents();
  // Button and grid events travel up from the page to the dialog, where the pushed handler sees
  // them first; without this the bindings made on this object would not be reached.
  p_pcDlg->PushEventHandler(this);
  return true;
}

void KR_WDG_StFunctionList::ConnectEvents() {
  // A second call would bind each handler twice, while DisconnectEvents takes out one binding of
  // each.
  if (m_bConnected) return;
  Bind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnCheck, this, CheckId());
  Bind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnAssistant, this, AssistantId());
  Bind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnOverview, this, OverviewId());
  Bind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StFunctionList::OnGridCellChanged, this, GetWindowId(0));
  m_bConnected = true;
}

// Each Unbind has to repeat the event, method and id of its Bind, so a change in ConnectEvents
// needs the same change here. An object that was never connected, such as a prototype, returns at
// once.
void KR_WDG_StFunctionList::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnCheck, this, CheckId());
  Unbind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnAssistant, this, AssistantId());
  Unbind(wxEVT_BUTTON, &KR_WDG_StFunctionList::OnOverview, this, OverviewId());
  Unbind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StFunctionList::OnGridCellChanged, this, GetWindowId(0));
  m_bConnected = false;
}

bool KR_WDG_StFunctionList::LoadData() {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front());
  // The null test comes first, so the type is asked only of an attribute that is a list.
  KR_CHECK_BOOL(l_pcTable && l_pcTable->GetAttributeType() == KR_ATTRIBUTE_COLLIST, return false);
  LoadSets(m_pcGrid, l_pcTable, m_bMultiple, true);
  return true;
}

bool KR_WDG_StFunctionList::SaveData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  // Text in a cell editor that is still open is not yet a cell value, so it is committed before
  // the cells are read.
  CommitEditor(m_pcGrid);
  if (m_bMultiple) {
    WriteCells(m_pcGrid, m_tlAttributes, true);
  } else {
    // Without m_bMultiple only the first attribute is written: of three attributes, the second and
    // third stay untouched.
    KR_AttributeList l_tlFirst{m_tlAttributes.front()};
    WriteCells(m_pcGrid, l_tlFirst, false);
  }
  return true;
}

// The result of SaveData is not used, so the base class decides alone whether OK succeeds.
bool KR_WDG_StFunctionList::OnDlgOk() {
  if (m_pcGrid) SaveData();
  return KR_WDG_DialogBase::OnDlgOk();
}

KR_WDG_FormulaResult KR_WDG_StFunctionList::CheckFormula(const wxString& p_sFormula,
                                                         KR_DS_Node* p_pcNode) {
  return CheckRateFormula(p_sFormula, p_pcNode, false);
}

void KR_WDG_StFunctionList::OnCheck(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  // The cursor row is -1 while the grid has no current cell; the maximum with 0 then picks the
  // first row, which exists since an empty grid has returned above.
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  CommitEditor(m_pcGrid);
  const wxString l_sFormula = m_pcGrid->GetCellValue(l_nRow, 1);
  KR_DS_Node* l_pcNode = OwnerNode(m_tlAttributes.front());
  if (!l_pcNode) return;
  const wxString l_sTip = ShowFormulaCheck(m_pcDlg, l_sFormula, CheckFormula(l_sFormula, l_pcNode));
  // An empty tip leaves the previous one in place.
  if (!l_sTip.empty()) m_sLastTip = l_sTip;
}

void KR_WDG_StFunctionList::OnAssistant(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  CommitEditor(m_pcGrid);
  KR_DS_Node* l_pcNode = OwnerNode(m_tlAttributes.front());
  if (!l_pcNode) return;
  // The assistant edits a local copy, so a cancelled dialog changes nothing. An accepted formula
  // goes into the cell only and reaches the attribute with SaveData.
  wxString l_sFormula = m_pcGrid->GetCellValue(l_nRow, 1);
  if (KR_DLG_StFunctionAssistent::Edit(l_pcNode, &l_sFormula, m_pcDlg)) m_pcGrid->SetCellValue(l_nRow, 1, l_sFormula);
}

// Handles nothing itself and passes the event on to further handlers.
void KR_WDG_StFunctionList::OnGridCellChanged(wxGridEvent& p_cEvent) { p_cEvent.Skip(); }

void KR_WDG_StFunctionList::OnOverview(wxCommandEvent&) {
  if (m_tlAttributes.empty()) return;
  KR_DS_Node* l_pcNode = OwnerNode(m_tlAttributes.front());
  KR_DS_Graph* l_pcGraph = OwnerGraph(m_tlAttributes.front());
  if (!l_pcNode || !l_pcGraph) return;
  auto* l_pcOverview = new KR_DLG_StFunctionOverview(l_pcNode->GetClassName(), m_pcDlg,
                                                     wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                                                     l_pcGraph);
  // The overview rewrites the lists of the whole class; this grid shows them afresh.
  if (ShowStoring(l_pcOverview, m_pcDlg) && m_pcGrid) LoadData();
}
