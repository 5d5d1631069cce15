// The place animator of extended nets: a place animator that also knows whether its place is
// fixed, which is to keep the place's marking through a firing once the token game weighs
// read, inhibitor, equal and reset arcs.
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

  bool IsFixed() const { return m_bFixed; }

  // Whether the arcs between this place and one transition let it fire at the given marking.
  // Arcs that cannot be weighed (inhibitor with equal, a negative weight) refuse, with a log line.
  bool TestMarking(const std::list<KR_DS_Edge*>& p_rlArcs, long p_nMarking);
  // The marking after the transition took its tokens through these arcs; the marking itself
  // when the place is fixed or the arcs cannot be weighed (logged).
  long DecrementedMarking(const std::list<KR_DS_Edge*>& p_rlArcs, long p_nMarking,
                          KR_DS_TransAnimator* p_pcTransition);
  // The arcs as kinds and current weights; a reset arc needs no weight, another arc without
  // one is left out with a log line.
  std::vector<KR_DS_ArcTerm> ArcTerms(const std::list<KR_DS_Edge*>& p_rlArcs);

 private:
  bool m_bFixed = false;
};
