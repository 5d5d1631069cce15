/*
 * Runs a compiled model event by event, with three sources of events: random waits drawn from the
 * hazards, a timeline of scheduled and delayed firings, and immediate transitions that fire before
 * time moves on. BeginRun resets the state and settles what is due at the start, then
 * RunDirectMethod repeats StepDirectMethod, or hands over to PlainDirect, until EndRun closes the
 * rows. Within a step the order matters: set the time, write rows with the old marking, refresh
 * time-dependent hazards, then fire. A firing changes the marking and then refreshes the dependent
 * transitions.
 */
#include "krsim/engine/DirectMethod.h"

#include "krsim/engine/PlainDirect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace krsim::engine {

// m_pcHot points into the passed model's table, which must neither move nor be resized while this
// object is in use.
DirectMethod::DirectMethod(const CompiledModel& p_cModel, int p_nIndexMode)
    : m_cModel(p_cModel), m_pcHot(p_cModel.m_acHot.data()) {
  const std::size_t l_nT = p_cModel.TransitionCount();
  m_cHazards.Init(l_nT, p_nIndexMode);
  m_cImmediates.Init(l_nT);
  m_cTimeline.Init(l_nT);
  m_adBegin.assign(l_nT, 0.0);
  m_adRepeat.assign(l_nT, 0.0);
  m_adLast.assign(l_nT, 0.0);
  m_anOccurrence.assign(l_nT, 0);
  m_cMarking.Assign(p_cModel.m_anInitial);
  if (p_nIndexMode == 0 && PlainDirect::Suits(p_cModel)) m_pcPlain = std::make_unique<PlainDirect>(p_cModel);
}

DirectMethod::~DirectMethod() = default;

// Time and marking are set before the loop because ScheduleFixed compares begins with m_dTime. The
// timeline is cleared first, as otherwise a delay could keep a deadline from the previous run.
void DirectMethod::Reset(const std::vector<std::int64_t>& p_anMarking, double p_dTime) {
  m_cMarking.Assign(p_anMarking);
  m_dTime = p_dTime;
  m_dLastStepTime = p_dTime;
  m_nSameTime = 0;
  m_nFirings = 0;
  m_cHazards.Clear();
  m_cImmediates.Clear();
  m_cTimeline.Clear();
  for (std::size_t l_nT = 0; l_nT < m_cModel.TransitionCount(); ++l_nT) {
    if (m_cModel.m_acTransitions[l_nT].m_nKind == kKindScheduled) ScheduleFixed(l_nT);
    Update(l_nT);
  }
}

void DirectMethod::Refresh(const std::vector<std::int64_t>& p_anMarking) {
  m_cMarking.Assign(p_anMarking);
  for (std::size_t l_nT = 0; l_nT < m_cModel.TransitionCount(); ++l_nT) Update(l_nT);
}

void DirectMethod::ScheduleFixed(std::size_t p_nT) {
  const CompiledRate& l_cRate = m_cModel.m_acTransitions[p_nT].m_cRate;
  const EvalContext l_cCtx = Context();
  const double l_dBegin = l_cRate.m_cMain.Eval(l_cCtx);
  if (!std::isfinite(l_dBegin)) return;
  m_anOccurrence[p_nT] = 0;
  if (l_cRate.m_eForm == RateForm::Single) {
    m_adBegin[p_nT] = l_dBegin;
    m_adRepeat[p_nT] = 0;
    m_adLast[p_nT] = l_dBegin;
    // A single time already past is dropped, while a repeating one moves to the start: begin -2
    // and repetition 3 at time 0 give 0, 3, 6 and so on up to the last time.
    if (l_dBegin >= m_dTime) m_cTimeline.Schedule(p_nT, l_dBegin);
    return;
  }
  // A begin before the start counts from the start.
  m_adBegin[p_nT] = std::fmax(l_dBegin, m_dTime);
  m_adRepeat[p_nT] = l_cRate.m_cRepeat.Eval(l_cCtx);
  m_adLast[p_nT] = l_cRate.m_cLast.Eval(l_cCtx);
  if (m_adBegin[p_nT] <= m_adLast[p_nT]) m_cTimeline.Schedule(p_nT, m_adBegin[p_nT]);
}

