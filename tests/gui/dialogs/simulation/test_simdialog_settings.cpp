// What the simulation dialog keeps in and takes from the net: the simulator and its option values
// in "Simulation Properties", the options dialog that edits them, the constants handed to the
// simulator as parameters, and marking sets made from results.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Options.h"
#include "test_simdialog_fixture.h"

using korvel_test::RecordingSimulator;
using korvel_test::SimCalls;
using korvel_test::TakeShownDialogs;
using korvel_test::TestSimDialog;
// Option names paired with their value texts. A vector and not a map, because the tests compare
// the order of the options as well as their values.
typedef std::vector<std::pair<wxString, wxString>> Rows;

namespace {

// Reads the options in the order in which the simulator lists them, so that one comparison with a
// Rows literal checks count, order and values together. The simulator pointer is used unchecked
// and must not be null.
Rows OptionValues(krsim::Simulator* p_pcSimulator) {
  Rows l_v;
  for (const krsim::Option* l_pcOption : p_pcSimulator->GetSimulatorOptions()->GetOptions())
    l_v.emplace_back(l_pcOption->GetName(), l_pcOption->GetValue());
  return l_v;
}

// What simulator 0 holds in a dialog before stored rows are applied. StepSize, Method and Verbose
// belong to the simulator itself; the last two rows come from the dialog, since a
// RecordingSimulator made without one, as in the options dialog test below, does not have them.
const Rows kDefaults0 = {{wxT("StepSize"), wxT("0.001")},
                         {wxT("Method"), wxT("Heun")},
                         {wxT("Verbose"), wxT("0")},
                         {wxT("InBetweenVisualization"), wxT("1")},
                         {wxT("Refreshrate"), wxT("5000")}};

}  // namespace

// Goes round the whole loop for each case: settings are written into the net, a dialog restores
// them into its simulator, and its destruction writes them back. Rows are matched by name, so a
// stored row such as "Gone" is ignored and has vanished from the table after saving, while an
// option without a stored row keeps its default.
TEST_F(SimDialogTest, StoredOptionsAreRestoredByNameAndSavedInListOrder) {
  Open();
  // m_vWant is used twice, for the simulator's options after restoring and for the stored rows
  // after closing. m_nIndex is the simulator expected to be made, which differs from m_pchIndex
  // when that text is no number: "fast" ends as 0.
  struct Case {
    const char* m_pchName;
    const char* m_pchIndex;
    Rows m_vStored;
    int m_nIndex;
    Rows m_vWant;
  } l_aCases[] = {
      {"every row matches", "0",
       {{wxT("StepSize"), wxT("0.5")}, {wxT("Method"), wxT("Euler")}, {wxT("Verbose"), wxT("1")},
        {wxT("InBetweenVisualization"), wxT("0")}, {wxT("Refreshrate"), wxT("250")}},
       0,
       {{wxT("StepSize"), wxT("0.5")}, {wxT("Method"), wxT("Euler")}, {wxT("Verbose"), wxT("1")},
        {wxT("InBetweenVisualization"), wxT("0")}, {wxT("Refreshrate"), wxT("250")}}},
      // Rows of another library version: one option more, one fewer, another order.
      {"counts differ", "0",
       {{wxT("Refreshrate"), wxT("750")}, {wxT("Gone"), wxT("x")}, {wxT("StepSize"), wxT("2")}},
       0,
       {{wxT("StepSize"), wxT("2")}, {wxT("Method"), wxT("Heun")}, {wxT("Verbose"), wxT("0")},
        {wxT("InBetweenVisualization"), wxT("1")}, {wxT("Refreshrate"), wxT("750")}}},
      {"one name differs", "0",
       {{wxT("StepWidth"), wxT("0.5")}, {wxT("Method"), wxT("Kutta")}, {wxT("Verbose"), wxT("1")},
        {wxT("InBetweenVisualization"), wxT("0")}, {wxT("Refreshrate"), wxT("250")}},
       0,
       {{wxT("StepSize"), wxT("0.001")}, {wxT("Method"), wxT("Kutta")}, {wxT("Verbose"), wxT("1")},
        {wxT("InBetweenVisualization"), wxT("0")}, {wxT("Refreshrate"), wxT("250")}}},
      // A hand-edited or hostile file: values the options do not take keep their defaults.
      {"values out of range", "0",
       {{wxT("StepSize"), wxT("1e9")}, {wxT("Method"), wxT("Simpson")}, {wxT("Verbose"), wxT("yes")},
        {wxT("Refreshrate"), wxT("-1")}, {wxT("InBetweenVisualization"), wxT("0")}},
       0, {{wxT("StepSize"), wxT("0.001")}, {wxT("Method"), wxT("Heun")}, {wxT("Verbose"), wxT("0")},
           {wxT("InBetweenVisualization"), wxT("0")}, {wxT("Refreshrate"), wxT("5000")}}},
      {"another simulator", "1",
       {{wxT("Note"), wxT("fast")}},
       1,
       {{wxT("StepSize"), wxT("0.001")}, {wxT("Method"), wxT("Heun")}, {wxT("Verbose"), wxT("0")},
        {wxT("Note"), wxT("fast")}, {wxT("InBetweenVisualization"), wxT("1")}, {wxT("Refreshrate"), wxT("5000")}}},
      {"an index that is no number", "fast", {}, 0, kDefaults0},
  };
  // The cases share one net, so an iteration has to overwrite everything the previous dialog
  // stored: index, rows, call log and modified flag.
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxString::FromUTF8(l_cCase.m_pchIndex), false);
    SetOptionRows(l_cCase.m_vStored);
    // The call log outlives a single dialog. Without clearing it, front() below would still be the
    // creation logged in an earlier case.
    SimCalls().clear();
    // Reset after the settings are written, so that the modification found at the end comes from
    // the dialog and not from this preparation.
    m_pcDoc->Modify(false);
    auto* l_pcDialog = new TestSimDialog(m_pcGraph);
    EXPECT_EQ(l_pcDialog->m_nLoaded, l_cCase.m_nIndex);
    EXPECT_EQ(SimCalls().front(), "CreateSimulator " + std::to_string(l_cCase.m_nIndex));
    EXPECT_EQ(OptionValues(l_pcDialog->GetSimulator()), l_cCase.m_vWant);
    // The destructor stores the index and every option in list order.
    l_pcDialog->m_nSelected = 1 - l_cCase.m_nIndex;
    // wxWidgets puts off the deletion of a top-level window, so the destructor has not run yet
    // when Destroy returns. The stored settings may be read only after Flush.
    l_pcDialog->Destroy();
    Flush();
    // The selection was switched to the other of two simulators, so 0 is stored as 1 and 1 as 0.
    // The rows saved with it are still those of the simulator that was made, not of the newly
    // selected one.
    EXPECT_EQ(Settings()->GetAttribute(wxT("simulator"))->GetValueString(),
              wxString::Format(wxT("%d"), 1 - l_cCase.m_nIndex));
    EXPECT_EQ(GetOptionRows(), l_cCase.m_vWant);
    // The stored index changes in every case, so the net counts as modified even in the first
    // case, where the option rows come back just as they were.
    EXPECT_TRUE(m_pcDoc->IsModified());
  }
  // Settings stored as they were leave the net unmodified.
  Settings()->GetAttribute(wxT("simulator"))->SetValueString(wxT("0"), false);
  // These rows equal what the destructor would write in content and in order, and index 0 is the
  // simulator that gets made, so saving has nothing to change.
  SetOptionRows(kDefaults0);
  m_pcDoc->Modify(false);
  (new TestSimDialog(m_pcGraph))->Destroy();
  Flush();
  EXPECT_EQ(GetOptionRows(), kDefaults0);
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// Takes two pieces of the settings away, one after the other, on the same net. m_nLoaded tells the
// outcomes apart: -1 reports the missing table, while a missing index counts as 0.
TEST_F(SimDialogTest, MissingSettingsCreateTheFirstSimulatorOrReportTheMissingTable) {
  Open();
  KR_DS_Metadata* l_pcSettings = Settings();
  // No option table: -1, the simulator is still made and nothing is restored.
  delete l_pcSettings->RemoveAttribute(OptionRows());
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  EXPECT_EQ(l_pcDialog->m_nLoaded, -1);
  EXPECT_TRUE(l_pcDialog->IsError());
  // The defaults include the dialog's own two options, so these are added even when loading ends
  // with an error.
  EXPECT_EQ(OptionValues(l_pcDialog->GetSimulator()), kDefaults0);
  // The destructor works on the settings too, so this dialog has to be gone before the next
  // attribute is taken out of them.
  l_pcDialog->Destroy();
  Flush();

  // No index: the first simulator, with the dialog's own options all the same.
  delete l_pcSettings->RemoveAttribute(l_pcSettings->GetAttribute(wxT("simulator")));
  SimCalls().clear();
  l_pcDialog = new TestSimDialog(m_pcGraph);
  EXPECT_EQ(l_pcDialog->m_nLoaded, 0);
  // The whole log is compared here, not just its first entry: one simulator is made, and no second
  // attempt follows.
  EXPECT_EQ(SimCalls(), (std::vector<std::string>{"CreateSimulator 0"}));
  EXPECT_EQ(OptionValues(l_pcDialog->GetSimulator()), kDefaults0);
  l_pcDialog->Destroy();
  Flush();
}

