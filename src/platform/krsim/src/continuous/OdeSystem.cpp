/*
 * Turns a raw net into a system of differential equations and evaluates it. Build compiles the
 * model, gives each transition a flow and each arc that changes a free place a signed term, then
 * sizes the work arrays. An evaluation computes the flows, refreshes varying coefficients,
 * optionally limits what empty places give, and sums coefficient times flow per place. When the
 * whole net is constant mass action without gates, holds or reversals, a MassActionKernel does
 * this instead unless limiting is on. The texts kept along the way let PlaceEquation print the
 * same equations.
 */
#include "krsim/engine/OdeSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "MassActionKernel.h"
#include "krsim/engine/Expression.h"

namespace krsim::engine {

namespace {

// The shortest text that reads back as the same number.
std::string NumberText(double p_d) {
  char l_ac[40];
  // 0.1 passes with 6 digits, while 0.1234567 first reads back as 0.123457 and needs a seventh. 17
  // digits are enough for a finite double, so the loop may end there without a check.
  for (int l_nDigits = 6; l_nDigits <= 17; ++l_nDigits) {
    std::snprintf(l_ac, sizeof l_ac, "%.*g", l_nDigits, p_d);
    if (std::strtod(l_ac, nullptr) == p_d) break;
  }
  return l_ac;
}

double WeightValue(const OdeWeight& p_cW, const EvalContext& p_cCtx) {
  return p_cW.m_pcProgram ? p_cW.m_pcProgram->Eval(p_cCtx) : p_cW.m_dConst;
}

// Calls named MassAction or BioMassAction, deepest last, by their offset in the text.
void FindMassActionCalls(const ExprNode& p_cNode, std::vector<const ExprNode*>& p_apcOut) {
  if (p_cNode.m_eKind == ExprNode::Kind::Call && (p_cNode.m_sName == "MassAction" || p_cNode.m_sName == "BioMassAction"))
    p_apcOut.push_back(&p_cNode);
  for (const ExprNode& l_c : p_cNode.m_acArgs) FindMassActionCalls(l_c, p_apcOut);
}

// Offset just past the parenthesis that closes the one at p_nOpen, or npos.
std::size_t ClosingParenthesis(const std::string& p_s, std::size_t p_nOpen) {
  // For "(a(b))" with p_nOpen = 0 the depth goes 1, 2, 1, 0 and the result is 6, one past the last
  // character.
  int l_nDepth = 0;
  for (std::size_t l_n = p_nOpen; l_n < p_s.size(); ++l_n) {
    if (p_s[l_n] == '(') ++l_nDepth;
    if (p_s[l_n] == ')' && --l_nDepth == 0) return l_n + 1;
  }
  return std::string::npos;
}

// Decides whether a text can stand in a product without parentheses: "k1" and "2.5" can, "a+b"
// cannot. The test is coarse, so "1e-05" and "f(x,y)" get parentheses they could do without.
bool IsSimpleOperand(const std::string& p_s) {
  return !p_s.empty() && p_s.find_first_of("+-*/^%<>=!&|, ") == std::string::npos;
}

}  // namespace

OdeSystem::OdeSystem() = default;
OdeSystem::~OdeSystem() = default;

// What the steps of Build share. The scope reads the tables by name, so the object is not copied.
struct OdeSystem::BuildTables {
  // The scope keeps a pointer to the lookups of p_cRaw, so the raw model has to outlive the
  // tables. Where a name occurs twice, the later entry wins, and a parameter name without a value
  // is left out. The transition map takes raw transition n to be flow n.
  BuildTables(const RawModel& p_cRaw, const std::vector<std::string>& p_asPlaceNames, std::size_t p_nPlaces,
              std::size_t p_nFlows)
      : m_nPlaces(p_nPlaces),
        m_nFlows(p_nFlows),
        m_aacConsumers(p_nPlaces),
        m_amExponent(p_nFlows),
        m_asnStandard(p_nFlows),
        m_aacGates(p_nFlows),
        m_aasGateWeights(p_nFlows) {
    for (std::size_t l_n = 0; l_n < p_cRaw.m_asParameterNames.size() && l_n < p_cRaw.m_adParameterValues.size(); ++l_n)
      m_mParameters[p_cRaw.m_asParameterNames[l_n]] = p_cRaw.m_adParameterValues[l_n];
    for (std::size_t l_n = 0; l_n < p_nPlaces; ++l_n)
      if (!p_asPlaceNames[l_n].empty()) m_mPlaces[p_asPlaceNames[l_n]] = static_cast<std::int32_t>(l_n);
    for (std::size_t l_n = 0; l_n < p_nFlows; ++l_n)
      m_mTransitions[p_cRaw.m_acTransitions[l_n].m_sName] = static_cast<std::int32_t>(l_n);
    m_cScope.m_pmParameters = &m_mParameters;
    m_cScope.m_pmPlaces = &m_mPlaces;
    m_cScope.m_pmLookups = &p_cRaw.m_mLookups;
    m_cScope.m_bStochasticMassAction = false;
  }
  BuildTables(const BuildTables&) = delete;
  BuildTables& operator=(const BuildTables&) = delete;

