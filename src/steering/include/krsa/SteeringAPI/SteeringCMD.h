// The arguments of the start and restart commands, sent and received.
#pragma once
#include <krsa/SteeringAPI/SteeringControl.h>

namespace krsa {

// Commands of request 1, 32-bit on the wire.
enum CMD_TYPE { CMD_PAUSE = 1, CMD_RESUME = 2, CMD_START = 3, CMD_STOP = 4, CMD_RESTART = 5 };

class SteeringCMD : public SteeringControl {
 public:
  explicit SteeringCMD(wxSocketBase* p_pcSocket);
  ~SteeringCMD() override;

  // The simulator's name as a string, then the interval; the first failure is returned.
  int SendStartCMD(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                   const double& p_dStep);
  int ReceiveStartCMD(wxString& p_sSimulatorName, double& p_dStart, double& p_dEnd, double& p_dStep);
};

}  // namespace krsa
