// Hybrid simulation whose partition follows the run: stochastic and continuous transitions change
// sides by "PropensityThreshold" and "MarkingThreshold" (with half of each on the way back), and
// the places they change switch between real and whole-token values.
#pragma once
#include "krsim/HybridSimulator.h"

namespace krsim {

class HybridDynamic : public HybridSimulator {
 public:
  HybridDynamic();
  wxString GetAlgorithmName() const override { return wxT("HybridDynamic"); }

 protected:
  engine::HybridAlgorithm Algorithm() const override;
  void ReadMethodOptions(engine::HybridSettings& p_cSettings) const override;
};

}  // namespace krsim
