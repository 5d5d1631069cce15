// The coloured stochastic token game against a recording simulator: the load of the unfolded
// net in its order, the mapping between coloured and unfolded markings, stepping with a
// scripted simulator (the instance the simulator picks is the binding that fires, the status
// line, the dead-state texts, the ticks), the restart rules (a failed preparation keeps the
// restart pending) and the names of the value sets. Against the real simulator: the game
// behaves as its unfolding.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "../../ColStRecordingPort.h"
#include "../CpnGame.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "krsim/Gillespie.h"

namespace {

using ds_test::ColNet;
using ds_test::RecordingPort;

const char* const TAIL = "\n \n * Not enough tokens in preplaces; \n Or \n * Color is out of range in postplaces.";

// Runs the unfolding as the dialog's "Start" does with the library engine; a number of runs
// can be cancelled first, as the user's "Close" does.
class UnfoldingServices : public KR_UserServices {
 public:
  UnfoldingServices() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~UnfoldingServices() override { KR_UserServices::Install(m_pcPrevious); }
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    ++m_nShown;
    if (m_nCancel > 0) {
      --m_nCancel;
      return wxID_CANCEL;
    }
    p_pcHolder->EditSettings().m_bIDDEngine = true;
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }
  int MessageBox(const wxString& p_sText, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent, int p_nX,
                 int p_nY) override {
    return m_pcPrevious ? m_pcPrevious->MessageBox(p_sText, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY) : wxOK;
  }
  int ChooseBinding(const wxArrayString& p_asBindings) override {
    return m_pcPrevious ? m_pcPrevious->ChooseBinding(p_asBindings) : -1;
  }
  int m_nShown = 0;
  int m_nCancel = 0;

 private:
  KR_UserServices* m_pcPrevious;
};

std::vector<std::string> Messages() {
  std::vector<std::string> l_vTexts;
  for (const auto& l_rcShown : korvel_test::TakeShownDialogs()) l_vTexts.push_back(l_rcShown.message);
  return l_vTexts;
}

// A coloured stochastic net and its game from the core registry.
class ColStGame : public ::testing::Test {
 protected:
  explicit ColStGame(const wxString& p_sDeclarations = wxT(R"(
      colorset: C | enum | a,b
      variable: x | C
  )"))
      : m_cNet(new KR_DS_ColSPN(), p_sDeclarations) {}
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override {
    m_pcGame.reset();
    korvel_test::TakeShownDialogs();
  }

  KR_DS_ColStAnimation* Start(unsigned p_nRefresh = 50, unsigned p_nDuration = 200) {
    m_pcGame = std::make_unique<KR_DS_ColStAnimation>(p_nRefresh, p_nDuration, KR_ANIM_STEP_SINGLE);
    if (!m_pcGame->Initialise(m_cNet.Graph())) m_pcGame.reset();
    return m_pcGame.get();
  }
  // One step from the step button, run to its end; false when it did not end.
  bool StepOnce() {
    m_pcGame->SetDirection(0);
    m_pcGame->SetSingleStep(true);
    if (!m_pcGame->StartTimer()) return false;
    return RunUntilStopped();
  }
  bool RunUntilStopped() {
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 100000; ++l_n) {
      if (!m_pcGame->IsTimerRunning()) return true;
      m_pcGame->OnTimer(l_cTick);
    }
    return false;
  }
  KR_DS_ColStPlaceAnimator* Place(KR_DS_Node* p_pcNode) {
    return dynamic_cast<KR_DS_ColStPlaceAnimator*>(m_pcGame->GetAnimator(p_pcNode, KR_DS_ANIMATOR_PLACE));
  }
  // The place's tokens in the game, "colour:count" joined by ",".
  std::string Tokens(KR_DS_Node* p_pcNode) {
    std::string l_s;
    for (const auto& l_rEntry : Place(p_pcNode)->GetMultiSet().GetMultiSetMap())
      l_s += (l_s.empty() ? "" : ",") + l_rEntry.first.utf8_string() + ":" + std::to_string(l_rEntry.second);
    return l_s;
  }
  // The unfolded marking the coloured markings stand for, in the simulator's order.
  std::vector<long> Unfolded() {
    std::vector<long> l_vMarking(m_pcGame->GetInstanceColors().size(), 0);
    for (KR_DS_ColStPlaceAnimator* l_pcPlace : m_pcGame->GetPlaces()) {
      const wxString l_sName = l_pcPlace->GetNode()->GetAttribute(wxT("Name"))->GetValueString();
      for (const auto& l_rEntry : l_pcPlace->GetMultiSet().GetMultiSetMap()) {
        const auto l_it =
            m_pcGame->GetInstanceIndexes().find(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_sName, l_rEntry.first));
        if (l_it != m_pcGame->GetInstanceIndexes().end()) l_vMarking[size_t(l_it->second)] = l_rEntry.second;
      }
    }
    return l_vMarking;
  }

  ColNet m_cNet;
  std::unique_ptr<KR_DS_ColStAnimation> m_pcGame;
};

