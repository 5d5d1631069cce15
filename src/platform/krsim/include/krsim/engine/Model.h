// The compiled net the simulators run on: places, transitions with their compiled functions,
// enabling gates, firing effects and the dependency graph. Immutable after building, so run
// threads share it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/ExprCompiler.h"
#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

// A message for the log: 1 error, 2 warning, 3 plain message.
struct Diagnostic {
  int m_nLevel = 1;
  std::string m_sText;
};
using Diagnostics = std::vector<Diagnostic>;

// Transition kinds as the loaders pass them.
enum TransitionKindCode : int { kKindOther = 0, kKindStochastic = 1, kKindContinuous = 2, kKindDelay = 3,
                                kKindScheduled = 4, kKindImmediate = 5 };
// Input arc types as the loaders pass them.
enum ArcTypeCode : int { kArcStandard = 2, kArcRead = 3, kArcEqual = 4, kArcInhibitor = 5, kArcModifier = 6,
                         kArcReset = 7 };

// An arc weight: a constant or a marking-dependent program.
struct Weight {
  double m_dConst = 0;
  std::shared_ptr<const Program> m_pcProgram;
  double Eval(const EvalContext& p_cCtx) const { return m_pcProgram ? m_pcProgram->Eval(p_cCtx) : m_dConst; }
};

// The sum of several weights (the parallel arcs of one place) in one state.
inline double SumOf(const std::vector<Weight>& p_acWeights, const EvalContext& p_cCtx) {
  double l_d = 0;
  for (const Weight& l_cW : p_acWeights) l_d += l_cW.Eval(p_cCtx);
  return l_d;
}

// Enabled while lower <= m(p) < upper; all weights constant.
struct ConstGate {
  std::int32_t m_nPlace = 0;
  double m_dLower = 0;
  double m_dUpper = 0;
};

// The same test with at least one marking-dependent weight.
struct DynGate {
  std::int32_t m_nPlace = 0;
  std::vector<Weight> m_acStandard;  // summed: the tokens a firing consumes
  bool m_bLower = false;             // a read or equal arc sets the lower bound
  Weight m_cLower;
  int m_nUpperType = 0;              // 0 none, kArcInhibitor or kArcEqual
  Weight m_cUpper;
};

// What a firing does to one place; the change is truncated to a whole number of tokens.
struct ConstEffect {
  std::int32_t m_nPlace = 0;
  std::int64_t m_nDelta = 0;
  bool m_bReset = false;
};

struct DynEffect {
  std::int32_t m_nPlace = 0;
  std::vector<Weight> m_acConsumed;
  std::vector<Weight> m_acProduced;
  bool m_bReset = false;
};

struct ModelTransition {
  std::string m_sName;
  int m_nKind = kKindStochastic;  // the effective kind
  CompiledRate m_cRate;
  std::vector<ConstGate> m_acGates;
  std::vector<DynGate> m_acDynGates;
  std::vector<ConstEffect> m_acEffects;
  std::vector<DynEffect> m_acDynEffects;
  bool m_bHasStandardPrePlace = false;
  bool m_bTimeDependent = false;
  std::vector<std::int32_t> m_anReads;       // places the enabling or the function reads
  std::vector<std::int32_t> m_anChanges;     // places a firing may change
  std::vector<std::int32_t> m_anDependents;  // transitions to evaluate again after a firing

  // The function's value: hazard, continuous flow, immediate weight (not clamped).
  double Value(const EvalContext& p_cCtx) const {
    if (m_cRate.m_eForm == RateForm::MassAction) return MassActionValue(p_cCtx.m_pdMarking);
    return m_cRate.m_cMain.Eval(p_cCtx);
  }
  bool IsEnabled(const EvalContext& p_cCtx) const {
    for (const ConstGate& l_cG : m_acGates) {
      const double l_dM = p_cCtx.m_pdMarking[l_cG.m_nPlace];
      if (l_dM < l_cG.m_dLower || !(l_dM < l_cG.m_dUpper)) return false;
    }
    return m_acDynGates.empty() || DynGatesOpen(p_cCtx);
  }
  // Value of an enabled stochastic transition as a usable hazard: never negative, never NaN.
  double Hazard(const EvalContext& p_cCtx) const {
    if (!IsEnabled(p_cCtx)) return 0;
    const double l_d = Value(p_cCtx);
    return l_d > 0 ? (l_d < 1e290 ? l_d : 1e290) : 0;
  }

 private:
  double MassActionValue(const double* p_pdMarking) const;
  bool DynGatesOpen(const EvalContext& p_cCtx) const;
};

// Token counts with a real-valued mirror that the programs read.
struct Marking {
  std::vector<std::int64_t> m_anTokens;
  std::vector<double> m_adValues;
  void Assign(const std::vector<std::int64_t>& p_anTokens);
  void Set(std::size_t p_nPlace, std::int64_t p_nValue) {
    m_anTokens[p_nPlace] = p_nValue;
    m_adValues[p_nPlace] = static_cast<double>(p_nValue);
  }
};

