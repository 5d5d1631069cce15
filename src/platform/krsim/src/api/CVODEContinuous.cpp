#include "krsim/CVODEContinuous.h"

#include "krsim/engine/OdeIntegrator.h"
#include "krsim/engine/OdeSystem.h"

namespace krsim {

namespace {
// CVODE's own codes.
constexpr int kAdams = 1, kBdf = 2, kFunctional = 1, kNewton = 2;
}  // namespace

CVODEContinuous::CVODEContinuous(int p_nMethod, int p_nIteration)
    : m_bBdf(p_nMethod != kAdams), m_bNewton(p_nIteration != kFunctional),
      m_bKnownCodes((p_nMethod == kAdams || p_nMethod == kBdf) && (p_nIteration == kFunctional || p_nIteration == kNewton)) {
  if (!m_bKnownCodes) m_bBdf = m_bNewton = true;
  // Tight enough for the stiff oscillators of the field, whose species fall to 1e-11 and below:
  // a looser absolute tolerance lets them swing below 0, and the solver spends its steps there.
  AddStepControlOptions(wxT("0"), wxT("1e-8"), wxT("1e-12"));
  m_cOptions.AddOption(OPTION_INTEGER, wxT("MaxOrder"), m_bBdf ? wxT("5") : wxT("12"), wxT("Maximal order"), DISPLAY_NUMBER,
                       1, 12);
}

std::unique_ptr<engine::OdeIntegrator> CVODEContinuous::MakeIntegrator(const engine::OdeSystem& p_cSystem) {
  if (!m_bKnownCodes) Log(LOG_WARNING, wxT("unknown CVODE method or iteration code; BDF with Newton iteration is used"));
  engine::CvodeSettings l_c;
  l_c.m_cControl = ReadStepControl();
  l_c.m_bBdf = m_bBdf;
  l_c.m_bNewton = m_bNewton;
  // BDF is stable up to order 5; a higher stored value would make CVODE refuse to start.
  l_c.m_nMaxOrder = static_cast<int>(ReadCount(wxT("MaxOrder"), m_bBdf ? 5 : 12, 1, 12));
  if (m_bBdf && l_c.m_nMaxOrder > 5) l_c.m_nMaxOrder = 5;
  return engine::MakeCvode(p_cSystem, l_c);
}

ContinuousSimulatorAdaptive::ContinuousSimulatorAdaptive(int p_nMethod, int p_nIteration)
    : CVODEContinuous(p_nMethod, p_nIteration) {
  m_cOptions.AddOption(OPTION_REAL, wxT("EmptyThreshold"), wxT("1e-9"), wxT("Marking up to which a place counts as empty"),
                       DISPLAY_NUMBER, 0, 1e300);
}

void ContinuousSimulatorAdaptive::PrepareSystem(engine::OdeSystem& p_cSystem) {
  p_cSystem.SetAdaptive(true, ReadReal(wxT("EmptyThreshold"), 1e-9, 0, 1e300));
}

}  // namespace krsim
