// The SBML exports of plain, continuous and coloured nets, read back by libSBML: every fixture
// at every level gives a model whose consistency check finds no error; the mass-action texts,
// the texts kept in comments and the level asked for by the description come back; a model with
// problems is written only after Yes, and otherwise the previous file stays; the coloured
// export writes the unfolding's instances with the value sets chosen.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>
#include <wx/radiobut.h>

#include <fstream>
#include <iostream>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "../EquationNets.h"
#include "../ExportNets.h"
#include "FakeUnfolding.h"
#include "LogCapture.h"
#include "../ExportProgressTest.h"
#include "TestPaths.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriter.h"
#include "export/sbml/KR_ExportSBML.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filepicker.h>

using export_test::Net;
using export_test::ReadFile;

namespace {

// The start of the one warning that names each reaction whose firing SBML cannot say.
const char* const kFiringsUnsaid =
    "SBML cannot say how immediate, deterministic and scheduled transitions fire; these reactions are written "
    "without a kinetic law: ";

// Whether the warning names the entry whole, ended by the next entry or the warning's end.
bool FiringNamed(const std::string& p_sWarning, const std::string& p_sEntry) {
  for (const char* l_pchAfter : {";", "."}) {
    const std::string l_sEntry = p_sEntry + l_pchAfter;
    for (size_t l_nAt = p_sWarning.find(l_sEntry); l_nAt != std::string::npos; l_nAt = p_sWarning.find(l_sEntry, l_nAt + 1))
      if (l_nAt >= 2 && (p_sWarning.compare(l_nAt - 2, 2, ": ") == 0 || p_sWarning.compare(l_nAt - 2, 2, "; ") == 0))
        return true;
  }
  return false;
}

// Chooses the level on the routine's page of a real export dialog, as the user does, and
// confirms the choice; the page opens with Level 2 checked every time.
void ChooseLevel(KR_ExportSBMLBase& p_rRoutine, KR_MDI_Doc* p_pcDoc, unsigned p_nLevel) {
  auto* l_pcDialog = new KR_DLG_ExportProperties(&p_rRoutine, nullptr, KR_ExportManager::Context(p_pcDoc), wxT("model"),
                                                 wxT("Export Properties"), wxDEFAULT_DIALOG_STYLE);
  wxRadioButton* l_pcLevel2 = gui_test::RadioOf(l_pcDialog, p_rRoutine.Level2Label().Mid(1).utf8_string());
  wxRadioButton* l_pcLevel1 = gui_test::RadioOf(l_pcDialog, "SBML LEVEL1 V2");
  ASSERT_NE(nullptr, l_pcLevel2);
  ASSERT_NE(nullptr, l_pcLevel1);
  EXPECT_TRUE(l_pcLevel2->GetValue());
  (p_nLevel == 1 ? l_pcLevel1 : l_pcLevel2)->SetValue(true);
  EXPECT_TRUE(p_rRoutine.OnDialogOk());
  l_pcDialog->Destroy();
  EXPECT_EQ(p_nLevel, p_rRoutine.GetLevel());
}

std::unique_ptr<SBMLDocument> Read(const std::string& p_sText) {
  return std::unique_ptr<SBMLDocument>(readSBMLFromString(p_sText.c_str()));
}

// The formula text of a tree as libSBML prints it.
std::string FormulaOf(const ASTNode* p_pcMath) {
  char* l_pchText = SBML_formulaToString(p_pcMath);
  const std::string l_sText = l_pchText ? l_pchText : "";
  free(l_pchText);
  return l_sText;
}


// A, B and E continuous; t consumes two A, makes a B, reads E, at MassAction(k).
void ContinuousNet(Net& p_rNet) {
  p_rNet.Constant(10, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* A = p_rNet.Node(wxT("Place, Continuous"), 0, wxT("A"), wxT("5"));
  KR_DS_Node* B = p_rNet.Node(wxT("Place, Continuous"), 1, wxT("B"), wxT("0.5"));
  KR_DS_Node* E = p_rNet.Node(wxT("Place, Continuous"), 2, wxT("E"), wxT("1"));
  KR_DS_Node* t = p_rNet.Node(wxT("Transition, Continuous"), 3, wxT("t"));
  Net::SetCell(t, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  p_rNet.Edge(wxT("Edge"), A, t, wxT("2"));
  p_rNet.Edge(wxT("Edge"), t, B, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), E, t, wxT("1"));
}

// A (3 tokens) and B (2) consumed by t at MassAction(2), B twice, making C; R read by u.
void StochasticNet(Net& p_rNet) {
  KR_DS_Node* A = p_rNet.Node(wxT("Place"), 0, wxT("A"), wxT("3"));
  KR_DS_Node* B = p_rNet.Node(wxT("Place"), 1, wxT("B"), wxT("2"));
  KR_DS_Node* C = p_rNet.Node(wxT("Place"), 2, wxT("C"), wxT("0"));
  KR_DS_Node* R = p_rNet.Node(wxT("Place"), 3, wxT("R"), wxT("1"));
  KR_DS_Node* t = p_rNet.Node(wxT("Transition"), 4, wxT("t"));
  KR_DS_Node* u = p_rNet.Node(wxT("Transition"), 5, wxT("u"));
  Net::SetCell(t, wxT("FunctionList"), 1, wxT("MassAction(2)"));
  Net::SetCell(u, wxT("FunctionList"), 1, wxT("0.25"));
  p_rNet.Edge(wxT("Edge"), A, t, wxT("1"));
  p_rNet.Edge(wxT("Edge"), B, t, wxT("2"));
  p_rNet.Edge(wxT("Edge"), t, C, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), R, u, wxT("1"));
  p_rNet.Edge(wxT("Edge"), u, A, wxT("1"));
}

KR_CPN_UnfoldedArcInfo Arc(const wxString& p_sPlace, const wxString& p_sColor, double p_dWeight,
                           const wxString& p_sClass = wxT("Edge"), const wxString& p_sPlaceClass = wxT("Place")) {
  return FakeArc(p_sPlace, p_sColor, p_dWeight, p_sClass, p_sPlaceClass);
}

// A stochastic unfolding: A with the colours 2 and 10 (tokens 2 and 5 in the two marking sets),
// B with b; t consumes two A_2 and makes B_b at MassAction(k) (or 2*k in the second function
// set); u reads A_10 and makes B_b at 1.
void ColouredStochastic(KR_DS_ColPN_Unfolding& p_rHolder) {
  FakePlace(p_rHolder, wxT("A"), wxT("10"), {7, 8});
  FakePlace(p_rHolder, wxT("A"), wxT("2"), {2, 5});
  FakePlace(p_rHolder, wxT("B"), wxT("b"), {0, 1});
  KR_CPN_UnfoldedTransitions& l_rmStochastic = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions;
  FakeInstance(l_rmStochastic, wxT("t"), wxT("1"), wxT("Transition"),
           {wxT("MassAction(k)"), wxT("MassAction(2*k)")}, {Arc(wxT("A"), wxT("2"), 2)}, {Arc(wxT("B"), wxT("b"), 1)});
  FakeInstance(l_rmStochastic, wxT("u"), wxT("(1,2)"), wxT("Transition"), {wxT("1"), wxT("1")},
           {Arc(wxT("A"), wxT("10"), 1, wxT("Read Edge"))}, {Arc(wxT("B"), wxT("b"), 1)});
}

// A continuous unfolding: X_dot (1.5) made into Y_dot at MassAction(2), X taken twice.
void ColouredContinuous(KR_DS_ColPN_Unfolding& p_rHolder) {
  for (const wxChar* l_pchPlace : {wxT("X"), wxT("Y")}) {
    KR_CPN_UnfoldedPlaceInfo& l_rcInfo = p_rHolder.EditUnfolded().m_mmUnfoldedContPlaces[l_pchPlace][wxT("dot")];
    l_rcInfo.m_sNodeType = wxT("Place, Continuous");
    l_rcInfo.m_adNetMarkings = {1.5};
  }
  const wxString l_sCont = wxT("Place, Continuous");
  FakeInstance(p_rHolder.EditUnfolded().m_mmUnfoldedContTransitions, wxT("r"), wxT("dot"), wxT("Transition, Continuous"),
           {wxT("MassAction(2)")}, {Arc(wxT("X"), wxT("dot"), 2, wxT("Edge"), l_sCont)},
           {Arc(wxT("Y"), wxT("dot"), 1, wxT("Edge"), l_sCont)});
}

// A stochastic ring of n places and n transitions at MassAction(1): more reactions than
// libSBML's check is run over at once.
void StochasticRing(Net& p_rNet, long p_nSize) {
  std::vector<KR_DS_Node*> l_vPlaces;
  for (long l_n = 0; l_n < p_nSize; ++l_n)
    l_vPlaces.push_back(p_rNet.Node(wxT("Place"), l_n, wxString::Format(wxT("P%ld"), l_n), wxT("1")));
  for (long l_n = 0; l_n < p_nSize; ++l_n) {
    KR_DS_Node* l_pcTransition = p_rNet.Node(wxT("Transition"), p_nSize + l_n, wxString::Format(wxT("T%ld"), l_n));
    Net::SetCell(l_pcTransition, wxT("FunctionList"), 1, wxT("MassAction(1)"));
    p_rNet.Edge(wxT("Edge"), l_vPlaces[l_n], l_pcTransition, wxT("1"));
    p_rNet.Edge(wxT("Edge"), l_pcTransition, l_vPlaces[(l_n + 1) % p_nSize], wxT("1"));
  }
}

// The names of the files in the folder.
std::vector<std::string> FilesIn(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles);
  std::vector<std::string> l_vNames;
  for (const wxString& l_sFile : l_asFiles) l_vNames.push_back(wxFileName(l_sFile).GetFullName().utf8_string());
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}