// p (a:3, b:2) -x-> t -x-> q; t fires a at rate 1 and b at rate 3.
class Jobs : public ColStGame {
 protected:
  void SetUp() override {
    ColStGame::SetUp();
    m_pcP = m_cNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("3")}, {wxT("b"), wxT("2")}});
    m_pcQ = m_cNet.Place(wxT("q"), wxT("C"), {});
    m_pcT = m_cNet.Transition(wxT("t"), wxT(""), {{wxT("x=a"), wxT("MassAction(1)")}, {wxT("x=b"), wxT("MassAction(3)")}});
    m_cNet.Arc(m_pcP, m_pcT, wxT("x"));
    m_cNet.Arc(m_pcT, m_pcQ, wxT("x"));
  }
  KR_DS_Node* m_pcP = nullptr;
  KR_DS_Node* m_pcQ = nullptr;
  KR_DS_Node* m_pcT = nullptr;
};

// A range whose text order differs from its own, and an enumeration declared out of the
// alphabet's order.
class ColourOrder : public ColStGame {
 protected:
  ColourOrder()
      : ColStGame(wxT(R"(
      colorset: N | int | 1-12
      colorset: Z | enum | pear,apple,fig
      variable: n | N
      variable: z | Z
  )")) {}
};

}  // namespace

// A start prepares in this order: the unfolded places with their names and marking, the
// transitions with their functions and kinds 1, 5, 3 and 4, the arcs with their kinds and
// weights, the parameters of the active set, the interval 0 to 100 and the check. The marking
// handed to the simulator before the first choice is the coloured one.
TEST_F(ColStGame, AStartLoadsTheUnfoldedNetInItsOrder) {
  KR_DS_Node* l_pcP = m_cNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("1")}});
  KR_DS_Node* l_pcQ = m_cNet.Place(wxT("q"), wxT("C"), {});
  KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("MassAction(k)")}});
  KR_DS_Node* l_pcI = m_cNet.Transition(wxT("i"), wxT(""), {{wxT("true"), wxT("2")}}, KR_DS_IMMEDIATE_TRANS);
  KR_DS_Node* l_pcD = m_cNet.Transition(wxT("d"), wxT(""), {{wxT("true"), wxT("3")}}, KR_DS_DETERMINISTIC_TRANS);
  KR_DS_Node* l_pcS = m_cNet.Transition(wxT("s"), wxT(""), {{wxT("true"), wxT("0"), wxT("5"), wxT("50")}},
                                        KR_DS_SCHEDULED_TRANS);
  m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  m_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
  m_cNet.Arc(l_pcQ, l_pcI, wxT("2`x"));
  m_cNet.Arc(l_pcI, l_pcP, wxT("x"));
  m_cNet.Arc(l_pcP, l_pcD, wxT("x"), KR_DS_READ_EDGE);
  m_cNet.Arc(l_pcQ, l_pcS, wxT("3`x"), KR_DS_INHIBITOR_EDGE);
  KR_DS_Node* l_pcK = m_cNet.Graph()->GetNodeclass(KR_DS_PARAM)->NewElement(1);
  l_pcK->GetAttribute(wxT("Name"))->SetValueString(wxT("k"), false);
  ColNet::SetRows(ColNet::Table(l_pcK, wxT("ParameterList")), {{wxT("Main"), wxT("0.5")}, {wxT("Fast"), wxT("4")}});
  ColNet::Table(l_pcK, wxT("ParameterList"))->SetActiveList(1);
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  l_cPort.Script(0, wxT("t_x_a"), 1.0);
  ASSERT_TRUE(StepOnce());
  // The instances of each transition by its binding (x = a, then x = b), named by its colour.
  const std::vector<std::string> l_vExpected = {
      "SetPlaceCount(4)",
      "SetPlaceNames(p_a p_b q_a q_b)",
      "SetInitialMarking(long: 2 1 0 0)",
      "ClearTransitions()",
      "SetTransitionCount(8)",
      "AddTransition(t_a, MassAction(k), 1)",
      "AddTransition(t_b, MassAction(k), 1)",
      "AddTransition(i_a, 2, 5)",
      "AddTransition(i_b, 2, 5)",
      "AddTransition(d_a, 3, 3)",
      "AddTransition(d_b, 3, 3)",
      "AddTransition(s_a, 0,5,50, 4)",
      "AddTransition(s_b, 0,5,50, 4)",
      "ClearPreArcs()",
      "ClearPostArcs()",
      "AddPreArcConstant(#0, #0, 2, 1)",
      "AddPreArcConstant(#1, #1, 2, 1)",
      "AddPreArcConstant(#2, #2, 2, 2)",
      "AddPreArcConstant(#3, #3, 2, 2)",
      "AddPreArcConstant(#4, #0, 3, 1)",
      "AddPreArcConstant(#5, #1, 3, 1)",
      "AddPreArcConstant(#6, #2, 5, 3)",
      "AddPreArcConstant(#7, #3, 5, 3)",
      "AddPostArcConstant(#0, #2, 1)",
      "AddPostArcConstant(#1, #3, 1)",
      "AddPostArcConstant(#2, #0, 1)",
      "AddPostArcConstant(#3, #1, 1)",
      "SetParameterNames(k)",
      "SetParameterValues(4)",
      "SetInterval(0, 100)",
      "Initialise(true)",
      "NextFiring(2 1 0 0)",
  };
  EXPECT_EQ(l_vExpected, l_cPort.m_asCalls);
  EXPECT_EQ(1, l_cServices.m_nShown);
  EXPECT_EQ("a:1,b:1", Tokens(l_pcP));
  EXPECT_EQ("a:1", Tokens(l_pcQ));
  EXPECT_EQ("1.000000  :  t_x_a", m_pcGame->GetStatus());
}

