// The place/transition firing protocol through the token game: one step forward and back on
// small nets of each class, conflicts solved at random, auto-concurrency, the modulo rule with
// its notice, clicks and the dead-state texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../AnimNets.h"
#include "TimerTick.h"
#include "DialogAnswers.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

using korvel_test::AnimNet;
using korvel_test::Messages;

class AnimFiring : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    // Tests that do not seed for themselves get the same random choices in each run.
    KR_MTRand().seed(7u);
  }
};

// A chain p -(2)-> t -(3)-> q with p holding 5.
struct Chain {
  AnimNet net{new KR_DS_SimplePed()};
  // The numbers allow exactly two firings: p goes 5, 3, 1 and q goes 0, 3, 6, and then 1 token is
  // less than the weight 2. Several tests below count on this.
  Chain() {
    KR_DS_Node* l_pcP = net.Place("p", 5);
    KR_DS_Node* l_pcT = net.Transition("t");
    KR_DS_Node* l_pcQ = net.Place("q", 0);
    net.Arc(l_pcP, l_pcT, "2");
    net.Arc(l_pcT, l_pcQ, "3");
  }
};

TEST_F(AnimFiring, StepForwardThenBackwardRestoresTheMarking) {
  Chain l_cChain;
  KR_DS_PedAnimation* l_pcGame = l_cChain.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  ASSERT_TRUE(l_cChain.net.StepOnce(0));
  EXPECT_EQ(3, l_cChain.net.Marking("p"));
  EXPECT_EQ(3, l_cChain.net.Marking("q"));
  EXPECT_EQ(1, l_pcGame->GetStepCounter());
  // Backward the arcs work the other way round: t takes 3 from q, leaving 0, and gives 2 to p,
  // making 5. The step counter goes down with it.
  ASSERT_TRUE(l_cChain.net.StepOnce(1));
  EXPECT_EQ(5, l_cChain.net.Marking("p"));
  EXPECT_EQ(0, l_cChain.net.Marking("q"));
  EXPECT_EQ(0, l_pcGame->GetStepCounter());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AnimFiring, TheStepTakesTokensInTheFirstHalfAndGivesThemAtTheEnd) {
  Chain l_cChain;
  KR_DS_PedAnimation* l_pcGame = l_cChain.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetSingleStep(true);
  ASSERT_TRUE(l_pcGame->StartTimer());
  // The event is made by hand and passed straight to OnTimer, so exactly one tick runs and the
  // step can be looked at half way, without waiting for a real timer.
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  l_pcGame->OnTimer(l_cEvent);
  // After the first tick the input has been taken, 5 - 2 = 3, while the 3 tokens for q are still
  // to come. In between, the marking is that of neither the old nor the new state.
  EXPECT_EQ(3, l_cChain.net.Marking("p"));
  EXPECT_EQ(0, l_cChain.net.Marking("q"));
  EXPECT_EQ(1u, l_pcGame->GetStepTransitions().size());
  // Stopping mid-step completes it.
  EXPECT_TRUE(l_pcGame->StopTimer());
  EXPECT_EQ(3, l_cChain.net.Marking("q"));
  // Tick 0 means that no step is left half done, so the next one begins from its start.
  EXPECT_EQ(0u, l_pcGame->GetTick());
}

