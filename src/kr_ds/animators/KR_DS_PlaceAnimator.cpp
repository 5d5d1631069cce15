/*
 * Holds the marking of one place during the game and decides which of the transitions registered
 * with it can have its tokens. AddCandidate registers a transition, TestMarking enables those the
 * marking covers and sets the working marking, and the conflict methods reduce that working
 * marking or draw among the consumers. PreStep then takes the tokens, IncrementMark adds those an
 * arc brings, and PostStep forgets the candidates. What an arc is and which attributes weigh it is
 * looked up once and kept, while the values are read when needed. Sums of ordinary arcs are made
 * inline and other kinds go through KR_DS_ArcTerm; both ways must give the same results.
 */
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "kr_core/KR_Error.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/ogl.h"

namespace {

// The demand reported when arcs cannot be weighed. As the largest int64_t it exceeds every smaller
// marking, so comparisons treat such arcs as asking too much and need no case of their own.
const int64_t g_nUnweighable = std::numeric_limits<int64_t>::max();

// The current weight of a described arc; 0 without a weight.
inline int64_t WeightOf(const KR_DS_PlaceAnimator::ArcSource& p_rcSource) {
  return p_rcSource.m_pcWeight ? static_cast<int64_t>(p_rcSource.m_pcWeight->GetCachedValue()) : 0;
}

// The arc's first weight of the given attribute type, or null.
KR_DS_MultiplicityAttribute* WeightAttribute(KR_DS_Edge* p_pcEdge, KR_ATTRIBUTE_TYPE p_eType) {
  if (!p_pcEdge) return nullptr;
  return dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcEdge->GetFirstAttributeByType(p_eType));
}

}  // namespace

// Without a node no attribute is looked up and no mark is made. With one, the attribute is null if
// it is absent or not a marking, and most methods test for that. The default marking is read here
// and is what ResetMarking returns to.
KR_DS_PlaceAnimator::KR_DS_PlaceAnimator(const wxString& p_sAttributeName,
                                         KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_sAttributeName(p_sAttributeName) {
  m_nAnimatorType = KR_DS_ANIMATOR_PLACE;
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcAttribute = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcNode->GetAttribute(p_sAttributeName));
  if (m_pcAttribute) m_nDefaultMarking = m_pcAttribute->GetValue(true);
  m_pcMark = new KR_GR_MarkAnimator();
}

KR_DS_PlaceAnimator::~KR_DS_PlaceAnimator() {
  ClearMarks(m_lMarks);
  delete m_pcMark;
}

// The element type is tested first because the static_cast below does not check it. The copy takes
// the attribute name only and reads its marking from its own node.
KR_DS_Animator* KR_DS_PlaceAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_PlaceAnimator(m_sAttributeName, p_pcAnimation,
                                 static_cast<KR_DS_Node*>(p_pcParent));
}

// ---------------------------------------------------------------------------------------------
// weights

std::vector<KR_DS_ArcTerm> KR_DS_PlaceAnimator::ArcTerms(const std::list<KR_DS_Edge*>& p_rlArcs) {
  // There may be fewer terms than arcs, since an arc described as having none is left out;
  // positions in the two lists need not match.
  std::vector<KR_DS_ArcTerm> l_vTerms;
  l_vTerms.reserve(p_rlArcs.size());
  for (KR_DS_Edge* l_pcArc : p_rlArcs) AppendArcTerms(l_pcArc, l_vTerms);
  return l_vTerms;
}

// The plain description: every arc is an ordinary one with its plain weight, null if it has none.
// The result tells whether the arc yields a term at all.
bool KR_DS_PlaceAnimator::DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource) {
  p_rcSource = {KR_DS_ArcKind::Edge, p_pcArc ? WeightsOf(p_pcArc).m_pcPlain : nullptr};
  return true;
}

// Keeps arcs and descriptions in two arrays with matching positions, sorted by arc address for the
// binary search. A new arc shifts the entries behind it, so a reference or a pointer from SourceOf
// must not be held across a call with another arc.
KR_DS_PlaceAnimator::KnownSource& KR_DS_PlaceAnimator::Known(KR_DS_Edge* p_pcArc) {
  const auto l_itKey = std::lower_bound(m_vSourceArcs.begin(), m_vSourceArcs.end(), p_pcArc);
  const size_t l_nAt = static_cast<size_t>(l_itKey - m_vSourceArcs.begin());
  if (l_itKey != m_vSourceArcs.end() && *l_itKey == p_pcArc) return m_vSources[l_nAt];
  KnownSource l_cKnown{p_pcArc, {KR_DS_ArcKind::Edge, nullptr}, false, {nullptr, nullptr},
                       {false, false}};
  // Runs after the position was found and before the insertion, so a description must not call
  // Known itself: the position would then be out of date.
  l_cKnown.m_bHasTerm = DescribeArc(p_pcArc, l_cKnown.m_cSource);
  m_vSourceArcs.insert(m_vSourceArcs.begin() + static_cast<std::ptrdiff_t>(l_nAt), p_pcArc);
  return *m_vSources.insert(m_vSources.begin() + static_cast<std::ptrdiff_t>(l_nAt), l_cKnown);
}

