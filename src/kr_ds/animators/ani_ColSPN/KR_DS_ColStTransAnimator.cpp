/*
 * Carries one coloured transition through a firing, in steps that depend on their order.
 * InformStPrePlaces finds the tokens, lays them on the arcs in the game's store and registers the
 * transition as a candidate with its input places. The places answer through Enable, and
 * TestConcession compares the confirmations with the pre-places recorded earlier. PreStep and Step
 * only move the marks, while PostStep hands the tokens on the receiving arcs to their places. The
 * bound tokens live in the game and not here, which is why Reset can drop all the firing state of
 * the transition and the delivery still works.
 */
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"

#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_gr/KR_GR_Animator.h"

namespace {

// A missing attribute and one of another type both come out as null, because dynamic_cast passes
// null through; callers need only one test.
KR_DS_ColListAttribute* Inscriptions(KR_Data* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName))
                     : nullptr;
}

}  // namespace

// Without a node the object serves only as a source for Clone: node and mark prototype stay null,
// and the methods that fire test the node first. An animation of another kind leaves the dialogue
// option at its default of 1.
KR_DS_ColStTransAnimator::KR_DS_ColStTransAnimator(KR_DS_Animation* p_pcAnimation,
                                                   KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation) {
  m_nAnimatorType = KR_DS_ANIMATOR_TRANSITION;
  if (auto* l_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(p_pcAnimation))
    m_nBindingDialogue = l_pcGame->GetBindingDialogue();
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcMarkPrototype = new KR_GR_MarkAnimator();
}

KR_DS_ColStTransAnimator::~KR_DS_ColStTransAnimator() {
  ClearMarks(m_lMarks);
  delete m_pcMarkPrototype;
}

KR_DS_Animator* KR_DS_ColStTransAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ColStTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

