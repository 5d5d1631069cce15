/*
 * Runs the continuous simulation with the hybrid ODE integrator set to its Ark method, under the
 * step control read from the options.
 */
#include "krsim/ARKContinuous.h"

#include "krsim/engine/HybridOde.h"

namespace krsim {

ARKContinuous::ARKContinuous() { AddStepControlOptions(wxT("0")); }

std::unique_ptr<engine::OdeIntegrator> ARKContinuous::MakeIntegrator(const engine::OdeSystem& p_cSystem) {
  engine::HybridOdeSettings l_c;
  l_c.m_cControl = ReadStepControl();
  l_c.m_eMethod = engine::HybridOdeSettings::Ark;
  return engine::MakeHybridOdeIntegrator(p_cSystem, l_c);
}

}  // namespace krsim
