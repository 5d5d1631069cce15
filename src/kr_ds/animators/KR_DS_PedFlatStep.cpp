/*
 * Plays a step on index arrays: Build gives each transition a contiguous run of groups and
 * outputs, each group a run of weights and each place a run of consumers. Choose tests all
 * transitions against the current markings, lets SolveConflicts thin out those that ask too much
 * of a place, and keeps the rest in m_vFiring. TakeTokens and then GiveTokens work from that list,
 * in this order, and do nothing unless Choose has succeeded. The per-step arrays are not wiped as
 * a whole: ForgetStep resets just the entries that m_vEnabled and m_vOffering name, so those two
 * lists must cover every mark that was set.
 */
#include "kr_ds/animators/KR_DS_PedFlatStep.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "kr_core/KR_Error.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"

namespace {

// An index that no element has. It stands for a place the game does not list and, in m_vSlot, for
// a transition that is not in the draw.
const uint32_t g_nNone = std::numeric_limits<uint32_t>::max();

}  // namespace

// The layout goes first, so ForgetStep normally finds sizes that no longer match and leaves the
// old marks alone; Build assigns those arrays afresh before the layout becomes usable again.
void KR_DS_PedFlatStep::Clear() {
  m_vTransitions.clear();
  m_vGroups.clear();
  m_vSortedGroups.clear();
  m_vWeights.clear();
  m_vOutputs.clear();
  m_vPlaces.clear();
  m_vConsumers.clear();
  ForgetStep();
  m_bBuilt = false;
  m_bUsable = false;
}

// Must run while m_vEnabled and m_vOffering still hold the last step, since they tell which marks
// to reset. The size checks keep the old indices from being applied to arrays laid out for another
// net.
void KR_DS_PedFlatStep::ForgetStep() {
  // The per-element marks of the last step, as long as the arrays are laid out for them.
  if (m_vState.size() == m_vTransitions.size())
    for (uint32_t l_nTransition : m_vEnabled) m_vState[l_nTransition] = NOT_ENABLED;
  if (m_vOffered.size() == m_vPlaces.size())
    for (uint32_t l_nPlace : m_vOffering) m_vOffered[l_nPlace] = 0;
  m_vOffering.clear();
  m_vEnabled.clear();
  m_vFiring.clear();
  m_vFiringNodes.clear();
  m_bHasStep = false;
}

