/*
 * Shows the controls that an interaction command adds for itself and sends their events back to
 * it. The constructor lets the command fill the sizer first and then puts the buttons below. OK
 * lets the command take its values before the dialog ends, while Cancel ends it without asking the
 * command.
 */
#include "kr_gui/dialogs/interaction/KR_DLG_IACommandConfigure.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "kr_gui/interaction/KR_IA_Command_Colorize.h"
#include "kr_gui/interaction/KR_IA_Command_Insert.h"

wxIMPLEMENT_CLASS(KR_DLG_IACommandConfigure, wxDialog);

KR_DLG_IACommandConfigure::KR_DLG_IACommandConfigure(wxWindow* p_pcParent, KR_IA_Command* p_pcCommand)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Command Configuration"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcCommand(p_pcCommand) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  if (m_pcCommand) m_pcCommand->AddToConfigDialog(this, m_pcSizer);
  m_pcSizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_pcSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &KR_DLG_IACommandConfigure::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_IACommandConfigure::OnDlgCancel, this, wxID_CANCEL);
  // Identifiers 1 and 5 are those of controls the commands add, so both sides must agree on them.
  // The handlers check the command's type and ignore the event for other kinds.
  Bind(wxEVT_COLOURPICKER_CHANGED, &KR_DLG_IACommandConfigure::OnChooseColor, this, 1);
  Bind(wxEVT_BUTTON, &KR_DLG_IACommandConfigure::OnSetCurrentNode, this, 5);
}

void KR_DLG_IACommandConfigure::OnDlgOk(wxCommandEvent&) {
  // Must come before Finish, while the command's controls and handlers are still in place.
  if (m_pcCommand) m_pcCommand->OnConfigDialogOk();
  Finish(wxID_OK);
}

void KR_DLG_IACommandConfigure::OnDlgCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

void KR_DLG_IACommandConfigure::OnChooseColor(wxColourPickerEvent& p_cEvent) {
  if (auto* l_pcColorize = dynamic_cast<KR_IA_Command_Colorize*>(m_pcCommand))
    l_pcColorize->OnChooseColor(p_cEvent);
}

void KR_DLG_IACommandConfigure::OnSetCurrentNode(wxCommandEvent& p_cEvent) {
  if (auto* l_pcInsert = dynamic_cast<KR_IA_Command_Insert*>(m_pcCommand))
    l_pcInsert->OnSetCurrentNode(p_cEvent);
}

// Handlers are popped until the dialog is its own handler again, because a window must not be
// destroyed with foreign handlers on its stack. Passing false leaves them undeleted. EndModal is
// valid only for a modal dialog, so a modeless one stores the code and hides.
void KR_DLG_IACommandConfigure::Finish(int p_nCode) {
  while (GetEventHandler() != this) PopEventHandler(false);
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
}
