/*
 * Runs the name check before the window is laid out, so the dialog can be fitted to a verdict that
 * is already known. The check walks the graph's node classes, lets TakesPart filter them and
 * passes each name to NoteName with a set that lives for one class; one refusal sets the flag that
 * picks the text.
 */
#include "kr_gui/dialogs/KR_DLG_CheckDuplicateNodes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <set>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"

wxIMPLEMENT_CLASS(KR_DLG_CheckDuplicateNodes, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_CheckDuplicateNodes, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_CheckDuplicateNodes::OnDlgClose)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_CheckDuplicateNodes::OnDlgClose)
wxEND_EVENT_TABLE()

KR_DLG_CheckDuplicateNodes::KR_DLG_CheckDuplicateNodes(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                       const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcGraph(p_pcGraph) {
  CheckNames();
  m_sVerdict = m_bDuplicates
                   ? wxString(wxT("Warning: Not all Nodes have unique names!\n\nSee log (Alt+3) for more details!"))
                   : wxString(wxT("Notice: All Nodes have unique names."));
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcTextRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcTextRow->Add(new wxStaticText(this, wxID_ANY, m_sVerdict), 0);
  l_pcTop->Insert(0, l_pcTextRow, 1, wxALL, 5);
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK), 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

bool KR_DLG_CheckDuplicateNodes::TakesPart(KR_DS_Nodeclass* p_pcClass) {
  return p_pcClass->GetShowInElementTree() && p_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) &&
         p_pcClass->GetPrototype() && p_pcClass->GetPrototype()->GetAttribute(wxT("Name"));
}

void KR_DLG_CheckDuplicateNodes::CheckNames() {
  m_bDuplicates = false;
  // Without a graph the flag stays false, so the dialog shows the notice that all names are
  // unique.
  if (!m_pcGraph) return;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (!TakesPart(l_pcClass)) continue;
    // Names repeat only within one class.
    std::set<wxString> l_sSeen;
    const wxString l_sClass = l_pcClass->GetDisplayName();
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      // A node without a name attribute is passed over and cannot count as a duplicate.
      if (!l_pcName) continue;
      // The loop goes on after a repeat, so later ones still reach NoteName; the flag is not set
      // back within a run.
      if (!KR_DS_NetCheck::NoteName(l_sClass, l_pcName->GetValueString(), &l_sSeen)) m_bDuplicates = true;
    }
  }
}

void KR_DLG_CheckDuplicateNodes::OnDlgClose(wxCommandEvent&) {
  // EndModal is valid only while a modal loop runs. A modeless dialog just gets the same return
  // code and is hidden, not destroyed.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
    return;
  }
  SetReturnCode(wxID_CANCEL);
  Hide();
}
