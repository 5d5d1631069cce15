/*
 * Shows one named list of all nodes that carry it in a grid and lets the user add, rename and
 * delete its sets. LoadData fills m_cModel from the nodes and ModelToGrid shows it. A set change
 * reads the grid back with GridToModel, changes the model and shows it again, so the model has to
 * be current before it is altered. Grid columns are translated by SelectedModelColumns before they
 * are used on the model, which does not count the predicate column.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

// The ids tie the buttons made in the constructor to their handlers; a new button needs its id in
// both places.
wxBEGIN_EVENT_TABLE(KR_DLG_ColListOverview, KR_DLG_ValueSetOverview)
  EVT_BUTTON(KR_DLG_ColListOverview::ID_ADD, KR_DLG_ColListOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_ColListOverview::ID_DELETE, KR_DLG_ColListOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_ColListOverview::ID_RENAME, KR_DLG_ColListOverview::OnRenameSet)
wxEND_EVENT_TABLE()

KR_DLG_ColListOverview::KR_DLG_ColListOverview(const wxString& p_sList, wxWindow* p_pcParent,
                                               const wxString& p_sTitle, long p_nStyle,
                                               KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, 120, false), m_sList(p_sList) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  l_pcTop->Add(m_pcGrid, 1, wxALL | wxEXPAND, 5);

  auto* l_pcSets = new wxBoxSizer(wxHORIZONTAL);
  l_pcSets->Add(new wxButton(this, ID_ADD, wxT("Add List")), 0, wxALL, 5);
  l_pcSets->Add(new wxButton(this, ID_DELETE, wxT("Delete List")), 0, wxALL, 5);
  l_pcSets->Add(new wxButton(this, ID_RENAME, wxT("Rename List")), 0, wxALL, 5);
  l_pcTop->Add(l_pcSets, 0, wxALL, 5);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);

  // Runs after m_sList is set, which Nodes and IsPredicateLayout read. Being called from a
  // constructor, it is this class's LoadData even if a derived class overrides it. The row labels
  // are measured only once the rows exist, and the window is fitted last, when the grid has its
  // content.
  LoadData();
  KR_AutoSizeRowLabelSize(m_pcGrid);
  SetSizerAndFit(l_pcTop);
}

// The order found here, class by class, is the order in which LoadData hands the nodes to the
// model. A node is left out when its attribute of that name is absent or is not a column list.
std::vector<KR_DS_Node*> KR_DLG_ColListOverview::Nodes() const {
  std::vector<KR_DS_Node*> l_v;
  if (!m_pcGraph) return l_v;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(m_sList))) l_v.push_back(l_pcNode);
  return l_v;
}

// Both parts must hold: a "DelayList" in a net that is not coloured stochastic still goes through
// LoadAllValues, and so does any other list in a coloured stochastic net.
bool KR_DLG_ColListOverview::IsPredicateLayout() const {
  return KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic() &&
         (m_sList == wxT("DelayList") || m_sList == wxT("PeriodicList"));
}

void KR_DLG_ColListOverview::LoadData() {
  if (IsPredicateLayout())
    m_cModel.LoadLines(Nodes(), m_sList);
  else
    m_cModel.LoadAllValues(Nodes(), m_sList);
  ModelToGrid();
}

bool KR_DLG_ColListOverview::ExistName(const wxString& p_sName) const {
  // The predicate column's label names no set, but a set of that name would be taken for it.
  return m_cModel.ExistSetName(p_sName) || (m_cModel.HasLeadColumn() && p_sName == m_cModel.GetLeadLabel());
}

// Takes the lead columns off each index. With one lead column, selected grid columns 0, 2 and 3
// give model columns 1 and 2 and set the flag; without one, they give 0, 2 and 3 and the flag
// stays false.
std::vector<size_t> KR_DLG_ColListOverview::SelectedModelColumns(bool* p_pbLead) const {
  std::vector<size_t> l_v;
  *p_pbLead = false;
  for (int l_nCol : m_pcGrid->GetSelectedCols()) {
    if (l_nCol < LeadColumns())
      *p_pbLead = true;
    else
      l_v.push_back(static_cast<size_t>(l_nCol - LeadColumns()));
  }
  return l_v;
}

wxString KR_DLG_ColListOverview::ColumnLabel(size_t p_nCol) const {
  return m_cModel.GetColLabel(p_nCol) + wxT(":") + m_cModel.GetValueLabel(p_nCol);
}

void KR_DLG_ColListOverview::OnAddSet(wxCommandEvent&) {
  // Without a node carrying the list there is no set to copy and no row to fill.
  if (m_cModel.GetRowCount() == 0) return;
  wxString l_sName = m_cModel.ProposeName(wxT("List "));
  // The proposed name goes in and the user's answer comes back in the same string; a cancelled
  // prompt leaves grid and model as they were.
  if (!KR_UserServices::Get()->PromptText(wxT("Add list"), wxT("Name of the new list:"), &l_sName)) return;
  if (ExistName(l_sName)) {
    ShowMessage(wxT("The inputed name is already existing."), wxT("Invalid parameter set name"));
    return;
  }
  // Read back before the set is added: ModelToGrid shows the model, so cell edits that had not
  // reached it would be lost.
  GridToModel();
  wxString l_sError;
  // The model has its own say on the name; when it refuses, its reason is shown and the grid is
  // not rebuilt.
  if (!m_cModel.AddSet(l_sName, &l_sError)) {
    ShowMessage(l_sError, wxT("Invalid parameter set name"));
    return;
  }
  ModelToGrid();
}

void KR_DLG_ColListOverview::OnDeleteSet(wxCommandEvent&) {
  bool l_bLead = false;
  const std::vector<size_t> l_vCols = SelectedModelColumns(&l_bLead);
  if (l_vCols.empty() && !l_bLead) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid list choice"));
    return;
  }
  // Only the predicate column was selected, so there is no set to delete and the grid need not be
  // rebuilt.
  if (l_vCols.empty()) return;
  GridToModel();
  // The main set and the predicates stay without a word; the other selected sets go all the same.
  m_cModel.DeleteSets(l_vCols);
  ModelToGrid();
}

void KR_DLG_ColListOverview::OnRenameSet(wxCommandEvent&) {
  bool l_bLead = false;
  const std::vector<size_t> l_vCols = SelectedModelColumns(&l_bLead);
  // The predicate column counts as a selected column: together with one set column it makes 2,
  // which is refused.
  if (l_vCols.size() + (l_bLead ? 1 : 0) != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid list choice"));
    return;
  }
  if (l_bLead) {
    ShowMessage(wxT("The predicate column cannot be renamed."), wxT("Invalid list choice"));
    return;
  }
  const size_t l_nCol = l_vCols.front();
  // The main set fills the first GetSetWidth() model columns. With a width of 2, columns 0 and 1
  // are refused and column 2 is the first that can be renamed.
  if (l_nCol < m_cModel.GetSetWidth()) {
    ShowMessage(wxT("Main list cannot be renamed."), wxT("Invalid list choice"));
    return;
  }
  wxString l_sName = m_cModel.GetColLabel(l_nCol);
  if (!KR_UserServices::Get()->PromptText(wxT("Rename list"), wxT("New name of the list: ") + l_sName, &l_sName))
    return;
  if (l_sName.Find(wxT('@')) != wxNOT_FOUND) {
    ShowMessage(wxT("Do not use the symbol @ in the list name."), wxT("Invalid list name"));
    return;
  }
  if (ExistName(l_sName)) {
    ShowMessage(wxT("Do not use an already existing list name."), wxT("Invalid list name"));
    return;
  }
  GridToModel();
  wxString l_sError;
  if (!m_cModel.RenameSet(l_nCol, l_sName, &l_sError)) {
    ShowMessage(l_sError, wxT("Invalid list name"));
    return;
  }
  ModelToGrid();
}

bool KR_DLG_ColListOverview::ShowFor(KR_DS_ColListAttribute* p_pcList, wxWindow* p_pcParent) {
  KR_DS_Graph* l_pcGraph = p_pcList ? KR_WDG_GridModel::OwnerGraph(p_pcList) : nullptr;
  if (!l_pcGraph) return false;
  auto* l_pcOverview = new KR_DLG_ColListOverview(p_pcList->GetName(), p_pcParent, wxT("Lists overview"),
                                                  wxDEFAULT_DIALOG_STYLE, l_pcGraph);
  // The result is taken before Destroy(), after which the dialog pointer must not be used.
  const bool l_bOk = l_pcOverview->ShowModal() == wxID_OK;
  l_pcOverview->Destroy();
  return l_bOk;
}
