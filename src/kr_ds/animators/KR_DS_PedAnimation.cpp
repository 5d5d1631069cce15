// The token game of place/transition nets: its controls and value sets, and the stages of a step
// (the candidates, their concession, the conflicts drawn at random, the stepping mode and
// auto-concurrency, the tokens taken and given in the two halves, backward steps). One file: the
// stages read and write the same lists of place and transition animators and the same state of
// the step, which the stochastic and music token games override stage by stage; the parts that
// stand on their own already have files (the concession table, the flat Maximum step, the rules
// shared with the coloured game, the marking and step files).
#include "kr_ds/animators/KR_DS_PedAnimation.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_SpareNodes.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

void KR_DS_SortUnique(std::list<KR_DS_TransAnimator*>& p_rlList) {
  p_rlList.sort(KR_DS_ByNodeId());
  p_rlList.unique();
}

void KR_DS_SortUnique(std::vector<KR_DS_TransAnimator*>& p_rvList) {
  std::sort(p_rvList.begin(), p_rvList.end(), KR_DS_ByNodeId());
  p_rvList.erase(std::unique(p_rvList.begin(), p_rvList.end()), p_rvList.end());
}

KR_DS_PedAnimation::KR_DS_PedAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                       KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_PedAnimation::~KR_DS_PedAnimation() {
  // A frame left open must never call into the animation once it is gone.
  if (wxWindow* l_pcFrame = m_pcImportFrame.get()) l_pcFrame->Destroy();
  KR_DS_CloseWithMarking(
      m_pcKeepMarkingBox,
      [this]() {
        KeepMarking();
        ModifyDocument();
      },
      [this]() {
        for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) {
          l_pcPlace->ResetMarking();
          l_pcPlace->MarkingSourceEdges();
          l_pcPlace->MarkingTargetEdges();
        }
      });
  Refresh();
}

bool KR_DS_PedAnimation::OnDialogOk() {
  if (!m_pcSteppingBox || !m_pcAutoConcurrencyBox) return false;
  // Nothing is taken over when the timer values are refused.
  if (!KR_DS_Animation::OnDialogOk()) return false;
  m_nStepping = static_cast<KR_ANIM_STEP_T>(m_pcSteppingBox->GetSelection() + 1);
  m_bAutoConcurrency = m_pcAutoConcurrencyBox->GetValue();
  return true;
}

void KR_DS_PedAnimation::SetStepCounter() {
  if (m_pcStepCounterValue) m_pcStepCounterValue->SetLabel(wxString::Format(wxT("%ld"), m_nStepCounter));
}

void KR_DS_PedAnimation::OnSet(wxCommandEvent&) {
  KeepMarking();
  ModifyDocument();
}

void KR_DS_PedAnimation::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  KR_DS_MarkingControlsUpdateUI(p_cEvent, !GetRunning(), m_pcKeepMarkingBox);
}

KR_DS_Animation* KR_DS_PedAnimation::Clone() {
  return new KR_DS_PedAnimation(GetRefresh(), GetDuration(), m_nStepping);
}