// A net of the kind named with the routine that exports it (and, for a coloured net, the
// unfolding it is given): "continuous", "stochastic", "stochastic ring" or "coloured stochastic".
struct RoutineCase {
  std::unique_ptr<Net> m_pcNet;
  std::unique_ptr<KR_ExportSBMLBase> m_pcRoutine;
  std::unique_ptr<FakeUnfolding> m_pcUnfolding;
};

RoutineCase CaseOf(const std::string& p_sNet) {
  RoutineCase l_cCase;
  if (p_sNet == "continuous") {
    l_cCase.m_pcNet = std::make_unique<Net>(wxT("Continuous Petri Net"));
    ContinuousNet(*l_cCase.m_pcNet);
    l_cCase.m_pcRoutine = std::make_unique<KR_ExportContPed2SBML>();
  } else if (p_sNet == "stochastic" || p_sNet == "stochastic ring") {
    l_cCase.m_pcNet = std::make_unique<Net>(wxT("Stochastic Petri Net"));
    if (p_sNet == "stochastic")
      StochasticNet(*l_cCase.m_pcNet);
    else
      StochasticRing(*l_cCase.m_pcNet, 300);
    l_cCase.m_pcRoutine = std::make_unique<KR_ExportSBML>();
  } else {
    l_cCase.m_pcNet = std::make_unique<Net>(wxT("Colored Stochastic Petri Net"));
    Net::SetCell(l_cCase.m_pcNet->Node(wxT("Parameter"), 20, wxT("k")), wxT("ParameterList"), 1, wxT("0.25"));
    l_cCase.m_pcUnfolding = std::make_unique<FakeUnfolding>(ColouredStochastic);
    l_cCase.m_pcRoutine = std::make_unique<KR_ExportColPN2SBML>();
  }
  return l_cCase;
}


class SbmlExport : public ::testing::Test {
 protected:
  // The routine's file at the level chosen in its page; the document read back.
  std::unique_ptr<SBMLDocument> Export(KR_ExportSBMLBase& p_rRoutine, Net& p_rNet, unsigned p_nLevel,
                                       bool p_bOk = true) {
    ChooseLevel(p_rRoutine, &p_rNet.doc, p_nLevel);
    EXPECT_EQ(p_bOk, p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(m_sFile))) << p_rRoutine.GetLastError();
    return Read(ReadFile(m_sFile));
  }

  korvel_test::TempDir m_cDir;
  std::string m_sFile = m_cDir.file("model.xml");
};

}  // namespace

// The small continuous and stochastic nets at both levels (the discrete one also at Level 2
// Version 4, its own Level 2), a stochastic ring of 300 at both levels and the coloured
// stochastic and continuous unfoldings at both levels: libSBML reads each file and its
// consistency check finds no error.
TEST_F(SbmlExport, EveryFixtureReadsBackWithoutErrors) {
  struct Case {
    const char* m_pchNet;
    unsigned m_nLevel;
    unsigned m_nVersion;
  };
  for (const Case& l_rCase : {Case{"continuous", 2, 3}, Case{"continuous", 1, 2}, Case{"stochastic", 2, 4},
                              Case{"stochastic", 1, 2}, Case{"stochastic ring", 2, 4},
                              Case{"stochastic ring", 1, 2}, Case{"coloured stochastic", 2, 3},
                              Case{"coloured stochastic", 1, 2}, Case{"coloured continuous", 2, 3},
                              Case{"coloured continuous", 1, 2}}) {
    SCOPED_TRACE(std::string(l_rCase.m_pchNet) + " at Level " + std::to_string(l_rCase.m_nLevel));
    const std::string l_sNet = l_rCase.m_pchNet;
    std::unique_ptr<SBMLDocument> l_pcDocument;
    // Level 1 has no modifiers: the read arcs are left out, and the user is asked. The ring has
    // none, and more reactions than libSBML's checks take at once.
    const bool l_bAsked = l_rCase.m_nLevel == 1 && l_sNet != "coloured continuous" && l_sNet != "stochastic ring";
    if (l_bAsked) korvel_test::PushDialogAnswer(wxID_YES);
    if (l_sNet == "continuous") {
      Net l_cNet(wxT("Continuous Petri Net"));
      ContinuousNet(l_cNet);
      KR_ExportContPed2SBML l_cRoutine;
      l_pcDocument = Export(l_cRoutine, l_cNet, l_rCase.m_nLevel);
    } else if (l_sNet == "stochastic" || l_sNet == "stochastic ring") {
      Net l_cNet(wxT("Stochastic Petri Net"));
      if (l_sNet == "stochastic")
        StochasticNet(l_cNet);
      else
        StochasticRing(l_cNet, 300);
      KR_ExportSBML l_cRoutine;
      l_pcDocument = Export(l_cRoutine, l_cNet, l_rCase.m_nLevel);
    } else {
      const bool l_bStochastic = l_sNet == "coloured stochastic";
      Net l_cNet(l_bStochastic ? wxT("Colored Stochastic Petri Net") : wxT("Colored Continuous Petri Net"));
      KR_DS_Node* l_pcK = l_cNet.Node(wxT("Parameter"), 20, wxT("k"));
      Net::SetCell(l_pcK, wxT("ParameterList"), 1, wxT("0.25"));
      FakeUnfolding l_cUnfolding(l_bStochastic ? ColouredStochastic : ColouredContinuous);
      KR_ExportColPN2SBML l_cRoutine;
      l_pcDocument = Export(l_cRoutine, l_cNet, l_rCase.m_nLevel);
    }
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_bAsked ? 1u : 0u, l_vShown.size());
    ASSERT_NE(nullptr, l_pcDocument);
    ASSERT_NE(nullptr, l_pcDocument->getModel());
    EXPECT_EQ(l_rCase.m_nLevel, l_pcDocument->getLevel());
    EXPECT_EQ(l_rCase.m_nVersion, l_pcDocument->getVersion());
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    EXPECT_LT(0u, l_pcDocument->getModel()->getNumReactions());
  }
}

// The species, reactions and references of the coloured export: instances in natural order of
// their colours, ids made identifiers, the reactant's stoichiometry, a read arc as a modifier,
// the parameter node as a parameter, and with the second marking set and the second function
// set chosen, their values.
TEST_F(SbmlExport, TheColouredExportWritesTheInstancesOfTheChosenSets) {
  Net l_cNet(wxT("Colored Stochastic Petri Net"));
  l_cNet.SetNetName(wxT("shop"));
  KR_DS_Node* l_pcK = l_cNet.Node(wxT("Parameter"), 20, wxT("k"));
  Net::SetCell(l_pcK, wxT("ParameterList"), 1, wxT("0.25"));
  KR_DS_Node* l_pcPlace = l_cNet.Node(wxT("Place"), 0, wxT("A"));
  KR_DS_Node* l_pcTransition = l_cNet.Node(wxT("Transition"), 1, wxT("t"));
  FakeUnfolding l_cUnfolding(ColouredStochastic);
  KR_ExportColPN2SBML l_cRoutine;
  korvel_test::LogCapture l_cLog;
  std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, 2);
  ASSERT_NE(nullptr, l_pcDocument);
  Model* l_pcModel = l_pcDocument->getModel();
  ASSERT_NE(nullptr, l_pcModel);
  ASSERT_EQ(3u, l_pcModel->getNumSpecies());
  EXPECT_EQ("A_2", l_pcModel->getSpecies(0)->getId());
  EXPECT_EQ("A_10", l_pcModel->getSpecies(1)->getId());
  EXPECT_EQ("B_b", l_pcModel->getSpecies(2)->getId());
  EXPECT_EQ(2, l_pcModel->getSpecies(0)->getInitialAmount());
  EXPECT_TRUE(l_pcModel->getSpecies(0)->getHasOnlySubstanceUnits());
  ASSERT_EQ(2u, l_pcModel->getNumReactions());
  const Reaction* l_pcT = l_pcModel->getReaction(0);
  EXPECT_EQ("t_1", l_pcT->getId());
  ASSERT_EQ(1u, l_pcT->getNumReactants());
  EXPECT_EQ(2, l_pcT->getReactant(0)->getStoichiometry());
  EXPECT_EQ("B_b", l_pcT->getProduct(0)->getSpecies());
  std::unique_ptr<ASTNode> l_pcLaw(SBML_parseFormula("(k)*(factorial(A_2)/(factorial(2)*factorial(A_2-2)))"));
  EXPECT_EQ(FormulaOf(l_pcLaw.get()), FormulaOf(l_pcT->getKineticLaw()->getMath()));
  const Reaction* l_pcU = l_pcModel->getReaction(1);
  EXPECT_EQ("u__1_2_", l_pcU->getId());
  EXPECT_EQ(0u, l_pcU->getNumReactants());
  ASSERT_EQ(1u, l_pcU->getNumModifiers());
  EXPECT_EQ("A_10", l_pcU->getModifier(0)->getSpecies());
  ASSERT_EQ(1u, l_pcModel->getNumParameters());
  EXPECT_EQ("k", l_pcModel->getParameter(0)->getId());
  EXPECT_EQ(0.25, l_pcModel->getParameter(0)->getValue());

  for (KR_DS_Node* l_pcNode : {l_pcPlace, l_pcTransition}) {
    KR_DS_ColListAttribute* l_pcTable =
        Net::Table(l_pcNode, l_pcNode == l_pcPlace ? wxT("MarkingList") : wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcTable);
    while (l_pcTable->GetColCount() < 2) l_pcTable->AppendEmptyColum();
    l_pcTable->SetActiveColumn(1);
  }
  l_pcDocument = Export(l_cRoutine, l_cNet, 2);
  ASSERT_NE(nullptr, l_pcDocument);
  l_pcModel = l_pcDocument->getModel();
  EXPECT_EQ(5, l_pcModel->getSpecies(0)->getInitialAmount());
  EXPECT_EQ(1, l_pcModel->getSpecies(2)->getInitialAmount());
  l_pcLaw.reset(SBML_parseFormula("(2*k)*(factorial(A_2)/(factorial(2)*factorial(A_2-2)))"));
  EXPECT_EQ(FormulaOf(l_pcLaw.get()), FormulaOf(l_pcModel->getReaction(0)->getKineticLaw()->getMath()));
}

