/*
 * Plays a stochastic net by letting a Gillespie simulator pick each firing, while the place and
 * transition animators hold the marking and show the step. Initialise creates the simulator and
 * its loader and checks the formulas; PreStep then calls Reload while a restart is pending, which
 * loads the net and maps simulator positions to animators. In an unclicked step the shown marking
 * is copied into the simulator, the next firing is asked for, and the other prepared transitions
 * are withdrawn. Resets, edited sets and closed simulation dialogs mark a restart instead of
 * loading at once, so they reach the simulator at the next step.
 */
#include "kr_ds/animators/KR_DS_StAnimation.h"

#include <typeinfo>

#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "krsim/Gillespie.h"

namespace {

const wxChar* const g_sRestart = wxT("Start new animation ...");

// The transition classes in the order the simulator numbers their elements, each with the
// attribute that holds its value sets.
struct TransitionSets {
  const wxChar* m_pchClass;
  const wxChar* m_pchSets;
};
// GetSetsAttribute indexes this table by panel slot and MapSimulatorOrder walks it to number the
// transitions, so reordering or adding a row moves both the slots and the simulator positions.
const TransitionSets g_acTransitionSets[] = {{wxT("Transition"), wxT("FunctionList")},
                                             {wxT("Immediate Transition"), wxT("FunctionList")},
                                             {wxT("Deterministic Transition"), wxT("DelayList")},
                                             {wxT("Scheduled Transition"), wxT("PeriodicList")}};
// Slots below this count belong to the table; the constant groups are numbered from here on.
const size_t g_nTransitionSlots = sizeof g_acTransitionSets / sizeof g_acTransitionSets[0];

// The formula of one value set as the check reads it.
wxString CheckedFormula(const wxString& p_sClass, KR_DS_ColListAttribute* p_pcSets, unsigned p_nRow) {
  // Column 0 holds the name of the set, as LoadSets shows it, so the values start at column 1: a
  // cell with 2 is checked as ImmediateFiring(2).
  if (p_sClass == wxT("Immediate Transition"))
    return wxT("ImmediateFiring(") + p_pcSets->GetCell(p_nRow, 1u) + wxT(")");
  if (p_sClass == wxT("Deterministic Transition"))
    return wxT("TimedFiring(") + p_pcSets->GetCell(p_nRow, 1u) + wxT(")");
  // A schedule needs three cells: 0, 5 and 100 in columns 1 to 3 are checked as
  // FixedTimedFiring_Periodic(0,5,100).
  if (p_sClass == wxT("Scheduled Transition"))
    return wxT("FixedTimedFiring_Periodic(") + p_pcSets->GetCell(p_nRow, 1u) + wxT(",") +
           p_pcSets->GetCell(p_nRow, 2u) + wxT(",") + p_pcSets->GetCell(p_nRow, 3u) + wxT(")");
  return p_pcSets->GetCell(p_nRow, 1u);
}

// Null for a class outside the table, which makes CheckRateFunction pass over the node.
const wxChar* SetsOfClass(const wxString& p_sClass) {
  for (const TransitionSets& l_rcSets : g_acTransitionSets)
    if (p_sClass == l_rcSets.m_pchClass) return l_rcSets.m_pchSets;
  return nullptr;
}

}  // namespace

KR_DS_StAnimation::KR_DS_StAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                     KR_ANIM_STEP_T p_nStepping)
    : KR_DS_PedAnimation(p_nRefresh, p_nDuration, p_nStepping) {}

KR_DS_StAnimation::~KR_DS_StAnimation() {
  // Each marking is reset before the edges of its place are marked, and Refresh comes last, so
  // what is redrawn is the net after the reset.
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) {
    l_pcPlace->ResetMarking();
    l_pcPlace->MarkingSourceEdges();
    l_pcPlace->MarkingTargetEdges();
  }
  // The loader borrows the simulator.
  m_pcLoader.reset();
  m_pcSimulator.reset();
  Refresh();
}

