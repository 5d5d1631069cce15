// The fault-tree token game, driven tick by tick: failures climb through the gates in firing
// steps of the configured length, each gate kind switches by its own logic and only once, the
// stepping mode thins the switching gates with the seeded generator, clicks fail and mend
// events or start a gate alone, and leaving the game gives every colour and state back.
#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/pen.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "TimerTick.h"
#include "DialogAnswers.h"
#include "FaultTreeGame.h"
#include "../FaultTreeOracle.h"
#include "kr_core/KR_Core.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"
#include "kr_gr/KR_Graphic.h"

namespace {

using ds_test::FaultTreeGame;
using korvel_test::Messages;
using Strings = std::vector<std::string>;

const char* const g_pchTop = "The combination of basic events can cause the top event.";
const char* const g_pchNoGates = "There are no more enabled gates!";

long Status(KR_DS_Node* p_pcNode) { return FaultTreeGame::Status(p_pcNode); }

class FaultTreeTokenGame : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { m_cGame.Stop(); }

  // A leaf of the identifier, failed or intact.
  KR_DS_Node* Leaf(long p_nId, long p_nStatus) {
    KR_DS_Node* l_pcLeaf = m_cGame.Tree().Leaf(p_nId);
    FaultTreeGame::SetStatus(l_pcLeaf, p_nStatus);
    return l_pcLeaf;
  }

  FaultTreeGame m_cGame;
};

}  // namespace

// One failed event under an OR under the top event: with refresh 50 and duration 2000 the
// firing step lasts 40 ticks, the top event fails at its end, the notice comes once and stops
// the play, and the next play finds no gate left.
TEST_F(FaultTreeTokenGame, AFailureClimbsToTheTopEventInOneFiringStepOfFortyTicks) {
  KR_DS_Node* l_pcFailed = Leaf(1, 1);
  KR_DS_Node* l_pcIntact = Leaf(2, 0);
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(m_cGame.Tree().Gate(wxT("OR"), {l_pcFailed, l_pcIntact}));
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  ASSERT_EQ(40u, l_pcGame->GetSteps());
  ASSERT_EQ(KR_ANIM_STEP_SINGLE, l_pcGame->GetStepping());

  l_pcGame->SetDirection(0);
  ASSERT_TRUE(l_pcGame->StartTimer());
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  for (int l_nExpiry = 1; l_nExpiry < 39; ++l_nExpiry) {
    l_pcGame->OnTimer(l_cEvent);
    ASSERT_EQ(0, Status(l_pcTop)) << "expiry " << l_nExpiry;
    ASSERT_EQ(1u, l_pcGame->GetSwitchingGates().size()) << "expiry " << l_nExpiry;
  }
  l_pcGame->OnTimer(l_cEvent);
  EXPECT_EQ(1, Status(l_pcTop));
  EXPECT_EQ(0, Status(l_pcIntact));
  EXPECT_EQ(Strings{g_pchTop}, Messages());
  EXPECT_FALSE(l_pcGame->IsTimerRunning()) << "the notice ends the play";
  EXPECT_EQ(0u, l_pcGame->GetTick());

  // The gate has switched; the next play has nothing to do and says so.
  EXPECT_GE(m_cGame.Play(), 0);
  EXPECT_EQ(Strings{g_pchNoGates}, Messages());
  EXPECT_EQ(1, Status(l_pcTop));
  EXPECT_FALSE(l_pcGame->IsTimerRunning());
}

// Without a switching gate the stepping mode has nothing to choose from: every mode ends the
// step with the notice and draws no random number.
TEST_F(FaultTreeTokenGame, NoSwitchingGateDrawsNothingInAnySteppingMode) {
  m_cGame.Tree().Top(m_cGame.Tree().Gate(wxT("AND"), {Leaf(1, 0), Leaf(2, 0)}));
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  for (KR_ANIM_STEP_T l_nMode : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_INTERMEDIATE, KR_ANIM_STEP_SINGLE}) {
    SCOPED_TRACE(static_cast<int>(l_nMode));
    l_pcGame->SetStepping(l_nMode);
    KR_MTRand().seed(7u);
    const uint32_t l_nExpected = [] {
      MTRand l_cFresh(7u);
      return l_cFresh.randInt();
    }();
    EXPECT_GE(m_cGame.Play(), 0);
    EXPECT_EQ(Strings{g_pchNoGates}, Messages());
    EXPECT_EQ(l_nExpected, KR_MTRand().randInt()) << "the generator was drawn from";
    // Stepping alone says it differently.
    EXPECT_GE(m_cGame.Step(), 0);
    EXPECT_EQ(Strings{"There are no enabled gates to switch."}, Messages());
  }
}

