// Layout, opening, closing and the display helpers of the simulation dialog. The value sets and
// parameters live in KR_DLG_SimulationSets.cpp, the simulator settings in KR_DLG_SimulationRun.cpp.
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"
#include "krsim/Simulator.h"

// Each entry calls the virtual operation, so a subclass replaces a handler by overriding it.
wxBEGIN_EVENT_TABLE(KR_DLG_Simulation, KR_DLG_BaseSimulation)
  EVT_BUTTON(KR_ID_BUTTON_START_SIMULATION, KR_DLG_Simulation::OnStartButton)
  EVT_BUTTON(KR_ID_BUTTON_SIMULATION_PROPERTIES, KR_DLG_Simulation::OnSimulationProperties)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_Simulation::OnDlgCancel)
  EVT_BUTTON(KR_ID_BUTTON_ADD_VIEW, KR_DLG_Simulation::OnAddingNewModalView)
  EVT_BUTTON(KR_ID_BUTTON_REMOVE_VIEWS, KR_DLG_Simulation::OnRemovingModalViews)
  EVT_BUTTON(KR_ID_BUTTON_RENAME_VIEW, KR_DLG_Simulation::OnRenameModalView)
  EVT_BUTTON(KR_ID_BUTTON_DIRECT_EXPORT_PROPERTIES, KR_DLG_Simulation::OnDirectExportProperties)
  EVT_BUTTON(KR_ID_BUTTON_LOAD_DATA, KR_DLG_Simulation::OnLoadData)
  EVT_BUTTON(KR_ID_BUTTON_MORE_VIEW_OPTIONS, KR_DLG_Simulation::OnMoreViewOptions)
  EVT_MENU(KR_ID_MENU_OPEN_SELECTED_VIEWS, KR_DLG_Simulation::OnOpenSelectedGraphViews)
  EVT_MENU(KR_ID_MENU_OPEN_ALL_VIEWS, KR_DLG_Simulation::OnOpenAllViewsSeparately)
  EVT_LISTBOX_DCLICK(KR_ID_LISTBOX_VIEWS, KR_DLG_Simulation::OnOpenSelectedGraphViews)
  EVT_TIMER(KR_ID_TIMER, KR_DLG_Simulation::OnTimer)
  EVT_COLLAPSIBLEPANE_CHANGED(KR_ID_PANE_SIMULATOR_CONFIG, KR_DLG_Simulation::OnCollapsePropertySizer)
  EVT_COLLAPSIBLEPANE_CHANGED(KR_ID_PANE_MODEL_CONFIG, KR_DLG_Simulation::OnCollapseSetsSizer)
  EVT_COLLAPSIBLEPANE_CHANGED(KR_ID_PANE_EXPORT_CONFIG, KR_DLG_Simulation::OnCollapseDirectExportSizer)
wxEND_EVENT_TABLE()

void KR_DLG_Simulation::OnStartButton(wxCommandEvent& p_cEvent) {
  // Lives until the start routine returns. Errors the simulator logs in that time are passed on
  // through KR_UserCommand::Note in SimulatorLogFunction.
  KR_UserCommand l_cCommand(wxT("Start Simulation"));
  OnStartAbortSimulation(p_cEvent);
}

KR_DLG_Simulation::KR_DLG_Simulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused,
                                     wxString p_sTitle, long p_nStyle)
    : KR_DLG_Simulation(p_pcGraph, p_pcParent, p_sUnused, p_sTitle, p_nStyle, ViewsLayout::Compact) {}

