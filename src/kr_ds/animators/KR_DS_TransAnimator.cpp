#include "kr_ds/animators/KR_DS_TransAnimator.h"

#include <algorithm>
#include <limits>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_SpareNodes.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"

KR_DS_TransAnimator::KR_DS_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation) {
  m_nAnimatorType = KR_DS_ANIMATOR_TRANSITION;
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcMark = new KR_GR_MarkAnimator();
}

KR_DS_TransAnimator::~KR_DS_TransAnimator() {
  ClearMarks(m_lMarks);
  ClearMarks(m_lInputMarks);
  delete m_pcMark;
}

KR_DS_Animator* KR_DS_TransAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_TransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

const KR_DS_TransAnimator::ArcList& KR_DS_TransAnimator::Arcs(bool p_bInput) {
  const int l_nDirection = m_pcAnimation && m_pcAnimation->GetDirection() != 0 ? 1 : 0;
  ArcList& l_rvArcs = m_vArcs[l_nDirection][p_bInput ? 1 : 0];
  bool& l_rbKnown = m_bArcsKnown[l_nDirection][p_bInput ? 1 : 0];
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
    l_rvArcs.emplace_back(l_pcEdge, l_pcAnimator);
  }
  l_rbKnown = true;
  return l_rvArcs;
}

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
    if (const auto* l_pcSource = l_rcArc.second->SourceOf(l_rcArc.first))
      l_it->m_vSources.push_back(*l_pcSource);
  }
  m_bGroupsKnown[l_nDirection] = true;
  return l_rvGroups;
}

bool KR_DS_TransAnimator::HasConcession() {
  if (!m_pcNode || !m_pcAnimation) return false;
  for (const InputGroup& l_rcGroup : InputGroups()) {
    KR_DS_PlaceAnimator* l_pcPlace = l_rcGroup.m_pcPlace;
    // A place that cannot hold a marking grants nobody, as in the firing's own test.
    if (!l_pcPlace->GetNode() || !l_pcPlace->GetAttribute()) return false;
    if (!l_pcPlace->Grants(l_rcGroup.m_vSources)) return false;
  }
  return true;
}

bool KR_DS_TransAnimator::InformPrePlaces() {
  Reset();
  if (!m_pcNode || !m_pcAnimation) return false;
  const ArcList& l_rvInputs = Arcs(true);
  if (l_rvInputs.empty()) {
    m_bEnabled = true;
    return true;
  }
  for (const auto& l_rcArc : l_rvInputs) {
    if (!l_rcArc.second) continue;
    l_rcArc.second->AddCandidate(l_rcArc.first, this);
    AddInput(l_rcArc.second, l_rcArc.first);
  }
  return true;
}

void KR_DS_TransAnimator::AddInput(KR_DS_PlaceAnimator* p_pcPlace, KR_DS_Edge* p_pcArc) {
  bool l_bMade = false;
  auto l_it = KR_DS_EntryOnSpare(m_mInputPlaces, m_vSpareInputs, p_pcPlace, l_bMade);
  KR_DS_AppendOnSpare(l_it->second, m_lSpareArcs, p_pcArc);
}

void KR_DS_TransAnimator::Enable(KR_DS_PlaceAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcAnimator, return);
  KR_DS_AppendOnSpare(m_lEnablingPlaces, m_lSpareEnabling, p_pcAnimator);
}

void KR_DS_TransAnimator::Disable(KR_DS_PlaceAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcAnimator, return);
  for (auto l_it = m_lEnablingPlaces.begin(); l_it != m_lEnablingPlaces.end(); ++l_it) {
    if (*l_it == p_pcAnimator) {
      m_lSpareEnabling.splice(m_lSpareEnabling.end(), m_lEnablingPlaces, l_it);
      return;
    }
  }
}

bool KR_DS_TransAnimator::TestConcession() {
  if (m_lEnablingPlaces.size() >= m_mInputPlaces.size()) return true;
  for (auto& l_rcEntry : m_mInputPlaces) l_rcEntry.first->RemoveCandidate(this);
  return false;
}

