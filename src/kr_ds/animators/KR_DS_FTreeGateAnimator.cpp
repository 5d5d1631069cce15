/*
 * Runs one gate through a firing step of the fault-tree token game. InformPreNodes registers the
 * gate with the event animators of its inputs, which report back through Enable; TestConcession
 * then weighs those reports and the inputs' states by the gate's kind and withdraws the gate when
 * it may not switch. PreStep, Step and PostStep start the marks, move them and finally fail the
 * events above. The two sides hold pointers to each other, so Reset has to leave the inputs'
 * candidates before it forgets them. The colourizer's highlight is shared state as well: once it
 * is gone, the gate gets no concession.
 */
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_gr/KR_GR_Animator.h"

namespace {

bool Is(KR_Data* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode && p_pcNode->GetClassName() == p_pchClass;
}

bool IsEventAbove(KR_Data* p_pcNode) {
  return Is(p_pcNode, wxT("Top Event")) || Is(p_pcNode, wxT("Intermediate Event")) ||
         Is(p_pcNode, wxT("Coarse Event"));
}

// Null when the node is null, lacks the attribute or holds one of another type; StatusOf reads all
// three cases as 0, which means intact.
KR_DS_NumberAttribute* Status(KR_DS_Node* p_pcNode) {
  return p_pcNode ? dynamic_cast<KR_DS_NumberAttribute*>(p_pcNode->GetAttribute(wxT("Failure-Status")))
                  : nullptr;
}

long StatusOf(KR_DS_Node* p_pcNode) {
  KR_DS_NumberAttribute* l_pcStatus = Status(p_pcNode);
  return l_pcStatus ? static_cast<long>(l_pcStatus->GetValue()) : 0;
}

}  // namespace

KR_DS_FTreeGateAnimator::KR_DS_FTreeGateAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_pcNode(p_pcNode) {
  m_nAnimatorType = KR_DS_ANIMATOR_FTREE_GATE;
  // The prototype without node gets no mark; PreStep returns before using it because it tests the
  // node first.
  if (m_pcNode) m_pcMark = std::make_unique<KR_GR_MarkAnimator>();
}

// The inputs' animators may be gone already: the gate does not leave their candidates here.
KR_DS_FTreeGateAnimator::~KR_DS_FTreeGateAnimator() { ClearMarks(m_lMarks); }

KR_DS_Animator* KR_DS_FTreeGateAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_FTreeGateAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

wxString KR_DS_FTreeGateAnimator::GetKind() const {
  return m_pcNode ? m_pcNode->GetClassName() : wxString();
}

// Only the first incoming edge counts, which is enough for the negation, the one kind that asks
// for it.
KR_DS_Node* KR_DS_FTreeGateAnimator::FirstInput() const {
  if (!m_pcNode || m_pcNode->GetTargetEdges()->empty()) return nullptr;
  return static_cast<KR_DS_Node*>(m_pcNode->GetTargetEdges()->front()->GetSource());
}

// TestConcession asks the colourizer whether the node's colour is restored, so this call also
// keeps the gate from switching again.
void KR_DS_FTreeGateAnimator::RemoveHighlight() {
  if (m_pcColourizer && m_pcNode) m_pcColourizer->RestoreColourNode(m_pcNode);
}

// The inputs are told first, since m_mPreEvents is the only record of which events hold this gate
// as a candidate.
bool KR_DS_FTreeGateAnimator::Reset() {
  for (auto& l_rEntry : m_mPreEvents) l_rEntry.first->RemoveCandidate(this);
  m_lEnabling.clear();
  m_bEnabled = false;
  m_mPreEvents.clear();
  ClearMarks(m_lMarks);
  return true;
}

