// The numerical engine of the fast adaptive uniformisation simulator: the explored state space,
// the rates of a state, the Poisson weights of a span, the birth process and the propagation
// of probability through the uniformised chain.
#include <algorithm>
#include <cmath>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTransition.h"

// Returns the index of the state with this marking, so that equal markings share one node however
// they are reached. A new state takes the lowest free slot or the next unused one. Growing
// m_acNodes moves its elements, so callers must not hold a node reference across this call.
long KR_DS_StSimFAU::NewNode(const std::vector<long>& p_anMarking) {
  const auto l_it = m_mMarking2Node.find(p_anMarking);
  if (l_it != m_mMarking2Node.end()) return l_it->second;
  long l_nIndex;
  if (!m_snFreeNodes.empty()) {
    l_nIndex = *m_snFreeNodes.begin();
    m_snFreeNodes.erase(m_snFreeNodes.begin());
  } else {
    l_nIndex = long(m_nNodeCount++);
    // The table grows by a quarter: index 10000 in a table of 10000 resizes it to 12500. The
    // second operand covers small indices, where the quarter rounds away.
    if (size_t(l_nIndex) >= m_acNodes.size())
      m_acNodes.resize(std::max<size_t>(size_t(double(l_nIndex) * 1.25), size_t(l_nIndex) + 1));
  }
  node& l_rNode = m_acNodes[size_t(l_nIndex)];
  // A reused slot must start with zero probabilities, vanishing unset and apState 0, because
  // ComputeRate and CheckNodeState set these fields only in some cases.
  l_rNode = node();
  l_rNode.marking = p_anMarking;
  l_rNode.rates.assign(m_nTransitionCount, 0);
  l_rNode.successors.assign(m_nTransitionCount, -1);
  // Rates come first: ComputeRate decides whether the state is vanishing, and CheckNodeState skips
  // vanishing states.
  ComputeRate(l_rNode);
  CheckNodeState(l_rNode);
  m_mMarking2Node.emplace(p_anMarking, l_nIndex);
  return l_nIndex;
}

// Ignores an index that is out of range or already free, so removing a state twice does no harm.
void KR_DS_StSimFAU::RemoveNode(long p_nIndex) {
  if (p_nIndex < 0 || uint64_t(p_nIndex) >= m_nNodeCount || m_snFreeNodes.count(p_nIndex)) return;
  node& l_rNode = m_acNodes[size_t(p_nIndex)];
  // The marking is the map's key, so the entry is erased before the node is cleared.
  m_mMarking2Node.erase(l_rNode.marking);
  l_rNode = node();
  m_snFreeNodes.insert(p_nIndex);
}

// Fills the rate of each transition and sums them to the exit rate. One enabled immediate
// transition makes the state vanishing, and then only immediate weights count: weights 1 and 3
// beside an exponential rate of 2 give an exit rate of 4. The rates array still holds the 2, which
// is why CheckVanishing tests the transition type again.
void KR_DS_StSimFAU::ComputeRate(node& p_rNode) {
  double l_nRates = 0;
  double l_nImmediate = 0;
  p_rNode.rates.resize(m_nTransitionCount, 0);
  for (size_t t = 0; t < m_nTransitionCount; ++t) {
    const double l_nRate = CalculateHazardValue(long(t), p_rNode.marking);
    if (l_nRate > 0 && m_apcSimTransitions[t]->m_eHazardFunctionType == KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION) {
      p_rNode.vanishing = true;
      l_nImmediate += l_nRate;
    } else {
      l_nRates += l_nRate;
    }
    p_rNode.rates[t] = l_nRate;
  }
  p_rNode.exitRate = p_rNode.vanishing ? l_nImmediate : l_nRates;
}

// The lower bound is inclusive and the upper one exclusive: bounds 2 and 5 enable the transition
// at 2, 3 and 4 tokens. A transition without based places is enabled.
bool KR_DS_StSimFAU::IsTransitionEnabled(long p_nTransition, const std::vector<long>& p_anMarking) {
  const KR_DS_StSimTransition* l_pcTransition = m_apcSimTransitions[size_t(p_nTransition)];
  for (size_t i = 0; i < l_pcTransition->m_anBasedPlacePos.size(); ++i) {
    const double l_nMarking = double(p_anMarking[size_t(l_pcTransition->m_anBasedPlacePos[i])]);
    if (!(l_pcTransition->m_anLowerBound[i] <= l_nMarking && l_nMarking < l_pcTransition->m_anUpperBound[i]))
      return false;
  }
  return true;
}

double KR_DS_StSimFAU::CalculateHazardValue(long p_nTransition, const std::vector<long>& p_anMarking) {
  KR_DS_StSimTransition* l_pcTransition = m_apcSimTransitions[size_t(p_nTransition)];
  switch (l_pcTransition->m_eHazardFunctionType) {
    case KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION:
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE:
    case KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL:
      return 0;  // timed and scheduled transitions never fire here
    default:
      break;
  }
  if (!IsTransitionEnabled(p_nTransition, p_anMarking)) return 0;
  // The parser reads the marking through a pointer, so it is pointed at this state's marking for
  // one evaluation and then set back. The cast only satisfies the pointer's type.
  std::vector<long>* l_panPrevious = m_pcParser->m_pcMarking;
  m_pcParser->m_pcMarking = const_cast<std::vector<long>*>(&p_anMarking);
  const double l_nValue = m_pcParser->Evaluate(l_pcTransition->m_pcFunctionTree, l_pcTransition);
  m_pcParser->m_pcMarking = l_panPrevious;
  // A negative value or NaN fails the comparison and counts as 0, so exit rates stay sums of
  // non-negative terms.
  return l_nValue > 0 ? l_nValue : 0;
}

// Does not test enabling; the callers pass transitions with a positive rate. The reset precedes
// the delta: 7 tokens with a reset and a delta of 2 become 2, without the reset 9.
void KR_DS_StSimFAU::FireTransition(long p_nTransition, std::vector<long>& p_anMarking) {
  const KR_DS_StSimTransition* l_pcTransition = m_apcSimTransitions[size_t(p_nTransition)];
  for (size_t i = 0; i < l_pcTransition->m_anManipulatedPlacePos.size(); ++i) {
    long& l_rnMarking = p_anMarking[size_t(l_pcTransition->m_anManipulatedPlacePos[i])];
    if (l_pcTransition->m_abReset[i]) l_rnMarking = 0;
    l_rnMarking = long(double(l_rnMarking) + l_pcTransition->m_anDelta[i]);
  }
}

// With a start point of 5, formulas are ignored at time 5 and apply at time 6; with a start point
// of 0 they apply from the beginning.
bool KR_DS_StSimFAU::FormulasApply(const node& p_rNode) const {
  return !p_rNode.vanishing && !(m_nOutputStartPoint > 0 && m_nOutputStartPoint >= m_nCurrentTime);
}

void KR_DS_StSimFAU::CheckNodeState(node& p_rNode) {
  // Leaving apState at 0 lets Collect ask again once the time has passed the start point.
  if (!FormulasApply(p_rNode)) return;
  for (KR_DS_ApFormula& l_rFormula : m_acApFormulae)
    p_rNode.apState = l_rFormula.Evaluate(&p_rNode.marking) == 0 ? 2 : 1;
}

void KR_DS_StSimFAU::FoxGlynn_w(double p_nLambda, double p_nEpsilon) {
  m_cWeights = krsim::engine::FoxGlynn(p_nLambda, p_nEpsilon);
  m_nFoxGlynnLeft = m_cWeights.m_nLeft;
  m_nFoxGlynnRight = m_cWeights.m_nRight;
  m_anFoxGlynnWeights = m_cWeights.m_adWeights;
}

int32_t KR_DS_StSimFAU::FoxGlynn_Left(double p_nLambda, double p_nEpsilon) {
  return krsim::engine::FoxGlynnLeft(p_nLambda, p_nEpsilon);
}

int32_t KR_DS_StSimFAU::FoxGlynn_Right(double p_nLambda, double p_nEpsilon) {
  return krsim::engine::FoxGlynnRight(p_nLambda, p_nEpsilon);
}

// Moves the incoming probability into the current one and returns the largest exit rate among the
// states in use, which Solution takes as the uniformisation rate of the step.
double KR_DS_StSimFAU::Collect(long) {
  double l_nLargest = 0;
  for (uint64_t i = 0; i < m_nNodeCount; ++i) {
    node& l_rNode = m_acNodes[size_t(i)];
    // Empty states and freed slots are passed over, so their rates cannot raise the result.
    if (l_rNode.probCurrent == 0 && l_rNode.probIncoming == 0 && l_rNode.probAccumulated == 0) continue;
    if (l_rNode.apState == 0) CheckNodeState(l_rNode);
    l_rNode.probCurrent += l_rNode.probIncoming;
    l_rNode.probIncoming = 0;
    l_nLargest = std::max(l_nLargest, l_rNode.exitRate);
  }
  return l_nLargest;
}