bool KR_DS_PedAnimation::Initialise(KR_DS_Graph* p_pcGraph) {
  const bool l_bOk = KR_DS_Animation::Initialise(p_pcGraph);
  m_lPlaces.clear();
  m_lTransitions.clear();
  m_bCandidatesAreAll = false;
  m_bDependentPlacesKnown = false;
  for (KR_DS_ConcessionTable& l_rcTable : m_cConcession) l_rcTable.Clear();
  for (KR_DS_PedFlatStep& l_rcFlat : m_cFlat) l_rcFlat.Clear();
  m_pcFlatStep = nullptr;
  if (l_bOk) {
    for (KR_DS_Animator* l_pcAnimator : *GetAllAnimators()) {
      if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_PLACE) {
        if (auto* l_pcPlace = dynamic_cast<KR_DS_PlaceAnimator*>(l_pcAnimator))
          m_lPlaces.push_back(l_pcPlace);
      } else if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_TRANSITION) {
        if (auto* l_pcTransition = dynamic_cast<KR_DS_TransAnimator*>(l_pcAnimator))
          m_lTransitions.push_back(l_pcTransition);
      }
    }
  }
  bool l_bPlain = l_bOk && typeid(*this) == typeid(KR_DS_PedAnimation);
  for (KR_DS_Animator* l_pcAnimator : *GetAllAnimators())
    l_bPlain = l_bPlain && (typeid(*l_pcAnimator) == typeid(KR_DS_PlaceAnimator) ||
                            typeid(*l_pcAnimator) == typeid(KR_DS_TransAnimator));
  m_bPlainAnimators = l_bPlain;
  SetHistoryDepth(KR_DS_HistoryDepthOf(p_pcGraph));
  m_cHistory.Clear();
  if (l_bOk && KR_DS_NetclassTraits::OfGraph(p_pcGraph).m_bTimeConstraints)
    KR_MESSAGEBOX(wxT("Attention: time constraints are not considered in animation"),
                  wxT("Default caption"), wxOK | wxCENTRE);
  LoadInitialMarking();
  return l_bOk;
}

void KR_DS_PedAnimation::LoadInitialMarking() {
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) {
    KR_DS_MarkingAttribute* l_pcMarking = l_pcPlace->GetAttribute();
    if (!l_pcMarking) continue;
    // Weights written with constants follow a new value set too.
    l_pcPlace->RefreshWeights();
    const long l_nMarking = l_pcMarking->GetValue(true);
    l_pcPlace->SetMarking(l_nMarking);
    l_pcPlace->SetDefaultMarking(l_nMarking);
    l_pcMarking->Update(true);
  }
  Refresh();
}

void KR_DS_PedAnimation::LoadGroups() {
  m_asConstantGroups.Clear();
  KR_DS_Metadataclass* l_pcConstants = GetGraph() ? GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcConstants) return;
  for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
    KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group"));
    const wxString l_sGroup = l_pcGroup ? l_pcGroup->GetValueString() : wxString();
    if (m_asConstantGroups.Index(l_sGroup) == wxNOT_FOUND) m_asConstantGroups.Add(l_sGroup);
  }
}

void KR_DS_PedAnimation::LoadSets() {
  KR_DS_Metadataclass* l_pcConstants = GetGraph() ? GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  m_vConstantValueLists.assign(m_asConstantGroups.size(), nullptr);
  for (size_t l_nGroup = 0; l_nGroup < m_asConstantGroups.size(); ++l_nGroup) {
    // Looked up afresh every time: the constant dialog may have removed the constant.
    if (l_pcConstants) {
      for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
        KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group"));
        if (!l_pcGroup || l_pcGroup->GetValueString() != m_asConstantGroups[l_nGroup]) continue;
        m_vConstantValueLists[l_nGroup] =
            dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
        break;
      }
    }
    if (l_nGroup >= m_vConstantChoices.size() || !m_vConstantChoices[l_nGroup]) continue;
    wxChoice* l_pcChoice = m_vConstantChoices[l_nGroup];
    l_pcChoice->Clear();
    KR_DS_ColListAttribute* l_pcSets = m_vConstantValueLists[l_nGroup];
    if (!l_pcSets) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcSets->GetRowCount(); ++l_nRow)
      l_pcChoice->Append(l_pcSets->GetCell(l_nRow, 0));
    if (l_pcSets->GetRowCount() > 0) l_pcChoice->SetSelection(static_cast<int>(l_pcSets->GetActiveList()));
  }
}

bool KR_DS_PedAnimation::ChooseValueSet(size_t p_nGroup, unsigned p_nSet) {
  if (p_nGroup >= m_vConstantValueLists.size() || !m_vConstantValueLists[p_nGroup] ||
      p_nSet >= m_vConstantValueLists[p_nGroup]->GetRowCount())
    return false;
  if (m_vConstantValueLists[p_nGroup]->SetActiveList(p_nSet)) ModifyDocument();
  LoadCurrentMarking();
  return true;
}

