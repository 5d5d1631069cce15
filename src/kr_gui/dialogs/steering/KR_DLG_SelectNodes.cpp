/*
 * Moves node names between an available and a chosen list and turns the chosen ones into the
 * view's curves. Each entry carries client data with the node's index and row type, and this data,
 * not the position in the list box, identifies the node once entries have moved. The constructor
 * fills the available list before it reads the view's curves, because the second step removes
 * entries from the first. A change of node type or coloured node refills the available list. Only
 * OnOk writes to the view.
 */
#include "kr_gui/dialogs/steering/KR_DLG_SelectNodes.h"

#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"

namespace {

// Row type of the unfolded nodes, for models without colours and for the instances of a coloured
// node.
krsa::RM_ROW_TYPE Unfolded(bool p_bTransitions) {
  return p_bTransitions ? krsa::RM_UNFOLDED_TRANSITION : krsa::RM_UNFOLDED_PLACE;
}

}  // namespace

KR_DLG_SelectNodes::KR_DLG_SelectNodes(wxWindow* p_pcParent, krsa::Model* p_pcModel, krsa::ModelView* p_pcView)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Select curves"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcModelView(p_pcView),
      m_pcCurrentModel(p_pcModel) {
  // Leaves the control pointers null and binds no event; the methods that can be called from
  // outside test for this.
  if (!m_pcCurrentModel) return;
  // Both the reported type and the actual class must say coloured. If either does not, the dialog
  // works on unfolded nodes and leaves out the row with the colour controls.
  m_bColoured = m_pcCurrentModel->GetModelType() == 1 && dynamic_cast<krsa::ColoredModel*>(m_pcCurrentModel);
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcLists = new wxBoxSizer(wxHORIZONTAL);
  // Extended selection lets the user mark several entries, which is why the move handlers work
  // with arrays of indexes.
  m_pcAvailable = new wxListBox(this, ID_AVAILABLE, wxDefaultPosition, wxSize(-1, 300), 0, nullptr, wxLB_EXTENDED);
  m_pcChosen = new wxListBox(this, ID_CHOSEN, wxDefaultPosition, wxSize(-1, 300), 0, nullptr, wxLB_EXTENDED);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, const wxChar*> l_aButtons[] = {
      {ID_RIGHT, wxT(">")}, {ID_LEFT, wxT("<")}, {ID_ALL_RIGHT, wxT(">>")}, {ID_ALL_LEFT, wxT("<<")}};
  for (const auto& l_rButton : l_aButtons) {
    l_pcButtons->Add(new wxButton(this, l_rButton.first, l_rButton.second), 0, wxALL, 2);
    l_pcButtons->AddSpacer(8);
  }
  l_pcLists->Add(m_pcAvailable, 1, wxEXPAND | wxALL, 5);
  l_pcLists->Add(l_pcButtons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  l_pcLists->Add(m_pcChosen, 1, wxEXPAND | wxALL, 5);
  l_pcMain->Add(l_pcLists, 1, wxEXPAND);
  if (m_bColoured) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    m_pcSelectColorNodes = new wxCheckBox(this, ID_UNCOLORED, wxT("Uncolored Nodes"));
    m_pcColorName = new wxChoice(this, ID_COLOR_NAME, wxDefaultPosition, wxSize(150, -1));
    l_pcRow->Add(m_pcSelectColorNodes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    l_pcRow->Add(m_pcColorName, 0, wxALL, 5);
    l_pcMain->Add(l_pcRow, 0, wxEXPAND);
  }
  // The order matters: index 0 means places and index 1 transitions, the same numbers that
  // VIEW_MATRIX_TYPE holds in the view.
  const wxString l_asTypes[] = {wxT("Place"), wxT("Transitions")};
  m_pcNodeType = new wxRadioBox(this, ID_NODE_TYPE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2, l_asTypes, 2,
                                wxRA_SPECIFY_COLS);
  l_pcMain->Add(m_pcNodeType, 0, wxALL, 5);
  l_pcMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);

  Bind(wxEVT_RADIOBOX, &KR_DLG_SelectNodes::OnNodeTypeChanged, this, ID_NODE_TYPE);
  Bind(wxEVT_BUTTON, &KR_DLG_SelectNodes::OnMoveLeftToRight, this, ID_RIGHT);
  Bind(wxEVT_BUTTON, &KR_DLG_SelectNodes::OnMoveRightToLeft, this, ID_LEFT);
  Bind(wxEVT_BUTTON, &KR_DLG_SelectNodes::OnMoveAllLeftToRight, this, ID_ALL_RIGHT);
  Bind(wxEVT_BUTTON, &KR_DLG_SelectNodes::OnMoveAllRightToLeft, this, ID_ALL_LEFT);
  Bind(wxEVT_BUTTON, &KR_DLG_SelectNodes::OnOk, this, wxID_OK);
  // A double click runs the same handler as the button, so it moves all the selected entries.
  Bind(wxEVT_LISTBOX_DCLICK, &KR_DLG_SelectNodes::OnMoveLeftToRight, this, ID_AVAILABLE);
  Bind(wxEVT_LISTBOX_DCLICK, &KR_DLG_SelectNodes::OnMoveRightToLeft, this, ID_CHOSEN);
  Bind(wxEVT_CHECKBOX, &KR_DLG_SelectNodes::OnSelectColorNodesCheckUncheck, this, ID_UNCOLORED);
  Bind(wxEVT_CHOICE, &KR_DLG_SelectNodes::OnColorNameChanged, this, ID_COLOR_NAME);

  // The node type starts as the view's; it reaches the view only with OK.
  const unsigned l_nType = m_pcModelView ? m_pcModelView->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE")) : 0;
  // A value other than 1 is shown as places. SetSelection raises no event, so the lists have to be
  // filled explicitly afterwards.
  m_pcNodeType->SetSelection(l_nType == 1 ? 1 : 0);
  LoadData();
  ReadOldUserSelection();
}

