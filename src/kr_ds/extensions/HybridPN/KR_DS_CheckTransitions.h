// Checks the rate functions of every timed and stochastic transition of a net before a
// simulation: each row of a transition's rate table is read by the rate-function parser, and
// every row it refuses is logged as an error with the names it could not resolve.
#pragma once
#include "kr_core/KR_Error.h"

class KR_DS_Graph;

class KR_DS_CheckTransitions : public KR_Error {
 public:
  // The graph is not owned.
  explicit KR_DS_CheckTransitions(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}
  virtual ~KR_DS_CheckTransitions() = default;

  // True when every row of every checked transition reads (also without such transitions).
  // A refused row is logged and the check goes on; a null graph, or a transition without its
  // rate table, ends the check with false at once.
  virtual bool CheckRateFunction();

 private:
  KR_DS_Graph* m_pcGraph;
};