bool KR_DS_ColStTransAnimator::InformStPrePlaces() {
  Reset();
  // The borrowed pointer is taken and forgotten before any return, so a later call can't reuse an
  // instance whose arcs may be gone, even when this call ends early.
  const std::vector<KR_DS_ColStInstanceArc>* l_pvInstance = m_pvInstance;
  m_pvInstance = nullptr;
  if (!m_pcNode || !m_pcAnimation) return false;
  // Going backwards leaves m_bEnabled false after the Reset above, so PreStep refuses although the
  // answer here is true.
  if (m_pcAnimation->GetDirection() != 0) return true;
  if (l_pvInstance) return BindInstance(*l_pvInstance);

  std::vector<KR_CPN_ExpressionInfo> l_vInfos;
  // One record per arc whose far end is a coloured place: false when the arc has no
  // inscription table or an empty inscription (which an input arc shows).
  for (const bool l_bInput : {true, false}) {
    for (KR_DS_Edge* l_pcArc : l_bInput ? *m_pcNode->GetTargetEdges() : *m_pcNode->GetSourceEdges()) {
      KR_Data* l_pcEnd = l_bInput ? l_pcArc->GetSource() : l_pcArc->GetTarget();
      auto* l_pcPlace = l_pcEnd ? dynamic_cast<KR_DS_ColStPlaceAnimator*>(
                                      m_pcAnimation->GetAnimator(l_pcEnd, KR_DS_ANIMATOR_PLACE))
                                : nullptr;
      if (!l_pcPlace) continue;
      // Arcs are grouped by place because TestConcession counts places: two arcs from one place
      // and one from another give a size of 2, not 3. An early return below leaves these entries
      // behind, and the next Reset clears them.
      if (l_bInput) m_mPrePlaces[l_pcPlace].push_back(l_pcArc);
      m_pcColList = Inscriptions(l_pcArc, KR_DS_CPN_INSCRIPTION);
      if (!m_pcColList) return false;
      KR_CPN_ExpressionInfo l_cInfo;
      l_cInfo.m_eExprType = l_bInput ? CPN_INPUT_EXPR : CPN_OUTPUT_EXPR;
      l_cInfo.m_pcPlAnimator = l_pcPlace;
      l_cInfo.m_pcEdge = l_pcArc;
      l_cInfo.m_sExpression = m_pcColList->GetCell(0, 1);
      if (l_cInfo.m_sExpression.empty()) {
        if (l_bInput)
          KR_MESSAGEBOX(wxT("Arc exprssion should not be empty"), wxT("Expression checking"), wxOK | wxICON_ERROR);
        return false;
      }
      l_vInfos.push_back(l_cInfo);
    }
  }
  // Unlike an arc, a transition may lack this table or leave it empty; it then simply has no guard
  // record.
  m_pcColList = Inscriptions(m_pcNode, KR_DS_CPN_GUARDLIST);
  if (m_pcColList && !m_pcColList->GetCell(0, 1).empty()) {
    KR_CPN_ExpressionInfo l_cInfo;
    l_cInfo.m_eExprType = CPN_GUARD_EXPR;
    l_cInfo.m_sExpression = m_pcColList->GetCell(0, 1);
    l_vInfos.push_back(l_cInfo);
  }

  KR_CPN_Binding l_cBinding;
  KR_CPN_BindingMap l_mBindings;
  // The records go in by pointer because the colours chosen for each arc are read back from them
  // below. A failed search returns before any arc or place has been touched.
  if (!l_cBinding.EnableTest(&l_vInfos, m_bClicked, this, m_nBindingDialogue, l_mBindings)) return false;

  // The bound tokens go beside the arcs' tables: their further rows are the user's sets.
  auto* l_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(m_pcAnimation);
  if (!l_pcGame) return false;
  for (const KR_CPN_ExpressionInfo& l_rInfo : l_vInfos) {
    if (l_rInfo.m_eExprType == CPN_GUARD_EXPR) continue;
    KR_DS_ColStAnimation::BoundTokens& l_rvTokens = l_pcGame->GetBoundTokens(l_rInfo.m_pcEdge);
    // Cleared first so that tokens of an earlier binding are not added to those of this one.
    l_rvTokens.clear();
    for (const KR_CPN_ParsedColors& l_rColour : l_rInfo.m_ParsedColors)
      l_rvTokens.emplace_back(l_rColour.m_sColorValue, l_rColour.m_nMultiplicity);
  }
  // Places are told in a second pass, once all the arcs have their tokens, since a place takes
  // what its arcs carry. The cast is sound because the loop above stored only coloured place
  // animators in these records.
  for (const KR_CPN_ExpressionInfo& l_rInfo : l_vInfos)
    if (l_rInfo.m_eExprType == CPN_INPUT_EXPR)
      static_cast<KR_DS_ColStPlaceAnimator*>(l_rInfo.m_pcPlAnimator)->AddCandidate(l_rInfo.m_pcEdge, this);
  m_bEnabled = true;
  return true;
}

