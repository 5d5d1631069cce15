// The two leaping simulators share everything but their engine.
#include "krsim/ParameterFree.h"
#include "krsim/TauLeaping.h"
#include "SimulatorCore.h"
#include "krsim/engine/RLeap.h"
#include "krsim/engine/TauLeap.h"

namespace krsim {

namespace {
// Keeps the model alive for the engine it drives.
template <class Engine>
class LeapingEngine : public StochasticSimulator::RunEngine {
 public:
  // Whatever follows the model is forwarded to the engine's constructor: grid and settings for tau
  // leaping, the grid alone for the parameter-free method.
  template <class... Args>
  explicit LeapingEngine(std::shared_ptr<const engine::CompiledModel> p_pcModel, Args&&... p_aArgs)
      : m_pcModel(std::move(p_pcModel)), m_cEngine(*m_pcModel, std::forward<Args>(p_aArgs)...) {}
  engine::RunOutcome Run(engine::Random& p_cRng, engine::RowWriter& p_cWriter,
                         const engine::RunControl& p_cControl) override {
    return m_cEngine.Run(p_cRng, p_cWriter, p_cControl);
  }

 private:
  // Has to stay declared before m_cEngine: members are built in this order, and the engine is
  // built from *m_pcModel. Destruction runs the other way, so the engine goes before its model
  // can.
  std::shared_ptr<const engine::CompiledModel> m_pcModel;
  Engine m_cEngine;
};
}  // namespace

TauLeaping::TauLeaping() {
  m_cOptions.AddOption(OPTION_REAL, wxT("Epsilon"), wxT("0.03"), wxT("Largest expected relative change per leap"),
                       DISPLAY_NUMBER, 1e-6, 1);
  m_cOptions.AddOption(OPTION_INTEGER, wxT("CriticalThreshold"), wxT("10"),
                       wxT("Firings left below which a transition fires one at a time"), DISPLAY_NUMBER, 0, 1e6);
  m_cOptions.AddOption(OPTION_REAL, wxT("SSAFallbackFactor"), wxT("10"),
                       wxT("Exact steps when a leap covers fewer firings than this"), DISPLAY_NUMBER, 1, 1000);
}

// The options are read here, once per batch, and captured by value together with the model pointer
// and the grid. RunRange calls the returned factory from its worker threads, so it must not reach
// back into the options.
StochasticSimulator::EngineFactory TauLeaping::MakeEngines() const {
  engine::TauLeapSettings l_cSettings;
  l_cSettings.m_dEpsilon = ReadReal(wxT("Epsilon"), 0.03, 1e-6, 1);
  // Whole numbers may also be written as "1e3"; "12.5" is refused with a warning and 10 is used.
  l_cSettings.m_nCritical = ReadCount(wxT("CriticalThreshold"), 10, 0, 1000000);
  l_cSettings.m_dFallback = ReadReal(wxT("SSAFallbackFactor"), 10, 1, 1000);
  return [l_pcModel = m_pcCore->m_pcModel, l_cGrid = m_pcCore->m_cGrid, l_cSettings]() -> std::unique_ptr<RunEngine> {
    return std::make_unique<LeapingEngine<engine::TauLeapRun>>(l_pcModel, l_cGrid, l_cSettings);
  };
}

StochasticSimulator::EngineFactory ParameterFree::MakeEngines() const {
  return [l_pcModel = m_pcCore->m_pcModel, l_cGrid = m_pcCore->m_cGrid]() -> std::unique_ptr<RunEngine> {
    return std::make_unique<LeapingEngine<engine::RLeapRun>>(l_pcModel, l_cGrid);
  };
}

}  // namespace krsim