struct GateCase {
  const char* m_pchName;
  const wxChar* m_pchGate;
  std::vector<long> m_vInputs;  // the inputs' states; a leaf each unless said otherwise
  long m_nM;                    // M of a voting gate (-1: none)
  bool m_bIntermediateInput;    // the single input is an intermediate event
  bool m_bParameter;            // a condition parameter joins as a second input
  long m_nParameter;
  bool m_bSwitches;
};

std::ostream& operator<<(std::ostream& p_rOut, const GateCase& p_rCase) {
  return p_rOut << p_rCase.m_pchName;
}

class FaultTreeGateKinds : public FaultTreeTokenGame, public ::testing::WithParamInterface<GateCase> {};

// One step of the gate under the top event: whether it fails the top event.
TEST_P(FaultTreeGateKinds, SwitchesByItsLogic) {
  const GateCase& l_rCase = GetParam();
  std::vector<KR_DS_Node*> l_vInputs;
  long l_nId = 0;
  for (long l_nState : l_rCase.m_vInputs) {
    if (l_rCase.m_bIntermediateInput) {
      KR_DS_Node* l_pcEvent = m_cGame.Tree().Gate(wxT("Intermediate Event"), {});
      FaultTreeGame::SetStatus(l_pcEvent, l_nState);
      l_vInputs.push_back(l_pcEvent);
    } else {
      l_vInputs.push_back(Leaf(++l_nId, l_nState));
    }
  }
  if (l_rCase.m_bParameter) {
    KR_DS_Node* l_pcParameter = m_cGame.Tree().Gate(wxT("COND-Parameter"), {});
    FaultTreeGame::SetStatus(l_pcParameter, l_rCase.m_nParameter, wxT("Condition is complied"));
    l_vInputs.push_back(l_pcParameter);
  }
  KR_DS_Node* l_pcGate = m_cGame.Tree().Gate(l_rCase.m_pchGate, l_vInputs);
  if (l_rCase.m_nM >= 0) {
    ASSERT_TRUE(l_pcGate->GetAttribute(wxT("N"))->SetValueString(
        wxString::Format(wxT("%zu"), l_vInputs.size()), false));
    ASSERT_TRUE(l_pcGate->GetAttribute(wxT("M"))->SetValueString(
        wxString::Format(wxT("%ld"), l_rCase.m_nM), false));
  }
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(l_pcGate);
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_FALSE(l_pcGame->GetColourizer()->IsNodeRestore(l_pcGate)) << "highlighted at the start";
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_EQ(l_rCase.m_bSwitches ? 1 : 0, Status(l_pcTop));
  Strings l_vShown = Messages();
  // A gate without input is a fault: entering names it (no cut set is made), the game plays on.
  if (l_rCase.m_vInputs.empty()) {
    ASSERT_FALSE(l_vShown.empty());
    EXPECT_NE(std::string::npos, l_vShown.front().find("has no input; the fault tree can not be analysed."));
    l_vShown.erase(l_vShown.begin());
  }
  if (l_rCase.m_bSwitches) {
    EXPECT_EQ(Strings{g_pchTop}, l_vShown);
    EXPECT_TRUE(l_pcGame->GetColourizer()->IsNodeRestore(l_pcGate)) << "a switched gate ends its highlight";
  }
  // No state below the gate changes.
  for (size_t l_n = 0; l_n < l_rCase.m_vInputs.size(); ++l_n)
    EXPECT_EQ(l_rCase.m_vInputs[l_n], Status(l_vInputs[l_n]));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultTreeGateKinds,
    ::testing::Values(
        GateCase{"AndOneOfTwo", wxT("AND"), {1, 0}, -1, false, false, 0, false},
        GateCase{"AndBoth", wxT("AND"), {1, 1}, -1, false, false, 0, true},
        GateCase{"OrOne", wxT("OR"), {0, 1}, -1, false, false, 0, true},
        GateCase{"OrNone", wxT("OR"), {0, 0}, -1, false, false, 0, false},
        GateCase{"XorOne", wxT("XOR"), {1, 0, 0}, -1, false, false, 0, true},
        GateCase{"XorTwo", wxT("XOR"), {1, 1, 0}, -1, false, false, 0, false},
        GateCase{"VotingM0", wxT("M-OF-N"), {0, 0}, 0, false, false, 0, true},
        GateCase{"VotingM2One", wxT("M-OF-N"), {1, 0, 0}, 2, false, false, 0, false},
        GateCase{"VotingM2Two", wxT("M-OF-N"), {1, 0, 1}, 2, false, false, 0, true},
        GateCase{"CondParameterComplied", wxT("COND"), {1}, -1, false, true, 1, true},
        GateCase{"CondParameterNot", wxT("COND"), {1}, -1, false, true, 0, false},
        GateCase{"CondInputIntact", wxT("COND"), {0}, -1, false, true, 1, false},
        GateCase{"NegOverIntactBasic", wxT("NEG"), {0}, -1, false, false, 0, true},
        GateCase{"NegOverFailedBasic", wxT("NEG"), {1}, -1, false, false, 0, false},
        GateCase{"NegOverIntactIntermediate", wxT("NEG"), {0}, -1, true, false, 0, false},
        GateCase{"NegOverFailedIntermediate", wxT("NEG"), {1}, -1, true, false, 0, false},
        // Gates without inputs: nothing missing for AND, nothing failed for OR, nothing to
        // negate for NEG.
        GateCase{"AndWithoutInput", wxT("AND"), {}, -1, false, false, 0, true},
        GateCase{"OrWithoutInput", wxT("OR"), {}, -1, false, false, 0, false},
        GateCase{"NegWithoutInput", wxT("NEG"), {}, -1, false, false, 0, false}),
    [](const auto& p_rInfo) { return std::string(p_rInfo.param.m_pchName); });