  // The transition and place of an arc, by position or by name; false when it names none.
  bool Resolve(const RawArc& p_cArc, std::int32_t& p_nT, std::int32_t& p_nP) const {
    // The outputs may already hold an index out of range when this returns false, so callers must
    // test the result before they use them.
    if (p_cArc.m_bByPosition) {
      p_nT = static_cast<std::int32_t>(p_cArc.m_nTransition);
      p_nP = static_cast<std::int32_t>(p_cArc.m_nPlace);
      return p_nT >= 0 && static_cast<std::size_t>(p_nT) < m_nFlows && p_nP >= 0 &&
             static_cast<std::size_t>(p_nP) < m_nPlaces;
    }
    auto l_itT = m_mTransitions.find(p_cArc.m_sTransition);
    auto l_itP = m_mPlaces.find(p_cArc.m_sPlace);
    if (l_itT == m_mTransitions.end() || l_itP == m_mPlaces.end()) return false;
    p_nT = l_itT->second;
    p_nP = l_itP->second;
    return true;
  }

  const std::size_t m_nPlaces, m_nFlows;
  std::unordered_map<std::string, double> m_mParameters;
  std::unordered_map<std::string, std::int32_t> m_mPlaces;
  std::unordered_map<std::string, std::int32_t> m_mTransitions;
  CompileScope m_cScope;
  // Per place its consuming arcs, which its equation lists after the producing ones.
  std::vector<std::vector<TextArc>> m_aacConsumers;
  // Per transition, per kinetic pre-place: the exponent text (standard weights add up, else the
  // read weight), for writing out mass action.
  std::vector<std::map<std::int32_t, std::string>> m_amExponent;
  // The places with a standard arc to the transition. It tells a first standard weight, which
  // replaces a read weight, from a further one, which is added.
  std::vector<std::set<std::int32_t>> m_asnStandard;
  // Per transition its gates with their places, and their texts, in the order of the arcs.
  std::vector<std::vector<std::pair<std::int32_t, Gate>>> m_aacGates;
  // Runs parallel to m_aacGates: FinishFlows uses one index for both, so an entry added to one
  // needs its partner in the other.
  std::vector<std::vector<std::string>> m_aasGateWeights;
};

// The steps depend on their order: AddPreArc uses the flow names from BuildFlows, FinishFlows
// needs the gates and exponents that BuildTerms collected, and the workspace needs the number of
// derivative slots FinishFlows returns. It expects a newly constructed object, because terms and
// factors are appended without clearing. After false the object is only partly built.
bool OdeSystem::Build(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed, Diagnostics& p_acLog) {
  BuildOptions l_cOptions;
  l_cOptions.m_bStochastic = false;
  if (!BuildModel(p_cRaw, p_abFixed, l_cOptions, m_cModel, p_acLog)) return false;
  m_asPlaceNames = m_cModel.m_asPlaceNames;
  m_adInitial = m_cModel.m_adInitial;
  m_abFixed = m_cModel.m_abFixed;
  BuildTables l_cTables(p_cRaw, m_asPlaceNames, m_cModel.PlaceCount(), m_cModel.TransitionCount());
  if (!BuildFlows(p_cRaw, p_acLog)) return false;
  if (!BuildTerms(p_cRaw, l_cTables, p_acLog)) return false;
  BuildWorkspace(FinishFlows(p_cRaw, l_cTables));
  return true;
}

bool OdeSystem::BuildFlows(const RawModel& p_cRaw, Diagnostics& p_acLog) {
  bool l_bOk = true;
  const std::size_t l_nFlows = m_cModel.TransitionCount();
  m_acFlows.assign(l_nFlows, Flow());
  for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_n];
    Flow& l_cFlow = m_acFlows[l_n];
    l_cFlow.m_sName = l_cT.m_sName;
    // A stochastic transition is accepted with a warning, while other kinds fail the build. The
    // loop goes on after such an error, so one run reports every unsuitable transition.
    if (l_cT.m_nKind == kKindStochastic) {
      p_acLog.push_back({2, "the stochastic transition '" + l_cT.m_sName + "' is simulated as a continuous one"});
    } else if (l_cT.m_nKind != kKindContinuous) {
      p_acLog.push_back({1, "the transition '" + l_cT.m_sName +
                                "' is timed, scheduled or immediate; a continuous simulation runs continuous transitions only"});
      l_bOk = false;
      continue;
    }
    // Points into m_cModel, which must therefore stay in place and unchanged for as long as the
    // flows are used.
    l_cFlow.m_pcRate = &l_cT.m_cRate.m_cMain;
    l_cFlow.m_bReversible = l_n < p_cRaw.m_abReversible.size() && p_cRaw.m_abReversible[l_n];
    double l_dK = 0;
    const std::vector<KineticFactor>* l_pacFactors = nullptr;
    if (l_cFlow.m_pcRate->IsPlainMassAction(l_dK, l_pacFactors)) {
      // A factor whose weight is a program rules out the closed form; such a rate goes through
      // Eval, and its derivatives through difference quotients.
      bool l_bConstant = true;
      for (const KineticFactor& l_cF : *l_pacFactors) l_bConstant = l_bConstant && !l_cF.m_pcWeight;
      if (l_bConstant) {
        l_cFlow.m_bMassAction = true;
        l_cFlow.m_dK = l_dK;
        // The flow owns the half-open range [m_nFactors, m_nFactorsEnd) of the shared factor
        // array. An empty range is valid and makes the rate the constant k.
        l_cFlow.m_nFactors = static_cast<std::uint32_t>(m_acFactors.size());
        m_acFactors.insert(m_acFactors.end(), l_pacFactors->begin(), l_pacFactors->end());
        l_cFlow.m_nFactorsEnd = static_cast<std::uint32_t>(m_acFactors.size());
      }
    }
    // These places decide which Jacobian columns the flow appears in. The Jacobian code bisects
    // this list, so it has to be in ascending order.
    l_cFlow.m_anReads = l_cFlow.m_pcRate->ReadPlaces();
    m_bReadsTime = m_bReadsTime || l_cFlow.m_pcRate->ReadsTime();
  }
  return l_bOk;
}

