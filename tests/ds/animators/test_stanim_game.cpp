// The stochastic token game on small nets with the real simulator at fixed seeds: the choice
// between rates, immediate transitions first, the forms in which schedules and arc weights reach
// the simulator, clicks that leave the simulated time alone, play beyond the simulated time 1000,
// wrong formulas refusing the game, a place without marking refusing the start, and a clicked
// coarse node in Maximum mode.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "TimerTick.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "krsim/Gillespie.h"

namespace {

using korvel_test::AnimNet;
using korvel_test::Messages;

// The fixture holds an empty KR_DS_EventSPN net and the helpers that fill and start it. Tests
// drive the game in two ways: Choose asks the simulator directly for the next transition, while
// StepOnce, OnTimer and RunUntilStopped play real firings. Choose needs a Reload first; a step
// does a pending reload by itself. Random numbers come from two places, KR_MTRand and the
// simulator, and both get fixed seeds so that a run can be repeated.
class StGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes away what earlier tests have shown, since tests here require Messages() to be empty or
    // to hold exactly one text.
    korvel_test::TakeShownDialogs();
    KR_MTRand().seed(7u);
  }
  // A transition of the class with its first value set's cells from column 1 on.
  KR_DS_Node* Trans(const wxString& p_sClass, const std::string& p_sName, std::vector<wxString> p_asCells) {
    // The argument of NewElement is a net number: 1 here, the number of a subnet in the coarse
    // node test.
    KR_DS_Node* l_pcNode = m_cNet.Graph()->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
    KR_DS_ColListAttribute* l_pcSets = Sets(l_pcNode);
    // Column 0 holds the name of the value set, so the cells move up by one: {"0", "5", "100"}
    // land in columns 1, 2 and 3.
    for (unsigned l_nColumn = 0; l_nColumn < p_asCells.size(); ++l_nColumn)
      l_pcSets->SetCell(0u, l_nColumn + 1, p_asCells[l_nColumn]);
    return l_pcNode;
  }
  // P -weight-> t (rate 1) -> Q.
  KR_DS_Node* Chain(long p_nMarking, const char* p_pchWeight = "1") {
    KR_DS_Node* l_pcT = Trans(wxT("Transition"), "t", {wxT("1")});
    m_cNet.Arc(m_cNet.Place("P", p_nMarking), l_pcT, p_pchWeight);
    m_cNet.Arc(l_pcT, m_cNet.Place("Q", 0), "1");
    return l_pcT;
  }
  // Looks for the value sets under three list names in turn and returns the first that exists, or
  // null. Trans and its callers write through the result unchecked, so the class given to Trans
  // must have one of these lists.
  static KR_DS_ColListAttribute* Sets(KR_DS_Node* p_pcNode) {
    for (const wxChar* l_pchList : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
      if (auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(l_pchList)))
        return l_pcSets;
    return nullptr;
  }
  // Adds a constant with one value to the net. It has to be called before Start, because the
  // formulas are checked when the game starts.
  KR_DS_Metadata* Constant(const wxString& p_sName, const wxString& p_sValue, const wxString& p_sGroup = wxT("all")) {
    KR_DS_Metadata* l_pcConstant = m_cNet.Graph()->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(p_sGroup, false);
    auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
    l_pcValues->SetCell(0u, 1u, p_sValue);
    // Comes after the cells are filled, so that the next lookup in the registry sees the finished
    // constant.
    m_cNet.Graph()->GetFunctionRegistry()->invalidate();
    return l_pcConstant;
  }
  // The game with the simulator's seed set; null when the registry refused it.
  KR_DS_StAnimation* Start(unsigned p_nSeed = 11) {
    // The simulator belongs to the game, so its seed can be set only once the game exists and
    // before the first Reload or step uses it.
    auto* l_pcGame = dynamic_cast<KR_DS_StAnimation*>(m_cNet.Start());
    if (l_pcGame)
      l_pcGame->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(
          wxString::Format(wxT("%u"), p_nSeed));
    return l_pcGame;
  }
  // The name of the transition the simulator lets fire next; empty for none.
  std::string Choose(KR_DS_StAnimation* p_pcGame) {
    // A negative index means that nothing can fire and becomes the empty name. Other indices
    // follow the order of the simulator's own transition names, and at() throws if the two ever
    // disagree.
    const int l_nIndex = p_pcGame->ChooseTransition();
    if (l_nIndex < 0) return std::string();
    return std::string(p_pcGame->GetSimulator()->GetTransitionNames().at(size_t(l_nIndex)).utf8_str());
  }
  // Changes the running game's marking through the place animator, found by comparing node
  // pointers; the node's marking attribute is not written here.
  void SetMarking(KR_DS_StAnimation* p_pcGame, const std::string& p_sPlace, long p_nMarking) {
    for (KR_DS_PlaceAnimator* l_pcPlace : p_pcGame->GetPlaces())
      if (l_pcPlace->GetNode() == m_cNet.Node(p_sPlace)) l_pcPlace->SetMarking(p_nMarking);
  }

  AnimNet m_cNet{new KR_DS_EventSPN};
};

