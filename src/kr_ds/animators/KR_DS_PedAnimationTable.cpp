#include "kr_ds/animators/KR_DS_PedAnimationTable.h"

#include "kr_core/KR_Error.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"

void KR_DS_ConcessionTable::Clear() {
  m_vEntries.clear();
  m_vGroups.clear();
  m_vSources.clear();
  m_bBuilt = false;
}

void KR_DS_ConcessionTable::Build(const std::list<KR_DS_TransAnimator*>& p_rlTransitions) {
  Clear();
  m_vEntries.reserve(p_rlTransitions.size());
  for (KR_DS_TransAnimator* l_pcTransition : p_rlTransitions) {
    Entry l_cEntry{l_pcTransition, static_cast<uint32_t>(m_vGroups.size()), 0,
                   l_pcTransition->GetNode() && l_pcTransition->GetAnimation()};
    for (const KR_DS_TransAnimator::InputGroup& l_rcInput : l_pcTransition->InputGroups()) {
      KR_DS_PlaceAnimator* l_pcPlace = l_rcInput.m_pcPlace;
      m_vGroups.push_back({l_pcPlace->GetNode() ? l_pcPlace->GetAttribute() : nullptr,
                           static_cast<uint32_t>(m_vSources.size()),
                           static_cast<uint32_t>(l_rcInput.m_vSources.size())});
      m_vSources.insert(m_vSources.end(), l_rcInput.m_vSources.begin(), l_rcInput.m_vSources.end());
      ++l_cEntry.m_nCount;
    }
    m_vEntries.push_back(l_cEntry);
  }
  m_bBuilt = true;
}

bool KR_DS_ConcessionTable::Grants(const Group& p_rcGroup) {
  if (!p_rcGroup.m_pcMarking) return false;
  const KR_DS_Concession l_eConcession = KR_DS_PlaceAnimator::Concession(
      m_vSources.data() + p_rcGroup.m_nFirst, p_rcGroup.m_nCount,
      p_rcGroup.m_pcMarking->GetCachedValue(), m_vScratch);
  KR_CHECK_BOOL_LOG(l_eConcession != KR_DS_Concession::Refused, return false);
  return l_eConcession == KR_DS_Concession::Granted;
}
