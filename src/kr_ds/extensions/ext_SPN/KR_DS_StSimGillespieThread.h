// A worker of the Gillespie simulator: a joinable thread that runs its share of the runs on
// its own copies of the model and of every piece of run state, with its own generator and
// parser, and at its end adds its sums into the simulator's results under the simulator's
// mutex. It never touches a window; its log lines go through the toolkit's thread-safe log.
#pragma once
#include <wx/thread.h>

#include <atomic>
#include <memory>

#include "kr_core/MTRand.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"

class KR_DS_StSimGillespie::SimulationThread : public wxThread {
 public:
  // Copies the simulator's transition records with fresh trees from a parser of its own;
  // seeds its generator with one value of the C library's rand(). Runs on the simulator's
  // thread.
  SimulationThread(unsigned long p_nThreadNumber, KR_DS_StSimGillespie* p_pcSimulator, unsigned long p_nRunCount);
  ~SimulationThread() override;

  // Runs the share until done or aborted, then merges and counts itself finished.
  ExitCode Entry() override;
  // Runs completed so far; safe from any thread.
  unsigned long GetCurrentSimulationRunCount() const { return m_nCurrentSimulationRunCount; }
  // The whole share on the calling thread, for a worker that could not be started.
  void RunHere() { Entry(); }

 private:
  unsigned long m_nThreadNumber;
  KR_DS_StSimGillespie* m_pcSimulator;
  MTRand m_cRandomGenerator;
  std::unique_ptr<KR_DS_StParser> m_pcParser;
  std::vector<KR_DS_StSimTransition*> m_apcSimTransitions;  // owned copies
  KR_DS_StSimRun m_cRun;
  unsigned long m_nRunCount;
  std::atomic<unsigned long> m_nCurrentSimulationRunCount{0};
};
