// The leaping simulators: statistics of large populations, no negative markings, and exact steps
// (draw for draw the direct method) where populations are small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KrsimTestUtil.h"
#include "krsim/engine/ModelBuilder.h"
#include "krsim/engine/RLeap.h"
#include "krsim/engine/TauLeap.h"

using krsim_test::Net;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {

std::unique_ptr<krsim::StochasticSimulator> Make(const std::string& p_sName) {
  if (p_sName == "TauLeaping") return std::make_unique<krsim::TauLeaping>();
  if (p_sName == "ParameterFree") return std::make_unique<krsim::ParameterFree>();
  return std::make_unique<krsim::Gillespie>();
}

}  // namespace

class Leaping : public testing::TestWithParam<std::string> {};

// Birth-death at lambda/mu = 1000, started at its mean: mean and variance 1000.
TEST_P(Leaping, BirthDeathKeepsThePoissonLaw) {
  Net l_cNet;
  l_cNet.Place("X", 1000).Trans("birth", "1000").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  auto l_pcSim = Make(GetParam());
  l_cNet.LoadInto(*l_pcSim);
  SetInterval(*l_pcSim, 0, 4, 4);
  SetOption(*l_pcSim, "Seed", "21");
  ASSERT_TRUE(l_pcSim->Initialise(true));
  const int l_nRuns = 4000;
  const krsim_test::Moments l_c = krsim_test::RunMoments(*l_pcSim, l_nRuns, 0)[1];
  EXPECT_NEAR(l_c.m_dMean, 1000, 10);
  // Over-dispersion guard: variance / mean stays within 10 %.
  EXPECT_NEAR(l_c.m_dVar / l_c.m_dMean, 1.0, 0.1);
}

// Decay of 10^4 tokens: the mean at t = 0.5 within 1 % of 10^4 e^-0.5. (Leaps of 3 % lag the
// exponential by about 1.5 % per mean lifetime; this is the accuracy the default options give.)
TEST_P(Leaping, DecayMeanFollowsTheExponential) {
  Net l_cNet;
  l_cNet.Place("A", 10000).Place("B").Trans("t", "MassAction(1)").In("t", "A").Out("t", "B");
  auto l_pcSim = Make(GetParam());
  const krsim::ResultMatrix l_aad = krsim_test::RunAveraged(*l_pcSim, l_cNet, 0.5, 0.25, "3", "200");
  ASSERT_EQ(l_aad.size(), 3u);
  EXPECT_NEAR(l_aad[2][0], 10000 * std::exp(-0.5), 0.01 * 10000 * std::exp(-0.5));
  EXPECT_EQ(l_aad[2][0] + l_aad[2][1], 10000);
}

// A + B -> C with three A among many B, while B and D trade tokens fast: the consumption of A
// stays exact, and no place ever goes below 0.
TEST_P(Leaping, NoMarkingGoesNegative) {
  Net l_cNet;
  l_cNet.Place("A", 3).Place("B", 2000).Place("C").Place("D", 2000)
      .Trans("bind", "MassAction(0.01)").In("bind", "A").In("bind", "B").Out("bind", "C")
      .Trans("bd", "MassAction(5)").In("bd", "B").Out("bd", "D")
      .Trans("db", "MassAction(5)").In("db", "D").Out("db", "B");
  auto l_pcSim = Make(GetParam());
  l_cNet.LoadInto(*l_pcSim);
  SetInterval(*l_pcSim, 0, 1, 0.25);
  SetOption(*l_pcSim, "Seed", "9");
  SetOption(*l_pcSim, "RunCount", "2000");
  SetOption(*l_pcSim, "ThreadCount", "2");
  ASSERT_TRUE(l_pcSim->Initialise(true));
  l_pcSim->SetSimulationRunning(true);
  l_pcSim->RunAllRuns();
  const krsim::ResultMatrix l_aad = l_pcSim->GetResultMatrix();
  for (const auto& l_adRow : l_aad) {
    for (double l_d : l_adRow) EXPECT_GE(l_d, 0);
    EXPECT_EQ(l_adRow[0] + l_adRow[2], 3.0 * 2000);     // A + C
    EXPECT_EQ(l_adRow[1] + l_adRow[2] + l_adRow[3], 4000.0 * 2000);  // B + C + D
  }
  EXPECT_GT(l_aad[4][2], 0);
}

// With only small populations every step is exact, so the runs equal those of the direct method.
TEST_P(Leaping, SmallPopulationsStepExactlyLikeGillespie) {
  Net l_cNet;
  l_cNet.Place("A", 8).Place("B", 5).Place("C")
      .Trans("ab", "MassAction(0.3)").In("ab", "A").In("ab", "B").Out("ab", "C")
      .Trans("ca", "MassAction(1)").In("ca", "C").Out("ca", "A");
  auto l_fSums = [&](krsim::StochasticSimulator& p_cSim) {
    EXPECT_EQ(krsim_test::RunAveraged(p_cSim, l_cNet, 5, 0.5, "17", "50").size(), 11u);
    return p_cSim.GetResultMatrix();
  };
  krsim::Gillespie l_cExact;
  auto l_pcSim = Make(GetParam());
  EXPECT_EQ(l_fSums(*l_pcSim), l_fSums(l_cExact));
}

// Leaps stop at time events: scheduled, delayed and immediate transitions fire exactly as in the
// direct method while a large population decays next to them.
TEST_P(Leaping, TimedAndImmediateTransitionsFireOnTime) {
  Net l_cNet;
  l_cNet.Place("X", 10000).Place("Y").Place("Z", 1).Place("W").Place("V")
      .Trans("decay", "MassAction(0.1)").In("decay", "X")
      .Trans("p", "FixedTimedFiring_Periodic(0,1,10)", krsim::SCHEDULED_TRANSITION).Out("p", "Y", "100")
      .Trans("d", "2.5", krsim::DETERMINISTIC_TRANSITION).In("d", "Z").Out("d", "W")
      .Trans("i", "1", krsim::IMMEDIATE_TRANSITION).In("i", "W").Out("i", "V");
  auto l_pcSim = Make(GetParam());
  l_cNet.LoadInto(*l_pcSim);
  SetInterval(*l_pcSim, 0, 10, 0.5);
  SetOption(*l_pcSim, "Seed", "2");
  ASSERT_TRUE(l_pcSim->Initialise(true));
  l_pcSim->SetSimulationRunning(true);
  l_pcSim->SimulateSingleRun();
  const krsim::ResultMatrix l_aad = l_pcSim->GetSingleResultMatrix();
  EXPECT_EQ(l_aad[5][2], 1);   // 2.5: before the delayed firing
  EXPECT_EQ(l_aad[6][4], 1);   // 3.0: fired, and the immediate right after
  EXPECT_EQ(l_aad[6][3], 0);
  EXPECT_EQ(l_aad[4][1], 200);  // 2.0: firings at 0 and 1, not yet the one at 2
  EXPECT_EQ(l_aad[20][1], 1000);
  EXPECT_NEAR(l_aad[20][0], 10000 * std::exp(-1.0), 300);
  EXPECT_GE(l_pcSim->m_nFiringEventCount, 11u + 2u);
}

INSTANTIATE_TEST_SUITE_P(Krsim, Leaping, testing::Values("TauLeaping", "ParameterFree"));

// Mean and variance of every place at every row over single runs.
struct RowStats {
  std::vector<std::vector<double>> m_aadMean;
  std::vector<std::vector<double>> m_aadVar;
};

RowStats RunStats(krsim::StochasticSimulator& p_cSim, const Net& p_cNet, double p_dEnd, double p_dStep, int p_nRuns,
                  const char* p_sSeed) {
  p_cNet.LoadInto(p_cSim);
  // The leap condition's default of 3 % lags a decay by about 1.5 % per mean lifetime (the method's
  // first-order error), several standard errors at 1000 runs; 1 % is within them, as the parameter-free
  // method is.
  if (p_cSim.GetSimulatorOptions()->GetOption(wxT("Epsilon"))) SetOption(p_cSim, "Epsilon", "0.01");
  SetInterval(p_cSim, 0, p_dEnd, p_dStep);
  SetOption(p_cSim, "Seed", p_sSeed);
  RowStats l_c;
  if (!p_cSim.Initialise(true)) return l_c;
  p_cSim.SetSimulationRunning(true);
  std::vector<std::vector<double>> l_aadSum, l_aadSq;
  for (int l_n = 0; l_n < p_nRuns; ++l_n) {
    p_cSim.SimulateSingleRun();
    const krsim::ResultMatrix l_aad = p_cSim.GetSingleResultMatrix();
    l_aadSum.resize(l_aad.size(), std::vector<double>(p_cNet.m_asPlaces.size(), 0.0));
    l_aadSq.resize(l_aad.size(), std::vector<double>(p_cNet.m_asPlaces.size(), 0.0));
    for (std::size_t l_r = 0; l_r < l_aad.size(); ++l_r)
      for (std::size_t l_p = 0; l_p < l_aad[l_r].size(); ++l_p) {
        l_aadSum[l_r][l_p] += l_aad[l_r][l_p];
        l_aadSq[l_r][l_p] += l_aad[l_r][l_p] * l_aad[l_r][l_p];
      }
  }
  p_cSim.AbortSimulation();
  l_c.m_aadMean = l_aadSum;
  l_c.m_aadVar = l_aadSq;
  for (std::size_t l_r = 0; l_r < l_aadSum.size(); ++l_r)
    for (std::size_t l_p = 0; l_p < l_aadSum[l_r].size(); ++l_p) {
      const double l_dMean = l_aadSum[l_r][l_p] / p_nRuns;
      l_c.m_aadMean[l_r][l_p] = l_dMean;
      l_c.m_aadVar[l_r][l_p] = std::max(0.0, (l_aadSq[l_r][l_p] - p_nRuns * l_dMean * l_dMean) / (p_nRuns - 1));
    }
  return l_c;
}

struct LeapCase {
  const char* m_sName;
  Net m_cNet;
  double m_dEnd;
  double m_dStep;
  int m_nRuns;
};

// Birth-death (lambda/mu = 1000) from 0, 5 and its mean, a decay and the dimer decay: started far
// from their steady state, a leap must not run ahead of a population that starts small. The means of
// both leaping methods agree with the direct method's at every row, the first ones included, within
// a few standard errors of the difference (fixed seeds). Every net leaps for most of its firings;
// the run counts keep the leaps' small first-order lag on the large decays inside the bound.
TEST(LeapingEngines, MeansAgreeWithGillespieFromAnyStart) {
  auto l_fBirthDeath = [](double p_dX0) {
    Net l_c;
    l_c.Place("X", p_dX0).Trans("birth", "1000").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
    return l_c;
  };
  Net l_cDecay;
  l_cDecay.Place("A", 5000).Place("B").Trans("t", "MassAction(1)").In("t", "A").Out("t", "B");
  Net l_cDimer;
  l_cDimer.Place("S1", 10000).Place("S2").Place("S3")
      .Trans("decay", "MassAction(1)").In("decay", "S1")
      .Trans("dimerise", "MassAction(0.02)").In("dimerise", "S1", "2").Out("dimerise", "S2")
      .Trans("split", "MassAction(0.5)").In("split", "S2").Out("split", "S1", "2")
      .Trans("convert", "MassAction(0.04)").In("convert", "S2").Out("convert", "S3");
  const LeapCase l_acCases[] = {
      {"birth-death from 0", l_fBirthDeath(0), 3, 0.25, 1000},
      {"birth-death from 5", l_fBirthDeath(5), 3, 0.25, 1000},
      {"birth-death from 1000", l_fBirthDeath(1000), 3, 0.25, 1000},
      {"decay", l_cDecay, 1.5, 0.125, 100},
      {"dimer decay", l_cDimer, 5, 0.25, 300},
  };
  const double l_dZ = 5;
  for (const LeapCase& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    const int l_nRuns = l_cCase.m_nRuns;
    krsim::Gillespie l_cExact;
    const RowStats l_cRef = RunStats(l_cExact, l_cCase.m_cNet, l_cCase.m_dEnd, l_cCase.m_dStep, l_nRuns, "101");
    ASSERT_FALSE(l_cRef.m_aadMean.empty());
    for (const char* l_sMethod : {"TauLeaping", "ParameterFree"}) {
      SCOPED_TRACE(l_sMethod);
      auto l_pcSim = Make(l_sMethod);
      const RowStats l_c = RunStats(*l_pcSim, l_cCase.m_cNet, l_cCase.m_dEnd, l_cCase.m_dStep, l_nRuns, "202");
      ASSERT_EQ(l_c.m_aadMean.size(), l_cRef.m_aadMean.size());
      for (std::size_t l_r = 0; l_r < l_c.m_aadMean.size(); ++l_r)
        for (std::size_t l_p = 0; l_p < l_c.m_aadMean[l_r].size(); ++l_p) {
          const double l_dDiff = l_c.m_aadMean[l_r][l_p] - l_cRef.m_aadMean[l_r][l_p];
          const double l_dSe = std::sqrt((l_c.m_aadVar[l_r][l_p] + l_cRef.m_aadVar[l_r][l_p]) / l_nRuns);
          // Rows without spread (the start) must agree exactly.
          if (l_dSe == 0) {
            EXPECT_EQ(l_dDiff, 0) << "row " << l_r << " place " << l_p;
            continue;
          }
          EXPECT_LE(std::fabs(l_dDiff), l_dZ * l_dSe)
              << "row " << l_r << " place " << l_p << ": " << l_c.m_aadMean[l_r][l_p] << " against "
              << l_cRef.m_aadMean[l_r][l_p];
        }
    }
  }
}

// The engines do leap on large populations: far fewer leaps than firings.
TEST(LeapingEngines, LeapOnLargePopulations) {
  using namespace krsim::engine;
  Net l_cNet;
  l_cNet.Place("X", 100000).Trans("birth", "100000").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  ASSERT_TRUE(BuildModel(l_cNet.Raw(), {}, BuildOptions(), l_cModel, l_acLog));
  OutputGrid l_cGrid{0, 1, 10, 10};
  ResultStore l_cStore;
  l_cStore.Reset(l_cGrid.Rows(), 1, 2);
  RowWriter l_cWriter(l_cGrid, l_cModel, l_cStore, true);
  Random l_cRng(1);
  TauLeapRun l_cTau(l_cModel, l_cGrid, TauLeapSettings());
  EXPECT_EQ(l_cTau.Run(l_cRng, l_cWriter, RunControl{}).m_eEnd, RunOutcome::Completed);
  EXPECT_LT(l_cTau.Leaps(), 2000u);
  RLeapRun l_cR(l_cModel, l_cGrid);
  EXPECT_EQ(l_cR.Run(l_cRng, l_cWriter, RunControl{}).m_eEnd, RunOutcome::Completed);
  EXPECT_LT(l_cR.Leaps(), 2000u);
  EXPECT_GT(l_cStore.Firings(), 2000000u);  // about 2 * 10^6 firings per run
  const Matrix l_aad = l_cStore.Averages();
  EXPECT_NEAR(l_aad[10][0], 100000, 2000);
}
