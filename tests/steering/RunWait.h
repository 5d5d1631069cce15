// Waiting for a steered run on the server: its statistics read until a condition holds.
#pragma once
#include <functional>

#include "WaitUntil.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ModelRuntimeState.h>

namespace steering_test {

// Reads the run's statistics until p_fDone holds for them or p_dSeconds have passed (by default a
// bound generous enough for a loaded machine); true when it held.
bool WaitForRun(krsa::SteeringClient& p_cClient, const std::function<bool(krsa::ModelRuntimeState&)>& p_fDone,
                double p_dSeconds = korvel_test::WAIT_BOUND.count() / 1000.0);
// Until the run has ended: stopped at 100 %.
bool WaitForEnd(krsa::SteeringClient& p_cClient, double p_dSeconds = korvel_test::WAIT_BOUND.count() / 1000.0);

}  // namespace steering_test
