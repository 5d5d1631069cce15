// The conditions of read, inhibitor and equal arcs in the SBML models' laws: libSBML reads each
// model and an integration of its laws (scipy) simulates it as the program simulates the net, a
// gate that stays shut, one that stays open and one that shuts on the way; the stochastic
// export's model read deterministically as the program simulates the same net drawn
// continuous.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "../EquationNets.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/sbml/KR_ExportSBML.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

LIBSBML_CPP_NAMESPACE_USE

using eq_test::EquationNet;

namespace {

// One gate: the arc's class, whether A drains, and the arc's weight; what the simulation makes
// of B by the end.
struct Gate {
  const char* m_pchWhat;
  const wxString* m_psClass;
  bool m_bDraining;
  const char* m_pchWeight;
  double m_dEndOfB;  // < 0: B drains to about nothing
};

// B (10) drains into C at 0.1*B through t, whose gate is an arc from A of the class and weight
// given; A holds the marking given or, where it drains, 1, which u moves into D at 0.1*A (a
// gate of weight 0.5 then shuts once, at t = 10 ln 2).
void GatedDrain(EquationNet& p_rNet, const Gate& p_rGate, bool p_bContinuous, const char* p_pchA) {
  auto l_fPlace = [&](const char* p_pchName, const char* p_pchMarking) {
    return p_bContinuous ? p_rNet.ContPlace(p_pchName, p_pchMarking) : p_rNet.Place(p_pchName, p_pchMarking);
  };
  KR_DS_Node* l_pcA = l_fPlace("A", p_rGate.m_bDraining ? "1" : p_pchA);
  KR_DS_Node* l_pcB = l_fPlace("B", "10");
  KR_DS_Node* l_pcC = l_fPlace("C", "0");
  KR_DS_Node* l_pcT = p_bContinuous ? p_rNet.ContTransition("t", "0.1*B")
                                    : p_rNet.Transition(KR_DS_STOCHASTIC_TRANS, "t", "0.1*B");
  p_rNet.Arc(l_pcB, l_pcT);
  p_rNet.Arc(l_pcT, l_pcC);
  p_rNet.Arc(l_pcA, l_pcT, p_rGate.m_pchWeight, *p_rGate.m_psClass);
  if (!p_rGate.m_bDraining) return;
  KR_DS_Node* l_pcD = l_fPlace("D", "0");
  KR_DS_Node* l_pcU = p_rNet.ContTransition("u", "0.1*A");
  p_rNet.Arc(l_pcA, l_pcU);
  p_rNet.Arc(l_pcU, l_pcD);
}

std::string Exported(KR_ExportSBMLBase& p_rRoutine, EquationNet& p_rNet, const korvel_test::TempDir& p_rDir) {
  const std::string l_sModel = p_rDir.file("gated.xml");
  EXPECT_TRUE(eq_test::WriteWith(p_rRoutine, p_rNet, l_sModel)) << p_rRoutine.GetLastError().utf8_string();
  std::unique_ptr<SBMLDocument> l_pcDocument(readSBMLFromFile(l_sModel.c_str()));
  EXPECT_TRUE(l_pcDocument && l_pcDocument->getModel());
  if (l_pcDocument) EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
  return l_sModel;
}

}  // namespace

