// Continuous simulators: convergence orders of the fixed-step methods, invariants, a stiff
// problem against reference values, adaptive semantics, the run protocol and the equation texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "KrsimTestUtil.h"

using krsim_test::KrsimLog;
using krsim_test::Net;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {

// Has to be passed to each continuous transition, since Net::Trans defaults to a stochastic one.
constexpr int kCont = krsim::CONTINUOUS_TRANSITION;

// Steps the simulator as the continuous dialog does, with a bound so a fault cannot hang the test.
krsim::ResultMatrix RunToEnd(krsim::ContinuousSimulator& p_cSim) {
  // RunNextStep returns the time it has reached, or a time beyond the output end once there is
  // nothing left to do, and either that or a cleared running flag ends the loop. A run that fails
  // midway returns the rows made so far.
  double l_dT = 0;
  for (int l_n = 0; l_n < 1000000 && p_cSim.IsSimulationRunning() && p_cSim.m_dOutputEnd >= l_dT; ++l_n)
    l_dT = p_cSim.RunNextStep();
  return p_cSim.GetResultMatrix();
}

// Set the solver options before the call, as Initialise happens in here. The matrix has one row
// for the start and one per output step, so an end of 1 with a step of 0.25 gives 5 rows. If the
// net is refused it is empty, which is why the tests assert the size before they read a row.
krsim::ResultMatrix Simulate(krsim::ContinuousSimulator& p_cSim, const Net& p_cNet, double p_dEnd, double p_dStep) {
  p_cNet.LoadInto(p_cSim);
  SetInterval(p_cSim, 0, p_dEnd, p_dStep);
  if (!p_cSim.Initialise(true)) return {};
  return RunToEnd(p_cSim);
}

// A' = -A with A(0) = 1, so the exact solution is e^{-t}.
Net Decay() { return Net().Place("A", 1).Trans("d", "MassAction(1)", kCont).In("d", "A"); }

// X' = a X - b X Y and Y' = b X Y - c Y. "birth" takes one X and returns two, which leaves a gain
// of one; "meet" turns one X into one Y in the same way. At the start X' = 10 - 0.1 * 50 = 5 and
// Y' = 5 - 7.5 = -2.5.
Net LotkaVolterra() {
  return Net()
      .Place("X", 10)
      .Place("Y", 5)
      .Param("a", 1)
      .Param("b", 0.1)
      .Param("c", 1.5)
      .Trans("birth", "MassAction(a)", kCont)
      .Trans("meet", "MassAction(b)", kCont)
      .Trans("death", "MassAction(c)", kCont)
      .In("birth", "X")
      .Out("birth", "X", "2")
      .In("meet", "X")
      .In("meet", "Y")
      .Out("meet", "Y", "2")
      .In("death", "Y");
}

// b X - c ln X + b Y - a ln Y is constant along each exact solution of LotkaVolterra(). The
// numbers repeat its parameters, with a = 1 left out as a factor, so change both together.
double LvInvariant(double p_dX, double p_dY) { return 0.1 * p_dX - 1.5 * std::log(p_dX) + 0.1 * p_dY - std::log(p_dY); }

// Robertson's stiff chemical kinetics. B + C -> A + C takes C and gives it back: a read arc of
// weight 1 would gate the reaction shut while C < 1.
Net Robertson() {
  // B' = 0.04 A - 1e4 B C - 3e7 B^2. The weight 2 on the input of "r3" makes its rate quadratic in
  // B, and the B it gives back leaves a loss of one. Each reaction returns as many tokens as it
  // takes, so A + B + C stays 1.
  return Net()
      .Place("A", 1)
      .Place("B", 0)
      .Place("C", 0)
      .Trans("r1", "MassAction(0.04)", kCont)
      .Trans("r2", "MassAction(1e4)", kCont)
      .Trans("r3", "MassAction(3e7)", kCont)
      .In("r1", "A")
      .Out("r1", "B")
      .In("r2", "B")
      .In("r2", "C")
      .Out("r2", "A")
      .Out("r2", "C")
      .In("r3", "B", "2")
      .Out("r3", "B")
      .Out("r3", "C");
}
// A, B and C at time 40, in the order of the places.
const double kRobertson40[3] = {0.7158270687, 9.185534765e-6, 0.2841637457};

// The method numbers exist only in these tests. Any number but 0, 1 and 2 gives SolverKuntzmann4.
std::unique_ptr<krsim::ContinuousSimulator> MakeFixed(int p_nMethod) {
  switch (p_nMethod) {
    case 0: return std::make_unique<krsim::Euler>();
    case 1: return std::make_unique<krsim::ModifiedEuler>();
    case 2: return std::make_unique<krsim::ClassicRungeKutta>();
    default: return std::make_unique<krsim::SolverKuntzmann4>();
  }
}

}  // namespace