bool KR_DS_ColStTransAnimator::BindInstance(const std::vector<KR_DS_ColStInstanceArc>& p_rvArcs) {
  auto* l_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(m_pcAnimation);
  if (!l_pcGame) return false;
  // Tokens are collected here and reach the game only after every instance arc has passed its
  // checks, so a refusal halfway leaves the arcs as they were.
  std::map<KR_DS_Edge*, KR_DS_ColStAnimation::BoundTokens> l_mTokens;
  for (const KR_DS_ColStInstanceArc& l_rArc : p_rvArcs) {
    // The coloured arc between the transition and the place, of the instance arc's class
    // when there is one.
    KR_DS_Edge* l_pcFound = nullptr;
    KR_DS_ColStPlaceAnimator* l_pcPlace = nullptr;
    for (KR_DS_Edge* l_pcArc : l_rArc.m_bInput ? *m_pcNode->GetTargetEdges() : *m_pcNode->GetSourceEdges()) {
      KR_Data* l_pcEnd = l_rArc.m_bInput ? l_pcArc->GetSource() : l_pcArc->GetTarget();
      KR_DS_Attribute* l_pcName = l_pcEnd ? l_pcEnd->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
      if (!l_pcName || l_pcName->GetValueString() != l_rArc.m_sPlace) continue;
      auto* l_pcAnimator =
          dynamic_cast<KR_DS_ColStPlaceAnimator*>(m_pcAnimation->GetAnimator(l_pcEnd, KR_DS_ANIMATOR_PLACE));
      if (!l_pcAnimator) continue;
      // The first arc to the named place is kept as a fallback, and one of the wanted class
      // replaces it and ends the search. With a read arc listed before a standard arc and a
      // standard one wanted, the read arc is taken first and then replaced.
      if (!l_pcFound || l_pcArc->GetClassName() == l_rArc.m_sArcType) {
        const bool l_bSameClass = l_pcArc->GetClassName() == l_rArc.m_sArcType;
        l_pcFound = l_pcArc;
        l_pcPlace = l_pcAnimator;
        if (l_bSameClass) break;
      }
    }
    if (!l_pcFound) {
      KR_LOGWARNING_(KR_AT(wxT("The unfolded instance has an arc to the place instance ") + l_rArc.m_sPlace +
                           wxT("_") + l_rArc.m_sColour + wxT(" that the coloured net does not show; nothing fires.")));
      return false;
    }
    // An arc that moves nothing is skipped, but a reset arc must pass even with a count of 0,
    // since its colour tells the place what to clear.
    if (l_rArc.m_nCount <= 0 && l_pcFound->GetClassName() != KR_DS_RESET_EDGE) continue;
    if (l_rArc.m_bInput) {
      // The instance is enabled exactly when the unfolded place holds what its arc asks.
      const wxString l_sClass = l_pcFound->GetClassName();
      const auto& l_rmHeld = l_pcPlace->GetMultiSet().GetMultiSetMap();
      const auto l_itHeld = l_rmHeld.find(l_rArc.m_sColour);
      // A colour that is not in the multiset counts as 0 tokens held.
      const long l_nHeld = l_itHeld == l_rmHeld.end() ? 0 : l_itHeld->second;
      bool l_bEnabled = true;
      // With 3 tokens held and a count of 3, standard, read and equal arcs are enabled and an
      // inhibitor arc is not, as it needs fewer than 3. Other classes, such as reset arcs, ask for
      // nothing. The class tested is that of the drawn arc found above.
      if (l_sClass == KR_DS_EDGE || l_sClass == KR_DS_READ_EDGE)
        l_bEnabled = l_nHeld >= l_rArc.m_nCount;
      else if (l_sClass == KR_DS_INHIBITOR_EDGE)
        l_bEnabled = l_nHeld < l_rArc.m_nCount;
      else if (l_sClass == KR_DS_EQUAL_EDGE)
        l_bEnabled = l_nHeld == l_rArc.m_nCount;
      if (!l_bEnabled) {
        KR_LOGWARNING_(KR_AT(wxT("The unfolded instance chosen for ") +
                             m_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)->GetValueString() +
                             wxT(" is not enabled on the coloured marking; nothing fires.")));
        return false;
      }
    }
    // Several instance arcs may fall on the same coloured arc, one for each colour, so their
    // tokens are appended.
    l_mTokens[l_pcFound].emplace_back(l_rArc.m_sColour, static_cast<int32_t>(l_rArc.m_nCount));
  }
  for (auto& l_rEntry : l_mTokens) l_pcGame->GetBoundTokens(l_rEntry.first) = l_rEntry.second;
  // Every place behind an input arc takes part, also when its arc takes nothing.
  for (KR_DS_Edge* l_pcArc : *m_pcNode->GetTargetEdges()) {
    auto* l_pcPlace = dynamic_cast<KR_DS_ColStPlaceAnimator*>(
        m_pcAnimation->GetAnimator(l_pcArc->GetSource(), KR_DS_ANIMATOR_PLACE));
    if (l_pcPlace) m_mPrePlaces[l_pcPlace].push_back(l_pcArc);
  }
  for (auto& l_rEntry : m_mPrePlaces)
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) l_rEntry.first->AddCandidate(l_pcArc, this);
  m_bEnabled = true;
  return true;
}

// A place should confirm once per firing: the list keeps duplicates, and TestConcession compares
// sizes only.
void KR_DS_ColStTransAnimator::Enable(KR_DS_ColStPlaceAnimator* p_pcPlace) {
  KR_CHECK_POINTER(p_pcPlace, return);
  m_lEnablingPlaces.push_back(p_pcPlace);
}

