// Continuous simulation with SUNDIALS' CVODE: BDF or Adams, Newton or functional iteration.
#pragma once
#include "krsim/ContinuousSimulator.h"

namespace krsim {

class CVODEContinuous : public ContinuousSimulator {
 public:
  // Codes as in CVODE's interface: p_nMethod 1 Adams, 2 BDF; p_nIteration 1 functional, 2 Newton.
  // Other codes give BDF and Newton (with a warning at Initialise). Options "AbsTol", "RelTol",
  // "MaxSteps", "InitialStep", "MaxStep", "MaxOrder". Newton solves its linear systems densely up
  // to 20 places and with a sparse LU of the net's Jacobian above.
  CVODEContinuous(int p_nMethod, int p_nIteration);
  wxString GetAlgorithmName() const override { return wxT("CVODE"); }
  bool IsBdf() const { return m_bBdf; }
  bool IsNewton() const { return m_bNewton; }

 protected:
  std::unique_ptr<engine::OdeIntegrator> MakeIntegrator(const engine::OdeSystem& p_cSystem) override;

 private:
  bool m_bBdf;
  bool m_bNewton;
  bool m_bKnownCodes;
};
using CVODE = CVODEContinuous;

// CVODE on a coloured net folded to one state per coloured place.
class CVODEColContinuous : public CVODEContinuous {
 public:
  CVODEColContinuous(int p_nMethod, int p_nIteration) : CVODEContinuous(p_nMethod, p_nIteration) {}
  wxString GetAlgorithmName() const override { return wxT("CVODECOL"); }
};
using CVODECOL = CVODEColContinuous;

// CVODE under adaptive ("server") semantics: a place at or below "EmptyThreshold" cannot fall
// below 0; the flows that drain it are scaled down to what flows in.
class ContinuousSimulatorAdaptive : public CVODEContinuous {
 public:
  ContinuousSimulatorAdaptive(int p_nMethod, int p_nIteration);
  wxString GetAlgorithmName() const override { return wxT("ContinuousAdaptive"); }

 protected:
  void PrepareSystem(engine::OdeSystem& p_cSystem) override;
};

}  // namespace krsim
