/*
 * Runs uniformisation inside the frame of the stochastic simulators. Initialise leaves the model
 * to the base class and then warns of transitions that this method treats differently. MakeEngines
 * reads the options into one settings object and returns a factory, whose engines each own a
 * FauRun.
 */
#include "krsim/Fau.h"

#include <cfloat>

#include "SimulatorCore.h"
#include "krsim/engine/FauRun.h"

namespace krsim {

namespace {
class FauEngine : public StochasticSimulator::RunEngine {
 public:
  FauEngine(std::shared_ptr<const engine::CompiledModel> p_pcModel, const engine::OutputGrid& p_cGrid,
            const engine::FauSettings& p_cSettings)
      : m_pcModel(std::move(p_pcModel)), m_cRun(*m_pcModel, p_cGrid, p_cSettings) {}
  // The generator is not passed on: the method works on probabilities and draws no random numbers.
  engine::RunOutcome Run(engine::Random&, engine::RowWriter& p_cWriter, const engine::RunControl& p_cControl) override {
    return m_cRun.Run(p_cWriter, p_cControl);
  }

 private:
  // Declared before m_cRun, which is built from *m_pcModel: the model is set first and destroyed
  // last.
  std::shared_ptr<const engine::CompiledModel> m_pcModel;
  engine::FauRun m_cRun;
};
}  // namespace

Fau::Fau() {
  // The defaults and bounds of these options are repeated in MakeEngines, so the two must be
  // changed together.
  m_cOptions.AddOption(OPTION_REAL, wxT("Epsilon"), wxT("1e-7"), wxT("Accuracy of the Poisson weights"), DISPLAY_NUMBER,
                       0, DBL_MAX);
  m_cOptions.AddOption(OPTION_REAL, wxT("Delta"), wxT("1e-11"), wxT("Smallest probability flow that reaches a new state"),
                       DISPLAY_NUMBER, 0, DBL_MAX);
  m_cOptions.AddOption(OPTION_REAL, wxT("DeltaB"), wxT("1e-11"), wxT("Threshold of the birth process window"),
                       DISPLAY_NUMBER, 0, DBL_MAX);
  m_cOptions.AddOption(OPTION_REAL, wxT("Tolerance"), wxT("1e-7"), wxT("Step weight below which a span may stop early"),
                       DISPLAY_NUMBER, 0, DBL_MAX);
  m_cOptions.AddOption(OPTION_REAL, wxT("MaxLambda"), wxT("0"),
                       wxT("Uniformisation rate (0: the exit rate of the initial marking)"), DISPLAY_NUMBER, 0, DBL_MAX);
  m_cOptions.AddOption(OPTION_INTEGER, wxT("MaxStates"), wxT("1000000"), wxT("Most markings kept in memory"),
                       DISPLAY_NUMBER, 1, 2147483647.0);
}

bool Fau::Initialise(const bool& p_bFlag) {
  // The checks below read the compiled model, which exists only after the base class has
  // succeeded.
  if (!StochasticSimulator::Initialise(p_bFlag)) return false;
  for (const engine::ModelTransition& l_cT : m_pcCore->m_pcModel->m_acTransitions)
    if (l_cT.m_nKind == engine::kKindDelay || l_cT.m_nKind == engine::kKindScheduled) {
      Log(LOG_WARNING, wxT("deterministic and scheduled transitions never fire in uniformisation"));
      // One warning is enough, however many such transitions the net has.
      break;
    }
  // Such a net is not refused. A rate that grows with time keeps, for each marking, the value it
  // had when that marking was first reached.
  if (!m_pcCore->m_pcModel->m_anTimeDependent.empty())
    Log(LOG_WARNING, wxT("uniformisation takes rates that read the time at the time a marking is first reached"));
  return true;
}

StochasticSimulator::EngineFactory Fau::MakeEngines() const {
  engine::FauSettings l_cSettings;
  l_cSettings.m_dEpsilon = ReadReal(wxT("Epsilon"), 1e-7, 0, DBL_MAX);
  l_cSettings.m_dDelta = ReadReal(wxT("Delta"), 1e-11, 0, DBL_MAX);
  l_cSettings.m_dDeltaB = ReadReal(wxT("DeltaB"), 1e-11, 0, DBL_MAX);
  l_cSettings.m_dTolerance = ReadReal(wxT("Tolerance"), 1e-7, 0, DBL_MAX);
  l_cSettings.m_dMaxLambda = ReadReal(wxT("MaxLambda"), 0, 0, DBL_MAX);
  l_cSettings.m_nMaxStates = static_cast<std::size_t>(ReadCount(wxT("MaxStates"), 1000000, 1, 2147483647L));
  // Reached with an Epsilon of 0, which the option's range admits.
  if (!(l_cSettings.m_dEpsilon > 0)) l_cSettings.m_dEpsilon = 1e-300;  // Fox-Glynn needs some room
  // The settings and the grid are captured by value, so options changed later do not affect
  // engines from this factory. The shared pointer keeps the model alive as long as the factory or
  // an engine needs it.
  return [l_pcModel = m_pcCore->m_pcModel, l_cGrid = m_pcCore->m_cGrid, l_cSettings]() -> std::unique_ptr<RunEngine> {
    return std::make_unique<FauEngine>(l_pcModel, l_cGrid, l_cSettings);
  };
}

}  // namespace krsim
