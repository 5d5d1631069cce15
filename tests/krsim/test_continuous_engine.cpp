// The equations behind the continuous simulators: the structural Jacobian against difference
// quotients of the right-hand side, and CVODE's three linear solvers against one another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "KrsimTestUtil.h"
#include "krsim/engine/OdeIntegrator.h"
#include "krsim/engine/OdeSystem.h"

using krsim_test::Net;

namespace {

constexpr int kCont = krsim::CONTINUOUS_TRANSITION;

bool Build(const Net& p_cNet, krsim::engine::OdeSystem& p_cSystem) {
  krsim::engine::Diagnostics l_acLog;
  const bool l_bOk = p_cSystem.Build(p_cNet.Raw(), p_cNet.m_abFixed, l_acLog);
  for (const auto& l_c : l_acLog) ADD_FAILURE() << l_c.m_sText;
  return l_bOk;
}

// Mass action with a squared input and a read arc, Michaelis-Menten, a free rate text, a time-free
// inhibitor gate that stays open and a fixed place.
Net MixedNet() {
  return Net()
      .Place("A", 2.0)
      .Place("B", 1.5)
      .Place("C", 3.0)
      .Place("D", 0.7)
      .Place("F", 4.0, true)
      .Param("k", 0.3)
      .Trans("bind", "MassAction(k)", kCont)
      .Trans("mm", "MichaelisMenten(2, 3)", kCont)
      .Trans("free", "0.5*A*D/(1+D) + sqrt(F)*C", kCont)
      .In("bind", "A", "2")
      .In("bind", "B", "1", krsim::READ_ARC)
      .Out("bind", "C")
      .In("mm", "C")
      .Out("mm", "D", "1.5")
      .In("free", "D")
      .In("free", "C", "10", krsim::INHIBITOR_ARC)
      .Out("free", "A")
      .Out("free", "F");
}

}  // namespace

// Plain mass action only: the right-hand side and derivatives run from flat arrays.
Net PlainNet() {
  return Net()
      .Place("A", 2.0)
      .Place("B", 1.5)
      .Place("C", 0.5)
      .Trans("dimer", "MassAction(0.7)", kCont)
      .Trans("split", "MassAction(2)", kCont)
      .Trans("make", "MassAction(0.1)", kCont)
      .In("dimer", "A", "2")
      .Out("dimer", "B")
      .In("split", "B")
      .In("split", "C")
      .Out("split", "A", "2")
      .Out("split", "C")
      .Out("make", "C");
}

class ContinuousJacobian : public ::testing::TestWithParam<bool> {};

TEST_P(ContinuousJacobian, StructuralJacobianMatchesDifferenceQuotients) {
  krsim::engine::OdeSystem l_cSystem;
  ASSERT_TRUE(Build(GetParam() ? PlainNet() : MixedNet(), l_cSystem));
  const std::size_t l_n = l_cSystem.Size();
  std::vector<double> l_adX = l_cSystem.Initial();
  std::vector<double> l_adJ(l_n * l_n);
  l_cSystem.DenseJacobian(0, l_adX.data(), l_adJ.data());
  std::vector<double> l_adDiag(l_n);
  l_cSystem.JacobianDiagonal(0, l_adX.data(), l_adDiag.data());
  std::vector<double> l_adUp(l_n), l_adDown(l_n);
  for (std::size_t l_nQ = 0; l_nQ < l_n; ++l_nQ) {
    const double l_dH = 1e-6;
    std::vector<double> l_adShift = l_adX;
    l_adShift[l_nQ] += l_dH;
    l_cSystem.Rhs(0, l_adShift.data(), l_adUp.data());
    l_adShift[l_nQ] -= 2 * l_dH;
    l_cSystem.Rhs(0, l_adShift.data(), l_adDown.data());
    for (std::size_t l_nP = 0; l_nP < l_n; ++l_nP) {
      const double l_dQuotient = (l_adUp[l_nP] - l_adDown[l_nP]) / (2 * l_dH);
      EXPECT_NEAR(l_adJ[l_nQ * l_n + l_nP], l_dQuotient, 1e-6 * (1 + std::fabs(l_dQuotient))) << "row " << l_nP << " column " << l_nQ;
    }
    EXPECT_DOUBLE_EQ(l_adDiag[l_nQ], l_adJ[l_nQ * l_n + l_nQ]);
  }
  // The matrix-free product agrees with the matrix.
  std::vector<double> l_adV(l_n), l_adJv(l_n);
  for (std::size_t l_nQ = 0; l_nQ < l_n; ++l_nQ) l_adV[l_nQ] = 0.5 + static_cast<double>(l_nQ);
  l_cSystem.PrepareJacobianProduct(0, l_adX.data());
  l_cSystem.JacobianProduct(l_adV.data(), l_adJv.data());
  for (std::size_t l_nP = 0; l_nP < l_n; ++l_nP) {
    double l_dExpected = 0;
    for (std::size_t l_nQ = 0; l_nQ < l_n; ++l_nQ) l_dExpected += l_adJ[l_nQ * l_n + l_nP] * l_adV[l_nQ];
    EXPECT_NEAR(l_adJv[l_nP], l_dExpected, 1e-12 * (1 + std::fabs(l_dExpected))) << "row " << l_nP;
  }
  if (GetParam()) return;
  // The fixed place keeps its marking although "free" produces into it.
  std::vector<double> l_adDx(l_n);
  l_cSystem.Rhs(0, l_adX.data(), l_adDx.data());
  EXPECT_EQ(l_adDx[4], 0);
}