void DirectMethod::ScheduleNextOccurrence(std::size_t p_nT) {
  const double l_dRepeat = m_adRepeat[p_nT];
  if (!(l_dRepeat > 0)) return;  // a repetition of 0 or less fires once
  const std::uint64_t l_nNext = ++m_anOccurrence[p_nT];
  // Multiplied, not summed, so that the times do not drift.
  const double l_dTime = m_adBegin[p_nT] + static_cast<double>(l_nNext) * l_dRepeat;
  const double l_dLast = m_adLast[p_nT];
  // The tolerance keeps a final occurrence that rounding pushes past the end: with begin 0,
  // repetition 0.1 and last 0.3, the third repeat falls at 0.30000000000000004 and still counts.
  if (l_dTime <= l_dLast + 1e-12 * std::fmax(1.0, std::fabs(l_dLast))) m_cTimeline.Schedule(p_nT, l_dTime);
}

void DirectMethod::UpdateOther(std::size_t p_nT) {
  const EvalContext l_cCtx = Context();
  const int l_nKind = m_cModel.m_acHot[p_nT].m_nKind;
  if (l_nKind == kKindStochastic || l_nKind == kKindContinuous) {
    m_cHazards.Set(p_nT, m_cModel.StochasticHazard(p_nT, l_cCtx));
    return;
  }
  const ModelTransition& l_cT = m_cModel.m_acTransitions[p_nT];
  switch (l_nKind) {
    case kKindDelay:
      if (l_cT.IsEnabled(l_cCtx)) {
        // A transition that stays enabled keeps its deadline.
        if (!m_cTimeline.IsScheduled(p_nT)) {
          const double l_dDelay = l_cT.m_cRate.m_cMain.Eval(l_cCtx);
          // A negative or NaN delay counts as 0, so the transition becomes due at the current
          // time.
          m_cTimeline.Schedule(p_nT, m_dTime + (l_dDelay > 0 ? l_dDelay : 0.0));
        }
      } else {
        m_cTimeline.Cancel(p_nT);
      }
      break;
    case kKindImmediate:
      if (l_cT.IsEnabled(l_cCtx)) m_cImmediates.Set(p_nT, l_cT.Value(l_cCtx));
      else m_cImmediates.Remove(p_nT);
      break;
    default:
      break;  // scheduled transitions are tested when their time comes
  }
}

void DirectMethod::UpdateAll(const std::vector<std::int32_t>& p_anTransitions) {
  for (auto l_nT : p_anTransitions) Update(static_cast<std::size_t>(l_nT));
}

