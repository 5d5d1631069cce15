// A hybrid net: which places are continuous, which transitions flow continuously, and the real-valued
// jumps of the discrete events (stochastic, immediate, deterministic and scheduled transitions). The
// flows themselves are an OdeSystem over the transitions marked continuous, built per run thread
// from OdeModel().
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/Model.h"
#include "krsim/engine/ModelBuilder.h"

namespace krsim::engine {

class HybridNet {
 public:
  // What a firing does to one place: x := (reset ? 0 : x - consumed) + produced, never below 0; a
  // discrete place changes by whole tokens only.
  struct Change {
    std::int32_t m_nPlace = 0;
    std::vector<Weight> m_acConsumed;  // standard input arcs
    std::vector<Weight> m_acProduced;
    bool m_bReset = false;
  };

  // p_pcModel: p_cRaw compiled with stochastic semantics, continuous transitions keeping their kind.
  // p_abContinuous: the continuous places; empty means "the places the continuous transitions
  // change". p_bSwitching: every stochastic or continuous transition may change sides while a run
  // goes on, so the place types follow the partition and the loaded ones are not used. False, with
  // the causes in p_acLog, when the net cannot run as a hybrid.
  bool Build(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed,
             std::shared_ptr<const CompiledModel> p_pcModel, const std::vector<bool>& p_abContinuous,
             bool p_bSwitching, Diagnostics& p_acLog);

  const CompiledModel& Model() const { return *m_pcModel; }
  std::size_t PlaceCount() const { return m_pcModel->PlaceCount(); }
  std::size_t TransitionCount() const { return m_pcModel->TransitionCount(); }
  const std::vector<bool>& Fixed() const { return m_abFixed; }
  // The partition the runs start from: per transition, whether it flows continuously.
  const std::vector<bool>& InitialFlows() const { return m_abInitialFlows; }
  // True for transitions that may flow continuously or fire stochastically (kinds 1 and 2).
  bool Switchable(std::size_t p_nT) const { return m_abSwitchable[p_nT]; }
  bool IsImmediate(std::size_t p_nT) const { return m_pcModel->m_acTransitions[p_nT].m_nKind == kKindImmediate; }
  // The continuous places under a partition: the loaded types, or the places its flows change.
  std::vector<bool> ContinuousPlaces(const std::vector<bool>& p_abFlows) const;
  // The places a transition consumes from by standard arcs.
  const std::vector<std::int32_t>& ConsumedPlaces(std::size_t p_nT) const { return m_aanConsumed[p_nT]; }
  // The places a firing of the transition may change.
  const std::vector<Change>& Changes(std::size_t p_nT) const { return m_aacChanges[p_nT]; }
  // The raw net of the flows of a partition (transitions in index order), and which transition each
  // of them is.
  RawModel OdeModel(const std::vector<bool>& p_abFlows, std::vector<std::int32_t>& p_anFlowOf) const;
  // The starting state: real markings, discrete places in whole tokens.
  const std::vector<double>& Initial() const { return m_adInitial; }
  // The rate texts of the transitions, as loaded.
  const std::string& RateText(std::size_t p_nT) const { return m_cRaw.m_acTransitions[p_nT].m_sFunction; }

  // Fires p_nT on p_pdX: every weight is read before anything changes. p_abContinuous tells which
  // places take real changes. Returns whether a place in p_abWatch changed.
  bool Fire(std::size_t p_nT, const EvalContext& p_cCtx, double* p_pdX, const std::vector<bool>& p_abContinuous,
            const std::vector<bool>& p_abWatch) const;

 private:
  RawModel m_cRaw;
  std::vector<bool> m_abFixed;
  std::shared_ptr<const CompiledModel> m_pcModel;
  std::vector<bool> m_abLoadedTypes;  // empty: derived from the partition
  std::vector<bool> m_abInitialFlows;
  std::vector<bool> m_abSwitchable;
  std::vector<std::vector<Change>> m_aacChanges;
  std::vector<std::vector<std::int32_t>> m_aanConsumed;
  // The transition of each raw input and output arc after resolving; -1 when it names none.
  std::vector<std::int32_t> m_anPreArcTransition;
  std::vector<std::int32_t> m_anPostArcTransition;
  std::vector<double> m_adInitial;
};

}  // namespace krsim::engine
