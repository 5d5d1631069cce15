// Fast adaptive uniformisation: the transient distribution of the net's Markov chain over the
// markings reached so far, explored on demand from the initial marking. Each output interval is one
// span: the chain is uniformised step by step with the largest exit rate of the states that hold
// probability, the number of steps within the span follows a birth process inside a Poisson
// process of rate Lambda (Fox-Glynn weights), and flows below Delta create no new state. Immediate
// transitions make vanishing states whose probability passes on at once; timed and scheduled
// transitions never fire. A row holds the expected marking and the expected hazards.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/FauBirth.h"
#include "krsim/engine/FoxGlynn.h"

namespace krsim::engine {

struct FauSettings {
  double m_dEpsilon = 1e-7;    // Fox-Glynn accuracy
  double m_dDelta = 1e-11;     // smaller flows create no state; smaller step weights count as 0
  double m_dDeltaB = 1e-11;    // window of the birth process
  double m_dTolerance = 1e-7;  // a span may stop once a step weight falls below this
  double m_dMaxLambda = 0;     // 0: the largest exit rate of the initial distribution
  std::size_t m_nMaxStates = 1000000;
};

class FauRun {
 public:
  FauRun(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, const FauSettings& p_cSettings);
  // Deterministic: the random stream is not used.
  RunOutcome Run(RowWriter& p_cWriter, const RunControl& p_cControl);

  std::size_t StateCount() const { return m_acStates.size(); }
  double Lambda() const { return m_dLambda; }
  unsigned SpanRestarts() const { return m_nRestarts; }

 private:
  struct State {
    std::vector<std::int64_t> m_anMarking;
    bool m_bVanishing = false;
    double m_dCurrent = 0;
    double m_dIncoming = 0;
    double m_dAccumulated = 0;
    double m_dExit = 0;
    std::vector<double> m_adRates;          // per transition; immediate weights in a vanishing state
    std::vector<std::int64_t> m_anSuccessors;  // per transition; -1 while unknown
  };
  // The state of a marking, made when new; -1 when the state limit is reached.
  std::int64_t StateOf(const std::vector<std::int64_t>& p_anMarking);
  std::int64_t Successor(std::size_t p_nState, std::size_t p_nT);
  // Advances the distribution (in the accumulated probabilities) by p_dLength. False on failure.
  bool Span(double p_dLength, RunOutcome& p_cOut);
  double Collect();
  bool Propagate(double p_dLambda, double p_dWeight);
  bool PassVanishing();
  bool Fail(RunOutcome& p_cOut, const std::string& p_sWhy);

  const CompiledModel& m_cModel;
  OutputGrid m_cGrid;
  FauSettings m_cSettings;
  std::vector<State> m_acStates;
  std::unordered_map<std::vector<std::int64_t>, std::int64_t, MarkingHash> m_mStates;
  double m_dTime = 0;
  double m_dLambda = 0;
  unsigned m_nRestarts = 0;
  bool m_bFull = false;
  PoissonWeights m_cWeights;
  FauBirth m_cBirth;
  Marking m_cScratch;
};

}  // namespace krsim::engine
