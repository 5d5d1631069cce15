// Names that the scripts and models cannot take as they stand (a leading digit, a leading "_",
// a keyword, a blank) are renamed, and every rate reads the renamed names: octave-cli runs the
// Octave and the Matlab ODE files, libSBML reads the SBML models and an integration of its own
// (scipy over libSBML's reading) simulates them, each against the program's own simulation of
// the net. The Matlab net script gives no field a name that Matlab keeps for itself.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EquationNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportRoutine.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportSPN2Matlab.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/sbml/KR_ExportSBML.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

LIBSBML_CPP_NAMESPACE_USE

using eq_test::EquationNet;
using eq_test::ReadFile;
using eq_test::WriteFile;
using eq_test::WriteWith;

namespace {

using Rows = std::vector<std::vector<double>>;

// A cycle of four transitions over places whose names no script takes as they stand: "2x" (a
// leading digit), "_a" (Matlab wants a letter first), "end" (a keyword of Octave and Matlab),
// "pi" (a constant of SBML's formulas), "a b" (a blank) and "max" (a function that the
// equations call: the last rate may fall below 0, so they hold it with max), with the constant
// "_k". The mass actions read their places through the arcs, the last rate "end", "pi" and
// "max" by their names ("max" through a modifier arc, as a model's law may read a species only
// then). The transitions' names need renaming too.
void RenamedNet(EquationNet& p_rNet) {
  p_rNet.Constant("_k", "0.1");
  KR_DS_Node* l_pcX = p_rNet.ContPlace("2x", "10");
  KR_DS_Node* l_pcA = p_rNet.ContPlace("_a", "0");
  KR_DS_Node* l_pcEnd = p_rNet.ContPlace("end", "1");
  KR_DS_Node* l_pcPi = p_rNet.ContPlace("pi", "2");
  KR_DS_Node* l_pcAB = p_rNet.ContPlace("a b", "3");
  KR_DS_Node* l_pcMax = p_rNet.ContPlace("max", "1");
  KR_DS_Node* l_pcT1 = p_rNet.ContTransition("1st", "MassAction(0.05)");
  KR_DS_Node* l_pcT2 = p_rNet.ContTransition("_t", "MassAction(_k)");
  KR_DS_Node* l_pcT3 = p_rNet.ContTransition("for", "MassAction(_k)");
  KR_DS_Node* l_pcT4 = p_rNet.ContTransition("t 4", "0.01*end*pi-0.001*max");
  p_rNet.Arc(l_pcX, l_pcT1);
  p_rNet.Arc(l_pcT1, l_pcA);
  p_rNet.Arc(l_pcA, l_pcT2);
  p_rNet.Arc(l_pcT2, l_pcEnd);
  p_rNet.Arc(l_pcAB, l_pcT3);
  p_rNet.Arc(l_pcT3, l_pcPi);
  p_rNet.Arc(l_pcEnd, l_pcT4);
  p_rNet.Arc(l_pcPi, l_pcT4);
  p_rNet.Arc(l_pcT4, l_pcAB);
  p_rNet.Arc(l_pcMax, l_pcT4, "1", KR_DS_MODIFIER_EDGE);
}

// A rate that reads the place "2x" by its name, which the continuous rates take and the
// program's simulator does not: "2x" drains into "_a" at 0.05*2x^0.5, so that from 9 it is
// (3 - 0.025 t)^2 and "_a" the rest of 9, the closed form that stands in for the simulation.
void DrainingNet(EquationNet& p_rNet) {
  KR_DS_Node* l_pcX = p_rNet.ContPlace("2x", "9");
  KR_DS_Node* l_pcA = p_rNet.ContPlace("_a", "0");
  KR_DS_Node* l_pcT = p_rNet.ContTransition("1st", "0.05*2x^0.5");
  p_rNet.Arc(l_pcX, l_pcT);
  p_rNet.Arc(l_pcT, l_pcA);
}

Rows DrainingRows() {
  Rows l_vRows;
  for (int l_nTime = 0; l_nTime <= 100; ++l_nTime) {
    const double l_dRoot = 3 - 0.025 * l_nTime;
    l_vRows.push_back({double(l_nTime), l_dRoot * l_dRoot, 9 - l_dRoot * l_dRoot});
  }
  return l_vRows;
}

// The first and last rows of the table as text, for a failure's message.
std::string Ends(const Rows& p_vRows) {
  std::ostringstream l_cText;
  for (size_t l_n : {size_t(0), p_vRows.empty() ? size_t(0) : p_vRows.size() - 1})
    if (l_n < p_vRows.size()) {
      for (double l_d : p_vRows[l_n]) l_cText << l_d << ' ';
      l_cText << '\n';
    }
  return l_cText.str();
}

// Both ODE scripts of the net hold the text given and run in octave-cli; their rows, against
// the oracle's, are what the test says of them.
void ExpectOctaveRows(void (*p_fNet)(EquationNet&), const Rows& p_vExpected, double p_dLsode, double p_dOde15s,
                      const std::string& p_sHeld = std::string()) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  p_fNet(l_cNet);
  for (bool l_bMatlab : {false, true}) {
    SCOPED_TRACE(l_bMatlab ? "Matlab ODE file" : "Octave file");
    korvel_test::TempDir l_cDir;
    std::unique_ptr<KR_ExportContODE> l_pcExport(l_bMatlab ? static_cast<KR_ExportContODE*>(new KR_ExportCPN2Matlab)
                                                           : new KR_ExportContODE2Octave);
    ASSERT_TRUE(WriteWith(*l_pcExport, l_cNet, l_cDir.file("renamed.m"))) << l_pcExport->GetLastError().utf8_string();
    const std::string l_sText = ReadFile(l_cDir.file("renamed.m"));
    EXPECT_NE(std::string::npos, l_sText.find(p_sHeld)) << l_sText;
    EXPECT_EQ("", eq_test::RunOctaveAsWritten(l_cDir.file("renamed.m"), "renamed")) << l_sText;
    ASSERT_EQ(0, eq_test::RunOctave(l_cDir, "renamed")) << ReadFile(l_cDir.file("octave.log")) << l_sText;
    const Rows l_vRows = eq_test::PlotRows(l_cDir);
    // ode15s keeps to Octave's default tolerances; lsode to its own, tighter ones.
    eq_test::ExpectSameRows(p_vExpected, l_vRows, l_bMatlab ? p_dOde15s : p_dLsode);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << l_sText << Ends(l_vRows);
  }
}