const KR_DS_PlaceAnimator::ArcSource* KR_DS_PlaceAnimator::SourceOf(KR_DS_Edge* p_pcArc) {
  KnownSource& l_rcKnown = Known(p_pcArc);
  return l_rcKnown.m_bHasTerm ? &l_rcKnown.m_cSource : nullptr;
}

// The transition that puts tokens on the arc, remembered separately for each direction because
// turning the game round swaps the arc's ends. A null result is remembered as well, hence the
// separate flag. The animation must not be null here.
KR_DS_TransAnimator* KR_DS_PlaceAnimator::ProducerOf(KnownSource& p_rcKnown) {
  const bool l_bForward = m_pcAnimation->GetDirection() == 0;
  const int l_nDirection = l_bForward ? 0 : 1;
  if (!p_rcKnown.m_bProducerKnown[l_nDirection]) {
    KR_Data* l_pcTransition =
        l_bForward ? p_rcKnown.m_pcArc->GetSource() : p_rcKnown.m_pcArc->GetTarget();
    p_rcKnown.m_pcProducer[l_nDirection] =
        l_pcTransition ? dynamic_cast<KR_DS_TransAnimator*>(
                             m_pcAnimation->GetAnimator(l_pcTransition, KR_DS_ANIMATOR_TRANSITION))
                       : nullptr;
    p_rcKnown.m_bProducerKnown[l_nDirection] = true;
  }
  return p_rcKnown.m_pcProducer[l_nDirection];
}

KR_DS_ArcTerm KR_DS_PlaceAnimator::TermOf(const ArcSource& p_rcSource) {
  // Any negative weight refuses the arcs, whatever its size.
  return {p_rcSource.m_eKind, WeightOf(p_rcSource)};
}

void KR_DS_PlaceAnimator::AppendArcTerms(KR_DS_Edge* p_pcArc,
                                         std::vector<KR_DS_ArcTerm>& p_rvTerms) {
  if (const ArcSource* l_pcSource = SourceOf(p_pcArc)) p_rvTerms.push_back(TermOf(*l_pcSource));
}

// Finds both weight attributes of an arc once and also remembers that one is missing. It is the
// attribute that is kept, not its value, so changed weights are still seen.
const KR_DS_PlaceAnimator::ArcWeights& KR_DS_PlaceAnimator::WeightsOf(KR_DS_Edge* p_pcEdge) {
  auto l_it = m_mWeights.find(p_pcEdge);
  if (l_it != m_mWeights.end()) return l_it->second;
  const ArcWeights l_cWeights{
      WeightAttribute(p_pcEdge, KR_ATTRIBUTE_MULTIPLICITY),
      WeightAttribute(p_pcEdge, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY)};
  return m_mWeights.emplace(p_pcEdge, l_cWeights).first->second;
}

// Every negative weight becomes -1, while a missing arc or weight gives 0.
int64_t KR_DS_PlaceAnimator::SumEdge(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge) return 0;
  KR_DS_MultiplicityAttribute* l_pcWeight = WeightsOf(p_pcEdge).m_pcPlain;
  if (!l_pcWeight) return 0;
  const long l_nWeight = l_pcWeight->GetValue(false);
  return l_nWeight < 0 ? -1 : static_cast<int64_t>(l_nWeight);
}

int64_t KR_DS_PlaceAnimator::SumEdges(const std::list<KR_DS_Edge*>* p_plEdges) {
  if (!p_plEdges) return 0;
  int64_t l_nSum = 0;
  // The 1 weighs the arcs for a single firing.
  return KR_DS_SumOrdinaryWeights(ArcTerms(*p_plEdges), 1, l_nSum) ? l_nSum : g_nUnweighable;
}

