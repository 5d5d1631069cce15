/*
 * Shows a viewer's attributes as controls on one notebook page per category and carries the edited
 * values back. The constructor lets each attribute build its own control, so the dialog knows
 * nothing of the value types. OK collects the controls' values into the attributes and then has
 * the viewer take them over; Cancel does neither.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ResultViewerProperties.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "kr_gui/viewers/KR_DS_ResultViewer.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

namespace {

// EndModal is valid only while ShowModal runs. A dialog shown modelessly is hidden with its return
// code set, so it still exists for its owner to read.
void EndWith(wxDialog* p_pcDialog, int p_nCode) {
  if (p_pcDialog->IsModal()) {
    p_pcDialog->EndModal(p_nCode);
    return;
  }
  p_pcDialog->SetReturnCode(p_nCode);
  p_pcDialog->Hide();
}

}  // namespace

KR_DLG_ResultViewerProperties::KR_DLG_ResultViewerProperties(KR_DS_ResultViewer* p_pcViewer, wxWindow* p_pcParent)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Result Viewer Properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcViewer(p_pcViewer) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  m_pcNotebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  Bind(wxEVT_BUTTON, &KR_DLG_ResultViewerProperties::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_ResultViewerProperties::OnDlgCancel, this, wxID_CANCEL);
  // Without a viewer or attributes the dialog is just an empty notebook, with no pages and no
  // buttons.
  if (!m_pcViewer || !m_pcViewer->GetAttributes()) {
    l_pcTop->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(l_pcTop);
    return;
  }
  // Comes before the controls are created, so that they can start from the viewer's current
  // values.
  m_pcViewer->LoadCurrentAttributeValues();
  for (const wxString& l_sCategory : *m_pcViewer->GetAttributeCategories()) {
    auto* l_pcPanel = new wxPanel(m_pcNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
    for (KR_DS_ViewerAttribute* l_pcAttribute : m_pcViewer->GetAttributesByCategory(l_sCategory))
      l_pcAttribute->Create(l_pcPanel, l_pcSizer);
    l_pcPanel->SetSizer(l_pcSizer);
    m_pcNotebook->AddPage(l_pcPanel, l_sCategory, false);
  }
  l_pcTop->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(this, wxID_OK, wxT("&Ok")), 0, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, wxID_CANCEL, wxT("&Cancel")), 0, wxEXPAND | wxALL, 5);
  l_pcTop->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

void KR_DLG_ResultViewerProperties::OnDlgOk(wxCommandEvent&) {
  // A refused value keeps the dialog open, with no attribute updated yet.
  if (!Validate() || !TransferDataFromWindow()) return;
  if (m_pcViewer && m_pcViewer->GetAttributes()) {
    // All attributes are updated before the viewer is told once, so it never works on a
    // half-edited set.
    for (KR_DS_ViewerAttribute* l_pcAttribute : *m_pcViewer->GetAttributes()) l_pcAttribute->Update();
    m_pcViewer->UpdateAttributes();
  }
  EndWith(this, wxID_OK);
}

void KR_DLG_ResultViewerProperties::OnDlgCancel(wxCommandEvent&) { EndWith(this, wxID_CANCEL); }