// Only the three settings are handed on; the clone has no simulator or loader until its own
// Initialise.
KR_DS_Animation* KR_DS_StAnimation::Clone() {
  return new KR_DS_StAnimation(GetRefresh(), GetDuration(), GetStepping());
}

bool KR_DS_StAnimation::Initialise(KR_DS_Graph* p_pcGraph) {
  // The result is kept until the end, so the formulas are checked and their errors logged even
  // when the base set-up failed.
  const bool l_bOk = KR_DS_PedAnimation::Initialise(p_pcGraph);
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_pcPlace->InitCanvas();
  m_pcLoader.reset();
  // The old loader has to be gone before this assignment destroys the simulator it points to.
  // Without a graph no new loader follows, and Reload stops at its pointer check.
  m_pcSimulator = std::make_unique<krsim::Gillespie>();
  if (p_pcGraph) m_pcLoader = std::make_unique<KR_DS_StNetLoader>(p_pcGraph, m_pcSimulator.get());
  // A new simulator holds nothing yet, with or without a panel.
  m_bRestartAnimation = true;
  if (!CheckRateFunction()) {
    KR_LOGERROR_(KR_AT(wxT("Initialisation failed.")));
    return false;
  }
  return l_bOk;
}

// Checks every row and not just the active one, because Reload applies a later choice in the panel
// without calling this check again. It goes on after a wrong formula, so one pass reports them
// all.
bool KR_DS_StAnimation::CheckRateFunction() {
  // The parser knows the net's places, constants and look-up tables: without them every name
  // in a formula would read as unknown.
  KR_DS_StParser l_cParser(GetGraph());
  bool l_bFailed = false;
  for (KR_DS_TransAnimator* l_pcTransition : m_lTransitions) {
    KR_DS_Node* l_pcNode = l_pcTransition->GetNode();
    if (!l_pcNode) continue;
    const wxString l_sClass = l_pcNode->GetClassName();
    const wxChar* l_pchSets = SetsOfClass(l_sClass);
    // A node whose class has no value sets, or whose attribute is absent or of another type, is
    // passed over and does not count as an error.
    auto* l_pcSets = l_pchSets ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_pchSets)) : nullptr;
    if (!l_pcSets) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcSets->GetRowCount(); ++l_nRow) {
      const wxString l_sFormula = CheckedFormula(l_sClass, l_pcSets, l_nRow);
      if (l_cParser.CheckFormulaFunction(l_sFormula, l_pcNode, false)) continue;
      wxString l_sText = kr_formula::NameOf(l_pcNode) + wxT(": ") + wxT("The formula \"") + l_sFormula +
                         wxT("\" is incorrect. \n\nOccured problems:\n\n");
      wxString l_sProblems;
      // The log text gets one problem per line, while the text for the user joins them: two
      // problems a and b become "a; b".
      for (const wxString& l_sProblem : l_cParser.m_asErrors) {
        l_sText += l_sProblem + wxT("\n");
        l_sProblems << (l_sProblems.empty() ? wxT("") : wxT("; ")) << l_sProblem;
      }
      KR_LOGERROR_(KR_AT(l_sText));
      // The user hears it as Check Net and a simulation's start say it of the same text.
      const wxString l_sRead = KR_DS_StNetLoader::ExpandFunction(GetGraph(), l_sFormula);
      const wxString l_sWords = KR_DS_NetCheck::RateProblem(GetGraph(), l_pcNode, l_sRead);
      // When RateProblem has no words for the expanded formula, the refusal is built from the
      // parser's own problems, so a formula that fails here is reported in either case.
      KR_UserCommand::Note(l_sWords.IsEmpty()
                               ? KR_DS_NetCheck::RateRefusal(kr_formula::NameOf(l_pcNode), l_sFormula, l_sProblems)
                               : l_sWords);
      l_bFailed = true;
    }
  }
  return !l_bFailed;
}

