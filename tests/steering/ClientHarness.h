// Runs steering clients against the scripted peer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <krsa/SteeringAPI/SteeringClient.h>
#include "WirePeer.h"

namespace steering_test {

// What the client puts on the connection when it uploads MakeSmallModel() with Initialize.
// The upload of MakeSmallModel ("net") and the peer's answers to the two requests after it: the
// names of its running models and its messages.
Script UploadSmallModel(const std::vector<std::string>& p_asNames = {"net"}, const std::string& p_sMessages = "");
// The answer of a server that sends MakeSmallModel() as a model (type, attributes, views) and
// waits for the client's acknowledgement.
Script SendSmallModel();

// A client of the peer's port with a short time-out, already connected (the peer's version read).
std::unique_ptr<krsa::SteeringClient> ConnectedClient(WirePeer& p_cPeer);

// Starts a peer on p_cScript (after the upload of MakeSmallModel() when p_bWithModel), connects
// a client, uploads the model when asked, runs p_fCall, closes the client and returns what the
// peer found wrong (empty when the client followed the script).
std::string Walk(const Script& p_cScript, bool p_bWithModel, const std::function<void(krsa::SteeringClient&)>& p_fCall);

}  // namespace steering_test
