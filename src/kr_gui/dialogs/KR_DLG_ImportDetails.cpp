/*
 * Shows a small frame with a file picker and passes the chosen path to an animation. OnOK and
 * OnExit both end in closing the frame, and only OnOK calls the animation, which the frame does
 * not own.
 */
#include "kr_gui/dialogs/KR_DLG_ImportDetails.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

// Unlike wxDialog, wxFrame has no handling of its own for the OK and Cancel ids, so both are wired
// here.
wxBEGIN_EVENT_TABLE(Import, wxFrame)
  EVT_BUTTON(wxID_CANCEL, Import::OnExit)
  EVT_BUTTON(wxID_OK, Import::OnOK)
wxEND_EVENT_TABLE()

Import::Import(KR_DS_PedAnimation* p_pcAnimation, const wxString& p_sTitle)
    : wxFrame(nullptr, wxID_ANY, p_sTitle), m_pcAnimation(p_pcAnimation) {
  auto* l_pcPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(l_pcPanel, wxID_ANY, wxT("Choose file")), 0, wxRIGHT, 30);
  // The text field allows typing, and the style does not demand an existing file, so ImportDetails
  // may receive a path that cannot be opened. An untouched picker gives the preset name.
  m_pcFile = new wxFilePickerCtrl(l_pcPanel, wxID_ANY, wxT("import.tseq"), wxEmptyString,
                                  wxT("*.tseq"), wxDefaultPosition, wxDefaultSize,
                                  wxFLP_OPEN | wxFLP_USE_TEXTCTRL);
  KR_WDG_WindowFit::WidenPathField(m_pcFile);
  l_pcRow->Add(m_pcFile, 0, wxRIGHT, 30);
  l_pcTop->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
  l_pcTop->Add(new wxStaticLine(l_pcPanel, wxID_ANY), 0, wxEXPAND | wxALL, 5);
  auto* l_pcOk = new wxButton(l_pcPanel, wxID_OK, wxT("OK"));
  l_pcOk->SetDefault();
  l_pcButtons->Add(l_pcOk, 0, wxEXPAND | wxLEFT, 30);
  l_pcButtons->Add(new wxButton(l_pcPanel, wxID_CANCEL, wxT("Cancel")), 0, wxLEFT | wxRIGHT, 30);
  l_pcTop->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  SetMinSize(l_pcTop->GetMinSize());
  l_pcPanel->SetSizerAndFit(l_pcTop);
  Fit();
  Layout();
}

void Import::OnOK(wxCommandEvent&) {
  // The path is read before closing, while the picker still exists. Without an animation the frame
  // just closes.
  if (m_pcAnimation) m_pcAnimation->ImportDetails(m_pcFile->GetPath());
  Close(true);
}

void Import::OnExit(wxCommandEvent&) { Close(true); }
