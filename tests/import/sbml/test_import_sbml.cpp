// The SBML imports on small models made in the test: the options dialog, the net document
// creator's merging of edges, the helpers on libSBML's formula trees, what each of the three
// routines makes of species, reactions, parameters and functions, the options, the
// normalisation, and the question on a file with a problem.
#include <gtest/gtest.h>
#include <sbml/SBMLTypes.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "SbmlImportFixture.h"
#include "TestPaths.h"
#include "import/sbml/KR_ImportSBML2cntPn.h"
#include "import/sbml/KR_ImportSBML2extPN.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gr/KR_Graphic.h"
#include "import/sbml/KR_DLG_ImportSBML2extPN.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

// Most tests here write a small SBML file from a ModelSpec, run it through the entries of
// kSbmlRoutines (index 0 continuous, 1 discrete, 2 stochastic) and compare the resulting graph as
// text: names, markings, rates, edges and comments. Others call the creators and formula helpers
// directly, without a file. Dialog answers have to be queued before the call that opens the
// dialog, and the dialogs shown are collected afterwards with TakeShownDialogs. Where a net can be
// simulated, its run is compared with the closed solution of the model's equations, and one test
// uses python3's libSBML as a second opinion.
LIBSBML_CPP_NAMESPACE_USE

using sbml_test::ModelSpec;

namespace {

// Adds to the shared fixture what the creator tests need: a fresh net with one place and one
// transition, and readers for rates and declarations. m_pcP and m_pcT belong to the net of the
// latest NewNet call, so a second call replaces both.
class SbmlImport : public SbmlImportTest {
 protected:
  // A place and a transition of an extended net made through the creator.
  void NewNet(KR_ImportSBML& p_rCreater) {
    // The document has to come first: the nodes are made from its graph's node classes and shown
    // on the canvas the creator then holds. The method returns void because ASSERT_TRUE leaves the
    // function with a plain return.
    KR_DS_Graph* l_pcGraph = p_rCreater.CreateDocument(KR_DS_EXTPN_CLASS);
    ASSERT_TRUE(l_pcGraph);
    m_pcP = NewNode(p_rCreater, l_pcGraph, KR_DS_DISCRETE_PLACE, "P");
    m_pcT = NewNode(p_rCreater, l_pcGraph, KR_DS_DISCRETE_TRANS, "T");
  }
  static KR_DS_Node* NewNode(KR_ImportSBML& p_rCreater, KR_DS_Graph* p_pcGraph, const wxString& p_sClass,
                             const std::string& p_sName) {
    // The element is made for the canvas's net number and shown on that same canvas. Both nodes
    // land on the same point, as the edge tests read no position.
    KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(p_rCreater.GetCanvas()->GetNetnumber());
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), false);
    l_pcNode->ShowOnCanvas(p_rCreater.GetCanvas(), false, 50, 50, 0);
    return l_pcNode;
  }
  // The first rate function of the transition, "(none)" without a function table.
  static std::string Rate(KR_DS_Node* p_pcNode) {
    // A missing node, a missing attribute and an attribute of another type all end as a null table
    // here, since dynamic_cast passes null through. "(none)" therefore does not tell a transition
    // without rates from an absent one, and tests that care check the node first.
    auto* l_pcTable = p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList"))) : nullptr;
    // Row 0 is the first function and column 1 holds its text.
    return l_pcTable ? l_pcTable->GetCell(0, 1u).utf8_string() : std::string("(none)");
  }
  static KR_DS_Metadata* Declaration(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const std::string& p_sName) {
    // Takes the first element whose name matches exactly. The metadata class itself has to exist
    // in the net, as its pointer is used without a test.
    for (KR_DS_Metadata* l_pcElement : *p_pcGraph->GetMetadataclass(p_sClass)->GetElements())
      if (Text(l_pcElement, "Name") == p_sName) return l_pcElement;
    // Callers assert on the result before they read attributes from it.
    return nullptr;
  }

  // Set by NewNet and null until then.
  KR_DS_Node* m_pcP = nullptr;
  KR_DS_Node* m_pcT = nullptr;
};

// A model with what the three routines treat differently: amounts and concentrations, a fixed
// boundary species, a "_void_" product, a reversible reaction whose law reads its product and a
// modifier, a local parameter hiding a global one, a negation and the power function.
ModelSpec Mixed() {
  ModelSpec l_c;
  // The two numbers are initial amount and initial concentration, with -1 for the one not given;
  // the two flags are boundary condition and constant. S gives an amount of 2.4, P a concentration
  // of 0.2, which in a compartment of size 1 is the amount 0.2.
  l_c.m_vSpecies = {{"S", "", 2.4, -1}, {"P", "", -1, 0.2}, {"E", "enzyme", 4, -1, true, true}, {"V", "_void_", 1, -1}};
  // The global k is 7 while R1 has its own k of 3, so a mix-up of the two shows in the constants.
  // The NaN of u is no usable value, and the nets are expected to carry u as 0.
  l_c.m_vParameters = {{"k1", 0.1}, {"k", 7}, {"u", std::numeric_limits<double>::quiet_NaN()}};
  // No law calls this function; it is there to show that a declaration is carried over by itself,
  // with its body as written.
  l_c.m_vFunctions = {{"sq", {"x"}, "pow(x, 2)"}};
  sbml_test::ReactionSpec l_cR1;
  l_cR1.m_sId = "R1";
  l_cR1.m_bReversible = true;
  l_cR1.m_vReactants = {{"S", 1}};
  // 2.5 is a fraction on purpose: the continuous net keeps it, while the other two nets need a
  // whole number and get 3.
  l_cR1.m_vProducts = {{"P", 2.5}};
  l_cR1.m_vModifiers = {"E"};
  // The law reads the product P and the modifier E besides the reactant S, so it needs arcs that
  // the reactant and product lists alone do not give.
  l_cR1.m_sLaw = "k1 * S * E - k * pow(P, 2)";
  l_cR1.m_vLocal = {{"k", 3}};
  sbml_test::ReactionSpec l_cR2;
  l_cR2.m_sId = "R2";
  l_cR2.m_vReactants = {{"S", 1}};
  l_cR2.m_vProducts = {{"V", 1}};
  // The k here is the global one, as R2 has no local parameter, and it has to stay "k" after R1's
  // own k is renamed.
  l_cR2.m_sLaw = "-(k * S)";
  l_c.m_vReactions = {l_cR1, l_cR2};
  return l_c;
}

}  // namespace

// Walks the sizer's items rather than the dialog's children, as the sizer order is the one the
// user sees from top to bottom.
TEST_F(SbmlImport, OptionsDialogStartsUncheckedWithTheNormalisationHidden) {
  KR_DLG_ImportSBML2extPN l_cDialog(nullptr, wxT("SBML Import"), wxDEFAULT_DIALOG_STYLE);
  std::vector<std::string> l_vShown;
  // -1 lets a first box at position 0 still count as lower than the last one.
  int l_nLastY = -1;
  for (wxSizerItem* l_pcItem : l_cDialog.GetSizer()->GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcItem->GetWindow())) {
      EXPECT_FALSE(l_pcBox->GetValue());
      // The value is tested before this line, so a hidden box has to be unchecked too; its label
      // is then left out of the list. IsShown tells the box's own state, so it works although the
      // dialog was never opened.
      if (!l_pcBox->IsShown()) continue;
      l_vShown.push_back(l_pcBox->GetLabel().utf8_string());
      EXPECT_GT(l_pcBox->GetPosition().y, l_nLastY);
      l_nLastY = l_pcBox->GetPosition().y;
    }
  // The box for the normalisation is missing from this list, which is how the test sees that it is
  // hidden.
  EXPECT_EQ((std::vector<std::string>{"Highlight reversible reactions", "Create reverse reactions",
                                      "Create boundary conditions"}),
            l_vShown);
  EXPECT_FALSE(l_cDialog.GetHighlightReverseReactions() || l_cDialog.GetCreateReverseReactions() ||
               l_cDialog.GetCreateBoundaryConditions() || l_cDialog.GetNormalizeStoichiometries());
}

// OK and Cancel end the dialog with their codes, as the standard handling does after the
// dialog's own handlers let the click through; the getters then tell the boxes' states.
TEST_F(SbmlImport, OptionsDialogEndsWithOkAndCancel) {
  // A new dialog is made for each button, so the box ticked in the first round does not reach the
  // second.
  for (int l_nButton : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(l_nButton);
    KR_DLG_ImportSBML2extPN l_cDialog(nullptr, wxT("SBML Import"), wxDEFAULT_DIALOG_STYLE);
    EXPECT_EQ(wxT("SBML Import"), l_cDialog.GetTitle());
    // wxDEFAULT_DIALOG_STYLE contains neither of these flags, so the dialog has to add them
    // itself.
    EXPECT_TRUE(l_cDialog.HasFlag(wxSTAY_ON_TOP) && l_cDialog.HasFlag(wxRESIZE_BORDER));
    // The action is queued before ShowModal, as that call does not return until something ends the
    // dialog. The button id is captured by value.
    korvel_test::PushDialogAction([l_nButton](wxDialog* p_pcDialog) {
      for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
        if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild))
          if (l_pcBox->GetLabel() == wxT("Create boundary conditions")) l_pcBox->SetValue(true);
      wxWindow* l_pcButton = p_pcDialog->FindWindow(l_nButton);
      ASSERT_NE(nullptr, l_pcButton);
      // The click is made by hand: as a command event it starts at the button and travels up to
      // the dialog, passing the dialog's own handlers before the standard handling. A handler that
      // kept the event would leave the dialog open.
      wxCommandEvent l_cEvent(wxEVT_BUTTON, l_nButton);
      l_cEvent.SetEventObject(l_pcButton);
      l_pcButton->ProcessWindowEvent(l_cEvent);
    });
    EXPECT_EQ(l_nButton, l_cDialog.ShowModal());
    // The box stays ticked after Cancel as well, so the getters do not tell whether the user
    // agreed; a caller has to look at the code from ShowModal.
    EXPECT_TRUE(l_cDialog.GetCreateBoundaryConditions());
    EXPECT_FALSE(l_cDialog.GetCreateReverseReactions() || l_cDialog.GetHighlightReverseReactions() ||
                 l_cDialog.GetNormalizeStoichiometries());
  }
}

// Draws two edges one after the other and looks at what the first has become. A second draw
// between the same nodes in the same direction adds its number to the standing edge and returns
// that edge; the opposite direction gives an edge of its own.
TEST_F(SbmlImport, CreaterMergesEdgesOfOneClassAndDirection) {
  struct Case {
    const char* m_pchName;
    const char* m_pchFirst;
    const char* m_pchSecond;
    bool m_bDpn;
    bool m_bReverse;
    const char* m_pchResult;  // multiplicity of the first edge after both draws
    size_t m_nEdges;
    bool m_bWarned;
  };
  // In the sum row 1 + 1e6 is 1000001, which six significant digits print as "1e+06". A text that
  // is no number cannot be added, so the standing "2" is kept; drawEdge logs this and drawDpnEdge
  // does not.
  const Case l_aCases[] = {
      {"whole numbers", "2", "3", false, false, "5", 1, false},
      {"fractions", "0.5", "1", false, false, "1.5", 1, false},
      {"large sum in exponent form", "1", "1e6", false, false, "1e+06", 1, false},
      {"0 keeps the edge", "2", "0", false, false, "2", 1, false},
      {"other direction", "2", "3", false, true, "2", 2, false},
      {"not a number", "2", "k", false, false, "2", 1, true},
      {"not a number in the discrete variant", "2", "k", true, false, "2", 1, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_ImportSBML2extPN l_cCreater(KR_ImportManager::Context());
    NewNet(l_cCreater);
    // Opened after the net is made, so only the messages of the two draws are caught.
    korvel_test::LogCapture l_cLog;
    auto l_fDraw = [&](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchText) {
      const wxString l_sText = wxString::FromUTF8(p_pchText);
      return l_rCase.m_bDpn ? l_cCreater.drawDpnEdge(p_pcFrom, p_pcTo, KR_DS_EDGE, l_sText)
                            : l_cCreater.drawEdge(p_pcFrom, p_pcTo, KR_DS_EDGE, l_sText);
    };
    KR_DS_Edge* l_pcFirst = l_fDraw(m_pcP, m_pcT, l_rCase.m_pchFirst);
    ASSERT_TRUE(l_pcFirst);
    KR_DS_Edge* l_pcSecond =
        l_rCase.m_bReverse ? l_fDraw(m_pcT, m_pcP, l_rCase.m_pchSecond) : l_fDraw(m_pcP, m_pcT, l_rCase.m_pchSecond);
    // The same pointer coming back is the proof of the merge; a different one is expected only for
    // the reversed draw.
    EXPECT_EQ(l_rCase.m_bReverse, l_pcSecond != l_pcFirst);
    EXPECT_EQ(l_rCase.m_pchResult, Text(l_pcFirst, "Multiplicity"));
    EXPECT_EQ(l_rCase.m_nEdges, EdgeCount(l_cCreater.GetDocument()->GetGraph(), "Edge"));
    // The message names the new text first and the standing multiplicity second.
    EXPECT_EQ(l_rCase.m_bWarned, l_cLog.Contains("\"k\" is not combinable with \"2\""));
  }
}

// Two rules of drawEdge besides merging: what a first draw with "0" leaves, and that the memory of
// drawn edges ends with the document.
TEST_F(SbmlImport, CreaterLeavesTheDefaultForZeroAndForgetsTheEdgesOfTheLastNet) {
  KR_ImportSBML2extPN l_cCreater(KR_ImportManager::Context());
  NewNet(l_cCreater);
  KR_DS_Edge* l_pcEdge = l_cCreater.drawEdge(m_pcP, m_pcT, KR_DS_EDGE, wxT("0"));
  ASSERT_TRUE(l_pcEdge);
  // The text "0" is not written, so the edge shows the 1 its class gives a new edge.
  EXPECT_EQ("1", Text(l_pcEdge, "Multiplicity"));
  // An unknown edge class gives null and no edge, so callers have to test the result.
  EXPECT_EQ(nullptr, l_cCreater.drawEdge(m_pcP, m_pcT, wxT("No Such Edge"), wxT("1")));
  KR_DS_Node* l_pcOldP = m_pcP;
  NewNet(l_cCreater);
  // The nodes of the two nets have to differ, or the next draw would say nothing about forgetting.
  ASSERT_NE(l_pcOldP, m_pcP);
  KR_DS_Edge* l_pcNew = l_cCreater.drawEdge(m_pcP, m_pcT, KR_DS_EDGE, wxT("2"));
  EXPECT_NE(l_pcEdge, l_pcNew);
  // Had the draw been added to the edge of the first net, the text would be 1 + 2 = 3.
  EXPECT_EQ("2", Text(l_pcNew, "Multiplicity"));
}

// Covers the helpers the routines use on kinetic laws: getSBMLFormula rewrites a tree,
// formulaToString prints it, and the other two look up and rename identifiers.
TEST_F(SbmlImport, FormulaRewritesRemoveThePowerFunctionAndTheUnaryMinus) {
  const struct {
    const char* m_pchFormula;
    const char* m_pchText;
  } l_aCases[] = {
      {"-(k1 * S)", "0 - k1 * S"},
      {"pow(S, 2)", "S^2"},
      {"k * pow(S, -(n))", "k * S^(0 - n)"},
      {"k1 * S", "k1 * S"},
  };
  KR_ImportSBML2cntPn l_cRoutine(KR_ImportManager::Context());
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchFormula);
    // The parser hands over a tree that the caller has to free, and null for a text it cannot
    // read, hence the smart pointer and the assertion.
    std::unique_ptr<ASTNode> l_pcTree(SBML_parseFormula(l_rCase.m_pchFormula));
    ASSERT_TRUE(l_pcTree);
    // Brackets follow precedence: in "0 - k1 * S" none are needed, as the product binds tighter,
    // while the exponent "(0 - n)" keeps them because S^0 - n would mean something else.
    EXPECT_EQ(l_rCase.m_pchText, l_cRoutine.formulaToString(l_cRoutine.getSBMLFormula(l_pcTree.get())).utf8_string());
  }
  // k appears twice and also begins the name kk, so this tree shows both that each k is found and
  // that names are compared whole.
  std::unique_ptr<ASTNode> l_pcTree(SBML_parseFormula("k * A + kk * k"));
  EXPECT_TRUE(l_cRoutine.existInReactionFormula(wxT("A"), l_pcTree.get()));
  EXPECT_FALSE(l_cRoutine.existInReactionFormula(wxT("kk2"), l_pcTree.get()));
  // The return value tells whether a name was found. The tree is changed in place: the print below
  // uses the same pointer.
  EXPECT_TRUE(l_cRoutine.changeInReactionFormula(wxT("k"), wxT("R1_k"), l_pcTree.get()));
  EXPECT_FALSE(l_cRoutine.changeInReactionFormula(wxT("absent"), wxT("x"), l_pcTree.get()));
  EXPECT_EQ("R1_k * A + kk * R1_k", l_cRoutine.formulaToString(l_pcTree.get()).utf8_string());
  // A missing tree is no text and no rewrite.
  EXPECT_EQ("", l_cRoutine.formulaToString(nullptr).utf8_string());
  EXPECT_EQ(nullptr, l_cRoutine.getSBMLFormula(nullptr));
}