class StGameSeeds : public StGame, public ::testing::WithParamInterface<unsigned> {};

// Rates 1 and 3 on one place: the second is chosen with probability 3/4. Over 4000 choices the
// share's standard deviation is 0.0068; the bound 0.03 is 4.4 of them.
TEST_P(StGameSeeds, RatesOneAndThreeAreChosenOneToThree) {
  // A million tokens keep both transitions supplied through the 4000 choices. The rates are plain
  // numbers, so this amount does not scale them.
  KR_DS_Node* l_pcP = m_cNet.Place("P", 1000000);
  KR_DS_Node* l_pcQ = m_cNet.Place("Q", 0);
  for (const auto& l_rcRate : {std::make_pair("slow", wxT("1")), std::make_pair("fast", wxT("3"))}) {
    KR_DS_Node* l_pcT = Trans(wxT("Transition"), l_rcRate.first, {l_rcRate.second});
    m_cNet.Arc(l_pcP, l_pcT, "1");
    m_cNet.Arc(l_pcT, l_pcQ, "1");
  }
  KR_DS_StAnimation* l_pcGame = Start(GetParam());
  ASSERT_NE(nullptr, l_pcGame);
  // No step is taken in this test, so the net has to be handed to the simulator explicitly.
  ASSERT_TRUE(l_pcGame->Reload());
  int l_nFast = 0;
  double l_dLast = 0;
  const int l_nDraws = 4000;
  for (int l_n = 0; l_n < l_nDraws; ++l_n) {
    const std::string l_sName = Choose(l_pcGame);
    ASSERT_TRUE(l_sName == "slow" || l_sName == "fast") << l_sName;
    l_nFast += l_sName == "fast";
    // Equal times are accepted; the check is that the simulated time never runs backward from one
    // choice to the next.
    ASSERT_GE(l_pcGame->GetSimulatedTime(), l_dLast);
    l_dLast = l_pcGame->GetSimulatedTime();
  }
  EXPECT_NEAR(0.75, double(l_nFast) / l_nDraws, 0.03);
  // The status line: the time with six decimals, two blanks, a colon, two blanks, the name.
  const std::string l_sStatus(l_pcGame->GetStatus().utf8_str());
  EXPECT_TRUE(std::regex_match(l_sStatus, std::regex("[0-9]+\\.[0-9]{6}  :  (slow|fast)"))) << l_sStatus;
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, StGameSeeds, ::testing::Values(1u, 7u, 12345u));

TEST_F(StGame, AnImmediateTransitionFiresBeforeAnyTimedOne) {
  KR_DS_Node* l_pcP = m_cNet.Place("P", 2);
  // With two tokens, mass action gives a rate of 1000 * 2 = 2000, a mean wait of 0.0005. Even this
  // fast rival must not win against the immediate transition.
  KR_DS_Node* l_pcFast = Trans(wxT("Transition"), "fast", {wxT("MassAction(1000)")});
  KR_DS_Node* l_pcNow = Trans(wxT("Immediate Transition"), "now", {wxT("1")});
  m_cNet.Arc(l_pcP, l_pcFast, "1");
  m_cNet.Arc(l_pcFast, m_cNet.Place("Q", 0), "1");
  m_cNet.Arc(l_pcP, l_pcNow, "1");
  m_cNet.Arc(l_pcNow, m_cNet.Place("R", 0), "1");
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // Each step moves one token, so P goes 2, 1, 0 and all of it must arrive in R. Immediate firings
  // take no time, so the clock stays at 0.
  for (int l_nStep = 0; l_nStep < 2; ++l_nStep) ASSERT_TRUE(m_cNet.StepOnce(0));
  EXPECT_EQ(0, m_cNet.Marking("P"));
  EXPECT_EQ(0, m_cNet.Marking("Q"));
  EXPECT_EQ(2, m_cNet.Marking("R"));
  EXPECT_DOUBLE_EQ(0.0, l_pcGame->GetSimulatedTime());
  EXPECT_TRUE(Messages().empty());
}

