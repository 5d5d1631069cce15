/*
 * Simulates one run of a hybrid net, in which some transitions are continuous flows and the others
 * fire as jumps. Run stores the random source, writer and control, Begin sets up the state at time
 * 0, and the loop of the chosen algorithm then alternates between due work and advancing time. The
 * state vector m_adX holds the places and, in one extra last slot, the integrated hazard g of the
 * stochastic transitions. A Partition says which transitions flow and which places are continuous.
 * After a jump or a change of partition the ODE solver has to be started again from m_adX, if the
 * partition needs it.
 */
#include "krsim/engine/HybridRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace krsim::engine {

// The model is taken from the member m_pcNet, as the parameter has already been moved from, so
// m_pcNet has to be initialised first.
HybridRun::HybridRun(std::shared_ptr<const HybridNet> p_pcNet, const OutputGrid& p_cGrid,
                     const HybridSettings& p_cSettings, std::shared_ptr<HybridCounters> p_pcCounters)
    : m_pcNet(std::move(p_pcNet)), m_cModel(m_pcNet->Model()), m_cGrid(p_cGrid), m_cSettings(p_cSettings),
      m_pcCounters(std::move(p_pcCounters)) {
  const std::size_t l_nTransitions = m_cModel.TransitionCount();
  for (std::size_t l_nT = 0; l_nT < l_nTransitions; ++l_nT) {
    const int l_nKind = m_cModel.m_acTransitions[l_nT].m_nKind;
    if (l_nKind == kKindImmediate) m_anImmediate.push_back(static_cast<std::int32_t>(l_nT));
    if (l_nKind == kKindDelay || l_nKind == kKindScheduled) m_anTimed.push_back(static_cast<std::int32_t>(l_nT));
  }
  m_adHazard.assign(l_nTransitions, 0);
  // Infinity stands for no planned firing throughout, which lets NextTimed take a plain minimum.
  m_adDue.assign(l_nTransitions, std::numeric_limits<double>::infinity());
  m_adBegin.assign(l_nTransitions, 0);
  m_adRepeat.assign(l_nTransitions, 0);
  m_adLast.assign(l_nTransitions, 0);
  m_anOccurrence.assign(l_nTransitions, 0);
}

HybridRun::~HybridRun() = default;

// Returns the partition for a set of flows, building it on first use. Later requests for the same
// set, also from later runs, reuse it, so switching back and forth does not rebuild the ODE
// system. The object lives behind a unique_ptr, so m_pcPart stays valid while the map grows.
HybridRun::Partition& HybridRun::PartitionFor(const std::vector<bool>& p_abFlows) {
  std::unique_ptr<Partition>& l_pcPart = m_mPartitions[p_abFlows];
  if (l_pcPart) return *l_pcPart;
  l_pcPart = std::make_unique<Partition>();
  Partition& l_cPart = *l_pcPart;
  l_cPart.m_abFlows = p_abFlows;
  l_cPart.m_abContinuous = m_pcNet->ContinuousPlaces(p_abFlows);
  // Watched places are the continuous ones plus those the flows read, since a jump in either
  // alters the right-hand side.
  l_cPart.m_abWatch = l_cPart.m_abContinuous;
  bool l_bAnyFlow = false;
  for (std::size_t l_nT = 0; l_nT < p_abFlows.size(); ++l_nT) {
    if (p_abFlows[l_nT]) {
      l_bAnyFlow = true;
      for (std::int32_t l_nP : m_cModel.m_acTransitions[l_nT].m_anReads) l_cPart.m_abWatch[l_nP] = true;
    } else if (m_pcNet->Switchable(l_nT) && m_cModel.m_acTransitions[l_nT].m_bTimeDependent) {
      // A timeless partition has constant propensities between jumps. One stochastic transition
      // whose rate depends on time is enough to lose that, and so is any flow below.
      l_cPart.m_bTimeless = false;
    }
  }
  if (l_bAnyFlow) {
    l_cPart.m_bTimeless = false;
    auto l_pcSystem = std::make_unique<OdeSystem>();
    Diagnostics l_acIgnored;  // the same net was built and reported when the simulator was initialised
    if (l_pcSystem->Build(m_pcNet->OdeModel(p_abFlows, l_cPart.m_anFlowOf), m_pcNet->Fixed(), l_acIgnored)) {
      l_pcSystem->SetInterval(m_cGrid.m_dStart, m_cGrid.m_dEnd);
      l_cPart.m_pcSystem = std::move(l_pcSystem);
    }
  }
  return l_cPart;
}

