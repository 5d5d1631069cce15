// The animator of one coarse transition, in every token game that takes clicks (the
// place/transition games, the coloured and the coloured stochastic one). It moves nothing
// itself; a click on it fires, once, the transitions drawn inside its subnet.
#pragma once
#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_Node;

class KR_DS_CoarseTransAnimator : public KR_DS_Animator {
 public:
  KR_DS_CoarseTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);

  // Nothing to do in a firing.
  bool PreStep(unsigned, KR_DIRECTION_T) override { return true; }
  bool Step(unsigned) override { return true; }
  bool PostStep() override { return true; }
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // One step of the game over the subnet's transitions, forward or backward, as the game takes
  // clicks (KR_DS_Animation::StartClickedStep); false without node or animation.
  bool OnLeftClick() override;
  bool OnRightClick() override;
  // It changes no shape itself; the subnet's transitions its click fires note their own.
  bool NotesEveryChange() const override;

  KR_DS_Node* GetNode() const { return m_pcNode; }

 private:
  bool Click(KR_DIRECTION_T p_nDirection);

  KR_DS_Node* m_pcNode;
};
