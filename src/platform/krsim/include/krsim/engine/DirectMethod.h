// Gillespie's direct method on a compiled net: the state of one run (marking, time, hazards, the
// timeline of timed events and the enabled immediates) and the steps that advance it. After a
// firing only the transitions that read a changed place are evaluated again (the dependency graph).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/HazardIndex.h"
#include "krsim/engine/ImmediateSet.h"
#include "krsim/engine/Model.h"
#include "krsim/engine/Random.h"
#include "krsim/engine/Results.h"
#include "krsim/engine/Timeline.h"

namespace krsim::engine {

// How a run ended.
struct RunOutcome {
  enum End { Completed, Aborted, Failed } m_eEnd = Completed;
  std::string m_sError;
};

// What a run may consult while it runs.
struct RunControl {
  const std::atomic<bool>* m_pbRunning = nullptr;
  bool Running() const { return !m_pbRunning || m_pbRunning->load(std::memory_order_relaxed); }
};

class PlainDirect;

class DirectMethod {
 public:
  // More firings than this at one instant means a loop of immediate or zero-delay transitions.
  static constexpr std::uint64_t kMaxFiringsAtOneTime = 1000000;

  // p_nIndexMode: see HazardIndex::Init.
  explicit DirectMethod(const CompiledModel& p_cModel, int p_nIndexMode = 0);
  ~DirectMethod();

  void SetInterval(double p_dStart, double p_dEnd) {
    m_dStart = p_dStart;
    m_dEnd = p_dEnd;
  }
  // Rows of firings go to p_pcWriter (may be null); p_fObserver sees every firing (may be empty).
  void SetWriter(RowWriter* p_pcWriter) { m_pcWriter = p_pcWriter; }
  void SetObserver(std::function<void(std::size_t, double)> p_fObserver) { m_fObserver = std::move(p_fObserver); }

  // Starts at p_dTime from p_anMarking: evaluates every transition and schedules the fixed-time
  // events at or after p_dTime.
  void Reset(const std::vector<std::int64_t>& p_anMarking, double p_dTime);
  // Takes a new marking and evaluates every transition again; pending events stay scheduled.
  void Refresh(const std::vector<std::int64_t>& p_anMarking);

  // Evaluates p_nT again: its hazard, its delay or its immediate weight.
  void Update(std::size_t p_nT) {
    const HotTransition& l_cH = m_pcHot[p_nT];
    if (l_cH.m_bMassAction) m_cHazards.Set(p_nT, m_cModel.MassActionHazard(l_cH, m_cMarking.m_adValues.data()));
    else UpdateOther(p_nT);
  }
  void UpdateTimeDependent() {
    if (!m_cModel.m_anTimeDependent.empty()) UpdateAll(m_cModel.m_anTimeDependent);
  }
  // Fires p_nT and evaluates what depends on it.
  void Fire(std::size_t p_nT);

  double Time() const { return m_dTime; }
  void SetTime(double p_dTime) { m_dTime = p_dTime; }
  const Marking& State() const { return m_cMarking; }
  EvalContext Context() const { return EvalContext{m_cMarking.m_adValues.data(), m_dTime, m_dStart, m_dEnd}; }
  double TotalHazard() { return m_cHazards.Total(); }
  double HazardOf(std::size_t p_nT) const { return m_cHazards.Get(p_nT); }
  std::int32_t ChooseStochastic(Random& p_cRng) { return m_cHazards.Choose(p_cRng.Uniform()); }
  const ImmediateSet& Immediates() const { return m_cImmediates; }
  double NextEventTime() const { return m_cTimeline.NextTime(); }
  std::uint64_t Firings() const { return m_nFirings; }
  void AddFirings(std::uint64_t p_n) { m_nFirings += p_n; }
  // The loop for plain nets (see PlainDirect), or null when the net is not plain or something
  // watches every firing.
  PlainDirect* Plain() { return m_fObserver ? nullptr : m_pcPlain.get(); }
  const CompiledModel& Model() const { return m_cModel; }
  bool UsesSumTree() const { return m_cHazards.UsesTree(); }
  // Counts one step at the current time; false when too many steps happened at one instant.
  bool CountStep() {
    if (m_dTime != m_dLastStepTime) {
      m_dLastStepTime = m_dTime;
      m_nSameTime = 0;
      return true;
    }
    return ++m_nSameTime <= kMaxFiringsAtOneTime;
  }