// Coloured models list their coloured nodes here; their unfolded nodes come in through
// ChangeUncoloredNodes. Refilling does not touch the chosen list.
void KR_DLG_SelectNodes::LoadData() {
  if (!m_pcAvailable) return;
  const bool l_bTransitions = m_pcNodeType->GetSelection() == 1;
  krsa::RM_ROW_TYPE l_eType = Unfolded(l_bTransitions);
  if (m_bColoured) l_eType = l_bTransitions ? krsa::RM_COLORED_TRANSITION : krsa::RM_COLORED_PLACE;
  const std::vector<wxString> l_asNames = KR_SteeringNodeNames(m_pcCurrentModel, l_eType);
  // Clear also deletes the client data of the old entries, as the list box owns it.
  m_pcAvailable->Clear();
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n)
    m_pcAvailable->Append(l_asNames[l_n], new KR_NodeClientData(l_n, l_eType));
}

// Appends without clearing, so it is meant for an empty chosen list, as in the constructor. If the
// curves cannot be read, both lists stay as they are.
void KR_DLG_SelectNodes::ReadOldUserSelection() {
  if (!m_pcChosen) return;
  std::vector<KR_SteeringCurve> l_aCurves;
  if (!KR_ReadSteeringCurves(m_pcModelView, l_aCurves)) return;
  for (const KR_SteeringCurve& l_rCurve : l_aCurves)
    m_pcChosen->Append(l_rCurve.m_sName,
                       new KR_NodeClientData(l_rCurve.m_nIndex, krsa::RM_ROW_TYPE(l_rCurve.m_nType)));
  // The entry is looked up by its exact, case-sensitive name. A curve whose name is not on offer,
  // such as an unfolded node while coloured ones are listed, simply stays in the chosen list.
  for (const KR_SteeringCurve& l_rCurve : l_aCurves) {
    const int l_nFound = m_pcAvailable->FindString(l_rCurve.m_sName, true);
    if (l_nFound != wxNOT_FOUND) m_pcAvailable->Delete(unsigned(l_nFound));
  }
}

