// The program's own interaction commands: their registry by pairs of net classes and the
// triggers that exclude each other, and, on a hand-made place/transition net open beside an
// empty reachability graph, the graph built by the token game's forward steps compared with
// one computed here by a breadth-first search over the markings; then the colourings and the
// marking copied back, reached by Ctrl+click and the view's trigger command; and, on that net
// and on the mutual-exclusion example, the state of the game shown in the graph after every
// step and taken back when the game ends.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DialogAnswers.h"
#include "TimerTick.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "InteractionNets.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"
#include "kr_gui/interaction/KR_IA_Command.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {

const wxString kPn = wxT("Petri Net");
const wxString kRg = wxT("Reachability Graph");

const wxChar* const kNames[] = {
    wxT("PN->RG: Place to containing state"),
    wxT("PN->RG: Marked places to containing state"),
    wxT("PN->RG: Current state"),
    wxT("PN->RG: Transition to Edge"),
    wxT("ANIMPRESTEP_FWD PN->RG: Firing transition"),
    wxT("PN->RG: Transition to enabling state"),
    wxT("PN->RG: Create current state"),
    wxT("ANIMSTEP_FWD PN->RG: Resulting state"),
    wxT("ANIMSTEP_BWD PN->RG: Resulting state"),
    wxT("ANIMSTEP_FWD PN->RG: Create resulting state"),
    wxT("RG->PN: State to places"),
    wxT("RG->PN: State to enabled transitions"),
    wxT("RG->PN: Edge to transition"),
    wxT("RG->PN: State to marking of places"),
    wxT("SAMPLE PN->PN: Ascending Edge"),
    wxT("SAMPLE PN->RG: Delete State"),
};

// The names of the commands by their numbers, from 1.
std::vector<wxString> Named(std::initializer_list<int> p_lNumbers) {
  std::vector<wxString> l_vNames;
  for (int l_n : p_lNumbers) l_vNames.push_back(kNames[l_n - 1]);
  return l_vNames;
}

std::vector<wxString> Vector(const wxArrayString& p_asNames) {
  return std::vector<wxString>(p_asNames.begin(), p_asNames.end());
}

TEST(IAPredefinedCommands, RegisteredPerPairOfNetClasses) {
  KR_IA_Manager l_cManager;
  const struct {
    wxString m_sSource, m_sTarget;
    std::vector<wxString> m_vNames;
  } l_aCases[] = {
      {kPn, kRg, Named({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16})},
      {kRg, kPn, Named({11, 12, 13, 14})},
      {kPn, kPn, Named({15})},
      {kRg, kRg, {}},
      // All of them, by key: Petri Net|Petri Net, Petri Net|Reachability Graph, then
      // Reachability Graph|Petri Net.
      {wxEmptyString, kRg, Named({15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 11, 12, 13, 14})},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE((l_rCase.m_sSource + wxT("|") + l_rCase.m_sTarget).utf8_string());
    EXPECT_EQ(Vector(l_cManager.GetRegisteredCommandNames(l_rCase.m_sSource, l_rCase.m_sTarget)),
              l_rCase.m_vNames);
  }
  // What the lists offer is what the prototypes hold.
  KR_IA_Command* l_pcInsert = l_cManager.GetRegisteredCommand(kPn, kRg, kNames[9]);
  ASSERT_NE(l_pcInsert, nullptr);
  EXPECT_EQ(l_pcInsert->GetTriggerEvent()->GetTriggerType(), KR_IA_EVENT_ANIMSTEP_FWD);
  EXPECT_TRUE(l_pcInsert->GetDescription().StartsWith(
      wxT("creating a node for the resulting state of the made animation step\n\nNote:")));
  EXPECT_FALSE(l_cManager.GetRegisteredCommand(kPn, kRg, kNames[15])->GetConfigurable());
  EXPECT_FALSE(l_cManager.GetRegisteredCommand(kRg, kPn, kNames[13])->CanUndo());
}

// A place/transition net and a reachability graph open as documents without windows.
class IAPredefinedPairs : public testing::Test {
 protected:
  void SetUp() override {
    m_cDocs.Open(wxT("/n/net.pn"), m_cNets.Pn());
    m_cDocs.Open(wxT("/n/states.rg"), m_cNets.Rg());
  }
  ia_test::Nets m_cNets;
  ia_test::OpenDocs m_cDocs;
};

