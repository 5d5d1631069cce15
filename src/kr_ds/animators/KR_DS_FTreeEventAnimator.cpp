/*
 * Plays one event of a fault tree, whose number is 0 while intact and becomes 1 on failure. For a
 * firing, gates enter themselves with their edges through AddCandidate, TestMarking tells them
 * whether this event can serve, and PreStep starts marks toward the enabled ones. Step moves these
 * marks, and PostStep drops them together with the candidates. The value itself changes elsewhere:
 * through IncrementMark, a click or ResetMarking.
 */
#include "kr_ds/animators/KR_DS_FTreeEventAnimator.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

namespace {

bool Is(KR_DS_Node* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode && p_pcNode->GetClassName() == p_pchClass;
}

}  // namespace

KR_DS_FTreeEventAnimator::KR_DS_FTreeEventAnimator(const wxString& p_sAttribute,
                                                   KR_DS_Animation* p_pcAnimation,
                                                   KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_sAttribute(p_sAttribute), m_pcNode(p_pcNode) {
  m_nAnimatorType = KR_DS_ANIMATOR_FTREE_EVENT;
  if (!m_pcNode) return;
  m_pcAttribute = dynamic_cast<KR_DS_NumberAttribute*>(m_pcNode->GetAttribute(m_sAttribute));
  // The value found at construction is the one ResetMarking returns to, so clicks and firings
  // before a reset do not alter it.
  m_nInitial = GetValue();
  m_pcMark = std::make_unique<KR_GR_MarkAnimator>();
}

KR_DS_FTreeEventAnimator::~KR_DS_FTreeEventAnimator() {
  ClearMarks(m_lMarks);
  if (!m_pcNode) return;
  if (KR_DS_Attribute* l_pcProbability = m_pcNode->GetAttribute(wxT("Probability of Failure (%)")))
    l_pcProbability->SetShow(false);
}

KR_DS_Animator* KR_DS_FTreeEventAnimator::Clone(KR_Data* p_pcParent,
                                                KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_FTreeEventAnimator(m_sAttribute, p_pcAnimation,
                                      static_cast<KR_DS_Node*>(p_pcParent));
}

long KR_DS_FTreeEventAnimator::GetValue() const {
  return m_pcAttribute ? static_cast<long>(m_pcAttribute->GetValue()) : 0;
}

void KR_DS_FTreeEventAnimator::SetValue(long p_nValue) {
  if (m_pcAttribute) m_pcAttribute->SetValue(p_nValue);
}

void KR_DS_FTreeEventAnimator::UpdateNode() {
  if (!m_pcNode) return;
  m_pcNode->Update(true);
  // The node is updated in any case; only the collecting of canvases depends on the animation.
  if (!m_pcAnimation || !m_pcAnimation->MayHaveCanvas()) return;
  for (KR_Graphic* l_pcGraphic : *m_pcNode->GetGraphics())
    m_pcAnimation->AddCanvas(KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()));
}

bool KR_DS_FTreeEventAnimator::TestMarking() {
  if (!m_pcNode || !m_pcAttribute || m_mCandidates.empty()) return false;
  for (auto& l_rEntry : m_mCandidates) {
    KR_DS_FTreeGateAnimator* l_pcGate = l_rEntry.first;
    const wxString l_sKind = l_pcGate->GetKind();
    // With value 1, a single edge into an AND gate enables it (1 >= 1), while two parallel edges
    // do not (1 >= 2). NEG, XOR and M-OF-N accept the event at value 0 as well, and a gate of any
    // other kind is not enabled from here.
    bool l_bEnables = false;
    if (l_sKind == wxT("AND") || l_sKind == wxT("COND") || l_sKind == wxT("OR"))
      // Parallel edges into one gate each ask for a failure.
      l_bEnables = GetValue() >= static_cast<long>(l_rEntry.second.size());
    else if (l_sKind == wxT("NEG") || l_sKind == wxT("XOR") || l_sKind == wxT("M-OF-N"))
      l_bEnables = true;
    if (l_bEnables) l_pcGate->Enable(this);
  }
  return true;
}

bool KR_DS_FTreeEventAnimator::SetEnable() {
  // Sets the flag of the candidate gates, not of this event; PreStep needs both.
  for (auto& l_rEntry : m_mCandidates) l_rEntry.first->SetEnabled(true);
  return true;
}