// Every early return leaves m_bBuilt true and m_bUsable false: the attempt is on record, the
// half-filled arrays stay unread, and TestAll answers false until a later Build succeeds.
bool KR_DS_PedFlatStep::Build(const std::list<KR_DS_PlaceAnimator*>& p_rlPlaces,
                              const std::list<KR_DS_TransAnimator*>& p_rlTransitions) {
  Clear();
  m_bBuilt = true;
  std::unordered_map<KR_DS_PlaceAnimator*, uint32_t> l_mPlaceIndex;
  for (KR_DS_PlaceAnimator* l_pcPlace : p_rlPlaces) {
    // Derived places give their arcs other meanings (or keep their marking): they take the
    // protocol's way.
    if (typeid(*l_pcPlace) != typeid(KR_DS_PlaceAnimator)) return false;
    l_mPlaceIndex.emplace(l_pcPlace, static_cast<uint32_t>(m_vPlaces.size()));
    // A place without a node gets a null marking here even if its animator has an attribute, so
    // Test denies its consumers and GiveTokens hands its arcs to the animator.
    m_vPlaces.push_back(
        {l_pcPlace, l_pcPlace->GetNode() ? l_pcPlace->GetAttribute() : nullptr, 0, 0});
  }
  auto l_fIndex = [&](KR_DS_PlaceAnimator* p_pcPlace) {
    auto l_it = l_mPlaceIndex.find(p_pcPlace);
    return l_it == l_mPlaceIndex.end() ? g_nNone : l_it->second;
  };
  // Counts the groups that draw on each place, so that the consumers can later be laid out in one
  // array without gaps.
  std::vector<uint32_t> l_vCounts(m_vPlaces.size(), 0);
  for (KR_DS_TransAnimator* l_pcTransition : p_rlTransitions) {
    if (typeid(*l_pcTransition) != typeid(KR_DS_TransAnimator)) return false;
    KR_DS_Animation* l_pcAnimation = l_pcTransition->GetAnimation();
    // The first indices are the array sizes before anything of this transition is added, which is
    // what makes its groups and outputs contiguous. The two counts start at 0 and grow with each
    // element added.
    Transition l_cTransition{l_pcTransition, l_pcTransition->GetNode(),
                             l_pcTransition->GetNode() && l_pcAnimation,
                             static_cast<uint32_t>(m_vGroups.size()), 0,
                             static_cast<uint32_t>(m_vOutputs.size()), 0};
    for (const KR_DS_TransAnimator::InputGroup& l_rcInput : l_pcTransition->InputGroups()) {
      const uint32_t l_nPlace = l_fIndex(l_rcInput.m_pcPlace);
      if (l_nPlace == g_nNone) return false;
      Group l_cGroup{l_nPlace, m_vPlaces[l_nPlace].m_pcMarking,
                     static_cast<uint32_t>(m_vWeights.size()),
                     static_cast<uint32_t>(l_rcInput.m_vSources.size())};
      for (const KR_DS_PlaceAnimator::ArcSource& l_rcSource : l_rcInput.m_vSources) {
        // Test compares a plain sum of weights with the marking, which holds for ordinary arcs
        // alone, so one arc of another kind gives up the whole layout.
        if (l_rcSource.m_eKind != KR_DS_ArcKind::Edge) return false;
        m_vWeights.push_back(l_rcSource.m_pcWeight);
      }
      m_vGroups.push_back(l_cGroup);
      ++l_vCounts[l_nPlace];
      ++l_cTransition.m_nGroups;
    }
    // The groups once more, by place address: the order the protocol meets a transition's
    // places in.
    const size_t l_nSorted = m_vSortedGroups.size();
    // Each group adds exactly one entry here, so m_vSortedGroups stays as long as m_vGroups and
    // m_nFirstGroup is valid in both.
    for (uint32_t l_n = 0; l_n < l_cTransition.m_nGroups; ++l_n)
      m_vSortedGroups.push_back(l_cTransition.m_nFirstGroup + l_n);
    std::sort(m_vSortedGroups.begin() + static_cast<long>(l_nSorted), m_vSortedGroups.end(),
              [&](uint32_t p_nLeft, uint32_t p_nRight) {
                return m_vPlaces[m_vGroups[p_nLeft].m_nPlace].m_pcAnimator <
                       m_vPlaces[m_vGroups[p_nRight].m_nPlace].m_pcAnimator;
              });
    for (const auto& l_rcArc : l_pcTransition->Arcs(false)) {
      if (!l_rcArc.second) continue;
      const uint32_t l_nPlace = l_fIndex(l_rcArc.second);
      if (l_nPlace == g_nNone) return false;
      // The place weighs what it receives by its own description of the arc.
      const KR_DS_PlaceAnimator::ArcSource* l_pcSource = l_rcArc.second->SourceOf(l_rcArc.first);
      if (l_pcSource && l_pcSource->m_eKind != KR_DS_ArcKind::Edge) return false;
      // The place hands the tokens of the arc's other end: it has to be this transition.
      KR_Data* l_pcEnd = l_pcAnimation && l_pcAnimation->GetDirection() == 0
                             ? l_rcArc.first->GetSource()
                             : l_rcArc.first->GetTarget();
      if (!l_pcAnimation || !l_pcEnd ||
          l_pcAnimation->GetAnimator(l_pcEnd, KR_DS_ANIMATOR_TRANSITION) != l_pcTransition)
        return false;
      // A null weight is kept as it is and counts as 0 when the tokens are given.
      m_vOutputs.push_back({l_nPlace, l_rcArc.first, l_pcSource ? l_pcSource->m_pcWeight : nullptr});
      ++l_cTransition.m_nOutputs;
    }
    m_vTransitions.push_back(l_cTransition);
  }
  // Each place's consumers, by transition address: the order of its candidates.
  uint32_t l_nFirst = 0;
  // Turns the counts into first indices by a running sum: counts of 2, 0 and 3 give the firsts 0,
  // 2 and 2 and a total of 5 consumers.
  for (size_t l_n = 0; l_n < m_vPlaces.size(); ++l_n) {
    m_vPlaces[l_n].m_nFirstConsumer = l_nFirst;
    l_nFirst += l_vCounts[l_n];
  }
  m_vConsumers.resize(l_nFirst);
  for (uint32_t l_nTransition = 0; l_nTransition < m_vTransitions.size(); ++l_nTransition) {
    const Transition& l_rcTransition = m_vTransitions[l_nTransition];
    for (uint32_t l_n = 0; l_n < l_rcTransition.m_nGroups; ++l_n) {
      const uint32_t l_nGroup = l_rcTransition.m_nFirstGroup + l_n;
      Place& l_rcPlace = m_vPlaces[m_vGroups[l_nGroup].m_nPlace];
      // m_nConsumers serves as the fill position while the run is written and ends up as its
      // length. It cannot pass the counted room, because both passes go over the same groups.
      m_vConsumers[l_rcPlace.m_nFirstConsumer + l_rcPlace.m_nConsumers++] = {l_nTransition, l_nGroup};
    }
  }
  for (const Place& l_rcPlace : m_vPlaces)
    std::sort(m_vConsumers.begin() + l_rcPlace.m_nFirstConsumer,
              m_vConsumers.begin() + l_rcPlace.m_nFirstConsumer + l_rcPlace.m_nConsumers,
              [&](const Consumer& p_rcLeft, const Consumer& p_rcRight) {
                return m_vTransitions[p_rcLeft.m_nTransition].m_pcAnimator <
                       m_vTransitions[p_rcRight.m_nTransition].m_pcAnimator;
              });

  // Sized only once the layout is complete: state, slot and disabled mark go by transition, the
  // demand by group, the rest by place. Steps reuse these arrays without allocating them again.
  m_vState.assign(m_vTransitions.size(), NOT_ENABLED);
  m_vSlot.assign(m_vTransitions.size(), g_nNone);
  m_vDisabled.assign(m_vTransitions.size(), 0);
  m_vDemand.assign(m_vGroups.size(), 0);
  m_vMarking.assign(m_vPlaces.size(), 0);
  m_vSum.assign(m_vPlaces.size(), 0);
  m_vSim.assign(m_vPlaces.size(), 0);
  m_vOffered.assign(m_vPlaces.size(), 0);
  m_vReceived.assign(m_vPlaces.size(), 0);
  m_bUsable = true;
  return true;
}

