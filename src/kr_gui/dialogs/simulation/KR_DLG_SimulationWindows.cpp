// The simulation dialog's viewer windows: one per opened view, refreshed after new results,
// closed with their view or the dialog; and the x-axis choice they start.
#include <wx/listbox.h>
#include <wx/menu.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SelectXAxisVariable.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "krsim/Simulator.h"

// Opens a window for a view unless one of the open windows already shows it; the view's address
// decides, not its name. Windows of other kinds in the list are skipped by the cast. Being in
// m_lExternalWindows is what lets the refresh and close methods reach the window later.
void KR_DLG_Simulation::OpenViewInSeparateWindow(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  for (KR_DLG_ViewerWindow* l_pcWindow : m_lExternalWindows)
    if (auto* l_pcModelView = dynamic_cast<KR_DLG_ShowAllModelView*>(l_pcWindow))
      if (l_pcModelView->GetModelView() == p_pcView) {
        KR_LOGERROR_(wxT("this view(") + GetViewAttributeValue(p_pcView, wxT("Name")) +
                     wxT(") is already opened.  A view Can't be opened twice"));
        return;
      }
  KR_DLG_ShowAllModelView* l_pcWindow = NewViewWindow(p_pcView);
  // A dialog may show its views only in itself.
  if (!l_pcWindow) return;
  m_lExternalWindows.push_back(l_pcWindow);
  l_pcWindow->Show();
}

KR_DLG_ShowAllModelView* KR_DLG_Simulation::NewViewWindow(KR_DS_Metadata* p_pcView) {
  return new KR_DLG_ShowAllModelView(this, p_pcView, m_pcGraph);
}

// A view that already has a window is only logged by OpenViewInSeparateWindow, and the loop goes
// on with the rest.
void KR_DLG_Simulation::OnOpenAllViewsSeparately(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcGraph, return);
  KR_DS_Metadataclass* l_pcMetadataclass = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
  KR_CHECK_POINTER(l_pcMetadataclass, return);
  for (KR_DS_Metadata* l_pcView : *l_pcMetadataclass->GetElements()) OpenViewInSeparateWindow(l_pcView);
}

void KR_DLG_Simulation::OnOpenSelectedGraphViews(wxCommandEvent&) {
  if (!m_pcViewsListBox) return;
  wxArrayInt l_anRows;
  m_pcViewsListBox->GetSelections(l_anRows);
  // Sorted so that the windows open in list order. Each opened view also becomes the current one,
  // so the lowest selected row in the list is current at the end.
  std::sort(l_anRows.begin(), l_anRows.end());
  for (int l_nRow : l_anRows) {
    KR_DS_Metadata* l_pcView = FindView(m_pcViewsListBox->GetString(unsigned(l_nRow)));
    if (!l_pcView) continue;
    OpenViewInSeparateWindow(l_pcView);
    ChangeCurrentView(l_pcView);
  }
}

void KR_DLG_Simulation::OnMoreViewOptions(wxCommandEvent&) {
  // The menu can live on the stack because PopupMenu returns only after it has been closed.
  wxMenu l_cMenu;
  l_cMenu.Append(KR_ID_MENU_OPEN_SELECTED_VIEWS, wxT("Show Selected Views"));
  l_cMenu.Append(KR_ID_MENU_OPEN_ALL_VIEWS, wxT("Show All"));
  PopupMenu(&l_cMenu);
}

void KR_DLG_Simulation::RefreshExternalWindows() {
  // A refresh may close nothing, but work on a copy all the same: handlers can run inside it.
  const std::vector<KR_DLG_ViewerWindow*> l_apcWindows = m_lExternalWindows;
  for (KR_DLG_ViewerWindow* l_pcWindow : l_apcWindows) l_pcWindow->RefreshWindow();
}

// Passes one curve's new look to the window of the current view. Since OpenViewInSeparateWindow
// allows one window per view, the search stops at the first match; without such a window nothing
// happens.
void KR_DLG_Simulation::RefreshCurrentExternalView(int p_nCurve, wxString p_sColour, int p_nWidth, int p_nStyle) {
  for (KR_DLG_ViewerWindow* l_pcWindow : m_lExternalWindows)
    if (auto* l_pcModelView = dynamic_cast<KR_DLG_ShowAllModelView*>(l_pcWindow))
      if (l_pcModelView->GetModelView() == m_pcCurrentTablePlot) {
        l_pcWindow->RefreshCurrentWindow(p_nCurve, p_sColour, p_nWidth, p_nStyle);
        return;
      }
}