// Coloured marking to unfolded marking and back: (a,1) on p is p__a_1_, -3 on q is q__3; the
// chosen marking set fills every multiset; a colour without an unfolded place is skipped on the
// way to the simulator and keeps its tokens on the way back.
TEST_F(ColStGame, TheMarkingMapsToTheUnfoldedPlacesByTheirNames) {
  KR_DS_Node* l_pcP = m_cNet.Place(wxT("p"), wxT("C"), {});
  KR_DS_Node* l_pcQ = m_cNet.Place(wxT("q"), wxT("C"), {});
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  KR_DS_ColPN_Unfolding l_cUnfolding;
  l_cUnfolding.SetGraph(m_cNet.Graph());
  KR_DS_UnfoldedNet& l_rcNet = l_cUnfolding.EditUnfolded();
  const struct {
    const wxChar* m_pchPlace;
    const wxChar* m_pchColour;
    std::vector<long> m_vnSets;
  } l_aInstances[] = {{wxT("p"), wxT("(a,1)"), {4, 0}}, {wxT("p"), wxT("(b,2)"), {0, 6}},
                      {wxT("q"), wxT("-3"), {1, 2}},     {wxT("q"), wxT("4"), {0, 0}}};
  for (const auto& l_rInstance : l_aInstances) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rInstance.m_pchPlace, l_rInstance.m_pchColour);
    l_rcNet.m_msPlaceNames.push_back(l_sName);
    l_rcNet.m_msPlaceColors.push_back(l_rInstance.m_pchColour);
    l_rcNet.m_vvnDiscMarkings.push_back(l_rInstance.m_vnSets);
  }
  EXPECT_EQ((std::vector<wxString>{wxT("p__a_1_"), wxT("p__b_2_"), wxT("q__3"), wxT("q_4")}), l_rcNet.m_msPlaceNames);
  l_rcNet.m_msColoredPlaceNames = {wxT("p"), wxT("q")};
  l_rcNet.m_mnColPlaceIntervals[0] = {0, 1};
  l_rcNet.m_mnColPlaceIntervals[1] = {2, 3};
  // A colour no arc reaches has no unfolded place.
  l_rcNet.m_mmUnfoldedDiscPlaces[wxT("q")][wxT("9")].m_anNetMarkings = {5, 7};
  m_pcGame->SetUnfolding(&l_cUnfolding.GetUnfolded());
  ASSERT_TRUE(m_pcGame->LoadUnfolded());

  KR_DS_ColListAttribute* l_pcSets = ColNet::Table(l_pcP, wxT("MarkingList"));
  while (l_pcSets->GetColCount() < 4) l_pcSets->AppendEmptyColum();
  for (unsigned l_nSet : {0u, 1u}) {
    l_pcSets->SetActiveColumn(l_nSet);
    m_pcGame->LoadCurrentMarking();
    EXPECT_EQ(l_nSet == 0 ? "(a,1):4" : "(b,2):6", Tokens(l_pcP)) << l_nSet;
    EXPECT_EQ(l_nSet == 0 ? "-3:1,9:5" : "-3:2,9:7", Tokens(l_pcQ)) << l_nSet;
    EXPECT_EQ(l_nSet == 0 ? (std::vector<long>{4, 0, 1, 0}) : (std::vector<long>{0, 6, 2, 0}),
              m_pcGame->GetCurrentMarking());
  }
  // The multisets as a firing or a click leaves them.
  Place(l_pcP)->GetMultiSet().GetMultiSetMap() = {{wxT("(a,1)"), 5}, {wxT("(c,9)"), 2}};
  Place(l_pcQ)->GetMultiSet().GetMultiSetMap() = {{wxT("-3"), 7}, {wxT("4"), 1}, {wxT("9"), 3}};
  l_cPort.m_anMarking.assign(4, -1);
  m_pcGame->SetCurrentMarking();
  EXPECT_EQ((std::vector<long>{5, 0, 7, 1}), l_cPort.m_anMarking);
  EXPECT_EQ((std::vector<long>{5, 0, 7, 1}), m_pcGame->GetCurrentMarking());
}