TEST_F(IAPredefinedPairs, CommandsWithEqualTriggersExcludeEachOtherForOnePairOfNets) {
  const wxString l_sNet = wxT("/n/net.pn"), l_sStates = wxT("/n/states.rg");
  const struct {
    bool m_bBack;  // from the graph to the net
    std::vector<int> m_vCommands;
  } l_aGroups[] = {{false, {1, 16}}, {false, {3, 7}}, {false, {4, 6}}, {false, {8, 10}},
                   {true, {11, 12, 14}}};
  for (const auto& l_rGroup : l_aGroups) {
    const wxString l_sSource = l_rGroup.m_bBack ? l_sStates : l_sNet;
    const wxString l_sTarget = l_rGroup.m_bBack ? l_sNet : l_sStates;
    for (int l_nFirst : l_rGroup.m_vCommands) {
      KR_IA_Manager l_cManager;
      SCOPED_TRACE(l_nFirst);
      ASSERT_TRUE(l_cManager.ActivateCommand(l_sSource, l_sTarget, kNames[l_nFirst - 1]));
      for (int l_nOther : l_rGroup.m_vCommands)
        EXPECT_FALSE(l_cManager.ActivateCommand(l_sSource, l_sTarget, kNames[l_nOther - 1])) << l_nOther;
      // Another trigger is free: 2 (makro), 13 (an edge) beside the others.
      EXPECT_TRUE(l_cManager.ActivateCommand(l_sSource, l_sTarget, kNames[l_rGroup.m_bBack ? 12 : 1]));
    }
  }
  // A single event about a place matches 1, 15 and 16; a makro event about two places 2.
  KR_IA_Manager l_cManager;
  KR_IA_Event l_cSingle(m_cNets.P(wxT("p1")), KR_IA_EVENT_SINGLE, false);
  std::list<KR_Data*> l_lTwo{m_cNets.P(wxT("p1")), m_cNets.P(wxT("p2"))};
  KR_IA_Event l_cMakro(&l_lTwo, KR_IA_EVENT_MAKRO);
  std::vector<int> l_vSingle, l_vMakro;
  for (int l_n = 1; l_n <= 16; ++l_n) {
    const wxString l_sSource = l_n >= 11 && l_n <= 14 ? kRg : kPn;
    const wxString l_sTarget = l_n >= 11 && l_n <= 14 ? kPn : (l_n == 15 ? kPn : kRg);
    KR_IA_Event* l_pcTrigger =
        l_cManager.GetRegisteredCommand(l_sSource, l_sTarget, kNames[l_n - 1])->GetTriggerEvent();
    if (l_cSingle.Equals(l_pcTrigger, false)) l_vSingle.push_back(l_n);
    if (l_cMakro.Equals(l_pcTrigger, false)) l_vMakro.push_back(l_n);
  }
  EXPECT_EQ(l_vSingle, (std::vector<int>{1, 15, 16}));
  EXPECT_EQ(l_vMakro, (std::vector<int>{2}));
}

// ---------------------------------------------------------------------------------------------
// Two processes, idle -> waiting -> critical -> idle, that enter by taking both tokens of
// "mx" (arcs of weight 2) and give them back: 8 states.
struct Arc {
  const char* m_pchPlace;
  int m_nWeight;
};
struct TransitionSpec {
  const char* m_pchName;
  std::vector<Arc> m_vIn, m_vOut;
};
const std::vector<std::pair<const char*, int>> kPlaces = {{"i1", 1}, {"w1", 0}, {"c1", 0}, {"i2", 1},
                                                         {"w2", 0}, {"c2", 0}, {"mx", 2}};
const std::vector<TransitionSpec> kTransitions = {
    {"r1", {{"i1", 1}}, {{"w1", 1}}},           {"e1", {{"w1", 1}, {"mx", 2}}, {{"c1", 1}}},
    {"x1", {{"c1", 1}}, {{"i1", 1}, {"mx", 2}}}, {"r2", {{"i2", 1}}, {{"w2", 1}}},
    {"e2", {{"w2", 1}, {"mx", 2}}, {{"c2", 1}}}, {"x2", {{"c2", 1}}, {{"i2", 1}, {"mx", 2}}}};

typedef std::map<std::string, int> Marking;  // places with tokens only
typedef std::tuple<Marking, std::string, Marking> Step;

