// Exact hybrid simulation by rejection: propensity bounds over a box of relative size
// "BoundFactor" around the continuous state.
#pragma once
#include "krsim/HybridSimulator.h"

namespace krsim {

class HybridImproved : public HybridSimulator {
 public:
  HybridImproved();
  wxString GetAlgorithmName() const override { return wxT("HybridImproved"); }

 protected:
  engine::HybridAlgorithm Algorithm() const override;
  void ReadMethodOptions(engine::HybridSettings& p_cSettings) const override;
};

}  // namespace krsim
