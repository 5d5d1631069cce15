/*
 * Runs the firings of a coloured net: it chooses the transitions and bindings of each firing, has
 * the places prepare their part, and leaves the ticks that follow to code shared with the other
 * coloured games. PreStep does the choosing and fills the lists of step transitions and step
 * places. A clicked animator narrows the choice, and the history supplies the transitions for a
 * step backward. Initialise has to succeed first, as it builds the checker, the declarations and
 * the places' tokens.
 */
#include "kr_ds/animators/KR_DS_CPN_Animation.h"

#include <typeinfo>

#include <wx/checkbox.h>
#include <wx/defs.h>
#include <wx/radiobox.h>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_ColouredSteps.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gr/KR_Graphic.h"

KR_DS_CPN_Animation::KR_DS_CPN_Animation(unsigned p_nRefresh, unsigned p_nDuration,
                                         KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_CPN_Animation::~KR_DS_CPN_Animation() {
  KR_DS_CloseWithMarking(
      m_pcKeepMarkingBox,
      [this]() {
        KeepMarking();
        ModifyDocument();
      },
      [this]() {
        for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->ResetMarking();
        Refresh();
      });
}

KR_DS_Animation* KR_DS_CPN_Animation::Clone() {
  return new KR_DS_CPN_Animation(GetRefresh(), GetDuration(), m_nStepping);
}

bool KR_DS_CPN_Animation::Initialise(KR_DS_Graph* p_pcGraph) {
  const bool l_bOk = InitialiseGame(p_pcGraph, &m_lTransAnimators, &m_lPlaceAnimators);
  m_cHistory.SetDepth(KR_DS_HistoryDepthOf(p_pcGraph));
  m_cHistory.Clear();
  if (!l_bOk) return false;
  // The check tells the user what fails.
  m_cColorSetClass = KR_CPN_ColorSetClass();
  // The view was emptied just above because it looks into the old checker's declarations, which go
  // away with that checker when a second start replaces it here.
  m_pcChecker = std::make_unique<KR_CPN_SyntaxChecking>();
  m_pcChecker->SetGraph(p_pcGraph);
  if (!m_pcChecker->SyntaxChecking()) return false;
  // Declarations are loaded once for the game, by its checker: place clicks look their colour
  // sets up here and the binding searches read them.
  m_cColorSetClass = m_pcChecker->Registry();
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->LoadMarking(*m_pcChecker);
  return true;
}

void KR_DS_CPN_Animation::OnTimer(wxTimerEvent& p_cEvent) {
  if (m_bInTick) return;
  m_bInTick = true;
  KR_DS_Animation::OnTimer(p_cEvent);
  m_bInTick = false;
}

bool KR_DS_CPN_Animation::StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) {
  return StartSingleStep(&m_pcSingleAnimator, p_pcAnimator, p_nDirection);
}

// The sources are tried in order, and a click wins over the history. A coarse transition without a
// subnet leaves the list empty, so no transition takes part in that firing.
void KR_DS_CPN_Animation::CollectCandidates() {
  m_lCandidates.clear();
  const bool l_bBackward = GetDirection() != 0;
  if (auto* l_pcClicked = dynamic_cast<KR_DS_CPN_TransAnimator*>(m_pcSingleAnimator)) {
    m_lCandidates.push_back(l_pcClicked);
    // A backward click goes its own way: the recorded steps no longer describe the net.
    if (l_bBackward) m_cHistory.Clear();
    return;
  }
  if (auto* l_pcCoarse = dynamic_cast<KR_DS_CoarseTransAnimator*>(m_pcSingleAnimator)) {
    KR_DS_Coarse* l_pcSubnet = l_pcCoarse->GetNode() ? l_pcCoarse->GetNode()->GetCoarse() : nullptr;
    if (!l_pcSubnet) return;
    const unsigned l_nNet = l_pcSubnet->GetNetnumber();
    for (KR_DS_CPN_TransAnimator* l_pcTransition : m_lTransAnimators) {
      for (KR_Graphic* l_pcGraphic : *l_pcTransition->GetNode()->GetGraphics()) {
        if (l_pcGraphic->GetNetnumber() != l_nNet) continue;
        m_lCandidates.push_back(l_pcTransition);
        // One graphic in the subnet is enough; going on would list a transition drawn there twice
        // as two candidates.
        break;
      }
    }
    return;
  }
  // Without a recorded step to take back, a backward firing falls through to all transitions.
  if (l_bBackward && m_cHistory.TakeLatest(m_lCandidates)) return;
  m_lCandidates = m_lTransAnimators;
}

