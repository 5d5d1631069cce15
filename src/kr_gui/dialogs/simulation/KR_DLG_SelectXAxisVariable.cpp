/*
 * Offers the user a variable type and then a name from the list that belongs to it. The
 * constructor fills and preselects both choices before it binds their events, and a change of type
 * refills the names through AddItemNames. m_sType and m_sName follow each choice at once, also
 * when the dialog is then cancelled, so a caller has to look at the result of ShowModal before
 * using them.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_SelectXAxisVariable.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

KR_DLG_SelectXAxisVariable::KR_DLG_SelectXAxisVariable(wxWindow* p_pcParent,
                                                       std::map<wxString, std::vector<wxString>*>* p_pmNames,
                                                       const wxString& p_sType, const wxString& p_sName)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Select X axis variable"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP),
      m_sType(p_sType),
      m_sName(p_sName) {
  // Copies the map but not the vectors behind its pointers, so these must outlive the dialog.
  if (p_pmNames) m_mNames = *p_pmNames;
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxBoxSizer(wxVERTICAL);
  auto l_fnRow = [&](const wxString& p_sLabel, int p_nId, wxChoice** p_ppcChoice) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(this, wxID_ANY, p_sLabel), 1, wxALL | wxEXPAND, 5);
    *p_ppcChoice = new wxChoice(this, p_nId, wxDefaultPosition, wxSize(150, -1));
    l_pcRow->Add(*p_ppcChoice, 1, wxALL | wxEXPAND, 5);
    l_pcBox->Add(l_pcRow, 0, wxEXPAND);
  };
  l_fnRow(wxT("Variable type:"), 0, &m_pcTypeChoice);
  l_fnRow(wxT("Name:"), 1, &m_pcNameChoice);
  l_pcMain->Add(l_pcBox, 1, wxEXPAND);
  l_pcMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcMain);
  Centre();

  for (const auto& l_entry : m_mNames) m_pcTypeChoice->Append(l_entry.first);
  m_pcTypeChoice->SetStringSelection(m_sType);
  AddItemNames();
  m_pcNameChoice->SetStringSelection(m_sName);
  Bind(wxEVT_CHOICE, &KR_DLG_SelectXAxisVariable::OnVariableTypeChanged, this, 0);
  Bind(wxEVT_CHOICE, &KR_DLG_SelectXAxisVariable::OnVariableNameChanged, this, 1);
}

void KR_DLG_SelectXAxisVariable::AddItemNames() {
  // With no type selected the key is empty and operator[] adds a null entry to the dialog's own
  // copy, which the test below catches.
  std::vector<wxString>* l_pasNames = m_mNames[m_pcTypeChoice->GetStringSelection()];
  m_pcNameChoice->Clear();
  if (!l_pasNames) return;
  for (const wxString& l_sName : *l_pasNames) m_pcNameChoice->Append(l_sName);
  m_pcNameChoice->Enable(!l_pasNames->empty());
}

void KR_DLG_SelectXAxisVariable::OnVariableTypeChanged(wxCommandEvent&) {
  m_sType = m_pcTypeChoice->GetStringSelection();
  AddItemNames();
  // Selecting from code sends no event, so the name is read back by hand; an empty list gives an
  // empty name.
  if (m_pcNameChoice->GetCount() > 0) m_pcNameChoice->SetSelection(0);
  m_sName = m_pcNameChoice->GetStringSelection();
}

void KR_DLG_SelectXAxisVariable::OnVariableNameChanged(wxCommandEvent&) {
  m_sName = m_pcNameChoice->GetStringSelection();
}