// The per-event data of one transition, packed for the simulators' inner loops: ranges into the
// flat arrays of CompiledModel.
struct HotTransition {
  std::int32_t m_nKind = kKindStochastic;
  bool m_bMassAction = false;  // stochastic mass action with constant gates: no program to run
  bool m_bDynEffects = false;
  // Mass action with 0 < k < 1e200, without gates, over at most two tokens: 0 k, 1 k * m(a),
  // 2 k * m(a) * m(b), 3 k * m(a) * (m(a) - 1) / 2 (one place of weight 2).
  std::int8_t m_nShortForm = -1;
  std::int32_t m_nPlaceA = 0;
  std::int32_t m_nPlaceB = 0;
  double m_dK = 0;
  std::uint32_t m_nFactors = 0, m_nFactorsEnd = 0;
  std::uint32_t m_nGates = 0, m_nGatesEnd = 0;
  std::uint32_t m_nEffects = 0, m_nEffectsEnd = 0;
  std::uint32_t m_nDependents = 0, m_nDependentsEnd = 0;
};

struct HotFactor {
  std::int32_t m_nPlace = 0;
  double m_dWeight = 1;
};

class CompiledModel {
 public:
  std::vector<std::string> m_asPlaceNames;
  std::vector<std::int64_t> m_anInitial;
  std::vector<double> m_adInitial;
  std::vector<bool> m_abFixed;
  std::vector<ModelTransition> m_acTransitions;
  std::vector<std::int32_t> m_anTimeDependent;  // transitions whose function reads the time
  std::vector<std::vector<std::int32_t>> m_aanReaders;  // per place: transitions that read it

  std::vector<HotTransition> m_acHot;
  std::vector<HotFactor> m_acHotFactors;
  std::vector<ConstGate> m_acHotGates;  // gates that mass action does not imply already
  std::vector<ConstEffect> m_acHotEffects;
  std::vector<std::int32_t> m_anHotDependents;

  std::size_t PlaceCount() const { return m_asPlaceNames.size(); }
  std::size_t TransitionCount() const { return m_acTransitions.size(); }
  // Fills the packed arrays from the transitions; the builder calls it last.
  void Pack();
  // The hazard of a stochastic transition; equal to m_acTransitions[p_nT].Hazard.
  double StochasticHazard(std::size_t p_nT, const EvalContext& p_cCtx) const {
    const HotTransition& l_cH = m_acHot[p_nT];
    if (!l_cH.m_bMassAction) return m_acTransitions[p_nT].Hazard(p_cCtx);
    return MassActionHazard(l_cH, p_cCtx.m_pdMarking);
  }
  static double ShortFormHazard(const HotTransition& p_cH, const double* p_pdM) {
    double l_d = p_cH.m_dK;
    if (p_cH.m_nShortForm > 0) l_d *= p_pdM[p_cH.m_nPlaceA];
    if (p_cH.m_nShortForm == 2) l_d *= p_pdM[p_cH.m_nPlaceB];
    if (p_cH.m_nShortForm == 3) l_d *= (p_pdM[p_cH.m_nPlaceA] - 1) * 0.5;
    return l_d;
  }
  // The same for a transition with m_bMassAction set. Token counts are whole and never negative,
  // so B(m, 1) = m and B(m, 2) = m (m - 1) / 2 hold without tests.
  double MassActionHazard(const HotTransition& p_cH, const double* p_pdM) const {
    if (p_cH.m_nShortForm >= 0) return ShortFormHazard(p_cH, p_pdM);
    for (std::uint32_t l_n = p_cH.m_nGates; l_n < p_cH.m_nGatesEnd; ++l_n) {
      const ConstGate& l_cG = m_acHotGates[l_n];
      const double l_dM = p_pdM[l_cG.m_nPlace];
      if (l_dM < l_cG.m_dLower || !(l_dM < l_cG.m_dUpper)) return 0;
    }
    double l_d = p_cH.m_dK;
    for (std::uint32_t l_n = p_cH.m_nFactors; l_n < p_cH.m_nFactorsEnd; ++l_n) {
      const HotFactor& l_cF = m_acHotFactors[l_n];
      const double l_dM = p_pdM[l_cF.m_nPlace];
      l_d *= l_cF.m_dWeight == 1 ? l_dM : l_cF.m_dWeight == 2 ? l_dM * (l_dM - 1) * 0.5 : MassActionFactor(l_dM, l_cF.m_dWeight);
    }
    return l_d > 0 ? (l_d < 1e290 ? l_d : 1e290) : 0;
  }

  // Fires transition p_nT on the token marking: evaluates every weight first, then applies.
  // A change that would leave a place negative stops at 0.
  void Fire(std::size_t p_nT, const EvalContext& p_cCtx, Marking& p_cMarking) const;
};

}  // namespace krsim::engine
