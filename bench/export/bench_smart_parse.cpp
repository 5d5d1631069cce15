// The check of a CTL query nested d brackets deep, d from 4 to 14: the time per depth and the
// ratio of each depth's time to the one before (a ratio near 1 means nesting costs little;
// an ordered-choice parse without remembered results multiplies it at every level).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "export/smart/KR_CTL_SMART.h"

namespace {

double SecondsToCheck(KR_CTL_SMART& p_rCTL, const wxString& p_sQuery, bool* p_pbOk) {
  std::vector<double> l_vTimes;
  for (int i = 0; i < 5; ++i) {
    const auto l_tStart = std::chrono::steady_clock::now();
    *p_pbOk = p_rCTL.CTL_Check(p_sQuery).IsEmpty();
    l_vTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - l_tStart).count());
  }
  std::sort(l_vTimes.begin(), l_vTimes.end());
  return l_vTimes[l_vTimes.size() / 2];
}

void BM_CtlCheckByDepth(benchmark::State& p_state) {
  KR_CTL_SMART l_cCTL;
  wxArrayString l_asPlaces;
  l_asPlaces.Add(wxT("p"));
  l_asPlaces.Add(wxT("q"));
  l_cCTL.SetPlacenamelist(l_asPlaces);
  for (auto _ : p_state) {
    double l_dPrevious = 0;
    for (int l_nDepth = 4; l_nDepth <= 14; ++l_nDepth) {
      const wxString l_sQuery =
          wxString(wxT('('), l_nDepth) + wxT("p > 0 & EF q > 1") + wxString(wxT(')'), l_nDepth) + wxT(";");
      bool l_bOk = false;
      const double l_dSeconds = SecondsToCheck(l_cCTL, l_sQuery, &l_bOk);
      if (!l_bOk) p_state.SkipWithError("a nested query was refused");
      p_state.counters["d" + std::to_string(l_nDepth) + "_us"] = 1e6 * l_dSeconds;
      if (l_dPrevious > 0)
        p_state.counters["d" + std::to_string(l_nDepth) + "/d" + std::to_string(l_nDepth - 1)] = l_dSeconds / l_dPrevious;
      l_dPrevious = l_dSeconds;
    }
  }
}
BENCHMARK(BM_CtlCheckByDepth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
