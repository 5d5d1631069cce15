// Base of the simulators that integrate a continuous net's differential equations: one run, one
// row per output point, stepped by the caller.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "krsim/Simulator.h"

namespace krsim {

namespace engine {
class OdeSystem;
class OdeIntegrator;
struct StepControl;
}  // namespace engine

class ContinuousSimulator : public Simulator {
 public:
  ContinuousSimulator();
  ~ContinuousSimulator() override;

  // Compiles the equations, empties the results and starts the solver; the running flag is set
  // afterwards, so the caller can step at once. False, with the reasons logged, when the net
  // cannot run.
  bool Initialise(const bool& p_bFlag) override;
  // Integrates to the next output point (the first call integrates from 0 to the output start
  // without writing) and writes its row: the marking, and the flow of every transition. Returns
  // the time reached. After the last row, a solver failure (logged) or an abort the running flag
  // is false and the result lies beyond the output end, so a loop on "end >= time" ends too.
  double RunNextStep();
  // Right-hand side of the place's equation as text, or an empty text (and a log line) when
  // there is no such place or no successful Initialise.
  wxString GetPlaceODE(unsigned long p_nPlace) const;

  double GetSimulationProgress() const override;
  wxString GetSimulatorName() const override { return wxT("Continuous"); }
  // Right-hand-side and Jacobian evaluations and internal steps of the last run.
  std::uint64_t GetRhsEvaluationCount() const;
  std::uint64_t GetJacobianEvaluationCount() const;
  std::uint64_t GetSolverStepCount() const;

 protected:
  // Makes the integrator of one run from the options; null after a logged error.
  virtual std::unique_ptr<engine::OdeIntegrator> MakeIntegrator(const engine::OdeSystem& p_cSystem) = 0;
  // Semantics of the equations for this simulator.
  virtual void PrepareSystem(engine::OdeSystem&) {}
  // "AbsTol", "RelTol", "MaxSteps", "InitialStep", "MaxStep" for the adaptive solvers, with the
  // solver's own defaults of the first three.
  void AddStepControlOptions(const wxString& p_sInitialStep, const wxString& p_sRelTol = wxT("1e-5"),
                             const wxString& p_sAbsTol = wxT("1e-10"));
  engine::StepControl ReadStepControl() const;

 private:
  // Ends the run: clears the running flag; the value RunNextStep returns from now on.
  double Finish();

  std::unique_ptr<engine::OdeSystem> m_pcSystem;
  std::unique_ptr<engine::OdeIntegrator> m_pcSolver;
  std::size_t m_nNextRow = 0;
  std::vector<double> m_adFlows;
};

}  // namespace krsim
