// The equation and script files in the programs they are written for: octave-cli runs the
// Octave file and the Matlab ODE file as written, without a display, and with a stand-in
// graphics toolkit compares their solutions with the analytic one and with the program's own
// simulation, runs the Matlab net scripts and checks the struct they fill, and pdflatex compiles
// the LaTeX equations of every output choice.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "../EquationNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "export/KR_ExportRoutine.h"
#include "export/equations/KR_ExportSPN2Matlab.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"
#include <regex>
#include <set>
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"

using eq_test::EquationNet;
using eq_test::PlotRows;
using eq_test::ReadFile;
using eq_test::RunOctave;
using eq_test::WriteFile;
using eq_test::WriteWith;

namespace {

// The largest distance of the first place's values from 10 e^(-0.1 t), and of the sum of both
// places from 10.
double Deviation(const std::vector<std::vector<double>>& p_vRows) {
  double l_dWorst = 0;
  for (const std::vector<double>& l_vRow : p_vRows) {
    if (l_vRow.size() < 3) return 1e9;
    l_dWorst = std::max(l_dWorst, std::fabs(l_vRow[1] - 10 * std::exp(-0.1 * l_vRow[0])));
    l_dWorst = std::max(l_dWorst, std::fabs(l_vRow[1] + l_vRow[2] - 10));
  }
  return l_dWorst;
}

// The script's rows are the program's own simulation of its settings (0 to 100 in 100 output
// steps), row by row: the same times and, within the solvers' tolerances, the same values.
void ExpectRowsOfTheSimulation(EquationNet& p_rNet, const std::vector<std::vector<double>>& p_vRows) {
  eq_test::ExpectSameRows(eq_test::SimulatedRows(p_rNet), p_vRows, 1e-5);
}

TEST(EquationReaders, OctaveSolvesTheOctaveFileOfAContinuousAndOfAHybridNet) {
  for (bool l_bHybrid : {false, true}) {
    SCOPED_TRACE(l_bHybrid ? "hybrid" : "continuous");
    korvel_test::TempDir l_cDir;
    EquationNet l_cNet(l_bHybrid ? static_cast<KR_DS_Netclass*>(new KR_DS_HybridPN) : new KR_DS_ContinuousPed);
    // In the hybrid net a discrete place comes first and takes the first id.
    if (l_bHybrid) l_cNet.Place("D", "1");
    eq_test::Chain(l_cNet, false);
    KR_ExportContODE2Octave l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("decay.m")));
    EXPECT_EQ("", eq_test::RunOctaveAsWritten(l_cDir.file("decay.m"), "decay"));
    ASSERT_EQ(0, RunOctave(l_cDir, "decay")) << ReadFile(l_cDir.file("octave.log"));
    const std::vector<std::vector<double>> l_vRows = PlotRows(l_cDir);
    ASSERT_EQ(101u, l_vRows.size()) << ReadFile(l_cDir.file("octave.log"));
    const double l_dDeviation = Deviation(l_vRows);
    std::printf("largest deviation from the analytic solution (lsode): %.3g\n", l_dDeviation);
    EXPECT_LT(l_dDeviation, 1e-6);
    if (!l_bHybrid) ExpectRowsOfTheSimulation(l_cNet, l_vRows);
  }
}

// A continuous rate that reads a discrete place (named "open", as a function Octave has) takes
// the place's initial marking: the equations have no discrete dynamics, and the file says so.
// With k = 0.05 and open = 2 the decay is 10 e^(-0.1 t).
TEST(EquationReaders, ADiscretePlaceInAContinuousRateIsItsInitialMarking) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_HybridPN);
  KR_DS_Node* l_pcOpen = l_cNet.Place("open", "2");
  l_cNet.Constant("k", "0.05");
  KR_DS_Node* l_pcA = l_cNet.ContPlace("A", "10");
  KR_DS_Node* l_pcB = l_cNet.ContPlace("B", "0");
  KR_DS_Node* l_pcT = l_cNet.ContTransition("t", "k*open*A");
  l_cNet.Arc(l_pcA, l_pcT);
  l_cNet.Arc(l_pcT, l_pcB);
  l_cNet.Arc(l_pcOpen, l_pcT, "1", wxT("Read Edge"));
  KR_ExportContODE2Octave l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("valve.m")));
  const std::string l_sText = ReadFile(l_cDir.file("valve.m"));
  EXPECT_NE(std::string::npos, l_sText.find("keep their initial marking")) << l_sText;
  EXPECT_EQ("", eq_test::RunOctaveAsWritten(l_cDir.file("valve.m"), "valve")) << l_sText;
  ASSERT_EQ(0, RunOctave(l_cDir, "valve")) << ReadFile(l_cDir.file("octave.log"));
  const std::vector<std::vector<double>> l_vRows = PlotRows(l_cDir);
  ASSERT_EQ(101u, l_vRows.size()) << ReadFile(l_cDir.file("octave.log"));
  EXPECT_LT(Deviation(l_vRows), 1e-6) << l_sText;
}

