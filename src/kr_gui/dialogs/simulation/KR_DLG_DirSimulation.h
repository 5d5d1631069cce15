// The direct simulation dialogs: the simulation dialog in the layout of a direct run, whose views
// box offers "Show Selected Views", "Show All", "Add a New View" and "Remove Views" and holds the
// start and run-time rows. Abstract: a concrete dialog supplies the simulator and the hooks of
// KR_DLG_Simulation. KR_DLG_DirSimulation shows a view in a KR_DLG_DShowAllModelView window;
// KR_DLG_DirColStSimulation, for coloured stochastic runs, shows views only in itself and keeps
// the export type its subclass sets.
#pragma once
#include <wx/bitmap.h>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

class wxGridEvent;

class KR_DLG_DirSimulation : public KR_DLG_Simulation {
 public:
  // The third argument is not used.
  KR_DLG_DirSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle,
                       long p_nStyle);

  // Refused while the simulator runs; otherwise the view windows close with the dialog, also when
  // it runs modally.
  void OnDlgCancel(wxCommandEvent& p_cEvent) override;
  KR_DLG_ShowAllModelView* NewViewWindow(KR_DS_Metadata* p_pcView) override;

  // --- for a concrete dialog that adds plot or grid controls ---
  // The plot buttons' ids (12270 to 12276, 12279, 12281) and a grid's double clicks come here;
  // nothing happens unless a subclass says what.
  virtual void OnColourClick(wxGridEvent&) {}
  virtual void OnLabelDClick(wxGridEvent&) {}
  virtual void OnPlotZoomH_In(wxCommandEvent&) {}
  virtual void OnPlotZoomH_Out(wxCommandEvent&) {}
  virtual void OnPlotZoomV_In(wxCommandEvent&) {}
  virtual void OnPlotZoomV_Out(wxCommandEvent&) {}
  virtual void OnPlotZoomHV_In(wxCommandEvent&) {}
  virtual void OnPlotZoomHV_Out(wxCommandEvent&) {}
  virtual void OnPlotZoomCentral(wxCommandEvent&) {}
  virtual void OnPlotSaveArea(wxCommandEvent&) {}
  virtual void OnPrint(wxCommandEvent&) {}
  // Pictures for such buttons: 20 x 20 (enlarge, shrink) and 20 x 18 (zoom in, zoom out).
  virtual wxBitmap GetEnlargeBitmap();
  virtual wxBitmap GetShrinkBitmap();
  virtual wxBitmap GetZoomInBitmap();
  virtual wxBitmap GetZoomOutBitmap();

 private:
  wxDECLARE_CLASS(KR_DLG_DirSimulation);
  wxDECLARE_EVENT_TABLE();
};

class KR_DLG_DirColStSimulation : public KR_DLG_DirSimulation {
 public:
  KR_DLG_DirColStSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle,
                            long p_nStyle);

  // None: a view already shown in a window of a subclass is still refused with a log line.
  KR_DLG_ShowAllModelView* NewViewWindow(KR_DS_Metadata* p_pcView) override;

 private:
  wxDECLARE_CLASS(KR_DLG_DirColStSimulation);
};
