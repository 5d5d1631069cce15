/*
 * Builds a dialog of tick boxes over the net of one view and turns the ticks into options for
 * KR_DS_NetCheck. The constructor fetches the graph and creates the boxes, two of them only if the
 * checker supports that step for this net. OK in a modal dialog calls Check, which compares the id
 * numbers from before and after the run to decide whether the document counts as modified.
 */
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"

#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <vector>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

namespace {
enum { ID_DUPLICATES = 0, ID_SQUEEZE = 1, ID_SYNTAX = 2, ID_INTEGRITY = 3, ID_REPOSITION = 4 };
}  // namespace

// Elements without an id attribute are skipped. Results are compared position by position, so the
// fixed walk, node classes before edge classes, matters: {1, 3} before and {1, 2} after a squeeze
// count as a change.
std::vector<wxString> KR_DLG_CheckNet::IdNumbers(KR_DS_Graph* p_pcGraph) {
  std::vector<wxString> l_vIds;
  if (!p_pcGraph) return l_vIds;
  auto l_fAdd = [&l_vIds](KR_Data* p_pcElement) {
    if (KR_DS_Attribute* l_pcId = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_ID))
      l_vIds.push_back(l_pcId->GetValueString());
  };
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_fAdd(l_pcNode);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) l_fAdd(l_pcEdge);
  return l_vIds;
}

wxBEGIN_EVENT_TABLE(KR_DLG_CheckNet, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_CheckNet::OnDlgOk)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_CheckNet::OnDlgClose)
  EVT_CHECKBOX(ID_INTEGRITY, KR_DLG_CheckNet::OnCKBoxChange)
wxEND_EVENT_TABLE()

KR_DLG_CheckNet::KR_DLG_CheckNet(KR_MDI_View* p_pcView, wxWindow* p_pcParent,
                                 const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcView(p_pcView) {
  // Without a view or a document the graph stays null.
  if (KR_MDI_Doc* l_pcDoc = p_pcView ? p_pcView->GetNetDocument() : nullptr)
    m_pcGraph = l_pcDoc->GetGraph();
  if (m_pcGraph && m_pcGraph->GetNetclass()) m_sNetclass = m_pcGraph->GetNetclass()->GetName();
  KR_DS_NetCheck l_cCheck(m_pcGraph);
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto l_fBox = [&](int p_nId, const wxChar* p_pchLabel, bool p_bTicked) {
    auto* l_pcBox = new wxCheckBox(this, p_nId, p_pchLabel);
    l_pcBox->SetValue(p_bTicked);
    l_pcTop->Add(l_pcBox, 0, wxALL, 10);
    return l_pcBox;
  };
  m_pcIntegrityBox = l_fBox(ID_INTEGRITY, wxT("Check Integrity"), true);
  m_pcRepositioningBox = l_fBox(ID_REPOSITION, wxT("Repositioning Attributes"), false);
  m_pcDuplicatesBox = l_fBox(ID_DUPLICATES, wxT("Check Duplicate Nodes"), true);
  // The squeeze and syntax pointers stay null when the step is not offered, which is why Check
  // tests them before reading a value.
  if (l_cCheck.CanSqueeze()) m_pcSqueezeBox = l_fBox(ID_SQUEEZE, wxT("Squeeze Numbers"), true);
  if (l_cCheck.CanCheckSyntax())
    m_pcSyntaxBox = l_fBox(ID_SYNTAX, wxT("Check Syntax (Consistency)"), true);
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

bool KR_DLG_CheckNet::Check(KR_DS_RateTextParser* p_pcParser) {
  KR_DS_NetCheck::Options l_cOptions;
  l_cOptions.m_bDuplicates = m_pcDuplicatesBox->GetValue();
  l_cOptions.m_bSqueeze = m_pcSqueezeBox && m_pcSqueezeBox->GetValue();
  l_cOptions.m_bIntegrity = m_pcIntegrityBox->GetValue();
  // A ticked box that is disabled has no effect.
  l_cOptions.m_bRepositioning =
      m_pcRepositioningBox->IsEnabled() && m_pcRepositioningBox->GetValue();
  l_cOptions.m_bSyntax = m_pcSyntaxBox && m_pcSyntaxBox->GetValue();
  // Taken before the run, since the old numbers cannot be read back once a squeeze has replaced
  // them.
  const std::vector<wxString> l_vIdsBefore = IdNumbers(m_pcGraph);
  KR_DS_NetCheck(m_pcGraph).Check(l_cOptions, p_pcParser);
  if (l_cOptions.m_bSqueeze && m_pcView) {
    // Only numbers that changed make the net one to save.
    if (IdNumbers(m_pcGraph) != l_vIdsBefore)
      if (KR_MDI_Doc* l_pcDoc = m_pcView->GetNetDocument()) l_pcDoc->Modify(true);
    m_pcView->Refresh(true);
  }
  return true;
}

// The busy message lives until the method returns, so it covers the whole check. Only a modal
// dialog runs the checks here; a modeless one just stores wxID_OK and hides, which leaves the call
// of Check to its owner.
void KR_DLG_CheckNet::OnDlgOk(wxCommandEvent&) {
  wxBusyInfo l_cBusy(wxT("Please wait, checking net..."));
  if (!Validate() || !TransferDataFromWindow()) return;
  if (IsModal()) {
    Check();
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
    Show(false);
  }
}

void KR_DLG_CheckNet::OnDlgClose(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  Close();
}

// Repositioning depends on the integrity step. Disabling keeps the tick, so it comes back into
// force when integrity is ticked again.
void KR_DLG_CheckNet::OnCKBoxChange(wxCommandEvent&) {
  m_pcRepositioningBox->Enable(m_pcIntegrityBox->GetValue());
}
