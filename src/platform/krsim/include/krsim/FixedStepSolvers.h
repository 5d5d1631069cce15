// The fixed-step explicit solvers of continuous nets. Each has the option "StepSize"; the last
// step before each output point is shortened to land on it.
#pragma once
#include "krsim/ContinuousSimulator.h"

namespace krsim {

class FixedStepSimulator : public ContinuousSimulator {
 public:
  // p_nMethod: 0 Euler, 1 Heun, 2 classic Runge-Kutta, 3 Kuntzmann.
  explicit FixedStepSimulator(int p_nMethod);

 protected:
  std::unique_ptr<engine::OdeIntegrator> MakeIntegrator(const engine::OdeSystem& p_cSystem) override;

 private:
  int m_nMethod;
};

// Explicit Euler, order 1.
class Euler : public FixedStepSimulator {
 public:
  Euler() : FixedStepSimulator(0) {}
  wxString GetAlgorithmName() const override { return wxT("Euler"); }
};

// Heun's method (the modified Euler method), order 2.
class ModifiedEuler : public FixedStepSimulator {
 public:
  ModifiedEuler() : FixedStepSimulator(1) {}
  wxString GetAlgorithmName() const override { return wxT("ModifiedEuler"); }
};

// The classic fourth-order Runge-Kutta method.
class ClassicRungeKutta : public FixedStepSimulator {
 public:
  ClassicRungeKutta() : FixedStepSimulator(2) {}
  wxString GetAlgorithmName() const override { return wxT("ClassicRungeKutta"); }
};

// Kuntzmann's explicit fourth-order method (nodes 0, 2/5, 3/5, 1).
class SolverKuntzmann4 : public FixedStepSimulator {
 public:
  SolverKuntzmann4() : FixedStepSimulator(3) {}
  wxString GetAlgorithmName() const override { return wxT("SolverKuntzmann4"); }
};

}  // namespace krsim
