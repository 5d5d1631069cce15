/*
 * Computes the expected marking and transition rates at each grid time by adaptive uniformisation,
 * creating states only when probability reaches them. Run puts probability 1 on the initial
 * marking, moves it out of vanishing states, and then calls Span once per time interval. Within a
 * span, Collect, the birth process and Propagate take turns, using m_dIncoming and m_dCurrent; the
 * weighted result gathers in m_dAccumulated, which is also the start of the next span. States are
 * addressed by index because creating one can move the whole vector.
 */
#include "krsim/engine/FauRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace krsim::engine {

namespace {
// More passes than this through vanishing states means immediates that fire in a circle.
constexpr int kMaxVanishingPasses = 100000;
// A Lambda found too small is raised this much above the rate that showed it.
constexpr double kLambdaMargin = 1.25;
}  // namespace

FauRun::FauRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, const FauSettings& p_cSettings)
    : m_cModel(p_cModel), m_cGrid(p_cGrid), m_cSettings(p_cSettings) {}

// Finds the state of a marking or creates it, computing its rates once for reuse. Returns -1 and
// sets m_bFull if a new state would exceed m_nMaxStates; known markings are still found then.
std::int64_t FauRun::StateOf(const std::vector<std::int64_t>& p_anMarking) {
  auto l_it = m_mStates.find(p_anMarking);
  if (l_it != m_mStates.end()) return l_it->second;
  if (m_acStates.size() >= m_cSettings.m_nMaxStates) {
    m_bFull = true;
    return -1;
  }
  const std::size_t l_nT = m_cModel.TransitionCount();
  State l_cState;
  l_cState.m_anMarking = p_anMarking;
  l_cState.m_adRates.assign(l_nT, 0.0);
  // -1 means not computed yet; Successor fills the entry on first use.
  l_cState.m_anSuccessors.assign(l_nT, -1);
  m_cScratch.Assign(p_anMarking);
  const EvalContext l_cCtx{m_cScratch.m_adValues.data(), m_dTime, m_cGrid.m_dStart, m_cGrid.m_dEnd};
  double l_dRates = 0;
  double l_dWeights = 0;
  for (std::size_t l_n = 0; l_n < l_nT; ++l_n) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_n];
    if (l_cT.m_nKind == kKindImmediate) {
      if (!l_cT.IsEnabled(l_cCtx)) continue;
      const double l_dW = l_cT.Value(l_cCtx);
      if (l_dW > 0) {
        l_cState.m_adRates[l_n] = l_dW;
        l_dWeights += l_dW;
      }
    } else if (l_cT.m_nKind == kKindStochastic || l_cT.m_nKind == kKindContinuous) {
      l_cState.m_adRates[l_n] = l_cT.Hazard(l_cCtx);
      l_dRates += l_cState.m_adRates[l_n];
    }
  }
  // Immediates with a positive weight take over completely. With weights 1 and 3 beside a
  // stochastic rate of 5, the state is vanishing, the 5 is cleared and the exit is 4.
  l_cState.m_bVanishing = l_dWeights > 0;
  if (l_cState.m_bVanishing) {
    // Only the immediates leave a vanishing state.
    for (std::size_t l_n = 0; l_n < l_nT; ++l_n)
      if (m_cModel.m_acTransitions[l_n].m_nKind != kKindImmediate) l_cState.m_adRates[l_n] = 0;
  }
  l_cState.m_dExit = l_cState.m_bVanishing ? l_dWeights : l_dRates;
  const std::int64_t l_nIndex = static_cast<std::int64_t>(m_acStates.size());
  m_acStates.push_back(std::move(l_cState));
  m_mStates.emplace(p_anMarking, l_nIndex);
  return l_nIndex;
}