// The result tells whether the arcs could be weighed, p_rbEnabled whether the transition may fire.
// A transition without input groups is enabled. At the first place that denies it the test stops,
// so the demands of later groups may be left from an earlier step; they are read for enabled
// transitions only, whose groups have all been weighed.
bool KR_DS_PedFlatStep::Test(uint32_t p_nTransition, bool& p_rbEnabled) {
  const Transition& l_rcTransition = m_vTransitions[p_nTransition];
  p_rbEnabled = false;
  const uint32_t l_nEnd = l_rcTransition.m_nFirstGroup + l_rcTransition.m_nGroups;
  for (uint32_t l_nGroup = l_rcTransition.m_nFirstGroup; l_nGroup < l_nEnd; ++l_nGroup) {
    const Group& l_rcGroup = m_vGroups[l_nGroup];
    if (!l_rcGroup.m_pcMarking) return true;
    // Kept for the conflicts: every input place of an enabled transition is read here.
    const int64_t l_nMarking = static_cast<int64_t>(l_rcGroup.m_pcMarking->GetCachedValue());
    m_vMarking[l_rcGroup.m_nPlace] = l_nMarking;
    int64_t l_nSum = 0;
    const uint32_t l_nWeights = l_rcGroup.m_nFirstWeight + l_rcGroup.m_nWeights;
    for (uint32_t l_nWeight = l_rcGroup.m_nFirstWeight; l_nWeight < l_nWeights; ++l_nWeight) {
      KR_DS_MultiplicityAttribute* l_pcWeight = m_vWeights[l_nWeight];
      const int64_t l_nValue = l_pcWeight ? static_cast<int64_t>(l_pcWeight->GetCachedValue()) : 0;
      // Two arcs of weight 2 and 1 from one place make a demand of 3, which a marking of 3 still
      // covers. A negative weight or an overflow gives up the flat step rather than just this
      // transition.
      if (l_nValue < 0 || __builtin_add_overflow(l_nSum, l_nValue, &l_nSum)) return false;
    }
    m_vDemand[l_nGroup] = l_nSum;
    if (l_nMarking < l_nSum) return true;
  }
  p_rbEnabled = true;
  return true;
}