double HybridRun::Hazard(std::size_t p_nT, const EvalContext& p_cCtx) const {
  const double l_d = m_cModel.StochasticHazard(p_nT, p_cCtx);
  return l_d > 0 ? l_d : 0;  // NaN and the small negatives of a continuous place count as 0
}

// Refreshes m_adHazard for the stochastic transitions at the current state and returns the sum.
// Entries of other transitions are left as they were, so read them only through m_anStochastic, as
// Choose does.
double HybridRun::Hazards() {
  const EvalContext l_cCtx = Context();
  double l_dTotal = 0;
  for (std::int32_t l_nT : m_anStochastic) l_dTotal += m_adHazard[l_nT] = Hazard(l_nT, l_cCtx);
  return l_dTotal;
}

// Picks a transition with probability proportional to its weight, for a target in [0, total). With
// weights 1, 0 and 3 and target 2.5, the running sum is 1, the zero is skipped, and 4 exceeds 2.5,
// so the third is chosen. The answer is -1 if no weight is positive, so callers must check the
// total first.
std::int32_t HybridRun::Choose(double p_dTarget, const std::vector<double>& p_adWeights) const {
  double l_dSum = 0;
  std::int32_t l_nLast = -1;
  for (std::int32_t l_nT : m_anStochastic) {
    if (!(p_adWeights[l_nT] > 0)) continue;
    l_dSum += p_adWeights[l_nT];
    l_nLast = l_nT;
    if (p_dTarget < l_dSum) return l_nT;
  }
  return l_nLast;  // rounding left the target at the very end
}

// Timed, immediate and stochastic jumps all pass through here, which keeps m_nFirings complete.
// Other methods compare that counter before and after settling to learn whether anything fired.
// The observer is called after the state has changed.
bool HybridRun::Fire(std::size_t p_nT) {
  const bool l_bTouched = m_pcNet->Fire(p_nT, Context(), m_adX.data(), m_pcPart->m_abContinuous, m_pcPart->m_abWatch);
  ++m_nFirings;
  m_pcWriter->CountFiring(p_nT);
  if (m_fObserver) m_fObserver(p_nT, m_dT);
  return l_bTouched;
}

// Fires immediate transitions at the current time until none has a positive weight. Weights are
// evaluated anew each round because a firing changes the marking. False means the round limit was
// reached, which callers treat as an endless loop. p_bTouched is only ever raised here, so it adds
// up over several calls.
bool HybridRun::SettleImmediates(bool& p_bTouched) {
  for (std::uint64_t l_nRound = 0; l_nRound <= DirectMethod::kMaxFiringsAtOneTime; ++l_nRound) {
    const EvalContext l_cCtx = Context();
    double l_dTotal = 0;
    for (std::int32_t l_nT : m_anImmediate) {
      const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
      const double l_dW = l_cT.IsEnabled(l_cCtx) ? l_cT.Value(l_cCtx) : 0;
      l_dTotal += m_adScratch[l_nT] = l_dW > 0 ? l_dW : 0;
    }
    if (!(l_dTotal > 0)) {
      // The marking is final for this instant only now, so delays are started or cancelled here
      // and not after the single firings.
      UpdateDelays();
      return true;
    }
    double l_dTarget = m_pcRng->Uniform() * l_dTotal;
    std::int32_t l_nChosen = -1;
    for (std::int32_t l_nT : m_anImmediate) {
      if (!(m_adScratch[l_nT] > 0)) continue;
      l_nChosen = l_nT;
      // For weights 2 and 6 and a uniform draw of 0.5, the target is 4: subtracting 2 leaves 2,
      // subtracting 6 goes below 0, so the second fires. If rounding keeps the target from going
      // negative, the last positive one is taken.
      if ((l_dTarget -= m_adScratch[l_nT]) < 0) break;
    }
    // Fire stands on the left so that it runs even when p_bTouched is already true.
    p_bTouched = Fire(static_cast<std::size_t>(l_nChosen)) || p_bTouched;
  }
  return false;
}

