// Value attributes of long lists: reading and writing a list value string, and comparing two
// lists as multisets, for growing numbers of entries (all of them should grow linearly).
#include <benchmark/benchmark.h>

#include "kr_ds/attributes/KR_DS_ListAttribute.h"

namespace {
// n distinct entries, every second one counted twice.
wxString ListText(int64_t p_nEntries) {
  wxString l_sText;
  for (int64_t i = 0; i < p_nEntries; ++i)
    l_sText << (i % 2 ? wxT("(2) d") : wxT("e")) << i << wxT("; ");
  return l_sText;
}

void BM_ListRead(benchmark::State& p_state) {
  wxString l_sText = ListText(p_state.range(0));
  for (auto _ : p_state) {
    KR_DS_ListAttribute l_cList(wxT("L"), l_sText, false);
    benchmark::DoNotOptimize(l_cList.GetCount());
  }
  p_state.SetComplexityN(p_state.range(0));
}

void BM_ListWrite(benchmark::State& p_state) {
  KR_DS_ListAttribute l_cList(wxT("L"), ListText(p_state.range(0)), false);
  for (auto _ : p_state) benchmark::DoNotOptimize(l_cList.GetValueString());
  p_state.SetComplexityN(p_state.range(0));
}

void BM_ListEquals(benchmark::State& p_state) {
  KR_DS_ListAttribute l_cA(wxT("L"), ListText(p_state.range(0)), false);
  KR_DS_ListAttribute l_cB(wxT("L"), l_cA.GetValueString(), false);
  for (auto _ : p_state) benchmark::DoNotOptimize(l_cA.Equals(&l_cB, true, true, true));
  p_state.SetComplexityN(p_state.range(0));
}
}  // namespace

BENCHMARK(BM_ListRead)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();
BENCHMARK(BM_ListWrite)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();
BENCHMARK(BM_ListEquals)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();
BENCHMARK_MAIN();
