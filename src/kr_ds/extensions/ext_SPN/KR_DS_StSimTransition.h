// A simulator's transition record, as far as rate-function evaluation reads it: its position
// and its based places (the places its rate function reads and its pre-places) with their
// lower enabling bounds. A pre-arc's weight is the lower bound of its place; a place the
// function only reads has the bound 0 and is no pre-place of the kinetics.
#pragma once
#include <cstdint>
#include <vector>

class KR_DS_StSimTransition {
 public:
  virtual ~KR_DS_StSimTransition() = default;

  int64_t m_nPosition = 0;
  std::vector<int64_t> m_anBasedPlacePos;  // ascending
  std::vector<double> m_anLowerBound;      // parallel to m_anBasedPlacePos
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