// Fills in what a candidate asks for in one firing. Weights of 2 and 3 give a demand of 5; a
// negative weight or an overflow gives g_nUnweighable. The first arc of another kind ends the
// quick sum, and everything set so far is worked out again from the terms.
KR_DS_PlaceAnimator::Candidate& KR_DS_PlaceAnimator::Weigh(Candidate& p_rcCandidate) {
  // Ordinary arcs alone, the common case, are summed here as the general rules sum them; their
  // terms are needed by nothing else.
  p_rcCandidate.m_bOrdinary = true;
  p_rcCandidate.m_bWeighable = true;
  p_rcCandidate.m_nDemand = 0;
  p_rcCandidate.m_bConsumes = false;
  // A candidate without arcs is weighed as an empty list: demand 0, weighable and consuming
  // nothing.
  static const KR_DS_ArcSources s_vNone;
  const KR_DS_ArcSources& l_rvSources = p_rcCandidate.m_pcArcs ? p_rcCandidate.m_pcArcs->m_vSources : s_vNone;
  for (const ArcSource& l_rcSource : l_rvSources) {
    if (l_rcSource.m_eKind != KR_DS_ArcKind::Edge) {
      p_rcCandidate.m_bOrdinary = false;
      break;
    }
    // An ordinary arc makes the candidate a consumer even with weight 0, so it takes part in
    // conflicts like the others.
    p_rcCandidate.m_bConsumes = true;
    const int64_t l_nWeight = WeightOf(l_rcSource);
    if (l_nWeight < 0 || __builtin_add_overflow(p_rcCandidate.m_nDemand, l_nWeight, &p_rcCandidate.m_nDemand))
      p_rcCandidate.m_bWeighable = false;
  }
  if (p_rcCandidate.m_bOrdinary) {
    if (!p_rcCandidate.m_bWeighable) p_rcCandidate.m_nDemand = g_nUnweighable;
    p_rcCandidate.m_bWeighed = true;
    return p_rcCandidate;
  }
  p_rcCandidate.m_vTerms.clear();
  for (const ArcSource& l_rcSource : l_rvSources) p_rcCandidate.m_vTerms.push_back(TermOf(l_rcSource));
  p_rcCandidate.m_bWeighable = KR_DS_SumOrdinaryWeights(p_rcCandidate.m_vTerms, 1, p_rcCandidate.m_nDemand);
  if (!p_rcCandidate.m_bWeighable) p_rcCandidate.m_nDemand = g_nUnweighable;
  p_rcCandidate.m_bConsumes = false;
  for (const KR_DS_ArcTerm& l_rcTerm : p_rcCandidate.m_vTerms)
    if (l_rcTerm.m_eKind == KR_DS_ArcKind::Edge) p_rcCandidate.m_bConsumes = true;
  p_rcCandidate.m_bWeighed = true;
  return p_rcCandidate;
}

bool KR_DS_PlaceAnimator::CandidateConsumes(KR_DS_TransAnimator* p_pcTransition) {
  auto l_it = m_mCandidates.find(p_pcTransition);
  return l_it != m_mCandidates.end() && Weighed(l_it->second).m_bConsumes;
}

// A transition that is not a candidate asks for 0, which looks the same as a candidate of weight
// 0; CandidateConsumes tells the two apart.
int64_t KR_DS_PlaceAnimator::CandidateDemand(KR_DS_TransAnimator* p_pcTransition) {
  auto l_it = m_mCandidates.find(p_pcTransition);
  return l_it == m_mCandidates.end() ? 0 : Weighed(l_it->second).m_nDemand;
}

// Adds up what all candidates ask for at their multiplicities. One that cannot be summed makes the
// whole total g_nUnweighable, which leads BuildConflictList to report a conflict.
int64_t KR_DS_PlaceAnimator::SumCandidates() {
  int64_t l_nTotal = 0;
  for (auto& l_rcEntry : m_mCandidates) {
    int64_t l_nSum = 0;
    if (!CandidateSum(l_rcEntry.second, l_rcEntry.first->GetMultiplicity(), l_nSum) ||
        __builtin_add_overflow(l_nTotal, l_nSum, &l_nTotal))
      return g_nUnweighable;
  }
  return l_nTotal;
}

bool KR_DS_PlaceAnimator::MarkingEdge(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge) return false;
  KR_DS_MultiplicityAttribute* l_pcWeight = WeightsOf(p_pcEdge).m_pcDependent;
  if (!l_pcWeight) return true;
  // The old value has to be read before GetValue(true), which may replace it; with the two calls
  // swapped no change would be noticed.
  const long l_nBefore = l_pcWeight->GetValue(false);
  if (l_pcWeight->GetValue(true) != l_nBefore) {
    if (m_pcAnimation) m_pcAnimation->NoteGraphicsOf(l_pcWeight);
    l_pcWeight->Update(false);
  }
  return true;
}

// Redraws the weights of both types on all arcs of the place without comparing old and new values,
// unlike RefreshDependent.
void KR_DS_PlaceAnimator::RefreshWeights() {
  if (!m_pcNode) return;
  for (KR_EdgeList* l_plEdges : {m_pcNode->GetSourceEdges(), m_pcNode->GetTargetEdges()}) {
    for (KR_DS_Edge* l_pcEdge : *l_plEdges) {
      for (KR_ATTRIBUTE_TYPE l_eType :
           {KR_ATTRIBUTE_MULTIPLICITY, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY}) {
        if (KR_DS_MultiplicityAttribute* l_pcWeight = WeightAttribute(l_pcEdge, l_eType)) {
          l_pcWeight->GetValue(true);
          l_pcWeight->Update(false);
        }
      }
    }
  }
}

