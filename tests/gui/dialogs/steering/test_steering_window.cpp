// The steering window: the model built from a hybrid net and from an unfolding, the connect
// window reached through the View menu, the upload to and attachment at the project's steering
// server, run control, steered values, remote settings and the settings dialog.
#include <wx/socket.h>

#include <algorithm>
#include <regex>

#include "GuiFixtures.h"
#include "LogCapture.h"
#include "SteeringWindowFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

TEST_F(SteeringWindowTest, TheHybridNetBecomesParallelListsWithItsArcsConstantsAndInterval) {
  HybridNet();
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::Model> l_pcModel(l_cBuilder.BuildPlain(wxT("hybrid")));
  ASSERT_NE(l_pcModel, nullptr) << l_cBuilder.GetProblem();
  EXPECT_EQ(Texts(*l_pcModel->GetPlaceNames()), std::vector<std::string>({"C1", "C2", "P1", "P2"}));
  EXPECT_EQ(l_pcModel->GetPlaceType(), std::vector<int>({2, 2, 1, 1}));
  EXPECT_EQ(l_pcModel->GetInitialMarking(), std::vector<double>({2.5, 0, 4, 0}));
  EXPECT_EQ(Texts(*l_pcModel->GetTransitionNames()), std::vector<std::string>({"s", "c", "i", "d", "p"}));
  EXPECT_EQ(l_pcModel->GetTransitionTypes(), std::vector<int>({1, 2, 5, 3, 4}));
  EXPECT_EQ(Texts(*l_pcModel->GetAttributeValueVectorString(wxT("TRANSITION_FUNCTIONS"))),
            std::vector<std::string>({"MassAction(0.5)", "MassAction(k)", "2", "7", "FixedTimedFiring_Periodic(0,10,_SimEnd)"}));
  EXPECT_EQ(Texts(*l_pcModel->GetParameterNames()), std::vector<std::string>({"k"}));
  EXPECT_EQ(l_pcModel->GetCurrentParameterValues(), std::vector<double>({3}));
  EXPECT_EQ(l_pcModel->GetNetType(), 3u);
  EXPECT_EQ(l_pcModel->GetOutputStartPoint(), 0);
  EXPECT_EQ(l_pcModel->GetOutputEndPoint(), 100);
  EXPECT_EQ(l_pcModel->GetOutputSamplingSize(), 1.0);
  // Arcs per transition: (pre places, pre (type, weight)), (post places, post (type, weight)).
  std::vector<krsa::Transitions>& l_aArcs = *l_pcModel->GetTransitions();
  ASSERT_EQ(l_aArcs.size(), 5u);
  struct Arc {
    size_t transition;
    bool pre;
    unsigned long place;
    unsigned type;
    double weight;
  };
  const Arc l_aExpected[] = {{0, true, 2, 3, 1}, {0, false, 3, 2, 1}, {1, true, 0, 2, 3},
                             {1, false, 1, 2, 1}, {2, false, 2, 2, 1}, {4, false, 3, 2, 2}};
  size_t l_nPre = 0, l_nPost = 0;
  for (const krsa::Transitions& l_rArcs : l_aArcs) {
    l_nPre += l_rArcs.m_anPrePlaces.size();
    l_nPost += l_rArcs.m_anPostPlaces.size();
  }
  EXPECT_EQ(l_nPre, 2u);
  EXPECT_EQ(l_nPost, 4u);
  for (const Arc& l_rArc : l_aExpected) {
    SCOPED_TRACE(testing::Message() << "transition " << l_rArc.transition << (l_rArc.pre ? " pre " : " post ")
                                    << l_rArc.place);
    const krsa::Transitions& l_rArcs = l_aArcs[l_rArc.transition];
    const auto& l_anPlaces = l_rArc.pre ? l_rArcs.m_anPrePlaces : l_rArcs.m_anPostPlaces;
    const auto& l_aKinds = l_rArc.pre ? l_rArcs.m_acPreConnections : l_rArcs.m_acPostConnections;
    ASSERT_EQ(l_anPlaces.size(), 1u);
    EXPECT_EQ(l_anPlaces[0], l_rArc.place);
    ASSERT_EQ(l_aKinds.size(), 1u);
    EXPECT_EQ(unsigned(l_aKinds[0].m_nConnectionType), l_rArc.type);
    EXPECT_EQ(l_aKinds[0].m_nWeight, l_rArc.weight);
  }
}

TEST_F(SteeringWindowTest, ANetThatCannotGiveASoundModelGivesAReasonAndNoModel) {
  HybridNet();
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* reason;
  };
  const Case l_aCases[] = {
      {"output step 0", [&] { SetSetting(wxT("output step"), wxT("0")); }, "\"output step\""},
      {"a place without marking",
       [&] {
         KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
         delete l_pcPlace->RemoveAttribute(l_pcPlace->GetAttribute(wxT("Marking")));
       },
       "The place P1 has no marking"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.what);
    l_rCase.change();
    KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
    EXPECT_EQ(l_cBuilder.BuildPlain(wxT("hybrid")), nullptr);
    EXPECT_TRUE(l_cBuilder.GetProblem().Contains(l_rCase.reason)) << l_cBuilder.GetProblem();
    SetSetting(wxT("output step"), wxT("100"));
  }
}

TEST_F(SteeringWindowTest, AnUnknownConstantIsLeftOutWithAWarningAndTheListsStayParallel) {
  HybridNet();
  AddConstant(wxT("u"), wxT("all"), wxT("double"), {{wxT("Main"), wxT("")}}, 0);
  AddConstant(wxT("w"), wxT("all"), wxT("double"), {{wxT("Main"), wxT("5")}}, 0);
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::Model> l_pcModel(l_cBuilder.BuildPlain(wxT("hybrid")));
  ASSERT_NE(l_pcModel, nullptr) << l_cBuilder.GetProblem();
  EXPECT_EQ(Texts(*l_pcModel->GetParameterNames()), std::vector<std::string>({"k", "w"}));
  EXPECT_EQ(l_pcModel->GetCurrentParameterValues(), std::vector<double>({3, 5}));
}