bool OdeSystem::BuildTerms(const RawModel& p_cRaw, BuildTables& p_cTables, Diagnostics& p_acLog) {
  // The arcs once more, now for their real-valued weights: the compiled model keeps whole-token
  // firing effects only.
  bool l_bOk = true;
  m_aacText.assign(p_cTables.m_nPlaces, {});
  // Pre-arcs come first, so consuming terms precede producing ones in m_acTerms. The Jacobian's
  // summation order relies on that.
  for (const bool l_bPre : {true, false}) {
    for (const RawArc& l_cArc : l_bPre ? p_cRaw.m_acPreArcs : p_cRaw.m_acPostArcs) {
      std::int32_t l_nT = 0, l_nP = 0;
      // An arc that names no known place or transition is skipped and does not fail the build.
      if (!p_cTables.Resolve(l_cArc, l_nT, l_nP)) continue;
      OdeWeight l_cW;
      std::string l_sW;
      if (!ArcWeight(l_cArc, p_cTables.m_cScope, l_cW, l_sW, p_acLog)) {
        // The loop carries on, so further faulty weights are logged in the same run.
        l_bOk = false;
        continue;
      }
      if (l_bPre) {
        AddPreArc(l_cArc, l_nT, l_nP, l_cW, l_sW, p_cTables, p_acLog);
        continue;
      }
      // A fixed place gets no term, so its derivative stays 0, but the arc still enters the text
      // of its equation.
      if (!m_abFixed[l_nP]) m_acTerms.push_back(Term{l_nP, l_nT, 1, l_cW});
      m_aacText[l_nP].push_back(TextArc{l_nT, true, l_sW});
    }
  }
  if (!l_bOk) return false;
  for (std::size_t l_nP = 0; l_nP < p_cTables.m_nPlaces; ++l_nP)
    m_aacText[l_nP].insert(m_aacText[l_nP].end(), p_cTables.m_aacConsumers[l_nP].begin(),
                           p_cTables.m_aacConsumers[l_nP].end());
  return true;
}

bool OdeSystem::ArcWeight(const RawArc& p_cArc, const CompileScope& p_cScope, OdeWeight& p_cOut, std::string& p_sText,
                          Diagnostics& p_acLog) {
  p_cOut = OdeWeight();
  if (p_cArc.m_bConstant) {
    p_cOut.m_dConst = p_cArc.m_dWeight;
    p_sText = NumberText(p_cArc.m_dWeight);
    return true;
  }
  p_sText = p_cArc.m_sWeight;
  auto l_pcProgram = std::make_shared<Program>();
  std::string l_sError;
  if (!CompileExpression(p_cArc.m_sWeight, p_cScope, *l_pcProgram, l_sError)) {
    p_acLog.push_back({1, "the weight '" + p_cArc.m_sWeight + "': " + l_sError});
    return false;
  }
  // A program that comes out constant is stored as a plain number. This matters beyond speed,
  // because one remaining program among the terms clears m_bConstantTerms and rules out the
  // kernel.
  if (l_pcProgram->IsConstant()) {
    p_cOut.m_dConst = l_pcProgram->ConstantValue();
  } else {
    p_cOut.m_pcProgram = l_pcProgram;
    m_bReadsTime = m_bReadsTime || l_pcProgram->ReadsTime();
  }
  return true;
}

void OdeSystem::AddPreArc(const RawArc& p_cArc, std::int32_t p_nT, std::int32_t p_nP, const OdeWeight& p_cW,
                          const std::string& p_sW, BuildTables& p_cTables, Diagnostics& p_acLog) {
  const std::string& l_sPlace = m_asPlaceNames[p_nP];
  switch (p_cArc.m_nType) {
    case kArcStandard: {
      // The sign is kept apart from the weight, so a weight computed later can be combined with it
      // again.
      if (!m_abFixed[p_nP]) m_acTerms.push_back(Term{p_nP, p_nT, -1, p_cW});
      p_cTables.m_aacConsumers[p_nP].push_back(TextArc{p_nT, false, p_sW});
      std::map<std::int32_t, std::string>& l_mExponent = p_cTables.m_amExponent[p_nT];
      std::set<std::int32_t>& l_snStandard = p_cTables.m_asnStandard[p_nT];
      // Standard arcs of weight 1 and 2 from one place give the exponent text "1+2". A read weight
      // stored earlier is dropped at the first standard arc.
      l_mExponent[p_nP] = l_snStandard.count(p_nP) ? l_mExponent[p_nP] + "+" + p_sW : p_sW;
      l_snStandard.insert(p_nP);
      break;
    }
    case kArcRead:
    case kArcEqual:
    case kArcInhibitor: {
      // A read weight serves as exponent only while the place has no standard arc to this
      // transition; equal and inhibitor arcs just gate.
      if (p_cArc.m_nType == kArcRead && !p_cTables.m_asnStandard[p_nT].count(p_nP)) p_cTables.m_amExponent[p_nT][p_nP] = p_sW;
      Gate l_cGate{p_nP, p_cArc.m_nType, p_cW};
      p_cTables.m_aacGates[p_nT].emplace_back(p_nP, l_cGate);
      const char* l_sName = p_cArc.m_nType == kArcRead ? "Read" : p_cArc.m_nType == kArcEqual ? "Equal" : "Inhibit";
      p_cTables.m_aasGateWeights[p_nT].push_back(std::string("*") + l_sName + "(" + p_sW + "," + l_sPlace + ")");
      break;
    }
    case kArcReset:
      p_acLog.push_back({2, "the reset arc from '" + l_sPlace + "' to '" + m_acFlows[p_nT].m_sName +
                                "' has no meaning in a continuous simulation; it is ignored"});
      break;
    default: break;  // a modifier only feeds the rate function
  }
}

// Gives the flows their gates, hold flags, exponent texts and derivative slots, and returns the
// total number of slots.
std::uint32_t OdeSystem::FinishFlows(const RawModel& p_cRaw, const BuildTables& p_cTables) {
  // Gates in place order, so two gates of one transition print as the places are ordered.
  std::uint32_t l_nDeriv = 0;
  for (std::size_t l_nT = 0; l_nT < p_cTables.m_nFlows; ++l_nT) {
    Flow& l_cFlow = m_acFlows[l_nT];
    const std::vector<std::pair<std::int32_t, Gate>>& l_acGates = p_cTables.m_aacGates[l_nT];
    // An order of indices is sorted instead of the gates, because gates and texts have to move
    // together. The stable sort keeps gates on the same place in arc order.
    std::vector<std::size_t> l_anOrder(l_acGates.size());
    for (std::size_t l_n = 0; l_n < l_anOrder.size(); ++l_n) l_anOrder[l_n] = l_n;
    std::stable_sort(l_anOrder.begin(), l_anOrder.end(),
                     [&](std::size_t p_a, std::size_t p_b) { return l_acGates[p_a].first < l_acGates[p_b].first; });
    for (std::size_t l_n : l_anOrder) {
      l_cFlow.m_acGates.push_back(l_acGates[l_n].second);
      l_cFlow.m_sGateText += p_cTables.m_aasGateWeights[l_nT][l_n];
    }
    l_cFlow.m_sFunction = p_cRaw.m_acTransitions[l_nT].m_sFunction;
    ExprNode l_cRoot;
    std::string l_sError;
    // A flow is held at 0 or above unless it is reversible or its function is shown never to be
    // negative. A function that does not parse counts as not shown, so it is held.
    l_cFlow.m_bHeld = !l_cFlow.m_bReversible && !(ParseExpression(l_cFlow.m_sFunction, l_cRoot, l_sError) &&
                                                  NeverNegativeRate(l_cRoot, p_cTables.m_mParameters, p_cTables.m_mPlaces));
    for (const auto& [l_nP, l_sExp] : p_cTables.m_amExponent[l_nT]) {
      l_cFlow.m_anKinetic.push_back(l_nP);
      l_cFlow.m_asExponents.push_back(l_sExp);
    }
    // Slots are handed out end to end: flows that read 2, 0 and 3 places start at 0, 2 and 2, and
    // the total returned is 5.
    l_cFlow.m_nDeriv = l_nDeriv;
    l_nDeriv += static_cast<std::uint32_t>(l_cFlow.m_anReads.size());
  }
  for (const Term& l_cTerm : m_acTerms) m_bConstantTerms = m_bConstantTerms && !l_cTerm.m_cWeight.m_pcProgram;
  return l_nDeriv;
}