// Begin 0, repetition 5, end 100 reach the simulator as FixedTimedFiring_Periodic(0,5,100) of
// kind 4: the transition fires at 0, 5, 10, ...
TEST_F(StGame, AScheduleFiresAtItsPeriod) {
  KR_DS_Node* l_pcS = Trans(wxT("Scheduled Transition"), "tick", {wxT("0"), wxT("5"), wxT("100")});
  // Nothing leads into tick, so no marking can hold it back and the schedule alone decides its
  // times.
  m_cNet.Arc(l_pcS, m_cNet.Place("Q", 0), "1");
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  ASSERT_TRUE(l_pcGame->Reload());
  for (double l_dTime : {0.0, 5.0, 10.0, 15.0}) {
    ASSERT_EQ("tick", Choose(l_pcGame));
    EXPECT_DOUBLE_EQ(l_dTime, l_pcGame->GetSimulatedTime());
  }
}

// A weight that is a number reaches the simulator as that number, any other text as a formula
// it evaluates with the constants: k*2 with k = 2 needs four tokens.
struct WeightCase {
  const char* name;
  const char* weight;
  // The smallest marking of P at which t can fire. The test tries one less as well: 1 and 2 for
  // the number, 3 and 4 for the formula.
  long needed;
};
class StGameWeights : public StGame, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(StGameWeights, ArcWeightsAsNumbersAndAsFormulas) {
  Constant(wxT("k"), wxT("2"));
  // P starts empty; the markings that matter are set below, once the game is loaded.
  Chain(0, GetParam().weight);
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  ASSERT_TRUE(l_pcGame->Reload());
  // Set after Reload, so the simulator must take the present marking from the animators and not
  // the one the net was loaded with.
  SetMarking(l_pcGame, "P", GetParam().needed - 1);
  EXPECT_EQ("", Choose(l_pcGame));
  SetMarking(l_pcGame, "P", GetParam().needed);
  EXPECT_EQ("t", Choose(l_pcGame));
}

INSTANTIATE_TEST_SUITE_P(Weights, StGameWeights,
                         ::testing::Values(WeightCase{"Number", "2", 2}, WeightCase{"Formula", "k*2", 4}),
                         [](const ::testing::TestParamInfo<WeightCase>& p_rcInfo) { return p_rcInfo.param.name; });

TEST_F(StGame, AClickFiresWithoutAdvancingTheSimulatedTime) {
  KR_DS_Node* l_pcT = Chain(5);
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // The first firing comes from the simulator and moves its clock, so that a clock left alone by
  // the click can be told from one still at 0.
  ASSERT_TRUE(m_cNet.StepOnce(0));
  ASSERT_EQ(1, m_cNet.Marking("Q"));
  const double l_dTime = l_pcGame->GetSimulator()->GetCurrentTime();
  const wxString l_sStatus = l_pcGame->GetStatus();
  EXPECT_GT(l_dTime, 0.0);
  // The click just begins the firing; the ticks of RunUntilStopped complete it. P goes from 4 to 3
  // and Q from 1 to 2.
  ASSERT_TRUE(l_pcGame->OnLeftClick(l_pcT));
  ASSERT_TRUE(m_cNet.RunUntilStopped());
  EXPECT_EQ(3, m_cNet.Marking("P"));
  EXPECT_EQ(2, m_cNet.Marking("Q"));
  // Compared exactly, without a tolerance, because a clicked firing must not touch the value at
  // all.
  EXPECT_EQ(l_dTime, l_pcGame->GetSimulator()->GetCurrentTime());
  EXPECT_EQ(l_sStatus, l_pcGame->GetStatus());
  EXPECT_TRUE(Messages().empty());
}

