// The built-in engine of the unfolding holder ("Generic (intern)" and "Gecode (intern)"): once
// the holder has unfolded the places, it hands the coloured transitions in chunks to workers
// (KR_DS_ColPN_UnfoldThread.h), one thread each, waits for them while the holder's dialog is
// refreshed, and merges their results into the holder's transition maps. One engine serves
// one run.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

class KR_DS_ColPN_Unfolding;
class KR_DS_Node;

class KR_DS_ColPN_UnfoldingEngine {
 public:
  explicit KR_DS_ColPN_UnfoldingEngine(KR_DS_ColPN_Unfolding& p_rHolder) : m_rHolder(p_rHolder) {}
  KR_DS_ColPN_UnfoldingEngine(const KR_DS_ColPN_UnfoldingEngine&) = delete;
  KR_DS_ColPN_UnfoldingEngine& operator=(const KR_DS_ColPN_UnfoldingEngine&) = delete;

  // The transitions of the holder's graph in worker chunks on the holder's thread count; waits
  // for the workers and returns whether every one succeeded. False at once without a thread
  // count.
  bool Run();
  // The chunks of T transitions for N workers as (first, count): the first worker takes the
  // remainder of the division; one transition per worker when T is not above N.
  static std::vector<std::pair<size_t, size_t>> Chunks(size_t p_nTransitions, size_t p_nWorkers);
  // Held by every worker while it reads the graph or the declarations.
  static std::mutex& GraphMutex();

  // The hand-over of a worker's results of one class, under the engine's mutex: the records
  // are moved, not copied. False (logged) when a transition of the same name was handed over
  // before.
  bool AddStochResult(KR_CPN_UnfoldedTransitions&& p_mResults);
  bool AddContResult(KR_CPN_UnfoldedTransitions&& p_mResults);
  bool AddImmResult(KR_CPN_UnfoldedTransitions&& p_mResults);
  bool AddDetResult(KR_CPN_UnfoldedTransitions&& p_mResults);
  bool AddSchedResult(KR_CPN_UnfoldedTransitions&& p_mResults);
  // A worker's end, with success or not.
  void WorkerFinished(bool p_bSuccess);
  // The workers of the run that have ended, with success or not.
  uint64_t FinishedWorkers() const {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    return m_nFinishedThreads;
  }

 private:
  // The nodes of the five transition classes, class after class ("Transition, Continuous",
  // "Transition", "Immediate Transition", "Deterministic Transition", "Scheduled Transition"),
  // each in element order.
  void CollectTransitions();
  // The progress shown while waiting: the part of the first chunk done, in percent.
  void UpdateProgress(unsigned long p_nProcessed);
  bool AddResults(KR_CPN_UnfoldedTransitions& p_rmInto, KR_CPN_UnfoldedTransitions&& p_mResults);

  KR_DS_ColPN_Unfolding& m_rHolder;
  std::vector<KR_DS_Node*> m_vTransitions;  // the coloured transitions handed to the workers
  uint64_t m_nFirstChunkSize = 0;
  int64_t m_nLastRefreshTime = 0;
  mutable std::mutex m_cMutex;  // the transition maps, the success flag, the finished count
  std::condition_variable m_cFinished;
  uint64_t m_nFinishedThreads = 0;
  bool m_bThreadSuccess = true;
};
