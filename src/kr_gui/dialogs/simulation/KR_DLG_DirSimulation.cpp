/*
 * Builds the simulation dialog in its direct layout and routes view, plot and print buttons and
 * grid double clicks to virtual handlers, so a subclass overrides a handler without needing an
 * event table of its own. Commands that are not listed in the table go on to the table of
 * KR_DLG_Simulation. NewViewWindow is the hook that decides which window a view opens in; the
 * coloured stochastic subclass answers it with none.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_DirSimulation.h"

#include <wx/grid.h>

#include "kr_gui/dialogs/simulation/KR_DLG_DShowAllModelView.h"
#include "kr_gui/pictures/plot_enl.xpm.h"
#include "kr_gui/pictures/plot_shr.xpm.h"
#include "kr_gui/pictures/plot_zin.xpm.h"
#include "kr_gui/pictures/plot_zot.xpm.h"
#include "krsim/Simulator.h"

// The class info names wxDialog as the base, so IsKindOf and wxDynamicCast step from here straight
// to wxDialog.
wxIMPLEMENT_CLASS(KR_DLG_DirSimulation, wxDialog);
wxIMPLEMENT_CLASS(KR_DLG_DirColStSimulation, KR_DLG_DirSimulation);

// The view commands are buttons here; the simulation dialog's table routes the rest.
wxBEGIN_EVENT_TABLE(KR_DLG_DirSimulation, KR_DLG_Simulation)
  EVT_BUTTON(KR_ID_MENU_OPEN_SELECTED_VIEWS, KR_DLG_DirSimulation::OnOpenSelectedGraphViews)
  EVT_BUTTON(KR_ID_MENU_OPEN_ALL_VIEWS, KR_DLG_DirSimulation::OnOpenAllViewsSeparately)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_H_IN, KR_DLG_DirSimulation::OnPlotZoomH_In)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_H_OUT, KR_DLG_DirSimulation::OnPlotZoomH_Out)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_V_IN, KR_DLG_DirSimulation::OnPlotZoomV_In)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_V_OUT, KR_DLG_DirSimulation::OnPlotZoomV_Out)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_HV_IN, KR_DLG_DirSimulation::OnPlotZoomHV_In)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_HV_OUT, KR_DLG_DirSimulation::OnPlotZoomHV_Out)
  EVT_BUTTON(KR_ID_BUTTON_ZOOM_CENTRAL, KR_DLG_DirSimulation::OnPlotZoomCentral)
  EVT_BUTTON(KR_ID_BUTTON_SAVE_AREA, KR_DLG_DirSimulation::OnPlotSaveArea)
  EVT_BUTTON(KR_ID_BUTTON_PRINT, KR_DLG_DirSimulation::OnPrint)
  EVT_GRID_CELL_LEFT_DCLICK(KR_DLG_DirSimulation::OnColourClick)
  EVT_GRID_LABEL_LEFT_DCLICK(KR_DLG_DirSimulation::OnLabelDClick)
wxEND_EVENT_TABLE()

KR_DLG_DirSimulation::KR_DLG_DirSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused,
                                           wxString p_sTitle, long p_nStyle)
    : KR_DLG_Simulation(p_pcGraph, p_pcParent, p_sUnused, p_sTitle, p_nStyle, ViewsLayout::Direct) {}

void KR_DLG_DirSimulation::OnDlgCancel(wxCommandEvent& p_cEvent) {
  // Returning without Skip ends the event here, so this command closes neither the dialog nor its
  // view windows.
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  // NewViewWindow gave the view windows a pointer to this dialog, so they close before the base
  // handler ends it.
  CloseExternalWindows();
  KR_DLG_Simulation::OnDlgCancel(p_cEvent);
}

KR_DLG_ShowAllModelView* KR_DLG_DirSimulation::NewViewWindow(KR_DS_Metadata* p_pcView) {
  return new KR_DLG_DShowAllModelView(this, p_pcView, m_pcGraph);
}

// Each call makes a new bitmap from the compiled-in XPM data.
wxBitmap KR_DLG_DirSimulation::GetEnlargeBitmap() { return wxBitmap(plot_enl_xpm); }
wxBitmap KR_DLG_DirSimulation::GetShrinkBitmap() { return wxBitmap(plot_shr_xpm); }
wxBitmap KR_DLG_DirSimulation::GetZoomInBitmap() { return wxBitmap(plot_zin_xpm); }
wxBitmap KR_DLG_DirSimulation::GetZoomOutBitmap() { return wxBitmap(plot_zot_xpm); }

KR_DLG_DirColStSimulation::KR_DLG_DirColStSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                     wxString p_sUnused, wxString p_sTitle, long p_nStyle)
    : KR_DLG_DirSimulation(p_pcGraph, p_pcParent, p_sUnused, p_sTitle, p_nStyle) {}

// A caller has to accept null as "no window".
KR_DLG_ShowAllModelView* KR_DLG_DirColStSimulation::NewViewWindow(KR_DS_Metadata*) { return nullptr; }