// Does not test whether p_nT is enabled, so callers have to choose or check first.
void DirectMethod::Fire(std::size_t p_nT) {
  const HotTransition& l_cH = m_cModel.m_acHot[p_nT];
  if (l_cH.m_bDynEffects) {
    m_cModel.Fire(p_nT, Context(), m_cMarking);
  } else {
    for (std::uint32_t l_n = l_cH.m_nEffects; l_n < l_cH.m_nEffectsEnd; ++l_n) {
      const ConstEffect& l_cE = m_cModel.m_acHotEffects[l_n];
      // A reset effect starts from 0 instead of the present count: 7 tokens with delta 2 become 2.
      // Without reset, 3 tokens with delta -5 give -2, which is stored as 0.
      const std::int64_t l_nNew = (l_cE.m_bReset ? 0 : m_cMarking.m_anTokens[l_cE.m_nPlace]) + l_cE.m_nDelta;
      m_cMarking.Set(static_cast<std::size_t>(l_cE.m_nPlace), l_nNew > 0 ? l_nNew : 0);
    }
  }
  ++m_nFirings;
  // Rows report firing counts for timed and immediate transitions only.
  if (m_pcWriter && l_cH.m_nKind != kKindStochastic && l_cH.m_nKind != kKindContinuous) m_pcWriter->CountFiring(p_nT);
  // The observer runs after the marking has changed but before the dependent hazards are refreshed
  // below.
  if (m_fObserver) m_fObserver(p_nT, m_dTime);
  // Local copies keep the compiler from loading the tables again after every update; the short
  // mass-action forms are the common case and are done right here.
  const std::int32_t* l_pnDependents = m_cModel.m_anHotDependents.data();
  const HotTransition* l_pcHot = m_pcHot;
  const double* l_pdM = m_cMarking.m_adValues.data();
  const std::uint32_t l_nEnd = l_cH.m_nDependentsEnd;
  // With a tree, short-form hazards go through Set one by one. Otherwise they are written straight
  // into the array, and a single Invalidate after the loop accounts for all of them.
  if (m_cHazards.UsesTree()) {
    for (std::uint32_t l_n = l_cH.m_nDependents; l_n < l_nEnd; ++l_n) {
      const std::size_t l_nD = static_cast<std::size_t>(l_pnDependents[l_n]);
      const HotTransition& l_cD = l_pcHot[l_nD];
      if (l_cD.m_nShortForm < 0) Update(l_nD);
      else m_cHazards.Set(l_nD, CompiledModel::ShortFormHazard(l_cD, l_pdM));
    }
  } else {
    double* l_pdHazard = m_cHazards.LinearData();
    for (std::uint32_t l_n = l_cH.m_nDependents; l_n < l_nEnd; ++l_n) {
      const std::size_t l_nD = static_cast<std::size_t>(l_pnDependents[l_n]);
      const HotTransition& l_cD = l_pcHot[l_nD];
      if (l_cD.m_nShortForm < 0) Update(l_nD);
      else l_pdHazard[l_nD] = CompiledModel::ShortFormHazard(l_cD, l_pdM);
    }
    m_cHazards.Invalidate();
  }
  UpdateTimeDependent();
}

// A firing may enable or disable other immediates, so the set is looked at again every round. True
// also comes back when the run is stopped, possibly with immediates left; false means that the
// firing limit was exceeded.
bool DirectMethod::FireEnabledImmediates(Random& p_cRng, const RunControl& p_cControl) {
  std::uint64_t l_nCount = 0;
  while (!m_cImmediates.Empty()) {
    if (!p_cControl.Running()) return true;
    if (++l_nCount > kMaxFiringsAtOneTime) return false;
    Fire(static_cast<std::size_t>(m_cImmediates.Choose(p_cRng)));
  }
  return true;
}

// m_anDue is still being read while Fire runs, so nothing reached from Fire, the observer
// included, may call a method that refills it, as ChooseNext and FireMany do.
void DirectMethod::FireDueEvents(Random& p_cRng) {
  m_anDue.clear();
  m_cTimeline.PopEarliest(m_anDue);
  m_anWithStandard.clear();
  const EvalContext l_cCtx = Context();
  for (auto l_nT : m_anDue) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
    // The next occurrence is entered without regard to whether this one can fire, so a disabled
    // occurrence is skipped and the series goes on.
    if (l_cT.m_nKind == kKindScheduled) ScheduleNextOccurrence(static_cast<std::size_t>(l_nT));
    if (l_cT.m_bHasStandardPrePlace && l_cT.IsEnabled(l_cCtx)) m_anWithStandard.push_back(l_nT);
  }
  // Events competing for tokens fire in random order.
  while (!m_anWithStandard.empty()) {
    const std::size_t l_nPick = m_anWithStandard.size() < 2 ? 0 : p_cRng.Below(m_anWithStandard.size());
    const std::int32_t l_nT = m_anWithStandard[l_nPick];
    m_anWithStandard.erase(m_anWithStandard.begin() + static_cast<std::ptrdiff_t>(l_nPick));
    // Tested again because an earlier pick may have taken the tokens: when two events need the
    // same single token, the first fires and the second does not.
    if (m_cModel.m_acTransitions[l_nT].IsEnabled(Context())) Fire(static_cast<std::size_t>(l_nT));
  }
  for (auto l_nT : m_anDue) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
    if (!l_cT.m_bHasStandardPrePlace && l_cT.IsEnabled(Context())) Fire(static_cast<std::size_t>(l_nT));
  }
  // A delay that is still enabled starts again.
  for (auto l_nT : m_anDue) Update(static_cast<std::size_t>(l_nT));
}

