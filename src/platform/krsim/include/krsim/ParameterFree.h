// Approximate stochastic simulation by leaps of a number of firings chosen from the marking
// (R-leaping), without an accuracy option.
#pragma once
#include "krsim/StochasticSimulator.h"

namespace krsim {

class ParameterFree : public StochasticSimulator {
 public:
  ParameterFree() = default;
  wxString GetAlgorithmName() const override { return wxT("ParameterFree"); }

 protected:
  EngineFactory MakeEngines() const override;
};

}  // namespace krsim