TEST_F(AnimFiring, TwoConsumersOfTooFewTokensNeverBothFire) {
  for (KR_ANIM_STEP_T l_nMode : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_INTERMEDIATE}) {
    int l_nFirstWins = 0;
    // A wrong answer to the conflict might show for some random orders only, so the same small net
    // is built anew and played with 100 seeds in each mode.
    for (uint32_t l_nSeed = 1; l_nSeed <= 100; ++l_nSeed) {
      SCOPED_TRACE(testing::Message() << "mode " << l_nMode << " seed " << l_nSeed);
      KR_MTRand().seed(l_nSeed);
      AnimNet l_cNet(new KR_DS_SimplePed());
      KR_DS_Node* l_pcP = l_cNet.Place("p", 2);
      KR_DS_Node* l_pcT1 = l_cNet.Transition("t1");
      KR_DS_Node* l_pcT2 = l_cNet.Transition("t2");
      // Each transition needs both tokens of p. If both fired, p would fall to -2 and the outputs
      // would hold 2 together.
      l_cNet.Arc(l_pcP, l_pcT1, "2");
      l_cNet.Arc(l_pcP, l_pcT2, "2");
      l_cNet.Arc(l_pcT1, l_cNet.Place("o1", 0), "1");
      l_cNet.Arc(l_pcT2, l_cNet.Place("o2", 0), "1");
      KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
      ASSERT_NE(nullptr, l_pcGame);
      l_pcGame->SetStepping(l_nMode);
      ASSERT_TRUE(l_cNet.StepOnce(0));
      EXPECT_EQ(0, l_cNet.Marking("p"));
      EXPECT_EQ(1, l_cNet.Marking("o1") + l_cNet.Marking("o2"));
      // The output place holds 1 if t1 won and 0 if t2 did, so the sum counts the wins of t1.
      l_nFirstWins += l_cNet.Marking("o1");
      // The net is dead now; the next step changes nothing.
      ASSERT_TRUE(l_cNet.StepOnce(0));
      EXPECT_EQ(0, l_cNet.Marking("p"));
      EXPECT_EQ(1, l_cNet.Marking("o1") + l_cNet.Marking("o2"));
      // The list holds this one text, so the first step, where a transition did fire, has shown
      // nothing.
      EXPECT_EQ(std::vector<std::string>{"Dead state: there are no enabled transitions"},
                Messages());
    }
    // Both sides win sometimes.
    EXPECT_GT(l_nFirstWins, 10);
    // The two bounds are wide on purpose of being stable: 11 to 89 wins out of 100 pass, while a
    // fixed preference for one transition would give 0 or 100.
    EXPECT_LT(l_nFirstWins, 90);
  }
}

TEST_F(AnimFiring, AClickedCoarseTransitionsInsideStillCompete) {
  for (uint32_t l_nSeed = 1; l_nSeed <= 200; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "seed " << l_nSeed);
    KR_MTRand().seed(l_nSeed);
    AnimNet l_cNet(new KR_DS_SimplePed());
    KR_DS_Node* l_pcCoarse =
        l_cNet.Graph()->GetNodeclass(wxT("Coarse Transition"))->NewElement(1);
    ASSERT_NE(nullptr, l_pcCoarse);
    ASSERT_NE(nullptr, l_pcCoarse->GetCoarse());
    // A coarse transition brings its own subnet, and this number says which. The two transitions
    // are created in that subnet, while their arcs join them to places made through the helper.
    const unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
    KR_DS_Node* l_pcP = l_cNet.Place("p", 1);
    for (const char* l_pchName : {"t1", "t2"}) {
      KR_DS_Node* l_pcT = l_cNet.Graph()->GetNodeclass(wxT("Transition"))->NewElement(l_nSubnet);
      l_cNet.Arc(l_pcP, l_pcT, "1");
      // The transitions get no names here; the loop text only tells their output places apart, as
      // ot1 and ot2.
      l_cNet.Arc(l_pcT, l_cNet.Place(std::string("o") + l_pchName, 0), "1");
    }
    KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    // The click is made on the coarse node but is meant for the transitions inside it. Being
    // clicked must not free them from the rules of concession: p has one token, so only one of the
    // two may take it.
    EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcCoarse));
    // A click starts the game and returns; the step is done only once the timer has stopped.
    ASSERT_TRUE(l_cNet.RunUntilStopped());
    EXPECT_EQ(0, l_cNet.Marking("p"));
    EXPECT_EQ(1, l_cNet.Marking("ot1") + l_cNet.Marking("ot2"));
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(AnimFiring, SingleModeFiresOneOfTwoEnabledTransitions) {
  AnimNet l_cNet(new KR_DS_SimplePed());
  KR_DS_Node* l_pcT1 = l_cNet.Transition("t1");
  KR_DS_Node* l_pcT2 = l_cNet.Transition("t2");
  l_cNet.Arc(l_cNet.Place("a", 1), l_pcT1, "1");
  l_cNet.Arc(l_cNet.Place("b", 1), l_pcT2, "1");
  KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetStepping(KR_ANIM_STEP_SINGLE);
  ASSERT_TRUE(l_cNet.StepOnce(0));
  // The two transitions share no place, so both could fire together. That one token is left is due
  // to the mode alone.
  EXPECT_EQ(1, l_cNet.Marking("a") + l_cNet.Marking("b"));
  // In Maximum mode the same net would use up everything enabled, so the transition passed over
  // before now fires and the sum falls from 1 to 0.
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  ASSERT_TRUE(l_cNet.StepOnce(0));
  EXPECT_EQ(0, l_cNet.Marking("a") + l_cNet.Marking("b"));
}

