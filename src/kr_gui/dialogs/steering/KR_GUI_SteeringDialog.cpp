// The steering dialog's construction, its connection, timers and run control: the state it reads
// from the server and shows, the run's buttons, the speed, the settings and the configuration.
// Its layout and the simulator and model choices are in KR_GUI_SteeringDialogLayout.cpp, its
// result area in KR_GUI_SteeringDialogViews.cpp and KR_GUI_SteeringDialogExport.cpp.
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/steering/KR_DLG_SimulatorSetting.h"
#include "kr_gui/dialogs/steering/KR_DLG_ViewerWindowSteering.h"
#include "kr_gui/dialogs/steering/KR_DS_GUI_SteeringSetting.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringSubWindow.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

namespace {

// The slider's position and the speed the server paces its run by. The server advances the
// simulation time by at most 2^(10 - speed) time units per second and does not pace at speed
// 0. The pace rises with the slider: one time unit per second at 1, doubling with each step;
// at 10, where the slider starts, the run is not paced.
unsigned SpeedOfPosition(int p_nPosition) { return p_nPosition >= 10 ? 0u : unsigned(11 - std::max(p_nPosition, 1)); }
// The inverse of SpeedOfPosition, for showing the server's speed: 0 gives 10, 2 gives 9 and 10
// gives 1. Speed 1, which the slider never sends, also shows as 10, and speeds above 10 are held
// at position 1.
int PositionOfSpeed(int p_nSpeed) { return p_nSpeed <= 1 ? 10 : 11 - std::min(p_nSpeed, 10); }

// Fifteen significant digits keep a typed 0.1 as "0.1"; more digits would show the binary
// rounding.
wxString Number(double p_dValue) { return wxString::Format(wxT("%.15g"), p_dValue); }

const wxChar* const kServerErrors = wxT("the following error(s) have been occurred at the server side\n");

// The server's messages as the user reads them in a box: a run that another client ended is no
// error of the server's and is said in plain words; what went wrong follows under the heading of
// the server's errors. Empty for no message.
wxString ServerNews(const wxString& p_sMessage, bool* p_pbErrors) {
  wxString l_sEnded, l_sErrors;
  // The null escape character turns off wxSplit's escaping, so backslashes in a message stay as
  // they are.
  for (const wxString& l_sLine : wxSplit(p_sMessage, wxT('\n'), wxT('\0'))) {
    wxString l_sModel, l_sClient;
    krsa::SteeringClient::RUN_ENDING l_eHow = krsa::SteeringClient::RUN_STOPPED;
    // A line that does not parse as a run's ending counts as an error text; empty lines are
    // dropped.
    if (!krsa::SteeringClient::ReadRunEndedLine(l_sLine, l_sModel, l_sClient, l_eHow)) {
      if (!l_sLine.IsEmpty()) l_sErrors << l_sLine << wxT("\n");
      continue;
    }
    const wxString l_sWho = wxT("Another client, the one at ") + l_sClient + wxT(", ");
    const wxString l_sRun = wxT("the run of \"") + l_sModel + wxT("\"");
    if (l_eHow == krsa::SteeringClient::RUN_STOPPED)
      l_sEnded << l_sWho << wxT("stopped ") << l_sRun
               << wxT(" before its end. The results it reached stay; Start runs the model again.\n");
    else if (l_eHow == krsa::SteeringClient::RUN_RESTARTED)
      l_sEnded << l_sWho << wxT("restarted ") << l_sRun
               << wxT(": the run begins anew from the net's own values.\n");
    else
      l_sEnded << l_sWho << wxT("started ") << l_sRun << wxT(" again: the run begins anew.\n");
  }
  if (p_pbErrors) *p_pbErrors = !l_sErrors.IsEmpty();
  if (l_sErrors.IsEmpty()) return l_sEnded.Trim();
  // The ended-run lines already close with a line break, so the one added here leaves a blank line
  // before the heading of the errors.
  return (l_sEnded.IsEmpty() ? wxString() : l_sEnded + wxT("\n")) + kServerErrors + l_sErrors.Trim();
}

}  // namespace

