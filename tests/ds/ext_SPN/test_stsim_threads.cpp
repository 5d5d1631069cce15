// The Gillespie simulator's worker threads: the share of each worker, identical results on
// nets without randomness, agreement on a stochastic net, and an abort while workers run.
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "../StSimFixtures.h"

using stsim_test::Column;
using stsim_test::RecordingDialog;
using stsim_test::Seed;
using stsim_test::Spn;

TEST(StSimThreads, RunsAreSharedOutWithTheRemainderOnTheFirstWorker) {
  struct Case {
    unsigned long runs, threads;
    std::vector<unsigned long> shares;
  } l_aCases[] = {{5, 2, {3, 2}}, {3, 4, {1, 1, 1}}, {8, 3, {4, 2, 2}}, {1, 1, {}}, {10, 1, {}}, {4, 4, {1, 1, 1, 1}}};
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(testing::Message() << c.runs << " runs on " << c.threads);
    EXPECT_EQ(c.shares, KR_DS_StSimGillespie::RunsPerWorker(c.runs, c.threads));
  }
}

namespace {

// A delay, a schedule and an immediate choice that is always the same: no randomness.
void ExactNet(Spn& p_rNet) {
  KR_DS_Node* P = p_rNet.Place(wxT("P"), wxT("2"));
  KR_DS_Node* Q = p_rNet.Place(wxT("Q"));
  KR_DS_Node* R = p_rNet.Place(wxT("R"));
  KR_DS_Node* D = p_rNet.Transition(wxT("Deterministic Transition"), wxT("D"), {wxT("1.5")});
  p_rNet.Arc(P, D);
  p_rNet.Arc(D, Q);
  p_rNet.Arc(p_rNet.Transition(wxT("Scheduled Transition"), wxT("S"), {wxT("1"), wxT("2"), wxT("9")}), Q);
  KR_DS_Node* I = p_rNet.Transition(wxT("Immediate Transition"), wxT("I"), {wxT("1")});
  p_rNet.Arc(Q, I, wxT("3"));
  p_rNet.Arc(I, R);
}

struct Results {
  std::vector<std::vector<double>> mean, sd, fired;
};

Results Simulate(Spn& p_rNet, unsigned long p_nThreads, unsigned long p_nRuns, double p_nEnd, double p_nStep) {
  auto l_pcSim = stsim_test::Simulator(p_rNet, 0, p_nEnd, p_nStep, p_nRuns);
  l_pcSim->SetThreadCount(p_nThreads);
  EXPECT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  EXPECT_EQ(p_nRuns, l_pcSim->GetCompletedRunCount());
  return {l_pcSim->GetResultMatrix(), l_pcSim->GetResultSDMatrix(), l_pcSim->GetResultFireCount()};
}

}  // namespace

TEST(StSimThreads, ThreeWorkersGiveExactlyTheSingleThreadResult) {
  Spn l_cNet;
  ExactNet(l_cNet);
  const Results l_cOne = Simulate(l_cNet, 1, 7, 10, 0.5);
  korvel_test::LogCapture l_cLog;
  const Results l_cThree = Simulate(l_cNet, 3, 7, 10, 0.5);
  // Only the first worker, which makes 3 of the 7 runs, logs the dead state at the start.
  size_t l_nDead = 0;
  for (const korvel_test::LoggedLine& l_r : l_cLog.Lines()) l_nDead += l_r.text == "dead state detected at t=0";
  EXPECT_EQ(3u, l_nDead);
  EXPECT_EQ(l_cOne.mean, l_cThree.mean);
  EXPECT_EQ(l_cOne.fired, l_cThree.fired);
  ASSERT_EQ(22u, l_cOne.mean.size());
  // The delay fires at 1.5; the schedule at 1, 3, 5, 7, 9; I takes 3 of Q as soon as it can.
  EXPECT_EQ((std::vector<double>{0, 0, 0, 1, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1}),
            Column(l_cOne.mean, 1));
  EXPECT_EQ(2.0, l_cOne.mean.back()[2]);
}

TEST(StSimThreads, WorkersAgreeWithTheExactMeansOfTheDeathNet) {
  Spn l_cNet;
  KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("100"));
  l_cNet.Arc(A, l_cNet.Stochastic(wxT("death"), wxT("MassAction(0.1)")));
  Seed(31);
  const unsigned long N = 2000;
  const Results l_cTwo = Simulate(l_cNet, 2, N, 20, 5);
  for (size_t r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const double p = std::exp(-0.5 * double(r));
    EXPECT_NEAR(100 * p, l_cTwo.mean[r][0], 4 * std::sqrt(100 * p * (1 - p) / N) + 1e-12);
  }
}

namespace {
long long g_nTick = 0;
long long SteppingClock() { return g_nTick += 6000000; }
}  // namespace

TEST(StSimThreads, AnAbortInWorkerModeAveragesOverTheRunsDone) {
  Spn l_cNet;
  KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("300"));
  l_cNet.Arc(A, l_cNet.Stochastic(wxT("death"), wxT("MassAction(0.01)")));
  RecordingDialog l_cDialog;
  const unsigned long N = 200000;
  auto l_pcSim = stsim_test::Simulator(l_cNet, 0, 50, 10, N);
  l_pcSim->SetThreadCount(2);
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  ASSERT_TRUE(l_pcSim->Initialise());
  // Every poll reports (the clock moves on by more than 5 s each time); the user aborts at the
  // third report, while the workers are busy.
  l_pcSim->SetRunTimeClock(&SteppingClock);
  KR_DS_StSimGillespie* l_pcRaw = l_pcSim.get();
  int l_nReports = 0;
  l_cDialog.m_fOnDispatch = [l_pcRaw, &l_nReports] {
    if (++l_nReports == 3) l_pcRaw->AbortSimulation();
  };
  Seed(37);
  korvel_test::LogCapture l_cLog;
  l_pcSim->StartSimulation();
  const unsigned long l_nDone = l_pcSim->GetCompletedRunCount();
  EXPECT_LT(l_nDone, N);
  EXPECT_TRUE(l_cLog.Contains("The simulation was aborted: the results are partial, from " + std::to_string(l_nDone) +
                              " of " + std::to_string(N) + " runs."));
  ASSERT_GT(l_nDone, 0u);
  // Every counted run starts with 300 tokens: the mean at 0 is exact, not scaled down by the
  // runs not done nor raised by the runs cut short.
  EXPECT_EQ(300.0, l_pcSim->GetResultMatrix()[0][0]);
  const double p = std::exp(-0.5);
  EXPECT_NEAR(300 * p, l_pcSim->GetResultMatrix()[5][0], 4 * std::sqrt(300 * p * (1 - p) / double(l_nDone)) + 1e-9);
}
