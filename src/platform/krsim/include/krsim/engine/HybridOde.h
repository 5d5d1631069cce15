// The integrator of a hybrid run: SUNDIALS' CVODE (BDF or Adams) or ARKODE (an explicit adaptive
// Runge-Kutta method) over a state the run defines, stopping at output times and at the roots of
// the run's event functions. Started again (re-initialised) after every jump of the state.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/OdeIntegrator.h"

namespace krsim::engine {

// What the integrator asks of the run.
class HybridOdeClient {
 public:
  virtual ~HybridOdeClient() = default;
  virtual void OdeRhs(double p_dT, const double* p_pdY, double* p_pdDy) = 0;
  // The event functions; the integrator stops where one of them crosses 0.
  virtual void OdeRoots(double p_dT, const double* p_pdY, double* p_pdG) = 0;
};

struct HybridOdeSettings {
  // The solver types of the hybrid simulators' interface.
  enum Method { Ark = 0, Bdf = 1, Adams = 2 };
  StepControl m_cControl;
  // BDF with Newton iteration, Adams with functional iteration, or ARKODE's explicit method.
  Method m_eMethod = Adams;
  int m_nMaxOrder = 12;  // the multistep methods only
};

class HybridOde {
 public:
  enum class Stop { Reached, Root, Failed };

  HybridOde(HybridOdeClient& p_cClient, const HybridOdeSettings& p_cSettings);
  ~HybridOde();
  HybridOde(const HybridOde&) = delete;
  HybridOde& operator=(const HybridOde&) = delete;

  // Starts (again) at p_dT from p_adY with p_nRoots event functions. False with a message when the
  // solver cannot start.
  bool Start(double p_dT, const std::vector<double>& p_adY, int p_nRoots, std::string& p_sError);
  // Integrates towards p_dT; stops early at a root of an event function or when the run flag falls.
  Stop Advance(double p_dT, std::string& p_sError);
  const double* State() const;
  // After Advance stopped at a root: whether event function p_nIndex is one that crossed 0.
  bool RootCrossed(int p_nIndex) const;
  double Time() const { return m_dT; }
  void SetRunFlag(const std::atomic<bool>* p_pbRun) { m_pbRun = p_pbRun; }
  // Starts and re-starts so far.
  std::uint64_t Restarts() const { return m_nRestarts; }
  // Internal steps since the last start.
  std::uint64_t Steps() const;

  // For SUNDIALS' callbacks only.
  static int OnRhsFor(double p_dT, const double* p_pdY, double* p_pdDy, void* p_pData);
  static int OnRootsFor(double p_dT, const double* p_pdY, double* p_pdG, void* p_pData);

 private:
  bool Stopped() const { return m_pbRun && !m_pbRun->load(std::memory_order_relaxed); }
  bool Create(std::size_t p_nSize, std::string& p_sError);
  bool CreateCvode(std::string& p_sError);
  bool CreateArk(std::string& p_sError);
  void Free();

  HybridOdeClient& m_cClient;
  HybridOdeSettings m_cSettings;
  const std::atomic<bool>* m_pbRun = nullptr;
  struct Sundials;
  Sundials* m_pcS = nullptr;
  std::size_t m_nSize = 0;
  int m_nRoots = -1;
  double m_dT = 0;
  std::uint64_t m_nRestarts = 0;
  std::string m_sLastError;
};

// A continuous simulator's integrator on p_cSystem by the same solvers (no event functions).
std::unique_ptr<OdeIntegrator> MakeHybridOdeIntegrator(const OdeSystem& p_cSystem, const HybridOdeSettings& p_cSettings);

}  // namespace krsim::engine