// The layout is a constructor argument because SetMinimalLayout runs in here and already has to
// know it.
KR_DLG_Simulation::KR_DLG_Simulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused,
                                     wxString p_sTitle, long p_nStyle, ViewsLayout p_eLayout)
    : KR_DLG_BaseSimulation(p_pcParent, p_sUnused, p_sTitle, p_nStyle), m_pcGraph(p_pcGraph), m_eLayout(p_eLayout) {
  // The map holds the addresses of member vectors, so names filled in later are seen through it
  // without another entry.
  m_mNodeNames[wxT("Place")] = &m_asPlaceNames;
  m_mNodeNames[wxT("Transition")] = &m_asTransitionNames;
  // Paired with RemoveSimulationWindow in the destructor, which passes the same graph.
  KR_Core::Instance()->AddSimulationWindow(m_pcGraph);
  KR_MDI_Doc* l_pcDoc = GetOwnDocument();
  m_sExportFilename = ExportFilenameFor(l_pcDoc ? l_pcDoc->GetFilename() : wxString());
  m_cStopWatch.Start();

  // Set on the simulator class and not on one object, so the function gets no dialog to work with
  // and uses none of its members.
  krsim::Simulator::SetLogFunction(&KR_DLG_Simulation::SimulatorLogFunction);
  // The base's own bodies: a subclass is not constructed yet.
  KR_DLG_Simulation::SetMinimalLayout();
  // The timer sends its events to this dialog under KR_ID_TIMER, which the event table leads to
  // OnTimer.
  m_pcTimer = new wxTimer(this, KR_ID_TIMER);
  KR_DLG_Simulation::LoadInitialSimulatorConfig();
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& p_cEvent) { OnCloseWindow(p_cEvent); });
  Bind(KR_EVT_VALUE_SETS_CHANGED, &KR_DLG_Simulation::OnValueSetsChanged, this);
}

KR_DLG_Simulation::~KR_DLG_Simulation() {
  KR_Core::Instance()->RemoveSimulationWindow(m_pcGraph);
  // Stopped before it is deleted, so that no further tick is sent to a dialog that is being taken
  // down.
  if (m_pcTimer) m_pcTimer->Stop();
  delete m_pcTimer;
  m_pcTimer = nullptr;
  // An export still open when the dialog goes is incomplete: its temporary file is dropped.
  CloseExportStreams(false);
  // The viewer windows keep a pointer to this dialog, so they are dealt with while its members
  // still exist.
  CloseExternalWindows();
  // Whoever created it, the simulator is the dialog's.
  delete m_pcMainSimulator;
  m_pcMainSimulator = nullptr;
  if (!m_pcGraph) return;
  // A view with a regular expression builds its curve list from it whenever it is used.
  if (KR_DS_Metadataclass* l_pcPlots = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT))
    for (KR_DS_Metadata* l_pcView : *l_pcPlots->GetElements()) {
      // Only a view with a non-empty expression loses its curve rows; the others keep theirs, as
      // nothing else could bring the list back.
      KR_DS_Attribute* l_pcRegEx = l_pcView->GetAttribute(wxT("RegEx"));
      auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(l_pcView->GetAttribute(wxT("CurveInfo")));
      if (l_pcRegEx && !l_pcRegEx->GetValueString().IsEmpty() && l_pcCurves) l_pcCurves->Clear();
    }
}

void KR_DLG_Simulation::OnInitDialog(wxInitDialogEvent&) {
  // The notice disappears when this local is destroyed at the end of the method, so it covers all
  // three loading steps.
  wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(
      wxT("Please wait while initializing the simulation dialog")));
  LoadNetInformation();
  InitializeViews();
  LoadSets();
}