// Needs no window, because CheckValue works on an option and a text alone. The bounds 1e-12 and
// 1e6 are themselves accepted, while 1e-13 and 1000001 lie just outside. Blanks around a number
// are allowed, trailing letters are not. "nan" deserves its own row: it can be read as a number,
// yet it compares false with both bounds.
TEST(SimDialogOptions, NumberOptionsTakeOnlyNumbersWithinTheirBounds) {
  RecordingSimulator l_cSim(0);
  const krsim::Option& l_cStep = *l_cSim.GetSimulatorOptions()->GetOption(wxT("StepSize"));
  const std::pair<const char*, bool> l_aTexts[] = {{"0.5", true},  {"1e-12", true}, {"1e6", true},  {" 2 ", true},
                                                   {"1e-13", false}, {"1000001", false}, {"abc", false},
                                                   {"", false},     {"nan", false},   {"2x", false}};
  for (const auto& l_text : l_aTexts) {
    SCOPED_TRACE(l_text.first);
    wxString l_sMessage;
    EXPECT_EQ(KR_DLG_SimulationProperties::CheckValue(l_cStep, wxString::FromUTF8(l_text.first), &l_sMessage),
              l_text.second);
    if (!l_text.second) {
      // The message names the option by its label "Step size", not by its key "StepSize", and
      // prints the bounds in short form, 1e6 as 1e+06.
      EXPECT_EQ(l_sMessage, wxT("Invalid input. The value of Step size Should be between 1e-12 and 1e+06"));
    }
  }
}