bool KR_DS_FTreeGateAnimator::InformPreNodes() {
  // Starting from nothing keeps a repeated call from registering the gate twice or counting old
  // enabling events.
  Reset();
  if (!m_pcNode || !m_pcAnimation) return false;
  // In any direction but forward the gate registers nowhere and stays disabled, as Reset has just
  // cleared the flag.
  if (m_pcAnimation->GetDirection() != 0) return true;
  if (m_pcNode->GetTargetEdges()->empty()) {
    m_bEnabled = true;
    return true;
  }
  for (KR_DS_Edge* l_pcEdge : *m_pcNode->GetTargetEdges()) {
    auto* l_pcEvent = dynamic_cast<KR_DS_FTreeEventAnimator*>(
        m_pcAnimation->GetAnimator(l_pcEdge->GetSource(), KR_DS_ANIMATOR_FTREE_EVENT));
    // A source without an event animator is left out of m_mPreEvents, so an AND gate does not wait
    // for it.
    if (!l_pcEvent) continue;
    l_pcEvent->AddCandidate(l_pcEdge, this);
    // Parallel edges from one event share an entry. Two edges from the same failed event therefore
    // count as one failed input, and an XOR gate with no other failed input gets concession.
    m_mPreEvents[l_pcEvent].push_back(l_pcEdge);
  }
  return true;
}

void KR_DS_FTreeGateAnimator::Enable(KR_DS_FTreeEventAnimator* p_pcEvent) {
  KR_CHECK_POINTER(p_pcEvent, return);
  // Duplicates are not filtered, and TestConcession compares the length of this list with the
  // number of inputs, so an event should report once per round.
  m_lEnabling.push_back(p_pcEvent);
}

// Needs the inputs' reports from Enable first, and must come before the events' SetEnable, which
// flags the gates that are still candidates.
bool KR_DS_FTreeGateAnimator::TestConcession() {
  bool l_bConcession = false;
  const wxString l_sKind = GetKind();
  size_t l_nFailed = 0;
  for (auto& l_rEntry : m_mPreEvents)
    if (l_rEntry.first->GetValue() != 0) ++l_nFailed;
  if (!m_pcNode || (m_pcColourizer && m_pcColourizer->IsNodeRestore(m_pcNode))) {
    l_bConcession = false;
  } else if (l_sKind == wxT("AND") || l_sKind == wxT("COND")) {
    // With three inputs and two reports, 2 >= 3 fails. Without inputs 0 >= 0 holds, so such a gate
    // keeps the enabling InformPreNodes gave it.
    l_bConcession = m_lEnabling.size() >= m_mPreEvents.size();
  } else if (l_sKind == wxT("OR")) {
    l_bConcession = l_nFailed > 0;
  } else if (l_sKind == wxT("XOR")) {
    // Exactly one failed input is required: with two of three failed there is no concession.
    l_bConcession = l_nFailed == 1;
  } else if (l_sKind == wxT("M-OF-N")) {
    // With M = 2 and three inputs, two failed ones suffice (2 >= 2) and one does not.
    long l_nM = 0;
    KR_DS_Attribute* l_pcM = m_pcNode->GetAttribute(wxT("M"));
    // A number that can not be read gives no concession.
    l_bConcession = l_pcM && l_pcM->GetValueString().Strip(wxString::both).ToLong(&l_nM, 10) &&
                    static_cast<long>(l_nFailed) >= l_nM;
  } else if (l_sKind == wxT("NEG")) {
    // A negation without input has nothing to negate.
    KR_DS_Node* l_pcInput = FirstInput();
    // A basic or undeveloped event passes whatever its status, because PreStep looks at the status
    // itself. An input of another class, such as a gate, must have lost its highlight first, so
    // that it has had its turn.
    if (!l_pcInput)
      l_bConcession = false;
    else if (Is(l_pcInput, wxT("Intermediate Event")))
      l_bConcession = StatusOf(l_pcInput) != 0;
    else if (Is(l_pcInput, wxT("Basic Event")) || Is(l_pcInput, wxT("Undeveloped Event")))
      l_bConcession = true;
    else
      l_bConcession = !m_pcColourizer || m_pcColourizer->IsNodeRestore(l_pcInput);
  }
  if (!l_bConcession) {
    // The map itself is kept, so a later Reset calls RemoveCandidate on these events once more.
    for (auto& l_rEntry : m_mPreEvents) l_rEntry.first->RemoveCandidate(this);
    // A gate without inputs was enabled at once; without concession it drops out all the same.
    m_bEnabled = false;
  }
  return l_bConcession;
}

