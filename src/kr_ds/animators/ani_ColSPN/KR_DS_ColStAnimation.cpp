/*
 * Animates a coloured stochastic net: a Gillespie simulator picks the firings on the unfolded net,
 * and the coloured places and transitions show them. StartTimer prepares a pending start: it
 * checks the syntax, unfolds the net, loads the simulator through Port() and sets the markings.
 * PreStep then finds the step's transitions from a click, from the history or from the simulator,
 * whose unfolded instance is mapped back to its coloured transition by index ranges. The places'
 * multisets hold the marking that counts; m_anCurrentMarking and the simulator's vector are filled
 * from them before each choice.
 */
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"


#include <wx/defs.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_ColouredSteps.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"
#include "kr_gr/KR_Graphic.h"
#include "krsim/Gillespie.h"

namespace {

const wxChar* const g_pchRestart = wxT("Start new animation ...");

// The text read as a decimal real from its start; 0 when it does not start with a number.
double LeadingReal(const wxString& p_sText) {
  // The UTF-8 copy must stay in a local variable, because strtod reads from its buffer. Text after
  // the number is ignored: "2.5x" gives 2.5, while "x" and an empty text give 0.
  const std::string l_sText = p_sText.utf8_string();
  return std::strtod(l_sText.c_str(), nullptr);
}

// The game's own simulator.
class LibraryPort : public KR_DS_ColStSimulatorPort {
 public:
  explicit LibraryPort(krsim::Gillespie* p_pcSimulator) : m_pcSimulator(p_pcSimulator), m_cLoads(p_pcSimulator) {}
  KR_DS_SimulatorLoad& Loads() override { return m_cLoads; }
  void SetInterval(double p_dStart, double p_dEnd) override {
    m_pcSimulator->m_dOutputStart = p_dStart;
    m_pcSimulator->m_dOutputEnd = p_dEnd;
  }
  bool Initialise(bool p_bFlag) override { return m_pcSimulator->Initialise(p_bFlag); }
  std::vector<long>& CurrentMarking() override { return m_pcSimulator->m_anCurrentMarking; }
  const krsim::AnimationRunElem* NextFiring() override { return m_pcSimulator->NextFiring(); }

 private:
  // Not owned: the animation's unique_ptr holds the simulator. The port and its load target work
  // on the same object, so the port must be dropped before that simulator is replaced.
  krsim::Gillespie* m_pcSimulator;
  KR_DS_LibraryLoad m_cLoads;
};

// The node classes and lists of the six value-set slots.
struct SetSlot {
  const wxChar* m_pchClass;
  const wxChar* m_pchList;
};
// GetSetList uses the slot number as the index into this table, so the rows must stay in the order
// of the slot constants.
const SetSlot g_acSlots[KR_DS_ColStAnimation::SET_COUNT] = {
    {wxT("Place"), wxT("MarkingList")},
    {wxT("Transition"), wxT("FunctionList")},
    {wxT("Immediate Transition"), wxT("FunctionList")},
    {wxT("Deterministic Transition"), wxT("DelayList")},
    {wxT("Scheduled Transition"), wxT("PeriodicList")},
    {wxT("Parameter"), wxT("ParameterList")}};

// A null node and a node without a name attribute both give an empty text. Names are what join the
// unfolded net's tables to the animators here, so callers look them up with this result.
wxString NameOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

KR_DS_ColStAnimation::KR_DS_ColStAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                           KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_ColStAnimation::~KR_DS_ColStAnimation() {
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->ResetMarking();
  Refresh();
}

KR_DS_Animation* KR_DS_ColStAnimation::Clone() {
  return new KR_DS_ColStAnimation(GetRefresh(), GetDuration(), m_nStepping);
}

// Sets up the animators and a fresh simulator but loads no net into it; that waits for Prepare,
// since the restart is left pending. When InitialiseGame fails, the lists, history and simulator
// are still renewed, and only the colour sets are left unread.
bool KR_DS_ColStAnimation::Initialise(KR_DS_Graph* p_pcGraph) {
  const bool l_bOk = InitialiseGame(p_pcGraph, &m_lTransAnimators, &m_lPlaceAnimators);
  m_mTransPositions.clear();
  m_cHistory.SetDepth(KR_DS_HistoryDepthOf(p_pcGraph));
  m_cHistory.Clear();
  int l_nPosition = 0;
  for (KR_DS_ColStTransAnimator* l_pcTransition : m_lTransAnimators) m_mTransPositions[l_nPosition++] = l_pcTransition;
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->InitCanvas();
  // The port goes first because it keeps a plain pointer to the simulator that the next line
  // destroys. Port() makes a new one on demand.
  m_pcLibraryPort.reset();
  m_pcSimulator = std::make_unique<krsim::Gillespie>();
  m_bRestart = true;
  if (!l_bOk) return false;
  // Place clicks look their colour sets up here.
  m_cValueAssign.SetGraph(p_pcGraph);
  m_cValueAssign.InitializeColorset(m_cColorSetClass, true);
  return true;
}

// An override takes the place of the library simulator for every load, marking and firing here.
// Without one, the simulator and its port are made at the first use and then kept, so what Prepare
// loads is what ChooseTransition later asks.
KR_DS_ColStSimulatorPort& KR_DS_ColStAnimation::Port() {
  if (m_pcPortOverride) return *m_pcPortOverride;
  if (!m_pcSimulator) m_pcSimulator = std::make_unique<krsim::Gillespie>();
  if (!m_pcLibraryPort) m_pcLibraryPort = std::make_unique<LibraryPort>(m_pcSimulator.get());
  return *m_pcLibraryPort;
}

// The given net is borrowed and must outlive its use here. It must not be part of the animation's
// own unfolding, which is destroyed first. The next successful LoadUnfoldingInformation replaces
// it with an unfolding of the graph.
void KR_DS_ColStAnimation::SetUnfolding(const KR_DS_UnfoldedNet* p_pcUnfolding) {
  m_pcOwnUnfolding.reset();
  m_pcUnfolding = p_pcUnfolding;
}

const KR_DS_ColStAnimation::BoundTokens* KR_DS_ColStAnimation::FindBoundTokens(KR_DS_Edge* p_pcEdge) const {
  const auto l_it = m_mBoundTokens.find(p_pcEdge);
  return l_it == m_mBoundTokens.end() ? nullptr : &l_it->second;
}

// The result points into m_vInstanceArcs, which LoadUnfolded fills anew, so it holds only until
// the next load. A negative number, such as the -1 for no firing, gives null.
const std::vector<KR_DS_ColStInstanceArc>* KR_DS_ColStAnimation::GetInstanceArcs(long p_nTransition) const {
  if (p_nTransition < 0 || static_cast<size_t>(p_nTransition) >= m_vInstanceArcs.size()) return nullptr;
  return &m_vInstanceArcs[static_cast<size_t>(p_nTransition)];
}

// Only marks the start as pending; the checking and unfolding run at the next StartTimer. Several
// requests before that cost one preparation.
void KR_DS_ColStAnimation::RequestRestart() {
  SetStatus(g_pchRestart);
  m_bRestart = true;
}

// ---------------------------------------------------------------------------------------------
// preparing a start

bool KR_DS_ColStAnimation::StartTimer() {
  // Without a pending restart Prepare is not called, so a paused animation goes on with its
  // marking, time and loaded net. A failed preparation reports the stop itself, and the base timer
  // is not started.
  if (m_bRestart && !Prepare()) {
    OnStoppedItself();
    return false;
  }
  return KR_DS_Animation::StartTimer();
}

bool KR_DS_ColStAnimation::Prepare() {
  SetStatus(g_pchRestart);
  // Every failure below leaves the restart pending: the next start prepares again.
  m_bRestart = true;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(GetGraph());
  if (!l_cChecker.SyntaxChecking()) return false;
  if (!LoadUnfoldingInformation()) return false;
  // The net was loaded by the call before, so interval and markings are set on a filled simulator,
  // and Initialise comes last, when all of its input is there.
  Port().SetInterval(0.0, 100.0);
  LoadCurrentMarking();
  if (!Port().Initialise(true)) {
    KR_LOGERROR_(KR_AT(wxT("The simulator does not accept the unfolded net; the animation does not start.")));
    return false;
  }
  m_dTime = 0;
  m_bRestart = false;
  return true;
}

bool KR_DS_ColStAnimation::LoadUnfoldingInformation() {
  auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcUnfolding->SetGraph(GetGraph());
  // A failed or cancelled unfolding leaves the last one in place.
  if (!l_pcUnfolding->Unfolding()) return false;
  // The old unfolding is destroyed by this move, so m_pcUnfolding, which may still point into it,
  // has to be set anew before anything reads it.
  m_pcOwnUnfolding = std::move(l_pcUnfolding);
  m_pcUnfolding = &m_pcOwnUnfolding->GetUnfolded();
  return LoadUnfolded();
}

// Copies the tables that lead from unfolded indexes back to coloured names, builds the arcs of
// every transition instance and the instances of every place animator, then loads the simulator.
// The index of an unfolded place is the same in m_asInstanceColors, m_anCurrentMarking and the
// simulator's marking, and the rest of the class relies on that.
bool KR_DS_ColStAnimation::LoadUnfolded() {
  if (!m_pcUnfolding) {
    KR_LOGERROR_(KR_AT(wxT("There is no unfolded net to load into the simulator.")));
    return false;
  }
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  m_mTransRanges = l_rcNet.m_mnColTransIntervals;
  m_aanInstanceMarkings = l_rcNet.m_vvnDiscMarkings;
  m_asInstanceColors = l_rcNet.m_msPlaceColors;
  m_asPlaceNames = l_rcNet.m_msColoredPlaceNames;
  m_mPlaceRanges = l_rcNet.m_mnColPlaceIntervals;
  m_mInstanceIndexes = l_rcNet.PlacePositions();
  m_asTransNames = l_rcNet.m_msColoredTransNames;
  // The colours no arc reaches have no unfolded place; they keep their tokens.
  m_mUnplacedTokens.clear();
  // Each entry keeps the colour's counts for all marking sets, so that LoadCurrentMarking can
  // choose the active one. These tokens show in the place's multiset, but the simulator has no
  // index for them.
  for (const auto& l_rPlace : l_rcNet.UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second)
      if (!m_mInstanceIndexes.count(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rPlace.first, l_rInstance.first)))
        m_mUnplacedTokens[l_rPlace.first].emplace_back(
            l_rInstance.first,
            std::vector<long>(l_rInstance.second.m_anNetMarkings.begin(), l_rInstance.second.m_anNetMarkings.end()));
  // The coloured place of every unfolded place.
  std::vector<wxString> l_asOwners(m_asInstanceColors.size());
  // The key is a position in m_asPlaceNames and the range holds unfolded indexes, both ends
  // included. With key 1 and the range 3 to 5, the instances 3, 4 and 5 belong to
  // m_asPlaceNames[1]. Indexes outside the tables are passed over and leave their owner empty.
  for (const auto& l_rRange : m_mPlaceRanges) {
    if (l_rRange.first < 0 || static_cast<size_t>(l_rRange.first) >= m_asPlaceNames.size()) continue;
    for (int32_t l_n = l_rRange.second.m_nLow; l_n <= l_rRange.second.m_nHigh; ++l_n)
      if (l_n >= 0 && static_cast<size_t>(l_n) < l_asOwners.size())
        l_asOwners[static_cast<size_t>(l_n)] = m_asPlaceNames[static_cast<size_t>(l_rRange.first)];
  }
  m_vInstanceArcs.assign(l_rcNet.m_msTransitionNames.size(), {});
  // Inputs are taken before outputs, so in each instance's list the input arcs come first.
  for (const bool l_bInput : {true, false}) {
    for (const KR_CPN_ContinuousArc& l_rArc : l_bInput ? l_rcNet.m_vInputArcs : l_rcNet.m_vOutputArcs) {
      if (l_rArc.m_nTransPos < 0 || static_cast<size_t>(l_rArc.m_nTransPos) >= m_vInstanceArcs.size()) continue;
      KR_DS_ColStInstanceArc l_cArc;
      l_cArc.m_nPlace = l_rArc.m_nPlacePos;
      // The owner list was made as long as m_asInstanceColors, so one bounds test covers both
      // reads. An arc with a place position outside it is kept, but without place name and colour.
      if (l_rArc.m_nPlacePos >= 0 && static_cast<size_t>(l_rArc.m_nPlacePos) < l_asOwners.size()) {
        l_cArc.m_sPlace = l_asOwners[static_cast<size_t>(l_rArc.m_nPlacePos)];
        l_cArc.m_sColour = m_asInstanceColors[static_cast<size_t>(l_rArc.m_nPlacePos)];
      }
      l_cArc.m_sArcType = l_rArc.m_sArcType;
      // The weight the simulator is given, as whole tokens.
      l_cArc.m_nCount = std::lround(LeadingReal(l_rArc.Weight()));
      l_cArc.m_bInput = l_bInput;
      m_vInstanceArcs[static_cast<size_t>(l_rArc.m_nTransPos)].push_back(l_cArc);
    }
  }
  m_anCurrentMarking.assign(m_asInstanceColors.size(), 0);
  m_vPlaceInstances.clear();
  std::map<wxString, size_t> l_mAnimatorOf;
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) {
    // The size taken here is the index of the entry the next line appends, so the two lines must
    // stay in this order. emplace keeps an existing key: of several places with one name, the
    // first receives the instances.
    l_mAnimatorOf.emplace(NameOf(l_pcPlace->GetNode()), m_vPlaceInstances.size());
    m_vPlaceInstances.emplace_back(l_pcPlace, std::map<wxString, long>());
  }
  for (size_t l_n = 0; l_n < l_asOwners.size(); ++l_n) {
    const auto l_it = l_mAnimatorOf.find(l_asOwners[l_n]);
    // Records for each place animator which unfolded index stands for which colour. Both
    // directions of the marking use it: LoadCurrentMarking to fill the multisets,
    // SetCurrentMarking to read them back.
    if (l_it != l_mAnimatorOf.end()) m_vPlaceInstances[l_it->second].second[m_asInstanceColors[l_n]] = long(l_n);
  }
  LoadPlaces();
  LoadTransitions();
  LoadConnections();
  LoadParameters();
  return true;
}