TEST_F(SteeringWindowTest, AnUnfoldingBecomesAColouredModelWithTheRangesOfItsNodes) {
  NewNet("Colored Continuous Petri Net");
  // The unfolding of a coloured continuous net: coloured place A with instances at 0..3 and B
  // at 4..6; coloured transitions t (0..1) and u (2..2), u immediate.
  KR_DS_ColPN_Unfolding l_cUnfolding;
  l_cUnfolding.SetGraph(m_pcGraph);
  KR_DS_UnfoldedNet& l_rcNet = l_cUnfolding.EditUnfolded();
  l_rcNet.m_msPlaceNames = {wxT("A_1"), wxT("A_2"), wxT("A_3"), wxT("A_4"), wxT("B_1"), wxT("B_2"), wxT("B_3")};
  l_rcNet.m_vvdContMarkings.assign(4, {1.5});
  l_rcNet.m_vvnDiscMarkings.assign(3, {2});
  l_rcNet.m_msTransitionNames = {wxT("t_1"), wxT("t_2"), wxT("u_1")};
  l_rcNet.m_msTransNodeTypes = {KR_CountedText(wxT("Transition, Continuous")),
                                KR_CountedText(wxT("Transition, Continuous")),
                                KR_CountedText(wxT("Immediate Transition"))};
  l_rcNet.m_vvsRateFunctions = {{wxT("1")}, {wxT("2")}, {wxT("3")}};
  l_rcNet.m_msColoredPlaceNames = {wxT("A"), wxT("B")};
  l_rcNet.m_msColoredTransNames = {wxT("t"), wxT("u")};
  l_rcNet.m_mnColPlaceIntervals[0] = {0, 3};
  l_rcNet.m_mnColPlaceIntervals[1] = {4, 6};
  l_rcNet.m_mnColTransIntervals[0] = {0, 1};
  l_rcNet.m_mnColTransIntervals[1] = {2, 2};
  l_rcNet.m_vInputArcs = {KR_CPN_ContinuousArc(0, wxT("Read Edge"), wxT("2"), 4)};
  l_rcNet.m_vOutputArcs = {KR_CPN_ContinuousArc(2, wxT("Edge"), wxT("x+1"), 6)};
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::Model> l_pcBuilt(l_cBuilder.BuildColoured(wxT("coloured"), l_cUnfolding.GetUnfolded()));
  ASSERT_NE(l_pcBuilt, nullptr) << l_cBuilder.GetProblem();
  auto* l_pcModel = dynamic_cast<krsa::ColoredModel*>(l_pcBuilt.get());
  ASSERT_NE(l_pcModel, nullptr);
  EXPECT_EQ(l_pcModel->GetPlaceType(), std::vector<int>({2, 2, 2, 2, 1, 1, 1}));
  EXPECT_EQ(l_pcModel->GetInitialMarking(), std::vector<double>({1.5, 1.5, 1.5, 1.5, 2, 2, 2}));
  EXPECT_EQ(l_pcModel->GetTransitionTypes(), std::vector<int>({2, 2, 5}));
  EXPECT_EQ(l_pcModel->GetNetType(), 2u);
  EXPECT_EQ(Texts(*l_pcModel->GetAttributeValueVectorString(wxT("TRANSITION_FUNCTIONS"))),
            std::vector<std::string>({"1", "2", "3"}));
  unsigned long long l_nFirst = 0, l_nLast = 0;
  l_pcModel->GetColorPlaceRange(1, l_nFirst, l_nLast);
  EXPECT_EQ(std::make_pair(l_nFirst, l_nLast), std::make_pair(4ull, 6ull));
  l_pcModel->GetColorTransitionRange(0, l_nFirst, l_nLast);
  EXPECT_EQ(std::make_pair(l_nFirst, l_nLast), std::make_pair(0ull, 1ull));
  const krsa::Transitions& l_rT1 = (*l_pcModel->GetTransitions())[0];
  ASSERT_EQ(l_rT1.m_acPreConnections.size(), 1u);
  EXPECT_EQ(l_rT1.m_acPreConnections[0].m_nConnectionType, krsa::CONNECTION_READ);
  EXPECT_EQ(l_rT1.m_acPreConnections[0].m_nWeight, 2);
  // A multiplicity that is no number travels as 0.
  const krsa::Transitions& l_rU = (*l_pcModel->GetTransitions())[2];
  ASSERT_EQ(l_rU.m_acPostConnections.size(), 1u);
  EXPECT_EQ(l_rU.m_acPostConnections[0].m_nWeight, 0);
  // An arc to a position that the unfolding does not have is refused.
  l_rcNet.m_vOutputArcs.emplace_back(2, wxT("Edge"), wxT("1"), 7);
  EXPECT_EQ(l_cBuilder.BuildColoured(wxT("coloured"), l_cUnfolding.GetUnfolded()), nullptr);
}

// The options dialog and the steering dialog open showing every control whole.
TEST_F(SteeringWindowTest, TheOptionsAndTheSteeringDialogShowEveryControlWhole) {
  HybridNet();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
  ASSERT_NE(l_pcWindow, nullptr);
  EXPECT_EQ(gui_test::SquashedControls(l_pcWindow), "");
  std::string l_sOptions = "not shown";
  KR_GUI_SteeringDialog* l_pcDialog = ConnectTo(l_pcWindow, [this, &l_sOptions](KR_GUI_SteeringOptions* p_pcOptions) {
    Settle();
    l_sOptions = gui_test::SquashedControls(p_pcOptions);
    SendNewModel(p_pcOptions, wxT("sizes"));
  });
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_sOptions, "");
  Settle();
  EXPECT_EQ(gui_test::SquashedControls(l_pcDialog), "");
}

