/*
 * Drives repeated simulation runs in a worker thread and turns their averaged results into view
 * data and CSV lines. A press on the start button checks names and settings, opens the export
 * file, initialises the simulator and then starts the worker; a press during the runs only asks
 * for an abort. While the runs go on, a timer polls results and progress, and the worker reports
 * through thread events. The final event, also after an abort, does the closing work and makes a
 * new start possible. Simulator, worker and m_bRunActive are the shared state behind these steps.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

#include <cmath>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_ds/simulation/KR_DS_SimulationInterval.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"

KR_DLG_RunsSimulation::KR_DLG_RunsSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sHelp,
                                             wxString p_sTitle, long p_nStyle)
    : KR_DLG_Simulation(p_pcGraph, p_pcParent, p_sHelp, p_sTitle, p_nStyle) {
  Bind(krEVT_THREAD, &KR_DLG_RunsSimulation::OnSimulatorThreadEvent, this, KR_SIMULATION_THREAD_EVENT);
  // This dialog writes the averaged data lines itself.
  if (m_pcDirectExportRadio) m_pcDirectExportRadio->Enable();
}

// The timer stops first, so no tick asks for results while the worker is taken down. A derived
// dialog's own part is already destroyed at this point, so nothing called from here reaches its
// overrides.
KR_DLG_RunsSimulation::~KR_DLG_RunsSimulation() {
  if (m_pcTimer) m_pcTimer->Stop();
  DeleteWorker();
}

// A null view stands for the current one. Without a view, its "Nodeclass" or a simulator the old
// matrix stays as it is. The divisor differs per row: a row that 3 of 10 runs have reached so far
// is divided by 3.
void KR_DLG_RunsSimulation::UpdateSimulationMatrix(KR_DS_Metadata* p_pcView) {
  KR_DS_Metadata* l_pcView = p_pcView ? p_pcView : m_pcCurrentTablePlot;
  KR_DS_Attribute* l_pcAttribute = l_pcView ? l_pcView->GetAttribute(wxT("Nodeclass")) : nullptr;
  KR_CHECK_POINTER(l_pcAttribute, return);
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  // Each row divided by the runs that wrote it: after an abort, and while runs go on, a fixed
  // divisor (the runs asked for, or the finished ones plus one) gives wrong averages.
  m_anResultMatrix = l_pcAttribute->GetValueString() == wxT("Transition")
                         ? m_pcMainSimulator->GetAveragedRateResultMatrix()
                         : m_pcMainSimulator->GetAveragedResultMatrix();
  UpdateXAxisValues();
}

void KR_DLG_RunsSimulation::UpdateViewer(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  UpdateSimulationMatrix(p_pcView);
}

void KR_DLG_RunsSimulation::UpdateXAxisValues() {
  KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
  std::vector<double> l_adValues;
  CalculateXAxisValues(m_pcCurrentTablePlot, l_adValues);
}

void KR_DLG_RunsSimulation::CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  p_adValues.clear();
  // Both ends of the interval are output points, so 10 intervals give 11 values.
  const unsigned long l_nPoints = m_pcMainSimulator->m_nOutputIntervalCount + 1;
  const wxString l_sVariable = GetViewAttributeValue(p_pcView, wxT("XAxisVariable"));
  const wxString l_sName = GetViewAttributeValue(p_pcView, wxT("XAxisVariableName"));
  const bool l_bPlace = l_sVariable == wxT("Place");
  if ((l_bPlace || l_sVariable == wxT("Transition")) && !l_sName.IsEmpty()) {
    const std::map<wxString, unsigned long>& l_mNames = l_bPlace ? m_mPlaces : m_mTransitions;
    const auto l_itColumn = l_mNames.find(l_sName);
    if (l_itColumn != l_mNames.end()) {
      // Fetched once ahead of the loop, not for each row, as the call delivers the whole averaged
      // matrix.
      const krsim::ResultMatrix l_aadValues = l_bPlace ? m_pcMainSimulator->GetAveragedResultMatrix()
                                                       : m_pcMainSimulator->GetAveragedRateResultMatrix();
      for (unsigned long l_nRow = 0; l_nRow < l_nPoints; ++l_nRow) {
        // A row or column the matrix lacks counts as 0, so the axis still gets one value per
        // output point and stays in step with the curves' rows.
        const bool l_bThere = l_nRow < l_aadValues.size() && l_itColumn->second < l_aadValues[l_nRow].size();
        p_adValues.push_back(l_bThere ? l_aadValues[l_nRow][l_itColumn->second] : 0.0);
      }
      return;
    }
    // Another node's column would be drawn under this node's name.
    KR_LOGWARNING_(KR_AT(wxT("The x-axis variable \"") + l_sName + wxT("\" is not in the net; the time is used")));
  }
  // Reached for a time axis, and also when the variable's name is empty or unknown.
  for (unsigned long l_nRow = 0; l_nRow < l_nPoints; ++l_nRow) p_adValues.push_back(PointTime(l_nRow));
}

void KR_DLG_RunsSimulation::InitializeEmptyView(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  // A "Transition" view shows the rate matrix, so its rows name transitions at their columns.
  const bool l_bTransitions = l_pcAttribute->GetValueString() == wxT("Transition");
  std::vector<wxString> l_asColours;
  // The colours of all classes are gathered in one list that goes along with the name list, so
  // CurveNodeClasses must give the classes in the order in which their nodes were loaded.
  for (const wxString& l_sClass : CurveNodeClasses(l_bTransitions)) LoadNodeColours(l_sClass, l_asColours, p_pcView);
  AppendShownCurves(p_pcView, l_bTransitions ? m_asTransitionNames : m_asPlaceNames, l_asColours,
                    KR_DS_OutputType::Unfolded);
}

// Relies on m_anResultMatrix holding the current view's averages; the final thread event refreshes
// it just before calling this.
void KR_DLG_RunsSimulation::DirectExportToCSV() {
  if (!GetExportStream()) return;
  unsigned l_nSkipped = 0;
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves(&l_nSkipped);
  if (l_nSkipped)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%u curve rows of the view have no valid position and are not exported"),
                                          l_nSkipped)));
  // The averaged matrix holds the view's node kind, so one row serves both kinds of curve.
  for (unsigned long l_nRow = 0; l_nRow < m_anResultMatrix.size(); ++l_nRow)
    WriteCurvesLine(l_acCurves, PointTime(l_nRow), m_anResultMatrix[l_nRow], m_anResultMatrix[l_nRow]);
}

bool KR_DLG_RunsSimulation::WriteCurvesLine(const std::vector<KR_DS_CsvCurve>& p_acCurves, double p_dTime,
                                            const std::vector<double>& p_adPlaceRow,
                                            const std::vector<double>& p_adTransitionRow) {
  if (!m_pcExportBufferedStream) return false;
  static const std::vector<double> s_adNone;
  std::vector<double> l_adValues;
  l_adValues.reserve(p_acCurves.size());
  // One value per curve, in the curves' order. The last two rows CurveValue takes have no data
  // here, so the shared empty vector stands in for both.
  for (const KR_DS_CsvCurve& l_cCurve : p_acCurves)
    l_adValues.push_back(KR_DS_CsvLineWriter::CurveValue(l_cCurve, p_adPlaceRow, p_adTransitionRow, s_adNone, s_adNone));
  if (!m_cExportLines.FormatLine(p_dTime, l_adValues)) return false;
  const std::string& l_sLine = m_cExportLines.GetLine();
  m_pcExportBufferedStream->Write(l_sLine.data(), l_sLine.size());
  // A line the stream took only in part counts as a failure.
  return m_pcExportBufferedStream->LastWrite() == l_sLine.size();
}

// With start 10 and step 0.5, point 4 lies at 12. Without a simulator the time is 0.
double KR_DLG_RunsSimulation::PointTime(unsigned long p_nPoint) const {
  if (!m_pcMainSimulator) return 0.0;
  return m_pcMainSimulator->m_dOutputStart + double(p_nPoint) * m_pcMainSimulator->m_dOutputStep;
}

// Polling keeps the display moving even when a dialog needs no per-run events and the worker sends
// the runs through the library's own loop.
void KR_DLG_RunsSimulation::OnTimer(wxTimerEvent&) {
  LoadResults();
  SetSimulationProgressGauge(long(GetSimulatorProgress()));
  if (m_pcWorkerThread) SetSimulationStopWatch(m_pcWorkerThread->GetSimulationRuntime());
}

double KR_DLG_RunsSimulation::GetSimulatorProgress() {
  KR_CHECK_POINTER(m_pcMainSimulator, return 0.0);
  return m_pcMainSimulator->GetSimulationProgress();
}

void KR_DLG_RunsSimulation::OnStartAbortSimulation(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  if (m_pcMainSimulator->IsSimulationRunning()) {
    // This only asks for the stop. The button and m_bRunActive change when the worker's final
    // event arrives.
    m_pcMainSimulator->AbortSimulation();
    return;
  }
  // The last run's final event is still on its way; it restores the button.
  if (IsRunActive()) return;
  // Names and settings are checked before the export file is opened, so a refusal here leaves no
  // file to drop.
  if (!NamesServe()) return;
  if (!PrepareStart()) return;
  if (m_nExportType != 0 && !OpenExportFile()) {
    KR_MESSAGEBOX(GetLastError() + wxT(" The simulation was not started."), wxT("Export"), wxOK | wxICON_ERROR);
    return;
  }
  Refresh();
  Update();
  // Clears earlier errors, so that IsError() below speaks only of this attempt.
  ResetError();
  if (!InitializeSimulator()) {
    DropExport();
    // A refused interval has said so in a box of its own; what the simulator said of the net
    // the start button's command tells.
    const bool l_bSaid = IsError() || KR_UserCommand::HasWords();
    // Set only after l_bSaid was taken; set earlier, this error would pass for one already shown
    // and the box would not appear.
    SetLastError(wxT("The simulation can not be initialized"));
    KR_LOGERROR_(GetLastError());
    if (!l_bSaid) KR_MESSAGEBOX(InitialisationFailure(), wxT("Simulation"), wxOK | wxICON_ERROR);
    return;
  }
  OnInitialised();
  SetSimulationProgressGauge(0);
  // The button changes before the start, so that StartWorker can turn it back when the thread
  // fails. In the other order it would go on offering an abort with nothing running.
  ShowRunning(true);
  StartSimulation();
}

wxString KR_DLG_RunsSimulation::InitialisationFailure() const {
  // Names that cannot serve were refused before.
  return wxT("The simulation can not be initialized. The log (Alt+3) says what the simulator could not take from "
             "the net.");
}

void KR_DLG_RunsSimulation::TakeNames(const KR_DS_StNetLoader& p_cLoader) {
  m_asPlaceNames = p_cLoader.GetPlaceNames();
  m_mPlaces = p_cLoader.GetPlaceMap();
  m_asTransitionNames = p_cLoader.GetTransitionNames();
  m_mTransitions = p_cLoader.GetTransitionMap();
  // Emptied first, so that loading the net again replaces the names instead of appending them a
  // second time.
  m_asUnfoldedPlaceNames = wxArrayString();
  for (const wxString& l_sName : m_asPlaceNames) m_asUnfoldedPlaceNames.Add(l_sName);
  m_asUnfoldedTransitionNames = wxArrayString();
  for (const wxString& l_sName : m_asTransitionNames) m_asUnfoldedTransitionNames.Add(l_sName);
}

// Code 1 marks one finished run, code 0 the end of all of them; other codes are ignored. The steps
// at the end depend on their order: the last averages are taken before the export reads them, and
// the export file is closed before a new start is allowed.
void KR_DLG_RunsSimulation::OnSimulatorThreadEvent(KR_DS_ThreadEvent& p_cEvent) {
  if (p_cEvent.GetCode() == 1) {
    OnRunFinished(p_cEvent);
    // A worker told to wait goes on with the next run once the run's values were used here.
    if (m_pcWorkerThread) m_pcWorkerThread->ReleaseWorker();
    return;
  }
  if (p_cEvent.GetCode() != 0) return;
  if (m_pcTimer) m_pcTimer->Stop();
  // Runs may have finished since the last tick, so the matrix is averaged once more.
  UpdateSimulationMatrix(nullptr);
  LoadResults();
  SetSimulationProgressGauge(long(GetSimulatorProgress()));
  ShowRunning(false);
  SetSimulationStopWatch(long(p_cEvent.GetValue()));
  if (m_pcExportFileStream) {
    // Type 1 gets its lines here in one go from the averaged matrix; for the other types the file
    // is only closed.
    if (m_nExportType == 1) DirectExportToCSV();
    CloseExportFile();
  }
  // Cleared before the hook, so that an override of OnAllRunsFinished already finds IsRunActive()
  // false.
  m_bRunActive = false;
  OnAllRunsFinished(p_cEvent);
  Refresh();
}

// Checks all three fields before using one of them. Start 0, end 100 and splitting 200 give a step
// of 0.5 and 201 result points.
bool KR_DLG_RunsSimulation::ReadInterval(const wxString& p_sEndMessage) {
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  const wxString l_sStart = m_pcIntervalStartTextCtrl->GetValue();
  const wxString l_sEnd = m_pcIntervalEndTextCtrl->GetValue();
  const wxString l_sSplitting = m_pcIntervalSplittingTextCtrl->GetValue();
  const KR_DS_SimulationInterval l_cInterval = KR_DS_SimulationInterval::Check(l_sStart, l_sEnd, l_sSplitting);
  if (!l_cInterval.IsValid()) {
    // Nothing is written: a refused interval must not half-change the simulator or the net.
    SetLastError(l_cInterval.m_eFailed == KR_DS_SimulationInterval::END ? p_sEndMessage : l_cInterval.m_sMessage);
    KR_MESSAGEBOX(GetLastError(), wxT("Error"), wxOK | wxICON_ERROR);
    return false;
  }
  const double l_dEnd = l_cInterval.m_dEnd, l_dStart = l_cInterval.m_dStart;
  const long l_nSplitting = l_cInterval.m_nCount;
  m_pcMainSimulator->m_dOutputEnd = l_dEnd;
  m_pcMainSimulator->m_dOutputStart = l_dStart;
  m_pcMainSimulator->m_dOutputStep = (l_dEnd - l_dStart) / double(l_nSplitting);
  m_nResultPointCount = l_nSplitting + 1;
  KeepInterval();
  return true;
}

bool KR_DLG_RunsSimulation::StartWorker(unsigned int p_nRunCount, const wxString& p_sFailure) {
  // The previous thread object is kept after its runs have ended and is joined and freed only here
  // or in the destructor.
  DeleteWorker();
  m_pcWorkerThread = MakeWorker();
  m_pcWorkerThread->SetRunCount(p_nRunCount);
  // A handshake per run costs two thread switches; only per-run values need it.
  m_pcWorkerThread->SetWaitForRelease(NeedsRunValues());
  // Waiting for a release makes sense only when the worker gets control between runs, so needing
  // values implies single runs. Needing only events gives single runs without waiting; needing
  // neither leaves the loop to the library.
  m_pcWorkerThread->SetRunsOneByOne(NeedsRunValues() || NeedsRunEvents());
  // Running from here on, so that a second press aborts and the dialog stays open until the
  // worker has sent its final event.
  m_pcMainSimulator->SetSimulationRunning(true);
  bool l_bStarted = m_pcWorkerThread->Create() == wxTHREAD_NO_ERROR;
  if (l_bStarted) {
    // The priority belongs between Create and Run: it needs an existing thread and should hold
    // from the first run on.
    m_pcWorkerThread->SetPriority(wxPRIORITY_MAX);
    l_bStarted = m_pcWorkerThread->Run() == wxTHREAD_NO_ERROR;
  }
  // Both flags are still false here, so the dialog counts as idle, and the next DeleteWorker frees
  // the thread object without waiting for a thread that never ran.
  if (!l_bStarted) {
    m_pcMainSimulator->SetSimulationRunning(false);
    SetLastError(p_sFailure);
    KR_LOGERROR_(p_sFailure);
    // Nothing runs, so nothing may look as if it did.
    ShowRunning(false);
    DropExport();
    return false;
  }
  m_bWorkerStarted = true;
  m_bRunActive = true;
  // A missing timer costs only the refreshes in between; the runs go on and the final event still
  // brings the results, so this counts as started.
  KR_CHECK_POINTER(m_pcTimer, return true);
  // The rate is in milliseconds; zero or a negative value gives a refresh every 5 seconds.
  m_pcTimer->Start(int(m_nRefreshRate > 0 ? m_nRefreshRate : 5000));
  return true;
}

// Works for a worker that has ended, one still running and one that never started;
// m_bWorkerStarted tells the last apart. Afterwards the pointer is null, so a second call does
// nothing.
void KR_DLG_RunsSimulation::DeleteWorker() {
  if (!m_pcWorkerThread) return;
  if (m_bWorkerStarted) {
    // Only a closing dialog gets here with runs going on: they are stopped, not waited out.
    while (m_pcWorkerThread->IsAlive()) {
      if (m_pcMainSimulator) m_pcMainSimulator->AbortSimulation();
      m_pcWorkerThread->ReleaseWorker();
      wxMilliSleep(2);
    }
    // A joinable thread must be joined even after it has ended, before its object is deleted.
    m_pcWorkerThread->Wait();
  }
  delete m_pcWorkerThread;
  m_pcWorkerThread = nullptr;
  m_bWorkerStarted = false;
}

// Changes only the button's look; whether runs go on is known to the simulator and m_bRunActive.
void KR_DLG_RunsSimulation::ShowRunning(bool p_bRunning) {
  if (!m_pcStartButton) return;
  m_pcStartButton->SetLabel(p_bRunning ? wxT("Abort Simulation") : wxT("Start Simulation"));
  m_pcStartButton->SetBackgroundColour(p_bRunning ? *wxRED : *wxGREEN);
}

// The label has proportion 1 and takes the spare width, which pushes the controls the caller
// appends to the right edge. The row is already in the section's sizer when it is returned.
wxBoxSizer* KR_DLG_SimulationLayout::Row(const wxString& p_sLabel) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(m_pcWindow, wxID_ANY, p_sLabel), 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  m_pcSizer->Add(l_pcRow, 0, wxEXPAND);
  return l_pcRow;
}

void KR_DLG_SimulationLayout::AddLabelRow(const wxString& p_sLabel, int p_nButtonId, bool p_bEnabled) {
  wxBoxSizer* l_pcRow = Row(p_sLabel);
  // The empty text fills the place where AddChoiceRow has its choice.
  l_pcRow->Add(new wxStaticText(m_pcWindow, wxID_ANY, wxEmptyString), 0, wxALL, 5);
  m_pcLastButton = new wxButton(m_pcWindow, p_nButtonId, wxT("Modify"));
  m_pcLastButton->Enable(p_bEnabled);
  l_pcRow->Add(m_pcLastButton, 0, wxALL, 5);
}

wxChoice* KR_DLG_SimulationLayout::AddChoiceRow(const wxString& p_sLabel, int p_nButtonId, bool p_bEnabled,
                                                int p_nChoiceId, const wxString& p_sButton,
                                                const wxString& p_sChoiceName) {
  wxBoxSizer* l_pcRow = Row(p_sLabel);
  // Starts without entries, which the caller fills in; the height of -1 leaves the default.
  auto* l_pcChoice = new wxChoice(m_pcWindow, p_nChoiceId, wxDefaultPosition, wxSize(100, -1), 0, nullptr, 0,
                                  wxDefaultValidator, p_sChoiceName);
  l_pcRow->Add(l_pcChoice, 0, wxALL, 5);
  m_pcLastButton = new wxButton(m_pcWindow, p_nButtonId, p_sButton);
  m_pcLastButton->Enable(p_bEnabled);
  l_pcRow->Add(m_pcLastButton, 0, wxALL, 5);
  return l_pcChoice;
}

// The button goes straight into the section's sizer, without a label row, but still becomes the
// one GetLastButton returns.
wxButton* KR_DLG_SimulationLayout::AddButton(int p_nId, const wxString& p_sLabel) {
  m_pcLastButton = new wxButton(m_pcWindow, p_nId, p_sLabel);
  m_pcSizer->Add(m_pcLastButton, 0, wxALL, 5);
  return m_pcLastButton;
}

// Refused while a run is active, so the lists stay unchanged from the start until the final event.
// The result of ShowModal is not needed, as a save tells the dialog by itself.
void KR_DLG_RunsSimulation::EditList(const wxString& p_sList) {
  if (IsRunActive()) return;
  KR_DLG_ColListOverview l_cDialog(p_sList, this, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  l_cDialog.ShowModal();
}
