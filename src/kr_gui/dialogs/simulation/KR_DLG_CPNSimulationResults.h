// The simulation dialog of continuous nets: it integrates the net's equations with a chosen
// solver on the GUI thread, refreshing the views at most once per refresh period so that
// "Abort Simulation" can stop the run, and exports the results as CSV and the equations as text.
// While a run goes on, every control that would reload or replace the simulator is disabled,
// and its handler ignores events that still arrive.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "krsim/Types.h"

class wxButton;
class wxChoice;
class wxStaticText;
class KR_DS_ContinuousNetLoader;
class KR_DS_Edge;
namespace krsim {
class ContinuousSimulator;
}

enum {
  KR_ID_BUTTON_MODIFY_MARKING_SETS = 12360,
  KR_ID_BUTTON_MODIFY_FUNCTION_SETS = 12361,
  KR_ID_BUTTON_MODIFY_CONSTANT_SETS = 12363,
  KR_ID_CHOICE_MARKING_SETS = 12364,
  KR_ID_CHOICE_FUNCTION_SETS = 12365,
  KR_ID_CHOICE_SOLVER = 12367,
  KR_ID_CHOICE_SEMANTICS = 12368,
  KR_ID_BUTTON_SOLVER_PROPERTIES = 12369,
  KR_ID_BUTTON_SEMANTICS_PROPERTIES = 12370,
  KR_ID_BUTTON_SAVE_ODE = 12371
};

class KR_DLG_CPNSimulationResults : public KR_DLG_Simulation {
 public:
  KR_DLG_CPNSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused,
                              wxString p_sTitle = wxT("Continuous Simulation results"),
                              long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  ~KR_DLG_CPNSimulationResults() override;