// Under way, the status line shows the simulator and the progress whole, whatever their length,
// the progress in whole percents as the simulation dialogs show it (the server reports fractions
// such as 54.4554455445545): a stochastic run paced to one time unit per second, seen by the
// run-time timer.
TEST_F(SteeringWindowTest, TheStatusLineShowsTheSimulatorAndTheProgressWholeDuringARun) {
  KR_GUI_SteeringDialog* l_pcDialog = UploadExample("epidemic_vaccination.spn", wxT("status"));
  ASSERT_NE(l_pcDialog, nullptr);
  TakeShownDialogs();
  ReleaseSpeedSlider(l_pcDialog, 1);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  ASSERT_TRUE(WaitForTimers([l_pcDialog] {
    return l_pcDialog->m_pcStateLabel->GetLabel() == wxT("Running") &&
           l_pcDialog->m_pcProgressLabel->GetLabel() != wxT("0 %");
  })) << l_pcDialog->m_pcProgressLabel->GetLabel();
  Settle();
  EXPECT_TRUE(std::regex_match(l_pcDialog->m_pcProgressLabel->GetLabel().utf8_string(), std::regex("[0-9]{1,2} %")))
      << l_pcDialog->m_pcProgressLabel->GetLabel();
  EXPECT_TRUE(l_pcDialog->m_pcCurrentSimulatorLabel->GetLabel().EndsWith(wxT(")")))
      << l_pcDialog->m_pcCurrentSimulatorLabel->GetLabel();
  EXPECT_EQ(gui_test::SquashedControls(l_pcDialog), "");
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_STOP);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, UploadAttachRunControlSteeredValuesAndRemoteSettingsAgainstTheServer) {
  KR_GUI_ConnectToServer* l_pcWindow = nullptr;
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("hybrid"), &l_pcWindow);
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-hybrid"));
  EXPECT_EQ(l_pcWindow->m_pcConnectButton->GetLabel(), wxT("Connect"));

  // A second client attached by index reads back what was built, field by field.
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::Model> l_pcBuilt(l_cBuilder.BuildPlain(wxT("hybrid")));
  ASSERT_NE(l_pcBuilt, nullptr);
  std::unique_ptr<krsa::SteeringClient> l_pcReader = m_cServer.Connect();
  ASSERT_EQ(l_pcReader->Initialize(0), krsa::SUCCESS);
  krsa::Model* l_pcRead = l_pcReader->GetModel();
  for (const wxChar* l_pchKey : {wxT("PLACE_NAMES"), wxT("TRANSITION_NAMES"), wxT("TRANSITION_FUNCTIONS"),
                                 wxT("PARAMETER_NAMES")}) {
    SCOPED_TRACE(wxString(l_pchKey).utf8_string());
    EXPECT_EQ(Texts(*l_pcRead->GetAttributeValueVectorString(l_pchKey)),
              Texts(*l_pcBuilt->GetAttributeValueVectorString(l_pchKey)));
  }
  EXPECT_EQ(l_pcRead->GetPlaceType(), l_pcBuilt->GetPlaceType());
  EXPECT_EQ(l_pcRead->GetTransitionTypes(), l_pcBuilt->GetTransitionTypes());
  EXPECT_EQ(l_pcRead->GetInitialMarking(), l_pcBuilt->GetInitialMarking());
  EXPECT_EQ(l_pcRead->GetCurrentParameterValues(), l_pcBuilt->GetCurrentParameterValues());
  EXPECT_EQ(l_pcRead->GetNetType(), l_pcBuilt->GetNetType());
  EXPECT_EQ(l_pcRead->GetOutputSamplingSize(), 1.0);
  ASSERT_EQ(l_pcRead->GetTransitions()->size(), l_pcBuilt->GetTransitions()->size());
  for (size_t l_n = 0; l_n < l_pcRead->GetTransitions()->size(); ++l_n) {
    EXPECT_EQ((*l_pcRead->GetTransitions())[l_n].m_anPrePlaces, (*l_pcBuilt->GetTransitions())[l_n].m_anPrePlaces);
    EXPECT_EQ((*l_pcRead->GetTransitions())[l_n].m_anPostPlaces, (*l_pcBuilt->GetTransitions())[l_n].m_anPostPlaces);
  }

  // Run control: the state label follows what the server reports. The run advances on the
  // server; the net's immediate transition i fires without end, so it ends at once with the
  // library's reason, which is shown. A run that has ended has nothing to pause or resume.
  TakeShownDialogs();
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Initializing"));
  EXPECT_TRUE(WaitForTimers([l_pcDialog] {
    l_pcDialog->UpdateStatistics();
    return l_pcDialog->m_pcStateLabel->GetLabel() == wxT("Stopped");
  }));
  PressExpectingStates(l_pcDialog, {{KR_GUI_SteeringDialog::ID_PAUSE, "Stopped"},
                                    {KR_GUI_SteeringDialog::ID_RESUME, "Stopped"},
                                    {KR_GUI_SteeringDialog::ID_STOP, "Stopped"}});
  const std::vector<korvel_test::ShownDialog> l_aRunShown = TakeShownDialogs();
  ASSERT_EQ(l_aRunShown.size(), 1u);
  EXPECT_EQ(l_aRunShown[0].title, "Steering server");

  // A steered place: Enter in its editor sends the value, which the server then reports.
  l_pcDialog->m_pcPlacesEditor->SetSteeredPositions({2});
  l_pcDialog->m_pcPlacesEditor->ShowSteeredItems(*l_pcDialog->GetCurrentModel()->GetPlaceNames(),
                                                 l_pcDialog->GetCurrentModel()->GetCurrentMarking());
  ASSERT_EQ(l_pcDialog->m_pcPlacesEditor->GetEditors().size(), 1u);
  KR_WDG_SpinCtrlDouble* l_pcEditor = l_pcDialog->m_pcPlacesEditor->GetEditors()[0];
  l_pcEditor->SetValue(9, true);
  wxCommandEvent l_cEnter(wxEVT_TEXT_ENTER, l_pcEditor->GetId());
  l_cEnter.SetEventObject(l_pcEditor->GetText());
  l_pcEditor->GetText()->ProcessWindowEvent(l_cEnter);
  std::vector<double> l_adValues;
  ASSERT_EQ(l_pcReader->ReadCurrentPlaceValues(l_adValues), krsa::SUCCESS);
  ASSERT_EQ(l_adValues.size(), 4u);
  EXPECT_EQ(l_adValues[2], 9);
  EXPECT_TRUE(l_pcDialog->m_pcPlacesEditor->ChangeValue(3, 1.5));
  // A position the server refuses is reported as failed, not as done.
  EXPECT_FALSE(l_pcDialog->m_pcPlacesEditor->ChangeValue(17, 1));

  // The remote settings: a step outside 1e-6 to 1 keeps the dialog open with nothing sent; a
  // valid one reaches the server.
  EXPECT_EQ(l_pcDialog->m_pcAlgorithmChoice->GetStringSelection(), wxT("Hybrid mean value"));
  l_pcDialog->m_pcCategoryChoice->SetStringSelection(wxT("Continuous"));
  wxCommandEvent l_cCategory(wxEVT_CHOICE, KR_GUI_SteeringDialog::ID_CATEGORY);
  l_cCategory.SetEventObject(l_pcDialog->m_pcCategoryChoice);
  l_pcDialog->m_pcCategoryChoice->ProcessWindowEvent(l_cCategory);
  const wxString l_sSimulator = l_pcDialog->m_pcAlgorithmChoice->GetStringSelection();
  EXPECT_EQ(l_sSimulator, wxT("Euler"));
  bool l_bStayed = false;
  PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSettings = dynamic_cast<KR_DLG_SimulatorSetting*>(p_pcDialog);
    ASSERT_NE(l_pcSettings, nullptr);
    auto* l_pcStep = dynamic_cast<wxTextCtrl*>(l_pcSettings->GetEditors().at(0));
    ASSERT_NE(l_pcStep, nullptr);
    l_pcStep->SetValue(wxT("5"));
    PressOk(l_pcSettings);
    l_bStayed = l_pcSettings->IsModal();
    l_pcStep->SetValue(wxT("0.5"));
    PressOk(l_pcSettings);
  });
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_SIMULATOR_SETTING);
  EXPECT_TRUE(l_bStayed);
  EXPECT_TRUE(Shown(TakeShownDialogs(), "Invalid input. The value of Integration step Should be between 1e-06 and 1"));
  krsa::SimulatorAttribute l_cSettings;
  ASSERT_EQ(l_pcReader->ReceiveSimulatorSetting(l_sSimulator, &l_cSettings), krsa::SUCCESS);
  wxString l_sName, l_sCaption, l_sValue;
  unsigned l_nType = 0;
  double l_dMin = 0, l_dMax = 0;
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nType, l_dMin, l_dMax));
  EXPECT_EQ(l_sValue, wxT("0.5"));

  // Overwriting the model that this dialog and the reader use is refused.
  bool l_bRefused = false;
  KR_GUI_SteeringDialog* l_pcSecond = ConnectTo(l_pcWindow, [&](KR_GUI_SteeringOptions* p_pcOptions) {
    // "Yes" to overwriting it.
    PushDialogAnswer(wxID_YES);
    SendNewModel(p_pcOptions, wxT("hybrid"));
    l_bRefused = p_pcOptions->IsModal();
    p_pcOptions->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(l_bRefused);
  EXPECT_TRUE(Shown(TakeShownDialogs(), "This model can not be overwritten, It might be used by another user"));
  EXPECT_EQ(l_pcSecond, l_pcDialog);

  // Attaching opens "Steering GUI" on the running model too.
  KR_GUI_SteeringDialog* l_pcAttached = ConnectTo(l_pcWindow, [](KR_GUI_SteeringOptions* p_pcOptions) {
    p_pcOptions->m_pcModelOptionBox->SetSelection(1);
    wxCommandEvent l_cChanged(wxEVT_RADIOBOX, 0);
    p_pcOptions->ProcessWindowEvent(l_cChanged);
    p_pcOptions->m_pcRunningModels->SetSelection(0);
    PressOk(p_pcOptions);
  });
  ASSERT_NE(l_pcAttached, nullptr);
  EXPECT_NE(l_pcAttached, l_pcDialog);
  EXPECT_EQ(l_pcAttached->GetTitle(), wxT("Steering GUI-hybrid"));
  korvel_test::Press(l_pcAttached, wxID_CANCEL);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

// An upload the server refuses is answered with the refusal: the window says why and opens no
// steering dialog. (The window itself asks before it sends under a name in use; a server that
// keeps one model refuses a second one.)
TEST_F(SteeringWindowTest, AnUploadTheServerRefusesShowsTheServersReason) {
  steering_test::ServerProcess l_cServer({"--max-models", "1"});
  ASSERT_NE(l_cServer.Port(), 0);
  HybridNet();
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::SteeringClient> l_pcHolder = l_cServer.Connect();
  ASSERT_EQ(l_pcHolder->Initialize(l_cBuilder.BuildPlain(wxT("held"))), krsa::SUCCESS);
  TakeShownDialogs();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(l_cServer.Port());
  ASSERT_NE(l_pcWindow, nullptr);
  KR_GUI_SteeringDialog* l_pcDialog =
      ConnectTo(l_pcWindow, [](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, wxT("hybrid")); });
  EXPECT_EQ(l_pcDialog, nullptr);
  std::string l_sShown;
  for (const auto& l_rShown : TakeShownDialogs())
    if (!l_rShown.message.empty()) l_sShown += l_rShown.message + "\n";
  EXPECT_EQ(l_sShown, "The server refused the model: the model \"hybrid\" was refused: the server keeps at most 1 "
                      "models\n");
  // The holder still steers its model, the only one kept.
  std::vector<wxString> l_asNames;
  ASSERT_EQ(l_pcHolder->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  EXPECT_EQ(l_asNames, std::vector<wxString>{wxT("held")});
}

// A model that cannot run is never sent as one that runs: a net whose rate the simulator library
// cannot read is refused by the server at upload with the library's reason, and a coloured net
// its syntax check refuses is not sent at all. The window shows why, no steering dialog opens and
// the server keeps no model.
TEST_F(SteeringWindowTest, AModelThatCannotRunIsRefusedWithTheReasonShown) {
  const struct {
    const char* m_pchWhat;
    std::function<void()> m_fNet;
    const char* m_pchStart;
    const char* m_pchReason;
  } l_aCases[] = {
      {"an unknown rate function",
       [this] {
         HybridNet();
         KR_DS_Node* l_pcS = m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->front();
         SetCell(l_pcS, wxT("FunctionList"), 1, wxT("NoSuchRate(2)"));
       },
       "The server refused the model: ", "the simulator can not run it: "},
      {"an undeclared colour set",
       [this] {
         Open("species_decay.colcpn");
         KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place, Continuous"))->GetElements()->front();
         l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Undeclared"), true);
       },
       "The coloured net does not pass its syntax check and is not sent.\n", "Undeclared"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    l_rCase.m_fNet();
    TakeShownDialogs();
    KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
    ASSERT_NE(l_pcWindow, nullptr);
    EXPECT_EQ(ConnectTo(l_pcWindow, [](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, wxT("not run")); }),
              nullptr);
    std::vector<std::string> l_asShown;
    for (const auto& l_rShown : TakeShownDialogs())
      if (!l_rShown.message.empty()) l_asShown.push_back(l_rShown.message);
    ASSERT_EQ(l_asShown.size(), 1u);
    EXPECT_EQ(l_asShown[0].rfind(l_rCase.m_pchStart, 0), 0u) << l_asShown[0];
    EXPECT_NE(l_asShown[0].find(l_rCase.m_pchReason), std::string::npos) << l_asShown[0];
    std::unique_ptr<krsa::SteeringClient> l_pcReader = m_cServer.Connect();
    std::vector<wxString> l_asNames;
    ASSERT_EQ(l_pcReader->GetRuningModelNames(l_asNames), krsa::SUCCESS);
    EXPECT_TRUE(l_asNames.empty());
    l_pcWindow->Destroy();
    Flush();
    Stop();
  }
}

TEST_F(SteeringWindowTest, ALostServerStopsThePollingAndSaysSo) {
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("lost"));
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_TRUE(l_pcDialog->GetRuntimeTimer()->IsRunning());
  TakeShownDialogs();
  m_cServer.Stop();
  PushDialogAnswer(wxID_NO);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_PAUSE);
  EXPECT_TRUE(l_pcDialog->IsConnectionLost());
  EXPECT_FALSE(l_pcDialog->GetRuntimeTimer()->IsRunning());
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Disconnected"));
  // Pausing may still reach the socket; the statistics read behind it cannot.
  const std::vector<korvel_test::ShownDialog> l_aShown = TakeShownDialogs();
  ASSERT_EQ(l_aShown.size(), 1u);
  EXPECT_EQ(l_aShown[0].message.rfind("The connection to the steering server was lost while ", 0), 0u);
  EXPECT_NE(l_aShown[0].message.find("Do you want to connect again?"), std::string::npos);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, TheConnectLoopEndsOnCancelAndRefusesAnotherVersionByScreenshot) {
  NewNet("Hybrid Petri Net");
  // Nobody listens on the port of a stopped server: Cancel, clicked while the loop runs, ends it.
  const unsigned short l_nPort = m_cServer.Port();
  ASSERT_TRUE(m_cServer.Stop());
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(l_nPort);
  ASSERT_NE(l_pcWindow, nullptr);
  l_pcWindow->Show();
  korvel_test::Press(l_pcWindow, 1);
  EXPECT_EQ(l_pcWindow->m_pcDetailsButton->GetLabel(), wxT("Hide Details"));
  EXPECT_TRUE(l_pcWindow->m_pcHostCombo->IsShownOnScreen());
  EXPECT_GT(Picture(l_pcWindow, "steering_connect_details.png"), 2u);
  int l_nPasses = 0;
  std::function<void()> l_fCancelLater;
  l_fCancelLater = [&] {
    if (++l_nPasses < 3) {
      l_pcWindow->CallAfter(l_fCancelLater);
      return;
    }
    EXPECT_EQ(l_pcWindow->m_pcConnectButton->GetLabel(), wxT("Cancel"));
    korvel_test::Press(l_pcWindow, 0);
  };
  l_pcWindow->CallAfter(l_fCancelLater);
  korvel_test::Press(l_pcWindow, 0);
  EXPECT_EQ(l_nPasses, 3);
  EXPECT_EQ(l_pcWindow->m_pcConnectButton->GetLabel(), wxT("Connect"));
  EXPECT_EQ(l_pcWindow->GetLastSteeringDialog(), nullptr);
  EXPECT_TRUE(l_pcWindow->m_pcCloseButton->IsEnabled());

  // A server of another protocol version is refused with a message.
  OtherVersionPeer l_cPeer;
  l_pcWindow->m_pcPortCombo->SetValue(wxString::Format(wxT("%u"), unsigned(l_cPeer.m_nPort)));
  TakeShownDialogs();
  korvel_test::Press(l_pcWindow, 0);
  EXPECT_TRUE(Shown(TakeShownDialogs(), "The server and client communication have different versions."));
  EXPECT_EQ(l_pcWindow->GetLastSteeringDialog(), nullptr);

  // The lists are kept in the configuration.
  wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  EXPECT_EQ(l_cConfig.ReadLong(wxT("HostNamesCount"), -1), 2);
  EXPECT_EQ(l_cConfig.Read(wxT("HostServers0"), wxEmptyString), wxT("127.0.0.1"));
  EXPECT_EQ(l_cConfig.Read(wxT("HostServers1"), wxEmptyString), wxT("localhost"));
}