// An instance whose colour holds a point and a parameter named as a constant of libSBML's
// formulas: t reads both by the names the unfolding gives them.
void ColouredNames(KR_DS_ColPN_Unfolding& p_rHolder) {
  FakePlace(p_rHolder, wxT("A"), wxT("1.5"), {4});
  FakePlace(p_rHolder, wxT("B"), wxT("b"), {0});
  FakeInstance(p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions, wxT("t"), wxT("1"), wxT("Transition"),
               {wxT("pi * A_1.5")}, {Arc(wxT("A"), wxT("1.5"), 1)}, {Arc(wxT("B"), wxT("b"), 1)});
}

// The coloured export's laws read the species and parameters by their ids: the instance
// "A_1.5" is the species A_1_5; the parameter "pi" keeps its name at Level 2, where the law
// names it in its tree, and is pi_ at Level 1, whose formula text would read pi as the number.
TEST_F(SbmlExport, ColouredLawsReadInstancesAndParametersByTheirIds) {
  for (unsigned l_nLevel : {2u, 1u}) {
    SCOPED_TRACE(l_nLevel);
    const std::string l_sParameter = l_nLevel == 1 ? "pi_" : "pi";
    Net l_cNet(wxT("Colored Stochastic Petri Net"));
    Net::SetCell(l_cNet.Node(wxT("Parameter"), 20, wxT("pi")), wxT("ParameterList"), 1, wxT("0.25"));
    FakeUnfolding l_cUnfolding(ColouredNames);
    KR_ExportColPN2SBML l_cRoutine;
    std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, l_nLevel);
    ASSERT_NE(nullptr, l_pcDocument);
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    const Model* l_pcModel = l_pcDocument->getModel();
    ASSERT_NE(nullptr, l_pcModel);
    ASSERT_NE(nullptr, l_pcModel->getSpecies("A_1_5"));
    ASSERT_NE(nullptr, l_pcModel->getParameter(l_sParameter));
    EXPECT_EQ(0.25, l_pcModel->getParameter(l_sParameter)->getValue());
    ASSERT_EQ(1u, l_pcModel->getNumReactions());
    ASSERT_TRUE(l_pcModel->getReaction(0)->isSetKineticLaw());
    const ASTNode* l_pcMath = l_pcModel->getReaction(0)->getKineticLaw()->getMath();
    ASSERT_NE(nullptr, l_pcMath);
    EXPECT_EQ(l_sParameter + " * A_1_5", FormulaOf(l_pcMath));
    ASSERT_EQ(2u, l_pcMath->getNumChildren());
    EXPECT_EQ(AST_NAME, l_pcMath->getChild(0)->getType());
  }
}

// The rate functions of the discrete export: every MassAction call (and BioMassAction, which the
// simulation computes alike) becomes its argument times a factor per place of a standard or read
// arc, as the simulation counts them (an inhibitor or modifier arc is no factor), a place taken
// k times by its binomial coefficient (with factorial at Level 2, as the product of its
// fractions at Level 1, which has no factorial); at Level 2 the law is 0 wherever the read
// arc's or the inhibitor arc's condition does not hold. Read, inhibitor and modifier arcs are
// modifiers at Level 2, and left out at Level 1, where the user is asked; so is a rate that
// calls a function the simulation has not, whose reaction goes without a law.
TEST_F(SbmlExport, MassActionIsWrittenOutOverThePrePlaces) {
  struct Case {
    unsigned m_nLevel;
    const char* m_pchRate;
    const char* m_pchLaw;
    bool m_bAsked;
  };
  const Case l_aCases[] = {
      {2, "MassAction(2)", "piecewise(2*A*(factorial(B)/(factorial(2)*factorial(B-2)))*R, and(geq(R, 1), lt(I, 1)), 0)",
       false},
      {2, "2*MassAction(k)/3",
       "piecewise(2*(k*A*(factorial(B)/(factorial(2)*factorial(B-2)))*R)/3, and(geq(R, 1), lt(I, 1)), 0)", false},
      {2, "BioMassAction(1)", "piecewise(1*A*(factorial(B)/(factorial(2)*factorial(B-2)))*R, and(geq(R, 1), lt(I, 1)), 0)",
       false},
      // A function the simulation has not: the reaction goes without a kinetic law.
      {2, "Bio(1)", nullptr, true},
      {2, "k*A", "piecewise(k*A, and(geq(R, 1), lt(I, 1)), 0)", false},
      {1, "MassAction(2)", "(2)*A*((B+1-1)/1*(B+1-2)/2)*R", true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRate + std::string(" at Level ") + std::to_string(l_rCase.m_nLevel));
    Net l_cNet(wxT("Stochastic Petri Net"));
    l_cNet.Constant(10, wxT("k"), wxT("double"), wxT("0.5"));
    KR_DS_Node* A = l_cNet.Node(wxT("Place"), 0, wxT("A"), wxT("3"));
    KR_DS_Node* B = l_cNet.Node(wxT("Place"), 1, wxT("B"), wxT("2"));
    KR_DS_Node* R = l_cNet.Node(wxT("Place"), 2, wxT("R"), wxT("1"));
    KR_DS_Node* I = l_cNet.Node(wxT("Place"), 3, wxT("I"), wxT("0"));
    KR_DS_Node* M = l_cNet.Node(wxT("Place"), 4, wxT("M"), wxT("0"));
    KR_DS_Node* t = l_cNet.Node(wxT("Transition"), 5, wxT("t"));
    Net::SetCell(t, wxT("FunctionList"), 1, wxString::FromUTF8(l_rCase.m_pchRate));
    l_cNet.Edge(wxT("Edge"), A, t, wxT("1"));
    l_cNet.Edge(wxT("Edge"), B, t, wxT("2"));
    l_cNet.Edge(wxT("Read Edge"), R, t, wxT("1"));
    l_cNet.Edge(wxT("Inhibitor Edge"), I, t, wxT("1"));
    l_cNet.Edge(wxT("Modifier Edge"), M, t, wxT("1"));
    KR_ExportSBML l_cRoutine;
    if (l_rCase.m_bAsked) korvel_test::PushDialogAnswer(wxID_YES);
    std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, l_rCase.m_nLevel);
    const std::vector<korvel_test::ShownDialog> l_vAsked = korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_rCase.m_bAsked ? 1u : 0u, l_vAsked.size());
    // Level 1 leaves out each arc that would be a modifier, and the question names it.
    if (l_rCase.m_nLevel == 1 && !l_vAsked.empty())
      for (const char* l_pchArc : {"the read arc from R to t", "the inhibitor arc from I to t", "the modifier arc from M to t"})
        EXPECT_NE(std::string::npos, l_vAsked[0].message.find(l_pchArc)) << l_vAsked[0].message;
    ASSERT_NE(nullptr, l_pcDocument->getModel());
    const Reaction* l_pcReaction = l_pcDocument->getModel()->getReaction(0);
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    if (!l_rCase.m_pchLaw) {
      EXPECT_EQ(nullptr, l_pcReaction->getKineticLaw());
    } else if (!l_pcReaction->getKineticLaw()) {
      ADD_FAILURE() << "no kinetic law";
    } else if (l_rCase.m_nLevel == 1) {
      // A formula text: the same value over the initial amounts as the expected one (6).
      std::unique_ptr<ASTNode> l_pcExpected(SBML_parseFormula(l_rCase.m_pchLaw));
      std::unique_ptr<ASTNode> l_pcWritten(SBML_parseFormula(l_pcReaction->getKineticLaw()->getFormula().c_str()));
      ASSERT_NE(nullptr, l_pcWritten) << l_pcReaction->getKineticLaw()->getFormula();
      const std::map<std::string, double> l_mAmounts = {{"A", 3}, {"B", 2}, {"R", 1}, {"k", 0.5}};
      EXPECT_DOUBLE_EQ(SBMLTransforms::evaluateASTNode(l_pcExpected.get(), l_mAmounts),
                       SBMLTransforms::evaluateASTNode(l_pcWritten.get(), l_mAmounts))
          << l_pcReaction->getKineticLaw()->getFormula();
    } else {
      std::unique_ptr<ASTNode> l_pcExpected(SBML_parseFormula(l_rCase.m_pchLaw));
      EXPECT_EQ(FormulaOf(l_pcExpected.get()), FormulaOf(l_pcReaction->getKineticLaw()->getMath()));
    }
    EXPECT_EQ(2u, l_pcReaction->getNumReactants());
    EXPECT_EQ(l_rCase.m_nLevel == 1 ? 0u : 3u, l_pcReaction->getNumModifiers());
  }
}

// SBML has no reset arcs and holds the conditions of inhibitor and equal arcs only in a kinetic
// law: inhibitor and equal arcs are written as modifiers, the conditions of those of a reaction
// without a law (a net without rates) are named in one warning with their places and
// reactions, as is a reset arc, left out; a reaction left without reactants and products,
// which SBML cannot hold, is left out and named there, and the rest is written, for the plain,
// continuous and coloured exports alike. The continuous net's law holds its inhibitor arc's
// condition, which is named nowhere.
TEST_F(SbmlExport, ArcsAndReactionsSbmlCannotHoldAreNamedInOneWarning) {
  for (int l_nRoutine = 0; l_nRoutine < 3; ++l_nRoutine) {
    SCOPED_TRACE(l_nRoutine);
    std::unique_ptr<Net> l_pcNet;
    std::unique_ptr<KR_ExportSBMLBase> l_pcRoutine;
    std::unique_ptr<FakeUnfolding> l_pcUnfolding;
    if (l_nRoutine < 2) {
      const bool l_bContinuous = l_nRoutine == 1;
      l_pcNet = std::make_unique<Net>(l_bContinuous ? wxT("Continuous Petri Net") : wxT("Extended Petri Net"));
      const wxString l_sPlace = l_bContinuous ? wxT("Place, Continuous") : wxT("Place");
      const wxString l_sTransition = l_bContinuous ? wxT("Transition, Continuous") : wxT("Transition");
      KR_DS_Node* A = l_pcNet->Node(l_sPlace, 0, wxT("A"), wxT("1"));
      KR_DS_Node* B = l_pcNet->Node(l_sPlace, 1, wxT("B"), wxT("1"));
      KR_DS_Node* C = l_pcNet->Node(l_sPlace, 2, wxT("C"), wxT("1"));
      KR_DS_Node* t = l_pcNet->Node(l_sTransition, 3, wxT("t"));
      KR_DS_Node* u = l_pcNet->Node(l_sTransition, 4, wxT("u"));
      l_pcNet->Edge(wxT("Edge"), A, t, wxT("1"));
      l_pcNet->Edge(wxT("Inhibitor Edge"), B, t, wxT("1"));
      // A continuous net has neither equal nor reset arcs.
      if (!l_bContinuous) {
        l_pcNet->Edge(wxT("Equal Edge"), C, t, wxT("2"));
        l_pcNet->Edge(wxT("Reset Edge"), B, t, wxT("1"));
      }
      l_pcNet->Edge(wxT("Read Edge"), A, u, wxT("1"));
      l_pcNet->Edge(wxT("Inhibitor Edge"), C, u, wxT("1"));
      if (l_bContinuous) {
        l_pcRoutine = std::make_unique<KR_ExportContPed2SBML>();
        for (KR_DS_Node* l_pcT : {t, u}) Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("1"));
      } else {
        l_pcRoutine = std::make_unique<KR_ExportSBML>();
      }
    } else {
      l_pcNet = std::make_unique<Net>(wxT("Colored Extended Petri Net"));
      l_pcUnfolding = std::make_unique<FakeUnfolding>([](KR_DS_ColPN_Unfolding& p_rHolder) {
        FakePlace(p_rHolder, wxT("A"), wxT("a"), {1});
        FakePlace(p_rHolder, wxT("B"), wxT("b"), {1});
        FakePlace(p_rHolder, wxT("C"), wxT("c"), {1});
        KR_CPN_UnfoldedTransitions& l_rmDiscrete = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions;
        FakeInstance(l_rmDiscrete, wxT("t"), wxT("1"), wxT("Transition"), {wxString()},
                     {Arc(wxT("A"), wxT("a"), 1), Arc(wxT("B"), wxT("b"), 1, wxT("Inhibitor Edge")),
                      Arc(wxT("C"), wxT("c"), 2, wxT("Equal Edge")), Arc(wxT("B"), wxT("b"), 1, wxT("Reset Edge"))},
                     {});
        FakeInstance(l_rmDiscrete, wxT("u"), wxT("1"), wxT("Transition"), {wxString()},
                     {Arc(wxT("A"), wxT("a"), 1, wxT("Read Edge")), Arc(wxT("C"), wxT("c"), 1, wxT("Inhibitor Edge"))}, {});
      });
      l_pcRoutine = std::make_unique<KR_ExportColPN2SBML>();
    }
    korvel_test::LogCapture l_cLog;
    std::unique_ptr<SBMLDocument> l_pcDocument = Export(*l_pcRoutine, *l_pcNet, 2);
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    ASSERT_NE(nullptr, l_pcDocument);
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    const Model* l_pcModel = l_pcDocument->getModel();
    ASSERT_NE(nullptr, l_pcModel);
    const bool l_bColoured = l_nRoutine == 2;
    const std::string t = l_bColoured ? "t_1" : "t", u = l_bColoured ? "u_1" : "u";
    const std::string A = l_bColoured ? "A_a" : "A", B = l_bColoured ? "B_b" : "B", C = l_bColoured ? "C_c" : "C";
    ASSERT_EQ(1u, l_pcModel->getNumReactions());
    const Reaction* l_pcT = l_pcModel->getReaction(0);
    EXPECT_EQ(t, l_pcT->getId());
    EXPECT_EQ(1u, l_pcT->getNumReactants());
    const bool l_bContinuous = l_nRoutine == 1;
    std::set<std::string> l_setModifiers;
    for (unsigned l_n = 0; l_n < l_pcT->getNumModifiers(); ++l_n) l_setModifiers.insert(l_pcT->getModifier(l_n)->getSpecies());
    const std::set<std::string> l_setExpected = l_bContinuous ? std::set<std::string>{B} : std::set<std::string>{B, C};
    EXPECT_EQ(l_setExpected, l_setModifiers);
    std::vector<std::string> l_vWarnings;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.text.find("SBML has no reset arcs, no conditions of arcs outside kinetic laws and no reaction "
                            "without reactants and products: ") != std::string::npos)
        l_vWarnings.push_back(l_rLine.text);
    ASSERT_EQ(1u, l_vWarnings.size());
    std::vector<std::string> l_vParts = {"the reaction " + u + " is left out: it has no reactant and no product"};
    if (!l_bContinuous) {
      l_vParts.push_back("the inhibitor arc from " + B + " to " + t + " is written as a modifier, without its condition");
      l_vParts.push_back("the equal arc from " + C + " to " + t + " is written as a modifier, without its condition");
      l_vParts.push_back("the reset arc from " + B + " to " + t + " is left out");
    } else {
      EXPECT_EQ(std::string::npos, l_vWarnings[0].find("inhibitor")) << l_vWarnings[0];
      ASSERT_TRUE(l_pcT->isSetKineticLaw());
      std::unique_ptr<ASTNode> l_pcLaw(SBML_parseFormula("piecewise(1, lt(B, 1), 0)"));
      EXPECT_EQ(FormulaOf(l_pcLaw.get()), FormulaOf(l_pcT->getKineticLaw()->getMath()));
    }
    for (const std::string& l_sPart : l_vParts)
      EXPECT_NE(std::string::npos, l_vWarnings[0].find(l_sPart)) << l_sPart << "\n" << l_vWarnings[0];
    EXPECT_EQ(l_vParts.size() - 1, size_t(std::count(l_vWarnings[0].begin(), l_vWarnings[0].end(), ';')));
  }
}

// A continuous rate that does not parse is no rate of 0: the export is refused, naming the
// transition, its text and what the parser said, and the previous file stays.
TEST_F(SbmlExport, AContinuousRateThatDoesNotParseIsRefused) {
  {
    std::ofstream l_cOld(m_sFile);
    l_cOld << "earlier\n";
  }
  Net l_cNet(wxT("Continuous Petri Net"));
  ContinuousNet(l_cNet);
  KR_DS_Node* l_pcT = l_cNet.graph->GetNodeclass(wxT("Transition, Continuous"))->GetElements()->front();
  Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("k*(A+"));
  KR_ExportContPed2SBML l_cRoutine;
  ChooseLevel(l_cRoutine, &l_cNet.doc, 2);
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile)));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  const std::string l_sError = l_cRoutine.GetLastError().utf8_string();
  EXPECT_EQ(0u, l_sError.find("The rate function of transition t cannot be read: k*(A+ (")) << l_sError;
  EXPECT_NE(std::string::npos, l_sError.find("); nothing is written.")) << l_sError;
  EXPECT_LT(std::string("The rate function of transition t cannot be read: k*(A+ (); nothing is written.").size(),
            l_sError.size());
  EXPECT_EQ("earlier\n", ReadFile(m_sFile));
  // Rates the simulator's parser and the walks over its tree could not take without running out
  // of stack are refused saying so.
  std::string l_sChain = "A";
  for (int l_n = 0; l_n < 3000; ++l_n) l_sChain += "+A";
  const std::pair<std::string, const char*> l_aDeep[] = {
      {std::string(6000, '(') + "A" + std::string(6000, ')'),
       "the expression is nested too deeply at position 501"},
      {l_sChain, "nested too deeply: more than 2000 operations inside one another"},
  };
  for (const auto& l_rDeep : l_aDeep) {
    Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxString::FromUTF8(l_rDeep.first));
    KR_ExportContPed2SBML l_cDeep;
    ChooseLevel(l_cDeep, &l_cNet.doc, 2);
    EXPECT_FALSE(l_cDeep.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile)));
    EXPECT_NE(std::string::npos, l_cDeep.GetLastError().utf8_string().find(l_rDeep.second)) << l_cDeep.GetLastError();
    EXPECT_EQ("earlier\n", ReadFile(m_sFile));
  }
}