// The largest distance of the rows' values from the program's own simulation of the net; the
// rows must have its times.
double DistanceFromTheSimulation(EquationNet& p_rNet, const std::vector<std::vector<double>>& p_vRows) {
  const std::vector<std::vector<double>> l_vSimulated = eq_test::SimulatedRows(p_rNet);
  EXPECT_EQ(l_vSimulated.size(), p_vRows.size());
  double l_dWorst = 0;
  for (size_t l_n = 0; l_n < std::min(l_vSimulated.size(), p_vRows.size()); ++l_n) {
    EXPECT_EQ(l_vSimulated[l_n].size(), p_vRows[l_n].size()) << "row " << l_n;
    if (l_vSimulated[l_n].size() != p_vRows[l_n].size()) return 1e9;
    EXPECT_DOUBLE_EQ(l_vSimulated[l_n][0], p_vRows[l_n][0]) << "row " << l_n;
    for (size_t l_nColumn = 1; l_nColumn < p_vRows[l_n].size(); ++l_nColumn)
      l_dWorst = std::max(l_dWorst, std::fabs(l_vSimulated[l_n][l_nColumn] - p_vRows[l_n][l_nColumn]));
  }
  return l_dWorst;
}

// Both ODE scripts of one net solve it as the program's own simulation does, within the same
// small distance: the Matlab file's ode15s runs at the tolerances lsode keeps in the Octave
// file. The nets: the decay chain A -> B -> C, and A + B -> C at a mass action, whose rate
// falls from 5 to nearly nothing.
TEST(EquationReaders, BothOdeScriptsFollowTheProgramsSimulation) {
  const std::vector<std::pair<const char*, std::function<void(EquationNet&)>>> l_vNets = {
      {"chain", [](EquationNet& p_rNet) { eq_test::Chain(p_rNet); }},
      {"binding",
       [](EquationNet& p_rNet) {
         p_rNet.Constant("k", "0.1");
         KR_DS_Node* l_pcA = p_rNet.ContPlace("A", "10");
         KR_DS_Node* l_pcB = p_rNet.ContPlace("B", "5");
         KR_DS_Node* l_pcC = p_rNet.ContPlace("C", "0");
         KR_DS_Node* l_pcT = p_rNet.ContTransition("bind", "MassAction(k)");
         p_rNet.Arc(l_pcA, l_pcT);
         p_rNet.Arc(l_pcB, l_pcT);
         p_rNet.Arc(l_pcT, l_pcC);
       }},
  };
  for (const auto& l_rNet : l_vNets)
    for (bool l_bMatlab : {false, true}) {
      SCOPED_TRACE(std::string(l_rNet.first) + (l_bMatlab ? ", Matlab file" : ", Octave file"));
      korvel_test::TempDir l_cDir;
      EquationNet l_cNet(new KR_DS_ContinuousPed);
      l_rNet.second(l_cNet);
      std::unique_ptr<KR_ExportRoutine> l_pcExport(l_bMatlab ? static_cast<KR_ExportRoutine*>(new KR_ExportCPN2Matlab)
                                                             : new KR_ExportContODE2Octave);
      ASSERT_TRUE(WriteWith(*l_pcExport, l_cNet, l_cDir.file("net.m")));
      EXPECT_EQ("", eq_test::RunOctaveAsWritten(l_cDir.file("net.m"), "net"));
      ASSERT_EQ(0, RunOctave(l_cDir, "net")) << ReadFile(l_cDir.file("octave.log"));
      const std::vector<std::vector<double>> l_vRows = PlotRows(l_cDir);
      ASSERT_EQ(101u, l_vRows.size()) << ReadFile(l_cDir.file("octave.log"));
      const double l_dDistance = DistanceFromTheSimulation(l_cNet, l_vRows);
      std::printf("%s, %s: largest distance from the program's simulation %.3g\n", l_rNet.first,
                  l_bMatlab ? "ode15s" : "lsode", l_dDistance);
      EXPECT_LT(l_dDistance, 1e-6);
    }
}

// Names that would end a string, a statement or a line, or open a comment, become the
// scripts' own identifiers and quoted names: both scripts still solve the decay.
TEST(EquationReaders, NamesThatLookLikeCodeStayNamesInBothOdeScripts) {
  for (bool l_bMatlab : {false, true}) {
    SCOPED_TRACE(l_bMatlab ? "Matlab ODE file" : "Octave file");
    korvel_test::TempDir l_cDir;
    EquationNet l_cNet(new KR_DS_ContinuousPed);
    l_cNet.Constant("k", "0.1");
    l_cNet.Constant("c';touch=1;%", "2");
    KR_DS_Node* l_pcA = l_cNet.ContPlace("A';system('touch hacked');%", "10");
    KR_DS_Node* l_pcB = l_cNet.ContPlace("B\"/*\n;end", "0");
    KR_DS_Node* l_pcT = l_cNet.ContTransition("t\n%{", "MassAction(k)");
    l_cNet.Arc(l_pcA, l_pcT);
    l_cNet.Arc(l_pcT, l_pcB);
    std::unique_ptr<KR_ExportRoutine> l_pcExport(l_bMatlab ? static_cast<KR_ExportRoutine*>(new KR_ExportCPN2Matlab)
                                                           : new KR_ExportContODE2Octave);
    ASSERT_TRUE(WriteWith(*l_pcExport, l_cNet, l_cDir.file("decay.m")));
    const std::string l_sText = ReadFile(l_cDir.file("decay.m"));
    ASSERT_EQ(0, RunOctave(l_cDir, "decay")) << ReadFile(l_cDir.file("octave.log")) << l_sText;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_cDir.file("hacked"))));
    const std::vector<std::vector<double>> l_vRows = PlotRows(l_cDir);
    ASSERT_EQ(101u, l_vRows.size()) << ReadFile(l_cDir.file("octave.log"));
    EXPECT_LT(Deviation(l_vRows), 1e-6) << l_sText;
    // The legend names the places as the net does, a line end as a blank.
    EXPECT_NE(std::string::npos, l_sText.find("p = {'A'';system(''touch hacked'');%','B\"/* ;end'};")) << l_sText;
  }
}

TEST(EquationReaders, OctaveRunsTheMatlabNetScripts) {
  korvel_test::TempDir l_cDir;
  {
    EquationNet l_cNet(new KR_DS_EventSPN);
    eq_test::ScriptNet(l_cNet, "MassAction(k)*2");
    KR_ExportSPN2Matlab l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("spn.m")));
  }
  {
    EquationNet l_cNet(new KR_DS_TimePT);
    KR_DS_Node* l_pcP = l_cNet.Place("p", "1");
    KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_DISCRETE_TRANS, "t", "2 , 7");
    // A new transition's interval, and one without an upper bound.
    l_cNet.Transition(KR_DS_DISCRETE_TRANS, "u", nullptr);
    l_cNet.Transition(KR_DS_DISCRETE_TRANS, "v", "1,oo");
    l_cNet.Arc(l_pcP, l_pcT, "2");
    KR_ExportTPN2Matlab l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("tpn.m")));
  }
  // The script defines the mass action it calls: k times each place's binomial coefficient over
  // its column of pn.L, C(2,2) * C(3,1) here.
  const std::string l_sChecks =
      "spn;\n"
      "for c = {'PreArcs', 'PostArcs', 'ReadArcs', 'InhibitorArcs', 'ResetArcs', 'ModifierArcs', 'L'}\n"
      "  assert (size (pn.(c{1})), [2 3]);\n"
      "end\n"
      "assert (pn.S, pn.PostArcs - pn.PreArcs);\n"
      "assert (pn.PreArcs, [2 0 0; 0 0 3]);\n"
      "assert (pn.PostArcs, [0 0 0; 1 0 0]);\n"
      "assert (pn.ReadArcs, [0 0 0; 1 2 0]);\n"
      "assert (pn.InhibitorArcs, [0 3 0; 0 3 0]);\n"
      "assert (pn.ResetArcs, [0 0 1; 0 0 0]);\n"
      "assert (pn.ModifierArcs, [0 0 0; 0 1 0]);\n"
      "assert (pn.k == 1e-05);\n"
      "assert (pn.m0, [2 3]);\n"
      "assert (pn.P, {'p1', '_2a'});\n"
      "assert (abs (pn.F{1} (pn.m0) - 2 * 1e-05 * 1 * 3) < 1e-15);\n"
      "assert (pn.F{1} ([1 3]), 0);\n"
      "assert (pn.F{2} (pn.m0), struct ('kind', 'immediate', 'weight', 5));\n"
      "assert (pn.F{3} (pn.m0), 1);\n"
      "clear pn;\n"
      "tpn;\n"
      "assert (pn.PreArcs, [2 0 0]);\n"
      "assert (pn.FLow, {2, 0, 1});\n"
      "assert (pn.FUp, {7, Inf, Inf});\n"
      "disp ('checked');\n";
  ASSERT_EQ(0, RunOctave(l_cDir, l_sChecks)) << ReadFile(l_cDir.file("octave.log"));
  EXPECT_NE(std::string::npos, ReadFile(l_cDir.file("octave.log")).find("checked"));
}

