// The exact simulator against the reference loops of DirectLoop.h on three workloads: (a)
// birth-death, (b) the 1000-species chain, (c) dimer decay over 20 runs. Ratios to read: the real
// time of BM_Exact/<workload>/engine over that of BM_Exact/<workload>/dm. Instruction counts per
// firing come from krsim_workload under callgrind.
#include <benchmark/benchmark.h>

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

void Register(const char* p_sName, Workload (*p_fWorkload)()) {
  benchmark::RegisterBenchmark(p_sName, BM_Exact, p_fWorkload)
      ->Arg(kEngine)->Arg(kDm)->Arg(kSdm)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(false);
}

const int s_nRegistered = [] {
  Register("BM_Exact/a_birth_death", BirthDeathWorkload);
  Register("BM_Exact/b_chain", ChainWorkload);
  Register("BM_Exact/c_dimer_x20", DimerWorkload);
  return 0;
}();

}  // namespace
