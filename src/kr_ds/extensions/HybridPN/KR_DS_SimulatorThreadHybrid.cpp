/*
 * Runs the hybrid simulation on its own thread and picks between executing the runs together and
 * looping over them.
 */
#include "kr_ds/extensions/HybridPN/KR_DS_SimulatorThreadHybrid.h"

#include "krsim/StochasticSimulator.h"

wxThread::ExitCode KR_DS_SimulatorThreadHybrid::Entry() {
  RunSimulation("kr_ds/extensions/HybridPN/KR_DS_SimulatorThreadHybrid", [this](krsim::StochasticSimulator* p_pcView) {
    long l_nThreads = 1;
    ReadOption(wxT("ThreadCount"), &l_nThreads);
    long l_nRuns = 0;
    // Both counts must reach 2: four threads with one run still take the loop, as does a run count
    // that cannot be read.
    if (ReadOption(wxT("RunCount"), &l_nRuns) && l_nThreads >= 2 && l_nRuns >= 2) {
      ExecuteAllRuns(p_pcView);
      return;
    }
    ExecuteRunsInLoop(p_pcView, 0);
  });
  return nullptr;
}