// A negation over a failed input and over a failed intermediate event only ends its highlight.
TEST_F(FaultTreeTokenGame, ANegationOverAFailedInputEndsItsHighlightWithoutFailing) {
  KR_DS_Node* l_pcGate = m_cGame.Tree().Gate(wxT("NEG"), {Leaf(1, 1)});
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(l_pcGate);
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_TRUE(l_pcGame->GetColourizer()->IsNodeRestore(l_pcGate));
  EXPECT_EQ(0, Status(l_pcTop));
  Messages();
}

// Two gates ready at once: a single step switches one of them, chosen by the seeded generator,
// and the next step the other; the maximum mode switches both in one step.
TEST_F(FaultTreeTokenGame, SteppingModesSwitchOneOrAllReadyGates) {
  KR_DS_Node* l_pcLeft = m_cGame.Tree().Gate(wxT("Intermediate Event"),
                                             {m_cGame.Tree().Gate(wxT("OR"), {Leaf(1, 1)})});
  KR_DS_Node* l_pcRight = m_cGame.Tree().Gate(wxT("Intermediate Event"),
                                              {m_cGame.Tree().Gate(wxT("OR"), {Leaf(2, 1)})});
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(m_cGame.Tree().Gate(wxT("AND"), {l_pcLeft, l_pcRight}));
  std::set<KR_DS_Node*> l_setFirst;
  for (unsigned l_nSeed = 1; l_nSeed <= 8; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
    ASSERT_NE(nullptr, l_pcGame);
    KR_MTRand().seed(l_nSeed);
    EXPECT_GE(m_cGame.Step(), 0);
    EXPECT_EQ(1, Status(l_pcLeft) + Status(l_pcRight)) << "exactly one of the two";
    l_setFirst.insert(Status(l_pcLeft) ? l_pcLeft : l_pcRight);
    EXPECT_GE(m_cGame.Step(), 0);
    EXPECT_EQ(2, Status(l_pcLeft) + Status(l_pcRight));
    EXPECT_EQ(0, Status(l_pcTop));
    EXPECT_GE(m_cGame.Step(), 0);
    EXPECT_EQ(1, Status(l_pcTop));
    EXPECT_EQ(Strings{g_pchTop}, Messages());
    m_cGame.Stop();
    // Leaving the game gives the states from its start back.
    EXPECT_EQ(0, Status(l_pcLeft) + Status(l_pcRight) + Status(l_pcTop));
  }
  EXPECT_EQ(2u, l_setFirst.size()) << "the draw decides which gate goes first";

  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_EQ(2, Status(l_pcLeft) + Status(l_pcRight));
}

// Clicks: a left click fails an event, a right click mends it, neither goes beyond; a click on
// a gate starts a firing step of that gate alone, which refuses when its inputs do not let it.
TEST_F(FaultTreeTokenGame, ClicksFailAndMendEventsAndStartAGateAlone) {
  KR_DS_Node* l_pcLeaf = Leaf(1, 0);
  KR_DS_Node* l_pcOther = Leaf(2, 1);
  KR_DS_Node* l_pcAnd = m_cGame.Tree().Gate(wxT("AND"), {l_pcLeaf, l_pcOther});
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(l_pcAnd);
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);

  EXPECT_TRUE(l_pcGame->OnRightClick(l_pcLeaf));
  EXPECT_EQ(0, Status(l_pcLeaf));
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcAnd));
  EXPECT_GE(m_cGame.RunUntilStopped(), 0);
  EXPECT_EQ(Strings{"The requirements to switch this gate are not given!"}, Messages());
  EXPECT_EQ(0, Status(l_pcTop));
  EXPECT_EQ(0, Status(l_pcAnd));

  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcLeaf));
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcLeaf));
  EXPECT_EQ(1, Status(l_pcLeaf)) << "a failed event stays at 1";
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcAnd));
  EXPECT_GE(m_cGame.RunUntilStopped(), 0);
  EXPECT_EQ(1, Status(l_pcTop));
  EXPECT_EQ(Strings{g_pchTop}, Messages());
  EXPECT_TRUE(l_pcGame->OnRightClick(l_pcLeaf));
  EXPECT_TRUE(l_pcGame->OnRightClick(l_pcLeaf));
  EXPECT_EQ(0, Status(l_pcLeaf)) << "an intact event stays at 0";

  // Reset: states from the start, every gate highlighted again.
  EXPECT_TRUE(l_pcGame->OnReset());
  EXPECT_EQ(0, Status(l_pcTop));
  EXPECT_EQ(1, Status(l_pcOther));
  EXPECT_FALSE(l_pcGame->GetColourizer()->IsNodeRestore(l_pcAnd));
}

// A negation over a gate can not be played; over a leaf it can.
TEST_F(FaultTreeTokenGame, ANegationOverAGateRefusesTheGame) {
  KR_DS_Node* l_pcAnd = m_cGame.Tree().Gate(wxT("AND"), {Leaf(1, 1), Leaf(2, 1)});
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(m_cGame.Tree().Gate(wxT("NEG"), {l_pcAnd}));
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_FALSE(l_pcGame->IsAnimationExecutable());
  EXPECT_GE(m_cGame.Play(), 0);
  const Strings l_vShown = Messages();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ(0u, l_vShown[0].rfind("In the fault tree, combinations are contained by gates\nwhich", 0));
  EXPECT_EQ(0, Status(l_pcTop));
  EXPECT_EQ(0, Status(l_pcAnd));
}

// Leaving the game gives every node its own brush and pen and every event its state back, and
// hides the probabilities again.
TEST_F(FaultTreeTokenGame, LeavingRestoresEveryColourAndState) {
  KR_DS_Node* l_pcLeaf = Leaf(1, 0);
  KR_DS_Node* l_pcOr = m_cGame.Tree().Gate(wxT("OR"), {l_pcLeaf});
  KR_DS_Node* l_pcAnd = m_cGame.Tree().Gate(wxT("AND"), {l_pcOr});
  KR_DS_Node* l_pcTop = m_cGame.Tree().Top(l_pcAnd);
  KR_Graphic* l_pcOrShape = l_pcOr->GetGraphics()->front();
  // One gate with a brush of its own, one with the class's.
  l_pcOrShape->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxGREEN, wxBRUSHSTYLE_SOLID));
  l_pcOrShape->SetBrushSet(true);
  struct Look {
    const wxBrush* m_pcBrush;
    const wxPen* m_pcPen;
    bool m_bBrush, m_bPen;
    bool operator==(const Look& p_r) const {
      return m_pcBrush == p_r.m_pcBrush && m_pcPen == p_r.m_pcPen && m_bBrush == p_r.m_bBrush &&
             m_bPen == p_r.m_bPen;
    }
  };
  auto l_fLook = [](KR_DS_Node* p_pcNode) {
    KR_Graphic* l_pcShape = p_pcNode->GetGraphics()->front();
    return Look{l_pcShape->GetOwnBrush(), l_pcShape->GetOwnPen(), l_pcShape->GetBrushSet(),
                l_pcShape->GetPenSet()};
  };
  const Look l_cOr = l_fLook(l_pcOr), l_cAnd = l_fLook(l_pcAnd);
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_EQ(*wxBLUE, l_pcAnd->GetGraphics()->front()->GetBrush()->GetColour());
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcLeaf));
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_EQ(1, Status(l_pcTop));
  Messages();
  m_cGame.Stop();
  EXPECT_TRUE(l_fLook(l_pcOr) == l_cOr);
  EXPECT_TRUE(l_fLook(l_pcAnd) == l_cAnd);
  for (KR_DS_Node* l_pcNode : {l_pcLeaf, l_pcOr, l_pcAnd, l_pcTop}) EXPECT_EQ(0, Status(l_pcNode));
  EXPECT_FALSE(l_pcLeaf->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
}

