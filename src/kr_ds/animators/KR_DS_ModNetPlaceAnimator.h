// The place animator of modulo nets: a place animator whose marking over undirected arcs is to
// be taken modulo the net's modulus once the token game fires.
#pragma once
#include <cstdint>

#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_ModNetPlaceAnimator : public KR_DS_PlaceAnimator {
 public:
  using KR_DS_PlaceAnimator::KR_DS_PlaceAnimator;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

 private:
  // The modulo results gathered over one firing; 0 outside a firing.
  int64_t m_nTotal = 0;
};