// Stepping with a scripted simulator: the instance the simulator picks fires with its own
// binding (b, though a is the first binding), the status line shows the event's time and name,
// the unfolded marking handed over follows the coloured one; no event is a dead state, and a
// status other than 0 counts as none.
TEST_F(Jobs, TheInstanceTheSimulatorPicksFiresAndTheStatusLineShowsIt) {
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  ASSERT_TRUE(m_pcGame->Prepare());
  const auto& l_rmIndexes = m_pcGame->GetInstanceIndexes();
  ASSERT_EQ(4u, l_rmIndexes.size());
  // The transition instances: t_x_a at 0, t_x_b at 1.
  for (int l_n = 0; l_n < 2; ++l_n) {
    l_cPort.Script(1, wxT("t1"), 2.5 + l_n);
    ASSERT_TRUE(StepOnce());
    EXPECT_EQ(1, m_pcGame->GetFiredInstance());
    if (l_n == 0) {
      EXPECT_EQ("2.500000  :  t1", m_pcGame->GetStatus());
    }
  }
  EXPECT_EQ("3.500000  :  t1", m_pcGame->GetStatus());
  EXPECT_EQ("a:3", Tokens(m_pcP));
  EXPECT_EQ("b:2", Tokens(m_pcQ));
  EXPECT_TRUE(Messages().empty());
  // p_a, p_b, q_a, q_b before each choice.
  EXPECT_EQ((std::vector<std::vector<long>>{{3, 2, 0, 0}, {3, 1, 0, 1}}), l_cPort.m_vMarkings);
  EXPECT_EQ((std::vector<long>{3, 0, 0, 2}), Unfolded());

  // The script is over: a single step finds a dead state; playing says so in its own words.
  ASSERT_TRUE(StepOnce());
  l_cPort.Script(0, wxT("t_x_a"), 4.0, 1);
  m_pcGame->SetSingleStep(false);
  ASSERT_TRUE(m_pcGame->StartTimer());
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ((std::vector<std::string>{std::string("Dead state: there are no enabled transitions.") + TAIL,
                                      std::string("Dead state: there are no more enabled transitions.") + TAIL}),
            Messages());
  EXPECT_EQ("a:3", Tokens(m_pcP));
  EXPECT_EQ("3.500000  :  t1", m_pcGame->GetStatus());
}

// A click on a transition without a binding: "This transition is not enabled!" and the tail.
TEST_F(Jobs, AClickOnATransitionWithoutBindingIsNotEnabled) {
  ColNet::SetRows(ColNet::Table(m_pcP, wxT("MarkingList")), {});
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  m_pcGame->OnLeftClick(m_pcT);
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ((std::vector<std::string>{std::string("This transition is not enabled!") + TAIL}), Messages());
}

