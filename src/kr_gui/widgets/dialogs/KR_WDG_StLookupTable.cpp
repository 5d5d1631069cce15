/*
 * Edits a table of x and f(x) pairs and a default value for it. Besides the stored attribute there
 * is a working copy, from which the grid is loaded and which New row and Delete row change along
 * with the grid. Typed cells change the grid alone, so the grid holds the current state and
 * SaveData writes from it to the stored attribute. The selection handler remembers a cell's text
 * and the change handler puts it back when the input is refused. The default value lies in a
 * separate attribute of the same owner and is checked only on saving.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTable.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

using namespace KR_WDG_GridModel;

namespace {
// Null when the pointer is empty or holds another kind of attribute, which the callers test for.
KR_DS_ColListAttribute* Table(const std::unique_ptr<KR_DS_Attribute>& p_pcAttr) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr.get());
}
}  // namespace

KR_WDG_StLookupTable::KR_WDG_StLookupTable(const wxString& p_sPage, unsigned p_nOrdering)
    : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}

KR_WDG_StLookupTable::~KR_WDG_StLookupTable() { DisconnectEvents(); }

bool KR_WDG_StLookupTable::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                       KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Both pointers are cleared before BeginGroup can fail, so OnDlgOk does not reach for controls
  // of an earlier dialog.
  m_pcGrid = nullptr;
  m_pcDefaultValueCtrl = nullptr;
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  // The type is checked before cloning, as the row operations need the copy to be a list.
  KR_CHECK_POINTER(dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front()), return false);
  // The widget owns this copy; adding and deleting rows change it and leave the stored list alone
  // until SaveData.
  m_pcLookupTable.reset(m_tlAttributes.front()->Clone(false));

  AddEmptyLabel(l_pcPage);
  m_pcGrid = AddGrid(l_pcPage, GetWindowId(0), {{wxT("x"), 100}, {wxT("f(x)"), 100}});
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(l_pcPage, NewRowId(), wxT("New row")), 1, wxALL, 5);
  l_pcButtons->Add(new wxButton(l_pcPage, EditRowId(), wxT("Edit row")), 1, wxALL, 5);
  l_pcButtons->Add(new wxButton(l_pcPage, DeleteRowId(), wxT("Delete row")), 1, wxALL, 5);
  l_pcPage->AddControl(l_pcButtons, 0, wxEXPAND, 0);
  wxBoxSizer* l_pcDefaultRow = NewLabelRow(l_pcPage, wxT("Default value:"));
  m_pcDefaultValueCtrl = new wxTextCtrl(l_pcPage, wxID_ANY, wxEmptyString);
  l_pcDefaultRow->Add(m_pcDefaultValueCtrl, 1, wxALL, 5);
  l_pcPage->AddControl(l_pcDefaultRow, 0, wxEXPAND, 0);

  // Comes after both the grid and the default value control are made, because LoadData fills the
  // two of them.
  LoadData();
  ConnectEvents();
  p_pcDlg->PushEventHandler(this);
  return true;
}

void KR_WDG_StLookupTable::ConnectEvents() {
  if (m_bConnected) return;
  Bind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnNewRow, this, NewRowId());
  Bind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnEditRow, this, EditRowId());
  Bind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnDeleteRow, this, DeleteRowId());
  // This event and the next work as a pair: selecting a cell records its text in m_sOldCellValue,
  // and a refused change restores it from there.
  Bind(wxEVT_GRID_SELECT_CELL, &KR_WDG_StLookupTable::OnGridCellSelected, this, GetWindowId(0));
  Bind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StLookupTable::OnGridCellValueChanged, this, GetWindowId(0));
  m_bConnected = true;
}

void KR_WDG_StLookupTable::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnNewRow, this, NewRowId());
  Unbind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnEditRow, this, EditRowId());
  Unbind(wxEVT_BUTTON, &KR_WDG_StLookupTable::OnDeleteRow, this, DeleteRowId());
  Unbind(wxEVT_GRID_SELECT_CELL, &KR_WDG_StLookupTable::OnGridCellSelected, this, GetWindowId(0));
  Unbind(wxEVT_GRID_CELL_CHANGED, &KR_WDG_StLookupTable::OnGridCellValueChanged, this,
         GetWindowId(0));
  m_bConnected = false;
}

// The default value is found through the parent of the table attribute. Null when there is no
// attribute, no parent or no "DefaultValue"; LoadData and SaveData then leave the default out.
KR_DS_Attribute* KR_WDG_StLookupTable::DefaultValueAttribute() {
  KR_Data* l_pcOwner = m_tlAttributes.empty() ? nullptr : m_tlAttributes.front()->GetParent();
  return l_pcOwner ? l_pcOwner->GetAttribute(wxT("DefaultValue")) : nullptr;
}

// Touches the grid only, so callers keep the working copy in step themselves. The shade flag is
// true for rows 0, 2, 4 and so on, and the row must already exist.
void KR_WDG_StLookupTable::ShowRow(int p_nRow, const wxString& p_sX, const wxString& p_sY) {
  m_pcGrid->SetCellValue(p_nRow, 0, p_sX);
  m_pcGrid->SetCellValue(p_nRow, 1, p_sY);
  m_pcGrid->SetCellAlignment(p_nRow, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
  m_pcGrid->SetCellAlignment(p_nRow, 1, wxALIGN_LEFT, wxALIGN_CENTRE);
  ShadeRow(m_pcGrid, p_nRow, p_nRow % 2 == 0);
}

// Reads the rows from the working copy, not from the stored attribute, but the default value from
// its stored attribute.
bool KR_WDG_StLookupTable::LoadData() {
  KR_DS_ColListAttribute* l_pcTable = Table(m_pcLookupTable);
  KR_CHECK_POINTER(l_pcTable, return false);
  const int l_nRows = static_cast<int>(l_pcTable->GetRowCount());
  ResizeRows(m_pcGrid, l_nRows);
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    ShowRow(l_nRow, l_pcTable->GetCell(static_cast<unsigned>(l_nRow), 0u),
            l_pcTable->GetCell(static_cast<unsigned>(l_nRow), 1u));
  KR_DS_Attribute* l_pcDefault = DefaultValueAttribute();
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  if (m_pcDefaultValueCtrl && l_pcDefault) m_pcDefaultValueCtrl->ChangeValue(l_pcDefault->GetValueString());
  return true;
}

double KR_WDG_StLookupTable::GetGreatestFunctionArgument() {
  // Over every row, a single one included: counting up from anything else could repeat an
  // argument, which nothing would catch since only typed cells are checked.
  double l_nGreatest = 0;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    double l_nX = 0;
    if (!IsRealNumber(m_pcGrid->GetCellValue(l_nRow, 0), &l_nX)) continue;
    // Row 0 replaces the starting 0, so negative arguments count: -5 and -3 give -3, not 0. Cells
    // that hold no number are passed over, and an empty grid gives 0.
    if (l_nRow == 0 || l_nX > l_nGreatest) l_nGreatest = l_nX;
  }
  return l_nGreatest;
}

// True when no other row has the argument p_nX. The row itself is left out because its cell
// already holds the new value when the change event arrives. Numbers are compared, not texts, so 1
// and 1.0 count as the same argument.
bool KR_WDG_StLookupTable::CheckFunctionProperty(int p_nRow, double p_nX) {
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    double l_nX = 0;
    if (l_nRow != p_nRow && IsRealNumber(m_pcGrid->GetCellValue(l_nRow, 0), &l_nX) && l_nX == p_nX)
      return false;
  }
  return true;
}

void KR_WDG_StLookupTable::OnNewRow(wxCommandEvent&) {
  KR_DS_ColListAttribute* l_pcTable = Table(m_pcLookupTable);
  if (!m_pcGrid || !l_pcTable) return;
  // One above the greatest argument, so the new x repeats none: with 1 and 2.5 in the grid it is
  // 3.500000, and in an empty grid 1.000000.
  const wxString l_sX = wxString::Format(wxT("%f"), GetGreatestFunctionArgument() + 1);
  const unsigned l_nNew = l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(l_nNew, 0u, l_sX);
  l_pcTable->SetCell(l_nNew, 1u, wxT("0"));
  // The grid grows together with the copy, and ShowRow then fills the row just added at the end.
  m_pcGrid->AppendRows(1);
  ShowRow(m_pcGrid->GetNumberRows() - 1, l_sX, wxT("0"));
}

void KR_WDG_StLookupTable::OnEditRow(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  const int l_nCol = std::max(0, m_pcGrid->GetGridCursorCol());
  // Remembers the text here too, so a refused edit can be undone even when the cursor did not move
  // and no selection event came.
  m_sOldCellValue = m_pcGrid->GetCellValue(l_nRow, l_nCol);
  m_pcGrid->SelectBlock(l_nRow, l_nCol, l_nRow, l_nCol);
  m_pcGrid->SetFocus();
}

void KR_WDG_StLookupTable::OnDeleteRow(wxCommandEvent&) {
  KR_DS_ColListAttribute* l_pcTable = Table(m_pcLookupTable);
  if (!m_pcGrid || !l_pcTable || m_pcGrid->GetNumberRows() == 0) return;
  // Committed before the cells are read, or text still in the open editor would be missing from
  // the rows that are kept.
  CommitEditor(m_pcGrid);
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  // The rows keep what they show, typed edits included, so the copy takes the grid's texts.
  std::vector<std::pair<wxString, wxString>> l_vRows;
  // Collects every row but the current one: with x values 1, 2, 3 and the cursor on row 1, the
  // rows of 1 and 3 remain.
  for (int l_n = 0; l_n < m_pcGrid->GetNumberRows(); ++l_n)
    if (l_n != l_nRow) l_vRows.emplace_back(m_pcGrid->GetCellValue(l_n, 0), m_pcGrid->GetCellValue(l_n, 1));
  // The copy is emptied only after the remaining rows have been collected, and is then rebuilt
  // from them in grid order.
  l_pcTable->Clear();
  for (const auto& l_rRow : l_vRows) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nNew, 0u, l_rRow.first);
    l_pcTable->SetCell(l_nNew, 1u, l_rRow.second);
  }
  // The remaining rows are all shown again, since those below the deleted one move up: the former
  // row 2 becomes row 1 and its shade flag turns from true to false.
  ResizeRows(m_pcGrid, static_cast<int>(l_vRows.size()));
  for (size_t l_n = 0; l_n < l_vRows.size(); ++l_n)
    ShowRow(static_cast<int>(l_n), l_vRows[l_n].first, l_vRows[l_n].second);
}

void KR_WDG_StLookupTable::OnGridCellSelected(wxGridEvent& p_cEvent) {
  if (m_pcGrid && p_cEvent.GetRow() >= 0 && p_cEvent.GetRow() < m_pcGrid->GetNumberRows())
    m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_WDG_StLookupTable::OnGridCellValueChanged(wxGridEvent& p_cEvent) {
  // Skipped at the top so that the event is passed on whichever return is taken.
  p_cEvent.Skip();
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  if (!m_pcGrid || l_nRow < 0 || l_nRow >= m_pcGrid->GetNumberRows()) return;
  double l_nValue = 0;
  wxString l_sMessage;
  // Both columns need a real number; column 0 must also be unique. With x values 1, 2, 3, typing 3
  // over the 2 finds row 2 and is refused, while f(x) values may repeat.
  if (!IsRealNumber(m_pcGrid->GetCellValue(l_nRow, l_nCol), &l_nValue))
    l_sMessage = wxT("The value must be a real value. The inputed value is invalid.");
  else if (l_nCol == 0 && !CheckFunctionProperty(l_nRow, l_nValue))
    l_sMessage = wxT("The value already exist as function argument. The inputed value is invalid.");
  if (l_sMessage.empty()) return;
  // Restored before the message appears, so the refused text is gone while the box is open.
  // Setting a cell from code raises no change event, so this handler is not entered again.
  m_pcGrid->SetCellValue(l_nRow, l_nCol, m_sOldCellValue);
  KR_MESSAGEBOX(l_sMessage, wxT("Error"), wxOK | wxICON_ERROR);
}

bool KR_WDG_StLookupTable::SaveData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front());
  KR_CHECK_POINTER(l_pcTable, return false);
  CommitEditor(m_pcGrid);
  const int l_nRows = m_pcGrid->GetNumberRows();
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // Stored rows are overwritten in place and appended only when they run out: five grid rows
    // over three stored ones append rows 3 and 4.
    if (static_cast<unsigned>(l_nRow) >= l_pcTable->GetRowCount()) l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(static_cast<unsigned>(l_nRow), 0u, m_pcGrid->GetCellValue(l_nRow, 0));
    l_pcTable->SetCell(static_cast<unsigned>(l_nRow), 1u, m_pcGrid->GetCellValue(l_nRow, 1));
  }
  // The opposite case: two grid rows over three stored ones leave row 2 behind, which is removed
  // here.
  if (static_cast<unsigned>(l_nRows) < l_pcTable->GetRowCount())
    l_pcTable->RemoveRemainingRows(static_cast<unsigned>(l_nRows));
  KR_DS_Attribute* l_pcDefault = DefaultValueAttribute();
  // Without a default value attribute or its control, saving the rows is all there is to do and
  // counts as success.
  if (!l_pcDefault || !m_pcDefaultValueCtrl) return true;
  // Blanks around the number are dropped before the check, and the stripped text is what gets
  // stored.
  const wxString l_sDefault = m_pcDefaultValueCtrl->GetValue().Strip(wxString::both);
  // The rows are checked as they are typed; the default value only here. A refusal keeps the
  // stored default, says so, and keeps the dialog open, which then shows what was stored.
  if (!IsRealNumber(l_sDefault) || !l_pcDefault->SetValueString(l_sDefault, true)) {
    KR_MESSAGEBOX(wxT("The default value must be a real value. The inputed value is invalid."),
                  wxT("Error"), wxOK | wxICON_ERROR);
    // The rows have been written by now; only the default value is held back, and the next OK
    // writes the rows again.
    return false;
  }
  return true;
}

bool KR_WDG_StLookupTable::OnDlgOk() {
  // A refusal returns before the base class handles OK. Without a grid there is nothing to save
  // and the base class is called directly.
  if (m_pcGrid && !SaveData()) return false;
  return KR_WDG_DialogBase::OnDlgOk();
}
