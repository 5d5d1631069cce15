// The hybrid simulation dialog on a small hybrid net made in the running program: the place
// equations written by "Save ODE" and its failures, the simulator, the ODE solver and their
// options kept in the net, averages over the runs really finished, a "Transition" view over the
// rate matrix, the averaged export written when the run ends, and a screenshot after a run.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include <algorithm>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/ContinuousSimulator.h"
#include "krsim/Gillespie.h"
#include "krsim/HybridDynamic.h"
#include "krsim/HybridStatic.h"
#include "krsim/Options.h"
#include "test_stochastic_sim_fixture.h"

namespace {

// Opens up three protected controls for the tests and replaces the question for a file name with a
// stored answer, so saving never waits for a user.
class HyDialog : public KR_DLG_HybridSimulationResults {
 public:
  using KR_DLG_HybridSimulationResults::KR_DLG_HybridSimulationResults;
  using KR_DLG_HybridSimulationResults::m_pcDirectExportRadio;
  using KR_DLG_HybridSimulationResults::m_pcSolverChoice;
  using KR_DLG_HybridSimulationResults::m_pcTimeSyncChoice;
  // The answer of the file dialog.
  wxString m_sOdeFile;

 protected:
  // An empty answer stands for a cancelled file dialog.
  wxString AskODEFile() override { return m_sOdeFile; }
};

// Selects an entry as a user would. SetSelection alone sends no event in wxWidgets, so the handler
// is called through an event, and it has finished when this function returns.
void Choose(HyDialog* p_pcDialog, wxChoice* p_pcChoice, int p_nId, int p_nEntry) {
  p_pcChoice->SetSelection(p_nEntry);
  wxCommandEvent l_cEvent(wxEVT_CHOICE, p_nId);
  l_cEvent.SetEventObject(p_pcChoice);
  p_pcDialog->ProcessWindowEvent(l_cEvent);
}

// Null if the current simulator is not a hybrid one. Choosing another time synchronisation can
// replace the simulator, so tests ask again after a choice and do not keep the pointer.
krsim::HybridSimulator* Hybrid(HyDialog* p_pcDialog) {
  return dynamic_cast<krsim::HybridSimulator*>(p_pcDialog->GetSimulator());
}

}  // namespace

// Each test builds the net first and then opens a dialog on it. Several dialogs can follow one
// another on the same net, which is how the tests see what the net has kept.
class HySimTest : public RunsDialogTest {
 protected:
  // A and B continuous: A fills at rate 1 and flows to B at 0.5 A; D is discrete and gains a
  // token at rate 2.
  void TwoContinuousPlaces() {
    NewNet("Hybrid Petri Net");
    KR_DS_Node* l_pcA = New(wxT("Place, Continuous"), wxT("A"));
    KR_DS_Node* l_pcB = New(wxT("Place, Continuous"), wxT("B"));
    KR_DS_Node* l_pcD = New(wxT("Place"), wxT("D"));
    // Only A gets a marking here. The first row of the export test, "0;4;0;0", shows B and D
    // starting at 0.
    Set(l_pcA, wxT("Marking"), wxT("4"));
    KR_DS_Node* l_pcFill = New(wxT("Transition, Continuous"), wxT("fill"));
    KR_DS_Node* l_pcFlow = New(wxT("Transition, Continuous"), wxT("flow"));
    KR_DS_Node* l_pcTick = New(wxT("Transition"), wxT("tick"));
    SetCell(l_pcFill, wxT("FunctionList"), 1, wxT("1"));
    // The rate depends on the marking of A: with 4 it is 0.5 * 4 = 2, twice what "fill" adds, so A
    // falls at first.
    SetCell(l_pcFlow, wxT("FunctionList"), 1, wxT("MassAction(0.5)"));
    SetCell(l_pcTick, wxT("FunctionList"), 1, wxT("2"));
    Connect(wxT("Edge"), l_pcFill, l_pcA, wxT("1"));
    Connect(wxT("Edge"), l_pcA, l_pcFlow, wxT("1"));
    Connect(wxT("Edge"), l_pcFlow, l_pcB, wxT("1"));
    // "tick" has no incoming edge, so nothing limits it and D can only grow.
    Connect(wxT("Edge"), l_pcTick, l_pcD, wxT("1"));
  }
  HyDialog* OpenDialog() {
    auto* l_pcDialog = new HyDialog(m_pcGraph, nullptr);
    l_pcDialog->Show();
    Settle();
    // Drops messages shown while opening, so that later counts start from zero.
    korvel_test::TakeShownDialogs();
    return l_pcDialog;
  }
  void Close(HyDialog* p_pcDialog) {
    // wxWidgets delays the destruction of a top-level window, so pending events are flushed before
    // the caller looks at the net's settings.
    p_pcDialog->Destroy();
    Flush();
  }
  // Returns the stored solver options as pairs of name and value, columns 0 and 1 of the table.
  // The attribute must exist and be a column list.
  std::vector<std::pair<wxString, wxString>> SolverRows() {
    std::vector<std::pair<wxString, wxString>> l_v;
    auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(Settings()->GetAttribute(wxT("ODE Solver properties")));
    for (unsigned l_nRow = 0; l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
      l_v.emplace_back(l_pcRows->GetCell(l_nRow, 0u), l_pcRows->GetCell(l_nRow, 1u));
    return l_v;
  }
};

TEST_F(HySimTest, SaveOdeWritesTheContinuousPlacesAndThePropensityBlock) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("10"));
  l_pcDialog->m_sOdeFile = wxString::FromUTF8(m_cDir.file("parsed-ode.txt"));
  korvel_test::Press(l_pcDialog, KR_ID_HY_SAVE_ODE);
  krsim::HybridSimulator* l_pcSim = Hybrid(l_pcDialog);
  ASSERT_NE(l_pcSim, nullptr);
  // D is discrete and is not counted.
  EXPECT_EQ(l_pcDialog->GetContinuousPlaceCount(), 2u);
  // Places come first, so with two continuous ones index 2, just past them, is the equation of the
  // total propensity.
  const wxString l_sA = l_pcSim->GetPlaceODE(0), l_sB = l_pcSim->GetPlaceODE(1), l_sTotal = l_pcSim->GetPlaceODE(2);
  EXPECT_FALSE(l_sA.IsEmpty());
  EXPECT_FALSE(l_sB.IsEmpty());
  EXPECT_FALSE(l_sTotal.IsEmpty());
  const wxString l_sExpected = wxT("dA/dt = ") + l_sA + wxT("\n\ndB/dt = ") + l_sB +
                               wxT("\n\n\n\n=========== Total propensitiy ODE ==========\n\nda0/dt = ") + l_sTotal +
                               wxT("\n\n");
  // Compares the whole file, so blank lines and the heading count as well. The heading must be
  // matched letter for letter.
  EXPECT_EQ(korvel_test::ReadFile(m_cDir.file("parsed-ode.txt")), l_sExpected.utf8_string());
  // Saving needs an initialised simulator but must not leave a run going.
  EXPECT_FALSE(l_pcSim->IsSimulationRunning());

  // A case holds the answer of the file dialog, the entry of the time synchronisation, the
  // expected return value and the title of the first message, empty for none.
  struct Case {
    const char* what;
    std::string file;
    int timeSync;
    bool written;
    std::string shownTitle;
  } const l_aCases[] = {
      {"a folder that does not exist", m_cDir.file("missing/ode.txt"), 0, false, "Save ODE"},
      {"the file dialog cancelled", "", 0, true, ""},
      {"a stochastic time synchronisation", m_cDir.file("stochastic.txt"), 5, false, ""},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.what);
    Choose(l_pcDialog, l_pcDialog->m_pcTimeSyncChoice, KR_ID_HY_TIME_SYNC_CHOICE, l_cCase.timeSync);
    l_pcDialog->m_sOdeFile = wxString::FromUTF8(l_cCase.file);
    // Cancelling returns true, as it is not a failure. The missing folder and the stochastic
    // choice both return false, but only the folder brings up a message.
    EXPECT_EQ(l_pcDialog->SaveODE(), l_cCase.written);
    // In none of the three cases may a file appear.
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_cCase.file)));
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_vShown.empty() ? std::string() : l_vShown[0].title, l_cCase.shownTitle);
  }
  // Reads the error left by the last case, so the stochastic one has to stay at the end of the
  // table.
  EXPECT_EQ(l_pcDialog->GetLastError(), wxT("ODEs cannot be saved for stochastic simulation"));

  // "Continuous" makes every place continuous, the discrete one included.
  Choose(l_pcDialog, l_pcDialog->m_pcTimeSyncChoice, KR_ID_HY_TIME_SYNC_CHOICE, 4);
  l_pcDialog->m_sOdeFile = wxString::FromUTF8(m_cDir.file("all.txt"));
  ASSERT_TRUE(l_pcDialog->SaveODE());
  EXPECT_NE(korvel_test::ReadFile(m_cDir.file("all.txt")).find("dD/dt = "), std::string::npos);
  Close(l_pcDialog);
}

TEST_F(HySimTest, TheSimulatorTheSolverAndTheirOptionsAreKeptInTheNet) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  // The synchronisation is chosen first because it decides which simulator exists; the solver and
  // the options are then set on that one.
  Choose(l_pcDialog, l_pcDialog->m_pcTimeSyncChoice, KR_ID_HY_TIME_SYNC_CHOICE, 3);
  Choose(l_pcDialog, l_pcDialog->m_pcSolverChoice, KR_ID_HY_SOLVER_CHOICE, 1);
  ASSERT_NE(dynamic_cast<krsim::HybridDynamic*>(l_pcDialog->GetSimulator()), nullptr);
  EXPECT_EQ(Hybrid(l_pcDialog)->GetODESolverType(), 1);
  SetOption(l_pcDialog, wxT("RunCount"), wxT("4"));
  // The solver has options of its own, apart from those of the simulator that hold RunCount.
  krsim::SimulatorOptions* l_pcSolverOptions = Hybrid(l_pcDialog)->m_pcODESolver->GetSimulatorOptions();
  ASSERT_NE(l_pcSolverOptions->GetOption(wxT("RelTol")), nullptr);
  l_pcSolverOptions->GetOption(wxT("RelTol"))->SetValue(wxT("1e-05"));
  // Read back instead of reusing the literal, since the option may write the number in another
  // form. All later comparisons use this text.
  const wxString l_sRelTol = l_pcSolverOptions->GetOption(wxT("RelTol"))->GetValue();
  Close(l_pcDialog);
  // Both choices are stored as the index of the entry, written as text.
  EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(), wxT("3"));
  EXPECT_EQ(Settings()->GetAttribute(wxT("ODE Solver"))->GetValueString(), wxT("1"));
  const auto l_vRows = SolverRows();
  EXPECT_NE(std::find(l_vRows.begin(), l_vRows.end(), std::make_pair(wxString(wxT("RelTol")), l_sRelTol)),
            l_vRows.end());
  EXPECT_TRUE(m_pcDoc->IsModified());

  // A second dialog on the same net has to come up with the choices and options of the first.
  l_pcDialog = OpenDialog();
  EXPECT_EQ(l_pcDialog->m_pcTimeSyncChoice->GetSelection(), 3);
  EXPECT_EQ(l_pcDialog->m_pcSolverChoice->GetSelection(), 1);
  EXPECT_EQ(Hybrid(l_pcDialog)->GetODESolverType(), 1);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("RunCount"))->GetValue(), wxT("4"));
  EXPECT_EQ(Hybrid(l_pcDialog)->m_pcODESolver->GetSimulatorOptions()->GetOption(wxT("RelTol"))->GetValue(), l_sRelTol);
  Close(l_pcDialog);

  // A stored solver table of another length: the rows whose names match are restored.
  auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(Settings()->GetAttribute(wxT("ODE Solver properties")));
  // The table is rebuilt with two rows. "Gone" matches no option of the solver, and RelTol now
  // sits in row 1, so it can be restored only by its name and not by its position.
  l_pcRows->RemoveRemainingRows(0);
  for (const auto& l_row : {std::make_pair(wxT("Gone"), wxT("7")), std::make_pair(wxT("RelTol"), wxT("1e-05"))}) {
    const unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0u, l_row.first);
    l_pcRows->SetCell(l_nRow, 1u, l_row.second);
  }
  l_pcDialog = OpenDialog();
  EXPECT_EQ(Hybrid(l_pcDialog)->m_pcODESolver->GetSimulatorOptions()->GetOption(wxT("RelTol"))->GetValue(), l_sRelTol);
  // A new time synchronisation takes over the options, the dialog's own ones included.
  SetOption(l_pcDialog, wxT("Refreshrate"), wxT("300"));
  // Entry 0 creates a simulator of another class. Refreshrate 300 was set just before and RunCount
  // 4 came from the net, and both must be carried over to it.
  Choose(l_pcDialog, l_pcDialog->m_pcTimeSyncChoice, KR_ID_HY_TIME_SYNC_CHOICE, 0);
  EXPECT_NE(dynamic_cast<krsim::HybridStatic*>(l_pcDialog->GetSimulator()), nullptr);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->GetValue(), wxT("300"));
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("RunCount"))->GetValue(), wxT("4"));
  Close(l_pcDialog);
}

TEST_F(HySimTest, RunsAverageTheRunsFinishedAndTheChoicesWaitForTheEnd) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  // The end equals the start at 0, which must be refused with a single message before a run
  // begins.
  SetInterval(l_pcDialog, wxT("0"), wxT("0"), wxT("4"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message,
            "The interval end value must be non-negative real number >0. The inputed value is invalid.");

  SetInterval(l_pcDialog, wxT("0"), wxT("4"), wxT("4"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("3"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  krsim::Simulator* l_pcSim = l_pcDialog->GetSimulator();
  EXPECT_TRUE(l_pcDialog->IsNetLoaded());
  EXPECT_EQ(l_pcSim->GetFinishedRunCount(), 3u);
  // The simulator's matrix holds sums over the runs, so dividing by the three finished runs gives
  // the averages the dialog should show.
  const krsim::ResultMatrix l_aadMean = Divided(l_pcSim->GetResultMatrix(), 3);
  // Four steps give five rows, as the starting point is included.
  ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), 5u);
  for (size_t l_nRow = 0; l_nRow < 5; ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    for (size_t l_nCol = 0; l_nCol < 3; ++l_nCol)
      EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix()[l_nRow][l_nCol], l_aadMean[l_nRow][l_nCol]);
  }
  // The discrete place D (after A and B) gains about 2 a time unit.
  EXPECT_GT(l_pcDialog->GetResultMatrix().back()[2], 2.0);

  // A long run, aborted: the choices made during it are put back, the averages divide by the
  // runs that finished.
  SetOption(l_pcDialog, wxT("RunCount"), wxT("1000000"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(l_pcDialog->IsRunActive());
  // Lets the worker get as far as run 2, so the choices below really fall into a running
  // simulation.
  ASSERT_TRUE(WaitFor([&] { return l_pcDialog->GetWorker()->GetCurrentRun() >= 2; }));
  Choose(l_pcDialog, l_pcDialog->m_pcTimeSyncChoice, KR_ID_HY_TIME_SYNC_CHOICE, 5);
  Choose(l_pcDialog, l_pcDialog->m_pcSolverChoice, KR_ID_HY_SOLVER_CHOICE, 0);
  // The simulator must be the same object as before; replacing it would pull it away from the
  // worker still using it.
  EXPECT_EQ(l_pcDialog->GetSimulator(), l_pcSim);
  // Entries 0 and 2 were selected before the run, and both controls must show them again.
  EXPECT_EQ(l_pcDialog->m_pcTimeSyncChoice->GetSelection(), 0);
  EXPECT_EQ(l_pcDialog->m_pcSolverChoice->GetSelection(), 2);
  EXPECT_TRUE(l_pcDialog->IsNetLoaded());
  // During a run the start button aborts it.
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(WaitFor([&] { return !l_pcDialog->IsRunActive(); }));
  // Read after the run has ended, when neither the counter nor the sums change any more.
  const unsigned long l_nFinished = l_pcSim->GetFinishedRunCount();
  EXPECT_LT(l_nFinished, 1000000u);
  EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix().back()[2], l_pcSim->GetResultMatrix().back()[2] / double(l_nFinished));
  EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Start Simulation"));
  Close(l_pcDialog);
}

TEST_F(HySimTest, ATransitionViewGetsTransitionRowsOverTheRates) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  ASSERT_TRUE(l_pcDialog->AddView(wxT("Rates")));
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  // The node class has to be set before the view is filled, because it decides whether the rows
  // are places or transitions. The table is cleared first so that no place rows remain.
  l_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Transition"), true);
  korvel_test::CurveTable(l_pcView)->Clear();
  l_pcDialog->InitializeEmptyView(l_pcView);
  std::vector<std::string> l_vNames;
  // The name is the part after the last "|". Without a "|" the whole row would be taken, as npos +
  // 1 is 0.
  for (const std::string& l_sRow : korvel_test::CurveRows(l_pcView)) l_vNames.push_back(l_sRow.substr(l_sRow.rfind('|') + 1));
  // The stochastic transitions first, then the continuous ones, as the simulator numbers them.
  EXPECT_EQ(l_vNames, (std::vector<std::string>{"tick", "fill", "flow"}));
  SetInterval(l_pcDialog, wxT("0"), wxT("4"), wxT("4"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("2"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  // Rates are summed over the runs like the markings, in a matrix of their own, so they are
  // divided by the two runs as well.
  const krsim::ResultMatrix l_aadRates = Divided(l_pcDialog->GetSimulator()->GetRateResultMatrix(), 2);
  ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), 5u);
  // One column for each transition, in the order of the names checked above.
  EXPECT_EQ(l_pcDialog->GetResultMatrix().back().size(), 3u);
  for (size_t l_nCol = 0; l_nCol < 3; ++l_nCol)
    EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix().back()[l_nCol], l_aadRates.back()[l_nCol]);
  // "fill" runs at rate 1 throughout.
  EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix().back()[1], 1.0);
  Close(l_pcDialog);
}

TEST_F(HySimTest, TheDirectExportIsWrittenWhenTheRunEnds) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  // Hidden curves are left out of the export, so all three are shown to get A, B and D in the
  // header.
  ShowAllCurves(l_pcDialog);
  // Three steps from 0 to 1 put the times at 0, 1/3, 2/3 and 1.
  SetInterval(l_pcDialog, wxT("0"), wxT("1"), wxT("3"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("2"));
  const std::string l_sFile = m_cDir.file("hybrid.csv");
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(l_sFile));
  l_pcDialog->SetDirectExportSpacer(2);
  // The radio button switches the export on. File name and spacer have to be set before the run,
  // since the file is written without further questions.
  l_pcDialog->m_pcDirectExportRadio->SetValue(true);
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  const std::string l_sText = korvel_test::ReadFile(l_sFile);
  std::vector<std::string> l_vLines;
  // Splits at each line feed. Text after the last one would be dropped, so the count also requires
  // the final row to be terminated.
  for (size_t l_nStart = 0, l_nEnd; (l_nEnd = l_sText.find('\n', l_nStart)) != std::string::npos; l_nStart = l_nEnd + 1)
    l_vLines.push_back(l_sText.substr(l_nStart, l_nEnd - l_nStart));
  // The header and four rows.
  ASSERT_EQ(l_vLines.size(), 5u);
  EXPECT_EQ(l_vLines[0], "Time;A;B;D");
  // Both runs start from the same marking, so the average for A is (4 + 4) / 2 = 4 and is written
  // without decimals.
  EXPECT_EQ(l_vLines[1], "0;4;0;0");
  // Times start + i * step, with every digit kept.
  EXPECT_EQ(l_vLines[2].substr(0, l_vLines[2].find(';')), "0.333333333333333");
  // The last time must come out as 1 and not as a number just below it.
  EXPECT_EQ(l_vLines[4].substr(0, 2), "1;");
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Export Information");
  Close(l_pcDialog);
}

TEST_F(HySimTest, ScreenshotAfterARunShowsTheCurves) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  ShowAllCurves(l_pcDialog);
  // Gives B, row 1, the colour red in column 3, so that its curve can be told from everything else
  // in the screenshot.
  korvel_test::CurveTable(l_pcDialog->GetCurrentView())->SetCell(1, 3u, wxT("#FF0000"));
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("100"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("5"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  EXPECT_GT(Screenshot(l_pcDialog, "hybrid_sim", *wxRED), 100u);
  Close(l_pcDialog);
}

TEST_F(HySimTest, AfterAValueSetEditorTheNetIsLoadedAgain) {
  TwoContinuousPlaces();
  HyDialog* l_pcDialog = OpenDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("2"), wxT("2"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("1"));
  // The casts give the braced list a single element type, which the loop needs.
  for (int l_nButton : {int(KR_ID_HY_MARKING_SETS), int(KR_ID_HY_STOCHASTIC_SETS)}) {
    SCOPED_TRACE(l_nButton);
    // Each pass runs the simulation again. The editor of the pass before left the net unloaded,
    // and only a loaded net can show the change back.
    ASSERT_TRUE(RunToEnd(l_pcDialog));
    EXPECT_TRUE(l_pcDialog->IsNetLoaded());
    // Clears the messages of the run, so the first one found below belongs to the editor.
    korvel_test::TakeShownDialogs();
    korvel_test::Press(l_pcDialog, l_nButton);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_FALSE(l_vShown.empty());
    EXPECT_EQ(l_vShown[0].title, l_nButton == KR_ID_HY_MARKING_SETS ? "Marking overview" : "Function overview");
    // The editor may have changed values the simulator has already read, so the net counts as not
    // loaded and the next run reads it again.
    EXPECT_FALSE(l_pcDialog->IsNetLoaded());
  }
  // The delay and schedule lists have their overview too.
  for (int l_nButton : {int(KR_ID_HY_DELAY_SETS), int(KR_ID_HY_SCHEDULED_SETS)}) {
    korvel_test::TakeShownDialogs();
    korvel_test::Press(l_pcDialog, l_nButton);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Lists overview");
  }
  Close(l_pcDialog);
}