void KR_DS_PedAnimation::OnConstantSetsChanged(wxCommandEvent&) {
  for (size_t l_nGroup = 0; l_nGroup < m_vConstantValueLists.size(); ++l_nGroup) {
    if (!m_vConstantValueLists[l_nGroup] || l_nGroup >= m_vConstantChoices.size()) continue;
    const int l_nChosen = m_vConstantChoices[l_nGroup]->GetSelection();
    if (l_nChosen >= 0 && m_vConstantValueLists[l_nGroup]->SetActiveList(static_cast<unsigned>(l_nChosen)))
      ModifyDocument();
  }
  LoadCurrentMarking();
}

bool KR_DS_PedAnimation::KeepMarking() {
  bool l_bChanged = false;
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_bChanged = l_pcPlace->SetMarking() || l_bChanged;
  return l_bChanged;
}

void KR_DS_PedAnimation::RefreshEdgeMarks() {
  // Only places with marking-dependent weights have anything to refresh; the arcs do not
  // change while the game lives.
  if (!m_bDependentPlacesKnown) {
    m_vDependentPlaces.clear();
    for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces)
      if (l_pcPlace->HasDependentWeights()) m_vDependentPlaces.push_back(l_pcPlace);
    m_bDependentPlacesKnown = true;
  }
  for (KR_DS_PlaceAnimator* l_pcPlace : m_vDependentPlaces) {
    l_pcPlace->MarkingSourceEdges();
    l_pcPlace->MarkingTargetEdges();
  }
}

bool KR_DS_PedAnimation::StartClickedStep(KR_DS_Animator* p_pcAnimator,
                                          KR_DIRECTION_T p_nDirection) {
  return StartSingleStep(&m_pcClickedAnimator, p_pcAnimator, p_nDirection);
}

void KR_DS_PedAnimation::CollectCandidates() {
  const bool l_bBackward = GetDirection() != 0;
  const bool l_bWereAll = m_bCandidatesAreAll;
  m_bCandidatesAreAll = false;
  if (auto* l_pcClicked = dynamic_cast<KR_DS_TransAnimator*>(m_pcClickedAnimator)) {
    m_lCandidates.clear();
    m_lCandidates.push_back(l_pcClicked);
    // A backward click goes its own way: the recorded steps no longer describe the net.
    if (l_bBackward) m_cHistory.Clear();
    return;
  }
  if (auto* l_pcCoarse = dynamic_cast<KR_DS_CoarseTransAnimator*>(m_pcClickedAnimator)) {
    m_lCandidates.clear();
    KR_DS_Coarse* l_pcSubnet = l_pcCoarse->GetNode() ? l_pcCoarse->GetNode()->GetCoarse() : nullptr;
    if (!l_pcSubnet) return;
    const unsigned l_nNet = l_pcSubnet->GetNetnumber();
    for (KR_DS_TransAnimator* l_pcTransition : m_lTransitions) {
      if (!l_pcTransition->GetNode()) continue;
      for (KR_Graphic* l_pcGraphic : *l_pcTransition->GetNode()->GetGraphics()) {
        if (l_pcGraphic->GetNetnumber() == l_nNet) {
          m_lCandidates.push_back(l_pcTransition);
          break;
        }
      }
    }
    return;
  }
  if (l_bBackward && m_cHistory.TakeLatest(m_lCandidates)) return;
  // Assigned over the list of the last step, whose nodes are reused; a list that holds every
  // transition already stays.
  if (!l_bWereAll) m_lCandidates = m_lTransitions;
  m_bCandidatesAreAll = true;
  m_bAllCandidates = true;
}