// Plans the first firing of scheduled transitions and clears the rest. It must run before the
// first SettleImmediates, whose UpdateDelays then starts the delays of transitions enabled at the
// outset.
void HybridRun::ScheduleTimed() {
  const EvalContext l_cCtx = Context();
  for (std::int32_t l_nT : m_anTimed) {
    m_adDue[l_nT] = std::numeric_limits<double>::infinity();
    m_anOccurrence[l_nT] = 0;
    const CompiledRate& l_cRate = m_cModel.m_acTransitions[l_nT].m_cRate;
    if (m_cModel.m_acTransitions[l_nT].m_nKind != kKindScheduled) continue;
    const double l_dBegin = l_cRate.m_cMain.Eval(l_cCtx);
    if (!std::isfinite(l_dBegin)) continue;
    if (l_cRate.m_eForm == RateForm::Single) {
      m_adBegin[l_nT] = m_adLast[l_nT] = l_dBegin;
      m_adRepeat[l_nT] = 0;
      // A single time that already lies in the past is dropped, not moved to the present.
      if (l_dBegin >= m_dT) m_adDue[l_nT] = l_dBegin;
      continue;
    }
    // A begin before the start counts from the start.
    m_adBegin[l_nT] = std::fmax(l_dBegin, m_dT);
    m_adRepeat[l_nT] = l_cRate.m_cRepeat.Eval(l_cCtx);
    m_adLast[l_nT] = l_cRate.m_cLast.Eval(l_cCtx);
    if (m_adBegin[l_nT] <= m_adLast[l_nT]) m_adDue[l_nT] = m_adBegin[l_nT];
  }
}

// Brings the deadlines of delay transitions into line with the marking. Being disabled forfeits
// the deadline: with a delay of 4, enabled at 3 means due at 7, but disabled at 5 and enabled
// again at 6 means due at 10. A negative or NaN delay counts as 0.
void HybridRun::UpdateDelays() {
  if (m_anTimed.empty()) return;
  const EvalContext l_cCtx = Context();
  for (std::int32_t l_nT : m_anTimed) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
    if (l_cT.m_nKind != kKindDelay) continue;
    if (!l_cT.IsEnabled(l_cCtx)) {
      m_adDue[l_nT] = std::numeric_limits<double>::infinity();
    } else if (std::isinf(m_adDue[l_nT])) {
      // A transition that stays enabled keeps its deadline.
      const double l_dDelay = l_cT.m_cRate.m_cMain.Eval(l_cCtx);
      m_adDue[l_nT] = m_dT + (l_dDelay > 0 ? l_dDelay : 0.0);
    }
  }
}

double HybridRun::NextTimed() const {
  double l_dNext = std::numeric_limits<double>::infinity();
  for (std::int32_t l_nT : m_anTimed) l_dNext = std::fmin(l_dNext, m_adDue[l_nT]);
  return l_dNext;
}

