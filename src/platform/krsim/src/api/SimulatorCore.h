// What every simulator keeps of its net and results, in the engine's own types; only the library's
// sources see it.
#pragma once
#include <memory>

#include "krsim/Simulator.h"
#include "krsim/engine/Model.h"
#include "krsim/engine/ModelBuilder.h"
#include "krsim/engine/Results.h"

namespace krsim {

struct Simulator::Core {
  engine::RawModel m_cRaw;
  std::shared_ptr<const engine::CompiledModel> m_pcModel;
  engine::OutputGrid m_cGrid;
  engine::ResultStore m_cResults;
};

}  // namespace krsim
