/*
 * Animates one transition: it finds the arcs and input places, registers with those places as a
 * candidate, and moves the marks and tokens of a firing. InformPrePlaces opens a step, places are
 * recorded through Enable and Disable, TestConcession counts them, PreStep starts the output
 * marks, Step moves them and PostStep hands the tokens to the output places. Arcs, input groups
 * and givings are built at first use and then reused, with one copy for forward and one for
 * backward play.
 */
#include "kr_ds/animators/KR_DS_TransAnimator.h"

#include <typeinfo>

#include <algorithm>
#include <functional>
#include <limits>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"

KR_DS_TransAnimator::KR_DS_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation) {
  m_nAnimatorType = KR_DS_ANIMATOR_TRANSITION;
  // An animator made without a node gets no mark either; the methods that begin a step test
  // m_pcNode before they do anything.
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcMark = new KR_GR_MarkAnimator();
}

KR_DS_TransAnimator::~KR_DS_TransAnimator() {
  // The marks started from the prototype m_pcMark go first, then the prototype itself.
  ClearFiringMarks();
  delete m_pcMark;
}

KR_DS_Animator* KR_DS_TransAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  // The test of the element type is what makes the static_cast below valid; any other element
  // gives null.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_TransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

const KR_DS_TransAnimator::ArcList& KR_DS_TransAnimator::Arcs(bool p_bInput) {
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  ArcList& l_rvArcs = m_vArcs[l_nDirection][p_bInput ? 1 : 0];
  bool& l_rbKnown = m_bArcsKnown[l_nDirection][p_bInput ? 1 : 0];
  // A flag and not an empty list tells that the arcs are known, so a transition without arcs is
  // not searched again. Without a node or animation the flag stays unset and the list empty.
  if (l_rbKnown || !m_pcNode || !m_pcAnimation) return l_rvArcs;
  // Forward, inputs end at the transition; backward, they start at it.
  const bool l_bEndingHere = (l_nDirection == 0) == p_bInput;
  KR_EdgeList* l_plEdges = l_bEndingHere ? m_pcNode->GetTargetEdges() : m_pcNode->GetSourceEdges();
  for (KR_DS_Edge* l_pcEdge : *l_plEdges) {
    if (!l_pcEdge) continue;
    KR_Data* l_pcPlace = l_bEndingHere ? l_pcEdge->GetSource() : l_pcEdge->GetTarget();
    KR_DS_PlaceAnimator* l_pcAnimator =
        l_pcPlace ? dynamic_cast<KR_DS_PlaceAnimator*>(
                        m_pcAnimation->GetAnimator(l_pcPlace, KR_DS_ANIMATOR_PLACE))
                  : nullptr;
    // An arc whose other end has no place animator is kept with a null one, so callers have to
    // test the second member.
    l_rvArcs.emplace_back(l_pcEdge, l_pcAnimator);
  }
  l_rbKnown = true;
  return l_rvArcs;
}

// Gathers the arcs by place in the order they first appear: arcs from p, q and p give two groups,
// p with two arcs and q with one. A place can thus weigh all its arcs to this transition together.
const std::vector<KR_DS_TransAnimator::InputGroup>& KR_DS_TransAnimator::InputGroups() {
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  std::vector<InputGroup>& l_rvGroups = m_vInputGroups[l_nDirection];
  if (m_bGroupsKnown[l_nDirection]) return l_rvGroups;
  for (const auto& l_rcArc : Arcs(true)) {
    if (!l_rcArc.second) continue;
    auto l_it = std::find_if(l_rvGroups.begin(), l_rvGroups.end(), [&](const InputGroup& p_rcGroup) {
      return p_rcGroup.m_pcPlace == l_rcArc.second;
    });
    if (l_it == l_rvGroups.end()) l_it = l_rvGroups.insert(l_rvGroups.end(), {l_rcArc.second, {}, {}});
    l_it->m_lArcs.push_back(l_rcArc.first);
    // An arc without a source record is still listed in m_lArcs, so the two lists of a group can
    // differ in length and must not be matched by index.
    if (const auto* l_pcSource = l_rcArc.second->SourceOf(l_rcArc.first))
      l_it->m_vSources.push_back(*l_pcSource);
  }
  m_bGroupsKnown[l_nDirection] = true;
  return l_rvGroups;
}