// The colourizer keeps what a node had before its first highlight, however often it is
// highlighted, and gives one node back without touching the others.
TEST(FaultTreeColourizer, RedThenBlueThenRestoreGivesTheExactBrushesAndPensBack) {
  ds_test::FaultTreeDrawing l_cTree;
  KR_DS_Node* l_pcOwn = l_cTree.Leaf(1);
  KR_DS_Node* l_pcPlain = l_cTree.Leaf(2);
  KR_Graphic* l_pcShape = l_pcOwn->GetGraphics()->front();
  const wxBrush* l_pcOwnBrush = l_pcShape->GetOwnBrush();
  const bool l_bOwnBrushSet = l_pcShape->GetBrushSet();
  const wxPen* l_pcPen = wxThePenList->FindOrCreatePen(*wxGREEN, 3, wxPENSTYLE_DOT);
  l_pcShape->SetPen(l_pcPen);
  l_pcShape->SetPenSet(true);
  KR_Graphic* l_pcPlainShape = l_pcPlain->GetGraphics()->front();
  const wxBrush* l_pcPlainBrush = l_pcPlainShape->GetOwnBrush();

  KR_FTreeNodeColourizer l_cColourizer(l_cTree.Graph());
  l_cColourizer.ColourNode(l_pcOwn, *wxRED);
  l_cColourizer.ColourNode(l_pcOwn, *wxBLUE);
  l_cColourizer.ColourNode(l_pcPlain, *wxRED);
  EXPECT_EQ(*wxBLUE, l_pcShape->GetBrush()->GetColour());
  EXPECT_EQ(l_pcPen, l_pcShape->GetOwnPen()) << "the outline stays";
  EXPECT_EQ(3u, l_cColourizer.GetNodeList()->size());

  l_cColourizer.RestoreColourNode(l_pcOwn);
  EXPECT_EQ(l_pcOwnBrush, l_pcShape->GetOwnBrush());
  EXPECT_EQ(l_bOwnBrushSet, l_pcShape->GetBrushSet());
  EXPECT_EQ(l_pcPen, l_pcShape->GetOwnPen());
  EXPECT_TRUE(l_pcShape->GetPenSet());
  EXPECT_TRUE(l_cColourizer.IsNodeRestore(l_pcOwn));
  EXPECT_FALSE(l_cColourizer.IsNodeRestore(l_pcPlain)) << "the other node stays highlighted";
  EXPECT_EQ(*wxRED, l_pcPlainShape->GetBrush()->GetColour());

  // A node never highlighted changes nothing.
  l_cColourizer.RestoreColourNode(l_cTree.Leaf(3));
  EXPECT_EQ(1u, l_cColourizer.GetNodeList()->size());

  // Discarded colours stay.
  l_cColourizer.DiscardOldColours();
  l_cColourizer.RestoreColours();
  EXPECT_EQ(*wxRED, l_pcPlainShape->GetBrush()->GetColour());
  EXPECT_NE(l_pcPlainBrush, l_pcPlainShape->GetOwnBrush());
}