bool DirectMethod::SettleStart(Random& p_cRng, const RunControl& p_cControl) {
  std::uint64_t l_nRounds = 0;
  for (;;) {
    if (!FireImmediates(p_cRng, p_cControl)) return false;
    if (!(m_cTimeline.NextTime() <= m_dTime) || !p_cControl.Running()) return true;
    if (++l_nRounds > kMaxFiringsAtOneTime) return false;
    FireDueEvents(p_cRng);
  }
}

// Moves the clock and returns the chosen transition without firing it, which is left to the
// caller. The loop's own -1 means that no random or timed event lies ahead, or that the round
// limit passed without an enabled choice.
std::int32_t DirectMethod::ChooseNext(Random& p_cRng) {
  for (std::uint64_t l_nRound = 0; l_nRound < kMaxFiringsAtOneTime; ++l_nRound) {
    if (!m_cImmediates.Empty()) return m_cImmediates.Choose(p_cRng);
    const double l_dTotal = m_cHazards.Total();
    const double l_dNext = m_dTime + p_cRng.Exponential(l_dTotal);
    const double l_dEvent = m_cTimeline.NextTime();
    if (std::isinf(l_dNext) && std::isinf(l_dEvent)) return -1;
    if (!(l_dEvent <= l_dNext)) {
      m_dTime = l_dNext;
      UpdateTimeDependent();
      return ChooseStochastic(p_cRng);
    }
    // A time event comes first: choose one of those due that is enabled; the other enabled ones
    // stay due at this time for the next call.
    m_dTime = l_dEvent;
    UpdateTimeDependent();
    m_anDue.clear();
    m_cTimeline.PopEarliest(m_anDue);
    m_anWithStandard.clear();
    const EvalContext l_cCtx = Context();
    for (auto l_nT : m_anDue) {
      if (m_cModel.m_acTransitions[l_nT].m_nKind == kKindScheduled) ScheduleNextOccurrence(static_cast<std::size_t>(l_nT));
      if (m_cModel.m_acTransitions[l_nT].IsEnabled(l_cCtx)) m_anWithStandard.push_back(l_nT);
    }
    // The events due were all disabled. The unused random wait is dropped and drawn anew from the
    // event time, which exponential waits allow.
    if (m_anWithStandard.empty()) continue;
    const std::size_t l_nPick = m_anWithStandard.size() < 2 ? 0 : p_cRng.Below(m_anWithStandard.size());
    for (std::size_t l_n = 0; l_n < m_anWithStandard.size(); ++l_n)
      if (l_n != l_nPick) m_cTimeline.Schedule(static_cast<std::size_t>(m_anWithStandard[l_n]), m_dTime);
    return m_anWithStandard[l_nPick];
  }
  return -1;
}