std::int64_t FauRun::Successor(std::size_t p_nState, std::size_t p_nT) {
  if (m_acStates[p_nState].m_anSuccessors[p_nT] >= 0) return m_acStates[p_nState].m_anSuccessors[p_nT];
  m_cScratch.Assign(m_acStates[p_nState].m_anMarking);
  m_cModel.Fire(p_nT, EvalContext{m_cScratch.m_adValues.data(), m_dTime, m_cGrid.m_dStart, m_cGrid.m_dEnd}, m_cScratch);
  // A copy is needed: StateOf reloads m_cScratch, which would otherwise overwrite its own
  // argument.
  const std::vector<std::int64_t> l_anNext = m_cScratch.m_anTokens;
  const std::int64_t l_nNext = StateOf(l_anNext);  // may grow the state vector
  m_acStates[p_nState].m_anSuccessors[p_nT] = l_nNext;
  return l_nNext;
}

// Makes the probability that arrived in the last step current and returns the largest exit rate
// among the tangible states holding any. Zero means that none of them can be left.
double FauRun::Collect() {
  double l_dLargest = 0;
  for (State& l_c : m_acStates) {
    if (l_c.m_dCurrent == 0 && l_c.m_dIncoming == 0) continue;
    l_c.m_dCurrent += l_c.m_dIncoming;
    l_c.m_dIncoming = 0;
    if (!l_c.m_bVanishing && l_c.m_dCurrent != 0) l_dLargest = std::max(l_dLargest, l_c.m_dExit);
  }
  return l_dLargest;
}

// Pushes probability through vanishing states until none has any incoming. Mass 0.4 with weights 1
// and 3 sends on 0.1 and 0.3. A sweep may feed a state with a lower index, hence the repeated
// passes. On false, m_bFull tells a full state space from too many passes.
bool FauRun::PassVanishing() {
  for (int l_nPass = 0; l_nPass < kMaxVanishingPasses; ++l_nPass) {
    bool l_bAny = false;
    for (std::size_t l_n = 0; l_n < m_acStates.size(); ++l_n) {
      if (!m_acStates[l_n].m_bVanishing || m_acStates[l_n].m_dIncoming == 0) continue;
      l_bAny = true;
      const double l_dMass = m_acStates[l_n].m_dIncoming + m_acStates[l_n].m_dCurrent;
      m_acStates[l_n].m_dIncoming = 0;
      m_acStates[l_n].m_dCurrent = 0;
      const double l_dExit = m_acStates[l_n].m_dExit;
      for (std::size_t l_nT = 0; l_nT < m_acStates[l_n].m_adRates.size(); ++l_nT) {
        const double l_dFlow = l_dMass * m_acStates[l_n].m_adRates[l_nT] / l_dExit;
        if (!(l_dFlow > m_cSettings.m_dDelta)) continue;
        const std::int64_t l_nNext = Successor(l_n, l_nT);
        if (l_nNext < 0) return false;
        m_acStates[static_cast<std::size_t>(l_nNext)].m_dIncoming += l_dFlow;
      }
    }
    if (!l_bAny) return true;
  }
  return false;
}

// Does one jump at rate p_dLambda, which must be at least the exit rate of each state holding
// probability, or the part that stays turns negative. With p_dLambda 4, exit 1 and mass 0.8 the
// share is 0.2: 0.6 stays and 0.2 flows out.
bool FauRun::Propagate(double p_dLambda, double p_dWeight) {
  const std::size_t l_nCount = m_acStates.size();  // states made now start empty
  bool l_bVanishing = false;
  for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) {
    if (m_acStates[l_n].m_dCurrent == 0 || m_acStates[l_n].m_bVanishing) continue;
    // Taken before the jump, since p_dWeight belongs to the distribution as it stands now.
    m_acStates[l_n].m_dAccumulated += m_acStates[l_n].m_dCurrent * p_dWeight;
    const double l_dShare = m_acStates[l_n].m_dCurrent / p_dLambda;
    m_acStates[l_n].m_dCurrent = (p_dLambda - m_acStates[l_n].m_dExit) * l_dShare;
    for (std::size_t l_nT = 0; l_nT < m_acStates[l_n].m_adRates.size(); ++l_nT) {
      const double l_dFlow = m_acStates[l_n].m_adRates[l_nT] * l_dShare;
      if (!(l_dFlow > m_cSettings.m_dDelta)) continue;  // dropped
      const std::int64_t l_nNext = Successor(l_n, l_nT);
      if (l_nNext < 0) return false;
      // The reference may be taken only after Successor, which can reallocate m_acStates.
      State& l_cNext = m_acStates[static_cast<std::size_t>(l_nNext)];
      l_cNext.m_dIncoming += l_dFlow;
      l_bVanishing = l_bVanishing || l_cNext.m_bVanishing;
    }
  }
  return !l_bVanishing || PassVanishing();
}