// Refills the choice of coloured nodes for the current node type and then shows the instances of
// the first one.
void KR_DLG_SelectNodes::ChangeColorName() {
  if (!m_bColoured) return;
  // Emptied before the check box is tested, so that unchecking it leaves no coloured node to pick.
  m_pcColorName->Clear();
  if (!m_pcSelectColorNodes->IsChecked()) return;
  const bool l_bTransitions = m_pcNodeType->GetSelection() == 1;
  const std::vector<wxString> l_asNames =
      KR_SteeringNodeNames(m_pcCurrentModel, l_bTransitions ? krsa::RM_COLORED_TRANSITION : krsa::RM_COLORED_PLACE);
  // Without coloured nodes of this type there is nothing to offer.
  if (l_asNames.empty()) return;
  for (const wxString& l_sName : l_asNames) m_pcColorName->Append(l_sName);
  // Selecting by code raises no event, so the instances of node 0 are loaded by the call that
  // follows.
  m_pcColorName->SetSelection(0);
  ChangeUncoloredNodes(0);
}

void KR_DLG_SelectNodes::ChangeUncoloredNodes(const unsigned int& p_nIndex) {
  auto* l_pcModel = dynamic_cast<krsa::ColoredModel*>(m_pcCurrentModel);
  if (!m_bColoured || !l_pcModel) return;
  const bool l_bTransitions = m_pcNodeType->GetSelection() == 1;
  const unsigned long long l_nColoured =
      KR_SteeringNodeCount(m_pcCurrentModel, l_bTransitions ? krsa::RM_COLORED_TRANSITION : krsa::RM_COLORED_PLACE);
  // Keeps an index outside the coloured nodes from reaching the range calls below.
  if (p_nIndex >= l_nColoured) return;
  // The last index belongs to the range: 3 and 5 list the nodes 3, 4 and 5. With only five
  // unfolded nodes in the model, the loop below ends after 4.
  unsigned long long l_nFirst = 0, l_nLast = 0;
  if (l_bTransitions)
    l_pcModel->GetColorTransitionRange(p_nIndex, l_nFirst, l_nLast);
  else
    l_pcModel->GetColorPlaceRange(p_nIndex, l_nFirst, l_nLast);
  const krsa::RM_ROW_TYPE l_eType = Unfolded(l_bTransitions);
  // Names of all unfolded nodes, not just those of this colour, because the range counts positions
  // in the complete list. The client data keeps these positions.
  const std::vector<wxString> l_asNames = KR_SteeringNodeNames(m_pcCurrentModel, l_eType);
  // Only the available list is replaced. Entries already chosen stay, so instances of several
  // coloured nodes can be collected one after another.
  m_pcAvailable->Clear();
  // A range from the server is taken only as far as the model has unfolded nodes.
  for (unsigned long long l_n = l_nFirst; l_n <= l_nLast && l_n < l_asNames.size(); ++l_n)
    m_pcAvailable->Append(l_asNames[l_n], new KR_NodeClientData(l_n, l_eType));
}

// Gives the target its own copy of the client data. Each list box deletes the data of its entries,
// so sharing one object would leave the target with a dangling pointer once the source entry is
// removed.
void KR_DLG_SelectNodes::CopyListItem(wxListBox* p_pcFrom, wxListBox* p_pcTo, const unsigned int& p_nIndex) {
  auto* l_pcData = dynamic_cast<KR_NodeClientData*>(p_pcFrom->GetClientObject(p_nIndex));
  if (!l_pcData) return;
  p_pcTo->Append(p_pcFrom->GetString(p_nIndex), new KR_NodeClientData(*l_pcData));
}

// Copies all the selected entries first and deletes them afterwards, because each deletion shifts
// the indexes behind it. In A, B, C with 1 and 2 selected, deleting B first would move C to index
// 1 and make the stored 2 invalid. The names are therefore noted and looked up again. An empty
// selection changes nothing.
void KR_DLG_SelectNodes::MoveElements(wxListBox* p_pcFrom, wxListBox* p_pcTo, wxArrayInt& p_anSelections) {
  wxArrayString l_asMoved;
  for (int l_nIndex : p_anSelections) {
    CopyListItem(p_pcFrom, p_pcTo, unsigned(l_nIndex));
    l_asMoved.Add(p_pcFrom->GetString(unsigned(l_nIndex)));
  }
  for (const wxString& l_sName : l_asMoved) {
    const int l_nFound = p_pcFrom->FindString(l_sName, true);
    if (l_nFound != wxNOT_FOUND) p_pcFrom->Delete(unsigned(l_nFound));
  }
}

