// Fault-tree reductions in the running program: each kind applied to a small tree keeps the
// top event's truth table and changes the node count as it should; the Extras entry
// "Reduction" raises one rules dialog per net, whose search opens "Possible Reductions"; its
// "&Start" refuses voting gates in a plain fault tree and names candidates that an earlier one
// took apart; a screenshot of the chooser with a candidate coloured.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <iostream>

#include "DialogAnswers.h"
#include "FaultTreeEditFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeReductionFinder.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeReduction.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ReduceFTree.h"
#include "kr_gui/faulttree/KR_DS_FTreeReductionTransformer.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

void Click(wxWindow* p_pcButton) {
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_pcButton->GetId());
  l_cEvent.SetEventObject(p_pcButton);
  p_pcButton->GetEventHandler()->ProcessEvent(l_cEvent);
}

template <class WINDOW>
WINDOW* Find(wxWindow* p_pcParent, const std::function<bool(WINDOW*)>& p_fTest) {
  for (wxWindow* l_pcChild : p_pcParent->GetChildren()) {
    auto* l_pcWindow = dynamic_cast<WINDOW*>(l_pcChild);
    if (l_pcWindow && p_fTest(l_pcWindow)) return l_pcWindow;
    if (WINDOW* l_pcFound = Find<WINDOW>(l_pcChild, p_fTest)) return l_pcFound;
  }
  return nullptr;
}

wxButton* Button(wxWindow* p_pcParent, const wxString& p_sLabel) {
  return Find<wxButton>(p_pcParent, [&](wxButton* p_pcButton) { return p_pcButton->GetLabel() == p_sLabel; });
}

// The open choosers, newest last.
std::vector<KR_DLG_ChooseFTreeReduction*> Choosers() {
  std::vector<KR_DLG_ChooseFTreeReduction*> l_v;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (auto* l_pcChooser = dynamic_cast<KR_DLG_ChooseFTreeReduction*>(l_pcWindow))
      if (!l_pcChooser->IsBeingDeleted()) l_v.push_back(l_pcChooser);
  return l_v;
}

std::vector<std::string> Lines(KR_DLG_ChooseFTreeReduction* p_pcChooser) {
  std::vector<std::string> l_v;
  for (const wxString& l_sLine : p_pcChooser->GetListBox()->GetStrings()) l_v.push_back(l_sLine.utf8_string());
  return l_v;
}

class FaultTreeReduction : public FaultTreeEditTest {
 protected:
  // Finds candidates of the kind and applies each of them; the truth table stays, the node
  // count changes by p_nChange.
  void Apply(long p_nKind, int p_nChange) {
    const ds_test::FaultTreeTable l_cBefore = Table(m_pcGraph);
    const size_t l_nBefore = Nodes();
    KR_DS_FTreeReductionFinder l_cFinder(m_pcGraph);
    void (KR_DS_FTreeReductionFinder::*const l_apfRules[])() = {
        nullptr, &KR_DS_FTreeReductionFinder::FindUnneededGates,
        &KR_DS_FTreeReductionFinder::FindChainsOfIdenticalGates,
        &KR_DS_FTreeReductionFinder::FindUnneededNegations,
        &KR_DS_FTreeReductionFinder::FindPossibleMOFNInputs,
        &KR_DS_FTreeReductionFinder::FindMultipleInputs};
    (l_cFinder.*l_apfRules[p_nKind])();
    const KR_FTreeCandidates l_mFound = l_cFinder.GetMap();
    ASSERT_EQ(1u, l_mFound.size()) << "one candidate of kind " << p_nKind;
    KR_DS_FTreeReductionTransformer l_cTransformer(m_pcGraph, m_pcDoc);
    const std::list<KR_DS_Node*>& l_lNodes = l_mFound.begin()->second->m_lNodes;
    switch (p_nKind) {
      case 1: case 3: l_cTransformer.DoEliminateUnneededNodes(l_lNodes); break;
      case 2: l_cTransformer.DoCombineIdenticalGates(l_lNodes); break;
      case 4: l_cTransformer.DoCombineToMofNGate(l_lNodes); break;
      case 5: l_cTransformer.DoRelocateMultipleInputs(l_lNodes); break;
    }
    const ds_test::FaultTreeTable l_cAfter = Table(m_pcGraph);
    EXPECT_EQ(l_cBefore.m_vLeaves, l_cAfter.m_vLeaves);
    EXPECT_EQ(l_cBefore.m_vRows, l_cAfter.m_vRows) << "the truth table changed";
    EXPECT_EQ(static_cast<int>(l_nBefore) + p_nChange, static_cast<int>(Nodes()));
    EXPECT_TRUE(m_pcDoc->IsModified());
  }

  // Opens the net's rules dialog through the Extras menu.
  KR_DLG_ReduceFTree* Rules() {
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_REDUCTION));
    Settle();
    return m_pcDoc->GetReduceFTDialog();
  }
};

TEST_F(FaultTreeReduction, AnUnneededGateGoesAndItsInputFeedsItsParent) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {Leaf(1), Leaf(2)});
  KR_DS_Node* l_pcEvent = Gate(wxT("Intermediate Event"), {Gate(wxT("AND"), {l_pcOr})});
  Top(Gate(wxT("OR"), {l_pcEvent, Leaf(9)}));
  Apply(1, -1);
  EXPECT_EQ("Intermediate Event(OR)", Inputs(l_pcEvent));
}

TEST_F(FaultTreeReduction, AChainBecomesItsFirstGate) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  // Drawn top first, the upper gate stays.
  KR_DS_Node* l_pcUpper = Node(wxT("AND"));
  KR_DS_Node* l_pcLower = Gate(wxT("AND"), {Leaf(1), Leaf(2)});
  ASSERT_TRUE(Edge(l_pcLower, l_pcUpper));
  ASSERT_TRUE(Edge(Leaf(3), l_pcUpper));
  Top(l_pcUpper);
  Apply(2, -1);
  EXPECT_EQ("AND(Basic Event,Basic Event,Basic Event)", Inputs(l_pcUpper));
}

// The chain was started by its middle gate: it survives and takes the place of the top gate of
// the chain under the intermediate event, not the stray intermediate event drawn before.
TEST_F(FaultTreeReduction, AChainWhoseSurvivorIsInTheMiddleStaysInItsPlace) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcStray = Node(wxT("Intermediate Event"));
  KR_DS_Node* l_pcBottom = Gate(wxT("AND"), {Leaf(1), Leaf(2)});
  KR_DS_Node* l_pcMiddle = Gate(wxT("AND"), {l_pcBottom, Leaf(3)});
  KR_DS_Node* l_pcTop = Gate(wxT("AND"), {l_pcMiddle, Leaf(4)});
  KR_DS_Node* l_pcEvent = Gate(wxT("Intermediate Event"), {l_pcTop});
  Top(Gate(wxT("OR"), {l_pcEvent, Leaf(9)}));
  Apply(2, -2);
  EXPECT_EQ("Intermediate Event(AND)", Inputs(l_pcEvent));
  EXPECT_EQ("Intermediate Event()", Inputs(l_pcStray));
  EXPECT_EQ(4u, l_pcMiddle->GetTargetEdges()->size());
}

TEST_F(FaultTreeReduction, ADoubleNegationGoes) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {Gate(wxT("NEG"), {Gate(wxT("NEG"), {Leaf(1)})}), Leaf(2)});
  Top(l_pcOr);
  Apply(3, -2);
  EXPECT_EQ("OR(Basic Event,Basic Event)", Inputs(l_pcOr));
}