// Applies all counts as one net change or not at all. Only the sums are checked, not an order of
// firing: with 1 token, three firings that take one and two that give one back leave 0 and pass.
// With 0 tokens the sum is -1, and false is returned with the marking unchanged.
bool DirectMethod::FireMany(const std::vector<std::pair<std::int32_t, std::uint64_t>>& p_acCounts) {
  const std::size_t l_nPlaces = m_cModel.PlaceCount();
  if (m_anLeapDelta.size() != l_nPlaces) {
    m_anLeapDelta.assign(l_nPlaces, 0);
    m_abMarked.assign(std::max(l_nPlaces, m_cModel.TransitionCount()), 0);
  }
  m_anTouched.clear();
  std::uint64_t l_nTotal = 0;
  for (const auto& [l_nT, l_nCount] : p_acCounts) {
    if (l_nCount == 0) continue;
    l_nTotal += l_nCount;
    for (const ConstEffect& l_cE : m_cModel.m_acTransitions[l_nT].m_acEffects) {
      if (m_anLeapDelta[l_cE.m_nPlace] == 0) m_anTouched.push_back(l_cE.m_nPlace);
      m_anLeapDelta[l_cE.m_nPlace] += l_cE.m_nDelta * static_cast<std::int64_t>(l_nCount);
    }
  }
  bool l_bOk = true;
  for (auto l_nP : m_anTouched) l_bOk = l_bOk && m_cMarking.m_anTokens[l_nP] + m_anLeapDelta[l_nP] >= 0;
  for (auto l_nP : m_anTouched) {
    if (l_bOk) m_cMarking.Set(static_cast<std::size_t>(l_nP), m_cMarking.m_anTokens[l_nP] + m_anLeapDelta[l_nP]);
    // A place whose sum went back to 0 in between can be listed twice. Clearing the delta here
    // makes the second visit add nothing and leaves the buffer at zero for the next call.
    m_anLeapDelta[l_nP] = 0;
  }
  if (!l_bOk) return false;
  m_nFirings += l_nTotal;
  // Every transition that reads a changed place, once.
  m_anDue.clear();
  for (auto l_nP : m_anTouched)
    for (auto l_nT : m_cModel.m_aanReaders[l_nP])
      if (!m_abMarked[l_nT]) {
        m_abMarked[l_nT] = 1;
        m_anDue.push_back(l_nT);
      }
  for (auto l_nT : m_anDue) {
    m_abMarked[l_nT] = 0;
    Update(static_cast<std::size_t>(l_nT));
  }
  UpdateTimeDependent();
  return true;
}

// Takes the earlier of a random wait and a time event, the latter on a tie. With the wait ending
// at 2.5, a time event at 3, the next row at 2 and no time-dependent hazards, the clock goes to
// 2.5, rows are written up to there and a stochastic transition fires.
StepResult StepDirectMethod(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                            const RunControl& p_cControl) {
  auto l_fHazard = [&p_cState](std::size_t p_nT) { return p_cState.HazardOf(p_nT); };
  const double l_dNext = p_cState.Time() + p_cRng.Exponential(p_cState.TotalHazard());
  const double l_dEvent = p_cState.NextEventTime();
  const double l_dRow = p_cWriter.NextTime();
  if (!p_cState.Model().m_anTimeDependent.empty() && l_dRow < l_dNext && l_dRow < l_dEvent && l_dRow <= p_dEnd) {
    // Hazards that read the time are taken again at every output point; waiting times have no
    // memory, so the draw may start afresh there.
    p_cState.SetTime(l_dRow);
    p_cWriter.WriteUpTo(l_dRow, p_cState.State().m_adValues.data(), l_fHazard);
    p_cState.UpdateTimeDependent();
    return StepResult::Advanced;
  }
  if (l_dEvent <= l_dNext) {
    // Returning before SetTime leaves the clock where it was. An event exactly at p_dEnd still
    // fires.
    if (l_dEvent > p_dEnd) return StepResult::ReachedEnd;
    p_cState.SetTime(l_dEvent);
    // Rows are written before the firing because they must show the marking that held until this
    // event.
    if (l_dEvent >= p_cWriter.NextTime()) p_cWriter.WriteUpTo(l_dEvent, p_cState.State().m_adValues.data(), l_fHazard);
    p_cState.UpdateTimeDependent();
    p_cState.FireDueEvents(p_cRng);
  } else {
    if (l_dNext > p_dEnd) return StepResult::ReachedEnd;
    p_cState.SetTime(l_dNext);
    if (l_dNext >= p_cWriter.NextTime()) p_cWriter.WriteUpTo(l_dNext, p_cState.State().m_adValues.data(), l_fHazard);
    p_cState.UpdateTimeDependent();
    const std::int32_t l_nT = p_cState.ChooseStochastic(p_cRng);
    if (l_nT >= 0) p_cState.Fire(static_cast<std::size_t>(l_nT));
  }
  if (!p_cState.FireImmediates(p_cRng, p_cControl)) return StepResult::Endless;
  return p_cState.CountStep() ? StepResult::Advanced : StepResult::Endless;
}

