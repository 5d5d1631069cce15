// "Simulation results" of a coloured stochastic net, simulated through its unfolding: the plain
// stochastic dialog with the six value-set rows of a coloured net (marking, function, weight,
// delay, schedule and parameter sets), the unfolded net loaded into the simulator at every
// start, and the curves of unfolded nodes, coloured nodes and auxiliary variables. Every set's
// "Modify" opens its editor; an edited marking, function, weight, delay or schedule set unfolds
// the net again.
#pragma once
#include "kr_gui/dialogs/coloured/KR_DLG_ColUnfoldedResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"

enum {
  KR_ID_COLST_MARKING_SETS = 12461,
  KR_ID_COLST_FUNCTION_SETS = 12462,
  KR_ID_COLST_PARAMETER_SETS = 12463,
  KR_ID_COLST_DELAY_SETS = 12464,
  KR_ID_COLST_SCHEDULE_SETS = 12465,
  KR_ID_COLST_WEIGHT_SETS = 12466
};

class KR_DLG_ColStSimulationResults : public KR_DLG_ColUnfoldedResults<KR_DLG_StSimulationResults> {
 public:
  // Takes over the unfolding of the graph's net.
  KR_DLG_ColStSimulationResults(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent,
                                const wxString& p_sHelp = wxEmptyString,
                                const wxString& p_sTitle = wxT("Simulation results"),
                                long p_nStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  // --- the unfolded net into the simulator ---
  void LoadParameters() override;
  void LoadPlaces() override;
  void LoadTransitions() override;
  void LoadConnections() override;
  // The chosen sets become the active sets of their classes.
  bool LoadSimulatorData() override;
  // The finished run's trajectories of the current view's shown curves, unfolded, coloured (the
  // run's own sums of instances) and auxiliary (the run's own values), after the run's header.
  // Runs on the GUI thread while the worker waits for it.
  void DirectSingleExportToCSV(unsigned long p_nRun) override;
  // The coloured marking overview, the function overview of the stochastic or of the immediate
  // transitions; not while a run goes on.
  void OnModifyMarkingSets(wxCommandEvent& p_cEvent) override;
  void OnModifyFunctionSets(wxCommandEvent& p_cEvent) override;
  void OnModifyWeightSets(wxCommandEvent& p_cEvent) override;

  // After a run, while the auxiliary variables are evaluated run by run or a single-trace export
  // goes on: the run's own auxiliary values (the run's place results, before the next run
  // replaces them; the worker waits for this), and with the first the auxiliary curves become
  // their average over the runs done so far.
  void ComputeEachSimulationAuxiliaryVars();
  void ComputeAverageAuxiliaryVars();
  const KR_CPN_ResultMatrix& GetRunAuxMatrix() const { return m_vvAuxRun; }

  // The choice of the row (0 marking, 1 function, 2 weight, 3 delay, 4 schedule, 5 parameter).
  wxChoice* GetSetChoice(size_t p_nRow) const { return p_nRow < m_vSetRows.size() ? m_vSetRows[p_nRow].m_pcChoice : nullptr; }

 protected:
  std::vector<wxString> ColouredNodeClasses(bool p_bTransitions) const override;
  // Takes over the per-run flag and checks the auxiliary-variable table once, with its messages,
  // when the runs will evaluate it.
  bool PrepareStart() override;
  bool NeedsRunValues() const override;
  bool NeedsRunEvents() const override;
  void OnRunFinished(KR_DS_ThreadEvent& p_cEvent) override;
  bool AuxiliaryVarsEachRun() const override { return m_bAuxEachRun; }
  // The delay or schedule lists edited, the net unfolded again.
  void EditUnfoldedList(const wxString& p_sList);
  void EditParameters();
  // The loader of the present simulator and unfolding, made anew when either changed.
  void EnsureLoader();

 private:
  const void* m_pcLoadedFor[2] = {nullptr, nullptr};
  bool m_bAuxEachRun = false;
  // The last run's auxiliary values, and the sums over the runs of this start.
  KR_CPN_ResultMatrix m_vvAuxRun;
  std::vector<wxString> m_vsAuxRunNames;
  KR_CPN_ResultMatrix m_vvAuxSums;
  unsigned long m_nAuxRuns = 0;
};
