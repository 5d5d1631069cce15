// Tau-leaping with the step selection of Cao, Gillespie and Petzold: critical transitions (close
// to exhausting a reactant) fire one at a time, the others by Poisson numbers over a leap tau whose
// expected relative change of every place they change stays below epsilon. A leap never crosses an
// output point, a time event or the end; a leap that would empty a place is halved; a leap shorter
// than a few exact steps gives way to exact steps.
#pragma once
#include "krsim/engine/Leaping.h"

namespace krsim::engine {

struct TauLeapSettings {
  double m_dEpsilon = 0.03;
  std::int64_t m_nCritical = 10;  // transitions with fewer firings left are critical
  double m_dFallback = 10;        // exact steps when tau < fallback / total hazard
  int m_nExactSteps = 100;        // exact steps taken then
};

class TauLeapRun {
 public:
  TauLeapRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, const TauLeapSettings& p_cSettings);
  RunOutcome Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl);
  // Leaps taken in the last run (for tests and benchmarks).
  std::uint64_t Leaps() const { return m_nLeaps; }

 private:
  LeapModel m_cLeap;
  OutputGrid m_cGrid;
  TauLeapSettings m_cSettings;
  DirectMethod m_cState;
  std::vector<std::int32_t> m_anNonCritical;
  std::vector<std::int32_t> m_anCritical;
  std::vector<std::pair<std::int32_t, std::uint64_t>> m_acCounts;
  std::uint64_t m_nLeaps = 0;
};

}  // namespace krsim::engine
