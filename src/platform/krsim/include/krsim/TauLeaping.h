// Approximate stochastic simulation by tau-leaping: many firings per step where populations are
// large, exact steps where they are small.
#pragma once
#include "krsim/StochasticSimulator.h"

namespace krsim {

class TauLeaping : public StochasticSimulator {
 public:
  // Adds "Epsilon", "CriticalThreshold" and "SSAFallbackFactor".
  TauLeaping();
  wxString GetAlgorithmName() const override { return wxT("TauLeaping"); }

 protected:
  EngineFactory MakeEngines() const override;
};

}  // namespace krsim