INSTANTIATE_TEST_SUITE_P(MixedAndPlain, ContinuousJacobian, ::testing::Bool());

TEST(ContinuousCvode, DenseSparseAndGmresAgree) {
  // 40 species coupled by a ring, random bindings and dissociations: stiff enough for Newton.
  std::mt19937 l_cRng(7);
  std::uniform_int_distribution<int> l_cPick(0, 39);
  Net l_cNet;
  for (int l_n = 0; l_n < 40; ++l_n) l_cNet.Place("x" + std::to_string(l_n), 1 + l_n % 5);
  for (int l_n = 0; l_n < 40; ++l_n) {
    const std::string l_sRing = "ring" + std::to_string(l_n);
    l_cNet.Trans(l_sRing, "MassAction(" + std::to_string(0.5 + l_n % 3) + ")", kCont)
        .In(l_sRing, "x" + std::to_string(l_n))
        .Out(l_sRing, "x" + std::to_string((l_n + 1) % 40));
  }
  for (int l_n = 0; l_n < 20; ++l_n) {
    const std::string l_sA = "x" + std::to_string(l_cPick(l_cRng)), l_sB = "x" + std::to_string(l_cPick(l_cRng)),
                      l_sC = "x" + std::to_string(l_cPick(l_cRng));
    const std::string l_sBind = "bind" + std::to_string(l_n), l_sFree = "free" + std::to_string(l_n);
    l_cNet.Trans(l_sBind, "MassAction(5)", kCont).In(l_sBind, l_sA).In(l_sBind, l_sB).Out(l_sBind, l_sC);
    l_cNet.Trans(l_sFree, "MassAction(500)", kCont).In(l_sFree, l_sC).Out(l_sFree, l_sA).Out(l_sFree, l_sB);
  }
  krsim::engine::OdeSystem l_cSystem;
  ASSERT_TRUE(Build(l_cNet, l_cSystem));
  using Linear = krsim::engine::CvodeSettings::Linear;
  std::vector<std::vector<double>> l_aadFinal;
  for (Linear l_eLinear : {Linear::Dense, Linear::Sparse, Linear::Gmres, Linear::Automatic}) {
    SCOPED_TRACE(static_cast<int>(l_eLinear));
    krsim::engine::CvodeSettings l_cSettings;
    l_cSettings.m_cControl.m_dRelTol = 1e-10;
    l_cSettings.m_cControl.m_dAbsTol = 1e-12;
    l_cSettings.m_eLinear = l_eLinear;
    auto l_pcSolver = krsim::engine::MakeCvode(l_cSystem, l_cSettings);
    std::string l_sError;
    ASSERT_TRUE(l_pcSolver->Start(0, l_cSystem.Initial(), l_sError)) << l_sError;
    ASSERT_TRUE(l_pcSolver->AdvanceTo(5, l_sError)) << l_sError;
    EXPECT_DOUBLE_EQ(l_pcSolver->Time(), 5);
    l_aadFinal.emplace_back(l_pcSolver->State(), l_pcSolver->State() + l_cSystem.Size());
  }
  for (std::size_t l_nRun = 1; l_nRun < l_aadFinal.size(); ++l_nRun)
    for (std::size_t l_n = 0; l_n < l_cSystem.Size(); ++l_n)
      EXPECT_NEAR(l_aadFinal[l_nRun][l_n], l_aadFinal[0][l_n], 1e-6 * (1 + std::fabs(l_aadFinal[0][l_n])))
          << "solver " << l_nRun << " place " << l_n;
}