// Every event and condition parameter carries an event animator, every gate a gate animator
// and an event animator for its own output, in the order of each class; coarse events none.
// Each graph has one fault-tree animation with the stored timing and single stepping.
TEST(FaultTreeAnimationSetUp, EveryNodeClassGetsItsAnimatorsInOrder) {
  ds_test::FaultTreeDrawing l_cTree;
  const std::map<std::string, std::vector<int>> l_mExpected = {
      {"Top Event", {5}},       {"Intermediate Event", {5}}, {"Coarse Event", {}},
      {"Basic Event", {5}},     {"AND", {7, 5}},             {"OR", {7, 5}},
      {"NEG", {5, 7}},          {"XOR", {7, 5}},             {"M-OF-N", {5, 7}},
      {"COND", {7, 5}},         {"COND-Parameter", {5}},     {"Undeveloped Event", {5}}};
  for (const auto& l_rEntry : l_mExpected) {
    SCOPED_TRACE(l_rEntry.first);
    KR_DS_Nodeclass* l_pcClass = l_cTree.Graph()->GetNodeclass(wxString::FromUTF8(l_rEntry.first));
    ASSERT_NE(nullptr, l_pcClass);
    std::vector<int> l_vTypes;
    if (auto* l_plAnimators = KR_Core::Instance()->GetAnimators(l_pcClass))
      for (KR_DS_Animator* l_pcAnimator : *l_plAnimators)
        l_vTypes.push_back(static_cast<int>(l_pcAnimator->GetAnimatorType()));
    EXPECT_EQ(l_rEntry.second, l_vTypes);
  }
  auto* l_pcAnimation =
      dynamic_cast<KR_DS_FTreePedAnimation*>(KR_Core::Instance()->GetAnimationPrototype(l_cTree.Graph()));
  ASSERT_NE(nullptr, l_pcAnimation);
  EXPECT_EQ(50u, l_pcAnimation->GetRefresh());
  EXPECT_EQ(2000u, l_pcAnimation->GetDuration());
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcAnimation->GetStepping());
}

// Played to its end, the game fails the top event exactly when the tree's truth says it occurs,
// on random trees of AND, OR, M-OF-N and COND gates (monotone: an exclusive-or or a negation
// depends on the order in which inputs fail) with shared subtrees and logical copies of leaves.
TEST(FaultTreeTokenGameOracle, PlayedToItsEndTheTopEventFailsExactlyWhenTheTreeSaysSo) {
  int l_nTrees = 0;
  for (unsigned l_nSeed = 1; l_nSeed <= 60; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    FaultTreeGame l_cGame;
    KR_DS_Node* l_pcTop = l_cGame.Tree().RandomTree(l_nSeed, 5, false, 3, 3);
    // The game carries failures through gates only, one edge each: trees whose events take a
    // leaf or an event directly, or with parallel edges, are not drawable and are passed over.
    bool l_bDrawable = true;
    for (KR_DS_Nodeclass* l_pcClass : *l_cGame.Tree().Graph()->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        std::set<KR_Data*> l_setSources;
        for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) {
          KR_Data* l_pcSource = l_pcEdge->GetSource();
          if (!l_setSources.insert(l_pcSource).second) l_bDrawable = false;
          const wxString l_sClass = l_pcNode->GetClassName();
          const wxString l_sSource = l_pcSource->GetClassName();
          const bool l_bSourceIsEvent = l_sSource.EndsWith(wxT("Event"));
          if ((l_sClass == wxT("Intermediate Event") || l_sClass == wxT("Top Event")) && l_bSourceIsEvent)
            l_bDrawable = false;
        }
        if (l_pcNode->GetClassName() == wxT("COND-Parameter"))
          FaultTreeGame::SetStatus(l_pcNode, 1, wxT("Condition is complied"));
      }
    if (!l_bDrawable) continue;
    ++l_nTrees;
    const ds_test::FaultTreeTable l_cTable = ds_test::FaultTreeTruthTable(l_pcTop);
    for (uint64_t l_nState = 0; l_nState < l_cTable.m_vRows.size(); l_nState += 3) {
      SCOPED_TRACE(l_nState);
      const auto l_mFailed = ds_test::LeafState(l_cTable.m_vLeaves, l_nState);
      for (KR_DS_Node* l_pcLeaf : l_cGame.Tree().Leaves()) {
        long l_nId = 0;
        l_pcLeaf->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
        FaultTreeGame::SetStatus(l_pcLeaf, l_mFailed.count(l_nId) && l_mFailed.at(l_nId) ? 1 : 0);
      }
      KR_DS_FTreePedAnimation* l_pcGame = l_cGame.Start();
      ASSERT_NE(nullptr, l_pcGame);
      l_pcGame->SetStepping(l_nState % 2 ? KR_ANIM_STEP_MAXIMUM : KR_ANIM_STEP_SINGLE);
      bool l_bEnded = false;
      for (int l_nPlay = 0; l_nPlay < 60 && !l_bEnded; ++l_nPlay) {
        ASSERT_GE(l_cGame.Play(), 0);
        for (const std::string& l_sShown : Messages()) l_bEnded |= l_sShown == g_pchNoGates;
      }
      ASSERT_TRUE(l_bEnded);
      EXPECT_EQ(l_cTable.m_vRows[l_nState] ? 1 : 0, Status(l_pcTop));
      l_cGame.Stop();
    }
  }
  EXPECT_GT(l_nTrees, 10);
}
