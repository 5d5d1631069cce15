// Integrators of an OdeSystem: fixed-step explicit Runge-Kutta methods, adaptive Rosenbrock
// methods and SUNDIALS' CVODE. Each carries its state from output point to output point.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/OdeSystem.h"

namespace krsim::engine {

class OdeIntegrator {
 public:
  virtual ~OdeIntegrator() = default;
  // Starts at p_dT with the state p_adY. False with a message when the solver cannot start.
  virtual bool Start(double p_dT, const std::vector<double>& p_adY, std::string& p_sError) = 0;
  // Integrates on to p_dT (above the current time). False with a message on failure; the state
  // then holds the last good point. Stops early, returning true, when p_pbRun turns false.
  virtual bool AdvanceTo(double p_dT, std::string& p_sError) = 0;
  virtual const double* State() const = 0;
  virtual double Time() const = 0;
  // Internal steps taken so far.
  virtual std::uint64_t Steps() const = 0;
  void SetRunFlag(const std::atomic<bool>* p_pbRun) { m_pbRun = p_pbRun; }

 protected:
  bool Stopped() const { return m_pbRun && !m_pbRun->load(std::memory_order_relaxed); }
  const std::atomic<bool>* m_pbRun = nullptr;
};

// Fixed-step explicit methods; the last step before each output point is shortened to land on it.
enum class ExplicitMethod { Euler, Heun, ClassicRK4, Kuntzmann4 };
std::unique_ptr<OdeIntegrator> MakeExplicitRK(const OdeSystem& p_cSystem, ExplicitMethod p_eMethod, double p_dStep);

struct StepControl {
  double m_dAbsTol = 1e-10;
  double m_dRelTol = 1e-5;
  std::uint64_t m_nMaxSteps = 100000;  // internal steps per output interval
  double m_dInitialStep = 0;           // 0: chosen by the solver
  double m_dMaxStep = 0;               // 0: no limit
};

// Linearly implicit Rosenbrock methods with embedded error estimates: 1 ROS2, 2 ROS3, 3 RODAS3,
// 4 RODAS4. Dense LU of the Jacobian from the system.
std::unique_ptr<OdeIntegrator> MakeRosenbrock(const OdeSystem& p_cSystem, int p_nVariant, const StepControl& p_cControl);

struct CvodeSettings {
  StepControl m_cControl;
  bool m_bBdf = true;      // else Adams
  bool m_bNewton = true;   // else functional (fixed-point) iteration
  int m_nMaxOrder = 5;
  // Newton's linear solver: dense LU, sparse LU (KLU) of the structural Jacobian, or GMRES with
  // the Jacobian's diagonal as preconditioner. Automatic: dense up to kDenseLimit places; above,
  // the sparse LU while its factors would hold at most kMaxFill times the Jacobian's values, else
  // GMRES (on nets with random couplings the LU fills in and runs ten times longer than GMRES).
  enum class Linear { Automatic, Dense, Sparse, Gmres } m_eLinear = Linear::Automatic;
  static constexpr std::size_t kDenseLimit = 20;
  static constexpr double kMaxFill = 8;
};
std::unique_ptr<OdeIntegrator> MakeCvode(const OdeSystem& p_cSystem, const CvodeSettings& p_cSettings);

}  // namespace krsim::engine
