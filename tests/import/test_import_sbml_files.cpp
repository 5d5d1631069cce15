// The SBML imports over the outside SBML files: every case of the semantic test suite and every
// curated model, in every level it comes in, into each of the three net classes, with the net's
// structure compared with what libSBML reads of the same file. The cases whose meaning the
// imports keep run as continuous nets and match the suite's results; two models match an
// independent integration of their files; an imported model is shown after the layout.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "SbmlImportFixture.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "krsim/CVODEContinuous.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

// The semantic cases whose meaning the imports do not keep, and why: rules, events and initial
// assignments are not imported, and a rate law of a compartment other than size 1 changes
// amounts by the size, which the net's markings do not carry. A reversible reaction whose rate
// turns negative runs backwards in SBML, while a transition never fires backwards.
const std::map<std::string, std::string> kStructureOnly = {
    {"00022", "a compartment of size other than 1"},
    {"00026", "events"},
    {"00038", "rules"},
    {"00075", "a compartment of size other than 1"},
    {"00081", "rules"},
    {"00248", "a compartment of size other than 1"},
    {"00287", "rules"},
    {"00374", "events; a compartment of size other than 1"},
    {"00387", "events"},
    {"00389", "events"},
    {"00586", "a compartment of size other than 1"},
    {"00604", "a compartment of size other than 1"},
    {"00056", "a reversible reaction whose rate turns negative"},
    {"01019", "a reversible reaction whose rate turns negative"},
    {"01020", "a reversible reaction whose rate turns negative"},
    {"01024", "a reversible reaction whose rate turns negative"},
    {"01030", "a reversible reaction whose rate turns negative"},
    {"01056", "a reversible reaction whose rate turns negative"},
    {"01057", "a reversible reaction whose rate turns negative"},
    {"00643", "rules and initial assignments"},
    {"00646", "events and rules"},
    {"00676", "rules and initial assignments; a compartment of size other than 1"},
    {"00998", "a compartment of size other than 1"},
    {"01002", "a compartment of size other than 1"},
    {"01003", "a compartment of size other than 1"},
    {"01004", "a compartment of size other than 1"},
    {"01059", "a compartment of size other than 1"},
    {"01060", "a compartment of size other than 1"},
    {"01062", "a compartment of size other than 1"},
    {"01063", "a compartment of size other than 1"},
    {"01807", "a compartment of size other than 1"},
};

// Whether libSBML finds in the model what the imports leave out or change.
bool KeepsMeaning(const Model* p_pcModel) {
  if (p_pcModel->getNumRules() || p_pcModel->getNumEvents() || p_pcModel->getNumInitialAssignments()) return false;
  for (unsigned l_n = 0; l_n < p_pcModel->getNumCompartments(); ++l_n)
    if (!p_pcModel->getCompartment(l_n)->isSetSize() || p_pcModel->getCompartment(l_n)->getSize() != 1) return false;
  return true;
}

struct Settings {
  double m_dStart = 0, m_dDuration = 0, m_dAbsolute = 0, m_dRelative = 0;
  unsigned m_nSteps = 0;
};

Settings ReadSettings(const std::string& p_sPath) {
  Settings l_c;
  std::ifstream l_in(p_sPath);
  std::string l_sLine;
  while (std::getline(l_in, l_sLine)) {
    const size_t l_nColon = l_sLine.find(':');
    if (l_nColon == std::string::npos) continue;
    const std::string l_sKey = l_sLine.substr(0, l_nColon);
    const double l_d = std::atof(l_sLine.c_str() + l_nColon + 1);
    if (l_sKey == "start") l_c.m_dStart = l_d;
    else if (l_sKey == "duration") l_c.m_dDuration = l_d;
    else if (l_sKey == "steps") l_c.m_nSteps = static_cast<unsigned>(l_d);
    else if (l_sKey == "absolute") l_c.m_dAbsolute = l_d;
    else if (l_sKey == "relative") l_c.m_dRelative = l_d;
  }
  return l_c;
}

// A table of numbers with its header: "time" and the column names.
struct Table {
  std::vector<std::string> m_vHeader;
  std::vector<std::vector<double>> m_vRows;
};

