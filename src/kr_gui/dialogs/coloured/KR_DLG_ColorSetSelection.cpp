/*
 * Two list boxes work as source and result: the left one is filled once from the names passed in
 * and then stays unchanged, the right one is built up by the arrow buttons. m_asColorsets serves
 * both ends, holding the offered names until OK replaces them with the right list. A caller
 * therefore has to check for wxID_OK before using GetStrings, since after Cancel it still returns
 * the offered names.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSelection.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

KR_DLG_ColorSetSelection::KR_DLG_ColorSetSelection(const wxArrayString& p_asColorsets, wxWindow* p_pcParent,
                                                   const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_asColorsets(p_asColorsets) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // Adds its column to l_pcRow at once, so the order of the calls is the order on screen: defined
  // sets, buttons, components.
  auto l_fList = [&](const wxString& p_sHeading, int p_nId) {
    auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
    l_pcColumn->Add(new wxStaticText(this, wxID_ANY, p_sHeading), 0, wxEXPAND | wxALL, 5);
    auto* l_pcList = new wxListBox(this, p_nId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    l_pcColumn->Add(l_pcList, 1, wxEXPAND | wxALL, 5);
    l_pcRow->Add(l_pcColumn, 1, wxEXPAND | wxALL, 5);
    return l_pcList;
  };
  m_pcDefinedListBox = l_fList(wxT("Defined colorsets"), ID_DEFINED);
  m_pcDefinedListBox->Append(m_asColorsets);
  // The middle column sits between the lists.
  auto* l_pcMiddle = new wxBoxSizer(wxVERTICAL);
  l_pcMiddle->Add(new wxStaticText(this, wxID_ANY, wxEmptyString), 0, wxALL, 10);
  l_pcMiddle->Add(new wxButton(this, ID_TO_RIGHT, wxT(">>")), 0, wxALL, 5);
  l_pcMiddle->Add(new wxButton(this, ID_TO_LEFT, wxT("<<")), 0, wxALL, 5);
  l_pcRow->Add(l_pcMiddle, 1, wxEXPAND | wxALL, 5);
  m_pcComponentListBox = l_fList(wxT("Component colorsets"), ID_COMPONENTS);

  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  l_pcTop->Add(l_pcRow, 1, wxEXPAND);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  l_pcTop->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Layout();
  Bind(wxEVT_BUTTON, &KR_DLG_ColorSetSelection::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_ColorSetSelection::OnLeftToRight, this, ID_TO_RIGHT);
  Bind(wxEVT_BUTTON, &KR_DLG_ColorSetSelection::OnRightToLeft, this, ID_TO_LEFT);
}

void KR_DLG_ColorSetSelection::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  m_asColorsets = m_pcComponentListBox->GetStrings();
  // EndModal requires that the dialog was opened with ShowModal.
  EndModal(wxID_OK);
}

void KR_DLG_ColorSetSelection::OnLeftToRight(wxCommandEvent&) {
  wxArrayInt l_anSelected;
  m_pcDefinedListBox->GetSelections(l_anSelected);
  // Ascending order appends the names as they stand on the left, whatever order GetSelections
  // gives. Indexes are not negative, so the subtraction cannot overflow.
  l_anSelected.Sort([](int* p_pnA, int* p_pnB) { return *p_pnA - *p_pnB; });
  for (int l_nIndex : l_anSelected) m_pcComponentListBox->Append(m_pcDefinedListBox->GetString(l_nIndex));
}

void KR_DLG_ColorSetSelection::OnRightToLeft(wxCommandEvent&) {
  wxArrayInt l_anSelected;
  m_pcComponentListBox->GetSelections(l_anSelected);
  // Deletes from the bottom up, because a deletion moves the later entries up by one. With 1 and 3
  // selected, 3 goes first and then 1; the other way round, index 3 would by then name the entry
  // that was at 4.
  l_anSelected.Sort([](int* p_pnA, int* p_pnB) { return *p_pnB - *p_pnA; });
  for (int l_nIndex : l_anSelected) m_pcComponentListBox->Delete(static_cast<unsigned>(l_nIndex));
}
