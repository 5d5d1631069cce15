/*
 * Prepares and fires a net in which some transitions flow continuously while others fire as single
 * events. Build has to succeed first: it turns the arcs into one list of place changes per
 * transition and sets the initial marking. From a given set of flows, ContinuousPlaces then tells
 * which places hold real values and OdeModel cuts out a model of the flows alone, while Fire
 * applies one discrete firing to a real-valued marking. These three leave the net itself
 * unchanged, so the set of flows can differ from call to call.
 */
#include "krsim/engine/HybridNet.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "krsim/engine/ExprCompiler.h"

namespace krsim::engine {

namespace {
// Seventeen digits identify a double exactly, so a message shows 0.1 as 0.10000000000000001 and a
// tiny fraction stays visible.
std::string Num(double p_d) {
  char l_ac[40];
  std::snprintf(l_ac, sizeof l_ac, "%.17g", p_d);
  return l_ac;
}
}  // namespace

// On false the reasons are in p_acLog and the object is only partly filled, so it must not be
// used.
bool HybridNet::Build(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed,
                      std::shared_ptr<const CompiledModel> p_pcModel, const std::vector<bool>& p_abContinuous,
                      bool p_bSwitching, Diagnostics& p_acLog) {
  // Kept as a copy because OdeModel builds its reduced models from the raw arcs and transitions
  // later on.
  m_cRaw = p_cRaw;
  m_pcModel = std::move(p_pcModel);
  const CompiledModel& l_cModel = *m_pcModel;
  const std::size_t l_nPlaces = l_cModel.PlaceCount();
  const std::size_t l_nTransitions = l_cModel.TransitionCount();
  m_abFixed = l_cModel.m_abFixed;
  m_abFixed.resize(l_nPlaces, false);
  bool l_bOk = true;

  m_abLoadedTypes.clear();
  // Loaded place types count only when transitions cannot switch; with switching, a place's type
  // follows from the current flows. The size must match because the list is indexed by place.
  if (!p_abContinuous.empty() && !p_bSwitching) {
    if (p_abContinuous.size() != l_nPlaces) {
      p_acLog.push_back({1, "the place types name " + std::to_string(p_abContinuous.size()) + " places, the net has " +
                                std::to_string(l_nPlaces)});
      return false;
    }
    m_abLoadedTypes = p_abContinuous;
  }

  m_abSwitchable.assign(l_nTransitions, false);
  m_abInitialFlows.assign(l_nTransitions, false);
  for (std::size_t l_nT = 0; l_nT < l_nTransitions; ++l_nT) {
    const ModelTransition& l_cT = l_cModel.m_acTransitions[l_nT];
    // Only stochastic and continuous transitions may change between flow and event. With switching
    // on, the run begins without flows, even for transitions marked continuous.
    m_abSwitchable[l_nT] = l_cT.m_nKind == kKindStochastic || l_cT.m_nKind == kKindContinuous;
    m_abInitialFlows[l_nT] = !p_bSwitching && l_cT.m_nKind == kKindContinuous;
  }

  // The arcs once more, for their real-valued weights: the compiled model keeps whole-token effects.
  std::unordered_map<std::string, double> l_mParameters;
  // Stops at the shorter of the two lists, so a name without a value is left undefined. If a name
  // appears twice, the later value wins.
  for (std::size_t l_n = 0; l_n < p_cRaw.m_asParameterNames.size() && l_n < p_cRaw.m_adParameterValues.size(); ++l_n)
    l_mParameters[p_cRaw.m_asParameterNames[l_n]] = p_cRaw.m_adParameterValues[l_n];
  std::unordered_map<std::string, std::int32_t> l_mPlaces;
  for (std::size_t l_n = 0; l_n < l_nPlaces; ++l_n) l_mPlaces[l_cModel.m_asPlaceNames[l_n]] = static_cast<std::int32_t>(l_n);
  std::unordered_map<std::string, std::int32_t> l_mTransitions;
  for (std::size_t l_n = 0; l_n < l_nTransitions; ++l_n)
    l_mTransitions[p_cRaw.m_acTransitions[l_n].m_sName] = static_cast<std::int32_t>(l_n);
  CompileScope l_cScope;
  l_cScope.m_pmParameters = &l_mParameters;
  l_cScope.m_pmPlaces = &l_mPlaces;
  l_cScope.m_pmLookups = &p_cRaw.m_mLookups;

  m_aacChanges.assign(l_nTransitions, {});
  m_aanConsumed.assign(l_nTransitions, {});
  std::vector<std::unordered_map<std::int32_t, std::size_t>> l_amSlot(l_nTransitions);
  // Finds or adds the single entry for this transition and place, so parallel arcs and a reset end
  // up together. The map holds indexes because the list may move as it grows; for the same reason,
  // a returned reference lasts only until the next entry is added for that transition.
  auto l_fChange = [&](std::int32_t p_nT, std::int32_t p_nP) -> Change& {
    auto l_it = l_amSlot[p_nT].find(p_nP);
    if (l_it != l_amSlot[p_nT].end()) return m_aacChanges[p_nT][l_it->second];
    l_amSlot[p_nT][p_nP] = m_aacChanges[p_nT].size();
    m_aacChanges[p_nT].push_back(Change());
    m_aacChanges[p_nT].back().m_nPlace = p_nP;
    return m_aacChanges[p_nT].back();
  };
  for (const bool l_bPre : {true, false}) {
    const std::vector<RawArc>& l_acArcs = l_bPre ? p_cRaw.m_acPreArcs : p_cRaw.m_acPostArcs;
    std::vector<std::int32_t>& l_anArcT = l_bPre ? m_anPreArcTransition : m_anPostArcTransition;
    // Arcs that cannot be resolved keep -1, and OdeModel leaves them out.
    l_anArcT.assign(l_acArcs.size(), -1);
    for (std::size_t l_nA = 0; l_nA < l_acArcs.size(); ++l_nA) {
      const RawArc& l_cArc = l_acArcs[l_nA];
      std::int32_t l_nT = -1, l_nP = -1;
      if (l_cArc.m_bByPosition) {
        if (l_cArc.m_nTransition >= 0 && static_cast<std::size_t>(l_cArc.m_nTransition) < l_nTransitions)
          l_nT = static_cast<std::int32_t>(l_cArc.m_nTransition);
        if (l_cArc.m_nPlace >= 0 && static_cast<std::size_t>(l_cArc.m_nPlace) < l_nPlaces)
          l_nP = static_cast<std::int32_t>(l_cArc.m_nPlace);
      } else {
        auto l_itT = l_mTransitions.find(l_cArc.m_sTransition);
        auto l_itP = l_mPlaces.find(l_cArc.m_sPlace);
        if (l_itT != l_mTransitions.end()) l_nT = l_itT->second;
        if (l_itP != l_mPlaces.end()) l_nP = l_itP->second;
      }
      if (l_nT < 0 || l_nP < 0) continue;  // the compiled model has reported it
      l_anArcT[l_nA] = l_nT;
      // Tokens move along every post arc but only along pre arcs of the standard type. A reset arc
      // sets a flag instead, and other pre arcs add no change.
      const bool l_bMoves = !l_bPre || l_cArc.m_nType == kArcStandard;
      if (l_bPre && l_cArc.m_nType == kArcReset && !m_abFixed[l_nP]) l_fChange(l_nT, l_nP).m_bReset = true;
      if (!l_bMoves) continue;
      // Noted before the test for fixed places, so this list names those as well, and names a
      // place twice if two arcs take from it.
      if (l_bPre) m_aanConsumed[l_nT].push_back(l_nP);
      // A fixed place gets no change entry, which is how Fire leaves it untouched.
      if (m_abFixed[l_nP]) continue;
      Weight l_cW;
      if (l_cArc.m_bConstant) {
        l_cW.m_dConst = l_cArc.m_dWeight;
      } else {
        auto l_pcProgram = std::make_shared<Program>();
        std::string l_sError;
        if (!CompileExpression(l_cArc.m_sWeight, l_cScope, *l_pcProgram, l_sError)) {
          p_acLog.push_back({1, "the weight '" + l_cArc.m_sWeight + "': " + l_sError});
          // Carries on with the remaining arcs so that one call reports every bad weight.
          l_bOk = false;
          continue;
        }
        // An expression that comes down to a constant is stored as a plain number, so firing need
        // not evaluate it.
        if (l_pcProgram->IsConstant()) l_cW.m_dConst = l_pcProgram->ConstantValue();
        else l_cW.m_pcProgram = l_pcProgram;
      }
      Change& l_cC = l_fChange(l_nT, l_nP);
      (l_bPre ? l_cC.m_acConsumed : l_cC.m_acProduced).push_back(l_cW);
    }
  }

  if (!p_bSwitching) {
    // This can only fail with loaded place types. Without them, the places touched by the flows
    // are themselves what makes the continuous set.
    const std::vector<bool> l_abContinuous = ContinuousPlaces(m_abInitialFlows);
    for (std::size_t l_nT = 0; l_nT < l_nTransitions; ++l_nT) {
      if (!m_abInitialFlows[l_nT]) continue;
      for (const Change& l_cC : m_aacChanges[l_nT]) {
        if (l_abContinuous[l_cC.m_nPlace]) continue;
        p_acLog.push_back({1, "the continuous transition '" + l_cModel.m_acTransitions[l_nT].m_sName +
                                  "' changes the discrete place '" + l_cModel.m_asPlaceNames[l_cC.m_nPlace] +
                                  "'; a flow can only change continuous places"});
        l_bOk = false;
      }
    }
  }
  if (!l_bOk) return false;

  const std::vector<bool> l_abContinuous = ContinuousPlaces(m_abInitialFlows);
  m_adInitial.assign(l_nPlaces, 0);
  for (std::size_t l_nP = 0; l_nP < l_nPlaces; ++l_nP) {
    // The shared builder makes whole tokens of every marking without a word; a continuous place
    // keeps its real marking as loaded (the builder has already refused a negative or non-finite
    // one), and only a discrete place with a fraction is worth a warning.
    const double l_dLoaded = l_nP < m_cRaw.m_adInitialMarking.size() ? m_cRaw.m_adInitialMarking[l_nP] : 0.0;
    const double l_dWhole = static_cast<double>(l_cModel.m_anInitial[l_nP]);
    // A loaded 2.7 stays 2.7 in a continuous place; in a discrete one the compiled whole number is
    // used and a warning given. The tolerance below keeps rounding noise such as 2.9999999999 from
    // raising one.
    m_adInitial[l_nP] = l_abContinuous[l_nP] ? l_dLoaded : l_dWhole;
    if (!l_abContinuous[l_nP] && std::fabs(l_dLoaded - std::nearbyint(l_dLoaded)) > 1e-9)
      p_acLog.push_back({2, "the marking " + Num(l_dLoaded) + " of the discrete place '" + l_cModel.m_asPlaceNames[l_nP] +
                                "' is not a whole number; it is truncated to " + Num(l_dWhole)});
  }
  return true;
}

// Loaded types take precedence over p_abFlows. Otherwise a place is continuous as soon as one flow
// changes it; a place that a flow only reads stays discrete.
std::vector<bool> HybridNet::ContinuousPlaces(const std::vector<bool>& p_abFlows) const {
  if (!m_abLoadedTypes.empty()) return m_abLoadedTypes;
  std::vector<bool> l_ab(PlaceCount(), false);
  for (std::size_t l_nT = 0; l_nT < p_abFlows.size(); ++l_nT)
    if (p_abFlows[l_nT])
      for (const Change& l_cC : m_aacChanges[l_nT]) l_ab[l_cC.m_nPlace] = true;
  return l_ab;
}

// All places are kept, so their indexes stay the same, but transitions are renumbered. With flows
// 1 and 3, p_anFlowOf becomes {1, 3}, and new transition 1 is old transition 3.
RawModel HybridNet::OdeModel(const std::vector<bool>& p_abFlows, std::vector<std::int32_t>& p_anFlowOf) const {
  RawModel l_c;
  l_c.m_asParameterNames = m_cRaw.m_asParameterNames;
  l_c.m_adParameterValues = m_cRaw.m_adParameterValues;
  l_c.m_asPlaceNames = m_pcModel->m_asPlaceNames;
  l_c.m_adInitialMarking = m_adInitial;
  l_c.m_mLookups = m_cRaw.m_mLookups;
  p_anFlowOf.clear();
  std::vector<std::int32_t> l_anNewIndex(TransitionCount(), -1);
  for (std::size_t l_nT = 0; l_nT < TransitionCount(); ++l_nT) {
    if (!p_abFlows[l_nT]) continue;
    l_anNewIndex[l_nT] = static_cast<std::int32_t>(p_anFlowOf.size());
    p_anFlowOf.push_back(static_cast<std::int32_t>(l_nT));
    RawTransition l_cT = m_cRaw.m_acTransitions[l_nT];
    // A switched flow may be stochastic in the raw model, so the kind is set here on the copy.
    l_cT.m_nKind = kKindContinuous;
    l_c.m_acTransitions.push_back(l_cT);
    // The raw list may be shorter than the transitions; a missing entry counts as not reversible.
    l_c.m_abReversible.push_back(l_nT < m_cRaw.m_abReversible.size() && m_cRaw.m_abReversible[l_nT]);
  }
  for (const bool l_bPre : {true, false}) {
    const std::vector<RawArc>& l_acArcs = l_bPre ? m_cRaw.m_acPreArcs : m_cRaw.m_acPostArcs;
    const std::vector<std::int32_t>& l_anArcT = l_bPre ? m_anPreArcTransition : m_anPostArcTransition;
    for (std::size_t l_nA = 0; l_nA < l_acArcs.size(); ++l_nA) {
      if (l_anArcT[l_nA] < 0 || l_anNewIndex[l_anArcT[l_nA]] < 0) continue;
      RawArc l_cArc = l_acArcs[l_nA];
      // Arcs given by position need the new transition number. Those given by name still fit,
      // since the names are copied unchanged.
      if (l_cArc.m_bByPosition) l_cArc.m_nTransition = l_anNewIndex[l_anArcT[l_nA]];
      (l_bPre ? l_c.m_acPreArcs : l_c.m_acPostArcs).push_back(l_cArc);
    }
  }
  return l_c;
}

// Updates p_pdX in place and returns true only if the value of a place marked in p_abWatch really
// changed.
bool HybridNet::Fire(std::size_t p_nT, const EvalContext& p_cCtx, double* p_pdX, const std::vector<bool>& p_abContinuous,
                     const std::vector<bool>& p_abWatch) const {
  const std::vector<Change>& l_acChanges = m_aacChanges[p_nT];
  // Up to 16 changes fit on the stack, which spares the usual firing a heap allocation.
  double l_adNew[16];
  std::vector<double> l_adMore;
  double* l_pdNew = l_adNew;
  if (l_acChanges.size() > 16) {
    l_adMore.resize(l_acChanges.size());
    l_pdNew = l_adMore.data();
  }
  // All new values are worked out before the first is written: weights can refer to places, and
  // must see the marking from before the firing.
  for (std::size_t l_n = 0; l_n < l_acChanges.size(); ++l_n) {
    const Change& l_cC = l_acChanges[l_n];
    const double l_dProduced = SumOf(l_cC.m_acProduced, p_cCtx);
    // A reset place loses all it holds, so consumption no longer matters: 7 tokens with a reset
    // and 2 produced become 2.
    double l_dDelta = l_cC.m_bReset ? l_dProduced : l_dProduced - SumOf(l_cC.m_acConsumed, p_cCtx);
    // The net change is cut towards zero, not each arc: producing 0.6 twice adds 1 token, and a
    // change of -1.5 takes 1.
    if (!p_abContinuous[l_cC.m_nPlace]) l_dDelta = std::trunc(l_dDelta);
    const double l_dNew = (l_cC.m_bReset ? 0.0 : p_pdX[l_cC.m_nPlace]) + l_dDelta;
    // Keeps markings from going below zero; a NaN fails the comparison and becomes 0 as well.
    l_pdNew[l_n] = l_dNew > 0 ? l_dNew : 0;
  }
  bool l_bWatched = false;
  for (std::size_t l_n = 0; l_n < l_acChanges.size(); ++l_n) {
    const std::int32_t l_nP = l_acChanges[l_n].m_nPlace;
    if (p_pdX[l_nP] == l_pdNew[l_n]) continue;
    p_pdX[l_nP] = l_pdNew[l_n];
    l_bWatched = l_bWatched || p_abWatch[l_nP];
  }
  return l_bWatched;
}

}  // namespace krsim::engine
