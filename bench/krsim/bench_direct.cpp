// The exact simulator against the reference loops of DirectLoop.h on three workloads: (a)
// birth-death, (b) the 1000-species chain, (c) dimer decay over 20 runs. BM_Exact times each of
// engine, dm and sdm on its own; BM_Ratio runs engine, dm and sdm in turn within every iteration and
// reports engine/dm and sdm/dm of the thread's CPU time, so that load from other programs falls on
// all three alike; its repetitions give the spread. Instruction counts per firing come from
// krsim_workload under callgrind.
#include <benchmark/benchmark.h>
#include <time.h>

#include "BenchNets.h"

using namespace krsim_bench;

namespace {

enum Runner { kEngine = 0, kDm = 1, kSdm = 2 };

void BM_Exact(benchmark::State& p_cState, Workload (*p_fWorkload)()) {
  const Workload l_cLoad = p_fWorkload();
  const Runner l_eRunner = static_cast<Runner>(p_cState.range(0));
  std::uint64_t l_nFirings = 0;
  std::uint64_t l_nSeed = 1;
  if (l_eRunner == kEngine) {
    auto l_pcModel = Compile(l_cLoad.m_cNet.Raw());
    EngineRuns l_cRuns(*l_pcModel, l_cLoad.m_dEnd, l_cLoad.m_nIntervals);
    for (auto _ : p_cState)
      for (int l_n = 0; l_n < l_cLoad.m_nRuns; ++l_n) l_nFirings += l_cRuns.Run(l_nSeed++);
  } else {
    const RefNet l_cRef = l_cLoad.m_cNet.Ref();
    DmLoop l_cDm(l_cRef);
    SdmLoop l_cSdm(l_cRef);
    for (auto _ : p_cState)
      for (int l_n = 0; l_n < l_cLoad.m_nRuns; ++l_n)
        l_nFirings += l_eRunner == kDm ? l_cDm.Run(l_nSeed++, l_cLoad.m_dEnd, l_cLoad.m_nIntervals)
                                       : l_cSdm.Run(l_nSeed++, l_cLoad.m_dEnd, l_cLoad.m_nIntervals);
  }
  p_cState.SetLabel(l_eRunner == kEngine ? "engine" : l_eRunner == kDm ? "dm (linear search)" : "sdm (sorting search)");
  p_cState.counters["firings"] =
      benchmark::Counter(static_cast<double>(l_nFirings), benchmark::Counter::kAvgIterations);
  p_cState.counters["ns_per_firing"] = benchmark::Counter(
      static_cast<double>(l_nFirings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

double ThreadSeconds() {
  timespec l_c;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_c);
  return static_cast<double>(l_c.tv_sec) + 1e-9 * static_cast<double>(l_c.tv_nsec);
}

void BM_Ratio(benchmark::State& p_cState, Workload (*p_fWorkload)()) {
  const Workload l_cLoad = p_fWorkload();
  auto l_pcModel = Compile(l_cLoad.m_cNet.Raw());
  EngineRuns l_cRuns(*l_pcModel, l_cLoad.m_dEnd, l_cLoad.m_nIntervals);
  const RefNet l_cRef = l_cLoad.m_cNet.Ref();
  DmLoop l_cDm(l_cRef);
  SdmLoop l_cSdm(l_cRef);
  double l_adSeconds[3] = {0, 0, 0};
  std::uint64_t l_nSeed = 1;
  for (auto _ : p_cState) {
    for (int l_n = 0; l_n < l_cLoad.m_nRuns; ++l_n, ++l_nSeed) {
      double l_d = ThreadSeconds();
      benchmark::DoNotOptimize(l_cRuns.Run(l_nSeed));
      l_adSeconds[0] += ThreadSeconds() - l_d;
      l_d = ThreadSeconds();
      benchmark::DoNotOptimize(l_cDm.Run(l_nSeed, l_cLoad.m_dEnd, l_cLoad.m_nIntervals));
      l_adSeconds[1] += ThreadSeconds() - l_d;
      l_d = ThreadSeconds();
      benchmark::DoNotOptimize(l_cSdm.Run(l_nSeed, l_cLoad.m_dEnd, l_cLoad.m_nIntervals));
      l_adSeconds[2] += ThreadSeconds() - l_d;
    }
  }
  p_cState.counters["engine_over_dm"] = l_adSeconds[0] / l_adSeconds[1];
  p_cState.counters["sdm_over_dm"] = l_adSeconds[2] / l_adSeconds[1];
}

void Register(const char* p_sName, Workload (*p_fWorkload)()) {
  benchmark::RegisterBenchmark(p_sName, BM_Exact, p_fWorkload)
      ->Arg(kEngine)->Arg(kDm)->Arg(kSdm)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(false);
}

void RegisterRatio(const char* p_sName, Workload (*p_fWorkload)()) {
  benchmark::RegisterBenchmark(p_sName, BM_Ratio, p_fWorkload)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
}

const int s_nRegistered = [] {
  Register("BM_Exact/a_birth_death", BirthDeathWorkload);
  Register("BM_Exact/b_chain", ChainWorkload);
  Register("BM_Exact/c_dimer_x20", DimerWorkload);
  RegisterRatio("BM_Ratio/a_birth_death", BirthDeathWorkload);
  RegisterRatio("BM_Ratio/b_chain", ChainWorkload);
  RegisterRatio("BM_Ratio/c_dimer_x20", DimerWorkload);
  return 0;
}();

}  // namespace