TEST_F(SteeringWindowTest, TheSettingDialogShowsSecondsAndKeepsTheStepForAText) {
  {
    wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    l_cConfig.Write(wxT("Refresh Runtime Duration"), 2500.0);
    l_cConfig.Write(wxT("spin increment"), 0.25);
    l_cConfig.Flush();
  }
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("set"));
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_pcDialog->GetRuntimeRefreshPeriod(), 2500);
  int l_nShownSeconds = 0;
  PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSettings = dynamic_cast<KR_DS_GUI_SteeringSetting*>(p_pcDialog);
    ASSERT_NE(l_pcSettings, nullptr);
    l_nShownSeconds = l_pcSettings->m_pcRuntimeSlider->GetValue();
    l_pcSettings->m_pcSpinText->SetValue(wxT("abc"));
    PressOk(l_pcSettings);
  });
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_SETTING);
  EXPECT_EQ(l_nShownSeconds, 2);
  EXPECT_EQ(l_pcDialog->GetRuntimeRefreshPeriod(), 2000);
  EXPECT_EQ(l_pcDialog->m_pcPlacesEditor->GetIncrement(), 0.25);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, ScreenshotOfTheSteeringDialogAfterARun) {
  KR_GUI_SteeringDialog* l_pcDialog = UploadExample("enzyme_reaction.cpn", wxT("shown"));
  ASSERT_NE(l_pcDialog, nullptr);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  EXPECT_TRUE(WaitForRunEnd(l_pcDialog));
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (l_pcTop != l_pcDialog) l_pcTop->Hide();
  l_pcDialog->Move(0, 0);
  l_pcDialog->Show();
  EXPECT_GT(Picture(l_pcDialog, "steering_dialog_after_a_run.png"), 2u);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, ChoosingAnotherRunningModelSwitchesToItAndAFailedSwitchKeepsTheOldOne) {
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("one"));
  ASSERT_NE(l_pcDialog, nullptr);
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::SteeringClient> l_pcOther = m_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(l_cBuilder.BuildPlain(wxT("two"))), krsa::SUCCESS);
  // The server takes an upload in once it has answered a request behind it.
  int l_nState = 0;
  ASSERT_EQ(l_pcOther->ReadSimulatorState(l_nState), krsa::SUCCESS);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_REFRESH_MODELS);
  ASSERT_EQ(l_pcDialog->m_pcModelChoice->GetCount(), 2u);
  EXPECT_EQ(l_pcDialog->m_pcModelChoice->GetStringSelection(), wxT("one"));
  auto l_fChoose = [&](const wxString& p_sName) {
    l_pcDialog->m_pcModelChoice->SetStringSelection(p_sName);
    wxCommandEvent l_cChoice(wxEVT_CHOICE, KR_GUI_SteeringDialog::ID_MODEL_CHOICE);
    l_cChoice.SetEventObject(l_pcDialog->m_pcModelChoice);
    l_pcDialog->m_pcModelChoice->ProcessWindowEvent(l_cChoice);
  };
  l_fChoose(wxT("two"));
  EXPECT_EQ(l_pcDialog->GetCurrentModel()->GetModelName(), wxT("two"));
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-two"));
  EXPECT_TRUE(l_pcDialog->GetRuntimeTimer()->IsRunning());

  // A switch that fails on the connection keeps the model it had and says so.
  l_pcOther.reset();
  m_cServer.Stop();
  TakeShownDialogs();
  l_fChoose(wxT("one"));
  EXPECT_TRUE(l_pcDialog->IsConnectionLost());
  EXPECT_EQ(l_pcDialog->GetCurrentModel()->GetModelName(), wxT("two"));
  EXPECT_EQ(TakeShownDialogs().size(), 1u);
  EXPECT_FALSE(l_pcDialog->GetRuntimeTimer()->IsRunning());
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, AServerStartedWhileTheLoopRunsIsReached) {
  HybridNet();
  const unsigned short l_nPort = m_cServer.Port();
  ASSERT_NE(l_nPort, 0);
  m_cServer.Stop();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(l_nPort);
  ASSERT_NE(l_pcWindow, nullptr);
  std::unique_ptr<steering_test::ServerProcess> l_pcLate;
  int l_nPasses = 0;
  std::function<void()> l_fStartLater;
  l_fStartLater = [&] {
    if (++l_nPasses < 3) {
      l_pcWindow->CallAfter(l_fStartLater);
      return;
    }
    l_pcLate.reset(new steering_test::ServerProcess({"--port", std::to_string(l_nPort)}));
  };
  l_pcWindow->CallAfter(l_fStartLater);
  KR_GUI_SteeringDialog* l_pcDialog =
      ConnectTo(l_pcWindow, [](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, wxT("late")); });
  ASSERT_NE(l_pcLate, nullptr);
  EXPECT_EQ(l_pcLate->Port(), l_nPort);
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-late"));
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(SteeringWindowTest, TheCloseBoxDuringTheConnectLoopCancelsItAndTheWindowGoesAfterwards) {
  NewNet("Hybrid Petri Net");
  const unsigned short l_nPort = m_cServer.Port();
  m_cServer.Stop();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(l_nPort);
  ASSERT_NE(l_pcWindow, nullptr);
  bool l_bVetoed = false;
  l_pcWindow->CallAfter([&] {
    l_bVetoed = !l_pcWindow->Close(false);
    EXPECT_EQ(l_pcWindow->m_pcConnectButton->GetLabel(), wxT("Connect"));
  });
  korvel_test::Press(l_pcWindow, 0);
  EXPECT_TRUE(l_bVetoed);
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(l_pcWindow));
  Flush();
}

