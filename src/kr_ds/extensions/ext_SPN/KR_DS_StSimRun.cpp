/*
 * Simulates single runs of a stochastic net and adds each completed one to the sums over all runs.
 * Prepare sizes the state and connects the parser to it; after that SimulateRun can be called
 * repeatedly. A run alternates between exponential waiting times drawn from the summed hazards,
 * events from the timeline, and immediate transitions that fire without the clock moving.
 * FireTransition changes the marking and has CalculateHazardValue refresh the dependent
 * transitions, which keeps hazards, timeline and immediate list in step. Rows go into per-run
 * matrices first, and CommitRun adds them to the sums.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_Simulation.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

KR_DS_StSimRun::KR_DS_StSimRun(KR_DS_Simulation* p_pcSimulator) : m_pcSimulator(p_pcSimulator) {}

void KR_DS_StSimRun::Prepare(KR_DS_StParser* p_pcParser, std::vector<KR_DS_StSimTransition*>* p_papcTransitions,
                             const std::vector<long>& p_anInitialMarking, unsigned long p_nPlaceCount) {
  m_pcParser = p_pcParser;
  m_papcSimTransitions = p_papcTransitions;
  m_anInitialMarking = p_anInitialMarking;
  // Places without an initial value start with 0 tokens, and values beyond the place count are
  // dropped.
  m_anInitialMarking.resize(p_nPlaceCount, 0);
  m_anCurrentMarking.assign(p_nPlaceCount, 0);
  const size_t l_nTransitions = p_papcTransitions ? p_papcTransitions->size() : 0;
  m_anHazardValues.assign(l_nTransitions, 0);
  m_anFireCount.assign(l_nTransitions, 0);
  const unsigned long l_nPoints = m_pcSimulator->m_nResultPointCount;
  // Two rows more than the result points, so 10 points give 12 rows; with 0 points there are no
  // rows and nothing is recorded.
  const size_t l_nRows = l_nPoints ? l_nPoints + 2 : 0;
  m_aanResultMatrix.assign(l_nRows, std::vector<double>(p_nPlaceCount, 0));
  m_aanResultSDMatrix.assign(l_nRows, std::vector<double>(p_nPlaceCount, 0));
  m_aanResultFireCount.assign(l_nRows, std::vector<double>(l_nTransitions, 0));
  m_aanSingleResultMatrix.assign(l_nRows, std::vector<double>(p_nPlaceCount, 0));
  m_aanSingleResultFireCount.assign(l_nRows, std::vector<double>(l_nTransitions, 0));
  m_abApFormulaSatisfied.assign(m_acApFormulae.size(), false);
  m_anApResults.assign(m_acApFormulae.size(), 0);
  m_anApValuesOfRun.assign(m_acApFormulae.size(), 0);
  if (m_pcParser) {
    // The parser holds the addresses of the marking and the clock, so every evaluation sees their
    // present values. This object must therefore stay in place after Prepare.
    m_pcParser->m_pcMarking = &m_anCurrentMarking;
    m_pcParser->m_pdSimTime = &m_nCurrentTime;
    m_pcParser->m_dSimStart = m_pcSimulator->m_nOutputStartPoint;
    m_pcParser->m_dSimEnd = m_pcSimulator->m_nOutputEndPoint;
  }
}

// Clears the sums in place and keeps the shape set by Prepare; SimulateRun resets the per-run rows
// itself.
void KR_DS_StSimRun::ZeroSums() {
  for (KR_DS_SimResultRows* l_paan : {&m_aanResultMatrix, &m_aanResultSDMatrix, &m_aanResultFireCount})
    for (std::vector<double>& l_ran : *l_paan) std::fill(l_ran.begin(), l_ran.end(), 0.0);
}

double KR_DS_StSimRun::Uniform() { return m_pcRandomGenerator ? m_pcRandomGenerator->rand() : KR_RandomDouble(); }

unsigned long KR_DS_StSimRun::RandomIndex(unsigned long p_nCount) {
  if (!m_pcRandomGenerator) return KR_RandomLong(p_nCount);
  // randInt(n) includes n, hence the count less 1: a count of 3 yields 0, 1 or 2. The test for 0
  // keeps the subtraction from wrapping.
  return p_nCount ? m_pcRandomGenerator->randInt(uint32_t(p_nCount - 1)) : 0;
}

bool KR_DS_StSimRun::IsRunning() const { return m_pcSimulator->IsSimulationRunning(); }

// Enters the events whose times are fixed in advance. Timed transitions are left out here, since
// their events depend on the marking and are entered by CalculateHazardValue once they are
// enabled.
void KR_DS_StSimRun::InitialiseTimeline() {
  m_cTimeEventTimeline.Clear();
  for (KR_DS_StSimTransition* l_pcTransition : *m_papcSimTransitions) {
    KR_DS_StSimTimeEvent* l_pcEvent = l_pcTransition->m_pcTimeEvent;
    double l_nTime = 0;
    if (l_pcTransition->m_eHazardFunctionType == KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL)
      l_nTime = l_pcEvent->m_nIntervalStart;
    else if (l_pcTransition->m_eHazardFunctionType == KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE)
      l_nTime = l_pcEvent->m_nTime;
    else
      continue;
    if (l_nTime >= m_nCurrentTime) m_cTimeEventTimeline.InsertTimeEvent(l_pcEvent, l_nTime);
  }
}

bool KR_DS_StSimRun::SimulateRun() {
  double l_nOutput = 0;
  unsigned long l_nRow = 0;
  const double l_nEnd = m_pcSimulator->m_nOutputEndPoint;
  m_nLastTime = 0;
  m_nCurrentTime = 0;
  m_nCombinedHazardValue = 0;
  m_anCurrentMarking = m_anInitialMarking;
  std::fill(m_anFireCount.begin(), m_anFireCount.end(), 0);
  std::fill(m_anHazardValues.begin(), m_anHazardValues.end(), 0.0);
  m_abApFormulaSatisfied.assign(m_acApFormulae.size(), false);
  m_anApValuesOfRun.assign(m_acApFormulae.size(), 0);
  for (KR_DS_SimResultRows* l_paan : {&m_aanSingleResultMatrix, &m_aanSingleResultFireCount})
    for (std::vector<double>& l_ran : *l_paan) std::fill(l_ran.begin(), l_ran.end(), 0.0);
  m_nRowsOfRun = 0;
  OnRunStart();
  // Clears the timeline, so it has to run before CalculateAllHazardValues, which enters the events
  // of the timed transitions enabled at the start.
  InitialiseTimeline();
  CalculateAllHazardValues();
  CheckImmediateTransitions();
  CheckTimeEventTimeLine(l_nOutput, l_nRow);
  GenerateResultPoints(l_nOutput, l_nRow);
  if (m_nCurrentTime < l_nEnd) {
    while (IsRunning()) {
      // With a combined hazard of 0 the clock goes to infinity; a pending event found by the next
      // call brings it back, otherwise the run ends.
      m_nCurrentTime += GenerateRandomVariableExpDistr(m_nCombinedHazardValue);
      CheckTimeEventTimeLine(l_nOutput, l_nRow);
      // The grid points passed while waiting get the marking that held during the wait, so they
      // are written before the chosen transition fires.
      GenerateResultPoints(l_nOutput, l_nRow);
      if (m_nCurrentTime >= l_nEnd) break;
      const long l_nChosen = GenerateRandomVariableDiscrete(m_nCombinedHazardValue);
      // A total left above 0 by rounding while every hazard is 0: the state is dead, and the
      // next waiting time is drawn from the recomputed total.
      if (l_nChosen < 0) continue;
      FireTransition(l_nChosen);
      CheckImmediateTransitions();
      OnProgress();
      if (m_nCurrentTime >= l_nEnd) break;
    }
  }
  // FireTransition checks the formulae before each change, so the last marking of the run is left
  // to be checked here.
  CheckApFormulae(nullptr);
  // Moving the output time to the end adds a closing row whatever the step: from 0 to 10 in steps
  // of 3 the grid gives 0, 3, 6 and 9, and this adds 10.
  l_nOutput = l_nEnd;
  if (m_nCurrentTime >= l_nOutput) GenerateResultPoints(l_nOutput, l_nRow);
  m_nRowsOfRun = l_nRow;
  // A run cut short by an abort would bias the means: it stays out of the sums.
  if (m_nCurrentTime < l_nEnd && !IsRunning()) return false;
  // Also reached when the abort comes after the clock has passed the end, because such a run is
  // whole.
  CommitRun();
  return true;
}

// Adds values and their squares, from which mean and variance can be had without keeping the runs:
// values 3 and 5 give 8 and 34, so the mean is 4 and the variance 34 / 2 - 16 = 1.
void KR_DS_StSimRun::CommitRun() {
  for (size_t r = 0; r < m_nRowsOfRun && r < m_aanResultMatrix.size(); ++r) {
    const std::vector<double>& l_ranRow = m_aanSingleResultMatrix[r];
    for (size_t j = 0; j < l_ranRow.size(); ++j) {
      m_aanResultMatrix[r][j] += l_ranRow[j];
      m_aanResultSDMatrix[r][j] += l_ranRow[j] * l_ranRow[j];
    }
    const std::vector<double>& l_ranFired = m_aanSingleResultFireCount[r];
    for (size_t t = 0; t < l_ranFired.size(); ++t) m_aanResultFireCount[r][t] += l_ranFired[t];
  }
  for (size_t i = 0; i < m_anApValuesOfRun.size() && i < m_anApResults.size(); ++i)
    m_anApResults[i] += m_anApValuesOfRun[i];
}

// Writes a row for each grid time the clock has reached and leaves both arguments at the next one
// to write. If the output time is 0, the step 1 and the clock 2.5, the times 0, 1 and 2 get the
// same marking and the output time becomes 3. Times before the output start advance the grid
// without using a row.
void KR_DS_StSimRun::GenerateResultPoints(double& p_rnOutput, unsigned long& p_rnRow) {
  const double l_nStart = m_pcSimulator->m_nOutputStartPoint;
  const double l_nEnd = m_pcSimulator->m_nOutputEndPoint;
  const double l_nStep = m_pcSimulator->m_nOutputSampleSize;
  while (p_rnOutput <= m_nCurrentTime && p_rnOutput <= l_nEnd) {
    if (p_rnOutput >= l_nStart && p_rnRow < m_aanResultMatrix.size()) {
      GenerateResultPoint(p_rnRow);
      ++p_rnRow;
    }
    // A step of 0 would never leave the grid: the remaining points collapse into this one.
    if (!(l_nStep > 0)) {
      // Infinity fails the loop test in later calls too, until SimulateRun sets the output time to
      // the end for the closing row.
      p_rnOutput = std::numeric_limits<double>::infinity();
      break;
    }
    p_rnOutput += l_nStep;
  }
}

void KR_DS_StSimRun::GenerateResultPoint(unsigned long p_nRow) {
  std::vector<double>& l_ranRow = m_aanSingleResultMatrix[p_nRow];
  for (size_t j = 0; j < m_anCurrentMarking.size() && j < l_ranRow.size(); ++j)
    l_ranRow[j] = double(m_anCurrentMarking[j]);
  std::vector<double>& l_ranFired = m_aanSingleResultFireCount[p_nRow];
  for (size_t t = 0; t < m_anFireCount.size(); ++t) {
    if (t < l_ranFired.size()) l_ranFired[t] = double(m_anFireCount[t]);
    // Starting again from 0 makes each row hold the firings since the row before; when one call
    // writes several rows, the first takes them all and the others get 0.
    m_anFireCount[t] = 0;
  }
}

// The lower bound is included and the upper one is not: bounds 2 and 5 admit 2, 3 and 4 tokens. A
// transition with no based places is always enabled.
bool KR_DS_StSimRun::IsTransitionEnabled(long p_nTransition) const {
  const KR_DS_StSimTransition* l_pcTransition = Transition(p_nTransition);
  for (size_t i = 0; i < l_pcTransition->m_anBasedPlacePos.size(); ++i) {
    const double l_nMarking = double(m_anCurrentMarking[size_t(l_pcTransition->m_anBasedPlacePos[i])]);
    if (!(l_pcTransition->m_anLowerBound[i] <= l_nMarking && l_nMarking < l_pcTransition->m_anUpperBound[i]))
      return false;
  }
  return true;
}

// Brings one transition in line with the current marking. Depending on its kind, the result lands
// in the timeline, in the immediate list or in the hazards and their running total, so it must be
// called after any change the transition depends on.
void KR_DS_StSimRun::CalculateHazardValue(long p_nTransition) {
  KR_DS_StSimTransition* l_pcTransition = Transition(p_nTransition);
  const KR_DS_StSimHazardFunctionType l_eKind = l_pcTransition->m_eHazardFunctionType;
  double& l_rnHazard = m_anHazardValues[size_t(p_nTransition)];
  if (!IsTransitionEnabled(p_nTransition)) {
    // A disabled transition must not keep a pending event or a place in the draw, or it could fire
    // later from a marking that forbids it.
    if (l_eKind == KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION)
      m_cImmediateTransitionList.RemoveElem(p_nTransition);
    else if (l_eKind == KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION)
      m_cTimeEventTimeline.RemoveElem(l_pcTransition->m_pcTimeEvent);
    if (l_rnHazard > 0) {
      // The total is adjusted by the difference instead of being summed anew; the clamp keeps
      // rounding from taking it below 0.
      m_nCombinedHazardValue = std::max(0.0, m_nCombinedHazardValue - l_rnHazard);
      l_rnHazard = 0;
    }
    return;
  }
  switch (l_eKind) {
    case KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION: {
      const _KR_DS_StParserNode* l_pcTree = l_pcTransition->m_pcFunctionTree;
      const double l_nDelay = m_pcParser->Evaluate(l_pcTree ? l_pcTree->p_pcFirst : nullptr, l_pcTransition);
      // The event keeps the bare delay, which CheckApFormulae compares with 0, while the timeline
      // gets the absolute time: a delay of 1.5 at time 4 is due at 5.5.
      l_pcTransition->m_pcTimeEvent->m_nTime = l_nDelay;
      m_cTimeEventTimeline.InsertTimeEvent(l_pcTransition->m_pcTimeEvent, m_nCurrentTime + l_nDelay);
      return;
    }
    case KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION: {
      const double l_nWeight = m_pcParser->Evaluate(l_pcTransition->m_pcFunctionTree, l_pcTransition);
      // With 0.0 as the first argument, std::max turns a weight that is not a number into 0, as it
      // does a negative one, and the list drops an entry of weight 0.
      m_cImmediateTransitionList.InsertImmediateTransition(p_nTransition, std::max(0.0, l_nWeight));
      return;
    }
    // These kinds fire from the timeline alone and add nothing to the combined hazard.
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE:
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL:
      return;
    default: {
      const double l_nNew = std::max(0.0, m_pcParser->Evaluate(l_pcTransition->m_pcFunctionTree, l_pcTransition));
      // Swaps the old share for the new one: a total of 10 with an old hazard of 3 and a new one
      // of 5 becomes 12.
      m_nCombinedHazardValue = std::max(0.0, m_nCombinedHazardValue - l_rnHazard + l_nNew);
      l_rnHazard = l_nNew;
    }
  }
}

void KR_DS_StSimRun::CalculateAllHazardValues() {
  for (size_t i = 0; i < m_papcSimTransitions->size(); ++i) CalculateHazardValue(long(i));
}

// Adds up the hazards afresh, free of the rounding errors that the running total collects.
double KR_DS_StSimRun::SumHazardValues() const {
  double l_nSum = 0;
  for (double l_nHazard : m_anHazardValues) l_nSum += l_nHazard;
  return l_nSum;
}

void KR_DS_StSimRun::FireTransition(long p_nTransition) {
  if (p_nTransition < 0) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("error, wrong transition number %ld"), p_nTransition)));
    return;
  }
  KR_DS_StSimTransition* l_pcTransition = Transition(p_nTransition);
  // Has to precede the marking change: the formulae are judged on the marking that held from
  // m_nLastTime until now.
  CheckApFormulae(l_pcTransition);
  for (size_t i = 0; i < l_pcTransition->m_anManipulatedPlacePos.size(); ++i) {
    long& l_rnMarking = m_anCurrentMarking[size_t(l_pcTransition->m_anManipulatedPlacePos[i])];
    // The reset comes before the change, so 7 tokens with a reset and a delta of 2 end as 2, not
    // 9.
    if (l_pcTransition->m_abReset[i]) l_rnMarking = 0;
    l_rnMarking = long(double(l_rnMarking) + l_pcTransition->m_anDelta[i]);
  }
  OnMarkingChanged();
  ++m_anFireCount[size_t(p_nTransition)];
  if (m_nLastTime != m_nCurrentTime) m_nLastTime = m_nCurrentTime;
  // The fired transition is refreshed here only if it is in its own list, which is why callers
  // that took it off the timeline or the immediate list call CalculateHazardValue for it
  // afterwards.
  for (int64_t l_nDependent : l_pcTransition->m_anToUpdateTransitionPos) CalculateHazardValue(long(l_nDependent));
}

// Fires until no immediate transition is left, all at the same clock time. One firing may enable
// the next, so a cycle of them ends only when the simulation is stopped.
void KR_DS_StSimRun::CheckImmediateTransitions() {
  while (m_cImmediateTransitionList.GetElemCount() > 0 && IsRunning()) {
    OnProgress();
    const long l_nChosen = long(m_cImmediateTransitionList.ChooseTransitionByWeight());
    FireTransition(l_nChosen);
    // The draw removed the entry; this puts it back if the transition is still enabled with a
    // weight above 0.
    if (l_nChosen >= 0) CalculateHazardValue(l_nChosen);
  }
}

void KR_DS_StSimRun::FireTimeEvents(const KR_DS_StSimTimeEventMap& p_mEvents) {
  std::vector<long> l_anWithoutStandard;
  std::vector<long> l_anRandomOrder;
  for (const auto& l_rEntry : p_mEvents) {
    KR_DS_StSimTimeEvent* l_pcEvent = l_rEntry.second;
    // p_mEvents is the caller's own map, so changing the timeline does not disturb this loop.
    m_cTimeEventTimeline.RemoveElem(l_pcEvent);
    const long l_nTransition = long(l_pcEvent->m_nTransitionPos);
    if (IsTransitionEnabled(l_nTransition))
      (Transition(l_nTransition)->m_bNoStandardPrePlace ? l_anWithoutStandard : l_anRandomOrder).push_back(l_nTransition);
    // The next occurrence is entered even if the transition is disabled now. At time 4 with period
    // 3 and interval end 10 it comes at 7 and then at 10, but not at 13.
    if (l_pcEvent->m_eTimeEventType == 2 && l_pcEvent->m_nPeriod > 0) {
      const double l_nNext = m_nCurrentTime + l_pcEvent->m_nPeriod;
      if (l_pcEvent->m_nIntervalEnd >= l_nNext) m_cTimeEventTimeline.InsertTimeEvent(l_pcEvent, l_nNext);
    }
  }
  while (!l_anRandomOrder.empty()) {
    // Events due together have no natural order, so the next one is drawn at random; a single one
    // needs no draw.
    const size_t l_nIndex = l_anRandomOrder.size() < 2 ? 0 : size_t(RandomIndex(l_anRandomOrder.size()));
    const long l_nTransition = l_anRandomOrder[l_nIndex];
    l_anRandomOrder.erase(l_anRandomOrder.begin() + long(l_nIndex));
    // An earlier firing of this round may have changed the places this transition depends on.
    if (!IsTransitionEnabled(l_nTransition)) continue;
    FireTransition(l_nTransition);
    CalculateHazardValue(l_nTransition);
  }
  for (long l_nTransition : l_anWithoutStandard) {
    FireTransition(l_nTransition);
    CalculateHazardValue(l_nTransition);
  }
}

void KR_DS_StSimRun::CheckTimeEventTimeLine(double& p_rnOutput, unsigned long& p_rnRow) {
  const double l_nEnd = m_pcSimulator->m_nOutputEndPoint;
  // Every round records the grid up to its time first, so a grid time equal to an event time
  // holds the marking before the event, the start of the run included.
  KR_DS_StSimTimeEventMap l_mEvents = m_cTimeEventTimeline.GetTimeEvent(m_nCurrentTime);
  if (l_mEvents.empty()) return;
  // The event comes before the drawn waiting time is over, so the clock takes the event's time and
  // the draw is dropped: 7.2 becomes 5 for an event at 5.
  m_nCurrentTime = l_mEvents.begin()->first;
  while (!l_mEvents.empty() && m_nCurrentTime <= l_nEnd && IsRunning()) {
    GenerateResultPoints(p_rnOutput, p_rnRow);
    FireTimeEvents(l_mEvents);
    CheckImmediateTransitions();
    // Drawn anew from the changed hazards, which is sound because an exponential waiting time has
    // no memory of the time already waited.
    m_nCurrentTime += GenerateRandomVariableExpDistr(m_nCombinedHazardValue);
    l_mEvents = m_cTimeEventTimeline.GetTimeEvent(m_nCurrentTime);
    if (!l_mEvents.empty()) m_nCurrentTime = l_mEvents.begin()->first;
    if (m_nCurrentTime < l_nEnd) OnProgress();
  }
}

double KR_DS_StSimRun::GenerateRandomVariableExpDistr(double p_nRate) {
  if (p_nRate == 0) {
    if (m_bLogDeadState) KR_LOGMESSAGE_(wxString::Format(wxT("dead state detected at t=%g"), m_nCurrentTime));
    // -ln(u) / 0 is not a number when u is 1: a dead state waits for ever.
    return std::numeric_limits<double>::infinity();
  }
  // Inverts the exponential distribution: a uniform value of 0.5 and a rate of 2 give 0.693 / 2,
  // about 0.35.
  return -std::log(Uniform()) / p_nRate;
}

// Picks a transition with probability proportional to its hazard. For hazards 1, 0 and 3 with
// total 4, a uniform value of 0.5 sets the limit 2; the partial sums 1 and 4 lead to index 2.
long KR_DS_StSimRun::GenerateRandomVariableDiscrete(double p_nTotal) {
  for (;;) {
    const double l_nLimit = Uniform() * p_nTotal;
    double l_nSum = 0;
    for (size_t i = 0; i < m_anHazardValues.size(); ++i) {
      // Without this skip a limit of 0 would select a leading transition whose hazard is 0.
      if (!(m_anHazardValues[i] > 0)) continue;
      l_nSum += m_anHazardValues[i];
      if (l_nSum >= l_nLimit) return long(i);
    }
    // Nothing qualified: the running total has drifted from the hazards.
    p_nTotal = SumHazardValues();
    // Corrects the member as well, so later waiting times use the exact total, and the draw is
    // repeated with it.
    m_nCombinedHazardValue = p_nTotal;
    if (!(p_nTotal > 0)) {
      m_nCombinedHazardValue = 0;
      return -1;
    }
  }
}

// Evaluates the formulae on the marking that is about to be left, or on the final one when called
// with null. The early returns pass over markings that lasted no time, such as those left by an
// immediate transition or by a delay of 0.
void KR_DS_StSimRun::CheckApFormulae(KR_DS_StSimTransition* p_pcTransition) {
  if (m_acApFormulae.empty()) return;
  if (p_pcTransition) {
    const KR_DS_StSimHazardFunctionType l_eKind = p_pcTransition->m_eHazardFunctionType;
    if (l_eKind == KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION) return;
    if (l_eKind == KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION && p_pcTransition->m_pcTimeEvent->m_nTime == 0) return;
    if ((l_eKind == KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE ||
         l_eKind == KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL) &&
        m_nCurrentTime == 0)
      return;
  }
  const double l_nStart = m_pcSimulator->m_nOutputStartPoint;
  const double l_nEnd = m_pcSimulator->m_nOutputEndPoint;
  const double l_nLast = m_nLastTime;
  const double l_nNow = m_nCurrentTime;
  // True when the stretch from the last change until now meets the output interval. For an
  // interval from 10 to 20, the stretch 8 to 12 counts, while 2 to 9 and 21 to 25 do not.
  if (!((l_nStart >= l_nLast && l_nNow >= l_nStart) || (l_nLast >= l_nStart && l_nNow <= l_nEnd) ||
        (l_nLast <= l_nEnd && l_nNow >= l_nEnd)))
    return;
  for (size_t i = 0; i < m_acApFormulae.size(); ++i) {
    // Each formula counts once per run, with the first value above 0; CommitRun adds that value to
    // the sums.
    if (m_abApFormulaSatisfied[i]) continue;
    const double l_nValue = m_acApFormulae[i].Evaluate(&m_anCurrentMarking);
    if (l_nValue > 0) {
      m_abApFormulaSatisfied[i] = true;
      m_anApValuesOfRun[i] = l_nValue;
    }
  }
}
