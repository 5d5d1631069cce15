/*
 * Keeps the settings of an animation and passes them on to clones, while Initialise refuses each
 * graph it is given.
 */
#include "kr_ds/extensions/KR_DS_CPN_Animation.h"

#include "kr_core/kr_utilities.h"

KR_DS_CPN_Animation::KR_DS_CPN_Animation(unsigned p_nRefresh, unsigned p_nDuration,
                                         KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_Animation* KR_DS_CPN_Animation::Clone() {
  // The caller gets a new object that shares nothing with this one.
  return new KR_DS_CPN_Animation(GetRefresh(), GetDuration(), m_nStepping);
}

bool KR_DS_CPN_Animation::Initialise(KR_DS_Graph*) {
  KR_LOGERROR_(wxT("The coloured token game is not available in this version."));
  return false;
}
