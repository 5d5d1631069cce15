// The values of rate-function trees and the operations by which a simulator hands its state to
// the parser.
#include <cmath>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "krsim/engine/Kinetics.h"
#include "zelk/functions/repr/SimulatorFunction.h"

// Computes the value of a parsed rate function by walking its tree, and takes from a simulator the
// place positions, marking or concentration and transition record that the walk reads.
// ParseFormulaFunction builds a tree and classifies its hazard from the root; Evaluate then stores
// the transition record and hands the tree to Eval, which recurses and calls the node's member
// function. The kinetic laws take their pre-places from that stored record, not from the tree.
// This state lives in the parser, so an evaluation sees whatever was set last, and position maps
// must be in place before parsing because place nodes keep positions rather than names.
double KR_DS_StParser::CalcInfixPower(double a, double b) { return std::pow(a, b); }
// Computes the same as CalcInfixPower but has its own member pointer. GetFormulaString finds the
// name to print by comparing pointers, so merging the two would make their table entries
// indistinguishable.
double KR_DS_StParser::CalcBinaryPower(double a, double b) { return std::pow(a, b); }
double KR_DS_StParser::CalcPrefixAcos(double x) { return std::acos(x); }
double KR_DS_StParser::CalcPrefixAsin(double x) { return std::asin(x); }
double KR_DS_StParser::CalcPrefixAtan(double x) { return std::atan(x); }
double KR_DS_StParser::CalcPrefixCeil(double x) { return std::ceil(x); }
double KR_DS_StParser::CalcPrefixCos(double x) { return std::cos(x); }
double KR_DS_StParser::CalcPrefixExp(double x) { return std::exp(x); }
double KR_DS_StParser::CalcPrefixFloor(double x) { return std::floor(x); }
double KR_DS_StParser::CalcPrefixLog(double x) { return std::log(x); }
double KR_DS_StParser::CalcPrefixLog10(double x) { return std::log10(x); }
double KR_DS_StParser::CalcPrefixSin(double x) { return std::sin(x); }
double KR_DS_StParser::CalcPrefixSqrt(double x) { return std::sqrt(x); }
double KR_DS_StParser::CalcPrefixTan(double x) { return std::tan(x); }

namespace {

// The pre-places of the transition being evaluated, each with its marking and its arc weight:
// the record's based places with a lower bound above 0 (a place the rate function only reads
// has the bound 0). Without a record there is nothing to read them from: false and a log line.
template <class Visit>
bool ForEachPrePlace(KR_DS_StParser& p, const wxChar* p_pchLaw, Visit p_fVisit) {
  // This is the record from the latest Evaluate call. A direct call to Eval reuses it, so a law
  // may see the previous transition unless the caller sets the record first.
  const KR_DS_StSimTransition* t = p.m_pcSimTransition;
  if (!t) {
    KR_LOGWARNING_(wxString(p_pchLaw) + wxT(" evaluated without a simulator transition gives 0"));
    return false;
  }
  // Position and bound are parallel vectors; stopping at the shorter one keeps both reads in
  // range. With no entry above 0 the visitor never runs and the result is still true, so a law
  // keeps its starting value.
  for (size_t i = 0; i < t->m_anBasedPlacePos.size() && i < t->m_anLowerBound.size(); ++i) {
    if (t->m_anLowerBound[i] > 0)
      p_fVisit(p.PlaceValue(static_cast<long>(t->m_anBasedPlacePos[i])), t->m_anLowerBound[i]);
  }
  return true;
}

}  // namespace

double KR_DS_StParser::CalcMassAction(double x) {
  // The rate is multiplied by one coefficient per pre-place, taken from its marking and arc
  // weight. With a constant of 0.5 and a single pre-place whose coefficient is 6, the result is 3.
  // A transition without pre-places gives x itself.
  if (!ForEachPrePlace(*this, wxT("MassAction"), [&](double m, double w) { x *= CalcBinomialCoefficient(m, w); }))
    return 0;
  return x;
}

double KR_DS_StParser::CalcLevelInterpretation(double a, double b) {
  // Starts from a * b and multiplies by m / b per pre-place, leaving arc weights out. With a =
  // 0.1, b = 10 and markings 5 and 2, this is 1 * 0.5 * 0.2 = 0.1. With pre-places, b must not be
  // 0, since 0 times m / 0 is not a number.
  double l_dValue = a * b;
  if (!ForEachPrePlace(*this, wxT("LevelInterpretation"), [&](double m, double) { l_dValue *= m / b; }))
    return 0;
  return l_dValue;
}

