// The animator of one place of a place/transition net. The net class registers a prototype
// without animation and node for its place class; the animation clones it for every place.
// Holding tokens back, moving them and the clicks that add and take tokens come with the
// token game; until then a place takes part in no firing.
#pragma once
#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_MarkingAttribute;
class KR_DS_Node;
class KR_GR_MarkAnimator;

class KR_DS_PlaceAnimator : public KR_DS_Animator {
 public:
  // With a node: holds the node's marking attribute of the given name (when it is one), whose
  // value becomes the marking a reset restores, and makes the picture of a moving token.
  KR_DS_PlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                      KR_DS_Node* p_pcNode);
  ~KR_DS_PlaceAnimator() override;

  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  KR_DS_Node* GetNode() const { return m_pcNode; }
  const wxString& GetAttributeName() const { return m_sAttributeName; }
  KR_DS_MarkingAttribute* GetAttribute() const { return m_pcAttribute; }
  long GetDefaultMarking() const { return m_nDefaultMarking; }
  KR_GR_MarkAnimator* GetMarkPrototype() const { return m_pcMark; }

 protected:
  KR_GR_MarkAnimator* m_pcMark = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  wxString m_sAttributeName;
  KR_DS_MarkingAttribute* m_pcAttribute = nullptr;
  long m_nDefaultMarking = 0;
};