// Index 1 holds the weights of the entering arcs, index 0 those of the leaving ones. The list is
// collected once, and the flag is needed because an empty list is a valid answer. Without a node
// nothing is marked as known.
const std::vector<KR_DS_MultiplicityAttribute*>& KR_DS_PlaceAnimator::DependentWeights(
    bool p_bEntering) {
  std::vector<KR_DS_MultiplicityAttribute*>& l_rvWeights = m_vDependent[p_bEntering ? 1 : 0];
  if (m_bDependentKnown[p_bEntering ? 1 : 0] || !m_pcNode) return l_rvWeights;
  for (KR_DS_Edge* l_pcEdge :
       *(p_bEntering ? m_pcNode->GetTargetEdges() : m_pcNode->GetSourceEdges()))
    if (KR_DS_MultiplicityAttribute* l_pcWeight = WeightsOf(l_pcEdge).m_pcDependent)
      l_rvWeights.push_back(l_pcWeight);
  m_bDependentKnown[p_bEntering ? 1 : 0] = true;
  return l_rvWeights;
}

void KR_DS_PlaceAnimator::RefreshDependent(bool p_bEntering) {
  // Only a marking-dependent weight can change with the markings; it is redrawn when it did.
  for (KR_DS_MultiplicityAttribute* l_pcWeight : DependentWeights(p_bEntering)) {
    const long l_nBefore = l_pcWeight->GetValue(false);
    if (l_pcWeight->GetValue(true) != l_nBefore) {
      if (m_pcAnimation) m_pcAnimation->NoteGraphicsOf(l_pcWeight);
      l_pcWeight->Update(false);
    }
  }
}

bool KR_DS_PlaceAnimator::HasDependentWeights() {
  return !DependentWeights(false).empty() || !DependentWeights(true).empty();
}

bool KR_DS_PlaceAnimator::MarkingSourceEdges() {
  if (!m_pcNode) return false;
  RefreshDependent(false);
  return true;
}

bool KR_DS_PlaceAnimator::MarkingTargetEdges() {
  if (!m_pcNode) return false;
  RefreshDependent(true);
  return true;
}

// ---------------------------------------------------------------------------------------------
// candidates, concession and conflicts

bool KR_DS_PlaceAnimator::AddCandidate(KR_DS_TransAnimator* p_pcAnimator,
                                       const KR_DS_InputGroup& p_rcArcs,
                                       const KR_DS_KnownDemand* p_pcDemand) {
  KR_CHECK_POINTER(p_pcAnimator, return false);
  bool l_bMade = false;
  Candidate& l_rcCandidate = m_mCandidates.Entry(p_pcAnimator, l_bMade)->second;
  // A spare slot holds what its last candidate left; the weights are read afresh, unless
  // they were summed at this step already (what Weigh makes of ordinary arcs).
  l_rcCandidate.m_pcArcs = &p_rcArcs;
  // The candidate keeps only the address of p_rcArcs, so that group has to outlive the candidacy,
  // which PostStep ends.
  l_rcCandidate.m_bWeighed = p_pcDemand != nullptr;
  if (p_pcDemand) {
    l_rcCandidate.m_nDemand = p_pcDemand->m_nDemand;
    l_rcCandidate.m_bConsumes = p_pcDemand->m_bConsumes;
    // A known demand is taken to come from ordinary arcs that could be weighed; callers must not
    // pass one for other arcs.
    l_rcCandidate.m_bOrdinary = true;
    l_rcCandidate.m_bWeighable = true;
  }
  return true;
}

// Refused means that the arcs cannot be weighed, Denied that the tokens do not suffice. Both give
// false, but only the first fails the check.
bool KR_DS_PlaceAnimator::TestMarking(const std::list<KR_DS_Edge*>& p_rlArcs, long p_nMarking) {
  m_vScratch.clear();
  for (KR_DS_Edge* l_pcArc : p_rlArcs) AppendArcTerms(l_pcArc, m_vScratch);
  const KR_DS_Concession l_eConcession = KR_DS_TestArcs(m_vScratch, p_nMarking);
  KR_CHECK_BOOL(l_eConcession != KR_DS_Concession::Refused, return false);
  return l_eConcession == KR_DS_Concession::Granted;
}