// Takes over the client, which the destructor deletes. The controls are created first, because the
// intervals, the handlers and Initialize work on them, and Initialize comes last because it talks
// to the server and starts the timers.
KR_GUI_SteeringDialog::KR_GUI_SteeringDialog(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient,
                                             const wxString&)
    : KR_DLG_Simulation(nullptr, p_pcParent, wxEmptyString, wxT("Simulation controls"), wxDEFAULT_DIALOG_STYLE),
      m_pcGUIClient(p_pcClient) {
  m_pcResultMatrixInfo = new krsa::ResultMatrixInfo(0);
  m_nExportSpacer = 3;
  m_sExportFilename.Clear();
  // Microseconds of a steady clock, which a change of the system time does not move.
  // OnResultRefreshTimer measures its downloads with it.
  m_fnClock = [] {
    return (long long)std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  SetMinimalLayout();
  CreateSimulatorBar();
  CreatStatisticBar();
  CreateControlButtonBar();
  CreateResultArea();
  if (m_pcGUIClient && m_pcGUIClient->GetModel()) {
    krsa::Model* l_pcModel = m_pcGUIClient->GetModel();
    m_dOutputStartPoint = l_pcModel->GetOutputStartPoint();
    m_dOutputEndPoint = l_pcModel->GetOutputEndPoint();
    m_dOutputSamplingStep = l_pcModel->GetOutputSamplingSize();
    ShowSimulationIntervals();
  }
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnPauseButton, this, ID_PAUSE);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnStartButton, this, ID_START);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnStopButton, this, ID_STOP);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnRestartButton, this, ID_RESTART);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnResumeButton, this, ID_RESUME);
  // Pause, Restart, Resume and Setting are also entries of the menu that OnMoreOptionButton pops
  // up. They share the buttons' ids but arrive as menu events, so each needs this second binding.
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnPauseButton, this, ID_PAUSE);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnRestartButton, this, ID_RESTART);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnResumeButton, this, ID_RESUME);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnSettingButton, this, ID_SETTING);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnSelectPlacesToEdit, this, ID_SELECT_PLACES);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnResetMarkingValues, this, ID_RESET_MARKING);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnSelectParametersToEdit, this, ID_SELECT_PARAMETERS);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnResetParameterValues, this, ID_RESET_PARAMETERS);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnRefreshButton, this, ID_REFRESH);
  Bind(wxEVT_CHOICE, &KR_GUI_SteeringDialog::OnModelNameChanged, this, ID_MODEL_CHOICE);
  Bind(wxEVT_TIMER, &KR_GUI_SteeringDialog::OnResultRefreshTimer, this, ID_RESULT_TIMER);
  Bind(wxEVT_TIMER, &KR_GUI_SteeringDialog::OnRuntimeRefreshTimer, this, ID_RUNTIME_TIMER);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnSettingButton, this, ID_SETTING);
  Bind(wxEVT_CHOICE, &KR_GUI_SteeringDialog::OnSimulatorCategoryChanged, this, ID_CATEGORY);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnCloseDlg, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnSimulatorSetting, this, ID_SIMULATOR_SETTING);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnRefershModelNames, this, ID_REFRESH_MODELS);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnMoreOptionButton, this, ID_MORE);
  // Every move of the slider sets the pace it shows: keys, a click on its track, the wheel, a drag.
  Bind(wxEVT_SLIDER, &KR_GUI_SteeringDialog::OnSimulationSpeedChanged, this, ID_SPEED);
  Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, &KR_GUI_SteeringDialog::OnCollapseSetsSizer, this, ID_PANE);
  Bind(wxEVT_CHOICE, &KR_GUI_SteeringDialog::OnChangeViewCombobox, this, ID_VIEWER_TYPE);
  Bind(wxEVT_CHOICE, &KR_GUI_SteeringDialog::OnModelViewChanged, this, ID_VIEW_CHOICE);
  Bind(wxEVT_CHECKBOX, &KR_GUI_SteeringDialog::OnSelectClearAllItems, this, ID_SELECT_ALL);
  Bind(wxEVT_CHECKLISTBOX, &KR_GUI_SteeringDialog::OnItemStateChanged, this, ID_CURVE_LIST);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringDialog::OnViewMenu, this, ID_VIEW_MENU);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnAddNewView, this, ID_ADD_VIEW);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnOverWriteModelSetting, this, ID_OVERWRITE_VIEWS);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnRemoveCurrentView, this, ID_REMOVE_VIEW);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnRefreshModelViews, this, ID_REFRESH_VIEWS);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnExport2CSVSelected, this, ID_EXPORT_CSV);
  Bind(wxEVT_MENU, &KR_GUI_SteeringDialog::OnImageExport, this, ID_EXPORT_IMAGE);
  // The close box acts as "&Close".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, wxID_CANCEL);
    OnCloseDlg(l_cEvent);
  });
  m_bInitialized = Initialize();
  if (!m_bInitialized)
    KR_MESSAGEBOX(wxT("Can not initialize the GUI"), wxT("Information"), wxOK | wxCENTRE);
  // Fitted only now, since Initialize has filled the choices and the editors and so changed the
  // room they need.
  GetSizer()->Fit(this);
  Layout();
}

// The order matters. The settings are written while the editors and the client still exist,
// because the spin increment and the timeout are read from them, and the client goes last, after
// the windows and viewers that show its model.
KR_GUI_SteeringDialog::~KR_GUI_SteeringDialog() {
  StopRefreshTimers();
  WriteSettingToRegistery();
  delete m_pcResultTimer;
  delete m_pcRuntimeTimer;
  // The editors hold the client too; they go with the dialog's windows, after it.
  if (m_pcPlacesEditor) m_pcPlacesEditor->SetClient(nullptr);
  if (m_pcParametersEditor) m_pcParametersEditor->SetClient(nullptr);
  // The separate windows hold the views of the client's model.
  CloseSteeringWindows();
  for (KR_DS_ResultViewer* l_pcViewer : m_apcResultViewers) delete l_pcViewer;
  m_apcResultViewers.clear();
  delete m_pcResultMatrixInfo;
  delete m_pcGUIClient;
}