TEST(ContinuousFixedStep, ErrorShrinksWithTheOrderOfEachMethod) {
  struct Case {
    int m_nMethod;
    double m_dRatio;
  };
  for (const Case& l_c : {Case{0, 2}, Case{1, 4}, Case{2, 16}, Case{3, 16}}) {
    SCOPED_TRACE("method " + std::to_string(l_c.m_nMethod));
    std::vector<double> l_adErr;
    for (const char* l_sStep : {"0.1", "0.05", "0.025"}) {
      auto l_pcSim = MakeFixed(l_c.m_nMethod);
      SetOption(*l_pcSim, "StepSize", l_sStep);
      // With output only at 0 and 1, the step size alone decides how the interval is divided.
      const krsim::ResultMatrix l_aad = Simulate(*l_pcSim, Decay(), 1, 1);
      ASSERT_EQ(l_aad.size(), 2u);
      EXPECT_DOUBLE_EQ(l_pcSim->GetCurrentTime(), 1.0);
      l_adErr.push_back(std::fabs(l_aad[1][0] - std::exp(-1.0)));
    }
    // Three step sizes give two ratios. The margin of 12 percent leaves room for the higher error
    // terms, which have not quite vanished at these steps.
    for (std::size_t l_n = 1; l_n < l_adErr.size(); ++l_n)
      EXPECT_NEAR(l_adErr[l_n - 1] / l_adErr[l_n], l_c.m_dRatio, 0.12 * l_c.m_dRatio);
  }
}

TEST(ContinuousFixedStep, ShortenedLastStepLandsOnEveryOutputPoint) {
  krsim::ClassicRungeKutta l_cSim;
  SetOption(l_cSim, "StepSize", "0.07");  // no output point is a multiple of the step
  const krsim::ResultMatrix l_aad = Simulate(l_cSim, Decay(), 1, 0.25);
  ASSERT_EQ(l_aad.size(), 5u);
  // With full steps of 0.07 from the start, three reach 0.21 and a step of 0.04 is left to 0.25. A
  // fourth full step would end at 0.28, where the solution is 0.756 instead of 0.779, far outside
  // the bound.
  for (std::size_t l_n = 0; l_n < l_aad.size(); ++l_n) EXPECT_NEAR(l_aad[l_n][0], std::exp(-0.25 * l_n), 1e-7) << l_n;
}

TEST(ContinuousFixedStep, LotkaVolterraInvariantDriftsWithTheMethodsOrder) {
  // Only the two methods of order 4 are run, so both must show the same ratio of 16.
  for (int l_nMethod : {2, 3}) {
    SCOPED_TRACE("method " + std::to_string(l_nMethod));
    std::vector<double> l_adDrift;
    for (const char* l_sStep : {"0.02", "0.01"}) {
      auto l_pcSim = MakeFixed(l_nMethod);
      SetOption(*l_pcSim, "StepSize", l_sStep);
      const krsim::ResultMatrix l_aad = Simulate(*l_pcSim, LotkaVolterra(), 20, 1);
      ASSERT_EQ(l_aad.size(), 21u);
      double l_dMax = 0;
      // The largest deviation over the rows is taken, because the drift need not be greatest at
      // the end of the run.
      for (const auto& l_ad : l_aad) l_dMax = std::max(l_dMax, std::fabs(LvInvariant(l_ad[0], l_ad[1]) - LvInvariant(10, 5)));
      l_adDrift.push_back(l_dMax);
    }
    // The ratio below says nothing about the size of the drift, so the finer step has to meet an
    // absolute bound as well.
    EXPECT_LT(l_adDrift[1], 1e-5);
    EXPECT_NEAR(l_adDrift[0] / l_adDrift[1], 16, 3);
  }
}

TEST(ContinuousCvode, AdamsKeepsTheLotkaVolterraInvariant) {
  // The first constructor argument, 1, selects Adams; the second selects functional iteration (1)
  // or Newton (2). Both ways of solving the implicit step must follow the same curve.
  for (int l_nIteration : {1, 2}) {
    SCOPED_TRACE("iteration " + std::to_string(l_nIteration));
    krsim::CVODEContinuous l_cSim(1, l_nIteration);
    SetOption(l_cSim, "RelTol", "1e-10");
    SetOption(l_cSim, "AbsTol", "1e-12");
    const krsim::ResultMatrix l_aad = Simulate(l_cSim, LotkaVolterra(), 20, 0.5);
    ASSERT_EQ(l_aad.size(), 41u);
    for (const auto& l_ad : l_aad) EXPECT_NEAR(LvInvariant(l_ad[0], l_ad[1]), LvInvariant(10, 5), 1e-6);
  }
}