// Fills sizers that must exist before the call: the three collapsible panes go into their section
// sizers, the views panel below them into the left column, and the start controls where the layout
// wants them. The order within the method matters, as a window is attached to its sizer only after
// its contents have been added.
void KR_DLG_Simulation::SetMinimalLayout() {
  // wxCP_NO_TLW_RESIZE keeps a pane from resizing the dialog by itself; the collapse handlers do
  // that through LayOutColumn.
  const long l_nPaneStyle = wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE;
  auto l_fnPane = [&](int p_nId, const wxString& p_sLabel, wxBoxSizer* p_pcSlot, wxCollapsiblePane** p_ppcPane,
                      wxWindow** p_ppcWindow) {
    *p_ppcPane = new wxCollapsiblePane(m_pcScrolledWindow, p_nId, p_sLabel, wxDefaultPosition, wxDefaultSize,
                                       l_nPaneStyle);
    *p_ppcWindow = (*p_ppcPane)->GetPane();
    p_pcSlot->Add(*p_ppcPane, 0, wxEXPAND | wxALL, 5);
  };
  // Hands the sizer to the window and takes the smallest size from its present contents, so it has
  // to be called after the last Add.
  auto l_fnAttach = [](wxWindow* p_pcWindow, wxBoxSizer* p_pcSizer) {
    p_pcWindow->SetSizer(p_pcSizer);
    p_pcSizer->SetSizeHints(p_pcWindow);
  };

  l_fnPane(KR_ID_PANE_MODEL_CONFIG, wxT("Model Configuration"), m_pcModelSectionSizer, &m_pcModelConfigPane,
           &m_pcModelConfigWindow);
  l_fnAttach(m_pcModelConfigWindow, m_pcModelConfigSizer);

  l_fnPane(KR_ID_PANE_SIMULATOR_CONFIG, wxT("Simulator Configuration"), m_pcSimulatorSectionSizer,
           &m_pcSimulatorConfigPane, &m_pcSimulatorConfigWindow);
  // Builds one row of label and text field and stores the field through the given pointer, so that
  // the member can be read later.
  auto l_fnRow = [&](const wxString& p_sLabel, wxTextCtrl** p_ppcField, const wxString& p_sValue) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(m_pcSimulatorConfigWindow, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 2);
    *p_ppcField = new wxTextCtrl(m_pcSimulatorConfigWindow, wxID_ANY, p_sValue);
    l_pcRow->Add(*p_ppcField, 0, wxEXPAND | wxALL, 2);
    m_pcSimulatorConfigSizer->Add(l_pcRow, 0, wxEXPAND | wxALL, 2);
  };
  l_fnRow(wxT("Interval start:"), &m_pcIntervalStartTextCtrl, wxT("0"));
  l_fnRow(wxT("Interval end:"), &m_pcIntervalEndTextCtrl, wxT("100"));
  l_fnRow(wxT("Interval Splitting:"), &m_pcIntervalSplittingTextCtrl, wxT("100"));
  l_fnAttach(m_pcSimulatorConfigWindow, m_pcSimulatorConfigSizer);

  l_fnPane(KR_ID_PANE_EXPORT_CONFIG, wxT("Import/Export Details"), m_pcExportSectionSizer, &m_pcExportConfigPane,
           &m_pcExportConfigWindow);
  auto* l_pcRadios = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens a group that the next radio button joins, so choosing one of the two clears
  // the other.
  m_pcNoExportRadio = new wxRadioButton(m_pcExportConfigWindow, wxID_ANY, wxT("No export"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
  m_pcNoExportRadio->SetValue(true);
  m_pcDirectExportRadio = new wxRadioButton(m_pcExportConfigWindow, wxID_ANY, wxT("Direct export"));
  l_pcRadios->Add(m_pcNoExportRadio, 0, wxALL, 5);
  l_pcRadios->Add(m_pcDirectExportRadio, 0, wxALL, 5);
  m_pcExportConfigSizer->Add(l_pcRadios);
  auto* l_pcExportButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcExportProperties =
      new wxButton(m_pcExportConfigWindow, KR_ID_BUTTON_DIRECT_EXPORT_PROPERTIES, wxT("Properties"));
  auto* l_pcLoadData = new wxButton(m_pcExportConfigWindow, KR_ID_BUTTON_LOAD_DATA, wxT("Load Data"));
  l_pcExportButtons->Add(l_pcExportProperties, 0, wxALL, 5);
  l_pcExportButtons->Add(l_pcLoadData, 0, wxALL, 5);
  m_pcExportConfigSizer->Add(l_pcExportButtons);
  l_fnAttach(m_pcExportConfigWindow, m_pcExportConfigSizer);

  const bool l_bDirect = m_eLayout == ViewsLayout::Direct;
  m_pcViewsPanel = new wxWindow(m_pcScrolledWindow, wxID_ANY);
  auto* l_pcViewsBox = new wxStaticBoxSizer(wxVERTICAL, m_pcViewsPanel, wxT("Views"));
  // With wxID_ANY the double click entry of the event table does not match, so only the compact
  // layout opens views that way and gets the tool tip.
  m_pcViewsListBox = new wxListBox(m_pcViewsPanel, l_bDirect ? int(wxID_ANY) : int(KR_ID_LISTBOX_VIEWS), wxDefaultPosition,
                                   wxSize(-1, 125), 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
  if (!l_bDirect) m_pcViewsListBox->SetToolTip(wxT("Double click to open selected view(s)"));
  l_pcViewsBox->Add(m_pcViewsListBox, 1, wxEXPAND | wxALL, 5);
  // The direct export needs a dialog that writes data lines: until then the radio button shows
  // the layout but does not offer what it cannot do.
  std::vector<wxWindow*> l_apcNotYet{m_pcDirectExportRadio};
  using ButtonRow = std::vector<std::pair<int, const wxChar*>>;
  // Each inner vector becomes one line of buttons: two lines of two in the direct layout, one line
  // of four in the compact one.
  const std::vector<ButtonRow> l_aRows =
      l_bDirect ? std::vector<ButtonRow>{{{KR_ID_MENU_OPEN_SELECTED_VIEWS, wxT("Show Selected Views")},
                                          {KR_ID_MENU_OPEN_ALL_VIEWS, wxT("Show All")}},
                                         {{KR_ID_BUTTON_ADD_VIEW, wxT("Add a New View")},
                                          {KR_ID_BUTTON_REMOVE_VIEWS, wxT("Remove Views")}}}
                : std::vector<ButtonRow>{{{KR_ID_BUTTON_ADD_VIEW, wxT("Add")},
                                          {KR_ID_BUTTON_REMOVE_VIEWS, wxT("Remove")},
                                          {KR_ID_BUTTON_RENAME_VIEW, wxT("Rename")},
                                          {KR_ID_BUTTON_MORE_VIEW_OPTIONS, wxT("...")}}};
  for (const ButtonRow& l_aRow : l_aRows) {
    auto* l_pcViewButtons = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& l_button : l_aRow) {
      auto* l_pcButton = new wxButton(m_pcViewsPanel, l_button.first, l_button.second);
      l_pcViewButtons->Add(l_pcButton, 0, wxALL, 2);
    }
    l_pcViewsBox->Add(l_pcViewButtons, 0, wxALL, 2);
  }
  for (wxWindow* l_pcControl : l_apcNotYet) l_pcControl->Disable();
  m_pcViewsSizer->Add(l_pcViewsBox, 1, wxEXPAND | wxALL, 5);
  // In the direct layout the start controls belong to the views panel, so they are added before
  // the panel is attached and its smallest size taken. Without a graph neither layout creates
  // them, which is why the progress and time setters test their controls for null.
  if (l_bDirect && m_pcGraph) CreateStartSimulationButton();
  l_fnAttach(m_pcViewsPanel, m_pcViewsSizer);
  m_pcLeftSizer->Add(m_pcViewsPanel, 1, wxEXPAND | wxALL, 5);

  if (!l_bDirect && m_pcGraph) CreateStartSimulationButton();
  // The false leaves a sizer that was set earlier undeleted.
  SetSizerAndFit(m_pcMainSizer, false);
  Fit();
}

void KR_DLG_Simulation::CreateStartSimulationButton() {
  const bool l_bDirect = m_eLayout == ViewsLayout::Direct;
  // Controls must be children of the window whose sizer places them, so parent and sizer are
  // chosen together: the views panel with its sizer, or the dialog with the main one.
  wxWindow* l_pcParent = l_bDirect ? m_pcViewsPanel : static_cast<wxWindow*>(this);
  wxBoxSizer* l_pcRows = l_bDirect ? m_pcViewsSizer : m_pcMainSizer;
  auto* l_pcStartRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStartButton = new wxButton(l_pcParent, KR_ID_BUTTON_START_SIMULATION, wxT("Start Simulation"));
  m_pcStartButton->SetBackgroundColour(*wxGREEN);
  l_pcStartRow->Add(m_pcStartButton, 0, wxEXPAND | wxALL, 5);
  m_pcSimulationProgressGauge = new wxGauge(l_pcParent, wxID_ANY, 100);
  l_pcStartRow->Add(m_pcSimulationProgressGauge, 1, wxEXPAND | wxALL, 5);
  // The label keeps its first size when its text changes, so the leading blanks reserve the room
  // that a longer text such as "100 %" needs.
  m_pcSimulationProgressText = new wxStaticText(l_pcParent, wxID_ANY, wxT("    0 %"), wxDefaultPosition,
                                                wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  l_pcStartRow->Add(m_pcSimulationProgressText, 0, wxEXPAND | wxALL, 5);
  l_pcRows->Add(l_pcStartRow, 0, wxEXPAND | wxALL, 5);

  auto* l_pcTimeRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcTimeRow->Add(new wxStaticText(l_pcParent, wxID_ANY, wxT("Simulation runtime:")), 0, wxALL, 5);
  m_pcSimulationTimeText = new wxStaticText(l_pcParent, wxID_ANY, wxT("0.000 s"));
  l_pcTimeRow->Add(m_pcSimulationTimeText, 0, wxEXPAND | wxALL, 5);
  l_pcRows->Add(l_pcTimeRow, 0, wxEXPAND | wxALL, 5);

  // Belongs to the dialog and the main sizer in both layouts. Its id brings the click to
  // OnDlgCancel.
  m_pcMainSizer->Add(new wxButton(this, wxID_CANCEL, wxT("Close")), 0, wxALL, 5);
}

namespace {

void WidenChoices(wxWindow* p_pcWindow) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (auto* l_pcChoice = dynamic_cast<wxChoice*>(l_pcChild)) {
      // The best size is cached, and entries added since would otherwise not count.
      l_pcChoice->InvalidateBestSize();
      const int l_nBest = l_pcChoice->GetBestSize().x;
      // The smallest width is only ever raised. With a best width of 220, a minimum of 100 and a
      // present width of 150 it becomes 220; with a best width of 120 nothing changes, as the
      // choice already shows its entries.
      if (l_nBest > l_pcChoice->GetMinSize().x && l_nBest > l_pcChoice->GetSize().x)
        l_pcChoice->SetMinSize(wxSize(l_nBest, l_pcChoice->GetMinSize().y));
    }
    // Goes down into the children too, since the choices sit inside panes and panels and not
    // directly in the column.
    WidenChoices(l_pcChild);
  }
}

// A pane opened or closed changes what the scrolled column holds. The column's scrolled extent
// follows it, so that nothing in it is squeezed below its size, and the dialog grows, as far as
// its display allows, until the column shows whole; it never shrinks on its own.
void LayOutColumn(wxDialog* p_pcDialog, wxScrolledWindow* p_pcColumn) {
  // Without a column or its sizer there is nothing to measure, so a plain layout has to do.
  if (!p_pcColumn || !p_pcColumn->GetSizer()) {
    p_pcDialog->Layout();
    return;
  }
  // A choice filled after the dialog was laid out shows its longest entry whole.
  WidenChoices(p_pcColumn);
  // Twice: where the column cannot show its height whole, its scroll bar takes some of its width,
  // which the dialog then grows by as well.
  for (int l_nRound = 0; l_nRound < 2; ++l_nRound) {
    p_pcColumn->FitInside();
    const wxSize l_cContent = p_pcColumn->GetSizer()->CalcMin(), l_cShown = p_pcColumn->GetClientSize();
    // A column needing 400 x 900 that shows 380 x 700 asks for 20 x 200 more. Where it shows more
    // than it needs the difference counts as 0, which is what keeps the dialog from shrinking.
    const wxSize l_cMissing(std::max(0, l_cContent.x - l_cShown.x), std::max(0, l_cContent.y - l_cShown.y));
    KR_WDG_WindowFit::GrowBy(p_pcDialog, l_cMissing);
    p_pcDialog->Layout();
  }
  // The last Layout may have changed the column's size, so its scrolled extent is set once more.
  p_pcColumn->FitInside();
}

}  // namespace

