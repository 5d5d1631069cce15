/*
 * Edits the value sets of one transition class in a single grid, with the node class deciding the
 * kind word, the table and the way a formula is checked. Data goes from the transitions' tables
 * into m_cModel and from there into the grid. The add, delete and rename handlers work on whole
 * sets, while check and assistant work on the cell under the cursor. Grid columns are ahead of
 * model columns by LeadColumns(), so a selected column has to be shifted before the model is asked
 * about it.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"

#include <wx/grid.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

// The table chains to the base dialog's, which gets the events not listed here. A button laid out
// in the constructor needs its ID in this table to have a handler of this class.
wxBEGIN_EVENT_TABLE(KR_DLG_ColStFunctionOverview, KR_DLG_ValueSetOverview)
  EVT_BUTTON(KR_DLG_ColStFunctionOverview::ID_CHECK, KR_DLG_ColStFunctionOverview::OnCheckFunction)
  EVT_BUTTON(KR_DLG_ColStFunctionOverview::ID_ASSISTANT, KR_DLG_ColStFunctionOverview::OnFunctionAssistent)
  EVT_BUTTON(KR_DLG_ColStFunctionOverview::ID_ADD, KR_DLG_ColStFunctionOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_ColStFunctionOverview::ID_DELETE, KR_DLG_ColStFunctionOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_ColStFunctionOverview::ID_RENAME, KR_DLG_ColStFunctionOverview::OnRenameSet)
wxEND_EVENT_TABLE()

wxString KR_DLG_ColStFunctionOverview::KindOf(const wxString& p_sNodeclass) {
  // The kind word does more than label things: ListOf derives the table from it, and
  // OnCheckFunction composes the formula and picks the checker by it. Changing a word here
  // therefore changes behaviour as well as text.
  if (p_sNodeclass == KR_DS_STOCHASTIC_TRANS || p_sNodeclass == KR_DS_CONTINUOUS_TRANS) return wxT("Function");
  if (p_sNodeclass == KR_DS_IMMEDIATE_TRANS) return wxT("Weight");
  if (p_sNodeclass == KR_DS_DETERMINISTIC_TRANS) return wxT("Delay");
  if (p_sNodeclass == KR_DS_SCHEDULED_TRANS) return wxT("Periodic");
  return wxString();
}

// Weights share the table of the rate functions: an immediate transition gives "Weight", which
// matches neither test and ends at "FunctionList". An unknown class, with its empty kind, ends
// there too.
wxString KR_DLG_ColStFunctionOverview::ListOf(const wxString& p_sNodeclass) {
  const wxString l_sKind = KindOf(p_sNodeclass);
  if (l_sKind == wxT("Delay")) return wxT("DelayList");
  if (l_sKind == wxT("Periodic")) return wxT("PeriodicList");
  return wxT("FunctionList");
}

KR_DLG_ColStFunctionOverview::KR_DLG_ColStFunctionOverview(const wxString& p_sNodeclass, wxWindow* p_pcParent,
                                                           const wxString& p_sTitle, long p_nStyle,
                                                           KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, 220, true),
      m_sKind(KindOf(p_sNodeclass)),
      m_sList(ListOf(p_sNodeclass)) {
  // A known class overrides the title passed in, so a caller's own title shows only for a class
  // without a kind word.
  if (!m_sKind.IsEmpty()) SetTitle(m_sKind + wxT(" Overview"));
  // Without a graph the class pointer stays null; Nodes() then returns an empty list and the
  // dialog has no transitions to show.
  if (m_pcGraph) m_pcNodeclass = m_pcGraph->GetNodeclass(p_sNodeclass);
  LayOut({{ID_CHECK, wxT("Check ") + m_sKind},
          {ID_ASSISTANT, m_sKind + wxT(" assistent")},
          {ID_ADD, wxT("Add ") + m_sKind + wxT(" set")},
          {ID_DELETE, wxT("Delete ") + m_sKind + wxT(" set")},
          {ID_RENAME, wxT("Rename ") + m_sKind + wxT(" set")}});
}

std::vector<KR_DS_Node*> KR_DLG_ColStFunctionOverview::Nodes() const {
  std::vector<KR_DS_Node*> l_v;
  if (m_pcNodeclass)
    for (KR_DS_Node* l_pcNode : *m_pcNodeclass->GetElements()) l_v.push_back(l_pcNode);
  return l_v;
}

void KR_DLG_ColStFunctionOverview::LoadData() {
  m_cModel.LoadLines(Nodes(), m_sList);
  ModelToGrid();
}

// p_nCol counts model columns, so the predicate column is not included.
wxString KR_DLG_ColStFunctionOverview::ColumnLabel(size_t p_nCol) const {
  return m_cModel.GetColLabel(p_nCol) + wxT(":") + m_cModel.GetValueLabel(p_nCol);
}

bool KR_DLG_ColStFunctionOverview::IsNameTaken(const wxString& p_sName) const {
  // Three sources are compared: the set names, the label of the predicate column, and the full
  // column labels of the grid. The comparison is exact, so names differing in case alone count as
  // different.
  if (m_cModel.ExistSetName(p_sName) || p_sName == m_cModel.GetLeadLabel()) return true;
  for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
    if (m_pcGrid->GetColLabelValue(l_nCol) == p_sName) return true;
  return false;
}

KR_DS_Node* KR_DLG_ColStFunctionOverview::CursorFunction(int* p_pnRow, int* p_pnCol, const wxString& p_sRefusal) {
  if (m_pcGrid->GetNumberRows() == 0 || m_pcGrid->GetNumberCols() == 0) return nullptr;
  // The open editor is committed before the cell is used; otherwise the check and the assistant
  // would work on the text from before the current typing.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  *p_pnRow = std::max(0, m_pcGrid->GetGridCursorRow());
  *p_pnCol = std::max(0, m_pcGrid->GetGridCursorCol());
  // A grid without a cursor reports -1, which was clamped to 0 above. That is the predicate
  // column, so the user gets the refusal text instead of an access outside the grid.
  if (*p_pnCol < LeadColumns()) {
    ShowMessage(p_sRefusal, wxT("Notication"), wxICON_INFORMATION);
    return nullptr;
  }
  // The row's own transition: a predicate line below the first belongs to the same one.
  return dynamic_cast<KR_DS_Node*>(m_cModel.GetLineElement(static_cast<size_t>(*p_pnRow)));
}

void KR_DLG_ColStFunctionOverview::OnCheckFunction(wxCommandEvent&) {
  int l_nRow = 0;
  int l_nCol = 0;
  KR_DS_Node* l_pcTransition = CursorFunction(&l_nRow, &l_nCol, wxT("Please select function to be checked"));
  if (!l_pcTransition) return;
  // The check of the transition's own page: weights, delays and schedules in their firing
  // functions, rate functions by the coloured checker.
  const wxString l_sFormula = KR_WDG_DialogColList::ComposeFormula(m_sKind, m_pcGrid, l_nRow, l_nCol);
  KR_WDG_FormulaResult l_cResult;
  // Kinds with a firing function go through the rate formula check; the others go through the
  // coloured checker, and if that returns false no result is shown.
  if (KR_WDG_ColStFunctionList::IsFiringName(m_sKind))
    l_cResult = KR_WDG_GridModel::CheckRateFormula(l_sFormula, l_pcTransition, true);
  else if (!KR_WDG_ColStFunctionList::CheckColouredFunction(l_sFormula, l_pcTransition, &l_cResult))
    return;
  KR_WDG_GridModel::ShowFormulaCheck(this, l_sFormula, l_cResult);
}

void KR_DLG_ColStFunctionOverview::OnFunctionAssistent(wxCommandEvent&) {
  int l_nRow = 0;
  int l_nCol = 0;
  KR_DS_Node* l_pcTransition = CursorFunction(&l_nRow, &l_nCol, wxT("Please select proper function position"));
  if (!l_pcTransition) return;
  // The assistant gets the bare cell text, not the composed formula used for checking. The result
  // returns to the grid only when Edit reports success, so a cancelled assistant leaves the cell
  // as it was.
  wxString l_sFormula = m_pcGrid->GetCellValue(l_nRow, l_nCol);
  if (KR_DLG_StFunctionAssistent::Edit(l_pcTransition, &l_sFormula, this))
    m_pcGrid->SetCellValue(l_nRow, l_nCol, l_sFormula);
}

void KR_DLG_ColStFunctionOverview::OnAddSet(wxCommandEvent&) {
  // Without a transition there is no set to copy and no row to fill.
  if (m_cModel.GetRowCount() > 0) AddSet(wxT("function"), wxT("F-Set "));
}

void KR_DLG_ColStFunctionOverview::OnDeleteSet(wxCommandEvent&) {
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.empty()) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid function choice"));
    return;
  }
  // Exactly the selected sets go; the predicates and the main set stay.
  bool l_bProtected = false;
  std::vector<size_t> l_vCols;
  for (int l_nCol : l_anSelected) {
    // With one lead column and a set width of 1, grid column 1 becomes model column 0, the main
    // set, and is protected, while grid column 2 becomes 1 and can go. With the width 3 of a
    // schedule, grid columns 1 to 3 are protected.
    const int l_nModelCol = l_nCol - LeadColumns();
    // The width is cast to int because the predicate column gives a negative index; in an unsigned
    // comparison that would turn into a huge number and pass as a deletable set.
    if (l_nModelCol < static_cast<int>(m_cModel.GetSetWidth()))
      l_bProtected = true;
    else
      l_vCols.push_back(static_cast<size_t>(l_nModelCol));
  }
  if (!l_vCols.empty()) {
    // Cell edits are taken into the model first, since ModelToGrid fills the grid from the model
    // again and would drop them.
    GridToModel();
    m_cModel.DeleteSets(l_vCols);
    ModelToGrid();
  }
  // The message comes after the deletion, so a mixed selection loses its deletable sets and still
  // reports the protected ones.
  if (l_bProtected) ShowMessage(wxT("Predicate or Main function set cannot be removed."), wxT("Error"));
}

void KR_DLG_ColStFunctionOverview::OnRenameSet(wxCommandEvent&) {
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid function choice"));
    return;
  }
  const int l_nModelCol = l_anSelected[0] - LeadColumns();
  // The predicate column, negative after the shift, is refused here together with the main set and
  // gets the same message.
  if (l_nModelCol < static_cast<int>(m_cModel.GetSetWidth())) {
    ShowMessage(wxT("Main function set cannot be renamed."), wxT("Invalid function set choice"));
    return;
  }
  RenameWholeSet(wxT("function"), static_cast<size_t>(l_nModelCol), false);
}
