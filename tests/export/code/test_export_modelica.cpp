// The Modelica model of stochastic, continuous and hybrid nets: its text byte for byte with the
// simulation script on and off, the connector counts of every component against its connect
// lines, the model's name, a failed export that leaves both previous files and says why once,
// the progress with its stop, and Cancel in the progress window of File/Export. No Modelica
// compiler is packaged in Debian, so the files are checked as texts only.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ExportDialogAnswer.h"
#include "../ExportNets.h"
#include "../ExportProgressTest.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_DLG_ExportProperties.h"
#include "export/code/KR_ExportModelica.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/formats/KR_ExportManager.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

const wxString kHPN = wxT("Hybrid Petri Net");
const wxString kSPN = wxT("Stochastic Petri Net");
const wxString kCPN = wxT("Continuous Petri Net");

// A hybrid net with every written transition kind, an ordinary and an inhibitor arc on one
// pair, a lone read and inhibitor pair, a lone reset arc and a scheduled transition.
void Hybrid(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* l_pcP1 = p_rNet.Node(wxT("Place"), 0, wxT("P1"), wxT("3"));
  KR_DS_Node* l_pcP2 = p_rNet.Node(wxT("Place"), 1, wxT("P2"), wxT("0"));
  KR_DS_Node* l_pcC1 = p_rNet.Node(wxT("Place, Continuous"), 2, wxT("C1"), wxT("2.5"));
  KR_DS_Node* l_pcC2 = p_rNet.Node(wxT("Place, Continuous"), 3, wxT("C2"), wxT("0"));
  KR_DS_Node* l_pcTc = p_rNet.Node(wxT("Transition, Continuous"), 0, wxT("tc"));
  KR_DS_Node* l_pcTs = p_rNet.Node(wxT("Transition"), 1, wxT("ts"));
  KR_DS_Node* l_pcTd = p_rNet.Node(wxT("Deterministic Transition"), 2, wxT("td"));
  KR_DS_Node* l_pcTi = p_rNet.Node(wxT("Immediate Transition"), 3, wxT("ti"));
  KR_DS_Node* l_pcTp = p_rNet.Node(wxT("Scheduled Transition"), 4, wxT("tp"));
  Net::SetCell(l_pcTc, wxT("FunctionList"), 1, wxT("k*C1"));
  Net::SetCell(l_pcTs, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcTd, wxT("DelayList"), 1, wxT("3"));
  p_rNet.Edge(wxT("Edge"), l_pcC1, l_pcTc, wxT("2"));
  p_rNet.Edge(wxT("Inhibitor Edge"), l_pcC1, l_pcTc, wxT("5"));
  p_rNet.Edge(wxT("Edge"), l_pcTc, l_pcC2, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcP1, l_pcTs, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcTs, l_pcP2, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), l_pcP2, l_pcTs, wxT("2"));
  p_rNet.Edge(wxT("Inhibitor Edge"), l_pcP2, l_pcTs, wxT("4"));
  p_rNet.Edge(wxT("Edge"), l_pcP2, l_pcTd, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcTd, l_pcP1, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcP1, l_pcTi, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcTi, l_pcP2, wxT("1"));
  p_rNet.Edge(wxT("Reset Edge"), l_pcP2, l_pcTi);
  p_rNet.Edge(wxT("Edge"), l_pcP1, l_pcTp, wxT("1"));
}

// A stochastic net: the same place feeding two transitions, one of them also by a read arc, a
// lone inhibitor arc, a lone modifier arc, a transition without arcs.
void Stochastic(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("1"));
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("A"), wxT("2"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 1, wxT("B"), wxT("0"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition"), 0, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition"), 1, wxT("t2"));
  KR_DS_Node* l_pcT3 = p_rNet.Node(wxT("Transition"), 2, wxT("t3"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, wxT("k*A"));
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcT3, wxT("FunctionList"), 1, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcB, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT2, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcT2, wxT("1"));
  p_rNet.Edge(wxT("Inhibitor Edge"), l_pcB, l_pcT1, wxT("3"));
  p_rNet.Edge(wxT("Modifier Edge"), l_pcB, l_pcT2);
}

// A continuous chain A -> B -> C, the second step with a weight that is a sum.
void Continuous(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("0.1"));
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place, Continuous"), 0, wxT("A"), wxT("10"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place, Continuous"), 1, wxT("B"), wxT("0"));
  KR_DS_Node* l_pcC = p_rNet.Node(wxT("Place, Continuous"), 2, wxT("C"), wxT("0"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition, Continuous"), 0, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition, Continuous"), 1, wxT("t2"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT("k*B + 1"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcB, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcT2, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcT2, l_pcC, wxT("1"));
}

// The names of the files and folders in the folder, hidden ones too, sorted.
std::vector<std::string> FilesIn(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  std::vector<std::string> l_vNames;
  for (const wxString& l_sFile : l_asFiles) l_vNames.push_back(l_sFile.AfterLast(wxT('/')).utf8_string());
  wxDir l_cDir(wxString::FromUTF8(p_sFolder));
  wxString l_sName;
  for (bool l_bMore = l_cDir.GetFirst(&l_sName, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); l_bMore;
       l_bMore = l_cDir.GetNext(&l_sName))
    l_vNames.push_back(l_sName.utf8_string() + "/");
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

// From now on the commit's rename of that number fails (1 the model's, 2 the script's).
void FailRename(int p_nRename) {
  auto l_pnRenames = std::make_shared<int>(0);
  KR_AtomicFile::SetFault([l_pnRenames, p_nRename](KR_AtomicFile::Step p_eStep) {
    return p_eStep == KR_AtomicFile::SAVE_RENAME && ++*l_pnRenames == p_nRename ? EIO : 0;
  });
}

std::string Written(KR_ExportModelica& p_rRoutine, Net& p_rNet, const std::string& p_sFile) {
  EXPECT_TRUE(p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(p_sFile))) << p_rRoutine.GetLastError();
  return ReadFile(p_sFile);
}

}  // namespace