void OdeSystem::BuildWorkspace(std::uint32_t p_nDerivs) {
  const std::size_t l_nPlaces = m_asPlaceNames.size(), l_nFlows = m_acFlows.size();
  m_adFlow.assign(l_nFlows, 0);
  m_adScale.assign(l_nFlows, 1);
  m_adCoef.resize(m_acTerms.size());
  // For a weight that is a program this value is a placeholder, which EvalCoefficients overwrites
  // before the flows are summed.
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n) m_adCoef[l_n] = m_acTerms[l_n].m_dSign * m_acTerms[l_n].m_cWeight.m_dConst;
  m_adDeriv.assign(p_nDerivs, 0);
  m_adScratch.assign(l_nPlaces, 0);
  m_adSupply.assign(l_nPlaces, 0);
  m_adDemand.assign(l_nPlaces, 0);
  // Needs the slot offsets from FinishFlows. BuildPlainForm comes later still and reads m_adCoef,
  // so the coefficients must be filled before it runs.
  BuildJacobianPattern();
  m_adStageK.assign(l_nPlaces, 0);
  BuildPlainForm();
}

void OdeSystem::BuildPlainForm() {
  m_bPlain = m_bConstantTerms;
  // The kernel takes every rate as it is: a flow held at 0, or a reversible one, is computed here.
  for (const Flow& l_cFlow : m_acFlows)
    m_bPlain = m_bPlain && l_cFlow.m_bMassAction && l_cFlow.m_acGates.empty() && !l_cFlow.m_bReversible && !l_cFlow.m_bHeld;
  // Without a kernel, Rhs, Stage and ChainedStep take the general path.
  if (!m_bPlain) return;
  std::vector<MassActionKernel::Reaction> l_acReactions(m_acFlows.size());
  for (std::size_t l_nF = 0; l_nF < m_acFlows.size(); ++l_nF) {
    const Flow& l_cFlow = m_acFlows[l_nF];
    l_acReactions[l_nF].m_dK = l_cFlow.m_dK;
    for (std::uint32_t l_n = l_cFlow.m_nFactors; l_n < l_cFlow.m_nFactorsEnd; ++l_n)
      l_acReactions[l_nF].m_acFactors.emplace_back(m_acFactors[l_n].m_nPlace, m_acFactors[l_n].m_dWeight);
  }
  // The kernel gets signed coefficients: a flow that takes 1 from A and gives 2 to B passes -1 and
  // +2.
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n)
    l_acReactions[static_cast<std::size_t>(m_acTerms[l_n].m_nFlow)].m_acTerms.emplace_back(m_acTerms[l_n].m_nPlace, m_adCoef[l_n]);
  m_pcKernel = std::make_unique<MassActionKernel>(Size(), l_acReactions);
}