bool KR_DS_PedAnimation::PreStep() {
  RefreshEdgeMarks();
  m_bStepMarks = !m_bPlainAnimators || MayHaveCanvas();
  const bool l_bBackward = GetDirection() != 0;
  const long l_nCounterBefore = m_nStepCounter;
  if (l_bBackward)
    m_bExport = false;
  else
    ++m_nStepCounter;
  if (m_bExport) ExportMarkings();

  m_bAllCandidates = false;
  if (m_bReplay)
    ImportStepSequences();
  else
    CollectCandidates();

  const bool l_bClicked = m_pcClickedAnimator != nullptr;
  // Only a single clicked transition has nobody to compete with; the transitions of a clicked
  // coarse node compete as in normal play.
  const bool l_bOneClicked = dynamic_cast<KR_DS_TransAnimator*>(m_pcClickedAnimator) != nullptr;
  const unsigned l_nHalf = GetSteps() / 2;
  m_vConflicts.clear();
  m_pcFlatStep = nullptr;
  if (ChooseFlat()) {
    // Chosen: the places give their tokens below.
  } else if (m_nStepping == KR_ANIM_STEP_SINGLE && !l_bOneClicked) {
    // Nothing competes in Single mode, so the transition to fire is drawn among those with
    // concession before any of them registers with its places: only the drawn one goes
    // through the firing's protocol.
    KR_DS_ReleaseNodes(m_lStepTransitions, m_lSpareNodes);
    FindEnabled(m_vPrepared);
    for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared)
      KR_DS_AppendOnSpare(m_lStepTransitions, m_lSpareNodes, l_pcTransition);
    m_bStepRegistered = false;
    ReduceTransitions();
    m_bStepRegistered = true;
    m_bAllCandidates = false;
    PrepareTransitions(m_lStepTransitions, l_nHalf);
  } else {
    PrepareTransitions(m_lCandidates, l_nHalf);
  }

  if (m_nStepping != KR_ANIM_STEP_SINGLE || l_bOneClicked) ReduceTransitions();
  if (m_bAutoConcurrency) MaximizeFirings();

  CollectSteppedElements();
  if (!m_lSteppedElements.empty() && !l_bBackward)
    KR_UserServices::Get()->SubmitInteraction(&m_lSteppedElements, KR_IA_EVENT_ANIMPRESTEP_FWD);

  // Only a place that offered its tokens can have a transition to serve.
  KR_DS_ReleaseNodes(m_lStepPlaces, m_lSparePlaces);
  size_t l_nTakingPlaces = 0;
  if (m_pcFlatStep) {
    l_nTakingPlaces = m_pcFlatStep->TakeTokens(MayHaveCanvas());
    // With a window that may show the net, the firings move their marks as the protocol's
    // places and transitions would; only the transitions with marks on a canvas take part in
    // the ticks.
    m_vMarkedTransitions.clear();
    if (MayHaveCanvas())
      for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions)
        if (l_pcTransition->StartFiringMarks(l_nHalf, GetDirection())) m_vMarkedTransitions.push_back(l_pcTransition);
  } else {
    // Every registration went to a place offering its tokens; one that takes no part and
    // still holds candidates keeps them past the step.
    m_bCandidatesLeft = false;
    for (KR_DS_PlaceAnimator* l_pcPlace : m_vOffering) {
      if (l_pcPlace->PreStep(l_nHalf, GetDirection()))
        KR_DS_AppendOnSpare(m_lStepPlaces, m_lSparePlaces, l_pcPlace);
      else if (!l_pcPlace->GetCandidates().empty())
        m_bCandidatesLeft = true;
    }
    l_nTakingPlaces = m_lStepPlaces.size();
  }

  if (!l_bBackward) m_cHistory.Record(m_lStepTransitions);

  SetTick(l_nTakingPlaces == 0 ? l_nHalf : 1);

  const bool l_bDead = l_nTakingPlaces == 0 && m_lStepTransitions.empty();
  if (l_bDead) {
    SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
    m_nStepCounter = l_nCounterBefore;
    KR_MESSAGEBOX(KR_DS_DeadStateText(GetSingleStep(), l_bClicked), wxT("Notification"), wxOK | wxICON_INFORMATION);
    OnStoppedItself();
  }
  if (m_bExport) ExportStepSequences();
  if (!l_bDead && l_bBackward && m_nStepCounter > 0) {
    --m_nStepCounter;
    m_bExport = false;
  }
  SetStepCounter();
  return !l_bDead;
}