TEST_F(AnimFiring, IntermediateFiresALoneEnabledTransitionEveryStep) {
  AnimNet l_cNet(new KR_DS_SimplePed());
  KR_DS_Node* l_pcT = l_cNet.Transition("t");
  l_cNet.Arc(l_cNet.Place("a", 20), l_pcT, "1");
  l_cNet.Arc(l_pcT, l_cNet.Place("b", 0), "1");
  KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetStepping(KR_ANIM_STEP_INTERMEDIATE);
  // With a single candidate there is nothing to choose between, so the step must not come out
  // empty. One skipped step would leave b behind the loop counter, and the tokens in a last for
  // exactly these 20 steps.
  for (long l_nStep = 1; l_nStep <= 20; ++l_nStep) {
    ASSERT_TRUE(l_cNet.StepOnce(0));
    EXPECT_EQ(l_nStep, l_cNet.Marking("b"));
  }
}

TEST_F(AnimFiring, AutoConcurrencyFiresAsOftenAsTheInputsAllow) {
  struct Case {
    const char* name;
    long first, second;            // markings of the two input places
    const char *w1, *w2;           // weights of their arcs (empty: no second input)
    long afterFirst, afterSecond;  // markings after one step
    const char* out;               // weight of the arc to the output place
    long produced;                 // tokens in the output place
  };
  // The number of firings is the smallest whole quotient of marking and weight over the inputs.
  // With 5 over 2 and 7 over 3 both give 2, so 5 - 4 = 1 and 7 - 6 = 1 stay, and an output weight
  // of 3 produces 2 * 3 = 6. A weight of 0 sets no limit and cannot be divided by; it counts as
  // one firing. With 1 token for a weight of 2 the quotient is 0, and the 9 tokens of the other
  // place do not help.
  const Case l_cCases[] = {
      {"3 tokens, weight 1", 3, 0, "1", "", 0, 0, "1", 3},
      {"5 over 2 and 7 over 3", 5, 7, "2", "3", 1, 1, "1", 2},
      {"two firings give the output weight twice", 5, 7, "2", "3", 1, 1, "3", 6},
      {"weight 0 takes nothing and fires once", 3, 0, "0", "", 3, 0, "1", 1},
      {"fewer tokens than the weight", 1, 9, "2", "1", 1, 9, "1", 0},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    AnimNet l_cNet(new KR_DS_SimplePed());
    KR_DS_Node* l_pcT = l_cNet.Transition("t");
    l_cNet.Arc(l_cNet.Place("a", l_rcCase.first), l_pcT, l_rcCase.w1);
    // An empty text means that the second place is not made at all, so its marking may be asked
    // for only under the same condition further down.
    if (*l_rcCase.w2) l_cNet.Arc(l_cNet.Place("b", l_rcCase.second), l_pcT, l_rcCase.w2);
    l_cNet.Arc(l_pcT, l_cNet.Place("out", 0), l_rcCase.out);
    KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    l_pcGame->SetAutoConcurrency(true);
    ASSERT_TRUE(l_cNet.StepOnce(0));
    EXPECT_EQ(l_rcCase.afterFirst, l_cNet.Marking("a"));
    if (*l_rcCase.w2) { EXPECT_EQ(l_rcCase.afterSecond, l_cNet.Marking("b")); }
    EXPECT_EQ(l_rcCase.produced, l_cNet.Marking("out"));
    // Takes away any text shown in this row, such as the one for a step without enabled
    // transitions, before the next row begins.
    Messages();
  }
}

TEST_F(AnimFiring, AutoConcurrencyAmongCompetitorsNeverOverdraws) {
  for (uint32_t l_nSeed = 1; l_nSeed <= 50; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "seed " << l_nSeed);
    KR_MTRand().seed(l_nSeed);
    AnimNet l_cNet(new KR_DS_SimplePed());
    KR_DS_Node* l_pcP = l_cNet.Place("p", 7);
    for (const char* l_pchName : {"t1", "t2", "t3"}) {
      KR_DS_Node* l_pcT = l_cNet.Transition(l_pchName);
      // Three transitions draw on the same 7 tokens with weight 2. Together they may fire at most
      // 3 times, leaving 1, however the firings are shared out; each one counting for itself alone
      // would reach 9.
      l_cNet.Arc(l_pcP, l_pcT, "2");
      l_cNet.Arc(l_pcT, l_cNet.Place(std::string("o") + l_pchName, 0), "1");
    }
    KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    l_pcGame->SetAutoConcurrency(true);
    ASSERT_TRUE(l_cNet.StepOnce(0));
    const long l_nFired = l_cNet.Marking("ot1") + l_cNet.Marking("ot2") + l_cNet.Marking("ot3");
    EXPECT_GE(l_cNet.Marking("p"), 0);
    // Each firing puts one token into an output place and takes two from p, so 3 firings give 1 +
    // 2 * 3 = 7. With the check that p is not negative, this limits the firings to 3 without
    // saying who fires.
    EXPECT_EQ(7, l_cNet.Marking("p") + 2 * l_nFired);
    EXPECT_GE(l_nFired, 1);
  }
}