TEST_F(SteeringWindowTest, ANetThatCannotBeSentOnlyOffersTheRunningModels) {
  HybridNet();
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::SteeringClient> l_pcOther = m_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(l_cBuilder.BuildPlain(wxT("running"))), krsa::SUCCESS);
  // The server takes an upload in once it has answered a request behind it.
  int l_nState = 0;
  ASSERT_EQ(l_pcOther->ReadSimulatorState(l_nState), krsa::SUCCESS);
  // A place/transition net becomes the current document.
  korvel_test::PushChoiceAnswer("Petri Net");
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_NE(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW), nullptr);
  Settle();
  TakeShownDialogs();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
  ASSERT_NE(l_pcWindow, nullptr);
  bool l_bOnlyList = false;
  KR_GUI_SteeringDialog* l_pcDialog = AttachToTheOnlyModel(l_pcWindow, &l_bOnlyList);
  EXPECT_TRUE(l_bOnlyList);
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-running"));
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

// The end of a run as the window shows it, read by its own run-time timer: once the server's run
// has reached the end of its interval, the state is "Stopped" at 100 %, not "Running"; a paced
// run is seen under way.
TEST_F(SteeringWindowTest, AFinishedRunIsShownStoppedAtAHundredPercent) {
  KR_GUI_SteeringDialog* l_pcDialog = UploadExample("enzyme_reaction.cpn", wxT("finished"));
  ASSERT_NE(l_pcDialog, nullptr);
  TakeShownDialogs();
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Initializing"));
  ASSERT_TRUE(WaitForTimers([l_pcDialog] { return l_pcDialog->m_pcProgressLabel->GetLabel() == wxT("100 %"); }))
      << l_pcDialog->m_pcStateLabel->GetLabel() << " " << l_pcDialog->m_pcProgressLabel->GetLabel();
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
  EXPECT_EQ(l_pcDialog->m_pcProgressGauge->GetValue(), 100);
  // A finished run has nothing to pause; a restart runs to its end again.
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_PAUSE);
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_RESTART);
  ASSERT_TRUE(WaitForTimers([l_pcDialog] { return l_pcDialog->m_pcProgressLabel->GetLabel() == wxT("100 %"); }));
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
  // The slider starts at its right end, unpaced. Released at its left end it paces the next run
  // to one time unit per second: the window sees it under way, pauses, resumes and stops it
  // before its end.
  EXPECT_EQ(l_pcDialog->m_pcSpeedSlider->GetValue(), 10);
  ReleaseSpeedSlider(l_pcDialog, 1);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_RESTART);
  PressExpectingStates(l_pcDialog, {{KR_GUI_SteeringDialog::ID_PAUSE, "Paused"},
                                    {KR_GUI_SteeringDialog::ID_RESUME, "Running"},
                                    {KR_GUI_SteeringDialog::ID_STOP, "Stopped"}});
  EXPECT_NE(l_pcDialog->m_pcProgressLabel->GetLabel(), wxT("100 %"));
  EXPECT_EQ(l_pcDialog->m_pcSpeedSlider->GetValue(), 1);
  // Back at the right end the run is unpaced again and ends at once.
  ReleaseSpeedSlider(l_pcDialog, 10);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_RESTART);
  EXPECT_TRUE(WaitForRunEnd(l_pcDialog));
  EXPECT_EQ(l_pcDialog->m_pcSpeedSlider->GetValue(), 10);
  EXPECT_TRUE(TakeShownDialogs().empty());
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

// The hybrid net's immediate transition i has no input place and fires without end at time 0:
// the library stops the run. The window tells the user the server's reason and shows no curve
// of zeros in place of results.
TEST_F(SteeringWindowTest, ARunTheLibraryStopsIsShownWithItsReasonAndGivesNoCurves) {
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("endless"));
  ASSERT_NE(l_pcDialog, nullptr);
  TakeShownDialogs();
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  const std::vector<korvel_test::ShownDialog> l_aShown = WaitForBoxes();
  ASSERT_EQ(l_aShown.size(), 1u);
  EXPECT_EQ(l_aShown[0].title, "Steering server");
  EXPECT_NE(l_aShown[0].message.find("the following error(s) have been occurred at the server side\n"), std::string::npos)
      << l_aShown[0].message;
  EXPECT_NE(l_aShown[0].message.find("transitions fire at time 0 without end"), std::string::npos)
      << l_aShown[0].message;
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_REFRESH);
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
  EXPECT_NE(l_pcDialog->m_pcProgressLabel->GetLabel(), wxT("100 %"));
  EXPECT_TRUE(l_pcDialog->GetXAxisValues().empty());
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}// Another client attached to the window's model stops or restarts the run under way: at its next
// look at the run the window says so in a box in plain words, naming the client, under no heading
// of server errors; the log keeps the server's line under that heading.
TEST_F(SteeringWindowTest, ARunAnotherClientEndsIsToldInABoxInPlainWords) {
  KR_GUI_SteeringDialog* l_pcDialog = UploadExample("enzyme_reaction.cpn", wxT("shared"));
  ASSERT_NE(l_pcDialog, nullptr);
  TakeShownDialogs();
  std::unique_ptr<krsa::SteeringClient> l_pcOther = m_cServer.Connect();
  ASSERT_NE(l_pcOther, nullptr);
  std::vector<wxString> l_asNames;
  ASSERT_EQ(l_pcOther->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  const auto l_it = std::find(l_asNames.begin(), l_asNames.end(), wxT("shared"));
  ASSERT_NE(l_it, l_asNames.end());
  ASSERT_EQ(l_pcOther->Initialize(int(l_it - l_asNames.begin())), krsa::SUCCESS);
  wxIPV4address l_cLocal;
  ASSERT_TRUE(l_pcOther->GetClientSocket()->GetLocal(l_cLocal));
  const std::string l_sOther = "127.0.0.1:" + std::to_string(l_cLocal.Service());
  // One time unit per second: the run is under way while the other client acts.
  ReleaseSpeedSlider(l_pcDialog, 1);
  struct Case {
    const char* act;
    const char* box;
    const char* logged;
  } l_aCases[] = {
      {"stop",
       "Another client, the one at %s, stopped the run of \"shared\" before its end. The results it reached stay; "
       "Start runs the model again.",
       "The run of \"shared\" was stopped by the client at %s."},
      {"restart",
       "Another client, the one at %s, restarted the run of \"shared\": the run begins anew from the net's own "
       "values.",
       "The run of \"shared\" was ended by the client at %s, which restarted it."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.act);
    korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
    ASSERT_TRUE(WaitForTimers([l_pcDialog] { return l_pcDialog->m_pcStateLabel->GetLabel() == wxT("Running"); }));
    korvel_test::LogCapture l_cLog;
    if (std::string(l_rCase.act) == "stop")
      ASSERT_EQ(l_pcOther->CMD_Stop(), krsa::SUCCESS);
    else
      ASSERT_EQ(l_pcOther->CMD_Restart(l_pcDialog->m_pcAlgorithmChoice->GetStringSelection(),
                                       l_pcDialog->GetStartOutputPoint(), l_pcDialog->GetEndOutputPoint(),
                                       l_pcDialog->GetSamplingStepSize()),
                krsa::SUCCESS);
    const std::vector<korvel_test::ShownDialog> l_aShown = WaitForBoxes();
    ASSERT_EQ(l_aShown.size(), 1u);
    EXPECT_EQ(l_aShown[0].title, "Steering server");
    EXPECT_EQ(l_aShown[0].message, wxString::Format(l_rCase.box, l_sOther).utf8_string());
    EXPECT_TRUE(l_cLog.Contains("the following error(s) have been occurred at the server side\n" +
                                wxString::Format(l_rCase.logged, l_sOther).utf8_string()));
    korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_STOP);
  }
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}


