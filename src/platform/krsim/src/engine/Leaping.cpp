/*
 * Works out how far a stochastic run may leap over many firings at once, and joins such leaps to
 * exact stepping. LeapModel derives from the compiled net which transitions can leap and what they
 * consume; LeapTime combines this with current hazards to bound the leap. ExactStep performs a
 * single exact step, and SettleAfterLeap brings output rows, events and immediate transitions up
 * to date after the clock has moved.
 */
#include "krsim/engine/Leaping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace krsim::engine {

LeapModel::LeapModel(const CompiledModel& p_cModel) : m_cModel(p_cModel) {
  m_acTransitions.resize(p_cModel.TransitionCount());
  m_aacOrders.resize(p_cModel.PlaceCount());
  m_adMean.assign(p_cModel.PlaceCount(), 0.0);
  m_adSquare.assign(p_cModel.PlaceCount(), 0.0);
  m_adOut.assign(p_cModel.PlaceCount(), 0.0);
  m_abTouched.assign(p_cModel.PlaceCount(), 0);
  for (std::size_t l_nT = 0; l_nT < p_cModel.TransitionCount(); ++l_nT) {
    const ModelTransition& l_cT = p_cModel.m_acTransitions[l_nT];
    if (l_cT.m_nKind != kKindStochastic && l_cT.m_nKind != kKindContinuous) continue;
    m_anStochastic.push_back(static_cast<std::int32_t>(l_nT));
    LeapTransition& l_cLeap = m_acTransitions[l_nT];
    // With constant deltas and no reset, n firings change a place by n times the delta, which lets
    // firings be applied in bulk.
    l_cLeap.m_bLeapable = l_cT.m_acDynEffects.empty() &&
                          std::none_of(l_cT.m_acEffects.begin(), l_cT.m_acEffects.end(),
                                       [](const ConstEffect& p_c) { return p_c.m_bReset; });
    if (!l_cLeap.m_bLeapable) continue;
    std::int64_t l_nOrder = 0;
    for (const ConstEffect& l_cE : l_cT.m_acEffects) {
      l_cLeap.m_acChanges.emplace_back(l_cE.m_nPlace, l_cE.m_nDelta);
      if (l_cE.m_nDelta < 0) {
        l_cLeap.m_acReactants.emplace_back(l_cE.m_nPlace, -l_cE.m_nDelta);
        l_nOrder += -l_cE.m_nDelta;
      }
    }
    // The order is the number of tokens consumed, at least 1. Consuming 2 of A and 1 of B gives
    // order 3, and records (3, 2) for A and (3, 1) for B.
    l_cLeap.m_nOrder = std::max<std::int64_t>(1, l_nOrder);
    for (const auto& [l_nP, l_nTokens] : l_cLeap.m_acReactants) {
      auto& l_ac = m_aacOrders[l_nP];
      const std::pair<std::int64_t, std::int64_t> l_c(l_cLeap.m_nOrder, l_nTokens);
      if (std::find(l_ac.begin(), l_ac.end(), l_c) == l_ac.end()) l_ac.push_back(l_c);
    }
  }
}

// The scarcest reactant decides: 7 tokens at 2 per firing allow 3 firings. A transition without
// reactants returns the int64 maximum.
std::int64_t LeapModel::FiringsLeft(std::size_t p_nT, const std::vector<std::int64_t>& p_anTokens) const {
  std::int64_t l_n = std::numeric_limits<std::int64_t>::max();
  for (const auto& [l_nP, l_nTokens] : m_acTransitions[p_nT].m_acReactants)
    l_n = std::min(l_n, p_anTokens[l_nP] / l_nTokens);
  return l_n;
}

double LeapModel::OrderFactor(std::size_t p_nPlace, double p_dTokens) const {
  // The highest order of reaction of the place, with the corrections for reactions that take two or
  // three of its tokens at once.
  double l_dG = 1;
  for (const auto& [l_nOrder, l_nTokens] : m_aacOrders[p_nPlace]) {
    double l_d = static_cast<double>(l_nOrder);
    // The token guards keep the divisors above 0. With 3 tokens this case gives 2 + 1/2 = 2.5, and
    // taking three at once gives 3 + 1/2 + 2/1 = 5.5.
    if (l_nOrder == 2 && l_nTokens == 2 && p_dTokens > 1) l_d = 2 + 1 / (p_dTokens - 1);
    if (l_nOrder == 3 && l_nTokens == 2 && p_dTokens > 1) l_d = 1.5 * (2 + 1 / (p_dTokens - 1));
    if (l_nOrder == 3 && l_nTokens == 3 && p_dTokens > 2) l_d = 3 + 1 / (p_dTokens - 1) + 2 / (p_dTokens - 2);
    l_dG = std::max(l_dG, l_d);
  }
  return l_dG;
}