void KR_DS_PedAnimation::PrepareTransitions(const std::list<KR_DS_TransAnimator*>& p_rlTransitions,
                                            unsigned p_nHalf) {
  // Only transitions with concession register with their places: the others would withdraw at
  // their concession test and leave nothing behind.
  // Plain ones register as the test finds them, with the sums it made of their weights.
  // Each place offers its tokens once, however many of the transitions it serves, in the
  // order the transitions first name them.
  m_vOffering.clear();
  ++m_nOfferPass;
  bool l_bRegistered = false;
  if (m_bAllCandidates) {
    l_bRegistered = FindEnabled(m_vPrepared, m_bPlainAnimators);
  } else {
    m_vPrepared.clear();
    for (KR_DS_TransAnimator* l_pcTransition : p_rlTransitions)
      if (l_pcTransition->HasConcession()) m_vPrepared.push_back(l_pcTransition);
  }
  if (!l_bRegistered) {
    for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared) l_pcTransition->InformPrePlaces();
    for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared)
      for (const KR_DS_InputGroup& l_rcInput : l_pcTransition->GetInputPlaces())
        if (!l_rcInput.m_pcPlace->MetInPass(m_nOfferPass)) m_vOffering.push_back(l_rcInput.m_pcPlace);
  }
  const bool l_bConflicts =
      m_nStepping != KR_ANIM_STEP_SINGLE && !dynamic_cast<KR_DS_TransAnimator*>(m_pcClickedAnimator);
  // Plain places test exactly as the transitions were tested before they registered, at the
  // same markings: every place grants every registered transition, the concession tests below
  // withdraw nobody, and a place lists its conflicts at once, while its candidates are at hand.
  const bool l_bListAtOnce = l_bConflicts && m_bPlainAnimators;
  for (KR_DS_PlaceAnimator* l_pcPlace : m_vOffering) {
    l_pcPlace->TestMarking();
    if (l_bListAtOnce) l_pcPlace->BuildConflictList(m_vConflicts);
  }
  for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared)
    if (l_pcTransition->TestConcession()) l_pcTransition->SetEnabled(true);

  if (l_bConflicts) {
    if (!l_bListAtOnce)
      for (KR_DS_PlaceAnimator* l_pcPlace : m_vOffering) l_pcPlace->BuildConflictList(m_vConflicts);
    KR_DS_SortUnique(m_vConflicts);
    SolveConflicts();
  }

  KR_DS_ReleaseNodes(m_lStepTransitions, m_lSpareNodes);
  for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared)
    if (l_pcTransition->PreStep(p_nHalf, GetDirection()))
      KR_DS_AppendOnSpare(m_lStepTransitions, m_lSpareNodes, l_pcTransition);
}

void KR_DS_PedAnimation::CollectSteppedElements() {
  KR_DS_ReleaseNodes(m_lSteppedElements, m_lSpareElements);
  if (m_pcFlatStep) {
    for (KR_Data* l_pcNode : m_pcFlatStep->GetFiringNodes())
      KR_DS_AppendOnSpare(m_lSteppedElements, m_lSpareElements, l_pcNode);
    return;
  }
  for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions)
    KR_DS_AppendOnSpare<KR_Data*>(m_lSteppedElements, m_lSpareElements, l_pcTransition->GetNode());
}

KR_DS_PedFlatStep& KR_DS_PedAnimation::FlatStep() {
  KR_DS_PedFlatStep& l_rcFlat = m_cFlat[GetDirection() != 0 ? 1 : 0];
  if (!l_rcFlat.IsBuilt()) l_rcFlat.Build(m_lPlaces, m_lTransitions);
  return l_rcFlat;
}

