/*
 * Shows transitions as grid rows, with one column per function set and a last column for choosing
 * the target class. The constructor builds the columns from the first transition, fills the rows,
 * then computes the proposals and presets the choices with them. Rows, m_vTransitions and
 * m_vProposals share one index, and the choice column is found as the last one, so a column
 * appended after it would break the reading of the choices. The nodes are only read; the choices
 * leave as text through GetComboBoxValue.
 */
#include "kr_gui/dialogs/KR_DLG_StTransformation.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// The texts ProposedKind returns must match entries here letter for letter, as they are put into
// cells whose editor offers just this list. "Not Transform" is never proposed; the user has to
// pick it.
const wxChar* const g_aChoices[] = {wxT("Not Transform"), wxT("Transition"),
                                    wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                    wxT("Scheduled Transition")};

// Null for a null node, for a missing "FunctionList" and for an attribute of another type, so
// callers need a single test.
KR_DS_ColListAttribute* Functions(KR_DS_Node* p_pcNode) {
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")))
                  : nullptr;
}

}  // namespace

wxBEGIN_EVENT_TABLE(KR_DLG_StTransformation, wxDialog)
    EVT_BUTTON(wxID_OK, KR_DLG_StTransformation::OnDlgOk)
    EVT_BUTTON(wxID_CANCEL, KR_DLG_StTransformation::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_StTransformation::KR_DLG_StTransformation(const std::vector<KR_DS_Node*>& p_vTransitions,
                                                 wxWindow* p_pcParent, const wxString& p_sTitle,
                                                 long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_vTransitions(p_vTransitions) {
  m_pcGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(700, 300), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(220);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetRowLabelSize(80);
  // Must come before the loop below, which takes the choice column and the row count from the
  // filled grid.
  LoadTransformData();
  m_vProposals = GetComboBoxDefaultValue();

  const int l_nChoiceColumn = m_pcGrid->GetNumberCols() - 1;
  wxArrayString l_asChoices;
  for (const wxChar* l_pchChoice : g_aChoices) l_asChoices.Add(l_pchChoice);
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows() && l_nChoiceColumn >= 0; ++l_nRow) {
    // Each cell gets an editor object of its own, which the grid then owns. The false forbids free
    // text, so a choice stays within the list.
    m_pcGrid->SetCellEditor(l_nRow, l_nChoiceColumn, new wxGridCellChoiceEditor(l_asChoices, false));
    m_pcGrid->SetCellSize(l_nRow, l_nChoiceColumn, 1, 1);
    m_pcGrid->SetCellOverflow(l_nRow, l_nChoiceColumn, false);
    m_pcGrid->SetCellValue(l_nRow, l_nChoiceColumn, m_vProposals[l_nRow]);
  }
  KR_AutoSizeRowLabelSize(m_pcGrid);

  wxBoxSizer* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(m_pcGrid, 1, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcSizer);
}

// Appends one column more than there are sets: with two sets, columns 0 and 1 carry their names
// and column 2 the choice. Without transitions or a function list, the choice column is the only
// one. It appends without clearing, so it is meant to run once per grid.
void KR_DLG_StTransformation::LoadTransformSetNames() {
  KR_DS_ColListAttribute* l_pcFirst = m_vTransitions.empty() ? nullptr : Functions(m_vTransitions[0]);
  const unsigned l_nSets = l_pcFirst ? l_pcFirst->GetRowCount() : 0;
  m_pcGrid->AppendCols(int(l_nSets) + 1);
  for (unsigned l_nSet = 0; l_nSet < l_nSets; ++l_nSet)
    m_pcGrid->SetColLabelValue(int(l_nSet), l_pcFirst->GetCell(l_nSet, 0));
  m_pcGrid->SetColLabelValue(int(l_nSets), wxT("Please select transformation"));
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
}

void KR_DLG_StTransformation::LoadTransformData() {
  LoadTransformSetNames();
  // Leaves out the choice column, so a transition with more sets than the first one cannot write
  // into it.
  const int l_nSetColumns = m_pcGrid->GetNumberCols() - 1;
  int l_nRow = 0;
  for (KR_DS_Node* l_pcTransition : m_vTransitions) {
    m_pcGrid->AppendRows(1);
    KR_DS_Attribute* l_pcName = l_pcTransition->GetAttribute(wxT("Name"));
    m_pcGrid->SetRowLabelValue(l_nRow, l_pcName ? l_pcName->GetValueString() : wxString());
    KR_DS_ColListAttribute* l_pcList = Functions(l_pcTransition);
    // Transitions listed together carry the same sets; extra rows find no column.
    for (unsigned l_nSet = 0; l_pcList && int(l_nSet) < l_nSetColumns && l_nSet < l_pcList->GetRowCount();
         ++l_nSet) {
      // In a list row, cell 0 is the set's name and cell 1 its function. Shading goes by column
      // here: set 0 is grey, set 1 white, set 2 grey.
      m_pcGrid->SetCellValue(l_nRow, int(l_nSet), l_pcList->GetCell(l_nSet, 1));
      m_pcGrid->SetCellBackgroundColour(l_nRow, int(l_nSet),
                                        l_nSet % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE);
      m_pcGrid->SetCellAlignment(l_nRow, int(l_nSet), wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    ++l_nRow;
  }
}

// The first match wins, so a function containing both "ImmediateFiring(" and "TimedFiring(" after
// stripping is proposed as immediate. The opening bracket matters: "FixedTimedFiring_Single(" does
// not contain "TimedFiring(" and so reaches the scheduled test.
wxString KR_DLG_StTransformation::ProposedKind(const wxString& p_sMainFunction) {
  const wxString l_sStripped = KR_DS_Transformer::StripFunction(p_sMainFunction);
  if (l_sStripped.Contains(wxT("ImmediateFiring("))) return wxT("Immediate Transition");
  if (l_sStripped.Contains(wxT("TimedFiring("))) return wxT("Deterministic Transition");
  if (l_sStripped.Contains(wxT("FixedTimedFiring_Single")) ||
      l_sStripped.Contains(wxT("FixedTimedFiring_Periodic"))) {
    return wxT("Scheduled Transition");
  }
  return wxT("Transition");
}

// Judges the function in row 0 of each list, the main one. A transition without a list or rows
// still gets an entry, judged on an empty text, which keeps the result aligned with the grid rows.
std::vector<wxString> KR_DLG_StTransformation::GetComboBoxDefaultValue() const {
  std::vector<wxString> l_vProposals;
  for (KR_DS_Node* l_pcTransition : m_vTransitions) {
    KR_DS_ColListAttribute* l_pcList = Functions(l_pcTransition);
    l_vProposals.push_back(
        ProposedKind(l_pcList && l_pcList->GetRowCount() > 0 ? l_pcList->GetCell(0, 1) : wxString()));
  }
  return l_vProposals;
}

// Reads the cells as they stand, so the dialog object must still exist when the opener asks after
// OK.
std::vector<wxString> KR_DLG_StTransformation::GetComboBoxValue() const {
  std::vector<wxString> l_vChoices;
  const int l_nColumn = m_pcGrid->GetNumberCols() - 1;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    l_vChoices.push_back(m_pcGrid->GetCellValue(l_nRow, l_nColumn));
  return l_vChoices;
}

void KR_DLG_StTransformation::OnDlgOk(wxCommandEvent&) {
  if (Validate() && TransferDataFromWindow()) EndModal(wxID_OK);
}

void KR_DLG_StTransformation::OnDlgCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }
