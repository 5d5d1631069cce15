// Nets for the simulator benchmarks, built straight into the library's raw form.
#pragma once
#include <memory>
#include <string>

#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/ModelBuilder.h"

namespace krsim_bench {

using namespace krsim::engine;

inline void AddArc(RawModel& p_cRaw, bool p_bPre, const std::string& p_sT, const std::string& p_sP, double p_dW,
                   int p_nType = kArcStandard) {
  RawArc l_c;
  l_c.m_sTransition = p_sT;
  l_c.m_sPlace = p_sP;
  l_c.m_dWeight = p_dW;
  l_c.m_nType = p_bPre ? p_nType : 0;
  (p_bPre ? p_cRaw.m_acPreArcs : p_cRaw.m_acPostArcs).push_back(l_c);
}

inline std::string P(std::size_t p_n) { return "P" + std::to_string(p_n); }
inline std::string T(std::size_t p_n) { return "t" + std::to_string(p_n); }

// P0 -> P1 -> ... -> P(n-1), every place with p_nTokens, every step MassAction(1).
inline RawModel DecayChain(std::size_t p_nPlaces, double p_dTokens) {
  RawModel l_c;
  for (std::size_t l_n = 0; l_n < p_nPlaces; ++l_n) {
    l_c.m_asPlaceNames.push_back(P(l_n));
    l_c.m_adInitialMarking.push_back(p_dTokens);
  }
  for (std::size_t l_n = 0; l_n + 1 < p_nPlaces; ++l_n) {
    l_c.m_acTransitions.push_back({T(l_n), "MassAction(1)", kKindStochastic});
    AddArc(l_c, true, T(l_n), P(l_n), 1);
    AddArc(l_c, false, T(l_n), P(l_n + 1), 1);
  }
  return l_c;
}

// Five places and ten transitions t_k: P(k%5) -> P((k+1)%5) at 0.01 * P(k%5) * P((k+2)%5), the
// second through a read arc, so that every firing touches the hazards of most transitions.
struct DenseShape {
  static std::size_t From(std::size_t p_n) { return p_n % 5; }
  static std::size_t To(std::size_t p_n) { return (p_n + 1 + p_n / 5) % 5; }
  static std::size_t Read(std::size_t p_n) { return (p_n + 2) % 5; }
};
inline RawModel DenseNet() {
  RawModel l_c;
  for (std::size_t l_n = 0; l_n < 5; ++l_n) {
    l_c.m_asPlaceNames.push_back(P(l_n));
    l_c.m_adInitialMarking.push_back(100);
  }
  for (std::size_t l_n = 0; l_n < 10; ++l_n) {
    l_c.m_acTransitions.push_back({T(l_n), "MassAction(0.01)", kKindStochastic});
    AddArc(l_c, true, T(l_n), P(DenseShape::From(l_n)), 1);
    AddArc(l_c, true, T(l_n), P(DenseShape::Read(l_n)), 1, kArcRead);
    AddArc(l_c, false, T(l_n), P(DenseShape::To(l_n)), 1);
  }
  return l_c;
}

inline std::shared_ptr<CompiledModel> Compile(const RawModel& p_cRaw) {
  auto l_pc = std::make_shared<CompiledModel>();
  Diagnostics l_acLog;
  if (!BuildModel(p_cRaw, {}, BuildOptions(), *l_pc, l_acLog)) return nullptr;
  return l_pc;
}

// Runs of the direct method over [0, end] with a given number of rows, sharing one result store
// as the runs of a simulation do.
class EngineRuns {
 public:
  EngineRuns(const CompiledModel& p_cModel, double p_dEnd, std::size_t p_nIntervals, int p_nIndexMode = 0)
      : m_cGrid{0, p_dEnd / static_cast<double>(p_nIntervals), p_dEnd, p_nIntervals},
        m_cState(p_cModel, p_nIndexMode) {
    m_cStore.Reset(m_cGrid.Rows(), p_cModel.PlaceCount(), p_cModel.TransitionCount());
    m_pcWriter = std::make_unique<RowWriter>(m_cGrid, p_cModel, m_cStore, false);
  }
  // One run; returns its firings.
  std::uint64_t Run(std::uint64_t p_nSeed) {
    const std::uint64_t l_nBefore = m_cStore.Firings();
    Random l_cRng(p_nSeed);
    RunDirectMethod(m_cState, l_cRng, *m_pcWriter, m_cGrid, RunControl{});
    return m_cStore.Firings() - l_nBefore;
  }

 private:
  OutputGrid m_cGrid;
  ResultStore m_cStore;
  std::unique_ptr<RowWriter> m_pcWriter;
  DirectMethod m_cState;
};

inline std::uint64_t EngineRun(const CompiledModel& p_cModel, double p_dEnd, std::size_t p_nIntervals,
                               std::uint64_t p_nSeed) {
  return EngineRuns(p_cModel, p_dEnd, p_nIntervals).Run(p_nSeed);
}

}  // namespace krsim_bench