// Fires what is due at the current time, then settles the immediate transitions. The due ones are
// collected first, because the loop rewrites m_adDue while it runs.
bool HybridRun::FireTimed(bool& p_bTouched) {
  m_anDueNow.clear();
  for (std::int32_t l_nT : m_anTimed)
    if (m_adDue[l_nT] <= m_dT) m_anDueNow.push_back(l_nT);
  // Those that consume tokens compete, so they go first in random order; the rest by index.
  const auto l_itRest = std::stable_partition(m_anDueNow.begin(), m_anDueNow.end(),
                                              [&](std::int32_t p_nT) { return !m_pcNet->ConsumedPlaces(p_nT).empty(); });
  // Shuffles only the consuming group at the front. With fewer than two of them no random number
  // is drawn.
  for (auto l_n = l_itRest - m_anDueNow.begin(); l_n > 1; --l_n)
    std::swap(m_anDueNow[l_n - 1], m_anDueNow[m_pcRng->Below(static_cast<std::uint64_t>(l_n))]);
  for (std::int32_t l_nT : m_anDueNow) {
    // Cleared before the enabling test, so a scheduled occurrence that finds its transition
    // disabled is lost, not postponed. A delay transition that is still enabled gets a new
    // deadline when SettleImmediates ends.
    m_adDue[l_nT] = std::numeric_limits<double>::infinity();
    if (m_cModel.m_acTransitions[l_nT].m_nKind == kKindScheduled && m_adRepeat[l_nT] > 0) {
      // Multiplied, not summed, so that the times do not drift.
      const double l_dNext = m_adBegin[l_nT] + static_cast<double>(++m_anOccurrence[l_nT]) * m_adRepeat[l_nT];
      // The tolerance saves a last occurrence from rounding: with begin 0, repeat 0.1 and last
      // 0.3, the third repeat computes as slightly more than 0.3 and still fires.
      if (l_dNext <= m_adLast[l_nT] + 1e-12 * std::fmax(1.0, std::fabs(m_adLast[l_nT]))) m_adDue[l_nT] = l_dNext;
    }
    // Tested with a fresh context, since an earlier firing in this loop may have taken the tokens
    // this one needs.
    if (m_cModel.m_acTransitions[l_nT].IsEnabled(Context())) p_bTouched = Fire(static_cast<std::size_t>(l_nT)) || p_bTouched;
  }
  return SettleImmediates(p_bTouched);
}

// Writes the rows due by m_dT from the current state. Flow values come from the ODE system in its
// own order and are mapped to transition indices through m_anFlowOf; stochastic transitions show
// their hazard, immediate and timed ones 0.
void HybridRun::WriteRows() {
  if (m_pcWriter->Done() || m_pcWriter->NextTime() > m_dT) return;
  const Partition& l_cPart = *m_pcPart;
  if (l_cPart.m_pcSystem) {
    m_adFlows.resize(l_cPart.m_pcSystem->FlowCount());
    l_cPart.m_pcSystem->Flows(m_dT, m_adX.data(), m_adFlows.data());
    for (std::size_t l_n = 0; l_n < l_cPart.m_anFlowOf.size(); ++l_n) m_adScratch[l_cPart.m_anFlowOf[l_n]] = m_adFlows[l_n];
  }
  const EvalContext l_cCtx = Context();
  m_pcWriter->WriteUpTo(m_dT, m_adX.data(), [&](std::size_t p_nT) {
    if (l_cPart.m_abFlows[p_nT]) return m_adScratch[p_nT];
    return m_pcNet->Switchable(p_nT) ? Hazard(p_nT, l_cCtx) : 0.0;
  });
  // The continuous places may have opened or closed a deterministic transition since the last look.
  UpdateDelays();
}

// Starts the solver at the present state and time, or succeeds without doing anything when the
// partition needs none. p_nRoots must equal the number of values OdeRoots writes, so WatchGates
// has to run first for the algorithms that watch gates.
bool HybridRun::StartSolver(int p_nRoots, std::string& p_sError) {
  // Improved integrates the flows only; the others integrate g too unless it grows linearly.
  const bool l_bNeeded = m_cSettings.m_eAlgorithm == HybridAlgorithm::Improved ? HasFlows() : !m_pcPart->m_bTimeless;
  if (!l_bNeeded) return true;
  if (!m_pcSolver) {
    m_pcSolver = std::make_unique<HybridOde>(static_cast<HybridOdeClient&>(*this), m_cSettings.m_cOde);
    m_pcSolver->SetRunFlag(m_pcControl->m_pbRunning);
  }
  m_pcCounters->m_nRestarts.fetch_add(1, std::memory_order_relaxed);
  return m_pcSolver->Start(m_dT, m_adX, p_nRoots, p_sError);
}