bool KR_DS_PedAnimation::ChooseFlat() {
  // Derived games add their own steps, auto-concurrency and the other modes draw more, and a
  // replay or click names the candidates. Marks to draw are started for the chosen firings.
  if (!m_bFlatSteps || typeid(*this) != typeid(KR_DS_PedAnimation) ||
      m_nStepping != KR_ANIM_STEP_MAXIMUM || m_bAutoConcurrency || m_bReplay ||
      m_pcClickedAnimator || !m_bAllCandidates)
    return false;
  KR_DS_PedFlatStep& l_rcFlat = FlatStep();
  m_vPrepared.clear();
  if (!l_rcFlat.Choose(m_vPrepared)) return false;
  KR_DS_ReleaseNodes(m_lStepTransitions, m_lSpareNodes);
  for (KR_DS_TransAnimator* l_pcTransition : m_vPrepared)
    KR_DS_AppendOnSpare(m_lStepTransitions, m_lSpareNodes, l_pcTransition);
  m_bAllCandidates = false;
  m_pcFlatStep = &l_rcFlat;
  return true;
}

bool KR_DS_PedAnimation::FindEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled, bool p_bRegister) {
  p_rvEnabled.clear();
  if (!m_bAllCandidates) {
    for (KR_DS_TransAnimator* l_pcTransition : m_lCandidates)
      if (l_pcTransition->HasConcession()) p_rvEnabled.push_back(l_pcTransition);
    return false;
  }
  // Plain animators are tested over the flat arrays, the others through their descriptions.
  if (m_bFlatSteps && FlatStep().FindEnabled(p_rvEnabled)) return false;
  KR_DS_ConcessionTable& l_rcTable = m_cConcession[GetDirection() != 0 ? 1 : 0];
  if (!l_rcTable.IsBuilt()) l_rcTable.Build(m_lTransitions);
  if (p_bRegister && m_bPlainAnimators) {
    l_rcTable.AppendRegistered(p_rvEnabled, m_vOffering, m_nOfferPass);
    return true;
  }
  l_rcTable.AppendEnabled(p_rvEnabled);
  return false;
}

bool KR_DS_PedAnimation::SolveConflicts() {
  for (KR_DS_TransAnimator* l_pcTransition : m_vConflicts) l_pcTransition->SetEnabled(false);
  // The transitions still in the draw: removal swaps the last one in. Each keeps its slot in
  // the draw, marked with the number of this draw.
  std::vector<KR_DS_TransAnimator*>& l_rvLeft = m_vConflictLeft;
  l_rvLeft.assign(m_vConflicts.begin(), m_vConflicts.end());
  const uint64_t l_nDraw = ++m_nDrawPass;
  for (size_t l_n = 0; l_n < l_rvLeft.size(); ++l_n) l_rvLeft[l_n]->DrawSlot(l_nDraw) = l_n;
  const size_t l_nGone = static_cast<size_t>(-1);
  auto l_fSlot = [&](KR_DS_TransAnimator* p_pcTransition) -> size_t* {
    size_t* l_pnSlot = p_pcTransition->FindDrawSlot(l_nDraw);
    return l_pnSlot && *l_pnSlot != l_nGone ? l_pnSlot : nullptr;
  };
  auto l_fRemove = [&](KR_DS_TransAnimator* p_pcTransition) {
    size_t* l_pnSlot = l_fSlot(p_pcTransition);
    if (!l_pnSlot) return;
    const size_t l_nAt = *l_pnSlot;
    *l_pnSlot = l_nGone;
    KR_DS_TransAnimator* l_pcLast = l_rvLeft.back();
    l_rvLeft.pop_back();
    if (l_pcLast != p_pcTransition) {
      l_rvLeft[l_nAt] = l_pcLast;
      *l_fSlot(l_pcLast) = l_nAt;
    }
  };
  std::vector<KR_DS_TransAnimator*>& l_rvNeighbours = m_vConflictNeighbours;
  while (!l_rvLeft.empty()) {
    KR_DS_TransAnimator* l_pcWinner = l_rvLeft[KR_RandomLong(l_rvLeft.size()) % l_rvLeft.size()];
    l_fRemove(l_pcWinner);
    l_pcWinner->SetEnabled(true);
    l_pcWinner->SimulateFiring(false);
    // Only a transition sharing an input place with the winner can have lost its concession.
    // The losers leave the draw in the order of their nodes, which the next draws depend on.
    l_rvNeighbours.clear();
    for (const KR_DS_InputGroup& l_rcInput : l_pcWinner->GetInputPlaces())
      for (const auto& l_rcCandidate : l_rcInput.m_pcPlace->GetCandidates())
        if (l_fSlot(l_rcCandidate.first)) l_rvNeighbours.push_back(l_rcCandidate.first);
    KR_DS_SortUnique(l_rvNeighbours);
    for (KR_DS_TransAnimator* l_pcOther : l_rvNeighbours)
      if (l_fSlot(l_pcOther) && !l_pcOther->TestConcession()) l_fRemove(l_pcOther);
  }
  return true;
}