// With step duration 1300 ms and refresh 300 ms a step has 4 ticks: with moving places the
// first tick runs the pre-step (tick 1) and the places' first move (tick 2); a step without
// moving places starts at the middle (tick 2) and moves on to 3.
TEST_F(Jobs, TheTicksOfAStep) {
  KR_DS_Node* l_pcSource = m_cNet.Transition(wxT("u"), wxT(""), {{wxT("true"), wxT("MassAction(1)")}});
  m_cNet.Arc(l_pcSource, m_pcQ, wxT("a"));
  ASSERT_NE(nullptr, Start(300, 1300));
  EXPECT_EQ(4u, m_pcGame->GetSteps());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  ASSERT_TRUE(m_pcGame->Prepare());
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  // t_x_a, t_x_b, then u.
  for (const auto& l_rCase : {std::make_pair(0, 2u), std::make_pair(2, 3u)}) {
    l_cPort.Script(l_rCase.first, wxT("x"), 1.0);
    m_pcGame->SetSingleStep(true);
    ASSERT_TRUE(m_pcGame->StartTimer());
    m_pcGame->OnTimer(l_cTick);
    EXPECT_EQ(l_rCase.second, m_pcGame->GetTick()) << l_rCase.first;
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(0u, m_pcGame->GetTick());
  }
  EXPECT_EQ("a:2,b:2", Tokens(m_pcP));
  EXPECT_EQ("a:2", Tokens(m_pcQ));
}

// Restarts: a cancelled unfolding, a failed check of the net and a simulator that refuses the
// net each keep the restart pending, so the next start prepares again and nothing runs on an
// empty or stale model; a successful start clears it and the next start does not unfold again.
TEST_F(Jobs, AFailedPreparationKeepsTheRestartPending) {
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  l_cServices.m_nCancel = 1;
  l_cPort.Script(0, wxT("t_x_a"), 1.0);
  EXPECT_FALSE(StepOnce());
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  EXPECT_EQ("Start new animation ...", m_pcGame->GetStatus());
  EXPECT_TRUE(l_cPort.m_asCalls.empty());
  l_cPort.m_bAccept = false;
  EXPECT_FALSE(StepOnce());
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  EXPECT_EQ("Initialise(true)", l_cPort.m_asCalls.back());
  EXPECT_EQ(2, l_cServices.m_nShown);
  l_cPort.m_bAccept = true;
  ASSERT_TRUE(StepOnce());
  EXPECT_FALSE(m_pcGame->IsRestartPending());
  EXPECT_EQ(3, l_cServices.m_nShown);
  EXPECT_EQ("a:2,b:2", Tokens(m_pcP));
  l_cPort.Script(0, wxT("t_x_a"), 2.0);
  ASSERT_TRUE(StepOnce());
  EXPECT_EQ(3, l_cServices.m_nShown);
  // A broken inscription fails the check before any unfolding.
  m_pcGame->RequestRestart();
  ColNet::SetRows(ColNet::Table(m_pcT, wxT("GuardList")), {{wxT("Main"), wxT("x=")}});
  EXPECT_FALSE(StepOnce());
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  EXPECT_EQ(3, l_cServices.m_nShown);
  korvel_test::TakeShownDialogs();
  // Reset brings back the chosen marking set without preparing again.
  m_pcGame->OnReset();
  EXPECT_EQ("a:3,b:2", Tokens(m_pcP));
  EXPECT_EQ("", Tokens(m_pcQ));
}

// The set names of each kind of list: the part of the label before ":", from the columns that
// start a set.
TEST(ColStSetNames, EachKindOfListNamesItsSets) {
  KR_DS_ColSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_ColListAttribute* l_pcList = nullptr;
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(KR_DS_DISCRETE_PLACE)->NewElement(1);
  l_pcList = ColNet::Table(l_pcPlace, wxT("MarkingList"));
  ASSERT_NE(nullptr, l_pcList);
  EXPECT_EQ(std::vector<wxString>{wxT("Main")}, KR_DS_ColStAnimation::SetNames(KR_DS_ColStAnimation::SET_MARKING, l_pcList));
  KR_DS_Node* l_pcScheduled = l_cGraph.GetNodeclass(KR_DS_SCHEDULED_TRANS)->NewElement(1);
  l_pcList = ColNet::Table(l_pcScheduled, wxT("PeriodicList"));
  ASSERT_NE(nullptr, l_pcList);
  EXPECT_EQ(4u, l_pcList->GetColCount());
  EXPECT_EQ(std::vector<wxString>{wxT("Main")}, KR_DS_ColStAnimation::SetNames(KR_DS_ColStAnimation::SET_SCHEDULE, l_pcList));
  KR_DS_Node* l_pcTransition = l_cGraph.GetNodeclass(KR_DS_STOCHASTIC_TRANS)->NewElement(1);
  l_pcList = ColNet::Table(l_pcTransition, wxT("FunctionList"));
  ASSERT_NE(nullptr, l_pcList);
  l_pcList->AppendEmptyColum();
  l_pcList->SetColLabel(2, wxT("Fast: Function"));
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("Fast")}),
            KR_DS_ColStAnimation::SetNames(KR_DS_ColStAnimation::SET_FUNCTION, l_pcList));
  KR_DS_Node* l_pcParameter = l_cGraph.GetNodeclass(KR_DS_PARAM)->NewElement(1);
  l_pcList = ColNet::Table(l_pcParameter, wxT("ParameterList"));
  ColNet::SetRows(l_pcList, {{wxT("Main"), wxT("1")}, {wxT("High"), wxT("2")}});
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("High")}),
            KR_DS_ColStAnimation::SetNames(KR_DS_ColStAnimation::SET_PARAMETER, l_pcList));
}

