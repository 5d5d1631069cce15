// "Steering GUI": the control window of a model that runs on a steering server. It owns the
// connected client, polls the run state on a timer, starts, pauses, resumes, restarts and stops
// the run, chooses the simulator, its speed and remote settings, switches to another running
// model, and edits steered places and parameters. Its result area downloads the result matrix of
// the current view on a timer and shows it as a table, curves or histogram; views are added,
// removed, written back to the server, opened in windows of their own and exported as CSV or
// pictures. A request that fails on the connection stops the polling, tells the user and offers
// to connect again.
#pragma once
#include <krsa/SteeringAPI/SteeringControl.h>

#include <functional>
#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxStaticBoxSizer;
class wxCollapsiblePane;
class wxGauge;
class wxSlider;
class wxStaticText;
class wxTimer;
class wxTimerEvent;
class KR_GUI_SteeringSubWindow;
class KR_DLG_ViewerWindowSteering;
class KR_DS_ResultViewer;

namespace krsa {
class Model;
class ModelView;
class ResultMatrixInfo;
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
    ID_VIEWER_TYPE = 8,
    ID_MODEL_CHOICE = 9,
    ID_RESULT_TIMER = 10,
    ID_RUNTIME_TIMER = 11,
    ID_SETTING = 12,
    ID_CATEGORY = 13,
    ID_ADD_VIEW = 14,
    ID_VIEW_CHOICE = 15,
    ID_OVERWRITE_VIEWS = 16,
    ID_REFRESH_MODELS = 17,
    ID_REMOVE_VIEW = 18,
    ID_REFRESH_VIEWS = 20,
    ID_RESET_PARAMETERS = 22,
    ID_RESET_MARKING = 23,
    ID_SIMULATOR_SETTING = 24,
    ID_SELECT_ALL = 25,
    ID_EXPORT_CSV = 27,
    ID_EXPORT_IMAGE = 30,
    ID_SPEED = 31,
    ID_PANE = 32,
    ID_MORE = 33,
    ID_VIEW_MENU = 34,
    ID_CURVE_LIST = 35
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
  // The framework's views box works on the steering views: "Add" adds a view, "Remove" removes
  // the current one, a double click or "..." opens views in windows of their own.
  void OnAddingNewModalView(wxCommandEvent& p_cEvent) override { OnAddNewView(p_cEvent); }
  void OnRemovingModalViews(wxCommandEvent& p_cEvent) override { OnRemoveCurrentView(p_cEvent); }
  void OnOpenSelectedGraphViews(wxCommandEvent& p_cEvent) override;
  void OnOpenAllViewsSeparately(wxCommandEvent& p_cEvent) override;
  bool IsViewNameExist(const wxString& p_sName) override;
  // Writes the CSV text that the export built; false, with the file and the reason told, when it
  // could not be written.
  bool CloseExportFile() override;
  using KR_DLG_Simulation::OpenViewInSeparateWindow;
  using KR_DLG_Simulation::OpenExportFile;
  using KR_DLG_Simulation::DirectExportToCSV;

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