// What Matlab itself would refuse and Octave takes: every name the net script assigns or reads
// as a field is one Matlab takes (a letter first, at most 63 characters), and every function it
// calls is defined in the script or one of Matlab's; the file name is checked likewise. Octave
// then runs it: the deterministic, scheduled and immediate transitions give their firings with
// the script's interval for "_SimEnd".
TEST(EquationReaders, TheMatlabNetScriptHoldsMatlabNamesAndCallsOnlyWhatIsDefined) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_EventSPN);
  l_cNet.Constant("_rate", "0.5");
  KR_DS_Node* l_pcP = l_cNet.Place("p", "4");
  KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "/input/etc/passwd", "MassAction(_rate)");
  KR_DS_Node* l_pcS = l_cNet.Transition(KR_DS_SCHEDULED_TRANS, "_tick", nullptr);
  KR_DS_Node* l_pcD = l_cNet.Transition(KR_DS_DETERMINISTIC_TRANS, "d", nullptr);
  KR_DS_Node* l_pcI = l_cNet.Transition(KR_DS_IMMEDIATE_TRANS, "i", "2");
  auto* l_pcPeriodic = dynamic_cast<KR_DS_ColListAttribute*>(l_pcS->GetAttribute(wxT("PeriodicList")));
  auto* l_pcDelay = dynamic_cast<KR_DS_ColListAttribute*>(l_pcD->GetAttribute(wxT("DelayList")));
  ASSERT_NE(nullptr, l_pcPeriodic);
  ASSERT_NE(nullptr, l_pcDelay);
  l_pcPeriodic->SetCell(0, 1, wxT("10"));
  l_pcPeriodic->SetCell(0, 2, wxT("10"));
  l_pcDelay->SetCell(0, 1, wxT("3"));
  for (KR_DS_Node* l_pcTo : {l_pcT, l_pcS, l_pcD, l_pcI}) l_cNet.Arc(l_pcP, l_pcTo, "2");
  korvel_test::LogCapture l_cLog;
  KR_ExportSPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("net-v2.m")));
  EXPECT_TRUE(l_cLog.Contains("The script net-v2.m cannot be run by its name"));
  EXPECT_TRUE(l_cLog.Contains("Save it as net_v2.m to run it."));
  const std::string l_sText = ReadFile(l_cDir.file("net-v2.m"));
  // Matlab's rule for names, and the functions Matlab has that the script may call.
  const std::regex l_cMatlabName("^[A-Za-z][A-Za-z0-9_]{0,62}$");
  const std::set<std::string> l_setMatlab = {"clear", "close", "clc", "struct", "prod", "arrayfun", "max", "min",
                                             "abs", "exp", "log", "sqrt", "rem", "power", "floor", "ceil"};
  std::set<std::string> l_setDefined;
  const std::regex l_cDefinition("(?:^|\\n)([A-Za-z_][A-Za-z0-9_]*) = @");
  for (std::sregex_iterator l_it(l_sText.begin(), l_sText.end(), l_cDefinition), l_itEnd; l_it != l_itEnd; ++l_it)
    l_setDefined.insert((*l_it)[1]);
  const std::regex l_cField("pn\\.([A-Za-z0-9_]+)");
  size_t l_nFields = 0;
  for (std::sregex_iterator l_it(l_sText.begin(), l_sText.end(), l_cField), l_itEnd; l_it != l_itEnd; ++l_it, ++l_nFields)
    EXPECT_TRUE(std::regex_match((*l_it)[1].str(), l_cMatlabName)) << (*l_it)[1];
  EXPECT_LT(20u, l_nFields);
  // A call is a name before "(" outside the comments that is no field, no argument list of
  // "@" and no index into the marking or the arguments of the mass action.
  std::string l_sCode;
  std::istringstream l_cLines(l_sText);
  for (std::string l_sLine; std::getline(l_cLines, l_sLine);)
    l_sCode += l_sLine.substr(0, l_sLine.find('%')) + "\n";
  const std::regex l_cCall("(^|[^.A-Za-z0-9_@])([A-Za-z_][A-Za-z0-9_]*)\\s*\\(");
  size_t l_nCalls = 0;
  for (std::sregex_iterator l_it(l_sCode.begin(), l_sCode.end(), l_cCall), l_itEnd; l_it != l_itEnd; ++l_it) {
    const std::string l_sName = (*l_it)[2];
    if (l_sName == "m" || l_sName == "l") continue;
    ++l_nCalls;
    EXPECT_TRUE(l_setDefined.count(l_sName) || l_setMatlab.count(l_sName)) << l_sName << " in\n" << l_sText;
  }
  EXPECT_LT(4u, l_nCalls);
  EXPECT_EQ(std::string::npos, l_sText.find("_SimEnd")) << l_sText;
  WriteFile(l_cDir.file("net_v2.m"), l_sText);
  const std::string l_sChecks =
      "net_v2;\n"
      "f = fieldnames (pn);\n"
      "assert (all (cellfun (@(n) isletter (n(1)) && numel (n) <= 63, f)));\n"
      "assert (pn.F{1} (pn.m0), 0.5 * 6, 1e-12);\n"
      "assert (pn.F{2} (pn.m0), struct ('kind', 'scheduled', 'start', 10, 'period', 10, 'end', 100));\n"
      "assert (pn.F{3} (pn.m0), struct ('kind', 'deterministic', 'delay', 3));\n"
      "assert (pn.F{4} (pn.m0), struct ('kind', 'immediate', 'weight', 2));\n"
      "disp ('checked');\n";
  ASSERT_EQ(0, RunOctave(l_cDir, l_sChecks)) << ReadFile(l_cDir.file("octave.log")) << l_sText;
  EXPECT_NE(std::string::npos, ReadFile(l_cDir.file("octave.log")).find("checked"));
}