bool FauRun::Fail(RunOutcome& p_cOut, const std::string& p_sWhy) {
  p_cOut.m_eEnd = RunOutcome::Failed;
  p_cOut.m_sError = p_sWhy;
  return false;
}

// Advances the distribution by p_dLength. The start is saved in l_adStart so that a restart with a
// larger Lambda can begin again from it; states created meanwhile are kept and start at zero.
bool FauRun::Span(double p_dLength, RunOutcome& p_cOut) {
  std::vector<double> l_adStart(m_acStates.size());
  for (std::size_t l_n = 0; l_n < m_acStates.size(); ++l_n) {
    l_adStart[l_n] = m_acStates[l_n].m_dAccumulated;
    m_acStates[l_n].m_dAccumulated = 0;
    m_acStates[l_n].m_dCurrent = 0;
    m_acStates[l_n].m_dIncoming = l_adStart[l_n];
  }
  for (;;) {
    m_cWeights = FoxGlynn(p_dLength * m_dLambda, m_cSettings.m_dEpsilon);
    const std::int64_t l_nRight = std::max<std::int32_t>(m_cWeights.m_nRight, 1);
    m_cBirth.Reset(l_nRight);
    double l_dExpected = 0;
    double l_dPreviousStay = 0;
    double l_dWeights = 0;
    bool l_bRestart = false;
    for (std::int64_t l_nStep = 0; l_nStep < l_nRight; ++l_nStep) {
      const double l_dRate = Collect();
      if (l_dRate > m_dLambda) {
        // Lambda was too small for a state reached now: this span again with a larger one.
        m_dLambda = l_dRate * kLambdaMargin;
        ++m_nRestarts;
        for (std::size_t l_n = 0; l_n < m_acStates.size(); ++l_n) {
          m_acStates[l_n].m_dAccumulated = 0;
          m_acStates[l_n].m_dCurrent = 0;
          m_acStates[l_n].m_dIncoming = l_n < l_adStart.size() ? l_adStart[l_n] : 0.0;
        }
        l_bRestart = true;
        break;
      }
      // If the weights so far add up to 0.7, the unchanged distribution receives the remaining 0.3
      // at once.
      if (!(l_dRate > 0)) {
        // Every state that holds probability is absorbing: the rest of the span changes nothing.
        for (State& l_c : m_acStates) l_c.m_dAccumulated += l_c.m_dCurrent * std::max(0.0, 1.0 - l_dWeights);
        break;
      }
      l_dExpected += 1 / l_dRate;
      // The move probability comes from the rate of the previous step, the stay probability from
      // this one. The first step has no predecessor, so its move is 1.
      const double l_dMove = 1 - l_dPreviousStay;
      const double l_dStay = 1 - l_dRate / m_dLambda;
      l_dPreviousStay = l_dStay;
      const double l_dWeight =
          m_cBirth.Step(l_dStay, l_dMove, l_nStep, m_cWeights, m_cSettings.m_dDeltaB, m_cSettings.m_dDelta);
      l_dWeights += l_dWeight;
      // Jumps use the current largest rate instead of m_dLambda; the stay probability given to
      // m_cBirth accounts for the difference.
      if (!Propagate(l_dRate, l_dWeight))
        return Fail(p_cOut, m_bFull ? "the state space grew beyond MaxStates (" + std::to_string(m_cSettings.m_nMaxStates) +
                                          " states); raise it or Delta"
                                    : "immediate transitions fire in a circle without end");
      // Both tests are needed: weights can also be tiny in early steps, before the expected time
      // of the jumps, the sum of 1/rate, has passed the span.
      if (l_dExpected > p_dLength && l_dWeight < m_cSettings.m_dTolerance) break;
    }
    if (!l_bRestart) break;
  }
  for (State& l_c : m_acStates) {
    l_c.m_dCurrent = 0;
    l_c.m_dIncoming = 0;
  }
  return true;
}