void KR_DS_ColStAnimation::LoadPlaces() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Port().Loads();
  l_rTarget.SetPlaceCount(m_pcUnfolding->m_msPlaceNames.size());
  l_rTarget.SetPlaceNames(m_pcUnfolding->m_msPlaceNames);
  // Without a current marking the simulator is given an empty list, not a list of zeros.
  const std::vector<long>* l_pvMarking = m_pcUnfolding->GetCurColStMarking();
  l_rTarget.SetInitialMarking(l_pvMarking ? *l_pvMarking : std::vector<long>());
}

void KR_DS_ColStAnimation::LoadTransitions() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Port().Loads();
  // The same simulator serves later starts as well, so the transitions of the last load are
  // cleared before the new ones are added. LoadConnections clears the arcs for the same reason.
  l_rTarget.ClearTransitions();
  const std::vector<wxString>& l_rvNames = m_pcUnfolding->m_msTransitionNames;
  l_rTarget.SetTransitionCount(l_rvNames.size());
  const std::vector<wxString>* l_pvRates = m_pcUnfolding->GetCurRateFunction();
  const std::vector<KR_CountedText>& l_rvKinds = m_pcUnfolding->m_msTransNodeTypes;
  for (size_t l_n = 0; l_n < l_rvNames.size(); ++l_n) {
    // Lists of unequal length give an empty function or kind, which the simulator refuses.
    const wxString l_sRate = l_pvRates && l_n < l_pvRates->size() ? (*l_pvRates)[l_n] : wxString();
    const wxString l_sKind = l_n < l_rvKinds.size() ? l_rvKinds[l_n] : wxString();
    l_rTarget.AddTransition(l_rvNames[l_n], l_sRate, GetTransitionType(l_sKind));
  }
}

