/*
 * Shows one node class's function lists in the shared overview grid: LoadData reads "FunctionList"
 * into m_cModel and ModelToGrid draws it. The set buttons only hand the word "function" and a name
 * prefix to the base class, which does the work on model and grid. The check and assistant buttons
 * both get their cell from CurrentCell, which turns the grid row into a node by its position in
 * Nodes, so the rows must keep the element order of the class.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"

#include <wx/grid.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBEGIN_EVENT_TABLE(KR_DLG_StFunctionOverview, KR_DLG_ValueSetOverview)
  EVT_BUTTON(KR_DLG_StFunctionOverview::ID_CHECK, KR_DLG_StFunctionOverview::OnCheckFunction)
  EVT_BUTTON(KR_DLG_StFunctionOverview::ID_ASSISTANT, KR_DLG_StFunctionOverview::OnFunctionAssistent)
  EVT_BUTTON(KR_DLG_StFunctionOverview::ID_ADD, KR_DLG_StFunctionOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_StFunctionOverview::ID_DELETE, KR_DLG_StFunctionOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_StFunctionOverview::ID_RENAME, KR_DLG_StFunctionOverview::OnRenameSet)
wxEND_EVENT_TABLE()

KR_DLG_StFunctionOverview::KR_DLG_StFunctionOverview(const wxString& p_sNodeclass, wxWindow* p_pcParent,
                                                     const wxString& p_sTitle, long p_nStyle,
                                                     KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, 220, true) {
  // Must come before LayOut, which loads the data through Nodes. Without a graph or a class of
  // that name the pointer stays null and Nodes returns an empty list.
  if (m_pcGraph) m_pcNodeclass = m_pcGraph->GetNodeclass(p_sNodeclass);

  // LayOut calls the virtual LoadData. It runs here and not in the base constructor, where the
  // call would not reach this class's override.
  LayOut({{ID_CHECK, wxT("Check function")},
          {ID_ASSISTANT, wxT("Function assistant")},
          {ID_ADD, wxT("Add function set")},
          {ID_DELETE, wxT("Delete function set")},
          {ID_RENAME, wxT("Rename function set")}});
}

std::vector<KR_DS_Node*> KR_DLG_StFunctionOverview::Nodes() const {
  std::vector<KR_DS_Node*> l_v;
  if (m_pcNodeclass)
    for (KR_DS_Node* l_pcNode : *m_pcNodeclass->GetElements()) l_v.push_back(l_pcNode);
  return l_v;
}

void KR_DLG_StFunctionOverview::LoadData() {
  m_cModel.Load(Nodes(), wxT("FunctionList"));
  ModelToGrid();
}

void KR_DLG_StFunctionOverview::OnAddSet(wxCommandEvent&) { AddSet(wxT("function"), wxT("F-Set ")); }

void KR_DLG_StFunctionOverview::OnDeleteSet(wxCommandEvent&) { DeleteSets(wxT("function")); }

// With false, a new name may contain "@".
void KR_DLG_StFunctionOverview::OnRenameSet(wxCommandEvent&) { RenameSet(wxT("function"), false); }

// The row and column are set in every case, the formula only when a node is returned. A grid
// without cells has its cursor at -1, which the range check turns into null.
KR_DS_Node* KR_DLG_StFunctionOverview::CurrentCell(int* p_pnRow, int* p_pnCol, wxString* p_psFormula) {
  *p_pnRow = m_pcGrid->GetGridCursorRow();
  *p_pnCol = m_pcGrid->GetGridCursorCol();
  std::vector<KR_DS_Node*> l_vNodes = Nodes();
  if (*p_pnRow < 0 || *p_pnCol < 0 || static_cast<size_t>(*p_pnRow) >= l_vNodes.size()) return nullptr;
  // Text still being typed is not yet in the cell; without this the caller would get the former
  // formula.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  *p_psFormula = m_pcGrid->GetCellValue(*p_pnRow, *p_pnCol);
  return l_vNodes[*p_pnRow];
}

void KR_DLG_StFunctionOverview::OnCheckFunction(wxCommandEvent&) {
  int l_nRow = 0;
  int l_nCol = 0;
  wxString l_sFormula;
  if (KR_DS_Node* l_pcNode = CurrentCell(&l_nRow, &l_nCol, &l_sFormula))
    KR_WDG_GridModel::ShowFormulaCheck(this, l_sFormula,
                                       KR_WDG_GridModel::CheckRateFormula(l_sFormula, l_pcNode, false));
}

void KR_DLG_StFunctionOverview::OnFunctionAssistent(wxCommandEvent&) {
  int l_nRow = 0;
  int l_nCol = 0;
  wxString l_sFormula;
  KR_DS_Node* l_pcNode = CurrentCell(&l_nRow, &l_nCol, &l_sFormula);
  // The node is tested first, so the assistant is not opened without one. An accepted formula goes
  // into the cell alone and reaches the node's list when the grid is saved.
  if (l_pcNode && KR_DLG_StFunctionAssistent::Edit(l_pcNode, &l_sFormula, this))
    m_pcGrid->SetCellValue(l_nRow, l_nCol, l_sFormula);
}