// Starts by forgetting the previous step, so a chosen step is lost as soon as anything is tested
// again. After a failure m_vEnabled is empty; no state marks need undoing, as Choose sets them
// later.
bool KR_DS_PedFlatStep::TestAll() {
  ForgetStep();
  if (!m_bUsable) return false;
  for (uint32_t l_nTransition = 0; l_nTransition < m_vTransitions.size(); ++l_nTransition) {
    if (!m_vTransitions[l_nTransition].m_bFires) continue;
    bool l_bEnabled = false;
    if (!Test(l_nTransition, l_bEnabled)) {
      m_vEnabled.clear();
      return false;
    }
    if (l_bEnabled) m_vEnabled.push_back(l_nTransition);
  }
  return true;
}

// Tests without choosing: m_bHasStep stays false, so TakeTokens and GiveTokens do nothing after
// it.
bool KR_DS_PedFlatStep::FindEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled) {
  if (!TestAll()) return false;
  for (uint32_t l_nTransition : m_vEnabled)
    p_rvEnabled.push_back(m_vTransitions[l_nTransition].m_pcAnimator);
  return true;
}

bool KR_DS_PedFlatStep::Choose(std::vector<KR_DS_TransAnimator*>& p_rvFiring) {
  if (!TestAll()) return false;

  // What every place is asked for; a sum that overflows leaves the step to the protocol.
  for (uint32_t l_nTransition : m_vEnabled) {
    const Transition& l_rcTransition = m_vTransitions[l_nTransition];
    for (uint32_t l_n = 0; l_n < l_rcTransition.m_nGroups; ++l_n) {
      const uint32_t l_nGroup = l_rcTransition.m_nFirstGroup + l_n;
      const uint32_t l_nPlace = m_vGroups[l_nGroup].m_nPlace;
      // The mark puts a place into m_vOffering once, however many transitions draw on it, and its
      // sum starts from 0 at that moment.
      if (!m_vOffered[l_nPlace]) {
        m_vOffered[l_nPlace] = 1;
        m_vOffering.push_back(l_nPlace);
        m_vSum[l_nPlace] = 0;
      }
      if (__builtin_add_overflow(m_vSum[l_nPlace], m_vDemand[l_nGroup], &m_vSum[l_nPlace])) {
        // No state has been marked yet, so emptying the list is enough here. The offered marks
        // stay until the next ForgetStep, which finds them through m_vOffering.
        m_vEnabled.clear();
        return false;
      }
    }
  }
  // Set only after all sums have succeeded. From here on the state tells the enabled consumers of
  // a place from those that merely have an arc from it.
  for (uint32_t l_nTransition : m_vEnabled) m_vState[l_nTransition] = ENABLED;

  // Every consumer of a place that cannot serve them all competes.
  m_vConflicts.clear();
  for (uint32_t l_nPlace : m_vOffering) {
    // With a marking of 4 and two demands of 2 the sum is 4 and both fire without a draw; with a
    // marking of 3 both enter the conflict. A transition short at two places is added twice, and
    // SolveConflicts removes the repeat.
    if (m_vMarking[l_nPlace] >= m_vSum[l_nPlace]) continue;
    const Place& l_rcPlace = m_vPlaces[l_nPlace];
    for (uint32_t l_n = 0; l_n < l_rcPlace.m_nConsumers; ++l_n) {
      const uint32_t l_nTransition = m_vConsumers[l_rcPlace.m_nFirstConsumer + l_n].m_nTransition;
      if (m_vState[l_nTransition] == ENABLED) m_vConflicts.push_back(l_nTransition);
    }
  }
  if (!m_vConflicts.empty()) SolveConflicts();

  // Winners and transitions that never competed are both still ENABLED; only losers are DROPPED.
  // Walking m_vEnabled rather than the conflicts keeps the game's order.
  for (uint32_t l_nTransition : m_vEnabled) {
    if (m_vState[l_nTransition] != ENABLED) continue;
    m_vFiring.push_back(l_nTransition);
    m_vFiringNodes.push_back(m_vTransitions[l_nTransition].m_pcNode);
    p_rvFiring.push_back(m_vTransitions[l_nTransition].m_pcAnimator);
  }
  // Set even when nothing fires, as an empty step is a valid result too.
  m_bHasStep = true;
  return true;
}