// One dialog goes through a refused OK, an accepted OK and a Cancel, and the option values are
// compared after each. A second dialog then covers the case without a simulator.
TEST_F(SimDialogTest, TheOptionsDialogWritesAllValuesOrNone) {
  RecordingSimulator l_cSim(0);
  krsim::SimulatorOptions* l_pcOptions = l_cSim.GetSimulatorOptions();
  l_pcOptions->GetOption(wxT("Method"))->SetValue(wxT("Simpson"));  // not offered: no selection
  l_pcOptions->GetOption(wxT("Verbose"))->SetValue(wxT("yes"));     // no integer: not ticked
  // A fourth option with a lower bound of 0. Being last in the list, it gives the test a field
  // that can fail after the others have passed.
  l_pcOptions->AddOption(1, wxT("Refreshrate"), wxT("5000"), wxT("Refresh rate(ms)"), 0);
  auto* l_pcDialog = new KR_DLG_SimulationProperties(&l_cSim, nullptr, wxT("Simulation Properties"));
  const std::vector<wxWindow*>& l_apcControls = l_pcDialog->GetOptionControls();
  ASSERT_EQ(l_apcControls.size(), 4u);
  // The controls stand in the order of the options. A cast gives null if an option got another
  // kind of control, which the assertion below catches before the pointers are used.
  auto* l_pcStep = dynamic_cast<wxTextCtrl*>(l_apcControls[0]);
  auto* l_pcMethod = dynamic_cast<wxChoice*>(l_apcControls[1]);
  auto* l_pcVerbose = dynamic_cast<wxCheckBox*>(l_apcControls[2]);
  auto* l_pcRate = dynamic_cast<wxTextCtrl*>(l_apcControls[3]);
  ASSERT_TRUE(l_pcStep && l_pcMethod && l_pcVerbose && l_pcRate);
  EXPECT_EQ(l_pcMethod->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(l_pcMethod->GetCount(), 3u);
  EXPECT_FALSE(l_pcVerbose->GetValue());
  l_pcDialog->Show();
  Settle();

  // The faulty field comes after others the user edited: none of them is written.
  l_pcStep->ChangeValue(wxT("0.25"));
  l_pcVerbose->SetValue(true);
  // A dialog that checked and wrote field by field would have stored 0.25 and 1 by the time it
  // reached this one.
  l_pcRate->ChangeValue(wxT("-3"));
  // Discards what was recorded so far, so that the count of one below refers to this OK alone.
  TakeShownDialogs();
  // The event is handed straight to the dialog in place of a click. It is handled before
  // ProcessWindowEvent returns, so the results can be checked at once.
  wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
  l_pcDialog->ProcessWindowEvent(l_cOk);
  std::vector<korvel_test::ShownDialog> l_vShown = TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Default caption");
  EXPECT_EQ(l_vShown[0].message, "Invalid input. The value of Refresh rate(ms) Should be between 0 and 2.14748e+09");
  EXPECT_TRUE(l_pcDialog->IsShown());
  // Even the texts that the controls could not show, "Simpson" and "yes", are still there as they
  // were.
  EXPECT_EQ(OptionValues(&l_cSim), (Rows{{wxT("StepSize"), wxT("0.001")}, {wxT("Method"), wxT("Simpson")},
                                         {wxT("Verbose"), wxT("yes")}, {wxT("Refreshrate"), wxT("5000")}}));

  l_pcRate->ChangeValue(wxT("0"));  // the bound itself is taken
  l_pcDialog->ProcessWindowEvent(l_cOk);
  EXPECT_TRUE(TakeShownDialogs().empty());
  EXPECT_FALSE(l_pcDialog->IsShown());
  EXPECT_EQ(l_pcDialog->GetReturnCode(), wxID_OK);
  // Nothing chosen in the list keeps its value rather than blanking it.
  EXPECT_EQ(OptionValues(&l_cSim), (Rows{{wxT("StepSize"), wxT("0.25")}, {wxT("Method"), wxT("Simpson")},
                                         {wxT("Verbose"), wxT("1")}, {wxT("Refreshrate"), wxT("0")}}));

  // Cancel writes nothing.
  l_pcStep->ChangeValue(wxT("0.75"));
  l_pcDialog->Show();
  wxCommandEvent l_cCancel(wxEVT_BUTTON, wxID_CANCEL);
  l_pcDialog->ProcessWindowEvent(l_cCancel);
  EXPECT_EQ(l_pcDialog->GetReturnCode(), wxID_CANCEL);
  // 0.25 is what the accepted OK wrote; the 0.75 typed afterwards is dropped.
  EXPECT_EQ(l_pcOptions->GetOption(wxT("StepSize"))->GetValue(), wxT("0.25"));
  l_pcDialog->Destroy();

  // Without a simulator there are only the buttons, and OK writes nothing.
  auto* l_pcEmpty = new KR_DLG_SimulationProperties(nullptr, nullptr, wxT("Simulation Properties"));
  EXPECT_TRUE(l_pcEmpty->GetOptionControls().empty());
  l_pcEmpty->Show();
  l_pcEmpty->ProcessWindowEvent(l_cOk);
  EXPECT_EQ(l_pcEmpty->GetReturnCode(), wxID_OK);
  l_pcEmpty->Destroy();
}

// Follows constants from the net to the simulator: the groups yield one set choice each, the
// active set of a constant supplies an expression, and its value is passed on beside the name.
// Names and values are parallel lists in the order in which the constants were added. The last
// argument of AddConstant is the index of the active set.
TEST_F(SimDialogTest, ConstantsBecomeParametersOfTheActiveSetsWithEveryDigit) {
  Open();
  // The exact lists compared below may hold nothing but the constants added here.
  m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->RemoveAll();
  // Values are expressions and not just numbers: set S1 is active, so 2*3 arrives as 6.
  AddConstant(wxT("k_int"), wxT("A"), wxT("int"), {{wxT("S1"), wxT("2*3")}, {wxT("S2"), wxT("7")}}, 0);
  // 1/3000000 is about 3.3e-7. Passed on as a text with six decimals, it would arrive as 0.
  AddConstant(wxT("k_tiny"), wxT("A"), wxT("double"), {{wxT("S1"), wxT("1/3000000")}, {wxT("S2"), wxT("2.5")}}, 0);
  AddConstant(wxT("k_real"), wxT("B"), wxT("double"), {{wxT("Low"), wxT("0.5")}, {wxT("High"), wxT("1.5")}}, 1);
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  // Two constants share group A, so three constants give two groups and two choices.
  EXPECT_EQ(l_pcDialog->GetGroups(), (std::set<wxString>{wxT("A"), wxT("B")}));
  l_pcDialog->Show();
  Settle();
  ASSERT_EQ(l_pcDialog->m_apcSetChoices.size(), 2u);
  ASSERT_EQ(l_pcDialog->m_apcSetAttributes.size(), 2u);
  const std::pair<std::vector<wxString>, int> l_aChoices[] = {{{wxT("S1"), wxT("S2")}, 0},
                                                              {{wxT("Low"), wxT("High")}, 1}};
  for (size_t l_n = 0; l_n < 2; ++l_n) {
    SCOPED_TRACE(l_n);
    wxChoice* l_pcChoice = l_pcDialog->m_apcSetChoices[l_n];
    // GetStrings returns a new array. It is kept in a variable because begin and end taken from
    // two separate calls would belong to different arrays.
    const wxArrayString l_asStrings = l_pcChoice->GetStrings();
    std::vector<wxString> l_asShown(l_asStrings.begin(), l_asStrings.end());
    EXPECT_EQ(l_asShown, l_aChoices[l_n].first);
    EXPECT_EQ(l_pcChoice->GetSelection(), l_aChoices[l_n].second);
  }

  l_pcDialog->LoadParameters();
  krsim::Simulator* l_pcSim = l_pcDialog->GetSimulator();
  EXPECT_EQ(l_pcSim->GetParameterNames(), (std::vector<wxString>{wxT("k_int"), wxT("k_tiny"), wxT("k_real")}));
  // Compared without tolerance on purpose, since a value shortened on its way to the simulator
  // would differ in its last digits.
  EXPECT_EQ(l_pcSim->GetParameterValues(), (std::vector<double>{6, 1.0 / 3000000, 1.5}));
  EXPECT_EQ(l_pcDialog->GetParameterValues().at(wxT("k_tiny")), 1.0 / 3000000);

  // A rate substituted afterwards reads the constant from the registry as it now stands.
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  KR_FunctionPtr l_pcRate = l_pcRegistry->parseFunctionString(wxT("k_tiny*3000000"));
  ASSERT_TRUE(l_pcRate);
  // The multiplication may round, so the product gets a tolerance; the bare constant in the next
  // check must match exactly.
  EXPECT_NEAR(KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcRate, -1.0)(), 1.0, 1e-12);
  EXPECT_EQ(KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcRegistry->parseFunctionString(wxT("k_tiny")), -1.0)(),
            1.0 / 3000000);

  // The other sets, chosen later, are what the next run gets.
  for (KR_DS_Metadata* l_pcConstant : *m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements())
    dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")))->SetActiveList(1);
  // A constant whose value does not parse is passed as 0, with an error line: every name has its
  // value beside it.
  AddConstant(wxT("k_bad"), wxT("B"), wxT("double"), {{wxT("Low"), wxT("1/")}, {wxT("High"), wxT("(")}}, 1);
  korvel_test::LogCapture l_cLog;
  // Loads into the same simulator a second time. The lists are replaced and not extended: four
  // names are expected afterwards, not seven.
  l_pcDialog->LoadParameters();
  EXPECT_EQ(l_pcSim->GetParameterNames(),
            (std::vector<wxString>{wxT("k_int"), wxT("k_tiny"), wxT("k_real"), wxT("k_bad")}));
  // k_int and k_tiny move to their second sets, 7 and 2.5. k_real had its second set active before
  // and stays at 1.5. The "(" of k_bad yields the 0.
  EXPECT_EQ(l_pcSim->GetParameterValues(), (std::vector<double>{7, 2.5, 1.5, 0}));
  EXPECT_TRUE(l_cLog.Contains("The constant k_bad has no value; 0 is passed on"));
}

// Column n of a result row belongs to the n-th place of the class. Row 1 therefore gives 7.25,
// 2.75 and 0.5 to the three places, as a new last row in their marking lists.
TEST_F(SimDialogTest, AResultRowBecomesAMarkingSetOfEveryPlace) {
  Open();
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
  // The matrix below is three columns wide and fits only a net with three continuous places.
  ASSERT_EQ(l_pcPlaces->GetElements()->size(), 3u);
  ASSERT_TRUE(l_pcDialog->GetSimulator()->SetResultMatrix({{10, 0, 0.5}, {7.25, 2.75, 0.5}}));
  m_pcDoc->Modify(false);
  // Places without marking sets: nothing to ask, nothing to add to.
  EXPECT_TRUE(l_pcDialog->IsMarkingSetNameExist(wxT("after")));
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("after"), 1));
  EXPECT_FALSE(m_pcDoc->IsModified());
  // The refusal above was expected; its error state must not carry over into the calls that should
  // succeed.
  l_pcDialog->ResetError();

  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    // Every place gets a list of its own with one set, "Main". Column 0 holds the name of a set
    // and column 1 its value, as the checks below read them.
    auto* l_pcList = new KR_DS_ColListAttribute(wxT("MarkingList"), 5, 2);
    l_pcList->SetCell(l_pcList->AppendEmptyRow(), 0u, wxT("Main"));
    l_pcPlace->AddAttribute(l_pcList);
  }
  EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("after")));

  EXPECT_TRUE(l_pcDialog->AddNewMarkingSet(wxT("after"), 1));
  std::vector<wxString> l_asValues;
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
    ASSERT_EQ(l_pcList->GetRowCount(), 2u);
    EXPECT_EQ(l_pcList->GetCell(l_pcList->GetRowCount() - 1, 0u), wxT("after"));
    l_asValues.push_back(l_pcList->GetCell(l_pcList->GetRowCount() - 1, 1u));
  }
  EXPECT_EQ(l_asValues, (std::vector<wxString>{wxT("7.25"), wxT("2.75"), wxT("0.5")}));
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_TRUE(l_pcDialog->IsMarkingSetNameExist(wxT("after")));
  // Names of marking sets are compared with case.
  EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("After")));

  // Rows that are not there, and rows of another net's width, add nothing anywhere.
  ASSERT_TRUE(l_pcDialog->GetSimulator()->SetResultMatrix({{1, 2}}));
  // The matrix now has one row of two values. Row 0 exists but is too narrow for three places, row
  // 1 lies past the end and -1 before the start.
  for (int l_nRow : {0, 1, -1}) {
    SCOPED_TRACE(l_nRow);
    EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("wrong"), l_nRow));
    // A row refused for its width must not leave the name behind in the places that did have a
    // value.
    EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("wrong")));
  }
  l_pcDialog->Destroy();
}