// A cycle of two transitions plays on past the simulated time 1000, the simulator's interval end.
TEST_F(StGame, PlayGoesOnPastTheIntervalEnd) {
  KR_DS_Node* l_pcA = m_cNet.Place("A", 1);
  KR_DS_Node* l_pcB = m_cNet.Place("B", 0);
  // A rate of 0.5 means a mean wait of 2, so reaching 1100 takes about 550 firings.
  KR_DS_Node* l_pcThere = Trans(wxT("Transition"), "there", {wxT("0.5")});
  KR_DS_Node* l_pcBack = Trans(wxT("Transition"), "back", {wxT("0.5")});
  m_cNet.Arc(l_pcA, l_pcThere, "1");
  m_cNet.Arc(l_pcThere, l_pcB, "1");
  m_cNet.Arc(l_pcB, l_pcBack, "1");
  m_cNet.Arc(l_pcBack, l_pcA, "1");
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  // With single steps off, the timer goes on to the next firing instead of stopping after one.
  l_pcGame->SetSingleStep(false);
  ASSERT_TRUE(l_pcGame->StartTimer());
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  // The tick limit keeps the loop finite if the clock stands still. It leaves room for about 700
  // ticks a firing.
  for (int l_nTick = 0; l_nTick < 400000 && l_pcGame->GetSimulatedTime() <= 1100; ++l_nTick)
    l_pcGame->OnTimer(l_cEvent);
  EXPECT_GT(l_pcGame->GetSimulatedTime(), 1100);
  EXPECT_TRUE(l_pcGame->IsTimerRunning());
  l_pcGame->StopTimer();
  // The loop may end with the token on either side, so the sum is checked: the cycle neither makes
  // nor loses one.
  EXPECT_EQ(1, m_cNet.Marking("A") + m_cNet.Marking("B"));
  EXPECT_TRUE(Messages().empty());
}

// Play stops with the dead-state notice both when no transition has concession and when the
// simulator finds nothing that can fire (a rate of 0).
struct DeadCase {
  const char* name;
  long marking;
  const wxChar* rate;
};
class StGameDead : public StGame, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(StGameDead, PlayStopsWithTheDeadStateNotice) {
  KR_DS_Node* l_pcT = Chain(GetParam().marking);
  // Chain has written rate 1; it is replaced before Start, when the game takes in the formulas.
  Sets(l_pcT)->SetCell(0u, 1u, GetParam().rate);
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetSingleStep(false);
  ASSERT_TRUE(l_pcGame->StartTimer());
  ASSERT_TRUE(m_cNet.RunUntilStopped());
  // The whole list is compared, so the notice must appear once and nothing else with it.
  EXPECT_EQ(std::vector<std::string>{"Dead state: there are no more enabled transitions"}, Messages());
  EXPECT_EQ(GetParam().marking, m_cNet.Marking("P"));
  EXPECT_EQ(0, m_cNet.Marking("Q"));
}

INSTANTIATE_TEST_SUITE_P(Dead, StGameDead,
                         ::testing::Values(DeadCase{"NoConcession", 0, wxT("1")},
                                           DeadCase{"RateZero", 2, wxT("0")}),
                         [](const ::testing::TestParamInfo<DeadCase>& p_rcInfo) { return p_rcInfo.param.name; });

// Row 0 of t1 is correct and stays active. The game is refused all the same, with one message for
// each wrong formula, so value sets that are not active are checked too.
TEST_F(StGame, WrongFormulasInThreeSetsRefuseTheGame) {
  KR_DS_Node* l_pcP = m_cNet.Place("P", 1);
  KR_DS_Node* l_pcT1 = Trans(wxT("Transition"), "t1", {wxT("MassAction(1)")});
  KR_DS_ColListAttribute* l_pcSets = Sets(l_pcT1);
  for (const wxChar* l_pchWrong : {wxT("1+"), wxT("P*(2")}) {
    const unsigned l_nRow = l_pcSets->AppendEmptyRow();
    l_pcSets->SetCell(l_nRow, 0u, wxT("wrong"));
    l_pcSets->SetCell(l_nRow, 1u, l_pchWrong);
  }
  KR_DS_Node* l_pcT2 = Trans(wxT("Deterministic Transition"), "t2", {wxT("nosuchname")});
  m_cNet.Arc(l_pcP, l_pcT1, "1");
  m_cNet.Arc(l_pcP, l_pcT2, "1");
  // Created after the net is built, so that it catches what Start and the mode switch log.
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(nullptr, Start());
  int l_nWrong = 0;
  int l_nFailed = 0;
  for (const korvel_test::LoggedLine& l_rcLine : l_cLog.Lines()) {
    if (l_rcLine.level != wxLOG_Error) continue;
    // A found text adds 1, a missing one 0. The three hits are "1+", "P*(2" and nosuchname; the
    // closing line about the failed start must come once, not once per formula.
    l_nWrong += l_rcLine.text.find("\" is incorrect. \n\nOccured problems:\n\n") != std::string::npos;
    l_nFailed += l_rcLine.text.find("Initialisation failed.") != std::string::npos;
  }
  EXPECT_EQ(3, l_nWrong);
  EXPECT_EQ(1, l_nFailed);
  // The message quotes the formula in the form given to the simulator, with the cell wrapped in
  // TimedFiring().
  EXPECT_TRUE(l_cLog.Contains("t2: The formula \"TimedFiring(nosuchname)\" is incorrect."));
  // The regular way into animation mode must fail as well and leave the mode off.
  EXPECT_FALSE(KR_Core::Instance()->SetAnimMode(true, m_cNet.Graph()));
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
}