// Texts that the SBML imports keep in comments come back: names, meta ids, notes, the
// compartment of a species (a constant of the group compartment, in any case, is one),
// boundary conditions and reversibility; two places of one name are two species, each
// referenced by its own id.
TEST_F(SbmlExport, CommentTextsComeBack) {
  Net l_cNet(wxT("Stochastic Petri Net"));
  KR_DS_Metadata* l_pcCell = l_cNet.Constant(10, wxT("cell"), wxT("double"), wxT("2"));
  l_pcCell->GetAttribute(wxT("Group"))->SetValueString(wxT("Compartment"), false);
  KR_DS_Node* A = l_cNet.Node(wxT("Place"), 0, wxT("A"), wxT("3"));
  KR_DS_Node* A2 = l_cNet.Node(wxT("Place"), 1, wxT("A"), wxT("1"));
  KR_DS_Node* t = l_cNet.Node(wxT("Transition"), 2, wxT("t"));
  A->GetAttribute(wxT("Comment"))->SetValueString(
      wxT("compartment=\"cell\"\nname=\"Alpha\"\nmetaid=\"m_A\"\nboundaryCondition=\"TRUE\"\n"
          "<notes><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>first</p></body></notes>\n"),
      false);
  t->GetAttribute(wxT("Comment"))->SetValueString(wxT("name=\"tee\"\nreversible=\"true\"\n"), false);
  Net::SetCell(t, wxT("FunctionList"), 1, wxT("MassAction(1)"));
  l_cNet.Edge(wxT("Edge"), A, t, wxT("1"));
  l_cNet.Edge(wxT("Edge"), t, A2, wxT("1"));
  KR_ExportSBML l_cRoutine;
  korvel_test::LogCapture l_cLog;
  std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, 2);
  ASSERT_NE(nullptr, l_pcDocument);
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
  const Model* l_pcModel = l_pcDocument->getModel();
  ASSERT_NE(nullptr, l_pcModel->getCompartment("cell"));
  EXPECT_EQ(2, l_pcModel->getCompartment("cell")->getSize());
  const Species* l_pcA = l_pcModel->getSpecies(0);
  EXPECT_EQ("A", l_pcA->getId());
  EXPECT_EQ("Alpha", l_pcA->getName());
  EXPECT_EQ("m_A", l_pcA->getMetaId());
  EXPECT_EQ("cell", l_pcA->getCompartment());
  EXPECT_TRUE(l_pcA->getBoundaryCondition());
  EXPECT_NE(std::string::npos, const_cast<Species*>(l_pcA)->getNotesString().find("first"));
  const Species* l_pcA2 = l_pcModel->getSpecies(1);
  EXPECT_EQ("_P_1_A_", l_pcA2->getId());
  EXPECT_EQ("compartment", l_pcA2->getCompartment());
  EXPECT_FALSE(l_pcA2->getBoundaryCondition());
  const Reaction* l_pcT = l_pcModel->getReaction(0);
  EXPECT_EQ("tee", l_pcT->getName());
  EXPECT_TRUE(l_pcT->getReversible());
  EXPECT_EQ("A", l_pcT->getReactant(0)->getSpecies());
  EXPECT_EQ("_P_1_A_", l_pcT->getProduct(0)->getSpecies());
}

// The description of the net's "General" element may ask for a level and version: a pair that
// libSBML makes wins over the page's choice; a level without version, a version that is no
// number, or a pair this export cannot write leaves the choice (the last with a warning).
TEST_F(SbmlExport, TheDescriptionChoosesLevelAndVersion) {
  struct Case {
    const char* m_pchDescription;
    unsigned m_nLevel;
    unsigned m_nVersion;
    bool m_bWarned;
  };
  const Case l_aCases[] = {
      {"level=\"1\"\nversion=\"2\"\n", 1, 2, false},
      {"level=\"2\"\nversion=\"1\"\n", 2, 1, false},
      {"level=\"1\"\n", 2, 3, false},
      {"level=\"1\"\nversion=\"two\"\n", 2, 3, false},
      {"level=\"2\"\nversion=\"9\"\n", 2, 3, true},
      {"level=\"3\"\nversion=\"1\"\n", 2, 3, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDescription);
    Net l_cNet(wxT("Continuous Petri Net"));
    ContinuousNet(l_cNet);
    l_cNet.SetNetName(wxT("the.net"));
    KR_DS_Metadata* l_pcGeneral = l_cNet.graph->GetMetadataclass(wxT("General"))->GetElements()->front();
    l_pcGeneral->GetAttribute(wxT("Description"))->SetValueString(wxString::FromUTF8(l_rCase.m_pchDescription), false);
    KR_ExportContPed2SBML l_cRoutine;
    korvel_test::LogCapture l_cLog;
    if (l_rCase.m_nLevel == 1) korvel_test::PushDialogAnswer(wxID_YES);
    std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, 2);
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) std::cout << "SHOWN " << l_rShown.title << ": " << l_rShown.message << "\n";
    ASSERT_NE(nullptr, l_pcDocument);
    EXPECT_EQ(l_rCase.m_nLevel, l_pcDocument->getLevel());
    EXPECT_EQ(l_rCase.m_nVersion, l_pcDocument->getVersion());
    EXPECT_EQ(l_rCase.m_bWarned, l_cLog.Contains("which this export cannot write"));
    EXPECT_EQ("the_net", l_pcDocument->getModel()->getId());
  }
}

// A model with problems (here Level 1, which leaves a read arc out) is written only after Yes:
// No answers false for every routine, the continuous one too, and the previous file stays. A
// net without "General" writes nothing either.

TEST_F(SbmlExport, DecliningKeepsThePreviousFile) {
  // Each net's one read arc, named in the question.
  const std::pair<const char*, const char*> l_aNets[] = {{"continuous", "the read arc from E to t"},
                                                         {"stochastic", "the read arc from R to u"},
                                                         {"coloured stochastic", "the read arc from A_10 to u__1_2_"}};
  for (const auto& l_rNet : l_aNets) {
    const char* l_pchNet = l_rNet.first;
    SCOPED_TRACE(l_pchNet);
    {
      std::ofstream l_cOld(m_sFile);
      l_cOld << "earlier\n";
    }
    RoutineCase l_cCase = CaseOf(l_pchNet);
    Net* l_pcNet = l_cCase.m_pcNet.get();
    KR_ExportSBMLBase* l_pcRoutine = l_cCase.m_pcRoutine.get();
    korvel_test::LogCapture l_cLog;
    korvel_test::PushDialogAnswer(wxID_NO);
    Export(*l_pcRoutine, *l_pcNet, 1, false);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    // The one entry is the export's own: libSBML's check has none, and the box says it in words.
    EXPECT_EQ("Creating the SBML file: 1 part of the net cannot be written in this file:\nSBML Level 1 has no "
              "modifiers: the read, inhibitor, equal and modifier arcs are left out, and no kinetic law holds the "
              "conditions of read, inhibitor and equal arcs: " + std::string(l_rNet.second) +
                  ".\nThe log window lists each one.\nDo you really want to continue?",
              l_vShown[0].message);
    EXPECT_EQ("Warning", l_vShown[0].title);
    EXPECT_EQ("earlier\n", ReadFile(m_sFile));
    EXPECT_TRUE(l_cLog.Contains("Encountered 1 error in this file."));
    EXPECT_TRUE(l_cLog.Contains("SBML Level 1 has no modifiers"));
    // The next export is not held back by the refusal.
    EXPECT_NE(nullptr, Export(*l_pcRoutine, *l_pcNet, 2));
  }
  Net l_cNet(wxT("Stochastic Petri Net"));
  StochasticNet(l_cNet);
  ASSERT_NE(nullptr, l_cNet.graph->RenameMetadataclass(wxT("General"), wxT("Elsewhere"), false));
  {
    std::ofstream l_cOld(m_sFile);
    l_cOld << "earlier\n";
  }
  KR_ExportSBML l_cRoutine;
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile)));
  EXPECT_NE(std::string::npos, l_cRoutine.GetLastError().utf8_string().find("l_pcMC"));
  EXPECT_EQ("earlier\n", ReadFile(m_sFile));
}


// Every routine tells the progress the export layer gives it (the export dialog shows it in a
// window with Cancel) its stages in their order, the share done growing from 0 and staying
// below 1. A stop asked at the first report of any stage, or halfway, cancels the export: the
// write gives false without an error, nothing more is told, the log says so, the previous file
// stays and no other file is left in the folder; a new file is not made at all.
TEST_F(SbmlExport, TheProgressTellsTheStagesAndAStopWritesNothing) {
  const std::vector<std::string> kStages = {"Writing the species", "Writing the reactions", "Checking the model",
                                            "Writing the file"};
  for (const char* l_pchNet : {"continuous", "stochastic ring", "coloured stochastic"}) {
    SCOPED_TRACE(l_pchNet);
    const std::string l_sNet = l_pchNet;
    RoutineCase l_cCase = CaseOf(l_sNet);
    KR_ExportSBMLBase* l_pcRoutine = l_cCase.m_pcRoutine.get();
    ProgressLog l_cReports;
    KR_ExportContext l_cContext = KR_ExportManager::Context(&l_cCase.m_pcNet->doc);
    l_cContext.m_fProgress = l_cReports.Keeper();
    ASSERT_TRUE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(m_sFile))) << l_pcRoutine->GetLastError();
    const std::string l_sWritten = ReadFile(m_sFile);
    std::unique_ptr<SBMLDocument> l_pcDocument = Read(l_sWritten);
    ASSERT_NE(nullptr, l_pcDocument->getModel());
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    EXPECT_EQ(kStages, l_cReports.Stages());
    if (l_sNet == "stochastic ring") {
      // The reactions and the parts of the check are told as they go, in about a hundred steps.
      EXPECT_LE(50u, l_cReports.CountOf(kStages[1]));
      EXPECT_GE(150u, l_cReports.CountOf(kStages[1]));
      EXPECT_LE(3u, l_cReports.CountOf(kStages[2]));
    }

    // A stop at the first report of each stage, then halfway through all reports, into a new file.
    const std::vector<size_t> l_vStops = l_cReports.Stops();
    for (size_t l_nStop = 0; l_nStop < l_vStops.size(); ++l_nStop) {
      SCOPED_TRACE(l_cReports.m_vReports[l_vStops[l_nStop]].m_sWhat);
      const bool l_bFresh = l_nStop + 1 == l_vStops.size();
      const std::string l_sTarget = l_bFresh ? m_cDir.file("fresh.xml") : m_sFile;
      size_t l_nCalls = 0;
      const size_t l_nStopAt = l_vStops[l_nStop];
      l_cContext.m_fProgress = StopAt(l_nStopAt, &l_nCalls);
      korvel_test::LogCapture l_cLog;
      EXPECT_FALSE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(l_sTarget)));
      EXPECT_TRUE(l_pcRoutine->IsCancelled());
      EXPECT_FALSE(l_pcRoutine->IsError()) << l_pcRoutine->GetLastError();
      EXPECT_EQ(l_nStopAt + 1, l_nCalls);
      EXPECT_TRUE(l_cLog.Contains("The SBML export was cancelled; nothing is written."));
      EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
      EXPECT_EQ(l_sWritten, ReadFile(m_sFile));
      EXPECT_EQ(std::vector<std::string>{"model.xml"}, FilesIn(m_cDir.path()));
    }
    // The stops hold nothing back: the next write is whole again.
    l_cContext.m_fProgress = nullptr;
    EXPECT_TRUE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(m_sFile))) << l_pcRoutine->GetLastError();
    EXPECT_FALSE(l_pcRoutine->IsCancelled());
    EXPECT_EQ(l_sWritten, ReadFile(m_sFile));
  }
}

// A coloured rate that the simulation cannot read, or that is a firing function of the net's own
// language, is named in a warning and its reaction goes without a kinetic law; the unreadable
// one makes the user decide, the firing SBML cannot say at all is only told, as for a plain
// net. Either file passes libSBML's consistency check.
TEST_F(SbmlExport, ColouredRatesSbmlCannotTakeAreNamed) {
  for (const char* l_pchRate : {"MassAction(k", "ImmediateFiring(k)"}) {
    SCOPED_TRACE(l_pchRate);
    const bool l_bAsked = std::string(l_pchRate) == "MassAction(k";
    Net l_cNet(wxT("Colored Stochastic Petri Net"));
    KR_DS_Node* l_pcK = l_cNet.Node(wxT("Parameter"), 20, wxT("k"));
    Net::SetCell(l_pcK, wxT("ParameterList"), 1, wxT("1"));
    const wxString l_sRate = wxString::FromUTF8(l_pchRate);
    FakeUnfolding l_cUnfolding([l_sRate](KR_DS_ColPN_Unfolding& p_rHolder) {
      FakePlace(p_rHolder, wxT("A"), wxT("a"), {1});
      FakeInstance(p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions, wxT("t"), wxT("1"), wxT("Transition"), {l_sRate},
               {Arc(wxT("A"), wxT("a"), 1)}, {});
    });
    KR_ExportColPN2SBML l_cRoutine;
    korvel_test::LogCapture l_cLog;
    if (l_bAsked) korvel_test::PushDialogAnswer(wxID_YES);
    std::unique_ptr<SBMLDocument> l_pcDocument = Export(l_cRoutine, l_cNet, 2);
    EXPECT_EQ(l_bAsked ? 1u : 0u, korvel_test::TakeShownDialogs().size());
    EXPECT_EQ(l_bAsked, l_cLog.Contains("The rate of the reaction t_1 cannot be read: MassAction(k ("));
    EXPECT_EQ(!l_bAsked, l_cLog.Contains(std::string(kFiringsUnsaid) +
                                         "the reaction t_1 stands for an immediate firing (ImmediateFiring)."));
    ASSERT_NE(nullptr, l_pcDocument);
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    ASSERT_NE(nullptr, l_pcDocument->getModel());
    ASSERT_EQ(1u, l_pcDocument->getModel()->getNumReactions());
    EXPECT_FALSE(l_pcDocument->getModel()->getReaction(0)->isSetKineticLaw());
  }
}

namespace {

class SbmlExportMenu : public DocumentTest {
 protected:
  // File/Export in the document's window with "Export to SBML" chosen, the level chosen on the
  // page, the file named; with p_bUnfold the unfolding dialog is started. The file read back.
  std::unique_ptr<SBMLDocument> ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::string& p_sFile, unsigned p_nLevel,
                                                  bool p_bUnfold, int p_nQuestion = 0) {
    korvel_test::PushMultiChoiceAnswer({"Export to SBML"});
    korvel_test::PushDialogAction([p_sFile, p_nLevel](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      wxRadioButton* l_pcLevel1 = gui_test::RadioOf(l_pcDialog, "SBML LEVEL1 V2");
      ASSERT_NE(nullptr, l_pcLevel1);
      if (p_nLevel == 1) l_pcLevel1->SetValue(true);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
      // A failed export keeps the dialog open: the user reads why and cancels.
      if (l_pcDialog->IsModal()) {
        wxCommandEvent l_cCancel(wxEVT_BUTTON, wxID_CANCEL);
        l_cCancel.SetEventObject(l_pcDialog);
        l_pcDialog->ProcessWindowEvent(l_cCancel);
      }
    });
    if (p_bUnfold)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { ASSERT_TRUE(StartUnfolding(p_pcDialog)); });
    if (p_nQuestion) korvel_test::PushDialogAnswer(p_nQuestion);
    // The export works on the active window's net.
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    return Read(ReadFile(p_sFile + ".xml"));
  }
};

}  // namespace