double LeapModel::LeapTime(const std::vector<std::int32_t>& p_anFiring, const DirectMethod& p_cState,
                           double p_dEpsilon) {
  // The per-place sums must be all 0 on entry. The second loop restores that for the touched
  // places alone, which avoids clearing whole arrays on each call.
  m_anTouched.clear();
  for (auto l_nT : p_anFiring) {
    const double l_dA = p_cState.HazardOf(static_cast<std::size_t>(l_nT));
    const LeapTransition& l_cLeap = m_acTransitions[l_nT];
    for (const auto& [l_nP, l_nDelta] : l_cLeap.m_acChanges) {
      const double l_dDelta = static_cast<double>(l_nDelta);
      if (!m_abTouched[l_nP]) {
        m_abTouched[l_nP] = 1;
        m_anTouched.push_back(l_nP);
      }
      m_adMean[l_nP] += l_dDelta * l_dA;
      m_adSquare[l_nP] += l_dDelta * l_dDelta * l_dA;
    }
    // A reactant is also among m_acChanges, so it is on the touched list and its outflow is reset
    // below.
    for (const auto& [l_nP, l_nTokens] : l_cLeap.m_acReactants) m_adOut[l_nP] += static_cast<double>(l_nTokens) * l_dA;
  }
  double l_dTau = kInfinity;
  const std::vector<std::int64_t>& l_anTokens = p_cState.State().m_anTokens;
  for (auto l_nP : m_anTouched) {
    const double l_dX = static_cast<double>(l_anTokens[l_nP]);
    // A place may drift by a fraction of its tokens, but by no less than one whole token. Epsilon
    // 0.03, 1000 tokens and factor 2 give 15; with 10 tokens and factor 1 the 0.3 is raised to 1.
    const double l_dBound = std::max(p_dEpsilon * l_dX / OrderFactor(static_cast<std::size_t>(l_nP), l_dX), 1.0);
    // The gross outflow keeps leaps stable near equilibrium, where the drift is close to 0.
    if (m_adMean[l_nP] != 0) l_dTau = std::min(l_dTau, l_dBound / std::fabs(m_adMean[l_nP]));
    // With bound 15, one token leaving at rate 10 and one arriving at rate 5, the drift allows
    // 15/5 = 3, the variance 225/15 = 15 and the outflow 15/10 = 1.5, so this place limits the
    // leap to 1.5.
    if (m_adSquare[l_nP] > 0) l_dTau = std::min(l_dTau, l_dBound * l_dBound / m_adSquare[l_nP]);
    if (m_adOut[l_nP] > 0) l_dTau = std::min(l_dTau, l_dBound / m_adOut[l_nP]);
    m_adMean[l_nP] = 0;
    m_adSquare[l_nP] = 0;
    m_adOut[l_nP] = 0;
    m_abTouched[l_nP] = 0;
  }
  // Stays kInfinity when no listed transition has a rate that changes a place.
  return l_dTau;
}

// Returns true if the run should go on. On false, p_cOut is written for an abort or endless firing
// and otherwise left as the caller set it.
bool ExactStep(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
               const RunControl& p_cControl, RunOutcome& p_cOut) {
  if (!p_cControl.Running()) {
    p_cOut.m_eEnd = RunOutcome::Aborted;
    return false;
  }
  const StepResult l_e = StepDirectMethod(p_cState, p_cRng, p_cWriter, p_dEnd, p_cControl);
  if (l_e == StepResult::Endless) p_cOut = EndlessFiring(p_cState);
  return l_e == StepResult::Advanced;
}

// Call after a leap has changed the marking and the time. False with p_cOut untouched means that
// the end time is reached.
bool SettleAfterLeap(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                     const RunControl& p_cControl, RunOutcome& p_cOut) {
  const double l_dNow = p_cState.Time();
  // Rows come first, so that they show the marking the leap left, before events or immediate
  // transitions alter it.
  if (l_dNow >= p_cWriter.NextTime())
    p_cWriter.WriteUpTo(l_dNow, p_cState.State().m_adValues.data(),
                        [&p_cState](std::size_t p_nT) { return p_cState.HazardOf(p_nT); });
  if (p_cState.NextEventTime() <= l_dNow && l_dNow <= p_dEnd) p_cState.FireDueEvents(p_cRng);
  // A step is counted only if the immediates came to rest; failure of either is reported as
  // endless firing.
  if (!p_cState.FireImmediates(p_cRng, p_cControl) || !p_cState.CountStep()) {
    p_cOut = EndlessFiring(p_cState);
    return false;
  }
  return l_dNow < p_dEnd;
}

}  // namespace krsim::engine
