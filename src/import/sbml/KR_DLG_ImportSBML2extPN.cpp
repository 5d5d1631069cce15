/*
 * Asks for the options of an import with a column of check boxes above OK and Cancel. The
 * constructor builds the controls, and the getters read the boxes directly, so they have to be
 * called while the dialog still exists.
 */
#include "import/sbml/KR_DLG_ImportSBML2extPN.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(KR_DLG_ImportSBML2extPN, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_ImportSBML2extPN, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ImportSBML2extPN::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ImportSBML2extPN::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_ImportSBML2extPN::KR_DLG_ImportSBML2extPN(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                 long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  // Each box is a child of the dialog, which destroys it, and starts unticked.
  auto l_fBox = [this](const wxString& p_sLabel) {
    auto* l_pcBox = new wxCheckBox(this, wxID_ANY, p_sLabel);
    l_pcBox->SetValue(false);
    m_pcSizer->Add(l_pcBox, 0, wxALL, 10);
    return l_pcBox;
  };
  m_pcCheckBoxHighlightReverseReactions = l_fBox(wxT("Highlight reversible reactions"));
  m_pcCheckBoxCreateReverseReactions = l_fBox(wxT("Create reverse reactions"));
  m_pcCheckBoxCreateBoundaryConditions = l_fBox(wxT("Create boundary conditions"));
  m_pcCheckBoxNormalizeStoichiometries = l_fBox(wxT("Normalize stoichiometries"));
  // Hidden before the sizer is fitted, so it takes up no room. The user cannot tick it, and its
  // getter keeps returning the false set above.
  m_pcCheckBoxNormalizeStoichiometries->Hide();
  m_pcSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  // Comes after the last Add, because the dialog's size and minimum size are computed from what
  // the sizer holds now.
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
}

bool KR_DLG_ImportSBML2extPN::GetCreateReverseReactions() const { return m_pcCheckBoxCreateReverseReactions->GetValue(); }
bool KR_DLG_ImportSBML2extPN::GetHighlightReverseReactions() const {
  return m_pcCheckBoxHighlightReverseReactions->GetValue();
}
bool KR_DLG_ImportSBML2extPN::GetCreateBoundaryConditions() const {
  return m_pcCheckBoxCreateBoundaryConditions->GetValue();
}
bool KR_DLG_ImportSBML2extPN::GetNormalizeStoichiometries() const {
  return m_pcCheckBoxNormalizeStoichiometries->GetValue();
}

// Skip passes the event on to wxDialog, whose own handling closes the dialog; without it the
// button would do nothing.
void KR_DLG_ImportSBML2extPN::OnDlgOk(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }

void KR_DLG_ImportSBML2extPN::OnDlgCancel(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }
