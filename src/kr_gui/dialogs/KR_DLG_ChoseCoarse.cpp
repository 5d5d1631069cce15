/*
 * Asks for one of the net's coarse node classes by name. The constructor makes only the button
 * row; SetChoices then puts the radio box above it and has to run before the dialog is shown, and
 * OK copies the selected name for the caller to read.
 */
#include "kr_gui/dialogs/KR_DLG_ChoseCoarse.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

// Dynamic creation uses the private default constructor, which leaves m_pcSizer null; SetChoices
// returns false for such an object.
wxIMPLEMENT_DYNAMIC_CLASS(KR_DLG_ChoseCoarse, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_ChoseCoarse, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ChoseCoarse::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ChoseCoarse::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_ChoseCoarse::KR_DLG_ChoseCoarse(wxWindow* p_pcParent, const wxString& p_sTitle,
                                       long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
}

bool KR_DLG_ChoseCoarse::SetChoices(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph || !m_pcSizer) return false;
  wxArrayString l_asNames;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetPrototype() && l_pcClass->GetPrototype()->GetCoarse())
      l_asNames.Add(l_pcClass->GetName());
  if (l_asNames.IsEmpty()) return false;
  m_pcChoiceBox = new wxRadioBox(this, wxID_ANY, wxT("Choose target node"), wxDefaultPosition,
                                 wxDefaultSize, l_asNames, 1, wxRA_SPECIFY_COLS);
  m_pcChoiceBox->SetSelection(0);
  m_pcSizer->Insert(0, m_pcChoiceBox, 1, wxEXPAND | wxALL, 5);
  Fit();
  // Makes the fitted size the minimum as well, so resizing cannot cut off the choices.
  m_pcSizer->SetSizeHints(this);
  Layout();
  return true;
}

// The name is stored before the modal loop ends; after Cancel it stays empty.
void KR_DLG_ChoseCoarse::OnDlgOk(wxCommandEvent&) {
  if (m_pcChoiceBox) m_sChosenClass = m_pcChoiceBox->GetStringSelection();
  EndModal(wxID_OK);
}

void KR_DLG_ChoseCoarse::OnDlgCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }
