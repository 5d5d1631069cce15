// What the loaders handed over, kept as given (names or positions, weight numbers or texts), and
// the step that resolves and checks it into a CompiledModel. Keeping the raw form lets callers load
// in any order and reload on the same simulator.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "krsim/engine/Model.h"

namespace krsim::engine {

struct RawArc {
  bool m_bByPosition = false;
  std::string m_sTransition;
  std::string m_sPlace;
  long long m_nTransition = 0;
  long long m_nPlace = 0;
  int m_nType = kArcStandard;  // input arcs only
  bool m_bConstant = true;
  double m_dWeight = 0;
  std::string m_sWeight;
};

struct RawTransition {
  std::string m_sName;
  std::string m_sFunction;
  int m_nKind = kKindStochastic;
};

struct RawModel {
  std::vector<std::string> m_asParameterNames;
  std::vector<double> m_adParameterValues;
  bool m_bPlaceCountSet = false;
  unsigned long m_nPlaceCount = 0;
  std::vector<std::string> m_asPlaceNames;
  std::vector<double> m_adInitialMarking;
  bool m_bTransitionCountSet = false;
  unsigned long m_nTransitionCount = 0;
  std::vector<RawTransition> m_acTransitions;
  // By transition in load order: a reversible continuous transition flows backwards while its rate
  // is negative. A short list means "not reversible".
  std::vector<bool> m_abReversible;
  std::vector<RawArc> m_acPreArcs;
  std::vector<RawArc> m_acPostArcs;
  std::map<std::string, LookupTable> m_mLookups;

  // Number of places as declared: the names when given, else the declared count.
  std::size_t PlaceCount() const { return m_asPlaceNames.empty() && m_bPlaceCountSet ? m_nPlaceCount : m_asPlaceNames.size(); }
};

struct BuildOptions {
  // Stochastic semantics: whole token counts, mass action over binomial coefficients, continuous
  // transitions read as stochastic ones.
  bool m_bStochastic = true;
  // Continuous transitions keep their kind (hybrid nets simulate them apart).
  bool m_bKeepContinuous = false;
  // The caller reads the real markings and arc weights itself (hybrid nets, whose continuous
  // places hold real amounts): the whole-token copies are made without a truncation warning.
  bool m_bCallerKeepsReals = false;
};

// Resolves and compiles p_cRaw with the fixed flags p_abFixed (short lists mean "not fixed").
// Returns false when the model cannot run; p_acLog then holds at least one error naming the cause.
bool BuildModel(const RawModel& p_cRaw, const std::vector<bool>& p_abFixed, const BuildOptions& p_cOptions,
                CompiledModel& p_cOut, Diagnostics& p_acLog);

}  // namespace krsim::engine