// Fires the transition when it is enabled.
bool Fire(const TransitionSpec& p_rTransition, const Marking& p_rFrom, Marking* p_pTo) {
  Marking l_mTo = p_rFrom;
  for (const Arc& l_rIn : p_rTransition.m_vIn) {
    if (l_mTo[l_rIn.m_pchPlace] < l_rIn.m_nWeight) return false;
    l_mTo[l_rIn.m_pchPlace] -= l_rIn.m_nWeight;
  }
  for (const Arc& l_rOut : p_rTransition.m_vOut) l_mTo[l_rOut.m_pchPlace] += l_rOut.m_nWeight;
  for (auto l_it = l_mTo.begin(); l_it != l_mTo.end();)
    l_it = l_it->second == 0 ? l_mTo.erase(l_it) : std::next(l_it);
  *p_pTo = l_mTo;
  return true;
}

Marking Initial() {
  Marking l_mInitial;
  for (const auto& l_rPlace : kPlaces)
    if (l_rPlace.second > 0) l_mInitial[l_rPlace.first] = l_rPlace.second;
  return l_mInitial;
}

// The reachability graph by a breadth-first search from the initial marking.
void Reachable(std::set<Marking>* p_psStates, std::set<Step>* p_psSteps) {
  std::deque<Marking> l_qOpen{Initial()};
  p_psStates->insert(Initial());
  while (!l_qOpen.empty()) {
    const Marking l_mFrom = l_qOpen.front();
    l_qOpen.pop_front();
    for (const TransitionSpec& l_rTransition : kTransitions) {
      Marking l_mTo;
      if (!Fire(l_rTransition, l_mFrom, &l_mTo)) continue;
      p_psSteps->insert(Step(l_mFrom, l_rTransition.m_pchName, l_mTo));
      if (p_psStates->insert(l_mTo).second) l_qOpen.push_back(l_mTo);
    }
  }
}

// A state's "Places" as a marking.
Marking Parse(const wxString& p_sPlaces) {
  KR_DS_ListAttribute l_cList(wxT("Places"), p_sPlaces, false);
  Marking l_mMarking;
  for (long l_n = 0; l_n < l_cList.GetCount(); ++l_n) ++l_mMarking[l_cList.GetValue(l_n).utf8_string()];
  return l_mMarking;
}