bool KR_DS_FTreeGateAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAnimation || !m_bEnabled) return false;
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEnabling) l_pcEvent->SetEnabled(true);
  m_nSteps = p_nSteps;
  bool l_bCarries = false;
  const bool l_bNegation = GetKind() == wxT("NEG");
  if (p_nDirection == 0) {
    for (KR_DS_Edge* l_pcEdge : *m_pcNode->GetSourceEdges()) {
      if (l_pcEdge->GetGraphics()->empty()) continue;
      KR_Data* l_pcTarget = l_pcEdge->GetTarget();
      // An event above fails only in PostStep, when the marks have arrived; another node above
      // takes the direct way below.
      if (IsEventAbove(l_pcTarget)) {
        if (l_bNegation && StatusOf(FirstInput()) != 0) {
          // A failed input keeps the event above intact: the negation only ends.
          RemoveHighlight();
          continue;
        }
        l_bCarries = true;
        StartMarks(m_pcMark.get(), l_pcEdge, p_nDirection, m_lMarks);
        if (l_bNegation) m_pcNode->Update(true);
        // The highlight ends with the firing step: a gate the stepping mode drops keeps it.
        continue;
      }
      // A gate feeding a gate fails its own output at once.
      KR_DS_NumberAttribute* l_pcOwn = Status(m_pcNode);
      // Only an intact output changes, so a second outgoing edge finds 1 and sets nothing. A
      // negation whose input has status 1 leaves its output at 0.
      if (l_pcOwn && l_pcOwn->GetValue() == 0 && (!l_bNegation || StatusOf(FirstInput()) == 0)) {
        l_pcOwn->SetValue(1);
        m_pcNode->Update(true);
      }
      RemoveHighlight();
    }
  }
  // Marks are only drawn on a canvas; the failure is carried all the same.
  return m_pcNode->GetSourceEdges()->empty() || l_bCarries;
}

bool KR_DS_FTreeGateAnimator::Step(unsigned p_nTick) {
  bool l_bOk = true;
  // The mark's Step stands before the && so that every mark moves even after one has reported
  // false.
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

bool KR_DS_FTreeGateAnimator::PostStep() {
  // Clears the registrations and marks before the nodes above change; the loop below needs only
  // the node's edges, not the cleared lists.
  Reset();
  if (m_pcNode && m_pcAnimation && m_pcAnimation->GetDirection() == 0) {
    for (KR_DS_Edge* l_pcEdge : *m_pcNode->GetSourceEdges()) {
      if (auto* l_pcEvent = dynamic_cast<KR_DS_FTreeEventAnimator*>(
              m_pcAnimation->GetAnimator(l_pcEdge->GetTarget(), KR_DS_ANIMATOR_FTREE_EVENT)))
        l_pcEvent->IncrementMark(l_pcEdge);
      // The notice depends on the edge's target alone and not on whether IncrementMark changed its
      // state.
      if (Is(l_pcEdge->GetTarget(), wxT("Top Event")))
        m_pcAnimation->QueueNotice(wxT("The combination of basic events can cause the top event."),
                                   wxT("Notification"), wxOK | wxICON_INFORMATION);
    }
  }
  RemoveHighlight();
  return true;
}

bool KR_DS_FTreeGateAnimator::OnLeftClick() {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  // The single-gate step belongs to the fault-tree animation, so under any other animation the
  // click returns false.
  auto* l_pcAnimation = dynamic_cast<KR_DS_FTreePedAnimation*>(m_pcAnimation);
  if (!l_pcAnimation) return false;
  return l_pcAnimation->StartGateStep(this);
}