bool HybridRun::CopyState() {
  // Only what the solver integrates: a jump that the flows do not see leaves its state behind.
  const double* l_pdY = m_pcSolver->State();
  const std::vector<bool>& l_abContinuous = m_pcPart->m_abContinuous;
  for (std::size_t l_nP = 0; l_nP < l_abContinuous.size(); ++l_nP)
    if (l_abContinuous[l_nP]) m_adX[l_nP] = l_pdY[l_nP];
  // The last slot is g, which has no entry in m_abContinuous and so needs its own copy.
  m_adX.back() = l_pdY[m_adX.size() - 1];
  m_dT = m_pcSolver->Time();
  return true;
}

// Gives the derivatives of the places and, in the last slot, that of g, which is the sum of the
// stochastic hazards. The context is built on the solver's trial state and time, not on m_adX and
// m_dT, which stay at the last accepted point during Advance.
void HybridRun::OdeRhs(double p_dT, const double* p_pdY, double* p_pdDy) {
  m_pcCounters->m_nRhs.fetch_add(1, std::memory_order_relaxed);
  const std::size_t l_nPlaces = m_cModel.PlaceCount();
  if (m_pcPart->m_pcSystem) m_pcPart->m_pcSystem->Rhs(p_dT, p_pdY, p_pdDy);
  else std::fill(p_pdDy, p_pdDy + l_nPlaces, 0.0);
  double l_dTotal = 0;
  if (m_cSettings.m_eAlgorithm != HybridAlgorithm::Improved) {
    const EvalContext l_cCtx{p_pdY, p_dT, m_cGrid.m_dStart, m_cGrid.m_dEnd};
    for (std::int32_t l_nT : m_anStochastic) l_dTotal += Hazard(l_nT, l_cCtx);
  }
  p_pdDy[l_nPlaces] = l_dTotal;
}

// Lists the levels at which a moving continuous place could enable or disable an immediate or
// delay transition, and returns their number. A gate with lower bound 5 and infinite upper bound
// gives one level. Discrete places change only by jumps, and scheduled transitions test their
// gates only when due, so both are left out.
int HybridRun::WatchGates() {
  m_anGatePlaces.clear();
  m_adGateLevels.clear();
  const std::vector<bool>& l_abContinuous = m_pcPart->m_abContinuous;
  for (const std::vector<std::int32_t>* l_panKind : {&m_anImmediate, &m_anTimed})
    for (std::int32_t l_nT : *l_panKind) {
      const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
      if (l_cT.m_nKind == kKindScheduled) continue;
      for (const ConstGate& l_cG : l_cT.m_acGates) {
        if (!l_abContinuous[l_cG.m_nPlace]) continue;
        for (const double l_dLevel : {l_cG.m_dLower, l_cG.m_dUpper})
          if (l_dLevel > 0 && std::isfinite(l_dLevel)) {
            m_anGatePlaces.push_back(l_cG.m_nPlace);
            m_adGateLevels.push_back(l_dLevel);
          }
      }
    }
  return static_cast<int>(m_anGatePlaces.size());
}

// Root 0 is the stochastic event, where g reaches m_dXi, and the gates follow from index 1;
// RunStatic relies on this when it asks RootCrossed(0). In the Improved layout the place at
// position k has its lower bound at 2k and its upper bound at 2k + 1.
void HybridRun::OdeRoots(double, const double* p_pdY, double* p_pdG) {
  if (m_cSettings.m_eAlgorithm != HybridAlgorithm::Improved) {
    p_pdG[0] = p_pdY[m_cModel.PlaceCount()] - m_dXi;
    for (std::size_t l_n = 0; l_n < m_anGatePlaces.size(); ++l_n)
      p_pdG[1 + l_n] = p_pdY[m_anGatePlaces[l_n]] - m_adGateLevels[l_n];
    return;
  }
  for (std::size_t l_n = 0; l_n < m_anBoxPlaces.size(); ++l_n) {
    p_pdG[2 * l_n] = p_pdY[m_anBoxPlaces[l_n]] - m_adLow[l_n];
    p_pdG[2 * l_n + 1] = p_pdY[m_anBoxPlaces[l_n]] - m_adHigh[l_n];
  }
}