// The three routines as the user reaches them, each offered for its own nets: the continuous
// example at Level 2, the stochastic one at Level 1 (whose immediate, deterministic and
// scheduled firings and read arcs SBML cannot hold, so the user is asked) and the coloured
// continuous one, unfolded in its dialog, at Level 2; every file is read back by libSBML.
TEST_F(SbmlExportMenu, EachRoutineThroughTheExportCommand) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn"), CopyExample("epidemic_vaccination.spn"),
                     CopyExample("species_decay.colcpn")}));
  Settle();
  ASSERT_EQ(3u, Docs().size());
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportContPed2SBML*>(l_pcManager->GetExportRoutine(wxT("Export to SBML"), Docs()[0])));
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportSBML*>(l_pcManager->GetExportRoutine(wxT("Export to SBML"), Docs()[1])));
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportColPN2SBML*>(l_pcManager->GetExportRoutine(wxT("Export to SBML"), Docs()[2])));

  std::unique_ptr<SBMLDocument> l_pcContinuous = ExportThroughMenu(Docs()[0], m_cDir.file("enzyme"), 2, false);
  ASSERT_NE(nullptr, l_pcContinuous);
  ASSERT_NE(nullptr, l_pcContinuous->getModel());
  EXPECT_EQ(2u, l_pcContinuous->getLevel());
  EXPECT_EQ(Docs()[0]->GetGraph()->GetNodeclass(wxT("Place, Continuous"))->GetElements()->size(),
            l_pcContinuous->getModel()->getNumSpecies());
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcContinuous.get()));
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("Several errors")) << l_rShown.title;

  // At Level 2 the stochastic example needs no question: its immediate, deterministic and
  // scheduled transitions become reactions without kinetic laws, each named in a warning, and
  // the file passes libSBML's consistency check.
  {
    korvel_test::LogCapture l_cLog;
    std::unique_ptr<SBMLDocument> l_pcLevel2 = ExportThroughMenu(Docs()[1], m_cDir.file("epidemic2"), 2, false);
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_EQ(std::string::npos, l_rShown.message.find("Several errors")) << l_rShown.title;
    ASSERT_NE(nullptr, l_pcLevel2);
    ASSERT_NE(nullptr, l_pcLevel2->getModel());
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcLevel2.get()));
    // One warning names them all, each with its kind, read off the example's classes.
    std::vector<std::string> l_vFirings;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("without a kinetic law") != std::string::npos)
        l_vFirings.push_back(l_rLine.text);
    ASSERT_EQ(1u, l_vFirings.size());
    EXPECT_NE(std::string::npos, l_vFirings.front().find(kFiringsUnsaid)) << l_vFirings.front();
    size_t l_nNamed = 0;
    for (const auto& l_rKind : std::vector<std::pair<wxString, std::string>>{
             {wxT("Immediate Transition"), "an immediate"},
             {wxT("Deterministic Transition"), "a deterministic"},
             {wxT("Scheduled Transition"), "a scheduled"}})
      for (KR_DS_Node* l_pcNode : *Docs()[1]->GetGraph()->GetNodeclass(l_rKind.first)->GetElements()) {
        const std::string l_sNamed = "the reaction " +
                                     l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string() +
                                     " stands for " + l_rKind.second + " transition";
        ++l_nNamed;
        EXPECT_TRUE(FiringNamed(l_vFirings.front(), l_sNamed)) << l_sNamed << " in: " << l_vFirings.front();
      }
    EXPECT_LE(3u, l_nNamed);
    unsigned l_nLaws = 0;
    for (unsigned l_n = 0; l_n < l_pcLevel2->getModel()->getNumReactions(); ++l_n)
      l_nLaws += l_pcLevel2->getModel()->getReaction(l_n)->isSetKineticLaw();
    EXPECT_EQ(2u, l_nLaws);
  }
  std::unique_ptr<SBMLDocument> l_pcStochastic = ExportThroughMenu(Docs()[1], m_cDir.file("epidemic"), 1, false, wxID_YES);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  // The question counts what was found by severity.
  EXPECT_EQ(0u, l_vShown.back().message.rfind("Creating the SBML file: ", 0)) << l_vShown.back().message;
  EXPECT_NE(std::string::npos, l_vShown.back().message.find(" be written in this file:\nSBML Level 1 has no modifiers"))
      << l_vShown.back().message;
  EXPECT_NE(std::string::npos, l_vShown.back().message.find("\nThe log window lists each one.\nDo you really want to "
                                                            "continue?"))
      << l_vShown.back().message;
  ASSERT_NE(nullptr, l_pcStochastic);
  ASSERT_NE(nullptr, l_pcStochastic->getModel());
  EXPECT_EQ(1u, l_pcStochastic->getLevel());
  EXPECT_EQ(Docs()[1]->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size(),
            l_pcStochastic->getModel()->getNumSpecies());

  std::unique_ptr<SBMLDocument> l_pcColoured = ExportThroughMenu(Docs()[2], m_cDir.file("decay"), 2, true);
  ASSERT_NE(nullptr, l_pcColoured);
  ASSERT_NE(nullptr, l_pcColoured->getModel());
  EXPECT_LT(Docs()[2]->GetGraph()->GetNodeclass(wxT("Place, Continuous"))->GetElements()->size(),
            l_pcColoured->getModel()->getNumSpecies());
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("Several errors")) << l_rShown.title;
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// The examples with the arcs SBML has not: archived_requests is written whole, its inhibitor and
// equal arcs of archive as modifiers, the reset left out and named; printers_with_priority,
// once refused whole, is written without the reactions of clear, which has only a read and a
// reset arc, and names them. No question is asked; libSBML's check finds no error.
TEST_F(SbmlExportMenu, TheExamplesWithArcsSbmlHasNotAreWrittenAndSayWhatIsLeftOut) {
  ASSERT_TRUE(Start({CopyExample("archived_requests.xpn"), CopyExample("printers_with_priority.colxpn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  korvel_test::TakeShownDialogs();
  {
    korvel_test::LogCapture l_cLog;
    std::unique_ptr<SBMLDocument> l_pcDocument = ExportThroughMenu(Docs()[0], m_cDir.file("archived"), 2, false);
    ASSERT_NE(nullptr, l_pcDocument);
    ASSERT_NE(nullptr, l_pcDocument->getModel());
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    const Reaction* l_pcArchive = l_pcDocument->getModel()->getReaction("archive");
    ASSERT_NE(nullptr, l_pcArchive);
    EXPECT_EQ(2u, l_pcArchive->getNumModifiers());
    EXPECT_EQ(2u, l_pcDocument->getModel()->getNumReactions());
    EXPECT_NE(nullptr, l_pcDocument->getModel()->getReaction("serve"));
    for (const char* l_pchPart : {"the inhibitor arc from requests to archive is written as a modifier, without its condition",
                                  "the equal arc from served to archive is written as a modifier, without its condition",
                                  "the reset arc from served to archive is left out"})
      EXPECT_TRUE(l_cLog.Contains(l_pchPart)) << l_pchPart;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_EQ(std::string::npos, l_rShown.message.find("Creating the SBML file")) << l_rShown.message;
  }
  korvel_test::LogCapture l_cLog;
  std::unique_ptr<SBMLDocument> l_pcDocument = ExportThroughMenu(Docs()[1], m_cDir.file("printers"), 2, true);
  ASSERT_NE(nullptr, l_pcDocument);
  ASSERT_NE(nullptr, l_pcDocument->getModel());
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
  const Model* l_pcModel = l_pcDocument->getModel();
  unsigned l_nClear = 0, l_nFinish = 0;
  for (unsigned l_n = 0; l_n < l_pcModel->getNumReactions(); ++l_n) {
    l_nClear += l_pcModel->getReaction(l_n)->getId().rfind("clear", 0) == 0;
    l_nFinish += l_pcModel->getReaction(l_n)->getId().rfind("finish", 0) == 0;
  }
  EXPECT_EQ(0u, l_nClear);
  EXPECT_LT(0u, l_nFinish);
  std::string l_sWarning;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("SBML has no reset arcs") != std::string::npos) l_sWarning += l_rLine.text;
  EXPECT_NE(std::string::npos, l_sWarning.find("the reaction clear")) << l_sWarning;
  EXPECT_NE(std::string::npos, l_sWarning.find("is left out: it has no reactant and no product")) << l_sWarning;
  EXPECT_NE(std::string::npos, l_sWarning.find("the reset arc from done")) << l_sWarning;
  EXPECT_NE(std::string::npos, l_sWarning.find("the inhibitor arc from paused")) << l_sWarning;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("Creating the SBML file")) << l_rShown.message;
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// The coloured examples' immediate and deterministic transitions fire as SBML cannot say: their
// instances become reactions without kinetic laws, each named in a warning in the words the
// export of a plain net uses, where they once had their weights and delays for laws; the
// stochastic and continuous instances keep their laws, and two_tanks' fill holds its read arc's
// condition (the valve open). libSBML's check finds no error.
TEST_F(SbmlExportMenu, TheColouredExamplesFiringsHaveNoLawsAndTheirReadArcsHoldTheirConditions) {
  ASSERT_TRUE(Start({CopyExample("print_shop.colspn"), CopyExample("two_tanks.colhpn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  korvel_test::TakeShownDialogs();
  struct Case {
    const char* m_pchFile;
    std::vector<std::pair<const char*, const char*>> m_vFirings;  // reaction, its transition's kind
  };
  const Case l_aCases[] = {
      {"print_shop", {{"repair_1", "a deterministic"}, {"start_large_1", "an immediate"}}},
      {"two_tanks", {{"reopen_1", "a deterministic"}, {"close_1", "an immediate"}}},
  };
  for (size_t l_nDoc = 0; l_nDoc < 2; ++l_nDoc) {
    const Case& l_rCase = l_aCases[l_nDoc];
    SCOPED_TRACE(l_rCase.m_pchFile);
    korvel_test::LogCapture l_cLog;
    std::unique_ptr<SBMLDocument> l_pcDocument = ExportThroughMenu(Docs()[l_nDoc], m_cDir.file(l_rCase.m_pchFile), 2, true);
    ASSERT_NE(nullptr, l_pcDocument);
    const Model* l_pcModel = l_pcDocument->getModel();
    ASSERT_NE(nullptr, l_pcModel);
    EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcDocument.get()));
    // One warning names every firing.
    std::string l_sFirings;
    size_t l_nWarnings = 0;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning && l_rLine.text.find(kFiringsUnsaid) != std::string::npos) {
        l_sFirings += l_rLine.text;
        ++l_nWarnings;
      }
    EXPECT_EQ(1u, l_nWarnings) << l_sFirings;
    std::set<std::string> l_setFirings;
    for (const auto& l_rFiring : l_rCase.m_vFirings) {
      l_setFirings.insert(l_rFiring.first);
      const Reaction* l_pcReaction = l_pcModel->getReaction(l_rFiring.first);
      ASSERT_NE(nullptr, l_pcReaction) << l_rFiring.first;
      EXPECT_FALSE(l_pcReaction->isSetKineticLaw()) << l_rFiring.first;
      EXPECT_TRUE(FiringNamed(l_sFirings, std::string("the reaction ") + l_rFiring.first + " stands for " +
                                              l_rFiring.second + " transition"))
          << l_rFiring.first << " in: " << l_sFirings;
    }
    size_t l_nLaws = 0;
    for (unsigned l_n = 0; l_n < l_pcModel->getNumReactions(); ++l_n) {
      const Reaction* l_pcReaction = l_pcModel->getReaction(l_n);
      if (l_setFirings.count(l_pcReaction->getId())) continue;
      const bool l_bFiring = l_pcReaction->getId().rfind("repair", 0) == 0 || l_pcReaction->getId().rfind("start", 0) == 0 ||
                             l_pcReaction->getId().rfind("reopen", 0) == 0 || l_pcReaction->getId().rfind("close", 0) == 0;
      EXPECT_EQ(!l_bFiring, l_pcReaction->isSetKineticLaw()) << l_pcReaction->getId();
      l_nLaws += l_pcReaction->isSetKineticLaw();
      if (l_pcReaction->getId().rfind("fill", 0) != 0) continue;
      ASSERT_TRUE(l_pcReaction->isSetKineticLaw());
      const std::string l_sLaw = FormulaOf(l_pcReaction->getKineticLaw()->getMath());
      EXPECT_EQ(0u, l_sLaw.find("piecewise(")) << l_sLaw;
      EXPECT_NE(std::string::npos, l_sLaw.find("geq(open_")) << l_sLaw;
    }
    EXPECT_LT(0u, l_nLaws);
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_EQ(std::string::npos, l_rShown.message.find("Creating the SBML file")) << l_rShown.message;
  }
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// Each coloured example through File/Export: whatever the export says of a constant names it,
// as the net's constants all have names (a coloured net keeps them in one table, whose holder
// is no constant).
TEST_F(SbmlExportMenu, TheColouredExamplesSayNothingOfAConstantWithoutAName) {
  const std::vector<std::string> l_vExamples = {"print_shop.colspn", "printers_with_priority.colxpn",
                                                "shared_printers.colpn", "species_decay.colcpn", "two_tanks.colhpn"};
  std::vector<std::string> l_vCopies;
  for (const std::string& l_sExample : l_vExamples) l_vCopies.push_back(CopyExample(l_sExample));
  ASSERT_TRUE(Start(l_vCopies));
  Settle();
  ASSERT_EQ(l_vExamples.size(), Docs().size());
  korvel_test::TakeShownDialogs();
  korvel_test::SetDefaultDialogAnswer(wxID_YES);
  for (size_t l_nDoc = 0; l_nDoc < l_vExamples.size(); ++l_nDoc) {
    SCOPED_TRACE(l_vExamples[l_nDoc]);
    korvel_test::LogCapture l_cLog;
    const std::string l_sFile = m_cDir.file(l_vExamples[l_nDoc].substr(0, l_vExamples[l_nDoc].find('.')));
    EXPECT_NE(nullptr, ExportThroughMenu(Docs()[l_nDoc], l_sFile, 2, true));
    size_t l_nConstantLines = 0;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
      const size_t l_nAt = l_rLine.text.find("The constant ");
      if (l_nAt == std::string::npos) continue;
      ++l_nConstantLines;
      EXPECT_NE(' ', l_rLine.text[l_nAt + 13]) << l_rLine.text;
    }
    // The examples' constants all have values: nothing is said of any.
    EXPECT_EQ(0u, l_nConstantLines);
    korvel_test::TakeShownDialogs();
  }
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// The coloured export before any dialog writes Level 2 Version 3; the net's declared constants
// become parameters beside its parameter nodes (a value that is no number leaves the value
// unset, with a warning); a cancelled unfolding writes nothing and keeps the previous file.
TEST_F(SbmlExport, ColouredConstantsAndACancelledUnfolding) {
  Net l_cNet(wxT("Colored Stochastic Petri Net"));
  Net::SetCell(l_cNet.Node(wxT("Parameter"), 20, wxT("k")), wxT("ParameterList"), 1, wxT("0.25"));
  KR_DS_Metadataclass* l_pcConstants = l_cNet.graph->GetMetadataclass(wxT("Constant Class"));
  ASSERT_NE(nullptr, l_pcConstants);
  if (l_pcConstants->GetElements()->empty()) l_pcConstants->NewElement(1);
  auto* l_pcList =
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstants->GetElements()->front()->GetAttribute(wxT("ConstantList")));
  ASSERT_NE(nullptr, l_pcList);
  for (const auto& l_rRow : {std::pair<const wxChar*, const wxChar*>{wxT("N"), wxT("3")}, {wxT("rate x"), wxT("2*N")}}) {
    const unsigned l_nRow = l_pcList->AppendEmptyRow();
    l_pcList->SetCell(l_nRow, 0u, l_rRow.first);
    l_pcList->SetCell(l_nRow, 1u, wxT("int"));
    l_pcList->SetCell(l_nRow, 2u, l_rRow.second);
  }
  KR_ExportColPN2SBML l_cRoutine;
  korvel_test::LogCapture l_cLog;
  {
    FakeUnfolding l_cUnfolding(ColouredStochastic);
    ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile))) << l_cRoutine.GetLastError();
  }
  std::unique_ptr<SBMLDocument> l_pcDocument = Read(ReadFile(m_sFile));
  ASSERT_NE(nullptr, l_pcDocument->getModel());
  EXPECT_EQ(2u, l_pcDocument->getLevel());
  EXPECT_EQ(3u, l_pcDocument->getVersion());
  const Model* l_pcModel = l_pcDocument->getModel();
  ASSERT_NE(nullptr, l_pcModel->getParameter("N"));
  EXPECT_EQ(3, l_pcModel->getParameter("N")->getValue());
  ASSERT_NE(nullptr, l_pcModel->getParameter("rate_x"));
  EXPECT_FALSE(l_pcModel->getParameter("rate_x")->isSetValue());
  EXPECT_TRUE(l_cLog.Contains("constant name rate x was changed to rate_x"));
  EXPECT_TRUE(l_cLog.Contains("which is no number"));
  ASSERT_NE(nullptr, l_pcModel->getParameter("k"));

  const std::string l_sBefore = ReadFile(m_sFile);
  FakeUnfolding l_cCancel(nullptr);
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile)));
  EXPECT_EQ(1, l_cCancel.m_nShown);
  EXPECT_EQ(l_sBefore, ReadFile(m_sFile));
}

