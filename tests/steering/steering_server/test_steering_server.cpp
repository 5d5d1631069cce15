// The steering server program as a real peer: models uploaded by one client and attached to by
// another, steering, results, settings, recorded values, connections that misbehave, and the
// program's command line.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "RecordFixtures.h"
#include "RunWait.h"
#include "ServerProcess.h"
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringClient;

namespace {

// A write has no answer: its connection takes it in after acknowledging the last value. Any
// answered request behind it on the same connection shows that it has been taken in.
void Settle(SteeringClient& p_cWriter) {
  int l_nState = 0;
  // The state itself is thrown away; what counts is that an answer came. The connection must
  // already have a model, since a state request without one does not succeed, as the refused rival
  // shows further down.
  EXPECT_EQ(p_cWriter.ReadSimulatorState(l_nState), krsa::SUCCESS);
}

// googletest builds a new fixture object for each test, so each test has a server of its own and
// model positions start again at 0. The clients are locals of the test bodies and go before
// m_cServer does, unless a test stops the server itself first.
class SteeringServer : public ::testing::Test {
 protected:
  // A client that has uploaded MakeSmallModel().
  std::unique_ptr<SteeringClient> Uploader() {
    std::unique_ptr<SteeringClient> l_pcClient = m_cServer.Connect();
    // release() gives the model out of the unique_ptr's hands; the tests reach it afterwards
    // through the client's GetModel(). EXPECT is used because googletest's ASSERT macros return
    // without a value and so can not stand in a function that returns one.
    EXPECT_EQ(l_pcClient->Initialize(MakeSmallModel().release()), krsa::SUCCESS);
    // Without this wait a second client could ask for the models, or attach to position 0, before
    // the server has taken the upload in.
    Settle(*l_pcClient);
    return l_pcClient;
  }

  ServerProcess m_cServer;
};

// Asks the server anew at each call and fills a fresh object, so two calls can be compared as
// before and after. A failed request is reported but still returns an object, so that callers may
// dereference the result without a check.
std::unique_ptr<krsa::ModelRuntimeState> Statistics(SteeringClient& p_cClient) {
  std::unique_ptr<krsa::ModelRuntimeState> l_pcState(new krsa::ModelRuntimeState());
  EXPECT_EQ(p_cClient.ReadModelStatistics(*l_pcState), krsa::SUCCESS);
  return l_pcState;
}

}  // namespace