bool KR_DS_PedAnimation::ReduceTransitions() {
  if (dynamic_cast<KR_DS_TransAnimator*>(m_pcClickedAnimator)) return true;
  KR_DS_ReduceBySteppingMode(m_lStepTransitions, m_nStepping,
                             [this](std::list<KR_DS_TransAnimator*>::iterator p_it) {
                               // A transition that never registered has nothing to withdraw.
                               if (m_bStepRegistered) (*p_it)->Reset();
                               m_lSpareNodes.splice(m_lSpareNodes.end(), m_lStepTransitions, p_it);
                             });
  return true;
}

bool KR_DS_PedAnimation::MaximizeFirings() {
  std::list<KR_DS_TransAnimator*> l_lCompeting;
  // Every place: a derived game's own pre-step may have registered the candidates.
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_pcPlace->BuildAutoConflictList(l_lCompeting);
  KR_DS_SortUnique(l_lCompeting);
  std::list<KR_DS_TransAnimator*> l_lLoop;
  for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions) {
    if (!l_pcTransition->HasRealPrePlace()) continue;
    if (std::binary_search(l_lCompeting.begin(), l_lCompeting.end(), l_pcTransition, KR_DS_ByNodeId())) {
      l_pcTransition->SimulateFiring(true);
      // One that takes no token could fire forever: it stays at one firing.
      if (l_pcTransition->TakesTokens()) l_lLoop.push_back(l_pcTransition);
    } else {
      l_pcTransition->CalculateMultiplicity();
    }
  }
  for (;;) {
    l_lLoop.remove_if([](KR_DS_TransAnimator* p_pcTransition) {
      return !p_pcTransition->IsAutoEnabled();
    });
    if (l_lLoop.empty()) break;
    auto l_it = l_lLoop.begin();
    std::advance(l_it, static_cast<long>(KR_RandomLong(l_lLoop.size()) % l_lLoop.size()));
    (*l_it)->SimulateFiring(true);
    if (!(*l_it)->IncreaseMultiplicity()) l_lLoop.erase(l_it);
  }
  return true;
}

bool KR_DS_PedAnimation::Step() {
  const unsigned l_nHalf = GetSteps() / 2;
  const unsigned l_nTick = GetTick();
  bool l_bOk = true;
  if (l_nTick < l_nHalf) {
    if (m_bStepMarks)
      for (KR_DS_PlaceAnimator* l_pcPlace : m_lStepPlaces) l_bOk = l_pcPlace->Step(l_nTick) && l_bOk;
    for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions)
      l_bOk = l_pcTransition->StepInputMarks(l_nTick) && l_bOk;
  } else if (l_nTick == l_nHalf) {
    for (KR_DS_PlaceAnimator* l_pcPlace : m_lStepPlaces) l_bOk = l_pcPlace->PostStep() && l_bOk;
    KR_DS_ReleaseNodes(m_lStepPlaces, m_lSparePlaces);
    for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions) l_pcTransition->ClearInputMarks();
  } else if (!m_pcFlatStep) {
    if (m_bStepMarks)
      for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions)
        l_bOk = l_pcTransition->Step(l_nTick) && l_bOk;
  } else {
    // A flat step moves only the marks it started.
    for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions)
      l_bOk = l_pcTransition->Step(l_nTick) && l_bOk;
  }
  SetTick(l_nTick + 1);
  return l_bOk;
}