void KR_DLG_Simulation::OnCollapsePropertySizer(wxCollapsiblePaneEvent&) { LayOutColumn(this, m_pcScrolledWindow); }
void KR_DLG_Simulation::OnCollapseSetsSizer(wxCollapsiblePaneEvent&) { LayOutColumn(this, m_pcScrolledWindow); }
void KR_DLG_Simulation::OnCollapseDirectExportSizer(wxCollapsiblePaneEvent&) { LayOutColumn(this, m_pcScrolledWindow); }

void KR_DLG_Simulation::OnDlgCancel(wxCommandEvent&) {
  // A running simulation keeps the dialog open. This also holds for closing the window by its
  // frame, which arrives here as the same command.
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  if (IsModal()) {
    // A modal dialog has to leave its own event loop, and whoever called ShowModal goes on owning
    // it. Only a modeless one is destroyed below.
    EndModal(wxID_CANCEL);
    return;
  }
  SetReturnCode(wxID_CANCEL);
  Hide();
  // The toolkit puts off the deletion of a top-level window until pending events are done, so the
  // handler can still return through this object.
  Destroy();
}

void KR_DLG_Simulation::OnCloseWindow(wxCloseEvent& p_cEvent) {
  // The toolkit's own close handling of a dialog sends the cancel button's command.
  p_cEvent.Skip();
}

