/*
 * Builds the window frame that simulation dialogs share and keeps the simulation mode of KR_Core
 * switched on while at least one of them exists. The constructor nests a scrolled column with
 * three section slots into the dialog, then counts itself in a static counter. The destructor
 * counts down and derives the mode from what is left. Filling the sections is left to derived
 * classes, whose OnInitDialog is reached through the bound event.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_BaseSimulation.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "kr_core/KR_Core.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

int KR_DLG_BaseSimulation::s_nOpenCount = 0;

KR_DLG_BaseSimulation::KR_DLG_BaseSimulation(wxWindow* p_pcParent, wxString, wxString p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(10, 10), wxDefaultSize,
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
  ResetError();
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  m_pcContentSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pcScrolledWindow = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxHSCROLL | wxVSCROLL);
  m_pcLeftSizer = new wxBoxSizer(wxVERTICAL);
  m_pcScrolledWindow->SetSizer(m_pcLeftSizer);
  m_pcScrolledWindow->SetScrollRate(5, 5);
  KR_WDG_WindowFit::KeepScrollBarsInSight(m_pcScrolledWindow);
  m_pcScrolledWindow->SetMinClientSize(wxSize(400, 500));
  m_pcContentSizer->Add(m_pcScrolledWindow, 1, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(m_pcContentSizer, 1, wxEXPAND | wxALL, 5);

  m_pcModelSectionSizer = new wxBoxSizer(wxVERTICAL);
  m_pcSimulatorSectionSizer = new wxBoxSizer(wxVERTICAL);
  m_pcExportSectionSizer = new wxBoxSizer(wxVERTICAL);
  // The order in this list is the order on screen; a separating line follows each slot, the last
  // one too.
  for (wxBoxSizer* l_pcSlot : {m_pcModelSectionSizer, m_pcSimulatorSectionSizer, m_pcExportSectionSizer}) {
    m_pcLeftSizer->Add(l_pcSlot);
    m_pcLeftSizer->Add(new wxStaticLine(m_pcScrolledWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxLI_HORIZONTAL),
                       0, wxEXPAND | wxALL, 5);
  }
  // These four are created but not yet placed in any sizer, so the fit below takes no account of
  // them.
  m_pcSimulatorConfigSizer = new wxBoxSizer(wxVERTICAL);
  m_pcModelConfigSizer = new wxBoxSizer(wxVERTICAL);
  m_pcExportConfigSizer = new wxBoxSizer(wxVERTICAL);
  m_pcViewsSizer = new wxBoxSizer(wxVERTICAL);

  SetSizerAndFit(m_pcMainSizer);
  // The event reaches the pure virtual OnInitDialog through DispatchInitDialog, so the derived
  // class's version runs.
  Bind(wxEVT_INIT_DIALOG, &KR_DLG_BaseSimulation::DispatchInitDialog, this);

  ++s_nOpenCount;
  KR_Core::Instance()->SetSimulationMode(true);
}

KR_DLG_BaseSimulation::~KR_DLG_BaseSimulation() {
  // Counted down before the mode is set: with two dialogs open, closing one leaves 1 and the mode
  // stays on; closing the other gives 0 and ends it.
  --s_nOpenCount;
  KR_Core::Instance()->SetSimulationMode(s_nOpenCount > 0);
  // The menus, which tell the status bar why the token game waits for the simulation windows,
  // are brought up to date only when one opens: once the last window is gone they are asked
  // again, so that the status bar takes the reason back at once.
  if (s_nOpenCount == 0)
    if (KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe())
      l_pcMain->CallAfter([l_pcMain] { l_pcMain->UpdateWindowUI(wxUPDATE_UI_RECURSE); });
}
