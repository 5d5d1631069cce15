/*
 * Transfers what a start command carries: the simulator's name, then the simulation interval. The
 * two methods mirror each other, so a change to the order or content of one needs the same change
 * in the other.
 */
#include <krsa/SteeringAPI/SteeringCMD.h>

namespace krsa {

SteeringCMD::SteeringCMD(wxSocketBase* p_pcSocket) : SteeringControl(p_pcSocket) {}

SteeringCMD::~SteeringCMD() = default;

int SteeringCMD::SendStartCMD(const wxString& p_sSimulatorName, const double& p_dStart, const double& p_dEnd,
                              const double& p_dStep) {
  int l_nResult = SendString(p_sSimulatorName);
  if (l_nResult != SUCCESS) return l_nResult;
  return SendSimulationInterval(p_dStart, p_dEnd, p_dStep);
}

// When the interval fails, the name has already been overwritten.
int SteeringCMD::ReceiveStartCMD(wxString& p_sSimulatorName, double& p_dStart, double& p_dEnd,
                                 double& p_dStep) {
  int l_nResult = ReceiveString(p_sSimulatorName);
  if (l_nResult != SUCCESS) return l_nResult;
  return ReceiveSimulationInterval(p_dStart, p_dEnd, p_dStep);
}

}  // namespace krsa