bool KR_DS_PedAnimation::PostStep() {
  // The timer's stop after a single step ends it a second time: nothing is left to do then.
  if (m_lStepPlaces.empty() && m_lStepTransitions.empty()) {
    m_pcFlatStep = nullptr;
    m_vMarkedTransitions.clear();
    m_vConflicts.clear();
    SetTick(0);
    m_pcClickedAnimator = nullptr;
    Refresh();
    return true;
  }
  bool l_bOk = true;
  CollectSteppedElements();
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lStepPlaces) l_bOk = l_pcPlace->PostStep() && l_bOk;
  if (m_pcFlatStep) {
    // Nothing registered with the places: the output places receive the tokens directly.
    m_pcFlatStep->GiveTokens(MayHaveCanvas());
    m_pcFlatStep = nullptr;
    for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions) l_pcTransition->ClearFiringMarks();
    m_vMarkedTransitions.clear();
  } else {
    // Plain places that took part in the step have dropped their candidates by now (above, or
    // at the step's middle); when no other place holds any, there is nothing to withdraw from.
    const bool l_bAllDropped = m_bPlainAnimators && !m_bCandidatesLeft;
    for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions) {
      if (l_bAllDropped) l_pcTransition->ForgetRegistration();
      l_bOk = l_pcTransition->PostStep() && l_bOk;
    }
  }
  RefreshEdgeMarks();
  KR_DS_ReleaseNodes(m_lStepPlaces, m_lSparePlaces);
  KR_DS_ReleaseNodes(m_lStepTransitions, m_lSpareNodes);
  m_vConflicts.clear();
  SetTick(0);
  m_pcClickedAnimator = nullptr;
  Refresh();
  if (!m_lSteppedElements.empty())
    KR_UserServices::Get()->SubmitInteraction(
        &m_lSteppedElements,
        GetDirection() == 0 ? KR_IA_EVENT_ANIMSTEP_FWD : KR_IA_EVENT_ANIMSTEP_BWD);
  return l_bOk;
}

bool KR_DS_PedAnimation::OnReset() {
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) {
    l_pcPlace->ResetMarking();
    l_pcPlace->MarkingSourceEdges();
    l_pcPlace->MarkingTargetEdges();
  }
  m_cHistory.Clear();
  LoadCurrentMarking();
  Refresh();
  m_nStepCounter = 0;
  SetStepCounter();
  return true;
}

void KR_DS_PedAnimation::ShowMarksInSight(KR_GR_Canvas* p_pcCanvas) {
  if (!p_pcCanvas || !m_pcFlatStep) return;
  size_t l_nPlaced = 0;
  for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions) l_nPlaced += l_pcTransition->ShowMarksInSight(p_pcCanvas);
  if (l_nPlaced == 0) return;
  // Marks that overlap show the later one on top: the marks on the canvas go back into the order
  // they would have been placed in, had they all been made at the start.
  m_vMarksInOrder.clear();
  for (KR_DS_TransAnimator* l_pcTransition : m_vMarkedTransitions)
    l_pcTransition->AppendMarksOn(p_pcCanvas, m_vMarksInOrder);
  for (KR_GR_MarkAnimator* l_pcMark : m_vMarksInOrder) p_pcCanvas->RemoveShape(l_pcMark->GetPrimitive());
  for (KR_GR_MarkAnimator* l_pcMark : m_vMarksInOrder) p_pcCanvas->AddShape(l_pcMark->GetPrimitive(), nullptr);
}

bool KR_DS_PedAnimation::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_PedAnimation); }