void KR_DS_ColStAnimation::LoadConnections() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Port().Loads();
  l_rTarget.ClearPreArcs();
  l_rTarget.ClearPostArcs();
  // Arcs refer to transitions and places by their positions in the unfolded lists, the order in
  // which LoadTransitions and LoadPlaces handed them over. Input arcs carry a type code besides
  // the weight; output arcs have only a weight.
  for (const KR_CPN_ContinuousArc& l_rArc : m_pcUnfolding->m_vInputArcs)
    l_rTarget.AddPreArcConstant(static_cast<unsigned long>(l_rArc.m_nTransPos),
                                static_cast<unsigned long>(l_rArc.m_nPlacePos),
                                GetConnectionType(l_rArc.m_sArcType), LeadingReal(l_rArc.Weight()));
  for (const KR_CPN_ContinuousArc& l_rArc : m_pcUnfolding->m_vOutputArcs)
    l_rTarget.AddPostArcConstant(static_cast<unsigned long>(l_rArc.m_nTransPos),
                                 static_cast<unsigned long>(l_rArc.m_nPlacePos),
                                 LeadingReal(l_rArc.m_sMultiplicity));
}

void KR_DS_ColStAnimation::LoadParameters() {
  if (!m_pcUnfolding) return;
  std::vector<wxString> l_vNames;
  std::vector<double> l_vValues;
  KR_DS_Graph* l_pcGraph = m_pcUnfolding->GetGraph();
  KR_DS_Nodeclass* l_pcClass = l_pcGraph ? l_pcGraph->GetNodeclass(KR_DS_PARAM) : nullptr;
  if (l_pcClass) {
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const wxString l_sName = NameOf(l_pcNode);
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      double l_dValue = 0.0;
      // The value comes from the active value set. A parameter without a list is still added, as 0
      // and with a log line, so that names and values stay the same length and match by position.
      if (l_pcSets)
        l_dValue = static_cast<double>(l_pcSets->GetActiveCellValueDouble(1));
      else
        KR_LOGERROR_(KR_AT(wxT("The parameter ") + l_sName + wxT(" has no value sets; it is loaded as 0.")));
      l_vNames.push_back(l_sName);
      l_vValues.push_back(l_dValue);
    }
  }
  KR_DS_SimulatorLoad& l_rTarget = Port().Loads();
  l_rTarget.SetParameterNames(l_vNames);
  l_rTarget.SetParameterValues(l_vValues);
}