// Arcs of weight 2 and 2 require 4 tokens: a marking of 3 is Denied, one of 4 Granted. Without
// arcs any marking from 0 up is enough. The scratch vector is used for other kinds of arcs only,
// and its old content is lost then.
KR_DS_Concession KR_DS_PlaceAnimator::Concession(const ArcSource* p_pcSources, size_t p_nCount,
                                                 int64_t p_nMarking,
                                                 std::vector<KR_DS_ArcTerm>& p_rvScratch) {
  // Ordinary arcs alone, the common case of every concession test of a step, are summed here
  // as the general test sums them; any other kind goes through the terms.
  int64_t l_nRequired = 0;
  bool l_bOrdinary = true;
  for (size_t l_n = 0; l_bOrdinary && l_n < p_nCount; ++l_n) {
    const ArcSource& l_rcSource = p_pcSources[l_n];
    if (l_rcSource.m_eKind != KR_DS_ArcKind::Edge) {
      l_bOrdinary = false;
      break;
    }
    const int64_t l_nWeight = l_rcSource.m_pcWeight ? static_cast<int64_t>(l_rcSource.m_pcWeight->GetCachedValue()) : 0;
    if (l_nWeight < 0 || __builtin_add_overflow(l_nRequired, l_nWeight, &l_nRequired))
      return KR_DS_Concession::Refused;
  }
  if (l_bOrdinary)
    return p_nMarking >= l_nRequired && p_nMarking >= 0 ? KR_DS_Concession::Granted : KR_DS_Concession::Denied;
  p_rvScratch.clear();
  for (size_t l_n = 0; l_n < p_nCount; ++l_n) p_rvScratch.push_back(TermOf(p_pcSources[l_n]));
  return KR_DS_TestArcs(p_rvScratch, p_nMarking);
}

bool KR_DS_PlaceAnimator::Grants(const ArcSource* p_pcSources, size_t p_nCount) {
  const KR_DS_Concession l_eConcession = Concession(p_pcSources, p_nCount, GetMarking(), m_vScratch);
  KR_CHECK_BOOL(l_eConcession != KR_DS_Concession::Refused, return false);
  return l_eConcession == KR_DS_Concession::Granted;
}

bool KR_DS_PlaceAnimator::TestMarking() {
  if (!m_pcNode || !m_pcAttribute || m_mCandidates.empty()) return false;
  const long l_nMarking = GetMarking();
  // The working marking starts here, so this test has to come before DecrementSimValue and
  // DecrementSimValueAutoConcurrency, which would otherwise count on from an earlier step.
  m_nSimMarking = l_nMarking;
  for (auto& l_rcEntry : m_mCandidates) {
    const KR_DS_Concession l_eConcession =
        CandidateConcession(l_rcEntry.second, l_nMarking);
    // A candidate whose arcs cannot be weighed is not enabled, but the others are still tested.
    KR_CHECK_BOOL(l_eConcession != KR_DS_Concession::Refused, (void)0);
    if (l_eConcession == KR_DS_Concession::Granted) l_rcEntry.first->Enable(this);
  }
  return true;
}

// With a marking of 3 and two candidates asking 2 each, the total of 4 does not fit and both are
// appended. The list is only added to, so a transition that competes at several places can appear
// in it more than once.
bool KR_DS_PlaceAnimator::BuildConflictList(std::vector<KR_DS_TransAnimator*>& p_rvConflicts) {
  if (GetMarking() >= SumCandidates()) return true;
  for (auto& l_rcEntry : m_mCandidates)
    if (Weighed(l_rcEntry.second).m_bConsumes) p_rvConflicts.push_back(l_rcEntry.first);
  return true;
}

// Goes by the number of consumers alone and does not look at the marking: two or more are
// appended, a single one has nobody to compete with.
bool KR_DS_PlaceAnimator::BuildAutoConflictList(std::list<KR_DS_TransAnimator*>& p_rlConflicts) {
  std::list<KR_DS_TransAnimator*> l_lConsumers;
  for (auto& l_rcEntry : m_mCandidates)
    if (Weighed(l_rcEntry.second).m_bConsumes) l_lConsumers.push_back(l_rcEntry.first);
  if (l_lConsumers.size() > 1) p_rlConflicts.splice(p_rlConflicts.end(), l_lConsumers);
  return true;
}

