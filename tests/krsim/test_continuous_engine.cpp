// The equations behind the continuous simulators: the structural Jacobian against difference
// quotients of the right-hand side, and CVODE's three linear solvers against one another.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

TEST(ContinuousEquations, EveryFormOfThePlainRightHandSideAgrees) {
  // Plain mass-action nets of 8 places (evaluated flow by flow), of 24 places with at most four
  // terms per place (gathered by place) and of 24 places with a hub in many reactions (scattered):
  // each right-hand side against the flows times the net's weights, summed here.
  struct Arc {
    std::string m_sT, m_sP;
    double m_dW;
    bool m_bIn;
  };
  for (const int l_nHub : {0, 1, 2}) {
    SCOPED_TRACE(l_nHub);
    const int l_nPlaces = l_nHub == 0 ? 8 : 24;
    Net l_cNet;
    std::vector<Arc> l_acArcs;
    for (int l_n = 0; l_n < l_nPlaces; ++l_n) l_cNet.Place("x" + std::to_string(l_n), 0.5 + 0.1 * l_n);
    auto l_fArc = [&](const std::string& p_sT, int p_nP, double p_dW, bool p_bIn) {
      const std::string l_sP = "x" + std::to_string(p_nP);
      const std::string l_sW = std::to_string(static_cast<int>(p_dW));
      if (p_bIn) l_cNet.In(p_sT, l_sP, l_sW);
      else l_cNet.Out(p_sT, l_sP, l_sW);
      l_acArcs.push_back({p_sT, l_sP, p_dW, p_bIn});
    };
    for (int l_n = 0; l_n < l_nPlaces; ++l_n) {
      const std::string l_sT = "r" + std::to_string(l_n);
      l_cNet.Trans(l_sT, "MassAction(" + std::to_string(1 + l_n % 3) + ")", kCont);
      l_fArc(l_sT, l_n, 1, true);
      l_fArc(l_sT, (l_n + 1) % l_nPlaces, l_n % 4 == 0 ? 2 : 1, false);
    }
    if (l_nHub == 2)
      for (int l_n = 1; l_n < 8; ++l_n) {
        const std::string l_sT = "h" + std::to_string(l_n);
        l_cNet.Trans(l_sT, "MassAction(0.5)", kCont);
        l_fArc(l_sT, 0, 1, true);
        l_fArc(l_sT, l_n, 2, true);
        l_fArc(l_sT, l_n + 8, 1, false);
      }
    krsim::engine::OdeSystem l_cSystem;
    ASSERT_TRUE(Build(l_cNet, l_cSystem));
    const std::vector<double> l_adX = l_cSystem.Initial();
    std::vector<double> l_adFlows(l_cSystem.FlowCount()), l_adDx(l_cSystem.Size()), l_adExpected(l_cSystem.Size(), 0.0);
    l_cSystem.Flows(0, l_adX.data(), l_adFlows.data());
    l_cSystem.Rhs(0, l_adX.data(), l_adDx.data());
    for (const Arc& l_c : l_acArcs) {
      const std::size_t l_nT = l_cNet.TransitionIndex(l_c.m_sT), l_nP = l_cNet.PlaceIndex(l_c.m_sP);
      l_adExpected[l_nP] += (l_c.m_bIn ? -l_c.m_dW : l_c.m_dW) * l_adFlows[l_nT];
    }
    for (std::size_t l_n = 0; l_n < l_adDx.size(); ++l_n) EXPECT_NEAR(l_adDx[l_n], l_adExpected[l_n], 1e-12) << l_n;
  }
}
