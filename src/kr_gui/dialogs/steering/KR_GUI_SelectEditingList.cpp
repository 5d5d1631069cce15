/*
 * Lets the user pick items and their order by moving texts between two list boxes. The constructor
 * builds the controls, binds the handlers and ends with LoadData, which fills the left list and
 * moves the preset positions to the right. The list boxes hold only texts, so OnOk finds each
 * chosen text's position through m_mNameIndex, and the names have to be distinct for that. The
 * name vector is kept by pointer and must outlive its use here.
 */
#include "kr_gui/dialogs/steering/KR_GUI_SelectEditingList.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

KR_GUI_SelectEditingList::KR_GUI_SelectEditingList(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                   const std::vector<wxString>* p_pasNames,
                                                   const std::vector<unsigned long>* p_panPositions)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pasNames(p_pasNames) {
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcAvailable = new wxListBox(this, 5, wxDefaultPosition, wxSize(-1, 300), 0, nullptr, wxLB_EXTENDED);
  m_pcChosen = new wxListBox(this, 6, wxDefaultPosition, wxSize(-1, 300), 0, nullptr, wxLB_EXTENDED);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, const wxChar*> l_aButtons[] = {{1, wxT(">")}, {2, wxT("<")}, {4, wxT(">>")}, {3, wxT("<<")}};
  for (const auto& l_rButton : l_aButtons) {
    l_pcButtons->Add(new wxButton(this, l_rButton.first, l_rButton.second), 0, wxALL, 2);
    l_pcButtons->AddSpacer(8);
  }
  l_pcRow->Add(m_pcAvailable, 1, wxEXPAND | wxALL, 5);
  l_pcRow->Add(l_pcButtons, 0, wxALIGN_CENTER_VERTICAL);
  l_pcRow->Add(m_pcChosen, 1, wxEXPAND | wxALL, 5);
  l_pcMain->Add(l_pcRow, 1, wxEXPAND);
  l_pcMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);
  // The handlers are tied to the literal ids given above: 1 to 4 are the buttons, 5 and 6 the left
  // and right lists. Note that ">>" is 4 and "<<" is 3.
  Bind(wxEVT_BUTTON, &KR_GUI_SelectEditingList::OnMoveLeftToRight, this, 1);
  Bind(wxEVT_BUTTON, &KR_GUI_SelectEditingList::OnMoveRightToLeft, this, 2);
  Bind(wxEVT_BUTTON, &KR_GUI_SelectEditingList::OnMoveAllLeftToRight, this, 4);
  Bind(wxEVT_BUTTON, &KR_GUI_SelectEditingList::OnMoveAllRightToLeft, this, 3);
  Bind(wxEVT_BUTTON, &KR_GUI_SelectEditingList::OnOk, this, wxID_OK);
  Bind(wxEVT_LISTBOX_DCLICK, &KR_GUI_SelectEditingList::OnMoveLeftToRight, this, 5);
  Bind(wxEVT_LISTBOX_DCLICK, &KR_GUI_SelectEditingList::OnMoveRightToLeft, this, 6);
  LoadData(p_panPositions);
}

void KR_GUI_SelectEditingList::LoadData(const std::vector<unsigned long>* p_panPositions) {
  m_mNameIndex.clear();
  m_pcAvailable->Clear();
  m_pcChosen->Clear();
  if (!m_pasNames) return;
  for (size_t l_n = 0; l_n < m_pasNames->size(); ++l_n) {
    m_pcAvailable->Append((*m_pasNames)[l_n]);
    m_mNameIndex[(*m_pasNames)[l_n]] = (long long)l_n;
  }
  wxArrayInt l_anSelection;
  // Positions that the list does not have are not chosen.
  if (p_panPositions)
    for (unsigned long l_nPosition : *p_panPositions)
      if (l_nPosition < m_pasNames->size()) l_anSelection.Add(int(l_nPosition));
  // The chosen list takes the order of the given positions, not that of the names: {2, 0} over A,
  // B, C shows C, A on the right and leaves B.
  MoveElements(m_pcAvailable, m_pcChosen, l_anSelection);
}

// Works in two passes because each deletion shifts the indices behind it. With B and D selected in
// A, B, C, D (1 and 3), both are appended first; once B is deleted, D is at 2, so it is looked up
// by its text, case-sensitively.
void KR_GUI_SelectEditingList::MoveElements(wxListBox* p_pcFrom, wxListBox* p_pcTo, const wxArrayInt& p_anSelections) {
  wxArrayString l_asMoved;
  for (int l_nIndex : p_anSelections) {
    if (l_nIndex < 0 || unsigned(l_nIndex) >= p_pcFrom->GetCount()) continue;
    p_pcTo->Append(p_pcFrom->GetString(unsigned(l_nIndex)));
    l_asMoved.Add(p_pcFrom->GetString(unsigned(l_nIndex)));
  }
  for (const wxString& l_sText : l_asMoved) {
    const int l_nFound = p_pcFrom->FindString(l_sText, true);
    if (l_nFound != wxNOT_FOUND) p_pcFrom->Delete(unsigned(l_nFound));
  }
}

void KR_GUI_SelectEditingList::MoveAllElement(wxListBox* p_pcFrom, wxListBox* p_pcTo) {
  for (unsigned l_n = 0; l_n < p_pcFrom->GetCount(); ++l_n) p_pcTo->Append(p_pcFrom->GetString(l_n));
  p_pcFrom->Clear();
}

// Also serves a double click in the left list. What moves is the list's whole selection, not the
// item named by the event.
void KR_GUI_SelectEditingList::OnMoveLeftToRight(wxCommandEvent&) {
  wxArrayInt l_an;
  m_pcAvailable->GetSelections(l_an);
  MoveElements(m_pcAvailable, m_pcChosen, l_an);
}

void KR_GUI_SelectEditingList::OnMoveRightToLeft(wxCommandEvent&) {
  wxArrayInt l_an;
  m_pcChosen->GetSelections(l_an);
  MoveElements(m_pcChosen, m_pcAvailable, l_an);
}

void KR_GUI_SelectEditingList::OnMoveAllLeftToRight(wxCommandEvent&) { MoveAllElement(m_pcAvailable, m_pcChosen); }

void KR_GUI_SelectEditingList::OnMoveAllRightToLeft(wxCommandEvent&) { MoveAllElement(m_pcChosen, m_pcAvailable); }

// Positions are reported in the right list's display order. m_anChosen is filled only here, so
// after a cancel it is still empty and the caller has to look at ShowModal's result first.
void KR_GUI_SelectEditingList::OnOk(wxCommandEvent&) {
  m_anChosen.clear();
  for (unsigned l_n = 0; l_n < m_pcChosen->GetCount(); ++l_n) {
    auto l_it = m_mNameIndex.find(m_pcChosen->GetString(l_n));
    if (l_it != m_mNameIndex.end()) m_anChosen.push_back((unsigned long)l_it->second);
  }
  EndModal(wxID_OK);
}