bool KR_DS_PlaceAnimator::ResolveConflicts() {
  // The consumers in the order of their nodes, which the draw depends on.
  std::vector<KR_DS_TransAnimator*> l_vConsumers;
  for (auto& l_rcEntry : m_mCandidates)
    if (Weighed(l_rcEntry.second).m_bConsumes) l_vConsumers.push_back(l_rcEntry.first);
  // The map's own order is not that of the nodes. Sorting makes each position in the demands, and
  // so the result of the draw, independent of it.
  std::sort(l_vConsumers.begin(), l_vConsumers.end(), KR_DS_ByNodeId());
  std::vector<int64_t> l_vDemands;
  for (KR_DS_TransAnimator* l_pcConsumer : l_vConsumers) {
    int64_t l_nSum = 0;
    // The consumers were collected from this same map just above, so the lookup finds each of
    // them.
    if (!CandidateSum(m_mCandidates.find(l_pcConsumer)->second, l_pcConsumer->GetMultiplicity(), l_nSum))
      l_nSum = g_nUnweighable;
    l_vDemands.push_back(l_nSum);
  }
  const std::vector<bool> l_vKept =
      KR_DS_ResolveConflict(GetMarking(), l_vDemands, &KR_RandomLong);
  // l_vKept answers by position, so consumers and demands must stay in the same order between the
  // sort and this loop.
  for (size_t l_n = 0; l_n < l_vConsumers.size(); ++l_n)
    if (!l_vKept[l_n]) l_vConsumers[l_n]->Reset();
  // Runs for every candidate, those just reset included, and therefore has to follow the resets.
  for (auto& l_rcEntry : m_mCandidates) l_rcEntry.first->SetEnabled(true);
  return true;
}

bool KR_DS_PlaceAnimator::ResolveConflicts1() {
  for (auto& l_rcEntry : m_mCandidates) l_rcEntry.first->SetEnabled(true);
  return true;
}

// Takes one firing's demand from the working marking; the real marking is left alone. On an
// overflow the smallest int64_t is stored, so no later demand can seem to fit.
void KR_DS_PlaceAnimator::TakeSimulated(KR_DS_TransAnimator* p_pcTransition) {
  auto l_it = m_mCandidates.find(p_pcTransition);
  if (l_it == m_mCandidates.end() || !Weighed(l_it->second).m_bConsumes) return;
  if (__builtin_sub_overflow(m_nSimMarking, l_it->second.m_nDemand, &m_nSimMarking))
    m_nSimMarking = std::numeric_limits<int64_t>::min();
}

// With 3 tokens left and a winner asking 2, 1 remains: a candidate asking 2 is disabled, one
// asking 1 stays. The winner is left out, as its tokens have just been taken.
bool KR_DS_PlaceAnimator::DecrementSimValue(KR_DS_TransAnimator* p_pcTransition) {
  TakeSimulated(p_pcTransition);
  for (auto& l_rcEntry : m_mCandidates)
    if (l_rcEntry.first != p_pcTransition && Weighed(l_rcEntry.second).m_bConsumes &&
        l_rcEntry.second.m_nDemand > m_nSimMarking)
      l_rcEntry.first->Disable(this);
  return true;
}

// Here the transition itself is tested too, since it might fire again in the same step. With 5
// tokens and a demand of 2 it can still go on at 3, but no longer at 1.
bool KR_DS_PlaceAnimator::DecrementSimValueAutoConcurrency(KR_DS_TransAnimator* p_pcTransition) {
  TakeSimulated(p_pcTransition);
  for (auto& l_rcEntry : m_mCandidates)
    if (Weighed(l_rcEntry.second).m_bConsumes && l_rcEntry.second.m_nDemand > m_nSimMarking)
      l_rcEntry.first->SetAutoEnabled(false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// the firing

bool KR_DS_PlaceAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAttribute || !m_pcAnimation || !m_bEnabled || m_mCandidates.empty())
    return false;
  m_nSteps = p_nSteps;
  bool l_bAny = false;
  for (auto& l_rcEntry : m_mCandidates) {
    if (!l_rcEntry.first->GetEnabled()) continue;
    l_bAny = true;
    // Marks show only on a canvas.
    if (!m_pcAnimation->MayHaveCanvas()) continue;
    for (KR_DS_Edge* l_pcArc : l_rcEntry.second.m_pcArcs->m_lArcs)
      StartMarks(m_pcMark, l_pcArc, p_nDirection, m_lMarks);
  }
  DecrementMark();
  return l_bAny;
}

// Works on a local number and stores it once at the end, so that the label is redrawn at most once
// however many candidates take tokens. A fixed place counts as a success and keeps its marking.
bool KR_DS_PlaceAnimator::DecrementMark() {
  if (IsFixed()) return true;
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  int64_t l_nMarking = GetMarking();
  for (auto& l_rcEntry : m_mCandidates) {
    if (l_nMarking == 0) break;
    int64_t l_nResult = l_nMarking;
    // A firing the concession test let through always fits; anything else is logged and
    // leaves the marking as it was rather than below zero.
    const bool l_bFits =
        CandidateTakes(l_rcEntry.second, l_nMarking, l_rcEntry.first->GetMultiplicity(), l_nResult);
    KR_CHECK_BOOL(l_bFits, (void)0);
    if (l_bFits) l_nMarking = l_nResult;
  }
  SetMarking(static_cast<long>(l_nMarking));
  return true;
}

bool KR_DS_PlaceAnimator::Step(unsigned p_nTick) { return StepMarks(m_lMarks, p_nTick); }

