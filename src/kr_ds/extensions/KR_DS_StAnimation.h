// The token game of stochastic nets: a place/transition token game whose next firing a
// stochastic simulator chooses. The net class registers a prototype made from its animation
// preferences; the core clones it for a graph. Loading the net into the simulator, choosing
// the firing and the control panel come with the stochastic token game; until then it fires
// nothing.
#pragma once
#include "kr_ds/extensions/KR_DS_PedAnimation.h"

class KR_DS_StAnimation : public KR_DS_PedAnimation {
 public:
  KR_DS_StAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);

  // A new stochastic token game with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
};