TEST_F(SteeringServer, UploadedModelsComeBackUnchanged) {
  ASSERT_NE(m_cServer.Port(), 0);
  std::unique_ptr<SteeringClient> l_pcPlain = Uploader();
  std::unique_ptr<krsa::ColoredModel> l_pcColoured = MakeColoredModel();
  krsa::ModelView* l_pcView = new krsa::ModelView(wxT("colours"), nullptr);
  wxString l_sCurve = wxT("P");
  // The curve is added before the upload, so that the comparison of the models covers a view as
  // well as the net itself.
  l_pcView->AddNewCurve(0, l_sCurve, 1, 100, krsa::RM_COLORED_PLACE, wxT("blue"), true);
  l_pcColoured->GetModelViews()->push_back(l_pcView);
  std::unique_ptr<SteeringClient> l_pcColouredClient = m_cServer.Connect();
  ASSERT_EQ(l_pcColouredClient->Initialize(l_pcColoured.release()), krsa::SUCCESS);
  Settle(*l_pcColouredClient);

  std::unique_ptr<SteeringClient> l_pcReader = m_cServer.Connect();
  std::vector<wxString> l_asNames;
  ASSERT_EQ(l_pcReader->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  // The names come in the order of the uploads. Both uploads were settled one after the other,
  // which fixes \"net\" at position 0 and \"cnet\" at position 1; the calls with 0, 1 and -1 below
  // rest on that.
  EXPECT_EQ(l_asNames, std::vector<wxString>({wxT("net"), wxT("cnet")}));
  ASSERT_EQ(l_pcReader->Initialize(0), krsa::SUCCESS);
  ExpectSameModels(*l_pcPlain->GetModel(), *l_pcReader->GetModel());
  // Switching to the coloured model, and attaching to the newest one with -1.
  ASSERT_EQ(l_pcReader->_ChangeCurrentModel(1), krsa::SUCCESS);
  ExpectSameModels(*l_pcColouredClient->GetModel(), *l_pcReader->GetModel());
  std::unique_ptr<SteeringClient> l_pcNewest = m_cServer.Connect();
  ASSERT_EQ(l_pcNewest->Initialize(-1), krsa::SUCCESS);
  ExpectSameModels(*l_pcColouredClient->GetModel(), *l_pcNewest->GetModel());

  // A model index that does not exist ends that connection; the client keeps its model.
  krsa::Model* l_pcKept = l_pcReader->GetModel();
  EXPECT_EQ(l_pcReader->_ChangeCurrentModel(5), krsa::FAILURE);
  EXPECT_EQ(l_pcReader->GetModel(), l_pcKept);
  EXPECT_FALSE(l_pcReader->IsConnected());
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(SteeringServer, SteeringChangesTheComputedResults) {
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  // The states are compared as plain numbers in these tests: 0 before a first start, 1 stopped or
  // ended, 2 running, 3 paused.
  EXPECT_EQ(Statistics(*l_pcClient)->GetAttributeValueInt(wxT("SIMULATOR_STATE")), 0);
  wxString l_sCategory, l_sSimulator;
  ASSERT_EQ(l_pcClient->ReadCurrentSimulatorName(l_sCategory, l_sSimulator), krsa::SUCCESS);
  EXPECT_EQ(l_sCategory, wxT("Continuous"));  // the category of the model's net type 2

  // From 0 to 2 in steps of 0.5 gives 2 / 0.5 + 1 = 5 points, the start included. The simulator is
  // the one the server named as current, so the test does not depend on a particular default.
  ASSERT_EQ(l_pcClient->CMD_Start(l_sSimulator, 0.0, 2.0, 0.5), krsa::SUCCESS);
  ASSERT_TRUE(steering_test::WaitForEnd(*l_pcClient));
  // Each row chosen here becomes one value per time point in the matrix: place 0, place 1 and the
  // rate of transition 0. The choice is sent after the run has ended and still decides what is
  // read, so a run need not be repeated to look at other rows.
  krsa::ResultMatrixInfo l_cRows(3);
  l_cRows.SetRowInfo(0, 0, krsa::RM_UNFOLDED_PLACE);
  l_cRows.SetRowInfo(1, 1, krsa::RM_UNFOLDED_PLACE);
  l_cRows.SetRowInfo(2, 0, krsa::RM_UNFOLDED_TRANSITION);
  ASSERT_EQ(l_pcClient->UpdateResultMatrixInfo(&l_cRows), krsa::SUCCESS);
  krsa::DoubleMatrix l_aad;
  ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
  // p' = -2p from p = 3: the exact curve 3 exp(-2t); p + q stays 3; the rate is 2p.
  ASSERT_EQ(l_aad.size(), 5u);
  // At i = 1 the time is 0.5, so p is near 3 e^(-1) = 1.104 and the rate near 2.207. The curve
  // gets the wide margin of 0.03 for the integrator's error. The sum and the rate are held to
  // 1e-9, because they must agree with the computed p however far that is from the exact curve.
  for (size_t i = 0; i < l_aad.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(l_aad[i].size(), 3u);
    EXPECT_NEAR(l_aad[i][0], 3.0 * std::exp(-2.0 * 0.5 * double(i)), 0.03);
    EXPECT_NEAR(l_aad[i][0] + l_aad[i][1], 3.0, 1e-9);
    EXPECT_NEAR(l_aad[i][2], 2.0 * l_aad[i][0], 1e-9);
  }
  // The run has ended.
  std::unique_ptr<krsa::ModelRuntimeState> l_pcState = Statistics(*l_pcClient);
  EXPECT_EQ(l_pcState->GetAttributeValueInt(wxT("SIMULATOR_STATE")), 1);
  EXPECT_EQ(l_pcState->GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")), 100.0);
  double l_dStart = 0, l_dEnd = 0, l_dStep = 0;
  ASSERT_EQ(l_pcClient->ReadSimulationInterval(l_dStart, l_dEnd, l_dStep), krsa::SUCCESS);
  EXPECT_EQ(l_dEnd, 2.0);
  EXPECT_EQ(l_dStep, 0.5);

  // Values steered after the end leave the ended run as it was; they are the model's current
  // values until a reset.
  const krsa::DoubleMatrix l_aadEnded = l_aad;
  ASSERT_EQ(l_pcClient->ChangeCurrentPlaceValues(0, 10.0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ChangeCurrentParameterValues(0, 0.0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
  EXPECT_EQ(l_aad, l_aadEnded);
  std::vector<double> l_ad;
  ASSERT_EQ(l_pcClient->ReadCurrentPlaceValues(l_ad), krsa::SUCCESS);
  EXPECT_EQ(l_ad, std::vector<double>({10.0, 0.0}));
  ASSERT_EQ(l_pcClient->ResetMarkingValues(), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ResetParameterValues(), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ReadCurrentPlaceValues(l_ad), krsa::SUCCESS);
  EXPECT_EQ(l_ad, std::vector<double>({3.0, 0.0}));
  ASSERT_EQ(l_pcClient->ReadCurrentParameterValues(l_ad), krsa::SUCCESS);
  // Checked on the client's own model, which has to show the reset value 2 again after the steered
  // 0.
  EXPECT_EQ(l_pcClient->GetModel()->GetCurrentParameterValues(), std::vector<double>({2.0}));
  ASSERT_EQ(l_pcClient->ReadRateMatrix(l_aad), krsa::SUCCESS);
  // The first point's rate: 2 * p with p = 3 at time 0. The steered marking of 10 would give 20,
  // the steered parameter of 0 would give 0.
  EXPECT_EQ(l_aad.front(), std::vector<double>({6.0}));

  // Run control at the slowest speed (one time unit per second): a finished run has nothing to
  // pause; a new one runs, pauses, resumes and stops where it is, with fewer points than its
  // interval has.
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(10), krsa::SUCCESS);
  // The order matters, as each command acts on the state the one before it left, and the number
  // beside it is the state expected afterwards. The run lasts 2 s at this speed, which leaves time
  // to catch it running and paused before it ends by itself.
  const std::pair<std::function<int()>, int> l_aCommands[] = {
      {[&] { return l_pcClient->CMD_Pause(); }, 1},
      {[&] { return l_pcClient->CMD_Start(l_sSimulator, 0.0, 2.0, 0.5); }, 2},
      {[&] { return l_pcClient->CMD_Pause(); }, 3},
      {[&] { return l_pcClient->CMD_Resume(); }, 2},
      {[&] { return l_pcClient->CMD_Stop(); }, 1},
  };
  for (const auto& l_cCommand : l_aCommands) {
    ASSERT_EQ(l_cCommand.first(), krsa::SUCCESS);
    int l_nState = -1;
    // Asked on the connection that sent the command, so the answer comes after the command has
    // been carried out and no waiting loop is needed.
    ASSERT_EQ(l_pcClient->ReadSimulatorState(l_nState), krsa::SUCCESS);
    EXPECT_EQ(l_nState, l_cCommand.second);
  }
  ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
  EXPECT_LT(l_aad.size(), 5u);
  // A paused run waits for its resume, then ends.
  ASSERT_EQ(l_pcClient->CMD_Start(l_sSimulator, 0.0, 2.0, 0.5), krsa::SUCCESS);
  // The speed is still the slowest one, so the run can not have ended before the pause arrives. It
  // is set to 0, unpaced, while the run is paused, and the resumed run then goes to its end
  // without waiting for wall time.
  ASSERT_EQ(l_pcClient->CMD_Pause(), krsa::SUCCESS);
  l_pcState = Statistics(*l_pcClient);
  EXPECT_EQ(l_pcState->GetAttributeValueInt(wxT("SIMULATOR_STATE")), 3);
  EXPECT_LT(l_pcState->GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")), 100.0);
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Resume(), krsa::SUCCESS);
  ASSERT_TRUE(steering_test::WaitForEnd(*l_pcClient));
  l_pcState = Statistics(*l_pcClient);
  EXPECT_EQ(l_pcState->GetAttributeValueInt(wxT("SIMULATOR_STATE")), 1);
  EXPECT_EQ(l_pcState->GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")), 100.0);
  ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
  EXPECT_EQ(l_aad.size(), 5u);
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(7), krsa::SUCCESS);
  EXPECT_EQ(Statistics(*l_pcClient)->GetAttributeValueInt(wxT("SIMULATOR_SPEED")), 7);
}

TEST_F(SteeringServer, WhatTheServerCannotDoIsReportedAsMessages) {
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  struct Case {
    const char* name;
    std::function<int()> request;
    // A part of the expected message, enough to tell the cases apart without fixing the whole
    // wording.
    const char* message;
  };
  const Case l_aCases[] = {
      {"a step of 0", [&] { return l_pcClient->CMD_Start(wxT("Euler"), 0.0, 1.0, 0.0); }, "can not be simulated"},
      {"an end before the start", [&] { return l_pcClient->CMD_Restart(wxT("Euler"), 5.0, 1.0, 1.0); },
       "can not be simulated"},
      {"an unknown simulator", [&] { return l_pcClient->CMD_Start(wxT("Magic"), 0.0, 1.0, 1.0); },
       "\"Magic\" is not offered"},
      {"a place that does not exist", [&] { return l_pcClient->ChangeCurrentPlaceValues(5, 1.0); },
       "no place at position 5"},
      {"a parameter that does not exist", [&] { return l_pcClient->ChangeCurrentParameterValues(1, 1.0); },
       "no parameter at position 1"},
      {"an unknown command", [&] { return l_pcClient->Send_CMD(9, 1.0); }, "command 9 is not known"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.name);
    // The request itself succeeds even though the server can not do what it asks: the return value
    // tells of the exchange, the message of the outcome. ERROR_STATE is 1 while a message waits
    // and 0 once it has been read, so each case must read its message or the next one would start
    // with it still pending.
    ASSERT_EQ(l_cCase.request(), krsa::SUCCESS);
    EXPECT_EQ(Statistics(*l_pcClient)->GetAttributeValueInt(wxT("ERROR_STATE")), 1);
    wxString l_sMessage;
    ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
    EXPECT_NE(l_sMessage.Find(wxString::FromUTF8(l_cCase.message)), wxNOT_FOUND) << l_sMessage;
    EXPECT_EQ(Statistics(*l_pcClient)->GetAttributeValueInt(wxT("ERROR_STATE")), 0);
  }
  // Nothing was started by any of them.
  EXPECT_EQ(Statistics(*l_pcClient)->GetAttributeValueInt(wxT("SIMULATOR_STATE")), 0);
  // Starts out non-empty, so that the empty text below must have come from the call.
  wxString l_sNone = wxT("x");
  ASSERT_EQ(l_pcClient->ReceiveErrorMessage(l_sNone), krsa::SUCCESS);
  EXPECT_EQ(l_sNone, wxT(""));
}

TEST_F(SteeringServer, ModelsBeyondItsMeansAreRefusedWithoutHarm) {
  // Counts that the lists do not back: refused at upload, and the connection goes on.
  std::unique_ptr<krsa::Model> l_pcOdd(new krsa::Model(nullptr, wxT("odd"), 0, 300));
  // The model claims 2^40 transitions, while none of its lists has been filled.
  l_pcOdd->SetAttributeValue(wxT("TRANSITION_COUNT"), 1ull << 40);
  l_pcOdd->SetNetType(2);
  std::unique_ptr<SteeringClient> l_pcClient = m_cServer.Connect();
  // MODEL_REFUSED is not FAILURE: the connection survives it, and the same client uploads the next
  // model below.
  ASSERT_EQ(l_pcClient->Initialize(l_pcOdd.release()), krsa::MODEL_REFUSED);
  EXPECT_NE(l_pcClient->GetRefusal().Find(wxT("do not fit together")), wxNOT_FOUND) << l_pcClient->GetRefusal();

  // A run too large to keep: 300 places over 50000 points.
  std::unique_ptr<krsa::Model> l_pcWide(new krsa::Model(nullptr, wxT("wide"), 1, 300));
  std::vector<wxString> l_asPlaces;
  for (int i = 0; i < 300; ++i) l_asPlaces.push_back(wxString::Format(wxT("p%d"), i));
  l_pcWide->SetPlaceNames(l_asPlaces);
  l_pcWide->SetInitialMarking(std::vector<double>(300, 0.0));
  l_pcWide->SetPlaceTypes(std::vector<krsa::PlaceType>(300, krsa::PLACE_CONTINUOUS));
  l_pcWide->SetTransitionNames(std::vector<wxString>{wxT("t")});
  l_pcWide->SetTransitionFunctions(std::vector<wxString>{wxT("MassAction(1)")});
  l_pcWide->SetTransitionTypes({krsa::TRANS_CONTINUOUS});
  l_pcWide->SetTransitionPreConnection(wxT("t"), wxT("p0"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcWide->SetTransitionPostConnection(wxT("t"), wxT("p1"), 1.0);
  l_pcWide->SetNetType(2);
  ASSERT_EQ(l_pcClient->Initialize(l_pcWide.release()), krsa::SUCCESS) << l_pcClient->GetRefusal();
  // 49999 / 1 + 1 = 50000 points of 300 places are 15 million values. The start is acknowledged
  // all the same and the refusal arrives as a message, which is why the test waits for ERROR_STATE
  // instead of looking at the return value.
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("Euler"), 0.0, 49999.0, 1.0), krsa::SUCCESS);
  EXPECT_TRUE(steering_test::WaitForRun(*l_pcClient, [](krsa::ModelRuntimeState& p_cState) {
    return p_cState.GetAttributeValueInt(wxT("ERROR_STATE")) == 1;
  }));
  wxString l_sMessage;
  ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_NE(l_sMessage.Find(wxT("more than this server computes")), wxNOT_FOUND) << l_sMessage;

  ASSERT_EQ(l_pcClient->CMD_Restart(wxT("Euler"), 0.0, 1.0, 1.0), krsa::SUCCESS);
  ASSERT_TRUE(steering_test::WaitForEnd(*l_pcClient));
  krsa::ResultMatrixInfo l_cRows(1);
  // Place 299 is the last one, and the transition, which moves tokens from p0 to p1, does not
  // touch it. Its value is therefore exactly 0 at both points, 0 and 1, and can be compared
  // without a margin.
  l_cRows.SetRowInfo(0, 299, krsa::RM_UNFOLDED_PLACE);
  ASSERT_EQ(l_pcClient->UpdateResultMatrixInfo(&l_cRows), krsa::SUCCESS);
  krsa::DoubleMatrix l_aad;
  ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
  EXPECT_EQ(l_aad, krsa::DoubleMatrix({{0.0}, {0.0}}));
  ASSERT_EQ(l_pcClient->ReadRateMatrix(l_aad), krsa::SUCCESS);
  EXPECT_EQ(l_aad.size(), 2u);
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(SteeringServer, WrittenValuesAreReadBack) {
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  std::unique_ptr<SteeringClient> l_pcOther = m_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(0), krsa::SUCCESS);

  // Views written by one client reach another.
  krsa::Model* l_pcModel = l_pcClient->GetModel();
  // The clone is a view of its own, so that renaming it leaves the first one as it was. The
  // client's model is changed locally first; the other client sees nothing of it until
  // WriteModelViews sends it and ReadModelViews fetches it.
  l_pcModel->GetModelViews()->push_back((*l_pcModel->GetModelViews())[0]->Clone());
  l_pcModel->GetModelViews()->back()->SetName(wxT("copy"));
  l_pcModel->SetActiveView(1);
  ASSERT_EQ(l_pcClient->WriteModelViews(), krsa::SUCCESS);
  ASSERT_EQ(l_pcOther->ReadModelViews(), krsa::SUCCESS);
  ASSERT_EQ(l_pcOther->GetModel()->GetModelViews()->size(), 2u);
  EXPECT_EQ((*l_pcOther->GetModel()->GetModelViews())[1]->GetName(), wxT("copy"));
  EXPECT_EQ(l_pcOther->GetModel()->GetActiveView(), 1u);

  std::vector<unsigned long> l_an;
  // The positions are deliberately not in rising order: they must come back in the order they were
  // sent, not sorted.
  ASSERT_EQ(l_pcClient->SendSteeredPlacePositions({1, 0}), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->SendSteeredParamPositions({0}), krsa::SUCCESS);
  Settle(*l_pcClient);
  ASSERT_EQ(l_pcOther->ReceiveSteeredPlacePositions(l_an), krsa::SUCCESS);
  EXPECT_EQ(l_an, std::vector<unsigned long>({1, 0}));
  ASSERT_EQ(l_pcOther->ReceiveSteeredParamPositions(l_an), krsa::SUCCESS);
  EXPECT_EQ(l_an, std::vector<unsigned long>({0}));

  krsa::DoubleMatrix l_aadWritten = {{1, 2}, {3, 4}}, l_aadRead;
  ASSERT_EQ(l_pcClient->WriteResultMatrix(l_aadWritten), krsa::SUCCESS);
  Settle(*l_pcClient);
  ASSERT_EQ(l_pcOther->ReadResultMatrix(l_aadRead), krsa::SUCCESS);
  EXPECT_EQ(l_aadRead, l_aadWritten);

  krsa::ModelRuntimeState l_cState;
  // No run is needed for this: a client may write the state, the progress and the simulator's
  // name, and another client reads them back as the model's statistics.
  l_cState.SetAttributeValue(wxT("SIMULATOR_STATE"), 3);
  l_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 42.0);
  l_cState.SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), wxT("RK45"));
  ASSERT_EQ(l_pcClient->WriteModelStatistics(l_cState), krsa::SUCCESS);
  Settle(*l_pcClient);
  ExpectSameAttributes(l_cState, *Statistics(*l_pcOther), KeysOf(StateAttributes("", 0, "", 0, 0, 0, 0)));
  int l_nState = 0;
  // Differs from the 3 written with the statistics just before and from the 0 in l_nState, so a 1
  // read back can come from this write alone.
  ASSERT_EQ(l_pcClient->WriteSimulatorState(1), krsa::SUCCESS);
  Settle(*l_pcClient);
  ASSERT_EQ(l_pcOther->ReadSimulatorState(l_nState), krsa::SUCCESS);
  EXPECT_EQ(l_nState, 1);
  wxString l_sCategory, l_sSimulator;
  ASSERT_EQ(l_pcClient->WriteCurrentSimulatorName(wxT("Hybrid"), wxT("Hybrid mean value")), krsa::SUCCESS);
  Settle(*l_pcClient);
  ASSERT_EQ(l_pcOther->ReadCurrentSimulatorName(l_sCategory, l_sSimulator), krsa::SUCCESS);
  EXPECT_EQ(l_sCategory + wxT("/") + l_sSimulator, wxT("Hybrid/Hybrid mean value"));

  // Settings and simulator categories are the server's, shared by all its connections.
  krsa::SimulatorAttribute l_cSettings;
  ASSERT_EQ(l_pcClient->ReceiveSimulatorSetting(wxT("Euler"), &l_cSettings), krsa::SUCCESS);
  ASSERT_EQ(l_cSettings.size(), 1u);
  wxString l_sName, l_sCaption, l_sValue = wxT("0.5");
  unsigned int l_nGui = 0;
  double l_dMin = 0, l_dMax = 0;
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  // GetAttribute has just overwritten l_sValue with the server's present value, so the new one has
  // to be set after that call and before UpdateAttribute. The other arguments go back as they were
  // read.
  l_sValue = wxT("0.5");
  l_cSettings.UpdateAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax);
  ASSERT_EQ(l_pcClient->SendSimulatorSetting(wxT("Euler"), &l_cSettings), krsa::SUCCESS);
  Settle(*l_pcClient);
  krsa::SimulatorAttribute l_cBack;
  ASSERT_EQ(l_pcOther->ReceiveSimulatorSetting(wxT("Euler"), &l_cBack), krsa::SUCCESS);
  ASSERT_TRUE(l_cBack.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  EXPECT_EQ(l_sValue, wxT("0.5"));
  ASSERT_EQ(l_pcOther->ReceiveSimulatorSetting(wxT("unknown"), &l_cBack), krsa::SUCCESS);
  // l_cBack still held the setting of \"Euler\" before this call: an unknown simulator is answered
  // with success and an empty list, which replaces what was there.
  EXPECT_EQ(l_cBack.size(), 0u);

  std::vector<krsa::KR_SimulatorCategory> l_acCategories;
  ASSERT_EQ(l_pcOther->ReadAvailableSimulators(l_acCategories), krsa::SUCCESS);
  EXPECT_EQ(l_acCategories.size(), 3u);
  // A client's simulator list is refused with a message; every connection keeps the server's.
  ASSERT_EQ(l_pcClient->WriteAvailableSimulators({{wxT("Only"), 2, {wxT("Euler")}}}), krsa::SUCCESS);
  wxString l_sMessage;
  ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_NE(l_sMessage.Find(wxT("can not be replaced by a client")), wxNOT_FOUND) << l_sMessage;
  ASSERT_EQ(l_pcOther->ReadAvailableSimulators(l_acCategories), krsa::SUCCESS);
  EXPECT_EQ(l_acCategories.size(), 3u);
}

TEST_F(SteeringServer, ModelsInUseByAnotherConnectionAreNotRemoved) {
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  std::unique_ptr<SteeringClient> l_pcOther = m_cServer.Connect();
  // Starts at neither 0 nor 1, the two answers the server gives, so the first 0 must have been
  // received. A model in use and a name that does not exist both give 0 and can not be told apart
  // by the answer.
  int l_nAnswer = 5;
  ASSERT_EQ(l_pcOther->RemoveModel(wxT("net"), l_nAnswer), krsa::SUCCESS);
  EXPECT_EQ(l_nAnswer, 0);
  ASSERT_EQ(l_pcOther->RemoveModel(wxT("no such model"), l_nAnswer), krsa::SUCCESS);
  EXPECT_EQ(l_nAnswer, 0);
  // Its own model a connection may remove.
  ASSERT_EQ(l_pcClient->RemoveModel(wxT("net"), l_nAnswer), krsa::SUCCESS);
  EXPECT_EQ(l_nAnswer, 1);
  std::vector<wxString> l_asNames = {wxT("x")};
  ASSERT_EQ(l_pcOther->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  EXPECT_TRUE(l_asNames.empty());
  // With nothing left to attach to, the server ends the attempt.
  EXPECT_EQ(l_pcOther->Initialize(-1), krsa::FAILURE);
  EXPECT_FALSE(l_pcOther->IsConnected());
}

TEST_F(SteeringServer, ModelsInUseByAnotherConnectionAreNotReplaced) {
  // The same model under the same name, its first place marked p_dMarking.
  auto l_Model = [](double p_dMarking) {
    std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
    l_pcModel->SetInitialMarking({p_dMarking, 0.0});
    return l_pcModel;
  };
  // What a client that attaches to the newest model, "net", finds as its first place's marking.
  // The reader then steers a model of its own, so that it no longer uses "net" when it leaves.
  int l_nReaders = 0;
  auto l_Marking = [&]() {
    std::unique_ptr<SteeringClient> l_pcReader = m_cServer.Connect();
    EXPECT_EQ(l_pcReader->Initialize(-1), krsa::SUCCESS);
    // -1 stands for no model and matches none of the markings used here, so a failed attach also
    // fails the comparison in the test.
    const double l_dMarking = l_pcReader->GetModel() ? l_pcReader->GetModel()->GetInitialMarking().at(0) : -1.0;
    std::unique_ptr<krsa::Model> l_pcOwn = MakeSmallModel();
    // A new name each time, so that no reader's upload meets a model of an earlier reader whose
    // connection may not have ended yet. The counter lives outside the lambda and is captured by
    // reference, so it goes on from call to call.
    l_pcOwn->SetModelName(wxString::Format(wxT("reader %d"), ++l_nReaders));
    EXPECT_EQ(l_pcReader->Initialize(l_pcOwn.release()), krsa::SUCCESS);
    Settle(*l_pcReader);
    return l_dMarking;
  };
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  // Another connection's upload of "net" is refused: the refusal, with its reason, is the answer,
  // and the connection goes on without a model.
  std::unique_ptr<SteeringClient> l_pcRival = m_cServer.Connect();
  EXPECT_EQ(l_pcRival->Initialize(l_Model(7.0).release()), krsa::MODEL_REFUSED);
  EXPECT_EQ(l_pcRival->GetRefusal(),
            wxT("the model \"net\" was refused: a model of that name is in use by another connection"));
  EXPECT_TRUE(l_pcRival->IsConnected());
  std::vector<wxString> l_asRivalNames;
  EXPECT_EQ(l_pcRival->GetRuningModelNames(l_asRivalNames), krsa::SUCCESS);
  int l_nState = -1;
  // This request needs a model, unlike the list of names before it, and so must fail. It comes
  // last on this connection; the rival connects anew before it uploads again.
  EXPECT_NE(l_pcRival->ReadSimulatorState(l_nState), krsa::SUCCESS);
  EXPECT_EQ(l_Marking(), 3.0);
  // The connection that alone steers "net" may replace it.
  ASSERT_EQ(l_pcClient->Initialize(l_Model(5.0).release()), krsa::SUCCESS);
  Settle(*l_pcClient);
  EXPECT_EQ(l_Marking(), 5.0);
  // Once nobody steers it, anyone may.
  std::unique_ptr<krsa::Model> l_pcOther = MakeSmallModel();
  l_pcOther->SetModelName(wxT("other"));
  // Uploading \"other\" moves the client away from \"net\", which stays on the server with nobody
  // using it. The Settle after it makes sure that this has happened before the rival tries again.
  ASSERT_EQ(l_pcClient->Initialize(l_pcOther.release()), krsa::SUCCESS);
  Settle(*l_pcClient);
  l_pcRival = m_cServer.Connect();
  ASSERT_EQ(l_pcRival->Initialize(l_Model(9.0).release()), krsa::SUCCESS);
  Settle(*l_pcRival);
  // The replaced \"net\" counts as the newest model again, although \"other\" was uploaded after
  // the earlier \"net\"; otherwise attaching with -1 would find \"other\" and its marking of 3.
  EXPECT_EQ(l_Marking(), 9.0);
  std::vector<wxString> l_asNames;
  ASSERT_EQ(l_pcClient->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  // Replacing leaves one entry of the name, not an old and a new one.
  EXPECT_EQ(std::count(l_asNames.begin(), l_asNames.end(), wxString(wxT("net"))), 1);
}

TEST_F(SteeringServer, MisbehavingConnectionsAreEndedAndOthersGoOn) {
  std::unique_ptr<SteeringClient> l_pcClient = Uploader();
  struct Case {
    const char* name;
    // What the client sends in full, acknowledgements included, prepared in advance: the raw
    // connection writes it in one go without waiting for the server's answers.
    std::string bytes;
  };
  // Each request code travels as 4 raw bytes acknowledged by the server.
  const Case l_aCases[] = {
      {"an unknown request", ACK + U32(99)},
      {"a request about a model before there is one", ACK + U32(15)},
      {"a record length beyond every limit", ACK + U32(6) + U32(1) + U32(0) + U64(1ull << 40)},
      {"a model block that does not match the record",
       ACK + U32(6) + U32(1) + U32(0) + U64(8) + U64(0)},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.name);
    // A connection of its own for each case, since the server is expected to hang up on it.
    RawConnection l_cRaw(m_cServer.Port());
    l_cRaw.Write(l_cCase.bytes);
    EXPECT_TRUE(l_cRaw.HungUp());
  }
  // The well-behaved client is still served, and the server ends cleanly with it connected.
  std::vector<wxString> l_asNames;
  ASSERT_EQ(l_pcClient->GetRuningModelNames(l_asNames), krsa::SUCCESS);
  EXPECT_EQ(l_asNames, std::vector<wxString>({wxT("net")}));
  EXPECT_TRUE(m_cServer.Stop());
  // The client learns of the server's end through a request that fails, and it counts as
  // disconnected after that.
  EXPECT_NE(l_pcClient->ChanageSimulatorSpeed(1), krsa::SUCCESS);
  EXPECT_FALSE(l_pcClient->IsConnected());
}

namespace {

// What the program printed on its two streams and its exit status, run with the arguments
// alone (it is ended after 10 s when it has not ended by then, which counts as a failure).
struct ProgramRun {
  std::string m_sOut, m_sErr;
  // Stays -1 when the pipes can not be made, and is -1 as well when a signal ended the program; an
  // exit status proper lies between 0 and 255.
  int m_nStatus = -1;
};

// Starts the program in a child whose two output streams are pipes, and gathers both until they
// end or the time is up. Both are watched together: reading one to its end first could leave the
// program blocked on the other once that pipe is full, and neither side would go on.
ProgramRun RunProgram(const std::vector<std::string>& p_asArguments) {
  ProgramRun l_cRun;
  int l_anOut[2], l_anErr[2];
  if (::pipe(l_anOut) != 0 || ::pipe(l_anErr) != 0) return l_cRun;
  const pid_t l_nPid = ::fork();
  if (l_nPid == 0) {
    ::dup2(l_anOut[1], STDOUT_FILENO);
    ::dup2(l_anErr[1], STDERR_FILENO);
    // The child's streams now have their own duplicates of the write ends. The originals must go,
    // or the program would carry them as extra descriptors.
    for (int l_n : {l_anOut[0], l_anOut[1], l_anErr[0], l_anErr[1]}) ::close(l_n);
    std::vector<const char*> l_apchArguments = {KORVEL_STEERING_SERVER};
    for (const std::string& l_sArgument : p_asArguments) l_apchArguments.push_back(l_sArgument.c_str());
    // execv needs a null pointer after the last argument. The pointers before it refer to the
    // caller's strings, which stay in place until the program takes over. If it can not be
    // started, the child leaves with 127, a status other than 0 and -1.
    l_apchArguments.push_back(nullptr);
    ::execv(KORVEL_STEERING_SERVER, const_cast<char* const*>(l_apchArguments.data()));
    ::_exit(127);
  }
  ::close(l_anOut[1]);
  ::close(l_anErr[1]);
  // The parent has just closed its own write ends; while it held them, read would never report the
  // end of a stream.
  const auto l_cEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  pollfd l_acFds[2] = {{l_anOut[0], POLLIN, 0}, {l_anErr[0], POLLIN, 0}};
  std::string* l_apsText[2] = {&l_cRun.m_sOut, &l_cRun.m_sErr};
  int l_nOpen = 2;
  while (l_nOpen > 0 && std::chrono::steady_clock::now() < l_cEnd) {
    // Waits at most 100 ms at a time, so that the deadline is looked at again even when the
    // program prints nothing.
    if (::poll(l_acFds, 2, 100) <= 0) continue;
    for (int l_n = 0; l_n < 2; ++l_n) {
      // A hang-up is followed by a read too, since output may still be in the pipe when the
      // program has ended; the end is taken from a read that returns no bytes.
      if (l_acFds[l_n].fd < 0 || !(l_acFds[l_n].revents & (POLLIN | POLLHUP))) continue;
      char l_ach[4096];
      const ssize_t l_nRead = ::read(l_acFds[l_n].fd, l_ach, sizeof l_ach);
      if (l_nRead > 0) {
        l_apsText[l_n]->append(l_ach, size_t(l_nRead));
      } else {
        ::close(l_acFds[l_n].fd);
        // poll passes over a negative descriptor, so the finished stream is left out while the
        // other goes on.
        l_acFds[l_n].fd = -1;
        --l_nOpen;
      }
    }
  }
  // A stream still open here means that the deadline has passed. The kill makes waitpid return and
  // turns the status into -1.
  if (l_nOpen > 0) ::kill(l_nPid, SIGKILL);
  for (const pollfd& l_rFd : l_acFds)
    if (l_rFd.fd >= 0) ::close(l_rFd.fd);
  int l_nStatus = 0;
  ::waitpid(l_nPid, &l_nStatus, 0);
  l_cRun.m_nStatus = WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -1;
  return l_cRun;
}

// Counts line ends, so a last line without one is not counted: \"a\\n\" gives 1, \"a\" gives 0.
size_t Lines(const std::string& p_sText) { return size_t(std::count(p_sText.begin(), p_sText.end(), '\n')); }

}  // namespace

TEST(SteeringServerProgram, HelpPrintsTheUsageAndEndsWellAWrongOptionIsNamedInOneLine) {
  const ProgramRun l_cHelp = RunProgram({"--help"});
  EXPECT_EQ(l_cHelp.m_nStatus, 0) << l_cHelp.m_sErr;
  for (const char* l_pchOption : {"--port", "--address", "--max-per-peer", "--help"})
    EXPECT_NE(l_cHelp.m_sOut.find(l_pchOption), std::string::npos) << l_pchOption << "\n" << l_cHelp.m_sOut;
  // The help must end the program before it begins to serve.
  EXPECT_EQ(l_cHelp.m_sOut.find("listening on"), std::string::npos) << l_cHelp.m_sOut;
  EXPECT_EQ(l_cHelp.m_sErr, "");

  struct Case {
    std::vector<std::string> m_asArguments;
    // What the one line on standard error names.
    const char* m_pchNamed;
  };
  // The numbers fail in different ways: \"seventy\" is not one, 70000 is above 65535, the highest
  // port there is, and 0 is a number but not an accepted count per peer. \"--port\" alone lacks
  // its value, and \"stray\" belongs to no option.
  const Case l_aCases[] = {
      {{"--no-such-option"}, "no-such-option"},
      {{"-z"}, "z"},
      {{"--port", "seventy"}, "seventy"},
      {{"--port", "70000"}, "port"},
      {{"--max-per-peer", "0"}, "--max-per-peer"},
      {{"--port"}, "port"},
      {{"stray"}, "stray"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_asArguments.front());
    const ProgramRun l_cRun = RunProgram(l_rCase.m_asArguments);
    EXPECT_NE(l_cRun.m_nStatus, 0);
    // Also catches a server that accepted the arguments and went on serving: it is killed after 10
    // s, which gives -1, and that would pass the check for a status other than 0.
    EXPECT_NE(l_cRun.m_nStatus, -1) << "ended by a signal";
    EXPECT_EQ(Lines(l_cRun.m_sErr), 1u) << l_cRun.m_sErr;
    EXPECT_NE(l_cRun.m_sErr.find(l_rCase.m_pchNamed), std::string::npos) << l_cRun.m_sErr;
    EXPECT_EQ(l_cRun.m_sOut, "");
  }
}
