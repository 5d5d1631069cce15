/*
 * Turns a raw net, with arcs given by name or position and weights and rates given as text, into
 * the compiled form that the simulation runs on. Places, parameters and transition names are
 * loaded first because arcs are resolved against them; then each transition gets its rate, gates
 * and effects, and last the dependencies between transitions are linked. Errors go to the log and
 * clear a shared flag instead of stopping at once, so one build can report several problems, and
 * the flag is tested between the phases.
 */
#include "krsim/engine/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <unordered_map>

namespace krsim::engine {

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// 17 significant digits identify a double exactly, at the price of output such as
// 0.10000000000000001 for 0.1. The longest result fits well within 40 characters.
std::string Num(double p_d) {
  char l_ac[40];
  std::snprintf(l_ac, sizeof l_ac, "%.17g", p_d);
  return l_ac;
}

// One arc weight after parsing: a number, or a syntax tree.
struct ParsedWeight {
  ExprNode m_cTree;
  std::string m_sText;
};

struct InArc {
  int m_nType = kArcStandard;
  ParsedWeight m_cWeight;
};

// Every arc between one transition and one place, in load order.
struct ArcGroup {
  std::vector<InArc> m_acIn;
  std::vector<ParsedWeight> m_acOut;
};

class Builder {
 public:
  Builder(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed, const BuildOptions& p_cOptions,
          CompiledModel& p_cOut, Diagnostics& p_acLog)
      : m_cRaw(p_cRaw), m_abFixed(p_abFixed), m_cOptions(p_cOptions), m_cOut(p_cOut), m_acLog(p_acLog) {}

  // On false the output model may be partly filled and must not be simulated; the log holds the
  // reasons.
  bool Build() {
    m_cOut = CompiledModel();
    const std::size_t l_nMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Places and transitions are indexed by int32 throughout, so larger nets are refused before
    // any index is cast.
    if (m_cRaw.PlaceCount() > l_nMax || m_cRaw.m_acTransitions.size() > l_nMax) {
      Error("the net has more places or transitions than the simulator can index");
      return false;
    }
    LoadPlaces();
    LoadParameters();
    LoadTransitionNames();
    LoadArcs();
    if (!m_bOk) return false;
    // The scope holds pointers to the maps of this Builder and to the raw model, so it must not
    // outlive them. The pre-places are added later, per transition.
    m_cScope.m_pmParameters = &m_mParameters;
    m_cScope.m_pmPlaces = &m_mPlaces;
    m_cScope.m_pmLookups = &m_cRaw.m_mLookups;
    m_cScope.m_bStochasticMassAction = m_cOptions.m_bStochastic;
    for (std::size_t l_nT = 0; l_nT < m_cRaw.m_acTransitions.size(); ++l_nT) BuildTransition(l_nT);
    // A transition whose rate failed is still in the list, without reads or changes, so linking
    // has to wait until all have succeeded.
    if (!m_bOk) return false;
    LinkDependencies();
    return true;
  }

 private:
  // The one reporting call that fails the build. The number is the severity: 1 error, 2 warning, 3
  // message.
  void Error(const std::string& p_s) {
    m_acLog.push_back({1, p_s});
    m_bOk = false;
  }
  void Warning(const std::string& p_s) { m_acLog.push_back({2, p_s}); }
  void Message(const std::string& p_s) { m_acLog.push_back({3, p_s}); }

  // Reads the names in m_cOut, so LoadPlaces must have filled them. Unnamed places are shown by
  // their position, counted from 0.
  std::string PlaceLabel(std::size_t p_n) const {
    const std::string& l_s = m_cOut.m_asPlaceNames[p_n];
    return l_s.empty() ? "place " + std::to_string(p_n) : "place '" + l_s + "'";
  }
  std::string TransitionLabel(std::size_t p_n) const {
    return "transition '" + m_cRaw.m_acTransitions[p_n].m_sName + "'";
  }

  void LoadPlaces() {
    const std::size_t l_nCount = m_cRaw.PlaceCount();
    if (m_cRaw.m_bPlaceCountSet && !m_cRaw.m_asPlaceNames.empty() && m_cRaw.m_nPlaceCount != m_cRaw.m_asPlaceNames.size())
      Error("the place count is " + std::to_string(m_cRaw.m_nPlaceCount) + " but " +
            std::to_string(m_cRaw.m_asPlaceNames.size()) + " place names were given");
    // A declared count is only a number; nothing is sized by it before the marking agrees.
    if (m_cRaw.m_adInitialMarking.size() != l_nCount) {
      Error("the initial marking has " + std::to_string(m_cRaw.m_adInitialMarking.size()) + " values for " +
            std::to_string(l_nCount) + " places");
      return;
    }
    m_cOut.m_asPlaceNames = m_cRaw.m_asPlaceNames;
    // Pads with empty names when only a count was declared. Such places stay out of the name map
    // and can be reached by position only.
    m_cOut.m_asPlaceNames.resize(l_nCount);
    for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) {
      const std::string& l_sName = m_cOut.m_asPlaceNames[l_n];
      if (l_sName.empty()) continue;
      if (m_mPlaces.count(l_sName))
        Warning("the place name '" + l_sName + "' is not unique; the name refers to the last place of that name");
      m_mPlaces[l_sName] = static_cast<std::int32_t>(l_n);
    }
    m_cOut.m_anInitial.assign(l_nCount, 0);
    m_cOut.m_adInitial.assign(l_nCount, 0);
    for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) {
      const double l_dValue = m_cRaw.m_adInitialMarking[l_n];
      // In stochastic mode the limit of 9e18 keeps the count within int64 for the cast below. The
      // loop goes on after an error so that each bad place is reported.
      if (!std::isfinite(l_dValue) || l_dValue < 0 || (m_cOptions.m_bStochastic && l_dValue >= 9e18)) {
        Error("the initial marking " + Num(l_dValue) + " of " + PlaceLabel(l_n) + " is not a usable token count");
        continue;
      }
      double l_dTokens = l_dValue;
      if (m_cOptions.m_bStochastic) {
        const double l_dNearest = std::nearbyint(l_dValue);
        // The tolerance absorbs rounding noise: 2.9999999999 becomes 3, while 2.7 becomes 2.
        // Without stochastic mode 2.7 is kept in m_adInitial, and only m_anInitial holds 2.
        if (std::fabs(l_dValue - l_dNearest) <= 1e-9) {
          l_dTokens = l_dNearest;
        } else {
          l_dTokens = std::trunc(l_dValue);
          if (!m_cOptions.m_bCallerKeepsReals)
            Warning("the marking " + Num(l_dValue) + " of " + PlaceLabel(l_n) +
                    " is not a whole number; it is truncated to " + Num(l_dTokens));
        }
      }
      m_cOut.m_adInitial[l_n] = l_dTokens;
      m_cOut.m_anInitial[l_n] = static_cast<std::int64_t>(l_dTokens);
    }
    // Places beyond the end of the given flags count as not fixed.
    m_cOut.m_abFixed.assign(l_nCount, false);
    for (std::size_t l_n = 0; l_n < l_nCount && l_n < m_abFixed.size(); ++l_n) m_cOut.m_abFixed[l_n] = m_abFixed[l_n];
    if (m_abFixed.size() > l_nCount)
      Warning(std::to_string(m_abFixed.size()) + " fixed-place flags were given for " + std::to_string(l_nCount) +
              " places; the extra ones are ignored");
  }

  // The mismatch is logged directly and not through Error, which would fail the build even if no
  // function needs the missing value.
  void LoadParameters() {
    const auto& l_asNames = m_cRaw.m_asParameterNames;
    const auto& l_adValues = m_cRaw.m_adParameterValues;
    // Not fatal by itself: a function that uses a name without a value fails to compile.
    if (l_asNames.size() != l_adValues.size())
      m_acLog.push_back({1, std::to_string(l_asNames.size()) + " parameter names but " + std::to_string(l_adValues.size()) +
                                " values were given; names without a value are unknown"});
    // Stops at the shorter list. A repeated name keeps its last value.
    for (std::size_t l_n = 0; l_n < l_asNames.size() && l_n < l_adValues.size(); ++l_n)
      m_mParameters[l_asNames[l_n]] = l_adValues[l_n];
  }

  void LoadTransitionNames() {
    const std::size_t l_nCount = m_cRaw.m_acTransitions.size();
    // Only a warning, since the transitions that were added are what counts from here on.
    if (m_cRaw.m_bTransitionCountSet && m_cRaw.m_nTransitionCount != l_nCount)
      Warning("the transition count is " + std::to_string(m_cRaw.m_nTransitionCount) + " but " +
              std::to_string(l_nCount) + " transitions were added");
    for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) {
      const std::string& l_sName = m_cRaw.m_acTransitions[l_n].m_sName;
      if (m_mTransitions.count(l_sName))
        Warning("the transition name '" + l_sName + "' is not unique; the name refers to the last transition of that name");
      m_mTransitions[l_sName] = static_cast<std::int32_t>(l_n);
    }
    // Must be sized before the arcs load: Resolve checks transition positions against it and
    // LoadArcs indexes it.
    m_aacArcs.resize(l_nCount);
  }

  // Finds both ends of an arc by position or by name. The outputs are written only on success, and
  // each failure has already been logged.
  bool Resolve(const RawArc& p_cArc, bool p_bPre, std::int32_t& p_nT, std::int32_t& p_nP) {
    const std::string l_sArc = p_bPre ? "an input arc" : "an output arc";
    if (p_cArc.m_bByPosition) {
      // The sign is tested before the cast, which would turn -1 into a huge position.
      if (p_cArc.m_nTransition < 0 || static_cast<std::size_t>(p_cArc.m_nTransition) >= m_aacArcs.size()) {
        Error(l_sArc + " names transition position " + std::to_string(p_cArc.m_nTransition) + ", but there are " +
              std::to_string(m_aacArcs.size()) + " transitions");
        return false;
      }
      if (p_cArc.m_nPlace < 0 || static_cast<std::size_t>(p_cArc.m_nPlace) >= m_cOut.m_asPlaceNames.size()) {
        Error(l_sArc + " names place position " + std::to_string(p_cArc.m_nPlace) + ", but there are " +
              std::to_string(m_cOut.m_asPlaceNames.size()) + " places");
        return false;
      }
      p_nT = static_cast<std::int32_t>(p_cArc.m_nTransition);
      p_nP = static_cast<std::int32_t>(p_cArc.m_nPlace);
      return true;
    }
    auto l_itT = m_mTransitions.find(p_cArc.m_sTransition);
    if (l_itT == m_mTransitions.end()) {
      Error(l_sArc + " names the transition '" + p_cArc.m_sTransition + "', which was not added");
      return false;
    }
    auto l_itP = m_mPlaces.find(p_cArc.m_sPlace);
    if (l_itP == m_mPlaces.end()) {
      Error(l_sArc + " of transition '" + p_cArc.m_sTransition + "' names the place '" + p_cArc.m_sPlace +
            "', which was not loaded");
      return false;
    }
    p_nT = l_itT->second;
    p_nP = l_itP->second;
    return true;
  }

  std::string ArcLabel(bool p_bPre, std::int32_t p_nT, std::int32_t p_nP) const {
    return p_bPre ? "the arc from " + PlaceLabel(p_nP) + " to " + TransitionLabel(p_nT)
                  : "the arc from " + TransitionLabel(p_nT) + " to " + PlaceLabel(p_nP);
  }

  // Number and text both end up as a syntax tree, so later steps need not tell them apart; the
  // text is kept for messages. The value of a text weight is not checked here but in MakeWeight,
  // once it is compiled.
  bool ParseWeight(const RawArc& p_cArc, bool p_bPre, std::int32_t p_nT, std::int32_t p_nP, ParsedWeight& p_cOut) {
    if (p_cArc.m_bConstant) {
      if (!std::isfinite(p_cArc.m_dWeight) || p_cArc.m_dWeight < 0) {
        Error("the weight " + Num(p_cArc.m_dWeight) + " of " + ArcLabel(p_bPre, p_nT, p_nP) + " is not usable");
        return false;
      }
      p_cOut.m_cTree = ExprNode::Number(p_cArc.m_dWeight);
      p_cOut.m_sText = Num(p_cArc.m_dWeight);
      return true;
    }
    std::string l_sError;
    if (!ParseExpression(p_cArc.m_sWeight, p_cOut.m_cTree, l_sError)) {
      Error("the weight '" + p_cArc.m_sWeight + "' of " + ArcLabel(p_bPre, p_nT, p_nP) + ": " + l_sError);
      return false;
    }
    p_cOut.m_sText = p_cArc.m_sWeight;
    return true;
  }

  void LoadArcs() {
    // After an error in the places their names may be missing, and each arc would then add a
    // misleading error of its own.
    if (!m_bOk) return;
    for (const RawArc& l_cArc : m_cRaw.m_acPreArcs) {
      std::int32_t l_nT = 0;
      std::int32_t l_nP = 0;
      if (!Resolve(l_cArc, true, l_nT, l_nP)) continue;
      if (l_cArc.m_nType < kArcStandard || l_cArc.m_nType > kArcReset) {
        Error(ArcLabel(true, l_nT, l_nP) + " has the unknown arc type " + std::to_string(l_cArc.m_nType));
        continue;
      }
      InArc l_cIn;
      l_cIn.m_nType = l_cArc.m_nType;
      // Arcs between the same transition and place gather in one group, where input and output
      // arcs can later be netted against each other.
      if (ParseWeight(l_cArc, true, l_nT, l_nP, l_cIn.m_cWeight)) m_aacArcs[l_nT][l_nP].m_acIn.push_back(std::move(l_cIn));
    }
    for (const RawArc& l_cArc : m_cRaw.m_acPostArcs) {
      std::int32_t l_nT = 0;
      std::int32_t l_nP = 0;
      if (!Resolve(l_cArc, false, l_nT, l_nP)) continue;
      ParsedWeight l_cW;
      if (ParseWeight(l_cArc, false, l_nT, l_nP, l_cW)) m_aacArcs[l_nT][l_nP].m_acOut.push_back(std::move(l_cW));
    }
  }

  // Compiles one weight to either a constant or a program. p_bMoves tells whether the arc moves
  // tokens, and matters only for the warning about fractions.
  bool MakeWeight(const ParsedWeight& p_cIn, const std::string& p_sArc, bool p_bMoves, Weight& p_cOut) {
    CompileScope l_cScope = m_cScope;
    // Weights are compiled without a list of pre-places; that list is given to rate functions
    // alone.
    l_cScope.m_pacPrePlaces = nullptr;
    auto l_pcProgram = std::make_shared<Program>();
    std::string l_sError;
    if (!CompileExpression(p_cIn.m_cTree, l_cScope, *l_pcProgram, l_sError)) {
      Error("the weight '" + p_cIn.m_sText + "' of " + p_sArc + ": " + l_sError);
      return false;
    }
    p_cOut = Weight();
    // The value depends on the state of the run, so the range check below can cover constants
    // only.
    if (!l_pcProgram->IsConstant()) {
      p_cOut.m_pcProgram = l_pcProgram;
      return true;
    }
    p_cOut.m_dConst = l_pcProgram->ConstantValue();
    if (!std::isfinite(p_cOut.m_dConst) || p_cOut.m_dConst < 0) {
      Error("the weight '" + p_cIn.m_sText + "' of " + p_sArc + " is " + Num(p_cOut.m_dConst) + ", not a usable weight");
      return false;
    }
    // Only a warning, because truncation applies to the net change of a place and not to each arc:
    // two output arcs of 1.5 add exactly 3 tokens.
    if (m_cOptions.m_bStochastic && !m_cOptions.m_bCallerKeepsReals && p_bMoves &&
        p_cOut.m_dConst != std::floor(p_cOut.m_dConst))
      Warning("the weight " + Num(p_cOut.m_dConst) + " of " + p_sArc +
              " is not a whole number; the change of a firing is truncated to whole tokens");
    return true;
  }

  // The effective kind, or 0 after an error.
  int EffectiveKind(std::size_t p_nT, CompiledRate& p_cRate) {
    // May also rewrite the form of p_cRate, so that the form and the returned kind agree.
    const RawTransition& l_cRaw = m_cRaw.m_acTransitions[p_nT];
    int l_nKind = l_cRaw.m_nKind;
    if (l_nKind < kKindStochastic || l_nKind > kKindImmediate) {
      Error(TransitionLabel(p_nT) + " has the unknown kind " + std::to_string(l_nKind));
      return 0;
    }
    // Done before the comparison with the function text, so that the text is compared with the
    // kind actually simulated.
    if (l_nKind == kKindContinuous && m_cOptions.m_bStochastic && !m_cOptions.m_bKeepContinuous) {
      Warning("the continuous " + TransitionLabel(p_nT) + " is simulated as a stochastic transition");
      l_nKind = kKindStochastic;
    }
    int l_nByText = 0;
    // Forms not listed here name no kind of firing and leave the declared kind in force.
    switch (p_cRate.m_eForm) {
      case RateForm::Immediate: l_nByText = kKindImmediate; break;
      case RateForm::Delay: l_nByText = kKindDelay; break;
      case RateForm::Single:
      case RateForm::Periodic: l_nByText = kKindScheduled; break;
      default: break;
    }
    if (l_nByText != 0) {
      // A firing wrapper around the whole text decides, as in nets of older versions.
      if (l_nByText != l_nKind)
        Message(TransitionLabel(p_nT) + " fires as its function '" + l_cRaw.m_sFunction + "' says");
      return l_nByText;
    }
    // Reached only without a firing wrapper, so there are no times to schedule by.
    if (l_nKind == kKindScheduled) {
      Error(TransitionLabel(p_nT) + " is scheduled, so its function must be FixedTimedFiring_Periodic(begin, repetition, "
            "end) or FixedTimedFiring_Single(time), not '" + l_cRaw.m_sFunction + "'");
      return 0;
    }
    // A plain expression on an immediate or delayed transition takes the form of its kind, so that
    // it is not read as an ordinary rate.
    if (l_nKind == kKindImmediate) p_cRate.m_eForm = RateForm::Immediate;
    if (l_nKind == kKindDelay) p_cRate.m_eForm = RateForm::Delay;
    return l_nKind;
  }

  // Appends exactly one transition on each path, even after an error, so that positions in the
  // compiled list match those in the raw list. The rate is compiled first because its reads start
  // the set that the gates then extend.
  void BuildTransition(std::size_t p_nT) {
    const RawTransition& l_cRaw = m_cRaw.m_acTransitions[p_nT];
    ModelTransition l_cT;
    l_cT.m_sName = l_cRaw.m_sName;
    const auto& l_mArcs = m_aacArcs[p_nT];

    // Pre-places in name order, with the weight their kinetic law and Multiplicity read.
    std::vector<ScopePrePlace> l_acPre;
    for (const auto& [l_nPlace, l_cGroup] : l_mArcs) {
      if (l_cGroup.m_acIn.empty()) continue;
      ScopePrePlace l_cPre;
      l_cPre.m_nPlace = l_nPlace;
      l_cPre.m_sName = m_cOut.m_asPlaceNames[l_nPlace];
      bool l_bStandard = false;
      bool l_bRead = false;
      ExprNode l_cStandard;
      for (const InArc& l_cIn : l_cGroup.m_acIn) {
        if (l_cIn.m_nType == kArcStandard) {
          // Several standard arcs are joined into one sum, so weights 2 and 3 are seen by the rate
          // function as 2 + 3.
          l_cStandard = l_bStandard ? ExprNode::Binary(ExprOp::Add, std::move(l_cStandard), l_cIn.m_cWeight.m_cTree)
                                    : l_cIn.m_cWeight.m_cTree;
          l_bStandard = true;
        }
        if (l_cIn.m_nType == kArcRead) l_bRead = true;
      }
      // Places tied only by inhibitor, equal, reset or modifier arcs are listed for the function,
      // but not marked as kinetic.
      l_cPre.m_bKinetic = l_bStandard || l_bRead;
      if (l_bStandard) {
        l_cPre.m_cWeight = std::move(l_cStandard);
      } else {
        // Without a standard arc the last read arc gives the weight, and without a read arc the
        // last arc of whatever type.
        for (const InArc& l_cIn : l_cGroup.m_acIn)
          if (!l_bRead || l_cIn.m_nType == kArcRead) l_cPre.m_cWeight = l_cIn.m_cWeight.m_cTree;
      }
      l_acPre.push_back(std::move(l_cPre));
    }
    // A stable sort keeps places of equal name in index order, so the result does not vary between
    // builds.
    std::stable_sort(l_acPre.begin(), l_acPre.end(),
                     [](const ScopePrePlace& p_a, const ScopePrePlace& p_b) { return p_a.m_sName < p_b.m_sName; });

    CompileScope l_cScope = m_cScope;
    l_cScope.m_pacPrePlaces = &l_acPre;
    std::string l_sError;
    if (!CompileRate(l_cRaw.m_sFunction, l_cScope, l_cT.m_cRate, l_sError)) {
      Error(TransitionLabel(p_nT) + ": the function '" + l_cRaw.m_sFunction + "' cannot be used: " + l_sError);
      m_cOut.m_acTransitions.push_back(std::move(l_cT));
      return;
    }
    // Can be 0 after an error. Building goes on to find errors in the weights, and Build then
    // stops before linking.
    l_cT.m_nKind = EffectiveKind(p_nT, l_cT.m_cRate);

    std::set<std::int32_t> l_snReads;
    for (auto l_n : l_cT.m_cRate.ReadPlaces()) l_snReads.insert(l_n);
    // For delays and scheduled firings, time in the main expression does not make the transition
    // time dependent. A gate weight that reads time can still set the flag in AddGate.
    bool l_bTime = l_cT.m_cRate.m_cMain.ReadsTime() &&
                   (l_cT.m_cRate.m_eForm != RateForm::Delay && l_cT.m_cRate.m_eForm != RateForm::Single &&
                    l_cT.m_cRate.m_eForm != RateForm::Periodic);

    for (const auto& [l_nPlace, l_cGroup] : l_mArcs) {
      const std::string l_sIn = ArcLabel(true, static_cast<std::int32_t>(p_nT), l_nPlace);
      const std::string l_sOut = ArcLabel(false, static_cast<std::int32_t>(p_nT), l_nPlace);
      // Gate: standard weights add up; for the bounds of read, equal and inhibitor arcs the last wins.
      DynGate l_cGate;
      l_cGate.m_nPlace = l_nPlace;
      bool l_bGate = false;
      bool l_bReset = false;
      std::vector<Weight> l_acConsumed;
      for (const InArc& l_cIn : l_cGroup.m_acIn) {
        Weight l_cW;
        // Of the input arcs only standard ones take tokens; the others test the marking, reset the
        // place or feed the function.
        const bool l_bMoves = l_cIn.m_nType == kArcStandard;
        if (!MakeWeight(l_cIn.m_cWeight, l_sIn, l_bMoves, l_cW)) continue;
        switch (l_cIn.m_nType) {
          case kArcStandard:
            // A standard weight is used twice, as a lower bound for enabling and as consumption on
            // firing.
            l_cGate.m_acStandard.push_back(l_cW);
            l_acConsumed.push_back(l_cW);
            l_cT.m_bHasStandardPrePlace = true;
            l_bGate = true;
            break;
          case kArcRead:
          case kArcEqual:
          case kArcInhibitor:
            // An equal arc bounds from both sides; read arcs bound from below, inhibitors from above.
            if (l_cIn.m_nType != kArcInhibitor) {
              l_cGate.m_bLower = true;
              l_cGate.m_cLower = l_cW;
            }
            if (l_cIn.m_nType != kArcRead) {
              l_cGate.m_nUpperType = l_cIn.m_nType;
              l_cGate.m_cUpper = l_cW;
            }
            l_bGate = true;
            break;
          // The weight has been checked by MakeWeight, but its value plays no part in the reset.
          case kArcReset: l_bReset = true; break;
          default: break;  // a modifier only feeds the function
        }
      }
      if (l_bGate) AddGate(l_cT, std::move(l_cGate), l_snReads, l_bTime);

      std::vector<Weight> l_acProduced;
      for (const ParsedWeight& l_cOut : l_cGroup.m_acOut) {
        Weight l_cW;
        if (MakeWeight(l_cOut, l_sOut, true, l_cW)) l_acProduced.push_back(l_cW);
      }
      // A fixed place keeps its gate but gets no effect, so it can enable a transition and is
      // never changed by it. The skip comes after the output weights are compiled, so their errors
      // are still reported.
      if (m_cOut.m_abFixed.size() > static_cast<std::size_t>(l_nPlace) && m_cOut.m_abFixed[l_nPlace]) continue;
      AddEffect(l_cT, l_nPlace, l_bReset, std::move(l_acConsumed), std::move(l_acProduced));
    }
    l_cT.m_anReads.assign(l_snReads.begin(), l_snReads.end());
    l_cT.m_bTimeDependent = l_bTime;
    m_cOut.m_acTransitions.push_back(std::move(l_cT));
  }

  // Adds the enabling test of one place; the places it reads join p_snReads.
  void AddGate(ModelTransition& p_cT, DynGate p_cGate, std::set<std::int32_t>& p_snReads, bool& p_bTime) {
    // One weight with a program makes the whole gate dynamic, because its bounds can then only be
    // computed during the run.
    bool l_bConst = !p_cGate.m_cLower.m_pcProgram && !p_cGate.m_cUpper.m_pcProgram;
    for (const Weight& l_cW : p_cGate.m_acStandard) l_bConst = l_bConst && !l_cW.m_pcProgram;
    if (!l_bConst) {
      auto l_fNote = [&](const Weight& p_cW) {
        if (!p_cW.m_pcProgram) return;
        p_snReads.insert(p_cW.m_pcProgram->ReadPlaces().begin(), p_cW.m_pcProgram->ReadPlaces().end());
        p_bTime = p_bTime || p_cW.m_pcProgram->ReadsTime();
      };
      for (const Weight& l_cW : p_cGate.m_acStandard) l_fNote(l_cW);
      l_fNote(p_cGate.m_cLower);
      l_fNote(p_cGate.m_cUpper);
      // The place under test counts as read as well, even if no weight mentions it, since its
      // marking is compared with the bounds.
      p_snReads.insert(p_cGate.m_nPlace);
      p_cT.m_acDynGates.push_back(std::move(p_cGate));
      return;
    }
    // Standard weights 1 and 1 with a read arc of 3 give max(2, 3) = 3 as lower bound. An
    // inhibitor of 5 on the same place then makes the gate 3 <= m < 5.
    double l_dLower = 0;
    for (const Weight& l_cW : p_cGate.m_acStandard) l_dLower += l_cW.m_dConst;
    if (p_cGate.m_bLower) l_dLower = std::fmax(l_dLower, p_cGate.m_cLower.m_dConst);
    double l_dUpper = kInf;
    // The bounds follow the same rules as DynGatesOpen, including the inhibitor below 1 that sets
    // no limit. Change both together, or constant and computed weights will behave differently.
    if (p_cGate.m_nUpperType == kArcEqual) l_dUpper = p_cGate.m_cUpper.m_dConst + 1;
    if (p_cGate.m_nUpperType == kArcInhibitor && p_cGate.m_cUpper.m_dConst >= 1) l_dUpper = p_cGate.m_cUpper.m_dConst;
    if (l_dLower <= 0 && l_dUpper == kInf) return;  // no limit on a marking that never goes below 0
    p_snReads.insert(p_cGate.m_nPlace);
    p_cT.m_acGates.push_back(ConstGate{p_cGate.m_nPlace, l_dLower, l_dUpper});
  }

  // Nets production against consumption for one place. If any weight has a program, the constant
  // ones go along into the dynamic effect, because the sum is truncated as a whole.
  void AddEffect(ModelTransition& p_cT, std::int32_t p_nPlace, bool p_bReset, std::vector<Weight> p_acConsumed,
                 std::vector<Weight> p_acProduced) {
    bool l_bConst = true;
    for (const auto* l_pac : {&p_acConsumed, &p_acProduced})
      for (const Weight& l_cW : *l_pac) l_bConst = l_bConst && !l_cW.m_pcProgram;
    if (!l_bConst) {
      p_cT.m_acDynEffects.push_back(DynEffect{p_nPlace, std::move(p_acConsumed), std::move(p_acProduced), p_bReset});
      // Recorded as changed even though the delta may turn out 0 in a given firing.
      p_cT.m_anChanges.push_back(p_nPlace);
      return;
    }
    double l_dDelta = 0;
    for (const Weight& l_cW : p_acProduced) l_dDelta += l_cW.m_dConst;
    // A reset empties the place anyway, so consumption is not subtracted and the delta is what
    // remains after firing.
    if (!p_bReset)
      for (const Weight& l_cW : p_acConsumed) l_dDelta -= l_cW.m_dConst;
    // The clamp keeps the cast within int64. Truncation is towards 0: producing 1.5 and consuming
    // 3 gives -1.5, stored as -1.
    const std::int64_t l_nDelta = static_cast<std::int64_t>(std::trunc(std::fmax(-9e18, std::fmin(9e18, l_dDelta))));
    // A transition that takes and returns one token has no effect here, so it does not cause
    // readers of the place to be updated; its gate still demands the token. A reset is kept even
    // with delta 0, since it can remove tokens.
    if (l_nDelta == 0 && !p_bReset) return;
    p_cT.m_acEffects.push_back(ConstEffect{p_nPlace, l_nDelta, p_bReset});
    p_cT.m_anChanges.push_back(p_nPlace);
  }

  // Inverts the reads into a list of readers per place, then joins the readers of all places a
  // transition changes. If T0 changes P1, and T2 and T3 read P1, the dependents of T0 are 2 and 3.
  // T0 itself is included only if it reads a place it changes.
  void LinkDependencies() {
    const std::size_t l_nPlaces = m_cOut.PlaceCount();
    m_cOut.m_aanReaders.assign(l_nPlaces, {});
    for (std::size_t l_nT = 0; l_nT < m_cOut.TransitionCount(); ++l_nT) {
      ModelTransition& l_cT = m_cOut.m_acTransitions[l_nT];
      std::sort(l_cT.m_anReads.begin(), l_cT.m_anReads.end());
      l_cT.m_anReads.erase(std::unique(l_cT.m_anReads.begin(), l_cT.m_anReads.end()), l_cT.m_anReads.end());
      for (auto l_nP : l_cT.m_anReads) m_cOut.m_aanReaders[l_nP].push_back(static_cast<std::int32_t>(l_nT));
      if (l_cT.m_bTimeDependent) m_cOut.m_anTimeDependent.push_back(static_cast<std::int32_t>(l_nT));
    }
    // Needs a loop of its own, as the reader lists are complete only after all transitions have
    // been visited. The set removes transitions reached through several places.
    for (ModelTransition& l_cT : m_cOut.m_acTransitions) {
      std::set<std::int32_t> l_sn;
      for (auto l_nP : l_cT.m_anChanges) l_sn.insert(m_cOut.m_aanReaders[l_nP].begin(), m_cOut.m_aanReaders[l_nP].end());
      l_cT.m_anDependents.assign(l_sn.begin(), l_sn.end());
    }
    // Comes last because it copies the dependents computed just above.
    m_cOut.Pack();
  }

  // The inputs and outputs are held by reference and must outlive the Builder.
  const RawModel& m_cRaw;
  const std::vector<bool>& m_abFixed;
  const BuildOptions& m_cOptions;
  CompiledModel& m_cOut;
  Diagnostics& m_acLog;
  // Once cleared by Error it stays false for the rest of the build.
  bool m_bOk = true;
  std::unordered_map<std::string, double> m_mParameters;
  std::unordered_map<std::string, std::int32_t> m_mPlaces;
  std::unordered_map<std::string, std::int32_t> m_mTransitions;
  // Indexed by transition, then keyed by place. The ordered map makes gates and effects come out
  // in place order.
  std::vector<std::map<std::int32_t, ArcGroup>> m_aacArcs;
  // Shared base for compiling; MakeWeight and BuildTransition copy it and set the pre-places on
  // their copy.
  CompileScope m_cScope;
};

}  // namespace

// Replaces the whole content of p_cOut, but appends to p_acLog, so entries already there are kept.
bool BuildModel(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed, const BuildOptions& p_cOptions,
                CompiledModel& p_cOut, Diagnostics& p_acLog) {
  Builder l_cBuilder(p_cRaw, p_abFixed, p_cOptions, p_cOut, p_acLog);
  return l_cBuilder.Build();
}

}  // namespace krsim::engine
