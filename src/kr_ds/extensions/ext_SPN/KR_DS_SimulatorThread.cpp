/*
 * Executes simulation runs on a joinable worker thread and reports them to a parent window through
 * queued events. RunSimulation frames the work: it resets the watch and the count, calls the given
 * function, and Finish closes with the code 0 event. In between, the loop alternates one run, one
 * event and, if asked for, one wait for ReleaseWorker, while ExecuteAllRuns hands the runs to the
 * library and sends no per-run events. The GUI side meets the worker in atomics, in the watch
 * under its mutex and in the release counter under another mutex.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"

#include <wx/log.h>
#include <wx/window.h>

#include <chrono>

#include "krsim/Options.h"
#include "krsim/StochasticSimulator.h"

wxDEFINE_EVENT(krEVT_THREAD, KR_DS_ThreadEvent);

KR_DS_ThreadEvent::KR_DS_ThreadEvent(int p_nEventType, const int& p_nWindowId) : wxEvent(p_nWindowId, p_nEventType) {}

KR_DS_SimulatorThread::KR_DS_SimulatorThread(wxWindow* p_pcParent, krsim::Simulator* p_pcSimulator)
    : wxThread(wxTHREAD_JOINABLE), m_pcParentWindow(p_pcParent), m_pcSimulator(p_pcSimulator) {
  ResetError();
  m_cStopWatch.Start();
}

long KR_DS_SimulatorThread::GetSimulationRuntime() {
  std::lock_guard<std::mutex> l_cLock(m_cWatchMutex);
  return static_cast<long>(m_cStopWatch.TimeInMicro().GetValue() / 1000);
}

void KR_DS_SimulatorThread::SetSimulator(krsim::Simulator* p_pcSimulator) { m_pcSimulator = p_pcSimulator; }

void KR_DS_SimulatorThread::SetRunCount(const unsigned int& p_nCount) { m_nRunCount = p_nCount; }

unsigned int KR_DS_SimulatorThread::GetRunCount() { return m_nRunCount; }

// While m_pcLibraryRuns is set, the count comes live from the library, less what it held before:
// 520 finished with 500 before gives 20.
unsigned int KR_DS_SimulatorThread::GetCurrentRun() const {
  krsim::StochasticSimulator* l_pcView = m_pcLibraryRuns.load();
  if (l_pcView) {
    const unsigned long l_nDone = l_pcView->GetFinishedRunCount() - m_nLibraryRunsBefore.load();
    return static_cast<unsigned int>(l_nDone);
  }
  return m_nCurrentRun.load();
}

void KR_DS_SimulatorThread::ReleaseWorker() {
  {
    std::lock_guard<std::mutex> l_cLock(m_cReleaseMutex);
    // Releases are counted, so one that arrives before the worker starts to wait is not lost.
    ++m_nReleases;
  }
  m_cReleased.notify_one();
}

void KR_DS_SimulatorThread::SendGuiEvent(const int& p_nCode, const long& p_nValue, void* p_pData) {
  KR_DS_ThreadEvent l_cEvent(krEVT_THREAD, KR_SIMULATION_THREAD_EVENT);
  l_cEvent.SetCode(p_nCode);
  l_cEvent.SetValue(p_nValue);
  l_cEvent.SetData(p_pData);
  l_cEvent.SetRunsFinished(m_nCurrentRun.load());
  // QueueEvent takes ownership and is safe from any thread.
  m_pcParentWindow->GetEventHandler()->QueueEvent(l_cEvent.Clone());
}

void KR_DS_SimulatorThread::RunSimulation(const char* p_pchFile,
                                          const std::function<void(krsim::StochasticSimulator*)>& p_fRuns) {
  krsim::StochasticSimulator* l_pcView = dynamic_cast<krsim::StochasticSimulator*>(m_pcSimulator);
  if (!l_pcView) {
    const char* l_pchWhat = m_pcSimulator ? "the stochastic simulator" : "m_pcSimulator";
    KR_ReportCheck(this, KR_FormatPointerError(p_pchFile, __LINE__, l_pchWhat, "return NULL"));
    // The dialog waits for the final event to leave its running state, so it gets one anyway.
    m_nCurrentRun = 0;
    PauseWatch();
    SendGuiEvent(0, GetSimulationRuntime(), nullptr);
    return;
  }
  RestartWatch();
  m_nCurrentRun = 0;
  l_pcView->SetSimulationRunning(true);
  p_fRuns(l_pcView);
  Finish(l_pcView);
}

bool KR_DS_SimulatorThread::ExecuteOneRun(krsim::StochasticSimulator* p_pcView) {
  const unsigned long l_nBefore = p_pcView->GetFinishedRunCount();
  p_pcView->SimulateSingleRun();
  // A run stopped half-way or refused by the library is not in the sums.
  if (p_pcView->GetFinishedRunCount() <= l_nBefore) return false;
  ++m_nCurrentRun;
  return true;
}

void KR_DS_SimulatorThread::ExecuteRunsInLoop(krsim::StochasticSimulator* p_pcView, long p_nValueOffset) {
  while (m_nCurrentRun < m_nRunCount) {
    if (!p_pcView->IsSimulationRunning()) break;
    if (!ExecuteOneRun(p_pcView)) break;
    SendGuiEvent(1, static_cast<long>(m_nCurrentRun.load()) + p_nValueOffset, nullptr);
    if (m_bWaitForRelease) WaitForRelease(p_pcView);
  }
}

void KR_DS_SimulatorThread::ExecuteAllRuns(krsim::StochasticSimulator* p_pcView) {
  const unsigned long l_nBefore = p_pcView->GetFinishedRunCount();
  // The base count is stored before the pointer, so a GetCurrentRun that sees the pointer also
  // sees the base.
  m_nLibraryRunsBefore = l_nBefore;
  m_pcLibraryRuns = p_pcView;
  p_pcView->RunAllRuns();
  // The final count is stored before the pointer is cleared, so GetCurrentRun falls back to the
  // finished number and not to 0.
  m_nCurrentRun = static_cast<unsigned int>(p_pcView->GetFinishedRunCount() - l_nBefore);
  m_pcLibraryRuns = nullptr;
}

void KR_DS_SimulatorThread::WaitForRelease(krsim::StochasticSimulator* p_pcView) {
  std::unique_lock<std::mutex> l_cLock(m_cReleaseMutex);
  // A stop does not notify this worker, so the running flag is looked at between short waits.
  while (m_nReleases == 0 && p_pcView->IsSimulationRunning())
    m_cReleased.wait_for(l_cLock, std::chrono::milliseconds(10));
  // After a stop the counter can still be 0, and decrementing it then would wrap the unsigned
  // value.
  if (m_nReleases > 0) --m_nReleases;
}

// Leaves p_pnValue untouched when the option is missing, so the caller's default stays. It
// dereferences m_pcSimulator and so belongs inside the function given to RunSimulation, which has
// checked the pointer by then.
bool KR_DS_SimulatorThread::ReadOption(const wxString& p_sName, long* p_pnValue) const {
  krsim::SimulatorOptions* l_pcOptions = m_pcSimulator->GetSimulatorOptions();
  krsim::Option* l_pcOption = l_pcOptions ? l_pcOptions->GetOption(p_sName) : nullptr;
  if (!l_pcOption) return false;
  *p_pnValue = l_pcOption->GetValueInt();
  return true;
}

void KR_DS_SimulatorThread::RestartWatch() {
  std::lock_guard<std::mutex> l_cLock(m_cWatchMutex);
  m_cStopWatch.Start();
}

long KR_DS_SimulatorThread::PauseWatch() {
  std::lock_guard<std::mutex> l_cLock(m_cWatchMutex);
  m_cStopWatch.Pause();
  return static_cast<long>(m_cStopWatch.TimeInMicro().GetValue() / 1000);
}

void KR_DS_SimulatorThread::Finish(krsim::StochasticSimulator* p_pcView) {
  // Pausing first and sending that same value keeps the final event equal to what
  // GetSimulationRuntime returns later.
  const long l_nRuntime = PauseWatch();
  p_pcView->AbortSimulation();
  SendGuiEvent(0, l_nRuntime, nullptr);
}