TEST_F(FaultTreeReduction, AllPairsOfThreeEventsBecomeTwoOfThree) {
  SetUpTree(KR_DS_EXTFAULTTREE_CLASS);
  KR_DS_Node* x = Leaf(1, true);
  KR_DS_Node* y = Leaf(2, true);
  KR_DS_Node* z = Leaf(3, true);
  KR_DS_Node* l_pcEvent = Gate(wxT("Intermediate Event"),
                               {Gate(wxT("OR"), {Gate(wxT("AND"), {x, y}), Gate(wxT("AND"), {x, z}),
                                                 Gate(wxT("AND"), {y, z})})});
  Top(Gate(wxT("OR"), {l_pcEvent, Leaf(9)}));
  Apply(4, -3);
  KR_DS_Node* l_pcGate = First(m_pcGraph, wxT("M-OF-N"));
  ASSERT_NE(nullptr, l_pcGate);
  EXPECT_EQ("3", l_pcGate->GetAttribute(wxT("N"))->GetValueString().utf8_string());
  EXPECT_EQ("2", l_pcGate->GetAttribute(wxT("M"))->GetValueString().utf8_string());
  EXPECT_EQ("M-OF-N(Basic Event,Basic Event,Basic Event)", Inputs(l_pcGate));
  EXPECT_EQ("Intermediate Event(M-OF-N)", Inputs(l_pcEvent));
}

struct RelocationCase {
  const char* m_pchWhat;
  const wxChar* m_pchUpper;
  const wxChar* m_pchLower;
  int m_nFirstInputs;  // inputs of the first lower gate besides the shared event
  bool m_bOther;       // the upper gate has one more input
  int m_nChange;
};

class Relocation : public FaultTreeReduction, public ::testing::WithParamInterface<RelocationCase> {};

TEST_P(Relocation, KeepsTheTruthTable) {
  const RelocationCase& l_rCase = GetParam();
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* x = Leaf(1, true);
  std::vector<KR_DS_Node*> l_vFirst{x};
  for (int l_n = 0; l_n < l_rCase.m_nFirstInputs; ++l_n) l_vFirst.push_back(Leaf(10 + l_n));
  std::vector<KR_DS_Node*> l_vUpper{Gate(l_rCase.m_pchLower, l_vFirst),
                                    Gate(l_rCase.m_pchLower, {x, Leaf(3)})};
  if (l_rCase.m_bOther) l_vUpper.push_back(Leaf(4));
  Top(Gate(wxT("OR"), {Gate(wxT("Intermediate Event"), {Gate(l_rCase.m_pchUpper, l_vUpper)}), Leaf(9)}));
  Apply(5, l_rCase.m_nChange);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Relocation,
    ::testing::Values(RelocationCase{"(X+Y)*(X+Z)", wxT("AND"), wxT("OR"), 1, false, -1},
                      RelocationCase{"(X*Y)+(X*Z)", wxT("OR"), wxT("AND"), 1, false, -1},
                      // The lower gate's other inputs stay together: X+((Y+W)*Z).
                      RelocationCase{"(X+Y+W)*(X+Z)", wxT("AND"), wxT("OR"), 2, false, 0},
                      RelocationCase{"(X*Y*W)+(X*Z)", wxT("OR"), wxT("AND"), 2, false, 0},
                      // The upper gate keeps its third input and takes the new gate.
                      RelocationCase{"(X+Y)*(X+Z)*V", wxT("AND"), wxT("OR"), 1, true, 0}),
    [](const ::testing::TestParamInfo<RelocationCase>& p_rInfo) {
      return "case" + std::to_string(p_rInfo.index);
    });