// Removes a transition from the draw in constant time by moving the last one into its slot:
// dropping 4 from {4, 7, 9} leaves {9, 7}. The transition must still be in the draw. The resulting
// order decides which transition the next random number picks, so another way of removing would
// change the outcome of the game.
void KR_DS_PedFlatStep::Drop(uint32_t p_nTransition) {
  const uint32_t l_nAt = m_vSlot[p_nTransition];
  m_vSlot[p_nTransition] = g_nNone;
  const uint32_t l_nLast = m_vLeft.back();
  m_vLeft.pop_back();
  if (l_nLast != p_nTransition) {
    m_vLeft[l_nAt] = l_nLast;
    m_vSlot[l_nLast] = l_nAt;
  }
}

// Repeats a draw until nobody is left: the winner's demand leaves the working markings, and
// whoever no longer fits is dropped. With a marking of 3 and demands of 2, 2 and 1, drawing the
// first leaves 1, drops the second and keeps the third, which then wins as well.
void KR_DS_PedFlatStep::SolveConflicts() {
  // In the order of their nodes, without repeats, as the draws are made among them.
  const auto l_fByNode = [&](uint32_t p_nLeft, uint32_t p_nRight) {
    return KR_DS_ByNodeId()(m_vTransitions[p_nLeft].m_pcAnimator, m_vTransitions[p_nRight].m_pcAnimator);
  };
  std::sort(m_vConflicts.begin(), m_vConflicts.end(), l_fByNode);
  m_vConflicts.erase(std::unique(m_vConflicts.begin(), m_vConflicts.end()), m_vConflicts.end());
  // m_vLeft shrinks with the draws while m_vConflicts stays whole, because the disabled marks are
  // cleared through it at the end.
  m_vLeft = m_vConflicts;
  for (uint32_t l_n = 0; l_n < m_vLeft.size(); ++l_n) m_vSlot[m_vLeft[l_n]] = l_n;
  for (uint32_t l_nPlace : m_vOffering) m_vSim[l_nPlace] = m_vMarking[l_nPlace];

  while (!m_vLeft.empty()) {
    // One random number is used for each winner, also when a single transition is left. Skipping
    // that call would shift all later draws.
    const uint32_t l_nWinner = m_vLeft[KR_RandomLong(m_vLeft.size()) % m_vLeft.size()];
    Drop(l_nWinner);
    const Transition& l_rcWinner = m_vTransitions[l_nWinner];
    // The winner's firing on the working markings: a consumer asking more than a place has
    // left loses that place's grant.
    for (uint32_t l_n = 0; l_n < l_rcWinner.m_nGroups; ++l_n) {
      const uint32_t l_nGroup = m_vSortedGroups[l_rcWinner.m_nFirstGroup + l_n];
      const uint32_t l_nPlace = m_vGroups[l_nGroup].m_nPlace;
      int64_t& l_rnSim = m_vSim[l_nPlace];
      if (__builtin_sub_overflow(l_rnSim, m_vDemand[l_nGroup], &l_rnSim))
        l_rnSim = std::numeric_limits<int64_t>::min();
      const Place& l_rcPlace = m_vPlaces[l_nPlace];
      for (uint32_t l_nAt = 0; l_nAt < l_rcPlace.m_nConsumers; ++l_nAt) {
        const Consumer& l_rcConsumer = m_vConsumers[l_rcPlace.m_nFirstConsumer + l_nAt];
        // Earlier winners are still ENABLED and may be marked here too. That has no effect, since
        // they hold no slot and only transitions with a slot are dropped.
        if (l_rcConsumer.m_nTransition != l_nWinner &&
            m_vState[l_rcConsumer.m_nTransition] == ENABLED &&
            m_vDemand[l_rcConsumer.m_nGroup] > l_rnSim)
          m_vDisabled[l_rcConsumer.m_nTransition] = 1;
      }
    }
    // Only a transition sharing an input place with the winner can have lost its concession.
    m_vNeighbours.clear();
    for (uint32_t l_n = 0; l_n < l_rcWinner.m_nGroups; ++l_n) {
      const Place& l_rcPlace =
          m_vPlaces[m_vGroups[m_vSortedGroups[l_rcWinner.m_nFirstGroup + l_n]].m_nPlace];
      for (uint32_t l_nAt = 0; l_nAt < l_rcPlace.m_nConsumers; ++l_nAt) {
        const uint32_t l_nTransition = m_vConsumers[l_rcPlace.m_nFirstConsumer + l_nAt].m_nTransition;
        if (m_vSlot[l_nTransition] != g_nNone) m_vNeighbours.push_back(l_nTransition);
      }
    }
    // The losers leave the draw in the order of their nodes, as in the protocol's draw.
    std::sort(m_vNeighbours.begin(), m_vNeighbours.end(), l_fByNode);
    m_vNeighbours.erase(std::unique(m_vNeighbours.begin(), m_vNeighbours.end()), m_vNeighbours.end());
    for (uint32_t l_nTransition : m_vNeighbours) {
      if (m_vSlot[l_nTransition] == g_nNone || !m_vDisabled[l_nTransition]) continue;
      Drop(l_nTransition);
      m_vState[l_nTransition] = DROPPED;
    }
  }
  // Covers every mark set above: a place that can serve all its consumers never runs short for one
  // outside the conflict, and at the other places all enabled consumers are in the list.
  for (uint32_t l_nTransition : m_vConflicts) m_vDisabled[l_nTransition] = 0;
}