Table ReadCsv(const std::string& p_sText) {
  Table l_c;
  std::istringstream l_in(p_sText);
  std::string l_sLine;
  while (std::getline(l_in, l_sLine)) {
    if (!l_sLine.empty() && l_sLine.back() == '\r') l_sLine.pop_back();
    if (l_sLine.empty()) continue;
    std::istringstream l_cells(l_sLine);
    std::string l_sCell;
    std::vector<std::string> l_vCells;
    while (std::getline(l_cells, l_sCell, ',')) l_vCells.push_back(l_sCell);
    if (l_c.m_vHeader.empty()) {
      l_c.m_vHeader = l_vCells;
      continue;
    }
    std::vector<double> l_vRow;
    for (const std::string& l_s : l_vCells) l_vRow.push_back(std::atof(l_s.c_str()));
    l_c.m_vRows.push_back(l_vRow);
  }
  return l_c;
}

class SbmlFiles : public SbmlImportTest {
 protected:
  // Reads the file with the routine, answering Yes to the question when libSBML has problems
  // with it, and checks the counts and edges against libSBML's reading; the document.
  KR_MDI_Doc* ImportAndCompare(const std::string& p_sPath, const SbmlRoutine& p_rRoutine) {
    KR_MDI_Doc* l_pcDoc = ReadSbml(p_rRoutine.m_pchName, p_sPath, SbmlProblems(p_sPath) ? wxID_YES : 0);
    EXPECT_TRUE(l_pcDoc);
    if (!l_pcDoc) return nullptr;
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    std::unique_ptr<SBMLDocument> l_pcSbml(readSBML(p_sPath.c_str()));
    const ::Model* l_pcModel = l_pcSbml->getModel();
    size_t l_nPlaces = 0;
    for (unsigned l_n = 0; l_n < l_pcModel->getNumSpecies(); ++l_n)
      if (!(p_rRoutine.m_bSkipVoid && l_pcModel->getSpecies(l_n)->getName() == "_void_")) ++l_nPlaces;
    const bool l_bCont = p_rRoutine.m_bContinuous;
    EXPECT_EQ(l_nPlaces, NodeCount(l_pcGraph, l_bCont ? "Place, Continuous" : "Place"));
    EXPECT_EQ(l_pcModel->getNumReactions(), NodeCount(l_pcGraph, l_bCont ? "Transition, Continuous" : "Transition"));
    EXPECT_EQ(ExpectedSbmlEdges(p_sPath, p_rRoutine), SbmlEdgesOf(l_pcGraph));
    return l_pcDoc;
  }

  // Runs the continuous net with CVODE over the grid; the rows by place name, or empty when
  // the simulator refused the net.
  static std::map<std::string, std::vector<double>> Simulate(KR_DS_Graph* p_pcGraph, double p_dStart, double p_dEnd,
                                                             unsigned p_nSteps) {
    krsim::CVODEContinuous l_cSim(2, 2);
    l_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-10"));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-14"));
    KR_DS_ContinuousNetLoader l_cLoader(p_pcGraph, &l_cSim);
    l_cLoader.LoadParameters();
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    l_cSim.m_dOutputStart = p_dStart;
    l_cSim.m_dOutputEnd = p_dEnd;
    l_cSim.m_dOutputStep = (p_dEnd - p_dStart) / p_nSteps;
    std::map<std::string, std::vector<double>> l_mColumns;
    if (!l_cSim.Initialise(true)) return l_mColumns;
    double l_dTime = p_dStart;
    for (unsigned l_n = 0; l_n < 10 * p_nSteps + 10 && l_cSim.IsSimulationRunning() && l_dTime <= p_dEnd; ++l_n)
      l_dTime = l_cSim.RunNextStep();
    const krsim::ResultMatrix l_aadRows = l_cSim.GetResultMatrix();
    const std::vector<wxString>& l_vNames = l_cSim.GetPlaceNames();
    for (size_t l_nPlace = 0; l_nPlace < l_vNames.size(); ++l_nPlace)
      for (const auto& l_rRow : l_aadRows) l_mColumns[l_vNames[l_nPlace].utf8_string()].push_back(l_rRow[l_nPlace]);
    return l_mColumns;
  }

  // Each species column of the expected table against the run, within |a - e| <= abs + rel * |e|.
  // The other columns give compartments and parameters, which the net keeps as constants.
  static void Compare(const Table& p_cExpected, const std::map<std::string, std::vector<double>>& p_mRun,
                      double p_dAbsolute, double p_dRelative, const ::Model* p_pcModel) {
    ASSERT_FALSE(p_mRun.empty()) << "the simulator refused the net";
    for (size_t l_nColumn = 1; l_nColumn < p_cExpected.m_vHeader.size(); ++l_nColumn) {
      const std::string& l_sName = p_cExpected.m_vHeader[l_nColumn];
      if (!p_pcModel->getSpecies(l_sName)) continue;
      SCOPED_TRACE(l_sName);
      auto l_it = p_mRun.find(l_sName);
      ASSERT_NE(p_mRun.end(), l_it);
      ASSERT_EQ(p_cExpected.m_vRows.size(), l_it->second.size());
      for (size_t l_nRow = 0; l_nRow < p_cExpected.m_vRows.size(); ++l_nRow) {
        const double l_dExpected = p_cExpected.m_vRows[l_nRow][l_nColumn];
        EXPECT_NEAR(l_dExpected, l_it->second[l_nRow], p_dAbsolute + p_dRelative * std::fabs(l_dExpected))
            << "at t = " << p_cExpected.m_vRows[l_nRow][0];
      }
    }
  }
};

std::vector<std::string> SemanticCases() {
  std::vector<std::string> l_v;
  std::error_code l_cError;
  const std::filesystem::path l_cRoot =
      std::filesystem::weakly_canonical(korvel_test::TestDataDir() + "/sbml/semantic", l_cError);
  if (l_cError || !std::filesystem::is_directory(l_cRoot)) return l_v;
  for (const auto& l_rEntry : std::filesystem::directory_iterator(l_cRoot)) {
    const std::string l_sCase = l_rEntry.path().filename().string();
    if (l_rEntry.is_directory() && std::filesystem::exists(l_rEntry.path() / (l_sCase + "-settings.txt")))
      l_v.push_back(l_rEntry.path().string());
  }
  std::sort(l_v.begin(), l_v.end());
  return l_v;
}

}  // namespace

TEST_F(SbmlFiles, SemanticSuiteCasesImportIntoEveryClassAndRunWhereTheirMeaningIsKept) {
  const std::vector<std::string> l_vCases = SemanticCases();
  if (l_vCases.empty()) GTEST_SKIP() << "no SBML test cases under " << korvel_test::TestDataDir() << "/sbml/semantic";
  for (const std::string& l_sDir : l_vCases) {
    const std::string l_sCase = l_sDir.substr(l_sDir.rfind('/') + 1);
    SCOPED_TRACE(l_sCase);
    for (const char* l_pchLevel : {"l2v4", "l3v1", "l3v2"}) {
      const std::string l_sPath = l_sDir + "/" + l_sCase + "-sbml-" + l_pchLevel + ".xml";
      if (!std::ifstream(l_sPath)) continue;
      SCOPED_TRACE(l_pchLevel);
      std::unique_ptr<SBMLDocument> l_pcSbml(readSBML(l_sPath.c_str()));
      const bool l_bRuns = KeepsMeaning(l_pcSbml->getModel()) && !kStructureOnly.count(l_sCase);
      // What libSBML finds in the file is in the table.
      if (!KeepsMeaning(l_pcSbml->getModel())) {
        EXPECT_TRUE(kStructureOnly.count(l_sCase)) << "not in the table of cases";
      }
      for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
        SCOPED_TRACE(l_rRoutine.m_pchName);
        KR_MDI_Doc* l_pcDoc = ImportAndCompare(l_sPath, l_rRoutine);
        if (!l_pcDoc || !l_rRoutine.m_bContinuous || !l_bRuns) continue;
        const Settings l_cSettings = ReadSettings(l_sDir + "/" + l_sCase + "-settings.txt");
        const Table l_cExpected = ReadCsv(korvel_test::ReadFile(l_sDir + "/" + l_sCase + "-results.csv"));
        Compare(l_cExpected,
                Simulate(l_pcDoc->GetGraph(), l_cSettings.m_dStart, l_cSettings.m_dStart + l_cSettings.m_dDuration,
                         l_cSettings.m_nSteps),
                l_cSettings.m_dAbsolute, l_cSettings.m_dRelative, l_pcSbml->getModel());
      }
      // One document at a time: the next file starts without the nets of this one.
      CloseAll();
    }
  }
}

