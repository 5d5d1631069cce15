// The program's own exact stochastic simulator: Gillespie's direct method with immediate,
// timed and scheduled transitions, over a plain stochastic net read from the graph or over the
// unfolding of a coloured one. It repeats the run as often as asked, on the calling thread or on
// worker threads, samples the marking on the output grid, averages markings and firing counts
// with their deviations, checks atomic-proposition formulas once per run and logs their
// statistics. Nothing in the program constructs it; a caller loads it and reads the results.
#pragma once
#include <wx/thread.h>

#include <atomic>
#include <memory>
#include <vector>

#include "kr_ds/extensions/KR_DS_Simulation.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimRun.h"
#include "kr_ds/formulas/KR_DS_ApParser.h"

class KR_DS_StAnimationRunElem;
class KR_DS_StParser;
class wxChoice;

class KR_DS_StSimGillespie : public KR_DS_Simulation {
 public:
  class SimulationThread;

  explicit KR_DS_StSimGillespie(KR_DS_Graph* p_pcGraph);
  ~KR_DS_StSimGillespie() override;

  // Run count and "Thread count:" rows; the bodies live with the windows.
  bool AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  bool OnSimulationPropertiesOk() override;
  // Loads the model, the formulas, the vectors and the result rows; false (with a message) when
  // a rate function, a marking or an arc weight cannot be read, or the unfolding is missing.
  bool Initialise() override;
  bool LoadPlaces() override;
  bool LoadTransitions() override;
  // Runs the runs until the run count or an abort, then turns the sums into statistics.
  void StartSimulation() override;
  std::vector<std::vector<double>>& GetResultMatrix() override { return m_aanResultMatrix; }
  std::vector<std::vector<double>>& GetResultSDMatrix() override { return m_aanResultSDMatrix; }
  std::vector<std::vector<double>>& GetSingleResultMatrix() override { return m_cRun.m_aanSingleResultMatrix; }
  std::vector<std::vector<double>>& GetResultFireCount() override { return m_aanResultFireCount; }
  std::vector<std::vector<double>>& GetSingleResultFireCount() override { return m_cRun.m_aanSingleResultFireCount; }
  void SetMemoryFree() override;

  // --- model loading ---
  // Coloured nets: names, positions, marking, rate functions and the three matrices from the
  // unfolding's records.
  bool LoadData();
  // Enters one transition's incoming and outgoing edges into the matrices.
  bool SetDeltaVector(KR_DS_Node* p_pcNode, long p_nTransition);
  KR_DS_StSimTransition* CreateSimTransition(long p_nTransition);
  bool InitSimTransitions();
  KR_DS_StSimPlace* CreateSimPlace(long p_nPlace);
  bool InitSimPlaces();
  void SetToUpdateTransitionPosOfPlaces(long p_nPlace);
  void SetToUpdateTransitionPosOfTransitions(long p_nTransition);
  void InitialiseTimeline() { m_cRun.InitialiseTimeline(); }
  void ShowParseError(const wxString& p_sMessage);
  static wxString GetHazardFunctionTypeAsString(int p_nType);
  // The dumps are logged at message level; each also returns its text.
  wxString Debug_ShowSimTransitions();
  wxString Debug_ShowSimPlaces();
  wxString Debug_ShowDeltaMatrix();
  void SetMemoryFreeTransitions();
  void SetMemoryFreePlaces();

  // --- run code on the calling thread ---
  bool SimulateRun() { return m_cRun.SimulateRun(); }
  void CalculateHazardValue(long p_nTransition) { m_cRun.CalculateHazardValue(p_nTransition); }
  void CalculateAllHazardValues() { m_cRun.CalculateAllHazardValues(); }
  double SumHazardValues() const { return m_cRun.SumHazardValues(); }
  bool IsTransitionEnabled(long p_nTransition) const { return m_cRun.IsTransitionEnabled(p_nTransition); }
  void FireTransition(long p_nTransition) { m_cRun.FireTransition(p_nTransition); }
  void CheckImmediateTransitions() { m_cRun.CheckImmediateTransitions(); }

  // --- control ---
  // Means, deviations and fire counts from the sums over the runs done, the dialog's results
  // and the formula lines in the log.
  void WriteResults();
  // The exact-trace record of the marking held since the last change, and new snapshots.
  void DirectSingleExactExport();
  // The next step of a stochastic animation (owned by the caller), or null when the net is
  // dead; a stochastic or immediate transition is chosen but not fired, a time event's
  // transition is fired here.
  KR_DS_StAnimationRunElem* GetNextAnimationRunElem();
  void ExecuteTimeEventForAnimation(KR_DS_StSimTimeEvent* p_pcEvent, KR_DS_StAnimationRunElem* p_pcElement);

