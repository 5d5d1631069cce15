// The place animator of modulo nets. A transition joined to the place by undirected arcs sets
// the marking to (weight + marking) remainder M, M being the modulus of the animated net's
// "Modulo" node; ordinary arcs take their weight. Undirected arcs take no tokens otherwise.
#pragma once
#include <cstdint>

#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_ModNetPlaceAnimator : public KR_DS_PlaceAnimator {
 public:
  using KR_DS_PlaceAnimator::KR_DS_PlaceAnimator;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // Its markings change through the place/transition place's own showing, noted there.
  bool NotesEveryChange() const override;

  // Only ordinary arcs take or give tokens.
  int64_t SumEdge(KR_DS_Edge* p_pcEdge) override;
  // Ordinary arcs as such; any other arc only joins (its kind is Other).
  bool DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource) override;
  // Every firing transition's arcs are weighed against the marking before the firing, so the
  // order of the transitions does not matter. A modulus of 0 or none at all is told to the
  // user once, after the timer stopped.
  bool DecrementMark() override;

  // The modulus of the animated net: false when it has no "Modulo" node or its value is no
  // number.
  bool GetModulus(int64_t& p_rnModulus);
};
