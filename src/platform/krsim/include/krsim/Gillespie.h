// Exact stochastic simulation by Gillespie's direct method, with timed, scheduled and immediate
// transitions.
#pragma once
#include "krsim/StochasticSimulator.h"

namespace krsim {

class Gillespie : public StochasticSimulator {
 public:
  Gillespie() = default;
  wxString GetAlgorithmName() const override { return wxT("Gillespie"); }

 protected:
  EngineFactory MakeEngines() const override;
};

}  // namespace krsim
