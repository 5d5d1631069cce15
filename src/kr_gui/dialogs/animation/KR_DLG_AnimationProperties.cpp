#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/animators/KR_DS_Animation.h"

wxIMPLEMENT_CLASS(KR_DLG_AnimationProperties, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_AnimationProperties, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_AnimationProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_AnimationProperties::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_AnimationProperties::KR_DLG_AnimationProperties(KR_DS_Animation* p_pcAnimation,
                                                       wxWindow* p_pcParent,
                                                       const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcAnimation(p_pcAnimation) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  if (m_pcAnimation) m_pcAnimation->AddToDialog(this, m_pcSizer);
  m_pcError = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 50));
  m_pcError->SetForegroundColour(*wxRED);
  m_pcSizer->Add(m_pcError, 0, wxEXPAND | wxALL, 5);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
}

KR_DLG_AnimationProperties::~KR_DLG_AnimationProperties() {
  while (GetEventHandler() != this) PopEventHandler(false);
}

void KR_DLG_AnimationProperties::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (m_pcAnimation && m_pcAnimation->OnDialogOk()) {
    Close(wxID_OK);
    return;
  }
  m_pcError->SetLabel(m_pcAnimation ? m_pcAnimation->GetLastError() : wxString());
  m_pcError->Refresh();
}

void KR_DLG_AnimationProperties::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

void KR_DLG_AnimationProperties::Close(int p_nResult) {
  // Shown without a modal loop (as tests show it), the dialog keeps the result and hides.
  if (IsModal()) {
    EndModal(p_nResult);
    return;
  }
  SetReturnCode(p_nResult);
  Hide();
}