// Sorts by node id, so that the order does not depend on where the animators lie in memory: ids 7
// and 3 come as 3, 7. An animator without a node comes first. The final comparison of addresses
// keeps two different animators from counting as equal.
bool KR_DS_ByNodeId::operator()(const KR_DS_TransAnimator* p_pcLeft, const KR_DS_TransAnimator* p_pcRight) const {
  const KR_DS_Node* l_pcLeft = p_pcLeft ? p_pcLeft->GetNode() : nullptr;
  const KR_DS_Node* l_pcRight = p_pcRight ? p_pcRight->GetNode() : nullptr;
  if (l_pcLeft != l_pcRight) {
    if (!l_pcLeft || !l_pcRight) return !l_pcLeft;
    if (l_pcLeft->GetId() != l_pcRight->GetId()) return l_pcLeft->GetId() < l_pcRight->GetId();
  }
  return std::less<const KR_DS_TransAnimator*>()(p_pcLeft, p_pcRight);
}

const std::vector<KR_DS_TransAnimator::InputGroup>& KR_DS_TransAnimator::InputGroupsByPlace() {
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  std::vector<InputGroup>& l_rvGroups = m_vGroupsByPlace[l_nDirection];
  if (m_bByPlaceKnown[l_nDirection]) return l_rvGroups;
  // Sorts a copy, so InputGroups keeps the order of the arcs. std::less is used because it orders
  // any two pointers, which a plain < does not promise for unrelated objects.
  l_rvGroups = InputGroups();
  std::sort(l_rvGroups.begin(), l_rvGroups.end(), [](const InputGroup& p_rcLeft, const InputGroup& p_rcRight) {
    return std::less<KR_DS_PlaceAnimator*>()(p_rcLeft.m_pcPlace, p_rcRight.m_pcPlace);
  });
  m_bByPlaceKnown[l_nDirection] = true;
  return l_rvGroups;
}

const std::vector<KR_DS_TransAnimator::InputGroup> KR_DS_TransAnimator::s_vNoInputs;

// Asks the input places directly, without registering as a candidate, so it can be called outside
// a step and changes no enabling state of this transition. Without any input group it answers
// true.
bool KR_DS_TransAnimator::HasConcession() {
  if (!m_pcNode || !m_pcAnimation) return false;
  for (const InputGroup& l_rcGroup : InputGroups()) {
    KR_DS_PlaceAnimator* l_pcPlace = l_rcGroup.m_pcPlace;
    // A place that cannot hold a marking grants nobody, as in the firing's own test.
    if (!l_pcPlace->GetNode() || !l_pcPlace->GetAttribute()) return false;
    if (!l_pcPlace->Grants(l_rcGroup.m_vSources.data(), l_rcGroup.m_vSources.size())) return false;
  }
  return true;
}

bool KR_DS_TransAnimator::InformPrePlaces() { return InformPrePlacesKnowing({}); }

bool KR_DS_TransAnimator::InformPrePlacesKnowing(const std::vector<KR_DS_KnownDemand>& p_rvDemands) {
  // Withdraws what an earlier step left behind, so the transition does not stay registered from
  // before when it is added below.
  Reset();
  if (!m_pcNode || !m_pcAnimation) return false;
  // No place could ever enable a transition without input arcs, so it is enabled here.
  if (Arcs(true).empty()) {
    m_bEnabled = true;
    return true;
  }
  // Remembers the groups used for registering, so that Reset withdraws from these same places even
  // if the direction has changed by then.
  m_pvInputPlaces = &InputGroupsByPlace();
  for (const InputGroup& l_rcGroup : *m_pvInputPlaces) {
    const KR_DS_KnownDemand* l_pcDemand = nullptr;
    // If several demands name the same place, the last one counts; without a match the place gets
    // null.
    for (const KR_DS_KnownDemand& l_rcDemand : p_rvDemands)
      if (l_rcDemand.m_pcPlace == l_rcGroup.m_pcPlace) l_pcDemand = &l_rcDemand;
    l_rcGroup.m_pcPlace->AddCandidate(this, l_rcGroup, l_pcDemand);
  }
  return true;
}

