/*
 * Reads the arcs of an extended place by their class and current dependent weight. DescribeArc
 * yields one arc as kind and weight, SumEdge yields the amount of an ordinary arc, and
 * DecrementedMarking works out what a firing leaves. None of them changes the marking: they return
 * values for the caller to use.
 */
#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"

#include <typeinfo>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"

KR_DS_ExtPTPlaceAnimator::KR_DS_ExtPTPlaceAnimator(const wxString& p_sAttributeName,
                                                   KR_DS_Animation* p_pcAnimation,
                                                   KR_DS_Node* p_pcNode)
    : KR_DS_PlaceAnimator(p_sAttributeName, p_pcAnimation, p_pcNode) {
  if (!p_pcNode) return;
  // The cast also yields null for a "Fixed" attribute of another type, which then counts as not
  // fixed.
  if (auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(p_pcNode->GetAttribute(wxT("Fixed"))))
    m_bFixed = l_pcFixed->GetValue();
}

KR_DS_Animator* KR_DS_ExtPTPlaceAnimator::Clone(KR_Data* p_pcParent,
                                                KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ExtPTPlaceAnimator(m_sAttributeName, p_pcAnimation,
                                      static_cast<KR_DS_Node*>(p_pcParent));
}

int64_t KR_DS_ExtPTPlaceAnimator::SumEdge(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge || KR_DS_ArcKindOf(p_pcEdge->GetClassName()) != KR_DS_ArcKind::Edge) return 0;
  KR_DS_MultiplicityAttribute* l_pcWeight = WeightsOf(p_pcEdge).m_pcDependent;
  if (!l_pcWeight) return 0;
  const long l_nWeight = l_pcWeight->GetValue(false);
  // Every negative weight becomes -1, so it stays distinct from the 0 of arcs that move nothing: 3
  // gives 3, 0 gives 0, -7 gives -1.
  return l_nWeight < 0 ? -1 : static_cast<int64_t>(l_nWeight);
}

bool KR_DS_ExtPTPlaceAnimator::DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource) {
  if (!p_pcArc) return false;
  const KR_DS_ArcKind l_eKind = KR_DS_ArcKindOf(p_pcArc->GetClassName());
  // Reset arcs carry no weight: they empty the place whatever it holds.
  if (l_eKind == KR_DS_ArcKind::Reset) {
    // The weight pointer is null for a reset arc, so users of the record must look at the kind
    // before the weight.
    p_rcSource = {l_eKind, nullptr};
    return true;
  }
  KR_DS_MultiplicityAttribute* l_pcWeight = WeightsOf(p_pcArc).m_pcDependent;
  KR_CHECK_POINTER(l_pcWeight, return false);
  p_rcSource = {l_eKind, l_pcWeight};
  return true;
}

long KR_DS_ExtPTPlaceAnimator::DecrementedMarking(const std::list<KR_DS_Edge*>& p_rlArcs,
                                                  long p_nMarking,
                                                  KR_DS_TransAnimator* p_pcTransition) {
  KR_CHECK_POINTER(p_pcTransition, return p_nMarking);
  int64_t l_nResult = p_nMarking;
  const bool l_bWeighed = KR_DS_ConsumeArcs(ArcTerms(p_rlArcs), p_nMarking,
                                            p_pcTransition->GetMultiplicity(), m_bFixed, l_nResult);
  // On failure the marking passed in is returned, so whatever the call left in l_nResult is not
  // used.
  KR_CHECK_BOOL(l_bWeighed, return p_nMarking);
  return static_cast<long>(l_nResult);
}

bool KR_DS_ExtPTPlaceAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_ExtPTPlaceAnimator); }
