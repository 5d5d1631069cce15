// The SBML imports over the outside SBML files: every case of the semantic test suite and every
// curated model, in every level it comes in, into each of the three net classes, with the net's
// structure compared with what libSBML reads of the same file. The cases whose meaning the
// imports keep run as continuous nets and match the suite's results; the models without rules
// match an independent integration of their files at the continuous dialog's defaults; an
// imported model is shown after the layout.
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
// assignments are not imported.
const std::map<std::string, std::string> kStructureOnly = {
    {"00026", "events"},
    {"00038", "rules"},
    {"00081", "rules"},
    {"00287", "rules"},
    {"00374", "events"},
    {"00387", "events"},
    {"00389", "events"},
    {"00643", "rules and initial assignments"},
    {"00646", "events and rules"},
    {"00676", "rules and initial assignments"},
};

// Whether libSBML finds in the model what the imports leave out.
bool KeepsMeaning(const Model* p_pcModel) {
  return !p_pcModel->getNumRules() && !p_pcModel->getNumEvents() && !p_pcModel->getNumInitialAssignments();
}

struct Settings {
  double m_dStart = 0, m_dDuration = 0, m_dAbsolute = 0, m_dRelative = 0;
  unsigned m_nSteps = 0;
  // The variables the results give as concentrations.
  std::set<std::string> m_sConcentrations;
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
    else if (l_sKey == "concentration") {
      std::istringstream l_cNames(l_sLine.substr(l_nColon + 1));
      std::string l_sName;
      while (std::getline(l_cNames, l_sName, ',')) {
        l_sName.erase(0, l_sName.find_first_not_of(" \t"));
        l_sName.erase(l_sName.find_last_not_of(" \t\r") + 1);
        if (!l_sName.empty()) l_c.m_sConcentrations.insert(l_sName);
      }
    }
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

  // Each species column of the expected table against the run, within |a - e| <= abs + rel * |e|;
  // the places hold amounts, so a column of concentrations is compared with the amount divided
  // by the size of the species' compartment. The other columns give compartments and
  // parameters, which the net keeps as constants.
  static void Compare(const Table& p_cExpected, const std::map<std::string, std::vector<double>>& p_mRun,
                      double p_dAbsolute, double p_dRelative, const ::Model* p_pcModel,
                      const std::set<std::string>& p_sConcentrations = {}) {
    ASSERT_FALSE(p_mRun.empty()) << "the simulator refused the net";
    for (size_t l_nColumn = 1; l_nColumn < p_cExpected.m_vHeader.size(); ++l_nColumn) {
      const std::string& l_sName = p_cExpected.m_vHeader[l_nColumn];
      if (!p_pcModel->getSpecies(l_sName)) continue;
      SCOPED_TRACE(l_sName);
      auto l_it = p_mRun.find(l_sName);
      ASSERT_NE(p_mRun.end(), l_it);
      ASSERT_EQ(p_cExpected.m_vRows.size(), l_it->second.size());
      const Compartment* l_pcCompartment = p_pcModel->getCompartment(p_pcModel->getSpecies(l_sName)->getCompartment());
      const double l_dSize = p_sConcentrations.count(l_sName) && l_pcCompartment ? l_pcCompartment->getSize() : 1;
      for (size_t l_nRow = 0; l_nRow < p_cExpected.m_vRows.size(); ++l_nRow) {
        const double l_dExpected = p_cExpected.m_vRows[l_nRow][l_nColumn];
        EXPECT_NEAR(l_dExpected, l_it->second[l_nRow] / l_dSize, p_dAbsolute + p_dRelative * std::fabs(l_dExpected))
            << "at t = " << p_cExpected.m_vRows[l_nRow][0];
      }
    }
  }
};

}  // namespace

TEST_F(SbmlFiles, SemanticSuiteCasesImportIntoEveryClassAndRunWhereTheirMeaningIsKept) {
  for (const korvel_test::SbmlCase& l_rCase : korvel_test::SbmlSemanticCases()) {
    const std::string& l_sCase = l_rCase.name;
    SCOPED_TRACE(l_sCase);
    for (const auto& [l_sLevel, l_sPath] : l_rCase.models) {
      SCOPED_TRACE(l_sLevel);
      std::unique_ptr<SBMLDocument> l_pcSbml(readSBML(l_sPath.c_str()));
      const bool l_bRuns = KeepsMeaning(l_pcSbml->getModel()) && !kStructureOnly.count(l_sCase);
      // What libSBML finds in the file is in the table.
      EXPECT_EQ(!KeepsMeaning(l_pcSbml->getModel()), kStructureOnly.count(l_sCase) == 1)
          << "the table holds exactly the cases with rules, events or initial assignments";
      for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
        SCOPED_TRACE(l_rRoutine.m_pchName);
        KR_MDI_Doc* l_pcDoc = ImportAndCompare(l_sPath, l_rRoutine);
        if (!l_pcDoc || !l_rRoutine.m_bContinuous || !l_bRuns) continue;
        const Settings l_cSettings = ReadSettings(l_rCase.settings);
        const Table l_cExpected = ReadCsv(korvel_test::ReadFile(l_rCase.results));
        Compare(l_cExpected,
                Simulate(l_pcDoc->GetGraph(), l_cSettings.m_dStart, l_cSettings.m_dStart + l_cSettings.m_dDuration,
                         l_cSettings.m_nSteps),
                l_cSettings.m_dAbsolute, l_cSettings.m_dRelative, l_pcSbml->getModel(), l_cSettings.m_sConcentrations);
      }
      // One document at a time: the next file starts without the nets of this one.
      CloseAll();
    }
  }
}

TEST_F(SbmlFiles, CuratedModelsImportIntoEveryClassWithRateFunctionsThatParse) {
  const std::vector<std::string> l_vModels = korvel_test::TestDataFiles("sbml/models", ".xml");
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

TEST_F(SbmlFiles, CuratedModelsWithoutRulesRunAsAnIndependentIntegrationAtTheDialogsDefaults) {
  if (std::system("/usr/bin/python3 -c 'import libsbml, scipy' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
  const std::string l_sScript = korvel_test::SourceDir() + "/tests/import/sbml/sbml_integrate.py";
  // The continuous dialog's interval: 0 to 100 in 100 steps.
  const double l_dEnd = 100;
  const unsigned l_nSteps = 100;
  size_t l_nRun = 0;
  for (const std::string& l_sPath : korvel_test::TestDataFiles("sbml/models", ".xml")) {
    std::unique_ptr<SBMLDocument> l_pcSbml(readSBML(l_sPath.c_str()));
    if (!KeepsMeaning(l_pcSbml->getModel())) continue;
    SCOPED_TRACE(l_sPath);
    ++l_nRun;
    const std::string l_sCsv = m_cDir.file("oracle.csv");
    const std::string l_sCommand = "/usr/bin/python3 " + l_sScript + " " + l_sPath + " " + std::to_string(l_dEnd) + " " +
                                   std::to_string(l_nSteps) + " > " + l_sCsv + " 2>&1";
    ASSERT_EQ(0, std::system(l_sCommand.c_str())) << korvel_test::ReadFile(l_sCsv);
    const Table l_cExpected = ReadCsv(korvel_test::ReadFile(l_sCsv));
    KR_MDI_Doc* l_pcDoc = ImportAndCompare(l_sPath, kSbmlRoutines[0]);
    ASSERT_TRUE(l_pcDoc);
    Compare(l_cExpected, Simulate(l_pcDoc->GetGraph(), 0, l_dEnd, l_nSteps, true), 1e-6, 1e-5, l_pcSbml->getModel());
    CloseAll();
  }
  EXPECT_GE(l_nRun, 2u) << "the curated models without rules";
}

TEST_F(SbmlFiles, ScreenshotOfACuratedModelShowsItAfterTheLayout) {
  const std::string l_sPath = korvel_test::TestDataFile("sbml/models/BIOMD0000000040.xml");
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
