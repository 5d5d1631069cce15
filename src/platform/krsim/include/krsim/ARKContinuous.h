// Continuous simulation with SUNDIALS' ARKODE: an explicit adaptive Runge-Kutta method, for
// non-stiff nets. The hybrid simulators' "ARK" solver.
#pragma once
#include "krsim/ContinuousSimulator.h"

namespace krsim {

class ARKContinuous : public ContinuousSimulator {
 public:
  // Options "AbsTol", "RelTol", "MaxSteps", "InitialStep", "MaxStep".
  ARKContinuous();
  wxString GetAlgorithmName() const override { return wxT("ARK"); }

 protected:
  std::unique_ptr<engine::OdeIntegrator> MakeIntegrator(const engine::OdeSystem& p_cSystem) override;
};

}  // namespace krsim