 protected:
  // For a dialog with solvers of its own: the solver choice offers these labels, there is no
  // semantics choice, and the derived dialog creates the simulator and stores its settings.
  KR_DLG_CPNSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle,
                              long p_nStyle, const wxArrayString& p_asOwnSolvers);

 public:

  // --- the dialog's own operations ---
  virtual void OnModifyMarkingSets(wxCommandEvent& p_cEvent);
  virtual void OnModifyFunctionSets(wxCommandEvent& p_cEvent);
  // For a parameter-set row that only the coloured dialog builds.
  virtual void OnModifyParameterSets(wxCommandEvent& p_cEvent) {}
  virtual void OnMarkingSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnParameterSetChanged(wxCommandEvent& p_cEvent) {}
  virtual void OnFunctionSetChanged(wxCommandEvent& p_cEvent);
  virtual void OnSolverChanged(wxCommandEvent& p_cEvent);
  virtual void OnSemanticsChanged(wxCommandEvent& p_cEvent);
  // Asks for a file and writes the place equations into it.
  virtual void SaveODE(wxCommandEvent& p_cEvent);
  virtual void LoadTransitions();
  virtual void LoadConnections();
  virtual void LoadConnectionOfType(const wxString& p_sEdgeClass, const krsim::ArcTypes& p_eType);
  // The arc's "Multiplicity" text, "0.0" without one.
  virtual wxString GetEdgeWeight(KR_DS_Edge* p_pcEdge);
  // A number, or a constant's name: true with its value.
  virtual bool IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue);
  virtual void LoadPlaces();
  virtual void UpdateSimulationDialog(const unsigned long& p_nProgress);
  // Folds auxiliary results in after a run; nothing to fold in this class.
  virtual void LoadColAuxResults() {}
  // The simulated time reached, "%.3f units".
  virtual void SetSimulationCurrentTime(const double& p_dTime);

  // --- hooks of the frame ---
  void DoStartSimulation() override;
  void UpdateViewer(KR_DS_Metadata* p_pcView = nullptr) override;
  void UpdateXAxisValues() override;
  // The "FunctionList" of the first continuous transition, then the constant groups.
  void LoadSets() override;
  // Checks the interval, loads the net when it is not loaded and starts the solver; false (with
  // a message) when no run may start.
  bool InitializeSimulator() override;
  void OnStartAbortSimulation(wxCommandEvent& p_cEvent) override;
  // The current results as CSV into a file the user picks, with the zero replacement.
  void OnExportToCSV() override;
  void UpdateSimulationMatrix(KR_DS_Metadata* p_pcView) override;
  void LoadNetInformation() override;
  void InitializeEmptyView(KR_DS_Metadata* p_pcView) override;
  int LoadSimulatorProperties() override;
  void SaveSimulatorProperties() override;
  int GetCureentSelectedSimulator() override;
  krsim::Simulator* CreateSimulator(const int& p_nIndex) override;
  // One line per result row of the current view's shown curves into the open export file.
  void DirectExportToCSV() override;
  void CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) override;

  // Empties the solver choice and fills it for the chosen semantics, selects the first solver
  // and puts it in place of the present one.
  void AddODESoverNameToComboBox();
  // The place equations as written to the file: "d" name "/dt = " right-hand side, an empty line.
  wxString BuildODEText();
  // Checks the interval, loads and prepares the solver, then writes the equations to the file
  // (through a temporary file). False, with a message, when nothing could be written.
  bool WriteODE(const wxString& p_sPath);

  // --- state, for the views, the exports and tests ---
  bool IsSimulatorDataLoaded() const { return m_bSimulatorDataLoaded; }
  long GetSemantics() const { return m_nSemantics; }
  long GetResultPointCount() const { return m_nResultPointCount; }
  void SetZeroReplacement(bool p_bOn, double p_dThreshold) {
    m_bReplaceWithZero = p_bOn;
    m_dZeroThreshold = p_dThreshold;
  }
  bool GetReplaceWithZero() const { return m_bReplaceWithZero; }
  double GetZeroThreshold() const { return m_dZeroThreshold; }
  wxChoice* GetSolverChoice() const { return m_pcSolverChoice; }
  wxChoice* GetSemanticsChoice() const { return m_pcSemanticsChoice; }
  wxStaticText* GetCurrentTimeText() const { return m_pcSimulationCurrentTimeText; }
  // The controls a run disables.
  std::vector<wxWindow*> GetRunLockedControls() const;
  const std::vector<double>& GetXAxisValues() const { return m_adXAxisValues; }

 protected:
  // The loader of the present simulator, holding the parameters loaded last.
  KR_DS_ContinuousNetLoader& Loader();
  // A new loader of the dialog's net model for the present simulator.
  virtual std::unique_ptr<KR_DS_ContinuousNetLoader> MakeLoader();
  // Replaces the simulator by a new one for the solver choice, handing the settings over.
  void ReplaceSimulator();
  // The simulator as the continuous kind it always is here; null without one.
  krsim::ContinuousSimulator* GetContinuousSimulator() const;
  // Enables or disables the controls that reload or replace the simulator.
  void LockDuringRun(bool p_bRunning);
  // Copies the loader's names and maps into the frame's lists.
  void TakeNames();
  // A row of "label, control, button" in the model configuration.
  void AddSetRow(const wxString& p_sLabel, wxWindow* p_pcControl, int p_nButtonId);

  wxChoice* m_pcSemanticsChoice = nullptr;
  wxChoice* m_pcSolverChoice = nullptr;
  wxButton* m_pcSemanticsPropertiesButton = nullptr;
  wxButton* m_pcSolverPropertiesButton = nullptr;
  wxButton* m_pcSaveODEButton = nullptr;
  wxStaticText* m_pcSimulationCurrentTimeText = nullptr;
  std::vector<wxWindow*> m_apcModifyButtons;
  unsigned long m_nLastRefreshTime = 0;
  bool m_bSimulatorDataLoaded = false;
  bool m_bInBetweenVisualization = true;
  long m_nSemantics = 0;
  // The index of the solver in use, shown again when a change is refused during a run.
  int m_nSolverInUse = 0;
  // The solvers are the derived dialog's own (see the protected constructor).
  bool m_bOwnSolvers = false;
  bool m_bReplaceWithZero = false;
  double m_dZeroThreshold = 0.0;
  // The loader of the present simulator; made anew whenever the simulator is replaced.
  std::unique_ptr<KR_DS_ContinuousNetLoader> m_pcLoader;
  std::vector<double> m_adXAxisValues;
  std::map<wxString, unsigned long> m_mPlaceColumns;
  std::map<wxString, unsigned long> m_mTransitionColumns;

 private:
  wxDECLARE_EVENT_TABLE();
};