TEST_F(AnimFiring, ExtendedArcsThroughTheGame) {
  struct Case {
    const char* name;
    const char* arcClass;
    const char* weight;
    long marking;
    bool fixed;
    long after;     // the place after one step
    long produced;  // the output place after one step
  };
  // Read, inhibitor and equal arcs only test the place: a row that fires has the same marking
  // before and after, and only the output place tells that t fired. The inhibitor of weight 3 lets
  // 2 tokens pass and stops 3, so its weight itself is already too many. The fixed place needs its
  // 2 tokens for concession but still holds 5 afterwards.
  const Case l_cCases[] = {
      {"edge", "Edge", "2", 3, false, 1, 1},
      {"read", "Read Edge", "2", 2, false, 2, 1},
      {"read not enough", "Read Edge", "2", 1, false, 1, 0},
      {"inhibitor below", "Inhibitor Edge", "3", 2, false, 2, 1},
      {"inhibitor at", "Inhibitor Edge", "3", 3, false, 3, 0},
      {"equal", "Equal Edge", "2", 2, false, 2, 1},
      {"equal not", "Equal Edge", "2", 3, false, 3, 0},
      {"reset", "Reset Edge", "", 7, false, 0, 1},
      {"fixed edge", "Edge", "2", 5, true, 5, 1},
      {"marking-dependent weight 0", "Edge", "0", 4, false, 4, 1},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    AnimNet l_cNet(new KR_DS_ExtPT());
    KR_DS_Node* l_pcP = l_cNet.Place("p", l_rcCase.marking);
    l_pcP->GetAttribute(wxT("Fixed"))->SetValueString(l_rcCase.fixed ? wxT("1") : wxT("0"), true);
    KR_DS_Node* l_pcT = l_cNet.Transition("t");
    // The arc must exist, because without it t would have no input condition and the rows
    // expecting a firing could pass for the wrong reason.
    ASSERT_NE(nullptr, l_cNet.Arc(l_pcP, l_pcT, l_rcCase.weight, l_rcCase.arcClass));
    l_cNet.Arc(l_pcT, l_cNet.Place("out", 0), "1");
    ASSERT_NE(nullptr, l_cNet.Start());
    ASSERT_TRUE(l_cNet.StepOnce(0));
    EXPECT_EQ(l_rcCase.after, l_cNet.Marking("p"));
    EXPECT_EQ(l_rcCase.produced, l_cNet.Marking("out"));
    Messages();
    // A row that did not fire has nothing to undo. The reset row is left out as well: its arc
    // carries no weight from which the 7 removed tokens could be given back.
    if (l_rcCase.produced == 0 || std::string(l_rcCase.arcClass) == "Reset Edge") continue;
    // Backward undoes it.
    ASSERT_TRUE(l_cNet.StepOnce(1));
    // For the edge row, 1 + 2 gives 3 again; for testing arcs and the fixed place the marking
    // never moved, so the same comparison holds.
    EXPECT_EQ(l_rcCase.marking, l_cNet.Marking("p"));
    EXPECT_EQ(0, l_cNet.Marking("out"));
  }
}

// A modulo net: place p with marking m joined to t by an undirected arc of weight w; the net's
// "Modulo" node holds M (none when the text is empty).
struct ModuloNet {
  AnimNet net{new KR_DS_ModuloNets()};
  ModuloNet(const char* p_pchModulus, long p_nMarking, const char* p_pchWeight) {
    // An empty text makes no modulo node at all, which is a different case from a node with the
    // value 0 and leads to a different notice.
    if (*p_pchModulus) {
      KR_DS_Node* l_pcModulo = net.Graph()->GetNodeclass(wxT("Modulo"))->NewElement(1);
      l_pcModulo->GetAttribute(wxT("Modulo"))->SetValueString(wxString::FromUTF8(p_pchModulus),
                                                               true);
    }
    KR_DS_Node* l_pcP = net.Place("p", p_nMarking);
    KR_DS_Node* l_pcT = net.Transition("t");
    // The undirected arc is the only connection between p and t. If the net leaves it out of
    // account, t has no condition and fires freely.
    net.Arc(l_pcP, l_pcT, p_pchWeight, "Undirected Edge");
    net.Arc(l_pcT, net.Place("out", 0), "1");
  }
};

