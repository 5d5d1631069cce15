// The Gillespie simulator's control: preparing a simulation, driving the runs on the calling
// thread or on workers, the statistics and formula lines, the exact trace and the animation
// steps.
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_SimulationDialogLink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StAnimationRunElem.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

// Owns both parsers through plain pointers and hands itself to the run, whose callbacks reach the
// dialog and export data through m_pcOwner.
KR_DS_StSimGillespie::KR_DS_StSimGillespie(KR_DS_Graph* p_pcGraph)
    : KR_DS_Simulation(p_pcGraph),
      m_pcParser(new KR_DS_StParser(p_pcGraph)),
      m_pcApParser(new KR_DS_ApParser(p_pcGraph)),
      m_cRun(this) {}

KR_DS_StSimGillespie::~KR_DS_StSimGillespie() {
  SetMemoryFree();
  delete m_pcParser;
  m_pcParser = nullptr;
  delete m_pcApParser;
  m_pcApParser = nullptr;
}

// A set unfolding is enough to count as coloured; the net class is looked up only without one, and
// a missing graph then gives false.
bool KR_DS_StSimGillespie::IsColoured() const {
  return m_pcUnfolding || (m_pcGraph && KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic());
}

// Fills the formulas, their sums and their texts in step, so that one index addresses the same
// formula in all three. With no dialog, an empty text or a parse failure, all three stay empty and
// the simulation goes on without formulas.
void KR_DS_StSimGillespie::LoadFormulas() {
  m_acApFormulae.clear();
  m_asApFormulae.clear();
  m_anApResults.clear();
  if (!m_pcSimulationResultsDlg) return;
  // Set in both cases, so that a plain net does not keep the unfolding of an earlier coloured one.
  m_pcApParser->m_pcUnfolded = IsColoured() ? m_pcUnfolding : nullptr;
  m_pcApParser->Initialise();
  const wxString l_sText = m_pcSimulationResultsDlg->GetApFormulae();
  if (l_sText.IsEmpty() || !m_pcApParser->Parse(l_sText)) return;
  for (const rfdag::RFDAG& l_cExpression : m_pcApParser->GetExpressions()) {
    if (IsColoured() && m_pcUnfolding)
      m_acApFormulae.emplace_back(m_pcUnfolding, m_pcGraph, l_cExpression);
    else
      m_acApFormulae.emplace_back(m_pcGraph, l_cExpression);
    m_acApFormulae.back().Initialise();
    m_anApResults.push_back(0);
    m_asApFormulae.push_back(wxString::FromUTF8(l_cExpression.toString().c_str()));
  }
}