// Byte for byte: the hybrid net with the script asked for and not, the stochastic and the
// continuous net with their scripts.
TEST(ExportModelica, GoldenTexts) {
  const char* const l_pchScript =
      "cd(\" \");\t//select the path where the Model and the library are \n"
      "loadFile(\"PetriNets.mo\");\n"
      "loadFile(\"net.mo\");\n"
      "simulate(net, startTime=0, stopTime=100, numberOfIntervals=100, tolerance=1e-4, method=\"dassl\");";
  const char* const l_pchHybrid =
     "import \"PetriNetsDym.mo\";\n"
     "model net\n"
     "  parameter Real k=0.5;\n"
     "\n"
     "  PetriNets.Discrete.PD1_2 P1(num_tokens_start=3);\n"
     "  PetriNets.Discrete.PD2_3 P2(num_tokens_start=0);\n"
     "  PetriNets.Continuous.PC0_1 C1(num_tokens_start=2.5);\n"
     "  PetriNets.Continuous.PC1_0 C2(num_tokens_start=0);\n"
     "  PetriNets.Continuous.TC1_1 tc(add1=k*C1.t,sub1=2*k*C1.t,inhibition1=5);\n"
     "  PetriNets.Stochastic.TS3_1 ts(dis=\"exp\",lambda=k*P1.t*P2.t^2,add1=1,sub1=1,sub2=0,threshold2=2,inhibition2=4,sub3=0,threshold3=2,inhibition3=4);\n"
     "  PetriNets.Discrete.TD1_1 td(delay=3,add1=2,sub1=1);\n"
     "  PetriNets.Discrete.TD1_1 ti(delay=0,add1=1,sub1=1);\n"
     "equation\n"
     "  connect(tc.outPlaces1,C2.inTransition1);\n"
     "  connect(C1.outTransition1,tc.inPlaces1);\n"
     "  connect(ts.outPlaces1,P2.inTransition1);\n"
     "  connect(P1.outTransition1,ts.inPlaces1);\n"
     "  connect(P2.outTransition1,ts.inPlaces2);\n"
     "  connect(P2.outTransition2,ts.inPlaces3);\n"
     "  connect(td.outPlaces1,P1.inTransition1);\n"
     "  connect(P2.outTransition3,td.inPlaces1);\n"
     "  connect(ti.outPlaces1,P2.inTransition2);\n"
     "  connect(P1.outTransition2,ti.inPlaces1);\n"
     "end net;";
  struct Case {
    const char* name;
    wxString netclass;
    void (*fixture)(Net&);
    bool script;
    const char* model;
  };
  const Case l_aCases[] = {
    {"hybrid", kHPN, Hybrid, true, l_pchHybrid},
    {"hybrid without script", kHPN, Hybrid, false, l_pchHybrid},
    {"stochastic", kSPN, Stochastic, true,
     "import \"PetriNetsDym.mo\";\n"
     "model net\n"
     "  parameter Real k=1;\n"
     "\n"
     "  PetriNets.Discrete.PD0_2 A(num_tokens_start=2);\n"
     "  PetriNets.Discrete.PD1_2 B(num_tokens_start=0);\n"
     "  PetriNets.Stochastic.TS2_1 t1(dis=\"exp\",lambda=k*A.t,add1=2,sub1=1,threshold1=1,sub2=0,inhibition2=3);\n"
     "  PetriNets.Stochastic.TS2_0 t2(dis=\"exp\",lambda=k*A.t*B.t,sub1=1,sub2=1);\n"
     "  PetriNets.Stochastic.TS0_0 t3(dis=\"exp\",lambda=2,);\n"
     "equation\n"
     "  connect(t1.outPlaces1,B.inTransition1);\n"
     "  connect(A.outTransition1,t1.inPlaces1);\n"
     "  connect(B.outTransition1,t1.inPlaces2);\n"
     "  connect(A.outTransition2,t2.inPlaces1);\n"
     "  connect(B.outTransition2,t2.inPlaces2);\n"
     "end net;"},
    {"continuous", kCPN, Continuous, true,
     "import \"PetriNetsDym.mo\";\n"
     "model net\n"
     "  parameter Real k=0.1;\n"
     "  PetriNets.Continuous.PC0_1 A(num_tokens_start=10);\n"
     "  PetriNets.Continuous.PC1_1 B(num_tokens_start=0);\n"
     "  PetriNets.Continuous.PC1_0 C(num_tokens_start=0);\n"
     "  PetriNets.Continuous.TC1_1 t1(add1=k*A.t,sub1=k*A.t);\n"
     "  PetriNets.Continuous.TC1_1 t2(add1=k*B.t+1,sub1=2*(k*B.t+1));\n"
     "equation\n"
     "  connect(t1.outPlaces1,B.inTransition1);\n"
     "  connect(A.outTransition1,t1.inPlaces1);\n"
     "  connect(t2.outPlaces1,C.inTransition1);\n"
     "  connect(B.outTransition1,t2.inPlaces1);\n"
     "end net;"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    Net l_cNet(l_rCase.netclass);
    l_rCase.fixture(l_cNet);
    KR_ExportModelica l_cRoutine;
    KR_ExportModelica::Simulation l_cSimulation;
    l_cSimulation.m_bGenerate = l_rCase.script;
    l_cRoutine.SetSimulation(l_cSimulation);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(l_rCase.model, Written(l_cRoutine, l_cNet, l_cDir.file("net.mo")));
    EXPECT_EQ(l_rCase.script, wxFileExists(wxString::FromUTF8(l_cDir.file("net.mos"))));
    if (l_rCase.script) {
      EXPECT_EQ(l_pchScript, ReadFile(l_cDir.file("net.mos")));
    }
    if (l_rCase.fixture == Hybrid) {
      // One warning names every node and arc the model has no component or connector for.
      EXPECT_TRUE(l_cLog.Contains("Modelica has no form for these parts of the net: the reset arc from P2 to ti is "
                                  "left out; the scheduled transition tp is left out; the arc from P1 to tp is left "
                                  "out."));
    }
  }
}

namespace {

// The connector counts a component's class declares ("PD1_2 P1" has one input and two output
// connectors), by component name.
std::map<std::string, std::pair<int, int>> DeclaredConnectors(const std::string& p_sModel) {
  std::map<std::string, std::pair<int, int>> l_mDeclared;
  const std::regex l_cComponent("\n  PetriNets\\.[A-Za-z]+\\.(?:PD|PC|TC|TS|TD)([0-9]+)_([0-9]+) ([^ (]+)\\(");
  for (std::sregex_iterator l_it(p_sModel.begin(), p_sModel.end(), l_cComponent), l_itEnd; l_it != l_itEnd; ++l_it)
    l_mDeclared[(*l_it)[3]] = {std::stoi((*l_it)[1]), std::stoi((*l_it)[2])};
  return l_mDeclared;
}

// The connectors the connect lines use, by component name.
std::map<std::string, std::pair<int, int>> ConnectedConnectors(const std::string& p_sModel) {
  std::map<std::string, std::pair<int, int>> l_mUsed;
  const std::regex l_cConnect("\n  connect\\(([^.]+)\\.out[A-Za-z]+[0-9]+,([^.]+)\\.in[A-Za-z]+[0-9]+\\);");
  for (std::sregex_iterator l_it(p_sModel.begin(), p_sModel.end(), l_cConnect), l_itEnd; l_it != l_itEnd; ++l_it) {
    ++l_mUsed[(*l_it)[1]].second;
    ++l_mUsed[(*l_it)[2]].first;
  }
  return l_mUsed;
}

}  // namespace

// Every component declares exactly the connectors its connect lines use: the arcs of the
// scheduled transition (not written) and the lone reset and modifier arcs count for no node.
TEST(ExportModelica, EveryComponentDeclaresTheConnectorsItsConnectLinesUse) {
  const std::pair<wxString, void (*)(Net&)> l_aNets[] = {{kHPN, Hybrid}, {kSPN, Stochastic}, {kCPN, Continuous}};
  for (const auto& l_rNet : l_aNets) {
    SCOPED_TRACE(l_rNet.first.utf8_string());
    korvel_test::TempDir l_cDir;
    Net l_cNet(l_rNet.first);
    l_rNet.second(l_cNet);
    KR_ExportModelica l_cRoutine;
    const std::string l_sModel = Written(l_cRoutine, l_cNet, l_cDir.file("net.mo"));
    const std::map<std::string, std::pair<int, int>> l_mDeclared = DeclaredConnectors(l_sModel);
    std::map<std::string, std::pair<int, int>> l_mUsed = ConnectedConnectors(l_sModel);
    ASSERT_FALSE(l_mDeclared.empty()) << l_sModel;
    for (const auto& l_rComponent : l_mDeclared) {
      SCOPED_TRACE(l_rComponent.first);
      EXPECT_EQ(l_rComponent.second, l_mUsed[l_rComponent.first]) << l_sModel;
    }
    EXPECT_EQ(l_mDeclared.size(), l_mUsed.size()) << "a connect line names no component\n" << l_sModel;
  }
}

namespace {

// Names that would end a string or a statement, open a comment, or are words of the language.
void CodeLikeNames(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k\";//"), wxT("double"), wxT("0.5"));
  p_rNet.Constant(1, wxT("equation"), wxT("double"), wxT("2"));
  KR_DS_Node* l_pcP = p_rNet.Node(wxT("Place"), 0, wxT("p\";system(\"touch x\");//"), wxT("3"));
  KR_DS_Node* l_pcC = p_rNet.Node(wxT("Place, Continuous"), 1, wxT("c/*\n;"), wxT("2.5"));
  KR_DS_Node* l_pcTc = p_rNet.Node(wxT("Transition, Continuous"), 0, wxT("end"));
  KR_DS_Node* l_pcTs = p_rNet.Node(wxT("Transition"), 1, wxT("t s;model"));
  Net::SetCell(l_pcTc, wxT("FunctionList"), 1, wxT("MassAction(2)"));
  Net::SetCell(l_pcTs, wxT("FunctionList"), 1, wxT("MassAction(2)"));
  p_rNet.Edge(wxT("Edge"), l_pcC, l_pcTc, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcP, l_pcTs, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcTs, l_pcP, wxT("1"));
}

// What a structural reading of the model finds wrong, one line each: every line is the
// header, the model's first or last line, a parameter, a component or a connect line of the
// forms the writer makes; every name is an identifier and no word of the language; the only
// string is the distribution's, and no comment is opened.
std::string ModelProblems(const std::string& p_sModel) {
  static const std::set<std::string> s_setWords = {
      "algorithm", "and",    "annotation", "block",     "class",  "connect", "connector", "constant", "der",
      "else",      "end",    "equation",   "extends",   "false",  "for",     "function",  "if",       "import",
      "in",        "input",  "model",      "not",       "or",     "output",  "package",   "parameter", "record",
      "then",      "true",   "type",       "when",      "while",  "Real",    "time"};
  const std::string l_sId = "([A-Za-z_][A-Za-z0-9_]*)";
  const std::regex l_cHeader("import \"PetriNetsDym\\.mo\";|model " + l_sId + "|equation|end " + l_sId + ";|");
  const std::regex l_cParameter("  parameter Real " + l_sId + "=([^;\"/]*);");
  const std::regex l_cComponent("  PetriNets\\.(Discrete|Continuous|Stochastic)\\.(PD|PC|TC|TS|TD)[0-9]+_[0-9]+ " + l_sId +
                                "\\((dis=\"exp\",)?([^;\"/]*)\\);");
  const std::regex l_cConnect("  connect\\(" + l_sId + "\\.[A-Za-z]+[0-9]+," + l_sId + "\\.[A-Za-z]+[0-9]+\\);");
  std::string l_sProblems;
  std::istringstream l_cLines(p_sModel);
  std::string l_sLine;
  while (std::getline(l_cLines, l_sLine)) {
    std::smatch l_cMatch;
    std::vector<std::string> l_vNames;
    if (std::regex_match(l_sLine, l_cMatch, l_cParameter)) {
      l_vNames = {l_cMatch[1]};
    } else if (std::regex_match(l_sLine, l_cMatch, l_cComponent)) {
      l_vNames = {l_cMatch[3]};
    } else if (std::regex_match(l_sLine, l_cMatch, l_cConnect)) {
      l_vNames = {l_cMatch[1], l_cMatch[2]};
    } else if (!std::regex_match(l_sLine, l_cMatch, l_cHeader)) {
      l_sProblems += "not a line of the model: " + l_sLine + "\n";
    }
    for (const std::string& l_sName : l_vNames)
      if (s_setWords.count(l_sName)) l_sProblems += "a word of the language as a name: " + l_sLine + "\n";
  }
  return l_sProblems;
}

}  // namespace

// Names that look like code become identifiers of the model: every line reads as the model's
// own, the components and their connect lines agree, the rates name the places as printed
// and the script names the model file in a closed string.
TEST(ExportModelica, NamesThatLookLikeCodeBecomeIdentifiers) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kHPN);
  CodeLikeNames(l_cNet);
  KR_ExportModelica l_cRoutine;
  const std::string l_sModel = Written(l_cRoutine, l_cNet, l_cDir.file("a\"b.mo"));
  EXPECT_EQ("", ModelProblems(l_sModel)) << l_sModel;
  EXPECT_EQ(DeclaredConnectors(l_sModel), ConnectedConnectors(l_sModel)) << l_sModel;
  EXPECT_EQ(4u, DeclaredConnectors(l_sModel).size()) << l_sModel;
  EXPECT_NE(std::string::npos, l_sModel.find("lambda=2*p__system__touch_x_____.t,")) << l_sModel;
  EXPECT_NE(std::string::npos, l_sModel.find("(sub1=2*c____.t)")) << l_sModel;
  EXPECT_NE(std::string::npos, l_sModel.find("\n  parameter Real k____=0.5;\n")) << l_sModel;
  EXPECT_NE(std::string::npos, l_sModel.find("\n  parameter Real equation_1=2;\n")) << l_sModel;
  EXPECT_NE(std::string::npos, ReadFile(l_cDir.file("a\"b.mos")).find("\nloadFile(\"a\\\"b.mo\");\n"));
}

TEST(ExportModelica, TheModelIsNamedAsAnIdentifierAndTheScriptLiesBesideIt) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kCPN);
  Continuous(l_cNet);
  KR_ExportModelica l_cRoutine;
  korvel_test::LogCapture l_cLog;
  const std::string l_sModel = Written(l_cRoutine, l_cNet, l_cDir.file("a.b.mo"));
  EXPECT_EQ(0u, l_sModel.find("import \"PetriNetsDym.mo\";\nmodel a_b\n")) << l_sModel;
  EXPECT_EQ(l_sModel.size() - 9, l_sModel.rfind("\nend a_b;")) << l_sModel;
  EXPECT_EQ("cd(\" \");\t//select the path where the Model and the library are \n"
            "loadFile(\"PetriNets.mo\");\nloadFile(\"a.b.mo\");\n"
            "simulate(a_b, startTime=0, stopTime=100, numberOfIntervals=100, tolerance=1e-4, method=\"dassl\");",
            ReadFile(l_cDir.file("a.b.mos")));
  // Exported again, the same net gives the same files.
  EXPECT_EQ(l_sModel, Written(l_cRoutine, l_cNet, l_cDir.file("a.b.mo")));
  // Without the script only the model is written.
  KR_ExportModelica::Simulation l_cNoScript;
  l_cNoScript.m_bGenerate = false;
  l_cRoutine.SetSimulation(l_cNoScript);
  korvel_test::TempDir l_cOther;
  EXPECT_EQ(l_sModel, Written(l_cRoutine, l_cNet, l_cOther.file("a.b.mo")));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_cOther.file("a.b.mos"))));
}

// A failure of the model or of its script leaves both files as they were, byte for byte, and
// nothing beside them: a model that is refused, a model that cannot be put in place, and a
// script that cannot, after the model was (which is then put back); where there were no files,
// none is left. A folder in the script's place keeps the model too.
TEST(ExportModelica, AFailedExportLeavesTheModelAndTheScriptAsTheyWere) {
  const std::string kOldModel = "old model\r\n\x01", kOldScript = "old script";
  const struct {
    const char* m_pchWhat;
    bool m_bBroken;
    int m_nRename;
    const char* m_pchError;
  } l_aCases[] = {
      {"a model that is refused", true, 0, "l_pcTable is NULL"},
      {"a model that cannot be put in place", false, 1, "could not be replaced"},
      {"a script that cannot be put in place", false, 2, "Cannot write the simulation file"},
  };
  for (const auto& l_rCase : l_aCases)
    for (bool l_bOld : {true, false}) {
      SCOPED_TRACE(std::string(l_rCase.m_pchWhat) + (l_bOld ? ", over old files" : ", in an empty folder"));
      korvel_test::TempDir l_cDir;
      const std::string l_sModel = l_cDir.file("net.mo"), l_sScript = l_cDir.file("net.mos");
      if (l_bOld) {
        std::ofstream(l_sModel, std::ios::binary) << kOldModel;
        std::ofstream(l_sScript, std::ios::binary) << kOldScript;
      }
      Net l_cNet(kSPN);
      Stochastic(l_cNet);
      if (l_rCase.m_bBroken) {
        KR_DS_Node* l_pcT4 = l_cNet.Node(wxT("Transition"), 3, wxT("t4"));
        delete l_pcT4->RemoveAttribute(l_pcT4->GetAttribute(wxT("FunctionList")));
      }
      KR_ExportModelica l_cRoutine;
      if (l_rCase.m_nRename) FailRename(l_rCase.m_nRename);
      EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sModel)));
      KR_AtomicFile::SetFault(nullptr);
      EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxString::FromUTF8(l_rCase.m_pchError)))
          << l_cRoutine.GetLastError();
      if (l_bOld) {
        EXPECT_EQ(kOldModel, ReadFile(l_sModel));
        EXPECT_EQ(kOldScript, ReadFile(l_sScript));
        EXPECT_EQ((std::vector<std::string>{"net.mo", "net.mos"}), FilesIn(l_cDir.path()));
      } else {
        EXPECT_EQ(std::vector<std::string>(), FilesIn(l_cDir.path()));
      }
    }
  korvel_test::TempDir l_cDir;
  const std::string l_sModel = l_cDir.file("net.mo");
  std::ofstream(l_sModel, std::ios::binary) << kOldModel;
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_cDir.file("net.mos"))));
  Net l_cNet(kSPN);
  Stochastic(l_cNet);
  KR_ExportModelica l_cRoutine;
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sModel)));
  EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxT("Cannot write the simulation file"))) << l_cRoutine.GetLastError();
  EXPECT_EQ(kOldModel, ReadFile(l_sModel));
  EXPECT_EQ((std::vector<std::string>{"net.mo", "net.mos/"}), FilesIn(l_cDir.path()));
  // And once the way is free, both are written.
  ASSERT_TRUE(wxRmdir(wxString::FromUTF8(l_cDir.file("net.mos"))));
  EXPECT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sModel))) << l_cRoutine.GetLastError();
  EXPECT_EQ(0u, ReadFile(l_sModel).find("import \"PetriNetsDym.mo\";\nmodel net\n"));
  EXPECT_EQ(0u, ReadFile(l_cDir.file("net.mos")).find("cd(\" \");"));
  EXPECT_EQ((std::vector<std::string>{"net.mo", "net.mos"}), FilesIn(l_cDir.path()));
}

