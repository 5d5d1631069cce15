/*
 * Runs SBML imports for the tests and works out from the same file which edges the net should
 * have. Reactions to dialogs are queued before the routine starts, because the dialogs open while
 * its call is still running. SbmlEdgesOf turns an imported graph into sorted text lines, and
 * ExpectedSbmlEdges builds lines of the same form from libSBML's reading of the file, so a test
 * can compare two strings. Simulate loads a net into the solver and gives the results as one
 * column per place. The line format and its number formatting are therefore a contract between the
 * two edge functions.
 */
#include "SbmlImportFixture.h"

#include <sbml/SBMLTypes.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "import/KR_ImportRoutine.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"

LIBSBML_CPP_NAMESPACE_USE

const SbmlRoutine kSbmlRoutines[3] = {
    {"Import SBML to continuous Petri Net", "Continuous Petri Net", true, true, true},
    {"Import SBML to discrete Petri Net", "Extended Petri Net", false, false, true},
    {"Import SBML to stochastic Petri Net", "Stochastic Petri Net", false, true, false},
};

// Delivers the click synchronously to the button, from where a command event can travel up to the
// dialog. Without an OK button the assertion records a failure and leaves this function, so the
// dialog gets no click.
void PressOk(wxDialog* p_pcDialog) {
  auto* l_pcOk = dynamic_cast<wxButton*>(p_pcDialog->FindWindow(wxID_OK));
  ASSERT_TRUE(l_pcOk);
  wxCommandEvent l_cEvent(wxEVT_BUTTON, wxID_OK);
  l_cEvent.SetEventObject(l_pcOk);
  l_pcOk->ProcessWindowEvent(l_cEvent);
}

KR_MDI_Doc* SbmlImportTest::ImportSbml(const std::string& p_sRoutine, const std::string& p_sPath,
                                       const SbmlOptions& p_cOptions, int p_nQuestion, bool p_bLayout) {
  // The options are captured by copy, so the queued action does not depend on the caller's object.
  korvel_test::PushDialogAction([p_cOptions](wxDialog* p_pcDialog) {
    const std::map<wxString, bool> l_mTicks = {{wxT("Highlight reversible reactions"), p_cOptions.m_bHighlight},
                                               {wxT("Create reverse reactions"), p_cOptions.m_bReverse},
                                               {wxT("Create boundary conditions"), p_cOptions.m_bBoundary},
                                               {wxT("Normalize stoichiometries"), p_cOptions.m_bNormalize}};
    // Goes through the dialog's direct children and matches labels exactly. Listed boxes are set
    // to true or false alike, so an earlier state of theirs does not leak into the test; other
    // boxes stay as they are.
    for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
      if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild)) {
        auto l_it = l_mTicks.find(l_pcBox->GetLabel());
        if (l_it != l_mTicks.end()) l_pcBox->SetValue(l_it->second);
      }
    PressOk(p_pcDialog);
  });
  // The layout dialog comes after the question.
  if (p_bLayout) korvel_test::PushDialogAction(&PressOk);
  if (p_nQuestion) korvel_test::PushDialogAnswer(p_nQuestion);
  // The file dialog takes a path without "..".
  std::error_code l_cError;
  // The overload with an error code does not throw; if the path cannot be resolved, the path goes
  // on as it was given.
  const std::filesystem::path l_cPath = std::filesystem::weakly_canonical(p_sPath, l_cError);
  return Import(p_sRoutine, l_cError ? p_sPath : l_cPath.string());
}

KR_MDI_Doc* SbmlImportTest::ReadSbml(const std::string& p_sRoutine, const std::string& p_sPath, int p_nQuestion) {
  KR_ImportRoutine* l_pcRoutine = m_pcApp->GetImportManager()->GetImportRoutine(wxString::FromUTF8(p_sRoutine));
  // EXPECT with an explicit return, since ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(l_pcRoutine);
  if (!l_pcRoutine) return nullptr;
  korvel_test::PushDialogAction(&PressOk);
  if (p_nQuestion) korvel_test::PushDialogAnswer(p_nQuestion);
  // Taken before the read, because a new document is recognised by the list having grown.
  const std::vector<KR_MDI_Doc*> l_vBefore = Documents();
  if (!l_pcRoutine->ReadFile(wxString::FromUTF8(p_sPath))) return nullptr;
  const std::vector<KR_MDI_Doc*> l_vAfter = Documents();
  // Relies on Documents() listing the newest document last. A read that succeeds without adding a
  // document gives null.
  return l_vAfter.size() > l_vBefore.size() ? l_vAfter.back() : nullptr;
}

// Net, tolerances and output grid are all set before Initialise. An empty map stands for a refused
// net as well as for an incomplete run.
std::map<std::string, std::vector<double>> SbmlImportTest::Simulate(KR_DS_Graph* p_pcGraph, double p_dStart,
                                                                    double p_dEnd, unsigned p_nSteps, bool p_bDefaults) {
  krsim::CVODEContinuous l_cSim(2, 2);
  if (!p_bDefaults) {
    l_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-10"));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-14"));
  }
  KR_DS_ContinuousNetLoader l_cLoader(p_pcGraph, &l_cSim);
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  l_cSim.m_dOutputStart = p_dStart;
  l_cSim.m_dOutputEnd = p_dEnd;
  // From 0 to 10 in 100 steps the interval is 0.1, which makes 101 rows with the start included.
  // p_nSteps must be above 0.
  l_cSim.m_dOutputStep = (p_dEnd - p_dStart) / p_nSteps;
  std::map<std::string, std::vector<double>> l_mColumns;
  if (!l_cSim.Initialise(true)) return l_mColumns;
  double l_dTime = p_dStart;
  // The count bounds the loop if time stops advancing: 100 steps allow at most 1010 rounds.
  for (unsigned l_n = 0; l_n < 10 * p_nSteps + 10 && l_cSim.IsSimulationRunning() && l_dTime <= p_dEnd; ++l_n)
    l_dTime = l_cSim.RunNextStep();
  const krsim::ResultMatrix l_aadRows = l_cSim.GetResultMatrix();
  // A run that ended early has too few rows and is dropped whole, so callers do not compare
  // partial columns.
  if (l_aadRows.size() != p_nSteps + 1) return l_mColumns;
  const std::vector<wxString>& l_vNames = l_cSim.GetPlaceNames();
  // Turns rows into columns: entry n of each row belongs to place name n. Place names must be
  // distinct, or two places would append to the same column.
  for (size_t l_nPlace = 0; l_nPlace < l_vNames.size(); ++l_nPlace)
    for (const auto& l_rRow : l_aadRows) l_mColumns[l_vNames[l_nPlace].utf8_string()].push_back(l_rRow[l_nPlace]);
  return l_mColumns;
}

std::string SbmlImportTest::Model(const sbml_test::ModelSpec& p_cSpec, const std::string& p_sName) {
  const std::string l_sPath = m_cDir.file(p_sName);
  // A failed write is recorded as a test failure, yet the path is still returned.
  EXPECT_TRUE(sbml_test::WriteModel(p_cSpec, l_sPath));
  return l_sPath;
}

unsigned SbmlProblems(const std::string& p_sPath) {
  std::unique_ptr<SBMLDocument> l_pcDocument(readSBML(p_sPath.c_str()));
  // libSBML's check against the file's own level and version.
  const unsigned l_nLevel = l_pcDocument->getLevel(), l_nVersion = l_pcDocument->getVersion();
  // The checks add to the log that reading has begun. A file of another level and version, such as
  // level 2 version 2, is counted with its reading problems alone.
  if (l_nLevel == 2 && l_nVersion == 4) l_pcDocument->checkL2v4Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 3) l_pcDocument->checkL2v3Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 1) l_pcDocument->checkL2v1Compatibility();
  else if (l_nLevel == 3 && l_nVersion == 1) l_pcDocument->checkL3v1Compatibility();
  else if (l_nLevel == 3 && l_nVersion == 2) l_pcDocument->checkL3v2Compatibility();
  return l_pcDocument->getNumErrors();
}

std::string SbmlImportTest::SbmlEdgesOf(KR_DS_Graph* p_pcGraph) {
  // A multiset sorts the lines and keeps parallel edges as repeated lines, so the text does not
  // depend on the order of the graph's elements.
  std::multiset<std::string> l_sLines;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      const bool l_bModifier = l_pcClass->GetName() == KR_DS_MODIFIER_EDGE;
      l_sLines.insert(l_pcClass->GetName().utf8_string() + " " + ImportTest::Text(l_pcEdge->GetSource(), "Name") + "->" +
                      ImportTest::Text(l_pcEdge->GetTarget(), "Name") +
                      (l_bModifier ? std::string() : " " + ImportTest::Text(l_pcEdge, "Multiplicity")));
    }
  std::string l_s;
  for (const std::string& l_sLine : l_sLines) l_s += l_sLine + "\n";
  return l_s;
}

namespace {

// Searches the formula tree depth first. In k*A + f(B) it finds A and B, the latter as an argument
// of the call. A null node gives false, so callers may pass a missing law.
bool Mentions(const ASTNode* p_pcNode, const std::string& p_sName) {
  if (!p_pcNode) return false;
  if (p_pcNode->isName() && p_pcNode->getName() && p_sName == p_pcNode->getName()) return true;
  for (unsigned l_n = 0; l_n < p_pcNode->getNumChildren(); ++l_n)
    if (Mentions(p_pcNode->getChild(l_n), p_sName)) return true;
  return false;
}

// Fifteen significant digits print 0.1 as "0.1" and 2 as "2", where seventeen would show rounding
// noise.
std::string Number(double p_d) {
  char l_ach[64];
  std::snprintf(l_ach, sizeof l_ach, "%.15g", p_d);
  return l_ach;
}

}  // namespace

std::string ExpectedSbmlEdges(const std::string& p_sPath, const SbmlRoutine& p_rRoutine) {
  std::unique_ptr<SBMLDocument> l_pcDocument(readSBML(p_sPath.c_str()));
  const Model* l_pcModel = l_pcDocument->getModel();
  std::set<std::string> l_sPlaces;
  for (unsigned l_n = 0; l_n < l_pcModel->getNumSpecies(); ++l_n) {
    const Species* l_pcSpecies = l_pcModel->getSpecies(l_n);
    // The test is on the name, while the set holds ids. References to a species left out here draw
    // no edge below.
    if (!(p_rRoutine.m_bSkipVoid && l_pcSpecies->getName() == "_void_")) l_sPlaces.insert(l_pcSpecies->getId());
  }
  // Edge key (class, source, target) in drawing order with the texts drawn for it.
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<double>> l_mEdges;
  std::vector<std::tuple<std::string, std::string, std::string>> l_vOrder;
  auto l_fDraw = [&](const std::string& p_sClass, const std::string& p_sFrom, const std::string& p_sTo, double p_d) {
    auto l_key = std::make_tuple(p_sClass, p_sFrom, p_sTo);
    if (!l_mEdges.count(l_key)) l_vOrder.push_back(l_key);
    // Repeated references share one key: reactant A listed with 1 and again with 2 gives one edge
    // with the texts {1, 2}.
    l_mEdges[l_key].push_back(p_d);
  };
  // Looks at edges of either class, so a reactant edge is enough to suppress a modifier edge. This
  // is why reactants are drawn first.
  auto l_fLeadsTo = [&](const std::string& p_sFrom, const std::string& p_sTo) {
    for (const auto& l_rEntry : l_mEdges)
      if (std::get<1>(l_rEntry.first) == p_sFrom && std::get<2>(l_rEntry.first) == p_sTo) return true;
    return false;
  };
  auto l_fValue = [&](const SpeciesReference* p_pcRef) {
    // libSBML reports an unset stoichiometry as NaN, counted as 1 here. Routines that are not
    // continuous round up, so 0.5 becomes 1 and 1.2 becomes 2.
    const double l_d = std::isnan(p_pcRef->getStoichiometry()) ? 1 : p_pcRef->getStoichiometry();
    return p_rRoutine.m_bContinuous ? l_d : std::ceil(l_d);
  };
  for (unsigned l_n = 0; l_n < l_pcModel->getNumReactions(); ++l_n) {
    const Reaction* l_pcReaction = l_pcModel->getReaction(l_n);
    const std::string l_sT = l_pcReaction->getId();
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumReactants(); ++l_nRef)
      if (l_sPlaces.count(l_pcReaction->getReactant(l_nRef)->getSpecies()))
        l_fDraw("Edge", l_pcReaction->getReactant(l_nRef)->getSpecies(), l_sT, l_fValue(l_pcReaction->getReactant(l_nRef)));
    const ASTNode* l_pcLaw =
        p_rRoutine.m_bKinetics && l_pcReaction->isSetKineticLaw() ? l_pcReaction->getKineticLaw()->getMath() : nullptr;
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumProducts(); ++l_nRef) {
      const std::string l_sP = l_pcReaction->getProduct(l_nRef)->getSpecies();
      if (!l_sPlaces.count(l_sP)) continue;
      l_fDraw("Edge", l_sT, l_sP, l_fValue(l_pcReaction->getProduct(l_nRef)));
      // A product that the rate reads needs an edge into the transition: A -> B with law k*A*B
      // adds a modifier edge from B.
      if (Mentions(l_pcLaw, l_sP) && !l_fLeadsTo(l_sP, l_sT)) l_fDraw("Modifier Edge", l_sP, l_sT, 0);
    }
    if (!p_rRoutine.m_bKinetics) continue;
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumModifiers(); ++l_nRef) {
      const std::string l_sP = l_pcReaction->getModifier(l_nRef)->getSpecies();
      if (l_sPlaces.count(l_sP) && !l_fLeadsTo(l_sP, l_sT)) l_fDraw("Modifier Edge", l_sP, l_sT, 0);
    }
  }
  std::multiset<std::string> l_sLines;
  for (const auto& l_rKey : l_vOrder) {
    const std::vector<double>& l_vTexts = l_mEdges[l_rKey];
    std::string l_sLine = std::get<0>(l_rKey) + " " + std::get<1>(l_rKey) + "->" + std::get<2>(l_rKey);
    if (std::get<0>(l_rKey) != "Modifier Edge") {
      // One reference: its own text; more: the sum in the short general form.
      double l_dSum = 0;
      for (double l_d : l_vTexts) l_dSum += l_d;
      char l_ach[64];
      std::snprintf(l_ach, sizeof l_ach, "%g", l_dSum);
      // In the continuous case a single 1.2345678 stays "1.2345678", while 1 and 0.2345678 add up
      // to "1.23457", as %g keeps six digits.
      l_sLine += " " + (l_vTexts.size() == 1 ? Number(l_vTexts.front()) : std::string(l_ach));
    }
    l_sLines.insert(l_sLine);
  }
  std::string l_s;
  for (const std::string& l_sLine : l_sLines) l_s += l_sLine + "\n";
  return l_s;
}