// ---------------------------------------------------------------------------------------------
// markings

void KR_DS_ColStAnimation::LoadCurrentMarking() {
  // Takes every count from the active marking set, or from set 0 when there is no marking list. An
  // instance with the counts 5, 0 and 2 gets 2 for set 2, and 0 for set 3, which it lacks. The
  // multisets are emptied first, so tokens moved by earlier firings are gone afterwards. The
  // simulator's own vector is not written here; SetCurrentMarking does that before the next
  // choice.
  KR_DS_ColListAttribute* l_pcMarkings = GetSetList(SET_MARKING);
  const size_t l_nSet = l_pcMarkings ? l_pcMarkings->GetActiveColumn() : 0;
  auto l_fCount = [l_nSet](const std::vector<long>& p_vnSets) {
    return l_nSet < p_vnSets.size() ? p_vnSets[l_nSet] : 0;
  };
  m_anCurrentMarking.assign(m_aanInstanceMarkings.size(), 0);
  for (size_t l_n = 0; l_n < m_aanInstanceMarkings.size(); ++l_n) m_anCurrentMarking[l_n] = l_fCount(m_aanInstanceMarkings[l_n]);
  for (auto& l_rPlace : m_vPlaceInstances) {
    KR_CPN_PlaceMultiSet& l_rcTokens = l_rPlace.first->GetMultiSet();
    l_rcTokens.clear();
    for (const auto& l_rColour : l_rPlace.second)
      if (static_cast<size_t>(l_rColour.second) < m_anCurrentMarking.size())
        l_rcTokens.AddMultiSet(l_rColour.first, static_cast<int>(m_anCurrentMarking[size_t(l_rColour.second)]));
    const auto l_itUnplaced = m_mUnplacedTokens.find(NameOf(l_rPlace.first->GetNode()));
    if (l_itUnplaced != m_mUnplacedTokens.end())
      for (const auto& l_rColour : l_itUnplaced->second)
        l_rcTokens.AddMultiSet(l_rColour.first, static_cast<int>(l_fCount(l_rColour.second)));
    l_rPlace.first->UpdateMarking();
  }
}

void KR_DS_ColStAnimation::SetCurrentMarking() {
  // A multiset need not name a colour that has no tokens, so every count starts at 0 and only the
  // listed colours are written over it.
  std::fill(m_anCurrentMarking.begin(), m_anCurrentMarking.end(), 0);
  for (auto& l_rPlace : m_vPlaceInstances) {
    for (const auto& l_rEntry : l_rPlace.first->GetMultiSet().GetMultiSetMap()) {
      const auto l_itColour = l_rPlace.second.find(l_rEntry.first);
      long l_nIndex = l_itColour == l_rPlace.second.end() ? -1 : l_itColour->second;
      // A colour written otherwise may still clean to an instance's name.
      if (l_nIndex < 0) {
        const auto l_it = m_mInstanceIndexes.find(
            KR_DS_UnfoldedNet::UnfoldedPlaceName(NameOf(l_rPlace.first->GetNode()), l_rEntry.first));
        if (l_it != m_mInstanceIndexes.end()) l_nIndex = l_it->second;
      }
      // Colours without an unfolded place end here: they have no index and take no part in the
      // simulator's choice.
      if (l_nIndex < 0 || static_cast<size_t>(l_nIndex) >= m_anCurrentMarking.size()) continue;
      m_anCurrentMarking[static_cast<size_t>(l_nIndex)] = l_rEntry.second;
    }
  }
  std::vector<long>& l_rvSimulator = Port().CurrentMarking();
  // Only the common length is copied, so neither vector is overrun when the simulator holds
  // another number of places.
  const size_t l_nCount = std::min(l_rvSimulator.size(), m_anCurrentMarking.size());
  for (size_t l_n = 0; l_n < l_nCount; ++l_n) l_rvSimulator[l_n] = m_anCurrentMarking[l_n];
}

// ---------------------------------------------------------------------------------------------
// choosing