// With two pre-places and one confirmation, 2 <= 1 fails and the transition withdraws from both. A
// transition without pre-places passes at once, as 0 <= 0.
bool KR_DS_ColStTransAnimator::TestConcession() {
  if (m_mPrePlaces.size() <= m_lEnablingPlaces.size()) return true;
  for (auto& l_rEntry : m_mPrePlaces) l_rEntry.first->RemoveCandidate(this);
  return false;
}

// The places must be told before the map is cleared, as it is the only record of where the
// transition is registered. Calling it again is harmless, because the map is then empty.
bool KR_DS_ColStTransAnimator::Reset() {
  for (auto& l_rEntry : m_mPrePlaces) l_rEntry.first->RemoveCandidate(this);
  m_lEnablingPlaces.clear();
  m_bEnabled = false;
  m_mPrePlaces.clear();
  ClearMarks(m_lMarks);
  return true;
}

bool KR_DS_ColStTransAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAnimation || !m_bEnabled) return false;
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lEnablingPlaces) l_pcPlace->SetEnabled(true);
  m_nSteps = p_nSteps;
  // The marks are only the picture: a firing whose arcs have no drawable line (no window, a
  // line of length 0) still delivers its tokens, since the input places take theirs regardless.
  KR_EdgeList* l_plArcs = p_nDirection == 0 ? m_pcNode->GetSourceEdges() : m_pcNode->GetTargetEdges();
  for (KR_DS_Edge* l_pcArc : *l_plArcs) StartMarks(m_pcMarkPrototype, l_pcArc, p_nDirection, m_lMarks);
  return true;
}

bool KR_DS_ColStTransAnimator::Step(unsigned p_nTick) {
  bool l_bOk = true;
  // Step stands before the && so that the remaining marks still move after one of them has
  // reported false.
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

// There is no test of m_bEnabled: an arc that carries no tokens gives its place nothing.
bool KR_DS_ColStTransAnimator::PostStep() {
  Reset();
  if (!m_pcNode || !m_pcAnimation) return true;
  const bool l_bForward = m_pcAnimation->GetDirection() == 0;
  KR_EdgeList* l_plReceiving = l_bForward ? m_pcNode->GetSourceEdges() : m_pcNode->GetTargetEdges();
  KR_EdgeList* l_plOthers = l_bForward ? m_pcNode->GetTargetEdges() : m_pcNode->GetSourceEdges();
  auto PlaceAt = [this, l_bForward](KR_DS_Edge* p_pcArc, bool p_bReceiving) {
    // Picks the end of the arc away from this transition. Forwards, a receiving arc leads to its
    // target and the others come from their source; backwards both are swapped, which the single
    // comparison covers.
    KR_Data* l_pcEnd = (p_bReceiving == l_bForward) ? p_pcArc->GetTarget() : p_pcArc->GetSource();
    return dynamic_cast<KR_DS_ColStPlaceAnimator*>(m_pcAnimation->GetAnimator(l_pcEnd, KR_DS_ANIMATOR_PLACE));
  };
  for (KR_DS_Edge* l_pcArc : *l_plReceiving)
    if (KR_DS_ColStPlaceAnimator* l_pcPlace = PlaceAt(l_pcArc, true)) l_pcPlace->IncrementMark(l_pcArc);
  // The arcs on the other side are emptied too, so that the next firing does not find old tokens
  // on them.
  for (KR_DS_Edge* l_pcArc : *l_plOthers)
    if (KR_DS_ColStPlaceAnimator* l_pcPlace = PlaceAt(l_pcArc, false)) l_pcPlace->ResetEdge(l_pcArc);
  return true;
}

// Both click settings are stored before the step starts, because InformStPrePlaces hands them to
// the binding search. A backward click binds nothing and so leaves the dialogue option alone.
bool KR_DS_ColStTransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  auto* l_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(m_pcAnimation);
  if (!l_pcGame) return false;
  m_bClicked = true;
  if (p_nDirection == 0) m_nBindingDialogue = l_pcGame->GetBindingDialogue();
  l_pcGame->StartClickedStep(this, p_nDirection);
  return true;
}

bool KR_DS_ColStTransAnimator::OnLeftClick() { return Click(0); }

bool KR_DS_ColStTransAnimator::OnRightClick() { return Click(1); }
