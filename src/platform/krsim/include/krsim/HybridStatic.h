// Exact hybrid simulation: the solver integrates the total propensity with the flows and stops
// where it reaches the next exponential threshold.
#pragma once
#include "krsim/HybridSimulator.h"

namespace krsim {

class HybridStatic : public HybridSimulator {
 public:
  HybridStatic() = default;
  wxString GetAlgorithmName() const override { return wxT("HybridStatic"); }

 protected:
  engine::HybridAlgorithm Algorithm() const override;
};

}  // namespace krsim
