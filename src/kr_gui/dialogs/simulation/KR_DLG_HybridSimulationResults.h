// "Hybrid Simulation Results" of a hybrid net: the rate and value sets, the time
// synchronisation (which hybrid simulator runs, or all places continuous, or all stochastic),
// the ODE solver and the options of both, kept in the net; many runs in a worker thread with
// live averages, the CSV export of the averages when a run ends, and the place equations as a
// text file ("Save ODE").
#pragma once
#include <memory>

#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"

class KR_DS_HybridNetLoader;
class KR_DS_Nodeclass;

enum {
  KR_ID_HY_MARKING_SETS = 0,
  KR_ID_HY_FUNCTION_SETS = 1,
  KR_ID_HY_STOCHASTIC_SETS = 3,
  KR_ID_HY_CONSTANT_SETS = 4,
  KR_ID_HY_CONSTANT_CHOICE = 5,
  KR_ID_HY_FUNCTION_CHOICE = 6,
  KR_ID_HY_TIME_SYNC_CHOICE = 8,
  KR_ID_HY_DELAY_CHOICE = 9,
  KR_ID_HY_IMMEDIATE_CHOICE = 10,
  KR_ID_HY_SCHEDULED_CHOICE = 11,
  KR_ID_HY_STOCHASTIC_CHOICE = 12,
  KR_ID_HY_SOLVER_CHOICE = 13,
  KR_ID_HY_SIMULATOR_PROPERTIES = 14,
  KR_ID_HY_SAVE_ODE = 15,
  KR_ID_HY_SOLVER_PROPERTIES = 17,
  KR_ID_HY_DELAY_SETS = 18,
  KR_ID_HY_IMMEDIATE_SETS = 19,
  KR_ID_HY_SCHEDULED_SETS = 20
};

class KR_DLG_HybridSimulationResults : public KR_DLG_RunsSimulation {
 public:
  KR_DLG_HybridSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sHelp = wxEmptyString,
                                 wxString p_sTitle = wxT("Hybrid Simulation Results"),
                                 long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  // Stores the simulator, its options, the ODE solver and its options in the net.
  ~KR_DLG_HybridSimulationResults() override;

  // --- hooks of the frame ---
  void DoStartSimulation() override;
  void LoadSets() override;
  bool InitializeSimulator() override;
  void LoadNetInformation() override;
  // The frame's settings, then the ODE solver's type and options (hybrid simulators only).
  int LoadSimulatorProperties() override;
  void SaveSimulatorProperties() override;
  int GetCureentSelectedSimulator() override;
  // Also remembers the simulator's label.
  krsim::Simulator* CreateSimulator(const int& p_nIndex) override;

  // --- the net into the simulator ---
  virtual void LoadPlaces();
  virtual void LoadTransitions();
  virtual void LoadConnections();

  // --- commands ---
  virtual void OnFunctionSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnStochasticRateChanged(wxCommandEvent& p_cEvent);
  virtual void OnImmediateSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnDelaySetChanged(wxCommandEvent& p_cEvent);
  virtual void OnScheduledSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnMarkingSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnModifyMarkingSets(wxCommandEvent& p_cEvent);
  virtual void OnModifyFunctionSets(wxCommandEvent& p_cEvent);
  // The frame's constants dialog; the net is loaded again at the next start.
  void OnModifyConstantSets(wxCommandEvent& p_cEvent) override;
  virtual void OnModifyStochasicSets(wxCommandEvent& p_cEvent);
  virtual void OnModifyImmediateSets(wxCommandEvent& p_cEvent);
  // Replaces the simulator by the chosen one, which takes over the options and the interval;
  // ignored (the choice is put back) while a run goes on.
  virtual void OnTimeSyncTypeChanged(wxCommandEvent& p_cEvent);
  virtual void OnSolverChanged(wxCommandEvent& p_cEvent);
  virtual void ChangeODESolver();
  virtual void OnODESolverProperties(wxCommandEvent& p_cEvent);
  virtual void LoadODESolverProperties();
  virtual void SaveODESolverProperties();
  // Asks for a file and writes the place equations into it. False, with a message, when the
  // simulator cannot give them or the file cannot be written; true also when the file dialog
  // was cancelled.
  virtual bool SaveODE();

  // The equations of the continuous places and the total propensity of the initialised simulator.
  wxString BuildODEText();
  // Writes the text in full or leaves no file; false with a message when it cannot.
  bool WriteODE(const wxString& p_sPath, const wxString& p_sText);

  const wxString& GetSimulatorLabel() const { return m_sSimulatorLabel; }
  bool IsNetLoaded() const { return m_bNetLoaded; }
  unsigned long GetContinuousPlaceCount() const { return m_nContinuousPlaceCount; }
  const std::vector<double>& GetInitialMarking() const { return m_adInitialMarking; }

  // The six labels of the time synchronisation, index = simulator index.
  static const std::vector<wxString>& TimeSyncLabels();

 protected:
  // The path "Save ODE" writes to, after the overwrite question; empty when cancelled.
  virtual wxString AskODEFile();
  KR_DS_SimulatorThread* MakeWorker() override;
  std::vector<wxString> CurveNodeClasses(bool p_bTransitions) const override;
  void OnRunFinished(KR_DS_ThreadEvent& p_cEvent) override;
  void OnAllRunsFinished(KR_DS_ThreadEvent& p_cEvent) override;
  // The active list of the class's list attribute becomes the choice's selection, at every node.
  void ApplySetChoice(wxChoice* p_pcChoice, const wxString& p_sClass, const wxString& p_sList);
  // Opens the function-set overview of the class; the sets are reloaded after OK.
  void EditFunctionSets(const wxString& p_sClass);
  bool PrepareStart() override;
  // The net stays loaded until a set or the time synchronisation changes.
  void OnInitialised() override;
  // The net's stored rows of the ODE solver's options, and the solver's options (null for a
  // simulator without a solver).
  KR_DS_ColListAttribute* SolverOptionRows();
  krsim::SimulatorOptions* SolverOptions();
  // Runs or waits for the final event of a run: nothing may change the simulator or the sets.
  bool IsBusy() const;

  bool m_bNetLoaded = false;
  std::vector<double> m_adInitialMarking;
  wxString m_sSimulatorLabel = wxT("Static (exact)");
  int m_nODESolverIndex = 2;
  // The ODE solver's options as the net's rows left them when the dialog read them.
  OptionValues m_aReadSolverOptions;
  unsigned long m_nContinuousPlaceCount = 0;
  wxChoice* m_pcFunctionSetChoice = nullptr;
  wxChoice* m_pcStochasticRateChoice = nullptr;
  wxChoice* m_pcImmediateSetChoice = nullptr;
  wxChoice* m_pcDelaySetChoice = nullptr;
  wxChoice* m_pcScheduledSetChoice = nullptr;
  wxChoice* m_pcSolverChoice = nullptr;
  wxChoice* m_pcTimeSyncChoice = nullptr;
  std::unique_ptr<KR_DS_HybridNetLoader> m_pcLoader;

 private:
  void BuildControls(int p_nSelected);
};
