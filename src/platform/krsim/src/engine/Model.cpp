/*
 * Evaluates and fires transitions of a compiled net, and flattens the net into compact arrays for
 * fast simulation. ModelTransition computes mass-action rates and tests gates whose weights depend
 * on the marking, while CompiledModel::Fire applies the token changes to a Marking. Pack copies
 * the per-transition lists into shared arrays and must run again after any change to those lists.
 */
#include "krsim/engine/Model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

namespace {

// Drops the fraction towards 0, so -2.7 becomes -2. NaN and huge values are handled first because
// casting them to an integer is undefined in C++.
std::int64_t Truncated(double p_d) {
  if (!(p_d == p_d)) return 0;
  if (p_d >= 9.2e18) return std::numeric_limits<std::int64_t>::max() / 2;
  if (p_d <= -9.2e18) return -std::numeric_limits<std::int64_t>::max() / 2;
  return static_cast<std::int64_t>(p_d);
}
}  // namespace

// Without factors the result is the constant alone. Gates are not tested here.
double ModelTransition::MassActionValue(const double* p_pdMarking) const {
  double l_d = m_cRate.m_dMassK;
  for (const KineticFactor& l_cF : m_cRate.m_acMassFactors) l_d *= MassActionFactor(p_pdMarking[l_cF.m_nPlace], l_cF.m_dWeight);
  return l_d;
}

bool ModelTransition::DynGatesOpen(const EvalContext& p_cCtx) const {
  for (const DynGate& l_cG : m_acDynGates) {
    const double l_dM = p_cCtx.m_pdMarking[l_cG.m_nPlace];
    double l_dLower = SumOf(l_cG.m_acStandard, p_cCtx);
    // fmax returns the other operand when one is NaN, so a NaN bound leaves the sum of the
    // standard weights in force.
    if (l_cG.m_bLower) l_dLower = std::fmax(l_dLower, l_cG.m_cLower.Eval(p_cCtx));
    if (l_dM < l_dLower) return false;
    // An equal arc of weight 3 admits markings below 4, which with its lower bound of 3 means 3 <=
    // m < 4. An inhibitor of weight 3 admits those below 3.
    if (l_cG.m_nUpperType != 0) {
      const double l_dW = l_cG.m_cUpper.Eval(p_cCtx);
      if (l_cG.m_nUpperType == kArcEqual) {
        if (!(l_dM < l_dW + 1)) return false;
      } else if (l_dW >= 1 && !(l_dM < l_dW)) {
        return false;  // an inhibitor weight below 1 sets no limit
      }
    }
  }
  return true;
}

// Tokens are held twice, as integers for firing and as doubles for expressions, and both must
// agree.
void Marking::Assign(const std::vector<std::int64_t>& p_anTokens) {
  m_anTokens = p_anTokens;
  m_adValues.resize(p_anTokens.size());
  for (std::size_t l_n = 0; l_n < p_anTokens.size(); ++l_n) m_adValues[l_n] = static_cast<double>(p_anTokens[l_n]);
}

