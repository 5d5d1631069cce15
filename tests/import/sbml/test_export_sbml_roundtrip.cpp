// The SBML exports read back by the SBML imports: every curated model and every semantic case
// imported as a continuous net, exported and imported again keeps its species with their initial
// values, its reactions and their stoichiometries (a continuous export refused for a rate the
// program cannot read is refused by the ODE export too); the curated models do so through the
// stochastic import and the discrete export too; a curated model coloured and exported by the
// coloured export keeps its species ("_dot" instances) and reactions.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "DialogAnswers.h"
#include "FakeUnfolding.h"
#include "SbmlImportFixture.h"
#include "TestPaths.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "export/coloured/KR_ExportColouring.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/sbml/KR_ExportSBML.h"
#include "export/equations/KR_ExportContODE.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include <wx/button.h>

LIBSBML_CPP_NAMESPACE_USE

namespace {

class SbmlRoundTrip : public SbmlImportTest {
 protected:
  // "place marking" per place and "transition" per transition, sorted, then the standard edges
  // (reactants and products) with their multiplicities.
  static std::string NetOf(KR_DS_Graph* p_pcGraph, const std::string& p_sEdges) {
    std::multiset<std::string> l_sLines;
    for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        std::string l_sLine = l_pcClass->GetName().utf8_string() + " " + ImportTest::Text(l_pcNode, "Name");
        if (l_pcNode->GetAttribute(wxT("Marking"))) l_sLine += " " + ImportTest::Text(l_pcNode, "Marking");
        l_sLines.insert(l_sLine);
      }
    std::string l_s;
    for (const std::string& l_sLine : l_sLines) l_s += l_sLine + "\n";
    std::istringstream l_cEdges(p_sEdges);
    std::string l_sEdge;
    while (std::getline(l_cEdges, l_sEdge))
      if (l_sEdge.rfind("Edge ", 0) == 0) l_s += l_sEdge + "\n";
    return l_s;
  }

  // Imports the file with the routine, writes it with the export, imports that; the net before
  // and after, and the exported file's errors of consistency.
  void RoundTrip(const std::string& p_sPath, const SbmlRoutine& p_rRoutine, KR_ExportSBMLBase& p_rExport,
                 bool p_bEdges = true) {
    KR_MDI_Doc* l_pcFirst = ReadSbml(p_rRoutine.m_pchName, p_sPath, SbmlProblems(p_sPath) ? wxID_YES : 0);
    ASSERT_NE(nullptr, l_pcFirst);
    const std::string l_sBefore = NetOf(l_pcFirst->GetGraph(), p_bEdges ? SbmlEdgesOf(l_pcFirst->GetGraph()) : "");
    const std::string l_sExported = m_cDir.file("exported.xml");
    // A model whose rates call functions of the model, say, asks whether to go on.
    korvel_test::SetDefaultDialogAnswer(wxID_YES);
    const bool l_bWritten = p_rExport.Write(KR_ExportManager::Context(l_pcFirst), wxString::FromUTF8(l_sExported));
    korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
    korvel_test::TakeShownDialogs();
    // A continuous rate the program cannot read (a call of a function of the model) is no rate
    // of 0: the export refuses the net, naming the transition, as the ODE export does.
    if (!l_bWritten && dynamic_cast<KR_ExportContPed2SBML*>(&p_rExport) &&
        p_rExport.GetLastError().StartsWith(wxT("The rate function of transition ")) &&
        p_rExport.GetLastError().Contains(wxT(" cannot be read: "))) {
      KR_ExportContODE2Text l_cOde;
      EXPECT_FALSE(l_cOde.Write(KR_ExportManager::Context(l_pcFirst), wxString::FromUTF8(m_cDir.file("exported.txt"))));
      ++m_nRefused;
      CloseAll();
      return;
    }
    ASSERT_TRUE(l_bWritten) << p_rExport.GetLastError();
    ++m_nWritten;
    KR_MDI_Doc* l_pcSecond = ReadSbml(p_rRoutine.m_pchName, l_sExported, SbmlProblems(l_sExported) ? wxID_YES : 0);
    ASSERT_NE(nullptr, l_pcSecond);
    EXPECT_EQ(l_sBefore, NetOf(l_pcSecond->GetGraph(), p_bEdges ? SbmlEdgesOf(l_pcSecond->GetGraph()) : ""))
        << korvel_test::ReadFile(l_sExported);
    CloseAll();
  }

  // The round trips written, and those refused for a rate that cannot be read.
  size_t m_nWritten = 0;
  size_t m_nRefused = 0;
};

}  // namespace

TEST_F(SbmlRoundTrip, CuratedModelsKeepTheirNetThroughBothExports) {
  const std::vector<std::string> l_vModels = korvel_test::TestDataFiles("sbml/models", ".xml");
  ASSERT_LE(10u, l_vModels.size());
  for (const std::string& l_sPath : l_vModels) {
    SCOPED_TRACE(l_sPath);
    KR_ExportContPed2SBML l_cContinuous;
    RoundTrip(l_sPath, kSbmlRoutines[0], l_cContinuous);
    KR_ExportSBML l_cDiscrete;
    RoundTrip(l_sPath, kSbmlRoutines[2], l_cDiscrete);
  }
  EXPECT_LT(m_nRefused, m_nWritten / 4);
}

TEST_F(SbmlRoundTrip, SemanticCasesKeepTheirNet) {
  // The cases at level 2 version 4, which all but two have.
  std::vector<std::pair<std::string, std::string>> l_vCases;
  for (const korvel_test::SbmlCase& l_rCase : korvel_test::SbmlSemanticCases())
    for (const auto& l_rModel : l_rCase.models)
      if (l_rModel.first == "l2v4") l_vCases.emplace_back(l_rCase.name, l_rModel.second);
  ASSERT_LE(10u, l_vCases.size());
  // Two references of one species whose stoichiometries add up to 0 make an edge of weight 0;
  // the export writes stoichiometry 0, which the import reads back as an edge of weight 1.
  const std::set<std::string> l_sZeroWeight = {"01422"};
  for (const auto& [l_sCase, l_sPath] : l_vCases) {
    SCOPED_TRACE(l_sPath);
    KR_ExportContPed2SBML l_cContinuous;
    RoundTrip(l_sPath, kSbmlRoutines[0], l_cContinuous, !l_sZeroWeight.count(l_sCase));
  }
  EXPECT_LT(m_nRefused, m_nWritten / 4);
}

// The whole chain: the repressilator model imported as a continuous net, coloured with the
// colour set Dot, the coloured net opened and exported as SBML after its unfolding (started in
// the unfolding dialog): every species of the model comes back as its "_dot" instance with its
// initial value, and every reaction of the model is the one instance of its transition, with
// its reactants and products.
TEST_F(SbmlRoundTrip, TheRepressilatorComesBackThroughColouringAndTheColouredExport) {
  const std::string l_sSource = korvel_test::TestDataFile("sbml/models/BIOMD0000000012.xml");
  KR_MDI_Doc* l_pcContinuous = ReadSbml(kSbmlRoutines[0].m_pchName, l_sSource, SbmlProblems(l_sSource) ? wxID_YES : 0);
  ASSERT_NE(nullptr, l_pcContinuous);
  KR_Core::Instance()->ManageDocChange(l_pcContinuous);
  KR_ExportContPed2ColCPT l_cColouring;
  ASSERT_TRUE(l_cColouring.AcceptsDoc(KR_ExportManager::Context(l_pcContinuous)));
  const std::string l_sColoured = m_cDir.file("repressilator.colcpn");
  ASSERT_TRUE(l_cColouring.Write(KR_ExportManager::Context(l_pcContinuous), wxString::FromUTF8(l_sColoured))) << l_cColouring.GetLastError();
  auto* l_pcColoured = dynamic_cast<KR_MDI_Doc*>(
      m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sColoured), wxDOC_SILENT));
  ASSERT_NE(nullptr, l_pcColoured);
  ASSERT_NE(nullptr, l_pcColoured->GetGraph());
  Settle();
  korvel_test::TakeShownDialogs();
  KR_Core::Instance()->ManageDocChange(l_pcColoured);
  KR_ExportColPN2SBML l_cExport;
  ASSERT_TRUE(l_cExport.AcceptsDoc(KR_ExportManager::Context(l_pcColoured)));
  int l_nUnfoldings = 0;
  korvel_test::PushDialogAction([&l_nUnfoldings](wxDialog* p_pcDialog) {
    ASSERT_TRUE(StartUnfolding(p_pcDialog));
    ++l_nUnfoldings;
  });
  // The model's rates read its assignment-rule variables, which SBML wants declared: asked.
  korvel_test::SetDefaultDialogAnswer(wxID_YES);
  const std::string l_sExported = m_cDir.file("repressilator.xml");
  const bool l_bWritten = l_cExport.Write(KR_ExportManager::Context(l_pcColoured), wxString::FromUTF8(l_sExported));
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(l_bWritten) << l_cExport.GetLastError();
  EXPECT_EQ(1, l_nUnfoldings);

  std::unique_ptr<SBMLDocument> l_pcSource(readSBML(l_sSource.c_str()));
  std::unique_ptr<SBMLDocument> l_pcResult(readSBML(l_sExported.c_str()));
  const ::Model* l_pcFrom = l_pcSource->getModel();
  const ::Model* l_pcTo = l_pcResult->getModel();
  ASSERT_NE(nullptr, l_pcTo);
  EXPECT_EQ(l_pcFrom->getNumSpecies(), l_pcTo->getNumSpecies());
  EXPECT_EQ(l_pcFrom->getNumReactions(), l_pcTo->getNumReactions());
  for (unsigned l_n = 0; l_n < l_pcFrom->getNumSpecies(); ++l_n) {
    const Species* l_pcSpecies = l_pcFrom->getSpecies(l_n);
    SCOPED_TRACE(l_pcSpecies->getId());
    const Species* l_pcInstance = l_pcTo->getSpecies(l_pcSpecies->getId() + "_dot");
    ASSERT_NE(nullptr, l_pcInstance);
    const double l_dInitial =
        l_pcSpecies->isSetInitialConcentration() ? l_pcSpecies->getInitialConcentration() : l_pcSpecies->getInitialAmount();
    EXPECT_DOUBLE_EQ(l_dInitial, l_pcInstance->getInitialAmount());
  }
  std::string l_sReactions;
  for (unsigned l_n = 0; l_n < l_pcTo->getNumReactions(); ++l_n) l_sReactions += l_pcTo->getReaction(l_n)->getId() + " ";
  for (unsigned l_n = 0; l_n < l_pcFrom->getNumReactions(); ++l_n) {
    const Reaction* l_pcReaction = l_pcFrom->getReaction(l_n);
    SCOPED_TRACE(l_pcReaction->getId());
    // A transition without variables has the one binding "constant".
    const Reaction* l_pcInstance = l_pcTo->getReaction(l_pcReaction->getId() + "_constant");
    ASSERT_NE(nullptr, l_pcInstance) << l_sReactions;
    EXPECT_EQ(l_pcReaction->getNumReactants(), l_pcInstance->getNumReactants());
    EXPECT_EQ(l_pcReaction->getNumProducts(), l_pcInstance->getNumProducts());
  }
  CloseAll();
}
