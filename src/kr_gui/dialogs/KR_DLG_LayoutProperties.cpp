/*
 * Asks for a layout method and a scope, then runs the layout on a document. OnDlgOk calls
 * RunLayout, which hands this dialog to KR_LayoutGraphviz, through the document's command
 * processor if there is one. GetLayout and GetView expose the two choices.
 */
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"

#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/commands/KR_CMD_Layout.h"
#include "kr_gui/layout/KR_LayoutGraphviz.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_FirstShow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

wxIMPLEMENT_CLASS(KR_DLG_LayoutProperties, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_LayoutProperties, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_LayoutProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_LayoutProperties::OnDlgCancel)
wxEND_EVENT_TABLE()

namespace {
constexpr int g_nViewBoxId = 12163;
}  // namespace

KR_DLG_LayoutProperties::KR_DLG_LayoutProperties(KR_GUI_Mainframe* p_pcParent, KR_MDI_Doc* p_pcDoc,
                                                 const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcDoc(p_pcDoc) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);

  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(this, wxID_ANY, wxT("Layout:")), 0, wxRIGHT, 5);
  const wxString l_asLayouts[] = {wxT("FMMM"), wxT("Planarization"), wxT("Sugiyama")};
  // The count must match the label array. GetLayout returns the label itself, so renaming an entry
  // changes what its callers get.
  m_pcLayoutChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, l_asLayouts);
  m_pcLayoutChoice->SetSelection(0);
  l_pcRow->Add(m_pcLayoutChoice, 1);
  m_pcSizer->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);

  const wxString l_asViews[] = {wxT("layout only current view"), wxT("layout all views")};
  m_pcViewBox = new wxRadioBox(this, g_nViewBoxId, wxT("Choose View"), wxDefaultPosition,
                               wxDefaultSize, 2, l_asViews, 1, wxRA_SPECIFY_COLS);
  m_pcViewBox->SetSelection(0);
  m_pcSizer->Add(m_pcViewBox, 0, wxEXPAND | wxALL, 5);

  m_pcSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcSizer);
  KR_GUI_WidenForTitle(this);
  // Centring comes last, so that it works with the final size.
  Centre();
}

wxString KR_DLG_LayoutProperties::GetLayout() const { return m_pcLayoutChoice->GetStringSelection(); }

// True stands for all views (entry 1), false for the current view only (entry 0, the preset).
bool KR_DLG_LayoutProperties::GetView() const { return m_pcViewBox->GetSelection() == 1; }

bool KR_DLG_LayoutProperties::RunLayout() {
  KR_StopWatch l_cWatch(wxT("Doing Layout"), wxT("Finished layout in"));
  std::unique_ptr<wxBusyInfo> l_pcBusy;
  // The notice appears only when the dialog is on screen and lasts until the pointer goes out of
  // scope on return.
  if (IsShown()) l_pcBusy = std::make_unique<wxBusyInfo>(wxT("Please wait, layout in progress..."));
  // Without a document or command processor the layout runs directly and cannot be undone.
  // Otherwise Submit executes the command before returning and takes ownership of it. The callback
  // holds a plain pointer to this dialog, so it may run only while the dialog exists.
  if (!m_pcDoc || !m_pcDoc->GetCommandProcessor()) {
    KR_LayoutGraphviz l_cLayout;
    return l_cLayout.Visualization(this, m_pcDoc);
  }
  // One undo step for the whole layout, over every net it touched.
  return m_pcDoc->GetCommandProcessor()->Submit(new KR_CMD_Layout(m_pcDoc, [this]() {
    KR_LayoutGraphviz l_cLayout;
    return l_cLayout.Visualization(this, m_pcDoc);
  }));
}

void KR_DLG_LayoutProperties::OnDlgOk(wxCommandEvent& p_cEvent) {
  // The result is not used: the dialog closes whether or not the layout succeeded.
  RunLayout();
  p_cEvent.Skip();
}

void KR_DLG_LayoutProperties::OnDlgCancel(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }
