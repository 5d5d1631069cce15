/*
 * Gives the four hybrid simulators their algorithm tags and, except for the static one, their own
 * tuning options. A constructor registers an option with its default and range; ReadMethodOptions
 * later copies the current value into the settings it is handed. Both places spell out the same
 * name, default and range, so they have to be changed together.
 */
#include "krsim/HybridAccelerated.h"
#include "krsim/HybridDynamic.h"
#include "krsim/HybridImproved.h"
#include "krsim/HybridStatic.h"
#include "krsim/engine/HybridRun.h"

namespace krsim {

engine::HybridAlgorithm HybridStatic::Algorithm() const { return engine::HybridAlgorithm::Static; }

HybridAccelerated::HybridAccelerated() {
  m_cOptions.AddOption(OPTION_REAL, wxT("MaxRelativeChange"), wxT("0.01"),
                       wxT("Largest relative change of a continuous place while propensities are frozen"), DISPLAY_NUMBER,
                       1e-12, 0.999);
}
engine::HybridAlgorithm HybridAccelerated::Algorithm() const { return engine::HybridAlgorithm::Accelerated; }
void HybridAccelerated::ReadMethodOptions(engine::HybridSettings& p_cSettings) const {
  // ReadReal returns its default without a message when no option has this name, so renaming the
  // option in the constructor alone would leave the user's setting without effect.
  p_cSettings.m_dMaxRelativeChange = ReadReal(wxT("MaxRelativeChange"), 0.01, 1e-12, 0.999);
}

HybridImproved::HybridImproved() {
  m_cOptions.AddOption(OPTION_REAL, wxT("BoundFactor"), wxT("0.1"),
                       wxT("Relative size of the box over which propensities are bounded"), DISPLAY_NUMBER, 1e-12, 0.999);
}
engine::HybridAlgorithm HybridImproved::Algorithm() const { return engine::HybridAlgorithm::Improved; }
void HybridImproved::ReadMethodOptions(engine::HybridSettings& p_cSettings) const {
  // The bounds shut out both 0 and 1; text such as "1.5" is logged and 0.1 is used.
  p_cSettings.m_dBoundFactor = ReadReal(wxT("BoundFactor"), 0.1, 1e-12, 0.999);
}

HybridDynamic::HybridDynamic() {
  m_cOptions.AddOption(OPTION_REAL, wxT("PropensityThreshold"), wxT("1000"),
                       wxT("Propensity above which a transition flows continuously"), DISPLAY_NUMBER, 1e-300, 1e300);
  m_cOptions.AddOption(OPTION_REAL, wxT("MarkingThreshold"), wxT("100"),
                       wxT("Marking every consumed place must exceed for a continuous flow"), DISPLAY_NUMBER, 1e-300, 1e300);
  m_cOptions.AddOption(OPTION_REAL, wxT("RepartitionInterval"), wxT("0"),
                       wxT("Time between checks of the partition (0: after every event)"), DISPLAY_NUMBER, 0, 1e300);
}
engine::HybridAlgorithm HybridDynamic::Algorithm() const { return engine::HybridAlgorithm::Dynamic; }
void HybridDynamic::ReadMethodOptions(engine::HybridSettings& p_cSettings) const {
  p_cSettings.m_dPropensityThreshold = ReadReal(wxT("PropensityThreshold"), 1000, 1e-300, 1e300);
  p_cSettings.m_dMarkingThreshold = ReadReal(wxT("MarkingThreshold"), 100, 1e-300, 1e300);
  // Unlike the two thresholds, the interval may be 0, so its lower bound is 0 and not 1e-300.
  p_cSettings.m_dRepartitionInterval = ReadReal(wxT("RepartitionInterval"), 0, 0, 1e300);
}

}  // namespace krsim
