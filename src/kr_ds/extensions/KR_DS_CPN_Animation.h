// The token game of coloured place/transition and extended nets, registered by their net
// classes with the stepping mode Single. Playing it (binding, firing and the coloured place
// clicks) is not part of this version: the animation cannot be started.
#pragma once
#include "kr_ds/extensions/KR_DS_Animation.h"
#include "kr_ds/extensions/KR_DS_PedAnimation.h"

class KR_DS_CPN_Animation : public KR_DS_Animation {
 public:
  KR_DS_CPN_Animation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  KR_DS_Animation* Clone() override;
  // Logs why and answers false: no animator is made and the graph is not kept.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  bool IsPlayable() const override { return false; }

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }

 private:
  KR_ANIM_STEP_T m_nStepping;
};
