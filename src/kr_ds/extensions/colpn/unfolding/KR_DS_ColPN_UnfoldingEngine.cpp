// The built-in engine's run: the transitions in chunks, one worker per chunk, the wait for
// them, the hand-over of their results, and the binding listing of one transition for the
// guard page.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"

#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

// The function-local static is built on first use, which C++ makes thread-safe, and is one mutex
// for the whole process: workers of two engines running at the same time exclude each other as
// well.
std::mutex& KR_DS_ColPN_UnfoldingEngine::GraphMutex() {
  static std::mutex s_cMutex;
  return s_cMutex;
}

// Appends to the list without clearing it, so Run empties it first. The order of classes and
// elements here decides which worker gets which transition. Without a graph the list stays empty
// and Run ends as a success with no workers.
void KR_DS_ColPN_UnfoldingEngine::CollectTransitions() {
  KR_DS_Graph* l_pcGraph = m_rHolder.GetGraph();
  if (!l_pcGraph) return;
  for (const wxString& l_rsClass : {KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS,
                                    KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS}) {
    KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_rsClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_vTransitions.push_back(l_pcNode);
  }
}

// The chunks are contiguous and cover each transition exactly once. With 11 transitions and 4
// workers the quotient is 2 and the remainder 3, giving (0,5), (5,2), (7,2), (9,2). With 3
// transitions and 8 workers there are three chunks of one, so fewer workers than threads allowed.
// Zero transitions or zero workers give no chunk.
std::vector<std::pair<size_t, size_t>> KR_DS_ColPN_UnfoldingEngine::Chunks(size_t p_nTransitions, size_t p_nWorkers) {
  std::vector<std::pair<size_t, size_t>> l_vChunks;
  if (p_nWorkers == 0) return l_vChunks;
  if (p_nTransitions > p_nWorkers) {
    const size_t l_nQuotient = p_nTransitions / p_nWorkers;
    const size_t l_nFirst = l_nQuotient + p_nTransitions % p_nWorkers;
    l_vChunks.emplace_back(0, l_nFirst);
    for (size_t l_n = 1; l_n < p_nWorkers; ++l_n) l_vChunks.emplace_back(l_nFirst + (l_n - 1) * l_nQuotient, l_nQuotient);
  } else {
    for (size_t l_n = 0; l_n < p_nTransitions; ++l_n) l_vChunks.emplace_back(l_n, 1);
  }
  return l_vChunks;
}