// Hands NormalizeStoichiometries edges with their exact stoichiometries and reads back the texts.
// The edges first carry the text "old", so an edge that was not written can be told from one that
// was given its former value.
TEST_F(SbmlImport, NormalisationMakesTheSmallestStoichiometryOne) {
  const struct {
    double m_dFirst, m_dSecond;
    const char* m_pchFirst;
    const char* m_pchSecond;
  } l_aCases[] = {
      {0.5, 2, "1", "4"}, {0.3, 1, "1", "3"}, {1, 2, "old", "old"}, {0, 0.5, "old", "old"}, {-1, 2, "old", "old"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_dFirst);
    KR_ImportSBML2extPN l_cCreater(KR_ImportManager::Context());
    NewNet(l_cCreater);
    // The text is written as it stands on a first draw, number or not. The two edges run in
    // opposite directions, so they are not merged.
    KR_DS_Edge* l_pcIn = l_cCreater.drawEdge(m_pcP, m_pcT, KR_DS_EDGE, wxT("old"));
    KR_DS_Edge* l_pcOut = l_cCreater.drawEdge(m_pcT, m_pcP, KR_DS_EDGE, wxT("old"));
    // Dividing by the smallest value turns 0.5 and 2 into 1 and 4; 0.3 and 1 give 1 and 3.33,
    // written as 3. With a smallest value of 1 there is nothing to do, and with a zero or negative
    // one the edges are left alone. The result is true in these cases as well.
    EXPECT_TRUE(l_cCreater.NormalizeStoichiometries({{l_pcIn, l_rCase.m_dFirst}, {l_pcOut, l_rCase.m_dSecond}}));
    EXPECT_EQ(l_rCase.m_pchFirst, Text(l_pcIn, "Multiplicity"));
    EXPECT_EQ(l_rCase.m_pchSecond, Text(l_pcOut, "Multiplicity"));
  }
}

