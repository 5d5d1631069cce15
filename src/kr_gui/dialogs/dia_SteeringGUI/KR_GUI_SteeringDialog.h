// "Steering GUI": the control window of a model that runs on a steering server. It owns the
// connected client, polls the run state on a timer, starts, pauses, resumes, restarts and stops
// the run, chooses the simulator, its speed and remote settings, switches to another running
// model, and edits steered places and parameters. A request that fails on the connection stops
// the polling, tells the user and offers to connect again.
#pragma once
#include <krsa/SteeringAPI/SteeringControl.h>

#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

class wxChoice;
class wxCollapsiblePane;
class wxGauge;
class wxSlider;
class wxStaticText;
class wxTimer;
class wxTimerEvent;
class wxScrollEvent;
class KR_GUI_SteeringSubWindow;

namespace krsa {
class Model;
class SteeringClient;
}  // namespace krsa

class KR_GUI_SteeringDialog : public KR_DLG_Simulation {
 public:
  enum {
    ID_PAUSE = 0,
    ID_START = 1,
    ID_STOP = 2,
    ID_RESTART = 3,
    ID_SELECT_PLACES = 4,
    ID_SELECT_PARAMETERS = 5,
    ID_RESUME = 6,
    ID_REFRESH = 7,
    ID_MODEL_CHOICE = 9,
    ID_RESULT_TIMER = 10,
    ID_RUNTIME_TIMER = 11,
    ID_SETTING = 12,
    ID_CATEGORY = 13,
    ID_REFRESH_MODELS = 17,
    ID_RESET_PARAMETERS = 22,
    ID_RESET_MARKING = 23,
    ID_SIMULATOR_SETTING = 24,
    ID_SPEED = 31,
    ID_PANE = 32,
    ID_MORE = 33
  };

  // Takes the client over; it must hold the current model. The title is not used: the dialog
  // names itself after the model.
  KR_GUI_SteeringDialog(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient, const wxString& p_sTitle);
  ~KR_GUI_SteeringDialog() override;

  // Whether the construction succeeded (a model to steer).
  bool IsInitialized() const { return m_bInitialized; }

  // --- the framework's hooks, which a steering dialog does not use ---
  void OnInitDialog(wxInitDialogEvent&) override {}
  void DoStartSimulation() override {}
  void UpdateViewer(KR_DS_Metadata*) override {}
  void UpdateXAxisValues() override {}
  bool InitializeSimulator() override { return false; }
  void OnStartAbortSimulation(wxCommandEvent&) override {}
  void SetMinimalLayout() override;
  void UpdateSimulationMatrix(KR_DS_Metadata*) override {}
  void LoadNetInformation() override {}
  void InitializeEmptyView(KR_DS_Metadata*) override {}
  int GetCureentSelectedSimulator() override { return -1; }
  krsim::Simulator* CreateSimulator(const int&) override { return nullptr; }
  void DirectExportToCSV() override {}
  void CalculateXAxisValues(KR_DS_Metadata*, std::vector<double>&) override {}

  bool Initialize();
  void ShowSimulationIntervals();
  bool UpdateSimulationIntervals();
  double GetStartOutputPoint();
  double GetEndOutputPoint();
  double GetSamplingStepSize();
  void ClearSimulatorStatistics();
  void UpdateStatistics();
  static wxString FormatRuntime(const double& p_dSeconds);
  void SetupSimulators();
  void ChangeSimulatorCategory(const unsigned& p_nIndex);
  void SelectCurrentSimulator();
  bool CheckSelectedSimulator();
  void UpdateModelNames();
  void StopRefreshTimers();
  void StartRefreshTimers();
  void ReadSettingFromRegistery();
  void WriteSettingToRegistery();

