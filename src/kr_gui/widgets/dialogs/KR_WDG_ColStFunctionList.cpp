/*
 * Edits a transition's table of functions, where row 0 is the main function and column 0 holds no
 * function. Deleting, checking and the assistant work on the grid's cursor cell, and their changes
 * stay in the grid until SaveData. A check composes the cell's formula and then takes one of two
 * routes, chosen by the page's name; the outcome of either is shown by ShowFormulaCheck.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

using namespace KR_WDG_GridModel;

void KR_WDG_ColStFunctionList::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  AddPredicateRows(p_pcPage);
  auto* l_pcTools = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcTools, AssistentId(), GetName() + wxT(" assistent"), [this]() { OnAssistent(); });
  AddButton(p_pcPage, l_pcTools, OverviewId(), GetName() + wxT(" overview"));
  p_pcPage->AddControl(l_pcTools, 0, wxEXPAND, 0);
}

bool KR_WDG_ColStFunctionList::LoadData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  return LoadWholeTable(dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front()), false);
}

// With several transitions selected only cells are written, so no table changes its number of
// rows. A single transition gets the whole table, which carries added and deleted rows along.
bool KR_WDG_ColStFunctionList::SaveData() {
  CommitEditor(m_pcGrid);
  if (m_bMultiple) {
    WriteCells(m_pcGrid, m_tlAttributes, true);
    return true;
  }
  return SaveWholeTable();
}

void KR_WDG_ColStFunctionList::OnDelete(wxCommandEvent&) {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  // With no cursor the grid reports -1, which is raised to 0. That counts as the main function, so
  // nothing is deleted unless the cursor stands on a later row.
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  if (l_nRow == 0) {
    KR_MESSAGEBOX(wxT("Main function can not be deleted"), wxT("Notication"), wxOK | wxICON_INFORMATION);
    return;
  }
  m_pcGrid->DeleteRows(l_nRow, 1);
}

void KR_WDG_ColStFunctionList::OnCheck(wxCommandEvent&) {
  m_sLastTip.Clear();
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0) return;
  // The formula is composed from the grid's cells, so text in an open editor has to be committed
  // first.
  CommitEditor(m_pcGrid);
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  // A missing cursor becomes column 0 and ends in the message below, as does a cursor placed on
  // that column.
  const int l_nCol = std::max(0, m_pcGrid->GetGridCursorCol());
  if (l_nCol == 0) {
    KR_MESSAGEBOX(wxT("Please select function to be checked"), wxT("Notication"), wxOK | wxICON_INFORMATION);
    return;
  }
  KR_DS_Node* l_pcTransition = OwnerNode(m_tlAttributes.front());
  if (!l_pcTransition) return;
  const wxString l_sFormula = ComposeFormula(GetName(), m_pcGrid, l_nRow, l_nCol);
  KR_WDG_FormulaResult l_cResult;
  // "Weight", "Delay" and "Periodic" go to the plain formula check, other names to the coloured
  // one. When the coloured check cannot start, the method leaves without a result and m_sLastTip
  // stays empty.
  if (IsFiringName(GetName()))
    l_cResult = CheckFormula(l_sFormula, l_pcTransition);
  else if (!CheckColouredFunction(l_sFormula, l_pcTransition, &l_cResult))
    return;
  m_sLastTip = ShowFormulaCheck(m_pcDlg, l_sFormula, l_cResult);
}

// The comparison is exact, including case: "Weight" matches, "weight" does not.
bool KR_WDG_ColStFunctionList::IsFiringName(const wxString& p_sName) {
  return p_sName == wxT("Weight") || p_sName == wxT("Delay") || p_sName == wxT("Periodic");
}

// False means that the check could not run, for want of a graph or because Initialize() failed,
// and the result is then left untouched. True says only that it ran; whether the formula is right
// stands in m_bCorrect.
bool KR_WDG_ColStFunctionList::CheckColouredFunction(const wxString& p_sFormula, KR_DS_Node* p_pcTransition,
                                                     KR_WDG_FormulaResult* p_pcResult) {
  KR_ElementClass* l_pcClass = p_pcTransition ? p_pcTransition->GetClassObject() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  // The coloured check reports what it finds in the error log; the parser's lists stay empty.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_pcGraph);
  // The graph is tested first, so Initialize() is not reached without one.
  if (!l_pcGraph || !l_cChecker.Initialize()) return false;
  KR_DS_StParser l_cParser(l_pcGraph);
  p_pcResult->m_bCorrect = l_cChecker.CheckFormula(p_pcTransition, p_sFormula, &l_cParser, true);
  // The parser is local to this call, so its lists are copied into the result before it goes.
  p_pcResult->m_asErrors = l_cParser.m_asErrors;
  p_pcResult->m_asUnusedModifierPlaces = l_cParser.m_asUnusedModifierPlaces;
  p_pcResult->m_asUnusedPrePlaces = l_cParser.m_asUnusedPrePlaces;
  return true;
}

void KR_WDG_ColStFunctionList::OnOverview(wxCommandEvent&) {
  if (m_tlAttributes.empty()) return;
  KR_DS_Node* l_pcTransition = OwnerNode(m_tlAttributes.front());
  KR_DS_Graph* l_pcGraph = OwnerGraph(m_tlAttributes.front());
  if (!l_pcTransition || !l_pcGraph) return;
  // The overview is opened for the transition's class, not just for this transition.
  auto* l_pcOverview = new KR_DLG_ColStFunctionOverview(l_pcTransition->GetClassName(), m_pcDlg,
                                                        wxT("Function overview"), wxDEFAULT_DIALOG_STYLE, l_pcGraph);
  // The overview rewrites the tables of the whole class; this grid shows them afresh.
  if (ShowStoring(l_pcOverview, m_pcDlg) && m_pcGrid) LoadData();
}

// Works on one cell: its text goes in as the starting formula, and the finished formula comes back
// to the same cell. Row and column are fixed before the dialog opens, so both steps use the same
// place.
void KR_WDG_ColStFunctionList::OnAssistent() {
  if (!m_pcGrid || m_pcGrid->GetNumberRows() == 0 || m_pcGrid->GetNumberCols() == 0) return;
  CommitEditor(m_pcGrid);
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  const int l_nCol = std::max(0, m_pcGrid->GetGridCursorCol());
  if (l_nCol == 0) {
    KR_MESSAGEBOX(wxT("Please select proper function position"), wxT("Notication"), wxOK | wxICON_INFORMATION);
    return;
  }
  KR_DS_Node* l_pcTransition = OwnerNode(m_tlAttributes.front());
  if (!l_pcTransition) return;
  auto* l_pcAssistent = new KR_DLG_StFunctionAssistent(l_pcTransition, m_pcGrid->GetCellValue(l_nRow, l_nCol),
                                                       m_pcDlg, wxT("Assistent"), wxDEFAULT_DIALOG_STYLE);
  // Any answer other than OK leaves the cell as it was. The formula has to be fetched before
  // Destroy().
  if (l_pcAssistent->ShowModal() == wxID_OK) m_pcGrid->SetCellValue(l_nRow, l_nCol, l_pcAssistent->GetFormula());
  l_pcAssistent->Destroy();
}
