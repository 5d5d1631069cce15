// The statistics of the run of the current model on the server.
#pragma once
#include <krsa/SteeringAPI/SteeringVector.h>

class wxSocketBase;

namespace krsa {

// Run state record with the keys SIMULATOR_STATE (0 initializing, 1 stopped, 2 running,
// 3 paused), SIMULATOR_RUNTIME, SIMULATOR_PROGRESS (percent), ERROR_STATE (not 0 while the server
// holds messages for the client), SIMULATOR_CATEGORY, CURRENT_SIMULATOR_ALGORITHM and
// SIMULATOR_SPEED.
class ModelRuntimeState : public SteeringVector {
 public:
  ModelRuntimeState();
  ~ModelRuntimeState() override;

  // Bind the record to p_pcSocket (not owned) and send or receive its attribute list.
  int SendAttributes(wxSocketBase* p_pcSocket);
  int ReceiveAttributes(wxSocketBase* p_pcSocket);
  using SteeringVector::ReceiveAttributes;
  using SteeringVector::SendAttributes;
};

}  // namespace krsa
