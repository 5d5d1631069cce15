// Hybrid simulators: the four methods against the continuous solver, against the stochastic laws and
// on a mixed net with a known answer; exact event times; the work the methods save; the partition of
// the dynamic method; the checks at Initialise and the ODE solver object.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "KrsimTestUtil.h"
#include "krsim/engine/HybridRun.h"

using krsim_test::KrsimLog;
using krsim_test::Net;
using krsim_test::RunMoments;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {

struct Method {
  const char* m_sName;
  std::function<std::unique_ptr<krsim::HybridSimulator>()> m_fMake;
};

std::vector<Method> Methods() {
  return {{"Static", [] { return std::make_unique<krsim::HybridStatic>(); }},
          {"Accelerated", [] { return std::make_unique<krsim::HybridAccelerated>(); }},
          {"Improved", [] { return std::make_unique<krsim::HybridImproved>(); }},
          {"Dynamic", [] { return std::make_unique<krsim::HybridDynamic>(); }}};
}

// About 4.5 standard errors, so that a fixed seed never sits on an edge.
void ExpectMoments(const krsim_test::Moments& p_c, double p_dMean, double p_dVar, int p_nRuns) {
  EXPECT_NEAR(p_c.m_dMean, p_dMean, 4.5 * std::sqrt(p_dVar / p_nRuns));
  EXPECT_NEAR(p_c.m_dVar, p_dVar, 4.5 * std::sqrt(2.0 / p_nRuns) * p_dVar);
}

// X flows away continuously (dX/dt = -k X); t fires at c X, reading X, and puts tokens on Y. So Y(T)
// is Poisson with mean c X0 (1 - exp(-k T)) / k.
Net MixedNet(double p_dC) {
  Net l_cNet;
  l_cNet.Param("c", p_dC).Place("X", 100).Place("Y")
      .Trans("decay", "MassAction(0.1)", krsim::CONTINUOUS_TRANSITION).In("decay", "X")
      .Trans("t", "c*X").In("t", "X", "1", krsim::READ_ARC).Out("t", "Y");
  return l_cNet;
}
double MixedMean(double p_dC, double p_dT) { return p_dC * 100 * (1 - std::exp(-0.1 * p_dT)) / 0.1; }

}  // namespace

TEST(Hybrid, AllContinuousEqualsCvode) {
  Net l_cNet;
  l_cNet.Place("A", 1000).Place("B", 10).Place("C")
      .Trans("ab", "MassAction(0.3)", krsim::CONTINUOUS_TRANSITION).In("ab", "A").Out("ab", "B")
      .Trans("bc", "MassAction(0.001)", krsim::CONTINUOUS_TRANSITION).In("bc", "B", "2").Out("bc", "C");
  krsim::CVODEContinuous l_cReference(2, 2);
  l_cNet.LoadInto(l_cReference);
  SetInterval(l_cReference, 0, 10, 1);
  SetOption(l_cReference, "RelTol", "1e-9");
  ASSERT_TRUE(l_cReference.Initialise(true));
  while (l_cReference.IsSimulationRunning()) l_cReference.RunNextStep();
  const krsim::ResultMatrix l_aadWant = l_cReference.GetResultMatrix();
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 10, 1);
    SetOption(*l_pcSim, "Seed", "3");
    SetOption(*l_pcSim->m_pcODESolver, "RelTol", "1e-8");
    // The dynamic method chooses the flows itself; low thresholds make both transitions flow.
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("PropensityThreshold"))) l_pcOpt->SetValue(wxT("1e-6"));
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("MarkingThreshold"))) l_pcOpt->SetValue(wxT("1e-6"));
    ASSERT_TRUE(l_pcSim->Initialise(true));
    l_pcSim->SetSimulationRunning(true);
    l_pcSim->RunAllRuns();
    const krsim::ResultMatrix l_aadGot = l_pcSim->GetAveragedResultMatrix();
    ASSERT_EQ(l_aadGot.size(), l_aadWant.size());
    for (std::size_t l_nR = 0; l_nR < l_aadWant.size(); ++l_nR)
      for (std::size_t l_nP = 0; l_nP < 3; ++l_nP)
        EXPECT_NEAR(l_aadGot[l_nR][l_nP], l_aadWant[l_nR][l_nP], 1e-5 * (1 + std::fabs(l_aadWant[l_nR][l_nP])))
            << "row " << l_nR << " place " << l_nP;
    EXPECT_EQ(l_pcSim->GetFiringEventCount(), 0u);
  }
}

TEST(Hybrid, EverySolverTypeIntegratesTheFlowsAndFindsTheEvents) {
  // The mixed net with one run: each solver type must give the decay of X and events on Y; ARK
  // also serves alone as a continuous simulator.
  for (int l_nType : {krsim::ODE_ARK, krsim::ODE_BDF, krsim::ODE_ADAMS}) {
    SCOPED_TRACE(l_nType);
    krsim::HybridStatic l_cSim;
    ASSERT_TRUE(l_cSim.SetODESolverType(l_nType));
    MixedNet(1).LoadInto(l_cSim);
    SetInterval(l_cSim, 0, 10, 1);
    SetOption(l_cSim, "Seed", "4");
    SetOption(*l_cSim.m_pcODESolver, "RelTol", "1e-8");
    ASSERT_TRUE(l_cSim.Initialise(true));
    l_cSim.SetSimulationRunning(true);
    l_cSim.RunAllRuns();
    const krsim::ResultMatrix l_aad = l_cSim.GetResultMatrix();
    EXPECT_NEAR(l_aad[10][0], 100 * std::exp(-1.0), 1e-4);
    EXPECT_NEAR(l_aad[10][1], MixedMean(1, 10), 4.5 * std::sqrt(MixedMean(1, 10)));
    EXPECT_EQ(static_cast<double>(l_cSim.GetFiringEventCount()), l_aad[10][1]);
  }
  Net l_cNet;
  l_cNet.Place("A", 10).Place("B").Trans("ab", "MassAction(0.5)", krsim::CONTINUOUS_TRANSITION).In("ab", "A").Out("ab", "B");
  krsim::ARKContinuous l_cArk;
  l_cNet.LoadInto(l_cArk);
  SetInterval(l_cArk, 0, 4, 2);
  SetOption(l_cArk, "RelTol", "1e-9");
  ASSERT_TRUE(l_cArk.Initialise(true));
  while (l_cArk.IsSimulationRunning()) l_cArk.RunNextStep();
  EXPECT_NEAR(l_cArk.GetResultMatrix()[2][0], 10 * std::exp(-2.0), 1e-6);
  EXPECT_NEAR(l_cArk.GetResultMatrix()[2][1], 10 * (1 - std::exp(-2.0)), 1e-6);
}

TEST(Hybrid, WithoutContinuousPartFollowsTheStochasticLaw) {
  // Birth and death: at t >> 1/mu the count is Poisson with mean lambda / mu = 10.
  Net l_cNet;
  l_cNet.Place("X").Trans("birth", "10").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  const int l_nRuns = 2000;
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 20, 10);
    SetOption(*l_pcSim, "Seed", "7");
    ASSERT_TRUE(l_pcSim->Initialise(true));
    ExpectMoments(RunMoments(*l_pcSim, l_nRuns, 0)[2], 10, 10, l_nRuns);
  }
}

TEST(Hybrid, MixedNetMatchesThePoissonAnswer) {
  const double l_dC = 0.01;
  const int l_nRuns = 3000;
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    MixedNet(l_dC).LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 10, 5);
    SetOption(*l_pcSim, "Seed", "21");
    // Dynamic: the decay (propensity 10 down to 3.7) flows, t (1 down to 0.37) fires.
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("PropensityThreshold"))) l_pcOpt->SetValue(wxT("2"));
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("MarkingThreshold"))) l_pcOpt->SetValue(wxT("1"));
    ASSERT_TRUE(l_pcSim->Initialise(true));
    const auto l_ac = RunMoments(*l_pcSim, l_nRuns, 1);
    ASSERT_EQ(l_ac.size(), 3u);
    for (std::size_t l_nRow : {1, 2}) {
      SCOPED_TRACE(l_nRow);
      const double l_dMean = MixedMean(l_dC, 5.0 * static_cast<double>(l_nRow));
      ExpectMoments(l_ac[l_nRow], l_dMean, l_dMean, l_nRuns);
    }
    const krsim::ResultMatrix l_aad = l_pcSim->GetAveragedResultMatrix();
    EXPECT_NEAR(l_aad[2][0], 100 * std::exp(-1.0), 5e-3);  // the default relative tolerance 1e-5
    // Rates: the flow of the decay, the propensity of t.
    const krsim::ResultMatrix l_aadRates = l_pcSim->GetAveragedRateResultMatrix();
    EXPECT_NEAR(l_aadRates[0][0], 10, 1e-6);
    EXPECT_NEAR(l_aadRates[2][1], l_dC * 100 * std::exp(-1.0), 1e-4);
  }
}

TEST(Hybrid, EquationsListContinuousPlacesThenTheTotalPropensity) {
  for (const Method& l_cMethod : Methods()) {
    if (std::string(l_cMethod.m_sName) == "Dynamic") continue;  // its partition starts all stochastic
    SCOPED_TRACE(l_cMethod.m_sName);
    KrsimLog l_cLog;
    auto l_pcSim = l_cMethod.m_fMake();
    EXPECT_TRUE(l_pcSim->GetPlaceODE(0).empty());
    MixedNet(0.5).LoadInto(*l_pcSim);
    ASSERT_TRUE(l_pcSim->Initialise(true));
    EXPECT_EQ(l_pcSim->GetPlaceODE(0), wxT("-(0.1*X)"));
    EXPECT_EQ(l_pcSim->GetPlaceODE(1), wxT("(c*X)"));
    EXPECT_TRUE(l_pcSim->GetPlaceODE(2).empty());
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "no hybrid equation 2"));
  }
}

TEST(Hybrid, TimedTransitionsFireOnTime) {
  // Beside a flow: d moves A to B exactly 2.5 after the start; p puts a token on C at 0, 10, 20
  // and 30; s fires once at 7, reading the continuous X.
  Net l_cNet;
  l_cNet.Place("X", 100).Place("A", 1).Place("B").Place("C").Place("E")
      .Trans("decay", "MassAction(0.1)", krsim::CONTINUOUS_TRANSITION).In("decay", "X")
      .Trans("d", "2.5", krsim::DETERMINISTIC_TRANSITION).In("d", "A").Out("d", "B")
      .Trans("p", "FixedTimedFiring_Periodic(0,10,30)", krsim::SCHEDULED_TRANSITION).Out("p", "C")
      .Trans("s", "FixedTimedFiring_Single(7)", krsim::SCHEDULED_TRANSITION).In("s", "X", "1", krsim::READ_ARC).Out("s", "E");
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 30, 0.5);
    SetOption(*l_pcSim, "Seed", "1");
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("PropensityThreshold"))) l_pcOpt->SetValue(wxT("1"));
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("MarkingThreshold"))) l_pcOpt->SetValue(wxT("1"));
    ASSERT_TRUE(l_pcSim->Initialise(true));
    l_pcSim->SetSimulationRunning(true);
    l_pcSim->SimulateSingleRun();
    const krsim::ResultMatrix l_aad = l_pcSim->GetSingleResultMatrix();
    ASSERT_EQ(l_aad.size(), 61u);
    // The row at a firing's time holds the marking before it; the start is settled first.
    EXPECT_EQ(l_aad[5][2], 0);
    EXPECT_EQ(l_aad[6][2], 1);
    EXPECT_EQ(l_aad[6][1], 0);
    const std::vector<std::pair<std::size_t, double>> l_acC = {{0, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {60, 3}};
    for (const auto& l_c : l_acC) EXPECT_EQ(l_aad[l_c.first][3], l_c.second) << "row " << l_c.first;
    EXPECT_EQ(l_aad[14][4], 0);
    EXPECT_EQ(l_aad[15][4], 1);
    EXPECT_NEAR(l_aad[60][0], 100 * std::exp(-3.0), 1e-2);
    EXPECT_EQ(l_pcSim->GetFiringEventCount(), 5u);  // the run ends with the row at 30, before p fires there
  }
}

TEST(HybridStatic, EventTimesAreExactOnAConstantPropensity) {
  // t fires at the constant rate 2 while Z flows away on its own: the solver must find each event
  // where the integrated propensity reaches -ln(u), the very times the draws give.
  Net l_cNet;
  l_cNet.Place("Y").Place("Z", 50).Trans("t", "2").Out("t", "Y")
      .Trans("z", "MassAction(0.7)", krsim::CONTINUOUS_TRANSITION).In("z", "Z");
  auto l_pcModel = std::make_shared<krsim::engine::CompiledModel>();
  krsim::engine::Diagnostics l_acLog;
  krsim::engine::BuildOptions l_cBuild;
  l_cBuild.m_bKeepContinuous = true;
  ASSERT_TRUE(krsim::engine::BuildModel(l_cNet.Raw(), {}, l_cBuild, *l_pcModel, l_acLog));
  auto l_pcNet = std::make_shared<krsim::engine::HybridNet>();
  ASSERT_TRUE(l_pcNet->Build(l_cNet.Raw(), {}, l_pcModel, {}, false, l_acLog));
  krsim::engine::OutputGrid l_cGrid;
  l_cGrid.m_dStep = 1;
  l_cGrid.m_dEnd = 10;
  l_cGrid.m_nIntervals = 10;
  krsim::engine::HybridSettings l_cSettings;
  l_cSettings.m_cOde.m_cControl.m_dRelTol = 1e-8;
  krsim::engine::HybridRun l_cRun(l_pcNet, l_cGrid, l_cSettings, std::make_shared<krsim::engine::HybridCounters>());
  std::vector<double> l_adTimes;
  l_cRun.SetObserver([&](std::size_t, double p_dT) { l_adTimes.push_back(p_dT); });
  krsim::engine::ResultStore l_cStore;
  l_cStore.Reset(l_cGrid.Rows(), 2, 2);
  krsim::engine::RowWriter l_cWriter(l_cGrid, *l_pcModel, l_cStore, true);
  krsim::engine::Random l_cRng(99);
  ASSERT_EQ(l_cRun.Run(l_cRng, l_cWriter, krsim::engine::RunControl()).m_eEnd, krsim::engine::RunOutcome::Completed);
  // The same draws: the threshold, then per event the choice and the next threshold.
  krsim::engine::Random l_cDraws(99);
  double l_dT = -std::log(l_cDraws.UniformOpen()) / 2;
  ASSERT_GT(l_adTimes.size(), 10u);
  for (double l_dGot : l_adTimes) {
    EXPECT_NEAR(l_dGot, l_dT, 1e-7);
    l_cDraws.Uniform();
    l_dT += -std::log(l_cDraws.UniformOpen()) / 2;
  }
  EXPECT_GT(l_dT, 10);  // no event was missed before the end
  EXPECT_EQ(l_cStore.SingleRates()[3][0], 2);
}

TEST(Hybrid, AcceleratedAndImprovedDoLessWorkThanStatic) {
  // Many fast events on the mixed net: Static restarts its solver at each of them, Improved only
  // when the state leaves its box, Accelerated never.
  auto l_fRun = [](krsim::HybridSimulator& p_cSim) {
    MixedNet(2).LoadInto(p_cSim);
    SetInterval(p_cSim, 0, 10, 1);
    SetOption(p_cSim, "Seed", "5");
    SetOption(p_cSim, "RunCount", "4");
    EXPECT_TRUE(p_cSim.Initialise(true));
    p_cSim.SetSimulationRunning(true);
    p_cSim.RunAllRuns();
    return p_cSim.GetAveragedResultMatrix()[10][1];
  };
  krsim::HybridStatic l_cStatic;
  krsim::HybridAccelerated l_cAccelerated;
  krsim::HybridImproved l_cImproved;
  const double l_dMean = MixedMean(2, 10);
  EXPECT_NEAR(l_fRun(l_cStatic), l_dMean, 0.05 * l_dMean);
  EXPECT_NEAR(l_fRun(l_cAccelerated), l_dMean, 0.05 * l_dMean);
  EXPECT_NEAR(l_fRun(l_cImproved), l_dMean, 0.05 * l_dMean);
  EXPECT_GE(l_cStatic.GetSolverRestartCount(), l_cStatic.GetFiringEventCount());
  EXPECT_LT(l_cImproved.GetSolverRestartCount() * 10, l_cStatic.GetSolverRestartCount());
  EXPECT_EQ(l_cAccelerated.GetSolverRestartCount(), 0u);
  EXPECT_LT(l_cAccelerated.GetRhsEvaluationCount(), l_cStatic.GetRhsEvaluationCount());
  EXPECT_LT(l_cImproved.GetRhsEvaluationCount(), l_cStatic.GetRhsEvaluationCount());
  EXPECT_EQ(l_cImproved.GetBoundMissCount(), 0u);
  EXPECT_GT(l_cImproved.GetRejectedCandidateCount(), 0u);
}

TEST(HybridAccelerated, FrozenPropensitiesKeepTheMeanWithinTwoPercent) {
  krsim::HybridAccelerated l_cSim;
  MixedNet(1).LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 10, 10);
  SetOption(l_cSim, "Seed", "12");
  SetOption(l_cSim, "RunCount", "2000");
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  // 2 % is some seven standard errors of the mean here.
  EXPECT_NEAR(l_cSim.GetAveragedResultMatrix()[1][1], MixedMean(1, 10), 0.02 * MixedMean(1, 10));
}

TEST(HybridDynamic, HighPopulationsFlowLowOnesFire) {
  // Birth and death with lambda / mu = 10^4 becomes a flow at its fixed point; at lambda / mu = 5
  // it stays stochastic and Poisson.
  Net l_cHigh;
  l_cHigh.Place("X", 10000).Trans("birth", "10000").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  krsim::HybridDynamic l_cDynamic;
  l_cHigh.LoadInto(l_cDynamic);
  SetInterval(l_cDynamic, 0, 5, 1);
  SetOption(l_cDynamic, "Seed", "1");
  SetOption(l_cDynamic, "RunCount", "10");
  ASSERT_TRUE(l_cDynamic.Initialise(true));
  l_cDynamic.SetSimulationRunning(true);
  l_cDynamic.RunAllRuns();
  EXPECT_NEAR(l_cDynamic.GetAveragedResultMatrix()[5][0], 10000, 100);
  EXPECT_GE(l_cDynamic.GetPartitionChangeCount(), 10u);
  krsim::HybridStatic l_cStatic;
  l_cHigh.LoadInto(l_cStatic);
  SetInterval(l_cStatic, 0, 5, 1);
  SetOption(l_cStatic, "Seed", "1");
  SetOption(l_cStatic, "RunCount", "10");
  ASSERT_TRUE(l_cStatic.Initialise(true));
  l_cStatic.SetSimulationRunning(true);
  l_cStatic.RunAllRuns();
  EXPECT_NEAR(l_cStatic.GetAveragedResultMatrix()[5][0], 10000, 100);
  // The exact method fires some 10^5 times per run; the flowing one hardly at all.
  EXPECT_GT(l_cStatic.GetFiringEventCount(), 100000u);
  EXPECT_LT(l_cDynamic.GetFiringEventCount() * 1000, l_cStatic.GetFiringEventCount());

  Net l_cLow;
  l_cLow.Place("X").Trans("birth", "5").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  krsim::HybridDynamic l_cLowSim;
  l_cLow.LoadInto(l_cLowSim);
  SetInterval(l_cLowSim, 0, 20, 10);
  SetOption(l_cLowSim, "Seed", "2");
  ASSERT_TRUE(l_cLowSim.Initialise(true));
  const int l_nRuns = 2000;
  ExpectMoments(RunMoments(l_cLowSim, l_nRuns, 0)[2], 5, 5, l_nRuns);
  EXPECT_EQ(l_cLowSim.GetPartitionChangeCount(), 0u);
}

TEST(Hybrid, ThreadsGiveTheSameSumsAsOne) {
  // Each run has its own random stream and its own solver, so the thread count changes nothing.
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    krsim::ResultMatrix l_aadOne;
    for (const char* l_sThreads : {"1", "3"}) {
      auto l_pcSim = l_cMethod.m_fMake();
      MixedNet(0.5).LoadInto(*l_pcSim);
      SetInterval(*l_pcSim, 0, 5, 1);
      SetOption(*l_pcSim, "Seed", "8");
      SetOption(*l_pcSim, "RunCount", "12");
      SetOption(*l_pcSim, "ThreadCount", l_sThreads);
      ASSERT_TRUE(l_pcSim->Initialise(true));
      l_pcSim->SetSimulationRunning(true);
      l_pcSim->RunAllRuns();
      EXPECT_EQ(l_pcSim->GetFinishedRunCount(), 12u);
      const krsim::ResultMatrix l_aad = l_pcSim->GetResultMatrix();
      if (l_aadOne.empty()) l_aadOne = l_aad;
      ASSERT_EQ(l_aad.size(), l_aadOne.size());
      // The same runs; only the order in which the threads add them up may differ.
      for (std::size_t l_nR = 0; l_nR < l_aad.size(); ++l_nR) {
        EXPECT_NEAR(l_aad[l_nR][0], l_aadOne[l_nR][0], 1e-9 * l_aadOne[l_nR][0]) << "row " << l_nR;
        EXPECT_EQ(l_aad[l_nR][1], l_aadOne[l_nR][1]) << "row " << l_nR;
      }
    }
  }
}

TEST(Hybrid, ImmediatesFireAtOnceAfterEveryJump) {
  // i takes every token t puts on Y at once, so Y is empty at every output time.
  Net l_cNet = MixedNet(1);
  l_cNet.Place("Z").Trans("i", "1", krsim::IMMEDIATE_TRANSITION).In("i", "Y").Out("i", "Z");
  for (const Method& l_cMethod : Methods()) {
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 10, 1);
    SetOption(*l_pcSim, "Seed", "6");
    ASSERT_TRUE(l_pcSim->Initialise(true));
    l_pcSim->SetSimulationRunning(true);
    l_pcSim->SimulateSingleRun();
    const krsim::ResultMatrix l_aad = l_pcSim->GetSingleResultMatrix();
    for (const auto& l_adRow : l_aad) EXPECT_EQ(l_adRow[1], 0);
    EXPECT_GT(l_aad[10][2], 0);
    // The dynamic method at its default thresholds lets the decay fire token by token too.
    const double l_dDecays = std::string(l_cMethod.m_sName) == "Dynamic" ? 100 - l_aad[10][0] : 0;
    EXPECT_EQ(static_cast<double>(l_pcSim->GetFiringEventCount()), 2 * l_aad[10][2] + l_dDecays);
  }
}

TEST(Hybrid, AbortEndsTheRunsAndKeepsWhatIsDone) {
  KrsimLog l_cLog;
  krsim::HybridStatic l_cSim;
  MixedNet(5).LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 10, 1);
  SetOption(l_cSim, "RunCount", "1000000");
  SetOption(l_cSim, "ThreadCount", "2");
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.RunAllRuns();  // not marked as running: refused
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 0u);
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "marked as running"));
  l_cSim.SetSimulationRunning(true);
  std::thread l_cWorker([&] { l_cSim.RunAllRuns(); });
  for (int l_n = 0; l_n < 20000 && l_cSim.GetFinishedRunCount() < 3; ++l_n)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  l_cSim.AbortSimulation();
  l_cWorker.join();
  const unsigned long l_nDone = l_cSim.GetFinishedRunCount();
  EXPECT_GE(l_nDone, 3u);
  EXPECT_LT(l_nDone, 1000000u);
  const krsim::ResultMatrix l_aad = l_cSim.GetAveragedResultMatrix();
  EXPECT_NEAR(l_aad[0][0], 100, 1e-9);
  EXPECT_GT(l_aad[10][1], 0);
}