TEST_F(AnimFiring, ModuloPlacesTakeTheRemainderOfTheirOwnNetsModulus) {
  struct Case {
    const char* name;
    const char* modulus;
    long marking;
    const char* weight;
    long after;
    const char* notice;
  };
  // The new marking is the sum of marking and weight, reduced by the modulus: (3 + 4) % 5 = 2 and
  // (1 + 1) % 2 = 0. The weight 4 is more than the 3 tokens present and the transition fires all
  // the same. With modulus 0 or none there is no remainder to take, so p keeps its 3 tokens.
  const Case l_cCases[] = {
      {"M 5, m 3, w 4", "5", 3, "4", 2, ""},
      {"M 2, m 1, w 1", "2", 1, "1", 0, ""},
      {"M 0 keeps the marking", "0", 3, "4", 3, "The Modulo Value must be greater zero"},
      {"no modulus ignores the arc", "", 3, "4", 3,
       "The Modulo Value must be set: all undireted edges are ignored"},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    // Another net with a bad modulus must not matter.
    ModuloNet l_cOther("0", 1, "1");
    ModuloNet l_cNet(l_rcCase.modulus, l_rcCase.marking, l_rcCase.weight);
    KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
    ASSERT_NE(nullptr, l_pcGame);
    ASSERT_TRUE(l_cNet.net.StepOnce(0));
    EXPECT_EQ(l_rcCase.after, l_cNet.net.Marking("p"));
    const std::vector<std::string> l_vShown = Messages();
    if (*l_rcCase.notice) {
      EXPECT_EQ(std::vector<std::string>{l_rcCase.notice}, l_vShown);
      // The notice does not hold the step back: t has fired and out has its token.
      EXPECT_EQ(1, l_cNet.net.Marking("out"));
      EXPECT_FALSE(l_pcGame->IsTimerRunning());
      // Playing, the notice stops the game after the step it was found in.
      l_pcGame->SetSingleStep(false);
      // The second run starts from the state the first one left, with out at 1. Only one more
      // token may arrive before the notice stops the game, which makes 2.
      ASSERT_TRUE(l_pcGame->StartTimer());
      ASSERT_TRUE(l_cNet.net.RunUntilStopped());
      EXPECT_EQ(std::vector<std::string>{l_rcCase.notice}, Messages());
      EXPECT_EQ(2, l_cNet.net.Marking("out"));
    }
  }
}

TEST_F(AnimFiring, ClicksOnPlacesAndTransitions) {
  Chain l_cChain;
  KR_DS_PedAnimation* l_pcGame = l_cChain.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  KR_DS_Node* l_pcQ = l_cChain.net.Node("q");
  // A right click takes a token away, but the place is empty and its marking must not fall below
  // 0. The click still counts as handled.
  EXPECT_TRUE(l_pcGame->OnRightClick(l_pcQ));
  EXPECT_EQ(0, l_cChain.net.Marking("q"));
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcQ));
  // This extra token stays in q for the rest of the test: firing t makes 1 + 3 = 4, and firing it
  // back leaves 4 - 3 = 1.
  EXPECT_EQ(1, l_cChain.net.Marking("q"));

  // A left click fires the transition once forward, a right click once backward.
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_cChain.net.Node("t")));
  // The markings may be read only after this wait, because the click has merely started the step.
  ASSERT_TRUE(l_cChain.net.RunUntilStopped());
  EXPECT_EQ(3, l_cChain.net.Marking("p"));
  EXPECT_EQ(4, l_cChain.net.Marking("q"));
  EXPECT_TRUE(l_pcGame->OnRightClick(l_cChain.net.Node("t")));
  ASSERT_TRUE(l_cChain.net.RunUntilStopped());
  EXPECT_EQ(5, l_cChain.net.Marking("p"));
  EXPECT_EQ(1, l_cChain.net.Marking("q"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AnimFiring, TheThreeDeadStateTexts) {
  Chain l_cChain;
  KR_DS_PedAnimation* l_pcGame = l_cChain.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // Backward from the start: t cannot fire backward (q is empty).
  EXPECT_TRUE(l_pcGame->OnRightClick(l_cChain.net.Node("t")));
  ASSERT_TRUE(l_cChain.net.RunUntilStopped());
  // A clicked transition that cannot fire gets a text of its own, different from the one for a
  // whole net without candidates.
  EXPECT_EQ(std::vector<std::string>{"This transition is not enabled!"}, Messages());
  EXPECT_EQ(0, l_pcGame->GetStepCounter());
  EXPECT_EQ(5, l_cChain.net.Marking("p"));

  // An ordinary backward step meets the same empty q, but here no transition was picked out, so
  // the general text is shown.
  ASSERT_TRUE(l_cChain.net.StepOnce(1));
  EXPECT_EQ(std::vector<std::string>{"Dead state: there are no enabled transitions"}, Messages());

  // Playing: two steps fire, the third finds the net dead and stops the game.
  l_pcGame->SetDirection(0);
  ASSERT_TRUE(l_pcGame->StartTimer());
  ASSERT_TRUE(l_cChain.net.RunUntilStopped());
  // The word "more" belongs to a game that is playing when it meets the dead state; the single
  // step above got the text without it.
  EXPECT_EQ(std::vector<std::string>{"Dead state: there are no more enabled transitions"},
            Messages());
  EXPECT_EQ(1, l_cChain.net.Marking("p"));
  EXPECT_EQ(6, l_cChain.net.Marking("q"));
  // The third step found nothing to fire and is not counted.
  EXPECT_EQ(2, l_pcGame->GetStepCounter());
}

}  // namespace

