/*
 * Hands refresh, duration and its own notice text to the continuous animation; Clone passes zeros
 * for the two numbers the constructor ignores.
 */
#include "kr_ds/animators/KR_DS_HybridAnimation.h"

KR_DS_HybridAnimation::KR_DS_HybridAnimation(unsigned p_nRefresh, unsigned p_nDuration, unsigned,
                                             double)
    : KR_DS_ContinuousPedAnimation(p_nRefresh, p_nDuration,
                                   wxT("No animation for Hybrid Petri Nets!")) {}

KR_DS_Animation* KR_DS_HybridAnimation::Clone() {
  return new KR_DS_HybridAnimation(GetRefresh(), GetDuration(), 0, 0.0);
}