// The net of the report: B at 10 drains into C at 0.1*B under a read arc of weight 1 from A at
// 0.5, a shut gate: the program keeps B at 10, and so does the model. The same drain under
// read and inhibitor arcs whose gates stay open or shut, and under a read arc from a place
// that drains, which shuts on the way, follows the simulation too (continuous nets have no
// equal arcs).
TEST(SbmlGates, TheLawsHoldTheArcsConditionsAsTheSimulationDoes) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  const Gate l_aGates[] = {
      {"a read arc whose weight A does not reach", &KR_DS_READ_EDGE, false, "1", 10},
      {"a read arc whose weight A reaches", &KR_DS_READ_EDGE, false, "0.4", -1},
      {"an inhibitor arc whose weight A stays below", &KR_DS_INHIBITOR_EDGE, false, "1", -1},
      {"an inhibitor arc whose weight A reaches", &KR_DS_INHIBITOR_EDGE, false, "0.4", 10},
      {"a read arc from A that shuts as A drains", &KR_DS_READ_EDGE, true, "0.5", 10 * std::exp(-0.1 * 10 * std::log(2.0))},
  };
  for (const Gate& l_rGate : l_aGates) {
    SCOPED_TRACE(l_rGate.m_pchWhat);
    EquationNet l_cNet(new KR_DS_ContinuousPed);
    GatedDrain(l_cNet, l_rGate, true, "0.5");
    const std::vector<std::vector<double>> l_vSimulated = eq_test::SimulatedRows(l_cNet);
    ASSERT_EQ(101u, l_vSimulated.size());
    if (l_rGate.m_dEndOfB < 0)
      EXPECT_GT(0.01, l_vSimulated.back()[2]);
    else
      EXPECT_NEAR(l_rGate.m_dEndOfB, l_vSimulated.back()[2], 1e-3);
    korvel_test::TempDir l_cDir;
    KR_ExportContPed2SBML l_cRoutine;
    const std::string l_sModel = Exported(l_cRoutine, l_cNet, l_cDir);
    eq_test::ExpectSameRows(l_vSimulated, eq_test::IntegratedSbml(l_sModel), 1e-4);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << eq_test::ReadFile(l_sModel);
  }
}

// A stochastic net's gates as its simulation opens them, read deterministically: the read arc
// of weight 1 from an empty A stays shut, the inhibitor arc of weight 1 stays open, the equal
// arc of weight 0 opens on the empty A and that of weight 1 stays shut; the program simulates
// the same net drawn continuous, whose read and inhibitor arcs open alike (its class has no
// equal arcs: a read arc of weight 0 stands in for the open one, of weight 1 for the shut).
TEST(SbmlGates, TheStochasticExportsLawsHoldTheConditionsToo) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  const Gate kTwinOpen = {"", &KR_DS_READ_EDGE, false, "0", -1};
  const Gate kTwinShut = {"", &KR_DS_READ_EDGE, false, "1", 10};
  const std::pair<Gate, const Gate*> l_aGates[] = {
      {{"a read arc of weight 1", &KR_DS_READ_EDGE, false, "1", 10}, nullptr},
      {{"an inhibitor arc of weight 1", &KR_DS_INHIBITOR_EDGE, false, "1", -1}, nullptr},
      {{"an equal arc of weight 0", &KR_DS_EQUAL_EDGE, false, "0", -1}, &kTwinOpen},
      {{"an equal arc of weight 1", &KR_DS_EQUAL_EDGE, false, "1", 10}, &kTwinShut},
  };
  for (const auto& l_rCase : l_aGates) {
    const Gate& l_rGate = l_rCase.first;
    SCOPED_TRACE(l_rGate.m_pchWhat);
    EquationNet l_cNet(new KR_DS_EventSPN);
    GatedDrain(l_cNet, l_rGate, false, "0");
    EquationNet l_cTwin(new KR_DS_ContinuousPed);
    GatedDrain(l_cTwin, l_rCase.second ? *l_rCase.second : l_rGate, true, "0");
    const std::vector<std::vector<double>> l_vSimulated = eq_test::SimulatedRows(l_cTwin);
    ASSERT_EQ(101u, l_vSimulated.size());
    korvel_test::TempDir l_cDir;
    KR_ExportSBML l_cRoutine;
    const std::string l_sModel = Exported(l_cRoutine, l_cNet, l_cDir);
    eq_test::ExpectSameRows(l_vSimulated, eq_test::IntegratedSbml(l_sModel), 1e-4);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << eq_test::ReadFile(l_sModel);
  }
}