// Resets the whole state to time 0 and fires all that is due there. The writer and random source
// must be set already, since settling uses both.
bool HybridRun::Begin(std::string& p_sError) {
  // A solver of its own for every run: one that carried the last run's history could take other
  // steps, and the runs would then depend on which thread ran them before.
  m_pcSolver.reset();
  m_adX = m_pcNet->Initial();
  // The extra slot for g, which follows the places and starts at 0.
  m_adX.push_back(0.0);
  m_dT = 0;
  m_nFirings = 0;
  m_dLastPartitionCheck = 0;
  m_adScratch.assign(m_cModel.TransitionCount(), 0);
  m_pcPart = &PartitionFor(m_pcNet->InitialFlows());
  m_anStochastic.clear();
  for (std::size_t l_nT = 0; l_nT < m_cModel.TransitionCount(); ++l_nT)
    if (m_pcNet->Switchable(l_nT) && !m_pcPart->m_abFlows[l_nT]) m_anStochastic.push_back(static_cast<std::int32_t>(l_nT));
  m_pcWriter->BeginRun();
  ScheduleTimed();
  bool l_bTouched = false;
  bool l_bSettled = SettleImmediates(l_bTouched);
  // A timed firing can make another one due at the same instant, for instance through a delay of
  // 0, so this repeats until the next deadline lies after 0 or the limit is reached.
  for (std::uint64_t l_n = 0; l_bSettled && NextTimed() <= m_dT; ++l_n)
    l_bSettled = l_n < DirectMethod::kMaxFiringsAtOneTime && FireTimed(l_bTouched);
  if (!l_bSettled) {
    p_sError = "transitions fire at time 0 without end";
    return false;
  }
  // Done only after settling, so that the first dynamic partition reflects the marking the run
  // really starts from.
  if (m_cSettings.m_eAlgorithm == HybridAlgorithm::Dynamic) Repartition();
  for (bool l_bFlow : m_pcPart->m_abFlows)
    if (l_bFlow && !HasFlows()) {
      p_sError = "the continuous part of the net cannot be built";
      return false;
    }
  return true;
}

// Keeps pointers to its arguments, so they must stay alive until it returns. FinishRun is also
// called for failed and aborted runs, with false, so that the writer can close what BeginRun
// opened.
RunOutcome HybridRun::Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl) {
  m_pcRng = &p_cRng;
  m_pcWriter = &p_cWriter;
  m_pcControl = &p_cControl;
  RunOutcome l_cOut;
  std::string l_sError;
  if (!Begin(l_sError)) {
    l_cOut.m_eEnd = RunOutcome::Failed;
    l_cOut.m_sError = l_sError;
  } else {
    switch (m_cSettings.m_eAlgorithm) {
      case HybridAlgorithm::Accelerated: l_cOut = RunAccelerated(); break;
      case HybridAlgorithm::Improved: l_cOut = RunImproved(); break;
      default: l_cOut = RunStatic(); break;
    }
  }
  m_pcWriter->FinishRun(m_nFirings, l_cOut.m_eEnd == RunOutcome::Completed);
  return l_cOut;
}

RunOutcome HybridRun::Ended(RunOutcome::End p_eEnd, const std::string& p_sError) {
  RunOutcome l_c;
  l_c.m_eEnd = p_eEnd;
  l_c.m_sError = p_sError;
  return l_c;
}

// Handles what is due at the current time, one kind per call, and tells the loop what happened:
// End with the outcome in p_cOut, Timed after a jump, Rows after writing, Nothing when time may
// advance. Rows come before timed firings, so with both due at 10 the row shows the state before
// the firing, which follows on the next call.
HybridRun::Due HybridRun::SettleDue(RunOutcome& p_cOut) {
  if (!m_pcControl->Running()) {
    p_cOut = Ended(RunOutcome::Aborted);
    return Due::End;
  }
  if (m_pcWriter->NextTime() <= m_dT) {
    // The flows may have enabled an immediate transition since the last firing (a continuous
    // place reached the weight of a read arc): it fires now, before a row could show it enabled,
    // and the methods go on from the jump as after a timed firing.
    const std::uint64_t l_nFiredBefore = m_nFirings;
    bool l_bTouched = false;
    if (!SettleImmediates(l_bTouched)) {
      p_cOut = Ended(RunOutcome::Failed, "immediate transitions fire at one instant without end");
      return Due::End;
    }
    if (m_nFirings != l_nFiredBefore) return Due::Timed;
    WriteRows();
    return Due::Rows;
  }
  if (NextTimed() > m_dT) return Due::Nothing;
  bool l_bTouched = false;
  if (FireTimed(l_bTouched)) return Due::Timed;
  p_cOut = Ended(RunOutcome::Failed, "transitions fire at one instant without end");
  return Due::End;
}