class IAReachability : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({}));
    Settle();
    m_pcManager = m_pcApp->GetIAManager();
    ASSERT_NE(m_pcManager, nullptr);
    m_pcNetDoc = NewDoc(kPn);
    m_pcStatesDoc = NewDoc(kRg);
    ASSERT_TRUE(m_pcNetDoc && m_pcStatesDoc);
    BuildNet();
  }
  void TearDown() override {
    if (KR_Core::Instance()->GetAnimMode() && m_pcNetDoc) m_pcNetDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    korvel_test::PushChoiceAnswer(p_sNetclass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc =
        dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    korvel_test::TakeShownDialogs();
    return l_pcDoc;
  }
  KR_GUI_Canvas* CanvasOf(KR_MDI_Doc* p_pcDoc) { return ViewOf(p_pcDoc)->GetCanvas(); }
  void BuildNet() {
    KR_DS_Graph* l_pcNet = m_pcNetDoc->GetGraph();
    KR_GUI_Canvas* l_pcCanvas = CanvasOf(m_pcNetDoc);
    const unsigned l_nNet = l_pcCanvas->GetNetnumber();
    int l_nX = 60;
    auto l_fNode = [&](const wxChar* p_pchClass, const std::string& p_sName) {
      KR_DS_Node* l_pcNode = l_pcNet->GetNodeclass(p_pchClass)->NewElement(l_nNet, nullptr);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
      l_pcNode->ShowOnCanvas(l_pcCanvas, false, l_nX, p_pchClass == wxString(wxT("Place")) ? 60 : 160, 0);
      l_nX += 60;
      m_mNodes[p_sName] = l_pcNode;
      return l_pcNode;
    };
    for (const auto& l_rPlace : kPlaces)
      l_fNode(wxT("Place"), l_rPlace.first)
          ->GetAttribute(wxT("Marking"))
          ->SetValueString(wxString::Format(wxT("%d"), l_rPlace.second), true);
    l_nX = 60;
    for (const TransitionSpec& l_rTransition : kTransitions) {
      KR_DS_Node* l_pcTransition = l_fNode(wxT("Transition"), l_rTransition.m_pchName);
      auto l_fArc = [&](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, int p_nWeight) {
        KR_DS_Edge* l_pcEdge = l_pcNet->GetEdgeclass(wxT("Edge"))->NewElement(
            l_nNet, p_pcFrom->GetGraphics()->front(), p_pcTo->GetGraphics()->front());
        ASSERT_NE(l_pcEdge, nullptr);
        l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(wxString::Format(wxT("%d"), p_nWeight), true);
        l_pcEdge->ShowOnCanvas(l_pcCanvas, false, -1, -1, 0);
      };
      for (const Arc& l_rIn : l_rTransition.m_vIn) l_fArc(m_mNodes.at(l_rIn.m_pchPlace), l_pcTransition, l_rIn.m_nWeight);
      for (const Arc& l_rOut : l_rTransition.m_vOut) l_fArc(l_pcTransition, m_mNodes.at(l_rOut.m_pchPlace), l_rOut.m_nWeight);
    }
    Settle();
  }
  // Runs the game's timer by hand until it stops (bounded).
  bool RunUntilStopped() {
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000; ++l_n) {
      if (!m_pcGame->IsTimerRunning()) return true;
      m_pcGame->OnTimer(l_cEvent);
    }
    return false;
  }
  // One step of the transition, forward or backward, as a click on it in the running game.
  bool StepInGame(const std::string& p_sTransition, bool p_bForward) {
    KR_DS_Node* l_pcNode = m_mNodes.at(p_sTransition);
    if (!(p_bForward ? m_pcGame->OnLeftClick(l_pcNode) : m_pcGame->OnRightClick(l_pcNode))) return false;
    return RunUntilStopped();
  }
  // The net connected to the graph with "Create resulting state" active, and the game entered.
  void EnterTheGameBuildingTheGraph() {
    const wxString l_sNet = m_pcNetDoc->GetFilename(), l_sGraph = m_pcStatesDoc->GetFilename();
    ASSERT_TRUE(m_pcManager->ConnectNet(l_sNet, l_sGraph));
    ASSERT_TRUE(m_pcManager->ActivateCommand(l_sNet, l_sGraph, kNames[9]));
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcNetDoc));
    ASSERT_TRUE(m_pcNetDoc->GetGraph()->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(m_pcGame, nullptr);
    Settle();
  }
  // A walk that takes every step once forward: depth first, stepping back to go on; the game
  // ends where it began.
  void WalkEveryStep() {
    std::set<Marking> l_sVisited{Initial()};
    std::function<void(const Marking&)> l_fVisit = [&](const Marking& p_rFrom) {
      for (const TransitionSpec& l_rTransition : kTransitions) {
        Marking l_mTo;
        if (!Fire(l_rTransition, p_rFrom, &l_mTo)) continue;
        SCOPED_TRACE(l_rTransition.m_pchName);
        ASSERT_TRUE(StepInGame(l_rTransition.m_pchName, true));
        ASSERT_EQ(NetMarking(), l_mTo);
        if (l_sVisited.insert(l_mTo).second) l_fVisit(l_mTo);
        ASSERT_TRUE(StepInGame(l_rTransition.m_pchName, false));
        ASSERT_EQ(NetMarking(), p_rFrom);
      }
    };
    l_fVisit(Initial());
  }
  // The states shown green.
  std::set<Marking> GreenStates() {
    std::set<Marking> l_sGreen;
    for (KR_DS_Node* l_pcState : States())
      if (Brush(l_pcState) == *wxGREEN) l_sGreen.insert(Parse(l_pcState->GetAttribute(wxT("Places"))->GetValueString()));
    return l_sGreen;
  }
  Marking NetMarking() {
    Marking l_mMarking;
    for (const auto& l_rPlace : kPlaces) {
      auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(
          m_mNodes.at(l_rPlace.first)->GetAttribute(wxT("Marking")));
      const long l_nTokens = l_pcMarking ? long(l_pcMarking->GetValue(false)) : -1;
      if (l_nTokens != 0) l_mMarking[l_rPlace.first] = int(l_nTokens);
    }
    return l_mMarking;
  }
  std::vector<KR_DS_Node*> States() {
    KR_DS_Nodeclass* l_pcClass = m_pcStatesDoc->GetGraph()->GetNodeclass(wxT("Node"));
    return std::vector<KR_DS_Node*>(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  }
  // The edge of the graph from the state of one marking to the other's, or null.
  KR_DS_Edge* EdgeBetween(const Marking& p_rFrom, const Marking& p_rTo) {
    for (KR_DS_Edge* l_pcEdge : *m_pcStatesDoc->GetGraph()->GetEdgeclass(wxT("Edge"))->GetElements())
      if (Parse(l_pcEdge->GetSource()->GetAttribute(wxT("Places"))->GetValueString()) == p_rFrom &&
          Parse(l_pcEdge->GetTarget()->GetAttribute(wxT("Places"))->GetValueString()) == p_rTo)
        return l_pcEdge;
    return nullptr;
  }
  static wxColour Brush(KR_Data* p_pcElement) { return p_pcElement->GetGraphics()->front()->GetBrushColour(); }
  // A left click with Ctrl on the element's shape, as the canvas hands it to the shape.
  static void CtrlClick(KR_Data* p_pcElement) {
    KR_Graphic* l_pcGraphic = p_pcElement->GetGraphics()->front();
    wxShape* l_pcShape = l_pcGraphic->GetPrimitive();
    l_pcShape->GetEventHandler()->OnLeftClick(l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY(), KEY_CTRL, 0);
  }
  static void Select(KR_MDI_View* p_pcView, const std::vector<KR_Data*>& p_vElements) {
    p_pcView->SelectAll(false);
    for (KR_Data* l_pcElement : p_vElements) l_pcElement->GetGraphics()->front()->GetPrimitive()->Select(true);
  }

  KR_IA_Manager* m_pcManager = nullptr;
  KR_MDI_Doc* m_pcNetDoc = nullptr;
  KR_MDI_Doc* m_pcStatesDoc = nullptr;
  KR_DS_PedAnimation* m_pcGame = nullptr;
  std::map<std::string, KR_DS_Node*> m_mNodes;
};

