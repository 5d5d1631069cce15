// The run code of the Gillespie direct method with timed, scheduled and immediate transitions,
// on its own run state: marking, hazards, timeline, immediate list and result sums. The
// simulator runs it on the calling thread and every worker thread runs a copy on its own
// state; what differs (progress, exports, the random source, dead-state logging) goes through
// the hooks and the flags below.
#pragma once
#include <cstdint>
#include <vector>

#include "kr_ds/extensions/ext_SPN/KR_DS_StSimImmediateTransitionList.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTimeEventTimeline.h"
#include "kr_ds/formulas/KR_DS_ApFormula.h"

class KR_DS_StParser;
class KR_DS_Simulation;
class MTRand;

typedef std::vector<std::vector<double>> KR_DS_SimResultRows;

class KR_DS_StSimRun {
 public:
  // The simulator gives the interval and the running flag; nothing is owned.
  explicit KR_DS_StSimRun(KR_DS_Simulation* p_pcSimulator);
  virtual ~KR_DS_StSimRun() = default;
  KR_DS_StSimRun(const KR_DS_StSimRun&) = delete;
  KR_DS_StSimRun& operator=(const KR_DS_StSimRun&) = delete;

  // Sizes the sums (result point count + 2 rows; none for a count of 0) and the per-run
  // vectors for the loaded net, and binds the parser to this state's marking and time.
  void Prepare(KR_DS_StParser* p_pcParser, std::vector<KR_DS_StSimTransition*>* p_papcTransitions,
               const std::vector<long>& p_anInitialMarking, unsigned long p_nPlaceCount);
  // Zeroes the sums of markings, squares and fire counts.
  void ZeroSums();

  // One run from the initial marking to the end of the interval or an abort. A completed run
  // is added to the sums; a run cut short by an abort is not (false).
  bool SimulateRun();
  void CalculateHazardValue(long p_nTransition);
  void CalculateAllHazardValues();
  double SumHazardValues() const;
  bool IsTransitionEnabled(long p_nTransition) const;
  void FireTransition(long p_nTransition);
  void CheckImmediateTransitions();
  void CheckTimeEventTimeLine(double& p_rnOutput, unsigned long& p_rnRow);
  void GenerateResultPoints(double& p_rnOutput, unsigned long& p_rnRow);
  void GenerateResultPoint(unsigned long p_nRow);
  // Infinite for a rate of 0 (a dead state, logged when this state logs it).
  double GenerateRandomVariableExpDistr(double p_nRate);
  // The first transition with a positive hazard at which the running sum reaches u * total;
  // when none qualifies the total is recomputed, and -1 means a dead state.
  long GenerateRandomVariableDiscrete(double p_nTotal);
  void CheckApFormulae(KR_DS_StSimTransition* p_pcTransition);
  // Clears the timeline and enters the single and periodic events due from the current time.
  void InitialiseTimeline();

  // Uniform on [0, 1]: the own generator when set, else the process-wide one.
  double Uniform();
  // Uniform in 0 .. n-1, from the same source.
  unsigned long RandomIndex(unsigned long p_nCount);
  bool IsRunning() const;

  // --- state ---
  KR_DS_Simulation* m_pcSimulator;
  KR_DS_StParser* m_pcParser = nullptr;
  std::vector<KR_DS_StSimTransition*>* m_papcSimTransitions = nullptr;
  MTRand* m_pcRandomGenerator = nullptr;  // not owned; null: the process-wide generator
  bool m_bLogDeadState = true;
  KR_DS_StSimImmediateTransitionList m_cImmediateTransitionList;
  KR_DS_StSimTimeEventTimeline m_cTimeEventTimeline;
  double m_nCurrentTime = 0;
  double m_nLastTime = 0;
  double m_nCombinedHazardValue = 0;
  std::vector<long> m_anInitialMarking;
  std::vector<long> m_anCurrentMarking;
  std::vector<double> m_anHazardValues;
  std::vector<long> m_anFireCount;
  KR_DS_SimResultRows m_aanResultMatrix;
  KR_DS_SimResultRows m_aanResultSDMatrix;
  KR_DS_SimResultRows m_aanResultFireCount;
  // The rows of the run in progress (or the last one), zeroed at the start of each run.
  KR_DS_SimResultRows m_aanSingleResultMatrix;
  KR_DS_SimResultRows m_aanSingleResultFireCount;
  unsigned long m_nRowsOfRun = 0;
  std::vector<KR_DS_ApFormula> m_acApFormulae;
  std::vector<double> m_anApValuesOfRun;
  std::vector<bool> m_abApFormulaSatisfied;
  std::vector<double> m_anApResults;

 protected:
  // After a firing changed the marking, before the fire count and the hazards change.
  virtual void OnMarkingChanged() {}
  // At the start of a run, after the marking was reset.
  virtual void OnRunStart() {}
  // Progress points of the run loops.
  virtual void OnProgress() {}

 private:
  KR_DS_StSimTransition* Transition(long p_nPosition) const { return (*m_papcSimTransitions)[size_t(p_nPosition)]; }
  // One round of due time events at the current time.
  void FireTimeEvents(const KR_DS_StSimTimeEventMap& p_mEvents);
  // Adds the run's rows and formula values to the sums.
  void CommitRun();
};