// Serves both the fixed and the dynamic partition. A stochastic event happens when g, the integral
// of the total hazard, reaches an exponentially distributed threshold. Without flows or time
// dependence this is computed directly, otherwise the solver finds it as a root.
RunOutcome HybridRun::RunStatic() {
  const std::size_t l_nG = m_cModel.PlaceCount();
  const bool l_bDynamic = m_cSettings.m_eAlgorithm == HybridAlgorithm::Dynamic;
  std::string l_sError;
  // The draw excludes 0, whose logarithm would be infinite. A draw of 0.5 gives a threshold of
  // about 0.693.
  m_dXi = -std::log(m_pcRng->UniformOpen());
  if (!StartSolver(1 + WatchGates(), l_sError)) return Ended(RunOutcome::Failed, l_sError);
  while (!m_pcWriter->Done()) {
    RunOutcome l_cEnd;
    const Due l_eDue = SettleDue(l_cEnd);
    if (l_eDue == Due::End) return l_cEnd;
    if (l_eDue == Due::Rows) {
      // The restart is needed only if the partition changed. Repartition stands first so that
      // WatchGates sees the new continuous places.
      if (l_bDynamic && Repartition() && !StartSolver(1 + WatchGates(), l_sError)) return Ended(RunOutcome::Failed, l_sError);
      continue;
    }
    if (l_eDue == Due::Timed) {
      // g and its threshold carry on: the jump changes only what g grows by from here.
      if (l_bDynamic) Repartition();
      if (!StartSolver(1 + WatchGates(), l_sError)) return Ended(RunOutcome::Failed, l_sError);
      continue;
    }
    // Both times lie after m_dT here, since SettleDue found nothing due. Stopping at the nearer
    // one keeps a step from running past a row or a timed firing.
    const double l_dTarget = std::min(m_pcWriter->NextTime(), NextTimed());
    bool l_bEvent = false;
    if (m_pcPart->m_bTimeless) {
      // Propensities stay as they are until the next jump: g grows linearly, so the event time is exact.
      const double l_dTotal = Hazards();
      const double l_dWait = l_dTotal > 0 ? (m_dXi - m_adX[l_nG]) / l_dTotal : std::numeric_limits<double>::infinity();
      // With threshold 0.693, g at 0 and total hazard 2, the wait is about 0.347. If the target is
      // only 0.2 away, the other branch adds 0.4 to g and leaves 0.293 for later.
      if (m_dT + l_dWait <= l_dTarget) {
        m_dT += l_dWait;
        l_bEvent = true;
      } else {
        m_adX[l_nG] += l_dTotal * (l_dTarget - m_dT);
        m_dT = l_dTarget;
      }
    } else {
      const HybridOde::Stop l_eStop = m_pcSolver->Advance(l_dTarget, l_sError);
      if (l_eStop == HybridOde::Stop::Failed) return Ended(RunOutcome::Failed, l_sError);
      CopyState();
      l_bEvent = l_eStop == HybridOde::Stop::Root;
      if (!l_bEvent && m_dT < l_dTarget) continue;  // stopped by an abort
      if (l_bEvent && !m_pcSolver->RootCrossed(0)) {
        // A flow crossed a bound of an immediate or deterministic transition: it is looked at
        // now; a firing is a jump, after which the solver starts again with g as it is.
        const std::uint64_t l_nFiredBefore = m_nFirings;
        bool l_bTouched = false;
        if (!SettleImmediates(l_bTouched)) return Ended(RunOutcome::Failed, "immediate transitions fire at one instant without end");
        if (m_nFirings != l_nFiredBefore) {
          if (l_bDynamic) Repartition();
          if (!StartSolver(1 + WatchGates(), l_sError)) return Ended(RunOutcome::Failed, l_sError);
        }
        continue;
      }
    }
    if (!l_bEvent) continue;  // the rows are written at the top
    // Evaluated again at the event itself, because the solver's callback sums hazards without
    // storing them in m_adHazard.
    const double l_dTotal = Hazards();
    if (l_dTotal > 0) Fire(static_cast<std::size_t>(Choose(m_pcRng->Uniform() * l_dTotal, m_adHazard)));
    bool l_bTouched = false;
    if (!SettleImmediates(l_bTouched)) return Ended(RunOutcome::Failed, "immediate transitions fire at one instant without end");
    // After stochastic events the check is limited to one per interval, as it evaluates every
    // switchable transition. Rows and timed firings check regardless.
    if (l_bDynamic && m_dT - m_dLastPartitionCheck >= m_cSettings.m_dRepartitionInterval) Repartition();
    m_dXi = -std::log(m_pcRng->UniformOpen());
    // The new threshold and g = 0 must be in place before StartSolver, which copies m_adX into the
    // solver. The restart is needed even if the jump touched no flow, because the solver still
    // holds the old g.
    m_adX[l_nG] = 0;
    if (!m_pcPart->m_bTimeless && !StartSolver(1 + WatchGates(), l_sError)) return Ended(RunOutcome::Failed, l_sError);
  }
  return RunOutcome();
}