RunOutcome FauRun::Run(RowWriter& p_cWriter, const RunControl& p_cControl) {
  RunOutcome l_cOut;
  m_acStates.clear();
  m_mStates.clear();
  m_dTime = 0;
  m_nRestarts = 0;
  m_bFull = false;
  p_cWriter.BeginRun();
  // Each way out goes through here, so FinishRun is called after failures and aborts too.
  auto l_fEnd = [&]() {
    p_cWriter.FinishRun(0, l_cOut.m_eEnd == RunOutcome::Completed);
    return l_cOut;
  };
  const std::int64_t l_nStart = StateOf(m_cModel.m_anInitial);
  if (l_nStart < 0) {
    Fail(l_cOut, "MaxStates allows no state at all");
    return l_fEnd();
  }
  m_acStates[static_cast<std::size_t>(l_nStart)].m_dIncoming = 1;
  if (!PassVanishing()) {
    Fail(l_cOut, m_bFull ? "the state space grew beyond MaxStates" : "immediate transitions fire in a circle without end");
    return l_fEnd();
  }
  m_dLambda = m_cSettings.m_dMaxLambda;
  double l_dLargest = 0;
  for (State& l_c : m_acStates) {
    l_c.m_dAccumulated = l_c.m_dIncoming;
    l_c.m_dIncoming = 0;
    if (l_c.m_dAccumulated > 0 && !l_c.m_bVanishing) l_dLargest = std::max(l_dLargest, l_c.m_dExit);
  }
  // Without a positive m_dMaxLambda, the largest initial exit rate serves as the first guess, or 1
  // if nothing can fire. Span raises it when needed.
  if (!(m_dLambda > 0)) m_dLambda = l_dLargest > 0 ? l_dLargest : 1.0;
  std::vector<double> l_adMarking(m_cModel.PlaceCount());
  std::vector<double> l_adRates(m_cModel.TransitionCount());
  for (std::size_t l_nRow = 0; l_nRow < m_cGrid.Rows(); ++l_nRow) {
    if (!p_cControl.Running()) {
      l_cOut.m_eEnd = RunOutcome::Aborted;
      break;
    }
    const double l_dTarget = m_cGrid.TimeOf(l_nRow);
    // A row at time 0 needs no span and shows the initial distribution.
    if (l_dTarget > m_dTime) {
      if (!Span(l_dTarget - m_dTime, l_cOut)) break;
      m_dTime = l_dTarget;
    }
    std::fill(l_adMarking.begin(), l_adMarking.end(), 0.0);
    std::fill(l_adRates.begin(), l_adRates.end(), 0.0);
    // Sums over states weighted by probability: 0.25 on 4 tokens and 0.75 on none give an expected
    // marking of 1.
    for (const State& l_c : m_acStates) {
      if (!(l_c.m_dAccumulated > 0) || l_c.m_bVanishing) continue;
      for (std::size_t l_n = 0; l_n < l_adMarking.size(); ++l_n)
        l_adMarking[l_n] += l_c.m_dAccumulated * static_cast<double>(l_c.m_anMarking[l_n]);
      for (std::size_t l_n = 0; l_n < l_adRates.size(); ++l_n) l_adRates[l_n] += l_c.m_dAccumulated * l_c.m_adRates[l_n];
    }
    p_cWriter.WriteUpTo(l_dTarget, l_adMarking.data(), [&l_adRates](std::size_t p_nT) { return l_adRates[p_nT]; });
  }
  return l_fEnd();
}

}  // namespace krsim::engine
