/*
 * Builds nets for checking exported equations and scripts, and runs the outside programs that
 * judge or evaluate the written files. EquationNet holds a document with a graph, and Chain, Ring
 * and ScriptNet fill it with fixed examples. WriteWith hands that document to an export routine.
 * The numbers then come as rows with the time first, from Octave through PlotRows, from the
 * built-in simulator through SimulatedRows or from Python through IntegratedSbml, and
 * ExpectSameRows compares two such sets. The verdict functions return an empty string for success
 * and the reason otherwise.
 */
#include "EquationNets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ConsumerControl.h"
#include "TestPaths.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"

#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>

namespace eq_test {

// Takes over the net class, which the member netclass keeps for as long as the net lives.
EquationNet::EquationNet(KR_DS_Netclass* p_pcNetclass) : netclass(p_pcNetclass) {
  graph = doc.SetGraph(new KR_DS_Graph(netclass.get()));
  // The graph is there already: this only names the document's net class.
  doc.InitGraph(netclass.get());
}

EquationNet::~EquationNet() = default;

KR_DS_Node* EquationNet::Node(const wxString& p_sClass, const char* p_pchName) {
  KR_DS_Node* l_pcNode = graph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_pchName), false);
  // Places of all kinds share one ID counter and everything else shares another. A discrete and
  // then a continuous place therefore get consecutive IDs, never the same one.
  const std::string l_sFamily = p_sClass.Contains(wxT("Place")) ? "place" : "transition";
  l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), ids[l_sFamily]++), false);
  return l_pcNode;
}

KR_DS_Node* EquationNet::ContPlace(const char* p_pchName, const char* p_pchMarking, bool p_bFixed) {
  KR_DS_Node* l_pcNode = Node(KR_DS_CONTINUOUS_PLACE, p_pchName);
  l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(wxString::FromUTF8(p_pchMarking), false);
  // Touched only on request, so the class's default stands otherwise.
  if (p_bFixed) dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")))->SetValue(true);
  return l_pcNode;
}

// The rate goes into the first row of the function table; column 1 holds the function text.
KR_DS_Node* EquationNet::ContTransition(const char* p_pchName, const char* p_pchRate) {
  KR_DS_Node* l_pcNode = Node(KR_DS_CONTINUOUS_TRANS, p_pchName);
  static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")))
      ->SetCell(0, 1, wxString::FromUTF8(p_pchRate));
  return l_pcNode;
}

KR_DS_Node* EquationNet::Place(const char* p_pchName, const char* p_pchMarking) {
  KR_DS_Node* l_pcNode = Node(KR_DS_DISCRETE_PLACE, p_pchName);
  l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(wxString::FromUTF8(p_pchMarking), false);
  return l_pcNode;
}

KR_DS_Node* EquationNet::Transition(const wxString& p_sClass, const char* p_pchName, const char* p_pchRate) {
  KR_DS_Node* l_pcNode = Node(p_sClass, p_pchName);
  // Null leaves the class's own default in place, while an empty string goes on and overwrites the
  // cell with nothing, as ScriptNet does for t3.
  if (!p_pchRate) return l_pcNode;
  const wxString l_sRate = wxString::FromUTF8(p_pchRate);
  // Which table a transition has depends on its class. Both names are tried, and one that is
  // missing or of another type is skipped.
  for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("Interval")}) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_pchTable));
    if (!l_pcTable) continue;
    // A table with more than two columns takes a pair, split at the first comma: "1,3" gives "1"
    // and "3", and "5" gives "5" and an empty second cell. With two columns the text stays whole,
    // commas included.
    if (l_pcTable->GetColCount() > 2) {
      l_pcTable->SetCell(0, 1, l_sRate.BeforeFirst(wxT(',')));
      l_pcTable->SetCell(0, 2, l_sRate.AfterFirst(wxT(',')));
    } else {
      l_pcTable->SetCell(0, 1, l_sRate);
    }
  }
  return l_pcNode;
}