  // --- views and results ---
  void InitializeResultViewers();
  // Downloads the interval and the current view's results and redraws; false when nothing came.
  bool RefreshResultMatrix();
  // Downloads the results of a row table: the table first when the server does not hold it, the
  // interval and the matrix, then the time points. A step that is not positive, or a matrix
  // narrower than the table, is refused (logged, the matrix emptied); false then or on failure.
  bool DownloadResults(krsa::ResultMatrixInfo& p_rcInfo, std::vector<std::vector<double>>& p_raaMatrix,
                       std::vector<double>& p_radXValues);
  void UpdateModelViews();
  // A new xy-plot view with one shown curve per place (coloured place), at most 101; the caller
  // owns it; null when it cannot be made.
  krsa::ModelView* CreateNewView(const wxString& p_sName);
  void ChangeViewTo(const unsigned& p_nIndex);
  void ChangeCurrentViewerType();
  void LoadCurrentView();
  void SaveCurrentViewSetting();
  void OnItemStateChanged(wxCommandEvent& p_cEvent);
  void SaveItemCheckState(const unsigned& p_nIndex, const bool& p_bShown);
  void OnSelectClearAllItems(wxCommandEvent& p_cEvent);
  void OnModelViewChanged(wxCommandEvent& p_cEvent);
  void OnChangeViewCombobox(wxCommandEvent& p_cEvent);
  void OnAddNewView(wxCommandEvent& p_cEvent);
  void OnRemoveCurrentView(wxCommandEvent& p_cEvent);
  void OnOverWriteModelSetting(wxCommandEvent& p_cEvent);
  // Writes the views and the steered selections to the server; false (told) when it failed.
  bool OverWriteModelViews();
  void OnRefreshModelViews(wxCommandEvent& p_cEvent);
  void OnViewMenu(wxCommandEvent& p_cEvent);
  krsa::ModelView* FindSteeringView(const wxString& p_sName);
  void OpenViewInSeparateWindow(krsa::ModelView* p_pcView);
  // Closes the separate view windows (before their views or model go).
  void CloseSteeringWindows();
  // A separate window changed the curves of a view.
  void OnViewEdited(krsa::ModelView* p_pcView);
  void OnExport2CSVSelected(wxCommandEvent& p_cEvent);
  // Starts the CSV text with its header of the current view's shown curves; p_anColumns and
  // p_asTypes get their columns and row types. False without a current view.
  bool OpenExportFile(std::vector<long>& p_anColumns, std::vector<wxString>& p_asTypes);
  // Downloads the results and appends one line per output time point.
  void DirectExportToCSV(const std::vector<long>& p_anColumns, const std::vector<wxString>& p_asTypes);
  void OnImageExport(wxCommandEvent& p_cEvent);
  std::vector<wxString> GetCheckListItemNames();
  // The clock of the result refresh, in microseconds (tests put their own).
  void SetClock(const std::function<long long()>& p_fnMicroseconds) { m_fnClock = p_fnMicroseconds; }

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
  void OnSimulationSpeedChanged(wxCommandEvent& p_cEvent);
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
  std::vector<krsa::ModelView*>* GetModelViews() { return m_pcModelViews; }
  unsigned GetCurrentView() const { return m_nCurrentView; }
  unsigned GetCurrentViewer() const { return m_nCurrentViewer; }
  KR_DS_ResultViewer* GetResultViewer(unsigned p_nIndex) {
    return p_nIndex < m_apcResultViewers.size() ? m_apcResultViewers[p_nIndex] : nullptr;
  }
  krsa::ResultMatrixInfo* GetRowInfo() { return m_pcResultMatrixInfo; }
  const std::vector<double>& GetXAxisValues() const { return m_adXAxisValues; }
  std::vector<KR_DLG_ViewerWindowSteering*> GetSteeringWindows() const;
  const wxString& GetExportFileName() const { return m_sExportFilename; }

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
  wxChoice* m_pcViewerTypeChoice = nullptr;
  wxChoice* m_pcViewChoice = nullptr;
  wxCheckListBox* m_pcCurveCheckList = nullptr;
  wxCheckBox* m_pcSelectAllCheckBox = nullptr;

 private:
  void CreateEditValuesBar();
  void CreateSimulatorBar();
  void CreatStatisticBar();
  void CreateControlButtonBar();
  void CreateResultArea();
  // Connects again and attaches to the model of the same name; false when that fails.
  bool Reconnect();
  // The current view, or null.
  krsa::ModelView* CurrentView();
  // Shows the downloaded results in the current viewer.
  void RedrawViewer();
  // Shows the text in the label; a text wider than the room kept for it widens the label, and the
  // window with it.
  static void ShowWholeLabel(wxStaticText* p_pcLabel, const wxString& p_sText);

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
  std::vector<krsa::ModelView*>* m_pcModelViews = nullptr;
  unsigned m_nCurrentView = 0;
  std::vector<KR_DS_ResultViewer*> m_apcResultViewers;
  unsigned m_nCurrentViewer = 1;
  std::vector<double> m_adXAxisValues;
  krsa::ResultMatrixInfo* m_pcResultMatrixInfo = nullptr;
  unsigned m_nViewMatrixType = 0;
  wxStaticBoxSizer* m_pcViewerSizer = nullptr;
  // The row table the server holds for this connection: (position, row type) per row, and
  // whether one was sent at all.
  std::vector<std::pair<unsigned, int>> m_anSentRows;
  bool m_bRowsSent = false;
  // The CSV text of an export while it is built.
  wxString m_sExportText;
  std::function<long long()> m_fnClock;
};