// 0 is the start, 1 the end and any other index the sampling step, the same order as the values in
// ShowSimulationIntervals.
wxTextCtrl* KR_GUI_SteeringDialog::GetIntervalField(int p_nIndex) {
  return p_nIndex == 0 ? m_pcIntervalStartTextCtrl : p_nIndex == 1 ? m_pcIntervalEndTextCtrl : m_pcIntervalSplittingTextCtrl;
}

// Fails only when there is no model. A connection lost on the way still returns true, so that the
// dialog stays open for the reconnect that Check offers; the timers then start after that
// reconnect.
bool KR_GUI_SteeringDialog::Initialize() {
  m_pcResultTimer = new wxTimer(this, ID_RESULT_TIMER);
  m_pcRuntimeTimer = new wxTimer(this, ID_RUNTIME_TIMER);
  // Read before the first request to the server, so that the stored timeout already holds for it,
  // and before the timers start with the stored periods.
  ReadSettingFromRegistery();
  m_pcCurrentModel = m_pcGUIClient ? m_pcGUIClient->GetModel() : nullptr;
  KR_CHECK_POINTER(m_pcCurrentModel, return false);
  SetupSimulators();
  UpdateModelNames();
  SelectCurrentSimulator();
  UpdateModelViews();
  // The model's active view is shown from the start, so that its curves come with the first
  // refresh.
  if (!m_bConnectionLost) ChangeViewTo(m_pcCurrentModel->GetActiveView());
  UpdateStatistics();
  if (m_bConnectionLost) return true;
  Check(m_pcPlacesEditor->LoadSteeredPositions(), wxT("reading the steered places"));
  if (!m_bConnectionLost) Check(m_pcParametersEditor->LoadSteeredPositions(), wxT("reading the steered parameters"));
  StartRefreshTimers();
  return true;
}

// Every server request of the dialog reports its result through here. It returns true only on
// success, and the caller gives up its remaining steps on false. The user is asked about a lost
// connection once: while m_bConnectionLost is set, further failures return quietly.
bool KR_GUI_SteeringDialog::Check(int p_nResult, const wxString& p_sWhat) {
  if (p_nResult == krsa::SUCCESS) return true;
  // A refused request keeps the connection; one that failed on the way gives it up.
  if (m_bConnectionLost || (m_pcGUIClient && m_pcGUIClient->IsConnected())) return false;
  // Set before the message box, which runs its own event loop: a handler called meanwhile finds
  // the flag and sends nothing or fails without a second box.
  m_bConnectionLost = true;
  StopRefreshTimers();
  m_pcStateLabel->SetLabel(wxT("Disconnected"));
  KR_LOGERROR_(wxT("The connection to the steering server was lost while ") + p_sWhat + wxT("."));
  // The operation that failed still runs on its old model and views; connecting again, which
  // replaces them, waits until it has ended.
  if (KR_MESSAGEBOX(wxT("The connection to the steering server was lost while ") + p_sWhat +
                        wxT(". Do you want to connect again?"),
                    wxT("Steering client"), wxYES_NO | wxICON_EXCLAMATION, this) == wxYES)
    CallAfter([this] {
      // Runs later from the event loop, so the flag is looked at again. If Reconnect fails, the
      // flag stays set and the dialog sends no periodic requests.
      if (m_bConnectionLost && Reconnect()) {
        // Has to be cleared before the timers are started, since StartRefreshTimers does nothing
        // while it is set.
        m_bConnectionLost = false;
        ChangeViewTo(m_pcCurrentModel->GetActiveView());
        StartRefreshTimers();
      }
    });
  return false;
}

// Connects the same client again and picks up the model shown before. The caller keeps
// m_bConnectionLost set meanwhile, so a request that fails in here and goes through Check opens no
// further box.
bool KR_GUI_SteeringDialog::Reconnect() {
  if (!m_pcGUIClient || !m_pcCurrentModel) return false;
  // Copied before Initialize gives the client a new model and the old pointer can no longer be
  // used.
  const wxString l_sName = m_pcCurrentModel->GetModelName();
  // The views of the model that goes are shown in these windows.
  CloseSteeringWindows();
  if (m_pcGUIClient->ConnectToServer(false) != krsa::SUCCESS) return false;
  std::vector<wxString> l_asNames;
  if (m_pcGUIClient->GetRuningModelNames(l_asNames) != krsa::SUCCESS) return false;
  int l_nIndex = -1;
  // The model is looked up by name, because its index in the server's list may have changed since
  // the last connection. Among equal names the last one is taken.
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n)
    if (l_asNames[l_n] == l_sName) l_nIndex = int(l_n);
  // The model may have gone from the server in the meantime. The fresh connection is then closed
  // again, so that the client does not stay connected without the model shown.
  if (l_nIndex < 0 || m_pcGUIClient->Initialize(l_nIndex) != krsa::SUCCESS) {
    m_pcGUIClient->DisConnectFromServer();
    return false;
  }
  m_pcCurrentModel = m_pcGUIClient->GetModel();
  m_bRowsSent = false;
  m_pcStateLabel->SetLabel(wxT("Stopped"));
  UpdateModelNames();
  UpdateModelViews();
  m_pcPlacesEditor->LoadSteeredPositions();
  m_pcParametersEditor->LoadSteeredPositions();
  // The calls above do not report their failures here, so the connection itself decides: had one
  // of them lost it, this returns false.
  return m_pcGUIClient->IsConnected();
}