// Drops the candidates together with the arc groups they point to. With m_bEnabled false, PreStep
// refuses until the place is enabled again.
bool KR_DS_PlaceAnimator::PostStep() {
  m_mCandidates.clear();
  m_bEnabled = false;
  ClearMarks(m_lMarks);
  return true;
}

// Adds what one arc brings, its weight times the multiplicity of the producing transition. It
// gives false if the arc has no such transition in the current direction or that transition's
// multiplicity is 0. A fixed place reports success without a change.
bool KR_DS_PlaceAnimator::IncrementMark(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  if (!p_pcEdge) return false;
  // The arc is looked up once for its transition and its weight.
  KnownSource& l_rcKnown = Known(p_pcEdge);
  KR_DS_TransAnimator* l_pcAnimator = ProducerOf(l_rcKnown);
  if (!l_pcAnimator || l_pcAnimator->GetMultiplicity() == 0) return false;
  if (IsFixed()) return true;
  // An ordinary arc of a weight that fits, the common case, is added here as the general rule
  // would add it.
  if (l_rcKnown.m_bHasTerm && l_rcKnown.m_cSource.m_eKind == KR_DS_ArcKind::Edge &&
      ReceiveOrdinary(l_rcKnown.m_cSource.m_pcWeight, l_pcAnimator->GetMultiplicity()))
    return true;
  // Reached by arcs of other kinds and by ordinary ones whose sum failed above; in the second case
  // nothing has been stored yet, so the tokens cannot be added twice.
  int64_t l_nResult = 0;
  // One reused vector rather than a new one for every arc of every firing.
  m_vScratch.clear();
  if (l_rcKnown.m_bHasTerm) m_vScratch.push_back(TermOf(l_rcKnown.m_cSource));
  KR_CHECK_BOOL(KR_DS_ProduceArcs(m_vScratch, GetMarking(), l_pcAnimator->GetMultiplicity(),
                                  false, l_nResult) &&
                    l_nResult <= std::numeric_limits<long>::max(),
                return false);
  SetMarking(static_cast<long>(l_nResult));
  InitCanvas();
  return true;
}

// A marking of 4, weight 2 and multiplicity 3 give 10. On failure p_rnResult is left untouched.
// The last bound matters where long is narrower than 64 bits, since the cast would then lose
// digits.
bool KR_DS_PlaceAnimator::AddOrdinary(KR_DS_MarkingAttribute* p_pcMarking, int64_t p_nWeight,
                                      int64_t p_nMultiplicity, long& p_rnResult) {
  const int64_t l_nWeight = p_nWeight;
  int64_t l_nGiven = 0;
  int64_t l_nResult = 0;
  if (l_nWeight < 0 || p_nMultiplicity < 0 || __builtin_mul_overflow(l_nWeight, p_nMultiplicity, &l_nGiven) ||
      __builtin_add_overflow(static_cast<int64_t>(p_pcMarking->GetCachedValue()), l_nGiven, &l_nResult) ||
      l_nResult > std::numeric_limits<long>::max())
    return false;
  p_rnResult = static_cast<long>(l_nResult);
  return true;
}

bool KR_DS_PlaceAnimator::ReceiveOrdinary(KR_DS_MultiplicityAttribute* p_pcWeight,
                                          int64_t p_nMultiplicity) {
  long l_nResult = 0;
  const int64_t l_nWeight = p_pcWeight ? static_cast<int64_t>(p_pcWeight->GetCachedValue()) : 0;
  if (!AddOrdinary(m_pcAttribute, l_nWeight, p_nMultiplicity, l_nResult)) return false;
  SetMarking(l_nResult);
  InitCanvas();
  return true;
}

// Stores the new marking without touching label or canvas, so showing it is up to the caller.
// ReceivesPlainly supplies the weight attribute for the arc beforehand.
bool KR_DS_PlaceAnimator::ReceiveUnshown(KR_DS_MarkingAttribute* p_pcMarking, int64_t p_nWeight,
                                         int64_t p_nMultiplicity) {
  long l_nResult = 0;
  if (!AddOrdinary(p_pcMarking, p_nWeight, p_nMultiplicity, l_nResult)) return false;
  // As SetMarking: an unchanged marking is not stored again.
  if (p_pcMarking->GetCachedValue() != l_nResult) p_pcMarking->SetValue(l_nResult);
  return true;
}