double KR_DS_StSimFAU::BirthCoeffCompress(double p_nStay, double p_nMove, long p_nStep) {
  return m_cBirth.Step(p_nStay, p_nMove, p_nStep, m_cWeights, m_nDeltaB, m_nDelta);
}

// Uses the cached link when there is one and otherwise fires on a copy of the marking, so the
// source state stays unchanged. The nodes are indexed afresh after NewNode rather than held by
// reference.
long KR_DS_StSimFAU::SuccessorOf(long p_nNode, long p_nTransition) {
  const int64_t l_nKnown = m_acNodes[size_t(p_nNode)].successors[size_t(p_nTransition)];
  if (l_nKnown >= 0) return long(l_nKnown);
  std::vector<long> l_anMarking = m_acNodes[size_t(p_nNode)].marking;
  FireTransition(p_nTransition, l_anMarking);
  const long l_nNext = NewNode(l_anMarking);  // may move the nodes
  m_acNodes[size_t(p_nNode)].successors[size_t(p_nTransition)] = l_nNext;
  return l_nNext;
}

// Performs one jump of the uniformised chain with the rate of this step. A probability of 0.4, a
// Lambda of 10 and rates 2 and 4 give a share of 0.04: 0.16 stays, 0.08 and 0.16 flow on. Flows go
// to probIncoming, so a state later in the loop does not pass them on within the same step. Lambda
// must be at least each exit rate, or the staying part would turn negative.
void KR_DS_StSimFAU::Propagate(double p_nLambda, double p_nWeight, long) {
  bool l_bVanishing = false;
  const uint64_t l_nCount = m_nNodeCount;  // states made in this step start empty
  for (uint64_t i = 0; i < l_nCount; ++i) {
    if (m_acNodes[size_t(i)].probCurrent == 0) continue;
    if (m_acNodes[size_t(i)].vanishing) {
      l_bVanishing = true;
      continue;
    }
    m_acNodes[size_t(i)].probAccumulated += m_acNodes[size_t(i)].probCurrent * p_nWeight;
    // The formula holds here, so the state is absorbing: probCurrent stays untouched and adds to
    // probAccumulated in each later step.
    if (m_acNodes[size_t(i)].apState == 1) continue;
    const double l_nShare = m_acNodes[size_t(i)].probCurrent / p_nLambda;
    m_acNodes[size_t(i)].probCurrent = (p_nLambda - m_acNodes[size_t(i)].exitRate) * l_nShare;
    for (size_t t = 0; t < m_nTransitionCount; ++t) {
      const double l_nFlow = m_acNodes[size_t(i)].rates[t] * l_nShare;
      // Flow of at most Delta is dropped instead of creating a state for it, which bounds the
      // explored space; the total probability may therefore fall slightly below 1. Transitions
      // with rate 0 end here too.
      if (!(l_nFlow > m_nDelta)) {
        m_acNodes[size_t(i)].successors[t] = -1;
        continue;
      }
      const long l_nNext = SuccessorOf(long(i), long(t));
      m_acNodes[size_t(l_nNext)].probIncoming += l_nFlow;
      l_bVanishing = l_bVanishing || m_acNodes[size_t(l_nNext)].vanishing;
    }
  }
  if (l_bVanishing) CheckVanishing();
}

// Passes probability through vanishing states in rounds, taking no time, until no flow enters a
// vanishing state. Flow that reached other states in the last round remains in probIncoming for
// the next Collect.
void KR_DS_StSimFAU::CheckVanishing(long) {
  for (bool l_bAgain = true; l_bAgain;) {
    l_bAgain = false;
    Collect();
    const uint64_t l_nCount = m_nNodeCount;
    for (uint64_t i = 0; i < l_nCount; ++i) {
      if (!m_acNodes[size_t(i)].vanishing || m_acNodes[size_t(i)].probCurrent == 0) continue;
      for (size_t t = 0; t < m_nTransitionCount; ++t) {
        // The reference is taken anew for each transition, since SuccessorOf may have moved the
        // nodes in the previous round of the loop.
        const node& l_rNode = m_acNodes[size_t(i)];
        // The exit rate is positive here, because a state becomes vanishing only through a
        // positive immediate weight. Weights 1 and 3 split the probability into a quarter and
        // three quarters.
        const double l_nFlow = l_rNode.probCurrent * l_rNode.rates[t] / l_rNode.exitRate;
        if (!(l_nFlow > m_nDelta) ||
            m_apcSimTransitions[t]->m_eHazardFunctionType != KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION) {
          m_acNodes[size_t(i)].successors[t] = -1;
          continue;
        }
        const long l_nNext = SuccessorOf(long(i), long(t));
        m_acNodes[size_t(l_nNext)].probIncoming += l_nFlow;
        l_bAgain = l_bAgain || m_acNodes[size_t(l_nNext)].vanishing;
      }
      // Cleared only after the loop, as each flow is computed from the full probability. Flow back
      // into this state sits in probIncoming and is handled in the next round.
      m_acNodes[size_t(i)].probCurrent = 0;
    }
  }
}