double KR_DS_StParser::CalcMichaelisMenten(double a, double b) {
  // P gathers the markings raised to their arc weights: marking 3 with weight 2 and marking 2 with
  // weight 1 give 9 * 2 = 18. Without pre-places it stays 1.
  double P = 1;
  if (!ForEachPrePlace(*this, wxT("MichaelisMenten"), [&](double m, double w) { P *= std::pow(m, w); }))
    return 0;
  return krsim::engine::MichaelisMenten(a, b, P);
}

bool KR_DS_StParser::ParseFormulaFunction(const wxString& p_sText, long p_nTransition,
                                          _KR_DS_StParserNode*& p_rpcTree,
                                          KR_DS_StSimHazardFunctionType* p_peType) {
  // Errors and used places pile up across parses, so they are cleared here. Otherwise an old error
  // would reject this formula, and old places would turn a constant rate into a place-dependent
  // one.
  m_bSyntaxError = false;
  m_bNoValues = false;
  m_bFunctionSeen = false;
  m_asErrors.Clear();
  m_snUsedPlaces.clear();
  // Must precede CreateTree: outside a check, the pre-places are looked up under this index.
  m_nTransition = p_nTransition;
  m_bCheckMode = true;
  // Overwrites the caller's pointer without freeing what it held, so an earlier tree must be
  // released beforehand. On failure the hazard kind is left untouched.
  p_rpcTree = CreateTree(p_sText);
  if (!m_bSyntaxError && m_asErrors.IsEmpty() && p_rpcTree) {
    SetHazardFunctionType(p_rpcTree, p_peType);
    return true;
  }
  FreeTree(p_rpcTree);
  p_rpcTree = nullptr;
  return false;
}

void KR_DS_StParser::SetHazardFunctionType(const _KR_DS_StParserNode* p_pcTree,
                                           KR_DS_StSimHazardFunctionType* p_peType) {
  if (!p_pcTree || !p_peType) return;
  // The root alone decides the kind. In 2*MassAction(1) the root is an operator, so the default
  // branch applies and the used places choose between constant and place-dependent. That set
  // belongs to the latest parse, so classify a tree before parsing another or calling
  // GetBasedPlaces, which extends the set.
  switch (p_pcTree->p_nType) {
    case KR_ST_PARSER_MASSACTION_CONSTANT: *p_peType = KR_SIM_HAZARD_MASSACTION_CONSTANT; break;
    case KR_ST_PARSER_MASSACTION_DYNAMIC: *p_peType = KR_SIM_HAZARD_MASSACTION_DYNAMIC; break;
    case KR_ST_PARSER_LEVELINTERPRETATION: *p_peType = KR_SIM_HAZARD_LEVELINTERPRETATION; break;
    case KR_ST_PARSER_MICHAELISMENTEN: *p_peType = KR_SIM_HAZARD_MICHAELISMENTEN; break;
    case KR_ST_PARSER_TIMED: *p_peType = KR_SIM_HAZARD_TIMED; break;
    case KR_ST_PARSER_DTF_SINGLE: *p_peType = KR_SIM_HAZARD_DTF_SINGLE; break;
    case KR_ST_PARSER_DTF_PERIODIC: *p_peType = KR_SIM_HAZARD_DTF_PERIODIC; break;
    case KR_ST_PARSER_IMMEDIATE: *p_peType = KR_SIM_HAZARD_IMMEDIATE; break;
    default:
      *p_peType = m_snUsedPlaces.empty() ? KR_SIM_HAZARD_CONSTANT : KR_SIM_HAZARD_PLACES;
  }
}

double KR_DS_StParser::Evaluate(const _KR_DS_StParserNode* p_pcTree,
                                KR_DS_StSimTransition* p_pcTransition) {
  m_pcSimTransition = p_pcTransition;
  // Without a record the old index stays, but the null record is still stored, and the kinetic
  // laws then give 0.
  if (p_pcTransition) m_nTransition = p_pcTransition->m_nPosition;
  return Eval(p_pcTree);
}

std::vector<long> KR_DS_StParser::GetBasedPlaces() {
  // This changes the parser's set of used places. The set removes duplicates, so a place that is
  // both read by name and a pre-place appears once.
  AddPrePlacesToUsed();
  return std::vector<long>(m_snUsedPlaces.begin(), m_snUsedPlaces.end());
}

void KR_DS_StParser::SetPlaceArrayPos(const std::map<wxString, long>* p_pmPlaces) {
  // Null goes back to the parser's own map. Trees and pre-place maps built earlier keep their old
  // positions, so set this first, then reload the pre-places and parse.
  m_pmPlaces = p_pmPlaces ? p_pmPlaces : &m_mPlaces;
}

void KR_DS_StParser::SetTransitionArrayPos(const std::map<wxString, long>* p_pmTransitions) {
  m_pmTransitions = p_pmTransitions;
}

void KR_DS_StParser::SetCurrentConcentration(const std::vector<double>* p_pcConcentration) {
  m_pcConcentration = p_pcConcentration;
  // The flag is set even for a null vector. Places then read 0 with a log line instead of falling
  // back to the integer marking.
  m_bConcentration = true;
}

// The coefficient is the utility library's and the binding potential the simulator library's;
// both libraries compute the coefficient by the same product formula.
double KR_DS_StParser::CalcBinomialCoefficient(double n, double k) {
  return zelkmc::functions::boundedBinomial(n, k);
}

double KR_DS_StParser::CalcLigandBindingPotential(double a, double b) {
  return krsim::engine::LigandBindingPotential(a, b);
}

double KR_DS_StParser::PlaceValue(long p_nPosition) {
  if (m_bConcentration) {
    if (m_pcConcentration && p_nPosition >= 0 &&
        static_cast<size_t>(p_nPosition) < m_pcConcentration->size())
      return (*m_pcConcentration)[p_nPosition];
  } else if (m_pcMarking && p_nPosition >= 0 &&
             static_cast<size_t>(p_nPosition) < m_pcMarking->size()) {
    return static_cast<double>((*m_pcMarking)[p_nPosition]);
  }
  KR_LOGWARNING_(wxString::Format(wxT("No marking for place position %ld: it reads 0"), p_nPosition));
  return 0;
}

double KR_DS_StParser::EvalLookupTable(const wxString& p_sKey, double p_dX) {
  const std::map<wxString, double>& l_rTable = m_mLookupTables[p_sKey];
  // The key must be formatted exactly as ConvertToLookupTable does it. An x of 0.1000004 becomes
  // 0.100000 and finds the row for 0.1; there is no interpolation between rows.
  auto l_it = l_rTable.find(wxString::Format(wxT("%f"), p_dX));
  if (l_it != l_rTable.end()) return l_it->second;
  auto l_itDefault = m_mLookupDefaults.find(p_sKey);
  return l_itDefault == m_mLookupDefaults.end() ? 0 : l_itDefault->second;
}

double KR_DS_StParser::Eval(const _KR_DS_StParserNode* n) {
  if (!n) return 0;
  switch (n->p_nType) {
    case KR_ST_PARSER_OPERATOR:
    case KR_ST_PARSER_FUNCTION2:
    case KR_ST_PARSER_LEVELINTERPRETATION:
    case KR_ST_PARSER_MICHAELISMENTEN: {
      // C++ leaves the order of argument evaluation open, so the first operand is computed
      // beforehand to keep log lines in a fixed order. Both operands are evaluated in every case,
      // so logical operators do not short-circuit.
      const double a = Eval(n->p_pcFirst);
      return (this->*n->p_pfFunc2)(a, Eval(n->p_pcSecond));
    }
    case KR_ST_PARSER_PREFIX:
      return (this->*n->p_pfFunc1)(Eval(n->p_pcFirst));
    case KR_ST_PARSER_FUNCTION0:
      return n->p_pfFunc0 ? (this->*n->p_pfFunc0)() : 0;
    case KR_ST_PARSER_FUNCTION3: {
      const double a = Eval(n->p_pcFirst);
      // The middle argument sits in p_pcThird and the last in p_pcSecond. The call therefore
      // passes first, third, second, and PreProcess visits them in the same order.
      const double b = Eval(n->p_pcThird);
      return (this->*n->p_pfFunc3)(a, b, Eval(n->p_pcSecond));
    }
    case KR_ST_PARSER_MASSACTION_CONSTANT:
    case KR_ST_PARSER_MASSACTION_DYNAMIC:
      return CalcMassAction(Eval(n->p_pcFirst));
    case KR_ST_PARSER_DTF_SINGLE:
    case KR_ST_PARSER_IMMEDIATE:
      return Eval(n->p_pcFirst);
    case KR_ST_PARSER_LOOKUPTABLE:
      return EvalLookupTable(n->p_sKey, Eval(n->p_pcFirst));
    case KR_ST_PARSER_NUMBER:
      return n->p_dNumber;
    case KR_ST_PARSER_PLACE:
      return PlaceValue(n->p_nPlace);
    case KR_ST_PARSER_SIMTIME:
    case KR_ST_PARSER_SIMSTART:
    case KR_ST_PARSER_SIMEND: {
      // The time pointer is taken at evaluation, so a tree parsed before the simulator set it
      // still reads the simulator's clock.
      const double* l_pdTime = n->p_nType == KR_ST_PARSER_SIMTIME ? m_pdSimTime : n->p_pdTime;
      if (l_pdTime) return *l_pdTime;
      KR_LOGWARNING_(wxT("_SimTime read before the simulator set its time: it reads 0"));
      return 0;
    }
    // Timed and periodic nodes have no case above, so they give 0 just as unknown ones do.
    default:
      return 0;
  }
}

