// Runs of the Gillespie simulator: exact rows of deterministic and scheduled nets, statistics
// of stochastic nets with fixed seeds against exact values and against the simulator library,
// the row grid, the result lines, aborts and repeated simulations.
#include <gtest/gtest.h>

#include <cmath>

#include "../../krsim/KrsimTestUtil.h"
#include "LogCapture.h"
#include "../StSimFixtures.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StAnimationRunElem.h"
#include "krsim/Gillespie.h"

using stsim_test::Column;
using stsim_test::RecordingDialog;
using stsim_test::Seed;
using stsim_test::Spn;

namespace {

size_t CountLines(korvel_test::LogCapture& p_rLog, const std::string& p_sText) {
  size_t n = 0;
  for (const korvel_test::LoggedLine& l_r : p_rLog.Lines()) n += l_r.text == p_sText;
  return n;
}

// A delay of 3 moves the token of P to Q; grid 0 .. 6 by 1.
void DelayNet(Spn& p_rNet) {
  KR_DS_Node* P = p_rNet.Place(wxT("P"), wxT("1"));
  KR_DS_Node* Q = p_rNet.Place(wxT("Q"));
  KR_DS_Node* D = p_rNet.Transition(wxT("Deterministic Transition"), wxT("D"), {wxT("3")});
  p_rNet.Arc(P, D);
  p_rNet.Arc(D, Q);
}

// A schedule from 0 every 2 until 10 puts a token on P each time; grid 0 .. 12 by 2.
void ScheduleNet(Spn& p_rNet) {
  KR_DS_Node* P = p_rNet.Place(wxT("P"));
  p_rNet.Arc(p_rNet.Transition(wxT("Scheduled Transition"), wxT("S"), {wxT("0"), wxT("2"), wxT("10")}), P);
}

// Pure death of A = 100 at MassAction(0.1).
void DeathNet(Spn& p_rNet) {
  KR_DS_Node* A = p_rNet.Place(wxT("A"), wxT("100"));
  p_rNet.Arc(A, p_rNet.Stochastic(wxT("death"), wxT("MassAction(0.1)")));
}

}  // namespace

TEST(StSimExactRuns, ADelayOfThreeMovesItsTokenExactlyAtThree) {
  Spn l_cNet;
  DelayNet(l_cNet);
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 6, 1, 3);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  // Rows at 0 .. 6 and the end point; the row at 3 holds the marking before the firing.
  EXPECT_EQ((std::vector<double>{1, 1, 1, 1, 0, 0, 0, 0}), Column(l_pcSim->GetResultMatrix(), 0));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), Column(l_pcSim->GetResultMatrix(), 1));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0}), Column(l_pcSim->GetResultSDMatrix(), 0));
  // The firing at 3 is counted in the step that ends at 4.
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0}), Column(l_pcSim->GetResultFireCount(), 0));
}

TEST(StSimExactRuns, APeriodicScheduleIsRecordedBeforeEachFiring) {
  Spn l_cNet;
  ScheduleNet(l_cNet);
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 12, 2, 2);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  // The row at 2k holds the k tokens before the firing at 2k; the last firing is at 10.
  EXPECT_EQ((std::vector<double>{0, 1, 2, 3, 4, 5, 6, 6}), Column(l_pcSim->GetResultMatrix(), 0));
}

TEST(StSimStatistics, PureDeathFollowsTheBinomialLaw) {
  Spn l_cNet;
  DeathNet(l_cNet);
  const unsigned long N = 2000;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 20, 5, N);
  ASSERT_TRUE(l_pcSim->Initialise());
  Seed(17);
  l_pcSim->StartSimulation();
  const std::vector<double> l_anMean = Column(l_pcSim->GetResultMatrix(), 0);
  const std::vector<double> l_anSD = Column(l_pcSim->GetResultSDMatrix(), 0);
  ASSERT_EQ(6u, l_anMean.size());
  for (size_t r = 0; r < 6; ++r) {
    const double t = r < 5 ? 5.0 * double(r) : 20.0;
    SCOPED_TRACE(t);
    const double p = std::exp(-0.1 * t);
    const double l_nSD = std::sqrt(100 * p * (1 - p));
    EXPECT_NEAR(100 * p, l_anMean[r], 4 * l_nSD / std::sqrt(double(N)) + 1e-12);
    EXPECT_NEAR(l_nSD, l_anSD[r], 4 * l_nSD / std::sqrt(2.0 * (N - 1)) + 1e-12);
  }
}

