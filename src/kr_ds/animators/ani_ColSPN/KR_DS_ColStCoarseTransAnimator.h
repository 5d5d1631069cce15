// The animator of a coarse transition in the coloured stochastic token game: a click fires the
// transitions of its subnet; it takes no part in a firing itself.
#pragma once
#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_Node;
class KR_GR_MarkAnimator;

class KR_DS_ColStCoarseTransAnimator : public KR_DS_Animator {
 public:
  KR_DS_ColStCoarseTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_ColStCoarseTransAnimator() override;

  bool PreStep(unsigned, KR_DIRECTION_T) override { return true; }
  bool Step(unsigned) override { return true; }
  bool PostStep() override { return true; }
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  bool OnLeftClick() override;
  bool OnRightClick() override;
  KR_DS_Node* GetNode() const { return m_pcNode; }

 private:
  bool Click(KR_DIRECTION_T p_nDirection);

  KR_GR_MarkAnimator* m_pcMarkPrototype = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
};