// The text is stored even when there is no status control, so GetStatus answers without a panel
// too.
void KR_DS_StAnimation::SetStatus(const wxString& p_sText) {
  m_sStatus = p_sText;
  if (m_pcStatusText) m_pcStatusText->SetLabel(p_sText);
}

// Repeated calls add nothing: the flag stays set until one Reload takes up all the changes made by
// then.
void KR_DS_StAnimation::RequestRestart() {
  SetStatus(g_sRestart);
  m_bRestartAnimation = true;
}

KR_DS_ColListAttribute* KR_DS_StAnimation::GetSetsAttribute(size_t p_nSlot) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return nullptr;
  if (p_nSlot < g_nTransitionSlots) {
    return l_pcGraph->GetFirstTable(g_acTransitionSets[p_nSlot].m_pchClass, g_acTransitionSets[p_nSlot].m_pchSets);
  }
  // With four transition slots, slot 5 is group 1, the second panel row. The name comes from
  // m_vGroupRows and not from m_asGroups, because UpdateChoices can change the latter while the
  // rows on the panel stay as they were built.
  const size_t l_nGroup = p_nSlot - g_nTransitionSlots;
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (l_nGroup >= m_vGroupRows.size() || !l_pcConstants) return nullptr;
  for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
    KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group"));
    // The first constant of the group stands for the whole group. The search ends there even if
    // its ValueList is missing or of another type, and the result is then null.
    if (l_pcGroup && l_pcGroup->GetValueString() == m_vGroupRows[l_nGroup])
      return dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  }
  return nullptr;
}

// Being a set, m_asGroups keeps each name once and sorted: groups b, a, b give a, b. It is emptied
// first so that vanished groups drop out, and it stays empty without a graph or a constant class.
void KR_DS_StAnimation::UpdateChoices() {
  m_asGroups.clear();
  KR_DS_Metadataclass* l_pcConstants = GetGraph() ? GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcConstants) return;
  for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements())
    if (KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group")))
      m_asGroups.insert(l_pcGroup->GetValueString());
}

void KR_DS_StAnimation::LoadSets() {
  for (size_t l_nSlot = 0; l_nSlot < m_apcChoices.size(); ++l_nSlot) {
    wxChoice* l_pcChoice = m_apcChoices[l_nSlot];
    if (!l_pcChoice) continue;
    l_pcChoice->Clear();
    // A group no constant carries any more keeps its row, empty, so the later rows stay theirs.
    KR_DS_ColListAttribute* l_pcSets = GetSetsAttribute(l_nSlot);
    if (!l_pcSets) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcSets->GetRowCount(); ++l_nRow)
      l_pcChoice->Append(l_pcSets->GetCell(l_nRow, 0u));
    // An active index beyond the rows, such as 3 in a list of three, leaves the choice without a
    // selection; ApplySetChoices then skips the slot and the attribute keeps its value.
    if (l_pcSets->GetActiveList() < l_pcChoice->GetCount())
      l_pcChoice->SetSelection(static_cast<int>(l_pcSets->GetActiveList()));
  }
  // Marked even when no selection moved, since the formulas inside the sets may have been edited.
  RequestRestart();
}

// Goes through all slots without stopping at the first change, because each choice has to reach
// its attribute before Reload loads the net.
bool KR_DS_StAnimation::ApplySetChoices() {
  bool l_bChanged = false;
  for (size_t l_nSlot = 0; l_nSlot < m_apcChoices.size(); ++l_nSlot) {
    KR_DS_ColListAttribute* l_pcSets = GetSetsAttribute(l_nSlot);
    const int l_nChosen = m_apcChoices[l_nSlot] ? m_apcChoices[l_nSlot]->GetSelection() : wxNOT_FOUND;
    // wxNOT_FOUND is -1, so the test for a negative index drops a slot without a control as well
    // as a choice with nothing selected. The row count is tested afresh because the table may have
    // become shorter since LoadSets filled the choice.
    if (l_pcSets && l_nChosen >= 0 && static_cast<unsigned>(l_nChosen) < l_pcSets->GetRowCount() &&
        l_pcSets->SetActiveList(static_cast<unsigned>(l_nChosen)))
      l_bChanged = true;
  }
  return l_bChanged;
}

