// Adaptive linearly implicit Rosenbrock solvers for stiff continuous nets.
#pragma once
#include "krsim/ContinuousSimulator.h"

namespace krsim {

class RosenBrock : public ContinuousSimulator {
 public:
  // p_nVariant: 1 ROS2, 2 ROS3, 3 RODAS3, 4 RODAS4; any other gives ROS2 (with a warning at
  // Initialise). Options "AbsTol", "RelTol", "MaxSteps", "InitialStep", "MaxStep".
  explicit RosenBrock(int p_nVariant);
  wxString GetAlgorithmName() const override { return wxT("RosenBrock"); }
  int GetVariant() const { return m_nVariant; }
  // Larger nets are refused at Initialise.
  static constexpr std::size_t kMaxPlaces = 3000;

 protected:
  std::unique_ptr<engine::OdeIntegrator> MakeIntegrator(const engine::OdeSystem& p_cSystem) override;

 private:
  int m_nVariant;
  bool m_bKnownVariant;
};

}  // namespace krsim