TEST_F(IAReachability, TokenGameStepsBuildTheReachabilityGraphAndTheCommandsActOnIt) {
  std::set<Marking> l_sStates;
  std::set<Step> l_sSteps;
  Reachable(&l_sStates, &l_sSteps);
  ASSERT_EQ(l_sStates.size(), 8u);
  const wxString l_sNet = m_pcNetDoc->GetFilename(), l_sGraph = m_pcStatesDoc->GetFilename();
  ASSERT_TRUE(l_sNet.StartsWith(wxT("unnamed")));
  EnterTheGameBuildingTheGraph();
  ASSERT_FALSE(HasFatalFailure());

  WalkEveryStep();
  ASSERT_FALSE(HasFatalFailure());

  std::set<Marking> l_sBuiltStates;
  for (KR_DS_Node* l_pcState : States())
    EXPECT_TRUE(l_sBuiltStates.insert(Parse(l_pcState->GetAttribute(wxT("Places"))->GetValueString())).second)
        << "a state twice: " << l_pcState->GetAttribute(wxT("Places"))->GetValueString();
  EXPECT_EQ(l_sBuiltStates, l_sStates);
  std::set<Step> l_sBuiltSteps;
  auto* l_plEdges = m_pcStatesDoc->GetGraph()->GetEdgeclass(wxT("Edge"))->GetElements();
  for (KR_DS_Edge* l_pcEdge : *l_plEdges)
    l_sBuiltSteps.insert(Step(Parse(l_pcEdge->GetSource()->GetAttribute(wxT("Places"))->GetValueString()),
                              l_pcEdge->GetAttribute(wxT("Transition"))->GetValueString().utf8_string(),
                              Parse(l_pcEdge->GetTarget()->GetAttribute(wxT("Places"))->GetValueString())));
  EXPECT_EQ(l_sBuiltSteps, l_sSteps);
  EXPECT_EQ(l_plEdges->size(), l_sSteps.size());
  EXPECT_FALSE(ia_test::AnyMark(m_pcNetDoc->GetGraph()));
  EXPECT_FALSE(ia_test::AnyMark(m_pcStatesDoc->GetGraph()));

  // The game ends; colourings and markings now follow Ctrl+clicks and the triggers.
  EXPECT_FALSE(m_pcNetDoc->GetGraph()->OnToggleAnim(false));
  ASSERT_FALSE(KR_Core::Instance()->GetAnimMode());
  m_pcGame = nullptr;
  ASSERT_TRUE(m_pcManager->DeactivateCommand(l_sNet, l_sGraph, wxEmptyString));
  ASSERT_TRUE(m_pcManager->ActivateCommand(l_sNet, l_sGraph, kNames[0]));
  std::map<KR_DS_Node*, wxColour> l_mBefore;
  for (KR_DS_Node* l_pcState : States()) l_mBefore[l_pcState] = Brush(l_pcState);
  ASSERT_TRUE(KR_CMD_ColorizeGraphic(m_mNodes.at("w1")->GetGraphics()->front(), *wxBLUE, *wxBLUE).Do());
  CtrlClick(m_mNodes.at("w1"));
  size_t l_nBlue = 0;
  for (KR_DS_Node* l_pcState : States()) {
    const bool l_bHolds = Parse(l_pcState->GetAttribute(wxT("Places"))->GetValueString()).count("w1") > 0;
    EXPECT_EQ(Brush(l_pcState) == *wxBLUE, l_bHolds) << l_pcState->GetAttribute(wxT("Places"))->GetValueString();
    l_nBlue += l_bHolds;
  }
  EXPECT_EQ(l_nBlue, 3u);
  // The next event takes the colouring back.
  CtrlClick(m_mNodes.at("i1"));
  for (KR_DS_Node* l_pcState : States()) {
    if (Parse(l_pcState->GetAttribute(wxT("Places"))->GetValueString()).count("w1")) {
      EXPECT_EQ(Brush(l_pcState), l_mBefore[l_pcState]);
    }
  }

  // Back from the graph: an edge to its transition, reached by "Trigger Single-Action(s)" with
  // the edge and its ends selected; a state alone colours no transition.
  ASSERT_TRUE(m_pcManager->ConnectNet(l_sGraph, l_sNet));
  ASSERT_TRUE(m_pcManager->ActivateCommand(l_sGraph, l_sNet, kNames[12]));
  KR_MDI_View* l_pcStatesView = ViewOf(m_pcStatesDoc);
  KR_GUI_Childframe* l_pcStatesFrame = l_pcStatesView->GetChildframe();
  Marking l_mEntered = Initial();
  l_mEntered.erase("i1");
  l_mEntered["w1"] = 1;
  Marking l_mInside;
  ASSERT_TRUE(Fire(kTransitions[1], l_mEntered, &l_mInside));
  KR_DS_Edge* l_pcEnter = EdgeBetween(l_mEntered, l_mInside);
  ASSERT_NE(l_pcEnter, nullptr);
  const wxColour l_cTransition = Brush(m_mNodes.at("e1"));
  ASSERT_NE(l_cTransition, *wxGREEN);
  Select(l_pcStatesView, {l_pcEnter->GetSource(), l_pcEnter->GetTarget(), l_pcEnter});
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcStatesFrame, KR_ID_TRIGGER_SINGLE));
  for (const TransitionSpec& l_rTransition : kTransitions)
    EXPECT_EQ(Brush(m_mNodes.at(l_rTransition.m_pchName)) == *wxGREEN, l_rTransition.m_pchName == std::string("e1"))
        << l_rTransition.m_pchName;
  Select(l_pcStatesView, {l_pcEnter->GetSource(), l_pcEnter->GetTarget()});
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcStatesFrame, KR_ID_TRIGGER_SINGLE));
  for (const TransitionSpec& l_rTransition : kTransitions)
    EXPECT_NE(Brush(m_mNodes.at(l_rTransition.m_pchName)), *wxGREEN) << l_rTransition.m_pchName;
  EXPECT_EQ(Brush(m_mNodes.at("e1")), l_cTransition);

  // A state's marking copied into the net stays when the next event comes.
  ASSERT_TRUE(m_pcManager->DeactivateCommand(l_sGraph, l_sNet, kNames[12]));
  ASSERT_TRUE(m_pcManager->ActivateCommand(l_sGraph, l_sNet, kNames[13]));
  l_pcStatesView->SelectAll(false);
  CtrlClick(l_pcEnter->GetTarget());
  EXPECT_EQ(NetMarking(), l_mInside);
  CtrlClick(m_mNodes.at("i2"));
  EXPECT_EQ(NetMarking(), l_mInside);
  EXPECT_FALSE(ia_test::AnyMark(m_pcNetDoc->GetGraph()));
  EXPECT_FALSE(ia_test::AnyMark(m_pcStatesDoc->GetGraph()));
}