// Turns the number of a separator into its text; numbers outside 0 to 3, negative ones too, give a
// blank.
wxString KR_DLG_Simulation::GetSpacer(int p_nKind) {
  switch (p_nKind) {
    case 0:
      return wxT(":");
    case 1:
      return wxT(",");
    case 2:
      return wxT(";");
    case 3:
      return wxT("\t");
    default:
      return wxT(" ");
  }
}

// Shows a value in the gauge and as a percentage. With a range of 200 a value of 250 leaves the
// gauge at 200 while the text says "125 %".
void KR_DLG_Simulation::SetSimulationProgressGauge(long p_nValue) {
  if (!m_pcSimulationProgressGauge) return;
  // The toolkit refuses a position outside the range; the text still tells the true value.
  const long l_nRange = m_pcSimulationProgressGauge->GetRange();
  m_pcSimulationProgressGauge->SetValue(int(std::max(0L, std::min(p_nValue, l_nRange))));
  m_pcSimulationProgressText->SetLabel(FormatProgress(p_nValue, m_pcSimulationProgressGauge->GetRange()));
  // Repaints at once instead of waiting for the event loop, so progress is visible while the
  // calling code is still busy.
  Update();
}

void KR_DLG_Simulation::SetSimulationProgressGaugeRange(long p_nRange) {
  // A range of 0 or less is ignored and leaves the old range and text in place.
  if (!m_pcSimulationProgressGauge || p_nRange <= 0) return;
  m_pcSimulationProgressGauge->SetRange(int(p_nRange));
  m_pcSimulationProgressText->SetLabel(wxT("0 %"));
}