// TestConcession compares mere counts, so a place must report itself only once per step; a second
// entry would stand in for a place that refused.
void KR_DS_TransAnimator::Enable(KR_DS_PlaceAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcAnimator, return);
  m_vEnablingPlaces.push_back(p_pcAnimator);
}

void KR_DS_TransAnimator::Disable(KR_DS_PlaceAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcAnimator, return);
  auto l_it = std::find(m_vEnablingPlaces.begin(), m_vEnablingPlaces.end(), p_pcAnimator);
  if (l_it != m_vEnablingPlaces.end()) m_vEnablingPlaces.erase(l_it);
}

bool KR_DS_TransAnimator::TestConcession() {
  // All input places have to agree: with three of them, two entries are not enough.
  if (m_vEnablingPlaces.size() >= GetInputPlaces().size()) return true;
  // m_pvInputPlaces stays set, so a later Reset calls RemoveCandidate again for a candidate that
  // is already gone.
  for (const InputGroup& l_rcGroup : GetInputPlaces()) l_rcGroup.m_pcPlace->RemoveCandidate(this);
  return false;
}

// The places are visited before m_pvInputPlaces is cleared, as it is the record of where the
// transition is registered. The multiplicity is left alone, because PostStep resets first and
// reads it afterwards.
bool KR_DS_TransAnimator::Reset() {
  if (m_pvInputPlaces)
    for (const InputGroup& l_rcGroup : *m_pvInputPlaces) l_rcGroup.m_pcPlace->RemoveCandidate(this);
  m_pvInputPlaces = nullptr;
  m_vEnablingPlaces.clear();
  m_bEnabled = false;
  m_bAutoEnabled = true;
  ClearMarks(m_lMarks);
  m_vWaitingMarks.clear();
  return true;
}

bool KR_DS_TransAnimator::SimulateFiring(bool p_bAuto) {
  // Each input place once, however many arcs join it: the place weighs all of them together.
  for (const InputGroup& l_rcGroup : GetInputPlaces()) {
    if (p_bAuto)
      l_rcGroup.m_pcPlace->DecrementSimValueAutoConcurrency(this);
    else
      l_rcGroup.m_pcPlace->DecrementSimValue(this);
  }
  return true;
}

// Asks the places about their registered candidate, so it has to run after InformPrePlaces and
// before Reset withdraws the transition.
bool KR_DS_TransAnimator::HasRealPrePlace() {
  for (const InputGroup& l_rcGroup : GetInputPlaces())
    if (l_rcGroup.m_pcPlace->CandidateConsumes(this)) return true;
  return false;
}

bool KR_DS_TransAnimator::TakesTokens() {
  for (const InputGroup& l_rcGroup : GetInputPlaces())
    if (l_rcGroup.m_pcPlace->CandidateDemand(this) != 0) return true;
  return false;
}

void KR_DS_TransAnimator::CalculateMultiplicity() {
  std::vector<KR_DS_InputDemand> l_vInputs;
  for (const InputGroup& l_rcGroup : GetInputPlaces()) {
    KR_DS_PlaceAnimator* l_pcPlace = l_rcGroup.m_pcPlace;
    // An input that consumes nothing must not limit the number of firings, so it is left out.
    if (!l_pcPlace->CandidateConsumes(this)) continue;
    l_vInputs.push_back({l_pcPlace->GetMarking(), l_pcPlace->CandidateDemand(this)});
  }
  const int64_t l_nFirings = KR_DS_ConcurrentFirings(l_vInputs);
  // Where long has 32 bits, a count of 3000000000 would not fit; it is cut to 2147483647.
  m_nMultiplicity = l_nFirings > std::numeric_limits<long>::max()
                        ? std::numeric_limits<long>::max()
                        : static_cast<long>(l_nFirings);
}

bool KR_DS_TransAnimator::IncreaseMultiplicity() {
  // Adding one to the largest long would be undefined, so the multiplicity stays and the caller
  // gets false.
  if (m_nMultiplicity == std::numeric_limits<long>::max()) return false;
  ++m_nMultiplicity;
  return true;
}