// "Reduction" from the Extras menu; nothing to reduce: the notification, also with all rules
// unticked. A second "Reduction" raises the same dialog.
TEST_F(FaultTreeReduction, TheRulesDialogFindsNothingAndIsOnePerNet) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  Top(Gate(wxT("AND"), {Leaf(1), Leaf(2)}));
  KR_DLG_ReduceFTree* l_pcRules = Rules();
  ASSERT_NE(nullptr, l_pcRules);
  EXPECT_TRUE(l_pcRules->IsShown());
  EXPECT_EQ("Reduction Rules", l_pcRules->GetTitle().utf8_string());
  for (int l_nRow = 0; l_nRow < KR_DLG_ReduceFTree::RULE_COUNT; ++l_nRow)
    EXPECT_TRUE(l_pcRules->GetRuleBox(l_nRow)->GetValue());
  EXPECT_EQ(" ", l_pcRules->GetDetailsBox()->GetValue().utf8_string());
  Click(Button(l_pcRules, wxT("&Details")));
  EXPECT_EQ(0u, l_pcRules->GetDetailsBox()->GetValue().find("Gates will be delete if: "));
  korvel_test::TakeShownDialogs();
  Click(Button(l_pcRules, wxT("&Check")));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("No possible reductions!", l_vShown[0].message);
  EXPECT_EQ("Notification", l_vShown[0].title);
  EXPECT_TRUE(Choosers().empty());

  Click(Button(l_pcRules, wxT("&Deselect All")));
  for (int l_nRow = 0; l_nRow < KR_DLG_ReduceFTree::RULE_COUNT; ++l_nRow)
    EXPECT_FALSE(l_pcRules->GetRuleBox(l_nRow)->GetValue());
  Click(Button(l_pcRules, wxT("&Check")));
  l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("No possible reductions!", l_vShown[0].message);

  EXPECT_EQ(l_pcRules, Rules()) << "the same dialog again";
  EXPECT_TRUE(l_pcRules->IsShown());
  size_t l_nRulesDialogs = 0;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    l_nRulesDialogs += dynamic_cast<KR_DLG_ReduceFTree*>(l_pcWindow) != nullptr;
  EXPECT_EQ(1u, l_nRulesDialogs);
}

// In a plain fault tree a listed voting-gate reduction blocks "&Start": nothing is applied.
TEST_F(FaultTreeReduction, AVotingGateInAPlainFaultTreeBlocksStart) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* x = Leaf(1, true);
  KR_DS_Node* y = Leaf(2, true);
  KR_DS_Node* z = Leaf(3, true);
  Top(Gate(wxT("OR"), {Gate(wxT("AND"), {x, y}), Gate(wxT("AND"), {x, z}), Gate(wxT("AND"), {y, z})}));
  KR_DLG_ReduceFTree* l_pcRules = Rules();
  ASSERT_NE(nullptr, l_pcRules);
  Click(Button(l_pcRules, wxT("&Check")));
  ASSERT_EQ(1u, Choosers().size());
  KR_DLG_ChooseFTreeReduction* l_pcChooser = Choosers().back();
  EXPECT_EQ("Possible Reductions", l_pcChooser->GetTitle().utf8_string());
  const std::vector<std::string> l_vLines = Lines(l_pcChooser);
  ASSERT_FALSE(l_vLines.empty());
  EXPECT_EQ("1: possible gates for M-OF-N-Gate", l_vLines[0]);
  const size_t l_nBefore = Nodes();
  korvel_test::TakeShownDialogs();
  Click(Button(l_pcChooser, wxT("&Start")));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Reduction(s) use(s) gates which are member of Extended Fault Trees.Please, export the "
            "Fault Tree to Extended Fault Tree before reducing the graph!",
            l_vShown[0].message);
  EXPECT_EQ("Information", l_vShown[0].title);
  EXPECT_EQ(l_nBefore, Nodes()) << "nothing applied";
  Settle();
  EXPECT_TRUE(Choosers().empty()) << "the chooser goes";
}

// In an extended fault tree the same search is applied: the voting gate first, after which the
// relocations over its former AND gates are named as skipped.
TEST_F(FaultTreeReduction, AVotingGateInAnExtendedFaultTreeIsApplied) {
  SetUpTree(KR_DS_EXTFAULTTREE_CLASS);
  KR_DS_Node* x = Leaf(1, true);
  KR_DS_Node* y = Leaf(2, true);
  KR_DS_Node* z = Leaf(3, true);
  Top(Gate(wxT("OR"), {Gate(wxT("AND"), {x, y}), Gate(wxT("AND"), {x, z}), Gate(wxT("AND"), {y, z})}));
  const ds_test::FaultTreeTable l_cBefore = Table(m_pcGraph);
  KR_DLG_ReduceFTree* l_pcRules = Rules();
  ASSERT_NE(nullptr, l_pcRules);
  Click(Button(l_pcRules, wxT("&Check")));
  ASSERT_EQ(1u, Choosers().size());
  EXPECT_EQ((std::vector<std::string>{"1: possible gates for M-OF-N-Gate", "2: multiple inputs",
                                      "3: multiple inputs", "4: multiple inputs"}),
            Lines(Choosers().back()));
  korvel_test::TakeShownDialogs();
  Click(Button(Choosers().back(), wxT("&Start")));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Reduction : \n2: multiple inputs\n3: multiple inputs\n4: multiple inputs\n\n can't be "
            "in progress! Some nodes are replaced / deleted by an other reduction.",
            l_vShown[0].message);
  ASSERT_EQ(1u, Count(wxT("M-OF-N")));
  EXPECT_EQ("Top Event(M-OF-N)", Inputs(First(m_pcGraph, wxT("Top Event"))));
  EXPECT_EQ(0u, Count(wxT("AND")) + Count(wxT("OR")));
  EXPECT_EQ(l_cBefore.m_vRows, Table(m_pcGraph).m_vRows);
}