// On false the outcome is already filled in and EndRun has been called, so the caller must not end
// the run again. The clock starts at 0, whatever m_dStart is.
bool BeginRun(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, const OutputGrid& p_cGrid,
              const RunControl& p_cControl, RunOutcome& p_cOut) {
  p_cState.SetWriter(&p_cWriter);
  p_cState.SetInterval(p_cGrid.m_dStart, p_cGrid.m_dEnd);
  p_cState.Reset(p_cState.Model().m_anInitial, 0.0);
  p_cWriter.BeginRun();
  p_cOut = RunOutcome();
  if (p_cState.SettleStart(p_cRng, p_cControl)) return true;
  p_cOut = EndlessFiring(p_cState);
  EndRun(p_cState, p_cWriter, p_cGrid, p_cOut);
  return false;
}

RunOutcome EndlessFiring(const DirectMethod& p_cState) {
  char l_acText[160];
  std::snprintf(l_acText, sizeof l_acText,
                "immediate or zero-delay transitions keep firing at time %g without end; the run stops there",
                p_cState.Time());
  RunOutcome l_cOut;
  l_cOut.m_eEnd = RunOutcome::Failed;
  l_cOut.m_sError = l_acText;
  return l_cOut;
}

// Only a completed run gets its rows filled up to the end time; after a failure or a stop no
// further rows are written here, and FinishRun is told so by its second argument.
void EndRun(DirectMethod& p_cState, RowWriter& p_cWriter, const OutputGrid& p_cGrid, RunOutcome& p_cOutcome) {
  if (p_cOutcome.m_eEnd == RunOutcome::Completed)
    p_cWriter.WriteUpTo(p_cGrid.m_dEnd, p_cState.State().m_adValues.data(),
                        [&p_cState](std::size_t p_nT) { return p_cState.HazardOf(p_nT); });
  p_cWriter.FinishRun(p_cState.Firings(), p_cOutcome.m_eEnd == RunOutcome::Completed);
  p_cState.SetWriter(nullptr);
}

RunOutcome RunDirectMethod(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, const OutputGrid& p_cGrid,
                           const RunControl& p_cControl) {
  RunOutcome l_cOut;
  if (!BeginRun(p_cState, p_cRng, p_cWriter, p_cGrid, p_cControl, l_cOut)) return l_cOut;
  if (PlainDirect* l_pcPlain = p_cState.Plain()) {
    // Endless firing is tested first, so it is reported as a failure even when the run was stopped
    // as well.
    if (l_pcPlain->Run(p_cState, p_cRng, p_cWriter, p_cGrid.m_dEnd, p_cControl) == StepResult::Endless)
      l_cOut = EndlessFiring(p_cState);
    else if (!p_cControl.Running())
      l_cOut.m_eEnd = RunOutcome::Aborted;
    EndRun(p_cState, p_cWriter, p_cGrid, l_cOut);
    return l_cOut;
  }
  for (;;) {
    // Also catches a stop during SettleStart, which returns true in that case.
    if (!p_cControl.Running()) {
      l_cOut.m_eEnd = RunOutcome::Aborted;
      break;
    }
    const StepResult l_eStep = StepDirectMethod(p_cState, p_cRng, p_cWriter, p_cGrid.m_dEnd, p_cControl);
    if (l_eStep == StepResult::ReachedEnd) break;
    if (l_eStep == StepResult::Endless) {
      l_cOut = EndlessFiring(p_cState);
      break;
    }
  }
  EndRun(p_cState, p_cWriter, p_cGrid, l_cOut);
  return l_cOut;
}

}  // namespace krsim::engine