// A rate that reads a place with no arc into its transition (one named like a function, "log",
// and one plainly named): the simulation takes it, and the model has both places as modifiers of
// the reaction, passes libSBML's check and runs as the simulation does. The stochastic export's
// model has them too.
TEST(SbmlGates, APlaceARateReadsWithoutAnArcIsAModifier) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  const char* const kRate = "0.1*B*log/(log+E)";
  for (bool l_bContinuous : {true, false}) {
    SCOPED_TRACE(l_bContinuous ? "continuous" : "stochastic");
    EquationNet l_cNet(l_bContinuous ? static_cast<KR_DS_Netclass*>(new KR_DS_ContinuousPed) : new KR_DS_EventSPN);
    auto l_fPlace = [&](const char* p_pchName, const char* p_pchMarking) {
      return l_bContinuous ? l_cNet.ContPlace(p_pchName, p_pchMarking) : l_cNet.Place(p_pchName, p_pchMarking);
    };
    l_fPlace("log", "3");
    l_fPlace("E", "1");
    KR_DS_Node* l_pcB = l_fPlace("B", "10");
    KR_DS_Node* l_pcC = l_fPlace("C", "0");
    KR_DS_Node* l_pcT = l_bContinuous ? l_cNet.ContTransition("t", kRate) : l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t", kRate);
    l_cNet.Arc(l_pcB, l_pcT);
    l_cNet.Arc(l_pcT, l_pcC);
    korvel_test::TempDir l_cDir;
    std::string l_sModel;
    if (l_bContinuous) {
      KR_ExportContPed2SBML l_cRoutine;
      l_sModel = Exported(l_cRoutine, l_cNet, l_cDir);
    } else {
      KR_ExportSBML l_cRoutine;
      l_sModel = Exported(l_cRoutine, l_cNet, l_cDir);
    }
    std::unique_ptr<SBMLDocument> l_pcDocument(readSBMLFromFile(l_sModel.c_str()));
    ASSERT_TRUE(l_pcDocument && l_pcDocument->getModel());
    const Reaction* l_pcReaction = l_pcDocument->getModel()->getReaction("t");
    ASSERT_NE(nullptr, l_pcReaction);
    EXPECT_NE(nullptr, l_pcReaction->getModifier("log")) << eq_test::ReadFile(l_sModel);
    EXPECT_NE(nullptr, l_pcReaction->getModifier("E")) << eq_test::ReadFile(l_sModel);
    EXPECT_EQ(2u, l_pcReaction->getNumModifiers());
    if (!l_bContinuous) continue;
    // B drains at 0.1*B*3/4 into C: the program's run and the model's agree.
    const std::vector<std::vector<double>> l_vSimulated = eq_test::SimulatedRows(l_cNet);
    ASSERT_EQ(101u, l_vSimulated.size());
    EXPECT_NEAR(10 * std::exp(-0.075 * 100), l_vSimulated.back()[3], 1e-4);
    eq_test::ExpectSameRows(l_vSimulated, eq_test::IntegratedSbml(l_sModel), 1e-4);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << eq_test::ReadFile(l_sModel);
  }
}

// The simulation's start and end, which a rate may read, have no form in SBML: the stochastic
// and continuous exports stop with the reason, which names the reaction and what it reads;
// no question is asked and no file is made.
TEST(SbmlGates, ARateThatReadsTheSimulationsIntervalStopsTheExport) {
  for (bool l_bContinuous : {true, false})
    for (const char* l_pchRead : {"_SimEnd", "_SimStart"}) {
      SCOPED_TRACE(std::string(l_bContinuous ? "continuous " : "stochastic ") + l_pchRead);
      EquationNet l_cNet(l_bContinuous ? static_cast<KR_DS_Netclass*>(new KR_DS_ContinuousPed) : new KR_DS_EventSPN);
      const std::string l_sRate = std::string("0.001*B*(") + l_pchRead + "+1)";
      KR_DS_Node* l_pcB = l_bContinuous ? l_cNet.ContPlace("B", "10") : l_cNet.Place("B", "10");
      KR_DS_Node* l_pcT = l_bContinuous ? l_cNet.ContTransition("t", l_sRate.c_str())
                                        : l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t", l_sRate.c_str());
      l_cNet.Arc(l_pcB, l_pcT);
      korvel_test::TempDir l_cDir;
      const std::string l_sModel = l_cDir.file("interval.xml");
      korvel_test::TakeShownDialogs();
      std::unique_ptr<KR_ExportSBMLBase> l_pcRoutine;
      if (l_bContinuous) l_pcRoutine = std::make_unique<KR_ExportContPed2SBML>();
      else l_pcRoutine = std::make_unique<KR_ExportSBML>();
      EXPECT_FALSE(eq_test::WriteWith(*l_pcRoutine, l_cNet, l_sModel));
      const std::string l_sError = l_pcRoutine->GetLastError().utf8_string();
      EXPECT_NE(std::string::npos, l_sError.find("The rate of the reaction t cannot be written in SBML: it reads " + std::string(l_pchRead))) << l_sError;
      EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sModel)));
    }
}
