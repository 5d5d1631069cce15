// The written equations and the simulation follow one rule for a rate below 0: a rate that may
// fall below 0 is held at 0 (and written "max(0,(rate))") unless its transition is reversible,
// a rate whose form never does flows as written. The oracle integrates the written equations
// with scipy and compares them with the program's simulation of the same net.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"
#include "../test_formula_nets.h"

namespace {

constexpr double kEnd = 3;

struct RuleCase {
  const char* m_pchWhat;
  const char* m_pchRate;
  const char* m_pchK;
  bool m_bReversible;
  const char* m_pchWrittenRate;  // the rate as the equation of B writes it
};

// A (1) -> T -> B (0.5), T of the row's rate, with the constant k: a continuous net, whose
// transitions may be reversible.
class OdeRuleTest : public formula_test::HybridNetTest {
 protected:
  void Build(const RuleCase& p_rCase) {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cContinuous);
    Constant(wxT("k"), wxString::FromUTF8(p_rCase.m_pchK));
    A = New(KR_DS_CONTINUOUS_PLACE, wxT("A"));
    B = New(KR_DS_CONTINUOUS_PLACE, wxT("B"));
    A->GetAttribute(wxT("Marking"))->SetValueString(wxT("1"), false);
    B->GetAttribute(wxT("Marking"))->SetValueString(wxT("0.5"), false);
    KR_DS_Node* T = New(KR_DS_CONTINUOUS_TRANS, wxT("T"));
    SetRate(T, wxString::FromUTF8(p_rCase.m_pchRate));
    if (p_rCase.m_bReversible) T->GetAttribute(wxT("Reversible"))->SetValueString(wxT("1"), false);
    Connect(KR_DS_EDGE, A, T);
    Connect(KR_DS_EDGE, T, B);
  }
  std::vector<std::string> Equations() {
    KR_DS_PlaceODE l_cBuilder(m_pcGraph.get());
    EXPECT_TRUE(l_cBuilder.Initialize()) << l_cBuilder.GetLastError().ToStdString();
    std::vector<std::string> l_asEquations;
    for (long p = 0; p < static_cast<long>(l_cBuilder.GetPlaceCount()); ++p)
      l_asEquations.push_back(l_cBuilder.ConstructODE(p).utf8_string());
    return l_asEquations;
  }
  // A and B at the end, as the program simulates the net; the simulator's own equations (Save
  // ODE) into the list.
  std::vector<double> Simulated(std::vector<std::string>& p_rasEquations) {
    krsim::CVODEContinuous l_cSim(2, 2);
    l_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-10"));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-12"));
    KR_DS_ContinuousNetLoader l_cLoader(m_pcGraph.get(), &l_cSim);
    l_cLoader.LoadParameters();
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    l_cSim.m_dOutputStart = 0;
    l_cSim.m_dOutputEnd = kEnd;
    l_cSim.m_dOutputStep = kEnd / 30;
    if (!l_cSim.Initialise(true)) return {};
    p_rasEquations = {l_cSim.GetPlaceODE(0).utf8_string(), l_cSim.GetPlaceODE(1).utf8_string()};
    double l_dTime = 0;
    for (int l_n = 0; l_n < 1000 && l_cSim.IsSimulationRunning() && l_dTime <= kEnd; ++l_n) l_dTime = l_cSim.RunNextStep();
    const krsim::ResultMatrix l_aadRows = l_cSim.GetResultMatrix();
    return l_aadRows.empty() ? std::vector<double>() : l_aadRows.back();
  }
  // A and B at the end, the written equations integrated by scipy.
  std::vector<double> Integrated(const std::vector<std::string>& p_asEquations, const char* p_pchK) {
    korvel_test::TempDir l_cDir;
    const std::string l_sScript = l_cDir.file("integrate.py"), l_sOut = l_cDir.file("out.txt");
    std::ofstream l_cScript(l_sScript);
    l_cScript << "import math\nfrom scipy.integrate import solve_ivp\n"
              << "names = {'sin': math.sin, 'cos': math.cos, 'exp': math.exp, 'max': max, 'k': " << p_pchK << "}\n"
              << "equations = [" << '"' << p_asEquations[0] << "\", \"" << p_asEquations[1] << "\"]\n"
              << "equations = [compile(e.replace('^', '**'), 'rhs', 'eval') for e in equations]\n"
              << "def rhs(t, y):\n"
              << "    v = dict(names, A=y[0], B=y[1], _SimTime=t)\n"
              << "    return [eval(e, v) for e in equations]\n"
              << "r = solve_ivp(rhs, (0, " << kEnd << "), [1.0, 0.5], method='LSODA', rtol=1e-10, atol=1e-12)\n"
              << "open('" << l_sOut << "', 'w').write('%.12g %.12g' % (r.y[0][-1], r.y[1][-1]))\n";
    l_cScript.close();
    if (std::system(("/usr/bin/python3 " + l_sScript).c_str()) != 0) return {};
    std::istringstream l_cIn(korvel_test::ReadFile(l_sOut));
    double l_dA = 0, l_dB = 0;
    l_cIn >> l_dA >> l_dB;
    return {l_dA, l_dB};
  }
  KR_DS_ContinuousPed m_cContinuous;
  KR_DS_Node *A = nullptr, *B = nullptr;
};

