// Base of the simulators that repeat random runs and sum their results: the run count, threads, the
// seed, single runs, all runs on several threads, the last run's matrices and the step-by-step mode
// of the token games.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "krsim/Simulator.h"

namespace krsim {

namespace engine {
class DirectMethod;
class Random;
class RowWriter;
struct RunControl;
struct RunOutcome;
}  // namespace engine

// The next firing chosen in step-by-step mode. The simulator keeps it; it stays valid until the
// next call.
struct AnimationRunElem {
  long long transition = -1;
  wxString text;      // the transition's name
  int endFlag = 0;    // not 0: nothing can fire any more
  double time = 0;
};

class StochasticSimulator : public Simulator {
 public:
  StochasticSimulator();
  ~StochasticSimulator() override;

  // Leaves the running flag false: the caller sets it before the runs.
  bool Initialise(const bool& p_bFlag) override;
  // One more run, added to the sums and kept as the single run. Only while the running flag is set.
  virtual void SimulateSingleRun();
  // All "RunCount" runs on min("ThreadCount", "RunCount") threads, one random stream per run, so
  // the sums do not depend on the number of threads. Only while the running flag is set; returns
  // when the runs end or are aborted. The running flag stays as it is.
  virtual void RunAllRuns();
  // (finished runs + the done part of the runs going on) / "RunCount" * 100.
  double GetSimulationProgress() const override;

  ResultMatrix GetSingleResultMatrix() const;
  ResultMatrix GetSingleRateResultMatrix() const;
  // From EXPORT_SINGLE_TRACE on, RunAllRuns also keeps the last run's matrices.
  void SetExportType(int p_nType) { m_nExportType = p_nType; }
  int GetExportType() const { return m_nExportType; }

  // Step-by-step mode: the marking the next firing is chosen from, one entry per place (sized by
  // Initialise).
  std::vector<long> m_anCurrentMarking;
  bool SetCurrentMarking(std::size_t p_nPlace, long p_nValue);
  // Chooses the next transition from m_anCurrentMarking and advances the time to its firing time,
  // without firing it (the caller fires it and hands back the new marking). The interval end does
  // not matter here; the end flag is set only when nothing can ever fire. Null before Initialise.
  const AnimationRunElem* NextFiring();

  wxString GetSimulatorName() const override { return wxT("Stochastic"); }

  // One engine per run thread; it runs one run at a time. Made by the simulator classes.
  class RunEngine {
   public:
    virtual ~RunEngine() = default;
    virtual engine::RunOutcome Run(engine::Random& p_cRng, engine::RowWriter& p_cWriter,
                                   const engine::RunControl& p_cControl) = 0;
  };

 protected:
  // Makes the engines of one set of runs. Options are read here, on the thread that starts the
  // runs; each run thread calls the factory itself, so that its engine's memory is its own.
  using EngineFactory = std::function<std::unique_ptr<RunEngine>()>;
  virtual EngineFactory MakeEngines() const = 0;
  // Semantics of the compiled model for this simulator.
  virtual engine::BuildOptions ModelOptions() const;

 private:
  void RunRange(unsigned long p_nFirst, unsigned long p_nCount, unsigned long p_nThreads, bool p_bKeepSingle);
  void ReportFailure(const engine::RunOutcome& p_cOutcome);
  // False, after a log line, without a model or without the running flag.
  bool ReadyToRun() const;

  static constexpr std::size_t kMaxThreads = 256;
  int m_nExportType = EXPORT_NONE;
  std::uint64_t m_nSeed = 0;
  unsigned long m_nNextRun = 0;
  std::atomic<unsigned long> m_nRunsEnded{0};
  std::atomic<unsigned long> m_nProgressRuns{1};
  std::array<std::atomic<double>, kMaxThreads> m_adSlotProgress{};
  std::atomic<bool> m_bFailureLogged{false};
  std::unique_ptr<engine::DirectMethod> m_pcStep;
  std::unique_ptr<engine::Random> m_pcStepRng;
  AnimationRunElem m_cElem;
};

}  // namespace krsim
