// The coarse-transition animator of the coloured token game, registered with the coloured
// place/transition and extended nets. The game that binds and fires coloured transitions is
// not part of this version: the animator takes part in no firing and ignores clicks.
#pragma once
#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_Node;

class KR_DS_CPN_CoarseTransAnimator : public KR_DS_Animator {
 public:
  KR_DS_CPN_CoarseTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);

  bool PreStep(unsigned, KR_DIRECTION_T) override { return false; }
  bool Step(unsigned) override { return false; }
  bool PostStep() override { return false; }
  bool OnLeftClick() override { return false; }
  bool OnRightClick() override { return false; }
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
};