// One model goes through the three routines, and the differences between the nets stand side by
// side in the table of expected texts.
TEST_F(SbmlImport, EachRoutineMakesItsNetOfTheMixedModel) {
  const std::string l_sPath = Model(Mixed());
  struct Expected {
    const char* m_pchPlaces;    // name=marking|Fixed, in species order
    const char* m_pchRates;     // R1 and R2's first rate functions
    const char* m_pchConstants; // name=value of the constants
  };
  // The continuous net keeps 2.4 and 0.2, the other two round them up to 3 and 1. The species
  // named "_void_" gets a place only in the stochastic net. The discrete net has no rates and so
  // carries none of the parameters, just the compartment's constant.
  const Expected l_aExpected[3] = {
      {"S=2.4|0 P=0.2|0 E=4|1 ", "k1 * S * E - R1_k * P^2;0 - k * S",
       "cell=1 k1=0.1 k=7 u=0 R1_k=3 "},
      {"S=3|0 P=1|0 E=4|1 ", "(none);(none)", "cell=1 "},
      {"S=3|0 P=1|0 E=4|1 V=1|0 ", "k1 * S * E - R1_k * P^2;0 - k * S", "cell=1 k1=0.1 k=7 u=0 R1_k=3 "},
  };
  for (int l_n = 0; l_n < 3; ++l_n) {
    const SbmlRoutine& l_rRoutine = kSbmlRoutines[l_n];
    SCOPED_TRACE(l_rRoutine.m_pchName);
    KR_MDI_Doc* l_pcDoc = ImportSbml(l_rRoutine.m_pchName, l_sPath);
    ASSERT_TRUE(l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    EXPECT_EQ(l_rRoutine.m_pchNetclass, l_pcGraph->GetNetclass()->GetName().utf8_string());
    const std::string l_sPlaceClass = l_rRoutine.m_bContinuous ? "Place, Continuous" : "Place";
    const std::string l_sTransitionClass = l_rRoutine.m_bContinuous ? "Transition, Continuous" : "Transition";
    std::string l_sPlaces;
    // The text depends on the order of the elements, so the places have to be made in the order of
    // the species.
    for (KR_DS_Node* l_pcPlace : *l_pcGraph->GetNodeclass(wxString::FromUTF8(l_sPlaceClass))->GetElements())
      l_sPlaces += Text(l_pcPlace, "Name") + "=" + Text(l_pcPlace, "Marking") + "|" + Text(l_pcPlace, "Fixed") + " ";
    EXPECT_EQ(l_aExpected[l_n].m_pchPlaces, l_sPlaces);
    KR_DS_Node* l_pcR1 = NodeOf(l_pcGraph, l_sTransitionClass, "R1");
    KR_DS_Node* l_pcR2 = NodeOf(l_pcGraph, l_sTransitionClass, "R2");
    // Rate gives "(none)" for a missing node too, which is the expected text of the discrete net;
    // this assertion keeps a lost transition from passing as one without a rate.
    ASSERT_TRUE(l_pcR1 && l_pcR2);
    EXPECT_EQ(l_aExpected[l_n].m_pchRates, Rate(l_pcR1) + ";" + Rate(l_pcR2));
    std::string l_sConstants;
    // Each row reads as name, bar, value, and the text after the first bar is the value. For R1_k
    // this gives "R1_k=3 ", the local value and not the global 7.
    for (KR_DS_Metadata* l_pcConstant : *l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements())
      l_sConstants += Text(l_pcConstant, "Name") + "=" + Rows(l_pcConstant, "ValueList").substr(
                                                             Rows(l_pcConstant, "ValueList").find('|') + 1) + " ";
    EXPECT_EQ(l_aExpected[l_n].m_pchConstants, l_sConstants);
    // The expected edges are worked out from the SBML file itself, so they need no table by hand
    // for each routine.
    EXPECT_EQ(ExpectedSbmlEdges(l_sPath, l_rRoutine), SbmlEdgesOf(l_pcGraph));
    // The comments: the exact values the whole numbers stand for, and the reversibility.
    if (!l_rRoutine.m_bContinuous) {
      EXPECT_NE(std::string::npos, Text(NodeOf(l_pcGraph, "Place", "S"), "Comment").find("initialAmount=\"2.4\"\n"));
      EXPECT_NE(std::string::npos, Text(NodeOf(l_pcGraph, "Place", "E"), "Comment")
                                       .find("name=\"enzyme\"\ninitialAmount=\"4\"\nboundaryCondition=\"true\"\n"
                                             "constant=\"true\"\n"));
    } else {
      // Only the continuous transitions are asked for the "Reversible" attribute. In the other
      // nets the comment tested below is what tells of the reversibility.
      EXPECT_EQ("1", Text(l_pcR1, "Reversible"));
      EXPECT_EQ("0", Text(l_pcR2, "Reversible"));
    }
    EXPECT_NE(std::string::npos, Text(l_pcR1, "Comment").find("reversible=\"true\"\n"));
    // Functions serve the rates, so they are looked for only where the routine keeps the laws.
    if (l_rRoutine.m_bKinetics) {
      KR_DS_Metadata* l_pcFunction = Declaration(l_pcGraph, KR_DS_META_FUNCTION, "sq");
      ASSERT_TRUE(l_pcFunction);
      EXPECT_EQ("x", Text(l_pcFunction, "Parameter"));
      // A function's body keeps the power function.
      EXPECT_EQ("pow(x, 2)", Text(l_pcFunction, "Body"));
    }
  }
}

// Level 2 and Level 3 write a law's own parameters as different elements, so both ways of reading
// them are run. Both have to give a constant named after reaction and parameter.
TEST_F(SbmlImport, LocalParametersOfEveryLevelBecomeConstantsOfTheirReaction) {
  for (unsigned l_nLevel : {2u, 3u}) {
    SCOPED_TRACE(l_nLevel);
    ModelSpec l_cSpec;
    l_cSpec.m_nLevel = l_nLevel;
    l_cSpec.m_nVersion = l_nLevel == 2 ? 4 : 1;
    l_cSpec.m_vSpecies = {{"A", "", 5, -1}};
    l_cSpec.m_vParameters = {{"k", 2}};
    // The local 0.25 hides the global 2 inside R1 only.
    sbml_test::ReactionSpec l_cR1{"R1", false, {{"A", 1}}, {}, {}, "k * A", {{"k", 0.25}}};
    sbml_test::ReactionSpec l_cR2{"R2", false, {{"A", 1}}, {}, {}, "k * A", {}};
    l_cSpec.m_vReactions = {l_cR1, l_cR2};
    const std::string l_sPath = Model(l_cSpec, "local" + std::to_string(l_nLevel) + ".xml");
    // If libSBML finds problems in the file, the import asks whether to go on, and the answer has
    // to be waiting; 0 stands for no question expected. The other tests with this expression do
    // the same.
    KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[2].m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0);
    ASSERT_TRUE(l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    EXPECT_EQ("R1_k * A", Rate(NodeOf(l_pcGraph, "Transition", "R1")));
    // The global k stays itself in the other reaction.
    EXPECT_EQ("k * A", Rate(NodeOf(l_pcGraph, "Transition", "R2")));
    KR_DS_Metadata* l_pcLocal = Declaration(l_pcGraph, KR_DS_META_CONSTANT, "R1_k");
    ASSERT_TRUE(l_pcLocal);
    EXPECT_EQ("parameter", Text(l_pcLocal, "Group"));
    EXPECT_NE(std::string::npos, Rows(l_pcLocal, "ValueList").find("|0.25"));
  }
}

// Runs the three options together on each routine and checks the extra transitions by their names,
// fills and edges: "re_" for the reverse of a reaction, "in_" and "out_" for a boundary species.
TEST_F(SbmlImport, OptionsMakeReverseAndBoundaryTransitionsInTheirColours) {
  const std::string l_sPath = Model(Mixed());
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    SbmlOptions l_cOptions;
    l_cOptions.m_bHighlight = l_cOptions.m_bReverse = l_cOptions.m_bBoundary = true;
    KR_MDI_Doc* l_pcDoc = ImportSbml(l_rRoutine.m_pchName, l_sPath, l_cOptions);
    ASSERT_TRUE(l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    const std::string l_sT = l_rRoutine.m_bContinuous ? "Transition, Continuous" : "Transition";
    // Gives three kinds of answer: the fill as an HTML colour, "none" for a transition without a
    // fill of its own, and "missing" for no transition at all.
    auto l_fColour = [&](const std::string& p_sName) {
      KR_DS_Node* l_pcNode = NodeOf(l_pcGraph, l_sT, p_sName);
      if (!l_pcNode) return std::string("missing");
      // Reads the first graphic, so the node has to be shown somewhere; an empty list has no
      // front.
      KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
      const wxBrush* l_pcBrush = l_pcGraphic->GetOwnBrush();
      return l_pcGraphic->GetBrushSet() && l_pcBrush ? l_pcBrush->GetColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_string()
                                                     : std::string("none");
    };
    EXPECT_EQ("#0000FF", l_fColour("R1"));
    EXPECT_EQ("#FF0000", l_fColour("re_R1"));
    EXPECT_EQ("#00FF00", l_fColour("in_E"));
    EXPECT_EQ("#00FF00", l_fColour("out_E"));
    // An irreversible reaction keeps its class's fill.
    for (const char* l_pchFill : {"#0000FF", "#FF0000", "#00FF00", "missing"}) EXPECT_NE(l_pchFill, l_fColour("R2"));
    const std::string l_sEdges = SbmlEdgesOf(l_pcGraph);
    // The reverse transition takes over the multiplicity of the forward edge: P's 2.5, or 3 where
    // whole numbers are needed.
    const std::string l_sMult = l_rRoutine.m_bContinuous ? "2.5" : "3";
    for (const std::string& l_sLine : {std::string("Edge re_R1->S 1\n"), "Edge P->re_R1 " + l_sMult + "\n",
                                       std::string("Edge in_E->E 1\n"), std::string("Edge E->out_E 1\n")})
      EXPECT_NE(std::string::npos, l_sEdges.find(l_sLine)) << l_sLine << l_sEdges;
    // The reverse transition reads its reactant and modifier where the kinetic laws are kept.
    EXPECT_EQ(l_rRoutine.m_bKinetics, l_sEdges.find("Modifier Edge S->re_R1\n") != std::string::npos) << l_sEdges;
    EXPECT_EQ(l_rRoutine.m_bKinetics, l_sEdges.find("Modifier Edge E->re_R1\n") != std::string::npos) << l_sEdges;
    // A boundary species with its transitions keeps the place's default "Fixed".
    EXPECT_EQ("0", Text(NodeOf(l_pcGraph, l_rRoutine.m_bContinuous ? "Place, Continuous" : "Place", "E"), "Fixed"));
    // With a reverse transition beside it R1 runs forwards only, so its flag is off. Nets without
    // that attribute give "(none)".
    EXPECT_EQ(l_rRoutine.m_bContinuous ? "0" : "(none)", Text(NodeOf(l_pcGraph, l_sT, "R1"), "Reversible"));
  }
}

// Here the normalisation runs inside an import, where two references to one species have been
// merged into one edge before the numbers are divided.
TEST_F(SbmlImport, NormalisationAddsTheStoichiometriesOfARepeatedSpecies) {
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}, {"B", "", 0, -1}, {"C", "", 0, -1}};
  // A listed twice with 0.5 beside B with 0.5: A's edge stands for 1, so A gets 2 and B 1. A
  // reaction with a zero stoichiometry is left as drawn (the text "0" leaves the edge its class's
  // multiplicity).
  sbml_test::ReactionSpec l_cR1{"R1", false, {{"A", 0.5}, {"A", 0.5}}, {{"B", 0.5}}, {}, "", {}};
  sbml_test::ReactionSpec l_cR2{"R2", false, {{"A", 0}}, {{"C", 0.5}}, {}, "", {}};
  l_cSpec.m_vReactions = {l_cR1, l_cR2};
  const std::string l_sPath = Model(l_cSpec);
  SbmlOptions l_cOptions;
  l_cOptions.m_bNormalize = true;
  // Only the discrete and the stochastic routine are run here.
  for (int l_n : {1, 2}) {
    SCOPED_TRACE(kSbmlRoutines[l_n].m_pchName);
    KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[l_n].m_pchName, l_sPath, l_cOptions, SbmlProblems(l_sPath) ? wxID_YES : 0);
    ASSERT_TRUE(l_pcDoc);
    // R1 has 1 for A and 0.5 for B; divided by 0.5 that is 2 and 1. In R2 the zero stops the
    // normalisation, so C's 1 is simply 0.5 rounded up.
    EXPECT_EQ("Edge A->R1 2\nEdge A->R2 1\nEdge R1->B 1\nEdge R2->C 1\n", SbmlEdgesOf(l_pcDoc->GetGraph()));
  }
}

// Level 3 has no default for a missing stoichiometry, so the import has to choose a value and say
// so.
TEST_F(SbmlImport, UnsetLevel3StoichiometryCountsOneWithAWarning) {
  ModelSpec l_cSpec;
  l_cSpec.m_nLevel = 3;
  l_cSpec.m_nVersion = 1;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}, {"B", "", 0, -1}};
  // The NaN makes the model leave the attribute out. B keeps its 2, which shows that the 1 is used
  // only where nothing is set.
  l_cSpec.m_vReactions = {{"R1", false, {{"A", std::numeric_limits<double>::quiet_NaN()}}, {{"B", 2}}, {}, "", {}}};
  const std::string l_sPath = Model(l_cSpec);
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    korvel_test::LogCapture l_cLog;
    KR_MDI_Doc* l_pcDoc = ImportSbml(l_rRoutine.m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0);
    ASSERT_TRUE(l_pcDoc);
    EXPECT_EQ("Edge A->R1 1\nEdge R1->B 2\n", SbmlEdgesOf(l_pcDoc->GetGraph()));
    // The message is matched in two pieces, as the line number between them depends on how the
    // file was written.
    EXPECT_TRUE(l_cLog.Contains("Species references taken as 1, as their stoichiometry is not set: 1 (line "));
    EXPECT_TRUE(l_cLog.Contains(" (\"A in the reaction R1\"))."));
  }
}

// Shows the quiet case: the counts go to the log, and neither a notice nor a question comes up.
TEST_F(SbmlImport, AGoodRunLogsTheCountsAndShowsNoNoticeWhenNothingIsLeftOut) {
  ModelSpec l_cSpec = Mixed();
  // F is a boundary species without being constant. Together with E it makes the two boundary
  // conditions counted, and R1 is the one reversible reaction.
  l_cSpec.m_vSpecies.push_back({"F", "", 1, -1, true, false});
  const std::string l_sPath = Model(l_cSpec);
  // The import below is given no answer for the problem question, so the file must not raise it.
  ASSERT_EQ(0u, SbmlProblems(l_sPath));
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(ImportSbml(kSbmlRoutines[0].m_pchName, l_sPath));
  EXPECT_TRUE(l_cLog.Contains("The imported SBML contains:\n\t - 2 boundary condition(s),\n\t - 1 reversible reaction(s)."));
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) {
    EXPECT_NE("Notice", l_rShown.title) << l_rShown.message;
    EXPECT_NE("Error", l_rShown.title) << l_rShown.message;
  }
}

// Rules, events and initial assignments have no counterpart in the nets, so the user has to be
// told. The whole text is compared, which also fixes the order of its lines.
TEST_F(SbmlImport, TheNoticeListsWhatTheModelHasThatTheNetDoesNotCarry) {
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}, {"B", "", 0, -1}};
  // x, y and z are targets of rules and k of the initial assignment, so each of them has to be
  // declared.
  l_cSpec.m_vParameters = {{"k", 1}, {"x", 0}, {"y", 0}, {"z", 0}};
  l_cSpec.m_vReactions = {{"R1", false, {{"A", 1}}, {{"B", 1}}, {}, "k * A", {}}};
  l_cSpec.m_vAssignmentRules = {{"x", "2 * k"}, {"y", "3 * k"}};
  l_cSpec.m_vRateRules = {{"z", "1"}};
  l_cSpec.m_vInitialAssignments = {{"k", "0.5"}};
  l_cSpec.m_vEvents = {"A"};
  // Only rules: the net has neither places nor transitions.
  ModelSpec l_cRulesOnly;
  l_cRulesOnly.m_vParameters = {{"z", 0}};
  l_cRulesOnly.m_vRateRules = {{"z", "1"}};
  const struct {
    std::string m_sPath;
    std::string m_sText;
  } l_aCases[] = {
      {Model(l_cSpec, "left-out.xml"),
       "The SBML import is experimental!\nThe net does not carry what this model also has:\n\t - 2 assignment rule(s)\n"
       "\t - 1 rate rule(s)\n\t - 1 event(s)\n\t - 1 initial assignment(s)\nPlease check the result!"},
      {Model(l_cRulesOnly, "rules-only.xml"),
       "The SBML import is experimental!\nThe net does not carry what this model also has:\n\t - 1 rate rule(s)\n"
       "Warning: the net has no places and no transitions.\nPlease check the result!"},
  };
  // The text is the same for the three routines, as these parts are lost in each net. The second
  // case shows that kinds the model does not have get no line with a 0.
  for (const auto& l_rCase : l_aCases)
    for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
      SCOPED_TRACE(l_rCase.m_sPath + " " + l_rRoutine.m_pchName);
      ASSERT_TRUE(ImportSbml(l_rRoutine.m_pchName, l_rCase.m_sPath, {}, SbmlProblems(l_rCase.m_sPath) ? wxID_YES : 0));
      std::vector<korvel_test::ShownDialog> l_vNotices;
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
        if (l_rShown.title == "Notice") l_vNotices.push_back(l_rShown);
      // One import gives one notice that holds the whole list, not a box for each kind.
      ASSERT_EQ(1u, l_vNotices.size());
      EXPECT_EQ(l_rCase.m_sText, l_vNotices.front().message);
    }
}

// The laws with a delay are counted as the reactions are read: the import lets go of each
// reaction once its part of the net is made, before the notice is written.
TEST_F(SbmlImport, TheNoticeCountsTheKineticLawsWithADelay) {
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}, {"B", "", 0, -1}};
  l_cSpec.m_vParameters = {{"k", 1}};
  // R2 has a law without a delay and lies between the other two, so the expected 2 is neither the
  // number of reactions nor a count that stops at the first gap.
  l_cSpec.m_vReactions = {{"R1", false, {{"A", 1}}, {{"B", 1}}, {}, "k * delay(A, 1)", {}},
                          {"R2", false, {{"B", 1}}, {{"A", 1}}, {}, "k * B", {}},
                          {"R3", false, {{"B", 1}}, {{"A", 1}}, {}, "delay(B, 2) * k", {}}};
  const std::string l_sPath = Model(l_cSpec, "delays.xml");
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    ASSERT_TRUE(ImportSbml(l_rRoutine.m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0));
    std::vector<std::string> l_vNotices;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Notice") l_vNotices.push_back(l_rShown.message);
    // The discrete net keeps no laws at all, so a delay in one is nothing it has to report, and no
    // notice is shown.
    if (!l_rRoutine.m_bKinetics) {
      EXPECT_TRUE(l_vNotices.empty());
      continue;
    }
    ASSERT_EQ(1u, l_vNotices.size());
    EXPECT_EQ("The SBML import is experimental!\nThe net does not carry what this model also has:\n"
              "\t - 2 kinetic law(s) with a delay\nPlease check the result!",
              l_vNotices.front());
  }
}