// A click on a transition asks among its bindings in the order of the variable's colour set
// (1, 2, ..., 12 rather than 1, 10, 11, 12, 2; an enumeration as declared, whatever order its
// place's rows give), and the first row is the binding that fires.
TEST_F(ColourOrder, TheBindingDialogueListsTheBindingsInTheirSetsOrder) {
  std::vector<std::string> l_vNumbers;
  for (int l_n = 1; l_n <= 12; ++l_n) l_vNumbers.push_back(std::to_string(l_n));
  const struct {
    const wxChar* m_pchSet;
    const wxChar* m_pchVariable;
    ds_test::Rows m_vRows;
    std::vector<std::string> m_vOrder;
  } l_aCases[] = {
      {wxT("N"), wxT("n"), {{wxT("all()"), wxT("1")}}, l_vNumbers},
      {wxT("Z"), wxT("z"), {{wxT("fig"), wxT("1")}, {wxT("apple"), wxT("2")}, {wxT("pear"), wxT("3")}},
       {"pear", "apple", "fig"}},
  };
  std::vector<KR_DS_Node*> l_vTransitions, l_vTaken;
  for (const auto& l_rCase : l_aCases) {
    const wxString l_sSet = l_rCase.m_pchSet;
    KR_DS_Node* l_pcFrom = m_cNet.Place(wxT("from") + l_sSet, l_sSet, l_rCase.m_vRows);
    KR_DS_Node* l_pcTo = m_cNet.Place(wxT("to") + l_sSet, l_sSet, {});
    KR_DS_Node* l_pcMove = m_cNet.Transition(wxT("move") + l_sSet, wxT(""), {{wxT("true"), wxT("MassAction(1)")}});
    m_cNet.Arc(l_pcFrom, l_pcMove, l_rCase.m_pchVariable);
    m_cNet.Arc(l_pcMove, l_pcTo, l_rCase.m_pchVariable);
    l_vTransitions.push_back(l_pcMove);
    l_vTaken.push_back(l_pcTo);
  }
  ASSERT_NE(nullptr, Start());
  RecordingPort l_cPort;
  m_pcGame->SetSimulatorPort(&l_cPort);
  UnfoldingServices l_cServices;
  m_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  for (size_t l_nCase = 0; l_nCase < l_vTransitions.size(); ++l_nCase) {
    const auto& l_rCase = l_aCases[l_nCase];
    SCOPED_TRACE(wxString(l_rCase.m_pchSet).utf8_string());
    std::vector<std::string> l_vListed;
    ds_test::CpnGame::AnswerBinding(0, &l_vListed);
    m_pcGame->OnLeftClick(l_vTransitions[l_nCase]);
    ASSERT_TRUE(RunUntilStopped());
    std::vector<std::string> l_vBindings;
    for (const std::string& l_rsColor : l_rCase.m_vOrder)
      l_vBindings.push_back(wxString(l_rCase.m_pchVariable).utf8_string() + " = " + l_rsColor + ";");
    EXPECT_EQ(l_vBindings, l_vListed);
    EXPECT_EQ(l_rCase.m_vOrder.front() + ":1", Tokens(l_vTaken[l_nCase]));
  }
  // The dialogues were shown; no message was.
  for (const std::string& l_rsMessage : Messages()) EXPECT_EQ("", l_rsMessage);
}