// Delays and arc weights are values of the model, checked as the constants are: numbers, the
// constants by their printed names and places by their tokens are written, anything else is
// refused with its owner named and no file.
TEST(ExportModelica, DelaysAndWeightsAreValuesNeverCode) {
  const struct {
    const char* m_pchDelay;
    const char* m_pchWeight;
    const char* m_pchWritten;  // the deterministic transition's line, or the start of the error
    bool m_bWritten;
  } l_aCases[] = {
      {"2*k", "k+1", "  PetriNets.Discrete.TD1_0 td(delay=2*k,sub1=k+1);", true},
      {".5", "P", "  PetriNets.Discrete.TD1_0 td(delay=0.5,sub1=P.t);", true},
      {"3);system(\"rm -rf x\");(", "1", "The value of the delay of transition td is not a number", false},
      {"3", "abs(P)", "The value of the weight of the arc from P to td is not a number", false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDelay + std::string(" / ") + l_rCase.m_pchWeight);
    korvel_test::TempDir l_cDir;
    Net l_cNet(kSPN);
    l_cNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
    KR_DS_Node* l_pcP = l_cNet.Node(wxT("Place"), 0, wxT("P"), wxT("3"));
    KR_DS_Node* l_pcTd = l_cNet.Node(wxT("Deterministic Transition"), 1, wxT("td"));
    Net::SetCell(l_pcTd, wxT("DelayList"), 1, wxString::FromUTF8(l_rCase.m_pchDelay));
    l_cNet.Edge(wxT("Edge"), l_pcP, l_pcTd, wxString::FromUTF8(l_rCase.m_pchWeight));
    KR_ExportModelica l_cRoutine;
    KR_ExportModelica::Simulation l_cSimulation;
    l_cSimulation.m_bGenerate = false;
    l_cRoutine.SetSimulation(l_cSimulation);
    const std::string l_sFile = l_cDir.file("net.mo");
    ASSERT_EQ(l_rCase.m_bWritten, l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile)))
        << l_cRoutine.GetLastError();
    if (l_rCase.m_bWritten) {
      EXPECT_NE(std::string::npos, ReadFile(l_sFile).find(l_rCase.m_pchWritten)) << ReadFile(l_sFile);
    } else {
      EXPECT_EQ(0u, l_cRoutine.GetLastError().utf8_string().find(l_rCase.m_pchWritten))
          << l_cRoutine.GetLastError().utf8_string();
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
    }
  }
}

namespace {

// A continuous ring of n places and n transitions at MassAction(k): place i feeds transition i,
// which feeds place i+1.
void Ring(Net& p_rNet, long p_nSize) {
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
  std::vector<KR_DS_Node*> l_vPlaces;
  for (long l_n = 0; l_n < p_nSize; ++l_n)
    l_vPlaces.push_back(p_rNet.Node(wxT("Place, Continuous"), l_n, wxString::Format(wxT("P%ld"), l_n), wxT("1")));
  for (long l_n = 0; l_n < p_nSize; ++l_n) {
    KR_DS_Node* l_pcTransition =
        p_rNet.Node(wxT("Transition, Continuous"), p_nSize + l_n, wxString::Format(wxT("T%ld"), l_n));
    Net::SetCell(l_pcTransition, wxT("FunctionList"), 1, wxT("MassAction(k)"));
    p_rNet.Edge(wxT("Edge"), l_vPlaces[size_t(l_n)], l_pcTransition, wxT("1"));
    p_rNet.Edge(wxT("Edge"), l_pcTransition, l_vPlaces[size_t(l_n + 1) % size_t(p_nSize)], wxT("1"));
  }
}

const char* const kCancelled = "The Modelica export was cancelled; nothing is written.";

KR_DS_Node* First(Net& p_rNet, const wxString& p_sClass) {
  return p_rNet.graph->GetNodeclass(p_sClass)->GetElements()->front();
}

}  // namespace

// Every transition's rate is its own mass action, k times the tokens of the place before it:
// read for all transitions of one write, the rates keep to their own places.
TEST(ExportModelica, EachRateOfARingReadsItsOwnPlace) {
  const long kSize = 40;
  korvel_test::TempDir l_cDir;
  Net l_cNet(kCPN);
  Ring(l_cNet, kSize);
  KR_ExportModelica l_cRoutine;
  const std::string l_sModel = Written(l_cRoutine, l_cNet, l_cDir.file("ring.mo"));
  for (long l_n = 0; l_n < kSize; ++l_n) {
    const std::string l_sRate = "k*P" + std::to_string(l_n) + ".t";
    EXPECT_NE(std::string::npos, l_sModel.find("\n  PetriNets.Continuous.TC1_1 T" + std::to_string(l_n) + "(add1=" + l_sRate +
                                              ",sub1=" + l_sRate + ");\n"))
        << l_n << "\n" << l_sModel;
  }
}

// The write tells the progress the export layer gives it (the export dialog shows it in a window
// with Cancel) its stages in their order, the share done growing from 0 and staying below 1,
// about once per hundredth of the transitions and of the places. A stop asked at the first
// report of any stage, or halfway, cancels the export: the write gives false without an error,
// nothing more is told, the log says so and logs no failure, the previous model and script stay
// and no other file is left in the folder; a new model is not made at all, nor its script.
TEST(ExportModelica, TheProgressTellsTheStagesAndAStopWritesNothing) {
  const std::vector<std::string> kStages = {"Writing the transitions", "Writing the places", "Writing the file"};
  korvel_test::TempDir l_cDir;
  Net l_cNet(kCPN);
  Ring(l_cNet, 300);
  KR_ExportModelica l_cRoutine;
  ProgressLog l_cReports;
  KR_ExportContext l_cContext = KR_ExportManager::Context(&l_cNet.doc);
  l_cContext.m_fProgress = l_cReports.Keeper();
  const std::string l_sFile = l_cDir.file("ring.mo");
  ASSERT_TRUE(l_cRoutine.Write(l_cContext, wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  const std::string l_sModel = ReadFile(l_sFile), l_sScript = ReadFile(l_cDir.file("ring.mos"));
  EXPECT_EQ(kStages, l_cReports.Stages());
  for (const std::string& l_sStage : {kStages[0], kStages[1]}) {
    EXPECT_LE(50u, l_cReports.CountOf(l_sStage)) << l_sStage;
    EXPECT_GE(200u, l_cReports.CountOf(l_sStage)) << l_sStage;
  }

  ExpectEachStopCancels(
      l_cReports, l_cContext,
      [&](const std::string& p_sTarget) { return l_cRoutine.Write(l_cContext, wxString::FromUTF8(p_sTarget)); },
      l_cRoutine, kCancelled, l_sFile, l_cDir.file("fresh.mo"), [&] {
        EXPECT_EQ(l_sModel, ReadFile(l_sFile));
        EXPECT_EQ(l_sScript, ReadFile(l_cDir.file("ring.mos")));
        EXPECT_EQ((std::vector<std::string>{"ring.mo", "ring.mos"}), FilesIn(l_cDir.path()));
      });
  // The stops hold nothing back: the next write is whole again.
  l_cContext.m_fProgress = nullptr;
  EXPECT_TRUE(l_cRoutine.Write(l_cContext, wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  EXPECT_FALSE(l_cRoutine.IsCancelled());
  EXPECT_EQ(l_sModel, ReadFile(l_sFile));
}

// Each failure of a write is said once in the log, at error level, whether the write stops at
// it (the script cannot be written, a value it cannot take) or goes on to its end and is refused
// there (a rate that cannot be read, a weight that is no value).
TEST(ExportModelica, AFailureIsLoggedOnce) {
  const struct {
    const char* m_pchWhat;
    std::function<void(Net&)> m_fBreak;
    const char* m_pchError;
    bool m_bScriptFails;
  } l_aCases[] = {
      {"an unreadable rate",
       [](Net& p_rNet) { Net::SetCell(First(p_rNet, wxT("Transition, Continuous")), wxT("FunctionList"), 1, wxT("k*(")); },
       "The rate function of transition t1 cannot be read: k*(", false},
      {"a weight that is no value",
       [](Net& p_rNet) {
         KR_DS_Node* l_pcT2 = p_rNet.graph->GetNodeclass(wxT("Transition, Continuous"))->GetElements()->back();
         p_rNet.Edge(wxT("Edge"), First(p_rNet, wxT("Place, Continuous")), l_pcT2, wxT("abs(A)"));
       },
       "The value of the weight of the arc from A to t2 is not a number", false},
      {"a script that cannot be written", [](Net&) {}, "Cannot write the simulation file", true},
      {"a value the script cannot take", [](Net&) {}, "The End Time is not a number: abc", false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    korvel_test::TempDir l_cDir;
    Net l_cNet(kCPN);
    Continuous(l_cNet);
    l_rCase.m_fBreak(l_cNet);
    KR_ExportModelica l_cRoutine;
    if (std::string(l_rCase.m_pchError).find("End Time") != std::string::npos) {
      KR_ExportModelica::Simulation l_cSimulation;
      l_cSimulation.m_sEnd = wxT("abc");
      l_cRoutine.SetSimulation(l_cSimulation);
    }
    korvel_test::LogCapture l_cLog;
    if (l_rCase.m_bScriptFails) FailRename(2);
    EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_cDir.file("net.mo"))));
    KR_AtomicFile::SetFault(nullptr);
    EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxString::FromUTF8(l_rCase.m_pchError))) << l_cRoutine.GetLastError();
    EXPECT_EQ(1u, l_cLog.Count(l_rCase.m_pchError, wxLOG_Error));
  }
}

namespace {

class ModelicaExportMenu : public DocumentTest {
 protected:
  // File/Export in the document's window with "Export to Modelica " chosen and the file named.
  void ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sFile) {
    korvel_test::PushMultiChoiceAnswer({"Export to Modelica "});
    korvel_test::PushDialogAction(export_test::Answer(p_sFile));
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  }
  // File/Export of the document with "Export to Modelica " chosen, the model file named and the
  // page "Simulation" shown; p_fOnPage types into its four fields and presses the buttons.
  void ExportFromTheSimulationPage(
      KR_MDI_Doc* p_pcDoc, const std::string& p_sModel,
      const std::function<void(KR_DLG_ExportProperties*, const std::vector<wxTextCtrl*>&)>& p_fOnPage);
};

}  // namespace