TEST(ContinuousStiff, RobertsonAtFortyMatchesTheReference) {
  struct Case {
    std::string m_sName;
    // A factory rather than an object, so that each case starts with a fresh solver and
    // constructors with different arguments fit into one table.
    std::function<std::unique_ptr<krsim::ContinuousSimulator>()> m_fMake;
    double m_dTolerance;
  };
  // CVODE must stay first and ROS2 second: the comparison of step counts at the end goes by
  // position. The tolerances are relative, and the widest belongs to ROS2, the method of lowest
  // order.
  const Case l_acCases[] = {
      {"CVODE BDF Newton", [] { return std::make_unique<krsim::CVODE>(2, 2); }, 1e-6},
      {"Rosenbrock ROS2", [] { return std::make_unique<krsim::RosenBrock>(1); }, 1e-3},
      {"Rosenbrock ROS3", [] { return std::make_unique<krsim::RosenBrock>(2); }, 1e-4},
      {"Rosenbrock RODAS3", [] { return std::make_unique<krsim::RosenBrock>(3); }, 1e-4},
      {"Rosenbrock RODAS4", [] { return std::make_unique<krsim::RosenBrock>(4); }, 1e-4},
  };
  std::vector<std::uint64_t> l_anSteps;
  for (const Case& l_c : l_acCases) {
    SCOPED_TRACE(l_c.m_sName);
    // A new log for each case, so that a failed run prints only its own lines.
    KrsimLog l_cLog;
    auto l_pcSim = l_c.m_fMake();
    SetOption(*l_pcSim, "RelTol", "1e-8");
    // B is about 9e-6, and 1e-8 of that is about 9e-14. The absolute tolerance has to lie below
    // this, or it would set the accuracy of B instead of the relative one.
    SetOption(*l_pcSim, "AbsTol", "1e-14");
    const krsim::ResultMatrix l_aad = Simulate(*l_pcSim, Robertson(), 40, 40);
    ASSERT_EQ(l_aad.size(), 2u) << l_cLog.All();
    // Dividing by the reference makes the check relative. Against an absolute bound of 1e-4 even B
    // = 0 would pass.
    for (int l_n = 0; l_n < 3; ++l_n)
      EXPECT_NEAR(l_aad[1][l_n] / kRobertson40[l_n], 1, l_c.m_dTolerance) << "place " << l_n;
    EXPECT_NEAR(l_aad[1][0] + l_aad[1][1] + l_aad[1][2], 1, 1e-8);
    // Stored in the order of l_acCases. The loop below starts at 2, so ROS3 is compared with ROS2
    // and CVODE at index 0 is left out.
    l_anSteps.push_back(l_pcSim->GetSolverStepCount());
  }
  // At one tolerance, a Rosenbrock method of higher order needs fewer steps: ROS2 (order 2), ROS3
  // and RODAS3 (order 3, the latter stiffly accurate), RODAS4 (order 4).
  for (std::size_t l_n = 2; l_n < l_anSteps.size(); ++l_n) EXPECT_LT(l_anSteps[l_n], l_anSteps[l_n - 1]) << l_n;
}

TEST(ContinuousCvode, SparseNewtonOnALongChainMatchesTheClosedForm) {
  // 30 places pass one unit down a chain at rate 2: x_n(t) = (2t)^n / n! e^{-2t}. Above 20 places
  // CVODE's Newton iteration uses the sparse LU.
  Net l_cNet;
  // The whole unit starts in x0.
  for (int l_n = 0; l_n < 30; ++l_n) l_cNet.Place("x" + std::to_string(l_n), l_n == 0 ? 1 : 0);
  // There are 29 transitions for 30 places. The last place has no outflow and collects what
  // arrives, so the closed form does not hold for it; only the first ten places are compared.
  for (int l_n = 0; l_n + 1 < 30; ++l_n) {
    const std::string l_sT = "t" + std::to_string(l_n);
    l_cNet.Trans(l_sT, "MassAction(2)", kCont).In(l_sT, "x" + std::to_string(l_n)).Out(l_sT, "x" + std::to_string(l_n + 1));
  }
  krsim::CVODEContinuous l_cSim(2, 2);
  SetOption(l_cSim, "RelTol", "1e-9");
  SetOption(l_cSim, "AbsTol", "1e-12");
  const krsim::ResultMatrix l_aad = Simulate(l_cSim, l_cNet, 3, 1);
  ASSERT_EQ(l_aad.size(), 4u);
  // Row 3 is time 3, so 2t = 6, and tgamma(n + 1) is n!. For n = 0 the expected value is e^{-6} =
  // 0.00248, for n = 6 it is 46656 / 720 * 0.00248 = 0.161.
  for (int l_n = 0; l_n < 10; ++l_n)
    EXPECT_NEAR(l_aad[3][l_n], std::pow(6.0, l_n) / std::tgamma(l_n + 1.0) * std::exp(-6.0), 1e-7) << l_n;
  // Shows that the Newton iteration really worked with a Jacobian; right values alone would not
  // tell.
  EXPECT_GT(l_cSim.GetJacobianEvaluationCount(), 0u);
}

TEST(ContinuousRun, RatesThatReadTheTimeAndTheIntervalEnd) {
  // P' = time and Q' = _SimEnd - time: P(t) = t^2/2 and Q(t) = 4t - t^2/2 on [0, 4]. Polynomials
  // of degree 2, so every method but Euler and Heun has no error to speak of.
  const Net l_cNet = Net()
                         .Place("P", 0)
                         .Place("Q", 0)
                         .Trans("clock", "time", kCont)
                         .Trans("rest", "_SimEnd - time", kCont)
                         .Out("clock", "P")
                         .Out("rest", "Q");
  // Heun and Euler are absent because their error would exceed the bound below.
  const std::vector<std::function<std::unique_ptr<krsim::ContinuousSimulator>()>> l_afMake = {
      [] { return std::make_unique<krsim::ClassicRungeKutta>(); },
      [] { return std::make_unique<krsim::SolverKuntzmann4>(); },
      [] { return std::make_unique<krsim::RosenBrock>(1); },
      [] { return std::make_unique<krsim::RosenBrock>(4); },
      [] { return std::make_unique<krsim::CVODE>(2, 2); },
      [] { return std::make_unique<krsim::CVODE>(1, 1); },
  };
  for (const auto& l_fMake : l_afMake) {
    auto l_pcSim = l_fMake();
    SCOPED_TRACE(std::string(l_pcSim->GetAlgorithmName().utf8_str()));
    // The fixed-step methods have no "RelTol", and SetOption needs an option that exists.
    if (l_pcSim->GetSimulatorOptions()->GetOption(wxT("RelTol"))) SetOption(*l_pcSim, "RelTol", "1e-9");
    const krsim::ResultMatrix l_aad = Simulate(*l_pcSim, l_cNet, 4, 1);
    ASSERT_EQ(l_aad.size(), 5u);
    // Rows fall on whole times, so the row number is also the time. At the end P = 16 / 2 = 8 and
    // Q = 16 - 8 = 8, which holds only if _SimEnd is the 4 passed to Simulate.
    for (int l_n = 0; l_n <= 4; ++l_n) {
      EXPECT_NEAR(l_aad[l_n][0], l_n * l_n / 2.0, 1e-6) << l_n;
      EXPECT_NEAR(l_aad[l_n][1], 4.0 * l_n - l_n * l_n / 2.0, 1e-6) << l_n;
    }
  }
}

TEST(ContinuousRun, EmptyNetGivesRowsOfTimeOnly) {
  // Fixed-step, Rosenbrock, CVODE with both iterations and the adaptive solver each have to cope
  // with a system of size zero.
  const std::vector<std::function<std::unique_ptr<krsim::ContinuousSimulator>()>> l_afMake = {
      [] { return std::make_unique<krsim::Euler>(); },
      [] { return std::make_unique<krsim::RosenBrock>(2); },
      [] { return std::make_unique<krsim::CVODE>(2, 2); },
      [] { return std::make_unique<krsim::CVODE>(1, 1); },
      [] { return std::make_unique<krsim::ContinuousSimulatorAdaptive>(2, 2); },
  };
  for (const auto& l_fMake : l_afMake) {
    auto l_pcSim = l_fMake();
    SCOPED_TRACE(std::string(l_pcSim->GetAlgorithmName().utf8_str()));
    const krsim::ResultMatrix l_aad = Simulate(*l_pcSim, Net(), 3, 1);
    // The time still runs from 0 to 3 and each output point gives a row, though the row has no
    // columns.
    ASSERT_EQ(l_aad.size(), 4u);
    EXPECT_TRUE(l_aad[3].empty());
    EXPECT_DOUBLE_EQ(l_pcSim->GetCurrentTime(), 3.0);
  }
}

TEST(ContinuousAdaptive, DrainStopsAtZeroWhereBioSemanticsGoesBelow) {
  // The rate is the constant 1 and does not fall with the marking, so P = 1 - t reaches zero at
  // time 1, halfway through the run.
  const Net l_cNet = Net().Place("P", 1).Trans("drain", "1", kCont).In("drain", "P");
  krsim::CVODEContinuous l_cBio(2, 2);
  const krsim::ResultMatrix l_aadBio = Simulate(l_cBio, l_cNet, 2, 1);
  ASSERT_EQ(l_aadBio.size(), 3u);
  // Under bio semantics nothing stops the drain: 1 - 2 = -1.
  EXPECT_NEAR(l_aadBio[2][0], -1, 1e-6);
  krsim::ContinuousSimulatorAdaptive l_cAdaptive(2, 2);
  const krsim::ResultMatrix l_aad = Simulate(l_cAdaptive, l_cNet, 2, 1);
  ASSERT_EQ(l_aad.size(), 3u);
  EXPECT_NEAR(l_aad[1][0], 0, 1e-8);
  EXPECT_NEAR(l_aad[2][0], 0, 1e-8);
  // The rate matrix has a row per output point and a column per transition, in the order of the
  // Trans calls.
  EXPECT_NEAR(l_cAdaptive.GetRateResultMatrix()[2][0], 0, 1e-8);  // the drain has stopped

  // With an inflow of 0.5 the empty place passes on just what comes in.
  const Net l_cFed = Net(l_cNet).Trans("feed", "0.5", kCont).Out("feed", "P");
  krsim::ContinuousSimulatorAdaptive l_cFedSim(2, 2);
  const krsim::ResultMatrix l_aadFed = Simulate(l_cFedSim, l_cFed, 4, 1);
  ASSERT_EQ(l_aadFed.size(), 5u);
  // P changes by 0.5 - 1 = -0.5 per time unit, so it is 0.5 at time 1 and empty at time 2. From
  // then on the drain can run only at the 0.5 that "feed" delivers. "feed" was added after
  // "drain", so column 0 is still the drain.
  EXPECT_NEAR(l_aadFed[1][0], 0.5, 1e-8);
  EXPECT_NEAR(l_aadFed[4][0], 0, 1e-8);
  EXPECT_NEAR(l_cFedSim.GetRateResultMatrix()[4][0], 0.5, 1e-8);

  // A net that never empties a place is simulated as under bio semantics.
  krsim::ContinuousSimulatorAdaptive l_cDecay(2, 2);
  const krsim::ResultMatrix l_aadDecay = Simulate(l_cDecay, Decay(), 2, 1);
  ASSERT_EQ(l_aadDecay.size(), 3u);
  // The solver runs with its default tolerances here, hence the wider bound.
  EXPECT_NEAR(l_aadDecay[2][0], std::exp(-2.0), 1e-4);
}

TEST(ContinuousRun, GatesFixedPlacesAndRatesShapeTheFlow) {
  // "in" fills A at rate 1 while I < 2 (inhibitor); "out" drains A only while R >= 1 (read) and
  // fills the fixed place F, which stays as it is.
  const Net l_cNet = Net()
                         .Place("A", 0)
                         .Place("I", 3)
                         .Place("R", 1)
                         .Place("F", 5, true)
                         .Trans("in", "1", kCont)
                         .Trans("out", "0.5*A", kCont)
                         .Out("in", "A")
                         .In("in", "I", "2", krsim::INHIBITOR_ARC)
                         .In("out", "A")
                         .In("out", "R", "1", krsim::READ_ARC)
                         .Out("out", "F");
  krsim::CVODEContinuous l_cSim(2, 2);
  SetOption(l_cSim, "RelTol", "1e-9");
  const krsim::ResultMatrix l_aad = Simulate(l_cSim, l_cNet, 1, 1);
  ASSERT_EQ(l_aad.size(), 2u);
  EXPECT_NEAR(l_aad[1][0], 0, 1e-12);  // the inhibitor holds "in" back, so A stays empty
  EXPECT_NEAR(l_aad[1][3], 5, 1e-12);

  Net l_cOpen = l_cNet;
  // Index 1 is I, the second place added.
  l_cOpen.m_adMarking[1] = 0;  // inhibitor open: A' = 1 - 0.5 A
  const krsim::ResultMatrix l_aadOpen = Simulate(l_cSim, l_cOpen, 1, 1);
  ASSERT_EQ(l_aadOpen.size(), 2u);
  // The solution of that equation from A = 0 is 2 (1 - e^{-t/2}), which is 0.787 at time 1.
  EXPECT_NEAR(l_aadOpen[1][0], 2 * (1 - std::exp(-0.5)), 1e-6);
  // "out" has moved 1 - 0.787 = 0.213 by now, so F would stand at 5.213 if it were not fixed.
  EXPECT_NEAR(l_aadOpen[1][3], 5, 1e-12);
  const krsim::ResultMatrix l_aadRates = l_cSim.GetRateResultMatrix();
  EXPECT_NEAR(l_aadRates[1][0], 1, 1e-12);
  // The rate belongs to the marking of the same row. Comparing it with the computed A instead of
  // the closed form keeps the solver's error out, so the bound can be tight.
  EXPECT_NEAR(l_aadRates[1][1], 0.5 * l_aadOpen[1][0], 1e-12);
}

TEST(ContinuousRun, OutputStartIsReachedWithoutRows) {
  krsim::CVODEContinuous l_cSim(2, 2);
  SetOption(l_cSim, "RelTol", "1e-9");
  Decay().LoadInto(l_cSim);
  // The run still begins at time 0 with A = 1; only the output starts at 1. The first call
  // therefore integrates from 0 to 1 before it writes a row.
  SetInterval(l_cSim, 1, 3, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  EXPECT_TRUE(l_cSim.IsSimulationRunning());
  EXPECT_DOUBLE_EQ(l_cSim.RunNextStep(), 1.0);
  EXPECT_DOUBLE_EQ(l_cSim.RunNextStep(), 2.0);
  // The returned time must exceed the end, because a loop of the form "end >= time" would go on at
  // exactly 3. GetCurrentTime still reports the 3 that was reached.
  EXPECT_GT(l_cSim.RunNextStep(), 3.0);  // the last row ends the run
  EXPECT_FALSE(l_cSim.IsSimulationRunning());
  EXPECT_DOUBLE_EQ(l_cSim.GetCurrentTime(), 3.0);
  const krsim::ResultMatrix l_aad = l_cSim.GetResultMatrix();
  ASSERT_EQ(l_aad.size(), 3u);
  // Row n belongs to time 1 + n, so the first value is e^{-1} and not the initial marking.
  for (int l_n = 0; l_n < 3; ++l_n) EXPECT_NEAR(l_aad[l_n][0], std::exp(-1.0 - l_n), 1e-7);
  EXPECT_EQ(l_cSim.GetGeneratedResultPointsCount(), 3u);
  EXPECT_GT(l_cSim.RunNextStep(), 3.0);  // nothing more to do
}

TEST(ContinuousRun, AbortKeepsRowsAndReloadReplacesTheNet) {
  krsim::Euler l_cSim;
  Decay().LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 10, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.RunNextStep();
  l_cSim.RunNextStep();
  l_cSim.AbortSimulation();
  // After an abort the next call also returns a time beyond the end, so a stepping loop stops by
  // itself.
  EXPECT_GT(l_cSim.RunNextStep(), 10.0);
  // The first call wrote the row at time 0 and the second the row at time 1. The call after the
  // abort added none.
  EXPECT_EQ(l_cSim.GetGeneratedResultPointsCount(), 2u);

  Net l_cOther = Decay();
  l_cOther.m_adMarking[0] = 4;
  const krsim::ResultMatrix l_aad = Simulate(l_cSim, l_cOther, 1, 1);
  // Two rows, the first with the new marking of 4, show that neither the old rows nor the old net
  // survive the second Initialise.
  ASSERT_EQ(l_aad.size(), 2u);
  EXPECT_DOUBLE_EQ(l_aad[0][0], 4);
  // Euler with its default step is only roughly right, so the bound is wide.
  EXPECT_NEAR(l_aad[1][0], 4 * std::exp(-1.0), 1e-2);
}

TEST(ContinuousRun, FailuresAreLoggedAndEndTheRun) {
  // One log serves all the blocks below and keeps the lines of the earlier ones, so each block
  // looks for a text of its own.
  KrsimLog l_cLog;
  {
    krsim::CVODEContinuous l_cSim(2, 2);
    EXPECT_GT(l_cSim.RunNextStep(), l_cSim.m_dOutputEnd);  // before any Initialise
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "Initialise"));
  }
  {
    krsim::CVODEContinuous l_cSim(2, 2);
    // A transition with a timed firing has no place in a continuous run. Initialise refuses the
    // net, and the message names the transition.
    const Net l_cTimed = Decay().Trans("late", "TimedFiring(2)", krsim::DETERMINISTIC_TRANSITION).In("late", "A");
    l_cTimed.LoadInto(l_cSim);
    EXPECT_FALSE(l_cSim.Initialise(true));
    EXPECT_FALSE(l_cSim.IsSimulationRunning());
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "late"));
  }
  {
    krsim::CVODECOL l_cSim(2, 2);  // one marking value per coloured place, or no run
    Decay().LoadInto(l_cSim);
    // Replaces the single value that LoadInto has just set, so the mismatch is there when
    // Initialise checks the net.
    l_cSim.SetInitialMarking(std::vector<double>{1, 2, 3});
    EXPECT_FALSE(l_cSim.Initialise(true));
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "3 values for 1 places"));
  }
  {
    // Functional iteration on a stiff net with a small step budget: the solver gives up.
    krsim::CVODEContinuous l_cSim(1, 1);
    SetOption(l_cSim, "MaxSteps", "50");
    Robertson().LoadInto(l_cSim);
    SetInterval(l_cSim, 0, 100, 1);
    // The net itself is valid, so Initialise succeeds and the failure comes only while stepping.
    ASSERT_TRUE(l_cSim.Initialise(true));
    RunToEnd(l_cSim);
    EXPECT_FALSE(l_cSim.IsSimulationRunning());
    // A full run would give 101 rows, for the times 0 to 100. The rows made before the failure are
    // kept, at least the one at time 0.
    EXPECT_LT(l_cSim.GetGeneratedResultPointsCount(), 101u);
    EXPECT_GE(l_cSim.GetGeneratedResultPointsCount(), 1u);
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "ODE solver stops"));
  }
  {
    // A step size that would take hours to the next output point is refused, not run.
    krsim::Euler l_cSim;
    SetOption(l_cSim, "StepSize", "1e-12");
    Decay().LoadInto(l_cSim);
    // A single output step of 1000 at a step size of 1e-12 would need 1e15 internal steps.
    SetInterval(l_cSim, 0, 1000, 1000);
    ASSERT_TRUE(l_cSim.Initialise(true));
    RunToEnd(l_cSim);
    // Only the row at time 0 is there, since the refusal comes before the first output step is
    // completed.
    EXPECT_EQ(l_cSim.GetGeneratedResultPointsCount(), 1u);
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "more than 100000000 steps"));
  }
  {
    krsim::RosenBrock l_cSim(4);  // dense matrices: a net too large for them is refused
    Net l_cLarge;
    // The loop includes kMaxPlaces itself, so the net has one place more than the limit.
    for (std::size_t l_n = 0; l_n <= krsim::RosenBrock::kMaxPlaces; ++l_n) l_cLarge.Place("p" + std::to_string(l_n), 1);
    l_cLarge.LoadInto(l_cSim);
    EXPECT_FALSE(l_cSim.Initialise(true));
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "dense matrices"));
  }
  {
    krsim::CVODEContinuous l_cSim(7, 9);  // unknown codes: BDF with Newton
    EXPECT_TRUE(l_cSim.IsBdf());
    EXPECT_TRUE(l_cSim.IsNewton());
    Decay().LoadInto(l_cSim);
    EXPECT_TRUE(l_cSim.Initialise(true));
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "BDF with Newton"));
  }
}