// Runs one faulty file twice, answering the question first with No and then with Yes.
TEST_F(SbmlImport, AFileWithAProblemAsksAndNoLeavesNoDocument) {
  // An attribute that SBML does not define: one problem for libSBML.
  const std::string l_sPath = Write("problem.xml",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" level=\"2\" version=\"4\">\n"
                                    "  <model id=\"m\">\n"
                                    "    <listOfCompartments><compartment id=\"cell\" size=\"1\"/></listOfCompartments>\n"
                                    "    <listOfSpecies><species id=\"S\" compartment=\"cell\" initialAmount=\"1\" colour=\"red\"/>"
                                    "</listOfSpecies>\n"
                                    "  </model>\n"
                                    "</sbml>\n");
  // The texts below speak of exactly one error, so a libSBML that counted differently would make
  // them wrong; this says so before the imports run.
  ASSERT_EQ(1u, SbmlProblems(l_sPath));
  // Taken once for both rounds. That works because No comes first and leaves no document; Yes then
  // gives exactly one more.
  const size_t l_nBefore = Documents().size();
  for (int l_nAnswer : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(l_nAnswer);
    korvel_test::LogCapture l_cLog;
    KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[1].m_pchName, l_sPath, {}, l_nAnswer);
    // The log has to hold the problem whatever the answer is, as the user decides by it.
    EXPECT_TRUE(l_cLog.Contains("Error 1 (line "));
    EXPECT_TRUE(l_cLog.Contains("Attribute 'colour' is not part of the definition"));
    EXPECT_TRUE(l_cLog.Contains("Encountered 1 error in this file."));
    bool l_bAsked = false;
    // Other dialogs may be in the list, so one match is enough.
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_bAsked |= l_rShown.title == "Error" && l_rShown.message ==
                                                   "Several errors are encountered while reading an SBML file.\nDo you "
                                                   "really want to continue?";
    EXPECT_TRUE(l_bAsked);
    EXPECT_EQ(l_nAnswer == wxID_YES, l_pcDoc != nullptr);
    EXPECT_EQ(l_nBefore + (l_nAnswer == wxID_YES ? 1 : 0), Documents().size());
  }
}

// With nothing to build a net from, the routine fails at once: no document, no question, and an
// error that names the file and the reason.
TEST_F(SbmlImport, FilesWithoutAModelFailWithTheirReasonAndAskNothing) {
  const struct {
    const char* m_pchName;
    std::string m_sPath;
    const char* m_pchReason;
  } l_aCases[] = {
      {"not XML", Write("broken.xml", "<sbml level=\"2\" version=\"4\"><model id=\"m\">"), "cannot be imported as SBML: "},
      {"no model", Write("empty.xml", "<?xml version=\"1.0\"?>\n<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" "
                                      "level=\"2\" version=\"4\"/>\n"),
       "cannot be imported as SBML: "},
      {"XML that is not SBML", Write("page.xml", "<?xml version=\"1.0\"?>\n<html><body><p>hello</p></body></html>\n"),
       "cannot be imported as SBML: "},
  };
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines)
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(std::string(l_rCase.m_pchName) + " " + l_rRoutine.m_pchName);
      const size_t l_nBefore = Documents().size();
      korvel_test::LogCapture l_cLog;
      // No answer to the problem question is given here, as none may be needed.
      EXPECT_EQ(nullptr, ImportSbml(l_rRoutine.m_pchName, l_rCase.m_sPath));
      EXPECT_EQ(l_nBefore, Documents().size());
      // The question is not asked: there is nothing to go on with.
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
        EXPECT_NE("Error", l_rShown.title) << l_rShown.message;
      // The object in the import manager is the one that just ran, so its last error is still
      // there. The cast goes sideways, from the routine's interface to its error base class.
      auto* l_pcRoutine = dynamic_cast<KR_Error*>(
          m_pcApp->GetImportManager()->GetImportRoutine(wxString::FromUTF8(l_rRoutine.m_pchName)));
      ASSERT_TRUE(l_pcRoutine);
      const std::string l_sError = l_pcRoutine->GetLastError().utf8_string();
      EXPECT_NE(std::string::npos, l_sError.find(l_rCase.m_sPath)) << l_sError;
      EXPECT_NE(std::string::npos, l_sError.find(l_rCase.m_pchReason)) << l_sError;
      // The same text has to reach the log, so the stored error and the message shown there cannot
      // drift apart.
      EXPECT_TRUE(l_cLog.Contains(l_sError));
      EXPECT_FALSE(l_cLog.Contains("pointer error"));
    }
}

// Guards against judging a newer file by the rules of an older SBML version.
TEST_F(SbmlImport, AValidFileIsCheckedAgainstItsOwnLevelAndVersion) {
  // A reaction without reactants and products is valid from Level 3 Version 2 on only.
  ModelSpec l_cSpec;
  l_cSpec.m_nLevel = 3;
  l_cSpec.m_nVersion = 2;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}};
  l_cSpec.m_vParameters = {{"k", 1}};
  l_cSpec.m_vReactions = {{"R1", false, {}, {}, {"A"}, "k * A", {}}};
  const std::string l_sPath = Model(l_cSpec);
  {
    // Checks the model before the import does: clean for its own version, but failing the check
    // for Level 2 Version 4. Without the second part the test would pass with either way of
    // checking. The block frees the document before the imports start.
    std::unique_ptr<SBMLDocument> l_pcDocument(readSBML(l_sPath.c_str()));
    ASSERT_EQ(0u, l_pcDocument->getNumErrors());
    ASSERT_GT(l_pcDocument->checkL2v4Compatibility(), 0u) << "the model must trip the older check";
  }
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    // No answer is queued, and the loop below makes sure that the question was not shown.
    EXPECT_TRUE(ImportSbml(l_rRoutine.m_pchName, l_sPath));
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      EXPECT_NE("Error", l_rShown.title) << l_rShown.message;
  }
}

// Follows one compartment size through marking, rate text, notice and simulation, so a slip in any
// of these conversions shows.
TEST_F(SbmlImport, PlacesHoldAmountsAndRatesReadConcentrationsOfTheirCompartment) {
  // In a compartment of size 0.3 the law k * S reads the concentration: the amount decays as
  // exp(-k t / 0.3). Q has substance units only: its law reads the amount, exp(-k t).
  ModelSpec l_cSpec;
  l_cSpec.m_dSize = 0.3;
  l_cSpec.m_vSpecies = {{"S", "", -1, 2}, {"Q", "", 1, -1}, {"P", "", 0, -1}};
  // Index 1 is Q. The flag is what makes a name in a law mean the amount instead of the
  // concentration.
  l_cSpec.m_vSpecies[1].m_bOnlySubstance = true;
  l_cSpec.m_vParameters = {{"k", 0.5}};
  l_cSpec.m_vReactions = {{"R1", false, {{"S", 1}}, {{"P", 1}}, {}, "k * S", {}},
                          {"R2", false, {{"Q", 1}}, {{"P", 1}}, {}, "k * Q", {}}};
  const std::string l_sPath = Model(l_cSpec);
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    KR_MDI_Doc* l_pcDoc = ImportSbml(l_rRoutine.m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0);
    ASSERT_TRUE(l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    const std::string l_sPlace = l_rRoutine.m_bContinuous ? "Place, Continuous" : "Place";
    const std::string l_sTransition = l_rRoutine.m_bContinuous ? "Transition, Continuous" : "Transition";
    // 2 times 0.3; the discrete places round the amount up.
    EXPECT_EQ(l_rRoutine.m_bContinuous ? "0.6" : "1", Text(NodeOf(l_pcGraph, l_sPlace, "S"), "Marking"));
    if (l_rRoutine.m_bKinetics) {
      // The division is written into the rate with the constant "cell", so changing that constant
      // later changes the rate as well.
      EXPECT_EQ("k * (S / cell)", Rate(NodeOf(l_pcGraph, l_sTransition, "R1")));
      EXPECT_EQ("k * Q", Rate(NodeOf(l_pcGraph, l_sTransition, "R2")));
    }
    bool l_bNoted = false;
    // The notice about amounts is expected of the discrete net too, as its markings are converted
    // in the same way.
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_bNoted |= l_rShown.title == "Notice" &&
                  l_rShown.message.find("The places hold amounts: the concentration of a species is its marking divided by "
                                        "the size of its compartment:\n\t - cell = 0.3\n") != std::string::npos;
    EXPECT_TRUE(l_bNoted);
    if (!l_rRoutine.m_bContinuous) continue;
    // Runs from 0 to 2 in 4 steps, which gives 5 values at a distance of 0.5.
    const auto l_mRun = Simulate(l_pcGraph, 0, 2, 4);
    ASSERT_FALSE(l_mRun.empty());
    for (unsigned l_n = 0; l_n <= 4; ++l_n) {
      const double l_dT = 0.5 * l_n;
      // At t = 0.5 this is 0.6 * exp(-0.833), about 0.261, while Q has exp(-0.25), about 0.779. If
      // S were read as an amount, both would decay alike.
      EXPECT_NEAR(0.6 * std::exp(-0.5 * l_dT / 0.3), l_mRun.at("S")[l_n], 1e-8) << "t = " << l_dT;
      EXPECT_NEAR(std::exp(-0.5 * l_dT), l_mRun.at("Q")[l_n], 1e-8) << "t = " << l_dT;
    }
  }
}