void EquationNet::Constant(const char* p_pchName, const char* p_pchValue) {
  KR_DS_Metadata* l_pcConstant = graph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_pchName), false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxT("all"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
  l_pcConstant->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), ids["constant"]++), false);
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // Any default rows are dropped first, so the appended row is row 0 and the value below lands
  // beside "Main".
  l_pcList->Clear();
  l_pcList->SetCell(l_pcList->AppendEmptyRow(), 0, wxT("Main"));
  l_pcList->SetCell(0, 1, wxString::FromUTF8(p_pchValue));
}

void EquationNet::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchWeight, const wxString& p_sClass) {
  // The edge is made without drawings, so its ends are set as nodes in a separate step. Nets built
  // here have no line geometry for their arcs.
  KR_DS_Edge* l_pcEdge = graph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
  // The weight is text and may name a constant. An edge class without a multiplicity ignores it.
  if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
    l_pcWeight->SetValueString(wxString::FromUTF8(p_pchWeight), true);
}

// Builds A -> t1 -> B and, with p_bThird, goes on with B -> t2 -> C. With k = 0.1 and 10 on A,
// mass action starts t1 at rate 1. The arcs all have the same weight, so the sum over the places
// stays 10.
void Chain(EquationNet& p_rNet, bool p_bThird) {
  p_rNet.Constant("k", "0.1");
  KR_DS_Node* l_pcA = p_rNet.ContPlace("A", "10");
  KR_DS_Node* l_pcB = p_rNet.ContPlace("B", "0");
  KR_DS_Node* l_pcT1 = p_rNet.ContTransition("t1", "MassAction(k)");
  p_rNet.Arc(l_pcA, l_pcT1);
  p_rNet.Arc(l_pcT1, l_pcB);
  if (!p_bThird) return;
  KR_DS_Node* l_pcC = p_rNet.ContPlace("C", "0");
  KR_DS_Node* l_pcT2 = p_rNet.ContTransition("t2", "MassAction(k)");
  p_rNet.Arc(l_pcB, l_pcT2);
  p_rNet.Arc(l_pcT2, l_pcC);
}

void Ring(EquationNet& p_rNet, long p_nSize) {
  p_rNet.Constant("k", "0.5");
  std::vector<KR_DS_Node*> l_vPlaces;
  // All places come first, because the last transition leads back to the first place.
  for (long l_n = 0; l_n < p_nSize; ++l_n) l_vPlaces.push_back(p_rNet.ContPlace(("P" + std::to_string(l_n)).c_str(), "1"));
  for (long l_n = 0; l_n < p_nSize; ++l_n) {
    KR_DS_Node* l_pcTransition = p_rNet.ContTransition(("T" + std::to_string(l_n)).c_str(), "MassAction(k)");
    p_rNet.Arc(l_vPlaces[size_t(l_n)], l_pcTransition);
    // The modulo closes the ring: with size 3, T2 feeds P(3 % 3) = P0. Every place starts at 1 and
    // each transition runs at 0.5, so inflow equals outflow and the marking stays at 1.
    p_rNet.Arc(l_pcTransition, l_vPlaces[size_t(l_n + 1) % size_t(p_nSize)]);
  }
}

// Gathers the cases a script writer has to tell apart: each special kind of arc, an immediate
// transition, an empty rate, and a marking given by a constant. The rate of t1 is left to the
// caller.
void ScriptNet(EquationNet& p_rNet, const char* p_pchRate) {
  p_rNet.Constant("k", "0.00001");
  p_rNet.Constant("N", "3");
  KR_DS_Node* l_pcP1 = p_rNet.Place("p1", "2");
  // The name starts with a digit, which Octave doesn't allow in an identifier, so a script can't
  // use it unchanged. The marking N stands for 3.
  KR_DS_Node* l_pcP2 = p_rNet.Place("2a", "N");
  KR_DS_Node* l_pcT1 = p_rNet.Transition(KR_DS_STOCHASTIC_TRANS, "t1", p_pchRate);
  KR_DS_Node* l_pcI = p_rNet.Transition(KR_DS_IMMEDIATE_TRANS, "i", "5");
  KR_DS_Node* l_pcT3 = p_rNet.Transition(KR_DS_STOCHASTIC_TRANS, "t3", "");
  p_rNet.Arc(l_pcP1, l_pcT1, "2");
  p_rNet.Arc(l_pcP2, l_pcT3, "1");
  // A second arc between the same two nodes: together they take 1 + 2 = 3 tokens, so a writer that
  // kept only one of them would show.
  p_rNet.Arc(l_pcP2, l_pcT3, "2");
  p_rNet.Arc(l_pcP2, l_pcT1, "1", KR_DS_READ_EDGE);
  p_rNet.Arc(l_pcP1, l_pcI, "3", KR_DS_INHIBITOR_EDGE);
  p_rNet.Arc(l_pcP2, l_pcI, "2", KR_DS_EQUAL_EDGE);
  p_rNet.Arc(l_pcP1, l_pcT3, "4", KR_DS_RESET_EDGE);
  p_rNet.Arc(l_pcP2, l_pcI, "1", KR_DS_MODIFIER_EDGE);
  p_rNet.Arc(l_pcT1, l_pcP2, "1");
}

bool WriteWith(KR_ExportRoutine& p_rRoutine, EquationNet& p_rNet, const std::string& p_sFile) {
  return p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(p_sFile));
}

// A missing file gives an empty string, which PlotRows turns into no rows.
std::string ReadFile(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

void WriteFile(const std::string& p_sPath, const std::string& p_sText) {
  std::ofstream l_cOut(p_sPath, std::ios::binary);
  l_cOut << p_sText;
}

namespace {

std::string RunOctaveFile(const std::string& p_sFile, const std::string& p_sFunction) {
  korvel_test::TempDir l_cDir;
  // Octave finds a function by its file name, so the copy is named after the function whatever the
  // exported file is called.
  WriteFile(l_cDir.file(p_sFunction + ".m"), ReadFile(p_sFile));
  // DISPLAY is removed so that no window can open, and the time limit ends a script that hangs.
  // Output and errors both go to the log. The folder stands in single quotes, so its path must not
  // contain one.
  const std::string l_sCommand = "cd '" + l_cDir.path() + "' && env -u DISPLAY timeout 120 octave-cli --norc " +
                                 "--no-history --quiet --eval '" + p_sFunction + "' > octave.log 2>&1";
  const int l_nCode = std::system(l_sCommand.c_str());
  const std::string l_sLog = ReadFile(l_cDir.file("octave.log"));
  bool l_bError = l_nCode != 0;
  std::istringstream l_cIn(l_sLog);
  // Octave can report an error and still exit with 0, so the log is searched as well. Lines about
  // an error while preparing to exit are passed over, as they concern the shutdown and not the
  // function; a non-zero exit code still counts.
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);)
    if (l_sLine.find("error:") != std::string::npos && l_sLine.find("while preparing to exit") == std::string::npos)
      l_bError = true;
  return l_bError ? "exit code " + std::to_string(l_nCode) + ":\n" + l_sLog : std::string();
}

}  // namespace

std::string RunOctaveAsWritten(const std::string& p_sFile, const std::string& p_sFunction) {
  // A verdict that takes a broken function file as well says nothing of this one.
  const std::string l_sTaken = korvel_test::ControlTaken(
      "octave-cli", korvel_test::kBadOctave, [](const std::string& p_sPath) { return RunOctaveFile(p_sPath, "control"); });
  if (!l_sTaken.empty()) return l_sTaken;
  return RunOctaveFile(p_sFile, p_sFunction);
}

// Runs in the file's own folder, because pdflatex puts its output into the current one:
// "/tmp/a.tex" becomes folder "/tmp" and file "a.tex", and a bare name uses ".".
std::string PdflatexVerdict(const std::string& p_sPath) {
  const size_t l_nSlash = p_sPath.rfind('/');
  const std::string l_sFolder = l_nSlash == std::string::npos ? std::string(".") : p_sPath.substr(0, l_nSlash);
  const std::string l_sFile = l_nSlash == std::string::npos ? p_sPath : p_sPath.substr(l_nSlash + 1);
  return korvel_test::CommandVerdict("cd '" + l_sFolder + "' && timeout 120 pdflatex -interaction=nonstopmode -halt-on-error '" +
                                     l_sFile + "' >/dev/null 2>&1");
}

// Runs the statements with the plotting functions replaced by files in the same folder, which
// Octave prefers to its own. Nothing is drawn; the plotted data ends up in plot.txt for PlotRows.
// The result is 0 on success, and the log stays in p_rDir for the caller.
int RunOctave(const korvel_test::TempDir& p_rDir, const std::string& p_sStatements) {
  // t(:) turns the times into a column, so x needs one row for each time. Each call overwrites
  // plot.txt, so the last plot is the one that remains.
  WriteFile(p_rDir.file("plot.m"),
            "function plot (t, x)\n  d = [t(:) x];\n  save ('-ascii', '-double', 'plot.txt', 'd');\nend\n");
  WriteFile(p_rDir.file("available_graphics_toolkits.m"),
            "function t = available_graphics_toolkits ()\n  t = {'stub'};\nend\n");
  for (const char* l_pchStub : {"graphics_toolkit", "figure", "legend", "xlabel", "ylabel"})
    WriteFile(p_rDir.file(std::string(l_pchStub) + ".m"), std::string("function ") + l_pchStub + " (varargin)\nend\n");
  WriteFile(p_rDir.file("run.m"), p_sStatements + "\n");
  const std::string l_sCommand = "cd '" + p_rDir.path() + "' && timeout 120 octave-cli --norc --no-history --quiet " +
                                 "run.m > octave.log 2>&1";
  return std::system(l_sCommand.c_str());
}

// Splits each line at white space, so " 0 10 0" becomes {0, 10, 0}. Blank lines give no row.
std::vector<std::vector<double>> PlotRows(const korvel_test::TempDir& p_rDir) {
  std::vector<std::vector<double>> l_vRows;
  std::istringstream l_cIn(ReadFile(p_rDir.file("plot.txt")));
  std::string l_sLine;
  while (std::getline(l_cIn, l_sLine)) {
    std::istringstream l_cLine(l_sLine);
    std::vector<double> l_vRow;
    double l_d = 0;
    while (l_cLine >> l_d) l_vRow.push_back(l_d);
    if (!l_vRow.empty()) l_vRows.push_back(l_vRow);
  }
  return l_vRows;
}

std::vector<std::vector<double>> SimulatedRows(EquationNet& p_rNet) {
  krsim::CVODEContinuous l_cSim(2, 1);
  // Tight tolerances keep the simulator's own error small beside the one allowed in the
  // comparison.
  l_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-10"));
  l_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-12"));
  KR_DS_ContinuousNetLoader l_cLoader(p_rNet.graph, &l_cSim);
  // Constants are loaded before the places and transitions that may name them, and the connections
  // last, as they join the two.
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  l_cSim.m_dOutputStart = 0;
  l_cSim.m_dOutputEnd = 100;
  // One output per time unit from 0 to 100. The rows below use their index as the time, which
  // holds only for start 0 and step 1.
  l_cSim.m_dOutputStep = 100.0 / 100;
  std::vector<std::vector<double>> l_vRows;
  EXPECT_TRUE(l_cSim.Initialise(true));
  // Looks at the whole test, so an earlier failure also ends here with no rows.
  if (::testing::Test::HasFailure()) return l_vRows;
  double l_dTime = 0;
  // The step limit ends the loop even if the time stops advancing.
  for (int l_n = 0; l_n < 100000 && l_cSim.IsSimulationRunning() && l_dTime <= 100; ++l_n) l_dTime = l_cSim.RunNextStep();
  const krsim::ResultMatrix l_aadSimulated = l_cSim.GetResultMatrix();
  for (size_t l_n = 0; l_n < l_aadSimulated.size(); ++l_n) {
    l_vRows.push_back({double(l_n)});
    l_vRows.back().insert(l_vRows.back().end(), l_aadSimulated[l_n].begin(), l_aadSimulated[l_n].end());
  }
  return l_vRows;
}

