/*
 * Lays out the frame's controls, wires their events to virtual handlers and holds the one result
 * viewer drawn in it. User actions arrive through bindings made in the constructor; closing,
 * hiding the node column and disconnecting are handled here, the rest in subclasses. The viewer is
 * built on demand into the sizer made by the constructor and shares the window's vector of x
 * values. Two flags, connected and node list shown, decide which controls are enabled and what the
 * buttons say, so code that changes a flag must update the labels and layout with it.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/viewers/KR_DS_HistogramPlotViewer.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"

// Gives the abstract class its wxWidgets run-time type with wxFrame as base, the counterpart of
// wxDECLARE_CLASS in the class. An abstract class cannot be created by name, so the plain form is
// used, not the dynamic one.
wxIMPLEMENT_CLASS(KR_DLG_ViewerWindow, wxFrame);

// Builds the layout top down: a main row with the viewer on the left and the node list on the
// right, then two rows of controls. No viewer is created here, so m_pcResultViewer stays null
// until CreateResultViewer runs.
KR_DLG_ViewerWindow::KR_DLG_ViewerWindow(KR_DLG_Simulation* p_pcParent)
    : wxFrame(p_pcParent, wxID_ANY, wxT("Show all views"), wxDefaultPosition, wxSize(800, 750),
              wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT),
      m_pcParentWnd(p_pcParent) {
  m_pcTopSizer = new wxBoxSizer(wxVERTICAL);
  m_pcMainRowSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcViewerColumn = new wxBoxSizer(wxVERTICAL);
  m_pcViewerSizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Viewer"));
  l_pcViewerColumn->Add(m_pcViewerSizer, 1, wxEXPAND, 0);
  // Proportion 1 against 0 for the node column below: extra width goes to the viewer, and hiding
  // the node column hands its width over too.
  m_pcMainRowSizer->Add(l_pcViewerColumn, 1, wxEXPAND | wxALL, 5);
  m_pcNodeColumnSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcNodeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Select an item to view"));
  m_pcPlaceChoiceCheckListBox = new wxCheckListBox(this, KR_ID_VIEWERWINDOW_NODELIST, wxDefaultPosition,
                                                   wxSize(200, 200));
  l_pcNodeBox->Add(m_pcPlaceChoiceCheckListBox, 1, wxEXPAND | wxALL, 5);
  m_pcSelectClearAllChkBox = new wxCheckBox(this, KR_ID_VIEWERWINDOW_SELECTALL, wxT("Select/deselect all"),
                                            wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
  // Without wxCHK_ALLOW_3RD_STATE_FOR_USER a click toggles only between checked and unchecked; the
  // undetermined state can be set by code alone.
  m_pcSelectClearAllChkBox->Set3StateValue(wxCHK_UNDETERMINED);
  l_pcNodeBox->Add(m_pcSelectClearAllChkBox, 0, wxEXPAND, 0);
  m_pcNodeColumnSizer->Add(l_pcNodeBox, 1, wxEXPAND, 0);
  m_pcMainRowSizer->Add(m_pcNodeColumnSizer, 0, wxEXPAND | wxALL, 5);
  m_pcTopSizer->Add(m_pcMainRowSizer, 1, wxEXPAND, 0);

  auto* l_pcFirstRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcTypeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Viewer Type"));
  // These are the names that CreateResultViewer compares with, so a new type has to be added in
  // both places, and the count passed to wxChoice raised.
  const wxString l_asTypes[] = {wxT("Tabular"), wxT("xyPlot"), wxT("Histogram")};
  m_pcChoiceResultViewer =
      new wxChoice(this, KR_ID_VIEWERWINDOW_VIEWERTYPE, wxDefaultPosition, wxSize(129, -1), 3, l_asTypes);
  l_pcTypeBox->Add(m_pcChoiceResultViewer, 0, wxALL, 1);
  m_pcEditButton = new wxButton(this, KR_ID_VIEWERWINDOW_EDIT, wxT("Edit"));
  l_pcTypeBox->Add(m_pcEditButton, 0, wxALL, 1);
  l_pcFirstRow->Add(l_pcTypeBox, 0, wxALL, 5);
  auto* l_pcExportBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Export"));
  const wxString l_asExports[] = {wxT("CSV Export"), wxT("Image Export")};
  // Needs no id of its own, since no event is bound to it; the Export button has the binding.
  m_pcChoiceExportType = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, l_asExports);
  m_pcChoiceExportType->SetSelection(0);
  l_pcExportBox->Add(m_pcChoiceExportType, 0, wxALL, 1);
  l_pcExportBox->Add(new wxButton(this, KR_ID_VIEWERWINDOW_EXPORT, wxT("Export")), 0, wxALL, 1);
  l_pcFirstRow->Add(l_pcExportBox, 0, wxALL, 5);
  m_pcTopSizer->Add(l_pcFirstRow, 0, wxALL, 1);

  auto* l_pcSecondRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pcXAxisButton = new wxButton(this, KR_ID_VIEWERWINDOW_XAXIS, wxT("Change X Axis"));
  m_pcEditNodeListButton = new wxButton(this, KR_ID_VIEWERWINDOW_EDITNODELIST, wxT("Edit Node List"));
  m_pcShowHideButton = new wxButton(this, KR_ID_VIEWERWINDOW_HIDENODELIST, wxT("Hide Node List"), wxDefaultPosition,
                                    wxSize(125, -1));
  m_pcRefreshButton = new wxButton(this, KR_ID_VIEWERWINDOW_REFRESH, wxT("Refresh"));
  m_pcDisconnectButton = new wxButton(this, KR_ID_VIEWERWINDOW_DISCONNECT, wxT("Disconnect"));
  m_pcDisconnectButton->SetToolTip(wxT("Turn automatic refresh on/off"));
  // The buttons appear in the order of this list. Close is not kept in a member, because nothing
  // here relabels or disables it; its id, wxID_CANCEL, ties it to the binding below.
  for (wxButton* l_pcButton : {m_pcXAxisButton, m_pcEditNodeListButton, m_pcShowHideButton, m_pcRefreshButton,
                               m_pcDisconnectButton, new wxButton(this, wxID_CANCEL, wxT("Close"))})
    l_pcButtons->Add(l_pcButton, 0, wxALL, 1);
  l_pcSecondRow->Add(l_pcButtons, 0, wxALL, 5);
  m_pcTopSizer->Add(l_pcSecondRow, 0, wxALL, 1);
  // Measures what the sizers hold at this moment and makes it the smallest size of the frame, so
  // it has to follow the last row.
  SetSizerAndFit(m_pcTopSizer);

  // Each binding calls the virtual operation, so the most derived override runs.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnClose(p_cEvent); }, wxID_CANCEL);
  // Also reached from the Close button, as OnClose calls Close(), which raises this event. Both
  // ways of closing therefore pass through OnWindowClose.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& p_cEvent) { OnWindowClose(p_cEvent); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnShowHideNodeList(p_cEvent); },
       KR_ID_VIEWERWINDOW_HIDENODELIST);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnDisconnect(p_cEvent); }, KR_ID_VIEWERWINDOW_DISCONNECT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnEditNodeList(p_cEvent); },
       KR_ID_VIEWERWINDOW_EDITNODELIST);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& p_cEvent) { OnItemDoubleClick(p_cEvent); },
       KR_ID_VIEWERWINDOW_NODELIST);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnRefresh(p_cEvent); }, KR_ID_VIEWERWINDOW_REFRESH);
  Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& p_cEvent) { OnPlaceCheckUncheck(p_cEvent); },
       KR_ID_VIEWERWINDOW_NODELIST);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& p_cEvent) { OnSelectClearAllItems(p_cEvent); },
       KR_ID_VIEWERWINDOW_SELECTALL);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& p_cEvent) { OnChangeResultViewer(p_cEvent); },
       KR_ID_VIEWERWINDOW_VIEWERTYPE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnEditViewerProperties(p_cEvent); }, KR_ID_VIEWERWINDOW_EDIT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnExportClick(p_cEvent); }, KR_ID_VIEWERWINDOW_EXPORT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { OnChangeXAxis(p_cEvent); }, KR_ID_VIEWERWINDOW_XAXIS);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& p_cEvent) { OnWindowActivate(p_cEvent); });
}

KR_DLG_ViewerWindow::~KR_DLG_ViewerWindow() {
  // Runs before the members and the wxFrame base are destroyed, so the viewer sizer and the x
  // values whose addresses the viewer was given still exist while it is deleted. Without a viewer,
  // deleting null does nothing.
  delete m_pcResultViewer;
  m_pcResultViewer = nullptr;
}

void KR_DLG_ViewerWindow::CreateResultViewer(const wxString& p_sType) {
  KR_DS_ResultViewer* l_pcViewer = nullptr;
  if (p_sType == wxT("Tabular"))
    l_pcViewer = new KR_DS_TableViewer(this, m_pcViewerSizer);
  else if (p_sType == wxT("xyPlot"))
    l_pcViewer = new KR_DS_xyPlotViewer(this, m_pcViewerSizer);
  else if (p_sType == wxT("Histogram"))
    l_pcViewer = new KR_DS_HistogramPlotViewer(this, m_pcViewerSizer);
  // An unknown name ends here, before the member is touched.
  if (!l_pcViewer) return;
  m_pcResultViewer = l_pcViewer;
  m_pcResultViewer->Create();
  // Hands over the address of the window's own vector, not a copy. The vector must not be replaced
  // by one with a shorter life than the viewer.
  m_pcResultViewer->SetXAxisValues(&m_anXValues);
}

void KR_DLG_ViewerWindow::DoClose() {
  // A window opened without a parent dialog has no list to leave.
  if (m_pcParentWnd) m_pcParentWnd->RemoveExternalWindow(this);
}

void KR_DLG_ViewerWindow::OnWindowClose(wxCloseEvent& p_cEvent) {
  DoClose();
  // Lets the event go on to the default wxWidgets handler, which destroys the frame. Without it
  // the window would leave its dialog's list but stay open.
  p_cEvent.Skip();
}

void KR_DLG_ViewerWindow::OnClose(wxCommandEvent&) { Close(); }

// Only marks the column as shown or hidden; the callers run Layout() afterwards to give the freed
// or needed width its effect.
void KR_DLG_ViewerWindow::ShowNodeColumn(bool p_bShow) {
  m_pcMainRowSizer->Show(m_pcNodeColumnSizer, p_bShow, true);
}

void KR_DLG_ViewerWindow::OnShowHideNodeList(wxCommandEvent&) {
  // Holds the state before the toggle, from which column and label both follow. With the list
  // shown, the flag turns false, the column is hidden and the button offers "Show Node List".
  const bool l_bWasShown = m_bNodeListShown;
  m_bNodeListShown = !m_bNodeListShown;
  ShowNodeColumn(!l_bWasShown);
  m_pcShowHideButton->SetLabel(l_bWasShown ? wxT("Show Node List") : wxT("Hide Node List"));
  m_pcMainRowSizer->Layout();
}

void KR_DLG_ViewerWindow::OnDisconnect(wxCommandEvent&) {
  m_bDisconnected = !m_bDisconnected;
  const bool l_bConnected = !m_bDisconnected;
  // Connecting again brings the list back even if the user had hidden it, and the flag has to
  // agree with the column and label set below. Disconnecting hides the column but leaves the flag
  // alone; the show/hide button is disabled meanwhile, so the two cannot be toggled apart.
  if (l_bConnected) m_bNodeListShown = true;
  m_pcRefreshButton->Enable(l_bConnected);
  m_pcDisconnectButton->SetLabel(l_bConnected ? wxT("Disconnect") : wxT("Connect"));
  m_pcShowHideButton->Enable(l_bConnected);
  ShowNodeColumn(l_bConnected);
  m_pcShowHideButton->SetLabel(l_bConnected ? wxT("Hide Node List") : wxT("Show Node List"));
  // These controls would change what the viewer shows, so they are locked while disconnected.
  // Export and Close stay usable. The casts give the list one common element type.
  for (wxWindow* l_pcControl : {static_cast<wxWindow*>(m_pcChoiceResultViewer), static_cast<wxWindow*>(m_pcEditButton),
                                static_cast<wxWindow*>(m_pcXAxisButton), static_cast<wxWindow*>(m_pcEditNodeListButton)})
    l_pcControl->Enable(l_bConnected);
  m_pcMainRowSizer->Layout();
}