namespace {

// A plain mass-action net and its arcs, kept here to sum the right-hand side by hand.
struct PlainCase {
  struct Arc {
    std::string m_sT, m_sP;
    double m_dW;
    bool m_bIn;
  };
  std::string m_sName;
  Net m_cNet;
  std::vector<Arc> m_acArcs;

  PlainCase& Places(const std::string& p_sPrefix, int p_nCount) {
    for (int l_n = 0; l_n < p_nCount; ++l_n) m_cNet.Place(p_sPrefix + std::to_string(l_n), 0.5 + 0.07 * (l_n % 13));
    return *this;
  }
  PlainCase& Reaction(const std::string& p_sT, double p_dK, std::vector<std::pair<std::string, double>> p_acIn,
                      std::vector<std::pair<std::string, double>> p_acOut) {
    char l_ac[32];
    std::snprintf(l_ac, sizeof l_ac, "MassAction(%g)", p_dK);
    m_cNet.Trans(p_sT, l_ac, kCont);
    for (const bool l_bIn : {true, false})
      for (const auto& [l_sP, l_dW] : l_bIn ? p_acIn : p_acOut) {
        std::snprintf(l_ac, sizeof l_ac, "%g", l_dW);
        if (l_bIn) m_cNet.In(p_sT, l_sP, l_ac);
        else m_cNet.Out(p_sT, l_sP, l_ac);
        m_acArcs.push_back({p_sT, l_sP, l_dW, l_bIn});
      }
    return *this;
  }
};

std::string Name(const std::string& p_sPrefix, int p_n) { return p_sPrefix + std::to_string(p_n); }

// Nets that take each path of the plain right-hand side: stoichiometry by diagonals (long chains),
// by padded rows (scattered terms), by rows of any length (a hub), dense (a few places); flows with
// one, two and three factors read one by one or as runs of consecutive places; and flows that
// no group takes (odd exponents, many factors, no inputs, a negative rate constant).
std::vector<PlainCase> PlainCases() {
  std::vector<PlainCase> l_ac;
  {
    PlainCase l_c{"chain of 40"};
    l_c.Places("a", 40);
    for (int l_n = 0; l_n + 1 < 40; ++l_n) l_c.Reaction(Name("t", l_n), 1 + l_n % 3, {{Name("a", l_n), 1}}, {{Name("a", l_n + 1), 1}});
    l_ac.push_back(l_c);
  }
  {
    PlainCase l_c{"ring of 24 with doubled outputs and a hub"};
    l_c.Places("x", 24);
    for (int l_n = 0; l_n < 24; ++l_n)
      l_c.Reaction(Name("r", l_n), 1 + l_n % 3, {{Name("x", l_n), 1}}, {{Name("x", (l_n + 1) % 24), l_n % 4 == 0 ? 2 : 1}});
    for (int l_n = 1; l_n < 8; ++l_n)
      l_c.Reaction(Name("h", l_n), 0.5, {{"x0", 1}, {Name("x", l_n), 2}}, {{Name("x", l_n + 8), 1}});
    l_ac.push_back(l_c);
  }
  {
    PlainCase l_c{"bindings as runs of pairs and triples, scattered unbindings"};
    l_c.Places("u", 20).Places("v", 20).Places("w", 20).Places("c", 20);
    for (int l_n = 0; l_n < 20; ++l_n) {
      l_c.Reaction(Name("bind", l_n), 0.3, {{Name("u", l_n), 1}, {Name("v", l_n), 1}}, {{Name("c", l_n), 1}});
      l_c.Reaction(Name("tri", l_n), 0.01, {{Name("u", l_n), 1}, {Name("v", l_n), 1}, {Name("w", l_n), 1}}, {{Name("c", (7 * l_n) % 20), 2}});
      l_c.Reaction(Name("free", l_n), 2, {{Name("c", (3 * l_n) % 20), 1}}, {{Name("u", l_n), 1}, {Name("w", (11 * l_n) % 20), 1}});
    }
    l_ac.push_back(l_c);
  }
  {
    PlainCase l_c{"odd exponents, sources, four factors and a negative constant"};
    l_c.Places("p", 6);
    l_c.Reaction("root", 1.5, {{"p0", 0.5}}, {{"p1", 1}})
        .Reaction("fifth", 0.02, {{"p1", 5}}, {{"p2", 1}})
        .Reaction("square", 0.4, {{"p2", 2}}, {{"p2", 1}, {"p3", 1}})
        .Reaction("four", 0.1, {{"p0", 1}, {"p1", 1}, {"p2", 1}, {"p3", 1}}, {{"p4", 1}})
        .Reaction("source", 0.7, {}, {{"p5", 1}})
        .Reaction("backwards", -3, {{"p5", 1}}, {{"p0", 1}})
        .Reaction("same", 0.9, {{"p4", 1}}, {{"p4", 1}})
        .Reaction("cube", 0.05, {{"p3", 3}}, {{"p0", 2}});
    l_ac.push_back(l_c);
  }
  {
    PlainCase l_c{"three places with a source, a root and a triple"};
    l_c.Places("s", 3);
    l_c.Reaction("in", 0.4, {}, {{"s0", 1}})
        .Reaction("root", 1.1, {{"s0", 0.5}}, {{"s1", 1}})
        .Reaction("triple", 0.2, {{"s0", 1}, {"s1", 1}, {"s2", 1}}, {{"s2", 2}})
        .Reaction("out", -1, {{"s2", 1}}, {});
    l_ac.push_back(l_c);
  }
  {
    PlainCase l_c{"Lotka-Volterra"};
    l_c.m_cNet.Place("X", 10).Place("Y", 5);
    l_c.Reaction("birth", 1, {{"X", 1}}, {{"X", 2}})
        .Reaction("meet", 0.1, {{"X", 1}, {"Y", 1}}, {{"Y", 2}})
        .Reaction("death", 1.5, {{"Y", 1}}, {});
    l_ac.push_back(l_c);
  }
  return l_ac;
}

}  // namespace

TEST(ContinuousEquations, EveryFormOfThePlainRightHandSideAgrees) {
  // Each right-hand side against the flows times the net's weights, summed here.
  for (const PlainCase& l_cCase : PlainCases()) {
    SCOPED_TRACE(l_cCase.m_sName);
    krsim::engine::OdeSystem l_cSystem;
    ASSERT_TRUE(Build(l_cCase.m_cNet, l_cSystem));
    const std::vector<double> l_adX = l_cSystem.Initial();
    std::vector<double> l_adFlows(l_cSystem.FlowCount()), l_adDx(l_cSystem.Size()), l_adExpected(l_cSystem.Size(), 0.0);
    l_cSystem.Flows(0, l_adX.data(), l_adFlows.data());
    l_cSystem.Rhs(0, l_adX.data(), l_adDx.data());
    for (const PlainCase::Arc& l_c : l_cCase.m_acArcs) {
      const std::size_t l_nT = l_cCase.m_cNet.TransitionIndex(l_c.m_sT), l_nP = l_cCase.m_cNet.PlaceIndex(l_c.m_sP);
      l_adExpected[l_nP] += (l_c.m_bIn ? -l_c.m_dW : l_c.m_dW) * l_adFlows[l_nT];
    }
    for (std::size_t l_n = 0; l_n < l_adDx.size(); ++l_n)
      EXPECT_NEAR(l_adDx[l_n], l_adExpected[l_n], 1e-12 * (1 + std::fabs(l_adExpected[l_n]))) << l_n;
  }
}