void KR_DLG_Simulation::SetSimulationStopWatch(long p_nMilliseconds) {
  if (m_pcSimulationTimeText) m_pcSimulationTimeText->SetLabel(FormatStopWatch(p_nMilliseconds));
}

// Level 1 is an error, 2 a warning, and other levels are plain messages. Only errors are also
// noted for the user.
void KR_DLG_Simulation::SimulatorLogFunction(unsigned long p_nLevel, const wxString& p_sText) {
  switch (p_nLevel) {
    case 1:
      KR_LOGERROR_(KR_AT(p_sText));
      // The simulator speaks of the net: its words tell the user why the start failed.
      KR_UserCommand::Note(p_sText);
      break;
    case 2:
      KR_LOGWARNING_(KR_AT(p_sText));
      break;
    default:
      KR_LOGMESSAGE_(p_sText);
  }
}

// Picks the shortest form that fits: 3723456 ms are 3723 whole seconds, which give 1 h, 2 m from
// the remaining 123 seconds and 3.456 s, so "1 h 2 m 3.456 s". 65250 ms give "1 m 5.250 s", and
// negative times count as 0.
wxString KR_DLG_Simulation::FormatStopWatch(long p_nMilliseconds) {
  // Whole milliseconds, so long runs keep their last digits (a single-precision quotient would not).
  const long l_nMs = p_nMilliseconds < 0 ? 0 : p_nMilliseconds;
  const long l_nSeconds = l_nMs / 1000;
  const double l_dSeconds = double(l_nSeconds % 60) + double(l_nMs % 1000) / 1000.0;
  if (l_nSeconds < 60) return wxString::Format(wxT("%.3f s"), l_dSeconds);
  if (l_nSeconds < 3600) return wxString::Format(wxT("%d m %.3f s"), int(l_nSeconds / 60), l_dSeconds);
  return wxString::Format(wxT("%ld h %d m %.3f s"), l_nSeconds / 3600, int((l_nSeconds % 3600) / 60), l_dSeconds);
}