// File/Export of a ring of 2,000 places shows its progress in a window of its own, stage after
// stage; Cancel pressed there while the transitions are written stops the export: the model and
// the script it was to replace stay, none is made where there was none, no failure is reported
// and the log says the export was cancelled.
TEST_F(ModelicaExportMenu, CancelInTheProgressWindowKeepsTheOldFiles) {
  const std::string l_sNet = m_cDir.file("ring.cpn");
  {
    Net l_cNet(kCPN);
    Ring(l_cNet, 2000);
    ASSERT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(l_sNet), false));
  }
  ASSERT_TRUE(Start({l_sNet}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  korvel_test::TakeShownDialogs();
  {
    ProgressWatch l_cWatch("");
    ExportThroughMenu(Docs()[0], m_cDir.file("ring.mo"));
    EXPECT_EQ((std::vector<std::string>{"Writing the transitions", "Writing the places", "Writing the file"}),
              l_cWatch.m_vTexts);
  }
  korvel_test::TakeShownDialogs();
  const std::string l_sModel = ReadFile(m_cDir.file("ring.mo")), l_sScript = ReadFile(m_cDir.file("ring.mos"));
  ASSERT_NE(std::string::npos, l_sModel.find(" T1999(add1=k*P1999.t,sub1=k*P1999.t);"));
  for (const std::string l_sTarget : {"ring", "other"}) {
    SCOPED_TRACE(l_sTarget);
    ProgressWatch l_cWatch("Writing the transitions");
    korvel_test::LogCapture l_cLog;
    // The files there are to be replaced: Yes.
    if (l_sTarget == "ring") korvel_test::PushDialogAnswer(wxID_YES);
    ExportThroughMenu(Docs()[0], m_cDir.file(l_sTarget + ".mo"));
    EXPECT_TRUE(l_cWatch.m_bPressed);
    EXPECT_EQ(1u, l_cLog.Count(kCancelled, wxLOG_Message));
    EXPECT_TRUE(l_cLog.Contains("Export cancelled after"));
    EXPECT_FALSE(l_cLog.Contains("Export failed after"));
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_EQ(std::string::npos, l_rShown.message.find("failed")) << l_rShown.message;
    EXPECT_EQ(l_sModel, ReadFile(m_cDir.file("ring.mo")));
    EXPECT_EQ(l_sScript, ReadFile(m_cDir.file("ring.mos")));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("other.mo"))));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("other.mos"))));
  }
  Docs()[0]->Modify(false);
}

namespace {

// The check box and the four fields of the page "Simulation": Start Time, End Time, Simulation
// Interval and Tolerance.
bool SimulationFields(wxDialog* p_pcDialog, std::vector<wxTextCtrl*>* p_pvFields) {
  auto* l_pcScript = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByLabel(wxT("Generate Simulation File"), p_pcDialog));
  if (!l_pcScript) return false;
  for (wxWindow* l_pcChild : l_pcScript->GetParent()->GetChildren())
    if (auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcChild)) p_pvFields->push_back(l_pcField);
  return p_pvFields->size() == 4;
}

// The messages of the boxes shown since the last look whose caption is "Notification".
std::vector<std::string> Notifications() {
  std::vector<std::string> l_vMessages;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (l_rShown.title == "Notification") l_vMessages.push_back(l_rShown.message);
  return l_vMessages;
}

void ModelicaExportMenu::ExportFromTheSimulationPage(
    KR_MDI_Doc* p_pcDoc, const std::string& p_sModel,
    const std::function<void(KR_DLG_ExportProperties*, const std::vector<wxTextCtrl*>&)>& p_fOnPage) {
  korvel_test::PushMultiChoiceAnswer({"Export to Modelica "});
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sModel));
    ASSERT_TRUE(export_test::ShowPage(p_pcDialog, "Simulation"));
    std::vector<wxTextCtrl*> l_vFields;
    ASSERT_TRUE(SimulationFields(p_pcDialog, &l_vFields));
    p_fOnPage(l_pcDialog, l_vFields);
  });
  ViewOf(p_pcDoc)->GetChildframe()->Activate();
  Settle();
  EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
}

}  // namespace

// The page "Simulation" takes the four values as numbers where they are typed: a value that is
// no number, an end not after the start, a number of intervals that is no whole number above 0
// or a tolerance that is no number above 0 is refused in a box naming the field, and the dialog
// stays open with nothing written; numbers typed with blanks around them go into the script.
TEST_F(ModelicaExportMenu, TheSimulationValuesAreNumbersOrRefusedNamingTheField) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  const std::string l_sModel = m_cDir.file("enzyme.mo");
  const struct {
    size_t m_nField;
    const char* m_pchTyped;
    const char* m_pchMessage;
  } l_aRefused[] = {
      {1, "abc", "The End Time is not a number: abc"},
      {1, "", "The End Time is not a number: "},
      {0, "0x10", "The Start Time is not a number: 0x10"},
      {0, "1e999", "The Start Time is not a number: 1e999"},
      {1, "-5", "The End Time must come after the Start Time: -5 is not after 0"},
      {1, "0", "The End Time must come after the Start Time: 0 is not after 0"},
      {2, "2.5", "The Simulation Interval is not a whole number above 0: 2.5"},
      {2, "0", "The Simulation Interval is not a whole number above 0: 0"},
      {2, "99999999999", "The Simulation Interval is not a whole number above 0: 99999999999"},
      {3, "-1e-4", "The Tolerance is not a number above 0: -1e-4"},
      {3, "1e-4, method=\"euler\"", "The Tolerance is not a number above 0: 1e-4, method=\"euler\""},
  };
  const char* const l_apchDefaults[] = {"0", "100", "100", "1e-4"};
  ExportFromTheSimulationPage(l_pcDoc, l_sModel, [&](KR_DLG_ExportProperties* l_pcDialog,
                                                      const std::vector<wxTextCtrl*>& l_vFields) {
    for (const auto& l_rCase : l_aRefused) {
      SCOPED_TRACE(l_rCase.m_pchTyped);
      ASSERT_TRUE(export_test::TypeInto(l_vFields[l_rCase.m_nField], l_rCase.m_pchTyped))
          << l_vFields[l_rCase.m_nField]->GetValue();
      export_test::Press(l_pcDialog, wxID_OK);
      EXPECT_EQ(std::vector<std::string>{l_rCase.m_pchMessage}, Notifications());
      EXPECT_TRUE(l_pcDialog->IsModal());
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sModel)));
      ASSERT_TRUE(export_test::TypeInto(l_vFields[l_rCase.m_nField], l_apchDefaults[l_rCase.m_nField]));
    }
    ASSERT_TRUE(export_test::TypeInto(l_vFields[0], " -2.5 "));
    ASSERT_TRUE(export_test::TypeInto(l_vFields[1], "5E1"));
    ASSERT_TRUE(export_test::TypeInto(l_vFields[2], " 250"));
    ASSERT_TRUE(export_test::TypeInto(l_vFields[3], ".001"));
    export_test::Press(l_pcDialog, wxID_OK);
    EXPECT_FALSE(l_pcDialog->IsModal());
  });
  EXPECT_EQ(std::vector<std::string>(), Notifications());
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("enzyme.mos"))
                                   .find("simulate(enzyme, startTime=-2.5, stopTime=5E1, numberOfIntervals=250, "
                                         "tolerance=.001, method=\"dassl\");"))
      << ReadFile(m_cDir.file("enzyme.mos"));
  EXPECT_EQ(0u, ReadFile(l_sModel).find("import \"PetriNetsDym.mo\";\nmodel enzyme\n"));
}