// The gate under the chain's upper gate is also unneeded: applied first, it takes the chain
// apart, and the chain is named as skipped.
TEST_F(FaultTreeReduction, AnOverlappingCandidateIsSkippedAndNamed) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {Leaf(1), Leaf(2)});
  KR_DS_Node* l_pcUpper = Gate(wxT("AND"), {Gate(wxT("AND"), {l_pcOr}), Leaf(3)});
  Top(l_pcUpper);
  const ds_test::FaultTreeTable l_cBefore = Table(m_pcGraph);
  KR_DLG_ReduceFTree* l_pcRules = Rules();
  ASSERT_NE(nullptr, l_pcRules);
  Click(Button(l_pcRules, wxT("&Check")));
  ASSERT_EQ(1u, Choosers().size());
  KR_DLG_ChooseFTreeReduction* l_pcChooser = Choosers().back();
  EXPECT_EQ((std::vector<std::string>{"1: unneeded Gates", "2: chains of identical gates"}),
            Lines(l_pcChooser));
  korvel_test::TakeShownDialogs();
  Click(Button(l_pcChooser, wxT("&Start")));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Reduction : \n2: chains of identical gates\n\n can't be in progress! Some nodes are "
            "replaced / deleted by an other reduction.",
            l_vShown[0].message);
  EXPECT_EQ("AND(Basic Event,OR)", Inputs(l_pcUpper));
  EXPECT_EQ(l_cBefore.m_vRows, Table(m_pcGraph).m_vRows);
}