// Collects and splits the transitions, starts the workers, waits until each has reported through
// WorkerFinished, sits out a pause, then joins them and returns the shared success flag. Workers
// fill the holder's transition maps through the Add...Result methods meanwhile, so on failure the
// maps may hold part of the results.
bool KR_DS_ColPN_UnfoldingEngine::Run() {
  KR_DS_ColPN_Unfolding& l_rHolder = m_rHolder;
  m_vTransitions.clear();
  CollectTransitions();
  const KR_DS_UnfoldingSettings& l_rcSettings = l_rHolder.GetSettings();
  // Checked before Chunks, which answers zero workers with an empty list: the run would then count
  // as a success with nothing unfolded.
  if (l_rcSettings.m_nThreadCount == 0) {
    KR_CPN_LOGERROR(wxT("The unfolding needs at least one thread."));
    return false;
  }
  const std::vector<std::pair<size_t, size_t>> l_vChunks = Chunks(m_vTransitions.size(), l_rcSettings.m_nThreadCount);
  // The 1 for an empty list keeps the divisor in UpdateProgress from being zero.
  m_nFirstChunkSize = l_vChunks.empty() ? 1 : l_vChunks.front().second;
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    m_nFinishedThreads = 0;
    m_bThreadSuccess = true;
  }
  l_rHolder.m_nProgress = 0;
  std::vector<std::unique_ptr<KR_DS_ColPN_UnfoldThread>> l_vWorkers;
  for (size_t l_n = 0; l_n < l_vChunks.size(); ++l_n) {
    const auto l_itFirst = m_vTransitions.begin() + static_cast<std::ptrdiff_t>(l_vChunks[l_n].first);
    // The worker's list holds pointers only; the nodes stay the graph's and must outlive the run.
    const std::vector<KR_DS_Node*> l_vChunk(l_itFirst, l_itFirst + static_cast<std::ptrdiff_t>(l_vChunks[l_n].second));
    l_vWorkers.push_back(std::make_unique<KR_DS_ColPN_UnfoldThread>(l_n, &l_rHolder, l_vChunk, l_rHolder.GetGraph(),
                                                                    l_rcSettings.m_bCSPEngine, this));
  }
  const std::function<void()>& l_fRefresh = l_rHolder.GetRefresh();
  if (l_vWorkers.size() == 1 && !l_fRefresh) {
    // One worker and no progress to show meanwhile: the calling thread would only wait for it
    // (and, on a busy machine, be woken milliseconds after it ended), so it runs the worker.
    l_vWorkers.front()->Entry();
  } else {
    for (const auto& l_pcWorker : l_vWorkers) l_pcWorker->Run();
  }
  // Wait, refreshing the progress at most once a second and whenever a worker ends.
  {
    std::unique_lock<std::mutex> l_cLock(m_cMutex);
    while (m_nFinishedThreads < l_vWorkers.size()) {
      const unsigned long l_nDone = l_vWorkers.empty() ? 0 : static_cast<unsigned long>(l_vWorkers.front()->Processed());
      // The mutex is released during the refresh because workers need it to hand over results and
      // to report their end, and the refresh may take a while handling the user's clicks.
      l_cLock.unlock();
      UpdateProgress(l_nDone);
      if (l_fRefresh) l_fRefresh();
      l_cLock.lock();
      // Asked again under the lock: a worker that ended during the refresh has already notified,
      // and waiting now would sleep through the whole timeout for nothing.
      if (m_nFinishedThreads < l_vWorkers.size())
        m_cFinished.wait_for(l_cLock, l_fRefresh ? std::chrono::milliseconds(100) : std::chrono::milliseconds(1000));
    }
  }
  // The watch stands still while a pause outlasts the workers, so that time is left out of the
  // reported run time. An abort ends the pause too.
  l_rHolder.m_cUnfoldingStopWatch.Pause();
  while (l_rHolder.Paused() && !l_rHolder.Aborted()) {
    if (l_fRefresh) l_fRefresh();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max<size_t>(10, l_vWorkers.size())));
  }
  l_rHolder.m_cUnfoldingStopWatch.Resume();
  // A worker reports its end from its own thread, which still has to return from WorkerFinished
  // and finish. Joining first keeps the worker objects, and this engine's condition variable,
  // alive until no thread uses them.
  for (const auto& l_pcWorker : l_vWorkers) l_pcWorker->Wait();
  l_vWorkers.clear();
  if (!l_vChunks.empty()) UpdateProgress(static_cast<unsigned long>(l_vChunks.front().second));
  // What the workers had to say is logged and shown now, on this thread, after their own lines.
  wxLog::FlushActive();
  KR_CPN_ErrorSink::ShowPending();
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_bThreadSuccess;
}

// A nonzero count is stored at each call; a zero count only after more than five seconds, or when
// the watch reads less than the last stored time. With a first chunk of 60 transitions, 45
// processed give 75 percent.
void KR_DS_ColPN_UnfoldingEngine::UpdateProgress(unsigned long p_nProcessed) {
  const int64_t l_nNow = m_rHolder.m_cUnfoldingStopWatch.TimeInMicro().GetValue() / 1000;
  bool l_bRefresh = p_nProcessed != 0;
  if (l_nNow < m_nLastRefreshTime || l_nNow - m_nLastRefreshTime > 5000) {
    m_nLastRefreshTime = l_nNow;
    l_bRefresh = true;
  }
  if (l_bRefresh && m_nFirstChunkSize)
    m_rHolder.m_nProgress = static_cast<int>(std::min<uint64_t>(100, p_nProcessed * 100 / m_nFirstChunkSize));
}

