/*
 * Lays out the export frame and turns what the user entered into a request for the animation. The
 * constructor builds the controls on one panel and keeps pointers to those read later; GetRequest
 * collects their values and OnOK passes them on. The step numbers travel as plain text and are not
 * checked here. The index of the chosen option ties the radio box, the reset of the step fields
 * and the kind in the request together, so the order of its labels matters.
 */
#include "kr_gui/dialogs/animation/KR_DLG_ExportDetails.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {
enum { KR_ID_EXPORT_FILE = 0, KR_ID_EXPORT_START, KR_ID_EXPORT_EVERY, KR_ID_EXPORT_STOP,
       KR_ID_EXPORT_OPTIONS };
}  // namespace

// The buttons and the radio box are children of the panel, but command events climb to the parent
// window, so a table on the frame catches them.
wxBEGIN_EVENT_TABLE(Export, wxFrame)
  EVT_BUTTON(wxID_OK, Export::OnOK)
  EVT_BUTTON(wxID_CANCEL, Export::OnExit)
  EVT_RADIOBOX(KR_ID_EXPORT_OPTIONS, Export::OnRadioChoice)
wxEND_EVENT_TABLE()

Export::Export(const wxString& p_sTitle, KR_DS_PedAnimation* p_pcAnimation)
    : wxFrame(nullptr, wxID_ANY, p_sTitle), m_pcAnimation(p_pcAnimation) {
  auto* l_pcPanel = new wxPanel(this, wxID_ANY);
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  const int l_nRow = wxEXPAND | wxALL;

  auto* l_pcFileRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcFileRow->Add(new wxStaticText(l_pcPanel, wxID_ANY, wxT("File Name")), 0, wxRIGHT, 30);
  m_pcFile = new wxFilePickerCtrl(
      l_pcPanel, KR_ID_EXPORT_FILE, wxFileName(wxGetCwd(), wxT("export")).GetFullPath(),
      wxEmptyString, wxT("*.*"), wxDefaultPosition, wxDefaultSize,
      wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT | wxFLP_USE_TEXTCTRL);
  KR_WDG_WindowFit::WidenPathField(m_pcFile);
  l_pcFileRow->Add(m_pcFile, 1, wxRIGHT, 30);
  l_pcTop->Add(l_pcFileRow, 0, l_nRow, 5);
  l_pcTop->Add(new wxStaticLine(l_pcPanel, wxID_ANY), 0, l_nRow, 5);
  l_pcTop->Add(new wxStaticText(l_pcPanel, wxID_ANY, wxT("Step Details")), 0, l_nRow, 5);
  l_pcTop->Add(new wxStaticLine(l_pcPanel, wxID_ANY), 0, l_nRow, 5);

  // Adds a labelled row and returns its text control. The row goes into the top sizer at once, so
  // the order of the calls below is the order on screen.
  auto l_fField = [&](const wxString& p_sLabel, int p_nId, const wxString& p_sValue) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(l_pcPanel, wxID_ANY, p_sLabel), 0, wxALL, 5);
    auto* l_pcText = new wxTextCtrl(l_pcPanel, p_nId, p_sValue);
    l_pcRow->Add(l_pcText, 1, wxEXPAND);
    l_pcTop->Add(l_pcRow, 0, l_nRow, 5);
    return l_pcText;
  };
  m_pcStart = l_fField(wxT("Start"), KR_ID_EXPORT_START, wxT("1"));
  m_pcEvery = l_fField(wxT("Every"), KR_ID_EXPORT_EVERY, wxT("1"));
  m_pcStop = l_fField(wxT("Stop"), KR_ID_EXPORT_STOP, wxT("100"));

  const wxString l_asChoices[] = {wxT("Markings"), wxT("Step sequences")};
  m_pcOptions = new wxRadioBox(l_pcPanel, KR_ID_EXPORT_OPTIONS, wxT("Export Options"),
                               wxDefaultPosition, wxDefaultSize, 2, l_asChoices, 1,
                               wxRA_SPECIFY_ROWS);
  // SetSelection sends no event, so OnRadioChoice does not run here; the start values 1, 1 and 100
  // above have to agree with the ones it sets.
  m_pcOptions->SetSelection(0);
  l_pcTop->Add(m_pcOptions, 0, l_nRow, 5);

  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcOk = new wxButton(l_pcPanel, wxID_OK, wxT("OK"));
  l_pcOk->SetDefault();
  l_pcButtons->Add(l_pcOk, 1, wxEXPAND | wxLEFT | wxRIGHT, 75);
  l_pcButtons->Add(new wxButton(l_pcPanel, wxID_CANCEL, wxT("Cancel")), 1,
                   wxEXPAND | wxLEFT | wxRIGHT, 75);
  l_pcTop->Add(l_pcButtons, 0, l_nRow, 5);

  l_pcPanel->SetSizerAndFit(l_pcTop);
  SetMinSize(l_pcTop->GetMinSize());
  Fit();
  Layout();
}

KR_DS_ExportRequest Export::GetRequest() const {
  KR_DS_ExportRequest l_cRequest;
  l_cRequest.m_sFile = m_pcFile->GetPath();
  l_cRequest.m_sStart = m_pcStart->GetValue();
  l_cRequest.m_sEvery = m_pcEvery->GetValue();
  l_cRequest.m_sStop = m_pcStop->GetValue();
  l_cRequest.m_nKind = m_pcOptions->GetSelection();
  return l_cRequest;
}

// The weak reference turns null when the animation is deleted, which leads to the message. The
// frame closes in both cases, so the typed values are gone even if the animation refuses them.
void Export::OnOK(wxCommandEvent&) {
  if (m_pcAnimation)
    m_pcAnimation->ExportDetails(GetRequest());
  else
    KR_MESSAGEBOX(wxT("The token game has ended; nothing was recorded."), wxT("Error"),
                  wxOK | wxICON_ERROR);
  Close(true);
}

void Export::OnExit(wxCommandEvent&) { Close(true); }

// With Start 5, Every 2 and Stop 40, a click on the second option gives 1, 1 and 100, with Start
// and Every read-only and Stop still open to typing. Going back to the first option resets the
// values again and unlocks both.
void Export::OnRadioChoice(wxCommandEvent&) {
  const bool l_bMarkings = m_pcOptions->GetSelection() == 0;
  for (wxTextCtrl* l_pcField : {m_pcStart, m_pcEvery}) {
    l_pcField->Clear();
    l_pcField->SetValue(wxT("1"));
    l_pcField->SetEditable(l_bMarkings);
  }
  m_pcStop->Clear();
  m_pcStop->SetValue(wxT("100"));
}
