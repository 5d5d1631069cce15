// The direct method for plain nets: every transition stochastic mass action over at most two
// tokens (k, k x, k x y or k x (x - 1) / 2), with constant effects and nothing that gates, resets,
// reads the time or fires on a schedule. Such nets need none of the general step's checks, so this
// loop does only the work of a firing: draw, search, apply the effects, evaluate the dependents,
// keep the total. The hazard of every form is k * x[a] * (x[b] - s), with a marking slot that holds
// 1 for the missing factors, so evaluating a dependent takes no branch.
//
// The search is chosen per net and per run:
// - up to kLinearUpTo transitions, a linear search in index order;
// - above, the sorting direct method: the chosen transition moves one place towards the front, so
//   the transitions that fire most are found after a few comparisons;
// - when the sorted search still scans far (hazards spread evenly over many transitions), the run
//   goes over to a sum tree whose descent compiles without branches.
#pragma once
#include <cstdint>
#include <vector>

#include "krsim/engine/DirectMethod.h"

namespace krsim::engine {

class PlainDirect {
 public:
  static constexpr std::size_t kLinearUpTo = 8;
  // Firings between two checks of the sorted search's mean scan length.
  static constexpr std::uint64_t kScanWindow = 4096;
  // Firings after which the running total is summed afresh, against drift.
  static constexpr std::uint64_t kResumEvery = 65536;

  // Whether p_cModel is plain.
  static bool Suits(const CompiledModel& p_cModel);
  explicit PlainDirect(const CompiledModel& p_cModel);

  // Continues the run in p_cState from its marking and time to p_dEnd, writing rows to p_cWriter.
  // Leaves p_cState at the final marking and time with its hazards evaluated.
  StepResult Run(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                 const RunControl& p_cControl);

  // The search the last run ended with: 0 linear, 1 sorting, 2 sum tree.
  int LastSearch() const { return m_nLastSearch; }

 private:
  struct Transition {
    double m_dK = 0;
    double m_dShift = 0;  // s of k * x[a] * (x[b] - s)
    std::int32_t m_nA = 0;
    std::int32_t m_nB = 0;
    std::uint32_t m_nEffects = 0, m_nEffectsEnd = 0;
    std::uint32_t m_nDependents = 0, m_nDependentsEnd = 0;
  };
  struct Effect {
    std::int32_t m_nPlace = 0;
    double m_dDelta = 0;
  };
  enum Search { kLinear = 0, kSorting = 1, kTree = 2 };

  double Hazard(const Transition& p_c) const {
    return p_c.m_dK * m_adX[p_c.m_nA] * (m_adX[p_c.m_nB] - p_c.m_dShift);
  }
  template <int kSearch>
  StepResult Loop(Random& p_cRng, RowWriter& p_cWriter, double p_dEnd, const RunControl& p_cControl);
  void Start(Search p_eSearch);
  double Resum();
  // The tree's transition for p_dTarget in [0, total); -1 when rounding found an empty leaf.
  std::int32_t TreeChoose(double p_dTarget) const;
  void TreeSet(std::size_t p_nT, double p_dHazard);
  double HazardOf(std::size_t p_nT) const;

  std::vector<Transition> m_acTransitions;
  std::vector<Effect> m_acEffects;
  std::vector<std::int32_t> m_anDependents;
  std::size_t m_nPlaces = 0;

  // State of a run.
  Search m_eSearch = kLinear;
  std::vector<double> m_adX;          // the marking, then 1
  std::vector<double> m_adHazard;     // linear and sorting: by search position
  std::vector<std::int32_t> m_anOrder;  // search position -> transition
  std::vector<std::int32_t> m_anPos;    // transition -> search position
  std::vector<double> m_adTree;       // 1-based heap layout; leaves at m_nLeaves + transition
  std::size_t m_nLeaves = 1;
  double m_dTotal = 0;
  double m_dTime = 0;
  std::uint64_t m_nFirings = 0;
  std::uint64_t m_nScanned = 0;
  int m_nLastSearch = 0;
};

}  // namespace krsim::engine
