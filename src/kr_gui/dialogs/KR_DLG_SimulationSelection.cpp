/*
 * Lays out the row of controls and routes its three buttons: "Add Column" goes to the derived
 * class, while OK and Cancel end up in one closing routine that works for modal and modeless use
 * alike.
 */
#include "kr_gui/dialogs/KR_DLG_SimulationSelection.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/animators/KR_DS_ContinuousPedAnimation.h"

wxBEGIN_EVENT_TABLE(KR_DLG_SimulationSelection, wxDialog)
  EVT_BUTTON(KR_DLG_SimulationSelection::ID_ADD_COLUMN, KR_DLG_SimulationSelection::OnDlgAddCol)
  EVT_BUTTON(wxID_OK, KR_DLG_SimulationSelection::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_SimulationSelection::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_SimulationSelection::KR_DLG_SimulationSelection(KR_DS_Animation* p_pcAnimation, wxWindow* p_pcParent,
                                                       const wxString& p_sTitle, long p_nStyle, bool p_bFit)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcAnimation(dynamic_cast<KR_DS_ContinuousPedAnimation*>(p_pcAnimation)) {
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // Fifty blanks give the empty status text a width, so the layout reserves room to the left of
  // the buttons.
  m_pcStatusText = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 50));
  m_pcStatusText->SetForegroundColour(*wxRED);
  l_pcRow->Add(m_pcStatusText, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcRow->Add(new wxButton(this, ID_ADD_COLUMN, wxT("Add Column")), 0, wxALL, 5);
  l_pcRow->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  m_pcMainSizer->Add(l_pcRow, 0);
  if (p_bFit)
    SetSizerAndFit(m_pcMainSizer);
  else
    SetSizer(m_pcMainSizer);
}

void KR_DLG_SimulationSelection::Finish(int p_nResult) {
  // EndModal is valid only while a modal loop runs, hence the separate path for a dialog opened
  // with Show().
  if (IsModal()) {
    EndModal(p_nResult);
    return;
  }
  SetReturnCode(p_nResult);
  Hide();
}

void KR_DLG_SimulationSelection::OnDlgOk(wxCommandEvent&) {
  // When either step fails the dialog stays open and no result is set.
  if (!Validate() || !TransferDataFromWindow()) return;
  Finish(wxID_OK);
}

void KR_DLG_SimulationSelection::OnDlgCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }
