// What the steering client does when connecting fails and when a request fails: every failure is
// reported as one, and a request that failed once it had begun closes the connection, so that no
// later request is read out of step.
#include <gtest/gtest.h>

#include <functional>

#include "ClientHarness.h"
#include "LogCapture.h"
#include "RecordFixtures.h"
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>

using namespace steering_test;
using krsa::SteeringClient;

// A peer of version 7 is taken; one of another version, older or newer, is refused with -2 and
// the versions in the log, and the connection is closed.
TEST(ClientConnect, OnlyAPeerOfVersionSevenIsTaken) {
  EXPECT_EQ(krsa::STEERING_PROTOCOL_VERSION, 7u);
  {
    korvel_test::LogCapture l_cLog;
    WirePeer l_cPeer(Script(), 7);
    SteeringClient l_cClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(l_cPeer.Port())));
    EXPECT_EQ(l_cClient.ConnectToServer(false), krsa::SUCCESS);
    EXPECT_TRUE(l_cClient.IsConnected());
    EXPECT_FALSE(l_cLog.Contains("versions are not the same"));
    l_cClient.DisConnectFromServer();
    EXPECT_EQ(l_cPeer.Finish(), "");
  }
  for (uint32_t l_nVersion : {6u, 8u}) {
    SCOPED_TRACE(l_nVersion);
    korvel_test::LogCapture l_cLog;
    WirePeer l_cPeer(Script(), l_nVersion);
    SteeringClient l_cClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(l_cPeer.Port())));
    EXPECT_EQ(l_cClient.ConnectToServer(false), krsa::VERSION_MISMATCH);
    EXPECT_FALSE(l_cClient.IsConnected());
    EXPECT_TRUE(l_cLog.Contains("Error: SteeringClient: The server and client communication versions are not the "
                                "same.The server version is " +
                                std::to_string(l_nVersion) + ". While the client Version is 7"));
    EXPECT_EQ(l_cPeer.Finish(), "");
  }
}

TEST(ClientConnect, NoVersionOrNoServerIsFailure) {
  {
    WirePeer l_cPeer(Script().Close(), krsa::STEERING_PROTOCOL_VERSION, false);
    SteeringClient l_cClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(l_cPeer.Port())));
    EXPECT_EQ(l_cClient.ConnectToServer(false), krsa::FAILURE);
    EXPECT_FALSE(l_cClient.IsConnected());
  }
  unsigned short l_nPort;
  {
    WirePeer l_cPeer{Script()};
    l_nPort = l_cPeer.Port();
  }
  // Nothing listens there any more; connecting may be tried again on the same client.
  SteeringClient l_cClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(l_nPort)));
  EXPECT_EQ(l_cClient.ConnectToServer(false), krsa::FAILURE);
  WirePeer l_cPeer{Script()};
  EXPECT_EQ(l_cClient.ConnectToServer(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(l_cPeer.Port())), false),
            krsa::SUCCESS);
  EXPECT_TRUE(l_cClient.IsConnected());
  l_cClient.DisConnectFromServer();
  EXPECT_FALSE(l_cClient.IsConnected());
  EXPECT_EQ(l_cPeer.Finish(), "");
}

namespace {

struct FailureCase {
  const char* name;
  bool withModel;
  Script script;
  std::function<int(SteeringClient&)> run;
  int expected;
  // The connection must be gone afterwards (a request had begun), or still be there (nothing was sent).
  bool closes;
};

// The result of a failure whose code depends on when the socket notices that its peer has gone.
const int ANY_FAILURE = 1000;

std::string Garbage(size_t p_n) { return std::string(p_n, '\x5a'); }

std::vector<FailureCase> FailureCases() {
  return {
      {"a result block that is no zlib stream", false,
       Script().InCode(3).Out(U64(2)).Out(U64(7)).OutUnframed(U64(20)).InUnframed(ACK).OutUnframed(Garbage(20)),
       [](SteeringClient& c) {
         krsa::DoubleMatrix l_aad;
         int l_n = c.ReadResultMatrix(l_aad);
         EXPECT_TRUE(l_aad.empty());
         return l_n;
       },
       krsa::FAILURE, true},
      {"a result block that inflates to too few bytes", false,
       Script().InCode(3).Out(U64(2)).Out(U64(7)).OutUnframed(U64(Deflate(Garbage(50)).size())).InUnframed(ACK)
           .OutUnframed(Deflate(Garbage(50))),
       [](SteeringClient& c) {
         krsa::DoubleMatrix l_aad;
         return c.ReadResultMatrix(l_aad);
       },
       krsa::FAILURE, true},
      {"start refused by a server that goes away", false, Script().InCode(1).Close(),
       [](SteeringClient& c) { return c.CMD_Start(wxT("Euler"), 0, 10, 1); }, ANY_FAILURE, true},
      {"pause answered with a wrong byte", false, Script().InCode(1).InUnframed(U32(1)).OutUnframed("b"),
       [](SteeringClient& c) { return c.CMD_Pause(); }, krsa::FAILURE, true},
      // The value is never sent once its position went unacknowledged.
      {"value change whose position is not acknowledged", false,
       Script().InCode(17).InUnframed(U64(1)).OutUnframed("x"),
       [](SteeringClient& c) { return c.ChangeCurrentPlaceValues(1, 2.0); }, krsa::FAILURE, true},
      {"parameter change cut off", false, Script().InCode(16).Close(),
       [](SteeringClient& c) { return c.ChangeCurrentParameterValues(0, 2.0); }, ANY_FAILURE, true},
      {"a model switch whose model does not arrive keeps the old model", true,
       Script().InCode(7).In(U32(1)).Out(U32(0)).Out(U64(10)).Close(),
       [](SteeringClient& c) {
         krsa::Model* l_pcOld = c.GetModel();
         int l_n = c._ChangeCurrentModel(1);
         EXPECT_EQ(c.GetModel(), l_pcOld);
         ExpectAttributes(*c.GetModel(), SmallModelAttributes());
         return l_n;
       },
       krsa::FAILURE, true},
      {"attaching to a model that does not arrive", false,
       Script().InCode(24).Out(U32(0)).InCode(6).In(U32(2)).In(I32(0)).Close(),
       [](SteeringClient& c) {
         int l_n = c.Initialize(0);
         EXPECT_EQ(c.GetModel(), nullptr);
         return l_n;
       },
       krsa::FAILURE, true},
      {"a view upload whose acknowledgement does not come", true,
       Script().InCode(14).In(U32(1)).InBlock(Block(ViewAttributes())).In(U32(0)).Close(),
       [](SteeringClient& c) { return c.WriteModelViews(); }, ANY_FAILURE, true},
      {"a view download cut off in the second view", true,
       Script().InCode(13).Out(U32(2)).OutBlock(Block(ViewAttributes())).Out(U64(500)).Close(),
       [](SteeringClient& c) {
         int l_n = c.ReadModelViews();
         // Only the view that arrived whole is kept.
         EXPECT_EQ(c.GetModel()->GetModelViews()->size(), 1u);
         return l_n;
       },
       ANY_FAILURE, true},
      {"a count of positions far beyond any list", false, Script().InCode(30).Out(U64(1ull << 40)),
       [](SteeringClient& c) {
         std::vector<unsigned long> l_an;
         return c.ReceiveSteeredPlacePositions(l_an);
       },
       krsa::FAILURE, true},
      {"simulator categories that stop after the count", false, Script().InCode(10).Out(U32(1000000)).Close(),
       [](SteeringClient& c) {
         std::vector<krsa::KR_SimulatorCategory> l_ac(1);
         int l_n = c.ReadAvailableSimulators(l_ac);
         EXPECT_EQ(l_ac.size(), 1u);  // the caller's list is left as it was
         return l_n;
       },
       ANY_FAILURE, true},
      {"an interval that does not come", true, Script().InCode(9).Close(),
       [](SteeringClient& c) {
         double l_dStart = 7, l_dEnd = 7, l_dStep = 7;
         int l_n = c.ReadSimulationInterval(l_dStart, l_dEnd, l_dStep);
         EXPECT_EQ(l_dStep, 7.0);
         EXPECT_EQ(c.GetModel()->GetOutputSamplingSize(), 1.0);
         return l_n;
       },
       krsa::FAILURE, true},
      // Refused before anything is sent: the connection stays in step and open.
      {"reading views without a model", false, Script(), [](SteeringClient& c) { return c.ReadModelViews(); },
       krsa::FAILURE, false},
      {"writing views without a model", false, Script(), [](SteeringClient& c) { return c.WriteModelViews(); },
       krsa::FAILURE, false},
      {"uploading no model", false, Script(), [](SteeringClient& c) { return c.Initialize(nullptr); }, krsa::FAILURE,
       false},
      {"settings without a record", false, Script(),
       [](SteeringClient& c) { return c.ReceiveSimulatorSetting(wxT("x"), nullptr); }, krsa::FAILURE, false},
  };
}

}  // namespace