TEST_F(OdeRuleTest, WrittenEquationsIntegrateToTheSimulation) {
  if (std::system("/usr/bin/python3 -c 'import scipy' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the oracle needs Debian's python3-scipy";
  static const RuleCase s_acCases[] = {
      // Negative through a parameter: held at 0, nothing moves.
      {"negative parameter", "k*A", "-1", false, "max(0,(k*A))"},
      // sin of 4 is below 0: held at 0, nothing moves.
      {"sin", "sin(4*A)", "1", false, "max(0,(sin(4*A)))"},
      // A number with a minus in its exponent is never negative (written as a plain number).
      {"1e-3", "1e-3", "1", false, "(0.001)"},
      // A difference negative from the start, reversible: flows backwards.
      {"reversible", "A - 4*B", "1", true, "(A-4*B)"},
      // The same difference held at 0 where the transition is not reversible.
      {"held difference", "A - 4*B", "1", false, "max(0,(A-4*B))"},
      // A plain mass action flows as written.
      {"mass action", "MassAction(k)", "0.7", false, "(k*A)"},
  };
  for (const RuleCase& l_rCase : s_acCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    Build(l_rCase);
    const std::vector<std::string> l_asEquations = Equations();
    ASSERT_EQ(2u, l_asEquations.size());
    EXPECT_EQ(std::string(l_rCase.m_pchWrittenRate), l_asEquations[1]);
    EXPECT_EQ("-" + std::string(l_rCase.m_pchWrittenRate), l_asEquations[0]);
    std::vector<std::string> l_asSimulatorEquations;
    const std::vector<double> l_adSimulated = Simulated(l_asSimulatorEquations);
    ASSERT_EQ(2u, l_adSimulated.size());
    // The simulator's equations hold the rate where the export does.
    EXPECT_EQ(l_asEquations[0].find("max(0,") != std::string::npos,
              l_asSimulatorEquations[0].find("max(0,") != std::string::npos)
        << l_asSimulatorEquations[0];
    for (const std::vector<std::string>* l_pasWritten :
         std::initializer_list<const std::vector<std::string>*>{&l_asEquations, &l_asSimulatorEquations}) {
      const std::vector<double> l_adIntegrated = Integrated(*l_pasWritten, l_rCase.m_pchK);
      ASSERT_EQ(2u, l_adIntegrated.size()) << (*l_pasWritten)[0];
      EXPECT_NEAR(l_adIntegrated[0], l_adSimulated[0], 1e-6) << (*l_pasWritten)[0];
      EXPECT_NEAR(l_adIntegrated[1], l_adSimulated[1], 1e-6) << (*l_pasWritten)[0];
    }
  }
}

}  // namespace