// The same net through the library's Gillespie: the two means differ by less than four joint
// standard errors at every point.
TEST(StSimStatistics, TheLibrarysGillespieAgreesOnTheDeathNet) {
  Spn l_cNet;
  DeathNet(l_cNet);
  const int N = 2000;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 20, 5, N);
  ASSERT_TRUE(l_pcSim->Initialise());
  Seed(23);
  l_pcSim->StartSimulation();
  krsim_test::Net l_cLibraryNet;
  l_cLibraryNet.Place("A", 100).Trans("death", "MassAction(0.1)").In("death", "A");
  krsim::Gillespie l_cLibrary;
  l_cLibraryNet.LoadInto(l_cLibrary);
  krsim_test::SetInterval(l_cLibrary, 0, 20, 5);
  krsim_test::SetOption(l_cLibrary, "Seed", "29");
  ASSERT_TRUE(l_cLibrary.Initialise(true));
  const std::vector<krsim_test::Moments> l_acLibrary = krsim_test::RunMoments(l_cLibrary, N, 0);
  ASSERT_EQ(5u, l_acLibrary.size());
  for (size_t r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const double l_nOwnSD = l_pcSim->GetResultSDMatrix()[r][0];
    const double l_nJoint = std::sqrt((l_nOwnSD * l_nOwnSD + l_acLibrary[r].m_dVar) / N);
    EXPECT_NEAR(l_acLibrary[r].m_dMean, l_pcSim->GetResultMatrix()[r][0], 4 * l_nJoint + 1e-12);
  }
}

TEST(StSimStatistics, ImmediateWeightsOneToThreeFireAQuarterAndThreeQuarters) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("1"));
  KR_DS_Node* A = l_cNet.Place(wxT("A"));
  KR_DS_Node* B = l_cNet.Place(wxT("B"));
  KR_DS_Node* I1 = l_cNet.Transition(wxT("Immediate Transition"), wxT("I1"), {wxT("1")});
  KR_DS_Node* I3 = l_cNet.Transition(wxT("Immediate Transition"), wxT("I3"), {wxT("3")});
  l_cNet.Arc(P, I1);
  l_cNet.Arc(I1, A);
  l_cNet.Arc(P, I3);
  l_cNet.Arc(I3, B);
  const unsigned long N = 2000;
  Seed(5);
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1, N);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  const double l_nBound = 4 * std::sqrt(0.25 * 0.75 / N);
  EXPECT_NEAR(0.25, l_pcSim->GetResultMatrix()[0][1], l_nBound);
  EXPECT_NEAR(0.75, l_pcSim->GetResultMatrix()[0][2], l_nBound);
  EXPECT_EQ(1.0, l_pcSim->GetResultMatrix()[0][1] + l_pcSim->GetResultMatrix()[0][2]);
}

TEST(StSimStatistics, ANetDeadAtTheStartLogsOncePerRunAndKeepsItsMarking) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"));
  l_cNet.Place(wxT("Q"), wxT("3"));
  l_cNet.Arc(P, l_cNet.Stochastic(wxT("T"), wxT("MassAction(1)")));
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 4, 1, 5);
  ASSERT_TRUE(l_pcSim->Initialise());
  korvel_test::LogCapture l_cLog;
  l_pcSim->StartSimulation();
  EXPECT_EQ(5u, CountLines(l_cLog, "dead state detected at t=0"));
  EXPECT_EQ((std::vector<double>(6, 3.0)), Column(l_pcSim->GetResultMatrix(), 1));
  EXPECT_EQ((std::vector<double>(6, 0.0)), Column(l_pcSim->GetResultMatrix(), 0));
}