TEST(ContinuousEquations, FusedRungeKuttaStepsMatchTheStagesTakenOneByOne) {
  // Euler, Heun and the classic method with their combinations inside the evaluations, against
  // the same steps from separate right-hand sides; on plain nets and on a gated one.
  std::vector<PlainCase> l_acCases = PlainCases();
  PlainCase l_cGated{"gated"};
  l_cGated.m_cNet = MixedNet();
  l_acCases.push_back(l_cGated);
  struct Method {
    const char* m_sName;
    std::vector<double> m_adC, m_adSub, m_adB;  // nodes, a(i+1, i), weights
  };
  const Method l_acMethods[] = {{"Euler", {0}, {0}, {1}},
                                {"Heun", {0, 1}, {1, 0}, {0.5, 0.5}},
                                {"classic", {0, 0.5, 0.5, 1}, {0.5, 0.5, 1, 0}, {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6}}};
  const double l_dH = 0.01;
  for (const PlainCase& l_cCase : l_acCases)
    for (const Method& l_cMethod : l_acMethods) {
      SCOPED_TRACE(l_cCase.m_sName + ", " + l_cMethod.m_sName);
      krsim::engine::OdeSystem l_cSystem;
      ASSERT_TRUE(Build(l_cCase.m_cNet, l_cSystem));
      const std::size_t l_nSize = l_cSystem.Size();
      const int l_nStages = static_cast<int>(l_cMethod.m_adB.size());
      std::vector<double> l_adY = l_cSystem.Initial(), l_adS(l_nSize), l_adAcc(l_nSize);
      std::vector<double> l_adA(4, 0.0), l_adB(4, 0.0);
      for (int l_n = 0; l_n < l_nStages; ++l_n) {
        l_adA[l_n] = l_dH * l_cMethod.m_adSub[l_n];
        l_adB[l_n] = l_dH * l_cMethod.m_adB[l_n];
      }
      // Three steps, so that the scratch vectors hold old values when a step starts.
      std::vector<double> l_adRef = l_adY;
      for (int l_nStep = 0; l_nStep < 3; ++l_nStep) {
        l_cSystem.ChainedStep(0, l_dH, l_nStages, l_cMethod.m_adC.data(), l_adA.data(), l_adB.data(), l_adY.data(), l_adS.data(),
                              l_adAcc.data());
        std::vector<double> l_adX = l_adRef, l_adK(l_nSize), l_adNext = l_adRef;
        for (int l_nS = 0; l_nS < l_nStages; ++l_nS) {
          l_cSystem.Rhs(0, l_adX.data(), l_adK.data());
          for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) {
            l_adNext[l_n] += l_adB[l_nS] * l_adK[l_n];
            l_adX[l_n] = l_adRef[l_n] + l_adA[l_nS] * l_adK[l_n];
          }
        }
        l_adRef = l_adNext;
      }
      for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) EXPECT_NEAR(l_adY[l_n], l_adRef[l_n], 1e-13 * (1 + std::fabs(l_adRef[l_n]))) << l_n;
    }
}

