// The stochastic simulation dialog on a birth-death net made in the running program: the views'
// averages over the runs really finished (all of them, or those before an abort), the simulator
// choice kept during a run, the interval messages, settings kept in the net, the CSV exports and
// the refusal of a single-trace export the library's threads could not deliver.
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/button.h>

#include <algorithm>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"
#include "kr_ds/simulation/KR_DS_StateProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Gillespie.h"
#include "krsim/Options.h"
#include "krsim/TauLeaping.h"
#include "test_stochastic_sim_fixture.h"
#include "test_widgets_table_support.h"

namespace {

class StDialog : public KR_DLG_StSimulationResults {
 public:
  using KR_DLG_StSimulationResults::KR_DLG_StSimulationResults;
  using KR_DLG_StSimulationResults::m_pcDirectExportRadio;
  using KR_DLG_StSimulationResults::m_pcSimulatorChoice;
  using KR_DLG_StSimulationResults::m_pcSingleTraceRadio;
  using KR_DLG_StSimulationResults::m_nResultPointCount;
};

std::vector<std::string> Lines(const std::string& p_sText) {
  std::vector<std::string> l_vLines;
  size_t l_nStart = 0;
  for (size_t l_nEnd; (l_nEnd = p_sText.find('\n', l_nStart)) != std::string::npos; l_nStart = l_nEnd + 1)
    l_vLines.push_back(p_sText.substr(l_nStart, l_nEnd - l_nStart));
  return l_vLines;
}

}  // namespace

class StSimTest : public RunsDialogTest {
 protected:
  // Birth at rate 10 into P, death at rate 1 per token.
  void BirthDeath() {
    NewNet("Stochastic Petri Net");
    KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P"));
    KR_DS_Node* l_pcBirth = New(wxT("Transition"), wxT("Birth"));
    KR_DS_Node* l_pcDeath = New(wxT("Transition"), wxT("Death"));
    SetCell(l_pcBirth, wxT("FunctionList"), 1, wxT("MassAction(10)"));
    SetCell(l_pcDeath, wxT("FunctionList"), 1, wxT("MassAction(1)"));
    Connect(wxT("Edge"), l_pcBirth, l_pcP, wxT("1"));
    Connect(wxT("Edge"), l_pcP, l_pcDeath, wxT("1"));
  }
  StDialog* OpenDialog() {
    auto* l_pcDialog = new StDialog(m_pcGraph, nullptr);
    l_pcDialog->Show();
    Settle();
    SetOption(l_pcDialog, wxT("Seed"), wxT("20261217"));
    korvel_test::TakeShownDialogs();
    return l_pcDialog;
  }
  void Close(StDialog* p_pcDialog) {
    p_pcDialog->Destroy();
    Flush();
  }
  // An entry of the state property menu the dialog's button pops up.
  static void ChooseStateMenu(StDialog* p_pcDialog, int p_nId) {
    wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
    l_cEvent.SetEventObject(p_pcDialog);
    p_pcDialog->ProcessWindowEvent(l_cEvent);
  }
  // The birth-death net's dialog after three runs to time 5; null when the runs did not end.
  StDialog* ThreeRunsOfBirthDeath() {
    BirthDeath();
    StDialog* l_pcDialog = OpenDialog();
    SetInterval(l_pcDialog, wxT("0"), wxT("5"), wxT("5"));
    SetOption(l_pcDialog, wxT("RunCount"), wxT("3"));
    return RunToEnd(l_pcDialog) ? l_pcDialog : nullptr;
  }
};

TEST_F(StSimTest, ThreeRunsToTheFinalEventShowTheirMean) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("5"), wxT("5"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("3"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Start Simulation"));
  krsim::Simulator* l_pcSim = l_pcDialog->GetSimulator();
  EXPECT_EQ(l_pcSim->GetFinishedRunCount(), 3u);
  EXPECT_FALSE(l_pcSim->IsSimulationRunning());
  EXPECT_EQ(l_pcDialog->m_nResultPointCount, 6);
  const krsim::ResultMatrix l_aadMean = Divided(l_pcSim->GetResultMatrix(), 3);
  ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), 6u);
  for (size_t l_nRow = 0; l_nRow < 6; ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    ASSERT_EQ(l_pcDialog->GetResultMatrix()[l_nRow].size(), 1u);
    EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix()[l_nRow][0], l_aadMean[l_nRow][0]);
  }
  // The sums are not what the view shows: three runs near 10 sum to about 30.
  EXPECT_GT(l_pcSim->GetResultMatrix().back()[0], l_pcDialog->GetResultMatrix().back()[0] * 2);
  Close(l_pcDialog);
}

TEST_F(StSimTest, AnAbortAveragesTheRunsFinishedAndTheSimulatorStaysDuringTheRun) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("50"), wxT("10"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("1000000"));
  krsim::Simulator* l_pcSim = l_pcDialog->GetSimulator();
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(l_pcDialog->IsRunActive());
  EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Abort Simulation"));
  ASSERT_TRUE(WaitFor([&] { return l_pcDialog->GetWorker()->GetCurrentRun() >= 3; }));

  // Choosing another simulator now is put back; the worker keeps its simulator.
  l_pcDialog->m_pcSimulatorChoice->SetSelection(1);
  wxCommandEvent l_cChoose(wxEVT_CHOICE, KR_ID_CHOICE_STSIMULATOR);
  l_cChoose.SetEventObject(l_pcDialog->m_pcSimulatorChoice);
  l_pcDialog->ProcessWindowEvent(l_cChoose);
  EXPECT_EQ(l_pcDialog->GetSimulator(), l_pcSim);
  EXPECT_EQ(l_pcDialog->m_pcSimulatorChoice->GetSelection(), 0);

  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(WaitFor([&] { return !l_pcDialog->IsRunActive(); }));
  const unsigned long l_nFinished = l_pcSim->GetFinishedRunCount();
  EXPECT_GE(l_nFinished, 3u);
  EXPECT_LT(l_nFinished, 1000000u);
  // The last point is written by finished runs only; its mean divides by them, not by the runs
  // asked for.
  const double l_dMean = l_pcSim->GetResultMatrix().back()[0] / double(l_nFinished);
  EXPECT_GT(l_dMean, 3.0);
  EXPECT_DOUBLE_EQ(l_pcDialog->GetResultMatrix().back()[0], l_dMean);
  EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Start Simulation"));

  // Idle again, the choice takes effect, with the dialog's own options.
  l_pcDialog->m_pcSimulatorChoice->SetSelection(1);
  l_pcDialog->ProcessWindowEvent(l_cChoose);
  EXPECT_NE(dynamic_cast<krsim::TauLeaping*>(l_pcDialog->GetSimulator()), nullptr);
  EXPECT_NE(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate")), nullptr);
  Close(l_pcDialog);
}

TEST_F(StSimTest, InvalidIntervalsGetTheirMessageAndStartNothing) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  const std::string l_sEnd = "The interval end value must be non-negative real number > 0. The inputed value is invalid.";
  const std::string l_sStart =
      "The interval start value must be smaller than the interval end value. The inputed values are invalid.";
  const std::string l_sSplit = "The output interval count value must be positive real number. The inputed value is "
                               "invalid.";
  struct Case {
    const wxChar *start, *end, *splitting;
    std::string message;
  } const l_aCases[] = {{wxT("0"), wxT("0"), wxT("10"), l_sEnd},      {wxT("0"), wxT("-5"), wxT("10"), l_sEnd},
                        {wxT("0"), wxT("ten"), wxT("10"), l_sEnd},    {wxT("0"), wxT("inf"), wxT("10"), l_sEnd},
                        {wxT("5"), wxT("5"), wxT("10"), l_sStart},    {wxT("-1"), wxT("5"), wxT("10"), l_sStart},
                        {wxT("x"), wxT("5"), wxT("10"), l_sStart},    {wxT("0"), wxT("5"), wxT("0"), l_sSplit},
                        {wxT("0"), wxT("5"), wxT("2.5"), l_sSplit},   {wxT("0"), wxT("5"), wxT("-3"), l_sSplit}};
  KR_DS_Attribute* l_pcStored = Settings()->GetAttribute(wxT("interval end"));
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(std::string(wxString(l_cCase.start).utf8_string()) + " " + wxString(l_cCase.end).utf8_string() +
                 " " + wxString(l_cCase.splitting).utf8_string());
    SetInterval(l_pcDialog, l_cCase.start, l_cCase.end, l_cCase.splitting);
    // The net keeps the last whole interval the fields showed as they were typed; the refused
    // start adds nothing to it.
    const wxString l_sStoredBefore = l_pcStored->GetValueString();
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    EXPECT_FALSE(l_pcDialog->IsRunActive());
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Error");
    EXPECT_EQ(l_vShown[0].message, l_cCase.message);
    EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Start Simulation"));
    EXPECT_EQ(l_pcStored->GetValueString(), l_sStoredBefore);
  }
  // A valid interval is stored in the net as typed.
  SetInterval(l_pcDialog, wxT("1"), wxT("11"), wxT("10"));
  ASSERT_TRUE(l_pcDialog->InitializeSimulator());
  EXPECT_EQ(Settings()->GetAttribute(wxT("interval start"))->GetValueString(), wxT("1"));
  EXPECT_EQ(l_pcStored->GetValueString(), wxT("11"));
  EXPECT_EQ(Settings()->GetAttribute(wxT("output step"))->GetValueString(), wxT("10"));
  EXPECT_DOUBLE_EQ(l_pcDialog->GetSimulator()->m_dOutputStep, 1.0);
  EXPECT_EQ(l_pcDialog->m_nResultPointCount, 11);
  Close(l_pcDialog);
}

TEST_F(StSimTest, TheSimulatorAndItsOptionsAreKeptInTheNet) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  l_pcDialog->m_pcSimulatorChoice->SetSelection(1);
  wxCommandEvent l_cChoose(wxEVT_CHOICE, KR_ID_CHOICE_STSIMULATOR);
  l_pcDialog->ProcessWindowEvent(l_cChoose);
  SetOption(l_pcDialog, wxT("RunCount"), wxT("7"));
  SetOption(l_pcDialog, wxT("Refreshrate"), wxT("250"));
  Close(l_pcDialog);
  EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(), wxT("1"));
  const auto l_vRows = GetOptionRows();
  EXPECT_NE(std::find(l_vRows.begin(), l_vRows.end(), std::make_pair(wxString(wxT("RunCount")), wxString(wxT("7")))),
            l_vRows.end());
  EXPECT_TRUE(m_pcDoc->IsModified());

  // A stored table of another length: the rows whose names match are restored.
  std::vector<std::pair<wxString, wxString>> l_vShorter{{wxT("Unknown"), wxT("3")}, {wxT("Refreshrate"), wxT("250")},
                                                        {wxT("RunCount"), wxT("7")}};
  SetOptionRows(l_vShorter);
  l_pcDialog = OpenDialog();
  EXPECT_EQ(l_pcDialog->m_pcSimulatorChoice->GetSelection(), 1);
  EXPECT_NE(dynamic_cast<krsim::TauLeaping*>(l_pcDialog->GetSimulator()), nullptr);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("RunCount"))->GetValue(), wxT("7"));
  EXPECT_EQ(l_pcDialog->GetRefreshRate(), 5000);  // the dialog's own period
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->GetValue(), wxT("250"));
  Close(l_pcDialog);

  // An index no simulator has makes Gillespie, and the choice says so.
  Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxT("9"), true);
  l_pcDialog = OpenDialog();
  EXPECT_NE(dynamic_cast<krsim::Gillespie*>(l_pcDialog->GetSimulator()), nullptr);
  EXPECT_EQ(l_pcDialog->m_pcSimulatorChoice->GetSelection(), 0);
  Close(l_pcDialog);
}

TEST_F(StSimTest, DirectAndSingleTraceExportsWriteTheirLines) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  ShowAllCurves(l_pcDialog);
  SetInterval(l_pcDialog, wxT("0"), wxT("2"), wxT("4"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("2"));
  const std::string l_sFile = m_cDir.file("out.csv");

  // Averages: the header and one line per output point.
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(l_sFile));
  l_pcDialog->m_pcDirectExportRadio->SetValue(true);
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  std::vector<std::string> l_vLines = Lines(korvel_test::ReadFile(l_sFile));
  ASSERT_EQ(l_vLines.size(), 6u);
  EXPECT_EQ(l_vLines[0], "Time,P");
  EXPECT_EQ(l_vLines[1], "0,0");
  EXPECT_EQ(l_vLines[5].substr(0, 2), "2,");
  EXPECT_DOUBLE_EQ(std::stod(l_vLines[5].substr(2)), l_pcDialog->GetResultMatrix()[4][0]);

  // Single traces: each run's block after its header.
  l_pcDialog->m_pcSingleTraceRadio->SetValue(true);
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  l_vLines = Lines(korvel_test::ReadFile(l_sFile));
  ASSERT_EQ(l_vLines.size(), 13u);
  EXPECT_EQ(l_vLines[0], "Time,P");
  EXPECT_EQ(l_vLines[1], "--- run: 0 ---");
  EXPECT_EQ(l_vLines[2], "0,0");
  EXPECT_EQ(l_vLines[7], "--- run: 1 ---");
  EXPECT_EQ(l_vLines[12].substr(0, 2), "2,");

  // With the library's threads no single run comes back: refused before anything starts.
  korvel_test::TakeShownDialogs();
  korvel_test::WriteFile(l_sFile, "kept\n");
  SetOption(l_pcDialog, wxT("ThreadCount"), wxT("2"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_FALSE(l_pcDialog->IsRunActive());
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Single trace export");
  EXPECT_EQ(korvel_test::ReadFile(l_sFile), "kept\n");
  Close(l_pcDialog);
}

TEST_F(StSimTest, ATransitionViewShowsTheRatesOfAllTransitions) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  ASSERT_TRUE(l_pcDialog->AddView(wxT("Rates")));
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  l_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Transition"), true);
  korvel_test::CurveTable(l_pcView)->Clear();
  l_pcDialog->InitializeEmptyView(l_pcView);
  const std::vector<std::string> l_vRows = korvel_test::CurveRows(l_pcView);
  ASSERT_EQ(l_vRows.size(), 2u);
  EXPECT_EQ(l_vRows[0].substr(0, 14), "0|Unfolded|1|#");
  EXPECT_EQ(l_vRows[1].substr(l_vRows[1].rfind('|')), "|Death");
  SetInterval(l_pcDialog, wxT("0"), wxT("5"), wxT("5"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("2"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  const krsim::ResultMatrix l_aadRates = Divided(l_pcDialog->GetSimulator()->GetRateResultMatrix(), 2);
  ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), l_aadRates.size());
  EXPECT_EQ(l_pcDialog->GetResultMatrix().back(), l_aadRates.back());
  EXPECT_EQ(l_pcDialog->GetResultMatrix().back().size(), 2u);
  Close(l_pcDialog);
}

TEST_F(StSimTest, ScreenshotAfterARunShowsTheCurve) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  ShowAllCurves(l_pcDialog);
  korvel_test::CurveTable(l_pcDialog->GetCurrentView())->SetCell(0, 3u, wxT("#FF0000"));
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("100"));
  SetOption(l_pcDialog, wxT("RunCount"), wxT("20"));
  ASSERT_TRUE(RunToEnd(l_pcDialog));
  EXPECT_GT(Screenshot(l_pcDialog, "stochastic_sim", *wxRED), 100u);
  Close(l_pcDialog);
}

