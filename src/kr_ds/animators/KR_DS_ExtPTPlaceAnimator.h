// The place animator of extended nets. Its arcs mean what their class says: ordinary arcs take
// tokens, read, inhibitor and equal arcs only test the marking, a reset arc empties the place;
// every weight is marking-dependent. A fixed place keeps its marking through every firing
// while its arcs still grant or refuse concession.
#pragma once
#include <list>
#include <vector>

#include "kr_ds/animators/KR_DS_ArcSemantics.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_Edge;
class KR_DS_TransAnimator;

class KR_DS_ExtPTPlaceAnimator : public KR_DS_PlaceAnimator {
 public:
  // With a node: reads the node's "Fixed" flag once; a place without it is not fixed.
  KR_DS_ExtPTPlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                           KR_DS_Node* p_pcNode);
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // It draws as the place/transition place does, noted there.
  bool NotesEveryChange() const override;

  bool IsFixed() const override { return m_bFixed; }
  // Only ordinary arcs take or give tokens.
  int64_t SumEdge(KR_DS_Edge* p_pcEdge) override;

  // The marking after the transition took its tokens through these arcs; the marking itself
  // when the place is fixed or the arcs cannot be weighed (logged).
  long DecrementedMarking(const std::list<KR_DS_Edge*>& p_rlArcs, long p_nMarking,
                          KR_DS_TransAnimator* p_pcTransition);
  // The arc as its kind and current weight; a reset arc needs no weight, another arc without
  // one is left out with a log line.
  bool DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource) override;

 private:
  bool m_bFixed = false;
};