// The two forms of the net have to follow the same curve: one transition with a signed rate, or a
// pair in which each member runs only while its own rate is positive.
TEST_F(SbmlImport, AReversibleReactionRunsBackwardsWithOrWithoutItsReverseTransition) {
  // A <-> B with kf*A - kr*B, started on B: the rate is negative from the start, and
  // A(t) = kr/(kf+kr) (1 - exp(-(kf+kr) t)).
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 0, -1}, {"B", "", 1, -1}};
  l_cSpec.m_vParameters = {{"kf", 1}, {"kr", 2}};
  l_cSpec.m_vReactions = {{"R1", true, {{"A", 1}}, {{"B", 1}}, {}, "kf * A - kr * B", {}}};
  const std::string l_sPath = Model(l_cSpec);
  for (bool l_bReverse : {false, true}) {
    SCOPED_TRACE(l_bReverse ? "with reverse transitions" : "reversible");
    SbmlOptions l_cOptions;
    l_cOptions.m_bReverse = l_bReverse;
    KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[0].m_pchName, l_sPath, l_cOptions);
    ASSERT_TRUE(l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    EXPECT_EQ(l_bReverse ? "0" : "1", Text(NodeOf(l_pcGraph, "Transition, Continuous", "R1"), "Reversible"));
    if (l_bReverse) {
      // The whole law is negated in brackets. Without them only the first term would change its
      // sign.
      EXPECT_EQ("0 - (kf * A - kr * B)", Rate(NodeOf(l_pcGraph, "Transition, Continuous", "re_R1")));
      EXPECT_EQ("0", Text(NodeOf(l_pcGraph, "Transition, Continuous", "re_R1"), "Reversible"));
    }
    // The equations of the exports state the rule of each transition.
    KR_DS_PlaceODE l_cEquations(l_pcGraph);
    // Initialize has to succeed before an equation is asked for.
    ASSERT_TRUE(l_cEquations.Initialize());
    // Place 0 is A, the first species of the model.
    const std::string l_sA = l_cEquations.ConstructODE(0).utf8_string();
    if (l_bReverse) {
      // At the start A is 0 and B is 1, so the law gives 0 - 2 = -2. R1 then adds max(0, -2) = 0
      // and re_R1 adds max(0, 2) = 2, so A grows by 2. The single reversible transition gives
      // -(-2) = 2, the same.
      EXPECT_EQ("max(0,(0-(kf*A-kr*B)))-max(0,(kf*A-kr*B))", l_sA);
    } else {
      EXPECT_EQ("-(kf*A-kr*B)", l_sA);
    }
    const auto l_mRun = Simulate(l_pcGraph, 0, 3, 6);
    ASSERT_FALSE(l_mRun.empty());
    for (unsigned l_n = 0; l_n <= 6; ++l_n) {
      // kr / (kf + kr) is 2/3 and kf + kr is 3. The total of A and B stays 1, so B is checked as
      // the rest.
      const double l_dT = 0.5 * l_n, l_dA = 2.0 / 3.0 * (1 - std::exp(-3 * l_dT));
      EXPECT_NEAR(l_dA, l_mRun.at("A")[l_n], 1e-8) << "t = " << l_dT;
      EXPECT_NEAR(1 - l_dA, l_mRun.at("B")[l_n], 1e-8) << "t = " << l_dT;
    }
  }
  // The stochastic net holds negative hazards at 0: the pair carries the signed law there too.
  SbmlOptions l_cOptions;
  // For the same start R1 has the hazard -2, held at 0, and re_R1 has 2; without the reverse
  // option the net could not leave its first state.
  l_cOptions.m_bReverse = true;
  KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[2].m_pchName, l_sPath, l_cOptions);
  ASSERT_TRUE(l_pcDoc);
  EXPECT_EQ("kf * A - kr * B", Rate(NodeOf(l_pcDoc->GetGraph(), "Transition", "R1")));
  EXPECT_EQ("0 - (kf * A - kr * B)", Rate(NodeOf(l_pcDoc->GetGraph(), "Transition", "re_R1")));
}

// The rate parsers read numbers and names, so SBML's built-in constants have to be replaced, both
// in laws and in the bodies of functions.
TEST_F(SbmlImport, MathConstantsBecomeValuesTheRateFunctionsKnow) {
  // R1: dA/dt = -pi e k A (true counts 1, false 0). R2: dC/dt = -2 pi k C through a function whose
  // body holds pi, with 1 / infinity adding nothing. R3's rate is undefined: D stays.
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 1, -1}, {"B", "", 0, -1}, {"C", "", 1, -1}, {"D", "", 1, -1}};
  l_cSpec.m_vParameters = {{"k", 0.1}};
  l_cSpec.m_vFunctions = {{"twopi", {"x"}, "2 * pi * x"}};
  l_cSpec.m_vReactions = {{"R1", false, {{"A", 1}}, {{"B", 1}}, {}, "(pi * exponentiale * true - false) * k * A", {}},
                          {"R2", false, {{"C", 1}}, {}, {}, "twopi(k) * C * (1 + 1 / INF)", {}},
                          {"R3", false, {{"D", 1}}, {}, {}, "NaN * D", {}}};
  const std::string l_sPath = Model(l_cSpec);
  KR_MDI_Doc* l_pcDoc = ImportSbml(kSbmlRoutines[0].m_pchName, l_sPath);
  ASSERT_TRUE(l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  // The values are written with 15 significant digits, and that is close enough for the tolerance
  // of 1e-8 below.
  EXPECT_EQ("(3.14159265358979 * 2.71828182845905 * 1 - 0) * k * A", Rate(NodeOf(l_pcGraph, "Transition, Continuous", "R1")));
  EXPECT_EQ("2 * 3.14159265358979 * x", Text(Declaration(l_pcGraph, KR_DS_META_FUNCTION, "twopi"), "Body"));
  KR_DS_NetCheck l_cCheck(l_pcGraph);
  std::unique_ptr<KR_DS_RateTextParser> l_pcParser = KR_DS_RateTextParser::CreateSimulatorParser();
  // Uses the parser of the simulator, so a rate with infinity or an undefined value in it has to
  // pass there as well, not just look right as text.
  EXPECT_TRUE(l_cCheck.CheckSPN(*l_pcParser));
  // Two steps from 0 to 2 put t = 2 at index 2.
  const auto l_mRun = Simulate(l_pcGraph, 0, 2, 2);
  ASSERT_FALSE(l_mRun.empty());
  // The exponent is -pi * e * 0.2, about -1.708, so A ends near 0.181.
  EXPECT_NEAR(std::exp(-M_PI * M_E * 0.1 * 2), l_mRun.at("A")[2], 1e-8);
  EXPECT_NEAR(std::exp(-2 * M_PI * 0.1 * 2), l_mRun.at("C")[2], 1e-8);
  // Compared exactly: with nothing added or taken away the marking has to be the very 1 it began
  // with.
  EXPECT_EQ(1.0, l_mRun.at("D")[2]);
}