TEST(ClientFailures, FailedRequestsAreReportedAndCloseTheConnection) {
  for (const FailureCase& l_cCase : FailureCases()) {
    SCOPED_TRACE(l_cCase.name);
    korvel_test::LogCapture l_cLog;
    std::string l_sProblems = Walk(l_cCase.script, l_cCase.withModel, [&](SteeringClient& p_cClient) {
      const int l_nResult = l_cCase.run(p_cClient);
      if (l_cCase.expected == ANY_FAILURE) {
        EXPECT_NE(l_nResult, krsa::SUCCESS);
      } else {
        EXPECT_EQ(l_nResult, l_cCase.expected);
      }
      EXPECT_EQ(p_cClient.IsConnected(), !l_cCase.closes);
      if (l_cCase.closes) {
        EXPECT_TRUE(l_cLog.Contains("the connection to the server is closed"));
        // Nothing more goes out on a closed connection.
        EXPECT_EQ(p_cClient.ChanageSimulatorSpeed(1), krsa::SOCKET_NOT_CONNECTED);
      }
    });
    EXPECT_EQ(l_sProblems, "");
  }
}

TEST(ClientFailures, RequestsWithoutConnection) {
  // Requests 3 to 5 report 0 when their code cannot be sent; the others their table's value.
  SteeringClient l_cClient(wxT("127.0.0.1"), wxT("1"));
  krsa::DoubleMatrix l_aad;
  EXPECT_EQ(l_cClient.ReadResultMatrix(l_aad), krsa::NO_RECEIVE_BUFFER);
  EXPECT_EQ(l_cClient.ReadRateMatrix(l_aad), krsa::NO_RECEIVE_BUFFER);
  EXPECT_EQ(l_cClient.WriteResultMatrix(l_aad), krsa::NO_RECEIVE_BUFFER);
  EXPECT_EQ(l_cClient.CMD_Pause(), krsa::FAILURE);
  EXPECT_EQ(l_cClient.CMD_Start(wxT("x"), 0, 1, 1), krsa::SOCKET_NOT_CONNECTED);
  EXPECT_EQ(l_cClient.Send_CMD(9, 1.0), krsa::FAILURE);
  krsa::ModelRuntimeState l_cState;
  EXPECT_EQ(l_cClient.ReadModelStatistics(l_cState), krsa::FAILURE);
  EXPECT_EQ(l_cClient.ResetMarkingValues(), krsa::SOCKET_NOT_CONNECTED);
  EXPECT_EQ(l_cClient.Initialize(3), krsa::SOCKET_NOT_CONNECTED);
  EXPECT_EQ(l_cClient.GetModel(), nullptr);
}

// An upload has no answer in the protocol: the client asks for the running models and the
// server's messages. A model missing from the list, or named refused among the messages, is
// refused with the server's reason and the connection stays; messages that say nothing of the
// upload are handed to the next ReadLogMessage.
TEST(ClientUpload, TheRunningModelsAndTheMessagesTellWhetherTheServerKeptTheModel) {
  const struct {
    std::vector<std::string> names;
    std::string messages;
    int result;
    std::string refusal;
    std::string later;
  } l_aCases[] = {
      {{"other", "net"}, "", krsa::SUCCESS, "", "later"},
      {{"net"}, "a message of the run", krsa::SUCCESS, "", "a message of the run\nlater"},
      {{"other"}, "the model \"net\" was refused: the server keeps at most 1 models", krsa::MODEL_REFUSED,
       "the model \"net\" was refused: the server keeps at most 1 models", "later"},
      // The name is another connection's model: the messages say that this upload was refused.
      {{"net"}, "before\nthe model \"net\" was refused: a model of that name is in use", krsa::MODEL_REFUSED,
       "the model \"net\" was refused: a model of that name is in use", "before\nlater"},
      {{}, "", krsa::MODEL_REFUSED, "the model \"net\" was refused: it is not among the server's running models",
       "later"},
      {{}, "out of memory", krsa::MODEL_REFUSED, "out of memory", "later"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.messages);
    WirePeer l_cPeer(UploadSmallModel(l_rCase.names, l_rCase.messages).InCode(33).OutString("later"));
    std::unique_ptr<SteeringClient> l_pcClient = ConnectedClient(l_cPeer);
    EXPECT_EQ(l_pcClient->Initialize(MakeSmallModel().release()), l_rCase.result);
    EXPECT_EQ(l_pcClient->GetRefusal().utf8_string(), l_rCase.refusal);
    EXPECT_TRUE(l_pcClient->IsConnected());
    wxString l_sLater;
    EXPECT_EQ(l_pcClient->ReadLogMessage(l_sLater), krsa::SUCCESS);
    EXPECT_EQ(l_sLater.utf8_string(), l_rCase.later);
    l_pcClient->DisConnectFromServer();
    EXPECT_EQ(l_cPeer.Finish(), "");
  }
}