// Replaces mass action calls by the product they stand for. With kinetic places A and B and
// exponents 1 and 2, "2*MassAction(k)" becomes "2*(k*A*B^2)". A text that does not parse comes
// back unchanged.
std::string OdeSystem::ExpandedRate(const std::string& p_sText, const std::vector<std::int32_t>& p_anKinetic,
                                    const std::vector<std::string>& p_asExponents) const {
  ExprNode l_cRoot;
  std::string l_sError;
  if (!ParseExpression(p_sText, l_cRoot, l_sError)) return p_sText;
  std::vector<const ExprNode*> l_apcCalls;
  FindMassActionCalls(l_cRoot, l_apcCalls);
  // Working from the last call to the first keeps the offsets of the remaining calls valid while
  // the text changes length. A nested call is thus expanded before the one around it, whose
  // closing parenthesis is then looked up in the updated text.
  std::sort(l_apcCalls.begin(), l_apcCalls.end(),
            [](const ExprNode* p_a, const ExprNode* p_b) { return p_a->m_nPos > p_b->m_nPos; });
  std::string l_sProduct;
  for (std::size_t l_n = 0; l_n < p_anKinetic.size(); ++l_n) {
    l_sProduct += "*" + m_asPlaceNames[p_anKinetic[l_n]];
    const std::string& l_sExp = p_asExponents[l_n];
    if (l_sExp != "1") l_sProduct += "^" + (IsSimpleOperand(l_sExp) ? l_sExp : "(" + l_sExp + ")");
  }
  std::string l_sText = p_sText;
  for (const ExprNode* l_pcCall : l_apcCalls) {
    const std::size_t l_nOpen = l_sText.find('(', l_pcCall->m_nPos);
    const std::size_t l_nEnd = l_nOpen == std::string::npos ? std::string::npos : ClosingParenthesis(l_sText, l_nOpen);
    if (l_nEnd == std::string::npos) return p_sText;
    // l_nEnd is one past the closing parenthesis, so subtracting 2 drops both: for "MassAction(k)"
    // the offsets are 10 and 13 and the argument has length 1.
    std::string l_sArg = l_sText.substr(l_nOpen + 1, l_nEnd - l_nOpen - 2);
    const std::size_t l_nFirst = l_sArg.find_first_not_of(" \t\r\n");
    const std::size_t l_nLast = l_sArg.find_last_not_of(" \t\r\n");
    l_sArg = l_nFirst == std::string::npos ? "" : l_sArg.substr(l_nFirst, l_nLast - l_nFirst + 1);
    if (!IsSimpleOperand(l_sArg)) l_sArg = "(" + l_sArg + ")";
    // A call that is the whole function needs no parentheses; inside a larger expression they keep
    // a neighbouring operator such as a division from splitting the product.
    const bool l_bInside = l_pcCall != &l_cRoot;
    std::string l_sExpanded = l_sArg + l_sProduct;
    if (l_bInside && !l_sProduct.empty()) l_sExpanded = "(" + l_sExpanded + ")";
    l_sText.replace(l_pcCall->m_nPos, l_nEnd - l_pcCall->m_nPos, l_sExpanded);
  }
  return l_sText;
}

// Returns an empty string for an index out of range and "0" for a place without arcs. A producer
// of weight 2 and a consumer of weight 1 give "2*(r1)-(r2)", once the leading plus is removed.
std::string OdeSystem::PlaceEquation(std::size_t p_nPlace) const {
  if (p_nPlace >= m_aacText.size()) return std::string();
  std::string l_s;
  for (const TextArc& l_cArc : m_aacText[p_nPlace]) {
    l_s += l_cArc.m_bProduces ? "+" : "-";
    // A weight that is an expression keeps its meaning only inside parentheses.
    if (l_cArc.m_sWeight != "1")
      l_s += (IsSimpleOperand(l_cArc.m_sWeight) ? l_cArc.m_sWeight : "(" + l_cArc.m_sWeight + ")") + "*";
    const Flow& l_cFlow = m_acFlows[l_cArc.m_nFlow];
    // Written on first use: only the equation export needs the texts.
    if (l_cFlow.m_sRateText.empty()) {
      const std::string l_sRate = ExpandedRate(l_cFlow.m_sFunction, l_cFlow.m_anKinetic, l_cFlow.m_asExponents);
      // The gate text starts with its own "*", so it is appended directly. The result is cached in
      // the flow and shared by the equations of the places it touches.
      l_cFlow.m_sRateText = (l_cFlow.m_bHeld ? "max(0,(" + l_sRate + "))" : "(" + l_sRate + ")") + l_cFlow.m_sGateText;
    }
    l_s += l_cFlow.m_sRateText;
  }
  if (l_s.empty()) return "0";
  if (l_s[0] == '+') l_s.erase(0, 1);
  return l_s;
}

// Gives the rate before hold, gates and limiting, which EvalFlows applies afterwards.
double OdeSystem::RateOf(const Flow& p_cFlow, const EvalContext& p_cCtx) const {
  if (!p_cFlow.m_bMassAction) return p_cFlow.m_pcRate->Eval(p_cCtx);
  double l_d = p_cFlow.m_dK;
  for (std::uint32_t l_n = p_cFlow.m_nFactors; l_n < p_cFlow.m_nFactorsEnd; ++l_n)
    l_d *= Power(p_cCtx.m_pdMarking[m_acFactors[l_n].m_nPlace], m_acFactors[l_n].m_dWeight);
  return l_d;
}

