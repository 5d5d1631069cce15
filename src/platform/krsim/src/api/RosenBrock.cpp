/*
 * Builds the Rosenbrock integrator for a chosen variant, or returns null when the net has too many
 * places for dense matrices.
 */
#include "krsim/RosenBrock.h"

#include "krsim/engine/OdeIntegrator.h"
#include "krsim/engine/OdeSystem.h"

namespace krsim {

// A number outside 1 to 4 falls back to 1: variant 7 runs as variant 1. m_bKnownVariant remembers
// this, so that the warning comes when the integrator is made.
RosenBrock::RosenBrock(int p_nVariant)
    : m_nVariant(p_nVariant >= 1 && p_nVariant <= 4 ? p_nVariant : 1), m_bKnownVariant(p_nVariant >= 1 && p_nVariant <= 4) {
  AddStepControlOptions(wxT("1e-6"));
}

std::unique_ptr<engine::OdeIntegrator> RosenBrock::MakeIntegrator(const engine::OdeSystem& p_cSystem) {
  // The method factors a dense matrix of places by places at every step.
  if (p_cSystem.Size() > kMaxPlaces) {
    Log(LOG_ERROR, wxString::Format(wxT("the Rosenbrock solver works on dense matrices and takes at most %zu places, "
                                        "not %zu; CVODE handles large nets"),
                                    kMaxPlaces, p_cSystem.Size()));
    return nullptr;
  }
  if (!m_bKnownVariant) Log(LOG_WARNING, wxT("unknown Rosenbrock variant; the two-stage method ROS2 is used"));
  return engine::MakeRosenbrock(p_cSystem, m_nVariant, ReadStepControl());
}

}  // namespace krsim
