/*
 * Shows the coloured markings of discrete and continuous places in one grid and stores them back
 * together with each place's total. Unlike a grid with lead columns, this one starts directly with
 * the main set, so grid and model columns have the same index. Every set takes two columns, an
 * even one for colours and an odd one for the marking, and the handlers find a set by this parity.
 * Edits pass from the grid through m_cModel to the places in StoreGrid, and the random marking
 * needs that step done before it can work on the stored tables.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"

#include <wx/grid.h>

#include <map>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomMarking.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"

wxBEGIN_EVENT_TABLE(KR_DLG_ColStMarkingOverview, KR_DLG_ValueSetOverview)
  EVT_BUTTON(KR_DLG_ColStMarkingOverview::ID_ADD, KR_DLG_ColStMarkingOverview::OnAddSet)
  EVT_BUTTON(KR_DLG_ColStMarkingOverview::ID_DELETE, KR_DLG_ColStMarkingOverview::OnDeleteSet)
  EVT_BUTTON(KR_DLG_ColStMarkingOverview::ID_RENAME, KR_DLG_ColStMarkingOverview::OnRenameSet)
  EVT_BUTTON(KR_DLG_ColStMarkingOverview::ID_RANDOM, KR_DLG_ColStMarkingOverview::OnRandomMarking)
wxEND_EVENT_TABLE()

namespace {

// Used for the error text of StoreGrid; a place without a "Name" attribute gives an empty name
// there.
wxString NameOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

KR_DLG_ColStMarkingOverview::KR_DLG_ColStMarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                         long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, 120, true) {
  LayOut({{ID_ADD, wxT("Add marking set")},
          {ID_DELETE, wxT("Delete marking set")},
          {ID_RENAME, wxT("Rename marking set")},
          {ID_RANDOM, wxT("Random Marking")}});
}

// Discrete places come before continuous ones, which sets the order of the lines. Without a graph,
// or with neither class in the net, the list is empty.
std::vector<KR_DS_Node*> KR_DLG_ColStMarkingOverview::Places() const {
  std::vector<KR_DS_Node*> l_v;
  if (!m_pcGraph) return l_v;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE})
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass))
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements())
        // A place without a coloured marking has nothing to show here and keeps what it has.
        if (dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST)))
          l_v.push_back(l_pcPlace);
  return l_v;
}

void KR_DLG_ColStMarkingOverview::LoadData() {
  m_cModel.LoadLines(Places(), KR_DS_CPN_MARKINGLIST, false);
  ModelToGrid();
}

wxString KR_DLG_ColStMarkingOverview::ColumnLabel(size_t p_nCol) const {
  return m_cModel.GetColLabel(p_nCol) + wxT(":") + m_cModel.GetValueLabel(p_nCol);
}

void KR_DLG_ColStMarkingOverview::ModelToGrid() {
  // The base fills the grid first, as the loops below need its final number of rows and columns.
  KR_DLG_ValueSetOverview::ModelToGrid();
  // One shade runs through the whole grid and turns after each marking column.
  bool l_bGrey = true;
  m_pcGrid->BeginBatch();
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol) {
      m_pcGrid->SetCellBackgroundColour(l_nRow, l_nCol, l_bGrey ? *wxLIGHT_GREY : *wxWHITE);
      // The shade turns after columns 1, 3, 5 and so on and is not reset at a new row. With two
      // sets it turns twice per row, so each row starts grey; with one or three sets it turns an
      // odd number of times, and the rows start grey and white in turn.
      if (l_nCol % 2 == 1) l_bGrey = !l_bGrey;
    }
  m_pcGrid->EndBatch();
}

// Compares with the complete column label, not with the set name inside it, which is why
// IsNameTaken also asks for the name with each of the two suffixes.
bool KR_DLG_ColStMarkingOverview::ExistMarkingSetName(const wxString& p_sName) const {
  for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
    if (m_pcGrid->GetColLabelValue(l_nCol) == p_sName) return true;
  return false;
}

bool KR_DLG_ColStMarkingOverview::StoreGrid(wxString* p_psError) {
  GridToModel();
  // Every place's total is computed from its table as written; one that does not evaluate
  // gives every place its table back, so that no place is half saved.
  std::map<KR_DS_Node*, wxString> l_mTotals;
  // The callback returns an empty string for success and a message for failure. Totals are merely
  // collected here, because a later place may still fail and the tables are then given back; a
  // total written early would no longer fit its place.
  const bool l_bStored = m_cModel.Save([&l_mTotals](KR_DS_Element* p_pcElement) {
    auto* l_pcPlace = dynamic_cast<KR_DS_Node*>(p_pcElement);
    if (l_pcPlace && KR_WDG_ColStMarkingList::ComputeTotal(l_pcPlace, &l_mTotals[l_pcPlace])) return wxString();
    return wxT("The marking of the place ") + (l_pcPlace ? NameOf(l_pcPlace) : wxString()) +
           wxT(" cannot be evaluated (see the log).");
  });
  if (!l_bStored) {
    *p_psError = m_cModel.GetLastError();
    return false;
  }
  // Reached only when every total could be computed. The map has one entry per place, so a place
  // with several marking lines is set and updated once.
  for (const auto& l_rTotal : l_mTotals) {
    KR_WDG_ColStMarkingList::SetTotal(l_rTotal.first, l_rTotal.second);
    l_rTotal.first->Update(true);
  }
  return true;
}

void KR_DLG_ColStMarkingOverview::OnAddSet(wxCommandEvent&) {
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.empty()) {
    ShowMessage(wxT("Please select a base marking."), wxT("Warning"), wxICON_WARNING);
    return;
  }
  // Only the first selected column is used as the base of the new set; further selected columns
  // have no effect.
  AddSet(wxT("marking"), wxT("M-Set "), l_anSelected[0]);
}

// The name must be free as a set name, as a column label and as the start of either label a set
// would get, since two columns with the same label could not be told apart.
bool KR_DLG_ColStMarkingOverview::IsNameTaken(const wxString& p_sName) const {
  return m_cModel.ExistSetName(p_sName) || ExistMarkingSetName(p_sName) ||
         ExistMarkingSetName(p_sName + wxT(": Color(s)")) || ExistMarkingSetName(p_sName + wxT(": Marking"));
}

void KR_DLG_ColStMarkingOverview::OnDeleteSet(wxCommandEvent&) {
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.empty()) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid marking choice"));
    return;
  }
  // A selected column stands for both columns of its set; exactly those sets go.
  std::set<int> l_sColumns;
  for (int l_nCol : l_anSelected) {
    // Column 3 gives 3 - 1 = 2 and then 3, and column 2 gives the same pair. The std::set removes
    // the duplicates, so selecting both columns of a set names it once.
    l_sColumns.insert(l_nCol - l_nCol % 2);
    l_sColumns.insert(l_nCol - l_nCol % 2 + 1);
  }
  // Typed values must reach the model before the sets are removed, as the grid is then filled from
  // the model again. Columns 0 and 1 are passed along if selected; the model is relied on to keep
  // them.
  GridToModel();
  m_cModel.DeleteSets(std::vector<size_t>(l_sColumns.begin(), l_sColumns.end()));
  ModelToGrid();
  // The main set stays; each of its two columns says so.
  for (int l_nMain : {1, 0})
    if (l_sColumns.count(l_nMain)) ShowMessage(wxT("Main marking set cannot be removed."), wxT("Error"));
}

void KR_DLG_ColStMarkingOverview::OnRenameSet(wxCommandEvent&) {
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid marking marking choice"));
    return;
  }
  const int l_nCol = l_anSelected[0];
  // A set is renamed through its marking column: column 2 is refused here, column 3 is accepted.
  // Column 0 is caught here as well, so the main set needs just the test for column 1 below.
  if (l_nCol % 2 == 0) {
    ShowMessage(wxT("The colum of color/predicate/function cannot be renamed."), wxT("Invalid marking set choice"));
    return;
  }
  if (l_nCol == 1) {
    ShowMessage(wxT("Main marking set cannot be renamed."), wxT("Invalid marking set choice"));
    return;
  }
  RenameWholeSet(wxT("marking"), static_cast<size_t>(l_nCol), true);
}

void KR_DLG_ColStMarkingOverview::OnRandomMarking(wxCommandEvent&) {
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic()) {
    ShowMessage(wxT("Not support for this net class yet."), wxT("Notification"), 0);
    return;
  }
  // The random marking is drawn into the stored tables: the grid is stored first, and stays
  // stored whatever the overview ends with.
  if (!SaveData()) return;
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.empty()) {
    ShowMessage(wxT("Select column to randomly assign initial marking."), wxT("Invalid marking choice"));
    return;
  }
  auto* l_pcRandom =
      new KR_DLG_RandomMarking(l_anSelected[0], this, wxT("Create a random marking"), wxDEFAULT_DIALOG_STYLE);
  // On OK the grid is read again from the places, since the dialog changed the stored tables and
  // not the grid; without this, the next save would write the old values back over the random
  // marking.
  if (l_pcRandom->ShowModal() == wxID_OK) LoadData();
  l_pcRandom->Destroy();
}