void KR_GUI_SteeringDialog::StopRefreshTimers() {
  if (m_pcResultTimer) m_pcResultTimer->Stop();
  if (m_pcRuntimeTimer) m_pcRuntimeTimer->Stop();
}

// Starts just the timers whose periodic refresh is switched on. The periods are in milliseconds,
// and a fraction is cut off.
void KR_GUI_SteeringDialog::StartRefreshTimers() {
  if (m_bConnectionLost) return;
  if (m_bRefreshResult && m_pcResultTimer) m_pcResultTimer->Start(int(m_dResultRefreshPeriod), wxTIMER_CONTINUOUS);
  if (m_bRefreshRuntime && m_pcRuntimeTimer) m_pcRuntimeTimer->Start(int(m_dRuntimeRefreshPeriod), wxTIMER_CONTINUOUS);
}

void KR_GUI_SteeringDialog::OnResultRefreshTimer(wxTimerEvent&) {
  // Stopped while the results are fetched, so that a slow download, or a message box with its own
  // event loop, does not let the next tick start a second refresh inside this one.
  m_pcResultTimer->Stop();
  const long long l_nStart = m_fnClock();
  RefreshResultMatrix();
  // The separate windows download their own views' results.
  for (KR_DLG_ViewerWindowSteering* l_pcWindow : GetSteeringWindows()) {
    // With the connection gone, the remaining windows would only fail one after another.
    if (m_bConnectionLost) break;
    l_pcWindow->RefreshResults();
  }
  // The clock counts microseconds, the refresh period milliseconds.
  const long long l_nElapsed = (m_fnClock() - l_nStart) / 1000;
  if (double(l_nElapsed) > m_dResultRefreshPeriod && m_bAutoAdjustRefresh) {
    KR_LOGMESSAGE_(wxT("Need more time to transfer the result matrix. ") + wxString(wxT("Refresh time is set to ")) +
                   wxString::Format(wxT("%g"), m_dResultRefreshPeriod) + wxT(" ms. ") + wxT("While we need ") +
                   wxString::Format(wxT("%lld"), l_nElapsed) + wxT(" ms. ") +
                   wxT("The refresh duration is automatically adjusted."));
    // The 100 ms leave some room between two downloads: with a period of 1000 ms and 1400 ms
    // needed, the new period is 1500 ms. It only grows here, and being the setting itself, it is
    // also what the destructor writes to the configuration.
    m_dResultRefreshPeriod = double(l_nElapsed + 100);
  }
  if (!m_bConnectionLost && m_bRefreshResult)
    m_pcResultTimer->Start(int(m_dResultRefreshPeriod), wxTIMER_CONTINUOUS);
}

void KR_GUI_SteeringDialog::OnRuntimeRefreshTimer(wxTimerEvent&) {
  // Stopped for the same reason as the result timer: UpdateStatistics may open a message box, and
  // no further tick should come in while it is open.
  m_pcRuntimeTimer->Stop();
  UpdateStatistics();
  if (!m_bConnectionLost && m_bRefreshRuntime)
    m_pcRuntimeTimer->Start(int(m_dRuntimeRefreshPeriod), wxTIMER_CONTINUOUS);
}

// A field that the user has edited is left alone, so a value being typed is not overwritten.
// OnStartButton drops the edit marks once the server has taken the values. ChangeValue sends no
// text event.
void KR_GUI_SteeringDialog::ShowSimulationIntervals() {
  const double l_adValues[3] = {m_dOutputStartPoint, m_dOutputEndPoint, m_dOutputSamplingStep};
  for (int l_n = 0; l_n < 3; ++l_n)
    if (!GetIntervalField(l_n)->IsModified()) GetIntervalField(l_n)->ChangeValue(Number(l_adValues[l_n]));
}

