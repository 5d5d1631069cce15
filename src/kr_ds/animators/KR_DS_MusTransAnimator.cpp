#include "kr_ds/animators/KR_DS_MusTransAnimator.h"

#include "kr_ds/KR_DS_Node.h"

KR_DS_MusTransAnimator::KR_DS_MusTransAnimator(KR_DS_Animation* p_pcAnimation,
                                               KR_DS_Node* p_pcNode)
    : KR_DS_TransAnimator(p_pcAnimation, p_pcNode) {
  m_nAnimatorType = KR_DS_ANIMATOR_MUSIC_TRANSITION;
}

KR_DS_Animator* KR_DS_MusTransAnimator::Clone(KR_Data* p_pcParent,
                                              KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_MusTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}