namespace {

TEST_F(AnimFiring, HistoryOfTwoStepsThenEveryTransition) {
  // A ring a -> t1 -> b -> t2 -> c -> t3 -> a with one token, and u: x -> y beside it.
  AnimNet l_cNet(new KR_DS_SimplePed());
  KR_DS_Node* l_apcRing[3] = {l_cNet.Place("a", 1), l_cNet.Place("b", 0), l_cNet.Place("c", 0)};
  // The ring closes through the remainder, so t3 leads back to a. The transition u shares no place
  // with it and can fire only once, because nothing returns a token to x.
  for (int l_n = 0; l_n < 3; ++l_n) {
    KR_DS_Node* l_pcT = l_cNet.Transition("t" + std::to_string(l_n + 1));
    l_cNet.Arc(l_apcRing[l_n], l_pcT, "1");
    l_cNet.Arc(l_pcT, l_apcRing[(l_n + 1) % 3], "1");
  }
  KR_DS_Node* l_pcU = l_cNet.Transition("u");
  l_cNet.Arc(l_cNet.Place("x", 1), l_pcU, "1");
  l_cNet.Arc(l_pcU, l_cNet.Place("y", 0), "1");
  KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  // Only the latest two steps are remembered, so of the three steps below the first one is
  // forgotten.
  l_pcGame->SetHistoryDepth(2);
  // Writes the five markings as one digit each, in the order a, b, c, x, y. The starting marking
  // reads 10010; no place ever holds more than one token, so the digits cannot run together.
  auto l_fMarking = [&l_cNet]() {
    std::string l_sMarking;
    for (const char* l_pchPlace : {"a", "b", "c", "x", "y"})
      l_sMarking += std::to_string(l_cNet.Marking(l_pchPlace));
    return l_sMarking;
  };
  // Step 1 fires t1 and u together, giving 01001. After that u is dead, and t2 and t3 move the
  // ring's token on alone.
  const char* l_apchForward[] = {"01001", "00101", "10001"};
  for (const char* l_pchExpected : l_apchForward) {
    ASSERT_TRUE(l_cNet.StepOnce(0));
    EXPECT_EQ(l_pchExpected, l_fMarking());
  }
  EXPECT_EQ(2u, l_pcGame->GetHistorySize());
  EXPECT_EQ(3, l_pcGame->GetStepCounter());
  // The two remembered steps are undone one by one; the third backward step takes every
  // transition that can fire backward: t1 and u together.
  const char* l_apchBackward[] = {"00101", "01001", "10010"};
  // Undoing t3 and then t2 gives one element each, as only one had fired. The third step has no
  // memory to go by; the tokens in b and y let t1 and u fire backward, which happens to be the
  // exact reverse of step 1.
  const size_t l_anFired[] = {1, 1, 2};
  for (int l_n = 0; l_n < 3; ++l_n) {
    ASSERT_TRUE(l_cNet.StepOnce(1));
    EXPECT_EQ(l_apchBackward[l_n], l_fMarking());
    EXPECT_EQ(l_anFired[l_n], l_pcGame->GetSteppedElements().size());
  }
  EXPECT_EQ(0, l_pcGame->GetStepCounter());
  // Below 0 the counter does not go.
  ASSERT_TRUE(l_cNet.StepOnce(1));
  // Even at 0 the ring can still go backward, as a holds the token t3 would take back; no
  // dead-state text appears.
  EXPECT_EQ(0, l_pcGame->GetStepCounter());
  EXPECT_TRUE(Messages().empty());

  // A backward click forgets the history.
  ASSERT_TRUE(l_cNet.StepOnce(0));
  // Two fresh steps fill the history again. They also bring the token back to b, which t1 needs to
  // be fired backward by the click.
  ASSERT_TRUE(l_cNet.StepOnce(0));
  EXPECT_EQ(2u, l_pcGame->GetHistorySize());
  EXPECT_TRUE(l_pcGame->OnRightClick(l_cNet.Node("t1")));
  ASSERT_TRUE(l_cNet.RunUntilStopped());
  EXPECT_EQ(0u, l_pcGame->GetHistorySize());
  Messages();
}

}  // namespace

