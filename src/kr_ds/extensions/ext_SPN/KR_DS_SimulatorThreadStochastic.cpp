/*
 * Lets the library execute all runs on its own threads, or loops over them one by one; the offset
 * -1 turns the first finished run into event value 0.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThreadStochastic.h"

#include "krsim/StochasticSimulator.h"

wxThread::ExitCode KR_DS_SimulatorThreadStochastic::Entry() {
  RunSimulation("kr_ds/extensions/ext_SPN/KR_DS_SimulatorThreadStochastic", [this](krsim::StochasticSimulator* p_pcView) {
    long l_nThreads = 1;
    if (!m_bRunsOneByOne || (ReadOption(wxT("ThreadCount"), &l_nThreads) && l_nThreads > 1)) {
      ExecuteAllRuns(p_pcView);
      return;
    }
    ExecuteRunsInLoop(p_pcView, -1);
  });
  return nullptr;
}
