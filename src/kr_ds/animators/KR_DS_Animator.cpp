#include "kr_ds/animators/KR_DS_Animator.h"

#include "kr_ds/extensions/KR_DS_Animation.h"

KR_DS_Animator::KR_DS_Animator(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation)
    : KR_Data(KR_ELEMENT_ANIMATOR), KR_Animator(1), m_pcParent(p_pcParent),
      m_pcAnimation(p_pcAnimation) {
  if (m_pcAnimation) m_pcAnimation->AddAnimator(p_pcParent, this);
}
