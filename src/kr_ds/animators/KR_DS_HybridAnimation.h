// The animation of hybrid nets: like that of continuous nets, it refuses to start, with a
// notice of its own.
#pragma once
#include "kr_ds/animators/KR_DS_ContinuousPedAnimation.h"

class KR_DS_HybridAnimation : public KR_DS_ContinuousPedAnimation {
 public:
  // The last two numbers are taken for the constructor's sake and not kept.
  KR_DS_HybridAnimation(unsigned p_nRefresh, unsigned p_nDuration, unsigned p_nSteps,
                        double p_nStep);
  KR_DS_Animation* Clone() override;
};