namespace {

// Returns -1 for a negative number, after telling the user, and the callers test for less than 0.
// Text that does not begin with a number reads as 0, and what follows a number is ignored: "5 s"
// gives 5.
double ReadField(wxTextCtrl* p_pcField, const wxString& p_sMessage) {
  double l_dValue = 0;
  const std::string l_s = p_pcField->GetValue().utf8_string();
  l_dValue = std::strtod(l_s.c_str(), nullptr);
  if (l_dValue < 0) {
    KR_MESSAGEBOX(p_sMessage, wxT("Default caption"), wxOK | wxCENTRE);
    return -1;
  }
  return l_dValue;
}

}  // namespace

double KR_GUI_SteeringDialog::GetStartOutputPoint() {
  return ReadField(m_pcIntervalStartTextCtrl, wxT("start output point has to be >=0"));
}
double KR_GUI_SteeringDialog::GetEndOutputPoint() {
  return ReadField(m_pcIntervalEndTextCtrl, wxT("End output point has to be >=0"));
}
double KR_GUI_SteeringDialog::GetSamplingStepSize() {
  return ReadField(m_pcIntervalSplittingTextCtrl, wxT("Sampling step size has to be >=0"));
}

// Reads and checks the three fields before it stores any of them, so a refused input leaves the
// last accepted intervals in place. The stored values are what the start and restart commands
// send.
bool KR_GUI_SteeringDialog::UpdateSimulationIntervals() {
  const double l_dStart = GetStartOutputPoint();
  if (l_dStart < 0) {
    KR_MESSAGEBOX(wxT("Invalid input, Output start point and output end point can not be less than zero"),
                  wxT("Default caption"), wxOK | wxCENTRE);
    return false;
  }
  const double l_dEnd = GetEndOutputPoint();
  if (l_dEnd < 0) {
    KR_MESSAGEBOX(wxT("Invalid input, Output start point and output end point can not be less than zero"),
                  wxT("Default caption"), wxOK | wxCENTRE);
    return false;
  }
  // Equal bounds pass: 10 to 10 is accepted, 10 to 5 is not.
  if (l_dStart > l_dEnd) {
    KR_MESSAGEBOX(wxT("Invalid input, Output start point has to be less than output end point"),
                  wxT("Default caption"), wxOK | wxCENTRE);
    return false;
  }
  const double l_dStep = GetSamplingStepSize();
  if (l_dStep < 0) {
    KR_MESSAGEBOX(wxT("Invalid input, Output start point and output end point can not be less than zero"),
                  wxT("Default caption"), wxOK | wxCENTRE);
    return false;
  }
  // A step of 0 would give endless output points.
  if (!(l_dStep > 0)) {
    // An empty step field ends up here too, as it reads as 0. The negated comparison also catches
    // a NaN, which strtod returns for "nan" and which the test for less than 0 lets through.
    KR_MESSAGEBOX(wxT("Invalid input, the sampling step size has to be greater than zero"), wxT("Default caption"),
                  wxOK | wxCENTRE);
    return false;
  }
  m_dOutputStartPoint = l_dStart;
  m_dOutputEndPoint = l_dEnd;
  m_dOutputSamplingStep = l_dStep;
  return true;
}

// Puts the display back to the beginning of a run until UpdateStatistics brings the server's own
// values.
void KR_GUI_SteeringDialog::ClearSimulatorStatistics() {
  m_pcStateLabel->SetLabel(wxT("Initializing"));
  m_pcProgressLabel->SetLabel(wxT("0 %"));
  m_pcProgressGauge->SetValue(0);
  m_pcRuntimeLabel->SetLabel(wxT("0 sec."));
}

wxString KR_GUI_SteeringDialog::FormatRuntime(const double& p_dSeconds) {
  if (p_dSeconds / 3600 > 1) return wxString::Format(wxT("%.5g hrs."), p_dSeconds / 3600);
  if (p_dSeconds / 60 > 1) return wxString::Format(wxT("%.5g min."), p_dSeconds / 60);
  return wxString::Format(wxT("%.5g sec."), p_dSeconds);
}