// The net scripts of "Export to Matlab": a constant whose name is no identifier (kept when the
// user cancels the renaming) becomes a field of "pn" of an identifier, a constant may be an
// expression of the others, and a value or interval bound that is code is refused with its
// owner named and no file.
TEST(EquationReaders, TheMatlabNetScriptsWriteValuesNeverCode) {
  korvel_test::TempDir l_cDir;
  {
    EquationNet l_cNet(new KR_DS_EventSPN);
    eq_test::ScriptNet(l_cNet, "MassAction(k)*2");
    l_cNet.Constant("rate 2;system('touch hacked')", "2*k + N");
    KR_ExportSPN2Matlab l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("spn.m")));
  }
  const std::string l_sChecks =
      "spn;\n"
      "assert (abs (pn.rate_2_system__touch_hacked__ - (2e-05 + 3)) < 1e-15);\n"
      "disp ('checked');\n";
  ASSERT_EQ(0, RunOctave(l_cDir, l_sChecks)) << ReadFile(l_cDir.file("octave.log")) << ReadFile(l_cDir.file("spn.m"));
  EXPECT_NE(std::string::npos, ReadFile(l_cDir.file("octave.log")).find("checked"));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_cDir.file("hacked"))));

  const char* const l_apchCode = "1+0*system('touch hacked')";
  struct Case {
    const char* m_pchWhat;
    const char* m_pchReason;
  };
  for (const Case& l_rCase : {Case{"constant", "The value of constant c is not a number"},
                              Case{"interval", "The value of the interval of transition t is not a number"}}) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    const std::string l_sWhat = l_rCase.m_pchWhat;
    const bool l_bTimed = l_sWhat == "interval";
    EquationNet l_cNet(l_bTimed ? static_cast<KR_DS_Netclass*>(new KR_DS_TimePT) : new KR_DS_EventSPN);
    l_cNet.Constant("c", l_sWhat == "constant" ? l_apchCode : "1");
    KR_DS_Node* l_pcQ = l_cNet.Place("q", l_sWhat == "marking" ? l_apchCode : "1");
    KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_DISCRETE_TRANS, "t", l_bTimed ? "2,system('touch hacked')" : "1");
    l_cNet.Arc(l_pcQ, l_pcT);
    std::unique_ptr<KR_ExportSPN2Matlab> l_pcExport(l_bTimed ? new KR_ExportTPN2Matlab : new KR_ExportSPN2Matlab);
    const std::string l_sFile = l_cDir.file(l_sWhat + ".m");
    EXPECT_FALSE(WriteWith(*l_pcExport, l_cNet, l_sFile));
    EXPECT_EQ(0u, l_pcExport->GetLastError().find(l_rCase.m_pchReason)) << l_pcExport->GetLastError().utf8_string();
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
  }
}