bool KR_DS_StAnimation::Reload() {
  SetStatus(g_sRestart);
  m_bRestartAnimation = false;
  KR_CHECK_POINTER(m_pcSimulator, return false);
  KR_CHECK_POINTER(m_pcLoader, return false);
  // The sets the game starts with are the net's choice from now on.
  if (ApplySetChoices()) ModifyDocument();
  m_pcSimulator->m_dOutputStart = 0.0;
  m_pcSimulator->m_dOutputEnd = 1000.0;
  // The game reads no results: one output interval keeps the result tables small.
  m_pcSimulator->m_dOutputStep = 1000.0;
  // Only a whole number is an arc weight of its own; any other text goes to the simulator.
  m_pcLoader->SetParameters({});
  const bool l_bPlaces = LoadPlaces();
  LoadTransitions();
  LoadConnections();
  LoadParameters();
  // When the places failed, the short circuit keeps Initialise from running on an incomplete load;
  // both failures then share one way out.
  if (!l_bPlaces || !m_pcSimulator->Initialise(true)) {
    KR_LOGERROR_(KR_AT(wxT("The simulator does not accept the net; the animation does not start.")));
    // Set again so that the next step repeats the whole load instead of playing on a simulator
    // that has not accepted the net.
    m_bRestartAnimation = true;
    return false;
  }
  // Done after each accepted load, since nodes may have come or gone since the last one and the
  // positions have to match what the simulator now holds.
  MapSimulatorOrder();
  m_dTime = 0;
  return true;
}

bool KR_DS_StAnimation::LoadPlaces() {
  KR_DS_Nodeclass* l_pcNodeclass = GetGraph()->GetNodeclass(wxT("Place"));
  KR_CHECK_POINTER(l_pcNodeclass, return false);
  // A place without a marking would shift every later place's position: nothing is passed.
  for (KR_DS_Node* l_pcPlace : *l_pcNodeclass->GetElements()) {
    // Checked for all places before the loader passes any. With places A, B and C, leaving out B
    // would put C at position 1 in the simulator, while MapSimulatorOrder puts it at 2.
    auto* l_pcAttribute = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
    KR_CHECK_POINTER(l_pcAttribute, return false);
  }
  m_pcLoader->LoadPlaces();
  return true;
}

// This load and the next two use m_pcLoader without a test of their own; Reload has tested it
// before it calls them.
void KR_DS_StAnimation::LoadTransitions() { m_pcLoader->LoadTransitions(); }

void KR_DS_StAnimation::LoadConnections() { m_pcLoader->LoadConnections(); }

void KR_DS_StAnimation::LoadParameters() { m_pcLoader->LoadParameters(); }

// Appends one entry per node, class by class and in the order of each class's elements. With two
// nodes of class Transition and one immediate transition, the immediate one is at position 2. A
// node without an animator gets a null entry instead of being left out, as the later positions
// would shift otherwise.
void KR_DS_StAnimation::MapSimulatorOrder() {
  std::map<KR_DS_Node*, KR_DS_TransAnimator*> l_mTransitions;
  for (KR_DS_TransAnimator* l_pcTransition : m_lTransitions) l_mTransitions[l_pcTransition->GetNode()] = l_pcTransition;
  std::map<KR_DS_Node*, KR_DS_PlaceAnimator*> l_mPlaces;
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_mPlaces[l_pcPlace->GetNode()] = l_pcPlace;
  m_vSimTransitions.clear();
  m_vSimPlaces.clear();
  for (const TransitionSets& l_rcSets : g_acTransitionSets)
    if (KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(l_rcSets.m_pchClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        auto l_it = l_mTransitions.find(l_pcNode);
        m_vSimTransitions.push_back(l_it == l_mTransitions.end() ? nullptr : l_it->second);
      }
  if (KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(wxT("Place")))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto l_it = l_mPlaces.find(l_pcNode);
      m_vSimPlaces.push_back(l_it == l_mPlaces.end() ? nullptr : l_it->second);
    }
}

