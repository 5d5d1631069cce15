/*
 * Carries out stochastic runs, on several threads if asked, and picks single firings for an
 * animation. Initialise has to succeed first: it compiles the model, sizes the results, fixes the
 * seed and resets the counters. SimulateSingleRun and RunAllRuns then pass a range of run numbers
 * to RunRange, provided the simulation is marked as running. NextFiring works apart from them,
 * with its own engine, random stream and current marking.
 */
#include "krsim/StochasticSimulator.h"

#include <chrono>
#include <new>
#include <random>
#include <thread>

#include "SimulatorCore.h"
#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/Random.h"

namespace krsim {

StochasticSimulator::StochasticSimulator() {
  m_cOptions.AddOption(OPTION_INTEGER, wxT("RunCount"), wxT("1"), wxT("Number of runs"), DISPLAY_NUMBER, 1, 1e9);
  m_cOptions.AddOption(OPTION_INTEGER, wxT("ThreadCount"), wxT("1"), wxT("Number of threads"), DISPLAY_NUMBER, 1,
                       static_cast<double>(kMaxThreads));
  m_cOptions.AddOption(OPTION_INTEGER, wxT("Seed"), wxT("0"), wxT("Random seed (0: from the clock)"), DISPLAY_NUMBER,
                       0, 4294967295.0);
  for (auto& l_d : m_adSlotProgress) l_d.store(0.0);
}

StochasticSimulator::~StochasticSimulator() = default;

ResultMatrix StochasticSimulator::GetSingleResultMatrix() const { return m_pcCore->m_cResults.SinglePlaces(); }
ResultMatrix StochasticSimulator::GetSingleRateResultMatrix() const { return m_pcCore->m_cResults.SingleRates(); }
engine::BuildOptions StochasticSimulator::ModelOptions() const { return engine::BuildOptions(); }

bool StochasticSimulator::Initialise(const bool&) {
  if (RefuseWhileRunning("Initialise")) return false;
  // The step engine was built on the model that CompileModel is about to replace, so it goes
  // first. If Initialise fails, NextFiring finds no engine and refuses.
  m_pcStep.reset();
  if (!CompileModel(ModelOptions())) return false;
  if (!PrepareGrid()) {
    // Without a grid the model is dropped as well, which makes ReadyToRun report the failed
    // Initialise.
    m_pcCore->m_pcModel.reset();
    return false;
  }
  const engine::CompiledModel& l_cModel = *m_pcCore->m_pcModel;
  m_pcCore->m_cResults.Reset(m_pcCore->m_cGrid.Rows(), l_cModel.PlaceCount(), l_cModel.TransitionCount());
  m_nSeed = static_cast<std::uint64_t>(ReadCount(wxT("Seed"), 0, 0, 4294967295L));
  // Seed 0 asks for a fresh seed: 32 random bits in the upper half, mixed with the clock. Other
  // values make the random streams repeatable.
  if (m_nSeed == 0) {
    std::random_device l_cDevice;
    m_nSeed = (static_cast<std::uint64_t>(l_cDevice()) << 32) ^
              static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  m_nNextRun = 0;
  m_nRunsEnded = 0;
  m_nProgressRuns = static_cast<unsigned long>(ReadCount(wxT("RunCount"), 1, 1, 1000000000L));
  for (auto& l_d : m_adSlotProgress) l_d.store(0.0);
  m_nFiringEventCount = 0;
  m_dCurrentTime = 0;
  m_anCurrentMarking.assign(l_cModel.m_anInitial.begin(), l_cModel.m_anInitial.end());
  m_pcStep = std::make_unique<engine::DirectMethod>(l_cModel);
  m_pcStep->SetInterval(m_pcCore->m_cGrid.m_dStart, m_pcCore->m_cGrid.m_dEnd);
  m_pcStep->Reset(l_cModel.m_anInitial, 0.0);
  // The largest 64-bit number serves as run number here, far from those of real runs, which count
  // up from 0.
  m_pcStepRng = std::make_unique<engine::Random>(engine::Random::ForRun(m_nSeed, ~0ULL));
  return true;
}

// The exchange lets one thread through, so a batch logs its first failure and stays quiet about
// later ones. RunRange clears the flag at the start of a batch.
void StochasticSimulator::ReportFailure(const engine::RunOutcome& p_cOutcome) {
  if (m_bFailureLogged.exchange(true)) return;
  Log(LOG_ERROR, wxString::FromUTF8(p_cOutcome.m_sError.c_str()));
}

// Threads draw run numbers from a shared counter until the range is used up or the simulation
// stops. The random stream depends on the seed and the run number alone, so run 5 gets the same
// stream on whichever thread it lands.
void StochasticSimulator::RunRange(unsigned long p_nFirst, unsigned long p_nCount, unsigned long p_nThreads,
                                   bool p_bKeepSingle) {
  const std::shared_ptr<const engine::CompiledModel> l_pcModel = m_pcCore->m_pcModel;
  m_bFailureLogged = false;
  std::atomic<unsigned long> l_nNext{p_nFirst};
  const unsigned long l_nEnd = p_nFirst + p_nCount;
  // Called once on the calling thread, so the options are read before a worker starts.
  const EngineFactory l_fMake = MakeEngines();
  auto l_fWork = [&](unsigned long p_nSlot) {
    // Everything a thread writes while it runs is allocated by that thread.
    std::unique_ptr<RunEngine> l_pcEngine;
    try {
      l_pcEngine = l_fMake();
    } catch (const std::bad_alloc&) {
      ReportFailure(engine::RunOutcome{engine::RunOutcome::Failed, "a run needed more memory than there is"});
      AbortSimulation();
      return;
    }
    engine::RowWriter l_cWriter(m_pcCore->m_cGrid, *l_pcModel, m_pcCore->m_cResults, p_bKeepSingle, &m_adSlotProgress[p_nSlot]);
    const engine::RunControl l_cControl{&m_bRunning};
    while (IsSimulationRunning()) {
      const unsigned long l_nRun = l_nNext.fetch_add(1);
      // Each thread may draw one number past the end before it leaves, so the counter can
      // overshoot.
      if (l_nRun >= l_nEnd) break;
      engine::Random l_cRng = engine::Random::ForRun(m_nSeed, l_nRun);
      engine::RunOutcome l_cOutcome;
      try {
        l_cOutcome = l_pcEngine->Run(l_cRng, l_cWriter, l_cControl);
      } catch (const std::bad_alloc&) {
        // A run thread must not end the program; the run ends with an error instead.
        l_cOutcome.m_eEnd = engine::RunOutcome::Failed;
        l_cOutcome.m_sError = "a run needed more memory than there is";
      }
      m_nRunsEnded.fetch_add(1);
      // The finished run now counts as a whole in m_nRunsEnded; its partial progress goes back to
      // 0 so that it is not counted twice.
      m_adSlotProgress[p_nSlot].store(0.0);
      if (l_cOutcome.m_eEnd == engine::RunOutcome::Failed) {
        ReportFailure(l_cOutcome);
        // One failed run ends the whole batch, not just this thread.
        AbortSimulation();
      }
    }
  };
  if (p_nThreads <= 1) {
    l_fWork(0);
  } else {
    std::vector<std::thread> l_acThreads;
    for (unsigned long l_n = 0; l_n < p_nThreads; ++l_n) l_acThreads.emplace_back(l_fWork, l_n);
    // The work function refers to locals of this method, so all threads must have ended before it
    // returns.
    for (std::thread& l_c : l_acThreads) l_c.join();
  }
  // Takes back the overshoot: 10 runs from 0 on 4 threads can leave the counter at 14, but the
  // next run is 10.
  m_nNextRun = std::min(l_nNext.load(), l_nEnd);
  m_nFiringEventCount = static_cast<unsigned long>(m_pcCore->m_cResults.Firings());
  m_dCurrentTime = m_pcCore->m_cGrid.m_dEnd;
}

bool StochasticSimulator::ReadyToRun() const {
  if (!m_pcCore->m_pcModel) {
    Log(LOG_ERROR, wxT("runs need a successful Initialise first"));
    return false;
  }
  if (!IsSimulationRunning()) {
    Log(LOG_WARNING, wxT("runs start only while the simulation is marked as running"));
    return false;
  }
  return true;
}

// Does the next run in sequence and keeps its single trace. m_nRunsEnded is not reset, so repeated
// calls add up: with RunCount 4, the first finished run shows as 25 percent.
void StochasticSimulator::SimulateSingleRun() {
  if (!ReadyToRun()) return;
  m_nProgressRuns = static_cast<unsigned long>(ReadCount(wxT("RunCount"), 1, 1, 1000000000L));
  RunRange(m_nNextRun, 1, 1, true);
}

void StochasticSimulator::RunAllRuns() {
  if (!ReadyToRun()) return;
  const long l_nRuns = ReadCount(wxT("RunCount"), 1, 1, 1000000000L);
  // More threads than runs would be idle: 8 threads for 3 runs become 3.
  const long l_nThreads = std::min(ReadCount(wxT("ThreadCount"), 1, 1, static_cast<long>(kMaxThreads)), l_nRuns);
  m_nProgressRuns = static_cast<unsigned long>(l_nRuns);
  m_nRunsEnded = 0;
  // Run numbers go on from earlier runs: after one single run, a RunCount of 10 covers runs 1 to
  // 10, with new random streams.
  RunRange(m_nNextRun, static_cast<unsigned long>(l_nRuns), static_cast<unsigned long>(l_nThreads),
           m_nExportType >= EXPORT_SINGLE_TRACE);
}

// Adds the ended runs and the fractions of those under way: 2 ended and one at 0.5 out of 4 give
// 62.5. The divisor is at least 1, and the cap covers moments when the counters are read between
// two updates.
double StochasticSimulator::GetSimulationProgress() const {
  double l_dDone = static_cast<double>(m_nRunsEnded.load());
  for (const auto& l_d : m_adSlotProgress) l_dDone += l_d.load(std::memory_order_relaxed);
  const double l_dPercent = 100.0 * l_dDone / static_cast<double>(std::max(1UL, m_nProgressRuns.load()));
  return l_dPercent > 100 ? 100 : l_dPercent;
}

// Checks the position but not the value; NextFiring reads a negative value as 0.
bool StochasticSimulator::SetCurrentMarking(std::size_t p_nPlace, long p_nValue) {
  if (p_nPlace >= m_anCurrentMarking.size()) {
    Log(LOG_ERROR, wxString::Format(wxT("place position %zu is out of range (%zu places)"), p_nPlace,
                                    m_anCurrentMarking.size()));
    return false;
  }
  m_anCurrentMarking[p_nPlace] = p_nValue;
  return true;
}

// Picks the next firing from the current marking but does not apply it to m_anCurrentMarking; the
// caller does that with SetCurrentMarking. The result points to a member that the next call
// overwrites. Null means an error, not the end of the animation.
const AnimationRunElem* StochasticSimulator::NextFiring() {
  if (!m_pcCore->m_pcModel || !m_pcStep) {
    Log(LOG_ERROR, wxT("the next firing needs a successful Initialise first"));
    return nullptr;
  }
  const engine::CompiledModel& l_cModel = *m_pcCore->m_pcModel;
  if (m_anCurrentMarking.size() != l_cModel.PlaceCount()) {
    Log(LOG_ERROR, wxString::Format(wxT("the current marking has %zu values for %zu places"), m_anCurrentMarking.size(),
                                    l_cModel.PlaceCount()));
    return nullptr;
  }
  std::vector<std::int64_t> l_anMarking(m_anCurrentMarking.size());
  for (std::size_t l_n = 0; l_n < l_anMarking.size(); ++l_n)
    l_anMarking[l_n] = m_anCurrentMarking[l_n] > 0 ? m_anCurrentMarking[l_n] : 0;
  m_pcStep->Refresh(l_anMarking);
  const std::int32_t l_nT = m_pcStep->ChooseNext(*m_pcStepRng);
  m_cElem.time = m_pcStep->Time();
  m_cElem.transition = l_nT;
  // A negative index means that no transition was chosen: the end flag is set and the text stays
  // empty, since the index must not be used for a name.
  m_cElem.endFlag = l_nT < 0 ? 1 : 0;
  m_cElem.text = l_nT < 0 ? wxString() : wxString::FromUTF8(l_cModel.m_acTransitions[l_nT].m_sName.c_str());
  m_dCurrentTime = m_cElem.time;
  return &m_cElem;
}

}  // namespace krsim
