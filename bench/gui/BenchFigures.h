// What the benchmarks of the program's documents measure with and how they report it: the
// processor time of the thread, and a figure's median with its least and greatest value.
#pragma once
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

inline double KR_BenchThreadSeconds() {
  timespec l_cNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
  return static_cast<double>(l_cNow.tv_sec) + 1e-9 * static_cast<double>(l_cNow.tv_nsec);
}

inline double KR_BenchMedian(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t l_n = p_vValues.size();
  return l_n % 2 ? p_vValues[l_n / 2] : 0.5 * (p_vValues[l_n / 2 - 1] + p_vValues[l_n / 2]);
}

// The counters p_pchName (the median), p_pchName_min and p_pchName_max.
inline void KR_BenchReport(benchmark::State& p_state, const char* p_pchName, const std::vector<double>& p_vValues) {
  p_state.counters[std::string(p_pchName)] = KR_BenchMedian(p_vValues);
  p_state.counters[std::string(p_pchName) + "_min"] = *std::min_element(p_vValues.begin(), p_vValues.end());
  p_state.counters[std::string(p_pchName) + "_max"] = *std::max_element(p_vValues.begin(), p_vValues.end());
}