  // Fires immediates until none is enabled. False when they never stop.
  bool FireImmediates(Random& p_cRng, const RunControl& p_cControl) {
    return m_cImmediates.Empty() || FireEnabledImmediates(p_cRng, p_cControl);
  }
  // Fires the time events due at the earliest scheduled time (the time must already be set to it):
  // events of transitions with a standard pre-place in random order, then the others in index
  // order, each tested again just before it fires.
  void FireDueEvents(Random& p_cRng);
  // Settles the start: immediates and events due now. False when they never stop.
  bool SettleStart(Random& p_cRng, const RunControl& p_cControl);

  // Step-by-step mode. Chooses the next transition from the current marking without firing it and
  // advances the time to its firing time; -1 when nothing can ever fire.
  std::int32_t ChooseNext(Random& p_cRng);

  // Leaping: fires transition p_acCounts[i].first p_acCounts[i].second times at once. Only for
  // transitions whose effects are constant and have no reset arc. Returns false, changing nothing,
  // when a place would go below 0.
  bool FireMany(const std::vector<std::pair<std::int32_t, std::uint64_t>>& p_acCounts);

 private:
  void UpdateOther(std::size_t p_nT);
  bool FireEnabledImmediates(Random& p_cRng, const RunControl& p_cControl);
  void UpdateAll(const std::vector<std::int32_t>& p_anTransitions);
  void ScheduleFixed(std::size_t p_nT);
  void ScheduleNextOccurrence(std::size_t p_nT);

  const CompiledModel& m_cModel;
  const HotTransition* m_pcHot;
  Marking m_cMarking;
  double m_dTime = 0;
  double m_dStart = 0;
  double m_dEnd = 0;
  HazardIndex m_cHazards;
  ImmediateSet m_cImmediates;
  Timeline m_cTimeline;
  // Schedules of the scheduled transitions, fixed at Reset.
  std::vector<double> m_adBegin;
  std::vector<double> m_adRepeat;
  std::vector<double> m_adLast;
  std::vector<std::uint64_t> m_anOccurrence;
  std::vector<std::int32_t> m_anDue;
  std::vector<std::int32_t> m_anWithStandard;
  std::vector<std::int64_t> m_anLeapDelta;
  std::vector<std::int32_t> m_anTouched;
  std::vector<char> m_abMarked;
  std::uint64_t m_nFirings = 0;
  double m_dLastStepTime = 0;
  std::uint64_t m_nSameTime = 0;
  RowWriter* m_pcWriter = nullptr;
  std::function<void(std::size_t, double)> m_fObserver;
  std::unique_ptr<PlainDirect> m_pcPlain;
};

// One step of the direct method from the current state: the next stochastic firing or the time
// events due before it, then the immediates. Rows up to the step's time are written first.
enum class StepResult { Advanced, ReachedEnd, Endless };
StepResult StepDirectMethod(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                            const RunControl& p_cControl);

// Starts a run of any of the stochastic methods: the initial marking at time 0 with everything due at
// once settled. When the start never settles, ends the run with that error in p_cOut and returns false.
bool BeginRun(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, const OutputGrid& p_cGrid,
              const RunControl& p_cControl, RunOutcome& p_cOut);
// Ends a run: the rows left get the final marking unless the run was stopped, and the writer hands
// everything to the store.
void EndRun(DirectMethod& p_cState, RowWriter& p_cWriter, const OutputGrid& p_cGrid, RunOutcome& p_cOutcome);
// The error of a run whose transitions fire at one instant without end.
RunOutcome EndlessFiring(const DirectMethod& p_cState);

// One whole run of the direct method from the initial marking over the output grid.
RunOutcome RunDirectMethod(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, const OutputGrid& p_cGrid,
                           const RunControl& p_cControl);

}  // namespace krsim::engine