int KR_DS_ColStAnimation::ChooseTransition() {
  // The marking has to be handed over before each request: clicks, backward steps and a reset
  // change the places without telling the simulator. A missing event and one with its end flag set
  // both give -1, and then time and status stay as they were.
  SetCurrentMarking();
  const krsim::AnimationRunElem* l_pcEvent = Port().NextFiring();
  if (!l_pcEvent || l_pcEvent->endFlag != 0) return -1;
  // The simulator keeps its record: it is read here and never kept.
  m_dTime = l_pcEvent->time;
  SetStatus(wxString::Format(wxT("%f"), l_pcEvent->time) + wxT("  :  ") + l_pcEvent->text);
  return static_cast<int>(l_pcEvent->transition);
}

bool KR_DS_ColStAnimation::ChooseColTransitions() {
  // A clicked transition has been made the candidate by PreStep already, so the simulator is not
  // asked. The result is true in every case; whether something was chosen shows in m_lCandidates.
  if (dynamic_cast<KR_DS_ColStTransAnimator*>(m_pcSingleAnimator)) return true;
  m_lCandidates.clear();
  const int l_nChosen = ChooseTransition();
  if (l_nChosen < 0) return true;
  const wxString* l_psName = nullptr;
  for (const auto& l_rRange : m_mTransRanges) {
    // Each coloured transition covers a run of unfolded instances, both ends included. If the
    // range of key 2 is 5 to 9 and the simulator picks 7, the name is m_asTransNames[2], and
    // instance 7 supplies the arcs of the binding that fires.
    if (l_rRange.second.m_nLow <= l_nChosen && l_nChosen <= l_rRange.second.m_nHigh) {
      if (l_rRange.first >= 0 && static_cast<size_t>(l_rRange.first) < m_asTransNames.size())
        l_psName = &m_asTransNames[static_cast<size_t>(l_rRange.first)];
      break;
    }
  }
  if (!l_psName) return true;
  for (const auto& l_rPosition : m_mTransPositions) {
    if (NameOf(l_rPosition.second->GetNode()) != *l_psName) continue;
    // The binding that fires is the instance the simulator picked.
    l_rPosition.second->SetInstance(GetInstanceArcs(l_nChosen));
    m_nFiredInstance = l_nChosen;
    m_lCandidates.push_back(l_rPosition.second);
    break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// the step cycle

bool KR_DS_ColStAnimation::StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) {
  // Every click of the game's animators counts as taken, also one whose step cannot start now.
  StartSingleStep(&m_pcSingleAnimator, p_pcAnimator, p_nDirection);
  return p_pcAnimator != nullptr;
}

void KR_DS_ColStAnimation::OnTimer(wxTimerEvent& p_cEvent) {
  // A timer event that comes while a tick is still being handled is dropped. This can happen when
  // a message box is open, since it runs an event loop of its own.
  if (m_bInTick) return;
  m_bInTick = true;
  KR_DS_Animation::OnTimer(p_cEvent);
  m_bInTick = false;
}

// Collects the candidates, lets places and transitions agree on which of them fire, and starts the
// marks. False means that nothing could move: the user is told and the animation stops.
bool KR_DS_ColStAnimation::PreStep() {
  m_lCandidates.clear();
  m_nFiredInstance = -1;
  const bool l_bBackward = GetDirection() != 0;
  if (auto* l_pcClicked = dynamic_cast<KR_DS_ColStTransAnimator*>(m_pcSingleAnimator)) {
    m_lCandidates.push_back(l_pcClicked);
    // A backward click goes its own way: the recorded steps no longer describe the net.
    if (l_bBackward) m_cHistory.Clear();
  } else if (auto* l_pcCoarse = dynamic_cast<KR_DS_CoarseTransAnimator*>(m_pcSingleAnimator)) {
    // A clicked coarse node offers the transitions that have a graphic in its subnet. The inner
    // break adds a transition once even if several of its graphics lie there, and a node without a
    // subnet yields no candidates.
    KR_DS_Coarse* l_pcSubnet = l_pcCoarse->GetNode() ? l_pcCoarse->GetNode()->GetCoarse() : nullptr;
    const unsigned l_nNet = l_pcSubnet ? l_pcSubnet->GetNetnumber() : 0;
    for (KR_DS_ColStTransAnimator* l_pcTransition : m_lTransAnimators) {
      if (!l_pcSubnet) break;
      for (KR_Graphic* l_pcGraphic : *l_pcTransition->GetNode()->GetGraphics()) {
        if (l_pcGraphic->GetNetnumber() != l_nNet) continue;
        m_lCandidates.push_back(l_pcTransition);
        break;
      }
    }
  } else if (!(l_bBackward && m_cHistory.TakeLatest(m_lCandidates))) {
    // Reached by ordinary forward steps, and also by backward ones for which the history has no
    // step to give.
    ChooseColTransitions();
  }
  const unsigned l_nHalf = GetSteps() / 2;
  // The order of these passes matters. All candidates must have registered before the places test
  // their markings, and each transition can judge its concession only after the places have
  // answered. PreStep then keeps just the transitions that are enabled.
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->PostStep();
  for (KR_DS_ColStTransAnimator* l_pcTransition : m_lCandidates) l_pcTransition->InformStPrePlaces();
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->TestMarking();
  for (KR_DS_ColStTransAnimator* l_pcTransition : m_lCandidates) l_pcTransition->TestConcession();
  m_lStepTransitions.clear();
  for (KR_DS_ColStTransAnimator* l_pcTransition : m_lCandidates)
    if (l_pcTransition->PreStep(l_nHalf, GetDirection())) m_lStepTransitions.push_back(l_pcTransition);

  KR_DS_ColouredSteps<KR_DS_ColStAnimation>::CollectSteppedElements(*this);
  if (!m_lSteppedElements.empty() && !l_bBackward)
    KR_UserServices::Get()->SubmitInteraction(&m_lSteppedElements, KR_IA_EVENT_ANIMPRESTEP_FWD);

  // The places start after the transitions, because they take part only if an enabled transition
  // has called on them.
  m_lStepPlaces.clear();
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators)
    if (l_pcPlace->PreStep(l_nHalf, GetDirection())) m_lStepPlaces.push_back(l_pcPlace);

  // Forward clicks are recorded like the simulator's choices, so a later backward step can take
  // either back.
  if (!l_bBackward) m_cHistory.Record(m_lStepTransitions);
  // Tokens leave the input places in the first half and reach the outputs in the second. When no
  // place takes part the first half would be empty, so the step begins in the middle: with 20
  // steps at tick 10 instead of 1.
  SetTick(m_lStepPlaces.empty() ? l_nHalf : 1);

  if (!m_lStepPlaces.empty() || !m_lStepTransitions.empty()) return true;
  m_nFiredInstance = -1;
  // Puts the tick near the end of the step, as there is nothing to move; the test keeps it at 0
  // when there are no steps.
  SetTick(GetSteps() > 0 ? GetSteps() - 1 : 0);
  // The dead-state texts of this game end with a full stop.
  wxString l_sText = KR_DS_DeadStateText(GetSingleStep(), m_pcSingleAnimator != nullptr);
  if (!l_sText.EndsWith(wxT("!"))) l_sText += wxT(".");
  KR_MESSAGEBOX(l_sText + wxT("\n \n * Not enough tokens in preplaces; \n Or \n * Color is out of range in postplaces."),
                wxT("Notification"), wxOK | wxICON_INFORMATION);
  OnStoppedItself();
  return false;
}

