// The equation and script exports byte for byte: the ODE text, the Matlab ODE file and the
// Matlab scripts of stochastic and time nets as goldens, the rewriting of names and rate
// functions into script form, the accepted net classes, and the LaTeX equations with their
// text conversion, their options dialog and the options kept between exports.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "../EquationNets.h"
#include "../ExportProgressTest.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "export/equations/KR_ExportSPN2Matlab.h"
#include "export/KR_ScriptNames.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "export/equations/KR_DLG_SaveContinuousEquationProperties.h"
#include "kr_gui/formats/KR_ExportManager.h"

using eq_test::EquationNet;
using eq_test::ReadFile;
using eq_test::WriteWith;

namespace {

TEST(EquationExports, TheOdeTextOfAChainAndOfAFixedPlace) {
  korvel_test::TempDir l_cDir;
  {
    EquationNet l_cNet(new KR_DS_ContinuousPed);
    eq_test::Chain(l_cNet);
    KR_ExportContODE2Text l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("chain.txt")));
    EXPECT_EQ("dA/dt = -(k*A)\n\ndB/dt = (k*A)-(k*B)\n\ndC/dt = (k*B)\n\n", ReadFile(l_cDir.file("chain.txt")));
  }
  // A fixed place keeps its value whatever its arcs; a place without arcs has no change.
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  l_cNet.Constant("k", "0.1");
  KR_DS_Node* l_pcA = l_cNet.ContPlace("A", "10", true);
  KR_DS_Node* l_pcB = l_cNet.ContPlace("B", "0");
  l_cNet.ContPlace("lonely", "3");
  KR_DS_Node* l_pcT = l_cNet.ContTransition("t", "MassAction(k)");
  l_cNet.Arc(l_pcA, l_pcT, "2");
  l_cNet.Arc(l_pcT, l_pcB, "3");
  KR_ExportContODE2Text l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("fixed.txt")));
  EXPECT_EQ("dA/dt = 0\n\ndB/dt = 3*(k*A^2)\n\ndlonely/dt = 0\n\n", ReadFile(l_cDir.file("fixed.txt")));
}

TEST(EquationExports, TheMatlabOdeFile) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Chain(l_cNet, false);
  KR_ExportCPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("chain.m")));
  EXPECT_EQ(
      "function chain ()\n% definition of constants\n  k = 0.1;\n\n% place names\n p = {'A','B'};\n\n"
      "% place variables for initial marking\nA = 10;\nB = 0;\n\n% initial marking\n m0 = [A,B];\n\n"
      "% time & output settings\nStartT = 0\nStopT = 100\nOutputSteps = 100\n\n"
      "t = linspace (StartT, StopT, OutputSteps + 1);\n\n% call the ode solver\n"
      "[t,x] = ode15s(@f, t, m0, odeset ('RelTol', 1.4901161193847656e-08, 'AbsTol', 1.4901161193847656e-08));\n\n"
      "%% write results to csv\n%fid = fopen('chain.csv', 'wt');\n%fprintf(fid, 'time');\n"
      "%fprintf(fid, ',%s', p{:});\n%fprintf(fid, '\\n');\n%fclose(fid);\n"
      "%dlmwrite('chain.csv', [t(:) x], '-append');\n\n%% plot results where graphics can be shown\n"
      "if exist ('OCTAVE_VERSION', 'builtin') == 0 || ~isempty (available_graphics_toolkits ())\n"
      "if exist ('OCTAVE_VERSION', 'builtin') ~= 0 && ~isempty (getenv ('DISPLAY')) && "
      "any (strcmp (available_graphics_toolkits (), 'fltk'))\ngraphics_toolkit ('fltk')\nend\nfigure(1)\n"
      "plot (t, x)\nlegend (p)\nxlabel ('time')\nylabel ('token')\n\n%print ('chain.pdf');\nend\n\n"
      "% ode\n function [xdot] = f (t, x)\n\nxdot(1) = -(k*x(1));\nxdot(2) = (k*x(1));\n\nxdot = xdot';\n\nend\n\n"
      "end\n\n\n",
      ReadFile(l_cDir.file("chain.m")));
}

// Every equation of a ring reads the rates of its own two transitions, each the mass action of
// the place before it: the rates of one write are all read by one formula and keep to their own
// places, in the text, in the Octave file's vector form and in LaTeX.
TEST(EquationExports, EachEquationOfARingReadsTheRatesOfItsOwnTransitions) {
  const long kSize = 40;
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Ring(l_cNet, kSize);
  KR_ExportContODE2Text l_cText;
  KR_ExportContODE2Octave l_cOctave;
  ASSERT_TRUE(WriteWith(l_cText, l_cNet, l_cDir.file("ring.txt")));
  ASSERT_TRUE(WriteWith(l_cOctave, l_cNet, l_cDir.file("ring.m")));
  KR_ExportContPed2LaTeX l_cLatex;
  wxString l_sLatex;
  ASSERT_TRUE(l_cLatex.BuildText(l_cNet.graph, &l_sLatex));
  const std::string l_sText = ReadFile(l_cDir.file("ring.txt")), l_sOctave = ReadFile(l_cDir.file("ring.m"));
  for (long l_n = 0; l_n < kSize; ++l_n) {
    SCOPED_TRACE(l_n);
    const std::string P = "P" + std::to_string(l_n), Before = "P" + std::to_string((l_n + kSize - 1) % kSize);
    EXPECT_NE(std::string::npos, l_sText.find("d" + P + "/dt = (k*" + Before + ")-(k*" + P + ")\n\n"));
    EXPECT_NE(std::string::npos, l_sOctave.find("\nxdot(" + std::to_string(l_n + 1) + ") = (k*x(" +
                                                std::to_string((l_n + kSize - 1) % kSize + 1) + "))-(k*x(" +
                                                std::to_string(l_n + 1) + "));\n"));
    EXPECT_NE(std::string::npos, l_sLatex.utf8_string().find("$$\\frac{d\\mathrm{" + P + "}}{d\\mathrm{t}} = \n\\mathrm{k}*\\mathrm{" +
                                                            Before + "}-\n\\mathrm{k}*\\mathrm{" + P + "}$$"));
  }
}

TEST(EquationExports, TheOctaveFileOfAnEmptyNetAndItsNumbering) {
  korvel_test::TempDir l_cDir;
  {
    EquationNet l_cNet(new KR_DS_ContinuousPed);
    KR_ExportContODE2Octave l_cExport;
    ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("empty.m")));
    const std::string l_sText = ReadFile(l_cDir.file("empty.m"));
    EXPECT_NE(std::string::npos, l_sText.find("% definition of constants\n\n% place names\n p = {};\n"));
    EXPECT_NE(std::string::npos, l_sText.find("% initial marking\n m0 = [\n];\n"));
    EXPECT_NE(std::string::npos, l_sText.find("g = @(m0, t) f (m0, t);\n"));
    EXPECT_NE(std::string::npos, l_sText.find("\n% ode\n function xdot = f (x, t)\nend\n\n\n"));
  }
  // In a hybrid net the continuous places' ids follow the discrete ones': rows and references
  // both take the place's position.
  EquationNet l_cNet(new KR_DS_HybridPN);
  l_cNet.Place("D", "1");
  eq_test::Chain(l_cNet, false);
  KR_ExportContODE2Octave l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("hybrid.m")));
  const std::string l_sText = ReadFile(l_cDir.file("hybrid.m"));
  EXPECT_NE(std::string::npos,
            l_sText.find("% ode\n function xdot = f (x, t, k)\nxdot(1) = -(k*x(1));\nxdot(2) = (k*x(1));\nend\n"))
      << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("g = @(m0, t) f (m0, t, k);\ndx = lsode (g, m0, t);\n"));
}

// A script the user names enzyme-v2.m cannot be run by that name: each script export warns and
// proposes one it can be run by; names Matlab does not take (a place 2a, printed _2a) become
// names it takes in the ODE files too.
TEST(EquationExports, ScriptNamesAreNamesOfMatlab) {
  for (int l_nRoutine = 0; l_nRoutine < 3; ++l_nRoutine) {
    SCOPED_TRACE(l_nRoutine);
    korvel_test::TempDir l_cDir;
    EquationNet l_cNet(l_nRoutine == 2 ? static_cast<KR_DS_Netclass*>(new KR_DS_EventSPN) : new KR_DS_ContinuousPed);
    if (l_nRoutine == 2) {
      l_cNet.Place("p", "1");
      l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "2t", "1");
    } else {
      l_cNet.Constant("k", "0.1");
      KR_DS_Node* l_pcA = l_cNet.ContPlace("2a", "10");
      KR_DS_Node* l_pcT = l_cNet.ContTransition("t", "MassAction(k)");
      l_cNet.Arc(l_pcA, l_pcT);
    }
    std::unique_ptr<KR_ExportRoutine> l_pcExport(
        l_nRoutine == 0   ? static_cast<KR_ExportRoutine*>(new KR_ExportContODE2Octave)
        : l_nRoutine == 1 ? static_cast<KR_ExportRoutine*>(new KR_ExportCPN2Matlab)
                          : new KR_ExportSPN2Matlab);
    korvel_test::LogCapture l_cLog;
    ASSERT_TRUE(WriteWith(*l_pcExport, l_cNet, l_cDir.file("enzyme-v2.m")));
    EXPECT_TRUE(l_cLog.Contains("The script enzyme-v2.m cannot be run by its name"));
    EXPECT_TRUE(l_cLog.Contains("Save it as enzyme_v2.m to run it."));
    const std::string l_sText = ReadFile(l_cDir.file("enzyme-v2.m"));
    if (l_nRoutine == 2) {
      EXPECT_NE(std::string::npos, l_sText.find("pn.x_2t = @(m) 1;")) << l_sText;
    } else {
      EXPECT_NE(std::string::npos, l_sText.find("x_2a = 10;")) << l_sText;
      EXPECT_EQ(std::string::npos, l_sText.find(" _2a")) << l_sText;
    }
    l_cLog.Clear();
    ASSERT_TRUE(WriteWith(*l_pcExport, l_cNet, l_cDir.file("enzyme_v2.m")));
    EXPECT_FALSE(l_cLog.Contains("cannot be run by its name"));
  }
}

TEST(EquationExports, EachRoutineTakesItsNetClasses) {
  KR_ExportContODE2Text l_cText;
  KR_ExportContODE2Octave l_cOctave;
  KR_ExportCPN2Matlab l_cMatlab;
  KR_ExportContPed2LaTeX l_cLatex;
  KR_ExportSPN2Matlab l_cStochastic;
  KR_ExportTPN2Matlab l_cTimed;
  KR_ExportRoutine* const l_apcRoutines[] = {&l_cText, &l_cOctave, &l_cMatlab, &l_cLatex, &l_cStochastic, &l_cTimed};
  const struct {
    std::function<KR_DS_Netclass*()> m_fMake;
    const char* m_pchAccepted;  // one letter per routine above
  } l_aCases[] = {
      {[] { return new KR_DS_ContinuousPed; }, "yyyynn"}, {[] { return new KR_DS_HybridPN; }, "yynnnn"},
      {[] { return new KR_DS_EventSPN; }, "nnnnyn"},      {[] { return new KR_DS_SimplePed; }, "nnnnyn"},
      {[] { return new KR_DS_ExtPT; }, "nnnnyn"},         {[] { return new KR_DS_TimePT; }, "nnnnny"},
  };
  for (const auto& l_rCase : l_aCases) {
    EquationNet l_cNet(l_rCase.m_fMake());
    SCOPED_TRACE(l_cNet.doc.GetNetclassName().utf8_string());
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(l_rCase.m_pchAccepted[i] == 'y', l_apcRoutines[i]->AcceptsDoc(KR_ExportManager::Context(&l_cNet.doc))) << i;
  }
  for (KR_ExportRoutine* l_pcRoutine : l_apcRoutines) EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportContext()));
  // The Matlab ODE routine's name keeps its blank: it is not the one of the net scripts.
  EXPECT_EQ(wxT("Export ODEs to Matlab "), l_cMatlab.GetName());
  EXPECT_EQ(wxT("Export to Matlab "), l_cStochastic.GetName());
}

TEST(EquationExports, TheMatlabScriptOfAStochasticNet) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_EventSPN);
  eq_test::ScriptNet(l_cNet, "MassAction(k)");
  korvel_test::LogCapture l_cLog;
  KR_ExportSPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("spn.m")));
  EXPECT_EQ(
      "%% spn\n\nclear all;\nclose all;\nclc;\n\n%% Petri net\npn.Name = 'spn';\n\n"
      "% definition of constants\npn.k = 0.00001;\npn.N = 3;\n\n"
      "% place vector\npn.P = {'p1', '_2a'};\n% marking vector\npn.m0 = [2, pn.N];\n"
      "% transition vector\npn.T = {'t1', 'i', 't3'};\n"
      "pn.PreArcs = [\n2,0,0;\n0,0,3;\n];\npn.PostArcs = [\n0,0,0;\n1,0,0;\n];\n"
      "% stochiometric matrix (standard edges with weights)\npn.S = pn.PostArcs - pn.PreArcs;\n"
      "pn.ReadArcs = [\n0,0,0;\n1,2,0;\n];\npn.L = max(pn.PreArcs, pn.ReadArcs);\n"
      "pn.InhibitorArcs = [\n0,3,0;\n0,3,0;\n];\npn.ResetArcs = [\n0,0,1;\n0,0,0;\n];\n"
      "pn.ModifierArcs = [\n0,0,0;\n0,1,0;\n];\n\n"
      "% the functions the rate functions call\n"
      "MassAction = @(k, m, l) k * prod (arrayfun (@(n, j) prod ((n - j + 1:n) ./ (1:j)), m(:), l(:)));\n"
      "ImmediateFiring = @(w) struct ('kind', 'immediate', 'weight', w);\n\n"
      "% functions\npn.t1 = @(m) MassAction(pn.k, m, pn.L(:,1)');\npn.i = @(m) ImmediateFiring(5);\n"
      "pn.t3 = @(m) 1;\n% function vector\npn.F = {pn.t1, pn.i, pn.t3};\n\n"
      "\n\n\n% Simulation parameter\npn.t_start = 0; %start time\npn.t_end = 100; %end time\n"
      "pn.t_step = 1; %sample interval for gathering data (optimal, only for SPN)\n"
      "pn.runs = 1; % number of simulation runs (optimal, only for SPN)\n\n%% show PN\npn\n\n"
      "%CPN2Matlab(pn);\n%SPN2Matlab(pn);\n",
      ReadFile(l_cDir.file("spn.m")));
  EXPECT_TRUE(l_cLog.Contains("place name 2a was changed to _2a"));
}

TEST(EquationExports, TheMatlabScriptOfATimeNet) {
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_TimePT);
  l_cNet.Constant("c", "4");
  KR_DS_Node* l_pcP = l_cNet.Place("p", "c");
  KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_DISCRETE_TRANS, "t", "2 , 7");
  KR_DS_Node* l_pcU = l_cNet.Transition(KR_DS_DISCRETE_TRANS, "u", "c,9");
  l_cNet.Arc(l_pcP, l_pcT, "2");
  l_cNet.Arc(l_pcU, l_pcP, "1");
  KR_ExportTPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("tpn.m")));
  EXPECT_EQ(
      "%% tpn\n\nclear all;\nclose all;\nclc;\n\n%% Petri net\npn.Name = 'tpn';\n\n"
      "% definition of constants\npn.c = 4;\n\n% place vector\npn.P = {'p'};\n% marking vector\npn.m0 = [pn.c];\n"
      "% transition vector\npn.T = {'t', 'u'};\npn.PreArcs = [\n2,0;\n];\npn.PostArcs = [\n0,1;\n];\n"
      "% stochiometric matrix (standard edges with weights)\npn.S = pn.PostArcs - pn.PreArcs;\n\n"
      "% function vector\npn.FLow = {2, pn.c};\npn.FUp = {7, 9};\n\n"
      "\n\n\n% Simulation parameter\npn.t_start = 0; %start time\npn.t_end = 100; %end time\n"
      "pn.t_step = 1; %sample interval for gathering data (optimal, only for SPN)\n"
      "pn.runs = 1; % number of simulation runs (optimal, only for SPN)\n\n%% show PN\npn\n\n%TPN2Matlab(pn);\n",
      ReadFile(l_cDir.file("tpn.m")));
}

// What a script reads as a value: numbers and known names joined by operators, nothing else.
TEST(EquationExports, AValueIsAnExpressionOfNumbersAndKnownNamesOrNothing) {
  const KR_ScriptNameLookup l_fNames = [](const wxString& p_sName, wxString* p_psOut) {
    if (p_sName != wxT("k") && p_sName != wxT("N_2")) return false;
    *p_psOut = wxT("pn.") + p_sName;
    return true;
  };
  const struct {
    const char* m_pchText;
    const char* m_pchWritten;  // null: refused
  } l_aCases[] = {
      {"1.5", "1.5"}, {".5", "0.5"}, {"1e-05", "1e-05"}, {"2.E+3", "2.E+3"}, {" -( k + 1 )^2 / N_2", " -( pn.k + 1 )^2 / pn.N_2"},
      {"--1", "--1"}, {"", nullptr}, {"  ", nullptr}, {"1.5+0*system('touch x')", nullptr}, {"k(1)", nullptr},
      {"exp(1)", nullptr}, {"1 2", nullptr}, {"2x", nullptr}, {"1.2.3", nullptr}, {"1e", nullptr}, {"(1", nullptr},
      {"1)", nullptr}, {"1;2", nullptr}, {"1,2", nullptr}, {"1+", nullptr}, {"'1'", nullptr}, {"k'", nullptr},
      {"m", nullptr}, {"1 % comment", nullptr}, {"[1]", nullptr},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    wxString l_sOut = wxT("untouched");
    const bool l_bRead = KR_ScriptValue(wxString::FromUTF8(l_rCase.m_pchText), l_fNames, &l_sOut);
    EXPECT_EQ(l_rCase.m_pchWritten != nullptr, l_bRead);
    EXPECT_EQ(l_rCase.m_pchWritten ? l_rCase.m_pchWritten : "untouched", l_sOut.utf8_string());
  }
}

// The names of a rate are cut as the simulation reads them: a number keeps its exponent and
// whatever letters stick to it, a name takes "_", ".", ":" and digits, a name before "(" is a
// call and keeps its name; a script defines the text only when each of its names is a value or
// a call it knows and no number has letters stuck to it.
TEST(EquationExports, RateNamesAreCutAsTheSimulationReadsThem) {
  const KR_ScriptNameLookup l_fIds = [](const wxString& p_sName, wxString* p_psOut) {
    if (p_sName != wxT("pi") && p_sName != wxT("a.b") && p_sName != wxT("e")) return false;
    *p_psOut = wxT("<") + p_sName + wxT(">");
    return true;
  };
  const struct {
    const char* m_pchText;
    const char* m_pchRenamed;
    const char* m_pchUndefined;  // with the values pi, a.b and e and the calls max and f
  } l_aCases[] = {
      {"0.02 * pi", "0.02 * <pi>", ""},
      {"1e-05*pi+2.5E+3*e", "1e-05*<pi>+2.5E+3*<e>", ""},
      {"2e*pi", "2e*<pi>", "2e"},
      {"0.05*2x^0.5", "0.05*2x^0.5", "2x"},
      {"k*a.b", "k*<a.b>", "k"},
      {"pi (2) + max(0,(e))", "pi (2) + max(0,(<e>))", "pi"},
      {"f(a.b)-pie", "f(<a.b>)-pie", "pie"},
      {"_pi*pi_", "_pi*pi_", "_pi"},
      {"", "", ""},
  };
  const std::set<wxString> l_setValues = {wxT("pi"), wxT("a.b"), wxT("e")};
  const std::set<wxString> l_setCalls = {wxT("max"), wxT("f")};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    const wxString l_sText = wxString::FromUTF8(l_rCase.m_pchText);
    EXPECT_EQ(l_rCase.m_pchRenamed, KR_RenameRateNames(l_sText, l_fIds).utf8_string());
    EXPECT_EQ(l_rCase.m_pchUndefined, KR_UndefinedScriptName(l_sText, l_setValues, l_setCalls).utf8_string());
  }
}

// A rate function in Matlab's form, read as the simulation reads it: its operators as Matlab
// writes them, with the brackets that keep the rate's order (a power binds to the right, a sign
// tighter than a power, a comparison tighter than a product), Matlab's functions by their names,
// MassAction completed; a function neither Matlab nor the script has, or a name of nothing in
// the net, is refused with the transition named.
TEST(EquationExports, RateFunctionsInMatlabForm) {
  const struct {
    const char* m_pchRate;
    const char* m_pchWritten;  // the reason's start when refused
    bool m_bWritten;
  } l_aCases[] = {
      {"MassAction(k)*2", "MassAction(pn.k, m, pn.L(:,1)')*2", true},
      {"MassAction(k)+MassAction((a+k))", "it names a,", false},
      {"2*A+A", "2*m(1)+m(1)", true},
      {"A^2^3", "m(1)^(2^3)", true},
      {"-A^2", "(-m(1))^2", true},
      {"(A-1)-(A-2)", "m(1)-1-(m(1)-2)", true},
      {"k*A>2", "pn.k*(m(1)>2)", true},
      // A "|" binds tighter than a comparison in a rate, looser in Matlab.
      {"(A!=1) | (A=2)", "m(1)~=1|m(1)==2", true},
      {"A=1|2", "m(1)==(1|2)", true},
      {"A%2 + pow(A, 2) + max(A, k)", "rem(m(1), 2)+power(m(1), 2)+max(m(1), pn.k)", true},
      {"1e-05*A", "1e-05*m(1)", true},
      {"sqr(A)", "it calls sqr with 1 argument, which neither Matlab nor the script defines", false},
      {"BioMassAction(k)", "it calls BioMassAction with 1 argument", false},
      {"max(A, k, 2)", "it calls max with 3 arguments", false},
      {"time*A", "it names time, which is no place, constant or parameter of the net", false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRate);
    korvel_test::TempDir l_cDir;
    EquationNet l_cNet(new KR_DS_EventSPN);
    l_cNet.Constant("k", "2");
    KR_DS_Node* l_pcA = l_cNet.Place("A", "1");
    KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t", l_rCase.m_pchRate);
    l_cNet.Arc(l_pcA, l_pcT, "1");
    KR_ExportSPN2Matlab l_cExport;
    const std::string l_sFile = l_cDir.file("rate.m");
    ASSERT_EQ(l_rCase.m_bWritten, WriteWith(l_cExport, l_cNet, l_sFile));
    if (l_rCase.m_bWritten) {
      EXPECT_NE(std::string::npos, ReadFile(l_sFile).find("pn.t = @(m) " + std::string(l_rCase.m_pchWritten) + ";\n"))
          << ReadFile(l_sFile);
    } else {
      EXPECT_EQ(0u, l_cExport.GetLastError().utf8_string().find(
                        "The rate function of transition t cannot be written for Matlab: " +
                        std::string(l_rCase.m_pchWritten)))
          << l_cExport.GetLastError().utf8_string();
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
    }
  }
}

TEST(EquationExports, PlacesComeBeforeConstantsAndPrintedNamesStayApart) {
  // A place and a constant of one name: the place is meant. Names that print alike get apart.
  korvel_test::TempDir l_cDir;
  EquationNet l_cNet(new KR_DS_EventSPN);
  l_cNet.Constant("P1", "7");
  KR_DS_Node* l_pcP1 = l_cNet.Place("P1", "1");
  l_cNet.Place("a b", "0");
  l_cNet.Place("a_b", "0");
  KR_DS_Node* l_pcT = l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t", "2*P1+P1");
  l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t-1", "1");
  l_cNet.Transition(KR_DS_STOCHASTIC_TRANS, "t_1", "1");
  l_cNet.Arc(l_pcP1, l_pcT, "1");
  korvel_test::LogCapture l_cLog;
  KR_ExportSPN2Matlab l_cExport;
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("names.m")));
  const std::string l_sText = ReadFile(l_cDir.file("names.m"));
  EXPECT_NE(std::string::npos, l_sText.find("pn.t = @(m) 2*m(1)+m(1);\n")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("pn.P = {'P1', 'a_b', 'a_b_2'};")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("pn.T = {'t', 't_1', 't_1_2'};")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("pn.F = {pn.t, pn.t_1, pn.t_1_2};")) << l_sText;
}

// The LaTeX routine with its options dialog answered by the queued action.
class LatexExport : public ::testing::Test {
 protected:
  static void Answer(std::function<void(KR_DLG_SaveContinuousEquationProperties*)> p_fAction) {
    korvel_test::PushDialogAction([p_fAction](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_SaveContinuousEquationProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      p_fAction(l_pcDialog);
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
  }
  static void Press(wxDialog* p_pcDialog, int p_nId) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
    l_cPress.SetEventObject(p_pcDialog);
    p_pcDialog->ProcessWindowEvent(l_cPress);
  }
  // The dialog's radio box and its check boxes in their order.
  static void Controls(wxDialog* p_pcDialog, wxRadioBox** p_ppcRadio, std::vector<wxCheckBox*>* p_pvBoxes) {
    for (wxWindow* l_pcChild : p_pcDialog->GetChildren()) {
      if (auto* l_pcRadio = dynamic_cast<wxRadioBox*>(l_pcChild)) *p_ppcRadio = l_pcRadio;
      if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild)) p_pvBoxes->push_back(l_pcBox);
    }
  }
  korvel_test::TempDir m_cDir;
};

TEST(LatexText, NamesAndFormulasInLatex) {
  const struct {
    const char* m_pchText;
    bool m_bGreek;
    bool m_bSpecial;
    const char* m_pchExpected;
  } l_aCases[] = {
      {"k_1", false, false, "\\mathrm{k_\\mathrm{1}}"},
      {"k_1", false, true, "\\mathrm{k\\_\\mathrm{1}}"},
      {"a_b_c", false, false, "\\mathrm{a_\\mathrm{b_\\mathrm{c}}}"},
      {"P&L#1", false, true, "\\mathrm{P\\& L\\# 1}"},
      // The characters that are code in LaTeX print as themselves, whatever the options.
      {"P&L#1", false, false, "\\mathrm{P\\&L\\#1}"},
      {"a%b{c}~", false, false, "\\mathrm{a\\%b\\{c\\}\\mbox{\\textasciitilde}}"},
      {"x\\y_1", false, true, "\\mathrm{x\\backslash{}y\\_\\mathrm{1}}"},
      {"alpha", true, false, "\\mathrm{\\alpha }"},
      {"beta", true, false, "\\mathrm{\\beta }"},
      {"epsilon", true, false, "\\mathrm{\\epsilon }"},
      {"upsilon", true, false, "\\mathrm{\\upsilon }"},
      {"varphi", true, false, "\\mathrm{\\varphi }"},
      // Capitals that look like Latin letters are those letters; the others their commands.
      {"Alpha", true, false, "\\mathrm{\\mathrm{A} }"},
      {"Gamma", true, false, "\\mathrm{\\Gamma }"},
      // Whole words only: a Greek name inside a word, or beside digits, stays.
      {"alphabet", true, false, "\\mathrm{alphabet}"},
      {"metabolite", true, false, "\\mathrm{metabolite}"},
      {"k_alpha*mu", true, false, "\\mathrm{k_\\mathrm{\\alpha *\\mu }}"},
      {"alpha", false, false, "\\mathrm{alpha}"},
      {"", false, false, "\\mathrm{}"},
  };
  KR_ExportContPed2LaTeX l_cExport;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    EXPECT_EQ(l_rCase.m_pchExpected,
              l_cExport.ToTexString(wxString::FromUTF8(l_rCase.m_pchText), l_rCase.m_bGreek, false, l_rCase.m_bSpecial)
                  .utf8_string());
  }
  // Only a continuous place's exact name is bracketed.
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  l_cNet.ContPlace("k", "1");
  wxString l_sText;
  ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
  EXPECT_EQ("\\left[\\mathrm{k}\\right]", l_cExport.ToTexString(wxT("k"), false, true, false).utf8_string());
  EXPECT_EQ("\\mathrm{K}", l_cExport.ToTexString(wxT("K"), false, true, false).utf8_string());
  EXPECT_EQ("\\mathrm{k}", l_cExport.ToTexString(wxT("k"), false, false, false).utf8_string());
}

TEST_F(LatexExport, TheEquationsWithFixedPlacesRepeatedLabelsAndSorting) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Chain(l_cNet, false);
  l_cNet.ContPlace("F", "2*k", true);
  l_cNet.ContPlace("A", "1");
  KR_ExportContPed2LaTeX l_cExport;
  wxString l_sText;
  // Formula lines: a fixed place's derivative is 0; the place named twice has two entries.
  ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
  EXPECT_EQ(
      "$$\\frac{d\\mathrm{A}}{d\\mathrm{t}} = \n-\n\\mathrm{k}*\\mathrm{A}$$ \n\\\\\n"
      "$$\\frac{d\\mathrm{B}}{d\\mathrm{t}} = \n\\mathrm{k}*\\mathrm{A}$$ \n\\\\\n"
      "$$\\frac{d\\mathrm{F}}{d\\mathrm{t}} = \n0$$ \n\\\\\n"
      "$$\\frac{d\\mathrm{A}}{d\\mathrm{t}} = \n0$$ \n\\\\\n",
      l_sText.utf8_string());
  // Start values, tabular, sorted: "(const.)" only for the fixed place and only when asked.
  l_cExport.m_nSelection = 1;
  l_cExport.m_bTabular = true;
  l_cExport.m_bSort = true;
  for (bool l_bMark : {false, true}) {
    l_cExport.m_bConstMark = l_bMark;
    ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
    EXPECT_EQ(std::string("\\begin{displaymath}\\begin{array}{rll}\n\n") +
                  "\\mathrm{A} & =\n & 10\\\\ \n\\mathrm{A} & =\n & 1\\\\ \n\\mathrm{B} & =\n & 0\\\\ \n" +
                  "\\mathrm{F} & =\n & 2*k" + (l_bMark ? "\\quad\\left(\\text{const.}\\right)" : "") + "\\\\ \n" +
                  "\\end{array}\\end{displaymath}\n\n",
              l_sText.utf8_string());
  }
  // The reaction selection alone writes the reactions only: t1 uses A and makes B, at its mass
  // action read out as the simulator reads it.
  l_cExport.m_nSelection = 2;
  ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
  EXPECT_EQ("\\begin{displaymath}\\begin{array}{rll}\n\n"
            "\\mathrm{t1} & : &\n \\mathrm{A} \\xrightarrow[{}]{} \\mathrm{B},\\qquad v = "
            "\\mathrm{k}*\\mathrm{A}\\\\ \n\\\\\n"
            "\\end{array}\\end{displaymath}\n\n",
            l_sText.utf8_string());
}

// The reaction formulas: what a transition uses (with its weights) and makes, the places that
// steer it above the arrow and those that inhibit it below, its rate; a side without places is
// the empty set. The choices with reactions write them after the places' lines.
TEST_F(LatexExport, TheReactionChoicesWriteTheReactions) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  l_cNet.Constant("k", "0.1");
  KR_DS_Node* l_pcS = l_cNet.ContPlace("S", "10");
  KR_DS_Node* l_pcP = l_cNet.ContPlace("P", "0");
  KR_DS_Node* l_pcE = l_cNet.ContPlace("E", "1");
  KR_DS_Node* l_pcI = l_cNet.ContPlace("I", "0");
  KR_DS_Node* l_pcT = l_cNet.ContTransition("t", "k*S");
  KR_DS_Node* l_pcIn = l_cNet.ContTransition("in", "1");
  l_cNet.Arc(l_pcS, l_pcT, "2");
  l_cNet.Arc(l_pcT, l_pcP);
  l_cNet.Arc(l_pcE, l_pcT, "1", KR_DS_MODIFIER_EDGE);
  l_cNet.Arc(l_pcI, l_pcT, "1", KR_DS_INHIBITOR_EDGE);
  l_cNet.Arc(l_pcIn, l_pcS);
  KR_ExportContPed2LaTeX l_cExport;
  const std::string l_sReactions =
      "$$\\mathrm{t}:\\quad \n2\\,\\mathrm{S} \\xrightarrow[{\\mathrm{I}}]{\\mathrm{E}} \\mathrm{P},\\qquad v = "
      "\\mathrm{k}*\\mathrm{S}$$ \n\\\\\n"
      "$$\\mathrm{in}:\\quad \n\\emptyset \\xrightarrow[{}]{} \\mathrm{S},\\qquad v = 1$$ \n\\\\\n";
  for (int l_nSelection = 0; l_nSelection <= 6; ++l_nSelection) {
    SCOPED_TRACE(l_nSelection);
    l_cExport.m_nSelection = l_nSelection;
    wxString l_sText;
    ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
    const std::string l_sWritten = l_sText.utf8_string();
    const bool l_bReactions = l_nSelection == 2 || l_nSelection >= 4;
    EXPECT_EQ(l_bReactions, l_sWritten.size() >= l_sReactions.size() &&
                                l_sWritten.compare(l_sWritten.size() - l_sReactions.size(), std::string::npos,
                                                   l_sReactions) == 0)
        << l_sWritten;
    if (l_nSelection == 2) EXPECT_EQ(l_sReactions, l_sWritten);
  }
}

TEST_F(LatexExport, ParametersGetTheirValueSetsAndNoEquation) {
  // Only the coloured classes have parameter nodes; the text is built for any graph.
  EquationNet l_cNet(new KR_DS_ColCPN);
  KR_DS_Node* l_pcParameter = l_cNet.Node(KR_DS_PARAM, "kp");
  auto* l_pcSets = static_cast<KR_DS_ColListAttribute*>(l_pcParameter->GetAttribute(wxT("ParameterList")));
  l_pcSets->Clear();
  for (const char* l_pchValue : {"1", "2", "3"}) l_pcSets->SetCell(l_pcSets->AppendEmptyRow(), 1, l_pchValue);
  l_pcSets->SetActiveList(1);
  KR_ExportContPed2LaTeX l_cExport;
  l_cExport.m_nSelection = 6;
  l_cExport.m_bTabular = true;
  l_cExport.m_bBold = true;
  wxString l_sText;
  ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
  EXPECT_EQ("\\begin{displaymath}\\begin{array}{rll|l|l}\n\n\\mathrm{kp} & =\n & 1 & \\mathbf{2} & 3\\\\ \n"
            "\\end{array}\\end{displaymath}\n\n",
            l_sText.utf8_string());
  // Formula lines alone: a parameter has none, so nothing is written.
  l_cExport.m_nSelection = 0;
  ASSERT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText));
  EXPECT_EQ("", l_sText.utf8_string());
}

TEST_F(LatexExport, TheOptionsStayForTheNextExportAndCancelKeepsTheFile) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Chain(l_cNet, false);
  KR_ExportContPed2LaTeX l_cExport;
  const std::string l_sFile = m_cDir.file("eq.tex");
  // The first export: start values, tabular.
  Answer([](KR_DLG_SaveContinuousEquationProperties* p_pcDialog) {
    wxRadioBox* l_pcRadio = nullptr;
    std::vector<wxCheckBox*> l_vBoxes;
    Controls(p_pcDialog, &l_pcRadio, &l_vBoxes);
    ASSERT_NE(nullptr, l_pcRadio);
    ASSERT_EQ(8u, l_vBoxes.size());
    EXPECT_EQ(0, l_pcRadio->GetSelection());
    EXPECT_EQ(std::string(50, ' '), p_pcDialog->GetErrorLine()->GetLabel().utf8_string());
    l_pcRadio->SetSelection(1);
    l_vBoxes[0]->SetValue(true);
    Press(p_pcDialog, wxID_OK);
  });
  ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_sFile));
  const std::string l_sFirst = ReadFile(l_sFile);
  EXPECT_EQ("\\begin{displaymath}\\begin{array}{rll}\n\n\\mathrm{A} & =\n & 10\\\\ \n\\mathrm{B} & =\n & 0\\\\ \n"
            "\\end{array}\\end{displaymath}\n\n",
            l_sFirst);
  // The second opens with them; Cancel leaves the file as it was.
  Answer([](KR_DLG_SaveContinuousEquationProperties* p_pcDialog) {
    wxRadioBox* l_pcRadio = nullptr;
    std::vector<wxCheckBox*> l_vBoxes;
    Controls(p_pcDialog, &l_pcRadio, &l_vBoxes);
    ASSERT_NE(nullptr, l_pcRadio);
    EXPECT_EQ(1, l_pcRadio->GetSelection());
    EXPECT_TRUE(l_vBoxes[0]->GetValue());
    EXPECT_FALSE(l_vBoxes[1]->GetValue());
    l_pcRadio->SetSelection(0);
    Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_FALSE(WriteWith(l_cExport, l_cNet, l_sFile));
  EXPECT_EQ(l_sFirst, ReadFile(l_sFile));
  EXPECT_EQ(1, l_cExport.m_nSelection);
}

// A routine that refuses the options.
class RefusingLatex : public KR_ExportContPed2LaTeX {
 public:
  bool OnSaveContinuousEquationPropertiesOK() override {
    SetLastError(wxT("choose another format"));
    return false;
  }
};

TEST_F(LatexExport, ARefusalKeepsTheDialogOpenWithTheReason) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Chain(l_cNet, false);
  RefusingLatex l_cExport;
  bool l_bStayed = false;
  Answer([&l_bStayed](KR_DLG_SaveContinuousEquationProperties* p_pcDialog) {
    Press(p_pcDialog, wxID_OK);
    l_bStayed = p_pcDialog->IsModal() && p_pcDialog->IsShown();
    EXPECT_EQ("choose another format", p_pcDialog->GetErrorLine()->GetLabel().utf8_string());
    Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_FALSE(WriteWith(l_cExport, l_cNet, m_cDir.file("refused.tex")));
  EXPECT_TRUE(l_bStayed);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("refused.tex"))));
}

}  // namespace

namespace {

const std::vector<std::string> kOdeStages = {"Reading the rates", "Writing the equations", "Writing the file"};

// Each equation routine with what one of its writes needs: the LaTeX routine's options dialog
// is answered with OK.
struct OdeRoutine {
  const char* m_pchName;
  std::function<KR_ExportRoutine*()> m_fMake;
  const char* m_pchFile;
  const char* m_pchCancelled;
  bool m_bDialog;
};
const OdeRoutine kOdeRoutines[] = {
    {"text", [] { return new KR_ExportContODE2Text; }, "ring.txt",
     "The ODE text export was cancelled; nothing is written.", false},
    {"Octave", [] { return new KR_ExportContODE2Octave; }, "ring.m", "The Octave export was cancelled; nothing is written.",
     false},
    {"Matlab", [] { return new KR_ExportCPN2Matlab; }, "ring.m", "The Matlab export was cancelled; nothing is written.",
     false},
    {"LaTeX", [] { return new KR_ExportContPed2LaTeX; }, "ring.tex", "The LaTeX export was cancelled; nothing is written.",
     true},
};

// The names in the folder, hidden ones too, sorted.
std::vector<std::string> NamesIn(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  std::vector<std::string> l_vNames;
  for (const wxString& l_sFile : l_asFiles) l_vNames.push_back(l_sFile.AfterLast(wxT('/')).utf8_string());
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

}  // namespace

// The equation routines tell the progress the export layer gives them (the export dialog shows
// it in a window with Cancel) their stages in their order, the share done growing from 0 and
// staying below 1, about once per hundredth of the rates and of the equations. A stop asked at
// the first report of any stage, or halfway, cancels the export: the write gives false without
// an error, nothing more is told, the log says so once and logs no failure, the previous file
// stays and nothing else is left in the folder; a new file is not made at all. The next write
// is whole again.
TEST(EquationExports, TheProgressTellsTheStagesAndAStopWritesNothing) {
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  eq_test::Ring(l_cNet, 400);
  for (const OdeRoutine& l_rRoutine : kOdeRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    korvel_test::TempDir l_cDir;
    std::unique_ptr<KR_ExportRoutine> l_pcRoutine(l_rRoutine.m_fMake());
    auto* l_pcState = dynamic_cast<KR_Error*>(l_pcRoutine.get());
    ASSERT_NE(nullptr, l_pcState);
    ProgressLog l_cReports;
    KR_ExportContext l_cContext = KR_ExportManager::Context(&l_cNet.doc);
    l_cContext.m_fProgress = l_cReports.Keeper();
    const std::string l_sFile = l_cDir.file(l_rRoutine.m_pchFile);
    if (l_rRoutine.m_bDialog) korvel_test::PushDialogAnswer(wxID_OK);
    ASSERT_TRUE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(l_sFile))) << l_pcState->GetLastError();
    const std::string l_sWritten = ReadFile(l_sFile);
    EXPECT_NE(std::string::npos, l_sWritten.find("P399")) << l_sWritten.substr(0, 200);
    EXPECT_EQ(kOdeStages, l_cReports.Stages());
    for (const std::string& l_sStage : {kOdeStages[0], kOdeStages[1]}) {
      EXPECT_LE(50u, l_cReports.CountOf(l_sStage)) << l_sStage;
      EXPECT_GE(200u, l_cReports.CountOf(l_sStage)) << l_sStage;
    }
    ExpectEachStopCancels(
        l_cReports, l_cContext,
        [&](const std::string& p_sTarget) {
          if (l_rRoutine.m_bDialog) korvel_test::PushDialogAnswer(wxID_OK);
          return l_pcRoutine->Write(l_cContext, wxString::FromUTF8(p_sTarget));
        },
        *l_pcState, l_rRoutine.m_pchCancelled, l_sFile, l_cDir.file(std::string("fresh_") + l_rRoutine.m_pchFile), [&] {
          EXPECT_EQ(l_sWritten, ReadFile(l_sFile));
          EXPECT_EQ(std::vector<std::string>{l_rRoutine.m_pchFile}, NamesIn(l_cDir.path()));
        });
    korvel_test::TakeShownDialogs();
    l_cContext.m_fProgress = nullptr;
    if (l_rRoutine.m_bDialog) korvel_test::PushDialogAnswer(wxID_OK);
    EXPECT_TRUE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(l_sFile))) << l_pcState->GetLastError();
    EXPECT_FALSE(l_pcState->IsCancelled());
    EXPECT_EQ(l_sWritten, ReadFile(l_sFile));
  }
}