namespace {

// A stochastic ring of n places and n transitions (place i feeds transition i, which feeds
// place i+1) saved as a native file. Transition 5's rate reads place n-2 through a read arc;
// with p_nFaulty set, that transition's rate also reads place n-3, which no arc joins to it.
std::string GeneratedRing(const std::string& p_sFile, long p_nSize, bool p_bFaulty) {
  Net l_cNet(wxT("Stochastic Petri Net"));
  std::vector<KR_DS_Node*> l_vPlaces, l_vTransitions;
  for (long l_n = 0; l_n < p_nSize; ++l_n)
    l_vPlaces.push_back(l_cNet.Node(wxT("Place"), l_n, wxString::Format(wxT("P%ld"), l_n), wxT("1")));
  for (long l_n = 0; l_n < p_nSize; ++l_n) {
    KR_DS_Node* l_pcTransition = l_cNet.Node(wxT("Transition"), p_nSize + l_n, wxString::Format(wxT("T%ld"), l_n));
    l_vTransitions.push_back(l_pcTransition);
    Net::SetCell(l_pcTransition, wxT("FunctionList"), 1, wxT("MassAction(0.5)"));
    l_cNet.Edge(wxT("Edge"), l_vPlaces[l_n], l_pcTransition, wxT("1"));
    l_cNet.Edge(wxT("Edge"), l_pcTransition, l_vPlaces[(l_n + 1) % p_nSize], wxT("1"));
  }
  l_cNet.Edge(wxT("Read Edge"), l_vPlaces[p_nSize - 2], l_vTransitions[5], wxT("1"));
  Net::SetCell(l_vTransitions[5], wxT("FunctionList"), 1,
               wxString::Format(p_bFaulty ? wxT("0.1*P%ld*P%ld") : wxT("0.1*P%ld"), p_nSize - 2, p_nSize - 3));
  EXPECT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(p_sFile), false));
  return p_sFile;
}

}  // namespace

// Generated nets of more reactions than libSBML's check is run over at once: File/Export of
// the sound ring writes a file in which libSBML's whole check, run here over the whole file,
// finds no error; so does the ring whose one rate reads a far place without an arc, which the
// simulation takes: that place is a modifier of the reaction, as SBML asks of every species a
// law reads.
TEST_F(SbmlExportMenu, GeneratedNetsAreJudgedAsLibsbmlJudgesTheWholeFile) {
  const long kSize = 700;
  ASSERT_TRUE(Start({GeneratedRing(m_cDir.file("ring.spn"), kSize, false),
                     GeneratedRing(m_cDir.file("faulty.spn"), kSize, true)}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  korvel_test::TakeShownDialogs();
  std::unique_ptr<SBMLDocument> l_pcRing = ExportThroughMenu(Docs()[0], m_cDir.file("ring"), 2, false);
  ASSERT_NE(nullptr, l_pcRing);
  ASSERT_NE(nullptr, l_pcRing->getModel());
  EXPECT_EQ(unsigned(kSize), l_pcRing->getModel()->getNumSpecies());
  EXPECT_EQ(unsigned(kSize), l_pcRing->getModel()->getNumReactions());
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcRing.get()));
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("error")) << l_rShown.message;

  std::unique_ptr<SBMLDocument> l_pcFar = ExportThroughMenu(Docs()[1], m_cDir.file("faulty"), 2, false);
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("error")) << l_rShown.message;
  ASSERT_NE(nullptr, l_pcFar);
  ASSERT_NE(nullptr, l_pcFar->getModel());
  EXPECT_EQ("", eq_test::SbmlConsistencyErrors(l_pcFar.get()));
  const Reaction* l_pcReads = l_pcFar->getModel()->getReaction("T5");
  ASSERT_NE(nullptr, l_pcReads);
  EXPECT_NE(nullptr, l_pcReads->getModifier("P697"));
  EXPECT_NE(nullptr, l_pcReads->getModifier("P698"));
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// File/Export of a ring of 700 places shows its progress in a window of its own, stage after
// stage; Cancel pressed there while the reactions are written stops the export: the file it
// was to replace stays, no file is made where there was none, no failure is reported and the
// log says the export was cancelled.
TEST_F(SbmlExportMenu, CancelInTheProgressWindowWritesNothing) {
  const long kSize = 700;
  ASSERT_TRUE(Start({GeneratedRing(m_cDir.file("ring.spn"), kSize, false)}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  korvel_test::TakeShownDialogs();
  {
    ProgressWatch l_cWatch("");
    std::unique_ptr<SBMLDocument> l_pcRing = ExportThroughMenu(Docs()[0], m_cDir.file("ring"), 2, false);
    ASSERT_NE(nullptr, l_pcRing);
    ASSERT_NE(nullptr, l_pcRing->getModel());
    EXPECT_EQ(unsigned(kSize), l_pcRing->getModel()->getNumReactions());
    ASSERT_LE(2u, l_cWatch.m_vTexts.size());
    EXPECT_EQ("Writing the species", l_cWatch.m_vTexts[0]);
    EXPECT_EQ("Writing the reactions", l_cWatch.m_vTexts[1]);
  }
  korvel_test::TakeShownDialogs();
  const std::string l_sBefore = ReadFile(m_cDir.file("ring.xml"));
  for (const std::string l_sTarget : {"ring", "other"}) {
    SCOPED_TRACE(l_sTarget);
    ProgressWatch l_cWatch("Writing the reactions");
    korvel_test::LogCapture l_cLog;
    // The file there is to be replaced: Yes.
    if (l_sTarget == "ring") korvel_test::PushDialogAnswer(wxID_YES);
    ExportThroughMenu(Docs()[0], m_cDir.file(l_sTarget), 2, false);
    EXPECT_TRUE(l_cWatch.m_bPressed);
    EXPECT_TRUE(l_cLog.Contains("The SBML export was cancelled; nothing is written."));
    EXPECT_TRUE(l_cLog.Contains("Export cancelled after"));
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_EQ(std::string::npos, l_rShown.message.find("failed")) << l_rShown.message;
    EXPECT_EQ(l_sBefore, ReadFile(m_cDir.file("ring.xml")));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("other.xml"))));
  }
  Docs()[0]->Modify(false);
}