// Prepares everything StartSimulation needs and returns false at the first stage that fails. The
// order matters: loading sets the counts and name maps, these size the run and feed the parser,
// and only then are the transition and place records initialised. The timeline comes last, when
// the transitions are ready.
bool KR_DS_StSimGillespie::Initialise() {
  // A coloured net is loaded afresh from its unfolding too, so nothing of an earlier
  // simulation stays in the maps.
  SetMemoryFree();
  m_nExportType = 0;
  m_bComputeAuxiliaryVars = false;
  if (m_pcSimulationResultsDlg) {
    m_nExportType = m_pcSimulationResultsDlg->GetExportType();
    m_bComputeAuxiliaryVars = m_pcSimulationResultsDlg->GetComputeAuxiliaryVars();
  }
  LoadFormulas();
  m_nLastTime = 0;
  m_nCurrentTime = 0;
  m_cRun.m_nCurrentTime = 0;
  m_cRun.m_nLastTime = 0;
  // The single ampersand evaluates both operands, so the transitions are loaded even when the
  // places have failed.
  const bool l_bLoaded = IsColoured() ? LoadData() : (LoadPlaces() & LoadTransitions());
  if (!l_bLoaded) return false;
  m_cRun.m_acApFormulae = m_acApFormulae;
  m_apcSimTransitions.assign(m_nTransitionCount, nullptr);
  // The run receives the address of the transition vector, not a copy, so both work on the same
  // vector object. It is sized beforehand with one null entry for each transition.
  m_cRun.Prepare(m_pcParser, &m_apcSimTransitions, m_anInitialMarking, m_nPlaceCount);
  // Takes over the shape of the run's matrices. The totals need it, because AddToMatrix skips rows
  // whose sizes differ.
  m_aanResultMatrix = m_cRun.m_aanResultMatrix;
  m_aanResultSDMatrix = m_cRun.m_aanResultSDMatrix;
  m_aanResultFireCount = m_cRun.m_aanResultFireCount;
  if (m_nExportType == 3) {
    m_anLastMarking.assign(m_nPlaceCount, 0);
    m_anLastHazardValues.assign(m_nTransitionCount, 0);
  }
  m_pcParser->SetPlaceArrayPos(&m_mPlaceName2Position);
  m_pcParser->SetTransitionArrayPos(&m_mTransitionName2Position);
  m_pcParser->m_pcPreWeights = m_pcPreWeightMatrix;
  m_pcParser->LoadParameter();
  if (IsColoured()) {
    // The unfolded net supplies the pre-places by name and position. The loop below adds the
    // places of further arcs, leaving out positions beyond the known place names.
    m_pcParser->m_mPrePlaces = m_mPrePlacesOfTransitions;
    // Inhibitor, equal and reset arcs restrict the enabling as in a plain net.
    for (const KR_CPN_ContinuousArc& l_rArc : m_pcUnfolding->m_vInputArcs)
      if (size_t(l_rArc.m_nPlacePos) < m_asPlaceNames.size())
        m_pcParser->m_mPrePlaces[l_rArc.m_nTransPos][m_asPlaceNames[size_t(l_rArc.m_nPlacePos)]] = l_rArc.m_nPlacePos;
  } else {
    m_pcParser->LoadPrePlaces();
  }
  if (!InitSimTransitions()) return false;
  if (!InitSimPlaces()) return false;
  for (size_t t = 0; t < m_nTransitionCount; ++t) SetToUpdateTransitionPosOfTransitions(long(t));
  m_cRun.InitialiseTimeline();
  return true;
}

void KR_DS_StSimGillespie::Run::OnMarkingChanged() {
  if (m_pcOwner->m_nExportType == 3) m_pcOwner->DirectSingleExactExport();
}

// Brings the owner's clocks back to 0 for the new run. For the exact trace it also records the
// starting marking, so the first exported state does not come from the previous run.
void KR_DS_StSimGillespie::Run::OnRunStart() {
  m_pcOwner->m_nCurrentTime = 0;
  m_pcOwner->m_nLastTime = 0;
  if (m_pcOwner->m_nExportType != 3) return;
  m_pcOwner->m_anLastMarking.assign(m_anCurrentMarking.begin(), m_anCurrentMarking.end());
  m_pcOwner->m_anLastHazardValues.assign(m_anHazardValues.size(), 0.0);
}

void KR_DS_StSimGillespie::Run::OnProgress() {
  // The run keeps its own clock, which is copied to the owner before the dialog is updated.
  m_pcOwner->m_nCurrentTime = m_nCurrentTime;
  m_pcOwner->UpdateSimulationDialog(m_pcOwner->m_nCurrentSimulationRunCount);
}

// Writes the state that lasted from the previous time to the current one, then records the present
// state for the next call. Changes at the same instant write no row of their own, so only the last
// of them appears in the trace.
void KR_DS_StSimGillespie::DirectSingleExactExport() {
  const double l_nLast = m_cRun.m_nLastTime;
  const double l_nNow = m_cRun.m_nCurrentTime;
  if (l_nLast != l_nNow && m_pcSimulationResultsDlg) {
    // With a start point of 10, a state lasting from 4 to 12 is written at 10 and one lasting from
    // 11 to 12 at 11. One lasting from 4 to 8 lies before the interval, keeps -1 and is not
    // written.
    double l_nTime = -1;
    if (l_nLast >= m_nOutputStartPoint)
      l_nTime = l_nLast;
    else if (l_nNow >= m_nOutputStartPoint)
      l_nTime = m_nOutputStartPoint;
    if (l_nTime >= 0)
      m_pcSimulationResultsDlg->DirectSingleExactExportToCSV(long(m_nCurrentSimulationRunCount), l_nTime,
                                                             m_anLastMarking, m_anLastHazardValues);
  }
  m_anLastMarking.assign(m_cRun.m_anCurrentMarking.begin(), m_cRun.m_anCurrentMarking.end());
  m_anLastHazardValues = m_cRun.m_anHazardValues;
}