namespace {

// A weight changed while the game lives counts from the next step on, whichever way it
// changed, through the animators and the flat way alike. The net: p (10) -(in)-> t -(out)-> q,
// one firing a step.
TEST_F(AnimFiring, AWeightChangedBetweenStepsCountsAtTheNextStep) {
  // ValueSet differs from the others: it leaves the weight's text N alone and changes what N
  // stands for.
  enum class Way { Value, CheckedText, UncheckedText, ValueSet };
  struct Case {
    const char* name;
    Way way;
    // p and q after the second step (after the first: 8 and 1, or 8 and 2 with the constant).
    long p;
    long q;
  };
  // In 2 and out 1 become 3 and 4; with the constant both are N, 2 and then 3, and choosing
  // the set loads the markings of the texts again (10 and 0).
  const Case l_acCases[] = {
      {"value stored", Way::Value, 5, 5},
      {"text checked", Way::CheckedText, 5, 5},
      {"text evaluated when read", Way::UncheckedText, 5, 5},
      {"constant's value set chosen", Way::ValueSet, 7, 3},
  };
  for (const Case& l_rcCase : l_acCases) {
    // Both ways of computing a step run through the same rows and must agree. Each run gets a new
    // net, since the one before has changed its weights.
    for (const bool l_bFlat : {false, true}) {
      SCOPED_TRACE(testing::Message() << l_rcCase.name << (l_bFlat ? ", flat" : ", animators"));
      AnimNet l_cNet(new KR_DS_SimplePed());
      KR_DS_ColListAttribute* l_pcSets = nullptr;
      const bool l_bConstant = l_rcCase.way == Way::ValueSet;
      if (l_bConstant) {
        KR_DS_Metadata* l_pcConstant =
            l_cNet.Graph()->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
        ASSERT_NE(nullptr, l_pcConstant);
        l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxT("N"), false);
        l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
        ASSERT_NE(nullptr, l_pcSets);
        // Column 1 holds the value and the row is the value set, so N is 2 in set 0 and 3 in the
        // row appended next.
        l_pcSets->SetCell(0, 1u, wxT("2"));
        l_pcSets->SetCell(l_pcSets->AppendEmptyRow(), 1u, wxT("3"));
        // The cells were changed directly, so the registry is told to forget what it knew before
        // an arc uses N as its weight.
        l_cNet.Graph()->GetFunctionRegistry()->invalidate();
      }
      KR_DS_Node* l_pcT = l_cNet.Transition("t");
      KR_DS_Edge* l_pcIn = l_cNet.Arc(l_cNet.Place("p", 10), l_pcT, l_bConstant ? "N" : "2");
      KR_DS_Edge* l_pcOut = l_cNet.Arc(l_pcT, l_cNet.Place("q", 0), l_bConstant ? "N" : "1");
      KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
      ASSERT_NE(nullptr, l_pcGame);
      l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
      l_pcGame->SetFlatSteps(l_bFlat);
      // The first step runs with the old weights. Whatever the game keeps of them from this step
      // must not be used again in the second.
      ASSERT_TRUE(l_cNet.StepOnce(0));
      EXPECT_EQ(8, l_cNet.Marking("p"));
      EXPECT_EQ(l_bConstant ? 2 : 1, l_cNet.Marking("q"));
      auto l_fWeight = [](KR_DS_Edge* p_pcArc) {
        // The cast gives null if the attribute is of another type; both arcs are checked for that
        // before the loop uses the result without a test.
        return dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcArc->GetAttribute(wxT("Multiplicity")));
      };
      ASSERT_NE(nullptr, l_fWeight(l_pcIn));
      ASSERT_NE(nullptr, l_fWeight(l_pcOut));
      // The input arc gets 3 and the output arc 4. Different numbers show up a change that reached
      // only one side of the transition.
      for (const auto& l_rcChange : {std::make_pair(l_pcIn, 3L), std::make_pair(l_pcOut, 4L)}) {
        KR_DS_MultiplicityAttribute* l_pcWeight = l_fWeight(l_rcChange.first);
        const wxString l_sText = wxString::Format(wxT("%ld"), l_rcChange.second);
        switch (l_rcCase.way) {
          case Way::Value:
            l_pcWeight->SetValue(l_rcChange.second);
            break;
          case Way::CheckedText:
            EXPECT_TRUE(l_pcWeight->SetValueString(l_sText, true));
            break;
          case Way::UncheckedText:
            // The text is stored without a check, so the number behind it is worked out only when
            // the weight is next read.
            l_pcWeight->SetValueString(l_sText, false);
            break;
          case Way::ValueSet:
            break;
        }
      }
      if (l_bConstant) {
        // Groups and their sets are loaded before one is chosen by its index: here group 0 and its
        // second set.
        l_pcGame->LoadGroups();
        l_pcGame->LoadSets();
        ASSERT_TRUE(l_pcGame->ChooseValueSet(0, 1));
      }
      ASSERT_TRUE(l_cNet.StepOnce(0));
      EXPECT_EQ(l_rcCase.p, l_cNet.Marking("p"));
      EXPECT_EQ(l_rcCase.q, l_cNet.Marking("q"));
      Messages();
    }
  }
}