// Row counts: the grid starts at 0 whatever the start, and the end adds one point.
TEST(StSimControl, TheGridStartsAtZeroAndTheEndAddsAPoint) {
  struct Case {
    double start, end, step;
    unsigned long points;
    std::vector<double> marking;  // of P, which a delay of 12 empties
  } l_aCases[] = {
      {10, 20, 5, 2, {1, 0, 0, 0}},  // 10, 15, 20, 20
      {0, 0.3, 0.1, 3, {1, 1, 1, 1, 0}},  // 0.1 * 3 passes 0.3: 0, 0.1, 0.2, then the end
      {0, 20, 5, 0, {}},  // no points, no rows
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " by " << c.step);
    Spn l_cNet;
    KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("1"));
    l_cNet.Arc(P, l_cNet.Transition(wxT("Deterministic Transition"), wxT("D"), {wxT("12")}));
    KR_DS_StSimGillespie l_cSim(l_cNet.Graph());
    l_cSim.SetOutputInterval(c.start, c.end, c.step, c.points);
    ASSERT_TRUE(l_cSim.Initialise());
    l_cSim.StartSimulation();
    EXPECT_EQ(c.points ? c.points + 2 : 0, l_cSim.GetResultMatrix().size());
    std::vector<double> l_an = Column(l_cSim.GetResultMatrix(), 0);
    // A row the run did not reach stays 0 and reads as such.
    EXPECT_EQ(c.marking, std::vector<double>(l_an.begin(), l_an.begin() + long(std::min(l_an.size(), c.marking.size()))));
  }
}

namespace {
long long g_nClock = 0;
long long FixedClock() { return g_nClock; }
}  // namespace

TEST(StSimControl, WriteResultsLogsTheFormulaLinesExactly) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("1"));
  l_cNet.Arc(P, l_cNet.Transition(wxT("Deterministic Transition"), wxT("D"), {wxT("3")}));
  RecordingDialog l_cDialog;
  l_cDialog.m_sFormulae = wxT("P > 0");
  auto l_pcSim = stsim_test::Simulator(l_cNet, 2, 6, 1, 4);
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  g_nClock = 3723500000LL;  // 1 h 2 min 3.5 s
  l_pcSim->SetRunTimeClock(&FixedClock);
  ASSERT_TRUE(l_pcSim->Initialise());
  ASSERT_EQ(1u, l_pcSim->GetApFormulaTexts().size());
  const wxString l_sFormula = l_pcSim->GetApFormulaTexts()[0];
  korvel_test::LogCapture l_cLog;
  l_pcSim->StartSimulation();
  // P holds from 0 to 3 and the interval starts at 2: true in every run.
  std::vector<std::string> l_asLines;
  for (const korvel_test::LoggedLine& l_r : l_cLog.Lines())
    if (l_r.text.find("dead state") == std::string::npos) l_asLines.push_back(l_r.text);
  EXPECT_EQ((std::vector<std::string>{
                "Result of formula " + std::string(l_sFormula.utf8_str()) + " at interval [2, 6]",
                "runs: 4; runtime: 1h 2min 3sec; threads: 1", "Prop: 1; S^2: 0",
                "Confidence interval (beta = 0.95): +- 0 [ 1, 1 ]"}),
            l_asLines);
  EXPECT_EQ((std::vector<double>{4}), l_pcSim->GetApResults());  // the sum over the runs
  // The dialog heard the results and the end, in this order.
  EXPECT_EQ((std::vector<std::string>{"results", "gauge 100", "watch 3723500", "button"}),
            std::vector<std::string>(l_cDialog.m_asCalls.end() - 4, l_cDialog.m_asCalls.end()));
  // A second simulation reports the same probability, not the sum of both.
  l_pcSim->StartSimulation();
  EXPECT_EQ((std::vector<double>{4}), l_pcSim->GetApResults());
  EXPECT_TRUE(l_cLog.Contains("Prop: 1; S^2: 0"));
}

TEST(StSimControl, AnAbortAveragesOverTheRunsDone) {
  Spn l_cNet;
  DeathNet(l_cNet);
  RecordingDialog l_cDialog;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 20, 5, 10);
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  ASSERT_TRUE(l_pcSim->Initialise());
  // The user aborts once the third run is under way (each run passes a tenth of the progress,
  // which lets the dialog dispatch its events).
  KR_DS_StSimGillespie* l_pcRaw = l_pcSim.get();
  l_cDialog.m_fOnDispatch = [l_pcRaw] {
    if (l_pcRaw->GetCurrentSimulationRunCount() >= 2) l_pcRaw->AbortSimulation();
  };
  korvel_test::LogCapture l_cLog;
  l_pcSim->StartSimulation();
  EXPECT_EQ(2u, l_pcSim->GetCompletedRunCount());
  // Means over the runs done, not diluted by runs never made nor raised by the run cut short.
  EXPECT_EQ(100.0, l_pcSim->GetResultMatrix()[0][0]);
  EXPECT_LT(l_pcSim->GetResultMatrix()[4][0], 100.0);
  EXPECT_TRUE(l_cLog.Contains("The simulation was aborted: the results are partial, from " +
                              std::to_string(l_pcSim->GetCompletedRunCount()) + " of 10 runs."));
}

