/*
 * Spreads the simulation runs over joinable threads and gathers their sums in the simulator.
 * RunOnWorkers builds one SimulationThread per share, starts them, and polls the finished count
 * under m_cThreadMutex until every worker has reported. Each worker repeats SimulateRun on its own
 * KR_DS_StSimRun and merges only at the end of Entry, so no result matrix is shared while runs are
 * in progress.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespieThread.h"

#include <cstdlib>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_SimulationDialogLink.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

KR_DS_StSimGillespie::SimulationThread::SimulationThread(unsigned long p_nThreadNumber,
                                                         KR_DS_StSimGillespie* p_pcSimulator,
                                                         unsigned long p_nRunCount)
    : wxThread(wxTHREAD_JOINABLE),
      m_nThreadNumber(p_nThreadNumber),
      m_pcSimulator(p_pcSimulator),
      m_cRandomGenerator(static_cast<uint32_t>(std::rand())),
      m_pcParser(new KR_DS_StParser(p_pcSimulator->m_pcGraph)),
      m_cRun(p_pcSimulator),
      m_nRunCount(p_nRunCount) {
  KR_DS_StParser* l_pcOwn = m_pcParser.get();
  const KR_DS_StParser* l_pcTheirs = p_pcSimulator->m_pcParser;
  l_pcOwn->SetPlaceArrayPos(&p_pcSimulator->m_mPlaceName2Position);
  l_pcOwn->SetTransitionArrayPos(&p_pcSimulator->m_mTransitionName2Position);
  l_pcOwn->m_mPrePlaces = l_pcTheirs->m_mPrePlaces;
  l_pcOwn->m_mParameters = l_pcTheirs->m_mParameters;
  l_pcOwn->m_pcPreWeights = p_pcSimulator->m_pcPreWeightMatrix;
  for (KR_DS_StSimTransition* l_pcTheirs : p_pcSimulator->m_apcSimTransitions) {
    auto* l_pcCopy = new KR_DS_StSimTransition(*l_pcTheirs);
    // The parser gets the address of a scratch value, so parsing cannot alter the kind held in the
    // copied transition.
    KR_DS_StSimHazardFunctionType l_eUnused = l_pcCopy->m_eHazardFunctionType;
    l_pcOwn->ParseFormulaFunction(p_pcSimulator->m_asRateFunctions[size_t(l_pcCopy->m_nPosition)],
                                  long(l_pcCopy->m_nPosition), l_pcCopy->m_pcFunctionTree, &l_eUnused);
    m_apcSimTransitions.push_back(l_pcCopy);
  }
  m_cRun.m_pcRandomGenerator = &m_cRandomGenerator;
  m_cRun.m_bLogDeadState = p_nThreadNumber == 0;
  // Has to be set before Prepare, which sizes the formula results by the number of formulae.
  m_cRun.m_acApFormulae = p_pcSimulator->m_acApFormulae;
  // Comes after the copy loop because Prepare sizes the hazards and fire counts by the transition
  // vector, and the run keeps the vector's address.
  m_cRun.Prepare(l_pcOwn, &m_apcSimTransitions, p_pcSimulator->m_anInitialMarking, p_pcSimulator->m_nPlaceCount);
}

KR_DS_StSimGillespie::SimulationThread::~SimulationThread() {
  for (KR_DS_StSimTransition* l_pcCopy : m_apcSimTransitions) delete l_pcCopy;
}

wxThread::ExitCode KR_DS_StSimGillespie::SimulationThread::Entry() {
  unsigned long l_nDone = 0;
  while (l_nDone < m_nRunCount && m_pcSimulator->IsSimulationRunning()) {
    if (!m_cRun.SimulateRun()) break;
    // Counts completed runs only: a run for which SimulateRun returns false leaves the loop before
    // this line.
    m_nCurrentSimulationRunCount = ++l_nDone;
  }
  m_pcSimulator->ThreadAddResult(m_cRun.m_aanResultMatrix);
  m_pcSimulator->ThreadAddResultSD(m_cRun.m_aanResultSDMatrix);
  m_pcSimulator->ThreadAddFireCount(m_cRun.m_aanResultFireCount);
  m_pcSimulator->ThreadAddApResult(m_cRun.m_anApResults);
  // Must stay last: RunOnWorkers stops polling on the finished count, so the sums have to be
  // merged by then. A share of 0 runs still gets here.
  m_pcSimulator->ThreadFinished(l_nDone);
  return nullptr;
}

void KR_DS_StSimGillespie::RunOnWorkers() {
  const std::vector<unsigned long> l_anShares = RunsPerWorker(m_nSimulationRunCount, m_nThreadCount);
  {
    wxMutexLocker l_cLock(m_cThreadMutex);
    m_nFinishedThreadCount = 0;
    m_nCompletedRunCount = 0;
  }
  std::vector<std::unique_ptr<SimulationThread>> l_apcWorkers;
  // All workers are built before the first one starts, so the simulator's records are copied and
  // rand() is called with no worker running.
  for (size_t i = 0; i < l_anShares.size(); ++i)
    l_apcWorkers.emplace_back(new SimulationThread(i, this, l_anShares[i]));
  std::vector<bool> l_abStarted(l_apcWorkers.size(), false);
  for (size_t i = 0; i < l_apcWorkers.size(); ++i)
    l_abStarted[i] = l_apcWorkers[i]->Run() == wxTHREAD_NO_ERROR;
  // A worker that cannot start runs its share here, so the wait below always ends.
  for (size_t i = 0; i < l_apcWorkers.size(); ++i) {
    if (l_abStarted[i]) continue;
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("Worker %lu could not be started; its runs go on this thread."),
                                          (unsigned long)i)));
    l_apcWorkers[i]->RunHere();
  }
  for (;;) {
    {
      // The lock covers just the comparison, so workers can report while the dialog is updated or
      // this thread sleeps.
      wxMutexLocker l_cLock(m_cThreadMutex);
      if (m_nFinishedThreadCount >= l_apcWorkers.size()) break;
    }
    if (m_pcSimulationResultsDlg && !l_apcWorkers.empty())
      UpdateSimulationDialog(l_apcWorkers.size() * l_apcWorkers[0]->GetCurrentSimulationRunCount());
    // Short naps, so the simulation ends soon after its last worker.
    wxMilliSleep(m_pcSimulationResultsDlg ? 100 : 5);
  }
  // Started threads are joined before l_apcWorkers destroys their objects; a worker that went
  // through RunHere has no thread to join.
  for (size_t i = 0; i < l_apcWorkers.size(); ++i)
    if (l_abStarted[i]) l_apcWorkers[i]->Wait();
}