  // --- worker threads ---
  unsigned long GetThreadCount() const { return m_nThreadCount; }
  void SetThreadCount(unsigned long p_nCount) { m_nThreadCount = p_nCount ? p_nCount : 1; }
  // Runs per worker for a run count and a thread count (at least 2): the share of worker 0
  // first; empty when fewer than 2 threads are asked for.
  static std::vector<unsigned long> RunsPerWorker(unsigned long p_nRuns, unsigned long p_nThreads);
  void ThreadAddResult(const std::vector<std::vector<double>>& p_aanSource);
  void ThreadAddResultSD(const std::vector<std::vector<double>>& p_aanSource);
  void ThreadAddFireCount(const std::vector<std::vector<double>>& p_aanSource);
  void ThreadAddApResult(const std::vector<double>& p_anSource);
  // Counts the worker finished, with the runs it completed.
  void ThreadFinished(unsigned long p_nCompletedRuns = 0);
  // Adds rows of equal length; nothing unless both have the same number of rows.
  static void AddToMatrix(std::vector<std::vector<double>>& p_aanTarget, const std::vector<std::vector<double>>& p_aanSource);
  static void AddToVector(std::vector<double>& p_anTarget, const std::vector<double>& p_anSource);

  // The runs completed in the last simulation (in worker mode their sum).
  unsigned long GetCompletedRunCount() const { return m_nCompletedRunCount; }
  const std::vector<wxString>& GetApFormulaTexts() const { return m_asApFormulae; }
  const std::vector<double>& GetApResults() const { return m_anApResults; }
  const std::vector<wxString>& GetRateFunctions() const { return m_asRateFunctions; }
  const std::vector<long>& GetInitialMarking() const { return m_anInitialMarking; }
  const std::vector<KR_DS_StSimTransition*>& GetSimTransitions() const { return m_apcSimTransitions; }
  const std::vector<KR_DS_StSimPlace*>& GetSimPlaces() const { return m_apcSimPlaces; }
  KR_DS_StSimRun& GetRun() { return m_cRun; }
  KR_DS_StParser* GetParser() { return m_pcParser; }

 private:
  // The calling thread's run state, reporting to the simulator.
  class Run : public KR_DS_StSimRun {
   public:
    explicit Run(KR_DS_StSimGillespie* p_pcOwner) : KR_DS_StSimRun(p_pcOwner), m_pcOwner(p_pcOwner) {}

   protected:
    void OnMarkingChanged() override;
    void OnRunStart() override;
    void OnProgress() override;

   private:
    KR_DS_StSimGillespie* m_pcOwner;
  };
  friend class Run;
  friend class SimulationThread;

  bool IsColoured() const;
  // Reads a marking or an arc weight: a whole number, or a text the net's functions evaluate.
  bool EvaluateWholeNumber(const wxString& p_sText, long& p_rnValue, const wxString& p_sWhat);
  void RunOnCallingThread();
  void RunOnWorkers();
  void LoadFormulas();
  // Empty structure matrices for the loaded counts.
  void CreateMatrices();
  // Initial marking, rate functions and the matrices of a coloured net.
  bool LoadUnfoldedArcs();
  void AddArc(long p_nTransition, long p_nPlace, const wxString& p_sEdgeClass, long p_nWeight,
              std::map<long, long>& p_rmConsumed, std::map<long, long>& p_rmLower, std::map<long, long>& p_rmInhibit);
  void FinishArcs(long p_nTransition, const std::vector<long>& p_anPrePlaces, const std::map<long, long>& p_rmConsumed,
                  const std::map<long, long>& p_rmLower, const std::map<long, long>& p_rmInhibit);

  KR_DS_StParser* m_pcParser;
  KR_DS_ApParser* m_pcApParser;
  Run m_cRun;
  std::vector<wxString> m_asRateFunctions;
  std::vector<KR_DS_StSimPlace*> m_apcSimPlaces;
  std::vector<KR_DS_StSimTransition*> m_apcSimTransitions;
  std::vector<long> m_anInitialMarking;
  std::vector<double> m_anLastMarking;
  std::vector<double> m_anLastHazardValues;
  std::vector<std::vector<double>> m_aanResultMatrix;
  std::vector<std::vector<double>> m_aanResultSDMatrix;
  std::vector<std::vector<double>> m_aanResultFireCount;
  std::vector<KR_DS_ApFormula> m_acApFormulae;
  std::vector<wxString> m_asApFormulae;
  std::vector<double> m_anApResults;
  wxChoice* m_pcThreadCountChoice = nullptr;
  unsigned long m_nThreadCount = 1;
  unsigned long m_nFinishedThreadCount = 0;
  unsigned long m_nCompletedRunCount = 0;
  wxMutex m_cThreadMutex{wxMUTEX_RECURSIVE};
};