// Decides anew which switchable transitions flow, from their hazards and the markings they
// consume. True means the partition changed, and the caller must then start the solver again
// before it advances. g and its threshold are left alone.
bool HybridRun::Repartition() {
  m_dLastPartitionCheck = m_dT;
  const EvalContext l_cCtx = Context();
  std::vector<bool> l_abFlows = m_pcPart->m_abFlows;
  const double l_dRate = m_cSettings.m_dPropensityThreshold;
  const double l_dMarking = m_cSettings.m_dMarkingThreshold;
  for (std::size_t l_nT = 0; l_nT < l_abFlows.size(); ++l_nT) {
    if (!m_pcNet->Switchable(l_nT)) continue;
    const double l_dHazard = Hazard(l_nT, l_cCtx);
    // Stays infinite for a transition that consumes nothing, so that only its hazard decides.
    double l_dLeast = std::numeric_limits<double>::infinity();
    for (std::int32_t l_nP : m_pcNet->ConsumedPlaces(l_nT)) l_dLeast = std::fmin(l_dLeast, m_adX[l_nP]);
    // Half the thresholds on the way back, so that a transition near them does not flip at every event.
    if (!l_abFlows[l_nT]) l_abFlows[l_nT] = l_dHazard > l_dRate && l_dLeast > l_dMarking;
    else l_abFlows[l_nT] = !(l_dHazard < 0.5 * l_dRate || l_dLeast < 0.5 * l_dMarking);
  }
  if (l_abFlows == m_pcPart->m_abFlows) return false;
  // Copied because m_pcPart is replaced on the next line.
  const std::vector<bool> l_abWas = m_pcPart->m_abContinuous;
  m_pcPart = &PartitionFor(l_abFlows);
  for (std::size_t l_nP = 0; l_nP < l_abWas.size(); ++l_nP)
    if (l_abWas[l_nP] && !m_pcPart->m_abContinuous[l_nP]) m_adX[l_nP] = std::round(std::fmax(m_adX[l_nP], 0.0));
  // Rebuilt to match the new partition; otherwise a transition could act both as a flow and as a
  // jump, or as neither.
  m_anStochastic.clear();
  for (std::size_t l_nT = 0; l_nT < l_abFlows.size(); ++l_nT)
    if (m_pcNet->Switchable(l_nT) && !l_abFlows[l_nT]) m_anStochastic.push_back(static_cast<std::int32_t>(l_nT));
  m_pcCounters->m_nSwitches.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace krsim::engine