// The graph the game built from the net, then "Current state" and the forward and backward
// "Resulting state" commands: after every step of the game the state of its marking is the one
// shown, "Trigger General-Action" shows it too, and leaving the game takes the colouring back.
TEST_F(IAReachability, AfterEveryStepTheGraphShowsTheGamesStateAndLeavingTheGameTakesItBack) {
  const wxString l_sNet = m_pcNetDoc->GetFilename(), l_sGraph = m_pcStatesDoc->GetFilename();
  EnterTheGameBuildingTheGraph();
  ASSERT_FALSE(HasFatalFailure());
  WalkEveryStep();
  ASSERT_FALSE(HasFatalFailure());
  std::set<Marking> l_sStates;
  std::set<Step> l_sSteps;
  Reachable(&l_sStates, &l_sSteps);
  ASSERT_EQ(States().size(), l_sStates.size());

  ASSERT_TRUE(m_pcManager->DeactivateCommand(l_sNet, l_sGraph, wxEmptyString));
  for (int l_nCommand : {2, 7, 8}) ASSERT_TRUE(m_pcManager->ActivateCommand(l_sNet, l_sGraph, kNames[l_nCommand]));
  KR_GUI_Childframe* l_pcNetFrame = ViewOf(m_pcNetDoc)->GetChildframe();
  // The net's window is the one the user works in.
  l_pcNetFrame->Activate();
  Settle();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcNetFrame, KR_ID_TRIGGER_GENERAL));
  EXPECT_EQ(GreenStates(), std::set<Marking>{Initial()});
  // A run forward through the states by the first enabled transition each time, then back.
  std::vector<std::string> l_vFired;
  Marking l_mNow = Initial();
  for (int l_nStep = 0; l_nStep < 6; ++l_nStep) {
    const TransitionSpec* l_pcNext = nullptr;
    Marking l_mTo;
    for (const TransitionSpec& l_rTransition : kTransitions)
      if (Fire(l_rTransition, l_mNow, &l_mTo)) {
        l_pcNext = &l_rTransition;
        break;
      }
    ASSERT_NE(l_pcNext, nullptr);
    SCOPED_TRACE(l_pcNext->m_pchName);
    ASSERT_TRUE(StepInGame(l_pcNext->m_pchName, true));
    l_mNow = l_mTo;
    ASSERT_EQ(NetMarking(), l_mNow);
    EXPECT_EQ(GreenStates(), std::set<Marking>{l_mNow});
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcNetFrame, KR_ID_TRIGGER_GENERAL));
    EXPECT_EQ(GreenStates(), std::set<Marking>{l_mNow});
    l_vFired.push_back(l_pcNext->m_pchName);
  }
  for (auto l_it = l_vFired.rbegin(); l_it != l_vFired.rend(); ++l_it) {
    SCOPED_TRACE(*l_it);
    ASSERT_TRUE(StepInGame(*l_it, false));
    EXPECT_EQ(GreenStates(), std::set<Marking>{NetMarking()});
  }
  EXPECT_EQ(NetMarking(), Initial());
  // Leaving the game takes the last colouring back.
  ASSERT_FALSE(GreenStates().empty());
  m_pcNetDoc->GetGraph()->OnToggleAnim(false);
  ASSERT_FALSE(KR_Core::Instance()->GetAnimMode());
  m_pcGame = nullptr;
  EXPECT_TRUE(GreenStates().empty());
}


