// The result dialogs of coloured stochastic, continuous and hybrid nets, simulated through their
// unfolding: "Start Simulation-Mode" unfolds first (a cancelled or failed unfolding opens
// nothing), and the real simulator library on a coloured birth-death net gives coloured curves
// that are the sums of their instances' curves, the analytic solution of the continuous net, and
// the same curves for the hybrid dialog's "Continuous" synchronisation.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColCPNSimulationResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColHPNSimultionResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"
#include "TestPaths.h"
#include "test_continuous_sim_fixture.h"
#include "test_simdialog_fixture.h"
#include "test_widgets_table_support.h"

namespace {

// The dialogs' protected interval fields, reachable for the tests.
template <class DIALOG>
class Reachable : public DIALOG {
 public:
  using DIALOG::DIALOG;
  using DIALOG::m_pcIntervalEndTextCtrl;
  using DIALOG::m_pcIntervalSplittingTextCtrl;
  using DIALOG::m_pcIntervalStartTextCtrl;
  using DIALOG::m_asPlaceNames;
  // ChangeValue, unlike SetValue, raises no wxEVT_TEXT, so the dialog's text handlers stay quiet
  // while the three fields are set one by one. The count is the number of steps, not of points:
  // "20" over 0 to 2 gives result rows 0.1 apart, 21 with the one at the start. Needs the controls
  // to exist, so the tests call it after InitDialog.
  void SetInterval(const wxString& p_sStart, const wxString& p_sEnd, const wxString& p_sCount) {
    m_pcIntervalStartTextCtrl->ChangeValue(p_sStart);
    m_pcIntervalEndTextCtrl->ChangeValue(p_sEnd);
    m_pcIntervalSplittingTextCtrl->ChangeValue(p_sCount);
  }
};

// Replaces a table's rows by the given texts. A null table is a fatal assertion, but that leaves
// this helper alone: the calling test goes on with the failure recorded.
void SetRows(KR_DS_ColListAttribute* p_pcTable, const std::vector<std::vector<wxString>>& p_vRows) {
  ASSERT_NE(p_pcTable, nullptr);
  p_pcTable->Clear();
  for (const std::vector<wxString>& l_rvRow : p_vRows) {
    while (p_pcTable->GetColCount() < l_rvRow.size()) p_pcTable->AppendEmptyColum();
    // The row is created before its cells are written. Cells beyond a short row's end keep what
    // AppendEmptyRow put there, and the columns were widened above so that SetCell stays in range.
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rvRow.size(); ++l_nCol) p_pcTable->SetCell(l_nRow, l_nCol, l_rvRow[l_nCol]);
  }
}

// Null when the attribute is missing or is no column list; SetRows turns that into a test failure,
// while callers that dereference the result directly rely on the attribute being there. The
// element itself must not be null.
KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

// The class must exist in the graph, as the result of GetNodeclass is used unchecked. The name
// matters later: the unfolding derives its instance names from it, such as BD_1 from BD.
KR_DS_Node* NewNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
  return l_pcNode;
}

// Both nodes must already belong to the graph. The arc's inscription table gets one row with an
// empty first cell and the colour expression in the second.
void Connect(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sInscription) {
  KR_DS_Edge* l_pcArc = p_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  SetRows(Table(l_pcArc, KR_DS_CPN_INSCRIPTION), {{wxT(""), p_sInscription}});
}

// Birth and death over the colours 1 to 3 of BDC: births at bdb = 10 per colour, deaths at
// bdk = 2 per token; BD starts at 1, 2 and 3. Each instance follows 5 + (P0 - 5) e^(-2t), as a
// mean for the stochastic net.
const double kBirth = 10, kDeath = 2;
// The solution of x' = 10 - 2x, which settles at 10 / 2 = 5. For a start of 1 and time 0.5 it
// gives 5 - 4 * e^(-1), about 3.53. At time 0 it returns the start value itself.
double Expected(double p_dStart, double p_dTime) {
  return kBirth / kDeath + (p_dStart - kBirth / kDeath) * std::exp(-kDeath * p_dTime);
}

// Adds the birth-death net beside whatever the opened example holds. The two class names decide
// the semantics: discrete place and stochastic transitions, or their continuous counterparts. It
// has to run before Unfolded, because the unfolding reads the graph as it is at that moment.
void AddBirthDeath(KR_DS_Graph* p_pcGraph, const wxString& p_sPlaceClass, const wxString& p_sTransitionClass) {
  // The declarations come first because the place, the rates and the arcs below refer to BDC, bdx,
  // bdk and bdb by name.
  ASSERT_TRUE(korvel_test::FillDeclarations(
      p_pcGraph, wxT("colorset: BDC | int | 1-3\nvariable: bdx | BDC\nconstant: bdk | int | 2\nconstant: bdb | int | 10")));
  KR_DS_Node* l_pcPlace = NewNode(p_pcGraph, p_sPlaceClass, wxT("BD"));
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("BDC"), true);
  // Rows of colour and tokens: colour 1 holds 1, colour 2 holds 2, colour 3 holds 3. The different
  // starts give the three instances distinguishable curves.
  SetRows(Table(l_pcPlace, KR_DS_CPN_MARKINGLIST), {{wxT("1"), wxT("1")}, {wxT("2"), wxT("2")}, {wxT("3"), wxT("3")}});
  KR_DS_Node* l_pcBirth = NewNode(p_pcGraph, p_sTransitionClass, wxT("bdbirth"));
  KR_DS_Node* l_pcDeath = NewNode(p_pcGraph, p_sTransitionClass, wxT("bddeath"));
  // The predicate "true" admits each value of bdx, so the transition unfolds into bdbirth_1,
  // bdbirth_2 and bdbirth_3, with the rate 10 apiece.
  SetRows(Table(l_pcBirth, wxT("FunctionList")), {{wxT("true"), wxT("bdb")}});
  // In an unfolded instance BD stands for the tokens of the colour bound to bdx, so with 3 tokens
  // of colour 3 bddeath_3 runs at 2 * 3 = 6.
  SetRows(Table(l_pcDeath, wxT("FunctionList")), {{wxT("true"), wxT("bdk*BD")}});
  // The arc direction makes the difference: into BD a token of colour bdx is produced, out of BD,
  // in the next line, one is consumed. The shared variable keeps the colours independent of one
  // another.
  Connect(p_pcGraph, l_pcBirth, l_pcPlace, wxT("bdx"));
  Connect(p_pcGraph, l_pcPlace, l_pcDeath, wxT("bdx"));
}

// The holder of the graph's unfolding by the built-in engine, as the unfolding dialog runs it.
std::unique_ptr<KR_DS_ColPN_Unfolding> Unfolded(KR_DS_Graph* p_pcGraph) {
  // The graph must be set before Start. The tests pass the result on with release(), so from then
  // on this unique_ptr no longer frees it.
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_pcGraph);
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcHolder->EditSettings().m_nThreadCount = 1;
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
  // After a failed start the holder is still returned and the test carries on with the failure
  // recorded.
  EXPECT_TRUE(l_pcHolder->Start());
  return l_pcHolder;
}

// The tokens of an instance record in the set active on the graph's first place of its class.
double IsolatedTokens(KR_DS_Graph* p_pcGraph, const KR_CPN_UnfoldedPlaceInfo& p_rcInfo) {
  // Looks the tokens up in the instance record itself, because an isolated instance has no column
  // in the simulator's results.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_rcInfo.m_sNodeType.Get());
  // The index of the chosen set is read from the first place of the class and applied to the given
  // instance, so the places of a class must agree on their active set. A missing or empty class
  // falls back to set 0.
  const unsigned l_nSet = l_pcClass && !l_pcClass->GetElements()->empty()
                              ? Table(l_pcClass->GetElements()->front(), KR_DS_CPN_MARKINGLIST)->GetActiveColumn()
                              : 0;
  // Continuous places keep real-valued markings in a list of their own; other places keep whole
  // numbers, converted to double below. An instance without an entry for the set counts as 0
  // tokens.
  if (p_rcInfo.m_sNodeType == KR_DS_CONTINUOUS_PLACE)
    return l_nSet < p_rcInfo.m_adNetMarkings.size() ? p_rcInfo.m_adNetMarkings[l_nSet] : 0;
  return l_nSet < p_rcInfo.m_anNetMarkings.size() ? double(p_rcInfo.m_anNetMarkings[l_nSet]) : 0;
}

// Finds a column by its exact name; with duplicates the first one wins.
size_t IndexOf(const std::vector<wxString>& p_asNames, const wxString& p_sName) {
  for (size_t l_n = 0; l_n < p_asNames.size(); ++l_n)
    if (p_asNames[l_n] == p_sName) return l_n;
  // A missing name marks the test as failed but does not stop it, so the caller goes on with index
  // 0 and later mismatches may be mere consequences of this one.
  ADD_FAILURE() << "no column " << p_sName.utf8_string();
  return 0;
}

// Every coloured column is, row by row, the sum of its instances' averaged columns and of the
// tokens its isolated instances (no arc reaches them) hold in the active marking set.
template <class DIALOG>
void ExpectColouredSums(DIALOG* p_pcDialog) {
  // Taken by value, while the coloured matrix below is a reference into the dialog. Both have one
  // row per output point and one column per place.
  const KR_CPN_ResultMatrix l_vvUnfolded = p_pcDialog->GetSimulator()->GetAveragedResultMatrix();
  const KR_CPN_ResultMatrix& l_vvColored = p_pcDialog->GetColPlaceMatrix();
  ASSERT_FALSE(l_vvColored.empty());
  // The loops below index the unfolded rows by the coloured row number, so the coloured matrix
  // must not be the longer one.
  ASSERT_LE(l_vvColored.size(), l_vvUnfolded.size());
  const std::vector<wxString>& l_asColored = p_pcDialog->GetColPlaceNames();
  const std::vector<wxString>& l_asUnfolded = p_pcDialog->GetUnfoldedPlaceNames();
  for (size_t l_nColumn = 0; l_nColumn < l_asColored.size(); ++l_nColumn) {
    // The instances by their names: the coloured name, "_" and a colour.
    std::vector<size_t> l_anInstances;
    // Isolated tokens cannot change during a run, so a single number per coloured place is enough
    // and is added to each row.
    double l_dIsolated = 0;
    // Both maps are searched because a hybrid net has discrete and continuous places. A coloured
    // name found in neither leaves the sum at 0, which the comparison below then demands of its
    // column.
    for (const auto& l_rPlace : {&p_pcDialog->GetUnfolding()->UnfoldedDiscPlaces(),
                                 &p_pcDialog->GetUnfolding()->UnfoldedContPlaces()})
      if (l_rPlace->count(l_asColored[l_nColumn]))
        for (const auto& l_rInstance : l_rPlace->at(l_asColored[l_nColumn]))
          if (!l_rInstance.second.m_bIsolated)
            l_anInstances.push_back(
                IndexOf(l_asUnfolded, KR_DS_UnfoldedNet::UnfoldedPlaceName(l_asColored[l_nColumn], l_rInstance.first)));
          else
            l_dIsolated += IsolatedTokens(p_pcDialog->GetGraph(), l_rInstance.second);
    // The instance columns are resolved once above, so the rows need only additions. With
    // instances at 3, 4 and 5 and isolated tokens of 2 the coloured cell must be 14.
    for (size_t l_nRow = 0; l_nRow < l_vvColored.size(); ++l_nRow) {
      double l_dSum = l_dIsolated;
      for (size_t l_n : l_anInstances) l_dSum += l_vvUnfolded[l_nRow][l_n];
      // The tolerance is absolute near zero and relative for large sums: 1e-9 around 0, about 1e-6
      // around 1000.
      EXPECT_NEAR(l_vvColored[l_nRow][l_nColumn], l_dSum, 1e-9 * (1 + std::fabs(l_dSum)))
          << l_asColored[l_nColumn].utf8_string() << " row " << l_nRow;
    }
  }
}

