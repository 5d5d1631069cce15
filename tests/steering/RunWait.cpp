/*
 * Polls the server for a run's statistics until a condition holds; WaitForEnd is the same loop
 * with a fixed condition.
 */
#include "RunWait.h"

#include <chrono>
#include <thread>

namespace steering_test {

bool WaitForRun(krsa::SteeringClient& p_cClient, const std::function<bool(krsa::ModelRuntimeState&)>& p_fDone,
                double p_dSeconds) {
  const auto l_cUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_dSeconds);
  for (;;) {
    krsa::ModelRuntimeState l_cState;
    // A failed read ends the wait at once, with the same false as a timeout.
    if (p_cClient.ReadModelStatistics(l_cState) != krsa::SUCCESS) return false;
    if (p_fDone(l_cState)) return true;
    // Checked after the read, so even a bound of 0 gives the condition one try.
    if (std::chrono::steady_clock::now() > l_cUntil) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WaitForEnd(krsa::SteeringClient& p_cClient, double p_dSeconds) {
  return WaitForRun(
      p_cClient,
      [](krsa::ModelRuntimeState& p_cState) {
        // Both must hold: a run stopped at 40 % has not ended.
        return p_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE")) == 1 &&
               p_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")) >= 100.0;
      },
      p_dSeconds);
}

}  // namespace steering_test