TEST_F(SbmlFiles, CuratedModelsImportIntoEveryClassWithRateFunctionsThatParse) {
  const std::vector<std::string> l_vModels = korvel_test::TestDataFiles("sbml/models", ".xml");
  if (l_vModels.empty()) GTEST_SKIP() << "no SBML models under " << korvel_test::TestDataDir() << "/sbml/models";
  for (const std::string& l_sPath : l_vModels) {
    SCOPED_TRACE(l_sPath);
    for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
      SCOPED_TRACE(l_rRoutine.m_pchName);
      KR_MDI_Doc* l_pcDoc = ImportAndCompare(l_sPath, l_rRoutine);
      if (!l_pcDoc || !l_rRoutine.m_bKinetics) continue;
      // Every rate function reads as the simulators read it.
      KR_DS_NetCheck l_cCheck(l_pcDoc->GetGraph());
      std::unique_ptr<KR_DS_RateTextParser> l_pcParser = KR_DS_RateTextParser::CreateSimulatorParser();
      EXPECT_TRUE(l_cCheck.CheckSPN(*l_pcParser));
    }
    CloseAll();
  }
}

TEST_F(SbmlFiles, TwoModelsRunAsAnIndependentIntegrationOfTheirFiles) {
  if (std::system("/usr/bin/python3 -c 'import libsbml, scipy' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  const std::string l_sScript = korvel_test::SourceDir() + "/tests/import/sbml_integrate.py";
  for (const char* l_pchModel : {"BIOMD0000000040", "BIOMD0000000079"}) {
    SCOPED_TRACE(l_pchModel);
    const std::string l_sPath = korvel_test::TestDataDir() + "/sbml/models/" + l_pchModel + ".xml";
    if (!std::ifstream(l_sPath)) GTEST_SKIP() << "missing " << l_sPath;
    std::unique_ptr<SBMLDocument> l_pcSbml(readSBML(l_sPath.c_str()));
    ASSERT_TRUE(KeepsMeaning(l_pcSbml->getModel()));
    const double l_dEnd = 10;
    const unsigned l_nSteps = 100;
    const std::string l_sCsv = m_cDir.file(std::string(l_pchModel) + ".csv");
    const std::string l_sCommand = "/usr/bin/python3 " + l_sScript + " " + l_sPath + " " + std::to_string(l_dEnd) + " " +
                                   std::to_string(l_nSteps) + " > " + l_sCsv + " 2>&1";
    ASSERT_EQ(0, std::system(l_sCommand.c_str())) << korvel_test::ReadFile(l_sCsv);
    const Table l_cExpected = ReadCsv(korvel_test::ReadFile(l_sCsv));
    KR_MDI_Doc* l_pcDoc = ImportAndCompare(l_sPath, kSbmlRoutines[0]);
    ASSERT_TRUE(l_pcDoc);
    // Both solvers run at 1e-10 relative: they agree far closer than this.
    Compare(l_cExpected, Simulate(l_pcDoc->GetGraph(), 0, l_dEnd, l_nSteps), 1e-6, 1e-5, l_pcSbml->getModel());
    CloseAll();
  }
}

TEST_F(SbmlFiles, ACuratedModelIsShownAfterTheLayout) {
  const std::string l_sPath = korvel_test::TestDataDir() + "/sbml/models/BIOMD0000000040.xml";
  if (!std::ifstream(l_sPath)) GTEST_SKIP() << "missing " << l_sPath;
  KR_MDI_Doc* l_pcDoc =
      ImportSbml(kSbmlRoutines[0].m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0, true);
  ASSERT_TRUE(l_pcDoc);
  // The layout moved the nodes off the two start columns.
  std::set<double> l_sColumns;
  for (const char* l_pchClass : {"Place, Continuous", "Transition, Continuous"})
    for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(wxString::FromUTF8(l_pchClass))->GetElements())
      l_sColumns.insert(std::round(l_pcNode->GetGraphics()->front()->GetPosX()));
  EXPECT_GT(l_sColumns.size(), 2u);
  // The net's window as large as the frame allows, so that the whole net shows.
  if (wxFrame* l_pcFrame = ViewOf(l_pcDoc)->GetChildframe()) l_pcFrame->Maximize();
  Settle();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  const wxImage l_cImage = CaptureOnScreen(l_pcCanvas, m_cDir.file("sbml-layout.png"));
  ASSERT_TRUE(l_cImage.IsOk());
  // Places, transitions, arcs and their labels: many colours, not a blank canvas.
  EXPECT_GT(ColoursIn(l_cImage, wxRect(0, 0, l_cImage.GetWidth(), l_cImage.GetHeight())), 3u);
  if (const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS"))
    l_cImage.SaveFile(wxString::FromUTF8(std::string(l_pchKeep) + "/sbml-layout.png"), wxBITMAP_TYPE_PNG);
}
