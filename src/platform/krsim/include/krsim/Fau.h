// Transient distribution by fast adaptive uniformisation: every run computes the expected marking
// (and expected hazards) exactly up to the truncation thresholds, so one run suffices. Timed and
// scheduled transitions never fire here.
#pragma once
#include "krsim/StochasticSimulator.h"

namespace krsim {

class Fau : public StochasticSimulator {
 public:
  // Adds "Epsilon", "Delta", "DeltaB", "Tolerance", "MaxLambda" and "MaxStates".
  Fau();
  bool Initialise(const bool& p_bFlag) override;
  wxString GetAlgorithmName() const override { return wxT("Fau"); }

 protected:
  EngineFactory MakeEngines() const override;
};

}  // namespace krsim