bool KR_DS_ColStAnimation::Step() { return KR_DS_ColouredSteps<KR_DS_ColStAnimation>::Step(*this); }

bool KR_DS_ColStAnimation::PostStep() { return KR_DS_ColouredSteps<KR_DS_ColStAnimation>::PostStep(*this); }

bool KR_DS_ColStAnimation::OnReset() {
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_lPlaceAnimators) l_pcPlace->ResetMarking();
  // Brings back the counts of the active marking set without unfolding again. The recorded steps
  // led to the marking just discarded, so the history is cleared with it.
  LoadCurrentMarking();
  m_cHistory.Clear();
  Refresh();
  return true;
}

// ---------------------------------------------------------------------------------------------
// value sets

KR_DS_ColListAttribute* KR_DS_ColStAnimation::GetSetList(size_t p_nSlot) {
  // Null for a slot out of range or while there is no graph; the callers here take null as having
  // no value sets.
  if (p_nSlot >= SET_COUNT || !GetGraph()) return nullptr;
  return GetGraph()->GetFirstTable(g_acSlots[p_nSlot].m_pchClass, g_acSlots[p_nSlot].m_pchList);
}

std::vector<wxString> KR_DS_ColStAnimation::SetNames(size_t p_nSlot, KR_DS_ColListAttribute* p_pcList) {
  std::vector<wxString> l_vNames;
  if (!p_pcList) return l_vNames;
  // Parameter sets are rows named by their first cell; the sets of the other slots are columns
  // named by their headings.
  if (p_nSlot == SET_PARAMETER) {
    for (unsigned l_nRow = 0; l_nRow < p_pcList->GetRowCount(); ++l_nRow) l_vNames.push_back(p_pcList->GetCell(l_nRow, 0));
    return l_vNames;
  }
  // Markings: colours and counts per set; schedules: three values per set; the others one
  // value per set after the predicate.
  const unsigned l_nStride = p_nSlot == SET_MARKING ? 2 : (p_nSlot == SET_SCHEDULE ? 3 : 1);
  // Column 0 holds no set. With seven columns, markings are read at 1, 3 and 5, schedules at 1 and
  // 4, and the other lists at 1 to 6. The name is the heading up to its first colon, or the whole
  // heading if it has none.
  for (unsigned l_nColumn = 1; l_nColumn < p_pcList->GetColCount(); l_nColumn += l_nStride)
    l_vNames.push_back(p_pcList->GetColLabel(l_nColumn).BeforeFirst(wxT(':')));
  return l_vNames;
}

