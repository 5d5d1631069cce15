// Speed of the simulator library against tight hand-written loops with the same model and random
// generator. Ratios to read: events_per_s of each Engine benchmark over its Tight twin.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "BenchNets.h"
#include "krsim/krsim.h"
#include "krsim/engine/TauLeap.h"

using namespace krsim_bench;

namespace {

// A minimal sum tree for the tight loops.
struct TightTree {
  // Number of leaves, a power of two not below the requested count, so that all leaves lie on one
  // level and Choose can stop as soon as its index reaches m_nLeaves.
  std::size_t m_nLeaves = 1;
  // Heap layout: the root is element 1, node n has children 2n and 2n + 1, and leaf i sits at
  // m_nLeaves + i. Element 0 is unused.
  std::vector<double> m_ad;
  // For 999 entries the loop stops at 1024 leaves and the array gets 2048 zeros; leaves beyond the
  // requested count stay zero and add nothing to any sum.
  explicit TightTree(std::size_t p_n) {
    while (m_nLeaves < p_n) m_nLeaves *= 2;
    m_ad.assign(2 * m_nLeaves, 0.0);
  }
  // Recomputes every sum on the path from the leaf to the root from its two children. Adding a
  // difference instead would let rounding errors pile up over many firings. p_n must be below
  // m_nLeaves.
  void Set(std::size_t p_n, double p_d) {
    std::size_t l_n = m_nLeaves + p_n;
    m_ad[l_n] = p_d;
    for (l_n /= 2; l_n >= 1; l_n /= 2) m_ad[l_n] = m_ad[2 * l_n] + m_ad[2 * l_n + 1];
  }
  // Walks down from the root to the leaf whose share of the running sum holds p_dTarget, which
  // must lie in [0, m_ad[1]). With four leaves of 10 and target 25, the left half holds 20, so the
  // walk goes right with 5 left; 5 < 10 then goes left, to leaf 2.
  std::size_t Choose(double p_dTarget) const {
    std::size_t l_n = 1;
    while (l_n < m_nLeaves) {
      // The strict comparison matters: a target of 0 passes by a left subtree whose sum is 0
      // instead of entering it.
      if (p_dTarget < m_ad[2 * l_n]) {
        l_n = 2 * l_n;
      } else {
        p_dTarget -= m_ad[2 * l_n];
        l_n = 2 * l_n + 1;
      }
    }
    return l_n - m_nLeaves;
  }
};

// Expects the total over all iterations, because kIsRate divides the counter by the measured time
// of the whole loop.
void ReportEvents(benchmark::State& p_cState, std::uint64_t p_nEvents) {
  p_cState.counters["events_per_s"] = benchmark::Counter(static_cast<double>(p_nEvents), benchmark::Counter::kIsRate);
}

// Runs of the library's direct method, one seed per iteration.
void EngineBench(benchmark::State& p_cState, const CompiledModel& p_cModel, double p_dEnd, std::size_t p_nIntervals,
                 int p_nIndexMode = 0) {
  // Built before the timed loop, so its construction does not count towards the events per second.
  EngineRuns l_cRuns(p_cModel, p_dEnd, p_nIntervals, p_nIndexMode);
  std::uint64_t l_nEvents = 0;
  std::uint64_t l_nSeed = 1;
  // Seeds run 1, 2, 3 and so on, as in the tight loops, so an engine benchmark and its twin go
  // through the same seed sequence.
  for (auto _ : p_cState) l_nEvents += l_cRuns.Run(l_nSeed++);
  ReportEvents(p_cState, l_nEvents);
}

// --- Decay chain of 1000 places, 10 tokens each, to t = 10 ---
// The reference (Tight) searches a sum tree; the linear and sorting references are in
// bench_direct.cpp.

void BM_Chain1000_Engine(benchmark::State& p_cState) { EngineBench(p_cState, *Compile(DecayChain(1000, 10)), 10, 10); }
BENCHMARK(BM_Chain1000_Engine)->Unit(benchmark::kMillisecond);

// Transition n moves one token from place n to place n + 1 at a rate equal to the count in place
// n. The last place only collects tokens, so 1000 places give 999 transitions and a starting total
// rate of 9990.
void BM_Chain1000_Tight(benchmark::State& p_cState) {
  const std::size_t l_nPlaces = 1000;
  std::uint64_t l_nEvents = 0;
  std::uint64_t l_nSeed = 1;
  for (auto _ : p_cState) {
    Random l_cRng(l_nSeed++);
    std::vector<std::int64_t> l_anX(l_nPlaces, 10);
    TightTree l_cTree(l_nPlaces - 1);
    for (std::size_t l_n = 0; l_n + 1 < l_nPlaces; ++l_n) l_cTree.Set(l_n, 10.0);
    double l_dTime = 0;
    for (;;) {
      const double l_dTotal = l_cTree.m_ad[1];
      l_dTime += l_cRng.Exponential(l_dTotal);
      // An event drawn past the end time is dropped before it changes the marking or the event
      // count.
      if (l_dTime > 10) break;
      const std::size_t l_nT = l_cTree.Choose(l_cRng.Uniform() * l_dTotal);
      --l_anX[l_nT];
      ++l_anX[l_nT + 1];
      l_cTree.Set(l_nT, static_cast<double>(l_anX[l_nT]));
      // Place 999 feeds no transition. When transition 998 fires, 998 + 2 < 1000 is false and the
      // update is skipped; otherwise leaf 999 would get a rate, and choosing it would index past
      // the end of l_anX.
      if (l_nT + 2 < l_nPlaces) l_cTree.Set(l_nT + 1, static_cast<double>(l_anX[l_nT + 1]));
      ++l_nEvents;
    }
    benchmark::DoNotOptimize(l_anX.data());
  }
  ReportEvents(p_cState, l_nEvents);
  p_cState.SetLabel("reference search: sum tree");
}
BENCHMARK(BM_Chain1000_Tight)->Unit(benchmark::kMillisecond);

// --- Dense net of 10 transitions over 5 places, to t = 20 ---

void BM_Dense10_Engine(benchmark::State& p_cState) { EngineBench(p_cState, *Compile(DenseNet()), 20, 10); }
BENCHMARK(BM_Dense10_Engine)->Unit(benchmark::kMillisecond);

void BM_Dense10_Tight(benchmark::State& p_cState) {
  // Transitions to evaluate again after each firing: those reading its input or output place.
  std::vector<std::vector<std::size_t>> l_aanDeps(10);
  for (std::size_t l_n = 0; l_n < 10; ++l_n)
    for (std::size_t l_m = 0; l_m < 10; ++l_m) {
      const std::size_t l_aTouched[] = {DenseShape::From(l_n), DenseShape::To(l_n)};
      // Both touched places can match the same l_m, for instance when it reads one and consumes
      // the other. The two checks for one l_m follow each other directly, so comparing with the
      // last entry is enough to keep duplicates out.
      for (std::size_t l_p : l_aTouched)
        if ((DenseShape::From(l_m) == l_p || DenseShape::Read(l_m) == l_p) &&
            (l_aanDeps[l_n].empty() || l_aanDeps[l_n].back() != l_m))
          l_aanDeps[l_n].push_back(l_m);
    }
  std::uint64_t l_nEvents = 0;
  std::uint64_t l_nSeed = 1;
  for (auto _ : p_cState) {
    Random l_cRng(l_nSeed++);
    double l_adX[5] = {100, 100, 100, 100, 100};
    double l_adH[10];
    // The rate is zero unless both places hold at least one token, which keeps counts from going
    // negative. At the start each of the ten rates is 0.01 * 100 * 100 = 100.
    auto l_fHazard = [&](std::size_t p_n) {
      const double l_dFrom = l_adX[DenseShape::From(p_n)];
      const double l_dRead = l_adX[DenseShape::Read(p_n)];
      return l_dFrom >= 1 && l_dRead >= 1 ? 0.01 * l_dFrom * l_dRead : 0.0;
    };
    for (std::size_t l_n = 0; l_n < 10; ++l_n) l_adH[l_n] = l_fHazard(l_n);
    double l_dTime = 0;
    for (;;) {
      // Summed afresh for each event from the ten stored rates, so the total carries no rounding
      // error from one event to the next.
      double l_dTotal = 0;
      for (double l_d : l_adH) l_dTotal += l_d;
      l_dTime += l_cRng.Exponential(l_dTotal);
      if (l_dTime > 20) break;
      const double l_dTarget = l_cRng.Uniform() * l_dTotal;
      double l_dSum = 0;
      std::size_t l_nT = 0;
      for (std::size_t l_n = 0; l_n < 10; ++l_n) {
        // Without this skip a target of 0 would pick a leading transition of rate zero, since 0 >=
        // 0 already ends the search. It also means l_nT is set only to transitions that can fire.
        if (l_adH[l_n] <= 0) continue;
        l_dSum += l_adH[l_n];
        l_nT = l_n;
        if (l_dSum >= l_dTarget) break;
      }
      l_adX[DenseShape::From(l_nT)] -= 1;
      l_adX[DenseShape::To(l_nT)] += 1;
      // Has to follow both marking updates, as l_fHazard reads l_adX directly. Rates outside the
      // list depend on neither changed place and stay valid.
      for (std::size_t l_nD : l_aanDeps[l_nT]) l_adH[l_nD] = l_fHazard(l_nD);
      ++l_nEvents;
    }
    benchmark::DoNotOptimize(l_adX);
  }
  ReportEvents(p_cState, l_nEvents);
}
BENCHMARK(BM_Dense10_Tight)->Unit(benchmark::kMillisecond);

// --- Random sparse net of 10^4 transitions: sum tree against linear search ---

RawModel SparseNet() {
  RawModel l_c;
  // The fixed seed yields the same net on every call. Rate, input place and output place are drawn
  // in that order for each transition, so reordering the draws would change the net.
  Random l_cRng(5);
  const std::size_t l_n = 10000;
  for (std::size_t l_p = 0; l_p < l_n; ++l_p) {
    l_c.m_asPlaceNames.push_back(P(l_p));
    l_c.m_adInitialMarking.push_back(20);
  }
  for (std::size_t l_t = 0; l_t < l_n; ++l_t) {
    char l_ac[64];
    std::snprintf(l_ac, sizeof l_ac, "MassAction(%.6f)", 0.1 + l_cRng.Uniform());
    l_c.m_acTransitions.push_back({T(l_t), l_ac, kKindStochastic});
    // Places are drawn independently, so several transitions may share an input place while other
    // places feed none.
    AddArc(l_c, true, T(l_t), P(l_cRng.Below(l_n)), 1);
    AddArc(l_c, false, T(l_t), P(l_cRng.Below(l_n)), 1);
  }
  return l_c;
}

void BM_Sparse10000(benchmark::State& p_cState) {
  // Compiled on the first call only and then shared by both arguments and by the repeated calls
  // the benchmark library makes to settle its iteration count.
  static auto s_pcModel = Compile(SparseNet());
  // The argument goes through as the index mode: 2 selects the sum tree and 1 the linear search,
  // on the same net and the same seed sequence.
  EngineBench(p_cState, *s_pcModel, 0.5, 5, static_cast<int>(p_cState.range(0)));
  p_cState.SetLabel(p_cState.range(0) == 2 ? "sum tree" : "linear search");
}
BENCHMARK(BM_Sparse10000)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// --- Result recording: 10 against 10^4 output intervals ---

void BM_Recording(benchmark::State& p_cState) {
  static auto s_pcModel = Compile(DecayChain(100, 10));
  // Only the number of intervals differs between the two arguments, 10 time units apart against
  // 0.01, so a difference in time per run points to the recording.
  EngineBench(p_cState, *s_pcModel, 100, static_cast<std::size_t>(p_cState.range(0)));
}
BENCHMARK(BM_Recording)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- Rate-function evaluation against a native lambda ---

// The rate function of the comparisons, k*A*B/(Km+A) with k = 2.5 and Km = 0.7, compiled.
bool CompileRateEvalFunction(Program& p_cProgram, std::string& p_sError) {
  std::unordered_map<std::string, double> l_mParams{{"k", 2.5}, {"Km", 0.7}};
  // The numbers are positions in the marking array given to Eval: A is element 0 and B element 1,
  // the same order the native lambda reads.
  std::unordered_map<std::string, std::int32_t> l_mPlaces{{"A", 0}, {"B", 1}};
  CompileScope l_cScope;
  l_cScope.m_pmParameters = &l_mParams;
  l_cScope.m_pmPlaces = &l_mPlaces;
  return CompileExpression("k*A*B/(Km+A)", l_cScope, p_cProgram, p_sError);
}

void BM_RateEval_Compiled(benchmark::State& p_cState) {
  Program l_cProgram;
  std::string l_sError;
  // An error set before the loop makes the loop run no iteration, so a program that failed to
  // compile is not evaluated.
  if (!CompileRateEvalFunction(l_cProgram, l_sError)) p_cState.SkipWithError(l_sError.c_str());
  double l_adM[2] = {3, 4};
  const EvalContext l_cCtx{l_adM, 0, 0, 1};
  std::uint64_t l_n = 0;
  double l_dLast = 0;
  // Independent inputs cycle through 1 to 1024: l_n = 1023 gives 1024 and l_n = 1024 gives 1
  // again. Chained inputs stay near 1: with B = 4 the result is about 5.88, and 5.88e-12 is small
  // but still large enough to change the double 1.
  const bool l_bChained = p_cState.range(0) == 1;
  for (auto _ : p_cState) {
    // Chained: each input depends on the last result, so evaluations cannot overlap.
    l_adM[0] = l_bChained ? 1 + l_dLast * 1e-12 : static_cast<double>(1 + (l_n & 1023));
    ++l_n;
    l_dLast = l_cProgram.Eval(l_cCtx);
    benchmark::DoNotOptimize(l_dLast);
  }
  p_cState.counters["evals_per_s"] = benchmark::Counter(static_cast<double>(l_n), benchmark::Counter::kIsRate);
  p_cState.SetLabel(l_bChained ? "chained" : "independent");
}
BENCHMARK(BM_RateEval_Compiled)->Arg(0)->Arg(1);

void BM_RateEval_Native(benchmark::State& p_cState) {
  // Reading the constants through volatile keeps the compiler from folding their values into the
  // lambda, which would give it an advantage over a rate function built at run time.
  volatile double l_dKSource = 2.5;
  volatile double l_dKmSource = 0.7;
  const double l_dK = l_dKSource;
  const double l_dKm = l_dKmSource;
  auto l_fRate = [l_dK, l_dKm](const double* p_pdM) { return l_dK * p_pdM[0] * p_pdM[1] / (l_dKm + p_pdM[0]); };
  double l_adM[2] = {3, 4};
  std::uint64_t l_n = 0;
  double l_dLast = 0;
  const bool l_bChained = p_cState.range(0) == 1;
  for (auto _ : p_cState) {
    l_adM[0] = l_bChained ? 1 + l_dLast * 1e-12 : static_cast<double>(1 + (l_n & 1023));
    ++l_n;
    // Makes the compiler treat the array as read and possibly changed here, so the lambda loads
    // both inputs from memory and B cannot be taken as the constant 4.
    benchmark::DoNotOptimize(l_adM);
    l_dLast = l_fRate(l_adM);
    benchmark::DoNotOptimize(l_dLast);
  }
  p_cState.counters["evals_per_s"] = benchmark::Counter(static_cast<double>(l_n), benchmark::Counter::kIsRate);
  p_cState.SetLabel(l_bChained ? "chained" : "independent");
}
BENCHMARK(BM_RateEval_Native)->Arg(0)->Arg(1);

// The two side by side: blocks of 2^20 evaluations of the compiled function and of the lambda
// alternate (which goes first alternating too) over 15 repetitions, each timed on the thread's
// processor clock; ratio is the median of the repetitions' compiled-over-lambda ratios, with its
// least and greatest. Both give the same results on the inputs of the loop, or the benchmark fails.
void BM_RateEval_Ratio(benchmark::State& p_cState) {
  Program l_cProgram;
  std::string l_sError;
  if (!CompileRateEvalFunction(l_cProgram, l_sError)) return p_cState.SkipWithError(l_sError.c_str());
  volatile double l_dKSource = 2.5, l_dKmSource = 0.7;
  const double l_dK = l_dKSource, l_dKm = l_dKmSource;
  auto l_fRate = [l_dK, l_dKm](const double* p_pdM) { return l_dK * p_pdM[0] * p_pdM[1] / (l_dKm + p_pdM[0]); };
  const bool l_bChained = p_cState.range(0) == 1;
  auto l_fnSeconds = [] {
    timespec l_cNow{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
    return static_cast<double>(l_cNow.tv_sec) + 1e-9 * static_cast<double>(l_cNow.tv_nsec);
  };
  // A multiple of 1024, so a block in independent mode covers each input equally often, 1024
  // times.
  constexpr std::uint64_t kBlock = 1u << 20;
  // The same loops as BM_RateEval_Compiled and BM_RateEval_Native.
  auto l_fnCompiled = [&] {
    double l_adM[2] = {3, 4};
    const EvalContext l_cCtx{l_adM, 0, 0, 1};
    double l_dLast = 0;
    for (std::uint64_t l_n = 0; l_n < kBlock; ++l_n) {
      l_adM[0] = l_bChained ? 1 + l_dLast * 1e-12 : static_cast<double>(1 + (l_n & 1023));
      l_dLast = l_cProgram.Eval(l_cCtx);
      benchmark::DoNotOptimize(l_dLast);
    }
  };
  auto l_fnNative = [&] {
    double l_adM[2] = {3, 4};
    double l_dLast = 0;
    for (std::uint64_t l_n = 0; l_n < kBlock; ++l_n) {
      l_adM[0] = l_bChained ? 1 + l_dLast * 1e-12 : static_cast<double>(1 + (l_n & 1023));
      benchmark::DoNotOptimize(l_adM);
      l_dLast = l_fRate(l_adM);
      benchmark::DoNotOptimize(l_dLast);
    }
  };
  // Checked before any timing, over all inputs of the independent loop. The comparison is exact,
  // so a difference in the last bit is enough to fail.
  for (int l_n = 0; l_n < 1024; ++l_n) {
    const double l_adM[2] = {static_cast<double>(1 + l_n), 4};
    if (l_cProgram.Eval(EvalContext{l_adM, 0, 0, 1}) != l_fRate(l_adM))
      return p_cState.SkipWithError("the compiled function and the lambda disagree");
  }
  std::vector<double> l_adRatio;
  for (auto _ : p_cState) {
    for (int l_nRep = 0; l_nRep < 15; ++l_nRep) {
      double l_dCompiled = 0, l_dNative = 0;
      for (int l_nSide = 0; l_nSide < 2; ++l_nSide) {
        const double l_dStart = l_fnSeconds();
        // Even repetitions run the compiled block first and odd ones the lambda: in repetition 1,
        // side 0 gives true == false, so the lambda goes first.
        if ((l_nSide == 0) == (l_nRep % 2 == 0)) {
          l_fnCompiled();
          l_dCompiled = l_fnSeconds() - l_dStart;
        } else {
          l_fnNative();
          l_dNative = l_fnSeconds() - l_dStart;
        }
      }
      // Each ratio comes from two neighbouring blocks, so a slow change in machine speed affects
      // both halves about equally.
      l_adRatio.push_back(l_dCompiled / l_dNative);
    }
  }
  std::sort(l_adRatio.begin(), l_adRatio.end());
  // With one iteration there are 15 sorted ratios and element 7 is the middle one. An even number
  // would give the upper of the two middle values.
  p_cState.counters["ratio"] = l_adRatio[l_adRatio.size() / 2];
  p_cState.counters["ratio_min"] = l_adRatio.front();
  p_cState.counters["ratio_max"] = l_adRatio.back();
  p_cState.SetLabel(l_bChained ? "chained" : "independent");
}
// One iteration is enough because the function repeats its blocks itself; the time shown covers
// all 30 blocks, and the counters carry the result.
BENCHMARK(BM_RateEval_Ratio)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Tau-leaping against the direct method: birth-death at lambda/mu = 10^5 to t = 100 ---

RawModel BirthDeath(double p_dLambda) {
  RawModel l_c;
  l_c.m_asPlaceNames = {"X"};
  // Deaths occur at rate 1 * X and births at p_dLambda, so X starts at its long-run mean and the
  // run has no initial transient.
  l_c.m_adInitialMarking = {p_dLambda};
  char l_ac[64];
  // 17 significant digits let the rate text read back as the same double; 1e5 is written as
  // 100000.
  std::snprintf(l_ac, sizeof l_ac, "%.17g", p_dLambda);
  l_c.m_acTransitions.push_back({"birth", l_ac, kKindStochastic});
  l_c.m_acTransitions.push_back({"death", "MassAction(1)", kKindStochastic});
  AddArc(l_c, false, "birth", "X", 1);
  AddArc(l_c, true, "death", "X", 1);
  return l_c;
}

void BM_BirthDeath1e5_Gillespie(benchmark::State& p_cState) {
  static auto s_pcModel = Compile(BirthDeath(1e5));
  std::uint64_t l_nSeed = 1;
  for (auto _ : p_cState) benchmark::DoNotOptimize(EngineRun(*s_pcModel, 100, 100, l_nSeed++));
}
// A run has about 1e5 births and 1e5 deaths per time unit, so about 2 * 10^7 firings up to t =
// 100; two iterations keep the total time bounded.
BENCHMARK(BM_BirthDeath1e5_Gillespie)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BirthDeath1e5_TauLeaping(benchmark::State& p_cState) {
  static auto s_pcModel = Compile(BirthDeath(1e5));
  std::uint64_t l_nSeed = 1;
  const OutputGrid l_cGrid{0, 1, 100, 100};
  for (auto _ : p_cState) {
    // Store, writer and run are created anew in each iteration, so their set-up is part of the
    // measured time. The store is sized from the same grid that the writer and the run receive.
    ResultStore l_cStore;
    l_cStore.Reset(l_cGrid.Rows(), 1, 2);
    RowWriter l_cWriter(l_cGrid, *s_pcModel, l_cStore, false);
    TauLeapRun l_cRun(*s_pcModel, l_cGrid, TauLeapSettings());
    Random l_cRng(l_nSeed++);
    l_cRun.Run(l_cRng, l_cWriter, RunControl{});
    benchmark::DoNotOptimize(l_cStore.Firings());
  }
}
BENCHMARK(BM_BirthDeath1e5_TauLeaping)->Unit(benchmark::kMillisecond);

// --- RunAllRuns on 1 and 2 threads: 1000 runs of a birth-death net, 20000 events each ---

void BM_RunAllRuns1000(benchmark::State& p_cState) {
  for (auto _ : p_cState) {
    // The simulator is built, configured and initialised inside the loop, so the time covers the
    // whole path and not just the runs.
    krsim::Gillespie l_cSim;
    l_cSim.SetPlaceNames(std::vector<wxString>{wxT("X")});
    // Starting at 100, the balance point of birth rate 100 and death rate 1 * X, gives about 200
    // events per time unit, hence 20000 over 100 units.
    l_cSim.SetInitialMarking(std::vector<long>{100});
    l_cSim.AddTransition(wxT("birth"), wxT("100"), krsim::STOCHASTIC_TRANSITION);
    l_cSim.AddTransition(wxT("death"), wxT("MassAction(1)"), krsim::STOCHASTIC_TRANSITION);
    l_cSim.AddPostArcConstant(wxT("birth"), wxT("X"), 1.0);
    l_cSim.AddPreArcConstant(wxT("death"), wxT("X"), krsim::STANDARD_ARC, 1.0);
    l_cSim.m_dOutputEnd = 100;
    l_cSim.m_dOutputStep = 1;
    l_cSim.GetSimulatorOptions()->GetOption(wxT("RunCount"))->SetValue(wxT("1000"));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("ThreadCount"))->SetValue(wxString::Format("%ld", p_cState.range(0)));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("3"));
    if (!l_cSim.Initialise(true)) p_cState.SkipWithError("Initialise failed");
    l_cSim.SetSimulationRunning(true);
    l_cSim.RunAllRuns();
    benchmark::DoNotOptimize(l_cSim.GetFinishedRunCount());
  }
}
// Wall-clock time is needed here: the default processor time counts the calling thread only and
// would miss work done on other threads.
BENCHMARK(BM_RunAllRuns1000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
