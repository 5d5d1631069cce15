/*
 * Runs the continuous simulation with an explicit method of constant step size, picked by a code.
 */
#include "krsim/FixedStepSolvers.h"

#include "krsim/engine/OdeIntegrator.h"

namespace krsim {

FixedStepSimulator::FixedStepSimulator(int p_nMethod) : m_nMethod(p_nMethod) {
  m_cOptions.AddOption(OPTION_REAL, wxT("StepSize"), wxT("0.001"), wxT("Step size"), DISPLAY_NUMBER, 1e-12, 1e6);
}

std::unique_ptr<engine::OdeIntegrator> FixedStepSimulator::MakeIntegrator(const engine::OdeSystem& p_cSystem) {
  static const engine::ExplicitMethod s_aeMethods[] = {engine::ExplicitMethod::Euler, engine::ExplicitMethod::Heun,
                                                       engine::ExplicitMethod::ClassicRK4, engine::ExplicitMethod::Kuntzmann4};
  // The mask keeps the index inside the table of four: code 2 gives ClassicRK4, and code 5 wraps
  // round to 1, Heun.
  return engine::MakeExplicitRK(p_cSystem, s_aeMethods[m_nMethod & 3], ReadReal(wxT("StepSize"), 0.001, 1e-12, 1e6));
}

}  // namespace krsim