// The iterator is invalid afterwards, so a loop that calls this has to move its own iterator on
// first.
void KR_DS_CPN_Animation::Drop(std::list<KR_DS_CPN_TransAnimator*>::iterator p_it) {
  (*p_it)->Reset();
  m_lStepTransitions.erase(p_it);
}

// The order matters: old candidates are cleared, transitions announce themselves to their input
// places, the places test and settle their tokens, and the transitions then prepare. The stepping
// mode is applied to what is left, and the places prepare last, once transitions and bindings are
// settled.
bool KR_DS_CPN_Animation::PreStep() {
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->ClearCandidates();
  CollectCandidates();
  const bool l_bBackward = GetDirection() != 0;
  const bool l_bOneClicked = dynamic_cast<KR_DS_CPN_TransAnimator*>(m_pcSingleAnimator) != nullptr;
  const unsigned l_nHalf = GetSteps() / 2;

  m_lStepTransitions.clear();
  for (KR_DS_CPN_TransAnimator* l_pcTransition : m_lCandidates)
    if (l_pcTransition->InformPrePlaces()) m_lStepTransitions.push_back(l_pcTransition);
  // One transition fires in Single mode, so nothing competes: it is drawn among all that can
  // fire before the places look at their tokens.
  if (!l_bOneClicked && m_nStepping == KR_ANIM_STEP_SINGLE)
    KR_DS_ReduceBySteppingMode(m_lStepTransitions, KR_ANIM_STEP_SINGLE,
                               [this](std::list<KR_DS_CPN_TransAnimator*>::iterator p_it) { Drop(p_it); });
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->TestMarking();
  if (!l_bOneClicked && m_nStepping != KR_ANIM_STEP_SINGLE)
    for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators)
      l_pcPlace->ResolveConflicts(m_nStepping == KR_ANIM_STEP_MAXIMUM);
  for (auto l_it = m_lStepTransitions.begin(); l_it != m_lStepTransitions.end();) {
    auto l_itHere = l_it++;
    // The loop has already moved past this entry, and erasing from a list leaves its other
    // iterators valid.
    if (!(*l_itHere)->PreStep(l_nHalf, GetDirection())) m_lStepTransitions.erase(l_itHere);
  }
  ReduceTransitions();

  KR_DS_ColouredSteps<KR_DS_CPN_Animation>::CollectSteppedElements(*this);
  if (!m_lSteppedElements.empty() && !l_bBackward)
    KR_UserServices::Get()->SubmitInteraction(&m_lSteppedElements, KR_IA_EVENT_ANIMPRESTEP_FWD);

  m_lStepPlaces.clear();
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators)
    if (l_pcPlace->PreStep(l_nHalf, GetDirection())) m_lStepPlaces.push_back(l_pcPlace);

  // A backward firing is not recorded, so the next step backward reaches further into the history
  // instead of finding the one just undone.
  if (!l_bBackward) m_cHistory.Record(m_lStepTransitions);
  // With no place taking part, the first half has nothing to show and is skipped: a firing of 20
  // steps starts at tick 10 instead of 1.
  SetTick(m_lStepPlaces.empty() ? l_nHalf : 1);

  if (!m_lStepPlaces.empty() || !m_lStepTransitions.empty()) return true;
  // Nothing can fire, so the tick goes to the last step before the user is told and the game
  // stops. The test keeps the unsigned subtraction from wrapping at 0 steps.
  SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
  KR_MESSAGEBOX(KR_DS_DeadStateText(GetSingleStep(), m_pcSingleAnimator != nullptr) +
                    wxT("\n \n * Not enough tokens in preplaces; \n Or \n * Color is out of range in postplaces."),
                wxT("Notification"), wxOK | wxICON_INFORMATION);
  OnStoppedItself();
  return false;
}

