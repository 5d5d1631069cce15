// What the leaping methods know of a net: which stochastic transitions may fire many times at once
// (constant effects, no reset arc), the tokens each takes from its reactant places, the highest
// order of reaction per place, and the leap condition both methods bound their leaps with.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "krsim/engine/DirectMethod.h"

namespace krsim::engine {

struct LeapTransition {
  bool m_bLeapable = false;
  std::vector<std::pair<std::int32_t, std::int64_t>> m_acReactants;  // place, tokens lost per firing
  std::vector<std::pair<std::int32_t, std::int64_t>> m_acChanges;    // place, net change per firing
  std::int64_t m_nOrder = 1;                                         // tokens taken per firing
};

class LeapModel {
 public:
  explicit LeapModel(const CompiledModel& p_cModel);

  const CompiledModel& Model() const { return m_cModel; }
  const std::vector<LeapTransition>& Transitions() const { return m_acTransitions; }
  // The stochastic transitions, ascending.
  const std::vector<std::int32_t>& Stochastic() const { return m_anStochastic; }
  // How many firings of p_nT the marking allows before a reactant runs out.
  std::int64_t FiringsLeft(std::size_t p_nT, const std::vector<std::int64_t>& p_anTokens) const;
  // g of the leap condition for a reactant place holding p_dTokens.
  double OrderFactor(std::size_t p_nPlace, double p_dTokens) const;
  // The longest time over which the leapable transitions p_anFiring, firing at their hazards in
  // p_cState, are expected to change no place they change by more than p_dEpsilon of its tokens
  // (over its order factor), and at least by one token: the drift, the spread and the gross outflow
  // each stay within that bound. Every place they change bounds it, whatever hazard its consumers
  // have now; a place that is empty or nearly so therefore allows only a few firings, which is what
  // keeps leaps from running ahead of a population that starts small. Infinity when p_anFiring
  // changes nothing.
  double LeapTime(const std::vector<std::int32_t>& p_anFiring, const DirectMethod& p_cState, double p_dEpsilon);

 private:
  const CompiledModel& m_cModel;
  std::vector<LeapTransition> m_acTransitions;
  std::vector<std::int32_t> m_anStochastic;
  std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> m_aacOrders;  // per place: (order, tokens)
  // Scratch of LeapTime, per place, all 0 between calls.
  std::vector<double> m_adMean;
  std::vector<double> m_adSquare;
  std::vector<double> m_adOut;
  std::vector<char> m_abTouched;
  std::vector<std::int32_t> m_anTouched;
};

// One exact step inside a leaping run. False when the run is over: the end is reached, or p_cOut
// holds the reason it stopped.
bool ExactStep(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
               const RunControl& p_cControl, RunOutcome& p_cOut);
// After a leap to the state's time: the rows up to it, then the time events due and the immediates.
// False when the run is over, as for ExactStep.
bool SettleAfterLeap(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                     const RunControl& p_cControl, RunOutcome& p_cOut);

}  // namespace krsim::engine