// Runs the simulations one after another with the single member run, which adds up its sums over
// all of them; they are copied to the result matrices at the end.
void KR_DS_StSimGillespie::RunOnCallingThread() {
  KR_DS_SimulationDialogLink* l_pcDialog = m_pcSimulationResultsDlg;
  m_cRun.ZeroSums();
  m_cRun.m_anApResults.assign(m_acApFormulae.size(), 0);
  // After an abort no further run starts: the results cover the runs completed.
  for (unsigned long r = m_nCurrentSimulationRunCount; r < m_nSimulationRunCount && IsSimulationRunning(); ++r) {
    // Called before each run with a time of -1, which no state row can have, since those are
    // written only for times from 0 on.
    if (m_nExportType == 3 && l_pcDialog)
      l_pcDialog->DirectSingleExactExportToCSV(long(r), -1, m_anLastMarking, m_anLastHazardValues);
    // A run cut short by an abort is not counted.
    if (!m_cRun.SimulateRun()) break;
    // Writes the state still held when the run ends; during the run a state is written only when a
    // later one replaces it.
    if (m_nExportType == 3) DirectSingleExactExport();
    if (m_nExportType == 2 && l_pcDialog) {
      l_pcDialog->ComputeEachSimulationAuxiliaryVars();
      l_pcDialog->DirectSingleExportToCSV(long(r));
    }
    if (m_bComputeAuxiliaryVars && l_pcDialog) l_pcDialog->ComputeAverageAuxiliaryVars(long(r), long(m_nSimulationRunCount));
    // Raised only after a completed run. Until then the count equals r, which
    // DirectSingleExactExport uses as the run number.
    m_nCurrentSimulationRunCount = r + 1;
  }
  m_nCompletedRunCount = m_nCurrentSimulationRunCount;
  m_aanResultMatrix = m_cRun.m_aanResultMatrix;
  m_aanResultSDMatrix = m_cRun.m_aanResultSDMatrix;
  m_aanResultFireCount = m_cRun.m_aanResultFireCount;
  m_anApResults = m_cRun.m_anApResults;
}