double OdeSystem::GateOf(const Flow& p_cFlow, const EvalContext& p_cCtx) const {
  // The gates act as a conjunction, and the first closed one ends the loop. A read gate opens at
  // the weight or above, an equal gate at exactly the weight, and an inhibitor strictly below it;
  // without gates the result is 1.
  for (const Gate& l_cGate : p_cFlow.m_acGates) {
    const double l_dM = p_cCtx.m_pdMarking[l_cGate.m_nPlace];
    const double l_dW = WeightValue(l_cGate.m_cWeight, p_cCtx);
    const bool l_bOpen = l_cGate.m_nType == kArcRead ? l_dM >= l_dW : l_cGate.m_nType == kArcEqual ? l_dM == l_dW : l_dM < l_dW;
    if (!l_bOpen) return 0;
  }
  return 1;
}

void OdeSystem::EvalCoefficients(const EvalContext& p_cCtx) const {
  if (m_bConstantTerms) return;
  // Constant weights keep the coefficient BuildWorkspace stored, so only those with a program are
  // computed again.
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n)
    if (m_acTerms[l_n].m_cWeight.m_pcProgram)
      m_adCoef[l_n] = m_acTerms[l_n].m_dSign * WeightValue(m_acTerms[l_n].m_cWeight, p_cCtx);
}

void OdeSystem::EvalFlows(double p_dT, const double* p_pdX) const {
  const EvalContext l_cCtx{p_pdX, p_dT, m_dStart, m_dEnd};
  for (std::size_t l_n = 0; l_n < m_acFlows.size(); ++l_n) {
    const Flow& l_cFlow = m_acFlows[l_n];
    const double l_dRate = RateOf(l_cFlow, l_cCtx);
    // A rate held at 0 does not flow backwards; an undefined one does not flow.
    const double l_dFlow = Signed(l_cFlow, l_dRate);
    // Gates are evaluated only for a flow that is not 0, which saves running their weight programs
    // in vain.
    m_adFlow[l_n] = l_dFlow != 0 ? l_dFlow * (l_cFlow.m_acGates.empty() ? 1.0 : GateOf(l_cFlow, l_cCtx)) : 0.0;
  }
  // Must come before Limit, which multiplies these coefficients by the flows to find supply and
  // demand.
  EvalCoefficients(l_cCtx);
  if (m_bAdaptive) Limit(p_pdX);
}

// Scales down flows that would take more from an empty place than it receives. With a supply of 2
// and consumers asking for 3 and 1, the demand is 4, the scale 0.5, and they get 1.5 and 0.5.
void OdeSystem::Limit(const double* p_pdX) const {
  std::fill(m_adSupply.begin(), m_adSupply.end(), 0.0);
  std::fill(m_adDemand.begin(), m_adDemand.end(), 0.0);
  // Reset on each call, since EvalDerivatives multiplies by these scales and a flow that is no
  // longer limited must count in full.
  std::fill(m_adScale.begin(), m_adScale.end(), 1.0);
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n) {
    const double l_d = m_adCoef[l_n] * m_adFlow[m_acTerms[l_n].m_nFlow];
    if (l_d > 0) m_adSupply[m_acTerms[l_n].m_nPlace] += l_d;
    else m_adDemand[m_acTerms[l_n].m_nPlace] -= l_d;
  }
  bool l_bScaled = false;
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n) {
    // Demand above supply, neither of which is negative, means the demand is positive, so the
    // division below cannot meet a zero.
    const std::int32_t l_nP = m_acTerms[l_n].m_nPlace;
    // A reversible flow running backwards takes from the places it otherwise fills.
    if (m_adCoef[l_n] * m_adFlow[m_acTerms[l_n].m_nFlow] >= 0 || p_pdX[l_nP] > m_dEmpty || !(m_adDemand[l_nP] > m_adSupply[l_nP])) continue;
    double& l_dScale = m_adScale[m_acTerms[l_n].m_nFlow];
    // A flow that drains several empty places follows the scarcest of them.
    l_dScale = std::min(l_dScale, m_adSupply[l_nP] / m_adDemand[l_nP]);
    l_bScaled = true;
  }
  if (!l_bScaled) return;
  // The flows change only after the loop, because the sign test in it reads them unscaled.
  for (std::size_t l_n = 0; l_n < m_adFlow.size(); ++l_n) m_adFlow[l_n] *= m_adScale[l_n];
}