void ExpectSameRows(const std::vector<std::vector<double>>& p_vExpected, const std::vector<std::vector<double>>& p_vRows,
                    double p_dTolerance) {
  // The sizes are asserted before any indexing. A failed assertion leaves only this function, and
  // the caller goes on. Two empty sets match, so a caller has to check that there are rows.
  ASSERT_EQ(p_vExpected.size(), p_vRows.size());
  for (size_t l_n = 0; l_n < p_vRows.size(); ++l_n) {
    SCOPED_TRACE("row " + std::to_string(l_n));
    ASSERT_EQ(p_vExpected[l_n].size(), p_vRows[l_n].size());
    // The first column is the time and has to agree up to rounding; the tolerance, an absolute
    // one, is for the values only.
    EXPECT_DOUBLE_EQ(p_vExpected[l_n][0], p_vRows[l_n][0]);
    for (size_t l_nColumn = 1; l_nColumn < p_vRows[l_n].size(); ++l_nColumn)
      EXPECT_NEAR(p_vExpected[l_n][l_nColumn], p_vRows[l_n][l_nColumn], p_dTolerance) << "column " << l_nColumn;
  }
}

// Asks the same interpreter that IntegratedSbml starts, so a test can find out beforehand whether
// its modules are there.
bool HasSbmlIntegration() { return std::system("/usr/bin/python3 -c 'import libsbml, scipy' >/dev/null 2>&1") == 0; }

std::vector<std::vector<double>> IntegratedSbml(const std::string& p_sModel, std::vector<std::string>* p_pvIds) {
  korvel_test::TempDir l_cDir;
  const std::string l_sCsv = l_cDir.file("integrated.csv");
  // A law that switches back and forth at a gate could keep the integration at tiny steps.
  const std::string l_sCommand = "timeout 120 /usr/bin/python3 '" + korvel_test::SourceDir() +
                                 "/tests/import/sbml/sbml_integrate.py' '" + p_sModel + "' 100 100 > '" + l_sCsv +
                                 "' 2>&1";
  std::vector<std::vector<double>> l_vRows;
  // Error output goes to the same file as the table, so a failed run shows its message here.
  EXPECT_EQ(0, std::system(l_sCommand.c_str())) << ReadFile(l_sCsv);
  std::istringstream l_cIn(ReadFile(l_sCsv));
  std::string l_sLine;
  // The first line holds the column names, which go to p_pvIds if the caller wants them and make
  // no row. With "time,A" and then "0,10", the ids are time and A and the only row is {0, 10}.
  for (bool l_bHeader = true; std::getline(l_cIn, l_sLine); l_bHeader = false) {
    std::istringstream l_cLine(l_sLine);
    std::vector<double> l_vRow;
    for (std::string l_sCell; std::getline(l_cLine, l_sCell, ',');) {
      if (!l_bHeader)
        l_vRow.push_back(std::stod(l_sCell));
      else if (p_pvIds)
        p_pvIds->push_back(l_sCell);
    }
    if (!l_bHeader) l_vRows.push_back(l_vRow);
  }
  return l_vRows;
}

// Collects errors and fatal errors but no warnings. The document's log also holds what was found
// while reading it, so those errors are included.
std::string SbmlConsistencyErrors(LIBSBML_CPP_NAMESPACE_QUALIFIER SBMLDocument* p_pcDocument) {
  p_pcDocument->checkConsistency();
  std::string l_sErrors;
  for (unsigned l_n = 0; l_n < p_pcDocument->getNumErrors(); ++l_n)
    if (p_pcDocument->getError(l_n)->isError() || p_pcDocument->getError(l_n)->isFatal())
      l_sErrors += p_pcDocument->getError(l_n)->getMessage() + "\n";
  return l_sErrors;
}

}  // namespace eq_test