TEST_F(StSimTest, StatePropertiesAreCheckedOnTheAveragesAndACancelledEntryKeepsThem) {
  StDialog* l_pcDialog = ThreeRunsOfBirthDeath();
  ASSERT_NE(l_pcDialog, nullptr);
  KR_DS_StateProperties* l_pcProperties = l_pcDialog->GetStateProperties();
  l_pcProperties->SetText(wxT("P > 15; P > 5"));
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  wxCommandEvent l_cEnter(wxEVT_MENU, KR_ID_MENU_ENTER_AP_FORMULAE);
  l_pcDialog->ProcessWindowEvent(l_cEnter);
  EXPECT_EQ(l_pcProperties->GetText(), wxT("P > 15; P > 5"));
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "AP Formulae");

  wxCommandEvent l_cCheck(wxEVT_MENU, KR_ID_MENU_CHECK_AP_FORMULAE);
  l_pcDialog->ProcessWindowEvent(l_cCheck);
  ASSERT_EQ(l_pcProperties->GetResults().size(), 2u);
  // The sums of three runs pass 15 soon; their mean, about 10, never does.
  EXPECT_GT(l_pcDialog->GetSimulator()->GetResultMatrix().back()[0], 15.0);
  EXPECT_EQ(l_pcProperties->GetResults()[0], 0.0);
  EXPECT_EQ(l_pcProperties->GetResults()[1], 1.0);
  Close(l_pcDialog);
}

// "P > 15 P > 5" lacks its ";": it was read as "P > 15" alone, and Check State Property counted
// that one property as if it were what was typed. Entered through Enter State Property, the
// text is refused in a box over the dialog that says where reading stopped and what was
// expected; Check says so again and counts nothing. Mended, both properties are counted: the
// mean of P, about 10 (birth at 10, death at 1 per token), passes 5 and never 15.
TEST_F(StSimTest, AStatePropertyWithLeftOverTextIsRefusedInABoxOverTheDialogAndCountsNothing) {
  StDialog* l_pcDialog = ThreeRunsOfBirthDeath();
  ASSERT_NE(l_pcDialog, nullptr);
  KR_DS_StateProperties* l_pcProperties = l_pcDialog->GetStateProperties();
  widgets_test::PromptAnswers l_cTyped;
  const auto l_fMenu = [l_pcDialog](int p_nId) { ChooseStateMenu(l_pcDialog, p_nId); };
  const std::string l_sWhy =
      "The state property \"P > 15 P > 5\" cannot be read. Reading stopped at character 8, before \"P > 5\": \";\" "
      "between two formulas is expected there.";
  l_cTyped.m_dAnswers.push_back("P > 15 P > 5");
  korvel_test::TakeShownDialogs();
  l_fMenu(KR_ID_MENU_ENTER_AP_FORMULAE);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "AP Formulae");
  EXPECT_EQ(l_vShown[0].message.rfind(l_sWhy, 0), 0u) << l_vShown[0].message;
  EXPECT_EQ(l_pcProperties->GetText(), wxT("P > 15 P > 5"));

  l_fMenu(KR_ID_MENU_CHECK_AP_FORMULAE);
  l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message.rfind(l_sWhy, 0), 0u) << l_vShown[0].message;
  EXPECT_TRUE(l_pcProperties->GetResults().empty());

  l_cTyped.m_dAnswers.push_back("P > 15; P > 5");
  l_fMenu(KR_ID_MENU_ENTER_AP_FORMULAE);
  l_fMenu(KR_ID_MENU_CHECK_AP_FORMULAE);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(l_pcProperties->GetResults(), (std::vector<double>{0.0, 1.0}));
  Close(l_pcDialog);
}