void KR_DS_ColStAnimation::ChooseSet(size_t p_nSlot, int p_nSelection) {
  // The restart is requested before the selection is looked at, so choosing the same set again
  // also prepares anew.
  RequestRestart();
  KR_DS_ColListAttribute* l_pcList = GetSetList(p_nSlot);
  // A negative selection has to be turned away before the cast below, which would make it a very
  // large set number.
  if (!l_pcList || p_nSelection < 0) return;
  const unsigned l_nSet = static_cast<unsigned>(p_nSelection);
  // The document is marked as modified only when the list reports that the active set was changed.
  if (p_nSlot == SET_PARAMETER ? l_pcList->SetActiveList(l_nSet) : l_pcList->SetActiveColumn(l_nSet)) ModifyDocument();
}

// ---------------------------------------------------------------------------------------------
// tables

int KR_DS_ColStAnimation::GetTransitionType(const wxString& p_sNodeClass) {
  // These are the kind codes that LoadTransitions hands to the simulator's loader. A class not
  // listed, and the empty kind of a transition without an entry, gives 0.
  if (p_sNodeClass == KR_DS_CONTINUOUS_TRANS) return 2;
  if (p_sNodeClass == KR_DS_STOCHASTIC_TRANS) return 1;
  if (p_sNodeClass == KR_DS_DETERMINISTIC_TRANS) return 3;
  if (p_sNodeClass == KR_DS_IMMEDIATE_TRANS) return 5;
  if (p_sNodeClass == KR_DS_SCHEDULED_TRANS) return 4;
  return 0;
}

// The same arc codes as the coloured simulation dialogs' loaders.
int KR_DS_ColStAnimation::GetConnectionType(const wxString& p_sEdgeClass) {
  return KR_DS_ColUnfoldedLoad::ConnectionType(p_sEdgeClass);
}

void KR_DS_ColStAnimation::ChooseArcMulitplicity(KR_DS_Node* p_pcTransition,
                                                 const wxString& p_sBinding) {
  if (!p_pcTransition) return;
  // Goes through the arcs on both sides of the transition and cuts each inscription table down to
  // its first row and the colours of the given binding. The rows of other bindings are lost, so a
  // table cut for one binding cannot be searched for another.
  std::vector<KR_DS_Edge*> l_vArcs(p_pcTransition->GetTargetEdges()->begin(),
                                   p_pcTransition->GetTargetEdges()->end());
  l_vArcs.insert(l_vArcs.end(), p_pcTransition->GetSourceEdges()->begin(),
                 p_pcTransition->GetSourceEdges()->end());
  for (KR_DS_Edge* l_pcArc : l_vArcs) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
    if (!l_pcTable) return;
    if (l_pcTable->GetRowCount() == 0) continue;
    std::vector<std::pair<wxString, wxString>> l_vKeep = {
        {l_pcTable->GetCell(0, 0), l_pcTable->GetCell(0, 1)}};
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      if (l_pcTable->GetCell(l_nRow, 0) != p_sBinding) continue;
      long l_nCount = 0;
      if (!l_pcTable->GetCell(l_nRow, 1).ToLong(&l_nCount)) return;
      // The binding's own row holds the number of colour rows that follow it. If it is row 3 with
      // the count 2, rows 4 and 5 are kept and row 3 itself is not.
      for (long l_n = 1; l_n <= l_nCount; ++l_n) {
        const unsigned l_nColour = l_nRow + static_cast<unsigned>(l_n);
        l_vKeep.emplace_back(l_pcTable->GetCell(l_nColour, 0), l_pcTable->GetCell(l_nColour, 1));
      }
      break;
    }
    // The kept cells were copied out beforehand, as this empties the table they came from. If no
    // row matched the binding, only the first row is written back.
    l_pcTable->Clear();
    for (const auto& l_rPair : l_vKeep) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0, l_rPair.first);
      l_pcTable->SetCell(l_nRow, 1, l_rPair.second);
    }
  }
}