  void OnStartButton(wxCommandEvent& p_cEvent);
  void OnRestartButton(wxCommandEvent& p_cEvent);
  void OnPauseButton(wxCommandEvent& p_cEvent);
  void OnResumeButton(wxCommandEvent& p_cEvent);
  void OnStopButton(wxCommandEvent& p_cEvent);
  void OnRefreshButton(wxCommandEvent& p_cEvent);
  void OnRuntimeRefreshTimer(wxTimerEvent& p_cEvent);
  void OnResultRefreshTimer(wxTimerEvent& p_cEvent);
  void OnSimulatorCategoryChanged(wxCommandEvent& p_cEvent);
  void OnModelNameChanged(wxCommandEvent& p_cEvent);
  void OnRefershModelNames(wxCommandEvent& p_cEvent);
  void OnSimulationSpeedChanged(wxScrollEvent& p_cEvent);
  void OnSettingButton(wxCommandEvent& p_cEvent);
  void OnSimulatorSetting(wxCommandEvent& p_cEvent);
  void OnSelectPlacesToEdit(wxCommandEvent& p_cEvent);
  void OnSelectParametersToEdit(wxCommandEvent& p_cEvent);
  void OnResetMarkingValues(wxCommandEvent& p_cEvent);
  void OnResetParameterValues(wxCommandEvent& p_cEvent);
  void OnMoreOptionButton(wxCommandEvent& p_cEvent);
  void OnCloseDlg(wxCommandEvent& p_cEvent);

  // Checks the result of a request: a failure that cost the connection stops both timers, tells
  // the user, marks the connection lost and offers to connect again. True for success.
  bool Check(int p_nResult, const wxString& p_sWhat);
  bool IsConnectionLost() const { return m_bConnectionLost; }

  krsa::SteeringClient* GetClient() { return m_pcGUIClient; }
  krsa::Model* GetCurrentModel() { return m_pcCurrentModel; }
  wxTimer* GetRuntimeTimer() { return m_pcRuntimeTimer; }
  wxTimer* GetResultTimer() { return m_pcResultTimer; }
  double GetResultRefreshPeriod() const { return m_dResultRefreshPeriod; }
  double GetRuntimeRefreshPeriod() const { return m_dRuntimeRefreshPeriod; }
  bool GetRefreshResult() const { return m_bRefreshResult; }
  bool GetRefreshRuntime() const { return m_bRefreshRuntime; }
  bool GetAutoAdjustRefresh() const { return m_bAutoAdjustRefresh; }
  bool GetViewsChanged() const { return m_bViewsChanged; }
  wxTextCtrl* GetIntervalField(int p_nIndex);

  wxStaticText* m_pcStateLabel = nullptr;
  wxStaticText* m_pcRuntimeLabel = nullptr;
  wxStaticText* m_pcCurrentSimulatorLabel = nullptr;
  wxStaticText* m_pcProgressLabel = nullptr;
  wxGauge* m_pcProgressGauge = nullptr;
  wxChoice* m_pcCategoryChoice = nullptr;
  wxChoice* m_pcAlgorithmChoice = nullptr;
  wxSlider* m_pcSpeedSlider = nullptr;
  wxChoice* m_pcModelChoice = nullptr;
  wxCollapsiblePane* m_pcPlacesPane = nullptr;
  wxCollapsiblePane* m_pcParametersPane = nullptr;
  KR_GUI_SteeringSubWindow* m_pcPlacesEditor = nullptr;
  KR_GUI_SteeringSubWindow* m_pcParametersEditor = nullptr;

 private:
  void CreateEditValuesBar();
  void CreateSimulatorBar();
  void CreatStatisticBar();
  void CreateControlButtonBar();
  // Connects again and attaches to the model of the same name; false when that fails.
  bool Reconnect();

  krsa::SteeringClient* m_pcGUIClient;
  krsa::Model* m_pcCurrentModel = nullptr;
  wxTimer* m_pcResultTimer = nullptr;
  wxTimer* m_pcRuntimeTimer = nullptr;
  double m_dOutputStartPoint = 0;
  double m_dOutputEndPoint = 0;
  double m_dOutputSamplingStep = 0;
  bool m_bRefreshResult = false;
  bool m_bRefreshRuntime = false;
  double m_dResultRefreshPeriod = 1000;
  double m_dRuntimeRefreshPeriod = 1000;
  bool m_bAutoAdjustRefresh = true;
  bool m_bViewsChanged = false;
  int m_nLastSimulatorState = -1;
  bool m_bConnectionLost = false;
  bool m_bInitialized = false;
  std::vector<krsa::KR_SimulatorCategory> m_aSimulatorCategories;
};