TEST(StSimControl, WithoutADialogNothingIsReported) {
  Spn l_cNet;
  DeathNet(l_cNet);
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 10, 5, 3);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  EXPECT_EQ(100.0, l_pcSim->GetResultMatrix()[0][0]);
  EXPECT_FALSE(l_pcSim->IsSimulationRunning());
}

TEST(StSimControl, ProgressRefreshesAtEachTenthAndRoundsUp) {
  Spn l_cNet;
  DeathNet(l_cNet);
  RecordingDialog l_cDialog;
  KR_DS_StSimGillespie l_cSim(l_cNet.Graph());
  l_cSim.SetSimulationResultsDlg(&l_cDialog);
  l_cSim.SetOutputInterval(0, 100, 1, 100);
  l_cSim.SetRunTimeClock(&FixedClock);
  g_nClock = 0;
  struct Case {
    double time;
    unsigned long percent;
    size_t gauges;
  } l_aCases[] = {{0.5, 1, 1}, {9.5, 10, 1}, {10.2, 11, 2}, {10.1, 11, 2}};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.time);
    l_cSim.m_nCurrentTime = c.time;
    l_cSim.UpdateSimulationDialog(0);
    EXPECT_EQ(c.percent, l_cSim.GetLastProgressPercent());
    EXPECT_EQ(c.gauges, l_cDialog.Calls("gauge").size());
  }
  g_nClock = 5001000;  // more than 5000 ms later: a refresh without progress
  l_cSim.UpdateSimulationDialog(0);
  EXPECT_EQ(3u, l_cDialog.Calls("gauge").size());
  KR_DS_StSimGillespie l_cFour(l_cNet.Graph());
  l_cFour.SetOutputInterval(0, 10, 1, 10);
  l_cFour.SetSimulationRunCount(4);
  l_cFour.m_nCurrentTime = 5;
  l_cFour.UpdateSimulationDialog(2);
  EXPECT_EQ(63u, l_cFour.GetLastProgressPercent());
}

TEST(StSimControl, ExactTraceRecordsEachMarkingChange) {
  Spn l_cNet;
  DelayNet(l_cNet);
  RecordingDialog l_cDialog;
  l_cDialog.m_nExportType = 3;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 6, 1, 2);
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  EXPECT_EQ((std::vector<std::string>{"exact 0 -1 0 0", "exact 0 0 1 0", "exact 0 3 0 1", "exact 1 -1 0 1",
                                      "exact 1 0 1 0", "exact 1 3 0 1"}),
            l_cDialog.Calls("exact"));
  EXPECT_EQ(1u, l_cDialog.Calls("open").size());
  EXPECT_EQ(1u, l_cDialog.Calls("close").size());
}

// A total left above 0 by rounding while every hazard is 0 must not make the choice draw for
// ever: the total is recomputed and the state is dead.
TEST(StSimControl, TheChoiceRecomputesADriftedTotal) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"));
  KR_DS_Node* Q = l_cNet.Place(wxT("Q"), wxT("1"));
  l_cNet.Arc(P, l_cNet.Stochastic(wxT("T0"), wxT("MassAction(1)")));
  l_cNet.Arc(Q, l_cNet.Stochastic(wxT("T1"), wxT("MassAction(2)")));
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  KR_DS_StSimRun& l_rRun = l_pcSim->GetRun();
  l_rRun.m_anHazardValues = {0, 0};
  l_rRun.m_nCombinedHazardValue = 5.6e-17;
  EXPECT_EQ(-1, l_rRun.GenerateRandomVariableDiscrete(5.6e-17));
  EXPECT_EQ(0.0, l_rRun.m_nCombinedHazardValue);
  l_rRun.m_anHazardValues = {0, 2};
  Seed(3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(1, l_rRun.GenerateRandomVariableDiscrete(50.0));
  EXPECT_EQ(2.0, l_rRun.m_nCombinedHazardValue);
  EXPECT_TRUE(std::isinf(l_rRun.GenerateRandomVariableExpDistr(0)));
}