// The steering window outlives the net it sent: once the net's window is closed (its own close,
// which a steering window leaves open to the user), a steered value and a new run go to the
// server's model and the window still names it; Connect then offers no net to send, none being
// open, only the running model, which it steers by its name; and its Close ends all that.
TEST_F(SteeringWindowTest, AfterItsNetIsClosedTheWindowSteersTheServersModelAndSendsNoClosedNet) {
  KR_GUI_ConnectToServer* l_pcWindow = nullptr;
  KR_GUI_SteeringDialog* l_pcDialog = Upload(wxT("hybrid"), &l_pcWindow);
  ASSERT_NE(l_pcDialog, nullptr);
  m_pcDoc->Modify(false);
  ViewOf(m_pcDoc)->GetChildframe()->Close();
  Settle();
  ASSERT_TRUE(Docs().empty());
  m_pcDoc = nullptr;
  m_pcGraph = nullptr;
  EXPECT_EQ(nullptr, KR_Core::Instance()->GetCurrentDoc());
  ASSERT_TRUE(l_pcDialog->IsShown());
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-hybrid"));

  // A steered value reaches the model on the server.
  std::unique_ptr<krsa::SteeringClient> l_pcReader = m_cServer.Connect();
  ASSERT_EQ(l_pcReader->Initialize(0), krsa::SUCCESS);
  EXPECT_TRUE(l_pcDialog->m_pcPlacesEditor->ChangeValue(2, 9));
  std::vector<double> l_adValues;
  ASSERT_EQ(l_pcReader->ReadCurrentPlaceValues(l_adValues), krsa::SUCCESS);
  ASSERT_EQ(l_adValues.size(), 4u);
  EXPECT_EQ(l_adValues[2], 9);
  // A new run of it comes to its end.
  TakeShownDialogs();
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  EXPECT_TRUE(WaitForTimers([l_pcDialog] {
    l_pcDialog->UpdateStatistics();
    return l_pcDialog->m_pcStateLabel->GetLabel() == wxT("Stopped");
  }));
  TakeShownDialogs();

  // Connect: with no net open there is nothing to send; the running model is offered alone.
  bool l_bOnlyList = false;
  KR_GUI_SteeringDialog* l_pcAttached = AttachToTheOnlyModel(l_pcWindow, &l_bOnlyList);
  EXPECT_TRUE(l_bOnlyList);
  ASSERT_NE(l_pcAttached, nullptr);
  EXPECT_NE(l_pcAttached, l_pcDialog);
  EXPECT_EQ(l_pcAttached->GetTitle(), wxT("Steering GUI-hybrid"));
  korvel_test::Press(l_pcAttached, wxID_CANCEL);
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
  EXPECT_TRUE(Docs().empty());
}