// Runs a whole simulation and returns when it is finished. The results hold plain sums until
// WriteResults turns them into averages, so they are zeroed first and divided once at the end.
void KR_DS_StSimGillespie::StartSimulation() {
  m_bSimulationRunning = true;
  m_nCurrentSimulationRunCount = 0;
  m_nCompletedRunCount = 0;
  m_nLastProgressPercent = 0;
  m_nLastUpdateTime = 0;
  if (m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->SetSimulationStopWatch(0);
  m_cSimulationStopWatch.Start();
  if (m_nExportType != 0 && m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->OpenExportFile();
  // Zeroes the values in place and keeps the sizes set by Initialise, which the adding of worker
  // results depends on.
  for (auto* l_paan : {&m_aanResultMatrix, &m_aanResultSDMatrix, &m_aanResultFireCount})
    for (std::vector<double>& l_ran : *l_paan) std::fill(l_ran.begin(), l_ran.end(), 0.0);
  // The formula sums belong to one simulation.
  m_anApResults.assign(m_acApFormulae.size(), 0);
  if (m_nThreadCount < 2)
    RunOnCallingThread();
  else
    RunOnWorkers();
  const bool l_bAborted = m_nCompletedRunCount < m_nSimulationRunCount;
  m_bSimulationRunning = false;
  // WriteResults divides by this count, so it must be the number of completed runs: 40 of 100
  // requested runs are averaged over 40.
  m_nCurrentSimulationRunCount = m_nCompletedRunCount;
  if (l_bAborted)
    KR_LOGMESSAGE_(wxString::Format(wxT("The simulation was aborted: the results are partial, from %lu of %lu runs."),
                                    m_nCompletedRunCount, m_nSimulationRunCount));
  WriteResults();
  m_nCurrentSimulationRunCount = 0;
  if (m_pcSimulationResultsDlg) {
    if (m_nExportType == 1) m_pcSimulationResultsDlg->DirectExportToCSV();
    if (m_nExportType != 0) m_pcSimulationResultsDlg->CloseExportFile();
  }
  m_cSimulationStopWatch.Pause();
  if (m_pcSimulationResultsDlg) {
    m_pcSimulationResultsDlg->SetSimulationProgressGauge(100);
    m_pcSimulationResultsDlg->SetSimulationStopWatch(long(RunTimeMicro() / 1000));
    m_pcSimulationResultsDlg->ResetStartButton();
  }
}

// Replaces sums by means and sums of squares by standard deviations, so it may be applied only
// once to the same sums. The values 2, 4 and 6 give a sum of 12 and squares of 56; (56 - 48) / 2 =
// 4 yields a deviation of 2 and a mean of 4.
void KR_DS_StSimGillespie::WriteResults() {
  const double N = double(m_nCurrentSimulationRunCount);
  for (size_t r = 0; r < m_aanResultMatrix.size() && r < m_aanResultSDMatrix.size(); ++r) {
    for (size_t p = 0; p < m_aanResultMatrix[r].size() && p < m_aanResultSDMatrix[r].size(); ++p) {
      // Kept aside because the deviation needs the sum, which the mean overwrites two lines
      // further down.
      const double l_nSum = m_aanResultMatrix[r][p];
      m_aanResultSDMatrix[r][p] = std::sqrt((m_aanResultSDMatrix[r][p] - l_nSum * l_nSum / N) / (N - 1));
      m_aanResultMatrix[r][p] = l_nSum / N;
    }
  }
  for (std::vector<double>& l_ranRow : m_aanResultFireCount)
    for (double& l_rnValue : l_ranRow) l_rnValue /= N;
  // The dialog loads the results only after the division, so it sees averages and not sums.
  if (m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->LoadResults();
  const long long l_nMicro = RunTimeMicro();
  const long l_nHours = long(l_nMicro / 3600000000LL);
  const long l_nMinutes = long(l_nMicro / 60000000LL) - 60 * l_nHours;
  const long l_nSeconds = long(l_nMicro / 1000000LL) - 60 * long(l_nMicro / 60000000LL);
  for (size_t i = 0; i < m_acApFormulae.size() && i < m_anApResults.size(); ++i) {
    const double l_nSum = m_anApResults[i];
    const double P = l_nSum / N;
    // Treats a formula's outcome in a run as 0 or 1, so the sum of squares equals the sum itself.
    // With 40 hits in 100 runs, P is 0.4, S2 is (40 - 16) / 99 = 0.2424 and h about 0.0965. The
    // factor 1.96 is the normal quantile for 95 percent.
    const double S2 = (l_nSum - l_nSum * l_nSum / N) / (N - 1);
    const double h = 1.96 * std::sqrt(S2 / N);
    KR_LOGMESSAGE_(wxT("Result of formula ") + m_asApFormulae[i] + wxT(" at interval [") +
                   wxString::Format(wxT("%g"), m_nOutputStartPoint) + wxT(", ") +
                   wxString::Format(wxT("%g"), m_nOutputEndPoint) + wxT("]"));
    KR_LOGMESSAGE_(wxString::Format(wxT("runs: %lu; runtime: %ldh %ldmin %ldsec; threads: %lu"),
                                    m_nCurrentSimulationRunCount, l_nHours, l_nMinutes, l_nSeconds, m_nThreadCount));
    KR_LOGMESSAGE_(wxString::Format(wxT("Prop: %g; S^2: %g"), P, S2));
    KR_LOGMESSAGE_(wxString::Format(wxT("Confidence interval (beta = 0.95): +- %g [ %g, %g ]"), h, P - h, P + h));
  }
}

// Picks the next animation step: an immediate transition first, then a due time event, otherwise a
// transition drawn from the hazard values. The caller owns the returned element; a null pointer
// means that nothing more can happen.
KR_DS_StAnimationRunElem* KR_DS_StSimGillespie::GetNextAnimationRunElem() {
  // A time event whose transition is disabled fires nothing; the search goes on in this loop
  // (one round per such event), never by calling itself.
  for (;;) {
    // Computed anew in each round, because a time event handled in the previous round may have
    // changed the timeline and the clock.
    m_cRun.CalculateAllHazardValues();
    auto l_pcElement = std::make_unique<KR_DS_StAnimationRunElem>();
    if (m_cRun.m_cImmediateTransitionList.GetElemCount() > 0) {
      l_pcElement->m_nTime = m_cRun.m_nCurrentTime;
      l_pcElement->m_nType = 0;
      l_pcElement->m_nTransition = long(m_cRun.m_cImmediateTransitionList.ChooseTransitionByWeight());
      if (l_pcElement->m_nTransition >= 0)
        l_pcElement->m_asTexts.Add(wxT("Fire transition : ") + m_asTransitionNames[size_t(l_pcElement->m_nTransition)]);
      return l_pcElement.release();
    }
    const double a = m_cRun.SumHazardValues();
    m_cRun.m_nCurrentTime += m_cRun.GenerateRandomVariableExpDistr(a);
    const KR_DS_StSimTimeEventMap l_mEvents = m_cRun.m_cTimeEventTimeline.GetTimeEvent(m_cRun.m_nCurrentTime);
    // No hazard and no event means no step can follow. With a hazard of 0 the search continues
    // only when there is a time event.
    if (a == 0 && l_mEvents.empty()) return nullptr;
    if (!l_mEvents.empty()) {
      // One of several events is drawn at random; for a single event no random number is used.
      const size_t n = l_mEvents.size() < 2 ? 0 : size_t(m_cRun.RandomIndex(l_mEvents.size()));
      KR_DS_StSimTimeEvent* l_pcEvent = std::next(l_mEvents.begin(), long(n))->second;
      // Stays -1 when the event's transition is disabled, which is how the check below knows to
      // search on.
      l_pcElement->m_nTransition = -1;
      // The clock takes the event's own time in place of the sampled one, and the sampled firing
      // is given up in favour of the event.
      m_cRun.m_nCurrentTime = m_cRun.m_cTimeEventTimeline.GetTimeEventTime(l_pcEvent);
      ExecuteTimeEventForAnimation(l_pcEvent, l_pcElement.get());
      l_pcElement->m_nTime = m_cRun.m_nCurrentTime;
      if (l_pcElement->m_nTransition != -1) return l_pcElement.release();
      continue;
    }
    l_pcElement->m_nTime = m_cRun.m_nCurrentTime;
    l_pcElement->m_nType = 0;
    l_pcElement->m_nTransition = m_cRun.GenerateRandomVariableDiscrete(a);
    if (l_pcElement->m_nTransition < 0) return nullptr;
    l_pcElement->m_asTexts.Add(wxT("Fire transition : ") + m_asTransitionNames[size_t(l_pcElement->m_nTransition)]);
    return l_pcElement.release();
  }
}

// Handles one event from the timeline. The caller must have set the run's clock to the event's
// time, since the next occurrence is counted from there.
void KR_DS_StSimGillespie::ExecuteTimeEventForAnimation(KR_DS_StSimTimeEvent* p_pcEvent,
                                                        KR_DS_StAnimationRunElem* p_pcElement) {
  if (p_pcEvent->m_eTimeEventType < 1 || p_pcEvent->m_eTimeEventType > 3) return;
  // Taken out before anything else, so that a periodic event can be inserted again under its next
  // time without a second entry.
  m_cRun.m_cTimeEventTimeline.RemoveElem(p_pcEvent);
  const long l_nTransition = long(p_pcEvent->m_nTransitionPos);
  if (m_cRun.IsTransitionEnabled(l_nTransition)) {
    m_cRun.FireTransition(l_nTransition);
    p_pcElement->m_nType = 0;
    p_pcElement->m_nTransition = l_nTransition;
    p_pcElement->m_asTexts.Add(wxT("Fire transition : ") + m_asTransitionNames[size_t(l_nTransition)]);
  }
  // A periodic event returns whether or not its transition was enabled. With a period of 5 and an
  // interval end of 17, the event at 10 is put back for 15, and the one at 15 is not, as 20 lies
  // past the end. A period of 0 would repeat at the same time without end.
  if (p_pcEvent->m_eTimeEventType == 2 && p_pcEvent->m_nPeriod > 0) {
    const double l_nNext = m_cRun.m_nCurrentTime + p_pcEvent->m_nPeriod;
    if (p_pcEvent->m_nIntervalEnd >= l_nNext) m_cRun.m_cTimeEventTimeline.InsertTimeEvent(p_pcEvent, l_nNext);
  }
}

// Divides the runs so that their sum is exactly the number requested; the first worker takes the
// remainder. Ten runs on four threads become 4, 2, 2 and 2, while three runs on eight threads
// become three workers with one run each. Fewer than two threads or no runs give an empty list.
std::vector<unsigned long> KR_DS_StSimGillespie::RunsPerWorker(unsigned long p_nRuns, unsigned long p_nThreads) {
  if (p_nThreads < 2 || p_nRuns == 0) return {};
  if (p_nThreads >= p_nRuns) return std::vector<unsigned long>(p_nRuns, 1);
  std::vector<unsigned long> l_anRuns(p_nThreads, p_nRuns / p_nThreads);
  l_anRuns[0] += p_nRuns % p_nThreads;
  return l_anRuns;
}

// Adds nothing when the row counts differ; a single row of another length is skipped by
// AddToVector while the other rows are still added. Takes no lock itself, so the callers that
// serve workers hold the mutex.
void KR_DS_StSimGillespie::AddToMatrix(std::vector<std::vector<double>>& p_aanTarget,
                                       const std::vector<std::vector<double>>& p_aanSource) {
  if (p_aanTarget.size() != p_aanSource.size()) return;
  for (size_t r = 0; r < p_aanTarget.size(); ++r) AddToVector(p_aanTarget[r], p_aanSource[r]);
}

void KR_DS_StSimGillespie::AddToVector(std::vector<double>& p_anTarget, const std::vector<double>& p_anSource) {
  if (p_anTarget.size() != p_anSource.size() || p_anTarget.empty()) return;
  for (size_t i = 0; i < p_anTarget.size(); ++i) p_anTarget[i] += p_anSource[i];
}

// The mutex guards the shared totals against simultaneous additions. Each kind of result is added
// under its own lock, so workers may interleave between these calls; the totals are sums and do
// not depend on that order beyond rounding.
void KR_DS_StSimGillespie::ThreadAddResult(const std::vector<std::vector<double>>& p_aanSource) {
  wxMutexLocker l_cLock(m_cThreadMutex);
  AddToMatrix(m_aanResultMatrix, p_aanSource);
}

void KR_DS_StSimGillespie::ThreadAddResultSD(const std::vector<std::vector<double>>& p_aanSource) {
  wxMutexLocker l_cLock(m_cThreadMutex);
  AddToMatrix(m_aanResultSDMatrix, p_aanSource);
}

void KR_DS_StSimGillespie::ThreadAddFireCount(const std::vector<std::vector<double>>& p_aanSource) {
  wxMutexLocker l_cLock(m_cThreadMutex);
  AddToMatrix(m_aanResultFireCount, p_aanSource);
}

void KR_DS_StSimGillespie::ThreadAddApResult(const std::vector<double>& p_anSource) {
  wxMutexLocker l_cLock(m_cThreadMutex);
  AddToVector(m_anApResults, p_anSource);
}

// Adds up the runs that workers really completed. StartSimulation compares this total with the
// requested count to detect an abort, and averages over it.
void KR_DS_StSimGillespie::ThreadFinished(unsigned long p_nCompletedRuns) {
  wxMutexLocker l_cLock(m_cThreadMutex);
  ++m_nFinishedThreadCount;
  m_nCompletedRunCount += p_nCompletedRuns;
}