TEST_F(AnimFiring, ConstantGroupsAndTheirValueSetsDriveTheMarking) {
  AnimNet l_cNet(new KR_DS_SimplePed());
  KR_DS_Metadataclass* l_pcConstants = l_cNet.Graph()->GetMetadataclass(KR_DS_META_CONSTANT);
  ASSERT_NE(nullptr, l_pcConstants);
  // Groups alternate A, B, A: two groups; A's value sets are those of its first constant.
  std::vector<KR_DS_ColListAttribute*> l_vSets;
  // The group A comes twice with B between, so counting changes from one constant to the next
  // would find three groups instead of two.
  for (const char* l_pchGroup : {"A", "B", "A"}) {
    KR_DS_Metadata* l_pcConstant = l_pcConstants->NewElement(1);
    ASSERT_NE(nullptr, l_pcConstant);
    l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxString::FromUTF8(l_pchGroup), false);
    l_vSets.push_back(
        dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList"))));
    ASSERT_NE(nullptr, l_vSets.back());
  }
  // The front element is the constant made first, the one whose value list is l_vSets[0]. N
  // therefore gets its values from the rows filled below.
  l_pcConstants->GetElements()->front()->GetAttribute(wxT("Name"))->SetValueString(wxT("N"), false);
  l_vSets[0]->SetCell(0, 1u, wxT("2"));
  const unsigned l_nSecond = l_vSets[0]->AppendEmptyRow();
  // Column 0 takes the name of the value set and column 1 its value.
  l_vSets[0]->SetCell(l_nSecond, 0u, wxT("Second"));
  l_vSets[0]->SetCell(l_nSecond, 1u, wxT("5"));
  // The declarations changed behind the registry's back, as the constant dialog's OK tells it.
  l_cNet.Graph()->GetFunctionRegistry()->invalidate();
  l_cNet.Place("p", 0)->GetAttribute(wxT("Marking"))->SetValueString(wxT("N"), true);

  KR_DS_PedAnimation* l_pcGame = l_cNet.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->LoadGroups();
  ASSERT_EQ(2u, l_pcGame->GetConstantGroups().size());
  EXPECT_EQ(wxT("A"), l_pcGame->GetConstantGroups()[0]);
  EXPECT_EQ(wxT("B"), l_pcGame->GetConstantGroups()[1]);
  l_pcGame->LoadSets();
  // Set 0 is active at the start, so the marking text N gives 2.
  EXPECT_EQ(2, l_cNet.Marking("p"));
  // Choosing the second set makes N 5 and puts the new value into the marking at once, without a
  // step.
  ASSERT_TRUE(l_pcGame->ChooseValueSet(0, 1));
  EXPECT_EQ(1u, l_vSets[0]->GetActiveList());
  EXPECT_EQ(5, l_cNet.Marking("p"));
  // The new marking is also the one a reset gives back.
  ASSERT_TRUE(l_cNet.StepOnce(0));
  l_pcGame->OnReset();
  EXPECT_EQ(5, l_cNet.Marking("p"));
  // Group 0 has two sets and there are two groups, so set 7 and group 5 do not exist. Both are
  // refused by the return value.
  EXPECT_FALSE(l_pcGame->ChooseValueSet(0, 7));
  EXPECT_FALSE(l_pcGame->ChooseValueSet(5, 0));
  Messages();
}

}  // namespace