void KR_DLG_SelectNodes::OnMoveLeftToRight(wxCommandEvent&) {
  if (!m_pcAvailable) return;
  wxArrayInt l_anSelections;
  m_pcAvailable->GetSelections(l_anSelections);
  MoveElements(m_pcAvailable, m_pcChosen, l_anSelections);
}

void KR_DLG_SelectNodes::OnMoveRightToLeft(wxCommandEvent&) {
  if (!m_pcChosen) return;
  wxArrayInt l_anSelections;
  m_pcChosen->GetSelections(l_anSelections);
  MoveElements(m_pcChosen, m_pcAvailable, l_anSelections);
}

void KR_DLG_SelectNodes::OnMoveAllLeftToRight(wxCommandEvent&) {
  if (!m_pcAvailable) return;
  // The source is not altered inside the loop, so the count stays fixed; it is cleared only when
  // the copies exist.
  for (unsigned l_n = 0; l_n < m_pcAvailable->GetCount(); ++l_n) CopyListItem(m_pcAvailable, m_pcChosen, l_n);
  m_pcAvailable->Clear();
}

void KR_DLG_SelectNodes::OnMoveAllRightToLeft(wxCommandEvent&) {
  if (!m_pcChosen) return;
  for (unsigned l_n = 0; l_n < m_pcChosen->GetCount(); ++l_n) CopyListItem(m_pcChosen, m_pcAvailable, l_n);
  m_pcChosen->Clear();
}

// Starts over with both lists for the new node type.
void KR_DLG_SelectNodes::OnNodeTypeChanged(wxCommandEvent&) {
  if (!m_pcAvailable) return;
  // The view keeps its node type until OK: a cancelled dialog leaves it as it was.
  m_pcAvailable->Clear();
  // Drops the choices of the former type, so that the view does not get rows that disagree with
  // the node type stored by OnOk.
  m_pcChosen->Clear();
  // The nodes of the new type first; with "Uncolored Nodes" checked, the instances of its first
  // coloured node take their place.
  LoadData();
  ChangeColorName();
}

void KR_DLG_SelectNodes::OnSelectColorNodesCheckUncheck(wxCommandEvent&) { ChangeColorName(); }

void KR_DLG_SelectNodes::OnColorNameChanged(wxCommandEvent&) {
  // ChangeColorName appends the names in model order, so the selected index is also the index of
  // the coloured node.
  const int l_nSelected = m_pcColorName ? m_pcColorName->GetSelection() : wxNOT_FOUND;
  if (l_nSelected != wxNOT_FOUND) ChangeUncoloredNodes(unsigned(l_nSelected));
}

// Writes node type and curves to the view and closes the dialog.
void KR_DLG_SelectNodes::OnOk(wxCommandEvent&) {
  if (!m_pcModelView || !m_pcChosen) return;
  auto* l_pcType = dynamic_cast<krsa::AttributeUint*>(m_pcModelView->GetAttribute(wxT("VIEW_MATRIX_TYPE")));
  // Tested before the first write: without the attribute or the curve information the view is left
  // unchanged and the dialog stays open.
  if (!l_pcType || !m_pcModelView->GetCurveInfo()) return;
  l_pcType->SetValue(m_pcNodeType->GetSelection() == 1 ? 1u : 0u);
  // The curves are rebuilt from scratch in the order of the chosen list, so an empty list leaves
  // the view without curves.
  m_pcModelView->RemoveAllCurves();
  for (unsigned l_n = 0; l_n < m_pcChosen->GetCount(); ++l_n) {
    auto* l_pcData = dynamic_cast<KR_NodeClientData*>(m_pcChosen->GetClientObject(l_n));
    if (!l_pcData) return;
    wxString l_sName = m_pcChosen->GetString(l_n);
    m_pcModelView->AddNewCurve(l_pcData->m_nIndex, l_sName, -1, -1, l_pcData->m_eType, wxEmptyString, true);
  }
  EndModal(wxID_OK);
}
