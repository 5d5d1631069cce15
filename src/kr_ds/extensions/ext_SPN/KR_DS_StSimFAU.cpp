/*
 * Carries a probability distribution through time and turns it into result rows and formula lines.
 * Initialise copies what the loader read and borrows its parser and transition records; without a
 * parser StartSimulation skips the computation. SimulateRun alternates AdvanceSpan, which moves
 * the distribution over one span, with GenerateResultPoint, which adds its expected marking to a
 * row. The probAccumulated field of the nodes hands the distribution from one span to the next and
 * finally to the formulas. When the engine meets an exit rate above m_nMaxLambda, it sets
 * m_bRestart and SimulateRun begins again at time 0 with the larger rate.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_SimulationDialogLink.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"

namespace {
// Records reserved at the start of a run; the vector grows by a quarter when full.
constexpr size_t kInitialNodes = 10000;
}  // namespace

KR_DS_StSimFAU::KR_DS_StSimFAU(KR_DS_Graph* p_pcGraph)
    : KR_DS_Simulation(p_pcGraph), m_pcLoader(std::make_unique<KR_DS_StSimGillespie>(p_pcGraph)) {}

KR_DS_StSimFAU::~KR_DS_StSimFAU() = default;

bool KR_DS_StSimFAU::LoadPlaces() { return m_pcLoader->LoadPlaces(); }
bool KR_DS_StSimFAU::LoadTransitions() { return m_pcLoader->LoadTransitions(); }

// Drops the borrowed parser and transition pointers along with the loader's data, since the loader
// owns what they point to. Until the next successful Initialise, StartSimulation finds no parser
// and computes nothing.
void KR_DS_StSimFAU::SetMemoryFree() {
  m_pcLoader->SetMemoryFree();
  m_pcParser = nullptr;
  m_apcSimTransitions.clear();
  m_anInitialMarking.clear();
  m_acNodes.clear();
  m_mMarking2Node.clear();
  m_snFreeNodes.clear();
  m_nNodeCount = 0;
}

bool KR_DS_StSimFAU::Initialise() {
  SetMemoryFree();
  m_acApFormulae.clear();
  m_asApFormulae.clear();
  m_anApResults.clear();
  m_anApStateCounts.clear();
  m_nExportType = m_pcSimulationResultsDlg ? m_pcSimulationResultsDlg->GetExportType() : 0;
  m_nLastTime = 0;
  m_nCurrentTime = 0;
  // The loader reads the places, the transitions with their records and the formulas.
  m_pcLoader->SetOutputInterval(m_nOutputStartPoint, m_nOutputEndPoint, m_nOutputSampleSize, m_nResultPointCount);
  m_pcLoader->SetUnfolding(m_pcUnfolding);
  m_pcLoader->SetSimulationResultsDlg(m_pcSimulationResultsDlg);
  const bool l_bLoaded = m_pcLoader->Initialise();
  // The loader needs the dialog only while it reads the formulas and export options. It is
  // detached before the success check, so a failed load leaves no dialog behind in the loader
  // either.
  m_pcLoader->SetSimulationResultsDlg(nullptr);
  if (!l_bLoaded) return false;
  m_nPlaceCount = m_pcLoader->GetPlaceCount();
  m_nTransitionCount = m_pcLoader->GetTransitionCount();
  m_mPlaceName2Position = m_pcLoader->m_mPlaceName2Position;
  m_asPlaceNames = m_pcLoader->GetPlaceNames();
  m_mTransitionName2Position = m_pcLoader->m_mTransitionName2Position;
  m_asTransitionNames = m_pcLoader->GetTransitionNames();
  m_mPrePlacesOfTransitions = m_pcLoader->m_mPrePlacesOfTransitions;
  m_pcParser = m_pcLoader->GetParser();
  m_apcSimTransitions = m_pcLoader->GetSimTransitions();
  m_anInitialMarking = m_pcLoader->GetInitialMarking();
  // The engine indexes markings by place position without a bounds check, so each place needs an
  // entry; added ones hold 0 tokens.
  m_anInitialMarking.resize(m_nPlaceCount, 0);
  m_acApFormulae = m_pcLoader->GetRun().m_acApFormulae;
  m_asApFormulae = m_pcLoader->GetApFormulaTexts();
  m_anApResults.assign(m_acApFormulae.size(), 0);
  m_anApStateCounts.assign(m_acApFormulae.size(), 0);
  if (m_nResultPointCount != 0) {
    // A count of 10 gives 12 rows: the initial marking, the start of the interval and ten sample
    // steps.
    m_aanResultMatrix.assign(m_nResultPointCount + 2, std::vector<double>(m_nPlaceCount, 0));
    m_aanResultSDMatrix.assign(m_nResultPointCount + 2, std::vector<double>(m_nPlaceCount, 0));
    m_aanResultFireCount.assign(m_nResultPointCount + 2, std::vector<double>(m_nTransitionCount, 0));
  }
  m_aanSingleResultMatrix.clear();
  m_aanSingleResultFireCount.clear();
  return true;
}

void KR_DS_StSimFAU::StartSimulation() {
  m_bSimulationRunning = true;
  m_nCurrentSimulationRunCount = 0;
  m_nLastProgressPercent = 0;
  if (m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->SetSimulationStopWatch(0);
  m_cSimulationStopWatch.Start();
  if (m_nExportType != 0 && m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->OpenExportFile();
  // The rows are sized here too, so that a result point count of 0 still has its two rows;
  // the formula sums start afresh with every simulation.
  m_aanResultMatrix.assign(m_nResultPointCount + 2, std::vector<double>(m_nPlaceCount, 0));
  m_aanResultSDMatrix.assign(m_nResultPointCount + 2, std::vector<double>(m_nPlaceCount, 0));
  m_aanResultFireCount.assign(m_nResultPointCount + 2, std::vector<double>(m_nTransitionCount, 0));
  std::fill(m_anApResults.begin(), m_anApResults.end(), 0.0);
  std::fill(m_anApStateCounts.begin(), m_anApStateCounts.end(), 0);
  if (m_pcParser) SimulateRun();
  m_bSimulationRunning = false;
  OnSimulationEnd();
}

void KR_DS_StSimFAU::OnSimulationEnd() {
  WriteResults();
  if (m_pcSimulationResultsDlg) m_pcSimulationResultsDlg->LoadResults();
  m_nCurrentSimulationRunCount = 0;
  if (m_pcSimulationResultsDlg) {
    if (m_nExportType == 1) m_pcSimulationResultsDlg->DirectExportToCSV();
    if (m_nExportType != 0) m_pcSimulationResultsDlg->CloseExportFile();
  }
  m_cSimulationStopWatch.Pause();
  if (!m_pcSimulationResultsDlg) return;
  m_pcSimulationResultsDlg->SetSimulationProgressGauge(100);
  m_pcSimulationResultsDlg->SetSimulationStopWatch(long(RunTimeMicro() / 1000));
  m_pcSimulationResultsDlg->ResetStartButton();
}

// Restarts the uniformisation with the distribution reached so far. The Poisson mean is span times
// Lambda, so a span of 0.5 with a Lambda of 20 expects 10 jumps. The old probAccumulated becomes
// incoming probability, which the first Collect in Solution moves to probCurrent, while the sum
// for the new span starts at 0.
void KR_DS_StSimFAU::AdvanceSpan(double p_nSpan) {
  // With a Lambda of 0 nothing can fire: the distribution stays as it is.
  if (!(m_nMaxLambda > 0)) return;
  FoxGlynn_w(p_nSpan * m_nMaxLambda, m_nEpsilon);
  for (uint64_t i = 0; i < m_nNodeCount; ++i) {
    node& l_rNode = m_acNodes[size_t(i)];
    l_rNode.probIncoming = l_rNode.probAccumulated;
    l_rNode.probCurrent = l_rNode.probAccumulated = 0;
  }
  Solution(p_nSpan);
}

// Repeats the whole analysis until no restart is asked for. Each restart follows a rate strictly
// above the old m_nMaxLambda, and that larger value is kept while the nodes, weights and time are
// built anew.
void KR_DS_StSimFAU::SimulateRun() {
  do {
    m_bRestart = false;
    m_nCurrentTime = 0;
    m_nResultPointIndex = 0;
    m_nNodeCount = 0;
    m_nFoxGlynnLeft = m_nFoxGlynnRight = 0;
    m_acNodes.clear();
    m_acNodes.resize(kInitialNodes);
    m_mMarking2Node.clear();
    m_snFreeNodes.clear();
    m_anFoxGlynnWeights.clear();
    m_cWeights = krsim::engine::PoissonWeights();
    m_cBirth.Reset(0);

    const long l_nStart = NewNode(m_anInitialMarking);
    m_acNodes[size_t(l_nStart)].probCurrent = 1;
    m_acNodes[size_t(l_nStart)].probAccumulated = 1;
    if (m_acNodes[size_t(l_nStart)].vanishing) {
      // The immediates of the initial marking fire before time begins.
      m_acNodes[size_t(l_nStart)].probAccumulated = 0;
      CheckVanishing();
      // CheckVanishing leaves the flow of its last round in probIncoming; this call moves it to
      // probCurrent, from which the loop below takes the distribution at time 0.
      Collect();
      for (uint64_t i = 0; i < m_nNodeCount; ++i)
        if (!m_acNodes[size_t(i)].vanishing) m_acNodes[size_t(i)].probAccumulated = m_acNodes[size_t(i)].probCurrent;
    }
    // With no Lambda given, the largest exit rate among the states reachable at time 0 serves as
    // the first guess. Two enabled transitions with rates 2 and 3 give 5.
    if (m_nMaxLambda == 0) {
      for (uint64_t i = 0; i < m_nNodeCount; ++i)
        if (m_acNodes[size_t(i)].probCurrent > 0 && !m_acNodes[size_t(i)].vanishing)
          m_nMaxLambda = std::max(m_nMaxLambda, m_acNodes[size_t(i)].exitRate);
    }
    GenerateResultPoint(long(m_nResultPointIndex++));
    if (m_nOutputStartPoint > 0 && m_nOutputStartPoint <= m_nOutputEndPoint) {
      // The time is set to the end of the span before the span is computed, because FormulasApply
      // compares it with the start point. During this first stretch the two are equal, so formulas
      // do not apply yet.
      m_nCurrentTime = m_nOutputStartPoint;
      AdvanceSpan(m_nOutputStartPoint);
      UpdateSimulationDialog(m_nCurrentSimulationRunCount);
      GenerateResultPoint(long(m_nResultPointIndex++));
    }
    while (!m_bRestart) {
      // A step of 0 would never reach the end.
      if (m_nOutputEndPoint <= m_nCurrentTime || !(m_nOutputSampleSize > 0)) break;
      if (!IsSimulationRunning()) break;
      m_nCurrentTime += m_nOutputSampleSize;
      AdvanceSpan(m_nOutputSampleSize);
      UpdateSimulationDialog(m_nCurrentSimulationRunCount);
      // After a restart request this still runs, but resetStates has emptied the nodes, so nothing
      // is added to the zeroed rows.
      GenerateResultPoint(long(m_nResultPointIndex++));
    }
  } while (m_bRestart);
  CheckApFormulae();
}

// Sums tokens times probability over the states: 3 tokens with probability 0.25 and 1 token with
// 0.75 give 1.5. Values are added, so the row must be zero beforehand.
void KR_DS_StSimFAU::GenerateResultPoint(long p_nRow) {
  if (p_nRow < 0 || size_t(p_nRow) >= m_aanResultMatrix.size()) return;
  std::vector<double>& l_anRow = m_aanResultMatrix[size_t(p_nRow)];
  for (uint64_t i = 0; i < m_nNodeCount; ++i) {
    const node& l_rNode = m_acNodes[size_t(i)];
    if (!(l_rNode.probAccumulated > 0)) continue;
    for (size_t p = 0; p < l_anRow.size() && p < l_rNode.marking.size(); ++p)
      l_anRow[p] += double(l_rNode.marking[p]) * l_rNode.probAccumulated;
  }
}

void KR_DS_StSimFAU::WriteResults() {
  // The split keeps whole units only: 3725000000 microseconds are 1 hour, 62 - 60 = 2 minutes and
  // 3725 - 3720 = 5 seconds.
  const long long l_nMicro = RunTimeMicro();
  const long l_nHours = long(l_nMicro / 3600000000LL);
  const long l_nMinutes = long(l_nMicro / 60000000LL) - 60 * l_nHours;
  const long l_nSeconds = long(l_nMicro / 1000000LL) - 60 * long(l_nMicro / 60000000LL);
  for (size_t j = 0; j < m_asApFormulae.size() && j < m_anApResults.size(); ++j) {
    KR_LOGMESSAGE_(wxT("Result of formula ") + m_asApFormulae[j] + wxT(" at interval [") +
                   wxString::Format(wxT("%g"), m_nOutputStartPoint) + wxT(", ") +
                   wxString::Format(wxT("%g"), m_nOutputEndPoint) + wxT("]"));
    KR_LOGMESSAGE_(wxString::Format(wxT("runtime: %ldh %ldmin %ldsec"), l_nHours, l_nMinutes, l_nSeconds));
    KR_LOGMESSAGE_(wxString::Format(wxT("Prop: %g states: %ld"), m_anApResults[j], long(m_anApStateCounts[j])));
  }
}