TEST(ContinuousEquations, PlaceEquationTexts) {
  const Net l_cNet = Net()
                         .Place("A", 1)
                         .Place("B", 0)
                         .Place("C", 0)
                         .Place("L", 0)
                         .Place("S", 1)
                         .Param("k", 2)
                         .Trans("T1", "MassAction(k)", kCont)
                         .Trans("T2", "MichaelisMenten(1, 2)", kCont)
                         .Trans("T3", "2*MassAction(k+1)", kCont)
                         .Trans("loop", "S", kCont)
                         .In("T1", "A", "2")
                         .In("T1", "B", "1", krsim::READ_ARC)
                         .Out("T1", "C")
                         .In("T2", "C", "2")
                         .In("T2", "A", "3", krsim::INHIBITOR_ARC)
                         .In("T2", "B", "1", krsim::READ_ARC)
                         .Out("T2", "B", "2.5")
                         .In("T3", "B")
                         .Out("T3", "A")
                         .In("loop", "S")
                         .Out("loop", "S");
  KrsimLog l_cLog;
  krsim::CVODEContinuous l_cSim(2, 2);
  EXPECT_TRUE(l_cSim.GetPlaceODE(0).empty());  // no equations before Initialise
  l_cNet.LoadInto(l_cSim);
  ASSERT_TRUE(l_cSim.Initialise(true));
  // One text per place, in the order of the places. Inflows come first, then outflows with a
  // minus; a weight of 1 is left out. MassAction is written out with the input weights as powers
  // (A^2) and includes the place of a read arc, while MichaelisMenten stays as it is. Read and
  // inhibitor arcs add the factors Read and Inhibit. L has no arcs and gives "0"; the loop on S is
  // not cancelled.
  const char* l_asExpected[] = {
      "(2*((k+1)*B))-2*(k*A^2*B)*Read(1,B)",
      "2.5*(MichaelisMenten(1, 2))*Inhibit(3,A)*Read(1,B)-(2*((k+1)*B))",
      "(k*A^2*B)*Read(1,B)-2*(MichaelisMenten(1, 2))*Inhibit(3,A)*Read(1,B)",
      "0",
      "(S)-(S)",
  };
  for (unsigned long l_n = 0; l_n < 5; ++l_n) EXPECT_EQ(std::string(l_cSim.GetPlaceODE(l_n).utf8_str()), l_asExpected[l_n]) << l_n;
  // Position 5 is the first one past the five places: the text is empty and the error names the
  // position.
  EXPECT_TRUE(l_cSim.GetPlaceODE(5).empty());
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "place position 5"));
}

TEST(ContinuousRun, WeightTextsAreEvaluatedAndWrittenWithTheirMeaning) {
  // A folded coloured net hands weights over as texts ("2*3": two tokens for each of 3 colours);
  // a marking-dependent weight takes what the fixed place B holds.
  const Net l_cNet = Net()
                         .Place("A", 10)
                         .Place("B", 2, true)
                         .Place("C", 0)
                         .Trans("t", "1", kCont)
                         .In("t", "A", "B")
                         .Out("t", "C", "2*3");
  krsim::CVODECOL l_cSim(2, 2);
  SetOption(l_cSim, "RelTol", "1e-9");
  const krsim::ResultMatrix l_aad = Simulate(l_cSim, l_cNet, 1, 1);
  ASSERT_EQ(l_aad.size(), 2u);
  // "t" fires at rate 1 and takes B = 2 tokens per firing, so after one time unit A = 10 - 2 = 8.
  // C receives 2*3 = 6.
  EXPECT_NEAR(l_aad[1][0], 8, 1e-7);
  // The margin is zero on purpose: a fixed place must keep its value exactly.
  EXPECT_NEAR(l_aad[1][1], 2, 0);
  EXPECT_NEAR(l_aad[1][2], 6, 1e-7);
  // The weight appears as its text and not as its value: B alone for A, and 2*3 in brackets for C,
  // so that the product with the rate keeps its meaning.
  EXPECT_EQ(std::string(l_cSim.GetPlaceODE(0).utf8_str()), "-B*(1)");
  EXPECT_EQ(std::string(l_cSim.GetPlaceODE(2).utf8_str()), "(2*3)*(1)");
  EXPECT_EQ(l_cSim.GetAlgorithmName(), wxT("CVODECOL"));
}

