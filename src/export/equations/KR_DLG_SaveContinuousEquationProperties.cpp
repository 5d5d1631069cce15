/*
 * Lays out the dialog around controls that the export supplies and passes OK on to the export. The
 * bound values are transferred before the export is asked, since it judges the values and not the
 * controls. The dialog works shown modally or not, and without an export it offers just the
 * message line and the buttons.
 */
#include "export/equations/KR_DLG_SaveContinuousEquationProperties.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "export/equations/KR_ExportContPed2LaTeX.h"

wxIMPLEMENT_CLASS(KR_DLG_SaveContinuousEquationProperties, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_SaveContinuousEquationProperties, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_SaveContinuousEquationProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_SaveContinuousEquationProperties::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_SaveContinuousEquationProperties::KR_DLG_SaveContinuousEquationProperties(KR_ExportContPed2LaTeX* p_pcExport,
                                                                                 wxWindow* p_pcParent,
                                                                                 const wxString& p_sTitle,
                                                                                 long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcExport(p_pcExport) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  if (m_pcExport) m_pcExport->AddToSaveContinuousEquationDialog(this, m_pcSizer);
  // Blank, wide enough for a message.
  m_pcStaticTextError = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 50));
  m_pcStaticTextError->SetForegroundColour(*wxRED);
  m_pcSizer->Add(m_pcStaticTextError, 0, wxALL | wxEXPAND, 5);
  m_pcSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  // Fitting has to come after the last control is added, because the size and the minimum size are
  // taken from the sizer's content.
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
}

void KR_DLG_SaveContinuousEquationProperties::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (m_pcExport && !m_pcExport->OnSaveContinuousEquationPropertiesOK()) {
    m_pcStaticTextError->SetLabel(m_pcExport->GetLastError());
    m_pcStaticTextError->Refresh();
    return;
  }
  // EndModal is meant for a dialog shown with ShowModal. Shown otherwise, the dialog stores the
  // return code and hides, so its owner can still read the result.
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
    Hide();
  }
}

void KR_DLG_SaveContinuousEquationProperties::OnDlgCancel(wxCommandEvent&) {
  if (IsModal()) {
    EndModal(wxID_CANCEL);
  } else {
    SetReturnCode(wxID_CANCEL);
    Hide();
  }
}