// Goes by the sign of the term and not by the current flow, so the list does not depend on the
// state. Fixed places are absent because they have no terms.
std::vector<std::int32_t> OdeSystem::ConsumedPlaces() const {
  std::vector<std::int32_t> l_an;
  for (std::size_t l_n = 0; l_n < m_acTerms.size(); ++l_n)
    if (m_acTerms[l_n].m_dSign < 0) l_an.push_back(m_acTerms[l_n].m_nPlace);
  std::sort(l_an.begin(), l_an.end());
  l_an.erase(std::unique(l_an.begin(), l_an.end()), l_an.end());
  return l_an;
}

void OdeSystem::Flows(double p_dT, const double* p_pdX, double* p_pdFlows) const {
  EvalFlows(p_dT, p_pdX);
  std::copy(m_adFlow.begin(), m_adFlow.end(), p_pdFlows);
}

void OdeSystem::Rhs(double p_dT, const double* p_pdX, double* p_pdDx) const {
  ++m_nRhs;
  // The kernel does not fill m_adFlow, so a caller that wants the single flows has to use Flows.
  if (m_pcKernel && !m_bAdaptive) return m_pcKernel->Rhs(p_pdX, p_pdDx);
  EvalFlows(p_dT, p_pdX);
  std::fill(p_pdDx, p_pdDx + Size(), 0.0);
  const double* l_pdFlow = m_adFlow.data();
  const double* l_pdCoef = m_adCoef.data();
  const Term* l_pcTerms = m_acTerms.data();
  const std::size_t l_nTerms = m_acTerms.size();
  for (std::size_t l_n = 0; l_n < l_nTerms; ++l_n) p_pdDx[l_pcTerms[l_n].m_nPlace] += l_pdCoef[l_n] * l_pdFlow[l_pcTerms[l_n].m_nFlow];
}

void OdeSystem::Stage(double p_dT, const double* p_pdX, const double* p_pdY, double p_dA, double* p_pdS, const double* p_pdAccIn,
                      double p_dB, double* p_pdAccOut) const {
  if (m_pcKernel && !m_bAdaptive) {
    // Counted here because the kernel is called directly; on the general path Rhs does the
    // counting.
    ++m_nRhs;
    return m_pcKernel->Stage(p_pdX, p_pdY, p_dA, p_pdS, p_pdAccIn, p_dB, p_pdAccOut);
  }
  // The slope is complete in its own buffer before anything is written, so p_pdX may be p_pdS and
  // p_pdAccIn may be p_pdAccOut.
  double* l_pdK = m_adStageK.data();
  Rhs(p_dT, p_pdX, l_pdK);
  const std::size_t l_nSize = Size();
  if (p_pdS)
    for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) p_pdS[l_n] = p_pdY[l_n] + p_dA * l_pdK[l_n];
  for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) p_pdAccOut[l_n] = p_pdAccIn[l_n] + p_dB * l_pdK[l_n];
}

void OdeSystem::ChainedStep(double p_dT, double p_dH, int p_nStages, const double* p_pdC, const double* p_pdA, const double* p_pdB,
                            double* p_pdY, double* p_pdS, double* p_pdAcc) const {
  if (m_pcKernel && !m_bAdaptive) {
    m_nRhs += static_cast<std::uint64_t>(p_nStages);
    return m_pcKernel->ChainedStep(p_nStages, p_pdA, p_pdB, p_pdY, p_pdS, p_pdAcc);
  }
  // The entries of p_pdA and p_pdB already contain the step size, while those of p_pdC are
  // multiplied by it here. For the classic fourth-order method p_pdC is 0, 1/2, 1/2, 1, p_pdA is
  // h/2, h/2, h and p_pdB is h/6, h/3, h/3, h/6.
  for (int l_nS = 0; l_nS < p_nStages; ++l_nS) {
    const bool l_bFirst = l_nS == 0, l_bLast = l_nS + 1 == p_nStages;
    // Every stage state starts from the old y, so y is overwritten only by the last stage, which
    // needs no further state and passes null for it. The first stage reads y as both state and
    // accumulator, so p_pdS and p_pdAcc need no initial values.
    Stage(p_dT + p_pdC[l_nS] * p_dH, l_bFirst ? p_pdY : p_pdS, p_pdY, l_bLast ? 0.0 : p_pdA[l_nS], l_bLast ? nullptr : p_pdS,
          l_bFirst ? p_pdY : p_pdAcc, p_pdB[l_nS], l_bLast ? p_pdY : p_pdAcc);
  }
}

}  // namespace krsim::engine