// Does nothing while m_bViewChange is false, which OnEditXAxis uses to hold the current view
// still. Unlike ChangeCurrentView it also moves the selection in the list box.
void KR_DLG_Simulation::ChangeViewTo(KR_DS_Metadata* p_pcView) {
  if (!m_bViewChange || !p_pcView || p_pcView == m_pcCurrentTablePlot) return;
  ChangeCurrentView(p_pcView);
  if (m_pcViewsListBox) {
    m_pcViewsListBox->DeselectAll();
    const wxString l_sName = GetViewAttributeValue(p_pcView, wxT("Name"));
    // Compares the row texts itself to respect case; as view names are unique, one row is
    // selected.
    for (unsigned l_nRow = 0; l_nRow < m_pcViewsListBox->GetCount(); ++l_nRow)
      if (m_pcViewsListBox->GetString(l_nRow) == l_sName) m_pcViewsListBox->SetSelection(int(l_nRow));
  }
}

// Only takes the window out of the list and does not destroy it. A window that is not in the list
// changes nothing.
void KR_DLG_Simulation::RemoveExternalWindow(KR_DLG_ViewerWindow* p_pcWindow) {
  m_lExternalWindows.erase(std::remove(m_lExternalWindows.begin(), m_lExternalWindows.end(), p_pcWindow),
                           m_lExternalWindows.end());
}

// Closes the windows of one view, or every window when p_pcView is null. The windows to keep are
// gathered in a second vector and stored at the end, because the loop is still walking
// m_lExternalWindows: nothing called inside it may add to or erase from that list.
void KR_DLG_Simulation::CloseExternalWindows(KR_DS_Metadata* p_pcView) {
  std::vector<KR_DLG_ViewerWindow*> l_apcKept;
  for (KR_DLG_ViewerWindow* l_pcWindow : m_lExternalWindows) {
    auto* l_pcModelView = dynamic_cast<KR_DLG_ShowAllModelView*>(l_pcWindow);
    if (p_pcView && (!l_pcModelView || l_pcModelView->GetModelView() != p_pcView)) {
      l_apcKept.push_back(l_pcWindow);
      continue;
    }
    // Detached first: the window must not reach back into a view or dialog that is going.
    l_pcWindow->RemoveExternalWindowsPointer();
    l_pcWindow->Destroy();
  }
  m_lExternalWindows = l_apcKept;
}

// Only choice 0 starts an export. The export window is switched to the caller's window for the
// duration of the call and then put back, so a nested call also returns to the window that was set
// before it.
void KR_DLG_Simulation::OnExportClicked(wxWindow* p_pcParent, int p_nChoice) {
  if (p_nChoice != 0) return;
  wxWindow* const l_pcKept = m_pcExportWindow;
  m_pcExportWindow = p_pcParent;
  OnExportToCSV();
  m_pcExportWindow = l_pcKept;
}

void KR_DLG_Simulation::OnEditXAxis(wxWindow* p_pcParent) {
  KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  if (m_pcMainSimulator->GetResultMatrix().empty()) return;
  // Set only after the early returns, so none of them can leave view changes blocked. While the
  // dialog is open ChangeViewTo is ignored, so the choice is written to the same view whose values
  // the dialog was given.
  m_bViewChange = false;
  // The map stores the address of the member, not a copy, so the dialog sees its present contents.
  m_mNodeNames[wxT("Time")] = &m_asTimeVariables;
  KR_DLG_SelectXAxisVariable l_cDialog(p_pcParent, &m_mNodeNames,
                                       GetViewAttributeValue(m_pcCurrentTablePlot, wxT("XAxisVariable")),
                                       GetViewAttributeValue(m_pcCurrentTablePlot, wxT("XAxisVariableName")));
  if (l_cDialog.ShowModal() == wxID_OK) {
    SetViewAttributeValue(m_pcCurrentTablePlot, wxT("XAxisVariable"), l_cDialog.GetChosenType());
    SetViewAttributeValue(m_pcCurrentTablePlot, wxT("XAxisVariableName"), l_cDialog.GetChosenName());
    // The axis title follows the chosen variable, replacing a title set earlier.
    SetViewAttributeValue(m_pcCurrentTablePlot, wxT("XAxisTitle"), l_cDialog.GetChosenName());
    UpdateXAxisValues();
    UpdateViewer(nullptr);
  }
  // Reached after OK and after Cancel alike; without it ChangeViewTo would stay without effect
  // from then on.
  m_bViewChange = true;
}
