// Leaping without an accuracy option (R-leaping): each leap fires a number L of transitions drawn
// by their hazards, where L is expected to change no place by more than a small fixed share of its
// tokens (the leap condition of tau-leaping); the leap lasts a Gamma(L, total hazard) time. Where L would be small, or a transition
// cannot be leapt, it takes exact steps, so small populations follow the direct method draw for draw.
// A leap that would cross an output point, a time event or the end stops there with Poisson numbers.
#pragma once
#include "krsim/engine/Leaping.h"

namespace krsim::engine {

class RLeapRun {
 public:
  static constexpr double kShare = 0.01;     // share of a place's tokens one leap may change
  static constexpr std::int64_t kMinLeap = 10;

  RLeapRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid);
  RunOutcome Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl);
  std::uint64_t Leaps() const { return m_nLeaps; }

 private:
  // L for the current marking, or 0 when the next step must be exact.
  std::int64_t LeapSize();

  LeapModel m_cLeap;
  OutputGrid m_cGrid;
  DirectMethod m_cState;
  std::vector<std::int32_t> m_anFiring;
  std::vector<std::pair<std::int32_t, std::uint64_t>> m_acCounts;
  std::uint64_t m_nLeaps = 0;
};

}  // namespace krsim::engine