TEST_F(StGame, APlaceWithoutMarkingRefusesTheStart) {
  Chain(3);
  KR_DS_Node* l_pcBare = m_cNet.Place("bare", 0);
  // RemoveAttribute hands the attribute back to the caller, who deletes it.
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("Marking")));
  KR_DS_StAnimation* l_pcGame = Start();
  // The formulas are correct, so the game itself is created; the missing marking is noticed when
  // the net is loaded.
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_FALSE(l_pcGame->Reload());
  EXPECT_TRUE(l_pcGame->IsRestartPending());
  // The step ends normally although its reload fails: no token moves, and the restart stays
  // pending so that a later start tries again.
  ASSERT_TRUE(m_cNet.StepOnce(0));
  EXPECT_EQ(3, m_cNet.Marking("P"));
  EXPECT_EQ(0, m_cNet.Marking("Q"));
  EXPECT_TRUE(l_pcGame->IsRestartPending());
}

TEST_F(StGame, AResetMakesTheNextStartReload) {
  Chain(3);
  KR_DS_StAnimation* l_pcGame = Start();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_EQ(wxT("Start ..."), l_pcGame->GetStatus());
  ASSERT_TRUE(l_pcGame->Reload());
  ASSERT_TRUE(m_cNet.StepOnce(0));
  ASSERT_TRUE(m_cNet.StepOnce(0));
  // Kept to compare with the first firing after the reset.
  const double l_dTwoSteps = l_pcGame->GetSimulatedTime();
  EXPECT_FALSE(l_pcGame->IsRestartPending());
  l_pcGame->OnReset();
  EXPECT_TRUE(l_pcGame->IsRestartPending());
  EXPECT_EQ(wxT("Start new animation ..."), l_pcGame->GetStatus());
  EXPECT_EQ(3, m_cNet.Marking("P"));
  ASSERT_TRUE(m_cNet.StepOnce(0));
  // The time started again at 0.
  EXPECT_LT(l_pcGame->GetSimulatedTime(), l_dTwoSteps);
  EXPECT_FALSE(l_pcGame->IsRestartPending());
}

// Two transitions of a clicked coarse node compete for one token: Maximum mode lets both fire
// only when there is enough, so the place never goes below 0.
TEST_F(StGame, AClickedCoarseNodeInMaximumModeNeverTakesTokensTwice) {
  // The order in which the two rivals are tried can depend on the random numbers, so a hundred
  // seeds are played, each on a net of its own.
  for (uint32_t l_nSeed = 1; l_nSeed <= 100; ++l_nSeed) {
    SCOPED_TRACE(testing::Message() << "seed " << l_nSeed);
    KR_MTRand().seed(l_nSeed);
    AnimNet l_cNet(new KR_DS_EventSPN);
    KR_DS_Node* l_pcCoarse = l_cNet.Graph()->GetNodeclass(wxT("Coarse Transition"))->NewElement(1);
    ASSERT_NE(nullptr, l_pcCoarse);
    ASSERT_NE(nullptr, l_pcCoarse->GetCoarse());
    // Transitions created with this number lie inside the coarse node, which is how a click on it
    // reaches them.
    const unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
    KR_DS_Node* l_pcP = l_cNet.Place("p", 1);
    for (const char* l_pchName : {"t1", "t2"}) {
      KR_DS_Node* l_pcT = l_cNet.Graph()->GetNodeclass(wxT("Transition"))->NewElement(l_nSubnet);
      l_pcT->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(l_pchName), true);
      l_cNet.Arc(l_pcP, l_pcT, "1");
      l_cNet.Arc(l_pcT, l_cNet.Place(std::string("o") + l_pchName, 0), "1");
    }
    auto* l_pcGame = dynamic_cast<KR_DS_StAnimation*>(l_cNet.Start());
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcCoarse));
    ASSERT_TRUE(l_cNet.RunUntilStopped());
    // Exactly one rival may fire: p goes from 1 to 0 and one of ot1 and ot2 receives a token. If
    // both fired, p would be -1 and the sum 2.
    EXPECT_EQ(0, l_cNet.Marking("p"));
    EXPECT_EQ(1, l_cNet.Marking("ot1") + l_cNet.Marking("ot2"));
    EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
