// Nets for the simulator benchmarks, built straight into the library's raw form.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DirectLoop.h"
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

// A reaction net described once, handed to the engine (mass action over standard arcs) and to the
// reference loops, so both run the very same model.
struct ReactionNet {
  struct Reaction {
    double m_dRate;
    std::vector<std::pair<std::size_t, int>> m_acIn;   // species, molecules
    std::vector<std::pair<std::size_t, int>> m_acOut;  // species, molecules
  };
  std::vector<std::int64_t> m_anInitial;
  std::vector<Reaction> m_acReactions;

  RawModel Raw() const {
    RawModel l_c;
    for (std::size_t l_p = 0; l_p < m_anInitial.size(); ++l_p) {
      l_c.m_asPlaceNames.push_back(P(l_p));
      l_c.m_adInitialMarking.push_back(static_cast<double>(m_anInitial[l_p]));
    }
    for (std::size_t l_r = 0; l_r < m_acReactions.size(); ++l_r) {
      char l_ac[64];
      std::snprintf(l_ac, sizeof l_ac, "MassAction(%.17g)", m_acReactions[l_r].m_dRate);
      l_c.m_acTransitions.push_back({T(l_r), l_ac, kKindStochastic});
      for (const auto& l_cA : m_acReactions[l_r].m_acIn) AddArc(l_c, true, T(l_r), P(l_cA.first), l_cA.second);
      for (const auto& l_cA : m_acReactions[l_r].m_acOut) AddArc(l_c, false, T(l_r), P(l_cA.first), l_cA.second);
    }
    return l_c;
  }
  RefNet Ref() const {
    RefNet l_c;
    l_c.m_anInitial = m_anInitial;
    for (const Reaction& l_cR : m_acReactions) {
      RefReaction l_cRef;
      l_cRef.m_dRate = l_cR.m_dRate;
      std::vector<int> l_anChange(m_anInitial.size(), 0);
      for (const auto& l_cA : l_cR.m_acIn) {
        l_cRef.m_acReactants.emplace_back(static_cast<int>(l_cA.first), l_cA.second);
        l_anChange[l_cA.first] -= l_cA.second;
      }
      for (const auto& l_cA : l_cR.m_acOut) l_anChange[l_cA.first] += l_cA.second;
      for (std::size_t l_p = 0; l_p < l_anChange.size(); ++l_p)
        if (l_anChange[l_p] != 0) l_cRef.m_acChanges.emplace_back(static_cast<int>(l_p), l_anChange[l_p]);
      l_c.m_acReactions.push_back(l_cRef);
    }
    return l_c;
  }
};

// The three workloads of the comparison with the reference loops.
struct Workload {
  const char* m_sName;
  ReactionNet m_cNet;
  double m_dEnd;
  std::size_t m_nIntervals;
  int m_nRuns;
};

// (a) Birth-death from 0: 0 -> X at 1000, X -> 0 at 1 per token, to t = 1000.
inline Workload BirthDeathWorkload() {
  Workload l_c{"birth-death", {}, 1000, 10, 1};
  l_c.m_cNet.m_anInitial = {0};
  l_c.m_cNet.m_acReactions = {{1000, {}, {{0, 1}}}, {1, {{0, 1}}, {}}};
  return l_c;
}

// (b) Decay chain of 1000 species X_i -> X_(i+1) at 1, all 10^5 tokens in X_1, to t = 100.
inline Workload ChainWorkload() {
  Workload l_c{"chain", {}, 100, 10, 1};
  l_c.m_cNet.m_anInitial.assign(1000, 0);
  l_c.m_cNet.m_anInitial[0] = 100000;
  for (std::size_t l_n = 0; l_n + 1 < 1000; ++l_n) l_c.m_cNet.m_acReactions.push_back({1, {{l_n, 1}}, {{l_n + 1, 1}}});
  return l_c;
}

// (c) Dimer decay: S1 -> 0 (1), 2 S1 -> S2 (0.002), S2 -> 2 S1 (0.5), S2 -> S3 (0.04) from
// S1 = 10^5, to t = 10, 20 runs.
inline Workload DimerWorkload() {
  Workload l_c{"dimer decay", {}, 10, 10, 20};
  l_c.m_cNet.m_anInitial = {100000, 0, 0};
  l_c.m_cNet.m_acReactions = {
      {1, {{0, 1}}, {}}, {0.002, {{0, 2}}, {{1, 1}}}, {0.5, {{1, 1}}, {{0, 2}}}, {0.04, {{1, 1}}, {{2, 1}}}};
  return l_c;
}

inline Workload WorkloadByName(const std::string& p_sName) {
  if (p_sName == "chain") return ChainWorkload();
  if (p_sName == "dimer") return DimerWorkload();
  return BirthDeathWorkload();
}

}  // namespace krsim_bench