bool KR_DS_FTreeEventAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_bEnabled || !m_pcNode || !m_pcAttribute || !m_pcAnimation || m_mCandidates.empty())
    return false;
  // An intact input moves toward a negation only.
  bool l_bFeedsNegation = false;
  for (KR_DS_Edge* l_pcEdge : *m_pcNode->GetSourceEdges())
    if (Is(static_cast<KR_DS_Node*>(l_pcEdge->GetTarget()), wxT("NEG"))) l_bFeedsNegation = true;
  if (!l_bFeedsNegation && GetValue() == 0) return false;
  // Kept as the bound for Step.
  m_nSteps = p_nSteps;
  bool l_bAny = false;
  for (auto& l_rEntry : m_mCandidates) {
    if (!l_rEntry.first->GetEnabled()) continue;
    l_bAny = true;
    for (KR_DS_Edge* l_pcEdge : l_rEntry.second)
      StartMarks(m_pcMark.get(), l_pcEdge, p_nDirection, m_lMarks);
  }
  // False when no candidate gate is enabled, in which case no mark was started.
  return l_bAny;
}

bool KR_DS_FTreeEventAnimator::Step(unsigned p_nTick) {
  // With 10 steps the marks move on ticks 0 to 9; a later tick leaves them where they are and
  // still succeeds.
  if (p_nTick >= m_nSteps) return true;
  bool l_bOk = true;
  // The call stands before the &&, so the remaining marks still move after one has failed.
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

bool KR_DS_FTreeEventAnimator::PostStep() {
  // Candidates last for one firing, so gates have to register again before the next.
  m_mCandidates.clear();
  m_bEnabled = false;
  ClearMarks(m_lMarks);
  return true;
}

bool KR_DS_FTreeEventAnimator::ClickBy(long p_nDelta) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  static const wxChar* const s_apchClickable[] = {
      wxT("Basic Event"),        wxT("Top Event"),    wxT("Undeveloped Event"),
      wxT("Intermediate Event"), wxT("Coarse Event"), wxT("COND-Parameter")};
  bool l_bClickable = false;
  for (const wxChar* l_pchClass : s_apchClickable) l_bClickable |= Is(m_pcNode, l_pchClass);
  // An event of another class ignores the click but still answers true.
  if (!l_bClickable) return true;
  const long l_nValue = GetValue();
  // A left click takes 0 to 1 and does nothing from 1 upward; a right click takes 1 to 0 and does
  // nothing at 0 or below.
  if ((p_nDelta > 0 && l_nValue >= 1) || (p_nDelta < 0 && l_nValue <= 0)) return true;
  SetValue(l_nValue + p_nDelta);
  UpdateNode();
  for (KR_Graphic* l_pcGraphic : *m_pcNode->GetGraphics()) {
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive())) {
      l_pcCanvas->Modify(true);
      // Only the first canvas found is marked as modified.
      break;
    }
  }
  if (m_pcAnimation) m_pcAnimation->Refresh();
  return true;
}

bool KR_DS_FTreeEventAnimator::OnLeftClick() { return ClickBy(1); }

bool KR_DS_FTreeEventAnimator::OnRightClick() { return ClickBy(-1); }

bool KR_DS_FTreeEventAnimator::IncrementMark(KR_DS_Edge*) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  // An event fails once: a further mark arriving at value 1 leaves it at 1, whichever edge it came
  // by.
  if (GetValue() != 0) return true;
  SetValue(1);
  UpdateNode();
  return true;
}

bool KR_DS_FTreeEventAnimator::AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_FTreeGateAnimator* p_pcGate) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcGate, return false);
  // The first edge creates the gate's entry and parallel ones join it. TestMarking compares the
  // length of this list with the value, so entering the same edge twice would count twice.
  m_mCandidates[p_pcGate].push_back(p_pcEdge);
  return true;
}

bool KR_DS_FTreeEventAnimator::RemoveCandidate(KR_DS_FTreeGateAnimator* p_pcGate) {
  // Drops all edges of the gate at once; a gate that is not entered changes nothing.
  m_mCandidates.erase(p_pcGate);
  return true;
}

bool KR_DS_FTreeEventAnimator::ResetMarking() {
  if (!m_pcAttribute || !m_pcNode) return true;
  SetValue(m_nInitial);
  // GetValue already returns the restored value here. A basic event hides its unavailability
  // whatever that value is, an undeveloped event only when it is not 0.
  if (Is(m_pcNode, wxT("Basic Event")) || (Is(m_pcNode, wxT("Undeveloped Event")) && GetValue() != 0))
    if (KR_DS_Attribute* l_pcUnavailability =
            m_pcNode->GetAttribute(wxT("Repairable System - Unavailability")))
      l_pcUnavailability->SetShow(false);
  UpdateNode();
  return true;
}