// Brings the run's state from the server into the controls, then fetches any error message, and
// last refreshes the results if the state has changed. Both the runtime timer and the run buttons
// come through here.
void KR_GUI_SteeringDialog::UpdateStatistics() {
  if (!m_pcGUIClient || m_bConnectionLost) return;
  krsa::ModelRuntimeState l_cState;
  if (!Check(m_pcGUIClient->ReadModelStatistics(l_cState), wxT("reading the run state"))) return;
  const int l_nState = l_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE"));
  const wxChar* l_apchStates[] = {wxT("Initializing"), wxT("Stopped"), wxT("Running"), wxT("Paused")};
  // The state is an index into the four names; a value outside 0 to 3 shows as "Stopped".
  m_pcStateLabel->SetLabel(l_nState >= 0 && l_nState <= 3 ? l_apchStates[l_nState] : wxT("Stopped"));
  ShowWholeLabel(m_pcCurrentSimulatorLabel, l_cState.GetAttributeValueString(wxT("SIMULATOR_CATEGORY")) + wxT("(") +
                                           l_cState.GetAttributeValueString(wxT("CURRENT_SIMULATOR_ALGORITHM")) + wxT(")"));
  const double l_dProgress = l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS"));
  // As the simulation dialogs show it: whole percents, as far as the gauge has come.
  ShowWholeLabel(m_pcProgressLabel, KR_DLG_Simulation::FormatProgress(long(std::max(0.0, std::min(100.0, l_dProgress))), 100));
  // The fraction is cut and the result held within 0 to 100, so 99.7 stands at 99 and the gauge is
  // not full before the run is.
  m_pcProgressGauge->SetValue(std::max(0, std::min(100, int(l_dProgress))));
  // The server gives milliseconds, FormatRuntime takes seconds: 90000 becomes 90 and shows as "1.5
  // min.".
  m_pcRuntimeLabel->SetLabel(FormatRuntime(l_cState.GetAttributeValueDouble(wxT("SIMULATOR_RUNTIME")) / 1000));
  // The slider follows the server's speed. SetValue sends no slider event, so showing the speed
  // does not send it back as a command.
  m_pcSpeedSlider->SetValue(PositionOfSpeed(l_cState.GetAttributeValueInt(wxT("SIMULATOR_SPEED"))));
  if (l_cState.GetAttributeValueInt(wxT("ERROR_STATE")) > 0) {
    wxString l_sMessage;
    if (Check(m_pcGUIClient->ReadLogMessage(l_sMessage), wxT("reading the server's error message"))) {
      KR_LOGMESSAGE_(kServerErrors + l_sMessage);
      // A run the server could not simulate must not look like a finished one, nor one that
      // another client ended: the user is told.
      bool l_bErrors = false;
      const wxString l_sNews = ServerNews(l_sMessage, &l_bErrors);
      if (!l_sNews.IsEmpty())
        KR_MESSAGEBOX(l_sNews, wxT("Steering server"), wxOK | (l_bErrors ? wxICON_WARNING : wxICON_INFORMATION), this);
    }
  }
  // A new state brings new results at once (the first state read only sets the start).
  const bool l_bChanged = m_nLastSimulatorState >= 0 && l_nState != m_nLastSimulatorState;
  m_nLastSimulatorState = l_nState;
  // The connection is looked at again because reading the error message above may have lost it.
  if (l_bChanged && !m_bConnectionLost) RefreshResultMatrix();
}

void KR_GUI_SteeringDialog::OnStartButton(wxCommandEvent&) {
  const wxString l_sName = m_pcAlgorithmChoice->GetStringSelection();
  // Checked before anything is cleared, so a refused simulator or interval leaves the display of
  // the last run as it was.
  if (!CheckSelectedSimulator() || !UpdateSimulationIntervals()) return;
  ClearSimulatorStatistics();
  m_pcStateLabel->SetLabel(wxT("Initializing"));
  if (!Check(m_pcGUIClient->CMD_Start(l_sName, m_dOutputStartPoint, m_dOutputEndPoint, m_dOutputSamplingStep),
             wxT("starting the run")))
    return;
  // The old results are dropped only once the server has accepted the start; a refused one keeps
  // them.
  m_anResultMatrix.clear();
  // The fields now hold what the server was given, so ShowSimulationIntervals may write to them
  // again.
  for (int l_n = 0; l_n < 3; ++l_n) GetIntervalField(l_n)->DiscardEdits();
}

// Follows the same order as OnStartButton: check the input, clear the display, send the command,
// and drop the old results only when it was accepted.
void KR_GUI_SteeringDialog::OnRestartButton(wxCommandEvent&) {
  const wxString l_sName = m_pcAlgorithmChoice->GetStringSelection();
  if (!CheckSelectedSimulator() || !UpdateSimulationIntervals()) return;
  ClearSimulatorStatistics();
  if (!Check(m_pcGUIClient->CMD_Restart(l_sName, m_dOutputStartPoint, m_dOutputEndPoint, m_dOutputSamplingStep),
             wxT("restarting the run")))
    return;
  m_anResultMatrix.clear();
}

void KR_GUI_SteeringDialog::OnPauseButton(wxCommandEvent&) {
  // Reads the state at once instead of waiting for the runtime timer, which may be switched off;
  // the changed state then also refreshes the results. Resume and Stop do the same.
  if (Check(m_pcGUIClient->CMD_Pause(), wxT("pausing the run"))) UpdateStatistics();
}

void KR_GUI_SteeringDialog::OnResumeButton(wxCommandEvent&) {
  if (Check(m_pcGUIClient->CMD_Resume(), wxT("resuming the run"))) UpdateStatistics();
}

void KR_GUI_SteeringDialog::OnStopButton(wxCommandEvent&) {
  if (Check(m_pcGUIClient->CMD_Stop(), wxT("stopping the run"))) UpdateStatistics();
}

// Refreshes by hand, which also works with both periodic refreshes switched off.
void KR_GUI_SteeringDialog::OnRefreshButton(wxCommandEvent&) {
  RefreshResultMatrix();
  UpdateStatistics();
}