TEST(ScriptNames, OctaveRunsBothOdeScriptsOfRenamedNamesAsTheProgramSimulates) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  RenamedNet(l_cNet);
  const Rows l_vSimulated = eq_test::SimulatedRows(l_cNet);
  ASSERT_EQ(101u, l_vSimulated.size());
  // The net moves: "2x" drains through "_a", which fills and empties again.
  double l_dMostA = 0;
  for (const std::vector<double>& l_vRow : l_vSimulated) l_dMostA = std::max(l_dMostA, l_vRow[2]);
  EXPECT_LT(l_vSimulated.back()[1], 1.0);
  EXPECT_GT(l_dMostA, 1.0) << Ends(l_vSimulated);
  // The last rate is held at 0 by the function whose name a place has.
  ExpectOctaveRows(&RenamedNet, l_vSimulated, 1e-4, 2e-2, "max(0,");
}

TEST(ScriptNames, OctaveRunsBothOdeScriptsOfARateThatReadsALeadingDigitsName) {
  ExpectOctaveRows(&DrainingNet, DrainingRows(), 1e-4, 2e-2);
}

// The conditions of read and inhibitor arcs and the rate functions abs and sqr, which neither
// language has by those names, are defined in the equation function: the gates stay open here
// (C reaches its weight, B stays below the inhibitor's), so the scripts follow the program's
// simulation, which a gate read the wrong way round would leave.
void GatedNet(EquationNet& p_rNet) {
  p_rNet.Constant("k", "0.1");
  KR_DS_Node* l_pcA = p_rNet.ContPlace("A", "10");
  KR_DS_Node* l_pcB = p_rNet.ContPlace("B", "0");
  KR_DS_Node* l_pcC = p_rNet.ContPlace("C", "1");
  KR_DS_Node* l_pcD = p_rNet.ContPlace("D", "0");
  KR_DS_Node* l_pcT = p_rNet.ContTransition("t", "k*A");
  KR_DS_Node* l_pcU = p_rNet.ContTransition("u", "0.01*abs(B-2)+0.001*sqr(B)");
  p_rNet.Arc(l_pcA, l_pcT);
  p_rNet.Arc(l_pcT, l_pcB);
  p_rNet.Arc(l_pcC, l_pcT, "1", KR_DS_READ_EDGE);
  p_rNet.Arc(l_pcB, l_pcT, "100", KR_DS_INHIBITOR_EDGE);
  p_rNet.Arc(l_pcB, l_pcU);
  p_rNet.Arc(l_pcU, l_pcD);
}

