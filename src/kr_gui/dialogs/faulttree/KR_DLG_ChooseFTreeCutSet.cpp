/*
 * Connects a list of cut sets with the graph: selecting a line colours the nodes of that set, and
 * OK writes failure statuses into them. Two kinds of change are kept apart. The highlight belongs
 * to m_pcColourizer and is taken back on a new selection, on OK, on Cancel and in the destructor;
 * the old statuses are remembered in m_mSaved, and the new ones outlast the dialog unless
 * ResetMarking runs. m_mIndex leads from a line number to its set, so ReadCutSets must have run
 * before a selection can do anything.
 */
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeCutSet.h"

#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

enum { ID_LIST = 12194, ID_COLOUR = 12196 };

// Null when the node has no such attribute or it is not a number attribute; both callers then pass
// over the node.
KR_DS_NumberAttribute* Status(KR_DS_Node* p_pcNode) {
  return dynamic_cast<KR_DS_NumberAttribute*>(p_pcNode->GetAttribute(wxT("Failure-Status")));
}

void RefreshCurrentDocument() {
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Refresh();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(KR_DLG_ChooseFTreeCutSet, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_ChooseFTreeCutSet, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ChooseFTreeCutSet::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ChooseFTreeCutSet::OnDlgCancel)
  EVT_COLOURPICKER_CHANGED(ID_COLOUR, KR_DLG_ChooseFTreeCutSet::OnColour)
  EVT_LISTBOX(ID_LIST, KR_DLG_ChooseFTreeCutSet::OnKlick)
wxEND_EVENT_TABLE()

KR_DLG_ChooseFTreeCutSet::KR_DLG_ChooseFTreeCutSet(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                   const std::list<CutSet>* p_plCutSets,
                                                   const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_plCutSets(p_plCutSets),
      m_pcColourizer(std::make_unique<KR_FTreeNodeColourizer>(p_pcGraph)),
      m_pcGraph(p_pcGraph) {
  InitGUI();
}

KR_DLG_ChooseFTreeCutSet::~KR_DLG_ChooseFTreeCutSet() {
  // The default constructor leaves the colourizer null, hence the test.
  if (m_pcColourizer) m_pcColourizer->RestoreColours();
}

void KR_DLG_ChooseFTreeCutSet::InitGUI() {
  m_mIndex.clear();
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  m_pcListBox = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(200, 250), 0, nullptr,
                              wxLB_EXTENDED);
  l_pcLeft->Add(m_pcListBox, 1, wxEXPAND);
  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  auto* l_pcColourRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColourRow->Add(new wxStaticText(this, wxID_ANY, wxT("Colour:")), 0, wxALL, 5);
  m_pcColourPicker = new wxColourPickerCtrl(this, ID_COLOUR, *wxRED);
  l_pcColourRow->Add(m_pcColourPicker, 0, wxALL, 5);
  l_pcRight->Add(l_pcColourRow, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcRight->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcRow->Add(l_pcLeft, 1, wxEXPAND);
  l_pcRow->Add(l_pcRight, 0);
  l_pcTop->Add(l_pcRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 1);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
  // Comes last because it writes into m_pcListBox, which must exist by then.
  ReadCutSets();
}

bool KR_DLG_ChooseFTreeCutSet::ReadCutSets() {
  KR_CHECK_POINTER(m_plCutSets, return false);
  m_asLines.Clear();
  m_mIndex.clear();
  long l_nLine = 0;
  for (const CutSet& l_rSet : *m_plCutSets) {
    // Lines count from 1, so list box index 0 belongs to key 1; the lookups below add 1 for that
    // reason.
    ++l_nLine;
    wxString l_sText;
    for (KR_DS_Node* l_pcNode : l_rSet) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      wxString l_sLabel = l_pcName ? l_pcName->GetValueString() : wxString();
      // A node without a name is shown by its id: id 7 becomes "X7".
      if (l_sLabel.IsEmpty()) {
        KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
        l_sLabel = wxT("X") + (l_pcId ? l_pcId->GetValueString() : wxString());
      }
      l_sText << l_sLabel << wxT(", ");
    }
    // Keeps the address of the caller's element, not a copy, so the list behind m_plCutSets has to
    // outlive the dialog and keep its elements.
    m_mIndex[l_nLine] = &l_rSet;
    m_asLines.Add(wxString::Format(wxT("%ld: %s"), l_nLine, l_sText));
  }
  m_pcListBox->Set(m_asLines);
  return true;
}

void KR_DLG_ChooseFTreeCutSet::OnChoosingCutSet() {
  // The old highlight goes first, so an empty selection ends with nothing coloured. The list box
  // allows several selected lines, but only the first one counts.
  m_pcColourizer->RestoreColours();
  m_aiSelection.Clear();
  m_pcListBox->GetSelections(m_aiSelection);
  if (m_aiSelection.IsEmpty()) return;
  auto l_it = m_mIndex.find(static_cast<long>(m_aiSelection[0]) + 1);
  if (l_it == m_mIndex.end()) return;
  std::list<KR_DS_Node*> l_lNodes(l_it->second->begin(), l_it->second->end());
  m_pcColourizer->ColourNodes(&l_lNodes, m_pcColourPicker->GetColour());
}

void KR_DLG_ChooseFTreeCutSet::FollowSelection() {
  m_aiSelection.Clear();
  m_pcColourizer->RestoreColours();
  m_pcListBox->GetSelections(m_aiSelection);
  if (!m_aiSelection.IsEmpty()) OnChoosingCutSet();
}

void KR_DLG_ChooseFTreeCutSet::OnKlick(wxCommandEvent&) { FollowSelection(); }

void KR_DLG_ChooseFTreeCutSet::OnColour(wxColourPickerEvent&) {
  m_pcColourPicker->Refresh();
  FollowSelection();
}

void KR_DLG_ChooseFTreeCutSet::OnDlgOk(wxCommandEvent&) {
  m_aiSelection.Clear();
  m_pcColourizer->RestoreColours();
  m_pcColourizer->DiscardOldColours();
  m_pcListBox->GetSelections(m_aiSelection);
  // With nothing selected, a marking from an earlier OK stays, because only SetFailureStatus
  // undoes it.
  if (!m_aiSelection.IsEmpty()) {
    auto l_it = m_mIndex.find(static_cast<long>(m_aiSelection[0]) + 1);
    if (l_it != m_mIndex.end()) SetFailureStatus(l_it->second);
  }
  RefreshCurrentDocument();
  Finish(wxID_OK);
}

void KR_DLG_ChooseFTreeCutSet::OnDlgCancel(wxCommandEvent&) {
  m_pcColourizer->RestoreColours();
  m_pcColourizer->DiscardOldColours();
  Finish(wxID_CANCEL);
}

void KR_DLG_ChooseFTreeCutSet::Finish(int p_nResult) {
  // EndModal may only be called during a modal run; otherwise the return code is set by hand and
  // the window hidden.
  if (IsModal()) {
    EndModal(p_nResult);
    return;
  }
  SetReturnCode(p_nResult);
  Hide();
}

bool KR_DLG_ChooseFTreeCutSet::SetFailureStatus(const CutSet* p_pcCutSet) {
  KR_CHECK_POINTER(p_pcCutSet, return false);
  // Must run before the statuses are saved: otherwise the 1 written by the previous marking could
  // be saved as an original value.
  ResetMarking();
  for (KR_DS_Node* l_pcNode : *p_pcCutSet) {
    KR_DS_NumberAttribute* l_pcStatus = Status(l_pcNode);
    if (!l_pcStatus) continue;
    // Only the first value per node is kept. If a node with status 0 stands twice in the set, the
    // second pass sees 1, but emplace refuses it and 0 remains the value to restore.
    if (m_mSaved.emplace(l_pcNode, static_cast<long>(l_pcStatus->GetValue())).second)
      m_vSavedOrder.push_back(l_pcNode);
    // A status other than 0 is left as it is, yet it was saved too, so the undo also covers it.
    if (l_pcStatus->GetValue() == 0) {
      l_pcStatus->SetValue(1);
      l_pcNode->Update(true);
    }
  }
  return true;
}

bool KR_DLG_ChooseFTreeCutSet::ResetMarking() {
  if (m_mSaved.empty()) return false;
  for (KR_DS_Node* l_pcNode : m_vSavedOrder) {
    if (KR_DS_NumberAttribute* l_pcStatus = Status(l_pcNode)) {
      // Writes the saved value whatever the status is now, so changes made to it since the marking
      // are lost as well.
      l_pcStatus->SetValue(m_mSaved[l_pcNode]);
      l_pcNode->Update(true);
    }
  }
  m_mSaved.clear();
  m_vSavedOrder.clear();
  RefreshCurrentDocument();
  return true;
}
