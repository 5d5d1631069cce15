// Loading a stochastic net into the Gillespie simulator: one transition per edge situation, the
// wrapped rate functions of the other transition kinds, the dumps, markings that name constants,
// places of one name, and rate functions that do not parse.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "../StSimFixtures.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"

using stsim_test::Spn;

namespace {

// A net with one transition per edge situation, built anew for each test. Creation order fixes
// every expected index below: places A to F sit at positions 0 to 5, and transitions Tstd to ST at
// 0 to 9. A node added in between shifts the tables and the dumps, so new ones belong at the end.
class StSimLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops dialogs that an earlier test may have left, so that they are not counted here.
    korvel_test::TakeShownDialogs();
    A = m_cNet.Place(wxT("A"), wxT("5"));
    B = m_cNet.Place(wxT("B"));
    C = m_cNet.Place(wxT("C"), wxT("2"));
    D = m_cNet.Place(wxT("D"), wxT("4"));
    E = m_cNet.Place(wxT("E"), wxT("1"));
    F = m_cNet.Place(wxT("F"), wxT("7"));
    KR_DS_Node* l_pcStd = m_cNet.Stochastic(wxT("Tstd"), wxT("MassAction(1)"));
    // Two edges join the same pair of nodes. The larger need sets the lower bound, max(3, 2) = 3,
    // while the read edge takes no tokens, so the change on A stays -3.
    m_cNet.Arc(A, l_pcStd, wxT("3"));
    m_cNet.Arc(A, l_pcStd, wxT("2"), wxT("Read Edge"));
    m_cNet.Arc(m_cNet.Stochastic(wxT("Tinh0"), wxT("1")), B);
    // An inhibitor weight of 0 sets no limit: the expected upper bound is the open one. Taken
    // literally it would be an upper bound of 0, which no marking lies below, and Tinh0 could not
    // fire.
    m_cNet.Arc(B, Find(wxT("Tinh0")), wxT("0"), wxT("Inhibitor Edge"));
    m_cNet.Arc(B, m_cNet.Stochastic(wxT("Tinh3"), wxT("2")), wxT("3"), wxT("Inhibitor Edge"));
    // Upper bounds are exclusive, so an equal edge of weight 2 becomes the range from 2 to below
    // 3, which just the marking 2 meets. The inhibitor edge of weight 3 above likewise gives an
    // upper bound of 3.
    m_cNet.Arc(C, m_cNet.Stochastic(wxT("Teq"), wxT("3")), wxT("2"), wxT("Equal Edge"));
    KR_DS_Node* l_pcReset = m_cNet.Stochastic(wxT("Treset"), wxT("4"));
    // The reset edge adds no lower bound and no negative change. Together with the arc back to D
    // the record holds the reset flag and a change of +1.
    m_cNet.Arc(D, l_pcReset, wxT("1"), wxT("Reset Edge"));
    m_cNet.Arc(l_pcReset, D, wxT("1"));
    KR_DS_Node* l_pcLoop = m_cNet.Stochastic(wxT("Tloop"), wxT("MassAction(2)"));
    // Takes one token and gives one back. The net change is 0, so E is not listed as manipulated,
    // yet the lower bound of 1 must remain or Tloop could fire on an empty place.
    m_cNet.Arc(E, l_pcLoop);
    m_cNet.Arc(l_pcLoop, E);
    // A modifier edge leaves the bounds open and changes nothing. It is needed because a rate
    // function may name pre-places alone, and F/7 reads F.
    m_cNet.Arc(F, m_cNet.Stochastic(wxT("Tmod"), wxT("F/7")), wxT("1"), wxT("Modifier Edge"));
    m_cNet.Transition(wxT("Immediate Transition"), wxT("IT"), {wxT("0.5")});
    m_cNet.Transition(wxT("Deterministic Transition"), wxT("DT"), {wxT("3")});
    // The start, -5, lies before the simulated time on purpose; the first test checks what becomes
    // of it.
    m_cNet.Transition(wxT("Scheduled Transition"), wxT("ST"), {wxT("-5"), wxT("2"), wxT("10")});
  }
  // Finds a node of the class "Transition" by name; the first match wins. The immediate,
  // deterministic and scheduled transitions belong to other node classes and are not found here.
  KR_DS_Node* Find(const wxString& p_sName) {
    for (KR_DS_Node* l_pcNode : *m_cNet.Graph()->GetNodeclass(wxT("Transition"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return l_pcNode;
    // The fixture passes the result straight to Arc, so a name given to Find must already have
    // been created.
    return nullptr;
  }

  Spn m_cNet;
  // Nodes inside m_cNet, valid as long as the net is. SetUp assigns them before a test body runs.
  KR_DS_Node *A, *B, *C, *D, *E, *F;
};

}  // namespace

TEST_F(StSimLoader, EachEdgeSituationGivesItsBoundsAndChanges) {
  auto l_pcSim = stsim_test::Simulator(m_cNet, 0, 10, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  // Markings come in the order in which the places were created, as do the place positions in the
  // records.
  EXPECT_EQ((std::vector<long>{5, 0, 2, 4, 1, 7}), l_pcSim->GetInitialMarking());
  // Stochastic rates are kept as written. The other kinds have their parameters wrapped in a
  // function call, for example "0.5" in ImmediateFiring(0.5), so they reach the parser as rate
  // text like the rest.
  EXPECT_EQ((std::vector<wxString>{wxT("MassAction(1)"), wxT("1"), wxT("2"), wxT("3"), wxT("4"),
                                   wxT("MassAction(2)"), wxT("F/7"), wxT("ImmediateFiring(0.5)"), wxT("TimedFiring(3)"),
                                   wxT("FixedTimedFiring_Periodic(-5,2,10)")}),
            l_pcSim->GetRateFunctions());
  const double U = KR_ST_SIM_NO_UPPER_BOUND;
  // One row per transition. The vectors based, lower and upper run in parallel, one entry per
  // place that is read; manipulated, delta and reset do the same for the places that firing
  // changes. The numbers in kind match the Function-Type names in the dump further down: 0 is
  // dynamic, 1 constant, 2 mass action with a constant parameter, 6 timed, 8 periodic and 9
  // immediate.
  struct Case {
    const char* name;
    std::vector<int64_t> based;
    std::vector<double> lower, upper;
    std::vector<int64_t> manipulated;
    std::vector<double> delta;
    std::vector<bool> reset;
    bool noStandard;
    int kind;
    int eventKind;
  } l_aCases[] = {
      {"Tstd", {0}, {3}, {U}, {0}, {-3}, {false}, false, 2, 0},
      {"Tinh0", {1}, {0}, {U}, {1}, {1}, {false}, true, 1, 0},
      {"Tinh3", {1}, {0}, {3}, {}, {}, {}, true, 1, 0},
      {"Teq", {2}, {2}, {3}, {}, {}, {}, true, 1, 0},
      {"Treset", {3}, {0}, {U}, {3}, {1}, {true}, true, 1, 0},
      {"Tloop", {4}, {1}, {U}, {}, {}, {}, false, 2, 0},
      {"Tmod", {5}, {0}, {U}, {}, {}, {}, true, 0, 0},
      {"IT", {}, {}, {}, {}, {}, {}, true, 9, 0},
      {"DT", {}, {}, {}, {}, {}, {}, true, 6, 3},
      {"ST", {}, {}, {}, {}, {}, {}, true, 8, 2},
  };
  // An ASSERT, because the loop below indexes ten entries without a further check.
  ASSERT_EQ(10u, l_pcSim->GetSimTransitions().size());
  for (size_t t = 0; t < 10; ++t) {
    const Case& c = l_aCases[t];
    SCOPED_TRACE(c.name);
    const KR_DS_StSimTransition* l_pc = l_pcSim->GetSimTransitions()[t];
    EXPECT_EQ(wxString::FromUTF8(c.name), l_pcSim->GetTransitionNames()[t]);
    EXPECT_EQ(c.based, l_pc->m_anBasedPlacePos);
    EXPECT_EQ(c.lower, l_pc->m_anLowerBound);
    EXPECT_EQ(c.upper, l_pc->m_anUpperBound);
    EXPECT_EQ(c.manipulated, l_pc->m_anManipulatedPlacePos);
    EXPECT_EQ(c.delta, l_pc->m_anDelta);
    EXPECT_EQ(c.reset, l_pc->m_abReset);
    // True unless a standard edge leads into the transition. Treset has just a reset edge as input
    // and so stays true, while Tstd and Tloop are false.
    EXPECT_EQ(c.noStandard, l_pc->m_bNoStandardPrePlace);
    EXPECT_EQ(c.kind, int(l_pc->m_eHazardFunctionType));
    EXPECT_EQ(c.eventKind, l_pc->m_pcTimeEvent->m_eTimeEventType);
  }
  // Positions 8 and 9 are DT and ST, the last two rows of the table.
  const KR_DS_StSimTimeEvent* l_pcDelay = l_pcSim->GetSimTransitions()[8]->m_pcTimeEvent;
  EXPECT_EQ(3.0, l_pcDelay->m_nTime);
  const KR_DS_StSimTimeEvent* l_pcSchedule = l_pcSim->GetSimTransitions()[9]->m_pcTimeEvent;
  // The start of -5 is cut to 0, not moved along the period: steps of 2 from -5 would pass 0 and
  // give 1.
  EXPECT_EQ(0.0, l_pcSchedule->m_nIntervalStart);
  EXPECT_EQ(2.0, l_pcSchedule->m_nPeriod);
  EXPECT_EQ(10.0, l_pcSchedule->m_nIntervalEnd);
  // Only the schedule is in the timeline after loading, at its start.
  const KR_DS_StSimTimeEventMap& l_mTimeline = l_pcSim->GetRun().m_cTimeEventTimeline.m_mTimeEvents;
  // Stops the test on an empty timeline, where reading begin() below would be undefined.
  ASSERT_EQ(1u, l_mTimeline.size());
  EXPECT_EQ(0.0, l_mTimeline.begin()->first);
  // The timeline holds the very pointer of the transition record, not a copy, so the record has to
  // live as long as its entry.
  EXPECT_EQ(l_pcSchedule, l_mTimeline.begin()->second);
  // Tinh0 puts a token on B, which Tinh3 reads; Treset changes D, which it reads itself.
  EXPECT_EQ((std::vector<int64_t>{1, 2}), l_pcSim->GetSimTransitions()[1]->m_anToUpdateTransitionPos);
  // D is both read and changed by Treset, so the transition must update itself after firing.
  EXPECT_EQ((std::vector<int64_t>{4}), l_pcSim->GetSimTransitions()[4]->m_anToUpdateTransitionPos);
  // Tloop leaves E as it was, so no rate needs to be computed again.
  EXPECT_TRUE(l_pcSim->GetSimTransitions()[5]->m_anToUpdateTransitionPos.empty());
}

TEST_F(StSimLoader, TheDumpsShowTheLoadedNet) {
  auto l_pcSim = stsim_test::Simulator(m_cNet, 0, 10, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  // Has to exist before the dumps are made: they return their text and also write to the log,
  // which the last check of this test reads.
  korvel_test::LogCapture l_cLog;
  const wxString l_sMatrices = l_pcSim->Debug_ShowDeltaMatrix();
  const wxString l_sTransitions = l_pcSim->Debug_ShowSimTransitions();
  const wxString l_sPlaces = l_pcSim->Debug_ShowSimPlaces();
  // Bounds print as lower,upper (2^63 for no limit); the parsed function is the parser's own
  // prefix print, which reads places of the current marking (all 0 before a run).
  EXPECT_EQ(wxString::FromUTF8(R"golden(Debug: PreIncMatrix
  Tstd:    A:  3,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  Tinh0:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  Tinh3:    A:  0,9.22337e+18  B:  0,3  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  Teq:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  2,3  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  Treset:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  Tloop:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  1,9.22337e+18  F:  0,9.22337e+18
  Tmod:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  IT:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  DT:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
  ST:    A:  0,9.22337e+18  B:  0,9.22337e+18  C:  0,9.22337e+18  D:  0,9.22337e+18  E:  0,9.22337e+18  F:  0,9.22337e+18
Debug: Delta matrix
  Tstd:    A:  -3  B:  0  C:  0  D:  0  E:  0  F:  0
  Tinh0:    A:  0  B:  1  C:  0  D:  0  E:  0  F:  0
  Tinh3:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  Teq:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  Treset:    A:  0  B:  0  C:  0  D:  1  E:  0  F:  0
  Tloop:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  Tmod:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  IT:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  DT:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
  ST:    A:  0  B:  0  C:  0  D:  0  E:  0  F:  0
)golden"), l_sMatrices);
  // Trailing blanks and empty lines are part of the expected text, so an editor that strips them
  // breaks this test. An empty section still prints its blank line. For the wrapped functions the
  // parser's print has no form of its own and gives the node type number, such as 5 for
  // MassAction. Tmod shows (/ 0 7) although F starts with 7, because the current marking is still
  // 0.
  EXPECT_EQ(wxString::FromUTF8(R"golden(0: ----  transition: Tstd  -----       

to manipulated place: A        

to update transition: Tstd        

based place: A        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_BMA_CONSTANT_PARAMETER

Function: MassAction(1)

parsed Function: Unknown l_pcNode p_nType: 5


1: ----  transition: Tinh0  -----       

to manipulated place: B        

to update transition: Tinh0        
to update transition: Tinh3        

based place: B        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_CONSTANT

Function: 1

parsed Function: 1

2: ----  transition: Tinh3  -----       



based place: B        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_CONSTANT

Function: 2

parsed Function: 2

3: ----  transition: Teq  -----       



based place: C        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_CONSTANT

Function: 3

parsed Function: 3

4: ----  transition: Treset  -----       

to manipulated place: D        

to update transition: Treset        

based place: D        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_CONSTANT

Function: 4

parsed Function: 4

5: ----  transition: Tloop  -----       



based place: E        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_BMA_CONSTANT_PARAMETER

Function: MassAction(2)

parsed Function: Unknown l_pcNode p_nType: 5


6: ----  transition: Tmod  -----       



based place: F        


Function-Type: KR_ST_SIM_HAZARD_FUNCTION_DYNAMIC

Function: F/7

parsed Function: (/ 0 7)


7: ----  transition: IT  -----       





Function-Type: KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION

Function: ImmediateFiring(0.5)

parsed Function: Unknown l_pcNode p_nType: 11


8: ----  transition: DT  -----       





Function-Type: KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION

Function: TimedFiring(3)

parsed Function: Unknown l_pcNode p_nType: 12


9: ----  transition: ST  -----       





Function-Type: KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL

Function: FixedTimedFiring_Periodic(-5,2,10)

parsed Function: Unknown l_pcNode p_nType: 10


)golden"), l_sTransitions);
  // The reverse view of the based places: for each place, the transitions that read it. B lists
  // Tinh0 and Tinh3, which is why firing Tinh0, which changes B, updates both.
  EXPECT_EQ(wxString::FromUTF8(R"golden(0: ----  place: A  -----                  

transition to update: Tstd




1: ----  place: B  -----                  

transition to update: Tinh0
transition to update: Tinh3




2: ----  place: C  -----                  

transition to update: Teq




3: ----  place: D  -----                  

transition to update: Treset




4: ----  place: E  -----                  

transition to update: Tloop




5: ----  place: F  -----                  

transition to update: Tmod




)golden"), l_sPlaces);
  EXPECT_TRUE(l_cLog.Contains("Debug: Delta matrix"));
}

TEST(StSimLoading, MarkingsAndWeightsAreEvaluatedThroughTheNetsFunctions) {
  Spn l_cNet;
  // With N = 12 the markings are P = 12 and Q = 2*12+1 = 25, and the arc weights are 12/4 = 3 and
  // 12.
  l_cNet.Constant(wxT("N"), wxT("12"));
  KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("N"));
  KR_DS_Node* Q = l_cNet.Place(wxT("Q"), wxT("2*N+1"));
  KR_DS_Node* T = l_cNet.Stochastic(wxT("T"), wxT("1"));
  l_cNet.Arc(P, T, wxT("N/4"));
  l_cNet.Arc(T, Q, wxT("N"));
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  EXPECT_EQ((std::vector<long>{12, 25}), l_pcSim->GetInitialMarking());
  // One bound for two arcs: Q is a post-place, so it appears among the changes but not among the
  // bounds.
  EXPECT_EQ((std::vector<double>{3}), l_pcSim->GetSimTransitions()[0]->m_anLowerBound);
  EXPECT_EQ((std::vector<double>{-3, 12}), l_pcSim->GetSimTransitions()[0]->m_anDelta);
}

TEST(StSimLoading, ATextThatCannotBeEvaluatedStopsInitialise) {
  struct Case {
    const char* marking;
    // The first row breaks the marking and the second the weight, with the other text kept valid,
    // so each failure has a single cause.
    const char* weight;
  } l_aCases[] = {{"unknown", "1"}, {"1", "nope+"}};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(testing::Message() << c.marking << " / " << c.weight);
    Spn l_cNet;
    KR_DS_Node* P = l_cNet.Place(wxT("P"), wxString::FromUTF8(c.marking));
    l_cNet.Arc(P, l_cNet.Stochastic(wxT("T"), wxT("1")), wxString::FromUTF8(c.weight));
    // Emptied just before loading, so that the first dialog read afterwards comes from this case.
    korvel_test::TakeShownDialogs();
    auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1);
    EXPECT_FALSE(l_pcSim->Initialise());
    const auto l_vShown = korvel_test::TakeShownDialogs();
    // Guards the access to the first entry below.
    ASSERT_FALSE(l_vShown.empty());
    EXPECT_NE(std::string::npos, l_vShown[0].message.find("cannot be evaluated"));
  }
}

// Two places of one name keep their own arcs: edges reach places by node.
TEST(StSimLoading, PlacesOfOneNameKeepTheirOwnArcs) {
  Spn l_cNet;
  KR_DS_Node* P0 = l_cNet.Place(wxT("P1"), wxT("1"));
  l_cNet.Place(wxT("Q"));
  l_cNet.Place(wxT("R"));
  // Shares its name with position 0 but sits at position 3. If arcs were resolved by name, both
  // would meet at one place with a net change of -1 + 2 = 1 instead of two separate changes.
  KR_DS_Node* P3 = l_cNet.Place(wxT("P1"), wxT("0"));
  KR_DS_Node* T = l_cNet.Stochastic(wxT("T"), wxT("1"));
  l_cNet.Arc(P0, T, wxT("1"));
  l_cNet.Arc(T, P3, wxT("2"));
  korvel_test::TakeShownDialogs();
  korvel_test::LogCapture l_cLog;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  EXPECT_TRUE(l_cLog.Contains("place P1 is not unique!"));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  // The doubled name gives one warning for the pair, not one per place, and does not stop loading.
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Warning", l_vShown[0].title);
  EXPECT_EQ((std::vector<int64_t>{0, 3}), l_pcSim->GetSimTransitions()[0]->m_anManipulatedPlacePos);
  EXPECT_EQ((std::vector<double>{-1, 2}), l_pcSim->GetSimTransitions()[0]->m_anDelta);
  EXPECT_EQ((std::vector<wxString>{wxT("P1"), wxT("Q"), wxT("R"), wxT("P1")}), l_pcSim->GetPlaceNames());
  // A second Initialise starts afresh and reports no more than the first.
  korvel_test::TakeShownDialogs();
  // Runs on the same object: state kept from the first load would show up as further warnings.
  ASSERT_TRUE(l_pcSim->Initialise());
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
}

TEST(StSimLoading, EveryRateFunctionThatDoesNotParseGetsItsOwnMessage) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("1"));
  l_cNet.Place(wxT("Q"), wxT("1"));
  // X is neither a place nor a constant of this net.
  l_cNet.Stochastic(wxT("T1"), wxT("X*2"));
  // The arc from P makes the name P readable, so T2 parses between two failures.
  l_cNet.Arc(P, l_cNet.Stochastic(wxT("T2"), wxT("P")));
  l_cNet.Stochastic(wxT("T3"), wxT("Q"));  // a rate function reads the pre-places only
  korvel_test::TakeShownDialogs();
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1);
  // One bad function fails the whole load, but parsing goes on to the end, so the user sees both
  // problems at once.
  EXPECT_FALSE(l_pcSim->Initialise());
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(2u, l_vShown.size());
  EXPECT_EQ("Error", l_vShown[0].title);
  EXPECT_EQ(
      "There are some problems in a function of a transition.  \n\nTransition: T1  \nFunction: X*2  \n\n"
      "-------------\n\nUnknown component: X\n\n\n",
      l_vShown[0].message);
  EXPECT_NE(std::string::npos, l_vShown[1].message.find("Unknown component: Q\n\n\n"));
  // Failed transitions keep their slot as a null pointer, so positions still match the order of
  // the net. Code that reads this list after a failed load has to test for null.
  ASSERT_EQ(3u, l_pcSim->GetSimTransitions().size());
  EXPECT_EQ(nullptr, l_pcSim->GetSimTransitions()[0]);
  EXPECT_NE(nullptr, l_pcSim->GetSimTransitions()[1]);
}
