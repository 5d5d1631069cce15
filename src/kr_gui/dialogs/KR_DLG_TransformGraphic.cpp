/*
 * Asks for a rotation, flip or mirroring and has the view carry it out on the given graphics. The
 * radio box picks the action and switches the angle field on for rotation only. On OK the
 * validator moves the angle into m_nAngle, DoAction calls the view, and the dialog closes; until
 * then the graphics are untouched.
 */
#include "kr_gui/dialogs/KR_DLG_TransformGraphic.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "kr_gui/mdi/KR_MDI_View.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_DLG_TransformGraphic, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_TransformGraphic, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_TransformGraphic::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_TransformGraphic::OnDlgCancel)
  EVT_RADIOBOX(KR_DLG_TransformGraphic::kActionBoxId, KR_DLG_TransformGraphic::OnRadiobox)
wxEND_EVENT_TABLE()

KR_DLG_TransformGraphic::KR_DLG_TransformGraphic(wxWindow* p_pcParent, KR_MDI_View* p_pcView,
                                                 std::list<KR_Graphic*>* p_plGraphics,
                                                 const wxRealPoint& p_cReference,
                                                 const wxSize& p_cSize, const wxString& p_sTitle,
                                                 long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_cReference(p_cReference),
      m_cSize(p_cSize),
      m_plGraphics(p_plGraphics),
      m_pcView(p_pcView) {
  // The graphics list and the view are kept as plain pointers, so both must outlive the dialog up
  // to DoAction.
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  // The validator writes to m_nAngle only during TransferDataFromWindow; DoAction would otherwise
  // work with an old angle.
  m_pcAngleField = new wxTextCtrl(this, wxID_ANY, wxT("90"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxGenericValidator(&m_nAngle));
  // The order is binding: DoAction switches on the index, and OnRadiobox looks for the word
  // "Rotate" in the label.
  const wxString l_asActions[] = {wxT("Rotate"), wxT("Flip (vertical)"), wxT("Mirror (horizontal)")};
  m_pcActionBox = new wxRadioBox(this, kActionBoxId, wxT("Action"), wxDefaultPosition,
                                 wxDefaultSize, 3, l_asActions, 1, wxRA_SPECIFY_COLS);
  m_pcActionBox->SetSelection(0);
  l_pcSizer->Add(m_pcActionBox, 0, wxEXPAND | wxALL, 5);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(this, wxID_ANY, wxT("Angle:")), 0, wxRIGHT, 5);
  l_pcRow->Add(m_pcAngleField, 1, 0, 0);
  l_pcSizer->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcSizer);
  Centre(wxBOTH);
}

void KR_DLG_TransformGraphic::OnRadiobox(wxCommandEvent&) {
  if (!m_pcAngleField || !m_pcActionBox) return;
  m_pcAngleField->Enable(m_pcActionBox->GetStringSelection().Contains(wxT("Rotate")));
}

// Rotation uses both coordinates of the reference point, flip its x only and mirror its y only.
// With no selection, the default branch returns false.
bool KR_DLG_TransformGraphic::DoAction() {
  if (!m_pcActionBox || !m_pcView) return false;
  switch (m_pcActionBox->GetSelection()) {
    case 0:
      return m_pcView->DoRotate(m_plGraphics, m_cReference.x, m_cReference.y,
                                static_cast<double>(m_nAngle));
    case 1:
      return m_pcView->DoFlip(m_plGraphics, m_cReference.x);
    case 2:
      return m_pcView->DoMirror(m_plGraphics, m_cReference.y);
    default:
      return false;
  }
}

void KR_DLG_TransformGraphic::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  DoAction();
  // EndModal is allowed only while the dialog runs modally; shown modeless, it stores the return
  // code and hides, without being destroyed.
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
    Show(false);
  }
}

// Skip hands the event on to wxDialog, whose own handling closes the dialog with the cancel code.
void KR_DLG_TransformGraphic::OnDlgCancel(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }
