// Reversible continuous transitions: one flows backwards while its rate is negative, in every
// continuous solver and in the hybrid simulators; any other transition is held at 0 where its
// rate may fall below 0 by its form, in the run and in the equations alike.
// The oracle is the closed form of A <-> B.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "KrsimTestUtil.h"

using krsim_test::Net;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {

constexpr int kCont = krsim::CONTINUOUS_TRANSITION;
constexpr double kForward = 1, kBackward = 2;

// A <-> B with the net rate kf*A - kr*B, started with everything on B: the rate is negative
// from the start. A(t) = kr/(kf+kr) (1 - exp(-(kf+kr) t)).
Net Exchange() {
  return Net().Place("A", 0).Place("B", 1).Param("kf", kForward).Param("kr", kBackward)
      .Trans("r", "kf*A - kr*B", kCont).In("r", "A").Out("r", "B");
}
double ExchangeA(double p_dT) {
  return kBackward / (kForward + kBackward) * (1 - std::exp(-(kForward + kBackward) * p_dT));
}

struct Solver {
  const char* m_pchName;
  std::function<std::unique_ptr<krsim::Simulator>()> m_fMake;
  bool m_bHybrid;
};

std::vector<Solver> Solvers() {
  return {{"BDF", [] { return std::make_unique<krsim::CVODEContinuous>(2, 2); }, false},
          {"Adams", [] { return std::make_unique<krsim::CVODEContinuous>(1, 1); }, false},
          {"Rosenbrock", [] { return std::make_unique<krsim::RosenBrock>(1); }, false},
          {"ARK", [] { return std::make_unique<krsim::ARKContinuous>(); }, false},
          {"Runge-Kutta", [] { return std::make_unique<krsim::ClassicRungeKutta>(); }, false},
          {"HybridStatic", [] { return std::make_unique<krsim::HybridStatic>(); }, true},
          {"HybridImproved", [] { return std::make_unique<krsim::HybridImproved>(); }, true}};
}

// The places over 0, 0.5, .., 3 with the transitions flagged as given.
krsim::ResultMatrix RunNet(const Solver& p_rSolver, const Net& p_cNet, const std::vector<bool>& p_abReversible) {
  std::unique_ptr<krsim::Simulator> l_pcSim = p_rSolver.m_fMake();
  p_cNet.LoadInto(*l_pcSim);
  l_pcSim->SetReversibleTransitions(p_abReversible);
  SetInterval(*l_pcSim, 0, 3, 0.5);
  if (auto* l_pcOption = l_pcSim->GetSimulatorOptions()->GetOption(wxT("RelTol"))) l_pcOption->SetValue(wxT("1e-9"));
  if (auto* l_pcOption = l_pcSim->GetSimulatorOptions()->GetOption(wxT("StepSize"))) l_pcOption->SetValue(wxT("0.001"));
  if (p_rSolver.m_bHybrid) {
    auto* l_pcHybrid = static_cast<krsim::HybridSimulator*>(l_pcSim.get());
    SetOption(*l_pcHybrid->m_pcODESolver, "RelTol", "1e-9");
    SetOption(*l_pcHybrid, "Seed", "5");
  }
  if (!l_pcSim->Initialise(true)) return {};
  if (p_rSolver.m_bHybrid) {
    l_pcSim->SetSimulationRunning(true);
    static_cast<krsim::HybridSimulator*>(l_pcSim.get())->RunAllRuns();
    return l_pcSim->GetAveragedResultMatrix();
  }
  auto* l_pcContinuous = static_cast<krsim::ContinuousSimulator*>(l_pcSim.get());
  double l_dT = 0;
  for (int l_n = 0; l_n < 100000 && l_pcSim->IsSimulationRunning() && l_pcSim->m_dOutputEnd >= l_dT; ++l_n)
    l_dT = l_pcContinuous->RunNextStep();
  return l_pcSim->GetResultMatrix();
}

}  // namespace

TEST(ReversibleTransitions, FlowBackwardsWhileTheRateIsNegativeOthersStayAtZero) {
  for (const Solver& l_rSolver : Solvers()) {
    SCOPED_TRACE(l_rSolver.m_pchName);
    const krsim::ResultMatrix l_aadBoth = RunNet(l_rSolver, Exchange(), {true});
    ASSERT_EQ(7u, l_aadBoth.size());
    for (std::size_t l_nRow = 0; l_nRow < l_aadBoth.size(); ++l_nRow) {
      const double l_dT = 0.5 * l_nRow;
      EXPECT_NEAR(ExchangeA(l_dT), l_aadBoth[l_nRow][0], 1e-5) << "t = " << l_dT;
      EXPECT_NEAR(1 - ExchangeA(l_dT), l_aadBoth[l_nRow][1], 1e-5) << "t = " << l_dT;
    }
    // Not reversible: the negative rate is held at 0 and nothing moves.
    const krsim::ResultMatrix l_aadForward = RunNet(l_rSolver, Exchange(), {false});
    ASSERT_EQ(7u, l_aadForward.size());
    EXPECT_EQ(0.0, l_aadForward.back()[0]);
    EXPECT_EQ(1.0, l_aadForward.back()[1]);
  }
}

