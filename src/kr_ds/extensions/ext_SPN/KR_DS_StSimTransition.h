// The records the in-program stochastic simulators run on: a place with the transitions whose
// hazard depends on it, a transition with its structure, its rate-function tree and its time
// event. The rate-function parser reads a record's position and its based places (the places
// its rate function reads and its pre-places) with their lower enabling bounds: a pre-arc's
// weight is the lower bound of its place, and a place the function only reads has the bound 0.
#pragma once
#include <cstdint>
#include <vector>

struct _KR_DS_StParserNode;

// The kind of a rate function, taken from the root of its tree.
enum KR_DS_StSimHazardFunctionType {
  KR_ST_SIM_HAZARD_FUNCTION_DYNAMIC = 0,
  KR_ST_SIM_HAZARD_FUNCTION_CONSTANT = 1,
  KR_ST_SIM_HAZARD_FUNCTION_BMA_CONSTANT_PARAMETER = 2,
  KR_ST_SIM_HAZARD_FUNCTION_BMA_DYNAMIC_PARAMETER = 3,
  KR_ST_SIM_HAZARD_FUNCTION_BIO_LEVEL_INTERPRETATION = 4,
  KR_ST_SIM_HAZARD_FUNCTION_BIO_MICHAELIS_MENTEN = 5,
  KR_ST_SIM_HAZARD_FUNCTION_TIMED_TRANSITION = 6,
  KR_ST_SIM_HAZARD_FUNCTION_DTF_SINGLE = 7,
  KR_ST_SIM_HAZARD_FUNCTION_DTF_PERIODIC_WITHIN_INTERVAL = 8,
  KR_ST_SIM_HAZARD_FUNCTION_IMMEDIATE_TRANSITION = 9,
  // The parser's short names of the same kinds.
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

// The upper enabling bound that stands for no limit: 2^63.
constexpr double KR_ST_SIM_NO_UPPER_BOUND = 9223372036854775808.0;

class KR_DS_StSimPlace {
 public:
  virtual ~KR_DS_StSimPlace() = default;

  int64_t m_nPosition = 0;
  // Transitions whose rate function depends on this place, ascending, without repeats.
  std::vector<int64_t> m_anToUpdateTransitionPos;
};

// 0 none, 1 a single firing time, 2 periodic within an interval, 3 a delay.
class KR_DS_StSimTimeEvent {
 public:
  virtual ~KR_DS_StSimTimeEvent() = default;

  int32_t m_eTimeEventType = 0;
  int64_t m_nTransitionPos = 0;
  double m_nTime = 0;
  double m_nPeriod = 0;
  double m_nIntervalStart = 0;
  double m_nIntervalEnd = 0;
};

class KR_DS_StSimTransition {
 public:
  KR_DS_StSimTransition();
  // Copies everything but the tree: the copy has none, and a time event of its own.
  KR_DS_StSimTransition(const KR_DS_StSimTransition& p_cOther);
  KR_DS_StSimTransition& operator=(const KR_DS_StSimTransition&) = delete;
  // Frees the tree and the time event.
  virtual ~KR_DS_StSimTransition();

  // Frees the subtree depth first.
  static void FreeTree(_KR_DS_StParserNode* p_pcNode);

  int64_t m_nPosition = 0;
  bool m_bNoStandardPrePlace = true;
  std::vector<int64_t> m_anManipulatedPlacePos;  // ascending
  std::vector<double> m_anDelta;                 // parallel; whole numbers
  std::vector<bool> m_abReset;                   // parallel
  std::vector<int64_t> m_anBasedPlacePos;        // ascending
  std::vector<double> m_anLowerBound;            // parallel to m_anBasedPlacePos
  std::vector<double> m_anUpperBound;            // parallel; KR_ST_SIM_NO_UPPER_BOUND: no limit
  std::vector<int64_t> m_anToUpdateTransitionPos;
  _KR_DS_StParserNode* m_pcFunctionTree = nullptr;  // owned
  KR_DS_StSimHazardFunctionType m_eHazardFunctionType = KR_ST_SIM_HAZARD_FUNCTION_DYNAMIC;
  KR_DS_StSimTimeEvent* m_pcTimeEvent;  // owned
};
