// The thin base of every simulation dialog: the frame of the layout (a scrolled column of three
// section slots beside nothing yet) and the count of open simulation dialogs, which keeps the
// registry's simulation mode on while any of them exists.
#pragma once
#include <wx/dialog.h>

#include "kr_core/KR_Error.h"

class wxBoxSizer;
class wxCollapsiblePane;
class wxScrolledWindow;
class wxTextCtrl;
class wxWindow;

class KR_DLG_BaseSimulation : public wxDialog, public KR_Error {
 public:
  // The second argument is accepted and not used.
  KR_DLG_BaseSimulation(wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle, long p_nStyle);
  ~KR_DLG_BaseSimulation() override;

  // Run once when the toolkit initialises the shown dialog.
  virtual void OnInitDialog(wxInitDialogEvent& p_cEvent) = 0;

  // Simulation dialogs that exist now.
  static int GetOpenCount() { return s_nOpenCount; }

 protected:
  wxScrolledWindow* m_pcScrolledWindow = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  wxBoxSizer* m_pcContentSizer = nullptr;
  wxBoxSizer* m_pcLeftSizer = nullptr;
  wxBoxSizer* m_pcModelSectionSizer = nullptr;
  wxBoxSizer* m_pcSimulatorSectionSizer = nullptr;
  wxBoxSizer* m_pcExportSectionSizer = nullptr;
  // Content sizers, attached by the layout.
  wxBoxSizer* m_pcModelConfigSizer = nullptr;
  wxBoxSizer* m_pcSimulatorConfigSizer = nullptr;
  wxBoxSizer* m_pcExportConfigSizer = nullptr;
  wxBoxSizer* m_pcViewsSizer = nullptr;
  wxCollapsiblePane* m_pcModelConfigPane = nullptr;
  wxCollapsiblePane* m_pcSimulatorConfigPane = nullptr;
  wxCollapsiblePane* m_pcExportConfigPane = nullptr;
  wxWindow* m_pcModelConfigWindow = nullptr;
  wxWindow* m_pcSimulatorConfigWindow = nullptr;
  wxWindow* m_pcExportConfigWindow = nullptr;
  wxTextCtrl* m_pcIntervalStartTextCtrl = nullptr;
  wxTextCtrl* m_pcIntervalEndTextCtrl = nullptr;
  wxTextCtrl* m_pcIntervalSplittingTextCtrl = nullptr;
  wxWindow* m_pcViewsPanel = nullptr;

 private:
  void DispatchInitDialog(wxInitDialogEvent& p_cEvent) { OnInitDialog(p_cEvent); }

  // A plain on/off mode would end with the first dialog closed while another may still run.
  static int s_nOpenCount;
};
