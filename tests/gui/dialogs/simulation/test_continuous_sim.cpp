// The continuous simulation dialog: solver and semantics choice with the stored settings, the
// interval check before a run, loading refused for a partial net, and the value-set rows.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "krsim/ContinuousSimulator.h"
#include "test_continuous_sim_fixture.h"

using korvel_test::CpnDialog;

namespace {

// Setting the selection from code sends no wxEVT_CHOICE in wxWidgets, so the event is built by
// hand and handed to the parent of the control, where the dialog's handlers can see it. Without it
// the box would show the new entry while the simulator stayed as it was.
void Choose(wxChoice* p_pcChoice, int p_nSelection) {
  p_pcChoice->SetSelection(p_nSelection);
  wxCommandEvent l_cEvent(wxEVT_CHOICE, p_pcChoice->GetId());
  l_cEvent.SetInt(p_nSelection);
  l_cEvent.SetEventObject(p_pcChoice);
  p_pcChoice->GetParent()->ProcessWindowEvent(l_cEvent);
}

// Asks the dialog for its simulator on each call, so the name is that of the simulator in use now,
// even after a choice has replaced it.
wxString Algorithm(CpnDialog* p_pcDialog) { return p_pcDialog->GetSimulator()->GetAlgorithmName(); }

}  // namespace

TEST_F(ContinuousSimTest, StoredSolverAndSemanticsAreRestoredAndChangesReplaceTheSimulator) {
  // The stored semantics and index go in; the selection, the length of the solver list, the
  // algorithm and a log text are expected back. An index past the end of its list falls back to
  // entry 0: "9" with 8 solvers gives CVODE, "4" with 2 solvers gives ContinuousAdaptive. A null
  // log text means the log isn't looked at, not that it must be empty.
  struct Case {
    const char* semantics;
    const char* index;
    int selected;
    unsigned offered;
    const char* algorithm;
    const char* logged;
  } l_aCases[] = {
      {"0", "6", 6, 8, "ClassicRungeKutta", nullptr},
      {"0", "7", 7, 8, "SolverKuntzmann4", nullptr},
      {"0", "5", 5, 8, "RosenBrock", nullptr},
      {"1", "1", 1, 2, "ContinuousAdaptive", nullptr},
      {"0", "9", 0, 8, "CVODE", "we use BDF with bio semantics"},
      {"1", "4", 0, 2, "ContinuousAdaptive", "we use BDF with server semantics"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(std::string(l_cCase.semantics) + "/" + l_cCase.index);
    // Both settings have to be in place before the dialog is made, since nothing tells an open
    // dialog about them here.
    Settings()->GetAttribute(wxT("simulator Semantics"))->SetValueString(l_cCase.semantics, true);
    Settings()->GetAttribute(wxT("simulator"))->SetValueString(l_cCase.index, true);
    // Starts before the dialog is built, because the fallback message is expected from its
    // construction.
    korvel_test::LogCapture l_cLog;
    CpnDialog* l_pcDialog = NewDialog();
    EXPECT_EQ(l_cCase.selected, l_pcDialog->GetSolverChoice()->GetSelection());
    EXPECT_EQ(l_cCase.offered, l_pcDialog->GetSolverChoice()->GetCount());
    EXPECT_EQ(wxString::FromUTF8(l_cCase.algorithm), Algorithm(l_pcDialog));
    if (l_cCase.logged) { EXPECT_TRUE(l_cLog.Contains(l_cCase.logged)); }
    // wxWidgets may put off deleting a top-level window, so each dialog is destroyed and flushed
    // before the next case writes the shared settings.
    l_pcDialog->Destroy();
    Flush();
  }

  Settings()->GetAttribute(wxT("simulator Semantics"))->SetValueString(wxT("0"), true);
  Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxT("3"), true);
  CpnDialog* l_pcDialog = NewDialog();
  // The refresh rate chosen for one solver carries over to the next.
  l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->SetValue(wxT("250"));
  ASSERT_TRUE(l_pcDialog->InitializeSimulator());
  l_pcDialog->GetSimulator()->AbortSimulation();
  Choose(l_pcDialog->GetSolverChoice(), 6);
  EXPECT_EQ(wxT("ClassicRungeKutta"), Algorithm(l_pcDialog));
  EXPECT_FALSE(l_pcDialog->IsSimulatorDataLoaded());
  EXPECT_EQ(wxT("250"), l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->GetValue());
  // A change of semantics falls back to the first solver of the new list.
  Choose(l_pcDialog->GetSemanticsChoice(), 1);
  // Entry 6 was selected and the new list has just 2, so the old index could not be kept.
  EXPECT_EQ(2u, l_pcDialog->GetSolverChoice()->GetCount());
  EXPECT_EQ(0, l_pcDialog->GetSolverChoice()->GetSelection());
  EXPECT_EQ(wxT("ContinuousAdaptive"), Algorithm(l_pcDialog));
  l_pcDialog->Destroy();
  Flush();
  // Both are kept with the net.
  EXPECT_EQ(wxT("1"), Settings()->GetAttribute(wxT("simulator Semantics"))->GetValueString());
  EXPECT_EQ(wxT("0"), Settings()->GetAttribute(wxT("simulator"))->GetValueString());
}

TEST_F(ContinuousSimTest, TheIntervalIsCheckedBeforeAnyRun) {
  const std::string l_sEnd =
      "The interval end value must be non-negative real number >0. The inputed value is invalid.";
  const std::string l_sStart =
      "The interval start value must be smaller than the interval end value. The inputed values are invalid.";
  const std::string l_sCount = "The output interval count value must be positive real number. The inputed value is invalid.";
  // The end is checked before the start: 0 to 0 breaks both rules but reports the end. Equal
  // bounds such as 5 and 5 are refused, and so is the start -2, with the start message although it
  // is below 5. The count must be a whole number, hence 2.5 fails.
  struct Case {
    const char *start, *end, *count;
    const std::string* message;
  } l_aCases[] = {{"0", "0", "10", &l_sEnd},   {"0", "-1", "10", &l_sEnd},   {"0", "abc", "10", &l_sEnd},
                  {"5", "5", "10", &l_sStart}, {"-2", "5", "10", &l_sStart}, {"0", "5", "0", &l_sCount},
                  {"0", "5", "-5", &l_sCount}, {"0", "5", "2.5", &l_sCount}};
  CpnDialog* l_pcDialog = NewDialog();
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(std::string(l_cCase.start) + " " + l_cCase.end + " " + l_cCase.count);
    SetInterval(l_pcDialog, l_cCase.start, l_cCase.end, l_cCase.count);
    // Drops what was recorded earlier, so that the single dialog expected below belongs to this
    // press.
    korvel_test::TakeShownDialogs();
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    const auto l_acShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_acShown.size());
    EXPECT_EQ(*l_cCase.message, l_acShown[0].message);
    // A refused start must leave the dialog as it was: no points, no run, the button still
    // offering a start and the solver still open to choice.
    EXPECT_EQ(0u, l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount());
    EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
    EXPECT_EQ(wxT("Start Simulation"), l_pcDialog->m_pcStartButton->GetLabel());
    EXPECT_TRUE(l_pcDialog->GetSolverChoice()->IsEnabled());
  }
  // The fields read before the refused one are kept with the net.
  EXPECT_EQ(wxT("5"), Settings()->GetAttribute(wxT("interval end"))->GetValueString());
  // More output points than results can hold: the solver refuses them and nothing runs.
  SetInterval(l_pcDialog, wxT("0"), wxT("1"), wxT("1000000000000"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_EQ(0u, l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount());
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  EXPECT_EQ(wxT("Start Simulation"), l_pcDialog->m_pcStartButton->GetLabel());

  SetInterval(l_pcDialog, wxT("0"), wxT("100"), wxT("100"));
  ASSERT_TRUE(l_pcDialog->InitializeSimulator());
  // The step is (100 - 0) / 100 = 1.0. Both ends of the interval are output, so 100 steps give 101
  // points, while the gauge counts the steps.
  EXPECT_DOUBLE_EQ(1.0, l_pcDialog->GetSimulator()->m_dOutputStep);
  EXPECT_EQ(101, l_pcDialog->GetResultPointCount());
  EXPECT_EQ(100, l_pcDialog->m_pcSimulationProgressGauge->GetRange());
  // Despite its name this attribute holds the interval count as typed, not the computed step of
  // 1.0.
  EXPECT_EQ(wxT("100"), Settings()->GetAttribute(wxT("output step"))->GetValueString());
  l_pcDialog->GetSimulator()->AbortSimulation();
}

TEST_F(ContinuousSimTest, AnArcWithoutBothNodesStopsTheRunWithAMessage) {
  KR_DS_Edgeclass* l_pcReadArcs = m_pcGraph->GetEdgeclass(wxT("Read Edge"));
  // An arc with neither source nor target, added before the dialog tries to load the net.
  KR_DS_Edge* l_pcLoose = l_pcReadArcs->NewElement(1, nullptr, nullptr);
  CpnDialog* l_pcDialog = NewDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("10"));
  korvel_test::TakeShownDialogs();
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const auto l_acShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_acShown.size());
  // Looks just for the name of the arc's class, so the rest of the wording is free to change.
  EXPECT_NE(std::string::npos, l_acShown[0].message.find("Read Edge"));
  EXPECT_EQ(0u, l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount());
  EXPECT_FALSE(l_pcDialog->IsSimulatorDataLoaded());

  // Once the net is whole again the run goes through.
  l_pcReadArcs->RemoveElement(l_pcLoose);
  // Taken out of its class first, so the net holds no pointer to the arc when it is deleted.
  delete l_pcLoose;
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The same dialog is used again, so the failed load must not block a later one. From 0 to 10 in
  // 10 steps gives 11 points, and they are read right after the press, which relies on the run
  // being over by then.
  EXPECT_EQ(11u, l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount());
  EXPECT_TRUE(l_pcDialog->IsSimulatorDataLoaded());
}

TEST_F(ContinuousSimTest, SetRowsAndControlsOfTheDialog) {
  CpnDialog* l_pcDialog = NewDialog();
  // The function sets first, then one choice per constant group.
  ASSERT_GE(l_pcDialog->m_apcSetChoices.size(), 1u);
  EXPECT_EQ(KR_ID_CHOICE_FUNCTION_SETS, l_pcDialog->m_apcSetChoices[0]->GetId());
  EXPECT_EQ(wxT("Main"), l_pcDialog->m_apcSetChoices[0]->GetStringSelection());
  // Starts at 1 because row 0 holds the function sets; a net without constant groups passes with
  // no turn of the loop.
  for (size_t l_n = 1; l_n < l_pcDialog->m_apcSetChoices.size(); ++l_n)
    EXPECT_EQ(KR_ID_CHOICE_MARKING_SETS, l_pcDialog->m_apcSetChoices[l_n]->GetId());
  // Each "Modify" opens its editor over the net.
  for (wxWindow* l_pcButton : l_pcDialog->m_apcModifyButtons) EXPECT_TRUE(l_pcButton->IsEnabled());
  korvel_test::TakeShownDialogs();
  for (int l_nId : {KR_ID_BUTTON_MODIFY_FUNCTION_SETS, KR_ID_BUTTON_MODIFY_MARKING_SETS}) {
    // The answer must be queued before the press, since the editor opens during it and needs a
    // reply to close. One answer serves one editor.
    korvel_test::PushDialogAnswer(wxID_CANCEL);
    korvel_test::Press(l_pcDialog, l_nId);
  }
  const auto l_acShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(2u, l_acShown.size());
  EXPECT_EQ("Function overview", l_acShown[0].title);
  EXPECT_EQ("Marking overview", l_acShown[1].title);
  EXPECT_TRUE(l_pcDialog->m_pcDirectExportRadio->IsEnabled());
  EXPECT_EQ(wxT("Bio Semantics"), l_pcDialog->GetSemanticsChoice()->GetStringSelection());
  EXPECT_EQ(wxT("0.000 units"), l_pcDialog->GetCurrentTimeText()->GetLabel());
  // Sets the time with no run, to check the format alone: three decimals, so 2.5 reads "2.500
  // units".
  l_pcDialog->SetSimulationCurrentTime(2.5);
  EXPECT_EQ(wxT("2.500 units"), l_pcDialog->GetCurrentTimeText()->GetLabel());
}

TEST_F(ContinuousSimTest, ChosenValueSetsReachTheNextRun) {
  AddConstant(wxT("m0"), wxT("Init"), wxT("double"), {{wxT("Low"), wxT("2")}, {wxT("High"), wxT("8")}}, 0);
  // The marking names the constant instead of a number, so the start value follows the chosen set:
  // 2 for "Low", 8 for "High".
  ASSERT_TRUE(Node(wxT("Place, Continuous"), wxT("substrate"))->GetAttribute(wxT("Marking"))->SetValueString(wxT("m0"), true));
  // A second function set in which nothing flows.
  for (const wxChar* l_pchTransition : {wxT("convert"), wxT("decay")}) {
    auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(
        Node(wxT("Transition, Continuous"), l_pchTransition)->GetAttribute(wxT("FunctionList")));
    // Column 0 takes the name of the function set and column 1 its rate. Both transitions get a
    // "Still" row with rate 0, because a flow left in either could move the marking.
    const unsigned l_nRow = l_pcRates->AppendEmptyRow();
    l_pcRates->SetCell(l_nRow, 0, wxT("Still"));
    l_pcRates->SetCell(l_nRow, 1, wxT("0"));
  }
  CpnDialog* l_pcDialog = NewDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("10"));
  wxChoice* l_pcGroup = nullptr;
  // The row is found by its window name, as its position depends on the groups in the net.
  for (wxChoice* l_pcChoice : l_pcDialog->m_apcSetChoices)
    if (l_pcChoice->GetName() == wxT("Init")) l_pcGroup = l_pcChoice;
  ASSERT_NE(nullptr, l_pcGroup);
  // "Main" and the new "Still"; entry 1 is chosen further down.
  ASSERT_EQ(2u, l_pcDialog->m_apcSetChoices[0]->GetCount());

  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // Rows are output points and columns are places, with the substrate in column 0. Row 0 is the
  // start value from "Low"; by row 10, the last one, the "Main" rates have used some of it up.
  EXPECT_DOUBLE_EQ(2.0, l_pcDialog->GetSimulator()->GetResultMatrix()[0][0]);
  EXPECT_LT(l_pcDialog->GetSimulator()->GetResultMatrix()[10][0], 2.0);

  Choose(l_pcGroup, 1);
  // Choosing another value set must drop the loaded data, or the next start would run with the old
  // marking.
  EXPECT_FALSE(l_pcDialog->IsSimulatorDataLoaded());
  Choose(l_pcDialog->m_apcSetChoices[0], 1);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const krsim::ResultMatrix l_aadRows = l_pcDialog->GetSimulator()->GetResultMatrix();
  EXPECT_DOUBLE_EQ(8.0, l_aadRows[0][0]);
  // Ten steps later the marking is still 8, which shows that the zero rates were used as well as
  // the new start value.
  EXPECT_DOUBLE_EQ(8.0, l_aadRows[10][0]);
}

TEST_F(ContinuousSimTest, TheXAxisFollowsTheViewsVariable) {
  CpnDialog* l_pcDialog = NewDialog();
  SetInterval(l_pcDialog, wxT("2"), wxT("4"), wxT("4"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  std::vector<double> l_adValues;
  l_pcDialog->CalculateXAxisValues(l_pcView, l_adValues);
  // With the view's variable not yet changed, the axis is time: (4 - 2) / 4 = 0.5 per step,
  // starting at 2 and not at 0.
  EXPECT_EQ((std::vector<double>{2, 2.5, 3, 3.5, 4}), l_adValues);
  // The kind of variable and its name are set together, before the values are asked for again.
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("XAxisVariable"), wxT("Place"));
  l_pcDialog->SetViewAttributeValue(l_pcView, wxT("XAxisVariableName"), wxT("product"));
  l_pcDialog->CalculateXAxisValues(l_pcView, l_adValues);
  const krsim::ResultMatrix l_aadRows = l_pcDialog->GetSimulator()->GetResultMatrix();
  // The vector still held five times from the first call, so a size of 5 shows that they were
  // replaced and not added to. It also guards the indexing below.
  ASSERT_EQ(5u, l_adValues.size());
  // Compared exactly, without tolerance, since the axis should carry the very numbers of the
  // product's result column, column 1.
  for (size_t l_n = 0; l_n < 5; ++l_n) EXPECT_EQ(l_aadRows[l_n][1], l_adValues[l_n]);
}