// The step stays pending afterwards because GiveTokens still needs it.
size_t KR_DS_PedFlatStep::TakeTokens(bool p_bMayHaveCanvas) {
  if (!m_bHasStep) return 0;
  size_t l_nTakingPlaces = 0;
  // From here m_vSum holds what is taken. The -1 means that no chosen transition has touched the
  // place, which keeps it apart from a place asked for 0 tokens, and that one still counts as
  // taking part. Demands of 2 and 1 move the entry from -1 over 0 and 2 to 3.
  for (uint32_t l_nPlace : m_vOffering) m_vSum[l_nPlace] = -1;
  for (uint32_t l_nTransition : m_vFiring) {
    const Transition& l_rcTransition = m_vTransitions[l_nTransition];
    for (uint32_t l_n = 0; l_n < l_rcTransition.m_nGroups; ++l_n) {
      const uint32_t l_nGroup = l_rcTransition.m_nFirstGroup + l_n;
      int64_t& l_rnTaken = m_vSum[m_vGroups[l_nGroup].m_nPlace];
      if (l_rnTaken < 0) {
        l_rnTaken = 0;
        ++l_nTakingPlaces;
      }
      // The demands of the whole step fitted without overflow, so this part does too.
      l_rnTaken += m_vDemand[l_nGroup];
    }
  }
  // Each place's new value once; without a window it goes straight into the marking
  // attribute, with one the place shows it.
  for (uint32_t l_nPlace : m_vOffering) {
    const int64_t l_nTaken = m_vSum[l_nPlace];
    if (l_nTaken <= 0) continue;
    // Not null here: Test enables a transition only if all its input places have a marking, and
    // m_vOffering holds the input places of enabled transitions only.
    KR_DS_MarkingAttribute* l_pcMarking = m_vPlaces[l_nPlace].m_pcMarking;
    const int64_t l_nLeft = static_cast<int64_t>(l_pcMarking->GetCachedValue()) - l_nTaken;
    // The draws let through only what the marking covers; anything else keeps the marking.
    KR_CHECK_BOOL_LOG(l_nLeft >= 0, continue);
    if (p_bMayHaveCanvas)
      m_vPlaces[l_nPlace].m_pcAnimator->SetMarking(static_cast<long>(l_nLeft));
    else
      l_pcMarking->SetValue(static_cast<long>(l_nLeft));
  }
  return l_nTakingPlaces;
}