void KR_GUI_SteeringDialog::OnSimulatorCategoryChanged(wxCommandEvent&) {
  const int l_nSelected = m_pcCategoryChoice->GetSelection();
  if (l_nSelected >= 0) ChangeSimulatorCategory(unsigned(l_nSelected));
  // Makes OnCloseDlg ask whether the server's model settings should be replaced.
  m_bViewsChanged = true;
}

void KR_GUI_SteeringDialog::OnSimulationSpeedChanged(wxCommandEvent&) {
  KR_LOGDEBUG_(wxString::Format(wxT("%d"), m_pcSpeedSlider->GetValue()));
  // Position 9, for example, is sent as speed 2. If the server refuses, the next UpdateStatistics
  // moves the slider back to the speed in force.
  Check(m_pcGUIClient->ChanageSimulatorSpeed(SpeedOfPosition(m_pcSpeedSlider->GetValue())), wxT("changing the speed"));
}

// The setting dialog works on its own copies, in seconds where this class keeps milliseconds: 1500
// is shown as 1.5 and multiplied back on OK. Cancel returns before anything is taken over.
void KR_GUI_SteeringDialog::OnSettingButton(wxCommandEvent&) {
  KR_DS_GUI_SteeringSetting l_cDialog(this);
  l_cDialog.m_bResultPeriodic = m_bRefreshResult;
  l_cDialog.m_bRuntimePeriodic = m_bRefreshRuntime;
  l_cDialog.m_dResultSeconds = m_dResultRefreshPeriod / 1000;
  l_cDialog.m_dRuntimeSeconds = m_dRuntimeRefreshPeriod / 1000;
  l_cDialog.m_nTimeoutSeconds = m_pcGUIClient->GetTimeout();
  l_cDialog.m_bAutoAdjust = m_bAutoAdjustRefresh;
  l_cDialog.m_dSpinIncrement = m_pcPlacesEditor->GetIncrement();
  // Brings the values assigned above into the dialog's controls, so it has to follow them.
  l_cDialog.UpdateControls();
  if (l_cDialog.ShowModal() != wxID_OK) return;
  m_dResultRefreshPeriod = l_cDialog.m_dResultSeconds * 1000;
  m_dRuntimeRefreshPeriod = l_cDialog.m_dRuntimeSeconds * 1000;
  m_bRefreshResult = l_cDialog.m_bResultPeriodic;
  m_bRefreshRuntime = l_cDialog.m_bRuntimePeriodic;
  m_bAutoAdjustRefresh = l_cDialog.m_bAutoAdjust;
  m_pcGUIClient->SetTimeout(l_cDialog.m_nTimeoutSeconds);
  // Both editors share one increment, which is why reading it from the places editor is enough,
  // here and when the configuration is written.
  m_pcPlacesEditor->SetIncrement(l_cDialog.m_dSpinIncrement);
  m_pcParametersEditor->SetIncrement(l_cDialog.m_dSpinIncrement);
  // A running timer keeps its old period until it is started again, and one whose refresh was just
  // switched off has to stop: Start leaves it alone.
  StopRefreshTimers();
  StartRefreshTimers();
}

void KR_GUI_SteeringDialog::OnSimulatorSetting(wxCommandEvent&) {
  KR_DLG_SimulatorSetting* l_pcDialog =
      new KR_DLG_SimulatorSetting(this, m_pcGUIClient, m_pcAlgorithmChoice->GetStringSelection());
  // Kept in a variable because the dialog is already given up by Destroy when the result is needed
  // below.
  const bool l_bLoaded = l_pcDialog->IsLoaded();
  if (l_bLoaded) l_pcDialog->ShowModal();
  l_pcDialog->Destroy();
  if (!l_bLoaded) {
    // The request was made inside the other dialog, so a plain failure is passed to Check to find
    // out whether the connection is gone. If it is, Check has told the user and the box below is
    // left out.
    if (!Check(krsa::FAILURE, wxT("reading the simulator's settings")) && !m_bConnectionLost)
      KR_MESSAGEBOX(wxT("The simulator remote setting could not be loaded"), wxT("information"), wxOK, this);
  } else if (!m_pcGUIClient->IsConnected()) {
    // Reached only without a connection, so this call serves to report the loss and to offer the
    // reconnect.
    Check(krsa::FAILURE, wxT("sending the simulator's settings"));
  }
}

void KR_GUI_SteeringDialog::OnSelectPlacesToEdit(wxCommandEvent&) {
  m_pcPlacesEditor->OnSelectItemToEdit();
  // Set whatever the user did in the selection, so the question on closing may come even after a
  // cancel.
  m_bViewsChanged = true;
  Layout();
}

void KR_GUI_SteeringDialog::OnSelectParametersToEdit(wxCommandEvent&) {
  m_pcParametersEditor->OnSelectItemToEdit();
  m_bViewsChanged = true;
  Layout();
}