bool KR_DS_TransAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAnimation || !m_bEnabled) return false;
  // Reached only by an enabled transition, so one without concession leaves its places unmarked.
  for (KR_DS_PlaceAnimator* l_pcPlace : m_vEnablingPlaces) l_pcPlace->SetEnabled(true);
  m_nSteps = p_nSteps;
  // The marks are only the picture: an output arc without a drawable line (no window, a line
  // of length 0) still receives its tokens, since the input places take theirs regardless.
  if (m_pcAnimation->MayHaveCanvas())
    for (const auto& l_rcArc : Arcs(false))
      StartMarks(m_pcMark, l_rcArc.first, p_nDirection, m_lMarks);
  return true;
}

bool KR_DS_TransAnimator::StartFiringMarks(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  m_nSteps = p_nSteps;
  // Both counters start at 0 with the firing; ShowMarksInSight passes them on for marks that were
  // still waiting when it began.
  m_nMarkMoves = 0;
  m_nInputMarkMoves = 0;
  for (const auto& l_rcArc : Arcs(true))
    if (l_rcArc.second)
      StartMarksInSight(l_rcArc.second->GetMarkPrototype(), l_rcArc.first, p_nDirection, m_lInputMarks,
                        m_vWaitingInputMarks);
  for (const auto& l_rcArc : Arcs(false)) StartMarksInSight(m_pcMark, l_rcArc.first, p_nDirection, m_lMarks, m_vWaitingMarks);
  // Tells whether a mark is under way now; marks that are still waiting do not count.
  return !m_lInputMarks.empty() || !m_lMarks.empty();
}