// Cancel after an OK that the page refused leaves the net as it was before the dialog opened:
// the function set chosen in the dialog, which the refused OK had made the net's, is the one of
// before again, and no file is written.
TEST_F(ModelicaExportMenu, CancelAfterARefusedOkLeavesTheNetAsItWas) {
  const std::string l_sNet = m_cDir.file("sets.cpn");
  {
    Net l_cNet(kCPN);
    Continuous(l_cNet);
    for (KR_DS_Node* l_pcTransition : *l_cNet.graph->GetNodeclass(wxT("Transition, Continuous"))->GetElements()) {
      auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
      ASSERT_NE(nullptr, l_pcRates);
      const unsigned l_nRow = l_pcRates->AppendEmptyRow();
      l_pcRates->SetCell(l_nRow, 0, wxT("Fast"));
      l_pcRates->SetCell(l_nRow, 1, wxT("2*k"));
    }
    ASSERT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(l_sNet), false));
  }
  ASSERT_TRUE(Start({l_sNet}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  const std::string l_sModel = m_cDir.file("sets.mo");
  KR_DS_ColListAttribute* l_pcTable = nullptr;
  korvel_test::PushMultiChoiceAnswer({"Export to Modelica "});
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sModel));
    for (const auto& l_rChoice : l_pcDialog->GetAttributeChoices())
      if (l_rChoice.first->GetName() == wxT("FunctionList")) {
        l_pcTable = l_rChoice.first;
        ASSERT_EQ(2u, l_rChoice.second->GetCount());
        l_rChoice.second->SetSelection(1);
      }
    ASSERT_NE(nullptr, l_pcTable);
    ASSERT_EQ(0u, l_pcTable->GetActiveList());
    ASSERT_TRUE(export_test::ShowPage(p_pcDialog, "Simulation"));
    std::vector<wxTextCtrl*> l_vFields;
    ASSERT_TRUE(SimulationFields(p_pcDialog, &l_vFields));
    ASSERT_TRUE(export_test::TypeInto(l_vFields[1], "abc"));
    export_test::Press(p_pcDialog, wxID_OK);
    EXPECT_EQ(std::vector<std::string>{"The End Time is not a number: abc"}, Notifications());
    ASSERT_TRUE(l_pcDialog->IsModal());
    export_test::Press(p_pcDialog, wxID_CANCEL);
  });
  ViewOf(l_pcDoc)->GetChildframe()->Activate();
  Settle();
  EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  ASSERT_NE(nullptr, l_pcTable);
  EXPECT_EQ(0u, l_pcTable->GetActiveList());
  EXPECT_FALSE(l_pcDoc->IsModified());
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sModel)));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("sets.mos"))));
}

// Over a model and script that exist, the page's values are checked before the question about
// replacing them: a refused End Time is told in its one box, without "Overwrite?". After a No
// to the question the dialog stays, with the files as they were, and the values typed then are
// the ones the next OK writes.
TEST_F(ModelicaExportMenu, TheValuesAreCheckedBeforeReplacingIsAsked) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  const std::string l_sModel = m_cDir.file("enzyme.mo"), l_sScript = m_cDir.file("enzyme.mos");
  korvel_test::WriteFile(l_sModel, "old model\n");
  korvel_test::WriteFile(l_sScript, "old script\n");
  // The captions of the boxes shown since the last look.
  auto l_fCaptions = [] {
    std::vector<std::string> l_vCaptions;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.message.empty()) l_vCaptions.push_back(l_rShown.title + ": " + l_rShown.message);
    return l_vCaptions;
  };
  ExportFromTheSimulationPage(l_pcDoc, l_sModel, [&](KR_DLG_ExportProperties* l_pcDialog,
                                                      const std::vector<wxTextCtrl*>& l_vFields) {
    ASSERT_TRUE(export_test::TypeInto(l_vFields[1], "abc"));
    export_test::Press(l_pcDialog, wxID_OK);
    EXPECT_EQ(std::vector<std::string>{"Notification: The End Time is not a number: abc"}, l_fCaptions());
    ASSERT_TRUE(l_pcDialog->IsModal());
    // A good value: now the question, answered No.
    ASSERT_TRUE(export_test::TypeInto(l_vFields[1], "20"));
    korvel_test::PushDialogAnswer(wxID_NO);
    export_test::Press(l_pcDialog, wxID_OK);
    const std::vector<std::string> l_vAsked = l_fCaptions();
    ASSERT_EQ(1u, l_vAsked.size());
    EXPECT_EQ(0u, l_vAsked[0].find("Overwrite?: ")) << l_vAsked[0];
    ASSERT_TRUE(l_pcDialog->IsModal());
    EXPECT_EQ("old model\n", ReadFile(l_sModel));
    EXPECT_EQ("old script\n", ReadFile(l_sScript));
    ASSERT_TRUE(export_test::TypeInto(l_vFields[1], "50"));
    korvel_test::PushDialogAnswer(wxID_YES);
    export_test::Press(l_pcDialog, wxID_OK);
    EXPECT_FALSE(l_pcDialog->IsModal());
  });
  const std::vector<std::string> l_vLast = l_fCaptions();
  ASSERT_EQ(1u, l_vLast.size());
  EXPECT_EQ(0u, l_vLast[0].find("Overwrite?: ")) << l_vLast[0];
  EXPECT_NE(std::string::npos, ReadFile(l_sScript).find("stopTime=50,")) << ReadFile(l_sScript);
  EXPECT_EQ(0u, ReadFile(l_sModel).find("import \"PetriNetsDym.mo\";\nmodel enzyme\n"));
}