// Each place's rate of change and each Jacobian value sum their terms in the order of the net's
// transitions (a transition's consuming term before its producing one), whatever the layout
// groups: the sums, and with them the steps an adaptive solver takes, are fixed by the net alone.
// Rates span five orders of magnitude, so that another order of the same terms changes last bits.
TEST(ContinuousEquations, SumsFollowTheOrderOfTheTransitions) {
  PlainCase l_cCase{"random bindings"};
  const int l_nPlaces = 30;
  l_cCase.Places("x", l_nPlaces);
  std::mt19937 l_cRandom(7);
  std::uniform_int_distribution<int> l_cPlace(0, l_nPlaces - 1);
  std::uniform_real_distribution<double> l_cExponent(-2, 3);
  for (int l_n = 0; l_n < 150; ++l_n) {
    const int l_nA = l_cPlace(l_cRandom);
    const int l_nB = (l_nA + 1 + l_cPlace(l_cRandom) % (l_nPlaces - 1)) % l_nPlaces;  // another place than A
    const std::string l_sA = Name("x", l_nA), l_sB = Name("x", l_nB), l_sC = Name("x", l_cPlace(l_cRandom));
    const double l_dK = std::pow(10.0, l_cExponent(l_cRandom));
    switch (l_n % 3) {
      case 0: l_cCase.Reaction(Name("bind", l_n), l_dK, {{l_sA, 1}, {l_sB, 1}}, {{l_sC, 1}}); break;
      case 1: l_cCase.Reaction(Name("free", l_n), l_dK, {{l_sC, 1}}, {{l_sA, 1}, {l_sB, 1}}); break;
      default: l_cCase.Reaction(Name("make", l_n), l_dK, {}, {{l_sA, 1}}); break;
    }
  }
  krsim::engine::OdeSystem l_cSystem;
  ASSERT_TRUE(Build(l_cCase.m_cNet, l_cSystem));
  const std::vector<double> l_adX = l_cSystem.Initial();
  const std::size_t l_nSize = l_cSystem.Size(), l_nFlows = l_cSystem.FlowCount();
  const krsim::engine::RawModel l_cRaw = l_cCase.m_cNet.Raw();
  std::vector<double> l_adFlows(l_nFlows), l_adDx(l_nSize);
  l_cSystem.Flows(0, l_adX.data(), l_adFlows.data());
  l_cSystem.Rhs(0, l_adX.data(), l_adDx.data());
  // Per transition: its arcs' net change per place, and the places it consumes from.
  std::vector<std::map<std::size_t, double>> l_amIn(l_nFlows), l_amOut(l_nFlows);
  for (const PlainCase::Arc& l_c : l_cCase.m_acArcs) {
    const std::size_t l_nT = l_cCase.m_cNet.TransitionIndex(l_c.m_sT), l_nP = l_cCase.m_cNet.PlaceIndex(l_c.m_sP);
    (l_c.m_bIn ? l_amIn : l_amOut)[l_nT][l_nP] += l_c.m_dW;
  }
  for (std::size_t l_nP = 0; l_nP < l_nSize; ++l_nP) {
    double l_dExpected = 0;
    for (std::size_t l_nT = 0; l_nT < l_nFlows; ++l_nT) {
      const double l_dC = (l_amOut[l_nT].count(l_nP) ? l_amOut[l_nT][l_nP] : 0) - (l_amIn[l_nT].count(l_nP) ? l_amIn[l_nT][l_nP] : 0);
      if (l_dC != 0) l_dExpected += l_dC * l_adFlows[l_nT];
    }
    EXPECT_EQ(l_dExpected, l_adDx[l_nP]) << "place " << l_nP;
  }
  // The Jacobian: d flow / d x_q is k times the other factor (or k alone) while the flow is positive.
  std::vector<double> l_adValues(l_cSystem.JacobianNonZeros());
  l_cSystem.Jacobian(0, l_adX.data(), l_adValues.data());
  const auto& l_anStart = l_cSystem.JacobianColumnStarts();
  const auto& l_anRows = l_cSystem.JacobianRows();
  for (std::size_t l_nQ = 0; l_nQ < l_nSize; ++l_nQ)
    for (std::int64_t l_n = l_anStart[l_nQ]; l_n < l_anStart[l_nQ + 1]; ++l_n) {
      const std::size_t l_nP = static_cast<std::size_t>(l_anRows[static_cast<std::size_t>(l_n)]);
      double l_dExpected = 0;
      for (std::size_t l_nT = 0; l_nT < l_nFlows; ++l_nT) {
        if (!l_amIn[l_nT].count(l_nQ) || !(l_adFlows[l_nT] > 0)) continue;
        // k times the other factor, the rate constant read from the transition's text.
        const std::string& l_sFunction = l_cRaw.m_acTransitions[l_nT].m_sFunction;
        double l_dD = std::strtod(l_sFunction.c_str() + std::strlen("MassAction("), nullptr);
        for (const auto& l_cOther : l_amIn[l_nT])
          if (l_cOther.first != l_nQ) l_dD *= l_adX[l_cOther.first];
        if (l_amIn[l_nT].count(l_nP)) l_dExpected += -l_amIn[l_nT][l_nP] * l_dD;
        if (l_amOut[l_nT].count(l_nP)) l_dExpected += l_amOut[l_nT][l_nP] * l_dD;
      }
      EXPECT_EQ(l_dExpected, l_adValues[static_cast<std::size_t>(l_n)]) << "row " << l_nP << " column " << l_nQ;
    }
}