// The net on show decides: clicked firings change its marking without the simulator, so the
// simulator's own vector is overwritten before each choice. A place without an animator counts as
// 0 tokens. The simulator has to exist, which ChooseTransition tests first.
void KR_DS_StAnimation::SetCurrentMarking() {
  std::vector<long>& l_anMarking = m_pcSimulator->m_anCurrentMarking;
  const size_t l_nCount = std::min(l_anMarking.size(), m_vSimPlaces.size());
  for (size_t l_n = 0; l_n < l_nCount; ++l_n)
    l_anMarking[l_n] = m_vSimPlaces[l_n] ? m_vSimPlaces[l_n]->GetMarking() : 0;
}

void KR_DS_StAnimation::UpdateCurrentMarking() {
  if (!m_pcSimulator) return;
  const std::vector<long>& l_anMarking = m_pcSimulator->m_anCurrentMarking;
  const size_t l_nCount = std::min(l_anMarking.size(), m_vSimPlaces.size());
  for (size_t l_n = 0; l_n < l_nCount; ++l_n)
    if (m_vSimPlaces[l_n]) m_vSimPlaces[l_n]->SetMarking(l_anMarking[l_n]);
}

int KR_DS_StAnimation::ChooseTransition() {
  if (!m_pcSimulator) return -1;
  SetCurrentMarking();
  const krsim::AnimationRunElem* l_pcChoice = m_pcSimulator->NextFiring();
  // A missing record and a set end flag both mean that nothing fires. The simulated time and the
  // status line then keep the values of the last firing.
  if (!l_pcChoice || l_pcChoice->endFlag != 0) return -1;
  // The simulator keeps its record: it is read here and never kept.
  m_dTime = l_pcChoice->time;
  SetStatus(wxString::Format(wxT("%f"), l_pcChoice->time) + wxT("  :  ") + l_pcChoice->text);
  return static_cast<int>(l_pcChoice->transition);
}

bool KR_DS_StAnimation::ReduceTransitions() {
  // The prepared list stays as it is and the simulator is not asked, so a clicked firing leaves
  // the simulated time and the status line unchanged.
  if (dynamic_cast<KR_DS_TransAnimator*>(m_pcClickedAnimator)) return true;
  if (dynamic_cast<KR_DS_CoarseTransAnimator*>(m_pcClickedAnimator)) return KR_DS_PedAnimation::ReduceTransitions();
  if (m_lStepTransitions.empty()) return true;
  // Both -1 and a position beyond the map lead to a null choice; all prepared transitions are then
  // reset and the list ends up empty.
  const int l_nChosen = ChooseTransition();
  KR_DS_TransAnimator* l_pcChosen =
      l_nChosen >= 0 && static_cast<size_t>(l_nChosen) < m_vSimTransitions.size() ? m_vSimTransitions[l_nChosen]
                                                                                 : nullptr;
  // Only a transition prepared for this step can fire in it.
  if (l_pcChosen &&
      std::find(m_lStepTransitions.begin(), m_lStepTransitions.end(), l_pcChosen) == m_lStepTransitions.end()) {
    KR_LOGWARNING_(KR_AT(wxT("The simulator chose a transition without concession; nothing fires.")));
    l_pcChosen = nullptr;
  }
  // Reset withdraws the others from their input places and clears their marks. This has to happen
  // before PreStep goes on to the places, so that only the chosen transition is still registered
  // there.
  for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions)
    if (l_pcTransition != l_pcChosen) l_pcTransition->Reset();
  m_lStepTransitions.clear();
  if (l_pcChosen) m_lStepTransitions.push_back(l_pcChosen);
  return true;
}

