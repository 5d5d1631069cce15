// Approximate hybrid simulation: propensities frozen over short Runge-Kutta steps, bounded by
// "MaxRelativeChange" of the continuous places.
#pragma once
#include "krsim/HybridSimulator.h"

namespace krsim {

class HybridAccelerated : public HybridSimulator {
 public:
  HybridAccelerated();
  wxString GetAlgorithmName() const override { return wxT("HybridAccelerated"); }

 protected:
  engine::HybridAlgorithm Algorithm() const override;
  void ReadMethodOptions(engine::HybridSettings& p_cSettings) const override;
};

}  // namespace krsim
