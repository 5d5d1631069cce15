// The token game of place/transition nets and of the net classes built on them. The net class
// registers a prototype made from its animation preferences; the core clones it for a graph.
// Choosing and firing transitions, the control panel and the options come with the token game.
#pragma once
#include "kr_ds/extensions/KR_DS_Animation.h"

// How many enabled transitions fire in one step.
enum KR_ANIM_STEP_T {
  KR_ANIM_STEP_MAXIMUM = 1,
  KR_ANIM_STEP_INTERMEDIATE = 2,
  KR_ANIM_STEP_SINGLE = 3
};

class KR_DS_PedAnimation : public KR_DS_Animation {
 public:
  KR_DS_PedAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);

  // A new animation with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }

 private:
  KR_ANIM_STEP_T m_nStepping;
};
