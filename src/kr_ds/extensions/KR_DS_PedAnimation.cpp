/*
 * Constructs and clones the token game; a clone takes the three constructor arguments, while
 * auto-concurrency and history depth start at their defaults.
 */
#include "kr_ds/extensions/KR_DS_PedAnimation.h"

KR_DS_PedAnimation::KR_DS_PedAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                       KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_Animation* KR_DS_PedAnimation::Clone() {
  return new KR_DS_PedAnimation(GetRefresh(), GetDuration(), m_nStepping);
}