wxString KR_DLG_Simulation::FormatProgress(long p_nValue, long p_nRange) {
  // Guards the division below.
  if (p_nRange <= 0) return wxT("0 %");
  // Multiplies before dividing, as 50 / 200 in whole numbers would already be 0, while 50 * 100 /
  // 200 gives 25. The result is cut, not rounded: 199 of 200 still shows "99 %".
  return wxString::Format(wxT("%i %%"), int(p_nValue * 100 / p_nRange));
}

// Gives the export file the net's own folder and name: "/a.b/net.xyz" and "/a.b/net" both become
// "/a.b/net.csv". A net without a file name gives just ".csv".
wxString KR_DLG_Simulation::ExportFilenameFor(const wxString& p_sNetFile) {
  if (p_sNetFile.IsEmpty()) return wxT(".csv");
  // Only the file name's own last "." counts: one in a folder name is not an extension.
  wxFileName l_cName(p_sNetFile);
  l_cName.SetExt(wxT("csv"));
  return l_cName.GetFullPath();
}

// Returns the first element of the settings class, which stays the graph's. The result is null
// without a graph, without that class or when it has no elements, so callers have to test it.
KR_DS_Metadata* KR_DLG_Simulation::GetSimulationSettings() {
  if (!m_pcGraph) return nullptr;
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_SIMPROPERTIES);
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return nullptr;
  return l_pcClass->GetElements()->front();
}

// Looks the document up by the graph at each call and keeps no pointer to it. The result can be
// null, which the constructor and MarkModified both allow for.
KR_MDI_Doc* KR_DLG_Simulation::GetOwnDocument() { return KR_MDI_Doc::FindDocument(m_pcGraph); }

// Does nothing when no document belongs to the graph.
void KR_DLG_Simulation::MarkModified() {
  if (KR_MDI_Doc* l_pcDoc = GetOwnDocument()) l_pcDoc->Modify(true);
}