// Each HotTransition stores half-open index ranges into the shared arrays, with the begin taken
// before its entries are appended and the end after. Dependents are copied too, so they must be
// known before this runs.
void CompiledModel::Pack() {
  m_acHot.assign(m_acTransitions.size(), HotTransition());
  m_acHotFactors.clear();
  m_acHotGates.clear();
  m_acHotEffects.clear();
  m_anHotDependents.clear();
  for (std::size_t l_nT = 0; l_nT < m_acTransitions.size(); ++l_nT) {
    const ModelTransition& l_cT = m_acTransitions[l_nT];
    HotTransition& l_cH = m_acHot[l_nT];
    l_cH.m_nKind = l_cT.m_nKind;
    // Transitions with dynamic gates are left out, since only constant gates are packed.
    l_cH.m_bMassAction = (l_cT.m_nKind == kKindStochastic || l_cT.m_nKind == kKindContinuous) &&
                         l_cT.m_cRate.m_eForm == RateForm::MassAction && l_cT.m_acDynGates.empty();
    l_cH.m_dK = l_cT.m_cRate.m_dMassK;
    l_cH.m_nFactors = static_cast<std::uint32_t>(m_acHotFactors.size());
    for (const KineticFactor& l_cF : l_cT.m_cRate.m_acMassFactors) m_acHotFactors.push_back({l_cF.m_nPlace, l_cF.m_dWeight});
    l_cH.m_nFactorsEnd = static_cast<std::uint32_t>(m_acHotFactors.size());
    l_cH.m_nGates = static_cast<std::uint32_t>(m_acHotGates.size());
    for (const ConstGate& l_cG : l_cT.m_acGates) {
      // B(m, w) is 0 below w: a gate "at least lower" on a factor of weight w >= lower tests nothing more.
      bool l_bImplied = false;
      // A gate with a finite upper bound must stay, because the rate does not fall to 0 above that
      // bound. With factor weight 2 and a gate "at least 2", one token already gives rate 0, so
      // that gate is dropped.
      if (l_cH.m_bMassAction && std::isinf(l_cG.m_dUpper))
        for (const KineticFactor& l_cF : l_cT.m_cRate.m_acMassFactors)
          l_bImplied = l_bImplied || (l_cF.m_nPlace == l_cG.m_nPlace && l_cF.m_dWeight >= l_cG.m_dLower);
      if (!l_bImplied) m_acHotGates.push_back(l_cG);
    }
    l_cH.m_nGatesEnd = static_cast<std::uint32_t>(m_acHotGates.size());
    const auto& l_acFactors = l_cT.m_cRate.m_acMassFactors;
    // With k below 1e200 and token counts below 2^63 the product cannot overflow.
    const bool l_bShortCandidate =
        l_cH.m_bMassAction && l_cH.m_dK > 0 && l_cH.m_dK < 1e200 && l_cH.m_nGates == l_cH.m_nGatesEnd;
    // Short forms 0, 1 and 2 give the number of factors of weight 1, so a rate k * A * B has form
    // 2. They need an empty packed gate list, since the form describes the rate alone.
    if (l_bShortCandidate && l_acFactors.size() <= 2 &&
        std::all_of(l_acFactors.begin(), l_acFactors.end(), [](const KineticFactor& p_c) { return p_c.m_dWeight == 1; })) {
      l_cH.m_nShortForm = static_cast<std::int8_t>(l_acFactors.size());
      if (!l_acFactors.empty()) l_cH.m_nPlaceA = l_acFactors[0].m_nPlace;
      if (l_acFactors.size() > 1) l_cH.m_nPlaceB = l_acFactors[1].m_nPlace;
    } else if (l_bShortCandidate && l_acFactors.size() == 1 && l_acFactors[0].m_dWeight == 2) {
      // Form 3 is one place with weight 2, as when two tokens of the same place react.
      l_cH.m_nShortForm = 3;
      l_cH.m_nPlaceA = l_acFactors[0].m_nPlace;
    }
    // Dynamic effects are flagged but not packed; applying them needs the full ModelTransition, as
    // in Fire.
    l_cH.m_bDynEffects = !l_cT.m_acDynEffects.empty();
    l_cH.m_nEffects = static_cast<std::uint32_t>(m_acHotEffects.size());
    m_acHotEffects.insert(m_acHotEffects.end(), l_cT.m_acEffects.begin(), l_cT.m_acEffects.end());
    l_cH.m_nEffectsEnd = static_cast<std::uint32_t>(m_acHotEffects.size());
    l_cH.m_nDependents = static_cast<std::uint32_t>(m_anHotDependents.size());
    m_anHotDependents.insert(m_anHotDependents.end(), l_cT.m_anDependents.begin(), l_cT.m_anDependents.end());
    l_cH.m_nDependentsEnd = static_cast<std::uint32_t>(m_anHotDependents.size());
  }
}

// Does not test whether the transition is enabled. Counts that would drop below 0 end at 0.
void CompiledModel::Fire(std::size_t p_nT, const EvalContext& p_cCtx, Marking& p_cMarking) const {
  const ModelTransition& l_cT = m_acTransitions[p_nT];
  if (!l_cT.m_acDynEffects.empty()) {
    // Every weight is read in the marking before the firing.
    std::int64_t l_anDelta[16];
    // The heap is used only above 16 dynamic effects, which keeps usual firings free of
    // allocation.
    std::vector<std::int64_t> l_anMore;
    std::int64_t* l_pnDelta = l_anDelta;
    if (l_cT.m_acDynEffects.size() > 16) {
      l_anMore.resize(l_cT.m_acDynEffects.size());
      l_pnDelta = l_anMore.data();
    }
    for (std::size_t l_n = 0; l_n < l_cT.m_acDynEffects.size(); ++l_n) {
      const DynEffect& l_cE = l_cT.m_acDynEffects[l_n];
      // A reset discards the old count, so consumption does not matter and the place ends with
      // what is produced.
      const double l_dConsumed = l_cE.m_bReset ? 0.0 : SumOf(l_cE.m_acConsumed, p_cCtx);
      l_pnDelta[l_n] = Truncated(SumOf(l_cE.m_acProduced, p_cCtx) - l_dConsumed);
    }
    // A second pass is needed: setting a place in the first could change what later weights read.
    // Truncation comes after the subtraction, so 2.5 produced and 1.2 consumed add 1 token.
    for (std::size_t l_n = 0; l_n < l_cT.m_acDynEffects.size(); ++l_n) {
      const DynEffect& l_cE = l_cT.m_acDynEffects[l_n];
      const std::int64_t l_nOld = l_cE.m_bReset ? 0 : p_cMarking.m_anTokens[l_cE.m_nPlace];
      const std::int64_t l_nNew = l_nOld + l_pnDelta[l_n];
      p_cMarking.Set(l_cE.m_nPlace, l_nNew > 0 ? l_nNew : 0);
    }
  }
  // These deltas are fixed numbers, so they can follow the dynamic ones without a snapshot.
  for (const ConstEffect& l_cE : l_cT.m_acEffects) {
    const std::int64_t l_nOld = l_cE.m_bReset ? 0 : p_cMarking.m_anTokens[l_cE.m_nPlace];
    const std::int64_t l_nNew = l_nOld + l_cE.m_nDelta;
    p_cMarking.Set(l_cE.m_nPlace, l_nNew > 0 ? l_nNew : 0);
  }
}

}  // namespace krsim::engine