TEST(ScriptNames, OctaveRunsTheArcsConditionsAndTheRateFunctionsOfBothOdeScripts) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  GatedNet(l_cNet);
  const Rows l_vSimulated = eq_test::SimulatedRows(l_cNet);
  ASSERT_EQ(101u, l_vSimulated.size());
  EXPECT_LT(l_vSimulated.back()[1], 0.01) << Ends(l_vSimulated);
  ExpectOctaveRows(&GatedNet, l_vSimulated, 1e-4, 2e-2, "Inhibit = @(w, v)");
}

// The model read back: no consistency error, and a kinetic law for every reaction.
void ExpectEveryLaw(const std::string& p_sModel) {
  std::unique_ptr<SBMLDocument> l_pcDocument(readSBMLFromFile(p_sModel.c_str()));
  ASSERT_TRUE(l_pcDocument && l_pcDocument->getModel());
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get())) << ReadFile(p_sModel);
  const Model* l_pcModel = l_pcDocument->getModel();
  for (unsigned l_n = 0; l_n < l_pcModel->getNumReactions(); ++l_n)
    EXPECT_TRUE(l_pcModel->getReaction(l_n)->isSetKineticLaw()) << l_pcModel->getReaction(l_n)->getId();
}

// The continuous net's model: every reaction with its law and every species an identifier; the
// integration's rows against the oracle's (the integration stops at a constant of libSBML's
// formulas, such as pi, where a law should read a species).
void ExpectSbmlRows(void (*p_fNet)(EquationNet&), const Rows& p_vExpected) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  p_fNet(l_cNet);
  korvel_test::LogCapture l_cLog;
  KR_ExportContPed2SBML l_cExport;
  const std::string l_sModel = l_cDir.file("renamed.xml");
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_sModel)) << l_cExport.GetLastError().utf8_string();
  EXPECT_FALSE(l_cLog.Contains("cannot be read by libSBML"));
  ExpectEveryLaw(l_sModel);
  std::vector<std::string> l_vIds;
  const Rows l_vRows = eq_test::IntegratedSbml(l_sModel, &l_vIds);
  ASSERT_EQ(p_vExpected.empty() ? 0u : p_vExpected[0].size(), l_vIds.size());
  const std::regex l_cId("^[A-Za-z_][A-Za-z0-9_]*$");
  for (size_t l_n = 1; l_n < l_vIds.size(); ++l_n) EXPECT_TRUE(std::regex_match(l_vIds[l_n], l_cId)) << l_vIds[l_n];
  eq_test::ExpectSameRows(p_vExpected, l_vRows, 1e-5);
  if (::testing::Test::HasFailure()) ADD_FAILURE() << ReadFile(l_sModel);
}

TEST(ScriptNames, TheSbmlModelOfRenamedNamesSimulatesAsTheProgramDoes) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  RenamedNet(l_cNet);
  ExpectSbmlRows(&RenamedNet, eq_test::SimulatedRows(l_cNet));
}

TEST(ScriptNames, TheSbmlModelOfARateThatReadsALeadingDigitsNameHasItsLaw) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  ExpectSbmlRows(&DrainingNet, DrainingRows());
}

// The stochastic net's model: "_a", "pi", "a b" and "Nan" as places, "pi" and "Nan" (libSBML's
// formulas read both as numbers, "Nan" in any case) read by their names in a rate, "Nan" also
// through a read arc, the others through mass actions; the deterministic reading of its laws is
// the program's own simulation of the same net drawn as a continuous one (arcs of weight 1,
// where the two mass actions agree; the read arc's gate stays open).
void StochasticCycle(EquationNet& p_rNet, bool p_bContinuous) {
  p_rNet.Constant("_k", "0.1");
  auto l_fPlace = [&](const char* p_pchName, const char* p_pchMarking) {
    return p_bContinuous ? p_rNet.ContPlace(p_pchName, p_pchMarking) : p_rNet.Place(p_pchName, p_pchMarking);
  };
  auto l_fTransition = [&](const char* p_pchName, const char* p_pchRate) {
    return p_bContinuous ? p_rNet.ContTransition(p_pchName, p_pchRate)
                         : p_rNet.Transition(KR_DS_STOCHASTIC_TRANS, p_pchName, p_pchRate);
  };
  KR_DS_Node* l_pcA = l_fPlace("_a", "20");
  KR_DS_Node* l_pcPi = l_fPlace("pi", "5");
  KR_DS_Node* l_pcAB = l_fPlace("a b", "0");
  KR_DS_Node* l_pcT1 = l_fTransition("_t", "MassAction(_k)");
  KR_DS_Node* l_pcNan = l_fPlace("Nan", "1");
  KR_DS_Node* l_pcT2 = l_fTransition("true", "0.02 * pi * Nan");
  KR_DS_Node* l_pcT3 = l_fTransition("t 3", "MassAction(0.05)");
  p_rNet.Arc(l_pcA, l_pcT1);
  p_rNet.Arc(l_pcT1, l_pcPi);
  p_rNet.Arc(l_pcPi, l_pcT2);
  p_rNet.Arc(l_pcT2, l_pcAB);
  p_rNet.Arc(l_pcAB, l_pcT3);
  p_rNet.Arc(l_pcT3, l_pcA);
  p_rNet.Arc(l_pcNan, l_pcT2, "1", KR_DS_READ_EDGE);
}

