// An atomic proposition of five comparisons counted over 100,000 result rows, against the same
// formula written as a C++ lambda (the reference).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "kr_ds/formulas/KR_DS_ApFormula.h"
#include "kr_ds/formulas/KR_DS_ApGrammar.h"

namespace {

// Counts the rows for which one formula holds in two ways, through a KR_DS_ApFormula built from
// parsed text and through plain C++ comparisons. The generator's seed is fixed, so the benchmarks
// all work on equal tables. Rows and formula are made before the timing loop starts, so neither
// generation nor parsing is measured. The last benchmark runs both ways side by side and reports
// an error if the counts differ.
const size_t kRows = 100000;

std::vector<std::vector<double>> Rows() {
  std::mt19937 l_cGen(45);
  std::uniform_int_distribution<int> l_cValue(0, 12);
  std::vector<std::vector<double>> l_vRows(kRows, std::vector<double>(5));
  for (auto& l_rRow : l_vRows)
    for (double& l_rValue : l_rRow) l_rValue = l_cValue(l_cGen);
  return l_vRows;
}

// Places and parameters are cleared first because this runs once per benchmark that needs the
// tree. The number given with each name is its column in a row: P1 is column 0, which the lambda
// reads as r[0]. If parsing yields no tree, at(0) throws.
rfdag::RFDAG Formula() {
  client::ClearPlaces();
  client::ClearParameters();
  for (uint32_t p = 0; p < 5; ++p) client::AddPlace("P" + std::to_string(p + 1), p);
  std::vector<rfdag::RFDAG> l_vTrees;
  client::ParseFormulas("P1 > 3 & P2 <= 10 | P3 = 0 & P4 != P5 & P5 >= 0.5 * P1", l_vTrees);
  return l_vTrees.at(0);
}

void BM_ApFormulaOverRows(benchmark::State& p_state) {
  const auto l_vRows = Rows();
  KR_DS_ApFormula l_cFormula(nullptr, Formula());
  for (auto _ : p_state) {
    long l_nHolds = 0;
    for (const auto& l_rRow : l_vRows) l_nHolds += l_cFormula.PostEvaluate(&l_rRow) > 0;
    benchmark::DoNotOptimize(l_nHolds);
  }
  p_state.SetItemsProcessed(p_state.iterations() * kRows);
}
BENCHMARK(BM_ApFormulaOverRows)->Unit(benchmark::kMillisecond);

void BM_LambdaOverRows(benchmark::State& p_state) {
  const auto l_vRows = Rows();
  // The logic operators share one precedence and group to the left.
  auto l_fFormula = [](const std::vector<double>& r) {
    // The brackets matter: for the row 4, 10, 5, 1, 1 the first pair holds, but r[3] != r[4] fails
    // and the result is 0. With C++ precedence the first pair alone would make it true.
    return ((((r[0] > 3 && r[1] <= 10) || r[2] == 0) && r[3] != r[4]) && r[4] >= 0.5 * r[0]) ? 1.0 : 0.0;
  };
  for (auto _ : p_state) {
    long l_nHolds = 0;
    for (const auto& l_rRow : l_vRows) l_nHolds += l_fFormula(l_rRow) > 0;
    benchmark::DoNotOptimize(l_nHolds);
  }
  p_state.SetItemsProcessed(p_state.iterations() * kRows);
}
BENCHMARK(BM_LambdaOverRows)->Unit(benchmark::kMillisecond);

// Both count the same rows.
void BM_SameCount(benchmark::State& p_state) {
  const auto l_vRows = Rows();
  KR_DS_ApFormula l_cFormula(nullptr, Formula());
  long l_nTree = 0, l_nLambda = 0;
  for (auto _ : p_state) {
    // Reset in each pass, so the counts compared below cover the table once.
    l_nTree = l_nLambda = 0;
    for (const auto& r : l_vRows) {
      l_nTree += l_cFormula.PostEvaluate(&r) > 0;
      l_nLambda += (((r[0] > 3 && r[1] <= 10) || r[2] == 0) && r[3] != r[4]) && r[4] >= 0.5 * r[0];
    }
  }
  if (l_nTree != l_nLambda) p_state.SkipWithError("the formula and the lambda count differently");
  p_state.counters["holds"] = static_cast<double>(l_nTree);
}
BENCHMARK(BM_SameCount)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
