// The exact simulator against the tight direct-method loop kept with the test data
// (tests/data/outside/perf), on that loop's own model files and spans: birth-death to t = 1000, the
// chain of 1000 reactions to t = 100, dimerisation to t = 30 over 20 runs. Every repetition runs
// the simulator over all runs of a model, timed on the thread's CPU clock, then the loop in "dm"
// mode as a child process, which prints its own simulation CPU time; the two alternate, so load
// from other programs falls on both alike. engine_over_dm is the simulator's time divided by the
// loop's; the median, min and max over the repetitions give the figure and its spread.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchNets.h"

using namespace krsim_bench;

namespace {

struct FileModel {
  const char* m_sFile;
  double m_dEnd;
  int m_nRuns;
};

const FileModel s_acModels[] = {{"birth_death.txt", 1000, 1}, {"chain1000.txt", 100, 1}, {"dimer.txt", 30, 20}};

std::string PerfDir() { return KORVEL_SSA_MODELS "/"; }

// Reads "N M", N initial counts, then M lines "k nr (s c)... np (s c)...".
bool ReadModel(const std::string& p_sPath, ReactionNet& p_cNet) {
  std::ifstream l_cIn(p_sPath);
  std::size_t l_nSpecies = 0;
  std::size_t l_nReactions = 0;
  if (!(l_cIn >> l_nSpecies >> l_nReactions)) return false;
  p_cNet.m_anInitial.assign(l_nSpecies, 0);
  for (auto& l_n : p_cNet.m_anInitial)
    if (!(l_cIn >> l_n)) return false;
  auto l_fSide = [&](std::vector<std::pair<std::size_t, int>>& p_acSide) {
    std::size_t l_nCount = 0;
    if (!(l_cIn >> l_nCount)) return false;
    for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) {
      std::size_t l_nS = 0;
      int l_nC = 0;
      if (!(l_cIn >> l_nS >> l_nC) || l_nS >= l_nSpecies) return false;
      p_acSide.emplace_back(l_nS, l_nC);
    }
    return true;
  };
  for (std::size_t l_r = 0; l_r < l_nReactions; ++l_r) {
    ReactionNet::Reaction l_c{};
    if (!(l_cIn >> l_c.m_dRate) || !l_fSide(l_c.m_acIn) || !l_fSide(l_c.m_acOut)) return false;
    p_cNet.m_acReactions.push_back(l_c);
  }
  return true;
}

double ThreadSeconds() {
  timespec l_c;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_c);
  return static_cast<double>(l_c.tv_sec) + 1e-9 * static_cast<double>(l_c.tv_nsec);
}

// Runs the loop and returns the simulation CPU time it prints, or a negative value.
double LoopSeconds(const std::string& p_sModel, const FileModel& p_cModel, std::uint64_t p_nSeed) {
  char l_acCommand[4096];
  std::snprintf(l_acCommand, sizeof l_acCommand, "'%s' '%s' dm %.17g %d %llu", KORVEL_SSA_LOOP, p_sModel.c_str(),
                p_cModel.m_dEnd, p_cModel.m_nRuns, static_cast<unsigned long long>(p_nSeed));
  FILE* l_pf = popen(l_acCommand, "r");
  if (l_pf == nullptr) return -1;
  double l_dSeconds = -1;
  char l_acLine[512];
  while (std::fgets(l_acLine, sizeof l_acLine, l_pf) != nullptr) {
    double l_d = 0;
    if (std::sscanf(l_acLine, "sim_cpu_seconds %lf", &l_d) == 1) l_dSeconds = l_d;
  }
  return pclose(l_pf) == 0 ? l_dSeconds : -1;
}

void BM_Files(benchmark::State& p_cState, const FileModel* p_pcModel) {
  const std::string l_sDir = PerfDir();
  const std::string l_sPath = l_sDir + p_pcModel->m_sFile;
  ReactionNet l_cNet;
  if (l_sDir.empty() || !ReadModel(l_sPath, l_cNet)) {
    p_cState.SkipWithError(("no model " + l_sPath + " (tests/data/outside/perf)").c_str());
    return;
  }
  auto l_pcModel = Compile(l_cNet.Raw());
  if (!l_pcModel) {
    p_cState.SkipWithError("the model did not compile");
    return;
  }
  // Ten intervals, as the loop records eleven points.
  EngineRuns l_cRuns(*l_pcModel, p_pcModel->m_dEnd, 10);
  std::uint64_t l_nSeed = 1;
  double l_dEngine = 0;
  double l_dLoop = 0;
  std::uint64_t l_nFirings = 0;
  for (auto _ : p_cState) {
    const double l_d = ThreadSeconds();
    for (int l_n = 0; l_n < p_pcModel->m_nRuns; ++l_n) l_nFirings += l_cRuns.Run(l_nSeed + l_n);
    l_dEngine += ThreadSeconds() - l_d;
    const double l_dRun = LoopSeconds(l_sPath, *p_pcModel, l_nSeed);
    if (l_dRun <= 0) {
      p_cState.SkipWithError("the reference loop did not run");
      return;
    }
    l_dLoop += l_dRun;
    l_nSeed += static_cast<std::uint64_t>(p_pcModel->m_nRuns);
  }
  p_cState.counters["engine_over_dm"] = l_dEngine / l_dLoop;
  p_cState.counters["engine_s"] = l_dEngine / static_cast<double>(p_cState.iterations());
  p_cState.counters["dm_s"] = l_dLoop / static_cast<double>(p_cState.iterations());
  p_cState.counters["firings"] = static_cast<double>(l_nFirings) / static_cast<double>(p_cState.iterations());
}

double Min(const std::vector<double>& p_ad) { return *std::min_element(p_ad.begin(), p_ad.end()); }
double Max(const std::vector<double>& p_ad) { return *std::max_element(p_ad.begin(), p_ad.end()); }

const int s_nRegistered = [] {
  for (const FileModel& l_c : s_acModels)
    benchmark::RegisterBenchmark((std::string("BM_SsaFiles/") + l_c.m_sFile).c_str(), BM_Files, &l_c)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