TEST(ScriptNames, TheSbmlModelOfAStochasticNetReadsItsRenamedPlaces) {
  if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_EventSPN);
  StochasticCycle(l_cNet, false);
  EquationNet l_cTwin(new KR_DS_ContinuousPed);
  StochasticCycle(l_cTwin, true);
  KR_ExportSBML l_cExport;
  const std::string l_sModel = l_cDir.file("cycle.xml");
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_sModel)) << l_cExport.GetLastError().utf8_string();
  ExpectEveryLaw(l_sModel);
  std::vector<std::string> l_vIds;
  const Rows l_vRows = eq_test::IntegratedSbml(l_sModel, &l_vIds);
  // At Level 2 "pi" keeps its name: the laws are trees that name it as a species.
  ASSERT_EQ(5u, l_vIds.size());
  EXPECT_EQ("pi", l_vIds[2]);
  EXPECT_EQ("Nan", l_vIds[4]);
  eq_test::ExpectSameRows(eq_test::SimulatedRows(l_cTwin), l_vRows, 1e-5);
  if (::testing::Test::HasFailure()) ADD_FAILURE() << ReadFile(l_sModel);
}

// Matlab's keywords, which Octave takes as fields ("pn.end") and Matlab does not.
const char* const kMatlabKeywords[] = {"break",  "case",     "catch",  "classdef", "continue",   "else",   "elseif",
                                       "end",    "for",      "function", "global", "if",         "otherwise", "parfor",
                                       "persistent", "return", "spmd",   "switch", "try",        "while"};

TEST(ScriptNames, TheMatlabNetScriptGivesNoFieldAKeywordsName) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_EventSPN);
  l_cNet.Constant("k", "0.5");
  std::vector<KR_DS_Node*> l_vPlaces;
  for (const char* l_pchWord : kMatlabKeywords) l_vPlaces.push_back(l_cNet.Place(l_pchWord, "2"));
  size_t l_n = 0;
  for (const char* l_pchWord : kMatlabKeywords) {
    // Each transition reads its place by name, and the first one the constant too.
    const std::string l_sRate = l_n == 0 ? std::string("k*") + l_pchWord : std::string("MassAction(3)");
    KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, l_pchWord, l_sRate.c_str());
    l_cNet.Arc(l_vPlaces[l_n++], l_pcT);
  }
  KR_ExportSPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("keywords.m"))) << l_cExport.GetLastError().utf8_string();
  const std::string l_sText = ReadFile(l_cDir.file("keywords.m"));
  const std::set<std::string> l_setKeywords(std::begin(kMatlabKeywords), std::end(kMatlabKeywords));
  const std::regex l_cField("pn\\.([A-Za-z0-9_]+)");
  size_t l_nFields = 0;
  for (std::sregex_iterator l_it(l_sText.begin(), l_sText.end(), l_cField), l_itEnd; l_it != l_itEnd; ++l_it, ++l_nFields)
    EXPECT_EQ(0u, l_setKeywords.count((*l_it)[1].str())) << (*l_it)[0] << " in\n" << l_sText;
  EXPECT_LT(40u, l_nFields);
  // The places keep their names in the list; the rates read them by position.
  std::string l_sChecks = "keywords;\nassert (pn.P, {";
  for (size_t l_nWord = 0; l_nWord < l_setKeywords.size(); ++l_nWord)
    l_sChecks += std::string(l_nWord ? ", " : "") + "'" + kMatlabKeywords[l_nWord] + "'";
  l_sChecks +=
      "});\n"
      "assert (numel (pn.F), 20);\n"
      "assert (pn.F{1} (pn.m0), 0.5 * 2, 1e-12);\n"
      "for i = 2:20\n  assert (pn.F{i} (pn.m0), 3 * 2, 1e-12);\nend\n"
      "f = fieldnames (pn);\n"
      "assert (~any (cellfun (@iskeyword, f)));\n"
      "disp ('checked');\n";
  ASSERT_EQ(0, eq_test::RunOctave(l_cDir, l_sChecks)) << ReadFile(l_cDir.file("octave.log")) << l_sText;
  EXPECT_NE(std::string::npos, ReadFile(l_cDir.file("octave.log")).find("checked"));
}

}  // namespace
