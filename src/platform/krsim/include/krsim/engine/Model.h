// The compiled net the simulators run on: places, transitions with their compiled functions,
// enabling gates, firing effects and the dependency graph. Immutable after building, so run
// threads share it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/ExprCompiler.h"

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

class CompiledModel {
 public:
  std::vector<std::string> m_asPlaceNames;
  std::vector<std::int64_t> m_anInitial;
  std::vector<double> m_adInitial;
  std::vector<bool> m_abFixed;
  std::vector<ModelTransition> m_acTransitions;
  std::vector<std::int32_t> m_anTimeDependent;  // transitions whose function reads the time
  std::vector<std::vector<std::int32_t>> m_aanReaders;  // per place: transitions that read it

  std::size_t PlaceCount() const { return m_asPlaceNames.size(); }
  std::size_t TransitionCount() const { return m_acTransitions.size(); }

  // Fires transition p_nT on the token marking: evaluates every weight first, then applies.
  // A change that would leave a place negative stops at 0.
  void Fire(std::size_t p_nT, const EvalContext& p_cCtx, Marking& p_cMarking) const;
};

}  // namespace krsim::engine
