// A simulator's transition record, as far as rate-function evaluation reads it: its position
// and the positions and arc weights of its pre-places.
#pragma once
#include <vector>

class KR_DS_StSimTransition {
 public:
  virtual ~KR_DS_StSimTransition() = default;

  long m_nPosition = 0;
  std::vector<unsigned long> m_anPrePlacePos;
  std::vector<double> m_adPreWeights;  // parallel to m_anPrePlacePos
};

// The kind of a rate function, taken from the root of its tree.
enum KR_DS_StSimHazardFunctionType {
  KR_SIM_HAZARD_PLACES = 0,
  KR_SIM_HAZARD_CONSTANT = 1,
  KR_SIM_HAZARD_MASSACTION_CONSTANT = 2,
  KR_SIM_HAZARD_MASSACTION_DYNAMIC = 3,
  KR_SIM_HAZARD_LEVELINTERPRETATION = 4,
  KR_SIM_HAZARD_MICHAELISMENTEN = 5,
  KR_SIM_HAZARD_TIMED = 6,
  KR_SIM_HAZARD_DTF_SINGLE = 7,
  KR_SIM_HAZARD_DTF_PERIODIC = 8,
  KR_SIM_HAZARD_IMMEDIATE = 9
};