TEST(ReversibleTransitions, MassActionWithANegativeConstantRunsBackwardsOnlyWhenReversible) {
  // dA/dt = -(-0.5 A): A grows as exp(0.5 t), taken from B. The plain mass-action path.
  const Net l_cNet = Net().Place("A", 1).Place("B", 10).Trans("r", "MassAction(-0.5)", kCont).In("r", "A").Out("r", "B");
  const Solver l_cBdf = Solvers().front();
  const krsim::ResultMatrix l_aadBackwards = RunNet(l_cBdf, l_cNet, {true});
  ASSERT_EQ(7u, l_aadBackwards.size());
  EXPECT_NEAR(std::exp(1.5), l_aadBackwards.back()[0], 1e-6 * std::exp(1.5));
  EXPECT_NEAR(11 - std::exp(1.5), l_aadBackwards.back()[1], 1e-5);
  const krsim::ResultMatrix l_aadHeld = RunNet(l_cBdf, l_cNet, {false});
  ASSERT_EQ(7u, l_aadHeld.size());
  EXPECT_EQ(1.0, l_aadHeld.back()[0]);
  // A reload without the flags forgets them.
  const krsim::ResultMatrix l_aadShort = RunNet(l_cBdf, l_cNet, {});
  ASSERT_EQ(7u, l_aadShort.size());
  EXPECT_EQ(1.0, l_aadShort.back()[0]);
}

TEST(ReversibleTransitions, EquationTextsStateTheRuleOfEachTransition) {
  for (bool l_bReversible : {true, false}) {
    SCOPED_TRACE(l_bReversible);
    krsim::CVODEContinuous l_cSim(2, 2);
    Exchange().LoadInto(l_cSim);
    l_cSim.SetReversibleTransitions({l_bReversible});
    ASSERT_TRUE(l_cSim.Initialise(true));
    // A rate that may turn negative is held at 0 in the text as in the run, unless reversible.
    const std::string l_sRate = l_bReversible ? "(kf*A - kr*B)" : "max(0,(kf*A - kr*B))";
    EXPECT_EQ("-" + l_sRate, std::string(l_cSim.GetPlaceODE(0).utf8_str()));
    EXPECT_EQ(l_sRate, std::string(l_cSim.GetPlaceODE(1).utf8_str()));
  }
}

// The one rule of the equations and the run: a rate is held at 0 where its transition is not
// reversible and its form may fall below 0, and only there.
TEST(ReversibleTransitions, EquationsHoldExactlyTheRatesWhoseFormMayFallBelowZero) {
  const struct {
    const char* m_pchRate;
    bool m_bHeld;
  } l_aCases[] = {
      {"k*A", false},          {"kneg*A", true},     {"sin(A)", true},       {"1e-3", false},
      {"A/(k+A)", false},      {"A - B", true},      {"-A", true},           {"exp(-A)", false},
      {"max(A - B, 0)", false}, {"min(A - B, 1)", true}, {"A^2", false},      {"(A>1)*k", false},
      {"MassAction(k)", false}, {"MassAction(kneg)", true}, {"log(A)", true}, {"_SimTime*k", true},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRate);
    krsim::CVODEContinuous l_cSim(2, 2);
    Net().Place("A", 1).Place("B", 0).Param("k", 2).Param("kneg", -2)
        .Trans("r", l_rCase.m_pchRate, kCont).In("r", "A").Out("r", "B").LoadInto(l_cSim);
    ASSERT_TRUE(l_cSim.Initialise(true));
    const std::string l_sEquation = l_cSim.GetPlaceODE(1).utf8_string();
    EXPECT_EQ(l_rCase.m_bHeld, l_sEquation.rfind("max(0,", 0) == 0) << l_sEquation;
  }
}

// A rate that its form keeps at or above 0 is taken as it is where a marking went below 0: the
// run integrates what the equations say. A constant drain d takes A below 0 and r = 0.5 A
// moves A to B: dA/dt = -1 - 0.5 A gives A = -2 (1 - e^(-t/2)) and B = -(t - 2 (1 - e^(-t/2))),
// written as mass action or as a product.
TEST(ReversibleTransitions, ARateNotHeldFlowsAsWrittenAtANegativeMarking) {
  for (const char* l_pchRate : {"MassAction(0.5)", "0.5*A"}) {
    SCOPED_TRACE(l_pchRate);
    const Net l_cNet = Net().Place("A", 0).Place("B", 0).Trans("d", "1", kCont).In("d", "A")
                           .Trans("r", l_pchRate, kCont).In("r", "A").Out("r", "B");
    const krsim::ResultMatrix l_aadRows = RunNet(Solvers().front(), l_cNet, {});
    ASSERT_EQ(7u, l_aadRows.size());
    const double l_dDecay = 1 - std::exp(-1.5);
    EXPECT_NEAR(-2 * l_dDecay, l_aadRows.back()[0], 1e-6);
    EXPECT_NEAR(-(3 - 2 * l_dDecay), l_aadRows.back()[1], 1e-6);
  }
}
