/*
 * Constructs and clones the stochastic token game; the constructor hands all its arguments to the
 * base and adds no state.
 */
#include "kr_ds/extensions/KR_DS_StAnimation.h"

KR_DS_StAnimation::KR_DS_StAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                     KR_ANIM_STEP_T p_nStepping)
    : KR_DS_PedAnimation(p_nRefresh, p_nDuration, p_nStepping) {}

KR_DS_Animation* KR_DS_StAnimation::Clone() {
  return new KR_DS_StAnimation(GetRefresh(), GetDuration(), GetStepping());
}
