/*
 * Plugs the direct method into the stochastic simulator: MakeEngines returns a factory, and each
 * engine it makes has its own simulation state and grid but shares the compiled model.
 */
#include "krsim/Gillespie.h"

#include "SimulatorCore.h"
#include "krsim/engine/DirectMethod.h"

namespace krsim {

namespace {
class GillespieEngine : public StochasticSimulator::RunEngine {
 public:
  GillespieEngine(std::shared_ptr<const engine::CompiledModel> p_pcModel, const engine::OutputGrid& p_cGrid)
      : m_pcModel(std::move(p_pcModel)), m_cGrid(p_cGrid), m_cState(*m_pcModel) {}
  engine::RunOutcome Run(engine::Random& p_cRng, engine::RowWriter& p_cWriter,
                         const engine::RunControl& p_cControl) override {
    return engine::RunDirectMethod(m_cState, p_cRng, p_cWriter, m_cGrid, p_cControl);
  }

 private:
  // Declared before m_cState, which is built from *m_pcModel, so the model is set first and
  // outlives the state.
  std::shared_ptr<const engine::CompiledModel> m_pcModel;
  engine::OutputGrid m_cGrid;
  engine::DirectMethod m_cState;
};
}  // namespace

StochasticSimulator::EngineFactory Gillespie::MakeEngines() const {
  return [l_pcModel = m_pcCore->m_pcModel, l_cGrid = m_pcCore->m_cGrid]() -> std::unique_ptr<RunEngine> {
    return std::make_unique<GillespieEngine>(l_pcModel, l_cGrid);
  };
}

}  // namespace krsim