bool KR_DS_TransAnimator::Reset() {
  for (auto& l_rcEntry : m_mInputPlaces) l_rcEntry.first->RemoveCandidate(this);
  KR_DS_ReleaseNodes(m_lEnablingPlaces, m_lSpareEnabling);
  m_bEnabled = false;
  // The nodes stay for the next step's registration.
  while (!m_mInputPlaces.empty()) {
    KR_DS_ReleaseNodes(m_mInputPlaces.begin()->second, m_lSpareArcs);
    KR_DS_ReleaseEntry(m_mInputPlaces, m_vSpareInputs, m_mInputPlaces.begin());
  }
  m_bAutoEnabled = true;
  ClearMarks(m_lMarks);
  return true;
}

bool KR_DS_TransAnimator::SimulateFiring(bool p_bAuto) {
  // Each input place once, however many arcs join it: the place weighs all of them together.
  for (auto& l_rcEntry : m_mInputPlaces) {
    if (p_bAuto)
      l_rcEntry.first->DecrementSimValueAutoConcurrency(this);
    else
      l_rcEntry.first->DecrementSimValue(this);
  }
  return true;
}

bool KR_DS_TransAnimator::HasRealPrePlace() {
  for (auto& l_rcEntry : m_mInputPlaces)
    if (l_rcEntry.first->CandidateConsumes(this)) return true;
  return false;
}

bool KR_DS_TransAnimator::TakesTokens() {
  for (auto& l_rcEntry : m_mInputPlaces)
    if (l_rcEntry.first->CandidateDemand(this) != 0) return true;
  return false;
}

void KR_DS_TransAnimator::CalculateMultiplicity() {
  std::vector<KR_DS_InputDemand> l_vInputs;
  for (auto& l_rcEntry : m_mInputPlaces) {
    if (!l_rcEntry.first->CandidateConsumes(this)) continue;
    l_vInputs.push_back({l_rcEntry.first->GetMarking(), l_rcEntry.first->CandidateDemand(this)});
  }
  const int64_t l_nFirings = KR_DS_ConcurrentFirings(l_vInputs);
  m_nMultiplicity = l_nFirings > std::numeric_limits<long>::max()
                        ? std::numeric_limits<long>::max()
                        : static_cast<long>(l_nFirings);
}

bool KR_DS_TransAnimator::IncreaseMultiplicity() {
  if (m_nMultiplicity == std::numeric_limits<long>::max()) return false;
  ++m_nMultiplicity;
  return true;
}

bool KR_DS_TransAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAnimation || !m_bEnabled) return false;
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lEnablingPlaces) l_pcPlace->SetEnabled(true);
  m_nSteps = p_nSteps;
  // The marks are only the picture: an output arc without a drawable line (no window, a line
  // of length 0) still receives its tokens, since the input places take theirs regardless.
  for (const auto& l_rcArc : Arcs(false))
    StartMarks(m_pcMark, l_rcArc.first, p_nDirection, m_lMarks);
  return true;
}

bool KR_DS_TransAnimator::StartFiringMarks(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  m_nSteps = p_nSteps;
  for (const auto& l_rcArc : Arcs(true))
    if (l_rcArc.second) StartMarks(l_rcArc.second->GetMarkPrototype(), l_rcArc.first, p_nDirection, m_lInputMarks);
  for (const auto& l_rcArc : Arcs(false)) StartMarks(m_pcMark, l_rcArc.first, p_nDirection, m_lMarks);
  return !m_lInputMarks.empty() || !m_lMarks.empty();
}

bool KR_DS_TransAnimator::StepInputMarks(unsigned p_nTick) {
  if (p_nTick >= m_nSteps) return true;
  bool l_bOk = true;
  for (KR_GR_MarkAnimator* l_pcMark : m_lInputMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

void KR_DS_TransAnimator::ClearFiringMarks() {
  ClearMarks(m_lInputMarks);
  ClearMarks(m_lMarks);
}

bool KR_DS_TransAnimator::Step(unsigned p_nTick) {
  bool l_bOk = true;
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

bool KR_DS_TransAnimator::PostStep() {
  Reset();
  for (const auto& l_rcArc : Arcs(false))
    if (l_rcArc.second) l_rcArc.second->IncrementMark(l_rcArc.first);
  m_nMultiplicity = 1;
  return true;
}

bool KR_DS_TransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(m_pcAnimation);
  return l_pcGame && l_pcGame->StartClickedStep(this, p_nDirection);
}

bool KR_DS_TransAnimator::OnLeftClick() { return Click(0); }

bool KR_DS_TransAnimator::OnRightClick() { return Click(1); }
