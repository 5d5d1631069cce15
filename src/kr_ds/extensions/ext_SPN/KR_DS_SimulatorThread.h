// Worker threads of the stochastic and hybrid simulation runs. A worker executes the runs of a
// simulator that its dialog created and loaded, tells the dialog about every finished run and
// about the end through queued thread events, and measures the run time. It never calls a window
// operation: after a per-run event it waits until the dialog's handler calls ReleaseWorker (or the
// simulation is stopped), so that the handler reads the run's data before the next run replaces it.
#pragma once
#include <wx/event.h>
#include <wx/stopwatch.h>
#include <wx/thread.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "kr_core/KR_Error.h"

class wxWindow;
namespace krsim {
class Simulator;
class StochasticSimulator;
}  // namespace krsim

// The window id that every thread event carries.
enum { KR_SIMULATION_THREAD_EVENT = 1100 };

class KR_DS_ThreadEvent : public wxEvent {
 public:
  KR_DS_ThreadEvent(int p_nEventType = wxEVT_NULL, const int& p_nWindowId = KR_SIMULATION_THREAD_EVENT);

  wxEvent* Clone() const override { return new KR_DS_ThreadEvent(*this); }

  // 1: one run has finished; 0: the simulation has finished.
  int GetCode() const { return m_nCode; }
  void SetCode(int p_nCode) { m_nCode = p_nCode; }
  void* GetData() const { return m_pData; }
  void SetData(void* p_pData) { m_pData = p_pData; }
  // Per-run event: the run (see the workers); final event: the run time in milliseconds.
  long long GetValue() const { return m_nValue; }
  void SetValue(long long p_nValue) { m_nValue = p_nValue; }
  // The runs summed into the simulator's results by this worker when the event was sent; a
  // stopped simulation reports the runs that really finished, not the runs asked for.
  unsigned int GetRunsFinished() const { return m_nRunsFinished; }
  void SetRunsFinished(unsigned int p_nRuns) { m_nRunsFinished = p_nRuns; }

 private:
  int m_nCode = 0;
  void* m_pData = nullptr;
  long long m_nValue = 0;
  unsigned int m_nRunsFinished = 0;
};

wxDECLARE_EVENT(krEVT_THREAD, KR_DS_ThreadEvent);

class KR_DS_SimulatorThread : public wxThread, public KR_Error {
 public:
  KR_DS_SimulatorThread(wxWindow* p_pcParent, krsim::Simulator* p_pcSimulator);

  // Elapsed milliseconds of the simulation; safe from the GUI thread at any time. After the end
  // it keeps returning the value of the final event.
  virtual long GetSimulationRuntime();
  // Only while no run is in progress.
  virtual void SetSimulator(krsim::Simulator* p_pcSimulator);
  virtual void SetRunCount(const unsigned int& p_nCount);
  virtual unsigned int GetRunCount();

  // The runs summed into the simulator's results so far (while the library runs all runs on its
  // own threads, its own count). Safe from the GUI thread.
  unsigned int GetCurrentRun() const;
  // Called by the dialog's handler of a per-run event when it has done its per-run work.
  void ReleaseWorker();
  // Whether each per-run event holds the worker until ReleaseWorker (the default). A dialog that
  // does not read the run's own values lets the runs go on at once. Set before Run.
  void SetWaitForRelease(bool p_bWait) { m_bWaitForRelease = p_bWait; }

 protected:
  void SendGuiEvent(const int& p_nCode, const long& p_nValue, void* p_pData);
  // Common frame of both workers: the checks, the watch, the running flag, the final event.
  // p_fRuns executes the runs on the stochastic view.
  void RunSimulation(const char* p_pchFile, const std::function<void(krsim::StochasticSimulator*)>& p_fRuns);
  // Executes one run on the view; true when it was summed into the results.
  bool ExecuteOneRun(krsim::StochasticSimulator* p_pcView);
  // Executes the runs one by one until the run count or a stop; after each run sends a per-run
  // event whose value is the runs finished so far plus p_nValueOffset, and waits for the handler.
  void ExecuteRunsInLoop(krsim::StochasticSimulator* p_pcView, long p_nValueOffset);
  // Lets the library run all runs on its own threads.
  void ExecuteAllRuns(krsim::StochasticSimulator* p_pcView);
  // Blocks until the dialog releases the worker or the simulation is stopped.
  void WaitForRelease(krsim::StochasticSimulator* p_pcView);
  // The integer value of the simulator's option, or false when it has none.
  bool ReadOption(const wxString& p_sName, long* p_pnValue) const;

  wxWindow* m_pcParentWindow;
  krsim::Simulator* m_pcSimulator;
  unsigned int m_nRunCount = 1;
  std::atomic<unsigned int> m_nCurrentRun{0};
  bool m_bWaitForRelease = true;
  wxStopWatch m_cStopWatch;

 private:
  void RestartWatch();
  // Pauses the watch and returns the run time, in one step under the watch's lock.
  long PauseWatch();
  void Finish(krsim::StochasticSimulator* p_pcView);

  std::mutex m_cWatchMutex;
  std::mutex m_cReleaseMutex;
  std::condition_variable m_cReleased;
  unsigned int m_nReleases = 0;
  std::atomic<krsim::StochasticSimulator*> m_pcLibraryRuns{nullptr};
  std::atomic<unsigned long> m_nLibraryRunsBefore{0};
};