// Tells whether the arc's tokens may be added by weight alone, without IncrementMark. Derived
// places are ruled out by the exact type, as they may treat their arcs differently. The weight is
// set only on success and may still be null, which counts as 0.
bool KR_DS_PlaceAnimator::ReceivesPlainly(KR_DS_Edge* p_pcArc, KR_DS_TransAnimator* p_pcGiver,
                                          KR_DS_MultiplicityAttribute*& p_rpcWeight) {
  if (typeid(*this) != typeid(KR_DS_PlaceAnimator) || !m_pcAttribute || !m_pcNode || !m_pcAnimation || !p_pcArc)
    return false;
  KnownSource& l_rcKnown = Known(p_pcArc);
  if (!l_rcKnown.m_bHasTerm || l_rcKnown.m_cSource.m_eKind != KR_DS_ArcKind::Edge || ProducerOf(l_rcKnown) != p_pcGiver)
    return false;
  p_rpcWeight = l_rcKnown.m_cSource.m_pcWeight;
  return true;
}

// ---------------------------------------------------------------------------------------------
// marking

long KR_DS_PlaceAnimator::GetMarking() { return m_pcAttribute ? m_pcAttribute->GetCachedValue() : 0; }

void KR_DS_PlaceAnimator::SetMarking(long p_nMarking) {
  if (!m_pcAttribute || !m_pcNode) return;
  // An unchanged marking shows as it is: its label is not drawn again.
  if (m_pcAttribute->GetCachedValue() == p_nMarking) return;
  // Stored before the canvas is considered, so the game goes on with the right marking even when
  // nothing is shown.
  m_pcAttribute->SetValue(p_nMarking);
  // Only the marking's own graphics show the change, and only while the place is on a canvas:
  // a place put on one later is drawn afresh from its marking then.
  if (m_pcAnimation && !m_pcAnimation->MayHaveCanvas()) return;
  if (IsOnCanvas()) {
    if (m_pcAnimation) m_pcAnimation->NoteGraphicsOf(m_pcAttribute);
    m_pcAttribute->Update(false);
  }
}

// One graphic whose shape sits on a canvas is enough. Without an animation the graphics are
// searched all the same.
bool KR_DS_PlaceAnimator::IsOnCanvas() {
  if (!m_pcNode || (m_pcAnimation && !m_pcAnimation->MayHaveCanvas())) return false;
  for (KR_Graphic* l_pcGraphic : *m_pcNode->GetGraphics()) {
    wxShape* l_pcShape = l_pcGraphic->GetPrimitive();
    if (l_pcShape && l_pcShape->GetCanvas()) return true;
  }
  return false;
}

bool KR_DS_PlaceAnimator::SetMarking() {
  if (!m_pcAttribute) return false;
  m_nDefaultMarking = GetMarking();
  // The net keeps the number from now on, also when it is saved.
  const wxString l_sKept = wxString::Format(wxT("%ld"), m_nDefaultMarking);
  // Compared before the text is replaced, as afterwards the two would be equal. It is the text
  // that counts: an entry such as 2+1 is a change even if the marking is 3.
  const bool l_bChanged = m_pcAttribute->GetValueString() != l_sKept;
  m_pcAttribute->SetValueString(l_sKept, false);
  m_pcAttribute->SetValue(m_nDefaultMarking);
  return l_bChanged;
}

// Goes back to the marking read at construction or last kept by the SetMarking without arguments.
bool KR_DS_PlaceAnimator::ResetMarking() {
  if (m_pcAttribute && m_pcNode) SetMarking(m_nDefaultMarking);
  return true;
}

void KR_DS_PlaceAnimator::InitCanvas() {
  if (m_pcAnimation && m_pcAnimation->MayHaveCanvas()) AddCanvasesOf(m_pcNode);
}

// Draws without comparing values, because the flat step has already written the marking into the
// attribute. SetMarking with the same number would see no change and leave the old label.
void KR_DS_PlaceAnimator::ShowMarking() {
  if (!m_pcAttribute || !IsOnCanvas()) return;
  if (m_pcAnimation) m_pcAnimation->NoteGraphicsOf(m_pcAttribute);
  m_pcAttribute->Update(false);
  InitCanvas();
}

// At a marking of 0 a delta of -1 would give -1, so the marking stays; the refresh still runs and
// the result is true. The dependent weights come after the marking because they may be computed
// from it.
bool KR_DS_PlaceAnimator::ClickBy(long p_nDelta) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  const long l_nMarking = GetMarking();
  long l_nNew = 0;
  // Only the game's marking changes: the net is changed when the marking is kept.
  if (!__builtin_add_overflow(l_nMarking, p_nDelta, &l_nNew) && l_nNew >= 0) SetMarking(l_nNew);
  MarkingSourceEdges();
  MarkingTargetEdges();
  InitCanvas();
  if (m_pcAnimation) m_pcAnimation->Refresh();
  return true;
}

bool KR_DS_PlaceAnimator::OnLeftClick() { return ClickBy(1); }

bool KR_DS_PlaceAnimator::OnRightClick() { return ClickBy(-1); }

// Compares the exact type, so a derived place answers false unless it overrides this.
bool KR_DS_PlaceAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_PlaceAnimator); }
