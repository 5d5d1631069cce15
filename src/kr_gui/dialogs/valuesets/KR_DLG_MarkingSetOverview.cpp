/*
 * Edits the marking sets of a net's places in a grid with one row per place and one column per
 * set. The column label is the set's name and the only link between a column and its set, so
 * loading, renaming and saving all go by labels. Adding, deleting and renaming change just the
 * grid; SaveData then rebuilds every matching place's list from it. The constructor leaves the
 * layout open, and FinishLayout has to be called once to complete it.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingSetOverview.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// Names the set whose value SaveData also writes to the place's "Marking".
const wxString MAIN_SET = wxT("Main");

// Null when the place has no such list; loading and saving use this to tell places with sets from
// places with a single marking.
KR_DS_ColListAttribute* SetsOf(KR_DS_Node* p_pcPlace) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList")));
}

// Visits the (set name, marking) pairs of a place: its "MarkingList" rows, or "Main" with its
// "Marking" when it has no list.
void ForEachSet(KR_DS_Node* p_pcPlace, const std::function<void(const wxString&, const wxString&)>& p_fVisit) {
  // A list without rows visits nothing: the fallback to "Marking" depends on the list being
  // absent, not on its being empty.
  if (KR_DS_ColListAttribute* l_pcSets = SetsOf(p_pcPlace)) {
    for (unsigned l_nRow = 0; l_nRow < l_pcSets->GetRowCount(); ++l_nRow)
      p_fVisit(l_pcSets->GetCell(l_nRow, 0u), l_pcSets->GetColCount() > 1 ? l_pcSets->GetCell(l_nRow, 1u) : wxString());
  } else if (KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking"))) {
    p_fVisit(MAIN_SET, l_pcMarking->GetValueString());
  }
}

// The whole text must be a number in base 10: "0" and "12" pass, while "", "12a", "1.5" and "-1"
// fail.
bool IsCount(const wxString& p_sText) {
  long l_nValue = 0;
  return p_sText.ToLong(&l_nValue, 10) && l_nValue >= 0;
}

// Reads a decimal point whatever the locale, so "0.5" passes and "0,5" fails. The finite test
// keeps out texts that parse as infinity or as not a number.
bool IsAmount(const wxString& p_sText) {
  double l_nValue = 0;
  return p_sText.ToCDouble(&l_nValue) && std::isfinite(l_nValue) && l_nValue >= 0;
}

}  // namespace

KR_DLG_MarkingSetOverview::KR_DLG_MarkingSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                                                     KR_DS_Graph* p_pcGraph, const std::vector<wxString>& p_vClasses,
                                                     int p_nFirstId, int p_nGridProportion)
    : KR_DLG_PlaceGridEditor(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, p_vClasses, p_nFirstId) {
  AddGridArea(p_nGridProportion);
  LoadData();
  KR_AutoSizeRowLabelSize(m_pcGrid);
  // Kept in a member and not yet added to m_pcSizer, so that a derived class can make its own
  // controls before FinishLayout places everything.
  m_pcSetButtons = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const wxChar*> l_aButtons[] = {
      {ADD_OFFSET, wxT("Add marking set")}, {DELETE_OFFSET, wxT("Delete marking set")},
      {RENAME_OFFSET, wxT("Rename marking set")}};
  for (const auto& l_rButton : l_aButtons)
    m_pcSetButtons->Add(new wxButton(this, p_nFirstId + l_rButton.first, l_rButton.second), 0, wxALL, 5);
  // The ids must be computed as for the buttons above, from p_nFirstId plus the offset, or a click
  // reaches no handler.
  Bind(wxEVT_BUTTON, &KR_DLG_MarkingSetOverview::OnAddSet, this, p_nFirstId + ADD_OFFSET);
  Bind(wxEVT_BUTTON, &KR_DLG_MarkingSetOverview::OnDeleteSet, this, p_nFirstId + DELETE_OFFSET);
  Bind(wxEVT_BUTTON, &KR_DLG_MarkingSetOverview::OnRenameSet, this, p_nFirstId + RENAME_OFFSET);
}

void KR_DLG_MarkingSetOverview::FinishLayout(wxSizer* p_pcExtra) {
  auto* l_pcBottom = new wxBoxSizer(wxHORIZONTAL);
  l_pcBottom->Add(m_pcSetButtons);
  // The extra controls are optional and go between the set buttons and the OK row.
  if (p_pcExtra) l_pcBottom->Add(p_pcExtra, 0, wxEXPAND);
  auto* l_pcOkRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcOkRow->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  l_pcBottom->Add(l_pcOkRow, 0, wxEXPAND);
  m_pcSizer->Add(l_pcBottom, 0, wxEXPAND);
  SetSizerAndFit(m_pcSizer);
}

// Makes one column per distinct name, in order of first appearance: places with (Main, A) and
// (Main, B, A) give the columns Main, A, B.
void KR_DLG_MarkingSetOverview::LoadSetNames(const std::vector<KR_DS_Node*>& p_vPlaces) {
  for (KR_DS_Node* l_pcPlace : p_vPlaces)
    ForEachSet(l_pcPlace, [this](const wxString& p_sName, const wxString&) {
      if (ExistMarkingSetName(p_sName)) return;
      m_pcGrid->AppendCols(1);
      m_pcGrid->SetColLabelValue(m_pcGrid->GetNumberCols() - 1, p_sName);
    });
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
}

void KR_DLG_MarkingSetOverview::LoadData() {
  ClearGrid();
  // Holds one entry per row, so it is emptied together with the grid.
  m_vHasSets.clear();
  const std::vector<KR_DS_Node*> l_vPlaces = Places();
  // The columns must exist before the rows are filled, since a marking is put where its set's
  // label is found.
  LoadSetNames(l_vPlaces);
  for (KR_DS_Node* l_pcPlace : l_vPlaces) {
    const int l_nRow = AppendPlaceRow(l_pcPlace);
    m_vHasSets.push_back(SetsOf(l_pcPlace) != nullptr);
    for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol) StyleCell(l_nRow, l_nCol);
    // Sets this place lacks leave their cells empty, which SaveData relies on. If a list names a
    // set twice, the later marking overwrites the earlier one.
    ForEachSet(l_pcPlace, [this, l_nRow](const wxString& p_sName, const wxString& p_sMarking) {
      for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
        if (m_pcGrid->GetColLabelValue(l_nCol) == p_sName) {
          m_pcGrid->SetCellValue(l_nRow, l_nCol, p_sMarking);
          break;
        }
    });
  }
  // The test is needed because a net without places or sets has no cell (0, 0) to read.
  if (m_pcGrid->GetNumberRows() > 0 && m_pcGrid->GetNumberCols() > 0) m_sOldCellValue = m_pcGrid->GetCellValue(0, 0);
}

// Compares exactly, case included: "Main" and "main" are two names.
bool KR_DLG_MarkingSetOverview::ExistMarkingSetName(const wxString& p_sName) const {
  for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
    if (m_pcGrid->GetColLabelValue(l_nCol) == p_sName) return true;
  return false;
}

wxString KR_DLG_MarkingSetOverview::CheckValue(int p_nRow, int, const wxString& p_sText) {
  if (p_nRow < 0 || static_cast<size_t>(p_nRow) >= m_asPlaceNames.size()) return wxString();
  // Rows past the discrete places take the last class in the list. A class that is neither of the
  // two tested below is accepted unchecked.
  const wxString& l_sClass = IsDiscreteRow(p_nRow) ? KR_DS_DISCRETE_PLACE : m_vClasses.back();
  if (l_sClass == KR_DS_DISCRETE_PLACE && !IsCount(p_sText))
    return wxT("The marking value must be a non-negative integer value. The inputed value is invalid.");
  if (l_sClass == KR_DS_CONTINUOUS_PLACE && !IsAmount(p_sText))
    return wxT("The marking value must be a non-negative real value. The inputed value is invalid.");
  return wxString();
}

void KR_DLG_MarkingSetOverview::OnAddSet(wxCommandEvent&) {
  // One place without a list is enough to refuse: SaveData could store nothing but the main set
  // for it, and its marking in the new set would be lost.
  if (std::find(m_vHasSets.begin(), m_vHasSets.end(), false) != m_vHasSets.end()) {
    ShowMessage(wxT("The places of this net keep a single marking, so no further marking set can be added."),
                wxT("Invalid marking set choice"));
    return;
  }
  // Proposes the number of the column to come: with 2 sets, "M-Set 3".
  wxString l_sName = wxString::Format(wxT("M-Set %d"), m_pcGrid->GetNumberCols() + 1);
  if (!KR_UserServices::Get()->PromptText(wxT("Add marking set"), wxT("Name of the new marking set:"), &l_sName))
    return;
  if (ExistMarkingSetName(l_sName)) {
    ShowMessage(wxT("The inputed name is already existing."), wxT("Invalid marking set name"));
    return;
  }
  // Committed before the copy below, so that the new set also gets the text of a cell still being
  // edited.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  m_pcGrid->AppendCols(1);
  const int l_nLast = m_pcGrid->GetNumberCols() - 1;
  m_pcGrid->SetColLabelValue(l_nLast, l_sName);
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    // The new set starts as a copy of the set to its left.
    if (l_nLast > 0) m_pcGrid->SetCellValue(l_nRow, l_nLast, m_pcGrid->GetCellValue(l_nRow, l_nLast - 1));
    StyleCell(l_nRow, l_nLast);
  }
}

void KR_DLG_MarkingSetOverview::OnDeleteSet(wxCommandEvent&) {
  wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.IsEmpty()) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid marking marking choice"));
    return;
  }
  std::vector<int> l_vCols(l_anSelected.begin(), l_anSelected.end());
  // Exactly the selected sets go, from the right so that no index moves before it is used; the
  // main set stays.
  std::sort(l_vCols.begin(), l_vCols.end(), std::greater<int>());
  l_vCols.erase(std::unique(l_vCols.begin(), l_vCols.end()), l_vCols.end());
  // After the descending sort, column 0 can only be last. A selection of 0, 2 and 3 becomes 3, 2,
  // 0; the 0 is dropped with a message, then 3 and 2 are deleted. The vector is not empty here, as
  // an empty selection has already returned.
  if (l_vCols.back() == 0) {
    ShowMessage(wxT("Main marking set cannot be removed."), wxT("Error"));
    l_vCols.pop_back();
  }
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  // Cleared while the columns still exist, so that no selection stays on indexes that are about to
  // shift.
  m_pcGrid->ClearSelection();
  for (int l_nCol : l_vCols)
    if (l_nCol < m_pcGrid->GetNumberCols()) m_pcGrid->DeleteCols(l_nCol, 1);
}

void KR_DLG_MarkingSetOverview::OnRenameSet(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  const wxArrayInt l_anSelected = m_pcGrid->GetSelectedCols();
  if (l_anSelected.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid marking marking choice"));
    return;
  }
  const int l_nCol = l_anSelected[0];
  // The main column must keep its label, because SaveData recognises the main set by it.
  if (l_nCol == 0) {
    ShowMessage(wxT("Main marking set cannot be renamed."), wxT("Invalid marking set choice"));
    return;
  }
  wxString l_sName = m_pcGrid->GetColLabelValue(l_nCol);
  if (!KR_UserServices::Get()->PromptText(wxT("Rename marking set"), wxT("New name of the marking set: ") + l_sName,
                                          &l_sName))
    return;
  if (l_sName.Find(wxT('@')) != wxNOT_FOUND) {
    ShowMessage(wxT("Do not use the symbol @ in the marking set name."), wxT("Invalid marking set name"));
    return;
  }
  // The current name is in the grid too, so confirming the prompt unchanged also ends here.
  if (ExistMarkingSetName(l_sName)) {
    ShowMessage(wxT("Do not use an already existing marking set name."), wxT("Invalid marking set name"));
    return;
  }
  // Changing the label is the whole rename; the cells stay, and SaveData writes them under the new
  // name.
  m_pcGrid->SetColLabelValue(l_nCol, l_sName);
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
}

void KR_DLG_MarkingSetOverview::SaveData() {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  const std::vector<KR_DS_Node*> l_vPlaces = Places();
  // The rows are bound to the places by position: only rows that still match a place are written.
  const size_t l_nRows = std::min<size_t>(l_vPlaces.size(), m_pcGrid->GetNumberRows());
  for (size_t l_n = 0; l_n < l_nRows; ++l_n) {
    KR_DS_Node* l_pcPlace = l_vPlaces[l_n];
    const int l_nRow = static_cast<int>(l_n);
    KR_DS_ColListAttribute* l_pcSets = SetsOf(l_pcPlace);
    // The list is rebuilt from nothing, which is how deleted sets and old names disappear from it.
    if (l_pcSets) l_pcSets->Clear();
    // Rows are appended in column order. With columns Main, A, B and the cells "3", "", "5", the
    // list becomes (Main, 3), (B, 5) and "Marking" becomes "3".
    for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol) {
      const wxString l_sName = m_pcGrid->GetColLabelValue(l_nCol);
      const wxString l_sMarking = m_pcGrid->GetCellValue(l_nRow, l_nCol);
      // An empty cell is a set this place never had.
      if (l_sMarking.IsEmpty()) continue;
      if (l_pcSets) {
        const unsigned l_nSet = l_pcSets->AppendEmptyRow();
        l_pcSets->SetCell(l_nSet, 0u, l_sName);
        l_pcSets->SetCell(l_nSet, 1u, l_sMarking);
      }
      // Done with or without a list, so "Marking" follows the main set; for a place without a list
      // it is the only thing written.
      if (l_sName == MAIN_SET)
        if (KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking")))
          l_pcMarking->SetValueString(l_sMarking, true);
    }
    l_pcPlace->Update(false);
  }
  MarkModified();
}