bool KR_DS_StParser::PreProcess(_KR_DS_StParserNode* n) {
  if (!n) return false;
  switch (n->p_nType) {
    case KR_ST_PARSER_PREFIX:
    case KR_ST_PARSER_LOOKUPTABLE:
      return PreProcess(n->p_pcFirst);
    case KR_ST_PARSER_OPERATOR:
      // The second operand is visited only when the first returns true, so a MassAction to the
      // right of a plain number is not folded.
      return PreProcess(n->p_pcFirst) && PreProcess(n->p_pcSecond);
    case KR_ST_PARSER_FUNCTION3:
      return PreProcess(n->p_pcFirst) && PreProcess(n->p_pcThird) && PreProcess(n->p_pcSecond);
    case KR_ST_PARSER_MASSACTION_CONSTANT:
    case KR_ST_PARSER_MASSACTION_DYNAMIC:
      if (n->p_pcFirst && !PreProcess(n->p_pcFirst)) {
        // The value has to be taken before the subtree is freed. For MassAction(2*3) the operator
        // returns false, Eval gives 6, and a single number node replaces the three old ones.
        const double l_dValue = Eval(n->p_pcFirst);
        FreeTree(n->p_pcFirst);
        n->p_pcFirst = CreateParserNode(KR_ST_PARSER_NUMBER);
        n->p_pcFirst->p_dNumber = l_dValue;
      }
      return true;
    case KR_ST_PARSER_PLACE:
    case KR_ST_PARSER_SIMTIME:
    case KR_ST_PARSER_SIMSTART:
    case KR_ST_PARSER_SIMEND:
      return true;
    default:
      return false;
  }
}

wxString KR_DS_StParser::GetFormulaString(const _KR_DS_StParserNode* n) {
  if (!n) return wxString();
  switch (n->p_nType) {
    case KR_ST_PARSER_OPERATOR: {
      const wxString l_sChildren =
          GetFormulaString(n->p_pcFirst) + wxT(" ") + GetFormulaString(n->p_pcSecond) + wxT(")\n");
      // A node stores no symbol, so it is recovered from the function pointer, first among the
      // operators and then among the named binary functions. An addition of 1 and 2 under the
      // symbol + prints as (+ 1 2) and a line break.
      for (const KR_StParserOperator& l_rOp : m_aOperators)
        if (l_rOp.p_pfFunc == n->p_pfFunc2) return wxString::Format(wxT("(%c "), l_rOp.p_cChar) + l_sChildren;
      for (const KR_StParserFunction& l_rEntry : m_aBinaryFunctions)
        if (l_rEntry.p_pfFunc2 == n->p_pfFunc2)
          return wxT("(") + l_rEntry.p_sName + wxT(" ") + l_sChildren;
      return wxString();
    }
    case KR_ST_PARSER_PREFIX:
      for (const KR_StParserFunction& l_rEntry : m_aPrefixFunctions)
        if (l_rEntry.p_pfFunc1 == n->p_pfFunc1)
          return wxT("(") + l_rEntry.p_sName + wxT(" ") + GetFormulaString(n->p_pcFirst) + wxT(") ");
      return wxString();
    case KR_ST_PARSER_NUMBER:
      return wxString::Format(wxT("%g"), n->p_dNumber);
    case KR_ST_PARSER_PLACE:
      // Prints the current marking cut to a whole number, not the place's name, so the text
      // changes with the simulator's state.
      return wxString::Format(wxT("%ld"), static_cast<long>(PlaceValue(n->p_nPlace)));
    default:
      return wxString::Format(wxT("Unknown l_pcNode p_nType: %d\n"), static_cast<int>(n->p_nType));
  }
}
