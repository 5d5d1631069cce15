// The place animator of extended nets: a place animator that also knows whether its place is
// fixed, which is to keep the place's marking through a firing once the token game weighs
// read, inhibitor, equal and reset arcs.
#pragma once
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_ExtPTPlaceAnimator : public KR_DS_PlaceAnimator {
 public:
  // With a node: reads the node's "Fixed" flag once; a place without it is not fixed.
  KR_DS_ExtPTPlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                           KR_DS_Node* p_pcNode);
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  bool IsFixed() const { return m_bFixed; }

 private:
  bool m_bFixed = false;
};