TEST(StSimSteps, StepsChooseImmediateThenStochasticTransitionsWithoutFiringThem) {
  Spn l_cNet;
  KR_DS_Node* P = l_cNet.Place(wxT("P"), wxT("1"));
  KR_DS_Node* Q = l_cNet.Place(wxT("Q"));
  KR_DS_Node* R = l_cNet.Place(wxT("R"));
  KR_DS_Node* T = l_cNet.Stochastic(wxT("T"), wxT("MassAction(1)"));
  KR_DS_Node* I = l_cNet.Transition(wxT("Immediate Transition"), wxT("I"), {wxT("1")});
  l_cNet.Arc(P, I);
  l_cNet.Arc(I, Q);
  l_cNet.Arc(Q, T);
  l_cNet.Arc(T, R);
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 10, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->GetRun().m_anCurrentMarking = l_pcSim->GetInitialMarking();
  Seed(9);
  std::unique_ptr<KR_DS_StAnimationRunElem> l_pcStep(l_pcSim->GetNextAnimationRunElem());
  ASSERT_NE(nullptr, l_pcStep);
  EXPECT_EQ(1, l_pcStep->m_nTransition);
  EXPECT_EQ(0.0, l_pcStep->m_nTime);
  ASSERT_EQ(1u, l_pcStep->m_asTexts.size());
  EXPECT_EQ(wxT("Fire transition : I"), l_pcStep->m_asTexts[0]);
  EXPECT_EQ((std::vector<long>{1, 0, 0}), l_pcSim->GetRun().m_anCurrentMarking);  // not fired
  l_pcSim->FireTransition(1);
  l_pcStep.reset(l_pcSim->GetNextAnimationRunElem());
  ASSERT_NE(nullptr, l_pcStep);
  EXPECT_EQ(0, l_pcStep->m_nTransition);
  EXPECT_GT(l_pcStep->m_nTime, 0.0);
  l_pcSim->FireTransition(0);
  EXPECT_EQ(nullptr, l_pcSim->GetNextAnimationRunElem());  // dead
}

// A schedule whose transition stays disabled passes 100,000 times before the net is found dead:
// one round of a loop each, not one stack frame each.
TEST(StSimSteps, ADisabledScheduleIsPassedInALoop) {
  Spn l_cNet;
  KR_DS_Node* E = l_cNet.Place(wxT("E"));
  l_cNet.Arc(E, l_cNet.Transition(wxT("Scheduled Transition"), wxT("S"), {wxT("0"), wxT("0.01"), wxT("1000")}));
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 1000, 1);
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->GetRun().m_anCurrentMarking = l_pcSim->GetInitialMarking();
  EXPECT_EQ(nullptr, l_pcSim->GetNextAnimationRunElem());
  EXPECT_GT(l_pcSim->GetRun().m_nCurrentTime, 999.0);
}

// What each export type and the auxiliary variables hear from a simulation of two runs.
TEST(StSimControl, ExportTypesCallTheDialogInOrder) {
  struct Case {
    int exportType;
    bool aux;
    std::vector<std::string> calls;
  } l_aCases[] = {
      {0, false, {"results"}},
      {1, false, {"open", "results", "direct", "close"}},
      {2, false, {"open", "aux", "single 0", "aux", "single 1", "results", "close"}},
      {0, true, {"avg 0/2", "avg 1/2", "results"}},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(testing::Message() << c.exportType << (c.aux ? " with aux" : ""));
    Spn l_cNet;
    DelayNet(l_cNet);
    RecordingDialog l_cDialog;
    l_cDialog.m_nExportType = c.exportType;
    l_cDialog.m_bAux = c.aux;
    auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 6, 1, 2);
    l_pcSim->SetSimulationResultsDlg(&l_cDialog);
    ASSERT_TRUE(l_pcSim->Initialise());
    l_pcSim->StartSimulation();
    std::vector<std::string> l_asCalls;
    for (const std::string& l_s : l_cDialog.m_asCalls)
      if (l_s.compare(0, 5, "gauge") != 0 && l_s.compare(0, 5, "watch") != 0 && l_s != "button") l_asCalls.push_back(l_s);
    EXPECT_EQ(c.calls, l_asCalls);
    // The single-run rows hold the last run.
    EXPECT_EQ((std::vector<double>{1, 1, 1, 1, 0, 0, 0, 0}), Column(l_pcSim->GetSingleResultMatrix(), 0));
  }
}