// The editor's values are read back from the server after the reset rather than worked out here,
// and only if the reset went through.
void KR_GUI_SteeringDialog::OnResetMarkingValues(wxCommandEvent&) {
  if (Check(m_pcGUIClient->ResetMarkingValues(), wxT("resetting the marking")))
    Check(m_pcPlacesEditor->RefreshValues(), wxT("reading the marking"));
}

void KR_GUI_SteeringDialog::OnResetParameterValues(wxCommandEvent&) {
  if (Check(m_pcGUIClient->ResetParameterValues(), wxT("resetting the parameters")))
    Check(m_pcParametersEditor->RefreshValues(), wxT("reading the parameters"));
}

void KR_GUI_SteeringDialog::OnMoreOptionButton(wxCommandEvent&) {
  wxMenu l_cMenu;
  l_cMenu.Append(ID_RESTART, wxT("&Restart"));
  l_cMenu.Append(ID_PAUSE, wxT("&Pause"));
  l_cMenu.Append(ID_RESUME, wxT("&Resume"));
  l_cMenu.Append(ID_SETTING, wxT("&Setting"));
  // Returns when the menu has closed, so the menu can live on the stack. The chosen entry reaches
  // the handlers bound to wxEVT_MENU.
  PopupMenu(&l_cMenu);
}

void KR_GUI_SteeringDialog::OnCloseDlg(wxCommandEvent& p_cEvent) {
  // No refresh may come in while the question is open or the views are being sent.
  StopRefreshTimers();
  if (m_bViewsChanged && !m_bConnectionLost &&
      KR_MESSAGEBOX(wxT("Do you want to replace the server side model settings by your settings?"), wxT("Question"),
                    wxYES_NO | wxICON_QUESTION, this) == wxYES) {
    wxBusyInfo l_cNotice(wxT("Sending the model information to the server, please wait..."));
    // Takes the view on display into its settings first, so that its latest changes are among the
    // views sent next.
    SaveCurrentViewSetting();
    OverWriteModelViews();
  }
  KR_Core::Instance()->SetSimulationMode(false);
  CloseSteeringWindows();
  KR_DLG_Simulation::OnDlgCancel(p_cEvent);
}

// Absent entries take the defaults given here. Called from Initialize, after the editors exist,
// since it passes the increment on to them.
void KR_GUI_SteeringDialog::ReadSettingFromRegistery() {
  wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  l_cConfig.Read(wxT("Refresh Result"), &m_bRefreshResult, true);
  l_cConfig.Read(wxT("Refresh Runtime"), &m_bRefreshRuntime, true);
  l_cConfig.Read(wxT("Refresh Result Duration"), &m_dResultRefreshPeriod, 1000.0);
  l_cConfig.Read(wxT("Refresh Runtime Duration"), &m_dRuntimeRefreshPeriod, 1000.0);
  long l_nTimeout = 30;
  l_cConfig.Read(wxT("Timeout"), &l_nTimeout, 30L);
  if (m_pcGUIClient) m_pcGUIClient->SetTimeout(int(l_nTimeout));
  double l_dIncrement = 0.1;
  l_cConfig.Read(wxT("spin increment"), &l_dIncrement, 0.1);
  m_pcPlacesEditor->SetIncrement(l_dIncrement);
  m_pcParametersEditor->SetIncrement(l_dIncrement);
  l_cConfig.Read(wxT("calculate Refresh Time"), &m_bAutoAdjustRefresh, m_bAutoAdjustRefresh);
  // A period of zero or less cannot drive a timer, so a stored one is replaced by 5 seconds; an
  // absent entry has already become 1 second above.
  if (m_dResultRefreshPeriod <= 0) m_dResultRefreshPeriod = 5000;
  if (m_dRuntimeRefreshPeriod <= 0) m_dRuntimeRefreshPeriod = 5000;
}

// The keys have to match those in ReadSettingFromRegistery letter for letter, or a setting falls
// back to its default at the next start. The destructor calls this while the client and the
// editors are still there.
void KR_GUI_SteeringDialog::WriteSettingToRegistery() {
  wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  l_cConfig.Write(wxT("Refresh Result"), m_bRefreshResult);
  l_cConfig.Write(wxT("Refresh Runtime"), m_bRefreshRuntime);
  l_cConfig.Write(wxT("Refresh Result Duration"), m_dResultRefreshPeriod);
  l_cConfig.Write(wxT("Refresh Runtime Duration"), m_dRuntimeRefreshPeriod);
  l_cConfig.Write(wxT("calculate Refresh Time"), m_bAutoAdjustRefresh);
  if (m_pcPlacesEditor) l_cConfig.Write(wxT("spin increment"), m_pcPlacesEditor->GetIncrement());
  if (m_pcGUIClient) l_cConfig.Write(wxT("Timeout"), long(m_pcGUIClient->GetTimeout()));
  l_cConfig.Flush();
}