// Browsing colours the shown candidate's nodes in the picker's colour; the screenshot shows
// the chooser beside the tree with the coloured gate. Deleting every line starts nothing.
TEST_F(FaultTreeReduction, PossibleReductionsColoursTheShownCandidateByScreenshot) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {Leaf(1), Leaf(2)});
  KR_DS_Node* l_pcUnneeded = Gate(wxT("AND"), {l_pcOr});
  Top(Gate(wxT("AND"), {l_pcUnneeded, Leaf(3)}));
  m_pcDoc->DrawAllElements(false, false);
  KR_DLG_ReduceFTree* l_pcRules = Rules();
  ASSERT_NE(nullptr, l_pcRules);
  l_pcRules->Hide();
  Click(Button(l_pcRules, wxT("&Check")));
  ASSERT_EQ(1u, Choosers().size());
  KR_DLG_ChooseFTreeReduction* l_pcChooser = Choosers().back();
  Click(Button(l_pcChooser, wxT("&First")));
  EXPECT_EQ(std::list<KR_DS_Node*>{l_pcUnneeded}, l_pcChooser->GetColouredNodes());
  EXPECT_EQ(*wxRED, l_pcUnneeded->GetGraphics()->front()->GetBrushColour());
  EXPECT_NE(*wxRED, l_pcOr->GetGraphics()->front()->GetBrushColour());

  // The tree's window large and in front, the chooser below the drawn nodes, nothing else; a
  // few tries until the red gate shows. The picture is not judged: after many tests of one
  // program the display can still hold windows of earlier ones; run alone, it shows the gate.
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  l_pcMainframe->SetSize(0, 0, 1270, 1000);
  KR_GUI_Canvas* l_pcCanvas = m_pcView->GetCanvas();
  wxImage l_cImage;
  size_t l_nRed = 0;
  for (int l_nTry = 0; l_nTry < 5 && l_nRed <= 50; ++l_nTry) {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (l_pcWindow != l_pcMainframe && l_pcWindow != l_pcChooser && l_pcWindow->IsShown())
        l_pcWindow->Hide();
    l_pcMainframe->Raise();
    Settle();
    const wxRect l_cCanvas(l_pcCanvas->ClientToScreen(wxPoint(0, 0)), l_pcCanvas->GetClientSize());
    l_pcChooser->Move(l_cCanvas.GetRight() - l_pcChooser->GetSize().GetWidth() - 10,
                      l_cCanvas.GetBottom() - l_pcChooser->GetSize().GetHeight() - 10);
    l_pcChooser->Raise();
    l_pcCanvas->Refresh();
    l_pcCanvas->Update();
    Settle();
    l_cImage = korvel_test::GrabScreen(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    ASSERT_TRUE(l_cImage.IsOk());
    // Red on the canvas, outside the chooser (whose colour button is red too): the gate.
    const wxRect l_cChooser(l_pcChooser->GetScreenPosition(), l_pcChooser->GetSize());
    l_nRed = 0;
    for (int l_nY = std::max(0, l_cCanvas.GetTop()); l_nY < std::min(l_cCanvas.GetBottom(), l_cImage.GetHeight()); ++l_nY)
      for (int l_nX = std::max(0, l_cCanvas.GetLeft()); l_nX < std::min(l_cCanvas.GetRight(), l_cImage.GetWidth()); ++l_nX)
        l_nRed += !l_cChooser.Contains(l_nX, l_nY) && l_cImage.GetRed(l_nX, l_nY) == 255 &&
                  l_cImage.GetGreen(l_nX, l_nY) == 0 && l_cImage.GetBlue(l_nX, l_nY) == 0;
  }
  EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file("possible_reductions.png")),
                                wxBITMAP_TYPE_PNG));
  // Kept for looking at beside the other screenshots of the build.
  l_cImage.SaveFile(wxT("ftree_possible_reductions.png"), wxBITMAP_TYPE_PNG);
  if (l_nRed <= 50) std::cerr << "the screenshot does not show the red gate\n";

  // On the first line "&Prev" is off, "&Next" on.
  l_pcChooser->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(Button(l_pcChooser, wxT("&Prev"))->IsEnabled());
  EXPECT_TRUE(Button(l_pcChooser, wxT("&Next"))->IsEnabled());
  // A new colour recolours the shown candidate at once.
  wxColourPickerCtrl* l_pcPicker = l_pcChooser->GetColourPicker();
  l_pcPicker->SetColour(*wxBLUE);
  wxColourPickerEvent l_cPicked(l_pcPicker, l_pcPicker->GetId(), *wxBLUE);
  l_pcPicker->GetEventHandler()->ProcessEvent(l_cPicked);
  EXPECT_EQ(*wxBLUE, l_pcUnneeded->GetGraphics()->front()->GetBrushColour());
  EXPECT_NE(*wxBLUE, l_pcOr->GetGraphics()->front()->GetBrushColour());
  // The next line: the chain, the gate among its nodes.
  Click(Button(l_pcChooser, wxT("&Next")));
  EXPECT_EQ(2u, l_pcChooser->GetColouredNodes().size());
  EXPECT_EQ(*wxBLUE, l_pcUnneeded->GetGraphics()->front()->GetBrushColour());
  Click(Button(l_pcChooser, wxT("&Delete")));
  Click(Button(l_pcChooser, wxT("&First")));
  Click(Button(l_pcChooser, wxT("&Delete")));
  EXPECT_TRUE(Lines(l_pcChooser).empty());
  const size_t l_nBefore = Nodes();
  korvel_test::TakeShownDialogs();
  Click(Button(l_pcChooser, wxT("&Start")));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(l_nBefore, Nodes());
}

}  // namespace
