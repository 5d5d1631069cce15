/*
 * Puts two multi-selection list boxes side by side and moves names between them by row. The
 * constructor fills the left box from m_asNames; the two arrow handlers change only the right box,
 * so nothing reaches the result while the user is still choosing. OnDlgOk alone overwrites
 * m_asNames, which is why GetStrings() still returns the given names after Cancel. Both ways out
 * close through KR_WDG_GridModel::CloseDialog with the id of the button.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ColColoredPlaceSelection.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxIMPLEMENT_CLASS(KR_DLG_ColColoredPlaceSelection, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_ColColoredPlaceSelection, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ColColoredPlaceSelection::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ColColoredPlaceSelection::OnDlgCancel)
  EVT_BUTTON(KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT, KR_DLG_ColColoredPlaceSelection::OnLeftToRight)
  EVT_BUTTON(KR_DLG_ColColoredPlaceSelection::ID_TO_LEFT, KR_DLG_ColColoredPlaceSelection::OnRightToLeft)
wxEND_EVENT_TABLE()

KR_DLG_ColColoredPlaceSelection::KR_DLG_ColColoredPlaceSelection(wxArrayString& p_asNames, wxWindow* p_pcParent,
                                                                 const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_asNames(p_asNames) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcColumns = new wxBoxSizer(wxHORIZONTAL);

  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  l_pcLeft->Add(new wxStaticText(this, wxID_ANY, wxT("The overall colored places")), 0, wxALL, 5);
  m_pcLeftList = new wxListBox(this, ID_LEFT, wxDefaultPosition, wxSize(200, 300), 0, nullptr, wxLB_EXTENDED);
  // m_asNames is the dialog's own copy, so changes the caller makes to its array later do not show
  // here.
  if (!m_asNames.IsEmpty()) m_pcLeftList->Append(m_asNames);
  l_pcLeft->Add(m_pcLeftList, 1, wxEXPAND | wxALL, 5);
  l_pcColumns->Add(l_pcLeft, 1, wxEXPAND | wxALL, 5);

  auto* l_pcMiddle = new wxBoxSizer(wxVERTICAL);
  l_pcMiddle->Add(new wxStaticText(this, wxID_ANY, wxEmptyString), 0, wxALL, 10);
  l_pcMiddle->Add(new wxButton(this, ID_TO_RIGHT, wxT(">>")), 0, wxALL, 5);
  l_pcMiddle->Add(new wxButton(this, ID_TO_LEFT, wxT("<<")), 0, wxALL, 5);
  l_pcColumns->Add(l_pcMiddle, 1, wxEXPAND | wxALL, 5);

  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  l_pcRight->Add(new wxStaticText(this, wxID_ANY, wxT("Selected colored places")), 0, wxALL, 5);
  m_pcRightList = new wxListBox(this, ID_RIGHT, wxDefaultPosition, wxSize(200, 300), 0, nullptr, wxLB_EXTENDED);
  l_pcRight->Add(m_pcRightList, 1, wxEXPAND | wxALL, 5);
  l_pcColumns->Add(l_pcRight, 1, wxEXPAND | wxALL, 5);

  l_pcTop->Add(l_pcColumns, 1, wxEXPAND);
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  // Fitting replaces the 1500 by 400 size given to the base with the smallest size that holds the
  // controls.
  SetSizerAndFit(l_pcTop);
  l_pcTop->SetSizeHints(this);
  Layout();
}

void KR_DLG_ColColoredPlaceSelection::OnLeftToRight(wxCommandEvent&) {
  wxArrayInt l_anRows;
  m_pcLeftList->GetSelections(l_anRows);
  // Rows are put in ascending order so that names arrive in left-list order: a selection reported
  // as rows 3, 1 is appended as 1, 3.
  std::sort(l_anRows.begin(), l_anRows.end());
  for (int l_nRow : l_anRows) m_pcRightList->Append(m_pcLeftList->GetString(unsigned(l_nRow)));
}

void KR_DLG_ColColoredPlaceSelection::OnRightToLeft(wxCommandEvent&) {
  wxArrayInt l_anRows;
  m_pcRightList->GetSelections(l_anRows);
  std::sort(l_anRows.begin(), l_anRows.end());
  // Deletion runs from the highest row down because each Delete shifts the rows behind it. With
  // rows 1 and 3 selected, deleting 1 first would make 3 point at the former row 4.
  for (auto l_it = l_anRows.rbegin(); l_it != l_anRows.rend(); ++l_it) m_pcRightList->Delete(unsigned(*l_it));
}

void KR_DLG_ColColoredPlaceSelection::OnDlgOk(wxCommandEvent&) {
  // A failed validation or transfer leaves the dialog open and m_asNames as it was.
  if (!Validate() || !TransferDataFromWindow()) return;
  // An empty right list is a valid result and yields an empty array.
  m_asNames = m_pcRightList->GetStrings();
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_ColColoredPlaceSelection::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }
