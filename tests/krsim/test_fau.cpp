// Uniformisation: the Fox-Glynn weights, transient distributions against closed forms, vanishing
// states, the state limit, and agreement with the direct method.
#include <gtest/gtest.h>

#include <cmath>

#include "KrsimTestUtil.h"
#include "krsim/engine/FoxGlynn.h"

using krsim_test::KrsimLog;
using krsim_test::Net;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {
// Works in logarithms because for lambda = 100 and n = 186 both the power and the factorial
// overflow a double. Lambda must be positive, since log(0) has no finite value; the zero case is
// therefore checked apart from the table.
double PoissonPmf(double p_dLambda, int p_n) {
  int l_nSign = 0;
  return std::exp(-p_dLambda + p_n * std::log(p_dLambda) - ::lgamma_r(p_n + 1.0, &l_nSign));
}

// Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
// returns a value. In the result, rows are output times and columns are places in the order they
// were added.
krsim::ResultMatrix RunFau(const Net& p_cNet, double p_dEnd, double p_dStep) {
  krsim::Fau l_cSim;
  p_cNet.LoadInto(l_cSim);
  SetInterval(l_cSim, 0, p_dEnd, p_dStep);
  EXPECT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 1u);
  return l_cSim.GetAveragedResultMatrix();
}
}  // namespace

TEST(Fau, FoxGlynnPointsAndWeights) {
  struct Case {
    double m_dLambda;
    int m_nLeft, m_nRight;
  } l_acCases[] = {{10, 0, 38}, {25, -7, 69}, {100, 38, 186}};
  for (const auto& l_c : l_acCases) {
    SCOPED_TRACE(l_c.m_dLambda);
    const krsim::engine::PoissonWeights l_cW = krsim::engine::FoxGlynn(l_c.m_dLambda, 1e-7);
    EXPECT_EQ(l_cW.m_nLeft, l_c.m_nLeft);
    EXPECT_EQ(l_cW.m_nRight, l_c.m_nRight);
    EXPECT_EQ(krsim::engine::FoxGlynnLeft(l_c.m_dLambda, 1e-7), l_c.m_nLeft);
    double l_dSum = 0;
    for (double l_d : l_cW.m_adWeights) l_dSum += l_d;
    EXPECT_NEAR(l_dSum, 1.0, 1e-12);
    // The left point may be negative, such as -7 for lambda = 25, while Poisson counts start at 0,
    // hence the clamp.
    for (int l_n = std::max(0, l_c.m_nLeft); l_n <= l_c.m_nRight; ++l_n)
      EXPECT_NEAR(l_cW.Weight(l_n), PoissonPmf(l_c.m_dLambda, l_n), 1e-7 * PoissonPmf(l_c.m_dLambda, l_n) + 1e-15);
    EXPECT_EQ(l_cW.Weight(l_c.m_nRight + 1), 0);
  }
  EXPECT_NEAR(krsim::engine::FoxGlynn(10, 1e-7).Weight(10), 0.1251100357, 1e-10);
  // With lambda 0 no jump can happen, so the whole weight sits on n = 0.
  EXPECT_EQ(krsim::engine::FoxGlynn(0, 1e-7).Weight(0), 1);
}

TEST(Fau, OneTokenDecaysExponentially) {
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B").Trans("t", "1").In("t", "A").Out("t", "B");
  const krsim::ResultMatrix l_aad = RunFau(l_cNet, 5, 0.5);
  // Ten steps of 0.5 plus the row at time 0.
  ASSERT_EQ(l_aad.size(), 11u);
  for (std::size_t l_r = 0; l_r < l_aad.size(); ++l_r) {
    SCOPED_TRACE(l_r);
    EXPECT_NEAR(l_aad[l_r][0], std::exp(-0.5 * static_cast<double>(l_r)), 1e-6);
    // The token is on A or B in every reachable state, so the two means add up to the total
    // probability.
    EXPECT_NEAR(l_aad[l_r][0] + l_aad[l_r][1], 1.0, 1e-6);
  }
}

TEST(Fau, BirthDeathMeanFollowsTheClosedForm) {
  // lambda = 5, mu = 1, two tokens at the start: the exit rate grows beyond the initial one, so
  // Lambda is raised on the way.
  Net l_cNet;
  l_cNet.Place("X", 2).Trans("birth", "5").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  const krsim::ResultMatrix l_aad = RunFau(l_cNet, 6, 1);
  for (std::size_t l_r = 0; l_r < l_aad.size(); ++l_r) {
    SCOPED_TRACE(l_r);
    const double l_dT = static_cast<double>(l_r);
    // The mean solves m' = 5 - m with m(0) = 2; at time 1 this gives 5 - 3/e, about 3.896.
    EXPECT_NEAR(l_aad[l_r][0], 5 * (1 - std::exp(-l_dT)) + 2 * std::exp(-l_dT), 1e-5);
  }
}

TEST(Fau, ImmediatesPassProbabilityOnAtOnce) {
  Net l_cNet;
  l_cNet.Place("A", 1).Place("B1").Place("B3").Place("C")
      .Trans("i1", "1", krsim::IMMEDIATE_TRANSITION).In("i1", "A").Out("i1", "B1")
      .Trans("i3", "3", krsim::IMMEDIATE_TRANSITION).In("i3", "A").Out("i3", "B3")
      .Trans("t", "2").In("t", "B3").Out("t", "C");
  const krsim::ResultMatrix l_aad = RunFau(l_cNet, 1, 1);
  // Row 0 already shows the marking after the immediates: weights 1 and 3 split A's token into 1/4
  // and 3/4.
  EXPECT_NEAR(l_aad[0][1], 0.25, 1e-12);
  EXPECT_NEAR(l_aad[0][2], 0.75, 1e-12);
  EXPECT_NEAR(l_aad[1][2], 0.75 * std::exp(-2.0), 1e-6);
  EXPECT_NEAR(l_aad[1][3], 0.75 * (1 - std::exp(-2.0)), 1e-6);
}

TEST(Fau, StateLimitStopsTheRunWithAnError) {
  KrsimLog l_cLog;
  Net l_cNet;
  // Birth has no input place, so the state space is unbounded; with some 1000 births per time
  // unit, 100 states are outgrown well before the output at time 1.
  l_cNet.Place("X").Trans("birth", "1000").Out("birth", "X");
  krsim::Fau l_cSim;
  l_cNet.LoadInto(l_cSim);
  SetOption(l_cSim, "MaxStates", "100");
  SetInterval(l_cSim, 0, 10, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "grew beyond MaxStates (100 states)")) << l_cLog.All();
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 0u);
  EXPECT_EQ(l_cSim.GetRowRunCounts()[0], 1u);  // the rows before the failure stay
}

TEST(Fau, AgreesWithTheDirectMethodOnDimerisation) {
  // 2A -> B and B -> 2A.
  Net l_cNet;
  l_cNet.Place("A", 20).Place("B")
      .Trans("dimer", "MassAction(0.1)").In("dimer", "A", "2").Out("dimer", "B")
      .Trans("split", "MassAction(1)").In("split", "B").Out("split", "A", "2");
  const krsim::ResultMatrix l_aadFau = RunFau(l_cNet, 2, 1);
  krsim::Gillespie l_cSsa;
  l_cNet.LoadInto(l_cSsa);
  SetInterval(l_cSsa, 0, 2, 1);
  SetOption(l_cSsa, "Seed", "12");
  ASSERT_TRUE(l_cSsa.Initialise(true));
  const int l_nRuns = 2000;
  const auto l_ac = krsim_test::RunMoments(l_cSsa, l_nRuns, 0);
  // Row 0 is the fixed start, where zero variance would leave no tolerance.
  for (std::size_t l_r = 1; l_r < 3; ++l_r) {
    SCOPED_TRACE(l_r);
    // The tolerance is 4.5 standard errors of the simulated mean.
    EXPECT_NEAR(l_aadFau[l_r][0], l_ac[l_r].m_dMean, 4.5 * std::sqrt(l_ac[l_r].m_dVar / l_nRuns));
    // Each firing keeps A + 2B at 20, so a tolerance of 1e-5 allows a probability loss of 5e-7.
    EXPECT_NEAR(l_aadFau[l_r][0] + 2 * l_aadFau[l_r][1], 20, 1e-5);  // mass lost to truncation
  }
}
