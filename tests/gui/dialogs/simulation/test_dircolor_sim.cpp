// The direct coloured continuous simulation dialog on the species example: opened from the
// menu after the net was coloured, its solver kept in the net (0 BDF, 8 ADAMS), the interval
// messages, runs with their stop-watch and current-time texts, Abort through a click dispatched
// by the run, set and solver changes refused while running, the views with the coloured and
// auxiliary curves, the CSV export read back by Python's csv module, "Save ODE", the equation
// texts of coloured places, the options editor and screenshots.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColSimulationProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "krsim/CVODEContinuous.h"
#include "krsim/Options.h"
#include "test_continuous_sim_fixture.h"

using korvel_test::Press;
using korvel_test::ReadLines;

namespace {

// Names the dialog's protected parts; never made. The parts are read through member pointers
// on the dialog the program made, which is of no class of the test.
class Parts : public KR_DLG_DirColorSimulation {
 public:
  using KR_DLG_DirColorSimulation::m_pcDirectExportRadio;
  using KR_DLG_DirColorSimulation::m_pcIntervalEndTextCtrl;
  using KR_DLG_DirColorSimulation::m_pcIntervalSplittingTextCtrl;
  using KR_DLG_DirColorSimulation::m_pcIntervalStartTextCtrl;
  using KR_DLG_DirColorSimulation::m_pcSimulationTimeText;
  using KR_DLG_DirColorSimulation::m_pcStartButton;
  using KR_DLG_DirColorSimulation::m_sExportFilename;
};

using DirDialog = KR_DLG_DirColorSimulation;

// A using-declaration names the base class's own member, so &Parts::m_x has the type of a pointer
// into KR_DLG_DirColorSimulation and C is deduced as that class. It can therefore be applied to a
// real dialog without a cast. Only the naming needs the access that Parts gives.
template <class T, class C>
T& Part(DirDialog* p_pcDialog, T C::*p_pPart) {
  // Returned by reference, so the callers can assign to the member too, as the export tests do
  // with m_sExportFilename.
  return p_pcDialog->*p_pPart;
}

// Puts a choice into one string for comparison: the entries joined by commas, then "@" and the
// selected index. "Main,Spare@0" means two entries with the first selected, and a choice without a
// selection ends in "@-1".
std::string Labels(wxChoice* p_pcChoice) {
  std::string l_s;
  for (unsigned l_n = 0; l_n < p_pcChoice->GetCount(); ++l_n)
    l_s += (l_n ? "," : "") + p_pcChoice->GetString(l_n).utf8_string();
  return l_s + "@" + std::to_string(p_pcChoice->GetSelection());
}

}  // namespace

// Each test starts with the species example open and gets its dialog through OpenFromMenu, which
// returns nullptr if none appears. The helpers then change the dialog by filling its fields and
// sending it the events a user would cause.
class DirColorSimTest : public SimDialogTest {
 protected:
  void SetUp() override {
    SimDialogTest::SetUp();
    Open("species_decay.colcpn");
  }

  // The dialog as the user opens it: the direct-simulation entry of the view's menu.
  DirDialog* OpenFromMenu() {
    // The windows that were there before are remembered, so only a dialog opened by this menu
    // entry is returned. That matters in tests that open the dialog more than once.
    std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(m_pcDoc)->GetChildframe(), KR_ID_DIRECT_SIMULATION));
    Settle();
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!l_sBefore.count(l_pcWindow))
        if (auto* l_pcDialog = dynamic_cast<KR_DLG_DirColorSimulation*>(l_pcWindow)) return l_pcDialog;
    return nullptr;
  }

  // Only fills in the three texts and takes any content, valid or not. The values are checked when
  // the run is started.
  static void SetInterval(DirDialog* p_pcDialog, const wxString& p_sStart, const wxString& p_sEnd,
                          const wxString& p_sCount) {
    Part(p_pcDialog, &Parts::m_pcIntervalStartTextCtrl)->SetValue(p_sStart);
    Part(p_pcDialog, &Parts::m_pcIntervalEndTextCtrl)->SetValue(p_sEnd);
    Part(p_pcDialog, &Parts::m_pcIntervalSplittingTextCtrl)->SetValue(p_sCount);
  }

  // Selecting an entry in code sends no event in wxWidgets, so the event is built here with the
  // control's id, the control itself and the entry. The dialog handles it before
  // ProcessWindowEvent returns, and the callers can check the effect at once.
  static void Choose(wxWindow* p_pcDialog, wxChoice* p_pcChoice, int p_nEntry) {
    p_pcChoice->SetSelection(p_nEntry);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, p_pcChoice->GetId());
    l_cEvent.SetEventObject(p_pcChoice);
    l_cEvent.SetInt(p_nEntry);
    p_pcDialog->ProcessWindowEvent(l_cEvent);
  }

  // The current view shows the curves: (position, type) rows, all shown.
  static void ShowCurves(DirDialog* p_pcDialog, const std::vector<std::pair<int, const char*>>& p_vCurves) {
    KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(p_pcDialog->GetCurrentView());
    // Removes the rows from index 0 on, so the view holds just the given curves afterwards, in the
    // given order.
    l_pcCurves->RemoveRemainingRows(0);
    for (const auto& l_rCurve : p_vCurves) {
      const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
      // The seven cells of a row: position, type, shown flag, colour, two cells with -1, and the
      // name. The name starts as "?", so a test can see whether opening the view window filled in
      // the real one.
      const wxString l_asCells[] = {wxString::Format(wxT("%d"), l_rCurve.first), wxString::FromUTF8(l_rCurve.second),
                                    wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("?")};
      for (unsigned l_nColumn = 0; l_nColumn < 7; ++l_nColumn) l_pcCurves->SetCell(l_nRow, l_nColumn, l_asCells[l_nColumn]);
    }
  }

  std::string File(const std::string& p_sName) { return m_cDir.file(p_sName); }
};

// Checks the state of a freshly opened dialog: its choices, its solver, the editors behind its
// buttons and the view it made.
TEST_F(DirColorSimTest, TheMenuColoursTheNetAndOpensTheDialogWithItsSetsAndSolver) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Direct Colored Continuous  Simulation"));
  EXPECT_EQ(Labels(l_pcDialog->GetMarkingSetChoice()), "Main,Spare@0");
  EXPECT_EQ(Labels(l_pcDialog->GetFunctionSetChoice()), "Main@0");
  EXPECT_EQ(Labels(l_pcDialog->GetParameterSetChoice()), "Main,Spare@0");
  // BDF is entry 0 and ADAMS entry 1. These are positions in the choice and differ from the
  // numbers kept in the net, where ADAMS is 8.
  EXPECT_EQ(Labels(l_pcDialog->GetSolverChoice()), "BDF(Stiff),ADAMS (Unstiff)@0");
  EXPECT_FALSE(l_pcDialog->GetSemanticsChoice()->IsShownOnScreen());
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetAlgorithmName(), wxT("CVODECOL"));
  // Each set's "Modify" opens its editor: the coloured marking and function overviews and the
  // parameter overview, each on the dialog's own net.
  const std::vector<std::pair<int, std::string>> l_vEditors = {
      {KR_ID_BUTTON_DIR_MODIFY_MARKING_SETS, "Marking overview"},
      {KR_ID_BUTTON_DIR_MODIFY_FUNCTION_SETS, "Function Overview"},
      {KR_ID_BUTTON_DIR_MODIFY_PARAMETER_SETS, "Parameter overview"}};
  for (const auto& l_rEditor : l_vEditors) {
    wxWindow* l_pcButton = l_pcDialog->FindWindow(l_rEditor.first);
    ASSERT_NE(nullptr, l_pcButton);
    EXPECT_TRUE(l_pcButton->IsEnabled()) << l_rEditor.second;
    korvel_test::TakeShownDialogs();
    // Each editor is modal and opens inside ProcessEvent below, so the answer that closes it must
    // be waiting beforehand.
    korvel_test::PushDialogAnswer(wxID_CANCEL);
    wxCommandEvent l_cPress(wxEVT_BUTTON, l_rEditor.first);
    l_cPress.SetEventObject(l_pcButton);
    // The click goes to the button's own handler and from there up to the dialog, as a command
    // event does.
    l_pcButton->GetEventHandler()->ProcessEvent(l_cPress);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size()) << l_rEditor.second;
    EXPECT_EQ(l_rEditor.second, l_vShown[0].title);
  }
  // A net without views gets "Default View", with one shown coloured curve per coloured place.
  const std::vector<std::string> l_vRows = korvel_test::CurveRows(l_pcDialog->GetCurrentView());
  ASSERT_EQ(l_vRows.size(), 2u);
  // rfind with position 0 can only match at the very start, so this is a test for a prefix. The
  // colour and the following cells are left open.
  EXPECT_EQ(l_vRows[0].rfind("0|Colored|1|", 0), 0u) << l_vRows[0];
  // "|product" has eight characters, the separator and the name, so this compares the last cell of
  // the row.
  EXPECT_EQ(l_vRows[1].substr(l_vRows[1].size() - 8), "|product");
  EXPECT_EQ(l_pcDialog->GetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("Name")), wxT("Default View"));
}

// The dialog is opened only after the net could be coloured, so an error in the net has to end in
// a message and no new dialog.
TEST_F(DirColorSimTest, ANetThatCannotBeColouredOpensNoDialogAndSaysWhy) {
  // A place whose colour set is not declared.
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->front();
  // The first continuous place is given a colour set name that the net does not declare, which
  // makes the colouring fail.
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Nowhere"), true);
  korvel_test::TakeShownDialogs();
  // The answers are queued in advance, since a message box opened by the menu entry would
  // otherwise find none.
  korvel_test::PushDialogAnswer(wxID_OK);
  korvel_test::PushDialogAnswer(wxID_OK);
  EXPECT_EQ(OpenFromMenu(), nullptr);
  // One message with a text is enough. Neither the number of messages nor their wording is fixed
  // here.
  bool l_bTold = false;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_bTold = l_bTold || !l_rShown.message.empty();
  EXPECT_TRUE(l_bTold);
}

// Only a stored 0 selects BDF; 8, 1 and 3 all lead to ADAMS. Closing writes the number back in one
// of two forms, so a stored "1" or "3" comes back as "8".
TEST_F(DirColorSimTest, TheSolverIsStoredAsZeroForBdfAndEightForAdams) {
  struct Case {
    const char* stored;  // nullptr: no index in the net
    int selection;
    bool bdf;
  } l_aCases[] = {{nullptr, 0, true}, {"0", 0, true}, {"8", 1, false}, {"1", 1, false}, {"3", 1, false}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.stored ? l_rCase.stored : "none");
    Settings()->GetAttribute(wxT("simulator"))->SetValueString(l_rCase.stored ? l_rCase.stored : "0", true);
    DirDialog* l_pcDialog = OpenFromMenu();
    ASSERT_NE(l_pcDialog, nullptr);
    EXPECT_EQ(l_pcDialog->GetSolverChoice()->GetSelection(), l_rCase.selection);
    // The solver is asked directly as well, since the entry shown in the choice alone would not
    // prove which method the simulator uses.
    auto* l_pcSolver = dynamic_cast<krsim::CVODEColContinuous*>(l_pcDialog->GetSimulator());
    ASSERT_NE(l_pcSolver, nullptr);
    EXPECT_EQ(l_pcSolver->IsBdf(), l_rCase.bdf);
    // The number is written to the net when the dialog closes, so the attribute is read only after
    // this press and the flush.
    Press(l_pcDialog, wxID_CANCEL);
    Flush();
    EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(), l_rCase.bdf ? wxT("0") : wxT("8"));
  }
  // Choosing ADAMS replaces the solver, and closing stores 8.
  Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxT("0"), true);
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  Choose(l_pcDialog, l_pcDialog->GetSolverChoice(), 1);
  // The simulator is fetched again after the choice, because choosing another solver replaces the
  // object and an earlier pointer would no longer be the one in use.
  EXPECT_FALSE(dynamic_cast<krsim::CVODEColContinuous*>(l_pcDialog->GetSimulator())->IsBdf());
  Press(l_pcDialog, wxID_CANCEL);
  Flush();
  EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(), wxT("8"));
}

// Each bad input has to be answered with its own message and without a run. The dialog stays open
// throughout, so the valid run at the end also shows that the refusals left it usable.
TEST_F(DirColorSimTest, TheIntervalIsCheckedBeforeARun) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  const char* const l_pchEnd = "The interval end value must be non-negative real number >0. The inputed value is invalid.";
  const char* const l_pchStart =
      "The interval start value must be smaller than the interval end value. The inputed values are invalid.";
  const char* const l_pchCount = "The output interval count value must be positive real number. The inputed value is invalid.";
  // The end value has to be above 0, so "0" and "x" give the end message. A start equal to the
  // end, below 0 or not a number gives the start message. The count must be a whole number above
  // 0, so both "0" and "2.5" are refused.
  struct Case {
    const char *start, *end, *count, *message;
  } l_aCases[] = {{"0", "0", "10", l_pchEnd},    {"0", "x", "10", l_pchEnd},     {"5", "5", "10", l_pchStart},
                  {"-1", "5", "10", l_pchStart}, {"y", "5", "10", l_pchStart},   {"0", "5", "0", l_pchCount},
                  {"0", "5", "2.5", l_pchCount}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.start) + " " + l_rCase.end + " " + l_rCase.count);
    SetInterval(l_pcDialog, l_rCase.start, l_rCase.end, l_rCase.count);
    // Drops messages recorded so far, so the first one read after the press belongs to this case.
    korvel_test::TakeShownDialogs();
    Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_FALSE(l_vShown.empty());
    EXPECT_NE(l_vShown.front().message.find(l_rCase.message), std::string::npos) << l_vShown.front().message;
    // The label would read "Abort Simulation" during a run, so an unchanged label shows that the
    // button is back in, or never left, its idle state.
    EXPECT_EQ(Part(l_pcDialog, &Parts::m_pcStartButton)->GetLabel(), wxT("Start Simulation"));
  }
  // 10 steps over [0, 5]: 11 points, half a unit apart.
  SetInterval(l_pcDialog, wxT("0"), wxT("5"), wxT("10"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_EQ(l_pcDialog->GetResultPointCount(), 11);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount(), 11u);
  // The step is the length divided by the count, 5 / 10 = 0.5. The starting point adds one to the
  // ten steps, hence 11 points.
  EXPECT_DOUBLE_EQ(l_pcDialog->GetSimulator()->m_dOutputStep, 0.5);
  EXPECT_EQ(l_pcDialog->GetCurrentTimeText()->GetLabel(), wxT("5.000 units"));
  EXPECT_EQ(l_pcDialog->GetColoredPlaceResults().size(), 11u);
}

TEST(DirColorStopWatch, TheRunTimeTexts) {
  const std::pair<long, const char*> l_aCases[] = {
      {999, "0.999 s"}, {65000, "1 m 5.000 s"}, {3723500, "1 h 2 m 3.500 s"}, {0, "0.000 s"}};
  for (const auto& l_rCase : l_aCases)
    EXPECT_EQ(KR_DLG_Simulation::FormatStopWatch(l_rCase.first).utf8_string(), l_rCase.second) << l_rCase.first;
}

// The checks during the run are made by a function that the run itself dispatches at a refresh. It
// first tries the changes that must be refused and then presses the button that aborts.
TEST_F(DirColorSimTest, AbortThroughADispatchedClickAndNoSetOrSolverChangesWhileRunning) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  l_pcDialog->Show();
  // 100 / 2000000 is a step of 0.00005, which makes the run long enough for the waiting call to be
  // handled in the middle of it.
  SetInterval(l_pcDialog, wxT("0"), wxT("100"), wxT("2000000"));
  l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->SetValue(wxT("1"));
  krsim::Simulator* const l_pcBefore = l_pcDialog->GetSimulator();
  KR_DS_ColListAttribute* l_pcParameters = nullptr;
  // Keeps the parameter list of the net's parameter node. Its active list tells whether a set
  // change reached the net and not just the choice control.
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(KR_DS_PARAM)->GetElements())
    l_pcParameters = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
  ASSERT_NE(l_pcParameters, nullptr);
  bool l_bRan = false;
  // Has to be queued before the press below, which does not return until the run has ended. For
  // the same reason the references it captures are still valid when it runs.
  l_pcDialog->CallAfter([&]() {
    l_bRan = true;
    EXPECT_EQ(Part(l_pcDialog, &Parts::m_pcStartButton)->GetLabel(), wxT("Abort Simulation"));
    EXPECT_FALSE(l_pcDialog->GetMarkingSetChoice()->IsEnabled());
    EXPECT_FALSE(l_pcDialog->GetSolverChoice()->IsEnabled());
    // Events that still arrive change nothing: the sets and the solver stay those of the run.
    Choose(l_pcDialog, l_pcDialog->GetSolverChoice(), 1);
    Choose(l_pcDialog, l_pcDialog->GetParameterSetChoice(), 1);
    Choose(l_pcDialog, l_pcDialog->GetMarkingSetChoice(), 1);
    EXPECT_EQ(l_pcBefore, l_pcDialog->GetSimulator());
    EXPECT_EQ(l_pcParameters->GetActiveList(), 0u);
    EXPECT_EQ(l_pcDialog->GetParameterSetChoice()->GetSelection(), 0);
    EXPECT_EQ(l_pcDialog->GetMarkingSetChoice()->GetSelection(), 0);
    // A marking set change that was accepted would mark the colouring as stale, as the end of this
    // test shows. A false value here proves that the refused change left no trace.
    EXPECT_FALSE(l_pcDialog->IsColoringStale());
    // Close is refused while running.
    Press(l_pcDialog, wxID_CANCEL);
    EXPECT_TRUE(l_pcDialog->IsShown());
    // Comes last on purpose: it asks the run to stop, and the checks above need it to be running
    // still.
    Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  });
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_TRUE(l_bRan);
  EXPECT_EQ(Part(l_pcDialog, &Parts::m_pcStartButton)->GetLabel(), wxT("Start Simulation"));
  EXPECT_LT(l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount(), 2000001u);
  double l_dReached = 0;
  // The label has the form "12.345 units", so the text before the first blank is the time.
  // ToCDouble reads it with a decimal point in any locale.
  ASSERT_TRUE(l_pcDialog->GetCurrentTimeText()->GetLabel().BeforeFirst(' ').ToCDouble(&l_dReached));
  // The time shown is the one the run reached and not the interval's end, which is 100.
  EXPECT_LT(l_dReached, 100);
  EXPECT_TRUE(Part(l_pcDialog, &Parts::m_pcSimulationTimeText)->GetLabel().EndsWith(wxT(" s")));
  // After the run the changes are taken again.
  Choose(l_pcDialog, l_pcDialog->GetParameterSetChoice(), 1);
  EXPECT_EQ(l_pcParameters->GetActiveList(), 1u);
  Choose(l_pcDialog, l_pcDialog->GetMarkingSetChoice(), 1);
  // Choosing another marking only marks the colouring as stale. The colouring itself is renewed by
  // the next start.
  EXPECT_TRUE(l_pcDialog->IsColoringStale());
}

// One dialog is run three times, with one set changed between the runs. Each change must show in
// the results without reopening the dialog.
TEST_F(DirColorSimTest, AMarkingOrParameterSetChangeReachesTheNextRun) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  SetInterval(l_pcDialog, wxT("0"), wxT("2"), wxT("4"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // Three species of 10.5 each at the start (Main), 4 each in the set Spare.
  ASSERT_EQ(l_pcDialog->GetColoredPlaceResults().size(), 5u);
  // A result is addressed by row and then by coloured place, so [0][0] is the substance at time 0:
  // 3 * 10.5 = 31.5.
  EXPECT_NEAR(l_pcDialog->GetColoredPlaceResults()[0][0], 31.5, 1e-9);
  // Row 4 is the interval's end, as four steps of 0.5 lead from 0 to 2.
  const double l_dMainEnd = l_pcDialog->GetColoredPlaceResults()[4][0];
  Choose(l_pcDialog, l_pcDialog->GetMarkingSetChoice(), 1);
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The start has coloured the net again for the new marking, which clears the flag. The next line
  // confirms it by value: 3 * 4 = 12.
  EXPECT_FALSE(l_pcDialog->IsColoringStale());
  EXPECT_NEAR(l_pcDialog->GetColoredPlaceResults()[0][0], 12, 1e-9);
  const double l_dSpareEnd = l_pcDialog->GetColoredPlaceResults()[4][0];
  // A linear decay: the same share is left whatever the start (within the solver's tolerance).
  EXPECT_NEAR(l_dSpareEnd / 12, l_dMainEnd / 31.5, 1e-4);
  // A faster rate constant leaves less substance.
  Choose(l_pcDialog, l_pcDialog->GetParameterSetChoice(), 1);
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // With k raised from 0.1 to 0.3 the amount left at time 2 falls from about 9.23 to about 5.60,
  // so the margin of 0.1 is far above the solver's error.
  EXPECT_LT(l_pcDialog->GetColoredPlaceResults()[4][0], l_dSpareEnd - 0.1);
  // The substance's coloured value is the sum of its three species' own columns.
  const KR_CPN_ResultMatrix l_vvOwn = l_pcDialog->GetSimulator()->GetResultMatrix();
  const std::vector<wxString>& l_asOwn = l_pcDialog->GetSimulator()->GetPlaceNames();
  // The column order has to be certain before the sum below: product_dot is column 0 and the three
  // species are columns 1 to 3.
  ASSERT_EQ(l_asOwn, (std::vector<wxString>{wxT("product_dot"), wxT("substance_1"), wxT("substance_2"), wxT("substance_3")}));
  for (size_t l_nRow = 0; l_nRow < 5; ++l_nRow)
    EXPECT_NEAR(l_pcDialog->GetColoredPlaceResults()[l_nRow][0], l_vvOwn[l_nRow][1] + l_vvOwn[l_nRow][2] + l_vvOwn[l_nRow][3],
                1e-12);
}

// Each species decays at the rate its predicate chooses: s=heavy (3) at 2k, the others at k,
// with k 0.1 (Main) or 0.3 (Spare). By hand, from 10.5 (Main) or 4 (Spare) per species:
// substance(t) = m (2 e^-kt + e^-2kt), product(t) = 3m - substance(t).
TEST_F(DirColorSimTest, EverySpeciesDecaysByItsOwnPredicatesRate) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  // 30 steps over 30 units give a step of 1, so the row index below is also the time.
  SetInterval(l_pcDialog, wxT("0"), wxT("30"), wxT("30"));
  krsim::Simulator* l_pcSimulator = l_pcDialog->GetSimulator();
  // The computed values are compared with an exact formula, so the solver is given much tighter
  // tolerances than the comparison allows. An option the solver does not have is skipped.
  for (const char* l_pchOption : {"RelTol", "AbsTol"})
    if (krsim::Option* l_pcOption = l_pcSimulator->GetSimulatorOptions()->GetOption(wxString::FromAscii(l_pchOption)))
      l_pcOption->SetValue(wxT("1e-10"));
  // Each case pairs a marking set and a parameter set, by their entries, with the amount per
  // species and the rate constant they contain.
  const struct {
    int m_nMarking;
    int m_nParameters;
    double m_dPerSpecies;
    double m_dK;
  } l_aCases[] = {{0, 0, 10.5, 0.1}, {1, 1, 4, 0.3}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_dK);
    // Both sets are chosen before the start, as a run takes the sets that are active when it
    // begins.
    Choose(l_pcDialog, l_pcDialog->GetMarkingSetChoice(), l_rCase.m_nMarking);
    Choose(l_pcDialog, l_pcDialog->GetParameterSetChoice(), l_rCase.m_nParameters);
    Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    const KR_CPN_ResultMatrix& l_vvColored = l_pcDialog->GetColoredPlaceResults();
    ASSERT_EQ(l_vvColored.size(), 31u);
    for (size_t l_nRow = 0; l_nRow < l_vvColored.size(); ++l_nRow) {
      const double l_dTime = double(l_nRow);
      // Two species decay with k and the heavy one with 2k. For 10.5 and k = 0.1 this gives 31.5
      // at time 0, and 10.5 * (2 * 0.3679 + 0.1353), about 9.146, at time 10.
      const double l_dSubstance =
          l_rCase.m_dPerSpecies * (2 * std::exp(-l_rCase.m_dK * l_dTime) + std::exp(-2 * l_rCase.m_dK * l_dTime));
      // The allowed error grows with the total amount: 0.00001 * 31.5 = 0.000315 in the first case
      // and 0.00012 in the second.
      EXPECT_NEAR(l_vvColored[l_nRow][0], l_dSubstance, 1e-5 * 3 * l_rCase.m_dPerSpecies) << "t=" << l_dTime;
      // What the substance loses the product gains, so both columns together stay at three times
      // the amount per species.
      EXPECT_NEAR(l_vvColored[l_nRow][1], 3 * l_rCase.m_dPerSpecies - l_dSubstance, 1e-5 * 3 * l_rCase.m_dPerSpecies)
          << "t=" << l_dTime;
    }
  }
}

TEST_F(DirColorSimTest, ViewsAddRemoveAndFillFromTheirExpression) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  // Refusals of the name prompt, then a view that is made.
  korvel_test::TakeShownDialogs();
  // CheckViewName returns the text of the refusal, so an empty name and a name already in use can
  // be told apart by their messages.
  EXPECT_NE(l_pcDialog->CheckViewName(wxT("")).Find(wxT("View name can not be empty")), wxNOT_FOUND);
  EXPECT_NE(l_pcDialog->CheckViewName(wxT("Default View")).Find(wxT("already exists")), wxNOT_FOUND);
  // The only view is not removed.
  korvel_test::PushDialogAnswer(wxID_OK);
  // The message box shown for the refused removal takes the answer queued above. The view must
  // still be found afterwards.
  l_pcDialog->RemoveViews(wxArrayString(1, wxT("Default View")));
  EXPECT_TRUE(l_pcDialog->FindView(wxT("Default View")));
  ASSERT_TRUE(l_pcDialog->AddView(wxT("coloured")));
  // A view that was just added becomes the current one, so this is "coloured" and not "Default
  // View".
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("OutputType"), wxT("Colored"));
  // The expression "^sub" matches substance. With RegExInvert at 1 the selection turns round and
  // leaves product, which is position 1 in the list of coloured places.
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("RegEx"), wxT("^sub"));
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("RegExInvert"), wxT("1"));
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("NodeColour"), wxT("0"));
  SetInterval(l_pcDialog, wxT("0"), wxT("1"), wxT("2"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // One window per view; a second opening only logs. Its viewer fills the curve list.
  korvel_test::LogCapture l_cLog;
  l_pcDialog->OpenViewInSeparateWindow(l_pcView);
  // The second call must find the window already open and only write a log line, which is why one
  // external window is expected.
  l_pcDialog->OpenViewInSeparateWindow(l_pcView);
  ASSERT_EQ(l_pcDialog->GetExternalWindows().size(), 1u);
  EXPECT_NE(dynamic_cast<KR_DLG_ColShowAllModelView*>(l_pcDialog->GetExternalWindows().front()), nullptr);
  EXPECT_TRUE(l_cLog.Contains("this view(coloured) is already opened.  A view Can't be opened twice"));
  // Inverted: the coloured places the expression does not match.
  EXPECT_EQ(korvel_test::CurveRows(l_pcView), (std::vector<std::string>{"1|Colored|1|#00FF00|-1|-1|product"}));
  // A new empty view gets one shown "Colored" row per coloured place.
  KR_DS_Metadata* l_pcEmpty = l_pcDialog->CreateNewView(wxT("empty"), false);
  ASSERT_NE(l_pcEmpty, nullptr);
  l_pcDialog->SetViewAttributeValue(l_pcEmpty, wxT("NodeColour"), wxT("0"));
  // With NodeColour at 0 the rows take palette colours by position, red for position 0 and green
  // for position 1. The attribute is set before this call so that the new rows can use it.
  l_pcDialog->InitializeEmptyView(l_pcEmpty);
  EXPECT_EQ(korvel_test::CurveRows(l_pcEmpty), (std::vector<std::string>{"0|Colored|1|#FF0000|-1|-1|substance",
                                                                         "1|Colored|1|#00FF00|-1|-1|product"}));
}

// A row's position counts within the list of its own type, so position 0 stands for three
// different curves here. Each has to get its name and values from the matrix that belongs to its
// type.
TEST_F(DirColorSimTest, CurveRowsReadTheirOwnMatricesAndABadRowIsDroppedAlone) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  // An auxiliary variable: the heavy species of the substance.
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
  ASSERT_NE(l_pcClass, nullptr);
  // The net may have no element of this class yet, and front() below needs one.
  if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
  auto* l_pcAux = dynamic_cast<KR_DS_ColListAttribute*>(
      l_pcClass->GetElements()->front()->GetAttribute(wxT("AuxiliaryVariableList")));
  ASSERT_NE(l_pcAux, nullptr);
  // The cells of the new variable are its name, the place, the operation, the condition and a last
  // empty cell. "SUM" over "s=3" picks the heavy species alone out of the substance.
  const unsigned l_nAux = l_pcAux->AppendEmptyRow();
  const wxChar* l_apchAux[] = {wxT("heavy one"), wxT("substance"), wxT("SUM"), wxT("s=3"), wxT("")};
  for (unsigned l_n = 0; l_n < 5; ++l_n) l_pcAux->SetCell(l_nAux, l_n, l_apchAux[l_n]);
  // Position 7 does not exist, as the net has only the coloured places 0 and 1. The row stands
  // second, so two valid rows follow it and would show a loop that stops too early or skips a row.
  ShowCurves(l_pcDialog, {{0, "Colored"}, {7, "Colored"}, {0, "Auxiliary variables"}, {0, "Unfolded"}});
  SetInterval(l_pcDialog, wxT("0"), wxT("1"), wxT("2"));
  korvel_test::LogCapture l_cLog;
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // Opening the window is what checks the rows and replaces each "?" by a name, so the rows are
  // compared only after it.
  l_pcDialog->OpenViewInSeparateWindow(l_pcDialog->GetCurrentView());
  // The stale row 7 is dropped; the rows after it stay, named from their lists.
  EXPECT_EQ(korvel_test::CurveRows(l_pcDialog->GetCurrentView()),
            (std::vector<std::string>{"0|Colored|1||-1|-1|substance", "0|Auxiliary variables|1||-1|-1|heavy one",
                                      "0|Unfolded|1||-1|-1|product_dot"}));
  EXPECT_TRUE(l_cLog.Contains("Invalid node names"));
  // The heavy species is a third of the substance at the start.
  ASSERT_EQ(l_pcDialog->GetAuxPlaceResults().size(), 3u);
  // Three species of 10.5 make up the 31.5 at the start, and the condition leaves one of them.
  EXPECT_NEAR(l_pcDialog->GetAuxPlaceResults()[0][0], 10.5, 1e-9);
  // The x axis by a coloured place's values.
  l_pcDialog->SetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("XAxisVariable"), wxT("Place-colored"));
  l_pcDialog->SetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("XAxisVariableName"), wxT("product"));
  std::vector<double> l_adX;
  // Fills the vector with one x value per output point. The name "product" leads to column 1 of
  // the coloured results, from which the last value is compared exactly, since it is copied and
  // not computed again.
  l_pcDialog->CalculateXAxisValues(l_pcDialog->GetCurrentView(), l_adX);
  ASSERT_EQ(l_adX.size(), 3u);
  EXPECT_EQ(l_adX[2], l_pcDialog->GetColoredPlaceResults()[2][1]);
  l_pcDialog->SetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("XAxisVariableName"), wxT("gone"));
  // No place is called "gone", so the x axis falls back to the output times 0, 0.5 and 1. The
  // values of the previous call must not remain in the vector.
  l_pcDialog->CalculateXAxisValues(l_pcDialog->GetCurrentView(), l_adX);
  EXPECT_EQ(l_adX, (std::vector<double>{0, 0.5, 1}));
}

// The file is read by an independent CSV reader, so a missing value or a surplus separator shows
// as a row of the wrong width.
TEST_F(DirColorSimTest, TheCsvExportHasAValueUnderEveryHeaderAndReportsOnlyAWrittenFile) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  ShowCurves(l_pcDialog, {{0, "Unfolded"}, {1, "Colored"}, {0, "Colored"}, {1, "Unfolded"}, {1, "Colored"}});
  // Two of five curves hidden.
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcDialog->GetCurrentView());
  // Column 2 is the shown flag. Rows 3 and 4 are switched off, so product_dot, product and
  // substance remain, in the order of their rows and not of their positions.
  l_pcCurves->SetCell(3, 2, wxT("0"));
  l_pcCurves->SetCell(4, 2, wxT("0"));
  SetInterval(l_pcDialog, wxT("2"), wxT("4"), wxT("4"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The viewer window names the curves.
  l_pcDialog->OpenViewInSeparateWindow(l_pcDialog->GetCurrentView());
  Part(l_pcDialog, &Parts::m_sExportFilename) = wxString::FromUTF8(File("direct.csv"));
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  // The three calls belong together in this order: open the file, write the view's curves, then
  // close it. The summary message is read after the close.
  ASSERT_TRUE(l_pcDialog->OpenExportFile());
  l_pcDialog->DirectExportToCSV();
  ASSERT_TRUE(l_pcDialog->CloseExportFile());
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  EXPECT_NE(l_vShown.back().message.find("\n        You exported 3/5 Places.        \n"), std::string::npos)
      << l_vShown.back().message;
  // Python's csv module: every row as wide as the header, the times from the interval start.
  const std::string l_sScript = File("check.py");
  // The times 2, 2.5, 3, 3.5 and 4 follow from (4 - 2) / 4 = 0.5 counted from the interval's
  // start. The last check compares product_dot with product: the product has a single colour, so
  // its unfolded and its coloured column must agree.
  std::ofstream(l_sScript) << "import csv,sys\n"
                              "rows=list(csv.reader(open(sys.argv[1])))\n"
                              "assert rows[0]==['Time','product_dot','product','substance'], rows[0]\n"
                              "assert all(len(r)==len(rows[0]) for r in rows), rows\n"
                              "assert [float(r[0]) for r in rows[1:]]==[2,2.5,3,3.5,4]\n"
                              "assert abs(float(rows[1][1])-float(rows[1][2]))<1e-9\n";
  // The export went to the net's stem with a time stamp unless the names differ.
  wxString l_sWritten = l_pcDialog->GetExportPath();
  // The quotes keep the path as one argument for the shell. A failed assertion in the script gives
  // a non-zero status.
  EXPECT_EQ(0, std::system(("python3 " + l_sScript + " '" + l_sWritten.utf8_string() + "'").c_str()));
  // A file that cannot be written: a failure is told, with no summary.
  Part(l_pcDialog, &Parts::m_sExportFilename) = wxT("/nonexistent-folder/x.csv");
  korvel_test::PushDialogAnswer(wxID_OK);
  // The failed opening also makes the close return false, so a caller that checks only the close
  // still learns that no file was written.
  EXPECT_FALSE(l_pcDialog->OpenExportFile());
  EXPECT_FALSE(l_pcDialog->CloseExportFile());
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) {
    EXPECT_EQ(l_rShown.message.find("You exported"), std::string::npos);
  }
}

// The default view as the dialog opens shows every coloured place, and the direct export of a
// run writes them all.
TEST_F(DirColorSimTest, TheDefaultViewExportsEveryPlace) {
  // No curves are set in this test, so the export depends on the rows the dialog made for its
  // default view when it opened.
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  SetInterval(l_pcDialog, wxT("0"), wxT("2"), wxT("2"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  Part(l_pcDialog, &Parts::m_sExportFilename) = wxString::FromUTF8(File("default.csv"));
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_TRUE(l_pcDialog->OpenExportFile());
  l_pcDialog->DirectExportToCSV();
  ASSERT_TRUE(l_pcDialog->CloseExportFile());
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  EXPECT_NE(l_vShown.back().message.find("You exported 2/2 Places."), std::string::npos) << l_vShown.back().message;
  // The path is asked from the dialog and not built from the name set above, since the export may
  // choose a different file name.
  const std::vector<std::string> l_vLines = korvel_test::ReadLines(l_pcDialog->GetExportPath().utf8_string());
  ASSERT_FALSE(l_vLines.empty());
  EXPECT_EQ("Time,substance,product", l_vLines[0]);
}

// The text is compared in full, so the order of the places, the brackets and the empty line after
// each equation are all fixed. No run is needed before the equations can be written.
TEST_F(DirColorSimTest, SaveOdeWritesTheSolversEquationsAndReportsAFileItCannotWrite) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  ASSERT_TRUE(l_pcDialog->WriteODE(wxString::FromUTF8(File("ode.txt"))));
  // Reads the file in one piece with its line breaks, because the blank lines between the
  // equations are part of what is checked.
  std::ifstream l_cIn(File("ode.txt"));
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  // One equation per species, each with the rate its predicate chooses.
  EXPECT_EQ(l_cText.str(),
            "dproduct_dot/dt = (k*substance_1)+(k*substance_2)+((2*k)*substance_3)\n\n"
            "dsubstance_1/dt = -(k*substance_1)\n\n"
            "dsubstance_2/dt = -(k*substance_2)\n\n"
            "dsubstance_3/dt = -((2*k)*substance_3)\n\n");
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  EXPECT_FALSE(l_pcDialog->WriteODE(wxT("/nonexistent-folder/ode.txt")));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  // The message has to name the full path, so the user can see which file could not be written.
  EXPECT_NE(l_vShown.back().message.find("/nonexistent-folder/ode.txt"), std::string::npos);
}

// The editor saves all fields or none: a single bad value keeps the valid ones from being stored
// as well.
TEST_F(DirColorSimTest, TheOptionsEditorChecksEveryFieldFirstAndWritesTheBoundsWithFifteenDigits) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  krsim::SimulatorOptions* l_pcOptions = l_pcDialog->GetSimulator()->GetSimulatorOptions();
  // The option is added before the editor is built, because the editor makes one control per
  // option at that moment. It allows values from 0.1 to 1.
  krsim::Option* l_pcShare =
      l_pcOptions->AddOption(krsim::OPTION_REAL, wxT("Share"), wxT("0.5"), wxT("Share of the run"), 0, 0.1, 1);
  KR_DLG_ColSimulationProperties l_cEditor(l_pcDialog->GetSimulator(), l_pcDialog, wxT("Simulation Properties"));
  const std::vector<wxWindow*>& l_vControls = l_cEditor.GetOptionControls();
  ASSERT_EQ(l_vControls.size(), l_pcOptions->GetOptions().size());
  // The controls stand in the order of the options, and Share was added last, so the last control
  // belongs to it.
  const size_t l_nShare = l_vControls.size() - 1;
  const wxString l_sRefresh = l_pcOptions->GetOption(wxT("Refreshrate"))->GetValue();
  // The refresh rate is edited, the share is out of range: nothing is written, the dialog stays.
  for (size_t l_n = 0; l_n < l_vControls.size(); ++l_n)
    if (l_pcOptions->GetOptions()[l_n]->GetName() == wxT("Refreshrate"))
      dynamic_cast<wxTextCtrl*>(l_vControls[l_n])->SetValue(wxT("250"));
  // "1.5" is a number above the upper bound and "lots" is no number at all. Both get the same
  // message, which names the option by its description and gives its bounds.
  for (const char* l_pchBad : {"1.5", "lots"}) {
    dynamic_cast<wxTextCtrl*>(l_vControls[l_nShare])->SetValue(l_pchBad);
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAnswer(wxID_OK);
    Press(&l_cEditor, wxID_OK);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_FALSE(l_vShown.empty()) << l_pchBad;
    EXPECT_NE(l_vShown.back().message.find("Invalid input. The value of Share of the run Should be between 0.1 and 1"),
              std::string::npos)
        << l_vShown.back().message;
    // The 250 typed into the refresh field is valid, yet it must not have been stored, since the
    // share was refused in the same attempt.
    EXPECT_EQ(l_pcOptions->GetOption(wxT("Refreshrate"))->GetValue(), l_sRefresh);
    EXPECT_EQ(l_pcShare->GetValue(), wxT("0.5"));
  }
  EXPECT_EQ(KR_DLG_ColSimulationProperties::FormatBound(1.0 / 3).utf8_string(), "0.333333333333333");
  // 1 is the upper bound itself, so this also shows that the bounds are part of the allowed range.
  // The refresh field still holds 250 from before and is stored by the same OK.
  dynamic_cast<wxTextCtrl*>(l_vControls[l_nShare])->SetValue(wxT("1"));
  Press(&l_cEditor, wxID_OK);
  EXPECT_EQ(l_pcShare->GetValue(), wxT("1"));
  EXPECT_EQ(l_pcOptions->GetOption(wxT("Refreshrate"))->GetValue(), wxT("250"));
}

TEST_F(DirColorSimTest, TheEquationTextsOfColouredPlaces) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  // The net's continuous places are taken by their order: the first is the substance with three
  // species, the last the product with one colour.
  KR_DS_Node* l_pcSubstance = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->front();
  KR_DS_Node* l_pcProduct = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->back();
  // substance (three species) feeds decay at MassAction(2*k) through "s"; decay gives one dot.
  EXPECT_EQ(l_pcDialog->GetODEString(l_pcSubstance).utf8_string(),
            "d(substance_Species)i/dt=-1*2*k*1*(substance_i^1)    i from 1 to 3 \n \n");
  // The product has a single colour, so its equation has no index i. Its gain is the sum over all
  // three species, while the substance's equation above is written once for i from 1 to 3.
  EXPECT_EQ(l_pcDialog->GetODEString(l_pcProduct).utf8_string(),
            "d(product_Dot)/dt=1*2*k*[(substance_1^1)+(substance_2^1)+(substance_3^1)] \n \n");
  // The guard "s>=1" names no colour: the species take from no transition.
  EXPECT_EQ(l_pcDialog->GetODETranswGuard(l_pcSubstance).utf8_string(),
            "dsubstance_1/dt = 0\n \ndsubstance_2/dt = 0\n \ndsubstance_3/dt = 0\n \n");
  // The rate is taken out of the MassAction brackets. A rate without them, such as "2*k" in the
  // next line, is returned unchanged.
  EXPECT_EQ(KR_DLG_DirColorSimulation::GetTransRate(wxT("MassAction(k)")), wxT("k"));
  EXPECT_EQ(KR_DLG_DirColorSimulation::GetTransRate(wxT("2*k")), wxT("2*k"));
  EXPECT_FALSE(l_pcDialog->Testcolorsetofallplaces());
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(KR_DLG_DirColorSimulation::GetConnectionType(wxT("Reset Edge")), 7);
  // A name that is not known gives 8 and a log line. The capture is created before both calls, so
  // it sees that line.
  EXPECT_EQ(KR_DLG_DirColorSimulation::GetConnectionType(wxT("Bridge")), 8);
  EXPECT_TRUE(l_cLog.Contains("Unknown connection type,Bridge"));
}

// The pictures are taken from the screen, so the dialog is shown first and the windows are given
// time to draw before the capture.
TEST_F(DirColorSimTest, ScreenshotOfTheDialogAndAViewWindowAfterARun) {
  DirDialog* l_pcDialog = OpenFromMenu();
  ASSERT_NE(l_pcDialog, nullptr);
  l_pcDialog->Show();
  ShowCurves(l_pcDialog, {{0, "Colored"}, {1, "Colored"}});
  l_pcDialog->SetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("ViewerType"), wxT("xyPlot"));
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("50"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  l_pcDialog->OpenViewInSeparateWindow(l_pcDialog->GetCurrentView());
  // Ends the test if the window did not open, because front() below needs an element.
  ASSERT_EQ(l_pcDialog->GetExternalWindows().size(), 1u);
  Settle();
  const wxImage l_cDialog = CaptureOnScreen(l_pcDialog, "dircolor_dialog.png");
  const wxImage l_cWindow = CaptureOnScreen(l_pcDialog->GetExternalWindows().front(), "dircolor_view_window.png");
  ASSERT_TRUE(l_cDialog.IsOk());
  ASSERT_TRUE(l_cWindow.IsOk());
  // The two curves are drawn in the palette's red and green.
  EXPECT_GT(ColoursIn(l_cWindow, wxRect(0, 0, l_cWindow.GetWidth(), l_cWindow.GetHeight())), 2u);
}
