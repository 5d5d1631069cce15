// The animator of one transition of a place/transition net. The net class registers a
// prototype without animation and node for its transition class; the animation clones it for
// every transition. Concession, firing and the clicks that fire a transition come with the
// token game; until then a transition takes part in no firing.
#pragma once
#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_Node;
class KR_GR_MarkAnimator;

class KR_DS_TransAnimator : public KR_DS_Animator {
 public:
  // With a node: makes the picture of a moving token.
  KR_DS_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_TransAnimator() override;

  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  KR_DS_Node* GetNode() const { return m_pcNode; }
  // How many times the transition fires at once; 1 outside a firing.
  long GetMultiplicity() const { return m_nMultiplicity; }
  KR_GR_MarkAnimator* GetMarkPrototype() const { return m_pcMark; }

 protected:
  KR_GR_MarkAnimator* m_pcMark = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  long m_nMultiplicity = 1;
};