// A state property nested too deeply for the grammar (which calls itself for each bracket) or
// for the walks over its tree, typed through Enter State Property or loaded through Load State
// Property, is refused in a box saying why, and the dialog goes on: a property that reads is
// counted after it.
TEST_F(StSimTest, AStatePropertyNestedTooDeeplyIsRefusedInABoxTypedOrLoaded) {
  StDialog* l_pcDialog = ThreeRunsOfBirthDeath();
  ASSERT_NE(l_pcDialog, nullptr);
  KR_DS_StateProperties* l_pcProperties = l_pcDialog->GetStateProperties();
  widgets_test::PromptAnswers l_cTyped;
  const auto l_fMenu = [l_pcDialog](int p_nId) { ChooseStateMenu(l_pcDialog, p_nId); };
  std::string l_sChain = "P > 0";
  for (int l_n = 0; l_n < 50000; ++l_n) l_sChain += " & P > 0";
  const struct {
    const char* m_pchCase;
    std::string m_sText;
    const char* m_pchWhy;
  } l_aCases[] = {
      {"brackets", std::string(20000, '(') + "P > 0" + std::string(20000, ')'),
       "The formula nests more than 100 brackets inside one another, from character 101 on."},
      {"a chain of operations", l_sChain, "The formula is nested too deeply: more than 2000 operations inside one another."},
  };
  for (const auto& l_rCase : l_aCases)
    for (bool l_bLoaded : {false, true}) {
      SCOPED_TRACE(std::string(l_rCase.m_pchCase) + (l_bLoaded ? ", loaded" : ", typed"));
      korvel_test::TakeShownDialogs();
      if (l_bLoaded) {
        const std::string l_sPath = m_cDir.file("deep.ap");
        korvel_test::WriteFile(l_sPath, l_rCase.m_sText);
        korvel_test::PushFileAnswer(l_sPath);
        l_fMenu(KR_ID_MENU_LOAD_AP_FORMULAE);
      } else {
        l_cTyped.m_dAnswers.push_back(l_rCase.m_sText);
        l_fMenu(KR_ID_MENU_ENTER_AP_FORMULAE);
      }
      std::vector<korvel_test::ShownDialog> l_vShown;
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
        if (l_rShown.title != "Choose a file to open") l_vShown.push_back(l_rShown);
      ASSERT_EQ(l_vShown.size(), 1u);
      EXPECT_EQ(l_vShown[0].title, "AP Formulae");
      EXPECT_NE(l_vShown[0].message.find(std::string("cannot be read. ") + l_rCase.m_pchWhy), std::string::npos)
          << l_vShown[0].message;
      EXPECT_LT(l_vShown[0].message.size(), 400u);
    }
  l_cTyped.m_dAnswers.push_back("P > 15; P > 5");
  l_fMenu(KR_ID_MENU_ENTER_AP_FORMULAE);
  l_fMenu(KR_ID_MENU_CHECK_AP_FORMULAE);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(l_pcProperties->GetResults(), (std::vector<double>{0.0, 1.0}));
  Close(l_pcDialog);
}

TEST_F(StSimTest, OpenedModallyFromElsewhereItShowsAndKeepsItsSettings) {
  BirthDeath();
  Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxT("3"), true);
  EXPECT_EQ(KR_DLG_StSimulationResults::ShowModalFor(nullptr, m_pcGraph), wxID_CANCEL);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  EXPECT_EQ(l_vShown[0].title, "Simulation results");
  Flush();
  EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(), wxT("3"));
  // Options at the values the net gave them are not written into a net that had none.
  EXPECT_TRUE(GetOptionRows().empty());
}

TEST_F(StSimTest, EveryModifyButtonOpensItsEditor) {
  BirthDeath();
  StDialog* l_pcDialog = OpenDialog();
  struct Case {
    int id;
    const char* title;
  };
  const Case l_aCases[] = {{KR_ID_BUTTON_STMARKING_SETS, "Marking overview"},
                           {KR_ID_BUTTON_STFUNCTION_SETS, "Function overview"},
                           {KR_ID_BUTTON_STWEIGHT_SETS, "Function overview"},
                           {KR_ID_BUTTON_STDELAY_SETS, "Lists overview"},
                           {KR_ID_BUTTON_STSCHEDULE_SETS, "Lists overview"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.title);
    wxWindow* l_pcButton = l_pcDialog->FindWindow(l_rCase.id);
    ASSERT_NE(l_pcButton, nullptr);
    EXPECT_TRUE(l_pcButton->IsEnabled());
    korvel_test::TakeShownDialogs();
    korvel_test::Press(l_pcDialog, l_rCase.id);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, l_rCase.title);
  }
  Close(l_pcDialog);
}
