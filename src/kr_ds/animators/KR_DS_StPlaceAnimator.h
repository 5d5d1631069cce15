// The animator of one place of a stochastic net, of the place-animator type. The net class
// registers a prototype without animation and node for its place class; the animation clones
// it for every place. It fires as the extended nets' place animator does.
#pragma once
#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"

class KR_DS_StPlaceAnimator : public KR_DS_ExtPTPlaceAnimator {
 public:
  KR_DS_StPlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                        KR_DS_Node* p_pcNode);

  // A stochastic place animator for the node; null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // It draws as the extended nets' place does.
  bool NotesEveryChange() const override;
};