// Reads the weights and markings at this moment, after the tokens were taken, so a place that is
// both input and output starts from its reduced marking.
void KR_DS_PedFlatStep::GiveTokens(bool p_bMayHaveCanvas) {
  if (!m_bHasStep) return;
  m_bHasStep = false;
  for (uint32_t l_nTransition : m_vFiring) {
    const Transition& l_rcTransition = m_vTransitions[l_nTransition];
    for (uint32_t l_n = 0; l_n < l_rcTransition.m_nOutputs; ++l_n) {
      const Output& l_rcOutput = m_vOutputs[l_rcTransition.m_nFirstOutput + l_n];
      const Place& l_rcPlace = m_vPlaces[l_rcOutput.m_nPlace];
      const int64_t l_nWeight =
          l_rcOutput.m_pcWeight ? static_cast<int64_t>(l_rcOutput.m_pcWeight->GetCachedValue()) : 0;
      int64_t l_nResult = 0;
      // A place without a marking, a negative weight or an overflow: the place's own handling
      // reports and keeps the marking.
      if (!l_rcPlace.m_pcMarking || l_nWeight < 0 ||
          __builtin_add_overflow(static_cast<int64_t>(l_rcPlace.m_pcMarking->GetCachedValue()),
                                 l_nWeight, &l_nResult)) {
        l_rcPlace.m_pcAnimator->IncrementMark(l_rcOutput.m_pcArc);
        continue;
      }
      if (l_nWeight == 0) continue;
      // Stored arc by arc, so that a second arc into the same place adds to the first: a marking
      // of 4 with weights 2 and 3 becomes 6 and then 9.
      l_rcPlace.m_pcMarking->SetValue(static_cast<long>(l_nResult));
      // With a window, each receiving place is shown once, however many arcs fed it.
      if (p_bMayHaveCanvas && !m_vReceived[l_rcOutput.m_nPlace]) {
        m_vReceived[l_rcOutput.m_nPlace] = 1;
        m_vReceiving.push_back(l_rcOutput.m_nPlace);
      }
    }
  }
  // The marks are reset while the places are shown, which leaves m_vReceived all 0 for the next
  // step.
  for (uint32_t l_nPlace : m_vReceiving) {
    m_vReceived[l_nPlace] = 0;
    m_vPlaces[l_nPlace].m_pcAnimator->ShowMarking();
  }
  m_vReceiving.clear();
  // m_vFiringNodes is kept, so GetFiringNodes still answers after the tokens are given, until the
  // next test or Clear.
  m_vFiring.clear();
}