TEST(ContinuousOptions, EachSolverOffersItsOptions) {
  struct Case {
    std::function<std::unique_ptr<krsim::ContinuousSimulator>()> m_fMake;
    std::vector<std::string> m_asOptions;
  };
  // The order counts, as the names are compared position by position. The adaptive solver has the
  // same list with its own option at the end.
  const std::vector<std::string> l_asCvode = {"AbsTol", "RelTol", "MaxSteps", "InitialStep", "MaxStep", "MaxOrder"};
  std::vector<std::string> l_asAdaptive = l_asCvode;
  l_asAdaptive.push_back("EmptyThreshold");
  const Case l_acCases[] = {
      {[] { return std::make_unique<krsim::Euler>(); }, {"StepSize"}},
      {[] { return std::make_unique<krsim::SolverKuntzmann4>(); }, {"StepSize"}},
      {[] { return std::make_unique<krsim::RosenBrock>(4); }, {"AbsTol", "RelTol", "MaxSteps", "InitialStep", "MaxStep"}},
      {[] { return std::make_unique<krsim::CVODE>(1, 1); }, l_asCvode},
      {[] { return std::make_unique<krsim::ContinuousSimulatorAdaptive>(2, 2); }, l_asAdaptive},
  };
  for (const Case& l_c : l_acCases) {
    auto l_pcSim = l_c.m_fMake();
    SCOPED_TRACE(std::string(l_pcSim->GetAlgorithmName().utf8_str()));
    EXPECT_EQ(l_pcSim->GetSimulatorName(), wxT("Continuous"));
    // An assertion that stops the test, so that the loop below does not ask for options beyond the
    // end.
    ASSERT_EQ(l_pcSim->GetSimulatorOptions()->GetOptionCount(), l_c.m_asOptions.size());
    for (std::size_t l_n = 0; l_n < l_c.m_asOptions.size(); ++l_n)
      EXPECT_EQ(std::string(l_pcSim->GetSimulatorOptions()->GetOption(l_n)->GetName().utf8_str()), l_c.m_asOptions[l_n]);
  }
  // The default depends on the method: CVODE goes up to order 12 with Adams and up to 5 with BDF.
  EXPECT_EQ(krsim::CVODE(1, 1).GetSimulatorOptions()->GetOption(wxT("MaxOrder"))->GetValue(), wxT("12"));
  EXPECT_EQ(krsim::CVODE(2, 2).GetSimulatorOptions()->GetOption(wxT("MaxOrder"))->GetValue(), wxT("5"));
}

TEST(ContinuousRun, LookupTablesFeedRatesAndAClearedTableIsGone) {
  // T(1) = 0.5 drains A linearly: A(2) = 10 - 2 * 0.5.
  const Net l_cNet = Net().Place("A", 10).Trans("d", "T(1)", kCont).In("d", "A");
  krsim::Euler l_cSim;
  l_cNet.LoadInto(l_cSim);
  // The rate T(1) reads the entry at 1.0, which is 0.5. The table is there before Initialise,
  // which needs it to accept the rate.
  l_cSim.AddLookupTable(wxT("T"), {1.0, 2.0}, {0.5, 7.0}, 3.0);
  SetInterval(l_cSim, 0, 2, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  // The rate is constant, so even Euler has no method error and the bound can be tight.
  EXPECT_NEAR(RunToEnd(l_cSim).back()[0], 9.0, 1e-9);

  KrsimLog l_cLog;
  l_cSim.ClearLookupTables();
  // The transition still refers to T, so without the table its rate cannot be resolved and
  // Initialise fails.
  EXPECT_FALSE(l_cSim.Initialise(true));
}

TEST(ContinuousRun, ASolverThatRunsOutOfStepsSaysWhatToChange) {
  // A fast decay with a budget of 3 internal steps per output step.
  const Net l_cNet = Net().Place("A", 1).Trans("d", "MassAction(1000)", kCont).In("d", "A");
  // CVODE and Rosenbrock are both run, as each has to give the advice in its own message.
  for (int l_nSolver = 0; l_nSolver < 2; ++l_nSolver) {
    SCOPED_TRACE(l_nSolver);
    KrsimLog l_cLog;
    std::unique_ptr<krsim::ContinuousSimulator> l_pcSim;
    if (l_nSolver == 0) l_pcSim = std::make_unique<krsim::CVODEContinuous>(2, 2);
    else l_pcSim = std::make_unique<krsim::RosenBrock>(1);
    // The decay is over within a few thousandths of a time unit, but the output step is 10 long.
    // Three internal steps cannot follow the one and cross the other.
    SetOption(*l_pcSim, "MaxSteps", "3");
    EXPECT_LT(Simulate(*l_pcSim, l_cNet, 10, 10).size(), 11u);
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "raise \"MaxSteps\""));
  }
}