bool KR_DS_StAnimation::PreStep() {
  if (m_bRestartAnimation && !Reload()) {
    // Ends the timer as a dead state would, without the message: the log has the reasons.
    SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
    OnStoppedItself();
    return false;
  }
  RefreshEdgeMarks();
  const bool l_bBackward = GetDirection() != 0;
  CollectCandidates();
  // The order of the three loops matters: all candidates register with their input places first,
  // then the places test their marking, and only then does TestConcession count the places that
  // enabled each transition.
  for (KR_DS_TransAnimator* l_pcTransition : m_lCandidates) l_pcTransition->InformPrePlaces();
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_pcPlace->TestMarking();
  for (KR_DS_TransAnimator* l_pcTransition : m_lCandidates)
    if (l_pcTransition->TestConcession()) l_pcTransition->SetEnabled(true);

  // The transitions of a clicked coarse node fire by the stepping mode; all but Single let
  // several fire, so those competing for too few tokens are drawn first and no marking goes
  // negative. The simulator's choice and a clicked transition fire alone.
  m_vConflicts.clear();
  if (dynamic_cast<KR_DS_CoarseTransAnimator*>(m_pcClickedAnimator) && m_nStepping != KR_ANIM_STEP_SINGLE) {
    for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces) l_pcPlace->BuildConflictList(m_vConflicts);
    KR_DS_SortUnique(m_vConflicts);
    SolveConflicts();
  }

  const unsigned l_nHalf = GetSteps() / 2;
  m_lStepTransitions.clear();
  for (KR_DS_TransAnimator* l_pcTransition : m_lCandidates)
    if (l_pcTransition->PreStep(l_nHalf, GetDirection())) m_lStepTransitions.push_back(l_pcTransition);
  ReduceTransitions();

  m_lSteppedElements.clear();
  for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions)
    m_lSteppedElements.push_back(l_pcTransition->GetNode());
  if (!m_lSteppedElements.empty() && !l_bBackward)
    KR_UserServices::Get()->SubmitInteraction(&m_lSteppedElements, KR_IA_EVENT_ANIMPRESTEP_FWD);

  m_lStepPlaces.clear();
  for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces)
    if (l_pcPlace->PreStep(l_nHalf, GetDirection())) m_lStepPlaces.push_back(l_pcPlace);

  // Recorded after the reduction, so the history holds what fires and not everything that had
  // concession. A backward step is not recorded.
  if (!l_bBackward) m_cHistory.Record(m_lStepTransitions);
  // Without a place to play the first half, as when a transition without inputs fires, the tick
  // jumps to the middle: to 10 of 20 steps. Otherwise it moves on by one.
  SetTick(m_lStepPlaces.empty() ? l_nHalf : GetTick() + 1);

  if (!m_lStepPlaces.empty() || !m_lStepTransitions.empty()) return true;
  // Puts the tick on the last one of the step, 19 of 20; the test keeps a step count of 0 from
  // going below zero.
  SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
  KR_MESSAGEBOX(KR_DS_DeadStateText(GetSingleStep(), m_pcClickedAnimator != nullptr),
                wxT("Notification"), wxOK | wxICON_INFORMATION);
  OnStoppedItself();
  return false;
}

bool KR_DS_StAnimation::OnReset() {
  RequestRestart();
  return KR_DS_PedAnimation::OnReset();
}

bool KR_DS_StAnimation::OnDialogOk() {
  if (!m_pcSteppingBox) return false;
  // Nothing is taken over when the timer values are refused.
  if (!KR_DS_Animation::OnDialogOk()) return false;
  // The box counts from 0 and the stepping modes from 1, so the first entry gives mode value 1.
  m_nStepping = static_cast<KR_ANIM_STEP_T>(m_pcSteppingBox->GetSelection() + 1);
  return true;
}

void KR_DS_StAnimation::AfterSetsEdited() { LoadSets(); }

void KR_DS_StAnimation::AfterSimulation() {
  LoadSets();
  RequestRestart();
  LoadCurrentMarking();
}

// Compares the exact type, so a derived class gets false until it overrides this and answers for
// what it shows itself.
bool KR_DS_StAnimation::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_StAnimation); }