// Alternates Collect, the birth process and Propagate over one span. Each step uses the largest
// exit rate present at that moment, and the birth process supplies the weight that the step's
// distribution contributes to probAccumulated.
double KR_DS_StSimFAU::Solution(double p_nSpan) {
  m_cBirth.Reset(m_nFoxGlynnRight);
  if (m_nFoxGlynnRight <= 0) return 0;
  double l_nExpected = 0;
  double l_nPreviousStay = 0;
  double l_nWeights = 0;
  double l_nRate = 0;
  // The weights reach R jumps, so R steps follow the first; ending one step earlier would
  // drop the weight of R jumps from every span.
  for (int64_t i = 0; i <= m_nFoxGlynnRight; ++i) {
    l_nRate = Collect();
    // A rate above m_nMaxLambda would make the stay probability below negative, so the work is
    // discarded and SimulateRun starts over with the rate found.
    if (l_nRate > m_nMaxLambda) {
      KR_LOGMESSAGE_(wxString::Format(wxT("Max Lambda = %g is to small, found Lambda = %g"), m_nMaxLambda, l_nRate));
      resetStates();
      m_nMaxLambda = l_nRate;
      return l_nRate;
    }
    if (!(l_nRate > 0)) {
      // Every state that holds probability is dead: it keeps the weight of the steps left.
      for (uint64_t n = 0; n < m_nNodeCount; ++n) {
        node& l_rNode = m_acNodes[size_t(n)];
        // If the earlier weights add up to 0.9, the state receives 0.1 of its current probability.
        // The lower limit of 0 absorbs a sum that rounding has pushed above 1.
        l_rNode.probAccumulated += l_rNode.probCurrent * std::max(0.0, 1.0 - l_nWeights);
      }
      return 0;
    }
    l_nExpected += 1 / l_nRate;
    const double l_nMove = 1 - l_nPreviousStay;
    // A step rate of 5 under a maximum of 20 gives a stay probability of 0.75. The next step then
    // gets 0.25 as its move probability, while the first step moves with 1.
    const double l_nStay = 1 - l_nRate / m_nMaxLambda;
    l_nPreviousStay = l_nStay;
    const double l_nWeight = BirthCoeffCompress(l_nStay, l_nMove, long(i));
    l_nWeights += l_nWeight;
    Propagate(l_nRate, l_nWeight, long(i));
    // Ends early once the expected time of the jumps exceeds the span and the weight has become
    // negligible. Both tests are needed, because weights may also be tiny before the bulk of the
    // Poisson distribution.
    if (l_nExpected > p_nSpan && m_nTolerance > l_nWeight) break;
  }
  return l_nRate;
}

void KR_DS_StSimFAU::resetStates() {
  for (uint64_t i = 0; i < m_nNodeCount; ++i) {
    node& l_rNode = m_acNodes[size_t(i)];
    l_rNode.apState = 0;
    l_rNode.probCurrent = l_rNode.probIncoming = l_rNode.probAccumulated = 0;
  }
  // GenerateResultPoint adds to the rows, so values from the abandoned attempt must not remain.
  for (auto* l_paan : {&m_aanResultMatrix, &m_aanResultSDMatrix, &m_aanResultFireCount})
    for (std::vector<double>& l_anRow : *l_paan) std::fill(l_anRow.begin(), l_anRow.end(), 0.0);
  m_nResultPointIndex = 0;
  m_bRestart = true;
}

// Sums the final probability of the states in which a formula holds. Absorbing states are included
// with all they have gathered, which is how a formula that held earlier in the interval still
// counts.
void KR_DS_StSimFAU::CheckApFormulae() {
  for (uint64_t i = 0; i < m_nNodeCount; ++i) {
    node& l_rNode = m_acNodes[size_t(i)];
    if (l_rNode.vanishing || l_rNode.probAccumulated == 0) continue;
    for (size_t j = 0; j < m_acApFormulae.size(); ++j) {
      if (!(m_acApFormulae[j].Evaluate(&l_rNode.marking) > 0)) continue;
      m_anApResults[j] += l_rNode.probAccumulated;
      ++m_anApStateCounts[j];
    }
  }
}