// Cancel in the options dialog ends the import before the file is read.
TEST_F(SbmlImport, CancelledOptionsReadNothing) {
  const std::string l_sPath = Model(Mixed());
  const size_t l_nBefore = Documents().size();
  korvel_test::LogCapture l_cLog;
  // Queued ahead of the call, as the import opens the dialog itself and waits for it.
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  EXPECT_EQ(nullptr, Import(kSbmlRoutines[2].m_pchName, l_sPath));
  EXPECT_EQ(l_nBefore, Documents().size());
  EXPECT_FALSE(l_cLog.Contains("The imported SBML contains"));
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vTitles.push_back(l_rShown.title);
  // back() needs at least one entry.
  ASSERT_FALSE(l_vTitles.empty());
  // The options dialog is the last one shown, so no question, notice or error came after the
  // cancel.
  EXPECT_EQ("SBML Import", l_vTitles.back());
}

// Needs no fixture: the routines are made from the list of makers and asked for their texts,
// without importing anything.
TEST(SbmlImportRoutines, TheThreeRoutinesFollowOneAnotherInTheImportList) {
  std::vector<std::string> l_vNames;
  for (const KR_ImportRoutineMaker& l_fMake : KR_ImportRoutines()) {
    // Each maker hands over a new routine, which is freed at the end of its round.
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine(l_fMake());
    if (l_pcRoutine->GetName().StartsWith(wxT("Import SBML")))
      l_vNames.push_back(l_pcRoutine->GetName().utf8_string() + " | " + l_pcRoutine->GetDescr().utf8_string() + " | " +
                         l_pcRoutine->GetExtension().utf8_string());
  }
  // The vector comparison fixes the order as well as the texts. This order, with the discrete
  // routine first, is not that of kSbmlRoutines.
  EXPECT_EQ((std::vector<std::string>{
                "Import SBML to discrete Petri Net | Choose a SBML File | SBML files (*.xml;*.sbml)|*.xml;*.sbml",
                "Import SBML to continuous Petri Net | Choose a SBML File | SBML files (*.xml;*.sbml)|*.xml;*.sbml",
                "Import SBML to stochastic Petri Net | Choose a SBML File | SBML files (*.xml;*.sbml)|*.xml;*.sbml"}),
            l_vNames);
}

// Modifiers of reactions and products their laws read, made here: R1 has the modifier M and a
// law that reads its product B; R2's law reads its product A and names its reactant B as a
// modifier too; R3's law reads nothing it makes; R4 has the modifiers M and I and no law. The
// continuous and stochastic nets keep each as a modifier arc, with no box "Arcs left out"; the
// discrete net, which has no modifier arcs, names each one in one box, and python3's libSBML,
// reading the same file, finds exactly those arcs.
TEST_F(SbmlImport, TheDiscreteNetNamesEachModifierArcItCannotKeep) {
  // A status other than 0 means that python3 or its module cannot be used here; the test is then
  // skipped, as it has nothing to compare with.
  if (std::system("/usr/bin/python3 -c 'import libsbml' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the oracle needs Debian's python3-sbml5";
  ModelSpec l_cSpec;
  l_cSpec.m_vSpecies = {{"A", "", 5, -1}, {"B", "", 2, -1}, {"C", "", 0, -1}, {"M", "", 1, -1}, {"I", "", 1, -1}};
  l_cSpec.m_vParameters = {{"k", 0.5}};
  l_cSpec.m_vReactions = {{"R1", false, {{"A", 1}}, {{"B", 1}}, {"M"}, "k * A * M / (1 + B)", {}},
                          {"R2", false, {{"B", 1}}, {{"A", 1}, {"C", 1}}, {"B"}, "k * B / (1 + A)", {}},
                          {"R3", false, {{"C", 1}}, {{"A", 1}}, {}, "k * C", {}},
                          {"R4", false, {{"A", 1}}, {{"C", 1}}, {"M", "I"}, "", {}}};
  const std::string l_sPath = Model(l_cSpec);
  // The imports below are given no answer for a problem question.
  ASSERT_EQ(0u, SbmlProblems(l_sPath));
  // The oracle: each modifier, and each product the law names, that is not a reactant.
  const std::string l_sScript = m_cDir.file("modifiers.py");
  korvel_test::WriteFile(l_sScript,
                         "import sys, libsbml\n"
                         "def names(n, out):\n"
                         "    if n is None: return\n"
                         "    if n.getType() == libsbml.AST_NAME: out.add(n.getName())\n"
                         "    for i in range(n.getNumChildren()): names(n.getChild(i), out)\n"
                         "m = libsbml.readSBMLFromFile(sys.argv[1]).getModel()\n"
                         "for r in m.getListOfReactions():\n"
                         "    reactants = {s.getSpecies() for s in r.getListOfReactants()}\n"
                         "    read = set()\n"
                         "    if r.isSetKineticLaw(): names(r.getKineticLaw().getMath(), read)\n"
                         "    arcs = [s.getSpecies() for s in r.getListOfProducts() if s.getSpecies() in read]\n"
                         "    arcs += [s.getSpecies() for s in r.getListOfModifiers()]\n"
                         "    for s in sorted(set(arcs) - reactants):\n"
                         "        print('the modifier arc from %s to %s is left out' % (s, r.getId()))\n");
  const std::string l_sOut = m_cDir.file("modifiers.txt");
  // Error output goes into the same file, so a failing script shows its own message in the test's
  // output.
  ASSERT_EQ(0, std::system(("/usr/bin/python3 " + l_sScript + " " + l_sPath + " > " + l_sOut + " 2>&1").c_str()))
      << korvel_test::ReadFile(l_sOut);
  // A multiset keeps repeated lines, so an arc drawn or named twice does not pass as one.
  std::multiset<std::string> l_setExpected;
  {
    std::istringstream l_cLines(korvel_test::ReadFile(l_sOut));
    for (std::string l_sLine; std::getline(l_cLines, l_sLine);)
      if (!l_sLine.empty()) l_setExpected.insert(l_sLine);
  }
  ASSERT_EQ(5u, l_setExpected.size()) << korvel_test::ReadFile(l_sOut);
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    // Empties the list, so a box left from the round before is not counted for this routine.
    korvel_test::TakeShownDialogs();
    KR_MDI_Doc* l_pcDoc = ImportSbml(l_rRoutine.m_pchName, l_sPath);
    ASSERT_TRUE(l_pcDoc);
    std::vector<std::string> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Arcs left out") l_vBoxes.push_back(l_rShown.message);
    // Each arc found in the net is put into the script's wording, so the same expected lines serve
    // both for arcs that are kept and for arcs that are named as lost.
    std::multiset<std::string> l_setModifierEdges;
    // A net class without modifier edges gives null here, and the set stays empty.
    if (KR_DS_Edgeclass* l_pcModifiers = l_pcDoc->GetGraph()->GetEdgeclass(KR_DS_MODIFIER_EDGE))
      for (KR_DS_Edge* l_pcEdge : *l_pcModifiers->GetElements())
        l_setModifierEdges.insert("the modifier arc from " + Text(l_pcEdge->GetSource(), "Name") + " to " +
                                  Text(l_pcEdge->GetTarget(), "Name") + " is left out");
    if (l_rRoutine.m_bKinetics) {
      // The message after the check is built only if the check fails, and then the list has a
      // first entry.
      EXPECT_TRUE(l_vBoxes.empty()) << l_vBoxes.front();
      EXPECT_EQ(l_setExpected, l_setModifierEdges);
      continue;
    }
    EXPECT_TRUE(l_setModifierEdges.empty());
    ASSERT_EQ(1u, l_vBoxes.size());
    const std::string l_sHead = "The net of the class \"Extended Petri Net\" cannot hold everything the file holds; "
                                "these parts are left out:\n";
    // rfind with position 0 can match only at the start, so this tests for the prefix without
    // searching further.
    ASSERT_EQ(0u, l_vBoxes[0].rfind(l_sHead, 0)) << l_vBoxes[0];
    std::multiset<std::string> l_setNamed;
    std::istringstream l_cLines(l_vBoxes[0].substr(l_sHead.size()));
    // Empty lines are kept here, so a stray one in the box would make the sets differ.
    for (std::string l_sLine; std::getline(l_cLines, l_sLine);) l_setNamed.insert(l_sLine);
    EXPECT_EQ(l_setExpected, l_setNamed) << l_vBoxes[0];
  }
}