// A name already in the map keeps its first instances and makes the result false, but the loop
// goes on, so each clash is logged and the other transitions are still merged. Each class has its
// own map, so equal names in two classes are not noticed here.
bool KR_DS_ColPN_UnfoldingEngine::AddResults(KR_CPN_UnfoldedTransitions& p_rmInto,
                                             KR_CPN_UnfoldedTransitions&& p_mResults) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  bool l_bUnique = true;
  for (auto& l_rTransition : p_mResults) {
    // Two coloured transitions of one class with one name would lose one's instances.
    if (p_rmInto.count(l_rTransition.first)) {
      KR_CPN_LOGERROR(wxT("The transition name '") + l_rTransition.first +
                      wxT("' is used more than once; every transition needs a unique name for unfolding."));
      l_bUnique = false;
      continue;
    }
    // The key is rebuilt from its characters, so the holder's map shares no string storage with
    // the worker's; the instances themselves are moved.
    p_rmInto.emplace(wxString(l_rTransition.first.wc_str()), std::move(l_rTransition.second));
  }
  p_mResults.clear();
  return l_bUnique;
}

bool KR_DS_ColPN_UnfoldingEngine::AddStochResult(KR_CPN_UnfoldedTransitions&& p_mResults) {
  return AddResults(m_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions, std::move(p_mResults));
}
bool KR_DS_ColPN_UnfoldingEngine::AddContResult(KR_CPN_UnfoldedTransitions&& p_mResults) {
  return AddResults(m_rHolder.EditUnfolded().m_mmUnfoldedContTransitions, std::move(p_mResults));
}
bool KR_DS_ColPN_UnfoldingEngine::AddImmResult(KR_CPN_UnfoldedTransitions&& p_mResults) {
  return AddResults(m_rHolder.EditUnfolded().m_mmUnfoldedImmTransitions, std::move(p_mResults));
}
bool KR_DS_ColPN_UnfoldingEngine::AddDetResult(KR_CPN_UnfoldedTransitions&& p_mResults) {
  return AddResults(m_rHolder.EditUnfolded().m_mmUnfoldedDetTransitions, std::move(p_mResults));
}
bool KR_DS_ColPN_UnfoldingEngine::AddSchedResult(KR_CPN_UnfoldedTransitions&& p_mResults) {
  return AddResults(m_rHolder.EditUnfolded().m_mmUnfoldedSchedTransitions, std::move(p_mResults));
}

// The flag is only ever lowered here, so one failed worker fails the run. Flag and count change
// under one lock: once Run sees the last worker counted, it also sees its failure. Each worker
// must call this exactly once, or Run waits forever or stops waiting too early. Notifying after
// the unlock lets the woken thread take the mutex at once.
void KR_DS_ColPN_UnfoldingEngine::WorkerFinished(bool p_bSuccess) {
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    if (!p_bSuccess) m_bThreadSuccess = false;
    ++m_nFinishedThreads;
  }
  m_cFinished.notify_all();
}

void KR_DS_ColPN_Unfolding::ComputeBindings(KR_DS_Node* p_pcTransition) {
  UseGraph();
  // Marking-dependent arc weights name the instances of the places.
  if (m_cUnfolded.m_mPlaceInstances.empty()) UnfoldPlacesForMarkingDependent();
  // The worker gets no chunk and no engine and is not started as a thread: its ComputeBindings
  // runs here, on the calling thread.
  KR_DS_ColPN_UnfoldThread l_cWorker(0, this, {}, m_cUnfolded.m_pcGraph, false);
  bool l_bUsedCSP = false;
  std::vector<wxString> l_vBindings;
  if (!l_cWorker.ComputeBindings(p_pcTransition, l_bUsedCSP, l_vBindings)) {
    KR_LOGERROR_(KR_AT(wxT("Unfolding error. \n")));
    return;
  }
  if (l_bUsedCSP) KR_LOGMESSAGE_(wxT("The constraint satisfaction approach is used.\n"));
  KR_LOGMESSAGE_(wxT("There are ") + wxString::Format(wxT("%d"), static_cast<int>(l_vBindings.size())) +
                wxT(" legal bindings, which are as follows:\n"));
  wxString l_sText;
  // The list is logged in blocks of 100 to keep single messages short: 250 bindings give two full
  // blocks and a last one of 50 after the loop.
  for (size_t l_n = 0; l_n < l_vBindings.size(); ++l_n) {
    l_sText << wxString::Format(wxT("Binding %d: "), static_cast<int>(l_n + 1)) << l_vBindings[l_n] << wxT("\n");
    if ((l_n + 1) % 100 == 0) {
      KR_LOGMESSAGE_(wxT("\n") + l_sText + wxT("\n"));
      l_sText.clear();
    }
  }
  KR_LOGMESSAGE_(wxT("\n") + l_sText + wxT("\n"));
}
