// Base of the hybrid simulators: continuous transitions flow over continuous places, integrated by
// the ODE solver; stochastic and immediate transitions fire as jumps, exactly as in the stochastic
// simulators. The runs, threads, seeds and results are those of every stochastic simulator.
#pragma once
#include <memory>

#include "krsim/ContinuousSimulator.h"
#include "krsim/StochasticSimulator.h"

namespace krsim {

namespace engine {
class HybridNet;
struct HybridCounters;
struct HybridSettings;
enum class HybridAlgorithm;
}  // namespace engine

class HybridSimulator : public StochasticSimulator {
 public:
  HybridSimulator();
  ~HybridSimulator() override;

  // true = continuous place. Without a list, the places the continuous transitions change are the
  // continuous ones.
  void SetPlaceTypes(const std::vector<bool>& p_abContinuous) override;
  // Besides the stochastic checks: a continuous transition may change continuous places only.
  bool Initialise(const bool& p_bFlag) override;

  // The solver of the continuous part. Its options ("AbsTol", "RelTol", "MaxSteps", "InitialStep",
  // "MaxStep", "MaxOrder") set the integration; the object itself never runs. Owned here.
  ContinuousSimulator* m_pcODESolver = nullptr;
  // Replaces the solver (ODE_ARK, ODE_BDF or ODE_ADAMS), keeping its option values. Unknown types
  // are refused with a logged error; false then.
  bool SetODESolverType(int p_nType);
  int GetODESolverType() const { return m_nSolverType; }

  // The equation of the p_nIndex-th continuous place (in place order) as text; the index one past
  // them gives the total propensity of the stochastic transitions, "(h1)+(h2)+...". Empty, with a
  // log line, before a successful Initialise or beyond that.
  wxString GetPlaceODE(unsigned long p_nIndex) const;

  // Besides the options and the interval: the ODE solver's type and option values of a hybrid
  // predecessor.
  void TakeOverSettings(Simulator* p_pcPrevious) override;
  wxString GetSimulatorName() const override { return wxT("Hybrid"); }

  // Work since Initialise, over all runs: ODE solver starts, right-hand-side evaluations.
  std::uint64_t GetSolverRestartCount() const;
  std::uint64_t GetRhsEvaluationCount() const;
  // Improved: candidates rejected, propensities found above their bound. Dynamic: partition changes.
  std::uint64_t GetRejectedCandidateCount() const;
  std::uint64_t GetBoundMissCount() const;
  std::uint64_t GetPartitionChangeCount() const;

 protected:
  virtual engine::HybridAlgorithm Algorithm() const = 0;
  // The method's own options.
  virtual void ReadMethodOptions(engine::HybridSettings&) const {}
  EngineFactory MakeEngines() const override;
  engine::BuildOptions ModelOptions() const override;

 private:
  std::unique_ptr<ContinuousSimulator> MakeSolver(int p_nType) const;
  double SolverReal(const wxString& p_sName, double p_dDefault, double p_dMin, double p_dMax) const;

  std::vector<bool> m_abPlaceTypes;
  int m_nSolverType = ODE_ADAMS;
  std::unique_ptr<ContinuousSimulator> m_pcOwnedSolver;
  std::shared_ptr<const engine::HybridNet> m_pcNet;
  std::unique_ptr<engine::HybridSettings> m_pcSettings;
  std::shared_ptr<engine::HybridCounters> m_pcCounters;
  std::vector<wxString> m_asEquations;
};

}  // namespace krsim