bool KR_DS_TransAnimator::StepInputMarks(unsigned p_nTick) {
  // With m_nSteps at 10, ticks 0 to 9 move the marks; later ones are neither played nor counted.
  if (p_nTick >= m_nSteps) return true;
  ++m_nInputMarkMoves;
  bool l_bOk = true;
  // Step stands before the && so that the remaining marks still move after one has failed.
  for (KR_GR_MarkAnimator* l_pcMark : m_lInputMarks)
    if (l_pcMark) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

// The waiting marks go as well, otherwise ShowMarksInSight could still bring up marks of a firing
// that is over.
void KR_DS_TransAnimator::ClearInputMarks() {
  ClearMarks(m_lInputMarks);
  m_vWaitingInputMarks.clear();
}

void KR_DS_TransAnimator::ClearFiringMarks() {
  ClearInputMarks();
  ClearMarks(m_lMarks);
  m_vWaitingMarks.clear();
}

// Input and output marks are counted apart, because StepInputMarks stops counting at m_nSteps
// while Step counts each call.
size_t KR_DS_TransAnimator::ShowMarksInSight(KR_GR_Canvas* p_pcCanvas) {
  size_t l_nPlaced = 0;
  if (!m_vWaitingInputMarks.empty())
    l_nPlaced += ShowWaitingMarks(p_pcCanvas, m_lInputMarks, m_vWaitingInputMarks, m_nInputMarkMoves);
  if (!m_vWaitingMarks.empty()) l_nPlaced += ShowWaitingMarks(p_pcCanvas, m_lMarks, m_vWaitingMarks, m_nMarkMoves);
  return l_nPlaced;
}

// Adds to what the vector already holds, so the marks of several transitions can be gathered in
// one.
void KR_DS_TransAnimator::AppendMarksOn(KR_GR_Canvas* p_pcCanvas, std::vector<KR_GR_MarkAnimator*>& p_rvMarks) const {
  for (const std::list<KR_GR_MarkAnimator*>* l_plMarks : {&m_lInputMarks, &m_lMarks})
    for (KR_GR_MarkAnimator* l_pcMark : *l_plMarks)
      if (l_pcMark && KR_GR_Canvas::OfShape(l_pcMark->GetPrimitive()) == p_pcCanvas) p_rvMarks.push_back(l_pcMark);
}

bool KR_DS_TransAnimator::Step(unsigned p_nTick) {
  // Counted even when no mark is under way, since a waiting mark may come into sight later.
  ++m_nMarkMoves;
  bool l_bOk = true;
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks)
    if (l_pcMark) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

const std::vector<KR_DS_TransAnimator::Giving>& KR_DS_TransAnimator::Givings() {
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  std::vector<Giving>& l_rvGivings = m_vGivings[l_nDirection];
  if (m_bGivingsKnown[l_nDirection]) return l_rvGivings;
  // Each output arc gets an entry, even one without a place animator, because PostStep uses the
  // same index to find the edge in Arcs(false).
  for (const auto& l_rcArc : Arcs(false)) {
    Giving l_cGiving{l_rcArc.second, nullptr, nullptr, 0, false};
    if (l_rcArc.second)
      l_cGiving.m_bPlain = l_rcArc.second->ReceivesPlainly(l_rcArc.first, this, l_cGiving.m_pcWeight);
    if (l_cGiving.m_bPlain) l_cGiving.m_pcMarking = l_rcArc.second->GetAttribute();
    l_rvGivings.push_back(l_cGiving);
  }
  m_bGivingsKnown[l_nDirection] = true;
  return l_rvGivings;
}

const std::vector<KR_DS_TransAnimator::Giving>& KR_DS_TransAnimator::WeighedGivings() {
  const std::vector<Giving>& l_rvGivings = Givings();
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  // The weights are read again only after the shared change count has moved. The count is noted
  // per direction, so a change taken up in forward play is still noticed in backward play.
  if (m_bGivingsWeighed[l_nDirection] && m_nGivingsWeighed[l_nDirection] == KR_DS_MultiplicityAttribute::Changes())
    return l_rvGivings;
  for (Giving& l_rcGiving : m_vGivings[l_nDirection])
    l_rcGiving.m_nWeight = l_rcGiving.m_pcWeight ? static_cast<int64_t>(l_rcGiving.m_pcWeight->GetCachedValue()) : 0;
  // Counted after reading: a weight read for the first time may have been evaluated.
  m_nGivingsWeighed[l_nDirection] = KR_DS_MultiplicityAttribute::Changes();
  m_bGivingsWeighed[l_nDirection] = true;
  return l_rvGivings;
}

// Withdraws the transition from its input places first and then gives each output place its
// tokens.
bool KR_DS_TransAnimator::PostStep() {
  Reset();
  const std::vector<Giving>& l_rvGivings = WeighedGivings();
  // A plain place receives along an ordinary arc what its own IncrementMark would add; any
  // other place, or a weight that does not fit, goes through the place.
  const long l_nMultiplicity = l_rvGivings.empty() ? 0 : GetMultiplicity();
  // Without a window nothing is shown: the marking alone changes.
  const bool l_bUnshown = m_pcAnimation && !m_pcAnimation->MayHaveCanvas();
  for (size_t l_n = 0; l_n < l_rvGivings.size(); ++l_n) {
    const Giving& l_rcGiving = l_rvGivings[l_n];
    if (!l_rcGiving.m_pcPlace) continue;
    if (l_rcGiving.m_bPlain && l_nMultiplicity != 0 &&
        (l_bUnshown ? KR_DS_PlaceAnimator::ReceiveUnshown(l_rcGiving.m_pcMarking, l_rcGiving.m_nWeight, l_nMultiplicity)
                    : l_rcGiving.m_pcPlace->ReceiveOrdinary(l_rcGiving.m_pcWeight, l_nMultiplicity)))
      continue;
    // Also reached when the short way above returned false, which therefore must not have added
    // anything, or the place would receive its tokens twice. A multiplicity of 0 comes here as
    // well.
    l_rcGiving.m_pcPlace->IncrementMark(Arcs(false)[l_n].first);
  }
  // Put back only after the last arc has been served; the next firing counts once unless its
  // multiplicity is set anew.
  m_nMultiplicity = 1;
  return true;
}

bool KR_DS_TransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  // Only a place/transition game can start a clicked step; under any other animation the click
  // gives false.
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(m_pcAnimation);
  return l_pcGame && l_pcGame->StartClickedStep(this, p_nDirection);
}

// The left button plays forward with direction 0, the right one backward with 1.
bool KR_DS_TransAnimator::OnLeftClick() { return Click(0); }

bool KR_DS_TransAnimator::OnRightClick() { return Click(1); }

// The exact type is compared, so a derived transition animator gets false unless it overrides
// this.
bool KR_DS_TransAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_TransAnimator); }
