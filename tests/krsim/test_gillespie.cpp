// Gillespie's direct method: exact statistics of small nets with fixed seeds, timed, scheduled and
// immediate transitions, the dependency-graph engine against a naive one, and the step-by-step mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "KrsimTestUtil.h"
#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/ModelBuilder.h"

using krsim_test::Net;
using krsim_test::RunMoments;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {
// Bounds chosen wide enough (about 4.5 standard errors) that a fixed seed never sits on an edge.
void ExpectMoments(const krsim_test::Moments& p_c, double p_dMean, double p_dVar, int p_nRuns) {
  EXPECT_NEAR(p_c.m_dMean, p_dMean, 4.5 * std::sqrt(p_dVar / p_nRuns));
  EXPECT_NEAR(p_c.m_dVar, p_dVar, 4.5 * std::sqrt(2.0 / p_nRuns) * p_dVar);
}
}  // namespace

TEST(Gillespie, DecayFollowsTheBinomialLaw) {
  Net l_cNet;
  l_cNet.Place("A", 100).Place("B").Trans("t", "MassAction(0.1)").In("t", "A").Out("t", "B");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 20, 5);
  SetOption(l_cSim, "Seed", "11");
  ASSERT_TRUE(l_cSim.Initialise(true));
  EXPECT_FALSE(l_cSim.IsSimulationRunning());
  const int l_nRuns = 2000;
  const auto l_ac = RunMoments(l_cSim, l_nRuns, 0);
  ASSERT_EQ(l_ac.size(), 5u);
  EXPECT_EQ(l_ac[0].m_dMean, 100);
  for (std::size_t l_nRow : {1, 2, 4}) {
    SCOPED_TRACE(l_nRow);
    const double l_dP = std::exp(-0.1 * 5.0 * static_cast<double>(l_nRow));
    ExpectMoments(l_ac[l_nRow], 100 * l_dP, 100 * l_dP * (1 - l_dP), l_nRuns);
  }
}

// The waiting times against the exponential's distribution function, worked out here: equally
// likely bins of 1 - e^(-rate x) over the body (chi-square), and the far tail, whose count and mean
// excess the law fixes too (it forgets what it has waited).
TEST(Gillespie, WaitingTimesFollowTheExponentialLaw) {
  krsim::engine::Random l_cRng(2024);
  const double l_dRate = 2.5;
  const int l_nDraws = 8000000;
  const int l_nBins = 1024;
  const double l_dFar = 10;  // in means
  std::vector<int> l_anBin(l_nBins, 0);
  int l_nFar = 0;
  double l_dExcess = 0;
  double l_dSum = 0;
  for (int l_n = 0; l_n < l_nDraws; ++l_n) {
    const double l_dX = l_cRng.Exponential(l_dRate);
    ASSERT_GE(l_dX, 0);
    l_dSum += l_dX;
    const int l_nBin = static_cast<int>(-std::expm1(-l_dRate * l_dX) * l_nBins);
    ++l_anBin[std::min(l_nBin, l_nBins - 1)];
    if (l_dRate * l_dX > l_dFar) {
      ++l_nFar;
      l_dExcess += l_dRate * l_dX - l_dFar;
    }
  }
  const double l_dExpected = static_cast<double>(l_nDraws) / l_nBins;
  double l_dChi2 = 0;
  for (int l_n : l_anBin) l_dChi2 += (l_n - l_dExpected) * (l_n - l_dExpected) / l_dExpected;
  const double l_dDof = l_nBins - 1;
  EXPECT_LT(l_dChi2, l_dDof + 5 * std::sqrt(2 * l_dDof));
  EXPECT_NEAR(l_dSum / l_nDraws, 1 / l_dRate, 5 / l_dRate / std::sqrt(l_nDraws));
  const double l_dFarExpected = l_nDraws * std::exp(-l_dFar);
  EXPECT_NEAR(l_nFar, l_dFarExpected, 5 * std::sqrt(l_dFarExpected));
  ASSERT_GT(l_nFar, 0);
  EXPECT_NEAR(l_dExcess / l_nFar, 1, 5 / std::sqrt(l_nFar));
  EXPECT_EQ(l_cRng.Exponential(0), krsim::engine::kInfinity);
}

TEST(Gillespie, BirthDeathSettlesOnAPoissonLaw) {
  Net l_cNet;
  l_cNet.Param("lambda", 10).Place("X").Trans("birth", "lambda").Out("birth", "X")
      .Trans("death", "MassAction(1)").In("death", "X");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 20, 10);
  SetOption(l_cSim, "Seed", "5");
  ASSERT_TRUE(l_cSim.Initialise(true));
  const int l_nRuns = 2000;
  ExpectMoments(RunMoments(l_cSim, l_nRuns, 0)[2], 10, 10, l_nRuns);
}

TEST(Gillespie, DelaysFireOnTimeAndSchedulesRepeat) {
  // d: A -> B after exactly 2.5; p: every 10 from 0 to 100 into C; q: every 10, consuming one of
  // five tokens of D, so it stops after five times; s: once at 7 into E.
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B").Place("C").Place("D", 5).Place("E")
      .Trans("d", "2.5", krsim::DETERMINISTIC_TRANSITION).In("d", "A").Out("d", "B")
      .Trans("p", "FixedTimedFiring_Periodic(0,10,100)", krsim::SCHEDULED_TRANSITION).Out("p", "C")
      .Trans("q", "FixedTimedFiring_Periodic(0,10,100)", krsim::SCHEDULED_TRANSITION).In("q", "D")
      .Trans("s", "FixedTimedFiring_Single(7)", krsim::SCHEDULED_TRANSITION).Out("s", "E");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 105, 0.5);
  SetOption(l_cSim, "Seed", "1");
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.SimulateSingleRun();
  const krsim::ResultMatrix l_aad = l_cSim.GetSingleResultMatrix();
  ASSERT_EQ(l_aad.size(), 211u);
  // The row at 2.5 holds the marking before the firing at 2.5, the row at 3 the one after.
  EXPECT_EQ(l_aad[5][0], 1);
  EXPECT_EQ(l_aad[5][1], 0);
  EXPECT_EQ(l_aad[6][0], 0);
  EXPECT_EQ(l_aad[6][1], 1);
  // Time 0 is settled before the first row; the row at 10 comes before the firing at 10.
  EXPECT_EQ(l_aad[0][2], 1);
  EXPECT_EQ(l_aad[20][2], 1);
  EXPECT_EQ(l_aad[21][2], 2);
  EXPECT_EQ(l_aad[210][2], 11);
  EXPECT_EQ(l_aad[210][3], 0);
  EXPECT_EQ(l_aad[100][3], 0);  // five firings at 0 .. 40, then disabled times are skipped
  EXPECT_EQ(l_aad[80][3], 1);
  EXPECT_EQ(l_aad[14][4], 0);
  EXPECT_EQ(l_aad[15][4], 1);
  EXPECT_EQ(l_cSim.m_nFiringEventCount, 1u + 11u + 5u + 1u);
  // Scheduled and delayed transitions report firings per time unit since the previous row.
  const krsim::ResultMatrix l_aadRates = l_cSim.GetSingleRateResultMatrix();
  EXPECT_EQ(l_aadRates[6][0], 2.0);   // one firing of d in [2.5, 3)
  EXPECT_EQ(l_aadRates[21][1], 2.0);  // one firing of p in [10, 10.5)
}

TEST(Gillespie, DisabledDelaysAreDroppedAndStartAnew) {
  // d waits 2 on A; s1 takes A away at 1, s2 brings it back at 1.5, so d fires at 3.5, not at 2.
  Net l_cNet;
  l_cNet.Place("A", 1).Place("C").Place("Store")
      .Trans("d", "2", krsim::DETERMINISTIC_TRANSITION).In("d", "A", "1", krsim::READ_ARC).In("d", "A").Out("d", "C")
      .Trans("s1", "FixedTimedFiring_Single(1)", krsim::SCHEDULED_TRANSITION).In("s1", "A").Out("s1", "Store")
      .Trans("s2", "FixedTimedFiring_Single(1.5)", krsim::SCHEDULED_TRANSITION).In("s2", "Store").Out("s2", "A");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 5, 0.5);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.SimulateSingleRun();
  const krsim::ResultMatrix l_aad = l_cSim.GetSingleResultMatrix();
  for (std::size_t l_r = 0; l_r <= 7; ++l_r) EXPECT_EQ(l_aad[l_r][1], 0) << l_r;
  EXPECT_EQ(l_aad[8][1], 1);
  EXPECT_EQ(l_aad[8][0], 0);
}

TEST(Gillespie, ScheduledEventsCompetingForATokenFireInRandomOrder) {
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B1").Place("B2").Place("N")
      .Trans("s1", "FixedTimedFiring_Single(1)", krsim::SCHEDULED_TRANSITION).In("s1", "A").Out("s1", "B1")
      .Trans("s2", "FixedTimedFiring_Single(1)", krsim::SCHEDULED_TRANSITION).In("s2", "A").Out("s2", "B2")
      .Trans("free", "FixedTimedFiring_Single(1)", krsim::SCHEDULED_TRANSITION).Out("free", "N");
  krsim::Gillespie l_cSim;
  const krsim::ResultMatrix l_aad = krsim_test::RunAveraged(l_cSim, l_cNet, 2, 1, "6", "400");
  ASSERT_EQ(l_aad.size(), 3u);
  EXPECT_EQ(l_aad[2][1] + l_aad[2][2], 1.0);  // exactly one of them each run
  EXPECT_NEAR(l_aad[2][1], 0.5, 4.5 * std::sqrt(0.25 / 400));
  EXPECT_EQ(l_aad[2][3], 1.0);
}

TEST(Gillespie, RatesThatReadTheTimeFollowIt) {
  // Births at rate t: on average t^2 / 2 by time t, also though the rate is 0 at the start.
  Net l_cNet;
  l_cNet.Place("X").Trans("birth", "time").Out("birth", "X");
  krsim::Gillespie l_cSim;
  const krsim::ResultMatrix l_aad = krsim_test::RunAveraged(l_cSim, l_cNet, 10, 0.01, "13", "400");
  ASSERT_EQ(l_aad.size(), 1001u);
  EXPECT_NEAR(l_aad[1000][0], 50, 4.5 * std::sqrt(50.0 / 400) + 0.1);
  EXPECT_NEAR(l_aad[500][0], 12.5, 4.5 * std::sqrt(12.5 / 400) + 0.1);
}

TEST(Gillespie, ImmediatesChooseByWeight) {
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B1").Place("B3")
      .Trans("i1", "1", krsim::IMMEDIATE_TRANSITION).In("i1", "A").Out("i1", "B1")
      .Trans("i3", "ImmediateFiring(3)", krsim::IMMEDIATE_TRANSITION).In("i3", "A").Out("i3", "B3");
  krsim::Gillespie l_cSim;
  const krsim::ResultMatrix l_aad = krsim_test::RunAveraged(l_cSim, l_cNet, 1, 1, "3", "4000");
  ASSERT_EQ(l_aad.size(), 2u);
  EXPECT_EQ(l_aad[0][0], 0);
  EXPECT_NEAR(l_aad[0][2], 0.75, 4.5 * std::sqrt(0.75 * 0.25 / 4000));
  EXPECT_EQ(l_aad[0][1] + l_aad[0][2], 1.0);
}

TEST(Gillespie, EndlessImmediateFiringStopsTheRunWithAnError) {
  krsim_test::KrsimLog l_cLog;
  Net l_cNet;
  l_cNet.Place("A").Trans("i", "1", krsim::IMMEDIATE_TRANSITION).Out("i", "A");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 1, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "keep firing at time 0 without end")) << l_cLog.All();
  EXPECT_FALSE(l_cSim.IsSimulationRunning());
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 0u);
}

// The engine with its dependency graph (and with the sum tree) against a loop that evaluates every
// transition after every firing and draws with the same random numbers.
TEST(Gillespie, DependencyGraphEngineEqualsANaiveOne) {
  using namespace krsim::engine;
  Net l_cNet;
  Random l_cPick(99);
  for (int l_n = 0; l_n < 8; ++l_n) l_cNet.Place("P" + std::to_string(l_n), 20 + 5 * l_n);
  for (int l_n = 0; l_n < 70; ++l_n) {
    const std::string l_sT = "t" + std::to_string(l_n);
    const std::string l_sIn = "P" + std::to_string(l_cPick.Below(8));
    const std::string l_sOut = "P" + std::to_string(l_cPick.Below(8));
    const std::string l_sOther = "P" + std::to_string(l_cPick.Below(8));
    switch (l_n % 4) {
      case 0: l_cNet.Trans(l_sT, "MassAction(0.05)").In(l_sT, l_sIn).Out(l_sT, l_sOut); break;
      case 1: l_cNet.Trans(l_sT, "0.1*" + l_sOther + "/(1+" + l_sIn + ")").In(l_sT, l_sIn).Out(l_sT, l_sOut, "2"); break;
      case 2:
        l_cNet.Trans(l_sT, "0.5").In(l_sT, l_sOther, "30", krsim::INHIBITOR_ARC).Out(l_sT, l_sOut);
        break;
      default: l_cNet.Trans(l_sT, "MassAction(0.01)").In(l_sT, l_sIn, "2").In(l_sT, l_sOther, "1", krsim::READ_ARC).Out(l_sT, l_sOut); break;
    }
  }
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  ASSERT_TRUE(BuildModel(l_cNet.Raw(), {}, BuildOptions(), l_cModel, l_acLog));

  struct Event {
    std::size_t m_nT;
    double m_dTime;
  };
  const double l_dEnd = 30;
  auto l_fNaive = [&](std::uint64_t p_nSeed) {
    std::vector<Event> l_ac;
    Random l_cRng(p_nSeed);
    Marking l_cMarking;
    l_cMarking.Assign(l_cModel.m_anInitial);
    double l_dTime = 0;
    std::vector<double> l_adH(l_cModel.TransitionCount());
    for (;;) {
      const EvalContext l_cCtx{l_cMarking.m_adValues.data(), l_dTime, 0, l_dEnd};
      double l_dTotal = 0;
      for (std::size_t l_n = 0; l_n < l_adH.size(); ++l_n) l_dTotal += (l_adH[l_n] = l_cModel.m_acTransitions[l_n].Hazard(l_cCtx));
      l_dTime += l_cRng.Exponential(l_dTotal);
      if (l_dTime > l_dEnd) break;
      const double l_dTarget = l_cRng.Uniform() * l_dTotal;
      double l_dSum = 0;
      std::size_t l_nChosen = 0;
      for (std::size_t l_n = 0; l_n < l_adH.size(); ++l_n) {
        if (l_adH[l_n] <= 0) continue;
        l_dSum += l_adH[l_n];
        l_nChosen = l_n;
        if (l_dSum >= l_dTarget) break;
      }
      l_cModel.Fire(l_nChosen, EvalContext{l_cMarking.m_adValues.data(), l_dTime, 0, l_dEnd}, l_cMarking);
      l_ac.push_back({l_nChosen, l_dTime});
    }
    return l_ac;
  };
  OutputGrid l_cGrid{0, 1, l_dEnd, 30};
  for (int l_nMode : {1, 2}) {
    SCOPED_TRACE(l_nMode == 1 ? "linear" : "sum tree");
    for (std::uint64_t l_nSeed : {1u, 2u, 3u}) {
      const std::vector<Event> l_acWant = l_fNaive(l_nSeed);
      ASSERT_GT(l_acWant.size(), 500u);
      std::vector<Event> l_acGot;
      DirectMethod l_cState(l_cModel, l_nMode);
      l_cState.SetObserver([&](std::size_t p_nT, double p_dTime) { l_acGot.push_back({p_nT, p_dTime}); });
      ResultStore l_cStore;
      l_cStore.Reset(l_cGrid.Rows(), l_cModel.PlaceCount(), l_cModel.TransitionCount());
      RowWriter l_cWriter(l_cGrid, l_cModel, l_cStore, false);
      Random l_cRng(l_nSeed);
      RunDirectMethod(l_cState, l_cRng, l_cWriter, l_cGrid, RunControl{});
      ASSERT_EQ(l_acGot.size(), l_acWant.size());
      for (std::size_t l_n = 0; l_n < l_acWant.size(); ++l_n) {
        ASSERT_EQ(l_acGot[l_n].m_nT, l_acWant[l_n].m_nT) << "event " << l_n;
        if (l_nMode == 1) ASSERT_EQ(l_acGot[l_n].m_dTime, l_acWant[l_n].m_dTime);
        else ASSERT_NEAR(l_acGot[l_n].m_dTime, l_acWant[l_n].m_dTime, 1e-9 * l_acWant[l_n].m_dTime);
      }
    }
  }
}

TEST(Gillespie, NextFiringChoosesWithoutFiringAndIgnoresTheIntervalEnd) {
  Net l_cNet;
  l_cNet.Place("A", 3).Place("B").Place("L", 1)
      .Trans("t", "MassAction(1)").In("t", "A").Out("t", "B")
      .Trans("loop", "0.5").In("loop", "L").Out("loop", "L");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 100, 1);
  SetOption(l_cSim, "Seed", "4");
  ASSERT_TRUE(l_cSim.Initialise(true));
  ASSERT_EQ(l_cSim.m_anCurrentMarking, (std::vector<long>{3, 0, 1}));
  double l_dLast = 0;
  int l_nFiredT = 0;
  while (l_cSim.GetCurrentTime() < 1000) {
    const krsim::AnimationRunElem* l_pc = l_cSim.NextFiring();
    ASSERT_NE(l_pc, nullptr);
    ASSERT_EQ(l_pc->endFlag, 0);
    EXPECT_GE(l_pc->time, l_dLast);
    l_dLast = l_pc->time;
    EXPECT_EQ(l_pc->text, l_pc->transition == 0 ? wxString("t") : wxString("loop"));
    // The simulator never changes the marking itself; the caller fires.
    if (l_pc->transition == 0) {
      ASSERT_GT(l_cSim.m_anCurrentMarking[0], 0);
      --l_cSim.m_anCurrentMarking[0];
      ++l_cSim.m_anCurrentMarking[1];
      ++l_nFiredT;
    }
  }
  EXPECT_EQ(l_nFiredT, 3);
  EXPECT_EQ(l_cSim.m_anCurrentMarking, (std::vector<long>{0, 3, 1}));
  // Without L's token nothing can fire any more: the end flag.
  l_cSim.m_anCurrentMarking[2] = 0;
  const krsim::AnimationRunElem* l_pc = l_cSim.NextFiring();
  ASSERT_NE(l_pc, nullptr);
  EXPECT_NE(l_pc->endFlag, 0);
  EXPECT_FALSE(l_cSim.SetCurrentMarking(3, 1));
}

TEST(Gillespie, NextFiringHandsOutImmediatesAndDelaysAtTheirTime) {
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B").Place("C")
      .Trans("i", "1", krsim::IMMEDIATE_TRANSITION).In("i", "A").Out("i", "B")
      .Trans("d", "2", krsim::DETERMINISTIC_TRANSITION).In("d", "B").Out("d", "C");
  krsim::Gillespie l_cSim;
  l_cNet.LoadInto(l_cSim);
  ASSERT_TRUE(l_cSim.Initialise(true));
  const krsim::AnimationRunElem* l_pc = l_cSim.NextFiring();
  ASSERT_TRUE(l_pc && l_pc->endFlag == 0);
  EXPECT_EQ(l_pc->text, wxString("i"));
  EXPECT_EQ(l_pc->time, 0);
  l_cSim.m_anCurrentMarking = {0, 1, 0};
  l_pc = l_cSim.NextFiring();
  ASSERT_TRUE(l_pc && l_pc->endFlag == 0);
  EXPECT_EQ(l_pc->text, wxString("d"));
  EXPECT_EQ(l_pc->time, 2);
  l_cSim.m_anCurrentMarking = {0, 0, 1};
  l_pc = l_cSim.NextFiring();
  ASSERT_TRUE(l_pc);
  EXPECT_NE(l_pc->endFlag, 0);
}