bool KR_DS_CPN_Animation::ReduceTransitions() {
  if (dynamic_cast<KR_DS_CPN_TransAnimator*>(m_pcSingleAnimator)) return true;
  if (m_nStepping == KR_ANIM_STEP_MAXIMUM) {
    for (KR_DS_CPN_TransAnimator* l_pcTransition : m_lStepTransitions) l_pcTransition->FireAllBindings();
    return true;
  }
  const bool l_bIntermediate = m_nStepping == KR_ANIM_STEP_INTERMEDIATE;
  if (l_bIntermediate)
    KR_LOGDEBUG_(wxString::Format(wxT("have %d"), static_cast<int>(m_lStepTransitions.size())));
  KR_DS_ReduceBySteppingMode(m_lStepTransitions, m_nStepping,
                             [this](std::list<KR_DS_CPN_TransAnimator*>::iterator p_it) { Drop(p_it); });
  for (auto l_it = m_lStepTransitions.begin(); l_it != m_lStepTransitions.end();) {
    auto l_itHere = l_it++;
    // The count is tested for 0 before it is used as a divisor below. The remainder keeps the
    // drawn index in range: 3 bindings give 0, 1 or 2.
    const size_t l_nBindings = (*l_itHere)->GetBindings().size();
    // A transition without a binding left has nothing to fire with.
    if (l_nBindings == 0 || !(*l_itHere)->FireBinding(KR_RandomLong(l_nBindings) % l_nBindings))
      Drop(l_itHere);
  }
  if (l_bIntermediate)
    KR_LOGDEBUG_(wxString::Format(wxT("chose %d"), static_cast<int>(m_lStepTransitions.size())));
  return true;
}

bool KR_DS_CPN_Animation::Step() { return KR_DS_ColouredSteps<KR_DS_CPN_Animation>::Step(*this); }

bool KR_DS_CPN_Animation::PostStep() { return KR_DS_ColouredSteps<KR_DS_CPN_Animation>::PostStep(*this); }

bool KR_DS_CPN_Animation::OnReset() {
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->ResetMarking();
  // The recorded steps led to the marking just discarded, so going back along them would no longer
  // fit the net.
  m_cHistory.Clear();
  Refresh();
  return true;
}

bool KR_DS_CPN_Animation::KeepMarking() {
  bool l_bChanged = false;
  // SetMarking stands to the left of the || so that it runs for each place; the other way round,
  // the first changed place would keep the rest from being stored.
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_bChanged = l_pcPlace->SetMarking() || l_bChanged;
  return l_bChanged;
}

bool KR_DS_CPN_Animation::OnDialogOk() {
  // The boxes are null until the options rows are built, and without them there is nothing to
  // read.
  if (!m_pcSteppingBox || !m_pcBindingBox || !m_pcRandomColorBox) return false;
  // Nothing is taken over when the timer values are refused: the dialog stays open, and its
  // Cancel leaves the game as it was.
  if (!KR_DS_Animation::OnDialogOk()) return false;
  // Rows count from 0 and the stepping modes from 1, so row 0 becomes mode 1.
  m_nStepping = static_cast<KR_ANIM_STEP_T>(m_pcSteppingBox->GetSelection() + 1);
  m_nBindingDialogue = m_pcBindingBox->GetSelection();
  m_bRandomColor = m_pcRandomColorBox->GetValue();
  return true;
}

// The document is marked modified whether or not KeepMarking reports a difference.
void KR_DS_CPN_Animation::OnSet(wxCommandEvent&) {
  KeepMarking();
  ModifyDocument();
}

void KR_DS_CPN_Animation::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  KR_DS_MarkingControlsUpdateUI(p_cEvent, !GetRunning(), m_pcKeepMarkingBox);
}

// typeid gives the class of the actual object, so a game derived from this one answers false until
// it overrides the method.
bool KR_DS_CPN_Animation::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_CPN_Animation); }
