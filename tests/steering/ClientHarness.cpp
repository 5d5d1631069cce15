/*
 * Scripts the two exchanges of the small model and runs a client against a peer that plays a
 * script. Walk ties them together: upload, the test's own steps, the call, then the peer's
 * findings.
 */
#include "ClientHarness.h"

#include <gtest/gtest.h>

#include "RecordFixtures.h"

namespace steering_test {

// Steps are seen from the peer: In is what it reads from the client, Out what it sends.
Script UploadSmallModel(const std::vector<std::string>& p_asNames, const std::string& p_sMessages) {
  return Script()
      .InCode(24)
      .Out(U32(0), "initialisation answer")
      .InCode(6)
      .In(U32(1), "option: new model")
      .In(U32(0), "model type")
      .InBlock(Block(SmallModelAttributes()), "model")
      .In(U32(1), "view count")
      .InBlock(Block(ViewAttributes()), "view")
      .In(U32(0), "active view")
      .Out(U32(1), "acknowledgement")
      .InCode(2)
      .OutTextList(p_asNames)
      .InCode(33)
      .OutString(p_sMessages);
}

Script SendSmallModel() {
  return Script()
      .Out(U32(0), "model type")
      .OutBlock(Block(SmallModelAttributes()), "model")
      .Out(U32(1), "view count")
      .OutBlock(Block(ViewAttributes()), "view")
      .Out(U32(0), "active view")
      .In(U32(1), "acknowledgement");
}

std::unique_ptr<krsa::SteeringClient> ConnectedClient(WirePeer& p_cPeer) {
  std::unique_ptr<krsa::SteeringClient> l_pcClient(
      new krsa::SteeringClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(p_cPeer.Port()))));
  l_pcClient->SetTimeout(5);
  // ASSERT macros cannot be used in a function that returns a value, so a failed connection is
  // recorded and the client returned all the same.
  EXPECT_EQ(l_pcClient->ConnectToServer(false), krsa::SUCCESS);
  return l_pcClient;
}

std::string Walk(const Script& p_cScript, bool p_bWithModel, const std::function<void(krsa::SteeringClient&)>& p_fCall) {
  Script l_cScript;
  if (p_bWithModel) l_cScript.Append(UploadSmallModel());
  l_cScript.Append(p_cScript);
  WirePeer l_cPeer(l_cScript);
  std::unique_ptr<krsa::SteeringClient> l_pcClient = ConnectedClient(l_cPeer);
  // The release hands the model over to the client as a raw pointer.
  if (p_bWithModel && l_pcClient->Initialize(MakeSmallModel().release()) != krsa::SUCCESS) {
    ADD_FAILURE() << "the model upload failed";
    return l_cPeer.Finish();
  }
  p_fCall(*l_pcClient);
  // The client closes first, so the peer is not left waiting for it when Finish is called.
  l_pcClient->DisConnectFromServer();
  return l_cPeer.Finish();
}

}  // namespace steering_test