// The example's mutual exclusion with a graph its own game builds: the game's state is shown
// after every step, by "Trigger General-Action" too, and leaving the game takes it back.
class IAExampleReachability : public IAReachability {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({CopyExample("mutual_exclusion.pn")}));
    Settle();
    m_pcManager = m_pcApp->GetIAManager();
    ASSERT_NE(m_pcManager, nullptr);
    ASSERT_EQ(Docs().size(), 1u);
    m_pcNetDoc = Docs().front();
    m_pcStatesDoc = NewDoc(kRg);
    ASSERT_NE(m_pcStatesDoc, nullptr);
    for (const wxChar* l_pchClass : {wxT("Place"), wxT("Transition")})
      for (KR_DS_Node* l_pcNode : *m_pcNetDoc->GetGraph()->GetNodeclass(l_pchClass)->GetElements())
        (l_pchClass == wxString(wxT("Place")) ? m_mPlaces : m_mNodes)[l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] = l_pcNode;
    for (const auto& l_rPlace : m_mPlaces) m_mNodes[l_rPlace.first] = l_rPlace.second;
  }
  Marking Tokens() {
    Marking l_mMarking;
    for (const auto& l_rPlace : m_mPlaces) {
      const long l_nTokens = long(dynamic_cast<KR_DS_MarkingAttribute*>(l_rPlace.second->GetAttribute(wxT("Marking")))->GetValue(false));
      if (l_nTokens != 0) l_mMarking[l_rPlace.first] = int(l_nTokens);
    }
    return l_mMarking;
  }
  // The transitions enabled now, by the arcs of the file (every weight 1).
  std::vector<std::string> Enabled() {
    const Marking l_mNow = Tokens();
    std::vector<std::string> l_vEnabled;
    for (KR_DS_Node* l_pcTransition : *m_pcNetDoc->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements()) {
      bool l_bEnabled = true;
      for (KR_DS_Edge* l_pcIn : *l_pcTransition->GetTargetEdges())
        l_bEnabled = l_bEnabled && l_mNow.count(l_pcIn->GetSource()->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
      if (l_bEnabled) l_vEnabled.push_back(l_pcTransition->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    }
    return l_vEnabled;
  }
  // Every state once, by forward steps and steps back.
  void Walk(std::set<Marking>& p_rsVisited) {
    const Marking l_mFrom = Tokens();
    for (const std::string& l_sTransition : Enabled()) {
      ASSERT_TRUE(StepInGame(l_sTransition, true));
      if (p_rsVisited.insert(Tokens()).second) Walk(p_rsVisited);
      ASSERT_TRUE(StepInGame(l_sTransition, false));
      ASSERT_EQ(Tokens(), l_mFrom);
    }
  }
  std::map<std::string, KR_DS_Node*> m_mPlaces;
};

TEST_F(IAExampleReachability, TheGraphShowsTheGamesStateAfterEveryStepAndNotAfterTheGame) {
  const wxString l_sNet = m_pcNetDoc->GetFilename(), l_sGraph = m_pcStatesDoc->GetFilename();
  EnterTheGameBuildingTheGraph();
  ASSERT_FALSE(HasFatalFailure());
  const Marking l_mInitial = Tokens();
  EXPECT_EQ(l_mInitial, (Marking{{"idle1", 1}, {"idle2", 1}, {"mutex", 1}}));
  std::set<Marking> l_sVisited{l_mInitial};
  Walk(l_sVisited);
  ASSERT_FALSE(HasFatalFailure());
  // {idle1, idle2, mutex}, {critical1, idle2}, {idle1, critical2}; the first has no state of its
  // own yet (no step led to it), so it is made by "Create current state".
  EXPECT_EQ(l_sVisited.size(), 3u);
  ASSERT_TRUE(m_pcManager->DeactivateCommand(l_sNet, l_sGraph, wxEmptyString));
  KR_GUI_Childframe* l_pcNetFrame = ViewOf(m_pcNetDoc)->GetChildframe();
  l_pcNetFrame->Activate();
  Settle();
  if (States().size() < l_sVisited.size()) {
    ASSERT_TRUE(m_pcManager->ActivateCommand(l_sNet, l_sGraph, kNames[6]));
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcNetFrame, KR_ID_TRIGGER_GENERAL));
    ASSERT_TRUE(m_pcManager->DeactivateCommand(l_sNet, l_sGraph, wxEmptyString));
  }
  std::set<Marking> l_sStates;
  for (KR_DS_Node* l_pcState : States()) l_sStates.insert(Parse(l_pcState->GetAttribute(wxT("Places"))->GetValueString()));
  EXPECT_EQ(l_sStates, l_sVisited);

  for (int l_nCommand : {2, 7, 8}) ASSERT_TRUE(m_pcManager->ActivateCommand(l_sNet, l_sGraph, kNames[l_nCommand]));
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcNetFrame, KR_ID_TRIGGER_GENERAL));
  EXPECT_EQ(GreenStates(), std::set<Marking>{l_mInitial});
  for (const char* l_pchStep : {"enter1", "leave1", "enter2"}) {
    SCOPED_TRACE(l_pchStep);
    ASSERT_TRUE(StepInGame(l_pchStep, true));
    EXPECT_EQ(GreenStates(), std::set<Marking>{Tokens()});
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcNetFrame, KR_ID_TRIGGER_GENERAL));
    EXPECT_EQ(GreenStates(), std::set<Marking>{Tokens()});
  }
  EXPECT_EQ(Tokens(), (Marking{{"critical2", 1}, {"idle1", 1}}));
  ASSERT_TRUE(StepInGame("enter2", false));
  EXPECT_EQ(GreenStates(), std::set<Marking>{l_mInitial});
  m_pcNetDoc->GetGraph()->OnToggleAnim(false);
  ASSERT_FALSE(KR_Core::Instance()->GetAnimMode());
  m_pcGame = nullptr;
  EXPECT_TRUE(GreenStates().empty());
}

}  // namespace