TEST(Hybrid, InitialiseRefusesWhatCannotRun) {
  struct Case {
    const char* m_sWhat;
    Net m_cNet;
    std::vector<bool> m_abTypes;
    const char* m_sLog;
  };
  Net l_cIntoDiscrete;
  l_cIntoDiscrete.Place("A", 5).Place("B").Trans("f", "1", krsim::CONTINUOUS_TRANSITION).In("f", "A").Out("f", "B");
  Net l_cUnknownKind;
  l_cUnknownKind.Place("A", 1).Trans("u", "2", 0).In("u", "A");
  const std::vector<Case> l_acCases = {
      {"flow into a discrete place", l_cIntoDiscrete, {true, false}, "changes the discrete place 'B'"},
      {"wrong number of types", l_cIntoDiscrete, {true}, "the place types name 1 places"},
      {"unknown kind", l_cUnknownKind, {}, "unknown kind"},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sWhat);
    KrsimLog l_cLog;
    krsim::HybridStatic l_cSim;
    l_cCase.m_cNet.LoadInto(l_cSim);
    l_cSim.SetPlaceTypes(l_cCase.m_abTypes);
    EXPECT_FALSE(l_cSim.Initialise(true));
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, l_cCase.m_sLog)) << l_cLog.All();
    l_cSim.SetSimulationRunning(true);
    l_cSim.RunAllRuns();  // refused without a model, nothing runs
    EXPECT_EQ(l_cSim.GetFinishedRunCount(), 0u);
  }
}

TEST(Hybrid, OdeSolverObjectKeepsItsValuesAcrossTypesAndHandOvers) {
  KrsimLog l_cLog;
  krsim::HybridStatic l_cFirst;
  EXPECT_EQ(l_cFirst.GetODESolverType(), krsim::ODE_ADAMS);
  EXPECT_EQ(l_cFirst.GetSimulatorName(), wxT("Hybrid"));
  EXPECT_NE(dynamic_cast<krsim::StochasticSimulator*>(&l_cFirst), nullptr);
  SetOption(*l_cFirst.m_pcODESolver, "RelTol", "1e-7");
  ASSERT_TRUE(l_cFirst.SetODESolverType(krsim::ODE_BDF));
  EXPECT_EQ(l_cFirst.m_pcODESolver->GetSimulatorOptions()->GetOption(wxT("RelTol"))->GetValue(), wxT("1e-7"));
  EXPECT_FALSE(l_cFirst.SetODESolverType(17));
  EXPECT_EQ(l_cFirst.GetODESolverType(), krsim::ODE_BDF);
  EXPECT_EQ(l_cLog.Count(krsim::LOG_ERROR), 1u);
  SetOption(l_cFirst, "RunCount", "12");

  krsim::HybridImproved l_cNext;
  l_cNext.TakeOverSettings(&l_cFirst);
  EXPECT_EQ(l_cNext.GetODESolverType(), krsim::ODE_BDF);
  EXPECT_EQ(l_cNext.m_pcODESolver->GetSimulatorOptions()->GetOption(wxT("RelTol"))->GetValue(), wxT("1e-7"));
  EXPECT_EQ(l_cNext.GetSimulatorOptions()->GetOption(wxT("RunCount"))->GetValue(), wxT("12"));
  EXPECT_EQ(l_cNext.GetSimulatorOptions()->GetOption(wxT("MaxRelativeChange")), nullptr);

  // A BDF run with an unusable tolerance warns and goes on with the default.
  SetOption(*l_cNext.m_pcODESolver, "RelTol", "fast");
  MixedNet(0.5).LoadInto(l_cNext);
  SetInterval(l_cNext, 0, 2, 1);
  SetOption(l_cNext, "RunCount", "2");
  ASSERT_TRUE(l_cNext.Initialise(true));
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "RelTol"));
  l_cNext.SetSimulationRunning(true);
  l_cNext.RunAllRuns();
  EXPECT_EQ(l_cNext.GetFinishedRunCount(), 2u);
  EXPECT_NEAR(l_cNext.GetAveragedResultMatrix()[2][0], 100 * std::exp(-0.2), 5e-3);
}

