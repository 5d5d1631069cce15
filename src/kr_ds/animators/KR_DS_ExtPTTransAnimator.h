// The transition animator of extended nets, whose multiplicity of firing is to take the arcs'
// marking-dependent weights into account once the token game fires.
#pragma once
#include "kr_ds/animators/KR_DS_TransAnimator.h"

class KR_DS_ExtPTTransAnimator : public KR_DS_TransAnimator {
 public:
  using KR_DS_TransAnimator::KR_DS_TransAnimator;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // It draws as the place/transition transition does, noted there.
  bool NotesEveryChange() const override;
};
