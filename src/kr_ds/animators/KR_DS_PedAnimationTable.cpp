/*
 * Decides which transitions have concession by scanning contiguous arrays instead of asking each
 * animator. Build flattens the net into entries that point at ranges of groups, which in turn
 * point at ranges of arc sources, with the cached weights parallel to the sources. An append pass
 * first refreshes those weights if the global change counter has moved, then tests each entry
 * group by group and stops at the first that fails. Groups of ordinary arcs are summed in place;
 * the others go through the places' general test.
 */
#include "kr_ds/animators/KR_DS_PedAnimationTable.h"

#include "kr_core/KR_Error.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"

void KR_DS_ConcessionTable::Clear() {
  m_vEntries.clear();
  m_vGroups.clear();
  m_vSources.clear();
  m_vWeights.clear();
  // Weights are matched to sources by index, so a rebuilt table must read them again even when the
  // change counter has not moved.
  m_bWeightsRead = false;
  m_bBuilt = false;
}

void KR_DS_ConcessionTable::ReadWeights() {
  m_vWeights.resize(m_vSources.size());
  for (size_t l_n = 0; l_n < m_vSources.size(); ++l_n) {
    KR_DS_MultiplicityAttribute* l_pcWeight = m_vSources[l_n].m_pcWeight;
    m_vWeights[l_n] = l_pcWeight ? static_cast<int64_t>(l_pcWeight->GetCachedValue()) : 0;
  }
  // Counted after reading: a weight read for the first time may have been evaluated.
  m_nWeightsRead = KR_DS_MultiplicityAttribute::Changes();
  m_bWeightsRead = true;
}

void KR_DS_ConcessionTable::Build(const std::list<KR_DS_TransAnimator*>& p_rlTransitions) {
  Clear();
  m_vEntries.reserve(p_rlTransitions.size());
  for (KR_DS_TransAnimator* l_pcTransition : p_rlTransitions) {
    // The entry's range starts at the current end of the groups and grows as they are added: with
    // 5 groups present, a transition with two input places gets first 5 and count 2.
    Entry l_cEntry{l_pcTransition, static_cast<uint32_t>(m_vGroups.size()), 0,
                   l_pcTransition->GetNode() && l_pcTransition->GetAnimation()};
    for (const KR_DS_TransAnimator::InputGroup& l_rcInput : l_pcTransition->InputGroups()) {
      KR_DS_PlaceAnimator* l_pcPlace = l_rcInput.m_pcPlace;
      bool l_bOrdinary = true;
      for (const KR_DS_PlaceAnimator::ArcSource& l_rcSource : l_rcInput.m_vSources)
        l_bOrdinary = l_bOrdinary && l_rcSource.m_eKind == KR_DS_ArcKind::Edge;
      // The source offset is taken before the sources are appended below; swapping the two steps
      // would point the group past its own arcs.
      m_vGroups.push_back({l_pcPlace->GetNode() ? l_pcPlace->GetAttribute() : nullptr, l_pcPlace,
                           static_cast<uint32_t>(m_vSources.size()),
                           static_cast<uint32_t>(l_rcInput.m_vSources.size()), l_bOrdinary});
      m_vSources.insert(m_vSources.end(), l_rcInput.m_vSources.begin(), l_rcInput.m_vSources.end());
      ++l_cEntry.m_nCount;
    }
    m_vEntries.push_back(l_cEntry);
  }
  m_bBuilt = true;
}

// A refused test is logged and counts as no concession, so one bad group disables its transition
// without ending the pass.
bool KR_DS_ConcessionTable::Grants(const Group& p_rcGroup) {
  if (!p_rcGroup.m_pcMarking) return false;
  const KR_DS_Concession l_eConcession = KR_DS_PlaceAnimator::Concession(
      m_vSources.data() + p_rcGroup.m_nFirst, p_rcGroup.m_nCount,
      p_rcGroup.m_pcMarking->GetCachedValue(), m_vScratch);
  KR_CHECK_BOOL_LOG(l_eConcession != KR_DS_Concession::Refused, return false);
  return l_eConcession == KR_DS_Concession::Granted;
}

void KR_DS_ConcessionTable::AppendEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled) {
  Append<false>(p_rvEnabled, nullptr, 0);
}

void KR_DS_ConcessionTable::AppendRegistered(std::vector<KR_DS_TransAnimator*>& p_rvEnabled,
                                             std::vector<KR_DS_PlaceAnimator*>& p_rvOffering, uint64_t p_nPass) {
  Append<true>(p_rvEnabled, &p_rvOffering, p_nPass);
}

template <bool REGISTER>
void KR_DS_ConcessionTable::Append(std::vector<KR_DS_TransAnimator*>& p_rvEnabled,
                                   std::vector<KR_DS_PlaceAnimator*>* p_pvOffering, uint64_t p_nPass) {
  if (!m_bWeightsRead || m_nWeightsRead != KR_DS_MultiplicityAttribute::Changes()) ReadWeights();
  for (const Entry& l_rcEntry : m_vEntries) {
    if (!l_rcEntry.m_bFires) continue;
    bool l_bEnabled = true;
    if (REGISTER) m_vDemands.clear();
    for (uint32_t l_n = 0; l_bEnabled && l_n < l_rcEntry.m_nCount; ++l_n) {
      const Group& l_rcGroup = m_vGroups[l_rcEntry.m_nFirst + l_n];
      // Groups tested here leave no demand, so m_vDemands can hold fewer items than the transition
      // has input places.
      if (!l_rcGroup.m_bOrdinary || !l_rcGroup.m_pcMarking) {
        l_bEnabled = Grants(l_rcGroup);
        continue;
      }
      // Ordinary arcs alone, summed as the general test sums them; a weight that cannot be
      // summed goes to the general test, which reports it.
      int64_t l_nRequired = 0;
      bool l_bWeighed = true;
      // Weights 2 and 3 require 5, so a marking of 4 fails and 5 passes. A group without sources
      // requires 0.
      for (uint32_t l_nSource = 0; l_bWeighed && l_nSource < l_rcGroup.m_nCount; ++l_nSource) {
        const int64_t l_nWeight = m_vWeights[l_rcGroup.m_nFirst + l_nSource];
        l_bWeighed = l_nWeight >= 0 && !__builtin_add_overflow(l_nRequired, l_nWeight, &l_nRequired);
      }
      if (!l_bWeighed) {
        l_bEnabled = Grants(l_rcGroup);
        continue;
      }
      const int64_t l_nMarking = static_cast<int64_t>(l_rcGroup.m_pcMarking->GetCachedValue());
      l_bEnabled = l_nMarking >= l_nRequired && l_nMarking >= 0;
      if (REGISTER) m_vDemands.push_back({l_rcGroup.m_pcPlace, l_nRequired, l_rcGroup.m_nCount > 0});
    }
    if (!l_bEnabled) continue;
    p_rvEnabled.push_back(l_rcEntry.m_pcTransition);
    // Without REGISTER the offering pointer is null, and this keeps it from being used.
    if (!REGISTER) continue;
    // Registration waits until every group has passed, so a transition failing at its second place
    // leaves nothing behind at its first.
    l_rcEntry.m_pcTransition->InformPrePlacesKnowing(m_vDemands);
    for (const KR_DS_InputGroup& l_rcInput : l_rcEntry.m_pcTransition->GetInputPlaces())
      if (!l_rcInput.m_pcPlace->MetInPass(p_nPass)) p_pvOffering->push_back(l_rcInput.m_pcPlace);
  }
}
