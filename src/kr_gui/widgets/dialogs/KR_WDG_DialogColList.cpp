/*
 * Edits a column-list attribute in a grid, in one of two layouts that IsPredicateLayout picks from
 * the net class name. AddToDialog stores that name, creates the grid, loads it, adds the buttons
 * and then pushes the widget onto the dialog's event handlers. From there the handlers work on the
 * grid's text, and the attribute is written when OnDlgOk calls SaveData. The lists overview is the
 * exception: it changes the stored lists directly, and the grid is loaded again afterwards.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

using namespace KR_WDG_GridModel;

KR_WDG_DialogColList::~KR_WDG_DialogColList() { DisconnectEvents(); }

KR_DS_ColListAttribute* KR_WDG_DialogColList::FirstColList(const KR_AttributeList& p_rAttributes) {
  for (KR_DS_Attribute* l_pcAttr : p_rAttributes)
    if (auto* l_pcColList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) return l_pcColList;
  return nullptr;
}

// LoadData, SaveData and AddButtonRows all ask this, so m_sNetClassName has to be set before any
// of them runs. The name is empty when the attribute has no owner graph or the graph has no net
// class.
bool KR_WDG_DialogColList::IsPredicateLayout() const {
  return KR_DS_NetclassTraits::ForName(m_sNetClassName).IsColouredStochastic();
}

bool KR_WDG_DialogColList::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                       KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Reset before the checks, so that a build that fails early leaves no grid from an earlier page;
  // OnDlgOk and the button handlers test m_pcGrid for null.
  m_pcGrid = nullptr;
  m_pcColList = nullptr;
  KR_CHECK_POINTER(p_ptlAttributes, return false);
  m_pcColList = FirstColList(*p_ptlAttributes);
  KR_CHECK_POINTER(m_pcColList, return false);
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  KR_DS_Graph* l_pcGraph = OwnerGraph(m_pcColList);
  // Must precede LoadData and AddButtonRows below, which choose their layout by this name.
  m_sNetClassName = l_pcGraph && l_pcGraph->GetNetclass() ? l_pcGraph->GetNetclass()->GetName()
                                                          : wxString();

  wxBoxSizer* l_pcLabelRow = NewLabelRow(l_pcPage, m_pcColList->GetName());
  AddShowFlag(l_pcPage, l_pcLabelRow, m_pcColList);
  l_pcPage->AddControl(l_pcLabelRow, 0, wxEXPAND, 0);
  m_pcGrid = AddGrid(l_pcPage, GetWindowId(0), {});
  LoadData();

  AddButtonRows(l_pcPage);

  ConnectEvents();
  // Button clicks are command events and rise from the page to its parents; as a pushed handler
  // the widget sees them ahead of the dialog's own handling.
  p_pcDlg->PushEventHandler(this);
  return true;
}

void KR_WDG_DialogColList::AddPredicateRows(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRows = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRows, AddId(), wxT("Add ") + GetName());
  AddButton(p_pcPage, l_pcRows, DeleteId(), wxT("Delete ") + GetName());
  p_pcPage->AddControl(l_pcRows, 0, wxEXPAND, 0);
  auto* l_pcChecks = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcChecks, CheckPredicateId(), wxT("Check predicate"));
  AddButton(p_pcPage, l_pcChecks, CheckId(), wxT("Check ") + GetName());
  p_pcPage->AddControl(l_pcChecks, 0, wxEXPAND, 0);
}

// The overview button appears in both layouts; adding, deleting and checking belong to predicate
// lines only.
void KR_WDG_DialogColList::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  if (IsPredicateLayout()) AddPredicateRows(p_pcPage);
  auto* l_pcOverviewRow = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcOverviewRow, OverviewId(), wxT("Lists Overview"));
  p_pcPage->AddControl(l_pcOverviewRow, 0, wxEXPAND, 0);
}

wxButton* KR_WDG_DialogColList::AddButton(KR_WDG_NotebookPage* p_pcPage, wxBoxSizer* p_pcRow, int p_nId,
                                          const wxString& p_sLabel, std::function<void()> p_fAction) {
  auto* l_pcButton = new wxButton(p_pcPage, p_nId, p_sLabel);
  p_pcRow->Add(l_pcButton, 1, wxALL, 5);
  if (p_fAction) {
    // An id is bound once, however often a button is made for it; a second Bind would leave two
    // handlers for one click. The map entry is replaced each time, so the latest action runs.
    if (m_mActions.find(p_nId) == m_mActions.end())
      Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnAction, this, p_nId);
    m_mActions[p_nId] = std::move(p_fAction);
  }
  return l_pcButton;
}

void KR_WDG_DialogColList::OnAction(wxCommandEvent& p_cEvent) {
  auto l_it = m_mActions.find(p_cEvent.GetId());
  if (l_it == m_mActions.end() || !m_pcGrid) {
    // Skipping passes the event on to the next handler instead of swallowing the click.
    p_cEvent.Skip();
    return;
  }
  l_it->second();
}

// Binds all five ids whichever buttons AddButtonRows made; an id without a button simply never
// fires. m_bConnected keeps a second AddToDialog on the same widget from binding the handlers
// twice.
void KR_WDG_DialogColList::ConnectEvents() {
  if (m_bConnected) return;
  Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnAdd, this, AddId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnDelete, this, DeleteId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnCheck, this, CheckId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnCheckPredicate, this, CheckPredicateId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnOverview, this, OverviewId());
  m_bConnected = true;
}

// Each Unbind has to name the same method, object and id as its Bind, so a handler added to
// ConnectEvents needs its counterpart here. The ids bound by AddButton are taken from m_mActions.
void KR_WDG_DialogColList::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnAdd, this, AddId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnDelete, this, DeleteId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnCheck, this, CheckId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnCheckPredicate, this, CheckPredicateId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnOverview, this, OverviewId());
  for (const auto& l_rAction : m_mActions)
    Unbind(wxEVT_BUTTON, &KR_WDG_DialogColList::OnAction, this, l_rAction.first);
  m_bConnected = false;
}

bool KR_WDG_DialogColList::LoadData() {
  return IsPredicateLayout() ? LoadPredicates() : LoadSets();
}

// Old columns go first, so headings and count come from the table alone and a reload does not pile
// columns up. A width of 0 or less skips the fixed size; WidenToHeadings runs last because it
// needs the labels in place.
static void ReplaceColumns(wxGrid* p_pcGrid, KR_DS_ColListAttribute* p_pcTable, int p_nWidth) {
  if (p_pcGrid->GetNumberCols() > 0) p_pcGrid->DeleteCols(0, p_pcGrid->GetNumberCols());
  const int l_nCols = static_cast<int>(p_pcTable->GetColCount());
  if (l_nCols > 0) p_pcGrid->AppendCols(l_nCols);
  for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol) {
    p_pcGrid->SetColLabelValue(l_nCol, p_pcTable->GetColLabel(static_cast<unsigned>(l_nCol)));
    if (p_nWidth > 0) p_pcGrid->SetColSize(l_nCol, p_nWidth);
  }
  KR_WDG_GridModel::WidenToHeadings(p_pcGrid);
}

bool KR_WDG_DialogColList::LoadSets() {
  KR_CHECK_POINTER(m_pcColList, return false);
  ReplaceColumns(m_pcGrid, m_pcColList, 100);
  KR_WDG_GridModel::LoadSets(m_pcGrid, m_pcColList, m_bMultiple, false);
  return true;
}

bool KR_WDG_DialogColList::LoadPredicates() {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front());
  KR_CHECK_BOOL(l_pcTable && l_pcTable->GetAttributeType() == KR_ATTRIBUTE_COLLIST, return false);
  // Emptied before the columns change, so that the AppendRows calls below start from zero rows and
  // a reload does not add to the old lines.
  ResizeRows(m_pcGrid, 0);
  ReplaceColumns(m_pcGrid, l_pcTable, 0);
  const int l_nCols = m_pcGrid->GetNumberCols();
  if (m_bMultiple) {
    // Several elements share one line here: with three columns it reads "true", marker, marker.
    // Their own predicates are not shown.
    m_pcGrid->AppendRows(1);
    for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol)
      m_pcGrid->SetCellValue(0, l_nCol, l_nCol == 0 ? wxString(wxT("true")) : KR_WILDCARD);
  } else {
    const int l_nRows = static_cast<int>(l_pcTable->GetRowCount());
    if (l_nRows > 0) m_pcGrid->AppendRows(l_nRows);
    for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
      for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol)
        m_pcGrid->SetCellValue(l_nRow, l_nCol,
                               l_pcTable->GetCell(static_cast<unsigned>(l_nRow), static_cast<unsigned>(l_nCol)));
  }
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol)
      m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
  return true;
}

// wxGrid keeps text being typed in the cell editor until it is committed, so the commit comes
// before any cell is read. Replacing the whole table is kept for one element in the predicate
// layout; with several selected the grid holds markers, which must not become table content, so
// WriteCells handles that case and the named sets.
bool KR_WDG_DialogColList::SaveData() {
  CommitEditor(m_pcGrid);
  if (!IsPredicateLayout() || m_bMultiple) {
    WriteCells(m_pcGrid, m_tlAttributes, m_bMultiple);
    return true;
  }
  return SaveWholeTable();
}

bool KR_WDG_DialogColList::SaveWholeTable() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front());
  KR_CHECK_POINTER(l_pcTable, return false);
  // The attribute takes exactly the grid's lines, in the grid's order.
  l_pcTable->Clear();
  // The grid holds its own copy of labels and cells, so they can still be read after the table was
  // cleared.
  const int l_nCols = m_pcGrid->GetNumberCols();
  for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol)
    l_pcTable->SetColLabel(static_cast<unsigned>(l_nCol), m_pcGrid->GetColLabelValue(l_nCol));
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    // The index AppendEmptyRow returns is used for the cells rather than the grid row, so the code
    // does not depend on the two being equal.
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol)
      l_pcTable->SetCell(l_nNew, static_cast<unsigned>(l_nCol), m_pcGrid->GetCellValue(l_nRow, l_nCol));
  }
  return true;
}

// Differs from LoadPredicates in that it takes the table from the caller, needs an owner node, and
// shows several elements as a full grid of markers instead of one line. Both refusals come before
// the grid is touched, so a false result leaves its old content.
bool KR_WDG_DialogColList::LoadWholeTable(KR_DS_ColListAttribute* p_pcTable, bool p_bGreyFirst) {
  KR_CHECK_BOOL(p_pcTable && p_pcTable->GetAttributeType() == KR_ATTRIBUTE_COLLIST, return false);
  KR_DS_Node* l_pcOwner = OwnerNode(p_pcTable);
  if (!l_pcOwner) return false;
  ResizeRows(m_pcGrid, 0);
  ReplaceColumns(m_pcGrid, p_pcTable, 0);
  int l_nRows = static_cast<int>(p_pcTable->GetRowCount());
  if (m_bMultiple) {
    // Enough rows for the longest table of the class, so that any of them can be typed over.
    l_nRows = 0;
    // Elements without a column list of this name are passed over. Tables of 2, 5 and 3 rows give
    // 5 grid rows; without a node class there are none.
    if (KR_DS_Nodeclass* l_pcClass = l_pcOwner->GetNodeclass())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (auto* l_pcOther = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(p_pcTable->GetName())))
          l_nRows = std::max(l_nRows, static_cast<int>(l_pcOther->GetRowCount()));
  }
  if (l_nRows > 0) m_pcGrid->AppendRows(l_nRows);
  const int l_nCols = m_pcGrid->GetNumberCols();
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol) {
      m_pcGrid->SetCellValue(l_nRow, l_nCol,
                             m_bMultiple ? KR_WILDCARD
                                         : p_pcTable->GetCell(static_cast<unsigned>(l_nRow),
                                                              static_cast<unsigned>(l_nCol)));
      m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    }
    // With p_bGreyFirst true the flag is true for rows 0, 2, 4; with false, for rows 1, 3, 5.
    ShadeRow(m_pcGrid, l_nRow, (l_nRow % 2 == 0) == p_bGreyFirst);
  }
  return true;
}

// The grid is written before the base class finishes its part. When AddToDialog gave up before
// making a grid, only the base part runs.
bool KR_WDG_DialogColList::OnDlgOk() {
  if (m_pcGrid) SaveData();
  return KR_WDG_DialogBase::OnDlgOk();
}

// The new line exists in the grid alone until SaveData runs.
void KR_WDG_DialogColList::OnAdd(wxCommandEvent&) {
  if (m_pcGrid) m_pcGrid->AppendRows(1);
}

// A cursor in row 0 refuses the whole request, whatever else is selected. Otherwise a row goes
// only when its first cell is in the selection, so a block marked in later columns deletes
// nothing. With rows 1 and 3 selected, 3 goes first and 1 keeps its number; the other way round,
// old row 3 would have become row 2.
void KR_WDG_DialogColList::OnDelete(wxCommandEvent&) {
  if (!m_pcGrid) return;
  if (m_pcGrid->GetGridCursorRow() == 0) {
    KR_MESSAGEBOX(wxT("Main function can not be deleted"), wxT("Notication"), wxOK | wxICON_INFORMATION);
    return;
  }
  if (!m_pcGrid->IsSelection()) return;
  m_pcGrid->BeginBatch();
  // From the bottom, so that the rows still to look at keep their numbers. The main line stays
  // even when a selection reaches into it.
  for (int l_nRow = m_pcGrid->GetNumberRows() - 1; l_nRow > 0; --l_nRow)
    if (m_pcGrid->IsInSelection(l_nRow, 0)) m_pcGrid->DeleteRows(l_nRow, 1);
  m_pcGrid->EndBatch();
}

wxString KR_WDG_DialogColList::ComposeFormula(const wxString& p_sWidget, wxGrid* p_pcGrid,
                                              int p_nRow, int p_nCol) {
  // A column past the grid's last one yields empty text, so a periodic group cut short by the
  // grid's width still gives a formula, with empty arguments.
  auto l_fCell = [&](int p_nColumn) {
    return p_nColumn < p_pcGrid->GetNumberCols() ? p_pcGrid->GetCellValue(p_nRow, p_nColumn)
                                                 : wxString();
  };
  if (p_sWidget == wxT("Periodic")) {
    // Column 0 is the predicate, so groups start at 1: columns 1 to 3, 4 to 6 and so on. For
    // column 5, (5 - 1) / 3 is 1 and the group base 3, which takes columns 4, 5 and 6.
    const int l_nGroup = ((p_nCol - 1) / 3) * 3;
    return wxT("FixedTimedFiring_Periodic(") + l_fCell(l_nGroup + 1) + wxT(",") +
           l_fCell(l_nGroup + 2) + wxT(",") + l_fCell(l_nGroup + 3) + wxT(")");
  }
  if (p_sWidget == wxT("Delay")) return wxT("TimedFiring(") + l_fCell(p_nCol) + wxT(")");
  if (p_sWidget == wxT("Weight")) return wxT("ImmediateFiring(") + l_fCell(p_nCol) + wxT(")");
  return l_fCell(p_nCol);
}

// OnCheck reaches the rate check through this virtual method, so a subclass can put another check
// in its place.
KR_WDG_FormulaResult KR_WDG_DialogColList::CheckFormula(const wxString& p_sFormula,
                                                        KR_DS_Node* p_pcNode) {
  return CheckRateFormula(p_sFormula, p_pcNode, true);
}

void KR_WDG_DialogColList::OnCheck(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  CommitEditor(m_pcGrid);
  // The grid reports -1 when it has no cursor. Row and column then count as 0, and column 0 ends
  // in the message below, since it holds no function.
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  const int l_nCol = std::max(0, m_pcGrid->GetGridCursorCol());
  if (l_nCol == 0) {
    KR_MESSAGEBOX(wxT("Please select function to be checked"), wxT("Notication"),
                  wxOK | wxICON_INFORMATION);
    return;
  }
  // The widget's name decides the wrapping: on a "Delay" page a cell "2.5" is checked as
  // "TimedFiring(2.5)".
  const wxString l_sFormula = ComposeFormula(GetName(), m_pcGrid, l_nRow, l_nCol);
  KR_DS_Node* l_pcNode = OwnerNode(m_tlAttributes.front());
  if (!l_pcNode) return;
  const KR_WDG_FormulaResult l_cResult = CheckFormula(l_sFormula, l_pcNode);
  // The text is kept as well as shown, so GetLastTip can return the latest result after the tip
  // has gone.
  m_sLastTip = l_cResult.m_bCorrect ? CorrectText(l_sFormula)
                                    : IncorrectText(l_sFormula, l_cResult.m_asErrors);
  ShowTip(m_pcDlg, m_sLastTip);
}

void KR_WDG_DialogColList::OnCheckPredicate(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  CommitEditor(m_pcGrid);
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  // The reverse of OnCheck: only column 0 is accepted. A missing cursor, -1, passes this test too,
  // and the first row's predicate is checked.
  if (m_pcGrid->GetGridCursorCol() > 0) {
    KR_MESSAGEBOX(wxT("Please select a predicate to be checked"), wxT("Notication"),
                  wxOK | wxICON_INFORMATION);
    return;
  }
  const wxString l_sPredicate = m_pcGrid->GetCellValue(l_nRow, 0);
  // The declarations are those of the net the list belongs to.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(OwnerGraph(m_pcColList));
  // When the checker cannot be initialised no verdict is given: no tip appears and m_sLastTip
  // keeps its earlier text.
  if (!l_cChecker.Initialize()) return;
  const bool l_bCorrect = l_cChecker.CheckPredicateInRateFunction(l_sPredicate, wxString());
  m_sLastTip = wxT("The predicate definition \"") + l_sPredicate +
               (l_bCorrect ? wxT("\" is correct.") : wxT("\" is not correct."));
  ShowTip(m_pcDlg, m_sLastTip);
}

void KR_WDG_DialogColList::OnOverview(wxCommandEvent&) {
  // The overview rewrites the lists of every node; this grid shows them afresh.
  if (!KR_DLG_ColListOverview::ShowFor(m_pcColList, m_pcDlg)) return;
  KeepStored(m_pcDlg);
  if (m_pcGrid) LoadData();
}
