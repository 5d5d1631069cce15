#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"

#include "kr_ds/KR_DS_Node.h"

KR_DS_CPN_PlaceAnimator::KR_DS_CPN_PlaceAnimator(const wxString& p_sAttributeName,
                                                 KR_DS_Animation* p_pcAnimation,
                                                 KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_sAttributeName(p_sAttributeName) {
  m_nAnimatorType = KR_DS_ANIMATOR_PLACE;
}

KR_DS_Animator* KR_DS_CPN_PlaceAnimator::Clone(KR_Data* p_pcParent,
                                               KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_CPN_PlaceAnimator(m_sAttributeName, p_pcAnimation,
                                     static_cast<KR_DS_Node*>(p_pcParent));
}