TEST(EquationReaders, PdflatexCompilesEveryOutputChoice) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  l_cNet.Constant("k", "0.1");
  KR_DS_Node* l_pcA = l_cNet.ContPlace("alpha_1", "10");
  KR_DS_Node* l_pcB = l_cNet.ContPlace("Epsilon", "0");
  KR_DS_Node* l_pcC = l_cNet.ContPlace("upsilon", "2*k", true);
  l_cNet.ContPlace("psi", "1");
  // Names that are code in LaTeX.
  KR_DS_Node* l_pcCode = l_cNet.ContPlace("bad_cont%{x}~#&$\\", "1");
  KR_DS_Node* l_pcT = l_cNet.ContTransition("t", "MassAction(k)");
  KR_DS_Node* l_pcCodeT = l_cNet.ContTransition("r^2{", "k*psi");
  l_cNet.Arc(l_pcCode, l_pcCodeT);
  l_cNet.Arc(l_pcCodeT, l_pcB, "2");
  l_cNet.Arc(l_pcC, l_pcCodeT, "1", KR_DS_INHIBITOR_EDGE);
  l_cNet.Arc(l_pcA, l_pcT, "2");
  l_cNet.Arc(l_pcT, l_pcB);
  l_cNet.Arc(l_pcC, l_pcT, "1", KR_DS_READ_EDGE);
  KR_ExportContPed2LaTeX l_cExport;
  std::string l_sDocument = "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n";
  for (int l_nSelection = 0; l_nSelection <= 6; ++l_nSelection) {
    for (bool l_bTabular : {false, true}) {
      l_cExport.m_nSelection = l_nSelection;
      l_cExport.m_bTabular = l_bTabular;
      // Every option that changes the text, on in the tabular half.
      l_cExport.m_bGreek = l_cExport.m_bSpecial = l_cExport.m_bBrackets = l_cExport.m_bBold = l_cExport.m_bConstMark =
          l_cExport.m_bSort = l_bTabular;
      wxString l_sText;
      ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
      l_sDocument += "\\section*{" + std::to_string(l_nSelection) + (l_bTabular ? " tabular" : "") + "}\n" +
                     l_sText.utf8_string() + "\n";
    }
  }
  l_sDocument += "\\end{document}\n";
  WriteFile(l_cDir.file("equations.tex"), l_sDocument);
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("pdflatex", korvel_test::kBadLatex, eq_test::PdflatexVerdict);
  EXPECT_EQ("", eq_test::PdflatexVerdict(l_cDir.file("equations.tex"))) << ReadFile(l_cDir.file("equations.log")) << l_sDocument;
  std::ifstream l_cPdf(l_cDir.file("equations.pdf"));
  EXPECT_TRUE(l_cPdf.good());
}

}  // namespace