class ColSimulationTest : public ViewTest {
 protected:
  // The simulation dialogs are closed first, as they work on the graph of the document that the
  // base fixture takes down afterwards.
  void TearDown() override {
    CloseSimulationDialogs();
    ViewTest::TearDown();
  }

  // Chooses "Start Simulation-Mode" in the net window's menu while the unfolding dialog is
  // answered by the action; the simulation dialog that opened, or null.
  KR_DLG_Simulation* StartFromMenu(const std::function<void(KR_DLG_ColStUnfolding*)>& p_fAnswer) {
    // The answer is queued before the menu entry is chosen: the unfolding dialog is modal and
    // blocks the call below until this action has ended it.
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      // An assertion inside the action leaves the lambda, not the test; the failure is recorded
      // all the same.
      ASSERT_NE(l_pcUnfolding, nullptr);
      p_fAnswer(l_pcUnfolding);
      // A successful start may already have ended the dialog, and wxWidgets allows EndModal for a
      // running modal dialog alone. If it is still open, as after an action that does nothing,
      // Cancel closes it.
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    return SimulationOpenedBy([&] { gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_SIMULATION); });
  }

  // Static, so that &PressStart can be passed as the answer of StartFromMenu without binding a
  // test object.
  static void PressStart(KR_DLG_ColStUnfolding* p_pcDialog) { gui_test::PressButton(p_pcDialog->GetStartButton()); }
};

}  // namespace

// Walks one example of each net class through the same steps: the entry is enabled, a cancelled
// unfolding yields null, a started one yields the dialog of that class with its title. The
// predicates check the dynamic type, as StartFromMenu returns the common base.
TEST_F(ColSimulationTest, StartSimulationModeUnfoldsFirstAndOpensTheDialogOfTheClass) {
  const struct {
    const char* m_pchExample;
    std::function<bool(wxWindow*)> m_fIs;
    const char* m_pchTitle;
  } l_aCases[] = {
      {"print_shop.colspn", [](wxWindow* p) { return dynamic_cast<KR_DLG_ColStSimulationResults*>(p) != nullptr; },
       "Simulation results"},
      {"species_decay.colcpn",
       [](wxWindow* p) { return dynamic_cast<KR_DLG_ColCPNSimulationResults*>(p) != nullptr; },
       "Colored continuous simulation results"},
      {"two_tanks.colhpn", [](wxWindow* p) { return dynamic_cast<KR_DLG_ColHPNSimultionResults*>(p) != nullptr; },
       "Colored Hybrid Simulation results"},
  };
  // Each pass opens a program of its own and ends it with Stop, so no window or queued answer of
  // one class is meant to reach the next.
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    Open(l_rCase.m_pchExample);
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(m_pcView->GetChildframe(), KR_ID_SIMULATION);
    ASSERT_NE(l_pcItem, nullptr);
    EXPECT_TRUE(l_pcItem->IsEnabled());
    // Closed without unfolding: nothing opens.
    EXPECT_EQ(StartFromMenu([](KR_DLG_ColStUnfolding*) {}), nullptr);
    // The same menu entry again, in the same window: the cancelled attempt before must have left
    // the net ready for another unfolding.
    KR_DLG_Simulation* l_pcDialog = StartFromMenu(&PressStart);
    ASSERT_NE(l_pcDialog, nullptr);
    EXPECT_TRUE(l_rCase.m_fIs(l_pcDialog));
    EXPECT_EQ(l_pcDialog->GetTitle().utf8_string(), l_rCase.m_pchTitle);
    // The simulation dialog is modeless, so the net window stays usable beside it and the menu
    // call returns while the dialog is open.
    EXPECT_FALSE(l_pcDialog->IsModal());
    // Close(true) cannot be vetoed. Settle then lets the pending events run before the program is
    // stopped.
    l_pcDialog->Close(true);
    Settle();
    Stop();
  }
}

// The counterpart of the cancelled case: here Start is pressed, but the unfolding itself fails,
// and the menu entry must still return without a simulation dialog.
TEST_F(ColSimulationTest, AFailedUnfoldingOpensNothing) {
  Open("species_decay.colcpn");
  // A place naming a colour set that is not declared cannot be unfolded.
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->front();
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Undeclared"), true);
  // The failure raises a message of its own, for which no action is queued; the default answer
  // confirms it.
  korvel_test::SetDefaultDialogAnswer(wxID_OK);
  EXPECT_EQ(StartFromMenu(&PressStart), nullptr);
  // Back to Cancel, so that dialogs appearing during the teardown are not confirmed by accident.
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
}

// Compares the solver with the closed solution per instance, then the folding with the sums. The
// first check uses the unfolded matrix, the second the coloured one, so a failure tells which of
// the two stages went wrong.
TEST_F(ColSimulationTest, ContinuousBirthDeathFollowsItsSolutionAndFoldsIntoSums) {
  Open("species_decay.colcpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  using Dialog = Reachable<KR_DLG_ColCPNSimulationResults>;
  // The dialog is built directly instead of through the menu, which gives access to the protected
  // fields by way of Reachable. It receives the released unfolding.
  auto* l_pcDialog = new Dialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  // wxWidgets calls InitDialog when a dialog is shown; this one is not shown, so the call is made
  // by hand before the fields are written.
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("2"), wxT("20"));
  // The results are read straight after the press: a continuous run is finished when the button's
  // handler returns, unlike the stochastic runs further down that need WaitFor.
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const krsim::ResultMatrix l_vvResults = l_pcDialog->GetSimulator()->GetResultMatrix();
  // 20 steps give 21 points, the one at time 0 included.
  ASSERT_EQ(l_vvResults.size(), 21u);
  const std::vector<wxString>& l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
  for (int l_nColour = 1; l_nColour <= 3; ++l_nColour) {
    const size_t l_nColumn = IndexOf(l_asNames, wxString::Format(wxT("BD_%d"), l_nColour));
    // Row r lies at time 0.1 * r, so row 5 of BD_1 is compared with 5 - 4 * e^(-1), about 3.53.
    // The tolerance 5e-4 leaves room for the solver's own error.
    for (size_t l_nRow = 0; l_nRow < l_vvResults.size(); ++l_nRow)
      EXPECT_NEAR(l_vvResults[l_nRow][l_nColumn], Expected(l_nColour, 0.1 * double(l_nRow)), 5e-4)
          << "BD_" << l_nColour << " at row " << l_nRow;
  }
  ExpectColouredSums(l_pcDialog);
  const size_t l_nBD = IndexOf(l_pcDialog->GetColPlaceNames(), wxT("BD"));
  // At time 2 the sum is 15 - (4 + 3 + 2) * e^(-4), about 14.835. The tolerance is three times
  // that of a single instance, since three errors may add up.
  EXPECT_NEAR(l_pcDialog->GetColPlaceMatrix().back()[l_nBD], Expected(1, 2) + Expected(2, 2) + Expected(3, 2), 1.5e-3);
  // Destroy is how wxWidgets deletes a top-level window; a plain delete could leave pending events
  // with a dead receiver.
  l_pcDialog->Destroy();
}

// Start Simulation-Mode on a coloured continuous net whose place IP has three colours and an
// arc from colour 1 alone: the colours 2 and 3 have no position, yet the coloured sum counts
// their tokens, in the marking set chosen in the dialog. Main marks each colour once, Spare
// colour 1 four times and colour 2 five times.
TEST_F(ColSimulationTest, ColouredSumsCountTheColoursNoArcReachesInTheChosenMarkingSet) {
  Open("species_decay.colcpn");
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: IC | int | 1-3")));
  KR_DS_Node* l_pcPlace = NewNode(m_pcGraph, KR_DS_CONTINUOUS_PLACE, wxT("IP"));
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("IC"), true);
  // Columns come in pairs of colours and tokens, the first pair for Main, the second for Spare.
  // Colour 3 has no entry in Spare and so counts 0 there.
  SetRows(Table(l_pcPlace, KR_DS_CPN_MARKINGLIST),
          {{wxT("1"), wxT("1"), wxT("1"), wxT("4")}, {wxT("2"), wxT("1"), wxT("2"), wxT("5")}, {wxT("3"), wxT("1"), wxT(""), wxT("")}});
  KR_DS_Node* l_pcDrain = NewNode(m_pcGraph, KR_DS_CONTINUOUS_TRANS, wxT("ipdrain"));
  SetRows(Table(l_pcDrain, wxT("FunctionList")), {{wxT("true"), wxT("MassAction(1)")}});
  // A constant inscription instead of a variable: the arc concerns colour 1 alone, which leaves
  // the other two colours without any arc.
  Connect(m_pcGraph, l_pcPlace, l_pcDrain, wxT("1"));
  // Started through the menu, so the unfolding under test is the one the unfolding dialog makes
  // rather than the helper's.
  auto* l_pcDialog = dynamic_cast<KR_DLG_ColCPNSimulationResults*>(StartFromMenu(&PressStart));
  ASSERT_NE(l_pcDialog, nullptr);
  const size_t l_nIP = IndexOf(l_pcDialog->GetColPlaceNames(), wxT("IP"));
  const size_t l_nIP1 = IndexOf(l_pcDialog->GetUnfoldedPlaceNames(), wxT("IP_1"));
  // Main is simulated first with the choice untouched, then the same dialog is switched to Spare
  // and started again. The second pass fails if the isolated tokens were fixed at the first start.
  for (unsigned l_nSet : {0u, 1u}) {
    SCOPED_TRACE(l_nSet == 0 ? "Main" : "Spare");
    if (l_nSet == 1) {
      // The user picks Spare in the dialog's marking choice.
      auto* l_pcChoice = dynamic_cast<wxChoice*>(l_pcDialog->FindWindow(KR_ID_COLCPN_MARKING_CHOICE));
      ASSERT_NE(l_pcChoice, nullptr);
      ASSERT_GT(l_pcChoice->GetCount(), 1u);
      // SetSelection changes the control without an event, so the dialog would not hear of it. The
      // event is therefore built and sent by hand, with the control as its object and the selected
      // index as its int.
      l_pcChoice->SetSelection(1);
      wxCommandEvent l_cEvent(wxEVT_CHOICE, KR_ID_COLCPN_MARKING_CHOICE);
      l_cEvent.SetEventObject(l_pcChoice);
      l_cEvent.SetInt(1);
      l_pcChoice->ProcessWindowEvent(l_cEvent);
    }
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    // The unfolded results are a copy, the coloured ones a reference into the dialog; both are
    // fetched anew in each pass, after the run.
    const krsim::ResultMatrix l_vvResults = l_pcDialog->GetSimulator()->GetResultMatrix();
    const KR_CPN_ResultMatrix& l_vvColored = l_pcDialog->GetColPlaceMatrix();
    ASSERT_FALSE(l_vvResults.empty());
    // Stricter than in ExpectColouredSums: here both matrices must have the same number of rows,
    // since the loop below runs over the unfolded ones.
    ASSERT_EQ(l_vvColored.size(), l_vvResults.size());
    // Colour 1 starts with its own tokens and drains; 2 and 3 keep theirs: 1 + 1 in Main, 5 + 0 in Spare.
    EXPECT_NEAR(l_vvResults.front()[l_nIP1], l_nSet == 0 ? 1.0 : 4.0, 1e-12);
    const double l_dKept = l_nSet == 0 ? 2.0 : 5.0;
    for (size_t l_nRow = 0; l_nRow < l_vvResults.size(); ++l_nRow)
      EXPECT_NEAR(l_vvColored[l_nRow][l_nIP], l_vvResults[l_nRow][l_nIP1] + l_dKept, 1e-9) << "row " << l_nRow;
    // At time 0 the total is known exactly: 1 + 2 = 3 tokens in Main, 4 + 5 = 9 in Spare.
    EXPECT_NEAR(l_vvColored.front()[l_nIP], l_nSet == 0 ? 3.0 : 9.0, 1e-12);
  }
  l_pcDialog->Close(true);
  Settle();
}

namespace {
template <class DIALOG>
void SetRuns(DIALOG* p_pcDialog, const wxString& p_sRuns) {
  // The number of runs is an option of the dialog's current simulator, found by its name. It must
  // be set before the start button is pressed, and after InitDialog as the callers do.
  krsim::Option* l_pcRuns = p_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("RunCount"));
  ASSERT_NE(l_pcRuns, nullptr);
  l_pcRuns->SetValue(p_sRuns);
}

class HybridDialog : public Reachable<KR_DLG_ColHPNSimultionResults> {
 public:
  using Reachable<KR_DLG_ColHPNSimultionResults>::Reachable;
  // Chooses the time synchronisation as the user's choice would.
  void ChooseTimeSync(const wxString& p_sLabel) {
    // SetStringSelection returns false for a label the choice does not offer, so a renamed entry
    // fails here. It raises no event either, hence the one sent below.
    ASSERT_TRUE(m_pcTimeSyncChoice->SetStringSelection(p_sLabel));
    wxCommandEvent l_cEvent(wxEVT_CHOICE, m_pcTimeSyncChoice->GetId());
    l_cEvent.SetEventObject(m_pcTimeSyncChoice);
    l_cEvent.SetInt(m_pcTimeSyncChoice->GetSelection());
    m_pcTimeSyncChoice->ProcessWindowEvent(l_cEvent);
  }
};
}  // namespace

// A random result cannot be compared exactly, so each mean gets an interval derived from the known
// variance of the process. The folding, by contrast, is checked to rounding accuracy, as it is
// plain arithmetic on the same averages.
TEST_F(ColSimulationTest, StochasticBirthDeathMeansLieInTheirIntervalsAndFoldIntoSums) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  using Dialog = Reachable<KR_DLG_ColStSimulationResults>;
  auto* l_pcDialog = new Dialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
  // The interval shrinks with the square root of the number of runs: four times as many would
  // halve it.
  const unsigned l_nRuns = 400;
  SetRuns(l_pcDialog, wxString::Format(wxT("%u"), l_nRuns));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The runs go on after the button's handler has returned, so the matrix may be read once
  // IsRunActive is false and not before.
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  const krsim::ResultMatrix l_vvMeans = l_pcDialog->GetSimulator()->GetAveragedResultMatrix();
  ASSERT_EQ(l_vvMeans.size(), 5u);
  const std::vector<wxString>& l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
  for (int l_nColour = 1; l_nColour <= 3; ++l_nColour) {
    const size_t l_nColumn = IndexOf(l_asNames, wxString::Format(wxT("BD_%d"), l_nColour));
    // Starts at row 1: at time 0 every run has the same value, the variance is 0 and the interval
    // would have no width left for rounding.
    for (size_t l_nRow = 1; l_nRow < l_vvMeans.size(); ++l_nRow) {
      // The survivors of the start are binomial, the newborn Poisson: the variance of a run's
      // value, and five standard errors of the mean.
      const double l_dTime = 0.25 * double(l_nRow), l_dSurvive = std::exp(-kDeath * l_dTime);
      // For colour 1 at time 0.25 the survival is e^(-0.5), about 0.607, and the variance about
      // 0.24 + 1.97 = 2.21. Five standard errors over 400 runs are then about 0.37 around the
      // expected 2.57.
      const double l_dVariance = l_nColour * l_dSurvive * (1 - l_dSurvive) + kBirth / kDeath * (1 - l_dSurvive);
      EXPECT_NEAR(l_vvMeans[l_nRow][l_nColumn], Expected(l_nColour, l_dTime), 5 * std::sqrt(l_dVariance / l_nRuns))
          << "BD_" << l_nColour << " at row " << l_nRow;
    }
  }
  ExpectColouredSums(l_pcDialog);
  l_pcDialog->Destroy();
}

// The hybrid dialog must reproduce the curves of the purely continuous test, with the same
// interval, solution and tolerance.
TEST_F(ColSimulationTest, HybridContinuousSynchronisationGivesTheContinuousCurves) {
  Open("two_tanks.colhpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  auto* l_pcDialog = new HybridDialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  // Chosen before the start, and after InitDialog, because the choice decides which simulator the
  // dialog uses; the label checked next shows that the event arrived.
  l_pcDialog->ChooseTimeSync(wxT("Continuous"));
  EXPECT_EQ(l_pcDialog->GetSimulatorLabel(), wxT("Continuous"));
  l_pcDialog->SetInterval(wxT("0"), wxT("2"), wxT("20"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The wait is needed here although the synchronisation is continuous: the hybrid dialog offers
  // IsRunActive and is treated like the stochastic one.
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  const krsim::ResultMatrix l_vvResults = l_pcDialog->GetSimulator()->GetAveragedResultMatrix();
  ASSERT_EQ(l_vvResults.size(), 21u);
  const std::vector<wxString>& l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
  for (int l_nColour = 1; l_nColour <= 3; ++l_nColour) {
    const size_t l_nColumn = IndexOf(l_asNames, wxString::Format(wxT("BD_%d"), l_nColour));
    for (size_t l_nRow = 0; l_nRow < l_vvResults.size(); ++l_nRow)
      EXPECT_NEAR(l_vvResults[l_nRow][l_nColumn], Expected(l_nColour, 0.1 * double(l_nRow)), 5e-4)
          << "BD_" << l_nColour << " at row " << l_nRow;
  }
  ExpectColouredSums(l_pcDialog);
  l_pcDialog->Destroy();
}

// Checks that a failed unfolding replaces nothing: the dialog keeps the former object and its
// names, and a later run still produces matching columns.
TEST_F(ColSimulationTest, AFailedReunfoldingAfterModifyKeepsTheDialogRunnable) {
  Open("print_shop.colspn");
  auto* l_pcDialog = new Reachable<KR_DLG_ColStSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("5"), wxT("5"));
  const KR_DS_UnfoldedNet* l_pcBefore = l_pcDialog->GetUnfolding();
  // Copied on purpose. A reference would follow the dialog's own list and the comparison below
  // would hold even if the list had changed.
  const std::vector<wxString> l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
  // The delays are edited (the editor answers OK) while a place names a colour set that is not
  // declared: the new unfolding fails.
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)->GetElements()->front();
  // Kept to restore the net before the last run, because the same graph is used again below.
  const wxString l_sSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->GetValueString();
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Undeclared"), true);
  // Empties the record of shown dialogs, so that the search below sees those of this step alone.
  korvel_test::TakeShownDialogs();
  // The editor is confirmed as it stands.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { p_pcDialog->EndModal(wxID_OK); });
  // Answers are used in the order they were queued: the delay editor takes the one above, the
  // unfolding dialog that follows its OK takes this one.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
    ASSERT_NE(l_pcUnfolding, nullptr);
    wxCommandEvent l_cEvent(wxEVT_BUTTON, l_pcUnfolding->GetStartButton()->GetId());
    l_cEvent.SetEventObject(l_pcUnfolding->GetStartButton());
    l_pcUnfolding->GetStartButton()->ProcessWindowEvent(l_cEvent);
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  korvel_test::Press(l_pcDialog, KR_ID_COLST_DELAY_SETS);
  bool l_bTold = false;
  // Several dialogs may have been shown, the editor and the unfolding among them, so the message
  // is searched for instead of expected at a fixed position.
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_bTold = l_bTold || (l_rShown.title == "Unfolding checking" && l_rShown.message == "Unfolding error");
  EXPECT_TRUE(l_bTold);
  // The same address means the same holder: the dialog has not exchanged its unfolding for a
  // failed one.
  EXPECT_EQ(l_pcDialog->GetUnfolding(), l_pcBefore);
  EXPECT_EQ(l_pcDialog->GetUnfoldedPlaceNames(), l_asNames);
  // The old unfolding still runs, with every column where the folding expects it.
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(l_sSet, true);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  ASSERT_EQ(l_pcDialog->GetSimulator()->GetAveragedResultMatrix().size(), 6u);
  // The folding addresses the result columns by position. A row width that differs from the number
  // of names would mean that the simulator holds another net than the unfolding.
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetAveragedResultMatrix()[0].size(), l_asNames.size());
  ExpectColouredSums(l_pcDialog);
  l_pcDialog->Destroy();
}

// Beyond saving the pictures, this makes sure that something was drawn in each of the three
// dialogs after a run.
TEST_F(ColSimulationTest, ScreenshotsOfTheThreeDialogsAfterARun) {
  for (const char* l_pchExample : {"print_shop.colspn", "species_decay.colcpn", "two_tanks.colhpn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    KR_DLG_Simulation* l_pcDialog = StartFromMenu(&PressStart);
    ASSERT_NE(l_pcDialog, nullptr);
    // Every coloured place's curve shown.
    KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
    ASSERT_NE(l_pcView, nullptr);
    KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcView);
    ASSERT_NE(l_pcCurves, nullptr);
    // Column 2 of the curve table is the flag for a shown curve; the other cells are left as they
    // are.
    for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) l_pcCurves->SetCell(l_nRow, 2, wxT("1"));
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    // The cast yields null for a dialog without asynchronous runs, and then there is nothing to
    // wait for.
    auto* l_pcRuns = dynamic_cast<KR_DLG_RunsSimulation*>(l_pcDialog);
    ASSERT_TRUE(!l_pcRuns || korvel_test::WaitFor([l_pcRuns] { return !l_pcRuns->IsRunActive(); }));
    // Hands the view to the dialog again after the run, so that the edited table and the new
    // results are both in place before the picture is taken.
    l_pcDialog->ChangeCurrentView(l_pcView);
    l_pcDialog->Raise();
    Settle();
    const wxImage l_cImage = korvel_test::GrabClient(l_pcDialog);
    ASSERT_TRUE(l_cImage.IsOk());
    l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file(std::string(l_pchExample) + ".png")), wxBITMAP_TYPE_PNG);
    std::set<unsigned long> l_sColours;
    // Samples every third pixel in both directions, which is enough to count colours at a ninth of
    // the cost. The channels are packed into one number so that the set can tell colours apart.
    for (int l_nY = 0; l_nY < l_cImage.GetHeight(); l_nY += 3)
      for (int l_nX = 0; l_nX < l_cImage.GetWidth(); l_nX += 3)
        l_sColours.insert((unsigned long)l_cImage.GetRed(l_nX, l_nY) << 16 |
                          (unsigned long)l_cImage.GetGreen(l_nX, l_nY) << 8 | l_cImage.GetBlue(l_nX, l_nY));
    // An empty or unpainted area has few distinct colours; the threshold asks for more than a
    // blank background would give.
    EXPECT_GT(l_sColours.size(), 8u);
    l_pcDialog->Close(true);
    Settle();
    Stop();
  }
}

namespace {
// Counts what a set choice hands to the solver.
class CountingCpn : public Reachable<KR_DLG_ColCPNSimulationResults> {
 public:
  using Reachable<KR_DLG_ColCPNSimulationResults>::Reachable;
  // Counts and then calls the dialog's own version, so the behaviour under test is unchanged. The
  // start button leads here as well, which is why the test compares differences and not totals.
  void LoadPlaces() override {
    ++m_nPlaces;
    KR_DLG_ColCPNSimulationResults::LoadPlaces();
  }
  void LoadParameters() override {
    ++m_nParameters;
    KR_DLG_ColCPNSimulationResults::LoadParameters();
  }
  // Sends the choice event for the first entry even if it is selected already, so one available
  // set is enough to make the dialog react.
  void Choose(size_t p_nRow) {
    wxChoice* l_pcChoice = GetSetChoice(p_nRow);
    ASSERT_NE(l_pcChoice, nullptr);
    ASSERT_GT(l_pcChoice->GetCount(), 0u);
    l_pcChoice->SetSelection(0);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, l_pcChoice->GetId());
    l_cEvent.SetEventObject(l_pcChoice);
    l_pcChoice->ProcessWindowEvent(l_cEvent);
  }
  int m_nPlaces = 0, m_nParameters = 0;
};
}  // namespace

TEST_F(ColSimulationTest, ContinuousSetChoicesReloadPlacesAndParametersAtOnceAndFunctionsAtTheNextStart) {
  Open("species_decay.colcpn");
  auto* l_pcDialog = new CountingCpn(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("10"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The first start loads the whole net. Without it the choices below would have no loaded
  // simulator whose data they could keep or discard.
  ASSERT_TRUE(l_pcDialog->IsSimulatorDataLoaded());
  // The baselines are taken after that start, because it has called both load methods itself.
  const int l_nPlaces = l_pcDialog->m_nPlaces, l_nParameters = l_pcDialog->m_nParameters;
  // Choice 0 holds the marking sets: the places are passed on at once and the simulator's data
  // stays valid.
  l_pcDialog->Choose(0);
  EXPECT_EQ(l_pcDialog->m_nPlaces, l_nPlaces + 1);
  EXPECT_TRUE(l_pcDialog->IsSimulatorDataLoaded());
  // Choice 2 holds the parameter sets, reloaded at once in the same way.
  l_pcDialog->Choose(2);
  EXPECT_EQ(l_pcDialog->m_nParameters, l_nParameters + 1);
  EXPECT_TRUE(l_pcDialog->IsSimulatorDataLoaded());
  // Choice 1 holds the function sets. Nothing is reloaded now; the data is merely marked as not
  // loaded, and the place counter must stand still.
  l_pcDialog->Choose(1);
  EXPECT_EQ(l_pcDialog->m_nPlaces, l_nPlaces + 1);
  EXPECT_FALSE(l_pcDialog->IsSimulatorDataLoaded());
  // The next start loads the whole net again.
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // Plus 2 against the baseline: one call from the marking choice, one from this full load.
  EXPECT_EQ(l_pcDialog->m_nPlaces, l_nPlaces + 2);
  EXPECT_TRUE(l_pcDialog->IsSimulatorDataLoaded());
  l_pcDialog->Destroy();
}

// A modeless dialog can outlive the activation of its net, so its sets must come from the graph it
// was built for and not from the document that is active at the moment.
TEST_F(ColSimulationTest, ADialogKeepsToItsOwnNetAfterAnotherNetIsActivated) {
  // Both nets are opened in one program; Docs()[0] is taken for the first file and Docs()[1] for
  // the second.
  ASSERT_TRUE(Start({CopyExample("print_shop.colspn"), CopyExample("species_decay.colcpn")}));
  Settle();
  ASSERT_EQ(Docs().size(), 2u);
  KR_DS_Graph* l_pcA = Docs()[0]->GetGraph();
  KR_DS_Graph* l_pcB = Docs()[1]->GetGraph();
  // Gives the two nets parameter sets with different names and numbers, two in the first and one
  // in the second, so that a mix-up shows in both the count and the texts.
  for (auto l_rNet : {std::make_pair(l_pcA, std::vector<std::vector<wxString>>{{wxT("Alow"), wxT("1")}, {wxT("Ahigh"), wxT("2")}}),
                      std::make_pair(l_pcB, std::vector<std::vector<wxString>>{{wxT("Bonly"), wxT("5")}})})
    for (KR_DS_Node* l_pcParameter : *l_rNet.first->GetNodeclass(KR_DS_PARAM)->GetElements())
      SetRows(Table(l_pcParameter, wxT("ParameterList")), l_rNet.second);
  auto* l_pcDialog = new KR_DLG_ColStSimulationResults(l_pcA, Unfolded(l_pcA).release(), nullptr);
  l_pcDialog->InitDialog();
  // Activates the second net while the dialog of the first is alive. LoadSets is called
  // afterwards, as reading the sets again is the moment when the wrong net could be picked up.
  ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(Docs()[1]));
  l_pcDialog->LoadSets();
  // In the stochastic dialog the parameter sets are choice 5, whereas the continuous dialog has
  // them at 2.
  wxChoice* l_pcParameters = l_pcDialog->GetSetChoice(5);
  ASSERT_NE(l_pcParameters, nullptr);
  ASSERT_EQ(l_pcParameters->GetCount(), 2u);
  EXPECT_EQ(l_pcParameters->GetString(0), wxT("Alow"));
  EXPECT_EQ(l_pcParameters->GetString(1), wxT("Ahigh"));
  EXPECT_EQ(l_pcDialog->GetUnfolding()->GetGraph(), l_pcA);
  l_pcDialog->Destroy();
}

// The export and the equations take different routes: the CSV holds the curves shown in the view,
// here a coloured one, while WriteODE lists the unfolded places without regard to the view.
TEST_F(ColSimulationTest, ContinuousExportWritesTheShownColouredCurveAndSaveOdeTheUnfoldedEquations) {
  Open("species_decay.colcpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  auto* l_pcDialog = new Reachable<KR_DLG_ColCPNSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("2"), wxT("4"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The coloured BD shown.
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcDialog->GetCurrentView());
  ASSERT_NE(l_pcCurves, nullptr);
  const size_t l_nBD = IndexOf(l_pcDialog->GetColPlaceNames(), wxT("BD"));
  // A curve row starts with the position in the list of its kind, followed by the kind and the
  // flag for shown; the name stands at the end. Replacing the table by this one row makes BD the
  // single exported curve.
  SetRows(l_pcCurves, {{wxString::Format(wxT("%zu"), l_nBD), wxT("Colored"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("BD")}});
  const std::string l_sCsv = m_cDir.file("bd.csv");
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(l_sCsv));
  // Opening, writing and closing are separate steps in this order; the file is read after
  // CloseExportFile, so that buffered output has reached it.
  ASSERT_TRUE(l_pcDialog->OpenExportFile());
  l_pcDialog->DirectExportToCSV();
  ASSERT_TRUE(l_pcDialog->CloseExportFile());
  const std::vector<std::string> l_vLines = korvel_test::ReadLines(l_pcDialog->GetExportPath().utf8_string());
  // One header and the 5 points of 4 steps.
  ASSERT_EQ(l_vLines.size(), 6u);
  EXPECT_EQ(l_vLines[0], "Time,BD");
  for (size_t l_nRow = 0; l_nRow < 5; ++l_nRow) {
    const std::string& l_sLine = l_vLines[l_nRow + 1];
    EXPECT_NEAR(std::stod(l_sLine.substr(0, l_sLine.find(','))), 0.5 * double(l_nRow), 1e-12);
    EXPECT_NEAR(std::stod(l_sLine.substr(l_sLine.find(',') + 1)), l_pcDialog->GetColPlaceMatrix()[l_nRow][l_nBD], 1e-9);
  }
  // The equations of the unfolded places; a file that cannot be written is reported.
  const std::string l_sOde = m_cDir.file("parsed-ode.txt");
  ASSERT_TRUE(l_pcDialog->WriteODE(wxString::FromUTF8(l_sOde)));
  const std::string l_sText = korvel_test::ReadFile(l_sOde);
  for (const char* l_pchPlace : {"dBD_1/dt = ", "dBD_2/dt = ", "dBD_3/dt = "})
    EXPECT_NE(l_sText.find(l_pchPlace), std::string::npos) << l_pchPlace;
  // Clears the record so that the count of 1 below refers to the failed write alone.
  korvel_test::TakeShownDialogs();
  // The folder does not exist, which makes opening the file fail; the method must return false and
  // show exactly one message.
  EXPECT_FALSE(l_pcDialog->WriteODE(wxString::FromUTF8(m_cDir.file("no/such/folder/ode.txt"))));
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_NE(l_vShown[0].message.find("could not be written"), std::string::npos);
  l_pcDialog->Destroy();
}

namespace {

// The action for an overview of coloured sets: types the text into a column of the line that
// the row label names (its first line) and confirms.
std::function<void(wxDialog*)> TypeIntoOverview(const wxString& p_sLabel, int p_nColumn, const wxString& p_sText) {
  // Captured by value, because the action runs after this function has returned and its reference
  // parameters may be gone by then.
  return [=](wxDialog* p_pcShown) {
    auto* l_pcOverview = dynamic_cast<KR_DLG_ValueSetOverview*>(p_pcShown);
    ASSERT_NE(l_pcOverview, nullptr);
    wxGrid* l_pcGrid = l_pcOverview->GetGrid();
    // Searches the first row with that label. If none matches, the row equals the row count and
    // the assertion below ends the action without typing.
    int l_nRow = 0;
    while (l_nRow < l_pcGrid->GetNumberRows() && l_pcGrid->GetRowLabelValue(l_nRow) != p_sLabel) ++l_nRow;
    ASSERT_LT(l_nRow, l_pcGrid->GetNumberRows()) << p_sLabel.utf8_string();
    widgets_test::Type(l_pcGrid, l_nRow, p_nColumn, p_sText);
    widgets_test::Press(p_pcShown, wxID_OK);
  };
}

// The unfolding dialog answered with "Start".
void UnfoldInDialog(wxDialog* p_pcShown) {
  // Queued after an overview's action where the overview's OK leads to a new unfolding. The start
  // button is pressed through its own id, then the dialog is ended if it is still running.
  auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcShown);
  ASSERT_NE(l_pcUnfolding, nullptr);
  widgets_test::Press(l_pcUnfolding, l_pcUnfolding->GetStartButton()->GetId());
  if (p_pcShown->IsModal()) p_pcShown->EndModal(wxID_CANCEL);
}

// Clicks an enabled button of the dialog.
void Click(wxWindow* p_pcDialog, int p_nId) {
  // Press alone would not tell why nothing happened; the checks first make sure that the button
  // exists and could be clicked by a user.
  wxWindow* l_pcButton = p_pcDialog->FindWindow(p_nId);
  ASSERT_NE(l_pcButton, nullptr);
  ASSERT_TRUE(l_pcButton->IsEnabled());
  korvel_test::Press(p_pcDialog, p_nId);
}

}  // namespace

// "Modify" of the marking, function and weight sets opens the coloured overview of the dialog's
// net (the weights without a parent window); its OK unfolds the net again and the next run
// starts from the edited sets, its Cancel leaves the unfolding alone.
TEST_F(ColSimulationTest, StochasticModifyButtonsEditTheColouredSetsAndUnfoldAgain) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  auto* l_pcDialog = new Reachable<KR_DLG_ColStSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
  const KR_DS_UnfoldedNet* l_pcBefore = l_pcDialog->GetUnfolding();
  // Edits a cell and then cancels. The typed 9 must get lost, and no answer for an unfolding
  // dialog is queued, since none is expected.
  korvel_test::PushDialogAction([l_pcDialog](wxDialog* p_pcShown) {
    EXPECT_NE(dynamic_cast<KR_DLG_ColStMarkingOverview*>(p_pcShown), nullptr);
    EXPECT_EQ(p_pcShown->GetTitle(), wxT("Marking overview"));
    EXPECT_EQ(p_pcShown->GetParent(), l_pcDialog);
    widgets_test::Type(static_cast<KR_DLG_ValueSetOverview*>(p_pcShown)->GetGrid(), 0, 1, wxT("9"));
    p_pcShown->EndModal(wxID_CANCEL);
  });
  Click(l_pcDialog, KR_ID_COLST_MARKING_SETS);
  EXPECT_EQ(l_pcDialog->GetUnfolding(), l_pcBefore);

  // BD of colour 1 starts with 7 tokens.
  korvel_test::PushDialogAction(TypeIntoOverview(wxT("BD"), 1, wxT("7")));
  // Two answers for one click: the overview is confirmed first, then the unfolding dialog that its
  // OK brings up.
  korvel_test::PushDialogAction(&UnfoldInDialog);
  Click(l_pcDialog, KR_ID_COLST_MARKING_SETS);
  EXPECT_NE(l_pcDialog->GetUnfolding(), l_pcBefore);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  const size_t l_nBD1 = IndexOf(l_pcDialog->GetUnfoldedPlaceNames(), wxT("BD_1"));
  ASSERT_LT(l_nBD1, l_pcDialog->GetInitialMarking().size());
  EXPECT_EQ(l_pcDialog->GetInitialMarking()[l_nBD1], 7);
  // All runs start from the same marking, so the average at time 0 is exactly 7 and needs no
  // statistical interval.
  EXPECT_DOUBLE_EQ(l_pcDialog->GetSimulator()->GetAveragedResultMatrix().at(0).at(l_nBD1), 7.0);
  ExpectColouredSums(l_pcDialog);

  // The births of every colour get the rate 3; the immediate transitions' weights are confirmed
  // as they stand in an overview without a parent.
  korvel_test::PushDialogAction(TypeIntoOverview(wxT("bdbirth"), 1, wxT("3")));
  korvel_test::PushDialogAction(&UnfoldInDialog);
  Click(l_pcDialog, KR_ID_COLST_FUNCTION_SETS);
  // Copied, as the weights step below exchanges the unfolding these rates belong to. Rates and
  // transition names run in parallel, which the size check confirms before one indexes the other.
  const std::vector<wxString> l_asRates = *l_pcDialog->GetUnfolding()->GetCurRateFunction();
  const std::vector<wxString>& l_asTransitions = l_pcDialog->GetUnfoldedTransNames();
  ASSERT_EQ(l_asRates.size(), l_asTransitions.size());
  // The single line with the predicate "true" covers the three colours, so one edited cell must
  // change all three instances.
  for (int l_nColour = 1; l_nColour <= 3; ++l_nColour)
    EXPECT_EQ(l_asRates[IndexOf(l_asTransitions, wxString::Format(wxT("bdbirth_%d"), l_nColour))], wxT("3"));
  // Taken after the function step, as l_pcBefore no longer tells whether this last step unfolds
  // again.
  const KR_DS_UnfoldedNet* l_pcFunctions = l_pcDialog->GetUnfolding();
  korvel_test::PushDialogAction([](wxDialog* p_pcShown) {
    auto* l_pcOverview = dynamic_cast<KR_DLG_ColStFunctionOverview*>(p_pcShown);
    ASSERT_NE(l_pcOverview, nullptr);
    EXPECT_EQ(p_pcShown->GetParent(), nullptr);
    EXPECT_GT(l_pcOverview->GetGrid()->GetNumberRows(), 0);
    widgets_test::Press(p_pcShown, wxID_OK);
  });
  // Even an overview confirmed without a change leads to a new unfolding, so its dialog needs an
  // answer too.
  korvel_test::PushDialogAction(&UnfoldInDialog);
  Click(l_pcDialog, KR_ID_COLST_WEIGHT_SETS);
  EXPECT_NE(l_pcDialog->GetUnfolding(), l_pcFunctions);
  l_pcDialog->Destroy();
}

// The continuous and the hybrid dialog: an edited marking set is unfolded again and the next
// start loads the whole new unfolding.
TEST_F(ColSimulationTest, ContinuousAndHybridModifyMarkingsUnfoldAgainForTheNextStart) {
  // A generic lambda, because the two dialog classes share these methods by name. It takes over
  // the dialog and destroys it at the end.
  auto l_fCheck = [this](auto* p_pcDialog) {
    p_pcDialog->InitDialog();
    p_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
    // A fractional marking, which a continuous place accepts; it must arrive unrounded in the
    // first row.
    korvel_test::PushDialogAction(TypeIntoOverview(wxT("BD"), 1, wxT("7.5")));
    korvel_test::PushDialogAction(&UnfoldInDialog);
    Click(p_pcDialog, KR_ID_COLCPN_MARKING_SETS);
    korvel_test::Press(p_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    // Null for the continuous dialog, whose run is over when Press returns; the hybrid one has to
    // be waited for.
    auto* l_pcRuns = dynamic_cast<KR_DLG_RunsSimulation*>(static_cast<wxWindow*>(p_pcDialog));
    ASSERT_TRUE(!l_pcRuns || korvel_test::WaitFor([l_pcRuns] { return !l_pcRuns->IsRunActive(); }));
    const size_t l_nBD1 = IndexOf(p_pcDialog->GetUnfoldedPlaceNames(), wxT("BD_1"));
    EXPECT_DOUBLE_EQ(p_pcDialog->GetSimulator()->GetAveragedResultMatrix().at(0).at(l_nBD1), 7.5);
    ExpectColouredSums(p_pcDialog);
    p_pcDialog->Destroy();
    Settle();
  };
  // The lambda presses the marking button by the continuous dialog's id, which is valid for the
  // hybrid dialog just because the two ids are equal. If they ever differ, the build stops here.
  static_assert(int(KR_ID_COLCPN_MARKING_SETS) == int(KR_ID_COLHPN_MARKING_SETS), "one id for both");
  Open("species_decay.colcpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  l_fCheck(new Reachable<KR_DLG_ColCPNSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr));
  // Ends the first program before the next example is opened; m_pcGraph refers to the new net
  // after Open.
  Stop();
  Open("two_tanks.colhpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  l_fCheck(new HybridDialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr));
}

namespace {

// The stochastic dialog with its export radio buttons reachable.
class StochasticDialog : public Reachable<KR_DLG_ColStSimulationResults> {
 public:
  using Reachable<KR_DLG_ColStSimulationResults>::Reachable;
  using KR_DLG_StSimulationResults::m_pcSingleTraceRadio;
};

// The rows of the net's auxiliary-variable table: name, places, function, predicate.
void SetAuxiliaryVariables(KR_DS_Graph* p_pcGraph, const std::vector<std::vector<wxString>>& p_vRows) {
  // Metadata classes hold the net-wide tables; the class must exist, but it may have no element
  // yet, so one is created when needed.
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
  ASSERT_NE(l_pcClass, nullptr);
  if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
  KR_DS_ColListAttribute* l_pcTable = Table(l_pcClass->GetElements()->front(), wxT("AuxiliaryVariableList"));
  ASSERT_NE(l_pcTable, nullptr);
  l_pcTable->Clear();
  // Unlike SetRows this adds no columns, so the rows must fit the columns the table already has.
  for (const std::vector<wxString>& l_rvRow : p_vRows) {
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rvRow.size(); ++l_nCol) l_pcTable->SetCell(l_nRow, l_nCol, l_rvRow[l_nCol]);
  }
}

// Few tokens: births at 0.5 per colour, so that cells of the colour grid are often empty.
void SlowBirths(KR_DS_Graph* p_pcGraph) {
  // Call it after AddBirthDeath, whose rate of 10 it replaces, and before the unfolding. With
  // births at 0.5 and deaths at 2 an instance settles at a mean of 0.25 tokens instead of 5.
  for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(KR_DS_STOCHASTIC_TRANS)->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("bdbirth"))
      SetRows(Table(l_pcNode, wxT("FunctionList")), {{wxT("true"), wxT("0.5")}});
}

// Counts exact matches of title and message, so other messages shown during the run do not disturb
// the result.
size_t TraceMessages(const std::vector<korvel_test::ShownDialog>& p_vShown, const std::string& p_sMessage) {
  size_t l_nCount = 0;
  for (const korvel_test::ShownDialog& l_rShown : p_vShown)
    if (l_rShown.title == "Trace analyzer" && l_rShown.message == p_sMessage) ++l_nCount;
  return l_nCount;
}

}  // namespace

// With "Compute for each simulation run" the auxiliary variables are evaluated over every run's
// own trace and averaged: a sum gives the sum of the averaged instances, and a neighbour count
// differs from the count over the averages (where every cell is marked). The table is checked
// once at the start, with its message; the runs only log.
TEST_F(ColSimulationTest, AuxiliaryVariablesRunByRunAverageTheRunsOwnValues) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  SlowBirths(m_pcGraph);
  // The first variable sums the colours above 1. The row without a name is there to raise the
  // message and to be dropped. The last one counts the cells for which no neighbouring colour is
  // marked.
  SetAuxiliaryVariables(m_pcGraph, {{wxT("upper"), wxT("BD"), wxT("SUM"), wxT("bdx>1")},
                                    {wxT(""), wxT("BD"), wxT("SUM"), wxT("true")},
                                    {wxT("lonely"), wxT("BD"), wxT(""), wxT("Neighbor1D()=0")}});
  // The same net is run in both modes, each with a new dialog and a new unfolding, so no result of
  // the first mode can be taken for one of the second.
  for (bool l_bEachRun : {false, true}) {
    SCOPED_TRACE(l_bEachRun);
    auto* l_pcDialog = new StochasticDialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
    l_pcDialog->InitDialog();
    l_pcDialog->SetInterval(wxT("0"), wxT("4"), wxT("4"));
    const unsigned l_nRuns = 40;
    SetRuns(l_pcDialog, wxString::Format(wxT("%u"), l_nRuns));
    // Set before the start, since it decides whether the variables are evaluated during the runs
    // or over the averages.
    l_pcDialog->SetComputeAuxiliaryVarsEachRun(l_bEachRun);
    korvel_test::TakeShownDialogs();
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    if (l_bEachRun) {
      // Exactly once, although 40 runs evaluate the table: a message per run would show up here as
      // a count of about 40.
      EXPECT_EQ(TraceMessages(l_vShown, "The variable name should not be empty."), 1u);
    } else {
      EXPECT_GE(TraceMessages(l_vShown, "The variable name should not be empty."), 1u);
    }
    // The nameless row is gone and the others close ranks, so column 0 of the matrix is "upper"
    // and column 1 is "lonely".
    ASSERT_EQ(l_pcDialog->GetAuxPlaceNames(), (std::vector<wxString>{wxT("upper"), wxT("lonely")}));
    const KR_CPN_ResultMatrix l_vvMeans = l_pcDialog->GetSimulator()->GetAveragedResultMatrix();
    const KR_CPN_ResultMatrix& l_vvAux = l_pcDialog->GetAuxPlaceMatrix();
    ASSERT_EQ(l_vvAux.size(), l_vvMeans.size());
    const std::vector<wxString>& l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
    const size_t l_nBD2 = IndexOf(l_asNames, wxT("BD_2")), l_nBD3 = IndexOf(l_asNames, wxT("BD_3"));
    double l_dLonely = 0;
    for (size_t l_nRow = 0; l_nRow < l_vvAux.size(); ++l_nRow) {
      // A sum may be averaged before or after it is formed, so this holds in both modes. "lonely"
      // is not linear, which is why it can tell the modes apart.
      EXPECT_NEAR(l_vvAux[l_nRow][0], l_vvMeans[l_nRow][l_nBD2] + l_vvMeans[l_nRow][l_nBD3], 1e-9) << l_nRow;
      l_dLonely += l_vvAux[l_nRow][1];
      // An average of whole counts over the runs.
      EXPECT_NEAR(l_vvAux[l_nRow][1] * l_nRuns, std::round(l_vvAux[l_nRow][1] * l_nRuns), 1e-9) << l_nRow;
    }
    if (l_bEachRun) {
      // With so few tokens some run has a colour whose neighbours are empty, so the average over
      // the runs is above 0 at some point. A mean of 0.075 over 40 runs would stand for 3 such
      // cells.
      EXPECT_GT(l_dLonely, 0.0);
    } else {
      // In the averages the three colours all stay above 0, so each has a marked neighbour and the
      // count is 0 in each row.
      EXPECT_EQ(l_dLonely, 0.0);
    }
    l_pcDialog->Destroy();
    Settle();
  }
}

// A single-trace export writes every run's own values: "--- run: n ---" before each run, and the
// auxiliary column of a line is that line's sum of instances.
TEST_F(ColSimulationTest, SingleTraceExportWritesEachRunsAuxiliaryValues) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  SetAuxiliaryVariables(m_pcGraph, {{wxT("upper"), wxT("BD"), wxT("SUM"), wxT("bdx>1")}});
  auto* l_pcDialog = new StochasticDialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
  SetRuns(l_pcDialog, wxT("3"));
  const std::vector<wxString>& l_asNames = l_pcDialog->GetUnfoldedPlaceNames();
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcDialog->GetCurrentView());
  ASSERT_NE(l_pcCurves, nullptr);
  // The order of the rows is the order of the columns in the file: time, BD_2, BD_3, then "upper".
  // The parser below relies on these positions.
  SetRows(l_pcCurves, {{wxString::Format(wxT("%zu"), IndexOf(l_asNames, wxT("BD_2"))), wxT("Unfolded"), wxT("1"), wxT(""),
                        wxT("-1"), wxT("-1"), wxT("BD_2")},
                       {wxString::Format(wxT("%zu"), IndexOf(l_asNames, wxT("BD_3"))), wxT("Unfolded"), wxT("1"), wxT(""),
                        wxT("-1"), wxT("-1"), wxT("BD_3")},
                       {wxT("0"), wxT("Auxiliary variables"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("upper")}});
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(m_cDir.file("runs.csv")));
  // The mode and the file name are set before the start, because this export is written in the
  // course of the runs and not from the averages afterwards.
  l_pcDialog->m_pcSingleTraceRadio->SetValue(true);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  const std::vector<std::string> l_vLines = korvel_test::ReadLines(l_pcDialog->GetExportPath().utf8_string());
  unsigned l_nHeaders = 0, l_nData = 0;
  for (const std::string& l_sLine : l_vLines) {
    // A run's heading is counted and skipped; rfind with position 0 tests for the prefix without
    // searching the rest of the line.
    if (l_sLine.rfind("--- run: ", 0) == 0) {
      ++l_nHeaders;
      continue;
    }
    std::vector<double> l_adFields;
    size_t l_nStart = 0;
    // Splits the line at its commas and stops at the first field that is empty or does not start
    // like a number, so std::stod is not given text. A column heading thus ends up with no fields.
    for (size_t l_nComma = l_sLine.find(','); ; l_nComma = l_sLine.find(',', l_nStart)) {
      const std::string l_sField = l_sLine.substr(l_nStart, l_nComma == std::string::npos ? std::string::npos : l_nComma - l_nStart);
      if (l_sField.empty() || !(std::isdigit(static_cast<unsigned char>(l_sField[0])) || l_sField[0] == '-')) break;
      l_adFields.push_back(std::stod(l_sField));
      if (l_nComma == std::string::npos) break;
      l_nStart = l_nComma + 1;
    }
    // A data line has four numbers, the time and three curves; headings and other lines are passed
    // over. The count at the end makes sure that no data line got lost this way.
    if (l_adFields.size() != 4) continue;
    ++l_nData;
    // Holds within a single run, at each of its points. Averages written into this column would
    // break it as soon as the runs differ.
    EXPECT_DOUBLE_EQ(l_adFields[3], l_adFields[1] + l_adFields[2]) << l_sLine;
  }
  EXPECT_EQ(l_nHeaders, 3u);
  // 3 runs of 5 points each.
  EXPECT_EQ(l_nData, 15u);
  l_pcDialog->Destroy();
}

// State properties name the unfolded places and the coloured ones (the sum of their instances).
TEST_F(ColSimulationTest, StatePropertiesReadUnfoldedAndColouredPlaces) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  auto* l_pcDialog = new StochasticDialog(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  const std::string l_sFile = m_cDir.file("formulae.txt");
  {
    std::ofstream l_cOut(l_sFile);
    // Covers semicolons at a line's end and within a line, and a last formula without one. At the
    // start BD_3 has 3 tokens and the coloured BD has 1 + 2 + 3 = 6, so the first two hold there
    // in any run; no instance comes near 1000.
    l_cOut << "BD_3 > 2;\nBD > 5; BD_1 > 1000\n";
  }
  // The load command asks for a file, so the answer has to be queued before the command is sent.
  korvel_test::PushFileAnswer(l_sFile);
  auto l_fMenu = [l_pcDialog](int p_nId) {
    wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
    l_cEvent.SetEventObject(l_pcDialog);
    l_pcDialog->ProcessWindowEvent(l_cEvent);
  };
  l_fMenu(KR_ID_MENU_LOAD_AP_FORMULAE);
  // Begins after loading, so the log holds the lines of the check alone; those that belong neither
  // to a formula nor to its result are filtered out below.
  korvel_test::LogCapture l_cLog;
  l_fMenu(KR_ID_MENU_CHECK_AP_FORMULAE);
  std::vector<std::string> l_asLines;
  for (const korvel_test::LoggedLine& l_cLine : l_cLog.Lines())
    if (l_cLine.text.rfind("Result of formula ", 0) == 0 || l_cLine.text.rfind("Prop: ", 0) == 0)
      l_asLines.push_back(l_cLine.text);
  // The formulas are reported in file order and without the blanks they had in the file, each
  // followed by its result.
  EXPECT_EQ(l_asLines, (std::vector<std::string>{"Result of formula (BD_3>2)", "Prop: 1", "Result of formula (BD>5)",
                                                 "Prop: 1", "Result of formula (BD_1>1000)", "Prop: 0"}));
  l_pcDialog->Destroy();
}

// A result point becomes a marking set of the coloured places: the colours of each value in one
// line (those at 0 left out), as a pair of columns the marking overview and the set choice read;
// a name in use or a point without results adds nothing.
TEST_F(ColSimulationTest, AddNewMarkingSetGroupsTheColoursOfAResultPointByValue) {
  Open("species_decay.colcpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  KR_DS_Node* l_pcBD = nullptr;
  // The example has continuous places of its own, so BD is looked up by its name rather than taken
  // from the front.
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements())
    if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("BD")) l_pcBD = l_pcPlace;
  ASSERT_NE(l_pcBD, nullptr);
  // Colours 1 and 3 start alike, colour 2 empty.
  SetRows(Table(l_pcBD, KR_DS_CPN_MARKINGLIST), {{wxT("1"), wxT("4")}, {wxT("2"), wxT("0")}, {wxT("3"), wxT("4")}});
  // The text before the colon is the name of the set; the check for names in use and the columns
  // added later follow this pattern.
  Table(l_pcBD, KR_DS_CPN_MARKINGLIST)->SetColLabel(0, wxT("Main: Color(s)"));
  Table(l_pcBD, KR_DS_CPN_MARKINGLIST)->SetColLabel(1, wxT("Main: Marking"));
  auto* l_pcDialog = new Reachable<KR_DLG_ColCPNSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcDialog->InitDialog();
  l_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("Early"), 0)) << "no results yet";
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_TRUE(l_pcDialog->IsMarkingSetNameExist(wxT("Main")));
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("Main"), 0));
  // The run has 5 points, 0 to 4, so 99 lies beyond the results and the call must refuse.
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("Late"), 99));
  const KR_DS_UnfoldedNet* l_pcBefore = l_pcDialog->GetUnfolding();
  KR_DS_ColListAttribute* l_pcList = Table(l_pcBD, KR_DS_CPN_MARKINGLIST);
  // The width before the change: the new pair of columns has to start exactly here, behind the
  // existing sets.
  const unsigned l_nColumn = l_pcList->GetColCount();
  // Copied, because the run started further down replaces the results. Row 2 of 4 steps over 0 to
  // 1 is the time 0.5.
  const std::vector<double> l_adLater = l_pcDialog->GetSimulator()->GetAveragedResultMatrix().at(2);
  // Adding a set unfolds the net again by way of the unfolding dialog, so its answer must be
  // ready. The refused calls above had none queued and must not open it.
  korvel_test::PushDialogAction(&UnfoldInDialog);
  ASSERT_TRUE(l_pcDialog->AddNewMarkingSet(wxT("Later"), 2));
  EXPECT_NE(l_pcDialog->GetUnfolding(), l_pcBefore) << "unfolded again";
  ASSERT_EQ(l_pcList->GetColCount(), l_nColumn + 2);
  EXPECT_EQ(l_pcList->GetColLabel(l_nColumn), wxT("Later: Color(s)"));
  EXPECT_EQ(l_pcList->GetColLabel(l_nColumn + 1), wxT("Later: Marking"));
  // Colour 2 (about 3.16) before colours 1 and 3 (about 4.63), in text order.
  EXPECT_EQ(l_pcList->GetCell(0, l_nColumn), wxT("2"));
  // Colours 1 and 3 both start at 4 and obey the same equation, so they reach the same value, 5 -
  // e^(-1), and share a line; colour 2 reaches 5 - 5 * e^(-1).
  EXPECT_EQ(l_pcList->GetCell(1, l_nColumn), wxT("1,3"));
  // Two groups need two lines; the third row, present because of the older set, stays empty in the
  // new columns.
  EXPECT_EQ(l_pcList->GetCell(2, l_nColumn), wxT(""));
  EXPECT_TRUE(l_pcDialog->IsMarkingSetNameExist(wxT("Later")));
  // Chosen, the set starts the next run where the point was.
  wxChoice* l_pcMarkings = l_pcDialog->GetSetChoice(0);
  ASSERT_NE(l_pcMarkings, nullptr);
  // Checked before the result is used as an index: FindString returns wxNOT_FOUND when the choice
  // was not refilled with the new set.
  ASSERT_NE(l_pcMarkings->FindString(wxT("Later")), wxNOT_FOUND);
  l_pcMarkings->SetSelection(l_pcMarkings->FindString(wxT("Later")));
  wxCommandEvent l_cChosen(wxEVT_CHOICE, l_pcMarkings->GetId());
  l_cChosen.SetEventObject(l_pcMarkings);
  l_pcMarkings->ProcessWindowEvent(l_cChosen);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const std::vector<double> l_adStart = l_pcDialog->GetSimulator()->GetAveragedResultMatrix().at(0);
  for (const char* l_pchPlace : {"BD_1", "BD_2", "BD_3"}) {
    const size_t l_nPlace = IndexOf(l_pcDialog->GetUnfoldedPlaceNames(), wxString::FromUTF8(l_pchPlace));
    // The values pass through the text of the marking table on their way to the next start, so
    // this close tolerance also demands that they are written with enough digits.
    EXPECT_NEAR(l_adStart.at(l_nPlace), l_adLater.at(l_nPlace), 1e-12) << l_pchPlace;
  }
  // The set was added to the net itself and not just to the dialog, so the document has to ask for
  // saving.
  EXPECT_TRUE(m_pcDoc->IsModified());
  l_pcDialog->Destroy();
}

namespace {

// A stochastic dialog whose single-trace radio button is reachable.
template <class DIALOG>
class SingleTrace : public Reachable<DIALOG> {
 public:
  using Reachable<DIALOG>::Reachable;
  using KR_DLG_StSimulationResults::m_pcSingleTraceRadio;
};

// Per output point and curve, the mean, the variance and the fourth central moment over the runs
// of a single-trace export.
struct TraceStatistics {
  // Indexed by output point first and curve second. The curves are in the order of the exported
  // columns, the time not included.
  std::vector<std::vector<double>> m_vvMean, m_vvVariance, m_vvFourth;
  unsigned m_nRuns = 0;
};

// Reads the runs into memory, then goes over them twice: the deviations need the final means. For
// the values 1, 2 and 3 the mean is 2, the variance 1 and the fourth moment 2/3.
TraceStatistics StatisticsOf(const std::vector<std::string>& p_vLines) {
  std::vector<std::vector<std::vector<double>>> l_vRuns;  // run, point, curve
  for (const std::string& l_sLine : p_vLines) {
    if (l_sLine.rfind("--- run: ", 0) == 0) {
      l_vRuns.emplace_back();
      continue;
    }
    // Skips what stands before the first run, blank lines and column headings. Data lines are
    // recognised by the digit their time starts with.
    if (l_vRuns.empty() || l_sLine.empty() || !std::isdigit(static_cast<unsigned char>(l_sLine[0]))) continue;
    std::vector<double> l_adFields;
    // Starts at the first comma and so leaves out the time.
    size_t l_nStart = l_sLine.find(',');
    while (l_nStart != std::string::npos) {
      const size_t l_nNext = l_sLine.find(',', l_nStart + 1);
      // For the last field the next comma is npos; the length then becomes so large that substr
      // simply runs to the end of the line.
      l_adFields.push_back(std::stod(l_sLine.substr(l_nStart + 1, l_nNext - l_nStart - 1)));
      l_nStart = l_nNext;
    }
    l_vRuns.back().push_back(l_adFields);
  }
  TraceStatistics l_cStats;
  l_cStats.m_nRuns = unsigned(l_vRuns.size());
  if (l_vRuns.empty()) return l_cStats;
  // The first run sets the dimensions. Longer runs are cut off and shorter ones contribute less,
  // without any access out of range.
  const size_t l_nPoints = l_vRuns[0].size(), l_nCurves = l_nPoints ? l_vRuns[0][0].size() : 0;
  l_cStats.m_vvMean.assign(l_nPoints, std::vector<double>(l_nCurves, 0.0));
  l_cStats.m_vvVariance = l_cStats.m_vvMean;
  l_cStats.m_vvFourth = l_cStats.m_vvMean;
  for (const auto& l_rvRun : l_vRuns)
    for (size_t l_nPoint = 0; l_nPoint < l_nPoints && l_nPoint < l_rvRun.size(); ++l_nPoint)
      for (size_t l_n = 0; l_n < l_nCurves && l_n < l_rvRun[l_nPoint].size(); ++l_n)
        l_cStats.m_vvMean[l_nPoint][l_n] += l_rvRun[l_nPoint][l_n] / double(l_vRuns.size());
  // A second pass, once the means are complete.
  for (const auto& l_rvRun : l_vRuns)
    for (size_t l_nPoint = 0; l_nPoint < l_nPoints && l_nPoint < l_rvRun.size(); ++l_nPoint)
      for (size_t l_n = 0; l_n < l_nCurves && l_n < l_rvRun[l_nPoint].size(); ++l_n) {
        const double l_dDeviation = l_rvRun[l_nPoint][l_n] - l_cStats.m_vvMean[l_nPoint][l_n];
        // Divides by one less than the number of runs, the unbiased estimate, so at least two runs
        // are needed; the fourth moment below is divided by the full number.
        l_cStats.m_vvVariance[l_nPoint][l_n] += l_dDeviation * l_dDeviation / double(l_vRuns.size() - 1);
        l_cStats.m_vvFourth[l_nPoint][l_n] += std::pow(l_dDeviation, 4) / double(l_vRuns.size());
      }
  return l_cStats;
}

// Shows exactly the curves of the named places, in that order; false when a name is missing.
bool ShowPlaces(KR_DS_Metadata* p_pcView, const std::vector<wxString>& p_asAll, const std::vector<wxString>& p_asShown) {
  // The rows are collected first and written at the end, so a missing name or table leaves the
  // view's curves untouched.
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(p_pcView);
  if (!l_pcCurves) return false;
  std::vector<std::vector<wxString>> l_vRows;
  for (const wxString& l_sName : p_asShown) {
    size_t l_nPosition = 0;
    while (l_nPosition < p_asAll.size() && p_asAll[l_nPosition] != l_sName) ++l_nPosition;
    if (l_nPosition == p_asAll.size()) return false;
    // Same layout as in the export tests: the position among the place names, the kind, the flag
    // for shown, and the name in the last cell.
    l_vRows.push_back({wxString::Format(wxT("%zu"), l_nPosition), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"),
                       wxT("-1"), l_sName});
  }
  SetRows(l_pcCurves, l_vRows);
  return true;
}

// The document of a net file opened in the program.
KR_MDI_Doc* OpenNet(Korvel* p_pcApp, const std::string& p_sFile) {
  // wxDOC_SILENT opens the given path without asking for a file. The result is null if nothing was
  // opened or the document is of another type, so callers check it.
  return dynamic_cast<KR_MDI_Doc*>(
      p_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(p_sFile), wxDOC_SILENT));
}

}  // namespace

// The coloured net and its unfolding rebuilt as a plain net (the export into the plain class
// writes the unfolding's places, transitions and arcs) give the same results: for the
// stochastic class the means and variances of every unfolded place over the runs of a
// single-trace export agree within their errors, for the continuous class the curves agree
// within the solver's tolerance.
TEST_F(ColSimulationTest, APlainNetRebuiltFromTheUnfoldingGivesTheSameResults) {
  Open("print_shop.colspn");
  AddBirthDeath(m_pcGraph, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS);
  const std::string l_sPlain = m_cDir.file("print_shop_plain.spn");
  // The export unfolds the net through the same dialog as the simulation, so it needs an answer in
  // the queue as well.
  korvel_test::PushDialogAction(&UnfoldInDialog);
  ASSERT_TRUE(KR_ExportColStPN2StochPed().Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(l_sPlain)));
  const unsigned l_nRuns = 300;
  // Runs either dialog with the same interval, number of runs and curves, and returns the
  // statistics of its file. Because it returns a value it uses EXPECT instead of ASSERT. The
  // dialog is destroyed inside and must not be touched afterwards.
  auto l_fRun = [&](auto* p_pcDialog, const std::vector<wxString>& p_asNames, const std::vector<wxString>& p_asShown,
                    const std::string& p_sCsv) {
    p_pcDialog->InitDialog();
    p_pcDialog->SetInterval(wxT("0"), wxT("1"), wxT("4"));
    SetRuns(p_pcDialog, wxString::Format(wxT("%u"), l_nRuns));
    // Both dialogs show the same names in the same order, so curve n of one file is curve n of the
    // other, even if the two nets list their places differently.
    EXPECT_TRUE(ShowPlaces(p_pcDialog->GetCurrentView(), p_asNames, p_asShown));
    p_pcDialog->SetDirectExportFilename(wxString::FromUTF8(p_sCsv));
    p_pcDialog->m_pcSingleTraceRadio->SetValue(true);
    korvel_test::Press(p_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    EXPECT_TRUE(korvel_test::WaitFor([p_pcDialog] { return !p_pcDialog->IsRunActive(); }));
    // The path is asked of the dialog and the file is read before the dialog is destroyed.
    const TraceStatistics l_cStats = StatisticsOf(korvel_test::ReadLines(p_pcDialog->GetExportPath().utf8_string()));
    p_pcDialog->Destroy();
    Settle();
    return l_cStats;
  };
  auto* l_pcColoured = new SingleTrace<KR_DLG_ColStSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  // A copy, since l_fRun destroys the dialog and the names serve the plain net's run and the
  // comparison too.
  const std::vector<wxString> l_asUnfolded = l_pcColoured->GetUnfoldedPlaceNames();
  const TraceStatistics l_cColoured = l_fRun(l_pcColoured, l_asUnfolded, l_asUnfolded, m_cDir.file("coloured.csv"));
  // Opened beside the coloured net in the same program. Both stay open until Stop.
  KR_MDI_Doc* l_pcPlainDoc = OpenNet(m_pcApp.get(), l_sPlain);
  ASSERT_NE(l_pcPlainDoc, nullptr);
  Settle();
  auto* l_pcPlain = new SingleTrace<KR_DLG_StSimulationResults>(l_pcPlainDoc->GetGraph(), nullptr);
  // Called here in addition to the call within l_fRun, because the place names are read in the
  // next line and have to be filled by then.
  l_pcPlain->InitDialog();
  const std::vector<wxString> l_asPlain = l_pcPlain->m_asPlaceNames;
  const TraceStatistics l_cPlain = l_fRun(l_pcPlain, l_asPlain, l_asUnfolded, m_cDir.file("plain.csv"));
  // Without this a run that was cut short would pass unnoticed, as the errors below are computed
  // with l_nRuns and not with the number found.
  ASSERT_EQ(l_cColoured.m_nRuns, l_nRuns);
  ASSERT_EQ(l_cPlain.m_nRuns, l_nRuns);
  ASSERT_EQ(l_cColoured.m_vvMean.size(), 5u);
  ASSERT_EQ(l_cPlain.m_vvMean.size(), 5u);
  for (size_t l_nPoint = 0; l_nPoint < 5; ++l_nPoint)
    for (size_t l_n = 0; l_n < l_asUnfolded.size(); ++l_n) {
      SCOPED_TRACE(l_asUnfolded[l_n].utf8_string() + " at point " + std::to_string(l_nPoint));
      // at() makes a curve missing from the file fail loudly instead of reading past the end.
      const double l_dVarianceA = l_cColoured.m_vvVariance[l_nPoint].at(l_n);
      const double l_dVarianceB = l_cPlain.m_vvVariance[l_nPoint].at(l_n);
      // Five standard errors of the differences: of the means, and of the variances (whose
      // error follows from the fourth moment, large for places that rarely change; plus 5 % for
      // a place that is 0 or 1 at even odds, whose variance hardly varies to first order).
      EXPECT_NEAR(l_cColoured.m_vvMean[l_nPoint].at(l_n), l_cPlain.m_vvMean[l_nPoint].at(l_n),
                  5 * std::sqrt((l_dVarianceA + l_dVarianceB) / l_nRuns) + 1e-9);
      // The squared error of a sample variance is about (fourth moment - variance squared) / runs.
      // For a place at 0 or 1 with even odds over 300 runs that is 0.0625 - 0.0629, slightly below
      // 0, so it is cut off at 0 before the square root.
      const double l_dErrorA = std::max(l_cColoured.m_vvFourth[l_nPoint].at(l_n) - l_dVarianceA * l_dVarianceA, 0.0);
      const double l_dErrorB = std::max(l_cPlain.m_vvFourth[l_nPoint].at(l_n) - l_dVarianceB * l_dVarianceB, 0.0);
      EXPECT_NEAR(l_dVarianceA, l_dVarianceB,
                  5 * std::sqrt((l_dErrorA + l_dErrorB) / l_nRuns) + 0.05 * std::max(l_dVarianceA, l_dVarianceB) + 1e-9);
    }
  // Closes both stochastic documents before the continuous half starts with a new program.
  Stop();

  // The same comparison for the continuous class. There is no chance involved, so one run of each
  // is compared point by point.
  Open("species_decay.colcpn");
  AddBirthDeath(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS);
  const std::string l_sContinuous = m_cDir.file("species_plain.cpn");
  korvel_test::PushDialogAction(&UnfoldInDialog);
  ASSERT_TRUE(KR_ExportColCPN2ContPed().Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(l_sContinuous)));
  auto* l_pcSolved = new Reachable<KR_DLG_ColCPNSimulationResults>(m_pcGraph, Unfolded(m_pcGraph).release(), nullptr);
  l_pcSolved->InitDialog();
  l_pcSolved->SetInterval(wxT("0"), wxT("2"), wxT("20"));
  korvel_test::Press(l_pcSolved, KR_ID_BUTTON_START_SIMULATION);
  // Results and names are copied before the dialog is destroyed; the plain net is solved after
  // that.
  const krsim::ResultMatrix l_vvColoured = l_pcSolved->GetSimulator()->GetResultMatrix();
  const std::vector<wxString> l_asContinuous = l_pcSolved->GetUnfoldedPlaceNames();
  l_pcSolved->Destroy();
  Settle();
  KR_MDI_Doc* l_pcContinuousDoc = OpenNet(m_pcApp.get(), l_sContinuous);
  ASSERT_NE(l_pcContinuousDoc, nullptr);
  Settle();
  auto* l_pcPlainSolved = new Reachable<KR_DLG_CPNSimulationResults>(l_pcContinuousDoc->GetGraph(), nullptr, wxT(""));
  l_pcPlainSolved->InitDialog();
  l_pcPlainSolved->SetInterval(wxT("0"), wxT("2"), wxT("20"));
  korvel_test::Press(l_pcPlainSolved, KR_ID_BUTTON_START_SIMULATION);
  const krsim::ResultMatrix l_vvPlain = l_pcPlainSolved->GetSimulator()->GetResultMatrix();
  const std::vector<wxString> l_asPlainNames = l_pcPlainSolved->m_asPlaceNames;
  // The coloured rows drive the loop below and index the plain ones, so the lengths must agree
  // first.
  ASSERT_EQ(l_vvPlain.size(), l_vvColoured.size());
  ASSERT_EQ(l_vvColoured.size(), 21u);
  for (size_t l_n = 0; l_n < l_asContinuous.size(); ++l_n) {
    // Columns are matched by name, as the plain net may list its places in another order than the
    // unfolding.
    const size_t l_nPlain = IndexOf(l_asPlainNames, l_asContinuous[l_n]);
    // The tolerance is much tighter than against the closed solution: both runs solve the same
    // equations, so the solver's own error should largely cancel. It has an absolute part for
    // values near 0 and a relative one for large values.
    for (size_t l_nRow = 0; l_nRow < l_vvColoured.size(); ++l_nRow)
      EXPECT_NEAR(l_vvColoured[l_nRow].at(l_n), l_vvPlain[l_nRow].at(l_nPlain), 1e-6 + 1e-6 * std::fabs(l_vvPlain[l_nRow].at(l_nPlain)))
          << l_asContinuous[l_n].utf8_string() << " at row " << l_nRow;
  }
  l_pcPlainSolved->Destroy();
  Settle();
}
