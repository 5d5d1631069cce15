// "Simulation results" of a stochastic net: the value sets, one of the four stochastic simulators
// with its options, the interval and the export mode; many runs in a worker thread with live
// averages, direct or per-run CSV export, and state-property formulae checked on the results.
// Modeless from the view; the token game opens it modally through ShowModalFor.
#pragma once
#include <memory>

#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"

class KR_DS_StateProperties;
class KR_DS_StNetLoader;
class wxRadioButton;

enum {
  KR_ID_CHOICE_STSIMULATOR = 12360,
  KR_ID_BUTTON_STMARKING_SETS = 12361,
  KR_ID_BUTTON_STFUNCTION_SETS = 12362,
  KR_ID_BUTTON_STCONSTANT_SETS = 12364,
  KR_ID_BUTTON_STDELAY_SETS = 12365,
  KR_ID_BUTTON_STSCHEDULE_SETS = 12366,
  KR_ID_BUTTON_STWEIGHT_SETS = 12367,
  KR_ID_BUTTON_STSIMULATOR_PROPERTIES = 12369,
  KR_ID_MENU_LOAD_AP_FORMULAE = 12370,
  KR_ID_MENU_ENTER_AP_FORMULAE = 12371,
  KR_ID_MENU_CHECK_AP_FORMULAE = 12372,
  KR_ID_BUTTON_CHECK_FORMULA = 12373
};

class KR_DLG_StSimulationResults : public KR_DLG_RunsSimulation {
 public:
  KR_DLG_StSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sHelp = wxEmptyString,
                             wxString p_sTitle = wxT("Simulation results"), long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  KR_DLG_StSimulationResults(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph);
  // Stores the chosen simulator and its options in the net.
  ~KR_DLG_StSimulationResults() override;

  // Shows a new dialog for the net modally and removes it afterwards; the dialog's answer.
  static int ShowModalFor(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph);

  // --- hooks of the frame ---
  void DoStartSimulation() override;
  void LoadSets() override;
  bool InitializeSimulator() override;
  bool AddNewMarkingSet(const wxString& p_sName, const int& p_nRow) override;
  bool IsMarkingSetNameExist(const wxString& p_sName) override;
  void LoadNetInformation() override;
  int GetCureentSelectedSimulator() override;
  krsim::Simulator* CreateSimulator(const int& p_nIndex) override;

  // --- the net into the simulator ---
  virtual void LoadPlaces();
  virtual void LoadTransitions();
  virtual void LoadConnections();
  // The chosen value sets become the active lists of their attributes; true when that changed
  // a choice the net keeps.
  virtual bool LoadSimulatorData();
  // A value set chosen in the dialog is kept in the net at once (the net is then modified);
  // while a run goes on the choices show the sets in use again.
  void OnSetChosen(wxCommandEvent& p_cEvent);

  // --- per-run export ---
  // Writes the finished run's trajectories (the simulator's single-run matrices) for export
  // type 2.
  virtual void DoSingleExport(unsigned long p_nRun);
  virtual void DirectSingleExportToCSV(unsigned long p_nRun);

  // --- commands ---
  // Replaces the simulator by the chosen one; ignored (the choice is put back) while a run goes on.
  virtual void OnSimulatorSelect(wxCommandEvent& p_cEvent);
  virtual void OnModifyMarkingSets(wxCommandEvent& p_cEvent);
  virtual void OnModifyFunctionSets(wxCommandEvent& p_cEvent);
  virtual void OnModifyWeightSets(wxCommandEvent& p_cEvent);
  virtual void OnCheckFormulaMenu(wxCommandEvent& p_cEvent);
  virtual void OnLoadApFormulae(wxCommandEvent& p_cEvent);
  virtual void OnEnterApFormulae(wxCommandEvent& p_cEvent);
  virtual void CheckApFormulae(wxCommandEvent& p_cEvent);
  // A box over the dialog with the reason the state-property text was refused, if it was.
  void ShowSyntaxError();

  // The index of a simulator of this dialog: 0 Gillespie, 1 tau-leaping, 2 delta-leaping, 3 FAU.
  static int SimulatorIndex(const krsim::Simulator* p_pcSimulator);
  KR_DS_StateProperties* GetStateProperties() const { return m_pcStateProperties.get(); }
  const std::vector<long>& GetInitialMarking() const { return m_anInitialMarking; }

 protected:
  KR_DS_SimulatorThread* MakeWorker() override;
  std::vector<wxString> CurveNodeClasses(bool p_bTransitions) const override;
  void OnRunFinished(KR_DS_ThreadEvent& p_cEvent) override;
  // The chosen value sets into the net, the export type; refuses a single-trace export that the
  // library's threads could not deliver.
  bool PrepareStart() override;
  // A single-trace export reads each run's own trajectories.
  bool NeedsRunValues() const override { return m_nExportType == 2; }
  // Without a single-trace export nothing happens per run: an event per run would only cost
  // thread switches (about twice the library's time for short runs).
  bool NeedsRunEvents() const override { return false; }
  // The export mode from the radio buttons: 1 direct, 2 single trace, 3 exact trace, else 0.
  int ChosenExportType() const;

  wxChoice* m_pcSimulatorChoice = nullptr;
  wxRadioButton* m_pcSingleTraceRadio = nullptr;
  wxRadioButton* m_pcExactTraceRadio = nullptr;
  std::unique_ptr<KR_DS_StateProperties> m_pcStateProperties;
  std::unique_ptr<KR_DS_StNetLoader> m_pcLoader;
  std::vector<long> m_anInitialMarking;

 private:
  void BuildControls(int p_nSelected);
};
