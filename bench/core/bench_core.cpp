/*
 * Times random integer draws and comma formatting of a fixed number text.
 */
#include <benchmark/benchmark.h>

#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"

static void BM_MTRandInt(benchmark::State& state) {
  // Constructed before the loop, so seeding stays untimed.
  MTRand l_rand(5489U);
  for (auto _ : state) benchmark::DoNotOptimize(l_rand.randInt());
}
BENCHMARK(BM_MTRandInt);

static void BM_FormatWithComma(benchmark::State& state) {
  wxString l_s = wxT("-12345678.25");
  // The result is otherwise unused; DoNotOptimize keeps the call from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(KR_FormatWithComma(l_s));
}
BENCHMARK(BM_FormatWithComma);

BENCHMARK_MAIN();
