/*
 * Animates a fault tree in one of two modes, chosen by m_eAnalysis. Initialise collects the event
 * and gate animators, notes the nodes beside the tree and reads the logical expression for the cut
 * sets; the later methods build on these. In the quantitative mode PreStep computes measures and
 * returns false, so no movement follows. In the qualitative mode PreStep settles which gates
 * switch, Step moves the events in the first half of the ticks and the gates in the second, and
 * PostStep finishes both.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"

#include <wx/msgdlg.h>

#include <cmath>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_FTreeEventAnimator.h"
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

namespace {

const long g_nNotice = wxOK | wxICON_INFORMATION;

// Accepts null, which matches no class; InTree, Analysable and the edge test in
// IsAnimationExecutable lean on that.
bool Is(KR_Data* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode && p_pcNode->GetClassName() == p_pchClass;
}

bool IsLeaf(KR_Data* p_pcNode) {
  return Is(p_pcNode, wxT("Basic Event")) || Is(p_pcNode, wxT("Undeveloped Event"));
}

bool IsEvent(KR_Data* p_pcNode) {
  return IsLeaf(p_pcNode) || Is(p_pcNode, wxT("Intermediate Event")) ||
         Is(p_pcNode, wxT("Top Event"));
}

// Turns off the display and leaves the value as it is; a node without the attribute is passed
// over.
void HideAttribute(KR_DS_Node* p_pcNode, const wxChar* p_pchName) {
  if (KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_pchName)) l_pcAttr->SetShow(false);
}

}  // namespace

KR_DS_FTreePedAnimation::KR_DS_FTreePedAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                                 KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping), m_cHighlight(*wxBLUE) {
  // The controls of the options page; the animation joins the dialog's handlers.
  Bind(wxEVT_BUTTON, &KR_DS_FTreePedAnimation::OnShow, this, KR_ID_FT_CUT_SETS);
  Bind(wxEVT_COLOURPICKER_CHANGED, &KR_DS_FTreePedAnimation::OnColourSim, this, KR_ID_FT_COLOUR);
  Bind(wxEVT_RADIOBOX, &KR_DS_FTreePedAnimation::OnKlick, this, KR_ID_FT_TYPE);
}

KR_DS_FTreePedAnimation::~KR_DS_FTreePedAnimation() {
  // The dialog reads the cut sets this animation owns.
  delete m_pcCutSetDialog.get();
  StopTimer();
  if (m_pcColourizer) m_pcColourizer->RestoreColours();
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) l_pcEvent->ResetMarking();
  RefreshNet();
}

// Carries over refresh, duration and stepping. The analysis choices are not copied, since
// Initialise reads them from the preferences.
KR_DS_Animation* KR_DS_FTreePedAnimation::Clone() {
  return new KR_DS_FTreePedAnimation(GetRefresh(), GetDuration(), m_nStepping);
}

bool KR_DS_FTreePedAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer*) {
  m_pcControlWindow = p_pcWindow;
  return true;
}

// A node can have several graphics, so the canvases are collected shape by shape before the one
// Refresh.
void KR_DS_FTreePedAnimation::RefreshNet() {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph || !MayHaveCanvas()) return;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics())
        AddCanvas(KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()));
  Refresh();
}

// The order matters: the nodes beside the tree, the analysis choices and the refusal flag must be
// set before AnalyseLeaves reads them near the end.
bool KR_DS_FTreePedAnimation::Initialise(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  m_pcColourizer = std::make_unique<KR_FTreeNodeColourizer>(p_pcGraph);
  // Emptied before the base class runs, so that a failed start leaves no pointers to earlier
  // animators.
  m_lEvents.clear();
  m_lGates.clear();
  if (!KR_DS_Animation::Initialise(p_pcGraph)) return false;
  const std::vector<KR_DS_Node*> l_vBeside = KR_DS_FTreeLogicalExpressionReader::BesideTheTree(p_pcGraph);
  m_sBeside = std::set<KR_DS_Node*>(l_vBeside.begin(), l_vBeside.end());
  if (!l_vBeside.empty()) {
    wxString l_sWarning;
    for (KR_DS_Node* l_pcNode : l_vBeside)
      l_sWarning << (l_sWarning.IsEmpty() ? wxT("") : wxT("\n"))
                 << KR_DS_FTreeLogicalExpressionReader::BesideTheTreeWarning(l_pcNode);
    QueueNotice(l_sWarning, wxT("Warning"), wxOK | wxICON_WARNING);
  }
  for (KR_DS_Animator* l_pcAnimator : *GetAllAnimators()) {
    if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_FTREE_GATE) {
      auto* l_pcGate = static_cast<KR_DS_FTreeGateAnimator*>(l_pcAnimator);
      // The gates get a plain pointer; the colourizer stays owned by this animation.
      l_pcGate->SetNodeColourizer(m_pcColourizer.get());
      m_lGates.push_back(l_pcGate);
    } else if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_FTREE_EVENT) {
      m_lEvents.push_back(static_cast<KR_DS_FTreeEventAnimator*>(l_pcAnimator));
    }
  }
  // The choices stored for the net class of the graph, not of whichever net is current.
  if (p_pcGraph->GetNetclass()) {
    KR_GPR_Animation* l_pcPreferences = KR_GPR_Animation::Instance();
    const wxString l_sNetclass = p_pcGraph->GetNetclass()->GetName();
    // A stored 1 means quantitative here and irreparable below, any other value qualitative and
    // repairable; OnDialogOk writes the same coding.
    m_eAnalysis = l_pcPreferences->GetAnalysisType(l_sNetclass) == 1 ? KR_FT_QUANTITATIVE
                                                                     : KR_FT_QUALITATIVE;
    m_eSystem = l_pcPreferences->GetSystemType(l_sNetclass) == 1 ? KR_FT_IRREPARABLE
                                                                 : KR_FT_REPAIRABLE;
  }
  m_pcCutSets = std::make_unique<KR_DS_FTreeCutSetsCreater>(p_pcGraph);
  m_bRefused = false;
  // Just the first top event is read. Without one there is neither an expression nor a refusal,
  // and the quantitative mode still analyses the leaves.
  KR_DS_Nodeclass* l_pcTopClass = p_pcGraph->GetNodeclass(wxT("Top Event"));
  if (l_pcTopClass && !l_pcTopClass->GetElements()->empty()) {
    KR_DS_FTreeLogicalExpressionReader l_cReader;
    l_cReader.FindLogicalExpression(l_pcTopClass->GetElements()->front());
    if (l_cReader.GetError().IsEmpty()) {
      m_mExpression = l_cReader.DoDeMorgan();
      m_pcCutSets->SelectCutSets(m_mExpression);
    } else {
      // No cut set and no measure is shown of a tree that can not be analysed: the user is
      // told why.
      m_bRefused = true;
      QueueNotice(l_cReader.GetError(), wxT("Error"), wxOK | wxICON_ERROR);
    }
  }
  if (m_eAnalysis == KR_FT_QUANTITATIVE) {
    // Nothing of an earlier analysis is shown on what the analyses leave out.
    for (KR_DS_Node* l_pcNode : m_sBeside) {
      KR_DS_FTreeAnalyser::ResetValues(l_pcNode);
      HideAttribute(l_pcNode, wxT("Probability of Failure (%)"));
    }
    AnalyseLeaves();
  } else {
    HideProbabilities();
    HighlightGates();
  }
  return true;
}

void KR_DS_FTreePedAnimation::HideProbabilities() {
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents)
    if (IsEvent(l_pcEvent->GetNode()))
      HideAttribute(l_pcEvent->GetNode(), wxT("Probability of Failure (%)"));
}

void KR_DS_FTreePedAnimation::HighlightGates() {
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lGates)
    if (l_pcGate->GetNode() && m_pcColourizer->IsNodeRestore(l_pcGate->GetNode()))
      m_pcColourizer->ColourNode(l_pcGate->GetNode(), m_cHighlight);
}

wxString KR_DS_FTreePedAnimation::RateProblem(KR_DS_Node* p_pcNode) const {
  // A rate of 0 is a rate: an event that never fails or is never repaired. The rate lists take
  // nothing negative or infinite from the dialog or a file; one set otherwise is refused here.
  for (const wxChar* l_pchRate : {wxT("Failure Rate"), wxT("Repair Rate")}) {
    const double l_nRate = KR_DS_FTreeAnalyser::GetValue(p_pcNode, l_pchRate);
    // The negated comparison also refuses NaN, for which a plain test for below 0 would be false.
    if (!(l_nRate >= 0) || std::isinf(l_nRate)) return wxT("Check the values of failure rates!");
  }
  return wxString();
}

// The analyser of the chosen system is created on first use and kept. A failure queues the
// analyser's text and is passed on to the caller; the node is updated in both cases.
bool KR_DS_FTreePedAnimation::Analyse(KR_DS_Node* p_pcNode) {
  bool l_bOk = true;
  wxString l_sError;
  if (m_eSystem == KR_FT_IRREPARABLE) {
    if (!m_pcIrreparable) m_pcIrreparable = std::make_unique<KR_DS_FTreeIrreparableSystemAnalyser>();
    l_bOk = m_pcIrreparable->DoAnalyseIrreparableSystem(p_pcNode);
    l_sError = m_pcIrreparable->GetError();
  } else {
    if (!m_pcRepairable) m_pcRepairable = std::make_unique<KR_DS_FTreeRepairableSystemAnalyser>();
    l_bOk = m_pcRepairable->DoAnalyseRepairableSystem(p_pcNode);
    l_sError = m_pcRepairable->GetError();
  }
  if (!l_bOk) QueueNotice(l_sError, wxT("Error"), wxOK | wxICON_ERROR);
  p_pcNode->Update(true);
  return l_bOk;
}

// Also false for null and for gates.
bool KR_DS_FTreePedAnimation::InTree(KR_DS_Node* p_pcNode) const {
  return IsEvent(p_pcNode) && !m_sBeside.count(p_pcNode);
}

bool KR_DS_FTreePedAnimation::Analysable(KR_DS_Node* p_pcNode) const {
  return IsLeaf(p_pcNode) && InTree(p_pcNode);
}

// A failure does not stop the loop, as Analyse has queued its text. The events above the leaves
// are left to QuantitativePreStep.
void KR_DS_FTreePedAnimation::AnalyseLeaves() {
  if (m_bRefused) {
    ClearMeasures();
    return;
  }
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
    KR_DS_Node* l_pcNode = l_pcEvent->GetNode();
    if (Analysable(l_pcNode)) Analyse(l_pcNode);
  }
}

// Takes back the measures of all events in the tree together, so the net does not show some of
// them as analysed and others not.
void KR_DS_FTreePedAnimation::ClearMeasures() {
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
    KR_DS_Node* l_pcNode = l_pcEvent->GetNode();
    if (!InTree(l_pcNode)) continue;
    KR_DS_FTreeAnalyser::ResetValues(l_pcNode);
    HideAttribute(l_pcNode, wxT("Probability of Failure (%)"));
    l_pcNode->Update(true);
  }
}

// A NEG may stand above a leaf, another NEG or an intermediate event. Directly above an AND gate
// it would act as a NAND, so a single such edge anywhere in the graph refuses the qualitative
// step.
bool KR_DS_FTreePedAnimation::IsAnimationExecutable() {
  KR_DS_Nodeclass* l_pcClass = GetGraph() ? GetGraph()->GetNodeclass(wxT("NEG")) : nullptr;
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) {
      KR_Data* l_pcSource = l_pcEdge->GetSource();
      if (!IsLeaf(l_pcSource) && !Is(l_pcSource, wxT("NEG")) &&
          !Is(l_pcSource, wxT("Intermediate Event")))
        return false;
    }
  }
  return true;
}

bool KR_DS_FTreePedAnimation::PreStep() {
  m_lMoving.clear();
  m_lSwitching.clear();
  return m_eAnalysis == KR_FT_QUANTITATIVE ? QuantitativePreStep() : QualitativePreStep();
}

// Returns false on success too: the figures are complete by then and there is no movement to play.
bool KR_DS_FTreePedAnimation::QuantitativePreStep() {
  // Every leaf is checked before anything is written, and every leaf is analysed before the
  // events above it, which read the leaves' values.
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
    if (!Analysable(l_pcEvent->GetNode())) continue;
    const wxString l_sProblem = RateProblem(l_pcEvent->GetNode());
    if (l_sProblem.IsEmpty()) continue;
    QueueNotice(l_sProblem, wxT("Notification"), g_nNotice);
    // No figure of an earlier analysis stays beside the refusal.
    ClearMeasures();
    RefreshNet();
    return false;
  }
  // Two passes over the same list, since m_lEvents need not hold the leaves first. The first event
  // refused ends the work.
  for (bool l_bLeaves : {true, false})
    for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
      KR_DS_Node* l_pcNode = l_pcEvent->GetNode();
      if (InTree(l_pcNode) && IsLeaf(l_pcNode) == l_bLeaves && !Analyse(l_pcNode)) {
        // Nor do the figures of the events analysed before the refused one.
        ClearMeasures();
        RefreshNet();
        return false;
      }
    }
  RefreshNet();
  return false;
}

// Runs a fixed exchange between gates and events: InformPreNodes, TestMarking, TestConcession,
// SetEnable, then PreStep of the gates and last of the events. Each phase is finished for all its
// animators before the next begins. True means that at least one event moves or one gate switches.
bool KR_DS_FTreePedAnimation::QualitativePreStep() {
  if (!IsAnimationExecutable()) {
    QueueNotice(wxT("In the fault tree, combinations are contained by gates\nwhich perform NAND- ")
                wxT("or NOR-function. These cannot be represented correctly. \nPlease, apply ")
                wxT("first - Use deMorgan - (not possible for Extended Fault Trees). \nBe careful! ")
                wxT("Intermediate Events are deleted."),
                wxT("Application of de Morgan"), g_nNotice);
    return false;
  }
  const unsigned l_nHalf = GetSteps() / 2;
  const KR_DIRECTION_T l_nDirection = GetDirection();
  m_lStepGates.clear();
  // In a single-gate step the other gates are still reset below but take no further part.
  if (m_pcSingleGate)
    m_lStepGates.push_back(m_pcSingleGate);
  else
    m_lStepGates = m_lGates;
  // Nothing of an earlier step stays: a gate that did not switch then is no candidate now.
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lGates) l_pcGate->Reset();
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) l_pcEvent->PostStep();
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lStepGates) l_pcGate->InformPreNodes();
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) l_pcEvent->TestMarking();
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lStepGates) l_pcGate->TestConcession();
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) l_pcEvent->SetEnable();
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lStepGates)
    if (l_pcGate->PreStep(l_nHalf, l_nDirection)) m_lSwitching.push_back(l_pcGate);
  // The choice falls before the events' PreStep, so they prepare after the dropped gates have been
  // reset.
  ReduceGates();
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents)
    if (l_pcEvent->PreStep(l_nHalf, l_nDirection)) m_lMoving.push_back(l_pcEvent);
  SetTick(GetTick() + 1);
  if (!m_lMoving.empty() || !m_lSwitching.empty()) return true;
  // The firing step ends at the next tick.
  SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
  wxString l_sText = wxT("There are no more enabled gates!");
  if (GetSingleStep())
    l_sText = m_pcSingleGate ? wxT("The requirements to switch this gate are not given!")
                             : wxT("There are no enabled gates to switch.");
  QueueNotice(l_sText, wxT("Notification"), g_nNotice);
  return false;
}

// Thins out the switching gates according to the stepping. KR_ANIM_STEP_SINGLE keeps one random
// gate; KR_ANIM_STEP_INTERMEDIATE keeps one and draws for each of the others; with another
// stepping, or when a single gate was asked for, the list stays as it is. The result is true in
// each case.
bool KR_DS_FTreePedAnimation::ReduceGates() {
  // Without a switching gate there is nothing to choose from.
  if (m_pcSingleGate || m_lSwitching.empty()) {
    if (m_nStepping == KR_ANIM_STEP_INTERMEDIATE && !m_pcSingleGate) {
      KR_LOGDEBUG_(wxT("have 0"));
      KR_LOGDEBUG_(wxT("chose 0"));
    }
    return true;
  }
  if (m_nStepping != KR_ANIM_STEP_SINGLE && m_nStepping != KR_ANIM_STEP_INTERMEDIATE) return true;
  std::vector<KR_DS_FTreeGateAnimator*> l_vGates(m_lSwitching.begin(), m_lSwitching.end());
  const size_t l_nChosen = static_cast<size_t>(KR_RandomLong(static_cast<long>(l_vGates.size())));
  if (m_nStepping == KR_ANIM_STEP_INTERMEDIATE)
    KR_LOGDEBUG_(wxString::Format(wxT("have %d"), static_cast<int>(l_vGates.size())));
  // The chosen gate goes in first, so at least one remains. Of gates 0, 1 and 2 with 1 chosen,
  // single stepping keeps 1 and resets 0 and 2; intermediate stepping may end with 1 and 0.
  m_lSwitching.clear();
  m_lSwitching.push_back(l_vGates[l_nChosen]);
  for (size_t l_n = 0; l_n < l_vGates.size(); ++l_n) {
    if (l_n == l_nChosen) continue;
    if (m_nStepping == KR_ANIM_STEP_INTERMEDIATE && KR_RandomLong(2) != 1) {
      m_lSwitching.push_back(l_vGates[l_n]);
      continue;
    }
    // A dropped gate has already been through PreStep, which is why it is reset.
    l_vGates[l_n]->Reset();
  }
  if (m_nStepping == KR_ANIM_STEP_INTERMEDIATE)
    KR_LOGDEBUG_(wxString::Format(wxT("chose %d"), static_cast<int>(m_lSwitching.size())));
  return true;
}

// With 20 steps the half is 10: below tick 10 the events move, at 10 they finish, and from 11 on
// the gates get the ticks 1, 2 and so on.
bool KR_DS_FTreePedAnimation::Step() {
  const unsigned l_nTick = GetTick();
  const unsigned l_nHalf = GetSteps() / 2;
  bool l_bOk = true;
  if (l_nTick < l_nHalf) {
    // The animator is called before l_bOk is tested, so one failure does not keep the others from
    // moving; the loops below and in PostStep use the same order.
    for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lMoving) l_bOk = l_pcEvent->Step(l_nTick) && l_bOk;
  } else if (l_nTick == l_nHalf) {
    for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lMoving) l_bOk = l_pcEvent->PostStep() && l_bOk;
    // Cleared so that PostStep does not finish the events a second time.
    m_lMoving.clear();
  } else {
    // The gates' marks run through the second half of the step.
    for (KR_DS_FTreeGateAnimator* l_pcGate : m_lSwitching)
      l_bOk = l_pcGate->Step(l_nTick - l_nHalf) && l_bOk;
  }
  SetTick(l_nTick + 1);
  return l_bOk;
}

bool KR_DS_FTreePedAnimation::PostStep() {
  bool l_bOk = true;
  // Events are still in this list when the step ended before its middle tick.
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lMoving) l_bOk = l_pcEvent->PostStep() && l_bOk;
  for (KR_DS_FTreeGateAnimator* l_pcGate : m_lSwitching) l_bOk = l_pcGate->PostStep() && l_bOk;
  m_lMoving.clear();
  m_lSwitching.clear();
  SetTick(0);
  // The choice of a single gate holds for one step; the next one considers all gates again.
  m_pcSingleGate = nullptr;
  Refresh();
  return l_bOk;
}

void KR_DS_FTreePedAnimation::OnTimer(wxTimerEvent& p_cEvent) {
  // Notices queued during the tick are shown once the base class has finished its work on it.
  KR_DS_Animation::OnTimer(p_cEvent);
  ShowNotices();
}

// Refused for a null gate and while the timer runs. The gate must be set before StartTimer, since
// QualitativePreStep and ReduceGates read it.
bool KR_DS_FTreePedAnimation::StartGateStep(KR_DS_FTreeGateAnimator* p_pcGate) {
  if (!p_pcGate || IsTimerRunning()) return false;
  SetDirection(0);
  m_pcSingleGate = p_pcGate;
  SetSingleStep(true);
  StartTimer();
  return true;
}

bool KR_DS_FTreePedAnimation::OnReset() {
  for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
    KR_DS_Node* l_pcNode = l_pcEvent->GetNode();
    if (m_eAnalysis == KR_FT_QUANTITATIVE) {
      // Values are cleared for all events, but just the leaves in the tree are analysed again; the
      // events above them wait for the next QuantitativePreStep.
      KR_DS_FTreeAnalyser::ResetValues(l_pcNode);
      if (Analysable(l_pcNode)) Analyse(l_pcNode);
    } else if (IsEvent(l_pcNode)) {
      HideAttribute(l_pcNode, wxT("Probability of Failure (%)"));
    }
    l_pcEvent->ResetMarking();
  }
  HighlightGates();
  RefreshNet();
  return true;
}

bool KR_DS_FTreePedAnimation::OnDialogOk() {
  // Nothing is taken over, nor kept for the next game, when the timer values are refused.
  if (!KR_DS_Animation::OnDialogOk()) return false;
  // Kept because m_eAnalysis may be overwritten next, and the highlights below depend on the
  // change of mode.
  const KR_FT_ANALYSIS_TYPE l_eBefore = m_eAnalysis;
  // Without its box a choice stays as it was. Selection 1 is quantitative; another one, or none,
  // counts as qualitative.
  if (m_pcTypeBox)
    m_eAnalysis = m_pcTypeBox->GetSelection() == 1 ? KR_FT_QUANTITATIVE : KR_FT_QUALITATIVE;
  if (m_eAnalysis == KR_FT_QUANTITATIVE) {
    if (m_pcSystemBox)
      m_eSystem = m_pcSystemBox->GetSelection() == 1 ? KR_FT_IRREPARABLE : KR_FT_REPAIRABLE;
    for (KR_DS_FTreeEventAnimator* l_pcEvent : m_lEvents) {
      // This also clears the events beside the tree, which AnalyseLeaves does not fill again, and
      // figures left from the other system type.
      KR_DS_FTreeAnalyser::ResetValues(l_pcEvent->GetNode());
      l_pcEvent->ResetMarking();
    }
    AnalyseLeaves();
    if (m_pcColourizer) m_pcColourizer->RestoreColours();
  } else {
    HideProbabilities();
    // Back from the quantitative analysis, which removed the highlights, the gates have not
    // switched yet.
    if (l_eBefore == KR_FT_QUANTITATIVE) HighlightGates();
  }
  // The choices stay for the net class's next game, whose start reads them.
  if (GetGraph() && GetGraph()->GetNetclass()) {
    KR_GPR_Animation* l_pcPreferences = KR_GPR_Animation::Instance();
    const wxString l_sNetclass = GetGraph()->GetNetclass()->GetName();
    l_pcPreferences->SetAnalysisType(l_sNetclass, m_eAnalysis == KR_FT_QUANTITATIVE ? 1 : 0);
    l_pcPreferences->SetSystemType(l_sNetclass, m_eSystem == KR_FT_IRREPARABLE ? 1 : 0);
  }
  RefreshNet();
  return true;
}