TEST(Hybrid, ContinuousPlacesKeepARealInitialMarking) {
  // The shared model builder truncates markings to whole tokens; a continuous place must not be.
  Net l_cNet;
  l_cNet.Place("X", 2.5).Trans("decay", "MassAction(0.5)", krsim::CONTINUOUS_TRANSITION).In("decay", "X");
  for (const Method& l_cMethod : Methods()) {
    // The dynamic method decides the partition itself and starts with whole tokens.
    if (std::string(l_cMethod.m_sName) == "Dynamic") continue;
    SCOPED_TRACE(l_cMethod.m_sName);
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    l_pcSim->SetPlaceTypes({true});
    SetInterval(*l_pcSim, 0, 2, 1);
    SetOption(*l_pcSim, "Seed", "3");
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("PropensityThreshold"))) l_pcOpt->SetValue(wxT("1e-6"));
    if (auto* l_pcOpt = l_pcSim->GetSimulatorOptions()->GetOption(wxT("MarkingThreshold"))) l_pcOpt->SetValue(wxT("1e-6"));
    ASSERT_TRUE(l_pcSim->Initialise(true));
    l_pcSim->SetSimulationRunning(true);
    l_pcSim->RunAllRuns();
    const krsim::ResultMatrix l_aadGot = l_pcSim->GetAveragedResultMatrix();
    ASSERT_EQ(3u, l_aadGot.size());
    for (std::size_t l_nR = 0; l_nR < 3; ++l_nR)
      EXPECT_NEAR(2.5 * std::exp(-0.5 * double(l_nR)), l_aadGot[l_nR][0], 1e-4) << "row " << l_nR;
  }
}

TEST(Hybrid, AnImmediateTransitionThatAFlowEnablesFiresAtTheCrossingOrByTheNextOutputTime) {
  // X fills at rate A from 0.5 and reaches 2.3 at time 1.8; "close" reads X >= 2.3 and moves the
  // token of A to B at once, which stops the filling. No stochastic event ever happens, so only
  // the flow can enable "close". The static method stops its solver at the crossing, so X stays
  // at 2.3; the others look at the next output time, where X has reached 2.5.
  Net l_cNet;
  l_cNet.Place("X", 0.5).Place("A", 1.5).Place("B")
      .Trans("fill", "A", krsim::CONTINUOUS_TRANSITION).Out("fill", "X")
      .Trans("close", "1", krsim::IMMEDIATE_TRANSITION).In("close", "X", "2.3", krsim::READ_ARC)
      .In("close", "A").Out("close", "B");
  for (const Method& l_cMethod : Methods()) {
    // The dynamic method lets "fill" fire token by token at first; the jumps settle "close" there.
    if (std::string(l_cMethod.m_sName) == "Dynamic") continue;
    SCOPED_TRACE(l_cMethod.m_sName);
    const double l_dStop = std::string(l_cMethod.m_sName) == "Static" ? 2.3 : 2.5;
    KrsimLog l_cLog;
    auto l_pcSim = l_cMethod.m_fMake();
    l_cNet.LoadInto(*l_pcSim);
    SetInterval(*l_pcSim, 0, 5, 1);
    ASSERT_TRUE(l_pcSim->Initialise(true));
    // The continuous place keeps 0.5 without a word; the discrete one is truncated and says so.
    EXPECT_FALSE(l_cLog.Has(krsim::LOG_WARNING, "place 'X'")) << l_cLog.All();
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "the marking 1.5 of the discrete place 'A' is not a whole number; it is "
                                               "truncated to 1")) << l_cLog.All();
    l_pcSim->SetSimulationRunning(true);
    l_pcSim->SimulateSingleRun();
    const krsim::ResultMatrix l_aad = l_pcSim->GetSingleResultMatrix();
    ASSERT_EQ(l_aad.size(), 6u);
    for (std::size_t l_nR = 0; l_nR < l_aad.size(); ++l_nR) {
      SCOPED_TRACE(l_nR);
      EXPECT_NEAR(l_aad[l_nR][0], l_nR < 2 ? 0.5 + double(l_nR) : l_dStop, 1e-6);
      // Enabled from time 1.8 on: the row of time 2 already shows the firing.
      EXPECT_EQ(l_aad[l_nR][1], l_nR < 2 ? 1.0 : 0.0);
      EXPECT_EQ(l_aad[l_nR][2], l_nR < 2 ? 0.0 : 1.0);
    }
  }
}
